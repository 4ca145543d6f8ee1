// bench/kvri/rank/morphology.cpp: erosion and dilation (3x3 and with masks), the minimum and
// maximum filters against cv::erode / cv::dilate (one thread), and the colour median against a
// brute-force vector median, on the interior 1920x1080 ROI of bordered images.
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Bordered: a source with `r` pixels (rows) around the 1920x1080 ROI and a destination.
struct Bordered {
  // `roi` is a view into `full` and shares its pixels, so `full` has to stay allocated as long as
  // the view is read; `dst` is a separate matrix.
  cv::Mat full, roi, dst;
  // `rx` is the border in columns and `ry` in rows. A centred 7x7 window passes 3 for both, which
  // makes `full` 1926x1086 around the 1920x1080 ROI.
  Bordered(int type, int rx, int ry) {
    full.create(kH + 2 * ry, kW + 2 * rx, type);
    // The upper bound is exclusive, so integer types get 0 to 249 and floats stay below 250. The
    // 16s and 32f images therefore hold no negative samples.
    cv::randu(full, cv::Scalar::all(0), cv::Scalar::all(250));
    // Both sides read real pixels past the ROI's edge: kvr through the pointer, and OpenCV because
    // its filters take pixels outside a submatrix from the parent unless BORDER_ISOLATED is given.
    roi = full(cv::Rect(rx, ry, kW, kH));
    dst.create(kH, kW, type);
  }
  // Points at the ROI's first pixel, not at the start of `full`, so a window centred there reaches
  // back into the border at negative offsets.
  template <class T> const T* src() const { return reinterpret_cast<const T*>(roi.data); }
  template <class T> T* out() { return reinterpret_cast<T*>(dst.data); }
  // The source stride is that of the bordered rows and differs from the destination's: for 8u C1
  // with a border of 1 it is 1922 bytes against 1920 in `ds()`.
  int ss() const { return int(full.step[0]); }
  int ds() const { return int(dst.step[0]); }
  // Size of one output image, leaving the border out: 2073600 bytes for 8u C1 and 6220800 for 8u
  // C3.
  size_t bytes() const { return dst.total() * dst.elemSize(); }
};
// Output of the OpenCV side, kept apart from the `dst` that kvr writes. OpenCV reallocates it only
// when the size or type changes, so repeated calls within one benchmark reuse the buffer.
cv::Mat cv_out;

// ---- 3x3 -------------------------------------------------------------------------------------
template <class T, class Fn> void morph3x3(benchmark::State& s, int type, Fn fn, bool dilate) {
  // A centred 3x3 window reaches one pixel past the ROI on each side, hence the border of 1.
  Bordered b(type, 1, 1);
  // The 3x3 kvr functions take no mask, so the peer gets a full rectangle to do the same work. It
  // is built once here, outside both timed lambdas.
  const cv::Mat k = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  run_pair(s, b.bytes(), [&] { fn(b.template src<T>(), b.ss(), b.template out<T>(), b.ds(), full_hd()); },
           [&] { dilate ? cv::dilate(b.roi, cv_out, k) : cv::erode(b.roi, cv_out, k); });
}
// The last argument picks the OpenCV operation and has to agree with the function passed; nothing
// checks that an erosion is paired with `false`.
void Erode3x3_8u_C1R(benchmark::State& s) { morph3x3<Kvr8u>(s, CV_8UC1, kvriErode3x3_8u_C1R, false); }
void Erode3x3_8u_C3R(benchmark::State& s) { morph3x3<Kvr8u>(s, CV_8UC3, kvriErode3x3_8u_C3R, false); }
// OpenCV has no variant that skips alpha, so the peer filters all four channels of the image.
void Erode3x3_8u_AC4R(benchmark::State& s) { morph3x3<Kvr8u>(s, CV_8UC4, kvriErode3x3_8u_AC4R, false); }
void Erode3x3_32f_C1R(benchmark::State& s) { morph3x3<Kvr32f>(s, CV_32FC1, kvriErode3x3_32f_C1R, false); }
void Dilate3x3_8u_C1R(benchmark::State& s) { morph3x3<Kvr8u>(s, CV_8UC1, kvriDilate3x3_8u_C1R, true); }
void Dilate3x3_8u_C3R(benchmark::State& s) { morph3x3<Kvr8u>(s, CV_8UC3, kvriDilate3x3_8u_C3R, true); }
void Dilate3x3_8u_AC4R(benchmark::State& s) { morph3x3<Kvr8u>(s, CV_8UC4, kvriDilate3x3_8u_AC4R, true); }
void Dilate3x3_32f_C1R(benchmark::State& s) { morph3x3<Kvr32f>(s, CV_32FC1, kvriDilate3x3_32f_C1R, true); }
// Manual time makes Google Benchmark use the times handed to the state instead of the loop's wall
// clock, which would also include the peer's runs.
BENCHMARK(Erode3x3_8u_C1R)->UseManualTime();
BENCHMARK(Erode3x3_8u_C3R)->UseManualTime();
BENCHMARK(Erode3x3_8u_AC4R)->UseManualTime();
BENCHMARK(Erode3x3_32f_C1R)->UseManualTime();
BENCHMARK(Dilate3x3_8u_C1R)->UseManualTime();
BENCHMARK(Dilate3x3_8u_C3R)->UseManualTime();
BENCHMARK(Dilate3x3_8u_AC4R)->UseManualTime();
BENCHMARK(Dilate3x3_32f_C1R)->UseManualTime();

// ---- with a mask: the 5x5 cross and the 7x7 disc -------------------------------------------------
void masked(benchmark::State& s, int shape, int size, bool dilate) {
  // The element is a CV_8UC1 matrix with non-zero bytes inside the shape, so one matrix serves
  // both libraries. For the 5x5 cross that is the middle row and column, 9 of 25 bytes.
  const cv::Mat k = cv::getStructuringElement(shape, cv::Size(size, size));
  Bordered b(CV_8UC1, size / 2, size / 2);
  const KvriSize m{size, size};
  // The centre, which is also OpenCV's default anchor. Both shapes are symmetric about it, so
  // mirroring the mask would not change the result.
  const KvriPoint a{size / 2, size / 2};
  const auto fn = dilate ? kvriDilate_8u_C1R : kvriErode_8u_C1R;
  // The mask goes to kvr without a stride, so its rows must be packed; a freshly created matrix is
  // continuous and meets that.
  run_pair(s, b.bytes(), [&] { fn(b.src<Kvr8u>(), b.ss(), b.out<Kvr8u>(), b.ds(), full_hd(), k.ptr<Kvr8u>(), m, a); },
           [&] { dilate ? cv::dilate(b.roi, cv_out, k) : cv::erode(b.roi, cv_out, k); });
}
void Erode_8u_C1R_Cross5x5(benchmark::State& s) { masked(s, cv::MORPH_CROSS, 5, false); }
void Dilate_8u_C1R_Cross5x5(benchmark::State& s) { masked(s, cv::MORPH_CROSS, 5, true); }
void Erode_8u_C1R_Disc7x7(benchmark::State& s) { masked(s, cv::MORPH_ELLIPSE, 7, false); }
void Dilate_8u_C1R_Disc7x7(benchmark::State& s) { masked(s, cv::MORPH_ELLIPSE, 7, true); }
BENCHMARK(Erode_8u_C1R_Cross5x5)->UseManualTime();
BENCHMARK(Dilate_8u_C1R_Cross5x5)->UseManualTime();
BENCHMARK(Erode_8u_C1R_Disc7x7)->UseManualTime();
BENCHMARK(Dilate_8u_C1R_Disc7x7)->UseManualTime();

// ---- minimum and maximum filters: rectangles -------------------------------------------------------
template <class T, class Fn> void minmax(benchmark::State& s, int type, Fn fn, int size, bool isMax) {
  // A minimum over a rectangle is an erosion with an all-ones element and a maximum is a dilation,
  // which makes these OpenCV calls the matching peers.
  const cv::Mat k = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(size, size));
  // Half the window on each side: 2 pixels for size 5, 7 pixels for size 15. The sizes are odd, so
  // the anchor below is the true centre.
  Bordered b(type, size / 2, size / 2);
  const KvriSize m{size, size};
  const KvriPoint a{size / 2, size / 2};
  run_pair(s, b.bytes(), [&] { fn(b.template src<T>(), b.ss(), b.template out<T>(), b.ds(), full_hd(), m, a); },
           [&] { isMax ? cv::dilate(b.roi, cv_out, k) : cv::erode(b.roi, cv_out, k); });
}
void FilterMin_8u_C1R_5x5(benchmark::State& s) { minmax<Kvr8u>(s, CV_8UC1, kvriFilterMin_8u_C1R, 5, false); }
void FilterMax_8u_C1R_5x5(benchmark::State& s) { minmax<Kvr8u>(s, CV_8UC1, kvriFilterMax_8u_C1R, 5, true); }
// Going from 5x5 to 15x15 raises the window from 25 to 225 samples, so the two sizes together show
// how the cost grows with the window.
void FilterMin_8u_C1R_15x15(benchmark::State& s) { minmax<Kvr8u>(s, CV_8UC1, kvriFilterMin_8u_C1R, 15, false); }
void FilterMax_8u_C1R_15x15(benchmark::State& s) { minmax<Kvr8u>(s, CV_8UC1, kvriFilterMax_8u_C1R, 15, true); }
void FilterMin_16s_C1R_5x5(benchmark::State& s) { minmax<Kvr16s>(s, CV_16SC1, kvriFilterMin_16s_C1R, 5, false); }
void FilterMax_16s_C1R_5x5(benchmark::State& s) { minmax<Kvr16s>(s, CV_16SC1, kvriFilterMax_16s_C1R, 5, true); }
void FilterMin_16s_C1R_15x15(benchmark::State& s) { minmax<Kvr16s>(s, CV_16SC1, kvriFilterMin_16s_C1R, 15, false); }
void FilterMax_16s_C1R_15x15(benchmark::State& s) { minmax<Kvr16s>(s, CV_16SC1, kvriFilterMax_16s_C1R, 15, true); }
void FilterMin_32f_C1R_5x5(benchmark::State& s) { minmax<Kvr32f>(s, CV_32FC1, kvriFilterMin_32f_C1R, 5, false); }
void FilterMax_32f_C1R_5x5(benchmark::State& s) { minmax<Kvr32f>(s, CV_32FC1, kvriFilterMax_32f_C1R, 5, true); }
void FilterMin_32f_C1R_15x15(benchmark::State& s) { minmax<Kvr32f>(s, CV_32FC1, kvriFilterMin_32f_C1R, 15, false); }
void FilterMax_32f_C1R_15x15(benchmark::State& s) { minmax<Kvr32f>(s, CV_32FC1, kvriFilterMax_32f_C1R, 15, true); }
BENCHMARK(FilterMin_8u_C1R_5x5)->UseManualTime();
BENCHMARK(FilterMax_8u_C1R_5x5)->UseManualTime();
BENCHMARK(FilterMin_8u_C1R_15x15)->UseManualTime();
BENCHMARK(FilterMax_8u_C1R_15x15)->UseManualTime();
BENCHMARK(FilterMin_16s_C1R_5x5)->UseManualTime();
BENCHMARK(FilterMax_16s_C1R_5x5)->UseManualTime();
BENCHMARK(FilterMin_16s_C1R_15x15)->UseManualTime();
BENCHMARK(FilterMax_16s_C1R_15x15)->UseManualTime();
BENCHMARK(FilterMin_32f_C1R_5x5)->UseManualTime();
BENCHMARK(FilterMax_32f_C1R_5x5)->UseManualTime();
BENCHMARK(FilterMin_32f_C1R_15x15)->UseManualTime();
BENCHMARK(FilterMax_32f_C1R_15x15)->UseManualTime();

// ---- colour median against the brute force ------------------------------------------------------------
// The brute force: for every pixel, all R^2 x R^2 distances of its window and the first least sum.
template <class T> void brute_colour(const Bordered& b, cv::Mat& dst, int R) {
  // `P` is the distance between neighbouring pixels in elements of T. The border of `b` must be at
  // least `half` wide, since windows at the ROI's edge start at row or column -half.
  const int half = R / 2, n = R * R, P = b.roi.channels();
  // Three doubles for each window pixel, allocated once and refilled for every output pixel.
  std::vector<double> v(size_t(n) * 3);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      for (int k = 0; k < n; ++k) {
        // `k` walks the window row by row: with R = 3, k = 5 is row 1, column 2, which is the
        // pixel just right of the centre.
        const T* p = b.roi.ptr<T>(y - half + k / R) + (x - half + k % R) * P;
        // Widening to double keeps the differences below from wrapping or rounding in the narrower
        // source types.
        for (int c = 0; c < 3; ++c) v[size_t(k) * 3 + size_t(c)] = double(p[c]);
      }
      int best = 0;
      double bestSum = 0;
      for (int k = 0; k < n; ++k) {
        double sum = 0;
        // Adds the absolute channel differences to every window pixel; the pixel's distance to
        // itself adds 0. That is 81 pairs for R = 3 and 625 for R = 5.
        for (int j = 0; j < n; ++j)
          for (int c = 0; c < 3; ++c) sum += std::fabs(v[size_t(k) * 3 + size_t(c)] - v[size_t(j) * 3 + size_t(c)]);
        // The first candidate seeds the minimum, and the strict comparison keeps the earliest
        // pixel on a tie: sums 12, 9, 9 choose index 1.
        if (k == 0 || sum < bestSum) best = k, bestSum = sum;
      }
      // Copies the winner from the source, so the output is a whole input pixel and never a mix of
      // channels from different ones.
      const T* p = b.roi.ptr<T>(y - half + best / R) + (x - half + best % R) * P;
      for (int c = 0; c < 3; ++c) dst.ptr<T>(y)[x * P + c] = p[c];
    }
}
template <class T, class Fn> void colour(benchmark::State& s, int type, Fn fn, int R) {
  Bordered b(type, R / 2, R / 2);
  cv::Mat ref(kH, kW, type);
  // Any R other than 3 selects the 5x5 mask, so R has to be 3 or 5 to agree with the border and
  // the brute force.
  run_vs<1>(s, b.bytes(), 1, {"brute"}, [&] { fn(b.template src<T>(), b.ss(), b.template out<T>(), b.ds(), full_hd(), R == 3 ? kvrMask3x3 : kvrMask5x5); },
            [&] { brute_colour<T>(b, ref, R); });
}
void FilterMedianColor_8u_C3R_3x3(benchmark::State& s) { colour<Kvr8u>(s, CV_8UC3, kvriFilterMedianColor_8u_C3R, 3); }
void FilterMedianColor_8u_C3R_5x5(benchmark::State& s) { colour<Kvr8u>(s, CV_8UC3, kvriFilterMedianColor_8u_C3R, 5); }
void FilterMedianColor_16s_C3R_3x3(benchmark::State& s) { colour<Kvr16s>(s, CV_16SC3, kvriFilterMedianColor_16s_C3R, 3); }
void FilterMedianColor_16s_C3R_5x5(benchmark::State& s) { colour<Kvr16s>(s, CV_16SC3, kvriFilterMedianColor_16s_C3R, 5); }
void FilterMedianColor_32f_C3R_3x3(benchmark::State& s) { colour<Kvr32f>(s, CV_32FC3, kvriFilterMedianColor_32f_C3R, 3); }
void FilterMedianColor_32f_C3R_5x5(benchmark::State& s) { colour<Kvr32f>(s, CV_32FC3, kvriFilterMedianColor_32f_C3R, 5); }
// Fixed counts keep the run short. The automatic count would follow kvr's small reported time
// while the brute force ran along with it, and 5x5 costs it nearly eight times as much as 3x3.
BENCHMARK(FilterMedianColor_8u_C3R_3x3)->UseManualTime()->Iterations(2);
BENCHMARK(FilterMedianColor_8u_C3R_5x5)->UseManualTime()->Iterations(1);
BENCHMARK(FilterMedianColor_16s_C3R_3x3)->UseManualTime()->Iterations(2);
BENCHMARK(FilterMedianColor_16s_C3R_5x5)->UseManualTime()->Iterations(1);
BENCHMARK(FilterMedianColor_32f_C3R_3x3)->UseManualTime()->Iterations(2);
BENCHMARK(FilterMedianColor_32f_C3R_5x5)->UseManualTime()->Iterations(1);

}  // namespace
