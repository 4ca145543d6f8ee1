// tests/kvri/arith/Logic_test.cpp: kvriAnd, kvriOr, kvriXor, their constant forms and kvriNot
// (kvri/arith/Logic.cpp), against the C++ bitwise operators on every sample.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "kvri.h"
#include "kvri/arith/roi_kernels.h"
#include "kvri/arith/sweep_names.h"

namespace {

// The operands are promoted to int before the operator runs, so T(...) brings the result back to
// the sample type: for 8u, 0xF0 ^ 0x0F gives 0xFF. Any character other than '&' and '|' counts as
// XOR, so a new operation needs its own case here before a table row can use it.
template <class T> T apply(char op, T a, T b) {
  switch (op) {
    case '&': return T(a & b);
    case '|': return T(a | b);
    default: return T(a ^ b);
  }
}

using roitest::Const;
using roitest::Two;

// Each row pairs the out-of-place and in-place forms of one function, then gives the channels per
// pixel and how many of them are computed: 4 and 3 for AC4, whose alpha is left alone. The closing
// flag is true on the C3 rows alone, the forms that test the size before the steps.
const Two<Kvr8u> kTwo8u[] = {
    {"kvriAnd_8u_C1R", kvriAnd_8u_C1R, kvriAnd_8u_C1IR, 1, 1, '&', false},
    {"kvriAnd_8u_C3R", kvriAnd_8u_C3R, kvriAnd_8u_C3IR, 3, 3, '&', true},
    {"kvriAnd_8u_AC4R", kvriAnd_8u_AC4R, kvriAnd_8u_AC4IR, 4, 3, '&', false},
    {"kvriOr_8u_C1R", kvriOr_8u_C1R, kvriOr_8u_C1IR, 1, 1, '|', false},
    {"kvriOr_8u_C3R", kvriOr_8u_C3R, kvriOr_8u_C3IR, 3, 3, '|', true},
    {"kvriOr_8u_AC4R", kvriOr_8u_AC4R, kvriOr_8u_AC4IR, 4, 3, '|', false},
    {"kvriXor_8u_C1R", kvriXor_8u_C1R, kvriXor_8u_C1IR, 1, 1, '^', false},
    {"kvriXor_8u_C3R", kvriXor_8u_C3R, kvriXor_8u_C3IR, 3, 3, '^', true},
    {"kvriXor_8u_AC4R", kvriXor_8u_AC4R, kvriXor_8u_AC4IR, 4, 3, '^', false},
};
const Two<Kvr16u> kTwo16u[] = {
    {"kvriAnd_16u_C1R", kvriAnd_16u_C1R, kvriAnd_16u_C1IR, 1, 1, '&', false},
    {"kvriAnd_16u_C3R", kvriAnd_16u_C3R, kvriAnd_16u_C3IR, 3, 3, '&', true},
    {"kvriAnd_16u_AC4R", kvriAnd_16u_AC4R, kvriAnd_16u_AC4IR, 4, 3, '&', false},
    {"kvriOr_16u_C1R", kvriOr_16u_C1R, kvriOr_16u_C1IR, 1, 1, '|', false},
    {"kvriOr_16u_C3R", kvriOr_16u_C3R, kvriOr_16u_C3IR, 3, 3, '|', true},
    {"kvriOr_16u_AC4R", kvriOr_16u_AC4R, kvriOr_16u_AC4IR, 4, 3, '|', false},
    {"kvriXor_16u_C1R", kvriXor_16u_C1R, kvriXor_16u_C1IR, 1, 1, '^', false},
    {"kvriXor_16u_C3R", kvriXor_16u_C3R, kvriXor_16u_C3IR, 3, 3, '^', true},
    {"kvriXor_16u_AC4R", kvriXor_16u_AC4R, kvriXor_16u_AC4IR, 4, 3, '^', false},
};
// 32s samples are signed, but the operators work on the whole bit pattern, sign bit included: -1 &
// 5 is 5 and -1 ^ 5 is -6.
const Two<Kvr32s> kTwo32s[] = {
    {"kvriAnd_32s_C1R", kvriAnd_32s_C1R, kvriAnd_32s_C1IR, 1, 1, '&', false},
    {"kvriAnd_32s_C3R", kvriAnd_32s_C3R, kvriAnd_32s_C3IR, 3, 3, '&', true},
    {"kvriAnd_32s_AC4R", kvriAnd_32s_AC4R, kvriAnd_32s_AC4IR, 4, 3, '&', false},
    {"kvriOr_32s_C1R", kvriOr_32s_C1R, kvriOr_32s_C1IR, 1, 1, '|', false},
    {"kvriOr_32s_C3R", kvriOr_32s_C3R, kvriOr_32s_C3IR, 3, 3, '|', true},
    {"kvriOr_32s_AC4R", kvriOr_32s_AC4R, kvriOr_32s_AC4IR, 4, 3, '|', false},
    {"kvriXor_32s_C1R", kvriXor_32s_C1R, kvriXor_32s_C1IR, 1, 1, '^', false},
    {"kvriXor_32s_C3R", kvriXor_32s_C3R, kvriXor_32s_C3IR, 3, 3, '^', true},
    {"kvriXor_32s_AC4R", kvriXor_32s_AC4R, kvriXor_32s_AC4IR, 4, 3, '^', false},
};
// There are two pairs of function slots because the signatures differ: the C1 forms fill the first
// pair, while the C3 and AC4 forms, which take their constants as an array, fill the second. The
// pair that does not apply stays null, so a new row must put its functions in the pair that fits
// its channel count.
const Const<Kvr8u> kConst8u[] = {
    {"kvriAndC_8u_C1R", kvriAndC_8u_C1R, kvriAndC_8u_C1IR, nullptr, nullptr, 1, 1, '&'},
    {"kvriAndC_8u_C3R", nullptr, nullptr, kvriAndC_8u_C3R, kvriAndC_8u_C3IR, 3, 3, '&'},
    {"kvriAndC_8u_AC4R", nullptr, nullptr, kvriAndC_8u_AC4R, kvriAndC_8u_AC4IR, 4, 3, '&'},
    {"kvriOrC_8u_C1R", kvriOrC_8u_C1R, kvriOrC_8u_C1IR, nullptr, nullptr, 1, 1, '|'},
    {"kvriOrC_8u_C3R", nullptr, nullptr, kvriOrC_8u_C3R, kvriOrC_8u_C3IR, 3, 3, '|'},
    {"kvriOrC_8u_AC4R", nullptr, nullptr, kvriOrC_8u_AC4R, kvriOrC_8u_AC4IR, 4, 3, '|'},
    {"kvriXorC_8u_C1R", kvriXorC_8u_C1R, kvriXorC_8u_C1IR, nullptr, nullptr, 1, 1, '^'},
    {"kvriXorC_8u_C3R", nullptr, nullptr, kvriXorC_8u_C3R, kvriXorC_8u_C3IR, 3, 3, '^'},
    {"kvriXorC_8u_AC4R", nullptr, nullptr, kvriXorC_8u_AC4R, kvriXorC_8u_AC4IR, 4, 3, '^'},
};
const Const<Kvr16u> kConst16u[] = {
    {"kvriAndC_16u_C1R", kvriAndC_16u_C1R, kvriAndC_16u_C1IR, nullptr, nullptr, 1, 1, '&'},
    {"kvriAndC_16u_C3R", nullptr, nullptr, kvriAndC_16u_C3R, kvriAndC_16u_C3IR, 3, 3, '&'},
    {"kvriAndC_16u_AC4R", nullptr, nullptr, kvriAndC_16u_AC4R, kvriAndC_16u_AC4IR, 4, 3, '&'},
    {"kvriOrC_16u_C1R", kvriOrC_16u_C1R, kvriOrC_16u_C1IR, nullptr, nullptr, 1, 1, '|'},
    {"kvriOrC_16u_C3R", nullptr, nullptr, kvriOrC_16u_C3R, kvriOrC_16u_C3IR, 3, 3, '|'},
    {"kvriOrC_16u_AC4R", nullptr, nullptr, kvriOrC_16u_AC4R, kvriOrC_16u_AC4IR, 4, 3, '|'},
    {"kvriXorC_16u_C1R", kvriXorC_16u_C1R, kvriXorC_16u_C1IR, nullptr, nullptr, 1, 1, '^'},
    {"kvriXorC_16u_C3R", nullptr, nullptr, kvriXorC_16u_C3R, kvriXorC_16u_C3IR, 3, 3, '^'},
    {"kvriXorC_16u_AC4R", nullptr, nullptr, kvriXorC_16u_AC4R, kvriXorC_16u_AC4IR, 4, 3, '^'},
};
const Const<Kvr32s> kConst32s[] = {
    {"kvriAndC_32s_C1R", kvriAndC_32s_C1R, kvriAndC_32s_C1IR, nullptr, nullptr, 1, 1, '&'},
    {"kvriAndC_32s_C3R", nullptr, nullptr, kvriAndC_32s_C3R, kvriAndC_32s_C3IR, 3, 3, '&'},
    {"kvriAndC_32s_AC4R", nullptr, nullptr, kvriAndC_32s_AC4R, kvriAndC_32s_AC4IR, 4, 3, '&'},
    {"kvriOrC_32s_C1R", kvriOrC_32s_C1R, kvriOrC_32s_C1IR, nullptr, nullptr, 1, 1, '|'},
    {"kvriOrC_32s_C3R", nullptr, nullptr, kvriOrC_32s_C3R, kvriOrC_32s_C3IR, 3, 3, '|'},
    {"kvriOrC_32s_AC4R", nullptr, nullptr, kvriOrC_32s_AC4R, kvriOrC_32s_AC4IR, 4, 3, '|'},
    {"kvriXorC_32s_C1R", kvriXorC_32s_C1R, kvriXorC_32s_C1IR, nullptr, nullptr, 1, 1, '^'},
    {"kvriXorC_32s_C3R", nullptr, nullptr, kvriXorC_32s_C3R, kvriXorC_32s_C3IR, 3, 3, '^'},
    {"kvriXorC_32s_AC4R", nullptr, nullptr, kvriXorC_32s_AC4R, kvriXorC_32s_AC4IR, 4, 3, '^'},
};

// Two images, out of place and in place, at every width, offset and step of the sweep.
template <class T, size_t K> void two_images(const Two<T> (&cases)[K]) {
  // The array length K is deduced from the table, so an added row is run with no count to update.
  // The lambda is the reference result, computed one sample at a time from the row's operator
  // character.
  for (const auto& cs : cases) roitest::two_images(cs, [&](T a, T b) { return apply(char(cs.op), a, b); });
}
TEST(Logic, TwoImagesGiveTheBitwiseOperationOfEverySample) {
  two_images(kTwo8u);
  two_images(kTwo16u);
  two_images(kTwo32s);
}

// Constants: C1 values from 0 to the extremes; C3 with three equal values (the C1 kernel on
// 3 x width) and with unequal ones (the C3 kernel, pattern in memory order); AC4 alike.
template <class T, size_t K> void constants(const Const<T> (&cases)[K]) {
  // For the unsigned types lo is 0; for 32s it is the value with only the sign bit set, which
  // makes the last triple exercise that bit alone in its first channel.
  const T hi = std::numeric_limits<T>::max(), lo = std::numeric_limits<T>::min();
  // The first triple differs only in its last value, so a kernel choice that compared just the
  // first two would treat it as equal and apply 7 where 6 is due. The cast cuts 0x5A5A5A5A to the
  // sample width: 0x5A for 8u, 0x5A5A for 16u, the full value for 32s.
  const T triples[][3] = {{T(7), T(7), T(6)}, {T(7), T(7), T(7)}, {hi, T(0), T(0x5A5A5A5A)}, {lo, T(1), hi}};
  // The bound of 4 below must match the number of triples. Only the first triple gets the full set
  // of widths; the other three run the quick set to limit the work.
  for (const auto& cs : cases)
    for (int k = 0; k < 4; ++k)
      roitest::with_values(cs, triples[k], [&](T x, T v) { return apply(char(cs.op), x, v); },
                           k == 0 ? Widths::Full : Widths::Quick);
}
TEST(Logic, ConstantsApplyTheValueOfEachChannel) {
  constants(kConst8u);
  constants(kConst16u);
  constants(kConst32s);
}

// Not is src XOR 255 in every layout; AC4 keeps the destination alpha.
TEST(Logic, NotInvertsEveryColourSample) {
  // Not has one source and no constant, so neither Two nor Const fits its signatures and the test
  // carries its own row type.
  struct NotCase {
    const char* name;
    KvrStatus (*r)(const Kvr8u*, int, Kvr8u*, int, KvriSize);
    KvrStatus (*ir)(Kvr8u*, int, KvriSize);
    int ch, used;
  };
  const NotCase cases[] = {{"kvriNot_8u_C1R", kvriNot_8u_C1R, kvriNot_8u_C1IR, 1, 1},
                           {"kvriNot_8u_C3R", kvriNot_8u_C3R, kvriNot_8u_C3IR, 3, 3},
                           {"kvriNot_8u_AC4R", kvriNot_8u_AC4R, kvriNot_8u_AC4IR, 4, 3}};
  // The complement is taken in int and then cut to 8 bits: for a sample of 5, ~5 is -6, which
  // becomes 250, the same as 255 - 5.
  auto want = [](int x, int y, int c) { return Kvr8u(~val<Kvr8u>(x, y, c, 1)); };
  for (const auto& cs : cases) {
    // The sweep's callback has room for two sources; Not leaves the second one and its step
    // unnamed and unused.
    EXPECT_TRUE(roitest::sweep<Kvr8u>(cs.ch, cs.used, Into::D, [&](const Kvr8u* a, int as, const Kvr8u*, int, Kvr8u* d, int ds,
                                                                    KvriSize r) { return cs.r(a, as, d, ds, r); }, want))
        << cs.name;
    // With Into::A the first source is also where the result lands. The callback receives it as
    // const, so the cast is needed to call the in-place form.
    EXPECT_TRUE(roitest::sweep<Kvr8u>(cs.ch, cs.used, Into::A, [&](const Kvr8u* a, int as, const Kvr8u*, int, Kvr8u*, int,
                                                                    KvriSize r) { return cs.ir(const_cast<Kvr8u*>(a), as, r); }, want))
        << cs.name << " in place";
  }
}

// The same image as source and source-destination: x XOR x is 0 everywhere.
TEST(Logic, XorOfAnImageWithItselfIsZero) {
  Image<Kvr32s> im(13, 4, 1, 4, 4);
  // The samples depend on position, so the zeros expected below have to come from the XOR and not
  // from the starting contents.
  im.fill([](int x, int y, int c) { return val<Kvr32s>(x, y, c, 1); });
  // Source and source-destination are exactly the same pointer and step, so each sample is read
  // through both operands before it is overwritten. ASSERT ends the test here on a bad status,
  // before the samples are looked at.
  ASSERT_EQ(kvriXor_32s_C1IR(im.roi(), im.step(), im.roi(), im.step(), KvriSize{13, 4}), kvrStatusOk);
  EXPECT_TRUE(im.check(1, [](int, int, int) { return Kvr32s(0); }));
}

// Error tables, one per signature shape: steps before size, except the two-image C3 forms and
// Not C3, which test the size first. Nothing is written.
TEST(Logic, ChecksPointersThenStepsThenSize) {
  for (const auto& cs : kTwo8u) roitest::two_errors(cs);
  for (const auto& cs : kTwo16u) roitest::two_errors(cs);
  for (const auto& cs : kTwo32s) roitest::two_errors(cs);
  for (const auto& cs : kConst8u) roitest::const_errors(cs);
  for (const auto& cs : kConst16u) roitest::const_errors(cs);
  for (const auto& cs : kConst32s) roitest::const_errors(cs);
  // Not is outside the tables, so its error checks are written out. Index 0 of n and s belongs to
  // the source and index 1 to the destination, which is why the order is built for two pointers
  // and two steps.
  EXPECT_TRUE(roitest::errors<Kvr8u>(1, roitest::steps_first(2, 2), [](Image<Kvr8u>& a, Image<Kvr8u>&, Image<Kvr8u>& d, bool* n,
                                                                       int* s, KvriSize roi) {
    return kvriNot_8u_C1R(maybe(n[0], a.roi()), s[0], maybe(n[1], d.roi()), s[1], roi);
  }));
  // The C3 form has the same signature as C1 but expects the size to be tested before the steps,
  // so when both are bad the size decides the status.
  EXPECT_TRUE(roitest::errors<Kvr8u>(3, roitest::size_first(2, 2), [](Image<Kvr8u>& a, Image<Kvr8u>&, Image<Kvr8u>& d, bool* n,
                                                                      int* s, KvriSize roi) {
    return kvriNot_8u_C3R(maybe(n[0], a.roi()), s[0], maybe(n[1], d.roi()), s[1], roi);
  }));
  // In place there is a single pointer and a single step, hence the counts (1, 1) and only index 0
  // in use.
  EXPECT_TRUE(roitest::errors<Kvr8u>(3, roitest::size_first(1, 1), [](Image<Kvr8u>& a, Image<Kvr8u>&, Image<Kvr8u>&, bool* n,
                                                                      int* s, KvriSize roi) {
    return kvriNot_8u_C3IR(maybe(n[0], a.roi()), s[0], roi);
  }));
  // AC4 goes back to steps before size, like C1, although it computes three channels like C3.
  EXPECT_TRUE(roitest::errors<Kvr8u>(4, roitest::steps_first(2, 2), [](Image<Kvr8u>& a, Image<Kvr8u>&, Image<Kvr8u>& d, bool* n,
                                                                       int* s, KvriSize roi) {
    return kvriNot_8u_AC4R(maybe(n[0], a.roi()), s[0], maybe(n[1], d.roi()), s[1], roi);
  }));
}

// The packed unit shares its registers with the x87 stack on i386: after the kernels the
// stack must be empty again (or every x87 result is NaN), and the caller's word unchanged.
TEST(Logic, LeavesTheFloatingPointUnitAsItWas) {
  // This has to be set up before the first kernel call, since unchanged() at the end judges the
  // control word against it.
  kvrtest::WithCw cw(kvrtest::kCwChop);
  // The images have four channels, so a row holds 4 * 37 = 148 samples. The C1 call below treats
  // them as 148 one-channel pixels, and the C3 call uses only the first 111 samples of each row.
  Image<Kvr8u> a(37, 3, 4, 1, 1), b(37, 3, 4, 3, 2), d(37, 3, 4, 5, 3);
  // Three constants are enough for the AC4 form too, as alpha takes no constant.
  const Kvr8u v[3] = {1, 2, 3};
  EXPECT_EQ(kvriAnd_8u_C1R(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{4 * 37, 3}), kvrStatusOk);
  EXPECT_EQ(kvriOrC_8u_AC4R(a.roi(), a.step(), v, d.roi(), d.step(), KvriSize{37, 3}), kvrStatusOk);
  EXPECT_EQ(kvriXorC_8u_C3R(a.roi(), a.step(), v, d.roi(), d.step(), KvriSize{37, 3}), kvrStatusOk);
  // This must follow all three kernel calls, as it looks at the state they leave behind.
  EXPECT_TRUE(roitest::x87_usable());
  EXPECT_TRUE(cw.unchanged());
}

}  // namespace
