// bench/kvri/filters/CrossCorr.cpp: kvriCrossCorrValid_Norm_32f_C1R and _8u32f_C1R beside
// cv::matchTemplate with TM_CCORR_NORMED (one thread) on a 1920x1080 source.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "harness.h"
#include "kvri.h"
#include "kvri/pair.h"

namespace {

using kvrbench::kH;
using kvrbench::kW;

// T and depth must describe the same pixel type, because the buffers are allocated by depth and
// then reinterpreted as T. A mismatch would compile.
template <class T, class Fn> void xcorr(benchmark::State& state, int depth, Fn fn) {
  const int n = int(state.range(0));
  // Only positions where the template fits entirely are scored: for n = 64 the result is
  // 1857x1017. cres starts empty and matchTemplate gives it that same size.
  cv::Mat src(kH, kW, depth), tpl(n, n, depth), res(kH - n + 1, kW - n + 1, CV_32F), cres;
  // Starting at 1 keeps each sample positive, so the energies that normalisation divides by can't
  // be zero.
  cv::randu(src, cv::Scalar::all(1), cv::Scalar::all(255));
  cv::randu(tpl, cv::Scalar::all(1), cv::Scalar::all(255));
  kvrbench::run_vs<1>(
      state, size_t(kW) * kH * sizeof(T), 1, {"cv"},
      [&] {
        fn(reinterpret_cast<const T*>(src.data), int(src.step[0]), KvriSize{kW, kH}, reinterpret_cast<const T*>(tpl.data),
           int(tpl.step[0]), KvriSize{n, n}, reinterpret_cast<Kvr32f*>(res.data), int(res.step[0]));
      },
      [&] { cv::matchTemplate(src, tpl, cres, cv::TM_CCORR_NORMED); });
}
void BM_CrossCorrValid_Norm_32f_C1R(benchmark::State& s) { xcorr<Kvr32f>(s, CV_32F, kvriCrossCorrValid_Norm_32f_C1R); }
void BM_CrossCorrValid_Norm_8u32f_C1R(benchmark::State& s) { xcorr<Kvr8u>(s, CV_8U, kvriCrossCorrValid_Norm_8u32f_C1R); }
// The argument is the side of the square template.
BENCHMARK(BM_CrossCorrValid_Norm_32f_C1R)->Arg(16)->Arg(64)->UseManualTime();
BENCHMARK(BM_CrossCorrValid_Norm_8u32f_C1R)->Arg(16)->Arg(64)->UseManualTime();

}  // namespace
