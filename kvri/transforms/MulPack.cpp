// kvri/transforms/MulPack.cpp: kvriMulPack_* and kvriMulPackConj_32f_*, the product and the
// conjugate product of Pack2D spectra, cell by cell: float, and 16s and 32s scaled.
//
// Integer forms: each product is formed exactly, multiplied by 2^-sf rounded toward minus infinity
// (an arithmetic shift, no rounding constant) and saturated. Everything stays within int64 (there
// is no 128-bit integer on i386): the only sum that can leave it, the imaginary part 2^63 of a
// 32s cell whose four components are -2^31, is halved before it is formed for a positive sf and
// is known to saturate for sf <= 0.
//
// On the x87 unit with float operands: each product of two floats is exact in extended precision,
// the two products of a complex part are summed with one rounding to the 64-bit significand, and
// the result is rounded once to float when stored, all under the caller's control word. No
// clamping: overflow gives infinities, NaNs propagate.
#include <cstdint>
#include <limits>

#include "kvri_transforms.h"
#include "kvri/transforms/pack2d.h"
#include "common/pk.h"
#include "common/x87.h"

namespace kvr {
namespace {

using ext = long double;

template <bool Conj> struct MulPack32f {
  int row_pairs(const float* s, const float* d, float* o, int pairs, int pix) const {
    return pack2d::row_run(*this, s, d, o, pairs, pix);
  }
  float real(float s, float d) const {
    float r;
    x87::stp(&r, ext(s) * ext(d));
    return r;
  }
  // Product: (sr dr - si di, sr di + si dr); conjugate product s conj(d): (sr dr + si di, si dr - sr di).
  void cplx(float sr, float si, float dr, float di, float& re, float& im) const {
    const ext a = sr, b = si, c = dr, e = di;
    x87::stp(&re, Conj ? a * c + b * e : a * c - b * e);
    x87::stp(&im, Conj ? b * c - a * e : a * e + b * c);
  }
};

// floor(x * 2^-sf) saturated to T, for any sf (beyond the fixed ranges the rule extends: 0 or -1
// above, the bound of the sign below), without an undefined shift.
template <class T> T sat_shift(int64_t x, int sf) {
  constexpr int64_t hi = std::numeric_limits<T>::max(), lo = std::numeric_limits<T>::min();
  if (sf >= 0) {
    const int64_t v = sf >= 63 ? (x < 0 ? -1 : 0) : (x >> sf);
    return T(v > hi ? hi : v < lo ? lo : v);
  }
  const int n = sf < -62 ? 63 : -sf;
  if (x == 0) return 0;
  if (n >= 32 || x > (hi >> n)) return x > 0 ? T(hi) : T(lo);
  if (x < (lo >> n)) return T(lo);
  const int64_t v = x * (int64_t(1) << n);  // |x| is small enough here; -1 << 16 still clamps
  return T(v < lo ? lo : v);
}

// One-channel 16s horizontal pairs in packed lanes, pairs (re, im) side by side, for sf >= 1:
//   re: madd of (s.re, s.im) with (d.re, -d.im), where -(-32768) enters as 32767 and s.im is added
//       back to the 32-bit sum, which restores the exact value;
//   im: madd of (s.re, s.im) with (d.im, d.re); the one sum beyond 32 bits, 2^31 (all four
//       components -32768), is held as -2^31 and shifted as the unsigned 2^31;
// then an arithmetic shift by sf (floor) and a pack with signed saturation: the scalar rule's bits.
// Returns the pairs done, a multiple of the pairs per vector.
int ownpi_MulPack_16s_C1(const int16_t* s, const int16_t* d, int16_t* o, int pairs, int sf) {
  constexpr int per = pk::lanes<int16_t> / 2;
  if (pairs < per) return 0;
  pk::Scope scope;
  const pk::V imLanes = pk::set1_32(int32_t(0xFFFF0000u)), min16 = pk::set1_16(-32768), min32 = pk::set1_32(INT32_MIN);
  int k = 0;
  for (; k + per <= pairs; k += per) {
    const pk::V a = pk::loadu(s + 2 * k), b = pk::loadu(d + 2 * k);
    const pk::V bNeg = pk::select(imLanes, pk::subs_s16(pk::zero(), b), b);
    const pk::V fix = pk::and_(pk::and_(pk::cmpeq16(b, min16), imLanes), a);
    const pk::V re = pk::add32(pk::madd16(a, bNeg), pk::sra32(fix, 16));
    const pk::V im = pk::madd16(a, pk::or_(pk::sll32(b, 16), pk::srl32(b, 16)));
    const pk::V imS = pk::select(pk::cmpeq32(im, min32), pk::srl32(im, sf), pk::sra32(im, sf));
    const pk::V reS = pk::sra32(re, sf);
    pk::storeu(o + 2 * k, pk::packs_s32(pk::unpacklo32(reS, imS), pk::unpackhi32(reS, imS)));
  }
  return k;
}

template <class T> struct MulPackInt {
  int sf;
  int row_pairs(const T* s, const T* d, T* o, int pairs, int pix) const {
    int done = 0;
    if constexpr (sizeof(T) == 2) {
      if (pix == 1 && sf >= 1) done = ownpi_MulPack_16s_C1(s, d, o, pairs, sf);
    }
    const int at = done * 2 * pix;
    return done + pack2d::row_run(*this, s + at, d + at, o + at, pairs - done, pix);
  }
  T real(T s, T d) const { return sat_shift<T>(int64_t(s) * d, sf); }
  void cplx(T sr, T si, T dr, T di, T& re, T& im) const {
    re = sat_shift<T>(int64_t(sr) * dr - int64_t(si) * di, sf);
    const int64_t p1 = int64_t(sr) * di, p2 = int64_t(si) * dr;
    if (sf > 0) {
      // floor(x / 2) as ceil((p1 + p2 - 1) / 2), which never leaves int64; then sf - 1 more bits.
      const int64_t v = p1 + (p2 - 1);
      im = sat_shift<T>((v >> 1) + (v & 1), sf - 1);
    } else if (sizeof(T) == 4 && p1 == (int64_t(1) << 62)) {
      im = std::numeric_limits<T>::max();  // x >= 2^31: saturates at every sf <= 0
    } else {
      im = sat_shift<T>(p1 + p2, sf);
    }
  }
};

template <class T>
KvrStatus mul_int(const T* s, int sStep, const T* d, int dStep, T* o, int oStep, KvriSize roi, int pix, int sf) {
  if (!s || !d || !o) return kvrStatusNullPointer;
  if (sStep < 1 || dStep < 1 || oStep < 1) return kvrStatusBadStep;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  constexpr int e = int(sizeof(T));
  pack2d::walk<T>({s, sStep / e}, {d, dStep / e}, {o, oStep / e}, roi.width, roi.height, pix, pix == 1 ? 1 : 3,
                  MulPackInt<T>{sf});
  return kvrStatusOk;
}

// Checks: pointers -8, steps -14, size -6; steps in whole floats.
template <bool Conj>
KvrStatus mul(const float* s, int sStep, const float* d, int dStep, float* o, int oStep, KvriSize roi, int pix) {
  if (!s || !d || !o) return kvrStatusNullPointer;
  if (sStep < 1 || dStep < 1 || oStep < 1) return kvrStatusBadStep;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  pack2d::walk<float>({s, sStep / 4}, {d, dStep / 4}, {o, oStep / 4}, roi.width, roi.height, pix, pix == 1 ? 1 : 3,
                      MulPack32f<Conj>{});
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

extern "C" {

KvrStatus kvriMulPack_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 1);
}
KvrStatus kvriMulPack_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 3);
}
KvrStatus kvriMulPack_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 4);
}
KvrStatus kvriMulPack_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                              int dstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 1);
}
KvrStatus kvriMulPack_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                              int dstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 3);
}
KvrStatus kvriMulPack_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                               int dstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 4);
}
KvrStatus kvriMulPackConj_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 1);
}
KvrStatus kvriMulPackConj_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 3);
}
KvrStatus kvriMulPackConj_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep,
                                    KvriSize roiSize) {
  return kvr::mul<true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 4);
}

KvrStatus kvriMulPack_16s_C1IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 1, scaleFactor);
}
KvrStatus kvriMulPack_16s_C1RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 1, scaleFactor);
}
KvrStatus kvriMulPack_16s_C3IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 3, scaleFactor);
}
KvrStatus kvriMulPack_16s_C3RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 3, scaleFactor);
}
KvrStatus kvriMulPack_16s_AC4IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 4, scaleFactor);
}
KvrStatus kvriMulPack_16s_AC4RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 4, scaleFactor);
}
KvrStatus kvriMulPack_32s_C1IRSfs(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 1, scaleFactor);
}
KvrStatus kvriMulPack_32s_C1RSfs(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 1, scaleFactor);
}
KvrStatus kvriMulPack_32s_C3IRSfs(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 3, scaleFactor);
}
KvrStatus kvriMulPack_32s_C3RSfs(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 3, scaleFactor);
}
KvrStatus kvriMulPack_32s_AC4IRSfs(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 4, scaleFactor);
}
KvrStatus kvriMulPack_32s_AC4RSfs(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 4, scaleFactor);
}

}  // extern "C"
