// kvri/colour/YUV420.cpp: kvriRGBToYUV420_*, kvriYUV420ToRGB_* and the 4:2:0 decoders to packed
// 16-bit RGB and BGR, with the contiguous forms without steps.
#include "kvri_colour.h"
#include "kvri/colour/models.h"
#include "kvri/colour/sub420.h"

namespace kvr {
using cc::Inter;
using cc::Pack;
using cc::Planes;
using cc::Words;
using Src3 = Inter<const Kvr8u, 3>;
using Dst3 = Inter<Kvr8u, 3>;
using SrcP = Planes<const Kvr8u>;
using DstP = Planes<Kvr8u>;

namespace {
// YUV420: the per-pixel luma and decoder of the full-resolution conversion (interleaved
// coefficients); chroma of a block rounds with 0x1FFFF and shifts by 18, an edge pair adds no
// rounding term and shifts by 17, the corner pixel adds none and shifts by 16.
struct YUV420 {
  // Keeps the whole part of the 16-bit fixed-point luma sum with no rounding term, so the value is
  // floored: a sum of 0x2FFFF gives 2, not 3.
  static int luma(const int p[3]) { return cc::yuv_s(p[0], p[1], p[2]) >> 16; }
  // Averages the chroma of m pixels: 4 for a whole block, 2 for an edge pair and 1 for the corner.
  // Other counts would not fit, since the shift below is chosen for these three.
  static void chroma(const int (*p)[3], int m, int& u, int& v) {
    int32_t s = 0;
    int r = 0, b = 0;
    // The commas make all three additions the body of the loop. Green is not summed by itself
    // because it matters only through the luma sum s, which is kept unfloored in fixed point.
    for (int i = 0; i < m; ++i) s += cc::yuv_s(p[i][0], p[i][1], p[i][2]), r += p[i][0], b += p[i][2];
    // 131071 is one less than half of 1 << 18, so an exact half rounds down: 131072 + 131071
    // shifts to 0, while 131073 + 131071 shifts to 1.
    const int32_t rt = m == 4 ? 131071 : 0;
    // The shift also does the averaging: 16 bits of fraction, plus 2 to divide by four pixels or 1
    // to divide by two.
    const int sh = m == 4 ? 18 : (m == 2 ? 17 : 16);
    // U is derived from the blue sum and V from the red sum, both against the same luma sum, so r,
    // b and s must cover the same m pixels.
    u = cc::yuv_u(b, s, rt, sh);
    v = cc::yuv_v(r, s, rt, sh);
  }
  // Decodes one pixel directly. It uses the same kYUVInter set as terms and dec_t, which must
  // remain so for both routes to give a pixel the same colour.
  static void dec(int y, int u, int v, int o[3]) { cc::yuv_dec(cc::kYUVInter, y, u, v, o); }
  // The decoder's sums split into the block's chroma products and the luma.
  struct Terms {
    // Fixed-point amounts, with 16 bits of fraction, that the chroma adds to each colour. They
    // depend on U and V alone, so one set serves the four pixels of a block.
    int32_t r, g, b;
  };
  static Terms terms(int u, int v) {
    const cc::YUVCoef& k = cc::kYUVInter;
    // Chroma is centred on 128: with u = v = 128 all three terms are 0 and dec_t passes y itself
    // to each clamp, giving a grey. Green depends on both differences, red only on v and blue only
    // on u.
    return {k.rv * (v - 128), -k.gu * (u - 128) - k.gv * (v - 128), k.bu * (u - 128)};
  }
  static void dec_t(int y, const Terms& t, int o[3]) {
    // Brings y to the same 16-bit fraction as the terms before they are added; at most 255 << 16,
    // it fits easily in int32_t.
    const int32_t yy = int32_t(y) << 16;
    // The sum may be negative, for instance with y = 0 and a negative term, or exceed 255, so the
    // clamp must accept values outside the byte range.
    o[0] = cc::kClampYUV(cc::fsr(yy + t.r, 16));
    o[1] = cc::kClampYUV(cc::fsr(yy + t.g, 16));
    o[2] = cc::kClampYUV(cc::fsr(yy + t.b, 16));
  }
};
// Builds the view of one row from three planes that share a single step. The overload below does
// the same for writable planes, and the constness of the pointers picks between them.
SrcP planes_at(const Kvr8u* r, const Kvr8u* g, const Kvr8u* b, int step, int row) {
  return SrcP{cc::plane_row(r, step, row), cc::plane_row(g, step, row), cc::plane_row(b, step, row)};
}
DstP planes_at(Kvr8u* r, Kvr8u* g, Kvr8u* b, int step, int row) {
  return DstP{cc::plane_row(r, step, row), cc::plane_row(g, step, row), cc::plane_row(b, step, row)};
}
}  // namespace

// ---- block-row kernels: n whole 2 x 2 blocks of one row pair ---------------------------------
void innerRGBToYUV420_8u_C3P3R(const Kvr8u* pSrc0, const Kvr8u* pSrc1, Kvr8u* pY0, Kvr8u* pY1, Kvr8u* pU, Kvr8u* pV,
                               int n) {
  // n counts blocks, so each source row supplies 2 * n pixels and each chroma row receives n
  // samples.
  cc::enc420_blocks<YUV420>(Src3{pSrc0}, Src3{pSrc1}, pY0, pY1, pU, pV, n);
}
void innerRGBToYUV420_8u_P3R(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, int srcStep, Kvr8u* pY0, Kvr8u* pY1,
                             Kvr8u* pU, Kvr8u* pV, int n) {
  // Unlike the interleaved kernel, this one gets only the upper row's pointers and finds the lower
  // row itself through srcStep, so the pointers must already stand on the first row of the pair.
  cc::enc420_blocks<YUV420>(planes_at(pR, pG, pB, srcStep, 0), planes_at(pR, pG, pB, srcStep, 1), pY0, pY1, pU, pV, n);
}
void innerYUV420ToRGB_8u_P3C3R(const Kvr8u* pY0, const Kvr8u* pY1, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pDst0,
                               Kvr8u* pDst1, int n) {
  // Both destination rows are written from one row of U and one of V, as each chroma sample covers
  // two pixels across and two down.
  cc::dec420_blocks<YUV420>(pY0, pY1, pU, pV, Dst3{pDst0}, Dst3{pDst1}, n);
}
void innerYUV420ToRGB_8u_P3R(const Kvr8u* pY0, const Kvr8u* pY1, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pR, Kvr8u* pG,
                             Kvr8u* pB, int dstStep, int n) {
  // The planar destination is handled as in the planar encoder: pR, pG and pB mark the upper row,
  // and dstStep leads to the lower one.
  cc::dec420_blocks<YUV420>(pY0, pY1, pU, pV, planes_at(pR, pG, pB, dstStep, 0), planes_at(pR, pG, pB, dstStep, 1), n);
}
void innerYUV420ToRGB565_8u16u_P3C3R(const Kvr8u* pY0, const Kvr8u* pY1, const Kvr8u* pU, const Kvr8u* pV,
                                     Kvr16u* pDst0, Kvr16u* pDst1, int n, int flag) {
  // Both rows carry the same flag, otherwise the colour order would alternate from line to line.
  cc::dec420_blocks<YUV420>(pY0, pY1, pU, pV, Words<Pack::P565>{pDst0, flag}, Words<Pack::P565>{pDst1, flag}, n);
}
void innerYUV420ToRGB555_8u16u_P3C3R(const Kvr8u* pY0, const Kvr8u* pY1, const Kvr8u* pU, const Kvr8u* pV,
                                     Kvr16u* pDst0, Kvr16u* pDst1, int n, int flag) {
  cc::dec420_blocks<YUV420>(pY0, pY1, pU, pV, Words<Pack::P555>{pDst0, flag}, Words<Pack::P555>{pDst1, flag}, n);
}
void innerYUV420ToRGB444_8u16u_P3C3R(const Kvr8u* pY0, const Kvr8u* pY1, const Kvr8u* pU, const Kvr8u* pV,
                                     Kvr16u* pDst0, Kvr16u* pDst1, int n, int flag) {
  cc::dec420_blocks<YUV420>(pY0, pY1, pU, pV, Words<Pack::P444>{pDst0, flag}, Words<Pack::P444>{pDst1, flag}, n);
}

// ---- drivers: block rows, then the odd last column, then the odd last row --------------------
void myRGBToYUV420_8u_C3P3R(const Kvr8u* pSrc, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV, int width, int height, int srcStep,
                            int stepY, int stepU, int stepV) {
  const cc::Planes420 d{pY, pU, pV, stepY, stepU, stepV};
  auto src = [=](int y) { return Src3{cc::plane_row(pSrc, srcStep, y)}; };
  // The lambda converts only whole blocks. For a 5 x 3 image it covers 4 x 2 pixels as two blocks;
  // the last column leaves one vertical pair, the last row two horizontal pairs, and the corner a
  // single pixel, for 3 x 2 chroma samples in all.
  cc::enc420<YUV420>(src, d, width, height, [&](int i) {
    // Block row i reads source rows 2i and 2i + 1 but writes a single row i of U and V. The shift
    // drops an odd last column, which is not part of a whole block.
    innerRGBToYUV420_8u_C3P3R(src(2 * i).p, src(2 * i + 1).p, d.yrow(2 * i), d.yrow(2 * i + 1), d.c1row(i), d.c2row(i),
                              width >> 1);
  });
}
void myRGBToYUV420_8u_P3R(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV, int width,
                          int height, int srcStep, int stepY, int stepU, int stepV) {
  const cc::Planes420 d{pY, pU, pV, stepY, stepU, stepV};
  // The view of any source row is made on demand, so the block kernel and the edge steps of enc420
  // address the planes in the same way.
  auto src = [=](int y) { return planes_at(pR, pG, pB, srcStep, y); };
  cc::enc420<YUV420>(src, d, width, height, [&](int i) {
    // Only row 2i is looked up; the kernel reaches row 2i + 1 through srcStep, which is why that
    // step is passed along with the row pointers.
    const SrcP s = src(2 * i);
    innerRGBToYUV420_8u_P3R(s.p0, s.p1, s.p2, srcStep, d.yrow(2 * i), d.yrow(2 * i + 1), d.c1row(i), d.c2row(i),
                            width >> 1);
  });
}
void myYUV420ToRGB_8u_P3C3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pDst, int width, int height,
                            int stepY, int stepU, int stepV, int dstStep) {
  const cc::CPlanes420 s{pY, pU, pV, stepY, stepU, stepV};
  // Returns a view of destination row y; the block rows take its bare pointer below, while dec420
  // receives the function itself for the remaining pixels.
  auto dst = [=](int y) { return Dst3{cc::plane_row(pDst, dstStep, y)}; };
  // The block sums are those of the interleaved decoder's matrix (the chroma centre folded
  // into its offsets), so the row pairs run on its kernel.
  cc::dec420<YUV420>(s, dst, width, height, [&](int i) {
    // The matrix, the block kernel passed as last argument and the YUV420 model given to dec420
    // must all describe the same interleaved decoding, or parts of one image could differ in
    // colour.
    cc::mat3_420_pair<cc::kYUVInterDecM>(s.yrow(2 * i), s.yrow(2 * i + 1), s.c1row(i), s.c2row(i), dst(2 * i).p,
                                         dst(2 * i + 1).p, width >> 1, innerYUV420ToRGB_8u_P3C3R);
  });
}
void myYUV420ToRGB_8u_P3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB, int width,
                          int height, int stepY, int stepU, int stepV, int dstStep) {
  const cc::CPlanes420 s{pY, pU, pV, stepY, stepU, stepV};
  auto dst = [=](int y) { return planes_at(pR, pG, pB, dstStep, y); };
  cc::dec420<YUV420>(s, dst, width, height, [&](int i) {
    // As in the planar encoder, the view of the upper row is enough, and dstStep takes the kernel
    // to the lower one.
    const DstP d = dst(2 * i);
    innerYUV420ToRGB_8u_P3R(s.yrow(2 * i), s.yrow(2 * i + 1), s.c1row(i), s.c2row(i), d.p0, d.p1, d.p2, dstStep,
                            width >> 1);
  });
}
namespace {
// words420: the packed 16-bit decoders; every ROI is converted, one pixel wide or high
// included, through the same edge steps as the 8-bit decoders.
template <Pack F>
void words420(void (*kernel)(const Kvr8u*, const Kvr8u*, const Kvr8u*, const Kvr8u*, Kvr16u*, Kvr16u*, int, int),
              const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr16u* pDst, int width, int height, int stepY,
              int stepU, int stepV, int dstStep16, int flag) {
  const cc::CPlanes420 s{pY, pU, pV, stepY, stepU, stepV};
  // The step is in 16-bit words and is doubled to bytes: a step of 16 puts row 3 at 16 * 2 * 3 =
  // 96 bytes. Casting first keeps the product out of int. The flag is stored in every view, so
  // edge pixels get the same colour order as the blocks.
  auto dst = [=](int y) { return Words<F>{byte_offset(pDst, ptrdiff_t(dstStep16) * 2 * y), flag}; };
  cc::dec420<YUV420>(s, dst, width, height, [&](int i) {
    kernel(s.yrow(2 * i), s.yrow(2 * i + 1), s.c1row(i), s.c2row(i), dst(2 * i).p, dst(2 * i + 1).p, width >> 1, flag);
  });
}
}  // namespace
void myYUV420ToRGB565_8u16u_P3C3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr16u* pDst, int width,
                                  int height, int stepY, int stepU, int stepV, int dstStep16, int flag) {
  // The kernel writes the whole blocks and Words<F> the pixels at the edges, so the template
  // argument and the kernel have to name the same format.
  words420<Pack::P565>(innerYUV420ToRGB565_8u16u_P3C3R, pY, pU, pV, pDst, width, height, stepY, stepU, stepV, dstStep16,
                       flag);
}
void myYUV420ToRGB555_8u16u_P3C3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr16u* pDst, int width,
                                  int height, int stepY, int stepU, int stepV, int dstStep16, int flag) {
  words420<Pack::P555>(innerYUV420ToRGB555_8u16u_P3C3R, pY, pU, pV, pDst, width, height, stepY, stepU, stepV, dstStep16,
                       flag);
}
void myYUV420ToRGB444_8u16u_P3C3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr16u* pDst, int width,
                                  int height, int stepY, int stepU, int stepV, int dstStep16, int flag) {
  words420<Pack::P444>(innerYUV420ToRGB444_8u16u_P3C3R, pY, pU, pV, pDst, width, height, stepY, stepU, stepV, dstStep16,
                       flag);
}

namespace {
// Half the width rounded up, since an odd last column has a chroma sample of its own: 4 gives 2
// and 5 gives 3. Written this way it cannot overflow, as w + 1 would for the largest int.
inline int chroma_row(int w) { return w / 2 + (w & 1); }
using WordsDriver = void (*)(const Kvr8u*, const Kvr8u*, const Kvr8u*, Kvr16u*, int, int, int, int, int, int, int);
// words_form: the tests of the packed decoders (the destination step in bytes, then in words).
inline KvrStatus words_form(WordsDriver drv, int flag, const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst,
                            int dstStep, KvriSize roi) {
  if (KvrStatus s = cc::check_ptrs_size(roi, pSrc, pDst)) return s;
  // Runs after the test of the array pointer itself and before the steps, so a null plane takes
  // precedence over a bad step.
  if (cc::planes_null(pSrc)) return kvrStatusNullPointer;
  // The three source steps are tested separately from the destination step because luma and chroma
  // rows may have different lengths.
  if (KvrStatus s = cc::check_steps3(srcStep)) return s;
  if (KvrStatus s = cc::check_steps({dstStep})) return s;
  drv(pSrc[0], pSrc[1], pSrc[2], pDst, roi.width, roi.height, srcStep[0], srcStep[1], srcStep[2],
      cc::elem_step<Kvr16u>(dstStep), flag);
  return kvrStatusOk;
}
}  // namespace
}  // namespace kvr

using kvr::cc::check_ptrs_size;
using kvr::cc::check_steps;
using kvr::cc::check_steps3;
using kvr::cc::planes_null;

extern "C" {
KvrStatus kvriRGBToYUV420_8u_C3P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], const int dstStep[3],
                                   KvriSize roiSize) {
  return kvr::cc::enc_c3p3_form(kvr::myRGBToYUV420_8u_C3P3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV420ToRGB_8u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* pDst, int dstStep,
                                   KvriSize roiSize) {
  return kvr::cc::dec_p3c3_form(kvr::myYUV420ToRGB_8u_P3C3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriRGBToYUV420_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], const int dstStep[3],
                                 KvriSize roiSize) {
  // Three source planes share one step, but the destination has a step for each plane, because its
  // chroma rows are about half as long as the luma rows.
  return kvr::cc::enc_p3p3_form(kvr::myRGBToYUV420_8u_P3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV420ToRGB_8u_P3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* const pDst[3], int dstStep,
                                 KvriSize roiSize) {
  // The reverse arrangement: a step for each source plane and one for all three full-size
  // destination planes.
  return kvr::cc::dec_p3p3_form(kvr::myYUV420ToRGB_8u_P3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV420ToRGB565_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst, int dstStep,
                                         KvriSize roiSize) {
  // The 0 selects RGB order; the BGR entry point below passes 1 with the same driver, so any
  // change to that driver affects both.
  return kvr::words_form(kvr::myYUV420ToRGB565_8u16u_P3C3R, 0, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV420ToBGR565_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst, int dstStep,
                                         KvriSize roiSize) {
  return kvr::words_form(kvr::myYUV420ToRGB565_8u16u_P3C3R, 1, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV420ToRGB555_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst, int dstStep,
                                         KvriSize roiSize) {
  // The formats follow the same scheme as 565: one driver for each format, with the flag alone
  // deciding between RGB and BGR.
  return kvr::words_form(kvr::myYUV420ToRGB555_8u16u_P3C3R, 0, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV420ToBGR555_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst, int dstStep,
                                         KvriSize roiSize) {
  return kvr::words_form(kvr::myYUV420ToRGB555_8u16u_P3C3R, 1, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV420ToRGB444_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst, int dstStep,
                                         KvriSize roiSize) {
  return kvr::words_form(kvr::myYUV420ToRGB444_8u16u_P3C3R, 0, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV420ToBGR444_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst, int dstStep,
                                         KvriSize roiSize) {
  return kvr::words_form(kvr::myYUV420ToRGB444_8u16u_P3C3R, 1, pSrc, srcStep, pDst, dstStep, roiSize);
}

// Contiguous forms: pointers, size and planes are tested; the row drivers run with the steps
// of a contiguous image.
KvrStatus kvriRGBToYUV420_8u_C3P3(const Kvr8u* pSrc, Kvr8u* const pDst[3], KvriSize imgSize) {
  if (KvrStatus s = check_ptrs_size(imgSize, pSrc, pDst)) return s;
  if (planes_null(pDst)) return kvrStatusNullPointer;
  // Chroma rows follow each other without padding, so their step is the rounded-up half width.
  // Truncating it would make rows overlap when the width is odd.
  const int w = imgSize.width, c = kvr::chroma_row(w);
  // The steps come in the order source, Y, U, V. For a width of 5 they are 15, 5, 3 and 3 bytes.
  kvr::myRGBToYUV420_8u_C3P3R(pSrc, pDst[0], pDst[1], pDst[2], w, imgSize.height, 3 * w, w, c, c);
  return kvrStatusOk;
}
KvrStatus kvriYUV420ToRGB_8u_P3C3(const Kvr8u* const pSrc[3], Kvr8u* pDst, KvriSize imgSize) {
  if (KvrStatus s = check_ptrs_size(imgSize, pSrc, pDst)) return s;
  if (planes_null(pSrc)) return kvrStatusNullPointer;
  const int w = imgSize.width, c = kvr::chroma_row(w);
  // For decoding, the three source steps come first and the interleaved 3 * w last, the opposite
  // of the encoder call above.
  kvr::myYUV420ToRGB_8u_P3C3R(pSrc[0], pSrc[1], pSrc[2], pDst, w, imgSize.height, w, c, c, 3 * w);
  return kvrStatusOk;
}
KvrStatus kvriRGBToYUV420_8u_P3(const Kvr8u* const pSrc[3], Kvr8u* const pDst[3], KvriSize imgSize) {
  if (KvrStatus s = check_ptrs_size(imgSize, pSrc, pDst)) return s;
  if (planes_null(pSrc, pDst)) return kvrStatusNullPointer;
  const int w = imgSize.width, c = kvr::chroma_row(w);
  // The first w is the step shared by the R, G and B planes and the second that of Y; only U and V
  // use the shorter c.
  kvr::myRGBToYUV420_8u_P3R(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], w, imgSize.height, w, w, c, c);
  return kvrStatusOk;
}
KvrStatus kvriYUV420ToRGB_8u_P3(const Kvr8u* const pSrc[3], Kvr8u* const pDst[3], KvriSize imgSize) {
  if (KvrStatus s = check_ptrs_size(imgSize, pSrc, pDst)) return s;
  if (planes_null(pSrc, pDst)) return kvrStatusNullPointer;
  const int w = imgSize.width, c = kvr::chroma_row(w);
  // The closing w is the step of the full-size R, G and B planes, while the w, c, c before it
  // belong to Y, U and V.
  kvr::myYUV420ToRGB_8u_P3R(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], w, imgSize.height, w, c, c, w);
  return kvrStatusOk;
}
}  // extern "C"
