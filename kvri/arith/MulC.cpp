// kvri/arith/MulC.cpp: kvriMulC_*, an image and one constant per channel: 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri/frame/walk.h"
#include "common/x87.h"

namespace kvr {
// MulCF: x * value[c], one x87 operation on the two single operands, stored to single under the
// caller's rounding control. No short-cut for 0 or 1: inf * 0 is NaN, -x * 0 is -0.
struct MulCF : EachSample<MulCF> {
  using T = Kvr32f;
  static void one_c(const T* x, const T* v, T* d) { x87::stp(d, x87::mul_m(x87::ld(x), v)); }
};
}  // namespace kvr

// C3 constant forms run every sample with its channel's constant; they are not the C1 form.
KVR_CONST(kvriMulC_32f_C1R, kvr::MulCF, kvr::C1)
KVR_CONSTS(kvriMulC_32f_C3R, kvr::MulCF, kvr::C3)
KVR_CONSTS(kvriMulC_32f_AC4R, kvr::MulCF, kvr::AC4)
KVR_CONST_INPLACE(kvriMulC_32f_C1IR, kvr::MulCF, kvr::C1)
KVR_CONSTS_INPLACE(kvriMulC_32f_C3IR, kvr::MulCF, kvr::C3)
KVR_CONSTS_INPLACE(kvriMulC_32f_AC4IR, kvr::MulCF, kvr::AC4)
