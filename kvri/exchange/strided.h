// kvri/exchange/strided.h: the sample moves of the channel, masked, planar and swap copies.
// Samples travel as unsigned integers of their size (32f as uint32_t), loaded and stored
// through memcpy, so any alignment works (a 16s channel pointer may be odd) and a float never
// touches the x87 unit (which would quieten a signalling NaN).
#ifndef KVRI_EXCHANGE_STRIDED_H
#define KVRI_EXCHANGE_STRIDED_H

#include <cstddef>
#include <cstdint>

#include "kvr_types.h"
#include "kvri/frame/walk.h"
#include "common/pk.h"

namespace kvr {

// Bits<T>: the unsigned integer that carries a sample of T.
template <class T> using Bits = typename UIntOf<sizeof(T)>::type;
template <class T> inline const Bits<T>* as_bits(const T* p) { return reinterpret_cast<const Bits<T>*>(p); }
template <class T> inline Bits<T>* as_bits(T* p) { return reinterpret_cast<Bits<T>*>(p); }
template <class T> inline Bits<T> bits_of_value(const T* v) {
  Bits<T> b;
  std::memcpy(&b, v, sizeof b);
  return b;
}

// map_in_blocks: store(x, load(x)) for x = 0..n-1. The bulk goes in blocks of a fixed 16
// whose loads all come before its stores, so the compiler can turn each block into packed
// moves without proving that the images do not overlap (they must not; overlap is not
// supported).
template <class V, class Load, class Store> inline void map_in_blocks(size_t n, Load&& load, Store&& store) {
  constexpr size_t B = 16;
  size_t x = 0;
  for (; x + B <= n; x += B) {
    V t[B];
    for (size_t j = 0; j < B; ++j) t[j] = load(x + j);
    for (size_t j = 0; j < B; ++j) store(x + j, t[j]);
  }
  for (; x < n; ++x) store(x, load(x));
}

// Pixel<B, K>: the K samples of one pixel as bits.
template <class B, int K> struct Pixel { B v[K]; };

// strided_row: for each of n pixels, K samples from s[x*SS + c] to d[x*DS + c], c = 0..K-1.
template <int SS, int DS, int K, class B> inline void strided_row(const B* s, B* d, size_t n) {
  map_in_blocks<Pixel<B, K>>(n, [s](size_t x) {
    Pixel<B, K> p;
    for (int c = 0; c < K; ++c) p.v[c] = get(s, x * SS + size_t(c));
    return p;
  }, [d](size_t x, const Pixel<B, K>& p) {
    for (int c = 0; c < K; ++c) put(d, x * DS + size_t(c), p.v[c]);
  });
}
// strided_fill: for each of n pixels, K samples v[c] into d[x*DS + c].
template <int DS, int K, class B> inline void strided_fill(const B* v, B* d, size_t n) {
  for (size_t x = 0; x < n; ++x)
    for (int c = 0; c < K; ++c) put(d, x * DS + size_t(c), v[c]);
}
// masked_row: for each of n CH-sample pixels whose mask byte is non-zero, K samples from
// src(x, c) into d[x*CH + c]. Unselected pixels keep their bits: every sample is blended as
// (new & sel) | (old & ~sel), without a branch on the mask (which a random mask would
// mispredict half the time), so an unselected sample is rewritten with its own value.
template <int CH, int K, class B, class Src> inline void masked_row(Src src, B* d, const Kvr8u* m, size_t n) {
  map_in_blocks<Pixel<B, K>>(n, [&](size_t x) {
    const B sel = B(B(0) - B(m[x] != 0));
    Pixel<B, K> p;
    for (int c = 0; c < K; ++c) p.v[c] = B((src(x, c) & sel) | (get(d, x * CH + size_t(c)) & B(~sel)));
    return p;
  }, [d](size_t x, const Pixel<B, K>& p) {
    for (int c = 0; c < K; ++c) put(d, x * CH + size_t(c), p.v[c]);
  });
}

// contiguous_as_one: the one-row short-cut of the copies between a wide image (wideStep, ch
// samples a pixel) and a one-channel one (narrowStep): when wideStep == ch * narrowStep and
// narrowStep is the one-channel row length, both images are single runs. Compared in 64 bits.
inline bool contiguous_as_one(KvriSize roi, size_t sampleBytes, int ch, int wideStep, int narrowStep) {
  return int64_t(wideStep) == int64_t(ch) * narrowStep && uint64_t(narrowStep) == uint64_t(roi.width) * sampleBytes;
}

// ---- packed blocks of 32 pixels ---------------------------------------------------------------
// The 32 x CH samples of a block, read as a sequence and split into halves, interleaved sample
// by sample (the unpacks of each vector of the first half with its partner in the second) is a
// perfect shuffle: the sample at position j moves to 2j mod (32 CH - 1). Five of them move
// j = CH p + c to 2^5 (CH p + c) = 32 CH p + 32 c, which is p + 32 c modulo 32 CH - 1: pixel p
// of channel c lands at p in plane c. Planes to pixels undo it with five inverse shuffles (even
// samples to the first half, odd to the second, by masks and saturating packs of values that
// fit), the 32-bit samples excepted (no such pack): those go sample by sample.
template <class T> inline void zip(pk::V a, pk::V b, pk::V& lo, pk::V& hi) {
  if constexpr (sizeof(T) == 1) lo = pk::unpacklo8(a, b), hi = pk::unpackhi8(a, b);
  else if constexpr (sizeof(T) == 2) lo = pk::unpacklo16(a, b), hi = pk::unpackhi16(a, b);
  else lo = pk::unpacklo32(a, b), hi = pk::unpackhi32(a, b);
}
template <class T> inline void unzip(pk::V a, pk::V b, pk::V& even, pk::V& odd) {
  if constexpr (sizeof(T) == 1) {
    const pk::V low = pk::set1_16(0x00FF);
    even = pk::packus_s16(pk::and_(a, low), pk::and_(b, low));
    odd = pk::packus_s16(pk::srl16(a, 8), pk::srl16(b, 8));
  } else {
    even = pk::packs_s32(pk::sra32(pk::sll32(a, 16), 16), pk::sra32(pk::sll32(b, 16), 16));
    odd = pk::packs_s32(pk::sra32(a, 16), pk::sra32(b, 16));
  }
}
// The loops are unrolled in full so that the block stays in registers.
template <class T, int CH> constexpr int kBlockVecs = 32 * CH * int(sizeof(T)) / pk::kBytes;

// to_planes_block: the 32 pixels from pixel x of s into planes p[c] from x on, for the first
// NP channels (NP = 1 extracts channel 0 of s, which may be any channel of the image).
template <class T, int CH, int NP> inline void to_planes_block(const Bits<T>* s, Bits<T>* const* p, size_t x) {
  constexpr int V = kBlockVecs<T, CH>, H = V / 2, per = V / CH;
  pk::V v[V], w[V];
  #pragma GCC unroll 64
  for (int i = 0; i < V; ++i) v[i] = pk::loadu(reinterpret_cast<const uint8_t*>(s + x * CH) + i * pk::kBytes);
  #pragma GCC unroll 64
  for (int round = 0; round < 5; ++round) {
    #pragma GCC unroll 64
    for (int i = 0; i < H; ++i) zip<T>(v[i], v[i + H], w[2 * i], w[2 * i + 1]);
    #pragma GCC unroll 64
    for (int i = 0; i < V; ++i) v[i] = w[i];
  }
  #pragma GCC unroll 64
  for (int c = 0; c < NP; ++c)
    #pragma GCC unroll 64
    for (int i = 0; i < per; ++i) pk::storeu(reinterpret_cast<uint8_t*>(p[c] + x) + i * pk::kBytes, v[c * per + i]);
}
// from_planes_block: the 32 pixels from x of planes p[c] into pixel x of d on.
template <class T, int CH> inline void from_planes_block(const Bits<T>* const* p, Bits<T>* d, size_t x) {
  constexpr int V = kBlockVecs<T, CH>, H = V / 2, per = V / CH;
  pk::V v[V], w[V];
  #pragma GCC unroll 64
  for (int c = 0; c < CH; ++c)
    #pragma GCC unroll 64
    for (int i = 0; i < per; ++i) v[c * per + i] = pk::loadu(reinterpret_cast<const uint8_t*>(p[c] + x) + i * pk::kBytes);
  #pragma GCC unroll 64
  for (int round = 0; round < 5; ++round) {
    #pragma GCC unroll 64
    for (int i = 0; i < H; ++i) unzip<T>(v[2 * i], v[2 * i + 1], w[i], w[i + H]);
    #pragma GCC unroll 64
    for (int i = 0; i < V; ++i) v[i] = w[i];
  }
  #pragma GCC unroll 64
  for (int i = 0; i < V; ++i) pk::storeu(reinterpret_cast<uint8_t*>(d + x * CH) + i * pk::kBytes, v[i]);
}

// masked_blocks: the bulk of a masked copy or fill of whole CH-sample pixels (CH > 1, samples
// of 1 or 2 bytes), 32 pixels a block: the selection of each pixel is spread over its samples
// by from_planes_block and each vector blended as select(sel, new, old). `src` holds the new
// samples of the block and advances by `srcAdvance` samples a block (0 for a fill pattern).
// Returns the pixels done; the caller finishes the row.
template <class B, int CH> size_t masked_blocks(const B* src, size_t srcAdvance, B* d, const Kvr8u* m, size_t n) {
  static_assert(sizeof(B) <= 2 && CH > 1, "bytes or 16-bit samples, several a pixel");
  if (n < 32) return 0;
  constexpr int V = kBlockVecs<B, CH>;
  pk::Scope scope;
  alignas(16) B sel[32];
  alignas(16) B spread[32 * CH];
  const B* planes[CH];
  for (int c = 0; c < CH; ++c) planes[c] = sel;
  size_t x = 0;
  for (; x + 32 <= n; x += 32, src += srcAdvance) {
    for (int j = 0; j < 32; ++j) sel[j] = B(B(0) - B(m[x + size_t(j)] != 0));
    from_planes_block<B, CH>(planes, spread, 0);
    uint8_t* dp = reinterpret_cast<uint8_t*>(d + x * CH);
    const uint8_t* sp = reinterpret_cast<const uint8_t*>(src);
    const uint8_t* mp = reinterpret_cast<const uint8_t*>(spread);
#pragma GCC unroll 64
    for (int i = 0; i < V; ++i)
      pk::storeu(dp + i * pk::kBytes, pk::select(pk::loadu(mp + i * pk::kBytes), pk::loadu(sp + i * pk::kBytes),
                                                 pk::loadu(dp + i * pk::kBytes)));
  }
  return x;
}

}  // namespace kvr

#endif  // KVRI_EXCHANGE_STRIDED_H
