// tests/kvri/filters/conv_model.h: the convolutions' model from their definition: the exact full
// convolution of two images per channel (long double, exact for the integer data and the
// small-integer floats the tests use), random operands, and a comparison of a result image with
// the model through a per-form rule.
#ifndef KVR_TESTS_KVRI_FILTERS_CONV_MODEL_H
#define KVR_TESTS_KVRI_FILTERS_CONV_MODEL_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <type_traits>
#include <vector>

#include "kvr_types.h"
#include "support/image.h"

namespace kvrtest::conv {

// An operand: w x h pixels of P samples, rows packed in `v` (no padding), and its image.
template <class T> struct Operand {
  int w, h, P;
  std::vector<T> v;
  T at(int x, int y, int c) const { return v[(size_t(y) * w + x) * P + c]; }
};
// random_operand: values in [lo, hi] (integers, also for 32f, so sums are exact where the
// tests want them), AC4 alpha a marker that must not count.
template <class T> Operand<T> random_operand(int w, int h, int P, int lo, int hi, std::mt19937& g) {
  Operand<T> o{w, h, P, std::vector<T>(size_t(w) * h * P)};
  for (size_t i = 0; i < o.v.size(); ++i)
    o.v[i] = P == 4 && i % 4 == 3 ? T(99) : T(lo + int(g() % uint32_t(hi - lo + 1)));
  return o;
}
// image_of: the operand in an Image with its own padded step (and canaries around it).
template <class T> std::unique_ptr<Image<T>> image_of(const Operand<T>& o, int pad) {
  auto im = std::make_unique<Image<T>>(o.w, o.h, o.P, pad);
  im->fill([&](int x, int y, int c) { return o.at(x, y, c); });
  return im;
}
// full: the exact full convolution sum at (x, y), channel c.
template <class T> long double full(const Operand<T>& a, const Operand<T>& b, int x, int y, int c) {
  long double s = 0;
  for (int j = 0; j < a.h; ++j)
    for (int i = 0; i < a.w; ++i) {
      const int u = x - i, v = y - j;
      if (u < 0 || u >= b.w || v < 0 || v >= b.h) continue;
      s += (long double)a.at(i, j, c) * (long double)b.at(u, v, c);
    }
  return s;
}
// scale: the integer forms' output of an exact float sum: single(sum) times the single rcp
// rounded to single (the in-place multiply), then rounded to nearest and saturated.
template <class T> T scaled(long double sum, float rcp) {
  const float f = float(sum);
  const float p = float((long double)f * (long double)rcp);
  const long double r = std::nearbyint((long double)p);
  constexpr long double lo = std::is_same_v<T, Kvr8u> ? 0 : -32768, hi = std::is_same_v<T, Kvr8u> ? 255 : 32767;
  return T(r < lo ? lo : r > hi ? hi : r);
}
inline float rcp_of(int d) { return float(double(1.0L / (long double)d)); }

}  // namespace kvrtest::conv

#endif  // KVR_TESTS_KVRI_FILTERS_CONV_MODEL_H
