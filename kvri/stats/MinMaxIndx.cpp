// kvri/stats/MinMaxIndx.cpp: kvriMinIndx_*, kvriMaxIndx_*: the extreme of each colour channel
// and the position (x, y) of its first occurrence in raster order.
//
// Checks: pSrc, pMin/pMax, pIndexX, pIndexY -8, size -6, step -14; every output is written once,
// at the end, and none on failure. A candidate moves a result only when strictly better, and
// candidates come in raster order, so later equal values never move a position.
//  - 8u/16s: each row's extreme per channel from the packed extremum walk; only a row that
//    improves a channel is searched for the first position of the new value. The scan stops
//    once every channel holds the type's bound (the result cannot change).
//  - 32f C1: kvrsMinIndx_32f/kvrsMaxIndx_32f once per row, a row's value taken when it compares
//    strictly below (above) the best so far; 32f C3/AC4: every pixel with strict compares.
//    -0.0 and +0.0 compare equal, so the first of them stays with its sign. Compares are made
//    on bit patterns (the x87 unit's outcomes) and a signalling NaN result is written quiet.
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/extrema.h"
#include "kvri/stats/stats.h"
#include "kvri_stats.h"
#include "kvrs_stats.h"

namespace kvr {

// ---- search kernels: the first x at which a channel equals a value, or width -------------------
template <class T, int step> int first_at(const T* p, int width, T value) {
  for (int x = 0; x < width; ++x)
    if (get(p, size_t(x) * step) == value) return x;
  return width;
}
int ownpis_Indx_8u_C1(const Kvr8u* p, int width, Kvr8u value) { return first_at<Kvr8u, 1>(p, width, value); }
int ownpis_Indx_16s_C1(const Kvr16s* p, int width, Kvr16s value) { return first_at<Kvr16s, 1>(p, width, value); }
void ownpis_Indx_8u_C3(const Kvr8u* p, int width, Kvr8u value, int* pIndx) { *pIndx = first_at<Kvr8u, 3>(p, width, value); }
void ownpis_Indx_8u_C4(const Kvr8u* p, int width, Kvr8u value, int* pIndx) { *pIndx = first_at<Kvr8u, 4>(p, width, value); }
void ownpis_Indx_16s_C3(const Kvr16s* p, int width, Kvr16s value, int* pIndx) { *pIndx = first_at<Kvr16s, 3>(p, width, value); }
void ownpis_Indx_16s_C4(const Kvr16s* p, int width, Kvr16s value, int* pIndx) { *pIndx = first_at<Kvr16s, 4>(p, width, value); }

// ---- row kernels: the extreme of channels 0..2 of one row ---------------------------------------
template <class T, class L, bool isMax> void row_extreme(const T* p, int width, T* out) {
  pk::Scope scope;
  stats::Extrema<T, L, !isMax, isMax> ex;
  ex.add(p, size_t(width) * L::kCh);
  ex.values(isMax ? nullptr : out, isMax ? out : nullptr);
}
void ownpis_Min_8u_C3(const Kvr8u* p, int width, Kvr8u* out) { row_extreme<Kvr8u, C3, false>(p, width, out); }
void ownpis_Max_8u_C3(const Kvr8u* p, int width, Kvr8u* out) { row_extreme<Kvr8u, C3, true>(p, width, out); }
void ownpis_Min_8u_AC4(const Kvr8u* p, int width, Kvr8u* out) { row_extreme<Kvr8u, AC4, false>(p, width, out); }
void ownpis_Max_8u_AC4(const Kvr8u* p, int width, Kvr8u* out) { row_extreme<Kvr8u, AC4, true>(p, width, out); }
void ownpis_Min_16s_C3(const Kvr16s* p, int width, Kvr16s* out) { row_extreme<Kvr16s, C3, false>(p, width, out); }
void ownpis_Max_16s_C3(const Kvr16s* p, int width, Kvr16s* out) { row_extreme<Kvr16s, C3, true>(p, width, out); }
void ownpis_Min_16s_AC4(const Kvr16s* p, int width, Kvr16s* out) { row_extreme<Kvr16s, AC4, false>(p, width, out); }
void ownpis_Max_16s_AC4(const Kvr16s* p, int width, Kvr16s* out) { row_extreme<Kvr16s, AC4, true>(p, width, out); }

namespace {

// The integer method: row extremes, a search in improving rows, the early stop at the bound.
// rowExt gives a row's extremes, search the first x of a value in channel c of a row.
template <class T, class L, bool isMax, class RowExt, class Search>
void indx_integer(const T* pSrc, int srcStep, KvriSize roi, T* best, int* bx, int* by, RowExt rowExt, Search search) {
  using K = stats::KeyOf<T, isMax>;
  constexpr int U = L::kUsed;
  for (int c = 0; c < U; ++c) best[c] = get(pSrc, size_t(c)), bx[c] = by[c] = 0;
  Img<const T> s = img(pSrc, srcStep);
  for (int y = 0; y < roi.height; ++y, s.next(y, roi.height)) {
    T e[3];
    rowExt(s.p, roi.width, e);
    bool bound = true;
    for (int c = 0; c < U; ++c) {
      if (K::key(e[c]) > K::key(best[c])) best[c] = e[c], by[c] = y, bx[c] = search(s.p, roi.width, e[c], c);
      bound = bound && K::key(best[c]) == typename K::U(~typename K::U(0));
    }
    if (bound) break;  // every channel at the type's bound: nothing later can improve it
  }
}

template <class T, class L, bool isMax>
void indx_kernel(const T* pSrc, int srcStep, KvriSize roi, T* best, int* bx, int* by) {
  auto search = [](const T* row, int width, T v, int c) {
    int x;
    if constexpr (L::kCh == 1) {
      (void)c;
      if constexpr (sizeof(T) == 1) x = ownpis_Indx_8u_C1(row, width, v);
      else x = ownpis_Indx_16s_C1(row, width, v);
    } else if constexpr (L::kCh == 3) {
      if constexpr (sizeof(T) == 1) ownpis_Indx_8u_C3(row + c, width, v, &x);
      else ownpis_Indx_16s_C3(row + c, width, v, &x);
    } else {
      if constexpr (sizeof(T) == 1) ownpis_Indx_8u_C4(row + c, width, v, &x);
      else ownpis_Indx_16s_C4(row + c, width, v, &x);
    }
    return x;
  };
  indx_integer<T, L, isMax>(pSrc, srcStep, roi, best, bx, by, row_extreme<T, L, isMax>, search);
}

// 32f C1: the vector functions give each row's value and index.
template <bool isMax> void indx_32f_c1(const Kvr32f* pSrc, int srcStep, KvriSize roi, uint32_t* best, int* bx, int* by) {
  *best = stats::bits_of(pSrc), *bx = *by = 0;
  Img<const Kvr32f> s = img(pSrc, srcStep);
  for (int y = 0; y < roi.height; ++y, s.next(y, roi.height)) {
    Kvr32f v;
    int ix = 0;
    if constexpr (isMax) kvrsMaxIndx_32f(s.p, roi.width, &v, &ix);
    else kvrsMinIndx_32f(s.p, roi.width, &v, &ix);
    const uint32_t vb = stats::bits_of(&v);
    if (isMax ? stats::gt(vb, *best) : stats::lt(vb, *best)) *best = vb, *bx = ix, *by = y;
  }
}
// 32f C3/AC4: every pixel in raster order, samples 0..2.
template <class L, bool isMax> void indx_32f_cn(const Kvr32f* pSrc, int srcStep, KvriSize roi, uint32_t* best, int* bx, int* by) {
  for (int c = 0; c < 3; ++c) best[c] = stats::bits_of(pSrc + c), bx[c] = by[c] = 0;
  Img<const Kvr32f> s = img(pSrc, srcStep);
  for (int y = 0; y < roi.height; ++y, s.next(y, roi.height))
    for (int x = 0; x < roi.width; ++x)
      for (int c = 0; c < 3; ++c) {
        const uint32_t e = stats::bits_of(s.p + size_t(x) * L::kCh + c);
        if (isMax ? stats::gt(e, best[c]) : stats::lt(e, best[c])) best[c] = e, bx[c] = x, by[c] = y;
      }
}

}  // namespace

// The whole-ROI kernels of the one-channel integer forms.
void ownpi_MinIndx_8u_C1R(const Kvr8u* pSrc, int srcStep, int width, int height, Kvr8u* pMin, int* pIndexX, int* pIndexY) {
  indx_kernel<Kvr8u, C1, false>(pSrc, srcStep, KvriSize{width, height}, pMin, pIndexX, pIndexY);
}
void ownpi_MaxIndx_8u_C1R(const Kvr8u* pSrc, int srcStep, int width, int height, Kvr8u* pMax, int* pIndexX, int* pIndexY) {
  indx_kernel<Kvr8u, C1, true>(pSrc, srcStep, KvriSize{width, height}, pMax, pIndexX, pIndexY);
}
void ownpi_MinIndx_16s_C1R(const Kvr16s* pSrc, int srcStep, int width, int height, Kvr16s* pMin, int* pIndexX, int* pIndexY) {
  indx_kernel<Kvr16s, C1, false>(pSrc, srcStep, KvriSize{width, height}, pMin, pIndexX, pIndexY);
}
void ownpi_MaxIndx_16s_C1R(const Kvr16s* pSrc, int srcStep, int width, int height, Kvr16s* pMax, int* pIndexX, int* pIndexY) {
  indx_kernel<Kvr16s, C1, true>(pSrc, srcStep, KvriSize{width, height}, pMax, pIndexX, pIndexY);
}


namespace {

template <class T, class L, bool isMax>
KvrStatus indx_form(const T* pSrc, int srcStep, KvriSize roi, T* pVal, int* pIndexX, int* pIndexY) {
  if (KvrStatus s = check_image(roi, {srcStep}, pSrc, pVal, pIndexX, pIndexY)) return s;
  int bx[3], by[3];
  constexpr int U = L::kUsed;
  if constexpr (std::is_same_v<T, Kvr32f>) {
    uint32_t best[3];
    if constexpr (L::kCh == 1) indx_32f_c1<isMax>(pSrc, srcStep, roi, best, bx, by);
    else indx_32f_cn<L, isMax>(pSrc, srcStep, roi, best, bx, by);
    for (int c = 0; c < U; ++c) stats::put_bits(pVal + c, stats::quieten(best[c]));
  } else {
    T best[3];
    if constexpr (L::kCh == 1) {
      constexpr bool k8 = sizeof(T) == 1;
      using K8 = void (*)(const Kvr8u*, int, int, int, Kvr8u*, int*, int*);
      using K16 = void (*)(const Kvr16s*, int, int, int, Kvr16s*, int*, int*);
      const auto kernel = [] {
        if constexpr (k8) return K8(isMax ? ownpi_MaxIndx_8u_C1R : ownpi_MinIndx_8u_C1R);
        else return K16(isMax ? ownpi_MaxIndx_16s_C1R : ownpi_MinIndx_16s_C1R);
      }();
      kernel(pSrc, srcStep, roi.width, roi.height, best, bx, by);
    } else {
      indx_kernel<T, L, isMax>(pSrc, srcStep, roi, best, bx, by);
    }
    for (int c = 0; c < U; ++c) put(pVal, size_t(c), best[c]);
  }
  for (int c = 0; c < U; ++c) pIndexX[c] = bx[c], pIndexY[c] = by[c];
  return kvrStatusOk;
}

}  // namespace

}  // namespace kvr

#define KVR_INDX(name, T, L, isMax)                                                                   \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, T* pVal, int* pIndexX,      \
                            int* pIndexY) {                                                          \
    return kvr::indx_form<T, L, isMax>(pSrc, srcStep, roiSize, pVal, pIndexX, pIndexY);              \
  }
KVR_INDX(kvriMinIndx_8u_C1R, Kvr8u, kvr::C1, false)
KVR_INDX(kvriMinIndx_8u_C3R, Kvr8u, kvr::C3, false)
KVR_INDX(kvriMinIndx_8u_AC4R, Kvr8u, kvr::AC4, false)
KVR_INDX(kvriMinIndx_16s_C1R, Kvr16s, kvr::C1, false)
KVR_INDX(kvriMinIndx_16s_C3R, Kvr16s, kvr::C3, false)
KVR_INDX(kvriMinIndx_16s_AC4R, Kvr16s, kvr::AC4, false)
KVR_INDX(kvriMinIndx_32f_C1R, Kvr32f, kvr::C1, false)
KVR_INDX(kvriMinIndx_32f_C3R, Kvr32f, kvr::C3, false)
KVR_INDX(kvriMinIndx_32f_AC4R, Kvr32f, kvr::AC4, false)
KVR_INDX(kvriMaxIndx_8u_C1R, Kvr8u, kvr::C1, true)
KVR_INDX(kvriMaxIndx_8u_C3R, Kvr8u, kvr::C3, true)
KVR_INDX(kvriMaxIndx_8u_AC4R, Kvr8u, kvr::AC4, true)
KVR_INDX(kvriMaxIndx_16s_C1R, Kvr16s, kvr::C1, true)
KVR_INDX(kvriMaxIndx_16s_C3R, Kvr16s, kvr::C3, true)
KVR_INDX(kvriMaxIndx_16s_AC4R, Kvr16s, kvr::AC4, true)
KVR_INDX(kvriMaxIndx_32f_C1R, Kvr32f, kvr::C1, true)
KVR_INDX(kvriMaxIndx_32f_C3R, Kvr32f, kvr::C3, true)
KVR_INDX(kvriMaxIndx_32f_AC4R, Kvr32f, kvr::AC4, true)
