// bench/kvri/arith/complex.cpp: complex image arithmetic at 1920x1080 on one thread: 32fc
// addition and multiplication against cv::add and cv::mulSpectrums on CV_32FC2 images; the 16sc
// and 32sc forms (which OpenCV lacks) against a plain copy of the same bytes.
#include <cstring>
#include <opencv2/core.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

void Add_32fc_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC2, 0), b = image(CV_32FC2, 1), d = image(CV_32FC2, 2);
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriAdd_32fc_C1R(cpx<Kvr32fc>(a), step(a), cpx<Kvr32fc>(b), step(b), px<Kvr32fc>(d), step(d), full_hd()); },
           [&] { cv::add(a, b, d); });
}
void Mul_32fc_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC2, 0), b = image(CV_32FC2, 1), d = image(CV_32FC2, 2);
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriMul_32fc_C1R(cpx<Kvr32fc>(a), step(a), cpx<Kvr32fc>(b), step(b), px<Kvr32fc>(d), step(d), full_hd()); },
           [&] { cv::mulSpectrums(a, b, d, 0); });
}
// Integer complex forms beside memcpy of the destination's bytes (a bandwidth yardstick).
template <class F> void vs_copy(benchmark::State& s, int type, F kvr) {
  cv::Mat a = image(type, 0), b = image(type, 1), d = image(type, 2);
  run_pair(s, a.total() * a.elemSize(), [&] { kvr(a, b, d); }, [&] { std::memcpy(d.data, a.data, a.total() * a.elemSize()); });
}
void Mul_16sc_C1RSfs(benchmark::State& s) {
  vs_copy(s, CV_16SC2, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) {
    kvriMul_16sc_C1RSfs(cpx<Kvr16sc>(a), step(a), cpx<Kvr16sc>(b), step(b), px<Kvr16sc>(d), step(d), full_hd(), 4);
  });
}
void Mul_16sc_AC4RSfs(benchmark::State& s) {
  // A 16-byte AC4 pixel is two CV_16SC4 pixels: kW / 2 pixels a row.
  vs_copy(s, CV_16SC4, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) {
    kvriMul_16sc_AC4RSfs(cpx<Kvr16sc>(a), step(a), cpx<Kvr16sc>(b), step(b), px<Kvr16sc>(d), step(d), KvriSize{kW / 2, kH}, 4);
  });
}
void Div_32sc_C1RSfs(benchmark::State& s) {
  vs_copy(s, CV_32SC2, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) {
    kvriDiv_32sc_C1RSfs(cpx<Kvr32sc>(a), step(a), cpx<Kvr32sc>(b), step(b), px<Kvr32sc>(d), step(d), full_hd(), 0);
  });
}

BENCHMARK(Add_32fc_C1R)->UseManualTime();
BENCHMARK(Mul_32fc_C1R)->UseManualTime();
BENCHMARK(Mul_16sc_C1RSfs)->UseManualTime();
BENCHMARK(Mul_16sc_AC4RSfs)->UseManualTime();
BENCHMARK(Div_32sc_C1RSfs)->UseManualTime();
}  // namespace
