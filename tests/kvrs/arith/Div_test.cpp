// tests/kvrs/arith/Div_test.cpp: kvrsDiv_*, kvrsDivC_*, kvrsDivCRev_16u and the division kernels.
//
// Integer quotients are checked against an exact rational reference in integers (floor
// division and remainder, ties to even); a group path may round a tie either way, never
// anything else. Floating quotients are checked against long double models: exactly where a
// single rounding is fixed, within one unit of the last place where group products enter.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kvrs.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/same_bits.h"
#include "support/targets.h"
#include "common/x87.h"
#include "mixed_values.h"

using kvrtest::bits;
using kvrtest::WithCw;

namespace {

// ---- exact integer reference ---------------------------------------------------------------------
struct Ref {
  long long v;  // the saturated, half-to-even rounded quotient
  bool tie;     // the exact value lies half-way between two integers
};
// num * 2^-sf / den, num and den within +-2^32, den != 0, saturated to [lo, hi]. Scale
// factors beyond +-48 are decided by the bounds of these types (every non-zero quotient lies
// within 2^-32 .. 2^17 in magnitude).
Ref ref_div(long long num, long long den, int sf, long long lo, long long hi) {
  if (num == 0) return {0, false};
  const bool neg = (num < 0) != (den < 0);
  unsigned long long n = num < 0 ? 0ull - (unsigned long long)num : (unsigned long long)num;
  unsigned long long d = den < 0 ? 0ull - (unsigned long long)den : (unsigned long long)den;
  if (sf > 48) return {0, false};
  if (sf < -48) return {neg ? lo : hi, false};
  if (sf > 0) d <<= sf;
  else n <<= -sf;
  unsigned long long q = n / d, r = n % d;
  const bool tie = 2 * r == d;
  if (2 * r > d || (tie && (q & 1))) ++q;
  long long v = neg ? -(long long)q : (long long)q;
  return {v < lo ? lo : (v > hi ? hi : v), tie};
}
// near: the value equals the reference, or the reference was a tie and the value is its other
// neighbour (a group path's rounded reciprocal may land either side of the half).
bool near(long long got, const Ref& r, bool allowTie, long long lo, long long hi) {
  if (got == r.v) return true;
  return allowTie && r.tie && (got == r.v + 1 || got == r.v - 1) && got >= lo && got <= hi;
}

template <class T> std::vector<T> values(size_t n, uint32_t seed) {
  const long long lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  return kvrtest::mixed_values<T>(n, seed, {lo, lo + 1, -7, -5, -3, -2, -1, 0, 1, 2, 3, 5, 7, 10, hi - 1, hi, 169, 254}, 12);
}

// Layouts that drive every branch of the split: short, 32-byte aligned (group from the start),
// equal non-zero offsets (element head up to the boundary), and unequal offsets.
struct Layout {
  int len;
  int offA, offB, offD;  // bytes above a 32-byte boundary
};
const Layout kLayouts[] = {{1, 0, 0, 0},    {7, 4, 4, 4},     {31, 0, 0, 0},   {32, 0, 0, 0},   {33, 0, 0, 0},
                           {64, 0, 0, 0},   {77, 2, 2, 2},    {77, 4, 4, 4},   {77, 8, 8, 8},   {77, 16, 16, 16},
                           {77, 1, 1, 1},   {100, 0, 8, 16},  {100, 4, 0, 0},  {45, 24, 24, 24}, {200, 12, 12, 12}};

// Buf: len elements at a given offset above a 32-byte boundary of an aligned block.
template <class T> struct Buf {
  Kvr8u* block;
  T* p;
  Buf(int len, int off) : block(kvrsMalloc_8u(len * int(sizeof(T)) + 64)), p(reinterpret_cast<T*>(block + off)) {}
  ~Buf() { kvrsFree(block); }
  Buf(const Buf&) = delete;
  T& operator[](int i) { return p[i]; }
};

const std::vector<int> kSf = {0, 1, 2, 5, 15, 16, 17, 40, -1, -3, -8, -14, -15, -16, -30, -40, INT_MIN, INT_MAX};

}  // namespace

// ---- 16s and 8u, two vectors -------------------------------------------------------------------------
template <class T> void check_two_vector(KvrStatus (*fn)(const T*, const T*, T*, int, int), bool inPlace, uint32_t seed) {
  // Offsets may be odd: 16s rows at odd addresses take the element kernel. The buffers are
  // filled and read through memcpy for that reason.
  const long long lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  const auto D = values<T>(400, seed), X = values<T>(400, seed + 1);
  for (const Layout& L : kLayouts)
    for (int sf : kSf) {
      const int n = L.len;
      Buf<T> a(n, L.offA), b(n, L.offB), d(n, inPlace ? L.offB : L.offD);
      std::vector<T> av(D.begin() + L.offD, D.begin() + L.offD + n), x(X.begin() + L.offA, X.begin() + L.offA + n), out(n);
      std::memcpy(a.p, av.data(), n * sizeof(T));
      std::memcpy(b.p, x.data(), n * sizeof(T));
      bool zero = false;
      for (T v : av) zero = zero || v == 0;
      T* o = inPlace ? b.p : d.p;
      const KvrStatus st = fn(a.p, b.p, o, n, sf);
      std::memcpy(out.data(), o, n * sizeof(T));
      EXPECT_EQ(st, zero ? kvrStatusDividedByZero : kvrStatusOk) << n << " sf " << sf;
      for (int i = 0; i < n; ++i) {
        if (av[i] == 0) {
          const T w = x[i] == 0 ? T(0) : (x[i] > 0 ? T(hi) : T(lo));
          ASSERT_EQ(out[i], w) << "zero divisor " << int(x[i]);
          continue;
        }
        const Ref r = ref_div(x[i], av[i], sf, lo, hi);
        ASSERT_TRUE(near(out[i], r, n >= 32, lo, hi))
            << int(x[i]) << "/" << int(av[i]) << " sf " << sf << " got " << int(out[i]) << " want " << r.v << " len " << n;
      }
    }
}

TEST(Div16s, QuotientsAtEveryLayoutAndScaleFactor) {
  check_two_vector<Kvr16s>(kvrsDiv_16s_Sfs, false, 1);
  check_two_vector<Kvr16s>([](const Kvr16s* a, const Kvr16s* b, Kvr16s*, int n, int sf) {
    return kvrsDiv_16s_ISfs(a, const_cast<Kvr16s*>(b), n, sf);
  }, true, 3);
}
TEST(Div8u, QuotientsAtEveryLayoutAndScaleFactor) {
  check_two_vector<Kvr8u>(kvrsDiv_8u_Sfs, false, 5);
  check_two_vector<Kvr8u>([](const Kvr8u* a, const Kvr8u* b, Kvr8u*, int n, int sf) {
    return kvrsDiv_8u_ISfs(a, const_cast<Kvr8u*>(b), n, sf);
  }, true, 7);
}

TEST(DivInt, ShortVectorsRoundTiesToEvenUnderAChoppingCaller) {
  // Fewer than 32 elements: the element kernel alone, under round-to-nearest set for the
  // call; the caller's rounding (toward zero, 24-bit precision) is in force again afterwards.
  const Kvr16s d[] = {2, 2, 2, 2, 1, 1}, x[] = {3, 5, -5, 7, -32768, 32767};
  const Kvr16s want[] = {2, 2, -2, 4, -32768, 32767};
  Kvr16s o[6];
  for (unsigned cw : {kvrtest::kCwChop, kvrtest::kCwPrec24 | 0x0C00u, kvrtest::kCwUp}) {
    WithCw w(cw);
    ASSERT_EQ(kvrsDiv_16s_Sfs(d, x, o, 6, 0), kvrStatusOk);
    EXPECT_TRUE(w.unchanged());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(o[i], want[i]) << i;
    Kvr8u b[3] = {5, 7, 0}, bd[3] = {2, 2, 2};
    ASSERT_EQ(kvrsDivC_8u_ISfs(2, b, 3, 0), kvrStatusOk);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 4);
    EXPECT_TRUE(w.unchanged());
    ASSERT_EQ(kvrsDiv_8u_Sfs(bd, b, b, 3, -1), kvrStatusOk);
    EXPECT_TRUE(w.unchanged());
    Kvr16sc c[1] = {{5, -5}};
    ASSERT_EQ(kvrsDivC_16sc_ISfs(Kvr16sc{2, 0}, c, 1, 0), kvrStatusOk);
    EXPECT_EQ(c[0].re, 2);
    EXPECT_EQ(c[0].im, -2);
    EXPECT_TRUE(w.unchanged());
    Kvr16u r[2] = {2, 4};
    ASSERT_EQ(kvrsDivCRev_16u_I(5, r, 2), kvrStatusOk);
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(r[1], 1);
    EXPECT_TRUE(w.unchanged());
  }
}

TEST(DivInt, ZeroDivisorsAndTheirWarning) {
  Kvr16s d[] = {0, 0, 0, -1}, x[] = {7, -7, 0, -32768}, o[4];
  ASSERT_EQ(kvrsDiv_16s_Sfs(d, x, o, 4, 0), kvrStatusDividedByZero);
  EXPECT_EQ(o[0], 32767);
  EXPECT_EQ(o[1], -32768);
  EXPECT_EQ(o[2], 0);
  EXPECT_EQ(o[3], 32767);
  Kvr8u s[] = {0, 0}, sd[] = {0, 7};
  ASSERT_EQ(kvrsDiv_8u_ISfs(s, sd, 2, 0), kvrStatusDividedByZero);
  EXPECT_EQ(sd[0], 0);
  EXPECT_EQ(sd[1], 255);
  // 64 elements on a 32-byte boundary with a zero divisor in the first group, sf <= -15:
  // the warning survives the split.
  Buf<Kvr16s> a(64, 0), b(64, 0), c(64, 0);
  for (int i = 0; i < 64; ++i) a[i] = Kvr16s(i == 2 ? 0 : 3), b[i] = Kvr16s(i);
  EXPECT_EQ(kvrsDiv_16s_Sfs(a.p, b.p, c.p, 64, -16), kvrStatusDividedByZero);
  EXPECT_EQ(kvrsDiv_16s_Sfs(a.p, b.p, c.p, 64, 0), kvrStatusDividedByZero);
  Kvr16u v[] = {0, 3}, w[2];
  ASSERT_EQ(kvrsDivCRev_16u(v, 1000, w, 2), kvrStatusDividedByZero);
  EXPECT_EQ(w[0], 65535);
  EXPECT_EQ(w[1], 333);
}

TEST(Div8u, EveryPairOnTheElementAndTheGroupPath) {
  // All 65536 (divisor, dividend) pairs: 32-byte aligned (group kernel) and with the
  // destination off the sources' offset (element kernel, exact at ties too).
  Buf<Kvr8u> a(65536, 0), b(65536, 0), dG(65536, 0), dE(65536, 3);
  for (int i = 0; i < 65536; ++i) a[i] = Kvr8u(i >> 8), b[i] = Kvr8u(i);
  for (int sf = -17; sf <= 10; ++sf) {
    ASSERT_EQ(kvrsDiv_8u_Sfs(a.p, b.p, dG.p, 65536, sf), kvrStatusDividedByZero);
    ASSERT_EQ(kvrsDiv_8u_Sfs(a.p, b.p, dE.p, 65536, sf), kvrStatusDividedByZero);
    for (int i = 0; i < 65536; ++i) {
      if (a[i] == 0) {
        ASSERT_EQ(dG[i], b[i] ? 255 : 0);
        ASSERT_EQ(dE[i], b[i] ? 255 : 0);
        continue;
      }
      const Ref r = ref_div(b[i], a[i], sf, 0, 255);
      ASSERT_EQ(dE[i], r.v) << int(b[i]) << "/" << int(a[i]) << " sf " << sf;
      ASSERT_TRUE(near(dG[i], r, true, 0, 255)) << int(b[i]) << "/" << int(a[i]) << " sf " << sf;
    }
  }
}

TEST(DivInt, EveryLengthAtAGuardPage) {
  // Rows ending at (or starting after) an inaccessible page: no kernel reads or writes past
  // the row, whatever the length and the split.
  using kvrtest::GuardPage;
  using kvrtest::Guarded;
  const auto D = values<Kvr16s>(100, 51), X = values<Kvr16s>(100, 52);
  for (auto side : {GuardPage::Side::End, GuardPage::Side::Start})
    for (int len = 1; len <= 80; ++len) {
      Guarded<Kvr16s> a(len, side), b(len, side), d(len, side);
      Guarded<Kvr8u> a8(len, side), b8(len, side), d8(len, side);
      Guarded<float> af(len, side), bf(len, side), df(len, side);
      Guarded<Kvr16sc> ac(len, side), bc(len, side), dc(len, side);
      for (int i = 0; i < len; ++i) {
        a[i] = D[i] ? D[i] : 3, b[i] = X[i];
        a8[i] = Kvr8u(a[i] | 1), b8[i] = Kvr8u(b[i]);
        af[i] = float(a[i]), bf[i] = float(b[i]);
        ac[i] = Kvr16sc{a[i], b[i]}, bc[i] = Kvr16sc{b[i], a[i]};
      }
      for (int sf : {0, -3, 4}) {
        ASSERT_EQ(kvrsDiv_16s_Sfs(a.data(), b.data(), d.data(), len, sf), kvrStatusOk);
        ASSERT_EQ(kvrsDiv_8u_Sfs(a8.data(), b8.data(), d8.data(), len, sf), kvrStatusOk);
        ASSERT_EQ(kvrsDiv_16sc_Sfs(ac.data(), bc.data(), dc.data(), len, sf), kvrStatusOk);
        for (int i = 0; i < len; ++i) {
          ASSERT_TRUE(near(d[i], ref_div(b[i], a[i], sf, -32768, 32767), len >= 32, -32768, 32767)) << len << " " << i;
          ASSERT_TRUE(near(d8[i], ref_div(b8[i], a8[i], sf, 0, 255), len >= 32, 0, 255)) << len << " " << i;
        }
        ASSERT_EQ(kvrsDivC_16s_Sfs(b.data(), Kvr16s(-7), d.data(), len, sf), kvrStatusOk);
        ASSERT_EQ(kvrsDivC_8u_Sfs(b8.data(), 7, d8.data(), len, sf), kvrStatusOk);
        ASSERT_EQ(kvrsDivC_16sc_Sfs(bc.data(), Kvr16sc{3, -4}, dc.data(), len, sf), kvrStatusOk);
        for (int i = 0; i < len; ++i) {
          ASSERT_TRUE(near(d[i], ref_div(b[i], -7, sf, -32768, 32767), true, -32768, 32767)) << len << " " << i;
          ASSERT_TRUE(near(d8[i], ref_div(b8[i], 7, sf, 0, 255), true, 0, 255)) << len << " " << i;
        }
      }
      ASSERT_EQ(kvrsDiv_32f(af.data(), bf.data(), df.data(), len), kvrStatusOk);
      for (int i = 0; i < len; ++i) ASSERT_LE(std::fabs((long double)df[i] - (long double)bf[i] / af[i]), 1e-6L * std::fabs(df[i]));
      Guarded<double> a6(len, side), b6(len, side), d6(len, side);
      Guarded<Kvr32fc> ax(len, side), bx(len, side), dx(len, side);
      Guarded<Kvr64fc> ay(len, side), by(len, side), dy(len, side);
      for (int i = 0; i < len; ++i) {
        a6[i] = af[i], b6[i] = bf[i];
        ax[i] = Kvr32fc{af[i], bf[i]}, bx[i] = Kvr32fc{bf[i], 1.0f};
        ay[i] = Kvr64fc{af[i], bf[i]}, by[i] = Kvr64fc{bf[i], 1.0};
      }
      ASSERT_EQ(kvrsDiv_64f(a6.data(), b6.data(), d6.data(), len), kvrStatusOk);
      ASSERT_EQ(kvrsDiv_32fc(ax.data(), bx.data(), dx.data(), len), kvrStatusOk);
      ASSERT_EQ(kvrsDiv_64fc(ay.data(), by.data(), dy.data(), len), kvrStatusOk);
      for (int i = 0; i < len; ++i) {
        const long double c = af[i], e = bf[i], x = bf[i], n = c * c + e * e;
        ASSERT_LE(std::fabs((long double)d6[i] - x / c), 1e-15L * std::fabs(x / c)) << len << " " << i;
        ASSERT_LE(std::fabs(dx[i].re - (x * c + e) / n), 1e-6L * std::fabs(dx[i].re) + 1e-30L) << len << " " << i;
        ASSERT_LE(std::fabs(dy[i].im - (c - x * e) / n), 1e-14L * std::fabs(dy[i].im) + 1e-30L) << len << " " << i;
      }
      ASSERT_EQ(kvrsDivC_32fc(bx.data(), Kvr32fc{3, -4}, dx.data(), len), kvrStatusOk);
      ASSERT_EQ(kvrsDivC_64fc_I(Kvr64fc{3, -4}, by.data(), len), kvrStatusOk);
      for (int i = 0; i < len; ++i) {
        ASSERT_LE(std::fabs(dx[i].re - (bf[i] * 3.0L - 4.0L) / 25), 1e-6L * std::fabs(dx[i].re) + 1e-30L) << len << " " << i;
        ASSERT_LE(std::fabs(by[i].im - (3.0L + 4.0L * bf[i]) / 25), 1e-14L * std::fabs(by[i].im) + 1e-30L) << len << " " << i;
      }
      Guarded<Kvr16u> u(len, side), ud(len, side);
      for (int i = 0; i < len; ++i) u[i] = Kvr16u(a8[i]);
      ASSERT_EQ(kvrsDivCRev_16u(u.data(), 60000, ud.data(), len), kvrStatusOk);
      for (int i = 0; i < len; ++i) ASSERT_TRUE(near(ud[i], ref_div(60000, u[i], 0, 0, 65535), len >= 32, 0, 65535)) << len << " " << i;
    }
}

// ---- division by an integer constant ---------------------------------------------------------------
TEST(DivC8u, EveryElementAndConstantOnBothPaths) {
  // 256 elements 32-byte aligned run the fixed-point group kernel; with the destination
  // offset from the source they run the element kernel. Both give the exactly rounded
  // quotient (69 / 5 at sf -1 is 28, 254 / 169 at sf 0 is 2); a tie may go either way.
  Buf<Kvr8u> src(256, 0), dA(256, 0), dE(256, 5);
  for (int i = 0; i < 256; ++i) src[i] = Kvr8u(i);
  for (int sf = -18; sf <= 11; ++sf)
    for (int v = 1; v < 256; ++v) {
      ASSERT_EQ(kvrsDivC_8u_Sfs(src.p, Kvr8u(v), dA.p, 256, sf), kvrStatusOk);
      ASSERT_EQ(kvrsDivC_8u_Sfs(src.p, Kvr8u(v), dE.p, 256, sf), kvrStatusOk);
      for (int x = 0; x < 256; ++x) {
        const Ref r = ref_div(x, v, sf, 0, 255);
        ASSERT_TRUE(near(dA[x], r, true, 0, 255)) << x << "/" << v << " sf " << sf << " got " << int(dA[x]);
        ASSERT_TRUE(near(dE[x], r, true, 0, 255)) << x << "/" << v << " sf " << sf << " got " << int(dE[x]);
      }
    }
  for (int sf : {INT_MIN, -1000, 1000, INT_MAX}) {
    ASSERT_EQ(kvrsDivC_8u_Sfs(src.p, 3, dA.p, 256, sf), kvrStatusOk);
    for (int x = 0; x < 256; ++x) ASSERT_EQ(dA[x], sf < 0 ? (x ? 255 : 0) : 0) << sf;
  }
}

TEST(DivC16s, ConstantsAtEveryLayout) {
  const long long lo = -32768, hi = 32767;
  const auto X = values<Kvr16s>(400, 11);
  for (Kvr16s v : {Kvr16s(-32768), Kvr16s(-3), Kvr16s(-1), Kvr16s(2), Kvr16s(7), Kvr16s(32767)})
    for (const Layout& L : kLayouts)
      for (int sf : kSf) {
        Buf<Kvr16s> s(L.len, L.offA & ~1), d(L.len, L.offD & ~1);
        for (int i = 0; i < L.len; ++i) s[i] = X[i + L.offB];
        ASSERT_EQ(kvrsDivC_16s_Sfs(s.p, v, d.p, L.len, sf), kvrStatusOk);
        for (int i = 0; i < L.len; ++i)
          ASSERT_TRUE(near(d[i], ref_div(s[i], v, sf, lo, hi), true, lo, hi))
              << s[i] << "/" << v << " sf " << sf << " got " << d[i] << " len " << L.len << " off " << L.offA;
      }
  // The group path's reciprocal of -32768 is exact: -32768 / -32768 is 1.
  Buf<Kvr16s> s(32, 0);
  for (int i = 0; i < 32; ++i) s[i] = -32768;
  ASSERT_EQ(kvrsDivC_16s_ISfs(-32768, s.p, 32, 0), kvrStatusOk);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(s[i], 1);
}

// ---- 16sc ------------------------------------------------------------------------------------------
TEST(Div16sc, PartsAgainstTheExactReference) {
  const auto R = values<Kvr16s>(500, 13), I = values<Kvr16s>(500, 14);
  const std::vector<int> sfs = {0, 1, 3, 16, 17, 60, -1, -8, -16, -20, -60, INT_MIN, INT_MAX};
  for (const Layout& L : kLayouts)
    for (int sf : sfs) {
      Buf<Kvr16sc> a(L.len, L.offA & ~3), b(L.len, L.offB & ~3), d(L.len, L.offD & ~3);
      bool zero = false;
      for (int i = 0; i < L.len; ++i) {
        a[i] = Kvr16sc{R[i], I[i + 1]};
        b[i] = Kvr16sc{R[i + 100], I[i + 200]};
        zero = zero || (a[i].re == 0 && a[i].im == 0);
      }
      EXPECT_EQ(kvrsDiv_16sc_Sfs(a.p, b.p, d.p, L.len, sf), zero ? kvrStatusDividedByZero : kvrStatusOk);
      Kvr16sc k = a[L.len / 2];
      if (k.re == 0 && k.im == 0) k = Kvr16sc{-32768, -32768};
      Buf<Kvr16sc> e(L.len, L.offD & ~3);
      ASSERT_EQ(kvrsDivC_16sc_Sfs(b.p, k, e.p, L.len, sf), kvrStatusOk);
      for (int i = 0; i < L.len; ++i) {
        const long long c = a[i].re, dd = a[i].im, x = b[i].re, y = b[i].im;
        const long long n = c * c + dd * dd;
        if (n == 0) {
          ASSERT_TRUE(d[i].re == 0 && d[i].im == 0);
        } else {
          const Ref re = ref_div(x * c + y * dd, n, sf, -32768, 32767), im = ref_div(y * c - x * dd, n, sf, -32768, 32767);
          ASSERT_TRUE(near(d[i].re, re, L.len >= 32, -32768, 32767)) << i << " sf " << sf << " got " << d[i].re << " want " << re.v;
          ASSERT_TRUE(near(d[i].im, im, L.len >= 32, -32768, 32767)) << i << " sf " << sf << " got " << d[i].im << " want " << im.v;
        }
        const long long kc = k.re, kd = k.im, kn = kc * kc + kd * kd;
        const Ref re = ref_div(x * kc + y * kd, kn, sf, -32768, 32767), im = ref_div(y * kc - x * kd, kn, sf, -32768, 32767);
        ASSERT_TRUE(near(e[i].re, re, true, -32768, 32767)) << "C " << i << " sf " << sf;
        ASSERT_TRUE(near(e[i].im, im, true, -32768, 32767)) << "C " << i << " sf " << sf;
      }
    }
  // The squared magnitude 2^31 is used exactly: (1, 0) / (-32768, -32768) at sf -16 is (-1, 1).
  const Kvr16sc one{1, 0}, m{-32768, -32768};
  Kvr16sc o;
  ASSERT_EQ(kvrsDiv_16sc_Sfs(&m, &one, &o, 1, -16), kvrStatusOk);
  EXPECT_EQ(o.re, -1);
  EXPECT_EQ(o.im, 1);
}

// ---- real floating division --------------------------------------------------------------------------
namespace {
template <class F> std::vector<F> fvalues(size_t n, uint32_t seed, int emax) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> m(1.0, 2.0);
  std::uniform_int_distribution<int> e(-emax, emax);
  std::vector<F> v(n);
  for (auto& x : v) x = F(ldexp(m(g), e(g)) * ((g() & 1) ? -1 : 1));
  return v;
}
// round_to: v rounded to F once (a volatile store, so no excess precision survives on i386).
template <class F> F round_to(long double v) {
  volatile F f = F(v);
  return f;
}
template <class F> long double ulp(F v) {
  const F a = std::fabs(v);
  return (long double)std::nextafter(a, std::numeric_limits<F>::infinity()) - a;
}
}  // namespace

template <class F> void check_real(KvrStatus (*fn)(const F*, const F*, F*, int), int emax, uint32_t seed) {
  const auto D = fvalues<F>(400, seed, emax), X = fvalues<F>(400, seed + 1, emax);
  for (const Layout& L : kLayouts) {
    Buf<F> a(L.len, L.offA & ~(int(sizeof(F)) - 1)), b(L.len, L.offB & ~(int(sizeof(F)) - 1)), d(L.len, L.offD & ~(int(sizeof(F)) - 1));
    for (int i = 0; i < L.len; ++i) a[i] = D[i], b[i] = X[i];
    ASSERT_EQ(fn(a.p, b.p, d.p, L.len), kvrStatusOk);
    for (int i = 0; i < L.len; ++i) {
      const long double q = (long double)b[i] / a[i];
      if (L.len < 32) ASSERT_EQ(bits(d[i]), bits(round_to<F>(q))) << i;  // element kernel: one rounding
      else ASSERT_LE(std::fabs((long double)d[i] - q), ulp(F(q))) << i << " len " << L.len;
    }
  }
}

TEST(DivFloat, RealQuotients) {
  check_real<Kvr32f>(kvrsDiv_32f, 60, 21);
  check_real<Kvr64f>(kvrsDiv_64f, 500, 23);
}

TEST(DivFloat, ZeroAndNanDivisorsOnEveryPath) {
  kvrtest::for_each_target([&] {
    const float nan = NAN, inf = INFINITY;
    const struct { float x, d, want; } rows[] = {{1, -0.0f, inf}, {-1, 0, -inf}, {0, 0, nan}, {nan, 0, nan}, {5, nan, inf}, {-inf, 0, -inf}};
    for (int len : {6, 32, 64})
      for (int at = 0; at < len; at += 13) {
        Buf<float> a(len, 0), b(len, 0), d(len, 0);
        for (int i = 0; i < len; ++i) a[i] = 2.0f, b[i] = float(i);
        const auto& r = rows[at % 6];
        a[at] = r.d;
        b[at] = r.x;
        ASSERT_EQ(kvrsDiv_32f(a.p, b.p, d.p, len), kvrStatusDividedByZero);
        if (std::isnan(r.want)) EXPECT_EQ(bits(d[at]), bits(kvrConstantOfNAN_32f)) << at;
        else EXPECT_EQ(d[at], r.want) << at;
        for (int i = 0; i < len; ++i)
          if (i != at) {
            EXPECT_EQ(d[i], float(i) / 2.0f) << i;
          }
      }
    const double dz[2] = {0.0, -0.0}, dx[2] = {-3.0, 0.0};
    double dd[2];
    ASSERT_EQ(kvrsDiv_64f(dz, dx, dd, 2), kvrStatusDividedByZero);
    EXPECT_EQ(dd[0], -INFINITY);
    EXPECT_EQ(bits(dd[1]), bits(kvrConstantOfNAN_64f));
  });
}

TEST(DivFloat, InfiniteDivisorInAGroupLeavesTheOtherQuotients) {
  kvrtest::for_each_target([&] {
    // A group of four whose divisor product is infinite goes to the element kernel: its other
    // quotients are the single-rounded x / d, not NaN.
    for (int len : {32, 40}) {
      Buf<float> a(len, 0), b(len, 0), d(len, 0);
      Buf<double> a6(len, 0), b6(len, 0), d6(len, 0);
      for (int i = 0; i < len; ++i) a[i] = float(i + 3), b[i] = 1.0f, a6[i] = i + 3, b6[i] = 1.0;
      a[4] = INFINITY;
      a6[9] = -INFINITY;
      ASSERT_EQ(kvrsDiv_32f(a.p, b.p, d.p, len), kvrStatusOk);
      ASSERT_EQ(kvrsDiv_64f(a6.p, b6.p, d6.p, len), kvrStatusOk);
      EXPECT_EQ(bits(d[4]), 0u);
      for (int i = 5; i < 8; ++i) EXPECT_EQ(d[i], round_to<float>(1.0L / (i + 3))) << i;
      for (int i = 8; i < 12; ++i) EXPECT_EQ(bits(d6[i]), bits(i == 9 ? -0.0 : round_to<double>(1.0L / (i + 3)))) << i;
    }
  });
}

TEST(DivFloat, ElementPathUnderTheCallersWord) {
  // Working precision and rounding are the caller's: at 24-bit precision toward zero the
  // quotient is the exact one chopped to float.
  const auto D = fvalues<float>(20, 25, 30), X = fvalues<float>(20, 26, 30);
  float o[20];
  {
    WithCw w(kvrtest::kCwPrec24 | 0x0C00u);
    ASSERT_EQ(kvrsDiv_32f(D.data(), X.data(), o, 20), kvrStatusOk);
    EXPECT_TRUE(w.unchanged());
  }
  for (int i = 0; i < 20; ++i) {
    const long double q = (long double)X[i] / D[i];
    float f = (float)q;
    if (std::fabs((long double)f) > std::fabs(q)) f = std::nextafter(f, 0.0f);
    EXPECT_EQ(bits(o[i]), bits(f)) << i;
  }
}

TEST(DivFloat, ComplexQuotients) {
  // Magnitudes far from 1 (2^+-20 for 32fc, 2^+-600 for 64fc) on every layout, the group
  // paths included, within a few units of the last place of the larger part.
  auto check = [](auto tag, int emax, uint32_t seed) {
    using C = decltype(tag);
    using F = decltype(tag.re);
    using Fn = KvrStatus (*)(const C*, const C*, C*, int);
    using FnC = KvrStatus (*)(const C*, C, C*, int);
    const auto R = fvalues<F>(800, seed, emax);
    for (const Layout& L : kLayouts) {
      Buf<C> a(L.len, L.offA & ~7), b(L.len, L.offB & ~7), d(L.len, L.offD & ~7);
      // Dividends of the divisors' own scale, so every quotient is representable.
      for (int i = 0; i < L.len; ++i)
        a[i] = C{R[i], R[i + 200]}, b[i] = C{F(R[i] * F(1 + i % 7) / 4), F(R[i + 200] * F(i % 5) / 3)};
      Fn div;
      FnC divc;
      if constexpr (sizeof(F) == 4) div = kvrsDiv_32fc, divc = kvrsDivC_32fc;
      else div = kvrsDiv_64fc, divc = kvrsDivC_64fc;
      ASSERT_EQ(div(a.p, b.p, d.p, L.len), kvrStatusOk);
      const C k = a[0];
      Buf<C> bk(L.len, L.offB & ~7), e(L.len, L.offD & ~7);
      for (int i = 0; i < L.len; ++i) bk[i] = C{F(k.im * F(1 + i % 3) / 2), F(k.re * F(i % 4) / 3)};
      ASSERT_EQ(divc(bk.p, k, e.p, L.len), kvrStatusOk);
      for (int i = 0; i < L.len; ++i) {
        for (int pass = 0; pass < 2; ++pass) {
          const C dv = pass ? k : a[i];
          const C xv = pass ? bk[i] : b[i];
          const long double c = dv.re, dd = dv.im, x = xv.re, y = xv.im, n = c * c + dd * dd;
          const long double re = (x * c + y * dd) / n, im = (y * c - x * dd) / n;
          const long double tol = 4 * ulp(F(std::max(std::fabs(re), std::fabs(im))));
          const C got = pass ? e[i] : d[i];
          ASSERT_LE(std::fabs(got.re - re), tol) << pass << " " << i << " len " << L.len;
          ASSERT_LE(std::fabs(got.im - im), tol) << pass << " " << i << " len " << L.len;
        }
      }
    }
  };
  check(Kvr32fc{}, 20, 31);
  check(Kvr64fc{}, 600, 33);
  // A zero divisor: NaN in both parts and the warning.
  const Kvr32fc z{0, 0}, x{1, 2};
  Kvr32fc o;
  ASSERT_EQ(kvrsDiv_32fc(&z, &x, &o, 1), kvrStatusDividedByZero);
  EXPECT_TRUE(std::isnan(o.re) && std::isnan(o.im));
}

// ---- division by a real floating constant ----------------------------------------------------------
TEST(DivCFloat, MultipliesByTheRoundedReciprocal) {
  const auto X = fvalues<float>(100, 41, 40);
  std::vector<float> d(100);
  for (float v : {3.0f, -7.0f, 0.1f, 1e-30f}) {
    ASSERT_EQ(kvrsDivC_32f(X.data(), v, d.data(), 100), kvrStatusOk);
    const float r = round_to<float>(1.0L / v);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(bits(d[i]), bits(round_to<float>((long double)X[i] * r))) << v << " " << i;
  }
  const std::vector<float> s = {1.0f, -INFINITY, NAN, kvrtest::f32_bits(0x7FC00055u)};
  std::vector<float> o(4, 5.0f);
  ASSERT_EQ(kvrsDivC_32f(s.data(), INFINITY, o.data(), 4), kvrStatusOk);  // reciprocal 0: +0.0 fill
  for (float v : o) EXPECT_EQ(bits(v), 0u);
  ASSERT_EQ(kvrsDivC_32f(s.data(), 1.0f, o.data(), 4), kvrStatusOk);  // reciprocal 1: a copy
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bits(o[i]), bits(s[i]));
  std::vector<double> s6 = {6.0, -3.0};
  ASSERT_EQ(kvrsDivC_64f_I(3.0, s6.data(), 2), kvrStatusOk);
  EXPECT_EQ(s6[0], round_to<double>(6.0L * round_to<double>(1.0L / 3.0L)));
}

// ---- argument checks ---------------------------------------------------------------------------------
TEST(DivChecks, OrderOfTheChecks) {
  float f[2] = {1, 2};
  Kvr16s s[2] = {1, 2};
  Kvr16u u[2] = {7, 7};
  const Kvr32fc cz{0, NAN}, c1{0, 1};
  Kvr32fc cf[2] = {{1, 1}, {2, 2}};
  const struct { const char* name; std::function<KvrStatus()> fn; KvrStatus want; } rows[] = {
      // Real float constants: 0 or NaN is refused before the pointers and the length.
      {"DivC_32f 0, null", [&] { return kvrsDivC_32f(nullptr, 0.0f, f, 2); }, kvrStatusZeroConstantDivisor},
      {"DivC_32f NaN, len 0", [&] { return kvrsDivC_32f(f, NAN, f, 0); }, kvrStatusZeroConstantDivisor},
      {"DivC_32f_I -0, null", [&] { return kvrsDivC_32f_I(-0.0f, nullptr, 2); }, kvrStatusZeroConstantDivisor},
      {"DivC_64f 0, null", [&] { return kvrsDivC_64f(nullptr, 0.0, nullptr, -1); }, kvrStatusZeroConstantDivisor},
      {"DivC_64f_I NaN", [&] { return kvrsDivC_64f_I(NAN, nullptr, 2); }, kvrStatusZeroConstantDivisor},
      {"DivC_32f null", [&] { return kvrsDivC_32f(nullptr, 2.0f, f, 2); }, kvrStatusNullPointer},
      {"DivC_32f len", [&] { return kvrsDivC_32f(f, 2.0f, f, 0); }, kvrStatusBadSize},
      // Complex and integer constants: pointers, then length, then the constant.
      {"DivC_32fc null", [&] { return kvrsDivC_32fc(nullptr, cz, cf, 2); }, kvrStatusNullPointer},
      {"DivC_32fc len", [&] { return kvrsDivC_32fc(cf, cz, cf, 0); }, kvrStatusBadSize},
      {"DivC_32fc (0,NaN)", [&] { return kvrsDivC_32fc(cf, cz, cf, 2); }, kvrStatusZeroConstantDivisor},
      {"DivC_64fc_I (0,0)", [&] { Kvr64fc z[1] = {{1, 1}}; return kvrsDivC_64fc_I(Kvr64fc{0, 0}, z, 1); }, kvrStatusZeroConstantDivisor},
      {"DivC_16s null", [&] { return kvrsDivC_16s_Sfs(s, 0, nullptr, 2, 0); }, kvrStatusNullPointer},
      {"DivC_16s len", [&] { return kvrsDivC_16s_Sfs(s, 0, s, 0, 0); }, kvrStatusBadSize},
      {"DivC_16s 0", [&] { return kvrsDivC_16s_ISfs(0, s, 2, 0); }, kvrStatusZeroConstantDivisor},
      {"DivC_8u 0", [&] { Kvr8u b[1] = {1}; return kvrsDivC_8u_Sfs(b, 0, b, 1, 3); }, kvrStatusZeroConstantDivisor},
      {"DivC_16sc (0,0)", [&] { Kvr16sc c[1] = {{1, 1}}; return kvrsDivC_16sc_ISfs(Kvr16sc{0, 0}, c, 1, 0); }, kvrStatusZeroConstantDivisor},
      {"Div_16s null", [&] { return kvrsDiv_16s_Sfs(s, nullptr, s, 2, 0); }, kvrStatusNullPointer},
      {"Div_8u_ISfs len", [&] { Kvr8u b[1] = {1}; return kvrsDiv_8u_ISfs(b, b, 0, 0); }, kvrStatusBadSize},
      {"Div_32fc_I null", [&] { return kvrsDiv_32fc_I(nullptr, cf, 2); }, kvrStatusNullPointer},
      {"Div_64f len", [&] { double d[1] = {1}; return kvrsDiv_64f(d, d, d, -3); }, kvrStatusBadSize},
      // Reverse division by 0 zero-fills pDst without looking at pSrc.
      {"DivCRev 0, null src", [&] { return kvrsDivCRev_16u(nullptr, 0, u, 2); }, kvrStatusOk},
      {"DivCRev 0, null dst", [&] { return kvrsDivCRev_16u(u, 0, nullptr, 2); }, kvrStatusNullPointer},
      {"DivCRev null src", [&] { return kvrsDivCRev_16u(nullptr, 3, u, 2); }, kvrStatusNullPointer},
      {"DivCRev len", [&] { return kvrsDivCRev_16u_I(3, u, 0); }, kvrStatusBadSize},
  };
  for (const auto& r : rows) EXPECT_EQ(r.fn(), r.want) << r.name;
  EXPECT_EQ(u[0], 0);
  EXPECT_EQ(u[1], 0);
  EXPECT_EQ(s[0], 1);
  EXPECT_EQ(f[0], 1.0f);
  EXPECT_EQ(cf[0].re, 1.0f);
  Kvr32fc o[2];
  EXPECT_EQ(kvrsDivC_32fc(cf, c1, o, 2), kvrStatusOk);  // (0, 1) divides
  EXPECT_EQ(o[0].re, 1.0f);
  EXPECT_EQ(o[0].im, -1.0f);
}

// ---- the chosen dispatchers against the x87 ones -------------------------------------------------------
// On x86_64 the 8u, 16s and 32f dispatchers run SSE2 rows where the caller's word allows; they
// must give the bits, statuses and warnings of the x87 dispatchers (what the x86 flavour runs)
// on the same inputs at the same addresses (the split rule reads the addresses). On i386 both
// calls run the same code.
namespace {
using kvrtest::Lcg;

// both_paths: runs chosen and reference on copies of D (divisors) and X (dividends), n elements
// at the given element offsets above a 32-byte boundary (inPlace: the result over X), and
// demands identical results and statuses.
template <class T, class Call>
void both_paths(const T* D, const T* X, int n, int offA, int offB, int offD, bool inPlace, Call call, const std::string& what) {
  const int s = int(sizeof(T));
  Buf<T> a(n, offA * s), b1(n, offB * s), b2(n, offB * s), d1(n, offD * s), d2(n, offD * s);
  std::memcpy(a.p, D, size_t(n) * sizeof(T));
  std::memcpy(b1.p, X, size_t(n) * sizeof(T));
  std::memcpy(b2.p, X, size_t(n) * sizeof(T));
  T* o1 = inPlace ? b1.p : d1.p;
  T* o2 = inPlace ? b2.p : d2.p;
  const int st1 = call(false, a.p, b1.p, o1, n), st2 = call(true, a.p, b2.p, o2, n);
  ASSERT_EQ(st1, st2) << what;
  for (int i = 0; i < n; ++i) {
    T g, w;
    std::memcpy(&g, o1 + i, sizeof(T));
    std::memcpy(&w, o2 + i, sizeof(T));
    ASSERT_EQ(std::memcmp(&g, &w, sizeof(T)), 0) << what << " at " << i << ": " << +D[i] << ", " << +X[i];
  }
}

// Integer calls under round-to-nearest, as the exported functions set it.
template <class T> struct IntCall;
template <> struct IntCall<Kvr8u> {
  int sf;
  int operator()(bool x87, const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n) const {
    kvr::x87::NearestScope nearest;
    return x87 ? kvr::ownps_qxDivX87_8u_Sfs(a, b, d, n, sf) : kvr::ownps_qxDiv_8u_Sfs(a, b, d, n, sf);
  }
};
template <> struct IntCall<Kvr16s> {
  int sf;
  int operator()(bool x87, const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n) const {
    kvr::x87::NearestScope nearest;
    return x87 ? kvr::ownps_qxDivX87_16s_Sfs(a, b, d, n, sf) : kvr::ownps_qxDiv_16s_Sfs(a, b, d, n, sf);
  }
};
int call32f(bool x87, const float* a, const float* b, float* d, int n) {
  return x87 ? kvr::ownps_qxDivX87_32f(a, b, d, n) : kvr::ownps_qxDiv_32f(a, b, d, n);
}

// Caller words: the integer forms set only the rounding (precision 24 keeps them on the x87
// unit); the float form runs under every rounding and precision.
const unsigned kIntWords[] = {kvrtest::kCwDefault, kvrtest::kCwPrec53, kvrtest::kCwPrec24, kvrtest::kCwChop};
std::vector<unsigned> float_words() {
  std::vector<unsigned> w;
  for (unsigned pc : {0x0000u, 0x0200u, 0x0300u})
    for (unsigned rc : {0x0000u, 0x0400u, 0x0800u, 0x0C00u}) w.push_back(0x007Fu | pc | rc);
  return w;
}
const unsigned kCsrs[] = {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz, 0x7F80u /* toward zero */};

// Layouts of a long row: aligned (group runs), equal offsets (element head, groups, tail),
// unequal offsets (the integer forms: element kernel alone), in place.
struct PathLayout {
  int offA, offB, offD;
  bool inPlace;
};
const PathLayout kPathLayouts[] = {{0, 0, 0, false}, {3, 3, 3, false}, {0, 0, 5, false}, {1, 1, 1, true}, {0, 2, 2, true}};

// ties16s: pairs whose quotient at sf is exactly half-way between integers, where the x87
// group kernel and a correctly rounded quotient may part.
void ties16s(int sf, size_t n, Lcg& g, std::vector<Kvr16s>& D, std::vector<Kvr16s>& X) {
  for (size_t i = 0; i < n; ++i) {
    const int j = int(g.next() % 64) * 2 + 1;
    long long d, x;
    if (sf > 15 || sf < -14) {  // the constructions below leave the type there (extremes cover the rest)
      d = 2, x = 3;
    } else if (sf >= 1) {
      d = 1 + g.next() % 200;
      x = j * d << (sf - 1);
    } else if (sf == 0) {
      d = 2 * (1 + g.next() % 100);
      x = j * (d / 2);
    } else {
      const int k = -sf;
      const long long m = 1 + g.next() % 8;
      d = m << (k + 1);
      x = j * m;
    }
    if (x > 32767 || d > 32767) x = 3, d = 2;
    const bool neg = g.next() & 1, negd = g.next() & 1;
    D.push_back(Kvr16s(negd ? -d : d));
    X.push_back(Kvr16s(neg ? -x : x));
  }
}
}  // namespace

TEST(DivPaths, Every8uPairAtEveryScaleFactor) {
  kvrtest::for_each_target([&] {
    // All 65536 pairs, each scale factor up to where every quotient is 0 or saturates, and far
    // beyond; divisors and dividends shifted against each other so groups mix zeros and ties.
    std::vector<Kvr8u> D(65536), X(65536);
    for (int i = 0; i < 65536; ++i) D[i] = Kvr8u(i >> 8), X[i] = Kvr8u(i * 7 + (i >> 8));
    std::vector<int> sfs;
    for (int sf = -18; sf <= 11; ++sf) sfs.push_back(sf);
    for (int sf : {79, 80, 81, 1000, INT_MAX, -79, -80, -81, -1000, INT_MIN}) sfs.push_back(sf);
    // The second word comes with a caller MXCSR rounding toward zero (and flushing): the rows
    // must round their conversions to nearest all the same.
    for (unsigned k = 0; k < 2; ++k)
      for (int sf : sfs)
        for (const PathLayout& L : {kPathLayouts[0], kPathLayouts[2], kPathLayouts[3]}) {
          const unsigned cw = k ? kvrtest::kCwPrec53 : kvrtest::kCwDefault;
          WithCw w(cw);
          kvrtest::WithCsr c(k ? 0xFF80u : kvrtest::kCsrDefault);
          both_paths(D.data(), X.data(), 65536, L.offA, L.offB, L.offD, L.inPlace, IntCall<Kvr8u>{sf},
                     "8u sf " + std::to_string(sf) + " cw " + std::to_string(cw));
        }
  });
}

TEST(DivPaths, Random16sTiesZerosAndExtremes) {
  kvrtest::for_each_target([&] {
    Lcg g{11};
    std::vector<int> sfs;
    for (int sf = -17; sf <= 17; ++sf) sfs.push_back(sf);
    for (int sf : {30, 80, 81, INT_MAX, -30, -80, -81, INT_MIN}) sfs.push_back(sf);
    for (int sf : sfs) {
      std::vector<Kvr16s> D = values<Kvr16s>(4096, 100 + unsigned(sf & 0xFF)), X = values<Kvr16s>(4096, 200 + unsigned(sf & 0xFF));
      // The quotients at the bounds (32768 saturates, 0 / 0) in the first groups.
      const Kvr16s fd[] = {-1, 1, -1, 0, 1, -32768, 2, -2}, fx[] = {-32768, -32768, 32767, 0, 32767, -32768, -32767, 32767};
      for (int i = 0; i < 8; ++i) D[size_t(i)] = fd[i], X[size_t(i)] = fx[i];
      ties16s(sf, 4096, g, D, X);
      // Interleave: a tie in every few groups, next to zeros, extremes and random pairs.
      for (size_t i = 0; i + 1 < D.size(); i += 7) {
        const size_t j = 4096 + g.next() % 4096;
        std::swap(D[i], D[j]);
        std::swap(X[i], X[j]);
      }
      const int n = int(D.size());
      for (unsigned cw : kIntWords)
        for (unsigned csr : kCsrs)
          for (const PathLayout& L : kPathLayouts) {
            WithCw w(cw);
            kvrtest::WithCsr c(csr);
            both_paths(D.data(), X.data(), n, L.offA, L.offB, L.offD, L.inPlace, IntCall<Kvr16s>{sf},
                       "16s sf " + std::to_string(sf) + " cw " + std::to_string(cw) + " csr " + std::to_string(csr));
            EXPECT_TRUE(c.unchanged());
          }
    }
  });
}

// The group rows look for ties with a branch while they are rare and fill a slot per block
// while they are frequent: isolated ties, bursts and the switches between them must all reach
// the x87 group kernel. Odd divisors give no tie; a tie is an even divisor 2j over (2k+1)j.
template <class T> void tie_runs(Lcg& g, int n, std::vector<T>& D, std::vector<T>& X) {
  D.resize(size_t(n));
  X.resize(size_t(n));
  const int hi = sizeof(T) == 1 ? 255 : 30000;
  for (int i = 0; i < n; ++i) {
    D[size_t(i)] = T(int(g.next() % unsigned(hi)) | 1);
    X[size_t(i)] = T(g.next() % unsigned(hi + 1));
  }
  auto tie_at = [&](int i) {
    const int j = 1 + int(g.next() % 100), k = int(g.next() % (sizeof(T) == 1 ? 2u : 100u));
    D[size_t(i)] = T(2 * j);
    X[size_t(i)] = T((2 * k + 1) * j);
  };
  const int B = 16 / int(sizeof(T));  // lanes per block
  for (int i = 0; i < n / 4; i += 37 * B) tie_at(i + int(g.next() % unsigned(B)));        // isolated
  for (int i = n / 4; i < n / 2; i += B) tie_at(i + int(g.next() % unsigned(B)));          // a burst
  for (int i = n / 2; i < n; i += (g.next() % 8 ? 23 : 1) * B) tie_at(i + int(g.next() % unsigned(B)));  // mixed
}
TEST(DivPaths, IsolatedAndFrequentTies) {
  kvrtest::for_each_target([&] {
    Lcg g{29};
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwPrec53})
      for (int sf : {0, -2, 1})
        for (int L : {0, 1, 3}) {
          WithCw w(cw);
          const PathLayout& P = kPathLayouts[L];
          const std::string what = " sf " + std::to_string(sf) + " cw " + std::to_string(cw) + " layout " + std::to_string(L);
          std::vector<Kvr8u> D8, X8;
          tie_runs(g, 12000, D8, X8);
          both_paths(D8.data(), X8.data(), 12000, P.offA, P.offB, P.offD, P.inPlace, IntCall<Kvr8u>{sf}, "8u" + what);
          std::vector<Kvr16s> D16, X16;
          tie_runs(g, 12000, D16, X16);
          both_paths(D16.data(), X16.data(), 12000, P.offA, P.offB, P.offD, P.inPlace, IntCall<Kvr16s>{sf}, "16s" + what);
        }
  });
}

TEST(DivPaths, IntegerLengthsAndOffsets) {
  kvrtest::for_each_target([&] {
    const auto D16 = values<Kvr16s>(96, 61), X16 = values<Kvr16s>(96, 62);
    std::vector<Kvr8u> D8(96), X8(96);
    for (int i = 0; i < 96; ++i) D8[i] = Kvr8u(D16[i] & 7), X8[i] = Kvr8u(X16[i]);
    for (int sf : {0, 1, -1, -16, 9})
      for (int n = 0; n <= 80; ++n)
        for (int off = 0; off < 4; ++off)
          for (const PathLayout& L : {PathLayout{off, off, off, false}, PathLayout{off, (off + 1) % 4, (off + 3) % 4, false},
                                      PathLayout{off, off, off, true}}) {
            const std::string what = "len " + std::to_string(n) + " off " + std::to_string(off) + " sf " + std::to_string(sf);
            both_paths(D16.data(), X16.data(), n, L.offA, L.offB, L.offD, L.inPlace, IntCall<Kvr16s>{sf}, "16s " + what);
            both_paths(D8.data(), X8.data(), n, L.offA, L.offB, L.offD, L.inPlace, IntCall<Kvr8u>{sf}, "8u " + what);
          }
  });
}

namespace {
float fbits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
// Float operands: signed zeros, subnormals, the smallest normals and their neighbours, values
// near overflow, infinities, quiet and signalling NaNs with payloads, small integers (exact
// quotients), powers of two, and random bits.
std::vector<float> float_edges() {
  std::vector<float> v;
  for (uint32_t u : {0x00000000u, 0x00000001u, 0x00000002u, 0x00000003u, 0x000FFFFFu, 0x00400000u, 0x007FFFFFu, 0x00800000u,
                     0x00800001u, 0x00FFFFFFu, 0x01000000u, 0x0C000000u, 0x33800000u, 0x3F800000u, 0x3F800001u, 0x3FFFFFFFu,
                     0x4B000000u, 0x5F000000u, 0x7E800000u, 0x7F000000u, 0x7F7FFFFEu, 0x7F7FFFFFu, 0x7F800000u, 0x7FC00000u,
                     0x7FC00123u, 0x7F800001u, 0x7FA00055u})
    for (uint32_t sign : {0u, 0x80000000u}) v.push_back(fbits(u | sign));
  for (int k = 1; k <= 12; ++k) v.push_back(float(k)), v.push_back(-float(3 * k));
  return v;
}
// float_set: n (divisor, dividend) pairs: edges against edges, exact quotients (q * d with
// short significands), quotients at the subnormal midpoints (d * odd * 2^-150), tiny and huge
// quotients, and random bits.
void float_set(size_t n, Lcg& g, std::vector<float>& D, std::vector<float>& X) {
  const std::vector<float> e = float_edges();
  for (size_t i = 0; i < n; ++i) {
    float d, x;
    switch (g.next() % 6) {
      case 0: d = e[g.next() % e.size()], x = e[g.next() % e.size()]; break;
      case 1: {
        d = std::ldexp(float(1 + g.next() % 4096), int(g.next() % 120) - 60);
        x = d * float(1 + g.next() % 4096) * ((g.next() & 1) ? -1.0f : 1.0f);
        break;
      }
      case 2: {
        const int k = int(g.next() % 20);
        d = std::ldexp(float(2 * (g.next() % 512) + 1), k);
        x = std::ldexp(d * float(2 * (g.next() % 8) + 1), -150);
        if (g.next() & 1) d = -d;
        break;
      }
      case 3: d = fbits((g.next() & 0x807FFFFFu) | 0x7E000000u), x = fbits(g.next() & 0x80FFFFFFu); break;
      case 4: d = fbits(g.next() & 0x80FFFFFFu), x = fbits((g.next() & 0x807FFFFFu) | 0x7E800000u); break;
      default: d = fbits(g.next()), x = fbits(g.next()); break;
    }
    D.push_back(d);
    X.push_back(x);
  }
}
}  // namespace

TEST(DivPaths, FloatBoundarySetsUnderEveryWordAndMxcsr) {
  kvrtest::for_each_target([&] {
    Lcg g{29};
    std::vector<float> D, X;
    float_set(6000, g, D, X);
    // A run of regular quotients with one odd lane per group here and there, so the fallback of
    // single groups inside a clean block is reached as well.
    for (int i = 0; i < 2000; ++i) D.push_back(float(1 + i % 97)), X.push_back(float(i) * 0.37f);
    for (size_t i = 6000; i < D.size(); i += 37) D[i] = (i & 1) ? 0.0f : NAN;
    const int n = int(D.size());
    for (unsigned cw : float_words())
      for (unsigned csr : kCsrs) {
        WithCw w(cw);
        kvrtest::WithCsr c(csr);
        for (const PathLayout& L : {kPathLayouts[0], kPathLayouts[1], kPathLayouts[2], kPathLayouts[3]})
          both_paths(D.data(), X.data(), n, L.offA, L.offB, L.offD, L.inPlace, call32f,
                     "32f cw " + std::to_string(cw) + " csr " + std::to_string(csr));
        EXPECT_TRUE(w.unchanged());
        EXPECT_TRUE(c.unchanged());
      }
  });
}

TEST(DivPaths, FloatLengthsAndOffsets) {
  kvrtest::for_each_target([&] {
    Lcg g{31};
    std::vector<float> D, X;
    float_set(96, g, D, X);
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwUp, kvrtest::kCwPrec53})
      for (int n = 0; n <= 80; ++n)
        for (int off = 0; off < 4; ++off)
          for (const PathLayout& L : {PathLayout{off, off, off, false}, PathLayout{off, (off + 1) % 4, (off + 2) % 4, false},
                                      PathLayout{off, off, off, true}}) {
            WithCw w(cw);
            both_paths(D.data(), X.data(), n, L.offA, L.offB, L.offD, L.inPlace, call32f,
                       "32f len " + std::to_string(n) + " off " + std::to_string(off));
          }
  });
}
