// kvri/arith/Add.cpp: kvriAdd_*, the sum of two images: 8u and 16s scaled by 2^-sf, rounded
// half to even and saturated; 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri/frame/scaled.h"
#include "kvri/frame/walk.h"
#include "kvrs/arith/addsub_kernels.h"
#include "common/x87.h"
#include "common/rows_32f.h"

namespace kvr {
// Integer forms: r = a + b (0..510 for 8u, -65536..65534 for 16s), scaled by the variant of
// sf: zero fill above 9 (8u) or 16 (16s), bound below -7 or -15.
struct AddSfs8u {
  using T = Kvr8u;
  static constexpr sfs::Range kRange{9, -7};
  static int64_t exact(int64_t a, int64_t b) { return a + b; }
  static constexpr SfsRows<T> rows{ownsAdd_8u, ownsAdd_8u_1Sfs, ownsAdd_8u_PosSfs, ownsAdd_8u_NegSfs, ownsAdd_8u_Bound};
  static constexpr SfsRowsI<T> rows_i{ownsAdd_8u_I, ownsAdd_8u_I_1Sfs, ownsAdd_8u_I_PosSfs, ownsAdd_8u_I_NegSfs,
                                      ownsAdd_8u_I_Bound};
};
struct AddSfs16s {
  using T = Kvr16s;
  static constexpr sfs::Range kRange{16, -15};
  static int64_t exact(int64_t a, int64_t b) { return a + b; }
  static constexpr SfsRows<T> rows{ownsAdd_16s, ownsAdd_16s_1Sfs, ownsAdd_16s_PosSfs, ownsAdd_16s_NegSfs, ownsAdd_16s_Bound};
  static constexpr SfsRowsI<T> rows_i{ownsAdd_16s_I, ownsAdd_16s_I_1Sfs, ownsAdd_16s_I_PosSfs, ownsAdd_16s_I_NegSfs,
                                      ownsAdd_16s_I_Bound};
};
// AddF: a + b, one x87 addition of the two single operands, stored to single under the
// caller's rounding control (its word is read, never changed).
struct AddF : EachSample<AddF> {
  using T = Kvr32f;
  static void one(const T* a, const T* b, T* d) { x87::stp(d, x87::add_m(x87::ld(a), b)); }
  // Rows (C1, C3): the shared single rows, on SSE2 lanes where they give these bits.
  static void row(const T* a, const T* b, T* d, int len) { ownsRow_32f_vv<F32::Add>(a, b, d, len); }
};
}  // namespace kvr

KVR_BINARY_SFS(kvriAdd_8u_C1RSfs, kvr::AddSfs8u, kvr::C1)
KVR_BINARY_SFS(kvriAdd_8u_C3RSfs, kvr::AddSfs8u, kvr::C3asC1)
KVR_BINARY_SFS(kvriAdd_8u_AC4RSfs, kvr::AddSfs8u, kvr::AC4)
KVR_INPLACE_SFS(kvriAdd_8u_C1IRSfs, kvr::AddSfs8u, kvr::C1)
KVR_INPLACE_SFS(kvriAdd_8u_C3IRSfs, kvr::AddSfs8u, kvr::C3asC1)
KVR_INPLACE_SFS(kvriAdd_8u_AC4IRSfs, kvr::AddSfs8u, kvr::AC4)
KVR_BINARY_SFS(kvriAdd_16s_C1RSfs, kvr::AddSfs16s, kvr::C1)
KVR_BINARY_SFS(kvriAdd_16s_C3RSfs, kvr::AddSfs16s, kvr::C3asC1)
KVR_BINARY_SFS(kvriAdd_16s_AC4RSfs, kvr::AddSfs16s, kvr::AC4)
KVR_INPLACE_SFS(kvriAdd_16s_C1IRSfs, kvr::AddSfs16s, kvr::C1)
KVR_INPLACE_SFS(kvriAdd_16s_C3IRSfs, kvr::AddSfs16s, kvr::C3asC1)
KVR_INPLACE_SFS(kvriAdd_16s_AC4IRSfs, kvr::AddSfs16s, kvr::AC4)
KVR_BINARY(kvriAdd_32f_C1R, kvr::AddF, kvr::C1)
KVR_BINARY(kvriAdd_32f_C3R, kvr::AddF, kvr::C3asC1)
KVR_BINARY(kvriAdd_32f_AC4R, kvr::AddF, kvr::AC4)
KVR_INPLACE(kvriAdd_32f_C1IR, kvr::AddF, kvr::C1)
KVR_INPLACE(kvriAdd_32f_C3IR, kvr::AddF, kvr::C3asC1)
KVR_INPLACE(kvriAdd_32f_AC4IR, kvr::AddF, kvr::AC4)
