// kvri/stats/NormRel.cpp: kvriNormRel_*: per colour channel, the norm of src1 - src2 divided by
// the norm of src2.
//
// Checks: pSrc1, pSrc2, pValue -8, size -6, steps -14; pValue is untouched on failure. A
// denominator counts as zero below DBL_MIN (8u/16s C1 Inf: an integer maximum of 0); then the
// undivided difference norm is stored and the warning 6 returned.
//  - C1: numerator D and denominator N together (for L2 the sums of squares; the zero test is on
//    N's sum and the value is sqrt(D / N), quotient first, root in extended precision). 8u/16s
//    from exact integers; 8u L2 wider than 32768 pixels from exact 32768-pixel piece sums
//    added into extended accumulators under the caller's word; 16s L2 from the two one-channel 16s L2 kernels (each sum rounded to Kvr64f);
//    32f in one x87 pass with one unrounded accumulator each for D and N (no column parity).
//  - C3/AC4: N from kvriNorm_* on src2 and D from kvriNormDiff_* of the same norm, type and
//    layout, written to pValue; if any channel is zero none is divided. The zero test is
//    DBL_MIN > N[0] for channel 0 and !(N[c] >= DBL_MIN) for channels 1 and 2, so a NaN
//    denominator in channel 1 or 2 gives 6 while one in channel 0 alone is divided. 8u L2 wider
//    than 32768 pixels sums the squared strip norms of both and tests every channel as
//    N[c] < DBL_MIN; its value is sqrt(D / N). Quotients are formed in extended precision and
//    rounded once.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "common/x87.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/norms.h"
#include "kvri/stats/stats.h"
#include "kvri_stats.h"

namespace kvr {

using stats::NormKind;

// ---- one-channel integer kernels ------------------------------------------------------------------
// Row routines: a run of len pixel pairs added into the caller's partial sums {D, N}.
template <class T, NormKind K> void rel_part(const T* a, const T* b, int len, Kvr32u* sums) {
  stats::Terms<T, C1, K>::part(a, b, len, sums);
  stats::Terms<T, C1, K>::part(b, nullptr, len, sums + 1);
}
void ownpis_NormL1Rel_8u_C1(const Kvr8u* a, const Kvr8u* b, int len, Kvr32u* sums) { rel_part<Kvr8u, NormKind::L1>(a, b, len, sums); }
void ownpis_NormL1Rel_16s_C1(const Kvr16s* a, const Kvr16s* b, int len, Kvr32u* sums) { rel_part<Kvr16s, NormKind::L1>(a, b, len, sums); }
void ownpis_NormL2Rel_8u_C1(const Kvr8u* a, const Kvr8u* b, int len, Kvr32u* sums) { rel_part<Kvr8u, NormKind::L2>(a, b, len, sums); }

namespace {
// rel_totals: exact D and N over the ROI, rows cut into strips of `strip` pixels summed into
// 32-bit partial sums by the row routine (maxima for Inf), stored as the kernel's outputs.
template <class T, NormKind K, class Out, class Row>
void rel_totals(const T* a, int as, const T* b, int bs, int width, int height, Out* pD, Out* pN, Row row) {
  constexpr size_t strip = stats::kStrip<T, K>;
  uint64_t D = 0, N = 0;
  {
    pk::Scope scope;
    Img<const T> ia = img(a, as), ib = img(b, bs);
    for (int y = 0; y < height; ++y, ia.next(y, height), ib.next(y, height))
      for (size_t x = 0; x < size_t(width); x += strip) {
        const int len = int(size_t(width) - x < strip ? size_t(width) - x : strip);
        Kvr32u part[2] = {0, 0};
        row(ia.p + x, ib.p + x, len, part);
        if constexpr (K == NormKind::Inf) D = part[0] > D ? part[0] : D, N = part[1] > N ? part[1] : N;
        else D += part[0], N += part[1];
      }
  }
  if constexpr (K == NormKind::Inf) *pD = Kvr32s(D), *pN = Kvr32s(N);
  else stats::store_total(pD, D), stats::store_total(pN, N);
}
}  // namespace

void ownpi_NormInfRel_8u_C1R(const Kvr8u* a, int as, const Kvr8u* b, int bs, int width, int height, Kvr32s* pD, Kvr32s* pN) {
  rel_totals<Kvr8u, NormKind::Inf>(a, as, b, bs, width, height, pD, pN, rel_part<Kvr8u, NormKind::Inf>);
}
void ownpi_NormInfRel_16s_C1R(const Kvr16s* a, int as, const Kvr16s* b, int bs, int width, int height, Kvr32s* pD, Kvr32s* pN) {
  rel_totals<Kvr16s, NormKind::Inf>(a, as, b, bs, width, height, pD, pN, rel_part<Kvr16s, NormKind::Inf>);
}
void ownpi_NormL1Rel_8u_C1R(const Kvr8u* a, int as, const Kvr8u* b, int bs, int width, int height, Kvr64f* pD, Kvr64f* pN) {
  rel_totals<Kvr8u, NormKind::L1>(a, as, b, bs, width, height, pD, pN, ownpis_NormL1Rel_8u_C1);
}
void ownpi_NormL1Rel_16s_C1R(const Kvr16s* a, int as, const Kvr16s* b, int bs, int width, int height, Kvr64f* pD, Kvr64f* pN) {
  rel_totals<Kvr16s, NormKind::L1>(a, as, b, bs, width, height, pD, pN, ownpis_NormL1Rel_16s_C1);
}
void ownpi_NormL2Rel_8u_C1R(const Kvr8u* a, int as, const Kvr8u* b, int bs, int width, int height, Kvr64f* pD, Kvr64f* pN) {
  rel_totals<Kvr8u, NormKind::L2>(a, as, b, bs, width, height, pD, pN, ownpis_NormL2Rel_8u_C1);
}

namespace {

// ---- the quotients ---------------------------------------------------------------------------------
// finish: D / N, or D undivided with 6 when DBL_MIN > N; for L2, D and N are sums of squares
// and the value is sqrt(D / N) (or sqrt(D)). All in extended precision, rounded once.
KvrStatus finish(x87::ext D, x87::ext N, bool l2, Kvr64f* pValue) {
  if ((long double)DBL_MIN > N) {
    x87::stp(pValue, l2 ? x87::sqrt(D) : D);
    return kvrStatusDividedByZero;
  }
  const x87::ext q = x87::div(D, N);
  x87::stp(pValue, l2 ? x87::sqrt(q) : q);
  return kvrStatusOk;
}
KvrStatus finish(const Kvr64f* D, const Kvr64f* N, bool l2, Kvr64f* pValue) {
  return finish(x87::ld(D), x87::ld(N), l2, pValue);
}

// 32f C1: one pass, one extended accumulator each for D and N.
template <NormKind K> KvrStatus rel_32f(const Kvr32f* a, int as, const Kvr32f* b, int bs, KvriSize roi, Kvr64f* pValue) {
  const double zero = 0.0;
  x87::ext D = x87::ld(&zero), N = x87::ld(&zero);
  Img<const Kvr32f> ia = img(a, as), ib = img(b, bs);
  for (int y = 0; y < roi.height; ++y, ia.next(y, roi.height), ib.next(y, roi.height))
    for (int x = 0; x < roi.width; ++x) {
      const x87::ext vb = x87::ld(ib.p + x), d = x87::sub(x87::ld(ia.p + x), vb);
      if constexpr (K == NormKind::Inf) {
        const x87::ext md = std::fabs(d), mb = std::fabs(vb);
        if (md > D) D = md;  // a NaN never compares greater
        if (mb > N) N = mb;
      } else if constexpr (K == NormKind::L1) {
        D = x87::add(D, std::fabs(d)), N = x87::add(N, std::fabs(vb));
      } else {
        D = x87::add(D, x87::mul(d, d)), N = x87::add(N, x87::mul(vb, vb));
      }
    }
  return finish(D, N, K == NormKind::L2, pValue);
}

// 8u L2 C1 wider than 32768 pixels: each row in pieces of 32768 pixels, whose exact 32-bit
// sums are added into two extended accumulators (one x87 addition each, under the caller's
// precision and rounding), which serve as D and N.
// piece_l2_8u: one piece, its packed state cleared before the caller's x87 additions; kept out
// of line, so the accumulators live outside the x87 registers while the packed code runs.
__attribute__((noinline)) void piece_l2_8u(const Kvr8u* a, const Kvr8u* b, int len, Kvr32u* sums) {
  pk::Scope scope;
  ownpis_NormL2Rel_8u_C1(a, b, len, sums);
}
KvrStatus wide_l2_8u_c1(const Kvr8u* a, int as, const Kvr8u* b, int bs, int w, int h, Kvr64f* pValue) {
  const double zero = 0.0;
  x87::ext D = x87::ld(&zero), N = x87::ld(&zero);
  Img<const Kvr8u> ia = img(a, as), ib = img(b, bs);
  for (int y = 0; y < h; ++y, ia.next(y, h), ib.next(y, h))
    for (int x = 0; x < w; x += stats::kWideStrip) {
      Kvr32u s[2] = {0, 0};
      piece_l2_8u(ia.p + x, ib.p + x, w - x < stats::kWideStrip ? w - x : stats::kWideStrip, s);
      D = x87::add(D, x87::from(int64_t(s[0])));
      N = x87::add(N, x87::from(int64_t(s[1])));
    }
  return finish(D, N, true, pValue);
}

template <class T, NormKind K> KvrStatus rel_c1(const T* a, int as, const T* b, int bs, KvriSize roi, Kvr64f* pValue) {
  if (KvrStatus s = check_image(roi, {as, bs}, a, b, pValue)) return s;
  const int w = roi.width, h = roi.height;
  if constexpr (std::is_same_v<T, Kvr32f>) {
    return rel_32f<K>(a, as, b, bs, roi, pValue);
  } else if constexpr (K == NormKind::Inf) {
    Kvr32s D, N;
    if constexpr (sizeof(T) == 1) ownpi_NormInfRel_8u_C1R(a, as, b, bs, w, h, &D, &N);
    else ownpi_NormInfRel_16s_C1R(a, as, b, bs, w, h, &D, &N);
    if (N == 0) {
      pValue[0] = Kvr64f(D);
      return kvrStatusDividedByZero;
    }
    x87::stp(pValue, x87::div(x87::from(int32_t(D)), x87::from(int32_t(N))));
    return kvrStatusOk;
  } else {
    Kvr64f D, N;
    if constexpr (K == NormKind::L1 && sizeof(T) == 1) ownpi_NormL1Rel_8u_C1R(a, as, b, bs, w, h, &D, &N);
    else if constexpr (K == NormKind::L1) ownpi_NormL1Rel_16s_C1R(a, as, b, bs, w, h, &D, &N);
    else if constexpr (sizeof(T) == 2) {
      ownpi_NormL2_16s_C1R(b, bs, w, h, &N);
      ownpi_NormL2Diff_16s_C1R(a, as, b, bs, w, h, &D);
    } else if (w > stats::kWideStrip) {
      return wide_l2_8u_c1(a, as, b, bs, w, h, pValue);
    } else {
      ownpi_NormL2Rel_8u_C1R(a, as, b, bs, w, h, &D, &N);
    }
    return finish(&D, &N, K == NormKind::L2, pValue);
  }
}

// C3/AC4: N and D from the norm and norm-of-difference functions of the same layout (norm and
// diff are those exported functions, with the hint bound where they take one).
template <class T, class L, NormKind K, class NormF, class DiffF>
KvrStatus rel_cn(const T* a, int as, const T* b, int bs, KvriSize roi, Kvr64f* pValue, NormF norm, DiffF diff) {
  if (KvrStatus s = check_image(roi, {as, bs}, a, b, pValue)) return s;
  Kvr64f N[3];
  if constexpr (K == NormKind::L2 && sizeof(T) == 1) {
    if (roi.width > stats::kWideStrip) {
      // Strips: pValue and N gather the squared strip norms; then sqrt(D / N) or, with a zero
      // channel, the roots of D.
      const double zero = 0.0;
      for (int c = 0; c < 3; ++c) x87::stp(pValue + c, x87::ld(&zero)), x87::stp(N + c, x87::ld(&zero));
      for (int x = 0; x < roi.width; x += stats::kWideStrip) {
        const KvriSize sr{roi.width - x < stats::kWideStrip ? roi.width - x : stats::kWideStrip, roi.height};
        Kvr64f d[3], n[3];
        diff(a + size_t(x) * L::kCh, as, b + size_t(x) * L::kCh, bs, sr, d);
        norm(b + size_t(x) * L::kCh, bs, sr, n);
        for (int c = 0; c < 3; ++c) {
          const x87::ext vd = x87::ld(d + c), vn = x87::ld(n + c);
          x87::stp(pValue + c, x87::add(x87::mul(vd, vd), x87::ld(pValue + c)));
          x87::stp(N + c, x87::add(x87::mul(vn, vn), x87::ld(N + c)));
        }
      }
      const bool zeroN = N[0] < DBL_MIN || N[1] < DBL_MIN || N[2] < DBL_MIN;
      for (int c = 0; c < 3; ++c) {
        const x87::ext v = x87::ld(pValue + c);
        x87::stp(pValue + c, x87::sqrt(zeroN ? v : x87::div(v, x87::ld(N + c))));
      }
      return zeroN ? kvrStatusDividedByZero : kvrStatusOk;
    }
  }
  norm(b, bs, roi, N);
  diff(a, as, b, bs, roi, pValue);
  if (DBL_MIN > N[0] || !(N[1] >= DBL_MIN) || !(N[2] >= DBL_MIN)) return kvrStatusDividedByZero;
  for (int c = 0; c < 3; ++c) x87::stp(pValue + c, x87::div(x87::ld(pValue + c), x87::ld(N + c)));
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

#define KVR_NORMREL_C1(name, T, K)                                                                    \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, KvriSize roiSize, \
                            Kvr64f* pValue) {                                                        \
    return kvr::rel_c1<T, K>(pSrc1, src1Step, pSrc2, src2Step, roiSize, pValue);                     \
  }
#define KVR_NORMREL_C1_HINT(name, T, K)                                                               \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, KvriSize roiSize, \
                            Kvr64f* pValue, KvrHint) {                                               \
    return kvr::rel_c1<T, K>(pSrc1, src1Step, pSrc2, src2Step, roiSize, pValue);                     \
  }
#define KVR_NORMREL_CN(name, T, L, K, normFn, diffFn)                                                 \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, KvriSize roiSize, \
                            Kvr64f* pValue) {                                                        \
    return kvr::rel_cn<T, L, K>(pSrc1, src1Step, pSrc2, src2Step, roiSize, pValue, normFn, diffFn);  \
  }
#define KVR_NORMREL_CN_HINT(name, T, L, K, normFn, diffFn)                                            \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, KvriSize roiSize, \
                            Kvr64f* pValue, KvrHint hint) {                                          \
    return kvr::rel_cn<T, L, K>(                                                                     \
        pSrc1, src1Step, pSrc2, src2Step, roiSize, pValue,                                           \
        [hint](const T* s, int st, KvriSize r, Kvr64f* v) { return normFn(s, st, r, v, hint); },     \
        [hint](const T* s1, int st1, const T* s2, int st2, KvriSize r, Kvr64f* v) {                  \
          return diffFn(s1, st1, s2, st2, r, v, hint);                                               \
        });                                                                                          \
  }
KVR_NORMREL_C1(kvriNormRel_Inf_8u_C1R, Kvr8u, kvr::stats::NormKind::Inf)
KVR_NORMREL_CN(kvriNormRel_Inf_8u_C3R, Kvr8u, kvr::C3, kvr::stats::NormKind::Inf, kvriNorm_Inf_8u_C3R, kvriNormDiff_Inf_8u_C3R)
KVR_NORMREL_CN(kvriNormRel_Inf_8u_AC4R, Kvr8u, kvr::AC4, kvr::stats::NormKind::Inf, kvriNorm_Inf_8u_AC4R, kvriNormDiff_Inf_8u_AC4R)
KVR_NORMREL_C1(kvriNormRel_Inf_16s_C1R, Kvr16s, kvr::stats::NormKind::Inf)
KVR_NORMREL_CN(kvriNormRel_Inf_16s_C3R, Kvr16s, kvr::C3, kvr::stats::NormKind::Inf, kvriNorm_Inf_16s_C3R, kvriNormDiff_Inf_16s_C3R)
KVR_NORMREL_CN(kvriNormRel_Inf_16s_AC4R, Kvr16s, kvr::AC4, kvr::stats::NormKind::Inf, kvriNorm_Inf_16s_AC4R, kvriNormDiff_Inf_16s_AC4R)
KVR_NORMREL_C1(kvriNormRel_Inf_32f_C1R, Kvr32f, kvr::stats::NormKind::Inf)
KVR_NORMREL_CN(kvriNormRel_Inf_32f_C3R, Kvr32f, kvr::C3, kvr::stats::NormKind::Inf, kvriNorm_Inf_32f_C3R, kvriNormDiff_Inf_32f_C3R)
KVR_NORMREL_CN(kvriNormRel_Inf_32f_AC4R, Kvr32f, kvr::AC4, kvr::stats::NormKind::Inf, kvriNorm_Inf_32f_AC4R, kvriNormDiff_Inf_32f_AC4R)
KVR_NORMREL_C1(kvriNormRel_L1_8u_C1R, Kvr8u, kvr::stats::NormKind::L1)
KVR_NORMREL_CN(kvriNormRel_L1_8u_C3R, Kvr8u, kvr::C3, kvr::stats::NormKind::L1, kvriNorm_L1_8u_C3R, kvriNormDiff_L1_8u_C3R)
KVR_NORMREL_CN(kvriNormRel_L1_8u_AC4R, Kvr8u, kvr::AC4, kvr::stats::NormKind::L1, kvriNorm_L1_8u_AC4R, kvriNormDiff_L1_8u_AC4R)
KVR_NORMREL_C1(kvriNormRel_L1_16s_C1R, Kvr16s, kvr::stats::NormKind::L1)
KVR_NORMREL_CN(kvriNormRel_L1_16s_C3R, Kvr16s, kvr::C3, kvr::stats::NormKind::L1, kvriNorm_L1_16s_C3R, kvriNormDiff_L1_16s_C3R)
KVR_NORMREL_CN(kvriNormRel_L1_16s_AC4R, Kvr16s, kvr::AC4, kvr::stats::NormKind::L1, kvriNorm_L1_16s_AC4R, kvriNormDiff_L1_16s_AC4R)
KVR_NORMREL_C1_HINT(kvriNormRel_L1_32f_C1R, Kvr32f, kvr::stats::NormKind::L1)
KVR_NORMREL_CN_HINT(kvriNormRel_L1_32f_C3R, Kvr32f, kvr::C3, kvr::stats::NormKind::L1, kvriNorm_L1_32f_C3R, kvriNormDiff_L1_32f_C3R)
KVR_NORMREL_CN_HINT(kvriNormRel_L1_32f_AC4R, Kvr32f, kvr::AC4, kvr::stats::NormKind::L1, kvriNorm_L1_32f_AC4R, kvriNormDiff_L1_32f_AC4R)
KVR_NORMREL_C1(kvriNormRel_L2_8u_C1R, Kvr8u, kvr::stats::NormKind::L2)
KVR_NORMREL_CN(kvriNormRel_L2_8u_C3R, Kvr8u, kvr::C3, kvr::stats::NormKind::L2, kvriNorm_L2_8u_C3R, kvriNormDiff_L2_8u_C3R)
KVR_NORMREL_CN(kvriNormRel_L2_8u_AC4R, Kvr8u, kvr::AC4, kvr::stats::NormKind::L2, kvriNorm_L2_8u_AC4R, kvriNormDiff_L2_8u_AC4R)
KVR_NORMREL_C1(kvriNormRel_L2_16s_C1R, Kvr16s, kvr::stats::NormKind::L2)
KVR_NORMREL_CN(kvriNormRel_L2_16s_C3R, Kvr16s, kvr::C3, kvr::stats::NormKind::L2, kvriNorm_L2_16s_C3R, kvriNormDiff_L2_16s_C3R)
KVR_NORMREL_CN(kvriNormRel_L2_16s_AC4R, Kvr16s, kvr::AC4, kvr::stats::NormKind::L2, kvriNorm_L2_16s_AC4R, kvriNormDiff_L2_16s_AC4R)
KVR_NORMREL_C1_HINT(kvriNormRel_L2_32f_C1R, Kvr32f, kvr::stats::NormKind::L2)
KVR_NORMREL_CN_HINT(kvriNormRel_L2_32f_C3R, Kvr32f, kvr::C3, kvr::stats::NormKind::L2, kvriNorm_L2_32f_C3R, kvriNormDiff_L2_32f_C3R)
KVR_NORMREL_CN_HINT(kvriNormRel_L2_32f_AC4R, Kvr32f, kvr::AC4, kvr::stats::NormKind::L2, kvriNorm_L2_32f_AC4R, kvriNormDiff_L2_32f_AC4R)
