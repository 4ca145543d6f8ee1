// kvri/colour/YUV.cpp: kvriRGBToYUV_*, kvriYUVToRGB_* at full resolution (C3, AC4, P3, C3P3,
// P3C3).
#include "kvri_colour.h"
#include "kvri/colour/models.h"

namespace kvr {
using cc::Inter;
using cc::Planes;
using cc::YUVEnc;
using Src3 = Inter<const Kvr8u, 3>;
using Src4 = Inter<const Kvr8u, 4>;
using Dst3 = Inter<Kvr8u, 3>;
using Dst4 = Inter<Kvr8u, 4>;
using SrcP = Planes<const Kvr8u>;
using DstP = Planes<Kvr8u>;
// Interleaved sources decode with the first coefficient set, planar sources with the second.
using DecI = cc::YUVDec<cc::kYUVInter>;
using DecP = cc::YUVDec<cc::kYUVPlanar>;

// ---- kernels ---------------------------------------------------------------------------------
void innerRGBToYUV_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  // The test must come before the cast: a negative width turned into size_t would become a huge
  // pixel count. Zero and negative widths leave the destination untouched.
  if (width > 0) cc::per_pixel<YUVEnc>(Src3{pSrc}, Dst3{pDst}, size_t(width));
}
// Differs from the C3 kernel only in its views, which step four channels a pixel on both sides;
// the encoder is the same, so the three colour results are too.
void innerRGBToYUV_8u_AC4R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  if (width > 0) cc::per_pixel<YUVEnc>(Src4{pSrc}, Dst4{pDst}, size_t(width));
}
// Same encoder and interleaved source as C3R; only the destination view changes, so Y, U and V go
// to separate planes.
void innerRGBToYUV_8u_C3P3R(const Kvr8u* pSrc, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV, int width) {
  if (width > 0) cc::per_pixel<YUVEnc>(Src3{pSrc}, DstP{pY, pU, pV}, size_t(width));
}
void innerRGBToYUV_8u_P3R(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV,
                          int width) {
  if (width > 0) cc::per_pixel<YUVEnc>(SrcP{pR, pG, pB}, DstP{pY, pU, pV}, size_t(width));
}
// Interleaved YUV uses DecI. The planar kernels below use the other coefficient set, so the same
// YUV values need not give identical RGB in both layouts.
void innerYUVToRGB_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  if (width > 0) cc::per_pixel<DecI>(Src3{pSrc}, Dst3{pDst}, size_t(width));
}
void innerYUVToRGB_8u_AC4R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  if (width > 0) cc::per_pixel<DecI>(Src4{pSrc}, Dst4{pDst}, size_t(width));
}
// The source layout picks the coefficients, not the destination: the output is interleaved, yet
// the planar set applies because Y, U and V come from planes.
void innerYUVToRGB_8u_P3C3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pDst, int width) {
  if (width > 0) cc::per_pixel<DecP>(SrcP{pY, pU, pV}, Dst3{pDst}, size_t(width));
}
// The planar decoder runs on the packed matrix kernel; the encoder floors twice (the colour
// difference, then its scaling), which no single matrix gives, and stays per pixel.
void innerYUVToRGB_8u_P3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB,
                          int width) {
  // The matrix constant here has to stand for the same planar decoding as DecP, or the P3 and P3C3
  // forms would disagree on the same input.
  if (width > 0) cc::mat3_p3<cc::kYUVPlanarDecM>(pY, pU, pV, pR, pG, pB, size_t(width));
}

// ---- drivers: every source pointer advances by srcStep, every destination by dstStep --------
void myRGBToYUV_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  // The lambda holds a copy of width, and for_rows supplies the pointers of each row, so the
  // kernel never deals with steps.
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { innerRGBToYUV_8u_C3R(s, d, width); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
void myRGBToYUV_8u_AC4R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { innerRGBToYUV_8u_AC4R(s, d, width); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
void myYUVToRGB_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { innerYUVToRGB_8u_C3R(s, d, width); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
// Uses the four-channel kernel; the steps are still those given by the caller, one for the source
// and one for the destination.
void myYUVToRGB_8u_AC4R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { innerYUVToRGB_8u_AC4R(s, d, width); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
void myRGBToYUV_8u_P3R(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV, int width,
                       int height, int srcStep, int dstStep) {
  // The parameters must follow the order of the img arguments, three sources and then three
  // destinations. Planes of one kind share a type, so the compiler would not notice two of them
  // exchanged.
  for_rows(height, [=](const Kvr8u* r, const Kvr8u* g, const Kvr8u* b, Kvr8u* y, Kvr8u* u, Kvr8u* v) {
    innerRGBToYUV_8u_P3R(r, g, b, y, u, v, width);
  }, img(pR, srcStep), img(pG, srcStep), img(pB, srcStep), img(pY, dstStep), img(pU, dstStep), img(pV, dstStep));
}
void myYUVToRGB_8u_P3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB, int width,
                       int height, int srcStep, int dstStep) {
  // The roles are reversed from the encoder: Y, U and V now advance by srcStep, and R, G and B by
  // dstStep.
  for_rows(height, [=](const Kvr8u* y, const Kvr8u* u, const Kvr8u* v, Kvr8u* r, Kvr8u* g, Kvr8u* b) {
    innerYUVToRGB_8u_P3R(y, u, v, r, g, b, width);
  }, img(pY, srcStep), img(pU, srcStep), img(pV, srcStep), img(pR, dstStep), img(pG, dstStep), img(pB, dstStep));
}
void myRGBToYUV_8u_C3P3R(const Kvr8u* pSrc, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV, int width, int height, int srcStep,
                         int dstStep) {
  // One interleaved source row feeds three destination rows, all three advancing by the single
  // dstStep.
  for_rows(height, [=](const Kvr8u* s, Kvr8u* y, Kvr8u* u, Kvr8u* v) { innerRGBToYUV_8u_C3P3R(s, y, u, v, width); },
           img(pSrc, srcStep), img(pY, dstStep), img(pU, dstStep), img(pV, dstStep));
}
void myYUVToRGB_8u_P3C3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pDst, int width, int height,
                         int srcStep, int dstStep) {
  // Three source rows are read in step for one interleaved row; the chroma planes advance with the
  // luma because nothing is subsampled here.
  for_rows(height, [=](const Kvr8u* y, const Kvr8u* u, const Kvr8u* v, Kvr8u* d) { innerYUVToRGB_8u_P3C3R(y, u, v, d, width); },
           img(pY, srcStep), img(pU, srcStep), img(pV, srcStep), img(pDst, dstStep));
}
namespace {
// packed_form: the pointers and size, then the steps; the driver converts the whole ROI.
inline KvrStatus packed_form(void (*drv)(const Kvr8u*, Kvr8u*, int, int, int, int), const Kvr8u* pSrc, int srcStep,
                             Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  // The two tests share one pattern: any status other than zero ends the call before the driver
  // runs. With both a null pointer and a bad step, the result comes from this first test.
  if (KvrStatus s = cc::check_ptrs_size(roiSize, pSrc, pDst)) return s;
  if (KvrStatus s = cc::check_steps({srcStep, dstStep})) return s;
  // The driver takes size first and then both steps, unlike the public functions, which put each
  // step after its pointer. All four are ints, so a wrong order would still compile.
  drv(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
}  // namespace
}  // namespace kvr

using kvr::cc::check_ptrs_size;
using kvr::cc::check_steps;
using kvr::cc::planes_null;

extern "C" {
KvrStatus kvriRGBToYUV_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  // All four packed entry points differ only in the driver they pass, so their tests and status
  // order are the same.
  return kvr::packed_form(kvr::myRGBToYUV_8u_C3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriRGBToYUV_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::packed_form(kvr::myRGBToYUV_8u_AC4R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUVToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::packed_form(kvr::myYUVToRGB_8u_C3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUVToRGB_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::packed_form(kvr::myYUVToRGB_8u_AC4R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriRGBToYUV_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep,
                              KvriSize roiSize) {
  // The arrays of planes must be tested before planes_null looks inside them.
  if (KvrStatus s = check_ptrs_size(roiSize, pSrc, pDst)) return s;
  if (planes_null(pSrc, pDst)) return kvrStatusNullPointer;  // source planes, then destination
  // Steps come last, so a null plane together with a bad step is reported as kvrStatusNullPointer.
  if (KvrStatus s = check_steps({srcStep, dstStep})) return s;
  kvr::myRGBToYUV_8u_P3R(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], roiSize.width, roiSize.height, srcStep,
                         dstStep);
  return kvrStatusOk;
}
KvrStatus kvriYUVToRGB_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep,
                              KvriSize roiSize) {
  if (KvrStatus s = check_ptrs_size(roiSize, pSrc, pDst)) return s;
  // The order in which the planes are tested cannot be seen in the result, as a null on either
  // side returns the same status.
  if (planes_null(pDst, pSrc)) return kvrStatusNullPointer;  // destination planes, then source
  if (KvrStatus s = check_steps({srcStep, dstStep})) return s;
  kvr::myYUVToRGB_8u_P3R(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], roiSize.width, roiSize.height, srcStep,
                         dstStep);
  return kvrStatusOk;
}
KvrStatus kvriRGBToYUV_8u_C3P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], int dstStep, KvriSize roiSize) {
  if (KvrStatus s = check_ptrs_size(roiSize, pSrc, pDst)) return s;
  // Only the destination is an array of planes here; the interleaved source was already covered by
  // the test above.
  if (planes_null(pDst)) return kvrStatusNullPointer;
  if (KvrStatus s = check_steps({srcStep, dstStep})) return s;
  kvr::myRGBToYUV_8u_C3P3R(pSrc, pDst[0], pDst[1], pDst[2], roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
KvrStatus kvriYUVToRGB_8u_P3C3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  if (KvrStatus s = check_ptrs_size(roiSize, pSrc, pDst)) return s;
  // The mirror case: the source is the array of planes, and the single destination pointer has
  // been tested already.
  if (planes_null(pSrc)) return kvrStatusNullPointer;
  if (KvrStatus s = check_steps({srcStep, dstStep})) return s;
  kvr::myYUVToRGB_8u_P3C3R(pSrc[0], pSrc[1], pSrc[2], pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
}  // extern "C"
