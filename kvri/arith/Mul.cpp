// kvri/arith/Mul.cpp: kvriMul_*, the product of two images: 8u and 16s scaled by 2^-sf, rounded
// half to even and saturated; 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri/frame/scaled.h"
#include "kvri/frame/walk.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/x87.h"
#include "common/rows_32f.h"

namespace kvr {
// Integer forms: r = a * b (0..65025 for 8u, -1073709056..2^30 for 16s), scaled by the variant
// of sf: zero fill above 16 (8u) or 30 (16s), bound below -7 (8u) or -14 (16s; the left-shift
// kernel would give the same values at -15, the range is kept as the image functions have it).
struct MulSfs8u {
  using T = Kvr8u;
  static constexpr sfs::Range kRange{16, -7};
  static int64_t exact(int64_t a, int64_t b) { return a * b; }
  static constexpr SfsRows<T> rows{ownsMul_8u, ownsMul_8u_1Sfs, ownsMul_8u_PosSfs, ownsMul_8u_NegSfs, ownsMul_8u_Bound};
  static constexpr SfsRowsI<T> rows_i{ownsMul_8u_I, ownsMul_8u_I_1Sfs, ownsMul_8u_I_PosSfs, ownsMul_8u_I_NegSfs,
                                      ownsMul_8u_I_Bound};
};
struct MulSfs16s {
  using T = Kvr16s;
  static constexpr sfs::Range kRange{30, -14};
  static int64_t exact(int64_t a, int64_t b) { return a * b; }
  static constexpr SfsRows<T> rows{ownsMul_16s, ownsMul_16s_1Sfs, ownsMul_16s_PosSfs, ownsMul_16s_NegSfs, ownsMul_16s_Bound};
  static constexpr SfsRowsI<T> rows_i{ownsMul_16s_I, ownsMul_16s_I_1Sfs, ownsMul_16s_I_PosSfs, ownsMul_16s_I_NegSfs,
                                      ownsMul_16s_I_Bound};
};
// MulF: a * b, one x87 multiplication, stored to single under the caller's rounding control.
// No short-cut for 0 or 1: NaN * 0 is NaN and -x * 0 is -0.
struct MulF : EachSample<MulF> {
  using T = Kvr32f;
  static void one(const T* a, const T* b, T* d) { x87::stp(d, x87::mul_m(x87::ld(a), b)); }
  // Rows (C1, C3): the shared single rows, on SSE2 lanes where they give these bits.
  static void row(const T* a, const T* b, T* d, int len) { ownsRow_32f_vv<F32::Mul>(a, b, d, len); }
};
}  // namespace kvr

KVR_BINARY_SFS(kvriMul_8u_C1RSfs, kvr::MulSfs8u, kvr::C1)
KVR_BINARY_SFS(kvriMul_8u_C3RSfs, kvr::MulSfs8u, kvr::C3asC1)
KVR_BINARY_SFS(kvriMul_8u_AC4RSfs, kvr::MulSfs8u, kvr::AC4)
KVR_INPLACE_SFS(kvriMul_8u_C1IRSfs, kvr::MulSfs8u, kvr::C1)
KVR_INPLACE_SFS(kvriMul_8u_C3IRSfs, kvr::MulSfs8u, kvr::C3asC1)
KVR_INPLACE_SFS(kvriMul_8u_AC4IRSfs, kvr::MulSfs8u, kvr::AC4)
KVR_BINARY_SFS(kvriMul_16s_C1RSfs, kvr::MulSfs16s, kvr::C1)
KVR_BINARY_SFS(kvriMul_16s_C3RSfs, kvr::MulSfs16s, kvr::C3asC1)
KVR_BINARY_SFS(kvriMul_16s_AC4RSfs, kvr::MulSfs16s, kvr::AC4)
KVR_INPLACE_SFS(kvriMul_16s_C1IRSfs, kvr::MulSfs16s, kvr::C1)
KVR_INPLACE_SFS(kvriMul_16s_C3IRSfs, kvr::MulSfs16s, kvr::C3asC1)
KVR_INPLACE_SFS(kvriMul_16s_AC4IRSfs, kvr::MulSfs16s, kvr::AC4)
KVR_BINARY(kvriMul_32f_C1R, kvr::MulF, kvr::C1)
KVR_BINARY(kvriMul_32f_C3R, kvr::MulF, kvr::C3asC1)
KVR_BINARY(kvriMul_32f_AC4R, kvr::MulF, kvr::AC4)
KVR_INPLACE(kvriMul_32f_C1IR, kvr::MulF, kvr::C1)
KVR_INPLACE(kvriMul_32f_C3IR, kvr::MulF, kvr::C3asC1)
KVR_INPLACE(kvriMul_32f_AC4IR, kvr::MulF, kvr::AC4)
