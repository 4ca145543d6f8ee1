// common/table_lanes.cpp: the byte-indexed tables of table_lanes.h.
#include "common/table_lanes.h"

#if KVR_LANES
#include <emmintrin.h>

#include <cstring>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "common/table_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef KVR_COMMON_TABLE_LANES_ONCE
#define KVR_COMMON_TABLE_LANES_ONCE
namespace kvr::lanes {
namespace {
// affine_sse: 16 bytes at s to 16 floats at d, four a register: convert, multiply, add.
inline void affine_sse(__m128 a, __m128 b, const uint8_t* s, float* d) {
  const __m128i z = _mm_setzero_si128(), v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i lo = _mm_unpacklo_epi8(v, z), hi = _mm_unpackhi_epi8(v, z);
  const __m128i q[4] = {_mm_unpacklo_epi16(lo, z), _mm_unpackhi_epi16(lo, z), _mm_unpacklo_epi16(hi, z),
                        _mm_unpackhi_epi16(hi, z)};
  for (int k = 0; k < 4; ++k) _mm_storeu_ps(d + 4 * k, _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(q[k]), a), b));
}
}  // namespace
__attribute__((noinline)) void affine_base(float a, float b, const uint8_t* s, float* d, size_t n) {
  const __m128 va = _mm_set1_ps(a), vb = _mm_set1_ps(b);
  size_t x = 0;
  for (; x + 16 <= n; x += 16) affine_sse(va, vb, s + x, d + x);
  if (x < n) {  // the tail through a block of its own, so it runs the same operations
    alignas(16) uint8_t in[16] = {};
    alignas(16) float out[16];
    std::memcpy(in, s + x, n - x);
    affine_sse(va, vb, in, out);
    std::memcpy(d + x, out, (n - x) * 4);
  }
}
}  // namespace kvr::lanes
#endif  // KVR_COMMON_TABLE_LANES_ONCE

HWY_BEFORE_NAMESPACE();
namespace kvr::lanes::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void table32_u8_target(const uint32_t* table, const uint8_t* s, uint32_t* d, size_t n) {
  size_t x = 0;
#if !KVR_LANES_BASE
  const hn::Full256<int32_t> di;
  const hn::Rebind<uint8_t, decltype(di)> d8;
  const int32_t* t = reinterpret_cast<const int32_t*>(table);
  int32_t* out = reinterpret_cast<int32_t*>(d);
  for (; x + 32 <= n; x += 32) {
    const auto v0 = hn::GatherIndex(di, t, hn::PromoteTo(di, hn::LoadU(d8, s + x)));
    const auto v1 = hn::GatherIndex(di, t, hn::PromoteTo(di, hn::LoadU(d8, s + x + 8)));
    const auto v2 = hn::GatherIndex(di, t, hn::PromoteTo(di, hn::LoadU(d8, s + x + 16)));
    const auto v3 = hn::GatherIndex(di, t, hn::PromoteTo(di, hn::LoadU(d8, s + x + 24)));
    hn::StoreU(v0, di, out + x), hn::StoreU(v1, di, out + x + 8);
    hn::StoreU(v2, di, out + x + 16), hn::StoreU(v3, di, out + x + 24);
  }
#endif
  for (; x < n; ++x) std::memcpy(d + x, table + s[x], 4);  // d may sit off its alignment
}

size_t table8_u8_target(const uint8_t* table, const uint8_t* s, uint8_t* d, size_t n) {
#if KVR_LANES_BASE
  (void)table, (void)s, (void)d, (void)n;
  return 0;  // no byte shuffle in SSE2: the caller's loop does the row
#else
  // Sixteen shuffles of 16 entries each: for table part h, the index v ^ 16h plus 0x70
  // (saturating) keeps v's low nibble with bit 7 clear only where v's high nibble is h, and
  // the shuffle gives 0 where bit 7 is set, so exactly one part gives each byte.
  const hn::Full256<uint8_t> d8;
  const hn::Full128<uint8_t> d16;
  hn::Vec256<uint8_t> part[16];
  for (int h = 0; h < 16; ++h) {
    const auto q = hn::LoadU(d16, table + 16 * h);
    part[h] = hn::Combine(d8, q, q);
  }
  const auto lift = hn::Set(d8, 0x70);
  size_t x = n;
  for (; x >= 32; x -= 32) {
    const auto v = hn::LoadU(d8, s + x - 32);
    auto r = hn::TableLookupBytesOr0(part[0], hn::SaturatedAdd(v, lift));
    for (int h = 1; h < 16; ++h)
      r = hn::Or(r, hn::TableLookupBytesOr0(part[h], hn::SaturatedAdd(hn::Xor(v, hn::Set(d8, uint8_t(16 * h))), lift)));
    hn::StoreU(r, d8, d + x - 32);
  }
  return n - x;
#endif
}
void affine_target(float a, float b, const uint8_t* s, float* d, size_t n) {
#if KVR_LANES_BASE
  affine_base(a, b, s, d, n);
#else
  const hn::Full256<int32_t> di;
  const hn::Full256<float> df;
  const hn::Rebind<uint8_t, decltype(di)> d8;
  const auto va = hn::Set(df, a), vb = hn::Set(df, b);
  auto one = [&](const uint8_t* p, float* q) {
    hn::StoreU(hn::Add(hn::Mul(hn::ConvertTo(df, hn::PromoteTo(di, hn::LoadU(d8, p))), va), vb), df, q);
  };
  size_t x = 0;
  for (; x + 8 <= n; x += 8) one(s + x, d + x);
  if (x < n) {  // the tail through a block of its own, so it runs the same operations
    alignas(32) uint8_t in[8] = {};
    alignas(32) float out[8];
    std::memcpy(in, s + x, n - x);
    one(in, out);
    std::memcpy(d + x, out, (n - x) * 4);
  }
#endif
}

}  // namespace kvr::lanes::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::lanes {
HWY_EXPORT(table32_u8_target);
HWY_EXPORT(affine_target);
HWY_EXPORT(table8_u8_target);
size_t table8_u8(const uint8_t* table, const uint8_t* s, uint8_t* d, size_t n) {
  return HWY_DYNAMIC_DISPATCH(table8_u8_target)(table, s, d, n);
}
void table32_u8(const uint32_t* table, const uint8_t* s, uint32_t* d, size_t n) {
  HWY_DYNAMIC_DISPATCH(table32_u8_target)(table, s, d, n);
}
void affine_u8(float a, float b, const uint8_t* s, float* d, size_t n) { HWY_DYNAMIC_DISPATCH(affine_target)(a, b, s, d, n); }
bool affine_is(const uint32_t* table, float a, float b) {
  uint8_t bytes[256];
  float got[256];
  for (int i = 0; i < 256; ++i) bytes[i] = uint8_t(i);
  affine_u8(a, b, bytes, got, 256);
  return std::memcmp(got, table, sizeof got) == 0;
}
}  // namespace kvr::lanes
#endif
#endif  // KVR_LANES
