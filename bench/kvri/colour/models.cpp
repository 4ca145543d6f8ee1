// bench/kvri/colour/models.cpp: colour-model conversions at 1920x1080 against cv::cvtColor (one thread).
// The peers use other coefficients and channel orders for the same work.
#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// i420: a 4:2:0 image as OpenCV lays it out (Y, then U, then V, all contiguous), with the plane
// pointers and steps kvr takes.
struct I420 {
  // Half as many rows again as the picture hold the two chroma planes: 1080 * 3 / 2 = 1620 rows of
  // 1920 bytes, 3,110,400 in all.
  cv::Mat m = cv::Mat(kH * 3 / 2, kW, CV_8UC1);
  // Pointers into m, which owns the memory. They stay valid only while m keeps the same buffer.
  Kvr8u* planes[3];
  // Bytes per row for Y, U and V: 1920, 960 and 960. The planes are packed, so a step equals the
  // plane's width.
  int steps[3] = {kW, kW / 2, kW / 2};
  I420() {
    // randu excludes its upper bound, so the bytes run from 16 to 239. m is already built when
    // this body runs, as members are initialised first.
    cv::randu(m, cv::Scalar::all(16), cv::Scalar::all(240));
    planes[0] = m.data;
    // U starts after the full Y plane, at 1920 * 1080 = 2,073,600. The cast makes the product a
    // size_t before it is added.
    planes[1] = m.data + size_t(kW) * kH;
    // V starts after U's 960 * 540 = 518,400 bytes, at offset 2,592,000, and ends at 3,110,400,
    // the end of m. The halving assumes kW and kH are even.
    planes[2] = planes[1] + size_t(kW / 2) * (kH / 2);
  }
};

void Colour_RGBToYCbCr_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1);
  // OpenCV stores Cr before Cb, so the two outputs are not comparable byte by byte; only the
  // amount of work is.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriRGBToYCbCr_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a, b, cv::COLOR_RGB2YCrCb); });
}
void Colour_YCbCrToRGB_8u_C3R(benchmark::State& s) {
  // The source is an ordinary test image taken as YCbCr, so the conversion meets whatever byte
  // triples it holds.
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1);
  run_pair(s, a.total() * a.elemSize(), [&] { kvriYCbCrToRGB_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a, b, cv::COLOR_YCrCb2RGB); });
}
void Colour_YCbCr422ToRGB_8u_C2C3R(benchmark::State& s) {
  // Packed 4:2:2 averages two bytes a pixel, four for each pair of pixels that share chroma, so a
  // two-channel image has the right size.
  cv::Mat a = image(CV_8UC2, 0), b = image(CV_8UC3, 1);
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriYCbCr422ToRGB_8u_C2C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a, b, cv::COLOR_YUV2RGB_YUY2); });
}
void Colour_RGBToYCbCr420_8u_C3P3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0);
  I420 d;
  // kvr writes through d.planes and the peer through d.m, the same memory. cvtColor's I420 output
  // has the size and type m already has, so it does not reallocate and the plane pointers stay
  // valid.
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriRGBToYCbCr420_8u_C3P3R(cpx<Kvr8u>(a), step(a), d.planes, d.steps, full_hd()); },
           [&] { cv::cvtColor(a, d.m, cv::COLOR_RGB2YUV_I420); });
}
void Colour_YCbCr420ToRGB_8u_P3C3R(benchmark::State& s) {
  I420 a;
  cv::Mat b = image(CV_8UC3, 1);
  // A read-only view of the planes, built once before timing starts.
  const Kvr8u* const planes[3] = {a.planes[0], a.planes[1], a.planes[2]};
  // Throughput here counts the RGB output, 6,220,800 bytes, and not the 3,110,400 of the 4:2:0
  // source. Allow for that when comparing with the rows that count source bytes.
  run_pair(s, b.total() * b.elemSize(),
           [&] { kvriYCbCr420ToRGB_8u_P3C3R(planes, a.steps, px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a.m, b, cv::COLOR_YUV2RGB_I420); });
}
void Colour_YCbCrToRGB565_8u16u_C3R(benchmark::State& s) {
  // t holds the peer's intermediate RGB image. b has two 8-bit channels because OpenCV keeps a
  // 5-6-5 pixel that way, while kvr writes the same two bytes as one Kvr16u.
  cv::Mat a = image(CV_8UC3, 0), t = image(CV_8UC3, 2), b = image(CV_8UC2, 1);
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriYCbCrToRGB565_8u16u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr16u>(b), step(b), full_hd()); },
           [&] {
             // The peer reaches 5-6-5 in two full passes, so its time covers two conversions
             // against a single kvr call.
             cv::cvtColor(a, t, cv::COLOR_YCrCb2RGB);
             cv::cvtColor(t, b, cv::COLOR_RGB2BGR565);
           });
}
void Colour_RGBToGray_8u_C3C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC1, 1);
  // Bytes are those of the three-channel source; the grey result is a third of that size.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriRGBToGray_8u_C3C1R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a, b, cv::COLOR_RGB2GRAY); });
}
void Colour_RGBToGray_8u_AC4C1R(benchmark::State& s) {
  // The fourth channel adds to the bytes counted, 8,294,400 against 6,220,800 for C3, though the
  // peer's grey formula does not use it.
  cv::Mat a = image(CV_8UC4, 0), b = image(CV_8UC1, 1);
  run_pair(s, a.total() * a.elemSize(), [&] { kvriRGBToGray_8u_AC4C1R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a, b, cv::COLOR_RGBA2GRAY); });
}
void Colour_RGBToGray_32f_C3C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC3, 0), b = image(CV_32FC1, 1);
  // A float pixel takes 12 source bytes, so a frame is 24,883,200 bytes, four times the 8u C3
  // form.
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriRGBToGray_32f_C3C1R(cpx<Kvr32f>(a), step(a), px<Kvr32f>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a, b, cv::COLOR_RGB2GRAY); });
}
void Colour_RGBToYUV_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1);
  run_pair(s, a.total() * a.elemSize(), [&] { kvriRGBToYUV_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a, b, cv::COLOR_RGB2YUV); });
}
void Colour_YUVToRGB_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1);
  run_pair(s, a.total() * a.elemSize(), [&] { kvriYUVToRGB_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a, b, cv::COLOR_YUV2RGB); });
}
void Colour_YUV422ToRGB_8u_C2C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC2, 0), b = image(CV_8UC3, 1);
  // The same peer conversion as for the YCbCr 4:2:2 benchmark, so the two kvr functions can be set
  // against one reference.
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriYUV422ToRGB_8u_C2C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a, b, cv::COLOR_YUV2RGB_YUY2); });
}
void Colour_YUV420ToRGB_8u_P3C3R(benchmark::State& s) {
  I420 a;
  cv::Mat b = image(CV_8UC3, 1);
  // The struct's pointers are to writable bytes because it also serves as a destination; as a
  // source they are passed as const.
  const Kvr8u* const planes[3] = {a.planes[0], a.planes[1], a.planes[2]};
  run_pair(s, b.total() * b.elemSize(), [&] { kvriYUV420ToRGB_8u_P3C3R(planes, a.steps, px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::cvtColor(a.m, b, cv::COLOR_YUV2RGB_I420); });
}
void Colour_RGBToYUV420_8u_C3P3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0);
  I420 d;
  // As in the YCbCr form, both sides fill the one buffer owned by d.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriRGBToYUV420_8u_C3P3R(cpx<Kvr8u>(a), step(a), d.planes, d.steps, full_hd()); },
           [&] { cv::cvtColor(a, d.m, cv::COLOR_RGB2YUV_I420); });
}

// The colour models, 8u and 32f C3, against cvtColor (the full-range hue forms; linear RGB for
// LUV). YCC has no peer: it is timed beside a plain copy.
#define KVR_BENCH_MODEL(bname, fn, T, cvtype, code)                                                   \
  void bname(benchmark::State& s) {                                                                  \
    cv::Mat a = image(cvtype, 0), b = image(cvtype, 1);                                              \
    if (cvtype == CV_32FC3) a.convertTo(a, CV_32FC3, 1.0 / 255);                                     \
    run_pair(s, a.total() * a.elemSize(), [&] { fn(cpx<T>(a), step(a), px<T>(b), step(b), full_hd()); }, \
             [&] { code; });                                                                         \
  }
// Each use defines one benchmark function. The last argument is pasted into the peer lambda, so
// its a and b are the images declared in the macro body; its commas are shielded by the call's own
// parentheses. For the 32f uses the source is first scaled by 1/255, before timing, so 255 becomes
// 1.0. T and the cv type have to agree in each line.
KVR_BENCH_MODEL(Colour_RGBToHSV_8u_C3R, kvriRGBToHSV_8u_C3R, Kvr8u, CV_8UC3, cv::cvtColor(a, b, cv::COLOR_RGB2HSV_FULL))
KVR_BENCH_MODEL(Colour_HSVToRGB_8u_C3R, kvriHSVToRGB_8u_C3R, Kvr8u, CV_8UC3, cv::cvtColor(a, b, cv::COLOR_HSV2RGB_FULL))
KVR_BENCH_MODEL(Colour_RGBToHLS_8u_C3R, kvriRGBToHLS_8u_C3R, Kvr8u, CV_8UC3, cv::cvtColor(a, b, cv::COLOR_RGB2HLS_FULL))
KVR_BENCH_MODEL(Colour_HLSToRGB_8u_C3R, kvriHLSToRGB_8u_C3R, Kvr8u, CV_8UC3, cv::cvtColor(a, b, cv::COLOR_HLS2RGB_FULL))
KVR_BENCH_MODEL(Colour_RGBToHLS_32f_C3R, kvriRGBToHLS_32f_C3R, Kvr32f, CV_32FC3, cv::cvtColor(a, b, cv::COLOR_RGB2HLS_FULL))
KVR_BENCH_MODEL(Colour_RGBToXYZ_8u_C3R, kvriRGBToXYZ_8u_C3R, Kvr8u, CV_8UC3, cv::cvtColor(a, b, cv::COLOR_RGB2XYZ))
KVR_BENCH_MODEL(Colour_XYZToRGB_8u_C3R, kvriXYZToRGB_8u_C3R, Kvr8u, CV_8UC3, cv::cvtColor(a, b, cv::COLOR_XYZ2RGB))
KVR_BENCH_MODEL(Colour_RGBToXYZ_32f_C3R, kvriRGBToXYZ_32f_C3R, Kvr32f, CV_32FC3, cv::cvtColor(a, b, cv::COLOR_RGB2XYZ))
KVR_BENCH_MODEL(Colour_XYZToRGB_32f_C3R, kvriXYZToRGB_32f_C3R, Kvr32f, CV_32FC3, cv::cvtColor(a, b, cv::COLOR_XYZ2RGB))
KVR_BENCH_MODEL(Colour_RGBToLUV_8u_C3R, kvriRGBToLUV_8u_C3R, Kvr8u, CV_8UC3, cv::cvtColor(a, b, cv::COLOR_LRGB2Luv))
KVR_BENCH_MODEL(Colour_LUVToRGB_8u_C3R, kvriLUVToRGB_8u_C3R, Kvr8u, CV_8UC3, cv::cvtColor(a, b, cv::COLOR_Luv2LRGB))
KVR_BENCH_MODEL(Colour_RGBToLUV_32f_C3R, kvriRGBToLUV_32f_C3R, Kvr32f, CV_32FC3, cv::cvtColor(a, b, cv::COLOR_LRGB2Luv))
KVR_BENCH_MODEL(Colour_LUVToRGB_32f_C3R, kvriLUVToRGB_32f_C3R, Kvr32f, CV_32FC3, cv::cvtColor(a, b, cv::COLOR_Luv2LRGB))
KVR_BENCH_MODEL(Colour_RGBToYCC_8u_C3R, kvriRGBToYCC_8u_C3R, Kvr8u, CV_8UC3, a.copyTo(b))
KVR_BENCH_MODEL(Colour_RGBToYCC_32f_C3R, kvriRGBToYCC_32f_C3R, Kvr32f, CV_32FC3, a.copyTo(b))

BENCHMARK(Colour_RGBToYCbCr_8u_C3R)->UseManualTime();
// UseManualTime goes with run_pair throughout: the loop also runs the cvtColor peer, and only
// kvr's time is passed on.
BENCHMARK(Colour_YCbCrToRGB_8u_C3R)->UseManualTime();
BENCHMARK(Colour_YCbCr422ToRGB_8u_C2C3R)->UseManualTime();
BENCHMARK(Colour_RGBToYCbCr420_8u_C3P3R)->UseManualTime();
BENCHMARK(Colour_YCbCr420ToRGB_8u_P3C3R)->UseManualTime();
BENCHMARK(Colour_YCbCrToRGB565_8u16u_C3R)->UseManualTime();
BENCHMARK(Colour_RGBToGray_8u_C3C1R)->UseManualTime();
BENCHMARK(Colour_RGBToGray_8u_AC4C1R)->UseManualTime();
BENCHMARK(Colour_RGBToGray_32f_C3C1R)->UseManualTime();
BENCHMARK(Colour_RGBToYUV_8u_C3R)->UseManualTime();
BENCHMARK(Colour_YUVToRGB_8u_C3R)->UseManualTime();
BENCHMARK(Colour_YUV422ToRGB_8u_C2C3R)->UseManualTime();
BENCHMARK(Colour_YUV420ToRGB_8u_P3C3R)->UseManualTime();
BENCHMARK(Colour_RGBToYUV420_8u_C3P3R)->UseManualTime();
// From here on the names are functions made by the macro above; a new model needs both a macro
// line and a registration.
BENCHMARK(Colour_RGBToHSV_8u_C3R)->UseManualTime();
BENCHMARK(Colour_HSVToRGB_8u_C3R)->UseManualTime();
BENCHMARK(Colour_RGBToHLS_8u_C3R)->UseManualTime();
BENCHMARK(Colour_HLSToRGB_8u_C3R)->UseManualTime();
BENCHMARK(Colour_RGBToHLS_32f_C3R)->UseManualTime();
BENCHMARK(Colour_RGBToXYZ_8u_C3R)->UseManualTime();
BENCHMARK(Colour_XYZToRGB_8u_C3R)->UseManualTime();
BENCHMARK(Colour_RGBToXYZ_32f_C3R)->UseManualTime();
BENCHMARK(Colour_XYZToRGB_32f_C3R)->UseManualTime();
BENCHMARK(Colour_RGBToLUV_8u_C3R)->UseManualTime();
BENCHMARK(Colour_LUVToRGB_8u_C3R)->UseManualTime();
BENCHMARK(Colour_RGBToLUV_32f_C3R)->UseManualTime();
BENCHMARK(Colour_LUVToRGB_32f_C3R)->UseManualTime();
// For the two YCC entries the ratio is against a copy, so it measures distance from copying speed
// and not from a rival conversion.
BENCHMARK(Colour_RGBToYCC_8u_C3R)->UseManualTime();
BENCHMARK(Colour_RGBToYCC_32f_C3R)->UseManualTime();
}  // namespace
