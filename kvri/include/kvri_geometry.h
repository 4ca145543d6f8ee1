/* kvri_geometry.h: resize, remap, mirror, exact and general rotation, shear.
   Pixel (x, y) is the point with integer coordinates (x, y) of its image: x to the right, y
   downward, no half-pixel offset. A KvriRect covers x .. x + width - 1 and y .. y + height - 1. */
#ifndef KVRI_GEOMETRY_H
#define KVRI_GEOMETRY_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Mirror: the ROI flipped about its horizontal axis (axis 0: the order of the rows reversed),
   its vertical axis (1: the pixels of each row reversed) or both (2), copied from pSrc to pDst
   (both at their ROI origins, no overlap) or in place. Samples move as bit patterns; AC4 moves
   samples 0..2 and leaves every alpha sample alone. 16u and 32s steps are rounded down to whole
   elements. Returns -8 for a null pointer, -14 for a step below 1, -6 for a width or height
   below 1 (steps are tested before the size), -21 for an axis other than 0, 1, 2, else 0. */
KVR_API KvrStatus kvriMirror_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_16u_C1IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_16u_C3IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_16u_AC4IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_32s_C3R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_32s_C1IR(Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_32s_C3IR(Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis);
KVR_API KvrStatus kvriMirror_32s_AC4IR(Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis);

/* Resize: the source ROI (srcRoi, in the coordinates of the whole image at pSrc of srcSize
   pixels, clipped to it) scaled by xFactor and yFactor (destination pixels per source pixel)
   into the destination ROI at pDst, with interpolation kvrInterNearest, kvrInterLinear or
   kvrInterCubic. The mapping is corner-aligned: the first and last source columns and rows of
   the ROI land on the first and last destination ones (W = the scaled width rounded, at most
   dstRoiSize.width; likewise H), and only W x H pixels at the top left of the destination ROI
   are written. Nearest with an integral factor (or reciprocal) steps by 1/factor from the first
   pixel. Linear and cubic take their neighbours from the image, beyond the ROI where it has
   them; sources under 2 pixels wide or high fall back to nearest, under 4 cubic to linear.
   8u and 16u linear work in fixed point and floor; the cubic stores the floor of its value
   (within 1e-7 below an integer: the integer) under the caller's x87 rounding, clamped; 32f is
   computed in extended precision and rounded once. AC4 leaves alpha alone; P3 planes share
   one step, and the pointer arrays are only read. 16u and 32f steps are rounded down to whole
   elements. Returns -8 for a null pointer (P3: either array or any plane), -6 for a source
   image size below 1, -14 for a step below 1, -6 for a negative ROI origin or a ROI or
   destination size below 1, +1 (nothing written) for a ROI origin outside the image, -23 for
   a factor not above 0 or NaN, -22 for another interpolation (kvrInterSmoothEdge included),
   -9 when memory runs out, else 0. */
KVR_API KvrStatus kvriResize_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation);
KVR_API KvrStatus kvriResize_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation);
KVR_API KvrStatus kvriResize_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation);
KVR_API KvrStatus kvriResize_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                    Kvr8u* const pDst[3], int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor,
                                    int interpolation);
KVR_API KvrStatus kvriResize_16u_C1R(const Kvr16u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr16u* pDst, int dstStep,
                                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation);
KVR_API KvrStatus kvriResize_16u_C3R(const Kvr16u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr16u* pDst, int dstStep,
                                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation);
KVR_API KvrStatus kvriResize_16u_AC4R(const Kvr16u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr16u* pDst, int dstStep,
                                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation);
KVR_API KvrStatus kvriResize_16u_P3R(const Kvr16u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                    Kvr16u* const pDst[3], int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor,
                                    int interpolation);
KVR_API KvrStatus kvriResize_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation);
KVR_API KvrStatus kvriResize_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation);
KVR_API KvrStatus kvriResize_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation);
KVR_API KvrStatus kvriResize_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                    Kvr32f* const pDst[3], int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor,
                                    int interpolation);

/* ResizeCenter: as Resize, with source point (xCenter, yCenter) put at the centre of the
   destination ROI: the destination's first column is X0 = dstRoiSize.width/2 - xCenter*xFactor
   (rows likewise), only the part of the scaled ROI inside the destination ROI is written, and
   the source positions start at the fraction of x0/xFactor (x0 = max(X0, 0) rounded). Tests
   pDst first (P3: both arrays and all six planes), then the sizes (-6), the ROI origin (+1)
   and the factors (-23), then as Resize the source pointer, the steps and the interpolation;
   -6 also when the scaled ROI misses the destination ROI or the centre is not finite. */
KVR_API KvrStatus kvriResizeCenter_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst,
                                          int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter,
                                          double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst,
                                          int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter,
                                          double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst,
                                          int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter,
                                          double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                          Kvr8u* const pDst[3], int dstStep, KvriSize dstRoiSize, double xFactor,
                                          double yFactor, double xCenter, double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_16u_C1R(const Kvr16u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr16u* pDst,
                                          int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter,
                                          double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_16u_C3R(const Kvr16u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr16u* pDst,
                                          int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter,
                                          double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_16u_AC4R(const Kvr16u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr16u* pDst,
                                          int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter,
                                          double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_16u_P3R(const Kvr16u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                          Kvr16u* const pDst[3], int dstStep, KvriSize dstRoiSize, double xFactor,
                                          double yFactor, double xCenter, double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst,
                                          int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter,
                                          double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst,
                                          int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter,
                                          double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst,
                                          int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter,
                                          double yCenter, int interpolation);
KVR_API KvrStatus kvriResizeCenter_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                          Kvr32f* const pDst[3], int dstStep, KvriSize dstRoiSize, double xFactor,
                                          double yFactor, double xCenter, double yCenter, int interpolation);

/* Rotation shift: the shifts that keep the point (xCenter, yCenter) where it is under a
   rotation by angle degrees (the angle normalised into [0, 360]; exact at 0, 90, 180 and 270,
   otherwise from the x87 unit's sine and cosine, each sum rounded once). AddRotateShift adds
   them to the values at pxShift and pyShift. Return -8 for a null pointer (nothing written),
   else 0. */
KVR_API KvrStatus kvriGetRotateShift(double xCenter, double yCenter, double angle, double* pxShift, double* pyShift);
KVR_API KvrStatus kvriAddRotateShift(double xCenter, double yCenter, double angle, double* pxShift, double* pyShift);

/* Rotation by angle degrees about pixel (0, 0), then the shifts: source (x, y) goes to
   (c x + s y + xShift, -s x + c y + yShift) with c, s the cosine and sine of the angle, so a
   positive angle turns the image counter-clockwise as seen with y downward. Images are whole
   (pSrc and pDst at pixel (0, 0); P3 arrays of three planes sharing a step, only read), srcRoi
   and dstRoi rectangles in them. A normalised angle of exactly 90, 180 or 270 with whole
   shifts copies pixels exactly and looks at no interpolation code: -8 null pointer (P3 planes
   after the steps), -6 a size, rectangle origin or rectangle size out of range, -14 a step
   below 1, 0 with nothing written for a source origin outside the image, +1 when the turned
   rectangle misses dstRoi. Every other rotation (angle 0 included) is the affine warp
   kvriWarpAffine_* with these coefficients, with its statuses (-22 for a bad interpolation,
   kvrInterSmoothEdge honoured). RotateCenter takes the shifts that keep (xCenter, yCenter)
   fixed (kvriGetRotateShift). */
KVR_API KvrStatus kvriRotate_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriRotate_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriRotate_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriRotate_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                   Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, double angle, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriRotate_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriRotate_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriRotate_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriRotate_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                   Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, double angle, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriRotateCenter_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xCenter, double yCenter, int interpolation);
KVR_API KvrStatus kvriRotateCenter_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xCenter, double yCenter, int interpolation);
KVR_API KvrStatus kvriRotateCenter_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xCenter, double yCenter, int interpolation);
KVR_API KvrStatus kvriRotateCenter_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                   Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, double angle, double xCenter, double yCenter, int interpolation);
KVR_API KvrStatus kvriRotateCenter_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xCenter, double yCenter, int interpolation);
KVR_API KvrStatus kvriRotateCenter_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xCenter, double yCenter, int interpolation);
KVR_API KvrStatus kvriRotateCenter_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                   KvriRect dstRoi, double angle, double xCenter, double yCenter, int interpolation);
KVR_API KvrStatus kvriRotateCenter_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                   Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, double angle, double xCenter, double yCenter, int interpolation);
/* The quadrangle onto which a rotation maps srcRoi's corner pixels (top-left, top-right,
   bottom-right, bottom-left; exact at 90, 180 and 270), and its bounding box {xMin, yMin},
   {xMax, yMax}. -8 for a null output, -6 for a rectangle origin below 0 or size below 1. */
KVR_API KvrStatus kvriGetRotateQuad(KvriRect srcRoi, double quad[4][2], double angle, double xShift, double yShift);
KVR_API KvrStatus kvriGetRotateBound(KvriRect srcRoi, double bound[2][2], double angle, double xShift, double yShift);

/* Shear: source (x, y) goes to (x + xShear y + xShift, yShear x + y + yShift), as the affine warp
   kvriWarpAffine_* with these coefficients and its statuses (-56 when |1 - xShear yShear| is at
   most 1e-7). */
KVR_API KvrStatus kvriShear_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                   KvriRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriShear_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                   KvriRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriShear_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep,
                                   KvriRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriShear_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                   Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriShear_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                   KvriRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriShear_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                   KvriRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriShear_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep,
                                   KvriRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation);
KVR_API KvrStatus kvriShear_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                   Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation);
/* The quadrangle and bounding box of a shear, as kvriGetRotateQuad and kvriGetRotateBound. */
KVR_API KvrStatus kvriGetShearQuad(KvriRect srcRoi, double quad[4][2], double xShear, double yShear, double xShift,
                                   double yShift);
KVR_API KvrStatus kvriGetShearBound(KvriRect srcRoi, double bound[2][2], double xShear, double yShear, double xShift,
                                    double yShift);

/* Remap: destination pixel (i, j) of the ROI at pDst takes the source image's value at the point
   (xMap, yMap) of element i of row j of the two float maps (each with its own step in bytes;
   coordinates of the whole source image at pSrc), by nearest neighbour (the caller's x87
   rounding), linear or cubic interpolation as the affine warps sample, when the point lies in
   srcRoi clipped to the image (inclusive; NaN and infinities never do); other pixels keep their
   values. Sources 1 pixel wide or high fall back to nearest, under 4 cubic to linear. AC4
   leaves alpha alone; P3 planes share steps and the arrays are only read. Returns -8 for a null
   pointer, -6 for a size or ROI out of range, -22 for an interpolation other than 1, 2 or 4,
   -14 for a step below 1, -8 for a null P3 plane, else 0 (also when srcRoi starts outside the
   image: nothing is accepted). */
KVR_API KvrStatus kvriRemap_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const Kvr32f* pxMap,
                                  int xMapStep, const Kvr32f* pyMap, int yMapStep, Kvr8u* pDst, int dstStep, KvriSize dstRoiSize,
                                  int interpolation);
KVR_API KvrStatus kvriRemap_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const Kvr32f* pxMap,
                                  int xMapStep, const Kvr32f* pyMap, int yMapStep, Kvr8u* pDst, int dstStep, KvriSize dstRoiSize,
                                  int interpolation);
KVR_API KvrStatus kvriRemap_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const Kvr32f* pxMap,
                                  int xMapStep, const Kvr32f* pyMap, int yMapStep, Kvr8u* pDst, int dstStep, KvriSize dstRoiSize,
                                  int interpolation);
KVR_API KvrStatus kvriRemap_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                  const Kvr32f* pxMap, int xMapStep, const Kvr32f* pyMap, int yMapStep, Kvr8u* const pDst[3],
                                  int dstStep, KvriSize dstRoiSize, int interpolation);
KVR_API KvrStatus kvriRemap_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const Kvr32f* pxMap,
                                  int xMapStep, const Kvr32f* pyMap, int yMapStep, Kvr32f* pDst, int dstStep, KvriSize dstRoiSize,
                                  int interpolation);
KVR_API KvrStatus kvriRemap_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const Kvr32f* pxMap,
                                  int xMapStep, const Kvr32f* pyMap, int yMapStep, Kvr32f* pDst, int dstStep, KvriSize dstRoiSize,
                                  int interpolation);
KVR_API KvrStatus kvriRemap_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const Kvr32f* pxMap,
                                  int xMapStep, const Kvr32f* pyMap, int yMapStep, Kvr32f* pDst, int dstStep, KvriSize dstRoiSize,
                                  int interpolation);
KVR_API KvrStatus kvriRemap_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,
                                  const Kvr32f* pxMap, int xMapStep, const Kvr32f* pyMap, int yMapStep, Kvr32f* const pDst[3],
                                  int dstStep, KvriSize dstRoiSize, int interpolation);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_GEOMETRY_H */
