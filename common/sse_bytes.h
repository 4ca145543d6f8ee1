// common/sse_bytes.h: SSE2 moves of three-sample byte pixels (x86_64) between their interleaved
// form in memory and one register per sample: sixteen pixels (48 bytes) at a time, with the
// byte unpacks and packs of SSE2 alone (the SSE2 baseline has no byte shuffle).
//
// Both directions are a fixed number of rounds of one permutation of the 48-byte block. A
// riffle (out[2i] = s[i], out[2i + 1] = s[24 + i]) moves the byte at position j to 2j mod 47
// (47 stays), so four riffles move it to 16j mod 47: byte 3k + c of the block (pixel k, sample
// c) lands at 16c + k, register c lane k. The unriffle (out[i] = s[2i], out[24 + i] =
// s[2i + 1]) moves j to 24j mod 47, and four of them to 3j mod 47, which takes 16c + k back to
// 3k + c. Every byte is moved, none is computed: the result is exact by construction.
#ifndef KVR_COMMON_SSE_BYTES_H
#define KVR_COMMON_SSE_BYTES_H

#if defined(__x86_64__)
#include <emmintrin.h>

#include <cstdint>

namespace kvr::sse {

// riffle3: one riffle of the block a|b|c.
inline void riffle3(__m128i& a, __m128i& b, __m128i& c) {
  const __m128i o0 = _mm_unpacklo_epi8(a, _mm_srli_si128(b, 8));
  const __m128i o1 = _mm_unpacklo_epi8(_mm_srli_si128(a, 8), c);
  const __m128i o2 = _mm_unpacklo_epi8(b, _mm_srli_si128(c, 8));
  a = o0, b = o1, c = o2;
}
// unriffle3: one unriffle of the block a|b|c (the even bytes, then the odd ones).
inline void unriffle3(__m128i& a, __m128i& b, __m128i& c) {
  const __m128i lo = _mm_set1_epi16(0x00FF);
  const __m128i o0 = _mm_packus_epi16(_mm_and_si128(a, lo), _mm_and_si128(b, lo));
  const __m128i o1 = _mm_packus_epi16(_mm_and_si128(c, lo), _mm_srli_epi16(a, 8));
  const __m128i o2 = _mm_packus_epi16(_mm_srli_epi16(b, 8), _mm_srli_epi16(c, 8));
  a = o0, b = o1, c = o2;
}

// split3: the 16 pixels at p as samples 0, 1 and 2 (s0 lane k is byte 3k of p).
inline void split3(const uint8_t* p, __m128i& s0, __m128i& s1, __m128i& s2) {
  s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  s2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) riffle3(s0, s1, s2);
}
// merge3: the inverse; 48 bytes stored at p.
inline void merge3(__m128i s0, __m128i s1, __m128i s2, uint8_t* p) {
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) unriffle3(s0, s1, s2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), s0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), s1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), s2);
}

}  // namespace kvr::sse
#endif

#endif  // KVR_COMMON_SSE_BYTES_H
