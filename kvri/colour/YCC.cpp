// kvri/colour/YCC.cpp: kvriRGBToYCC_*, kvriYCCToRGB_* (the photographic YCC encoding) for 8u,
// 16u, 16s and 32f, C3 and AC4.
//
// 8u is integer fixed point (luma in Q14, the scalings in Q12, floor shifts); the other types
// use the real form with single-precision constants on the x87 unit, in 16-bit units (16s as
// x + 32768) or as 32f values. The forward form needs no clamp; the inverse clamps to full
// scale.
#include "common/x87.h"
#include "kvri_colour.h"
#include "kvri/colour/model_walk.h"
#include "kvri/colour/round_sample.h"

namespace kvr {
namespace {
using cc::fsr;
using x87::ext;

void ycc_fwd_8u(const int32_t c[3], int32_t o[3]) {
  const int32_t s = 4898 * c[0] + 9617 * c[1] + 1867 * c[2];
  o[0] = fsr(fsr(s, 10) * 2921, 16);
  o[1] = fsr(fsr((c[2] << 14) - s, 10) * 1789, 16) + 156;
  o[2] = fsr(fsr((c[0] << 14) - s, 10) * 2178, 16) + 137;
}
// The inverse reaches -346..565, inside the YCC clamp table.
void ycc_inv_8u(const int32_t c[3], int32_t o[3]) {
  const int32_t y = 5564 * c[0], c1 = 9084 * c[1] - 1417104, c2 = 7460 * c[2] - 1022020;
  o[0] = cc::kClampYCC(fsr(y + c2, 12));
  o[1] = cc::kClampYCC(fsr(16 * y - 794 * fsr(c1, 8) - 2084 * fsr(c2, 8), 16));
  o[2] = cc::kClampYCC(fsr(y + c1, 12));
}

// Offsets of the colour differences: 156 and 137 on the 8-bit scale, times 257 in 16-bit
// units, over 255 in 32f.
template <class T> struct YCCOff {
  static ext o1() { return x87::from(int32_t(40092)); }
  static ext o2() { return x87::from(int32_t(35209)); }
};
template <> struct YCCOff<Kvr32f> {
  static ext o1() { return x87::from(0.6117647f); }
  static ext o2() { return x87::from(0.5372549f); }
};
inline ext k(float v) { return x87::from(v); }

template <class T> void ycc_fwd(const cc::Sample<T> c[3], cc::Sample<T> o[3]) {
  using L = cc::Linear<T>;
  const ext r = L::load(c[0]), g = L::load(c[1]), b = L::load(c[2]);
  const ext yp = x87::add(x87::add(x87::mul(k(0.299f), r), x87::mul(k(0.587f), g)), x87::mul(k(0.114f), b));
  o[0] = L::store(x87::mul(k(0.7132668f), yp), false);
  o[1] = L::store(x87::add(x87::mul(k(0.43686f), x87::sub(b, yp)), YCCOff<T>::o1()), false);
  o[2] = L::store(x87::add(x87::mul(k(0.53192f), x87::sub(r, yp)), YCCOff<T>::o2()), false);
}
// G is (y - 0.194 c1) + (-0.509 c2).
template <class T> void ycc_inv(const cc::Sample<T> c[3], cc::Sample<T> o[3]) {
  using L = cc::Linear<T>;
  const ext y = x87::mul(k(1.3584f), L::load(c[0]));
  const ext c1 = x87::mul(k(2.2179f), x87::sub(L::load(c[1]), YCCOff<T>::o1()));
  const ext c2 = x87::mul(k(1.8215f), x87::sub(L::load(c[2]), YCCOff<T>::o2()));
  o[0] = L::store(x87::add(y, c2), true);
  o[1] = L::store(x87::add(x87::sub(y, x87::mul(k(0.194f), c1)), x87::mul(k(-0.509f), c2)), true);
  o[2] = L::store(x87::add(y, c1), true);
}
}  // namespace

void innerRGBToYCC_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, ycc_fwd_8u);
}
void innerYCCToRGB_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, ycc_inv_8u);
}
void innerRGBToYCC_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, ycc_fwd<Kvr16u>);
}
void innerYCCToRGB_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, ycc_inv<Kvr16u>);
}
void innerRGBToYCC_16s_C3R(const Kvr16s* pSrc, Kvr16s* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, ycc_fwd<Kvr16s>);
}
void innerYCCToRGB_16s_C3R(const Kvr16s* pSrc, Kvr16s* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, ycc_inv<Kvr16s>);
}
void innerRGBToYCC_32f_C3R(const Kvr32f* pSrc, Kvr32f* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, ycc_fwd<Kvr32f>);
}
void innerYCCToRGB_32f_C3R(const Kvr32f* pSrc, Kvr32f* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, ycc_inv<Kvr32f>);
}

KVR_MODEL_DRIVER(myRGBToYCC_8u_C3R, Kvr8u, innerRGBToYCC_8u_C3R)
KVR_MODEL_DRIVER(myYCCToRGB_8u_C3R, Kvr8u, innerYCCToRGB_8u_C3R)
KVR_MODEL_DRIVER(myRGBToYCC_16u_C3R, Kvr16u, innerRGBToYCC_16u_C3R)
KVR_MODEL_DRIVER(myYCCToRGB_16u_C3R, Kvr16u, innerYCCToRGB_16u_C3R)
KVR_MODEL_DRIVER(myRGBToYCC_16s_C3R, Kvr16s, innerRGBToYCC_16s_C3R)
KVR_MODEL_DRIVER(myYCCToRGB_16s_C3R, Kvr16s, innerYCCToRGB_16s_C3R)
KVR_MODEL_DRIVER(myRGBToYCC_32f_C3R, Kvr32f, innerRGBToYCC_32f_C3R)
KVR_MODEL_DRIVER(myYCCToRGB_32f_C3R, Kvr32f, innerYCCToRGB_32f_C3R)
}  // namespace kvr

KVR_MODEL(kvriRGBToYCC_8u_C3R, Kvr8u, myRGBToYCC_8u_C3R, 3)
KVR_MODEL(kvriRGBToYCC_8u_AC4R, Kvr8u, myRGBToYCC_8u_C3R, 4)
KVR_MODEL(kvriYCCToRGB_8u_C3R, Kvr8u, myYCCToRGB_8u_C3R, 3)
KVR_MODEL(kvriYCCToRGB_8u_AC4R, Kvr8u, myYCCToRGB_8u_C3R, 4)
KVR_MODEL(kvriRGBToYCC_16u_C3R, Kvr16u, myRGBToYCC_16u_C3R, 3)
KVR_MODEL(kvriRGBToYCC_16u_AC4R, Kvr16u, myRGBToYCC_16u_C3R, 4)
KVR_MODEL(kvriYCCToRGB_16u_C3R, Kvr16u, myYCCToRGB_16u_C3R, 3)
KVR_MODEL(kvriYCCToRGB_16u_AC4R, Kvr16u, myYCCToRGB_16u_C3R, 4)
KVR_MODEL(kvriRGBToYCC_16s_C3R, Kvr16s, myRGBToYCC_16s_C3R, 3)
KVR_MODEL(kvriRGBToYCC_16s_AC4R, Kvr16s, myRGBToYCC_16s_C3R, 4)
KVR_MODEL(kvriYCCToRGB_16s_C3R, Kvr16s, myYCCToRGB_16s_C3R, 3)
KVR_MODEL(kvriYCCToRGB_16s_AC4R, Kvr16s, myYCCToRGB_16s_C3R, 4)
KVR_MODEL(kvriRGBToYCC_32f_C3R, Kvr32f, myRGBToYCC_32f_C3R, 3)
KVR_MODEL(kvriRGBToYCC_32f_AC4R, Kvr32f, myRGBToYCC_32f_C3R, 4)
KVR_MODEL(kvriYCCToRGB_32f_C3R, Kvr32f, myYCCToRGB_32f_C3R, 3)
KVR_MODEL(kvriYCCToRGB_32f_AC4R, Kvr32f, myYCCToRGB_32f_C3R, 4)
