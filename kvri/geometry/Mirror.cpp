// kvri/geometry/Mirror.cpp: kvriMirror_*, a ROI flipped about its horizontal axis, its vertical
// axis or both, copied or in place; samples move as bit patterns, AC4 alpha stays where it is.
#include "kvri_geometry.h"
#include "kvri/geometry/pixels.h"

namespace kvr {
namespace {

// The 16u and 32s forms step in whole elements: a step that is not a multiple of the element
// size is rounded down to one (a 16u step of 2w + 1 bytes advances 2w bytes).
template <class T> inline ptrdiff_t whole_step(int step) {
  return ptrdiff_t(step / int(sizeof(T))) * ptrdiff_t(sizeof(T));
}
inline bool bad_axis(int axis) { return axis < kvrAxisHorizontal || axis > kvrAxisBoth; }

// The copy reads the source from its top row down; axes 0 and 2 write the destination rows
// from the bottom up, axes 1 and 2 each row from its right end.
template <class T, class L>
KvrStatus mirror(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roi, int axis) {
  if (KvrStatus st = check_image_steps_first(roi, {srcStep, dstStep}, pSrc, pDst)) return st;
  if (bad_axis(axis)) return kvrStatusBadAxis;
  pk::Scope scope;
  using R = geo::Rows<T, L>;
  const ptrdiff_t ss = whole_step<T>(srcStep), ds = whole_step<T>(dstStep);
  const int w = roi.width, h = roi.height;
  for (int y = 0; y < h; ++y) {
    const T* s = byte_offset(pSrc, ss * y);
    T* d = byte_offset(pDst, ds * (axis == kvrAxisVertical ? y : h - 1 - y));
    if (axis == kvrAxisHorizontal) R::copy(s, d, w);
    else R::copy_reversed(s, d, w);
  }
  return kvrStatusOk;
}

// In place: rows r and h - 1 - r trade places (axis 0: as they are; axis 2: each reversed into
// the other) for r below h / 2; axis 1 reverses every row, axis 2 with an odd height also the
// middle row.
template <class T, class L> KvrStatus mirror_inplace(T* p, int step, KvriSize roi, int axis) {
  if (KvrStatus st = check_image_steps_first(roi, {step}, p)) return st;
  if (bad_axis(axis)) return kvrStatusBadAxis;
  pk::Scope scope;
  using R = geo::Rows<T, L>;
  const ptrdiff_t s = whole_step<T>(step);
  const int w = roi.width, h = roi.height;
  auto row = [&](int y) { return byte_offset(p, s * y); };
  if (axis == kvrAxisVertical) {
    for (int y = 0; y < h; ++y) R::reverse(row(y), w);
    return kvrStatusOk;
  }
  for (int y = 0; y < h / 2; ++y) {
    if (axis == kvrAxisHorizontal) R::swap(row(y), row(h - 1 - y), w);
    else R::swap_reversed(row(y), row(h - 1 - y), w);
  }
  if (axis == kvrAxisBoth && (h & 1)) R::reverse(row(h / 2), w);
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

#define KVR_MIRROR(name, T, L)                                                                    \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize,  \
                            KvrAxis axis) {                                                      \
    return kvr::mirror<T, kvr::L>(pSrc, srcStep, pDst, dstStep, roiSize, axis);                  \
  }
#define KVR_MIRROR_I(name, T, L)                                                                  \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize, KvrAxis axis) {        \
    return kvr::mirror_inplace<T, kvr::L>(pSrcDst, srcDstStep, roiSize, axis);                   \
  }

KVR_MIRROR(kvriMirror_8u_C1R, Kvr8u, C1)
KVR_MIRROR(kvriMirror_8u_C3R, Kvr8u, C3)
KVR_MIRROR(kvriMirror_8u_AC4R, Kvr8u, AC4)
KVR_MIRROR_I(kvriMirror_8u_C1IR, Kvr8u, C1)
KVR_MIRROR_I(kvriMirror_8u_C3IR, Kvr8u, C3)
KVR_MIRROR_I(kvriMirror_8u_AC4IR, Kvr8u, AC4)
KVR_MIRROR(kvriMirror_16u_C1R, Kvr16u, C1)
KVR_MIRROR(kvriMirror_16u_C3R, Kvr16u, C3)
KVR_MIRROR(kvriMirror_16u_AC4R, Kvr16u, AC4)
KVR_MIRROR_I(kvriMirror_16u_C1IR, Kvr16u, C1)
KVR_MIRROR_I(kvriMirror_16u_C3IR, Kvr16u, C3)
KVR_MIRROR_I(kvriMirror_16u_AC4IR, Kvr16u, AC4)
KVR_MIRROR(kvriMirror_32s_C1R, Kvr32s, C1)
KVR_MIRROR(kvriMirror_32s_C3R, Kvr32s, C3)
KVR_MIRROR(kvriMirror_32s_AC4R, Kvr32s, AC4)
KVR_MIRROR_I(kvriMirror_32s_C1IR, Kvr32s, C1)
KVR_MIRROR_I(kvriMirror_32s_C3IR, Kvr32s, C3)
KVR_MIRROR_I(kvriMirror_32s_AC4IR, Kvr32s, AC4)
