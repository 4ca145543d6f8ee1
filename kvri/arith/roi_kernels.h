// kvri/arith/roi_kernels.h: the kernels that walk a whole ROI for the bitwise logic, the
// multiplication scaled by the type maximum and the shifts, and the few packed shapes they are
// all built from.
//
// A kernel takes pointers to the first ROI samples, a step in bytes per image, the width
// (samples for C1, pixels for C3 and AC4) and the height, both at least 1; it checks nothing,
// returns nothing and leaves the packed state empty. Within a row every block is read before
// it is written, so a destination equal to a source (same step) gives the same result. No
// kernel reads or writes a byte outside the ROI rows: the packed bulk is followed by a scalar
// tail (the `one` of each op, which is also its reference), and alignment never changes a
// result. AC4 kernels never touch the destination alpha: colour samples are computed in a
// small block of their own and only they are stored.
//
// Argument orders: two images (pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width,
// height); logic with a constant puts the constant first (value or pValue, pSrc, ...); the
// scaled multiplication puts it after srcStep (pSrc, srcStep, value or pValue, pDst, ...);
// shifts put the count last (by value for C1, a pointer to three counts otherwise).
#ifndef KVRI_ARITH_ROI_KERNELS_H
#define KVRI_ARITH_ROI_KERNELS_H

#include <cstddef>
#include <cstring>

#include "kvr_types.h"
#include "common/pk.h"
#include "kvri/frame/walk.h"

namespace kvr {

// ---- packed shapes ---------------------------------------------------------------------------
// An op over two operands: T one(T a, T b) and pk::V many(pk::V a, pk::V b) (lane by lane);
// over one operand: T one(T x) and pk::V many(pk::V x).
namespace roi {

// two: d[x] = op(a[x], b[x]) for x < n.
template <class T, class Op> inline void two(const Op& op, const T* a, const T* b, T* d, size_t n) {
  constexpr size_t N = size_t(pk::lanes<T>);
  size_t x = 0;
  for (; x + 4 * N <= n; x += 4 * N) {
    const pk::V r0 = op.many(pk::loadu(a + x), pk::loadu(b + x));
    const pk::V r1 = op.many(pk::loadu(a + x + N), pk::loadu(b + x + N));
    const pk::V r2 = op.many(pk::loadu(a + x + 2 * N), pk::loadu(b + x + 2 * N));
    const pk::V r3 = op.many(pk::loadu(a + x + 3 * N), pk::loadu(b + x + 3 * N));
    pk::storeu(d + x, r0);
    pk::storeu(d + x + N, r1);
    pk::storeu(d + x + 2 * N, r2);
    pk::storeu(d + x + 3 * N, r3);
  }
  for (; x + N <= n; x += N) pk::storeu(d + x, op.many(pk::loadu(a + x), pk::loadu(b + x)));
  for (; x < n; ++x) put(d, x, op.one(get(a, x), get(b, x)));
}

// one: d[x] = op(s[x]) for x < n.
template <class T, class Op> inline void one(const Op& op, const T* s, T* d, size_t n) {
  constexpr size_t N = size_t(pk::lanes<T>);
  size_t x = 0;
  for (; x + 4 * N <= n; x += 4 * N) {
    const pk::V r0 = op.many(pk::loadu(s + x));
    const pk::V r1 = op.many(pk::loadu(s + x + N));
    const pk::V r2 = op.many(pk::loadu(s + x + 2 * N));
    const pk::V r3 = op.many(pk::loadu(s + x + 3 * N));
    pk::storeu(d + x, r0);
    pk::storeu(d + x + N, r1);
    pk::storeu(d + x + 2 * N, r2);
    pk::storeu(d + x + 3 * N, r3);
  }
  for (; x + N <= n; x += N) pk::storeu(d + x, op.many(pk::loadu(s + x)));
  for (; x < n; ++x) put(d, x, op.one(get(s, x)));
}

// Pattern: P constants laid out in memory order over K vectors, K * lanes a multiple of P
// (P = 1: one vector; P = 3: three vectors, the 3-sample period of a C3 row; P = 4: the pixel
// of an AC4 row, one vector or, for 32-bit samples on the 8-byte unit, two).
template <class T, int P> struct Pattern {
  static constexpr int N = pk::lanes<T>;
  static constexpr int K = P == 3 ? 3 : (P <= N ? 1 : P / N);
  static_assert((K * N) % P == 0, "the pattern fills whole vectors");
  pk::V v[K];
  explicit Pattern(const T* c) {
    T lay[K * N];
    for (int i = 0; i < K * N; ++i) lay[i] = c[i % P];
    for (int k = 0; k < K; ++k) v[k] = pk::loadu(lay + k * N);
  }
};

// periodic: d[x] = op(s[x], c[x mod P]) for x < n (the row starts at a pixel).
template <int P, class T, class Op> inline void periodic(const Op& op, const T* s, const T* c, T* d, size_t n) {
  const Pattern<T, P> pat(c);
  constexpr size_t N = size_t(pk::lanes<T>), K = size_t(Pattern<T, P>::K), B = K * N;
  size_t x = 0;
  if constexpr (K == 1) {
    for (; x + 4 * N <= n; x += 4 * N) {
      const pk::V r0 = op.many(pk::loadu(s + x), pat.v[0]);
      const pk::V r1 = op.many(pk::loadu(s + x + N), pat.v[0]);
      const pk::V r2 = op.many(pk::loadu(s + x + 2 * N), pat.v[0]);
      const pk::V r3 = op.many(pk::loadu(s + x + 3 * N), pat.v[0]);
      pk::storeu(d + x, r0);
      pk::storeu(d + x + N, r1);
      pk::storeu(d + x + 2 * N, r2);
      pk::storeu(d + x + 3 * N, r3);
    }
  }
  for (; x + B <= n; x += B)
    for (size_t k = 0; k < K; ++k) pk::storeu(d + x + k * N, op.many(pk::loadu(s + x + k * N), pat.v[k]));
  for (; x < n; ++x) put(d, x, op.one(get(s, x), c[x % size_t(P)]));
}

// per_channel: d[x] = op[c](s[x]) with c = x mod P the channel (P = 3, or 4 with the fourth
// sample, the alpha, left 0 for the caller to drop): every vector goes through the three ops
// and each lane keeps the result of its own channel through a mask of the same period.
template <int P, class T, class Op> inline void per_channel(const Op (&op)[3], const T* s, T* d, size_t n) {
  using Bits = typename UIntOf<sizeof(T)>::type;
  Bits lanes[3][4] = {};
  for (int c = 0; c < 3; ++c) lanes[c][c] = Bits(~Bits(0));
  auto as_t = [](const Bits* b) { return reinterpret_cast<const T*>(b); };
  const Pattern<T, P> m0(as_t(lanes[0])), m1(as_t(lanes[1])), m2(as_t(lanes[2]));
  constexpr size_t N = size_t(pk::lanes<T>), K = size_t(Pattern<T, P>::K), B = K * N;
  size_t x = 0;
  for (; x + B <= n; x += B)
    for (size_t k = 0; k < K; ++k) {
      const pk::V v = pk::loadu(s + x + k * N);
      const pk::V r = pk::or_(pk::or_(pk::and_(op[0].many(v), m0.v[k]), pk::and_(op[1].many(v), m1.v[k])),
                              pk::and_(op[2].many(v), m2.v[k]));
      pk::storeu(d + x + k * N, r);
    }
  for (; x < n; ++x) {
    const size_t c = x % size_t(P);
    put(d, x, op[c < 3 ? c : 0].one(get(s, x)));
  }
}

// colours: an AC4 row of `width` pixels. compute(first sample, block, samples) fills `block`
// with the results of all four samples of the pixels from `first` on; only samples 0..2 of
// each pixel are stored, so the destination alpha is never read or written.
template <class T, class F> inline void colours(T* d, size_t width, F&& compute) {
  constexpr size_t kPixels = 32;
  T block[4 * kPixels];
  for (size_t px = 0; px < width; px += kPixels) {
    const size_t k = width - px < kPixels ? width - px : kPixels;
    compute(4 * px, block, 4 * k);
    for (size_t i = 0; i < k; ++i) std::memcpy(d + 4 * (px + i), block + 4 * i, 3 * sizeof(T));
  }
}

// ---- whole-ROI walks -------------------------------------------------------------------------
// roi_two: two images, layout L (C1: width samples; AC4: width pixels, colours only).
template <class L, class T, class Op>
inline void roi_two(const Op& op, const T* a, int as, const T* b, int bs, T* d, int ds, int width, int height) {
  pk::Scope scope;
  const size_t w = size_t(width);
  for_rows(height, [&](const T* ra, const T* rb, T* rd) {
    if constexpr (kAlpha<L>)
      colours(rd, w, [&](size_t x, T* blk, size_t n) { two(op, ra + x, rb + x, blk, n); });
    else
      two(op, ra, rb, rd, w * L::kCh);
  }, img(a, as), img(b, bs), img(d, ds));
}

// roi_const: an image and one constant per used channel c[0..kUsed-1] (C1: width samples with
// c[0]; C3: width pixels with c[0..2]; AC4: width pixels with c[0..2], colours only).
template <class L, class T, class Op>
inline void roi_const(const Op& op, const T* c, const T* s, int ss, T* d, int ds, int width, int height) {
  pk::Scope scope;
  const size_t w = size_t(width);
  const T pixel[4] = {c[0], L::kUsed > 1 ? c[1] : c[0], L::kUsed > 1 ? c[2] : c[0], T(0)};
  for_rows(height, [&](const T* rs, T* rd) {
    if constexpr (kAlpha<L>)
      colours(rd, w, [&](size_t x, T* blk, size_t n) { periodic<4>(op, rs + x, pixel, blk, n); });
    else
      periodic<L::kCh>(op, rs, pixel, rd, w * L::kCh);
  }, img(s, ss), img(d, ds));
}

// roi_one: one image, layout L (C1 or AC4).
template <class L, class T, class Op> inline void roi_one(const Op& op, const T* s, int ss, T* d, int ds, int width, int height) {
  pk::Scope scope;
  const size_t w = size_t(width);
  for_rows(height, [&](const T* rs, T* rd) {
    if constexpr (kAlpha<L>)
      colours(rd, w, [&](size_t x, T* blk, size_t n) { one(op, rs + x, blk, n); });
    else
      one(op, rs, rd, w * L::kCh);
  }, img(s, ss), img(d, ds));
}

// roi_per_channel: one image, channel c through op[c] (C3 or AC4, colours only).
template <class L, class T, class Op>
inline void roi_per_channel(const Op (&op)[3], const T* s, int ss, T* d, int ds, int width, int height) {
  pk::Scope scope;
  const size_t w = size_t(width);
  for_rows(height, [&](const T* rs, T* rd) {
    if constexpr (kAlpha<L>)
      colours(rd, w, [&](size_t x, T* blk, size_t n) { per_channel<4>(op, rs + x, blk, n); });
    else
      per_channel<3>(op, rs, rd, w * 3);
  }, img(s, ss), img(d, ds));
}

}  // namespace roi

// ---- the kernels -----------------------------------------------------------------------------
// Bitwise logic of two images: dst = src1 op src2 (AC4: colour samples only).
void ownpi_And_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_And_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_And_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_And_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_And_32s_C1R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_And_32s_AC4R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_Or_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_Or_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_Or_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_Or_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_Or_32s_C1R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_Or_32s_AC4R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_Xor_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_Xor_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_Xor_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_Xor_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_Xor_32s_C1R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_Xor_32s_AC4R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height);

// Bitwise logic with a constant, the constant first: C1 dst = src op value; C3 and AC4 channel
// c op pValue[c] (AC4: colour samples only; pValue[0..2] are read).
void ownpi_AndC_8u_C1R(Kvr8u value, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_AndC_8u_C3R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_AndC_8u_AC4R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_AndC_16u_C1R(Kvr16u value, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_AndC_16u_C3R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_AndC_16u_AC4R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_AndC_32s_C1R(Kvr32s value, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_AndC_32s_C3R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_AndC_32s_AC4R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_OrC_8u_C1R(Kvr8u value, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_OrC_8u_C3R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_OrC_8u_AC4R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_OrC_16u_C1R(Kvr16u value, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_OrC_16u_C3R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_OrC_16u_AC4R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_OrC_32s_C1R(Kvr32s value, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_OrC_32s_C3R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_OrC_32s_AC4R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_XorC_8u_C1R(Kvr8u value, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_XorC_8u_C3R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_XorC_8u_AC4R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_XorC_16u_C1R(Kvr16u value, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_XorC_16u_C3R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_XorC_16u_AC4R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_XorC_32s_C1R(Kvr32s value, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_XorC_32s_C3R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);
void ownpi_XorC_32s_AC4R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);

// Multiplication scaled by the type maximum: N(a, b) = floor(a * b / M) (kvri/arith/mul_over_max.h).
// Two images, then an image and a constant placed after srcStep (AC4: colour samples only;
// the product of the source alphas is formed with the rest and dropped).
void ownpi_MulScale_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_MulScale_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_MulScale_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_MulScale_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_MulCScale_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_MulCScale_8u_C3R(const Kvr8u* pSrc, int srcStep, const Kvr8u* pValue, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_MulCScale_8u_AC4R(const Kvr8u* pSrc, int srcStep, const Kvr8u* pValue, Kvr8u* pDst, int dstStep, int width, int height);
void ownpi_MulCScale_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u value, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_MulCScale_16u_C3R(const Kvr16u* pSrc, int srcStep, const Kvr16u* pValue, Kvr16u* pDst, int dstStep, int width, int height);
void ownpi_MulCScale_16u_AC4R(const Kvr16u* pSrc, int srcStep, const Kvr16u* pValue, Kvr16u* pDst, int dstStep, int width, int height);

// Shifts. Every count 0..4294967295 has its result: a count of the sample width or more gives
// 0 (left, unsigned right) or the sign fill (signed right, from the width minus 1 up); counts
// are never reduced modulo the width. C: one count (C1 by value; AC4 uses pCount[0]);
// V: channel c shifted by pCount[c] (C3, AC4). AC4: colour samples only.
void ownpi_LShiftC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, Kvr32u count);
void ownpi_LShiftC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, Kvr32u count);
void ownpi_LShiftC_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, Kvr32u count);
void ownpi_RShiftC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, Kvr32u count);
void ownpi_RShiftC_8s_C1R(const Kvr8s* pSrc, int srcStep, Kvr8s* pDst, int dstStep, int width, int height, Kvr32u count);
void ownpi_RShiftC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, Kvr32u count);
void ownpi_RShiftC_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, Kvr32u count);
void ownpi_RShiftC_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, Kvr32u count);
void ownpi_LShiftC_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_LShiftC_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_LShiftC_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftC_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftC_8s_AC4R(const Kvr8s* pSrc, int srcStep, Kvr8s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftC_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftC_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftC_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_LShiftV_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_LShiftV_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_LShiftV_32s_C3R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_8s_C3R(const Kvr8s* pSrc, int srcStep, Kvr8s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_32s_C3R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_LShiftV_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_LShiftV_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_LShiftV_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_8s_AC4R(const Kvr8s* pSrc, int srcStep, Kvr8s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);
void ownpi_RShiftV_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount);

}  // namespace kvr

#endif  // KVRI_ARITH_ROI_KERNELS_H
