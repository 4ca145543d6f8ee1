// kvri/colour/YCbCr422.cpp: kvriRGBToYCbCr422_*, kvriYCbCr422ToRGB_* and the 4:2:2 decoders to
// packed 16-bit RGB and BGR. Packed rows hold Y0, Cb, Y1, Cr per pair of pixels.
#include "kvri_colour.h"
#include "kvri/colour/models.h"

namespace kvr {
using cc::Inter;
using cc::Pack;
using cc::Planes;
using cc::Words;

namespace {
// Shifted right by 17 this is 128.5, so a pair's chroma is centred on 128 and rounded to nearest.
// The edge pairs of the 4:2:0 encoder in YCbCr420.cpp use 0x1004000, which is only 128.125, so the
// two constants are not interchangeable.
constexpr int32_t kPairOff = 0x1010000;  // 2 x 128.5 in Q16, for the sum of a pair, shift 17

// enc422: one RGB row (any view) to one packed row. A pair's chroma comes from the sums of
// its two pixels; an odd last pixel stores its Y and its own full-resolution Cb, no Cr.
template <class S> void enc422(S s, Kvr8u* d, int width) {
  int a[3], b[3];
  int x = 0;
  // A pair fills four bytes, so d moves by 4 while x moves by 2. With width 5 the loop writes
  // bytes 0 to 7 and leaves x at 4 and d at byte 8 for the odd pixel.
  for (; x + 1 < width; x += 2, d += 4) {
    s.get(size_t(x), a);
    s.get(size_t(x) + 1, b);
    // The sums, up to 510 a channel, are not halved here. The halving happens in the shift by 17
    // below, so the low bit of a sum still counts towards the chroma.
    const int r = a[0] + b[0], g = a[1] + b[1], bl = a[2] + b[2];
    d[0] = Kvr8u(cc::ycbcr_y(a[0], a[1], a[2]));
    d[1] = Kvr8u(cc::ycbcr_cb(r, g, bl, kPairOff, 17));
    d[2] = Kvr8u(cc::ycbcr_y(b[0], b[1], b[2]));
    d[3] = Kvr8u(cc::ycbcr_cr(r, g, bl, kPairOff, 17));
  }
  // Only two bytes are written for the odd pixel, so a row always takes 2 * width bytes. Its Cr is
  // not stored, which is why dec422 has to borrow one from the pair before.
  if (x < width) {
    s.get(size_t(x), a);
    d[0] = Kvr8u(cc::ycbcr_y(a[0], a[1], a[2]));
    // This chroma comes from one pixel rather than a sum of two, so it needs the offset and shift
    // of the full-resolution conversion instead of kPairOff and 17.
    d[1] = Kvr8u(cc::ycbcr_cb(a[0], a[1], a[2], cc::kOC, 16));
  }
}
// dec422: one packed row to any destination view. An odd last pixel takes its Cb from its
// second byte and its Cr from the byte before its Y (the Cr of the pair before it); a row of
// one pixel (which the drivers handle themselves) would use its one chroma byte for both.
template <class D> void dec422(const Kvr8u* s, D d, int width) {
  int o[3];
  int x = 0;
  // The tail below relies on s having moved past the whole pairs: s[-1] is then the last byte of
  // the last pair, its Cr.
  for (; x + 1 < width; x += 2, s += 4) {
    // Both pixels of the pair use the same Cb and Cr, s[1] and s[3]; only the luma byte changes,
    // s[0] for the left pixel and s[2] for the right.
    cc::ycbcr422_dec(s[0], s[1], s[3], o);
    d.put(size_t(x), o);
    cc::ycbcr422_dec(s[2], s[1], s[3], o);
    d.put(size_t(x) + 1, o);
  }
  if (x < width) {
    // With width 5, s stands at byte 8 here, so Y is byte 8, Cb is byte 9 and Cr is byte 7. The
    // test on x keeps a one-pixel row from reading the byte before its start.
    cc::ycbcr422_dec(s[0], s[1], x > 0 ? s[-1] : s[1], o);
    d.put(size_t(x), o);
  }
}
// width1: a ROI one pixel wide: per row, Y and one chroma byte serving as Cb and Cr, clamped
// by comparison.
template <class Put> void width1(const Kvr8u* pSrc, int height, int srcStep, Put put) {
  // The row callback receives only a source pointer, so the row number is counted here and handed
  // to put, which works out its own destination. The count matches the source only while rows are
  // visited once each from the top.
  int y = 0;
  // The lambda captures by reference so that the increments of y last from one row to the next.
  for_rows(height, [&](const Kvr8u* s) {
    int o[3];
    cc::ycbcr422_dec_cmp(s[0], s[1], s[1], o);
    put(y++, o);
  }, img(pSrc, srcStep));
}
}  // namespace

// ---- kernels ---------------------------------------------------------------------------------
void innerRGBToYCbCr422_C3_C2R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  enc422(Inter<const Kvr8u, 3>{pSrc}, pDst, width);
}
// Takes the three colours from separate planes but writes the same packed two-bytes-a-pixel row as
// the interleaved kernel, since enc422 only sees a view with get.
void innerRGBToYCbCr422_C3P2_C3R(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, Kvr8u* pDst, int width) {
  enc422(Planes<const Kvr8u>{pR, pG, pB}, pDst, width);
}
// Despite the order of words in its name, this is the packed 4:2:2 to interleaved RGB decoder;
// width counts pixels, not pairs.
void innerYCbCrToRGB422_C2_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width) {
  dec422(pSrc, Inter<Kvr8u, 3>{pDst}, width);
}
// The same decode as above, with each colour stored to its own plane by the destination view.
void innerYCbCr422ToRGB_C2_C3P2R(const Kvr8u* pSrc, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB, int width) {
  dec422(pSrc, Planes<Kvr8u>{pR, pG, pB}, width);
}
// The flag is not used in the decoding itself; it travels in the Words view to the point where a
// pixel is packed. The entry points below pass 0 for RGB and 1 for BGR.
void innerYCbCr422ToRGB565_8u16u_C2C3R(const Kvr8u* pSrc, Kvr16u* pDst, int count, int flag) {
  dec422(pSrc, Words<Pack::P565>{pDst, flag}, count);
}
void innerYCbCr422ToRGB555_8u16u_C2C3R(const Kvr8u* pSrc, Kvr16u* pDst, int count, int flag) {
  dec422(pSrc, Words<Pack::P555>{pDst, flag}, count);
}
void innerYCbCr422ToRGB444_8u16u_C2C3R(const Kvr8u* pSrc, Kvr16u* pDst, int count, int flag) {
  dec422(pSrc, Words<Pack::P444>{pDst, flag}, count);
}

// ---- drivers ---------------------------------------------------------------------------------
void myRGBToYCbCr422_C3_C2R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  // Each row is encoded on its own, so pairing starts afresh at its first pixel and an odd row
  // never shares chroma with the next one.
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { innerRGBToYCbCr422_C3_C2R(s, d, width); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
void myRGBToYCbCr422_C3P2_C2R(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, Kvr8u* pDst, int width, int height,
                              int srcStep, int dstStep) {
  // One srcStep serves all three planes. The lambda's parameters must stay in the order of the img
  // arguments, as swapped source planes would still compile and only exchange colours.
  for_rows(height, [=](const Kvr8u* r, const Kvr8u* g, const Kvr8u* b, Kvr8u* d) {
    innerRGBToYCbCr422_C3P2_C3R(r, g, b, d, width);
  }, img(pR, srcStep), img(pG, srcStep), img(pB, srcStep), img(pDst, dstStep));
}
// Decodes a single column: width1 supplies the row number and the decoded colour, and the lambda
// stores it as pixel 0 of that destination row.
void myYCbCr422ToRGB_C2_C3R_Width1(const Kvr8u* pSrc, Kvr8u* pDst, int height, int srcStep, int dstStep) {
  width1(pSrc, height, srcStep, [=](int y, const int o[3]) { Inter<Kvr8u, 3>{cc::plane_row(pDst, dstStep, y)}.put(0, o); });
}
void myYCbCrToRGB422_C2_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  // A one-pixel row holds just Y and one chroma byte. It goes to the width1 path, which decodes
  // with ycbcr422_dec_cmp, where dec422 would use ycbcr422_dec.
  if (width == 1) return myYCbCr422ToRGB_C2_C3R_Width1(pSrc, pDst, height, srcStep, dstStep);
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { innerYCbCrToRGB422_C2_C3R(s, d, width); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
void myYCbCr422ToRGB_C2_C3P2R_Width1(const Kvr8u* pSrc, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB, int height, int srcStep,
                                     int dstStep) {
  // The three destination rows are found anew from y on each call, with the one dstStep shared by
  // the planes.
  width1(pSrc, height, srcStep, [=](int y, const int o[3]) {
    Planes<Kvr8u>{cc::plane_row(pR, dstStep, y), cc::plane_row(pG, dstStep, y), cc::plane_row(pB, dstStep, y)}.put(0, o);
  });
}
void myYCbCr422ToRGB_C2_C3P2R(const Kvr8u* pSrc, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB, int width, int height, int srcStep,
                              int dstStep) {
  // The same split as in the interleaved driver: one-pixel rows never reach dec422 from here.
  if (width == 1) return myYCbCr422ToRGB_C2_C3P2R_Width1(pSrc, pR, pG, pB, height, srcStep, dstStep);
  for_rows(height, [=](const Kvr8u* s, Kvr8u* r, Kvr8u* g, Kvr8u* b) { innerYCbCr422ToRGB_C2_C3P2R(s, r, g, b, width); },
           img(pSrc, srcStep), img(pR, dstStep), img(pG, dstStep), img(pB, dstStep));
}

namespace {
// words422: the row driver of a packed decoder; a ROI one pixel wide gives one word a row.
template <Pack F>
void words422(cc::WordKernel k, const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int srcStep, int dstStep16,
              int flag) {
  // This path packs through Words<F> and does not call k, so F and the format of k have to agree
  // or the output would change format with the width.
  if (width == 1)
    return width1(pSrc, height, srcStep, [=](int y, const int o[3]) {
      // dstStep16 counts 16-bit words, hence the factor 2 to get bytes: a step of 640 puts row 3
      // at 640 * 2 * 3 = 3840 bytes. The cast comes first so that the product is formed in
      // ptrdiff_t rather than int.
      Words<F>{byte_offset(pDst, ptrdiff_t(dstStep16) * 2 * y), flag}.put(0, o);
    });
  cc::word_rows(k, pSrc, pDst, width, height, srcStep, dstStep16, flag);
}
}  // namespace
void myYCbCr422ToRGB565_8u16u_C2C3R(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int srcStep, int dstStep16,
                                    int flag) {
  // The template argument and the kernel name the same 565 format, as words422 requires; change
  // them together.
  words422<Pack::P565>(innerYCbCr422ToRGB565_8u16u_C2C3R, pSrc, pDst, width, height, srcStep, dstStep16, flag);
}
void myYCbCr422ToRGB555_8u16u_C2C3R(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int srcStep, int dstStep16,
                                    int flag) {
  words422<Pack::P555>(innerYCbCr422ToRGB555_8u16u_C2C3R, pSrc, pDst, width, height, srcStep, dstStep16, flag);
}
void myYCbCr422ToRGB444_8u16u_C2C3R(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int srcStep, int dstStep16,
                                    int flag) {
  words422<Pack::P444>(innerYCbCr422ToRGB444_8u16u_C2C3R, pSrc, pDst, width, height, srcStep, dstStep16, flag);
}
// Single-row drivers: width x height is even and fits an int (tested by the caller).
void myYCbCr422ToRGB565_8u16u_C2C3(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int flag) {
  // The image is handled as one run of width * height pixels. An even total means the run does not
  // end on an odd pixel, which would need the borrowed Cr of dec422.
  cc::word_run(innerYCbCr422ToRGB565_8u16u_C2C3R, pSrc, pDst, width * height, 2, flag);
}
void myYCbCr422ToRGB555_8u16u_C2C3(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int flag) {
  cc::word_run(innerYCbCr422ToRGB555_8u16u_C2C3R, pSrc, pDst, width * height, 2, flag);
}
void myYCbCr422ToRGB444_8u16u_C2C3(const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int flag) {
  cc::word_run(innerYCbCr422ToRGB444_8u16u_C2C3R, pSrc, pDst, width * height, 2, flag);
}
}  // namespace kvr

extern "C" {
KvrStatus kvriRGBToYCbCr422_8u_C3C2R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  // A status other than zero counts as true and is returned at once, so the first failing test
  // decides the result and nothing is written.
  if (KvrStatus s = kvr::cc::check_ptrs_size(roiSize, pSrc, pDst)) return s;
  if (KvrStatus s = kvr::cc::check_steps({srcStep, dstStep})) return s;
  kvr::myRGBToYCbCr422_C3_C2R(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
KvrStatus kvriRGBToYCbCr422_8u_P3C2R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* pDst, int dstStep,
                                     KvriSize roiSize) {
  // This tests the plane array itself and has to come before planes_null, which looks at the
  // pointers inside it.
  if (KvrStatus s = kvr::cc::check_ptrs_size(roiSize, pSrc, pDst)) return s;
  if (kvr::cc::planes_null(pSrc)) return kvrStatusNullPointer;
  if (KvrStatus s = kvr::cc::check_steps({srcStep, dstStep})) return s;
  kvr::myRGBToYCbCr422_C3P2_C2R(pSrc[0], pSrc[1], pSrc[2], pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
KvrStatus kvriYCbCr422ToRGB_8u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  if (KvrStatus s = kvr::cc::check_ptrs_size(roiSize, pSrc, pDst)) return s;
  if (KvrStatus s = kvr::cc::check_steps({srcStep, dstStep})) return s;
  kvr::myYCbCrToRGB422_C2_C3R(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
// Departure: the steps are tested before the destination planes.
KvrStatus kvriYCbCr422ToRGB_8u_C2P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], int dstStep,
                                     KvriSize roiSize) {
  if (KvrStatus s = kvr::cc::check_ptrs_size(roiSize, pSrc, pDst)) return s;
  // With a bad step and a null destination plane together, the caller gets the step's status here,
  // whereas kvriRGBToYCbCr422_8u_P3C2R above reports the null plane first.
  if (KvrStatus s = kvr::cc::check_steps({srcStep, dstStep})) return s;
  if (kvr::cc::planes_null(pDst)) return kvrStatusNullPointer;
  kvr::myYCbCr422ToRGB_C2_C3P2R(pSrc, pDst[0], pDst[1], pDst[2], roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
KvrStatus kvriYCbCr422ToRGB565_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                           KvriSize roiSize) {
  // Two drivers are handed over, the row driver with steps and the single-run one without. Both
  // must produce the same format, and the 0 selects RGB order.
  return kvr::cc::words_form(kvr::myYCbCr422ToRGB565_8u16u_C2C3R, kvr::myYCbCr422ToRGB565_8u16u_C2C3, 0, pSrc, srcStep,
                             pDst, dstStep, roiSize, 2);
}
KvrStatus kvriYCbCr422ToBGR565_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                           KvriSize roiSize) {
  // BGR uses the very same drivers as RGB565 above; only the flag, now 1, differs, and it reaches
  // the packing through the Words view.
  return kvr::cc::words_form(kvr::myYCbCr422ToRGB565_8u16u_C2C3R, kvr::myYCbCr422ToRGB565_8u16u_C2C3, 1, pSrc, srcStep,
                             pDst, dstStep, roiSize, 2);
}
KvrStatus kvriYCbCr422ToRGB555_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                           KvriSize roiSize) {
  return kvr::cc::words_form(kvr::myYCbCr422ToRGB555_8u16u_C2C3R, kvr::myYCbCr422ToRGB555_8u16u_C2C3, 0, pSrc, srcStep,
                             pDst, dstStep, roiSize, 2);
}
KvrStatus kvriYCbCr422ToBGR555_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                           KvriSize roiSize) {
  return kvr::cc::words_form(kvr::myYCbCr422ToRGB555_8u16u_C2C3R, kvr::myYCbCr422ToRGB555_8u16u_C2C3, 1, pSrc, srcStep,
                             pDst, dstStep, roiSize, 2);
}
KvrStatus kvriYCbCr422ToRGB444_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                           KvriSize roiSize) {
  return kvr::cc::words_form(kvr::myYCbCr422ToRGB444_8u16u_C2C3R, kvr::myYCbCr422ToRGB444_8u16u_C2C3, 0, pSrc, srcStep,
                             pDst, dstStep, roiSize, 2);
}
KvrStatus kvriYCbCr422ToBGR444_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                           KvriSize roiSize) {
  return kvr::cc::words_form(kvr::myYCbCr422ToRGB444_8u16u_C2C3R, kvr::myYCbCr422ToRGB444_8u16u_C2C3, 1, pSrc, srcStep,
                             pDst, dstStep, roiSize, 2);
}
}  // extern "C"
