// kvri/arith/DivC.cpp: kvriDivC_*, an image divided by a constant per channel: 32f as a
// multiplication by the reciprocal rounded to single; 16s and 8u scaled by 2^-sf, rounded
// half to even and saturated, under round-to-nearest for the call.
#include <cstdint>
#include <cstring>

#include "kvri_arith.h"
#include "kvri_arith_div.h"
#include "kvrs_muldiv.h"
#include "kvri/arith/div_rows.h"
#include "kvri/frame/walk.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/x87.h"

namespace kvr {
// A float constant is refused when it is neither below nor above 0: zero of either sign or NaN.
inline bool no_divisor(Kvr32f v) { return !(v < 0) && !(v > 0); }
// recip32: 1 / v on the x87 unit, rounded to single under the caller's word.
inline Kvr32f recip32(Kvr32f v) { return x87::f32(x87::div(x87::from(int32_t(1)), x87::from(v))); }

// C1 32f: the reciprocal once, then the vector multiplication by it over every row.
inline KvrStatus divc_32f_c1(const Kvr32f* s, int ss, Kvr32f v, Kvr32f* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  if (no_divisor(v)) return kvrStatusZeroConstantDivisor;
  const Kvr32f r = recip32(v);
  return scale_rows(s, ss, d, ds, roi, [r](const Kvr32f* rs, Kvr32f* rd, int len) { return kvrsMulC_32f(rs, r, rd, len); });
}
// C3 32f: the value array and its zero constants before any image argument, then the image
// multiplication by the three reciprocals, whose checks and status are returned.
inline KvrStatus divc_32f_c3(const Kvr32f* s, int ss, const Kvr32f* v, Kvr32f* d, int ds, KvriSize roi) {
  if (!v) return kvrStatusNullPointer;
  for (int c = 0; c < 3; ++c)
    if (no_divisor(v[c])) return kvrStatusZeroConstantDivisor;
  const Kvr32f r[3] = {recip32(v[0]), recip32(v[1]), recip32(v[2])};
  return kvriMulC_32f_C3R(s, ss, r, d, ds, roi);
}

// C1 integer forms: the constant division kernels under round-to-nearest.
template <class T, class K>
inline KvrStatus divc_sfs_c1(const T* s, int ss, T v, T* d, int ds, KvriSize roi, int sf, K kern) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  if (v == 0) return kvrStatusZeroConstantDivisor;
  x87::NearestScope nearest;
  return scale_rows(s, ss, d, ds, roi, [=](const T* rs, T* rd, int len) { return kern(v, rs, rd, len, sf); });
}

// C3 integer forms, inline. r_c = 2^-sf / value[c], formed in extended precision as 1 /
// (value[c] * 2^sf) for sf > 0 and 2^-sf / value[c] otherwise and rounded to double, under the
// caller's word (before the rounding is set); fscale makes the powers exact for every sf (a
// power beyond the extended range gives r = 0 or +-INF). Each sample becomes s * r_c in
// extended precision, clamped to the type's range, then rounded to nearest. A zero sample
// gives 0 at every sf: 0 * INF would otherwise be NaN, which no clamp catches.
template <class T> inline double recip_scaled(T v, int sf) {
  const x87::ext p = x87::from(int32_t(sf));
  if (sf > 0) return x87::f64(x87::div(x87::from(int32_t(1)), x87::scale(x87::from(int32_t(v)), p)));
  const int n = sf == INT32_MIN ? INT32_MAX : -sf;  // 2^(2^31 - 1) is as infinite as 2^(2^31)
  return x87::f64(x87::div(x87::scale(x87::from(int32_t(1)), x87::from(int32_t(n))), x87::from(int32_t(v))));
}
// The rows run in a kernel of their own under the changed word (no inlined code of the
// caller's may move across the change).
template <class T>
__attribute__((noinline)) void divc_c3_rows(const T* s, int ss, const double* r, T* d, int ds, KvriSize roi) {
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const T* rs, T* rd) {
    each_channel<C3>(w, [&](size_t x, int c) {
      const T sv = get(rs, x);
      if (sv == 0) {
        put(rd, x, T(0));
        return;
      }
      x87::ext y = x87::mul_m(x87::from(int32_t(sv)), r + c);
      if constexpr (sizeof(T) == 2) {
        if (y < -32768.0L) y = x87::from(int32_t(-32768));
        else if (y > 32767.0L) y = x87::from(int32_t(32767));
      } else {
        if (y > 255.0L) y = x87::from(int32_t(255));
      }
      put(rd, x, T(x87::i32(y)));
    });
  }, img(s, ss), img(d, ds));
}
template <class T>
inline KvrStatus divc_sfs_c3(const T* s, int ss, const T* v, T* d, int ds, KvriSize roi, int sf) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d, v)) return st;
  for (int c = 0; c < 3; ++c)
    if (v[c] == 0) return kvrStatusZeroConstantDivisor;
  const double r[3] = {recip_scaled(v[0], sf), recip_scaled(v[1], sf), recip_scaled(v[2], sf)};
  x87::NearestScope nearest;
  divc_c3_rows(s, ss, r, d, ds, roi);
  return kvrStatusOk;
}
}  // namespace kvr

// The in-place forms put the source-destination image in the place of the source and of the
// destination.
extern "C" {
KvrStatus kvriDivC_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f value, Kvr32f* pDst, int dstStep, KvriSize roiSize) {
  return kvr::divc_32f_c1(pSrc, srcStep, value, pDst, dstStep, roiSize);
}
KvrStatus kvriDivC_32f_C3R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize) {
  return kvr::divc_32f_c3(pSrc, srcStep, value, pDst, dstStep, roiSize);
}
KvrStatus kvriDivC_32f_C1IR(Kvr32f value, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::divc_32f_c1(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);
}
KvrStatus kvriDivC_32f_C3IR(const Kvr32f value[3], Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::divc_32f_c3(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);
}
KvrStatus kvriDivC_16s_C1RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s value, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::divc_sfs_c1(pSrc, srcStep, value, pDst, dstStep, roiSize, scaleFactor, kvr::ownps_qxDivC_16s_Sfs);
}
KvrStatus kvriDivC_16s_C3RSfs(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::divc_sfs_c3(pSrc, srcStep, value, pDst, dstStep, roiSize, scaleFactor);
}
KvrStatus kvriDivC_16s_C1IRSfs(Kvr16s value, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::divc_sfs_c1(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize, scaleFactor, kvr::ownps_qxDivC_16s_Sfs);
}
KvrStatus kvriDivC_16s_C3IRSfs(const Kvr16s value[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::divc_sfs_c3(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
KvrStatus kvriDivC_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::divc_sfs_c1(pSrc, srcStep, value, pDst, dstStep, roiSize, scaleFactor, kvr::ownps_qxDivC_8u_Sfs);
}
KvrStatus kvriDivC_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::divc_sfs_c3(pSrc, srcStep, value, pDst, dstStep, roiSize, scaleFactor);
}
KvrStatus kvriDivC_8u_C1IRSfs(Kvr8u value, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::divc_sfs_c1(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize, scaleFactor, kvr::ownps_qxDivC_8u_Sfs);
}
KvrStatus kvriDivC_8u_C3IRSfs(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::divc_sfs_c3(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
}  // extern "C"
