// kvri/rank/morph.h: what the morphology families share (3x3 erosion and dilation, minimum and
// maximum filters, erosion and dilation with a mask): the packed and scalar extremes of two
// samples, the argument-size arithmetic in 64 bits, colour-only AC4 stores, and the internal
// kernels that the exports call and the tests reach.
//
// AC4 everywhere here: source alpha never changes a result and destination alpha keeps its
// value (packed blocks write back the alpha samples they read there; the rest stores colour
// samples one pixel at a time). Packed loads may cover the alpha
// samples between the colour samples of a window row, but no load reaches past the last
// colour sample of a row, so a buffer that ends there is read safely.
#ifndef KVRI_RANK_MORPH_H
#define KVRI_RANK_MORPH_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/float_bits.h"
#include "common/pk.h"
#include "common/sse.h"
#include "kvr_types.h"
#include "kvrs_core.h"

namespace kvr::morph {

// ---- sizes ---------------------------------------------------------------------------------------
// longer_than: (width + extra) pixels of ch samples of es bytes need more than `step` bytes.
// Formed in 64 bits: a 32-bit product can wrap and let a short step pass.
inline bool longer_than(int width, int extra, int ch, int es, int step) {
  return (int64_t(width) + extra) * ch * es > int64_t(step);
}
// Work blocks take counts that the library's allocators accept (a 32-bit signed count of
// elements); a count formed in 64 bits beyond that is refused as -9 before anything is read.
constexpr uint64_t kMaxCount = 0x7FFFFFFFu;
// round_up: n raised to a multiple of the power of two m.
inline uint64_t round_up(uint64_t n, uint64_t m) { return (n + m - 1) & ~(m - 1); }

// ---- extremes --------------------------------------------------------------------------------------
// Lo (minimum) and Hi (maximum) of two 8u or 16s samples, scalar and packed (8u unsigned, 16s
// signed); exact, so any grouping gives the same result.
struct Lo {
  template <class T> static T one(T a, T b) { return b < a ? b : a; }
  template <class T> static pk::V many(pk::V a, pk::V b) {
    if constexpr (sizeof(T) == 1) return pk::min_u8(a, b);
    else return pk::min_s16(a, b);
  }
};
struct Hi {
  template <class T> static T one(T a, T b) { return b > a ? b : a; }
  template <class T> static pk::V many(pk::V a, pk::V b) {
    if constexpr (sizeof(T) == 1) return pk::max_u8(a, b);
    else return pk::max_s16(a, b);
  }
};

// fold_blocks: G adjacent vectors of samples, acc[q] from at(0) + q vectors on, then folded with
// the same vectors from at(1) .. at(terms - 1). Several independent accumulators keep the loop
// overhead and the latency of each fold off the sample work.
template <int G, class X, class T, class At> inline void fold_blocks(pk::V (&acc)[G], int terms, At at) {
  constexpr int N = pk::lanes<T>;
  const T* p = at(0);
#pragma GCC unroll 4
  for (int q = 0; q < G; ++q) acc[q] = pk::loadu(p + q * N);
  for (int j = 1; j < terms; ++j) {
    p = at(j);
#pragma GCC unroll 4
    for (int q = 0; q < G; ++q) acc[q] = X::template many<T>(acc[q], pk::loadu(p + q * N));
  }
}

#if KVR_SSE2
// select_ps: the lanes of a where m is set, else those of b. quiet_ps: NaN lanes with their quiet
// bit set, as the x87 unit stores them; every other lane unchanged.
inline __m128 select_ps(__m128 m, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); }
inline __m128 quiet_ps(__m128 v) {
  return _mm_or_ps(v, _mm_and_ps(_mm_cmpunord_ps(v, v), _mm_castsi128_ps(_mm_set1_epi32(int(fbits::kQuiet)))));
}
#endif

// ---- AC4 stores -------------------------------------------------------------------------------------
// put_colour: the colour samples of `pixels` four-sample pixels from s to d, bit for bit; d's
// alpha samples are not written.
template <class T> inline void put_colour(T* d, const T* s, size_t pixels) {
  for (size_t p = 0; p < pixels; ++p) std::memcpy(d + 4 * p, s + 4 * p, 3 * sizeof(T));
}
// store_block: one packed block of samples to d: every sample (ch 1 or 3), or the colour samples
// of its pixels (ch 4; the block starts on a pixel, and d's alpha samples are written back as
// read, so they keep their value).
template <class T, int ch> inline void store_block(T* d, pk::V v) {
  static_assert(ch != 4 || pk::lanes<T> >= 4, "a block holds whole pixels");
  if constexpr (ch == 4) {
    pk::storeu(d, pk::select(pk::alpha4<T>(), pk::loadu(d), v));
  } else {
    pk::storeu(d, v);
  }
}

// ---- the two ways of the 32f kernels --------------------------------------------------------------
// The 32f 3x3 and minimum/maximum kernels compare as the x87 unit compares. Patterns: the
// outcomes computed from the bit patterns (common/float_bits.h), on both flavours. Sse2 (x86_64
// only): packed float compares under a cleared denormals-are-zero, which give the same outcomes
// and select the same operands; the kernels take it where it exists. Tests run both over the
// same inputs; on i386 Sse2 runs the pattern way.
enum class Way { Patterns, Sse2 };
// ext3x3_32f_row: one output row of the 3x3 erosion (dilate false) or dilation of ch-sample
// pixels (1, 3 or 4), from the window top-left of the row.
void ext3x3_32f_row(Way way, bool dilate, int ch, const float* win, int srcStep, float* dst, int width);
// minmax_32f_rows: the row pass (the extreme of each run of mW pixels of a row from src into a
// slot of ch samples a pixel) and the column pass (the extreme of `slots` slots into a row of len
// samples, colour samples only for ch 4) of the 32f minimum (isMax false) and maximum filters.
void minmax_32f_row_pass(Way way, bool isMax, int ch, const float* src, float* slot, int width, int mW);
void minmax_32f_col_pass(Way way, bool isMax, int ch, const float* pSlots, int slotLen, float* dst, int len, int slots);

// copy_back: one finished ring row of `width` pixels of ch samples into its image row: every
// sample (ch 1 or 3) with the vector copy, or the colour samples of each pixel (ch 4).
template <class T, int ch> inline void copy_back(const T* ring, T* row, int width) {
  if constexpr (ch == 4) {
    put_colour(row, ring, size_t(width));
  } else if constexpr (sizeof(T) == 1) {
    kvrsCopy_8u(ring, row, width * ch);
  } else {
    kvrsCopy_32f(ring, row, width * ch);
  }
}

}  // namespace kvr::morph

namespace kvr {

// ---- internal kernels (names as the library's kernels are known) --------------------------------
// 3x3 erosion and dilation: single-row kernels (window top-left of the row, source step, output
// row, width in pixels) and whole-ROI kernels (window top-left, steps, width, height).
#define KVR_MORPH3X3_ROW(name, T) void name(const T* pWin, int srcStep, T* pDstRow, int width);
#define KVR_MORPH3X3_ROI(name, T) void name(const T* pWin, int srcStep, T* pDst, int dstStep, int width, int height);
KVR_MORPH3X3_ROW(Erode3x3_8u_C1S, Kvr8u)
KVR_MORPH3X3_ROW(Erode3x3_8u_C3S, Kvr8u)
KVR_MORPH3X3_ROW(Erode3x3_8u_AC4S, Kvr8u)
KVR_MORPH3X3_ROW(Dilate3x3_8u_C1S, Kvr8u)
KVR_MORPH3X3_ROW(Dilate3x3_8u_C3S, Kvr8u)
KVR_MORPH3X3_ROW(Dilate3x3_8u_AC4S, Kvr8u)
KVR_MORPH3X3_ROW(Erode3x3_32f_C1S, Kvr32f)
KVR_MORPH3X3_ROW(Erode3x3_32f_C3S, Kvr32f)
KVR_MORPH3X3_ROW(Erode3x3_32f_AC4S, Kvr32f)
KVR_MORPH3X3_ROW(Dilate3x3_32f_C1S, Kvr32f)
KVR_MORPH3X3_ROW(Dilate3x3_32f_C3S, Kvr32f)
KVR_MORPH3X3_ROW(Dilate3x3_32f_AC4S, Kvr32f)
KVR_MORPH3X3_ROI(Erode3x3_8u_C1, Kvr8u)
KVR_MORPH3X3_ROI(Erode3x3_8u_C3, Kvr8u)
KVR_MORPH3X3_ROI(Erode3x3_8u_AC4, Kvr8u)
KVR_MORPH3X3_ROI(Dilate3x3_8u_C1, Kvr8u)
KVR_MORPH3X3_ROI(Dilate3x3_8u_C3, Kvr8u)
KVR_MORPH3X3_ROI(Dilate3x3_8u_AC4, Kvr8u)
KVR_MORPH3X3_ROI(Erode3x3_32f_C1, Kvr32f)
KVR_MORPH3X3_ROI(Erode3x3_32f_C3, Kvr32f)
KVR_MORPH3X3_ROI(Erode3x3_32f_AC4, Kvr32f)
KVR_MORPH3X3_ROI(Dilate3x3_32f_C1, Kvr32f)
KVR_MORPH3X3_ROI(Dilate3x3_32f_C3, Kvr32f)
KVR_MORPH3X3_ROI(Dilate3x3_32f_AC4, Kvr32f)
#undef KVR_MORPH3X3_ROW
#undef KVR_MORPH3X3_ROI
KvrStatus ownErodeDilate3x3Check(const void* pSrc, int srcStep, const void* pDst, int dstStep, KvriSize roiSize,
                                 int elemSize, int channels);
KvrStatus ownErodeDilate3x3ICheck(const void* pSrcDst, int srcDstStep, KvriSize roiSize, int elemSize, int channels);

// Minimum and maximum filters: destination-row kernels (slot 0 of the row-extreme block, the
// distance between slots in elements, destination row, length in elements, slot count). The
// ARow kernels take slots of four samples a pixel and leave every fourth (alpha) as it was.
#define KVR_MINMAX_ROW(name, T) void name(const T* pSlots, int slotLen, T* pDstRow, int len, int slots);
KVR_MINMAX_ROW(ownkvriFilterMax_8u_Row, Kvr8u)
KVR_MINMAX_ROW(ownkvriFilterMax_8u_ARow, Kvr8u)
KVR_MINMAX_ROW(ownkvriFilterMax_16s_Row, Kvr16s)
KVR_MINMAX_ROW(ownkvriFilterMax_16s_ARow, Kvr16s)
KVR_MINMAX_ROW(ownkvriFilterMax_32f_Row, Kvr32f)
KVR_MINMAX_ROW(ownkvriFilterMax_32f_ARow, Kvr32f)
KVR_MINMAX_ROW(ownkvriFilterMin_8u_Row, Kvr8u)
KVR_MINMAX_ROW(ownkvriFilterMin_8u_ARow, Kvr8u)
KVR_MINMAX_ROW(ownkvriFilterMin_16s_Row, Kvr16s)
KVR_MINMAX_ROW(ownkvriFilterMin_16s_ARow, Kvr16s)
KVR_MINMAX_ROW(ownkvriFilterMin_32f_Row, Kvr32f)
KVR_MINMAX_ROW(ownkvriFilterMin_32f_ARow, Kvr32f)
#undef KVR_MINMAX_ROW

// Erosion and dilation with a mask: checks, mask-word builders and row kernels (window top-left
// of the row's first output, source step, output row, width in pixels, mask words, mask size).
KvrStatus ownErodeDilateCheck(const void* pSrc, int srcStep, const void* pDst, int dstStep, KvriSize roiSize,
                              int elemSize, int channels, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KvrStatus ownErodeDilateICheck(const void* pSrcDst, int srcDstStep, KvriSize roiSize, int elemSize, int channels,
                               const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
Kvr64s* CreateErodeKernel_8u(const Kvr8u* pMask, int maskW, int maskH, void* pStackArea, int* pAllocated);
Kvr64s* CreateDilateKernel_8u(const Kvr8u* pMask, int maskW, int maskH, void* pStackArea, int* pAllocated);
Kvr64s* CreateErodeKernel_32f(const Kvr8u* pMask, int maskW, int maskH, void* pStackArea, int* pAllocated);
#define KVR_MASK_ROW(name, T) \
  void name(const T* pSrcWin, int srcStep, T* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH);
KVR_MASK_ROW(Erode_8u_C1S, Kvr8u)
KVR_MASK_ROW(Erode_8u_C3S, Kvr8u)
KVR_MASK_ROW(Erode_8u_AC4S, Kvr8u)
KVR_MASK_ROW(Dilate_8u_C1S, Kvr8u)
KVR_MASK_ROW(Dilate_8u_C3S, Kvr8u)
KVR_MASK_ROW(Dilate_8u_AC4S, Kvr8u)
KVR_MASK_ROW(Erode_32f_C1S, Kvr32f)
KVR_MASK_ROW(Erode_32f_C3S, Kvr32f)
KVR_MASK_ROW(Erode_32f_AC4S, Kvr32f)
KVR_MASK_ROW(Dilate_32f_C1S, Kvr32f)
KVR_MASK_ROW(Dilate_32f_C3S, Kvr32f)
KVR_MASK_ROW(Dilate_32f_AC4S, Kvr32f)
#undef KVR_MASK_ROW

}  // namespace kvr

#endif  // KVRI_RANK_MORPH_H
