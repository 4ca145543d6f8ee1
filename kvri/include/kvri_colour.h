/* kvri_colour.h: colour-model conversions of 8-, 16- and 32-bit images (RGB to and from
   YCbCr and YUV at full resolution, 4:2:2 and 4:2:0, grey, HSV and the other colour models).

   Common to every function here: image pointers are tested first (-8), then the ROI size
   (width or height below 1, -6), then each plane pointer of a planar image (-8), then the steps
   in argument order (below 1, -14); a failing test writes nothing. Success returns 0; no
   conversion returns a warning. AC4 forms neither read the source alpha nor write the
   destination alpha. 16-bit destinations count their step in whole elements (an odd byte step
   acts as one byte smaller). Packed 16-bit RGB words put R in the low bits and B in the high
   bits (`RGB` names), BGR words the reverse; each channel keeps the top bits of its 8-bit
   value (truncated: 565 at bits 0, 5, 11; 555 at 0, 5, 10, bit 15 clear; 444 at 0, 4, 8). */
#ifndef KVRI_COLOUR_H
#define KVRI_COLOUR_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- RGB and YCbCr (studio-range BT.601, Q16 integers) ---------------------------------- */

/* RGB to YCbCr per pixel: Y in 16..235, Cb and Cr in 16..240, rounded to nearest, unclamped.
   P3R takes three planes sharing one step. Statuses as above. */
KVR_API KvrStatus kvriRGBToYCbCr_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCbCr_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCbCr_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep,
                                        KvriSize roiSize);
/* YCbCr to RGB per pixel: each channel floored (no rounding half: white 235,128,128 decodes to
   254) and clamped to 0..255. Statuses as above. */
KVR_API KvrStatus kvriYCbCrToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCbCrToRGB_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCbCrToRGB_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep,
                                        KvriSize roiSize);
/* Interleaved YCbCr decoded as kvriYCbCrToRGB_8u_C3R and packed into one 16-bit word a pixel
   (565, 555 or 444; RGB or BGR order). Statuses as above. */
KVR_API KvrStatus kvriYCbCrToRGB565_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                              KvriSize roiSize);
KVR_API KvrStatus kvriYCbCrToBGR565_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                              KvriSize roiSize);
KVR_API KvrStatus kvriYCbCrToRGB555_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                              KvriSize roiSize);
KVR_API KvrStatus kvriYCbCrToBGR555_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                              KvriSize roiSize);
KVR_API KvrStatus kvriYCbCrToRGB444_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                              KvriSize roiSize);
KVR_API KvrStatus kvriYCbCrToBGR444_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                              KvriSize roiSize);

/* ---- YCbCr 4:2:2 (packed Y0, Cb, Y1, Cr; an odd last pixel holds Y and its own Cb) --------- */

/* RGB (interleaved or three planes sharing srcStep) to packed 4:2:2; the pair's chroma from
   the sum of its two pixels. P3C2R tests its planes before the steps. Statuses as above. */
KVR_API KvrStatus kvriRGBToYCbCr422_8u_C3C2R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                             KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCbCr422_8u_P3C2R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* pDst, int dstStep,
                                             KvriSize roiSize);
/* Packed 4:2:2 to RGB (interleaved, three planes sharing dstStep, or packed 16-bit words); an
   odd last pixel takes the Cr of the pair before it, a width of 1 its one chroma byte as Cb and
   Cr. C2P3R tests its steps before its planes. Statuses as above. */
KVR_API KvrStatus kvriYCbCr422ToRGB_8u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                             KvriSize roiSize);
KVR_API KvrStatus kvriYCbCr422ToRGB_8u_C2P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], int dstStep,
                                             KvriSize roiSize);
KVR_API KvrStatus kvriYCbCr422ToRGB565_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                                   KvriSize roiSize);
KVR_API KvrStatus kvriYCbCr422ToBGR565_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                                   KvriSize roiSize);
KVR_API KvrStatus kvriYCbCr422ToRGB555_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                                   KvriSize roiSize);
KVR_API KvrStatus kvriYCbCr422ToBGR555_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                                   KvriSize roiSize);
KVR_API KvrStatus kvriYCbCr422ToRGB444_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                                   KvriSize roiSize);
KVR_API KvrStatus kvriYCbCr422ToBGR444_8u16u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                                   KvriSize roiSize);

/* ---- YCbCr 4:2:0 (Y plane; Cb and Cr planes of (width+1)/2 x (height+1)/2) ---------------- */

/* RGB to 4:2:0 planes, each plane with its own step. The chroma of a 2 x 2 block comes from
   the sum of its four pixels, that of an edge pair (odd last column or row) from the sum of its
   two, each adding 1/8 before the floor where a full-resolution pixel adds 1/2; an odd corner
   pixel takes its full-resolution chroma (pure (0, 0, 4) gives Cb 129 in blocks and pairs, 130
   at the corner). Statuses as above (srcStep, then dstStep[0..2]). */
KVR_API KvrStatus kvriRGBToYCbCr420_8u_C3P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3],
                                             const int dstStep[3], KvriSize roiSize);
/* 4:2:0 planes to RGB, each chroma sample serving its block. Statuses as above
   (srcStep[0..2], then dstStep). */
KVR_API KvrStatus kvriYCbCr420ToRGB_8u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* pDst,
                                             int dstStep, KvriSize roiSize);

/* ---- grey ---------------------------------------------------------------------------------- */

/* One grey sample a pixel, g = w0 R + w1 G + w2 B, from C3 or AC4 pixels (alpha not read).
   RGBToGray uses 0.299, 0.587, 0.114; ColorToGray the caller's coeffs[3] (null: the same
   defaults; not tested). 8u: Q12 weights (4096 c + 0.5 truncated), the sum floored; 16u and
   16s: the x87 sum S converted as S - 0.5 under the caller's rounding mode, round-to-nearest
   giving floor(S). 16s weighs the samples plus 32768 and takes 32768 off the result,
   g = w0 (R + 32768) + w1 (G + 32768) + w2 (B + 32768) - 32768 (weights 0.6, 0.5, 0.4 turn
   (0, 0, 0) into 16384). Integer results saturate to the destination range; 32f: stored under
   the caller's rounding mode. Statuses: -8, -6, -14, else 0. */
KVR_API KvrStatus kvriRGBToGray_8u_C3C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToGray_8u_AC4C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToGray_16u_C3C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                          KvriSize roiSize);
KVR_API KvrStatus kvriRGBToGray_16u_AC4C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                           KvriSize roiSize);
KVR_API KvrStatus kvriRGBToGray_16s_C3C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep,
                                          KvriSize roiSize);
KVR_API KvrStatus kvriRGBToGray_16s_AC4C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep,
                                           KvriSize roiSize);
KVR_API KvrStatus kvriRGBToGray_32f_C3C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                          KvriSize roiSize);
KVR_API KvrStatus kvriRGBToGray_32f_AC4C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                           KvriSize roiSize);
KVR_API KvrStatus kvriColorToGray_8u_C3C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
                                           const Kvr32f coeffs[3]);
KVR_API KvrStatus kvriColorToGray_8u_AC4C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                            KvriSize roiSize, const Kvr32f coeffs[3]);
KVR_API KvrStatus kvriColorToGray_16u_C3C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                            KvriSize roiSize, const Kvr32f coeffs[3]);
KVR_API KvrStatus kvriColorToGray_16u_AC4C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep,
                                             KvriSize roiSize, const Kvr32f coeffs[3]);
KVR_API KvrStatus kvriColorToGray_16s_C3C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep,
                                            KvriSize roiSize, const Kvr32f coeffs[3]);
KVR_API KvrStatus kvriColorToGray_16s_AC4C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep,
                                             KvriSize roiSize, const Kvr32f coeffs[3]);
KVR_API KvrStatus kvriColorToGray_32f_C3C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                            KvriSize roiSize, const Kvr32f coeffs[3]);
KVR_API KvrStatus kvriColorToGray_32f_AC4C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                             KvriSize roiSize, const Kvr32f coeffs[3]);

/* ---- RGB and YUV (Y = 0.299 R + 0.587 G + 0.114 B, U = 0.492 (B - Y), V = 0.877 (R - Y)) ---- */

/* RGB to YUV per pixel, Q16 integers: Y = floor(y) of the unrounded luma y; U = floor(0.492
   dB) + 128 and V = floor(0.877 dR) + 128 (V saturated), dB and dR being B - y and R - y
   rounded to integers (halves down) and the factors 32244 / 65536 and 57475 / 65536. P3R: three
   planes sharing one step each side; C3P3R: YUV planes sharing dstStep. Statuses as above. */
KVR_API KvrStatus kvriRGBToYUV_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYUV_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYUV_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep,
                                      KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYUV_8u_C3P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], int dstStep,
                                        KvriSize roiSize);
/* YUV to RGB per pixel, floored and clamped; the planar-source forms (P3R, P3C3R) use
   coefficients one Q16 unit smaller than the interleaved ones. Statuses as above. */
KVR_API KvrStatus kvriYUVToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYUVToRGB_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYUVToRGB_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep,
                                      KvriSize roiSize);
KVR_API KvrStatus kvriYUVToRGB_8u_P3C3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* pDst, int dstStep,
                                        KvriSize roiSize);

/* ---- YUV 4:2:2 (packed Y0, U, Y1, V, or planes with chroma rows of (width+1)/2) ------------- */

/* RGB to 4:2:2 and back; pair chroma from the pair's sums, an odd last pixel alone at full
   resolution (the packed row keeps its Y and U only; its decoder takes V from the pair
   before). Planar YUV sides take a step per plane. Statuses as above. */
KVR_API KvrStatus kvriRGBToYUV422_8u_C3C2R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYUV422ToRGB_8u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYUV422_8u_C3P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], const int dstStep[3],
                                           KvriSize roiSize);
KVR_API KvrStatus kvriYUV422ToRGB_8u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* pDst, int dstStep,
                                           KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYUV422_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3],
                                         const int dstStep[3], KvriSize roiSize);
KVR_API KvrStatus kvriYUV422ToRGB_8u_P3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* const pDst[3],
                                         int dstStep, KvriSize roiSize);
/* The same on contiguous images (each row right after the previous one; chroma rows of
   width / 2 + (width & 1) samples); no steps are tested. Statuses: -8, -6, else 0. */
KVR_API KvrStatus kvriRGBToYUV422_8u_C3P3(const Kvr8u* pSrc, Kvr8u* const pDst[3], KvriSize imgSize);
KVR_API KvrStatus kvriYUV422ToRGB_8u_P3C3(const Kvr8u* const pSrc[3], Kvr8u* pDst, KvriSize imgSize);
KVR_API KvrStatus kvriRGBToYUV422_8u_P3(const Kvr8u* const pSrc[3], Kvr8u* const pDst[3], KvriSize imgSize);
KVR_API KvrStatus kvriYUV422ToRGB_8u_P3(const Kvr8u* const pSrc[3], Kvr8u* const pDst[3], KvriSize imgSize);

/* ---- YUV 4:2:0 (Y plane; U and V planes of (width+1)/2 x (height+1)/2) ---------------------- */

/* RGB to 4:2:0 and back, each YUV plane with its own step. U and V of a 2 x 2 block round the
   colour differences dB, dR of its sums as a full-resolution pixel does; an edge pair (odd last
   column or row) and an odd corner pixel floor them (pure blue gives U 239 in blocks, 238 in
   pairs and the corner). The decoders read chroma at (x >> 1, y >> 1); the packed 16-bit
   decoders convert every ROI, one pixel wide or high included. Statuses as above. */
KVR_API KvrStatus kvriRGBToYUV420_8u_C3P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], const int dstStep[3],
                                           KvriSize roiSize);
KVR_API KvrStatus kvriYUV420ToRGB_8u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* pDst, int dstStep,
                                           KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYUV420_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3],
                                         const int dstStep[3], KvriSize roiSize);
KVR_API KvrStatus kvriYUV420ToRGB_8u_P3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* const pDst[3],
                                         int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYUV420ToRGB565_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst,
                                                 int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYUV420ToBGR565_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst,
                                                 int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYUV420ToRGB555_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst,
                                                 int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYUV420ToBGR555_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst,
                                                 int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYUV420ToRGB444_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst,
                                                 int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYUV420ToBGR444_8u16u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr16u* pDst,
                                                 int dstStep, KvriSize roiSize);
/* The same on contiguous images (chroma rows of width / 2 + (width & 1)); no steps are
   tested. Statuses: -8, -6, else 0. */
KVR_API KvrStatus kvriRGBToYUV420_8u_C3P3(const Kvr8u* pSrc, Kvr8u* const pDst[3], KvriSize imgSize);
KVR_API KvrStatus kvriYUV420ToRGB_8u_P3C3(const Kvr8u* const pSrc[3], Kvr8u* pDst, KvriSize imgSize);
KVR_API KvrStatus kvriRGBToYUV420_8u_P3(const Kvr8u* const pSrc[3], Kvr8u* const pDst[3], KvriSize imgSize);
KVR_API KvrStatus kvriYUV420ToRGB_8u_P3(const Kvr8u* const pSrc[3], Kvr8u* const pDst[3], KvriSize imgSize);

/* ---- HSV (H on the full scale of the type: FS x hue / 360 degrees, FS and 0 both red) ------ */

/* RGB to HSV and back per pixel on the x87 unit (extended precision, single-precision
   reciprocals); results take the nearest integer, ties to even, whatever the caller's rounding
   mode. AC4 leaves alpha alone. Statuses: -8, -6, -14, else 0; 16u steps count whole
   elements. */
KVR_API KvrStatus kvriRGBToHSV_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHSV_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHSVToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHSVToRGB_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHSV_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHSV_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHSVToRGB_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHSVToRGB_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);

/* ---- HLS (H as for HSV; L and S on the full scale; 32f: H / 360, L and S as they are) ----- */

/* RGB to HLS and back per pixel on the x87 unit, samples normalised by the single-precision
   reciprocal k of the full scale (16s through x + 32768) and results multiplied back by FS (H
   by FS and the single 1/360). 8u k = 0.003921569 lies above 1/255, so an exact half rounds up
   ((1, 0, 0) gives L = 1); 16-bit k = 1.5259022e-5 lies below 1/65535, so it rounds down ((3,
   0, 0) gives L = 1). Integer results take the nearest integer, ties to even, whatever the
   caller's rounding mode; 32f results are not clamped. Statuses: -8, -6, -14, else 0; 16-bit
   and 32f steps count whole elements. */
KVR_API KvrStatus kvriRGBToHLS_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHLS_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHLSToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHLSToRGB_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHLS_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHLS_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHLSToRGB_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHLSToRGB_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHLS_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHLS_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHLSToRGB_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHLSToRGB_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHLS_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToHLS_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHLSToRGB_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriHLSToRGB_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* ---- YCC (photographic YCC) and XYZ (BT.709 primaries, D65) ------------------------------ */

/* RGB to YCC and back: with Y' = 0.299 R + 0.587 G + 0.114 B, Y = 0.7132668 Y', C1 =
   0.43686 (B - Y') + 156 and C2 = 0.53192 (R - Y') + 137 (offsets on the 8-bit scale, times
   257 for 16 bits, over 255 for 32f); the inverse takes y = 1.3584 Y, c1 = 2.2179 (C1 - 156),
   c2 = 1.8215 (C2 - 137) and R = y + c2, G = y - 0.194 c1 - 0.509 c2, B = y + c1. 8u in
   integer fixed point (floored), the other types in that single-precision real form on the
   x87 unit with the nearest-integer rounding step; the forward form is not clamped, the
   inverse is clamped to full scale (32f: 0..1). 16s samples stand for x + 32768. Statuses:
   -8, -6, -14, else 0; 16-bit and 32f steps count whole elements. */
KVR_API KvrStatus kvriRGBToYCC_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCC_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCCToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCCToRGB_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCC_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCC_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCCToRGB_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCCToRGB_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCC_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCC_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCCToRGB_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCCToRGB_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCC_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToYCC_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCCToRGB_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriYCCToRGB_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* RGB to XYZ and back by the matrix rows 0.412453 0.35758 0.180423, 0.212671 0.71516 0.072169,
   0.019334 0.119193 0.950227 and their inverse (3.240479 -1.53715 -0.498535, ...): 8u in Q16
   integers (floored), the other types in single precision on the x87 unit with the
   nearest-integer rounding step; the forward conversion clamps only Z, the inverse clamps R,
   G and B to full scale (32f: 0..1). 16s samples stand for x + 32768. Statuses as above. */
KVR_API KvrStatus kvriRGBToXYZ_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToXYZ_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXYZToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXYZToRGB_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToXYZ_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToXYZ_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXYZToRGB_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXYZToRGB_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToXYZ_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToXYZ_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXYZToRGB_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXYZToRGB_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToXYZ_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToXYZ_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXYZToRGB_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXYZToRGB_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* ---- LUV (CIE 1976 L*u*v*; integers code L* FS/100, (u*+134) FS/354, (v*+140) FS/262) ---- */

/* RGB to LUV and back through XYZ. L* = 903.3 y up to y = 0.01 (not CIE's 0.008856), else
   116 y^(1/3) - 16 by the C library's pow with the single-precision third; 16-bit results take
   the nearest integer, ties to even. 8u forward: L = round(2.55 L*) from a table (linear for
   its entries 0..2), then U = trunc(3.6723163 L (u' - 0.197839) + 96.02543) and V =
   trunc(4.961832 L (v' - 0.468342) + 135.75955) with that integer L: the coding less one half,
   so black and white give U = 96, V = 135. The inverses give black below L* = 9.0 (8u: L below
   23) or 9.033 (16u: L below 5920; 16s: L + 32768 below 5920; 32f) and clamp to full scale
   (32f: 0..1), samples outside the gamut (v' at or below 0) included; the 8u inverse rounds X,
   Y, Z to half units and floors R, G, B from a Q16 matrix plus a quarter unit. 16s samples
   stand for x + 32768; 32f holds L*, u*, v*. Statuses: -8, -6, -14, else 0; 16-bit and 32f
   steps count whole elements. */
KVR_API KvrStatus kvriRGBToLUV_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToLUV_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLUVToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLUVToRGB_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToLUV_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToLUV_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLUVToRGB_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLUVToRGB_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToLUV_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToLUV_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLUVToRGB_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLUVToRGB_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToLUV_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRGBToLUV_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLUVToRGB_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLUVToRGB_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_COLOUR_H */
