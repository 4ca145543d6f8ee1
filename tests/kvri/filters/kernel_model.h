// tests/kvri/filters/kernel_model.h: the model of the filters with a caller's kernel, written
// from their definition (destination pixel (x, y) takes kernel element (i, j) times source
// pixel (x + ax - j, y + ay - i), the window swept from its top-left pixel and each product
// added in long double, which is x87 arithmetic under the live control word on both flavours),
// and a runner that compares a call with it over a bordered random source.
#ifndef KVR_TESTS_KVRI_FILTERS_KERNEL_MODEL_H
#define KVR_TESTS_KVRI_FILTERS_KERNEL_MODEL_H

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <type_traits>
#include <vector>

#include "kvr_types.h"
#include "support/bordered.h"
#include "support/image.h"

namespace kvrtest::filt {

static_assert(LDBL_MANT_DIG == 64, "the model adds in x87 extended precision");

struct Win {
  int kw, kh, ax, ay;
};
// margins: the pixels around the ROI the window reaches (none on a side it does not reach).
inline Margins margins(const Win& w) {
  auto pos = [](int v) { return v > 0 ? v : 0; };
  return {pos(w.kw - 1 - w.ax), pos(w.kh - 1 - w.ay), pos(w.ax), pos(w.ay)};
}

// model_sum: the sequential extended sum of output (x, y, c), kernel k of kw x kh values.
template <class T, class K, class S>
long double model_sum(const S& src, int x, int y, int c, const std::vector<K>& k, const Win& w) {
  long double acc = 0.0L;
  size_t i = k.size();
  for (int r = 0; r < w.kh; ++r)
    for (int q = 0; q < w.kw; ++q) {
      --i;
      const long double kv = k[i];
      const long double sv = src.get(x - (w.kw - 1 - w.ax) + q, y - (w.kh - 1 - w.ay) + r, c);
      acc = acc + kv * sv;
    }
  return acc;
}

// model_out: the conversion of a sum to the destination type.
template <class T> T model_out(long double s) {
  if constexpr (std::is_same_v<T, Kvr8u>) {
    if (!(s <= 255.0L)) return 255;
    if (s < 0.0L) return 0;
    return T(std::rint(s));
  } else if constexpr (std::is_same_v<T, Kvr16s>) {
    if (!(s <= 32767.0L)) return 32767;
    if (s < -32768.0L) return -32768;
    return T(std::rint(s));
  } else {
    return float(s);
  }
}

// Random samples: 8u and 16s over the whole range with the extremes frequent; 32f with
// exponents from 2^-12 to 2^12, either sign, and now and then a zero, an infinity or a NaN
// when `specials`.
template <class T> T random_sample(std::mt19937& g, bool specials) {
  if constexpr (std::is_same_v<T, Kvr8u>) {
    const uint32_t r = g();
    return (r & 7) == 0 ? T((r >> 3) & 1 ? 255 : 0) : T(r >> 8);
  } else if constexpr (std::is_same_v<T, Kvr16s>) {
    const uint32_t r = g();
    return (r & 7) == 0 ? T((r >> 3) & 1 ? 32767 : -32768) : T(r >> 8);
  } else {
    const uint32_t r = g();
    if (specials && (r & 63) == 0) {
      const float sp[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN};
      return sp[(r >> 6) % 5];
    }
    return std::ldexp(float(int32_t(g() >> 8) - (1 << 23)) / float(1 << 23), int((r >> 8) % 25) - 12);
  }
}
// random_kernel: n floats, mostly with full significands in -2..2, some small integers.
inline std::vector<float> random_kernel(size_t n, std::mt19937& g) {
  std::vector<float> k(n);
  for (float& v : k) {
    const uint32_t r = g();
    v = (r & 3) == 0 ? float(int(r >> 2) % 5 - 2) : float(int32_t(g() >> 7) - (1 << 24)) / float(1 << 23);
  }
  return k;
}

// Call: the function under test with the source ROI and step, the destination and the ROI.
template <class T> using Call = std::function<KvrStatus(const T*, int, T*, int, KvriSize)>;

// Model: the expected value of output sample (x, y, c) from the bordered source.
template <class T> using Model = std::function<T(const Bordered<T>&, int, int, int)>;
// kernel_model: the float-kernel model, the sum converted by model_out.
template <class T> Model<T> kernel_model(const std::vector<float>& k, const Win& w) {
  return [&k, w](const Bordered<T>& src, int x, int y, int c) { return model_out<T>(model_sum<T>(src, x, y, c, k, w)); };
}

// matches_model: a w x h ROI of P samples a pixel (C filtered) against a model of window w,
// the source bordered as the window needs and random (AC4 alpha a NaN or all-ones pattern
// that must not count), the destination padded with canaries that must not change outside the
// filtered samples.
template <class T>
::testing::AssertionResult matches_model(int width, int height, int P, int C, const Win& w, const Call<T>& call,
                                         const Model<T>& model, uint32_t seed, bool specials = false) {
  std::mt19937 g(seed);
  Bordered<T> src(width, height, P, margins(w), GuardPage::Side::End, int(seed % 3) * int(sizeof(T)));
  src.fill([&](int, int, int c) -> T {
    if (c == 3 && C == 3) {
      if constexpr (std::is_same_v<T, Kvr32f>) return NAN;
      else return T(-1);
    }
    return random_sample<T>(g, specials);
  });
  Image<T> dst(width, height, P, int(seed % 2) * 4 * int(sizeof(T)));
  const KvrStatus st = call(src.roi(), src.step(), dst.roi(), dst.step(), {width, height});
  if (st != kvrStatusOk) return ::testing::AssertionFailure() << "status " << st;
  return dst.check(C, [&](int x, int y, int c) { return model(src, x, y, c); });
}

}  // namespace kvrtest::filt

#endif  // KVR_TESTS_KVRI_FILTERS_KERNEL_MODEL_H
