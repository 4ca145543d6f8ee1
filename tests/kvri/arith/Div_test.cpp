// tests/kvri/arith/Div_test.cpp: the image divisions kvriDiv_{32f,16s,8u}_{C1,C3}[I]R[Sfs]
// (kvri/arith/Div.cpp).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kvri.h"
#include "kvrs.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/targets.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/x87.h"

using kvrtest::Image;

namespace {

// The allowed results of saturate(round-half-even(b * 2^-sf / a)), by exact integer
// arithmetic: both neighbours of an exact tie when `tiesEither` (rows of 32 samples or more).
struct Allowed { int64_t a, b; bool has(int64_t v) const { return v == a || v == b; } };
// Takes the dividend b first and the divisor a second, the reverse of the library calls, and works
// in int64_t so that nothing is rounded before the final choice. The range lo..hi is applied last,
// to the rounded quotient.
Allowed ref_div(int64_t b, int64_t a, int sf, int64_t lo, int64_t hi, bool tiesEither) {
  auto sat = [&](int64_t v) { return v < lo ? lo : v > hi ? hi : v; };
  // A zero divisor gives the end of the range on the dividend's side whatever sf is, so 5 / 0 is
  // hi and -5 / 0 is lo. A zero dividend gives 0, also over a zero divisor.
  if (a == 0 || b == 0) { const int64_t v = b > 0 ? hi : b < 0 ? lo : 0; return {v, v}; }
  int64_t n = b, m = a;
  // Moving the sign to the numerator keeps m positive, which the remainder tests below rely on.
  if (m < 0) { n = -n; m = -m; }
  if (sf > 40) return {0, 0};  // |b| / (|a| 2^41) < 2^-25
  // With |a| at most 2^15 the scaled quotient is at least 2^41 / 2^15 = 2^26, outside both sample
  // types. Returning here also keeps INT_MIN away from the negation of sf in the next step.
  if (sf < -40) { const int64_t v = n > 0 ? hi : lo; return {v, v}; }
  // The scale factor now lies in -40..40, so either product stays within 2^15 * 2^40 = 2^55 and 2
  // * r cannot overflow. The numerator is multiplied rather than shifted because it may be
  // negative.
  if (sf >= 0) m <<= sf; else n *= int64_t(1) << -sf;
  int64_t q = n / m, r = n % m;
  // C++ division truncates toward zero; this turns q into the floor and brings r into 0..m-1. For
  // -7 / 2, q = -3 and r = -1 become q = -4 and r = 1, so that q and q + 1 are the two neighbours
  // for either sign.
  if (r < 0) { q -= 1; r += m; }
  if (2 * r > m) return {sat(q + 1), sat(q + 1)};
  if (2 * r < m) return {sat(q), sat(q)};
  // Exact tie: 5 / 2 has q = 2, already even, and gives 2, while 7 / 2 has q = 3 and gives 4. Each
  // neighbour is saturated separately, so at the end of the range the two allowed values may
  // coincide.
  const int64_t even = (q & 1) ? q + 1 : q;
  return tiesEither ? Allowed{sat(q), sat(q + 1)} : Allowed{sat(even), sat(even)};
}

// Gives the in-place and the two-source forms one signature, so that the tests can loop over a
// single table. The order is divisor a, dividend b, destination d.
template <class T> struct ICase {
  const char* name;
  int ch;
  bool inplace;
  KvrStatus (*fn)(const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize r, int sf);
};
// The lambda captures nothing and so converts to the plain function pointer in ICase; #f supplies
// the name for failure messages.
#define R(f, ch) {#f, ch, false, [](const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize r, int sf) { return f(a, as, b, bs, d, ds, r, sf); }}
// In place, d is both dividend and destination. The wrapper drops b and bs, so a caller must put
// the dividends into the image it passes as d.
#define I(f, ch) {#f, ch, true, [](const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; return f(a, as, d, ds, r, sf); }}
template <class T> struct Cases;
template <> struct Cases<Kvr16s> {
  using T = Kvr16s;
  static constexpr ICase<T> all[] = {R(kvriDiv_16s_C1RSfs, 1), R(kvriDiv_16s_C3RSfs, 3), I(kvriDiv_16s_C1IRSfs, 1),
                                     I(kvriDiv_16s_C3IRSfs, 3)};
};
template <> struct Cases<Kvr8u> {
  using T = Kvr8u;
  static constexpr ICase<T> all[] = {R(kvriDiv_8u_C1RSfs, 1), R(kvriDiv_8u_C3RSfs, 3), I(kvriDiv_8u_C1IRSfs, 1),
                                     I(kvriDiv_8u_C3IRSfs, 3)};
};
#undef R
#undef I

// Divisors with 0, +-1, +-2 and the extremes; dividends spread over the type.
template <class T> T divisor(int x, int y, int c, int salt) {
  // For Kvr8u the casts turn -1 and -2 into 255 and 254, so the same list serves the unsigned type
  // with its largest divisors.
  const T small[] = {0, 1, 2, 3, T(-1), T(-2), 4, 6};
  const uint32_t h = uint32_t(x * 131 + y * 71 + c * 17 + salt * 7);
  // One hash in three picks from the list, and h / 3 selects the entry. At x = y = c = 0, salt 3
  // gives h = 21 and entry 7, a divisor of 6, while salt 24 gives h = 168 and entry 0, a zero
  // divisor.
  return h % 3 == 0 ? small[h / 3 % 8] : kvrtest::spread<T>(x, y, c, salt + 1);
}

// Every form at scale factors across and beyond the range, rows below and above 32 samples
// (ties exact below, either neighbour above), with zero divisors in some rows: each sample
// against the exact rule, status 6 exactly when a divisor was zero, the caller's chop word
// back afterwards although the rows rounded to nearest.
template <class T> void integer_division() {
  // The range is widened to int64_t for ref_div, which saturates only after it has rounded.
  constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  int salt = 0;
  for (const auto& fc : Cases<T>::all)
    for (int sf : {INT_MIN, -41, -16, -8, -7, -1, 0, 1, 2, 7, 15, 16, 20, 41, INT_MAX})
      for (int w : {3, 5, 13, 40}) {
        // A new salt for each combination changes the sample values and also the last layout
        // argument of a and b, so the relative placement of the sources varies through the loops.
        ++salt;
        Image<T> a(w, 3, fc.ch, 5, salt % 7), b(w, 3, fc.ch, 2, (salt * 3) % 16), d(w, 3, fc.ch, 9, 1);
        auto av = [&](int x, int y, int c) { return divisor<T>(x, y, c, salt); };
        auto bv = [&](int x, int y, int c) { return kvrtest::spread<T>(x, y, c, salt + 3); };
        a.fill(av);
        b.fill(bv);
        // The expected status comes from the generator, not from the image, so it does not depend
        // on what the call leaves in memory.
        bool zero = false;
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < w; ++x)
            for (int c = 0; c < fc.ch; ++c) zero |= av(x, y, c) == 0;
        // The word is set just before the call and checked straight after it, before the reference
        // loop runs.
        kvrtest::WithCw cw(kvrtest::kCwChop);
        // In place, image b holds the dividends and receives the quotients; d is then not passed
        // at all.
        const KvrStatus st = fc.inplace ? fc.fn(a.roi(), a.step(), nullptr, 0, b.roi(), b.step(), KvriSize{w, 3}, sf)
                                        : fc.fn(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{w, 3}, sf);
        ASSERT_TRUE(cw.unchanged()) << fc.name;
        ASSERT_EQ(st, zero ? kvrStatusDividedByZero : kvrStatusOk) << fc.name << " sf " << sf;
        // The limit counts samples, not pixels: width 13 is 13 samples with one channel, where
        // ties must go to even, but 39 with three, where either neighbour passes.
        const bool either = w * fc.ch >= 32;
        const Image<T>& out = fc.inplace ? b : d;
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < w; ++x)
            for (int c = 0; c < fc.ch; ++c) {
              // The dividend is generated again by bv, because in place the image b now holds
              // quotients.
              const Allowed al = ref_div(bv(x, y, c), av(x, y, c), sf, lo, hi, either);
              // The unary plus promotes Kvr8u to int, so the message shows numbers instead of
              // characters.
              ASSERT_TRUE(al.has(out.get(x, y, c)))
                  << fc.name << " sf " << sf << " w " << w << ": " << +bv(x, y, c) << " / " << +av(x, y, c) << " gave "
                  << +out.get(x, y, c) << ", want " << al.a;
            }
        // The expected samples are out's own, since check takes one value per sample and cannot
        // express the two allowed at a tie; the values themselves were judged in the loop above.
        ASSERT_TRUE(out.check(fc.ch, [&](int x, int y, int c) { return out.get(x, y, c); }));  // nothing else written
        if (fc.inplace) {
          ASSERT_TRUE(d.unchanged());
        }
        ASSERT_TRUE(a.unchanged());
        if (!fc.inplace) {
          ASSERT_TRUE(b.unchanged());
        }
      }
}
TEST(Div, IntegerFormsMatchTheExactRule) {
  integer_division<Kvr16s>();
  integer_division<Kvr8u>();
}

// Worked values, in one-pixel rows (ties to even).
TEST(Div, WorkedValues) {
  // Fields follow the library's order, divisor before dividend: {2, 5, 0, 2} means 5 / 2 with sf 0
  // gives 2.
  struct W16 { Kvr16s a, b; int sf; Kvr16s want; };
  // -32768 / -1 is 32768 and saturates to 32767; 2.5 goes to 2 and 3.5 to 4; 5 / 3 scaled by 2^-20
  // rounds to 0. Zero divisors ignore sf, at 20 as well as at INT_MIN.
  const W16 w16[] = {{-1, -32768, 0, 32767}, {2, 5, 0, 2}, {2, 7, 0, 4}, {0, 5, 20, 32767}, {0, -5, 20, -32768},
                     {0, 0, 20, 0}, {3, 5, 20, 0}, {0, 1, INT_MIN, 32767}};
  for (const W16& t : w16) {
    // 99 is not an expected result in the table, so a sample left unwritten fails the comparison.
    Kvr16s d = 99;
    const KvrStatus st = kvriDiv_16s_C1RSfs(&t.a, 2, &t.b, 2, &d, 2, KvriSize{1, 1}, t.sf);
    EXPECT_EQ(st, t.a == 0 ? kvrStatusDividedByZero : kvrStatusOk);
    EXPECT_EQ(d, t.want) << t.b << " / " << t.a << " sf " << t.sf;
  }
  struct W8 { Kvr8u a, b; int sf; Kvr8u want; };
  // 6 / 4 and 6 / 2 / 2 are both the tie 1.5 and go to 2. With sf -8, 1 / 255 becomes 256 / 255
  // and rounds to 1, while 1 / 1 becomes 256 and saturates to 255.
  const W8 w8[] = {{4, 6, 0, 2}, {2, 6, 1, 2}, {255, 1, -8, 1}, {1, 1, -8, 255}, {7, 0, -8, 0}, {0, 9, 3, 255}, {0, 0, 0, 0}};
  for (const W8& t : w8) {
    Kvr8u d = 99;
    EXPECT_EQ(kvriDiv_8u_C1RSfs(&t.a, 1, &t.b, 1, &d, 1, KvriSize{1, 1}, t.sf), t.a == 0 ? kvrStatusDividedByZero : kvrStatusOk);
    EXPECT_EQ(+d, +t.want) << +t.b << " / " << +t.a << " sf " << t.sf;
  }
}

// A zero divisor in the first row only: every row is still divided and 6 comes at the end.
TEST(Div, ZeroDivisorInAnEarlyRowIsReportedAfterTheLastRow) {
  // Each row is four 16-bit samples without padding, hence the steps of 8 bytes. Only a[0][0] is
  // zero, and the later rows have the plain quotients 6 / 1 and 8 / 2.
  Kvr16s a[3][4] = {{0, 1, 1, 1}, {1, 1, 1, 1}, {2, 2, 2, 2}}, b[3][4] = {{5, 5, 5, 5}, {6, 6, 6, 6}, {8, 8, 8, 8}}, d[3][4] = {};
  EXPECT_EQ(kvriDiv_16s_C1RSfs(&a[0][0], 8, &b[0][0], 8, &d[0][0], 8, KvriSize{4, 3}, 0), kvrStatusDividedByZero);
  EXPECT_EQ(d[0][0], 32767);
  // The last samples of rows 1 and 2 show that the division went on to the end of both after the
  // zero was met.
  EXPECT_EQ(d[1][3], 6);
  EXPECT_EQ(d[2][3], 4);
}

// 32f: b / a correctly rounded (the double quotient of two floats rounds to the float one
// without a double-rounding error) in rows below 32 samples, within the last bit above; a
// divisor neither below nor above 0 gives +INF, -INF or 0xFFC00000 by the dividend alone.
uint32_t bits_of(float f) { uint32_t b; std::memcpy(&b, &f, 4); return b; }
// Copying the bytes reads the pattern without breaking the aliasing rules.
float from_bits(uint32_t b) { float f; std::memcpy(&f, &b, 4); return f; }
uint32_t want_div(float b, float a) {
  // A NaN fails both comparisons, so a NaN divisor is treated like 0 and -0. A NaN dividend fails
  // both of its own and gets 0xFFC00000, as a zero dividend does.
  if (!(a < 0) && !(a > 0)) return b > 0 ? 0x7F800000u : b < 0 ? 0xFF800000u : 0xFFC00000u;
  return bits_of(float(double(b) / double(a)));
}
// The float counterpart of ICase, without a scale factor.
struct FCase {
  const char* name;
  int ch;
  bool inplace;
  KvrStatus (*fn)(const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r);
};
const FCase kF[] = {
    {"kvriDiv_32f_C1R", 1, false, [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r) { return kvriDiv_32f_C1R(a, as, b, bs, d, ds, r); }},
    {"kvriDiv_32f_C3R", 3, false, [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r) { return kvriDiv_32f_C3R(a, as, b, bs, d, ds, r); }},
    {"kvriDiv_32f_C1IR", 1, true, [](const float* a, int as, const float*, int, float* d, int ds, KvriSize r) { return kvriDiv_32f_C1IR(a, as, d, ds, r); }},
    {"kvriDiv_32f_C3IR", 3, true, [](const float* a, int as, const float*, int, float* d, int ds, KvriSize r) { return kvriDiv_32f_C3IR(a, as, d, ds, r); }},
};
TEST(Div, FloatQuotientsAndZeroDivisors) {
  // 1e-40f is subnormal: it is above 0, so it must be divided by and must not count as a zero
  // divisor.
  const float specials[] = {0.0f, -0.0f, NAN, 1.0f, -1.0f, INFINITY, -INFINITY, 3.0f, 1e-40f, 7.5f};
  // The seed is fixed and the generator runs on through all forms and widths, so each combination
  // gets different samples.
  std::mt19937 g(5);
  std::uniform_real_distribution<float> u(-100.0f, 100.0f);
  for (const FCase& fc : kF)
    for (int w : {4, 9, 40}) {
      Image<float> a(w, 3, fc.ch, 4, 12), b(w, 3, fc.ch, 8, 0), d(w, 3, fc.ch, 0, 4);
      // The operands are kept outside the images, so the expected quotients can still be formed
      // after an in-place call has overwritten b.
      std::vector<float> av(size_t(w) * 3 * fc.ch), bv(av.size());
      for (size_t i = 0; i < av.size(); ++i) {
        av[i] = g() % 4 == 0 ? specials[g() % 10] : u(g);
        bv[i] = g() % 4 == 0 ? specials[g() % 10] : u(g);
      }
      auto at = [&](const std::vector<float>& v, int x, int y, int c) { return v[(size_t(y) * w + x) * fc.ch + c]; };
      // The lambdas return bit patterns, which keeps -0.0 and NaN exact in the images.
      a.fill([&](int x, int y, int c) { return bits_of(at(av, x, y, c)); });
      b.fill([&](int x, int y, int c) { return bits_of(at(bv, x, y, c)); });
      bool zero = false;
      // The same test as in want_div, so a NaN divisor also calls for the divided-by-zero status.
      for (float v : av) zero |= !(v < 0) && !(v > 0);
      const KvrStatus st = fc.inplace ? fc.fn(a.roi(), a.step(), nullptr, 0, b.roi(), b.step(), KvriSize{w, 3})
                                      : fc.fn(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{w, 3});
      ASSERT_EQ(st, zero ? kvrStatusDividedByZero : kvrStatusOk) << fc.name;
      const Image<float>& out = fc.inplace ? b : d;
      const bool lastBit = w * fc.ch >= 32;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < fc.ch; ++c) {
            const uint32_t want = want_div(at(bv, x, y, c), at(av, x, y, c)), got = out.bits(x, y, c);
            // Neighbouring bit patterns are neighbouring floats, so a difference of 1 is one unit
            // in the last place. Infinite and NaN expectations get no such tolerance.
            const bool near = lastBit && std::isfinite(from_bits(want)) && (got == want + 1 || got == want - 1);
            // A NaN dividend over an ordinary divisor may yield a NaN with other payload bits, so
            // there any NaN passes. The pattern 0xFFC00000, the result for 0 / 0, must match
            // exactly.
            ASSERT_TRUE(got == want || near || (std::isnan(from_bits(want)) && want != 0xFFC00000u && std::isnan(from_bits(got))))
                << fc.name << " " << at(bv, x, y, c) << " / " << at(av, x, y, c) << ": 0x" << std::hex << got << " want 0x" << want;
          }
    }
  // The dividend's sign alone decides at a zero divisor.
  const float a[4] = {0.0f, -0.0f, 0.0f, NAN}, b[4] = {1.0f, -1.0f, 0.0f, 5.0f};
  float d[4];
  EXPECT_EQ(kvriDiv_32f_C1R(a, 16, b, 16, d, 16, KvriSize{4, 1}), kvrStatusDividedByZero);
  EXPECT_EQ(bits_of(d[0]), 0x7F800000u);
  // Plain IEEE division would give +INF for -1 / -0.0; here the sign of the zero is ignored.
  EXPECT_EQ(bits_of(d[1]), 0xFF800000u);
  EXPECT_EQ(bits_of(d[2]), 0xFFC00000u);
  // A NaN divisor gives +INF for the dividend 5, not a NaN.
  EXPECT_EQ(bits_of(d[3]), 0x7F800000u);
}

// Rows at addresses that are not multiples of the sample size (an image of packed records
// may start anywhere): the same quotients and zero-divisor specials, bit for bit.
TEST(Div, FloatRowsAtOddAddresses) {
  kvrtest::for_each_target([&] {
    // The ordinary quotients 7 / 2 = 3.5, 1 / -4 = -0.25 and 0 / 3 = 0 are exact, so a bitwise
    // comparison needs no tolerance.
    const float av[6] = {0.0f, 2.0f, -0.0f, NAN, -4.0f, 3.0f}, bv[6] = {1.0f, 7.0f, -1.0f, 5.0f, 1.0f, 0.0f};
    for (const FCase& fc : kF)
      for (int align : {1, 2, 3}) {
        // Six pixels of one channel or two of three: either way each row holds all six operand
        // pairs, including the three zero-like divisors, so the status is the same for every form.
        const int w = 6 / fc.ch;
        // b gets another offset than a and d, so the operands are misaligned differently from each
        // other.
        Image<float> a(w, 2, fc.ch, 3, align), b(w, 2, fc.ch, 1, (align + 1) % 4), d(w, 2, fc.ch, 5, align);
        a.fill([&](int x, int, int c) { return bits_of(av[x * fc.ch + c]); });
        b.fill([&](int x, int, int c) { return bits_of(bv[x * fc.ch + c]); });
        const KvrStatus st = fc.inplace ? fc.fn(a.roi(), a.step(), nullptr, 0, b.roi(), b.step(), KvriSize{w, 2})
                                        : fc.fn(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{w, 2});
        EXPECT_EQ(st, kvrStatusDividedByZero) << fc.name;
        const Image<float>& out = fc.inplace ? b : d;
        EXPECT_TRUE(out.check(fc.ch, [&](int x, int, int c) { return want_div(bv[x * fc.ch + c], av[x * fc.ch + c]); })) << fc.name << " " << align;
      }
  });
}

// Errors: pointers -8, size -6, steps -14, in that order, nothing written, and the caller's
// word untouched.
TEST(Div, ChecksInOrder) {
  Image<Kvr16s> a(3, 2, 3, 2), d(3, 2, 3, 2);
  const Kvr16s* p = a.roi();
  Kvr16s* q = d.roi();
  const int s = d.step();
  struct E { const Kvr16s* a; int as; const Kvr16s* b; int bs; Kvr16s* d; int ds; KvriSize r; KvrStatus want; };
  // Several entries carry two errors to fix the priority: a null pointer with width 0 reports the
  // pointer, and a step of 0 with an empty size reports the size. The step entries have everything
  // else valid.
  const E es[] = {{nullptr, s, p, s, q, s, {0, 2}, kvrStatusNullPointer}, {p, s, nullptr, s, q, s, {3, 2}, kvrStatusNullPointer},
                  {p, s, p, s, nullptr, s, {3, 2}, kvrStatusNullPointer}, {p, 0, p, s, q, s, {0, 2}, kvrStatusBadSize},
                  {p, s, p, s, q, 0, {3, 0}, kvrStatusBadSize},           {p, s, p, 0, q, s, {3, 2}, kvrStatusBadStep},
                  {p, s, p, s, q, -2, {3, 2}, kvrStatusBadStep}};
  for (const auto& fc : Cases<Kvr16s>::all)
    for (const E& e : es) {
      // The wrapper drops b and bs, so an error placed only there would never reach an in-place
      // form.
      if (fc.inplace && (e.b != p || e.bs != s)) continue;  // in place the second source is the destination
      kvrtest::WithCw cw(kvrtest::kCwChop);
      EXPECT_EQ(fc.fn(e.a, e.as, e.b, e.bs, e.d, e.ds, e.r, 0), e.want) << fc.name;
      EXPECT_TRUE(cw.unchanged());
      EXPECT_TRUE(d.unchanged());
    }
  // The float forms keep the same order: null before width 0, width 0 before the steps, and a zero
  // source step reported in place.
  float f[4] = {1, 2, 3, 4};
  EXPECT_EQ(kvriDiv_32f_C3R(f, 12, nullptr, 12, f, 12, KvriSize{0, 1}), kvrStatusNullPointer);
  EXPECT_EQ(kvriDiv_32f_C3R(f, 12, f, 12, f, 12, KvriSize{0, 1}), kvrStatusBadSize);
  EXPECT_EQ(kvriDiv_32f_C1IR(f, 0, f, 16, KvriSize{4, 1}), kvrStatusBadStep);
}

// The image forms run their rows through the chosen dispatchers (SSE2 rows on x86_64): each
// row must hold the bits of the x87 dispatcher run on the same row at the same address (rows
// of distinct steps start at distinct 32-byte offsets, so every split occurs), in place too.
template <class T, class Img, class Ref>
void rows_match_x87(const char* name, int ch, bool inplace, Img fn, Ref ref) {
  // Same layouts: rows start at equal offsets (the group runs); distinct ones: unequal offsets.
  for (int w : {11, 40, 67})
    for (int pad : {0, 3, 20})
      for (bool same : {true, false}) {
        const int h = 6, n = w * ch;
        // With `same` false the fourth arguments differ by 6 and 2, so the rows of a, b and d
        // shift against one another from one row to the next.
        Image<T> a(w, h, ch, same ? pad : pad + 6, same ? 4 : 5), b(w, h, ch, pad, same ? 4 : 9), d(w, h, ch, same ? pad : pad + 2, same ? 4 : 0);
        auto av = [&](int x, int y, int c) {
          const uint32_t k = uint32_t(x * 7 + y * 13 + c * 3 + w);
          // Two samples in three take k % 9, which is 1, 2, 4, 5, 7 or 8 because k is then no
          // multiple of 3. Zero divisors can thus come only from the spread values.
          return k % 3 ? T(k % 9) : T(kvrtest::spread<T>(x, y, c, pad + 1));
        };
        auto bv = [&](int x, int y, int c) {
          const uint32_t k = uint32_t(x * 5 + y * 11 + c + pad);
          return k % 2 ? T(k % 23) : T(kvrtest::spread<T>(x, y, c, w));
        };
        a.fill(av);
        b.fill(bv);
        Image<T>& out = inplace ? b : d;
        const KvrStatus st = fn(a.roi(), a.step(), b.roi(), b.step(), out.roi(), out.step(), KvriSize{w, h});
        // The results are copied out because the reference run writes into the same image.
        std::vector<T> got(size_t(n) * h);
        for (int y = 0; y < h; ++y)
          for (int i = 0; i < n; ++i) got[size_t(y) * n + i] = out.get(i / ch, y, i % ch);
        // An in-place call has replaced the dividends, so they are restored before the reference
        // reads them.
        b.fill(bv);
        int want = 0;
        for (int y = 0; y < h; ++y) {
          // Steps are in bytes, hence the detour through unsigned char.
          auto row = [&](Image<T>& im) { return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(im.roi()) + size_t(im.step()) * y); };
          // The reference divides a row as n flat samples without regard to channels, and the last
          // non-zero row status is the one expected from the image call.
          if (int r = ref(row(a), row(b), row(out), n)) want = r;
        }
        EXPECT_EQ(int(st), want) << name << " w " << w << " pad " << pad << " same " << same;
        for (int y = 0; y < h; ++y)
          for (int i = 0; i < n; ++i)
            ASSERT_EQ(std::memcmp(&got[size_t(y) * n + i], reinterpret_cast<const unsigned char*>(out.roi()) + size_t(out.step()) * y + size_t(i) * sizeof(T), sizeof(T)), 0)
                << name << " w " << w << " pad " << pad << " row " << y << " sample " << i;
      }
}

TEST(Div, RowsHoldTheX87DispatchersBits) {
  kvrtest::for_each_target([&] {
    for (int sf : {0, -3, 2}) {
      auto r8 = [sf](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n) {
        // The image forms round to nearest by themselves, so the integer reference needs this
        // scope around the dispatcher to round the same way.
        kvr::x87::NearestScope nearest;
        return kvr::ownps_qxDivX87_8u_Sfs(a, b, d, n, sf);
      };
      auto r16 = [sf](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n) {
        kvr::x87::NearestScope nearest;
        return kvr::ownps_qxDivX87_16s_Sfs(a, b, d, n, sf);
      };
      rows_match_x87<Kvr8u>("kvriDiv_8u_C1RSfs", 1, false, [sf](const Kvr8u* a, int as, const Kvr8u* b, int bs, Kvr8u* d, int ds, KvriSize r) {
        return kvriDiv_8u_C1RSfs(a, as, b, bs, d, ds, r, sf); }, r8);
      rows_match_x87<Kvr8u>("kvriDiv_8u_C3IRSfs", 3, true, [sf](const Kvr8u* a, int as, const Kvr8u*, int, Kvr8u* d, int ds, KvriSize r) {
        return kvriDiv_8u_C3IRSfs(a, as, d, ds, r, sf); }, r8);
      rows_match_x87<Kvr16s>("kvriDiv_16s_C3RSfs", 3, false, [sf](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r) {
        return kvriDiv_16s_C3RSfs(a, as, b, bs, d, ds, r, sf); }, r16);
      rows_match_x87<Kvr16s>("kvriDiv_16s_C1IRSfs", 1, true, [sf](const Kvr16s* a, int as, const Kvr16s*, int, Kvr16s* d, int ds, KvriSize r) {
        return kvriDiv_16s_C1IRSfs(a, as, d, ds, r, sf); }, r16);
    }
    // The float reference is passed without a NearestScope: image form and dispatcher both run
    // under the word set here, so their bits must agree in the default mode and when rounding
    // down.
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwDown}) {
      kvrtest::WithCw w(cw);
      rows_match_x87<float>("kvriDiv_32f_C3R", 3, false, [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r) {
        return kvriDiv_32f_C3R(a, as, b, bs, d, ds, r); }, kvr::ownps_qxDivX87_32f);
      rows_match_x87<float>("kvriDiv_32f_C1IR", 1, true, [](const float* a, int as, const float*, int, float* d, int ds, KvriSize r) {
        return kvriDiv_32f_C1IR(a, as, d, ds, r); }, kvr::ownps_qxDivX87_32f);
    }
  });
}

}  // namespace
