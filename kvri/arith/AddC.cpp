// kvri/arith/AddC.cpp: kvriAddC_*, an image and one constant per channel: 8u and 16s scaled by 2^-sf,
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
// AddCF: x + value[c], one x87 operation on the two single operands, stored to single under the
// caller's rounding control.
struct AddCF : EachSample<AddCF> {
  using T = Kvr32f;
  static void one_c(const T* x, const T* v, T* d) { x87::stp(d, x87::add_m(x87::ld(x), v)); }
  // C1 and C3 rows: the shared single-precision row, SSE2 lanes where they give the unit's bits
  // (common/rows_32f.cpp holds the argument), the element above otherwise.
  static void row_c(const T* s, const T* v, T* d, int len) { ownsRow_32f_vc<F32::Add>(s, *v, d, len); }
  static void row_c3(const T* s, const T* v, T* d, int len) { ownsRow_32f_vp3<F32::Add>(s, v, d, len); }
};
}  // namespace kvr

// C3 constant forms run every sample with its channel's constant; they are not the C1 form.
KVR_CONST(kvriAddC_32f_C1R, kvr::AddCF, kvr::C1)
KVR_CONSTS(kvriAddC_32f_C3R, kvr::AddCF, kvr::C3)
KVR_CONSTS(kvriAddC_32f_AC4R, kvr::AddCF, kvr::AC4)
KVR_CONST_INPLACE(kvriAddC_32f_C1IR, kvr::AddCF, kvr::C1)
KVR_CONSTS_INPLACE(kvriAddC_32f_C3IR, kvr::AddCF, kvr::C3)
KVR_CONSTS_INPLACE(kvriAddC_32f_AC4IR, kvr::AddCF, kvr::AC4)

namespace kvr {
// Integer forms: r = x + c (0..510 for 8u, -65536..65534 for 16s), scaled by the variant of sf:
// zero fill above 9 (8u) or 16 (16s), bound below -7 or -15. Below the range an 8u sum is 0
// only where the sample and the constant are both 0: a non-zero constant fills 255 before any
// kernel runs, and the constant 0 runs the one-channel bound kernel, which takes none.
// The C3 kernels and their AC4 siblings run the one-channel element rules on a constant pattern.
template <sfs::Variant V> using AddC8u = Arith<Kvr8u, Kind::Add, V>;
template <sfs::Variant V> using AddC16s = Arith<Kvr16s, Kind::Add, V>;
inline void addc8u_bound(const Kvr8u* s, Kvr8u, Kvr8u* d, int len) { ownsAddC_8u_Bound(s, d, len); }
inline void addc8u_bound_i(Kvr8u, Kvr8u* sd, int len) { ownsAddC_8u_I_Bound(sd, len); }
struct AddCSfs8u {
  using T = Kvr8u;
  static constexpr sfs::Range kRange{9, -7};
  static constexpr T kNeutral = 0;
  static constexpr bool kMulZero = false, kFillBound = true;
  static int64_t exact(int64_t x, int64_t c) { return x + c; }
  static constexpr SfsRowsC<T> rows{ownsAddC_8u, ownsAddC_8u_1Sfs, ownsAddC_8u_PosSfs, ownsAddC_8u_NegSfs, addc8u_bound};
  static constexpr SfsRowsCI<T> rows_i{ownsAddC_8u_I, ownsAddC_8u_I_1Sfs, ownsAddC_8u_I_PosSfs, ownsAddC_8u_I_NegSfs, addc8u_bound_i};
  static constexpr SfsRows<T> c3{owniAddC_8u_C3, owniAddC_8u_C3_1Sfs, owniAddC_8u_C3_PosSfs, owniAddC_8u_C3_NegSfs, owniAddC_8u_C3_Bound};
  static constexpr SfsRowsI<T> c3_i{owniAddC_8u_I_C3, owniAddC_8u_I_C3_1Sfs, owniAddC_8u_I_C3_PosSfs, owniAddC_8u_I_C3_NegSfs, owniAddC_8u_I_C3_Bound};
};
struct AddCSfs16s {
  using T = Kvr16s;
  static constexpr sfs::Range kRange{16, -15};
  static constexpr T kNeutral = 0;
  static constexpr bool kMulZero = false, kFillBound = false;
  static int64_t exact(int64_t x, int64_t c) { return x + c; }
  static constexpr SfsRowsC<T> rows{ownsAddC_16s, ownsAddC_16s_1Sfs, ownsAddC_16s_PosSfs, ownsAddC_16s_NegSfs, ownsAddC_16s_Bound};
  static constexpr SfsRowsCI<T> rows_i{ownsAddC_16s_I, ownsAddC_16s_I_1Sfs, ownsAddC_16s_I_PosSfs, ownsAddC_16s_I_NegSfs, ownsAddC_16s_I_Bound};
  static constexpr SfsRows<T> c3{owniAddC_16s_C3, owniAddC_16s_C3_1Sfs, owniAddC_16s_C3_PosSfs, owniAddC_16s_C3_NegSfs, owniAddC_16s_C3_Bound};
  static constexpr SfsRowsI<T> c3_i{owniAddC_16s_I_C3, owniAddC_16s_I_C3_1Sfs, owniAddC_16s_I_C3_PosSfs, owniAddC_16s_I_C3_NegSfs, owniAddC_16s_I_C3_Bound};
};
}  // namespace kvr

KVR_PATTERN(owniAddC_8u_C3, kvr::AddC8u<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN(owniAddC_8u_C3_1Sfs, kvr::AddC8u<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_K(owniAddC_8u_C3_PosSfs, kvr::AddC8u<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_K(owniAddC_8u_C3_NegSfs, kvr::AddC8u<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN(owniAddC_8u_C3_Bound, kvr::AddC8u<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniAddC_8u_I_C3, kvr::AddC8u<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN_I(owniAddC_8u_I_C3_1Sfs, kvr::AddC8u<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_I_K(owniAddC_8u_I_C3_PosSfs, kvr::AddC8u<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_I_K(owniAddC_8u_I_C3_NegSfs, kvr::AddC8u<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN_I(owniAddC_8u_I_C3_Bound, kvr::AddC8u<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniAddC_8u_I_AC4, kvr::AddC8u<kvr::sfs::Variant::Plain>, 4)
KVR_PATTERN_I(owniAddC_8u_I_AC4_1Sfs, kvr::AddC8u<kvr::sfs::Variant::Half>, 4)
KVR_PATTERN_I_K(owniAddC_8u_I_AC4_PosSfs, kvr::AddC8u<kvr::sfs::Variant::Pos>, 4)
KVR_PATTERN_I_K(owniAddC_8u_I_AC4_NegSfs, kvr::AddC8u<kvr::sfs::Variant::Neg>, 4)
KVR_PATTERN_I(owniAddC_8u_I_AC4_Bound, kvr::AddC8u<kvr::sfs::Variant::Bound>, 4)
KVR_PATTERN(owniAddC_16s_C3, kvr::AddC16s<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN(owniAddC_16s_C3_1Sfs, kvr::AddC16s<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_K(owniAddC_16s_C3_PosSfs, kvr::AddC16s<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_K(owniAddC_16s_C3_NegSfs, kvr::AddC16s<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN(owniAddC_16s_C3_Bound, kvr::AddC16s<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniAddC_16s_I_C3, kvr::AddC16s<kvr::sfs::Variant::Plain>, 3)
KVR_PATTERN_I(owniAddC_16s_I_C3_1Sfs, kvr::AddC16s<kvr::sfs::Variant::Half>, 3)
KVR_PATTERN_I_K(owniAddC_16s_I_C3_PosSfs, kvr::AddC16s<kvr::sfs::Variant::Pos>, 3)
KVR_PATTERN_I_K(owniAddC_16s_I_C3_NegSfs, kvr::AddC16s<kvr::sfs::Variant::Neg>, 3)
KVR_PATTERN_I(owniAddC_16s_I_C3_Bound, kvr::AddC16s<kvr::sfs::Variant::Bound>, 3)
KVR_PATTERN_I(owniAddC_16s_I_AC4, kvr::AddC16s<kvr::sfs::Variant::Plain>, 4)
KVR_PATTERN_I(owniAddC_16s_I_AC4_1Sfs, kvr::AddC16s<kvr::sfs::Variant::Half>, 4)
KVR_PATTERN_I_K(owniAddC_16s_I_AC4_PosSfs, kvr::AddC16s<kvr::sfs::Variant::Pos>, 4)
KVR_PATTERN_I_K(owniAddC_16s_I_AC4_NegSfs, kvr::AddC16s<kvr::sfs::Variant::Neg>, 4)
KVR_PATTERN_I(owniAddC_16s_I_AC4_Bound, kvr::AddC16s<kvr::sfs::Variant::Bound>, 4)

KVR_CONST_SFS(kvriAddC_8u_C1RSfs, kvr::AddCSfs8u)
KVR_CONSTS_SFS(kvriAddC_8u_C3RSfs, kvr::AddCSfs8u, const_c3)
KVR_CONSTS_SFS(kvriAddC_8u_AC4RSfs, kvr::AddCSfs8u, const_ac4)
KVR_CONST_SFS_INPLACE(kvriAddC_8u_C1IRSfs, kvr::AddCSfs8u)
KVR_CONSTS_SFS_INPLACE(kvriAddC_8u_C3IRSfs, kvr::AddCSfs8u, const_c3)
KVR_CONSTS_SFS_INPLACE(kvriAddC_8u_AC4IRSfs, kvr::AddCSfs8u, const_ac4)
KVR_CONST_SFS(kvriAddC_16s_C1RSfs, kvr::AddCSfs16s)
KVR_CONSTS_SFS(kvriAddC_16s_C3RSfs, kvr::AddCSfs16s, const_c3)
KVR_CONSTS_SFS(kvriAddC_16s_AC4RSfs, kvr::AddCSfs16s, const_ac4)
KVR_CONST_SFS_INPLACE(kvriAddC_16s_C1IRSfs, kvr::AddCSfs16s)
KVR_CONSTS_SFS_INPLACE(kvriAddC_16s_C3IRSfs, kvr::AddCSfs16s, const_c3)
KVR_CONSTS_SFS_INPLACE(kvriAddC_16s_AC4IRSfs, kvr::AddCSfs16s, const_ac4)
