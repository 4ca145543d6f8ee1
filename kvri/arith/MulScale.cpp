// kvri/arith/MulScale.cpp: kvriMulScale and kvriMulCScale, the product of two 8u or 16u samples
// taken as fractions of the type maximum, floor(a * b / M), with the kernels that walk the ROI.
#include "kvri_logic.h"
#include "kvri/arith/mul_over_max.h"
#include "kvri/arith/roi_forms.h"
#include "kvri/arith/roi_kernels.h"

namespace kvr {
// The normalised product of kvri/arith/mul_over_max.h: exact for every pair, so it never saturates.
template <class T> struct MulScaleOp {
  // Computes floor(a * b / M), with M the maximum of T, so M is the neutral constant and 0 clears.
  // The fraction is dropped: for 8u, 200 * 100 = 20000, and 20000 / 255 = 78.4 gives 78. The
  // result is at most the smaller operand.
  static T one(T a, T b) { return norm_product(a, b); }
  // The vector counterpart of one. Both must agree for every pair, or a pixel's value would depend
  // on which of the two handled it.
  static pk::V many(pk::V a, pk::V b) {
    // The vector type says nothing about lane width, so the width comes from T, at compile time.
    // Anything wider than one byte takes the 16-bit product, which suits Kvr16u, the only other
    // type used here.
    if constexpr (sizeof(T) == 1) return pk::norm_product_u8(a, b);
    else return pk::norm_product_u16(a, b);
  }
};

// The constant kernels take it after srcStep; the forms pass it first, by pointer.
template <class T, void (*K)(const T*, int, T, T*, int, int, int)>
void value_after_step(const T* v, const T* s, int ss, T* d, int ds, int w, int h) {
  // The constant is read once, before the kernel starts, and travels by value, so writes to the
  // destination can't change it midway. The pointer must not be null.
  K(s, ss, *v, d, ds, w, h);
}
// The per-channel counterpart: the pointer is handed on unread, so the array must stay valid, and
// clear of the destination, until the kernel returns. K is a template argument, which gives each
// kernel its own function with the constant-first signature.
template <class T, void (*K)(const T*, int, const T*, T*, int, int, int)>
void values_after_step(const T* v, const T* s, int ss, T* d, int ds, int w, int h) {
  K(s, ss, v, d, ds, w, h);
}

// Also serves the C3 two-image forms: no operand depends on the channel, so a C3 row can be
// treated as a row of single samples.
void ownpi_MulScale_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(MulScaleOp<Kvr8u>{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// AC4 can't borrow the C1 kernel as C3 does, since a flat walk would multiply the alpha samples
// too.
void ownpi_MulScale_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(MulScaleOp<Kvr8u>{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_MulCScale_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, int width, int height) {
  // The walker takes constants by pointer, so it gets the address of this call's own copy, which
  // is valid only until the return.
  roi::roi_const<C1>(MulScaleOp<Kvr8u>{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
// Constants differ by channel here, so the C1 kernel gives the same result only when all three are
// equal.
void ownpi_MulCScale_8u_C3R(const Kvr8u* pSrc, int srcStep, const Kvr8u* pValue, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(MulScaleOp<Kvr8u>{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_MulCScale_8u_AC4R(const Kvr8u* pSrc, int srcStep, const Kvr8u* pValue, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(MulScaleOp<Kvr8u>{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// At 16 bits the full product reaches 65535 * 65535 = 4294836225, which fits an unsigned 32-bit
// value but not a signed one. Example: 40000 * 50000 = 2000000000, divided by 65535, gives 30518.
void ownpi_MulScale_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(MulScaleOp<Kvr16u>{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_MulScale_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(MulScaleOp<Kvr16u>{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_MulCScale_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u value, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C1>(MulScaleOp<Kvr16u>{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_MulCScale_16u_C3R(const Kvr16u* pSrc, int srcStep, const Kvr16u* pValue, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(MulScaleOp<Kvr16u>{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_MulCScale_16u_AC4R(const Kvr16u* pSrc, int srcStep, const Kvr16u* pValue, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(MulScaleOp<Kvr16u>{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
}  // namespace kvr

// In-place forms reuse the kernels of the two-buffer forms, so a kernel has to work with its
// destination equal to a source. The constant forms wrap their adapter in parentheses because the
// comma between the template arguments would otherwise split the macro argument.
KVR_ROI_TWO(kvriMulScale_8u_C1R, Kvr8u, kvr::ownpi_MulScale_8u_C1R)
KVR_ROI_TWO_C3(kvriMulScale_8u_C3R, Kvr8u, kvr::ownpi_MulScale_8u_C1R)
KVR_ROI_TWO(kvriMulScale_8u_AC4R, Kvr8u, kvr::ownpi_MulScale_8u_AC4R)
KVR_ROI_TWO_I(kvriMulScale_8u_C1IR, Kvr8u, kvr::ownpi_MulScale_8u_C1R)
KVR_ROI_TWO_C3_I(kvriMulScale_8u_C3IR, Kvr8u, kvr::ownpi_MulScale_8u_C1R)
KVR_ROI_TWO_I(kvriMulScale_8u_AC4IR, Kvr8u, kvr::ownpi_MulScale_8u_AC4R)
KVR_ROI_TWO(kvriMulScale_16u_C1R, Kvr16u, kvr::ownpi_MulScale_16u_C1R)
KVR_ROI_TWO_C3(kvriMulScale_16u_C3R, Kvr16u, kvr::ownpi_MulScale_16u_C1R)
KVR_ROI_TWO(kvriMulScale_16u_AC4R, Kvr16u, kvr::ownpi_MulScale_16u_AC4R)
KVR_ROI_TWO_I(kvriMulScale_16u_C1IR, Kvr16u, kvr::ownpi_MulScale_16u_C1R)
KVR_ROI_TWO_C3_I(kvriMulScale_16u_C3IR, Kvr16u, kvr::ownpi_MulScale_16u_C1R)
KVR_ROI_TWO_I(kvriMulScale_16u_AC4IR, Kvr16u, kvr::ownpi_MulScale_16u_AC4R)
KVR_ROI_CONST(kvriMulCScale_8u_C1R, Kvr8u, (kvr::value_after_step<Kvr8u, kvr::ownpi_MulCScale_8u_C1R>))
KVR_ROI_CONSTS_C3(kvriMulCScale_8u_C3R, Kvr8u, (kvr::value_after_step<Kvr8u, kvr::ownpi_MulCScale_8u_C1R>), (kvr::values_after_step<Kvr8u, kvr::ownpi_MulCScale_8u_C3R>))
KVR_ROI_CONSTS(kvriMulCScale_8u_AC4R, Kvr8u, (kvr::values_after_step<Kvr8u, kvr::ownpi_MulCScale_8u_AC4R>))
KVR_ROI_CONST_I(kvriMulCScale_8u_C1IR, Kvr8u, (kvr::value_after_step<Kvr8u, kvr::ownpi_MulCScale_8u_C1R>))
KVR_ROI_CONSTS_C3_I(kvriMulCScale_8u_C3IR, Kvr8u, (kvr::value_after_step<Kvr8u, kvr::ownpi_MulCScale_8u_C1R>), (kvr::values_after_step<Kvr8u, kvr::ownpi_MulCScale_8u_C3R>))
KVR_ROI_CONSTS_I(kvriMulCScale_8u_AC4IR, Kvr8u, (kvr::values_after_step<Kvr8u, kvr::ownpi_MulCScale_8u_AC4R>))
KVR_ROI_CONST(kvriMulCScale_16u_C1R, Kvr16u, (kvr::value_after_step<Kvr16u, kvr::ownpi_MulCScale_16u_C1R>))
KVR_ROI_CONSTS_C3(kvriMulCScale_16u_C3R, Kvr16u, (kvr::value_after_step<Kvr16u, kvr::ownpi_MulCScale_16u_C1R>), (kvr::values_after_step<Kvr16u, kvr::ownpi_MulCScale_16u_C3R>))
KVR_ROI_CONSTS(kvriMulCScale_16u_AC4R, Kvr16u, (kvr::values_after_step<Kvr16u, kvr::ownpi_MulCScale_16u_AC4R>))
KVR_ROI_CONST_I(kvriMulCScale_16u_C1IR, Kvr16u, (kvr::value_after_step<Kvr16u, kvr::ownpi_MulCScale_16u_C1R>))
KVR_ROI_CONSTS_C3_I(kvriMulCScale_16u_C3IR, Kvr16u, (kvr::value_after_step<Kvr16u, kvr::ownpi_MulCScale_16u_C1R>), (kvr::values_after_step<Kvr16u, kvr::ownpi_MulCScale_16u_C3R>))
KVR_ROI_CONSTS_I(kvriMulCScale_16u_AC4IR, Kvr16u, (kvr::values_after_step<Kvr16u, kvr::ownpi_MulCScale_16u_AC4R>))
