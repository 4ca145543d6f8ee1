// kvri/arith/Sub.cpp: kvriSub_*, the second image minus the first (in place: the
// source-destination image minus the source): 8u and 16s scaled by 2^-sf, rounded half to
// even and saturated; 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri/frame/scaled.h"
#include "kvri/frame/walk.h"
#include "kvrs/arith/addsub_kernels.h"
#include "common/x87.h"
#include "common/rows_32f.h"

namespace kvr {
// Integer forms: r = b - a (-255..255 for 8u, whose negative results are all 0; -65535..65535
// for 16s), scaled by the variant of sf: zero fill above 8 (8u) or 16 (16s), bound below -7
// or -15.
struct SubSfs8u {
  using T = Kvr8u;
  static constexpr sfs::Range kRange{8, -7};
  static int64_t exact(int64_t a, int64_t b) { return b - a; }
  static constexpr SfsRows<T> rows{ownsSub_8u, ownsSub_8u_1Sfs, ownsSub_8u_PosSfs, ownsSub_8u_NegSfs, ownsSub_8u_Bound};
  static constexpr SfsRowsI<T> rows_i{ownsSub_8u_I, ownsSub_8u_I_1Sfs, ownsSub_8u_I_PosSfs, ownsSub_8u_I_NegSfs,
                                      ownsSub_8u_I_Bound};
};
struct SubSfs16s {
  using T = Kvr16s;
  static constexpr sfs::Range kRange{16, -15};
  static int64_t exact(int64_t a, int64_t b) { return b - a; }
  static constexpr SfsRows<T> rows{ownsSub_16s, ownsSub_16s_1Sfs, ownsSub_16s_PosSfs, ownsSub_16s_NegSfs, ownsSub_16s_Bound};
  static constexpr SfsRowsI<T> rows_i{ownsSub_16s_I, ownsSub_16s_I_1Sfs, ownsSub_16s_I_PosSfs, ownsSub_16s_I_NegSfs,
                                      ownsSub_16s_I_Bound};
};
// SubF: b - a, one x87 subtraction, stored to single under the caller's rounding control.
struct SubF : EachSample<SubF> {
  using T = Kvr32f;
  static void one(const T* a, const T* b, T* d) { x87::stp(d, x87::sub_m(x87::ld(b), a)); }
  // Rows (C1, C3): the shared single rows, on SSE2 lanes where they give these bits.
  static void row(const T* a, const T* b, T* d, int len) { ownsRow_32f_vv<F32::Sub>(b, a, d, len); }
};
}  // namespace kvr

KVR_BINARY_SFS(kvriSub_8u_C1RSfs, kvr::SubSfs8u, kvr::C1)
KVR_BINARY_SFS(kvriSub_8u_C3RSfs, kvr::SubSfs8u, kvr::C3asC1)
KVR_BINARY_SFS(kvriSub_8u_AC4RSfs, kvr::SubSfs8u, kvr::AC4)
KVR_INPLACE_SFS(kvriSub_8u_C1IRSfs, kvr::SubSfs8u, kvr::C1)
KVR_INPLACE_SFS(kvriSub_8u_C3IRSfs, kvr::SubSfs8u, kvr::C3asC1)
KVR_INPLACE_SFS(kvriSub_8u_AC4IRSfs, kvr::SubSfs8u, kvr::AC4)
KVR_BINARY_SFS(kvriSub_16s_C1RSfs, kvr::SubSfs16s, kvr::C1)
KVR_BINARY_SFS(kvriSub_16s_C3RSfs, kvr::SubSfs16s, kvr::C3asC1)
KVR_BINARY_SFS(kvriSub_16s_AC4RSfs, kvr::SubSfs16s, kvr::AC4)
KVR_INPLACE_SFS(kvriSub_16s_C1IRSfs, kvr::SubSfs16s, kvr::C1)
KVR_INPLACE_SFS(kvriSub_16s_C3IRSfs, kvr::SubSfs16s, kvr::C3asC1)
KVR_INPLACE_SFS(kvriSub_16s_AC4IRSfs, kvr::SubSfs16s, kvr::AC4)
KVR_BINARY(kvriSub_32f_C1R, kvr::SubF, kvr::C1)
KVR_BINARY(kvriSub_32f_C3R, kvr::SubF, kvr::C3asC1)
KVR_BINARY(kvriSub_32f_AC4R, kvr::SubF, kvr::AC4)
KVR_INPLACE(kvriSub_32f_C1IR, kvr::SubF, kvr::C1)
KVR_INPLACE(kvriSub_32f_C3IR, kvr::SubF, kvr::C3asC1)
KVR_INPLACE(kvriSub_32f_AC4IR, kvr::SubF, kvr::AC4)
