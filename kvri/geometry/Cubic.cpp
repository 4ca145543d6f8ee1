// kvri/geometry/Cubic.cpp: the four-point Lagrange cubic of the warps and remap: the Q14 weight
// table, the 8u vector kernels (ownpi_dInterVectorClip_C_8u_*), the 32f point kernels
// (ownpi_dInterPoint_C_{Pixel,Plane}_32f) and the 8u point kernels.
#include <array>
#include <cstring>

#include "common/pk.h"
#include "kvri/geometry/sample.h"

namespace kvr {
namespace {

// round_q14: the nearest integer to num / den (den > 0); the table has no ties.
constexpr int16_t round_q14(int64_t num, int64_t den) {
  const int64_t twice = 2 * num + den, d = 2 * den;
  int64_t q = twice / d;
  if (twice % d != 0 && twice < 0) --q;  // floor for negative quotients
  return int16_t(q);
}
// With t = k / 512: 16384 L0(t) = -16384 (k - 512)(k - 1024)(k - 1536) / (6 512^3) and
// 16384 L1(t) = 16384 k (k - 1024)(k - 1536) / (2 512^3), exact in 64 bits.
constexpr std::array<CubicEntry, 1537> make_table() {
  std::array<CubicEntry, 1537> t{};
  constexpr int64_t kCube = int64_t(512) * 512 * 512;
  for (int64_t k = 0; k <= 1536; ++k) {
    t[size_t(k)].a = round_q14(-16384 * (k - 512) * (k - 1024) * (k - 1536), 6 * kCube);
    t[size_t(k)].b = round_q14(16384 * k * (k - 1024) * (k - 1536), 2 * kCube);
  }
  return t;
}

}  // namespace

constexpr std::array<CubicEntry, 1537> kCubicTable = make_table();

namespace {

// weights: the four weights at index k, kept to the table.
inline void weights(int k, int16_t w[4]) {
  k = k < 0 ? 0 : k > 1536 ? 1536 : k;
  w[0] = kCubicTable[size_t(k)].a;
  w[1] = kCubicTable[size_t(k)].b;
  w[2] = kCubicTable[size_t(1536 - k)].b;
  w[3] = kCubicTable[size_t(1536 - k)].a;
}
inline int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// rule: the scalar sums with the weights given. Row sums in 32 bits shifted right by 8 (they
// fit 16 bits: -5150..21469), the vertical sum in 32 bits, (V + 2^19) >> 20, clamped.
int rule(const Kvr8u* win, ptrdiff_t step, int stride, const int16_t wx[4], const int16_t wy[4]) {
  int v = 0;
  for (int r = 0; r < 4; ++r) {
    const Kvr8u* p = win + step * r;
    const int s = wx[0] * p[0] + wx[1] * p[stride] + wx[2] * p[2 * stride] + wx[3] * p[3 * stride];
    v += wy[r] * int16_t(s >> 8);
  }
  return clamp255((v + 524288) >> 20);
}

// The packed form of `rule`, one window per call. Each window row is one multiply-add of four
// 16-bit pixels by the four weights into two 32-bit halves, summed in lane 0; the four shifted
// row sums packed to 16 bits make one more multiply-add with the vertical weights. Only lanes 0
// and 1 carry data, so the width of the vector never changes a result.
inline pk::V quad16(const int16_t w[4]) {
  int64_t bits;
  std::memcpy(&bits, w, 8);
  return pk::set1_64(bits);
}
inline pk::V row_sum(const Kvr8u* p, int stride, pk::V w) {
  uint32_t u;
  if (stride == 1) std::memcpy(&u, p, 4);
  else u = uint32_t(p[0]) | uint32_t(p[stride]) << 8 | uint32_t(p[2 * stride]) << 16 | uint32_t(p[3 * stride]) << 24;
  const pk::V m = pk::madd16(pk::unpacklo8(pk::set1_32(int32_t(u)), pk::zero()), w);
  return pk::add32(m, pk::srl64(m, 32));
}
inline int packed(const Kvr8u* win, ptrdiff_t step, int stride, pk::V wx, pk::V wy) {
  const pk::V s0 = row_sum(win, stride, wx), s1 = row_sum(win + step, stride, wx);
  const pk::V s2 = row_sum(win + 2 * step, stride, wx), s3 = row_sum(win + 3 * step, stride, wx);
  const pk::V r01 = pk::sra32(pk::unpacklo32(s0, s1), 8);
  const pk::V r23 = pk::sra32(pk::unpacklo32(s2, s3), 8);
  const pk::V r = pk::unpacklo32(pk::packs_s32(r01, r01), pk::packs_s32(r23, r23));
  const pk::V m = pk::madd16(r, wy);
  return clamp255((pk::lane<int32_t>(pk::add32(m, pk::srl64(m, 32)), 0) + 524288) >> 20);
}

// Where a point's window lies and its table indices, found on the x87 unit.
struct Place {
  int x0, y0, kx, ky;
};
// place: false when the point fails the clip box (numeric comparisons in extended precision with
// the integer bounds, so NaN fails). The window origin keeps 0 <= x0 <= xMax - 3; the index
// 512 (x - x0) is rounded under the caller's mode.
inline bool place(float fx, float fy, int xLow, int yLow, int xHigh, int yHigh, int xMax, int yMax, Place& o) {
  const ext x = x87::from(fx), y = x87::from(fy);
  if (!(ext(xLow) <= x && x <= ext(xHigh) && ext(yLow) <= y && y <= ext(yHigh))) return false;
  static const double kHalf = 0.5;
  int ix = x87::i32(x - ext(kHalf)), iy = x87::i32(y - ext(kHalf));
  ix = ix > xMax - 2 ? xMax - 2 : ix;
  iy = iy > yMax - 2 ? yMax - 2 : iy;
  o.x0 = (ix < 1 ? 1 : ix) - 1;
  o.y0 = (iy < 1 ? 1 : iy) - 1;
  o.kx = x87::i32((x - ext(o.x0)) * 512);
  o.ky = x87::i32((y - ext(o.y0)) * 512);
  return true;
}

// vector: the vector kernels. Points go in chunks: the x87 unit places a chunk, then the packed
// unit sums it (on x86 the two share registers, so each chunk's packed pass ends with the
// state cleared before the next x87 pass).
template <int NP, int K, int U>
void vector(const Kvr8u* const* src, ptrdiff_t step, Kvr8u* const* dst, const float* xs, const float* ys, int n,
            int xLow, int yLow, int xHigh, int yHigh, int xMax, int yMax) {
  constexpr int kChunk = 64;
  Place at[kChunk];
  bool ok[kChunk];
  for (int base = 0; base < n; base += kChunk) {
    const int m = n - base < kChunk ? n - base : kChunk;
    for (int i = 0; i < m; ++i)
      ok[i] = place(xs[base + i], ys[base + i], xLow, yLow, xHigh, yHigh, xMax, yMax, at[i]);
    pk::Scope scope;
    for (int i = 0; i < m; ++i) {
      if (!ok[i]) continue;
      int16_t wx[4], wy[4];
      weights(at[i].kx, wx);
      weights(at[i].ky, wy);
      const pk::V vx = quad16(wx), vy = quad16(wy);
      const ptrdiff_t off = step * at[i].y0 + ptrdiff_t(K) * at[i].x0;
      const ptrdiff_t out = ptrdiff_t(K) * (base + i);
      for (int p = 0; p < NP; ++p)
        for (int c = 0; c < U; ++c) dst[p][out + c] = Kvr8u(packed(src[p] + off + c, step, K, vx, vy));
    }
  }
}

// cubic32f_weights: the Lagrange weights for an offset t from the window's second node, with the
// double constants 1/6, -1/6, 0.5, -0.5, -1/3 and 1, in extended precision.
void cubic32f_weights(float tf, ext w[4]) {
  static const double kSixth = 1.0 / 6, kNegSixth = -1.0 / 6, kHalf = 0.5, kNegHalf = -0.5, kNegThird = -1.0 / 3,
                      kOne = 1.0;
  const ext t = x87::from(tf), t2 = t * t, t3 = t2 * t;
  w[0] = ext(kNegSixth) * t3 + ext(kHalf) * t2 + ext(kNegThird) * t;
  w[1] = ext(kHalf) * t3 - t2 + ext(kNegHalf) * t + ext(kOne);
  w[2] = ext(kNegHalf) * t3 + ext(kHalf) * t2 + t;
  w[3] = (t3 - t) * ext(kSixth);
}
// cubic32f: one element from a window whose pixel j of row r is at row(r) + j stride floats.
template <class Row> ext cubic32f(Row row, int stride, const ext w[4], const ext u[4]) {
  ext v = 0;
  for (int r = 0; r < 4; ++r) {
    const float* p = row(r);
    const ext t = w[0] * x87::ld(p) + w[1] * x87::ld(p + stride) + w[2] * x87::ld(p + 2 * stride) +
                  w[3] * x87::ld(p + 3 * stride);
    v += u[r] * t;
  }
  return v;
}

inline int index_ii(int f) { return (f + 64) >> 7; }  // 512 f / 65536, half up
inline int index_id(double t) {
  ext k = x87::from(t) * 512;
  if (k > 1536) k = 1536;
  if (!(k >= 0)) k = 0;  // also NaN
  return x87::i32(k);
}

}  // namespace


int cubic8u_rule(const Kvr8u* win, ptrdiff_t step, int stride, int kx, int ky) {
  int16_t wx[4], wy[4];
  weights(kx, wx);
  weights(ky, wy);
  return rule(win, step, stride, wx, wy);
}

void ownpi_dInterVectorClip_C_8u_C1(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, const float* pSrcX,
                                    const float* pSrcY, int n, int xLow, int yLow, int xHigh, int yHigh, int xMax,
                                    int yMax) {
  vector<1, 1, 1>(&pSrc, srcStep, &pDst, pSrcX, pSrcY, n, xLow, yLow, xHigh, yHigh, xMax, yMax);
}
void ownpi_dInterVectorClip_C_8u_C3(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, const float* pSrcX,
                                    const float* pSrcY, int n, int xLow, int yLow, int xHigh, int yHigh, int xMax,
                                    int yMax) {
  vector<1, 3, 3>(&pSrc, srcStep, &pDst, pSrcX, pSrcY, n, xLow, yLow, xHigh, yHigh, xMax, yMax);
}
void ownpi_dInterVectorClip_C_8u_AC4(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, const float* pSrcX,
                                     const float* pSrcY, int n, int xLow, int yLow, int xHigh, int yHigh, int xMax,
                                     int yMax) {
  vector<1, 4, 3>(&pSrc, srcStep, &pDst, pSrcX, pSrcY, n, xLow, yLow, xHigh, yHigh, xMax, yMax);
}
void ownpi_dInterVectorClip_C_8u_P3(const Kvr8u* const* pSrc, int srcStep, Kvr8u* const* pDst, const float* pSrcX,
                                    const float* pSrcY, int n, int xLow, int yLow, int xHigh, int yHigh, int xMax,
                                    int yMax) {
  vector<3, 1, 1>(pSrc, srcStep, pDst, pSrcX, pSrcY, n, xLow, yLow, xHigh, yHigh, xMax, yMax);
}

void ownpi_dInterPoint_C_Pixel_32f(const float* pWindow, int srcStep, int stride, float* pDst, int channels, float dx,
                                   float dy) {
  if (channels < 1) return;
  ext w[4], u[4];
  cubic32f_weights(dx, w);
  cubic32f_weights(dy, u);
  for (int c = 0; c < channels; ++c) {
    const float* base = pWindow + c;
    x87::st(pDst + c, cubic32f([&](int r) { return byte_offset(base, ptrdiff_t(srcStep) * r); }, stride, w, u));
  }
}
void ownpi_dInterPoint_C_Plane_32f(const float* const* pSrcPlanes, int srcStep, ptrdiff_t offset,
                                   float* const* pDstPlanes, int x, int planes, float dx, float dy) {
  if (planes < 1) return;
  ext w[4], u[4];
  cubic32f_weights(dx, w);
  cubic32f_weights(dy, u);
  for (int p = 0; p < planes; ++p) {
    const float* base = byte_offset(pSrcPlanes[p], offset);
    x87::st(pDstPlanes[p] + x, cubic32f([&](int r) { return byte_offset(base, ptrdiff_t(srcStep) * r); }, 1, w, u));
  }
}

void ownpi_iiInterPoint_C_Pixel_8u(const Kvr8u* pWindow, int srcStep, int stride, Kvr8u* pDst, int channels, int fx,
                                   int fy) {
  const int kx = index_ii(fx), ky = index_ii(fy);
  for (int c = 0; c < channels; ++c) pDst[c] = Kvr8u(cubic8u_rule(pWindow + c, srcStep, stride, kx, ky));
}
void ownpi_idInterPoint_C_Pixel_8u(const Kvr8u* pWindow, int srcStep, int stride, Kvr8u* pDst, int channels,
                                   double tx, double ty) {
  const int kx = index_id(tx), ky = index_id(ty);
  for (int c = 0; c < channels; ++c) pDst[c] = Kvr8u(cubic8u_rule(pWindow + c, srcStep, stride, kx, ky));
}
void ownpi_iiInterPoint_C_Plane_8u(const Kvr8u* pWindow, int srcStep, int srcPlaneStep, Kvr8u* pDst,
                                   int dstPlaneStep, int planes, int fx, int fy) {
  const int kx = index_ii(fx), ky = index_ii(fy);
  for (int p = 0; p < planes; ++p)
    pDst[ptrdiff_t(dstPlaneStep) * p] =
        Kvr8u(cubic8u_rule(pWindow + ptrdiff_t(srcPlaneStep) * p, srcStep, 1, kx, ky));
}
void ownpi_idInterPoint_C_Plane_8u(const Kvr8u* const* pSrcPlanes, int srcStep, int srcOffset,
                                   Kvr8u* const* pDstPlanes, int dstOffset, int planes, double tx, double ty) {
  const int kx = index_id(tx), ky = index_id(ty);
  for (int p = planes - 1; p >= 0; --p)  // from the last plane to the first
    pDstPlanes[p][dstOffset] = Kvr8u(cubic8u_rule(pSrcPlanes[p] + srcOffset, srcStep, 1, kx, ky));
}

}  // namespace kvr
