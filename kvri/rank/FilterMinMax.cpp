// kvri/rank/FilterMinMax.cpp: kvriFilterMax_*, kvriFilterMin_*: each colour sample becomes the
// largest (Max) or smallest (Min) value of its channel over a rectangular window placed by the
// anchor: destination pixel (x, y) covers source columns x - ax .. x - ax + mW - 1 and rows
// y - ay .. y - ay + mH - 1 (from the first ROI pixel), which the caller supplies.
//
// Checks: pSrc, pDst -8; width, height -6; srcStep, dstStep -14; mask width, height -33; anchor
// column, row -34; only then a 1x1 mask copies with kvriCopy_* (steps as given). Then the block
// of row extremes (-9), nothing written before. The 16s forms advance rows by the steps with bit
// 0 cleared, the 32f forms with bits 0-1 cleared.
//
// Separable: a row pass stores, for one window row, the extreme of every run of mW pixels into
// one of mH slots (window row r in slot r mod mH); a column pass takes, for each destination
// row, the extreme down the mH slots in slot order. The block's element count is formed in 64
// bits and refused (-9) beyond what an allocation can count (2^31 - 1), so no count wraps to a
// short block. AC4 slots keep four lanes a pixel; the image's alpha samples keep their value.
//  - 8u, 16s: exact integer extremes (8u unsigned, 16s signed), packed.
//  - 32f: compared as the x87 unit compares. Max takes the candidate only when it is greater,
//    Min keeps the running value only when the candidate is greater or equal, so equal values
//    (+0 against -0 too) keep the first, a NaN candidate is passed over by Max and taken by Min.
//    Each run starts at its own first pixel and meets the others left to right (no incremental
//    scheme, which would change the NaN and +-0 outcomes); the column pass meets slots 1..mH-1
//    after slot 0. A signalling NaN comes out quiet, as from the unit.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/float_bits.h"
#include "common/malloc.h"
#include "common/pk.h"
#include "common/sse.h"
#include "common/unaligned.h"
#include "kvri/frame/walk.h"
#include "kvri/rank/minmax_rows.h"
#include "kvri/rank/morph.h"
#include "kvri_exchange.h"
#include "kvri_morphology.h"

namespace kvr {
namespace {

using morph::Hi;
using morph::Lo;

// ---- 8u and 16s ------------------------------------------------------------------------------------
// row_pass_int: slot sample k = the extreme of source samples k, k + P, ..., k + (mW - 1) P of a
// window row. Blocks stop where a load would pass the row's window (for AC4 its last colour
// sample); the rest runs one sample at a time, alpha lanes set to 0.
// wide_from: where the packed loops of an 8u or 16s pass start: after the blocks the wide
// lanes did (x86_64 with AVX2, C1 and C3), else at 0.
template <class X, class T, int P, class F> inline size_t wide_from(F f) {
  if constexpr (P != 4) return f(std::is_same_v<X, Hi>, int(sizeof(T)));
  (void)f;
  return 0;
}

template <class X, class T, int P> void row_pass_int(const T* src, T* slot, int w, int mW) {
  constexpr size_t N = pk::lanes<T>;
  const size_t n = size_t(w) * P, lim = P == 4 ? n - 1 : n;
  size_t k = wide_from<X, T, P>([&](bool isMax, int elem) { return morph::row_wide(isMax, elem, src, slot, lim, mW, P); });
  for (; k + 4 * N <= lim; k += 4 * N) {
    pk::V run[4];
    morph::fold_blocks<4, X, T>(run, mW, [&](int j) { return src + k + size_t(j) * P; });
    for (size_t q = 0; q < 4; ++q) pk::storeu(slot + k + q * N, run[q]);
  }
  for (; k + N <= lim; k += N) {
    pk::V run[1];
    morph::fold_blocks<1, X, T>(run, mW, [&](int j) { return src + k + size_t(j) * P; });
    pk::storeu(slot + k, run[0]);
  }
  for (; k < n; ++k) {
    if (P == 4 && k % 4 == 3) {
      slot[k] = 0;
      continue;
    }
    T run = get(src, k);
    for (int j = 1; j < mW; ++j) run = X::one(run, get(src, k + size_t(j) * P));
    slot[k] = run;
  }
}

// ext_pass: dst[e] = the extreme of t[e] and t[e + d] for e < n; dst may be t (each block is
// read before it is written, and later blocks read only samples above it).
template <class X, class T> void ext_pass(T* dst, const T* t, size_t n, size_t d) {
  constexpr size_t N = pk::lanes<T>;
  size_t e = wide_from<X, T, 1>([&](bool isMax, int elem) { return morph::ext_wide(isMax, elem, dst, t, n, d); });
  for (; e + 4 * N <= n; e += 4 * N) {
    pk::V a[4];
#pragma GCC unroll 4
    for (size_t q = 0; q < 4; ++q) a[q] = X::template many<T>(pk::loadu(t + e + q * N), pk::loadu(t + e + d + q * N));
#pragma GCC unroll 4
    for (size_t q = 0; q < 4; ++q) pk::storeu(dst + e + q * N, a[q]);
  }
  for (; e + N <= n; e += N) pk::storeu(dst + e, X::template many<T>(pk::loadu(t + e), pk::loadu(t + e + d)));
  for (; e < n; ++e) dst[e] = X::one(t[e], t[e + d]);
}
// row_pass_wide: the row pass of a wide mask by doubling (integers only: any grouping gives the
// same extreme): runs of 2 pixels into tmp, then of 4, 8, ... in place while they fit in mW,
// and the run of mW as the extreme of two runs of that length, which overlap.
template <class X, class T, int P> void row_pass_wide(const T* src, T* slot, T* tmp, int w, int mW) {
  row_pass_int<X, T, P>(src, tmp, w + mW - 2, 2);
  size_t span = 2, len = size_t(w + mW - 2) * P;
  for (; 2 * span <= size_t(mW); span *= 2) {
    ext_pass<X, T>(tmp, tmp, len - span * P, span * P);
    len -= span * P;
  }
  ext_pass<X, T>(slot, tmp, size_t(w) * P, (size_t(mW) - span) * P);
}
// Masks at least this wide take the doubling row pass.
constexpr int kWideRow = 7;

// col_pass_pair: two destination rows whose windows share all but one slot each: the extreme of
// the S slots but sa and sb (the rows both windows hold), then with slot sa into da and with
// slot sb into db. With db null, da only (its window: every slot but sb).
template <class X, class T, int P>
void col_pass_pair(const T* slots, size_t slotLen, int S, int sa, int sb, T* da, T* db, int len) {
  constexpr size_t N = pk::lanes<T>;
  const int lo = std::min(sa, sb), hi = std::max(sa, sb);
  auto shared = [&](int j) {  // the j-th slot that is neither sa nor sb
    const int s = j + (j >= lo) + (j + 1 >= hi);
    return slots + size_t(s) * slotLen;
  };
  const T* a = slots + size_t(sa) * slotLen;
  const T* b = slots + size_t(sb) * slotLen;
  const size_t n = size_t(len);
  size_t i = wide_from<X, T, P>(
      [&](bool isMax, int elem) { return morph::pair_wide(isMax, elem, slots, slotLen, S, sa, sb, da, db, n); });
  for (; i + 4 * N <= n; i += 4 * N) {
    pk::V run[4];
    morph::fold_blocks<4, X, T>(run, S - 2, [&](int j) { return shared(j) + i; });
#pragma GCC unroll 4
    for (size_t q = 0; q < 4; ++q) morph::store_block<T, P>(da + i + q * N, X::template many<T>(run[q], pk::loadu(a + i + q * N)));
    if (db)
#pragma GCC unroll 4
      for (size_t q = 0; q < 4; ++q) morph::store_block<T, P>(db + i + q * N, X::template many<T>(run[q], pk::loadu(b + i + q * N)));
  }
  for (; i + N <= n; i += N) {
    pk::V run[1];
    morph::fold_blocks<1, X, T>(run, S - 2, [&](int j) { return shared(j) + i; });
    morph::store_block<T, P>(da + i, X::template many<T>(run[0], pk::loadu(a + i)));
    if (db) morph::store_block<T, P>(db + i, X::template many<T>(run[0], pk::loadu(b + i)));
  }
  for (; i < n; ++i) {
    if (P == 4 && i % 4 == 3) continue;
    T run = shared(0)[i];
    for (int j = 1; j < S - 2; ++j) run = X::one(run, shared(j)[i]);
    put(da, i, X::one(run, a[i]));
    if (db) put(db, i, X::one(run, b[i]));
  }
}

// col_pass_int: destination sample i = the extreme of sample i of the mH slots.
template <class X, class T, int P> void col_pass_int(const T* slots, int slotLen, T* dst, int len, int mH) {
  constexpr size_t N = pk::lanes<T>;
  const size_t n = size_t(len);
  size_t i = 0;
  for (; i + 4 * N <= n; i += 4 * N) {
    pk::V run[4];
    morph::fold_blocks<4, X, T>(run, mH, [&](int s) { return slots + size_t(s) * size_t(slotLen) + i; });
    for (size_t q = 0; q < 4; ++q) morph::store_block<T, P>(dst + i + q * N, run[q]);
  }
  for (; i + N <= n; i += N) {
    pk::V run[1];
    morph::fold_blocks<1, X, T>(run, mH, [&](int s) { return slots + size_t(s) * size_t(slotLen) + i; });
    morph::store_block<T, P>(dst + i, run[0]);
  }
  for (; i < n; ++i) {
    if (P == 4 && i % 4 == 3) continue;
    T run = slots[i];
    for (int s = 1; s < mH; ++s) run = X::one(run, slots[size_t(s) * size_t(slotLen) + i]);
    put(dst, i, run);
  }
}

// ---- 32f on patterns (both flavours) ----------------------------------------------------------------
struct MaxF {
  static uint32_t meet(uint32_t run, uint32_t cand) { return fbits::gt(cand, run) ? cand : run; }
};
struct MinF {
  static uint32_t meet(uint32_t run, uint32_t cand) { return fbits::ge(cand, run) ? run : cand; }
};
inline uint32_t at(const float* p, size_t i) { return fbits::bits_of(p + i); }

template <class F, int P> void row_pass_patterns(const float* src, float* slot, size_t from, int w, int mW) {
  for (size_t k = from, n = size_t(w) * P; k < n; ++k) {
    if (P == 4 && k % 4 == 3) {
      fbits::put_bits(slot + k, 0);
      continue;
    }
    uint32_t run = at(src, k);
    for (int j = 1; j < mW; ++j) run = F::meet(run, at(src, k + size_t(j) * P));
    fbits::put_bits(slot + k, run);
  }
}
template <class F, int P> void col_pass_patterns(const float* slots, int slotLen, float* dst, size_t from, int len, int mH) {
  for (size_t i = from; i < size_t(len); ++i) {
    if (P == 4 && i % 4 == 3) continue;
    uint32_t run = at(slots, i);
    for (int s = 1; s < mH; ++s) run = F::meet(run, at(slots, size_t(s) * size_t(slotLen) + i));
    fbits::put_bits(dst + i, fbits::quieten(run));
  }
}

#if KVR_SSE2
// ---- 32f in SSE2 lanes (x86_64) -----------------------------------------------------------------------
// Same bits as the patterns: MAXPS a, b yields a where a > b and b otherwise (equal values and a
// NaN on either side included), so MAXPS cand, run is Max's rule; CMPNGEPS is true where
// cand >= run is false (NaN included), where Min takes the candidate. Only selections, no
// arithmetic; denormals-are-zero is cleared for the call (sse::Scope), so denormals compare
// exactly as on the x87 unit; NaNs keep their payload and are quietened at the store.
struct MaxS {
  static __m128 meet(__m128 run, __m128 cand) { return _mm_max_ps(cand, run); }
};
struct MinS {
  static __m128 meet(__m128 run, __m128 cand) {
    return morph::select_ps(_mm_cmpnge_ps(cand, run), cand, run);
  }
};
// MinZ: MINPS run, cand yields run where run < cand and cand otherwise, NaNs included, which
// differs from Min's rule only where the two compare equal with different bits: +0 against -0.
// So it serves runs and columns in which no sample is a zero.
struct MinZ {
  static __m128 meet(__m128 run, __m128 cand) { return _mm_min_ps(run, cand); }
};
// any_zero: whether a window row of w + mW - 1 pixels holds +0 or -0 among the samples the row
// pass reads (for AC4 interior alpha samples count too, which only costs the faster way).
template <int P> bool any_zero(const float* src, int w, int mW) {
  const size_t n = size_t(w + mW - 1) * P, lim = P == 4 ? n - 1 : n;
  const __m128i mag = _mm_set1_epi32(0x7FFFFFFF);
  __m128i z = _mm_setzero_si128();
  size_t k = 0;
  for (; k + 4 <= lim; k += 4)
    z = _mm_or_si128(z, _mm_cmpeq_epi32(_mm_and_si128(_mm_castps_si128(_mm_loadu_ps(src + k)), mag), _mm_setzero_si128()));
  bool found = _mm_movemask_epi8(z) != 0;
  for (; k < n && !found; ++k)
    if ((P != 4 || k % 4 != 3) && (fbits::bits_of(src + k) & fbits::kMag) == 0) found = true;
  return found;
}
template <class F, class FS, int P> void row_pass_sse(const float* src, float* slot, int w, int mW) {
  sse::Scope csr(x87::cw());
  const size_t n = size_t(w) * P, lim = P == 4 ? n - 1 : n;
  size_t k = 0;
  for (; k + 16 <= lim; k += 16) {  // four lanes of runs at a time, each left to right
    __m128 run[4];
#pragma GCC unroll 4
    for (size_t q = 0; q < 4; ++q) run[q] = _mm_loadu_ps(src + k + 4 * q);
    for (int j = 1; j < mW; ++j)
#pragma GCC unroll 4
      for (size_t q = 0; q < 4; ++q) run[q] = FS::meet(run[q], _mm_loadu_ps(src + k + 4 * q + size_t(j) * P));
#pragma GCC unroll 4
    for (size_t q = 0; q < 4; ++q) _mm_storeu_ps(slot + k + 4 * q, run[q]);
  }
  for (; k + 4 <= lim; k += 4) {
    __m128 run = _mm_loadu_ps(src + k);
    for (int j = 1; j < mW; ++j) run = FS::meet(run, _mm_loadu_ps(src + k + size_t(j) * P));
    _mm_storeu_ps(slot + k, run);
  }
  row_pass_patterns<F, P>(src, slot, k, w, mW);
}
template <class F, class FS, int P> void col_pass_sse(const float* slots, int slotLen, float* dst, int len, int mH) {
  sse::Scope csr(x87::cw());
  size_t i = 0;
  if (P != 4)
    for (; i + 16 <= size_t(len); i += 16) {  // four lanes of columns at a time, each in slot order
      __m128 run[4];
#pragma GCC unroll 4
      for (size_t q = 0; q < 4; ++q) run[q] = _mm_loadu_ps(slots + i + 4 * q);
      for (int s = 1; s < mH; ++s)
#pragma GCC unroll 4
        for (size_t q = 0; q < 4; ++q) run[q] = FS::meet(run[q], _mm_loadu_ps(slots + size_t(s) * size_t(slotLen) + i + 4 * q));
#pragma GCC unroll 4
      for (size_t q = 0; q < 4; ++q) _mm_storeu_ps(dst + i + 4 * q, morph::quiet_ps(run[q]));
    }
  for (; i + 4 <= size_t(len); i += 4) {
    __m128 run = _mm_loadu_ps(slots + i);
    for (int s = 1; s < mH; ++s) run = FS::meet(run, _mm_loadu_ps(slots + size_t(s) * size_t(slotLen) + i));
    run = morph::quiet_ps(run);
    if constexpr (P == 4) {
      morph::put_colour(dst + i, reinterpret_cast<const float*>(&run), 1);
    } else {
      _mm_storeu_ps(dst + i, run);
    }
  }
  col_pass_patterns<F, P>(slots, slotLen, dst, i, len, mH);
}
#endif

// row_pass_32f: one window row into a slot; the result tells whether the row holds a zero (the
// Min lanes then need the full rule, in this row and in the columns that take its slot).
template <bool isMax, int P> bool row_pass_32f(morph::Way way, const float* src, float* slot, int w, int mW) {
  using F = std::conditional_t<isMax, MaxF, MinF>;
#if KVR_SSE2
  if (way == morph::Way::Sse2) {
    if constexpr (isMax) {
      row_pass_sse<F, MaxS, P>(src, slot, w, mW);
    } else {
      if (any_zero<P>(src, w, mW)) {
        row_pass_sse<F, MinS, P>(src, slot, w, mW);
        return true;
      }
      row_pass_sse<F, MinZ, P>(src, slot, w, mW);
    }
    return false;
  }
#endif
  (void)way;
  row_pass_patterns<F, P>(src, slot, 0, w, mW);
  return true;
}
template <bool isMax, int P> void col_pass_32f(morph::Way way, const float* slots, int slotLen, float* dst, int len, int mH) {
  using F = std::conditional_t<isMax, MaxF, MinF>;
#if KVR_SSE2
  if (way == morph::Way::Sse2) return col_pass_sse<F, std::conditional_t<isMax, MaxS, MinS>, P>(slots, slotLen, dst, len, mH);
#endif
  (void)way;
  col_pass_patterns<F, P>(slots, slotLen, dst, 0, len, mH);
}

// The lanes where the flavour has them.
constexpr morph::Way kWay = sse::kHave ? morph::Way::Sse2 : morph::Way::Patterns;

// ---- the filter ---------------------------------------------------------------------------------------
template <class T> using CopyFn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
template <class T> using ColKernel = void (*)(const T*, int, T*, int, int);

// row_pass: one window row into a slot, by type; whether the slot may hold a zero (32f).
template <class T, int P, bool isMax> bool row_pass(const T* src, T* slot, int w, int mW) {
  if constexpr (std::is_same_v<T, Kvr32f>) {
    return row_pass_32f<isMax, P>(kWay, src, slot, w, mW);
  } else {
    row_pass_int<std::conditional_t<isMax, Hi, Lo>, T, P>(src, slot, w, mW);
    return false;
  }
}

template <class T, int P, bool isMax>
KvrStatus filter_ext(ColKernel<T> column, CopyFn<T> copy, const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roi,
                     KvriSize mask, KvriPoint anchor) {
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  if (srcStep < 1 || dstStep < 1) return kvrStatusBadStep;
  if (mask.width < 1 || mask.height < 1) return kvrStatusBadMaskSize;
  if (anchor.x < 0 || anchor.x >= mask.width || anchor.y < 0 || anchor.y >= mask.height) return kvrStatusBadAnchor;
  if (mask.width == 1 && mask.height == 1) return copy(pSrc, srcStep, pDst, dstStep, roi);
  pk::Scope scope;
  constexpr bool kInt = !std::is_same_v<T, Kvr32f>;
  using X = std::conditional_t<isMax, Hi, Lo>;
  const int unit = int(sizeof(T));
  const int ss = srcStep / unit * unit, ds = dstStep / unit * unit;
  const int w = roi.width, h = roi.height, mW = mask.width, mH = mask.height;
  // Slots of whole 32-byte multiples in one block: mH of them, window row r in slot r mod mH;
  // the integer forms keep one more, so that two destination rows share the work of the mH - 1
  // rows both their windows hold, and a row for the doubling of wide masks.
  const uint64_t unitLen = 32 / sizeof(T), slotLen = morph::round_up(uint64_t(w) * P, unitLen);
  const int S = kInt && mH > 1 ? mH + 1 : mH;
  const bool wide = kInt && mW >= kWideRow;
  // 32f: one byte a slot tells whether its row holds a zero.
  const uint64_t tmpLen = wide ? morph::round_up((uint64_t(w) + uint64_t(mW)) * P, unitLen)
                               : kInt ? 0 : morph::round_up(uint64_t(mH), 4 * unitLen) / 4;
  const uint64_t count = slotLen * uint64_t(S) + tmpLen;
  if (count > morph::kMaxCount) return kvrStatusOutOfMemory;
  Scratch<T> block(count);
  if (!block) return kvrStatusOutOfMemory;
  T* slots = block.get();
  T* tmp = slots + slotLen * uint64_t(S);
  const T* origin = byte_offset(pSrc, -ptrdiff_t(anchor.y) * ss - ptrdiff_t(anchor.x) * P * unit);
  uint8_t* zero = reinterpret_cast<uint8_t*>(tmp);  // 32f: per slot, whether its row holds a zero
  int zeros = 0;                                     // slots whose row holds one
  auto pass = [&](int r) {
    const T* src = byte_offset(origin, ptrdiff_t(ss) * r);
    T* slot = slots + size_t(r % S) * slotLen;
    if constexpr (kInt) {
      if (wide) return row_pass_wide<X, T, P>(src, slot, tmp, w, mW);
      row_pass<T, P, isMax>(src, slot, w, mW);
    } else {
      const uint8_t z = row_pass<T, P, isMax>(src, slot, w, mW);
      if (r >= mH) zeros -= zero[r % S];
      zeros += z;
      zero[r % S] = z;
    }
  };
  auto out = [&](int y) { return byte_offset(pDst, ptrdiff_t(ds) * y); };
  if (S == mH) {  // 32f, and 1-high masks: each destination row from its mH slots in slot order
    for (int r = 0; r + 1 < mH; ++r) pass(r);
    for (int y = 0; y < h; ++y) {
      pass(y + mH - 1);
#if KVR_SSE2
      if constexpr (!kInt && !isMax) {
        if (zeros == 0) {  // no zero in the window's rows: the Min lanes without the equal case
          col_pass_sse<MinF, MinZ, P == 4 ? 4 : 1>(slots, int(slotLen), out(y), w * P, mH);
          continue;
        }
      }
#endif
      column(slots, int(slotLen), out(y), w * P, mH);
    }
    return kvrStatusOk;
  }
  if constexpr (kInt) {
    int next = 0;  // the next window row for the row pass
    for (int y = 0; y < h; y += 2) {
      const bool two = y + 1 < h;
      for (const int last = y + mH - 1 + int(two); next <= last; ++next) pass(next);
      col_pass_pair<X, T, P>(slots, size_t(slotLen), S, y % S, (y + mH) % S, out(y), two ? out(y + 1) : nullptr, w * P);
    }
  }
  return kvrStatusOk;
}

}  // namespace

void morph::minmax_32f_row_pass(Way way, bool isMax, int ch, const float* src, float* slot, int width, int mW) {
  switch (ch * 2 + int(isMax)) {
    case 2: row_pass_32f<false, 1>(way, src, slot, width, mW); break;
    case 3: row_pass_32f<true, 1>(way, src, slot, width, mW); break;
    case 6: row_pass_32f<false, 3>(way, src, slot, width, mW); break;
    case 7: row_pass_32f<true, 3>(way, src, slot, width, mW); break;
    case 8: row_pass_32f<false, 4>(way, src, slot, width, mW); break;
    default: row_pass_32f<true, 4>(way, src, slot, width, mW); break;
  }
}
void morph::minmax_32f_col_pass(Way way, bool isMax, int ch, const float* pSlots, int slotLen, float* dst, int len, int slots) {
  switch ((ch == 4 ? 2 : 0) + int(isMax)) {
    case 0: col_pass_32f<false, 1>(way, pSlots, slotLen, dst, len, slots); break;
    case 1: col_pass_32f<true, 1>(way, pSlots, slotLen, dst, len, slots); break;
    case 2: col_pass_32f<false, 4>(way, pSlots, slotLen, dst, len, slots); break;
    default: col_pass_32f<true, 4>(way, pSlots, slotLen, dst, len, slots); break;
  }
}

// ---- destination-row kernels ---------------------------------------------------------------------------
void ownkvriFilterMax_8u_Row(const Kvr8u* pSlots, int slotLen, Kvr8u* pDstRow, int len, int slots) { col_pass_int<Hi, Kvr8u, 1>(pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMax_8u_ARow(const Kvr8u* pSlots, int slotLen, Kvr8u* pDstRow, int len, int slots) { col_pass_int<Hi, Kvr8u, 4>(pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMax_16s_Row(const Kvr16s* pSlots, int slotLen, Kvr16s* pDstRow, int len, int slots) { col_pass_int<Hi, Kvr16s, 1>(pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMax_16s_ARow(const Kvr16s* pSlots, int slotLen, Kvr16s* pDstRow, int len, int slots) { col_pass_int<Hi, Kvr16s, 4>(pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMax_32f_Row(const Kvr32f* pSlots, int slotLen, Kvr32f* pDstRow, int len, int slots) { col_pass_32f<true, 1>(kWay, pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMax_32f_ARow(const Kvr32f* pSlots, int slotLen, Kvr32f* pDstRow, int len, int slots) { col_pass_32f<true, 4>(kWay, pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMin_8u_Row(const Kvr8u* pSlots, int slotLen, Kvr8u* pDstRow, int len, int slots) { col_pass_int<Lo, Kvr8u, 1>(pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMin_8u_ARow(const Kvr8u* pSlots, int slotLen, Kvr8u* pDstRow, int len, int slots) { col_pass_int<Lo, Kvr8u, 4>(pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMin_16s_Row(const Kvr16s* pSlots, int slotLen, Kvr16s* pDstRow, int len, int slots) { col_pass_int<Lo, Kvr16s, 1>(pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMin_16s_ARow(const Kvr16s* pSlots, int slotLen, Kvr16s* pDstRow, int len, int slots) { col_pass_int<Lo, Kvr16s, 4>(pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMin_32f_Row(const Kvr32f* pSlots, int slotLen, Kvr32f* pDstRow, int len, int slots) { col_pass_32f<false, 1>(kWay, pSlots, slotLen, pDstRow, len, slots); }
void ownkvriFilterMin_32f_ARow(const Kvr32f* pSlots, int slotLen, Kvr32f* pDstRow, int len, int slots) { col_pass_32f<false, 4>(kWay, pSlots, slotLen, pDstRow, len, slots); }

}  // namespace kvr

// ---- exports ---------------------------------------------------------------------------------------------
#define KVR_FILTER_EXT(name, T, P, isMax, column, copy)                                                        \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, \
                            KvriPoint anchor) {                                                                 \
    return kvr::filter_ext<T, P, isMax>(column, copy, pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor); \
  }
KVR_FILTER_EXT(kvriFilterMax_8u_C1R, Kvr8u, 1, true, kvr::ownkvriFilterMax_8u_Row, kvriCopy_8u_C1R)
KVR_FILTER_EXT(kvriFilterMax_8u_C3R, Kvr8u, 3, true, kvr::ownkvriFilterMax_8u_Row, kvriCopy_8u_C3R)
KVR_FILTER_EXT(kvriFilterMax_8u_AC4R, Kvr8u, 4, true, kvr::ownkvriFilterMax_8u_ARow, kvriCopy_8u_AC4R)
KVR_FILTER_EXT(kvriFilterMax_16s_C1R, Kvr16s, 1, true, kvr::ownkvriFilterMax_16s_Row, kvriCopy_16s_C1R)
KVR_FILTER_EXT(kvriFilterMax_16s_C3R, Kvr16s, 3, true, kvr::ownkvriFilterMax_16s_Row, kvriCopy_16s_C3R)
KVR_FILTER_EXT(kvriFilterMax_16s_AC4R, Kvr16s, 4, true, kvr::ownkvriFilterMax_16s_ARow, kvriCopy_16s_AC4R)
KVR_FILTER_EXT(kvriFilterMax_32f_C1R, Kvr32f, 1, true, kvr::ownkvriFilterMax_32f_Row, kvriCopy_32f_C1R)
KVR_FILTER_EXT(kvriFilterMax_32f_C3R, Kvr32f, 3, true, kvr::ownkvriFilterMax_32f_Row, kvriCopy_32f_C3R)
KVR_FILTER_EXT(kvriFilterMax_32f_AC4R, Kvr32f, 4, true, kvr::ownkvriFilterMax_32f_ARow, kvriCopy_32f_AC4R)
KVR_FILTER_EXT(kvriFilterMin_8u_C1R, Kvr8u, 1, false, kvr::ownkvriFilterMin_8u_Row, kvriCopy_8u_C1R)
KVR_FILTER_EXT(kvriFilterMin_8u_C3R, Kvr8u, 3, false, kvr::ownkvriFilterMin_8u_Row, kvriCopy_8u_C3R)
KVR_FILTER_EXT(kvriFilterMin_8u_AC4R, Kvr8u, 4, false, kvr::ownkvriFilterMin_8u_ARow, kvriCopy_8u_AC4R)
KVR_FILTER_EXT(kvriFilterMin_16s_C1R, Kvr16s, 1, false, kvr::ownkvriFilterMin_16s_Row, kvriCopy_16s_C1R)
KVR_FILTER_EXT(kvriFilterMin_16s_C3R, Kvr16s, 3, false, kvr::ownkvriFilterMin_16s_Row, kvriCopy_16s_C3R)
KVR_FILTER_EXT(kvriFilterMin_16s_AC4R, Kvr16s, 4, false, kvr::ownkvriFilterMin_16s_ARow, kvriCopy_16s_AC4R)
KVR_FILTER_EXT(kvriFilterMin_32f_C1R, Kvr32f, 1, false, kvr::ownkvriFilterMin_32f_Row, kvriCopy_32f_C1R)
KVR_FILTER_EXT(kvriFilterMin_32f_C3R, Kvr32f, 3, false, kvr::ownkvriFilterMin_32f_Row, kvriCopy_32f_C3R)
KVR_FILTER_EXT(kvriFilterMin_32f_AC4R, Kvr32f, 4, false, kvr::ownkvriFilterMin_32f_ARow, kvriCopy_32f_AC4R)
