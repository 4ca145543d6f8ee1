// kvri/colour/models.h: the per-pixel integer formulas of the YCbCr and YUV models, shared by
// their full-resolution, 4:2:2 and 4:2:0 kernels.
//
// All sums are 32-bit signed Q16 (the largest magnitude is below 2^27) and every right shift
// floors through fsr. Each layout keeps constants of its own (offsets and rounding terms); they
// are written where the layout is and are not interchangeable.
#ifndef KVRI_COLOUR_MODELS_H
#define KVRI_COLOUR_MODELS_H

#include <cstdint>

#include "kvri/colour/model_walk.h"
#include "kvri/colour/matrix3.h"

namespace kvr::cc {

// ---- YCbCr (studio-range BT.601) -----------------------------------------------------------
// The encoder weights apply to single pixels and, with the offsets of the subsampled layouts,
// to sums of 2 or 4 pixels.
constexpr int32_t kYR = 16843, kYG = 33030, kYB = 6423;
constexpr int32_t kBR = -9699, kBG = -19071, kBB = 28770;
constexpr int32_t kRR = 28770, kRG = -24117, kRB = -4653;
constexpr int32_t kOY = 0x108000, kOC = 0x808000;  // 16.5 and 128.5: offsets with the half

// ycbcr_y: the luma of one pixel (every YCbCr layout).
constexpr int ycbcr_y(int r, int g, int b) { return fsr(kYR * r + kYG * g + kYB * b + kOY, 16); }
// ycbcr_cb, ycbcr_cr: chroma of a sum of pixels with the layout's offset and shift.
constexpr int ycbcr_cb(int r, int g, int b, int32_t off, int sh) { return fsr(kBR * r + kBG * g + kBB * b + off, sh); }
constexpr int ycbcr_cr(int r, int g, int b, int32_t off, int sh) { return fsr(kRR * r + kRG * g + kRB * b + off, sh); }

// YCbCrEnc: the full-resolution encoder; results lie in 16..240 and are stored unclamped.
struct YCbCrEnc {
  static void one(const int c[3], int o[3]) {
    o[0] = ycbcr_y(c[0], c[1], c[2]);
    o[1] = ycbcr_cb(c[0], c[1], c[2], kOC, 16);
    o[2] = ycbcr_cr(c[0], c[1], c[2], kOC, 16);
  }
};
// YCbCrDec: the full-resolution (and 4:2:0) decoder: the floor of each Q16 value, with no
// rounding half, clamped through the table (indices reach -277..534).
struct YCbCrDec {
  static void one(const int c[3], int o[3]) {
    const int32_t y = 76284 * c[0] - 1220544, u = c[1] - 128, v = c[2] - 128;
    o[0] = kClampYCbCr(fsr(y + 104595 * v, 16));
    o[1] = kClampYCbCr(fsr(y - 25690 * u - 53281 * v, 16));
    o[2] = kClampYCbCr(fsr(y + 132186 * u, 16));
  }
};
// The same two conversions as 3 x 3 matrices for the packed kernel of planar rows: the
// decoder's chroma centre and black level folded into one offset per channel.
inline constexpr Mat3 kYCbCrEncM{{{kYR, kYG, kYB}, {kBR, kBG, kBB}, {kRR, kRG, kRB}}, {kOY, kOC, kOC}};
inline constexpr Mat3 kYCbCrDecM{{{76284, 0, 104595}, {76284, -25690, -53281}, {76284, 132186, 0}},
                                 {-1220544 - 104595 * 128, -1220544 + (25690 + 53281) * 128, -1220544 - 132186 * 128}};

// ycbcr422_dec: the 4:2:2 decoder, whose combined offsets (black level and chroma centre in
// one constant per channel) sit 57, 14 and 13 Q16 units below those of YCbCrDec.
inline void ycbcr422_dec(int y, int cb, int cr, int o[3]) {
  const int32_t yy = 76284 * y;
  o[0] = kClampYCbCr(fsr(yy + 104595 * cr - 14608761, 16));
  o[1] = kClampYCbCr(fsr(yy - 25690 * cb - 53281 * cr + 8887730, 16));
  o[2] = kClampYCbCr(fsr(yy + 132186 * cb - 18140365, 16));
}
// ycbcr422_dec_cmp: the same, clamped by comparison (the one-pixel-wide drivers).
inline void ycbcr422_dec_cmp(int y, int cb, int cr, int o[3]) {
  const int32_t yy = 76284 * y;
  o[0] = clamp8(fsr(yy + 104595 * cr - 14608761, 16));
  o[1] = clamp8(fsr(yy - 25690 * cb - 53281 * cr + 8887730, 16));
  o[2] = clamp8(fsr(yy + 132186 * cb - 18140365, 16));
}

// ---- YUV (0.299 / 0.587 / 0.114, U = 0.492 (B - Y), V = 0.877 (R - Y)) ------------------------
constexpr int32_t kWR = 19595, kWG = 38470, kWB = 7471;  // sum 65536
constexpr int32_t kU = 32244, kV = 57475;
constexpr int32_t kHalf = 32767;  // the rounding term of a full-resolution colour difference

// yuv_s: the luma sum S of one pixel (Y = S >> 16, never negative).
constexpr int32_t yuv_s(int r, int g, int b) { return kWR * r + kWG * g + kWB * b; }
// yuv_u, yuv_v: U and V from the sums of m pixels' B (or R) and luma sums with rounding term
// rt and shift sh: U unclamped (it stays in 16..239), V through the table at +128.
constexpr int yuv_u(int sumB, int32_t sumS, int32_t rt, int sh) {
  return fsr(fsr(int32_t(uint32_t(sumB) << 16) - sumS + rt, 16) * kU, sh) + 128;
}
inline int yuv_v(int sumR, int32_t sumS, int32_t rt, int sh) {
  return kClampYUV(fsr(fsr(int32_t(uint32_t(sumR) << 16) - sumS + rt, 16) * kV, sh) + 128);
}

// YUVEnc: the full-resolution encoder.
struct YUVEnc {
  static void one(const int c[3], int o[3]) {
    const int32_t s = yuv_s(c[0], c[1], c[2]);
    o[0] = s >> 16;
    o[1] = yuv_u(c[2], s, kHalf, 16);
    o[2] = yuv_v(c[0], s, kHalf, 16);
  }
};
// Coefficients of the decoder: interleaved sources (and every 4:2:2 and 4:2:0 decoder) use the
// first set; the full-resolution planar-source decoders one unit less in each.
struct YUVCoef {
  int32_t rv, gu, gv, bu;
};
constexpr YUVCoef kYUVInter{74711, 25821, 38076, 133169};
constexpr YUVCoef kYUVPlanar{74710, 25820, 38075, 133168};

// yuv_dec: one pixel, floored and clamped through the table.
inline void yuv_dec(const YUVCoef& k, int y, int u, int v, int o[3]) {
  const int32_t yy = int32_t(y) << 16;
  u -= 128;
  v -= 128;
  o[0] = kClampYUV(fsr(yy + k.rv * v, 16));
  o[1] = kClampYUV(fsr(yy - k.gu * u - k.gv * v, 16));
  o[2] = kClampYUV(fsr(yy + k.bu * u, 16));
}
// The planar-source decoder as a matrix (the packed kernel of planar rows).
inline constexpr Mat3 kYUVPlanarDecM{
    {{65536, 0, kYUVPlanar.rv}, {65536, -kYUVPlanar.gu, -kYUVPlanar.gv}, {65536, kYUVPlanar.bu, 0}},
    {-kYUVPlanar.rv * 128, (kYUVPlanar.gu + kYUVPlanar.gv) * 128, -kYUVPlanar.bu * 128}};
// The interleaved-source decoder (4:2:2 and 4:2:0 too) as a matrix of (Y, U, V).
inline constexpr Mat3 kYUVInterDecM{
    {{65536, 0, kYUVInter.rv}, {65536, -kYUVInter.gu, -kYUVInter.gv}, {65536, kYUVInter.bu, 0}},
    {-kYUVInter.rv * 128, (kYUVInter.gu + kYUVInter.gv) * 128, -kYUVInter.bu * 128}};
template <const YUVCoef& K> struct YUVDec {
  static void one(const int c[3], int o[3]) { yuv_dec(K, c[0], c[1], c[2], o); }
};

// mat3_p3: a planar row of n pixels through matrix M. The packed kernel runs where it pays:
// on the 16-byte unit it takes half the time of the per-pixel code (2.4 against 4.6 ms for a
// 1920x1080 image); on the 8-byte unit it measured four times slower (18.7 against 4.6 ms), so
// that flavour converts pixel by pixel. Both give the same bits (mat3_one is the formula the
// packed kernel is tested against on both flavours).
template <const Mat3& M>
inline void mat3_p3(const Kvr8u* s0, const Kvr8u* s1, const Kvr8u* s2, Kvr8u* d0, Kvr8u* d1, Kvr8u* d2, size_t n) {
  if constexpr (KVR_PK_WIDE) {
    static const Mat3Pk t(M);
    mat3_planes(M, t, s0, s1, s2, d0, d1, d2, n);
  } else {
    mat3_planes_one(M, s0, s1, s2, d0, d1, d2, 0, n);
  }
}

}  // namespace kvr::cc

#endif  // KVRI_COLOUR_MODELS_H
