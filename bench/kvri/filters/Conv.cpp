// bench/kvri/filters/Conv.cpp: kvriConvValid_32f_C1R beside cv::filter2D with the flipped kernel
// (one thread) on the interior of the image, so the result is 1920x1080 on both sides.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "harness.h"
#include "kvri.h"
#include "kvri/pair.h"

namespace {

using kvrbench::kH;
using kvrbench::kW;

void BM_ConvValid_32f_C1R(benchmark::State& state) {
  const int n = int(state.range(0));
  cv::Mat img(kH + n - 1, kW + n - 1, CV_32F), k(n, n, CV_32F), flipped, dst(kH, kW, CV_32F), cd;
  cv::randu(img, cv::Scalar::all(-1), cv::Scalar::all(1));
  cv::randu(k, cv::Scalar::all(-1), cv::Scalar::all(1));
  cv::flip(k, flipped, -1);
  cv::Mat roi = img(cv::Rect(n / 2, n / 2, kW, kH));
  kvrbench::run_vs<1>(
      state, size_t(kW) * kH * 4, 1, {"cv"},
      [&] {
        kvriConvValid_32f_C1R(reinterpret_cast<const Kvr32f*>(img.data), int(img.step[0]), KvriSize{img.cols, img.rows},
                              reinterpret_cast<const Kvr32f*>(k.data), int(k.step[0]), KvriSize{n, n},
                              reinterpret_cast<Kvr32f*>(dst.data), int(dst.step[0]));
      },
      [&] { cv::filter2D(roi, cd, -1, flipped, cv::Point(n - 1 - n / 2, n - 1 - n / 2), 0, cv::BORDER_REPLICATE); });
}
BENCHMARK(BM_ConvValid_32f_C1R)->Arg(5)->Arg(15)->Arg(31)->UseManualTime();

}  // namespace
