// kvri/geometry/rotate.h: rotation internals: the angle's normalisation and coefficients, the
// rotation driver and the exact quarter- and half-turn kernels.
//
// The exact kernels copy a block of whole pixels without arithmetic (32-bit elements as bit
// patterns). pSrc is the source pixel that destination pixel (0, 0) of the block receives, pDst
// that destination pixel; for P3 both are arrays of three plane pointers so advanced. height
// and width count destination rows and columns; steps are in bytes and may be negative.
//   half turn:    destination (r, c) <- pSrc - r*srcStep - c*pix
//   quarter turn: destination (r, c) <- pSrc + c*srcStep + r*direction*pix, in strips of 32
//                 columns (one-element pixels, P3 planes) or 16 (C3, AC4)
// AC4 neither reads nor writes element 3.
#ifndef KVRI_GEOMETRY_ROTATE_H
#define KVRI_GEOMETRY_ROTATE_H

#include "common/x87.h"
#include "kvr_types.h"
#include "kvri/geometry/sample.h"  // the layout codes

namespace kvr {

// ---- angles ------------------------------------------------------------------------------------
// rotate_angle: the angle in degrees normalised into [0, 360] in extended precision:
// n = angle * (1/360) to the nearest integer (ties to even, in every caller mode),
// a = angle - 360 n, plus 360 when negative (for |angle| >= 2^53 the exact remainder, which
// the product can no longer find).
x87::ext rotate_angle(double angle);
// rotate_coeffs: the affine coefficients c00 c01 c02 / c10 c11 c12 of a rotation by the
// normalised angle a with the shifts: exact at 90, 180 and 270, otherwise cos and sin of
// a * pi / 180 from one fsincos, rounded to doubles (c01 = sin, c10 = -sin).
void rotate_coeffs(x87::ext a, double xShift, double yShift, double coeffs[2][3]);

// ---- the driver ----------------------------------------------------------------------------------
// ownpi_Rotate: the exact path for a normalised angle of exactly 90, 180 or 270 with whole
// shifts (its own checks; the interpolation is not looked at), otherwise the affine warp with
// the rotation's coefficients. pSrc, pDst: the whole images (P3: arrays of three planes).
KvrStatus ownpi_Rotate(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                       KvriRect dstRoi, int layout, double angle, double xShift, double yShift, int interpolation);
// rotate_exact: the exact path alone (quarter = 90, 180 or 270 degrees), for the layout codes
// of the warps (WarpLayout).
KvrStatus rotate_exact(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                       KvriRect dstRoi, int layout, int quarter, double xShift, double yShift);

// ---- exact kernels ------------------------------------------------------------------------------
using RotateKernel = void (*)(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep,
                              int direction);
void ownpi_Rotate180_8_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate180_8_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate180_8_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate180_8_P3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate180_32_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate180_32_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate180_32_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate180_32_P3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_8_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_8_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_8_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_8_P3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_32_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_32_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_32_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_32_P3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
// Block kernels: one strip of `width` columns of a quarter turn.
void ownpi_Rotate90_B_8_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_B_8_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_B_8_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_B_32_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_B_32_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
void ownpi_Rotate90_B_32_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction);
// The two tables, indexed by layout code.
extern const RotateKernel kRotate180[8];
extern const RotateKernel kRotate90[8];

}  // namespace kvr

#endif  // KVRI_GEOMETRY_ROTATE_H
