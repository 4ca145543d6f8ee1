// fuzz/hand/transforms_1d.cpp: rows for the functions whose arguments the generic thunk cannot build: state
// records (create, query, use, release), allocators, and the processor and control-word helpers.
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>
#include <type_traits>

#include "driver.h"
#include "generic.h"

namespace kvrfuzz {
namespace {

// A guarded buffer of n elements filled from the input, and what it held before the call.
template <class T> struct HBuf {
  std::unique_ptr<Buf> b;
  std::vector<uint8_t> before;
  HBuf(Input& in, size_t n) {
    const uint8_t m = in.u8();
    b = std::make_unique<Buf>(n * sizeof(T), alignof(T), (m & 7) == 0, false);
    in.bytes(b->data(), b->size());
    before.assign(b->data(), b->data() + b->size());
  }
  T* p() const { return reinterpret_cast<T*>(b->data()); }
  bool same() const { return before.empty() || std::memcmp(before.data(), b->data(), before.size()) == 0; }
};

std::string fmt(const char* f, long long a = 0, long long b = 0, long long c = 0, long long d = 0) {
  char s[200];
  std::snprintf(s, sizeof s, f, a, b, c, d);
  return s;
}

void expect_status(const char* fn, const char* allowed, int st, const std::string& args) {
  if (!status_allowed(allowed, st))
    fail(fn, fmt("status %lld is not one it can return (", st) + allowed + ")", args);
}

int draw_order(Input& in) {
  const uint8_t m = in.u8();
  if (m < 232) return m % 11;
  static const int odd[] = {-1, 31, 32, INT_MIN, INT_MAX, 100};
  return odd[in.u8() % 6];
}
int draw_length(Input& in) {
  const uint8_t m = in.u8();
  if (m < 160) return 1 + m % 70;
  if (m < 232) return 1 + in.u16() % 600;
  static const int odd[] = {0, -1, INT_MIN, INT_MAX, 1 << 14, 4096};
  return odd[in.u8() % 6];
}
int draw_flag(Input& in) {
  const uint8_t m = in.u8();
  static const int ok[] = {1, 2, 4, 8};
  if (m < 224) return ok[m % 4];
  static const int odd[] = {0, 3, 16, -1, 9};
  return odd[in.u8() % 5];
}
int draw_hint(Input& in) {
  const uint8_t m = in.u8();
  return m < 240 ? m % 3 : -1;
}

// ---- one-dimensional transforms --------------------------------------------------------------

// Sizes of the real transforms' packed spectra (in floats) for length n.
enum Pack { kFull, kCCS, kPermPack };
size_t packed(Pack k, int n, bool dft) {
  if (k == kCCS) return dft ? static_cast<size_t>(n % 2 ? n + 1 : n + 2) : static_cast<size_t>(n + 2);
  return static_cast<size_t>(n);
}

// made: the checks after an init-alloc call (the record written only on success, a null
// ppSpec refused) and the work-buffer size query on the record; null when none was made.
template <class Rec, class Size>
Rec* made(const char* fn, int st, Rec* got, bool nullRec, Size* size, int& bufBytes, const std::string& args) {
  if (st < 0 && got != reinterpret_cast<Rec*>(uintptr_t(0x10))) fail(fn, "wrote *ppSpec and returned an error", args);
  if (st == 0 && nullRec) fail(fn, "accepted a null ppSpec", args);
  if (st != 0) return nullptr;
  int bytes = -1;
  const int st2 = size(got, &bytes);
  if (st2 != 0 || bytes < 0) fail(fn, fmt("buffer size query gave status %lld size %lld", st2, bytes), args);
  if (size(got, nullptr) != kvrStatusNullPointer) fail(fn, "buffer size query took a null pSize", args);
  if (size(nullptr, &bytes) != kvrStatusNullPointer) fail(fn, "buffer size query took a null pSpec", args);
  bufBytes = bytes;
  return got;
}

// A record made by Init (with a drawn size), its work-buffer size, and its release.
template <class Rec, class Init, class Free, class Size>
struct Record {
  Rec* s = nullptr;
  int n = 0;
  Free* freef;
  Record(Input& in, const char* fn, Init* init, Free* f, Size* size, bool fft, bool withFlag, int& bufBytes)
      : freef(f) {
    const int p = fft ? draw_order(in) : draw_length(in);
    const int flag = withFlag ? draw_flag(in) : 0;
    const int hint = draw_hint(in);
    const bool nullRec = in.u8() < 6;
    Rec* got = reinterpret_cast<Rec*>(uintptr_t(0x10));  // must stay as it is on a failure
    int st;
    const std::string args = fmt("size %lld flag %lld hint %lld", p, flag, hint);
    {
      CallGuard g(in);
      if constexpr (std::is_invocable_v<Init*, Rec**, int, int, KvrHint>) {
        st = init(nullRec ? nullptr : &got, p, flag, hint);
      } else {
        st = init(nullRec ? nullptr : &got, p, hint);
      }
      g.check(fn, args);
    }
    if (st == 0 && (fft ? (p < 0 || p > 30) : p < 1)) fail(fn, "accepted a bad size", args);
    s = made(fn, st, got, nullRec, size, bufBytes, args);
    if (s) n = fft ? (1 << p) : p;
  }
  ~Record() {
    if (s && freef(s) != 0) fail("free", "releasing a record it made failed", "");
  }
};

// Forward or inverse on interleaved or split data. `Use` is one of the transform signatures.
template <class Rec, class Init, class Free, class Size, class Use>
void transform1d(const char* fn, Input& in, Init* init, Free* freef, Size* size, Use* use, bool fft,
                 bool withFlag, Pack srcPack, Pack dstPack, bool split, bool complexData,
                 bool inPlaceOk, const char* statuses) {
  int bufBytes = 0;
  Record<Rec, Init, Free, Size> rec(in, fn, init, freef, size, fft, withFlag, bufBytes);
  if (!rec.s || rec.n > (1 << 16)) return;
  const int n = rec.n;
  const size_t srcN = complexData ? size_t(n) * 2 : packed(srcPack, n, !fft);
  const size_t dstN = complexData ? size_t(n) * 2 : packed(dstPack, n, !fft);
  const uint8_t m = in.u8();
  std::unique_ptr<HBuf<Kvr8u>> work;
  if (!(m & 1) && bufBytes > 0) work = std::make_unique<HBuf<Kvr8u>>(in, size_t(bufBytes));
  const bool inPlace = inPlaceOk && (m & 2) && srcN == dstN;
  const int nullAt = (m >> 2) < 4 ? (m >> 2) : -1;  // 0..3: one data pointer null
  HBuf<Kvr32f> src(in, srcN), dst(in, dstN);
  HBuf<Kvr32f> src2(in, split ? srcN : 0), dst2(in, split ? dstN : 0);
  Kvr32f* s1 = src.p();
  Kvr32f* d1 = inPlace ? src.p() : dst.p();
  Kvr32f* s2 = src2.p();
  Kvr32f* d2 = inPlace ? src2.p() : dst2.p();
  if (nullAt == 0) s1 = nullptr;
  if (nullAt == 1) d1 = nullptr;
  if (nullAt == 2) s2 = nullptr;
  if (nullAt == 3) d2 = nullptr;
  const std::string args = fmt("n %lld buffer %lld in place %lld null data pointer %lld", n,
                               work ? bufBytes : -1, inPlace, nullAt);
  int st;
  {
    CallGuard g(in);
    Kvr8u* wb = work ? work->p() : nullptr;
    if constexpr (std::is_invocable_v<Use*, const Kvr32f*, const Kvr32f*, Kvr32f*, Kvr32f*, const Rec*, Kvr8u*>) {
      st = use(s1, s2, d1, d2, rec.s, wb);
    } else if constexpr (std::is_invocable_v<Use*, const Kvr32fc*, Kvr32fc*, const Rec*, Kvr8u*>) {
      st = use(reinterpret_cast<const Kvr32fc*>(s1), reinterpret_cast<Kvr32fc*>(d1), rec.s, wb);
    } else {
      st = use(s1, d1, rec.s, wb);
    }
    g.check(fn, args);
  }
  expect_status(fn, statuses, st, args);
  if (!split && (nullAt == 2 || nullAt == 3)) {
    // Interleaved forms have no second pair: those cases ran with every pointer set.
  } else if (nullAt >= 0 && st != kvrStatusNullPointer) {
    fail(fn, fmt("status %lld for a null data pointer", st), args);
  }
  if (!inPlace && !src.same()) fail(fn, "wrote its source", args);
  if (split && !inPlace && !src2.same()) fail(fn, "wrote its source", args);
  if (st < 0 && (!dst.same() || !dst2.same() || (inPlace && (!src.same() || !src2.same()))))
    fail(fn, "wrote its destination and returned an error", args);
  if (fft ? false : false) {}
}

// Init, size and free rows: a record made, queried and released, with bad sizes and flags too.
template <class Rec, class Init, class Free, class Size>
void record_only(const char* fn, Input& in, Init* init, Free* freef, Size* size, bool fft, bool withFlag) {
  int bufBytes = 0;
  Record<Rec, Init, Free, Size> rec(in, fn, init, freef, size, fft, withFlag, bufBytes);
  if (freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", "");
}

// ---- two-dimensional transforms -------------------------------------------------------------------

// A 2-D record of a drawn size: FFT orders 0..6 (and bad ones), DFT and DCT sizes 1..40.
template <class Rec, class Init, class Free, class Size>
struct Record2 {
  Rec* s = nullptr;
  int w = 0, h = 0, bufBytes = 0;
  Free* freef;
  Record2(Input& in, const char* fn, Init* init, Free* f, Size* size) : freef(f) {
    const int flag = draw_flag(in), hint = draw_hint(in);
    const bool nullRec = in.u8() < 6;
    Rec* got = reinterpret_cast<Rec*>(uintptr_t(0x10));
    int st, a, b;
    {
      CallGuard g(in);
      if constexpr (std::is_invocable_v<Init*, Rec**, int, int, int, KvrHint>) {
        a = in.u8() < 240 ? in.u8() % 7 : draw_order(in);
        b = in.u8() < 240 ? in.u8() % 7 : draw_order(in);
        fp_load(g.cw, g.csr);
        st = init(nullRec ? nullptr : &got, a, b, flag, hint);
        if (st == 0) { w = 1 << a; h = 1 << b; }
      } else {
        a = in.u8() < 240 ? 1 + in.u8() % 40 : draw_length(in);
        b = in.u8() < 240 ? 1 + in.u8() % 40 : draw_length(in);
        fp_load(g.cw, g.csr);
        if constexpr (std::is_invocable_v<Init*, Rec**, KvriSize, int, KvrHint>)
          st = init(nullRec ? nullptr : &got, KvriSize{a, b}, flag, hint);
        else
          st = init(nullRec ? nullptr : &got, KvriSize{a, b}, hint);
        if (st == 0) { w = a; h = b; }
      }
      g.check(fn, fmt("init %lld x %lld flag %lld hint %lld", a, b, flag, hint));
    }
    const std::string args = fmt("init %lld x %lld flag %lld hint %lld", a, b, flag, hint);
    s = made(fn, st, got, nullRec, size, bufBytes, args);
  }
  ~Record2() {
    if (s && freef(s) != 0) fail("free", "releasing a record it made failed", "");
  }
};

template <class Rec, class Init, class Free, class Size>
void record2_only(const char* fn, Input& in, Init* init, Free* freef, Size* size) {
  Record2<Rec, Init, Free, Size> rec(in, fn, init, freef, size);
  if (freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", "");
}

// An image of the record's size: S source and D destination samples, ch elements per pixel,
// steps padded by whole elements (sometimes below 1, which must be refused).
template <class Rec, class S, class D, class Init, class Free, class Size, class Use>
void transform2d(const char* fn, Input& in, Init* init, Free* freef, Size* size, Use* use, int ch) {
  Record2<Rec, Init, Free, Size> rec(in, fn, init, freef, size);
  if (!rec.s) return;
  const int w = rec.w, h = rec.h;
  auto step_for = [&](size_t elem) {
    const int64_t row = int64_t(w) * ch * int64_t(elem);
    const uint8_t m = in.u8();
    // Whole elements: these transforms walk rows in elements (the step divided by the sample
    // size), so an odd byte step is outside what they take.
    if (m < 230) return int(row + (m % 5) * int64_t(elem));
    return m & 1 ? 0 : -int(row);
  };
  const int ss = step_for(sizeof(S)), ds = step_for(sizeof(D));
  auto extent = [&](int step, size_t elem) {
    return step < 1 ? size_t(0) : size_t(h - 1) * size_t(step) + size_t(w) * ch * elem;
  };
  const uint8_t m = in.u8();
  std::unique_ptr<HBuf<Kvr8u>> work;
  if (!(m & 1) && rec.bufBytes > 0) work = std::make_unique<HBuf<Kvr8u>>(in, size_t(rec.bufBytes));
  const int nullAt = (m >> 1) < 3 ? (m >> 1) : -1;  // 0 source, 1 destination, 2 record
  HBuf<Kvr8u> src(in, extent(ss, sizeof(S))), dst(in, extent(ds, sizeof(D)));
  const int sf = static_cast<int>(in.u8() % 41) - 20;
  const std::string args = fmt("region %lld x %lld srcStep %lld dstStep %lld", w, h, ss, ds) +
                           fmt(" buffer %lld null %lld sf %lld", work ? rec.bufBytes : -1, nullAt, sf);
  int st;
  {
    CallGuard g(in);
    const S* sp = nullAt == 0 ? nullptr : reinterpret_cast<const S*>(src.p());
    D* dp = nullAt == 1 ? nullptr : reinterpret_cast<D*>(dst.p());
    const Rec* chosen = nullAt == 2 ? nullptr : rec.s;
    Kvr8u* wb = work ? work->p() : nullptr;
    if constexpr (std::is_invocable_v<Use*, const S*, int, D*, int, const Rec*, int, Kvr8u*>)
      st = use(sp, ss, dp, ds, chosen, sf, wb);
    else
      st = use(sp, ss, dp, ds, chosen, wb);
    g.check(fn, args);
  }
  expect_status(fn, "0 -8 -17 -14 -9 -6", st, args);
  if (nullAt >= 0 && st != kvrStatusNullPointer) fail(fn, fmt("status %lld for a null pointer", st), args);
  if ((ss < 1 || ds < 1) && nullAt < 0 && st != kvrStatusBadStep) fail(fn, fmt("status %lld for a step below 1", st), args);
  if (!src.same()) fail(fn, "wrote its source", args);
  if (st < 0 && !dst.same()) fail(fn, "wrote its destination and returned an error", args);
}

// ---- random generators ----------------------------------------------------------------------------

template <class State, class T, class Init, class Gen, class Free>
void generator(const char* fn, Input& in, Init* init, Gen* gen, Free* freef) {
  T a, b;
  in.bytes(&a, sizeof a);
  in.bytes(&b, sizeof b);
  const unsigned seed = in.u32();
  State* st = nullptr;
  const std::string args = fmt("seed %lld", seed);
  int r;
  {
    CallGuard g(in);
    r = init(&st, a, b, seed);
    g.check(fn, args);
  }
  if (r != 0 || !st) fail(fn, fmt("init-alloc gave %lld", r), args);
  if (init(nullptr, a, b, seed) != kvrStatusNullPointer) fail(fn, "init-alloc took a null ppState", args);
  for (int k = 0, calls = 1 + in.u8() % 3; k < calls; ++k) {
    const uint8_t m = in.u8();
    int len = m < 240 ? m % 70 : (m & 1 ? -1 : INT_MAX);
    const bool nullDst = in.u8() < 8;
    HBuf<T> dst(in, len > 0 && len < (1 << 20) ? size_t(len) : 0);
    const bool huge = len >= (1 << 20);
    {
      CallGuard g(in);
      r = gen(nullDst || huge ? nullptr : dst.p(), len, st);
      g.check(fn, args + fmt(" len %lld", len));
    }
    expect_status(fn, "0 -8 -6 -17", r, args);
    if ((nullDst || huge) != (r == kvrStatusNullPointer) && len > 0) fail(fn, fmt("status %lld for len %lld", r, len), args);
    if (r < 0 && !dst.same()) fail(fn, "wrote its destination and returned an error", args);
  }
  if (gen(nullptr, 1, st) != kvrStatusNullPointer) fail(fn, "took a null pDst", args);
  if (freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", args);
  if (freef(st) != 0) fail(fn, "release failed", args);
}

// ---- allocators ---------------------------------------------------------------------------------------

template <class T> void vector_malloc(const char* fn, Input& in, T* (*alloc)(int)) {
  const uint8_t m = in.u8();
  static const int odd[] = {0, -1, INT_MIN, 1 << 20, 100000};
  const int len = m < 224 ? m % 300 : odd[in.u8() % 5];
  T* p;
  {
    CallGuard g(in);
    p = alloc(len);
    g.check(fn, fmt("len %lld", len));
  }
  if (len < 1) {
    if (p) fail(fn, "a block for len < 1", fmt("len %lld", len));
    return;
  }
  if (!p) fail(fn, "no block", fmt("len %lld", len));
  if (reinterpret_cast<uintptr_t>(p) % 32) fail(fn, "block not 32-byte aligned", fmt("len %lld", len));
  std::memset(p, 0xA5, size_t(len) * sizeof(T));  // every byte claimed is the caller's
  kvrsFree(p);
}

template <class T> void image_malloc(const char* fn, Input& in, T* (*alloc)(int, int, int*), int ch, int planes) {
  const uint8_t m = in.u8();
  static const int odd[] = {0, -1, INT_MIN, INT_MAX, 1 << 16};
  const int w = m < 232 ? 1 + m % 100 : odd[in.u8() % 5];
  const uint8_t m2 = in.u8();
  const int h = m2 < 232 ? 1 + m2 % 40 : odd[in.u8() % 5];
  int step = -7;
  T* p;
  const std::string args = fmt("width %lld height %lld", w, h);
  {
    CallGuard g(in);
    p = alloc(w, h, &step);
    g.check(fn, args);
  }
  if (!p) {
    if (w >= 1 && h >= 1 && int64_t(w) * h < (1 << 22)) fail(fn, "no block for a small image", args);
    return;
  }
  if (w < 1 || h < 1) fail(fn, "a block for a bad size", args);
  if (reinterpret_cast<uintptr_t>(p) % 32 || step % 32 || int64_t(step) < int64_t(w) * ch * int64_t(sizeof(T)))
    fail(fn, fmt("step %lld", step), args);
  std::memset(p, 0x5A, size_t(step) * size_t(h) * size_t(planes));
  kvriFree(p);
}

void frees(const char* fn, Input& in, void (*f)(void*)) {
  f(nullptr);
  const int len = 1 + in.u8() % 64;
  CallGuard g(in);
  f(in.u8() & 1 ? static_cast<void*>(kvrsMalloc_8u(len)) : static_cast<void*>(kvrsMalloc_64fc(len)));
  g.check(fn, "");
}

// ---- control-word helpers: they change the caller's state by design; each returns the word
// that was in force, and the row puts the drawn state back afterwards. --------------------------

uint16_t cw_now() { return fp_read().cw; }
uint32_t csr_now() { return fp_read().csr; }

void control(const char* fn, Input& in, int which) {
  CallGuard g(in);
  const uint16_t cw0 = cw_now();
  const uint32_t csr0 = csr_now();
  // Values limited to precision and rounding bits (x87) and rounding, FTZ, DAZ (MXCSR): an
  // unmasked exception would make the driver's own arithmetic trap.
  const unsigned v = in.u16();
  unsigned r = 0;
  bool ret = true;
  switch (which) {
    case 0: r = kvr_set_rcpc_fpu(v & 0x0F00u, 0x0F00u); break;
    case 1: kvr_set_cw_fpu((v & 0x0F00u) | 0x007Fu); ret = false; break;
    case 2: r = ps_set_cw_fpu(v & 0x0F00u, 0x0F00u); break;
    case 3: r = kvr_control87(0, 0); ret = false; break;
    case 4: r = kvr_clear_vqb(); r = (r & ~0x3Fu) | (csr0 & 0x3Fu); break;
    case 5: r = ps_set_vqb(v & 0xE040u, 0xE040u); break;
    case 6: r = kvr_set_rc_vqb(v & 0x6000u); break;
    case 7: kvr_set_cw_vqb(0x1F80u | (v & 0xE040u)); ret = false; break;
    default: break;
  }
  if (ret && which <= 2 && (r & 0xFFFFu) != cw0) fail(fn, fmt("returned 0x%llX, the word was 0x%llX", r, cw0), "");
  if (ret && which >= 4 && (r & ~0x3Fu) != (csr0 & ~0x3Fu)) fail(fn, fmt("returned 0x%llX, MXCSR was 0x%llX", r, csr0), "");
  if (fp_read().tag != 0xFFFF) fail(fn, "x87 register stack not empty on return", "");
  fp_load(g.cw, g.csr);
}

void ident(const char* fn, Input& in) {
  KvrCpuIdent id;
  std::memset(&id, 0xEE, sizeof id);
  CallGuard g(in);
  kvr_get_corvane_ident(&id);
  g.check(fn, "");
  if (id.reserved != 0xEEEEEEEEu) fail(fn, "wrote the reserved word", "");
}

// ---- images, and the level arrays of the lookup tables and histograms -----------------------------

// An image of w x h pixels of ch elements with a drawn step (padded, odd, short, zero, negative,
// huge), placed against a guard page; a region beyond the driver's cap gets a null pointer.
template <class T> struct HImg {
  std::unique_ptr<Buf> b;
  std::vector<uint8_t> before;
  T* p = nullptr;
  int step = 0;
  HImg(Input& in, int w, int h, int ch, bool wholeSteps = false) {
    const int64_t row = int64_t(w > 0 ? w : 0) * ch * int64_t(sizeof(T));
    step = draw_step(in, row, sizeof(T), wholeSteps);
    size_t size = 0, off = 0;
    if (!image_extent(w, h, step, ch, sizeof(T), &size, &off)) return;
    const uint8_t m = in.u8();
    b = std::make_unique<Buf>(size, alignof(T), (m & 7) == 0, !wholeSteps && (m & 0x38) == 0);
    fill(in, b->data(), size, LaneOf<T>::kind, LaneOf<T>::size);
    before.assign(b->data(), b->data() + size);
    p = reinterpret_cast<T*>(b->data() + off);
  }
  bool same() const { return !b || same_bytes(before.data(), b->data(), before.size()); }
  // Element c of pixel (x, y): rows are `step` bytes apart from the first row's pointer.
  T at(int x, int y, int ch, int c) const {
    T v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(p) + int64_t(y) * step + (int64_t(x) * ch + c) * int64_t(sizeof(T)), sizeof v);
    return v;
  }
};

// A level count: 2..40 most of the time, sometimes too few (1, 0, negative) or many.
int draw_levels(Input& in) {
  const uint8_t m = in.u8();
  if (m < 200) return 2 + m % 39;
  static const int odd[] = {1, 0, -1, INT_MIN, 2, 257, 700, 3};
  return odd[in.u8() % 8];
}

// Levels for samples of type T: sorted (the usual case, duplicates allowed), unsorted, spread to
// the type's extremes, or raw bits (32f: NaN and infinities among them).
template <class T, class L> void draw_level_values(Input& in, L* lev, int n) {
  if (n <= 0) return;
  const uint8_t mode = in.u8() % 8;
  const double lo = std::is_same_v<T, Kvr8u> ? -4 : std::is_same_v<T, Kvr16s> ? -32772 : -300;
  const double hi = std::is_same_v<T, Kvr8u> ? 260 : std::is_same_v<T, Kvr16s> ? 32772 : 300;
  for (int k = 0; k < n; ++k) {
    if (mode == 7) { fill(in, reinterpret_cast<uint8_t*>(lev + k), sizeof(L), LaneOf<L>::kind, sizeof(L)); continue; }
    double v = lo + (hi - lo) * (in.u16() / 65535.0);
    if (mode == 6) v = (in.u8() & 1 ? 1 : -1) * (in.u8() < 128 ? 2147483647.0 : 2147483648.0);
    if constexpr (std::is_same_v<L, Kvr32f>) lev[k] = static_cast<float>(mode == 6 ? v * 1e30 : v / 4);
    else lev[k] = static_cast<L>(v < -2147483648.0 ? -2147483648.0 : v > 2147483647.0 ? 2147483647.0 : v);
  }
  if (mode < 5) std::sort(lev, lev + n, [](L a, L b) { return a < b; });
}

// One channel's arrays: levels (and values for the tables, counters for the histograms).
template <class L> struct Chan {
  int n = 0;
  std::unique_ptr<HBuf<L>> lev, val;
  std::unique_ptr<HBuf<Kvr32s>> hist;
};

enum LevelUse { kTable, kRange, kEven };

// The lookup tables and both histograms, C1 (ch 1) and the per-channel-array forms (C3, AC4:
// 3 arrays; C4: 4). Checks beyond the common ones: a valid call succeeds, too few levels are
// refused, the histogram counts match a plain count over the levels, sources never change.
template <class T, class L, int C, class F>
void levels_row(const char* fn, Input& in, F* f, int ch, LevelUse use, const char* statuses) {
  const int w = draw_dim(in, false), h = draw_dim(in, false);
  HImg<T> src(in, w, h, ch);
  std::unique_ptr<HImg<T>> dst;
  if (use == kTable) dst = std::make_unique<HImg<T>>(in, w, h, ch);
  Chan<L> c[C];
  L lower[C], upper[C];
  int nLev[C];
  const uint8_t nulls = in.u8();
  const int nullAt = nulls < 12 ? nulls % 6 : -1;        // 0 src, 1 dst/hist, 2 levels, 3 values, 4..5 arrays
  const int nullChan = nulls < 12 ? (nulls >> 1) % C : 0;  // which channel's pointer
  for (int k = 0; k < C; ++k) {
    c[k].n = (k == 0 || in.u8() < 200) ? draw_levels(in) : c[0].n;
    nLev[k] = c[k].n;
    const size_t nn = c[k].n > 0 ? size_t(c[k].n) : 0;
    c[k].lev = std::make_unique<HBuf<L>>(in, nn);
    draw_level_values<T>(in, c[k].lev->p(), c[k].n);
    c[k].lev->before.assign(c[k].lev->b->data(), c[k].lev->b->data() + c[k].lev->b->size());
    if (use == kTable) c[k].val = std::make_unique<HBuf<L>>(in, nn);
    else c[k].hist = std::make_unique<HBuf<Kvr32s>>(in, nn > 1 ? nn - 1 : 0);
    in.bytes(&lower[k], sizeof(L));
    in.bytes(&upper[k], sizeof(L));
    if (in.u8() < 200) {  // bounds inside the sample range, in either order
      lower[k] = static_cast<L>(static_cast<int>(in.u16() % 600) - 300);
      upper[k] = static_cast<L>(lower[k] + static_cast<int>(in.u16() % 600) - 100);
    }
  }
  const L* levp[C];
  L* levw[C];
  const L* valp[C];
  Kvr32s* histp[C];
  for (int k = 0; k < C; ++k) {
    levw[k] = c[k].lev->p();
    levp[k] = levw[k];
    valp[k] = c[k].val ? c[k].val->p() : nullptr;
    histp[k] = c[k].hist ? c[k].hist->p() : nullptr;
  }
  const T* sp = src.p;
  T* dp = dst ? dst->p : nullptr;
  if (nullAt == 0) sp = nullptr;
  if (nullAt == 1) { if (use == kTable) dp = nullptr; else histp[nullChan] = nullptr; }
  if (nullAt == 2) { levp[nullChan] = nullptr; levw[nullChan] = nullptr; }
  if (nullAt == 3 && use == kTable) valp[nullChan] = nullptr;
  std::string args = fmt("region %lld x %lld srcStep %lld dstStep %lld", w, h, src.step, dst ? dst->step : 0) +
                     fmt(" null %lld (channel %lld) levels", nullAt, nullChan);
  for (int k = 0; k < C; ++k) args += fmt(" %lld", c[k].n);
  int st;
  {
    CallGuard g(in);
    if constexpr (C == 1) {
      if constexpr (std::is_invocable_r_v<KvrStatus, F*, const T*, int, T*, int, KvriSize, const L*, const L*, int>)
        st = f(sp, src.step, dp, dst->step, KvriSize{w, h}, valp[0], levp[0], nLev[0]);
      else if constexpr (std::is_invocable_r_v<KvrStatus, F*, const T*, int, KvriSize, Kvr32s*, const L*, int>)
        st = f(sp, src.step, KvriSize{w, h}, histp[0], levp[0], nLev[0]);
      else
        st = f(sp, src.step, KvriSize{w, h}, histp[0], levw[0], nLev[0], lower[0], upper[0]);
    } else {
      const bool nullArr = nullAt == 4;
      const bool nullCount = nullAt == 5;
      if constexpr (std::is_invocable_r_v<KvrStatus, F*, const T*, int, T*, int, KvriSize, const L**, const L**, int*>)
        st = f(sp, src.step, dp, dst->step, KvriSize{w, h}, nullArr ? nullptr : valp, levp, nullCount ? nullptr : nLev);
      else if constexpr (std::is_invocable_r_v<KvrStatus, F*, const T*, int, KvriSize, Kvr32s**, const L**, int*>)
        st = f(sp, src.step, KvriSize{w, h}, nullArr ? nullptr : histp, levp, nullCount ? nullptr : nLev);
      else
        st = f(sp, src.step, KvriSize{w, h}, histp, nullArr ? nullptr : levw, nullCount ? nullptr : nLev, lower, upper);
    }
    g.check(fn, args);
  }
  expect_status(fn, statuses, st, args);
  // The status the checks' order gives: null pointers first (the multi-channel forms then
  // channel by channel: its pointers, its count), the size, the steps, and (C1) the count.
  const int levelStatus = use == kTable ? -106 : -107;
  const bool topNull = !src.p || (dst && !dst->p) || nullAt == 0 || (nullAt == 1 && (use == kTable || C == 1)) ||
                       (C == 1 && (nullAt == 2 || (nullAt == 3 && use == kTable))) ||
                       (C > 1 && (nullAt == 4 || nullAt == 5));
  int expect = topNull ? kvrStatusNullPointer : 0;
  if (!expect && C > 1) {
    for (int k = 0; k < C && !expect; ++k) {
      const bool chanNull = k == nullChan && (nullAt == 2 || (nullAt == 1 && use != kTable) || (nullAt == 3 && use == kTable));
      if (chanNull) expect = kvrStatusNullPointer;
      else if (c[k].n < 2) expect = levelStatus;
    }
  }
  if (!expect) {
    if (w < 1 || h < 1) expect = kvrStatusBadSize;
    else if (src.step < 1 || (dst && dst->step < 1)) expect = kvrStatusBadStep;
    else if (C == 1 && c[0].n < 2) expect = levelStatus;
  }
  if (st != expect && !(expect == 0 && st == kvrStatusOutOfMemory))
    fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (!src.same()) fail(fn, "wrote its source", args);
  for (int k = 0; k < C; ++k) {
    if (use != kEven && !c[k].lev->same()) fail(fn, "wrote its levels", args);
    if (c[k].val && !c[k].val->same()) fail(fn, "wrote its values", args);
    if (nLev[k] != c[k].n) fail(fn, "wrote its level counts", args);
  }
  if (st < 0 && st != kvrStatusOutOfMemory) {
    if (dst && !dst->same()) fail(fn, "wrote its destination and returned an error", args);
    for (int k = 0; k < C; ++k)
      if ((c[k].hist && !c[k].hist->same()) || !c[k].lev->same()) fail(fn, "wrote its results and returned an error", args);
  }
  if (st != 0 || use == kTable) return;
  // The counts, from the levels the call used (HistogramEven: the ones it wrote).
  const int used = ch == 4 && C == 3 ? 3 : C;
  for (int k = 0; k < used; ++k) {
    const L* lv = c[k].lev->p();
    for (int i = 0; i + 1 < c[k].n; ++i) {
      int64_t count = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const T v = src.at(x, y, ch, k);
          if (static_cast<double>(lv[i]) <= static_cast<double>(v) && static_cast<double>(v) < static_cast<double>(lv[i + 1])) ++count;
        }
      if (c[k].hist->p()[i] != count)
        fail(fn, fmt("channel %lld interval %lld holds %lld pixels, the histogram says %lld", k, i, count, c[k].hist->p()[i]), args);
    }
  }
}

// ---- moment records -------------------------------------------------------------------------------

// A record of either kind, made and released around a row (the release is checked).
template <class S> struct MomentRec {
  S* s = nullptr;
  KvrStatus (*freef)(S*);
  MomentRec(KvrStatus (*init)(S**, KvrHint), KvrStatus (*f)(S*), int hint) : freef(f) {
    if (init(&s, static_cast<KvrHint>(hint)) != 0 || !s) fail("moment record", "init-alloc failed", "");
  }
  ~MomentRec() {
    if (freef(s) != 0) fail("moment record", "releasing a record it made failed", "");
  }
};

// The other kind of record, to be refused with -17 (a caller's cast; nothing read as moments).
template <class S> struct OtherKind;
template <> struct OtherKind<KvriMomentState_64f> {
  using S = KvriMomentState_64s;
  static constexpr auto init = kvriMomentInitAlloc_64s;
  static constexpr auto freef = kvriMomentFree_64s;
};
template <> struct OtherKind<KvriMomentState_64s> {
  using S = KvriMomentState_64f;
  static constexpr auto init = kvriMomentInitAlloc_64f;
  static constexpr auto freef = kvriMomentFree_64f;
};

template <class S> struct MomentKind;
template <> struct MomentKind<KvriMomentState_64f> {
  static constexpr auto init = kvriMomentInitAlloc_64f;
  static constexpr auto freef = kvriMomentFree_64f;
  static KvrStatus probe(const KvriMomentState_64f* s) { Kvr64f v; return kvriGetSpatialMoment_64f(s, 0, 0, 0, KvriPoint{0, 0}, &v); }
};
template <> struct MomentKind<KvriMomentState_64s> {
  static constexpr auto init = kvriMomentInitAlloc_64s;
  static constexpr auto freef = kvriMomentFree_64s;
  static KvrStatus probe(const KvriMomentState_64s* s) { Kvr64s v; return kvriGetSpatialMoment_64s(s, 0, 0, 0, KvriPoint{0, 0}, &v, 0); }
};

// Create and release: a null ppState and a null or foreign record refused.
template <class S> void moment_record(const char* fn, Input& in) {
  using K = MomentKind<S>;
  using O = OtherKind<S>;
  const int hint = draw_hint(in);
  S* s = reinterpret_cast<S*>(uintptr_t(0x10));
  int st;
  {
    CallGuard g(in);
    st = K::init(in.u8() < 8 ? nullptr : &s, static_cast<KvrHint>(hint));
    g.check(fn, fmt("hint %lld", hint));
  }
  if (st == kvrStatusNullPointer) {
    if (s != reinterpret_cast<S*>(uintptr_t(0x10))) fail(fn, "wrote *ppState and returned an error", "");
    return;
  }
  if (st != 0 || !s) fail(fn, fmt("init-alloc gave %lld", st), "");
  if (K::probe(s) != kvrStatusBadChannelIndex) fail(fn, "a fresh record answers a query", "");
  if (K::freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", "");
  typename O::S* o = nullptr;
  if (O::init(&o, kvrHintNone) != 0) fail(fn, "init-alloc of the other kind failed", "");
  if (K::freef(reinterpret_cast<S*>(o)) != kvrStatusSpecMismatch) fail(fn, "released a record of the other kind", "");
  if (O::freef(o) != 0) fail(fn, "the record of the other kind was released", "");
  {
    CallGuard g(in);
    st = K::freef(s);
    g.check(fn, "release");
  }
  if (st != 0) fail(fn, fmt("release gave %lld", st), "");
}

// Accumulate over a drawn image into a fresh record (or a null one, or one of the other kind);
// a failure leaves the record fresh. ch: elements per pixel.
template <class S, class T, class F>
void moment_accumulate(const char* fn, Input& in, F* f, int ch, bool validOnly, S* s, int* status) {
  using O = OtherKind<S>;
  const int w = draw_dim(in, validOnly), h = draw_dim(in, validOnly);
  HImg<T> src(in, w, h, ch, validOnly);
  const uint8_t m = validOnly ? 255 : in.u8();
  typename O::S* o = nullptr;
  if (m < 8 && O::init(&o, kvrHintNone) != 0) fail(fn, "init-alloc of the other kind failed", "");
  S* rec = m < 8 ? reinterpret_cast<S*>(o) : m < 14 ? nullptr : s;
  const T* sp = m >= 14 && m < 20 ? nullptr : src.p;
  const std::string args = fmt("region %lld x %lld srcStep %lld record %lld", w, h, src.step, m < 8 ? 2 : m < 14 ? 0 : 1);
  int st;
  {
    CallGuard g(in);
    st = f(sp, src.step, KvriSize{w, h}, rec);
    g.check(fn, args);
  }
  if (o && O::freef(o) != 0) fail(fn, "the record of the other kind was released", args);
  expect_status(fn, "0 -8 -17 -14 -6 -37", st, args);
  const int64_t row = int64_t(w) * ch * int64_t(sizeof(T));
  const int expect = !sp || !rec ? kvrStatusNullPointer
                     : o ? kvrStatusSpecMismatch
                     : src.step < 1 ? kvrStatusBadStep
                     : w < 1 || h < 1 ? kvrStatusBadSize
                     : row > src.step ? kvrStatusStepTooShort : 0;
  if (st != expect)
    fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (!src.same()) fail(fn, "wrote its source", args);
  const int probe = MomentKind<S>::probe(s);
  if (st < 0 && probe != kvrStatusBadChannelIndex) fail(fn, "changed the record and returned an error", args);
  if (st == 0 && probe != 0) fail(fn, fmt("a query of channel 0 after it gave %lld", probe), args);
  *status = st;
}

template <class S, class T, class F> void moments_row(const char* fn, Input& in, F* f, int ch) {
  MomentRec<S> rec(MomentKind<S>::init, MomentKind<S>::freef, draw_hint(in));
  int st;
  moment_accumulate<S, T>(fn, in, f, ch, false, rec.s, &st);
}

// Queries on a record filled from a drawn image (8u C1 or C3, 32f for 64f records), with drawn
// orders, channels, offsets and scale factors; a null pointer, a foreign or a fresh record.
template <class S, class V, class Q> void moment_query(const char* fn, Input& in, Q* q) {
  using O = OtherKind<S>;
  MomentRec<S> rec(MomentKind<S>::init, MomentKind<S>::freef, draw_hint(in));
  const uint8_t src = in.u8();
  int st = -1;
  if (src < 224) {
    if constexpr (std::is_same_v<S, KvriMomentState_64f>) {
      if (src & 1) moment_accumulate<S, Kvr32f>(fn, in, kvriMoments64f_32f_C3R, 3, true, rec.s, &st);
      else moment_accumulate<S, Kvr8u>(fn, in, src & 2 ? kvriMoments64f_8u_C1R : kvriMoments64f_8u_AC4R, src & 2 ? 1 : 4, true, rec.s, &st);
    } else {
      moment_accumulate<S, Kvr8u>(fn, in, src & 2 ? kvriMoments64s_8u_C1R : kvriMoments64s_8u_C3R, src & 2 ? 1 : 3, true, rec.s, &st);
    }
  }
  const bool oneChannel = std::is_same_v<S, KvriMomentState_64f> ? (src & 3) == 2 : (src & 2) != 0;
  const int channels = st != 0 ? 0 : oneChannel ? 1 : 3;
  auto ord = [&] { const uint8_t m = in.u8(); return m < 224 ? int(m % 4) : m < 240 ? int(m % 3) - 2 + (m & 8 ? 6 : 0) : (m & 1 ? INT_MIN : INT_MAX); };
  const int mo = ord(), no = ord();
  const uint8_t cm = in.u8();
  const int chan = cm < 200 ? cm % 3 : cm < 240 ? int(cm % 3) - 2 + 3 * (cm & 1) : (cm & 1 ? INT_MIN : INT_MAX);
  const KvriPoint off{static_cast<int>(in.u16() % 200) - 50, static_cast<int>(in.u16() % 200) - 50};
  const int sf = draw_sf(in, false);
  const uint8_t m = in.u8();
  typename O::S* o = nullptr;
  if (m < 8 && O::init(&o, kvrHintNone) != 0) fail(fn, "init-alloc of the other kind failed", "");
  const S* r = m < 8 ? reinterpret_cast<const S*>(o) : m < 14 ? nullptr : rec.s;
  constexpr bool hu = std::is_invocable_v<Q*, const S*, int, V*> || std::is_invocable_v<Q*, const S*, int, V*, int>;
  HBuf<V> out(in, hu ? 7 : 1);
  V* op = m >= 14 && m < 20 ? nullptr : out.p();
  const std::string args = fmt("orders %lld %lld channel %lld sf %lld", mo, no, chan, sf) +
                           fmt(" record %lld channels %lld", m < 8 ? 2 : m < 14 ? 0 : 1, channels);
  int got;
  {
    CallGuard g(in);
    if constexpr (std::is_invocable_v<Q*, const S*, int, int, int, KvriPoint, V*>) got = q(r, mo, no, chan, off, op);
    else if constexpr (std::is_invocable_v<Q*, const S*, int, int, int, KvriPoint, V*, int>) got = q(r, mo, no, chan, off, op, sf);
    else if constexpr (std::is_invocable_v<Q*, const S*, int, int, int, V*>) got = q(r, mo, no, chan, op);
    else if constexpr (std::is_invocable_v<Q*, const S*, int, int, int, V*, int>) got = q(r, mo, no, chan, op, sf);
    else if constexpr (std::is_invocable_v<Q*, const S*, int, V*>) got = q(r, chan, op);
    else got = q(r, chan, op, sf);
    g.check(fn, args);
  }
  if (o && O::freef(o) != 0) fail(fn, "the record of the other kind was released", args);
  expect_status(fn, "0 -8 -17 -6 -47 -20", got, args);
  int expect = !r || !op ? kvrStatusNullPointer : o ? kvrStatusSpecMismatch : 0;
  if (!expect && !hu && (mo < 0 || no < 0 || mo > 3 || no > 3 || mo + no > 3)) expect = kvrStatusBadSize;
  if (!expect && (chan < 0 || chan >= channels)) expect = kvrStatusBadChannelIndex;
  if (got != expect && !(expect == 0 && got == kvrStatusZeroM00))
    fail(fn, fmt("status %lld, the checks give %lld", got, expect), args);
  const bool spatialNorm = std::strstr(fn, "NormalizedSpatial") && std::is_same_v<V, Kvr64f>;
  if (got < 0 && !(got == kvrStatusZeroM00 && spatialNorm) && !out.same())
    fail(fn, "wrote its result and returned an error", args);
}

// ---- contiguous YUV planar conversions --------------------------------------------------------------

// A side of a conversion: one packed RGB image (3 bytes a pixel), three RGB planes, or Y, U and
// V planes (chroma rows of w/2 + (w&1) samples; 4:2:0 also halves the rows, rounding up).
enum Lay { kPacked, kRgbPlanes, kYuvPlanes };
struct Side {
  std::unique_ptr<HBuf<Kvr8u>> plane[3];
  Kvr8u* ptr[3] = {};
  int steps[3] = {};
  int n = 1;
  Side(Input& in, Lay lay, int w, int h, bool v420, bool huge) {
    const bool none = huge || w < 1 || h < 1;  // no samples: the sizes below are not formed
    const int cw = none ? 0 : w / 2 + (w & 1), chh = none ? 0 : v420 ? h / 2 + (h & 1) : h;
    n = lay == kPacked ? 1 : 3;
    for (int k = 0; k < n && none; ++k) {
      plane[k] = std::make_unique<HBuf<Kvr8u>>(in, 0);
      ptr[k] = huge ? nullptr : plane[k]->p();
    }
    for (int k = 0; k < n && !none; ++k) {
      const int pw = lay == kPacked ? 3 * w : lay == kYuvPlanes && k > 0 ? cw : w;
      const int ph = lay == kYuvPlanes && k > 0 ? chh : h;
      steps[k] = pw;
      const size_t bytes = huge || w < 1 || h < 1 ? 0 : size_t(pw) * size_t(ph);
      plane[k] = std::make_unique<HBuf<Kvr8u>>(in, bytes);
      ptr[k] = huge ? nullptr : plane[k]->p();
    }
  }
  bool same() const {
    for (int k = 0; k < n; ++k)
      if (!plane[k]->same()) return false;
    return true;
  }
};
// What a side hands a conversion: a pointer or a plane array, a step or a step array.
struct PtrArg {
  Kvr8u* const* p;
  operator const Kvr8u*() const { return p[0]; }
  operator Kvr8u*() const { return p[0]; }
  operator const Kvr8u* const*() const { return p; }
  operator Kvr8u* const*() const { return p; }
};
struct StepArg {
  const int* s;
  operator int() const { return s[0]; }
  operator const int*() const { return s; }
};

// Checks: -8 for a null pointer, -6 for a size below 1, else 0 and the bytes of the stepped form
// called with the contiguous steps on the same samples.
template <class F, class G>
void yuv_contiguous(const char* fn, Input& in, F* f, G* stepped, Lay from, Lay to, bool v420) {
  const int w = draw_dim(in, false), h = draw_dim(in, false);
  const bool huge = w > 0 && h > 0 && uint64_t(w) * uint64_t(h) > kMaxBuf / 3;
  Side src(in, from, w, h, v420, huge), dst(in, to, w, h, v420, huge);
  Kvr8u* sp[3] = {src.ptr[0], src.ptr[1], src.ptr[2]};
  Kvr8u* dp[3] = {dst.ptr[0], dst.ptr[1], dst.ptr[2]};
  const uint8_t m = in.u8();
  if (m < 12) {  // one plane or packed pointer null
    if (m & 1) sp[(m >> 1) % 3 < src.n ? (m >> 1) % 3 : 0] = nullptr;
    else dp[(m >> 1) % 3 < dst.n ? (m >> 1) % 3 : 0] = nullptr;
  }
  const bool nullArr = m >= 12 && m < 16;
  const std::string args = fmt("size %lld x %lld null %lld", w, h, m < 16 ? m : -1);
  int st;
  {
    CallGuard g(in);
    if (nullArr && (from != kPacked || to != kPacked)) {
      if constexpr (std::is_invocable_v<F*, const Kvr8u* const*, Kvr8u* const*, KvriSize>)
        st = m & 1 ? f(nullptr, PtrArg{dp}, KvriSize{w, h}) : f(PtrArg{sp}, nullptr, KvriSize{w, h});
      else if constexpr (std::is_invocable_v<F*, const Kvr8u*, Kvr8u* const*, KvriSize>)
        st = f(PtrArg{sp}, nullptr, KvriSize{w, h});
      else
        st = f(nullptr, PtrArg{dp}, KvriSize{w, h});
    } else {
      st = f(PtrArg{sp}, PtrArg{dp}, KvriSize{w, h});
    }
    g.check(fn, args);
  }
  expect_status(fn, "0 -8 -6", st, args);
  // The pointers and plane arrays are tested before the size, the planes in them after it.
  const bool topNull = nullArr || (from == kPacked && !sp[0]) || (to == kPacked && !dp[0]);
  bool planeNull = huge;
  for (int k = 0; k < 3; ++k) planeNull |= (k < src.n && !sp[k]) || (k < dst.n && !dp[k]);
  const int expect = topNull ? kvrStatusNullPointer : w < 1 || h < 1 ? kvrStatusBadSize
                     : planeNull ? kvrStatusNullPointer : 0;
  if (st != expect) fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (!src.same()) fail(fn, "wrote its source", args);
  if (st < 0 && !dst.same()) fail(fn, "wrote its destination and returned an error", args);
  if (st != 0) return;
  // The stepped form on the same samples, into fresh planes.
  Input none(nullptr, 0);
  Side ref(none, to, w, h, v420, false);
  Kvr8u* rp[3] = {ref.ptr[0], ref.ptr[1], ref.ptr[2]};
  const int rs = stepped(PtrArg{sp}, StepArg{src.steps}, PtrArg{rp}, StepArg{ref.steps}, KvriSize{w, h});
  if (rs != 0) fail(fn, fmt("the stepped form gave %lld", rs), args);
  for (int k = 0; k < dst.n; ++k)
    if (std::memcmp(dst.plane[k]->p(), ref.plane[k]->p(), dst.plane[k]->b->size()) != 0)
      fail(fn, fmt("plane %lld differs from the stepped form's", k), args);
}

// ---- the level-shift 8x8 DCTs -------------------------------------------------------------------------

// The byte side is an 8x8 image with a drawn step; the result must be the plain 16-bit DCT of the
// shifted block (forward) or the shifted, saturated and clamped plain inverse (inverse).
void dct8x8_ls(const char* fn, Input& in, bool fwd) {
  HImg<Kvr8u> img(in, 8, 8, 1);
  HBuf<Kvr16s> blk(in, 64);
  Kvr16s addVal;
  in.bytes(&addVal, sizeof addVal);
  if (in.u8() < 160) addVal = fwd ? -128 : 128;
  const Kvr8u lo = in.u8(), hi = in.u8() < 128 ? 255 : in.u8();
  const uint8_t m = in.u8();
  const int nullAt = m < 16 ? m & 1 : -1;
  const std::string args = fmt("step %lld addVal %lld clip %lld..%lld", img.step, addVal, lo, hi) + fmt(" null %lld", nullAt);
  int st;
  {
    CallGuard g(in);
    Kvr8u* ip = nullAt == 0 ? nullptr : img.p;
    Kvr16s* bp = nullAt == 1 ? nullptr : blk.p();
    st = fwd ? kvriDCT8x8FwdLS_8u16s_C1R(ip, img.step, bp, addVal)
             : kvriDCT8x8InvLSClip_16s8u_C1R(bp, ip, img.step, addVal, lo, hi);
    g.check(fn, args);
  }
  expect_status(fn, "0 -8 -14", st, args);
  const int expect = nullAt >= 0 || !img.p ? kvrStatusNullPointer : img.step < 1 ? kvrStatusBadStep : 0;
  if (st != expect) fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (fwd ? !img.same() : !blk.same()) fail(fn, "wrote its source", args);
  if (st < 0 && (fwd ? !blk.same() : !img.same())) fail(fn, "wrote its destination and returned an error", args);
  if (st != 0 || img.step < 8) return;  // shorter steps overlap their rows: no reference
  Kvr16s a[64], b[64];
  if (fwd) {
    for (int k = 0; k < 64; ++k) a[k] = static_cast<Kvr16s>(img.at(k % 8, k / 8, 1, 0) + addVal);
    if (kvriDCT8x8Fwd_16s_C1(a, b) != 0) fail(fn, "the plain forward DCT failed", args);
    if (std::memcmp(b, blk.p(), sizeof b) != 0) fail(fn, "differs from the plain DCT of the shifted block", args);
  } else {
    std::memcpy(a, blk.p(), sizeof a);
    if (kvriDCT8x8Inv_16s_C1(a, b) != 0) fail(fn, "the plain inverse DCT failed", args);
    for (int k = 0; k < 64; ++k) {
      int v = static_cast<Kvr16s>(b[k] + addVal);  // a 16-bit sum, as the forward form's
      v = v < 0 ? 0 : v > 255 ? 255 : v;
      v = std::min(std::max(v, int(lo)), int(hi));
      if (img.at(k % 8, k / 8, 1, 0) != v)
        fail(fn, fmt("sample %lld is %lld, the shifted plain inverse gives %lld", k, img.at(k % 8, k / 8, 1, 0), v), args);
    }
  }
}

// ---- the one-level wavelet transform ---------------------------------------------------------------

// Taps of a drawn length (2..8, at times too short) and anchor (inside, at times outside).
struct Taps {
  int len, anchor;
  std::unique_ptr<HBuf<Kvr32f>> t;
  explicit Taps(Input& in) {
    const uint8_t m = in.u8();
    len = m < 232 ? 2 + m % 7 : (m & 1 ? 1 : m & 2 ? 0 : -1);
    const uint8_t a = in.u8();
    anchor = len > 0 && a < 232 ? a % len : (a & 1 ? len : -1);
    t = std::make_unique<HBuf<Kvr32f>>(in, len > 0 ? size_t(len) : 0);
    if (in.u8() < 200)
      for (int k = 0; k < len; ++k) t->p()[k] = static_cast<float>(static_cast<int8_t>(in.u8())) / 64.0f;
    t->before.assign(t->b->data(), t->b->data() + t->b->size());
  }
};

// A record made from two drawn filters: the checks of its init, size query and release.
template <class Rec, class Init, class Free, class Size> struct WtRec {
  Rec* s = nullptr;
  int bufBytes = 0, reachLeft = 0, reachRight = 0;
  Free* freef;
  WtRec(const char* fn, Input& in, Init* init, Free* f, Size* size, bool inverse, bool validOnly) : freef(f) {
    Taps a(in), b(in);
    for (int tries = 0; validOnly && tries < 8 && (a.len < 2 || b.len < 2 || a.anchor < 0 || a.anchor >= a.len || b.anchor < 0 || b.anchor >= b.len); ++tries) {
      a = Taps(in);
      b = Taps(in);
    }
    const uint8_t m = validOnly ? 255 : in.u8();
    const int nullAt = m < 12 ? m % 3 : -1;  // 0 ppSpec, 1 first taps, 2 second taps
    Rec* got = reinterpret_cast<Rec*>(uintptr_t(0x10));
    const std::string args = fmt("taps %lld anchor %lld, taps %lld anchor %lld", a.len, a.anchor, b.len, b.anchor);
    int st;
    {
      CallGuard g(in);
      st = init(nullAt == 0 ? nullptr : &got, nullAt == 1 ? nullptr : a.t->p(), a.len, a.anchor,
                nullAt == 2 ? nullptr : b.t->p(), b.len, b.anchor);
      g.check(fn, args);
    }
    expect_status(fn, "0 -8 -6 -34 -9", st, args);
    const bool badLen = a.len < 2 || b.len < 2;
    const bool badAnchor = a.anchor < 0 || a.anchor >= a.len || b.anchor < 0 || b.anchor >= b.len;
    const int expect = nullAt >= 0 ? kvrStatusNullPointer : badLen ? kvrStatusBadSize : badAnchor ? -34 : 0;
    if (st != expect && !(expect == 0 && st == kvrStatusOutOfMemory))
      fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
    if (!a.t->same() || !b.t->same()) fail(fn, "wrote its taps", args);
    if (st != 0 && got != reinterpret_cast<Rec*>(uintptr_t(0x10)) && got != nullptr && nullAt != 0)
      fail(fn, "stored a record and returned an error", args);
    if (st != 0) return;
    s = got;
    int bytes = -1;
    if (size(s, &bytes) != 0 || bytes < 0) fail(fn, "buffer size query failed", args);
    if (size(s, nullptr) != kvrStatusNullPointer || size(nullptr, &bytes) != kvrStatusNullPointer)
      fail(fn, "buffer size query took a null pointer", args);
    bufBytes = bytes;
    // The pixels the filters reach around the region (forward: in source pixels; inverse: in
    // band pixels, the larger of the two filters on each side).
    for (const Taps* t : {&a, &b}) {
      const int l = inverse ? (t->len - t->anchor - 1) / 2 : t->len - t->anchor - 1;
      const int r = inverse ? (t->anchor + 1) / 2 : t->anchor - 1;
      reachLeft = std::max(reachLeft, l);
      reachRight = std::max(reachRight, r);
    }
  }
  ~WtRec() {
    if (s && freef(s) != 0) fail("wavelet record", "releasing a record it made failed", "");
  }
};

template <class Rec, class Init, class Free, class Size>
void wt_record(const char* fn, Input& in, Init* init, Free* freef, Size* size, bool inverse) {
  WtRec<Rec, Init, Free, Size> rec(fn, in, init, freef, size, inverse, false);
  if (freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", "");
}

// An image of w x h pixels of ch floats with `margin` pixels around it on each side (left/top,
// right/bottom), whole-float steps (sometimes below 1), placed against a guard page.
struct WtImg {
  std::unique_ptr<HBuf<Kvr8u>> b;
  Kvr32f* p = nullptr;
  int step = 0;
  WtImg(Input& in, int w, int h, int ch, int ml, int mr) {
    const int64_t row = int64_t(ml + w + mr) * ch * 4;
    const uint8_t m = in.u8();
    step = m < 236 ? int(row + (m % 4) * 4) : (m & 1 ? 0 : -int(row));
    const int64_t rows = int64_t(ml) + h + mr;
    const int64_t alloc = std::max<int64_t>(step, row);
    const size_t bytes = w < 1 || h < 1 ? 0 : size_t((rows - 1) * alloc + row);
    b = std::make_unique<HBuf<Kvr8u>>(in, bytes);
    if (bytes) {
      for (size_t k = 0; k + 4 <= bytes; k += 4) fill_lane(in, b->p() + k, kF32, 4);
      b->before.assign(b->b->data(), b->b->data() + bytes);
      p = reinterpret_cast<Kvr32f*>(b->p() + ml * alloc + int64_t(ml) * ch * 4);
    } else {
      p = reinterpret_cast<Kvr32f*>(b->p());
    }
  }
};

// A transform on a record of drawn filters: the source with the pixels the filters reach, the
// destination exactly the region, a work buffer of the reported size; nulls, a record of another
// kind, sizes and steps below 1 refused with nothing written.
template <class Rec, class Other, class Init, class Free, class Size, class OInit, class OFree, class Use>
void wt_transform(const char* fn, Input& in, Init* init, Free* freef, Size* size, OInit* oinit, OFree* ofree,
                  Use* use, bool inverse, int ch) {
  WtRec<Rec, Init, Free, Size> rec(fn, in, init, freef, size, inverse, true);
  if (!rec.s) return;
  const uint8_t dm = in.u8();
  const int w = dm < 240 ? 1 + dm % 12 : (dm & 1 ? 0 : -1);
  const uint8_t hm = in.u8();
  const int h = hm < 240 ? 1 + hm % 12 : (hm & 1 ? 0 : -1);
  const int ml = rec.reachLeft, mr = rec.reachRight;
  std::unique_ptr<WtImg> img[5];  // forward: 0 the source, 1..4 the bands; inverse: 0..3 the bands, 4 the image
  for (int k = 0; k < 5; ++k) {
    const bool whole = inverse ? k == 4 : k == 0;
    const bool withReach = inverse ? k < 4 : k == 0;
    img[k] = std::make_unique<WtImg>(in, whole ? 2 * w : w, whole ? 2 * h : h, ch, withReach ? ml : 0, withReach ? mr : 0);
  }
  HBuf<Kvr8u> work(in, size_t(rec.bufBytes));
  const uint8_t m = in.u8();
  const int nullAt = m < 28 ? m % 7 : -1;  // 0..4 an image, 5 the record, 6 the buffer
  Other* other = nullptr;
  if (m >= 28 && m < 34) {
    // A record of another kind, made from two valid filters.
    const Kvr32f taps[2] = {0.5f, 0.5f};
    if (oinit(&other, taps, 2, 1, taps, 2, 1) != 0) fail(fn, "init-alloc of the other kind failed", "");
  }
  const Rec* chosen = other ? reinterpret_cast<const Rec*>(other) : nullAt == 5 ? nullptr : rec.s;
  Kvr32f* ptr[5];
  for (int k = 0; k < 5; ++k) ptr[k] = nullAt == k ? nullptr : img[k]->p;
  Kvr8u* wb = nullAt == 6 ? nullptr : work.p();
  std::string args = fmt("region %lld x %lld reach %lld/%lld", w, h, ml, mr) + fmt(" null %lld other %lld steps", nullAt, other != nullptr);
  for (int k = 0; k < 5; ++k) args += fmt(" %lld", img[k]->step);
  int st;
  {
    CallGuard g(in);
    if constexpr (std::is_invocable_v<Use*, const Kvr32f*, int, const Kvr32f*, int, const Kvr32f*, int, const Kvr32f*, int,
                                      KvriSize, Kvr32f*, int, const Rec*, Kvr8u*>)
      st = use(ptr[0], img[0]->step, ptr[1], img[1]->step, ptr[2], img[2]->step, ptr[3], img[3]->step, KvriSize{w, h},
               ptr[4], img[4]->step, chosen, wb);
    else
      st = use(ptr[0], img[0]->step, ptr[1], img[1]->step, ptr[2], img[2]->step, ptr[3], img[3]->step, ptr[4],
               img[4]->step, KvriSize{w, h}, chosen, wb);
    g.check(fn, args);
  }
  if (other && ofree(other) != 0) fail(fn, "the record of the other kind was released", args);
  expect_status(fn, "0 -8 -17 -6 -14", st, args);
  bool badStep = false;
  for (int k = 0; k < 5; ++k) badStep |= img[k]->step < 1;
  if (nullAt >= 0 && st != kvrStatusNullPointer && !(other && st == kvrStatusSpecMismatch))
    fail(fn, fmt("status %lld for a null pointer", st), args);
  if (nullAt < 0 && other && st != kvrStatusSpecMismatch) fail(fn, fmt("status %lld for a record of another kind", st), args);
  const int expect = w < 1 || h < 1 ? kvrStatusBadSize : badStep ? kvrStatusBadStep : 0;
  if (nullAt < 0 && !other && st != expect) fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  const int firstDst = inverse ? 4 : 1, lastDst = 4;
  for (int k = 0; k < 5; ++k) {
    const bool isDst = k >= firstDst && k <= lastDst;
    if (!isDst && !img[k]->b->same()) fail(fn, fmt("wrote its source %lld", k), args);
    if (isDst && st < 0 && !img[k]->b->same()) fail(fn, "wrote its destination and returned an error", args);
  }
}

// ---- text drawing ---------------------------------------------------------------------------------------

const char* g_display = nullptr;

// Text on a drawn image: nulls, bad steps and sizes refused with the image untouched; on success
// only the region's samples may change (the row padding keeps its bytes).
void draw_text(const char* fn, Input& in) {
  if (!g_display) return;  // no X server given to the driver
  const int w = draw_dim(in, false), h = draw_dim(in, false);
  HImg<Kvr8u> img(in, w, h, 3);
  const KvriPoint pt{static_cast<int>(in.u8() % 90) - 10, static_cast<int>(in.u8() % 90) - 10};
  const uint8_t sm = in.u8();
  const int size = sm < 220 ? sm % 40 : (sm & 1 ? -1 : INT_MAX);
  char text[24];
  const int n = in.u8() % 20;
  for (int k = 0; k < n; ++k) text[k] = static_cast<char>(in.u8() < 230 ? 32 + in.u8() % 95 : 1 + in.u8() % 255);
  text[n] = 0;
  HBuf<Kvr8u> color(in, 3);
  const uint8_t m = in.u8();
  const int nullAt = m < 15 ? m % 3 : -1;
  const std::string args = fmt("region %lld x %lld step %lld size %lld", w, h, img.step, size) +
                           fmt(" point %lld,%lld null %lld", pt.x, pt.y, nullAt);
  int st;
  {
    CallGuard g(in);
    st = kvriDrawText_8u_C3R(nullAt == 0 ? nullptr : img.p, img.step, KvriSize{w, h}, pt, nullAt == 1 ? nullptr : text,
                             size, nullAt == 2 ? nullptr : color.p());
    g.check(fn, args);
  }
  expect_status(fn, "0 -8 -14 -6 -61", st, args);
  const int expect = nullAt >= 0 || !img.p ? kvrStatusNullPointer : img.step < 1 ? kvrStatusBadStep
                     : w < 1 || h < 1 || size < 0 ? kvrStatusBadSize : 0;
  // The server the driver is given has a 24-bit TrueColor screen: -61 would be a fault.
  if (st != expect) fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (!color.same()) fail(fn, "wrote its colour", args);
  if (st < 0 && !img.same()) fail(fn, "wrote its image and returned an error", args);
  if (st == 0 && img.p && img.step >= 3 * w)
    for (int y = 0; y + 1 < h; ++y) {
      const size_t at = size_t(reinterpret_cast<uint8_t*>(img.p) - img.b->data()) + size_t(y) * size_t(img.step);
      if (std::memcmp(img.b->data() + at + 3 * w, img.before.data() + at + 3 * w, size_t(img.step - 3 * w)) != 0)
        fail(fn, "wrote the padding after a row", args);
    }
}

#define H(name, body) {#name, [](const Row&, Input& in) { const char* fn = #name; (void)fn; body; }, nullptr}
#define FFT1(kind, use, sp, dp, split, cplx, inpl)                                                             \
  H(use, (transform1d<FFTSpec_##kind>(fn, in, kvrsFFTInitAlloc_##kind, kvrsFFTFree_##kind, kvrsFFTGetBufSize_##kind, \
                                      use, true, true, sp, dp, split, cplx, inpl, "0 -8 -17 -9")))
#define DFT1(kind, use, sp, dp, split, cplx)                                                                   \
  H(use, (transform1d<DFTSpec_##kind>(fn, in, kvrsDFTInitAlloc_##kind, kvrsDFTFree_##kind, kvrsDFTGetBufSize_##kind, \
                                      use, false, true, sp, dp, split, cplx, false, "*")))

}  // namespace

void set_display(const char* name) { g_display = name; }
const char* display() { return g_display; }

const std::vector<HandRow>& hand_rows() {
  static const std::vector<HandRow> t = {
      // ---- one-dimensional FFT: records, and every transform on a record of a drawn order.
      H(kvrsFFTInitAlloc_C_32fc, (record_only<FFTSpec_C_32fc>(fn, in, kvrsFFTInitAlloc_C_32fc, kvrsFFTFree_C_32fc, kvrsFFTGetBufSize_C_32fc, true, true))),
      H(kvrsFFTInitAlloc_C_32f, (record_only<FFTSpec_C_32f>(fn, in, kvrsFFTInitAlloc_C_32f, kvrsFFTFree_C_32f, kvrsFFTGetBufSize_C_32f, true, true))),
      H(kvrsFFTInitAlloc_R_32f, (record_only<FFTSpec_R_32f>(fn, in, kvrsFFTInitAlloc_R_32f, kvrsFFTFree_R_32f, kvrsFFTGetBufSize_R_32f, true, true))),
      H(kvrsFFTFree_C_32fc, (record_only<FFTSpec_C_32fc>(fn, in, kvrsFFTInitAlloc_C_32fc, kvrsFFTFree_C_32fc, kvrsFFTGetBufSize_C_32fc, true, true))),
      H(kvrsFFTFree_C_32f, (record_only<FFTSpec_C_32f>(fn, in, kvrsFFTInitAlloc_C_32f, kvrsFFTFree_C_32f, kvrsFFTGetBufSize_C_32f, true, true))),
      H(kvrsFFTFree_R_32f, (record_only<FFTSpec_R_32f>(fn, in, kvrsFFTInitAlloc_R_32f, kvrsFFTFree_R_32f, kvrsFFTGetBufSize_R_32f, true, true))),
      H(kvrsFFTGetBufSize_C_32fc, (record_only<FFTSpec_C_32fc>(fn, in, kvrsFFTInitAlloc_C_32fc, kvrsFFTFree_C_32fc, kvrsFFTGetBufSize_C_32fc, true, true))),
      H(kvrsFFTGetBufSize_C_32f, (record_only<FFTSpec_C_32f>(fn, in, kvrsFFTInitAlloc_C_32f, kvrsFFTFree_C_32f, kvrsFFTGetBufSize_C_32f, true, true))),
      H(kvrsFFTGetBufSize_R_32f, (record_only<FFTSpec_R_32f>(fn, in, kvrsFFTInitAlloc_R_32f, kvrsFFTFree_R_32f, kvrsFFTGetBufSize_R_32f, true, true))),
      FFT1(C_32fc, kvrsFFTFwd_CToC_32fc, kFull, kFull, false, true, true),
      FFT1(C_32fc, kvrsFFTInv_CToC_32fc, kFull, kFull, false, true, true),
      FFT1(C_32f, kvrsFFTFwd_CToC_32f, kPermPack, kPermPack, true, false, true),
      FFT1(C_32f, kvrsFFTInv_CToC_32f, kPermPack, kPermPack, true, false, true),
      FFT1(R_32f, kvrsFFTFwd_RToPerm_32f, kPermPack, kPermPack, false, false, true),
      FFT1(R_32f, kvrsFFTFwd_RToPack_32f, kPermPack, kPermPack, false, false, true),
      FFT1(R_32f, kvrsFFTFwd_RToCCS_32f, kPermPack, kCCS, false, false, false),
      FFT1(R_32f, kvrsFFTInv_PermToR_32f, kPermPack, kPermPack, false, false, true),
      FFT1(R_32f, kvrsFFTInv_PackToR_32f, kPermPack, kPermPack, false, false, true),
      FFT1(R_32f, kvrsFFTInv_CCSToR_32f, kCCS, kPermPack, false, false, false),
      // ---- one-dimensional DFT of any length.
      H(kvrsDFTInitAlloc_C_32fc, (record_only<DFTSpec_C_32fc>(fn, in, kvrsDFTInitAlloc_C_32fc, kvrsDFTFree_C_32fc, kvrsDFTGetBufSize_C_32fc, false, true))),
      H(kvrsDFTInitAlloc_C_32f, (record_only<DFTSpec_C_32f>(fn, in, kvrsDFTInitAlloc_C_32f, kvrsDFTFree_C_32f, kvrsDFTGetBufSize_C_32f, false, true))),
      H(kvrsDFTInitAlloc_R_32f, (record_only<DFTSpec_R_32f>(fn, in, kvrsDFTInitAlloc_R_32f, kvrsDFTFree_R_32f, kvrsDFTGetBufSize_R_32f, false, true))),
      H(kvrsDFTFree_C_32fc, (record_only<DFTSpec_C_32fc>(fn, in, kvrsDFTInitAlloc_C_32fc, kvrsDFTFree_C_32fc, kvrsDFTGetBufSize_C_32fc, false, true))),
      H(kvrsDFTFree_C_32f, (record_only<DFTSpec_C_32f>(fn, in, kvrsDFTInitAlloc_C_32f, kvrsDFTFree_C_32f, kvrsDFTGetBufSize_C_32f, false, true))),
      H(kvrsDFTFree_R_32f, (record_only<DFTSpec_R_32f>(fn, in, kvrsDFTInitAlloc_R_32f, kvrsDFTFree_R_32f, kvrsDFTGetBufSize_R_32f, false, true))),
      H(kvrsDFTGetBufSize_C_32fc, (record_only<DFTSpec_C_32fc>(fn, in, kvrsDFTInitAlloc_C_32fc, kvrsDFTFree_C_32fc, kvrsDFTGetBufSize_C_32fc, false, true))),
      H(kvrsDFTGetBufSize_C_32f, (record_only<DFTSpec_C_32f>(fn, in, kvrsDFTInitAlloc_C_32f, kvrsDFTFree_C_32f, kvrsDFTGetBufSize_C_32f, false, true))),
      H(kvrsDFTGetBufSize_R_32f, (record_only<DFTSpec_R_32f>(fn, in, kvrsDFTInitAlloc_R_32f, kvrsDFTFree_R_32f, kvrsDFTGetBufSize_R_32f, false, true))),
      DFT1(C_32fc, kvrsDFTFwd_CToC_32fc, kFull, kFull, false, true),
      DFT1(C_32fc, kvrsDFTInv_CToC_32fc, kFull, kFull, false, true),
      DFT1(C_32f, kvrsDFTFwd_CToC_32f, kPermPack, kPermPack, true, false),
      DFT1(C_32f, kvrsDFTInv_CToC_32f, kPermPack, kPermPack, true, false),
      DFT1(R_32f, kvrsDFTFwd_RToPerm_32f, kPermPack, kPermPack, false, false),
      DFT1(R_32f, kvrsDFTFwd_RToPack_32f, kPermPack, kPermPack, false, false),
      DFT1(R_32f, kvrsDFTFwd_RToCCS_32f, kPermPack, kCCS, false, false),
      DFT1(R_32f, kvrsDFTInv_PermToR_32f, kPermPack, kPermPack, false, false),
      DFT1(R_32f, kvrsDFTInv_PackToR_32f, kPermPack, kPermPack, false, false),
      DFT1(R_32f, kvrsDFTInv_CCSToR_32f, kCCS, kPermPack, false, false),
      // ---- one-dimensional DCT.
      H(kvrsDCTFwdInitAlloc_32f, (record_only<DCTFwdSpec_32f>(fn, in, kvrsDCTFwdInitAlloc_32f, kvrsDCTFwdFree_32f, kvrsDCTFwdGetBufSize_32f, false, false))),
      H(kvrsDCTInvInitAlloc_32f, (record_only<DCTInvSpec_32f>(fn, in, kvrsDCTInvInitAlloc_32f, kvrsDCTInvFree_32f, kvrsDCTInvGetBufSize_32f, false, false))),
      H(kvrsDCTFwdFree_32f, (record_only<DCTFwdSpec_32f>(fn, in, kvrsDCTFwdInitAlloc_32f, kvrsDCTFwdFree_32f, kvrsDCTFwdGetBufSize_32f, false, false))),
      H(kvrsDCTInvFree_32f, (record_only<DCTInvSpec_32f>(fn, in, kvrsDCTInvInitAlloc_32f, kvrsDCTInvFree_32f, kvrsDCTInvGetBufSize_32f, false, false))),
      H(kvrsDCTFwdGetBufSize_32f, (record_only<DCTFwdSpec_32f>(fn, in, kvrsDCTFwdInitAlloc_32f, kvrsDCTFwdFree_32f, kvrsDCTFwdGetBufSize_32f, false, false))),
      H(kvrsDCTInvGetBufSize_32f, (record_only<DCTInvSpec_32f>(fn, in, kvrsDCTInvInitAlloc_32f, kvrsDCTInvFree_32f, kvrsDCTInvGetBufSize_32f, false, false))),
      H(kvrsDCTFwd_32f, (transform1d<DCTFwdSpec_32f>(fn, in, kvrsDCTFwdInitAlloc_32f, kvrsDCTFwdFree_32f, kvrsDCTFwdGetBufSize_32f, kvrsDCTFwd_32f, false, false, kPermPack, kPermPack, false, false, true, "0 -8 -17 -9"))),
      H(kvrsDCTInv_32f, (transform1d<DCTInvSpec_32f>(fn, in, kvrsDCTInvInitAlloc_32f, kvrsDCTInvFree_32f, kvrsDCTInvGetBufSize_32f, kvrsDCTInv_32f, false, false, kPermPack, kPermPack, false, false, true, "0 -8 -17 -9"))),
      // ---- two-dimensional FFT, DFT and DCT records and transforms.
#define R2(name, Rec, init, freef, size) H(name, (record2_only<Rec>(fn, in, init, freef, size)))
#define T2(name, Rec, S, D, init, freef, size, ch) H(name, (transform2d<Rec, S, D>(fn, in, init, freef, size, name, ch)))
#define FAM2(Rec, Init, Free, Size) R2(Init, Rec, Init, Free, Size), R2(Free, Rec, Init, Free, Size), R2(Size, Rec, Init, Free, Size)
      FAM2(FFT2DSpec_C_32fc, kvriFFTInitAlloc_C_32fc, kvriFFTFree_C_32fc, kvriFFTGetBufSize_C_32fc),
      FAM2(FFT2DSpec_R_32f, kvriFFTInitAlloc_R_32f, kvriFFTFree_R_32f, kvriFFTGetBufSize_R_32f),
      FAM2(FFT2DSpec_R_32s, kvriFFTInitAlloc_R_32s, kvriFFTFree_R_32s, kvriFFTGetBufSize_R_32s),
      FAM2(DFT2DSpec_C_32fc, kvriDFTInitAlloc_C_32fc, kvriDFTFree_C_32fc, kvriDFTGetBufSize_C_32fc),
      FAM2(DFT2DSpec_R_32f, kvriDFTInitAlloc_R_32f, kvriDFTFree_R_32f, kvriDFTGetBufSize_R_32f),
      FAM2(DFT2DSpec_R_32s, kvriDFTInitAlloc_R_32s, kvriDFTFree_R_32s, kvriDFTGetBufSize_R_32s),
      FAM2(DCT2DFwdSpec_32f, kvriDCTFwdInitAlloc_32f, kvriDCTFwdFree_32f, kvriDCTFwdGetBufSize_32f),
      FAM2(DCT2DInvSpec_32f, kvriDCTInvInitAlloc_32f, kvriDCTInvFree_32f, kvriDCTInvGetBufSize_32f),
#define X2(K, Rec, Fam, S, D, Init, Free, Size) \
      T2(kvri##K##_C1R, Rec, S, D, Init, Free, Size, 1), T2(kvri##K##_C3R, Rec, S, D, Init, Free, Size, 3), \
      T2(kvri##K##_AC4R, Rec, S, D, Init, Free, Size, 4)
#define X2S(K, Rec, S, D, Init, Free, Size) \
      T2(kvri##K##_C1RSfs, Rec, S, D, Init, Free, Size, 1), T2(kvri##K##_C3RSfs, Rec, S, D, Init, Free, Size, 3), \
      T2(kvri##K##_AC4RSfs, Rec, S, D, Init, Free, Size, 4)
      T2(kvriFFTFwd_CToC_32fc_C1R, FFT2DSpec_C_32fc, Kvr32fc, Kvr32fc, kvriFFTInitAlloc_C_32fc, kvriFFTFree_C_32fc, kvriFFTGetBufSize_C_32fc, 1),
      T2(kvriFFTInv_CToC_32fc_C1R, FFT2DSpec_C_32fc, Kvr32fc, Kvr32fc, kvriFFTInitAlloc_C_32fc, kvriFFTFree_C_32fc, kvriFFTGetBufSize_C_32fc, 1),
      T2(kvriDFTFwd_CToC_32fc_C1R, DFT2DSpec_C_32fc, Kvr32fc, Kvr32fc, kvriDFTInitAlloc_C_32fc, kvriDFTFree_C_32fc, kvriDFTGetBufSize_C_32fc, 1),
      T2(kvriDFTInv_CToC_32fc_C1R, DFT2DSpec_C_32fc, Kvr32fc, Kvr32fc, kvriDFTInitAlloc_C_32fc, kvriDFTFree_C_32fc, kvriDFTGetBufSize_C_32fc, 1),
      X2(FFTFwd_RToPack_32f, FFT2DSpec_R_32f, 0, Kvr32f, Kvr32f, kvriFFTInitAlloc_R_32f, kvriFFTFree_R_32f, kvriFFTGetBufSize_R_32f),
      X2(FFTInv_PackToR_32f, FFT2DSpec_R_32f, 0, Kvr32f, Kvr32f, kvriFFTInitAlloc_R_32f, kvriFFTFree_R_32f, kvriFFTGetBufSize_R_32f),
      X2(DFTFwd_RToPack_32f, DFT2DSpec_R_32f, 0, Kvr32f, Kvr32f, kvriDFTInitAlloc_R_32f, kvriDFTFree_R_32f, kvriDFTGetBufSize_R_32f),
      X2(DFTInv_PackToR_32f, DFT2DSpec_R_32f, 0, Kvr32f, Kvr32f, kvriDFTInitAlloc_R_32f, kvriDFTFree_R_32f, kvriDFTGetBufSize_R_32f),
      X2(DCTFwd_32f, DCT2DFwdSpec_32f, 0, Kvr32f, Kvr32f, kvriDCTFwdInitAlloc_32f, kvriDCTFwdFree_32f, kvriDCTFwdGetBufSize_32f),
      X2(DCTInv_32f, DCT2DInvSpec_32f, 0, Kvr32f, Kvr32f, kvriDCTInvInitAlloc_32f, kvriDCTInvFree_32f, kvriDCTInvGetBufSize_32f),
      X2S(FFTFwd_RToPack_8u32s, FFT2DSpec_R_32s, Kvr8u, Kvr32s, kvriFFTInitAlloc_R_32s, kvriFFTFree_R_32s, kvriFFTGetBufSize_R_32s),
      X2S(FFTInv_PackToR_32s8u, FFT2DSpec_R_32s, Kvr32s, Kvr8u, kvriFFTInitAlloc_R_32s, kvriFFTFree_R_32s, kvriFFTGetBufSize_R_32s),
      X2S(DFTFwd_RToPack_8u32s, DFT2DSpec_R_32s, Kvr8u, Kvr32s, kvriDFTInitAlloc_R_32s, kvriDFTFree_R_32s, kvriDFTGetBufSize_R_32s),
      X2S(DFTInv_PackToR_32s8u, DFT2DSpec_R_32s, Kvr32s, Kvr8u, kvriDFTInitAlloc_R_32s, kvriDFTFree_R_32s, kvriDFTGetBufSize_R_32s),
#undef X2
#undef X2S
#undef FAM2
#undef T2
#undef R2
      // ---- lookup tables and histograms over level arrays.
#define LV1(name, T, L, use, st) H(name, (levels_row<T, L, 1>(fn, in, name, 1, use, st)))
#define LVM(name, T, L, C, ch, use, st) H(name, (levels_row<T, L, C>(fn, in, name, ch, use, st)))
#define LVF(K, T, L, use, st) LV1(kvri##K##_C1R, T, L, use, st), LVM(kvri##K##_C3R, T, L, 3, 3, use, st), \
      LVM(kvri##K##_AC4R, T, L, 3, 4, use, st), LVM(kvri##K##_C4R, T, L, 4, 4, use, st)
      LVF(LUT_8u, Kvr8u, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
      LVF(LUT_16s, Kvr16s, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
      LVF(LUT_32f, Kvr32f, Kvr32f, kTable, "0 -8 -6 -14 -106 -9"),
      LVF(LUT_Linear_8u, Kvr8u, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
      LVF(LUT_Linear_16s, Kvr16s, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
      LVF(LUT_Linear_32f, Kvr32f, Kvr32f, kTable, "0 -8 -6 -14 -106 -9"),
      LVF(LUT_Cubic_8u, Kvr8u, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
      LVF(LUT_Cubic_16s, Kvr16s, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
      LVF(LUT_Cubic_32f, Kvr32f, Kvr32f, kTable, "0 -8 -6 -14 -106 -9"),
      LVF(HistogramRange_8u, Kvr8u, Kvr32s, kRange, "0 -8 -107 -6 -14 -9"),
      LVF(HistogramRange_16s, Kvr16s, Kvr32s, kRange, "0 -8 -107 -6 -14 -9"),
      LVF(HistogramRange_32f, Kvr32f, Kvr32f, kRange, "0 -8 -107 -6 -14 -9"),
      LVF(HistogramEven_8u, Kvr8u, Kvr32s, kEven, "0 -8 -107 -6 -14 -9"),
      LVF(HistogramEven_16s, Kvr16s, Kvr32s, kEven, "0 -8 -107 -6 -14 -9"),
#undef LVF
#undef LVM
#undef LV1
      // ---- moment records, accumulation and queries.
      H(kvriMomentInitAlloc_64f, moment_record<KvriMomentState_64f>(fn, in)),
      H(kvriMomentInitAlloc_64s, moment_record<KvriMomentState_64s>(fn, in)),
      H(kvriMomentFree_64f, moment_record<KvriMomentState_64f>(fn, in)),
      H(kvriMomentFree_64s, moment_record<KvriMomentState_64s>(fn, in)),
#define MO(name, S, T, ch) H(name, (moments_row<S, T>(fn, in, name, ch)))
      MO(kvriMoments64f_8u_C1R, KvriMomentState_64f, Kvr8u, 1),
      MO(kvriMoments64f_8u_C3R, KvriMomentState_64f, Kvr8u, 3),
      MO(kvriMoments64f_8u_AC4R, KvriMomentState_64f, Kvr8u, 4),
      MO(kvriMoments64f_32f_C1R, KvriMomentState_64f, Kvr32f, 1),
      MO(kvriMoments64f_32f_C3R, KvriMomentState_64f, Kvr32f, 3),
      MO(kvriMoments64f_32f_AC4R, KvriMomentState_64f, Kvr32f, 4),
      MO(kvriMoments64s_8u_C1R, KvriMomentState_64s, Kvr8u, 1),
      MO(kvriMoments64s_8u_C3R, KvriMomentState_64s, Kvr8u, 3),
      MO(kvriMoments64s_8u_AC4R, KvriMomentState_64s, Kvr8u, 4),
#undef MO
#define MQ(name, S, V) H(name, (moment_query<S, V>(fn, in, name)))
      MQ(kvriGetSpatialMoment_64f, KvriMomentState_64f, Kvr64f),
      MQ(kvriGetCentralMoment_64f, KvriMomentState_64f, Kvr64f),
      MQ(kvriGetNormalizedSpatialMoment_64f, KvriMomentState_64f, Kvr64f),
      MQ(kvriGetNormalizedCentralMoment_64f, KvriMomentState_64f, Kvr64f),
      MQ(kvriGetHuMoments_64f, KvriMomentState_64f, Kvr64f),
      MQ(kvriGetSpatialMoment_64s, KvriMomentState_64s, Kvr64s),
      MQ(kvriGetCentralMoment_64s, KvriMomentState_64s, Kvr64s),
      MQ(kvriGetNormalizedSpatialMoment_64s, KvriMomentState_64s, Kvr64s),
      MQ(kvriGetNormalizedCentralMoment_64s, KvriMomentState_64s, Kvr64s),
      MQ(kvriGetHuMoments_64s, KvriMomentState_64s, Kvr64s),
#undef MQ
      // ---- contiguous YUV planar conversions, against their stepped forms.
      H(kvriRGBToYUV422_8u_C3P3, yuv_contiguous(fn, in, kvriRGBToYUV422_8u_C3P3, kvriRGBToYUV422_8u_C3P3R, kPacked, kYuvPlanes, false)),
      H(kvriYUV422ToRGB_8u_P3C3, yuv_contiguous(fn, in, kvriYUV422ToRGB_8u_P3C3, kvriYUV422ToRGB_8u_P3C3R, kYuvPlanes, kPacked, false)),
      H(kvriRGBToYUV422_8u_P3, yuv_contiguous(fn, in, kvriRGBToYUV422_8u_P3, kvriRGBToYUV422_8u_P3R, kRgbPlanes, kYuvPlanes, false)),
      H(kvriYUV422ToRGB_8u_P3, yuv_contiguous(fn, in, kvriYUV422ToRGB_8u_P3, kvriYUV422ToRGB_8u_P3R, kYuvPlanes, kRgbPlanes, false)),
      H(kvriRGBToYUV420_8u_C3P3, yuv_contiguous(fn, in, kvriRGBToYUV420_8u_C3P3, kvriRGBToYUV420_8u_C3P3R, kPacked, kYuvPlanes, true)),
      H(kvriYUV420ToRGB_8u_P3C3, yuv_contiguous(fn, in, kvriYUV420ToRGB_8u_P3C3, kvriYUV420ToRGB_8u_P3C3R, kYuvPlanes, kPacked, true)),
      H(kvriRGBToYUV420_8u_P3, yuv_contiguous(fn, in, kvriRGBToYUV420_8u_P3, kvriRGBToYUV420_8u_P3R, kRgbPlanes, kYuvPlanes, true)),
      H(kvriYUV420ToRGB_8u_P3, yuv_contiguous(fn, in, kvriYUV420ToRGB_8u_P3, kvriYUV420ToRGB_8u_P3R, kYuvPlanes, kRgbPlanes, true)),
      // ---- the level-shift 8x8 DCTs, against the plain 16-bit ones.
      H(kvriDCT8x8FwdLS_8u16s_C1R, dct8x8_ls(fn, in, true)),
      H(kvriDCT8x8InvLSClip_16s8u_C1R, dct8x8_ls(fn, in, false)),
      // ---- the one-level wavelet transform: records and both directions.
#define WTR(name, Rec, Init, Free, Size, inv) H(name, (wt_record<Rec>(fn, in, Init, Free, Size, inv)))
#define WTF(K, inv) WTR(kvriWT##K##InitAlloc_32f_C1R, WT##K##Spec_32f_C1R, kvriWT##K##InitAlloc_32f_C1R, kvriWT##K##Free_32f_C1R, kvriWT##K##GetBufSize_C1R, inv), \
      WTR(kvriWT##K##InitAlloc_32f_C3R, WT##K##Spec_32f_C3R, kvriWT##K##InitAlloc_32f_C3R, kvriWT##K##Free_32f_C3R, kvriWT##K##GetBufSize_C3R, inv), \
      WTR(kvriWT##K##Free_32f_C1R, WT##K##Spec_32f_C1R, kvriWT##K##InitAlloc_32f_C1R, kvriWT##K##Free_32f_C1R, kvriWT##K##GetBufSize_C1R, inv), \
      WTR(kvriWT##K##Free_32f_C3R, WT##K##Spec_32f_C3R, kvriWT##K##InitAlloc_32f_C3R, kvriWT##K##Free_32f_C3R, kvriWT##K##GetBufSize_C3R, inv), \
      WTR(kvriWT##K##GetBufSize_C1R, WT##K##Spec_32f_C1R, kvriWT##K##InitAlloc_32f_C1R, kvriWT##K##Free_32f_C1R, kvriWT##K##GetBufSize_C1R, inv), \
      WTR(kvriWT##K##GetBufSize_C3R, WT##K##Spec_32f_C3R, kvriWT##K##InitAlloc_32f_C3R, kvriWT##K##Free_32f_C3R, kvriWT##K##GetBufSize_C3R, inv)
      WTF(Fwd, false),
      WTF(Inv, true),
#define WTT(K, C, O, inv, ch) H(kvriWT##K##_32f_##C##R, (wt_transform<WT##K##Spec_32f_##C##R, WT##K##Spec_32f_##O##R>(fn, in, kvriWT##K##InitAlloc_32f_##C##R, \
      kvriWT##K##Free_32f_##C##R, kvriWT##K##GetBufSize_##C##R, kvriWT##K##InitAlloc_32f_##O##R, kvriWT##K##Free_32f_##O##R, kvriWT##K##_32f_##C##R, inv, ch)))
      WTT(Fwd, C1, C3, false, 1),
      WTT(Fwd, C3, C1, false, 3),
      WTT(Inv, C1, C3, true, 1),
      WTT(Inv, C3, C1, true, 3),
#undef WTT
#undef WTF
#undef WTR
      // ---- random generators: made, drawn from a few times, released.
      H(kvrsRandUniformInitAlloc_8u, (generator<KvrsUniformGenState_8u, Kvr8u>(fn, in, kvrsRandUniformInitAlloc_8u, kvrsRandUniform_8u, kvrsRandUniformFree_8u))),
      H(kvrsRandUniformInitAlloc_16s, (generator<KvrsUniformGenState_16s, Kvr16s>(fn, in, kvrsRandUniformInitAlloc_16s, kvrsRandUniform_16s, kvrsRandUniformFree_16s))),
      H(kvrsRandUniformInitAlloc_32f, (generator<KvrsUniformGenState_32f, Kvr32f>(fn, in, kvrsRandUniformInitAlloc_32f, kvrsRandUniform_32f, kvrsRandUniformFree_32f))),
      H(kvrsRandUniform_8u, (generator<KvrsUniformGenState_8u, Kvr8u>(fn, in, kvrsRandUniformInitAlloc_8u, kvrsRandUniform_8u, kvrsRandUniformFree_8u))),
      H(kvrsRandUniform_16s, (generator<KvrsUniformGenState_16s, Kvr16s>(fn, in, kvrsRandUniformInitAlloc_16s, kvrsRandUniform_16s, kvrsRandUniformFree_16s))),
      H(kvrsRandUniform_32f, (generator<KvrsUniformGenState_32f, Kvr32f>(fn, in, kvrsRandUniformInitAlloc_32f, kvrsRandUniform_32f, kvrsRandUniformFree_32f))),
      H(kvrsRandUniformFree_8u, (generator<KvrsUniformGenState_8u, Kvr8u>(fn, in, kvrsRandUniformInitAlloc_8u, kvrsRandUniform_8u, kvrsRandUniformFree_8u))),
      H(kvrsRandUniformFree_16s, (generator<KvrsUniformGenState_16s, Kvr16s>(fn, in, kvrsRandUniformInitAlloc_16s, kvrsRandUniform_16s, kvrsRandUniformFree_16s))),
      H(kvrsRandUniformFree_32f, (generator<KvrsUniformGenState_32f, Kvr32f>(fn, in, kvrsRandUniformInitAlloc_32f, kvrsRandUniform_32f, kvrsRandUniformFree_32f))),
      H(kvrsRandGaussInitAlloc_8u, (generator<KvrsGaussGenState_8u, Kvr8u>(fn, in, kvrsRandGaussInitAlloc_8u, kvrsRandGauss_8u, kvrsRandGaussFree_8u))),
      H(kvrsRandGaussInitAlloc_16s, (generator<KvrsGaussGenState_16s, Kvr16s>(fn, in, kvrsRandGaussInitAlloc_16s, kvrsRandGauss_16s, kvrsRandGaussFree_16s))),
      H(kvrsRandGaussInitAlloc_32f, (generator<KvrsGaussGenState_32f, Kvr32f>(fn, in, kvrsRandGaussInitAlloc_32f, kvrsRandGauss_32f, kvrsRandGaussFree_32f))),
      H(kvrsRandGauss_8u, (generator<KvrsGaussGenState_8u, Kvr8u>(fn, in, kvrsRandGaussInitAlloc_8u, kvrsRandGauss_8u, kvrsRandGaussFree_8u))),
      H(kvrsRandGauss_16s, (generator<KvrsGaussGenState_16s, Kvr16s>(fn, in, kvrsRandGaussInitAlloc_16s, kvrsRandGauss_16s, kvrsRandGaussFree_16s))),
      H(kvrsRandGauss_32f, (generator<KvrsGaussGenState_32f, Kvr32f>(fn, in, kvrsRandGaussInitAlloc_32f, kvrsRandGauss_32f, kvrsRandGaussFree_32f))),
      H(kvrsRandGaussFree_8u, (generator<KvrsGaussGenState_8u, Kvr8u>(fn, in, kvrsRandGaussInitAlloc_8u, kvrsRandGauss_8u, kvrsRandGaussFree_8u))),
      H(kvrsRandGaussFree_16s, (generator<KvrsGaussGenState_16s, Kvr16s>(fn, in, kvrsRandGaussInitAlloc_16s, kvrsRandGauss_16s, kvrsRandGaussFree_16s))),
      H(kvrsRandGaussFree_32f, (generator<KvrsGaussGenState_32f, Kvr32f>(fn, in, kvrsRandGaussInitAlloc_32f, kvrsRandGauss_32f, kvrsRandGaussFree_32f))),
      // ---- allocators.
      H(kvrsMalloc_8u, vector_malloc(fn, in, kvrsMalloc_8u)),
      H(kvrsMalloc_8s, vector_malloc(fn, in, kvrsMalloc_8s)),
      H(kvrsMalloc_16u, vector_malloc(fn, in, kvrsMalloc_16u)),
      H(kvrsMalloc_16s, vector_malloc(fn, in, kvrsMalloc_16s)),
      H(kvrsMalloc_8sc, vector_malloc(fn, in, kvrsMalloc_8sc)),
      H(kvrsMalloc_32u, vector_malloc(fn, in, kvrsMalloc_32u)),
      H(kvrsMalloc_32s, vector_malloc(fn, in, kvrsMalloc_32s)),
      H(kvrsMalloc_32f, vector_malloc(fn, in, kvrsMalloc_32f)),
      H(kvrsMalloc_16sc, vector_malloc(fn, in, kvrsMalloc_16sc)),
      H(kvrsMalloc_64s, vector_malloc(fn, in, kvrsMalloc_64s)),
      H(kvrsMalloc_64f, vector_malloc(fn, in, kvrsMalloc_64f)),
      H(kvrsMalloc_32sc, vector_malloc(fn, in, kvrsMalloc_32sc)),
      H(kvrsMalloc_32fc, vector_malloc(fn, in, kvrsMalloc_32fc)),
      H(kvrsMalloc_64sc, vector_malloc(fn, in, kvrsMalloc_64sc)),
      H(kvrsMalloc_64fc, vector_malloc(fn, in, kvrsMalloc_64fc)),
#define IM(t) \
      H(kvriMalloc_##t##_C1, image_malloc(fn, in, kvriMalloc_##t##_C1, 1, 1)), \
      H(kvriMalloc_##t##_C2, image_malloc(fn, in, kvriMalloc_##t##_C2, 2, 1)), \
      H(kvriMalloc_##t##_C3, image_malloc(fn, in, kvriMalloc_##t##_C3, 3, 1)), \
      H(kvriMalloc_##t##_C4, image_malloc(fn, in, kvriMalloc_##t##_C4, 4, 1)), \
      H(kvriMalloc_##t##_AC4, image_malloc(fn, in, kvriMalloc_##t##_AC4, 4, 1)), \
      H(kvriMalloc_##t##_P3, image_malloc(fn, in, kvriMalloc_##t##_P3, 1, 3)),
      IM(8u) IM(16u) IM(16s) IM(32s) IM(32f) IM(32sc) IM(32fc)
#undef IM
      H(kvrsFree, frees(fn, in, kvrsFree)),
      H(kvriFree, frees(fn, in, kvriFree)),
      // ---- processor and control-word helpers.
      H(kvr_set_rcpc_fpu, control(fn, in, 0)),
      H(kvr_set_cw_fpu, control(fn, in, 1)),
      H(ps_set_cw_fpu, control(fn, in, 2)),
      H(kvr_control87, control(fn, in, 3)),
      H(kvr_clear_vqb, control(fn, in, 4)),
      H(ps_set_vqb, control(fn, in, 5)),
      H(kvr_set_rc_vqb, control(fn, in, 6)),
      H(kvr_set_cw_vqb, control(fn, in, 7)),
      H(kvr_get_corvane_ident, ident(fn, in)),
      // ---- text drawing: on the X server given with --display, else returns at once.
      H(kvriDrawText_8u_C3R, draw_text(fn, in)),
  };
  return t;
}

}  // namespace kvrfuzz
