// tests/kvri/geometry/Cubic_test.cpp: the cubic interpolation kernels: the Q14 table against
// exact rationals, the packed vector kernels against the scalar rule and an in-test placement
// model under every rounding mode, the 32f and 8u point kernels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "kvri/geometry/sample.h"
#include "support/fpu.h"
#include "support/guard.h"

namespace {

using kvr::kCubicTable;

// A long double value rounded to an integer as the x87 unit does under the rounding field of cw,
// by exact floor and ceiling only.
long double round_as(long double v, unsigned cw) {
  switch (cw & 0x0C00) {
    case 0x0400: return std::floor(v);
    case 0x0800: return std::ceil(v);
    case 0x0C00: return std::trunc(v);
    default: {
      long double r = std::floor(v + 0.5L);
      if (r - v == 0.5L && std::fmod(r, 2.0L) != 0) r -= 1;
      return r;
    }
  }
}

TEST(CubicTable, ExactLagrangeWeights) {
  for (int k = 0; k <= 1536; ++k) {
    // 16384 L0(k/512) and 16384 L1(k/512) as exact rationals (numerators below 2^46).
    const long long a = -16384LL * (k - 512) * (k - 1024) * (k - 1536), da = 6LL * 512 * 512 * 512;
    const long long b = 16384LL * k * (k - 1024) * (k - 1536), db = 2LL * 512 * 512 * 512;
    const long double qa = (long double)a / da, qb = (long double)b / db;
    ASSERT_NE(std::fabs(qa - std::floor(qa)), 0.5L) << "tie at " << k;
    EXPECT_EQ(kCubicTable[k].a, std::llround(qa)) << k;
    EXPECT_EQ(kCubicTable[k].b, std::llround(qb)) << k;
    const int sum = kCubicTable[k].a + kCubicTable[k].b + kCubicTable[1536 - k].b + kCubicTable[1536 - k].a;
    EXPECT_LE(std::abs(sum - 16384), 1) << k;
  }
  struct Row { int k, a, b; };
  for (Row r : {Row{0, 16384, 0}, Row{1, 16325, 96}, Row{256, 5120, 15360}, Row{512, 0, 16384}, Row{640, -896, 13440},
                Row{768, -1024, 9216}, Row{1024, 0, 0}, Row{1536, 0, 0}}) {
    EXPECT_EQ(kCubicTable[r.k].a, r.a) << r.k;
    EXPECT_EQ(kCubicTable[r.k].b, r.b) << r.k;
  }
  EXPECT_EQ(kCubicTable[1535].b, -48);
  EXPECT_EQ(kCubicTable[1535].a, 11);
}

// ---- the vector kernels ------------------------------------------------------------------------
struct Layout {
  const char* name;
  int planes, stride, used;
};
const Layout kLayouts[] = {{"C1", 1, 1, 1}, {"C3", 1, 3, 3}, {"AC4", 1, 4, 3}, {"P3", 3, 1, 1}};

// Source planes of w x h pixels, each flush against an inaccessible page at its end.
struct Source {
  int w, h, stride, step;
  std::vector<std::unique_ptr<kvrtest::Guarded<Kvr8u>>> planes;
  Source(int w_, int h_, int np, int stride_, std::mt19937& rng) : w(w_), h(h_), stride(stride_), step(w_ * stride_) {
    for (int p = 0; p < np; ++p) {
      planes.push_back(std::make_unique<kvrtest::Guarded<Kvr8u>>(size_t(step) * h));
      for (size_t i = 0; i < planes.back()->size(); ++i) (*planes.back())[i] = Kvr8u(rng());
    }
  }
  const Kvr8u* plane(int p) const { return planes[p]->data(); }
};

void run_vector(const Layout& l, const Source& s, Kvr8u* const* dst, const float* xs, const float* ys, int n, int xLow,
                int yLow, int xHigh, int yHigh) {
  const int xMax = s.w - 1, yMax = s.h - 1;
  if (l.planes == 3) {
    const Kvr8u* src[3] = {s.plane(0), s.plane(1), s.plane(2)};
    kvr::ownpi_dInterVectorClip_C_8u_P3(src, s.step, dst, xs, ys, n, xLow, yLow, xHigh, yHigh, xMax, yMax);
  } else if (l.stride == 1) {
    kvr::ownpi_dInterVectorClip_C_8u_C1(s.plane(0), s.step, dst[0], xs, ys, n, xLow, yLow, xHigh, yHigh, xMax, yMax);
  } else if (l.stride == 3) {
    kvr::ownpi_dInterVectorClip_C_8u_C3(s.plane(0), s.step, dst[0], xs, ys, n, xLow, yLow, xHigh, yHigh, xMax, yMax);
  } else {
    kvr::ownpi_dInterVectorClip_C_8u_AC4(s.plane(0), s.step, dst[0], xs, ys, n, xLow, yLow, xHigh, yHigh, xMax, yMax);
  }
}

// The placement of one point, from the definition: window origin from rint(x - 0.5) kept to
// [0, xMax - 3], index rint(512 (x - x0)) kept to the table.
void model_place(float x, int xMax, unsigned cw, int& x0, int& k) {
  int ix = int(round_as((long double)x - 0.5L, cw));
  ix = std::max(std::min(ix, xMax - 2), 1);
  x0 = ix - 1;
  k = int(round_as(512.0L * ((long double)x - x0), cw));
  k = std::max(0, std::min(k, 1536));
}

TEST(CubicVector, PackedEqualsScalarRuleUnderEveryMode) {
  std::mt19937 rng(105);
  for (const Layout& l : kLayouts) {
    Source s(23, 17, l.planes, l.stride, rng);
    const int xMax = s.w - 1, yMax = s.h - 1, n = 150;
    std::vector<float> xs(n), ys(n);
    std::uniform_real_distribution<float> ux(-1.0f, float(xMax) + 1), uy(-1.0f, float(yMax) + 1);
    for (int i = 0; i < n; ++i) {
      xs[i] = ux(rng);
      ys[i] = uy(rng);
      if (i % 10 == 0) xs[i] = std::round(xs[i] * 2) / 2;  // half-integers: the modes differ there
      if (i % 10 == 1) ys[i] = std::round(ys[i]);
    }
    xs[0] = -1, ys[0] = 0;         // on the box
    xs[1] = float(xMax) + 1;       // on the box
    xs[2] = -1.0001f;              // just outside: untouched
    ys[3] = std::nanf("");         // NaN: untouched
    xs[4] = 0.3f, ys[4] = float(yMax);
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown, kvrtest::kCwPrec24}) {
      std::vector<std::vector<Kvr8u>> out(l.planes, std::vector<Kvr8u>(size_t(n) * l.stride, 0x5A));
      Kvr8u* dst[3] = {out[0].data(), l.planes == 3 ? out[1].data() : nullptr, l.planes == 3 ? out[2].data() : nullptr};
      {
        kvrtest::WithCw w(cw);
        run_vector(l, s, dst, xs.data(), ys.data(), n, -1, -1, xMax + 1, yMax + 1);
        ASSERT_TRUE(w.unchanged());
      }
      for (int i = 0; i < n; ++i) {
        const bool in = xs[i] >= -1 && xs[i] <= xMax + 1 && ys[i] >= -1 && ys[i] <= yMax + 1;
        int x0 = 0, y0 = 0, kx = 0, ky = 0;
        if (in) {
          model_place(xs[i], xMax, cw, x0, kx);
          model_place(ys[i], yMax, cw, y0, ky);
        }
        for (int p = 0; p < l.planes; ++p)
          for (int c = 0; c < l.stride; ++c) {
            const Kvr8u got = out[p][size_t(i) * l.stride + c];
            if (!in || c >= l.used) {
              ASSERT_EQ(got, 0x5A) << l.name << " point " << i << " element " << c;
              continue;
            }
            const Kvr8u* win = s.plane(p) + ptrdiff_t(s.step) * y0 + ptrdiff_t(l.stride) * x0 + c;
            ASSERT_EQ(got, kvr::cubic8u_rule(win, s.step, l.stride, kx, ky))
                << l.name << " cw " << std::hex << cw << std::dec << " point " << i << " (" << xs[i] << ", " << ys[i]
                << ")";
          }
      }
    }
  }
}

// The rule itself on the worked cases: exact at pixel centres, the 0 0 255 255 ramp at index 768
// rounds 127.5 up, overshoots saturate.
TEST(CubicVector, WorkedValues) {
  auto row = [](std::initializer_list<int> v) {
    std::vector<Kvr8u> img(16);
    for (int r = 0; r < 4; ++r) {
      int j = 0;
      for (int x : v) img[r * 4 + j++] = Kvr8u(x);
    }
    return img;
  };
  const std::vector<Kvr8u> ramp = row({0, 0, 255, 255}), hill = row({0, 255, 255, 0}), dip = row({255, 0, 0, 255});
  EXPECT_EQ(kvr::cubic8u_rule(ramp.data(), 4, 1, 768, 512), 128);
  EXPECT_EQ(kvr::cubic8u_rule(hill.data(), 4, 1, 768, 512), 255);
  EXPECT_EQ(kvr::cubic8u_rule(dip.data(), 4, 1, 768, 512), 0);
  std::mt19937 rng(3);
  std::vector<Kvr8u> any(16);
  for (auto& v : any) v = Kvr8u(rng());
  for (int j = 0; j < 4; ++j)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(kvr::cubic8u_rule(any.data(), 4, 1, 512 * j, 512 * r), any[r * 4 + j]);

  // Through the vector kernel: x = 0.3 takes the window at column 0 with index 154; x = xMax the
  // last window at 1536 (the last column's value).
  Source s(8, 8, 1, 1, rng);
  const float xs[2] = {0.3f, 7.0f}, ys[2] = {2.0f, 7.0f};
  Kvr8u out[2];
  Kvr8u* dst[1] = {out};
  run_vector(kLayouts[0], s, dst, xs, ys, 2, -1, -1, 8, 8);
  EXPECT_EQ(out[0], kvr::cubic8u_rule(s.plane(0) + 8 * 1, 8, 1, 154, 512));
  EXPECT_EQ(out[1], s.plane(0)[7 * 8 + 7]);
  // n <= 0 writes nothing.
  out[0] = 9;
  run_vector(kLayouts[0], s, dst, xs, ys, 0, -1, -1, 8, 8);
  EXPECT_EQ(out[0], 9);
}

// ---- the 32f point kernels ---------------------------------------------------------------------
long double lagrange(int j, long double t) {  // nodes -1, 0, 1, 2
  const long double n[4] = {-1, 0, 1, 2};
  long double v = 1;
  for (int i = 0; i < 4; ++i)
    if (i != j) v *= (t - n[i]) / (n[j] - n[i]);
  return v;
}

TEST(Cubic32f, PolynomialWeightsOneRoundingNoClamp) {
  std::mt19937 rng(32);
  // Offsets on a grid of 1/4096, exact as floats (a float local may carry excess precision on
  // i386, and the model must see the value the kernel gets).
  std::uniform_real_distribution<float> val(-100, 100);
  std::uniform_int_distribution<int> off(-4096, 8192);
  float win[4 * 12];  // 4 rows of 4 pixels of 3 elements
  for (float& v : win) v = val(rng);
  for (int it = 0; it < 200; ++it) {
    const float dx = float(off(rng)) / 4096, dy = float(off(rng)) / 4096;
    long double model[3];
    for (int c = 0; c < 3; ++c) {
      model[c] = 0;
      for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 4; ++j) model[c] += lagrange(r, dy) * lagrange(j, dx) * win[r * 12 + j * 3 + c];
    }
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwUp, kvrtest::kCwDown}) {
      float out[3];
      {
        kvrtest::WithCw w(cw);
        kvr::ownpi_dInterPoint_C_Pixel_32f(win, 12 * 4, 3, out, 3, dx, dy);
      }
      for (int c = 0; c < 3; ++c) {
        const long double tol = 1e-12L * 400;
        ASSERT_NEAR(out[c], (double)model[c], 1e-4) << it;
        // One rounding to single in the caller's direction (the sums are far more precise).
        if (cw == kvrtest::kCwUp) {
          ASSERT_GE((long double)out[c], model[c] - tol) << it;
        }
        if (cw == kvrtest::kCwDown) {
          ASSERT_LE((long double)out[c], model[c] + tol) << it;
        }
      }
    }
  }
  // Centres are exact; the 0 1 1 0 hill at 1.5 overshoots to 9/8 and the dip to -1/8.
  float hill[16], c[1];
  for (int r = 0; r < 4; ++r) hill[r * 4] = 0, hill[r * 4 + 1] = 1, hill[r * 4 + 2] = 1, hill[r * 4 + 3] = 0;
  kvr::ownpi_dInterPoint_C_Pixel_32f(hill, 16, 1, c, 1, 0.5f, 0.0f);
  EXPECT_EQ(c[0], 1.125f);
  for (float& v : hill) v = 1 - v;
  kvr::ownpi_dInterPoint_C_Pixel_32f(hill, 16, 1, c, 1, 0.5f, 0.0f);
  EXPECT_EQ(c[0], -0.125f);
  for (int r = 0; r < 4; ++r)
    for (int j = 0; j < 4; ++j) {
      kvr::ownpi_dInterPoint_C_Pixel_32f(win, 48, 3, c, 1, float(j - 1), float(r - 1));
      EXPECT_EQ(c[0], win[r * 12 + j * 3]);
    }
  c[0] = 7;
  kvr::ownpi_dInterPoint_C_Pixel_32f(win, 48, 3, c, 0, 0, 0);
  EXPECT_EQ(c[0], 7);
}

TEST(Cubic32f, PlaneFormEqualsPixelFormPerPlane) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> val(0, 1);
  std::vector<float> planes[3];
  for (auto& p : planes) {
    p.resize(6 * 6);
    for (float& v : p) v = val(rng);
  }
  const float* src[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
  float out[3][6] = {};
  float* dst[3] = {out[0], out[1], out[2]};
  kvr::ownpi_dInterPoint_C_Plane_32f(src, 24, 24 * 1 + 4 * 2, dst, 4, 3, 0.37f, 0.81f);
  for (int p = 0; p < 3; ++p) {
    float want;
    kvr::ownpi_dInterPoint_C_Pixel_32f(src[p] + 6 + 2, 24, 1, &want, 1, 0.37f, 0.81f);
    EXPECT_EQ(out[p][4], want) << p;
  }
}

// ---- the 8u point kernels ----------------------------------------------------------------------
TEST(CubicPoint8u, IndexRoundingAndPlaneOrder) {
  std::mt19937 rng(8);
  Kvr8u win[4 * 8];
  for (auto& v : win) v = Kvr8u(rng());
  // Integer offsets round the index half up: fx = 64 * 128 + 64 is index 65 + ... (x.5 up).
  for (int fx : {0, 63, 64, 65, 3 * 65536, 100000}) {
    Kvr8u out[2];
    kvr::ownpi_iiInterPoint_C_Pixel_8u(win, 8, 2, out, 2, fx, 65536);
    for (int c = 0; c < 2; ++c) EXPECT_EQ(out[c], kvr::cubic8u_rule(win + c, 8, 2, (fx + 64) >> 7, 512)) << fx;
  }
  // Double offsets round under the caller's mode: 512 * (1 + 1/1024) = 512.5.
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwUp}) {
    Kvr8u out;
    {
      kvrtest::WithCw w(cw);
      kvr::ownpi_idInterPoint_C_Pixel_8u(win, 8, 1, &out, 1, 1 + 1.0 / 1024, 1.5);
    }
    EXPECT_EQ(out, kvr::cubic8u_rule(win, 8, 1, cw == kvrtest::kCwUp ? 513 : 512, 768));
  }
  // The plane forms: the integer one over planes at a byte distance, the double one from the last
  // plane to the first (so with all planes on one destination byte, plane 0's value stays).
  Kvr8u planes[3][16];
  for (auto& p : planes)
    for (auto& v : p) v = Kvr8u(rng());
  Kvr8u both[6] = {};
  kvr::ownpi_iiInterPoint_C_Plane_8u(planes[0], 4, 16, both, 2, 3, 70000, 140000);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(both[2 * p], kvr::cubic8u_rule(planes[p], 4, 1, (70000 + 64) >> 7, (140000 + 64) >> 7));
  Kvr8u one = 0;
  const Kvr8u* src[3] = {planes[0], planes[1], planes[2]};
  Kvr8u* dst[3] = {&one, &one, &one};
  kvr::ownpi_idInterPoint_C_Plane_8u(src, 4, 0, dst, 0, 3, 1.25, 0.5);
  EXPECT_EQ(one, kvr::cubic8u_rule(planes[0], 4, 1, 640, 256));
}

}  // namespace
