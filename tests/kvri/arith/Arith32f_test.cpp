// tests/kvri/arith/Arith32f_test.cpp: kvriAdd/Sub/Mul/AddC/SubC/MulC_32f_* (kvri/arith/Add.cpp,
// Sub.cpp, Mul.cpp, AddC.cpp, SubC.cpp, MulC.cpp): one table over the six families.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

using Img = Image<Kvr32f>;
enum class Kind { Binary, InPlace, Const, ConstInPlace };
struct Case {
  const char* name;
  char op;  // '+', '-' or '*'
  Kind kind;
  int ch, used;
  // Runs the function on (a, b, d, v): two images a, b into d (in place: into b); constant
  // forms a and v into d (in place: into a).
  std::function<KvrStatus(Img&, Img&, Img&, const Kvr32f*, KvriSize)> call;
};

#define BIN(fn, op, ch, used) \
  {#fn, op, Kind::Binary, ch, used, [](Img& a, Img& b, Img& d, const Kvr32f*, KvriSize r) { return fn(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), r); }}
#define INP(fn, op, ch, used) \
  {#fn, op, Kind::InPlace, ch, used, [](Img& a, Img& b, Img&, const Kvr32f*, KvriSize r) { return fn(a.roi(), a.step(), b.roi(), b.step(), r); }}
#define CON1(fn, op) \
  {#fn, op, Kind::Const, 1, 1, [](Img& a, Img&, Img& d, const Kvr32f* v, KvriSize r) { return fn(a.roi(), a.step(), v[0], d.roi(), d.step(), r); }}
#define CONV(fn, op, ch) \
  {#fn, op, Kind::Const, ch, 3, [](Img& a, Img&, Img& d, const Kvr32f* v, KvriSize r) { return fn(a.roi(), a.step(), v, d.roi(), d.step(), r); }}
#define CONI1(fn, op) \
  {#fn, op, Kind::ConstInPlace, 1, 1, [](Img& a, Img&, Img&, const Kvr32f* v, KvriSize r) { return fn(v[0], a.roi(), a.step(), r); }}
#define CONIV(fn, op, ch) \
  {#fn, op, Kind::ConstInPlace, ch, 3, [](Img& a, Img&, Img&, const Kvr32f* v, KvriSize r) { return fn(v, a.roi(), a.step(), r); }}

const Case kCases[] = {
    BIN(kvriAdd_32f_C1R, '+', 1, 1),   BIN(kvriAdd_32f_C3R, '+', 3, 3),   BIN(kvriAdd_32f_AC4R, '+', 4, 3),
    INP(kvriAdd_32f_C1IR, '+', 1, 1),  INP(kvriAdd_32f_C3IR, '+', 3, 3),  INP(kvriAdd_32f_AC4IR, '+', 4, 3),
    BIN(kvriSub_32f_C1R, '-', 1, 1),   BIN(kvriSub_32f_C3R, '-', 3, 3),   BIN(kvriSub_32f_AC4R, '-', 4, 3),
    INP(kvriSub_32f_C1IR, '-', 1, 1),  INP(kvriSub_32f_C3IR, '-', 3, 3),  INP(kvriSub_32f_AC4IR, '-', 4, 3),
    BIN(kvriMul_32f_C1R, '*', 1, 1),   BIN(kvriMul_32f_C3R, '*', 3, 3),   BIN(kvriMul_32f_AC4R, '*', 4, 3),
    INP(kvriMul_32f_C1IR, '*', 1, 1),  INP(kvriMul_32f_C3IR, '*', 3, 3),  INP(kvriMul_32f_AC4IR, '*', 4, 3),
    CON1(kvriAddC_32f_C1R, '+'),       CONV(kvriAddC_32f_C3R, '+', 3),    CONV(kvriAddC_32f_AC4R, '+', 4),
    CONI1(kvriAddC_32f_C1IR, '+'),     CONIV(kvriAddC_32f_C3IR, '+', 3),  CONIV(kvriAddC_32f_AC4IR, '+', 4),
    CON1(kvriSubC_32f_C1R, '-'),       CONV(kvriSubC_32f_C3R, '-', 3),    CONV(kvriSubC_32f_AC4R, '-', 4),
    CONI1(kvriSubC_32f_C1IR, '-'),     CONIV(kvriSubC_32f_C3IR, '-', 3),  CONIV(kvriSubC_32f_AC4IR, '-', 4),
    CON1(kvriMulC_32f_C1R, '*'),       CONV(kvriMulC_32f_C3R, '*', 3),    CONV(kvriMulC_32f_AC4R, '*', 4),
    CONI1(kvriMulC_32f_C1IR, '*'),     CONIV(kvriMulC_32f_C3IR, '*', 3),  CONIV(kvriMulC_32f_AC4IR, '*', 4),
};
bool constant(const Case& c) { return c.kind == Kind::Const || c.kind == Kind::ConstInPlace; }

// Operands with exponents in [-8, 8]: every exact sum, difference and product of two of them
// is a double, so the reference rounds the exact result once.
float operand(int x, int y, int c, int salt) {
  uint32_t h = uint32_t(x * 2654435761u) ^ uint32_t((y + 17) * 40503u) ^ uint32_t((c + 5) * 2246822519u) ^ uint32_t(salt * 3266489917u);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  const uint32_t sign = h & 0x80000000u, mant = h & 0x7FFFFF, ex = 127 - 8 + (h >> 23) % 17;
  const uint32_t b = sign | (ex << 23) | mant;
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}
double exact(char op, float l, float r) {
  return op == '+' ? double(l) + double(r) : op == '-' ? double(l) - double(r) : double(l) * double(r);
}
// The caller's words under test and the single each turns an exact result into. 24-bit
// precision rounds to nearest at 24 bits, the same single for results in the normal range.
struct Mode {
  const char* name;
  unsigned cw;
  bool chop;
};
const Mode kModes[] = {{"default", kvrtest::kCwDefault, false},
                       {"chop", kvrtest::kCwChop, true},
                       {"24-bit", kvrtest::kCwPrec24, false}};
float round_single(double d, bool chop) {
  float f = float(d);
  if (chop && std::fabs(double(f)) > std::fabs(d)) f = std::nextafterf(f, 0.0f);
  return f;
}

// Every function, layout and form, at widths around the loop sizes with distinct padded steps,
// under three caller control words: each sample is the exact result rounded once by the
// caller's mode, alpha and padding stay, and the word is the caller's after the call.
TEST(Arith32f, EachSampleIsTheExactResultRoundedOnceUnderTheCallersMode) {
  const Kvr32f v[3] = {operand(1, 2, 3, 9), operand(4, 5, 6, 9), operand(7, 8, 9, 9)};
  for (const Case& cs : kCases)
    for (const Mode& m : kModes)
      for (int w : {1, 2, 5, 6, 7, 13})
        for (int h : {1, 3}) {
          Img a(w, h, cs.ch, 4), b(w, h, cs.ch, 12, 4), d(w, h, cs.ch, 8, 8);
          a.fill([](int x, int y, int c) { return operand(x, y, c, 1); }, cs.used);
          b.fill([](int x, int y, int c) { return operand(x, y, c, 2); }, cs.used);
          KvrStatus st;
          {
            kvrtest::WithCw cw(m.cw);
            st = cs.call(a, b, d, v, KvriSize{w, h});
            ASSERT_TRUE(cw.unchanged()) << cs.name << " " << m.name;
          }
          ASSERT_EQ(st, kvrStatusOk) << cs.name;
          auto want = [&](int x, int y, int c) {
            const float l = constant(cs) ? operand(x, y, c, 1) : cs.op == '-' ? operand(x, y, c, 2) : operand(x, y, c, 1);
            const float r = constant(cs) ? v[c] : cs.op == '-' ? operand(x, y, c, 1) : operand(x, y, c, 2);
            return round_single(exact(cs.op, l, r), m.chop);
          };
          const Img& out = cs.kind == Kind::Binary || cs.kind == Kind::Const ? d : cs.kind == Kind::InPlace ? b : a;
          ASSERT_TRUE(out.check(cs.used, want)) << cs.name << " " << m.name << " w " << w << " h " << h;
          if (&out != &a) {
            EXPECT_TRUE(a.unchanged()) << cs.name;
          }
          if (&out != &b) {
            EXPECT_TRUE(b.unchanged()) << cs.name;
          }
        }
}

uint32_t bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}
float from_bits(uint32_t b) {
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}

// No special cases: a product with 0 is computed (inf * 0 and NaN * 0 are NaN, -x * 0 is -0)
// and a product with 1 keeps every number bit for bit; sums overflow to infinity with the
// sign of the exact result and inf - inf is NaN.
TEST(Arith32f, SpecialValuesFollowIeeeWithoutShortCuts) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float src[] = {inf, -inf, nan, -3.0f, -0.0f, 0.0f, from_bits(0x80000001), 3e38f, -3e38f, 1.5f};
  const int n = int(sizeof src / sizeof src[0]);
  std::vector<float> d(static_cast<size_t>(n)), ones(static_cast<size_t>(n), 1.0f), zeros(static_cast<size_t>(n), 0.0f);
  const int step = int(sizeof src);
  const KvriSize roi{n, 1};

  for (const float* k : {&zeros[0], &ones[0]}) {
    const bool one = *k == 1.0f;
    ASSERT_EQ(kvriMulC_32f_C1R(src, step, *k, d.data(), step, roi), kvrStatusOk);
    std::vector<float> d2(static_cast<size_t>(n));
    ASSERT_EQ(kvriMul_32f_C1R(src, step, k, step, d2.data(), step, roi), kvrStatusOk);
    for (int i = 0; i < n; ++i) {
      for (float got : {d[size_t(i)], d2[size_t(i)]}) {
        if (one) {
          if (std::isnan(src[i])) EXPECT_TRUE(std::isnan(got)) << i;
          else EXPECT_EQ(bits(got), bits(src[i])) << "x * 1, sample " << i;
        } else if (std::isinf(src[i]) || std::isnan(src[i])) {
          EXPECT_TRUE(std::isnan(got)) << "x * 0, sample " << i;
        } else {
          EXPECT_EQ(bits(got), std::signbit(src[i]) ? 0x80000000u : 0u) << "x * 0, sample " << i;
        }
      }
    }
  }
  const float twice[] = {3e38f, -3e38f, inf, -inf};
  std::vector<float> s(4);
  ASSERT_EQ(kvriAdd_32f_C1R(twice, 16, twice, 16, s.data(), 16, KvriSize{4, 1}), kvrStatusOk);
  EXPECT_EQ(s[0], inf);
  EXPECT_EQ(s[1], -inf);
  ASSERT_EQ(kvriSub_32f_C1R(twice, 16, twice, 16, s.data(), 16, KvriSize{4, 1}), kvrStatusOk);
  EXPECT_EQ(bits(s[0]), 0u);
  EXPECT_TRUE(std::isnan(s[2]) && std::isnan(s[3])) << "inf - inf";
  {  // toward zero an overflowing sum stops at the largest single
    kvrtest::WithCw cw(kvrtest::kCwChop);
    ASSERT_EQ(kvriAddC_32f_C1R(twice, 16, 3e38f, s.data(), 16, KvriSize{1, 1}), kvrStatusOk);
  }
  EXPECT_EQ(s[0], std::numeric_limits<float>::max());
}

// Errors: the value array, then the images, then size, then steps; the two-image C3 forms
// test the width before everything else, the constant C3 forms do not. Nothing is written.
TEST(Arith32f, ChecksValueArrayImagesSizeAndStepsInOrder) {
  std::vector<float> buf(64, 7.0f);
  const std::vector<float> before = buf;
  float* p = buf.data();
  const float v[3] = {1, 2, 3};
  const int s = 64;
  const KvriSize ok{2, 2}, w0{0, 2}, h0{2, 0};
  using Bin = KvrStatus (*)(const Kvr32f*, int, const Kvr32f*, int, Kvr32f*, int, KvriSize);
  using Inp = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, KvriSize);
  using Con = KvrStatus (*)(const Kvr32f*, int, const Kvr32f*, Kvr32f*, int, KvriSize);
  using ConI = KvrStatus (*)(const Kvr32f*, Kvr32f*, int, KvriSize);
  for (Bin f : {kvriAdd_32f_C3R, kvriSub_32f_C3R, kvriMul_32f_C3R}) {
    EXPECT_EQ(f(nullptr, s, nullptr, s, nullptr, 0, w0), kvrStatusBadSize);  // width first
    EXPECT_EQ(f(p, s, nullptr, s, p, s, h0), kvrStatusNullPointer);         // then as C1
    EXPECT_EQ(f(p, s, p, s, p, 0, h0), kvrStatusBadSize);
  }
  for (Inp f : {kvriAdd_32f_C3IR, kvriSub_32f_C3IR, kvriMul_32f_C3IR}) {
    EXPECT_EQ(f(nullptr, 0, nullptr, s, w0), kvrStatusBadSize);
    EXPECT_EQ(f(p, s, nullptr, s, h0), kvrStatusNullPointer);
  }
  for (Bin f : {kvriAdd_32f_C1R, kvriSub_32f_C1R, kvriMul_32f_C1R, kvriAdd_32f_AC4R, kvriSub_32f_AC4R, kvriMul_32f_AC4R}) {
    EXPECT_EQ(f(nullptr, s, p, s, p, s, w0), kvrStatusNullPointer);
    EXPECT_EQ(f(p, s, p, s, nullptr, 0, w0), kvrStatusNullPointer);
    EXPECT_EQ(f(p, 0, p, s, p, s, w0), kvrStatusBadSize);
    EXPECT_EQ(f(p, s, p, 0, p, s, ok), kvrStatusBadStep);
    EXPECT_EQ(f(p, s, p, s, p, -1, ok), kvrStatusBadStep);
  }
  for (Inp f : {kvriAdd_32f_C1IR, kvriSub_32f_C1IR, kvriMul_32f_C1IR, kvriAdd_32f_AC4IR, kvriSub_32f_AC4IR, kvriMul_32f_AC4IR}) {
    EXPECT_EQ(f(p, s, nullptr, s, w0), kvrStatusNullPointer);
    EXPECT_EQ(f(p, s, p, 0, h0), kvrStatusBadSize);
    EXPECT_EQ(f(p, 0, p, s, ok), kvrStatusBadStep);
  }
  for (Con f : {kvriAddC_32f_C3R, kvriSubC_32f_C3R, kvriMulC_32f_C3R, kvriAddC_32f_AC4R, kvriSubC_32f_AC4R, kvriMulC_32f_AC4R}) {
    EXPECT_EQ(f(p, s, nullptr, p, s, w0), kvrStatusNullPointer);  // no width-first test
    EXPECT_EQ(f(nullptr, s, v, p, s, ok), kvrStatusNullPointer);
    EXPECT_EQ(f(p, 0, v, p, s, w0), kvrStatusBadSize);
    EXPECT_EQ(f(p, s, v, p, 0, ok), kvrStatusBadStep);
  }
  for (ConI f : {kvriAddC_32f_C3IR, kvriSubC_32f_C3IR, kvriMulC_32f_C3IR, kvriAddC_32f_AC4IR, kvriSubC_32f_AC4IR, kvriMulC_32f_AC4IR}) {
    EXPECT_EQ(f(nullptr, p, s, w0), kvrStatusNullPointer);
    EXPECT_EQ(f(v, p, 0, h0), kvrStatusBadSize);
    EXPECT_EQ(f(v, p, 0, ok), kvrStatusBadStep);
  }
  EXPECT_EQ(kvriAddC_32f_C1R(nullptr, s, 1.0f, p, s, w0), kvrStatusNullPointer);
  EXPECT_EQ(kvriMulC_32f_C1R(p, s, 1.0f, p, 0, h0), kvrStatusBadSize);
  EXPECT_EQ(kvriSubC_32f_C1IR(1.0f, p, 0, ok), kvrStatusBadStep);
  EXPECT_EQ(kvriMulC_32f_C1IR(1.0f, nullptr, s, ok), kvrStatusNullPointer);
  EXPECT_EQ(buf, before);
}

}  // namespace
