// kvri/stats/sum_lanes.cpp: the row scans and exact row sums of sum_lanes.h, AVX2 through
// Highway; the SSE2 scan serves the AVX2 rows' tails.
//
// Why the sums are exact: a float, its magnitude and its square are exact doubles, and so is the
// difference of two floats whose magnitudes and lowest bits span at most 53 bits (the callers
// prove that). With every addend a multiple of 2^l and the row's magnitudes summing below
// 2^(l + 63), the split h = (y + c) - c, c = 3 x 2^(l + 63), rounds y to a multiple of
// 2^(l + 12) under any rounding mode (y + c lies in [2^(l + 64), 2^(l + 65)), where doubles are
// 2^(l + 12) apart), so l = y - h is exact, below 2^(l + 12) in magnitude and a multiple of 2^l.
// Any partial sum of the high parts is a multiple of 2^(l + 12) below 2^(l + 64), of the low
// parts a multiple of 2^l below 2^(l + 53) (rows shorter than 2^41 samples): both fit a double,
// so every sum below is exact whatever the order of its additions.
#include "kvri/stats/sum_lanes.h"

#if KVR_LANES
#include <emmintrin.h>

#include <cstring>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvri/stats/sum_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef KVRI_STATS_SUM_LANES_ONCE
#define KVRI_STATS_SUM_LANES_ONCE
namespace kvr::stats {
namespace {
// Layout of the running sums: samples a pixel in memory; the samples cycle through `cycle`
// positions (C1: even and odd columns), of which the first `used` have running sums.
struct Shape {
  int ch, used, cycle;
};
constexpr Shape shape(Sums s) { return s == Sums::C1 ? Shape{1, 2, 2} : (s == Sums::C3 ? Shape{3, 3, 3} : Shape{4, 3, 4}); }

// one: the split of one addend into the sums of running sum j (the tails of the rows).
template <Addend K> inline void one(const float* a, const float* b, size_t i, double c, double& hi, double& lo) {
  double y = double(a[i]);
  if constexpr (K == Addend::Abs) y = y < 0 ? -y : y;
  if constexpr (K == Addend::Square) y = y * y;
  if constexpr (K == Addend::AbsDiff) {
    y = y - double(b[i]);
    y = y < 0 ? -y : y;
  }
  const double h = (y + c) - c;
  hi += h;
  lo += y - h;
}

// fold: adds the per-lane sums v[0..n) (lane i at float offset i of a period) into the running
// sums, and the floats [from, count) one by one.
template <Addend K>
inline void fold(Sums s, const double* vh, const double* vl, int n, const float* a, const float* b, size_t from,
                 size_t count, double c, double hi[3], double lo[3]) {
  const Shape sh = shape(s);
  for (int j = 0; j < 3; ++j) hi[j] = lo[j] = 0;
  for (int i = 0; i < n; ++i) {
    const int j = i % sh.cycle;
    if (j < sh.used) hi[j] += vh[i], lo[j] += vl[i];
  }
  for (size_t i = from; i < count; ++i) {
    const int j = int(i % size_t(sh.cycle));
    if (j < sh.used) one<K>(a, b, i, c, hi[j], lo[j]);
  }
}

// ---- SSE2 ---------------------------------------------------------------------------------------
// span_sse: over `count` floats from p, which starts a pixel.
Span span_sse(Sums s, const float* p, size_t count) {
  const __m128i mag = s == Sums::AC4 ? _mm_setr_epi32(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0) : _mm_set1_epi32(0x7FFFFFFF);
  const __m128i inf = _mm_set1_epi32(0x7F800000), big = _mm_set1_epi32(0x7F7FFFFF);
  __m128 lo = _mm_castsi128_ps(inf), hi = _mm_setzero_ps();
  __m128i bad = _mm_setzero_si128();
  size_t x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x)), mag);
    bad = _mm_or_si128(bad, _mm_cmpgt_epi32(v, big));
    // zeros count as infinite for the smallest (NaNs are caught by `bad`)
    lo = _mm_min_ps(lo, _mm_castsi128_ps(_mm_or_si128(v, _mm_and_si128(_mm_cmpeq_epi32(v, _mm_setzero_si128()), inf))));
    hi = _mm_max_ps(hi, _mm_castsi128_ps(v));
  }
  alignas(16) uint32_t l4[4], h4[4], b4[4];
  _mm_store_ps(reinterpret_cast<float*>(l4), lo);
  _mm_store_ps(reinterpret_cast<float*>(h4), hi);
  _mm_store_si128(reinterpret_cast<__m128i*>(b4), bad);
  Span r{0x7F800000u, 0};
  for (int i = 0; i < 4; ++i) {
    if (l4[i] < r.lo) r.lo = l4[i];
    if (h4[i] > r.hi) r.hi = h4[i];
    if (b4[i]) r.hi = 0x7F800000u;
  }
  const int ch = shape(s).ch;
  for (; x < count; ++x) {
    if (ch == 4 && x % 4 == 3) continue;
    uint32_t v;
    std::memcpy(&v, p + x, 4);
    v &= 0x7FFFFFFFu;
    if (v != 0 && v < r.lo) r.lo = v;
    if (v > r.hi) r.hi = v;
  }
  return r;
}
}  // namespace

__attribute__((noinline)) Span span_base(Sums s, const float* p, size_t count) { return span_sse(s, p, count); }
// sums_base: the baseline's sums one addend at a time (exact_rows keeps that slot on the unit:
// two doubles a vector, split in two parts, measured no faster than the unit's own sums).
__attribute__((noinline)) void sums_base(Addend k, Sums s, const float* a, const float* b, size_t pixels, double c,
                                         double hi[3], double lo[3]) {
  const size_t count = pixels * size_t(shape(s).ch);
  switch (k) {
    case Addend::Value: return fold<Addend::Value>(s, nullptr, nullptr, 0, a, b, 0, count, c, hi, lo);
    case Addend::Abs: return fold<Addend::Abs>(s, nullptr, nullptr, 0, a, b, 0, count, c, hi, lo);
    case Addend::Square: return fold<Addend::Square>(s, nullptr, nullptr, 0, a, b, 0, count, c, hi, lo);
    case Addend::AbsDiff: return fold<Addend::AbsDiff>(s, nullptr, nullptr, 0, a, b, 0, count, c, hi, lo);
  }
}
}  // namespace kvr::stats
#endif  // KVRI_STATS_SUM_LANES_ONCE

// ---- AVX2: four doubles a vector, four sets of running sums in flight ---------------------------
HWY_BEFORE_NAMESPACE();
namespace kvr::stats::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if !KVR_LANES_BASE
using DD = hn::Full256<double>;
using D4 = hn::Full128<float>;
using VD = hn::Vec<DD>;

template <Addend K> HWY_INLINE VD addend4(VD x, VD y) {
  if constexpr (K == Addend::Abs) return hn::Abs(x);
  else if constexpr (K == Addend::Square) return hn::Mul(x, x);
  else if constexpr (K == Addend::AbsDiff) return hn::Abs(hn::Sub(x, y));
  else return x;
}

// sums_wide: periods of P floats (a multiple of 4 and of the cycle), U periods a round.
template <Addend K, int P, int U>
void sums_wide(Sums s, const float* a, const float* b, size_t count, double c, double hi[3], double lo[3]) {
  constexpr int POS = P / 4;
  const DD dd;
  const D4 d4;
  const VD vc = hn::Set(dd, c);
  VD h[U][POS], l[U][POS];
  for (int u = 0; u < U; ++u)
    for (int p = 0; p < POS; ++p) h[u][p] = l[u][p] = hn::Zero(dd);
  size_t x = 0;
  for (; x + U * P <= count; x += U * P)
    for (int u = 0; u < U; ++u)
      for (int p = 0; p < POS; ++p) {
        const size_t at = x + size_t(u * P + 4 * p);
        const VD xa = hn::PromoteTo(dd, hn::LoadU(d4, a + at));
        const VD y = addend4<K>(xa, K == Addend::AbsDiff ? hn::PromoteTo(dd, hn::LoadU(d4, b + at)) : xa);
        const VD hp = hn::Sub(hn::Add(y, vc), vc);
        h[u][p] = hn::Add(h[u][p], hp);
        l[u][p] = hn::Add(l[u][p], hn::Sub(y, hp));
      }
  for (int u = 1; u < U; ++u)
    for (int p = 0; p < POS; ++p) h[0][p] = hn::Add(h[0][p], h[u][p]), l[0][p] = hn::Add(l[0][p], l[u][p]);
  alignas(32) double vh[P], vl[P];
  for (int p = 0; p < POS; ++p) hn::Store(h[0][p], dd, vh + 4 * p), hn::Store(l[0][p], dd, vl + 4 * p);
  fold<K>(s, vh, vl, P, a, b, x, count, c, hi, lo);
}

template <Addend K>
void sums_wide_of(Sums s, const float* a, const float* b, size_t pixels, double c, double hi[3], double lo[3]) {
  const size_t count = pixels * size_t(shape(s).ch);
  if (s == Sums::C3) sums_wide<K, 12, 2>(s, a, b, count, c, hi, lo);
  else sums_wide<K, 4, 4>(s, a, b, count, c, hi, lo);
}
#endif

Span span_target(Sums s, const float* p, size_t pixels) {
#if KVR_LANES_BASE
  return span_base(s, p, pixels * size_t(shape(s).ch));
#else
  const hn::Full256<uint32_t> du;
  const size_t count = pixels * size_t(shape(s).ch);
  alignas(32) static constexpr uint32_t kMag4[8] = {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0};
  const auto mag = s == Sums::AC4 ? hn::Load(du, kMag4) : hn::Set(du, 0x7FFFFFFFu), one = hn::Set(du, 1u);
  auto lo = hn::Set(du, 0xFFFFFFFFu), hi = hn::Zero(du);
  const uint32_t* q = reinterpret_cast<const uint32_t*>(p);
  size_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const auto v = hn::And(hn::LoadU(du, q + x), mag);
    lo = hn::Min(lo, hn::Sub(v, one));  // zeros wrap to the largest pattern
    hi = hn::Max(hi, v);
  }
  alignas(32) uint32_t l8[8], h8[8];
  hn::Store(lo, du, l8);
  hn::Store(hi, du, h8);
  Span r{0x7F800000u, 0};
  for (int i = 0; i < 8; ++i) {
    if (l8[i] != 0xFFFFFFFFu && l8[i] + 1 < r.lo) r.lo = l8[i] + 1;
    if (h8[i] > r.hi) r.hi = h8[i];
  }
  if (x < count) {
    const Span t = span_base(s, p + x, count - x);  // x is a multiple of 8 (AC4: a pixel starts there)
    if (t.lo < r.lo) r.lo = t.lo;
    if (t.hi > r.hi) r.hi = t.hi;
  }
  return r;
#endif
}

void sums_target(Addend k, Sums s, const float* a, const float* b, size_t pixels, double c, double hi[3], double lo[3]) {
#if KVR_LANES_BASE
  sums_base(k, s, a, b, pixels, c, hi, lo);
#else
  switch (k) {
    case Addend::Value: return sums_wide_of<Addend::Value>(s, a, b, pixels, c, hi, lo);
    case Addend::Abs: return sums_wide_of<Addend::Abs>(s, a, b, pixels, c, hi, lo);
    case Addend::Square: return sums_wide_of<Addend::Square>(s, a, b, pixels, c, hi, lo);
    case Addend::AbsDiff: return sums_wide_of<Addend::AbsDiff>(s, a, b, pixels, c, hi, lo);
  }
#endif
}

}  // namespace kvr::stats::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::stats {
HWY_EXPORT(span_target);
HWY_EXPORT(sums_target);
Span span_of(Sums s, const float* p, size_t pixels) { return HWY_DYNAMIC_DISPATCH(span_target)(s, p, pixels); }
void exact_sums(Addend k, Sums s, const float* a, const float* b, size_t pixels, double c, double hi[3], double lo[3]) {
  HWY_DYNAMIC_DISPATCH(sums_target)(k, s, a, b, pixels, c, hi, lo);
}
}  // namespace kvr::stats
#endif
#endif  // KVR_LANES
