// fuzz/generic.cpp: the generic case: a row's arguments built from the fuzz input by the roles of
// its parameters (fuzz/README.md lists them), the call under a drawn caller state and the checks
// after it, including the in-place form against its out-of-place sibling. Compiled once; the
// thunks of rows.cpp only forward the call.
#include <cmath>

#include "generic.h"

namespace kvrfuzz {

// zero_constant_first: the in-place 32fc AddC and SubC forms return 0 at once for the constant
// 0 + 0i (C1) or three such constants (C3, AC4), before they look at the image: for them a
// huge region with null image pointers and such a constant is a success.
static bool zero_constant_first(const char* name, const std::vector<Slot>& s) {
  static const char* const kForms[] = {"kvriAddC_32fc_C1IR", "kvriAddC_32fc_C3IR", "kvriAddC_32fc_AC4IR",
                                       "kvriSubC_32fc_C1IR", "kvriSubC_32fc_C3IR", "kvriSubC_32fc_AC4IR"};
  bool form = false;
  for (const char* f : kForms) form = form || std::strcmp(name, f) == 0;
  if (!form) return false;
  auto zero = [](const uint8_t* p, int n) {  // n complex floats, each part +0 or -0 by its bits
    for (int k = 0; k < 2 * n; ++k) {
      uint32_t b;
      std::memcpy(&b, p + 4 * k, 4);
      if (b & 0x7FFFFFFFu) return false;
    }
    return true;
  };
  for (const Slot& x : s) {
    if (x.kind == "k") return zero(x.raw, 1);
    if (x.kind == "ka") return !x.null && x.buf && x.buf->size() >= 24 && zero(x.buf->data(), 3);
  }
  return false;
}

// In-place forms whose header gives them another result than their out-of-place sibling: the
// 8u box filter in place takes the 3x3 mean as (S * 455) >> 12, as C3R does, where C1R and AC4R
// take the 8-bit-precision reciprocal (a flat 255 gives 254 in place, 255 out of place).
static bool pair_differs(const char* name, const std::vector<Slot>& s) {
  if (std::strcmp(name, "kvriFilterBox_8u_C1IR") != 0 && std::strcmp(name, "kvriFilterBox_8u_AC4IR") != 0)
    return false;
  for (const Slot& x : s)
    if (x.kind == "msz") return x.w == 3 && x.h == 3;
  return false;
}

// Image roles: one image (im, nb: bordered source, wi: whole source image, cv: whole destination
// image around its rectangle, map: remap coordinates) or planes (pl, wp, cp) of one element.
static bool is_planes(const std::string& k) { return k == "pl" || k == "wp" || k == "cp"; }
static bool is_image(const std::string& k) {
  return k == "im" || k == "nb" || k == "wi" || k == "cv" || k == "map" || is_planes(k);
}
// Scalar roles whose value is a double or a struct held in raw.
static bool raw_scalar(const std::string& k) {
  return k == "k" || k == "anc" || k == "rect" || k == "drect" || k == "ang" || k == "shf" ||
         k == "ctr" || k == "fac" || k == "shr";
}
static bool is_scalar(const Slot& x, const PInfo& p) { return !p.ptr && x.kind != "st" && x.kind != "sts"; }

static void put_double(Slot& x, double v) {
  std::memcpy(x.raw, &v, sizeof v);
  x.rawv = true;
}
static double get_double(const Slot& x) {
  double v;
  std::memcpy(&v, x.raw, sizeof v);
  return v;
}
template <class T> static void put_raw(Slot& x, const T& v) {
  static_assert(sizeof(T) <= sizeof x.raw, "raw holds it");
  std::memcpy(x.raw, &v, sizeof v);
  x.rawv = true;
}
template <class T> static T get_raw(const Slot& x) {
  T v;
  std::memcpy(&v, x.raw, sizeof v);
  return v;
}

static int find_kind(const std::vector<Slot>& s, const char* kind, int nth = 0) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].kind == kind && nth-- == 0) return static_cast<int>(i);
  return -1;
}

// The footprint rule of a bordered source: its first word (win, ker, krow, kcol, code or
// bLTRB, the border digits).
static Border nb_border(const Slot& x, const std::vector<Slot>& s) {
  const std::string rule = x.mods.empty() ? "" : x.mods[0];
  const int im = find_kind(s, "msz"), ia = find_kind(s, "anc");
  const KvriSize msz = im >= 0 ? KvriSize{s[im].w, s[im].h} : KvriSize{1, 1};
  const KvriPoint anc = ia >= 0 ? get_raw<KvriPoint>(s[ia]) : KvriPoint{0, 0};
  const int il = find_kind(s, "kl"), ik = find_kind(s, "kan");
  const int kl = il >= 0 ? static_cast<int>(s[il].iv) : 1, ka = ik >= 0 ? static_cast<int>(s[ik].iv) : 0;
  if (rule == "win") return border_window(msz, anc);
  if (rule == "ker") return border_kernel(msz, anc);
  if (rule == "krow") return border_kernel({kl, 1}, {ka, 0});
  if (rule == "kcol") return border_kernel({1, kl}, {0, ka});
  if (rule == "code") {
    const int ic = find_kind(s, "mc");
    return border_code(ic >= 0 ? static_cast<int>(s[ic].iv) : 0);
  }
  Border b;
  if (rule.size() == 5 && rule[0] == 'b') {
    b.L = rule[1] - '0';
    b.T = rule[2] - '0';
    b.R = rule[3] - '0';
    b.B = rule[4] - '0';
  }
  return b;
}

// A destination rectangle the call may accept: the whole destination image holds it (a huge
// one makes the image too large to run: null pointers then).
static bool usable_rect(const KvriRect& r) { return r.x >= 0 && r.y >= 0 && r.width >= 1 && r.height >= 1; }

// The layout of image slot i (before its step is known).
static void shape_of(std::vector<Slot>& s, size_t i, const PInfo& p, int roiW, int roiH) {
  Slot& x = s[i];
  Shape& sh = x.shape;
  sh.ch = (x.kind == "im" || x.kind == "nb" || x.kind == "wi" || x.kind == "cv") ? x.n : 1;
  sh.elem = p.elem;
  sh.w = roiW;
  sh.h = roiH;
  if (x.kind == "im" && x.has("sz") && i + 2 < s.size() && s[i + 2].kind == "sz") {
    sh.w = s[i + 2].w;
    sh.h = s[i + 2].h;
  }
  if (x.kind == "im" && (x.has("full") || x.has("valid") || x.has("same") || x.has("tvalid"))) {
    const int a = find_kind(s, "sz", 0), b = find_kind(s, "sz", 1);
    const int64_t wa = a >= 0 ? s[a].w : 0, ha = a >= 0 ? s[a].h : 0;
    const int64_t wb = b >= 0 ? s[b].w : 0, hb = b >= 0 ? s[b].h : 0;
    int64_t w = 0, h = 0;
    if (wa >= 1 && ha >= 1 && wb >= 1 && hb >= 1) {
      if (x.has("full")) { w = wa + wb - 1; h = ha + hb - 1; }
      else if (x.has("same")) { w = wa; h = ha; }
      else if (wa >= wb && ha >= hb) { w = wa - wb + 1; h = ha - hb + 1; }
      else if (x.has("valid") && wb >= wa && hb >= ha) { w = wb - wa + 1; h = hb - ha + 1; }
    }
    sh.w = static_cast<int>(std::min<int64_t>(w, INT_MAX));
    sh.h = static_cast<int>(std::min<int64_t>(h, INT_MAX));
  }
  if (x.kind == "nb") {
    const Border b = nb_border(x, s);
    sh.L = b.L;
    sh.T = b.T;
    sh.R = b.R;
    sh.B = b.B;
  }
  if (x.kind == "wi" || x.kind == "wp") {
    const int k = find_kind(s, "isz");
    sh.w = k >= 0 ? s[k].w : 0;
    sh.h = k >= 0 ? s[k].h : 0;
  }
  sh.wx = 0;
  sh.wy = 0;
  sh.ww = sh.w;
  sh.wh = sh.h;
  if (x.kind == "cv" || x.kind == "cp") {
    const int k = find_kind(s, "drect");
    const KvriRect r = k >= 0 ? get_raw<KvriRect>(s[k]) : KvriRect{0, 0, 0, 0};
    if (k >= 0 && usable_rect(r)) {
      sh.w = static_cast<int>(std::min<int64_t>(int64_t(r.x) + r.width + (s[k].iv & 0xFF), INT_MAX));
      sh.h = static_cast<int>(std::min<int64_t>(int64_t(r.y) + r.height + (s[k].iv >> 8), INT_MAX));
      sh.wx = r.x;
      sh.wy = r.y;
      sh.ww = r.width;
      sh.wh = r.height;
    } else {
      sh.w = sh.h = sh.ww = sh.wh = 0;
    }
  }
  if (x.has("na") && sh.ch == 4) sh.tail = 1;
  // Smoothing blends alpha along the edges: then alpha may change.
  const int ip = find_kind(s, "ip");
  sh.alpha = x.has("a") && !(ip >= 0 && (s[ip].iv & int64_t(0x80000000u)) && s[ip].iv < 0);
  x.shaped = true;
}

// The step slot of image slot i: right after it, or after its image size (whole images).
static int step_slot(const std::vector<Slot>& s, size_t i) {
  if (i + 1 < s.size() && (s[i + 1].kind == "st" || s[i + 1].kind == "sts")) return static_cast<int>(i + 1);
  if (i + 2 < s.size() && s[i + 1].kind == "isz" && s[i + 2].kind == "st") return static_cast<int>(i + 2);
  return -1;
}
// The image slot of step slot i.
static int image_of_step(const std::vector<Slot>& s, size_t i) {
  if (i >= 2 && s[i - 1].kind == "isz" && is_image(s[i - 2].kind)) return static_cast<int>(i - 2);
  return static_cast<int>(i) - 1;
}

void generic_case(const Row& row, Input& in, const std::vector<PInfo>& pi, Invoke call,
                  const Replay* rep, Outcome* out) {
  const size_t n = pi.size();
  const bool valid = std::strcmp(row.statuses, "-") == 0;  // kernels: valid arguments only
  std::vector<Slot> s(n);
  bool whole = false;  // steps in whole elements, pointers aligned
  {
    const char* r = row.roles;
    const char* p = row.params;
    for (size_t i = 0; i < n; ++i) {
      while (*r == ' ') ++r;
      while (*p == ' ') ++p;
      const char* re = r;
      while (*re && *re != ' ') ++re;
      const char* pe = p;
      while (*pe && *pe != ' ') ++pe;
      std::string tok(r, re);
      const size_t colon = tok.find(':');
      if (colon != std::string::npos) {
        size_t at = colon + 1;
        while (at <= tok.size()) {
          const size_t next = std::min(tok.find(':', at), tok.size());
          s[i].mods.push_back(tok.substr(at, next - at));
          at = next + 1;
        }
        tok.resize(colon);
      }
      const size_t dot = tok.find('.');
      s[i].kind = tok.substr(0, dot);
      if (s[i].kind == "sw") {  // a step in whole elements
        s[i].kind = "st";
        whole = true;
      }
      s[i].n = dot == std::string::npos ? 0 : std::atoi(tok.c_str() + dot + 1);
      s[i].name.assign(p, pe);
      r = re;
      p = pe;
    }
  }
  auto from_rep_int = [&](const Slot& x, int64_t* v) {
    if (!rep) return false;
    auto it = rep->ints.find(x.name);
    if (it == rep->ints.end()) return false;
    *v = it->second;
    return true;
  };
  // A scalar of the in-place sibling: its value as it was drawn there.
  auto from_rep = [&](Slot& x) {
    if (!rep) return false;
    auto iv = rep->ints.find(x.name);
    auto rw = rep->raws.find(x.name);
    auto sz = rep->sizes.find(x.name);
    if (iv == rep->ints.end() && rw == rep->raws.end() && sz == rep->sizes.end()) return false;
    if (iv != rep->ints.end()) x.iv = iv->second;
    if (rw != rep->raws.end()) std::memcpy(x.raw, rw->second.data(), std::min(sizeof x.raw, rw->second.size()));
    if (sz != rep->sizes.end()) { x.w = sz->second.first; x.h = sz->second.second; }
    x.rawv = raw_scalar(x.kind);
    return true;
  };
  // Rows with neighbourhood or geometry roles take mostly valid regions and steps, so most of
  // their cases get past the checks to the kernels (their own arguments go wrong often enough).
  bool fresh = false;
  for (const Slot& x : s) {
    static const char* const kinds[] = {"nb", "wi", "wp", "cv", "cp", "map", "msz", "kl", "mc", "sz", "isz", "rect", "drect"};
    for (const char* k : kinds) fresh = fresh || x.kind == k;
    fresh = fresh || !x.mods.empty();
  }
  // Pass 1: the region, lengths, scale factors, codes and constants; the mask, kernel and
  // geometry scalars, each drawn with what the ones before it drew.
  int len = 0;
  int roiW = 0, roiH = 0;
  Geo geo;
  KvriSize lastMask{1, 1};
  int lastLen = 1;
  for (size_t i = 0; i < n; ++i) {
    Slot& x = s[i];
    if (pi[i].ptr || x.kind == "st" || x.kind == "sts") continue;
    const bool got = from_rep(x);
    const std::string& k = x.kind;
    if (k == "roi") {
      if (!got) {
        const bool ok = valid || (fresh && in.u8() < 224);
        x.w = draw_dim(in, ok);
        x.h = draw_dim(in, ok);
      }
      roiW = x.w;
      roiH = x.h;
      geo.dst = {0, 0, x.w, x.h};
      geo.hasDst = true;
    } else if (k == "len") {
      if (!got) x.iv = draw_len(in, valid);
      len = static_cast<int>(x.iv);
    } else if (got) {
      // as drawn by the sibling
    } else if (k == "sf" || k == "usf") {
      x.iv = draw_sf(in, valid);
    } else if (k == "rnd" || k == "hint") {
      x.iv = draw_enum(in, 3);
    } else if (k == "cmp") {
      x.iv = draw_enum(in, 5);
    } else if (k == "en") {
      x.iv = draw_enum(in, 7);
    } else if (k == "ax") {
      x.iv = draw_enum(in, 3);
    } else if (k == "k") {
      fill(in, x.raw, pi[i].size, pi[i].lane, pi[i].laneSize);
      x.rawv = true;
    } else if (k == "msz") {
      const KvriSize m = draw_mask_size(in, x.has("odd") ? kOddSides : x.has("min2") ? kTwoOrMore : kAnySides);
      x.w = m.width;
      x.h = m.height;
    } else if (k == "anc") {
      put_raw(x, draw_anchor(in, lastMask));
    } else if (k == "kl") {
      x.iv = draw_kernel_len(in);
    } else if (k == "kan") {
      x.iv = draw_kernel_anchor(in, lastLen);
    } else if (k == "mc") {
      x.iv = draw_mask_code(in, x.mods);
    } else if (k == "div") {
      x.iv = draw_divisor(in);
    } else if (k == "sz") {
      // A second image size ("le") mostly fits inside the first: a template, a valid kernel.
      const int first = find_kind(s, "sz");
      if (x.has("le") && first >= 0 && first < static_cast<int>(i) && in.u8() < 180 && s[first].w >= 1 && s[first].h >= 1) {
        x.w = 1 + in.u8() % s[first].w;
        x.h = 1 + in.u8() % s[first].h;
      } else {
        const bool ok = in.u8() < 224;
        x.w = draw_dim(in, ok);
        x.h = draw_dim(in, ok);
      }
    } else if (k == "isz") {
      const KvriSize z = draw_image_size(in);
      x.w = z.width;
      x.h = z.height;
    } else if (k == "rect") {
      put_raw(x, draw_src_rect(in, geo.img));
    } else if (k == "drect") {
      put_raw(x, draw_dst_rect(in));
      x.iv = draw_margin(in) | (draw_margin(in) << 8);
    } else if (k == "ip") {
      x.iv = draw_interpolation(in);
    } else if (k == "ang") {
      put_double(x, draw_angle(in));
    } else if (k == "shf") {
      put_double(x, draw_shift(in, geo, x.n));
    } else if (k == "ctr") {
      put_double(x, draw_centre(in, geo, x.n, x.has("roi")));
    } else if (k == "fac") {
      put_double(x, draw_factor(in, geo, x.n));
    } else if (k == "shr") {
      put_double(x, draw_shear(in, geo, x.n));
    }
    // What later draws aim at.
    if (k == "msz") lastMask = {x.w, x.h};
    else if (k == "kl") lastLen = static_cast<int>(x.iv);
    else if (k == "isz") geo.img = {x.w, x.h};
    else if (k == "rect") { geo.src = get_raw<KvriRect>(x); geo.hasSrc = true; }
    else if (k == "drect") { geo.dst = get_raw<KvriRect>(x); geo.hasDst = true; }
    else if (k == "ang") { geo.angle = get_double(x); geo.hasAngle = true; }
    else if (k == "shr") { geo.shear[x.n & 1] = get_double(x); geo.hasShear = true; }
  }
  // The layouts of the images, from the sizes and the footprint their rule gives.
  for (size_t i = 0; i < n; ++i)
    if (pi[i].ptr && is_image(s[i].kind)) shape_of(s, i, pi[i], roiW, roiH);
  // Pass 2: steps, from the image before them and its footprint's width. A step shorter than
  // a row is the caller's own choice of overlapping rows (only steps below 1 are refused), so
  // such a case still runs, but its in-place and out-of-place results may differ.
  bool overlap = false;
  for (size_t i = 0; i < n; ++i) {
    Slot& x = s[i];
    if (x.kind != "st" && x.kind != "sts") continue;
    if (i == 0) continue;
    const Slot& im = s[image_of_step(s, i)];
    const size_t elem = pi[image_of_step(s, i)].elem;
    int64_t rowBytes;
    if (im.shaped) {
      const Shape& sh = im.shape;
      rowBytes = (int64_t(sh.w > 0 ? sh.w : 0) + sh.L + sh.R) * sh.ch * int64_t(sh.elem);
    } else {
      const int ch = im.kind == "im" ? im.n : 1;
      rowBytes = int64_t(roiW > 0 ? roiW : 0) * ch * int64_t(elem);
    }
    int64_t v;
    if (x.kind == "st") {
      x.iv = from_rep_int(x, &v) ? v : draw_step(in, rowBytes, elem, valid || (fresh && in.u8() < 200));
      if (whole) x.iv -= x.iv % int64_t(elem);
      if (x.iv < rowBytes) overlap = true;
    } else {
      const int planes = im.n > 0 ? im.n : 3;
      for (int k = 0; k < planes && k < 4; ++k) x.steps[k] = draw_step(in, rowBytes, elem, valid);
    }
  }
  // Pass 3: the buffers, each exactly as large as the arguments claim. A region of more than
  // 2^20 pixels (short steps make its buffers small) counts as too large to run.
  bool oversize = roiW > 0 && roiH > 0 && int64_t(roiW) * roiH > (int64_t(1) << 20);
  std::map<std::string, uint8_t> placed;
  auto place = [&](size_t size, size_t align, const std::string& name) {
    uint8_t m = in.u8();
    if (rep) {
      auto it = rep->places.find(name);
      if (it != rep->places.end()) m = it->second;
    }
    placed[name] = m;
    return std::make_unique<Buf>(size, align, (m & 7) == 0, !whole && (m & 0x38) == 0x38);
  };
  auto null_draw = [&]() { return !valid && !rep && in.u8() < 6; };
  // Fills a buffer from the sibling's bytes or from the input.
  auto fill_buf = [&](Buf& b, const std::string& name, size_t i) {
    const std::vector<uint8_t>* rb = rep_buf(rep, name);
    if (rb && rb->size() == b.size()) copy_bytes(b.data(), rb->data(), b.size());
    else fill(in, b.data(), b.size(), pi[i].lane, pi[i].laneSize);
  };
  const double* srcQuad = nullptr;
  for (size_t i = 0; i < n; ++i) {
    Slot& x = s[i];
    if (!pi[i].ptr) continue;
    x.writable = !pi[i].constPointee;
    const size_t elem = pi[i].elem;
    if (is_image(x.kind)) {
      int step = 0;
      const int* stepArr = nullptr;
      const int ss = step_slot(s, i);
      if (ss >= 0 && s[ss].kind == "st") step = static_cast<int>(s[ss].iv);
      if (ss >= 0 && s[ss].kind == "sts") stepArr = s[ss].steps;
      const int planes = is_planes(x.kind) ? x.n : 1;
      std::vector<void*> ptrs;
      for (int k = 0; k < planes; ++k) {
        const std::string nm = k ? x.name + "#" + std::to_string(k) : x.name;
        const int st = stepArr ? stepArr[k] : step;
        size_t size, off;
        auto rs = rep ? rep->shapes.find(nm) : std::map<std::string, std::pair<Shape, size_t>>::const_iterator{};
        const std::vector<uint8_t>* rb = rep_buf(rep, nm);
        if (rep && rs != rep->shapes.end() && rb) {
          // The sibling's layout: an in-place buffer becomes the destination as it was.
          x.shape = rs->second.first;
          off = rs->second.second;
          size = rb->size();
        } else if (!shape_extent(x.shape, st, &size, &off)) {
          oversize = true;
          size = 0;
          off = 0;
        }
        auto b = place(size, elem, nm);
        if (x.kind == "map") {
          if (rb && rb->size() == size) copy_bytes(b->data(), rb->data(), size);
          else if (size && int64_t(x.shape.w) * x.shape.h <= int64_t(kMaxBuf / 4))
            fill_map(in, b->data() + off, x.shape.w, x.shape.h, st, x.n, geo);
        } else {
          fill_buf(*b, nm, i);
        }
        x.step = st;
        x.offs.push_back(off);
        ptrs.push_back(b->data() + off);
        if (!is_planes(x.kind)) { x.ptr = b->data() + off; x.buf = std::move(b); }
        else x.planes.push_back(std::move(b));
      }
      if (is_planes(x.kind)) {
        x.buf = place(planes * sizeof(void*), sizeof(void*), x.name + "[]");
        if (!valid && !rep && in.u8() < 8) ptrs[in.u8() % planes] = nullptr;
        std::memcpy(x.buf->data(), ptrs.data(), planes * sizeof(void*));
        x.ptr = x.buf->data();
      }
      x.null = null_draw();
    } else if (x.kind == "v" || x.kind == "blk") {
      const int64_t cnt = x.kind == "blk" ? x.n : len;
      size_t size = 0;
      if (cnt > 0) {
        if (uint64_t(cnt) * elem > kMaxBuf) oversize = true;
        else size = static_cast<size_t>(cnt) * elem;
      }
      x.buf = place(size, elem, x.name);
      fill_buf(*x.buf, x.name, i);
      x.ptr = x.buf->data();
      x.null = null_draw();
    } else if (x.kind == "ker" || x.kind == "mk") {
      // A kernel of its size argument's elements (a length, or width times height); a mask of
      // bytes. Sizes below 1 get an empty buffer.
      const int il = find_kind(s, "kl"), im = find_kind(s, "msz");
      int64_t cnt = 0;
      if (x.kind == "ker" && il >= 0) cnt = s[il].iv;
      else if (im >= 0 && s[im].w > 0 && s[im].h > 0) cnt = int64_t(s[im].w) * s[im].h;
      size_t size = 0;
      if (cnt > 0) {
        if (uint64_t(cnt) * elem > kMaxBuf) oversize = true;
        else size = static_cast<size_t>(cnt) * elem;
      }
      x.buf = place(size, elem, x.name);
      const std::vector<uint8_t>* rb = rep_buf(rep, x.name);
      if (rb && rb->size() == size) copy_bytes(x.buf->data(), rb->data(), size);
      else if (x.kind == "mk") fill_mask(in, x.buf->data(), size);
      else fill(in, x.buf->data(), size, pi[i].lane, pi[i].laneSize);
      x.ptr = x.buf->data();
      x.null = null_draw();
    } else if (x.kind == "cof" || x.kind == "qd") {
      // Coefficients and quadrangles of the map kind the row names (a, p, b), drawn around the
      // rectangles drawn in pass 1.
      const size_t size = static_cast<size_t>(x.n) * elem;
      const char kind = x.mods.empty() || x.mods[0].empty() ? 'a' : x.mods[0][0];
      x.buf = place(size, elem, x.name);
      const std::vector<uint8_t>* rb = rep_buf(rep, x.name);
      double* d = reinterpret_cast<double*>(x.buf->data());
      if (rb && rb->size() == size) copy_bytes(x.buf->data(), rb->data(), size);
      else if (x.kind == "cof") draw_coeffs(in, kind, x.has("back"), geo, d, static_cast<int>(size / 8));
      else if (size >= 64) draw_quad(in, kind, x.has("src") ? 0 : 1, geo, x.has("src") ? nullptr : srcQuad, d);
      if (x.kind == "qd" && x.has("src")) srcQuad = d;
      x.ptr = x.buf->data();
      x.null = null_draw();
    } else if (x.kind == "ka" || x.kind == "o" || x.kind == "sts") {
      const size_t size = x.kind == "sts" ? sizeof(int) * ((i > 0 && s[i - 1].n > 0) ? s[i - 1].n : 3)
                                          : static_cast<size_t>(x.n) * elem;
      x.buf = place(size, elem, x.name);
      if (x.kind == "sts") std::memcpy(x.buf->data(), x.steps, size);
      else fill_buf(*x.buf, x.name, i);
      x.ptr = x.buf->data();
      // Result pointers may be null too; a function with an optional one allows it.
      x.null = null_draw();
    }
  }
  if (oversize) {
    // A region or length beyond what the case may allocate: only null pointers go in, and the
    // function must refuse them before reading anything. Kernels get no such case.
    if (valid || rep) return;
    for (size_t i = 0; i < n; ++i)
      if (pi[i].ptr && (is_image(s[i].kind) || s[i].kind == "v" || s[i].kind == "ker" || s[i].kind == "mk"))
        s[i].null = true;
  }
  for (size_t i = 0; i < n; ++i) {
    Slot& x = s[i];
    if (x.buf) x.before.assign(x.buf->data(), x.buf->data() + x.buf->size());
    for (auto& p : x.planes) x.planesBefore.emplace_back(p->data(), p->data() + p->size());
  }
  // The call, under a drawn caller state (or the in-place sibling's).
  uint16_t cw;
  uint32_t csr;
  int st = 0;
  {
    CallGuard g(in);
    if (rep) {
      fp_load(rep->cw, rep->csr);
      g.before = fp_read();
      g.cw = rep->cw;
      g.csr = rep->csr;
    }
    cw = g.cw;
    csr = g.csr;
    if (g_trace) trace(row.name, "(" + describe(s, pi, cw, csr) + ")");
    st = call(s);
    if (g_trace) trace(row.name, "returned " + std::to_string(st));
    g.check(row.name, describe(s, pi, cw, csr));
  }
  const std::string args = describe(s, pi, cw, csr);
  if (g_on_status && !rep) g_on_status(row.name, st);
  if (!valid) {
    if (!status_allowed(row.statuses, st)) {
      char msg[160];
      std::snprintf(msg, sizeof msg, "status %d is not one it can return (%s)", st, row.statuses);
      fail(row.name, msg, args);
    }
    if (oversize && st >= 0 && !(st == 0 && zero_constant_first(row.name, s))) {
      char msg[160];
      std::snprintf(msg, sizeof msg, "status %d for null pointers with a huge region or length", st);
      fail(row.name, msg, args);
    }
  }
  // Sources are never written; on an error nothing is.
  for (size_t i = 0; i < n; ++i) {
    const Slot& x = s[i];
    const bool mustKeep = !x.writable || (!valid && st < 0);
    if (!mustKeep) continue;
    if (x.buf && !same_bytes(x.before.data(), x.buf->data(), x.before.size()))
      fail(row.name, x.writable ? "wrote " + x.name + " and returned an error"
                                : "wrote its source " + x.name, args);
    for (size_t k = 0; k < x.planes.size(); ++k)
      if (!same_bytes(x.planesBefore[k].data(), x.planes[k]->data(), x.planesBefore[k].size()))
        fail(row.name, x.writable ? "wrote plane " + std::to_string(k) + " of " + x.name +
                                        " and returned an error"
                                  : "wrote source plane " + std::to_string(k) + " of " + x.name, args);
  }
  // Destinations marked "o": bytes outside the pixels the call may write (the padding after
  // each row, the border around an in-place ROI, AC4 alpha, a whole image outside its
  // rectangle) keep their values.
  for (size_t i = 0; i < n; ++i) {
    const Slot& x = s[i];
    if (!x.writable || !x.has("o") || x.null || !x.shaped) continue;
    const size_t planes = is_planes(x.kind) ? x.planes.size() : 1;
    for (size_t k = 0; k < planes; ++k) {
      const Buf& b = is_planes(x.kind) ? *x.planes[k] : *x.buf;
      const std::vector<uint8_t>& before = is_planes(x.kind) ? x.planesBefore[k] : x.before;
      const int64_t at = changed_outside(x.shape, x.step, x.offs[k], before.data(), b.data(), b.size());
      if (at < 0) continue;
      char msg[200];
      std::snprintf(msg, sizeof msg, "wrote byte %lld of %s%s outside the pixels it may write (%02x to %02x)",
                    static_cast<long long>(at - int64_t(x.offs[k])), x.name.c_str(),
                    planes > 1 ? (" plane " + std::to_string(k)).c_str() : "", before[size_t(at)],
                    b.data()[size_t(at)]);
      fail(row.name, msg, args);
    }
  }
  if (out) {
    out->status = st;
    for (const Slot& x : s) {
      if (!x.writable) continue;
      if (is_planes(x.kind)) {
        for (size_t k = 0; k < x.planes.size(); ++k)
          out->bufs[k ? x.name + "#" + std::to_string(k) : x.name].assign(x.planes[k]->data(),
                                                              x.planes[k]->data() + x.planes[k]->size());
      } else if (x.buf) {
        out->bufs[x.name].assign(x.buf->data(), x.buf->data() + x.buf->size());
      }
    }
  }
  // In-place form against its out-of-place sibling: the same inputs give the same bytes. The
  // header comments put the in-place destination second (pSrcDst - pSrc, pSrcDst / pSrc) for
  // most families and first for some commutative ones (pSrcDst + pSrc): an operand order only
  // shows in which NaN a sum of two NaNs keeps, so a binary pair passes in either order.
  // Only calls with valid arguments pair up: some in-place forms return at once for a constant
  // that changes nothing (their headers say so), before checking the rest.
  if (rep || row.pair < 0 || st < 0 || overlap || oversize || pair_differs(row.name, s)) return;
  for (size_t i = 0; i < n; ++i) {
    if (pi[i].ptr && s[i].null) return;
    if (s[i].kind == "roi" && (s[i].w < 1 || s[i].h < 1)) return;
    if ((s[i].kind == "len" && s[i].iv < 1) || (s[i].kind == "st" && s[i].iv < 1)) return;
  }
  // Those forms leave the image as it was; their sibling computes x + 0 or x - 0, which quiets
  // a signalling NaN and may turn -0 into +0, so the bytes are compared with the input instead.
  if (zero_constant_first(row.name, s)) {
    for (const Slot& x : s)
      if (x.name == "pSrcDst" && x.buf && !same_bytes(x.before.data(), x.buf->data(), x.before.size()))
        fail(row.name, "changed the image for a zero constant", args);
    return;
  }
  const Row& other = rows()[row.pair];
  const bool binary = std::strstr(other.params, "pSrc1") != nullptr;
  auto attempt = [&](bool swapped) -> std::string {
    Replay r;
    r.cw = cw;
    r.csr = csr;
    const char* a1 = swapped ? "pSrc2" : "pSrc1";
    const char* a2 = swapped ? "pSrc1" : "pSrc2";
    const char* s1 = swapped ? "src2Step" : "src1Step";
    const char* s2 = swapped ? "src1Step" : "src2Step";
    auto rename = [&](const std::string& nm) -> std::vector<std::string> {
      if (nm == "pSrc") return {binary ? a1 : "pSrc"};
      if (nm == "srcStep") return {binary ? s1 : "srcStep"};
      if (nm == "pSrcDst") return {binary ? a2 : "pSrc", "pDst"};
      if (nm == "srcDstStep") return {binary ? s2 : "srcStep", "dstStep"};
      return {nm};
    };
    for (size_t i = 0; i < n; ++i) {
      const Slot& x = s[i];
      for (const std::string& to : rename(x.name)) {
        if (x.kind == "st") r.ints[to] = x.iv;
        else if (is_scalar(x, pi[i])) {
          r.ints[to] = x.iv;
          r.raws[to].assign(x.raw, x.raw + sizeof x.raw);
          r.sizes[to] = {x.w, x.h};
        } else if (is_planes(x.kind)) {
          for (size_t k = 0; k < x.planesBefore.size(); ++k) {
            const std::string a = k ? x.name + "#" + std::to_string(k) : x.name;
            const std::string b = k ? to + "#" + std::to_string(k) : to;
            r.bufs[b] = x.planesBefore[k];
            r.places[b] = placed[a];
            r.shapes[b] = {x.shape, x.offs[k]};
          }
        } else if (x.buf) {
          r.bufs[to] = x.before;
          r.places[to] = placed[x.name];
          if (x.shaped) r.shapes[to] = {x.shape, x.offs[0]};
        }
      }
    }
    Outcome o;
    gen_of(other).call(other, in, &r, &o);
    if (o.status != st) {
      char msg[160];
      std::snprintf(msg, sizeof msg, "status %d in place, %d from %s on the same inputs", st,
                    o.status, other.name);
      return msg;
    }
    for (const Slot& x : s) {
      if (x.name != "pSrcDst") continue;
      const size_t planes = is_planes(x.kind) ? x.planes.size() : 1;
      for (size_t k = 0; k < planes; ++k) {
        const Buf& mine = is_planes(x.kind) ? *x.planes[k] : *x.buf;
        auto it = o.bufs.find(k ? "pDst#" + std::to_string(k) : "pDst");
        if (it == o.bufs.end() || it->second.size() != mine.size())
          return std::string("no matching destination in ") + other.name;
        if (same_bytes(it->second.data(), mine.data(), mine.size())) continue;
        size_t at = 0;
        while (at < mine.size() && it->second[at] == mine.data()[at]) ++at;
        std::string bytes;
        for (size_t b = at - at % 8; b < at - at % 8 + 8 && b < mine.size(); ++b) {
          char h[16];
          std::snprintf(h, sizeof h, " %02x/%02x", mine.data()[b], it->second[b]);
          bytes += h;
        }
        return std::string("result differs from ") + other.name + " on the same inputs (plane " +
               std::to_string(k) + ", first at byte " + std::to_string(at) +
               "; in place/out of place:" + bytes + ")";
      }
    }
    return "";
  };
  const std::string first = attempt(false);
  if (first.empty() || (binary && attempt(true).empty())) return;
  fail(row.name, first, args);
}

}  // namespace kvrfuzz
