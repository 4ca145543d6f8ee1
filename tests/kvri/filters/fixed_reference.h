// tests/kvri/filters/fixed_reference.h: the fixed filters written from their definitions, for
// the tests: the masks (rows top to bottom, not mirrored), the divisors and the exact integer
// result with its rounding and saturation.
#ifndef KVR_TESTS_FILTERS_FIXED_REFERENCE_H
#define KVR_TESTS_FILTERS_FIXED_REFERENCE_H

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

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


// ---- 32f -----------------------------------------------------------------------------------------
// rnd: the rounding to single of a long double value under the x87 control word. The value
// passes through a volatile long double, because GCC narrows (float)(a - b) of floats widened
// to long double into a single-precision SSE subtraction, which ignores the x87 rounding control.
inline float rnd(long double v) {
  volatile long double t = v;
  return float(t);
}
inline float f32c(uint32_t b) {
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}

// ref32f: one 32f result in the bracketing of its path, every sum in long double and rounded
// where the filter stores (work or ring rows, then the destination). ch is the layout's channel
// count (4 for AC4). Not for Hipass and Lowpass 5x5, whose running sums ref32f_sliding models.
inline float ref32f(F f, bool five, int ch, const Bordered<float>& s, int x, int y, int c) {
  using LD = long double;
  auto v = [&](int dx, int dy) { return LD(s.at(x + dx, y + dy, c)); };
  const bool ac4 = ch == 4;
  auto colV = [&](int dx, bool sobel) {  // the dispatchers' column results
    LD t = v(dx, -1) + v(dx, 0);
    if (sobel) t = t + v(dx, 0);
    return LD(rnd(t + v(dx, 1)));
  };
  auto rowR = [&](int dy, bool sobel) {  // the rings' row sums
    LD t = v(-1, dy) + v(0, dy);
    if (sobel) t = t + v(0, dy);
    return LD(rnd(t + v(1, dy)));
  };
  auto rowD = [&](int dy) { return LD(rnd(v(-1, dy) - v(1, dy))); };
  const LD c0 = v(0, 0);
  switch (f) {
    case F::PrewittVert:
      if (ac4) return rnd((rowD(-1) + rowD(0)) + rowD(1));
      return rnd(colV(-1, false) - colV(1, false));
    case F::SobelVert:
      if (ac4) return rnd(((rowD(-1) + rowD(1)) + rowD(0)) + rowD(0));
      return rnd(colV(-1, true) - colV(1, true));
    case F::PrewittHoriz:
    case F::SobelHoriz: {
      const bool sobel = f == F::SobelHoriz;
      if (ac4) return rnd(rowR(1, sobel) - rowR(-1, sobel));
      const LD l = rnd(v(-1, 1) - v(-1, -1)), m = rnd(v(0, 1) - v(0, -1)), r = rnd(v(1, 1) - v(1, -1));
      LD t = l + m;
      if (sobel) t = t + m;
      return rnd(t + r);
    }
    case F::RobertsUp: return rnd(c0 - v(1, -1));
    case F::RobertsDown: return rnd(c0 - v(-1, -1));
    case F::Sharpen: return rnd((((LD(17.0f) * c0 - rowR(-1, false)) - rowR(0, false)) - rowR(1, false)) * LD(0.125f));
    case F::Laplace:
    case F::Hipass:
      if (!five) {
        if (ac4) return rnd(((LD(9.0f) * c0 - rowR(-1, false)) - rowR(0, false)) - rowR(1, false));
        return rnd(LD(9.0f) * c0 - ((colV(-1, false) + colV(0, false)) + colV(1, false)));
      }
      break;
    case F::Gauss:
      if (!five) return rnd((((rowR(-1, true) + rowR(1, true)) + rowR(0, true)) + rowR(0, true)) * LD(0.0625f));
      break;
    case F::Lowpass:
      if (!five) return rnd(((rowR(-1, false) + rowR(0, false)) + rowR(1, false)) * LD(f32c(0x3DE38E37u)));
      break;
  }
  // Laplace and Gauss 5x5: three responses per source row, each its non-zero terms from s(-2)
  // to s(2) summed unrounded, then (((outer + inner) + centre) + inner) + outer.
  const bool gauss = f == F::Gauss;
  const float wl[3][5] = {{-1, -3, -4, -3, -1}, {-3, 0, 6, 0, -3}, {-4, 6, 20, 6, -4}};
  const float wg[3][5] = {{f32c(0x3B658C54u), f32c(0x3C48DACAu), f32c(0x3CAC293Fu), f32c(0x3C48DACAu), f32c(0x3B658C54u)},
                          {f32c(0x3C48DACAu), f32c(0x3D5E5FF2u), f32c(0x3DBA8204u), f32c(0x3D5E5FF2u), f32c(0x3C48DACAu)},
                          {f32c(0x3CAC293Fu), f32c(0x3DBA8204u), f32c(0x3E63C13Cu), f32c(0x3DBA8204u), f32c(0x3CAC293Fu)}};
  auto resp = [&](int k, int dy) {
    const float* w = gauss ? wg[k] : wl[k];
    bool first = true;
    LD t = 0;
    for (int d = 0; d < 5; ++d) {
      if (w[d] == 0) continue;
      const LD term = LD(w[d]) * v(d - 2, dy);
      t = first ? term : t + term;
      first = false;
    }
    return LD(rnd(t));
  };
  return rnd((((resp(0, -2) + resp(1, -1)) + resp(2, 0)) + resp(1, 1)) + resp(0, 2));
}

// ref32f_sliding: the Hipass or Lowpass 5x5 result of every ROI sample, by the running sums:
// row sums along each source row from an accumulator of columns -2..1 (add x+2, store, subtract
// x-2), the column sum S of five row sums for the first row and slid down after it (C1:
// S - R(y-3) rounded, then + the unrounded new row sum rounded; C3/AC4: both in one rounding).
inline std::vector<float> ref32f_sliding(bool hipass, int ch, const Bordered<float>& s, int w, int h) {
  using LD = long double;
  const int used = ch == 4 ? 3 : ch;
  std::vector<float> out(size_t(w) * size_t(h) * size_t(used));
  for (int c = 0; c < used; ++c) {
    // acc[y'][x]: the unrounded running sum of source row y' at column x; R its rounding.
    std::vector<std::vector<LD>> acc(size_t(h + 4), std::vector<LD>(size_t(w)));
    for (int yy = -2; yy < h + 2; ++yy) {
      LD a = ((LD(s.at(-2, yy, c)) + s.at(-1, yy, c)) + s.at(0, yy, c)) + s.at(1, yy, c);
      for (int x = 0; x < w; ++x) {
        a = a + s.at(x + 2, yy, c);
        acc[size_t(yy + 2)][size_t(x)] = a;
        a = a - s.at(x - 2, yy, c);
      }
    }
    auto R = [&](int yy, int x) { return LD(rnd(acc[size_t(yy + 2)][size_t(x)])); };
    for (int x = 0; x < w; ++x) {
      LD S = rnd((((R(-2, x) + R(-1, x)) + R(0, x)) + R(1, x)) + R(2, x));
      for (int y = 0; y < h; ++y) {
        if (y > 0) {
          if (ch == 1) S = rnd(LD(rnd(S - R(y - 3, x))) + acc[size_t(y + 4)][size_t(x)]);
          else S = rnd((S - R(y - 3, x)) + acc[size_t(y + 4)][size_t(x)]);
        }
        out[(size_t(y) * size_t(w) + size_t(x)) * size_t(used) + size_t(c)] =
            hipass ? rnd(LD(25.0f) * s.at(x, y, c) - S) : rnd(S * LD(f32c(0x3D23D70Au)));
      }
    }
  }
  return out;
}

// value32: a float over a wide range of magnitudes (sums that round, and sums exact in
// extended precision but not in single), small integers, zeros of both signs and, when
// `specials`, now and then an infinity or a NaN.
inline float value32(uint32_t h, bool specials = true) {
  switch (h % 23) {
    case 0: return 0.0f;
    case 1: return -0.0f;
    case 2: return specials ? f32c(0x7F800000u) : 1.0f;
    case 3: return specials ? f32c(0x7FC00001u) : -1.0f;
    case 4: return float(int(h >> 20) - 2048);
    default: {
      const uint32_t e = 100 + (h >> 3) % 56;  // 2^-27 .. 2^28
      return f32c(((h >> 31) << 31) | (e << 23) | ((h * 2654435761u) & 0x7FFFFF));
    }
  }
}
// same_float: a and b as bits, or both NaN (which NaN survives an operation is the unit's).
inline bool same_float(uint32_t a, uint32_t b) {
  return a == b || ((a & 0x7FFFFFFFu) > 0x7F800000u && (b & 0x7FFFFFFFu) > 0x7F800000u);
}

}  // namespace kvrtest

#endif  // KVR_TESTS_FILTERS_FIXED_REFERENCE_H
