// kvri/rank/FilterMedian.cpp: kvriFilterMedianHoriz_*, kvriFilterMedianVert_*,
// kvriFilterMedianCross_* and kvriFilterMedian_*: the checks, the placement of the window and
// the route to the fixed-mask dispatchers, the copy, or the general kernels for every other
// mask (a histogram walk for 8u, a sorted window for 16s, a selection for one-column masks).
#include <algorithm>
#include <cstring>

#include "kvri.h"
#include "common/malloc.h"
#include "kvri/rank/median.h"

namespace kvr {
namespace {

// ---- fixed masks ---------------------------------------------------------------------------------
// fixed: the checks of a fixed-mask export, then its dispatcher with the unmoved source and
// the width times `widthTimes` (3 for the vertical C3 forms, whose kernel counts samples).
template <class T>
KvrStatus fixed(const T* s, int ss, T* d, int ds, KvriSize roi, int mask, int code3, int code5, MedianDispatcher<T> disp,
                size_t widthTimes = 1) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  if (mask != code3 && mask != code5) return kvrStatusBadMaskSize;
  disp(s, ss, d, ds, size_t(roi.width) * widthTimes, roi.height, mask);
  return kvrStatusOk;
}

// ---- general kernels -------------------------------------------------------------------------------
template <class T> inline T sample(const T* row, ptrdiff_t i) {
  T v;
  std::memcpy(&v, row + i, sizeof(T));
  return v;
}
template <class T> inline void store(T* row, ptrdiff_t i, T v) { std::memcpy(row + i, &v, sizeof(T)); }

// one_column: every output the middle of its maskH samples, copied into the column array and
// selected there (the value does not depend on how it is selected).
template <class T>
void one_column(const T* win, int ss, T* dst, int ds, KvriSize roi, int maskH, int ch, Kvr32s* col) {
  const int used = ch == 1 ? 1 : 3;
  const ptrdiff_t mid = maskH >> 1;
  for (int c = 0; c < used; ++c)
    for (int y = 0; y < roi.height; ++y) {
      const T* top = byte_offset(win, ptrdiff_t(ss) * y);
      T* d = byte_offset(dst, ptrdiff_t(ds) * y);
      for (ptrdiff_t x = 0; x < roi.width; ++x) {
        const ptrdiff_t i = x * ch + c;
        for (int j = 0; j < maskH; ++j) col[j] = sample(byte_offset(top, ptrdiff_t(ss) * j), i);
        std::nth_element(col, col + mid, col + maskH);
        store(d, i, T(col[mid]));
      }
    }
}

}  // namespace

// 8u: masks at least 3 wide walk a histogram of 256 counts along each row; the median m is
// the smallest value whose count of window values at or below it, cnt, reaches the rank, and
// moving the window by one pixel moves m only as far as the window's values changed it. The
// counts are cleared once; after a row only the bins of its last window are reset, which
// leaves them all zero again.
KvrStatus ownkvriFilterMedianCom_8u(const Kvr8u* pWindow, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roi, int maskW,
                                    int maskH, int channels) {
  if (maskW == 1) {
    Scratch<Kvr32s> col{uint64_t(maskH)};
    if (!col) return kvrStatusOutOfMemory;
    one_column(pWindow, srcStep, pDst, dstStep, roi, maskH, channels, col.get());
    return kvrStatusOk;
  }
  const int ch = channels, used = ch == 1 ? 1 : 3;
  const uint64_t rank = ((uint64_t(maskW) * uint64_t(maskH)) >> 1) + 1;
  uint32_t count[256] = {};
  for (int c = 0; c < used; ++c)
    for (int y = 0; y < roi.height; ++y) {
      const Kvr8u* top = byte_offset(pWindow, ptrdiff_t(srcStep) * y) + c;
      Kvr8u* d = byte_offset(pDst, ptrdiff_t(dstStep) * y) + c;
      auto row = [&](int j) { return byte_offset(top, ptrdiff_t(srcStep) * j); };
      for (int j = 0; j < maskH; ++j)
        for (ptrdiff_t i = 0; i < maskW; ++i) ++count[row(j)[i * ch]];
      int m = 0;
      uint64_t cnt = count[0];
      while (cnt < rank) cnt += count[++m];
      for (ptrdiff_t x = 0; x + 1 < roi.width; ++x) {
        d[x * ch] = Kvr8u(m);
        for (int j = 0; j < maskH; ++j) {
          const Kvr8u* r = row(j);
          const int a = r[x * ch], b = r[(x + maskW) * ch];
          --count[a];
          ++count[b];
          cnt -= a <= m;
          cnt += b <= m;
        }
        if (cnt < rank) {
          do cnt += count[++m];
          while (cnt < rank);
        } else {
          do cnt -= count[m--];
          while (cnt >= rank);
          cnt += count[++m];
        }
      }
      const ptrdiff_t last = roi.width - 1;
      d[last * ch] = Kvr8u(m);
      for (int j = 0; j < maskH; ++j)
        for (ptrdiff_t i = 0; i < maskW; ++i) count[row(j)[(last + i) * ch]] = 0;
    }
  return kvrStatusOk;
}

// 16s: the window's N values kept sorted in the array; moving the window replaces, row by
// row, the leaving value by the entering one, shifting the run of entries between their
// places by one. One-column masks select from a column copy as 8u does.
KvrStatus ownkvriFilterMedianCom_16s(const Kvr16s* pWindow, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roi,
                                     int maskW, int maskH, int channels) {
  const uint64_t count = uint64_t(maskW) * uint64_t(maskH);
  Scratch<Kvr32s> buf{count};
  if (!buf) return kvrStatusOutOfMemory;
  Kvr32s* v = buf.get();
  if (maskW == 1) {
    one_column(pWindow, srcStep, pDst, dstStep, roi, maskH, channels, v);
    return kvrStatusOk;
  }
  const int ch = channels, used = ch == 1 ? 1 : 3;
  const size_t N = size_t(count), mid = N >> 1;
  for (int c = 0; c < used; ++c)
    for (int y = 0; y < roi.height; ++y) {
      const Kvr16s* top = byte_offset(pWindow, ptrdiff_t(srcStep) * y);
      Kvr16s* d = byte_offset(pDst, ptrdiff_t(dstStep) * y);
      auto row = [&](int j) { return byte_offset(top, ptrdiff_t(srcStep) * j); };
      size_t k = 0;
      for (int j = 0; j < maskH; ++j)
        for (ptrdiff_t i = 0; i < maskW; ++i) v[k++] = sample(row(j), i * ch + c);
      std::sort(v, v + N);
      for (ptrdiff_t x = 0; x + 1 < roi.width; ++x) {
        store(d, x * ch + c, Kvr16s(v[mid]));
        for (int j = 0; j < maskH; ++j) {
          const Kvr32s a = sample(row(j), x * ch + c), b = sample(row(j), (x + maskW) * ch + c);
          if (a == b) continue;
          const size_t at = size_t(std::lower_bound(v, v + N, a) - v);
          if (b > a) {  // entries after a that are below b move one place down; b goes last
            const size_t to = size_t(std::lower_bound(v + at + 1, v + N, b) - v) - 1;
            std::memmove(v + at, v + at + 1, (to - at) * sizeof(Kvr32s));
            v[to] = b;
          } else {  // entries before a that are above b move one place up; b goes first
            const size_t to = size_t(std::upper_bound(v, v + at, b) - v);
            std::memmove(v + to + 1, v + to, (at - to) * sizeof(Kvr32s));
            v[to] = b;
          }
        }
      }
      store(d, ptrdiff_t(roi.width - 1) * ch + c, Kvr16s(v[mid]));
    }
  return kvrStatusOk;
}

namespace {

// ---- the general median ----------------------------------------------------------------------------
template <class T> using FixedFn = KvrStatus (*)(const T*, int, T*, int, KvriSize, KvrMaskSize);
template <class T> using CopyFn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
template <class T> using ComFn = KvrStatus (*)(const T*, int, T*, int, KvriSize, int, int, int);

// general: the checks, then the source moved so that a centred window of the mask is the
// anchored one, and the route by mask size. Every offset is counted in bytes (for 16s with an
// odd step too), so the moved pointer and the kernels agree.
template <class T, int Ch, FixedFn<T> Sqr, FixedFn<T> Horiz, FixedFn<T> Vert, CopyFn<T> Copy, ComFn<T> Com>
KvrStatus general(const T* s, int ss, T* d, int ds, KvriSize roi, KvriSize mask, KvriPoint anchor) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  if (mask.width < 1 || mask.height < 1 || !(mask.width & 1) || !(mask.height & 1)) return kvrStatusBadMaskSize;
  if (anchor.x < 0 || anchor.x >= mask.width || anchor.y < 0 || anchor.y >= mask.height) return kvrStatusBadAnchor;
  const ptrdiff_t px = ptrdiff_t(Ch * sizeof(T));
  const T* c = byte_offset(s, ptrdiff_t((mask.width >> 1) - anchor.x) * px + ptrdiff_t((mask.height >> 1) - anchor.y) * ss);
  const int w = mask.width, h = mask.height;
  if (w == 3 && h == 3) return Sqr(c, ss, d, ds, roi, kvrMask3x3);
  if (w == 5 && h == 5) return Sqr(c, ss, d, ds, roi, kvrMask5x5);
  if (h == 1 && (w == 3 || w == 5)) return Horiz(c, ss, d, ds, roi, w == 3 ? kvrMask3x1 : kvrMask5x1);
  if (w == 1 && (h == 3 || h == 5)) return Vert(c, ss, d, ds, roi, h == 3 ? kvrMask1x3 : kvrMask1x5);
  if (w == 1 && h == 1) return Copy(c, ss, d, ds, roi);
  const T* win = byte_offset(s, -ptrdiff_t(anchor.x) * px - ptrdiff_t(anchor.y) * ss);
  return Com(win, ss, d, ds, roi, w, h, Ch);
}

}  // namespace

// ---- the square route --------------------------------------------------------------------------------
namespace {
template <class T, MedianDispatcher<T> Square> KvrStatus sqr(const T* s, int ss, T* d, int ds, KvriSize roi, int mask) {
  Square(s, ss, d, ds, size_t(roi.width), roi.height, mask);
  return kvrStatusOk;
}
}  // namespace
KvrStatus ownkvriFilterMedianSqr_8u_C1R(const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi, int mask) { return sqr<Kvr8u, ownkvriFilterMedian_8u_C1R>(s, ss, d, ds, roi, mask); }
KvrStatus ownkvriFilterMedianSqr_8u_C3R(const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi, int mask) { return sqr<Kvr8u, ownkvriFilterMedian_8u_C3R>(s, ss, d, ds, roi, mask); }
KvrStatus ownkvriFilterMedianSqr_8u_AC4R(const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi, int mask) { return sqr<Kvr8u, ownkvriFilterMedian_8u_C4R>(s, ss, d, ds, roi, mask); }
KvrStatus ownkvriFilterMedianSqr_16s_C1R(const Kvr16s* s, int ss, Kvr16s* d, int ds, KvriSize roi, int mask) { return sqr<Kvr16s, ownkvriFilterMedian_16s_C1R>(s, ss, d, ds, roi, mask); }
KvrStatus ownkvriFilterMedianSqr_16s_C3R(const Kvr16s* s, int ss, Kvr16s* d, int ds, KvriSize roi, int mask) { return sqr<Kvr16s, ownkvriFilterMedian_16s_C3R>(s, ss, d, ds, roi, mask); }
KvrStatus ownkvriFilterMedianSqr_16s_AC4R(const Kvr16s* s, int ss, Kvr16s* d, int ds, KvriSize roi, int mask) { return sqr<Kvr16s, ownkvriFilterMedian_16s_C4R>(s, ss, d, ds, roi, mask); }

}  // namespace kvr

// ---- exports ---------------------------------------------------------------------------------------
// Fixed masks: the family's two codes, its dispatcher, and the width factor.
#define KVR_MEDIAN_FIXED(name, T, disp, code3, code5, times)                                               \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask) { \
    return kvr::fixed<T>(pSrc, srcStep, pDst, dstStep, roiSize, mask, code3, code5, disp, times);                 \
  }
KVR_MEDIAN_FIXED(kvriFilterMedianHoriz_8u_C1R, Kvr8u, kvr::ownkvriFilterMedianHoriz_8u_C1R, kvrMask3x1, kvrMask5x1, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianHoriz_8u_C3R, Kvr8u, kvr::ownkvriFilterMedianHoriz_8u_C3R, kvrMask3x1, kvrMask5x1, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianHoriz_8u_AC4R, Kvr8u, kvr::ownkvriFilterMedianHoriz_8u_C4R, kvrMask3x1, kvrMask5x1, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianHoriz_16s_C1R, Kvr16s, kvr::ownkvriFilterMedianHoriz_16s_C1R, kvrMask3x1, kvrMask5x1, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianHoriz_16s_C3R, Kvr16s, kvr::ownkvriFilterMedianHoriz_16s_C3R, kvrMask3x1, kvrMask5x1, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianHoriz_16s_AC4R, Kvr16s, kvr::ownkvriFilterMedianHoriz_16s_C4R, kvrMask3x1, kvrMask5x1, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianVert_8u_C1R, Kvr8u, kvr::ownkvriFilterMedianVert_8u, kvrMask1x3, kvrMask1x5, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianVert_8u_C3R, Kvr8u, kvr::ownkvriFilterMedianVert_8u, kvrMask1x3, kvrMask1x5, 3)
KVR_MEDIAN_FIXED(kvriFilterMedianVert_8u_AC4R, Kvr8u, kvr::ownkvriFilterMedianVert_8u_C4R, kvrMask1x3, kvrMask1x5, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianVert_16s_C1R, Kvr16s, kvr::ownkvriFilterMedianVert_16s, kvrMask1x3, kvrMask1x5, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianVert_16s_C3R, Kvr16s, kvr::ownkvriFilterMedianVert_16s, kvrMask1x3, kvrMask1x5, 3)
KVR_MEDIAN_FIXED(kvriFilterMedianVert_16s_AC4R, Kvr16s, kvr::ownkvriFilterMedianVert_16s_C4R, kvrMask1x3, kvrMask1x5, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianCross_8u_C1R, Kvr8u, kvr::ownkvriFilterMedianCross_8u_C1R, kvrMask3x3, kvrMask5x5, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianCross_8u_C3R, Kvr8u, kvr::ownkvriFilterMedianCross_8u_C3R, kvrMask3x3, kvrMask5x5, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianCross_8u_AC4R, Kvr8u, kvr::ownkvriFilterMedianCross_8u_C4R, kvrMask3x3, kvrMask5x5, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianCross_16s_C1R, Kvr16s, kvr::ownkvriFilterMedianCross_16s_C1R, kvrMask3x3, kvrMask5x5, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianCross_16s_C3R, Kvr16s, kvr::ownkvriFilterMedianCross_16s_C3R, kvrMask3x3, kvrMask5x5, 1)
KVR_MEDIAN_FIXED(kvriFilterMedianCross_16s_AC4R, Kvr16s, kvr::ownkvriFilterMedianCross_16s_C4R, kvrMask3x3, kvrMask5x5, 1)

// General masks: pixel size, the square wrapper, the horizontal and vertical exports, the
// copy and the general kernel of the same type and layout.
#define KVR_MEDIAN_GENERAL(name, T, ch, sqr, horiz, vert, copy, com)                                          \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, \
                            KvriPoint anchor) {                                                                 \
    return kvr::general<T, ch, sqr, horiz, vert, copy, com>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor); \
  }
KVR_MEDIAN_GENERAL(kvriFilterMedian_8u_C1R, Kvr8u, 1, kvr::ownkvriFilterMedianSqr_8u_C1R, kvriFilterMedianHoriz_8u_C1R,
                   kvriFilterMedianVert_8u_C1R, kvriCopy_8u_C1R, kvr::ownkvriFilterMedianCom_8u)
KVR_MEDIAN_GENERAL(kvriFilterMedian_8u_C3R, Kvr8u, 3, kvr::ownkvriFilterMedianSqr_8u_C3R, kvriFilterMedianHoriz_8u_C3R,
                   kvriFilterMedianVert_8u_C3R, kvriCopy_8u_C3R, kvr::ownkvriFilterMedianCom_8u)
KVR_MEDIAN_GENERAL(kvriFilterMedian_8u_AC4R, Kvr8u, 4, kvr::ownkvriFilterMedianSqr_8u_AC4R, kvriFilterMedianHoriz_8u_AC4R,
                   kvriFilterMedianVert_8u_AC4R, kvriCopy_8u_AC4R, kvr::ownkvriFilterMedianCom_8u)
KVR_MEDIAN_GENERAL(kvriFilterMedian_16s_C1R, Kvr16s, 1, kvr::ownkvriFilterMedianSqr_16s_C1R, kvriFilterMedianHoriz_16s_C1R,
                   kvriFilterMedianVert_16s_C1R, kvriCopy_16s_C1R, kvr::ownkvriFilterMedianCom_16s)
KVR_MEDIAN_GENERAL(kvriFilterMedian_16s_C3R, Kvr16s, 3, kvr::ownkvriFilterMedianSqr_16s_C3R, kvriFilterMedianHoriz_16s_C3R,
                   kvriFilterMedianVert_16s_C3R, kvriCopy_16s_C3R, kvr::ownkvriFilterMedianCom_16s)
KVR_MEDIAN_GENERAL(kvriFilterMedian_16s_AC4R, Kvr16s, 4, kvr::ownkvriFilterMedianSqr_16s_AC4R, kvriFilterMedianHoriz_16s_AC4R,
                   kvriFilterMedianVert_16s_AC4R, kvriCopy_16s_AC4R, kvr::ownkvriFilterMedianCom_16s)
