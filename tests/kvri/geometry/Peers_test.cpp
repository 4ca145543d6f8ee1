// tests/kvri/geometry/Peers_test.cpp: the geometric transforms beside Debian's OpenCV where the
// two define the same result: flips, nearest-neighbour resizing by integral factors and their
// reciprocals, quarter and half turns, remapping (nearest exactly; linear, whose positions
// OpenCV quantises to 1/32 of a pixel, within that). Built with OpenCV where the flavour has it
// (x86_64); skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdint>

#include "kvri.h"

#if KVR_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

cv::Mat random_image(int rows, int cols, int type, int seed) {
  cv::Mat m(rows, cols, type);
  cv::RNG rng(uint64_t(seed) * 7919 + 1);
  rng.fill(m, cv::RNG::UNIFORM, 0, 256);
  return m;
}
bool same(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}
KvriSize size_of(const cv::Mat& m) { return KvriSize{m.cols, m.rows}; }

// cv::flip codes: 0 reverses the rows (our axis 0), 1 the columns (axis 1), -1 both (axis 2).
TEST(GeometryPeers, MirrorIsFlip) {
  const int codes[3] = {0, 1, -1};
  for (int axis = 0; axis < 3; ++axis)
    for (int rows : {1, 6, 7})
      for (int cols : {1, 13, 40}) {
        cv::Mat a8 = random_image(rows, cols, CV_8UC1, 1), a8c3 = random_image(rows, cols, CV_8UC3, 2);
        cv::Mat a16 = random_image(rows, cols, CV_16UC1, 3), a32 = random_image(rows, cols, CV_32SC3, 4);
        cv::Mat want, got;
        cv::flip(a8, want, codes[axis]);
        got.create(rows, cols, CV_8UC1);
        ASSERT_EQ(kvriMirror_8u_C1R(a8.data, int(a8.step), got.data, int(got.step), size_of(a8), axis), kvrStatusOk);
        EXPECT_TRUE(same(got, want)) << axis;
        cv::flip(a8c3, want, codes[axis]);
        ASSERT_EQ(kvriMirror_8u_C3IR(a8c3.data, int(a8c3.step), size_of(a8c3), axis), kvrStatusOk);
        EXPECT_TRUE(same(a8c3, want)) << axis;
        cv::flip(a16, want, codes[axis]);
        got.create(rows, cols, CV_16UC1);
        ASSERT_EQ(kvriMirror_16u_C1R(a16.ptr<Kvr16u>(), int(a16.step), got.ptr<Kvr16u>(), int(got.step), size_of(a16), axis),
                  kvrStatusOk);
        EXPECT_TRUE(same(got, want)) << axis;
        cv::flip(a32, want, codes[axis]);
        ASSERT_EQ(kvriMirror_32s_C3IR(a32.ptr<Kvr32s>(), int(a32.step), size_of(a32), axis), kvrStatusOk);
        EXPECT_TRUE(same(a32, want)) << axis;
      }
}

// Nearest by 2, 3, 1/2 and 1/3: cv::resize takes source column floor(x / factor), as the
// integral-factor mapping does.
TEST(GeometryPeers, NearestResizeIsCvResize) {
  const cv::Mat src = random_image(18, 24, CV_8UC3, 5);
  for (double f : {2.0, 3.0, 0.5, 1.0 / 3}) {
    cv::Mat want;
    cv::resize(src, want, cv::Size(), f, f, cv::INTER_NEAREST);
    cv::Mat got(want.rows, want.cols, CV_8UC3, cv::Scalar::all(0));
    ASSERT_EQ(kvriResize_8u_C3R(src.data, size_of(src), int(src.step), KvriRect{0, 0, src.cols, src.rows}, got.data,
                                int(got.step), size_of(got), f, f, kvrInterNearest),
              kvrStatusOk);
    EXPECT_TRUE(same(got, want)) << f;
    cv::Mat src32, want32;
    src.reshape(1).convertTo(src32, CV_32F, 1.0 / 7);
    cv::resize(src32, want32, cv::Size(), f, f, cv::INTER_NEAREST);
    cv::Mat got32(want32.rows, want32.cols, CV_32FC1, cv::Scalar::all(0));
    ASSERT_EQ(kvriResize_32f_C1R(src32.ptr<Kvr32f>(), size_of(src32), int(src32.step), KvriRect{0, 0, src32.cols, src32.rows},
                                 got32.ptr<Kvr32f>(), int(got32.step), size_of(got32), f, f, kvrInterNearest),
              kvrStatusOk);
    EXPECT_TRUE(same(got32, want32)) << f;
  }
}

// The exact turns: 90 degrees counter-clockwise is +90 with shifts (0, W - 1), clockwise +270
// with (H - 1, 0), the half turn 180 with (W - 1, H - 1).
TEST(GeometryPeers, ExactTurnsAreCvRotate) {
  for (int type : {CV_8UC1, CV_8UC3, CV_32FC1, CV_32FC3}) {
    const cv::Mat src = random_image(13, 21, type, 6);
    const KvriRect roi{0, 0, src.cols, src.rows};
    struct T {
      int code;
      double angle, xs, ys;
    } turns[] = {{cv::ROTATE_90_COUNTERCLOCKWISE, 90, 0, double(src.cols - 1)},
                 {cv::ROTATE_90_CLOCKWISE, 270, double(src.rows - 1), 0},
                 {cv::ROTATE_180, 180, double(src.cols - 1), double(src.rows - 1)}};
    for (const T& t : turns) {
      cv::Mat want;
      cv::rotate(src, want, t.code);
      cv::Mat got(want.rows, want.cols, type, cv::Scalar::all(0));
      const KvriRect dst{0, 0, got.cols, got.rows};
      KvrStatus st;
      if (type == CV_8UC1)
        st = kvriRotate_8u_C1R(src.data, size_of(src), int(src.step), roi, got.data, int(got.step), dst, t.angle, t.xs, t.ys, 1);
      else if (type == CV_8UC3)
        st = kvriRotate_8u_C3R(src.data, size_of(src), int(src.step), roi, got.data, int(got.step), dst, t.angle, t.xs, t.ys, 1);
      else if (type == CV_32FC1)
        st = kvriRotate_32f_C1R(src.ptr<Kvr32f>(), size_of(src), int(src.step), roi, got.ptr<Kvr32f>(), int(got.step), dst,
                                t.angle, t.xs, t.ys, 1);
      else
        st = kvriRotate_32f_C3R(src.ptr<Kvr32f>(), size_of(src), int(src.step), roi, got.ptr<Kvr32f>(), int(got.step), dst,
                                t.angle, t.xs, t.ys, 1);
      ASSERT_EQ(st, kvrStatusOk);
      EXPECT_TRUE(same(got, want)) << type << " " << t.angle;
    }
  }
}

// Remap through a rotation map: nearest equals cv::remap wherever the point lies in the image
// (OpenCV also takes points rounding into it); linear within the error of OpenCV's 1/32-pixel
// positions on a smooth image, where the 2 x 2 neighbourhood lies inside.
TEST(GeometryPeers, RemapIsCvRemap) {
  const int W = 64, H = 48;
  cv::Mat smooth(H, W, CV_8UC1), smooth32;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) smooth.at<uint8_t>(y, x) = uint8_t((x * 3 + y * 2) % 256);
  smooth.convertTo(smooth32, CV_32F, 0.5);
  const cv::Mat noisy = random_image(H, W, CV_8UC1, 7);
  cv::Mat mx(H, W, CV_32FC1), my(H, W, CV_32FC1);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      mx.at<float>(y, x) = float(31.5 + (x - 32) * 0.9 - (y - 24) * 0.4);
      my.at<float>(y, x) = float(23.5 + (x - 32) * 0.4 + (y - 24) * 0.9);
    }
  const KvriRect roi{0, 0, W, H};
  auto ours8 = [&](const cv::Mat& src, int inter) {
    cv::Mat d(H, W, CV_8UC1, cv::Scalar::all(0));
    EXPECT_EQ(kvriRemap_8u_C1R(src.data, size_of(src), int(src.step), roi, mx.ptr<float>(), int(mx.step), my.ptr<float>(),
                               int(my.step), d.data, int(d.step), size_of(d), inter),
              kvrStatusOk);
    return d;
  };
  cv::Mat wantNN, want, want32, lin32(H, W, CV_32FC1, cv::Scalar::all(0));
  cv::remap(noisy, wantNN, mx, my, cv::INTER_NEAREST, cv::BORDER_TRANSPARENT);
  cv::remap(smooth, want, mx, my, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
  cv::remap(smooth32, want32, mx, my, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
  const cv::Mat nn = ours8(noisy, kvrInterNearest), lin = ours8(smooth, kvrInterLinear);
  ASSERT_EQ(kvriRemap_32f_C1R(smooth32.ptr<Kvr32f>(), size_of(smooth32), int(smooth32.step), roi, mx.ptr<float>(), int(mx.step),
                              my.ptr<float>(), int(my.step), lin32.ptr<Kvr32f>(), int(lin32.step), size_of(lin32), kvrInterLinear),
            kvrStatusOk);
  int compared = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float px = mx.at<float>(y, x), py = my.at<float>(y, x);
      if (px >= 0 && px <= W - 1 && py >= 0 && py <= H - 1) {
        EXPECT_EQ(nn.at<uint8_t>(y, x), wantNN.at<uint8_t>(y, x)) << x << "," << y;
      }
      if (px >= 0 && px < W - 1 && py >= 0 && py < H - 1) {
        // Away from the wrap of the pattern (x * 3 + y * 2 mod 256), where it is smooth.
        const int here = int(px) * 3 + int(py) * 2;
        if (here % 256 > 250 || here % 256 < 6) continue;
        EXPECT_LE(std::abs(lin.at<uint8_t>(y, x) - want.at<uint8_t>(y, x)), 1) << x << "," << y;
        EXPECT_NEAR(lin32.at<float>(y, x), want32.at<float>(y, x), 0.06) << x << "," << y;
        ++compared;
      }
    }
  EXPECT_GT(compared, W * H / 2);
}

}  // namespace

#else
TEST(GeometryPeers, NeedsOpenCV) { GTEST_SKIP() << "OpenCV is not available for this flavour"; }
#endif
