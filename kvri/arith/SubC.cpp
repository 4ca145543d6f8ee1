// kvri/arith/SubC.cpp: kvriSubC_*, an image and one constant per channel: 8u and 16s scaled by 2^-sf,
// rounded half to even and saturated; 32f on the x87 unit.
#include "kvri_arith.h"
#include "kvri_arith_const.h"
#include "kvri/frame/walk.h"
#include "kvri/arith/channel_const_rows.h"
#include "kvri/frame/scaled_const.h"
#include "kvrs/arith/addsub_kernels.h"
#include "common/rows_32f.h"
#include "common/x87.h"

namespace kvr {
// SubCF: x - value[c] (the sample minus the constant), one x87 operation on the two single operands, stored to single under the
// caller's rounding control.
struct SubCF : EachSample<SubCF> {
  using T = Kvr32f;
  static void one_c(const T* x, const T* v, T* d) { x87::stp(d, x87::sub_m(x87::ld(x), v)); }
  // C1 and C3 rows: the shared single-precision row, SSE2 lanes where they give the unit's bits
  // (common/rows_32f.cpp holds the argument), the element above otherwise.
  static void row_c(const T* s, const T* v, T* d, int len) { ownsRow_32f_vc<F32::Sub>(s, *v, d, len); }
  static void row_c3(const T* s, const T* v, T* d, int len) { ownsRow_32f_vp3<F32::Sub>(s, v, d, len); }
};
}  // namespace kvr

// C3 constant forms run every sample with its channel's constant; they are not the C1 form.
KVR_CONST(kvriSubC_32f_C1R, kvr::SubCF, kvr::C1)
KVR_CONSTS(kvriSubC_32f_C3R, kvr::SubCF, kvr::C3)
KVR_CONSTS(kvriSubC_32f_AC4R, kvr::SubCF, kvr::AC4)
KVR_CONST_INPLACE(kvriSubC_32f_C1IR, kvr::SubCF, kvr::C1)
KVR_CONSTS_INPLACE(kvriSubC_32f_C3IR, kvr::SubCF, kvr::C3)
KVR_CONSTS_INPLACE(kvriSubC_32f_AC4IR, kvr::SubCF, kvr::AC4)

namespace kvr {
// Integer forms: r = x - c, the sample minus the constant (-255..255 for 8u, where a negative
// r gives 0 in every variant; -65535..65535 for 16s), scaled by the variant of sf: zero fill
// above 8 (8u) or 16 (16s), bound below -7 or -15. The 8u bound with the constant 0 is the
// add-constant bound kernel (0 stays 0, anything else 255), which takes no constant.
// The C3 kernels and their AC4 siblings run the one-channel element rules on a constant pattern.
template <sfs::Variant V> using SubC8u = Arith<Kvr8u, Kind::Sub, V>;
template <sfs::Variant V> using SubC16s = Arith<Kvr16s, Kind::Sub, V>;
inline void subc8u_bound(const Kvr8u* s, Kvr8u v, Kvr8u* d, int len) {
  if (v == 0) ownsAddC_8u_Bound(s, d, len);
  else ownsSubC_8u_Bound(s, v, d, len);
}
inline void subc8u_bound_i(Kvr8u v, Kvr8u* sd, int len) {
  if (v == 0) ownsAddC_8u_I_Bound(sd, len);
  else ownsSubC_8u_I_Bound(v, sd, len);
}
struct SubCSfs8u {
  using T = Kvr8u;
  static constexpr sfs::Range kRange{8, -7};
  static constexpr T kNeutral = 0;
  static constexpr bool kMulZero = false, kFillBound = false;
  static int64_t exact(int64_t x, int64_t c) { return x - c; }
  static constexpr SfsRowsC<T> rows{ownsSubC_8u, ownsSubC_8u_1Sfs, ownsSubC_8u_PosSfs, ownsSubC_8u_NegSfs, subc8u_bound};
  static constexpr SfsRowsCI<T> rows_i{ownsSubC_8u_I, ownsSubC_8u_I_1Sfs, ownsSubC_8u_I_PosSfs, ownsSubC_8u_I_NegSfs, subc8u_bound_i};
  static constexpr SfsRows<T> c3{owniSubC_8u_C3, owniSubC_8u_C3_1Sfs, owniSubC_8u_C3_PosSfs, owniSubC_8u_C3_NegSfs, owniSubC_8u_C3_Bound};
  static constexpr SfsRowsI<T> c3_i{owniSubC_8u_I_C3, owniSubC_8u_I_C3_1Sfs, owniSubC_8u_I_C3_PosSfs, owniSubC_8u_I_C3_NegSfs, owniSubC_8u_I_C3_Bound};
};
struct SubCSfs16s {
  using T = Kvr16s;
  static constexpr sfs::Range kRange{16, -15};
  static constexpr T kNeutral = 0;
  static constexpr bool kMulZero = false, kFillBound = false;
  static int64_t exact(int64_t x, int64_t c) { return x - c; }
  static constexpr SfsRowsC<T> rows{ownsSubC_16s, ownsSubC_16s_1Sfs, ownsSubC_16s_PosSfs, ownsSubC_16s_NegSfs, ownsSubC_16s_Bound};
  static constexpr SfsRowsCI<T> rows_i{ownsSubC_16s_I, ownsSubC_16s_I_1Sfs, ownsSubC_16s_I_PosSfs, ownsSubC_16s_I_NegSfs, ownsSubC_16s_I_Bound};
  static constexpr SfsRows<T> c3{owniSubC_16s_C3, owniSubC_16s_C3_1Sfs, owniSubC_16s_C3_PosSfs, owniSubC_16s_C3_NegSfs, owniSubC_16s_C3_Bound};
  static constexpr SfsRowsI<T> c3_i{owniSubC_16s_I_C3, owniSubC_16s_I_C3_1Sfs, owniSubC_16s_I_C3_PosSfs, owniSubC_16s_I_C3_NegSfs, owniSubC_16s_I_C3_Bound};
};
}  // namespace kvr

KVR_PATTERN(owniSubC_8u_C3, kvr::SubC8u<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN(owniSubC_8u_C3_1Sfs, kvr::SubC8u<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_K(owniSubC_8u_C3_PosSfs, kvr::SubC8u<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_K(owniSubC_8u_C3_NegSfs, kvr::SubC8u<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN(owniSubC_8u_C3_Bound, kvr::SubC8u<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniSubC_8u_I_C3, kvr::SubC8u<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN_I(owniSubC_8u_I_C3_1Sfs, kvr::SubC8u<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_I_K(owniSubC_8u_I_C3_PosSfs, kvr::SubC8u<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_I_K(owniSubC_8u_I_C3_NegSfs, kvr::SubC8u<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN_I(owniSubC_8u_I_C3_Bound, kvr::SubC8u<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniSubC_8u_I_AC4, kvr::SubC8u<kvr::sfs::Variant::Plain>, 4)
KVR_PATTERN_I(owniSubC_8u_I_AC4_1Sfs, kvr::SubC8u<kvr::sfs::Variant::Half>, 4)
KVR_PATTERN_I_K(owniSubC_8u_I_AC4_PosSfs, kvr::SubC8u<kvr::sfs::Variant::Pos>, 4)
KVR_PATTERN_I_K(owniSubC_8u_I_AC4_NegSfs, kvr::SubC8u<kvr::sfs::Variant::Neg>, 4)
KVR_PATTERN_I(owniSubC_8u_I_AC4_Bound, kvr::SubC8u<kvr::sfs::Variant::Bound>, 4)
KVR_PATTERN(owniSubC_16s_C3, kvr::SubC16s<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN(owniSubC_16s_C3_1Sfs, kvr::SubC16s<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_K(owniSubC_16s_C3_PosSfs, kvr::SubC16s<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_K(owniSubC_16s_C3_NegSfs, kvr::SubC16s<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN(owniSubC_16s_C3_Bound, kvr::SubC16s<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniSubC_16s_I_C3, kvr::SubC16s<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN_I(owniSubC_16s_I_C3_1Sfs, kvr::SubC16s<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_I_K(owniSubC_16s_I_C3_PosSfs, kvr::SubC16s<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_I_K(owniSubC_16s_I_C3_NegSfs, kvr::SubC16s<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN_I(owniSubC_16s_I_C3_Bound, kvr::SubC16s<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniSubC_16s_I_AC4, kvr::SubC16s<kvr::sfs::Variant::Plain>, 4)
KVR_PATTERN_I(owniSubC_16s_I_AC4_1Sfs, kvr::SubC16s<kvr::sfs::Variant::Half>, 4)
KVR_PATTERN_I_K(owniSubC_16s_I_AC4_PosSfs, kvr::SubC16s<kvr::sfs::Variant::Pos>, 4)
KVR_PATTERN_I_K(owniSubC_16s_I_AC4_NegSfs, kvr::SubC16s<kvr::sfs::Variant::Neg>, 4)
KVR_PATTERN_I(owniSubC_16s_I_AC4_Bound, kvr::SubC16s<kvr::sfs::Variant::Bound>, 4)

KVR_CONST_SFS(kvriSubC_8u_C1RSfs, kvr::SubCSfs8u)
KVR_CONSTS_SFS(kvriSubC_8u_C3RSfs, kvr::SubCSfs8u, const_c3)
KVR_CONSTS_SFS(kvriSubC_8u_AC4RSfs, kvr::SubCSfs8u, const_ac4)
KVR_CONST_SFS_INPLACE(kvriSubC_8u_C1IRSfs, kvr::SubCSfs8u)
KVR_CONSTS_SFS_INPLACE(kvriSubC_8u_C3IRSfs, kvr::SubCSfs8u, const_c3)
KVR_CONSTS_SFS_INPLACE(kvriSubC_8u_AC4IRSfs, kvr::SubCSfs8u, const_ac4)
KVR_CONST_SFS(kvriSubC_16s_C1RSfs, kvr::SubCSfs16s)
KVR_CONSTS_SFS(kvriSubC_16s_C3RSfs, kvr::SubCSfs16s, const_c3)
KVR_CONSTS_SFS(kvriSubC_16s_AC4RSfs, kvr::SubCSfs16s, const_ac4)
KVR_CONST_SFS_INPLACE(kvriSubC_16s_C1IRSfs, kvr::SubCSfs16s)
KVR_CONSTS_SFS_INPLACE(kvriSubC_16s_C3IRSfs, kvr::SubCSfs16s, const_c3)
KVR_CONSTS_SFS_INPLACE(kvriSubC_16s_AC4IRSfs, kvr::SubCSfs16s, const_ac4)
