// tests/kvri/stats/CompareEps_test.cpp: kvriCompareEqualEps_32f_*, kvriCompareEqualEpsC_32f_*
// (kvri/stats/CompareEps.cpp): a table of pairs and tolerances with known answers, the check
// order, and every form over a small image with padded steps and alpha left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Pair { float a, b, eps; int want; const char* why; };
const Pair kPairs[] = {
    {1.0f, 1.0f, 0.0f, 1, "equal values, eps 0"},
    {0.0f, -0.0f, 0.0f, 1, "+0 equals -0"},
    {1.0f, 1.0f, -0.0f, 1, "eps -0 acts as 0"},
    {1.0f, 1.5f, -0.0f, 0, "eps -0 refuses a difference"},
    {1.0f, 2.0f, kNaN, 1, "a NaN eps accepts everything"},
    {kNaN, 2.0f, 0.0f, 1, "NaN in the first operand agrees"},
    {2.0f, kNaN, 0.0f, 1, "NaN in the second operand agrees"},
    {kInf, kInf, 0.0f, 1, "inf - inf is NaN, which agrees"},
    {kInf, 1.0f, 3e38f, 0, "inf against a finite value"},
    {kInf, -kInf, 3e38f, 0, "inf against -inf"},
    {kInf, 1.0f, kInf, 1, "inf against a finite value, eps inf"},
    {1.0f, 1.25f, 0.25f, 1, "the bound itself agrees"},
    {1.0f, 0x3p-26f, 0x1.fffffep-1f, 0, "1 - 3*2^-26 exceeds the float below 1 unless rounded to single"},
};

TEST(CompareEqualEps, PairsWithKnownAnswers) {
  for (const Pair& p : kPairs) {
    Kvr8u d = 77;
    ASSERT_EQ(kvriCompareEqualEps_32f_C1R(&p.a, 4, &p.b, 4, &d, 1, KvriSize{1, 1}, p.eps), kvrStatusOk) << p.why;
    EXPECT_EQ(d, p.want) << p.why;
    d = 77;
    ASSERT_EQ(kvriCompareEqualEpsC_32f_C1R(&p.b, 4, p.a, &d, 1, KvriSize{1, 1}, p.eps), kvrStatusOk) << p.why;
    EXPECT_EQ(d, p.want) << p.why << " (constant form)";
  }
}

// Constant minus pixel, not pixel minus constant, under the caller's word: with c = 1,
// p = 2^-40, eps = 1 - 2^-24 and a caller word of 24-bit precision rounding upward, c - p
// rounds up to 1 > eps (disagree), while p - c rounds up to -(1 - 2^-24), whose magnitude is
// eps (agree). The two-image form with the operands the other way round shows the second.
TEST(CompareEqualEps, ConstantFormSubtractsThePixelFromTheConstant) {
  const float c = 1.0f, p = 0x1p-40f, eps = 0x1.fffffep-1f;
  Kvr8u d = 77;
  {
    kvrtest::WithCw cw(0x0B7F & ~0x0300u);  // 24-bit precision, upward
    ASSERT_EQ(kvriCompareEqualEpsC_32f_C1R(&p, 4, c, &d, 1, KvriSize{1, 1}, eps), kvrStatusOk);
    EXPECT_TRUE(cw.unchanged());
  }
  EXPECT_EQ(d, 0) << "1 - 2^-40 rounded up at 24 bits is 1, above eps";
  {
    kvrtest::WithCw cw(0x0B7F & ~0x0300u);
    ASSERT_EQ(kvriCompareEqualEps_32f_C1R(&p, 4, &c, 4, &d, 1, KvriSize{1, 1}, eps), kvrStatusOk);
  }
  EXPECT_EQ(d, 1) << "2^-40 - 1 rounded up at 24 bits is -(1 - 2^-24), within eps";
}

TEST(CompareEqualEps, ChecksInOrderAndWriteNothing) {
  Image<Kvr32f> a(3, 2, 3), b(3, 2, 3);
  Image<Kvr8u> d(3, 2, 1);
  const Kvr32f v[3] = {1, 2, 3};
  struct Row { const Kvr32f* a; int step; KvriSize roi; float eps; KvrStatus want; };
  const Row rows[] = {
      {nullptr, 0, {0, 2}, -1.0f, kvrStatusNullPointer},
      {a.roi(), 0, {0, 2}, -1.0f, kvrStatusBadStep},
      {a.roi(), 36, {0, 2}, -1.0f, kvrStatusBadSize},
      {a.roi(), 36, {3, 2}, -1.0f, kvrStatusNegativeEpsilon},
      {a.roi(), 36, {3, 2}, -kInf, kvrStatusNegativeEpsilon},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(kvriCompareEqualEps_32f_C3R(r.a, r.step, b.roi(), b.step(), d.roi(), d.step(), r.roi, r.eps), r.want);
    EXPECT_EQ(kvriCompareEqualEpsC_32f_C3R(r.a, r.step, v, d.roi(), d.step(), r.roi, r.eps), r.want);
    EXPECT_TRUE(d.unchanged());
  }
  EXPECT_EQ(kvriCompareEqualEpsC_32f_AC4R(a.roi(), 0, nullptr, d.roi(), d.step(), KvriSize{3, 2}, 1.0f), kvrStatusNullPointer);
}

// Every form over an image: channel c of each pixel against the same channel of the second
// image or value[c]; a pixel agrees only if all three channels do; alpha (poisoned with NaN
// and canaries) is never read.
TEST(CompareEqualEps, AllChannelsMustAgree) {
  const int w = 19, h = 3;
  const float eps = 0.5f;
  auto fa = [](int x, int y, int c) { return float((x * 7 + y * 3 + c) % 5) * 0.375f; };
  auto fb = [](int x, int y, int c) { return float((x * 5 + y + 2 * c) % 4) * 0.375f; };
  const Kvr32f v[3] = {0.25f, 0.75f, 1.0f};
  for (int ch : {1, 3, 4}) {
    const int used = ch == 1 ? 1 : 3;
    Image<Kvr32f> a(w, h, ch, 8, 4), b(w, h, ch, 12, 0);
    a.fill(fa, used);
    b.fill(fb, used);
    auto want2 = [&](int x, int y, int) {
      bool t = true;
      for (int c = 0; c < used; ++c) t = t && std::fabs(double(fa(x, y, c)) - fb(x, y, c)) <= eps;
      return Kvr8u(t);
    };
    auto wantc = [&](int x, int y, int) {
      bool t = true;
      for (int c = 0; c < used; ++c) t = t && std::fabs(double(v[ch == 1 ? 0 : c]) - fa(x, y, c)) <= eps;
      return Kvr8u(t);
    };
    Image<Kvr8u> d2(w, h, 1, 5, 3), dc(w, h, 1, 2, 1);
    const KvriSize roi{w, h};
    KvrStatus s2, sc;
    if (ch == 1) {
      s2 = kvriCompareEqualEps_32f_C1R(a.roi(), a.step(), b.roi(), b.step(), d2.roi(), d2.step(), roi, eps);
      sc = kvriCompareEqualEpsC_32f_C1R(a.roi(), a.step(), v[0], dc.roi(), dc.step(), roi, eps);
    } else if (ch == 3) {
      s2 = kvriCompareEqualEps_32f_C3R(a.roi(), a.step(), b.roi(), b.step(), d2.roi(), d2.step(), roi, eps);
      sc = kvriCompareEqualEpsC_32f_C3R(a.roi(), a.step(), v, dc.roi(), dc.step(), roi, eps);
    } else {
      s2 = kvriCompareEqualEps_32f_AC4R(a.roi(), a.step(), b.roi(), b.step(), d2.roi(), d2.step(), roi, eps);
      sc = kvriCompareEqualEpsC_32f_AC4R(a.roi(), a.step(), v, dc.roi(), dc.step(), roi, eps);
    }
    ASSERT_EQ(s2, kvrStatusOk);
    ASSERT_EQ(sc, kvrStatusOk);
    EXPECT_TRUE(d2.check(1, want2)) << ch;
    EXPECT_TRUE(dc.check(1, wantc)) << ch;
  }
}

}  // namespace
