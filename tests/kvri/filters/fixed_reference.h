// tests/kvri/filters/fixed_reference.h: the fixed filters written from their definitions, for
// the tests: the masks (rows top to bottom, not mirrored), the divisors and the exact integer
// result with its rounding and saturation.
#ifndef KVR_TESTS_FILTERS_FIXED_REFERENCE_H
#define KVR_TESTS_FILTERS_FIXED_REFERENCE_H

#include <cstdint>
#include <limits>

#include "kvr_types.h"
#include "support/image.h"

namespace kvrtest {

enum class F { PrewittVert, SobelVert, PrewittHoriz, SobelHoriz, RobertsUp, RobertsDown, Sharpen, Laplace, Gauss, Hipass, Lowpass };
constexpr bool has_mask(F f) { return f == F::Laplace || f == F::Gauss || f == F::Hipass || f == F::Lowpass; }

struct FixedMask {
  int n;         // 3 or 5 (Roberts: 0)
  int w[25];     // row-major, top row first, left column first
  int div;       // 1, 8, 16, 9, 25 or 571
};

inline FixedMask mask_of(F f, bool five) {
  switch (f) {
    case F::PrewittVert: return {3, {1, 0, -1, 1, 0, -1, 1, 0, -1}, 1};
    case F::SobelVert: return {3, {1, 0, -1, 2, 0, -2, 1, 0, -1}, 1};
    case F::PrewittHoriz: return {3, {-1, -1, -1, 0, 0, 0, 1, 1, 1}, 1};
    case F::SobelHoriz: return {3, {-1, -2, -1, 0, 0, 0, 1, 2, 1}, 1};
    case F::Sharpen: return {3, {-1, -1, -1, -1, 16, -1, -1, -1, -1}, 8};
    case F::Laplace:
    case F::Hipass:
      if (!five) return {3, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1};
      if (f == F::Laplace)
        return {5, {-1, -3, -4, -3, -1, -3, 0, 6, 0, -3, -4, 6, 20, 6, -4, -3, 0, 6, 0, -3, -1, -3, -4, -3, -1}, 1};
      return {5, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 24, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 1};
    case F::Gauss:
      if (!five) return {3, {1, 2, 1, 2, 4, 2, 1, 2, 1}, 16};
      return {5, {2, 7, 12, 7, 2, 7, 31, 52, 31, 7, 12, 52, 127, 52, 12, 7, 31, 52, 31, 7, 2, 7, 12, 7, 2}, 571};
    case F::Lowpass:
      if (!five) return {3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9};
      return {5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 25};
    default: return {0, {}, 1};
  }
}

// floor_div: floor(a / b) for b > 0.
constexpr int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// divide: v / d rounded as the filters round: half to even for 8 and 16, to nearest for the
// odd divisors (which never meet a tie).
constexpr int64_t divide(int64_t v, int64_t d) {
  if (d == 1) return v;
  if (d == 8 || d == 16) {
    const int64_t q = floor_div(v, d), r = v - q * d;
    if (2 * r > d || (2 * r == d && (q & 1))) return q + 1;
    return q;
  }
  return floor_div(2 * v + d, 2 * d);
}
template <class T> constexpr T saturate(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  return T(v < lo ? lo : (v > hi ? hi : v));
}

// fixed_exact: the unrounded filter value at one sample; at(dx, dy) reads the same channel of the
// pixel (dx, dy) away from the destination pixel.
template <class At> int64_t fixed_exact(F f, bool five, At at) {
  if (f == F::RobertsUp) return int64_t(at(0, 0)) - at(1, -1);
  if (f == F::RobertsDown) return int64_t(at(0, 0)) - at(-1, -1);
  const FixedMask m = mask_of(f, five);
  const int r = m.n / 2;
  int64_t v = 0;
  for (int j = 0; j < m.n; ++j)
    for (int i = 0; i < m.n; ++i) v += int64_t(m.w[j * m.n + i]) * at(i - r, j - r);
  return v;
}
template <class T, class At> T fixed_ref(F f, bool five, At at) {
  const FixedMask m = mask_of(f, five);
  return saturate<T>(divide(fixed_exact(f, five, at), f == F::RobertsUp || f == F::RobertsDown ? 1 : m.div));
}
// border: pixels the filter reads around the ROI on each side.
constexpr int border(F f, bool five) { return five && has_mask(f) ? 2 : 1; }

// Bordered: a source with `left`, `top`, `right` and `bottom` border pixels around a w x h ROI;
// roi() is its first ROI pixel and at(x, y, c) reads relative to it.
template <class T> struct Bordered {
  Bordered(int w, int h, int ch, int left, int top, int right, int bottom, int pad = 0, Guard g = Guard::End)
      : img(w + left + right, h + top + bottom, ch, pad, kAbut, g), l(left), t(top), c(ch) {}
  Image<T> img;
  int l, t, c;
  const T* roi() const { return reinterpret_cast<const T*>(reinterpret_cast<const uint8_t*>(img.roi()) + img.offset(l, t, 0) - img.offset(0, 0, 0)); }
  T at(int x, int y, int ch) const { return img.get(x + l, y + t, ch); }
};

}  // namespace kvrtest

#endif  // KVR_TESTS_FILTERS_FIXED_REFERENCE_H
