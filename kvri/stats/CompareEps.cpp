// kvri/stats/CompareEps.cpp: kvriCompareEqualEps_32f_*, kvriCompareEqualEpsC_32f_*: masks of
// agreement within a tolerance.
//
// The difference is formed on the x87 unit from the two exact singles under the caller's
// control word and kept in extended precision: with the default word 1 - 3*2^-26 stays above
// the largest float below 1, where a single-precision difference would equal it.
#include <cmath>

#include "common/x87.h"
#include "kvri.h"
#include "kvri/frame/walk.h"

namespace kvr {
namespace {

// agrees: unless |a - b| > eps as an ordered comparison, so a NaN operand, inf - inf and a NaN
// eps all agree.
inline bool agrees(x87::ext a, x87::ext b, x87::ext eps) {
  const x87::ext d = std::fabs(x87::sub(a, b));
  return !(d > eps);
}

// -36 only when 0 > eps holds ordered: -0.0 and NaN are accepted.
inline bool negative(x87::ext eps) { return x87::ext(0) > eps; }

template <class L, class Right>
void eps_rows(const Kvr32f* s, int ss, Kvr8u* d, int ds, KvriSize roi, Right right) {
  const size_t w = size_t(roi.width);
  int y = 0;
  for_rows(roi.height, [&](const Kvr32f* rs, Kvr8u* rd) {
    for (size_t x = 0; x < w; ++x) {
      bool t = true;
      for (int c = 0; c < L::kUsed && t; ++c) t = right(rs + x * L::kCh + size_t(c), y, x, c);
      rd[x] = t ? 1 : 0;
    }
    ++y;
  }, img(s, ss), img(d, ds));
}

template <class L>
KvrStatus eps2(const Kvr32f* a, int as, const Kvr32f* b, int bs, Kvr8u* d, int ds, KvriSize roi, const Kvr32f* eps) {
  if (KvrStatus s = check_image_steps_first(roi, {as, bs, ds}, a, b, d)) return s;
  const x87::ext e = x87::ld(eps);
  if (negative(e)) return kvrStatusNegativeEpsilon;
  const Img<const Kvr32f> ib = img(b, bs);
  eps_rows<L>(a, as, d, ds, roi, [&](const Kvr32f* pa, int y, size_t x, int c) {
    return agrees(x87::ld(pa), x87::ld(ib.row(y) + x * L::kCh + size_t(c)), e);
  });
  return kvrStatusOk;
}

// Constant forms: constant minus pixel, in that order (under a directed rounding mode the two
// orders can round to different magnitudes).
template <class L>
KvrStatus epsc(const Kvr32f* s, int ss, const Kvr32f* v, Kvr8u* d, int ds, KvriSize roi, const Kvr32f* eps) {
  if (KvrStatus st = check_image_steps_first(roi, {ss, ds}, v, s, d)) return st;
  const x87::ext e = x87::ld(eps);
  if (negative(e)) return kvrStatusNegativeEpsilon;
  eps_rows<L>(s, ss, d, ds, roi, [&](const Kvr32f* p, int, size_t, int c) { return agrees(x87::ld(v + c), x87::ld(p), e); });
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

extern "C" {
KvrStatus kvriCompareEqualEps_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps) {
  return kvr::eps2<kvr::C1>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, &eps);
}
KvrStatus kvriCompareEqualEps_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps) {
  return kvr::eps2<kvr::C3>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, &eps);
}
KvrStatus kvriCompareEqualEps_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps) {
  return kvr::eps2<kvr::AC4>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, &eps);
}
KvrStatus kvriCompareEqualEpsC_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f value, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps) {
  return kvr::epsc<kvr::C1>(pSrc, srcStep, &value, pDst, dstStep, roiSize, &eps);
}
KvrStatus kvriCompareEqualEpsC_32f_C3R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps) {
  return kvr::epsc<kvr::C3>(pSrc, srcStep, value, pDst, dstStep, roiSize, &eps);
}
KvrStatus kvriCompareEqualEpsC_32f_AC4R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps) {
  return kvr::epsc<kvr::AC4>(pSrc, srcStep, value, pDst, dstStep, roiSize, &eps);
}
}
