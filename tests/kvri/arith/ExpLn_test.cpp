// tests/kvri/arith/ExpLn_test.cpp: kvriExp and kvriLn of images (kvri/arith/ExpLn.cpp): the 8u
// forms against the formula in long double for every sample value and scale factors -10..12,
// the 32f and 16s forms against the vector primitives sample by sample, and the status rules.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvrs.h"
#include "kvri/arith/expln_kernels.h"
#include "kvri/arith/sweep_names.h"

namespace {

// The 8u formula in long double: min(255, floor(f(x) * 2^-sf + 0.5)); `near` is set when the
// value lies so close to an integer that a double-precision library path may fall either side.
struct Want {
  // The expected sample, already limited to 255.
  int v;
  // When true, the callers skip the comparison instead of widening it.
  bool near;
};
Want formula(long double f, int sf) {
  // Adding 0.5 and taking the floor rounds halves up. No lower limit is needed, since the callers
  // pass only exp of 0..255 and ln of 1..255, which are never negative.
  const long double v = std::ldexp(f, -sf) + 0.5L;
  // Returning here also keeps huge values such as e^255 out of the conversion to int.
  if (v >= 255.0L) return {255, false};
  const long double fl = std::floor(v);
  // Both sides of an integer are tested. For exp 0 with sf 1, v is 0.5 + 0.5 = 1 exactly, so the
  // sample is marked near and not compared.
  return {int(fl), v - fl < 1e-9L || fl + 1 - v < 1e-9L};
}

TEST(ExpLn, EightBitFormsFollowTheFormulaForEveryValue) {
  Image<Kvr8u> src(256, 1, 1, 0, 3), dst(256, 1, 1, 0, 5);
  // Sample x holds the value x, so one row of 256 covers the whole type.
  src.fill([](int x, int, int) { return Kvr8u(x); });
  for (int sf = -10; sf <= 12; ++sf) {
    ASSERT_EQ(kvriExp_8u_C1RSfs(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{256, 1}, sf), kvrStatusOk);
    for (int x = 0; x < 256; ++x) {
      const Want w = formula(std::exp((long double)x), sf);
      if (!w.near) {
        ASSERT_EQ(dst.get(x, 0, 0), w.v) << "exp " << x << " sf " << sf;
      }
    }
    // The warning is due at every scale factor because sample 0 of the source is 0.
    ASSERT_EQ(kvriLn_8u_C1RSfs(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{256, 1}, sf), kvrStatusLogOfZero);
    EXPECT_EQ(dst.get(0, 0, 0), 0) << sf;
    // Starts at 1 because the logarithm of 0 is minus infinity, which formula could not convert to
    // int; the result 0 for that sample is checked separately above.
    for (int x = 1; x < 256; ++x) {
      const Want w = formula(std::log((long double)x), sf);
      if (!w.near) {
        ASSERT_EQ(dst.get(x, 0, 0), w.v) << "ln " << x << " sf " << sf;
      }
    }
  }
  // Far scale factors: every exp result 0 (40000) or 255 (-40000); ln 0 (40000) or 255 for
  // x >= 2 and 0 for x = 1 (-40000, where 2^40000 is infinite).
  for (int sf : {40000, -40000, INT_MAX, INT_MIN}) {
    // The expected results are written out here because formula negates sf, which would overflow
    // for INT_MIN.
    ASSERT_EQ(kvriExp_8u_C1RSfs(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{256, 1}, sf), kvrStatusOk);
    for (int x = 0; x < 256; ++x) ASSERT_EQ(dst.get(x, 0, 0), sf > 0 ? 0 : 255) << "exp " << x << " sf " << sf;
    ASSERT_EQ(kvriLn_8u_C1RSfs(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{256, 1}, sf), kvrStatusLogOfZero);
    // The condition groups as (sf > 0 || x < 2), so samples 0 and 1 give 0 for either sign of the
    // scale factor.
    for (int x = 0; x < 256; ++x) ASSERT_EQ(dst.get(x, 0, 0), sf > 0 || x < 2 ? 0 : 255) << "ln " << x << " sf " << sf;
  }
}

TEST(ExpLn, WorkedValues) {
  const Kvr8u x[6] = {0, 1, 5, 6, 9, 12};
  Kvr8u d[6];
  // Refills d from the same six inputs, so each group of expectations belongs to the latest exp8
  // call.
  auto exp8 = [&](int sf) {
    EXPECT_EQ(kvriExp_8u_C1RSfs(x, 6, d, 6, KvriSize{6, 1}, sf), kvrStatusOk);
  };
  // e = 2.72 gives 3, e^5 = 148.4 gives 148 and e^6 = 403.4 saturates.
  exp8(0);
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(d[1], 3);
  EXPECT_EQ(d[2], 148);
  EXPECT_EQ(d[3], 255);
  // Scaling by 128 turns 1 into 128 and e into 347.9, which saturates.
  exp8(-7);
  EXPECT_EQ(d[0], 128);
  EXPECT_EQ(d[1], 255);
  // Dividing by 512 gives 0.002 for 1, 0.79 for e^6, 15.8 for e^9 and 317.9 for e^12, hence 0, 1,
  // 16 and 255.
  exp8(9);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(d[3], 1);
  EXPECT_EQ(d[4], 16);
  EXPECT_EQ(d[5], 255);
  const Kvr8u y[3] = {17, 18, 19};
  Kvr8u e[3];
  // Scale factor -2 multiplies by 4: ln 17 becomes 11.33, ln 18 becomes 11.56 and ln 19 becomes
  // 11.78.
  EXPECT_EQ(kvriLn_8u_C1RSfs(y, 3, e, 3, KvriSize{3, 1}, -2), kvrStatusOk);
  EXPECT_EQ(e[0], 11);
  EXPECT_EQ(e[1], 12);
  EXPECT_EQ(e[2], 12);
}

// 32f and 16s: every sample as the primitive gives it, at every width, offset and step (rows
// advance by the full step here); warnings are looked at below.
template <class T> using Fn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
// The in-place forms take one pointer and one step; the S variants below add the scale factor.
template <class T> using FnI = KvrStatus (*)(T*, int, KvriSize);
template <class T> using FnS = KvrStatus (*)(const T*, int, T*, int, KvriSize, int);
template <class T> using FnSI = KvrStatus (*)(T*, int, KvriSize, int);
// Positive statuses are warnings and become Ok, while negative ones are errors and pass through,
// so a sweep over samples that include zero or negative logarithm arguments still fails on a real
// error.
KvrStatus quiet(KvrStatus s) { return s > 0 ? kvrStatusOk : s; }
TEST(ExpLn, FloatAndSixteenBitFormsGiveThePrimitivesSamples) {
  struct F {
    const char* name;
    Fn<Kvr32f> r;
    FnI<Kvr32f> ir;
    int ch;
    KvrStatus (*ref)(const Kvr32f*, Kvr32f*, int);
  };
  // C1 and C3 share one primitive, since the function works on each sample separately.
  const F fs[] = {{"kvriExp_32f_C1R", kvriExp_32f_C1R, kvriExp_32f_C1IR, 1, kvrsExp_32f},
                  {"kvriExp_32f_C3R", kvriExp_32f_C3R, kvriExp_32f_C3IR, 3, kvrsExp_32f},
                  {"kvriLn_32f_C1R", kvriLn_32f_C1R, kvriLn_32f_C1IR, 1, kvrsLn_32f},
                  {"kvriLn_32f_C3R", kvriLn_32f_C3R, kvriLn_32f_C3IR, 3, kvrsLn_32f}};
  // The primitives' packed and one-sample paths may differ by an ulp and in NaN payloads (the
  // vector functions' own bound), so a sample matches when both are NaN, or within one ulp.
  auto close = [](Kvr32f got, Kvr32f want) {
    if (std::isnan(got) || std::isnan(want)) return std::isnan(got) && std::isnan(want);
    // Settles equal infinities and the two zeros before the neighbour test.
    if (got == want) return true;
    // nextafter moves one float from want toward got, so it lands on got only if the two are
    // adjacent.
    return std::nextafter(want, got) == got;
  };
  for (const F& f : fs)
    for (int w : {1, 5, 17, 64}) {
      Image<Kvr32f> a(w, 3, f.ch, 4 * w + 8, 4), d(w, 3, f.ch, 12, 0);
      a.fill([](int x, int y, int c) { return val<Kvr32f>(x, y, c, 1); });
      // Accepts warnings, which are positive, and stops only on errors.
      ASSERT_GE(f.r(a.roi(), a.step(), d.roi(), d.step(), KvriSize{w, 3}), 0) << f.name;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < f.ch; ++c) {
            const Kvr32f v = a.get(x, y, c);
            Kvr32f r;
            // The primitive runs on a single sample, independent of the width and position that
            // the image form had to handle.
            f.ref(&v, &r, 1);
            ASSERT_TRUE(close(d.get(x, y, c), r)) << f.name << " " << v << " gave " << d.get(x, y, c) << ", want " << r;
          }
      // Runs last because it overwrites a, whose samples the loop above still reads as inputs. Its
      // results are compared with d, already checked against the primitive.
      ASSERT_GE(f.ir(a.roi(), a.step(), KvriSize{w, 3}), 0) << f.name;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < f.ch; ++c) ASSERT_TRUE(close(a.get(x, y, c), d.get(x, y, c))) << f.name << " in place";
    }
  struct S {
    const char* name;
    FnS<Kvr16s> r;
    FnSI<Kvr16s> ir;
    int ch;
    KvrStatus (*ref)(const Kvr16s*, Kvr16s*, int, int);
  };
  const S ss[] = {{"kvriExp_16s_C1RSfs", kvriExp_16s_C1RSfs, kvriExp_16s_C1IRSfs, 1, kvrsExp_16s_Sfs},
                  {"kvriExp_16s_C3RSfs", kvriExp_16s_C3RSfs, kvriExp_16s_C3IRSfs, 3, kvrsExp_16s_Sfs},
                  {"kvriLn_16s_C1RSfs", kvriLn_16s_C1RSfs, kvriLn_16s_C1IRSfs, 1, kvrsLn_16s_Sfs},
                  {"kvriLn_16s_C3RSfs", kvriLn_16s_C3RSfs, kvriLn_16s_C3IRSfs, 3, kvrsLn_16s_Sfs}};
  for (const S& s : ss)
    for (int sf : {0, 3, -4, -12}) {
      // Builds the expected sample from the generator val, not from an image, so it stays valid
      // when the in-place sweep overwrites the source.
      auto want = [&](int x, int y, int c) {
        const Kvr16s v = val<Kvr16s>(x, y, c, 1);
        Kvr16s r;
        s.ref(&v, &r, 1, sf);
        return r;
      };
      EXPECT_TRUE(roitest::sweep<Kvr16s>(s.ch, s.ch, Into::D, [&](const Kvr16s* a, int as, const Kvr16s*, int, Kvr16s* d, int ds,
                                                                  KvriSize r) { return quiet(s.r(a, as, d, ds, r, sf)); }, want,
                                         Widths::Quick, 2)) << s.name << " sf " << sf;
      // With Into::A the first image is also the destination. The callback receives it as const to
      // share one signature with the other sweeps, hence the const_cast.
      EXPECT_TRUE(roitest::sweep<Kvr16s>(s.ch, s.ch, Into::A, [&](const Kvr16s* a, int as, const Kvr16s*, int, Kvr16s*, int,
                                                                  KvriSize r) { return quiet(s.ir(const_cast<Kvr16s*>(a), as, r, sf)); },
                                         want, Widths::Quick, 2)) << s.name << " in place, sf " << sf;
    }
  // The 8u forms, C3 and in place, against the kernel on the same samples.
  for (int sf : {0, -3, 9}) {
    auto wexp = [&](int x, int y, int c) {
      const Kvr8u v = val<Kvr8u>(x, y, c, 1);
      Kvr8u r;
      // One sample per call, so the kernel's result cannot depend on the row length or on
      // neighbouring samples.
      kvr::OwnExp_8u_Sfs(&v, &r, 1, sf);
      return r;
    };
    // No quiet here: the 8u exp forms are expected to return Ok for every sample.
    EXPECT_TRUE(roitest::sweep<Kvr8u>(3, 3, Into::D, [&](const Kvr8u* a, int as, const Kvr8u*, int, Kvr8u* d, int ds, KvriSize r) {
      return kvriExp_8u_C3RSfs(a, as, d, ds, r, sf);
    }, wexp, Widths::Quick)) << sf;
    EXPECT_TRUE(roitest::sweep<Kvr8u>(3, 3, Into::A, [&](const Kvr8u* a, int as, const Kvr8u*, int, Kvr8u*, int, KvriSize r) {
      return kvriExp_8u_C3IRSfs(const_cast<Kvr8u*>(a), as, r, sf);
    }, wexp, Widths::Quick)) << sf;
    auto wln = [&](int x, int y, int c) {
      const Kvr8u v = val<Kvr8u>(x, y, c, 1);
      Kvr8u r;
      kvr::OwnLn_8u(&v, &r, 1, sf);
      return r;
    };
    // The logarithm needs quiet, as a zero sample raises a warning.
    EXPECT_TRUE(roitest::sweep<Kvr8u>(1, 1, Into::A, [&](const Kvr8u* a, int as, const Kvr8u*, int, Kvr8u*, int, KvriSize r) {
      return quiet(kvriLn_8u_C1IRSfs(const_cast<Kvr8u*>(a), as, r, sf));
    }, wln, Widths::Quick)) << sf;
  }
}

// Status rules: Ln returns the first non-zero row status; Exp 32f and 16s the last row's; Exp
// 8u 0.
TEST(ExpLn, StatusRules) {
  Image<Kvr16s> a(4, 4, 1), d(4, 4, 1);
  // Row 1 holds a negative sample and row 3 a zero, so the two rows give different warnings and
  // the expected LogOfNegative shows that the earlier one is kept.
  a.fill([](int x, int y, int) { return Kvr16s(y == 1 && x == 2 ? -3 : (y == 3 && x == 0 ? 0 : 5)); });
  EXPECT_EQ(kvriLn_16s_C1RSfs(a.roi(), a.step(), d.roi(), d.step(), KvriSize{4, 4}, 0), kvrStatusLogOfNegative);
  Image<Kvr32f> f(3, 3, 1), g(3, 3, 1);
  f.fill([](int x, int y, int) { return Kvr32f(y == 2 && x == 1 ? 0.0f : 2.0f); });
  EXPECT_EQ(kvriLn_32f_C1R(f.roi(), f.step(), g.roi(), g.step(), KvriSize{3, 3}), kvrStatusLogOfZero);
  EXPECT_EQ(g.get(1, 2, 0), -std::numeric_limits<float>::infinity());
  // e^(1e30) overflows to +INF, and that is not reported as a warning.
  f.fill([](int, int, int) { return Kvr32f(1e30f); });
  EXPECT_EQ(kvriExp_32f_C1R(f.roi(), f.step(), g.roi(), g.step(), KvriSize{3, 3}), kvrStatusOk);
  EXPECT_EQ(g.get(2, 2, 0), std::numeric_limits<float>::infinity());
  Image<Kvr8u> z(5, 3, 1);
  // The only zero is the last sample of the middle row, with a full row still to come after it.
  z.fill([](int x, int y, int) { return Kvr8u(y == 1 && x == 4 ? 0 : 9); });
  EXPECT_EQ(kvriLn_8u_C1IRSfs(z.roi(), z.step(), KvriSize{5, 3}, 0), kvrStatusLogOfZero);
  EXPECT_EQ(z.get(4, 1, 0), 0);
  EXPECT_EQ(z.get(4, 2, 0), 2);  // every row processed: ln 9 rounds to 2
  // z now holds the logarithms, 2 and a single 0, and exp accepts both without a warning.
  EXPECT_EQ(kvriExp_8u_C1IRSfs(z.roi(), z.step(), KvriSize{5, 3}, 0), kvrStatusOk);
}

TEST(ExpLn, ChecksPointersThenSizeThenSteps) {
  // The callback gets one flag in n and one step in s for each pointer of the call; the two-image
  // forms use two of each, the in-place form below one.
  EXPECT_TRUE(roitest::errors<Kvr8u>(3, roitest::size_before_steps(2, 2), [](Image<Kvr8u>& a, Image<Kvr8u>&, Image<Kvr8u>& d,
                                                                             bool* n, int* s, KvriSize roi) {
    return kvriLn_8u_C3RSfs(maybe(n[0], a.roi()), s[0], maybe(n[1], d.roi()), s[1], roi, 0);
  }));
  EXPECT_TRUE(roitest::errors<Kvr32f>(1, roitest::size_before_steps(1, 1), [](Image<Kvr32f>& a, Image<Kvr32f>&, Image<Kvr32f>&,
                                                                              bool* n, int* s, KvriSize roi) {
    return kvriExp_32f_C1IR(maybe(n[0], a.roi()), s[0], roi);
  }));
  EXPECT_TRUE(roitest::errors<Kvr16s>(1, roitest::size_before_steps(2, 2), [](Image<Kvr16s>& a, Image<Kvr16s>&, Image<Kvr16s>& d,
                                                                              bool* n, int* s, KvriSize roi) {
    return kvriExp_16s_C1RSfs(maybe(n[0], a.roi()), s[0], maybe(n[1], d.roi()), s[1], roi, 2);
  }));
}

TEST(ExpLn, LeavesTheCallersControlWord) {
  kvrtest::WithCw cw(kvrtest::kCwUp);
  // The 0 makes the logarithm return its warning, so the control word is checked after that
  // outcome as well as after a plain success.
  const Kvr8u x[4] = {0, 3, 200, 255};
  Kvr8u d[4];
  EXPECT_EQ(kvriExp_8u_C1RSfs(x, 4, d, 4, KvriSize{4, 1}, 11), kvrStatusOk);
  EXPECT_EQ(kvriLn_8u_C1RSfs(x, 4, d, 4, KvriSize{4, 1}, -5), kvrStatusLogOfZero);
  EXPECT_TRUE(cw.unchanged());
}

}  // namespace
