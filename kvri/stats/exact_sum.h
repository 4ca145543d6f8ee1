// kvri/stats/exact_sum.h: the x87 running sums of the 32f sums, means and norms, fed row by row:
// through the AVX2 lanes (sum_lanes.h) where a scan of the row proves that the x87 sums would be
// exact, by the family's own x87 row otherwise (and on every row of the SSE2 target).
//
// The proof: an extended running sum is exact while every partial sum fits its precision p
// (64, 53 or 24 bits, the caller's), and every partial sum of a row is a multiple of 2^m, m the
// lowest bit of the sum before the row and of the row's addends, below |sum| + n 2^M (n addends
// below 2^M each). When that bound is below 2^(m + p - 1) the x87 unit would add without
// rounding, so the exact row sum from the lanes, added to the running sum on the unit (both
// additions exact too), gives the same bits, under any rounding mode. Rows with an infinite or
// NaN sample, sums that are not finite, and squares under 24-bit precision (which the unit
// rounds) take the x87 row, as does every row when an exception is unmasked. Under rounding
// down an exact zero takes its sign from the order of the additions, so a sum of samples that
// comes out zero there is redone on the unit.
#ifndef KVRI_STATS_EXACT_SUM_H
#define KVRI_STATS_EXACT_SUM_H

#include <cstdint>
#include <cstring>

#include "common/sse.h"
#include "common/x87.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/sum_lanes.h"

namespace kvr::stats {

#if KVR_LANES
// ExtBits: of an extended value: zero, not finite, 2^e <= |v| < 2^(e + 1), lowest set bit 2^lsb.
struct ExtBits {
  bool zero, finite;
  int e, lsb;
};
inline ExtBits ext_bits(const x87::ext& v) {
  uint64_t m;
  uint16_t se;
  std::memcpy(&m, &v, 8);
  std::memcpy(&se, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
  const int ex = se & 0x7FFF;
  if (ex == 0x7FFF) return {false, false, 0, 0};
  if (m == 0) return {true, true, 0, 0};
  const int base = (ex == 0 ? 1 : ex) - 16383 - 63;  // v = m 2^base
  return {false, true, base + 63 - __builtin_clzll(m), base + __builtin_ctzll(m)};
}

// lane_row: adds one row to acc[0..sums) through the lanes when the proof above holds; false
// (acc untouched) when it does not.
inline bool lane_row(Addend k, Sums s, const float* a, const float* b, size_t w, int p, bool down, x87::ext acc[3]) {
  const int sums = s == Sums::C1 ? 2 : 3;
  // A running sum whose own bits already span p - 2 places or more fails the bound below
  // whatever the row holds: those rows go to the unit without a scan.
  for (int j = 0; j < sums; ++j) {
    const ExtBits e = ext_bits(acc[j]);
    if (!e.finite || (!e.zero && e.e + 2 > e.lsb + p - 1)) return false;
  }
  Span sp = span_of(s, a, w);
  if (k == Addend::AbsDiff) {
    const Span t = span_of(s, b, w);
    if (t.lo < sp.lo) sp.lo = t.lo;
    if (t.hi > sp.hi) sp.hi = t.hi;
  }
  if (sp.hi >= 0x7F800000u) return false;
  if (sp.lo == 0x7F800000u) return !(k == Addend::Value && down);  // zeros add nothing (signs aside)
  // addends: below 2^M, multiples of 2^l
  const int emax = int(sp.hi >> 23), elsb = int(sp.lo >> 23) < 1 ? 1 : int(sp.lo >> 23);
  int M = emax - 126, l = elsb - 150;
  if (k == Addend::Square) M *= 2, l *= 2;
  if (k == Addend::AbsDiff) {
    M += 1;
    if (M - l > (p < 53 ? p : 53)) return false;  // the differences themselves are exact
  }
  const int cl = 64 - __builtin_clzll(uint64_t(w));
  for (int j = 0; j < sums; ++j) {
    const ExtBits e = ext_bits(acc[j]);
    if (!e.finite) return false;
    const int m = e.zero || l < e.lsb ? l : e.lsb;
    const int top = (e.zero || e.e + 1 < M + cl ? M + cl : e.e + 1) + 1;
    if (top > m + p - 1) return false;
  }
  // c = 3 x 2^(l + 63), built from its bits (l + 64 lies well inside the double range)
  const uint64_t cb = uint64_t(l + 64 + 1023) << 52 | uint64_t(1) << 51;
  double c, hi[3], lo[3];
  std::memcpy(&c, &cb, 8);
  exact_sums(k, s, a, b, w, c, hi, lo);
  x87::ext next[3];
  for (int j = 0; j < sums; ++j) {
    next[j] = x87::add(acc[j], x87::add(x87::ld(hi + j), x87::ld(lo + j)));
    if (down && k == Addend::Value && next[j] == 0) return false;
  }
  for (int j = 0; j < sums; ++j) acc[j] = next[j];
  return true;
}
#endif

// exact_rows: the running sums acc over the rows of a (and b for AbsDiff), each row through the
// lanes where lane_row proves it, else through x87_row(row of a, row of b).
template <class Row87>
inline void exact_rows(Addend k, Sums s, const float* a, int as, const float* b, int bs, KvriSize roi, x87::ext acc[3],
                       Row87 x87_row) {
  Img<const float> ia = img(a, as), ib = img(b ? b : a, b ? bs : as);
#if KVR_LANES
  const unsigned cw = x87::cw();
  const int p = (cw & x87::kPcMask) == x87::kPc64 ? 64 : ((cw & x87::kPcMask) == x87::kPc53 ? 53 : 24);
  // AVX2 only: on SSE2's two doubles a vector the exact sums measured no faster than the unit.
  if (lanes::chosen() == lanes::kAvx2 && sse::path_for(cw) != sse::Path::X87 && !(k == Addend::Square && p < 48)) {
    sse::Scope mxcsr(cw);
    const bool down = (cw & x87::kRcMask) == x87::kRcDown;
    for (int y = 0; y < roi.height; ++y, ia.next(y, roi.height), ib.next(y, roi.height))
      if (!lane_row(k, s, ia.p, ib.p, size_t(roi.width), p, down, acc)) x87_row(ia.p, ib.p);
    return;
  }
#else
  (void)k, (void)s, (void)acc;  // the rows carry the sums themselves
#endif
  for (int y = 0; y < roi.height; ++y, ia.next(y, roi.height), ib.next(y, roi.height)) x87_row(ia.p, ib.p);
}

}  // namespace kvr::stats

#endif  // KVRI_STATS_EXACT_SUM_H
