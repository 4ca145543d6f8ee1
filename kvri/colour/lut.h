// kvri/colour/lut.h: the frame the three lookup-table families share: argument checks, the
// per-channel table builder walk (head, intervals in increasing order, identity tail), the
// table kernels and the 32f interval scan.
#ifndef KVRI_COLOUR_LUT_H
#define KVRI_COLOUR_LUT_H

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "kvri_lut.h"
#include "kvrs_core.h"
#include "kvri/frame/walk.h"

namespace kvr {

// ---- checks ------------------------------------------------------------------------------------
// One channel: pointers, size, steps, then the level count.
template <class T, class E>
inline KvrStatus check_lut(const T* s, int ss, const T* d, int ds, KvriSize roi, const E* v, const E* l, int n) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d, v, l)) return st;
  return n < 2 ? kvrStatusTooFewLutLevels : kvrStatusOk;
}
// Several channels: the arrays, then each channel's values, levels and count in turn, then
// size and steps.
template <class T, class E>
inline KvrStatus check_lut(const T* s, int ss, const T* d, int ds, KvriSize roi, const E* const* v, const E* const* l,
                           const int* n, int nch) {
  if (any_null(s, d, v, l, n)) return kvrStatusNullPointer;
  for (int c = 0; c < nch; ++c) {
    if (!v[c] || !l[c]) return kvrStatusNullPointer;
    if (n[c] < 2) return kvrStatusTooFewLutLevels;
  }
  return check_image(roi, {ss, ds});
}

// ---- table building ----------------------------------------------------------------------------
// Integer tables: Kvr8u over inputs 0..255, Kvr16s over -32768..32767 (the entry of x at
// x - kMin).
template <class T> struct Range;
template <> struct Range<Kvr8u> { static constexpr int64_t kMin = 0, kMax = 255; };
template <> struct Range<Kvr16s> { static constexpr int64_t kMin = -32768, kMax = 32767; };
template <class T> inline T sat_entry(int64_t v) {
  return T(v < Range<T>::kMin ? Range<T>::kMin : v > Range<T>::kMax ? Range<T>::kMax : v);
}
inline int64_t clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// build_table: the three steps every builder shares, later writes replacing earlier ones:
// the head (inputs below L[0] keep their value), then for k = 0..n-2 in increasing order the
// intervals with L[k+1] > L[k], clamped to the table (an interval cut to one entry takes V[k]
// saturated; a longer one is filled by seg(k, lo, hi, tab) for the entries lo..hi-1 as input
// values), then the identity tail from L[n-1] on. Whatever the levels, only the table's own
// entries are written, and each of them is.
template <class T, class Seg> inline void build_table(const Kvr32s* V, const Kvr32s* L, int n, T* tab, Seg&& seg) {
  constexpr int64_t kMin = Range<T>::kMin, kMax = Range<T>::kMax;
  T* at = tab - kMin;  // at[x] is the entry of input x
  for (int64_t x = kMin; x < L[0] && x <= kMax; ++x) at[x] = T(x);
  for (int k = 0; k + 1 < n; ++k) {
    if (!(L[k + 1] > L[k])) continue;
    const int64_t lo = clamp64(L[k], kMin, kMax + 1), hi = clamp64(L[k + 1], kMin, kMax + 1);
    if (hi - lo == 1) at[lo] = sat_entry<T>(V[k]);
    else if (lo < hi) seg(k, lo, hi, at);
  }
  if (L[n - 1] <= kMax)
    for (int64_t x = L[n - 1] < kMin ? kMin : L[n - 1]; x <= kMax; ++x) at[x] = T(x);
}

// Step builders and the table kernels: defined in LUT.cpp, used by the interpolating families.
void ownpi_BuildLUT_8u(const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels, Kvr8u* pTable);
void ownpi_BuildLUT_16s(const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels, Kvr16s* pTable);
void ownpi_LUT_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr8u* pTable);
void ownpi_LUT_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr8u* pTable);
void ownpi_LUT_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr8u* pTable);
void ownpi_LUT_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr8u* pTable);
void ownpi_LUT_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr16s* pTable);
void ownpi_LUT_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr16s* pTable);
void ownpi_LUT_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr16s* pTable);
void ownpi_LUT_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr16s* pTable);

// The layouts of the table kernels and the channels they map.
template <class L> constexpr int kLutChannels = L::kUsed;

// table_rows: every used sample of channel c becomes table_c[sample - kMin], table_c starting
// (kMax - kMin + 1) * c entries after tab; each row is walked from its last pixel to its first.
template <class L, class T>
inline void table_rows(const T* s, int ss, T* d, int ds, int width, int height, const T* tab) {
  constexpr int64_t span = Range<T>::kMax - Range<T>::kMin + 1;
  const T* at[4];
  for (int c = 0; c < L::kUsed; ++c) at[c] = tab + span * c - Range<T>::kMin;
  for_rows(height, [&](const T* rs, T* rd) {
    for (size_t px = size_t(width); px-- > 0;)
      for (int c = L::kUsed; c-- > 0;) {
        const size_t i = px * L::kCh + size_t(c);
        put(rd, i, at[c][get(rs, i)]);
      }
  }, img(s, ss), img(d, ds));
}

// TableBlock16s: the 16s tables of a call, one block of 65536 entries per channel.
struct TableBlock16s {
  Kvr16s* p;
  explicit TableBlock16s(int nch) : p(kvrsMalloc_16s(65536 * nch)) {}
  ~TableBlock16s() { kvrsFree(p); }
  TableBlock16s(const TableBlock16s&) = delete;
  TableBlock16s& operator=(const TableBlock16s&) = delete;
};

// tables_8u, tables_16s: one table per channel from `build` (the 8u tables in the call's own
// storage, the 16s ones in one block: -9 when it cannot be had), then the layout's kernel.
using Build8u = void (*)(const Kvr32s*, const Kvr32s*, int, Kvr8u*);
using Build16s = void (*)(const Kvr32s*, const Kvr32s*, int, Kvr16s*);
using Kernel8u = void (*)(const Kvr8u*, int, Kvr8u*, int, int, int, const Kvr8u*);
using Kernel16s = void (*)(const Kvr16s*, int, Kvr16s*, int, int, int, const Kvr16s*);
inline KvrStatus tables_8u(const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi, const Kvr32s* const* V,
                           const Kvr32s* const* Lv, const int* n, int nch, Build8u build, Kernel8u kernel) {
  Kvr8u tables[4 * 256];
  for (int c = 0; c < nch; ++c) build(V[c], Lv[c], n[c], tables + 256 * c);
  kernel(s, ss, d, ds, roi.width, roi.height, tables);
  return kvrStatusOk;
}
inline KvrStatus tables_16s(const Kvr16s* s, int ss, Kvr16s* d, int ds, KvriSize roi, const Kvr32s* const* V,
                            const Kvr32s* const* Lv, const int* n, int nch, Build16s build, Kernel16s kernel) {
  TableBlock16s block(nch);
  if (!block.p) return kvrStatusOutOfMemory;
  for (int c = 0; c < nch; ++c) build(V[c], Lv[c], n[c], block.p + 65536 * c);
  kernel(s, ss, d, ds, roi.width, roi.height, block.p);
  return kvrStatusOk;
}

// cubic_ok: every processed channel has at least 4 levels (else the whole cubic call is linear).
inline bool cubic_ok(const int* n, int nch) {
  for (int c = 0; c < nch; ++c)
    if (n[c] < 4) return false;
  return true;
}
// lut_tables: an integer form's whole call: its checks (one channel, or nch), then one table per
// channel from `build` through the layout's `kernel`. `linear`, given by the cubic forms, builds
// the tables instead when a channel has fewer than 4 levels (read only after the checks pass).
template <class T, class B, class K>
inline KvrStatus lut_run(const T* s, int ss, T* d, int ds, KvriSize roi, const Kvr32s* const* V, const Kvr32s* const* Lv,
                         const int* n, int nch, B build, K kernel, B linear) {
  if (linear && !cubic_ok(n, nch)) build = linear;
  if constexpr (std::is_same_v<T, Kvr8u>) return tables_8u(s, ss, d, ds, roi, V, Lv, n, nch, build, kernel);
  else return tables_16s(s, ss, d, ds, roi, V, Lv, n, nch, build, kernel);
}
template <class T, class B, class K>
inline KvrStatus lut_tables(const T* s, int ss, T* d, int ds, KvriSize roi, const Kvr32s* V, const Kvr32s* Lv, int n,
                            B build, K kernel, B linear = nullptr) {
  if (KvrStatus st = check_lut(s, ss, d, ds, roi, V, Lv, n)) return st;
  return lut_run(s, ss, d, ds, roi, &V, &Lv, &n, 1, build, kernel, linear);
}
template <class T, class B, class K>
inline KvrStatus lut_tables(const T* s, int ss, T* d, int ds, KvriSize roi, const Kvr32s* const* V,
                            const Kvr32s* const* Lv, const int* n, int nch, B build, K kernel, B linear = nullptr) {
  if (KvrStatus st = check_lut(s, ss, d, ds, roi, V, Lv, n, nch)) return st;
  return lut_run(s, ss, d, ds, roi, V, Lv, n, nch, build, kernel, linear);
}

// ---- 32f ---------------------------------------------------------------------------------------
// find_interval: the first k in 0..n-2 with L[k] > x false and L[k+1] > x true, or -1 (NaN
// matches nothing; with levels out of order the lowest match wins).
inline int find_interval(float x, const Kvr32f* L, int n) {
  for (int k = 0; k + 1 < n; ++k)
    if (!(L[k] > x) && L[k + 1] > x) return k;
  return -1;
}
// scan_rows: every used sample is first copied as bits, then replaced by f(c, x, k) (as a
// float) when it falls in interval k of channel c.
template <class L, class F>
inline void scan_rows(const Kvr32f* s, int ss, Kvr32f* d, int ds, int width, int height, const Kvr32f* const* lv,
                      const int* n, F&& f) {
  for_rows(height, [&](const Kvr32f* rs, Kvr32f* rd) {
    for (size_t px = 0; px < size_t(width) * L::kCh; px += L::kCh) {
      for (int c = 0; c < L::kUsed; ++c) move_sample(rs + px + c, rd + px + c);
      for (int c = 0; c < L::kUsed; ++c) {
        const float x = get(rs, px + size_t(c));
        const int k = find_interval(x, lv[c], n[c]);
        if (k >= 0) f(c, x, k, rd + px + c);
      }
    }
  }, img(s, ss), img(d, ds));
}

}  // namespace kvr

#endif  // KVRI_COLOUR_LUT_H
