// kvri/colour/round_sample.h: the rounding step of the floating-point colour models (HSV, HLS, YCC,
// XYZ, LUV): how a real result computed on the x87 unit becomes an integer sample.
//
// The step takes the nearest integer, ties to even, and an integral result stays itself. It
// must not depend on the caller's rounding mode, so nothing here converts under the live
// rounding control: frndint under any mode lands on floor(r) or floor(r) + 1, a comparison
// picks the floor exactly, and the fraction r - floor(r) is exact too.
#ifndef KVRI_COLOUR_ROUND_SAMPLE_H
#define KVRI_COLOUR_ROUND_SAMPLE_H

#include <cstdint>
#include <type_traits>

#include "common/x87.h"
#include "kvr_types.h"
#include "kvri/colour/model_walk.h"

namespace kvr::cc {

// floor_exact: floor(r) for |r| < 2^62, whatever the rounding mode.
inline x87::ext floor_exact(x87::ext r) {
  const x87::ext t = x87::rndint(r);
  return t > r ? x87::sub(t, x87::from(int32_t(1))) : t;
}
// round_step: the nearest integer to r (ties to even) as an int64; a NaN gives 0 and a
// magnitude of 2^62 or more (infinities included) gives +-2^62, so the caller's clamp to its
// sample range decides every case without an undefined conversion.
inline int64_t round_step(x87::ext r) {
  constexpr int64_t kBig = int64_t(1) << 62;
  if (!(r == r)) return 0;
  if (r >= 4611686018427387904.0L) return kBig;
  if (r <= -4611686018427387904.0L) return -kBig;
  const x87::ext f = floor_exact(r);
  const x87::ext frac = x87::sub(r, f);  // exact: 0 <= frac < 1
  const int64_t i = x87::i64(f);         // f is integral: the store is exact under any mode
  if (frac > 0.5L || (frac == 0.5L && (i & 1))) return i + 1;
  return i;
}

// Linear<T>: samples of the linear models (YCC, XYZ) on the x87 unit: 16u as they are, 16s as
// the 16u sample x + 32768, 32f as they are. store: 16-bit types take the rounding step,
// clamped to 0..65535 (a clamp the forward results never need: their coefficients keep them in
// range) and offset back; 32f is clamped to 0..1 only where the conversion lists it (a NaN
// takes the lower bound) and stored as a single.
template <class T> struct Linear {
  static constexpr bool kFloat = std::is_same_v<T, Kvr32f>;
  static constexpr int32_t kOff = std::is_same_v<T, Kvr16s> ? 32768 : 0;
  static x87::ext load(std::conditional_t<kFloat, Kvr32f, int32_t> x) {
    if constexpr (kFloat) return x87::ld(&x);
    else return x87::from(int32_t(x + kOff));
  }
  static std::conditional_t<kFloat, Kvr32f, int32_t> store(x87::ext v, bool clamp) {
    if constexpr (kFloat) {
      if (clamp) v = !(v >= 0) ? x87::from(int32_t(0)) : (v > 1 ? x87::from(int32_t(1)) : v);
      return x87::f32(v);
    } else {
      const int64_t r = round_step(v);
      return int32_t((r < 0 ? 0 : (r > 65535 ? 65535 : r)) - kOff);
    }
  }
};

// each_pixel: samples 0..2 of the width pixels of stride `stride` through f(in, out), with
// the samples as int32 (every integer type here fits) or, for 32f, as floats.
template <class T> using Sample = std::conditional_t<std::is_same_v<T, Kvr32f>, Kvr32f, int32_t>;
template <class T, class F> inline void each_pixel(const T* pSrc, T* pDst, int width, int stride, F f) {
  Sample<T> in[3], out[3];
  for (int x = 0; x < width; ++x) {
    const size_t at = size_t(x) * size_t(stride);
    for (int c = 0; c < 3; ++c) in[c] = Sample<T>(get(pSrc, at + size_t(c)));
    f(in, out);
    for (int c = 0; c < 3; ++c) put(pDst, at + size_t(c), T(out[c]));
  }
}

// model_rows: the driver pattern of the colour models: each row's kernel with the width and
// the pixel stride; steps in bytes for 8u, in elements for the other types. The rows run under
// round-to-nearest and 64-bit precision, loaded only when the caller's word differs and
// restored on return: the intermediate divisions and products round under the live control,
// and a caller's directed mode would otherwise move results that sit near a half (hue 212.5
// for magenta).
template <class T, class K>
inline void model_rows(K kernel, const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roi, int stride) {
  x87::MaskedScope nearest(x87::kRcNearest | x87::kPc64, x87::kRcMask | x87::kPcMask);
  for_rows(roi.height, [&](const T* s, T* d) { kernel(s, d, roi.width, stride); },
           img(pSrc, srcStep * int(sizeof(T))), img(pDst, dstStep * int(sizeof(T))));
}

// model_form: the export pattern of the colour models: pointers, size, steps, then the driver
// with element steps and the pixel stride (3 for C3R, 4 for AC4R).
template <class T, class D>
inline KvrStatus model_form(D driver, const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roi, int stride) {
  if (KvrStatus s = check_ptrs_size(roi, pSrc, pDst)) return s;
  if (KvrStatus s = check_steps({srcStep, dstStep})) return s;
  driver(pSrc, elem_step<T>(srcStep), pDst, elem_step<T>(dstStep), roi, stride);
  return kvrStatusOk;
}

}  // namespace kvr::cc

// KVR_MODEL: one exported colour-model function over its driver and pixel stride.
#define KVR_MODEL(name, T, driver, stride)                                                          \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize) {  \
    return kvr::cc::model_form<T>(kvr::driver, pSrc, srcStep, pDst, dstStep, roiSize, stride);    \
  }

// KVR_MODEL_DRIVER: a colour-model row driver (inside namespace kvr) over its kernel.
#define KVR_MODEL_DRIVER(name, T, kernel)                                                     \
  void name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize, int stride) { \
    cc::model_rows(kernel, pSrc, srcStep, pDst, dstStep, roiSize, stride);                     \
  }

#endif  // KVRI_COLOUR_ROUND_SAMPLE_H
