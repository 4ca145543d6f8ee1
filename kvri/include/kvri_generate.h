/* kvri_generate.h: generated images (ramps and radial test patterns), additive uniform and
   Gaussian noise, and text drawn through the X window system. */
#ifndef KVRI_GENERATE_H
#define KVRI_GENERATE_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Ramp: every pixel (C3: each of its three samples) becomes offset + t * slope in extended
   precision, with t the column (axis 0), the row (axis 1) or their product (axis 2); integer
   types round half away from zero and saturate, NaN gives the type's maximum; 32f rounds to
   single under the caller's mode. 16- and 32-bit types advance rows by floor(dstStep / sample
   size) samples. Any other axis writes nothing and returns 0. Returns -8 for a null pDst, -14
   for a step below 1, -6 for a width or height below 1 (steps are tested first), -9 when the
   axis-0 row buffer cannot be allocated, else 0. */
KVR_API KvrStatus kvriImageRamp_8u_C1R(Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_8s_C1R(Kvr8s* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_16u_C1R(Kvr16u* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_16s_C1R(Kvr16s* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_32s_C1R(Kvr32s* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_32f_C1R(Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_8u_C3R(Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_8s_C3R(Kvr8s* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_16u_C3R(Kvr16u* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_16s_C3R(Kvr16s* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_32s_C3R(Kvr32s* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);
KVR_API KvrStatus kvriImageRamp_32f_C3R(Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f offset, Kvr32f slope, KvrAxis axis);

/* Radial test pattern: s = sin(((x - cx)^2 + (y - cy)^2) * 2 pi / (4 * height)) about the ROI
   centre, scaled to the type (8u (s + 1) * 127.99999, 8s s * 127.99999, 16u/16s/32s likewise
   with 32767.99999 and 2147483647.99999, 32f (s + 1) * 0.49999) and truncated toward zero
   whatever the caller's rounding mode; C3 writes the value to all three samples. Returns -8 for
   a null pDst, -14 for a step below 1, -6 for a width or height below 1, else 0. */
KVR_API KvrStatus kvriImageJaehne_8u_C1R(Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_8s_C1R(Kvr8s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_16u_C1R(Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_16s_C1R(Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_32s_C1R(Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_32f_C1R(Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_8u_C3R(Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_8s_C3R(Kvr8s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_16u_C3R(Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_16s_C3R(Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_32s_C3R(Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriImageJaehne_32f_C3R(Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* Additive noise in place, from the generator seeded by *pSeed (read at the start; the newest
   lag word written back on success only). Uniform: values between low and high; Gaussian: the
   polar method with the given mean and standard deviation (a negative one mirrors the noise).
   Integer samples add the noise rounded under the caller's mode and saturate; 32f adds it
   without a clamp. C3 is the C1 form over 3 x width samples and tests the width first; AC4
   leaves alpha alone and draws nothing for it. Returns -6 for a width or height below 1, -8 for
   a null pSrcDst or pSeed, -14 for a step below 1, else 0. */
KVR_API KvrStatus kvriAddRandUniform_Direct_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u low, Kvr8u high, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandUniform_Direct_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u low, Kvr8u high, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandUniform_Direct_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u low, Kvr8u high, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandUniform_Direct_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s low, Kvr16s high, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandUniform_Direct_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s low, Kvr16s high, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandUniform_Direct_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s low, Kvr16s high, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandUniform_Direct_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f low, Kvr32f high, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandUniform_Direct_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f low, Kvr32f high, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandUniform_Direct_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f low, Kvr32f high, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandGauss_Direct_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u mean, Kvr8u stdDev, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandGauss_Direct_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u mean, Kvr8u stdDev, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandGauss_Direct_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u mean, Kvr8u stdDev, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandGauss_Direct_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s mean, Kvr16s stdDev, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandGauss_Direct_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s mean, Kvr16s stdDev, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandGauss_Direct_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s mean, Kvr16s stdDev, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandGauss_Direct_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f mean, Kvr32f stdDev, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandGauss_Direct_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f mean, Kvr32f stdDev, Kvr32u* pSeed);
KVR_API KvrStatus kvriAddRandGauss_Direct_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f mean, Kvr32f stdDev, Kvr32u* pSeed);

/* Draws text with a core X font of about size pixels (ascent plus descent; the server's
   default font when no helvetica font of that height is found) on the default display, its
   baseline origin at point, and sets every lit pixel of the ROI to color[0..2]; other pixels
   keep their values. Returns -8 for a null pDst, text or color, -14 for a step below 1, -6 for
   a width or height below 1 or a negative size; 0 without drawing for size 0, point.x beyond
   the width or point.y - size beyond the height; -61 when the display cannot be opened, offers
   no 24-bit TrueColor visual, the ROI exceeds 32767 pixels a side or the server refuses a
   request (the image is then untouched); else 0. Xlib must be made thread-safe by the
   application before calls from several threads. */
KVR_API KvrStatus kvriDrawText_8u_C3R(Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriPoint point, const char* text, int size, const Kvr8u color[3]);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_GENERATE_H */
