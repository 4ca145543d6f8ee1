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

// kQuads: the four weights of every index side by side (derived from the table), so the packed
// kernel takes them in one 8-byte load.
struct alignas(8) Quad16 {
  int16_t w[4];
};
constexpr std::array<Quad16, 1537> make_quads() {
  std::array<Quad16, 1537> q{};
  for (size_t k = 0; k <= 1536; ++k)
    q[k] = Quad16{{kCubicTable[k].a, kCubicTable[k].b, kCubicTable[1536 - k].b, kCubicTable[1536 - k].a}};
  return q;
}
constexpr std::array<Quad16, 1537> kQuads = make_quads();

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
inline pk::V quad16(int k) {
  int64_t bits;
  std::memcpy(&bits, kQuads[size_t(k)].w, 8);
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

// The packed form for three-channel pixels (C3, AC4): the channels side by side. Pixels j and
// j + 1 of a window row interleaved in 16-bit lanes ([p0c0 p1c0 p0c1 p1c1]) make one
// multiply-add with [w0 w1 w0 w1] for channels 0 and 1; the same shifted down a half for
// channels 2 and 3; the vertical pass pairs rows alike. Again only lanes 0 and 1 carry data.
// pixel4: the first four bytes at pixel j; the last C3 pixel is read from one byte before it and
// shifted, so nothing past the window is touched.
template <int K> inline pk::V pixel4(const Kvr8u* p, int j) {
  uint32_t u;
  if (K == 3 && j == 3) {
    std::memcpy(&u, p + 8, 4);
    u >>= 8;
  } else {
    std::memcpy(&u, p + K * j, 4);
  }
  return pk::unpacklo8(pk::set1_32(int32_t(u)), pk::zero());
}
// pairs: [w0 w1 w0 w1] and [w2 w3 w2 w3] of a weight quad.
inline void pairs(int k, pk::V& w01, pk::V& w23) {
  const pk::V q = quad16(k);
  w01 = pk::unpacklo32(q, q);
  const pk::V h = pk::srl64(q, 32);
  w23 = pk::unpacklo32(h, h);
}
template <int K>
inline void packed3(const Kvr8u* win, ptrdiff_t step, int kx, int ky, Kvr8u* out) {
  pk::V wx01, wx23, wy01, wy23;
  pairs(kx, wx01, wx23);
  pairs(ky, wy01, wy23);
  pk::V a[4], b[4];  // per window row: [R c0, R c1] and [R c2, R c3]
  for (int r = 0; r < 4; ++r) {
    const Kvr8u* p = win + step * r;
    const pk::V q0 = pixel4<K>(p, 0), q1 = pixel4<K>(p, 1), q2 = pixel4<K>(p, 2), q3 = pixel4<K>(p, 3);
    const pk::V lo = pk::add32(pk::madd16(pk::unpacklo16(q0, q1), wx01), pk::madd16(pk::unpacklo16(q2, q3), wx23));
    const pk::V hi = pk::add32(pk::madd16(pk::unpacklo16(pk::srl64(q0, 32), pk::srl64(q1, 32)), wx01),
                               pk::madd16(pk::unpacklo16(pk::srl64(q2, 32), pk::srl64(q3, 32)), wx23));
    a[r] = pk::sra32(lo, 8);
    b[r] = pk::sra32(hi, 8);
  }
  auto vertical = [&](const pk::V* v) {
    const pk::V t01 = pk::unpacklo16(pk::packs_s32(v[0], v[0]), pk::packs_s32(v[1], v[1]));
    const pk::V t23 = pk::unpacklo16(pk::packs_s32(v[2], v[2]), pk::packs_s32(v[3], v[3]));
    return pk::add32(pk::madd16(t01, wy01), pk::madd16(t23, wy23));
  };
  const pk::V va = vertical(a), vb = vertical(b);
  out[0] = Kvr8u(clamp255((pk::lane<int32_t>(va, 0) + 524288) >> 20));
  out[1] = Kvr8u(clamp255((pk::lane<int32_t>(va, 1) + 524288) >> 20));
  out[2] = Kvr8u(clamp255((pk::lane<int32_t>(vb, 0) + 524288) >> 20));
}

// Where a point's window lies and its table indices, found on the x87 unit.
struct Place {
  int x0, y0, kx, ky;
};
// place: false when the point fails the clip box (numeric comparisons in extended precision with
// the integer bounds, so NaN fails). The window origin keeps 0 <= x0 <= xMax - 3; the index
// 512 (x - x0) is rounded under the caller's mode.
inline bool place(float fx, float fy, int xLow, int yLow, int xHigh, int yHigh, int xMax, int yMax, Place& o) {
  // Comparisons are exact in any unit: a float and an int compared as doubles.
  if (!(double(xLow) <= double(fx) && double(fx) <= double(xHigh) && double(yLow) <= double(fy) &&
        double(fy) <= double(yHigh)))
    return false;
  const ext x = x87::from(fx), y = x87::from(fy);
  static const double kHalf = 0.5;
  int ix = x87::i32(x - ext(kHalf)), iy = x87::i32(y - ext(kHalf));
  ix = ix > xMax - 2 ? xMax - 2 : ix;
  iy = iy > yMax - 2 ? yMax - 2 : iy;
  o.x0 = (ix < 1 ? 1 : ix) - 1;
  o.y0 = (iy < 1 ? 1 : iy) - 1;
  const int kx = x87::i32((x - ext(o.x0)) * 512), ky = x87::i32((y - ext(o.y0)) * 512);
  o.kx = kx < 0 ? 0 : kx > 1536 ? 1536 : kx;  // a point in the box but off the image: edge weights
  o.ky = ky < 0 ? 0 : ky > 1536 ? 1536 : ky;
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
    for (int i = 0; i < m; ++i) {
      // Remap hands over the caller's map rows, whose steps are bytes: read at any address.
      float fx, fy;
      std::memcpy(&fx, xs + base + i, 4);
      std::memcpy(&fy, ys + base + i, 4);
      ok[i] = place(fx, fy, xLow, yLow, xHigh, yHigh, xMax, yMax, at[i]);
    }
    pk::Scope scope;
    for (int i = 0; i < m; ++i) {
      if (!ok[i]) continue;
      const ptrdiff_t off = step * at[i].y0 + ptrdiff_t(K) * at[i].x0;
      const ptrdiff_t out = ptrdiff_t(K) * (base + i);
      if constexpr (U == 3) {
        packed3<K>(src[0] + off, step, at[i].kx, at[i].ky, dst[0] + out);
      } else {
        const pk::V vx = quad16(at[i].kx), vy = quad16(at[i].ky);
        for (int p = 0; p < NP; ++p) dst[p][out] = Kvr8u(packed(src[p] + off, step, 1, vx, vy));
      }
    }
  }
}

// Weights32f: the Lagrange weights for an offset t from the window's second node, with the
// double constants 1/6, -1/6, 0.5, -0.5, -1/3 and 1, in extended precision.
struct Weights32f {
  ext w0, w1, w2, w3;
  explicit Weights32f(float tf) {
    // The constants are multiplied from memory as the doubles they are.
    static const double kSixth = 1.0 / 6, kNegSixth = -1.0 / 6, kHalf = 0.5, kNegHalf = -0.5, kNegThird = -1.0 / 3,
                        kOne = 1.0;
    const ext t = x87::from(tf), t2 = t * t, t3 = t2 * t;
    using x87::mul_m;
    w0 = mul_m(t3, &kNegSixth) + mul_m(t2, &kHalf) + mul_m(t, &kNegThird);
    w1 = x87::add_m(mul_m(t3, &kHalf) - t2 + mul_m(t, &kNegHalf), &kOne);
    w2 = mul_m(t3, &kNegHalf) + mul_m(t2, &kHalf) + t;
    w3 = mul_m(t3 - t, &kSixth);
  }
};
// cubic32f: one element from a window whose pixel j of row r is at row(r) + j stride floats: the
// row sums with the horizontal weights (kept in registers), then the vertical sum u0 T0 + u1 T1
// + u2 T2 + u3 T3, all in extended precision.
template <class Row> ext cubic32f(Row row, int stride, const Weights32f& h, const ext u[4]) {
  const ext w0 = h.w0, w1 = h.w1, w2 = h.w2, w3 = h.w3;
  auto sum = [&](int r) {
    const float* p = row(r);
    return w0 * x87::ld(p) + w1 * x87::ld(p + stride) + w2 * x87::ld(p + 2 * stride) + w3 * x87::ld(p + 3 * stride);
  };
  ext v = u[0] * sum(0);
  v += u[1] * sum(1);
  v += u[2] * sum(2);
  v += u[3] * sum(3);
  return v;
}
inline void vertical32f(float dy, ext u[4]) {
  const Weights32f v(dy);
  u[0] = v.w0, u[1] = v.w1, u[2] = v.w2, u[3] = v.w3;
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
  const Weights32f w(dx);
  ext u[4];
  vertical32f(dy, u);
  for (int c = 0; c < channels; ++c) {
    const float* base = pWindow + c;
    x87::stp(pDst + c, cubic32f([&](int r) { return byte_offset(base, ptrdiff_t(srcStep) * r); }, stride, w, u));
  }
}
void ownpi_dInterPoint_C_Plane_32f(const float* const* pSrcPlanes, int srcStep, ptrdiff_t offset,
                                   float* const* pDstPlanes, int x, int planes, float dx, float dy) {
  if (planes < 1) return;
  const Weights32f w(dx);
  ext u[4];
  vertical32f(dy, u);
  for (int p = 0; p < planes; ++p) {
    const float* base = byte_offset(pSrcPlanes[p], offset);
    x87::stp(pDstPlanes[p] + x, cubic32f([&](int r) { return byte_offset(base, ptrdiff_t(srcStep) * r); }, 1, w, u));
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
