// kvri/arith/Shift.cpp: kvriLShiftC and kvriRShiftC, shifts of 8u, 8s, 16u, 16s and 32s samples
// by constant counts, with the kernels that walk the ROI.
//
// A count is a Kvr32u and is never reduced modulo the sample width D: from D up a left or
// logical right shift gives 0, from D - 1 up an arithmetic right shift gives the sign fill.
// Counts are clamped before any C++ or packed shift sees them, so no shift is by the width of
// its operand or more, and left shifts are done on unsigned values.
#include <type_traits>

#include "kvri_exchange.h"
#include "kvri_logic.h"
#include "kvri/arith/roi_forms.h"
#include "kvri/arith/roi_kernels.h"

namespace kvr {

// shift_sample: x shifted by any count n, left (kLeft) or right (logical for unsigned T,
// arithmetic for signed T: floor(x / 2^n)).
template <class T, bool kLeft> inline T shift_sample(T x, Kvr32u n) {
  using U = std::make_unsigned_t<T>;
  constexpr Kvr32u D = 8 * sizeof(T);
  if constexpr (kLeft) {
    return n >= D ? T(0) : T(U(uint32_t(U(x)) << n));
  } else if constexpr (std::is_signed_v<T>) {
    const Kvr32u m = n < D - 1 ? n : D - 1;
    const int32_t v = x;  // ~v >= 0 for v < 0: the shifted complement is the floor
    return T(v < 0 ? ~int32_t(uint32_t(~v) >> m) : int32_t(uint32_t(v) >> m));
  } else {
    return n >= D ? T(0) : T(U(x) >> n);
  }
}

// ShiftOp: one count for every sample, on the packed unit. The unit has no byte shifts: 8u and
// 8s shift 16-bit lanes logically and mask off the bits that crossed into the neighbouring
// byte; 8s then extends the sign of what is left.
template <class T, bool kLeft> struct ShiftOp {
  static constexpr int D = 8 * int(sizeof(T));
  static constexpr bool kArith = !kLeft && std::is_signed_v<T>;
  Kvr32u count;
  int n;       // the count clamped to D (0 or sign fill from there) or, arithmetic, to D - 1
  pk::V mask;  // 8 bits: the bits of every byte that stay
  pk::V sign;  // 8s: the bit of every byte where the sign lands
  explicit ShiftOp(Kvr32u c)
      : count(c), n(kArith ? (c < Kvr32u(D - 1) ? int(c) : D - 1) : (c < Kvr32u(D) ? int(c) : D)) {
    if constexpr (sizeof(T) == 1) mask = pk::set1_8(int8_t(kLeft ? (0xFF << n) & 0xFF : 0xFF >> n));
    else mask = pk::zero();
    sign = kArith && sizeof(T) == 1 ? pk::set1_8(int8_t(0x80 >> n)) : pk::zero();
  }
  T one(T x) const { return shift_sample<T, kLeft>(x, count); }
  pk::V many(pk::V v) const {
    if constexpr (sizeof(T) == 1) {
      if constexpr (kArith) {
        // The logical shift, then the sign of the remaining 8 - n bits extended: (r ^ m) - m
        // with m the bit where the sign landed.
        const pk::V r = pk::and_(pk::srl16(v, n), mask);
        return pk::sub8(pk::xor_(r, sign), sign);
      } else {
        return pk::and_(kLeft ? pk::sll16(v, n) : pk::srl16(v, n), mask);
      }
    } else if constexpr (sizeof(T) == 2) {
      return kLeft ? pk::sll16(v, n) : (kArith ? pk::sra16(v, n) : pk::srl16(v, n));
    } else {
      static_assert(kLeft || kArith, "32s shifts are left or arithmetic");
      return kLeft ? pk::sll32(v, n) : pk::sra32(v, n);
    }
  }
};

// shift_channels: channel c of every pixel shifted by count[c] (C3, AC4).
template <class L, class T, bool kLeft>
void shift_channels(const T* s, int ss, T* d, int ds, int width, int height, const Kvr32u* pCount) {
  using Op = ShiftOp<T, kLeft>;
  const Op op[3] = {Op(pCount[0]), Op(pCount[1]), Op(pCount[2])};
  roi::roi_per_channel<L>(op, s, ss, d, ds, width, height);
}

void ownpi_LShiftC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, Kvr32u count) {
  roi::roi_one<C1>(ShiftOp<Kvr8u, true>(count), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_LShiftC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, Kvr32u count) {
  roi::roi_one<C1>(ShiftOp<Kvr16u, true>(count), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_LShiftC_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, Kvr32u count) {
  roi::roi_one<C1>(ShiftOp<Kvr32s, true>(count), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, Kvr32u count) {
  roi::roi_one<C1>(ShiftOp<Kvr8u, false>(count), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_8s_C1R(const Kvr8s* pSrc, int srcStep, Kvr8s* pDst, int dstStep, int width, int height, Kvr32u count) {
  roi::roi_one<C1>(ShiftOp<Kvr8s, false>(count), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, Kvr32u count) {
  roi::roi_one<C1>(ShiftOp<Kvr16u, false>(count), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, Kvr32u count) {
  roi::roi_one<C1>(ShiftOp<Kvr16s, false>(count), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, Kvr32u count) {
  roi::roi_one<C1>(ShiftOp<Kvr32s, false>(count), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_LShiftC_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  roi::roi_one<AC4>(ShiftOp<Kvr8u, true>(pCount[0]), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_LShiftC_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  roi::roi_one<AC4>(ShiftOp<Kvr16u, true>(pCount[0]), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_LShiftC_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  roi::roi_one<AC4>(ShiftOp<Kvr32s, true>(pCount[0]), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  roi::roi_one<AC4>(ShiftOp<Kvr8u, false>(pCount[0]), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_8s_AC4R(const Kvr8s* pSrc, int srcStep, Kvr8s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  roi::roi_one<AC4>(ShiftOp<Kvr8s, false>(pCount[0]), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  roi::roi_one<AC4>(ShiftOp<Kvr16u, false>(pCount[0]), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  roi::roi_one<AC4>(ShiftOp<Kvr16s, false>(pCount[0]), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_RShiftC_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  roi::roi_one<AC4>(ShiftOp<Kvr32s, false>(pCount[0]), pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_LShiftV_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<C3, Kvr8u, true>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_LShiftV_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<C3, Kvr16u, true>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_LShiftV_32s_C3R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<C3, Kvr32s, true>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<C3, Kvr8u, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_8s_C3R(const Kvr8s* pSrc, int srcStep, Kvr8s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<C3, Kvr8s, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<C3, Kvr16u, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<C3, Kvr16s, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_32s_C3R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<C3, Kvr32s, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_LShiftV_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<AC4, Kvr8u, true>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_LShiftV_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<AC4, Kvr16u, true>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_LShiftV_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<AC4, Kvr32s, true>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<AC4, Kvr8u, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_8s_AC4R(const Kvr8s* pSrc, int srcStep, Kvr8s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<AC4, Kvr8s, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<AC4, Kvr16u, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<AC4, Kvr16s, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}
void ownpi_RShiftV_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height, const Kvr32u* pCount) {
  shift_channels<AC4, Kvr32s, false>(pSrc, srcStep, pDst, dstStep, width, height, pCount);
}

// ---- the exported forms ----------------------------------------------------------------------
template <class T> using ShiftC1Fn = void (*)(const T*, int, T*, int, int, int, Kvr32u);
template <class T> using ShiftNFn = void (*)(const T*, int, T*, int, int, int, const Kvr32u*);

// SameSize: the copies and zero fills of the sample size, which settle a count of 0 and a count
// that clears every bit (a 32f fill with 0.0 is the all-zero pattern).
template <class Uy> using CopyFn = KvrStatus (*)(const Uy*, int, Uy*, int, KvriSize);
template <class Uy> using SetC1Fn = KvrStatus (*)(Uy, Uy*, int, KvriSize);
template <class Uy> using SetNFn = KvrStatus (*)(const Uy*, Uy*, int, KvriSize);
template <class Uy, CopyFn<Uy> C1, CopyFn<Uy> C3, CopyFn<Uy> Ac4, SetC1Fn<Uy> Z1, SetNFn<Uy> Z3, SetNFn<Uy> Z4>
struct SameSizeOps {
  using U = Uy;
  static KvrStatus copy_c1(const U* s, int ss, U* d, int ds, KvriSize r) { return C1(s, ss, d, ds, r); }
  static KvrStatus copy_c3(const U* s, int ss, U* d, int ds, KvriSize r) { return C3(s, ss, d, ds, r); }
  static KvrStatus copy_ac4(const U* s, int ss, U* d, int ds, KvriSize r) { return Ac4(s, ss, d, ds, r); }
  static KvrStatus zero_c1(U* d, int ds, KvriSize r) { return Z1(U(0), d, ds, r); }
  static KvrStatus zero_c3(U* d, int ds, KvriSize r) { const U z[3] = {}; return Z3(z, d, ds, r); }
  static KvrStatus zero_ac4(U* d, int ds, KvriSize r) { const U z[3] = {}; return Z4(z, d, ds, r); }
};
template <size_t S> struct SameSize;
template <> struct SameSize<1>
    : SameSizeOps<Kvr8u, kvriCopy_8u_C1R, kvriCopy_8u_C3R, kvriCopy_8u_AC4R, kvriSet_8u_C1R, kvriSet_8u_C3R, kvriSet_8u_AC4R> {};
template <> struct SameSize<2>
    : SameSizeOps<Kvr16s, kvriCopy_16s_C1R, kvriCopy_16s_C3R, kvriCopy_16s_AC4R, kvriSet_16s_C1R, kvriSet_16s_C3R, kvriSet_16s_AC4R> {};
template <> struct SameSize<4>
    : SameSizeOps<Kvr32f, kvriCopy_32f_C1R, kvriCopy_32f_C3R, kvriCopy_32f_AC4R, kvriSet_32f_C1R, kvriSet_32f_C3R, kvriSet_32f_AC4R> {};

// ShiftKernels: what a group's forms need besides its four kernels. kSign: the signed right
// shifts, whose large counts give the sign fill instead of 0.
template <class Ty, bool kLeft> struct ShiftKernels {
  using T = Ty;
  using S = SameSize<sizeof(T)>;
  using U = typename S::U;
  static constexpr Kvr32u D = 8 * sizeof(T);
  static constexpr bool kSign = !kLeft && std::is_signed_v<T>;
  static const U* u(const T* p) { return reinterpret_cast<const U*>(p); }
  static U* u(T* p) { return reinterpret_cast<U*>(p); }
};
// ShiftGroup: a group's four kernels, each by its own name in the table below.
template <class Ty, bool kLeft, ShiftC1Fn<Ty> C1, ShiftNFn<Ty> Ac4, ShiftNFn<Ty> V3, ShiftNFn<Ty> V4>
struct ShiftGroup : ShiftKernels<Ty, kLeft> {
  static constexpr ShiftC1Fn<Ty> c1 = C1;
  static constexpr ShiftNFn<Ty> ac4 = Ac4, v3 = V3, v4 = V4;
};
using LShift8u = ShiftGroup<Kvr8u, true, ownpi_LShiftC_8u_C1R, ownpi_LShiftC_8u_AC4R,
                            ownpi_LShiftV_8u_C3R, ownpi_LShiftV_8u_AC4R>;
using LShift16u = ShiftGroup<Kvr16u, true, ownpi_LShiftC_16u_C1R, ownpi_LShiftC_16u_AC4R,
                             ownpi_LShiftV_16u_C3R, ownpi_LShiftV_16u_AC4R>;
using LShift32s = ShiftGroup<Kvr32s, true, ownpi_LShiftC_32s_C1R, ownpi_LShiftC_32s_AC4R,
                             ownpi_LShiftV_32s_C3R, ownpi_LShiftV_32s_AC4R>;
using RShift8u = ShiftGroup<Kvr8u, false, ownpi_RShiftC_8u_C1R, ownpi_RShiftC_8u_AC4R,
                            ownpi_RShiftV_8u_C3R, ownpi_RShiftV_8u_AC4R>;
using RShift8s = ShiftGroup<Kvr8s, false, ownpi_RShiftC_8s_C1R, ownpi_RShiftC_8s_AC4R,
                            ownpi_RShiftV_8s_C3R, ownpi_RShiftV_8s_AC4R>;
using RShift16u = ShiftGroup<Kvr16u, false, ownpi_RShiftC_16u_C1R, ownpi_RShiftC_16u_AC4R,
                             ownpi_RShiftV_16u_C3R, ownpi_RShiftV_16u_AC4R>;
using RShift16s = ShiftGroup<Kvr16s, false, ownpi_RShiftC_16s_C1R, ownpi_RShiftC_16s_AC4R,
                             ownpi_RShiftV_16s_C3R, ownpi_RShiftV_16s_AC4R>;
using RShift32s = ShiftGroup<Kvr32s, false, ownpi_RShiftC_32s_C1R, ownpi_RShiftC_32s_AC4R,
                             ownpi_RShiftV_32s_C3R, ownpi_RShiftV_32s_AC4R>;

// shift_equal: one count n for every sample of a checked C1 (Ch 1) or C3 (Ch 3) ROI, as the
// C1 form on Ch x width: a clearing count fills with 0 and a count of 0 copies (the C3 copy
// and fill write the same samples as the C1 ones on 3 x width and return the same status);
// the signed group sends every count from 32 up, whose result is the sign fill, to the kernel
// as 31; the rest go to the C1 kernel.
template <class G, int Ch> KvrStatus shift_equal(const typename G::T* s, int ss, Kvr32u n, typename G::T* d, int ds, KvriSize roi) {
  using S = typename G::S;
  if (!G::kSign && n > G::D - 1) return Ch == 1 ? S::zero_c1(G::u(d), ds, roi) : S::zero_c3(G::u(d), ds, roi);
  if (n == 0) return Ch == 1 ? S::copy_c1(G::u(s), ss, G::u(d), ds, roi) : S::copy_c3(G::u(s), ss, G::u(d), ds, roi);
  if (G::kSign && n >= 32) n = 31;
  by_columns(Ch * int64_t(roi.width), [&](size_t x, int len) { G::c1(s + x, ss, d + x, ds, len, roi.height, n); });
  return kvrStatusOk;
}
template <class G> KvrStatus shift_c1_form(const typename G::T* s, int ss, Kvr32u n, typename G::T* d, int ds, KvriSize roi) {
  if (KvrStatus st = roi_checks(int64_t(roi.width), roi.height, {ss, ds}, s, d)) return st;
  return shift_equal<G, 1>(s, ss, n, d, ds, roi);
}
template <class G> KvrStatus shift_c3_form(const typename G::T* s, int ss, const Kvr32u* n, typename G::T* d, int ds, KvriSize roi) {
  if (KvrStatus st = roi_checks(int64_t(roi.width), roi.height, {ss, ds}, s, n, d)) return st;
  if (n[0] == n[1] && n[1] == n[2]) return shift_equal<G, 3>(s, ss, n[0], d, ds, roi);
  if (!G::kSign && n[0] >= G::D && n[1] >= G::D && n[2] >= G::D) return G::S::zero_c3(G::u(d), ds, roi);
  G::v3(s, ss, d, ds, roi.width, roi.height, n);
  return kvrStatusOk;
}
template <class G> KvrStatus shift_ac4_form(const typename G::T* s, int ss, const Kvr32u* n, typename G::T* d, int ds, KvriSize roi) {
  if (KvrStatus st = roi_checks(int64_t(roi.width), roi.height, {ss, ds}, s, n, d)) return st;
  if (!G::kSign && n[0] >= G::D && n[1] >= G::D && n[2] >= G::D) return G::S::zero_ac4(G::u(d), ds, roi);
  if (n[0] == 0 && n[1] == 0 && n[2] == 0) return G::S::copy_ac4(G::u(s), ss, G::u(d), ds, roi);
  if (n[0] == n[1] && n[1] == n[2]) G::ac4(s, ss, d, ds, roi.width, roi.height, n);
  else G::v4(s, ss, d, ds, roi.width, roi.height, n);
  return kvrStatusOk;
}

}  // namespace kvr

// One macro per signature shape; G names the group (sample type and kernels).
#define KVR_SHIFT_C1(name, G)                                                                    \
  extern "C" KvrStatus name(const G::T* pSrc, int srcStep, Kvr32u count, G::T* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::shift_c1_form<G>(pSrc, srcStep, count, pDst, dstStep, roiSize);                 \
  }
#define KVR_SHIFT_C1_I(name, G)                                                                  \
  extern "C" KvrStatus name(Kvr32u count, G::T* pSrcDst, int srcDstStep, KvriSize roiSize) {    \
    return kvr::shift_c1_form<G>(pSrcDst, srcDstStep, count, pSrcDst, srcDstStep, roiSize);     \
  }
#define KVR_SHIFT_C3(name, G)                                                                    \
  extern "C" KvrStatus name(const G::T* pSrc, int srcStep, const Kvr32u* count, G::T* pDst, int dstStep, \
                            KvriSize roiSize) {                                                 \
    return kvr::shift_c3_form<G>(pSrc, srcStep, count, pDst, dstStep, roiSize);                 \
  }
#define KVR_SHIFT_C3_I(name, G)                                                                  \
  extern "C" KvrStatus name(const Kvr32u* count, G::T* pSrcDst, int srcDstStep, KvriSize roiSize) { \
    return kvr::shift_c3_form<G>(pSrcDst, srcDstStep, count, pSrcDst, srcDstStep, roiSize);     \
  }
#define KVR_SHIFT_AC4(name, G)                                                                   \
  extern "C" KvrStatus name(const G::T* pSrc, int srcStep, const Kvr32u* count, G::T* pDst, int dstStep, \
                            KvriSize roiSize) {                                                 \
    return kvr::shift_ac4_form<G>(pSrc, srcStep, count, pDst, dstStep, roiSize);                \
  }
#define KVR_SHIFT_AC4_I(name, G)                                                                 \
  extern "C" KvrStatus name(const Kvr32u* count, G::T* pSrcDst, int srcDstStep, KvriSize roiSize) { \
    return kvr::shift_ac4_form<G>(pSrcDst, srcDstStep, count, pSrcDst, srcDstStep, roiSize);    \
  }

KVR_SHIFT_C1(kvriLShiftC_8u_C1R, kvr::LShift8u)
KVR_SHIFT_C3(kvriLShiftC_8u_C3R, kvr::LShift8u)
KVR_SHIFT_AC4(kvriLShiftC_8u_AC4R, kvr::LShift8u)
KVR_SHIFT_C1_I(kvriLShiftC_8u_C1IR, kvr::LShift8u)
KVR_SHIFT_C3_I(kvriLShiftC_8u_C3IR, kvr::LShift8u)
KVR_SHIFT_AC4_I(kvriLShiftC_8u_AC4IR, kvr::LShift8u)
KVR_SHIFT_C1(kvriLShiftC_16u_C1R, kvr::LShift16u)
KVR_SHIFT_C3(kvriLShiftC_16u_C3R, kvr::LShift16u)
KVR_SHIFT_AC4(kvriLShiftC_16u_AC4R, kvr::LShift16u)
KVR_SHIFT_C1_I(kvriLShiftC_16u_C1IR, kvr::LShift16u)
KVR_SHIFT_C3_I(kvriLShiftC_16u_C3IR, kvr::LShift16u)
KVR_SHIFT_AC4_I(kvriLShiftC_16u_AC4IR, kvr::LShift16u)
KVR_SHIFT_C1(kvriLShiftC_32s_C1R, kvr::LShift32s)
KVR_SHIFT_C3(kvriLShiftC_32s_C3R, kvr::LShift32s)
KVR_SHIFT_AC4(kvriLShiftC_32s_AC4R, kvr::LShift32s)
KVR_SHIFT_C1_I(kvriLShiftC_32s_C1IR, kvr::LShift32s)
KVR_SHIFT_C3_I(kvriLShiftC_32s_C3IR, kvr::LShift32s)
KVR_SHIFT_AC4_I(kvriLShiftC_32s_AC4IR, kvr::LShift32s)
KVR_SHIFT_C1(kvriRShiftC_8u_C1R, kvr::RShift8u)
KVR_SHIFT_C3(kvriRShiftC_8u_C3R, kvr::RShift8u)
KVR_SHIFT_AC4(kvriRShiftC_8u_AC4R, kvr::RShift8u)
KVR_SHIFT_C1_I(kvriRShiftC_8u_C1IR, kvr::RShift8u)
KVR_SHIFT_C3_I(kvriRShiftC_8u_C3IR, kvr::RShift8u)
KVR_SHIFT_AC4_I(kvriRShiftC_8u_AC4IR, kvr::RShift8u)
KVR_SHIFT_C1(kvriRShiftC_8s_C1R, kvr::RShift8s)
KVR_SHIFT_C3(kvriRShiftC_8s_C3R, kvr::RShift8s)
KVR_SHIFT_AC4(kvriRShiftC_8s_AC4R, kvr::RShift8s)
KVR_SHIFT_C1_I(kvriRShiftC_8s_C1IR, kvr::RShift8s)
KVR_SHIFT_C3_I(kvriRShiftC_8s_C3IR, kvr::RShift8s)
KVR_SHIFT_AC4_I(kvriRShiftC_8s_AC4IR, kvr::RShift8s)
KVR_SHIFT_C1(kvriRShiftC_16u_C1R, kvr::RShift16u)
KVR_SHIFT_C3(kvriRShiftC_16u_C3R, kvr::RShift16u)
KVR_SHIFT_AC4(kvriRShiftC_16u_AC4R, kvr::RShift16u)
KVR_SHIFT_C1_I(kvriRShiftC_16u_C1IR, kvr::RShift16u)
KVR_SHIFT_C3_I(kvriRShiftC_16u_C3IR, kvr::RShift16u)
KVR_SHIFT_AC4_I(kvriRShiftC_16u_AC4IR, kvr::RShift16u)
KVR_SHIFT_C1(kvriRShiftC_16s_C1R, kvr::RShift16s)
KVR_SHIFT_C3(kvriRShiftC_16s_C3R, kvr::RShift16s)
KVR_SHIFT_AC4(kvriRShiftC_16s_AC4R, kvr::RShift16s)
KVR_SHIFT_C1_I(kvriRShiftC_16s_C1IR, kvr::RShift16s)
KVR_SHIFT_C3_I(kvriRShiftC_16s_C3IR, kvr::RShift16s)
KVR_SHIFT_AC4_I(kvriRShiftC_16s_AC4IR, kvr::RShift16s)
KVR_SHIFT_C1(kvriRShiftC_32s_C1R, kvr::RShift32s)
KVR_SHIFT_C3(kvriRShiftC_32s_C3R, kvr::RShift32s)
KVR_SHIFT_AC4(kvriRShiftC_32s_AC4R, kvr::RShift32s)
KVR_SHIFT_C1_I(kvriRShiftC_32s_C1IR, kvr::RShift32s)
KVR_SHIFT_C3_I(kvriRShiftC_32s_C3IR, kvr::RShift32s)
KVR_SHIFT_AC4_I(kvriRShiftC_32s_AC4IR, kvr::RShift32s)
