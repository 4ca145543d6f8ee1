// kvri/arith/Math.cpp: kvriAbs, kvriSqr and kvriSqrt of images: rows handed to the vector
// primitives (kvrsAbs_*, kvrsSqr_*, kvrsSqrt_*), the AC4 square and square root through a row
// buffer and the AC4 copy, the AC4 absolute value inline.
//
// Status: the absolute value, the square and the 8u/16u square root return 0; the 16s and 32f
// square root the first non-zero row status (3 when any sample, an AC4 alpha included, was
// negative). Rows of 16-bit and 32f images advance by the step rounded down to a multiple of
// the sample size.
#include <cstring>

#include "kvri_exchange.h"
#include "kvri_math.h"
#include "kvrs.h"
#include "common/x87.h"
#include "kvri/arith/unary_rows.h"

namespace kvr {

// abs_ac4: the colour samples of AC4 pixels, alpha never written. 16s: -32768 gives 32767.
// 32f: the value passes through the x87 unit (load, fabs, store), so -0.0 gives +0.0 and a
// signalling NaN comes out quiet; the store is exact, so the caller's rounding mode does not
// matter.
inline Kvr16s abs_sample(const Kvr16s* p) {
  const int v = get(p, 0);
  return Kvr16s(v == -32768 ? 32767 : (v < 0 ? -v : v));
}
inline Kvr32f abs_sample(const Kvr32f* p) {
  Kvr32f r;
  x87::stp(&r, x87::abs(x87::ld(p)));
  return r;
}
template <class T> KvrStatus abs_ac4(const T* s, int ss, T* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const T* rs, T* rd) {
    each_colour<AC4>(w, [&](size_t x) {
      const T v = abs_sample(rs + x);
      std::memcpy(rd + x, &v, sizeof v);
    });
  }, img(s, sample_step<T>(ss)), img(d, sample_step<T>(ds)));
  return kvrStatusOk;
}

// The AC4 copy of 16u rows is the 16-bit copy.
inline KvrStatus copy_ac4_16u(const Kvr16u* s, int ss, Kvr16u* d, int ds, KvriSize roi) {
  return kvriCopy_16s_AC4R(reinterpret_cast<const Kvr16s*>(s), ss, reinterpret_cast<Kvr16s*>(d), ds, roi);
}

}  // namespace kvr

KVR_ROWS(kvriAbs_16s_C1R, Kvr16s, None, true, 1, kvrsAbs_16s)
KVR_ROWS(kvriAbs_16s_C3R, Kvr16s, None, true, 3, kvrsAbs_16s)
extern "C" KvrStatus kvriAbs_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize) {
  return kvr::abs_ac4(pSrc, srcStep, pDst, dstStep, roiSize);
}
KVR_ROWS_I(kvriAbs_16s_C1IR, Kvr16s, None, true, 1, kvrsAbs_16s_I)
KVR_ROWS_I(kvriAbs_16s_C3IR, Kvr16s, None, true, 3, kvrsAbs_16s_I)
extern "C" KvrStatus kvriAbs_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::abs_ac4(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
KVR_ROWS(kvriAbs_32f_C1R, Kvr32f, None, true, 1, kvrsAbs_32f)
KVR_ROWS(kvriAbs_32f_C3R, Kvr32f, None, true, 3, kvrsAbs_32f)
extern "C" KvrStatus kvriAbs_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize) {
  return kvr::abs_ac4(pSrc, srcStep, pDst, dstStep, roiSize);
}
KVR_ROWS_I(kvriAbs_32f_C1IR, Kvr32f, None, true, 1, kvrsAbs_32f_I)
KVR_ROWS_I(kvriAbs_32f_C3IR, Kvr32f, None, true, 3, kvrsAbs_32f_I)
extern "C" KvrStatus kvriAbs_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::abs_ac4(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
KVR_ROWS_SFS(kvriSqr_8u_C1RSfs, Kvr8u, None, true, 1, kvrsSqr_8u_Sfs)
KVR_ROWS_SFS(kvriSqr_8u_C3RSfs, Kvr8u, None, true, 3, kvrsSqr_8u_Sfs)
KVR_AC4_ROWS_SFS(kvriSqr_8u_AC4RSfs, Kvr8u, None, kvrsSqr_8u_Sfs, kvriCopy_8u_AC4R)
KVR_ROWS_ISFS(kvriSqr_8u_C1IRSfs, Kvr8u, None, true, 1, kvrsSqr_8u_ISfs)
KVR_ROWS_ISFS(kvriSqr_8u_C3IRSfs, Kvr8u, None, true, 3, kvrsSqr_8u_ISfs)
KVR_AC4_ROWS_ISFS(kvriSqr_8u_AC4IRSfs, Kvr8u, None, kvrsSqr_8u_Sfs, kvriCopy_8u_AC4R)
KVR_ROWS_SFS(kvriSqr_16u_C1RSfs, Kvr16u, None, true, 1, kvrsSqr_16u_Sfs)
KVR_ROWS_SFS(kvriSqr_16u_C3RSfs, Kvr16u, None, true, 3, kvrsSqr_16u_Sfs)
KVR_AC4_ROWS_SFS(kvriSqr_16u_AC4RSfs, Kvr16u, None, kvrsSqr_16u_Sfs, kvr::copy_ac4_16u)
KVR_ROWS_ISFS(kvriSqr_16u_C1IRSfs, Kvr16u, None, true, 1, kvrsSqr_16u_ISfs)
KVR_ROWS_ISFS(kvriSqr_16u_C3IRSfs, Kvr16u, None, true, 3, kvrsSqr_16u_ISfs)
KVR_AC4_ROWS_ISFS(kvriSqr_16u_AC4IRSfs, Kvr16u, None, kvrsSqr_16u_Sfs, kvr::copy_ac4_16u)
KVR_ROWS_SFS(kvriSqr_16s_C1RSfs, Kvr16s, None, true, 1, kvrsSqr_16s_Sfs)
KVR_ROWS_SFS(kvriSqr_16s_C3RSfs, Kvr16s, None, true, 3, kvrsSqr_16s_Sfs)
KVR_AC4_ROWS_SFS(kvriSqr_16s_AC4RSfs, Kvr16s, None, kvrsSqr_16s_Sfs, kvriCopy_16s_AC4R)
KVR_ROWS_ISFS(kvriSqr_16s_C1IRSfs, Kvr16s, None, true, 1, kvrsSqr_16s_ISfs)
KVR_ROWS_ISFS(kvriSqr_16s_C3IRSfs, Kvr16s, None, true, 3, kvrsSqr_16s_ISfs)
KVR_AC4_ROWS_ISFS(kvriSqr_16s_AC4IRSfs, Kvr16s, None, kvrsSqr_16s_Sfs, kvriCopy_16s_AC4R)
KVR_ROWS(kvriSqr_32f_C1R, Kvr32f, None, true, 1, kvrsSqr_32f)
KVR_ROWS(kvriSqr_32f_C3R, Kvr32f, None, true, 3, kvrsSqr_32f)
KVR_AC4_ROWS(kvriSqr_32f_AC4R, Kvr32f, None, kvrsSqr_32f, kvriCopy_32f_AC4R)
KVR_ROWS_I(kvriSqr_32f_C1IR, Kvr32f, None, true, 1, kvrsSqr_32f_I)
KVR_ROWS_I(kvriSqr_32f_C3IR, Kvr32f, None, true, 3, kvrsSqr_32f_I)
KVR_AC4_ROWS_I(kvriSqr_32f_AC4IR, Kvr32f, None, kvrsSqr_32f, kvriCopy_32f_AC4R)
KVR_ROWS_SFS(kvriSqrt_8u_C1RSfs, Kvr8u, None, true, 1, kvrsSqrt_8u_Sfs)
KVR_ROWS_SFS(kvriSqrt_8u_C3RSfs, Kvr8u, None, true, 3, kvrsSqrt_8u_Sfs)
KVR_AC4_ROWS_SFS(kvriSqrt_8u_AC4RSfs, Kvr8u, None, kvrsSqrt_8u_Sfs, kvriCopy_8u_AC4R)
KVR_ROWS_ISFS(kvriSqrt_8u_C1IRSfs, Kvr8u, None, true, 1, kvrsSqrt_8u_ISfs)
KVR_ROWS_ISFS(kvriSqrt_8u_C3IRSfs, Kvr8u, None, true, 3, kvrsSqrt_8u_ISfs)
KVR_AC4_ROWS_ISFS(kvriSqrt_8u_AC4IRSfs, Kvr8u, None, kvrsSqrt_8u_Sfs, kvriCopy_8u_AC4R)
KVR_ROWS_SFS(kvriSqrt_16u_C1RSfs, Kvr16u, None, true, 1, kvrsSqrt_16u_Sfs)
KVR_ROWS_SFS(kvriSqrt_16u_C3RSfs, Kvr16u, None, true, 3, kvrsSqrt_16u_Sfs)
KVR_AC4_ROWS_SFS(kvriSqrt_16u_AC4RSfs, Kvr16u, None, kvrsSqrt_16u_Sfs, kvr::copy_ac4_16u)
KVR_ROWS_ISFS(kvriSqrt_16u_C1IRSfs, Kvr16u, None, true, 1, kvrsSqrt_16u_ISfs)
KVR_ROWS_ISFS(kvriSqrt_16u_C3IRSfs, Kvr16u, None, true, 3, kvrsSqrt_16u_ISfs)
KVR_AC4_ROWS_ISFS(kvriSqrt_16u_AC4IRSfs, Kvr16u, None, kvrsSqrt_16u_Sfs, kvr::copy_ac4_16u)
KVR_ROWS_SFS(kvriSqrt_16s_C1RSfs, Kvr16s, First, true, 1, kvrsSqrt_16s_Sfs)
KVR_ROWS_SFS(kvriSqrt_16s_C3RSfs, Kvr16s, First, true, 3, kvrsSqrt_16s_Sfs)
KVR_AC4_ROWS_SFS(kvriSqrt_16s_AC4RSfs, Kvr16s, First, kvrsSqrt_16s_Sfs, kvriCopy_16s_AC4R)
KVR_ROWS_ISFS(kvriSqrt_16s_C1IRSfs, Kvr16s, First, true, 1, kvrsSqrt_16s_ISfs)
KVR_ROWS_ISFS(kvriSqrt_16s_C3IRSfs, Kvr16s, First, true, 3, kvrsSqrt_16s_ISfs)
KVR_AC4_ROWS_ISFS(kvriSqrt_16s_AC4IRSfs, Kvr16s, First, kvrsSqrt_16s_Sfs, kvriCopy_16s_AC4R)
KVR_ROWS(kvriSqrt_32f_C1R, Kvr32f, First, true, 1, kvrsSqrt_32f)
KVR_ROWS(kvriSqrt_32f_C3R, Kvr32f, First, true, 3, kvrsSqrt_32f)
KVR_AC4_ROWS(kvriSqrt_32f_AC4R, Kvr32f, First, kvrsSqrt_32f, kvriCopy_32f_AC4R)
KVR_ROWS_I(kvriSqrt_32f_C1IR, Kvr32f, First, true, 1, kvrsSqrt_32f_I)
KVR_ROWS_I(kvriSqrt_32f_C3IR, Kvr32f, First, true, 3, kvrsSqrt_32f_I)
KVR_AC4_ROWS_I(kvriSqrt_32f_AC4IR, Kvr32f, First, kvrsSqrt_32f, kvriCopy_32f_AC4R)
