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

}  // namespace kvr

#endif  // KVRI_EXCHANGE_STRIDED_H
