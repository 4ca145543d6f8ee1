// kvri/arith/Logic.cpp: kvriAnd, kvriOr, kvriXor (two images), kvriAndC, kvriOrC, kvriXorC (an
// image and a constant) and kvriNot: bitwise operations on 8u, 16u and 32s samples taken as bit
// patterns, with the kernels that walk the whole ROI.
#include "kvri_logic.h"
#include "kvri/arith/roi_forms.h"
#include "kvri/arith/roi_kernels.h"

namespace kvr {
// The operation on the whole sample; the same bits whatever the lane width.
struct AndOp {
  // The operands of 8u and 16u are promoted to int before the &, and T() brings the result back.
  // It fits in T, so the narrowing drops no set bit: 0xCC & 0x0F = 0x0C. For 32s the sign is a bit
  // like the others: -1 & 5 = 5.
  template <class T> static T one(T a, T b) { return T(a & b); }
  // The vector counterpart of one; the two must agree bit for bit. No carry passes between
  // neighbouring bits, so a single form without a sample type serves 8u, 16u and 32s alike.
  static pk::V many(pk::V a, pk::V b) { return pk::and_(a, b); }
};
// Or can set bits but not clear them: 0x41 | 0x20 = 0x61. A zero operand leaves the other
// unchanged, and an operand with every bit set gives every bit set.
struct OrOp {
  template <class T> static T one(T a, T b) { return T(a | b); }
  // Has no lane width for the same reason as AndOp::many: a vector of sixteen 8u samples and one
  // of four 32s samples take the same 128-bit operation.
  static pk::V many(pk::V a, pk::V b) { return pk::or_(a, b); }
};
// Exclusive or flips the bits of one operand where the other has ones, so a second pass with the
// same operand restores the input: 0x5A ^ 0xFF = 0xA5 and 0xA5 ^ 0xFF = 0x5A. The kvriNot forms at
// the end of the file rest on this operation.
struct XorOp {
  // Promoted 8u and 16u operands have zeros above the sample's own bits, and zero ^ zero stays
  // zero, so the value already fits before the cast. A plain ~a would set those upper int bits and
  // depend on the cast to drop them.
  template <class T> static T one(T a, T b) { return T(a ^ b); }
  static pk::V many(pk::V a, pk::V b) { return pk::xor_(a, b); }
};

// value_first: the C1 constant kernels take their value first and by value.
template <class T, void (*K)(T, const T*, int, T*, int, int, int)>
void value_first(const T* v, const T* s, int ss, T* d, int ds, int w, int h) {
  // Reads one value, v[0], without a test, so v must point to a valid constant by the time this
  // runs. K is a template argument, not a run-time one, which lets each instantiation be passed as
  // an ordinary function pointer with the constant in pointer form.
  K(*v, s, ss, d, ds, w, h);
}

// This kernel and those below return void, so they have no way to report a bad pointer, step or
// size; such arguments have to be settled by the public form before the call. The width of a C1
// kernel counts samples, which is why it can also serve three-channel images when given three
// times the pixel width.
void ownpi_And_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height) {
  // AndOp{} holds no data. Its type alone picks the operation, so the choice is made at compile
  // time and no branch on the operation is needed per sample.
  roi::roi_two<C1>(AndOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// Differs from the C1 kernel only in the layout argument. A C1 run over four times the width would
// not do here, as it would also combine the fourth sample of each pixel and overwrite the
// destination alpha.
void ownpi_And_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(AndOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// The constant arrives by value, while the C3 and AC4 kernels take a pointer to an array.
// value_first bridges the difference for the public forms.
void ownpi_AndC_8u_C1R(Kvr8u value, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) {
  // roi_const takes its constants by address in every layout, so the single value is passed as an
  // array of one. The parameter lives until the kernel returns, which is as long as the pointer is
  // needed.
  roi::roi_const<C1>(AndOp{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
// Each channel has its own mask: with pValue = {255, 0, 255} the middle channel becomes 0 and the
// outer two are copied. pValue must hold three entries.
void ownpi_AndC_8u_C3R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(AndOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// Takes its masks by channel like the C3 kernel, but over four-sample pixels. A mask of 0 clears a
// colour channel and has no effect on the destination alpha.
void ownpi_AndC_8u_AC4R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(AndOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// The 16u kernels have the same bodies as the 8u ones; T is deduced from the pointers, and both
// sources, the destination and the constants must share it.
void ownpi_And_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(AndOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_And_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(AndOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// The mask covers the full 16-bit sample: 0x1234 & 0x00FF = 0x0034. It is not two separate byte
// masks chosen by the caller, so the constant must be given in the sample's own width.
void ownpi_AndC_16u_C1R(Kvr16u value, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C1>(AndOp{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_AndC_16u_C3R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(AndOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_AndC_16u_AC4R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(AndOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// Negative samples are combined as two's complement patterns, with no saturation or overflow case:
// -3 & -8 = -8.
void ownpi_And_32s_C1R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(AndOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_And_32s_AC4R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(AndOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// A negative constant works as a mask of high bits. With value = -8, which clears the low three
// bits, 13 becomes 8 and -3 becomes -8, so samples are rounded down to a multiple of 8 on both
// sides of zero.
void ownpi_AndC_32s_C1R(Kvr32s value, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_const<C1>(AndOp{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_AndC_32s_C3R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(AndOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// The three masks are full 32-bit values; -1 has every bit set and therefore copies its channel
// unchanged, while 0 clears it.
void ownpi_AndC_32s_AC4R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(AndOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// The operands of | can be exchanged without changing the result, so which image is passed as
// pSrc1 matters only for its matching step.
void ownpi_Or_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(OrOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_Or_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(OrOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// With value = 0 this is a copy of the ROI, and with value = 255 it fills the ROI with 255
// whatever the source holds.
void ownpi_OrC_8u_C1R(Kvr8u value, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C1>(OrOp{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
// A zero entry leaves its channel as it was: with {0x80, 0, 0} the pixel {0x01, 0x02, 0x03}
// becomes {0x81, 0x02, 0x03}.
void ownpi_OrC_8u_C3R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(OrOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_OrC_8u_AC4R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(OrOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// Bits from either source survive: 0x1200 | 0x0034 = 0x1234. Two images with separate bit fields
// can thus be merged without one disturbing the other.
void ownpi_Or_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(OrOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_Or_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(OrOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_OrC_16u_C1R(Kvr16u value, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C1>(OrOp{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_OrC_16u_C3R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(OrOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_OrC_16u_AC4R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(OrOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// A result is negative as soon as either sample is, because the sign bit is combined like the
// rest: 5 | INT32_MIN = -2147483643.
void ownpi_Or_32s_C1R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(OrOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_Or_32s_AC4R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(OrOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// value = -1 sets every bit and gives -1 for every sample; value = 0 copies the source.
void ownpi_OrC_32s_C1R(Kvr32s value, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_const<C1>(OrOp{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_OrC_32s_C3R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(OrOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_OrC_32s_AC4R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(OrOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// Equal samples give 0, and a nonzero result marks the bits in which the two images differ: 0xF0 ^
// 0x3C = 0xCC. Passing the same image as both sources therefore clears the ROI.
void ownpi_Xor_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(XorOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_Xor_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(XorOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// The kernel behind kvriNot for one and three channels: with value = 255 each sample s becomes 255
// - s.
void ownpi_XorC_8u_C1R(Kvr8u value, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C1>(XorOp{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
// Channels are flipped independently: {255, 0, 0} inverts the first channel and copies the other
// two.
void ownpi_XorC_8u_C3R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(XorOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
// The kernel behind kvriNot for AC4, which supplies three constants. It must keep to three, since
// no alpha constant is there to be read.
void ownpi_XorC_8u_AC4R(const Kvr8u* pValue, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(XorOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_Xor_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(XorOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_Xor_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(XorOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// An inversion at this width needs 65535; with 255 only the low byte is flipped, so 0x1234 becomes
// 0x12CB.
void ownpi_XorC_16u_C1R(Kvr16u value, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C1>(XorOp{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_XorC_16u_C3R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(XorOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_XorC_16u_AC4R(const Kvr16u* pValue, const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(XorOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_Xor_32s_C1R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_two<C1>(XorOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
void ownpi_Xor_32s_AC4R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_two<AC4>(XorOp{}, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);
}
// With value = -1 a sample s becomes -s - 1, for example 5 becomes -6, and no input overflows:
// INT32_MIN becomes INT32_MAX.
void ownpi_XorC_32s_C1R(Kvr32s value, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_const<C1>(XorOp{}, &value, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_XorC_32s_C3R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_const<C3>(XorOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
void ownpi_XorC_32s_AC4R(const Kvr32s* pValue, const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  roi::roi_const<AC4>(XorOp{}, pValue, pSrc, srcStep, pDst, dstStep, width, height);
}
}  // namespace kvr

// The public entry points, each bound to a kernel above. Forms for two images with three channels
// name the C1 kernel, since the operation does not depend on the channel. C3 constant forms name
// two kernels, the C1 one through value_first and the C3 one for separate values. In-place forms
// name the same kernels as the others, so a kernel must stay correct when its destination is also
// a source. The sample type given must match the kernel's.
KVR_ROI_TWO(kvriAnd_8u_C1R, Kvr8u, kvr::ownpi_And_8u_C1R)
KVR_ROI_TWO_C3(kvriAnd_8u_C3R, Kvr8u, kvr::ownpi_And_8u_C1R)
KVR_ROI_TWO(kvriAnd_8u_AC4R, Kvr8u, kvr::ownpi_And_8u_AC4R)
KVR_ROI_TWO_I(kvriAnd_8u_C1IR, Kvr8u, kvr::ownpi_And_8u_C1R)
KVR_ROI_TWO_C3_I(kvriAnd_8u_C3IR, Kvr8u, kvr::ownpi_And_8u_C1R)
KVR_ROI_TWO_I(kvriAnd_8u_AC4IR, Kvr8u, kvr::ownpi_And_8u_AC4R)
KVR_ROI_TWO(kvriAnd_16u_C1R, Kvr16u, kvr::ownpi_And_16u_C1R)
KVR_ROI_TWO_C3(kvriAnd_16u_C3R, Kvr16u, kvr::ownpi_And_16u_C1R)
KVR_ROI_TWO(kvriAnd_16u_AC4R, Kvr16u, kvr::ownpi_And_16u_AC4R)
KVR_ROI_TWO_I(kvriAnd_16u_C1IR, Kvr16u, kvr::ownpi_And_16u_C1R)
KVR_ROI_TWO_C3_I(kvriAnd_16u_C3IR, Kvr16u, kvr::ownpi_And_16u_C1R)
KVR_ROI_TWO_I(kvriAnd_16u_AC4IR, Kvr16u, kvr::ownpi_And_16u_AC4R)
KVR_ROI_TWO(kvriAnd_32s_C1R, Kvr32s, kvr::ownpi_And_32s_C1R)
KVR_ROI_TWO_C3(kvriAnd_32s_C3R, Kvr32s, kvr::ownpi_And_32s_C1R)
KVR_ROI_TWO(kvriAnd_32s_AC4R, Kvr32s, kvr::ownpi_And_32s_AC4R)
KVR_ROI_TWO_I(kvriAnd_32s_C1IR, Kvr32s, kvr::ownpi_And_32s_C1R)
KVR_ROI_TWO_C3_I(kvriAnd_32s_C3IR, Kvr32s, kvr::ownpi_And_32s_C1R)
KVR_ROI_TWO_I(kvriAnd_32s_AC4IR, Kvr32s, kvr::ownpi_And_32s_AC4R)
KVR_ROI_CONST(kvriAndC_8u_C1R, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_AndC_8u_C1R>))
KVR_ROI_CONSTS_C3(kvriAndC_8u_C3R, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_AndC_8u_C1R>), kvr::ownpi_AndC_8u_C3R)
KVR_ROI_CONSTS(kvriAndC_8u_AC4R, Kvr8u, kvr::ownpi_AndC_8u_AC4R)
KVR_ROI_CONST_I(kvriAndC_8u_C1IR, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_AndC_8u_C1R>))
KVR_ROI_CONSTS_C3_I(kvriAndC_8u_C3IR, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_AndC_8u_C1R>), kvr::ownpi_AndC_8u_C3R)
KVR_ROI_CONSTS_I(kvriAndC_8u_AC4IR, Kvr8u, kvr::ownpi_AndC_8u_AC4R)
KVR_ROI_CONST(kvriAndC_16u_C1R, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_AndC_16u_C1R>))
KVR_ROI_CONSTS_C3(kvriAndC_16u_C3R, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_AndC_16u_C1R>), kvr::ownpi_AndC_16u_C3R)
KVR_ROI_CONSTS(kvriAndC_16u_AC4R, Kvr16u, kvr::ownpi_AndC_16u_AC4R)
KVR_ROI_CONST_I(kvriAndC_16u_C1IR, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_AndC_16u_C1R>))
KVR_ROI_CONSTS_C3_I(kvriAndC_16u_C3IR, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_AndC_16u_C1R>), kvr::ownpi_AndC_16u_C3R)
KVR_ROI_CONSTS_I(kvriAndC_16u_AC4IR, Kvr16u, kvr::ownpi_AndC_16u_AC4R)
KVR_ROI_CONST(kvriAndC_32s_C1R, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_AndC_32s_C1R>))
KVR_ROI_CONSTS_C3(kvriAndC_32s_C3R, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_AndC_32s_C1R>), kvr::ownpi_AndC_32s_C3R)
KVR_ROI_CONSTS(kvriAndC_32s_AC4R, Kvr32s, kvr::ownpi_AndC_32s_AC4R)
KVR_ROI_CONST_I(kvriAndC_32s_C1IR, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_AndC_32s_C1R>))
KVR_ROI_CONSTS_C3_I(kvriAndC_32s_C3IR, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_AndC_32s_C1R>), kvr::ownpi_AndC_32s_C3R)
KVR_ROI_CONSTS_I(kvriAndC_32s_AC4IR, Kvr32s, kvr::ownpi_AndC_32s_AC4R)
KVR_ROI_TWO(kvriOr_8u_C1R, Kvr8u, kvr::ownpi_Or_8u_C1R)
KVR_ROI_TWO_C3(kvriOr_8u_C3R, Kvr8u, kvr::ownpi_Or_8u_C1R)
KVR_ROI_TWO(kvriOr_8u_AC4R, Kvr8u, kvr::ownpi_Or_8u_AC4R)
KVR_ROI_TWO_I(kvriOr_8u_C1IR, Kvr8u, kvr::ownpi_Or_8u_C1R)
KVR_ROI_TWO_C3_I(kvriOr_8u_C3IR, Kvr8u, kvr::ownpi_Or_8u_C1R)
KVR_ROI_TWO_I(kvriOr_8u_AC4IR, Kvr8u, kvr::ownpi_Or_8u_AC4R)
KVR_ROI_TWO(kvriOr_16u_C1R, Kvr16u, kvr::ownpi_Or_16u_C1R)
KVR_ROI_TWO_C3(kvriOr_16u_C3R, Kvr16u, kvr::ownpi_Or_16u_C1R)
KVR_ROI_TWO(kvriOr_16u_AC4R, Kvr16u, kvr::ownpi_Or_16u_AC4R)
KVR_ROI_TWO_I(kvriOr_16u_C1IR, Kvr16u, kvr::ownpi_Or_16u_C1R)
KVR_ROI_TWO_C3_I(kvriOr_16u_C3IR, Kvr16u, kvr::ownpi_Or_16u_C1R)
KVR_ROI_TWO_I(kvriOr_16u_AC4IR, Kvr16u, kvr::ownpi_Or_16u_AC4R)
KVR_ROI_TWO(kvriOr_32s_C1R, Kvr32s, kvr::ownpi_Or_32s_C1R)
KVR_ROI_TWO_C3(kvriOr_32s_C3R, Kvr32s, kvr::ownpi_Or_32s_C1R)
KVR_ROI_TWO(kvriOr_32s_AC4R, Kvr32s, kvr::ownpi_Or_32s_AC4R)
KVR_ROI_TWO_I(kvriOr_32s_C1IR, Kvr32s, kvr::ownpi_Or_32s_C1R)
KVR_ROI_TWO_C3_I(kvriOr_32s_C3IR, Kvr32s, kvr::ownpi_Or_32s_C1R)
KVR_ROI_TWO_I(kvriOr_32s_AC4IR, Kvr32s, kvr::ownpi_Or_32s_AC4R)
KVR_ROI_CONST(kvriOrC_8u_C1R, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_OrC_8u_C1R>))
KVR_ROI_CONSTS_C3(kvriOrC_8u_C3R, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_OrC_8u_C1R>), kvr::ownpi_OrC_8u_C3R)
KVR_ROI_CONSTS(kvriOrC_8u_AC4R, Kvr8u, kvr::ownpi_OrC_8u_AC4R)
KVR_ROI_CONST_I(kvriOrC_8u_C1IR, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_OrC_8u_C1R>))
KVR_ROI_CONSTS_C3_I(kvriOrC_8u_C3IR, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_OrC_8u_C1R>), kvr::ownpi_OrC_8u_C3R)
KVR_ROI_CONSTS_I(kvriOrC_8u_AC4IR, Kvr8u, kvr::ownpi_OrC_8u_AC4R)
KVR_ROI_CONST(kvriOrC_16u_C1R, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_OrC_16u_C1R>))
KVR_ROI_CONSTS_C3(kvriOrC_16u_C3R, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_OrC_16u_C1R>), kvr::ownpi_OrC_16u_C3R)
KVR_ROI_CONSTS(kvriOrC_16u_AC4R, Kvr16u, kvr::ownpi_OrC_16u_AC4R)
KVR_ROI_CONST_I(kvriOrC_16u_C1IR, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_OrC_16u_C1R>))
KVR_ROI_CONSTS_C3_I(kvriOrC_16u_C3IR, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_OrC_16u_C1R>), kvr::ownpi_OrC_16u_C3R)
KVR_ROI_CONSTS_I(kvriOrC_16u_AC4IR, Kvr16u, kvr::ownpi_OrC_16u_AC4R)
KVR_ROI_CONST(kvriOrC_32s_C1R, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_OrC_32s_C1R>))
KVR_ROI_CONSTS_C3(kvriOrC_32s_C3R, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_OrC_32s_C1R>), kvr::ownpi_OrC_32s_C3R)
KVR_ROI_CONSTS(kvriOrC_32s_AC4R, Kvr32s, kvr::ownpi_OrC_32s_AC4R)
KVR_ROI_CONST_I(kvriOrC_32s_C1IR, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_OrC_32s_C1R>))
KVR_ROI_CONSTS_C3_I(kvriOrC_32s_C3IR, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_OrC_32s_C1R>), kvr::ownpi_OrC_32s_C3R)
KVR_ROI_CONSTS_I(kvriOrC_32s_AC4IR, Kvr32s, kvr::ownpi_OrC_32s_AC4R)
KVR_ROI_TWO(kvriXor_8u_C1R, Kvr8u, kvr::ownpi_Xor_8u_C1R)
KVR_ROI_TWO_C3(kvriXor_8u_C3R, Kvr8u, kvr::ownpi_Xor_8u_C1R)
KVR_ROI_TWO(kvriXor_8u_AC4R, Kvr8u, kvr::ownpi_Xor_8u_AC4R)
KVR_ROI_TWO_I(kvriXor_8u_C1IR, Kvr8u, kvr::ownpi_Xor_8u_C1R)
KVR_ROI_TWO_C3_I(kvriXor_8u_C3IR, Kvr8u, kvr::ownpi_Xor_8u_C1R)
KVR_ROI_TWO_I(kvriXor_8u_AC4IR, Kvr8u, kvr::ownpi_Xor_8u_AC4R)
KVR_ROI_TWO(kvriXor_16u_C1R, Kvr16u, kvr::ownpi_Xor_16u_C1R)
KVR_ROI_TWO_C3(kvriXor_16u_C3R, Kvr16u, kvr::ownpi_Xor_16u_C1R)
KVR_ROI_TWO(kvriXor_16u_AC4R, Kvr16u, kvr::ownpi_Xor_16u_AC4R)
KVR_ROI_TWO_I(kvriXor_16u_C1IR, Kvr16u, kvr::ownpi_Xor_16u_C1R)
KVR_ROI_TWO_C3_I(kvriXor_16u_C3IR, Kvr16u, kvr::ownpi_Xor_16u_C1R)
KVR_ROI_TWO_I(kvriXor_16u_AC4IR, Kvr16u, kvr::ownpi_Xor_16u_AC4R)
KVR_ROI_TWO(kvriXor_32s_C1R, Kvr32s, kvr::ownpi_Xor_32s_C1R)
KVR_ROI_TWO_C3(kvriXor_32s_C3R, Kvr32s, kvr::ownpi_Xor_32s_C1R)
KVR_ROI_TWO(kvriXor_32s_AC4R, Kvr32s, kvr::ownpi_Xor_32s_AC4R)
KVR_ROI_TWO_I(kvriXor_32s_C1IR, Kvr32s, kvr::ownpi_Xor_32s_C1R)
KVR_ROI_TWO_C3_I(kvriXor_32s_C3IR, Kvr32s, kvr::ownpi_Xor_32s_C1R)
KVR_ROI_TWO_I(kvriXor_32s_AC4IR, Kvr32s, kvr::ownpi_Xor_32s_AC4R)
KVR_ROI_CONST(kvriXorC_8u_C1R, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_XorC_8u_C1R>))
KVR_ROI_CONSTS_C3(kvriXorC_8u_C3R, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_XorC_8u_C1R>), kvr::ownpi_XorC_8u_C3R)
KVR_ROI_CONSTS(kvriXorC_8u_AC4R, Kvr8u, kvr::ownpi_XorC_8u_AC4R)
KVR_ROI_CONST_I(kvriXorC_8u_C1IR, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_XorC_8u_C1R>))
KVR_ROI_CONSTS_C3_I(kvriXorC_8u_C3IR, Kvr8u, (kvr::value_first<Kvr8u, kvr::ownpi_XorC_8u_C1R>), kvr::ownpi_XorC_8u_C3R)
KVR_ROI_CONSTS_I(kvriXorC_8u_AC4IR, Kvr8u, kvr::ownpi_XorC_8u_AC4R)
KVR_ROI_CONST(kvriXorC_16u_C1R, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_XorC_16u_C1R>))
KVR_ROI_CONSTS_C3(kvriXorC_16u_C3R, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_XorC_16u_C1R>), kvr::ownpi_XorC_16u_C3R)
KVR_ROI_CONSTS(kvriXorC_16u_AC4R, Kvr16u, kvr::ownpi_XorC_16u_AC4R)
KVR_ROI_CONST_I(kvriXorC_16u_C1IR, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_XorC_16u_C1R>))
KVR_ROI_CONSTS_C3_I(kvriXorC_16u_C3IR, Kvr16u, (kvr::value_first<Kvr16u, kvr::ownpi_XorC_16u_C1R>), kvr::ownpi_XorC_16u_C3R)
KVR_ROI_CONSTS_I(kvriXorC_16u_AC4IR, Kvr16u, kvr::ownpi_XorC_16u_AC4R)
KVR_ROI_CONST(kvriXorC_32s_C1R, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_XorC_32s_C1R>))
KVR_ROI_CONSTS_C3(kvriXorC_32s_C3R, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_XorC_32s_C1R>), kvr::ownpi_XorC_32s_C3R)
KVR_ROI_CONSTS(kvriXorC_32s_AC4R, Kvr32s, kvr::ownpi_XorC_32s_AC4R)
KVR_ROI_CONST_I(kvriXorC_32s_C1IR, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_XorC_32s_C1R>))
KVR_ROI_CONSTS_C3_I(kvriXorC_32s_C3IR, Kvr32s, (kvr::value_first<Kvr32s, kvr::ownpi_XorC_32s_C1R>), kvr::ownpi_XorC_32s_C3R)
KVR_ROI_CONSTS_I(kvriXorC_32s_AC4IR, Kvr32s, kvr::ownpi_XorC_32s_AC4R)

// Not: the exclusive or with 255. C3 tests the size first and runs the C1 form on 3 x width;
// AC4 is the AC4 XorC with {255, 255, 255}, so the destination alpha stays.
namespace {
// Three entries for the three colour channels and none for alpha. Only the AC4 forms of kvriNot
// use the array; the C1 and C3 forms pass a single 255.
constexpr Kvr8u kAllOnes[3] = {255, 255, 255};
}
// For 8u, s ^ 255 equals 255 - s: 200 becomes 55. Argument checks and the status are those of
// kvriXorC_8u_C1R.
extern "C" KvrStatus kvriNot_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  return kvriXorC_8u_C1R(pSrc, srcStep, 255, pDst, dstStep, roiSize);
}
// One value serves all three channels, so the rows can be treated as plain runs of samples and no
// C3 kernel is needed. The in-place form below also comes through here.
extern "C" KvrStatus kvriNot_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  // Runs before the width is multiplied, so it judges the caller's own size. A bad size is
  // therefore reported ahead of whatever the shared form finds in the other arguments.
  if (roiSize.width < 1 || roiSize.height < 1) return kvrStatusBadSize;
  // value_first reads the constant through a pointer, so it needs an object with an address; this
  // local outlives the call.
  const Kvr8u v = 255;
  // The width is widened to 64 bits before the multiplication. In 32-bit int the product would
  // overflow from a width of 715827883 on, where 3 x width = 2147483649 exceeds INT32_MAX.
  return kvr::roi_const_form<Kvr8u>(kvr::value_first<Kvr8u, kvr::ownpi_XorC_8u_C1R>, pSrc, srcStep, &v, pDst, dstStep,
                                    3 * int64_t(roiSize.width), roiSize.height);
}
// The size is passed on in pixels, unlike in the C3 form, because the AC4 kernel has to know where
// each pixel's alpha lies.
extern "C" KvrStatus kvriNot_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  return kvriXorC_8u_AC4R(pSrc, srcStep, kAllOnes, pDst, dstStep, roiSize);
}
// The in-place XorC takes its constant first, ahead of the image, whereas the form with two images
// takes it after the source step.
extern "C" KvrStatus kvriNot_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvriXorC_8u_C1IR(255, pSrcDst, srcDstStep, roiSize);
}
// Passes the same pointer and step as source and destination, so each sample is read from the
// place its result goes to. The size test and the 64-bit width of kvriNot_8u_C3R apply here
// unchanged.
extern "C" KvrStatus kvriNot_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvriNot_8u_C3R(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
// Inverts the colour samples where they lie and leaves alpha as it was, so a second call restores
// the image.
extern "C" KvrStatus kvriNot_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvriXorC_8u_AC4IR(kAllOnes, pSrcDst, srcDstStep, roiSize);
}
