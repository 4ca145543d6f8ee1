// fuzz/hand/levels.cpp: hand rows of the lookup tables and histograms over level arrays.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// A level count: 2..40 most of the time, sometimes too few (1, 0, negative) or many.
int draw_levels(Input& in) {
  const uint8_t m = in.u8();
  if (m < 200) return 2 + m % 39;
  static const int odd[] = {1, 0, -1, INT_MIN, 2, 257, 700, 3};
  return odd[in.u8() % 8];
}

// Levels for samples of type T: sorted (the usual case, duplicates allowed), unsorted, spread to
// the type's extremes, or raw bits (32f: NaN and infinities among them).
template <class T, class L> void draw_level_values(Input& in, L* lev, int n) {
  if (n <= 0) return;
  const uint8_t mode = in.u8() % 8;
  const double lo = std::is_same_v<T, Kvr8u> ? -4 : std::is_same_v<T, Kvr16s> ? -32772 : -300;
  const double hi = std::is_same_v<T, Kvr8u> ? 260 : std::is_same_v<T, Kvr16s> ? 32772 : 300;
  for (int k = 0; k < n; ++k) {
    if (mode == 7) { fill(in, reinterpret_cast<uint8_t*>(lev + k), sizeof(L), LaneOf<L>::kind, sizeof(L)); continue; }
    double v = lo + (hi - lo) * (in.u16() / 65535.0);
    if (mode == 6) v = (in.u8() & 1 ? 1 : -1) * (in.u8() < 128 ? 2147483647.0 : 2147483648.0);
    if constexpr (std::is_same_v<L, Kvr32f>) lev[k] = static_cast<float>(mode == 6 ? v * 1e30 : v / 4);
    else lev[k] = static_cast<L>(v < -2147483648.0 ? -2147483648.0 : v > 2147483647.0 ? 2147483647.0 : v);
  }
  if (mode < 5) std::sort(lev, lev + n, [](L a, L b) { return a < b; });
}

// One channel's arrays: levels (and values for the tables, counters for the histograms).
template <class L> struct Chan {
  int n = 0;
  std::unique_ptr<HBuf<L>> lev, val;
  std::unique_ptr<HBuf<Kvr32s>> hist;
};

enum LevelUse { kTable, kRange, kEven };

// The lookup tables and both histograms, C1 (ch 1) and the per-channel-array forms (C3, AC4:
// 3 arrays; C4: 4). Checks beyond the common ones: a valid call succeeds, too few levels are
// refused, the histogram counts match a plain count over the levels, sources never change.
template <class T, class L, int C, class F>
void levels_row(const char* fn, Input& in, F* f, int ch, LevelUse use, const char* statuses) {
  const int w = draw_dim(in, false), h = draw_dim(in, false);
  HImg<T> src(in, w, h, ch);
  std::unique_ptr<HImg<T>> dst;
  if (use == kTable) dst = std::make_unique<HImg<T>>(in, w, h, ch);
  Chan<L> c[C];
  L lower[C], upper[C];
  int nLev[C];
  const uint8_t nulls = in.u8();
  const int nullAt = nulls < 12 ? nulls % 6 : -1;        // 0 src, 1 dst/hist, 2 levels, 3 values, 4..5 arrays
  const int nullChan = nulls < 12 ? (nulls >> 1) % C : 0;  // which channel's pointer
  for (int k = 0; k < C; ++k) {
    c[k].n = (k == 0 || in.u8() < 200) ? draw_levels(in) : c[0].n;
    nLev[k] = c[k].n;
    const size_t nn = c[k].n > 0 ? size_t(c[k].n) : 0;
    c[k].lev = std::make_unique<HBuf<L>>(in, nn);
    draw_level_values<T>(in, c[k].lev->p(), c[k].n);
    c[k].lev->before.assign(c[k].lev->b->data(), c[k].lev->b->data() + c[k].lev->b->size());
    if (use == kTable) c[k].val = std::make_unique<HBuf<L>>(in, nn);
    else c[k].hist = std::make_unique<HBuf<Kvr32s>>(in, nn > 1 ? nn - 1 : 0);
    in.bytes(&lower[k], sizeof(L));
    in.bytes(&upper[k], sizeof(L));
    if (in.u8() < 200) {  // bounds inside the sample range, in either order
      lower[k] = static_cast<L>(static_cast<int>(in.u16() % 600) - 300);
      upper[k] = static_cast<L>(lower[k] + static_cast<int>(in.u16() % 600) - 100);
    }
  }
  const L* levp[C];
  L* levw[C];
  const L* valp[C];
  Kvr32s* histp[C];
  for (int k = 0; k < C; ++k) {
    levw[k] = c[k].lev->p();
    levp[k] = levw[k];
    valp[k] = c[k].val ? c[k].val->p() : nullptr;
    histp[k] = c[k].hist ? c[k].hist->p() : nullptr;
  }
  const T* sp = src.p;
  T* dp = dst ? dst->p : nullptr;
  if (nullAt == 0) sp = nullptr;
  if (nullAt == 1) { if (use == kTable) dp = nullptr; else histp[nullChan] = nullptr; }
  if (nullAt == 2) { levp[nullChan] = nullptr; levw[nullChan] = nullptr; }
  if (nullAt == 3 && use == kTable) valp[nullChan] = nullptr;
  std::string args = fmt("region %lld x %lld srcStep %lld dstStep %lld", w, h, src.step, dst ? dst->step : 0) +
                     fmt(" null %lld (channel %lld) levels", nullAt, nullChan);
  for (int k = 0; k < C; ++k) args += fmt(" %lld", c[k].n);
  int st;
  {
    CallGuard g(in);
    if constexpr (C == 1) {
      if constexpr (std::is_invocable_r_v<KvrStatus, F*, const T*, int, T*, int, KvriSize, const L*, const L*, int>)
        st = f(sp, src.step, dp, dst->step, KvriSize{w, h}, valp[0], levp[0], nLev[0]);
      else if constexpr (std::is_invocable_r_v<KvrStatus, F*, const T*, int, KvriSize, Kvr32s*, const L*, int>)
        st = f(sp, src.step, KvriSize{w, h}, histp[0], levp[0], nLev[0]);
      else
        st = f(sp, src.step, KvriSize{w, h}, histp[0], levw[0], nLev[0], lower[0], upper[0]);
    } else {
      const bool nullArr = nullAt == 4;
      const bool nullCount = nullAt == 5;
      if constexpr (std::is_invocable_r_v<KvrStatus, F*, const T*, int, T*, int, KvriSize, const L**, const L**, int*>)
        st = f(sp, src.step, dp, dst->step, KvriSize{w, h}, nullArr ? nullptr : valp, levp, nullCount ? nullptr : nLev);
      else if constexpr (std::is_invocable_r_v<KvrStatus, F*, const T*, int, KvriSize, Kvr32s**, const L**, int*>)
        st = f(sp, src.step, KvriSize{w, h}, nullArr ? nullptr : histp, levp, nullCount ? nullptr : nLev);
      else
        st = f(sp, src.step, KvriSize{w, h}, histp, nullArr ? nullptr : levw, nullCount ? nullptr : nLev, lower, upper);
    }
    g.check(fn, args);
  }
  expect_status(fn, statuses, st, args);
  // The status the checks' order gives: null pointers first (the multi-channel forms then
  // channel by channel: its pointers, its count), the size, the steps, and (C1) the count.
  const int levelStatus = use == kTable ? -106 : -107;
  const bool topNull = !src.p || (dst && !dst->p) || nullAt == 0 || (nullAt == 1 && (use == kTable || C == 1)) ||
                       (C == 1 && (nullAt == 2 || (nullAt == 3 && use == kTable))) ||
                       (C > 1 && (nullAt == 4 || nullAt == 5));
  int expect = topNull ? kvrStatusNullPointer : 0;
  if (!expect && C > 1) {
    for (int k = 0; k < C && !expect; ++k) {
      const bool chanNull = k == nullChan && (nullAt == 2 || (nullAt == 1 && use != kTable) || (nullAt == 3 && use == kTable));
      if (chanNull) expect = kvrStatusNullPointer;
      else if (c[k].n < 2) expect = levelStatus;
    }
  }
  if (!expect) {
    if (w < 1 || h < 1) expect = kvrStatusBadSize;
    else if (src.step < 1 || (dst && dst->step < 1)) expect = kvrStatusBadStep;
    else if (C == 1 && c[0].n < 2) expect = levelStatus;
  }
  if (st != expect && !(expect == 0 && st == kvrStatusOutOfMemory))
    fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (!src.same()) fail(fn, "wrote its source", args);
  for (int k = 0; k < C; ++k) {
    if (use != kEven && !c[k].lev->same()) fail(fn, "wrote its levels", args);
    if (c[k].val && !c[k].val->same()) fail(fn, "wrote its values", args);
    if (nLev[k] != c[k].n) fail(fn, "wrote its level counts", args);
  }
  if (st < 0 && st != kvrStatusOutOfMemory) {
    if (dst && !dst->same()) fail(fn, "wrote its destination and returned an error", args);
    for (int k = 0; k < C; ++k)
      if ((c[k].hist && !c[k].hist->same()) || !c[k].lev->same()) fail(fn, "wrote its results and returned an error", args);
  }
  if (st != 0 || use == kTable) return;
  // The counts, from the levels the call used (HistogramEven: the ones it wrote). The plain
  // count costs intervals x pixels: beyond kCountBudget comparisons a channel checks every
  // k-th interval only, so a large region with many levels stays a fast case.
  constexpr int64_t kCountBudget = int64_t(1) << 23;
  const int64_t pixels = int64_t(w) * h;
  const int used = ch == 4 && C == 3 ? 3 : C;
  for (int k = 0; k < used; ++k) {
    const L* lv = c[k].lev->p();
    const int64_t intervals = c[k].n - 1, fit = pixels > 0 ? kCountBudget / pixels : intervals;
    const int every = fit >= intervals ? 1 : int(intervals / (fit > 0 ? fit : 1));
    for (int i = 0; i + 1 < c[k].n; i += every) {
      int64_t count = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const T v = src.at(x, y, ch, k);
          if (static_cast<double>(lv[i]) <= static_cast<double>(v) && static_cast<double>(v) < static_cast<double>(lv[i + 1])) ++count;
        }
      if (c[k].hist->p()[i] != count)
        fail(fn, fmt("channel %lld interval %lld holds %lld pixels, the histogram says %lld", k, i, count, c[k].hist->p()[i]), args);
    }
  }
}

const HandRows kRows{
#define LV1(name, T, L, use, st) H(name, (levels_row<T, L, 1>(fn, in, name, 1, use, st)))
#define LVM(name, T, L, C, ch, use, st) H(name, (levels_row<T, L, C>(fn, in, name, ch, use, st)))
#define LVF(K, T, L, use, st) LV1(kvri##K##_C1R, T, L, use, st), LVM(kvri##K##_C3R, T, L, 3, 3, use, st), \
    LVM(kvri##K##_AC4R, T, L, 3, 4, use, st), LVM(kvri##K##_C4R, T, L, 4, 4, use, st)
    LVF(LUT_8u, Kvr8u, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
    LVF(LUT_16s, Kvr16s, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
    LVF(LUT_32f, Kvr32f, Kvr32f, kTable, "0 -8 -6 -14 -106 -9"),
    LVF(LUT_Linear_8u, Kvr8u, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
    LVF(LUT_Linear_16s, Kvr16s, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
    LVF(LUT_Linear_32f, Kvr32f, Kvr32f, kTable, "0 -8 -6 -14 -106 -9"),
    LVF(LUT_Cubic_8u, Kvr8u, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
    LVF(LUT_Cubic_16s, Kvr16s, Kvr32s, kTable, "0 -8 -6 -14 -106 -9"),
    LVF(LUT_Cubic_32f, Kvr32f, Kvr32f, kTable, "0 -8 -6 -14 -106 -9"),
    LVF(HistogramRange_8u, Kvr8u, Kvr32s, kRange, "0 -8 -107 -6 -14 -9"),
    LVF(HistogramRange_16s, Kvr16s, Kvr32s, kRange, "0 -8 -107 -6 -14 -9"),
    LVF(HistogramRange_32f, Kvr32f, Kvr32f, kRange, "0 -8 -107 -6 -14 -9"),
    LVF(HistogramEven_8u, Kvr8u, Kvr32s, kEven, "0 -8 -107 -6 -14 -9"),
    LVF(HistogramEven_16s, Kvr16s, Kvr32s, kEven, "0 -8 -107 -6 -14 -9"),
#undef LVF
#undef LVM
#undef LV1
};

}  // namespace

}  // namespace kvrfuzz
