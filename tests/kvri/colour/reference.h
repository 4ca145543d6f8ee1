// tests/kvri/colour/reference.h: independent models of the integer colour conversions, written
// from the formulas with 64-bit floor division and explicit clamps (no code shared with the
// library), and small helpers for planar test images.
#ifndef KVR_TESTS_COLOUR_REFERENCE_H
#define KVR_TESTS_COLOUR_REFERENCE_H

#include <array>
#include <cfenv>
#include <cstring>
#include <functional>
#include <utility>
#include <cstdint>
#include <memory>
#include <vector>

#include "support/fpu.h"
#include "support/image.h"

namespace ref {

using Px = std::array<int, 3>;

// fdiv: floor(v / 2^n) by division (not a shift), for any sign.
inline int64_t fdiv(int64_t v, int n) {
  const int64_t d = int64_t(1) << n;
  int64_t q = v / d;
  if ((v % d) != 0 && v < 0) --q;
  return q;
}
inline int clip(int64_t v) { return int(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// ---- YCbCr --------------------------------------------------------------------------------------
inline int ycc_y(int64_t r, int64_t g, int64_t b) { return int(fdiv(16843 * r + 33030 * g + 6423 * b + 1081344, 16)); }
// Chroma of n pixels summed (r, g, b) with the offset `off` and shift `sh`.
inline int ycc_cb(int64_t r, int64_t g, int64_t b, int64_t off, int sh) {
  return int(fdiv(-9699 * r - 19071 * g + 28770 * b + off, sh));
}
inline int ycc_cr(int64_t r, int64_t g, int64_t b, int64_t off, int sh) {
  return int(fdiv(28770 * r - 24117 * g - 4653 * b + off, sh));
}
inline Px ycc_enc(Px p) {
  return {ycc_y(p[0], p[1], p[2]), ycc_cb(p[0], p[1], p[2], 8421376, 16), ycc_cr(p[0], p[1], p[2], 8421376, 16)};
}
// Decoder: 1.164 (Y - 16) + ..., floored, clamped.
inline Px ycc_dec(Px c) {
  const int64_t y = 76284 * int64_t(c[0] - 16), u = c[1] - 128, v = c[2] - 128;
  return {clip(fdiv(y + 104595 * v, 16)), clip(fdiv(y - 25690 * u - 53281 * v, 16)), clip(fdiv(y + 132186 * u, 16))};
}
// The 4:2:2 decoder with its own combined offsets.
inline Px ycc422_dec(int64_t y, int64_t cb, int64_t cr) {
  return {clip(fdiv(76284 * y + 104595 * cr - 14608761, 16)), clip(fdiv(76284 * y - 25690 * cb - 53281 * cr + 8887730, 16)),
          clip(fdiv(76284 * y + 132186 * cb - 18140365, 16))};
}

// ---- YUV ------------------------------------------------------------------------------------------
inline int64_t yuv_s(Px p) { return 19595 * int64_t(p[0]) + 38470 * int64_t(p[1]) + 7471 * int64_t(p[2]); }
// U and V of m pixels: sums of B (or R) and of S, rounding term rt, final shift sh.
inline int yuv_u(int64_t sb, int64_t ss, int64_t rt, int sh) { return int(fdiv(fdiv(sb * 65536 - ss + rt, 16) * 32244, sh)) + 128; }
inline int yuv_v(int64_t sr, int64_t ss, int64_t rt, int sh) { return clip(fdiv(fdiv(sr * 65536 - ss + rt, 16) * 57475, sh) + 128); }
inline Px yuv_enc(Px p) {
  const int64_t s = yuv_s(p);
  return {int(s / 65536), yuv_u(p[2], s, 32767, 16), yuv_v(p[0], s, 32767, 16)};
}
inline Px yuv_dec(Px c, bool planar = false) {
  const int64_t k = planar ? 1 : 0;
  const int64_t y = int64_t(c[0]) * 65536, u = c[1] - 128, v = c[2] - 128;
  return {clip(fdiv(y + (74711 - k) * v, 16)), clip(fdiv(y - (25821 - k) * u - (38076 - k) * v, 16)),
          clip(fdiv(y + (133169 - k) * u, 16))};
}

// ---- packed 16-bit words -----------------------------------------------------------------------
// fmt 0: 565, 1: 555, 2: 444; bgr false puts R in the low field.
inline uint16_t pack(Px p, int fmt, bool bgr) {
  const int lo = bgr ? p[2] : p[0], hi = bgr ? p[0] : p[2], g = p[1];
  switch (fmt) {
    case 0: return uint16_t((lo / 8) + (g / 4) * 32 + (hi / 8) * 2048);
    case 1: return uint16_t((lo / 8) + (g / 8) * 32 + (hi / 8) * 1024);
    default: return uint16_t((lo / 16) + (g / 16) * 16 + (hi / 16) * 256);
  }
}

}  // namespace ref

namespace kvrtest {

// Geometry of a model test: every width 1..70 with two heights, a start offset and a padding
// that change with the width (pad 0 makes the rows contiguous), 1x1 and a taller image.
struct Geo {
  int w, h, align, pad;
};
inline std::vector<Geo> geometries() {
  std::vector<Geo> g;
  for (int w = 1; w <= 70; ++w)
    for (int h : {1, 3}) g.push_back({w, h, w % 16, (w % 3 == 0) ? 0 : (w % 5) + 1});
  g.push_back({1, 1, 0, 0});
  g.push_back({17, 8, 3, 0});
  return g;
}
// val: 8-bit sample data with the extremes mixed in.
inline uint8_t val(int x, int y, int c, int salt) { return spread<uint8_t>(x, y, c, salt); }

// Plane3: three one-channel planes of one size (and so one step), each ending at a guard page.
struct Plane3 {
  std::unique_ptr<Image<uint8_t>> p[3];
  Plane3(int w, int h, int pad, int align) {
    for (auto& q : p) q = std::make_unique<Image<uint8_t>>(w, h, 1, pad, align);
  }
  int step() const { return p[0]->step(); }
  uint8_t* ptr(int c) const { return p[c]->roi(); }
};

// Planes420: a Y plane of w x h and two chroma planes of (w + 1) / 2 samples by h rows
// (4:2:2) or (h + 1) / 2 rows (4:2:0), each with a step and a start offset of its own.
struct Planes420 {
  std::unique_ptr<Image<uint8_t>> p[3];
  int steps[3];
  Planes420(int w, int h, int pad, int align, bool halfHeight) {
    const int cw = (w + 1) / 2, chh = halfHeight ? (h + 1) / 2 : h;
    p[0] = std::make_unique<Image<uint8_t>>(w, h, 1, pad, align);
    p[1] = std::make_unique<Image<uint8_t>>(cw, chh, 1, pad + 1, (align + 1) % 16);
    p[2] = std::make_unique<Image<uint8_t>>(cw, chh, 1, pad + 3, (align + 2) % 16);
  }
  const int* step_array() {
    for (int c = 0; c < 3; ++c) steps[c] = p[c]->step();
    return steps;
  }
  uint8_t* ptr(int c) const { return p[c]->roi(); }
};

// chroma422: the (Y, first chroma, second chroma) a 4:2:2 decoder uses for pixel x of a packed
// row: pairs share theirs; an odd last pixel borrows the second chroma byte before its Y; a
// row of one pixel uses its one chroma byte twice.
inline ref::Px chroma422(const Image<uint8_t>& s, int x, int y) {
  const int w = s.width();
  if (w == 1) return {s.get(0, y, 0), s.get(0, y, 1), s.get(0, y, 1)};
  if (x % 2 == 1) return {s.get(x, y, 0), s.get(x - 1, y, 1), s.get(x, y, 1)};
  if (x + 1 < w) return {s.get(x, y, 0), s.get(x, y, 1), s.get(x + 1, y, 1)};
  return {s.get(x, y, 0), s.get(x, y, 1), s.get(x - 1, y, 1)};
}

// gather: the m pixels of 4:2:0 chroma sample (j, i) (those with x >> 1 == j, y >> 1 == i in a
// w x h image) and their sums of R, G, B and of the YUV luma sums.
struct Sub {
  int m;
  int64_t r, g, b, s;
};
template <class PxAt> inline Sub gather(PxAt px, int w, int h, int j, int i) {
  Sub s{0, 0, 0, 0, 0};
  for (int y = 2 * i; y < 2 * i + 2 && y < h; ++y)
    for (int x = 2 * j; x < 2 * j + 2 && x < w; ++x) {
      const ref::Px p = px(x, y);
      ++s.m, s.r += p[0], s.g += p[1], s.b += p[2], s.s += ref::yuv_s(p);
    }
  return s;
}

// ErrCase: a call with one argument spoiled and the status it must return. expect_errors runs
// each with the destination buffers filled with 0x5A and checks that they stay so.
struct ErrCase {
  const char* what;
  std::function<KvrStatus()> call;
  KvrStatus want;
};
inline void expect_errors(const std::vector<ErrCase>& k, std::initializer_list<std::pair<void*, size_t>> bufs) {
  for (const ErrCase& c : k) {
    for (const auto& b : bufs) std::memset(b.first, 0x5A, b.second);
    EXPECT_EQ(c.call(), c.want) << c.what;
    for (const auto& b : bufs)
      for (size_t i = 0; i < b.second; ++i) ASSERT_EQ(static_cast<const uint8_t*>(b.first)[i], 0x5A) << c.what;
  }
}

// check_layouts: a colour-model conversion in its C3 and AC4 forms over a w x h image from
// gen(x, y, c) (AC4 source alpha holds data), run under the caller word cw set through the x87
// layer alone or through fesetround (which also sets the SSE rounding), against model(in)
// computed afterwards under the default mode; the caller's word must come back unchanged and
// the destination alpha stay as it was.
template <class T> using ModelFn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
template <class T, class M, class G>
void check_layouts(ModelFn<T> c3, ModelFn<T> ac4, M model, G gen, int w, int h, unsigned cw, bool fe) {
  for (int ch : {3, 4}) {
    Image<T> s(w, h, ch, 2 * sizeof(T), 1), d(w, h, ch, 3 * sizeof(T), 6);
    s.fill([&](int x, int y, int c) { return gen(x, y, c); });
    if (fe) fesetround(cw == kCwUp ? FE_UPWARD : (cw == kCwChop ? FE_TOWARDZERO : (cw == kCwDown ? FE_DOWNWARD : FE_TONEAREST)));
    else set_cw(cw);
    const unsigned before = get_cw();
    const KvrStatus st = (ch == 3 ? c3 : ac4)(s.roi(), s.step(), d.roi(), d.step(), {w, h});
    const unsigned after = get_cw();
    fesetround(FE_TONEAREST);
    set_cw(kCwDefault);
    ASSERT_EQ(st, kvrStatusOk);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(d.check(3, [&](int x, int y, int c) -> T {
      const std::array<long double, 3> in{(long double)s.get(x, y, 0), (long double)s.get(x, y, 1), (long double)s.get(x, y, 2)};
      return T(model(in)[c]);
    })) << "channels " << ch << " cw " << std::hex << cw << (fe ? " fesetround" : "");
  }
}
// run1: one pixel through a colour-model conversion (steps of one pixel, a 1x1 ROI).
template <class T> std::array<T, 3> run1(ModelFn<T> f, std::array<T, 3> in) {
  std::array<T, 3> d{};
  EXPECT_EQ(f(in.data(), 3 * sizeof(T), d.data(), 3 * sizeof(T), {1, 1}), kvrStatusOk);
  return d;
}
// unit_sample: test data for a type: spread integers with the extremes, or 32f values in 0..1
// with a few beyond.
template <class T> T unit_sample(int x, int y, int c, int salt) {
  if constexpr (std::is_same_v<T, float>) return float(spread<uint16_t>(x, y, c, salt)) / 60000.0f;
  else return spread<T>(x, y, c, salt);
}

}  // namespace kvrtest

#endif  // KVR_TESTS_COLOUR_REFERENCE_H
