// kvri/exchange/swap_lanes.cpp: the reordering blocks of swap_lanes.h.
#include "kvri/exchange/swap_lanes.h"

#if KVR_LANES
#include <array>
#include <utility>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvri/exchange/swap_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#if HWY_ONCE
#include <emmintrin.h>

namespace kvr::lanes {
namespace {

// The SSE2 block: 16 pixels in three registers, byte q of the block at byte q % 16 of
// register q / 16. Destination channel c takes the whole block shifted by D = order[c] - c
// bytes (byte q of the shift is byte q + D of the block; bytes shifted in are 0) under the
// mask of its byte positions q % 3 == c; a pixel's samples lie in its own block, so the masks
// never select a shifted-in byte. Shifts take immediate counts, hence one body per order;
// shifts of equal distance are one shift after the compiler merges them.
template <int D> inline void shifted(const __m128i w[3], __m128i r[3]) {
  if constexpr (D == 0) {
    r[0] = w[0], r[1] = w[1], r[2] = w[2];
  } else if constexpr (D > 0) {
    r[0] = _mm_or_si128(_mm_srli_si128(w[0], D), _mm_slli_si128(w[1], 16 - D));
    r[1] = _mm_or_si128(_mm_srli_si128(w[1], D), _mm_slli_si128(w[2], 16 - D));
    r[2] = _mm_srli_si128(w[2], D);
  } else {
    r[0] = _mm_slli_si128(w[0], -D);
    r[1] = _mm_or_si128(_mm_slli_si128(w[1], -D), _mm_srli_si128(w[0], 16 + D));
    r[2] = _mm_or_si128(_mm_slli_si128(w[2], -D), _mm_srli_si128(w[1], 16 + D));
  }
}

// kMask[c][i]: the bytes of register i that belong to channel c.
struct Masks {
  alignas(16) uint8_t m[3][3][16]{};
  constexpr Masks() {
    for (int q = 0; q < 48; ++q)
      for (int c = 0; c < 3; ++c) m[c][q / 16][q % 16] = q % 3 == c ? 0xff : 0;
  }
};
constexpr Masks kMask;

template <int O0, int O1, int O2> size_t swap3_sse2(const uint8_t* s, uint8_t* d, size_t n) {
  __m128i m[3][3];
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 3; ++i) m[c][i] = _mm_load_si128(reinterpret_cast<const __m128i*>(kMask.m[c][i]));
  size_t x = 0;
  for (; x + 16 <= n; x += 16) {
    const __m128i* src = reinterpret_cast<const __m128i*>(s + 3 * x);
    const __m128i w[3] = {_mm_loadu_si128(src), _mm_loadu_si128(src + 1), _mm_loadu_si128(src + 2)};
    __m128i r0[3], r1[3], r2[3];
    shifted<O0>(w, r0), shifted<O1 - 1>(w, r1), shifted<O2 - 2>(w, r2);
    __m128i* dst = reinterpret_cast<__m128i*>(d + 3 * x);
    for (int i = 0; i < 3; ++i)
      _mm_storeu_si128(dst + i, _mm_or_si128(_mm_or_si128(_mm_and_si128(r0[i], m[0][i]), _mm_and_si128(r1[i], m[1][i])),
                                             _mm_and_si128(r2[i], m[2][i])));
  }
  return x;
}

// Four-byte pixels: each pixel is one 32-bit lane, so destination channel c is the lane
// shifted by order[c] - c bytes under its byte's mask, and the alpha byte is the destination's.
size_t swap4_sse2(const uint8_t* s, uint8_t* d, size_t n, const int order[3]) {
  __m128i cnt[3], m[3];
  int right[3];
  for (int c = 0; c < 3; ++c) {
    const int dist = order[c] - c;
    right[c] = dist >= 0;
    cnt[c] = _mm_cvtsi32_si128(8 * (dist >= 0 ? dist : -dist));
    m[c] = _mm_set1_epi32(int32_t(uint32_t(0xff) << (8 * c)));
  }
  const __m128i alpha = _mm_set1_epi32(int32_t(0xff000000u));
  size_t x = 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
    __m128i r = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * x)), alpha);
    for (int c = 0; c < 3; ++c)
      r = _mm_or_si128(r, _mm_and_si128(right[c] ? _mm_srl_epi32(v, cnt[c]) : _mm_sll_epi32(v, cnt[c]), m[c]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), r);
  }
  return x;
}

using Swap3 = size_t (*)(const uint8_t*, uint8_t*, size_t);
template <int K> constexpr Swap3 body_of() { return swap3_sse2<K % 3, K / 3 % 3, K / 9>; }
template <int... K> constexpr std::array<Swap3, 27> bodies(std::integer_sequence<int, K...>) { return {body_of<K>()...}; }
// kBodies[order[0] + 3 order[1] + 9 order[2]]
constexpr std::array<Swap3, 27> kBodies = bodies(std::make_integer_sequence<int, 27>());

}  // namespace
}  // namespace kvr::lanes
#endif  // HWY_ONCE

HWY_BEFORE_NAMESPACE();
namespace kvr::lanes::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

size_t swap3_target(const uint8_t* s, uint8_t* d, size_t n, const int order[3]) {
#if KVR_LANES_BASE
  (void)s, (void)d, (void)n, (void)order;
  return 0;  // the SSE2 blocks of swap3_u8 do the row
#else
  // Five pixels a shuffle: 16 bytes from a pixel's start hold five whole pixels and the first
  // sample of the sixth, which keeps its own byte and is rewritten by the next store (stores
  // go forward; source and destination do not overlap). A block runs only while its 16
  // bytes lie in the row. Byte shuffles stay within 128-bit halves, so two blocks share one
  // 256-bit shuffle.
  const hn::Full128<uint8_t> d16;
  alignas(16) uint8_t ix[16];
  for (int j = 0; j < 15; ++j) ix[j] = uint8_t(j - j % 3 + order[j % 3]);
  ix[15] = 15;
  const auto table = hn::Load(d16, ix);
  const hn::Full256<uint8_t> d32;
  const auto table2 = hn::Combine(d32, table, table);
  size_t x = 0;
  for (; 3 * x + 61 <= 3 * n; x += 20)  // two pairs of blocks a turn, one shuffle a pair
    for (size_t k = 0; k < 60; k += 30) {
      const auto v = hn::TableLookupBytes(hn::Combine(d32, hn::LoadU(d16, s + 3 * x + k + 15), hn::LoadU(d16, s + 3 * x + k)), table2);
      hn::StoreU(hn::LowerHalf(d16, v), d16, d + 3 * x + k);
      hn::StoreU(hn::UpperHalf(d16, v), d16, d + 3 * x + k + 15);
    }
  for (; 3 * x + 16 <= 3 * n; x += 5) hn::StoreU(hn::TableLookupBytes(hn::LoadU(d16, s + 3 * x), table), d16, d + 3 * x);
  return x;
#endif
}

size_t swap4_target(const uint8_t* s, uint8_t* d, size_t n, const int order[3]) {
#if KVR_LANES_BASE
  (void)s, (void)d, (void)n, (void)order;
  return 0;  // the SSE2 blocks of swap4_u8 do the row
#else
  // Eight pixels a shuffle (pixels never straddle a 128-bit half); alpha bytes are the
  // destination's own.
  const hn::Full256<uint8_t> d8;
  alignas(32) uint8_t ix[32], am[32];
  for (int j = 0; j < 32; ++j) {
    ix[j] = uint8_t(j % 4 == 3 ? j % 16 : j % 16 - j % 4 + order[j % 4]);
    am[j] = j % 4 == 3 ? 0xff : 0;
  }
  const auto table = hn::Load(d8, ix);
  const auto alpha = hn::MaskFromVec(hn::Load(d8, am));
  size_t x = 0;
  for (; x + 8 <= n; x += 8)
    hn::StoreU(hn::IfThenElse(alpha, hn::LoadU(d8, d + 4 * x), hn::TableLookupBytes(hn::LoadU(d8, s + 4 * x), table)), d8, d + 4 * x);
  return x;
#endif
}

}  // namespace kvr::lanes::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::lanes {
HWY_EXPORT(swap3_target);
void swap3_u8(const uint8_t* s, uint8_t* d, size_t n, const int order[3]) {
  // AVX2 blocks where the processor has them (they leave at most five pixels), else SSE2
  // blocks, then one pixel at a time; the pixel after the AVX2 blocks, whose first byte the
  // last block wrote, is one of those.
  size_t x = HWY_DYNAMIC_DISPATCH(swap3_target)(s, d, n, order);
  x += kBodies[size_t(order[0] + 3 * order[1] + 9 * order[2])](s + 3 * x, d + 3 * x, n - x);
  for (size_t p = 3 * x; p < 3 * n; p += 3) {
    const uint8_t a = s[p + size_t(order[0])], b = s[p + size_t(order[1])], c = s[p + size_t(order[2])];
    d[p] = a, d[p + 1] = b, d[p + 2] = c;
  }
}
HWY_EXPORT(swap4_target);
void swap4_u8(const uint8_t* s, uint8_t* d, size_t n, const int order[3]) {
  size_t x = HWY_DYNAMIC_DISPATCH(swap4_target)(s, d, n, order);
  x += swap4_sse2(s + 4 * x, d + 4 * x, n - x, order);
  for (size_t p = 4 * x; p < 4 * n; p += 4) {
    const uint8_t a = s[p + size_t(order[0])], b = s[p + size_t(order[1])], c = s[p + size_t(order[2])];
    d[p] = a, d[p + 1] = b, d[p + 2] = c;
  }
}
}  // namespace kvr::lanes
#endif
#endif  // KVR_LANES
