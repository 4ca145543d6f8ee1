// tests/kvri/rank/MorphPeers_test.cpp: erosion, dilation and the minimum and maximum filters
// against Debian's OpenCV (cv::erode, cv::dilate with a kernel and an anchor, which place the
// mask as these functions do, not mirrored) on the interior of bordered images, for 8u, 16s and
// finite 32f. Built with OpenCV where the flavour has it; skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kvri.h"

#if KVR_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// Each test draws a random source block, runs a kvri function on the view inside it, runs OpenCV
// over the whole block, and compares the two results on the ROI. Bordered, peer and same carry
// these steps, and the tests differ only in the masks, sample types and function tables they loop
// over. The same mask size and anchor must reach Bordered, the kvri call and peer, because the
// anchor also fixes where the ROI lies in the block. A status failure ends the test at once, while
// a pixel mismatch is recorded and the loops go on.
constexpr int kW = 37, kH = 19;

// The source block for a window of m with anchor a around a kW x kH ROI, and the ROI's view.
struct Bordered {
  // roi is a header onto full's pixels, not a copy, so it shares full's row step; the tests pass
  // step(b.full) with a pointer taken from roi.
  cv::Mat full, roi;
  Bordered(int type, cv::Size m, cv::Point a, int seed, double lo, double hi) {
    // The block has just the margin the window needs. For a 4x2 mask with anchor (3, 1) it is
    // 40x20 and the ROI starts at (3, 1): three columns to the left, one row above, none to the
    // right or below.
    full.create(kH + m.height - 1, kW + m.width - 1, type);
    cv::RNG rng(uint64_t(seed) * 104729 + 3);
    // For integer types the upper bound is exclusive, so callers pass 256 or 32768 to include 255
    // or 32767.
    rng.fill(full, cv::RNG::UNIFORM, lo, hi);
    roi = full(cv::Rect(a.x, a.y, kW, kH));
  }
};
// The peer's result on the ROI: OpenCV's output over the full block, cut to the ROI (the
// interior, where no border rule applies).
cv::Mat peer(const Bordered& b, const cv::Mat& kernel, cv::Point a, bool dilate) {
  cv::Mat out;
  // The border mode has to be given but can't affect the result: for pixels of the ROI the window
  // never leaves the block.
  if (dilate) cv::dilate(b.full, out, kernel, a, 1, cv::BORDER_REPLICATE);
  else cv::erode(b.full, out, kernel, a, 1, cv::BORDER_REPLICATE);
  return out(cv::Rect(a.x, a.y, kW, kH)).clone();
}
// same: the colour channels of two images are equal (the fourth of four is alpha).
::testing::AssertionResult same(const cv::Mat& ours, const cv::Mat& theirs) {
  std::vector<cv::Mat> a, b;
  cv::split(ours, a);
  cv::split(theirs, b);
  // OpenCV filters the fourth channel like the others, so it is left out of the comparison;
  // one-channel images compare their single plane.
  for (size_t c = 0; c < std::min<size_t>(a.size(), 3); ++c)
    if (cv::norm(a[c], b[c], cv::NORM_INF) != 0) return ::testing::AssertionFailure() << "channel " << c << " differs";
  return ::testing::AssertionSuccess();
}
const KvriSize kRoi{kW, kH};
inline int step(const cv::Mat& m) { return int(m.step); }

TEST(MorphPeers, Erode3x3AndDilate3x3) {
  const cv::Mat k = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  for (bool dilate : {false, true}) {
    for (int type : {CV_8UC1, CV_8UC3, CV_8UC4}) {
      Bordered b(type, {3, 3}, {1, 1}, type + dilate, 0, 256);
      // The fill gives the destination a known value, so a pixel the call doesn't write keeps 7
      // and shows up wherever the peer's value differs.
      cv::Mat ours(kH, kW, type, cv::Scalar::all(7));
      const auto* s = b.roi.ptr<Kvr8u>();
      auto* d = ours.ptr<Kvr8u>();
      const int ch = CV_MAT_CN(type);
      KvrStatus st = ch == 1 ? (dilate ? kvriDilate3x3_8u_C1R : kvriErode3x3_8u_C1R)(s, step(b.full), d, step(ours), kRoi)
                   : ch == 3 ? (dilate ? kvriDilate3x3_8u_C3R : kvriErode3x3_8u_C3R)(s, step(b.full), d, step(ours), kRoi)
                             : (dilate ? kvriDilate3x3_8u_AC4R : kvriErode3x3_8u_AC4R)(s, step(b.full), d, step(ours), kRoi);
      ASSERT_EQ(st, kvrStatusOk);
      EXPECT_TRUE(same(ours, peer(b, k, {1, 1}, dilate))) << "8u channels " << ch << " dilate " << dilate;
    }
    Bordered b(CV_32FC1, {3, 3}, {1, 1}, 9 + dilate, -1e3, 1e3);
    cv::Mat ours(kH, kW, CV_32FC1);
    ASSERT_EQ((dilate ? kvriDilate3x3_32f_C1R : kvriErode3x3_32f_C1R)(b.roi.ptr<Kvr32f>(), step(b.full), ours.ptr<Kvr32f>(), step(ours), kRoi), kvrStatusOk);
    EXPECT_TRUE(same(ours, peer(b, k, {1, 1}, dilate))) << "32f dilate " << dilate;
  }
}

TEST(MorphPeers, ErodeAndDilateWithAMask) {
  // The third mask has no symmetry under a half turn, so mirrored placement would pick other
  // samples. With anchor (3, 1) its set cells read offsets (-2, -1), (-1, -1), (-3, 0) and (0, 0).
  const cv::Mat shapes[] = {cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(5, 5)),
                            cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(7, 7)),
                            (cv::Mat_<uint8_t>(2, 4) << 0, 1, 1, 0, 1, 0, 0, 1)};
  // Anchors are (x, y) and pair with shapes by index. {0, 6} is the lower left corner of the 7x7
  // mask, which puts the whole margin above and to the right.
  const cv::Point anchors[] = {{2, 2}, {0, 6}, {3, 1}};
  for (int s = 0; s < 3; ++s) {
    const cv::Mat& k = shapes[s];
    const cv::Point a = anchors[s];
    const KvriSize m{k.cols, k.rows};
    const KvriPoint ka{a.x, a.y};
    for (bool dilate : {false, true}) {
      for (int type : {CV_8UC1, CV_8UC3, CV_8UC4, CV_32FC1, CV_32FC3, CV_32FC4}) {
        const bool f = CV_MAT_DEPTH(type) == CV_32F;
        const int ch = CV_MAT_CN(type);
        Bordered b(type, k.size(), a, 100 + s * 13 + type + dilate, f ? -1e3 : 0, f ? 1e3 : 256);
        cv::Mat ours(kH, kW, type, cv::Scalar::all(3));
        KvrStatus st;
        if (!f) {
          using Fn = KvrStatus (*)(const Kvr8u*, int, Kvr8u*, int, KvriSize, const Kvr8u*, KvriSize, KvriPoint);
          // The first index is the bool, erode at 0 and dilate at 1; the second maps 1, 3 and 4
          // channels to 0, 1 and 2. Both orders must match the lookup below.
          const Fn fn[2][3] = {{kvriErode_8u_C1R, kvriErode_8u_C3R, kvriErode_8u_AC4R}, {kvriDilate_8u_C1R, kvriDilate_8u_C3R, kvriDilate_8u_AC4R}};
          // The mask is passed without a step, so its rows must be adjacent in memory, as they are
          // in these freshly created matrices.
          st = fn[dilate][ch == 1 ? 0 : ch == 3 ? 1 : 2](b.roi.ptr<Kvr8u>(), step(b.full), ours.ptr<Kvr8u>(), step(ours), kRoi, k.ptr<Kvr8u>(), m, ka);
        } else {
          using Fn = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, KvriSize, const Kvr8u*, KvriSize, KvriPoint);
          const Fn fn[2][3] = {{kvriErode_32f_C1R, kvriErode_32f_C3R, kvriErode_32f_AC4R}, {kvriDilate_32f_C1R, kvriDilate_32f_C3R, kvriDilate_32f_AC4R}};
          st = fn[dilate][ch == 1 ? 0 : ch == 3 ? 1 : 2](b.roi.ptr<Kvr32f>(), step(b.full), ours.ptr<Kvr32f>(), step(ours), kRoi, k.ptr<Kvr8u>(), m, ka);
        }
        ASSERT_EQ(st, kvrStatusOk);
        EXPECT_TRUE(same(ours, peer(b, k, a, dilate))) << "shape " << s << " type " << type << " dilate " << dilate;
      }
    }
  }
}

TEST(MorphPeers, MinimumAndMaximumFilters) {
  const struct { cv::Size m; cv::Point a; } masks[] = {{{5, 5}, {2, 2}}, {{15, 3}, {0, 2}}, {{1, 6}, {0, 0}}, {{4, 2}, {3, 1}}};
  for (const auto& mk : masks) {
    // With every cell set, erosion is the minimum over the rectangle and dilation the maximum, so
    // peer serves here too, with isMax as its dilate flag.
    const cv::Mat k = cv::Mat::ones(mk.m, CV_8U);
    const KvriSize m{mk.m.width, mk.m.height};
    const KvriPoint a{mk.a.x, mk.a.y};
    for (bool isMax : {false, true})
      for (int type : {CV_8UC1, CV_8UC3, CV_8UC4, CV_16SC1, CV_16SC3, CV_16SC4, CV_32FC1, CV_32FC3, CV_32FC4}) {
        const int depth = CV_MAT_DEPTH(type), ch = CV_MAT_CN(type), i = ch == 1 ? 0 : ch == 3 ? 1 : 2;
        // The integer ranges cover the whole type, both extremes included; the floats stay finite.
        Bordered b(type, mk.m, mk.a, 300 + type + isMax, depth == CV_8U ? 0 : depth == CV_16S ? -32768 : -1e3,
                   depth == CV_8U ? 256 : depth == CV_16S ? 32768 : 1e3);
        cv::Mat ours(kH, kW, type, cv::Scalar::all(5));
        KvrStatus st;
        if (depth == CV_8U) {
          using Fn = KvrStatus (*)(const Kvr8u*, int, Kvr8u*, int, KvriSize, KvriSize, KvriPoint);
          const Fn fn[2][3] = {{kvriFilterMin_8u_C1R, kvriFilterMin_8u_C3R, kvriFilterMin_8u_AC4R}, {kvriFilterMax_8u_C1R, kvriFilterMax_8u_C3R, kvriFilterMax_8u_AC4R}};
          st = fn[isMax][i](b.roi.ptr<Kvr8u>(), step(b.full), ours.ptr<Kvr8u>(), step(ours), kRoi, m, a);
        } else if (depth == CV_16S) {
          using Fn = KvrStatus (*)(const Kvr16s*, int, Kvr16s*, int, KvriSize, KvriSize, KvriPoint);
          const Fn fn[2][3] = {{kvriFilterMin_16s_C1R, kvriFilterMin_16s_C3R, kvriFilterMin_16s_AC4R}, {kvriFilterMax_16s_C1R, kvriFilterMax_16s_C3R, kvriFilterMax_16s_AC4R}};
          st = fn[isMax][i](b.roi.ptr<Kvr16s>(), step(b.full), ours.ptr<Kvr16s>(), step(ours), kRoi, m, a);
        } else {
          using Fn = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, KvriSize, KvriSize, KvriPoint);
          const Fn fn[2][3] = {{kvriFilterMin_32f_C1R, kvriFilterMin_32f_C3R, kvriFilterMin_32f_AC4R}, {kvriFilterMax_32f_C1R, kvriFilterMax_32f_C3R, kvriFilterMax_32f_AC4R}};
          st = fn[isMax][i](b.roi.ptr<Kvr32f>(), step(b.full), ours.ptr<Kvr32f>(), step(ours), kRoi, m, a);
        }
        ASSERT_EQ(st, kvrStatusOk);
        EXPECT_TRUE(same(ours, peer(b, k, mk.a, isMax))) << "mask " << mk.m.width << "x" << mk.m.height << " type " << type << " max " << isMax;
      }
  }
}

}  // namespace
#else
// Without OpenCV this keeps a MorphPeers test in the build that reports itself as skipped, so the
// absent comparison stays visible in the results.
TEST(MorphPeers, NeedsOpenCV) { GTEST_SKIP() << "OpenCV is not available in this flavour"; }
#endif
