// kvri/stats/Norm.cpp: kvriNorm_*: the infinity, L1 and L2 norms of each colour channel.
//
// Checks: pSrc, pValue -8, size -6, step -14; pValue is untouched on failure.
//  - 8u/16s: exact integers from the packed kernels below (kvri/stats/norms.h); |-32768| is
//    32768. L1 sums become Kvr64f; L2 roots are taken in extended precision: 8u and 16s C1
//    from the sum rounded to Kvr64f, 16s C3/AC4 from the exact 64-bit sum. 8u L2 wider than
//    32768 pixels goes by vertical strips of 32768 columns: the root of the sum of the squared,
//    already rounded strip norms (which can differ from the exact root in the last bits).
//  - 32f on the x87 unit under the caller's control word: Inf is the largest magnitude from
//    0.0 (NaNs never compare greater, so they are passed over; -0.0 gives 0.0); C1 L1 and L2
//    keep even- and odd-column extended sums carried over the rows and return odd + even (L2
//    its root); C3/AC4 one sum per channel. The hint is not read.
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
// Row routines add a run of len pixels to the caller's unsigned 32-bit partial sums.
// Norms without a row routine of their own (Inf; 16s L2 never uses one) run the term walk's.
template <class T, class L, NormKind K> struct NormRow {
  static void fn(const T* a, const T*, int len, uint32_t* sums) { stats::Terms<T, L, K>::part(a, nullptr, len, sums); }
};
#define KVR_NORM_ROW(name, T, L, K)                                                   \
  void name(const T* p, int len, Kvr32u* sums) {                                      \
    stats::Terms<T, L, K>::part(p, nullptr, len, sums);                              \
  }                                                                                   \
  template <> struct NormRow<T, L, K> {                                               \
    static void fn(const T* a, const T*, int len, uint32_t* sums) { name(a, len, sums); } \
  };
KVR_NORM_ROW(ownpis_NormL1_8u_C1, Kvr8u, C1, NormKind::L1)
KVR_NORM_ROW(ownpis_NormL1_8u_C3, Kvr8u, C3, NormKind::L1)
KVR_NORM_ROW(ownpis_NormL1_8u_AC4, Kvr8u, AC4, NormKind::L1)
KVR_NORM_ROW(ownpis_NormL1_16s_C1, Kvr16s, C1, NormKind::L1)
KVR_NORM_ROW(ownpis_NormL1_16s_C3, Kvr16s, C3, NormKind::L1)
KVR_NORM_ROW(ownpis_NormL1_16s_AC4, Kvr16s, AC4, NormKind::L1)
KVR_NORM_ROW(ownpis_NormL2_8u_C1, Kvr8u, C1, NormKind::L2)
KVR_NORM_ROW(ownpis_NormL2_8u_C3, Kvr8u, C3, NormKind::L2)
KVR_NORM_ROW(ownpis_NormL2_8u_AC4, Kvr8u, AC4, NormKind::L2)
#undef KVR_NORM_ROW

// norm_totals: the exact per-channel maxima or sums of one image.
template <class T, class L, NormKind K> void norm_totals(const T* p, int step, int width, int height, uint64_t* tot) {
  stats::Terms<T, L, K>::walk(p, step, nullptr, step, width, height, stats::kStrip<T, K>, tot, NormRow<T, L, K>::fn);
}

// Kernels: Inf writes 32-bit maxima, L1 the sums and L2 the sums of squares as Kvr64f.
template <class T, class L, NormKind K> struct NormKernel;
#define KVR_NORM_KERNEL(name, T, L, K, Out)                                                  \
  void name(const T* pSrc, int srcStep, int width, int height, Out* pOut) {                  \
    uint64_t tot[3];                                                                         \
    norm_totals<T, L, K>(pSrc, srcStep, width, height, tot);                                 \
    stats::write_out<L::kUsed>(tot, pOut);                                                   \
  }                                                                                          \
  template <> struct NormKernel<T, L, K> { static constexpr auto fn = name; };
KVR_NORM_KERNEL(ownpi_NormInf_8u_C1R, Kvr8u, C1, NormKind::Inf, Kvr32s)
KVR_NORM_KERNEL(ownpi_NormInf_8u_C3R, Kvr8u, C3, NormKind::Inf, Kvr32s)
KVR_NORM_KERNEL(ownpi_NormInf_8u_AC4R, Kvr8u, AC4, NormKind::Inf, Kvr32s)
KVR_NORM_KERNEL(ownpi_NormInf_16s_C1R, Kvr16s, C1, NormKind::Inf, Kvr32s)
KVR_NORM_KERNEL(ownpi_NormInf_16s_C3R, Kvr16s, C3, NormKind::Inf, Kvr32s)
KVR_NORM_KERNEL(ownpi_NormInf_16s_AC4R, Kvr16s, AC4, NormKind::Inf, Kvr32s)
KVR_NORM_KERNEL(ownpi_NormL1_8u_C1R, Kvr8u, C1, NormKind::L1, Kvr64f)
KVR_NORM_KERNEL(ownpi_NormL1_8u_C3R, Kvr8u, C3, NormKind::L1, Kvr64f)
KVR_NORM_KERNEL(ownpi_NormL1_8u_AC4R, Kvr8u, AC4, NormKind::L1, Kvr64f)
KVR_NORM_KERNEL(ownpi_NormL1_16s_C1R, Kvr16s, C1, NormKind::L1, Kvr64f)
KVR_NORM_KERNEL(ownpi_NormL1_16s_C3R, Kvr16s, C3, NormKind::L1, Kvr64f)
KVR_NORM_KERNEL(ownpi_NormL1_16s_AC4R, Kvr16s, AC4, NormKind::L1, Kvr64f)
KVR_NORM_KERNEL(ownpi_NormL2_8u_C1R, Kvr8u, C1, NormKind::L2, Kvr64f)
KVR_NORM_KERNEL(ownpi_NormL2_8u_C3R, Kvr8u, C3, NormKind::L2, Kvr64f)
KVR_NORM_KERNEL(ownpi_NormL2_8u_AC4R, Kvr8u, AC4, NormKind::L2, Kvr64f)
KVR_NORM_KERNEL(ownpi_NormL2_16s_C1R, Kvr16s, C1, NormKind::L2, Kvr64f)
#undef KVR_NORM_KERNEL
// norm_kernel: the kernel of a norm, named only where a form has one.
template <class T, class L, NormKind K, class Out> void norm_kernel(const T* p, int step, int w, int h, Out* out) {
  NormKernel<T, L, K>::fn(p, step, w, h, out);
}

namespace {

// ---- 32f ------------------------------------------------------------------------------------------
// abs_of: |*p| as a float in memory (the sign bit cleared), for the x87 operand forms.
inline Kvr32f abs_of(const Kvr32f* p) {
  Kvr32f f;
  stats::put_bits(&f, stats::bits_of(p) & stats::kMag);
  return f;
}

template <class L> void inf_32f(const Kvr32f* pSrc, int srcStep, KvriSize roi, Kvr64f* pValue) {
  uint32_t m[3] = {0, 0, 0};  // magnitudes order as their patterns; a NaN never replaces
  for_rows(roi.height, [&](const Kvr32f* r) {
    each_channel<L>(size_t(roi.width), [&](size_t x, int c) {
      const uint32_t b = stats::bits_of(r + x) & stats::kMag;
      if (b <= stats::kInf && b > m[c]) m[c] = b;
    });
  }, img(pSrc, srcStep));
  for (int c = 0; c < L::kUsed; ++c) {
    Kvr32f f;
    stats::put_bits(&f, m[c]);
    x87::stp(pValue + c, x87::ld(&f));
  }
}

// The rows go through stats::exact_rows: on x86_64 a row whose sums the x87 unit would form
// without rounding is summed exactly on the lanes instead (exact_sum.h holds the proof).
template <class L, bool kL2> void sum_32f(const Kvr32f* pSrc, int srcStep, KvriSize roi, Kvr64f* pValue) {
  const double zero = 0.0;
  auto term = [](x87::ext acc, const Kvr32f* p) {
    if constexpr (kL2) {
      const x87::ext v = x87::ld(p);
      return x87::add(acc, x87::mul(v, v));
    } else {
      const Kvr32f f = abs_of(p);
      return x87::add_m(acc, &f);
    }
  };
  const size_t w = size_t(roi.width);
  const stats::Addend k = kL2 ? stats::Addend::Square : stats::Addend::Abs;
  x87::ext a[3] = {x87::ld(&zero), x87::ld(&zero), x87::ld(&zero)};
  if constexpr (L::kCh == 1) {
    stats::exact_rows(k, stats::Sums::C1, pSrc, srcStep, nullptr, 0, roi, a, [&](const Kvr32f* r, const Kvr32f*) {
      x87::ext e = a[0], o = a[1];
      size_t x = 0;
      for (; x + 2 <= w; x += 2) e = term(e, r + x), o = term(o, r + x + 1);
      if (x < w) e = term(e, r + x);
      a[0] = e, a[1] = o;
    });
    const x87::ext t = x87::add(a[1], a[0]);
    x87::stp(pValue, kL2 ? x87::sqrt(t) : t);
  } else {
    stats::exact_rows(k, L::kCh == 3 ? stats::Sums::C3 : stats::Sums::AC4, pSrc, srcStep, nullptr, 0, roi, a,
                      [&](const Kvr32f* r, const Kvr32f*) {
                        for (size_t x = 0; x < w * L::kCh; x += L::kCh)
                          for (int c = 0; c < 3; ++c) a[c] = term(a[c], r + x + c);
                      });
    for (int c = 0; c < 3; ++c) x87::stp(pValue + c, kL2 ? x87::sqrt(a[c]) : a[c]);
  }
}

}  // namespace

// norm_form: the checks, then the norm of the type and layout.
template <class T, class L, NormKind K> KvrStatus norm_form(const T* pSrc, int srcStep, KvriSize roi, Kvr64f* pValue) {
  if (KvrStatus s = check_image(roi, {srcStep}, pSrc, pValue)) return s;
  if constexpr (std::is_same_v<T, Kvr32f>) {
    if constexpr (K == NormKind::Inf) inf_32f<L>(pSrc, srcStep, roi, pValue);
    else sum_32f<L, K == NormKind::L2>(pSrc, srcStep, roi, pValue);
  } else {
    stats::integer_result<T, L, K>(
        roi.width, pValue, [&](auto* out) { norm_kernel<T, L, K>(pSrc, srcStep, roi.width, roi.height, out); },
        [&](uint64_t* tot) { norm_totals<T, L, K>(pSrc, srcStep, roi.width, roi.height, tot); },
        [&](int x, int w, Kvr64f* t) { norm_form<T, L, K>(pSrc + size_t(x) * L::kCh, srcStep, {w, roi.height}, t); });
  }
  return kvrStatusOk;
}

}  // namespace kvr

#define KVR_NORM(name, T, L, K)                                                               \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue) {  \
    return kvr::norm_form<T, L, K>(pSrc, srcStep, roiSize, pValue);                          \
  }
#define KVR_NORM_HINT(name, T, L, K)                                                          \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue,    \
                            KvrHint) {                                                       \
    return kvr::norm_form<T, L, K>(pSrc, srcStep, roiSize, pValue);                          \
  }
KVR_NORM(kvriNorm_Inf_8u_C1R, Kvr8u, kvr::C1, kvr::stats::NormKind::Inf)
KVR_NORM(kvriNorm_Inf_8u_C3R, Kvr8u, kvr::C3, kvr::stats::NormKind::Inf)
KVR_NORM(kvriNorm_Inf_8u_AC4R, Kvr8u, kvr::AC4, kvr::stats::NormKind::Inf)
KVR_NORM(kvriNorm_Inf_16s_C1R, Kvr16s, kvr::C1, kvr::stats::NormKind::Inf)
KVR_NORM(kvriNorm_Inf_16s_C3R, Kvr16s, kvr::C3, kvr::stats::NormKind::Inf)
KVR_NORM(kvriNorm_Inf_16s_AC4R, Kvr16s, kvr::AC4, kvr::stats::NormKind::Inf)
KVR_NORM(kvriNorm_Inf_32f_C1R, Kvr32f, kvr::C1, kvr::stats::NormKind::Inf)
KVR_NORM(kvriNorm_Inf_32f_C3R, Kvr32f, kvr::C3, kvr::stats::NormKind::Inf)
KVR_NORM(kvriNorm_Inf_32f_AC4R, Kvr32f, kvr::AC4, kvr::stats::NormKind::Inf)
KVR_NORM(kvriNorm_L1_8u_C1R, Kvr8u, kvr::C1, kvr::stats::NormKind::L1)
KVR_NORM(kvriNorm_L1_8u_C3R, Kvr8u, kvr::C3, kvr::stats::NormKind::L1)
KVR_NORM(kvriNorm_L1_8u_AC4R, Kvr8u, kvr::AC4, kvr::stats::NormKind::L1)
KVR_NORM(kvriNorm_L1_16s_C1R, Kvr16s, kvr::C1, kvr::stats::NormKind::L1)
KVR_NORM(kvriNorm_L1_16s_C3R, Kvr16s, kvr::C3, kvr::stats::NormKind::L1)
KVR_NORM(kvriNorm_L1_16s_AC4R, Kvr16s, kvr::AC4, kvr::stats::NormKind::L1)
KVR_NORM_HINT(kvriNorm_L1_32f_C1R, Kvr32f, kvr::C1, kvr::stats::NormKind::L1)
KVR_NORM_HINT(kvriNorm_L1_32f_C3R, Kvr32f, kvr::C3, kvr::stats::NormKind::L1)
KVR_NORM_HINT(kvriNorm_L1_32f_AC4R, Kvr32f, kvr::AC4, kvr::stats::NormKind::L1)
KVR_NORM(kvriNorm_L2_8u_C1R, Kvr8u, kvr::C1, kvr::stats::NormKind::L2)
KVR_NORM(kvriNorm_L2_8u_C3R, Kvr8u, kvr::C3, kvr::stats::NormKind::L2)
KVR_NORM(kvriNorm_L2_8u_AC4R, Kvr8u, kvr::AC4, kvr::stats::NormKind::L2)
KVR_NORM(kvriNorm_L2_16s_C1R, Kvr16s, kvr::C1, kvr::stats::NormKind::L2)
KVR_NORM(kvriNorm_L2_16s_C3R, Kvr16s, kvr::C3, kvr::stats::NormKind::L2)
KVR_NORM(kvriNorm_L2_16s_AC4R, Kvr16s, kvr::AC4, kvr::stats::NormKind::L2)
KVR_NORM_HINT(kvriNorm_L2_32f_C1R, Kvr32f, kvr::C1, kvr::stats::NormKind::L2)
KVR_NORM_HINT(kvriNorm_L2_32f_C3R, Kvr32f, kvr::C3, kvr::stats::NormKind::L2)
KVR_NORM_HINT(kvriNorm_L2_32f_AC4R, Kvr32f, kvr::AC4, kvr::stats::NormKind::L2)
