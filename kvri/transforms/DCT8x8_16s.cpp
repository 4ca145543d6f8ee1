// kvri/transforms/DCT8x8_16s.cpp: kvriDCT8x8*_16s and the level-shift forms, the 8x8 DCT in 16-bit
// fixed point, defined bit for bit by its integer steps: saturating 16-bit sums and differences,
// the high half of 16 x 16 products, wrapping 16-bit left shifts, wrapping 32-bit sums of products
// and the "| 1" terms. The column passes take the TG/CS constants through high-half products; the
// row passes take per-row matrices (M0 M1 M2 M3 M0 M3 M2 M1) with 32-bit sums. Both passes run in
// packed lanes, each beside a scalar reference of the same steps.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kvri_transforms.h"
#include "common/pk.h"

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

// The column passes are written once over an operation set: S on single 16-bit values (the
// reference), P on pk::V lanes, a lane per column (4 columns at a time on x86, 8 on x86_64). Both
// run the same steps, so the packed kernel gives the reference's bits.
struct S {
  using T = i16;
  static T add(T a, T b) { return kvr::add(a, b); }
  static T sub(T a, T b) { return kvr::sub(a, b); }
  static T hi(T a, i16 c) { return kvr::hi(a, c); }
  static T shl(T a, int n) { return kvr::shl(a, n); }
  static T or1(T a) { return kvr::or1(a); }
  static T sra(T a, int n) { return T(a >> n); }
};
struct P {
  using T = pk::V;
  static T add(T a, T b) { return pk::adds_s16(a, b); }
  static T sub(T a, T b) { return pk::subs_s16(a, b); }
  static T hi(T a, i16 c) { return pk::mulhi_s16(a, pk::set1_16(c)); }
  static T shl(T a, int n) { return pk::sll16(a, n); }
  static T or1(T a) { return pk::or_(a, pk::set1_16(1)); }
  static T sra(T a, int n) { return pk::sra16(a, n); }
};

template <class O> void fwd_column_steps(typename O::T* x) {  // x[r]: row r
  using T = typename O::T;
  const T t0 = O::add(x[0], x[7]), t7 = O::sub(x[0], x[7]), t1 = O::add(x[1], x[6]), t6 = O::sub(x[1], x[6]);
  const T t2 = O::add(x[2], x[5]), t5 = O::sub(x[2], x[5]), t3 = O::add(x[3], x[4]), t4 = O::sub(x[3], x[4]);
  const T a0 = O::shl(t0, 3), a1 = O::shl(t1, 3), a2 = O::shl(t2, 3), a3 = O::shl(t3, 3);
  const T p03 = O::add(a0, a3), m03 = O::sub(a0, a3), p12 = O::add(a1, a2), m12 = O::sub(a1, a2);
  const T b6 = O::shl(t6, 4), b5 = O::shl(t5, 4);
  const T p = O::or1(O::hi(O::add(b6, b5), CH4)), m = O::hi(O::sub(b6, b5), CH4);
  const T b4 = O::shl(t4, 3), b7 = O::shl(t7, 3);
  const T p4 = O::add(b4, m), m4 = O::sub(b4, m), p7 = O::add(b7, p), m7 = O::sub(b7, p);
  x[0] = O::add(p03, p12);
  x[4] = O::sub(p03, p12);
  x[2] = O::or1(O::add(O::hi(m12, TG2), m03));
  x[6] = O::or1(O::sub(O::hi(m03, TG2), m12));
  x[1] = O::or1(O::add(O::hi(p4, TG1), p7));
  x[7] = O::sub(O::hi(p7, TG1), p4);
  x[3] = O::sub(m7, O::add(O::hi(m4, TG3), m4));
  x[5] = O::add(O::add(O::hi(m7, TG3), m7), m4);
}

template <class O> void inv_column_steps(typename O::T* y) {
  using T = typename O::T;
  const T u5 = O::add(O::hi(y[5], TG3), y[5]), u3 = O::add(O::hi(y[3], TG3), y[3]);
  const T p35 = O::add(u5, y[3]), m35 = O::sub(y[5], u3);
  const T p17 = O::add(O::hi(y[7], TG1), y[1]), m17 = O::sub(O::hi(y[1], TG1), y[7]);
  const T b0 = O::add(p17, p35), e = O::sub(p17, p35), b3 = O::add(m17, m35), h = O::sub(m17, m35);
  const T s1 = O::add(e, h), b1 = O::add(s1, O::hi(s1, CS4)), s2 = O::sub(e, h), b2 = O::add(O::hi(s2, CS4), s2);
  const T p26 = O::add(O::hi(y[6], TG2), y[2]), m26 = O::sub(O::hi(y[2], TG2), y[6]);
  const T p04 = O::add(y[4], y[0]), m04 = O::sub(y[0], y[4]);
  const T a0 = O::add(p04, p26), a3 = O::sub(p04, p26), a1 = O::add(m04, m26), a2 = O::sub(m04, m26);
  y[0] = O::sra(O::add(b0, a0), 5), y[7] = O::sra(O::sub(a0, b0), 5);
  y[1] = O::sra(O::add(a1, b1), 5), y[6] = O::sra(O::sub(a1, b1), 5);
  y[2] = O::sra(O::add(a2, b2), 5), y[5] = O::sra(O::sub(a2, b2), 5);
  y[3] = O::sra(O::add(b3, a3), 5), y[4] = O::sra(O::sub(a3, b3), 5);
}

}  // namespace

// One column at element stride 8 (the reference), and all eight columns in packed lanes.
void own_8x8_ColFwd_one(i16* block, int col) {
  i16 x[8];
  for (int r = 0; r < 8; ++r) x[r] = block[8 * r + col];
  fwd_column_steps<S>(x);
  for (int r = 0; r < 8; ++r) block[8 * r + col] = x[r];
}
void own_8x8_ColInv_one(i16* block, int col) {
  i16 y[8];
  for (int r = 0; r < 8; ++r) y[r] = block[8 * r + col];
  inv_column_steps<S>(y);
  for (int r = 0; r < 8; ++r) block[8 * r + col] = y[r];
}
template <bool Inv> void columns_many(i16* block) {
  constexpr int N = pk::lanes<int16_t>;
  static_assert(8 % N == 0, "whole columns per vector");
  for (int c = 0; c < 8; c += N) {
    pk::V v[8];
    for (int r = 0; r < 8; ++r) v[r] = pk::loadu(block + 8 * r + c);
    if (Inv)
      inv_column_steps<P>(v);
    else
      fwd_column_steps<P>(v);
    for (int r = 0; r < 8; ++r) pk::storeu(block + 8 * r + c, v[r]);
  }
}
void own_8x8_ColFwd_many(i16* block) { columns_many<false>(block); }
void own_8x8_ColInv_many(i16* block) { columns_many<true>(block); }

namespace {

// The row passes. Row j takes matrix M = kM[kRowMatrix[j]]. Forward: s_i = x_i (+) x_(7-i),
// d_i = x_i (-) x_(7-i), X_k = sat(wrap(2^19 + sum_i M[k][i] v_i) >> 20) with v = s for even k and
// d for odd k. Inverse: a_n = wrap(sum over even k of M[k][n] X_k), b_n the same over odd k,
// r_n = sat(wrap(a_n + R_j + b_n) >> 12), r_(7-n) = sat(wrap(a_n + R_j - b_n) >> 12).
void fwd_row_one(i16* x, int j) {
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

void inv_row_one(const i16* X, i16* out, int j) {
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

// The same rows in packed lanes, a 32-bit lane per output: each lane takes one multiply-add of a
// broadcast pair of inputs with its own pair of matrix entries (the wrapping 32-bit sums of paired
// products), two of them summed with wrapping adds, then the arithmetic shift and a pack with
// signed saturation; modulo 2^32 the sums are the reference's, so the bits are its bits. The
// entries are laid out per matrix, input pair and output: kFwdPairs[m][p][k] = (M[k][2p],
// M[k][2p+1]); kInvPairs[m][q][o] = the entries of M for inputs (0, 4), (2, 6), (1, 5), (3, 7) at
// column n = o for o < 4 and n = 7 - o above, so the outputs 4..7 need no reversal.
struct RowPairs {
  alignas(16) int16_t fwd[4][2][8][2];
  alignas(16) int16_t inv[4][4][8][2];
};
const RowPairs& row_pairs() {
  static const RowPairs t = [] {
    RowPairs r{};
    static const int kInvIn[4][2] = {{0, 4}, {2, 6}, {1, 5}, {3, 7}};
    for (int m = 0; m < 4; ++m)
      for (int o = 0; o < 8; ++o) {
        for (int p = 0; p < 2; ++p) r.fwd[m][p][o][0] = kM[m][o][2 * p], r.fwd[m][p][o][1] = kM[m][o][2 * p + 1];
        const int n = o < 4 ? o : 7 - o;
        for (int q = 0; q < 4; ++q) r.inv[m][q][o][0] = kM[m][kInvIn[q][0]][n], r.inv[m][q][o][1] = kM[m][kInvIn[q][1]][n];
      }
    return r;
  }();
  return t;
}

inline int32_t pair32(i16 lo, i16 hi) { return int32_t(uint32_t(uint16_t(lo)) | uint32_t(uint16_t(hi)) << 16); }

void fwd_row_many(i16* x, int j) {
  constexpr int L = pk::lanes<int32_t>;
  const RowPairs& t = row_pairs();
  const int m = kRowMatrix[j];
  i16 s[4], d[4];
  for (int i = 0; i < 4; ++i) s[i] = add(x[i], x[7 - i]), d[i] = sub(x[i], x[7 - i]);
  // Lanes alternate the s pair (even outputs) and the d pair (odd outputs).
  const pk::V v0 = pk::unpacklo32(pk::set1_32(pair32(s[0], s[1])), pk::set1_32(pair32(d[0], d[1])));
  const pk::V v1 = pk::unpacklo32(pk::set1_32(pair32(s[2], s[3])), pk::set1_32(pair32(d[2], d[3])));
  const pk::V round = pk::set1_32(524288);
  pk::V g[8 / L];
  for (int k = 0; k < 8; k += L) {
    const pk::V sum = pk::add32(pk::madd16(v0, pk::loadu(t.fwd[m][0][k])), pk::madd16(v1, pk::loadu(t.fwd[m][1][k])));
    g[k / L] = pk::sra32(pk::add32(sum, round), 20);
  }
  for (int k = 0; k < 8 / L; k += 2) pk::storeu(x + k * L, pk::packs_s32(g[k], g[k + 1]));
}

void inv_row_many(const i16* X, i16* out, int j) {
  constexpr int L = pk::lanes<int32_t>;
  const RowPairs& t = row_pairs();
  const int m = kRowMatrix[j];
  const pk::V e0 = pk::set1_32(pair32(X[0], X[4])), e1 = pk::set1_32(pair32(X[2], X[6]));
  const pk::V o0 = pk::set1_32(pair32(X[1], X[5])), o1 = pk::set1_32(pair32(X[3], X[7]));
  const pk::V round = pk::set1_32(kInvRound[j]);
  pk::V g[8 / L];
  for (int o = 0; o < 8; o += L) {
    const pk::V a = pk::add32(pk::madd16(e0, pk::loadu(t.inv[m][0][o])), pk::madd16(e1, pk::loadu(t.inv[m][1][o])));
    const pk::V b = pk::add32(pk::madd16(o0, pk::loadu(t.inv[m][2][o])), pk::madd16(o1, pk::loadu(t.inv[m][3][o])));
    const pk::V ar = pk::add32(a, round);
    g[o / L] = pk::sra32(o < 4 ? pk::add32(ar, b) : pk::sub32(ar, b), 12);
  }
  alignas(16) i16 r[8];  // the source row may be the destination row: every input is in registers
  for (int o = 0; o < 8 / L; o += 2) pk::storeu(r + o * L, pk::packs_s32(g[o], g[o + 1]));
  std::memcpy(out, r, sizeof(r));
}

}  // namespace

// The row passes over a block: the scalar reference and the packed kernel.
void own_8x8_RowFwd_one(i16* block) {
  for (int j = 0; j < 8; ++j) fwd_row_one(block + 8 * j, j);
}
void own_8x8_RowInv_one(const i16* src, i16* dst) {
  for (int j = 0; j < 8; ++j) inv_row_one(src + 8 * j, dst + 8 * j, j);
}
void own_8x8_RowFwd_many(i16* block) {
  pk::Scope scope;
  for (int j = 0; j < 8; ++j) fwd_row_many(block + 8 * j, j);
}
void own_8x8_RowInv_many(const i16* src, i16* dst) {
  pk::Scope scope;
  for (int j = 0; j < 8; ++j) inv_row_many(src + 8 * j, dst + 8 * j, j);
}

// The kernels; source and destination block may be the same.
void dct_8x8_fwd_16s(const Kvr16s* src, Kvr16s* dst) {
  pk::Scope scope;
  if (src != dst) std::memcpy(dst, src, 128);  // the column pass reads all rows of a column first
  own_8x8_ColFwd_many(dst);
  own_8x8_RowFwd_many(dst);
}
void dct_8x8_inv_16s(const Kvr16s* src, Kvr16s* dst) {
  pk::Scope scope;
  own_8x8_RowInv_many(src, dst);
  own_8x8_ColInv_many(dst);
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
