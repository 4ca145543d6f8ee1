// kvri/rank/minmax_lanes.cpp: the wide forms of the 8u and 16s minimum and maximum filter
// passes (minmax_rows.h): AVX2 lanes where the processor has them; the baseline slot does
// nothing, leaving every block to the packed forms. Lane-wise minima and maxima of the same
// samples the scalar loops meet, so the bits are theirs on every target.
#include "kvri/rank/minmax_rows.h"

#if KVR_LANES
#include <cstdint>

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each further target, so the path must be
// this file's own. The undef clears a value left by another header.
#define HWY_TARGET_INCLUDE "kvri/rank/minmax_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::morph::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if KVR_LANES_BASE
// The return value is the number of leading elements done, so 0 tells the caller to start at
// element 0.
size_t row_lanes(bool, int, const void*, void*, size_t, int, int) { return 0; }
size_t ext_lanes(bool, int, void*, const void*, size_t, size_t) { return 0; }
size_t pair_lanes(bool, int, const void*, size_t, int, int, int, void*, void*, size_t) { return 0; }
#else
// G adjacent vectors a step (independent folds keep each one's latency off the loads), then
// single vectors.
constexpr size_t G = 4;

// The element type sets the order: unsigned for uint8_t, signed for int16_t.
template <bool isMax, class V> inline V ext(V a, V b) {
  if constexpr (isMax) return hn::Max(a, b);
  else return hn::Min(a, b);
}

// Writes slot[k] as the extremum of the mW samples src[k], src[k + P], and so on, with P in
// elements, and returns how many outputs are done. With 32-byte vectors and lim 200 for 8u, the
// grouped loop does 128, the single one 64, and 192 is returned; the caller owes the last 8.
template <bool isMax, class T> size_t row_t(const T* src, T* slot, size_t lim, int mW, int P) {
  const hn::ScalableTag<T> d;
  using V = hn::Vec<decltype(d)>;
  const size_t N = hn::Lanes(d);
  size_t k = 0;
  for (; k + G * N <= lim; k += G * N) {
    V a[G];
#pragma GCC unroll 4
    for (size_t q = 0; q < G; ++q) a[q] = hn::LoadU(d, src + k + q * N);
    // The j = 0 sample is already loaded, so mW = 1 is a plain copy. The last output reads (mW -
    // 1) * P elements beyond itself, which must be readable.
    for (int j = 1; j < mW; ++j) {
      const T* p = src + k + size_t(j) * size_t(P);
  #pragma GCC unroll 4
    for (size_t q = 0; q < G; ++q) a[q] = ext<isMax>(a[q], hn::LoadU(d, p + q * N));
    }
#pragma GCC unroll 4
    for (size_t q = 0; q < G; ++q) hn::StoreU(a[q], d, slot + k + q * N);
  }
  for (; k + N <= lim; k += N) {
    V a = hn::LoadU(d, src + k);
    for (int j = 1; j < mW; ++j) a = ext<isMax>(a, hn::LoadU(d, src + k + size_t(j) * size_t(P)));
    hn::StoreU(a, d, slot + k);
  }
  return k;
}
// Sets dst[e] to the extremum of t[e] and t[e + dd], so t must be readable up to n + dd. If t[e]
// covers 4 samples starting at e, dd = 3 gives the extremum over 7, as overlap does no harm to a
// minimum or maximum.
template <bool isMax, class T> size_t ext_t(T* dst, const T* t, size_t n, size_t dd) {
  const hn::ScalableTag<T> d;
  const size_t N = hn::Lanes(d);
  size_t e = 0;
  for (; e + N <= n; e += N) hn::StoreU(ext<isMax>(hn::LoadU(d, t + e), hn::LoadU(d, t + e + dd)), d, dst + e);
  return e;
}
// Makes two output rows from S slots in one pass: da covers every slot but sb, db every slot but
// sa. The S - 2 slots common to both are folded once. S must be at least 3, because shared(0) is
// loaded unconditionally, and sa and sb must differ.
template <bool isMax, class T>
size_t pair_t(const T* slots, size_t slotLen, int S, int sa, int sb, T* da, T* db, size_t n) {
  const hn::ScalableTag<T> d;
  using V = hn::Vec<decltype(d)>;
  const size_t N = hn::Lanes(d);
  const int lo = sa < sb ? sa : sb, hi = sa < sb ? sb : sa;
  auto shared = [&](int j) {  // the j-th slot that is neither sa nor sb
    // Each comparison steps over one excluded slot; the second uses j + 1 because lo has been
    // skipped by then. With S = 5, lo = 1 and hi = 3, j = 0, 1, 2 gives slots 0, 2, 4.
    const int s = j + (j >= lo) + (j + 1 >= hi);
    return slots + size_t(s) * slotLen;
  };
  const T* a = slots + size_t(sa) * slotLen;
  const T* b = slots + size_t(sb) * slotLen;
  size_t i = 0;
  for (; i + G * N <= n; i += G * N) {
    V run[G];
    const T* p = shared(0) + i;
#pragma GCC unroll 4
    for (size_t q = 0; q < G; ++q) run[q] = hn::LoadU(d, p + q * N);
    for (int j = 1; j < S - 2; ++j) {
      p = shared(j) + i;
  #pragma GCC unroll 4
    for (size_t q = 0; q < G; ++q) run[q] = ext<isMax>(run[q], hn::LoadU(d, p + q * N));
    }
#pragma GCC unroll 4
    for (size_t q = 0; q < G; ++q) hn::StoreU(ext<isMax>(run[q], hn::LoadU(d, a + i + q * N)), d, da + i + q * N);
    // db may be null when only one row is wanted.
    if (db)
  #pragma GCC unroll 4
    for (size_t q = 0; q < G; ++q) hn::StoreU(ext<isMax>(run[q], hn::LoadU(d, b + i + q * N)), d, db + i + q * N);
  }
  // Only whole groups of G vectors are done here: with 32-byte vectors and n = 300 for 8u, 256 is
  // returned and 44 elements remain.
  return i;
}

// elem is the sample size in bytes: 1 selects uint8_t, any other value int16_t. isMax becomes a
// template argument here, so the inner loops carry no branch on it.
size_t row_lanes(bool isMax, int elem, const void* src, void* slot, size_t lim, int mW, int P) {
  if (elem == 1) {
    const auto* s = static_cast<const uint8_t*>(src);
    auto* o = static_cast<uint8_t*>(slot);
    return isMax ? row_t<true>(s, o, lim, mW, P) : row_t<false>(s, o, lim, mW, P);
  }
  const auto* s = static_cast<const int16_t*>(src);
  auto* o = static_cast<int16_t*>(slot);
  return isMax ? row_t<true>(s, o, lim, mW, P) : row_t<false>(s, o, lim, mW, P);
}
size_t ext_lanes(bool isMax, int elem, void* dst, const void* t, size_t n, size_t dd) {
  if (elem == 1) {
    auto* o = static_cast<uint8_t*>(dst);
    const auto* s = static_cast<const uint8_t*>(t);
    return isMax ? ext_t<true>(o, s, n, dd) : ext_t<false>(o, s, n, dd);
  }
  auto* o = static_cast<int16_t*>(dst);
  const auto* s = static_cast<const int16_t*>(t);
  return isMax ? ext_t<true>(o, s, n, dd) : ext_t<false>(o, s, n, dd);
}
size_t pair_lanes(bool isMax, int elem, const void* slots, size_t slotLen, int S, int sa, int sb, void* da, void* db,
                  size_t n) {
  if (elem == 1) {
    const auto* s = static_cast<const uint8_t*>(slots);
    auto* a = static_cast<uint8_t*>(da);
    auto* b = static_cast<uint8_t*>(db);
    return isMax ? pair_t<true>(s, slotLen, S, sa, sb, a, b, n) : pair_t<false>(s, slotLen, S, sa, sb, a, b, n);
  }
  const auto* s = static_cast<const int16_t*>(slots);
  auto* a = static_cast<int16_t*>(da);
  auto* b = static_cast<int16_t*>(db);
  return isMax ? pair_t<true>(s, slotLen, S, sa, sb, a, b, n) : pair_t<false>(s, slotLen, S, sa, sb, a, b, n);
}
#endif

}  // namespace kvr::morph::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::morph {
// The table of per-target pointers is built once, after every target's version has been compiled.
HWY_EXPORT(row_lanes);
HWY_EXPORT(ext_lanes);
HWY_EXPORT(pair_lanes);
// The count returned depends on the processor's vector size, so callers must continue from it
// rather than assume a fixed block.
size_t row_wide(bool isMax, int elem, const void* src, void* slot, size_t lim, int mW, int P) {
  return HWY_DYNAMIC_DISPATCH(row_lanes)(isMax, elem, src, slot, lim, mW, P);
}
size_t ext_wide(bool isMax, int elem, void* dst, const void* t, size_t n, size_t d) {
  return HWY_DYNAMIC_DISPATCH(ext_lanes)(isMax, elem, dst, t, n, d);
}
size_t pair_wide(bool isMax, int elem, const void* slots, size_t slotLen, int S, int sa, int sb, void* da, void* db,
                 size_t n) {
  return HWY_DYNAMIC_DISPATCH(pair_lanes)(isMax, elem, slots, slotLen, S, sa, sb, da, db, n);
}
}  // namespace kvr::morph
#endif
#endif  // KVR_LANES
