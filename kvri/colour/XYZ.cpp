// kvri/colour/XYZ.cpp: kvriRGBToXYZ_*, kvriXYZToRGB_* (BT.709 primaries, D65 white) for 8u,
// 16u, 16s and 32f, C3 and AC4.
//
// 8u is integer Q16 with floor shifts; the other types use the matrices in single precision
// on the x87 unit (16u and 16s in 16-bit units, 16s as x + 32768). The forward conversion
// clamps only Z (its row sums to 1.088754); the inverse clamps R, G and B.
#include "common/x87.h"
#include "kvri_colour.h"
#include "kvri/colour/model_walk.h"
#include "kvri/colour/round_sample.h"
#include "kvri/colour/xyz.h"

namespace kvr {
namespace {
using cc::fsr;
using x87::ext;

void xyz_fwd_8u(const int32_t c[3], int32_t o[3]) {
  o[0] = fsr(27030 * c[0] + 23434 * c[1] + 11824 * c[2], 16);
  o[1] = fsr(13937 * c[0] + 46868 * c[1] + 4729 * c[2], 16);
  o[2] = cc::kClampYCC(fsr(1267 * c[0] + 7811 * c[1] + 62274 * c[2], 16));  // 0..277 before the clamp
}
// The inverse reaches -520..826 for 8-bit inputs, beyond every clamp table: compared instead.
void xyz_inv_8u(const int32_t c[3], int32_t o[3]) {
  o[0] = cc::clamp8(fsr(212368 * c[0] - 100738 * c[1] - 32671 * c[2], 16));
  o[1] = cc::clamp8(fsr(-63521 * c[0] + 122944 * c[1] + 2723 * c[2], 16));
  o[2] = cc::clamp8(fsr(3646 * c[0] - 13372 * c[1] + 69291 * c[2], 16));
}

template <class T> void xyz_fwd(const cc::Sample<T> c[3], cc::Sample<T> o[3]) {
  using L = cc::Linear<T>;
  const ext x[3] = {L::load(c[0]), L::load(c[1]), L::load(c[2])};
  for (int j = 0; j < 3; ++j) o[j] = L::store(cc::xyz_row(cc::kXYZFwd[j], x87::from(cc::kXYZFwd[j][2]), x), j == 2);
}
// The 16u inverse holds the last coefficient 1.057311 in double precision, 16s and 32f in
// single precision.
template <class T> void xyz_inv(const cc::Sample<T> c[3], cc::Sample<T> o[3]) {
  using L = cc::Linear<T>;
  const ext x[3] = {L::load(c[0]), L::load(c[1]), L::load(c[2])};
  for (int j = 0; j < 3; ++j) {
    const ext last = (j == 2 && std::is_same_v<T, Kvr16u>) ? x87::from(1.057311) : x87::from(cc::kXYZInv[j][2]);
    o[j] = L::store(cc::xyz_row(cc::kXYZInv[j], last, x), true);
  }
}
}  // namespace

void innerRGBToXYZ_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, xyz_fwd_8u);
}
void innerXYZToRGB_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, xyz_inv_8u);
}
void innerRGBToXYZ_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, xyz_fwd<Kvr16u>);
}
void innerXYZToRGB_16u_C3R(const Kvr16u* pSrc, Kvr16u* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, xyz_inv<Kvr16u>);
}
void innerRGBToXYZ_16s_C3R(const Kvr16s* pSrc, Kvr16s* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, xyz_fwd<Kvr16s>);
}
void innerXYZToRGB_16s_C3R(const Kvr16s* pSrc, Kvr16s* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, xyz_inv<Kvr16s>);
}
void innerRGBToXYZ_32f_C3R(const Kvr32f* pSrc, Kvr32f* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, xyz_fwd<Kvr32f>);
}
void innerXYZToRGB_32f_C3R(const Kvr32f* pSrc, Kvr32f* pDst, int width, int stride) {
  cc::each_pixel(pSrc, pDst, width, stride, xyz_inv<Kvr32f>);
}

KVR_MODEL_DRIVER(myRGBToXYZ_8u_C3R, Kvr8u, innerRGBToXYZ_8u_C3R)
KVR_MODEL_DRIVER(myXYZToRGB_8u_C3R, Kvr8u, innerXYZToRGB_8u_C3R)
KVR_MODEL_DRIVER(myRGBToXYZ_16u_C3R, Kvr16u, innerRGBToXYZ_16u_C3R)
KVR_MODEL_DRIVER(myXYZToRGB_16u_C3R, Kvr16u, innerXYZToRGB_16u_C3R)
KVR_MODEL_DRIVER(myRGBToXYZ_16s_C3R, Kvr16s, innerRGBToXYZ_16s_C3R)
KVR_MODEL_DRIVER(myXYZToRGB_16s_C3R, Kvr16s, innerXYZToRGB_16s_C3R)
KVR_MODEL_DRIVER(myRGBToXYZ_32f_C3R, Kvr32f, innerRGBToXYZ_32f_C3R)
KVR_MODEL_DRIVER(myXYZToRGB_32f_C3R, Kvr32f, innerXYZToRGB_32f_C3R)
}  // namespace kvr

KVR_MODEL(kvriRGBToXYZ_8u_C3R, Kvr8u, myRGBToXYZ_8u_C3R, 3)
KVR_MODEL(kvriRGBToXYZ_8u_AC4R, Kvr8u, myRGBToXYZ_8u_C3R, 4)
KVR_MODEL(kvriXYZToRGB_8u_C3R, Kvr8u, myXYZToRGB_8u_C3R, 3)
KVR_MODEL(kvriXYZToRGB_8u_AC4R, Kvr8u, myXYZToRGB_8u_C3R, 4)
KVR_MODEL(kvriRGBToXYZ_16u_C3R, Kvr16u, myRGBToXYZ_16u_C3R, 3)
KVR_MODEL(kvriRGBToXYZ_16u_AC4R, Kvr16u, myRGBToXYZ_16u_C3R, 4)
KVR_MODEL(kvriXYZToRGB_16u_C3R, Kvr16u, myXYZToRGB_16u_C3R, 3)
KVR_MODEL(kvriXYZToRGB_16u_AC4R, Kvr16u, myXYZToRGB_16u_C3R, 4)
KVR_MODEL(kvriRGBToXYZ_16s_C3R, Kvr16s, myRGBToXYZ_16s_C3R, 3)
KVR_MODEL(kvriRGBToXYZ_16s_AC4R, Kvr16s, myRGBToXYZ_16s_C3R, 4)
KVR_MODEL(kvriXYZToRGB_16s_C3R, Kvr16s, myXYZToRGB_16s_C3R, 3)
KVR_MODEL(kvriXYZToRGB_16s_AC4R, Kvr16s, myXYZToRGB_16s_C3R, 4)
KVR_MODEL(kvriRGBToXYZ_32f_C3R, Kvr32f, myRGBToXYZ_32f_C3R, 3)
KVR_MODEL(kvriRGBToXYZ_32f_AC4R, Kvr32f, myRGBToXYZ_32f_C3R, 4)
KVR_MODEL(kvriXYZToRGB_32f_C3R, Kvr32f, myXYZToRGB_32f_C3R, 3)
KVR_MODEL(kvriXYZToRGB_32f_AC4R, Kvr32f, myXYZToRGB_32f_C3R, 4)
