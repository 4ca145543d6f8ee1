// kvri/rank/ErodeDilate3x3.cpp: kvriErode3x3_*, kvriDilate3x3_*: every colour sample becomes the
// minimum (erosion) or maximum (dilation) of its channel over the 3x3 block centred on it.
//
// Checks, steps before sizes: pointers -8, steps -14, size -6, then -37 when a source row of
// width + 2 pixels (in place: the one step) or a destination row of width pixels is longer
// than its step (products in 64 bits); in place, then the ring (-9). Nothing is written on
// failure. Reads: the (width + 2) pixels of each of the height + 2 window rows around the ROI
// and nothing else; the destination's colour samples are written, its alpha samples keep their
// value (packed blocks write back what they read there).
//
// Both types are separable: the extreme of the three rows of every window column, then that of
// three neighbouring columns, so every result is one of its nine samples.
//  - 8u: exact byte extremes, packed, a row at a time in chunks whose column extremes stay on
//    the stack.
//  - 32f: compared as the x87 unit compares, folding pairs (earlier, later): erosion keeps the
//    earlier only when it is less, dilation the later when the earlier is less or equal, so a
//    NaN yields the later operand in erosion and the earlier in dilation. A column folds its
//    top, middle and bottom samples; an output folds ring slots 0, 1, 2, where window column c
//    lives in slot c mod 3, so the column order of the fold turns with the pixel. That order
//    decides the +-0 and NaN outcomes. A signalling NaN result comes out quiet, as from the unit.
// In place: output rows go to a ring of two 16-byte-aligned rows; each is copied back once no
// later window reads its image row (C1/C3 with the vector copy, AC4 colour samples only).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/float_bits.h"
#include "common/malloc.h"
#include "common/pk.h"
#include "common/sse.h"
#include "kvri/frame/walk.h"
#include "kvri/rank/morph.h"
#include "kvri_morphology.h"

namespace kvr {
namespace {

using morph::Hi;
using morph::Lo;

// Output samples per chunk of a row: whole pixels of 3 and 4 samples, whole vectors.
constexpr size_t kChunk = 960;

// ---- 8u ------------------------------------------------------------------------------------------
// One output row: column extremes of window bytes [o, o + len + 2P) of the three window rows
// (all inside the (width + 2) P bytes of each), then the extreme of the columns at k, k + P and
// k + 2P for output byte k. Vector blocks stop where a load would pass the chunk's bytes; the
// rest runs byte by byte.
template <class X, int P> void ext3x3_8u_row(const Kvr8u* win, int ss, Kvr8u* dst, int w) {
  constexpr size_t N = pk::kBytes;
  alignas(16) Kvr8u col[kChunk + 2 * 4];
  const Kvr8u* r0 = win;
  const Kvr8u* r1 = byte_offset(win, ss);
  const Kvr8u* r2 = byte_offset(win, 2 * ptrdiff_t(ss));
  const size_t n = size_t(w) * P;
  for (size_t o = 0; o < n; o += kChunk) {
    const size_t len = std::min(kChunk, n - o), m = len + 2 * P;
    size_t j = 0;
    for (; j + N <= m; j += N) {
      const pk::V v = X::template many<Kvr8u>(pk::loadu(r0 + o + j), pk::loadu(r1 + o + j));
      pk::storeu(col + j, X::template many<Kvr8u>(v, pk::loadu(r2 + o + j)));
    }
    for (; j < m; ++j) col[j] = X::one(X::one(r0[o + j], r1[o + j]), r2[o + j]);
    size_t k = 0;
    for (; k + N <= len; k += N) {
      const pk::V v = X::template many<Kvr8u>(pk::loadu(col + k), pk::loadu(col + k + P));
      morph::store_block<Kvr8u, P>(dst + o + k, X::template many<Kvr8u>(v, pk::loadu(col + k + 2 * P)));
    }
    for (; k < len; ++k)
      if (P != 4 || k % 4 != 3) dst[o + k] = X::one(X::one(col[k], col[k + P]), col[k + 2 * P]);
  }
}

template <class X, int P> void ext3x3_8u_roi(const Kvr8u* win, int ss, Kvr8u* dst, int ds, int w, int h) {
  pk::Scope scope;
  for (int y = 0; y < h; ++y) ext3x3_8u_row<X, P>(byte_offset(win, ptrdiff_t(ss) * y), ss, byte_offset(dst, ptrdiff_t(ds) * y), w);
}

// ---- 32f on patterns (both flavours) ---------------------------------------------------------------
struct ErodeF {
  static uint32_t fold(uint32_t e, uint32_t l) { return fbits::lt(e, l) ? e : l; }
};
struct DilateF {
  static uint32_t fold(uint32_t e, uint32_t l) { return fbits::le(e, l) ? l : e; }
};
inline uint32_t at(const float* p, size_t i) { return fbits::bits_of(p + i); }

// The ring as the rule states it, one channel at a time: slots 0..2 take window columns 0..2,
// then column x + 2 replaces column x - 1 in slot (x + 2) mod 3.
template <class F, int P> void ext3x3_32f_patterns(const float* win, int ss, float* dst, int w) {
  const float* r0 = win;
  const float* r1 = byte_offset(win, ss);
  const float* r2 = byte_offset(win, 2 * ptrdiff_t(ss));
  constexpr int C = P == 4 ? 3 : P;
  for (int c = 0; c < C; ++c) {
    auto column = [&](int j) {
      const size_t i = size_t(j) * P + size_t(c);
      return F::fold(F::fold(at(r0, i), at(r1, i)), at(r2, i));
    };
    uint32_t slot[3] = {column(0), column(1), column(2)};
    fbits::put_bits(dst + c, fbits::quieten(F::fold(F::fold(slot[0], slot[1]), slot[2])));
    for (int x = 1; x < w; ++x) {
      slot[(x + 2) % 3] = column(x + 2);
      fbits::put_bits(dst + size_t(x) * P + size_t(c), fbits::quieten(F::fold(F::fold(slot[0], slot[1]), slot[2])));
    }
  }
}

// fold3: the output of pixel x from its columns a = x, b = x + 1, c = x + 2 in slot order: slot 0
// holds the column whose index is a multiple of 3.
template <class F, class V> inline V fold3(V a, V b, V c, int phase) {
  switch (phase) {
    case 0: return F::fold(F::fold(a, b), c);
    case 1: return F::fold(F::fold(c, a), b);
    default: return F::fold(F::fold(b, c), a);
  }
}

#if KVR_SSE2
// ---- 32f in SSE2 lanes (x86_64) -----------------------------------------------------------------------
// Same bits as the patterns: MINPS a, b yields a where a < b and b otherwise (equal values and a
// NaN on either side included), which is the erosion fold; CMPNLEPS is true where e <= l is false
// (NaN included), so selecting e there and l elsewhere is the dilation fold. Nothing is computed,
// only selected, and with denormals-are-zero cleared for the call (sse::Scope) a compare of
// denormals is exact, as on the x87 unit; NaNs keep their payload and are quietened at the store.
struct ErodeS {
  static __m128 fold(__m128 e, __m128 l) { return _mm_min_ps(e, l); }
};
struct DilateS {
  static __m128 fold(__m128 e, __m128 l) {
    return morph::select_ps(_mm_cmpnle_ps(e, l), e, l);
  }
};

template <class F, class FS, int P> void ext3x3_32f_sse(const float* win, int ss, float* dst, int w) {
  sse::Scope csr(x87::cw());
  alignas(16) float col[kChunk + 2 * 4];
  const float* r0 = win;
  const float* r1 = byte_offset(win, ss);
  const float* r2 = byte_offset(win, 2 * ptrdiff_t(ss));
  // Lane l of a block that starts at sample s of the row belongs to pixel (s + l) / P, whose
  // fold order is that pixel mod 3: one set of three lane masks for each s mod 3P.
  __m128 sel[3 * P][3];
  for (int s = 0; s < 3 * P; ++s)
    for (int ph = 0; ph < 3; ++ph) {
      alignas(16) uint32_t m[4];
      for (int l = 0; l < 4; ++l) m[l] = ((s + l) / P) % 3 == ph ? 0xFFFFFFFFu : 0;
      sel[s][ph] = _mm_load_ps(reinterpret_cast<const float*>(m));
    }
  // Column extremes that are neither a zero nor a NaN compare unequal unless their bits are
  // equal, so for a chunk without such a colour sample every fold order gives the same bits
  // and one order serves all lanes (a chunk starts on a pixel; lane 3 of an AC4 block is alpha).
  const __m128i mag = _mm_set1_epi32(int(fbits::kMag)), inf = _mm_set1_epi32(int(fbits::kInf));
  const __m128i colour = P == 4 ? _mm_set_epi32(0, -1, -1, -1) : _mm_set1_epi32(-1);
  const size_t n = size_t(w) * P;
  for (size_t o = 0; o < n; o += kChunk) {
    const size_t len = std::min(kChunk, n - o), m = len + 2 * P;
    __m128i odd = _mm_setzero_si128();
    size_t j = 0;
    for (; j + 4 <= m; j += 4) {
      const __m128 v = FS::fold(FS::fold(_mm_loadu_ps(r0 + o + j), _mm_loadu_ps(r1 + o + j)), _mm_loadu_ps(r2 + o + j));
      const __m128i t = _mm_and_si128(_mm_castps_si128(v), mag);
      odd = _mm_or_si128(odd, _mm_and_si128(colour, _mm_or_si128(_mm_cmpeq_epi32(t, _mm_setzero_si128()), _mm_cmpgt_epi32(t, inf))));
      _mm_store_ps(col + j, v);
    }
    bool special = _mm_movemask_epi8(odd) != 0;
    for (; j < m; ++j) {
      const uint32_t v = F::fold(F::fold(at(r0, o + j), at(r1, o + j)), at(r2, o + j));
      if ((P != 4 || j % 4 != 3) && ((v & fbits::kMag) == 0 || fbits::is_nan(v))) special = true;
      fbits::put_bits(col + j, v);
    }
    size_t k = 0;
    if (!special)
      for (; k + 4 <= len; k += 4) {
        const __m128 v = FS::fold(FS::fold(_mm_loadu_ps(col + k), _mm_loadu_ps(col + k + P)), _mm_loadu_ps(col + k + 2 * P));
        if constexpr (P == 4) {
          morph::put_colour(dst + o + k, reinterpret_cast<const float*>(&v), 1);
        } else {
          _mm_storeu_ps(dst + o + k, v);
        }
      }
    for (; k + 4 <= len; k += 4) {
      const __m128 a = _mm_loadu_ps(col + k), b = _mm_loadu_ps(col + k + P), c = _mm_loadu_ps(col + k + 2 * P);
      const __m128* ms = sel[(o + k) % (3 * P)];
      __m128 v = _mm_or_ps(_mm_or_ps(_mm_and_ps(ms[0], fold3<FS>(a, b, c, 0)), _mm_and_ps(ms[1], fold3<FS>(a, b, c, 1))),
                           _mm_and_ps(ms[2], fold3<FS>(a, b, c, 2)));
      v = morph::quiet_ps(v);
      if constexpr (P == 4) {
        morph::put_colour(dst + o + k, reinterpret_cast<const float*>(&v), 1);
      } else {
        _mm_storeu_ps(dst + o + k, v);
      }
    }
    for (; k < len; ++k) {
      if (P == 4 && k % 4 == 3) continue;
      const int phase = int(((o + k) / P) % 3);
      fbits::put_bits(dst + o + k, fbits::quieten(fold3<F>(at(col, k), at(col, k + P), at(col, k + 2 * P), phase)));
    }
  }
}
#endif

template <class F, int P> void ext3x3_32f_row_way(morph::Way way, const float* win, int ss, float* dst, int w) {
#if KVR_SSE2
  if (way == morph::Way::Sse2) {
    if constexpr (std::is_same_v<F, ErodeF>) ext3x3_32f_sse<F, ErodeS, P>(win, ss, dst, w);
    else ext3x3_32f_sse<F, DilateS, P>(win, ss, dst, w);
    return;
  }
#endif
  (void)way;
  ext3x3_32f_patterns<F, P>(win, ss, dst, w);
}

// The lanes where the flavour has them.
constexpr morph::Way kWay = sse::kHave ? morph::Way::Sse2 : morph::Way::Patterns;
template <class F, int P> void ext3x3_32f_row(const float* win, int ss, float* dst, int w) {
  ext3x3_32f_row_way<F, P>(kWay, win, ss, dst, w);
}
template <class F, int P> void ext3x3_32f_roi(const float* win, int ss, float* dst, int ds, int w, int h) {
  for (int y = 0; y < h; ++y) ext3x3_32f_row<F, P>(byte_offset(win, ptrdiff_t(ss) * y), ss, byte_offset(dst, ptrdiff_t(ds) * y), w);
}

// ---- forms ---------------------------------------------------------------------------------------
template <class T> using RoiKernel = void (*)(const T*, int, T*, int, int, int);
template <class T> using RowKernel = void (*)(const T*, int, T*, int);

// The window top-left of the ROI: one row up and one pixel left.
template <class T, int P> inline const T* window(const T* p, int step) {
  return byte_offset(p, -ptrdiff_t(step) - ptrdiff_t(P * sizeof(T)));
}

template <class T, int P> KvrStatus morph3x3_form(RoiKernel<T> kernel, const T* pSrc, int ss, T* pDst, int ds, KvriSize roi) {
  if (KvrStatus s = ownErodeDilate3x3Check(pSrc, ss, pDst, ds, roi, int(sizeof(T)), P)) return s;
  kernel(window<T, P>(pSrc, ss), ss, pDst, ds, roi.width, roi.height);
  return kvrStatusOk;
}

// In place: row y of the output goes to ring slot y & 1; before row y is computed, the slot's
// row y - 2 is copied back (windows from row y on read image rows y - 1 and below only).
template <class T, int P> KvrStatus morph3x3_inplace(RowKernel<T> kernel, T* p, int s, KvriSize roi) {
  if (KvrStatus st = ownErodeDilate3x3ICheck(p, s, roi, int(sizeof(T)), P)) return st;
  pk::Scope scope;
  const int w = roi.width, h = roi.height;
  const uint64_t slotBytes = morph::round_up(uint64_t(w) * P * sizeof(T), 16);
  Scratch<uint8_t> ring(2 * slotBytes);
  if (!ring) return kvrStatusOutOfMemory;
  T* slot[2] = {reinterpret_cast<T*>(ring.get()), reinterpret_cast<T*>(ring.get() + slotBytes)};
  const T* win = window<T, P>(p, s);
  auto compute = [&](int y) { kernel(byte_offset(win, ptrdiff_t(s) * y), s, slot[y & 1], w); };
  auto back = [&](int y) { morph::copy_back<T, P>(slot[y & 1], byte_offset(p, ptrdiff_t(s) * y), w); };
  compute(0);
  if (h > 1) compute(1);
  for (int y = 2; y < h; ++y) {
    back(y - 2);
    compute(y);
  }
  if (h > 1) back(h - 2);
  back(h - 1);
  return kvrStatusOk;
}

}  // namespace

// ---- checks --------------------------------------------------------------------------------------
KvrStatus ownErodeDilate3x3Check(const void* pSrc, int srcStep, const void* pDst, int dstStep, KvriSize roiSize,
                                 int elemSize, int channels) {
  if (KvrStatus s = check_image_steps_first(roiSize, {srcStep, dstStep}, pSrc, pDst)) return s;
  if (morph::longer_than(roiSize.width, 2, channels, elemSize, srcStep) ||
      morph::longer_than(roiSize.width, 0, channels, elemSize, dstStep))
    return kvrStatusStepTooShort;
  return kvrStatusOk;
}
KvrStatus ownErodeDilate3x3ICheck(const void* pSrcDst, int srcDstStep, KvriSize roiSize, int elemSize, int channels) {
  if (KvrStatus s = check_image_steps_first(roiSize, {srcDstStep}, pSrcDst)) return s;
  if (morph::longer_than(roiSize.width, 2, channels, elemSize, srcDstStep)) return kvrStatusStepTooShort;
  return kvrStatusOk;
}

void morph::ext3x3_32f_row(Way way, bool dilate, int ch, const float* win, int srcStep, float* dst, int width) {
  switch (ch * 2 + int(dilate)) {
    case 2: ext3x3_32f_row_way<ErodeF, 1>(way, win, srcStep, dst, width); break;
    case 3: ext3x3_32f_row_way<DilateF, 1>(way, win, srcStep, dst, width); break;
    case 6: ext3x3_32f_row_way<ErodeF, 3>(way, win, srcStep, dst, width); break;
    case 7: ext3x3_32f_row_way<DilateF, 3>(way, win, srcStep, dst, width); break;
    case 8: ext3x3_32f_row_way<ErodeF, 4>(way, win, srcStep, dst, width); break;
    default: ext3x3_32f_row_way<DilateF, 4>(way, win, srcStep, dst, width); break;
  }
}

// ---- kernels ---------------------------------------------------------------------------------------
void Erode3x3_8u_C1S(const Kvr8u* pWin, int srcStep, Kvr8u* pDstRow, int width) { ext3x3_8u_row<Lo, 1>(pWin, srcStep, pDstRow, width); }
void Erode3x3_8u_C3S(const Kvr8u* pWin, int srcStep, Kvr8u* pDstRow, int width) { ext3x3_8u_row<Lo, 3>(pWin, srcStep, pDstRow, width); }
void Erode3x3_8u_AC4S(const Kvr8u* pWin, int srcStep, Kvr8u* pDstRow, int width) { ext3x3_8u_row<Lo, 4>(pWin, srcStep, pDstRow, width); }
void Dilate3x3_8u_C1S(const Kvr8u* pWin, int srcStep, Kvr8u* pDstRow, int width) { ext3x3_8u_row<Hi, 1>(pWin, srcStep, pDstRow, width); }
void Dilate3x3_8u_C3S(const Kvr8u* pWin, int srcStep, Kvr8u* pDstRow, int width) { ext3x3_8u_row<Hi, 3>(pWin, srcStep, pDstRow, width); }
void Dilate3x3_8u_AC4S(const Kvr8u* pWin, int srcStep, Kvr8u* pDstRow, int width) { ext3x3_8u_row<Hi, 4>(pWin, srcStep, pDstRow, width); }
void Erode3x3_32f_C1S(const Kvr32f* pWin, int srcStep, Kvr32f* pDstRow, int width) { ext3x3_32f_row<ErodeF, 1>(pWin, srcStep, pDstRow, width); }
void Erode3x3_32f_C3S(const Kvr32f* pWin, int srcStep, Kvr32f* pDstRow, int width) { ext3x3_32f_row<ErodeF, 3>(pWin, srcStep, pDstRow, width); }
void Erode3x3_32f_AC4S(const Kvr32f* pWin, int srcStep, Kvr32f* pDstRow, int width) { ext3x3_32f_row<ErodeF, 4>(pWin, srcStep, pDstRow, width); }
void Dilate3x3_32f_C1S(const Kvr32f* pWin, int srcStep, Kvr32f* pDstRow, int width) { ext3x3_32f_row<DilateF, 1>(pWin, srcStep, pDstRow, width); }
void Dilate3x3_32f_C3S(const Kvr32f* pWin, int srcStep, Kvr32f* pDstRow, int width) { ext3x3_32f_row<DilateF, 3>(pWin, srcStep, pDstRow, width); }
void Dilate3x3_32f_AC4S(const Kvr32f* pWin, int srcStep, Kvr32f* pDstRow, int width) { ext3x3_32f_row<DilateF, 4>(pWin, srcStep, pDstRow, width); }

void Erode3x3_8u_C1(const Kvr8u* pWin, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) { ext3x3_8u_roi<Lo, 1>(pWin, srcStep, pDst, dstStep, width, height); }
void Erode3x3_8u_C3(const Kvr8u* pWin, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) { ext3x3_8u_roi<Lo, 3>(pWin, srcStep, pDst, dstStep, width, height); }
void Erode3x3_8u_AC4(const Kvr8u* pWin, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) { ext3x3_8u_roi<Lo, 4>(pWin, srcStep, pDst, dstStep, width, height); }
void Dilate3x3_8u_C1(const Kvr8u* pWin, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) { ext3x3_8u_roi<Hi, 1>(pWin, srcStep, pDst, dstStep, width, height); }
void Dilate3x3_8u_C3(const Kvr8u* pWin, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) { ext3x3_8u_roi<Hi, 3>(pWin, srcStep, pDst, dstStep, width, height); }
void Dilate3x3_8u_AC4(const Kvr8u* pWin, int srcStep, Kvr8u* pDst, int dstStep, int width, int height) { ext3x3_8u_roi<Hi, 4>(pWin, srcStep, pDst, dstStep, width, height); }
void Erode3x3_32f_C1(const Kvr32f* pWin, int srcStep, Kvr32f* pDst, int dstStep, int width, int height) { ext3x3_32f_roi<ErodeF, 1>(pWin, srcStep, pDst, dstStep, width, height); }
void Erode3x3_32f_C3(const Kvr32f* pWin, int srcStep, Kvr32f* pDst, int dstStep, int width, int height) { ext3x3_32f_roi<ErodeF, 3>(pWin, srcStep, pDst, dstStep, width, height); }
void Erode3x3_32f_AC4(const Kvr32f* pWin, int srcStep, Kvr32f* pDst, int dstStep, int width, int height) { ext3x3_32f_roi<ErodeF, 4>(pWin, srcStep, pDst, dstStep, width, height); }
void Dilate3x3_32f_C1(const Kvr32f* pWin, int srcStep, Kvr32f* pDst, int dstStep, int width, int height) { ext3x3_32f_roi<DilateF, 1>(pWin, srcStep, pDst, dstStep, width, height); }
void Dilate3x3_32f_C3(const Kvr32f* pWin, int srcStep, Kvr32f* pDst, int dstStep, int width, int height) { ext3x3_32f_roi<DilateF, 3>(pWin, srcStep, pDst, dstStep, width, height); }
void Dilate3x3_32f_AC4(const Kvr32f* pWin, int srcStep, Kvr32f* pDst, int dstStep, int width, int height) { ext3x3_32f_roi<DilateF, 4>(pWin, srcStep, pDst, dstStep, width, height); }

}  // namespace kvr

// ---- exports ---------------------------------------------------------------------------------------
#define KVR_MORPH3X3(name, kernel, T, P)                                                              \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize) {     \
    return kvr::morph3x3_form<T, P>(kernel, pSrc, srcStep, pDst, dstStep, roiSize);                    \
  }
#define KVR_MORPH3X3_I(name, kernel, T, P)                                                            \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize) {                            \
    return kvr::morph3x3_inplace<T, P>(kernel, pSrcDst, srcDstStep, roiSize);                          \
  }
KVR_MORPH3X3(kvriErode3x3_8u_C1R, kvr::Erode3x3_8u_C1, Kvr8u, 1)
KVR_MORPH3X3(kvriErode3x3_8u_C3R, kvr::Erode3x3_8u_C3, Kvr8u, 3)
KVR_MORPH3X3(kvriErode3x3_8u_AC4R, kvr::Erode3x3_8u_AC4, Kvr8u, 4)
KVR_MORPH3X3(kvriDilate3x3_8u_C1R, kvr::Dilate3x3_8u_C1, Kvr8u, 1)
KVR_MORPH3X3(kvriDilate3x3_8u_C3R, kvr::Dilate3x3_8u_C3, Kvr8u, 3)
KVR_MORPH3X3(kvriDilate3x3_8u_AC4R, kvr::Dilate3x3_8u_AC4, Kvr8u, 4)
KVR_MORPH3X3(kvriErode3x3_32f_C1R, kvr::Erode3x3_32f_C1, Kvr32f, 1)
KVR_MORPH3X3(kvriErode3x3_32f_C3R, kvr::Erode3x3_32f_C3, Kvr32f, 3)
KVR_MORPH3X3(kvriErode3x3_32f_AC4R, kvr::Erode3x3_32f_AC4, Kvr32f, 4)
KVR_MORPH3X3(kvriDilate3x3_32f_C1R, kvr::Dilate3x3_32f_C1, Kvr32f, 1)
KVR_MORPH3X3(kvriDilate3x3_32f_C3R, kvr::Dilate3x3_32f_C3, Kvr32f, 3)
KVR_MORPH3X3(kvriDilate3x3_32f_AC4R, kvr::Dilate3x3_32f_AC4, Kvr32f, 4)
KVR_MORPH3X3_I(kvriErode3x3_8u_C1IR, kvr::Erode3x3_8u_C1S, Kvr8u, 1)
KVR_MORPH3X3_I(kvriErode3x3_8u_C3IR, kvr::Erode3x3_8u_C3S, Kvr8u, 3)
KVR_MORPH3X3_I(kvriErode3x3_8u_AC4IR, kvr::Erode3x3_8u_AC4S, Kvr8u, 4)
KVR_MORPH3X3_I(kvriDilate3x3_8u_C1IR, kvr::Dilate3x3_8u_C1S, Kvr8u, 1)
KVR_MORPH3X3_I(kvriDilate3x3_8u_C3IR, kvr::Dilate3x3_8u_C3S, Kvr8u, 3)
KVR_MORPH3X3_I(kvriDilate3x3_8u_AC4IR, kvr::Dilate3x3_8u_AC4S, Kvr8u, 4)
KVR_MORPH3X3_I(kvriErode3x3_32f_C1IR, kvr::Erode3x3_32f_C1S, Kvr32f, 1)
KVR_MORPH3X3_I(kvriErode3x3_32f_C3IR, kvr::Erode3x3_32f_C3S, Kvr32f, 3)
KVR_MORPH3X3_I(kvriErode3x3_32f_AC4IR, kvr::Erode3x3_32f_AC4S, Kvr32f, 4)
KVR_MORPH3X3_I(kvriDilate3x3_32f_C1IR, kvr::Dilate3x3_32f_C1S, Kvr32f, 1)
KVR_MORPH3X3_I(kvriDilate3x3_32f_C3IR, kvr::Dilate3x3_32f_C3S, Kvr32f, 3)
KVR_MORPH3X3_I(kvriDilate3x3_32f_AC4IR, kvr::Dilate3x3_32f_AC4S, Kvr32f, 4)
