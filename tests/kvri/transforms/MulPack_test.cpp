// tests/kvri/transforms/MulPack_test.cpp: kvriMulPack_32f_* and kvriMulPackConj_32f_*: every cell
// kind exactly on integer spectra (a classifier of the cells written from the layout's definition),
// the convolution and correlation theorems through the 2-D DFT, the caller's control word, checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"
#include "kvri/transforms/mulpack.h"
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

// ---- integer forms ----------------------------------------------------------------------------
namespace {

// floor(x * 2^-sf) saturated to [lo, hi], x given exactly as a long double (it needs 64 bits and
// one more: 2^63 for a 32s imaginary part).
long double floor_sat(long double x, int sf, long double lo, long double hi) {
  const long double v = floorl(ldexpl(x, -sf));
  return v < lo ? lo : v > hi ? hi : v;
}

template <class T> long double exact_at(const std::vector<T>& s, const std::vector<T>& d, int W, int H, int c, int r) {
  const Cell e = cell_of(c, r, W, H);
  auto S = [&](int x, int y) { return (long double)s[size_t(y * W + x)]; };
  auto D = [&](int x, int y) { return (long double)d[size_t(y * W + x)]; };
  if (e.kind == 0) return S(c, r) * D(c, r);
  const int rc = e.kind == 1 ? c : e.pc, rr = e.kind == 1 ? r : e.pr;
  const int ic = e.kind == 1 ? e.pc : c, ir = e.kind == 1 ? e.pr : r;
  const long double a = S(rc, rr), b = S(ic, ir), x = D(rc, rr), y = D(ic, ir);
  return e.kind == 1 ? a * x - b * y : a * y + b * x;
}

template <class T> struct IntFns {
  KvrStatus (*ip)(const T*, int, T*, int, KvriSize, int);
  KvrStatus (*np)(const T*, int, const T*, int, T*, int, KvriSize, int);
};

// Every cell kind of a one-channel spectrum with type extremes in it, at every scale factor of the
// fixed range: in place, into a third image, and into one of the sources; against the exact value.
template <class T> void int_cells(IntFns<T> f, int sfLo, int sfHi) {
  const long double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  struct Size { int W, H; };
  // Wide rows (19, 40, 17 pixels) take the packed row runs of the one-channel 16s form.
  for (const Size& z : {Size{1, 1}, Size{2, 2}, Size{2, 5}, Size{5, 4}, Size{4, 5}, Size{6, 6}, Size{3, 1}, Size{19, 4},
                        Size{40, 3}, Size{17, 6}}) {
    const int W = z.W, H = z.H;
    std::vector<T> s(size_t(W) * H), d(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
      const uint32_t h = uint32_t(i) * 2654435761u;
      const T ext[4] = {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(-1), T(3)};
      s[i] = (h >> 28) < 6 ? ext[(h >> 24) % 4] : T(int64_t(h) % 2001 - 1000);
      d[i] = (h >> 20) % 16 < 6 ? ext[(h >> 12) % 4] : T(int64_t(h >> 3) % 3001 - 1500);
    }
    for (int sf = sfLo; sf <= sfHi; ++sf) {
      std::vector<T> io = d, out(s.size()), al = s;
      const int step = int(sizeof(T)) * W;
      ASSERT_EQ(f.ip(s.data(), step, io.data(), step, {W, H}, sf), kvrStatusOk);
      ASSERT_EQ(f.np(s.data(), step, d.data(), step, out.data(), step, {W, H}, sf), kvrStatusOk);
      ASSERT_EQ(f.np(al.data(), step, d.data(), step, al.data(), step, {W, H}, sf), kvrStatusOk);
      for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
          const long double want = floor_sat(exact_at(s, d, W, H, c, r), sf, lo, hi);
          const size_t i = size_t(r * W + c);
          ASSERT_EQ((long double)io[i], want) << W << "x" << H << " sf " << sf << " at " << c << "," << r;
          ASSERT_EQ((long double)out[i], want) << W << "x" << H << " sf " << sf;
          ASSERT_EQ((long double)al[i], want) << W << "x" << H << " sf " << sf << " dst = src1";
        }
    }
  }
}

}  // namespace

TEST(MulPackInt, SixteenBitCellsAreExactAtEveryScaleFactor) {
  int_cells<Kvr16s>({kvriMulPack_16s_C1IRSfs, kvriMulPack_16s_C1RSfs}, -33, 33);
}

TEST(MulPackInt, ThirtyTwoBitCellsAreExactAtEveryScaleFactor) {
  int_cells<Kvr32s>({kvriMulPack_32s_C1IRSfs, kvriMulPack_32s_C1RSfs}, -34, 64);
}

// The imaginary part one beyond the 32-bit (16s) or 64-bit (32s) sum, in a horizontal pair, a
// vertical pair and the remaining cells, and the examples of the rule.
TEST(MulPackInt, TheOneSumBeyondTheRange) {
  struct C16 { int sf; Kvr16s im; };
  for (const C16& c : {C16{0, 32767}, C16{16, 32767}, C16{17, 16384}, C16{18, 8192}, C16{31, 1}, C16{-5, 32767}}) {
    // 3 x 3: (1, 0)-(2, 0) horizontal pair, (0, 1)-(0, 2) vertical pair.
    std::vector<Kvr16s> s(9, -32768), d(9, -32768);
    ASSERT_EQ(kvriMulPack_16s_C1IRSfs(s.data(), 6, d.data(), 6, {3, 3}, c.sf), kvrStatusOk);
    EXPECT_EQ(d[1], 0) << c.sf;
    EXPECT_EQ(d[2], c.im) << c.sf;
    EXPECT_EQ(d[3], 0) << c.sf;
    EXPECT_EQ(d[6], c.im) << c.sf;
    // The same in the packed row runs of a wide image (rows 1 and 2 of 17 x 3).
    std::vector<Kvr16s> ws(51, -32768), wd(51, -32768);
    ASSERT_EQ(kvriMulPack_16s_C1IRSfs(ws.data(), 34, wd.data(), 34, {17, 3}, c.sf), kvrStatusOk);
    for (int x = 1; x < 17; x += 2) {
      EXPECT_EQ(wd[size_t(17 + x)], 0) << c.sf << " " << x;
      EXPECT_EQ(wd[size_t(17 + x + 1)], c.im) << c.sf << " " << x;
    }
  }
  struct C32 { int sf; Kvr32s im; };
  for (const C32& c : {C32{0, INT32_MAX}, C32{32, INT32_MAX}, C32{33, 1073741824}, C32{40, 8388608}, C32{63, 1},
                       C32{-3, INT32_MAX}}) {
    std::vector<Kvr32s> s(9, INT32_MIN), d(9, INT32_MIN);
    ASSERT_EQ(kvriMulPack_32s_C1IRSfs(s.data(), 12, d.data(), 12, {3, 3}, c.sf), kvrStatusOk);
    EXPECT_EQ(d[1], 0) << c.sf;
    EXPECT_EQ(d[2], c.im) << c.sf;
    EXPECT_EQ(d[6], c.im) << c.sf;
  }
  // Scale factor 1 floors: 1, -1, 3, -3 give 0, -1, 1, -2 (real cells of a 1 x 4 column... 2 x 2).
  const Kvr16s v[4] = {1, -1, 3, -3};
  Kvr16s one[4] = {1, 1, 1, 1};
  ASSERT_EQ(kvriMulPack_16s_C1IRSfs(v, 4, one, 4, {2, 2}, 1), kvrStatusOk);
  EXPECT_EQ(std::vector<Kvr16s>(one, one + 4), (std::vector<Kvr16s>{0, -1, 1, -2}));
  // Accepted far outside the fixed ranges.
  Kvr32s a = 5, b = 7;
  EXPECT_EQ(kvriMulPack_32s_C1IRSfs(&a, 4, &b, 4, {1, 1}, 1000), kvrStatusOk);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(kvriMulPack_32s_C1IRSfs(&a, 4, &b, 4, {1, 1}, -1000), kvrStatusOk);
}

// C3 and AC4 are the one-channel rule per channel; the alpha of every image is untouched.
TEST(MulPackInt, ChannelsAndAlpha) {
  for (int l = 1; l < 3; ++l) {
    const int ch = kLays[l].ch;
    Image<Kvr16s> s(5, 4, ch, 2), d(5, 4, ch, 6), o(5, 4, ch, 4);
    s.fill([](int x, int y, int c) { return kvrtest::spread<Kvr16s>(x, y, c, 1); }, 3);
    d.fill([](int x, int y, int c) { return kvrtest::spread<Kvr16s>(x, y, c, 2); }, 3);
    const auto np = l == 1 ? kvriMulPack_16s_C3RSfs : kvriMulPack_16s_AC4RSfs;
    ASSERT_EQ(np(s.roi(), s.step(), d.roi(), d.step(), o.roi(), o.step(), {5, 4}, 3), kvrStatusOk);
    for (int c = 0; c < 3; ++c) {
      std::vector<Kvr16s> a(20), b(20), r(20);
      for (int k = 0; k < 20; ++k) a[size_t(k)] = s.get(k % 5, k / 5, c), b[size_t(k)] = d.get(k % 5, k / 5, c);
      ASSERT_EQ(kvriMulPack_16s_C1RSfs(a.data(), 10, b.data(), 10, r.data(), 10, {5, 4}, 3), kvrStatusOk);
      for (int k = 0; k < 20; ++k) EXPECT_EQ(o.get(k % 5, k / 5, c), r[size_t(k)]) << kLays[l].name;
    }
    EXPECT_TRUE(o.check(3, [&](int x, int y, int c) { return o.bits(x, y, c); }));
    EXPECT_TRUE(s.unchanged());
    EXPECT_TRUE(d.unchanged());
    Image<Kvr32s> s4(3, 3, ch), d4(3, 3, ch);
    s4.fill([](int x, int y, int c) { return Kvr32s(x * 7 - y * 3 + c); }, 3);
    d4.fill([](int x, int y, int c) { return Kvr32s(x - y * 5 + 2 * c); }, 3);
    const auto ip = l == 1 ? kvriMulPack_32s_C3IRSfs : kvriMulPack_32s_AC4IRSfs;
    ASSERT_EQ(ip(s4.roi(), s4.step(), d4.roi(), d4.step(), {3, 3}, 0), kvrStatusOk);
    EXPECT_TRUE(d4.check(3, [&](int x, int y, int c) { return d4.bits(x, y, c); }));
  }
  // Checks: pointers, steps, size; an odd byte step counts whole elements.
  Kvr16s p[4] = {2, 0, 5, 0}, q[4] = {3, 9, 4, 9};
  EXPECT_EQ(kvriMulPack_16s_C1IRSfs(nullptr, 0, q, 4, {0, 1}, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriMulPack_16s_C1IRSfs(p, 0, q, 4, {0, 1}, 0), kvrStatusBadStep);
  EXPECT_EQ(kvriMulPack_32s_C1RSfs(reinterpret_cast<Kvr32s*>(p), 4, reinterpret_cast<Kvr32s*>(q), 4, nullptr, 4, {1, 1}, 0),
            kvrStatusNullPointer);
  EXPECT_EQ(kvriMulPack_16s_C3RSfs(p, 6, q, 6, q, 6, {1, 0}, 0), kvrStatusBadSize);
  ASSERT_EQ(kvriMulPack_16s_C1IRSfs(p, 5, q, 5, {1, 2}, 0), kvrStatusOk);
  EXPECT_EQ(q[0], 6);
  EXPECT_EQ(q[2], 20);
  EXPECT_EQ(q[1], 9);
}

// ---- the integer row kernels ------------------------------------------------------------------
namespace {

// Two rows of count pixel pairs with pix-element pixels, type extremes and the cells whose
// imaginary sum leaves the type's product range; the alpha elements and a tail hold canaries.
template <class T> std::vector<T> kernel_rows(int pix, int count, uint32_t salt) {
  std::vector<T> v(size_t(2 * 2 * pix * count + 8));
  const T lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  for (size_t i = 0; i < v.size(); ++i) {
    const uint32_t h = (uint32_t(i) + salt * 7919u) * 2654435761u;
    const T ext[5] = {lo, hi, T(-1), T(3), lo};
    v[i] = (h >> 28) < 7 ? ext[(h >> 24) % 5] : T(int64_t(h >> 4) % 4001 - 2000);
    if (pix == 4 && i % 4 == 3) v[i] = T(0x5A5A);
  }
  return v;
}

template <class T> long double pair_ref(const T* s, const T* d, int pix, int c, bool imag, int sf) {
  const long double a = s[c], b = s[pix + c], x = d[c], y = d[pix + c];
  return floor_sat(imag ? a * y + b * x : a * x - b * y, sf, std::numeric_limits<T>::min(),
                   std::numeric_limits<T>::max());
}

// Every element the kernels wrote equals the exact rule; every other element (alpha, the tail) is
// the destination's old value.
template <class T>
void expect_rows(const std::vector<T>& s, const std::vector<T>& d, const std::vector<T>& old, const std::vector<T>& o,
                 int pix, int count, int sf, const char* what) {
  const size_t row = size_t(2 * pix * count);
  for (size_t i = 0; i < o.size(); ++i) {
    const size_t base = i < row ? 0 : row;
    const size_t in = i - base;
    const bool used = i < 2 * row && int(in % size_t(pix)) < 3;
    if (!used) {
      ASSERT_EQ(o[i], old[i]) << what << " pix " << pix << " count " << count << " at " << i;
      continue;
    }
    const size_t pp = in / size_t(2 * pix), at = in % size_t(2 * pix);
    const size_t cell = base + pp * size_t(2 * pix);
    const int c = int(at % size_t(pix));
    const long double want = pair_ref(&s[cell], &d[cell], pix, c, at >= size_t(pix), sf);
    ASSERT_EQ((long double)o[i], want) << what << " pix " << pix << " count " << count << " sf " << sf << " at " << i;
  }
}

// Every scale factor from lo to hi, and two far outside.
std::vector<int> scale_factors(int lo, int hi) {
  std::vector<int> v{-1000, 1000};
  for (int sf = lo; sf <= hi; ++sf) v.push_back(sf);
  return v;
}

using Row16R = void (*)(const int16_t*, const int16_t*, int16_t*, int, int);
using Row16I = void (*)(const int16_t*, int16_t*, int, int);
using Two16R = void (*)(const int16_t*, const int16_t*, int16_t*, const int16_t*, const int16_t*, int16_t*, int, int);
using Two16I = void (*)(const int16_t*, int16_t*, const int16_t*, int16_t*, int, int);
struct K16 { int pix; Row16R rowR; Row16I rowI; Two16R twoR; Two16I twoI; };
using Row32R = void (*)(const int32_t*, const int32_t*, int32_t*, int, int);
using Row32I = void (*)(const int32_t*, int32_t*, int, int);
struct K32 { int pix; Row32R rowR; Row32I rowI; };

}  // namespace

// The packed row-pair kernels and their scalar reference, the row kernels, give the exact rule at
// every scale factor of the fixed range and beyond, over counts that end on and off the vector
// width and cross the staging chunks of three-channel rows, in place and not; alpha and the
// elements past the rows are never written.
TEST(MulPackInt, SixteenBitRowKernelsAreExact) {
  const K16 ks[3] = {{1, kvr::ownpi_MulPackRow_16s_C1R, kvr::ownpi_MulPackRow_16s_C1IR, kvr::ownpi_MulPack_16s_C1R,
                      kvr::ownpi_MulPack_16s_C1IR},
                     {3, kvr::ownpi_MulPackRow_16s_C3R, kvr::ownpi_MulPackRow_16s_C3IR, kvr::ownpi_MulPack_16s_C3R,
                      kvr::ownpi_MulPack_16s_C3IR},
                     {4, kvr::ownpi_MulPackRow_16s_AC4R, kvr::ownpi_MulPackRow_16s_AC4IR, kvr::ownpi_MulPack_16s_AC4R,
                      kvr::ownpi_MulPack_16s_AC4IR}};
  for (const K16& k : ks)
    for (int count : {1, 2, 3, 4, 5, 7, 8, 9, 13, 32, 33, 70}) {
      const std::vector<int16_t> s = kernel_rows<int16_t>(k.pix, count, 1), d = kernel_rows<int16_t>(k.pix, count, 2);
      const std::vector<int16_t> old = kernel_rows<int16_t>(k.pix, count, 3);
      const size_t row = size_t(2 * k.pix * count);
      for (int sf : scale_factors(-33, 33)) {
        std::vector<int16_t> o = old;
        k.twoR(s.data(), d.data(), o.data(), s.data() + row, d.data() + row, o.data() + row, sf, count);
        expect_rows(s, d, old, o, k.pix, count, sf, "row pair");
        std::vector<int16_t> io = d;
        k.twoI(s.data(), io.data(), s.data() + row, io.data() + row, sf, count);
        expect_rows(s, d, d, io, k.pix, count, sf, "row pair in place");
        std::vector<int16_t> sq = s;  // squaring: the source is the destination
        k.twoI(sq.data(), sq.data(), sq.data() + row, sq.data() + row, sf, count);
        expect_rows(s, s, s, sq, k.pix, count, sf, "row pair squaring");
        std::vector<int16_t> r = old;
        k.rowR(s.data(), d.data(), r.data(), sf, k.pix * count);
        k.rowR(s.data() + row, d.data() + row, r.data() + row, sf, k.pix * count);
        EXPECT_EQ(r, o) << "scalar row kernel, pix " << k.pix << " count " << count << " sf " << sf;
        std::vector<int16_t> ri = d;
        k.rowI(s.data(), ri.data(), sf, k.pix * count);
        k.rowI(s.data() + row, ri.data() + row, sf, k.pix * count);
        EXPECT_EQ(ri, io) << "scalar row kernel in place, pix " << k.pix << " count " << count << " sf " << sf;
      }
      std::vector<int16_t> z = old;
      k.rowR(s.data(), d.data(), z.data(), 3, 0);  // count 0 does nothing
      EXPECT_EQ(z, old);
    }
}

TEST(MulPackInt, ThirtyTwoBitRowKernelsAreExact) {
  const K32 ks[3] = {{1, kvr::ownpi_MulPack_32s_C1R, kvr::ownpi_MulPack_32s_C1IR},
                     {3, kvr::ownpi_MulPack_32s_C3R, kvr::ownpi_MulPack_32s_C3IR},
                     {4, kvr::ownpi_MulPack_32s_AC4R, kvr::ownpi_MulPack_32s_AC4IR}};
  for (const K32& k : ks)
    for (int count : {1, 2, 5, 9}) {
      const std::vector<int32_t> s = kernel_rows<int32_t>(k.pix, count, 4), d = kernel_rows<int32_t>(k.pix, count, 5);
      const std::vector<int32_t> old = kernel_rows<int32_t>(k.pix, count, 6);
      const size_t row = size_t(2 * k.pix * count);
      for (int sf : scale_factors(-34, 64)) {
        std::vector<int32_t> o = old, io = d;
        for (size_t r : {size_t(0), row}) {
          k.rowR(s.data() + r, d.data() + r, o.data() + r, sf, count);
          k.rowI(s.data() + r, io.data() + r, sf, count);
        }
        expect_rows(s, d, old, o, k.pix, count, sf, "32s row");
        expect_rows(s, d, d, io, k.pix, count, sf, "32s row in place");
      }
    }
}
