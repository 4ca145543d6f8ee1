// tests/kvri/colour/Peers_test.cpp: loose cross-checks of the colour conversions against
// Debian's OpenCV where the two define the same conversion (OpenCV rounds where these
// conversions floor or truncate, hence the tolerances). Built with OpenCV where the flavour
// has it; skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "kvri.h"

#if KVR_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

constexpr int kW = 64, kH = 32;
// The upper bound is exclusive, so 16, 236 draws 16..235 and the default covers all of 0..255. The
// seed fixes the image, which makes a failure repeatable.
cv::Mat random_image(int type, int seed, int lo = 0, int hi = 256) {
  cv::Mat m(kH, kW, type);
  cv::RNG rng(uint64_t(seed) * 7919 + 1);
  rng.fill(m, cv::RNG::UNIFORM, lo, hi);
  return m;
}
// max_diff: the largest absolute difference between two 8-bit images of one shape.
int max_diff(const cv::Mat& a, const cv::Mat& b) {
  cv::Mat d;
  cv::absdiff(a, b, d);
  double mx = 0;
  // minMaxLoc takes location-free extremes of one channel, so reshape(1) lays the channels side by
  // side first.
  cv::minMaxLoc(d.reshape(1), nullptr, &mx);
  return int(mx);
}
// Width comes first here, while the cv::Mat constructor takes rows first.
const KvriSize kRoi{kW, kH};

TEST(ColourPeers, YCbCr422AndYUY2) {
  const cv::Mat src = random_image(CV_8UC2, 1, 16, 236);
  cv::Mat ours(kH, kW, CV_8UC3), theirs;
  ASSERT_EQ(kvriYCbCr422ToRGB_8u_C2C3R(src.data, int(src.step), ours.data, int(ours.step), kRoi), kvrStatusOk);
  cv::cvtColor(src, theirs, cv::COLOR_YUV2RGB_YUY2);
  EXPECT_LE(max_diff(ours, theirs), 2);
}

TEST(ColourPeers, YCbCr420AndI420) {
  const cv::Mat src = random_image(CV_8UC1, 2, 16, 236);
  // 48 rows of 64 bytes: 32 rows of luma, then two chroma planes of 32 x 16 that fill 8 rows each.
  cv::Mat i420(kH * 3 / 2, kW, CV_8UC1);
  src.copyTo(i420.rowRange(0, kH));
  random_image(CV_8UC1, 3, 16, 241).rowRange(0, kH / 2).copyTo(i420.rowRange(kH, kH * 3 / 2));
  // The planes start at bytes 0, 2048 and 2560. Chroma lines are packed 32 bytes apart, so one Mat
  // row holds two of them.
  const Kvr8u* planes[3] = {i420.data, i420.data + kW * kH, i420.data + kW * kH + kW * kH / 4};
  const int steps[3] = {kW, kW / 2, kW / 2};
  cv::Mat ours(kH, kW, CV_8UC3), theirs;
  ASSERT_EQ(kvriYCbCr420ToRGB_8u_P3C3R(planes, steps, ours.data, int(ours.step), kRoi), kvrStatusOk);
  cv::cvtColor(i420, theirs, cv::COLOR_YUV2RGB_I420);
  EXPECT_LE(max_diff(ours, theirs), 2);
}

TEST(ColourPeers, GreyYUVAndXYZ) {
  const cv::Mat rgb = random_image(CV_8UC3, 4);
  cv::Mat grey(kH, kW, CV_8UC1), yuv(kH, kW, CV_8UC3), back(kH, kW, CV_8UC3), xyz(kH, kW, CV_8UC3), theirs;
  ASSERT_EQ(kvriRGBToGray_8u_C3C1R(rgb.data, int(rgb.step), grey.data, int(grey.step), kRoi), kvrStatusOk);
  cv::cvtColor(rgb, theirs, cv::COLOR_RGB2GRAY);
  EXPECT_LE(max_diff(grey, theirs), 1);
  ASSERT_EQ(kvriRGBToYUV_8u_C3R(rgb.data, int(rgb.step), yuv.data, int(yuv.step), kRoi), kvrStatusOk);
  cv::cvtColor(rgb, theirs, cv::COLOR_RGB2YUV);
  EXPECT_LE(max_diff(yuv, theirs), 2);
  ASSERT_EQ(kvriYUVToRGB_8u_C3R(yuv.data, int(yuv.step), back.data, int(back.step), kRoi), kvrStatusOk);
  // Both sides decode the same yuv image, so differences in the forward conversion do not add to
  // this one.
  cv::cvtColor(yuv, theirs, cv::COLOR_YUV2RGB);
  EXPECT_LE(max_diff(back, theirs), 2);
  ASSERT_EQ(kvriRGBToXYZ_8u_C3R(rgb.data, int(rgb.step), xyz.data, int(xyz.step), kRoi), kvrStatusOk);
  cv::cvtColor(rgb, theirs, cv::COLOR_RGB2XYZ);
  EXPECT_LE(max_diff(xyz, theirs), 2);
}

TEST(ColourPeers, LinearLuv) {
  const cv::Mat rgb = random_image(CV_8UC3, 5);
  cv::Mat luv(kH, kW, CV_8UC3), theirs;
  ASSERT_EQ(kvriRGBToLUV_8u_C3R(rgb.data, int(rgb.step), luv.data, int(luv.step), kRoi), kvrStatusOk);
  // LRGB takes the samples as linear light, as the kvri conversion does. COLOR_RGB2Luv would undo
  // the sRGB curve first: grey 128 would give L near 137 instead of 194.
  cv::cvtColor(rgb, theirs, cv::COLOR_LRGB2Luv);
  EXPECT_LE(max_diff(luv, theirs), 2);
}

}  // namespace
#else
// Leaves a skipped entry in the report, so the absence of these checks stays visible.
TEST(ColourPeers, NeedsOpenCV) { GTEST_SKIP() << "OpenCV is not available in this flavour"; }
#endif
