// bench/kvri/exchange/generate.cpp: noise at 1920x1080 against cv::randu / cv::randn into a temporary
// image followed by cv::add; ramps and test patterns alone (OpenCV has none); one text call on
// a 640x480 ROI when DISPLAY names a server (X round trips dominate it).
#include <cstdlib>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Times a kvri call that has no OpenCV counterpart, with zero peers and so an empty name array.
// Callers give the byte count themselves.
template <class Kvr> void alone(benchmark::State& s, size_t bytes, Kvr kvr) {
  run_vs<0>(s, bytes, 1, std::array<const char*, 0>{}, kvr);
}

// The peer draws the noise into its own image of the source type and adds it with saturation.
template <class Kvr>
void noise_pair(benchmark::State& s, int type, bool gauss, double a, double b, Kvr kvr, cv::Mat& img) {
  // The noise is held as float with the channel count of type, so CV_8UC3 gives CV_32FC3. An
  // unsigned 8-bit image could not hold the negative half. It is created once, outside the timed
  // lambda.
  cv::Mat noise(kH, kW, CV_MAKETYPE(CV_32F, CV_MAT_CN(type)));
  cv::Mat tmp;
  // img is the image that the callers' kvr lambdas also write, and both sides work in place, so
  // noise builds up over the iterations.
  run_pair(s, img.total() * img.elemSize(), kvr, [&] {
    // a and b change meaning with gauss: mean and standard deviation for randn, lower and excluded
    // upper bound for randu.
    if (gauss) cv::randn(noise, cv::Scalar::all(a), cv::Scalar::all(b));
    else cv::randu(noise, cv::Scalar::all(a), cv::Scalar::all(b));
    // The output type must be named because the inputs may differ in type; cv::add rejects an
    // 8-bit and a float image without it. For 8 bits the sum saturates, so 250 + 20 gives 255.
    cv::add(img, noise, img, cv::noArray(), type);
  });
}

void AddRandUniform_8u_C1IR(benchmark::State& s) {
  cv::Mat m = image(CV_8UC1, 0);
  // The seed is passed by address and is set once, outside the lambda, not at each iteration.
  Kvr32u seed = 1;
  noise_pair(s, CV_8UC1, false, -20, 20,
             [&] { kvriAddRandUniform_Direct_8u_C1IR(px<Kvr8u>(m), step(m), full_hd(), 0, 40, &seed); }, m);
}
void AddRandUniform_8u_C3IR(benchmark::State& s) {
  cv::Mat m = image(CV_8UC3, 0);
  Kvr32u seed = 1;
  noise_pair(s, CV_8UC3, false, -20, 20,
             [&] { kvriAddRandUniform_Direct_8u_C3IR(px<Kvr8u>(m), step(m), full_hd(), 0, 40, &seed); }, m);
}
void AddRandUniform_32f_C1IR(benchmark::State& s) {
  cv::Mat m = image(CV_32FC1, 0);
  Kvr32u seed = 1;
  noise_pair(s, CV_32FC1, false, -1, 1,
             [&] { kvriAddRandUniform_Direct_32f_C1IR(px<Kvr32f>(m), step(m), full_hd(), -1, 1, &seed); }, m);
}
void AddRandGauss_8u_C1IR(benchmark::State& s) {
  cv::Mat m = image(CV_8UC1, 0);
  Kvr32u seed = 1;
  noise_pair(s, CV_8UC1, true, 0, 10,
             [&] { kvriAddRandGauss_Direct_8u_C1IR(px<Kvr8u>(m), step(m), full_hd(), 0, 10, &seed); }, m);
}
void AddRandGauss_8u_C3IR(benchmark::State& s) {
  cv::Mat m = image(CV_8UC3, 0);
  Kvr32u seed = 1;
  noise_pair(s, CV_8UC3, true, 0, 10,
             [&] { kvriAddRandGauss_Direct_8u_C3IR(px<Kvr8u>(m), step(m), full_hd(), 0, 10, &seed); }, m);
}
void AddRandGauss_32f_C1IR(benchmark::State& s) {
  cv::Mat m = image(CV_32FC1, 0);
  Kvr32u seed = 1;
  noise_pair(s, CV_32FC1, true, 0, 1,
             [&] { kvriAddRandGauss_Direct_32f_C1IR(px<Kvr32f>(m), step(m), full_hd(), 0, 1, &seed); }, m);
}

void ImageRamp_8u_C1R(benchmark::State& s) {
  cv::Mat m = image(CV_8UC1, 0);
  // The benchmark argument is cast straight to the enum, so the values registered below must be
  // valid KvrAxis values.
  const KvrAxis axis = KvrAxis(s.range(0));
  alone(s, m.total(), [&] { kvriImageRamp_8u_C1R(px<Kvr8u>(m), step(m), full_hd(), 3.0f, 0.001f, axis); });
}
void ImageRamp_32f_C1R(benchmark::State& s) {
  cv::Mat m = image(CV_32FC1, 0);
  const KvrAxis axis = KvrAxis(s.range(0));
  // Four bytes per float pixel.
  alone(s, m.total() * 4, [&] { kvriImageRamp_32f_C1R(px<Kvr32f>(m), step(m), full_hd(), 3.0f, 0.001f, axis); });
}
void ImageJaehne_8u_C1R(benchmark::State& s) {
  cv::Mat m = image(CV_8UC1, 0);
  alone(s, m.total(), [&] { kvriImageJaehne_8u_C1R(px<Kvr8u>(m), step(m), full_hd()); });
}
void ImageJaehne_32f_C1R(benchmark::State& s) {
  cv::Mat m = image(CV_32FC1, 0);
  alone(s, m.total() * 4, [&] { kvriImageJaehne_32f_C1R(px<Kvr32f>(m), step(m), full_hd()); });
}

void DrawText_8u_C3R(benchmark::State& s) {
  // Only an unset variable is caught here. SkipWithError does not leave the function, so the
  // return is needed to keep the text call from running.
  if (!std::getenv("DISPLAY")) {
    s.SkipWithError("needs DISPLAY (e.g. tests/support/with_xvfb.sh \"-screen 0 640x480x24\" ...)");
    return;
  }
  // cv::Mat takes rows first, 480 then 640, while the size passed to the kvri call is width first.
  // The image starts black, and later iterations draw over the same text.
  cv::Mat m(480, 640, CV_8UC3, cv::Scalar::all(0));
  const Kvr8u colour[3] = {255, 128, 0};
  alone(s, m.total() * 3, [&] {
    kvriDrawText_8u_C3R(px<Kvr8u>(m), step(m), {640, 480}, {10, 240}, "The quick brown fox", 24, colour);
  });
}

BENCHMARK(AddRandUniform_8u_C1IR)->UseManualTime();
BENCHMARK(AddRandUniform_8u_C3IR)->UseManualTime();
BENCHMARK(AddRandUniform_32f_C1IR)->UseManualTime();
BENCHMARK(AddRandGauss_8u_C1IR)->UseManualTime();
BENCHMARK(AddRandGauss_8u_C3IR)->UseManualTime();
BENCHMARK(AddRandGauss_32f_C1IR)->UseManualTime();
// Three runs, one per axis value 0, 1 and 2.
BENCHMARK(ImageRamp_8u_C1R)->Arg(0)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(ImageRamp_32f_C1R)->Arg(0)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(ImageJaehne_8u_C1R)->UseManualTime();
BENCHMARK(ImageJaehne_32f_C1R)->UseManualTime();
BENCHMARK(DrawText_8u_C3R)->UseManualTime();
}  // namespace
