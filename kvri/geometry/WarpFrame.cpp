// kvri/geometry/WarpFrame.cpp: the checks, fallbacks and source clipping every warp driver
// starts with.
#include "kvri/geometry/warp.h"

namespace kvr::warp {

// The first failing test decides the status, so the order of the tests is part of the result.
KvrStatus check_warp(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const void* pDst, int dstStep,
                     KvriRect dstRoi, int layout, int interpolation, const void* map0, const void* map1) {
  if (!pSrc || !pDst || !map0 || !map1) return kvrStatusNullPointer;
  // A source rectangle reaching past the image passes here; clip_source trims it later.
  if (srcSize.width < 1 || srcSize.height < 1 || srcRoi.x < 0 || srcRoi.y < 0 || srcRoi.width < 1 ||
      srcRoi.height < 1 || dstRoi.x < 0 || dstRoi.y < 0 || dstRoi.width < 1 || dstRoi.height < 1)
    return kvrStatusBadSize;
  if (srcStep < 1 || dstStep < 1) return kvrStatusBadStep;
  const int m = interpolation & kMethodMask;
  if (m != kvrInterNearest && m != kvrInterLinear && m != kvrInterCubic) return kvrStatusBadInterpolation;
  // Planar pointers are arrays of three plane pointers, readable only after the null test above.
  if (planar(layout)) {
    const void* const* s = static_cast<const void* const*>(pSrc);
    const void* const* d = static_cast<const void* const*>(pDst);
    if (!s[0] || !s[1] || !s[2] || !d[0] || !d[1] || !d[2]) return kvrStatusNullPointer;
  }
  return kvrStatusOk;
}

// The one-pixel test comes first: cubic on 1x10 gives nearest, on 3x10 linear. Flag bits outside
// the mask are dropped, so drivers can index kernels by the result.
int fallback(int interpolation, KvriSize srcSize) {
  const int m = interpolation & kMethodMask;
  if (srcSize.width == 1 || srcSize.height == 1) return kvrInterNearest;
  if (m == kvrInterCubic && (srcSize.width < 4 || srcSize.height < 4)) return kvrInterLinear;
  return m;
}

// Relies on check_warp's ranges. With width 100, x 90 and width 20 become width 10; on false
// srcRoi is unchanged.
bool clip_source(KvriSize srcSize, KvriRect& srcRoi) {
  if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return false;
  // Both differences are positive ints, so nothing wraps.
  if (srcRoi.width > srcSize.width - srcRoi.x) srcRoi.width = srcSize.width - srcRoi.x;
  if (srcRoi.height > srcSize.height - srcRoi.y) srcRoi.height = srcSize.height - srcRoi.y;
  return true;
}

// The threshold is absolute: a uniform scale of 0.0003 has determinant 9e-8 and counts as
// singular.
bool singular(const double* r0, const double* r1) {
  static const double kEps = 1e-7;
  const ext det = ext(r0[0]) * ext(r1[1]) - ext(r0[1]) * ext(r1[0]);
  return (det < 0 ? -det : det) <= ext(kEps);
}

}  // namespace kvr::warp
