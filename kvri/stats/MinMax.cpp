// kvri/stats/MinMax.cpp: kvriMin_*, kvriMax_*, kvriMinMax_*: the least and/or greatest element of
// each colour channel of a ROI.
//
// Checks: pSrc, pMin, pMax (where present) -8, size -6, step -14; nothing is written on failure.
// Three methods, each with its own NaN and signed-zero outcomes, which differ on purpose:
//  - 8u/16s: one packed kernel per function (ownpi_*), exact, with an early exit once every
//    channel has reached the type's bound (invisible in the result).
//  - 32f C1: each row's extreme from kvrsMin_32f/kvrsMax_32f (IEEE bit patterns ranked as
//    sign-magnitude integers), merged over rows by ordered float compares starting from the
//    first pixel: the minimum takes a row's value only when r > m, the maximum when r < m or
//    unordered.
//  - 32f C3/AC4: one scan in raster order from the first pixel: the minimum takes x unless
//    x >= r (so a NaN element or running value is replaced), the maximum only when x > r, and
//    MinMax offers x to the maximum only when x >= min.
// Float results pass through the x87 unit as values: a signalling NaN result is written quiet
// (stats::quieten), every other value bit for bit. Comparisons are made on bit patterns
// (stats::lt/le), which give the x87 unit's outcomes on both flavours.
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/extrema.h"
#include "kvri/stats/stats.h"
#include "kvri_stats.h"
#include "kvrs_stats.h"

namespace kvr {

// ---- packed integer kernels ----------------------------------------------------------------------
template <class T, class L, bool kMin, bool kMax>
void minmax_kernel(const T* pSrc, int srcStep, int width, int height, T* pMin, T* pMax) {
  pk::Scope scope;
  stats::Extrema<T, L, kMin, kMax> ex;
  const size_t n = size_t(width) * L::kCh;
  Img<const T> s = img(pSrc, srcStep);
  for (int y = 0; y < height; ++y, s.next(y, height)) {
    ex.add(s.p, n);
    if (ex.at_bound()) break;  // nothing later can change a result
  }
  T vmin[3], vmax[3];
  ex.values(vmin, vmax);
  for (int c = 0; c < L::kUsed; ++c) {
    if constexpr (kMin) put(pMin, size_t(c), vmin[c]);
    if constexpr (kMax) put(pMax, size_t(c), vmax[c]);
  }
}

#define KVR_MIN_KERNEL(name, T, L)                                                      \
  void name(const T* pSrc, int srcStep, int width, int height, T* pMin) {               \
    minmax_kernel<T, L, true, false>(pSrc, srcStep, width, height, pMin, nullptr);      \
  }
#define KVR_MAX_KERNEL(name, T, L)                                                      \
  void name(const T* pSrc, int srcStep, int width, int height, T* pMax) {               \
    minmax_kernel<T, L, false, true>(pSrc, srcStep, width, height, nullptr, pMax);      \
  }
#define KVR_MINMAX_KERNEL(name, T, L)                                                   \
  void name(const T* pSrc, int srcStep, int width, int height, T* pMin, T* pMax) {      \
    minmax_kernel<T, L, true, true>(pSrc, srcStep, width, height, pMin, pMax);          \
  }
KVR_MIN_KERNEL(ownpi_Min_8u_C1R, Kvr8u, C1)
KVR_MIN_KERNEL(ownpi_Min_8u_C3R, Kvr8u, C3)
KVR_MIN_KERNEL(ownpi_Min_8u_AC4R, Kvr8u, AC4)
KVR_MIN_KERNEL(ownpi_Min_16s_C1R, Kvr16s, C1)
KVR_MIN_KERNEL(ownpi_Min_16s_C3R, Kvr16s, C3)
KVR_MIN_KERNEL(ownpi_Min_16s_AC4R, Kvr16s, AC4)
KVR_MAX_KERNEL(ownpi_Max_8u_C1R, Kvr8u, C1)
KVR_MAX_KERNEL(ownpi_Max_8u_C3R, Kvr8u, C3)
KVR_MAX_KERNEL(ownpi_Max_8u_AC4R, Kvr8u, AC4)
KVR_MAX_KERNEL(ownpi_Max_16s_C1R, Kvr16s, C1)
KVR_MAX_KERNEL(ownpi_Max_16s_C3R, Kvr16s, C3)
KVR_MAX_KERNEL(ownpi_Max_16s_AC4R, Kvr16s, AC4)
KVR_MINMAX_KERNEL(ownpi_MinMax_8u_C1R, Kvr8u, C1)
KVR_MINMAX_KERNEL(ownpi_MinMax_8u_C3R, Kvr8u, C3)
KVR_MINMAX_KERNEL(ownpi_MinMax_8u_AC4R, Kvr8u, AC4)
KVR_MINMAX_KERNEL(ownpi_MinMax_16s_C1R, Kvr16s, C1)
KVR_MINMAX_KERNEL(ownpi_MinMax_16s_C3R, Kvr16s, C3)
KVR_MINMAX_KERNEL(ownpi_MinMax_16s_AC4R, Kvr16s, AC4)

// ---- 32f -----------------------------------------------------------------------------------------
namespace {

using stats::bits_of;

// One-channel: row extremes by bit-pattern ranking, merged by ordered compares.
template <bool kMin, bool kMax>
void minmax_32f_c1(const Kvr32f* pSrc, int srcStep, KvriSize roi, Kvr32f* pMin, Kvr32f* pMax) {
  uint32_t rmin = bits_of(pSrc), rmax = rmin;
  Img<const Kvr32f> s = img(pSrc, srcStep);
  for (int y = 0; y < roi.height; ++y, s.next(y, roi.height)) {
    Kvr32f m;
    if constexpr (kMin) {
      kvrsMin_32f(s.p, roi.width, &m);
      if (stats::gt(rmin, bits_of(&m))) rmin = bits_of(&m);
    }
    if constexpr (kMax) {
      kvrsMax_32f(s.p, roi.width, &m);
      const uint32_t mb = bits_of(&m);
      if (stats::lt(rmax, mb) || stats::unordered(rmax, mb)) rmax = mb;
    }
  }
  if constexpr (kMin) stats::put_bits(pMin, stats::quieten(rmin));
  if constexpr (kMax) stats::put_bits(pMax, stats::quieten(rmax));
}

// Three- and four-channel: one scan in raster order (AC4 reads samples 0..2 of each pixel).
template <class L, bool kMin, bool kMax>
void minmax_32f_cn(const Kvr32f* pSrc, int srcStep, KvriSize roi, Kvr32f* pMin, Kvr32f* pMax) {
  uint32_t mn[3], mx[3];
  for (int c = 0; c < 3; ++c) mn[c] = mx[c] = bits_of(pSrc + c);
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const Kvr32f* r) {
    each_channel<L>(w, [&](size_t x, int c) {
      const uint32_t e = bits_of(r + x);
      if constexpr (kMin && kMax) {
        if (stats::ge(e, mn[c])) {
          if (stats::gt(e, mx[c])) mx[c] = e;
        } else {
          mn[c] = e;  // below, or either a NaN
        }
      } else if constexpr (kMin) {
        if (!stats::ge(e, mn[c])) mn[c] = e;
      } else {
        if (stats::gt(e, mx[c])) mx[c] = e;
      }
    });
  }, img(pSrc, srcStep));
  for (int c = 0; c < 3; ++c) {
    if constexpr (kMin) stats::put_bits(pMin + c, stats::quieten(mn[c]));
    if constexpr (kMax) stats::put_bits(pMax + c, stats::quieten(mx[c]));
  }
}

// minmax_form: the checks, then the kernel (8u/16s; nullptr for 32f) or the float method.
template <class T, class L, bool kMin, bool kMax, class K>
KvrStatus minmax_form(const T* pSrc, int srcStep, KvriSize roi, T* pMin, T* pMax, K kernel) {
  KvrStatus s;
  if constexpr (kMin && kMax) s = check_image(roi, {srcStep}, pSrc, pMin, pMax);
  else if constexpr (kMin) s = check_image(roi, {srcStep}, pSrc, pMin);
  else s = check_image(roi, {srcStep}, pSrc, pMax);
  if (s) return s;
  if constexpr (std::is_same_v<T, Kvr32f>) {
    if constexpr (L::kCh == 1) minmax_32f_c1<kMin, kMax>(pSrc, srcStep, roi, pMin, pMax);
    else minmax_32f_cn<L, kMin, kMax>(pSrc, srcStep, roi, pMin, pMax);
  } else {
    if constexpr (kMin && kMax) kernel(pSrc, srcStep, roi.width, roi.height, pMin, pMax);
    else if constexpr (kMin) kernel(pSrc, srcStep, roi.width, roi.height, pMin);
    else kernel(pSrc, srcStep, roi.width, roi.height, pMax);
  }
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

// One line per exported name; the integer forms name their kernel, the float forms have none.
#define KVR_MIN(name, T, L, kernel)                                                                   \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, T* pMin) {                 \
    return kvr::minmax_form<T, L, true, false>(pSrc, srcStep, roiSize, pMin, nullptr,                 \
                                               kernel);                                             \
  }
#define KVR_MAX(name, T, L, kernel)                                                                   \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, T* pMax) {                 \
    return kvr::minmax_form<T, L, false, true>(pSrc, srcStep, roiSize, nullptr, pMax,                 \
                                               kernel);                                             \
  }
#define KVR_MINMAX(name, T, L, kernel)                                                                \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, T* pMin, T* pMax) {        \
    return kvr::minmax_form<T, L, true, true>(pSrc, srcStep, roiSize, pMin, pMax,                     \
                                              kernel);                                              \
  }
KVR_MIN(kvriMin_8u_C1R, Kvr8u, kvr::C1, kvr::ownpi_Min_8u_C1R)
KVR_MIN(kvriMin_8u_C3R, Kvr8u, kvr::C3, kvr::ownpi_Min_8u_C3R)
KVR_MIN(kvriMin_8u_AC4R, Kvr8u, kvr::AC4, kvr::ownpi_Min_8u_AC4R)
KVR_MIN(kvriMin_16s_C1R, Kvr16s, kvr::C1, kvr::ownpi_Min_16s_C1R)
KVR_MIN(kvriMin_16s_C3R, Kvr16s, kvr::C3, kvr::ownpi_Min_16s_C3R)
KVR_MIN(kvriMin_16s_AC4R, Kvr16s, kvr::AC4, kvr::ownpi_Min_16s_AC4R)
KVR_MIN(kvriMin_32f_C1R, Kvr32f, kvr::C1, nullptr)
KVR_MIN(kvriMin_32f_C3R, Kvr32f, kvr::C3, nullptr)
KVR_MIN(kvriMin_32f_AC4R, Kvr32f, kvr::AC4, nullptr)
KVR_MAX(kvriMax_8u_C1R, Kvr8u, kvr::C1, kvr::ownpi_Max_8u_C1R)
KVR_MAX(kvriMax_8u_C3R, Kvr8u, kvr::C3, kvr::ownpi_Max_8u_C3R)
KVR_MAX(kvriMax_8u_AC4R, Kvr8u, kvr::AC4, kvr::ownpi_Max_8u_AC4R)
KVR_MAX(kvriMax_16s_C1R, Kvr16s, kvr::C1, kvr::ownpi_Max_16s_C1R)
KVR_MAX(kvriMax_16s_C3R, Kvr16s, kvr::C3, kvr::ownpi_Max_16s_C3R)
KVR_MAX(kvriMax_16s_AC4R, Kvr16s, kvr::AC4, kvr::ownpi_Max_16s_AC4R)
KVR_MAX(kvriMax_32f_C1R, Kvr32f, kvr::C1, nullptr)
KVR_MAX(kvriMax_32f_C3R, Kvr32f, kvr::C3, nullptr)
KVR_MAX(kvriMax_32f_AC4R, Kvr32f, kvr::AC4, nullptr)
KVR_MINMAX(kvriMinMax_8u_C1R, Kvr8u, kvr::C1, kvr::ownpi_MinMax_8u_C1R)
KVR_MINMAX(kvriMinMax_8u_C3R, Kvr8u, kvr::C3, kvr::ownpi_MinMax_8u_C3R)
KVR_MINMAX(kvriMinMax_8u_AC4R, Kvr8u, kvr::AC4, kvr::ownpi_MinMax_8u_AC4R)
KVR_MINMAX(kvriMinMax_16s_C1R, Kvr16s, kvr::C1, kvr::ownpi_MinMax_16s_C1R)
KVR_MINMAX(kvriMinMax_16s_C3R, Kvr16s, kvr::C3, kvr::ownpi_MinMax_16s_C3R)
KVR_MINMAX(kvriMinMax_16s_AC4R, Kvr16s, kvr::AC4, kvr::ownpi_MinMax_16s_AC4R)
KVR_MINMAX(kvriMinMax_32f_C1R, Kvr32f, kvr::C1, nullptr)
KVR_MINMAX(kvriMinMax_32f_C3R, Kvr32f, kvr::C3, nullptr)
KVR_MINMAX(kvriMinMax_32f_AC4R, Kvr32f, kvr::AC4, nullptr)
