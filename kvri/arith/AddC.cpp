// kvri/arith/AddC.cpp: kvriAddC_*, an image and one constant per channel: 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri/frame/walk.h"
#include "common/x87.h"

namespace kvr {
// AddCF: x + value[c], one x87 operation on the two single operands, stored to single under the
// caller's rounding control.
struct AddCF : EachSample<AddCF> {
  using T = Kvr32f;
  static void one_c(const T* x, const T* v, T* d) { x87::stp(d, x87::add_m(x87::ld(x), v)); }
};
}  // namespace kvr

// C3 constant forms run every sample with its channel's constant; they are not the C1 form.
KVR_CONST(kvriAddC_32f_C1R, kvr::AddCF, kvr::C1)
KVR_CONSTS(kvriAddC_32f_C3R, kvr::AddCF, kvr::C3)
KVR_CONSTS(kvriAddC_32f_AC4R, kvr::AddCF, kvr::AC4)
KVR_CONST_INPLACE(kvriAddC_32f_C1IR, kvr::AddCF, kvr::C1)
KVR_CONSTS_INPLACE(kvriAddC_32f_C3IR, kvr::AddCF, kvr::C3)
KVR_CONSTS_INPLACE(kvriAddC_32f_AC4IR, kvr::AddCF, kvr::AC4)
