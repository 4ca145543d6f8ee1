// kvri/stats/CountInRange.cpp: kvriCountInRange_*: per channel, the elements within a closed
// range, and the packed 8u kernels.
#include <cmath>
#include <cstdint>

#include "common/pk.h"
#include "common/x87.h"
#include "kvri.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/compare.h"

namespace kvr {
namespace {

// ---- 8u: packed counting -----------------------------------------------------------------------
// An element v counts when (v - lower) mod 256 <= upper - lower (bounds already known not to
// be crossed): the wrapped difference is at most the range exactly for v in [lower, upper], and
// the unsigned test is a saturating subtraction that leaves 0. The all-ones byte mask is
// subtracted from an 8-bit lane counter. A step takes one vector of bytes (C1, AC4) or three
// (C3, so that the channel of each lane repeats from step to step). Lane counters gain at most
// one a step, so they are added into 64-bit channel totals every 255 steps and at the end of
// each row: every row length counts exactly. AC4 alpha lanes are counted and dropped.
constexpr int kFlush = 255;

template <int Ch> struct Count8u {
  static constexpr int kVecs = Ch == 3 ? 3 : 1;    // byte vectors a step
  static constexpr int kL = pk::kBytes;           // byte lanes a vector
  static constexpr int kStep = kVecs * kL;        // bytes a step
  static int channel(int vec, int lane) { return (vec * kL + lane) % Ch; }

  static void run(const Kvr8u* s, int ss, int w, int h, int* counts, const Kvr8u* lo, const Kvr8u* hi) {
    pk::Scope scope;
    pk::V vlo[kVecs], vrange[kVecs], cnt[kVecs];
    for (int k = 0; k < kVecs; ++k) {
      uint8_t l[kL], r[kL];
      for (int j = 0; j < kL; ++j) {
        const int c = channel(k, j) == 3 ? 0 : channel(k, j);
        l[j] = lo[c];
        r[j] = uint8_t(hi[c] - lo[c]);
      }
      std::memcpy(&vlo[k], l, sizeof l);
      std::memcpy(&vrange[k], r, sizeof r);
      cnt[k] = pk::zero();
    }
    uint64_t total[4] = {0, 0, 0, 0};
    auto flush = [&] {
      for (int k = 0; k < kVecs; ++k) {
        uint8_t lanes[kL];
        std::memcpy(lanes, &cnt[k], sizeof lanes);
        for (int j = 0; j < kL; ++j) total[channel(k, j)] += lanes[j];
        cnt[k] = pk::zero();
      }
    };
    const size_t n = size_t(w) * Ch;
    const pk::V z = pk::zero();
    for_rows(h, [&](const Kvr8u* row) {
      size_t x = 0;
      int since = 0;
      for (; x + kStep <= n; x += kStep) {
        for (int k = 0; k < kVecs; ++k) {
          const pk::V v = pk::loadu(row + x + size_t(k) * kL);
          const pk::V in = pk::cmpeq8(pk::subs_u8(pk::sub8(v, vlo[k]), vrange[k]), z);
          cnt[k] = pk::sub8(cnt[k], in);
        }
        if (++since == kFlush) {
          flush();
          since = 0;
        }
      }
      flush();
      for (; x < n; ++x) {  // the last elements of the row, each with its own channel
        const int c = int(x % Ch);
        if (Ch == 4 && c == 3) continue;
        total[c] += (row[x] >= lo[c] && row[x] <= hi[c]) ? 1 : 0;
      }
    }, img(s, ss));
    // Totals are 32-bit results: an overlapping-row ROI of more than 2^32 elements wraps.
    for (int c = 0; c < (Ch == 1 ? 1 : 3); ++c) counts[c] = int(uint32_t(total[c]));
  }
};

// ---- 32f: the x87 loop -------------------------------------------------------------------------
// The counts are set to 0 first and stored after every counted element; the bounds of C3 and
// AC4 are read from their arrays for every element. Rows advance by the step taken down to a
// multiple of 4 bytes.
template <class L> void count32f(const Kvr32f* s, int ss, KvriSize roi, int* counts, const Kvr32f* lo, const Kvr32f* hi) {
  const int n = L::kCh == 1 ? 1 : 3;
  int running[3] = {0, 0, 0};
  for (int c = 0; c < n; ++c) counts[c] = 0;
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const Kvr32f* row) {
    for (size_t x = 0; x < w; ++x)
      for (int c = 0; c < L::kUsed; ++c) {
        const x87::ext v = x87::ld(row + x * L::kCh + size_t(c));
        if constexpr (L::kCh == 1) {
          const x87::ext l = x87::ld(lo), u = x87::ld(hi);
          if (std::isunordered(v, l) || v < l) continue;
          if (std::isunordered(v, u) || v > u) continue;
        } else {
          const x87::ext l = x87::ld(lo + c);
          if (std::isunordered(l, v) || l > v) continue;
          const x87::ext u = x87::ld(hi + c);
          if (std::isunordered(u, v) || u < v) continue;
        }
        counts[c] = ++running[c];
      }
  }, img(s, ss / 4 * 4));
}

// ---- forms -------------------------------------------------------------------------------------
// Checks: pointers (with the bound arrays), step, size, then the range.
template <class L>
KvrStatus count_8u(const Kvr8u* s, int ss, KvriSize roi, int* counts, const Kvr8u* lo, const Kvr8u* hi) {
  if (KvrStatus st = check_image_steps_first(roi, {ss}, s, counts, lo, hi)) return st;
  for (int c = 0; c < (L::kCh == 1 ? 1 : 3); ++c)
    if (lo[c] > hi[c]) return kvrStatusBadRange;
  return kvrStatusOk;
}
template <class L>
KvrStatus count_32f(const Kvr32f* s, int ss, KvriSize roi, int* counts, const Kvr32f* lo, const Kvr32f* hi) {
  if (KvrStatus st = check_image_steps_first(roi, {ss}, s, counts, lo, hi)) return st;
  for (int c = 0; c < (L::kCh == 1 ? 1 : 3); ++c)
    if (!(x87::ld(hi + c) >= x87::ld(lo + c))) return kvrStatusBadRange;  // a NaN bound too
  count32f<L>(s, ss, roi, counts, lo, hi);
  return kvrStatusOk;
}

}  // namespace

void ownpi_CountInRange_8u_C1R(const Kvr8u* s, int ss, int w, int h, int* counts, Kvr8u lo, Kvr8u hi) {
  Count8u<1>::run(s, ss, w, h, counts, &lo, &hi);
}
void ownpi_CountInRange_8u_C3R(const Kvr8u* s, int ss, int w, int h, int* counts, const Kvr8u* lo, const Kvr8u* hi) {
  Count8u<3>::run(s, ss, w, h, counts, lo, hi);
}
void ownpi_CountInRange_8u_AC4R(const Kvr8u* s, int ss, int w, int h, int* counts, const Kvr8u* lo, const Kvr8u* hi) {
  Count8u<4>::run(s, ss, w, h, counts, lo, hi);
}

}  // namespace kvr

extern "C" {
KvrStatus kvriCountInRange_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, int* pCounts, Kvr8u lowerBound, Kvr8u upperBound) {
  if (KvrStatus s = kvr::count_8u<kvr::C1>(pSrc, srcStep, roiSize, pCounts, &lowerBound, &upperBound)) return s;
  kvr::ownpi_CountInRange_8u_C1R(pSrc, srcStep, roiSize.width, roiSize.height, pCounts, lowerBound, upperBound);
  return kvrStatusOk;
}
KvrStatus kvriCountInRange_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, int pCounts[3], const Kvr8u lowerBound[3], const Kvr8u upperBound[3]) {
  if (KvrStatus s = kvr::count_8u<kvr::C3>(pSrc, srcStep, roiSize, pCounts, lowerBound, upperBound)) return s;
  kvr::ownpi_CountInRange_8u_C3R(pSrc, srcStep, roiSize.width, roiSize.height, pCounts, lowerBound, upperBound);
  return kvrStatusOk;
}
KvrStatus kvriCountInRange_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, int pCounts[3], const Kvr8u lowerBound[3], const Kvr8u upperBound[3]) {
  if (KvrStatus s = kvr::count_8u<kvr::AC4>(pSrc, srcStep, roiSize, pCounts, lowerBound, upperBound)) return s;
  kvr::ownpi_CountInRange_8u_AC4R(pSrc, srcStep, roiSize.width, roiSize.height, pCounts, lowerBound, upperBound);
  return kvrStatusOk;
}
KvrStatus kvriCountInRange_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, int* pCounts, Kvr32f lowerBound, Kvr32f upperBound) {
  return kvr::count_32f<kvr::C1>(pSrc, srcStep, roiSize, pCounts, &lowerBound, &upperBound);
}
KvrStatus kvriCountInRange_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, int pCounts[3], const Kvr32f lowerBound[3], const Kvr32f upperBound[3]) {
  return kvr::count_32f<kvr::C3>(pSrc, srcStep, roiSize, pCounts, lowerBound, upperBound);
}
KvrStatus kvriCountInRange_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, int pCounts[3], const Kvr32f lowerBound[3], const Kvr32f upperBound[3]) {
  return kvr::count_32f<kvr::AC4>(pSrc, srcStep, roiSize, pCounts, lowerBound, upperBound);
}
}
