// kvri/rank/ErodeDilate.cpp: kvriErode_*, kvriDilate_*: each colour sample becomes the minimum
// (erosion) or maximum (dilation) of its channel over the members of a caller's mask: mask
// element (i, j) lies on source pixel (x - ax + j, y - ay + i) for destination pixel (x, y)
// (not mirrored), and a non-zero mask byte makes it a member.
//
// Checks, steps before sizes: pSrc, pDst, pMask -8; steps -14; size -6; mask size -33; a mask
// without a non-zero byte (found with kvriMax_8u_C1R) -59, before the anchor -34; then -37 when
// a source row of width + maskW - 1 pixels (in place: the one step) or a destination row of
// width pixels is longer than its step. All sizes and products are formed in 64 bits, so none
// wraps into a passing check or a short block. Then the in-place ring and the mask words (-9).
// The packed state is cleared on every return, the failing ones included.
//
// Mask words: one 64-bit word per mask element, built once a call: 8u erosion 0 for a member
// and all ones otherwise, 8u dilation the reverse, 32f (both) as 8u erosion. They go in a
// stack area for at most 64 elements (the true count), in an allocated block beyond that.
// Row kernels fold the members into each packed block of outputs: they list the members' offsets
// from the words, and fold every element with its word (OR for a minimum, AND for a maximum of
// 8u, the word as a keep mask for 32f) for masks with too many members to list.
//  - 8u: exact unsigned byte extremes.
//  - 32f: ordered by the totalOrder key of each pattern (b ^ ((b >>arith 31) >>logic 1), compared
//    as signed), with no float arithmetic, so every result is a member's exact bits or the start
//    value: erosion starts at the largest finite float, dilation at the lowest, which therefore
//    come out of windows whose members all lie beyond them (all +inf or positive NaNs for an
//    erosion, all -inf or negative NaNs for a dilation).
// In place: finished rows wait in a ring of min(height, ay + 1) rows of 16-byte-aligned length
// until no later window reads their image rows; exactly the ROI's rows are written back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/float_bits.h"
#include "common/malloc.h"
#include "common/pk.h"
#include "kvri/frame/walk.h"
#include "kvri/rank/morph.h"
#include "kvri_morphology.h"
#include "kvri_stats.h"

namespace kvr {
namespace {

using morph::Hi;
using morph::Lo;

// ---- members ---------------------------------------------------------------------------------------
// Members: the byte offsets (from the window top-left) of the elements whose word marks a
// member, for masks with up to kListed members; `listed` false means more.
constexpr int kListed = 512;
struct Members {
  ptrdiff_t off[kListed];
  int n = 0;
  bool listed = true;
  // memberWord: the word value that marks a member.
  Members(const Kvr64s* words, int mW, int mH, int srcStep, int pixelBytes, Kvr64s memberWord) {
    for (int i = 0; i < mH; ++i)
      for (int j = 0; j < mW; ++j) {
        if (words[size_t(i) * size_t(mW) + size_t(j)] != memberWord) continue;
        if (n == kListed) {
          listed = false;
          return;
        }
        off[n++] = ptrdiff_t(i) * srcStep + ptrdiff_t(j) * pixelBytes;
      }
  }
};

// ---- 8u row kernels -----------------------------------------------------------------------------
// Output byte k takes source byte k + j*ch of window row i for member (i, j). Blocks stop where a
// load would pass a window row (for AC4 its last colour byte); the rest runs byte by byte.
template <class X, int ch> void mask_row_8u(const Kvr8u* src, int ss, Kvr8u* dst, int w, const Kvr64s* words, int mW, int mH) {
  constexpr bool kErode = std::is_same_v<X, Lo>;
  constexpr size_t N = pk::kBytes;
  const Kvr8u start = kErode ? 255 : 0;
  const Members mem(words, mW, mH, ss, ch, kErode ? 0 : -1);
  const size_t n = size_t(w) * ch, lim = ch == 4 ? n - 1 : n;
  // with: a source byte or block folded with its word (a non-member becomes the neutral value).
  auto with = [](pk::V v, Kvr64s word) { return kErode ? pk::or_(v, pk::set1_64(word)) : pk::and_(v, pk::set1_64(word)); };
  size_t k = 0;
  if (mem.listed)
    for (; k + 4 * N <= lim; k += 4 * N) {
      pk::V acc[4];
      morph::fold_blocks<4, X, Kvr8u>(acc, mem.n, [&](int m) { return src + mem.off[m] + k; });
      for (size_t q = 0; q < 4; ++q) morph::store_block<Kvr8u, ch>(dst + k + q * N, acc[q]);
    }
  for (; k + N <= lim; k += N) {
    pk::V acc = pk::set1_8(int8_t(start));
    if (mem.listed) {
      for (int m = 0; m < mem.n; ++m) acc = X::template many<Kvr8u>(acc, pk::loadu(src + mem.off[m] + k));
    } else {
      for (int i = 0; i < mH; ++i)
        for (int j = 0; j < mW; ++j)
          acc = X::template many<Kvr8u>(acc, with(pk::loadu(byte_offset(src, ptrdiff_t(i) * ss) + size_t(j) * ch + k),
                                                  words[size_t(i) * size_t(mW) + size_t(j)]));
    }
    morph::store_block<Kvr8u, ch>(dst + k, acc);
  }
  for (; k < n; ++k) {
    if (ch == 4 && k % 4 == 3) continue;
    Kvr8u acc = start;
    if (mem.listed) {
      for (int m = 0; m < mem.n; ++m) acc = X::one(acc, src[mem.off[m] + ptrdiff_t(k)]);
    } else {
      for (int i = 0; i < mH; ++i)
        for (int j = 0; j < mW; ++j) {
          const Kvr8u word = Kvr8u(words[size_t(i) * size_t(mW) + size_t(j)]);
          const Kvr8u v = byte_offset(src, ptrdiff_t(i) * ss)[size_t(j) * ch + k];
          acc = X::one(acc, Kvr8u(kErode ? (v | word) : (v & word)));
        }
    }
    dst[k] = acc;
  }
}

// ---- 32f row kernels --------------------------------------------------------------------------------
// Keys: the totalOrder key of a pattern, its own inverse. Erosion keeps the lower key, dilation
// the higher, from the start key of the largest (0x7F7FFFFF) or the lowest (0xFF7FFFFF, key
// 0x80800000) finite float. Blocks of four samples (one vector on x86_64, two on x86).
inline pk::V key(pk::V b) { return pk::xor_(b, pk::srl32(pk::sra32(b, 31), 1)); }
template <bool kErode> inline pk::V take(pk::V acc, pk::V k) {
  return kErode ? pk::select(pk::cmpgt_s32(acc, k), k, acc) : pk::select(pk::cmpgt_s32(k, acc), k, acc);
}
// take_unless: as take, but the word (all ones for a non-member) keeps the accumulator.
template <bool kErode> inline pk::V take_unless(pk::V acc, pk::V k, pk::V word) {
  const pk::V keep = pk::or_(kErode ? pk::cmpgt_s32(k, acc) : pk::cmpgt_s32(acc, k), word);
  return pk::select(keep, acc, k);
}
template <bool kErode, int ch> void mask_row_32f(const float* src, int ss, float* dst, int w, const Kvr64s* words, int mW, int mH) {
  constexpr size_t N = size_t(pk::lanes<int32_t>), G = 4 / N;
  const int32_t start = kErode ? 0x7F7FFFFF : int32_t(0x80800000u);
  const Members mem(words, mW, mH, ss, ch * 4, 0);
  const size_t n = size_t(w) * ch, lim = ch == 4 ? n - 1 : n;
  size_t k = 0;
  for (; k + 4 <= lim; k += 4) {
    pk::V acc[G];
    for (size_t g = 0; g < G; ++g) acc[g] = pk::set1_32(start);
    if (mem.listed) {
      for (int m = 0; m < mem.n; ++m) {
        const float* p = byte_offset(src, mem.off[m]) + k;
        for (size_t g = 0; g < G; ++g) acc[g] = take<kErode>(acc[g], key(pk::loadu(p + g * N)));
      }
    } else {
      for (int i = 0; i < mH; ++i)
        for (int j = 0; j < mW; ++j) {
          const float* p = byte_offset(src, ptrdiff_t(i) * ss) + size_t(j) * ch + k;
          const pk::V word = pk::set1_64(words[size_t(i) * size_t(mW) + size_t(j)]);
          for (size_t g = 0; g < G; ++g) acc[g] = take_unless<kErode>(acc[g], key(pk::loadu(p + g * N)), word);
        }
    }
    alignas(16) float out[4];
    for (size_t g = 0; g < G; ++g) pk::storeu(out + g * N, key(acc[g]));
    if constexpr (ch == 4) morph::put_colour(dst + k, out, 1);
    else std::memcpy(dst + k, out, sizeof out);
  }
  for (; k < n; ++k) {
    if (ch == 4 && k % 4 == 3) continue;
    int32_t acc = start;
    auto meet = [&](const float* p) {
      const int32_t v = fbits::rank_key(fbits::bits_of(p));
      if (kErode ? v < acc : v > acc) acc = v;
    };
    if (mem.listed) {
      for (int m = 0; m < mem.n; ++m) meet(byte_offset(src, mem.off[m]) + k);
    } else {
      for (int i = 0; i < mH; ++i)
        for (int j = 0; j < mW; ++j)
          if (words[size_t(i) * size_t(mW) + size_t(j)] == 0) meet(byte_offset(src, ptrdiff_t(i) * ss) + size_t(j) * ch + k);
    }
    fbits::put_bits(dst + k, uint32_t(fbits::rank_key(uint32_t(acc))));
  }
}

// ---- mask words -----------------------------------------------------------------------------------------
// build_words: one word per mask byte, `member` for a non-zero byte and its complement for a
// zero one. The stack area serves a true count of at most 64 elements; a larger mask takes a
// block (the flag set to 1 first, also when the block cannot be had).
Kvr64s* build_words(const Kvr8u* mask, int mW, int mH, void* stackArea, int* allocated, Kvr64s member) {
  *allocated = 0;
  const uint64_t n = uint64_t(uint32_t(mW)) * uint64_t(uint32_t(mH));
  Kvr64s* d = static_cast<Kvr64s*>(stackArea);
  if (n > 64) {
    *allocated = 1;
    d = n > morph::kMaxCount ? nullptr : static_cast<Kvr64s*>(aligned_alloc_bytes(n * sizeof(Kvr64s)));
    if (!d) return nullptr;
  }
  for (uint64_t i = 0; i < n; ++i) d[i] = mask[i] ? member : ~member;
  return d;
}
// Words: the words of a call, released on every return path when they were allocated.
struct Words {
  alignas(16) Kvr64s area[64];
  int allocated = 0;
  Kvr64s* p = nullptr;
  ~Words() {
    if (allocated) aligned_free(p);
  }
};

// ---- forms -----------------------------------------------------------------------------------------
using Builder = Kvr64s* (*)(const Kvr8u*, int, int, void*, int*);
template <class T> using RowKernel = void (*)(const T*, int, T*, int, const Kvr64s*, int, int);

template <class T, int ch> inline const T* window(const T* p, int step, KvriPoint a) {
  return byte_offset(p, -ptrdiff_t(a.y) * step - ptrdiff_t(a.x) * ch * ptrdiff_t(sizeof(T)));
}

template <class T, int ch>
KvrStatus erode_dilate(Builder build, RowKernel<T> row, const T* pSrc, int ss, T* pDst, int ds, KvriSize roi,
                       const Kvr8u* pMask, KvriSize m, KvriPoint a) {
  pk::Scope scope;
  if (KvrStatus s = ownErodeDilateCheck(pSrc, ss, pDst, ds, roi, int(sizeof(T)), ch, pMask, m, a)) return s;
  Words words;
  words.p = build(pMask, m.width, m.height, words.area, &words.allocated);
  if (!words.p) return kvrStatusOutOfMemory;
  const T* win = window<T, ch>(pSrc, ss, a);
  for (int y = 0; y < roi.height; ++y)
    row(byte_offset(win, ptrdiff_t(ss) * y), ss, byte_offset(pDst, ptrdiff_t(ds) * y), roi.width, words.p, m.width, m.height);
  return kvrStatusOk;
}

// In place: output row y reads image rows y - ay .. y - ay + maskH - 1, so it may be written back
// once row y + ay + 1 is to be computed. Rows wait in a ring of R = min(height, ay + 1) rows;
// a ROI of height <= ay keeps all its rows and writes back just those.
template <class T, int ch>
KvrStatus erode_dilate_inplace(Builder build, RowKernel<T> row, T* p, int s, KvriSize roi, const Kvr8u* pMask, KvriSize m,
                               KvriPoint a) {
  pk::Scope scope;
  if (KvrStatus st = ownErodeDilateICheck(p, s, roi, int(sizeof(T)), ch, pMask, m, a)) return st;
  const int w = roi.width, h = roi.height, R = std::min(h, a.y + 1);
  const uint64_t rowBytes = morph::round_up(uint64_t(w) * ch * sizeof(T), 16), bytes = rowBytes * uint64_t(R);
  if (bytes > morph::kMaxCount) return kvrStatusOutOfMemory;
  Scratch<uint8_t> ring(bytes);
  if (!ring) return kvrStatusOutOfMemory;
  Words words;
  words.p = build(pMask, m.width, m.height, words.area, &words.allocated);
  if (!words.p) return kvrStatusOutOfMemory;
  const T* win = window<T, ch>(p, s, a);
  auto slot = [&](int y) { return reinterpret_cast<T*>(ring.get() + size_t(y % R) * rowBytes); };
  auto compute = [&](int y) { row(byte_offset(win, ptrdiff_t(s) * y), s, slot(y), w, words.p, m.width, m.height); };
  auto back = [&](int y) { morph::copy_back<T, ch>(slot(y), byte_offset(p, ptrdiff_t(s) * y), w); };
  for (int y = 0; y < R; ++y) compute(y);
  for (int y = R; y < h; ++y) {
    back(y - R);
    compute(y);
  }
  for (int y = h - R; y < h; ++y) back(y);
  return kvrStatusOk;
}

// Checks shared by both forms after the image arguments.
KvrStatus check_mask(const Kvr8u* pMask, KvriSize m, KvriPoint a) {
  if (m.width < 1 || m.height < 1) return kvrStatusBadMaskSize;
  Kvr8u top = 0;
  kvriMax_8u_C1R(pMask, m.width, m, &top);
  if (top == 0) return kvrStatusEmptyMask;
  if (a.x < 0 || a.x >= m.width || a.y < 0 || a.y >= m.height) return kvrStatusBadAnchor;
  return kvrStatusOk;
}

}  // namespace

// ---- checks ---------------------------------------------------------------------------------------------
KvrStatus ownErodeDilateCheck(const void* pSrc, int srcStep, const void* pDst, int dstStep, KvriSize roiSize, int elemSize,
                              int channels, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor) {
  if (KvrStatus s = check_image_steps_first(roiSize, {srcStep, dstStep}, pSrc, pDst, static_cast<const void*>(pMask))) return s;
  if (KvrStatus s = check_mask(pMask, maskSize, anchor)) return s;
  if (morph::longer_than(roiSize.width, maskSize.width - 1, channels, elemSize, srcStep) ||
      morph::longer_than(roiSize.width, 0, channels, elemSize, dstStep))
    return kvrStatusStepTooShort;
  return kvrStatusOk;
}
KvrStatus ownErodeDilateICheck(const void* pSrcDst, int srcDstStep, KvriSize roiSize, int elemSize, int channels,
                               const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor) {
  if (KvrStatus s = check_image_steps_first(roiSize, {srcDstStep}, pSrcDst, static_cast<const void*>(pMask))) return s;
  if (KvrStatus s = check_mask(pMask, maskSize, anchor)) return s;
  if (morph::longer_than(roiSize.width, maskSize.width - 1, channels, elemSize, srcDstStep)) return kvrStatusStepTooShort;
  return kvrStatusOk;
}

// ---- mask-word builders --------------------------------------------------------------------------------
Kvr64s* CreateErodeKernel_8u(const Kvr8u* pMask, int maskW, int maskH, void* pStackArea, int* pAllocated) {
  return build_words(pMask, maskW, maskH, pStackArea, pAllocated, 0);
}
Kvr64s* CreateDilateKernel_8u(const Kvr8u* pMask, int maskW, int maskH, void* pStackArea, int* pAllocated) {
  return build_words(pMask, maskW, maskH, pStackArea, pAllocated, -1);
}
Kvr64s* CreateErodeKernel_32f(const Kvr8u* pMask, int maskW, int maskH, void* pStackArea, int* pAllocated) {
  return build_words(pMask, maskW, maskH, pStackArea, pAllocated, 0);
}

// ---- row kernels ----------------------------------------------------------------------------------------
void Erode_8u_C1S(const Kvr8u* pSrcWin, int srcStep, Kvr8u* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_8u<Lo, 1>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Erode_8u_C3S(const Kvr8u* pSrcWin, int srcStep, Kvr8u* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_8u<Lo, 3>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Erode_8u_AC4S(const Kvr8u* pSrcWin, int srcStep, Kvr8u* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_8u<Lo, 4>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Dilate_8u_C1S(const Kvr8u* pSrcWin, int srcStep, Kvr8u* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_8u<Hi, 1>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Dilate_8u_C3S(const Kvr8u* pSrcWin, int srcStep, Kvr8u* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_8u<Hi, 3>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Dilate_8u_AC4S(const Kvr8u* pSrcWin, int srcStep, Kvr8u* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_8u<Hi, 4>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Erode_32f_C1S(const Kvr32f* pSrcWin, int srcStep, Kvr32f* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_32f<true, 1>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Erode_32f_C3S(const Kvr32f* pSrcWin, int srcStep, Kvr32f* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_32f<true, 3>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Erode_32f_AC4S(const Kvr32f* pSrcWin, int srcStep, Kvr32f* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_32f<true, 4>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Dilate_32f_C1S(const Kvr32f* pSrcWin, int srcStep, Kvr32f* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_32f<false, 1>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Dilate_32f_C3S(const Kvr32f* pSrcWin, int srcStep, Kvr32f* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_32f<false, 3>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }
void Dilate_32f_AC4S(const Kvr32f* pSrcWin, int srcStep, Kvr32f* pDstRow, int width, const Kvr64s* pWords, int maskW, int maskH) { mask_row_32f<false, 4>(pSrcWin, srcStep, pDstRow, width, pWords, maskW, maskH); }

}  // namespace kvr

// ---- exports ----------------------------------------------------------------------------------------------
#define KVR_MORPH_MASK(name, T, ch, build, row)                                                                \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, \
                            KvriSize maskSize, KvriPoint anchor) {                                              \
    return kvr::erode_dilate<T, ch>(build, row, pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskSize, anchor); \
  }
#define KVR_MORPH_MASK_I(name, T, ch, build, row)                                                               \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, \
                            KvriPoint anchor) {                                                                 \
    return kvr::erode_dilate_inplace<T, ch>(build, row, pSrcDst, srcDstStep, roiSize, pMask, maskSize, anchor);  \
  }
KVR_MORPH_MASK(kvriErode_8u_C1R, Kvr8u, 1, kvr::CreateErodeKernel_8u, kvr::Erode_8u_C1S)
KVR_MORPH_MASK(kvriErode_8u_C3R, Kvr8u, 3, kvr::CreateErodeKernel_8u, kvr::Erode_8u_C3S)
KVR_MORPH_MASK(kvriErode_8u_AC4R, Kvr8u, 4, kvr::CreateErodeKernel_8u, kvr::Erode_8u_AC4S)
KVR_MORPH_MASK(kvriDilate_8u_C1R, Kvr8u, 1, kvr::CreateDilateKernel_8u, kvr::Dilate_8u_C1S)
KVR_MORPH_MASK(kvriDilate_8u_C3R, Kvr8u, 3, kvr::CreateDilateKernel_8u, kvr::Dilate_8u_C3S)
KVR_MORPH_MASK(kvriDilate_8u_AC4R, Kvr8u, 4, kvr::CreateDilateKernel_8u, kvr::Dilate_8u_AC4S)
KVR_MORPH_MASK(kvriErode_32f_C1R, Kvr32f, 1, kvr::CreateErodeKernel_32f, kvr::Erode_32f_C1S)
KVR_MORPH_MASK(kvriErode_32f_C3R, Kvr32f, 3, kvr::CreateErodeKernel_32f, kvr::Erode_32f_C3S)
KVR_MORPH_MASK(kvriErode_32f_AC4R, Kvr32f, 4, kvr::CreateErodeKernel_32f, kvr::Erode_32f_AC4S)
KVR_MORPH_MASK(kvriDilate_32f_C1R, Kvr32f, 1, kvr::CreateErodeKernel_32f, kvr::Dilate_32f_C1S)
KVR_MORPH_MASK(kvriDilate_32f_C3R, Kvr32f, 3, kvr::CreateErodeKernel_32f, kvr::Dilate_32f_C3S)
KVR_MORPH_MASK(kvriDilate_32f_AC4R, Kvr32f, 4, kvr::CreateErodeKernel_32f, kvr::Dilate_32f_AC4S)
KVR_MORPH_MASK_I(kvriErode_8u_C1IR, Kvr8u, 1, kvr::CreateErodeKernel_8u, kvr::Erode_8u_C1S)
KVR_MORPH_MASK_I(kvriErode_8u_C3IR, Kvr8u, 3, kvr::CreateErodeKernel_8u, kvr::Erode_8u_C3S)
KVR_MORPH_MASK_I(kvriErode_8u_AC4IR, Kvr8u, 4, kvr::CreateErodeKernel_8u, kvr::Erode_8u_AC4S)
KVR_MORPH_MASK_I(kvriDilate_8u_C1IR, Kvr8u, 1, kvr::CreateDilateKernel_8u, kvr::Dilate_8u_C1S)
KVR_MORPH_MASK_I(kvriDilate_8u_C3IR, Kvr8u, 3, kvr::CreateDilateKernel_8u, kvr::Dilate_8u_C3S)
KVR_MORPH_MASK_I(kvriDilate_8u_AC4IR, Kvr8u, 4, kvr::CreateDilateKernel_8u, kvr::Dilate_8u_AC4S)
KVR_MORPH_MASK_I(kvriErode_32f_C1IR, Kvr32f, 1, kvr::CreateErodeKernel_32f, kvr::Erode_32f_C1S)
KVR_MORPH_MASK_I(kvriErode_32f_C3IR, Kvr32f, 3, kvr::CreateErodeKernel_32f, kvr::Erode_32f_C3S)
KVR_MORPH_MASK_I(kvriErode_32f_AC4IR, Kvr32f, 4, kvr::CreateErodeKernel_32f, kvr::Erode_32f_AC4S)
KVR_MORPH_MASK_I(kvriDilate_32f_C1IR, Kvr32f, 1, kvr::CreateErodeKernel_32f, kvr::Dilate_32f_C1S)
KVR_MORPH_MASK_I(kvriDilate_32f_C3IR, Kvr32f, 3, kvr::CreateErodeKernel_32f, kvr::Dilate_32f_C3S)
KVR_MORPH_MASK_I(kvriDilate_32f_AC4IR, Kvr32f, 4, kvr::CreateErodeKernel_32f, kvr::Dilate_32f_AC4S)
