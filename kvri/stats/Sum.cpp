// kvri/stats/Sum.cpp: kvriSum_*, kvriMean_*: the sum and the mean of each colour channel.
//
// Checks: Sum: pSrc, pSum -8, size -6, step -14. Mean: pMean -8 first, then Sum's statuses;
// neither output is touched on failure.
//  - 8u/16s: exact integer sums for every ROI. Packed lanes (8u in 16-bit lanes, 16s
//    sign-extended into 32-bit lanes) are emptied into 64-bit totals before any can overflow;
//    16s rows go in strips of 32768 pixels, each summed in 32 bits (at most 2^30 in size). The
//    pixel count and every total are 64-bit, so ROIs of 2^31 pixels or more (overlapping rows
//    make them cheap) and rows of any length stay exact. Totals become Kvr64f through the x87
//    unit, under the caller's rounding (exact below 2^53, which every real image is).
//  - 32f: x87 extended sums from +0.0 under the caller's control word, rounded to Kvr64f at the
//    store: C1 adds even columns to E and odd ones to O (carried across rows) and returns E + O;
//    C3/AC4 keep one sum per channel in raster order. The hint is accepted and not read.
//  - Mean: C1 divides the sum by n in extended precision; C3/AC4 multiply each sum by 1/n
//    formed in extended precision (which can differ from the quotient in the last bit). Each
//    result is rounded to Kvr64f once.
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "common/x87.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/exact_sum.h"
#include "kvri/stats/stats.h"
#include "kvri_stats.h"

static_assert(LDBL_MANT_DIG == 64, "the x87 extended format");

namespace kvr {
namespace {

// Sums<T, L>: exact per-channel sums over runs of whole pixels. The packed accumulators carry
// over from run to run (a run starts at a step boundary, so every lane keeps its channel) and
// are emptied into the 64-bit totals before any lane can overflow, and at the end.
// Lane i of accumulator (g, h) meets sample g*N + h*N/2 + i of every step of G vectors.
template <class T, class L> class Sums {
 public:
  static constexpr int N = pk::lanes<T>, P = L::kCh, G = P == 3 ? 3 : 2, H = N / 2;
  // 16s C1 adds pairs of words into 32-bit lanes with one multiply-add by 1 (a pair is one
  // channel only in C1); the other layouts sign-extend each word into its own lane.
  static constexpr bool kPairs = sizeof(T) == 2 && P == 1;
  // Steps between emptyings: 8u adds at most 255 to a 16-bit lane a step, 16s at most 32768
  // (65536 for a pair) in magnitude to a 32-bit lane.
  static constexpr size_t kSteps = sizeof(T) == 1 ? 256 : kPairs ? 16384 : 32768;
  using W = std::conditional_t<sizeof(T) == 1, uint16_t, int32_t>;

  Sums() { clear(); }
  void add(const T* p, size_t pixels) {
    const size_t n = pixels * P, steps = n / (G * N);
    size_t x = 0;
    // The accumulators run in locals between emptyings (whose lane reads would otherwise keep
    // them in memory through the loop).
    for (size_t done = 0; done < steps;) {
      const size_t run = steps - done < kSteps - steps_ ? steps - done : kSteps - steps_;
      pk::V a[G][2];
      for (int g = 0; g < G; ++g) a[g][0] = acc_[g][0], a[g][1] = acc_[g][1];
      for (size_t k = 0; k < run; ++k, x += G * N)
        for (int g = 0; g < G; ++g) {
          const pk::V v = pk::loadu(p + x + size_t(g) * N);
          if constexpr (sizeof(T) == 1) {
            a[g][0] = pk::add16(a[g][0], pk::unpacklo8(v, pk::zero()));
            a[g][1] = pk::add16(a[g][1], pk::unpackhi8(v, pk::zero()));
          } else if constexpr (kPairs) {
            a[g][0] = pk::add32(a[g][0], pk::madd16(v, pk::set1_16(1)));
          } else {
            a[g][0] = pk::add32(a[g][0], pk::sra32(pk::unpacklo16(v, v), 16));
            a[g][1] = pk::add32(a[g][1], pk::sra32(pk::unpackhi16(v, v), 16));
          }
        }
      for (int g = 0; g < G; ++g) acc_[g][0] = a[g][0], acc_[g][1] = a[g][1];
      done += run;
      if ((steps_ += run) == kSteps) empty();
    }
    for (; x < n; ++x) {
      const int c = int(x % P);
      if (c < L::kUsed) tot_[c] += get(p, x);
    }
  }
  // totals: the sums so far (the accumulators emptied first).
  const int64_t* totals() {
    empty();
    return tot_;
  }

 private:
  void clear() {
    for (int g = 0; g < G; ++g) acc_[g][0] = acc_[g][1] = pk::zero();
    steps_ = 0;
  }
  void empty() {
    for (int g = 0; g < G; ++g)
      for (int h = 0; h < 2; ++h) {
        W l[H];
        std::memcpy(l, &acc_[g][h], sizeof l);
        for (int i = 0; i < H; ++i) {
          const int c = (g * N + h * H + i) % P;
          if (c < L::kUsed) tot_[c] += l[i];
        }
      }
    clear();
  }
  pk::V acc_[G][2];
  size_t steps_ = 0;
  int64_t tot_[3] = {0, 0, 0};
};

// to_f64: an exact integer total as Kvr64f, converted on the x87 unit (so beyond 2^53 the
// caller's rounding applies on both flavours).
inline void to_f64(Kvr64f* d, int64_t v) { x87::stp(d, x87::from(v)); }

}  // namespace

// ---- integer kernels ------------------------------------------------------------------------------
template <class L> void sum_8u(const Kvr8u* pSrc, int srcStep, int width, int height, Kvr64f* pSum) {
  int64_t tot[3];
  {
    pk::Scope scope;  // the packed state is cleared before the x87 conversions
    Sums<Kvr8u, L> sums;
    for_rows(height, [&](const Kvr8u* r) { sums.add(r, size_t(width)); }, img(pSrc, srcStep));
    std::memcpy(tot, sums.totals(), sizeof tot);
  }
  for (int c = 0; c < L::kUsed; ++c) to_f64(pSum + c, tot[c]);
}
void ownpi_Sum_8u_C1R(const Kvr8u* pSrc, int srcStep, int width, int height, Kvr64f* pSum) { sum_8u<C1>(pSrc, srcStep, width, height, pSum); }
void ownpi_Sum_8u_C3R(const Kvr8u* pSrc, int srcStep, int width, int height, Kvr64f* pSum) { sum_8u<C3>(pSrc, srcStep, width, height, pSum); }
void ownpi_Sum_8u_AC4R(const Kvr8u* pSrc, int srcStep, int width, int height, Kvr64f* pSum) { sum_8u<AC4>(pSrc, srcStep, width, height, pSum); }

// Strip kernels: add len pixels (0 to 32768) to the caller's 32-bit channel sums.
template <class L> void strip_16s(const Kvr16s* p, int len, Kvr32s* sums) {
  Sums<Kvr16s, L> s;
  s.add(p, size_t(len));
  const int64_t* t = s.totals();
  for (int c = 0; c < L::kUsed; ++c) sums[c] += Kvr32s(t[c]);
}
void ownpis_Sum_16s_C1(const Kvr16s* p, int len, Kvr32s* sums) { strip_16s<C1>(p, len, sums); }
void ownpis_Sum_16s_C3(const Kvr16s* p, int len, Kvr32s* sums) { strip_16s<C3>(p, len, sums); }
void ownpis_Sum_16s_AC4(const Kvr16s* p, int len, Kvr32s* sums) { strip_16s<AC4>(p, len, sums); }

template <class L>
void sum_16s(const Kvr16s* pSrc, int srcStep, int width, int height, Kvr64f* pSum, void (*strip)(const Kvr16s*, int, Kvr32s*)) {
  constexpr int kStrip = 32768;
  int64_t tot[3] = {0, 0, 0};
  {
    pk::Scope scope;  // the strip kernels leave the packed state to be cleared here
    for_rows(height, [&](const Kvr16s* r) {
      for (int x = 0; x < width; x += kStrip) {
        Kvr32s s[3] = {0, 0, 0};
        strip(r + size_t(x) * L::kCh, width - x < kStrip ? width - x : kStrip, s);
        for (int c = 0; c < L::kUsed; ++c) tot[c] += s[c];
      }
    }, img(pSrc, srcStep));
  }
  for (int c = 0; c < L::kUsed; ++c) to_f64(pSum + c, tot[c]);
}
void ownpi_Sum_16s_C1R(const Kvr16s* pSrc, int srcStep, int width, int height, Kvr64f* pSum) { sum_16s<C1>(pSrc, srcStep, width, height, pSum, ownpis_Sum_16s_C1); }
void ownpi_Sum_16s_C3R(const Kvr16s* pSrc, int srcStep, int width, int height, Kvr64f* pSum) { sum_16s<C3>(pSrc, srcStep, width, height, pSum, ownpis_Sum_16s_C3); }
void ownpi_Sum_16s_AC4R(const Kvr16s* pSrc, int srcStep, int width, int height, Kvr64f* pSum) { sum_16s<AC4>(pSrc, srcStep, width, height, pSum, ownpis_Sum_16s_AC4); }

namespace {

// ---- 32f on the x87 unit --------------------------------------------------------------------------
// The rows go through stats::exact_rows: on x86_64 a row whose sums the x87 unit would form
// without rounding is summed exactly on the lanes instead (exact_sum.h holds the proof).
template <class L> void sum_32f(const Kvr32f* pSrc, int srcStep, KvriSize roi, Kvr64f* pSum) {
  const size_t w = size_t(roi.width);
  const double zero = 0.0;
  x87::ext a[3] = {x87::ld(&zero), x87::ld(&zero), x87::ld(&zero)};
  if constexpr (L::kCh == 1) {
    stats::exact_rows(stats::Addend::Value, stats::Sums::C1, pSrc, srcStep, nullptr, 0, roi, a, [&](const Kvr32f* r, const Kvr32f*) {
      x87::ext e = a[0], o = a[1];
      size_t x = 0;
      for (; x + 2 <= w; x += 2) {
        e = x87::add_m(e, r + x);
        o = x87::add_m(o, r + x + 1);
      }
      if (x < w) e = x87::add_m(e, r + x);
      a[0] = e, a[1] = o;
    });
    x87::stp(pSum, x87::add(a[0], a[1]));
  } else {
    stats::exact_rows(stats::Addend::Value, L::kCh == 3 ? stats::Sums::C3 : stats::Sums::AC4, pSrc, srcStep, nullptr, 0,
                      roi, a, [&](const Kvr32f* r, const Kvr32f*) {
      x87::ext a0 = a[0], a1 = a[1], a2 = a[2];
      for (size_t x = 0; x < w * L::kCh; x += L::kCh) {
        a0 = x87::add_m(a0, r + x);
        a1 = x87::add_m(a1, r + x + 1);
        a2 = x87::add_m(a2, r + x + 2);
      }
      a[0] = a0, a[1] = a1, a[2] = a2;
    });
    x87::stp(pSum, a[0]);
    x87::stp(pSum + 1, a[1]);
    x87::stp(pSum + 2, a[2]);
  }
}

template <class T, class L> KvrStatus sum_form(const T* pSrc, int srcStep, KvriSize roi, Kvr64f* pSum) {
  if (KvrStatus s = check_image(roi, {srcStep}, pSrc, pSum)) return s;
  if constexpr (std::is_same_v<T, Kvr32f>) sum_32f<L>(pSrc, srcStep, roi, pSum);
  else if constexpr (std::is_same_v<T, Kvr8u>) {
    if constexpr (L::kCh == 1) ownpi_Sum_8u_C1R(pSrc, srcStep, roi.width, roi.height, pSum);
    else if constexpr (L::kCh == 3) ownpi_Sum_8u_C3R(pSrc, srcStep, roi.width, roi.height, pSum);
    else ownpi_Sum_8u_AC4R(pSrc, srcStep, roi.width, roi.height, pSum);
  } else {
    if constexpr (L::kCh == 1) ownpi_Sum_16s_C1R(pSrc, srcStep, roi.width, roi.height, pSum);
    else if constexpr (L::kCh == 3) ownpi_Sum_16s_C3R(pSrc, srcStep, roi.width, roi.height, pSum);
    else ownpi_Sum_16s_AC4R(pSrc, srcStep, roi.width, roi.height, pSum);
  }
  return kvrStatusOk;
}

template <class T, class L> KvrStatus mean_form(const T* pSrc, int srcStep, KvriSize roi, Kvr64f* pMean) {
  if (!pMean) return kvrStatusNullPointer;
  Kvr64f sum[3];
  if (KvrStatus s = sum_form<T, L>(pSrc, srcStep, roi, sum)) return s;
  const x87::ext n = x87::from(int64_t(roi.width) * int64_t(roi.height));
  if constexpr (L::kCh == 1) {
    x87::stp(pMean, x87::div(x87::ld(sum), n));
  } else {
    const double one = 1.0;
    const x87::ext r = x87::div(x87::ld(&one), n);
    for (int c = 0; c < 3; ++c) x87::stp(pMean + c, x87::mul(x87::ld(sum + c), r));
  }
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

#define KVR_SUM(name, T, L)                                                                      \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum) {       \
    return kvr::sum_form<T, L>(pSrc, srcStep, roiSize, pSum);                                   \
  }
#define KVR_SUM_HINT(name, T, L)                                                                 \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum, KvrHint) { \
    return kvr::sum_form<T, L>(pSrc, srcStep, roiSize, pSum);                                   \
  }
#define KVR_MEAN(name, T, L)                                                                     \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean) {      \
    return kvr::mean_form<T, L>(pSrc, srcStep, roiSize, pMean);                                 \
  }
#define KVR_MEAN_HINT(name, T, L)                                                                \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean, KvrHint) { \
    return kvr::mean_form<T, L>(pSrc, srcStep, roiSize, pMean);                                 \
  }
KVR_SUM(kvriSum_8u_C1R, Kvr8u, kvr::C1)
KVR_SUM(kvriSum_8u_C3R, Kvr8u, kvr::C3)
KVR_SUM(kvriSum_8u_AC4R, Kvr8u, kvr::AC4)
KVR_SUM(kvriSum_16s_C1R, Kvr16s, kvr::C1)
KVR_SUM(kvriSum_16s_C3R, Kvr16s, kvr::C3)
KVR_SUM(kvriSum_16s_AC4R, Kvr16s, kvr::AC4)
KVR_SUM_HINT(kvriSum_32f_C1R, Kvr32f, kvr::C1)
KVR_SUM_HINT(kvriSum_32f_C3R, Kvr32f, kvr::C3)
KVR_SUM_HINT(kvriSum_32f_AC4R, Kvr32f, kvr::AC4)
KVR_MEAN(kvriMean_8u_C1R, Kvr8u, kvr::C1)
KVR_MEAN(kvriMean_8u_C3R, Kvr8u, kvr::C3)
KVR_MEAN(kvriMean_8u_AC4R, Kvr8u, kvr::AC4)
KVR_MEAN(kvriMean_16s_C1R, Kvr16s, kvr::C1)
KVR_MEAN(kvriMean_16s_C3R, Kvr16s, kvr::C3)
KVR_MEAN(kvriMean_16s_AC4R, Kvr16s, kvr::AC4)
KVR_MEAN_HINT(kvriMean_32f_C1R, Kvr32f, kvr::C1)
KVR_MEAN_HINT(kvriMean_32f_C3R, Kvr32f, kvr::C3)
KVR_MEAN_HINT(kvriMean_32f_AC4R, Kvr32f, kvr::AC4)
