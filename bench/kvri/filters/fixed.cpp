// bench/kvri/filters/fixed.cpp: the fixed 3x3 and 5x5 filters at 1920x1080 (an interior ROI,
// its border read from the image around it) against OpenCV at one thread: cv::Sobel for the
// gradients, cv::Laplacian, cv::GaussianBlur, cv::blur for Lowpass, cv::filter2D for Sharpen
// and Hipass. The peers compute their own masks (Laplacian ksize 1 for the 3x3 Laplace, the
// binomial 5x5 Gauss); the work per pixel is of the same kind.
#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Framed: a 1920x1080 ROI inside an image with two pixels all round, and a destination.
struct Framed {
  // full owns the pixels and roi is only a header into them, so writing through one changes the
  // other. dst has its own buffer. Copying a Framed would share all of these pixels, because
  // cv::Mat copies are reference counted.
  cv::Mat full, roi, dst;
  // Four extra rows and columns make two on each side, the radius of a 5x5 mask. The 3x3 masks use
  // only the inner one. A wider mask would need a larger frame here and a larger offset in the ROI
  // below.
  Framed(int type, int seed) : full(kH + 4, kW + 4, type), dst(kH, kW, type) {
    // seed is the lower bound of the values, not the state of the random generator. With 20,
    // integer pixels run from 20 to 219, since randu excludes the upper bound; for 8-bit types a
    // value above 56 would push the range past 255.
    cv::randu(full, cv::Scalar::all(seed), cv::Scalar::all(seed + 200));
    // The ROI covers columns 2 to kW + 1 of full, which leaves kW + 2 and kW + 3 as the right
    // border. OpenCV filters also take real pixels from around a ROI unless BORDER_ISOLATED is
    // set, so both sides see the same border.
    roi = full(cv::Rect(2, 2, kW, kH));
  }
  // Points at pixel (2, 2) of full, so a filter may step back up to two rows and two pixels and
  // stay inside the allocation. The cast is unchecked: T must be the channel type of the matrix,
  // not the whole pixel.
  template <class T> const T* src() const { return reinterpret_cast<const T*>(roi.data); }
  template <class T> T* out() { return reinterpret_cast<T*>(dst.data); }
  // Steps are in bytes, and the ROI keeps the step of full. For 8u C1 that is 1924, against 1920
  // for dst, so the two steps must not be swapped or assumed equal.
  int ss() const { return int(roi.step[0]); }
  int ds() const { return int(dst.step[0]); }
  // Counts destination pixels only, without the frame: 1920 * 1080 * 3 = 6220800 bytes for 8u C3.
  size_t bytes() const { return dst.total() * dst.elemSize(); }
};

// Runs one kvri filter and its OpenCV peer on the same ROI. T is given explicitly and type at run
// time, and nothing ties them together, so each use must pass a matching pair such as Kvr16s with
// CV_16SC1.
template <class T, class Kvr, class Peer> void fixed(benchmark::State& s, int type, Kvr kvr, Peer peer) {
  Framed f(type, 20);
  // Starts empty, so the first peer call allocates it; later calls find the size and type
  // unchanged and reuse the buffer.
  cv::Mat out;
  // Both lambdas capture by reference, so f and out must stay alive until run_pair returns.
  run_pair(s, f.bytes(), [&] { kvr(f.src<T>(), f.ss(), f.out<T>(), f.ds()); }, [&] { peer(f.roi, out); });
}
// The weights sum to 2 - 8 * 0.125 = 1, so flat areas keep their value: at 100 everywhere the
// result is 200 - 100 = 100.
const cv::Mat kSharpen = (cv::Mat_<float>(3, 3) << -0.125f, -0.125f, -0.125f, -0.125f, 2.0f, -0.125f, -0.125f, -0.125f, -0.125f);
// The benchmarks call this inside the peer lambda, so the mask is built again on each peer call,
// whereas kSharpen is built once at start-up.
cv::Mat hipass5() {
  cv::Mat k(5, 5, CV_32F, cv::Scalar(-1.0f));
  // The centre balances the 24 surrounding weights of -1, so the mask sums to zero and a flat area
  // gives 0.
  k.at<float>(2, 2) = 24.0f;
  return k;
}

// Defines a benchmark function and registers it under the same name. call and peer are pasted into
// the lambda bodies, so they must use the parameter names given here: a, as, b, bs for kvri and
// in, o for OpenCV. Neither lambda captures anything, so only these parameters and namespace-scope
// names are available. Commas inside the parentheses of a call are harmless, but a bare comma
// would split the macro argument.
#define KVR_FIXED_BENCH(name, T, cvType, call, peer)                                                         \
  void name(benchmark::State& s) {                                                                           \
    fixed<T>(s, cvType, [](const T* a, int as, T* b, int bs) { call; }, [](const cv::Mat& in, cv::Mat& o) { peer; }); \
  }                                                                                                          \
  BENCHMARK(name)->UseManualTime();

// 8u C1, 8u C3, 16s C1.
KVR_FIXED_BENCH(SobelVert_8u_C1R, Kvr8u, CV_8UC1, kvriFilterSobelVert_8u_C1R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_8U, 1, 0, 3))
KVR_FIXED_BENCH(SobelHoriz_8u_C1R, Kvr8u, CV_8UC1, kvriFilterSobelHoriz_8u_C1R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_8U, 0, 1, 3))
KVR_FIXED_BENCH(Laplace3x3_8u_C1R, Kvr8u, CV_8UC1, kvriFilterLaplace_8u_C1R(a, as, b, bs, full_hd(), kvrMask3x3), cv::Laplacian(in, o, CV_8U, 1))
KVR_FIXED_BENCH(Laplace5x5_8u_C1R, Kvr8u, CV_8UC1, kvriFilterLaplace_8u_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::Laplacian(in, o, CV_8U, 5))
KVR_FIXED_BENCH(Gauss3x3_8u_C1R, Kvr8u, CV_8UC1, kvriFilterGauss_8u_C1R(a, as, b, bs, full_hd(), kvrMask3x3), cv::GaussianBlur(in, o, cv::Size(3, 3), 0))
KVR_FIXED_BENCH(Gauss5x5_8u_C1R, Kvr8u, CV_8UC1, kvriFilterGauss_8u_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::GaussianBlur(in, o, cv::Size(5, 5), 0))
KVR_FIXED_BENCH(Lowpass3x3_8u_C1R, Kvr8u, CV_8UC1, kvriFilterLowpass_8u_C1R(a, as, b, bs, full_hd(), kvrMask3x3), cv::blur(in, o, cv::Size(3, 3)))
KVR_FIXED_BENCH(Lowpass5x5_8u_C1R, Kvr8u, CV_8UC1, kvriFilterLowpass_8u_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::blur(in, o, cv::Size(5, 5)))
KVR_FIXED_BENCH(Sharpen_8u_C1R, Kvr8u, CV_8UC1, kvriFilterSharpen_8u_C1R(a, as, b, bs, full_hd()), cv::filter2D(in, o, CV_8U, kSharpen))
KVR_FIXED_BENCH(Hipass5x5_8u_C1R, Kvr8u, CV_8UC1, kvriFilterHipass_8u_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::filter2D(in, o, CV_8U, hipass5()))

KVR_FIXED_BENCH(SobelVert_8u_C3R, Kvr8u, CV_8UC3, kvriFilterSobelVert_8u_C3R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_8U, 1, 0, 3))
KVR_FIXED_BENCH(SobelHoriz_8u_C3R, Kvr8u, CV_8UC3, kvriFilterSobelHoriz_8u_C3R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_8U, 0, 1, 3))
KVR_FIXED_BENCH(Laplace3x3_8u_C3R, Kvr8u, CV_8UC3, kvriFilterLaplace_8u_C3R(a, as, b, bs, full_hd(), kvrMask3x3), cv::Laplacian(in, o, CV_8U, 1))
KVR_FIXED_BENCH(Laplace5x5_8u_C3R, Kvr8u, CV_8UC3, kvriFilterLaplace_8u_C3R(a, as, b, bs, full_hd(), kvrMask5x5), cv::Laplacian(in, o, CV_8U, 5))
KVR_FIXED_BENCH(Gauss3x3_8u_C3R, Kvr8u, CV_8UC3, kvriFilterGauss_8u_C3R(a, as, b, bs, full_hd(), kvrMask3x3), cv::GaussianBlur(in, o, cv::Size(3, 3), 0))
KVR_FIXED_BENCH(Gauss5x5_8u_C3R, Kvr8u, CV_8UC3, kvriFilterGauss_8u_C3R(a, as, b, bs, full_hd(), kvrMask5x5), cv::GaussianBlur(in, o, cv::Size(5, 5), 0))
KVR_FIXED_BENCH(Lowpass3x3_8u_C3R, Kvr8u, CV_8UC3, kvriFilterLowpass_8u_C3R(a, as, b, bs, full_hd(), kvrMask3x3), cv::blur(in, o, cv::Size(3, 3)))
KVR_FIXED_BENCH(Lowpass5x5_8u_C3R, Kvr8u, CV_8UC3, kvriFilterLowpass_8u_C3R(a, as, b, bs, full_hd(), kvrMask5x5), cv::blur(in, o, cv::Size(5, 5)))
KVR_FIXED_BENCH(Sharpen_8u_C3R, Kvr8u, CV_8UC3, kvriFilterSharpen_8u_C3R(a, as, b, bs, full_hd()), cv::filter2D(in, o, CV_8U, kSharpen))
KVR_FIXED_BENCH(Hipass5x5_8u_C3R, Kvr8u, CV_8UC3, kvriFilterHipass_8u_C3R(a, as, b, bs, full_hd(), kvrMask5x5), cv::filter2D(in, o, CV_8U, hipass5()))

KVR_FIXED_BENCH(SobelVert_16s_C1R, Kvr16s, CV_16SC1, kvriFilterSobelVert_16s_C1R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_16S, 1, 0, 3))
KVR_FIXED_BENCH(SobelHoriz_16s_C1R, Kvr16s, CV_16SC1, kvriFilterSobelHoriz_16s_C1R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_16S, 0, 1, 3))
KVR_FIXED_BENCH(Laplace3x3_16s_C1R, Kvr16s, CV_16SC1, kvriFilterLaplace_16s_C1R(a, as, b, bs, full_hd(), kvrMask3x3), cv::Laplacian(in, o, CV_16S, 1))
KVR_FIXED_BENCH(Laplace5x5_16s_C1R, Kvr16s, CV_16SC1, kvriFilterLaplace_16s_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::Laplacian(in, o, CV_16S, 5))
KVR_FIXED_BENCH(Gauss3x3_16s_C1R, Kvr16s, CV_16SC1, kvriFilterGauss_16s_C1R(a, as, b, bs, full_hd(), kvrMask3x3), cv::GaussianBlur(in, o, cv::Size(3, 3), 0))
KVR_FIXED_BENCH(Gauss5x5_16s_C1R, Kvr16s, CV_16SC1, kvriFilterGauss_16s_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::GaussianBlur(in, o, cv::Size(5, 5), 0))
KVR_FIXED_BENCH(Lowpass3x3_16s_C1R, Kvr16s, CV_16SC1, kvriFilterLowpass_16s_C1R(a, as, b, bs, full_hd(), kvrMask3x3), cv::blur(in, o, cv::Size(3, 3)))
KVR_FIXED_BENCH(Lowpass5x5_16s_C1R, Kvr16s, CV_16SC1, kvriFilterLowpass_16s_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::blur(in, o, cv::Size(5, 5)))
KVR_FIXED_BENCH(Sharpen_16s_C1R, Kvr16s, CV_16SC1, kvriFilterSharpen_16s_C1R(a, as, b, bs, full_hd()), cv::filter2D(in, o, CV_16S, kSharpen))
KVR_FIXED_BENCH(Hipass5x5_16s_C1R, Kvr16s, CV_16SC1, kvriFilterHipass_16s_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::filter2D(in, o, CV_16S, hipass5()))

// 32f C1 and C3 (Prewitt against cv::filter2D with its mask).
const cv::Mat kPrewittX = (cv::Mat_<float>(3, 3) << 1, 0, -1, 1, 0, -1, 1, 0, -1);
// filter2D correlates without flipping the mask, so kPrewittX gives left minus right: with 10 on
// the left and 20 on the right the result is 30 - 60 = -30. The float destination keeps that sign.
// cv::Sobel with dx = 1 has the opposite sign, right minus left.
KVR_FIXED_BENCH(PrewittVert_32f_C1R, Kvr32f, CV_32FC1, kvriFilterPrewittVert_32f_C1R(a, as, b, bs, full_hd()), cv::filter2D(in, o, CV_32F, kPrewittX))
KVR_FIXED_BENCH(SobelVert_32f_C1R, Kvr32f, CV_32FC1, kvriFilterSobelVert_32f_C1R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_32F, 1, 0, 3))
KVR_FIXED_BENCH(SobelHoriz_32f_C1R, Kvr32f, CV_32FC1, kvriFilterSobelHoriz_32f_C1R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_32F, 0, 1, 3))
KVR_FIXED_BENCH(Laplace3x3_32f_C1R, Kvr32f, CV_32FC1, kvriFilterLaplace_32f_C1R(a, as, b, bs, full_hd(), kvrMask3x3), cv::Laplacian(in, o, CV_32F, 1))
KVR_FIXED_BENCH(Laplace5x5_32f_C1R, Kvr32f, CV_32FC1, kvriFilterLaplace_32f_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::Laplacian(in, o, CV_32F, 5))
KVR_FIXED_BENCH(Gauss3x3_32f_C1R, Kvr32f, CV_32FC1, kvriFilterGauss_32f_C1R(a, as, b, bs, full_hd(), kvrMask3x3), cv::GaussianBlur(in, o, cv::Size(3, 3), 0))
KVR_FIXED_BENCH(Gauss5x5_32f_C1R, Kvr32f, CV_32FC1, kvriFilterGauss_32f_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::GaussianBlur(in, o, cv::Size(5, 5), 0))
KVR_FIXED_BENCH(Lowpass3x3_32f_C1R, Kvr32f, CV_32FC1, kvriFilterLowpass_32f_C1R(a, as, b, bs, full_hd(), kvrMask3x3), cv::blur(in, o, cv::Size(3, 3)))
KVR_FIXED_BENCH(Lowpass5x5_32f_C1R, Kvr32f, CV_32FC1, kvriFilterLowpass_32f_C1R(a, as, b, bs, full_hd(), kvrMask5x5), cv::blur(in, o, cv::Size(5, 5)))
KVR_FIXED_BENCH(PrewittVert_32f_C3R, Kvr32f, CV_32FC3, kvriFilterPrewittVert_32f_C3R(a, as, b, bs, full_hd()), cv::filter2D(in, o, CV_32F, kPrewittX))
KVR_FIXED_BENCH(SobelVert_32f_C3R, Kvr32f, CV_32FC3, kvriFilterSobelVert_32f_C3R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_32F, 1, 0, 3))
KVR_FIXED_BENCH(SobelHoriz_32f_C3R, Kvr32f, CV_32FC3, kvriFilterSobelHoriz_32f_C3R(a, as, b, bs, full_hd()), cv::Sobel(in, o, CV_32F, 0, 1, 3))
KVR_FIXED_BENCH(Laplace3x3_32f_C3R, Kvr32f, CV_32FC3, kvriFilterLaplace_32f_C3R(a, as, b, bs, full_hd(), kvrMask3x3), cv::Laplacian(in, o, CV_32F, 1))
KVR_FIXED_BENCH(Laplace5x5_32f_C3R, Kvr32f, CV_32FC3, kvriFilterLaplace_32f_C3R(a, as, b, bs, full_hd(), kvrMask5x5), cv::Laplacian(in, o, CV_32F, 5))
KVR_FIXED_BENCH(Gauss3x3_32f_C3R, Kvr32f, CV_32FC3, kvriFilterGauss_32f_C3R(a, as, b, bs, full_hd(), kvrMask3x3), cv::GaussianBlur(in, o, cv::Size(3, 3), 0))
KVR_FIXED_BENCH(Gauss5x5_32f_C3R, Kvr32f, CV_32FC3, kvriFilterGauss_32f_C3R(a, as, b, bs, full_hd(), kvrMask5x5), cv::GaussianBlur(in, o, cv::Size(5, 5), 0))
KVR_FIXED_BENCH(Lowpass3x3_32f_C3R, Kvr32f, CV_32FC3, kvriFilterLowpass_32f_C3R(a, as, b, bs, full_hd(), kvrMask3x3), cv::blur(in, o, cv::Size(3, 3)))
KVR_FIXED_BENCH(Lowpass5x5_32f_C3R, Kvr32f, CV_32FC3, kvriFilterLowpass_32f_C3R(a, as, b, bs, full_hd(), kvrMask5x5), cv::blur(in, o, cv::Size(5, 5)))

}  // namespace
