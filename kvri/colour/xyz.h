// kvri/colour/xyz.h: the single-precision RGB to XYZ matrices (BT.709 primaries, D65 white)
// shared by the XYZ and LUV conversions.
#ifndef KVRI_COLOUR_XYZ_H
#define KVRI_COLOUR_XYZ_H

#include "common/x87.h"

namespace kvr::cc {

constexpr float kXYZFwd[3][3] = {{0.412453f, 0.35758f, 0.180423f}, {0.212671f, 0.71516f, 0.072169f},
                                 {0.019334f, 0.119193f, 0.950227f}};
constexpr float kXYZInv[3][3] = {{3.240479f, -1.53715f, -0.498535f}, {-0.969256f, 1.875991f, 0.041556f},
                                 {0.055648f, -0.204043f, 1.057311f}};
// xyz_row: (a0 x0 + a1 x1) + a2 x2 in extended precision, the last coefficient given as an
// extended value (some kernels hold it as a double).
inline x87::ext xyz_row(const float* a, x87::ext a2, const x87::ext x[3]) {
  return x87::add(x87::add(x87::mul(x87::from(a[0]), x[0]), x87::mul(x87::from(a[1]), x[1])), x87::mul(a2, x[2]));
}

}  // namespace kvr::cc

#endif  // KVRI_COLOUR_XYZ_H
