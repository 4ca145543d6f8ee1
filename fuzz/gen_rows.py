#!/usr/bin/env python3
"""gen_rows.py: writes fuzz/rows.inc, the fuzz driver's table of exported functions.

Run from the repository root after adding exported functions: python3 fuzz/gen_rows.py
Every KVR_API function of the public headers becomes one row:
  ROW(name, "roles", "params", "statuses")  called by the generic thunk, one role per parameter;
  SKIP(name, "reason")                      listed but not called (--list prints the reason);
a hand row (fuzz/hand/) with the same name replaces a SKIP row. Roles come from each
parameter's name and type (see fuzz/README.md); statuses are the codes the comment above the
declaration names ("*" when it names none: any code of kvr_types.h; "-" for kernels that
return no status).
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADERS = ["include", "kvri/include", "kvrs/include"]

IMAGE_PTRS = {"pSrc", "pSrc1", "pSrc2", "pDst", "pSrcDst", "pMask"}
STEP_NAMES = {"srcStep", "src1Step", "src2Step", "dstStep", "srcDstStep", "maskStep"}
VEC_PTRS = {"pSrc", "pSrc1", "pSrc2", "pDst", "pSrcDst"}
OUT_NAMES = {"pMin", "pMax", "pSum", "pMean", "pValue", "pIndexX", "pIndexY", "pIndx", "pCounts"}
ENUMS = {"rndMode": "rnd", "roundMode": "rnd", "hint": "hint", "cmpOp": "cmp",
         "alphaType": "en", "ditherType": "en", "axis": "en"}
CONST_NAMES = {"val", "value", "threshold", "thresholdLT", "thresholdGT", "valueLT", "valueGT",
               "alpha", "alpha1", "alpha2", "eps", "vMin", "vMax", "offset", "slope", "noise",
               "levels", "count", "coeffs", "dstOrder", "lowerBound", "upperBound", "low", "high",
               "mean", "stdDev"}


def codes():
    txt = open(os.path.join(ROOT, "include/kvr_types.h")).read()
    return {int(v) for v in re.findall(r"kvrStatus\w+\s*=\s*(-?\d+)", txt)}


def declarations():
    """(name, ret, [(type, name, array)], comment, header) for every KVR_API function, in header
    order."""
    out = []
    for d in HEADERS:
        for f in sorted(os.listdir(os.path.join(ROOT, d))):
            if not f.endswith(".h"):
                continue
            txt = open(os.path.join(ROOT, d, f)).read()
            # A comment opens a group: it names the statuses of the declarations after it. Most
            # headers take every comment before a declaration together (so a group also gets the
            # statuses of the groups before it); the headers of GROUPED_HEADERS take a group's own
            # comments (those right after the last declaration), the comments before the header's
            # first group (its preamble: what every function shares) and, where the group says
            # its statuses are those "as above", the group before it.
            comment, pos = "", 0
            group, preamble, declared, last = [], None, False, ""
            for m in re.finditer(r"/\*.*?\*/|KVR_API\s+([^;{]*?)\(([^;]*?)\)\s*;", txt, re.S):
                if m.group(0).startswith("/*"):
                    between = txt[pos:m.start()]
                    if "KVR_API" in between or not comment:
                        comment = m.group(0)
                    else:
                        comment += m.group(0)
                    pos = m.end()
                    if declared:
                        group, declared = [], False
                    group.append(m.group(0))
                    continue
                pos = m.end()
                if preamble is None:
                    preamble, group = group[:-1], group[-1:]
                    # A header that takes another's conventions takes their statuses too.
                    for other in re.findall(r"conventions of (\w+\.h)", "".join(preamble)):
                        preamble = [preamble_of(d, other)] + preamble
                if not declared:
                    own = "".join(group)
                    if re.search(r"as above", own):
                        own = last + own
                    last = own
                declared = True
                grouped = "".join(preamble) + last
                head = " ".join(m.group(1).split())
                name = re.findall(r"\w+", head)[-1]
                ret = head[: head.rfind(name)].strip()
                params = []
                plist = " ".join(m.group(2).split())
                if plist != "void":
                    depth, cur, parts = 0, "", []
                    for ch in plist:
                        if ch == "," and depth == 0:
                            parts.append(cur)
                            cur = ""
                            continue
                        depth += ch in "[("
                        depth -= ch in "])"
                        cur += ch
                    parts.append(cur)
                    for p in parts:
                        p = p.strip()
                        pm = re.match(r"(.*?)(\w+)\s*((?:\[\w*\])*)$", p)
                        params.append((pm.group(1).strip(), pm.group(2), pm.group(3)))
                out.append((name, ret, params, grouped if f in GROUPED_HEADERS else comment, f))
    return out


def preamble_of(d, f):
    """The comments of header f of folder d before its first declaration group's own."""
    txt = open(os.path.join(ROOT, d, f)).read()
    comments = []
    for m in re.finditer(r"/\*.*?\*/|KVR_API", txt, re.S):
        if m.group(0) == "KVR_API":
            break
        comments.append(m.group(0))
    return "".join(comments[:-1])


def channels(name):
    """Elements per pixel of the source and destination images, from the name's suffix."""
    # The layout sits in the last part of the name that has one (Moments8uC3R_64f_ACCURATE).
    found = []
    for tail in reversed(name.split("_")):
        found = re.findall(r"A?C[1-4]|P[34]", tail)
        if found:
            break
    def el(tok):
        return 4 if tok == "AC4" else int(tok[-1]) if tok.startswith("C") else 1
    if not found:
        return 1, 1, 1, 1
    src = found[0]
    dst = found[1] if len(found) > 1 else found[0]
    # Constant and result arrays of AC4 forms have three entries: alpha takes no constant.
    def arr(tok):
        return 3 if tok == "AC4" else int(tok[-1])
    return el(src), el(dst), arr(src), arr(dst)


# The neighbourhood families read a footprint around the ROI; the geometry families take whole
# images, rectangles, maps and coefficients. Their rows get the roles of fuzz/shapes.h.
NEIGHBOUR_HEADERS = {"kvri_filters.h", "kvri_filters_fixed.h", "kvri_median.h",
                     "kvri_median_colour.h", "kvri_morphology.h"}
GEOMETRY_HEADERS = {"kvri_geometry.h", "kvri_warp.h", "kvri_warp_bilinear.h"}
# Filters with a fixed window: the pixels read left, above, right and below the ROI.
FIXED_BORDERS = {"FilterPrewittVert": "b1111", "FilterPrewittHoriz": "b1111",
                 "FilterSobelVert": "b1111", "FilterSobelHoriz": "b1111", "FilterSharpen": "b1111",
                 "Erode3x3": "b1111", "Dilate3x3": "b1111",
                 "FilterRobertsUp": "b0110", "FilterRobertsDown": "b1100"}
GROUPED_HEADERS = NEIGHBOUR_HEADERS | GEOMETRY_HEADERS
# Families whose comment takes statuses from another one ("as Resize", "the affine warp ...
# with its statuses", "as kvriGetRotateQuad"): the codes that one adds.
STATUS_ALSO = {"Rotate": "-56 -57 -9", "RotateCenter": "-56 -57 -9",
               "Shear": "-8 -6 -14 -22 -57 -9", "ResizeCenter": "-8 -14 -22 -9",
               "GetShearQuad": "-8 -6", "GetShearBound": "-8 -6"}
GEO_DOUBLES = {"angle": "ang", "xShift": "shf.0", "yShift": "shf.1", "xCenter": "ctr.0",
               "yCenter": "ctr.1", "xFactor": "fac.0", "yFactor": "fac.1", "xShear": "shr.0",
               "yShear": "shr.1"}


def family(name):
    return re.sub(r"^kvr[is]", "", name).split("_")[0]


def neighbour_roles(name, params):
    """Roles of a neighbourhood function (filters, medians, morphology), or (None, reason)."""
    chs, chd, _, _ = channels(name)
    names = {p[1]: p for p in params}
    ac4 = ":a" if re.search(r"_AC4", name) else ""
    fam = family(name)
    if "maskSize" in names and "anchor" in names:
        rule = "win"
    elif "kernelSize" in names and names["kernelSize"][0] == "KvriSize":
        rule = "ker"
    elif "kernelSize" in names:
        rule = "krow" if fam.startswith("FilterRow") else "kcol"
    elif "mask" in names:
        rule = "code"
    else:
        rule = FIXED_BORDERS.get(fam)
    conv = "src1Size" in names or "srcRoiSize" in names
    if rule is None and not conv:
        return None, "no footprint known for %s" % fam
    # Families that never read source alpha: an AC4 source ends at its last pixel's colour.
    na = ":na" if ac4 and re.match(r"Filter(32f|Row|Column|Box|MedianColor)?$|Filter(Row|Column)32f$", fam) else ""
    if conv:
        kind = {"ConvFull": "full", "ConvValid": "valid", "CrossCorrFull": "full",
                "CrossCorrSame": "same", "CrossCorrValid": "tvalid"}[fam]
    out = []
    for typ, pn, arr in params:
        if pn in ("pSrc", "pSrc1", "pSrc2", "pTpl") and conv:
            out.append("im.%d:sz" % chs)
        elif pn == "pSrc":
            out.append("nb.%d:%s%s" % (chs, rule, na))
        elif pn == "pSrcDst":
            out.append("nb.%d:%s:o%s%s" % (chs, rule, ac4, na))
        elif pn == "pDst":
            out.append("im.%d:o%s%s" % (chd, ":" + kind if conv else "", ac4))
        elif pn in ("srcStep", "dstStep", "srcDstStep", "src1Step", "src2Step", "tplStep"):
            out.append("st")
        elif pn == "roiSize":
            out.append("roi")
        elif pn in ("src1Size", "srcRoiSize"):
            out.append("sz")
        elif pn in ("src2Size", "tplRoiSize"):
            out.append("sz:le" if kind != "full" or fam.startswith("CrossCorr") else "sz")
        elif pn in ("maskSize", "kernelSize") and typ == "KvriSize":
            out.append({"FilterMedian": "msz:odd", "FilterBox": "msz:min2"}.get(fam, "msz"))
        elif pn == "kernelSize":
            out.append("kl")
        elif pn == "anchor":
            out.append("anc" if typ == "KvriPoint" else "kan")
        elif pn == "pKernel":
            out.append("ker")
        elif pn == "pMask":
            out.append("mk")
        elif pn == "mask":
            out.append("mc:" + {"FilterMedianHoriz": "31:51", "FilterMedianVert": "13:15"}.get(fam, "33:55"))
        elif pn == "divisor":
            out.append("div")
        elif pn == "scaleFactor":
            out.append("sf")
        else:
            return None, "parameter %s %s%s has no role" % (typ, pn, arr)
    return out, None


def geometry_roles(name, params):
    """Roles of a geometry function (warps, resize, remap, rotation, shear, mirror, their
    coefficient and quadrangle helpers), or (None, reason)."""
    chs, chd, _, _ = channels(name)
    names = [p[1] for p in params]
    ac4 = ":a" if re.search(r"_AC4", name) else ""
    kind = "p" if "Perspective" in name else "b" if "Bilinear" in name else "a"
    whole_dst = "dstRoi" in names
    out = []
    for i, (typ, pn, arr) in enumerate(params):
        nxt = names[i + 1] if i + 1 < len(names) else ""
        dims = [int(d) for d in re.findall(r"\[(\d+)\]", arr)]
        planes = dims[0] if dims and pn in ("pSrc", "pDst") else 0
        const = typ.startswith("const")
        if pn == "pSrc" and nxt == "srcSize":
            out.append("wp.%d" % planes if planes else "wi.%d" % chs)
        elif pn == "pDst" and whole_dst:
            out.append("cp.%d:o" % planes if planes else "cv.%d:o%s" % (chd, ac4))
        elif pn == "pDst":
            out.append("pl.%d:o" % planes if planes else "im.%d:o%s" % (chd, ac4))
        elif pn in ("pxMap", "pyMap"):
            out.append("map.%d" % (0 if pn == "pxMap" else 1))
        elif pn in ("srcStep", "dstStep", "xMapStep", "yMapStep", "srcDstStep"):
            out.append("st")
        elif pn == "srcSize":
            out.append("isz")
        elif pn == "srcRoi":
            out.append("rect")
        elif pn == "dstRoi":
            out.append("drect")
        elif pn in ("dstRoiSize", "roiSize"):
            out.append("roi")
        elif pn == "interpolation":
            out.append("ip")
        elif pn in GEO_DOUBLES and typ == "double":
            # ResizeCenter's centre is in the source ROI's own coordinates.
            out.append(GEO_DOUBLES[pn] + (":roi" if pn.endswith("Center") and "Resize" in name else ""))
        elif pn == "coeffs" and const:
            out.append("cof.%d:%s%s" % (dims[0], kind, ":back" if "Back" in name else ""))
        elif pn in ("srcQuad", "dstQuad", "quad") and const:
            out.append("qd.%d:%s:%s" % (dims[0], kind, "src" if pn == "srcQuad" else "dst"))
        elif pn in ("coeffs", "quad", "bound") and not const and dims:
            out.append("o.%d" % dims[0])
        elif pn in ("pxShift", "pyShift") and not const:
            out.append("o.1")
        elif pn == "pSrcDst":
            out.append("im.%d:o%s" % (chs, ac4))
        elif pn == "pSrc":
            out.append("im.%d" % chs)
        elif pn == "axis":
            out.append("ax")
        else:
            return None, "parameter %s %s%s has no role" % (typ, pn, arr)
    return out, None


def roles(name, ret, params):
    """One role per parameter, or (None, reason)."""
    # Kernels that return no status check nothing: they get valid arguments only ("-").
    unchecked = ret != "KvrStatus"
    if unchecked and ret not in ("void", "int", "unsigned", "unsigned long long",
                                 "const KvrVersionRecord*"):
        return None, "returns %s" % ret
    if unchecked and params and ret != "void" and ret != "int":
        return None, "returns %s" % ret
    names = [p[1] for p in params]
    chs, chd, arrs, arrd = channels(name)
    out = []
    has_len = "len" in names
    for i, (typ, pn, arr) in enumerate(params):
        ptr = "*" in typ or arr
        const = typ.startswith("const")
        nxt = names[i + 1] if i + 1 < len(names) else ""
        n_arr = int(arr[1:-1]) if re.fullmatch(r"\[\d+\]", arr or "") else 0
        if pn in ("roiSize",) and typ == "KvriSize":
            out.append("roi")
        elif pn in STEP_NAMES and typ == "int" and not arr:
            out.append("st")
        elif pn in STEP_NAMES and typ in ("int", "const int") and n_arr:
            out.append("sts")
        elif pn in IMAGE_PTRS and ptr and (nxt in STEP_NAMES):
            writable = not const
            ch = 1 if pn == "pMask" else (chd if (writable and pn != "pSrcDst") or pn == "pDst" else chs)
            if n_arr:
                out.append("pl.%d" % n_arr)
            else:
                out.append("im.%d" % ch)
        elif pn in VEC_PTRS and ptr and has_len and not n_arr:
            out.append("v")
        elif pn == "len" and typ == "int":
            out.append("len")
        elif pn == "scaleFactor" and typ == "int":
            out.append("sf")
        elif pn in ENUMS and not ptr:
            out.append(ENUMS[pn])
        elif pn in CONST_NAMES and not ptr:
            out.append("k")
        elif pn in CONST_NAMES and ptr and const:
            out.append("ka.%d" % (n_arr or arrs))
        elif pn in OUT_NAMES and ptr and not const:
            out.append("o.%d" % (n_arr or (1 if has_len else arrs)))
        elif pn == "twist" and const and arr == "[3][4]":
            out.append("ka.3")
        elif pn == "x" and typ == "double":
            out.append("k")
        elif pn in VEC_PTRS and ptr and "8x8" in name and not n_arr and nxt not in STEP_NAMES:
            out.append("blk.64")
        elif pn == "pPattern" and ptr and const:
            out.append("ka.14")
        elif pn == "pSlots" and ptr and not const:
            out.append("o.%d" % (16 * chs))
        elif unchecked and pn in ("sf", "n") and typ == "int":
            out.append("usf")
        elif pn == "pSeed" and ptr and not const:
            out.append("o.1")
        else:
            return None, "parameter %s %s%s has no role" % (typ, pn, arr)
    if "st" in out and "roi" not in out:
        return None, "image without a region"
    return out, None


def statuses(comment, known):
    found = {int(x) for x in re.findall(r"(?<![\w.^])(-\d+)\b", comment)}
    found &= known
    if not found:
        return "*"
    # Warnings the comment names by number or by name.
    for w in (1, 3, 6, 7, 8):
        if re.search(r"(?<![\w.^-])%d(?![\w.^])" % w, comment):
            found.add(w)
    found.add(0)
    return " ".join(str(c) for c in sorted(found))


def main():
    known = codes()
    lines = ["// rows.inc: one row per exported function, written by fuzz/gen_rows.py from the public",
             "// headers (rerun it when functions are added; hand rows live in fuzz/hand/).",
             ""]
    n_row = n_skip = 0
    seen = set()
    for name, ret, params, comment, header in declarations():
        if name in seen:
            continue
        seen.add(name)
        if header in NEIGHBOUR_HEADERS and ret == "KvrStatus":
            r, why = neighbour_roles(name, params)
        elif header in GEOMETRY_HEADERS and ret == "KvrStatus":
            r, why = geometry_roles(name, params)
        else:
            r, why = roles(name, ret, params)
            # Other functions that read source pixels around the ROI (their comment says so)
            # need a footprint rule first: a generic image row does not hold the border.
            if r is not None and re.search(r"(around|outside)\s+the\s+ROI", comment):
                r, why = None, "reads source pixels around the ROI"
        unchecked = ret != "KvrStatus"
        if r is None:
            lines.append('SKIP(%s, "%s")' % (name, why))
            n_skip += 1
            continue
        # Families that walk rows in whole elements (their comment says so) get steps that are
        # multiples of the element size and aligned pointers: "sw" for their steps.
        if re.search(r"whole (floats|elements)", comment):
            r = ["sw" if x == "st" else x for x in r]
        pnames = " ".join(p[1] for p in params)
        st = "-" if unchecked else statuses(comment, known)
        if family(name) in STATUS_ALSO and header in GROUPED_HEADERS:
            extra = {int(c) for c in STATUS_ALSO[family(name)].split()}
            have = set() if st == "*" else {int(c) for c in st.split()}
            st = " ".join(str(c) for c in sorted(have | extra | {0}))
        lines.append('ROW(%s, "%s", "%s", "%s")' % (name, " ".join(r), pnames, st))
        n_row += 1
    # Four parts, one per object of rows.cpp, so the thunks compile in parallel.
    body = lines[3:]
    out = lines[:3]
    per = (len(body) + 3) // 4
    for k in range(4):
        out.append("#if KVR_FUZZ_PART == %d" % k)
        out.extend(body[k * per:(k + 1) * per])
        out.append("#endif")
    open(os.path.join(ROOT, "fuzz/rows.inc"), "w").write("\n".join(out) + "\n")
    print("rows.inc: %d generic rows, %d skipped" % (n_row, n_skip), file=sys.stderr)


if __name__ == "__main__":
    main()
