// kvri/arith/Mul.cpp: kvriMul_*, the product of two images: 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri/frame/walk.h"
#include "kvrs/x87.h"

namespace kvr {
// MulF: a * b, one x87 multiplication, stored to single under the caller's rounding control.
// No short-cut for 0 or 1: NaN * 0 is NaN and -x * 0 is -0.
struct MulF : EachSample<MulF> {
  using T = Kvr32f;
  static void one(const T* a, const T* b, T* d) { x87::stp(d, x87::mul_m(x87::ld(a), b)); }
};
}  // namespace kvr

KVR_BINARY(kvriMul_32f_C1R, kvr::MulF, kvr::C1)
KVR_BINARY(kvriMul_32f_C3R, kvr::MulF, kvr::C3asC1)
KVR_BINARY(kvriMul_32f_AC4R, kvr::MulF, kvr::AC4)
KVR_INPLACE(kvriMul_32f_C1IR, kvr::MulF, kvr::C1)
KVR_INPLACE(kvriMul_32f_C3IR, kvr::MulF, kvr::C3asC1)
KVR_INPLACE(kvriMul_32f_AC4IR, kvr::MulF, kvr::AC4)
