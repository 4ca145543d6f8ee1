// bench/kvri/geometry/warp.cpp: the warps at 1920x1080 against cv::warpAffine and
// cv::warpPerspective (one thread, WARP_INVERSE_MAP, BORDER_TRANSPARENT) with the same
// interpolation: a rotation by 30 degrees with a scale of 0.9 about the centre, and a moderate
// keystone.
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// The forward map (source to destination) and its inverse for the peer.
struct Rotation {
  // Rows give destination x and y as factors of source x, source y and 1. inv has the same layout
  // but goes from destination to source, the direction cv::warpAffine expects with
  // WARP_INVERSE_MAP.
  double fwd[2][3];
  cv::Mat inv;
  Rotation() {
    const double a = 30 * 3.14159265358979323846 / 180, s = 0.9, cx = kW / 2.0, cy = kH / 2.0;
    const double c = s * std::cos(a), n = s * std::sin(a);
    // The last column keeps the centre fixed: x' = c * cx + n * cy + (cx - c * cx - n * cy) = cx,
    // and likewise for y. With c about 0.779 and n = 0.45 the shifts are about -31.2 and 551.1.
    const double f[2][3] = {{c, n, cx - c * cx - n * cy}, {-n, c, cy + n * cx - c * cy}};
    std::memcpy(fwd, f, sizeof f);
    cv::Mat m = (cv::Mat_<double>(2, 3) << f[0][0], f[0][1], f[0][2], f[1][0], f[1][1], f[1][2]);
    cv::invertAffineTransform(m, inv);
  }
};

// Any method other than nearest or linear becomes cubic, so a new kvri mode needs its own case
// here.
int cv_inter(int m) { return m == kvrInterNearest ? cv::INTER_NEAREST : m == kvrInterLinear ? cv::INTER_LINEAR : cv::INTER_CUBIC; }

template <class T, class F> void affine(benchmark::State& s, int type, int method, F kvr) {
  const Rotation r;
  // Both sides write into b. It already has the size and type warpAffine asks for, so OpenCV keeps
  // the buffer, and pixels that map outside the source retain their earlier content.
  cv::Mat a = image(type, 0), b = image(type, 1);
  const KvriRect roi{0, 0, kW, kH};
  run_pair(s, b.total() * b.elemSize(),
           [&] { kvr(cpx<T>(a), full_hd(), step(a), roi, px<T>(b), step(b), roi, r.fwd, method); },
           [&] { cv::warpAffine(a, b, r.inv, b.size(), cv_inter(method) | cv::WARP_INVERSE_MAP, cv::BORDER_TRANSPARENT); });
}

void Warp_Affine_8u_C1R_NN(benchmark::State& s) { affine<Kvr8u>(s, CV_8UC1, kvrInterNearest, kvriWarpAffine_8u_C1R); }
void Warp_Affine_8u_C1R_L(benchmark::State& s) { affine<Kvr8u>(s, CV_8UC1, kvrInterLinear, kvriWarpAffine_8u_C1R); }
void Warp_Affine_8u_C1R_C(benchmark::State& s) { affine<Kvr8u>(s, CV_8UC1, kvrInterCubic, kvriWarpAffine_8u_C1R); }
void Warp_Affine_8u_C3R_NN(benchmark::State& s) { affine<Kvr8u>(s, CV_8UC3, kvrInterNearest, kvriWarpAffine_8u_C3R); }
void Warp_Affine_8u_C3R_L(benchmark::State& s) { affine<Kvr8u>(s, CV_8UC3, kvrInterLinear, kvriWarpAffine_8u_C3R); }
void Warp_Affine_8u_C3R_C(benchmark::State& s) { affine<Kvr8u>(s, CV_8UC3, kvrInterCubic, kvriWarpAffine_8u_C3R); }
void Warp_Affine_32f_C1R_NN(benchmark::State& s) { affine<Kvr32f>(s, CV_32FC1, kvrInterNearest, kvriWarpAffine_32f_C1R); }
void Warp_Affine_32f_C1R_L(benchmark::State& s) { affine<Kvr32f>(s, CV_32FC1, kvrInterLinear, kvriWarpAffine_32f_C1R); }
void Warp_Affine_32f_C1R_C(benchmark::State& s) { affine<Kvr32f>(s, CV_32FC1, kvrInterCubic, kvriWarpAffine_32f_C1R); }

// A moderate keystone (source to destination) and its inverse for the peer.
struct Keystone {
  // The bottom row makes the divisor grow from 1 at the origin to about 1.08 at (1919, 1079),
  // which is what bends the rectangle into a keystone. The origin itself goes to (-40, -20).
  double fwd[3][3] = {{1.02, 0.08, -40}, {0.01, 1.05, -20}, {2e-5, 4e-5, 1}};
  cv::Mat inv;
  // The temporary cv::Mat wraps fwd without copying it. fwd is ready by then because member
  // initialisers run before the constructor body, and invert allocates inv separately.
  Keystone() { cv::invert(cv::Mat(3, 3, CV_64F, &fwd[0][0]), inv); }
};
// Follows the same pattern as affine, with a 3x3 matrix in each direction and b shared by both
// sides. Only nearest and linear are registered for it.
template <class T, class F> void perspective(benchmark::State& s, int type, int method, F kvr) {
  const Keystone k;
  cv::Mat a = image(type, 0), b = image(type, 1);
  const KvriRect roi{0, 0, kW, kH};
  run_pair(s, b.total() * b.elemSize(),
           [&] { kvr(cpx<T>(a), full_hd(), step(a), roi, px<T>(b), step(b), roi, k.fwd, method); },
           [&] { cv::warpPerspective(a, b, k.inv, b.size(), cv_inter(method) | cv::WARP_INVERSE_MAP, cv::BORDER_TRANSPARENT); });
}
void Warp_Perspective_8u_C1R_NN(benchmark::State& s) { perspective<Kvr8u>(s, CV_8UC1, kvrInterNearest, kvriWarpPerspective_8u_C1R); }
void Warp_Perspective_8u_C1R_L(benchmark::State& s) { perspective<Kvr8u>(s, CV_8UC1, kvrInterLinear, kvriWarpPerspective_8u_C1R); }
void Warp_Perspective_8u_C3R_NN(benchmark::State& s) { perspective<Kvr8u>(s, CV_8UC3, kvrInterNearest, kvriWarpPerspective_8u_C3R); }
void Warp_Perspective_8u_C3R_L(benchmark::State& s) { perspective<Kvr8u>(s, CV_8UC3, kvrInterLinear, kvriWarpPerspective_8u_C3R); }
void Warp_Perspective_32f_C1R_NN(benchmark::State& s) { perspective<Kvr32f>(s, CV_32FC1, kvrInterNearest, kvriWarpPerspective_32f_C1R); }
void Warp_Perspective_32f_C1R_L(benchmark::State& s) { perspective<Kvr32f>(s, CV_32FC1, kvrInterLinear, kvriWarpPerspective_32f_C1R); }

// UseManualTime makes the library report the time set on the state by the benchmark body instead
// of its own measurement of the loop.
BENCHMARK(Warp_Affine_8u_C1R_NN)->UseManualTime();
BENCHMARK(Warp_Affine_8u_C1R_L)->UseManualTime();
BENCHMARK(Warp_Affine_8u_C1R_C)->UseManualTime();
BENCHMARK(Warp_Affine_8u_C3R_NN)->UseManualTime();
BENCHMARK(Warp_Affine_8u_C3R_L)->UseManualTime();
BENCHMARK(Warp_Affine_8u_C3R_C)->UseManualTime();
BENCHMARK(Warp_Affine_32f_C1R_NN)->UseManualTime();
BENCHMARK(Warp_Affine_32f_C1R_L)->UseManualTime();
BENCHMARK(Warp_Affine_32f_C1R_C)->UseManualTime();
BENCHMARK(Warp_Perspective_8u_C1R_NN)->UseManualTime();
BENCHMARK(Warp_Perspective_8u_C1R_L)->UseManualTime();
BENCHMARK(Warp_Perspective_8u_C3R_NN)->UseManualTime();
BENCHMARK(Warp_Perspective_8u_C3R_L)->UseManualTime();
BENCHMARK(Warp_Perspective_32f_C1R_NN)->UseManualTime();
BENCHMARK(Warp_Perspective_32f_C1R_L)->UseManualTime();
}  // namespace
