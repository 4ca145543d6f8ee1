// kvri/colour/LUV.cpp: kvriRGBToLUV_*, kvriLUVToRGB_* (CIE 1976 L*u*v* through the BT.709 /
// D65 XYZ) for 8u, 16u, 16s and 32f, C3 and AC4.
//
// Coding: L = L* FS / 100, U = (u* + 134) FS / 354, V = (v* + 140) FS / 262 for the integer
// types (16s as x + 32768); 32f holds L*, u*, v* themselves. The 8u forward takes L from a
// 256-entry table and truncates U and V; the 16-bit and 32f forward take the cube root with the
// C library's pow. Inverse samples far outside the RGB gamut can make v' zero or negative: the
// quotients then give infinities or NaN, which every store turns into a clamped value (NaN to
// the lower bound, an infinity to the bound of its sign) without an undefined conversion.
#include <cmath>

#include "common/sat.h"
#include "common/x87.h"
#include "kvri_colour.h"
#include "kvri/colour/model_walk.h"
#include "kvri/colour/round_sample.h"
#include "kvri/colour/xyz.h"

namespace kvr {
namespace {
using x87::ext;
inline ext f(float v) { return x87::from(v); }
inline ext i(int32_t v) { return x87::from(v); }
constexpr float kK16 = 1.5259022e-5f;  // the single nearest 1/65535
constexpr float kK8 = 0.003921569f;    // the single nearest 1/255

// trunc_exact: r truncated toward zero, whatever the rounding mode.
inline int64_t trunc_exact(ext r) {
  if (!(r == r)) return 0;
  return r >= 0 ? cc::round_step(cc::floor_exact(r)) : -cc::round_step(cc::floor_exact(x87::sub(i(0), r)));
}

// The L table of the 8u forward: 2.55 L*(i / 255), nearest (no entry lies near a half).
struct LTable {
  Kvr8u t[256];
  LTable() : t() {
    for (int k = 0; k < 256; ++k) {
      const double y = k / 255.0;
      const double l = k < 3 ? 903.3 * y : 116.0 * std::cbrt(y) - 16.0;
      t[k] = Kvr8u(std::lround(2.55 * l));
    }
  }
};
const LTable& ltable() {
  static const LTable t;
  return t;
}

void luv_fwd_8u(const int32_t c[3], int32_t o[3]) {
  const int32_t r = c[0], g = c[1], b = c[2];
  const int32_t ys = 13937 * r + 46868 * g + 4730 * b;  // 4730 here, not the 4729 of XYZ
  const int idx = cc::fsr(ys + 32768, 16);
  const int32_t l = ltable().t[idx];
  ext up = i(0), vp = i(0);
  if (idx != 0) {
    const ext k = f(kK16);
    const ext x = x87::mul(i(27030 * r + 23434 * g + 11824 * b), k), y = x87::mul(i(ys), k);
    const ext z = x87::mul(i(1267 * r + 7811 * g + 62274 * b), k);
    const ext w = x87::div(i(1), x87::add(x87::add(x87::mul(i(15), y), x), x87::mul(i(3), z)));
    up = x87::mul(x87::mul(x, i(4)), w);
    vp = x87::mul(w, x87::mul(y, i(9)));
  }
  const ext ll = i(l);
  const ext u = x87::add(x87::mul(x87::mul(f(3.6723163f), ll), x87::sub(up, f(0.197839f))), f(96.02543f));
  const ext v = x87::add(x87::mul(x87::mul(f(4.961832f), ll), x87::sub(vp, f(0.468342f))), f(135.75955f));
  o[0] = l;
  o[1] = int32_t(sat<Kvr8u>(trunc_exact(u)));
  o[2] = int32_t(sat<Kvr8u>(trunc_exact(v)));
}

template <class T> void luv_fwd(const cc::Sample<T> c[3], cc::Sample<T> o[3]) {
  using L = cc::Linear<T>;
  constexpr bool kF = L::kFloat;
  const ext in[3] = {L::load(c[0]), L::load(c[1]), L::load(c[2])};
  ext xyz[3];
  for (int j = 0; j < 3; ++j) xyz[j] = cc::xyz_row(cc::kXYZFwd[j], x87::from(cc::kXYZFwd[j][2]), in);
  const ext x = xyz[0], yy = xyz[1], z = xyz[2];
  const ext y = kF ? yy : x87::mul(yy, f(kK16));
  ext lstar;
  if (y <= f(0.01f)) {
    lstar = kF ? x87::mul(f(903.3f), y) : x87::mul(x87::mul(f(903.3f), yy), f(kK16));
  } else {
    const double p = std::pow(x87::f64(y), 0.3333333432674408);  // the single-precision third
    lstar = x87::sub(x87::mul(i(116), x87::from(p)), i(16));
  }
  ext up = i(0), vp = i(0);
  if (!(yy == 0)) {
    const ext w = x87::div(i(1), x87::add(x87::add(x87::mul(i(15), yy), x), x87::mul(i(3), z)));
    up = x87::mul(w, x87::mul(x, i(4)));
    vp = x87::mul(w, x87::mul(yy, i(9)));
  }
  const ext l13 = x87::mul(i(13), lstar);
  const ext us = x87::mul(l13, x87::sub(up, f(0.197839f))), vs = x87::mul(l13, x87::sub(vp, f(0.468342f)));
  if constexpr (kF) {
    o[0] = x87::f32(lstar), o[1] = x87::f32(us), o[2] = x87::f32(vs);
  } else {
    const ext fs = i(65535);
    o[0] = L::store(x87::mul(x87::mul(lstar, fs), f(0.01f)), false);
    o[1] = L::store(x87::mul(x87::mul(x87::add(us, i(134)), fs), f(0.0028248588f)), false);
    o[2] = L::store(x87::mul(x87::mul(x87::add(vs, i(140)), fs), f(0.003816794f)), false);
  }
}

// The shared inverse: L*, u*, v* to X, Y, Z (Y in the scale `ys`), with the white point of
// the kernel.
inline void luv_to_xyz(ext lstar, ext us, ext vs, float un, float vn, ext ys, ext out[3]) {
  const ext w = x87::div(i(1), x87::mul(i(13), lstar));
  const ext up = x87::add(x87::mul(us, w), f(un)), vp = x87::add(x87::mul(vs, w), f(vn));
  const ext t = x87::mul(x87::add(lstar, i(16)), f(0.00862069f));
  const ext y = x87::mul(x87::mul(x87::mul(t, t), t), ys);
  const ext q = x87::div(y, vp);
  const ext x = x87::mul(up, x87::mul(f(2.25f), q));
  const ext z = x87::sub(x87::sub(x87::mul(i(3), q), x87::mul(i(5), y)), x87::mul(f(0.33333334f), x));
  out[0] = x, out[1] = y, out[2] = z;
}

// half_units: the rounding step of 2v, kept within +-2^31 so the integer matrix below cannot
// overflow 64 bits (the clamp to 0..255 decides such values anyway).
inline int64_t half_units(ext v) {
  const int64_t r = cc::round_step(x87::mul(i(2), v));
  return r < -(int64_t(1) << 31) ? -(int64_t(1) << 31) : (r > (int64_t(1) << 31) ? (int64_t(1) << 31) : r);
}

void luv_inv_8u(const int32_t c[3], int32_t o[3]) {
  const ext k = f(kK8);
  const ext lstar = x87::mul(x87::mul(i(c[0]), i(100)), k);
  if (lstar < 9.0L) {
    o[0] = o[1] = o[2] = 0;
    return;
  }
  const ext us = x87::sub(x87::mul(x87::mul(i(c[1]), i(354)), k), i(134));
  const ext vs = x87::sub(x87::mul(x87::mul(i(c[2]), i(262)), k), i(140));
  ext xyz[3];
  luv_to_xyz(lstar, us, vs, 0.19783941f, 0.4683422f, i(255), xyz);
  const int64_t x2 = half_units(xyz[0]), y2 = half_units(xyz[1]), z2 = half_units(xyz[2]);
  const int64_t m[3][3] = {{212368, -100738, -32671}, {-63521, 122944, 2723}, {3646, -13372, 69291}};
  for (int j = 0; j < 3; ++j)
    o[j] = int32_t(sat<Kvr8u>(cc::fsr64(m[j][0] * x2 + m[j][1] * y2 + m[j][2] * z2 + 32768, 17)));
}

// The 16-bit and 32f inverse; the 16-bit kernels hold the last coefficient 1.057311 as a
// double and the white point 0.19783941, 0.4683422; 32f uses singles and 0.197839, 0.468342.
template <class T> void luv_inv(const cc::Sample<T> c[3], cc::Sample<T> o[3]) {
  using L = cc::Linear<T>;
  constexpr bool kF = L::kFloat;
  const ext l = L::load(c[0]);
  if (kF ? l < f(9.033f) : l < 5920) {
    for (int j = 0; j < 3; ++j) o[j] = L::store(i(0), true);
    return;
  }
  ext lstar = l, us = L::load(c[1]), vs = L::load(c[2]);
  if constexpr (!kF) {
    const ext k = f(kK16);
    lstar = x87::mul(x87::mul(l, i(100)), k);
    us = x87::sub(x87::mul(x87::mul(us, i(354)), k), i(134));
    vs = x87::sub(x87::mul(x87::mul(vs, i(262)), k), i(140));
  }
  ext xyz[3];
  luv_to_xyz(lstar, us, vs, kF ? 0.197839f : 0.19783941f, kF ? 0.468342f : 0.4683422f, kF ? i(1) : i(65535), xyz);
  for (int j = 0; j < 3; ++j) {
    const ext last = (j == 2 && !kF) ? x87::from(1.057311) : x87::from(cc::kXYZInv[j][2]);
    o[j] = L::store(cc::xyz_row(cc::kXYZInv[j], last, xyz), true);
  }
}
}  // namespace

void innerRGBToLUV_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, luv_fwd_8u);
}
void innerLUVToRGB_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, luv_inv_8u);
}
void innerRGBToLUV_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, luv_fwd<Kvr16u>);
}
void innerLUVToRGB_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, luv_inv<Kvr16u>);
}
void innerRGBToLUV_16s_C3R(const Kvr16s* pSrc, Kvr16s* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, luv_fwd<Kvr16s>);
}
void innerLUVToRGB_16s_C3R(const Kvr16s* pSrc, Kvr16s* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, luv_inv<Kvr16s>);
}
void innerRGBToLUV_32f_C3R(const Kvr32f* pSrc, Kvr32f* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, luv_fwd<Kvr32f>);
}
void innerLUVToRGB_32f_C3R(const Kvr32f* pSrc, Kvr32f* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, luv_inv<Kvr32f>);
}

KVR_MODEL_DRIVER(myRGBToLUV_8u_C3R, Kvr8u, innerRGBToLUV_8u_C3R)
KVR_MODEL_DRIVER(myLUVToRGB_8u_C3R, Kvr8u, innerLUVToRGB_8u_C3R)
KVR_MODEL_DRIVER(myRGBToLUV_16u_C3R, Kvr16u, innerRGBToLUV_16u_C3R)
KVR_MODEL_DRIVER(myLUVToRGB_16u_C3R, Kvr16u, innerLUVToRGB_16u_C3R)
KVR_MODEL_DRIVER(myRGBToLUV_16s_C3R, Kvr16s, innerRGBToLUV_16s_C3R)
KVR_MODEL_DRIVER(myLUVToRGB_16s_C3R, Kvr16s, innerLUVToRGB_16s_C3R)
KVR_MODEL_DRIVER(myRGBToLUV_32f_C3R, Kvr32f, innerRGBToLUV_32f_C3R)
KVR_MODEL_DRIVER(myLUVToRGB_32f_C3R, Kvr32f, innerLUVToRGB_32f_C3R)
}  // namespace kvr

KVR_MODEL(kvriRGBToLUV_8u_C3R, Kvr8u, myRGBToLUV_8u_C3R, 3)
KVR_MODEL(kvriRGBToLUV_8u_AC4R, Kvr8u, myRGBToLUV_8u_C3R, 4)
KVR_MODEL(kvriLUVToRGB_8u_C3R, Kvr8u, myLUVToRGB_8u_C3R, 3)
KVR_MODEL(kvriLUVToRGB_8u_AC4R, Kvr8u, myLUVToRGB_8u_C3R, 4)
KVR_MODEL(kvriRGBToLUV_16u_C3R, Kvr16u, myRGBToLUV_16u_C3R, 3)
KVR_MODEL(kvriRGBToLUV_16u_AC4R, Kvr16u, myRGBToLUV_16u_C3R, 4)
KVR_MODEL(kvriLUVToRGB_16u_C3R, Kvr16u, myLUVToRGB_16u_C3R, 3)
KVR_MODEL(kvriLUVToRGB_16u_AC4R, Kvr16u, myLUVToRGB_16u_C3R, 4)
KVR_MODEL(kvriRGBToLUV_16s_C3R, Kvr16s, myRGBToLUV_16s_C3R, 3)
KVR_MODEL(kvriRGBToLUV_16s_AC4R, Kvr16s, myRGBToLUV_16s_C3R, 4)
KVR_MODEL(kvriLUVToRGB_16s_C3R, Kvr16s, myLUVToRGB_16s_C3R, 3)
KVR_MODEL(kvriLUVToRGB_16s_AC4R, Kvr16s, myLUVToRGB_16s_C3R, 4)
KVR_MODEL(kvriRGBToLUV_32f_C3R, Kvr32f, myRGBToLUV_32f_C3R, 3)
KVR_MODEL(kvriRGBToLUV_32f_AC4R, Kvr32f, myRGBToLUV_32f_C3R, 4)
KVR_MODEL(kvriLUVToRGB_32f_C3R, Kvr32f, myLUVToRGB_32f_C3R, 3)
KVR_MODEL(kvriLUVToRGB_32f_AC4R, Kvr32f, myLUVToRGB_32f_C3R, 4)
