// kvri/filters/kernel_filters.cpp: the row engines of the filters with a caller's kernel (float
// kernels on the x87 unit, 8u integer kernels on packed 16-bit products) and the scaled float
// kernel of the 16s integer-kernel filters.
#include "kvri/filters/kernel_filters.h"

#include <cstddef>
#include <cstdint>

#include "common/pk.h"
#include "common/sse.h"
#include "common/x87.h"
#include "kvrs.h"

namespace kvr {
namespace filt {

// ---- float kernels -------------------------------------------------------------------------------
template <class T, class L>
void ownFilterRows_32f(const T* src, int srcStep, T* dst, int dstStep, KvriSize roi, const float* k, const Window& w) {
  x87f::rows<T, L>(src, srcStep, dst, dstStep, roi.width, 0, roi.height, k, w);
}

#define KVR_ROWS32F(T)                                                                                    \
  template void ownFilterRows_32f<T, C1>(const T*, int, T*, int, KvriSize, const float*, const Window&);  \
  template void ownFilterRows_32f<T, C3>(const T*, int, T*, int, KvriSize, const float*, const Window&);  \
  template void ownFilterRows_32f<T, AC4>(const T*, int, T*, int, KvriSize, const float*, const Window&); \
  template void ownFilterRows_32f<T, C4>(const T*, int, T*, int, KvriSize, const float*, const Window&);
KVR_ROWS32F(Kvr8u)
KVR_ROWS32F(Kvr16s)
KVR_ROWS32F(Kvr32f)
#undef KVR_ROWS32F

// ---- 8u integer kernels --------------------------------------------------------------------------
namespace {

// Packed sums: N elements a block in four vectors of 32-bit sums. A tap pair (q, q + 1) of a
// kernel row is one multiply-add of the widened samples of both taps, interleaved, with the two
// kernel values packed in each 32-bit lane: a byte times a 16-bit value and the pair's sum stay
// inside 32 bits, and the running sums wrap modulo 2^32 like the scalar sum. Kernels with a
// value outside 16 bits, or with more pairs than kMaxPairs, take the scalar sum.
constexpr int N = pk::kBytes;
constexpr int kMaxPairs = 2048;
constexpr size_t kChunk = 512;  // elements summed before they are divided and stored

// pairs: the packed kernel values in sweep order, ka | kb << 16 for taps q and q + 1 of each
// kernel row (kb = 0 for the odd last tap). False when the kernel cannot take the packed sums.
bool pairs(const int32_t* klast, const Window& w, int32_t* kk) {
  if (w.kh * ((w.kw + 1) / 2) > kMaxPairs) return false;
  const int64_t taps = w.taps();
  for (int64_t i = 0; i < taps; ++i)
    if (klast[-i] < -32768 || klast[-i] > 32767) return false;
  int32_t* p = kk;
  for (int64_t r = 0; r < w.kh; ++r)
    for (int64_t q = 0; q < w.kw; q += 2) {
      const uint32_t ka = uint16_t(klast[-(r * w.kw + q)]);
      const uint32_t kb = q + 1 < w.kw ? uint16_t(klast[-(r * w.kw + q + 1)]) : 0u;
      *p++ = int32_t(ka | kb << 16);
    }
  return true;
}

// block: the sums of N elements from the window sample at win (samples P apart in a row).
template <int P> inline void block(const Kvr8u* win, int step, const int32_t* kk, const Window& w, uint32_t* out) {
  const pk::V z = pk::zero();
  pk::V a0 = z, a1 = z, a2 = z, a3 = z;
  const int32_t* kp = kk;
  const Kvr8u* row = win;
  for (int64_t r = 0; r < w.kh; ++r, row = next_row(row, step, r, w.kh))
    for (int64_t q = 0; q < w.kw; q += 2, ++kp) {
      const pk::V kv = pk::set1_32(*kp);
      const pk::V v0 = pk::loadu(row + q * P);
      const pk::V v1 = q + 1 < w.kw ? pk::loadu(row + (q + 1) * P) : v0;
      const pk::V l0 = pk::unpacklo8(v0, z), h0 = pk::unpackhi8(v0, z);
      const pk::V l1 = pk::unpacklo8(v1, z), h1 = pk::unpackhi8(v1, z);
      a0 = pk::add32(a0, pk::madd16(pk::unpacklo16(l0, l1), kv));
      a1 = pk::add32(a1, pk::madd16(pk::unpackhi16(l0, l1), kv));
      a2 = pk::add32(a2, pk::madd16(pk::unpacklo16(h0, h1), kv));
      a3 = pk::add32(a3, pk::madd16(pk::unpackhi16(h0, h1), kv));
    }
  pk::storeu(out, a0);
  pk::storeu(out + N / 4, a1);
  pk::storeu(out + N / 2, a2);
  pk::storeu(out + 3 * N / 4, a3);
}

// divided: N sums through modes 0 and 1, saturated to bytes (the 32-bit values saturate to 16
// bits and then to 0..255, which is the saturation of the 32-bit value).
inline pk::V divided(const uint32_t* s, const KvrFilterDivisor& dv) {
  pk::V v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = pk::loadu(s + i * N / 4);
    if (dv.mode == 1)
      v[i] = pk::and_(pk::cmpgt_s32(v[i], pk::zero()), pk::sra32(pk::add32(v[i], pk::set1_32(dv.add)), dv.shift));
  }
  return pk::packus_s16(pk::packs_s32(v[0], v[1]), pk::packs_s32(v[2], v[3]));
}

// The packed passes stay out of line, each clearing the packed state on return: on x86 that
// unit shares its registers with the x87 stack, and the compiler would otherwise be free to
// move a packed constant next to the x87 division of mode 2.
// packed_sums: the sums of elements [0, n) of a chunk in blocks while a block ends at or before
// `limit`; returns the elements done.
template <int P>
__attribute__((noinline)) size_t packed_sums(const Kvr8u* win, int step, const int32_t* kk, const Window& w, size_t n,
                                             size_t limit, uint32_t* sums) {
  pk::Scope scope;
  size_t e = 0;
  for (; e + N <= n && e + N <= limit; e += N) block<P>(win + e, step, kk, w, sums + e);
  return e;
}
// packed_store: modes 0 and 1 of whole blocks of a chunk; returns the elements done.
__attribute__((noinline)) size_t packed_store(const uint32_t* sums, size_t n, Kvr8u* d, const KvrFilterDivisor& dv) {
  pk::Scope scope;
  size_t e = 0;
  for (; e + N <= n; e += N) pk::storeu(d + e, divided(sums + e, dv));
  return e;
}

#if KVR_SSE2
// sse_store_mode2: mode 2 of whole groups of 8 sums on SSE2 doubles; returns the elements done.
// Run inside an sse::Scope, only where mode2_on_sse holds.
__attribute__((noinline)) size_t sse_store_mode2(const uint32_t* sums, size_t n, Kvr8u* d, float mul) {
  const __m128d m = _mm_set1_pd(double(mul));
  size_t e = 0;
  for (; e + 8 <= n; e += 8) {
    __m128i q[4];
    for (int i = 0; i < 4; ++i) {
      const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sums + e + 2 * i));
      q[i] = _mm_cvtpd_epi32(_mm_mul_pd(_mm_cvtepi32_pd(v), m));
    }
    const __m128i lo = _mm_unpacklo_epi64(q[0], q[1]), hi = _mm_unpacklo_epi64(q[2], q[3]);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d + e), _mm_packus_epi16(_mm_packs_epi32(lo, hi), _mm_setzero_si128()));
  }
  return e;
}
#endif

// mode2_on_sse: mode 2 may run on SSE2 doubles. With |k| summed over the kernel times 255
// below 2^29 no sum wraps and |sum| < 2^29, so sum times the single reciprocal (24 significant
// bits) is exact in a double; under a caller precision of 53 or 64 bits the x87 product is
// exact as well, and the one rounding left, to an integer under the caller's rounding mode
// (mapped into MXCSR), is the same in both units, within the 32-bit range since |mul| <= 1.
bool mode2_on_sse(const int32_t* klast, const Window& w, unsigned cw) {
  if (!sse::kHave || sse::path_for(cw) != sse::Path::Wide) return false;
  int64_t total = 0;
  const int64_t taps = w.taps();
  for (int64_t i = 0; i < taps; ++i) {
    total += klast[-i] < 0 ? -int64_t(klast[-i]) : int64_t(klast[-i]);
    if (total * 255 >= (int64_t(1) << 29)) return false;
  }
  return true;
}

}  // namespace

template <class L>
void ownFilterRows_8u32s(const Kvr8u* src, int srcStep, Kvr8u* dst, int dstStep, KvriSize roi, const int32_t* k,
                         const Window& w, const KvrFilterDivisor& dv) {
  constexpr int P = L::kCh, C = L::kUsed;
  const Kvr8u* org = origin<Kvr8u, L>(src, srcStep, w);
  const int32_t* klast = k + (w.taps() - 1);
  const size_t E = size_t(roi.width) * P;
  // A block reads N samples from each tap; it may end at the row's last colour sample and no
  // further (in AC4 that is one sample before the row's end), so no byte past the read region
  // is touched.
  const size_t vecEnd = E - size_t(P - C);
  int32_t kk[kMaxPairs];
  const bool packed = pairs(klast, w, kk);
  uint32_t sums[kChunk];
  const unsigned cw = x87::cw();
  const bool sse2 = C == P && dv.mode == 2 && mode2_on_sse(klast, w, cw);
#if KVR_SSE2
  sse::Scope scope(cw);  // the caller's MXCSR is put back on return; only mode 2 uses it
#else
  (void)sse2;
#endif
  for (int y = 0; y < roi.height; ++y) {
    const Kvr8u* win = byte_offset(org, ptrdiff_t(srcStep) * y);
    Kvr8u* d = byte_offset(dst, ptrdiff_t(dstStep) * y);
    for (size_t e0 = 0; e0 < E; e0 += kChunk) {
      const size_t n = E - e0 < kChunk ? E - e0 : kChunk;
      size_t e = packed ? packed_sums<P>(win + e0, srcStep, kk, w, n, vecEnd - e0, sums) : 0;
      for (; e < n; ++e)
        if (C == P || (e0 + e) % 4 != 3) sums[e] = int8u::one<P>(win + e0 + e, srcStep, klast, w);
      e = C == P && dv.mode != 2 ? packed_store(sums, n, d + e0, dv) : 0;
#if KVR_SSE2
      if (sse2) e = sse_store_mode2(sums, n, d + e0, dv.mul);
#endif
      for (; e < n; ++e)
        if (C == P || (e0 + e) % 4 != 3) d[e0 + e] = int8u::divide(sums[e], dv);
    }
  }
}

template void ownFilterRows_8u32s<C1>(const Kvr8u*, int, Kvr8u*, int, KvriSize, const int32_t*, const Window&,
                                      const KvrFilterDivisor&);
template void ownFilterRows_8u32s<C3>(const Kvr8u*, int, Kvr8u*, int, KvriSize, const int32_t*, const Window&,
                                      const KvrFilterDivisor&);
template void ownFilterRows_8u32s<AC4>(const Kvr8u*, int, Kvr8u*, int, KvriSize, const int32_t*, const Window&,
                                       const KvrFilterDivisor&);
template void ownFilterRows_8u32s<C4>(const Kvr8u*, int, Kvr8u*, int, KvriSize, const int32_t*, const Window&,
                                      const KvrFilterDivisor&);

// ---- the 16s scaled kernel -----------------------------------------------------------------------
// -8 kernel null, -6 kernel width then height below 1, -51 divisor 0, -9 block not obtained;
// else *block holds the kernel converted to single and multiplied by s = float(double(1/d)):
// 1/d formed in extended precision under the caller's control word, rounded to double and then
// to single by x87 stores (so the caller's rounding applies on both flavours).
KvrStatus scaled_kernel16s(const Kvr32s* k, const Window& w, int divisor, Kvr32f** block) {
  if (!k) return kvrStatusNullPointer;
  if (w.kw < 1 || w.kh < 1) return kvrStatusBadSize;
  if (divisor == 0) return kvrStatusZeroKernelDivisor;
  const double s = x87::f64(x87::div(x87::from(int32_t(1)), x87::from(int32_t(divisor))));
  const Kvr32f sf = x87::f32(x87::ld(&s));
  const int64_t n = w.taps();
  // The block's length is an int; a kernel of more elements cannot be held.
  Kvr32f* b = n <= INT32_MAX ? kvrsMalloc_32f(int(n)) : nullptr;
  if (!b) return kvrStatusOutOfMemory;
  kvrsConvert_32s32f(k, b, int(n));
  kvrsMulC_32f_I(sf, b, int(n));
  *block = b;
  return kvrStatusOk;
}
void free_kernel(Kvr32f* block) { kvrsFree(block); }

}  // namespace filt
}  // namespace kvr
