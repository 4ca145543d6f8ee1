// tests/kvri/geometry/Peers_test.cpp: the geometric transforms beside Debian's OpenCV where the
// two define the same result: flips, nearest-neighbour resizing by integral factors and their
// reciprocals. Built with OpenCV where the flavour has it (x86_64); skipped elsewhere.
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

}  // namespace

#else
TEST(GeometryPeers, NeedsOpenCV) { GTEST_SKIP() << "OpenCV is not available for this flavour"; }
#endif
