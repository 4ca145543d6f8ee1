// tests/kvri/geometry/WarpPeers_test.cpp: the warps beside Debian's OpenCV (warpAffine and
// warpPerspective with WARP_INVERSE_MAP and BORDER_TRANSPARENT, remap for the bilinear warps) on
// smooth images. OpenCV holds coordinates in fixed point (1/1024 nearest, 1/32 for the weights)
// and its cubic is the Keys kernel, not the Lagrange cubic, hence the tolerances; the written
// pixels come from the closed form, not from the peer. Built with OpenCV where the flavour has it; skipped elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kvri.h"

#if KVR_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "kvri/geometry/bilinear_support.h"

namespace {

constexpr int kW = 96, kH = 72;

cv::Mat smooth(int type) {
  cv::Mat m(kH, kW, type);
  const int ch = m.channels();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int c = 0; c < ch; ++c) {
        const double v = 127.5 + 100 * std::sin(0.19 * x + 0.7 * c) * std::cos(0.13 * y - 0.3 * c);
        if (m.depth() == CV_8U) m.ptr<uint8_t>(y)[x * ch + c] = uint8_t(std::lround(v));
        else m.ptr<float>(y)[x * ch + c] = float(v / 255);
      }
  return m;
}

// A map from destination to source: affine (w = 1) or perspective.
struct Map {
  double m[3][3];
  void at(double x, double y, double& sx, double& sy) const {
    const double w = m[2][0] * x + m[2][1] * y + m[2][2];
    sx = (m[0][0] * x + m[0][1] * y + m[0][2]) / w;
    sy = (m[1][0] * x + m[1][1] * y + m[1][2]) / w;
  }
};

// compare: our result against the peer's on the pixels whose source point lies at least `margin`
// inside the image (and away from .5 ties for nearest); the written set against the closed form
// on pixels not within 1e-6 of the image border.
void compare(const cv::Mat& ours, const cv::Mat& before, const cv::Mat& theirs, const Map& map, int method,
             double tol, const char* what) {
  const int ch = ours.channels();
  const double margin = method == kvrInterNearest ? 0 : 2;
  int compared = 0;
  double worst = 0;
  for (int y = 0; y < ours.rows; ++y)
    for (int x = 0; x < ours.cols; ++x) {
      double sx, sy;
      map.at(x, y, sx, sy);
      const double e = 1e-6;
      const bool in = sx >= -e && sx <= kW - 1 + e && sy >= -e && sy <= kH - 1 + e;
      const bool sure = std::fabs(sx) > e && std::fabs(sx - (kW - 1)) > e && std::fabs(sy) > e &&
                        std::fabs(sy - (kH - 1)) > e;
      bool written = false;
      for (int c = 0; c < ch; ++c) {
        const bool differs = ours.depth() == CV_8U ? ours.ptr<uint8_t>(y)[x * ch + c] != before.ptr<uint8_t>(y)[x * ch + c]
                                                   : ours.ptr<float>(y)[x * ch + c] != before.ptr<float>(y)[x * ch + c];
        written = written || differs;
      }
      if (sure) {
        ASSERT_EQ(written, in) << what << " at " << x << "," << y;
      }
      if (!(sx >= margin && sx <= kW - 1 - margin && sy >= margin && sy <= kH - 1 - margin)) continue;
      if (method == kvrInterNearest) {
        const double fx = sx - std::floor(sx), fy = sy - std::floor(sy);
        if (std::fabs(fx - 0.5) < 0.01 || std::fabs(fy - 0.5) < 0.01) continue;
      }
      for (int c = 0; c < ch; ++c) {
        const double a = ours.depth() == CV_8U ? ours.ptr<uint8_t>(y)[x * ch + c] : ours.ptr<float>(y)[x * ch + c] * 255.0;
        const double b = ours.depth() == CV_8U ? theirs.ptr<uint8_t>(y)[x * ch + c]
                                               : theirs.ptr<float>(y)[x * ch + c] * 255.0;
        worst = std::max(worst, std::fabs(a - b));
      }
      ++compared;
    }
  EXPECT_GT(compared, 1000) << what;
  EXPECT_LE(worst, tol) << what;
}

int cv_method(int m) { return m == kvrInterNearest ? cv::INTER_NEAREST : m == kvrInterLinear ? cv::INTER_LINEAR : cv::INTER_CUBIC; }
// Tolerances in 8-bit levels (32f results scaled by 255): nearest exact away from ties; linear
// within the peer's 1/32 coordinate steps on this image's slopes; cubic also within the
// difference of the two cubic kernels.
double tolerance(int m) { return m == kvrInterNearest ? 0 : m == kvrInterLinear ? 1.0 : 2.0; }

TEST(GeometryPeers, WarpAffineBackLikeWarpAffineInverseMap) {
  const double a = 30 * 3.14159265358979323846 / 180, s = 0.9;
  // Rotation by 30 degrees with a scale of 0.9 about the image centre, as a destination-to-source map.
  const double c00 = std::cos(a) / s, c01 = std::sin(a) / s, c10 = -std::sin(a) / s, c11 = std::cos(a) / s;
  const double cx = kW / 2.0, cy = kH / 2.0;
  const double coeffs[2][3] = {{c00, c01, cx - c00 * cx - c01 * cy}, {c10, c11, cy - c10 * cx - c11 * cy}};
  const Map map{{{coeffs[0][0], coeffs[0][1], coeffs[0][2]}, {coeffs[1][0], coeffs[1][1], coeffs[1][2]}, {0, 0, 1}}};
  const cv::Mat M = (cv::Mat_<double>(2, 3) << coeffs[0][0], coeffs[0][1], coeffs[0][2], coeffs[1][0], coeffs[1][1],
                     coeffs[1][2]);
  for (int type : {CV_8UC1, CV_8UC3, CV_32FC1, CV_32FC3})
    for (int m : {kvrInterNearest, kvrInterLinear, kvrInterCubic}) {
      const cv::Mat src = smooth(type);
      cv::Mat ours(kH, kW, type, cv::Scalar::all(type == CV_8UC1 || type == CV_8UC3 ? 3 : -7)), theirs = ours.clone();
      const cv::Mat before = ours.clone();
      const KvriSize size{kW, kH};
      const KvriRect roi{0, 0, kW, kH};
      KvrStatus st;
      switch (type) {
        case CV_8UC1: st = kvriWarpAffineBack_8u_C1R(src.data, size, int(src.step), roi, ours.data, int(ours.step), roi, coeffs, m); break;
        case CV_8UC3: st = kvriWarpAffineBack_8u_C3R(src.data, size, int(src.step), roi, ours.data, int(ours.step), roi, coeffs, m); break;
        case CV_32FC1: st = kvriWarpAffineBack_32f_C1R(src.ptr<float>(), size, int(src.step), roi, ours.ptr<float>(), int(ours.step), roi, coeffs, m); break;
        default: st = kvriWarpAffineBack_32f_C3R(src.ptr<float>(), size, int(src.step), roi, ours.ptr<float>(), int(ours.step), roi, coeffs, m); break;
      }
      ASSERT_EQ(st, 0);
      cv::warpAffine(src, theirs, M, theirs.size(), cv_method(m) | cv::WARP_INVERSE_MAP, cv::BORDER_TRANSPARENT);
      compare(ours, before, theirs, map, m, tolerance(m), cv::typeToString(type).c_str());
    }
}

// The forward warp computes the inverse itself: the same image within the same tolerances.
TEST(GeometryPeers, WarpAffineForward) {
  const double a = -30 * 3.14159265358979323846 / 180, s = 0.9;
  const double f[2][3] = {{s * std::cos(a), s * std::sin(a), 20}, {-s * std::sin(a), s * std::cos(a), -15}};
  const double det = f[0][0] * f[1][1] - f[0][1] * f[1][0];
  const double i00 = f[1][1] / det, i01 = -f[0][1] / det, i10 = -f[1][0] / det, i11 = f[0][0] / det;
  const Map map{{{i00, i01, -i00 * f[0][2] - i01 * f[1][2]}, {i10, i11, -i10 * f[0][2] - i11 * f[1][2]}, {0, 0, 1}}};
  const cv::Mat M = (cv::Mat_<double>(2, 3) << f[0][0], f[0][1], f[0][2], f[1][0], f[1][1], f[1][2]);
  for (int m : {kvrInterNearest, kvrInterLinear, kvrInterCubic}) {
    const cv::Mat src = smooth(CV_8UC1);
    cv::Mat ours(kH, kW, CV_8UC1, cv::Scalar::all(3)), theirs = ours.clone();
    const cv::Mat before = ours.clone();
    ASSERT_EQ(kvriWarpAffine_8u_C1R(src.data, KvriSize{kW, kH}, int(src.step), KvriRect{0, 0, kW, kH}, ours.data,
                                    int(ours.step), KvriRect{0, 0, kW, kH}, f, m), 0);
    cv::warpAffine(src, theirs, M, theirs.size(), cv_method(m), cv::BORDER_TRANSPARENT);
    compare(ours, before, theirs, map, m, tolerance(m), "forward");
  }
}


// A moderate keystone as a destination-to-source map, beside cv::warpPerspective with the same
// matrix and WARP_INVERSE_MAP; the forward warp beside it without the flag.
TEST(GeometryPeers, WarpPerspectiveLikeOpenCV) {
  const double inv[3][3] = {{0.92, 0.06, 4}, {-0.03, 0.97, 3}, {-6e-4, 9e-4, 0.98}};
  const Map map{{{inv[0][0], inv[0][1], inv[0][2]}, {inv[1][0], inv[1][1], inv[1][2]}, {inv[2][0], inv[2][1], inv[2][2]}}};
  const cv::Mat M(3, 3, CV_64F, const_cast<double*>(&inv[0][0]));
  cv::Mat F;
  cv::invert(M, F);
  double fwd[3][3];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) fwd[r][k] = F.at<double>(r, k);
  for (int type : {CV_8UC1, CV_8UC3, CV_32FC1})
    for (int m : {kvrInterNearest, kvrInterLinear, kvrInterCubic})
      for (bool back : {true, false}) {
        const cv::Mat src = smooth(type);
        cv::Mat ours(kH, kW, type, cv::Scalar::all(type == CV_32FC1 ? -7 : 3)), theirs = ours.clone();
        const cv::Mat before = ours.clone();
        const KvriSize size{kW, kH};
        const KvriRect roi{0, 0, kW, kH};
        KvrStatus st;
        const double(*c)[3] = back ? inv : fwd;
        if (type == CV_8UC1)
          st = back ? kvriWarpPerspectiveBack_8u_C1R(src.data, size, int(src.step), roi, ours.data, int(ours.step), roi, c, m)
                    : kvriWarpPerspective_8u_C1R(src.data, size, int(src.step), roi, ours.data, int(ours.step), roi, c, m);
        else if (type == CV_8UC3)
          st = back ? kvriWarpPerspectiveBack_8u_C3R(src.data, size, int(src.step), roi, ours.data, int(ours.step), roi, c, m)
                    : kvriWarpPerspective_8u_C3R(src.data, size, int(src.step), roi, ours.data, int(ours.step), roi, c, m);
        else
          st = back ? kvriWarpPerspectiveBack_32f_C1R(src.ptr<float>(), size, int(src.step), roi, ours.ptr<float>(), int(ours.step), roi, c, m)
                    : kvriWarpPerspective_32f_C1R(src.ptr<float>(), size, int(src.step), roi, ours.ptr<float>(), int(ours.step), roi, c, m);
        ASSERT_EQ(st, 0);
        cv::warpPerspective(src, theirs, M, theirs.size(), cv_method(m) | cv::WARP_INVERSE_MAP, cv::BORDER_TRANSPARENT);
        compare(ours, before, theirs, map, m, tolerance(m), back ? "back" : "forward");
      }
}

// The coefficients for a rectangle and a quadrangle agree with cv::getPerspectiveTransform up to
// scale: both send the corner pixels to the same points.
TEST(GeometryPeers, GetPerspectiveTransformLikeOpenCV) {
  const double q[4][2] = {{3.5, 2}, {88, 7.25}, {80, 66}, {1, 60.5}};
  double c[3][3];
  const KvriRect r{2, 1, 90, 70};
  ASSERT_EQ(kvriGetPerspectiveTransform(r, q, c), 0);
  const cv::Point2f from[4] = {{2, 1}, {91, 1}, {91, 70}, {2, 70}};
  const cv::Point2f to[4] = {{3.5f, 2}, {88, 7.25f}, {80, 66}, {1, 60.5f}};
  const cv::Mat P = cv::getPerspectiveTransform(from, to);
  for (double x : {2.0, 30.5, 91.0})
    for (double y : {1.0, 44.25, 70.0}) {
      const Map ours{{{c[0][0], c[0][1], c[0][2]}, {c[1][0], c[1][1], c[1][2]}, {c[2][0], c[2][1], c[2][2]}}};
      Map theirs;
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) theirs.m[i][k] = P.at<double>(i, k);
      double u, v, a, b;
      ours.at(x, y, u, v);
      theirs.at(x, y, a, b);
      EXPECT_NEAR(u, a, 1e-9);
      EXPECT_NEAR(v, b, 1e-9);
    }
}

// The bilinear warps have no OpenCV twin: beside cv::remap with CV_32FC1 maps of the same
// source points, the back warp's from the map itself, the forward warp's from its inverse by
// Newton's method; which pixels are written comes from the closed form.
// compare: ours against the peer (8-bit levels; 32f scaled by 255) where the source point lies at
// least 2 pixels inside the image (nearest: anywhere inside, away from .5 ties).
void compare_maps(const cv::Mat& ours, const cv::Mat& theirs, const cv::Mat& mx, const cv::Mat& my, const cv::Mat& written,
             int m, const char* what) {
  const int ch = ours.channels();
  const double margin = m == kvrInterNearest ? 0 : 2;
  int compared = 0;
  double worst = 0;
  for (int y = 0; y < ours.rows; ++y)
    for (int x = 0; x < ours.cols; ++x) {
      if (!written.at<uint8_t>(y, x)) continue;
      const double sx = mx.at<float>(y, x), sy = my.at<float>(y, x);
      if (!(sx >= margin && sx <= kW - 1 - margin && sy >= margin && sy <= kH - 1 - margin)) continue;
      if (m == kvrInterNearest) {
        const double fx = sx - std::floor(sx), fy = sy - std::floor(sy);
        if (std::fabs(fx - 0.5) < 0.01 || std::fabs(fy - 0.5) < 0.01) continue;
      }
      for (int c = 0; c < ch; ++c) {
        const double a = ours.depth() == CV_8U ? ours.ptr<uint8_t>(y)[x * ch + c] : ours.ptr<float>(y)[x * ch + c] * 255.0;
        const double b = ours.depth() == CV_8U ? theirs.ptr<uint8_t>(y)[x * ch + c] : theirs.ptr<float>(y)[x * ch + c] * 255.0;
        worst = std::max(worst, std::fabs(a - b));
      }
      ++compared;
    }
  EXPECT_GT(compared, 2000) << what;
  EXPECT_LE(worst, tolerance(m)) << what;
}

// The written mask of ours against the fill value it started from.
cv::Mat written_of(const cv::Mat& ours, const cv::Mat& before) {
  cv::Mat diff;
  cv::compare(ours.reshape(1), before.reshape(1), diff, cv::CMP_NE);
  diff = diff.reshape(ours.channels());
  cv::Mat w(ours.rows, ours.cols, CV_8U, cv::Scalar(0));
  for (int y = 0; y < ours.rows; ++y)
    for (int x = 0; x < ours.cols; ++x)
      for (int c = 0; c < ours.channels(); ++c) w.at<uint8_t>(y, x) |= diff.ptr<uint8_t>(y)[x * ours.channels() + c];
  return w;
}

KvrStatus bilinear_back(int type, const cv::Mat& s, cv::Mat& d, const double (*c)[4], int m) {
  const KvriSize size{kW, kH};
  const KvriRect roi{0, 0, kW, kH};
  switch (type) {
    case CV_8UC1: return kvriWarpBilinearBack_8u_C1R(s.data, size, int(s.step), roi, d.data, int(d.step), roi, c, m);
    case CV_8UC3: return kvriWarpBilinearBack_8u_C3R(s.data, size, int(s.step), roi, d.data, int(d.step), roi, c, m);
    default: return kvriWarpBilinearBack_32f_C1R(s.ptr<float>(), size, int(s.step), roi, d.ptr<float>(), int(d.step), roi, c, m);
  }
}
KvrStatus bilinear_forward(int type, const cv::Mat& s, cv::Mat& d, const double (*c)[4], int m) {
  const KvriSize size{kW, kH};
  const KvriRect roi{0, 0, kW, kH};
  switch (type) {
    case CV_8UC1: return kvriWarpBilinear_8u_C1R(s.data, size, int(s.step), roi, d.data, int(d.step), roi, c, m);
    case CV_8UC3: return kvriWarpBilinear_8u_C3R(s.data, size, int(s.step), roi, d.data, int(d.step), roi, c, m);
    default: return kvriWarpBilinear_32f_C1R(s.ptr<float>(), size, int(s.step), roi, d.ptr<float>(), int(d.step), roi, c, m);
  }
}

// The back warp: a map with x y terms that keeps most of the destination inside the source; the
// written pixels are those whose point lies in the source image.
TEST(GeometryPeers, WarpBilinearBackLikeRemap) {
  const double c[2][4] = {{0.0011, 0.83, 0.12, 2.5}, {-0.0009, -0.07, 0.92, 4.25}};
  cv::Mat mx(kH, kW, CV_32FC1), my(kH, kW, CV_32FC1), inside(kH, kW, CV_8U);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const long double sx = c[0][0] * (long double)x * y + c[0][1] * (long double)x + c[0][2] * y + c[0][3];
      const long double sy = c[1][0] * (long double)x * y + c[1][1] * (long double)x + c[1][2] * y + c[1][3];
      mx.at<float>(y, x) = float(sx), my.at<float>(y, x) = float(sy);
      inside.at<uint8_t>(y, x) = sx >= 0 && sx <= kW - 1 && sy >= 0 && sy <= kH - 1;
    }
  for (int type : {CV_8UC1, CV_8UC3, CV_32FC1})
    for (int m : {kvrInterNearest, kvrInterLinear, kvrInterCubic}) {
      const cv::Mat src = smooth(type);
      cv::Mat ours(kH, kW, type, cv::Scalar::all(type == CV_32FC1 ? -7 : 3)), theirs = ours.clone();
      const cv::Mat before = ours.clone();
      ASSERT_EQ(bilinear_back(type, src, ours, c, m), 0);
      cv::remap(src, theirs, mx, my, cv_method(m), cv::BORDER_TRANSPARENT);
      const cv::Mat w = written_of(ours, before);
      int differ = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differ += (w.at<uint8_t>(y, x) != 0) != (inside.at<uint8_t>(y, x) != 0);
      EXPECT_LE(differ, 2) << cv::typeToString(type);  // points within float rounding of the border
      compare_maps(ours, theirs, mx, my, w, m, cv::typeToString(type).c_str());
    }
}

// The forward warp: the maps for the peer from the inverse of the forward map.
TEST(GeometryPeers, WarpBilinearLikeRemap) {
  const double q[4][2] = {{6.5, 4.25}, {90.5, 9.5}, {84.75, 68.5}, {2.25, 60.5}};
  double c[2][4];
  ASSERT_EQ(kvriGetBilinearTransform(KvriRect{0, 0, kW, kH}, q, c), 0);
  const kvrtest::Bilin map(0, 0, kW - 1, kH - 1, q);
  cv::Mat mx(kH, kW, CV_32FC1, cv::Scalar(-100)), my(kH, kW, CV_32FC1, cv::Scalar(-100));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      kvrtest::Pt s;
      if (kvrtest::inside_by(q, x, y) > 1e-6L && map.inverse(x, y, s)) mx.at<float>(y, x) = float(s.x), my.at<float>(y, x) = float(s.y);
    }
  for (int type : {CV_8UC1, CV_8UC3, CV_32FC1})
    for (int m : {kvrInterNearest, kvrInterLinear, kvrInterCubic}) {
      const cv::Mat src = smooth(type);
      cv::Mat ours(kH, kW, type, cv::Scalar::all(type == CV_32FC1 ? -7 : 3)), theirs = ours.clone();
      const cv::Mat before = ours.clone();
      ASSERT_EQ(bilinear_forward(type, src, ours, c, m), 0);
      cv::remap(src, theirs, mx, my, cv_method(m), cv::BORDER_TRANSPARENT);
      compare_maps(ours, theirs, mx, my, written_of(ours, before), m, cv::typeToString(type).c_str());
    }
}

}  // namespace
#else
TEST(GeometryPeers, SkippedWithoutOpenCV) { GTEST_SKIP() << "OpenCV is not available for this flavour"; }
#endif
