// kvri/filters/CrossCorr.cpp: kvriCrossCorr{Full,Same,Valid}_Norm_*: the normalised
// cross-correlation of a source with a template, its three engines ownCrossCorrNorm_C1R, _C3R,
// _AC4R, the planes' zero fills and the four-channel division.
//
// result(x, y) = C(x, y) / (N * R(x, y) * 2^sf): C the correlation of the template with the
// source under it (pixels outside the ROI count as zero), R the L2 norm of that source window,
// N the template's L2 norm, per colour channel. C comes from the 2-D real FFT (source plane
// with the source at (tplW - 1, tplH - 1), template plane with the template at (0, 0), the
// conjugate spectrum product, the inverse scaled by 1/N); R^2 from the running sums of
// crosscorr_energy.cpp. Everything runs through the library's exported transforms, copies,
// conversions, norms, square roots, multiplications and divisions.
//
// Two points differ from a literal reading of the engine, in all three layouts alike:
//  - A window whose R is not at least 2^-126 (zero, a slightly negative energy's square root,
//    which is NaN, or any NaN) counts as a window of zeros: R is replaced by N. The
//    three-channel division would otherwise read a NaN divisor as zero and give infinities
//    in black regions, and the three layouts would disagree on the same data.
//  - The scale value 2^sf is built from sf clamped to -127 .. 127 (sf = -127 still gives 0):
//    sf = 128 no longer acts as 0, nor -128 as 0, so a large positive or negative scale
//    factor keeps its sign and saturates.
// Checks: -8 pSrc, pTpl, pDst; -6 a size below 1 or the template larger than the source; -14
// steps. The mode and type codes and the scale factor are not checked. The status is then the
// transforms' (the record's construction, the buffer query, a failing transform), -9 for the
// plane block or the four-channel square root's row, else 0; later statuses are not examined.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/x87.h"
#include "kvri/filters/conv.h"
#include "kvri/filters/crosscorr.h"
#include "kvri_filters.h"

namespace kvr {

void ownCrossCorrPadSrc_32f(Kvr32f* pPlane, int planeStep, int srcW, int srcH, int tplW, int tplH, int planeW,
                            int planeH, int nch) {
  const int fullW = srcW + tplW - 1, fullH = srcH + tplH - 1;
  const size_t row = size_t(planeW) * size_t(nch);
  // Statuses are not examined: an empty part is refused by the callee and writes nothing.
  kvrsZero_32f(pPlane, (tplH - 1) * planeW * nch);
  Kvr32f* first = pPlane + size_t(tplH - 1) * row;
  kvriSet_32f_C1R(0.0f, first, planeStep, {(tplW - 1) * nch, srcH});
  kvriSet_32f_C1R(0.0f, first + size_t(fullW) * size_t(nch), planeStep, {(planeW - fullW) * nch, srcH});
  kvrsZero_32f(pPlane + size_t(fullH) * row, (planeH - fullH) * planeW * nch);
}

void ownCrossCorrPadTpl_32f(Kvr32f* pPlane, int planeStep, int tplW, int tplH, int planeW, int planeH, int nch) {
  kvriSet_32f_C1R(0.0f, pPlane + size_t(tplW) * size_t(nch), planeStep, {(planeW - tplW) * nch, tplH});
  kvrsZero_32f(pPlane + size_t(tplH) * size_t(planeStep / 4), (planeH - tplH) * planeW * nch);
}

void ownCrossCorrDiv_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, int width, int height) {
  for (int y = 0; y < height; ++y) {
    const Kvr32f* s = reinterpret_cast<const Kvr32f*>(reinterpret_cast<const unsigned char*>(pSrc) + ptrdiff_t(srcStep) * y);
    Kvr32f* d = reinterpret_cast<Kvr32f*>(reinterpret_cast<unsigned char*>(pSrcDst) + ptrdiff_t(srcDstStep) * y);
    for (int x = 0; x < width * 4; x += 4)
      for (int c = 0; c < 3; ++c) x87::stp(d + x + c, x87::div(x87::ld(d + x + c), x87::ld(s + x + c)));
  }
}

namespace xcorr {

using Sqr32f = void (*)(const Kvr32f*, int, int, int, Kvr32f*, int, int, int);
using Sqr8u = void (*)(const Kvr8u*, int, int, int, Kvr32f*, int, int, int);

// A layout's functions: into the planes, transforms, product, norms, root, constant product,
// division and output.
struct Layout {
  int nch;
  conv::Into<Kvr32f> in32f;
  conv::Into<Kvr8u> in8u;
  conv::Fft fwd, inv;
  conv::Product conj;
  KvrStatus (*norm32f)(const Kvr32f*, int, KvriSize, Kvr64f*, KvrHint);
  KvrStatus (*norm8u)(const Kvr8u*, int, KvriSize, Kvr64f*);
  KvrStatus (*root)(Kvr32f*, int, KvriSize);
  conv::Copy out32f;
  conv::Narrow<Kvr8u> out8u;
  Sqr32f sqr32f[3];  // full, same, valid
  Sqr8u sqr8u[3];
};
KvrStatus norm32f_c1(const Kvr32f* p, int s, KvriSize z, Kvr64f* n, KvrHint h) { return kvriNorm_L2_32f_C1R(p, s, z, n, h); }
const Layout kC1{1, kvriCopy_32f_C1R, kvriConvert_8u32f_C1R, kvriFFTFwd_RToPack_32f_C1R, kvriFFTInv_PackToR_32f_C1R,
                 kvriMulPackConj_32f_C1IR, norm32f_c1, kvriNorm_L2_8u_C1R, kvriSqrt_32f_C1IR, kvriCopy_32f_C1R,
                 kvriConvert_32f8u_C1R,
                 {ownCrossCorrSqrSumFull_32f_C1R, ownCrossCorrSqrSumSame_32f_C1R, ownCrossCorrSqrSumValid_32f_C1R},
                 {ownCrossCorrSqrSumFull_8u_C1R, ownCrossCorrSqrSumSame_8u_C1R, ownCrossCorrSqrSumValid_8u_C1R}};
const Layout kC3{3, kvriCopy_32f_C3R, kvriConvert_8u32f_C3R, kvriFFTFwd_RToPack_32f_C3R, kvriFFTInv_PackToR_32f_C3R,
                 kvriMulPackConj_32f_C3IR, kvriNorm_L2_32f_C3R, kvriNorm_L2_8u_C3R, kvriSqrt_32f_C3IR, kvriCopy_32f_C3R,
                 kvriConvert_32f8u_C3R,
                 {ownCrossCorrSqrSumFull_32f_C3R, ownCrossCorrSqrSumSame_32f_C3R, ownCrossCorrSqrSumValid_32f_C3R},
                 {ownCrossCorrSqrSumFull_8u_C3R, ownCrossCorrSqrSumSame_8u_C3R, ownCrossCorrSqrSumValid_8u_C3R}};
const Layout kAC4{4, kvriCopy_32f_C4R, kvriConvert_8u32f_C4R, kvriFFTFwd_RToPack_32f_AC4R, kvriFFTInv_PackToR_32f_AC4R,
                  kvriMulPackConj_32f_AC4IR, kvriNorm_L2_32f_AC4R, kvriNorm_L2_8u_AC4R, kvriSqrt_32f_AC4IR,
                  kvriCopy_32f_AC4R, kvriConvert_32f8u_AC4R,
                  {ownCrossCorrSqrSumFull_32f_AC4R, ownCrossCorrSqrSumSame_32f_AC4R, ownCrossCorrSqrSumValid_32f_AC4R},
                  {ownCrossCorrSqrSumFull_8u_AC4R, ownCrossCorrSqrSumSame_8u_AC4R, ownCrossCorrSqrSumValid_8u_AC4R}};

// scale_value: 2^sf in the bits of a single, sf clamped to -127 .. 127 (sf = -127 gives 0).
inline Kvr32f scale_value(int sf) {
  const int s = sf < -127 ? -127 : sf > 127 ? 127 : sf;
  const uint32_t bits = uint32_t(int32_t(0x3F800000) + s * (1 << 23));
  Kvr32f f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// zero_windows: every R of the region that is not at least 2^-126 (by its bits: zero, negative,
// subnormal, NaN) becomes its channel's template norm.
inline void zero_windows(Kvr32f* p, int step, KvriSize roi, int nch, const Kvr32f* norm) {
  for (int y = 0; y < roi.height; ++y) {
    Kvr32f* r = reinterpret_cast<Kvr32f*>(reinterpret_cast<unsigned char*>(p) + ptrdiff_t(step) * y);
    for (int x = 0; x < roi.width; ++x)
      for (int c = 0; c < (nch == 1 ? 1 : 3); ++c) {
        uint32_t b;
        std::memcpy(&b, r + ptrdiff_t(x) * nch + c, 4);
        if (b < 0x00800000u || b > 0x7F800000u) std::memcpy(r + ptrdiff_t(x) * nch + c, norm + c, 4);
      }
  }
}

KvrStatus engine(const Layout& L, const void* pSrc, int srcStep, KvriSize sz, const void* pTpl, int tplStep, KvriSize tz,
                 void* pDst, int dstStep, int sf, int mode, int type) {
  if (!pSrc || !pTpl || !pDst) return kvrStatusNullPointer;
  if (sz.width < 1 || sz.height < 1 || tz.width < 1 || tz.height < 1 || tz.width > sz.width || tz.height > sz.height)
    return kvrStatusBadSize;
  if (srcStep < 1 || tplStep < 1 || dstStep < 1) return kvrStatusBadStep;
  const bool u8 = type != 1;
  const int m = mode == 0 ? 0 : mode == 1 ? 1 : 2;  // full, same, valid
  const Kvr32f f = scale_value(sf);
  const int tw = tz.width, th = tz.height;
  const int64_t fullW = int64_t(sz.width) + tw - 1, fullH = int64_t(sz.height) + th - 1;
  const int orderX = conv::order(fullW), orderY = conv::order(fullH);
  // Released on every path after the record: the record, then the planes, then the buffer.
  conv::BlockHold buf, planes;
  conv::RecordHold rec;
  if (KvrStatus st = kvriFFTInitAlloc_R_32f(&rec.record, orderX, orderY, kvrNormInvByN, kvrHintNone)) return st;
  int bufSize = 0;
  if (KvrStatus st = kvriFFTGetBufSize_R_32f(rec.record, &bufSize); st < 0) return st;
  buf.p = kvrsMalloc_8u(bufSize);  // not tested: a null buffer makes each transform take its own
  const int64_t pw = int64_t(1) << orderX, ph = int64_t(1) << orderY, n = pw * ph * L.nch;
  if (2 * n > INT32_MAX) return kvrStatusOutOfMemory;
  planes.p = kvrsMalloc_32f(int(2 * n));
  if (!planes.p) return kvrStatusOutOfMemory;
  Kvr32f* sp = static_cast<Kvr32f*>(planes.p);
  Kvr32f* tp = sp + n;
  const int ps = int(pw * L.nch * 4);
  Kvr8u* wb = static_cast<Kvr8u*>(buf.p);
  auto at = [&](Kvr32f* plane, int64_t x, int64_t y) { return plane + (y * pw + x) * L.nch; };

  ownCrossCorrPadSrc_32f(sp, ps, sz.width, sz.height, tw, th, int(pw), int(ph), L.nch);
  if (u8) L.in8u(static_cast<const Kvr8u*>(pSrc), srcStep, at(sp, tw - 1, th - 1), ps, sz);
  else L.in32f(static_cast<const Kvr32f*>(pSrc), srcStep, at(sp, tw - 1, th - 1), ps, sz);
  if (KvrStatus st = L.fwd(sp, ps, sp, ps, rec.record, wb); st < 0) return st;
  ownCrossCorrPadTpl_32f(tp, ps, tw, th, int(pw), int(ph), L.nch);
  if (u8) L.in8u(static_cast<const Kvr8u*>(pTpl), tplStep, tp, ps, tz);
  else L.in32f(static_cast<const Kvr32f*>(pTpl), tplStep, tp, ps, tz);
  if (KvrStatus st = L.fwd(tp, ps, tp, ps, rec.record, wb); st < 0) return st;
  L.conj(sp, ps, tp, ps, {int(pw), int(ph)});
  const KvrStatus status = L.inv(tp, ps, sp, ps, rec.record, wb);
  if (status < 0) return status;

  // The template norms, rounded to single on the x87 unit.
  Kvr64f n64[3] = {0, 0, 0};
  if (u8) L.norm8u(static_cast<const Kvr8u*>(pTpl), tplStep, tz, n64);
  else L.norm32f(static_cast<const Kvr32f*>(pTpl), tplStep, tz, n64, kvrHintNone);
  Kvr32f norm[3], denom[3];
  for (int c = 0; c < 3; ++c) {
    norm[c] = x87::f32(x87::ld(&n64[L.nch == 1 ? 0 : c]));
    denom[c] = x87::f32(x87::mul_m(x87::ld(&norm[c]), &f));
  }
  // The result region: its size, and its origin in the correlation.
  const KvriSize res = m == 0 ? KvriSize{int(fullW), int(fullH)}
                     : m == 1 ? sz
                              : KvriSize{sz.width - tw + 1, sz.height - th + 1};
  const int ox = m == 0 ? 0 : m == 1 ? tw - 1 - tw / 2 : tw - 1;
  const int oy = m == 0 ? 0 : m == 1 ? th - 1 - th / 2 : th - 1;
  const KvriSize e = m == 2 ? res : sz;
  if (u8) L.sqr8u[m](static_cast<const Kvr8u*>(pSrc), srcStep, tw, th, tp, ps, e.width, e.height);
  else L.sqr32f[m](static_cast<const Kvr32f*>(pSrc), srcStep, tw, th, tp, ps, e.width, e.height);
  if (KvrStatus st = L.root(tp, ps, res); st < 0) return st;
  zero_windows(tp, ps, res, L.nch, norm);
  if (L.nch == 1) kvriMulC_32f_C1IR(denom[0], tp, ps, res);
  else if (L.nch == 3) kvriMulC_32f_C3IR(denom, tp, ps, res);
  else kvriMulC_32f_AC4IR(denom, tp, ps, res);
  Kvr32f* quot = at(sp, ox, oy);
  if (L.nch == 1) kvriDiv_32f_C1IR(tp, ps, quot, ps, res);
  else if (L.nch == 3) kvriDiv_32f_C3IR(tp, ps, quot, ps, res);
  else ownCrossCorrDiv_32f_AC4IR(tp, ps, quot, ps, res.width, res.height);
  if (type == 0) L.out8u(quot, ps, static_cast<Kvr8u*>(pDst), dstStep, res, kvrRoundNearest);
  else L.out32f(quot, ps, static_cast<Kvr32f*>(pDst), dstStep, res);
  return status;
}

}  // namespace xcorr

KvrStatus ownCrossCorrNorm_C1R(const void* pSrc, int srcStep, KvriSize srcRoiSize, const void* pTpl, int tplStep,
                               KvriSize tplRoiSize, void* pDst, int dstStep, int scaleFactor, int mode, int type) {
  return xcorr::engine(xcorr::kC1, pSrc, srcStep, srcRoiSize, pTpl, tplStep, tplRoiSize, pDst, dstStep, scaleFactor, mode, type);
}
KvrStatus ownCrossCorrNorm_C3R(const void* pSrc, int srcStep, KvriSize srcRoiSize, const void* pTpl, int tplStep,
                               KvriSize tplRoiSize, void* pDst, int dstStep, int scaleFactor, int mode, int type) {
  return xcorr::engine(xcorr::kC3, pSrc, srcStep, srcRoiSize, pTpl, tplStep, tplRoiSize, pDst, dstStep, scaleFactor, mode, type);
}
KvrStatus ownCrossCorrNorm_AC4R(const void* pSrc, int srcStep, KvriSize srcRoiSize, const void* pTpl, int tplStep,
                                KvriSize tplRoiSize, void* pDst, int dstStep, int scaleFactor, int mode, int type) {
  return xcorr::engine(xcorr::kAC4, pSrc, srcStep, srcRoiSize, pTpl, tplStep, tplRoiSize, pDst, dstStep, scaleFactor, mode, type);
}

}  // namespace kvr

// One-line wrappers: the caller's arguments, then scale factor (0 without Sfs), mode (0 full,
// 1 same, 2 valid) and type (1 32f, 2 8u32f, 0 8u Sfs).
#define KVR_XCORR(name, S, D, engine, mode, type)                                                         \
  extern "C" KvrStatus name(const S* pSrc, int srcStep, KvriSize srcRoiSize, const S* pTpl, int tplStep,  \
                            KvriSize tplRoiSize, D* pDst, int dstStep) {                                 \
    return kvr::engine(pSrc, srcStep, srcRoiSize, pTpl, tplStep, tplRoiSize, pDst, dstStep, 0, mode, type); \
  }
#define KVR_XCORR_SFS(name, engine, mode)                                                                  \
  extern "C" KvrStatus name(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl,       \
                            int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor) {\
    return kvr::engine(pSrc, srcStep, srcRoiSize, pTpl, tplStep, tplRoiSize, pDst, dstStep, scaleFactor,   \
                       mode, 0);                                                                         \
  }
KVR_XCORR(kvriCrossCorrFull_Norm_32f_C1R,    Kvr32f, Kvr32f, ownCrossCorrNorm_C1R,  0, 1)
KVR_XCORR(kvriCrossCorrSame_Norm_32f_C1R,    Kvr32f, Kvr32f, ownCrossCorrNorm_C1R,  1, 1)
KVR_XCORR(kvriCrossCorrValid_Norm_32f_C1R,   Kvr32f, Kvr32f, ownCrossCorrNorm_C1R,  2, 1)
KVR_XCORR(kvriCrossCorrFull_Norm_32f_C3R,    Kvr32f, Kvr32f, ownCrossCorrNorm_C3R,  0, 1)
KVR_XCORR(kvriCrossCorrSame_Norm_32f_C3R,    Kvr32f, Kvr32f, ownCrossCorrNorm_C3R,  1, 1)
KVR_XCORR(kvriCrossCorrValid_Norm_32f_C3R,   Kvr32f, Kvr32f, ownCrossCorrNorm_C3R,  2, 1)
KVR_XCORR(kvriCrossCorrFull_Norm_32f_AC4R,   Kvr32f, Kvr32f, ownCrossCorrNorm_AC4R, 0, 1)
KVR_XCORR(kvriCrossCorrSame_Norm_32f_AC4R,   Kvr32f, Kvr32f, ownCrossCorrNorm_AC4R, 1, 1)
KVR_XCORR(kvriCrossCorrValid_Norm_32f_AC4R,  Kvr32f, Kvr32f, ownCrossCorrNorm_AC4R, 2, 1)
KVR_XCORR(kvriCrossCorrFull_Norm_8u32f_C1R,  Kvr8u,  Kvr32f, ownCrossCorrNorm_C1R,  0, 2)
KVR_XCORR(kvriCrossCorrSame_Norm_8u32f_C1R,  Kvr8u,  Kvr32f, ownCrossCorrNorm_C1R,  1, 2)
KVR_XCORR(kvriCrossCorrValid_Norm_8u32f_C1R, Kvr8u,  Kvr32f, ownCrossCorrNorm_C1R,  2, 2)
KVR_XCORR(kvriCrossCorrFull_Norm_8u32f_C3R,  Kvr8u,  Kvr32f, ownCrossCorrNorm_C3R,  0, 2)
KVR_XCORR(kvriCrossCorrSame_Norm_8u32f_C3R,  Kvr8u,  Kvr32f, ownCrossCorrNorm_C3R,  1, 2)
KVR_XCORR(kvriCrossCorrValid_Norm_8u32f_C3R, Kvr8u,  Kvr32f, ownCrossCorrNorm_C3R,  2, 2)
KVR_XCORR(kvriCrossCorrFull_Norm_8u32f_AC4R, Kvr8u,  Kvr32f, ownCrossCorrNorm_AC4R, 0, 2)
KVR_XCORR(kvriCrossCorrSame_Norm_8u32f_AC4R, Kvr8u,  Kvr32f, ownCrossCorrNorm_AC4R, 1, 2)
KVR_XCORR(kvriCrossCorrValid_Norm_8u32f_AC4R, Kvr8u, Kvr32f, ownCrossCorrNorm_AC4R, 2, 2)
KVR_XCORR_SFS(kvriCrossCorrFull_Norm_8u_C1RSfs,   ownCrossCorrNorm_C1R,  0)
KVR_XCORR_SFS(kvriCrossCorrSame_Norm_8u_C1RSfs,   ownCrossCorrNorm_C1R,  1)
KVR_XCORR_SFS(kvriCrossCorrValid_Norm_8u_C1RSfs,  ownCrossCorrNorm_C1R,  2)
KVR_XCORR_SFS(kvriCrossCorrFull_Norm_8u_C3RSfs,   ownCrossCorrNorm_C3R,  0)
KVR_XCORR_SFS(kvriCrossCorrSame_Norm_8u_C3RSfs,   ownCrossCorrNorm_C3R,  1)
KVR_XCORR_SFS(kvriCrossCorrValid_Norm_8u_C3RSfs,  ownCrossCorrNorm_C3R,  2)
KVR_XCORR_SFS(kvriCrossCorrFull_Norm_8u_AC4RSfs,  ownCrossCorrNorm_AC4R, 0)
KVR_XCORR_SFS(kvriCrossCorrSame_Norm_8u_AC4RSfs,  ownCrossCorrNorm_AC4R, 1)
KVR_XCORR_SFS(kvriCrossCorrValid_Norm_8u_AC4RSfs, ownCrossCorrNorm_AC4R, 2)
