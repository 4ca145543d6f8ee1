// kvri/filters/kernel_filters.cpp: the row engines of the filters with a caller's kernel (float
// kernels on the x87 unit, 8u integer kernels on packed 16-bit products) and the scaled float
// kernel of the 16s integer-kernel filters.
#include "kvri/filters/kernel_filters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/malloc.h"
#include "common/pk.h"
#include "common/sse.h"
#include "common/x87.h"
#include "kvrs.h"

namespace kvr {
namespace filt {

// ---- float kernels -------------------------------------------------------------------------------
// 8u and 16s images on SSE2 lanes, where the sums are exact. Every kernel value is an integer
// multiple of 2^L (L the lowest set bit over the kernel), so every product with an integer
// sample and every partial sum, in any order, is a multiple of 2^L bounded by
// B = (sum of |k|) * (largest |sample|). With B / 2^L below 2^24 every such value is a single,
// below 2^53 a double: the lane sums are then the exact sum, and so are the x87 sums under a
// caller precision of 53 or 64 bits (24 too for the single lanes). The one rounding left, the
// integer store under the caller's rounding (mapped into MXCSR), is the same in both units, and
// the saturation of the exact value matches the x87 tests (a sum is never a NaN here, and the
// sign of a zero sum cannot reach an integer). Kernels beyond the bounds, with an infinity or a
// NaN, and every other caller word stay on the x87 unit.
#if KVR_SSE2
namespace {

// exact_bits: 24 or 53 when the kernel's sums with samples of magnitude up to `maxSample` are
// exact in singles or doubles, else 0.
int exact_bits(const float* k, int64_t taps, long double maxSample) {
  int low = 1000;
  long double sum = 0;
  for (int64_t i = 0; i < taps; ++i) {
    uint32_t b;
    std::memcpy(&b, k + i, 4);
    const int ex = int((b >> 23) & 0xFF);
    uint32_t m = b & 0x7FFFFF;
    if (ex == 0xFF) return 0;
    if (ex == 0 && m == 0) continue;
    if (ex != 0) m |= 0x800000;
    int lsb = (ex == 0 ? 1 : ex) - 150;  // the value is m * 2^lsb
    while (!(m & 1)) m >>= 1, ++lsb;
    low = lsb < low ? lsb : low;
    sum += std::ldexp((long double)m, lsb);
  }
  if (low == 1000) return 24;  // all zeros
  const long double bound = std::ldexp(sum * maxSample, -low);
  if (bound < 8388608.0L) return 24;          // 2^23: margin for the sum's own rounding
  if (bound < 4503599627370496.0L) return 53;  // 2^52
  return 0;
}

}  // namespace

namespace lanes {

struct Single {
  using E = float;
  using V = __m128;
  static constexpr int N = 4;
  static V zero() { return _mm_setzero_ps(); }
  static V set1(float v) { return _mm_set1_ps(v); }
  static V loadu(const E* p) { return _mm_loadu_ps(p); }
  static V madd(V acc, V a, V b) { return _mm_add_ps(acc, _mm_mul_ps(a, b)); }
  static V clamp(V v, float lo, float hi) { return _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(lo)), _mm_set1_ps(hi)); }
  static void to_int(V v, int32_t* out) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_cvtps_epi32(v)); }
};
struct Double {
  using E = double;
  using V = __m128d;
  static constexpr int N = 2;
  static V zero() { return _mm_setzero_pd(); }
  static V set1(float v) { return _mm_set1_pd(double(v)); }
  static V loadu(const E* p) { return _mm_loadu_pd(p); }
  static V madd(V acc, V a, V b) { return _mm_add_pd(acc, _mm_mul_pd(a, b)); }
  static V clamp(V v, double lo, double hi) { return _mm_min_pd(_mm_max_pd(v, _mm_set1_pd(lo)), _mm_set1_pd(hi)); }
  static void to_int(V v, int32_t* out) { _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_cvtpd_epi32(v)); }
};

// widen: samples to lane elements, eight at a time (integers, so every conversion is exact);
// returns the samples done.
inline void put8(const __m128i lo, const __m128i hi, float* b) {
  _mm_storeu_ps(b, _mm_cvtepi32_ps(lo));
  _mm_storeu_ps(b + 4, _mm_cvtepi32_ps(hi));
}
inline void put8(const __m128i lo, const __m128i hi, double* b) {
  _mm_storeu_pd(b, _mm_cvtepi32_pd(lo));
  _mm_storeu_pd(b + 2, _mm_cvtepi32_pd(_mm_srli_si128(lo, 8)));
  _mm_storeu_pd(b + 4, _mm_cvtepi32_pd(hi));
  _mm_storeu_pd(b + 6, _mm_cvtepi32_pd(_mm_srli_si128(hi, 8)));
}
template <class A> inline int64_t widen(const Kvr8u* s, typename A::E* b, int64_t n) {
  int64_t i = 0;
  const __m128i z = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i)), z);
    put8(_mm_unpacklo_epi16(v, z), _mm_unpackhi_epi16(v, z), b + i);
  }
  return i;
}
template <class A> inline int64_t widen(const Kvr16s* s, typename A::E* b, int64_t n) {
  int64_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    put8(_mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16), _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16), b + i);
  }
  return i;
}
// store_block: M converted outputs saturated to the type and stored (M = 8 or 16).
template <class T, int M> inline void store_block(const int32_t* out, T* d) {
  for (int i = 0; i < M; i += 8) {
    const __m128i w = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i + 4)));
    if constexpr (std::is_same_v<T, Kvr8u>) _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(w, w));
    else _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), w);
  }
}

// The rows of a call in chunks of output samples: each window row's samples of a chunk are
// widened once into a work block, then blocks of four vectors of outputs run through every
// kernel value (broadcast once per call). Outputs are clamped just outside the type's range and
// converted under the mapped rounding, then stored (AC4 alpha never). Returns false, with
// nothing written, when the work block is refused or the kernel too large for it: the x87
// engine then does the call.
constexpr size_t kBlockBytes = 64 * 1024;
constexpr int kBlock = 4;

template <class T, class L, class A>
__attribute__((noinline)) bool run(const T* src, int ss, T* dst, int ds, KvriSize roi, const float* k, const Window& w) {
  using E = typename A::E;
  constexpr int P = L::kCh, C = L::kUsed, N = A::N;
  constexpr E lo = std::is_same_v<T, Kvr8u> ? E(-1) : E(-32769), hi = std::is_same_v<T, Kvr8u> ? E(256) : E(32768);
  const int64_t taps = w.taps(), extra = (w.kw - 1) * P;
  // Layout of the stack block: the broadcast kernel, then kh rows of (chunk + extra + pad) samples.
  Scratch<unsigned char> work(kBlockBytes);
  if (!work) return false;
  unsigned char* mem = work.get();
  const int64_t kernelBytes = taps * int64_t(sizeof(typename A::V));
  const int64_t pad = kBlock * N;
  int64_t chunk = 256;
  auto need = [&](int64_t c) { return kernelBytes + w.kh * (c + extra + pad) * int64_t(sizeof(E)); };
  while (chunk > kBlock * N && need(chunk) > int64_t(kBlockBytes)) chunk /= 2;
  if (need(chunk) > int64_t(kBlockBytes)) return false;
  auto* kv = reinterpret_cast<typename A::V*>(mem);
  for (int64_t i = 0; i < taps; ++i) kv[i] = A::set1(k[taps - 1 - i]);  // sweep order: the kernel backwards
  E* rows = reinterpret_cast<E*>(mem + kernelBytes);
  const int64_t rowLen = chunk + extra + pad;
  const T* org = origin<T, L>(src, ss, w);
  const int64_t E_ = int64_t(roi.width) * P;
  const int64_t readable = (int64_t(roi.width) + w.kw - 1) * P - (P - C);  // samples a window row may read
  alignas(16) int32_t out[kBlock * N];
  for (int y = 0; y < roi.height; ++y) {
    const T* win = byte_offset(org, ptrdiff_t(ss) * y);
    T* d = byte_offset(dst, ptrdiff_t(ds) * y);
    for (int64_t e0 = 0; e0 < E_; e0 += chunk) {
      const int64_t n = E_ - e0 < chunk ? E_ - e0 : chunk;
      const int64_t have = std::min<int64_t>(n + extra, readable - e0);
      for (int64_t r = 0; r < w.kh; ++r) {
        const T* s = byte_offset(win, ptrdiff_t(ss) * r) + e0;
        E* b = rows + r * rowLen;
        int64_t i = widen<A>(s, b, have);
        for (; i < have; ++i) b[i] = E(kvr::get(s, size_t(i)));
        for (; i < rowLen; ++i) b[i] = E(0);
      }
      for (int64_t eb = 0; eb < n; eb += kBlock * N) {
        // Four named accumulators, so they stay in registers through the taps.
        typename A::V a0 = A::zero(), a1 = A::zero(), a2 = A::zero(), a3 = A::zero();
        const typename A::V* kp = kv;
        for (int64_t r = 0; r < w.kh; ++r) {
          const E* b = rows + r * rowLen + eb;
          for (int64_t q = 0; q < w.kw; ++q, ++kp, b += P) {
            const typename A::V kq = *kp;
            a0 = A::madd(a0, A::loadu(b), kq);
            a1 = A::madd(a1, A::loadu(b + N), kq);
            a2 = A::madd(a2, A::loadu(b + 2 * N), kq);
            a3 = A::madd(a3, A::loadu(b + 3 * N), kq);
          }
        }
        A::to_int(A::clamp(a0, lo, hi), out);
        A::to_int(A::clamp(a1, lo, hi), out + N);
        A::to_int(A::clamp(a2, lo, hi), out + 2 * N);
        A::to_int(A::clamp(a3, lo, hi), out + 3 * N);
        const int64_t m = n - eb < kBlock * N ? n - eb : kBlock * N;
        if (C == P && m == kBlock * N) {
          store_block<T, kBlock * N>(out, d + e0 + eb);
          continue;
        }
        for (int64_t i = 0; i < m; ++i) {
          const int64_t e = e0 + eb + i;
          if (C != P && e % 4 == 3) continue;
          const int32_t v = out[i];
          if constexpr (std::is_same_v<T, Kvr8u>) d[e] = Kvr8u(v < 0 ? 0 : v > 255 ? 255 : v);
          else kvr::put(d, size_t(e), Kvr16s(v < -32768 ? -32768 : v > 32767 ? 32767 : v));
        }
      }
    }
  }
  return true;
}

}  // namespace lanes
#endif

// ownFilterRowsX87_32f: the x87 engine alone (the reference of the lane path in the tests).
template <class T, class L>
void ownFilterRowsX87_32f(const T* src, int srcStep, T* dst, int dstStep, KvriSize roi, const float* k, const Window& w) {
  x87f::rows<T, L>(src, srcStep, dst, dstStep, roi.width, 0, roi.height, k, w);
}

template <class T, class L>
void ownFilterRows_32f(const T* src, int srcStep, T* dst, int dstStep, KvriSize roi, const float* k, const Window& w) {
#if KVR_SSE2
  if constexpr (!std::is_same_v<T, Kvr32f>) {
    const unsigned cw = x87::cw();
    const sse::Path path = sse::path_for(cw);
    if (path != sse::Path::X87 && w.taps() <= 1024) {
      const int bits = exact_bits(k, w.taps(), std::is_same_v<T, Kvr8u> ? 255.0L : 32768.0L);
      if (bits == 24 || (bits == 53 && path == sse::Path::Wide)) {
        sse::Scope scope(cw);
        const bool done = bits == 24 ? lanes::run<T, L, lanes::Single>(src, srcStep, dst, dstStep, roi, k, w)
                                     : lanes::run<T, L, lanes::Double>(src, srcStep, dst, dstStep, roi, k, w);
        if (done) return;
      }
    }
  }
#endif
  ownFilterRowsX87_32f<T, L>(src, srcStep, dst, dstStep, roi, k, w);
}

#define KVR_ROWS32F_OF(T, L)                                                                             \
  template void ownFilterRows_32f<T, L>(const T*, int, T*, int, KvriSize, const float*, const Window&);    \
  template void ownFilterRowsX87_32f<T, L>(const T*, int, T*, int, KvriSize, const float*, const Window&);
#define KVR_ROWS32F(T) KVR_ROWS32F_OF(T, C1) KVR_ROWS32F_OF(T, C3) KVR_ROWS32F_OF(T, AC4) KVR_ROWS32F_OF(T, C4)
KVR_ROWS32F(Kvr8u)
KVR_ROWS32F(Kvr16s)
KVR_ROWS32F(Kvr32f)
#undef KVR_ROWS32F
#undef KVR_ROWS32F_OF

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
