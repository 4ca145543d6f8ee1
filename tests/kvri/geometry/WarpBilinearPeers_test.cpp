// tests/kvri/geometry/WarpBilinearPeers_test.cpp: the bilinear warps beside Debian's OpenCV:
// cv::remap (BORDER_TRANSPARENT) with CV_32FC1 maps of the same source points, the back warp's
// from the map itself, the forward warp's from its inverse by Newton's method. OpenCV holds
// coordinates in fixed point (1/32 for the weights) and its cubic is the Keys kernel, hence the
// tolerances; which pixels are written comes from the closed form, not from the peer. Built with
// OpenCV where the flavour has it; skipped elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kvri.h"

#if KVR_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "kvri/geometry/bilinear_support.h"

namespace {

using kvrtest::ld;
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
int cv_method(int m) { return m == kvrInterNearest ? cv::INTER_NEAREST : m == kvrInterLinear ? cv::INTER_LINEAR : cv::INTER_CUBIC; }
double tolerance(int m) { return m == kvrInterNearest ? 0 : m == kvrInterLinear ? 1.0 : 2.0; }

// compare: ours against the peer (8-bit levels; 32f scaled by 255) where the source point lies at
// least 2 pixels inside the image (nearest: anywhere inside, away from .5 ties).
void compare(const cv::Mat& ours, const cv::Mat& theirs, const cv::Mat& mx, const cv::Mat& my, const cv::Mat& written,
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

KvrStatus back(int type, const cv::Mat& s, cv::Mat& d, const double (*c)[4], int m) {
  const KvriSize size{kW, kH};
  const KvriRect roi{0, 0, kW, kH};
  switch (type) {
    case CV_8UC1: return kvriWarpBilinearBack_8u_C1R(s.data, size, int(s.step), roi, d.data, int(d.step), roi, c, m);
    case CV_8UC3: return kvriWarpBilinearBack_8u_C3R(s.data, size, int(s.step), roi, d.data, int(d.step), roi, c, m);
    default: return kvriWarpBilinearBack_32f_C1R(s.ptr<float>(), size, int(s.step), roi, d.ptr<float>(), int(d.step), roi, c, m);
  }
}
KvrStatus forward(int type, const cv::Mat& s, cv::Mat& d, const double (*c)[4], int m) {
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
TEST(BilinearPeers, BackWarpLikeRemap) {
  const double c[2][4] = {{0.0011, 0.83, 0.12, 2.5}, {-0.0009, -0.07, 0.92, 4.25}};
  cv::Mat mx(kH, kW, CV_32FC1), my(kH, kW, CV_32FC1), inside(kH, kW, CV_8U);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const ld sx = c[0][0] * ld(x) * y + c[0][1] * ld(x) + c[0][2] * y + c[0][3];
      const ld sy = c[1][0] * ld(x) * y + c[1][1] * ld(x) + c[1][2] * y + c[1][3];
      mx.at<float>(y, x) = float(sx), my.at<float>(y, x) = float(sy);
      inside.at<uint8_t>(y, x) = sx >= 0 && sx <= kW - 1 && sy >= 0 && sy <= kH - 1;
    }
  for (int type : {CV_8UC1, CV_8UC3, CV_32FC1})
    for (int m : {kvrInterNearest, kvrInterLinear, kvrInterCubic}) {
      const cv::Mat src = smooth(type);
      cv::Mat ours(kH, kW, type, cv::Scalar::all(type == CV_32FC1 ? -7 : 3)), theirs = ours.clone();
      const cv::Mat before = ours.clone();
      ASSERT_EQ(back(type, src, ours, c, m), 0);
      cv::remap(src, theirs, mx, my, cv_method(m), cv::BORDER_TRANSPARENT);
      const cv::Mat w = written_of(ours, before);
      int differ = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differ += (w.at<uint8_t>(y, x) != 0) != (inside.at<uint8_t>(y, x) != 0);
      EXPECT_LE(differ, 2) << cv::typeToString(type);  // points within float rounding of the border
      compare(ours, theirs, mx, my, w, m, cv::typeToString(type).c_str());
    }
}

// The forward warp: the maps for the peer from the inverse of the forward map.
TEST(BilinearPeers, ForwardWarpLikeRemap) {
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
      ASSERT_EQ(forward(type, src, ours, c, m), 0);
      cv::remap(src, theirs, mx, my, cv_method(m), cv::BORDER_TRANSPARENT);
      compare(ours, theirs, mx, my, written_of(ours, before), m, cv::typeToString(type).c_str());
    }
}

}  // namespace
#else
TEST(BilinearPeers, SkippedWithoutOpenCV) { GTEST_SKIP() << "OpenCV is not available for this flavour"; }
#endif
