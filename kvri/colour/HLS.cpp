// kvri/colour/HLS.cpp: kvriRGBToHLS_*, kvriHLSToRGB_* for 8u, 16u, 16s and 32f, C3 and AC4.
//
// Samples are normalised to the unit interval by the single-precision reciprocal k of the full
// scale (16s through its 16u equivalent x + 32768); 32f samples are the normalised values. All
// arithmetic is x87 extended; integer results take the rounding step, 32f results are stored
// as singles. k for 255 lies above 1/255, so pure 8u red has l slightly above one half and
// takes the second saturation formula; for 65535 it lies below.
#include "common/sat.h"
#include "common/sse.h"
#include "common/x87.h"
#include "kvri_colour.h"
#include "kvri/colour/model_walk.h"
#include "kvri/colour/hue_lanes.h"
#include "kvri/colour/round_sample.h"

namespace kvr {
namespace {
using x87::ext;

inline ext f(float v) { return x87::from(v); }
inline ext i(int32_t v) { return x87::from(v); }

// Unit<T>: the normalisation of a sample type and the store of a normalised result.
template <class T> struct Unit {
  static constexpr bool kFloat = std::is_same_v<T, Kvr32f>;
  static constexpr int32_t kFS = sizeof(T) == 1 ? 255 : 65535;
  static constexpr int32_t kOff = std::is_same_v<T, Kvr16s> ? 32768 : 0;
  static constexpr float kK = sizeof(T) == 1 ? 0.003921569f : 1.5259022e-5f;
  static ext norm(cc::Sample<T> x) {
    if constexpr (kFloat) return x87::ld(&x);
    else return x87::mul(i(x + kOff), f(kK));
  }
  // store: rounding step of v x FS (16s minus 32768), or the single.
  static cc::Sample<T> store(ext v) {
    if constexpr (kFloat) return x87::f32(v);
    else return cc::Sample<T>(sat<T>(cc::round_step(x87::mul(v, i(kFS))) - kOff));
  }
  // hue: an angle in degrees as stored: rounding step of h x FS x (1/360), or h x (1/360).
  static cc::Sample<T> store_hue(ext h) {
    const ext r360 = f(0.0027777778f);
    if constexpr (kFloat) return x87::f32(x87::mul(h, r360));
    else return cc::Sample<T>(sat<T>(cc::round_step(x87::mul(x87::mul(h, i(kFS)), r360)) - kOff));
  }
  static ext load_hue(cc::Sample<T> x) {
    if constexpr (kFloat) return x87::mul(x87::ld(&x), i(360));
    else return x87::mul(x87::mul(i(x + kOff), i(360)), f(kK));
  }
};

template <class T> void rgb_to_hls(const cc::Sample<T> c[3], cc::Sample<T> o[3]) {
  using U = Unit<T>;
  const ext r = U::norm(c[0]), g = U::norm(c[1]), b = U::norm(c[2]);
  const ext mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const ext mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
  const ext d = x87::sub(mx, mn), sum = x87::add(mx, mn), l = x87::mul(f(0.5f), sum);
  const bool grey = U::kFloat ? !(d > f(1.1920929e-7f)) : d == 0;
  ext h = i(0), s = i(0);
  if (!grey) {
    s = l <= 0.5L ? x87::div(d, sum) : x87::div(d, x87::sub(i(2), sum));
    const ext rcp = x87::div(i(1), d);
    if (r == mx) h = x87::mul(rcp, x87::mul(x87::sub(g, b), i(60)));  // r before g before b
    else if (g == mx) h = x87::add(x87::mul(rcp, x87::mul(x87::sub(b, r), i(60))), i(120));
    else h = x87::add(x87::mul(rcp, x87::mul(x87::sub(r, g), i(60))), i(240));
    if (h < 0) h = x87::add(h, i(360));
  }
  o[0] = U::store_hue(h);
  o[1] = U::store(l);
  o[2] = U::store(s);
}

// channel: the value of the channel function at angle x.
inline ext channel(ext m1, ext m2, ext x) {
  const ext r60 = f(0.016666668f);
  if (x < 60) return x87::add(m1, x87::mul(x87::mul(x87::sub(m2, m1), x), r60));
  if (x < 180) return m2;
  if (x < 240) return x87::add(m1, x87::mul(x87::mul(x87::sub(m2, m1), x87::sub(i(240), x)), r60));
  return m1;
}

template <class T> void hls_to_rgb(const cc::Sample<T> c[3], cc::Sample<T> o[3]) {
  using U = Unit<T>;
  const ext h = U::load_hue(c[0]), l = U::norm(c[1]), s = U::norm(c[2]);
  ext r = l, g = l, b = l;
  if (!(s == 0)) {
    const ext m2 = l <= 0.5L ? x87::mul(l, x87::add(i(1), s)) : x87::sub(x87::add(l, s), x87::mul(l, s));
    const ext m1 = x87::sub(x87::mul(i(2), l), m2);
    ext hr = x87::add(h, i(120));
    if (hr > 360.0L) hr = x87::sub(hr, i(360));  // the wrap test against the double 360
    ext hb = x87::sub(h, i(120));
    if (hb < 0) hb = x87::add(hb, i(360));
    r = channel(m1, m2, hr);
    g = channel(m1, m2, h);
    b = channel(m1, m2, hb);
  }
  o[0] = U::store(r);
  o[1] = U::store(g);
  o[2] = U::store(b);
}
}  // namespace

void innerRGBToHLS_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, rgb_to_hls<Kvr8u>);
}
void innerHLSToRGB_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, hls_to_rgb<Kvr8u>);
}
void innerRGBToHLS_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, rgb_to_hls<Kvr16u>);
}
void innerHLSToRGB_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, hls_to_rgb<Kvr16u>);
}
void innerRGBToHLS_16s_C3R(const Kvr16s* pSrc, Kvr16s* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, rgb_to_hls<Kvr16s>);
}
void innerHLSToRGB_16s_C3R(const Kvr16s* pSrc, Kvr16s* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, hls_to_rgb<Kvr16s>);
}
void innerRGBToHLS_32f_C3R(const Kvr32f* pSrc, Kvr32f* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, rgb_to_hls<Kvr32f>);
}
void innerHLSToRGB_32f_C3R(const Kvr32f* pSrc, Kvr32f* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, hls_to_rgb<Kvr32f>);
}

// The 8-bit encoder on the lanes (x86_64). The element runs under nearest and 64-bit precision
// whatever the caller's word, so its result is a function of the three samples, and the lanes
// compute that function in closed form (hue_lanes.cpp; compared with the element over all 2^24
// inputs on every target in the tests). With k the single above 1/255 (255k - 1 = 5.9e-8),
// D = mx - mn and Sm = mx + mn, all products below are exact on the x87 unit:
// - L: l x 255 = (Sm / 2)(255k): a half of an odd sum is lifted just above the half: (Sm + 1) / 2.
// - S, for Sm <= 254 (l <= 1/2 is Sm k <= 1): k cancels in d / sum, leaving 255 D / Sm rounded
//   twice to 64 bits; away from a half the roundings cannot move it, and at a half (D / Sm =
//   (2n + 1) / 510) the product rounds back to n + 1/2 exactly for every n, so ties go to even.
// - S, for Sm >= 255: 2 - sum = (510 - Sm - e) k with e = 510 - 2/k = 3.0e-5, which lifts
//   255 D / (510 - Sm) by less than the 1 / (2 (510 - Sm)) that separates a value from a half:
//   ties go up, the rest to nearest.
// - H: k cancels again; the single of 1/360 lies 2.4e-8 (relative) above it, which lifts the ties
//   of 42.5 diff / D + offset (diff the difference of the two other samples) while every other
//   value lies at least 1/510 from a half: floor(value + 1/2).
// Unmasked exceptions keep the call on the x87 unit (sse::path_for), where they are raised.
void myRGBToHLS_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roi, int stride) {
#if KVR_LANES
  const unsigned cw = x87::cw();
  if (sse::path_for(cw) != sse::Path::X87) {
    sse::Scope lanes(cw);
    cc::hue_rows(cc::HueModel::HLS, pSrc, srcStep, pDst, dstStep, roi.width, roi.height, stride, nullptr);
    return;
  }
#endif
  cc::model_rows(innerRGBToHLS_8u_C3R, pSrc, srcStep, pDst, dstStep, roi, stride);
}
KVR_MODEL_DRIVER(myHLSToRGB_8u_C3R, Kvr8u, innerHLSToRGB_8u_C3R)
KVR_MODEL_DRIVER(myRGBToHLS_16u_C3R, Kvr16u, innerRGBToHLS_16u_C3R)
KVR_MODEL_DRIVER(myHLSToRGB_16u_C3R, Kvr16u, innerHLSToRGB_16u_C3R)
KVR_MODEL_DRIVER(myRGBToHLS_16s_C3R, Kvr16s, innerRGBToHLS_16s_C3R)
KVR_MODEL_DRIVER(myHLSToRGB_16s_C3R, Kvr16s, innerHLSToRGB_16s_C3R)
KVR_MODEL_DRIVER(myRGBToHLS_32f_C3R, Kvr32f, innerRGBToHLS_32f_C3R)
KVR_MODEL_DRIVER(myHLSToRGB_32f_C3R, Kvr32f, innerHLSToRGB_32f_C3R)
}  // namespace kvr

KVR_MODEL(kvriRGBToHLS_8u_C3R, Kvr8u, myRGBToHLS_8u_C3R, 3)
KVR_MODEL(kvriRGBToHLS_8u_AC4R, Kvr8u, myRGBToHLS_8u_C3R, 4)
KVR_MODEL(kvriHLSToRGB_8u_C3R, Kvr8u, myHLSToRGB_8u_C3R, 3)
KVR_MODEL(kvriHLSToRGB_8u_AC4R, Kvr8u, myHLSToRGB_8u_C3R, 4)
KVR_MODEL(kvriRGBToHLS_16u_C3R, Kvr16u, myRGBToHLS_16u_C3R, 3)
KVR_MODEL(kvriRGBToHLS_16u_AC4R, Kvr16u, myRGBToHLS_16u_C3R, 4)
KVR_MODEL(kvriHLSToRGB_16u_C3R, Kvr16u, myHLSToRGB_16u_C3R, 3)
KVR_MODEL(kvriHLSToRGB_16u_AC4R, Kvr16u, myHLSToRGB_16u_C3R, 4)
KVR_MODEL(kvriRGBToHLS_16s_C3R, Kvr16s, myRGBToHLS_16s_C3R, 3)
KVR_MODEL(kvriRGBToHLS_16s_AC4R, Kvr16s, myRGBToHLS_16s_C3R, 4)
KVR_MODEL(kvriHLSToRGB_16s_C3R, Kvr16s, myHLSToRGB_16s_C3R, 3)
KVR_MODEL(kvriHLSToRGB_16s_AC4R, Kvr16s, myHLSToRGB_16s_C3R, 4)
KVR_MODEL(kvriRGBToHLS_32f_C3R, Kvr32f, myRGBToHLS_32f_C3R, 3)
KVR_MODEL(kvriRGBToHLS_32f_AC4R, Kvr32f, myRGBToHLS_32f_C3R, 4)
KVR_MODEL(kvriHLSToRGB_32f_C3R, Kvr32f, myHLSToRGB_32f_C3R, 3)
KVR_MODEL(kvriHLSToRGB_32f_AC4R, Kvr32f, myHLSToRGB_32f_C3R, 4)
