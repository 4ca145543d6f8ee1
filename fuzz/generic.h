// fuzz/generic.h: the generic thunk: it builds a row's arguments from the fuzz input by the
// roles of its parameters, calls the function under a drawn caller state and checks the call.
// Compiled in four parts (rows.cpp, four times) so the table builds in parallel.
#ifndef KVR_FUZZ_GENERIC_H
#define KVR_FUZZ_GENERIC_H

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "driver.h"

namespace kvrfuzz {

// ---- drawing values -----------------------------------------------------------------------------

enum Lane { kInt = 0, kF32 = 1, kF64 = 2 };
template <class T> struct LaneOf {
  static constexpr int kind = std::is_same_v<T, float> ? kF32 : std::is_same_v<T, double> ? kF64 : kInt;
  static constexpr size_t size = sizeof(T);
};
template <> struct LaneOf<Kvr32fc> { static constexpr int kind = kF32; static constexpr size_t size = 4; };
template <> struct LaneOf<Kvr64fc> { static constexpr int kind = kF64; static constexpr size_t size = 8; };
template <> struct LaneOf<Kvr8sc> { static constexpr int kind = kInt; static constexpr size_t size = 1; };
template <> struct LaneOf<Kvr16sc> { static constexpr int kind = kInt; static constexpr size_t size = 2; };
template <> struct LaneOf<Kvr32sc> { static constexpr int kind = kInt; static constexpr size_t size = 4; };
template <> struct LaneOf<Kvr64sc> { static constexpr int kind = kInt; static constexpr size_t size = 8; };
template <> struct LaneOf<KvriSize> { static constexpr int kind = kInt; static constexpr size_t size = 4; };
template <> struct LaneOf<void> { static constexpr int kind = kInt; static constexpr size_t size = 1; };

void fill_lane(Input& in, uint8_t* p, int kind, size_t size);
void fill(Input& in, uint8_t* p, size_t bytes, int kind, size_t laneSize);
int draw_dim(Input& in, bool valid);
int draw_len(Input& in, bool valid);
int draw_step(Input& in, int64_t rowBytes, size_t elem, bool valid);
int draw_sf(Input& in, bool valid);
int draw_enum(Input& in, int n);
// Byte copies and compares that accept empty ranges (whose pointers may be null).
inline void copy_bytes(void* d, const void* s, size_t n) { if (n) std::memcpy(d, s, n); }
inline bool same_bytes(const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

// ---- the generic thunk --------------------------------------------------------------------------

struct PInfo {
  size_t size;      // bytes of the parameter itself
  size_t elem;      // pointers: bytes per element pointed to
  int lane;         // lane kind of the value or the elements
  size_t laneSize;
  bool ptr, ptrptr, constPointee;
};

template <class T> constexpr PInfo info() {
  if constexpr (std::is_pointer_v<T>) {
    using P = std::remove_pointer_t<T>;
    using PU = std::remove_cv_t<P>;
    if constexpr (std::is_pointer_v<PU>) {
      using E = std::remove_pointer_t<PU>;
      using B = std::remove_cv_t<std::remove_all_extents_t<E>>;
      return {sizeof(T), sizeof(E), LaneOf<B>::kind, LaneOf<B>::size, true, true, std::is_const_v<E>};
    } else if constexpr (std::is_void_v<PU>) {
      return {sizeof(T), 1, kInt, 1, true, false, std::is_const_v<P>};
    } else {
      using B = std::remove_cv_t<std::remove_all_extents_t<P>>;
      return {sizeof(T), sizeof(P), LaneOf<B>::kind, LaneOf<B>::size, true, false, std::is_const_v<P>};
    }
  } else {
    return {sizeof(T), sizeof(T), LaneOf<T>::kind, LaneOf<T>::size, false, false, false};
  }
}

// One parameter of a case: its drawn value, or the buffers it points to.
struct Slot {
  std::string kind;
  int n = 0;                  // the role's count (channels, array length)
  std::string name;
  int64_t iv = 0;             // int roles
  uint8_t raw[64] = {};       // by-value constants
  int w = 0, h = 0;           // roi
  bool null = false;
  std::unique_ptr<Buf> buf;   // the buffer (for planes: the array of plane pointers)
  std::vector<std::unique_ptr<Buf>> planes;
  int steps[4] = {};          // sts: the step of each plane
  std::vector<uint8_t> before;               // buf contents before the call
  std::vector<std::vector<uint8_t>> planesBefore;
  void* ptr = nullptr;
  bool writable = false;
};

// What an in-place row hands its out-of-place sibling: values and buffer contents by name.
struct Replay {
  uint16_t cw;
  uint32_t csr;
  std::map<std::string, int64_t> ints;
  std::map<std::string, std::vector<uint8_t>> raws, bufs;
  std::map<std::string, uint8_t> places;  // where each buffer sat, so paths chosen by
                                          // alignment are the same in both calls
};
struct Outcome {
  int status = 0;
  std::map<std::string, std::vector<uint8_t>> bufs;  // writable buffers after the call
};


struct GenRow {
  const char* name;
  void (*call)(const Row&, Input&, const Replay*, Outcome*);
  const char* roles;
  const char* params;
  const char* statuses;
  const char* skip;
};
const GenRow& gen_of(const Row& row);
const std::vector<uint8_t>* rep_buf(const Replay* rep, const std::string& name);
std::string describe(const std::vector<Slot>& s, const std::vector<PInfo>& pi, uint16_t cw, uint32_t csr);
bool image_extent(int w, int h, int step, int ch, size_t elem, size_t* size, size_t* off);


// Beyond this a case passes null pointers instead (a call stays within milliseconds).
constexpr size_t kMaxBuf = 1u << 20;


// zero_constant_first: the in-place 32fc AddC and SubC forms return 0 at once for the constant
// 0 + 0i (C1) or three such constants (C3, AC4), before they look at the image: for them a
// huge region with null image pointers and such a constant is a success.
inline bool zero_constant_first(const char* name, const std::vector<Slot>& s) {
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

template <class R, class... A, size_t... I>
R call_with(R (*f)(A...), std::vector<Slot>& s, const std::vector<PInfo>& pi,
                   std::index_sequence<I...>) {
  (void)pi;
  [[maybe_unused]] auto get = [&](auto tag, size_t i) {
    using T = typename decltype(tag)::type;
    if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<T>(s[i].null ? nullptr : s[i].ptr);
    } else if constexpr (std::is_same_v<T, KvriSize>) {
      return KvriSize{s[i].w, s[i].h};
    } else {
      T v;
      if constexpr (std::is_arithmetic_v<T>) {
        if (s[i].kind == "k") std::memcpy(&v, s[i].raw, sizeof v);
        else v = static_cast<T>(s[i].iv);
      } else {
        std::memcpy(&v, s[i].raw, sizeof v);
      }
      return v;
    }
  };
  std::tuple<A...> args{get(std::common_type<A>{}, I)...};
  return std::apply(f, args);
}

template <class R, class... A>
void generic(const Row& row, Input& in, R (*f)(A...), const Replay* rep, Outcome* out) {
  const std::vector<PInfo> pi = {info<A>()...};
  const size_t n = sizeof...(A);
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
  // Pass 1: the region, lengths, scale factors, codes and constants.
  int len = 0;
  int roiW = 0, roiH = 0;
  for (size_t i = 0; i < n; ++i) {
    Slot& x = s[i];
    int64_t v;
    if (x.kind == "roi") {
      if (from_rep_int(x, &v)) { x.w = static_cast<int>(v >> 32); x.h = static_cast<int>(v & 0xFFFFFFFF); }
      else { x.w = draw_dim(in, valid); x.h = draw_dim(in, valid); }
      roiW = x.w;
      roiH = x.h;
    } else if (x.kind == "len") {
      x.iv = from_rep_int(x, &v) ? v : draw_len(in, valid);
      len = static_cast<int>(x.iv);
    } else if (x.kind == "sf" || x.kind == "usf") {
      x.iv = from_rep_int(x, &v) ? v : draw_sf(in, valid);
    } else if (x.kind == "rnd" || x.kind == "hint") {
      x.iv = from_rep_int(x, &v) ? v : draw_enum(in, 3);
    } else if (x.kind == "cmp") {
      x.iv = from_rep_int(x, &v) ? v : draw_enum(in, 5);
    } else if (x.kind == "en") {
      x.iv = from_rep_int(x, &v) ? v : draw_enum(in, 7);
    } else if (x.kind == "k") {
      const std::vector<uint8_t>* rr = nullptr;
      if (rep) {
        auto it = rep->raws.find(x.name);
        if (it != rep->raws.end()) rr = &it->second;
      }
      if (rr) std::memcpy(x.raw, rr->data(), pi[i].size);
      else fill(in, x.raw, pi[i].size, pi[i].lane, pi[i].laneSize);
    }
  }
  // Pass 2: steps, from the pointer before them and the region's width. A step shorter than
  // a row is the caller's own choice of overlapping rows (only steps below 1 are refused), so
  // such a case still runs, but its in-place and out-of-place results may differ.
  bool overlap = false;
  for (size_t i = 0; i < n; ++i) {
    Slot& x = s[i];
    if (x.kind != "st" && x.kind != "sts") continue;
    if (i == 0) continue;
    const Slot& im = s[i - 1];
    const int ch = im.kind == "im" ? im.n : 1;
    const size_t elem = pi[i - 1].elem;
    const int64_t rowBytes = int64_t(roiW > 0 ? roiW : 0) * ch * int64_t(elem);
    int64_t v;
    if (x.kind == "st") {
      x.iv = from_rep_int(x, &v) ? v : draw_step(in, rowBytes, elem, valid);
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
  for (size_t i = 0; i < n; ++i) {
    Slot& x = s[i];
    if (!pi[i].ptr) continue;
    x.writable = !pi[i].constPointee;
    const size_t elem = pi[i].elem;
    if (x.kind == "im" || x.kind == "pl") {
      int step = 0;
      const int* stepArr = nullptr;
      if (i + 1 < n && s[i + 1].kind == "st") step = static_cast<int>(s[i + 1].iv);
      if (i + 1 < n && s[i + 1].kind == "sts") stepArr = s[i + 1].steps;
      const int ch = x.kind == "im" ? x.n : 1;
      const int planes = x.kind == "im" ? 1 : x.n;
      std::vector<void*> ptrs;
      for (int k = 0; k < planes; ++k) {
        const int st = stepArr ? stepArr[k] : step;
        size_t size, off;
        if (!image_extent(roiW, roiH, st, ch, elem, &size, &off)) { oversize = true; size = 0; off = 0; }
        auto b = place(size, elem, k ? x.name + "#" + std::to_string(k) : x.name);
        const std::vector<uint8_t>* rb = rep_buf(rep, k ? x.name + "#" + std::to_string(k) : x.name);
        if (rb && rb->size() == size) copy_bytes(b->data(), rb->data(), size);
        else fill(in, b->data(), size, pi[i].lane, pi[i].laneSize);
        ptrs.push_back(b->data() + off);
        if (x.kind == "im") { x.ptr = b->data() + off; x.buf = std::move(b); }
        else x.planes.push_back(std::move(b));
      }
      if (x.kind == "pl") {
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
      const std::vector<uint8_t>* rb = rep_buf(rep, x.name);
      if (rb && rb->size() == size) copy_bytes(x.buf->data(), rb->data(), size);
      else fill(in, x.buf->data(), size, pi[i].lane, pi[i].laneSize);
      x.ptr = x.buf->data();
      x.null = null_draw();
    } else if (x.kind == "ka" || x.kind == "o" || x.kind == "sts") {
      const size_t size = x.kind == "sts" ? sizeof(int) * ((i > 0 && s[i - 1].n > 0) ? s[i - 1].n : 3)
                                          : static_cast<size_t>(x.n) * elem;
      x.buf = place(size, elem, x.name);
      if (x.kind == "sts") std::memcpy(x.buf->data(), x.steps, size);
      else {
        const std::vector<uint8_t>* rb = rep_buf(rep, x.name);
        if (rb && rb->size() == size) copy_bytes(x.buf->data(), rb->data(), size);
        else fill(in, x.buf->data(), size, pi[i].lane, pi[i].laneSize);
      }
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
      if (pi[i].ptr && (s[i].kind == "im" || s[i].kind == "pl" || s[i].kind == "v")) s[i].null = true;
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
    if constexpr (std::is_same_v<R, void>) {
      call_with(f, s, pi, std::index_sequence_for<A...>{});
    } else if constexpr (std::is_integral_v<R>) {
      st = static_cast<int>(call_with(f, s, pi, std::index_sequence_for<A...>{}));
    } else {
      (void)call_with(f, s, pi, std::index_sequence_for<A...>{});
    }
    g.check(row.name, describe(s, pi, cw, csr));
  }
  const std::string args = describe(s, pi, cw, csr);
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
  if (out) {
    out->status = st;
    for (const Slot& x : s) {
      if (!x.writable) continue;
      if (x.kind == "pl") {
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
  if (rep || row.pair < 0 || st < 0 || overlap || oversize) return;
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
    for (const Slot& x : s) {
      for (const std::string& to : rename(x.name)) {
        if (x.kind == "roi") r.ints[to] = (int64_t(x.w) << 32) | uint32_t(x.h);
        else if (x.kind == "k") r.raws[to].assign(x.raw, x.raw + sizeof x.raw);
        else if (x.kind == "len" || x.kind == "st" || x.kind == "sf" || x.kind == "rnd" ||
                 x.kind == "hint" || x.kind == "cmp" || x.kind == "en")
          r.ints[to] = x.iv;
        else if (x.kind == "pl") {
          for (size_t k = 0; k < x.planesBefore.size(); ++k) {
            const std::string a = k ? x.name + "#" + std::to_string(k) : x.name;
            const std::string b = k ? to + "#" + std::to_string(k) : to;
            r.bufs[b] = x.planesBefore[k];
            r.places[b] = placed[a];
          }
        } else if (x.buf) {
          r.bufs[to] = x.before;
          r.places[to] = placed[x.name];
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
      const size_t planes = x.kind == "pl" ? x.planes.size() : 1;
      for (size_t k = 0; k < planes; ++k) {
        const Buf& mine = x.kind == "pl" ? *x.planes[k] : *x.buf;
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

template <auto F> void thunk(const Row& row, Input& in, const Replay* rep, Outcome* out) {
  generic(row, in, F, rep, out);
}

}  // namespace kvrfuzz

#endif  // KVR_FUZZ_GENERIC_H
