// kvri/arith/SubC.cpp: kvriSubC_*, an image and one constant per channel: 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri/frame/walk.h"
#include "common/x87.h"

namespace kvr {
// SubCF: x - value[c] (the sample minus the constant), one x87 operation on the two single operands, stored to single under the
// caller's rounding control.
struct SubCF : EachSample<SubCF> {
  using T = Kvr32f;
  static void one_c(const T* x, const T* v, T* d) { x87::stp(d, x87::sub_m(x87::ld(x), v)); }
};
}  // namespace kvr

// C3 constant forms run every sample with its channel's constant; they are not the C1 form.
KVR_CONST(kvriSubC_32f_C1R, kvr::SubCF, kvr::C1)
KVR_CONSTS(kvriSubC_32f_C3R, kvr::SubCF, kvr::C3)
KVR_CONSTS(kvriSubC_32f_AC4R, kvr::SubCF, kvr::AC4)
KVR_CONST_INPLACE(kvriSubC_32f_C1IR, kvr::SubCF, kvr::C1)
KVR_CONSTS_INPLACE(kvriSubC_32f_C3IR, kvr::SubCF, kvr::C3)
KVR_CONSTS_INPLACE(kvriSubC_32f_AC4IR, kvr::SubCF, kvr::AC4)
