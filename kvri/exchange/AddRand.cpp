// kvri/exchange/AddRand.cpp: kvriAddRandUniform_Direct_*, kvriAddRandGauss_Direct_*: uniform
// and Gaussian noise added in place, drawn from the library's generator core on local words
// seeded by the caller.
#include <cmath>

#include "kvri_generate.h"
#include "kvri/frame/walk.h"
#include "kvrs/stats/rand_core.h"
#include "common/x87.h"

namespace kvr {
namespace {

using x87::ext;

// Sample values on the x87 unit (exact).
inline ext load_px(Kvr8u v) { return x87::from(int32_t(v)); }
inline ext load_px(Kvr16s v) { return x87::from(int32_t(v)); }
inline ext load_px(Kvr32f v) { return x87::from(v); }

// add_noise: p + n. Integers add n rounded to an integer under the caller's mode (the noise
// stays within a few hundred thousand, so the 32-bit conversion never overflows) and saturate;
// 32f rounds the extended sum once to single, with no clamp.
inline Kvr8u add_noise(Kvr8u p, ext n) {
  const int32_t r = int32_t(p) + x87::i32(n);
  return Kvr8u(r < 0 ? 0 : r > 255 ? 255 : r);
}
inline Kvr16s add_noise(Kvr16s p, ext n) {
  const int32_t r = int32_t(p) + x87::i32(n);
  return Kvr16s(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
}
inline Kvr32f add_noise(Kvr32f p, ext n) { return x87::f32(x87::add(n, x87::from(p))); }

// Integer bounds are integers before the range is formed; 32f bounds are taken as they are.
inline ext bound_sum(Kvr8u a, Kvr8u b) { return x87::from(int32_t(a) + int32_t(b)); }
inline ext bound_sum(Kvr16s a, Kvr16s b) { return x87::from(int32_t(a) + int32_t(b)); }
inline ext bound_sum(Kvr32f a, Kvr32f b) { return x87::add(x87::from(a), x87::from(b)); }
inline ext bound_diff(Kvr8u a, Kvr8u b) { return x87::from(int32_t(b) - int32_t(a)); }
inline ext bound_diff(Kvr16s a, Kvr16s b) { return x87::from(int32_t(b) - int32_t(a)); }
inline ext bound_diff(Kvr32f a, Kvr32f b) { return x87::sub(x87::from(b), x87::from(a)); }

// Uniform: one draw per sample, n = r * (high - low) * C32 + (low + high) / 2.
struct Uniform {
  KvrsRandCore core;
  ext scale, mean;
  template <class T> Uniform(KvrsRandCore c, T low, T high) : core(c) {
    const double c32 = rand_c32(), half = 0.5;
    scale = x87::mul_m(bound_diff(low, high), &c32);
    mean = x87::mul_m(bound_sum(low, high), &half);
  }
  ext next() { return x87::add(x87::mul(x87::from(rand_step(core)), scale), mean); }
};

// Gauss: the polar method. An accepted pair (u, v) with s = u^2 + v^2 in (0, 1) gives the
// factor f = sqrt(-2 ln s / s) from s rounded to double and the C library's logarithm, stored
// through doubles; the sample that drew the pair receives f * stdDev * u + mean with u in
// extended precision, the next one f * stdDev * v + mean with v kept as a double. A second
// deviate still pending when the call ends is dropped.
struct Gauss {
  KvrsRandCore core;
  ext stdDev, mean;
  bool pending = false;
  double f = 0, v = 0;
  template <class T> Gauss(KvrsRandCore c, T m, T sd) : core(c), stdDev(load_px(sd)), mean(load_px(m)) {}
  ext next() {
    if (pending) {
      pending = false;
      return x87::add(x87::mul(x87::mul(x87::from(f), stdDev), x87::from(v)), mean);
    }
    const PolarPair p = rand_polar_pair(core);  // rejected pairs keep their two steps
    const volatile double s = x87::f64(p.s);
    const volatile double ln = std::log(s);
    const double minus2 = -2.0;
    const ext q = x87::div(x87::mul_m(x87::from(double(ln)), &minus2), x87::from(double(s)));
    f = x87::f64(x87::sqrt(x87::from(x87::f64(q))));
    v = x87::f64(p.u2);
    pending = true;
    return x87::add(x87::mul(x87::mul(x87::from(f), stdDev), p.u1), mean);
  }
};

// noise_form: the checks (C3: the width first; then pSrcDst or pSeed null, size, step), then
// the samples in memory order, row by row; AC4 draws for samples 0..2 of each pixel only. C3
// is the one-channel walk over 3 x width samples a row. The seed receives the newest lag word.
template <class L, class T, class Gen, class A>
KvrStatus noise_form(T* pSrcDst, int step, KvriSize roi, A a, A b, Kvr32u* pSeed) {
  if constexpr (L::kWidthFirst)
    if (roi.width < 1) return kvrStatusBadSize;
  if (KvrStatus st = check_image(roi, {step}, pSrcDst, pSeed)) return st;
  Gen gen(rand_seed(*pSeed), a, b);
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](T* row) {
    each_colour<L>(w, [&](size_t x) { put(row, x, add_noise(get(row, x), gen.next())); });
  }, img(pSrcDst, step));
  *pSeed = gen.core.x0;
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

#define KVR_NOISE(name, T, Gen, L)                                                            \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize, T a, T b,          \
                            Kvr32u* pSeed) {                                                  \
    return kvr::noise_form<L, T, kvr::Gen>(pSrcDst, srcDstStep, roiSize, a, b, pSeed);       \
  }

KVR_NOISE(kvriAddRandUniform_Direct_8u_C1IR, Kvr8u, Uniform, kvr::C1)
KVR_NOISE(kvriAddRandUniform_Direct_8u_C3IR, Kvr8u, Uniform, kvr::C3asC1)
KVR_NOISE(kvriAddRandUniform_Direct_8u_AC4IR, Kvr8u, Uniform, kvr::AC4)
KVR_NOISE(kvriAddRandUniform_Direct_16s_C1IR, Kvr16s, Uniform, kvr::C1)
KVR_NOISE(kvriAddRandUniform_Direct_16s_C3IR, Kvr16s, Uniform, kvr::C3asC1)
KVR_NOISE(kvriAddRandUniform_Direct_16s_AC4IR, Kvr16s, Uniform, kvr::AC4)
KVR_NOISE(kvriAddRandUniform_Direct_32f_C1IR, Kvr32f, Uniform, kvr::C1)
KVR_NOISE(kvriAddRandUniform_Direct_32f_C3IR, Kvr32f, Uniform, kvr::C3asC1)
KVR_NOISE(kvriAddRandUniform_Direct_32f_AC4IR, Kvr32f, Uniform, kvr::AC4)
KVR_NOISE(kvriAddRandGauss_Direct_8u_C1IR, Kvr8u, Gauss, kvr::C1)
KVR_NOISE(kvriAddRandGauss_Direct_8u_C3IR, Kvr8u, Gauss, kvr::C3asC1)
KVR_NOISE(kvriAddRandGauss_Direct_8u_AC4IR, Kvr8u, Gauss, kvr::AC4)
KVR_NOISE(kvriAddRandGauss_Direct_16s_C1IR, Kvr16s, Gauss, kvr::C1)
KVR_NOISE(kvriAddRandGauss_Direct_16s_C3IR, Kvr16s, Gauss, kvr::C3asC1)
KVR_NOISE(kvriAddRandGauss_Direct_16s_AC4IR, Kvr16s, Gauss, kvr::AC4)
KVR_NOISE(kvriAddRandGauss_Direct_32f_C1IR, Kvr32f, Gauss, kvr::C1)
KVR_NOISE(kvriAddRandGauss_Direct_32f_C3IR, Kvr32f, Gauss, kvr::C3asC1)
KVR_NOISE(kvriAddRandGauss_Direct_32f_AC4IR, Kvr32f, Gauss, kvr::AC4)
