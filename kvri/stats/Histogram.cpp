// kvri/stats/Histogram.cpp: kvriHistogramRange_*, kvriHistogramEven_*: per-channel counts of
// the pixels in each interval between adjacent levels, and their counting methods.
//
// Counter k counts L[k] <= v < L[k+1], every interval on its own: levels that do not increase
// give empty or overlapping intervals, and a pixel is counted in every interval that holds it.
// 8u counts into 256 bins and sums them per interval; 16s and 32f choose a method by the level
// order, the level count and the ROI area. The choice is for speed only: every method gives the
// interval rule's counts wherever it may run.
#include "kvri/stats/histogram.h"

#include <cmath>
#include <cstdint>

#include "common/x87.h"
#include "kvri.h"
#include "kvri/frame/walk.h"
#include "kvrs.h"
#include "kvrs/exchange/kernels.h"

namespace kvr {
namespace {

// ---- element comparisons ------------------------------------------------------------------------
// 16s pixels and levels compare as signed 32-bit values; 32f as floats on the x87 unit, ordered
// (a NaN pixel lies in no interval; -0.0 equals 0.0).
inline int32_t value(Kvr16s v) { return v; }
// Pixels are converted once by run before a method sees them; the methods convert levels at each
// comparison, so both sides meet in the same wide type whatever the pair of element types.
inline int32_t value(Kvr32s v) { return v; }
inline x87::ext value(Kvr32f v) { return x87::from(v); }
// Integers have no NaN; this overload lets FS and BS keep one template body for integer and float
// elements.
inline bool is_nan(int32_t) { return false; }
inline bool is_nan(x87::ext v) { return std::isnan(v); }

// ---- the counting methods, one channel's levels L[0..n-1] and counters H ------------------------
struct BH {
  // Tests all n - 1 intervals independently, so it needs no order among the levels. With levels 0,
  // 10, 5, 20 the value 7 lies in [0, 10) and in [5, 20), and counters 0 and 2 both go up.
  template <class V, class Lv> static void add(V v, const Lv* L, int n, Kvr32s* H) {
    for (int k = 0; k + 1 < n; ++k)
      if (value(L[k]) <= v && v < value(L[k + 1])) ++H[k];
  }
};
// Linear scan for strictly increasing levels, where a value lies in at most one interval. It stops
// at the first level above v: with levels 0, 10, 20 and v = 10, j moves from 1 to 2 and H[1] is
// raised, because a level belongs to the interval it opens.
struct FS {
  template <class V, class Lv> static void add(V v, const Lv* L, int n, Kvr32s* H) {
    // The last level is exclusive, so v equal to it is dropped. Passing this test also bounds the
    // scan below: v < L[n - 1] guarantees that the loop stops at j = n - 1 at the latest, which is
    // why it carries no index check.
    if (is_nan(v) || v < value(L[0]) || !(v < value(L[n - 1]))) return;
    int j = 1;
    while (!(v < value(L[j]))) ++j;
    ++H[j - 1];
  }
};
// Binary search for strictly increasing levels, giving the same counter as FS in fewer comparisons
// when there are many levels.
struct BS {
  template <class V, class Lv> static void add(V v, const Lv* L, int n, Kvr32s* H) {
    if (is_nan(v) || v < value(L[0]) || !(v < value(L[n - 1]))) return;
    // Invariant: L[b] <= v < L[b + d], where d is the number of intervals still possible. The
    // range test above establishes it for b = 0, d = n - 1.
    int b = 0, d = n - 1;
    while (d > 1) {
      // Either half keeps the invariant, and d shrinks on each pass because h is at least 1 and
      // less than d. With levels 0, 10, 20, 30 and v = 25, (b, d) goes (0, 3), (1, 2), (2, 1), and
      // H[2] is counted.
      const int h = d / 2;
      if (v < value(L[b + h])) d = h;
      else b += h, d -= h;
    }
    ++H[b];
  }
};

// run: every used channel of every pixel through method M (levels and counters per channel).
template <class M, class Lay, class T, class Lv>
void run(const T* src, int step, KvriSize roi, Kvr32s* const* H, const Lv* const* L, const int* n) {
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const T* row) {
    for (size_t x = 0; x < w; ++x)
      for (int c = 0; c < Lay::kUsed; ++c) M::add(value(get(row, x * Lay::kCh + size_t(c))), L[c], n[c], H[c]);
  }, img(src, step));
}

// ---- value tables ---------------------------------------------------------------------------------
template <class Lay, class T, int kBins>
void count_table(const T* src, int step, KvriSize roi, Kvr32s* table) {
  // Signed 16-bit values are shifted by half the table, so -32768 lands at index 0 and 32767 at
  // 65535. For 8u the offset is 0. The readers of the table must apply the same shift.
  constexpr int kOffset = kBins / 2 * (std::is_same_v<T, Kvr16s> ? 1 : 0);
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const T* row) {
    // Tables are laid out channel after channel, kBins counters each. The layout's pixel stride is
    // kCh but only kUsed channels are read, so AC4 steps over its alpha element and needs three
    // tables.
    for (size_t x = 0; x < w; ++x)
      for (int c = 0; c < Lay::kUsed; ++c) ++table[c * kBins + int(get(row, x * Lay::kCh + size_t(c))) + kOffset];
  }, img(src, step));
}
inline int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

template <class Lay> constexpr int kHists = Lay::kUsed;

// Channels of a layout as one-channel arrays.
template <class Lay> int chans_of() { return Lay::kCh == 1 ? 1 : Lay::kCh == 3 ? 3 : Lay::kUsed == 3 ? 3 : 4; }

// n counts levels, not intervals, so n[c] levels own n[c] - 1 counters; clearing n[c] of them
// would write one past the caller's array.
void zero_hists(int chans, Kvr32s* const* H, const int* n) {
  for (int c = 0; c < chans; ++c) ownsSet_32s(0, H[c], n[c] - 1);
}

// Strict order in every channel is the precondition of FS and BS. Equal neighbours fail it, and so
// does a NaN level, since the negated comparison turns an unordered result into false. One such
// channel is enough to rule those methods out for the whole image.
template <class Lv> bool increasing(int chans, const Lv* const* L, const int* n) {
  for (int c = 0; c < chans; ++c)
    for (int i = 0; i + 1 < n[c]; ++i)
      if (!(value(L[c][i]) < value(L[c][i + 1]))) return false;
  return true;
}

// Releases a block from the library allocator on every path.
struct Block {
  Kvr32s* p;
  ~Block() { kvrsFree(p); }
};

// Counts every possible 16-bit value first and then adds up the table per interval, so the cost
// per pixel does not depend on the number of levels. It works for levels in any order, as each
// interval is summed separately.
template <class Lay>
KvrStatus table_16s(const Kvr16s* src, int step, KvriSize roi, Kvr32s* const* H, const Kvr32s* const* L, const int* n) {
  constexpr int kUsed = Lay::kUsed;
  // One heap block holds the 65536-entry tables of the used channels back to back; four channels
  // take 262144 counters, 1 MiB. If the allocation fails the caller gets the error status with its
  // histograms already cleared by count_by.
  Block t{kvrsMalloc_32s(65536 * kUsed)};
  if (!t.p) return kvrStatusOutOfMemory;
  // The table kernels only increment, so the block must start at zero.
  kvrsSet_32s(0, t.p, 65536 * kUsed);
  if constexpr (Lay::kCh == 1) ownpi_Histogram_16s_C1R(src, step, roi, t.p);
  else if constexpr (Lay::kCh == 3) ownpi_Histogram_16s_C3R(src, step, roi, t.p);
  else if constexpr (kUsed == 3) ownpi_Histogram_16s_AC4R(src, step, roi, t.p);
  else ownpi_Histogram_16s_C4R(src, step, roi, t.p);
  for (int c = 0; c < kUsed; ++c) ownpi_HistogramLevelSums_16s(H[c], L[c], n[c], t.p + 65536 * c);
  return kvrStatusOk;
}

// Common end of the 16s and 32f paths: clears the histograms, then runs the chosen method. The
// method has to suit the levels already, since nothing here tests their order.
template <class Lay, class T, class Lv>
KvrStatus count_by(HistMethod m, const T* src, int step, KvriSize roi, Kvr32s* const* H, const Lv* const* L, const int* n) {
  // Must come before any method: BH, FS and BS increment the counters, and the 16s interval sums
  // add to what they find there.
  zero_hists(Lay::kUsed, H, n);
  switch (m) {
    case HistMethod::FS: run<FS, Lay>(src, step, roi, H, L, n); break;
    case HistMethod::BS: run<BS, Lay>(src, step, roi, H, L, n); break;
    case HistMethod::BH: run<BH, Lay>(src, step, roi, H, L, n); break;
    case HistMethod::Table:
      if constexpr (std::is_same_v<T, Kvr16s>) return table_16s<Lay>(src, step, roi, H, L, n);
      else run<BH, Lay>(src, step, roi, H, L, n);  // no float table: BH counts any levels
      break;
  }
  return kvrStatusOk;
}

// Turns the runtime layout code into a layout type. The code is the channel count, except that -4
// stands for AC4 to tell it from the four-channel C4.
template <class T, class Lv>
KvrStatus count_layout(HistMethod m, int layout, const T* src, int step, KvriSize roi, Kvr32s* const* H,
                       const Lv* const* L, const int* n) {
  switch (layout) {
    case 1: return count_by<C1>(m, src, step, roi, H, L, n);
    case 3: return count_by<C3>(m, src, step, roi, H, L, n);
    case -4: return count_by<AC4>(m, src, step, roi, H, L, n);
    default: return count_by<C4>(m, src, step, roi, H, L, n);
  }
}

// ---- checks -----------------------------------------------------------------------------------------
// One channel: pointers, size, step, then the level count. Several: the arrays, then channel by
// channel its histogram, its levels and its level count, then size and step.
template <class... P> KvrStatus check_one(const void* src, int step, KvriSize roi, int n, const P*... p) {
  // The order of these tests decides which status is returned when several arguments are bad: a
  // null pointer wins over a bad size, a bad size over a bad step, and a bad step over too few
  // levels.
  if (!src || any_null(p...)) return kvrStatusNullPointer;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  if (step < 1) return kvrStatusBadStep;
  if (n < 2) return kvrStatusTooFewHistogramLevels;
  return kvrStatusOk;
}
template <class H, class Lv, class... P>
KvrStatus check_many(int chans, const void* src, int step, KvriSize roi, const H* hist, const Lv* levels, const int* n,
                     const P*... more) {
  // The arrays themselves are tested before the loop reads their entries. Extra pointers, such as
  // the lower and upper bounds of the even forms, are included here.
  if (!src || !hist || !levels || !n || any_null(more...)) return kvrStatusNullPointer;
  // Channels are finished one at a time, so a short level count in channel 0 is reported ahead of
  // a null histogram in channel 1. Both come before size and step, unlike the one-channel order.
  for (int c = 0; c < chans; ++c) {
    if (!hist[c] || !levels[c]) return kvrStatusNullPointer;
    if (n[c] < 2) return kvrStatusTooFewHistogramLevels;
  }
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  if (step < 1) return kvrStatusBadStep;
  return kvrStatusOk;
}

// ---- the forms ---------------------------------------------------------------------------------------
template <class Lay> constexpr int kLayout = Lay::kCh == 1 ? 1 : Lay::kCh == 3 ? 3 : Lay::kUsed == 3 ? -4 : 4;

// Counts 8u pixels into full 256-value bins on the stack, then derives the intervals from them. No
// method choice is needed, because the bins serve any level order and the summing cost is
// independent of the image size.
template <class Lay>
void range_8u(const Kvr8u* src, int step, KvriSize roi, Kvr32s* const* H, const Kvr32s* const* L, const int* n) {
  Kvr32s bins[256 * 4];
  // Only the used channels are cleared, as the kernels and the sums touch no others. The kernels
  // add to the bins, so this has to happen first.
  ownsSet_32s(0, bins, 256 * Lay::kUsed);
  if constexpr (Lay::kCh == 1) ownpi_Histogram_8u_C1R(src, step, roi, bins);
  else if constexpr (Lay::kCh == 3) ownpi_Histogram_8u_C3R(src, step, roi, bins);
  else if constexpr (Lay::kUsed == 3) ownpi_Histogram_8u_AC4R(src, step, roi, bins);
  else ownpi_Histogram_8u_C4R(src, step, roi, bins);
  // The 8u sums assign the counters, so the caller's histograms are not cleared beforehand on this
  // path.
  for (int c = 0; c < Lay::kUsed; ++c) ownpi_HistogramLevelSums_8u(H[c], L[c], n[c], bins + 256 * c);
}

// Picks the method from the level order, the level count and the area, then counts. This can
// return an out-of-memory status, because the table method allocates.
template <class Lay>
KvrStatus range_16s(const Kvr16s* src, int step, KvriSize roi, Kvr32s* const* H, const Kvr32s* const* L, const int* n) {
  return count_by<Lay>(method_16s(kLayout<Lay>, roi, L, n), src, step, roi, H, L, n);
}

// The area plays no part in the float choice: there is no value table whose fixed cost a large
// image could repay.
template <class Lay>
KvrStatus range_32f(const Kvr32f* src, int step, KvriSize roi, Kvr32s* const* H, const Kvr32f* const* L, const int* n) {
  return count_by<Lay>(method_32f(kLayout<Lay>, L, n), src, step, roi, H, L, n);
}

// Range forms: C1 wraps its single histogram, levels and count as one-entry arrays.
template <class Lay, class T, class Lv, class Count>
KvrStatus range_one(const T* src, int step, KvriSize roi, Kvr32s* hist, const Lv* levels, int n, Count count) {
  if (KvrStatus s = check_one(src, step, roi, n, hist, levels)) return s;
  Kvr32s* H[1] = {hist};
  const Lv* L[1] = {levels};
  return count(src, step, roi, H, L, &n);
}
template <class Lay, class T, class Lv, class Count>
KvrStatus range_many(const T* src, int step, KvriSize roi, Kvr32s* const* hist, const Lv* const* levels, const int* n, Count count) {
  if (KvrStatus s = check_many(Lay::kUsed, src, step, roi, hist, levels, n)) return s;
  return count(src, step, roi, hist, levels, n);
}
// Gives range_8u the status-returning shape that range_one and range_many expect of their count
// callback.
template <class Lay> KvrStatus count_8u(const Kvr8u* s, int st, KvriSize r, Kvr32s* const* H, const Kvr32s* const* L, const int* n) {
  range_8u<Lay>(s, st, r, H, L, n);
  return kvrStatusOk;
}

// ---- even levels ------------------------------------------------------------------------------------
void even_levels(Kvr32s* L, int nLevels, Kvr32s lower, Kvr32s upper, int64_t* pq, int64_t* pr) {
  // Works in 64 bits because the span of two 32-bit bounds can reach 4294967295. d is at least 1
  // once the level count has passed its check. Division truncates toward zero, so r has the sign
  // of the span and is smaller than d in magnitude.
  const int64_t d = nLevels - 1, span = int64_t(upper) - lower, q = span / d, r = span - q * d;
  int64_t v = lower;
  L[0] = lower;
  for (int64_t i = 1; i <= d; ++i) {
    // The remainder is spread one unit at a time over the first |r| intervals, so the last level
    // is exactly upper. Five levels from 0 to 10 give q = 2, r = 2 and levels 0, 3, 6, 8, 10; from
    // 0 to -10 they give 0, -3, -6, -8, -10.
    v += q + (r > 0 && i <= r ? 1 : 0) - (r < 0 && i <= -r ? 1 : 0);
    L[i] = Kvr32s(uint32_t(uint64_t(v)));  // the span fits 32 bits for every level inside it
  }
  *pq = q;
  *pr = r;
}

// Direct index of the 16s forms whose intervals all have width q (r == 0 in every channel):
// v - lower over q, in 64 bits, for lower <= v < upper; then (v - lower) < q * d, so the
// counter index stays below d.
template <class Lay>
void even_direct(const Kvr16s* src, int step, KvriSize roi, Kvr32s* const* H, const Kvr32s* lower, const Kvr32s* upper, const int64_t* q) {
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const Kvr16s* row) {
    for (size_t x = 0; x < w; ++x)
      for (int c = 0; c < Lay::kUsed; ++c) {
        const int64_t v = get(row, x * Lay::kCh + size_t(c));
        // The range test also guards the division: with r == 0, q is 0 or negative only when upper
        // <= lower, and then no v passes. For lower 0, upper 100 and q = 25, v = 99 goes to
        // counter 3 and v = 100 is dropped.
        if (v >= lower[c] && v < upper[c]) ++H[c][(v - lower[c]) / q[c]];
      }
  }, img(src, step));
}

}  // namespace

// ---- the method choice ------------------------------------------------------------------------------
namespace {
// A step function of the area: nb ascending bounds split the areas into nb + 1 ranges, and limits
// holds the largest level count for which each range avoids the table method.
struct Select { const int32_t* bounds; int nb; const int32_t* limits; };
constexpr int32_t kI = 2147483647;
// Table names carry the channel count and then i for increasing levels or n for any other order.
// The first limit is the largest int32_t, so areas below the first bound do not use the table.
constexpr int32_t b1i[] = {12544, 16384, 20736, 25600, 30976, 43264, 50176, 65536, 123904};
constexpr int32_t l1i[] = {kI, 214, 74, 38, 34, 22, 18, 14, 10, 6};
constexpr int32_t b1n[] = {1024, 2304, 4096, 6400, 9216, 12544, 16384, 20736, 30976, 36864, 50176, 82944};
constexpr int32_t l1n[] = {kI, 442, 202, 114, 74, 54, 42, 30, 22, 18, 14, 10, 6};
constexpr int32_t b3i[] = {12544, 16384, 20736, 25600, 30976, 36864, 43264, 50176, 73984, 135424};
constexpr int32_t l3i[] = {kI, 262, 126, 62, 46, 34, 30, 22, 18, 14, 10};
constexpr int32_t b3n[] = {1024, 2304, 4096, 6400, 9216, 12544, 16384, 20736, 25600, 36864, 57600, 92416};
constexpr int32_t l3n[] = {kI, 406, 194, 110, 74, 54, 42, 34, 26, 22, 18, 14, 10};
constexpr int32_t b4i[] = {12544, 16384, 20736, 25600, 30976, 36864, 43264, 50176, 173056};
constexpr int32_t l4i[] = {kI, 190, 102, 62, 46, 38, 34, 22, 18, 14};
constexpr int32_t b4n[] = {1024, 2304, 4096, 6400, 9216, 12544, 16384, 20736, 25600, 36864, 57600, 160000};
constexpr int32_t l4n[] = {kI, 358, 162, 98, 66, 50, 38, 30, 26, 22, 18, 14, 10};
template <size_t B, size_t L> constexpr Select sel(const int32_t (&b)[B], const int32_t (&l)[L]) {
  static_assert(L == B + 1, "one limit more than bounds");
  return Select{b, int(B), l};
}
}  // namespace

// Example with one channel, increasing levels and area 20000: two bounds of b1i are passed, so the
// limit is 74. Then 20 levels give FS, 40 give BS and 80 give Table. Without increasing order only
// BH and Table are possible, since FS and BS would miss overlapping intervals.
HistMethod choose_16s(int chans, bool inc, int32_t n, int32_t area) {
  const Select s = chans == 1 ? (inc ? sel(b1i, l1i) : sel(b1n, l1n))
                 : chans == 3 ? (inc ? sel(b3i, l3i) : sel(b3n, l3n))
                              : (inc ? sel(b4i, l4i) : sel(b4n, l4n));
  // The index counts the bounds not above the area, so an area equal to a bound already belongs to
  // the next range, and i can reach nb, the last limit.
  int i = 0;
  while (i < s.nb && s.bounds[i] <= area) ++i;
  const int32_t limit = s.limits[i];
  if (!inc) return n <= limit ? HistMethod::BH : HistMethod::Table;
  if (n > limit) return HistMethod::Table;
  return n <= (chans == 1 ? 26 : chans == 3 ? 25 : 14) ? HistMethod::FS : HistMethod::BS;
}
HistMethod choose_32f(int chans, bool inc, int32_t n) {
  if (!inc) return HistMethod::BH;
  return n > (chans == 1 ? 74 : chans == 3 ? 56 : 62) ? HistMethod::BS : HistMethod::FS;
}
// Reduces the per-channel counts to about their average. The result only steers the method choice,
// so rounding or 32-bit wrap changes the speed and not the counts.
int32_t level_count(int chans, const int* n) {
  if (chans == 1) return n[0];
  uint32_t sum = 0;
  for (int c = 0; c < chans; ++c) sum += uint32_t(n[c]);
  // 21845 / 65536 is slightly below one third, so exact multiples of 3 come out one low: a sum of
  // 30 gives 9, a sum of 31 gives 10.
  if (chans == 3) return int32_t(sum * 21845u) >> 16;  // arithmetic shift of the 32-bit product
  return int32_t(sum) >> 2;
}

// The channels a layout counts: AC4 has three, and takes the three-channel tables and lines.
static int counted(int layout) { return layout == 1 ? 1 : layout == 4 ? 4 : 3; }
HistMethod method_16s(int layout, KvriSize roi, const Kvr32s* const* levels, const int* n) {
  const int chans = counted(layout);
  // The product is taken unsigned and wraps: 65536 by 65536 pixels gives area 0, which selects the
  // first limit. Any method chosen that way still counts correctly.
  const int32_t area = int32_t(uint32_t(roi.width) * uint32_t(roi.height));
  return choose_16s(chans, increasing(chans, levels, n), level_count(chans, n), area);
}
HistMethod method_32f(int layout, const Kvr32f* const* levels, const int* n) {
  const int chans = counted(layout);
  return choose_32f(chans, increasing(chans, levels, n), level_count(chans, n));
}

// Runs a method named by the caller instead of the chosen one, clearing the histograms first. FS
// and BS may be asked for only with strictly increasing levels, and the arguments must already be
// valid, as no check is made here.
KvrStatus count_with(HistMethod m, int layout, const Kvr16s* src, int step, KvriSize roi, Kvr32s* const* hist,
                     const Kvr32s* const* levels, const int* n) {
  return count_layout(m, layout, src, step, roi, hist, levels, n);
}
KvrStatus count_with(HistMethod m, int layout, const Kvr32f* src, int step, KvriSize roi, Kvr32s* const* hist,
                     const Kvr32f* const* levels, const int* n) {
  return count_layout(m, layout, src, step, roi, hist, levels, n);
}

// ---- kernels ------------------------------------------------------------------------------------------
// One channel: four tables taken in turn, so runs of equal bytes do not wait on the same
// counter; they are added into the bins at the end.
void ownpi_Histogram_8u_C1R(const Kvr8u* s, int st, KvriSize r, Kvr32s* b) {
  uint32_t t[4][256] = {};
  const size_t w = size_t(r.width);
  for_rows(r.height, [&](const Kvr8u* row) {
    size_t x = 0;
    for (; x + 4 <= w; x += 4) ++t[0][row[x]], ++t[1][row[x + 1]], ++t[2][row[x + 2]], ++t[3][row[x + 3]];
    for (; x < w; ++x) ++t[0][row[x]];
  }, img(s, st));
  // Adds to the caller's bins instead of overwriting them, in unsigned arithmetic so that overflow
  // wraps with defined behaviour.
  for (int v = 0; v < 256; ++v) b[v] = Kvr32s(uint32_t(b[v]) + t[0][v] + t[1][v] + t[2][v] + t[3][v]);
}
// Three channels: pixels alternate between two sets of tables.
void ownpi_Histogram_8u_C3R(const Kvr8u* s, int st, KvriSize r, Kvr32s* b) {
  uint32_t t[2][3][256] = {};
  const size_t w = size_t(r.width);
  for_rows(r.height, [&](const Kvr8u* row) {
    size_t x = 0;
    for (; x + 2 <= w; x += 2) {
      const Kvr8u* p = row + 3 * x;
      ++t[0][0][p[0]], ++t[0][1][p[1]], ++t[0][2][p[2]], ++t[1][0][p[3]], ++t[1][1][p[4]], ++t[1][2][p[5]];
    }
    // An odd width leaves one pixel, which goes to the first set; which set takes it does not
    // matter, as both are summed.
    if (x < w) ++t[0][0][row[3 * x]], ++t[0][1][row[3 * x + 1]], ++t[0][2][row[3 * x + 2]];
  }, img(s, st));
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < 256; ++v) b[256 * c + v] = Kvr32s(uint32_t(b[256 * c + v]) + t[0][c][v] + t[1][c][v]);
}
void ownpi_Histogram_8u_AC4R(const Kvr8u* s, int st, KvriSize r, Kvr32s* b) { count_table<AC4, Kvr8u, 256>(s, st, r, b); }
void ownpi_Histogram_8u_C4R(const Kvr8u* s, int st, KvriSize r, Kvr32s* b) { count_table<C4, Kvr8u, 256>(s, st, r, b); }
void ownpi_Histogram_16s_C1R(const Kvr16s* s, int st, KvriSize r, Kvr32s* t) { count_table<C1, Kvr16s, 65536>(s, st, r, t); }
void ownpi_Histogram_16s_C3R(const Kvr16s* s, int st, KvriSize r, Kvr32s* t) { count_table<C3, Kvr16s, 65536>(s, st, r, t); }
void ownpi_Histogram_16s_AC4R(const Kvr16s* s, int st, KvriSize r, Kvr32s* t) { count_table<AC4, Kvr16s, 65536>(s, st, r, t); }
void ownpi_Histogram_16s_C4R(const Kvr16s* s, int st, KvriSize r, Kvr32s* t) { count_table<C4, Kvr16s, 65536>(s, st, r, t); }

// Interval sums with the bounds clamped to the value range (every value lies inside it, so the
// clamp changes no count). Counters wrap as 32-bit integers, never saturate.
void ownpi_HistogramLevelSums_8u(Kvr32s* H, const Kvr32s* L, int n, const Kvr32s* bins) {
  for (int k = 0; k + 1 < n; ++k) {
    // The upper clamp is 256, not 255, because intervals exclude their upper end and value 255
    // must remain countable. Levels -10, 128, 1000 become [0, 128) and [128, 256). Decreasing
    // levels make the loop empty and the counter 0.
    const int32_t lo = clamp(L[k], 0, 256), hi = clamp(L[k + 1], 0, 256);
    uint32_t sum = 0;
    for (int v = lo; v < hi; ++v) sum += uint32_t(bins[v]);
    H[k] = Kvr32s(sum);
  }
}
void ownpi_HistogramLevelSums_16s(Kvr32s* H, const Kvr32s* L, int n, const Kvr32s* table) {
  for (int k = 0; k + 1 < n; ++k) {
    const int32_t lo = clamp(L[k], -32768, 32768), hi = clamp(L[k + 1], -32768, 32768);
    // Starts from the present counter, unlike the 8u version, so the histogram must be cleared
    // before this call.
    uint32_t sum = uint32_t(H[k]);
    // Adding 32768 undoes the offset used when the table was filled; v = -32768 reads entry 0.
    for (int v = lo; v < hi; ++v) sum += uint32_t(table[v + 32768]);
    H[k] = Kvr32s(sum);
  }
}

void ownpi_EvenLevels_8u(Kvr32s* L, int n, Kvr32s lower, Kvr32s upper) {
  int64_t q, r;
  even_levels(L, n, lower, upper, &q, &r);
}
// Hands back the quotient and remainder as well, since a remainder of 0 is what allows direct
// indexing by q.
void ownpi_EvenLevels_16s(Kvr32s* L, int n, Kvr32s lower, Kvr32s upper, int64_t* q, int64_t* r) {
  even_levels(L, n, lower, upper, q, r);
}

// The method kernels under their names (they only add: the forms clear the counters first).
void ownpi_Histogram_BH_16s_C1R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h, const Kvr32s* l, int n) { run<BH, C1>(s, st, r, &h, &l, &n); }
void ownpi_Histogram_FS_16s_C1R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h, const Kvr32s* l, int n) { run<FS, C1>(s, st, r, &h, &l, &n); }
void ownpi_Histogram_BS_16s_C1R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h, const Kvr32s* l, int n) { run<BS, C1>(s, st, r, &h, &l, &n); }
void ownpi_Histogram_BH_32f_C1R(const Kvr32f* s, int st, KvriSize r, Kvr32s* h, const Kvr32f* l, int n) { run<BH, C1>(s, st, r, &h, &l, &n); }
void ownpi_Histogram_FS_32f_C1R(const Kvr32f* s, int st, KvriSize r, Kvr32s* h, const Kvr32f* l, int n) { run<FS, C1>(s, st, r, &h, &l, &n); }
void ownpi_Histogram_BS_32f_C1R(const Kvr32f* s, int st, KvriSize r, Kvr32s* h, const Kvr32f* l, int n) { run<BS, C1>(s, st, r, &h, &l, &n); }
// Stamps out the multi-channel kernels. Here the histogram, level and count arrays go to run
// unchanged, while the one-channel kernels pass the addresses of their parameters as one-entry
// arrays.
#define KVR_HIST_MANY(name, M, Lay, T, Lv)                                                                        \
  void name(const T* s, int st, KvriSize r, Kvr32s* const* h, const Lv* const* l, const int* n) { run<M, Lay>(s, st, r, h, l, n); }
KVR_HIST_MANY(ownpi_Histogram_BH_16s_C3R, BH, C3, Kvr16s, Kvr32s)
KVR_HIST_MANY(ownpi_Histogram_BH_16s_AC4R, BH, AC4, Kvr16s, Kvr32s)
KVR_HIST_MANY(ownpi_Histogram_BH_16s_C4R, BH, C4, Kvr16s, Kvr32s)
KVR_HIST_MANY(ownpi_Histogram_FS_16s_C3R, FS, C3, Kvr16s, Kvr32s)
KVR_HIST_MANY(ownpi_Histogram_FS_16s_AC4R, FS, AC4, Kvr16s, Kvr32s)
KVR_HIST_MANY(ownpi_Histogram_FS_16s_C4R, FS, C4, Kvr16s, Kvr32s)
KVR_HIST_MANY(ownpi_Histogram_BS_16s_C3R, BS, C3, Kvr16s, Kvr32s)
KVR_HIST_MANY(ownpi_Histogram_BS_16s_AC4R, BS, AC4, Kvr16s, Kvr32s)
KVR_HIST_MANY(ownpi_Histogram_BS_16s_C4R, BS, C4, Kvr16s, Kvr32s)
KVR_HIST_MANY(ownpi_Histogram_BH_32f_C3R, BH, C3, Kvr32f, Kvr32f)
KVR_HIST_MANY(ownpi_Histogram_BH_32f_AC4R, BH, AC4, Kvr32f, Kvr32f)
KVR_HIST_MANY(ownpi_Histogram_BH_32f_C4R, BH, C4, Kvr32f, Kvr32f)
KVR_HIST_MANY(ownpi_Histogram_FS_32f_C3R, FS, C3, Kvr32f, Kvr32f)
KVR_HIST_MANY(ownpi_Histogram_FS_32f_AC4R, FS, AC4, Kvr32f, Kvr32f)
KVR_HIST_MANY(ownpi_Histogram_FS_32f_C4R, FS, C4, Kvr32f, Kvr32f)
KVR_HIST_MANY(ownpi_Histogram_BS_32f_C3R, BS, C3, Kvr32f, Kvr32f)
KVR_HIST_MANY(ownpi_Histogram_BS_32f_AC4R, BS, AC4, Kvr32f, Kvr32f)
KVR_HIST_MANY(ownpi_Histogram_BS_32f_C4R, BS, C4, Kvr32f, Kvr32f)
#undef KVR_HIST_MANY

void ownpi_HistogramEven_16s_C1R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h, Kvr32s lower, Kvr32s upper, int64_t q) {
  // Requires q to be the exact interval width, with no remainder, and the counters to be cleared
  // by the caller.
  even_direct<C1>(s, st, r, &h, &lower, &upper, &q);
}
void ownpi_HistogramEven_16s_C3R(const Kvr16s* s, int st, KvriSize r, Kvr32s* const* h, const Kvr32s* lower, const Kvr32s* upper, const int64_t* q) {
  even_direct<C3>(s, st, r, h, lower, upper, q);
}
void ownpi_HistogramEven_16s_AC4R(const Kvr16s* s, int st, KvriSize r, Kvr32s* const* h, const Kvr32s* lower, const Kvr32s* upper, const int64_t* q) {
  even_direct<AC4>(s, st, r, h, lower, upper, q);
}
void ownpi_HistogramEven_16s_C4R(const Kvr16s* s, int st, KvriSize r, Kvr32s* const* h, const Kvr32s* lower, const Kvr32s* upper, const int64_t* q) {
  even_direct<C4>(s, st, r, h, lower, upper, q);
}

namespace {
// Even-level forms: levels of every channel first, then the count.
template <class Lay, class T, class RangeFn>
KvrStatus even_form(const T* src, int step, KvriSize roi, Kvr32s* const* H, Kvr32s* const* L, const int* n,
                    const Kvr32s* lower, const Kvr32s* upper, RangeFn range) {
  constexpr int kN = Lay::kUsed;
  int64_t q[4], r[4];
  bool direct = true;
  for (int c = 0; c < kN; ++c) {
    // The levels are an output of the even forms, so they are written for every channel even when
    // direct counting will not read them.
    even_levels(L[c], n[c], lower[c], upper[c], &q[c], &r[c]);
    // One channel with a remainder sends the whole image to the range form. Ten units over four
    // intervals leave r = 2 and unequal widths, which a single division cannot index.
    direct = direct && r[c] == 0;
  }
  if constexpr (std::is_same_v<T, Kvr16s>) {
    if (direct) {
      // Direct counting bypasses count_by, so the clearing it would have done happens here.
      zero_hists(kN, H, n);
      even_direct<Lay>(src, step, roi, H, lower, upper, q);
      return kvrStatusOk;
    }
  }
  return range(L);
}
template <class Lay, class T, class Range>
KvrStatus even_one(const T* src, int step, KvriSize roi, Kvr32s* hist, Kvr32s* levels, int n, Kvr32s lower, Kvr32s upper, Range range) {
  // Checks come before any level is written, so a rejected call leaves the caller's levels and
  // histogram untouched. They also ensure at least two levels, without which even_levels would
  // divide by zero.
  if (KvrStatus s = check_one(src, step, roi, n, hist, levels)) return s;
  Kvr32s* H[1] = {hist};
  Kvr32s* L[1] = {levels};
  return even_form<Lay>(src, step, roi, H, L, &n, &lower, &upper, [&](Kvr32s* const*) { return range(src, step, roi, hist, levels, n); });
}
template <class Lay, class T, class Range>
KvrStatus even_many(const T* src, int step, KvriSize roi, Kvr32s* const* hist, Kvr32s* const* levels, const int* n, const Kvr32s* lower,
                    const Kvr32s* upper, Range range) {
  if (KvrStatus s = check_many(Lay::kUsed, src, step, roi, hist, levels, n, lower, upper)) return s;
  return even_form<Lay>(src, step, roi, hist, levels, n, lower, upper, [&](Kvr32s* const* L) {
    // The pointers are copied into an array of pointers to const, since the range forms take
    // read-only levels. The fourth entry is read only for four used channels; C3 and AC4 callers
    // supply three.
    const Kvr32s* cl[4] = {L[0], L[1], L[2], Lay::kUsed == 4 ? L[3] : nullptr};
    // The casts only match the exported signatures, which take plain arrays; the range forms
    // modify neither the array of histogram pointers nor the counts.
    return range(src, step, roi, const_cast<Kvr32s**>(hist), cl, const_cast<int*>(n));
  });
}
}  // namespace

}  // namespace kvr

using kvr::AC4;
using kvr::C1;
using kvr::C3;
using kvr::C4;

extern "C" {
// Range forms.
KvrStatus kvriHistogramRange_8u_C1R(const Kvr8u* s, int st, KvriSize r, Kvr32s* h, const Kvr32s* l, int n) { return kvr::range_one<C1>(s, st, r, h, l, n, kvr::count_8u<C1>); }
KvrStatus kvriHistogramRange_8u_C3R(const Kvr8u* s, int st, KvriSize r, Kvr32s* h[3], const Kvr32s* l[3], int n[3]) { return kvr::range_many<C3>(s, st, r, h, l, n, kvr::count_8u<C3>); }
KvrStatus kvriHistogramRange_8u_AC4R(const Kvr8u* s, int st, KvriSize r, Kvr32s* h[3], const Kvr32s* l[3], int n[3]) { return kvr::range_many<AC4>(s, st, r, h, l, n, kvr::count_8u<AC4>); }
KvrStatus kvriHistogramRange_8u_C4R(const Kvr8u* s, int st, KvriSize r, Kvr32s* h[4], const Kvr32s* l[4], int n[4]) { return kvr::range_many<C4>(s, st, r, h, l, n, kvr::count_8u<C4>); }
// Unlike the 8u forms, the 16s forms can fail after the checks, when the value table cannot be
// allocated.
KvrStatus kvriHistogramRange_16s_C1R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h, const Kvr32s* l, int n) { return kvr::range_one<C1>(s, st, r, h, l, n, kvr::range_16s<C1>); }
KvrStatus kvriHistogramRange_16s_C3R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h[3], const Kvr32s* l[3], int n[3]) { return kvr::range_many<C3>(s, st, r, h, l, n, kvr::range_16s<C3>); }
KvrStatus kvriHistogramRange_16s_AC4R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h[3], const Kvr32s* l[3], int n[3]) { return kvr::range_many<AC4>(s, st, r, h, l, n, kvr::range_16s<AC4>); }
KvrStatus kvriHistogramRange_16s_C4R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h[4], const Kvr32s* l[4], int n[4]) { return kvr::range_many<C4>(s, st, r, h, l, n, kvr::range_16s<C4>); }
KvrStatus kvriHistogramRange_32f_C1R(const Kvr32f* s, int st, KvriSize r, Kvr32s* h, const Kvr32f* l, int n) { return kvr::range_one<C1>(s, st, r, h, l, n, kvr::range_32f<C1>); }
KvrStatus kvriHistogramRange_32f_C3R(const Kvr32f* s, int st, KvriSize r, Kvr32s* h[3], const Kvr32f* l[3], int n[3]) { return kvr::range_many<C3>(s, st, r, h, l, n, kvr::range_32f<C3>); }
KvrStatus kvriHistogramRange_32f_AC4R(const Kvr32f* s, int st, KvriSize r, Kvr32s* h[3], const Kvr32f* l[3], int n[3]) { return kvr::range_many<AC4>(s, st, r, h, l, n, kvr::range_32f<AC4>); }
KvrStatus kvriHistogramRange_32f_C4R(const Kvr32f* s, int st, KvriSize r, Kvr32s* h[4], const Kvr32f* l[4], int n[4]) { return kvr::range_many<C4>(s, st, r, h, l, n, kvr::range_32f<C4>); }

// Even forms: count through the range form of the same layout (whose checks pass again).
KvrStatus kvriHistogramEven_8u_C1R(const Kvr8u* s, int st, KvriSize r, Kvr32s* h, Kvr32s* l, int n, Kvr32s lo, Kvr32s up) { return kvr::even_one<C1>(s, st, r, h, l, n, lo, up, kvriHistogramRange_8u_C1R); }
KvrStatus kvriHistogramEven_8u_C3R(const Kvr8u* s, int st, KvriSize r, Kvr32s* h[3], Kvr32s* l[3], int n[3], Kvr32s lo[3], Kvr32s up[3]) { return kvr::even_many<C3>(s, st, r, h, l, n, lo, up, kvriHistogramRange_8u_C3R); }
KvrStatus kvriHistogramEven_8u_AC4R(const Kvr8u* s, int st, KvriSize r, Kvr32s* h[3], Kvr32s* l[3], int n[3], Kvr32s lo[3], Kvr32s up[3]) { return kvr::even_many<AC4>(s, st, r, h, l, n, lo, up, kvriHistogramRange_8u_AC4R); }
KvrStatus kvriHistogramEven_8u_C4R(const Kvr8u* s, int st, KvriSize r, Kvr32s* h[4], Kvr32s* l[4], int n[4], Kvr32s lo[4], Kvr32s up[4]) { return kvr::even_many<C4>(s, st, r, h, l, n, lo, up, kvriHistogramRange_8u_C4R); }
// The 16s even forms call the range form only if some channel's span does not divide evenly;
// otherwise the direct count finishes the work.
KvrStatus kvriHistogramEven_16s_C1R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h, Kvr32s* l, int n, Kvr32s lo, Kvr32s up) { return kvr::even_one<C1>(s, st, r, h, l, n, lo, up, kvriHistogramRange_16s_C1R); }
KvrStatus kvriHistogramEven_16s_C3R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h[3], Kvr32s* l[3], int n[3], Kvr32s lo[3], Kvr32s up[3]) { return kvr::even_many<C3>(s, st, r, h, l, n, lo, up, kvriHistogramRange_16s_C3R); }
KvrStatus kvriHistogramEven_16s_AC4R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h[3], Kvr32s* l[3], int n[3], Kvr32s lo[3], Kvr32s up[3]) { return kvr::even_many<AC4>(s, st, r, h, l, n, lo, up, kvriHistogramRange_16s_AC4R); }
KvrStatus kvriHistogramEven_16s_C4R(const Kvr16s* s, int st, KvriSize r, Kvr32s* h[4], Kvr32s* l[4], int n[4], Kvr32s lo[4], Kvr32s up[4]) { return kvr::even_many<C4>(s, st, r, h, l, n, lo, up, kvriHistogramRange_16s_C4R); }
}
