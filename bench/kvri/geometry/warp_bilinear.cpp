// bench/kvri/geometry/warp_bilinear.cpp: the bilinear warps at 1920x1080 (forward 8u C1, back
// 8u C1, quadrangle 8u C3; nearest and linear). They have no OpenCV twin: the peers are
// cv::remap (one thread, BORDER_TRANSPARENT) with CV_32FC1 maps of the same source points, once
// with the maps built beforehand ("remap") and once building them in the call ("maps+remap"),
// and kvr's affine warp of the same form and size ("affine").
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// uv_of: the point (u, v) of the unit square that the bilinear map of the unit square onto q
// takes to p, by the quadratic of the map; false outside the quadrangle.
bool uv_of(const double (&q)[4][2], double px, double py, double& u, double& v) {
  auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
  const double ex = q[1][0] - q[0][0], ey = q[1][1] - q[0][1], fx = q[3][0] - q[0][0], fy = q[3][1] - q[0][1];
  const double gx = q[0][0] - q[1][0] + q[2][0] - q[3][0], gy = q[0][1] - q[1][1] + q[2][1] - q[3][1];
  const double hx = px - q[0][0], hy = py - q[0][1];
  const double k2 = cross(gx, gy, fx, fy), k1 = cross(ex, ey, fx, fy) + cross(hx, hy, gx, gy), k0 = cross(hx, hy, ex, ey);
  if (std::fabs(k2) < 1e-12) {
    v = -k0 / k1;
  } else {
    const double d = k1 * k1 - 4 * k0 * k2;
    if (d < 0) return false;
    const double r = std::sqrt(d), v1 = (-k1 - r) / (2 * k2), v2 = (-k1 + r) / (2 * k2);
    v = (v1 >= -1e-9 && v1 <= 1 + 1e-9) ? v1 : v2;
  }
  const double den = ex + gx * v;
  u = std::fabs(den) > std::fabs(ey + gy * v) ? (hx - fx * v) / den : (hy - fy * v) / (ey + gy * v);
  return u >= -1e-9 && u <= 1 + 1e-9 && v >= -1e-9 && v <= 1 + 1e-9;
}
void at(const double (&q)[4][2], double u, double v, double& x, double& y) {
  x = (1 - u) * (1 - v) * q[0][0] + u * (1 - v) * q[1][0] + u * v * q[2][0] + (1 - u) * v * q[3][0];
  y = (1 - u) * (1 - v) * q[0][1] + u * (1 - v) * q[1][1] + u * v * q[2][1] + (1 - u) * v * q[3][1];
}

// The geometries. Forward: the image onto a keystone; back: a map from the destination into the
// source with x y terms; quadrangles: a general source quadrangle onto a general destination one.
const double kKeystone[4][2] = {{60, 30}, {1880, 80}, {1850, 1050}, {20, 1000}};
const double kBack[2][4] = {{1e-5, 0.95, 0.03, 20}, {-1e-5, 0.02, 0.97, 10}};
const double kSrcQuad[4][2] = {{40, 25}, {1870, 60}, {1890, 1060}, {15, 1030}};
const double kDstQuad[4][2] = {{80, 40}, {1850, 20}, {1800, 1070}, {30, 990}};
const double kSrcRect[4][2] = {{0, 0}, {kW - 1, 0}, {kW - 1, kH - 1}, {0, kH - 1}};

// Maps: the remap maps of one geometry (-1 where no pixel is written, which BORDER_TRANSPARENT
// leaves alone).
struct Maps {
  cv::Mat x, y;
  Maps() : x(kH, kW, CV_32FC1), y(kH, kW, CV_32FC1) {}
  // from quadrangle s through the unit square of quadrangle d (forward and quadrangle warps)
  void quads(const double (&s)[4][2], const double (&d)[4][2]) {
    for (int j = 0; j < kH; ++j) {
      float* mx = x.ptr<float>(j);
      float* my = y.ptr<float>(j);
      for (int i = 0; i < kW; ++i) {
        double u, v, sx = -1, sy = -1;
        if (uv_of(d, i, j, u, v)) at(s, u, v, sx, sy);
        mx[i] = float(sx), my[i] = float(sy);
      }
    }
  }
  void back(const double (&c)[2][4]) {
    for (int j = 0; j < kH; ++j) {
      float* mx = x.ptr<float>(j);
      float* my = y.ptr<float>(j);
      for (int i = 0; i < kW; ++i) {
        mx[i] = float(c[0][0] * i * j + c[0][1] * i + c[0][2] * j + c[0][3]);
        my[i] = float(c[1][0] * i * j + c[1][1] * i + c[1][2] * j + c[1][3]);
      }
    }
  }
};

int cv_inter(int m) { return m == kvrInterNearest ? cv::INTER_NEAREST : cv::INTER_LINEAR; }

template <class Build, class Kvr, class Affine>
void three_peers(benchmark::State& s, int type, int method, Build build, Kvr kvr, Affine affine) {
  const cv::Mat a = image(type, 0);
  cv::Mat b = image(type, 1), c = b.clone(), d = b.clone(), e = b.clone();
  Maps ready, fresh;
  build(ready);
  run_vs<3>(s, b.total() * b.elemSize(), 1, {"remap", "maps+remap", "affine"},
            [&] { kvr(a, b, method); },
            [&] { cv::remap(a, c, ready.x, ready.y, cv_inter(method), cv::BORDER_TRANSPARENT); },
            [&] {
              build(fresh);
              cv::remap(a, d, fresh.x, fresh.y, cv_inter(method), cv::BORDER_TRANSPARENT);
            },
            [&] { affine(a, e, method); });
}

const KvriRect kRoi{0, 0, kW, kH};

void forward(benchmark::State& s, int method) {
  double c[2][4];
  kvriGetBilinearTransform(kRoi, kKeystone, c);
  // The affine twin: the image onto the parallelogram of the keystone's first three vertices.
  const double para[4][2] = {{60, 30}, {1880, 80}, {1850, 1050}, {30, 1000}};
  double f[2][3];
  kvriGetAffineTransform(kRoi, para, f);
  three_peers(
      s, CV_8UC1, method, [](Maps& m) { m.quads(kSrcRect, kKeystone); },
      [&](const cv::Mat& a, cv::Mat& b, int mt) {
        kvriWarpBilinear_8u_C1R(cpx<Kvr8u>(a), full_hd(), step(a), kRoi, px<Kvr8u>(b), step(b), kRoi, c, mt);
      },
      [&](const cv::Mat& a, cv::Mat& b, int mt) {
        kvriWarpAffine_8u_C1R(cpx<Kvr8u>(a), full_hd(), step(a), kRoi, px<Kvr8u>(b), step(b), kRoi, f, mt);
      });
}
void back(benchmark::State& s, int method) {
  const double f[2][3] = {{kBack[0][1], kBack[0][2], kBack[0][3]}, {kBack[1][1], kBack[1][2], kBack[1][3]}};
  three_peers(
      s, CV_8UC1, method, [](Maps& m) { m.back(kBack); },
      [&](const cv::Mat& a, cv::Mat& b, int mt) {
        kvriWarpBilinearBack_8u_C1R(cpx<Kvr8u>(a), full_hd(), step(a), kRoi, px<Kvr8u>(b), step(b), kRoi, kBack, mt);
      },
      [&](const cv::Mat& a, cv::Mat& b, int mt) {
        kvriWarpAffineBack_8u_C1R(cpx<Kvr8u>(a), full_hd(), step(a), kRoi, px<Kvr8u>(b), step(b), kRoi, f, mt);
      });
}
void quad(benchmark::State& s, int method) {
  // The affine twin: parallelograms on the first three vertices of each quadrangle.
  double ps[4][2], pd[4][2];
  for (int k = 0; k < 3; ++k)
    for (int a = 0; a < 2; ++a) ps[k][a] = kSrcQuad[k][a], pd[k][a] = kDstQuad[k][a];
  for (int a = 0; a < 2; ++a) {
    ps[3][a] = kSrcQuad[0][a] + kSrcQuad[2][a] - kSrcQuad[1][a];
    pd[3][a] = kDstQuad[0][a] + kDstQuad[2][a] - kDstQuad[1][a];
  }
  three_peers(
      s, CV_8UC3, method, [](Maps& m) { m.quads(kSrcQuad, kDstQuad); },
      [&](const cv::Mat& a, cv::Mat& b, int mt) {
        kvriWarpBilinearQuad_8u_C3R(cpx<Kvr8u>(a), full_hd(), step(a), kRoi, kSrcQuad, px<Kvr8u>(b), step(b), kRoi,
                                    kDstQuad, mt);
      },
      [&](const cv::Mat& a, cv::Mat& b, int mt) {
        kvriWarpAffineQuad_8u_C3R(cpx<Kvr8u>(a), full_hd(), step(a), kRoi, ps, px<Kvr8u>(b), step(b), kRoi, pd, mt);
      });
}

void Warp_Bilinear_8u_C1R_NN(benchmark::State& s) { forward(s, kvrInterNearest); }
void Warp_Bilinear_8u_C1R_L(benchmark::State& s) { forward(s, kvrInterLinear); }
void Warp_BilinearBack_8u_C1R_NN(benchmark::State& s) { back(s, kvrInterNearest); }
void Warp_BilinearBack_8u_C1R_L(benchmark::State& s) { back(s, kvrInterLinear); }
void Warp_BilinearQuad_8u_C3R_NN(benchmark::State& s) { quad(s, kvrInterNearest); }
void Warp_BilinearQuad_8u_C3R_L(benchmark::State& s) { quad(s, kvrInterLinear); }
BENCHMARK(Warp_Bilinear_8u_C1R_NN)->UseManualTime();
BENCHMARK(Warp_Bilinear_8u_C1R_L)->UseManualTime();
BENCHMARK(Warp_BilinearBack_8u_C1R_NN)->UseManualTime();
BENCHMARK(Warp_BilinearBack_8u_C1R_L)->UseManualTime();
BENCHMARK(Warp_BilinearQuad_8u_C3R_NN)->UseManualTime();
BENCHMARK(Warp_BilinearQuad_8u_C3R_L)->UseManualTime();
}  // namespace
