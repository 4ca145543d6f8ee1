// bench/kvri/filters/Filter.cpp: the filters with a caller's kernel beside OpenCV at one thread:
// 2-D float-kernel and integer-kernel filters against cv::filter2D with the flipped kernel
// (anchor (kw - 1 - ax, kh - 1 - ay)), row and column filters against cv::sepFilter2D with a
// unit kernel on the other side. The 1920x1080 destination is the interior of a source that
// holds every pixel the window reaches, so neither side handles a border.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "harness.h"
#include "kvri.h"
#include "kvri/pair.h"

namespace {

using kvrbench::kH;
using kvrbench::kW;

// Source with kw - 1 more columns and kh - 1 more rows, random; roi: its interior for a
// centred anchor.
struct Frame {
  cv::Mat all, roi, dst;
  Frame(int type, int kw, int kh, int ch) {
    all.create(kH + kh - 1, kW + kw - 1, CV_MAKETYPE(type, ch));
    cv::randu(all, cv::Scalar::all(type == CV_16S ? -20000 : 0), cv::Scalar::all(type == CV_16S ? 20000 : 255));
    roi = all(cv::Rect(kw / 2, kh / 2, kW, kH));
    dst.create(kH, kW, CV_MAKETYPE(type, ch));
  }
};
template <class T> const T* at(const cv::Mat& m) { return reinterpret_cast<const T*>(m.data); }
template <class T> T* at(cv::Mat& m) { return reinterpret_cast<T*>(m.data); }
int step(const cv::Mat& m) { return int(m.step[0]); }

std::vector<float> kernel(int n) {
  std::vector<float> k(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) k[size_t(i)] = 0.01f * float((i * 37) % 23) + 0.003f;
  return k;
}
// flipped: the kernel as cv::filter2D's correlation wants it.
cv::Mat flipped(const std::vector<float>& k, int kw, int kh) {
  cv::Mat m(kh, kw, CV_32F);
  for (int i = 0; i < kh; ++i)
    for (int j = 0; j < kw; ++j) m.at<float>(kh - 1 - i, kw - 1 - j) = k[size_t(i) * kw + j];
  return m;
}

template <class T, class Fn> void filter32f(benchmark::State& state, int type, Fn fn) {
  const int n = int(state.range(0));
  Frame f(type, n, n, 1);
  const std::vector<float> k = kernel(n * n);
  const cv::Mat ck = flipped(k, n, n);
  cv::Mat cd(kH, kW, type);
  kvrbench::run_vs<1>(
      state, size_t(kW) * kH * sizeof(T), 1, {"cv"},
      [&] { fn(at<T>(f.roi), step(f.roi), at<T>(f.dst), step(f.dst), KvriSize{kW, kH}, k.data(), KvriSize{n, n}, KvriPoint{n / 2, n / 2}); },
      [&] { cv::filter2D(f.roi, cd, -1, ck, cv::Point(n - 1 - n / 2, n - 1 - n / 2), 0, cv::BORDER_REPLICATE); });
}
void BM_Filter_32f_C1R(benchmark::State& s) { filter32f<Kvr32f>(s, CV_32F, kvriFilter_32f_C1R); }
void BM_Filter32f_8u_C1R(benchmark::State& s) { filter32f<Kvr8u>(s, CV_8U, kvriFilter32f_8u_C1R); }
void BM_Filter32f_16s_C1R(benchmark::State& s) { filter32f<Kvr16s>(s, CV_16S, kvriFilter32f_16s_C1R); }
BENCHMARK(BM_Filter_32f_C1R)->Arg(3)->Arg(5)->Arg(9)->UseManualTime();
BENCHMARK(BM_Filter32f_8u_C1R)->Arg(3)->Arg(5)->Arg(9)->UseManualTime();
BENCHMARK(BM_Filter32f_16s_C1R)->Arg(3)->Arg(5)->Arg(9)->UseManualTime();

// Integer kernel with a divisor (range 1): 8u against filter2D with kernel / divisor.
template <class Fn> void filter8u(benchmark::State& state, int ch, Fn fn) {
  const int n = int(state.range(0)), divisor = int(state.range(1));
  Frame f(CV_8U, n, n, ch);
  std::vector<Kvr32s> k(size_t(n) * n);
  std::vector<float> kf(k.size());
  for (size_t i = 0; i < k.size(); ++i) {
    k[i] = Kvr32s((i * 37) % 11) + 1;
    kf[i] = float(k[i]) / float(divisor);
  }
  const cv::Mat ck = flipped(kf, n, n);
  cv::Mat cd(kH, kW, CV_MAKETYPE(CV_8U, ch));
  kvrbench::run_vs<1>(
      state, size_t(kW) * kH * ch, 1, {"cv"},
      [&] { fn(at<Kvr8u>(f.roi), step(f.roi), at<Kvr8u>(f.dst), step(f.dst), KvriSize{kW, kH}, k.data(), KvriSize{n, n}, KvriPoint{n / 2, n / 2}, divisor); },
      [&] { cv::filter2D(f.roi, cd, -1, ck, cv::Point(n - 1 - n / 2, n - 1 - n / 2), 0, cv::BORDER_REPLICATE); });
}
void BM_Filter_8u_C1R(benchmark::State& s) { filter8u(s, 1, kvriFilter_8u_C1R); }
void BM_Filter_8u_C3R(benchmark::State& s) { filter8u(s, 3, kvriFilter_8u_C3R); }
BENCHMARK(BM_Filter_8u_C1R)->Args({3, 16})->Args({3, 50})->Args({5, 64})->Args({5, 150})->Args({9, 400})->UseManualTime();
BENCHMARK(BM_Filter_8u_C3R)->Args({3, 16})->Args({3, 50})->Args({5, 150})->UseManualTime();

// Row (range 1 = 1) and column (0) filters of n taps against sepFilter2D.
template <class T, class Fn> void filter1d(benchmark::State& state, int type, Fn fn) {
  const int n = int(state.range(0));
  const bool row = state.range(1) != 0;
  Frame f(type, row ? n : 1, row ? 1 : n, 1);
  const std::vector<float> k = kernel(n);
  cv::Mat ck(1, n, CV_32F), unit(1, 1, CV_32F, cv::Scalar(1.0f));
  for (int i = 0; i < n; ++i) ck.at<float>(0, n - 1 - i) = k[size_t(i)];
  cv::Mat cd(kH, kW, type);
  const cv::Point anchor = row ? cv::Point(n - 1 - n / 2, 0) : cv::Point(0, n - 1 - n / 2);
  kvrbench::run_vs<1>(
      state, size_t(kW) * kH * sizeof(T), 1, {"cv"},
      [&] { fn(at<T>(f.roi), step(f.roi), at<T>(f.dst), step(f.dst), KvriSize{kW, kH}, k.data(), n, n / 2); },
      [&] { cv::sepFilter2D(f.roi, cd, -1, row ? ck : unit, row ? unit : ck, anchor, 0, cv::BORDER_REPLICATE); });
}
void BM_FilterRow_32f_C1R(benchmark::State& s) { filter1d<Kvr32f>(s, CV_32F, kvriFilterRow_32f_C1R); }
void BM_FilterColumn_32f_C1R(benchmark::State& s) { filter1d<Kvr32f>(s, CV_32F, kvriFilterColumn_32f_C1R); }
void BM_FilterRow32f_8u_C1R(benchmark::State& s) { filter1d<Kvr8u>(s, CV_8U, kvriFilterRow32f_8u_C1R); }
void BM_FilterColumn32f_8u_C1R(benchmark::State& s) { filter1d<Kvr8u>(s, CV_8U, kvriFilterColumn32f_8u_C1R); }
BENCHMARK(BM_FilterRow_32f_C1R)->Args({7, 1})->Args({15, 1})->UseManualTime();
BENCHMARK(BM_FilterColumn_32f_C1R)->Args({7, 0})->Args({15, 0})->UseManualTime();
BENCHMARK(BM_FilterRow32f_8u_C1R)->Args({7, 1})->Args({15, 1})->UseManualTime();
BENCHMARK(BM_FilterColumn32f_8u_C1R)->Args({7, 0})->Args({15, 0})->UseManualTime();

}  // namespace
