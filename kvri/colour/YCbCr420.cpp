// kvri/colour/YCbCr420.cpp: kvriRGBToYCbCr420_8u_C3P3R and kvriYCbCr420ToRGB_8u_P3C3R.
#include "kvri_colour.h"
#include "kvri/colour/models.h"
#include "kvri/colour/sub420.h"

namespace kvr {
using cc::Inter;

namespace {
// YCbCr420: the per-pixel luma and decoder of the full-resolution conversion; averaged chroma
// adds only 1/8 before flooring (blocks 0x2008000 >> 18, edge pairs 0x1004000 >> 17), the
// corner pixel the full-resolution half (0x808000 >> 16).
struct YCbCr420 {
  static int luma(const int p[3]) { return cc::ycbcr_y(p[0], p[1], p[2]); }
  static void chroma(const int (*p)[3], int m, int& cb, int& cr) {
    int r = 0, g = 0, b = 0;
    for (int i = 0; i < m; ++i) r += p[i][0], g += p[i][1], b += p[i][2];
    const int32_t off = m == 4 ? 0x2008000 : (m == 2 ? 0x1004000 : cc::kOC);
    const int sh = m == 4 ? 18 : (m == 2 ? 17 : 16);
    cb = cc::ycbcr_cb(r, g, b, off, sh);
    cr = cc::ycbcr_cr(r, g, b, off, sh);
  }
  static void dec(int y, int cb, int cr, int o[3]) {
    const int c[3] = {y, cb, cr};
    cc::YCbCrDec::one(c, o);
  }
  // The decoder's sums split into the block's chroma terms (black level folded in) and luma.
  struct Terms {
    int32_t r, g, b;
  };
  static Terms terms(int cb, int cr) {
    const int32_t u = cb - 128, v = cr - 128;
    return {104595 * v - 1220544, -25690 * u - 53281 * v - 1220544, 132186 * u - 1220544};
  }
  static void dec_t(int y, const Terms& t, int o[3]) {
    const int32_t yy = 76284 * y;
    o[0] = cc::kClampYCbCr(cc::fsr(yy + t.r, 16));
    o[1] = cc::kClampYCbCr(cc::fsr(yy + t.g, 16));
    o[2] = cc::kClampYCbCr(cc::fsr(yy + t.b, 16));
  }
};
using Src3 = Inter<const Kvr8u, 3>;
using Dst3 = Inter<Kvr8u, 3>;
}  // namespace

void innerRGBToYCbCr420_8u_C3P3R(const Kvr8u* pSrcRow0, const Kvr8u* pSrcRow1, Kvr8u* pYRow0, Kvr8u* pYRow1,
                                 Kvr8u* pCbRow, Kvr8u* pCrRow, int blocks) {
  cc::enc420_blocks<YCbCr420>(Src3{pSrcRow0}, Src3{pSrcRow1}, pYRow0, pYRow1, pCbRow, pCrRow, blocks);
}
void innerYCbCr420ToRGB_8u_P3C3R(const Kvr8u* pYRow0, const Kvr8u* pYRow1, const Kvr8u* pCbRow, const Kvr8u* pCrRow,
                                 Kvr8u* pDstRow0, Kvr8u* pDstRow1, int blocks) {
  cc::dec420_blocks<YCbCr420>(pYRow0, pYRow1, pCbRow, pCrRow, Dst3{pDstRow0}, Dst3{pDstRow1}, blocks);
}

void myRGBToYCbCr420_8u_C3P3R(const Kvr8u* pSrc, Kvr8u* pY, Kvr8u* pCb, Kvr8u* pCr, int width, int height, int srcStep,
                              int stepY, int stepCb, int stepCr) {
  const cc::Planes420 d{pY, pCb, pCr, stepY, stepCb, stepCr};
  auto src = [=](int y) { return Src3{cc::plane_row(pSrc, srcStep, y)}; };
  cc::enc420<YCbCr420>(src, d, width, height, [&](int i) {
    innerRGBToYCbCr420_8u_C3P3R(src(2 * i).p, src(2 * i + 1).p, d.yrow(2 * i), d.yrow(2 * i + 1), d.c1row(i),
                                d.c2row(i), width / 2);
  });
}
void myYCbCr420ToRGB_8u_P3C3R(const Kvr8u* pY, const Kvr8u* pCb, const Kvr8u* pCr, Kvr8u* pDst, int width, int height,
                              int stepY, int stepCb, int stepCr, int dstStep) {
  const cc::CPlanes420 s{pY, pCb, pCr, stepY, stepCb, stepCr};
  auto dst = [=](int y) { return Dst3{cc::plane_row(pDst, dstStep, y)}; };
  // The block sums are those of the full-resolution decoder's matrix (the chroma centre and
  // black level folded into its offsets), so the row pairs run on its kernel.
  cc::dec420<YCbCr420>(s, dst, width, height, [&](int i) {
    cc::mat3_420_pair<cc::kYCbCrDecM>(s.yrow(2 * i), s.yrow(2 * i + 1), s.c1row(i), s.c2row(i), dst(2 * i).p,
                                      dst(2 * i + 1).p, width / 2, innerYCbCr420ToRGB_8u_P3C3R);
  });
}
}  // namespace kvr

extern "C" {
KvrStatus kvriRGBToYCbCr420_8u_C3P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], const int dstStep[3],
                                     KvriSize roiSize) {
  return kvr::cc::enc_c3p3_form(kvr::myRGBToYCbCr420_8u_C3P3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYCbCr420ToRGB_8u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* pDst, int dstStep,
                                     KvriSize roiSize) {
  return kvr::cc::dec_p3c3_form(kvr::myYCbCr420ToRGB_8u_P3C3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
}  // extern "C"
