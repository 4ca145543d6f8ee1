// kvri/arith/Add.cpp: kvriAdd_*, the sum of two images: 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri/frame/walk.h"
#include "kvrs/x87.h"

namespace kvr {
// AddF: a + b, one x87 addition of the two single operands, stored to single under the
// caller's rounding control (its word is read, never changed).
struct AddF : EachSample<AddF> {
  using T = Kvr32f;
  static void one(const T* a, const T* b, T* d) { x87::stp(d, x87::add_m(x87::ld(a), b)); }
};
}  // namespace kvr

KVR_BINARY(kvriAdd_32f_C1R, kvr::AddF, kvr::C1)
KVR_BINARY(kvriAdd_32f_C3R, kvr::AddF, kvr::C3asC1)
KVR_BINARY(kvriAdd_32f_AC4R, kvr::AddF, kvr::AC4)
KVR_INPLACE(kvriAdd_32f_C1IR, kvr::AddF, kvr::C1)
KVR_INPLACE(kvriAdd_32f_C3IR, kvr::AddF, kvr::C3asC1)
KVR_INPLACE(kvriAdd_32f_AC4IR, kvr::AddF, kvr::AC4)
