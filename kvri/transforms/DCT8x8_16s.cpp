// kvri/transforms/DCT8x8_16s.cpp: kvriDCT8x8*_16s and the level-shift forms, the 8x8 DCT in 16-bit
// fixed point, defined bit for bit by its integer steps: saturating 16-bit sums and differences,
// the high half of 16 x 16 products, wrapping 16-bit left shifts, wrapping 32-bit sums of products
// and the "| 1" terms. The column passes take the TG/CS constants through high-half products; the
// row passes take per-row matrices (M0 M1 M2 M3 M0 M3 M2 M1) with 32-bit sums.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kvri_transforms.h"

namespace kvr {
namespace {

using i16 = int16_t;
using i32 = int32_t;

constexpr i16 TG1 = 13036, TG2 = 27146, TG3 = -21746, CS4 = -19195, CH4 = 23170;

// M_r[k][n] = round(2^14 w_r sqrt(2) c(k) cos((2n+1) k pi / 16)), w_0 = 1, w_r = sqrt(2) cos(r pi/16).
const int16_t kM[4][8][4] = {
    {{16384, 16384, 16384, 16384}, {22725, 19266, 12873, 4520}, {21407, 8867, -8867, -21407}, {19266, -4520, -22725, -12873}, {16384, -16384, -16384, 16384}, {12873, -22725, 4520, 19266}, {8867, -21407, 21407, -8867}, {4520, -12873, 19266, -22725}},
    {{22725, 22725, 22725, 22725}, {31521, 26722, 17855, 6270}, {29692, 12299, -12299, -29692}, {26722, -6270, -31521, -17855}, {22725, -22725, -22725, 22725}, {17855, -31521, 6270, 26722}, {12299, -29692, 29692, -12299}, {6270, -17855, 26722, -31521}},
    {{21407, 21407, 21407, 21407}, {29692, 25172, 16819, 5906}, {27969, 11585, -11585, -27969}, {25172, -5906, -29692, -16819}, {21407, -21407, -21407, 21407}, {16819, -29692, 5906, 25172}, {11585, -27969, 27969, -11585}, {5906, -16819, 25172, -29692}},
    {{19266, 19266, 19266, 19266}, {26722, 22654, 15137, 5315}, {25172, 10426, -10426, -25172}, {22654, -5315, -26722, -15137}, {19266, -19266, -19266, 19266}, {15137, -26722, 5315, 22654}, {10426, -25172, 25172, -10426}, {5315, -15137, 22654, -26722}},
};

constexpr int kRowMatrix[8] = {0, 1, 2, 3, 0, 3, 2, 1};
constexpr i32 kInvRound[8] = {65536, 5802, 4520, 3408, 2048, 910, 1024, 746};

// The integer operations of the steps.
inline i16 sat(int64_t v) { return i16(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }
inline i16 add(i16 a, i16 b) { return sat(i32(a) + b); }                 // saturating
inline i16 sub(i16 a, i16 b) { return sat(i32(a) - b); }
inline i16 hi(i16 a, i16 b) { return i16((i32(a) * b) >> 16); }          // floor(a b / 65536)
inline i16 shl(i16 a, int n) { return i16(uint16_t(uint16_t(a) << n)); } // wraps
inline i16 or1(i16 a) { return i16(a | 1); }
inline i32 wrap(int64_t v) { return i32(uint32_t(uint64_t(v))); }       // 32-bit sums wrap

void fwd_column(i16* x) {  // x[8 * r] is row r of the column
  const i16 t0 = add(x[0], x[56]), t7 = sub(x[0], x[56]), t1 = add(x[8], x[48]), t6 = sub(x[8], x[48]);
  const i16 t2 = add(x[16], x[40]), t5 = sub(x[16], x[40]), t3 = add(x[24], x[32]), t4 = sub(x[24], x[32]);
  const i16 a0 = shl(t0, 3), a1 = shl(t1, 3), a2 = shl(t2, 3), a3 = shl(t3, 3);
  const i16 p03 = add(a0, a3), m03 = sub(a0, a3), p12 = add(a1, a2), m12 = sub(a1, a2);
  const i16 y0 = add(p03, p12), y4 = sub(p03, p12);
  const i16 y2 = or1(add(hi(m12, TG2), m03)), y6 = or1(sub(hi(m03, TG2), m12));
  const i16 b6 = shl(t6, 4), b5 = shl(t5, 4);
  const i16 p = or1(hi(add(b6, b5), CH4)), m = hi(sub(b6, b5), CH4);
  const i16 b4 = shl(t4, 3), b7 = shl(t7, 3);
  const i16 p4 = add(b4, m), m4 = sub(b4, m), p7 = add(b7, p), m7 = sub(b7, p);
  const i16 y1 = or1(add(hi(p4, TG1), p7)), y7 = sub(hi(p7, TG1), p4);
  const i16 y3 = sub(m7, add(hi(m4, TG3), m4)), y5 = add(add(hi(m7, TG3), m7), m4);
  const i16 y[8] = {y0, y1, y2, y3, y4, y5, y6, y7};
  for (int k = 0; k < 8; ++k) x[8 * k] = y[k];
}

void fwd_row(i16* x, int j) {
  const i16(*M)[4] = kM[kRowMatrix[j]];
  i16 s[4], d[4];
  for (int i = 0; i < 4; ++i) s[i] = add(x[i], x[7 - i]), d[i] = sub(x[i], x[7 - i]);
  for (int k = 0; k < 8; ++k) {
    const i16* v = k % 2 ? d : s;
    int64_t acc = 524288;
    for (int i = 0; i < 4; ++i) acc += i32(M[k][i]) * v[i];
    x[k] = sat(wrap(acc) >> 20);
  }
}

void inv_row(const i16* X, i16* out, int j) {
  const i16(*M)[4] = kM[kRowMatrix[j]];
  i16 r[8];
  for (int n = 0; n < 4; ++n) {
    const i32 a = wrap(int64_t(M[0][n]) * X[0] + int64_t(M[4][n]) * X[4] + int64_t(M[2][n]) * X[2] + int64_t(M[6][n]) * X[6]);
    const i32 b = wrap(int64_t(M[1][n]) * X[1] + int64_t(M[5][n]) * X[5] + int64_t(M[3][n]) * X[3] + int64_t(M[7][n]) * X[7]);
    r[n] = sat(wrap(int64_t(a) + kInvRound[j] + b) >> 12);
    r[7 - n] = sat(wrap(int64_t(a) + kInvRound[j] - b) >> 12);
  }
  std::memcpy(out, r, sizeof(r));
}

void inv_column(i16* x) {
  const i16 y0 = x[0], y1 = x[8], y2 = x[16], y3 = x[24], y4 = x[32], y5 = x[40], y6 = x[48], y7 = x[56];
  const i16 u5 = add(hi(y5, TG3), y5), u3 = add(hi(y3, TG3), y3), p35 = add(u5, y3), m35 = sub(y5, u3);
  const i16 p17 = add(hi(y7, TG1), y1), m17 = sub(hi(y1, TG1), y7);
  const i16 b0 = add(p17, p35), e = sub(p17, p35), b3 = add(m17, m35), h = sub(m17, m35);
  const i16 s1 = add(e, h), b1 = add(s1, hi(s1, CS4)), s2 = sub(e, h), b2 = add(hi(s2, CS4), s2);
  const i16 p26 = add(hi(y6, TG2), y2), m26 = sub(hi(y2, TG2), y6), p04 = add(y4, y0), m04 = sub(y0, y4);
  const i16 a0 = add(p04, p26), a3 = sub(p04, p26), a1 = add(m04, m26), a2 = sub(m04, m26);
  x[0] = i16(add(b0, a0) >> 5), x[56] = i16(sub(a0, b0) >> 5);
  x[8] = i16(add(a1, b1) >> 5), x[48] = i16(sub(a1, b1) >> 5);
  x[16] = i16(add(a2, b2) >> 5), x[40] = i16(sub(a2, b2) >> 5);
  x[24] = i16(add(b3, a3) >> 5), x[32] = i16(sub(a3, b3) >> 5);
}

}  // namespace

// The kernels; source and destination block may be the same.
void dct_8x8_fwd_16s(const Kvr16s* src, Kvr16s* dst) {
  if (src != dst) std::memcpy(dst, src, 128);  // the column pass reads all rows of a column first
  for (int c = 0; c < 8; ++c) fwd_column(dst + c);
  for (int j = 0; j < 8; ++j) fwd_row(dst + 8 * j, j);
}
void dct_8x8_inv_16s(const Kvr16s* src, Kvr16s* dst) {
  for (int j = 0; j < 8; ++j) inv_row(src + 8 * j, dst + 8 * j, j);
  for (int c = 0; c < 8; ++c) inv_column(dst + c);
}
void own_8x8_LS_8u16s(const Kvr8u* src, int srcStep, Kvr16s* dst, Kvr16s add) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) dst[8 * r + c] = i16(uint16_t(src[ptrdiff_t(r) * srcStep + c] + uint16_t(add)));
}
void own_8x8_LSClip_16s8u(const Kvr16s* src, Kvr8u* dst, int dstStep, Kvr16s add, Kvr8u lo, Kvr8u hi) {
  const bool clip = !(lo == 0 && hi == 255);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      int t = i16(uint16_t(uint16_t(src[8 * r + c]) + uint16_t(add)));
      t = t < 0 ? 0 : t > 255 ? 255 : t;
      if (clip) {
        t = t < lo ? lo : t;
        t = t > hi ? hi : t;
      }
      dst[ptrdiff_t(r) * dstStep + c] = Kvr8u(t);
    }
}

}  // namespace kvr

extern "C" {

KvrStatus kvriDCT8x8Fwd_16s_C1(const Kvr16s* pSrc, Kvr16s* pDst) {
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  kvr::dct_8x8_fwd_16s(pSrc, pDst);
  return kvrStatusOk;
}
KvrStatus kvriDCT8x8Fwd_16s_C1I(Kvr16s* pSrcDst) {
  if (!pSrcDst) return kvrStatusNullPointer;
  kvr::dct_8x8_fwd_16s(pSrcDst, pSrcDst);
  return kvrStatusOk;
}
KvrStatus kvriDCT8x8Inv_16s_C1(const Kvr16s* pSrc, Kvr16s* pDst) {
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  kvr::dct_8x8_inv_16s(pSrc, pDst);
  return kvrStatusOk;
}
KvrStatus kvriDCT8x8Inv_16s_C1I(Kvr16s* pSrcDst) {
  if (!pSrcDst) return kvrStatusNullPointer;
  kvr::dct_8x8_inv_16s(pSrcDst, pSrcDst);
  return kvrStatusOk;
}
KvrStatus kvriDCT8x8FwdLS_8u16s_C1R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, Kvr16s addVal) {
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  if (srcStep < 1) return kvrStatusBadStep;
  kvr::own_8x8_LS_8u16s(pSrc, srcStep, pDst, addVal);
  kvr::dct_8x8_fwd_16s(pDst, pDst);
  return kvrStatusOk;
}
KvrStatus kvriDCT8x8InvLSClip_16s8u_C1R(const Kvr16s* pSrc, Kvr8u* pDst, int dstStep, Kvr16s addVal, Kvr8u clipDown,
                                        Kvr8u clipUp) {
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  if (dstStep < 1) return kvrStatusBadStep;
  alignas(16) Kvr16s tmp[64];
  kvr::dct_8x8_inv_16s(pSrc, tmp);
  kvr::own_8x8_LSClip_16s8u(tmp, pDst, dstStep, addVal, clipDown, clipUp);
  return kvrStatusOk;
}

}  // extern "C"
