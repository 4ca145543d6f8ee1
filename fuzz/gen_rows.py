#!/usr/bin/env python3
"""gen_rows.py: writes fuzz/rows.inc, the fuzz driver's table of exported functions.

Run from the repository root after adding exported functions: python3 fuzz/gen_rows.py
Every KVR_API function of the public headers becomes one row:
  ROW(name, "roles", "params", "statuses")  called by the generic thunk, one role per parameter;
  SKIP(name, "reason")                      listed but not called (--list prints the reason);
a row of fuzz/hand/transforms_1d.cpp with the same name replaces a SKIP row. Roles come from each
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
    """(name, ret, [(type, name, array)], comment) for every KVR_API function, in header order."""
    out = []
    for d in HEADERS:
        for f in sorted(os.listdir(os.path.join(ROOT, d))):
            if not f.endswith(".h"):
                continue
            txt = open(os.path.join(ROOT, d, f)).read()
            comment = ""
            pos = 0
            for m in re.finditer(r"/\*.*?\*/|KVR_API\s+([^;{]*?)\(([^;]*?)\)\s*;", txt, re.S):
                if m.group(0).startswith("/*"):
                    # A comment opens a group: it names the statuses of the declarations after it.
                    between = txt[pos:m.start()]
                    if "KVR_API" in between or not comment:
                        comment = m.group(0)
                    else:
                        comment += m.group(0)
                    pos = m.end()
                    continue
                pos = m.end()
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
                out.append((name, ret, params, comment))
    return out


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
             "// headers (rerun it when functions are added; hand rows live in fuzz/hand/transforms_1d.cpp).",
             ""]
    n_row = n_skip = 0
    seen = set()
    for name, ret, params, comment in declarations():
        if name in seen:
            continue
        seen.add(name)
        r, why = roles(name, ret, params)
        # Neighbourhood functions read source pixels around the ROI (their comment says so),
        # which a generic image row does not hold: they wait for rows with bordered sources.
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
        lines.append('ROW(%s, "%s", "%s", "%s")' % (name, " ".join(r), pnames,
                                                    "-" if unchecked else statuses(comment, known)))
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
