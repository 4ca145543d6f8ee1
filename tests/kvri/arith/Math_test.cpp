// tests/kvri/arith/Math_test.cpp: kvriAbs, kvriSqr and kvriSqrt of images (kvri/arith/Math.cpp):
// every sample against the vector primitive on that sample alone (the primitives have their
// own tests against closed forms), the integer squares and roots against exact integer
// arithmetic as well, the AC4 32f absolute value against the sign bit cleared and a NaN made
// quiet, and the statuses, row advance and buffer failure of the image forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvrs.h"
#include "kvri/arith/unary_rows.h"
#include "kvri/arith/sweep_names.h"

namespace {

template <class T> using Prim = KvrStatus (*)(const T*, T*, int);
template <class T> using PrimSfs = KvrStatus (*)(const T*, T*, int, int);

// abs_x87: what the x87 unit gives: the sign bit cleared, a signalling NaN made quiet.
KvrStatus abs_x87(const Kvr32f* s, Kvr32f* d, int len) {
  for (int i = 0; i < len; ++i) {
    uint32_t b;
    std::memcpy(&b, s + i, 4);
    b &= 0x7FFFFFFFu;
    if (b > 0x7F800000u) b |= 0x00400000u;
    std::memcpy(d + i, &b, 4);
  }
  return kvrStatusOk;
}

template <class T> struct Case {
  const char* name;
  KvrStatus (*r)(const T*, int, T*, int, KvriSize);
  KvrStatus (*ir)(T*, int, KvriSize);
  int ch, used;
  Prim<T> ref;
};
template <class T> struct SfsCase {
  const char* name;
  KvrStatus (*r)(const T*, int, T*, int, KvriSize, int);
  KvrStatus (*ir)(T*, int, KvriSize, int);
  int ch, used;
  PrimSfs<T> ref;
};
const Case<Kvr16s> kAbs16s[] = {
    {"kvriAbs_16s_C1R", kvriAbs_16s_C1R, kvriAbs_16s_C1IR, 1, 1, kvrsAbs_16s},
    {"kvriAbs_16s_C3R", kvriAbs_16s_C3R, kvriAbs_16s_C3IR, 3, 3, kvrsAbs_16s},
    {"kvriAbs_16s_AC4R", kvriAbs_16s_AC4R, kvriAbs_16s_AC4IR, 4, 3, kvrsAbs_16s}};
const Case<Kvr32f> kAbs32f[] = {
    {"kvriAbs_32f_C1R", kvriAbs_32f_C1R, kvriAbs_32f_C1IR, 1, 1, kvrsAbs_32f},
    {"kvriAbs_32f_C3R", kvriAbs_32f_C3R, kvriAbs_32f_C3IR, 3, 3, kvrsAbs_32f},
    {"kvriAbs_32f_AC4R", kvriAbs_32f_AC4R, kvriAbs_32f_AC4IR, 4, 3, abs_x87}};
const SfsCase<Kvr8u> kSfs8u[] = {
    {"kvriSqr_8u_C1RSfs", kvriSqr_8u_C1RSfs, kvriSqr_8u_C1IRSfs, 1, 1, kvrsSqr_8u_Sfs},
    {"kvriSqr_8u_C3RSfs", kvriSqr_8u_C3RSfs, kvriSqr_8u_C3IRSfs, 3, 3, kvrsSqr_8u_Sfs},
    {"kvriSqr_8u_AC4RSfs", kvriSqr_8u_AC4RSfs, kvriSqr_8u_AC4IRSfs, 4, 3, kvrsSqr_8u_Sfs},
    {"kvriSqrt_8u_C1RSfs", kvriSqrt_8u_C1RSfs, kvriSqrt_8u_C1IRSfs, 1, 1, kvrsSqrt_8u_Sfs},
    {"kvriSqrt_8u_C3RSfs", kvriSqrt_8u_C3RSfs, kvriSqrt_8u_C3IRSfs, 3, 3, kvrsSqrt_8u_Sfs},
    {"kvriSqrt_8u_AC4RSfs", kvriSqrt_8u_AC4RSfs, kvriSqrt_8u_AC4IRSfs, 4, 3, kvrsSqrt_8u_Sfs},
};
const SfsCase<Kvr16u> kSfs16u[] = {
    {"kvriSqr_16u_C1RSfs", kvriSqr_16u_C1RSfs, kvriSqr_16u_C1IRSfs, 1, 1, kvrsSqr_16u_Sfs},
    {"kvriSqr_16u_C3RSfs", kvriSqr_16u_C3RSfs, kvriSqr_16u_C3IRSfs, 3, 3, kvrsSqr_16u_Sfs},
    {"kvriSqr_16u_AC4RSfs", kvriSqr_16u_AC4RSfs, kvriSqr_16u_AC4IRSfs, 4, 3, kvrsSqr_16u_Sfs},
    {"kvriSqrt_16u_C1RSfs", kvriSqrt_16u_C1RSfs, kvriSqrt_16u_C1IRSfs, 1, 1, kvrsSqrt_16u_Sfs},
    {"kvriSqrt_16u_C3RSfs", kvriSqrt_16u_C3RSfs, kvriSqrt_16u_C3IRSfs, 3, 3, kvrsSqrt_16u_Sfs},
    {"kvriSqrt_16u_AC4RSfs", kvriSqrt_16u_AC4RSfs, kvriSqrt_16u_AC4IRSfs, 4, 3, kvrsSqrt_16u_Sfs},
};
const SfsCase<Kvr16s> kSfs16s[] = {
    {"kvriSqr_16s_C1RSfs", kvriSqr_16s_C1RSfs, kvriSqr_16s_C1IRSfs, 1, 1, kvrsSqr_16s_Sfs},
    {"kvriSqr_16s_C3RSfs", kvriSqr_16s_C3RSfs, kvriSqr_16s_C3IRSfs, 3, 3, kvrsSqr_16s_Sfs},
    {"kvriSqr_16s_AC4RSfs", kvriSqr_16s_AC4RSfs, kvriSqr_16s_AC4IRSfs, 4, 3, kvrsSqr_16s_Sfs},
    {"kvriSqrt_16s_C1RSfs", kvriSqrt_16s_C1RSfs, kvriSqrt_16s_C1IRSfs, 1, 1, kvrsSqrt_16s_Sfs},
    {"kvriSqrt_16s_C3RSfs", kvriSqrt_16s_C3RSfs, kvriSqrt_16s_C3IRSfs, 3, 3, kvrsSqrt_16s_Sfs},
    {"kvriSqrt_16s_AC4RSfs", kvriSqrt_16s_AC4RSfs, kvriSqrt_16s_AC4IRSfs, 4, 3, kvrsSqrt_16s_Sfs},
};
const Case<Kvr32f> k32f[] = {
    {"kvriSqr_32f_C1R", kvriSqr_32f_C1R, kvriSqr_32f_C1IR, 1, 1, kvrsSqr_32f},
    {"kvriSqr_32f_C3R", kvriSqr_32f_C3R, kvriSqr_32f_C3IR, 3, 3, kvrsSqr_32f},
    {"kvriSqr_32f_AC4R", kvriSqr_32f_AC4R, kvriSqr_32f_AC4IR, 4, 3, kvrsSqr_32f},
    {"kvriSqrt_32f_C1R", kvriSqrt_32f_C1R, kvriSqrt_32f_C1IR, 1, 1, kvrsSqrt_32f},
    {"kvriSqrt_32f_C3R", kvriSqrt_32f_C3R, kvriSqrt_32f_C3IR, 3, 3, kvrsSqrt_32f},
    {"kvriSqrt_32f_AC4R", kvriSqrt_32f_AC4R, kvriSqrt_32f_AC4IR, 4, 3, kvrsSqrt_32f},
};

// The sweeps use steps that are multiples of the sample size (the row advance rounds the step
// down; RowAdvance tests that). A square root of a negative sample warns 3, tested below.
template <class T> KvrStatus ok_or_warning(KvrStatus s) { return s == kvrStatusSqrtOfNegative ? kvrStatusOk : s; }
template <class T, size_t K> void plain(const Case<T> (&cases)[K]) {
  for (const auto& cs : cases) {
    auto want = [&](int x, int y, int c) {
      const T v = val<T>(x, y, c, 1);
      T r;
      cs.ref(&v, &r, 1);
      return typename Image<T>::Bits(kvrtest::bits(r));
    };
    EXPECT_TRUE(roitest::sweep<T>(cs.ch, cs.used, Into::D, [&](const T* a, int as, const T*, int, T* d, int ds, KvriSize r) {
      return ok_or_warning<T>(cs.r(a, as, d, ds, r));
    }, want, Widths::Full, sizeof(T))) << cs.name;
    EXPECT_TRUE(roitest::sweep<T>(cs.ch, cs.used, Into::A, [&](const T* a, int as, const T*, int, T*, int, KvriSize r) {
      return ok_or_warning<T>(cs.ir(const_cast<T*>(a), as, r));
    }, want, Widths::Quick, sizeof(T))) << cs.name << " in place";
  }
}
template <class T, size_t K> void scaled(const SfsCase<T> (&cases)[K]) {
  for (const auto& cs : cases)
    for (int sf : {0, 1, 3, -2, 9, 40, -40}) {
      auto want = [&](int x, int y, int c) {
        const T v = val<T>(x, y, c, 1);
        T r;
        cs.ref(&v, &r, 1, sf);
        return r;
      };
      const Widths ws = sf == 0 ? Widths::Full : Widths::Quick;
      EXPECT_TRUE(roitest::sweep<T>(cs.ch, cs.used, Into::D, [&](const T* a, int as, const T*, int, T* d, int ds, KvriSize r) {
        return ok_or_warning<T>(cs.r(a, as, d, ds, r, sf));
      }, want, ws, sizeof(T))) << cs.name << " sf " << sf;
      EXPECT_TRUE(roitest::sweep<T>(cs.ch, cs.used, Into::A, [&](const T* a, int as, const T*, int, T*, int, KvriSize r) {
        return ok_or_warning<T>(cs.ir(const_cast<T*>(a), as, r, sf));
      }, want, Widths::Quick, sizeof(T))) << cs.name << " in place, sf " << sf;
    }
}
TEST(Math, EveryFormGivesThePrimitivesSamples) {
  plain(kAbs16s);
  plain(kAbs32f);
  plain(k32f);
  scaled(kSfs8u);
  scaled(kSfs16u);
  scaled(kSfs16s);
}

// 32f against closed forms: the square of a single is exact in a double and rounds once; the
// single square root is correctly rounded (std::sqrt of a float); the absolute value clears
// the sign bit without touching a NaN's payload in the C1 and C3 forms.
TEST(Math, FloatFormsAgainstClosedForms) {
  const int w = 97;
  Image<Kvr32f> a(w, 3, 1, 8, 0), d(w, 3, 1, 4, 0);
  a.fill([](int x, int y, int c) { return val<Kvr32f>(x, y, c, 4); });
  auto bits = [](float f) { return uint32_t(kvrtest::bits(f)); };
  ASSERT_EQ(kvriSqr_32f_C1R(a.roi(), a.step(), d.roi(), d.step(), KvriSize{w, 3}), kvrStatusOk);
  EXPECT_TRUE(d.check(1, [&](int x, int y, int) {
    const double v = a.get(x, y, 0);
    const float r = float(v * v);
    return std::isnan(r) ? bits(d.get(x, y, 0)) : bits(r);  // NaN in, NaN out: its payload is the primitive's
  }));
  ASSERT_GE(kvriSqrt_32f_C1R(a.roi(), a.step(), d.roi(), d.step(), KvriSize{w, 3}), 0);
  EXPECT_TRUE(d.check(1, [&](int x, int y, int) {
    const float v = a.get(x, y, 0);
    if (std::isnan(v) || v < 0) return std::isnan(d.get(x, y, 0)) ? bits(d.get(x, y, 0)) : 0u;
    return bits(std::sqrt(v));
  }));
  ASSERT_EQ(kvriAbs_32f_C1R(a.roi(), a.step(), d.roi(), d.step(), KvriSize{w, 3}), kvrStatusOk);
  EXPECT_TRUE(d.check(1, [&](int x, int y, int) { return a.bits(x, y, 0) & 0x7FFFFFFFu; }));
}

TEST(Math, WorkedValues) {
  const Kvr16s s[4] = {-32768, -1, 5, -7};
  Kvr16s d[4] = {0, 0, 0, 99};
  EXPECT_EQ(kvriAbs_16s_AC4R(s, 8, d, 8, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_EQ(d[0], 32767);
  EXPECT_EQ(d[1], 1);
  EXPECT_EQ(d[2], 5);
  EXPECT_EQ(d[3], 99);
  const Kvr8u x[2] = {15, 16};
  Kvr8u y[2] = {};
  EXPECT_EQ(kvriSqr_8u_C1RSfs(x, 2, y, 2, KvriSize{2, 1}, 0), kvrStatusOk);
  EXPECT_EQ(y[0], 225);
  EXPECT_EQ(y[1], 255);
}

// The integer forms against exact integer arithmetic, every sample value at every scale factor
// from -20 to 20: the square x * x * 2^-sf rounded half to even and saturated; the square root
// r = round(sqrt(x) * 2^-sf) saturated, found as the largest r with (2r - 1)^2 * 4^sf <= 4x (a
// negative 16s sample gives 0). Where sqrt(x) * 2^-sf is exactly k + 1/2 no tie rule is
// asserted: the image must give what the vector function gives on that sample.
uint64_t exact_sqr(int64_t x, int sf) {
  const uint64_t p = uint64_t(x * x);  // below 2^32
  if (sf <= 0) return p << -sf;        // below 2^52
  const uint64_t q = p >> sf, rem = p - (q << sf), half = uint64_t(1) << (sf - 1);
  return q + (rem > half || (rem == half && (q & 1)));
}
// exact_sqrt: round(sqrt(x) * 2^-sf); *tie when the value is exactly halfway.
uint64_t exact_sqrt(uint64_t x, int sf, bool* tie) {
  auto cmp = [&](uint64_t r) {  // sign of (2r - 1)^2 * 4^sf - 4x, in integers below 2^63
    uint64_t a = (2 * r - 1) * (2 * r - 1), b = 4 * x;
    if (sf >= 0) a <<= 2 * sf;
    else b <<= -2 * sf;
    return a < b ? -1 : a > b ? 1 : 0;
  };
  *tie = false;
  if (x == 0) return 0;
  uint64_t lo = 0, hi = uint64_t(1) << 30;  // sqrt(65535) * 2^20 < 2^28
  while (lo < hi) {
    const uint64_t m = (lo + hi + 1) / 2;
    if (cmp(m) <= 0) lo = m;
    else hi = m - 1;
  }
  *tie = lo > 0 && cmp(lo) == 0;
  return lo;
}
template <class T>
void integer_forms(KvrStatus (*sqr)(const T*, int, T*, int, KvriSize, int),
                   KvrStatus (*root)(const T*, int, T*, int, KvriSize, int), PrimSfs<T> root_prim, const char* name) {
  constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  const int n = int(hi - lo + 1);
  std::vector<T> s(static_cast<size_t>(n)), d(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s[size_t(i)] = T(lo + i);
  const int step = n * int(sizeof(T));
  for (int sf = -20; sf <= 20; ++sf) {
    ASSERT_EQ(sqr(s.data(), step, d.data(), step, KvriSize{n, 1}, sf), kvrStatusOk);
    for (int i = 0; i < n; ++i) {
      const uint64_t want = exact_sqr(lo + i, sf);
      ASSERT_EQ(int64_t(d[size_t(i)]), want > uint64_t(hi) ? hi : int64_t(want)) << name << " square of " << lo + i << " sf " << sf;
    }
    root(s.data(), step, d.data(), step, KvriSize{n, 1}, sf);
    for (int i = 0; i < n; ++i) {
      const int64_t x = lo + i;
      bool tie = false;
      const uint64_t r = x < 0 ? 0 : exact_sqrt(uint64_t(x), sf, &tie);
      T want = T(r > uint64_t(hi) ? hi : int64_t(r));
      if (tie) root_prim(&s[size_t(i)], &want, 1, sf);
      ASSERT_EQ(d[size_t(i)], want) << name << " root of " << x << " sf " << sf;
    }
  }
}
TEST(Math, IntegerFormsAgainstExactArithmetic) {
  integer_forms<Kvr8u>(kvriSqr_8u_C1RSfs, kvriSqrt_8u_C1RSfs, kvrsSqrt_8u_Sfs, "8u");
  integer_forms<Kvr16u>(kvriSqr_16u_C1RSfs, kvriSqrt_16u_C1RSfs, kvrsSqrt_16u_Sfs, "16u");
  integer_forms<Kvr16s>(kvriSqr_16s_C1RSfs, kvriSqrt_16s_C1RSfs, kvrsSqrt_16s_Sfs, "16s");
}

// Status rules: the 16s and 32f square roots return 3 when any row met a negative sample
// (every row still computed), an AC4 alpha included though it is not written; the others 0.
TEST(Math, SquareRootWarnsForNegativeSamples) {
  Image<Kvr32f> im(5, 4, 1, 4, 0);
  im.fill([](int x, int y, int) { return Kvr32f(y == 3 && x == 2 ? -4.0f : float(x + y * 5)); });
  ASSERT_EQ(kvriSqrt_32f_C1IR(im.roi(), im.step(), KvriSize{5, 4}), kvrStatusSqrtOfNegative);
  EXPECT_TRUE(std::isnan(im.get(2, 3, 0)));
  EXPECT_EQ(im.get(4, 0, 0), std::sqrt(4.0f));
  EXPECT_EQ(im.get(1, 3, 0), std::sqrt(16.0f));
  Image<Kvr16s> a(3, 2, 4, 0, 0), d(3, 2, 4, 2, 0);
  a.fill([](int x, int, int c) { return Kvr16s(c == 3 ? -5 : 16 * x + c); });
  ASSERT_EQ(kvriSqrt_16s_AC4RSfs(a.roi(), a.step(), d.roi(), d.step(), KvriSize{3, 2}, 0), kvrStatusSqrtOfNegative);
  EXPECT_TRUE(d.check(3, [](int x, int, int c) {
    const Kvr16s v = Kvr16s(16 * x + c);
    Kvr16s r;
    kvrsSqrt_16s_Sfs(&v, &r, 1, 0);
    return r;
  }));
  // The square and the 8u square root do not report.
  Image<Kvr16s> n(4, 2, 1);
  n.fill([](int, int, int) { return Kvr16s(-3); });
  EXPECT_EQ(kvriSqr_16s_C1IRSfs(n.roi(), n.step(), KvriSize{4, 2}, 0), kvrStatusOk);
}

// 32f rows advance by the step rounded down to a multiple of 4: a step of 4w + 2 bytes walks
// rows 4w bytes apart; 16-bit rows by a multiple of 2.
TEST(Math, RowsAdvanceByTheStepRoundedToTheSampleSize) {
  const int w = 3, h = 3;
  std::vector<float> src(16), dst(16, 7.0f);
  for (int i = 0; i < 16; ++i) src[size_t(i)] = -float(i) - 0.5f;
  ASSERT_EQ(kvriAbs_32f_C1R(src.data(), 4 * w + 2, dst.data(), 4 * w + 3, KvriSize{w, h}), kvrStatusOk);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(dst[size_t(i)], i < w * h ? float(i) + 0.5f : 7.0f) << i;
  std::vector<Kvr16u> s16(12, 3), d16(12, 1);
  ASSERT_EQ(kvriSqr_16u_C1RSfs(s16.data(), 2 * 2 + 1, d16.data(), 2 * 2 + 1, KvriSize{2, 3}, 0), kvrStatusOk);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(d16[size_t(i)], i < 6 ? 9 : 1) << i;
}

// The AC4 buffer is allocated after the checks; a refusal gives -9 and writes nothing.
TEST(Math, RefusedBufferGivesOutOfMemoryAndWritesNothing) {
  Image<Kvr32f> a(6, 2, 4), d(6, 2, 4);
  a.fill([](int x, int y, int c) { return val<Kvr32f>(x, y, c, 1); });
  d.snapshot();
  auto refuse = [](uint64_t) -> void* { return nullptr; };
  EXPECT_EQ(kvr::ac4_buffered_form<kvr::Report::First>(a.roi(), a.step(), d.roi(), d.step(), KvriSize{6, 2}, kvrsSqrt_32f,
                                                       kvriCopy_32f_AC4R, refuse),
            kvrStatusOutOfMemory);
  EXPECT_TRUE(d.unchanged());
  // The checks come first: a bad step is -14 even with the refusing allocator.
  EXPECT_EQ(kvr::ac4_buffered_form<kvr::Report::First>(a.roi(), 0, d.roi(), d.step(), KvriSize{6, 2}, kvrsSqrt_32f,
                                                       kvriCopy_32f_AC4R, refuse),
            kvrStatusBadStep);
}

// Errors: pointers, size, steps; nothing written.
TEST(Math, ChecksPointersThenSizeThenSteps) {
  for (const auto& cs : kSfs16s) {
    EXPECT_TRUE(roitest::errors<Kvr16s>(cs.ch, roitest::size_before_steps(2, 2), [&](Image<Kvr16s>& a, Image<Kvr16s>&,
                                                                                    Image<Kvr16s>& d, bool* n, int* s,
                                                                                    KvriSize roi) {
      return cs.r(maybe(n[0], a.roi()), s[0], maybe(n[1], d.roi()), s[1], roi, 0);
    })) << cs.name;
    EXPECT_TRUE(roitest::errors<Kvr16s>(cs.ch, roitest::size_before_steps(1, 1), [&](Image<Kvr16s>& a, Image<Kvr16s>&,
                                                                                    Image<Kvr16s>&, bool* n, int* s,
                                                                                    KvriSize roi) {
      return cs.ir(maybe(n[0], a.roi()), s[0], roi, 0);
    })) << cs.name << " in place";
  }
  for (const auto& cs : kAbs32f)
    EXPECT_TRUE(roitest::errors<Kvr32f>(cs.ch, roitest::size_before_steps(2, 2), [&](Image<Kvr32f>& a, Image<Kvr32f>&,
                                                                                    Image<Kvr32f>& d, bool* n, int* s,
                                                                                    KvriSize roi) {
      return cs.r(maybe(n[0], a.roi()), s[0], maybe(n[1], d.roi()), s[1], roi);
    })) << cs.name;
}

TEST(Math, LeavesTheCallersControlWord) {
  kvrtest::WithCw cw(kvrtest::kCwChop);
  Image<Kvr32f> a(9, 2, 4), d(9, 2, 4);
  a.fill([](int x, int y, int c) { return val<Kvr32f>(x, y, c, 1); });
  EXPECT_EQ(kvriAbs_32f_AC4R(a.roi(), a.step(), d.roi(), d.step(), KvriSize{9, 2}), kvrStatusOk);
  EXPECT_EQ(kvriSqr_32f_AC4R(a.roi(), a.step(), d.roi(), d.step(), KvriSize{9, 2}), kvrStatusOk);
  EXPECT_TRUE(roitest::x87_usable());
  EXPECT_TRUE(cw.unchanged());
}

}  // namespace
