// kvri/arith/Div.cpp: kvriDiv_*, one image divided by another: the second source over the
// first, row by row through the division kernels (C3 as rows of 3 x width samples).
#include "kvri_arith_div.h"
#include "kvri/arith/div_rows.h"
#include "kvri/frame/walk.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/x87.h"

namespace kvr {
// 32f: quotients rounded to single under the caller's word, which is never changed.
template <int Ch>
inline KvrStatus div_32f(const Kvr32f* a, int as, const Kvr32f* b, int bs, Kvr32f* d, int ds, KvriSize roi) {
  // A failed check returns here before a row is divided. The in-place entry points pass one image
  // as both b and d, so its pointer and step are tested in both places.
  if (KvrStatus s = check_image(roi, {as, bs, ds}, a, b, d)) return s;
  // Argument order decides the quotient: a holds the divisors and b the dividends, so a = 4 and b
  // = 10 give 2.5. The kernel takes no scale factor and goes in as it is, and no rounding scope is
  // opened here, unlike in div_sfs.
  return div_rows(a, as, b, bs, d, ds, roi, Ch, ownps_qxDiv_32f);
}
// Integer forms: round-to-nearest for the rows, the caller's rounding bits back afterwards.
template <int Ch, class T, class K>
inline KvrStatus div_sfs(const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi, int sf, K kern) {
  // This stays ahead of the rounding scope, so a rejected call returns without having touched the
  // control word.
  if (KvrStatus s = check_image(roi, {as, bs, ds}, a, b, d)) return s;
  // It has to be a named local: its destructor then runs only after div_rows has produced the
  // return value. An unnamed temporary would end at its own semicolon, and the rows would run
  // under the caller's rounding.
  x87::NearestScope nearest;
  // The lambda binds sf, turning the five-argument kernel into the four-argument row function that
  // div_rows also gets from div_32f.
  return div_rows(a, as, b, bs, d, ds, roi, Ch,
                  [kern, sf](const T* ra, const T* rb, T* rd, int len) { return kern(ra, rb, rd, len, sf); });
}
}  // namespace kvr

// The in-place forms put the source-destination image in the place of the second source and
// of the destination.
extern "C" {
KvrStatus kvriDiv_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize) {
  return kvr::div_32f<1>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);
}
// roiSize.width still counts pixels; the 3 makes the row length, so a width of 5 gives 15
// independent divisions per row.
KvrStatus kvriDiv_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize) {
  return kvr::div_32f<3>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);
}
// pSrcDst is the dividend and is overwritten: 10 there with 4 in pSrc becomes 2.5. Rows of b and d
// are the same memory, so a kernel must read a dividend before storing over it.
KvrStatus kvriDiv_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::div_32f<1>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
KvrStatus kvriDiv_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::div_32f<3>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
// The sample type is deduced from the image pointers, so the kernel named last must be the one for
// that type.
KvrStatus kvriDiv_16s_C1RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::div_sfs<1>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor, kvr::ownps_qxDiv_16s_Sfs);
}
KvrStatus kvriDiv_16s_C3RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::div_sfs<3>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor, kvr::ownps_qxDiv_16s_Sfs);
}
KvrStatus kvriDiv_16s_C1IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::div_sfs<1>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor, kvr::ownps_qxDiv_16s_Sfs);
}
KvrStatus kvriDiv_16s_C3IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::div_sfs<3>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor, kvr::ownps_qxDiv_16s_Sfs);
}
// The 8u forms differ from the 16s ones only in sample type and kernel; checks, rounding scope and
// operand order are shared through div_sfs.
KvrStatus kvriDiv_8u_C1RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::div_sfs<1>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor, kvr::ownps_qxDiv_8u_Sfs);
}
KvrStatus kvriDiv_8u_C3RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::div_sfs<3>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor, kvr::ownps_qxDiv_8u_Sfs);
}
KvrStatus kvriDiv_8u_C1IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::div_sfs<1>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor, kvr::ownps_qxDiv_8u_Sfs);
}
KvrStatus kvriDiv_8u_C3IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {
  return kvr::div_sfs<3>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor, kvr::ownps_qxDiv_8u_Sfs);
}
}  // extern "C"
