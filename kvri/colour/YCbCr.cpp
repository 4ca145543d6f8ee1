// kvri/colour/YCbCr.cpp: kvriRGBToYCbCr_*, kvriYCbCrToRGB_* and the decoders to packed 16-bit
// RGB and BGR, at full resolution.
#include "kvri_colour.h"
#include "kvri/colour/models.h"

namespace kvr {
using cc::Inter;
using cc::Pack;
using cc::Words;
using cc::YCbCrDec;
using cc::YCbCrEnc;

// ---- kernels: one row ------------------------------------------------------------------------
void innerRGBToYCbCr_C3_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  // width is widened to size_t with no test here, so a negative value would turn into a huge pixel
  // count; the planar and packed rows below guard against that themselves, whereas this row relies
  // on its caller for a non-negative width.
  cc::per_pixel<YCbCrEnc>(Inter<const Kvr8u, 3>{pSrc}, Inter<Kvr8u, 3>{pDst}, size_t(width));
}
void innerYCbCrToRGB_C3_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  cc::per_pixel<YCbCrDec>(Inter<const Kvr8u, 3>{pSrc}, Inter<Kvr8u, 3>{pDst}, size_t(width));
}
// Both views step four samples per pixel, so pixel n starts at byte 4n on either side; the matrix
// kernel used for the three-sample rows is not used for this layout.
void innerRGBToYCbCr_AC4R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  cc::per_pixel<YCbCrEnc>(Inter<const Kvr8u, 4>{pSrc}, Inter<Kvr8u, 4>{pDst}, size_t(width));
}
void innerYCbCrToRGB_AC4R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  cc::per_pixel<YCbCrDec>(Inter<const Kvr8u, 4>{pSrc}, Inter<Kvr8u, 4>{pDst}, size_t(width));
}
// Planar rows run on the packed matrix kernel (whole vectors, then the tail per pixel; no load
// reaches past a plane's row).
void innerRGBToYCbCr_C3P2_C3P2R(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, Kvr8u* pY, Kvr8u* pCb,
                                Kvr8u* pCr, int width) {
  // The test comes before the cast because size_t(width) of a negative width would be enormous; a
  // width of 0 or less leaves the three destination rows untouched.
  if (width > 0) cc::mat3_p3<cc::kYCbCrEncM>(pR, pG, pB, pY, pCb, pCr, size_t(width));
}
void innerYCbCrToRGB_C3P2_C3P2R(const Kvr8u* pY, const Kvr8u* pCb, const Kvr8u* pCr, Kvr8u* pR, Kvr8u* pG,
                                Kvr8u* pB, int width) {
  if (width > 0) cc::mat3_p3<cc::kYCbCrDecM>(pY, pCb, pCr, pR, pG, pB, size_t(width));
}
// The packed decoders: count pixels to count words; a count below 1 converts nothing.
void innerYCbCrToRGB565_8u16u_C3R(const Kvr8u* pSrc, Kvr16u* pDst, int count, int flag) {
  // The word layout is fixed at compile time by the Pack argument, while flag travels with the
  // destination view at run time: the exported RGB forms pass 0 and the BGR forms 1, so one kernel
  // serves both orders.
  if (count > 0) cc::per_pixel<YCbCrDec>(Inter<const Kvr8u, 3>{pSrc}, Words<Pack::P565>{pDst, flag}, size_t(count));
}
void innerYCbCrToRGB555_8u16u_C3R(const Kvr8u* pSrc, Kvr16u* pDst, int count, int flag) {
  if (count > 0) cc::per_pixel<YCbCrDec>(Inter<const Kvr8u, 3>{pSrc}, Words<Pack::P555>{pDst, flag}, size_t(count));
}
void innerYCbCrToRGB444_8u16u_C3R(const Kvr8u* pSrc, Kvr16u* pDst, int count, int flag) {
  if (count > 0) cc::per_pixel<YCbCrDec>(Inter<const Kvr8u, 3>{pSrc}, Words<Pack::P444>{pDst, flag}, size_t(count));
}

// ---- drivers: the row walk -----------------------------------------------------------------
namespace {
using RowFn = void (*)(const Kvr8u*, Kvr8u*, int);
// k is handed the row starts and the width but not the steps, so a row function never has to know
// how rows are spaced; moving from row to row is left to the two img views.
inline void rows(RowFn k, const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { k(s, d, width); }, img(pSrc, srcStep), img(pDst, dstStep));
}
}  // namespace

namespace {
// c3_rows: C3 rows through matrix M: on x86_64 the blocks of 16 pixels on the SSE2 matrix
// kernel (cc::mat3_c3, the integer formula of the planar rows, so the bits of the element),
// the rest of each row by the element k.
template <const cc::Mat3& M>
void c3_rows(RowFn k, const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  // k must be the per-pixel form of the same matrix M, since both write parts of one row. With
  // width 35, two blocks (32 pixels) go through the kernel and the last 3 through k; a mismatched
  // pair would show as differently coloured columns at the right edge.
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { cc::mat3_c3_row<M>(s, d, width, k); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
}  // namespace

// The matrix and the row function are chosen separately here and nothing in the types ties them
// together, so an encoder matrix has to be paired with the encoder row by hand.
void myRGBToYCbCr_C3_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  c3_rows<cc::kYCbCrEncM>(innerRGBToYCbCr_C3_C3R, pSrc, pDst, width, height, srcStep, dstStep);
}
void myYCbCrToRGB_C3_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  c3_rows<cc::kYCbCrDecM>(innerYCbCrToRGB_C3_C3R, pSrc, pDst, width, height, srcStep, dstStep);
}
// Goes through the plain row walk instead of c3_rows, because that kernel reads three-sample
// pixels and would lose its place in four-sample ones.
void myRGBToYCbCr_AC4R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  rows(innerRGBToYCbCr_AC4R, pSrc, pDst, width, height, srcStep, dstStep);
}
void myYCbCrToRGBA_AC4R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  rows(innerYCbCrToRGB_AC4R, pSrc, pDst, width, height, srcStep, dstStep);
}
// The three source planes share srcStep and the three destination planes share dstStep, so planes
// with differing row spacing cannot be described by this call.
void myRGBToYCbCr_C3P2_C3P2R(const Kvr8u* const pSrc[3], Kvr8u* const pDst[3], int width, int height, int srcStep,
                             int dstStep) {
  for_rows(height, [=](const Kvr8u* r, const Kvr8u* g, const Kvr8u* b, Kvr8u* y, Kvr8u* cb, Kvr8u* cr) {
    innerRGBToYCbCr_C3P2_C3P2R(r, g, b, y, cb, cr, width);
  }, img(pSrc[0], srcStep), img(pSrc[1], srcStep), img(pSrc[2], srcStep), img(pDst[0], dstStep),
           img(pDst[1], dstStep), img(pDst[2], dstStep));
}
// Takes six separate plane pointers where the encoder driver takes two arrays; the order Y, Cb,
// Cr, then R, G, B has to be kept, as a swap among planes of the same constness would still
// compile.
void myYCbCrToRGB_C3P2_C3P2R(const Kvr8u* pY, const Kvr8u* pCb, const Kvr8u* pCr, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB,
                             int width, int height, int srcStep, int dstStep) {
  for_rows(height, [=](const Kvr8u* y, const Kvr8u* cb, const Kvr8u* cr, Kvr8u* r, Kvr8u* g, Kvr8u* b) {
    innerYCbCrToRGB_C3P2_C3P2R(y, cb, cr, r, g, b, width);
  }, img(pY, srcStep), img(pCb, srcStep), img(pCr, srcStep), img(pR, dstStep), img(pG, dstStep), img(pB, dstStep));
}
void myYCbCrToRGB565_8u16u_C3R(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int srcStep, int dstStep16,
                               int flag) {
  cc::word_rows(innerYCbCrToRGB565_8u16u_C3R, pSrc, pDst, width, height, srcStep, dstStep16, flag);
}
void myYCbCrToRGB555_8u16u_C3R(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int srcStep, int dstStep16,
                               int flag) {
  cc::word_rows(innerYCbCrToRGB555_8u16u_C3R, pSrc, pDst, width, height, srcStep, dstStep16, flag);
}
void myYCbCrToRGB444_8u16u_C3R(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int srcStep, int dstStep16,
                               int flag) {
  cc::word_rows(innerYCbCrToRGB444_8u16u_C3R, pSrc, pDst, width, height, srcStep, dstStep16, flag);
}
// The single-row drivers: the exported function has checked that width x height fits an int.
void myYCbCrToRGB565_8u16u_C3(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int flag) {
  // Treats the whole image as one row: 640 x 480 becomes a single run of 307200 pixels. No step is
  // passed, so this is right only when rows follow each other without padding, here 1920 source
  // bytes and 1280 destination bytes per row. The 3 matches the three-sample source view of the
  // kernel.
  cc::word_run(innerYCbCrToRGB565_8u16u_C3R, pSrc, pDst, width * height, 3, flag);
}
void myYCbCrToRGB555_8u16u_C3(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int flag) {
  cc::word_run(innerYCbCrToRGB555_8u16u_C3R, pSrc, pDst, width * height, 3, flag);
}
void myYCbCrToRGB444_8u16u_C3(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int flag) {
  cc::word_run(innerYCbCrToRGB444_8u16u_C3R, pSrc, pDst, width * height, 3, flag);
}

namespace {
// interleaved: the tests of the interleaved forms, then the driver.
using Driver = void (*)(const Kvr8u*, Kvr8u*, int, int, int, int);
// A nonzero status from either test returns before drv runs, so a rejected call writes no pixels.
// Pointers and size are tested ahead of the steps, which decides the status reported when several
// arguments are bad.
inline KvrStatus interleaved(Driver drv, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roi) {
  if (KvrStatus s = cc::check_ptrs_size(roi, pSrc, pDst)) return s;
  if (KvrStatus s = cc::check_steps({srcStep, dstStep})) return s;
  // The driver wants width, height and then the steps, unlike the exported signature; all four are
  // ints, so a wrong order would compile silently.
  drv(pSrc, pDst, roi.width, roi.height, srcStep, dstStep);
  return kvrStatusOk;
}
}  // namespace
}  // namespace kvr

// The planar forms test the plane pointers after the size: the encoder its source planes
// first, the decoder its destination planes first (both give -8).
namespace kvr {
namespace {
// a and b are the plane arrays themselves, passed again as plain pointers so that they are tested
// before planes_null looks at their elements.
inline KvrStatus planar_checks(KvriSize roi, const Kvr8u* const* first, Kvr8u* const* second, const void* a,
                               const void* b, int srcStep, int dstStep) {
  if (KvrStatus s = cc::check_ptrs_size(roi, a, b)) return s;
  // Sits between the size and step tests: a null plane together with a bad step reports
  // kvrStatusNullPointer, and the status is the same whichever side holds the null.
  if (cc::planes_null(first) || cc::planes_null(second)) return kvrStatusNullPointer;
  return cc::check_steps({srcStep, dstStep});
}
}  // namespace
}  // namespace kvr

extern "C" {
KvrStatus kvriRGBToYCbCr_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::interleaved(kvr::myRGBToYCbCr_C3_C3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYCbCrToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::interleaved(kvr::myYCbCrToRGB_C3_C3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriRGBToYCbCr_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::interleaved(kvr::myRGBToYCbCr_AC4R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYCbCrToRGB_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::interleaved(kvr::myYCbCrToRGBA_AC4R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriRGBToYCbCr_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep,
                                KvriSize roiSize) {
  if (KvrStatus s = kvr::planar_checks(roiSize, pSrc, pDst, pSrc, pDst, srcStep, dstStep)) return s;
  kvr::myRGBToYCbCr_C3P2_C3P2R(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
KvrStatus kvriYCbCrToRGB_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep,
                                KvriSize roiSize) {
  if (KvrStatus s = kvr::planar_checks(roiSize, pSrc, pDst, pSrc, pDst, srcStep, dstStep)) return s;
  // The array elements are read here, after planar_checks has accepted both arrays and their
  // planes; moving these reads ahead of the checks could dereference a null array.
  kvr::myYCbCrToRGB_C3P2_C3P2R(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], roiSize.width, roiSize.height,
                               srcStep, dstStep);
  return kvrStatusOk;
}
KvrStatus kvriYCbCrToRGB565_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize) {
  // Hands over both the row-by-row driver and the single-run driver, which must be of the same
  // word layout. The 0 is the flag for RGB order and the final 3 the samples per source pixel.
  return kvr::cc::words_form(kvr::myYCbCrToRGB565_8u16u_C3R, kvr::myYCbCrToRGB565_8u16u_C3, 0, pSrc, srcStep, pDst,
                              dstStep, roiSize, 3);
}
// Shares both drivers with the RGB565 form; flag 1 alone makes the difference, so a change to
// those drivers affects both exports.
KvrStatus kvriYCbCrToBGR565_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::cc::words_form(kvr::myYCbCrToRGB565_8u16u_C3R, kvr::myYCbCrToRGB565_8u16u_C3, 1, pSrc, srcStep, pDst,
                              dstStep, roiSize, 3);
}
KvrStatus kvriYCbCrToRGB555_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::cc::words_form(kvr::myYCbCrToRGB555_8u16u_C3R, kvr::myYCbCrToRGB555_8u16u_C3, 0, pSrc, srcStep, pDst,
                              dstStep, roiSize, 3);
}
KvrStatus kvriYCbCrToBGR555_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::cc::words_form(kvr::myYCbCrToRGB555_8u16u_C3R, kvr::myYCbCrToRGB555_8u16u_C3, 1, pSrc, srcStep, pDst,
                              dstStep, roiSize, 3);
}
KvrStatus kvriYCbCrToRGB444_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::cc::words_form(kvr::myYCbCrToRGB444_8u16u_C3R, kvr::myYCbCrToRGB444_8u16u_C3, 0, pSrc, srcStep, pDst,
                              dstStep, roiSize, 3);
}
// As with the other layouts, BGR is the RGB444 driver pair run with flag 1.
KvrStatus kvriYCbCrToBGR444_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize) {
  return kvr::cc::words_form(kvr::myYCbCrToRGB444_8u16u_C3R, kvr::myYCbCrToRGB444_8u16u_C3, 1, pSrc, srcStep, pDst,
                              dstStep, roiSize, 3);
}
}  // extern "C"
