// tests/kvri/arith/Alpha_test.cpp: kvriAlphaPremul, kvriAlphaPremulC, kvriAlphaComp and
// kvriAlphaCompC with their row kernels (kvri/arith/Alpha.cpp), against a model written with
// division: N(x, y) = x * y / M rounded down, sums clamped at M.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "kvri.h"
#include "kvri/arith/alpha_kernels.h"
#include "kvri/arith/sweep_names.h"

namespace {

// Compares alpha compositing and premultiplication of 8- and 16-bit images with an integer model
// built on plain division. In the model, composite splits a code into a premultiply step and an
// operator, porter combines the two samples, and n_of and sum_of round and clamp against M, the
// largest sample of the type. The sweep tests wrap that model in a callback giving the wanted
// sample at (x, y, c), and roitest::sweep runs the exported function against it. The remaining
// tests pin worked numbers, an unreadable second source, unusual premul flags, the order of
// argument errors and the floating-point state.
template <class T> constexpr int64_t kM = sizeof(T) == 1 ? 255 : 65535;
// The operands are never negative here, so integer division rounds down. The product needs 64
// bits: 65535 * 65535 does not fit a signed 32-bit int.
template <class T> int64_t n_of(int64_t x, int64_t y) { return x * y / kM<T>; }
// The clamp matters for op 5 and for codes 6 to 11, whose colours may exceed their alpha: a = 250
// over b = 200 with aA = 128 gives 250 + 99 = 349, held at 255.
template <class T> int64_t sum_of(int64_t x, int64_t y) { return x + y > kM<T> ? kM<T> : x + y; }

// The operator of code `op` (0..5) on premultiplied samples a, b under alphas aA, aB.
template <class T> int64_t porter(int op, int64_t a, int64_t b, int64_t aA, int64_t aB) {
  // Each product is rounded down on its own before the sum, so a sum of two products can be one
  // lower than rounding the exact total once. Kernels have to truncate at the same points to
  // match.
  const int64_t M = kM<T>;
  switch (op) {
    case 0: return sum_of<T>(a, n_of<T>(b, M - aA));
    case 1: return n_of<T>(a, aB);
    case 2: return n_of<T>(a, M - aB);
    case 3: return sum_of<T>(n_of<T>(a, aB), n_of<T>(b, M - aA));
    case 4: return sum_of<T>(n_of<T>(a, M - aB), n_of<T>(b, M - aA));
    default: return sum_of<T>(a, b);
  }
}
// composite: sample c (0..2 colour, 3 alpha) of code `code` for colours a, b under alphas.
template <class T> T composite(int code, int c, int64_t a, int64_t b, int64_t aA, int64_t aB) {
  // Codes 6 to 11 repeat operators 0 to 5 on colours taken as already premultiplied, so code 9 is
  // operator 3 without the first scaling.
  const int op = code % 6;
  // Alpha goes through the operator itself, never premultiplied. Operator 3 returns aB directly
  // because the two rounded products can fall short of it: for 128 and 192 they are 96 and 95,
  // which sum to 191, not 192.
  if (c == 3) return T(op == 3 ? aB : porter<T>(op, aA, aB, aA, aB));
  // Premultiplying rounds before the operator rounds again. For code 0 on the first worked sample,
  // 200 becomes 100, 10 becomes 7, and 100 + N(7, 127) = 100 + 3 = 103; code 6 skips this step and
  // gives 200 + N(10, 127) = 204.
  if (code < 6) {
    a = n_of<T>(a, aA);
    b = n_of<T>(b, aB);
  }
  return T(porter<T>(op, a, b, aA, aB));
}

// The worked example: A = (200, 100, 50, 128), B = (10, 20, 30, 192), every code.
TEST(Alpha, WorkedExampleForEveryOperation) {
  // Rows are codes 0 to 11 and columns are the three colours, then alpha. Rows n and n + 6 share
  // their alpha, since premultiplication touches colours only.
  const int want[12][4] = {{103, 57, 35, 223}, {75, 37, 18, 96},  {24, 12, 6, 31},   {78, 44, 28, 192},
                           {27, 19, 16, 126},  {107, 65, 47, 255}, {204, 109, 64, 223}, {150, 75, 37, 96},
                           {49, 24, 12, 31},   {154, 84, 51, 192}, {53, 33, 26, 126},   {210, 120, 80, 255}};
  const Kvr8u a[4] = {200, 100, 50, 128}, b[4] = {10, 20, 30, 192};
  for (int code = 0; code < 12; ++code) {
    Kvr8u d[4] = {1, 2, 3, 4};
    ASSERT_EQ(kvriAlphaComp_8u_AC4R(a, 4, b, 4, d, 4, KvriSize{1, 1}, code), kvrStatusOk);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(d[c], want[code][c]) << "code " << code << " sample " << c;
    // Constant alphas 128 and 192 give the same colour bytes; AC4 keeps the destination alpha.
    Kvr8u e[4] = {1, 2, 3, 4}, f[3] = {}, g[3] = {};
    // The alphas 9 and 7 stored in these pixels differ from the constants 128 and 192, so a
    // function that took alpha from the pixel would miss the wanted colours.
    const Kvr8u a4[4] = {200, 100, 50, 9}, b4[4] = {10, 20, 30, 7};
    ASSERT_EQ(kvriAlphaCompC_8u_AC4R(a4, 4, 128, b4, 4, 192, e, 4, KvriSize{1, 1}, code), kvrStatusOk);
    ASSERT_EQ(kvriAlphaCompC_8u_C3R(a, 3, 128, b, 3, 192, f, 3, KvriSize{1, 1}, code), kvrStatusOk);
    // The same three colour bytes are passed as a row of three one-channel pixels, so the C1 form
    // must give what C3 gives for one pixel.
    ASSERT_EQ(kvriAlphaCompC_8u_C1R(a, 3, 128, b, 3, 192, g, 3, KvriSize{3, 1}, code), kvrStatusOk);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(e[c], want[code][c]) << "constant AC4, code " << code;
      EXPECT_EQ(f[c], want[code][c]) << "constant C3, code " << code;
      EXPECT_EQ(g[c], want[code][c]) << "constant C1, code " << code;
    }
    EXPECT_EQ(e[3], 4);
  }
}

// Per-pixel compositing, every code, both types, at every width, offset and step: all four
// samples of the destination written.
template <class T> using CompFn = KvrStatus (*)(const T*, int, const T*, int, T*, int, KvriSize, KvrAlphaOp);
template <class T> void per_pixel(CompFn<T> fn, const char* name) {
  for (int code = 0; code < 12; ++code) {
    // For c == 3 the colour arguments are ignored by composite, so channel 0 merely fills the
    // slot. The last argument of val tells the two sources apart, 1 for the first and 2 for the
    // second.
    auto want = [&](int x, int y, int c) {
      return composite<T>(code, c, val<T>(x, y, c == 3 ? 0 : c, 1), val<T>(x, y, c == 3 ? 0 : c, 2), val<T>(x, y, 3, 1),
                          val<T>(x, y, 3, 2));
    };
    EXPECT_TRUE(roitest::sweep<T>(4, 4, Into::D, [&](const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize r) {
      return fn(a, as, b, bs, d, ds, r, code);
    }, want)) << name << " code " << code;
  }
}
TEST(Alpha, CompositingWithEachPixelsAlphas) {
  per_pixel<Kvr8u>(kvriAlphaComp_8u_AC4R, "kvriAlphaComp_8u_AC4R");
  per_pixel<Kvr16u>(kvriAlphaComp_16u_AC4R, "kvriAlphaComp_16u_AC4R");
}

// Constant alphas, every code, several alpha pairs: AC4 colours only (the destination alpha
// stays), C3 and C1 every sample.
template <class T> using CompCFn = KvrStatus (*)(const T*, int, T, const T*, int, T, T*, int, KvriSize, KvrAlphaOp);
template <class T> void constant(CompCFn<T> fn, const char* name, int ch, int used) {
  const T M = T(kM<T>);
  // Besides an ordinary pair, these put each alpha at 0 and at M, where a factor vanishes or
  // leaves its sample as it is, and at 1 and M - 1, where a small rounding error shows: N(x, 1) is
  // 0 for every x below M.
  const T pairs[][2] = {{T(128), T(192)}, {M, T(0)}, {T(0), M}, {T(1), T(M - 1)}};
  for (int code = 0; code < 12; ++code)
    for (int k = 0; k < 4; ++k) {
      const T aA = pairs[k][0], aB = pairs[k][1];
      // Here c stays below 3, because used is 3 or 1, so the alpha branch of composite is not
      // reached and AC4 is modelled by its colours alone.
      auto want = [&](int x, int y, int c) { return composite<T>(code, c, val<T>(x, y, c, 1), val<T>(x, y, c, 2), aA, aB); };
      EXPECT_TRUE(roitest::sweep<T>(ch, used, Into::D, [&](const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize r) {
        return fn(a, as, aA, b, bs, aB, d, ds, r, code);
      }, want, k == 0 ? Widths::Full : Widths::Quick)) << name << " code " << code << " alphas " << k;
    }
}
TEST(Alpha, CompositingWithConstantAlphas) {
  constant<Kvr8u>(kvriAlphaCompC_8u_AC4R, "kvriAlphaCompC_8u_AC4R", 4, 3);
  constant<Kvr8u>(kvriAlphaCompC_8u_C3R, "kvriAlphaCompC_8u_C3R", 3, 3);
  constant<Kvr8u>(kvriAlphaCompC_8u_C1R, "kvriAlphaCompC_8u_C1R", 1, 1);
  constant<Kvr16u>(kvriAlphaCompC_16u_AC4R, "kvriAlphaCompC_16u_AC4R", 4, 3);
  constant<Kvr16u>(kvriAlphaCompC_16u_C3R, "kvriAlphaCompC_16u_C3R", 3, 3);
  constant<Kvr16u>(kvriAlphaCompC_16u_C1R, "kvriAlphaCompC_16u_C1R", 1, 1);
}

// In and Out with constant alphas depend on B only through its alpha and never read it: a
// second source on an unmapped page must not fault.
TEST(Alpha, ConstantInAndOutNeverReadTheSecondSource) {
  const long page = sysconf(_SC_PAGESIZE);
  // PROT_NONE makes any read of the page raise a fault that ends the test process, so a stray load
  // cannot pass unnoticed, even one whose value is then multiplied by zero.
  void* none = mmap(nullptr, size_t(page), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(none, MAP_FAILED);
  // These are the codes that reduce to operators 1 and 2, with and without premultiplication: N(a,
  // aB) and N(a, M - aB), neither of which contains b.
  for (int code : {1, 2, 7, 8}) {
    Image<Kvr8u> a(37, 3, 4, 5, 3), d(37, 3, 4, 3, 1);
    a.fill([](int x, int y, int c) { return val<Kvr8u>(x, y, c, 1); });
    // The 0 stands in for b, which the result does not use. With a = 100, code 1 gives N(100, 77)
    // = 30, then N(30, 200) = 23, while code 7 gives N(100, 200) = 78.
    auto want8 = [&](int x, int y, int c) { return composite<Kvr8u>(code, c, val<Kvr8u>(x, y, c, 1), 0, 77, 200); };
    ASSERT_EQ(kvriAlphaCompC_8u_AC4R(a.roi(), a.step(), 77, static_cast<const Kvr8u*>(none), 64, 200, d.roi(), d.step(),
                                     KvriSize{37, 3}, code), kvrStatusOk);
    // Three channels are compared with the model because AC4 with constant alphas writes colours
    // only; the one-channel 16-bit image below is compared in full.
    EXPECT_TRUE(d.check(3, want8)) << code;
    Image<Kvr16u> a16(41, 2, 1, 2, 2), d16(41, 2, 1, 6, 5);
    a16.fill([](int x, int y, int c) { return val<Kvr16u>(x, y, c, 1); });
    auto want16 = [&](int x, int y, int c) { return composite<Kvr16u>(code, c, val<Kvr16u>(x, y, c, 1), 0, 40000, 1234); };
    ASSERT_EQ(kvriAlphaCompC_16u_C1R(a16.roi(), a16.step(), 40000, static_cast<const Kvr16u*>(none), 64, 1234, d16.roi(),
                                     d16.step(), KvriSize{41, 2}, code), kvrStatusOk);
    EXPECT_TRUE(d16.check(1, want16)) << code;
  }
  munmap(none, size_t(page));
}

// Premultiplication: by each pixel's alpha (copied), by a constant (AC4 writes the constant
// into alpha; C3 and C1 scale every sample); in place equal to out of place.
template <class T> void premul_by_pixel(KvrStatus (*r)(const T*, int, T*, int, KvriSize), KvrStatus (*ir)(T*, int, KvriSize)) {
  auto want = [](int x, int y, int c) {
    const int64_t a = val<T>(x, y, 3, 1);
    // Alpha is copied, not scaled by itself: N(128, 128) would turn 128 into 64.
    return c == 3 ? T(a) : T(n_of<T>(val<T>(x, y, c, 1), a));
  };
  EXPECT_TRUE(roitest::sweep<T>(4, 4, Into::D, [&](const T* a, int as, const T*, int, T* d, int ds, KvriSize s) {
    return r(a, as, d, ds, s);
  }, want));
  // Into::A names the first source as the destination, so the cast removes const from a buffer
  // that is meant to be written. The wanted values come from val, not from the image, and stay
  // valid after the overwrite.
  EXPECT_TRUE(roitest::sweep<T>(4, 4, Into::A, [&](const T* a, int as, const T*, int, T*, int, KvriSize s) {
    return ir(const_cast<T*>(a), as, s);
  }, want));
}
template <class T>
void premul_by_constant(KvrStatus (*r)(const T*, int, T, T*, int, KvriSize), KvrStatus (*ir)(T, T*, int, KvriSize), int ch,
                        const char* name) {
  // 0 clears the samples and M must return them unchanged. M / 3 is exactly 85 or 21845, so N(x, M
  // / 3) is x / 3 rounded down, and multiples of 3 leave no remainder: a scaling that lands
  // slightly low would give 2 for x = 9.
  for (int64_t alpha : {int64_t(128), int64_t(0), int64_t(1), kM<T>, kM<T> / 3}) {
    const T al = T(alpha);
    auto want = [&](int x, int y, int c) { return c == 3 ? al : T(n_of<T>(val<T>(x, y, c, 1), alpha)); };
    const Widths ws = alpha == 128 ? Widths::Full : Widths::Quick;
    // ch is passed as the used count too, since the AC4 form writes its fourth sample here, unlike
    // constant-alpha compositing, which is swept with 4 and 3.
    EXPECT_TRUE(roitest::sweep<T>(ch, ch, Into::D, [&](const T* a, int as, const T*, int, T* d, int ds, KvriSize s) {
      return r(a, as, al, d, ds, s);
    }, want, ws)) << name << " alpha " << alpha;
    EXPECT_TRUE(roitest::sweep<T>(ch, ch, Into::A, [&](const T* a, int as, const T*, int, T*, int, KvriSize s) {
      return ir(al, const_cast<T*>(a), as, s);
    }, want, ws)) << name << " in place, alpha " << alpha;
  }
}
TEST(Alpha, Premultiplication) {
  premul_by_pixel<Kvr8u>(kvriAlphaPremul_8u_AC4R, kvriAlphaPremul_8u_AC4IR);
  premul_by_pixel<Kvr16u>(kvriAlphaPremul_16u_AC4R, kvriAlphaPremul_16u_AC4IR);
  premul_by_constant<Kvr8u>(kvriAlphaPremulC_8u_AC4R, kvriAlphaPremulC_8u_AC4IR, 4, "kvriAlphaPremulC_8u_AC4R");
  premul_by_constant<Kvr8u>(kvriAlphaPremulC_8u_C3R, kvriAlphaPremulC_8u_C3IR, 3, "kvriAlphaPremulC_8u_C3R");
  premul_by_constant<Kvr8u>(kvriAlphaPremulC_8u_C1R, kvriAlphaPremulC_8u_C1IR, 1, "kvriAlphaPremulC_8u_C1R");
  premul_by_constant<Kvr16u>(kvriAlphaPremulC_16u_AC4R, kvriAlphaPremulC_16u_AC4IR, 4, "kvriAlphaPremulC_16u_AC4R");
  premul_by_constant<Kvr16u>(kvriAlphaPremulC_16u_C3R, kvriAlphaPremulC_16u_C3IR, 3, "kvriAlphaPremulC_16u_C3R");
  premul_by_constant<Kvr16u>(kvriAlphaPremulC_16u_C1R, kvriAlphaPremulC_16u_C1IR, 1, "kvriAlphaPremulC_16u_C1R");
  // Worked values: (200, 100, 50, 128) -> (100, 50, 25, 128); with the constant 128 the alpha
  // becomes 128 whatever it was.
  Kvr8u px[4] = {200, 100, 50, 128}, q[4] = {200, 100, 50, 7};
  EXPECT_EQ(kvriAlphaPremul_8u_AC4IR(px, 4, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_EQ(kvriAlphaPremulC_8u_AC4IR(128, q, 4, KvriSize{1, 1}), kvrStatusOk);
  for (const Kvr8u* p : {static_cast<const Kvr8u*>(px), static_cast<const Kvr8u*>(q)}) {
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[1], 50);
    EXPECT_EQ(p[2], 25);
    EXPECT_EQ(p[3], 128);
  }
}

// A premul flag other than 1 makes the kernels premultiply, as 0 does.
TEST(Alpha, PremulFlagOtherThanOneMeansNotPremultiplied) {
  // The same 36 bytes serve as nine AC4 pixels for one kernel and as 36 one-channel samples for
  // the other.
  Kvr8u a[4 * 9], b[4 * 9];
  for (int i = 0; i < 36; ++i) {
    a[i] = val<Kvr8u>(i, 0, 0, 1);
    b[i] = val<Kvr8u>(i, 0, 0, 2);
  }
  // 2 and -1 are non-zero and -1 also has its lowest bit set, so a kernel testing the flag for
  // truth or by that bit would differ from flag 0. The exported functions take a code, so such
  // flags are passed to the kernels directly.
  for (int flag : {2, -1, INT_MIN}) {
    Kvr8u d0[36], d1[36], e0[36], e1[36];
    kvr::kvri_AlphaCompXor_AC4S_8u(a, b, d0, 9, 0);
    kvr::kvri_AlphaCompXor_AC4S_8u(a, b, d1, 9, flag);
    kvr::kvri_AlphaCompOverC_C1S_8u(a, 100, b, 30, e0, 36, 0);
    kvr::kvri_AlphaCompOverC_C1S_8u(a, 100, b, 30, e1, 36, flag);
    EXPECT_EQ(0, std::memcmp(d0, d1, sizeof d0)) << flag;
    EXPECT_EQ(0, std::memcmp(e0, e1, sizeof e0)) << flag;
  }
}

// Errors: pointers, size, steps, then the operation code (unsigned: -1 and 12 both -50).
TEST(Alpha, ChecksPointersSizeStepsThenTheOperation) {
  // 0 and 11 are the ends of the valid range; the others lie just outside it or far below.
  for (int code : {0, 11, 12, -1, INT_MIN}) {
    auto table = roitest::size_before_steps(3, 3);
    // The added row has a good size and expects the code to be refused. The earlier rows run with
    // the bad code as well and keep their own statuses, which shows that pointers, size and steps
    // are checked first.
    if (code < 0 || code > 11) table.push_back({-1, -1, false, {4, 3}, kvrStatusBadAlphaOp});
    EXPECT_TRUE(roitest::errors<Kvr8u>(4, table, [&](Image<Kvr8u>& a, Image<Kvr8u>& b, Image<Kvr8u>& d, bool* n, int* s,
                                                     KvriSize roi) {
      return kvriAlphaComp_8u_AC4R(maybe(n[0], a.roi()), s[0], maybe(n[1], b.roi()), s[1], maybe(n[2], d.roi()), s[2], roi, code);
    })) << code;
    EXPECT_TRUE(roitest::errors<Kvr16u>(3, table, [&](Image<Kvr16u>& a, Image<Kvr16u>& b, Image<Kvr16u>& d, bool* n, int* s,
                                                      KvriSize roi) {
      return kvriAlphaCompC_16u_C3R(maybe(n[0], a.roi()), s[0], 5, maybe(n[1], b.roi()), s[1], 6, maybe(n[2], d.roi()), s[2],
                                    roi, code);
    })) << code;
  }
  // With one source, index 1 of the pointer and step arrays belongs to the destination, so the
  // table is built for two of each.
  EXPECT_TRUE(roitest::errors<Kvr8u>(4, roitest::size_before_steps(2, 2), [](Image<Kvr8u>& a, Image<Kvr8u>&, Image<Kvr8u>& d,
                                                                             bool* n, int* s, KvriSize roi) {
    return kvriAlphaPremul_8u_AC4R(maybe(n[0], a.roi()), s[0], maybe(n[1], d.roi()), s[1], roi);
  }));
  EXPECT_TRUE(roitest::errors<Kvr16u>(3, roitest::size_before_steps(2, 2), [](Image<Kvr16u>& a, Image<Kvr16u>&,
                                                                              Image<Kvr16u>& d, bool* n, int* s, KvriSize roi) {
    return kvriAlphaPremulC_16u_C3R(maybe(n[0], a.roi()), s[0], 9, maybe(n[1], d.roi()), s[1], roi);
  }));
  EXPECT_TRUE(roitest::errors<Kvr8u>(1, roitest::size_before_steps(1, 1), [](Image<Kvr8u>& a, Image<Kvr8u>&, Image<Kvr8u>&,
                                                                             bool* n, int* s, KvriSize roi) {
    return kvriAlphaPremulC_8u_C1IR(9, maybe(n[0], a.roi()), s[0], roi);
  }));
}

TEST(Alpha, LeavesTheFloatingPointUnitAsItWas) {
  // A non-default control word is set before the calls, so code that reset it to the default, or
  // changed it without restoring it, would be noticed at the end.
  kvrtest::WithCw cw(kvrtest::kCwDown);
  Image<Kvr8u> a(33, 2, 4, 2, 1), b(33, 2, 4, 4, 3), d(33, 2, 4, 6, 2);
  EXPECT_EQ(kvriAlphaComp_8u_AC4R(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{33, 2}, kvrAlphaOver),
            kvrStatusOk);
  EXPECT_EQ(kvriAlphaPremul_8u_AC4R(a.roi(), a.step(), d.roi(), d.step(), KvriSize{33, 2}), kvrStatusOk);
  // MMX instructions share the x87 registers and leave them marked as in use until emms, a state
  // the control word does not show, so it has its own check.
  EXPECT_TRUE(roitest::x87_usable());
  EXPECT_TRUE(cw.unchanged());
}

}  // namespace
