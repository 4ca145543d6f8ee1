// kvri/colour/HSV.cpp: kvriRGBToHSV_*, kvriHSVToRGB_* for 8u and 16u, C3 and AC4 (alpha
// neither read nor written).
//
// Per pixel on the x87 unit in extended precision, with single-precision reciprocals; results
// go through the rounding step (nearest, ties to even), never through a conversion under the
// caller's rounding mode. H is coded on the full scale FS (255 or 65535) of the sample type:
// FS x hue / 360 degrees, FS and 0 both meaning red.
#include <cstring>

#include "common/sse.h"
#include "common/x87.h"
#include "kvri_colour.h"
#include "kvri/colour/model_walk.h"
#include "kvri/colour/hue_lanes.h"
#include "kvri/colour/round_sample.h"

namespace kvr {
namespace {
using x87::ext;

// Scale of a sample type: full scale, a sixth of it, and the single nearest 1 / FS.
template <class T> struct Scale;
template <> struct Scale<Kvr8u> {
  static constexpr int32_t kFS = 255;
  static constexpr double kSixth = 42.5;
  static constexpr float kRcp = 0.003921569f;  // slightly above 1/255
};
template <> struct Scale<Kvr16u> {
  static constexpr int32_t kFS = 65535;
  static constexpr double kSixth = 10922.5;
  static constexpr float kRcp = 1.5259022e-5f;  // slightly below 1/65535
};
constexpr float kRcp60 = 0.016666668f;

inline ext num(int32_t v) { return x87::from(v); }
inline ext num(double v) { return x87::from(v); }
inline ext num(float v) { return x87::from(v); }

// hue: the coded hue of a pixel that is not grey (mx > mn), from the differences of its samples
// to the maximum. Precedence when several samples are the maximum: B, then G, then R.
template <class T> int32_t hue(int32_t r, int32_t g, int32_t b, int32_t mx, int32_t d) {
  using S = Scale<T>;
  const ext rcp = x87::div(num(int32_t(1)), num(d));
  const ext rd = x87::mul(num(mx - r), rcp), gd = x87::mul(num(mx - g), rcp), bd = x87::mul(num(mx - b), rcp);
  ext h;
  if (b == mx) h = x87::sub(x87::add(num(int32_t(4)), gd), rd);
  else if (g == mx) h = x87::sub(x87::add(num(int32_t(2)), rd), bd);
  else h = x87::sub(bd, gd);
  ext hr = x87::mul(h, num(S::kSixth));
  if (hr < 0) hr = x87::add(hr, num(S::kFS));
  return int32_t(cc::round_step(hr));
}

// rgb_to_hsv: one pixel.
template <class T> void rgb_to_hsv(const int32_t c[3], int32_t o[3]) {
  using S = Scale<T>;
  const int32_t r = c[0], g = c[1], b = c[2];
  const int32_t mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const int32_t mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
  o[2] = mx;
  if (mx == 0 || mx == mn) {
    o[0] = o[1] = 0;
    return;
  }
  const int32_t d = mx - mn;
  o[1] = int32_t(cc::round_step(x87::mul(x87::div(num(d), num(mx)), num(S::kFS))));
  o[0] = hue<T>(r, g, b, mx, d);
}

// hsv_to_rgb: one pixel; H = FS is hue 0. The sector i = floor(h) is taken exactly (no
// conversion under the rounding control); p, q and t use the integer V.
template <class T> void hsv_to_rgb(const int32_t c[3], int32_t o[3]) {
  using S = Scale<T>;
  const int32_t hh = c[0], ss = c[1], v = c[2];
  if (ss == 0) {
    o[0] = o[1] = o[2] = v;
    return;
  }
  const ext k = num(S::kRcp);
  const ext s = x87::mul(num(ss), k);
  const ext h = hh == S::kFS ? num(int32_t(0)) : x87::mul(x87::mul(x87::mul(num(hh), num(int32_t(360))), k), num(kRcp60));
  const ext fi = cc::floor_exact(h);
  int i = int(x87::i32(fi));
  if (i < 0) i = 0;
  if (i > 5) i = 5;
  const ext f = x87::sub(h, fi), one = num(int32_t(1)), vv = num(v);
  const int32_t p = int32_t(cc::round_step(x87::mul(vv, x87::sub(one, s))));
  const int32_t q = int32_t(cc::round_step(x87::mul(vv, x87::sub(one, x87::mul(s, f)))));
  const int32_t t = int32_t(cc::round_step(x87::mul(vv, x87::sub(one, x87::mul(s, x87::sub(one, f))))));
  const int32_t tab[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  o[0] = tab[i][0], o[1] = tab[i][1], o[2] = tab[i][2];
}

#if KVR_LANES
// hue_of: the element's hue of an 8-bit pixel that is not grey (the ties of the lanes).
int hue_of(int r, int g, int b, int mx, int d) { return hue<Kvr8u>(r, g, b, mx, d); }
#endif
}  // namespace

void innerRGBToHSV_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, rgb_to_hsv<Kvr8u>);
}
void innerHSVToRGB_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, hsv_to_rgb<Kvr8u>);
}
void innerRGBToHSV_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, rgb_to_hsv<Kvr16u>);
}
void innerHSVToRGB_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, hsv_to_rgb<Kvr16u>);
}

// The 8-bit encoder on the lanes (x86_64). As for HLS (HLS.cpp), the element runs under nearest
// and 64-bit precision whatever the caller's word, so its result is a function of the samples,
// computed by the lanes (hue_lanes.cpp; compared with the element over all 2^24 inputs on every
// target in the tests). With D = mx - mn:
// - V = mx; S = 255 D / mx rounded twice to 64 bits: to nearest, ties to even, as HLS's first
//   saturation (at a half, D / mx = (2n + 1) / 510 and the product rounds back to n + 1/2).
// - H = 42.5 diff / D + offset, where diff is the difference of the two other samples; every
//   step rounds to 64 bits and no constant is biased, so a value off a half by at least
//   1 / (2D) rounds to nearest, but a half goes either way with the roundings of the reciprocal
//   and the three products. Those lanes (about 2% of all inputs) take the element's hue, once
//   per call and per distinct hue key (cc::HueTies).
// Unmasked exceptions keep the call on the x87 unit (sse::path_for), where they are raised.
void myRGBToHSV_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int stride) {
#if KVR_LANES
  const unsigned cw = x87::cw();
  if (sse::path_for(cw) != sse::Path::X87) {
    x87::MaskedScope nearest(x87::kRcNearest | x87::kPc64, x87::kRcMask | x87::kPcMask);  // the ties' element
    sse::Scope lanes(cw);
    cc::HueTies ties{hue_of, {}};
    cc::hue_rows(cc::HueModel::HSV, pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, stride, &ties);
    return;
  }
#endif
  cc::model_rows(innerRGBToHSV_8u_C3R, pSrc, srcStep, pDst, dstStep, roiSize, stride);
}
void myHSVToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int stride) {
  cc::model_rows(innerHSVToRGB_8u_C3R, pSrc, srcStep, pDst, dstStep, roiSize, stride);
}
void myRGBToHSV_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int stride) {
  cc::model_rows(innerRGBToHSV_16u_C3R, pSrc, srcStep, pDst, dstStep, roiSize, stride);
}
void myHSVToRGB_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int stride) {
  cc::model_rows(innerHSVToRGB_16u_C3R, pSrc, srcStep, pDst, dstStep, roiSize, stride);
}

}  // namespace kvr

KVR_MODEL(kvriRGBToHSV_8u_C3R, Kvr8u, myRGBToHSV_8u_C3R, 3)
KVR_MODEL(kvriRGBToHSV_8u_AC4R, Kvr8u, myRGBToHSV_8u_C3R, 4)
KVR_MODEL(kvriHSVToRGB_8u_C3R, Kvr8u, myHSVToRGB_8u_C3R, 3)
KVR_MODEL(kvriHSVToRGB_8u_AC4R, Kvr8u, myHSVToRGB_8u_C3R, 4)
KVR_MODEL(kvriRGBToHSV_16u_C3R, Kvr16u, myRGBToHSV_16u_C3R, 3)
KVR_MODEL(kvriRGBToHSV_16u_AC4R, Kvr16u, myRGBToHSV_16u_C3R, 4)
KVR_MODEL(kvriHSVToRGB_16u_C3R, Kvr16u, myHSVToRGB_16u_C3R, 3)
KVR_MODEL(kvriHSVToRGB_16u_AC4R, Kvr16u, myHSVToRGB_16u_C3R, 4)
