// bench/kvri/colour/tone.cpp: gamma, colour twist and lookup tables at 1920x1080 against cv::LUT and
// cv::transform (the same operations); the 16u and 32f gamma and the 16s and 32f tables alone.
#include <vector>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Runs a kvri call with no peer: the 0 in run_vs<0> has to match the length of the empty name
// array. The caller works out bytes from its own pixel type.
template <class Kvr> void alone(benchmark::State& s, size_t bytes, Kvr kvr) {
  run_vs<0>(s, bytes, 1, std::array<const char*, 0>{}, kvr);
}

// The forward 8u table, as the library holds it, for the peer.
cv::Mat gamma_table() {
  cv::Mat t(1, 256, CV_8UC1), out(1, 256, CV_8UC3);
  // An identity ramp, t[i] = i. Sent through the gamma call as a 256x1 image, it returns the
  // output for each possible input, so the peer's table follows the library's own curve and needs
  // no separate formula.
  for (int i = 0; i < 256; ++i) t.at<Kvr8u>(i) = Kvr8u(i);
  cv::Mat t3;
  // The gamma call takes packed three-channel pixels, so the ramp is repeated in each channel.
  cv::merge(std::vector<cv::Mat>{t, t, t}, t3);
  kvriGammaFwd_8u_C3R(cpx<Kvr8u>(t3), step(t3), px<Kvr8u>(out), step(out), {256, 1});
  return out;
}

void GammaFwd_8u_C3R(benchmark::State& s) {
  // The table is built here, before the timed lambdas, so its cost stays out of the comparison. It
  // has three channels because cv::LUT wants either one channel or as many as the source.
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1), lut = gamma_table();
  run_pair(s, a.total() * a.elemSize(), [&] { kvriGammaFwd_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::LUT(a, lut, b); });
}
void GammaFwd_16u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_16UC3, 0), b = image(CV_16UC3, 1);
  alone(s, a.total() * a.elemSize(), [&] { kvriGammaFwd_16u_C3R(cpx<Kvr16u>(a), step(a), px<Kvr16u>(b), step(b), full_hd()); });
}
void GammaFwd_32f_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC3, 0), b = image(CV_32FC3, 1);
  alone(s, a.total() * a.elemSize(),
        [&] { kvriGammaFwd_32f_C3R(cpx<Kvr32f>(a), step(a), px<Kvr32f>(b), step(b), full_hd(), 0.0f, 255.0f); });
}

// Each row makes one output channel: three weights, then an offset. The first row's weights sum to
// 1 and those of the other two to 0, so a grey pixel (200, 200, 200) becomes about (200, 128,
// 128).
const Kvr32f kTwist[3][4] = {{0.299f, 0.587f, 0.114f, 0}, {-0.169f, -0.331f, 0.5f, 128}, {0.5f, -0.419f, -0.081f, 128}};
// Copies kTwist into a 3x4 matrix so that both sides use the same coefficients. With one column
// more than the source has channels, cv::transform adds the last column as the offset.
cv::Mat twist_mat() {
  cv::Mat m(3, 4, CV_32F);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 4; ++j) m.at<float>(k, j) = kTwist[k][j];
  return m;
}
void ColorTwist32f_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1), m = twist_mat();
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriColorTwist32f_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), kTwist); },
           [&] { cv::transform(a, b, m); });
}
void ColorTwist_32f_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC3, 0), b = image(CV_32FC3, 1), m = twist_mat();
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriColorTwist_32f_C3R(cpx<Kvr32f>(a), step(a), px<Kvr32f>(b), step(b), full_hd(), kTwist); },
           [&] { cv::transform(a, b, m); });
}

// 256 levels: every input its own interval (the table the peer uses is the same mapping).
struct Levels {
  std::vector<Kvr32s> L, V;
  Levels() {
    // Runs to 256 inclusive: 257 bounds are needed to enclose 256 intervals, and the last bound
    // closes the one that holds 255.
    for (int i = 0; i <= 256; ++i) {
      L.push_back(i);
      // Inverts the input: 0 gives 255 and 255 gives 0. The mask makes the extra entry at 256 wrap
      // to 255 instead of going to -1.
      V.push_back(255 - (i & 255));
    }
  }
};
// Takes the first 256 values only, since an 8-bit pixel can't index the closing entry.
cv::Mat peer_table(const Levels& lv) {
  cv::Mat t(1, 256, CV_8UC1);
  for (int i = 0; i < 256; ++i) t.at<Kvr8u>(i) = Kvr8u(lv.V[size_t(i)]);
  return t;
}
void LUT_8u_C1R(benchmark::State& s) {
  const Levels lv;
  cv::Mat a = image(CV_8UC1, 0), b = image(CV_8UC1, 1), t = peer_table(lv);
  run_pair(s, a.total(), [&] {
    // Values come before levels in this call, and both arrays hold 257 entries.
    kvriLUT_8u_C1R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), lv.V.data(), lv.L.data(), 257);
  }, [&] { cv::LUT(a, t, b); });
}
void LUT_Linear_8u_C3R(benchmark::State& s) {
  const Levels lv;
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1), t1 = peer_table(lv), t;
  cv::merge(std::vector<cv::Mat>{t1, t1, t1}, t);
  // All three channels borrow the same vectors from lv, which therefore has to outlive the run.
  const Kvr32s* V[3] = {lv.V.data(), lv.V.data(), lv.V.data()};
  const Kvr32s* L[3] = {lv.L.data(), lv.L.data(), lv.L.data()};
  int n[3] = {257, 257, 257};
  run_pair(s, a.total() * 3, [&] { kvriLUT_Linear_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), V, L, n); },
           [&] { cv::LUT(a, t, b); });
}
void LUT_16s_C1R(benchmark::State& s) {
  // Unevenly spaced levels in ascending order. L and V must stay the same length, and the count of
  // 5 passed below must follow any change.
  const std::vector<Kvr32s> L = {-30000, -1000, 0, 500, 20000}, V = {1, 2, 3, 4, 5};
  cv::Mat a = image(CV_16SC1, 0), b = image(CV_16SC1, 1);
  alone(s, a.total() * 2,
        [&] { kvriLUT_16s_C1R(cpx<Kvr16s>(a), step(a), px<Kvr16s>(b), step(b), full_hd(), V.data(), L.data(), 5); });
}
void LUT_32f_C1R(benchmark::State& s) {
  // Six levels and six values, matching the count passed to the call.
  const std::vector<Kvr32f> L = {0, 20, 50, 100, 150, 250}, V = {1, 2, 3, 4, 5, 6};
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1);
  alone(s, a.total() * 4,
        [&] { kvriLUT_32f_C1R(cpx<Kvr32f>(a), step(a), px<Kvr32f>(b), step(b), full_hd(), V.data(), L.data(), 6); });
}

BENCHMARK(GammaFwd_8u_C3R)->UseManualTime();
BENCHMARK(GammaFwd_16u_C3R)->UseManualTime();
BENCHMARK(GammaFwd_32f_C3R)->UseManualTime();
BENCHMARK(ColorTwist32f_8u_C3R)->UseManualTime();
BENCHMARK(ColorTwist_32f_C3R)->UseManualTime();
BENCHMARK(LUT_8u_C1R)->UseManualTime();
BENCHMARK(LUT_Linear_8u_C3R)->UseManualTime();
BENCHMARK(LUT_16s_C1R)->UseManualTime();
BENCHMARK(LUT_32f_C1R)->UseManualTime();
}  // namespace
