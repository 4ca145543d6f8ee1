// tests/kvrs/math/Sqr_test.cpp: kvrsSqr_*, against exact integer squares and exact float products.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kvrs.h"
#include "common/sat.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/offsets.h"

using kvrtest::bits;
using kvrtest::Canary;

namespace {

// Compares vector squaring results with references computed in wider arithmetic, 64-bit integers
// for the integer forms and double or long double for the floating ones. The integer tests build a
// row of inputs, run it once per scale factor, rescale the exact square through kvr::scale and
// then repeat the call in place on a copy. The floating tests do the same under several x87
// control words and check that the word comes back unchanged. These four extreme scale factors are
// appended to each integer sweep, so shift counts far beyond the word size are exercised too.
const int kEdgeSf[] = {INT_MIN, -100, INT_MAX, 100};

TEST(Sqr, ChecksPointersThenLengthAndWritesNothing) {
  Kvr8u a[1] = {3}, b[1] = {9};
  Kvr16u c[1] = {3}, d[1] = {9};
  Kvr16s e[1] = {3}, f[1] = {9};
  Kvr16sc g[1] = {{3, 4}}, h[1] = {{9, 9}};
  Kvr32f i[1] = {3}, j[1] = {9};
  Kvr64f k[1] = {3}, l[1] = {9};
  Kvr32fc m[1] = {{3, 4}}, n[1] = {{9, 9}};
  Kvr64fc o[1] = {{3, 4}}, p[1] = {{9, 9}};
  // Entry 9, the 16s in-place call with both a null pointer and length 0, settles the order of the
  // checks: it must give the pointer status -8, not the length status -6.
  const KvrStatus st[] = {
      kvrsSqr_8u_Sfs(nullptr, b, 1, 0),   kvrsSqr_8u_Sfs(a, b, 0, 0),      kvrsSqr_8u_ISfs(nullptr, 1, 0),
      kvrsSqr_8u_ISfs(b, 0, 0),           kvrsSqr_16u_Sfs(c, nullptr, 1, 0), kvrsSqr_16u_Sfs(c, d, 0, 0),
      kvrsSqr_16u_ISfs(d, -1, 0),         kvrsSqr_16s_Sfs(nullptr, f, 1, 0), kvrsSqr_16s_Sfs(e, f, 0, 0),
      kvrsSqr_16s_ISfs(nullptr, 0, 0),    kvrsSqr_16sc_Sfs(g, nullptr, 1, 0), kvrsSqr_16sc_Sfs(g, h, 0, 0),
      kvrsSqr_16sc_ISfs(h, 0, 0),         kvrsSqr_32f(nullptr, j, 1),      kvrsSqr_32f(i, j, 0),
      kvrsSqr_32f_I(j, 0),                kvrsSqr_64f(k, nullptr, 1),      kvrsSqr_64f(k, l, 0),
      kvrsSqr_64f_I(nullptr, 1),          kvrsSqr_32fc(m, nullptr, 1),     kvrsSqr_32fc(m, n, 0),
      kvrsSqr_32fc_I(n, 0),               kvrsSqr_64fc(nullptr, p, 1),     kvrsSqr_64fc(o, p, 0),
      kvrsSqr_64fc_I(nullptr, 3),
  };
  // Matched to st by position, -8 for a null pointer and -6 for a length below 1. A call added to
  // st needs its status at the same index here, because the loop takes its bound from st alone.
  const KvrStatus want[] = {-8, -6, -8, -6, -8, -6, -6, -8, -6, -8, -8, -6, -6, -8, -6, -6, -8, -6, -8, -8, -6, -6, -8, -6, -8};
  for (size_t s = 0; s < sizeof st / sizeof st[0]; ++s) EXPECT_EQ(st[s], want[s]) << s;
  EXPECT_EQ(b[0], 9);
  EXPECT_EQ(d[0], 9);
  EXPECT_EQ(f[0], 9);
  EXPECT_EQ(h[0].re, 9);
  EXPECT_EQ(j[0], 9.0f);
  EXPECT_EQ(l[0], 9.0);
  EXPECT_EQ(n[0].re, 9.0f);
  EXPECT_EQ(p[0].re, 9.0);
}

// ---- unsigned and signed real squares: every input at every scale factor --------------------------
template <class T, class Fn, class FnI>
void exhaustive(Fn fn, FnI fnI, int sfLo, int sfHi, int offset_bytes) {
  // The limits are held as int64_t so that hi - lo + 1 cannot overflow: it gives 256 for 8-bit
  // types and 65536 for 16-bit ones. Element i then holds lo + i, which lets the checks below
  // recover the input from its index.
  const int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  const int n = int(hi - lo + 1);
  Canary<T> src(n, offset_bytes), dst(n, 0);
  for (int i = 0; i < n; ++i) src[i] = T(lo + i);
  std::vector<int> sfs;
  for (int sf = sfLo; sf <= sfHi; ++sf) sfs.push_back(sf);
  sfs.insert(sfs.end(), std::begin(kEdgeSf), std::end(kEdgeSf));
  for (int sf : sfs) {
    // The ASSERT macros return from the enclosing function, so this helper has to stay void, and
    // the first mismatch ends the sweep instead of printing thousands of failures.
    ASSERT_EQ(fn(src.data(), dst.data(), n, sf), kvrStatusOk);
    for (int i = 0; i < n; ++i) {
      // Squaring in 64 bits keeps the reference exact: 65535 * 65535 is 4294836225, which a signed
      // 32-bit product could not hold.
      const int64_t x = lo + i;
      ASSERT_EQ(dst[i], kvr::scale<T>(x * x, sf)) << "x " << x << " sf " << sf;
    }
    // In place, from an odd start and an odd length (head and tail elements).
    std::vector<T> ip(src.data() + 1, src.data() + n);
    // The copy is rebuilt for each scale factor because the call overwrites it. It starts at input
    // 1, so its element i corresponds to dst[i + 1].
    ASSERT_EQ(fnI(ip.data(), n - 1, sf), kvrStatusOk);
    for (int i = 0; i < n - 1; ++i) ASSERT_EQ(ip[i], dst[i + 1]) << "in place, sf " << sf;
  }
  // Checked once after the sweep, so a write outside the destination at any of the scale factors
  // is still reported here.
  EXPECT_TRUE(dst.intact());
}

// The sweep reaches past both ends of the useful range. At -8 even 1 becomes 256 and saturates to
// 255, while at 17 the largest square, 65025, is below half of 131072 and gives 0.
TEST(Sqr, Integer8uEveryInputEveryScale) {
  exhaustive<Kvr8u>(kvrsSqr_8u_Sfs, kvrsSqr_8u_ISfs, -10, 18, 1);
}
// At -16 an input of 1 already saturates, and at 33 the largest square, 4294836225, falls just
// under half a unit and rounds to 0.
TEST(Sqr, Integer16uEveryInputEveryScale) {
  exhaustive<Kvr16u>(kvrsSqr_16u_Sfs, kvrsSqr_16u_ISfs, -17, 34, 2);
}
// The largest square is 2^30, from -32768. At 31 it is exactly one half, which goes to the even
// value 0, and at -15 an input of 1 gives 32768 and saturates to 32767.
TEST(Sqr, Integer16sEveryInputEveryScale) {
  exhaustive<Kvr16s>(kvrsSqr_16s_Sfs, kvrsSqr_16s_ISfs, -16, 33, 2);
}

TEST(Sqr, ListedValues) {
  struct Row {
    int sf;
    int x;
    int want8u, want16s;
  };
  // 16 squared is 256, which saturates only in 8 bits. At scale 3 the squares are divided by 8: 9
  // gives 1.125 and so 1, while 4 gives 0.5 and 36 gives 4.5, two ties that go to the even values
  // 0 and 4.
  const Row rows[] = {{0, 15, 225, 225}, {0, 16, 255, 256}, {3, 3, 1, 1}, {3, 2, 0, 0}, {3, 6, 4, 4}};
  for (const Row& r : rows) {
    Kvr8u a = Kvr8u(r.x), b;
    Kvr16s c = Kvr16s(r.x), d;
    kvrsSqr_8u_Sfs(&a, &b, 1, r.sf);
    kvrsSqr_16s_Sfs(&c, &d, 1, r.sf);
    EXPECT_EQ(b, r.want8u) << r.x << " " << r.sf;
    EXPECT_EQ(d, r.want16s) << r.x << " " << r.sf;
  }
  const Kvr16s m = -32768;
  // The square of -32768 is 2^30. Scale 15 leaves 32768, one above the 16-bit limit, 16 leaves
  // 16384, 30 leaves 1, and 31 leaves a tie that goes to 0.
  const int sfs[] = {0, 15, 16, 30, 31};
  const int wants[] = {32767, 32767, 16384, 1, 0};
  for (int i = 0; i < 5; ++i) {
    Kvr16s o;
    kvrsSqr_16s_Sfs(&m, &o, 1, sfs[i]);
    EXPECT_EQ(o, wants[i]) << sfs[i];
  }
  // These neighbours straddle the rounding point at scale 32: 46341 squared is 2147488281, just
  // above 2^31, and 46340 squared is 2147395600, just below it.
  const Kvr16u u[2] = {46341, 46340};
  Kvr16u uo[2];
  kvrsSqr_16u_Sfs(u, uo, 2, 32);
  EXPECT_EQ(uo[0], 1);
  EXPECT_EQ(uo[1], 0);
}

// ---- complex 16-bit squares: each part by itself, exactly -------------------------------------------
TEST(Sqr, Integer16scPartsAreExactAtEveryScale) {
  std::mt19937 g(2);
  const int n = 4099;
  // One element more than n, so the same length can also be read from v[1].
  std::vector<Kvr16sc> v(n + 1);
  const int16_t ext[] = {-32768, -32767, -1, 0, 1, 181, 32767, 16384, -16384};
  for (int i = 0; i < n + 1; ++i) {
    // The first 81 elements pair each of the nine listed values with each other one and with
    // itself, i % 9 choosing the real part and i / 9 the imaginary part.
    if (i < 81) {
      v[i].re = ext[i % 9];
      v[i].im = ext[i / 9];
    } else {
      v[i].re = int16_t(g());
      // Every third imaginary part is kept within 0 to 299, mixing strongly unequal parts in with
      // the full-range ones.
      v[i].im = int16_t(i % 3 ? int16_t(g()) : int16_t(g() % 300));
    }
  }
  std::vector<int> sfs;
  for (int sf = -17; sf <= 33; ++sf) sfs.push_back(sf);
  sfs.insert(sfs.end(), std::begin(kEdgeSf), std::end(kEdgeSf));
  for (int sf : sfs)
    for (int off : {0, 1}) {
      std::vector<Kvr16sc> o(n), ip(v.begin() + off, v.begin() + off + n);
      ASSERT_EQ(kvrsSqr_16sc_Sfs(v.data() + off, o.data(), n, sf), kvrStatusOk);
      ASSERT_EQ(kvrsSqr_16sc_ISfs(ip.data(), n, sf), kvrStatusOk);
      for (int i = 0; i < n; ++i) {
        // 64-bit operands are needed because 2 * a * b reaches 2^31 when both parts are -32768,
        // one more than a signed 32-bit integer holds.
        const int64_t a = v[i + off].re, b = v[i + off].im;
        const int16_t re = kvr::scale<int16_t>(a * a - b * b, sf), im = kvr::scale<int16_t>(2 * a * b, sf);
        ASSERT_EQ(o[i].re, re) << a << "," << b << " sf " << sf;
        ASSERT_EQ(o[i].im, im) << a << "," << b << " sf " << sf;
        ASSERT_EQ(ip[i].re, re);
        ASSERT_EQ(ip[i].im, im);
      }
    }
  // (-32768, -32768): (0, 32767) at 0 and (0, 1) at 31.
  const Kvr16sc m = {-32768, -32768};
  Kvr16sc r;
  kvrsSqr_16sc_Sfs(&m, &r, 1, 0);
  EXPECT_EQ(r.re, 0);
  EXPECT_EQ(r.im, 32767);
  kvrsSqr_16sc_Sfs(&m, &r, 1, 31);
  EXPECT_EQ(r.re, 0);
  EXPECT_EQ(r.im, 1);
}

// ---- floating squares ----------------------------------------------------------------------------------
// Operands with short significands make every product and sum exact, so the expected value is the
// exact one in any precision; float squares of any float are exact in double.
TEST(Sqr, FloatingFormsAreExactWhereTheArithmeticIs) {
  std::mt19937 g(6);
  const int n = 37;
  std::vector<float> f(n), fo(n);
  std::vector<double> d(n), dod(n);
  std::vector<Kvr32fc> c(n), co(n);
  std::vector<Kvr64fc> z(n), zo(n);
  for (int i = 0; i < n; ++i) {
    f[i] = std::ldexp(float(int32_t(g())), -20);
    // The integer has at most 26 bits, so its square has at most 52 and fits a double's 53-bit
    // significand whatever the power of two.
    d[i] = std::ldexp(double(int32_t(g() >> 6)), int(g() % 40) - 20);
    // Parts stay within 2000 of zero, so the real result is at most 4000000 in magnitude and the
    // imaginary one at most 8000000, both below 2^24 and therefore exact in float.
    c[i] = {float(int(g() % 4001) - 2000), float(int(g() % 4001) - 2000)};
    z[i] = {double(int32_t(g() >> 8)), double(int32_t(g() >> 8))};
  }
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwPrec53}) {
    kvrtest::WithCw w(cw);
    ASSERT_EQ(kvrsSqr_32f(f.data(), fo.data(), n), kvrStatusOk);
    ASSERT_EQ(kvrsSqr_64f(d.data(), dod.data(), n), kvrStatusOk);
    ASSERT_EQ(kvrsSqr_32fc(c.data(), co.data(), n), kvrStatusOk);
    ASSERT_EQ(kvrsSqr_64fc(z.data(), zo.data(), n), kvrStatusOk);
    EXPECT_TRUE(w.unchanged());
    for (int i = 0; i < n; ++i) {
      // The real float squares can need more bits than a float holds, so their last bit depends on
      // the rounding in force. They are compared only under the default word, while the exact
      // forms are compared under all three.
      if (cw == kvrtest::kCwDefault) {
        EXPECT_EQ(fo[i], float(double(f[i]) * f[i])) << i;
      }
      EXPECT_EQ(dod[i], d[i] * d[i]) << i;
      const double a = c[i].re, b = c[i].im;
      EXPECT_EQ(co[i].re, float(a * a - b * b));
      EXPECT_EQ(co[i].im, float(2 * a * b));
      const long double p = z[i].re, q = z[i].im;
      EXPECT_EQ(zo[i].re, double(p * p - q * q));
      EXPECT_EQ(zo[i].im, double(2 * p * q));
    }
  }
  Kvr32fc c34 = {3, 4};
  ASSERT_EQ(kvrsSqr_32fc_I(&c34, 1), kvrStatusOk);
  EXPECT_EQ(c34.re, -7.0f);
  EXPECT_EQ(c34.im, 24.0f);
  Kvr64fc z34 = {3, 4};
  ASSERT_EQ(kvrsSqr_64fc_I(&z34, 1), kvrStatusOk);
  EXPECT_EQ(z34.re, -7.0);
  EXPECT_EQ(z34.im, 24.0);
  // The in-place forms work on copies because f and d still supply the expected values.
  std::vector<float> fi = f;
  std::vector<double> di = d;
  ASSERT_EQ(kvrsSqr_32f_I(fi.data(), n), kvrStatusOk);
  ASSERT_EQ(kvrsSqr_64f_I(di.data(), n), kvrStatusOk);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(fi[i], float(double(f[i]) * f[i]));
    EXPECT_EQ(di[i], d[i] * d[i]);
  }
  // Overflow to infinity and NaN propagation, without any warning.
  float big[2] = {1e30f, std::nanf("")};
  // 1e30 squared is 1e60, far above the largest float, and the status must still be Ok.
  ASSERT_EQ(kvrsSqr_32f_I(big, 2), kvrStatusOk);
  EXPECT_TRUE(std::isinf(big[0]));
  EXPECT_TRUE(std::isnan(big[1]));
}

// The square is rounded once, at the store, under the caller's rounding: a float square that is
// not exact comes out below the exact value when the caller truncates.
TEST(Sqr, FloatSquareRoundsUnderTheCallersMode) {
  const float x = 1.0f + 0x1p-12f + 0x1p-23f;  // x^2 needs more than 24 bits
  // A double holds this square exactly: its lowest term is 2^-46, well inside 53 bits. That makes
  // both strict comparisons below meaningful.
  const double exact = double(x) * x;
  float up, chop;
  {
    kvrtest::WithCw w(kvrtest::kCwUp);
    kvrsSqr_32f(&x, &up, 1);
  }
  {
    kvrtest::WithCw w(kvrtest::kCwChop);
    kvrsSqr_32f(&x, &chop, 1);
  }
  EXPECT_GT(double(up), exact);
  EXPECT_LT(double(chop), exact);
}


// Rows at odd byte offsets give the bits of aligned rows, in and out of place, across the
// kernels each scale factor selects.
TEST(SqrRows, AnyByteOffset) {
  using R = const kvrtest::Rows&;
  // The sizes in each row are element sizes in bytes, such as 4 for 16sc and 16 for 64fc. The
  // in-place lambdas use only r.dst, as input and output at once, and the floating ones ignore the
  // scale factor.
  const kvrtest::RowCase cases[] = {
      {"Sqr_16s_Sfs", {2}, 2, [](R r, int n, int sf) { return kvrsSqr_16s_Sfs((const Kvr16s*)r.src[0], (Kvr16s*)r.dst, n, sf); }},
      {"Sqr_16s_ISfs", {2}, 2, [](R r, int n, int sf) { return kvrsSqr_16s_ISfs((Kvr16s*)r.dst, n, sf); }},
      {"Sqr_16u_Sfs", {2}, 2, [](R r, int n, int sf) { return kvrsSqr_16u_Sfs((const Kvr16u*)r.src[0], (Kvr16u*)r.dst, n, sf); }},
      {"Sqr_16u_ISfs", {2}, 2, [](R r, int n, int sf) { return kvrsSqr_16u_ISfs((Kvr16u*)r.dst, n, sf); }},
      {"Sqr_16sc_Sfs", {4}, 4, [](R r, int n, int sf) { return kvrsSqr_16sc_Sfs((const Kvr16sc*)r.src[0], (Kvr16sc*)r.dst, n, sf); }},
      {"Sqr_16sc_ISfs", {4}, 4, [](R r, int n, int sf) { return kvrsSqr_16sc_ISfs((Kvr16sc*)r.dst, n, sf); }},
      {"Sqr_32fc", {8}, 8, [](R r, int n, int) { return kvrsSqr_32fc((const Kvr32fc*)r.src[0], (Kvr32fc*)r.dst, n); }},
      {"Sqr_32fc_I", {8}, 8, [](R r, int n, int) { return kvrsSqr_32fc_I((Kvr32fc*)r.dst, n); }},
      {"Sqr_64fc", {16}, 16, [](R r, int n, int) { return kvrsSqr_64fc((const Kvr64fc*)r.src[0], (Kvr64fc*)r.dst, n); }},
      {"Sqr_64fc_I", {16}, 16, [](R r, int n, int) { return kvrsSqr_64fc_I((Kvr64fc*)r.dst, n); }},
  };
  // At -40 non-zero results saturate and at 40 every integer result is 0, with ordinary scales
  // between them.
  kvrtest::same_bits_at_offsets(cases, {-40, -3, 0, 1, 5, 40});
}

}  // namespace
