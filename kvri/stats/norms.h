// kvri/stats/norms.h: the exact integer terms of the norm families (norms, norms of
// differences, relative norms): per-channel maxima of |d|, sums of |d| and sums of d*d over a
// run of pixels, with d = a - b of two images or d = a of one.
//
// Packed forms (kept exact): 8u |a - b| is the OR of the two saturating differences (one of
// them is 0); 16s operands are first biased by 0x8000, which maps -32768..32767 in order onto
// 0..65535, and then treated the same, so |-32768 - 32767| = 65535 and |-32768| = 32768 come out
// exact in unsigned 16-bit lanes (a single image is the difference against the biased zero).
// Maxima are a + sat(b - a) on unsigned lanes. 8u sums of |d| gather in 16-bit lanes (at most
// 255 a step, emptied every 256 steps); 16s sums of |d| in 32-bit lanes (at most 65535 a
// step, emptied every 32768 steps); 8u squares are formed as the low half of |d| * |d| in
// 16-bit lanes (65025 fits) and gathered in 32-bit lanes (emptied every 32768 steps). 16s
// squares (up to 4,294,836,225, beyond int32) are scalar, added as uint32 into the 64-bit
// total. Every lane is emptied into 64-bit per-channel totals before it can overflow, so a run
// of any length is exact.
//
// Lanes and channels as in the extremum walk: G vectors a step (3 for C3, else 2); a vector
// widened into Q parts has part q, lane i of vector g meet sample g*N + q*N/Q + i of a step.
#ifndef KVRI_STATS_NORMS_H
#define KVRI_STATS_NORMS_H

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/pk.h"
#include "common/x87.h"
#include "kvri/frame/walk.h"
#include "kvri_stats.h"

// The extended sums and roots below rely on the x87 format (a 64-bit significand).
static_assert(LDBL_MANT_DIG == 64, "the x87 extended format");

namespace kvr::stats {

enum class NormKind { Inf, L1, L2 };

// term: the scalar reference of one sample: |a - b| or (a - b)^2, exactly (b = 0 for one image).
template <NormKind K, class T> inline uint64_t term(T a, T b) {
  const int64_t d = int64_t(a) - int64_t(b);
  const uint64_t m = uint64_t(d < 0 ? -d : d);
  return K == NormKind::L2 ? m * m : m;
}

// Terms<T, L, K>: the per-channel result over runs: the maximum of |d| (Inf) or the sum of the
// terms (L1, L2), in tot[0..kUsed-1]. b == nullptr: the norm of a alone.
template <class T, class L, NormKind K> struct Terms {
  static constexpr int N = pk::lanes<T>, P = L::kCh, G = P == 3 ? 3 : 2;
  static constexpr bool kScalar = K == NormKind::L2 && sizeof(T) == 2;
  static constexpr int Q = K == NormKind::Inf ? 1 : (K == NormKind::L2 ? 4 : 2);
  using Lane = std::conditional_t<K == NormKind::Inf, std::conditional_t<sizeof(T) == 1, uint8_t, uint16_t>,
               std::conditional_t<sizeof(T) == 1 && K == NormKind::L1, uint16_t, uint32_t>>;
  static constexpr size_t kSteps = K == NormKind::Inf ? ~size_t(0) : (sizeof(T) == 1 && K == NormKind::L1 ? 256 : 32768);

  static void add(uint64_t* tot, int c, uint64_t v) {
    if constexpr (K == NormKind::Inf) tot[c] = v > tot[c] ? v : tot[c];
    else tot[c] += v;
  }

  // run: `pixels` whole pixels at a (and b) added into tot.
  static void run(const T* a, const T* b, size_t pixels, uint64_t* tot) {
    const size_t n = pixels * P;
    size_t x = 0;
    if constexpr (!kScalar) {
      pk::V acc[G][Q];
      for (int g = 0; g < G; ++g)
        for (int q = 0; q < Q; ++q) acc[g][q] = pk::zero();
      auto empty = [&] {
        for (int g = 0; g < G; ++g)
          for (int q = 0; q < Q; ++q) {
            Lane l[N / Q];
            std::memcpy(l, &acc[g][q], sizeof l);
            for (int i = 0; i < N / Q; ++i) {
              const int c = (g * N + q * (N / Q) + i) % P;
              if (c < L::kUsed) add(tot, c, l[i]);
            }
            acc[g][q] = pk::zero();
          }
      };
      const pk::V bias = sizeof(T) == 2 ? pk::set1_16(int16_t(0x8000)) : pk::zero();
      // The accumulators run in locals between emptyings (whose lane reads would otherwise keep
      // them in memory through the loop).
      const size_t steps = n / (G * N);
      for (size_t done = 0; done < steps;) {
        const size_t chunk = steps - done < kSteps ? steps - done : kSteps;
        pk::V s[G][Q];
        for (int g = 0; g < G; ++g)
          for (int q = 0; q < Q; ++q) s[g][q] = acc[g][q];
        for (size_t k = 0; k < chunk; ++k, x += G * N)
          for (int g = 0; g < G; ++g) {
            const pk::V va = pk::xor_(pk::loadu(a + x + size_t(g) * N), bias);
            const pk::V vb = b ? pk::xor_(pk::loadu(b + x + size_t(g) * N), bias) : bias;
            pk::V m;
            if constexpr (sizeof(T) == 1) m = pk::or_(pk::subs_u8(va, vb), pk::subs_u8(vb, va));
            else m = pk::or_(pk::subs_u16(va, vb), pk::subs_u16(vb, va));
            if constexpr (K == NormKind::Inf) {
              if constexpr (sizeof(T) == 1) s[g][0] = pk::add8(s[g][0], pk::subs_u8(m, s[g][0]));
              else s[g][0] = pk::add16(s[g][0], pk::subs_u16(m, s[g][0]));
            } else if constexpr (K == NormKind::L1 && sizeof(T) == 1) {
              s[g][0] = pk::add16(s[g][0], pk::unpacklo8(m, pk::zero()));
              s[g][1] = pk::add16(s[g][1], pk::unpackhi8(m, pk::zero()));
            } else if constexpr (K == NormKind::L1) {
              s[g][0] = pk::add32(s[g][0], pk::unpacklo16(m, pk::zero()));
              s[g][1] = pk::add32(s[g][1], pk::unpackhi16(m, pk::zero()));
            } else {  // 8u squares
              const pk::V lo = pk::unpacklo8(m, pk::zero()), hi = pk::unpackhi8(m, pk::zero());
              const pk::V sl = pk::mullo16(lo, lo), sh = pk::mullo16(hi, hi);
              s[g][0] = pk::add32(s[g][0], pk::unpacklo16(sl, pk::zero()));
              s[g][1] = pk::add32(s[g][1], pk::unpackhi16(sl, pk::zero()));
              s[g][2] = pk::add32(s[g][2], pk::unpacklo16(sh, pk::zero()));
              s[g][3] = pk::add32(s[g][3], pk::unpackhi16(sh, pk::zero()));
            }
          }
        for (int g = 0; g < G; ++g)
          for (int q = 0; q < Q; ++q) acc[g][q] = s[g][q];
        done += chunk;
        if (done < steps) empty();
      }
      empty();
    }
    for (; x < n; ++x) {
      const int c = int(x % P);
      if (c < L::kUsed) add(tot, c, term<K>(get(a, x), b ? get(b, x) : T(0)));
    }
  }

  // walk: the whole ROI, rows cut into strips of `strip` pixels; each strip's result goes
  // through `row` (the family's row routine) into 32-bit partial sums, then into tot.
  // 16s squares skip the partial sums: each goes straight into the 64-bit total.
  template <class Row>
  static void walk(const T* a, int as, const T* b, int bs, int width, int height, size_t strip, uint64_t* tot, Row row) {
    pk::Scope scope;
    for (int c = 0; c < 3; ++c) tot[c] = 0;
    Img<const T> ia = img(a, as), ib = img(b ? b : a, bs);
    for (int y = 0; y < height; ++y, ia.next(y, height), ib.next(y, height))
      for (size_t x = 0; x < size_t(width); x += strip) {
        if constexpr (kScalar) {
          (void)row;
          run(ia.p, b ? ib.p : nullptr, size_t(width), tot);
          break;
        }
        const size_t len = size_t(width) - x < strip ? size_t(width) - x : strip;
        uint32_t sums[3] = {0, 0, 0};
        row(ia.p + x * P, b ? ib.p + x * P : nullptr, int(len), sums);
        for (int c = 0; c < L::kUsed; ++c) add(tot, c, sums[c]);
      }
  }
  // part: the row routines' body: a run added into the caller's 32-bit partial sums (maxima
  // for Inf); the strips keep them below 2^32.
  static void part(const T* a, const T* b, int len, uint32_t* sums) {
    uint64_t t[3] = {0, 0, 0};
    run(a, b, size_t(len), t);
    for (int c = 0; c < L::kUsed; ++c) {
      if constexpr (K == NormKind::Inf) sums[c] = uint32_t(t[c]) > sums[c] ? uint32_t(t[c]) : sums[c];
      else sums[c] += uint32_t(t[c]);
    }
  }
};

// Strips of the walks: what one 32-bit partial sum may cover (Inf: any run).
template <class T, NormKind K> constexpr size_t kStrip =
    K == NormKind::Inf ? (size_t(1) << 30) : sizeof(T) == 1 ? (K == NormKind::L1 ? (size_t(1) << 20) : 32768) : 16384;

// ---- results ---------------------------------------------------------------------------------------
// store_total: an exact 64-bit total as Kvr64f, converted on the x87 unit (exact below 2^53,
// beyond it rounded under the caller's mode on both flavours).
// from_total: an unsigned 64-bit total in extended precision, exactly (the unit loads signed
// integers, so totals of 2^63 and more, which the 16s squared differences of 2^31 pixels can
// reach, are loaded halved and doubled back).
inline x87::ext from_total(uint64_t v) {
  if (v < (uint64_t(1) << 63)) return x87::from(int64_t(v));
  const x87::ext half = x87::from(int64_t(v >> 1));
  return x87::add(x87::add(half, half), x87::from(int64_t(v & 1)));
}
inline void store_total(Kvr64f* d, uint64_t v) { x87::stp(d, from_total(v)); }
// store_root: *d replaced by its square root, taken in extended precision and rounded once.
inline void store_root(Kvr64f* d) { x87::stp(d, x87::sqrt(x87::ld(d))); }
// store_exact_root: the root of an exact 64-bit total, loaded without rounding to double first.
inline void store_exact_root(Kvr64f* d, uint64_t v) { x87::stp(d, x87::sqrt(from_total(v))); }

}  // namespace kvr::stats

namespace kvr {
// The one-channel 16s L2 kernels of the norm and norm-of-difference families, which the
// relative norms call for their denominator and numerator: the exact sum of squares, rounded
// to Kvr64f, without the root.
void ownpi_NormL2_16s_C1R(const Kvr16s* pSrc, int srcStep, int width, int height, Kvr64f* pSum);
void ownpi_NormL2Diff_16s_C1R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, int width,
                              int height, Kvr64f* pSum);
}  // namespace kvr

namespace kvr::stats {

// ---- wide 8u L2 ----------------------------------------------------------------------------------
// 8u L2 norms of ROIs wider than kWideStrip pixels go by vertical strips of kWideStrip columns
// (the last one holding the rest): strip(x, w, t) writes the norms of the strip of w columns
// from column x into t; acc[c] = t[c]^2 + acc[c] in extended precision, stored as Kvr64f, and
// the result is the root of each acc. The C3/AC4 forms pass pValue itself as acc.
constexpr int kWideStrip = 32768;
template <int kUsed, class Strip> void wide_strips(int width, Kvr64f* acc, Kvr64f* pValue, Strip strip) {
  const double zero = 0.0;
  for (int c = 0; c < kUsed; ++c) x87::stp(acc + c, x87::ld(&zero));
  for (int x = 0; x < width; x += kWideStrip) {
    Kvr64f t[3];
    strip(x, width - x < kWideStrip ? width - x : kWideStrip, t);
    for (int c = 0; c < kUsed; ++c) {
      const x87::ext v = x87::ld(t + c);
      x87::stp(acc + c, x87::add(x87::mul(v, v), x87::ld(acc + c)));
    }
  }
  for (int c = 0; c < kUsed; ++c) x87::stp(pValue + c, x87::sqrt(x87::ld(acc + c)));
}

// ---- the integer results of norms and norms of differences ---------------------------------------
// write_out: a kernel's totals as its output: maxima as Kvr32s, sums as Kvr64f.
template <int kUsed> inline void write_out(const uint64_t* tot, Kvr32s* out) {
  for (int c = 0; c < kUsed; ++c) out[c] = Kvr32s(tot[c]);
}
template <int kUsed> inline void write_out(const uint64_t* tot, Kvr64f* out) {
  for (int c = 0; c < kUsed; ++c) store_total(out + c, tot[c]);
}
// integer_result: pValue from the kernel of the norm (kernel(out) writes maxima or sums),
// the exact totals (totals(tot), for 16s L2 C3/AC4, which take the root of the exact sum) or,
// for 8u L2 wider than kWideStrip, the strips (strip(x, w, t) as in wide_strips).
template <class T, class L, NormKind K, class Kernel, class Totals, class Strip>
void integer_result(int width, Kvr64f* pValue, Kernel kernel, Totals totals, Strip strip) {
  if constexpr (K == NormKind::Inf) {
    Kvr32s m[3];
    kernel(m);
    for (int c = 0; c < L::kUsed; ++c) pValue[c] = Kvr64f(m[c]);
  } else if constexpr (K == NormKind::L2 && sizeof(T) == 2 && L::kCh != 1) {
    uint64_t tot[3];
    totals(tot);
    for (int c = 0; c < L::kUsed; ++c) store_exact_root(pValue + c, tot[c]);
  } else {
    if constexpr (K == NormKind::L2 && sizeof(T) == 1)
      if (width > kWideStrip) {
        Kvr64f local[3];
        wide_strips<L::kUsed>(width, L::kCh == 1 ? local : pValue, pValue, strip);
        return;
      }
    kernel(pValue);
    if constexpr (K == NormKind::L2)
      for (int c = 0; c < L::kUsed; ++c) store_root(pValue + c);
  }
}

}  // namespace kvr::stats

#endif  // KVRI_STATS_NORMS_H
