// tests/kvri/exchange/Scale_test.cpp: kvriScale_*, full-range scaling.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvri/exchange/typed.h"
#include "kvri/exchange/typed_rows.h"
#include "support/same_bits.h"
#include "support/targets.h"

using namespace kvrtest;

namespace {

float f32_of(uint32_t b) { float f; std::memcpy(&f, &b, 4); return f; }
double f64_of(uint64_t b) { double f; std::memcpy(&f, &b, 8); return f; }
uint32_t bits_of(float f) { uint32_t b; std::memcpy(&b, &f, 4); return b; }

// ---- references, written from the definitions with plain arithmetic -----------------------
// Fast path: floor divisions by 256 in double (exact for these magnitudes).
int fast_ref(long long v, double d1, double d2) {
  const double q = std::floor(double(v) / d1);
  return int(std::floor(double(v - (long long)q) / d2)) + 128;
}
int fast16u(Kvr16u x) { return fast_ref(long(x) - 32768, 256, 256); }
int fast16s(Kvr16s x) { return fast_ref(x, 256, 256); }
int fast32s(Kvr32s x) { return fast_ref(x, 256, 16777216.0); }
// Accurate path: the long double product (and sum) rounded to nearest-even.
int acc16u(Kvr16u x) { return int(std::nearbyint((long double)x * (long double)f32_of(0x3B7F00FF))); }
int acc16s(Kvr16s x) {
  return int(std::nearbyint((long double)x * (long double)f32_of(0x3B7F00FF) + (long double)f32_of(0x42FF00FF)));
}
int acc32s(Kvr32s x) {
  return int(std::nearbyint((long double)x * (long double)f64_of(0x3E6FE000001FE000ull) +
                            (long double)f64_of(0x405FE000001FE000ull)));
}

template <class S> using NarrowFn = KvrStatus (*)(const S*, int, Kvr8u*, int, KvriSize, KvrHint);
template <class S> struct NarrowCase { const char* name; NarrowFn<S> fn; Layout l; };
const NarrowCase<Kvr16u> k16u[] = {{"kvriScale_16u8u_C1R", kvriScale_16u8u_C1R, kC1},
                                   {"kvriScale_16u8u_C3R", kvriScale_16u8u_C3R, kC3},
                                   {"kvriScale_16u8u_AC4R", kvriScale_16u8u_AC4R, kAC4},
                                   {"kvriScale_16u8u_C4R", kvriScale_16u8u_C4R, kC4}};
const NarrowCase<Kvr16s> k16s[] = {{"kvriScale_16s8u_C1R", kvriScale_16s8u_C1R, kC1},
                                   {"kvriScale_16s8u_C3R", kvriScale_16s8u_C3R, kC3},
                                   {"kvriScale_16s8u_AC4R", kvriScale_16s8u_AC4R, kAC4},
                                   {"kvriScale_16s8u_C4R", kvriScale_16s8u_C4R, kC4}};
const NarrowCase<Kvr32s> k32s[] = {{"kvriScale_32s8u_C1R", kvriScale_32s8u_C1R, kC1},
                                   {"kvriScale_32s8u_C3R", kvriScale_32s8u_C3R, kC3},
                                   {"kvriScale_32s8u_AC4R", kvriScale_32s8u_AC4R, kAC4},
                                   {"kvriScale_32s8u_C4R", kvriScale_32s8u_C4R, kC4}};

// The closed-form references themselves, on the values the definitions name.
TEST(Scale, ReferencesGiveTheDefinedValues) {
  struct { int got, want; } t[] = {
      {fast16u(0), 0},        {fast16u(32768), 128},  {fast16u(65535), 255}, {fast16u(128), 1},
      {acc16u(0), 0},         {acc16u(32768), 128},   {acc16u(65535), 255},  {acc16u(128), 0},
      {fast16s(-32768), 0},   {fast16s(0), 128},      {fast16s(32767), 255},
      {acc16s(-32768), 0},    {acc16s(32767), 255},
      {fast32s(INT32_MIN), 0}, {fast32s(0), 128},     {fast32s(INT32_MAX), 255}, {fast32s(-1), 128},
      {acc32s(INT32_MIN), 0}, {acc32s(INT32_MAX), 255}, {acc32s(-1), 127},
  };
  for (auto& c : t) EXPECT_EQ(c.got, c.want);
  // The constants are the singles and doubles nearest to their definitions.
  EXPECT_EQ(f32_of(0x3B7F00FF), float(1.0 / 257));
  EXPECT_EQ(f32_of(0x42FF00FF), float(32768.0 / 257));
  volatile double s32 = 255.0 / 4294967295.0, o32 = 2147483648.0 * 255.0 / 4294967295.0;  // rounded to double
  EXPECT_EQ(f64_of(0x3E6FE000001FE000ull), s32);
  EXPECT_EQ(f64_of(0x405FE000001FE000ull), o32);
  EXPECT_EQ(f32_of(0x3B808081), float(1.0 / 255));
}

// Every 16-bit value, both paths, every hint value that means each path, every layout, under
// every caller mode: the accurate path rounds to nearest whatever the caller's mode, and the
// caller's word is intact afterwards.
template <class S, size_t K>
void narrow_all(const NarrowCase<S> (&cases)[K], int (*fast)(S), int (*acc)(S), S (*gen)(int, int, int)) {
  for (const auto& cs : cases)
    for (KvrHint hint : {0, 1, -5, 2, 3})
      for (const CallerMode& m : kCallerModes) {
        if (hint != 2 && m.fe != FE_TONEAREST && m.fe != -1) continue;
        InMode mode(m);
        auto ref = [&](S x) { return at_nearest([&] { return Kvr8u(hint == 2 ? acc(x) : fast(x)); }); };
        over_layouts<S, Kvr8u>(cs.name, cs.l, [&](const S* s, int ss, Kvr8u* d, int ds, KvriSize r) {
          return cs.fn(s, ss, d, ds, r, hint);
        }, gen, ref, {1, 2, 3, 5, 8, 9, 17, 40});
        if (::testing::Test::HasFatalFailure()) FAIL() << "hint " << hint << " " << m.name;
        ASSERT_TRUE(mode.intact()) << cs.name << " hint " << hint << " " << m.name;
      }
}
Kvr16u gen16u(int x, int y, int c) { return Kvr16u(spread<Kvr16s>(x, y, c, 3)); }
Kvr16s gen16s(int x, int y, int c) { return spread<Kvr16s>(x, y, c, 4); }
Kvr32s gen32s(int x, int y, int c) {
  const uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ uint32_t(c) * 97u;
  const Kvr32s special[] = {INT32_MIN, INT32_MAX, 0, -1, 1, -256, 255, INT32_MIN + 1};
  return h % 3 == 0 ? special[(h >> 3) % 8] : Kvr32s(h * 2246822519u);
}
TEST(Scale, NarrowingMatchesTheFastAndAccurateDefinitionsOnEveryLayout) {
  narrow_all(k16u, fast16u, acc16u, gen16u);
  narrow_all(k16s, fast16s, acc16s, gen16s);
  narrow_all(k32s, fast32s, acc32s, gen32s);
}

// All 65536 values of a 16-bit type through C1 on both paths.
TEST(Scale, EverySixteenBitValue) {
  std::vector<Kvr16u> u(65536);
  std::vector<Kvr16s> s(65536);
  for (int i = 0; i < 65536; ++i) { u[size_t(i)] = Kvr16u(i); s[size_t(i)] = Kvr16s(i - 32768); }
  std::vector<Kvr8u> d(65536);
  for (KvrHint hint : {0, 2}) {
    ASSERT_EQ(kvriScale_16u8u_C1R(u.data(), 512, d.data(), 256, KvriSize{256, 256}, hint), kvrStatusOk);
    for (int i = 0; i < 65536; ++i)
      ASSERT_EQ(d[size_t(i)], hint == 2 ? acc16u(Kvr16u(i)) : fast16u(Kvr16u(i))) << "16u " << i << " hint " << hint;
    ASSERT_EQ(kvriScale_16s8u_C1R(s.data(), 512, d.data(), 256, KvriSize{256, 256}, hint), kvrStatusOk);
    for (int i = 0; i < 65536; ++i)
      ASSERT_EQ(d[size_t(i)], hint == 2 ? acc16s(s[size_t(i)]) : fast16s(s[size_t(i)])) << "16s " << s[size_t(i)];
  }
}

// ---- widening ------------------------------------------------------------------------------
template <class D> using WidenFn = KvrStatus (*)(const Kvr8u*, int, D*, int, KvriSize);
template <class D> struct WidenCase { const char* name; WidenFn<D> fn; Layout l; };
TEST(Scale, WideningIsTheExactIntegerMapOnEveryLayout) {
  const WidenCase<Kvr16u> u[] = {{"kvriScale_8u16u_C1R", kvriScale_8u16u_C1R, kC1}, {"kvriScale_8u16u_C3R", kvriScale_8u16u_C3R, kC3},
                                 {"kvriScale_8u16u_AC4R", kvriScale_8u16u_AC4R, kAC4}, {"kvriScale_8u16u_C4R", kvriScale_8u16u_C4R, kC4}};
  const WidenCase<Kvr16s> s[] = {{"kvriScale_8u16s_C1R", kvriScale_8u16s_C1R, kC1}, {"kvriScale_8u16s_C3R", kvriScale_8u16s_C3R, kC3},
                                 {"kvriScale_8u16s_AC4R", kvriScale_8u16s_AC4R, kAC4}, {"kvriScale_8u16s_C4R", kvriScale_8u16s_C4R, kC4}};
  const WidenCase<Kvr32s> i[] = {{"kvriScale_8u32s_C1R", kvriScale_8u32s_C1R, kC1}, {"kvriScale_8u32s_C3R", kvriScale_8u32s_C3R, kC3},
                                 {"kvriScale_8u32s_AC4R", kvriScale_8u32s_AC4R, kAC4}, {"kvriScale_8u32s_C4R", kvriScale_8u32s_C4R, kC4}};
  auto gen = [](int x, int y, int c) { return Kvr8u(x * 37 + y * 101 + c * 59); };
  for (auto& c : u) over_layouts<Kvr8u, Kvr16u>(c.name, c.l, c.fn, gen, [](Kvr8u x) { return Kvr16u(x * 65535 / 255); });
  for (auto& c : s) over_layouts<Kvr8u, Kvr16s>(c.name, c.l, c.fn, gen, [](Kvr8u x) { return Kvr16s(x * 65535 / 255 - 32768); });
  // 32s: x * (2^32 - 1) / 255 - 2^31, in 64 bits.
  for (auto& c : i)
    over_layouts<Kvr8u, Kvr32s>(c.name, c.l, c.fn, gen, [](Kvr8u x) { return Kvr32s(int64_t(x) * 4294967295ll / 255 - 2147483648ll); });
  Kvr8u src[3] = {0, 1, 255};
  Kvr32s dst[3];
  ASSERT_EQ(kvriScale_8u32s_C1R(src, 3, dst, 12, KvriSize{3, 1}), kvrStatusOk);
  EXPECT_EQ(dst[0], INT32_MIN);
  EXPECT_EQ(dst[1], -2130640639);
  EXPECT_EQ(dst[2], INT32_MAX);
}

// ---- 8u to a float interval ---------------------------------------------------------------
using To32fFn = KvrStatus (*)(const Kvr8u*, int, Kvr32f*, int, KvriSize, Kvr32f, Kvr32f);
struct To32fCase { const char* name; To32fFn fn; Layout l; };
const To32fCase kTo32f[] = {{"kvriScale_8u32f_C1R", kvriScale_8u32f_C1R, kC1}, {"kvriScale_8u32f_C3R", kvriScale_8u32f_C3R, kC3},
                            {"kvriScale_8u32f_AC4R", kvriScale_8u32f_AC4R, kAC4}, {"kvriScale_8u32f_C4R", kvriScale_8u32f_C4R, kC4}};
// x * ((vMax - vMin) * single(1/255)) + vMin in long double, rounded to single by the caller's
// mode (the test runs under it, built with -frounding-math).
uint32_t to32f_ref(Kvr8u x, float lo, float hi) {
  const long double scale = ((long double)hi - (long double)lo) * (long double)f32_of(0x3B808081);
  volatile long double r = (long double)x * scale + (long double)lo;
  return bits_of(float(r));
}
TEST(Scale, ToFloatIntervalUnderEveryCallerMode) {
  const float intervals[][2] = {{0.f, 1.f}, {-1.f, 1.f}, {0.f, 255.f}, {-3.7f, 1e6f}, {1e-3f, 2e-3f}};
  auto gen = [](int x, int y, int c) { return Kvr8u(x * 67 + y * 29 + c * 113); };
  // every target's lookups (rows of 77 pixels reach the wide blocks and their tails)
  kvrtest::for_each_target([&] {
    for (const auto& cs : kTo32f)
      for (auto& iv : intervals)
        for (const CallerMode& m : kCallerModes) {
          InMode mode(m);
          const float lo = iv[0], hi = iv[1];
          over_layouts<Kvr8u, Kvr32f>(cs.name, cs.l, [&](const Kvr8u* s, int ss, Kvr32f* d, int ds, KvriSize r) {
            return cs.fn(s, ss, d, ds, r, lo, hi);
          }, gen, [&](Kvr8u x) { return to32f_ref(x, lo, hi); }, {1, 2, 3, 9, 77});
          ASSERT_TRUE(mode.intact()) << cs.name << " " << m.name;
        }
  });
  // 0 gives vMin exactly; a NaN bound is not refused and every value written is NaN.
  Kvr8u src[4] = {0, 1, 128, 255};
  Kvr32f dst[4];
  ASSERT_EQ(kvriScale_8u32f_C1R(src, 4, dst, 16, KvriSize{4, 1}, -2.5f, 7.f), kvrStatusOk);
  EXPECT_EQ(dst[0], -2.5f);
  for (float nanBound : {0.f, 1.f}) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(kvriScale_8u32f_C1R(src, 4, dst, 16, KvriSize{4, 1}, nanBound == 0.f ? nan : 0.f, nanBound == 0.f ? 1.f : nan), kvrStatusOk);
    for (float v : dst) EXPECT_TRUE(std::isnan(v));
  }
}

// ---- a float interval to 8u ---------------------------------------------------------------
using From32fFn = KvrStatus (*)(const Kvr32f*, int, Kvr8u*, int, KvriSize, Kvr32f, Kvr32f);
struct From32fCase { const char* name; From32fFn fn; Layout l; };
const From32fCase kFrom32f[] = {{"kvriScale_32f8u_C1R", kvriScale_32f8u_C1R, kC1}, {"kvriScale_32f8u_C3R", kvriScale_32f8u_C3R, kC3},
                                {"kvriScale_32f8u_AC4R", kvriScale_32f8u_AC4R, kAC4}, {"kvriScale_32f8u_C4R", kvriScale_32f8u_C4R, kC4}};
// d = single(vMax - vMin) under the caller's mode (passed in), the rest under nearest: q =
// 255/d, scale and offset rounded to single, x*scale + offset rounded to nearest, clamped.
struct FromRef {
  float lo, hi, scale, offset;
  FromRef(float lo_, float hi_, float d) : lo(lo_), hi(hi_) {
    const long double q = 255.0L / (long double)d;
    scale = float(q);
    offset = float(-q * (long double)lo);
  }
  Kvr8u operator()(float x) const { return at_nearest([&] { return at(x); }); }
  Kvr8u at(float x) const {
    if (x > hi) return 255;
    if (!(x >= lo)) return 0;
    const long double r = std::nearbyint((long double)x * scale + (long double)offset);
    return r > 255 ? 255 : r < 0 ? 0 : Kvr8u(r);
  }
};
float gen_interval(int x, int y, int c, float lo, float hi) {
  const float special[] = {lo, hi, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::nextafter(lo, -1e30f), std::nextafter(hi, 1e30f), -0.0f};
  const uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ uint32_t(c) * 97u;
  if (h % 4 == 0) return special[(h >> 4) % 8];
  return lo + (hi - lo) * float((h >> 8) % 1000) / 999.f;
}
TEST(Scale, FromFloatIntervalRoundsToNearestAndClampsUnderEveryCallerMode) {
  // The last interval is the one whose single scale and offset map vMin to -8 and would
  // wrap to 248 without the clamp.
  const float intervals[][2] = {{0.f, 1.f}, {-1.f, 1.f}, {0.f, 255.f}, {1e-8f, 1.f}, {-3.7f, 1e6f}, {1000008.f, 1000009.f}};
  for (const auto& cs : kFrom32f)
    for (auto& iv : intervals)
      for (const CallerMode& m : kCallerModes) {
        const float lo = iv[0], hi = iv[1];
        float d;
        {
          InMode mode(m);
          volatile float vd = float((long double)hi - (long double)lo);  // x87, caller's mode
          d = vd;
        }
        const FromRef ref(lo, hi, d);
        InMode mode(m);
        over_layouts<Kvr32f, Kvr8u>(cs.name, cs.l, [&](const Kvr32f* s, int ss, Kvr8u* dd, int ds, KvriSize r) {
          return cs.fn(s, ss, dd, ds, r, lo, hi);
        }, [&](int x, int y, int c) { return gen_interval(x, y, c, lo, hi); }, ref, {1, 2, 3, 5, 9, 17});
        if (::testing::Test::HasFatalFailure()) FAIL() << lo << " " << hi << " " << m.name;
        ASSERT_TRUE(mode.intact()) << cs.name << " " << m.name;
      }
}
TEST(Scale, FromFloatIntervalFixedValues) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float src[] = {0.f, 1.f, 0.5f, nan, inf, -inf, 2.f, -1.f, 0.25f};
  const Kvr8u want[] = {0, 255, 128, 0, 255, 0, 255, 0, 64};
  Kvr8u dst[9];
  ASSERT_EQ(kvriScale_32f8u_C1R(src, 36, dst, 9, KvriSize{9, 1}, 0.f, 1.f), kvrStatusOk);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(dst[i], want[i]) << i;
  // The clamp: vMin maps to 0 and every value stays within 0..255.
  const float lo = 1000008.f, hi = 1000009.f, s2[] = {lo, hi};
  ASSERT_EQ(kvriScale_32f8u_C1R(s2, 8, dst, 2, KvriSize{2, 1}, lo, hi), kvrStatusOk);
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(dst[1], FromRef(lo, hi, 1.f)(hi));
}

// The x86_64 flavour scales one-channel, C3 and C4 rows from 32f with SSE (falling back to
// the x87 kernel near ties and under a coarser precision control); the x87 kernel run
// directly gives the same bytes, on values packed around every half-integer result, under
// the default word and under 53- and 24-bit precision.
TEST(Scale, FromFloatPackedAndX87PathsGiveTheSameBits) {
  const float intervals[][2] = {{0.f, 1.f}, {-1.f, 3.f}, {0.f, 255.f}, {1000008.f, 1000009.f}, {-7e-3f, 1e-2f}};
  for (auto& iv : intervals) {
    const float lo = iv[0], hi = iv[1];
    float d;
    {
      volatile float vd = float((long double)hi - (long double)lo);
      d = vd;
    }
    const FromRef ref(lo, hi, d);
    std::vector<float> src;
    for (int k = -1; k <= 256; ++k) {
      // x with x*scale + offset at k + 0.5, and its neighbours a few ulps away.
      float x = float(((long double)k + 0.5L - ref.offset) / ref.scale);
      for (int j = 0; j < 6; ++j) x = std::nextafter(x, -1e30f);
      for (int j = 0; j < 13; ++j, x = std::nextafter(x, 1e30f)) src.push_back(x);
    }
    src.push_back(std::numeric_limits<float>::quiet_NaN());
    src.push_back(lo);
    src.push_back(hi);
    const int n = int(src.size());
    for (unsigned cw : {kCwDefault, kCwPrec53, kCwPrec24}) {
      std::vector<Kvr8u> a(src.size()), b(src.size());
      WithCw w(cw);
      ASSERT_EQ(kvriScale_32f8u_C1R(src.data(), 4 * n, a.data(), n, KvriSize{n, 1}, lo, hi), kvrStatusOk);
      kvr::owniScale_32f8u_J3(src.data(), b.data(), n, lo, hi, ref.offset, ref.scale);
      EXPECT_EQ(a, b) << lo << " " << hi << " cw " << std::hex << cw;
      if (cw == kCwDefault) {
        for (int i = 0; i < n; ++i) EXPECT_EQ(a[size_t(i)], ref(src[size_t(i)])) << src[size_t(i)];
      }
    }
  }
}

// The rows scaled with SSE on x86_64 against the long double reference (evaluated under the
// caller's precision control, as the x87 kernel is) and the x87 kernel, under every caller x87
// word and every caller MXCSR; the intervals have widths exact in single, so the caller's
// rounding does not move the constants. [-1e-36, 0] has a scale near 2.55e38, where a denormal
// sample moves the result by several units (flushed to zero it would not). The caller's x87
// word and MXCSR are left exactly as they were.
TEST(Scale, FromFloatIgnoresTheCallersWordsAndLeavesThemAlone) {
  const float intervals[][2] = {{0.f, 1.f}, {-1.f, 3.f}, {0.f, 255.f}, {1000008.f, 1000009.f}, {-1e-36f, 0.f}, {-1e-36f, 1e-36f}};
  for (auto& iv : intervals) {
    const float lo = iv[0], hi = iv[1];
    std::vector<float> src = boundary_floats();
    for (float v : {lo, hi, std::nextafter(lo, -1.f), std::nextafter(hi, 2.f), (lo + hi) / 2})
      src.push_back(v);
    for (int i = 1; i <= 40; ++i) {  // denormals and small normals of both signs
      src.push_back(float(i) * -3e-40f);
      src.push_back(float(i) * 3e-40f);
    }
    for (int i = 0; i <= 64; ++i) src.push_back(lo + (hi - lo) * float(i) / 64.f);
    const int n = int(src.size());
    for (unsigned cw : caller_words()) {
      const unsigned cwNearest = cw & ~0x0C00u;
      std::vector<Kvr8u> a(src.size()), b(src.size()), want(src.size());
      float scale, offset;
      {
        WithCw w(cwNearest);
        const FromRef ref(lo, hi, hi - lo);  // long double under the caller's precision
        for (int i = 0; i < n; ++i) want[size_t(i)] = ref.at(src[size_t(i)]);
        scale = ref.scale;
        offset = ref.offset;
        kvr::owniScale_32f8u_J3(src.data(), b.data(), n, lo, hi, offset, scale);
      }
      EXPECT_EQ(b, want) << lo << " " << hi << std::hex << " cw 0x" << cw;
      WithCw w(cw);
      KvrStatus st = kvrStatusOk;
      auto call = [&] { st = kvriScale_32f8u_C1R(src.data(), 4 * n, a.data(), n, KvriSize{n, 1}, lo, hi); };
      each_caller_csr(call, [&](unsigned csr) {
        ASSERT_EQ(st, kvrStatusOk);
        EXPECT_TRUE(w.unchanged());
        for (int i = 0; i < n; ++i)
          EXPECT_EQ(a[size_t(i)], want[size_t(i)]) << lo << " " << hi << " x " << src[size_t(i)] << std::hex << " cw 0x" << cw
                                                   << " csr 0x" << csr;
      });
    }
  }
}

// The difference of the bounds rounds under the caller's mode: 1 - 1e-8 is 1 to nearest and
// upward but 1 - 2^-24 toward zero, and a sample whose byte depends on it shows which.
TEST(Scale, FromFloatIntervalRoundsTheWidthUnderTheCallerMode) {
  const float lo = 1e-8f, hi = 1.f;
  const FromRef nearest(lo, hi, 1.f), chop(lo, hi, std::nextafter(1.f, 0.f));
  float x = 0.99f;
  while (x < 1.f && nearest(x) == chop(x)) x = std::nextafter(x, 2.f);
  ASSERT_LT(x, 1.f);
  for (const CallerMode& m : kCallerModes) {
    InMode mode(m);
    Kvr8u d = 0;
    ASSERT_EQ(kvriScale_32f8u_C1R(&x, 4, &d, 1, KvriSize{1, 1}, lo, hi), kvrStatusOk);
    EXPECT_EQ(d, m.cw == kCwChop ? chop(x) : nearest(x)) << m.name << " x " << x;
    EXPECT_TRUE(mode.intact());
  }
}

// ---- errors: the order of each family, nothing written, the caller's word intact ----------
struct Bad { bool nullSrc, nullDst; KvriSize roi; int ss, ds; KvrStatus want; };
const Bad kBad[] = {
    {true, false, {4, 2}, 16, 16, kvrStatusNullPointer}, {false, true, {0, 2}, 0, 16, kvrStatusNullPointer},
    {false, false, {0, 2}, 0, 16, kvrStatusBadSize},     {false, false, {4, -1}, 16, 0, kvrStatusBadSize},
    {false, false, {4, 2}, 0, 16, kvrStatusBadStep},     {false, false, {4, 2}, 16, -3, kvrStatusBadStep},
};
TEST(Scale, ErrorsInEachFamilysOrderLeaveDestinationAndWordAlone) {
  Image<Kvr8u> d8(4, 2, 4);
  Image<Kvr32f> d32(4, 2, 4);
  std::vector<Kvr32s> src(64, 7);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const CallerMode& m : kCallerModes) {
    InMode mode(m);
    for (const Bad& b : kBad) {
      const void* s = b.nullSrc ? nullptr : src.data();
      Kvr8u* d = b.nullDst ? nullptr : d8.roi();
      Kvr32f* df = b.nullDst ? nullptr : d32.roi();
      for (KvrHint hint : {0, 2}) {
        EXPECT_EQ(kvriScale_16u8u_AC4R(static_cast<const Kvr16u*>(s), b.ss, d, b.ds, b.roi, hint), b.want);
        EXPECT_EQ(kvriScale_16s8u_C1R(static_cast<const Kvr16s*>(s), b.ss, d, b.ds, b.roi, hint), b.want);
        EXPECT_EQ(kvriScale_32s8u_C3R(static_cast<const Kvr32s*>(s), b.ss, d, b.ds, b.roi, hint), b.want);
        EXPECT_TRUE(mode.intact()) << m.name << " hint " << hint;
      }
      EXPECT_EQ(kvriScale_8u16s_C4R(static_cast<const Kvr8u*>(s), b.ss, reinterpret_cast<Kvr16s*>(df), b.ds, b.roi), b.want);
      EXPECT_EQ(kvriScale_8u32f_C1R(static_cast<const Kvr8u*>(s), b.ss, df, b.ds, b.roi, 0.f, 1.f), b.want);
      EXPECT_EQ(kvriScale_32f8u_AC4R(static_cast<const Kvr32f*>(s), b.ss, d, b.ds, b.roi, 0.f, 1.f), b.want);
      // An empty interval comes before every other test.
      EXPECT_EQ(kvriScale_8u32f_C3R(static_cast<const Kvr8u*>(s), b.ss, df, b.ds, b.roi, 1.f, 1.f), kvrStatusEmptyScaleRange);
      EXPECT_EQ(kvriScale_32f8u_C1R(static_cast<const Kvr32f*>(s), b.ss, d, b.ds, b.roi, 2.f, 1.f), kvrStatusEmptyScaleRange);
      EXPECT_TRUE(mode.intact()) << m.name;
    }
    // -13: equal bounds, crossed bounds; 32f to 8u also a NaN bound (8u to 32f accepts it).
    const float bounds[][2] = {{1.f, 1.f}, {2.f, 1.f}, {nan, 1.f}, {0.f, nan}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(kvriScale_32f8u_C4R(reinterpret_cast<const Kvr32f*>(src.data()), 16, d8.roi(), d8.step(), KvriSize{4, 2}, bounds[k][0], bounds[k][1]),
                kvrStatusEmptyScaleRange);
      EXPECT_EQ(kvriScale_8u32f_C4R(reinterpret_cast<const Kvr8u*>(src.data()), 16, d32.roi(), d32.step(), KvriSize{4, 2}, bounds[k][0], bounds[k][1]),
                k < 2 ? kvrStatusEmptyScaleRange : kvrStatusOk);
      EXPECT_TRUE(mode.intact()) << m.name;
      d32.snapshot();
    }
    // Bounds one ulp apart whose difference rounds to 0 under no mode are accepted.
    EXPECT_EQ(kvriScale_32f8u_C1R(reinterpret_cast<const Kvr32f*>(src.data()), 16, d8.roi(), d8.step(), KvriSize{1, 1}, 1.f, std::nextafter(1.f, 2.f)), kvrStatusOk);
    d8.snapshot();
    EXPECT_TRUE(mode.intact()) << m.name;
  }
  EXPECT_TRUE(d8.unchanged());
}

// Both flavours give the same bytes for the same inputs (hashes pinned on x86_64 and i386).
TEST(Scale, SameBytesOnBothFlavours) {
  Lcg g{42};
  std::vector<Kvr32s> s32(999);
  std::vector<Kvr16s> s16(999);
  std::vector<Kvr32f> sf(999);
  for (size_t i = 0; i < s32.size(); ++i) {
    s32[i] = Kvr32s(g.next());
    s16[i] = Kvr16s(g.next());
    sf[i] = float(int32_t(g.next() % 2000001) - 1000000) / 997.f;
  }
  std::vector<Kvr8u> out;
  std::vector<Kvr8u> d(999);
  for (KvrHint hint : {0, 2}) {
    kvriScale_32s8u_C1R(s32.data(), 999 * 4, d.data(), 999, KvriSize{999, 1}, hint);
    out.insert(out.end(), d.begin(), d.end());
    kvriScale_16s8u_C3R(s16.data(), 999 * 2, d.data(), 999, KvriSize{333, 1}, hint);
    out.insert(out.end(), d.begin(), d.end());
  }
  kvriScale_32f8u_C1R(sf.data(), 999 * 4, d.data(), 999, KvriSize{999, 1}, -700.f, 900.f);
  out.insert(out.end(), d.begin(), d.end());
  std::vector<Kvr32f> f(999);
  std::vector<Kvr8u> s8(999);
  for (size_t i = 0; i < s8.size(); ++i) s8[i] = Kvr8u(g.next());
  kvriScale_8u32f_C1R(s8.data(), 999, f.data(), 999 * 4, KvriSize{999, 1}, -1.3f, 2.9f);
  const uint64_t h = fnv(out) ^ fnv(f);
  // Pinned from the first run; the value is the same on both flavours.
  EXPECT_EQ(h, 0x35f9014e243ad7dbull) << std::hex << h;
}

}  // namespace
