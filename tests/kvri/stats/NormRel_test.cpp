// tests/kvri/stats/NormRel_test.cpp: kvriNormRel_* (kvri/stats/NormRel.cpp).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/same_bits.h"

using kvrtest::Image;

namespace {

enum Kind { Inf, L1, L2 };
template <class T> using Fn = KvrStatus (*)(const T*, int, const T*, int, KvriSize, Kvr64f*);
template <class T> using NormFn = KvrStatus (*)(const T*, int, KvriSize, Kvr64f*);
// A relative norm with the norm and norm of differences it divides (same norm, type, layout).
template <class T> struct Case {
  const char* name;
  Fn<T> rel, diff;
  NormFn<T> norm;
  Kind kind;
  int ch, used;
};
template <KvrStatus (*F)(const Kvr32f*, int, const Kvr32f*, int, KvriSize, Kvr64f*, KvrHint)>
KvrStatus h2(const Kvr32f* a, int as, const Kvr32f* b, int bs, KvriSize r, Kvr64f* v) {
  return F(a, as, b, bs, r, v, kvrHintAccurate);
}
template <KvrStatus (*F)(const Kvr32f*, int, KvriSize, Kvr64f*, KvrHint)>
KvrStatus h1(const Kvr32f* a, int as, KvriSize r, Kvr64f* v) {
  return F(a, as, r, v, kvrHintFast);
}
#define C(k, t, l, ch, used) {#k "_" #t "_" #l, kvriNormRel_##k##_##t##_##l, kvriNormDiff_##k##_##t##_##l, kvriNorm_##k##_##t##_##l, k, ch, used}
#define CH(k, l, ch, used) {#k "_32f_" #l, h2<kvriNormRel_##k##_32f_##l>, h2<kvriNormDiff_##k##_32f_##l>, h1<kvriNorm_##k##_32f_##l>, k, ch, used}
#define INT(t) C(Inf, t, C1R, 1, 1), C(Inf, t, C3R, 3, 3), C(Inf, t, AC4R, 4, 3), C(L1, t, C1R, 1, 1), C(L1, t, C3R, 3, 3), \
               C(L1, t, AC4R, 4, 3), C(L2, t, C1R, 1, 1), C(L2, t, C3R, 3, 3), C(L2, t, AC4R, 4, 3)
const Case<Kvr8u> k8u[] = {INT(8u)};
const Case<Kvr16s> k16s[] = {INT(16s)};
const Case<Kvr32f> k32f[] = {C(Inf, 32f, C1R, 1, 1), C(Inf, 32f, C3R, 3, 3), C(Inf, 32f, AC4R, 4, 3),
                             CH(L1, C1R, 1, 1),      CH(L1, C3R, 3, 3),      CH(L1, AC4R, 4, 3),
                             CH(L2, C1R, 1, 1),      CH(L2, C3R, 3, 3),      CH(L2, AC4R, 4, 3)};

// The models. C1 integers: exact D and N (sums of squares for L2), then D / N in extended
// precision, sqrt(D / N) for L2, rounded once; a zero N leaves D (L2: sqrt D) and status 6.
// C3/AC4: the quotients of the norm of differences and the norm, 6 and no division when any
// channel's norm is zero.
template <class T> void c1_model(const Case<T>& cs, const Image<T>& a, const Image<T>& b, int w, int h, double* v, KvrStatus* st) {
  long double D = 0, N = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const long double d = (long double)a.get(x, y, 0) - (long double)b.get(x, y, 0), e = b.get(x, y, 0);
      if (cs.kind == Inf) D = std::max(D, fabsl(d)), N = std::max(N, fabsl(e));
      else if (cs.kind == L1) D += fabsl(d), N += fabsl(e);
      else D += d * d, N += e * e;
    }
  *st = (long double)DBL_MIN > N ? kvrStatusDividedByZero : kvrStatusOk;
  const long double q = *st ? D : D / N;
  *v = double(cs.kind == L2 ? sqrtl(q) : q);
}
template <class T> void cn_model(const Case<T>& cs, const Image<T>& a, const Image<T>& b, int w, int h, double* v, KvrStatus* st) {
  Kvr64f N[3];
  ASSERT_EQ(cs.norm(b.roi(), b.step(), {w, h}, N), kvrStatusOk);
  ASSERT_EQ(cs.diff(a.roi(), a.step(), b.roi(), b.step(), {w, h}, v), kvrStatusOk);
  *st = (DBL_MIN > N[0] || !(N[1] >= DBL_MIN) || !(N[2] >= DBL_MIN)) ? kvrStatusDividedByZero : kvrStatusOk;
  if (!*st)
    for (int c = 0; c < 3; ++c) v[c] = double((long double)v[c] / (long double)N[c]);
}

// Random pairs (some channels of the second image all zero) against the models, every layout.
template <class T, size_t K> void matches_model(const Case<T> (&cases)[K]) {
  kvrtest::Lcg g{17};
  for (const Case<T>& cs : cases)
    for (int trial = 0; trial < 40; ++trial) {
      const int w = 1 + trial % 19, h = 1 + trial % 3, zeroCh = trial % 5 == 0 ? int(g.next() % 3) : -1;
      Image<T> a(w, h, cs.ch, 2 * int(sizeof(T)), trial % 8), b(w, h, cs.ch, 0, (trial * 3) % 8);
      a.fill([&](int x, int y, int c) { return kvrtest::spread<T>(x, y, c, trial); });
      b.fill([&](int x, int y, int c) { return c == zeroCh ? T(0) : c == 3 ? T(-1) : kvrtest::spread<T>(x, y, c, trial + 99); });
      if constexpr (std::is_same_v<T, Kvr32f>) {
        a.fill([&](int, int, int) { return float(int(g.next() % 2001) - 1000) / 8.0f; });
        b.fill([&](int, int, int c) { return c == zeroCh ? (g.next() & 1 ? -0.0f : 0.0f) : float(int(g.next() % 2001) - 1000) / 16.0f; });
      }
      double want[3];
      KvrStatus wst;
      if (cs.ch == 1) c1_model(cs, a, b, w, h, want, &wst);
      else cn_model(cs, a, b, w, h, want, &wst);
      Kvr64f v[3];
      ASSERT_EQ(cs.rel(a.roi(), a.step(), b.roi(), b.step(), {w, h}, v), wst) << cs.name << " trial " << trial;
      for (int c = 0; c < cs.used; ++c)
        EXPECT_EQ(kvrtest::bits(v[c]), kvrtest::bits(want[c])) << cs.name << " trial " << trial << " c " << c << " got " << v[c] << " want " << want[c];
    }
}
TEST(NormRel, MatchesTheModel8u) { matches_model(k8u); }
TEST(NormRel, MatchesTheModel16s) { matches_model(k16s); }
TEST(NormRel, MatchesTheModel32f) { matches_model(k32f); }

// Zero denominators: a zero second image (every form gives 6 and the difference norms); one
// zero channel of three leaves all three undivided; +-0.0 in 32f; a NaN denominator in
// channel 0 is divided, one in channel 1 gives 6.
TEST(NormRel, ZeroDenominators) {
  Image<Kvr8u> a(4, 2, 3), z(4, 2, 3);
  a.fill([](int x, int y, int c) { return Kvr8u(1 + x + y + c); });
  z.fill([](int x, int, int c) { return Kvr8u(c == 1 ? 0 : x + 1); });
  for (const Case<Kvr8u>& cs : k8u) {
    if (cs.ch != 3) continue;
    Kvr64f v[3], d[3];
    ASSERT_EQ(cs.rel(a.roi(), a.step(), z.roi(), z.step(), {4, 2}, v), kvrStatusDividedByZero) << cs.name;
    ASSERT_EQ(cs.diff(a.roi(), a.step(), z.roi(), z.step(), {4, 2}, d), kvrStatusOk);
    EXPECT_EQ(0, std::memcmp(v, d, sizeof v)) << cs.name;
  }
  const Kvr8u one[3] = {3, 0, 4}, zeros[3] = {0, 0, 0};
  for (const Case<Kvr8u>& cs : k8u) {
    if (cs.ch != 1) continue;
    Kvr64f v;
    ASSERT_EQ(cs.rel(one, 3, zeros, 3, {3, 1}, &v), kvrStatusDividedByZero) << cs.name;
    EXPECT_EQ(v, cs.kind == Inf ? 4.0 : cs.kind == L1 ? 7.0 : 5.0) << cs.name;
  }
  const float fa[4] = {1.0f, -2.0f, 0.5f, 4.0f}, fz[4] = {0.0f, -0.0f, -0.0f, 0.0f};
  Kvr64f v[3];
  ASSERT_EQ(kvriNormRel_L1_32f_C1R(fa, 16, fz, 16, {4, 1}, v, kvrHintNone), kvrStatusDividedByZero);
  EXPECT_EQ(v[0], 7.5);
  const float nan = kvrtest::f32_bits(0x7FC00000);
  for (int nanCh : {0, 1, 2}) {
    float a3[6] = {1, 2, 3, 4, 5, 6}, b3[6] = {2, 2, 2, 1, 1, 1};
    b3[3 + nanCh] = nan;
    Kvr64f r[3];
    const KvrStatus st = kvriNormRel_L1_32f_C3R(a3, 24, b3, 24, {2, 1}, r, kvrHintNone);
    EXPECT_EQ(st, nanCh == 0 ? kvrStatusOk : kvrStatusDividedByZero) << nanCh;
    // Difference norms: channel 0 |1 - 2| + |4 - 1| = 4, channel 1 0 + 4 = 4, channel 2 1 + 5 = 6
    // (NaN where the NaN is); norms of the second image 3 where no NaN.
    if (nanCh == 0) {
      EXPECT_TRUE(std::isnan(r[0]));
      EXPECT_EQ(r[1], 4.0 / 3.0);
      EXPECT_EQ(r[2], 6.0 / 3.0);
    } else {
      EXPECT_EQ(r[0], 4.0);  // undivided
      EXPECT_TRUE(std::isnan(r[nanCh]));
      EXPECT_EQ(r[3 - nanCh], nanCh == 1 ? 6.0 : 4.0);
    }
  }
}

// Identical non-zero images give 0 with status 0; the 16s Inf example 65535 / 32768.
TEST(NormRel, ClosedForms) {
  Image<Kvr16s> a(3, 3, 4);
  a.fill([](int x, int y, int c) { return Kvr16s(x - y * 7 + c - 20); });
  for (const Case<Kvr16s>& cs : k16s) {
    Image<Kvr16s> b(3, 3, cs.ch);
    b.fill([&](int x, int y, int c) { return a.get(x, y, c); });
    Kvr64f v[3];
    ASSERT_EQ(cs.rel(b.roi(), b.step(), b.roi(), b.step(), {3, 3}, v), kvrStatusOk) << cs.name;
    for (int c = 0; c < cs.used; ++c) EXPECT_EQ(v[c], 0.0) << cs.name;
  }
  const Kvr16s p = 32767, q = -32768;
  Kvr64f v;
  ASSERT_EQ(kvriNormRel_Inf_16s_C1R(&p, 2, &q, 2, {1, 1}, &v), kvrStatusOk);
  EXPECT_EQ(v, 65535.0 / 32768.0);
}

// 8u L2 wider than 32768 pixels: C1 gives the exact sqrt(D / N) of the whole ROI; C3 sums the
// squared strip norms of both images and gives sqrt(D / N) of those sums (6 and the roots of
// D when the second image is zero).
TEST(NormRel, WideEightBitL2) {
  const int w = 32769, h = 2;
  for (int ch : {1, 3, 4}) {
    Image<Kvr8u> a(w, h, ch), b(w, h, ch);
    a.fill([](int x, int y, int c) { return Kvr8u((x * 31 + y * 17 + c) % 253); });
    b.fill([](int x, int y, int c) { return Kvr8u((x * 7 + y + c * 3) % 239); });
    Kvr64f v[3];
    const Fn<Kvr8u> rel = ch == 1 ? kvriNormRel_L2_8u_C1R : ch == 3 ? kvriNormRel_L2_8u_C3R : kvriNormRel_L2_8u_AC4R;
    ASSERT_EQ(rel(a.roi(), a.step(), b.roi(), b.step(), {w, h}, v), kvrStatusOk);
    for (int c = 0; c < (ch == 1 ? 1 : 3); ++c) {
      long double D = 0, N = 0;
      if (ch == 1) {
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const long double d = (long double)a.get(x, y, 0) - b.get(x, y, 0), e = b.get(x, y, 0);
            D += d * d, N += e * e;
          }
      } else {
        for (int x0 = 0; x0 < w; x0 += 32768) {
          const int sw = std::min(32768, w - x0);
          uint64_t sd = 0, sn = 0;
          for (int y = 0; y < h; ++y)
            for (int x = x0; x < x0 + sw; ++x) {
              const int64_t d = int64_t(a.get(x, y, c)) - b.get(x, y, c);
              sd += uint64_t(d * d), sn += uint64_t(b.get(x, y, c)) * b.get(x, y, c);
            }
          const double nd = double(sqrtl((long double)double(sd))), nn = double(sqrtl((long double)double(sn)));
          D = (long double)double((long double)nd * nd + D), N = (long double)double((long double)nn * nn + N);
        }
      }
      EXPECT_EQ(kvrtest::bits(v[c]), kvrtest::bits(double(sqrtl(D / N)))) << "ch " << ch << " c " << c;
    }
  }
}

// 8u L2 C1 wider than 32768 pixels gathers its exact 32768-pixel piece sums in extended
// accumulators, one addition each under the caller's precision: with 24-bit precision the
// one-pixel pieces of each row are partly rounded away once the sum has grown. A zero second
// image gives 6 and the root of that accumulated D. Rows overlap (step 1), so 512 rows of
// 32769 pixels take a few kilobytes.
TEST(NormRel, WideEightBitL2C1AddsItsPiecesUnderTheCallerPrecision) {
  const int w = 32769, h = 512;
  const std::vector<Kvr8u> a(size_t(w + h), 255), b(size_t(w + h), 0);
  const uint32_t pieces[2] = {32768u * 65025u, 65025u};
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwPrec24}) {
    // The model: 24-bit rounding of each exact partial total (volatile stores round on both
    // flavours); with 64-bit precision every total is exact.
    volatile float acc24 = 0.0f;
    uint64_t exact = 0;
    for (int y = 0; y < h; ++y)
      for (uint32_t p : pieces) acc24 = float(double(acc24) + double(p)), exact += p;
    volatile float root24 = float(std::sqrt(double(acc24)));
    const double want = cw == kvrtest::kCwPrec24 ? double(root24) : double(sqrtl((long double)exact));
    Kvr64f v = -1;
    KvrStatus st;
    {
      kvrtest::WithCw word(cw);
      st = kvriNormRel_L2_8u_C1R(a.data(), 1, b.data(), 1, {w, h}, &v);
      EXPECT_TRUE(word.unchanged());
    }
    EXPECT_EQ(st, kvrStatusDividedByZero);
    EXPECT_EQ(kvrtest::bits(v), kvrtest::bits(want)) << std::hex << cw << " " << v << " " << want;
  }
}

// Checks: a null pSrc2 before a zero width; a zero src2Step after a valid size; pValue untouched.
TEST(NormRel, CheckOrder) {
  auto run = [](const auto& cases, auto tag) {
    using T = decltype(tag);
    const T src[8] = {};
    for (const auto& cs : cases) {
      Kvr64f v[3];
      std::memset(v, 0x5A, sizeof v);
      EXPECT_EQ(cs.rel(src, 4, nullptr, 4, {0, 1}, v), kvrStatusNullPointer) << cs.name;
      EXPECT_EQ(cs.rel(nullptr, 0, src, 4, {1, 1}, v), kvrStatusNullPointer) << cs.name;
      EXPECT_EQ(cs.rel(src, 4, src, 4, {1, 1}, nullptr), kvrStatusNullPointer) << cs.name;
      EXPECT_EQ(cs.rel(src, 0, src, 0, {0, 1}, v), kvrStatusBadSize) << cs.name;
      EXPECT_EQ(cs.rel(src, 4, src, 0, {1, 1}, v), kvrStatusBadStep) << cs.name;
      EXPECT_EQ(cs.rel(src, 0, src, 4, {1, 1}, v), kvrStatusBadStep) << cs.name;
      for (size_t i = 0; i < sizeof v; ++i) ASSERT_EQ(reinterpret_cast<uint8_t*>(v)[i], 0x5A) << cs.name;
    }
  };
  run(k8u, Kvr8u{});
  run(k16s, Kvr16s{});
  run(k32f, Kvr32f{});
}

}  // namespace
