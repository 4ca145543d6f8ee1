// kvri/arith/Sub.cpp: kvriSub_*, the second image minus the first (in place: the
// source-destination image minus the source): 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri/frame/walk.h"
#include "kvrs/x87.h"

namespace kvr {
// SubF: b - a, one x87 subtraction, stored to single under the caller's rounding control.
struct SubF : EachSample<SubF> {
  using T = Kvr32f;
  static void one(const T* a, const T* b, T* d) { x87::stp(d, x87::sub_m(x87::ld(b), a)); }
};
}  // namespace kvr

KVR_BINARY(kvriSub_32f_C1R, kvr::SubF, kvr::C1)
KVR_BINARY(kvriSub_32f_C3R, kvr::SubF, kvr::C3asC1)
KVR_BINARY(kvriSub_32f_AC4R, kvr::SubF, kvr::AC4)
KVR_INPLACE(kvriSub_32f_C1IR, kvr::SubF, kvr::C1)
KVR_INPLACE(kvriSub_32f_C3IR, kvr::SubF, kvr::C3asC1)
KVR_INPLACE(kvriSub_32f_AC4IR, kvr::SubF, kvr::AC4)
