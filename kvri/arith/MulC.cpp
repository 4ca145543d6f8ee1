// kvri/arith/MulC.cpp: kvriMulC_*, an image and one constant per channel: 8u and 16s scaled by 2^-sf,
// rounded half to even and saturated; 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri_arith_const.h"
#include "kvri/frame/walk.h"
#include "kvri/arith/channel_const_rows.h"
#include "kvri/frame/scaled_const.h"
#include "kvrs/arith/addsub_kernels.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/rows_32f.h"
#include "common/x87.h"

namespace kvr {
// MulCF: x * value[c], one x87 operation on the two single operands, stored to single under the
// caller's rounding control. No short-cut for 0 or 1: inf * 0 is NaN, -x * 0 is -0.
struct MulCF : EachSample<MulCF> {
  using T = Kvr32f;
  static void one_c(const T* x, const T* v, T* d) { x87::stp(d, x87::mul_m(x87::ld(x), v)); }
  // C1 and C3 rows: the shared single-precision row, SSE2 lanes where they give the unit's bits
  // (common/rows_32f.cpp holds the argument), the element above otherwise.
  static void row_c(const T* s, const T* v, T* d, int len) { ownsRow_32f_vc<F32::Mul>(s, *v, d, len); }
  static void row_c3(const T* s, const T* v, T* d, int len) { ownsRow_32f_vp3<F32::Mul>(s, v, d, len); }
};
}  // namespace kvr

// C3 constant forms run every sample with its channel's constant; they are not the C1 form.
KVR_CONST(kvriMulC_32f_C1R, kvr::MulCF, kvr::C1)
KVR_CONSTS(kvriMulC_32f_C3R, kvr::MulCF, kvr::C3)
KVR_CONSTS(kvriMulC_32f_AC4R, kvr::MulCF, kvr::AC4)
KVR_CONST_INPLACE(kvriMulC_32f_C1IR, kvr::MulCF, kvr::C1)
KVR_CONSTS_INPLACE(kvriMulC_32f_C3IR, kvr::MulCF, kvr::C3)
KVR_CONSTS_INPLACE(kvriMulC_32f_AC4IR, kvr::MulCF, kvr::AC4)

namespace kvr {
// Integer forms: r = x * c (0..65025 for 8u, -1073709056..2^30 for 16s), scaled by the variant
// of sf: zero fill above 16 (8u) or 30 (16s), bound below -7 or -14 (for 16s, -14 still
// shifts: 32767 * 2^14 fits the 32-bit lane). The C1 forms fill 0 for the constant 0 before
// anything else, so the 8u bound kernel, the add-constant one (0 stays 0, anything else 255),
// sees a non-zero constant only.
// The C3 kernels and their AC4 siblings run the one-channel element rules on a constant pattern.
template <sfs::Variant V> using MulC8u = mulrules::Mul8u<V>;
template <sfs::Variant V> using MulC16s = mulrules::Mul16s<V>;
inline void mulc8u_bound(const Kvr8u* s, Kvr8u, Kvr8u* d, int len) { ownsAddC_8u_Bound(s, d, len); }
inline void mulc8u_bound_i(Kvr8u, Kvr8u* sd, int len) { ownsAddC_8u_I_Bound(sd, len); }
struct MulCSfs8u {
  using T = Kvr8u;
  static constexpr sfs::Range kRange{16, -7};
  static constexpr T kNeutral = 1;
  static constexpr bool kMulZero = true, kFillBound = false;
  static int64_t exact(int64_t x, int64_t c) { return x * c; }
  static constexpr SfsRowsC<T> rows{ownsMulC_8u, ownsMulC_8u_1Sfs, ownsMulC_8u_PosSfs, ownsMulC_8u_NegSfs, mulc8u_bound};
  static constexpr SfsRowsCI<T> rows_i{ownsMulC_8u_I, ownsMulC_8u_I_1Sfs, ownsMulC_8u_I_PosSfs, ownsMulC_8u_I_NegSfs, mulc8u_bound_i};
  static constexpr SfsRows<T> c3{owniMulC_8u_C3, owniMulC_8u_C3_1Sfs, owniMulC_8u_C3_PosSfs, owniMulC_8u_C3_NegSfs, owniMulC_8u_C3_Bound};
  static constexpr SfsRowsI<T> c3_i{owniMulC_8u_I_C3, owniMulC_8u_I_C3_1Sfs, owniMulC_8u_I_C3_PosSfs, owniMulC_8u_I_C3_NegSfs, owniMulC_8u_I_C3_Bound};
};
struct MulCSfs16s {
  using T = Kvr16s;
  static constexpr sfs::Range kRange{30, -14};
  static constexpr T kNeutral = 1;
  static constexpr bool kMulZero = true, kFillBound = false;
  static int64_t exact(int64_t x, int64_t c) { return x * c; }
  static constexpr SfsRowsC<T> rows{ownsMulC_16s, ownsMulC_16s_1Sfs, ownsMulC_16s_PosSfs, ownsMulC_16s_NegSfs, ownsMulC_16s_Bound};
  static constexpr SfsRowsCI<T> rows_i{ownsMulC_16s_I, ownsMulC_16s_I_1Sfs, ownsMulC_16s_I_PosSfs, ownsMulC_16s_I_NegSfs, ownsMulC_16s_I_Bound};
  static constexpr SfsRows<T> c3{owniMulC_16s_C3, owniMulC_16s_C3_1Sfs, owniMulC_16s_C3_PosSfs, owniMulC_16s_C3_NegSfs, owniMulC_16s_C3_Bound};
  static constexpr SfsRowsI<T> c3_i{owniMulC_16s_I_C3, owniMulC_16s_I_C3_1Sfs, owniMulC_16s_I_C3_PosSfs, owniMulC_16s_I_C3_NegSfs, owniMulC_16s_I_C3_Bound};
};
}  // namespace kvr

KVR_PATTERN(owniMulC_8u_C3, kvr::MulC8u<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN(owniMulC_8u_C3_1Sfs, kvr::MulC8u<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_K(owniMulC_8u_C3_PosSfs, kvr::MulC8u<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_K(owniMulC_8u_C3_NegSfs, kvr::MulC8u<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN(owniMulC_8u_C3_Bound, kvr::MulC8u<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniMulC_8u_I_C3, kvr::MulC8u<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN_I(owniMulC_8u_I_C3_1Sfs, kvr::MulC8u<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_I_K(owniMulC_8u_I_C3_PosSfs, kvr::MulC8u<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_I_K(owniMulC_8u_I_C3_NegSfs, kvr::MulC8u<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN_I(owniMulC_8u_I_C3_Bound, kvr::MulC8u<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniMulC_8u_I_AC4, kvr::MulC8u<kvr::sfs::Variant::Plain>, 4)
KVR_PATTERN_I(owniMulC_8u_I_AC4_1Sfs, kvr::MulC8u<kvr::sfs::Variant::Half>, 4)
KVR_PATTERN_I_K(owniMulC_8u_I_AC4_PosSfs, kvr::MulC8u<kvr::sfs::Variant::Pos>, 4)
KVR_PATTERN_I_K(owniMulC_8u_I_AC4_NegSfs, kvr::MulC8u<kvr::sfs::Variant::Neg>, 4)
KVR_PATTERN_I(owniMulC_8u_I_AC4_Bound, kvr::MulC8u<kvr::sfs::Variant::Bound>, 4)
KVR_PATTERN(owniMulC_16s_C3, kvr::MulC16s<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN(owniMulC_16s_C3_1Sfs, kvr::MulC16s<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_K(owniMulC_16s_C3_PosSfs, kvr::MulC16s<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_K(owniMulC_16s_C3_NegSfs, kvr::MulC16s<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN(owniMulC_16s_C3_Bound, kvr::MulC16s<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniMulC_16s_I_C3, kvr::MulC16s<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN_I(owniMulC_16s_I_C3_1Sfs, kvr::MulC16s<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_I_K(owniMulC_16s_I_C3_PosSfs, kvr::MulC16s<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_I_K(owniMulC_16s_I_C3_NegSfs, kvr::MulC16s<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN_I(owniMulC_16s_I_C3_Bound, kvr::MulC16s<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniMulC_16s_I_AC4, kvr::MulC16s<kvr::sfs::Variant::Plain>, 4)
KVR_PATTERN_I(owniMulC_16s_I_AC4_1Sfs, kvr::MulC16s<kvr::sfs::Variant::Half>, 4)
KVR_PATTERN_I_K(owniMulC_16s_I_AC4_PosSfs, kvr::MulC16s<kvr::sfs::Variant::Pos>, 4)
KVR_PATTERN_I_K(owniMulC_16s_I_AC4_NegSfs, kvr::MulC16s<kvr::sfs::Variant::Neg>, 4)
KVR_PATTERN_I(owniMulC_16s_I_AC4_Bound, kvr::MulC16s<kvr::sfs::Variant::Bound>, 4)

KVR_CONST_SFS(kvriMulC_8u_C1RSfs, kvr::MulCSfs8u)
KVR_CONSTS_SFS(kvriMulC_8u_C3RSfs, kvr::MulCSfs8u, const_c3)
KVR_CONSTS_SFS(kvriMulC_8u_AC4RSfs, kvr::MulCSfs8u, const_ac4)
KVR_CONST_SFS_INPLACE(kvriMulC_8u_C1IRSfs, kvr::MulCSfs8u)
KVR_CONSTS_SFS_INPLACE(kvriMulC_8u_C3IRSfs, kvr::MulCSfs8u, const_c3)
KVR_CONSTS_SFS_INPLACE(kvriMulC_8u_AC4IRSfs, kvr::MulCSfs8u, const_ac4)
KVR_CONST_SFS(kvriMulC_16s_C1RSfs, kvr::MulCSfs16s)
KVR_CONSTS_SFS(kvriMulC_16s_C3RSfs, kvr::MulCSfs16s, const_c3)
KVR_CONSTS_SFS(kvriMulC_16s_AC4RSfs, kvr::MulCSfs16s, const_ac4)
KVR_CONST_SFS_INPLACE(kvriMulC_16s_C1IRSfs, kvr::MulCSfs16s)
KVR_CONSTS_SFS_INPLACE(kvriMulC_16s_C3IRSfs, kvr::MulCSfs16s, const_c3)
KVR_CONSTS_SFS_INPLACE(kvriMulC_16s_AC4IRSfs, kvr::MulCSfs16s, const_ac4)
