// bench/kvri/stats/stats.cpp: thresholds and statistics at 1920x1080 against OpenCV (one thread).
#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// GT (clamp from above) is cv::THRESH_TRUNC; LTVal with value 0 is cv::THRESH_TOZERO (which
// also zeroes elements equal to the threshold: the same work).
void Threshold_GT_8u_C1R(benchmark::State& s) {
  // The destination b has the size and type cv::threshold will produce, so OpenCV writes into it
  // without allocating inside the timed call. Both sides write the same b and read a, which
  // neither changes, so each repeat does the same work.
  cv::Mat a = image(CV_8UC1, 0), b = image(CV_8UC1, 1);
  // total() counts pixels and elemSize() is the bytes of one pixel with its channels, so the byte
  // count here is 1920 * 1080 * 1 = 2073600. With threshold 100, a pixel of 130 becomes 100 and
  // one of 70 stays 70 on both sides.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_GT_8u_C1R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), 100); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TRUNC); });
}
void Threshold_GT_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1);
  // The three-channel form takes one threshold per channel, while cv::threshold has a single value
  // for all of them. The three entries must stay equal, or the two sides would compute different
  // images.
  const Kvr8u t[3] = {100, 100, 100};
  // elemSize() is 3 here, which makes the byte count 6220800, three times that of the one-channel
  // case.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_GT_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), t); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TRUNC); });
}
void Threshold_GT_16s_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_16SC1, 0), b = image(CV_16SC1, 1);
  // The elements are two bytes wide, so the same pixel count gives 4147200 bytes. The pointer
  // type, the cv type of the images and the kvr function must all change together.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_GT_16s_C1R(cpx<Kvr16s>(a), step(a), px<Kvr16s>(b), step(b), full_hd(), 100); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TRUNC); });
}
void Threshold_GT_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1);
  // The threshold is written as a float literal to match the float form. 100 is exactly
  // representable, so both sides compare against the same number.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_GT_32f_C1R(cpx<Kvr32f>(a), step(a), px<Kvr32f>(b), step(b), full_hd(), 100.f); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TRUNC); });
}
void Threshold_LTVal_8u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), b = image(CV_8UC1, 1);
  // The last two arguments are the threshold and the replacement value. A pixel of 99 becomes 0
  // and one of 101 is kept on both sides; a pixel of exactly 100 is the one case where the results
  // differ.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_LTVal_8u_C1R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), 100, 0); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TOZERO); });
}
void Threshold_LTVal_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1);
  // t holds the thresholds and v the replacements, one per channel. v has to be all zero because
  // cv::THRESH_TOZERO can write no other value, and t has to be uniform because OpenCV takes one
  // threshold.
  const Kvr8u t[3] = {100, 100, 100}, v[3] = {0, 0, 0};
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_LTVal_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), t, v); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TOZERO); });
}
void Threshold_LTVal_16s_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_16SC1, 0), b = image(CV_16SC1, 1);
  // Signed input goes through the same rule, so a value of -5 is below 100 and becomes 0 too.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_LTVal_16s_C1R(cpx<Kvr16s>(a), step(a), px<Kvr16s>(b), step(b), full_hd(), 100, 0); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TOZERO); });
}
void Threshold_LTVal_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1);
  // Threshold and replacement are both floats here, while OpenCV gets the same numbers as doubles.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_LTVal_32f_C1R(cpx<Kvr32f>(a), step(a), px<Kvr32f>(b), step(b), full_hd(), 100.f, 0.f); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TOZERO); });
}

// Extrema against cv::minMaxLoc (which always finds both extremes; the locations are asked
// only of the position forms).
// The data stays within [20, 220], so the early exit at the type's bound never fires.
template <class T, int cvType, class F> void extremum(benchmark::State& s, F kvr, bool withLoc) {
  // T and cvType are separate template arguments and must name the same element type, since the
  // pixels are created by one and read through the other. The kvr callable gets only pointer and
  // step; the image size comes from full_hd() inside each caller's lambda.
  cv::Mat a = image(cvType, 20);
  // cv::minMaxLoc reports values as double whatever the element type, so these do not depend on T.
  double mn, mx;
  cv::Point pmn, pmx;
  // Both arms of the conditional are void calls, so it serves purely as a branch. It is evaluated
  // on each peer call, a cost that is tiny beside a scan of about two million pixels. Locations
  // need single-channel input in OpenCV.
  run_pair(s, a.total() * a.elemSize(), [&] { kvr(cpx<T>(a), step(a)); },
           [&] { withLoc ? cv::minMaxLoc(a, &mn, &mx, &pmn, &pmx) : cv::minMaxLoc(a, &mn, &mx); });
}
void Min_8u_C1R(benchmark::State& s) {
  Kvr8u m;
  // The result goes to a local captured by reference, which is valid because the measurement
  // finishes before this function returns. The final false leaves the locations out of the peer
  // call.
  extremum<Kvr8u, CV_8UC1>(s, [&](const Kvr8u* p, int st) { kvriMin_8u_C1R(p, st, full_hd(), &m); }, false);
}
void Max_8u_C1R(benchmark::State& s) {
  Kvr8u m;
  // The peer still computes the minimum as well, so for Min and Max the ratio sets one extreme
  // against two. The MinMax benchmarks compare equal amounts of output.
  extremum<Kvr8u, CV_8UC1>(s, [&](const Kvr8u* p, int st) { kvriMax_8u_C1R(p, st, full_hd(), &m); }, false);
}
void MinMax_8u_C1R(benchmark::State& s) {
  Kvr8u m, n;
  // Two result pointers are passed, so both sides deliver two extremes from the same image.
  extremum<Kvr8u, CV_8UC1>(s, [&](const Kvr8u* p, int st) { kvriMinMax_8u_C1R(p, st, full_hd(), &m, &n); }, false);
}
void Min_16s_C1R(benchmark::State& s) {
  Kvr16s m;
  extremum<Kvr16s, CV_16SC1>(s, [&](const Kvr16s* p, int st) { kvriMin_16s_C1R(p, st, full_hd(), &m); }, false);
}
void Max_16s_C1R(benchmark::State& s) {
  Kvr16s m;
  extremum<Kvr16s, CV_16SC1>(s, [&](const Kvr16s* p, int st) { kvriMax_16s_C1R(p, st, full_hd(), &m); }, false);
}
void MinMax_16s_C1R(benchmark::State& s) {
  Kvr16s m, n;
  // The value locals must have the element type of the image, here Kvr16s, because the kvr
  // functions return extremes in the source type rather than as double.
  extremum<Kvr16s, CV_16SC1>(s, [&](const Kvr16s* p, int st) { kvriMinMax_16s_C1R(p, st, full_hd(), &m, &n); }, false);
}
void Min_32f_C1R(benchmark::State& s) {
  Kvr32f m;
  extremum<Kvr32f, CV_32FC1>(s, [&](const Kvr32f* p, int st) { kvriMin_32f_C1R(p, st, full_hd(), &m); }, false);
}
void Max_32f_C1R(benchmark::State& s) {
  Kvr32f m;
  extremum<Kvr32f, CV_32FC1>(s, [&](const Kvr32f* p, int st) { kvriMax_32f_C1R(p, st, full_hd(), &m); }, false);
}
void MinMax_32f_C1R(benchmark::State& s) {
  Kvr32f m, n;
  extremum<Kvr32f, CV_32FC1>(s, [&](const Kvr32f* p, int st) { kvriMinMax_32f_C1R(p, st, full_hd(), &m, &n); }, false);
}
void MinIndx_8u_C1R(benchmark::State& s) {
  Kvr8u m;
  int x, y;
  // Passing true makes the peer fill in the positions too. The kvr call returns one value with its
  // x and y, while OpenCV locates both the minimum and the maximum.
  extremum<Kvr8u, CV_8UC1>(s, [&](const Kvr8u* p, int st) { kvriMinIndx_8u_C1R(p, st, full_hd(), &m, &x, &y); }, true);
}
void MinIndx_32f_C1R(benchmark::State& s) {
  Kvr32f m;
  int x, y;
  extremum<Kvr32f, CV_32FC1>(s, [&](const Kvr32f* p, int st) { kvriMinIndx_32f_C1R(p, st, full_hd(), &m, &x, &y); }, true);
}

// Sums and means against cv::sum and cv::mean.
template <class T, int cvType, class F> void reduction(benchmark::State& s, F kvr, bool mean) {
  cv::Mat a = image(cvType, 0);
  // cv::Scalar holds four doubles, so one variable receives the result for one or three channels.
  cv::Scalar r;
  // The mean flag selects the peer and must agree with the kvr function in the caller's lambda; a
  // Mean function passed with false would be timed against cv::sum. DoNotOptimize keeps the peer's
  // result observable, so the compiler cannot drop the computation.
  run_pair(s, a.total() * a.elemSize(), [&] { kvr(cpx<T>(a), step(a)); },
           [&] { r = mean ? cv::mean(a) : cv::sum(a); benchmark::DoNotOptimize(r); });
}
void Sum_8u_C1R(benchmark::State& s) {
  // Three doubles are enough for the three-channel forms, and the one-channel benchmarks use the
  // same array size.
  Kvr64f v[3];
  reduction<Kvr8u, CV_8UC1>(s, [&](const Kvr8u* p, int st) { kvriSum_8u_C1R(p, st, full_hd(), v); }, false);
}
void Sum_8u_C3R(benchmark::State& s) {
  Kvr64f v[3];
  reduction<Kvr8u, CV_8UC3>(s, [&](const Kvr8u* p, int st) { kvriSum_8u_C3R(p, st, full_hd(), v); }, false);
}
void Sum_16s_C1R(benchmark::State& s) {
  Kvr64f v[3];
  reduction<Kvr16s, CV_16SC1>(s, [&](const Kvr16s* p, int st) { kvriSum_16s_C1R(p, st, full_hd(), v); }, false);
}
void Sum_32f_C1R(benchmark::State& s) {
  Kvr64f v[3];
  // The float sums and means take a trailing hint argument that the integer ones lack.
  reduction<Kvr32f, CV_32FC1>(s, [&](const Kvr32f* p, int st) { kvriSum_32f_C1R(p, st, full_hd(), v, kvrHintNone); }, false);
}
void Sum_32f_C3R(benchmark::State& s) {
  Kvr64f v[3];
  reduction<Kvr32f, CV_32FC3>(s, [&](const Kvr32f* p, int st) { kvriSum_32f_C3R(p, st, full_hd(), v, kvrHintNone); }, false);
}
void Mean_8u_C1R(benchmark::State& s) {
  Kvr64f v[3];
  // The final true switches the peer to cv::mean, which is a sum divided by the pixel count.
  reduction<Kvr8u, CV_8UC1>(s, [&](const Kvr8u* p, int st) { kvriMean_8u_C1R(p, st, full_hd(), v); }, true);
}
void Mean_8u_C3R(benchmark::State& s) {
  Kvr64f v[3];
  reduction<Kvr8u, CV_8UC3>(s, [&](const Kvr8u* p, int st) { kvriMean_8u_C3R(p, st, full_hd(), v); }, true);
}
void Mean_16s_C1R(benchmark::State& s) {
  Kvr64f v[3];
  reduction<Kvr16s, CV_16SC1>(s, [&](const Kvr16s* p, int st) { kvriMean_16s_C1R(p, st, full_hd(), v); }, true);
}
void Mean_32f_C1R(benchmark::State& s) {
  Kvr64f v[3];
  reduction<Kvr32f, CV_32FC1>(s, [&](const Kvr32f* p, int st) { kvriMean_32f_C1R(p, st, full_hd(), v, kvrHintNone); }, true);
}
void Mean_32f_C3R(benchmark::State& s) {
  Kvr64f v[3];
  reduction<Kvr32f, CV_32FC3>(s, [&](const Kvr32f* p, int st) { kvriMean_32f_C3R(p, st, full_hd(), v, kvrHintNone); }, true);
}

// Norms against cv::norm (the relative form is cv::NORM_RELATIVE, which divides by the norm of
// the second image too).
template <class T, int cvType, class F> void norm_vs(benchmark::State& s, F kvr, int cvNorm, bool two) {
  // The second image is created in every case, but the one-image norms ignore it.
  cv::Mat a = image(cvType, 0), b = image(cvType, 7);
  double r = 0;
  // A two-image norm reads both a and b, so the byte count doubles: 4147200 instead of 2073600 for
  // one-channel 8u. The flag also picks the matching cv::norm overload, so it must agree with the
  // number of images the kvr call uses.
  run_pair(s, a.total() * a.elemSize() * (two ? 2 : 1), [&] { kvr(cpx<T>(a), step(a), cpx<T>(b), step(b)); },
           [&] { r = two ? cv::norm(a, b, cvNorm) : cv::norm(a, cvNorm); benchmark::DoNotOptimize(r); });
}
// The call argument is pasted into the lambda body, so it is written in terms of the names a, as,
// b, bs and v declared here. Its commas cause no trouble because they sit inside the call's
// parentheses. The void casts silence unused-parameter warnings in the one-image norms.
#define KVR_BENCH_NORM(bname, T, cvType, call, cvNorm, two)                                       \
  void bname(benchmark::State& s) {                                                               \
    Kvr64f v[3];                                                                                  \
    norm_vs<T, cvType>(s, [&](const T* a, int as, const T* b, int bs) { (void)b, (void)bs; call; }, cvNorm, two); \
  }
// Each line defines one benchmark function, which still has to be registered by name below. For
// three-channel input cv::norm folds all channels into a single number.
KVR_BENCH_NORM(Norm_Inf_8u_C1R, Kvr8u, CV_8UC1, kvriNorm_Inf_8u_C1R(a, as, full_hd(), v), cv::NORM_INF, false)
KVR_BENCH_NORM(Norm_L1_8u_C1R, Kvr8u, CV_8UC1, kvriNorm_L1_8u_C1R(a, as, full_hd(), v), cv::NORM_L1, false)
KVR_BENCH_NORM(Norm_L2_8u_C1R, Kvr8u, CV_8UC1, kvriNorm_L2_8u_C1R(a, as, full_hd(), v), cv::NORM_L2, false)
KVR_BENCH_NORM(Norm_Inf_8u_C3R, Kvr8u, CV_8UC3, kvriNorm_Inf_8u_C3R(a, as, full_hd(), v), cv::NORM_INF, false)
KVR_BENCH_NORM(Norm_L1_8u_C3R, Kvr8u, CV_8UC3, kvriNorm_L1_8u_C3R(a, as, full_hd(), v), cv::NORM_L1, false)
KVR_BENCH_NORM(Norm_L2_8u_C3R, Kvr8u, CV_8UC3, kvriNorm_L2_8u_C3R(a, as, full_hd(), v), cv::NORM_L2, false)
KVR_BENCH_NORM(Norm_Inf_16s_C1R, Kvr16s, CV_16SC1, kvriNorm_Inf_16s_C1R(a, as, full_hd(), v), cv::NORM_INF, false)
KVR_BENCH_NORM(Norm_L1_16s_C1R, Kvr16s, CV_16SC1, kvriNorm_L1_16s_C1R(a, as, full_hd(), v), cv::NORM_L1, false)
KVR_BENCH_NORM(Norm_L2_16s_C1R, Kvr16s, CV_16SC1, kvriNorm_L2_16s_C1R(a, as, full_hd(), v), cv::NORM_L2, false)
KVR_BENCH_NORM(Norm_Inf_32f_C1R, Kvr32f, CV_32FC1, kvriNorm_Inf_32f_C1R(a, as, full_hd(), v), cv::NORM_INF, false)
KVR_BENCH_NORM(Norm_L1_32f_C1R, Kvr32f, CV_32FC1, kvriNorm_L1_32f_C1R(a, as, full_hd(), v, kvrHintNone), cv::NORM_L1, false)
KVR_BENCH_NORM(Norm_L2_32f_C1R, Kvr32f, CV_32FC1, kvriNorm_L2_32f_C1R(a, as, full_hd(), v, kvrHintNone), cv::NORM_L2, false)
KVR_BENCH_NORM(NormDiff_L1_8u_C1R, Kvr8u, CV_8UC1, kvriNormDiff_L1_8u_C1R(a, as, b, bs, full_hd(), v), cv::NORM_L1, true)
KVR_BENCH_NORM(NormDiff_L2_8u_C1R, Kvr8u, CV_8UC1, kvriNormDiff_L2_8u_C1R(a, as, b, bs, full_hd(), v), cv::NORM_L2, true)
KVR_BENCH_NORM(NormDiff_L1_32f_C1R, Kvr32f, CV_32FC1, kvriNormDiff_L1_32f_C1R(a, as, b, bs, full_hd(), v, kvrHintNone), cv::NORM_L1, true)
KVR_BENCH_NORM(NormDiff_L2_32f_C1R, Kvr32f, CV_32FC1, kvriNormDiff_L2_32f_C1R(a, as, b, bs, full_hd(), v, kvrHintNone), cv::NORM_L2, true)
KVR_BENCH_NORM(NormRel_L2_8u_C1R, Kvr8u, CV_8UC1, kvriNormRel_L2_8u_C1R(a, as, b, bs, full_hd(), v), cv::NORM_L2 | cv::NORM_RELATIVE, true)
#undef KVR_BENCH_NORM

BENCHMARK(Threshold_GT_8u_C1R)->UseManualTime();
// Manual time makes the library report what the runner hands it per iteration, so the peer's share
// of the loop need not count as kvr time. A benchmark without a line here is compiled but never
// run.
BENCHMARK(Threshold_GT_8u_C3R)->UseManualTime();
BENCHMARK(Threshold_GT_16s_C1R)->UseManualTime();
BENCHMARK(Threshold_GT_32f_C1R)->UseManualTime();
BENCHMARK(Threshold_LTVal_8u_C1R)->UseManualTime();
BENCHMARK(Threshold_LTVal_8u_C3R)->UseManualTime();
BENCHMARK(Threshold_LTVal_16s_C1R)->UseManualTime();
BENCHMARK(Threshold_LTVal_32f_C1R)->UseManualTime();
// No unit is set on these registrations, so the times print in the library's default, nanoseconds.
BENCHMARK(Min_8u_C1R)->UseManualTime();
BENCHMARK(Max_8u_C1R)->UseManualTime();
BENCHMARK(MinMax_8u_C1R)->UseManualTime();
BENCHMARK(Min_16s_C1R)->UseManualTime();
BENCHMARK(Max_16s_C1R)->UseManualTime();
BENCHMARK(MinMax_16s_C1R)->UseManualTime();
BENCHMARK(Min_32f_C1R)->UseManualTime();
BENCHMARK(Max_32f_C1R)->UseManualTime();
BENCHMARK(MinMax_32f_C1R)->UseManualTime();
BENCHMARK(MinIndx_8u_C1R)->UseManualTime();
BENCHMARK(MinIndx_32f_C1R)->UseManualTime();
BENCHMARK(Sum_8u_C1R)->UseManualTime();
BENCHMARK(Sum_8u_C3R)->UseManualTime();
BENCHMARK(Sum_16s_C1R)->UseManualTime();
BENCHMARK(Sum_32f_C1R)->UseManualTime();
BENCHMARK(Sum_32f_C3R)->UseManualTime();
BENCHMARK(Mean_8u_C1R)->UseManualTime();
BENCHMARK(Mean_8u_C3R)->UseManualTime();
BENCHMARK(Mean_16s_C1R)->UseManualTime();
BENCHMARK(Mean_32f_C1R)->UseManualTime();
BENCHMARK(Mean_32f_C3R)->UseManualTime();
// The functions named from here on come from the macro, so a search for their definitions leads to
// its argument lists.
BENCHMARK(Norm_Inf_8u_C1R)->UseManualTime();
BENCHMARK(Norm_L1_8u_C1R)->UseManualTime();
BENCHMARK(Norm_L2_8u_C1R)->UseManualTime();
BENCHMARK(Norm_Inf_8u_C3R)->UseManualTime();
BENCHMARK(Norm_L1_8u_C3R)->UseManualTime();
BENCHMARK(Norm_L2_8u_C3R)->UseManualTime();
BENCHMARK(Norm_Inf_16s_C1R)->UseManualTime();
BENCHMARK(Norm_L1_16s_C1R)->UseManualTime();
BENCHMARK(Norm_L2_16s_C1R)->UseManualTime();
BENCHMARK(Norm_Inf_32f_C1R)->UseManualTime();
BENCHMARK(Norm_L1_32f_C1R)->UseManualTime();
BENCHMARK(Norm_L2_32f_C1R)->UseManualTime();
BENCHMARK(NormDiff_L1_8u_C1R)->UseManualTime();
BENCHMARK(NormDiff_L2_8u_C1R)->UseManualTime();
BENCHMARK(NormDiff_L1_32f_C1R)->UseManualTime();
BENCHMARK(NormDiff_L2_32f_C1R)->UseManualTime();
BENCHMARK(NormRel_L2_8u_C1R)->UseManualTime();
}  // namespace
