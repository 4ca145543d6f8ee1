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

// strided_row: for each of n pixels, K samples from s[x*SS + c] to d[x*DS + c], c = 0..K-1.
template <int SS, int DS, int K, class B> inline void strided_row(const B* s, B* d, size_t n) {
  for (size_t x = 0; x < n; ++x)
    for (int c = 0; c < K; ++c) put(d, x * DS + size_t(c), get(s, x * SS + size_t(c)));
}
// strided_fill: for each of n pixels, K samples v[c] into d[x*DS + c].
template <int DS, int K, class B> inline void strided_fill(const B* v, B* d, size_t n) {
  for (size_t x = 0; x < n; ++x)
    for (int c = 0; c < K; ++c) put(d, x * DS + size_t(c), v[c]);
}

// contiguous_as_one: the one-row short-cut of the copies between a wide image (wideStep, ch
// samples a pixel) and a one-channel one (narrowStep): when wideStep == ch * narrowStep and
// narrowStep is the one-channel row length, both images are single runs. Compared in 64 bits.
inline bool contiguous_as_one(KvriSize roi, size_t sampleBytes, int ch, int wideStep, int narrowStep) {
  return int64_t(wideStep) == int64_t(ch) * narrowStep && uint64_t(narrowStep) == uint64_t(roi.width) * sampleBytes;
}

}  // namespace kvr

#endif  // KVRI_EXCHANGE_STRIDED_H
