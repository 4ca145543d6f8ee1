/* kvri_warp.h: affine and perspective warps of images and their quadrangle, bound and
   coefficient helpers. */
#ifndef KVRI_WARP_H
#define KVRI_WARP_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Warps read a rectangle srcRoi of a whole source image (pSrc at its pixel (0, 0), srcSize its
   size) and write the pixels of dstRoi of a destination image (pDst at its pixel (0, 0)) whose
   centres lie in the mapped quadrangle, edges included; every other pixel keeps its value. Pixel
   centres are at integer coordinates. interpolation is kvrInterNearest, kvrInterLinear or
   kvrInterCubic, with kvrInterSmoothEdge ORed in to blend the pixels along sloping edges (forward
   and quadrangle warps; the backward warps ignore it). Sources 1 pixel wide or high are sampled
   nearest, cubic on sources below 4x4 falls back to linear. AC4 forms never write alpha (the
   smoothing blends it); P3 forms take arrays of three plane pointers sharing one step, only read.
   Statuses, in order: -8 a null pointer, -6 a bad size or ROI, -14 a step below 1, -22 a bad
   method, -8 a null plane pointer, then the family's own: -56 singular coefficients (forward and
   back), -58 a bad quadrangle pair (Quad), 0 with nothing written when srcRoi starts outside the
   image, -57 a clipped srcRoi narrower or lower than 2 (forward only), +1 when no destination
   pixel is covered, -9 out of memory. Source and destination must not overlap. */

/* ---- affine: (x, y) -> (c00 x + c01 y + c02, c10 x + c11 y + c12) ------------------------------ */
/* The quadrangle onto which coeffs map srcRoi's corner pixels (top-left, top-right, bottom-right,
   bottom-left), and its bounding box {xMin, yMin}, {xMax, yMax}. -8 null, -6 bad rectangle. */
KVR_API KvrStatus kvriGetAffineQuad(KvriRect srcRoi, double quad[4][2], const double coeffs[2][3]);
KVR_API KvrStatus kvriGetAffineBound(KvriRect srcRoi, double bound[2][2], const double coeffs[2][3]);
/* The coefficients mapping srcRoi's corner pixels onto the parallelogram quad (from vertices 0, 1
   and 2). -8 null, -6 bad rectangle, -58 degenerate, not convex or not a parallelogram within
   1e-7 on the cross products of opposite edges, -57 a rectangle narrower or lower than 2. */
KVR_API KvrStatus kvriGetAffineTransform(KvriRect srcRoi, const double quad[4][2], double coeffs[2][3]);

/* Forward warps: coeffs map source to destination; -56 when |c00 c11 - c01 c10| <= 1e-7. */
KVR_API KvrStatus kvriWarpAffine_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffine_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffine_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffine_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffine_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffine_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffine_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffine_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);

/* Backward warps: coeffs map destination to source; -56 as above; no -57 (a source rectangle one
   pixel wide or high writes the pixel centres on its image). */
KVR_API KvrStatus kvriWarpAffineBack_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffineBack_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffineBack_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffineBack_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffineBack_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffineBack_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffineBack_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);
KVR_API KvrStatus kvriWarpAffineBack_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[2][3], int interpolation);

/* Quadrangle warps: the affine map sending dstQuad onto srcQuad (vertex k to vertex k); -58 when
   either is degenerate or not convex or vertex 3 misses the map of vertices 0 to 2 by more than
   1e-7; the part of srcQuad outside the clipped srcRoi is left out (and then never smoothed). */
KVR_API KvrStatus kvriWarpAffineQuad_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpAffineQuad_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpAffineQuad_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpAffineQuad_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpAffineQuad_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpAffineQuad_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpAffineQuad_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpAffineQuad_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);

/* ---- perspective: (x, y) -> ((c00 x + c01 y + c02) / w, (c10 x + c11 y + c12) / w),
   w = c20 x + c21 y + c22; coefficients are homogeneous and never normalised ----------------- */
/* The quadrangle onto which coeffs map srcRoi's corner pixels, and its bounding box. -8 null, -6
   bad rectangle; a vanishing denominator gives infinities or NaNs with status 0. */
KVR_API KvrStatus kvriGetPerspectiveQuad(KvriRect srcRoi, double quad[4][2], const double coeffs[3][3]);
KVR_API KvrStatus kvriGetPerspectiveBound(KvriRect srcRoi, double bound[2][2], const double coeffs[3][3]);
/* The coefficients mapping srcRoi's corner pixels onto quad, with denominator 1 at the top-left
   one. -8 null, -6 bad rectangle, -58 quad degenerate or not convex, -57 a rectangle one pixel
   wide or high. */
KVR_API KvrStatus kvriGetPerspectiveTransform(KvriRect srcRoi, const double quad[4][2], double coeffs[3][3]);

/* Forward warps: coeffs map source to destination; -56 when |c00 c11 - c01 c10| <= 1e-7, |c22| <=
   1e-7, or the denominator vanishes or changes sign over the clipped srcRoi. */
KVR_API KvrStatus kvriWarpPerspective_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspective_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspective_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspective_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspective_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspective_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspective_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspective_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);

/* Backward warps: coeffs map destination to source; -56 as above, the sign test over dstRoi; no
   -57; a dstRoi one pixel wide or high is warped too. */
KVR_API KvrStatus kvriWarpPerspectiveBack_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveBack_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveBack_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveBack_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveBack_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveBack_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveBack_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveBack_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[3][3], int interpolation);

/* Quadrangle warps: the perspective map sending dstQuad onto srcQuad (vertex k to vertex k); -58
   when either is degenerate or not convex; the part of srcQuad outside the clipped srcRoi is left
   out (and then never smoothed). */
KVR_API KvrStatus kvriWarpPerspectiveQuad_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveQuad_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveQuad_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveQuad_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveQuad_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveQuad_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveQuad_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpPerspectiveQuad_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_WARP_H */
