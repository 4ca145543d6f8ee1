// kvri/rank/median.h: what the fixed-mask median kernels share: the scalar reference kernel,
// the pk lane policy (the lane order of 8u and 16s samples, block loads and stores) with the
// kernels of kvri/rank/median_rows.h over it (their selection networks are written once over
// any lane algebra, so a test can run them bit-sliced over every 0-1 input), the choice of
// lanes, and the names of the kernels and dispatchers.
//
// Kernel contract. A kernel takes (pSrc, srcStep, pDst, dstStep, width, height): pSrc is the
// first source ROI pixel, the centre of the first window; steps are in bytes for every type;
// width counts pixels (samples for the vertical kernel shared by one and three channels). It
// reads the window samples and nothing else, writes every destination ROI sample and nothing
// else (four channels: the three colour samples of each pixel; alpha is neither read nor
// written), allocates nothing, and leaves the packed state empty. Values are exact medians,
// 16s in signed order. Source and destination do not overlap.
#ifndef KVRI_RANK_MEDIAN_H
#define KVRI_RANK_MEDIAN_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kvr_types.h"
#include "common/lanes.h"
#include "common/pk.h"
#include "kvri/frame/walk.h"

namespace kvr {

// ---- masks and the scalar reference --------------------------------------------------------------
// The fixed masks by shape and radius: Horiz (2R+1 pixels of the row), Vert (2R+1 rows of the
// column), Square ((2R+1)^2) and Cross (the centre row and column, 4R+1).
enum class Shape { Horiz, Vert, Square, Cross };
template <Shape S, int R> struct Mask {
  static constexpr int kCount = S == Shape::Square ? (2 * R + 1) * (2 * R + 1) : S == Shape::Cross ? 4 * R + 1 : 2 * R + 1;
  static constexpr bool has(int dx, int dy) {
    return S == Shape::Horiz ? dy == 0 : S == Shape::Vert ? dx == 0 : S == Shape::Square ? true : dx == 0 || dy == 0;
  }
};

// median_ref: the kernel contract in scalar code, one output at a time: the window samples of
// each output gathered, sorted and the middle one written. The narrow path of every packed
// kernel and the oracle of their tests.
template <class T, int Ch, Shape S, int R>
void median_ref(const T* pSrc, int srcStep, T* pDst, int dstStep, size_t width, int height) {
  using M = Mask<S, R>;
  const size_t n = width * Ch;
  for (int y = 0; y < height; ++y) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(pSrc) + ptrdiff_t(srcStep) * y;
    unsigned char* d = reinterpret_cast<unsigned char*>(pDst) + ptrdiff_t(dstStep) * y;
    for (size_t i = 0; i < n; ++i) {
      if (Ch == 4 && i % 4 == 3) continue;  // alpha
      T v[M::kCount];
      int k = 0;
      for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx)
          if (M::has(dx, dy)) {
            const ptrdiff_t at = ptrdiff_t(srcStep) * dy + (ptrdiff_t(i) + dx * Ch) * ptrdiff_t(sizeof(T));
            std::memcpy(&v[k++], s + at, sizeof(T));
          }
      for (int a = 1; a < M::kCount; ++a)
        for (int b = a; b > 0 && v[b] < v[b - 1]; --b) {
          const T t = v[b];
          v[b] = v[b - 1];
          v[b - 1] = t;
        }
      std::memcpy(d + i * sizeof(T), &v[M::kCount / 2], sizeof(T));
    }
  }
}

// ---- the pk lane policy -------------------------------------------------------------------------------
// Lanes<T>: pk::V blocks of T samples (8 bytes on x86, 16 on x86_64) in the order's own form
// from load to store (16s: pk's ordered form); rows narrower than a block go to the reference.
template <class T> struct Lanes;
template <> struct Lanes<Kvr8u> {
  using T = Kvr8u;
  using X = pk::V;
  using Scope = pk::Scope;
  static constexpr size_t N = size_t(pk::lanes<Kvr8u>);
  static X load(const T* p) { return pk::loadu(p); }
  static X raw_load(const T* p) { return pk::loadu(p); }
  static void raw_store(T* p, X v) { pk::storeu(p, v); }
  static X lo(X a, X b) { return pk::min_u8(a, b); }
  static X hi(X a, X b) { return pk::max_u8(a, b); }
  static void ce(X& a, X& b) { pk::minmax_u8(a, b); }
  static void sort3(X& a, X& b, X& c);
  static void sort5(X* w);
  template <int Ch> static void put(T* d, X v) {
    if constexpr (Ch == 4) pk::store_colour8(d, v);
    else pk::storeu(d, v);
  }
  template <int Ch, Shape S, int R> static void narrow(const T* s, int ss, T* d, int ds, size_t w, int h) {
    median_ref<T, Ch, S, R>(s, ss, d, ds, w, h);
  }
};
template <> struct Lanes<Kvr16s> {
  using T = Kvr16s;
  using X = pk::V;
  using Scope = pk::Scope;
  static constexpr size_t N = size_t(pk::lanes<Kvr16s>);
  static X load(const T* p) { return pk::to_ord16(pk::loadu(p)); }
  static X raw_load(const T* p) { return pk::loadu(p); }
  static void raw_store(T* p, X v) { pk::storeu(p, v); }
  static X lo(X a, X b) { return pk::min_ord16(a, b); }
  static X hi(X a, X b) { return pk::max_ord16(a, b); }
  static void ce(X& a, X& b) { pk::minmax_ord16(a, b); }
  static void sort3(X& a, X& b, X& c);
  static void sort5(X* w);
  template <int Ch> static void put(T* d, X v) {
    if constexpr (Ch == 4) pk::store_colour16(d, pk::from_ord16(v));
    else pk::storeu(d, pk::from_ord16(v));
  }
  template <int Ch, Shape S, int R> static void narrow(const T* s, int ss, T* d, int ds, size_t w, int h) {
    median_ref<T, Ch, S, R>(s, ss, d, ds, w, h);
  }
};

#include "kvri/rank/median_rows.h"

// The column sorts of the square kernels, by their names.
inline void ownMedianSort3_8u(pk::V& a, pk::V& b, pk::V& c) { MedianNet<Lanes<Kvr8u>>::sort3(a, b, c); }
inline void ownMedianSort3_16s(pk::V& a, pk::V& b, pk::V& c) { MedianNet<Lanes<Kvr16s>>::sort3(a, b, c); }
inline void ownMedianSort5_8u(pk::V* w) { MedianNet<Lanes<Kvr8u>>::sort5(w); }
inline void ownMedianSort5_16s(pk::V* w) { MedianNet<Lanes<Kvr16s>>::sort5(w); }
inline void Lanes<Kvr8u>::sort3(X& a, X& b, X& c) { ownMedianSort3_8u(a, b, c); }
inline void Lanes<Kvr8u>::sort5(X* w) { ownMedianSort5_8u(w); }
inline void Lanes<Kvr16s>::sort3(X& a, X& b, X& c) { ownMedianSort3_16s(a, b, c); }
inline void Lanes<Kvr16s>::sort5(X* w) { ownMedianSort5_16s(w); }

// ---- the kernel of a mask on this flavour -----------------------------------------------------------
// median_kernel: on x86_64 the wide-lane dispatch (median_lanes.cpp: AVX2 where the processor
// has it, else these pk kernels); on x86 the pk kernels. The lanes select samples and never
// compute with them, so every width and target gives the same bits.
#if KVR_LANES
// median_wide: kernel `id` (median_id) on the chosen target.
void median_wide(int id, const void* pSrc, int srcStep, void* pDst, int dstStep, size_t width, int height);
#endif
template <class T> constexpr int kTypeId = sizeof(T) == 1 ? 0 : 1;
// median_id: 0 .. 47 from the type, the channel count (1, 3, 4), the shape and the radius.
template <class T, int Ch, Shape S, int R> constexpr int median_id() {
  return ((kTypeId<T> * 3 + (Ch == 1 ? 0 : Ch == 3 ? 1 : 2)) * 4 + int(S)) * 2 + (R - 1);
}
template <class T, int Ch, Shape S, int R>
inline void median_kernel(const T* pSrc, int srcStep, T* pDst, int dstStep, size_t width, int height) {
#if KVR_LANES
  median_wide(median_id<T, Ch, S, R>(), pSrc, srcStep, pDst, dstStep, width, height);
#else
  median_rows<Lanes<T>, Ch, S, R>(pSrc, srcStep, pDst, dstStep, width, height);
#endif
}

// ---- kernels and dispatchers -----------------------------------------------------------------------
template <class T> using MedianKernel = void (*)(const T*, int, T*, int, size_t, int);
template <class T> using MedianDispatcher = void (*)(const T*, int, T*, int, size_t, int, int);

// Square 3x3 and 5x5 kernels.
void ownkvriFilterMedian_8u_C1R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_8u_C3R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_8u_C4R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_16s_C1R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_16s_C3R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_16s_C4R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_8u_C1R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_8u_C3R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_8u_C4R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_16s_C1R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_16s_C3R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_16s_C4R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);

// Horizontal, vertical (the shared form takes the width in samples) and cross kernels.
void ownkvriFilterMedianHoriz_8u_C1R_3x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C3R_3x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C4R_3x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C1R_5x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C3R_5x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C4R_5x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C1R_3x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C3R_3x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C4R_3x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C1R_5x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C3R_5x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C4R_5x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianVert_8u_1x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianVert_8u_1x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianVert_8u_C4R_1x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianVert_8u_C4R_1x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianVert_16s_1x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianVert_16s_1x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianVert_16s_C4R_1x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianVert_16s_C4R_1x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C1R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C3R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C4R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C1R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C3R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C4R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C1R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C3R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C4R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C1R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C3R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C4R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);

// Dispatchers: the 3-tap kernel for the code named, the 5-tap kernel for any other code.
// Horizontal (31), vertical (13; the shared form takes the width in samples), square and
// cross (33).
void ownkvriFilterMedianHoriz_8u_C1R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_8u_C3R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_8u_C4R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_16s_C1R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_16s_C3R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_16s_C4R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianVert_8u(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianVert_8u_C4R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianVert_16s(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianVert_16s_C4R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedian_8u_C1R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedian_8u_C3R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedian_8u_C4R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedian_16s_C1R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedian_16s_C3R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedian_16s_C4R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianCross_8u_C1R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianCross_8u_C3R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianCross_8u_C4R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianCross_16s_C1R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianCross_16s_C3R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianCross_16s_C4R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);

// The square route of the general median: the window centre, code 33 or 55; returns 0.
KvrStatus ownkvriFilterMedianSqr_8u_C1R(const Kvr8u*, int, Kvr8u*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_8u_C3R(const Kvr8u*, int, Kvr8u*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_8u_AC4R(const Kvr8u*, int, Kvr8u*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_16s_C1R(const Kvr16s*, int, Kvr16s*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_16s_C3R(const Kvr16s*, int, Kvr16s*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_16s_AC4R(const Kvr16s*, int, Kvr16s*, int, KvriSize, int);
// The general kernels of every other mask: pWindow is the top-left pixel of the first
// window, channels 1, 3 or 4 (channel 0, or channels 0 to 2, filtered); 0, or -9 when their
// buffer cannot be allocated (nothing written then).
KvrStatus ownkvriFilterMedianCom_8u(const Kvr8u* pWindow, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roi,
                                    int maskW, int maskH, int channels);
KvrStatus ownkvriFilterMedianCom_16s(const Kvr16s* pWindow, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roi,
                                     int maskW, int maskH, int channels);

}  // namespace kvr

#endif  // KVRI_RANK_MEDIAN_H
