// bench/kvri/arith/const.cpp: image add, subtract and multiply of a constant per channel at
// 1920x1080 against cv::add, cv::subtract and cv::multiply with a cv::Scalar on one thread, at
// scale factor 0 (saturated results, as OpenCV's) and MulC 8u at scale factor 8 against a
// multiplication scaled by 1/256; 32f MulC and AddC C1 against convertTo with a scale and
// cv::add, MulC C3 against cv::multiply.
#include <opencv2/core.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// One set of channel constants in the two forms the contenders take: a plain array for kvr and a
// cv::Scalar for OpenCV. Keeping them in one object means both sides work with the same values.
template <class T> struct Consts {
  T v[3];
  cv::Scalar s;
};
// Callers name T explicitly, as in consts<Kvr8u>(37, 5, 100), because plain literals would deduce
// int and give kvr an array of the wrong type. The fourth Scalar component stays 0.
template <class T> Consts<T> consts(T a, T b, T c) { return Consts<T>{{a, b, c}, cv::Scalar(a, b, c)}; }

// One-channel forms take the value, three-channel ones the array.
template <class T, class F> void c1(benchmark::State& s, int type, T v, int sf, F kvr, double scale, char op) {
  // op selects only the OpenCV call, and scale reaches only cv::multiply. Both must be chosen to
  // match the kvr function and sf that the caller passes, since nothing here ties them together.
  cv::Mat a = image(type, 0), d = image(type, 2);
  run_pair(s, a.total() * a.elemSize(), [&] { kvr(cpx<T>(a), step(a), v, px<T>(d), step(d), full_hd(), sf); },
           [&] {
             // cv::Scalar(v) sets the first component and leaves the rest 0, which suits a
             // one-channel image. The test on op runs once per call, so it costs nothing
             // noticeable beside 2,073,600 pixels.
             if (op == '+') cv::add(a, cv::Scalar(v), d);
             else if (op == '-') cv::subtract(a, cv::Scalar(v), d);
             else cv::multiply(a, cv::Scalar(v), d, scale);
           });
}
template <class T, class F> void c3(benchmark::State& s, int type, Consts<T> c, int sf, F kvr, char op) {
  // There is no scale parameter as in c1, so the multiply peer runs at scale 1 and matches kvr
  // only when sf is 0.
  cv::Mat a = image(type, 0), d = image(type, 2);
  run_pair(s, a.total() * a.elemSize(), [&] { kvr(cpx<T>(a), step(a), c.v, px<T>(d), step(d), full_hd(), sf); },
           [&] {
             if (op == '+') cv::add(a, c.s, d);
             else if (op == '-') cv::subtract(a, c.s, d);
             else cv::multiply(a, c.s, d);
           });
}

// 32f one-channel forms (no scale factor) against convertTo with a scale, and cv::add.
template <class F> void c1f(benchmark::State& s, Kvr32f v, F kvr, char op) {
  // Any op other than '+' means multiplication here; there is no subtract case.
  cv::Mat a = image(CV_32FC1, 0), d = image(CV_32FC1, 2);
  run_pair(s, a.total() * a.elemSize(), [&] { kvr(cpx<Kvr32f>(a), step(a), v, px<Kvr32f>(d), step(d), full_hd()); },
           [&] {
             // convertTo computes a * v + 0 when given only a scale, so it serves as a one-pass
             // multiplication by a constant.
             if (op == '+') cv::add(a, cv::Scalar(v), d);
             else a.convertTo(d, CV_32F, v);
           });
}
void MulC_32f_C1R(benchmark::State& s) { c1f(s, 0.37f, kvriMulC_32f_C1R, '*'); }
void MulC_32f_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC3, 0), d = image(CV_32FC3, 2);
  // The peer builds its Scalar from this same array, so changing a constant here changes both
  // sides.
  const Kvr32f v[3] = {0.37f, 1.5f, -2.25f};
  run_pair(s, a.total() * a.elemSize(), [&] { kvriMulC_32f_C3R(cpx<Kvr32f>(a), step(a), v, px<Kvr32f>(d), step(d), full_hd()); },
           [&] { cv::multiply(a, cv::Scalar(v[0], v[1], v[2]), d); });
}
void AddC_32f_C1R(benchmark::State& s) { c1f(s, 0.37f, kvriAddC_32f_C1R, '+'); }

// The 1.0 is a placeholder, because scale is not read for '+'. Saturation example: 240 + 37 = 277
// is stored as 255.
void AddC_8u_C1RSfs(benchmark::State& s) { c1<Kvr8u>(s, CV_8UC1, 37, 0, kvriAddC_8u_C1RSfs, 1.0, '+'); }
void AddC_8u_C3RSfs(benchmark::State& s) { c3<Kvr8u>(s, CV_8UC3, consts<Kvr8u>(37, 5, 100), 0, kvriAddC_8u_C3RSfs, '+'); }
void AddC_16s_C1RSfs(benchmark::State& s) { c1<Kvr16s>(s, CV_16SC1, -37, 0, kvriAddC_16s_C1RSfs, 1.0, '+'); }
void AddC_16s_C3RSfs(benchmark::State& s) { c3<Kvr16s>(s, CV_16SC3, consts<Kvr16s>(-37, 5, 1000), 0, kvriAddC_16s_C3RSfs, '+'); }
// The peer computes image minus constant, so 20 - 37 = -17 is stored as 0.
void SubC_8u_C1RSfs(benchmark::State& s) { c1<Kvr8u>(s, CV_8UC1, 37, 0, kvriSubC_8u_C1RSfs, 1.0, '-'); }
void SubC_8u_C3RSfs(benchmark::State& s) { c3<Kvr8u>(s, CV_8UC3, consts<Kvr8u>(37, 5, 100), 0, kvriSubC_8u_C3RSfs, '-'); }
void SubC_16s_C1RSfs(benchmark::State& s) { c1<Kvr16s>(s, CV_16SC1, -37, 0, kvriSubC_16s_C1RSfs, 1.0, '-'); }
void SubC_16s_C3RSfs(benchmark::State& s) { c3<Kvr16s>(s, CV_16SC3, consts<Kvr16s>(-37, 5, 1000), 0, kvriSubC_16s_C3RSfs, '-'); }
void MulC_8u_C1RSfs(benchmark::State& s) { c1<Kvr8u>(s, CV_8UC1, 3, 0, kvriMulC_8u_C1RSfs, 1.0, '*'); }
void MulC_8u_C3RSfs(benchmark::State& s) { c3<Kvr8u>(s, CV_8UC3, consts<Kvr8u>(3, 2, 5), 0, kvriMulC_8u_C3RSfs, '*'); }
void MulC_16s_C1RSfs(benchmark::State& s) { c1<Kvr16s>(s, CV_16SC1, -3, 0, kvriMulC_16s_C1RSfs, 1.0, '*'); }
void MulC_16s_C3RSfs(benchmark::State& s) { c3<Kvr16s>(s, CV_16SC3, consts<Kvr16s>(-3, 2, 5), 0, kvriMulC_16s_C3RSfs, '*'); }
// Scale factor 8 divides the product by 2^8 = 256, hence the peer's 1.0 / 256. For a pixel of 100,
// 100 * 200 / 256 = 78.125, stored as 78. The largest result is 255 * 200 / 256, about 199, so
// this case does not saturate, unlike the sf 0 products.
void MulC_8u_C1RSfs_sf8(benchmark::State& s) { c1<Kvr8u>(s, CV_8UC1, 200, 8, kvriMulC_8u_C1RSfs, 1.0 / 256, '*'); }

// run_pair times kvr by hand, so each registration needs UseManualTime for the reported time to
// leave the peer out.
BENCHMARK(MulC_32f_C1R)->UseManualTime();
BENCHMARK(MulC_32f_C3R)->UseManualTime();
BENCHMARK(AddC_32f_C1R)->UseManualTime();
BENCHMARK(AddC_8u_C1RSfs)->UseManualTime();
BENCHMARK(AddC_8u_C3RSfs)->UseManualTime();
BENCHMARK(AddC_16s_C1RSfs)->UseManualTime();
BENCHMARK(AddC_16s_C3RSfs)->UseManualTime();
BENCHMARK(SubC_8u_C1RSfs)->UseManualTime();
BENCHMARK(SubC_8u_C3RSfs)->UseManualTime();
BENCHMARK(SubC_16s_C1RSfs)->UseManualTime();
BENCHMARK(SubC_16s_C3RSfs)->UseManualTime();
BENCHMARK(MulC_8u_C1RSfs)->UseManualTime();
BENCHMARK(MulC_8u_C3RSfs)->UseManualTime();
BENCHMARK(MulC_16s_C1RSfs)->UseManualTime();
BENCHMARK(MulC_16s_C3RSfs)->UseManualTime();
BENCHMARK(MulC_8u_C1RSfs_sf8)->UseManualTime();
}  // namespace
