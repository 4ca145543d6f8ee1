// kvri/geometry/Shear.cpp: kvriShear_*, kvriGetShearQuad, kvriGetShearBound: the shear
// (x, y) -> (x + xShear y + xShift, yShear x + y + yShift) as an affine warp.
#include "kvri_geometry.h"
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {
namespace {
// Fills the 2x3 forward matrix, row 0 for the new x and row 1 for the new y. The ones on the
// diagonal make its determinant 1 - xShear yShear, the value that the singularity limit below
// refers to. With xShear 0.5, yShear 0, xShift 10 and yShift 0, the point (4, 6) goes to (4 + 3 +
// 10, 6) = (17, 6).
void shear_coeffs(double xShear, double yShear, double xShift, double yShift, double c[2][3]) {
  c[0][0] = 1, c[0][1] = xShear, c[0][2] = xShift;
  c[1][0] = yShear, c[1][1] = 1, c[1][2] = yShift;
}

// The warp driver refuses a singular shear (|1 - xShear yShear| <= 1e-7) with -56.
KvrStatus shear(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                KvriRect dstRoi, int layout, double xShear, double yShear, double xShift, double yShift,
                int interpolation) {
  double c[2][3];
  shear_coeffs(xShear, yShear, xShift, yShift, c);
  // The pointers are untyped from here on, so layout alone tells the driver the element type and
  // channel arrangement. The matrix maps source to destination, which is the direction this driver
  // expects.
  return ownpi_WarpAffine(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, c, interpolation);
}
}  // namespace
}  // namespace kvr

// Uses the same matrix builder as the warp, so the quadrangle matches what kvriShear_* draws for
// equal arguments. The status is whatever kvriGetAffineQuad returns.
extern "C" KvrStatus kvriGetShearQuad(KvriRect srcRoi, double quad[4][2], double xShear, double yShear, double xShift,
                                      double yShift) {
  double c[2][3];
  kvr::shear_coeffs(xShear, yShear, xShift, yShift, c);
  return kvriGetAffineQuad(srcRoi, quad, c);
}
extern "C" KvrStatus kvriGetShearBound(KvriRect srcRoi, double bound[2][2], double xShear, double yShear, double xShift,
                                       double yShift) {
  double c[2][3];
  kvr::shear_coeffs(xShear, yShear, xShift, yShift, c);
  return kvriGetAffineBound(srcRoi, bound, c);
}

// The layout argument is pasted after kvr::, so it must be a bare enumerator name.
#define KVR_SHEAR(name, T, layout)                                                                             \
  extern "C" KvrStatus name(const T* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, T* pDst, int dstStep, \
                            KvriRect dstRoi, double xShear, double yShear, double xShift, double yShift,        \
                            int interpolation) {                                                                \
    return kvr::shear(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, kvr::layout, xShear, yShear,       \
                      xShift, yShift, interpolation);                                                          \
  }
// The planes of an image share one step. pDst is a pointer to const pointers, which does not
// convert to void* by itself, hence planes_arg; pSrc converts to const void* directly.
#define KVR_SHEAR_P3(name, T, layout)                                                                          \
  extern "C" KvrStatus name(const T* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,            \
                            T* const pDst[3], int dstStep, KvriRect dstRoi, double xShear, double yShear,      \
                            double xShift, double yShift, int interpolation) {                                 \
    return kvr::shear(pSrc, srcSize, srcStep, srcRoi, kvr::planes_arg(pDst), dstStep, dstRoi, kvr::layout,      \
                      xShear, yShear, xShift, yShift, interpolation);                                          \
  }

// T and the layout must be changed together: shear takes void pointers, so the compiler cannot
// notice a mismatch.
KVR_SHEAR(kvriShear_8u_C1R, Kvr8u, kLay8uC1)
KVR_SHEAR(kvriShear_8u_C3R, Kvr8u, kLay8uC3)
KVR_SHEAR(kvriShear_8u_AC4R, Kvr8u, kLay8uAC4)
KVR_SHEAR_P3(kvriShear_8u_P3R, Kvr8u, kLay8uP3)
KVR_SHEAR(kvriShear_32f_C1R, Kvr32f, kLay32fC1)
KVR_SHEAR(kvriShear_32f_C3R, Kvr32f, kLay32fC3)
KVR_SHEAR(kvriShear_32f_AC4R, Kvr32f, kLay32fAC4)
KVR_SHEAR_P3(kvriShear_32f_P3R, Kvr32f, kLay32fP3)
