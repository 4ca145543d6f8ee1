// tests/kvri/transforms/ref2d.h: long double references of the two-dimensional transforms (row
// and column sums built on the one-dimensional plain sums), the Pack2D layout written directly from
// its definition, and the image helpers of the transform tests.
#ifndef KVR_TESTS_REF2D_H
#define KVR_TESTS_REF2D_H

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/image.h"
#include "tests/kvrs/transforms/dft_ref.h"

namespace kvrtest {

// F(v, u) at index v*W + u of a W x H image x (row-major), unscaled.
inline std::vector<cld> dft2d(const std::vector<cld>& x, int W, int H, bool inverse) {
  std::vector<cld> t(x.size()), out(x.size()), v(static_cast<size_t>(W)), col(static_cast<size_t>(H));
  for (int y = 0; y < H; ++y) {
    for (int k = 0; k < W; ++k) v[size_t(k)] = x[size_t(y * W + k)];
    const std::vector<cld> r = naive_dft(v, inverse);
    for (int k = 0; k < W; ++k) t[size_t(y * W + k)] = r[size_t(k)];
  }
  for (int u = 0; u < W; ++u) {
    for (int y = 0; y < H; ++y) col[size_t(y)] = t[size_t(y * W + u)];
    const std::vector<cld> c = naive_dft(col, inverse);
    for (int y = 0; y < H; ++y) out[size_t(y * W + u)] = c[size_t(y)];
  }
  return out;
}

inline std::vector<long double> dct2d(const std::vector<long double>& x, int W, int H, bool inverse) {
  std::vector<long double> t(x.size()), out(x.size()), v(static_cast<size_t>(W)), col(static_cast<size_t>(H));
  for (int y = 0; y < H; ++y) {
    for (int k = 0; k < W; ++k) v[size_t(k)] = x[size_t(y * W + k)];
    const std::vector<long double> r = naive_dct(v, inverse);
    for (int k = 0; k < W; ++k) t[size_t(y * W + k)] = r[size_t(k)];
  }
  for (int u = 0; u < W; ++u) {
    for (int y = 0; y < H; ++y) col[size_t(y)] = t[size_t(y * W + u)];
    const std::vector<long double> c = naive_dct(col, inverse);
    for (int y = 0; y < H; ++y) out[size_t(y * W + u)] = c[size_t(y)];
  }
  return out;
}

// Pack2D of a full spectrum F (index v*W + u), cell (c, r) at index r*W + c.
inline std::vector<long double> pack2d(const std::vector<cld>& F, int W, int H) {
  std::vector<long double> P(size_t(W) * size_t(H));
  auto at = [&](int c, int r) -> long double& { return P[size_t(r * W + c)]; };
  auto Fv = [&](int v, int u) { return F[size_t(v * W + u)]; };
  for (int u = 1; 2 * u <= W - 1; ++u)
    for (int v = 0; v < H; ++v) at(2 * u - 1, v) = Fv(v, u).real(), at(2 * u, v) = Fv(v, u).imag();
  const int last = (W % 2 == 0) ? 2 : 1;
  for (int k = 0; k < last; ++k) {
    const int c = k == 0 ? 0 : W - 1, u = k == 0 ? 0 : W / 2;
    at(c, 0) = Fv(0, u).real();
    for (int v = 1; 2 * v <= H - 1; ++v) at(c, 2 * v - 1) = Fv(v, u).real(), at(c, 2 * v) = Fv(v, u).imag();
    if (H % 2 == 0 && H > 1) at(c, H - 1) = Fv(H / 2, u).real();
  }
  return P;
}

// Relative L2 distance of channel c of an image from a reference (row-major W x H).
inline double image_err(const Image<float>& im, int c, const std::vector<long double>& want) {
  std::vector<long double> got(want.size());
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) got[size_t(y * im.width() + x)] = im.get(x, y, c);
  return rel_err(got, want);
}

// Every byte outside channels 0..used-1 of the ROI (padding, alpha, guard margin) as before.
inline ::testing::AssertionResult outside_intact(const Image<float>& im, int used) {
  return im.check(used, [&](int x, int y, int c) { return im.bits(x, y, c); });
}

// Channel c of an image as a row-major vector.
inline std::vector<long double> plane(const Image<float>& im, int c) {
  std::vector<long double> v(size_t(im.width()) * size_t(im.height()));
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) v[size_t(y * im.width() + x)] = im.get(x, y, c);
  return v;
}

// Scale of a direction of a W x H transform under a flag.
inline long double scale2d(int flag, int W, int H, bool inv) {
  const long double n = (long double)W * H;
  if (flag == kvrNormBySqrtN) return 1 / sqrtl(n);
  if ((flag == kvrNormFwdByN && !inv) || (flag == kvrNormInvByN && inv)) return 1 / n;
  return 1;
}

inline double tol2d(int W, int H) { return (6.0 + std::log2(double(W)) + std::log2(double(H))) * 0x1p-24; }

}  // namespace kvrtest

#endif  // KVR_TESTS_REF2D_H
