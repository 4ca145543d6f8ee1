// kvri/colour/XYZ.cpp: kvriRGBToXYZ_*, kvriXYZToRGB_* (BT.709 primaries, D65 white) for 8u,
// 16u, 16s and 32f, C3 and AC4.
//
// 8u is integer Q16 with floor shifts; the other types use the matrices in single precision
// on the x87 unit (16u and 16s in 16-bit units, 16s as x + 32768). The forward conversion
// clamps only Z (its row sums to 1.088754); the inverse clamps R, G and B.
#include "common/x87.h"
#include "kvri_colour.h"
#include "kvri/colour/matrix3.h"
#include "kvri/colour/model_walk.h"
#include "kvri/colour/round_sample.h"
#include "kvri/colour/xyz.h"

namespace kvr {
namespace {
using cc::fsr;
using x87::ext;

// The 8u matrices (no offsets): the elements below and the C3 rows' matrix kernel use them.
constexpr cc::Mat3 kFwd8u{{{27030, 23434, 11824}, {13937, 46868, 4729}, {1267, 7811, 62274}}, {0, 0, 0}};
constexpr cc::Mat3 kInv8u{{{212368, -100738, -32671}, {-63521, 122944, 2723}, {3646, -13372, 69291}}, {0, 0, 0}};
inline int32_t q16_row(const cc::Mat3& m, int j, const int32_t c[3]) {
  return fsr(m.a[j][0] * c[0] + m.a[j][1] * c[1] + m.a[j][2] * c[2], 16);
}
void xyz_fwd_8u(const int32_t c[3], int32_t o[3]) {
  o[0] = q16_row(kFwd8u, 0, c);
  o[1] = q16_row(kFwd8u, 1, c);
  o[2] = cc::kClampYCC(q16_row(kFwd8u, 2, c));  // 0..277 before the clamp
}
// The inverse reaches -520..826 for 8-bit inputs, beyond every clamp table: compared instead.
void xyz_inv_8u(const int32_t c[3], int32_t o[3]) {
  for (int j = 0; j < 3; ++j) o[j] = cc::clamp8(q16_row(kInv8u, j, c));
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

// The 8u drivers: C3 rows through the matrix kernel (the same Q16 sums and floor shifts; its
// packs clamp to 0..255 as the elements do, and X and Y never leave that range), AC4 rows and
// the rest of each C3 row by the element.
namespace {
template <const cc::Mat3& M, void (*E)(const Kvr8u*, Kvr8u*, int, int)>
void xyz_rows_8u(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roi, int stride) {
  if (stride != 3) return cc::model_rows(E, pSrc, srcStep, pDst, dstStep, roi, stride);
  for_rows(roi.height, [&](const Kvr8u* s, Kvr8u* d) {
    cc::mat3_c3_row<M>(s, d, roi.width, [](const Kvr8u* rs, Kvr8u* rd, int n) { E(rs, rd, n, 3); });
  }, img(pSrc, srcStep), img(pDst, dstStep));
}
}  // namespace
void myRGBToXYZ_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roi, int stride) {
  xyz_rows_8u<kFwd8u, innerRGBToXYZ_8u_C3R>(pSrc, srcStep, pDst, dstStep, roi, stride);
}
void myXYZToRGB_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roi, int stride) {
  xyz_rows_8u<kInv8u, innerXYZToRGB_8u_C3R>(pSrc, srcStep, pDst, dstStep, roi, stride);
}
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
