// kvri/geometry/Rotate.cpp: kvriRotate_*, kvriRotateCenter_*, kvriGetRotateShift,
// kvriAddRotateShift: rotation by an angle in degrees (counter-clockwise on a display, y being
// downward), exact quarter and half turns by copying, every other angle through the affine warp.
#include <cmath>

#include "kvri_geometry.h"
#include "kvri_warp.h"
#include "kvri/geometry/rotate.h"
#include "kvri/geometry/warp.h"

namespace kvr {
namespace {
using x87::ext;
const double kInv360 = 0.002777777777777778;  // 1/360 as the nearest double
const double kMinus360 = -360.0, k360 = 360.0;
const double kInv180 = 0.005555555555555556, kPi = 3.141592653589793;
const double kTwo53 = 9007199254740992.0;
inline ext dbl(double v) { return x87::from(v); }
}  // namespace

namespace {
// nearest: q to the nearest integer, ties to even, whatever the caller's rounding: the unit
// rounds under the caller's mode and the result is moved by one where that mode went the
// other way (q - n is exact). Only then does every mode give the same angle: rounding a
// negative multiple of 360 down would leave 360 where the others leave 0.
ext nearest(ext q) {
  ext n = x87::rndint(q);
  const ext r = x87::sub(q, n), one = 1, half = 0.5L;
  if (r > half || (r == half && x87::rndint(x87::mul(n, half)) != x87::mul(n, half))) n = x87::add(n, one);
  else if (r < -half || (r == -half && x87::rndint(x87::mul(n, half)) != x87::mul(n, half))) n = x87::sub(n, one);
  return n;
}
}  // namespace

ext rotate_angle(double angle) {
  ext a;
  if (std::fabs(angle) < kTwo53) {
    // n is kept as an integer value of the unit, so no 32-bit range limits it.
    const ext n = nearest(x87::mul_m(dbl(angle), &kInv360));
    a = x87::add(dbl(angle), x87::mul_m(n, &kMinus360));
  } else {
    a = dbl(std::fmod(angle, 360.0));  // exact; NaN for infinities and NaN
  }
  if (a < 0) a = x87::add_m(a, &k360);
  return a;
}

void rotate_coeffs(ext a, double xShift, double yShift, double c[2][3]) {
  double cs, sn, msn;
  if (a == 90) {
    cs = 0, sn = 1, msn = -1;
  } else if (a == 180) {
    cs = -1, sn = 0, msn = 0;
  } else if (a == 270) {
    cs = 0, sn = -1, msn = 1;
  } else {
    // Sine and cosine together from the unit: the C library's routines differ from it in the
    // last bits near pi and 2 pi, and the two flavours' libraries from each other.
    ext s, co;
    x87::sincos(x87::mul_m(x87::mul_m(a, &kInv180), &kPi), &s, &co);
    cs = x87::f64(co);
    sn = x87::f64(s);
    msn = -sn;
  }
  c[0][0] = cs, c[0][1] = sn, c[0][2] = xShift;
  c[1][0] = msn, c[1][1] = cs, c[1][2] = yShift;
}

namespace {
// rotate_shift: the shifts that keep (xc, yc) fixed under the rotation by the normalised
// angle, each sum in extended precision in the order written, rounded once.
void rotate_shift(double xc, double yc, double angle, double* xs, double* ys) {
  const ext a = rotate_angle(angle);
  const ext x = dbl(xc), y = dbl(yc);
  ext rx, ry;
  if (a == 0) {
    rx = ry = dbl(0.0);
  } else if (a == 90) {
    rx = x87::sub(x, y), ry = x87::add(x, y);
  } else if (a == 180) {
    rx = x87::add(x, x), ry = x87::add(y, y);
  } else if (a == 270) {
    rx = x87::add(x, y), ry = x87::sub(y, x);
  } else {
    double c[2][3];
    rotate_coeffs(a, 0, 0, c);
    const ext cs = dbl(c[0][0]), sn = dbl(c[0][1]);
    const ext mx = dbl(-xc), my = dbl(-yc);
    rx = x87::add(x87::add(x87::mul(mx, cs), x), x87::mul(sn, my));
    ry = x87::add(x87::mul(x, sn), x87::add(y, x87::mul(cs, my)));
  }
  *xs = x87::f64(rx);
  *ys = x87::f64(ry);
}
}  // namespace

// The path is chosen before any argument is looked at: the exact copy for a normalised angle of
// exactly 90, 180 or 270 with whole shifts (angle 0 is not such a case), the affine warp with
// the rotation's coefficients otherwise.
KvrStatus ownpi_Rotate(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                       KvriRect dstRoi, int layout, double angle, double xShift, double yShift, int interpolation) {
  const ext a = rotate_angle(angle);
  if ((a == 90 || a == 180 || a == 270) && std::floor(xShift) == xShift && std::floor(yShift) == yShift)
    return rotate_exact(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, a == 90 ? 90 : a == 180 ? 180 : 270,
                        xShift, yShift);
  double c[2][3];
  rotate_coeffs(a, xShift, yShift, c);
  return ownpi_WarpAffine(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, c, interpolation);
}

namespace {
// RotateCenter: the shifts that keep the centre fixed, then the rotation by the angle as given.
KvrStatus rotate_center(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                        KvriRect dstRoi, int layout, double angle, double xCenter, double yCenter, int interpolation) {
  double xs, ys;
  rotate_shift(xCenter, yCenter, angle, &xs, &ys);
  return ownpi_Rotate(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, angle, xs, ys, interpolation);
}
}  // namespace

}  // namespace kvr

// The quadrangle and bound of a rotation are those of the affine map with its coefficients (the
// same checks: -8 for the output, -6 for the rectangle).
extern "C" KvrStatus kvriGetRotateQuad(KvriRect srcRoi, double quad[4][2], double angle, double xShift, double yShift) {
  double c[2][3];
  kvr::rotate_coeffs(kvr::rotate_angle(angle), xShift, yShift, c);
  return kvriGetAffineQuad(srcRoi, quad, c);
}
extern "C" KvrStatus kvriGetRotateBound(KvriRect srcRoi, double bound[2][2], double angle, double xShift, double yShift) {
  double c[2][3];
  kvr::rotate_coeffs(kvr::rotate_angle(angle), xShift, yShift, c);
  return kvriGetAffineBound(srcRoi, bound, c);
}

extern "C" KvrStatus kvriGetRotateShift(double xCenter, double yCenter, double angle, double* pxShift, double* pyShift) {
  if (!pxShift || !pyShift) return kvrStatusNullPointer;
  kvr::rotate_shift(xCenter, yCenter, angle, pxShift, pyShift);
  return kvrStatusOk;
}
extern "C" KvrStatus kvriAddRotateShift(double xCenter, double yCenter, double angle, double* pxShift, double* pyShift) {
  if (!pxShift || !pyShift) return kvrStatusNullPointer;
  double xs, ys;
  kvr::rotate_shift(xCenter, yCenter, angle, &xs, &ys);
  *pxShift = kvr::x87::f64(kvr::x87::add(kvr::x87::from(xs), kvr::x87::from(*pxShift)));
  *pyShift = kvr::x87::f64(kvr::x87::add(kvr::x87::from(ys), kvr::x87::from(*pyShift)));
  return kvrStatusOk;
}

#define KVR_ROTATE(name, T, layout)                                                                              \
  extern "C" KvrStatus name(const T* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, T* pDst, int dstStep,  \
                            KvriRect dstRoi, double angle, double xShift, double yShift, int interpolation) {     \
    return kvr::ownpi_Rotate(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, kvr::layout, angle, xShift, \
                             yShift, interpolation);                                                            \
  }
#define KVR_ROTATE_P3(name, T, layout)                                                                           \
  extern "C" KvrStatus name(const T* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,              \
                            T* const pDst[3], int dstStep, KvriRect dstRoi, double angle, double xShift,         \
                            double yShift, int interpolation) {                                                  \
    return kvr::ownpi_Rotate(pSrc, srcSize, srcStep, srcRoi, kvr::planes_arg(pDst), dstStep, dstRoi, kvr::layout, \
                             angle, xShift, yShift, interpolation);                                             \
  }
#define KVR_ROTATE_CENTER(name, T, layout)                                                                       \
  extern "C" KvrStatus name(const T* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, T* pDst, int dstStep,  \
                            KvriRect dstRoi, double angle, double xCenter, double yCenter, int interpolation) {   \
    return kvr::rotate_center(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, kvr::layout, angle, xCenter, \
                              yCenter, interpolation);                                                          \
  }
#define KVR_ROTATE_CENTER_P3(name, T, layout)                                                                    \
  extern "C" KvrStatus name(const T* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,              \
                            T* const pDst[3], int dstStep, KvriRect dstRoi, double angle, double xCenter,        \
                            double yCenter, int interpolation) {                                                 \
    return kvr::rotate_center(pSrc, srcSize, srcStep, srcRoi, kvr::planes_arg(pDst), dstStep, dstRoi, kvr::layout, \
                              angle, xCenter, yCenter, interpolation);                                          \
  }

KVR_ROTATE(kvriRotate_8u_C1R, Kvr8u, kLay8uC1)
KVR_ROTATE(kvriRotate_8u_C3R, Kvr8u, kLay8uC3)
KVR_ROTATE(kvriRotate_8u_AC4R, Kvr8u, kLay8uAC4)
KVR_ROTATE_P3(kvriRotate_8u_P3R, Kvr8u, kLay8uP3)
KVR_ROTATE(kvriRotate_32f_C1R, Kvr32f, kLay32fC1)
KVR_ROTATE(kvriRotate_32f_C3R, Kvr32f, kLay32fC3)
KVR_ROTATE(kvriRotate_32f_AC4R, Kvr32f, kLay32fAC4)
KVR_ROTATE_P3(kvriRotate_32f_P3R, Kvr32f, kLay32fP3)
KVR_ROTATE_CENTER(kvriRotateCenter_8u_C1R, Kvr8u, kLay8uC1)
KVR_ROTATE_CENTER(kvriRotateCenter_8u_C3R, Kvr8u, kLay8uC3)
KVR_ROTATE_CENTER(kvriRotateCenter_8u_AC4R, Kvr8u, kLay8uAC4)
KVR_ROTATE_CENTER_P3(kvriRotateCenter_8u_P3R, Kvr8u, kLay8uP3)
KVR_ROTATE_CENTER(kvriRotateCenter_32f_C1R, Kvr32f, kLay32fC1)
KVR_ROTATE_CENTER(kvriRotateCenter_32f_C3R, Kvr32f, kLay32fC3)
KVR_ROTATE_CENTER(kvriRotateCenter_32f_AC4R, Kvr32f, kLay32fAC4)
KVR_ROTATE_CENTER_P3(kvriRotateCenter_32f_P3R, Kvr32f, kLay32fP3)
