// kvri/stats/NormDiff.cpp: kvriNormDiff_*: the infinity, L1 and L2 norms of the difference
// src1 - src2 of two images, per colour channel, and their packed kernels.
//
// Checks: pSrc1, pSrc2, pValue -8, size -6, steps -14; pValue is untouched on failure.
//  - 8u/16s: exact integer maxima and sums of |d| and d*d (kvri/stats/norms.h: |d| as the OR of
//    two saturating differences, 16s biased by 0x8000 first; 16s squares added as uint32 into a
//    64-bit total). L2 roots in extended precision: 8u and 16s C1 from the sum rounded to
//    Kvr64f, 16s C3/AC4 from the exact 64-bit sum; 8u wider than 32768 pixels by 32768-column
//    strips, each with both pointers advanced by the strip's column offset.
//  - 32f on the x87 unit: each difference formed in extended precision from the two floats.
//    Inf keeps maxima from 0.0 that only a greater magnitude replaces (a NaN difference,
//    +inf - +inf included, is passed over); C1 Inf and L1 keep even- and odd-column
//    accumulators (odd + even, the larger of the maxima), L2 one accumulator in every layout;
//    rounded to Kvr64f once. The hint is not read.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "common/x87.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/exact_sum.h"
#include "kvri/stats/norms.h"
#include "kvri/stats/stats.h"
#include "kvri_stats.h"

namespace kvr {

using stats::NormKind;

// ---- row routines and kernels -------------------------------------------------------------------
// Norms without a row routine of their own (Inf; 16s L2 never uses one) run the term walk's.
template <class T, class L, NormKind K> struct DiffRow {
  static constexpr auto fn = stats::Terms<T, L, K>::part;
};
#define KVR_DIFF_ROW(name, T, L, K)                                                      \
  void name(const T* a, const T* b, int len, Kvr32u* sums) {                             \
    stats::Terms<T, L, K>::part(a, b, len, sums);                                       \
  }                                                                                      \
  template <> struct DiffRow<T, L, K> { static constexpr auto fn = name; };
KVR_DIFF_ROW(ownpis_NormL1Diff_8u_C1, Kvr8u, C1, NormKind::L1)
KVR_DIFF_ROW(ownpis_NormL1Diff_8u_C3, Kvr8u, C3, NormKind::L1)
KVR_DIFF_ROW(ownpis_NormL1Diff_8u_AC4, Kvr8u, AC4, NormKind::L1)
KVR_DIFF_ROW(ownpis_NormL1Diff_16s_C3, Kvr16s, C3, NormKind::L1)
KVR_DIFF_ROW(ownpis_NormL1Diff_16s_AC4, Kvr16s, AC4, NormKind::L1)
KVR_DIFF_ROW(ownpis_NormL2Diff_8u_C1, Kvr8u, C1, NormKind::L2)
KVR_DIFF_ROW(ownpis_NormL2Diff_8u_C3, Kvr8u, C3, NormKind::L2)
KVR_DIFF_ROW(ownpis_NormL2Diff_8u_AC4, Kvr8u, AC4, NormKind::L2)
#undef KVR_DIFF_ROW
// The one-channel 16s L1 routine returns the sum of its run (at most 16384 x 65535 < 2^30).
Kvr32u ownpis_NormL1Diff_16s_C1(const Kvr16s* a, const Kvr16s* b, int len) {
  Kvr32u s = 0;
  stats::Terms<Kvr16s, C1, NormKind::L1>::part(a, b, len, &s);
  return s;
}
template <> struct DiffRow<Kvr16s, C1, NormKind::L1> {
  static void fn(const Kvr16s* a, const Kvr16s* b, int len, Kvr32u* sums) { *sums += ownpis_NormL1Diff_16s_C1(a, b, len); }
};

template <class T, class L, NormKind K>
void diff_totals(const T* a, int as, const T* b, int bs, int width, int height, uint64_t* tot) {
  stats::Terms<T, L, K>::walk(a, as, b, bs, width, height, stats::kStrip<T, K>, tot, DiffRow<T, L, K>::fn);
}

template <class T, class L, NormKind K> struct DiffKernel;
#define KVR_DIFF_KERNEL(name, T, L, K, Out)                                                            \
  void name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, int width, int height, Out* pOut) { \
    uint64_t tot[3];                                                                                   \
    diff_totals<T, L, K>(pSrc1, src1Step, pSrc2, src2Step, width, height, tot);                        \
    stats::write_out<L::kUsed>(tot, pOut);                                                             \
  }                                                                                                    \
  template <> struct DiffKernel<T, L, K> { static constexpr auto fn = name; };
KVR_DIFF_KERNEL(ownpi_NormInfDiff_8u_C1R, Kvr8u, C1, NormKind::Inf, Kvr32s)
KVR_DIFF_KERNEL(ownpi_NormInfDiff_8u_C3R, Kvr8u, C3, NormKind::Inf, Kvr32s)
KVR_DIFF_KERNEL(ownpi_NormInfDiff_8u_AC4R, Kvr8u, AC4, NormKind::Inf, Kvr32s)
KVR_DIFF_KERNEL(ownpi_NormInfDiff_16s_C1R, Kvr16s, C1, NormKind::Inf, Kvr32s)
KVR_DIFF_KERNEL(ownpi_NormInfDiff_16s_C3R, Kvr16s, C3, NormKind::Inf, Kvr32s)
KVR_DIFF_KERNEL(ownpi_NormInfDiff_16s_AC4R, Kvr16s, AC4, NormKind::Inf, Kvr32s)
KVR_DIFF_KERNEL(ownpi_NormL1Diff_8u_C1R, Kvr8u, C1, NormKind::L1, Kvr64f)
KVR_DIFF_KERNEL(ownpi_NormL1Diff_8u_C3R, Kvr8u, C3, NormKind::L1, Kvr64f)
KVR_DIFF_KERNEL(ownpi_NormL1Diff_8u_AC4R, Kvr8u, AC4, NormKind::L1, Kvr64f)
KVR_DIFF_KERNEL(ownpi_NormL1Diff_16s_C1R, Kvr16s, C1, NormKind::L1, Kvr64f)
KVR_DIFF_KERNEL(ownpi_NormL1Diff_16s_C3R, Kvr16s, C3, NormKind::L1, Kvr64f)
KVR_DIFF_KERNEL(ownpi_NormL1Diff_16s_AC4R, Kvr16s, AC4, NormKind::L1, Kvr64f)
KVR_DIFF_KERNEL(ownpi_NormL2Diff_8u_C1R, Kvr8u, C1, NormKind::L2, Kvr64f)
KVR_DIFF_KERNEL(ownpi_NormL2Diff_8u_C3R, Kvr8u, C3, NormKind::L2, Kvr64f)
KVR_DIFF_KERNEL(ownpi_NormL2Diff_8u_AC4R, Kvr8u, AC4, NormKind::L2, Kvr64f)
KVR_DIFF_KERNEL(ownpi_NormL2Diff_16s_C1R, Kvr16s, C1, NormKind::L2, Kvr64f)
#undef KVR_DIFF_KERNEL
// diff_kernel: the kernel of a norm of differences, named only where a form has one.
template <class T, class L, NormKind K, class Out>
void diff_kernel(const T* a, int as, const T* b, int bs, int w, int h, Out* out) {
  DiffKernel<T, L, K>::fn(a, as, b, bs, w, h, out);
}

namespace {

// ---- 32f ------------------------------------------------------------------------------------------
// diff: a - b in extended precision; magnitudes by the unit's fabs (long double arithmetic is
// x87 arithmetic on both flavours).
inline x87::ext diff(const Kvr32f* a, const Kvr32f* b) { return x87::sub_m(x87::ld(a), b); }

template <class L, NormKind K>
void diff_32f(const Kvr32f* a, int as, const Kvr32f* b, int bs, KvriSize roi, Kvr64f* pValue) {
  const double zero = 0.0;
  auto take = [](x87::ext acc, x87::ext d) {
    if constexpr (K == NormKind::Inf) {
      const x87::ext m = std::fabs(d);
      return m > acc ? m : acc;  // unordered (a NaN) keeps acc
    } else if constexpr (K == NormKind::L1) {
      return x87::add(acc, std::fabs(d));
    } else {
      return x87::add(acc, x87::mul(d, d));
    }
  };
  auto result = [](x87::ext v) { return K == NormKind::L2 ? x87::sqrt(v) : v; };
  const size_t w = size_t(roi.width);
  if constexpr (K == NormKind::L1) {
    // The rows go through stats::exact_rows: on x86_64 a row whose differences and sums the
    // x87 unit would form without rounding is summed exactly on the lanes (exact_sum.h).
    x87::ext acc[3] = {x87::ld(&zero), x87::ld(&zero), x87::ld(&zero)};
    if constexpr (L::kCh == 1) {
      stats::exact_rows(stats::Addend::AbsDiff, stats::Sums::C1, a, as, b, bs, roi, acc, [&](const Kvr32f* ra, const Kvr32f* rb) {
        x87::ext e = acc[0], o = acc[1];
        size_t x = 0;
        for (; x + 2 <= w; x += 2) e = take(e, diff(ra + x, rb + x)), o = take(o, diff(ra + x + 1, rb + x + 1));
        if (x < w) e = take(e, diff(ra + x, rb + x));
        acc[0] = e, acc[1] = o;
      });
      x87::stp(pValue, x87::add(acc[1], acc[0]));
    } else {
      stats::exact_rows(stats::Addend::AbsDiff, L::kCh == 3 ? stats::Sums::C3 : stats::Sums::AC4, a, as, b, bs, roi, acc,
                        [&](const Kvr32f* ra, const Kvr32f* rb) {
                          for (size_t x = 0; x < w * L::kCh; x += L::kCh)
                            for (int c = 0; c < L::kUsed; ++c) acc[c] = take(acc[c], diff(ra + x + c, rb + x + c));
                        });
      for (int c = 0; c < L::kUsed; ++c) x87::stp(pValue + c, acc[c]);
    }
    return;
  }
  Img<const Kvr32f> ia = img(a, as), ib = img(b, bs);
  if constexpr (L::kCh == 1 && K != NormKind::L2) {
    x87::ext e = x87::ld(&zero), o = x87::ld(&zero);
    for (int y = 0; y < roi.height; ++y, ia.next(y, roi.height), ib.next(y, roi.height)) {
      size_t x = 0;
      for (; x + 2 <= w; x += 2) e = take(e, diff(ia.p + x, ib.p + x)), o = take(o, diff(ia.p + x + 1, ib.p + x + 1));
      if (x < w) e = take(e, diff(ia.p + x, ib.p + x));
    }
    x87::stp(pValue, K == NormKind::Inf ? (o > e ? o : e) : x87::add(o, e));
  } else {
    x87::ext acc[3] = {x87::ld(&zero), x87::ld(&zero), x87::ld(&zero)};
    for (int y = 0; y < roi.height; ++y, ia.next(y, roi.height), ib.next(y, roi.height))
      for (size_t x = 0; x < w * L::kCh; x += L::kCh)
        for (int c = 0; c < L::kUsed; ++c) acc[c] = take(acc[c], diff(ia.p + x + c, ib.p + x + c));
    for (int c = 0; c < L::kUsed; ++c) x87::stp(pValue + c, result(acc[c]));
  }
}

}  // namespace

template <class T, class L, NormKind K>
KvrStatus diff_form(const T* a, int as, const T* b, int bs, KvriSize roi, Kvr64f* pValue) {
  if (KvrStatus s = check_image(roi, {as, bs}, a, b, pValue)) return s;
  if constexpr (std::is_same_v<T, Kvr32f>) {
    diff_32f<L, K>(a, as, b, bs, roi, pValue);
  } else {
    stats::integer_result<T, L, K>(
        roi.width, pValue, [&](auto* out) { diff_kernel<T, L, K>(a, as, b, bs, roi.width, roi.height, out); },
        [&](uint64_t* tot) { diff_totals<T, L, K>(a, as, b, bs, roi.width, roi.height, tot); },
        [&](int x, int w, Kvr64f* t) {
          diff_form<T, L, K>(a + size_t(x) * L::kCh, as, b + size_t(x) * L::kCh, bs, {w, roi.height}, t);
        });
  }
  return kvrStatusOk;
}

}  // namespace kvr

#define KVR_NORMDIFF(name, T, L, K)                                                                   \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, KvriSize roiSize, \
                            Kvr64f* pValue) {                                                        \
    return kvr::diff_form<T, L, K>(pSrc1, src1Step, pSrc2, src2Step, roiSize, pValue);               \
  }
#define KVR_NORMDIFF_HINT(name, T, L, K)                                                              \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, KvriSize roiSize, \
                            Kvr64f* pValue, KvrHint) {                                               \
    return kvr::diff_form<T, L, K>(pSrc1, src1Step, pSrc2, src2Step, roiSize, pValue);               \
  }
KVR_NORMDIFF(kvriNormDiff_Inf_8u_C1R, Kvr8u, kvr::C1, kvr::stats::NormKind::Inf)
KVR_NORMDIFF(kvriNormDiff_Inf_8u_C3R, Kvr8u, kvr::C3, kvr::stats::NormKind::Inf)
KVR_NORMDIFF(kvriNormDiff_Inf_8u_AC4R, Kvr8u, kvr::AC4, kvr::stats::NormKind::Inf)
KVR_NORMDIFF(kvriNormDiff_Inf_16s_C1R, Kvr16s, kvr::C1, kvr::stats::NormKind::Inf)
KVR_NORMDIFF(kvriNormDiff_Inf_16s_C3R, Kvr16s, kvr::C3, kvr::stats::NormKind::Inf)
KVR_NORMDIFF(kvriNormDiff_Inf_16s_AC4R, Kvr16s, kvr::AC4, kvr::stats::NormKind::Inf)
KVR_NORMDIFF(kvriNormDiff_Inf_32f_C1R, Kvr32f, kvr::C1, kvr::stats::NormKind::Inf)
KVR_NORMDIFF(kvriNormDiff_Inf_32f_C3R, Kvr32f, kvr::C3, kvr::stats::NormKind::Inf)
KVR_NORMDIFF(kvriNormDiff_Inf_32f_AC4R, Kvr32f, kvr::AC4, kvr::stats::NormKind::Inf)
KVR_NORMDIFF(kvriNormDiff_L1_8u_C1R, Kvr8u, kvr::C1, kvr::stats::NormKind::L1)
KVR_NORMDIFF(kvriNormDiff_L1_8u_C3R, Kvr8u, kvr::C3, kvr::stats::NormKind::L1)
KVR_NORMDIFF(kvriNormDiff_L1_8u_AC4R, Kvr8u, kvr::AC4, kvr::stats::NormKind::L1)
KVR_NORMDIFF(kvriNormDiff_L1_16s_C1R, Kvr16s, kvr::C1, kvr::stats::NormKind::L1)
KVR_NORMDIFF(kvriNormDiff_L1_16s_C3R, Kvr16s, kvr::C3, kvr::stats::NormKind::L1)
KVR_NORMDIFF(kvriNormDiff_L1_16s_AC4R, Kvr16s, kvr::AC4, kvr::stats::NormKind::L1)
KVR_NORMDIFF_HINT(kvriNormDiff_L1_32f_C1R, Kvr32f, kvr::C1, kvr::stats::NormKind::L1)
KVR_NORMDIFF_HINT(kvriNormDiff_L1_32f_C3R, Kvr32f, kvr::C3, kvr::stats::NormKind::L1)
KVR_NORMDIFF_HINT(kvriNormDiff_L1_32f_AC4R, Kvr32f, kvr::AC4, kvr::stats::NormKind::L1)
KVR_NORMDIFF(kvriNormDiff_L2_8u_C1R, Kvr8u, kvr::C1, kvr::stats::NormKind::L2)
KVR_NORMDIFF(kvriNormDiff_L2_8u_C3R, Kvr8u, kvr::C3, kvr::stats::NormKind::L2)
KVR_NORMDIFF(kvriNormDiff_L2_8u_AC4R, Kvr8u, kvr::AC4, kvr::stats::NormKind::L2)
KVR_NORMDIFF(kvriNormDiff_L2_16s_C1R, Kvr16s, kvr::C1, kvr::stats::NormKind::L2)
KVR_NORMDIFF(kvriNormDiff_L2_16s_C3R, Kvr16s, kvr::C3, kvr::stats::NormKind::L2)
KVR_NORMDIFF(kvriNormDiff_L2_16s_AC4R, Kvr16s, kvr::AC4, kvr::stats::NormKind::L2)
KVR_NORMDIFF_HINT(kvriNormDiff_L2_32f_C1R, Kvr32f, kvr::C1, kvr::stats::NormKind::L2)
KVR_NORMDIFF_HINT(kvriNormDiff_L2_32f_C3R, Kvr32f, kvr::C3, kvr::stats::NormKind::L2)
KVR_NORMDIFF_HINT(kvriNormDiff_L2_32f_AC4R, Kvr32f, kvr::AC4, kvr::stats::NormKind::L2)
