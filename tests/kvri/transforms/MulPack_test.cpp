// tests/kvri/transforms/MulPack_test.cpp: kvriMulPack_32f_* and kvriMulPackConj_32f_*: every cell
// kind exactly on integer spectra (a classifier of the cells written from the layout's definition),
// the convolution and correlation theorems through the 2-D DFT, the caller's control word, checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"
#include "tests/kvri/transforms/ref2d.h"

using kvrtest::Image;

namespace {

using Ip = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, KvriSize);
using Np = KvrStatus (*)(const Kvr32f*, int, const Kvr32f*, int, Kvr32f*, int, KvriSize);
struct Lay { const char* name; int ch, used; Ip mul, conj; Np mul3; };
const Lay kLays[3] = {
    {"C1", 1, 1, kvriMulPack_32f_C1IR, kvriMulPackConj_32f_C1IR, kvriMulPack_32f_C1R},
    {"C3", 3, 3, kvriMulPack_32f_C3IR, kvriMulPackConj_32f_C3IR, kvriMulPack_32f_C3R},
    {"AC4", 4, 3, kvriMulPack_32f_AC4IR, kvriMulPackConj_32f_AC4IR, kvriMulPack_32f_AC4R}};

// The cell of (c, r) in a W x H Pack2D: 0 real; 1 real part of a pair whose imaginary part is at
// (pc, pr); 2 imaginary part of a pair whose real part is at (pc, pr).
struct Cell { int kind, pc, pr; };
Cell cell_of(int c, int r, int W, int H) {
  const bool edgeCol = c == 0 || (W % 2 == 0 && c == W - 1);
  const bool edgeRow = r == 0 || (H % 2 == 0 && r == H - 1);
  if (edgeCol && edgeRow) return {0, c, r};
  if (edgeCol) return r % 2 ? Cell{1, c, r + 1} : Cell{2, c, r - 1};
  return c % 2 ? Cell{1, c + 1, r} : Cell{2, c - 1, r};
}

// The exact product (or conjugate product) of integer spectra at one element.
int64_t want_at(const Image<float>& s, const Image<float>& d, int c, int r, int k, bool conj) {
  const Cell e = cell_of(c, r, s.width(), s.height());
  auto S = [&](int x, int y) { return int64_t(s.get(x, y, k)); };
  auto D = [&](int x, int y) { return int64_t(d.get(x, y, k)); };
  if (e.kind == 0) return S(c, r) * D(c, r);
  const int rc = e.kind == 1 ? c : e.pc, rr = e.kind == 1 ? r : e.pr;  // the real part's cell
  const int ic = e.kind == 1 ? e.pc : c, ir = e.kind == 1 ? e.pr : r;  // the imaginary part's cell
  const int64_t a = S(rc, rr), b = S(ic, ir), x = D(rc, rr), y = D(ic, ir);
  if (e.kind == 1) return conj ? a * x + b * y : a * x - b * y;
  return conj ? b * x - a * y : a * y + b * x;
}

float small_int(int x, int y, int c, int salt) {
  const uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(c + 3) * 83492791u ^ uint32_t(salt) * 2654435761u;
  return float(int32_t(h % 201u) - 100);
}

}  // namespace

// Integer spectra make every product exact: each element must be the exact value of its cell.
TEST(MulPack, EveryCellKindExactOnIntegerSpectra) {
  struct Size { int W, H; };
  for (const Size& z : {Size{1, 1}, Size{2, 2}, Size{2, 5}, Size{5, 5}, Size{5, 4}, Size{4, 4}, Size{6, 3}, Size{3, 6},
                        Size{7, 1}, Size{1, 7}, Size{1, 4}, Size{8, 2}}) {
    for (const Lay& L : kLays) {
      const std::string what = std::to_string(z.W) + "x" + std::to_string(z.H) + " " + L.name;
      Image<float> s(z.W, z.H, L.ch, 8), d(z.W, z.H, L.ch, 4);
      s.fill([](int x, int y, int c) { return small_int(x, y, c, 1); }, L.used);
      d.fill([](int x, int y, int c) { return small_int(x, y, c, 2); }, L.used);
      for (int mode = 0; mode < 3; ++mode) {  // product in place, conjugate in place, product into a third image
        Image<float> io(z.W, z.H, L.ch, 12), out(z.W, z.H, L.ch, 20);
        io.fill([&](int x, int y, int c) { return d.get(x, y, c); }, L.used);
        KvrStatus st;
        Image<float>& res = mode == 2 ? out : io;
        if (mode == 2)
          st = L.mul3(s.roi(), s.step(), d.roi(), d.step(), out.roi(), out.step(), {z.W, z.H});
        else
          st = (mode ? L.conj : L.mul)(s.roi(), s.step(), io.roi(), io.step(), {z.W, z.H});
        ASSERT_EQ(st, kvrStatusOk);
        EXPECT_TRUE(res.check(L.used, [&](int x, int y, int c) { return float(want_at(s, d, x, y, c, mode == 1)); }))
            << what << " mode " << mode;
        EXPECT_TRUE(s.unchanged());
        EXPECT_TRUE(d.unchanged());
      }
      // Squaring in place (the source is the destination) gives the true square.
      Image<float> sq(z.W, z.H, L.ch, 4);
      sq.fill([&](int x, int y, int c) { return s.get(x, y, c); }, L.used);
      ASSERT_EQ(L.mul(sq.roi(), sq.step(), sq.roi(), sq.step(), {z.W, z.H}), kvrStatusOk);
      EXPECT_TRUE(sq.check(L.used, [&](int x, int y, int c) { return float(want_at(s, s, x, y, c, false)); })) << what;
    }
  }
}

// Through the DFT: the product of spectra is the circular convolution, the conjugate product the
// circular correlation sum_n x(n + m) y(n), computed directly in long double.
TEST(MulPack, ConvolutionAndCorrelationTheorems) {
  struct Size { int W, H; };
  for (const Size& z : {Size{6, 5}, Size{8, 8}, Size{7, 4}, Size{1, 9}}) {
    const int W = z.W, H = z.H;
    DFT2DSpec_R_32f* r = nullptr;
    ASSERT_EQ(kvriDFTInitAlloc_R_32f(&r, {W, H}, kvrNormInvByN, 0), kvrStatusOk);
    std::vector<float> x(size_t(W) * H), y(x.size());
    for (size_t i = 0; i < x.size(); ++i) x[i] = small_int(int(i), 0, 0, 7) / 100, y[i] = small_int(int(i), 1, 0, 8) / 100;
    for (bool conj : {false, true}) {
      std::vector<float> X(x.size()), Y(x.size());
      const int step = 4 * W;
      kvriDFTFwd_RToPack_32f_C1R(x.data(), step, X.data(), step, r, nullptr);
      kvriDFTFwd_RToPack_32f_C1R(y.data(), step, Y.data(), step, r, nullptr);
      ASSERT_EQ((conj ? kvriMulPackConj_32f_C1IR : kvriMulPack_32f_C1IR)(X.data(), step, Y.data(), step, {W, H}),
                kvrStatusOk);
      std::vector<float> got(x.size());
      kvriDFTInv_PackToR_32f_C1R(Y.data(), step, got.data(), step, r, nullptr);
      std::vector<long double> want(x.size()), g(x.size());
      for (int m = 0; m < H; ++m)
        for (int n = 0; n < W; ++n) {
          long double acc = 0;
          for (int a = 0; a < H; ++a)
            for (int b = 0; b < W; ++b) {
              const float xv = conj ? x[size_t(((a + m) % H) * W + (b + n) % W)] : x[size_t(a * W + b)];
              const float yv = conj ? y[size_t(a * W + b)] : y[size_t(((m - a + H) % H) * W + (n - b + W) % W)];
              acc += (long double)xv * yv;
            }
          want[size_t(m * W + n)] = acc;
          g[size_t(m * W + n)] = got[size_t(m * W + n)];
        }
      EXPECT_LT(kvrtest::rel_err(g, want), 4 * kvrtest::tol2d(W, H)) << W << "x" << H << " conj " << conj;
    }
    kvriDFTFree_R_32f(r);
  }
}

// The caller's control word governs the arithmetic and comes back unchanged.
TEST(MulPack, CallersControlWordGovernsAndIsKept) {
  const float s = 1.0f + 0x1p-12f + 0x1p-23f;
  struct Case { unsigned cw; float want; };
  for (const Case& c : {Case{kvrtest::kCwDefault, 1.0f + 0x1p-11f + 0x1p-22f + 0x1p-23f},
                        Case{kvrtest::kCwChop, 1.0f + 0x1p-11f + 0x1p-22f}}) {
    kvrtest::WithCw cw(c.cw);
    float d = s;
    ASSERT_EQ(kvriMulPack_32f_C1IR(&s, 4, &d, 4, {1, 1}), kvrStatusOk);
    EXPECT_TRUE(cw.unchanged());
    EXPECT_EQ(d, c.want) << std::hex << c.cw;
  }
  // Re of (1 + 2^-23, 1) times (1 - 2^-24, -2^-24) is 1 + 2^-23 - 2^-47: with 64-bit precision the
  // products are exact and the float result 1 + 2^-23; with 24-bit precision the first product
  // already rounds to 1 and the sum 1 + 2^-24 to 1.
  const float a[3] = {1, 1.0f + 0x1p-23f, 1.0f};
  for (const Case& c : {Case{kvrtest::kCwDefault, 1.0f + 0x1p-23f}, Case{kvrtest::kCwPrec24, 1.0f}}) {
    kvrtest::WithCw cw(c.cw);
    float b[3] = {1, 1.0f - 0x1p-24f, -0x1p-24f};
    ASSERT_EQ(kvriMulPack_32f_C1IR(a, 12, b, 12, {3, 1}), kvrStatusOk);
    EXPECT_TRUE(cw.unchanged());
    EXPECT_EQ(b[1], c.want) << std::hex << c.cw;
  }
}

TEST(MulPack, ChecksPointersThenStepsThenSizeAndStepsInWholeFloats) {
  float a[16] = {2}, b[16] = {3};
  struct Case { const float* s; int ss; float* d; int ds; KvriSize roi; KvrStatus want; };
  for (const Case& c : {Case{nullptr, 0, b, 4, {0, 1}, kvrStatusNullPointer}, Case{a, 4, nullptr, 4, {1, 1}, kvrStatusNullPointer},
                        Case{a, 0, b, 4, {0, 0}, kvrStatusBadStep}, Case{a, 4, b, -4, {1, 1}, kvrStatusBadStep},
                        Case{a, 4, b, 4, {0, 1}, kvrStatusBadSize}, Case{a, 4, b, 4, {1, -1}, kvrStatusBadSize}}) {
    EXPECT_EQ(kvriMulPack_32f_C3IR(c.s, c.ss, c.d, c.ds, c.roi), c.want);
    EXPECT_EQ(kvriMulPackConj_32f_AC4IR(c.s, c.ss, c.d, c.ds, c.roi), c.want);
    EXPECT_EQ(kvriMulPack_32f_C1R(c.s, c.ss, a, 4, c.d, c.ds, c.roi), c.want);
  }
  EXPECT_EQ(b[0], 3.0f);
  // A step of 4n + 2 bytes acts as 4n: a 1 x 2 spectrum with rows 8 bytes apart.
  float s2[4] = {2, 99, 5, 99}, d2[4] = {3, 7, 4, 7};
  ASSERT_EQ(kvriMulPack_32f_C1IR(s2, 10, d2, 11, {1, 2}), kvrStatusOk);
  EXPECT_EQ(d2[0], 6.0f);
  EXPECT_EQ(d2[2], 20.0f);
  EXPECT_EQ(d2[1], 7.0f);
}
