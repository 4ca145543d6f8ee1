// tests/kvri/filters/CrossCorr_test.cpp: kvriCrossCorr{Full,Same,Valid}_Norm_* and their engines
// (kvri/filters/CrossCorr.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "kvri.h"
#include "kvri/filters/crosscorr.h"
#include "support/alloc_fail.h"
#include "support/image.h"

#if KVR_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

using kvrtest::Image;

namespace {

// Checks normalised cross-correlation exports, mostly against sums recomputed directly in long
// double. The table of cases wraps each export in one byte-pointer signature, so a test can loop
// over modes, sample types and layouts alike. A test builds images, and run packs them, calls the
// export and passes each colour output to the test's own callback. Both run and model take the
// output size and window origin from geo, so they must describe the same geometry. Other tests
// cover zero energies, scaling, argument checks, refused memory and agreement with OpenCV.
enum Mode { kFull, kSame, kValid };
enum Type { k32f, k8u32f, k8uSfs };

// Every export through one signature: byte pointers, the scale factor last.
using Fn = std::function<KvrStatus(const void*, int, KvriSize, const void*, int, KvriSize, void*, int, int)>;
// P counts the samples stored per pixel, so 4 includes the alpha sample although only three
// channels are compared. The type decides the element size of the inputs and, separately, of the
// output.
struct Case {
  const char* name;
  Fn fn;
  Mode mode;
  Type type;
  int P;
};
// The lambda restores the pointer types that the shared signature erases. This form and the 8u32f
// one drop the scale factor, so a test must expect unscaled results from them.
#define F32(f, m, P) {#f, [](const void* s, int ss, KvriSize sz, const void* t, int ts, KvriSize tz, void* d, int ds, int) { return f(static_cast<const Kvr32f*>(s), ss, sz, static_cast<const Kvr32f*>(t), ts, tz, static_cast<Kvr32f*>(d), ds); }, m, k32f, P}
#define F8F(f, m, P) {#f, [](const void* s, int ss, KvriSize sz, const void* t, int ts, KvriSize tz, void* d, int ds, int) { return f(static_cast<const Kvr8u*>(s), ss, sz, static_cast<const Kvr8u*>(t), ts, tz, static_cast<Kvr32f*>(d), ds); }, m, k8u32f, P}
#define F8S(f, m, P) {#f, [](const void* s, int ss, KvriSize sz, const void* t, int ts, KvriSize tz, void* d, int ds, int sf) { return f(static_cast<const Kvr8u*>(s), ss, sz, static_cast<const Kvr8u*>(t), ts, tz, static_cast<Kvr8u*>(d), ds, sf); }, m, k8uSfs, P}
const Case kCases[] = {
    F32(kvriCrossCorrFull_Norm_32f_C1R, kFull, 1),      F32(kvriCrossCorrSame_Norm_32f_C1R, kSame, 1),
    F32(kvriCrossCorrValid_Norm_32f_C1R, kValid, 1),    F32(kvriCrossCorrFull_Norm_32f_C3R, kFull, 3),
    F32(kvriCrossCorrSame_Norm_32f_C3R, kSame, 3),      F32(kvriCrossCorrValid_Norm_32f_C3R, kValid, 3),
    F32(kvriCrossCorrFull_Norm_32f_AC4R, kFull, 4),     F32(kvriCrossCorrSame_Norm_32f_AC4R, kSame, 4),
    F32(kvriCrossCorrValid_Norm_32f_AC4R, kValid, 4),   F8F(kvriCrossCorrFull_Norm_8u32f_C1R, kFull, 1),
    F8F(kvriCrossCorrSame_Norm_8u32f_C1R, kSame, 1),    F8F(kvriCrossCorrValid_Norm_8u32f_C1R, kValid, 1),
    F8F(kvriCrossCorrFull_Norm_8u32f_C3R, kFull, 3),    F8F(kvriCrossCorrSame_Norm_8u32f_C3R, kSame, 3),
    F8F(kvriCrossCorrValid_Norm_8u32f_C3R, kValid, 3),  F8F(kvriCrossCorrFull_Norm_8u32f_AC4R, kFull, 4),
    F8F(kvriCrossCorrSame_Norm_8u32f_AC4R, kSame, 4),   F8F(kvriCrossCorrValid_Norm_8u32f_AC4R, kValid, 4),
    F8S(kvriCrossCorrFull_Norm_8u_C1RSfs, kFull, 1),    F8S(kvriCrossCorrSame_Norm_8u_C1RSfs, kSame, 1),
    F8S(kvriCrossCorrValid_Norm_8u_C1RSfs, kValid, 1),  F8S(kvriCrossCorrFull_Norm_8u_C3RSfs, kFull, 3),
    F8S(kvriCrossCorrSame_Norm_8u_C3RSfs, kSame, 3),    F8S(kvriCrossCorrValid_Norm_8u_C3RSfs, kValid, 3),
    F8S(kvriCrossCorrFull_Norm_8u_AC4RSfs, kFull, 4),   F8S(kvriCrossCorrSame_Norm_8u_AC4RSfs, kSame, 4),
    F8S(kvriCrossCorrValid_Norm_8u_AC4RSfs, kValid, 4)};
#undef F32
#undef F8F
#undef F8S

// A source or template: w x h pixels of P floats (integers for the 8u forms), AC4 alpha a
// marker that must not count.
struct Img {
  int w, h, P;
  std::vector<float> v;
  // Reading zero outside the image gives model its border rule: in full and same mode a window
  // hanging over the edge gains neither product nor energy from the missing pixels.
  float at(int x, int y, int c) const {
    if (x < 0 || x >= w || y < 0 || y >= h) return 0;
    return v[(size_t(y) * w + x) * P + c];
  }
};
// With the default lo of 1 the colour samples are positive: 1 to 255 for 8u, 0.01 to 10.00 for
// float. No window touching the source then has zero energy. Alpha takes no draw from the
// generator.
Img random_img(int w, int h, int P, bool u8, std::mt19937& g, int lo = 1) {
  Img m{w, h, P, std::vector<float>(size_t(w) * h * P)};
  for (size_t i = 0; i < m.v.size(); ++i)
    m.v[i] = P == 4 && i % 4 == 3 ? 77.0f : u8 ? float(lo + int(g() % uint32_t(256 - lo))) : float(lo + int(g() % 1000)) / 100.0f;
  return m;
}
struct Geo {
  int rw, rh, ox, oy;
};
// For a 9x7 source and a 3x2 template, full gives 11x8 outputs with origin (2, 1), same gives 9x7
// with (1, 1), and valid gives 7x6 with (0, 0). The origin is the template cell that lies on
// source pixel (x, y). Valid mode needs a template no larger than the source, or the size falls to
// zero or below.
Geo geo(Mode m, const Img& s, const Img& t) {
  if (m == kFull) return {s.w + t.w - 1, s.h + t.h - 1, t.w - 1, t.h - 1};
  if (m == kSame) return {s.w, s.h, t.w / 2, t.h / 2};
  return {s.w - t.w + 1, s.h - t.h + 1, 0, 0};
}
// model: C / (N * R * 2^sf) from exact sums (R replaced by N below 2^-126).
long double model(const Img& s, const Img& t, const Geo& g, int x, int y, int c, int sf) {
  long double cc = 0, rr = 0, nn = 0;
  for (int j = 0; j < t.h; ++j)
    for (int i = 0; i < t.w; ++i) {
      // The window's top left corner is (x - ox, y - oy). The template is not flipped, as it would
      // be in a convolution.
      const long double a = t.at(i, j, c), b = s.at(x - g.ox + i, y - g.oy + j, c);
      cc += a * b;
      rr += b * b;
      nn += a * a;
    }
  long double r = std::sqrt(rr), n = std::sqrt(nn);
  // With a nonzero template, an empty window then yields 0 / (n * n) = 0 instead of 0 / 0. If the
  // template is zero too, n is 0 and the quotient stays NaN.
  if (r < 1.1754943508222875e-38L) r = n;
  return cc / (n * r * std::ldexp(1.0L, sf));
}

// run: the export on s and t into a canaried destination; check(x, y, c, value as double).
template <class Check>
::testing::AssertionResult run(const Case& cs, const Img& s, const Img& t, int sf, Check check, KvrStatus want = 0) {
  const bool u8 = cs.type != k32f;
  // Rows are packed without padding, so the steps passed to the export are exactly width * P *
  // sample size. Eight spare zero bytes follow the last row.
  auto image = [&](const Img& m) {
    std::vector<uint8_t> b(size_t(m.w) * m.h * m.P * (u8 ? 1 : 4) + 8);
    for (size_t i = 0; i < m.v.size(); ++i) {
      if (u8) b[i] = uint8_t(m.v[i]);
      else std::memcpy(&b[i * 4], &m.v[i], 4);
    }
    return b;
  };
  const std::vector<uint8_t> sb = image(s), tb = image(t);
  const Geo g = geo(cs.mode, s, t);
  // C leaves alpha out of the comparison. The output size es is kept apart from the input size
  // below because the 8u32f forms read one byte and write four.
  const int C = cs.P == 1 ? 1 : 3, es = cs.type == k8uSfs ? 1 : 4;
  const int bytes = u8 ? 1 : 4;
  auto call = [&](void* d, int ds) {
    return cs.fn(sb.data(), s.w * s.P * bytes, {s.w, s.h}, tb.data(), t.w * t.P * bytes, {t.w, t.h}, d, ds, sf);
  };
  if (es == 1) {
    Image<Kvr8u> dst(g.rw, g.rh, cs.P, 3);
    const KvrStatus st = call(dst.roi(), dst.step());
    if (st != want) return ::testing::AssertionFailure() << "status " << st;
    ::testing::AssertionResult bad = ::testing::AssertionSuccess();
    auto frame = dst.check(C, [&](int x, int y, int c) {
      // Despite its name, bad converts to true until a check fails. After that no further check
      // runs, so the first failing output is the one reported.
      if (bad) bad = check(x, y, c, double(dst.get(x, y, c)));
      return dst.get(x, y, c);
    });
    // A wrong value takes precedence over the result of the destination's own check.
    return bad ? frame : bad;
  }
  Image<Kvr32f> dst(g.rw, g.rh, cs.P, 8);
  const KvrStatus st = call(dst.roi(), dst.step());
  if (st != want) return ::testing::AssertionFailure() << "status " << st;
  ::testing::AssertionResult bad = ::testing::AssertionSuccess();
  auto frame = dst.check(C, [&](int x, int y, int c) {
    if (bad) bad = check(x, y, c, double(dst.get(x, y, c)));
    // The bit pattern is returned here because a NaN never equals itself as a float, and a zero
    // template produces NaNs.
    return dst.bits(x, y, c);
  });
  return bad ? frame : bad;
}

// Every export against the model from exact sums: the FFT's round-off bounds the floats, and
// the 8u results are the rounded value within that bound. Sizes include a template as large
// as the source, templates one pixel wide or high and even widths in same mode.
TEST(CrossCorr, MatchesTheNormalisedCorrelation) {
  struct S { int sw, sh, tw, th; };
  const S sizes[] = {{1, 1, 1, 1}, {9, 7, 3, 2}, {8, 8, 4, 4}, {6, 5, 6, 5}, {10, 4, 1, 3}, {7, 9, 5, 1}, {12, 11, 4, 6}};
  std::mt19937 g(8);
  for (const Case& cs : kCases)
    for (const S& z : sizes) {
      const bool u8 = cs.type != k32f;
      const Img s = random_img(z.sw, z.sh, cs.P, u8, g), t = random_img(z.tw, z.th, cs.P, u8, g);
      // Correlations of positive samples lie between 0 and 1, so unscaled 8u results could only be
      // 0 or 1. A factor of -7 multiplies by 128 and spreads them over 0 to 128.
      const int sf = cs.type == k8uSfs ? -7 : 0;
      const Geo gg = geo(cs.mode, s, t);
      EXPECT_TRUE(run(cs, s, t, sf, [&](int x, int y, int c, double got) {
        const long double want = model(s, t, gg, x, y, c, sf);
        const long double tol = cs.type == k8uSfs ? 1e-3L * 128 : 1e-3L;
        if (cs.type == k8uSfs) {
          // The tolerance is 0.128 after scaling. A model value of 100.45 gives the range 100.322
          // to 100.578, so both 100 and 101 pass; 100.2 accepts only 100.
          const long double lo = std::nearbyint(std::min(255.0L, want - tol)), hi = std::nearbyint(std::min(255.0L, want + tol));
          if (got >= lo && got <= hi) return ::testing::AssertionSuccess();
        } else if (std::fabs(got - want) <= tol) {
          return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ", " << c << ") got " << got << " want " << double(want);
      })) << cs.name << " " << z.sw << "x" << z.sh << " tpl " << z.tw << "x" << z.th;
    }
}

// Windows of zeros: their energies, left by the running sums below large values, are replaced
// in all three layouts alike, so every layout gives the same near-zero result there, never an
// infinity or NaN (8u: 0).
TEST(CrossCorr, ZeroWindowsAgreeInEveryLayout) {
  for (Mode m : {kValid, kSame, kFull})
    for (Type ty : {k32f, k8uSfs}) {
      const int sw = 24, sh = 20;
      std::mt19937 g(2);
      std::vector<std::vector<double>> outs;
      for (const Case& cs : kCases) {
        if (cs.mode != m || cs.type != ty) continue;
        Img s{sw, sh, cs.P, std::vector<float>(size_t(sw) * sh * cs.P, 0.0f)};
        std::mt19937 gs(5);
        // Only the top eight rows are filled, with large values, so a window starting at row 8 or
        // lower covers nothing but zeros.
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < sw; ++x)
            for (int c = 0; c < cs.P; ++c) s.v[(size_t(y) * sw + x) * cs.P + c] = ty == k32f ? 1000.0f + float(gs() % 9000) : float(200 + gs() % 56);
        const Img t = random_img(5, 4, cs.P, ty != k32f, g);
        const Geo gg = geo(m, s, t);
        std::vector<double> zeroWindow;
        EXPECT_TRUE(run(cs, s, t, 0, [&](int x, int y, int c, double got) {
          if (!std::isfinite(got)) return ::testing::AssertionFailure() << "(" << x << ", " << y << ") " << got;
          // y - oy is the window's top row, which makes the test hold in all three modes. Taking
          // channel 0 alone gives one entry per pixel whatever the layout.
          if (y - gg.oy >= 8 && c == 0) {
            zeroWindow.push_back(got);
            if (std::fabs(got) > 1e-3) return ::testing::AssertionFailure() << "(" << x << ", " << y << ") " << got;
          }
          return ::testing::AssertionSuccess();
        })) << cs.name;
        outs.push_back(zeroWindow);
      }
      // One case each for C1, C3 and AC4 must have matched; stopping here also protects the
      // indexing below.
      ASSERT_EQ(outs.size(), 3u);
      // The values were already bounded in the callback, so only the counts are compared: valid
      // mode has 17 output rows of 20, hence 9 * 20 = 180 entries per layout.
      for (size_t i = 1; i < 3; ++i) EXPECT_EQ(outs[i].size(), outs[0].size());
    }
}

// A zero template: 32f results are the library's NaN, 8u results 0, status 0.
TEST(CrossCorr, ZeroTemplate) {
  std::mt19937 g(3);
  for (const Case& cs : kCases) {
    const bool u8 = cs.type != k32f;
    const Img s = random_img(6, 5, cs.P, u8, g);
    Img t{3, 2, cs.P, std::vector<float>(size_t(6) * cs.P, 0.0f)};
    // 0 / 0: the library's NaN, whose sign bit is set.
    EXPECT_TRUE(run(cs, s, t, 0, [&](int, int, int, double got) {
      if (cs.type == k8uSfs) return got == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << got;
      return std::isnan(got) && std::signbit(got) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << got;
    })) << cs.name;
  }
}

// Scale factors on a perfect match (the window equals the template): 1 * 2^-sf rounded and
// saturated; sf is clamped to -127 .. 127, so 128 and 200 act as 127 (0) and -128 as -127
// (every denominator 0: 255).
TEST(CrossCorr, ScaleFactors) {
  struct Row { int sf, want; };
  // Factor 1 gives 0.5, which must round to the even 0, while -8 gives 256, which saturates to
  // 255.
  const Row rows[] = {{0, 1}, {7, 0}, {-7, 128}, {8, 0}, {-8, 255}, {-127, 255}, {128, 0}, {-128, 255}, {200, 0}, {1, 0}, {-1, 2}};
  std::mt19937 g(6);
  for (const Case& cs : kCases) {
    // In valid mode an image matched with itself has a single window, whose correlation is exactly
    // 1 in each channel.
    if (cs.type != k8uSfs || cs.mode != kValid) continue;
    const Img t = random_img(4, 3, cs.P, true, g, 1);
    for (const Row& r : rows)
      EXPECT_TRUE(run(cs, t, t, r.sf, [&](int, int, int, double got) {
        return got == r.want ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << got << " want " << r.want;
      })) << cs.name << " sf " << r.sf;
  }
}

// Checks: -8, -6 (also a template wider or higher than the source), -14; nothing written.
TEST(CrossCorr, ChecksInOrder) {
  std::vector<uint8_t> buf(4096, 1);
  for (const Case& cs : kCases) {
    void* d = buf.data() + 2048;
    // Size and step are invalid here as well, so the null pointer has to be reported first.
    EXPECT_EQ(cs.fn(nullptr, 0, {0, 0}, buf.data(), 16, {1, 1}, d, 16, 0), kvrStatusNullPointer) << cs.name;
    EXPECT_EQ(cs.fn(buf.data(), 16, {4, 4}, buf.data(), 16, {1, 1}, nullptr, 16, 0), kvrStatusNullPointer) << cs.name;
    EXPECT_EQ(cs.fn(buf.data(), 0, {4, 0}, buf.data(), 16, {1, 1}, d, 16, 0), kvrStatusBadSize) << cs.name;
    // The source step is 0 too, which shows that the size comparison comes before the step check.
    EXPECT_EQ(cs.fn(buf.data(), 0, {4, 4}, buf.data(), 16, {5, 1}, d, 16, 0), kvrStatusBadSize) << cs.name;
    EXPECT_EQ(cs.fn(buf.data(), 64, {4, 4}, buf.data(), 16, {1, 5}, d, 16, 0), kvrStatusBadSize) << cs.name;
    EXPECT_EQ(cs.fn(buf.data(), 64, {4, 4}, buf.data(), 0, {2, 2}, d, 16, 0), kvrStatusBadStep) << cs.name;
  }
  for (uint8_t b : buf) ASSERT_EQ(b, 1);
}

// A refused block: the status of the failing step, nothing written.
TEST(CrossCorr, RefusedBlocksWriteNothing) {
  std::mt19937 g(7);
  for (const Case& cs : kCases) {
    if (cs.mode != kSame) continue;
    const bool u8 = cs.type != k32f;
    const Img s = random_img(9, 8, cs.P, u8, g), t = random_img(3, 3, cs.P, u8, g);
    for (int skip = 0; skip < 16; ++skip) {
      kvrtest::FailAllocs fail(skip);
      bool touched = false;
      const ::testing::AssertionResult r = run(cs, s, t, 0, [&](int, int, int, double) {
        touched = true;
        return ::testing::AssertionSuccess();
      }, kvrStatusOutOfMemory);
      // Once skip exceeds the number of requests nothing is refused and the call succeeds. The
      // result r is then a status mismatch by design, so the loop must end before it is checked.
      if (fail.refused() == 0) break;
      EXPECT_TRUE(r) << cs.name << " skip " << skip;
    }
  }
}

#if KVR_HAVE_OPENCV
// Valid mode beside OpenCV's TM_CCORR_NORMED (one channel; its denominators never take the
// zero-window rule for these positive images).
TEST(CrossCorr, ValidMatchesOpenCv) {
  std::mt19937 g(11);
  for (int tw : {4, 7})
    for (bool u8 : {false, true}) {
      const int sw = 40, sh = 30, th = 5;
      cv::Mat src(sh, sw, u8 ? CV_8U : CV_32F), tpl(th, tw, u8 ? CV_8U : CV_32F), res;
      cv::randu(src, cv::Scalar::all(1), cv::Scalar::all(u8 ? 255 : 9));
      cv::randu(tpl, cv::Scalar::all(1), cv::Scalar::all(u8 ? 255 : 9));
      cv::matchTemplate(src, tpl, res, cv::TM_CCORR_NORMED);
      std::vector<Kvr32f> out(size_t(sw - tw + 1) * (sh - th + 1));
      // The step is in bytes: a template 4 wide gives 37 floats per row, hence 148. The rows are
      // contiguous, so the comparison can index out by res.cols.
      const int ds = (sw - tw + 1) * 4;
      const KvrStatus st = u8 ? kvriCrossCorrValid_Norm_8u32f_C1R(src.ptr<Kvr8u>(), int(src.step), {sw, sh}, tpl.ptr<Kvr8u>(), int(tpl.step), {tw, th}, out.data(), ds)
                              : kvriCrossCorrValid_Norm_32f_C1R(src.ptr<Kvr32f>(), int(src.step), {sw, sh}, tpl.ptr<Kvr32f>(), int(tpl.step), {tw, th}, out.data(), ds);
      ASSERT_EQ(st, 0);
      for (int y = 0; y < res.rows; ++y)
        for (int x = 0; x < res.cols; ++x) EXPECT_NEAR(out[size_t(y) * res.cols + x], res.at<float>(y, x), 1e-4) << x << " " << y;
    }
}
#endif

}  // namespace
