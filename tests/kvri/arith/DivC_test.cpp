// tests/kvri/arith/DivC_test.cpp: division by a constant per channel,
// kvriDivC_{32f,16s,8u}_{C1,C3}[I]R[Sfs] (kvri/arith/DivC.cpp).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

uint32_t bits_of(float f) { uint32_t b; std::memcpy(&b, &f, 4); return b; }

// One form behind a uniform call (C1: v[0] by value; in place: d holds the image).
template <class T> struct Case {
  const char* name;
  int ch;
  bool inplace;
  KvrStatus (*fn)(const T* s, int ss, const T* v, T* d, int ds, KvriSize r, int sf);
};
#define C1(f) {#f, 1, false, [](const T* s, int ss, const T* v, T* d, int ds, KvriSize r, int sf) { return f(s, ss, v[0], d, ds, r, sf); }}
#define C1I(f) {#f, 1, true, [](const T*, int, const T* v, T* d, int ds, KvriSize r, int sf) { return f(v[0], d, ds, r, sf); }}
#define C3(f) {#f, 3, false, [](const T* s, int ss, const T* v, T* d, int ds, KvriSize r, int sf) { return f(s, ss, v, d, ds, r, sf); }}
#define C3I(f) {#f, 3, true, [](const T*, int, const T* v, T* d, int ds, KvriSize r, int sf) { return f(v, d, ds, r, sf); }}
template <class T> struct Cases;
template <> struct Cases<Kvr16s> {
  using T = Kvr16s;
  static constexpr Case<T> all[] = {C1(kvriDivC_16s_C1RSfs), C1I(kvriDivC_16s_C1IRSfs), C3(kvriDivC_16s_C3RSfs),
                                    C3I(kvriDivC_16s_C3IRSfs)};
};
template <> struct Cases<Kvr8u> {
  using T = Kvr8u;
  static constexpr Case<T> all[] = {C1(kvriDivC_8u_C1RSfs), C1I(kvriDivC_8u_C1IRSfs), C3(kvriDivC_8u_C3RSfs),
                                    C3I(kvriDivC_8u_C3IRSfs)};
};
#undef C1
#undef C1I
#undef C3
#undef C3I

// The long double models. C1: s * (2^-sf * (1/v)) with the reciprocal and the product in
// extended precision, rounded to nearest. C3: s * r with r = 2^-sf / v formed in extended
// precision and rounded to double under the caller's word (chop here); both clamped, then
// rounded half to even. Scale factors
// stay within +-60, where every power of two is exact.
template <class T> T model(T s, T v, int sf, int ch) {
  constexpr long double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  long double y;
  if (ch == 1) {
    const long double r = 1.0L / (long double)v;
    y = (long double)s * ldexpl(r, -sf);
  } else {
    // The reciprocals are formed under the caller's word (the tests call under chop), before
    // the call sets round-to-nearest.
    volatile double r;
    {
      kvrtest::WithCw cw(kvrtest::kCwChop);
      volatile long double q = sf > 0 ? 1.0L / ldexpl((long double)v, sf) : ldexpl(1.0L, -sf) / (long double)v;
      r = double(q);
    }
    y = (long double)s * (long double)r;
  }
  if (y < lo) y = lo;
  if (y > hi) y = hi;
  return T(nearbyintl(y));
}

// Every form over samples with the extremes and constants with +-1, +-2, 3, 6 and the
// extremes, at scale factors across the range: each sample against the model (the C1 rows stay
// below 32 samples, where the kernels compute sample by sample), status 0, the caller's chop
// word back afterwards although the rows rounded to nearest.
template <class T> void integer_constants() {
  const int vs[][3] = {{1, 2, 3}, {-1, 6, 7}, {-2, 255, -32768}, {32767, 3, -6}, {5, 10, 100}};
  int salt = 0;
  for (const auto& fc : Cases<T>::all)
    for (int sf : {-60, -16, -8, -1, 0, 1, 2, 7, 15, 16, 30, 60})
      for (const auto& vi : vs)
        for (int w : {1, 4, 9}) {
          T v[3];
          for (int c = 0; c < 3; ++c) v[c] = T(vi[c] == 0 ? 1 : vi[c]);
          if (v[0] == 0 || v[1] == 0 || v[2] == 0) continue;
          ++salt;
          Image<T> s(w, 2, fc.ch, 3, salt % 5), d(w, 2, fc.ch, 6, 1);
          auto sv = [&](int x, int y, int c) { return kvrtest::spread<T>(x, y, c, salt); };
          s.fill(sv);
          KvrStatus st;
          {
            kvrtest::WithCw cw(kvrtest::kCwChop);
            st = fc.inplace ? fc.fn(nullptr, 0, v, s.roi(), s.step(), KvriSize{w, 2}, sf)
                            : fc.fn(s.roi(), s.step(), v, d.roi(), d.step(), KvriSize{w, 2}, sf);
            ASSERT_TRUE(cw.unchanged()) << fc.name;
          }  // the model below rounds under the default word
          ASSERT_EQ(st, kvrStatusOk) << fc.name;
          const Image<T>& out = fc.inplace ? s : d;
          ASSERT_TRUE(out.check(fc.ch, [&](int x, int y, int c) { return model<T>(sv(x, y, c), v[c], sf, fc.ch); }))
              << fc.name << " sf " << sf << " v " << +v[0] << " " << +v[1] << " " << +v[2];
        }
}
TEST(DivC, IntegerFormsMatchTheLongDoubleModel) {
  integer_constants<Kvr16s>();
  integer_constants<Kvr8u>();
}

// Scale factors beyond every range: 0 above, the bound of the sample's sign below, and a zero
// sample stays 0 (the three-channel forms' infinite reciprocal must not turn it into NaN).
TEST(DivC, ExtremeScaleFactors) {
  const Kvr16s v[3] = {3, -7, 1};
  for (const auto& fc : Cases<Kvr16s>::all)
    for (int sf : {INT_MIN, -20000, -100, 100, 20000, INT_MAX}) {
      Kvr16s s[6] = {0, 5, -5, 0, 32767, -32768}, d[6] = {9, 9, 9, 9, 9, 9};
      const int w = fc.ch == 1 ? 6 : 2;
      ASSERT_EQ(fc.inplace ? fc.fn(nullptr, 0, v, s, 12, KvriSize{w, 1}, sf) : fc.fn(s, 12, v, d, 12, KvriSize{w, 1}, sf),
                kvrStatusOk);
      const Kvr16s* out = fc.inplace ? s : d;
      const Kvr16s src[6] = {0, 5, -5, 0, 32767, -32768};
      for (int i = 0; i < 6; ++i) {
        const int c = fc.ch == 1 ? 0 : i % 3;
        const int sign = (src[i] > 0) - (src[i] < 0), vs = v[c] > 0 ? 1 : -1;
        const Kvr16s want = sf > 0 || src[i] == 0 ? 0 : (sign * vs > 0 ? 32767 : -32768);
        EXPECT_EQ(out[i], want) << fc.name << " sf " << sf << " sample " << i;
      }
    }
}

TEST(DivC, WorkedValues) {
  Kvr16s s = -32768, d = 0;
  EXPECT_EQ(kvriDivC_16s_C1RSfs(&s, 2, -1, &d, 2, KvriSize{1, 1}, 0), kvrStatusOk);
  EXPECT_EQ(d, 32767);
  const Kvr16s m1[3] = {-1, -1, -1};
  Kvr16s s3[3] = {-32768, 5, -4}, d3[3] = {};
  EXPECT_EQ(kvriDivC_16s_C3RSfs(s3, 6, m1, d3, 6, KvriSize{1, 1}, 0), kvrStatusOk);
  EXPECT_EQ(d3[0], 32767);
  EXPECT_EQ(d3[1], -5);
  // Ties to even: 5 / 2 and 7 / 2.
  const Kvr8u two[3] = {2, 2, 2};
  Kvr8u s8[3] = {5, 7, 3}, d8[3] = {};
  EXPECT_EQ(kvriDivC_8u_C3RSfs(s8, 3, two, d8, 3, KvriSize{1, 1}, 0), kvrStatusOk);
  EXPECT_EQ(+d8[0], 2);
  EXPECT_EQ(+d8[1], 4);
  EXPECT_EQ(+d8[2], 2);
}

// 32f: each sample times 1/v rounded to single (the double product of two floats is exact, so
// its rounding to single is the reference); 1.0 copies bit for bit, +-INF fills +0.0.
TEST(DivC, FloatFormsMultiplyByTheSingleReciprocal) {
  std::mt19937 g(3);
  std::uniform_real_distribution<float> u(-1000.0f, 1000.0f);
  const float vals[][3] = {{3.0f, -7.0f, 0.1f}, {1.0f, 1.0f, 1.0f}, {INFINITY, -INFINITY, INFINITY}, {1e-30f, 4.0f, -2.5f}};
  for (const auto& v : vals)
    for (int ch : {1, 3})
      for (bool inplace : {false, true})
        for (int w : {1, 7, 40}) {
          Image<float> s(w, 2, ch, 4, 12), d(w, 2, ch, 8, 0);
          std::vector<uint32_t> sv(size_t(w) * 2 * ch);
          for (auto& b : sv) b = g() % 9 == 0 ? 0x7FA00001u : bits_of(u(g));  // a signalling NaN now and then
          auto at = [&](int x, int y, int c) { return sv[(size_t(y) * w + x) * ch + c]; };
          s.fill(at);
          KvrStatus st;
          if (ch == 1) st = inplace ? kvriDivC_32f_C1IR(v[0], s.roi(), s.step(), KvriSize{w, 2})
                                    : kvriDivC_32f_C1R(s.roi(), s.step(), v[0], d.roi(), d.step(), KvriSize{w, 2});
          else st = inplace ? kvriDivC_32f_C3IR(v, s.roi(), s.step(), KvriSize{w, 2})
                            : kvriDivC_32f_C3R(s.roi(), s.step(), v, d.roi(), d.step(), KvriSize{w, 2});
          ASSERT_EQ(st, kvrStatusOk);
          const Image<float>& out = inplace ? s : d;
          for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x)
              for (int c = 0; c < ch; ++c) {
                float sf;
                const uint32_t sb = at(x, y, c);
                std::memcpy(&sf, &sb, 4);
                const volatile float r = float(1.0 / double(v[c]));  // stored: i386 keeps excess precision otherwise
                const uint32_t got = out.bits(x, y, c);
                if (ch == 1 && r == 1.0f) ASSERT_EQ(got, sb);  // the copy keeps every bit
                else if (ch == 1 && r == 0.0f) ASSERT_EQ(got, 0u);  // the zero fill
                else if (std::isnan(sf)) ASSERT_TRUE(std::isnan(out.get(x, y, c)));
                else ASSERT_EQ(got, bits_of(float(double(sf) * double(r)))) << sf << " / " << v[c] << " ch " << ch << " w " << w << " in place " << inplace;
              }
        }
}

// Refused constants: -10 with nothing written, after the image checks in C1 and the integer
// C3 forms, before them in kvriDivC_32f_C3R. The integer C3 forms test the value array after
// the image pointers.
TEST(DivC, ChecksInOrder) {
  Image<Kvr16s> s(2, 2, 3, 2), d(2, 2, 3, 2);
  const Kvr16s* p = s.roi();
  Kvr16s* q = d.roi();
  const int st = d.step();
  const Kvr16s ok[3] = {1, 2, 3}, z2[3] = {1, 2, 0};
  struct E { const Kvr16s* s; int ss; const Kvr16s* v; Kvr16s* d; int ds; KvriSize r; KvrStatus want; };
  const E es3[] = {
      {nullptr, st, nullptr, q, st, {0, 2}, kvrStatusNullPointer}, {p, st, ok, nullptr, st, {2, 2}, kvrStatusNullPointer},
      {p, st, nullptr, q, st, {0, 0}, kvrStatusNullPointer},       {p, st, z2, q, st, {0, 2}, kvrStatusBadSize},
      {p, 0, z2, q, st, {2, 2}, kvrStatusBadStep},                 {p, st, z2, q, -1, {2, 2}, kvrStatusBadStep},
      {p, st, z2, q, st, {2, 2}, kvrStatusZeroConstantDivisor},    {nullptr, st, z2, q, st, {2, 2}, kvrStatusNullPointer},
  };
  for (const E& e : es3) {
    kvrtest::WithCw cw(kvrtest::kCwChop);
    EXPECT_EQ(kvriDivC_16s_C3RSfs(e.s, e.ss, e.v, e.d, e.ds, e.r, 0), e.want);
    EXPECT_TRUE(cw.unchanged());
    EXPECT_TRUE(d.unchanged());
  }
  const Kvr8u z8[3] = {4, 5, 0};
  Kvr8u b8[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(kvriDivC_8u_C3IRSfs(z8, b8, 6, KvriSize{2, 1}, 0), kvrStatusZeroConstantDivisor);
  EXPECT_EQ(kvriDivC_8u_C1IRSfs(0, nullptr, 6, KvriSize{2, 1}, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriDivC_8u_C1IRSfs(0, b8, 0, KvriSize{2, 1}, 0), kvrStatusBadStep);
  EXPECT_EQ(kvriDivC_8u_C1IRSfs(0, b8, 6, KvriSize{2, 1}, 0), kvrStatusZeroConstantDivisor);
  EXPECT_EQ(kvriDivC_16s_C1RSfs(p, st, 0, q, st, KvriSize{2, 0}, 0), kvrStatusBadSize);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b8[i], i + 1);
  // 32f
  float f[6] = {1, 2, 3, 4, 5, 6};
  const float fz[3] = {1.0f, NAN, 2.0f}, fok[3] = {1.0f, 2.0f, 4.0f};
  EXPECT_EQ(kvriDivC_32f_C3R(f, 12, nullptr, f, 12, KvriSize{0, 1}), kvrStatusNullPointer);
  EXPECT_EQ(kvriDivC_32f_C3R(nullptr, 12, fz, f, 12, KvriSize{0, 1}), kvrStatusZeroConstantDivisor);
  EXPECT_EQ(kvriDivC_32f_C3R(nullptr, 12, fok, f, 12, KvriSize{2, 1}), kvrStatusNullPointer);
  EXPECT_EQ(kvriDivC_32f_C3IR(fok, f, 12, KvriSize{0, 1}), kvrStatusBadSize);
  for (float v : {0.0f, -0.0f, NAN}) {
    EXPECT_EQ(kvriDivC_32f_C1R(f, 24, v, f, 24, KvriSize{6, 1}), kvrStatusZeroConstantDivisor);
    EXPECT_EQ(kvriDivC_32f_C1IR(v, f, 24, KvriSize{6, 1}), kvrStatusZeroConstantDivisor);
  }
  EXPECT_EQ(kvriDivC_32f_C1R(nullptr, 24, 0.0f, f, 24, KvriSize{6, 1}), kvrStatusNullPointer);
  EXPECT_EQ(kvriDivC_32f_C1R(f, 24, 0.0f, f, 24, KvriSize{6, 0}), kvrStatusBadSize);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i], float(i + 1));
}

}  // namespace
