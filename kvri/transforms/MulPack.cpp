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
#include <type_traits>

#include "kvri_transforms.h"
#include "kvri/transforms/mulpack.h"
#include "kvri/transforms/pack2d.h"
#include "common/pk.h"
#include "common/x87.h"

namespace kvr {
namespace {

using ext = long double;

template <bool Conj, int Pix> struct MulPack32f {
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
  void edge(const float* s, const float* d, float* o, int pairs) const {
    pack2d::row_run<Pix>([this](float a, float b, float c, float e, float& re, float& im) { cplx(a, b, c, e, re, im); },
                         s, d, o, pairs);
  }
  void rows2(const float* s0, const float* d0, float* o0, const float* s1, const float* d1, float* o1, int pairs) const {
    edge(s0, d0, o0, pairs);
    edge(s1, d1, o1, pairs);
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

// The loop a kernel chooses once per call, by the scale factor.
enum class Sf { Zero, One, Pos, Neg };
inline Sf mode_of(int sf) { return sf == 0 ? Sf::Zero : sf == 1 ? Sf::One : sf > 0 ? Sf::Pos : Sf::Neg; }

// The scaled product of one complex cell, exact within int64.
template <class T, Sf M> void cell_int(T sr, T si, T dr, T di, int sf, T& re, T& im) {
  re = sat_shift<T>(int64_t(sr) * dr - int64_t(si) * di, sf);
  const int64_t p1 = int64_t(sr) * di, p2 = int64_t(si) * dr;
  if constexpr (M == Sf::One || M == Sf::Pos) {
    // floor(x / 2) as ceil((p1 + p2 - 1) / 2), which never leaves int64; then sf - 1 more bits.
    const int64_t v = p1 + (p2 - 1);
    im = sat_shift<T>((v >> 1) + (v & 1), sf - 1);
  } else {
    if (sizeof(T) == 4 && p1 == (int64_t(1) << 62))
      im = std::numeric_limits<T>::max();  // x >= 2^31: saturates at every sf <= 0
    else
      im = sat_shift<T>(p1 + p2, sf);
  }
}

template <class T> void cell_any(T sr, T si, T dr, T di, int sf, T& re, T& im) {
  switch (mode_of(sf)) {
    case Sf::Zero: return cell_int<T, Sf::Zero>(sr, si, dr, di, sf, re, im);
    case Sf::One: return cell_int<T, Sf::One>(sr, si, dr, di, sf, re, im);
    case Sf::Pos: return cell_int<T, Sf::Pos>(sr, si, dr, di, sf, re, im);
    default: return cell_int<T, Sf::Neg>(sr, si, dr, di, sf, re, im);
  }
}

// A scalar run of pairs of one row with the loop of the scale factor's mode.
template <int Pix, class T> void run_int(const T* s, const T* d, T* o, int sf, int pairs) {
  auto go = [&](auto m) {
    constexpr Sf M = decltype(m)::value;
    pack2d::row_run<Pix>([sf](T a, T b, T c, T e, T& re, T& im) { cell_int<T, M>(a, b, c, e, sf, re, im); }, s, d, o,
                         pairs);
  };
  switch (mode_of(sf)) {
    case Sf::Zero: return go(std::integral_constant<Sf, Sf::Zero>{});
    case Sf::One:
    case Sf::Pos: return go(std::integral_constant<Sf, Sf::Pos>{});
    default: return go(std::integral_constant<Sf, Sf::Neg>{});
  }
}

// Horizontal pairs held as (re, im) side by side, in packed lanes:
//   re: madd of (s.re, s.im) with (d.re, -d.im), where -(-32768) enters as 32767 and s.im is added
//       back to the 32-bit sum, which restores the exact value;
//   im: madd of (s.re, s.im) with (d.im, d.re); the one sum beyond 32 bits, 2^31 (all four
//       components -32768), is held as -2^31 and stands for +2^31;
// then, by the mode: sf >= 1 an arithmetic shift (the 2^31 lanes a logical one) and a pack with
// signed saturation; sf 0 the pack (2^31 saturates); sf < 0 the pack, each value in the upper half
// of a 32-bit lane shifted right by 16 + sf (sf below -16 acts as -16: every non-zero value already
// saturates) and packed again. That is the scalar rule's bits. The pairs past the last whole
// vector take the scalar rule.
template <Sf M> void pairs_packed(const int16_t* s, const int16_t* d, int16_t* o, int sf, int pairs) {
  constexpr int per = pk::lanes<int16_t> / 2;
  const int sh = M == Sf::One ? 1 : sf;
  const int up = M == Sf::Neg ? (sf < -16 ? 0 : 16 + sf) : 0;
  const pk::V imLanes = pk::set1_32(int32_t(0xFFFF0000u)), min16 = pk::set1_16(-32768), min32 = pk::set1_32(INT32_MIN);
  const pk::V max32 = pk::set1_32(INT32_MAX);
  int k = 0;
  for (; k + per <= pairs; k += per) {
    const pk::V a = pk::loadu(s + 2 * k), b = pk::loadu(d + 2 * k);
    const pk::V bNeg = pk::select(imLanes, pk::subs_s16(pk::zero(), b), b);
    const pk::V fix = pk::and_(pk::and_(pk::cmpeq16(b, min16), imLanes), a);
    const pk::V re = pk::add32(pk::madd16(a, bNeg), pk::sra32(fix, 16));
    const pk::V im = pk::madd16(a, pk::or_(pk::sll32(b, 16), pk::srl32(b, 16)));
    const pk::V big = pk::cmpeq32(im, min32);
    pk::V out;
    if constexpr (M == Sf::One || M == Sf::Pos) {
      const pk::V imS = pk::select(big, pk::srl32(im, sh), pk::sra32(im, sh));
      const pk::V reS = pk::sra32(re, sh);
      out = pk::packs_s32(pk::unpacklo32(reS, imS), pk::unpackhi32(reS, imS));
    } else {
      const pk::V imC = pk::select(big, max32, im);
      out = pk::packs_s32(pk::unpacklo32(re, imC), pk::unpackhi32(re, imC));
      if constexpr (M == Sf::Neg) {
        const pk::V lo = pk::sra32(pk::unpacklo16(pk::zero(), out), up);
        const pk::V hi = pk::sra32(pk::unpackhi16(pk::zero(), out), up);
        out = pk::packs_s32(lo, hi);
      }
    }
    pk::storeu(o + 2 * k, out);
  }
  if (k < pairs) pack2d::row_run<1>(
        [sf](int16_t a, int16_t b, int16_t c, int16_t e, int16_t& re, int16_t& im) { cell_int<int16_t, M>(a, b, c, e, sf, re, im); },
        s + 2 * k, d + 2 * k, o + 2 * k, pairs - k);
}

template <Sf M, int Pix> void row_packed(const int16_t* s, const int16_t* d, int16_t* o, int sf, int count) {
  if constexpr (Pix == 1) {
    pairs_packed<M>(s, d, o, sf, count);
  } else {
    // Pixel pairs are staged as (re, im) pairs of channels 0..2, in chunks on the stack, so that
    // they take the one-channel lanes; every operand of a chunk is read before any store.
    constexpr int chunk = 32;
    int16_t a[6 * chunk], b[6 * chunk], r[6 * chunk];
    for (int k0 = 0; k0 < count; k0 += chunk) {
      const int n = count - k0 < chunk ? count - k0 : chunk;
      const int16_t *sp = s + 2 * Pix * k0, *dp = d + 2 * Pix * k0;
      for (int k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) {
          const int i = 2 * (3 * k + c), j = 2 * Pix * k + c;
          a[i] = sp[j], a[i + 1] = sp[j + Pix], b[i] = dp[j], b[i + 1] = dp[j + Pix];
        }
      pairs_packed<M>(a, b, r, sf, 3 * n);
      int16_t* op = o + 2 * Pix * k0;
      for (int k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) {
          const int i = 2 * (3 * k + c), j = 2 * Pix * k + c;
          op[j] = r[i], op[j + Pix] = r[i + 1];
        }
    }
  }
}

// Two rows through the packed lanes, the loop chosen once by the scale factor.
template <int Pix>
void rows2_16s(const int16_t* s0, const int16_t* d0, int16_t* o0, const int16_t* s1, const int16_t* d1, int16_t* o1,
               int sf, int count) {
  pk::Scope scope;
  auto go = [&](auto m) {
    constexpr Sf M = decltype(m)::value;
    row_packed<M, Pix>(s0, d0, o0, sf, count);
    row_packed<M, Pix>(s1, d1, o1, sf, count);
  };
  switch (mode_of(sf)) {
    case Sf::Zero: return go(std::integral_constant<Sf, Sf::Zero>{});
    case Sf::One: return go(std::integral_constant<Sf, Sf::One>{});
    case Sf::Pos: return go(std::integral_constant<Sf, Sf::Pos>{});
    default: return go(std::integral_constant<Sf, Sf::Neg>{});
  }
}

// The walker's cell arithmetic and the named row kernels of one form.
template <class T, int Pix, bool InPlace> struct MulPackInt {
  int sf;
  T real(T s, T d) const { return sat_shift<T>(int64_t(s) * d, sf); }
  void cplx(T sr, T si, T dr, T di, T& re, T& im) const { cell_any<T>(sr, si, dr, di, sf, re, im); }
  void edge(const T* s, const T* d, T* o, int pairs) const;
  void rows2(const T* s0, const T* d0, T* o0, const T* s1, const T* d1, T* o1, int pairs) const;
};

template <class T, int Pix, bool InPlace>
KvrStatus mul_int(const T* s, int sStep, const T* d, int dStep, T* o, int oStep, KvriSize roi, int sf) {
  if (!s || !d || !o) return kvrStatusNullPointer;
  if (sStep < 1 || dStep < 1 || oStep < 1) return kvrStatusBadStep;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  constexpr int e = int(sizeof(T));
  pack2d::walk<T>({s, sStep / e}, {d, dStep / e}, {o, oStep / e}, roi.width, roi.height, Pix, Pix == 1 ? 1 : 3,
                  MulPackInt<T, Pix, InPlace>{sf});
  return kvrStatusOk;
}

// Checks: pointers -8, steps -14, size -6; steps in whole floats.
template <bool Conj, int Pix>
KvrStatus mul(const float* s, int sStep, const float* d, int dStep, float* o, int oStep, KvriSize roi) {
  if (!s || !d || !o) return kvrStatusNullPointer;
  if (sStep < 1 || dStep < 1 || oStep < 1) return kvrStatusBadStep;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  pack2d::walk<float>({s, sStep / 4}, {d, dStep / 4}, {o, oStep / 4}, roi.width, roi.height, Pix, Pix == 1 ? 1 : 3,
                      MulPack32f<Conj, Pix>{});
  return kvrStatusOk;
}

}  // namespace

// ---- the named row kernels --------------------------------------------------------------------
#define KVR_ROW16(form, pix)                                                                                 \
  void ownpi_MulPackRow_16s_##form##IR(const int16_t* pSrc, int16_t* pSrcDst, int scaleFactor, int count) { \
    run_int<pix>(pSrc, pSrcDst, pSrcDst, scaleFactor, count / pix);                                         \
  }                                                                                                          \
  void ownpi_MulPackRow_16s_##form##R(const int16_t* pSrc1, const int16_t* pSrc2, int16_t* pDst, int scaleFactor, \
                                      int count) {                                                           \
    run_int<pix>(pSrc1, pSrc2, pDst, scaleFactor, count / pix);                                             \
  }                                                                                                          \
  void ownpi_MulPack_16s_##form##IR(const int16_t* pSrc0, int16_t* pSrcDst0, const int16_t* pSrc1,           \
                                    int16_t* pSrcDst1, int scaleFactor, int count) {                         \
    rows2_16s<pix>(pSrc0, pSrcDst0, pSrcDst0, pSrc1, pSrcDst1, pSrcDst1, scaleFactor, count);                \
  }                                                                                                          \
  void ownpi_MulPack_16s_##form##R(const int16_t* pSrc10, const int16_t* pSrc20, int16_t* pDst0,             \
                                   const int16_t* pSrc11, const int16_t* pSrc21, int16_t* pDst1, int scaleFactor, \
                                   int count) {                                                              \
    rows2_16s<pix>(pSrc10, pSrc20, pDst0, pSrc11, pSrc21, pDst1, scaleFactor, count);                        \
  }                                                                                                          \
  void ownpi_MulPack_32s_##form##IR(const int32_t* pSrc, int32_t* pSrcDst, int scaleFactor, int count) {     \
    run_int<pix>(pSrc, pSrcDst, pSrcDst, scaleFactor, count);                                               \
  }                                                                                                          \
  void ownpi_MulPack_32s_##form##R(const int32_t* pSrc1, const int32_t* pSrc2, int32_t* pDst, int scaleFactor, \
                                   int count) {                                                              \
    run_int<pix>(pSrc1, pSrc2, pDst, scaleFactor, count);                                                   \
  }
KVR_ROW16(C1, 1)
KVR_ROW16(C3, 3)
KVR_ROW16(AC4, 4)
#undef KVR_ROW16

namespace {

// Each form's walker calls its own kernels: the 16s edge rows the scalar row kernel (count in
// elements of real parts), the other 16s rows the packed row-pair kernel, every 32s row the row kernel.
template <class T, int Pix, bool IP> void MulPackInt<T, Pix, IP>::edge(const T* s, const T* d, T* o, int pairs) const {
  if constexpr (sizeof(T) == 2) {
    constexpr auto ip = Pix == 1 ? ownpi_MulPackRow_16s_C1IR : Pix == 3 ? ownpi_MulPackRow_16s_C3IR : ownpi_MulPackRow_16s_AC4IR;
    constexpr auto np = Pix == 1 ? ownpi_MulPackRow_16s_C1R : Pix == 3 ? ownpi_MulPackRow_16s_C3R : ownpi_MulPackRow_16s_AC4R;
    if constexpr (IP) ip(s, o, sf, pairs * Pix); else np(s, d, o, sf, pairs * Pix);
  } else {
    constexpr auto ip = Pix == 1 ? ownpi_MulPack_32s_C1IR : Pix == 3 ? ownpi_MulPack_32s_C3IR : ownpi_MulPack_32s_AC4IR;
    constexpr auto np = Pix == 1 ? ownpi_MulPack_32s_C1R : Pix == 3 ? ownpi_MulPack_32s_C3R : ownpi_MulPack_32s_AC4R;
    if constexpr (IP) ip(s, o, sf, pairs); else np(s, d, o, sf, pairs);
  }
}

template <class T, int Pix, bool IP>
void MulPackInt<T, Pix, IP>::rows2(const T* s0, const T* d0, T* o0, const T* s1, const T* d1, T* o1, int pairs) const {
  if constexpr (sizeof(T) == 2) {
    constexpr auto ip = Pix == 1 ? ownpi_MulPack_16s_C1IR : Pix == 3 ? ownpi_MulPack_16s_C3IR : ownpi_MulPack_16s_AC4IR;
    constexpr auto np = Pix == 1 ? ownpi_MulPack_16s_C1R : Pix == 3 ? ownpi_MulPack_16s_C3R : ownpi_MulPack_16s_AC4R;
    if constexpr (IP) ip(s0, o0, s1, o1, sf, pairs); else np(s0, d0, o0, s1, d1, o1, sf, pairs);
  } else {
    edge(s0, d0, o0, pairs);
    edge(s1, d1, o1, pairs);
  }
}

}  // namespace
}  // namespace kvr

extern "C" {

KvrStatus kvriMulPack_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<false, 1>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
KvrStatus kvriMulPack_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<false, 3>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
KvrStatus kvriMulPack_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<false, 4>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
KvrStatus kvriMulPack_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                              int dstStep, KvriSize roiSize) {
  return kvr::mul<false, 1>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);
}
KvrStatus kvriMulPack_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                              int dstStep, KvriSize roiSize) {
  return kvr::mul<false, 3>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);
}
KvrStatus kvriMulPack_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                               int dstStep, KvriSize roiSize) {
  return kvr::mul<false, 4>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);
}
KvrStatus kvriMulPackConj_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<true, 1>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
KvrStatus kvriMulPackConj_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<true, 3>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
KvrStatus kvriMulPackConj_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep,
                                    KvriSize roiSize) {
  return kvr::mul<true, 4>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}

KvrStatus kvriMulPack_16s_C1IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int<Kvr16s, 1, true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_16s_C1RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int<Kvr16s, 1, false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_16s_C3IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int<Kvr16s, 3, true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_16s_C3RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int<Kvr16s, 3, false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_16s_AC4IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int<Kvr16s, 4, true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_16s_AC4RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int<Kvr16s, 4, false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_32s_C1IRSfs(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int<Kvr32s, 1, true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_32s_C1RSfs(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int<Kvr32s, 1, false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_32s_C3IRSfs(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int<Kvr32s, 3, true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_32s_C3RSfs(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int<Kvr32s, 3, false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_32s_AC4IRSfs(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize,
                                 int scaleFactor) {
  return kvr::mul_int<Kvr32s, 4, true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
KvrStatus kvriMulPack_32s_AC4RSfs(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst,
                                int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::mul_int<Kvr32s, 4, false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);
}

}  // extern "C"
