// kvri/colour/Gamma.cpp: kvriGammaFwd_*, kvriGammaInv_*: the ITU-R BT.709 transfer function
// and its inverse on the colour samples of three-channel images.
#include <cmath>
#include <cstdint>

#include "kvri_tone.h"
#include "kvrs_core.h"
#include "kvri/colour/tone_walk.h"
#include "common/x87.h"

namespace kvr {

// The 8u tables: entry i = round-half-even(255 * F(i / 255)) and 255 * G(i / 255), F and G in
// double precision as in the 16u code below (the only exact ties are forward 1 and 3). The
// tests recompute every entry from the formula.
extern const Kvr8u ownpi_GammaFwdTable_8u[256] = {
    0, 4, 9, 14, 18, 23, 27, 30, 34, 37, 40, 43, 46, 48, 51, 53,
    55, 58, 60, 62, 64, 66, 68, 70, 72, 73, 75, 77, 78, 80, 82, 83,
    85, 86, 88, 89, 91, 92, 94, 95, 97, 98, 99, 101, 102, 103, 104, 106,
    107, 108, 109, 111, 112, 113, 114, 115, 116, 118, 119, 120, 121, 122, 123, 124,
    125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140,
    141, 142, 143, 144, 145, 146, 147, 147, 148, 149, 150, 151, 152, 153, 154, 154,
    155, 156, 157, 158, 159, 159, 160, 161, 162, 163, 164, 164, 165, 166, 167, 168,
    168, 169, 170, 171, 171, 172, 173, 174, 174, 175, 176, 177, 177, 178, 179, 180,
    180, 181, 182, 182, 183, 184, 185, 185, 186, 187, 187, 188, 189, 189, 190, 191,
    191, 192, 193, 193, 194, 195, 195, 196, 197, 197, 198, 199, 199, 200, 201, 201,
    202, 203, 203, 204, 205, 205, 206, 206, 207, 208, 208, 209, 209, 210, 211, 211,
    212, 213, 213, 214, 214, 215, 216, 216, 217, 217, 218, 218, 219, 220, 220, 221,
    221, 222, 223, 223, 224, 224, 225, 225, 226, 227, 227, 228, 228, 229, 229, 230,
    230, 231, 232, 232, 233, 233, 234, 234, 235, 235, 236, 236, 237, 238, 238, 239,
    239, 240, 240, 241, 241, 242, 242, 243, 243, 244, 244, 245, 245, 246, 246, 247,
    247, 248, 248, 249, 249, 250, 251, 251, 252, 252, 253, 253, 254, 254, 255, 255,
};
extern const Kvr8u ownpi_GammaInvTable_8u[256] = {
    0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3,
    4, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7,
    7, 8, 8, 8, 9, 9, 9, 10, 10, 10, 11, 11, 11, 12, 12, 13,
    13, 13, 14, 14, 15, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20,
    20, 21, 21, 22, 22, 23, 23, 24, 24, 25, 25, 26, 27, 27, 28, 28,
    29, 30, 30, 31, 31, 32, 33, 33, 34, 35, 35, 36, 37, 37, 38, 39,
    40, 40, 41, 42, 43, 43, 44, 45, 46, 46, 47, 48, 49, 50, 51, 51,
    52, 53, 54, 55, 56, 57, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66,
    67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
    83, 84, 85, 86, 88, 89, 90, 91, 92, 93, 94, 96, 97, 98, 99, 100,
    102, 103, 104, 105, 107, 108, 109, 110, 112, 113, 114, 116, 117, 118, 119, 121,
    122, 124, 125, 126, 128, 129, 130, 132, 133, 135, 136, 138, 139, 140, 142, 143,
    145, 146, 148, 149, 151, 152, 154, 155, 157, 158, 160, 162, 163, 165, 166, 168,
    170, 171, 173, 174, 176, 178, 179, 181, 183, 184, 186, 188, 190, 191, 193, 195,
    197, 198, 200, 202, 204, 205, 207, 209, 211, 213, 214, 216, 218, 220, 222, 224,
    226, 228, 229, 231, 233, 235, 237, 239, 241, 243, 245, 247, 249, 251, 253, 255,
};

namespace {

using x87::ext;

// The constants, with every division a multiplication by the stored reciprocal.
const double kRecip65535 = 1.5259021896696422e-05, k65535 = 65535.0;
const double k4_5 = 4.5, kRecip4_5 = 0.2222222222222222;
const double k1_099 = 1.099, kRecip1_099 = 0.9099181073703366, kMinus0_099 = -0.099, k0_099 = 0.099;
const double k0_45 = 0.45, kRecip0_45 = 2.2222222222222223, kHalf = 0.5;

// pow_d: the C library's pow of a argument rounded to double, its result stored through a
// double (on i386 pow returns in an x87 register, possibly wider).
inline ext pow_d(ext a, double e) {
  const volatile double r = std::pow(x87::f64(a), e);
  return x87::from(double(r));
}

// Forward and inverse on the unit interval, given x and the value that the linear branch
// scales (s for 16u, the offset d from vMin for 32f), each result before its final scaling:
// the linear branch returns 4.5 * lin or lin / 4.5 (already on the output scale), the power
// branch its value on [0, 1] (which the caller multiplies by the range).
struct Branch {
  ext v;
  bool linear;
};
inline Branch fwd(ext x, ext lin) {
  if (x < 0.018) return {x87::mul_m(lin, &k4_5), true};
  return {x87::add_m(x87::mul_m(pow_d(x, k0_45), &k1_099), &kMinus0_099), false};
}
inline Branch inv(ext x, ext lin) {
  if (x < 0.0812) return {x87::mul_m(lin, &kRecip4_5), true};
  return {pow_d(x87::mul_m(x87::add_m(x, &k0_099), &kRecip1_099), kRecip0_45), false};
}

// round_half_even: t = v + 0.5 truncated, less one when odd and exact (v >= 0).
inline Kvr16u round_half_even(ext v) {
  const ext t = x87::add_m(v, &kHalf);
  int64_t n = ownsTrunc_64s(&t);
  if ((n & 1) && x87::from(n) == t) --n;
  return Kvr16u(n);
}

template <bool kFwd> inline Kvr16u gamma_16u(Kvr16u sample) {
  const ext s = x87::from(int32_t(sample));
  const ext x = x87::mul_m(s, &kRecip65535);
  const Branch b = kFwd ? fwd(x, s) : inv(x, s);
  return round_half_even(b.linear ? b.v : x87::mul_m(b.v, &k65535));
}

}  // namespace

void ownpi_BuildGammaFwd_16u(Kvr16u* pTable) {
  for (int s = 0; s < 65536; ++s) pTable[s] = gamma_16u<true>(Kvr16u(s));
}
void ownpi_BuildGammaInv_16u(Kvr16u* pTable) {
  for (int s = 0; s < 65536; ++s) pTable[s] = gamma_16u<false>(Kvr16u(s));
}

namespace {

// Per-type maps. Each family entry runs `walk(f)` with the sample map f of its call and
// returns the call's status.
template <bool kFwd> struct Gamma8u {
  template <class Walk> static KvrStatus run(KvriSize, Walk&& walk) {
    const Kvr8u* table = kFwd ? ownpi_GammaFwdTable_8u : ownpi_GammaInvTable_8u;
    walk([table](Kvr8u s) { return table[s]; });
    return kvrStatusOk;
  }
};

// 16u: a table for the call when the image holds more than 65536 colour samples (counted as
// 3 x width x height in every layout, in 64 bits), else each sample evaluated; both give the
// same values.
struct TableBlock {
  Kvr16u* p = kvrsMalloc_16u(65536);
  ~TableBlock() { kvrsFree(p); }
};
template <bool kFwd> struct Gamma16u {
  template <class Walk> static KvrStatus run(KvriSize roi, Walk&& walk) {
    if (int64_t(roi.width) * 3 * roi.height > 65536) {
      TableBlock t;
      if (!t.p) return kvrStatusOutOfMemory;
      if (kFwd) ownpi_BuildGammaFwd_16u(t.p);
      else ownpi_BuildGammaInv_16u(t.p);
      const Kvr16u* table = t.p;
      walk([table](Kvr16u s) { return table[s]; });
    } else {
      walk([](Kvr16u s) { return gamma_16u<kFwd>(s); });
    }
    return kvrStatusOk;
  }
};

// 32f: d = s - vMin, x = d / range (by the stored reciprocal), the result scaled back onto
// [vMin, vMax] and rounded once to single under the caller's mode; nothing is clamped (a NaN
// sample takes the power branch and stays NaN).
template <bool kFwd> struct Gamma32f {
  ext vMin;
  double range, scale;
  Kvr32f operator()(Kvr32f sample) const {
    const ext d = x87::sub(x87::from(sample), vMin);
    const ext x = x87::mul_m(d, &scale);
    const Branch b = kFwd ? fwd(x, d) : inv(x, d);
    return x87::f32(x87::add(b.linear ? b.v : x87::mul_m(b.v, &range), vMin));
  }
};
// range_check: -49 unless vMax - vMin > 0 (a NaN bound fails), before any pointer is tested.
inline KvrStatus range_check(Kvr32f vMin, Kvr32f vMax) {
  return x87::sub(x87::from(vMax), x87::from(vMin)) > 0 ? kvrStatusOk : kvrStatusEmptyGammaRange;
}
template <bool kFwd> struct Gamma32fRun {
  Kvr32f vMin, vMax;
  template <class Walk> KvrStatus run(KvriSize, Walk&& walk) const {
    Gamma32f<kFwd> g;
    g.vMin = x87::from(vMin);
    const ext range = x87::sub(x87::from(vMax), g.vMin);
    g.range = x87::f64(range);
    g.scale = x87::f64(x87::div(x87::from(1.0), x87::from(g.range)));
    walk(g);
    return kvrStatusOk;
  }
};

// The layouts: pointers, size, steps, then the family's run.
template <class L, class T, class G>
KvrStatus gamma_px(const G& g, const T* s, int ss, T* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  return g.run(roi, [&](auto&& f) { map_samples<L>(img(s, ss), img(d, ds), roi, f); });
}
template <class T, class G>
KvrStatus gamma_p3(const G& g, const T* const* s, int ss, T* const* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_planes(s, d, nullptr, false)) return st;
  if (KvrStatus st = check_image(roi, {ss, ds})) return st;
  return g.run(roi, [&](auto&& f) {
    for (int c = 0; c < 3; ++c) map_samples<C1>(img(s[c], ss), img(d[c], ds), roi, f);
  });
}

}  // namespace
}  // namespace kvr

// One forwarding macro per signature shape; G is the family's run object (an expression).
#define KVR_GAMMA_PX(name, T, L, G)                                                             \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::gamma_px<L>(G, pSrc, srcStep, pDst, dstStep, roiSize);                          \
  }
#define KVR_GAMMA_PX_I(name, T, L, G)                                                           \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize) {                     \
    return kvr::gamma_px<L>(G, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);              \
  }
#define KVR_GAMMA_P3(name, T, G)                                                                \
  extern "C" KvrStatus name(const T* const pSrc[3], int srcStep, T* const pDst[3], int dstStep, \
                            KvriSize roiSize) {                                                 \
    return kvr::gamma_p3(G, pSrc, srcStep, pDst, dstStep, roiSize);                             \
  }
#define KVR_GAMMA_P3_I(name, T, G)                                                              \
  extern "C" KvrStatus name(T* const pSrcDst[3], int srcDstStep, KvriSize roiSize) {            \
    return kvr::gamma_p3(G, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);                 \
  }
// The 32f shapes test the range before anything else.
#define KVR_GAMMA32F_PX(name, L, fwd)                                                           \
  extern "C" KvrStatus name(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,         \
                            KvriSize roiSize, Kvr32f vMin, Kvr32f vMax) {                       \
    if (KvrStatus st = kvr::range_check(vMin, vMax)) return st;                                 \
    return kvr::gamma_px<L>(kvr::Gamma32fRun<fwd>{vMin, vMax}, pSrc, srcStep, pDst, dstStep, roiSize); \
  }
#define KVR_GAMMA32F_PX_I(name, L, fwd)                                                         \
  extern "C" KvrStatus name(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f vMin,     \
                            Kvr32f vMax) {                                                      \
    if (KvrStatus st = kvr::range_check(vMin, vMax)) return st;                                 \
    return kvr::gamma_px<L>(kvr::Gamma32fRun<fwd>{vMin, vMax}, pSrcDst, srcDstStep, pSrcDst,    \
                            srcDstStep, roiSize);                                               \
  }
#define KVR_GAMMA32F_P3(name, fwd)                                                              \
  extern "C" KvrStatus name(const Kvr32f* const pSrc[3], int srcStep, Kvr32f* const pDst[3],    \
                            int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax) {          \
    if (KvrStatus st = kvr::range_check(vMin, vMax)) return st;                                 \
    return kvr::gamma_p3(kvr::Gamma32fRun<fwd>{vMin, vMax}, pSrc, srcStep, pDst, dstStep, roiSize); \
  }
#define KVR_GAMMA32F_P3_I(name, fwd)                                                            \
  extern "C" KvrStatus name(Kvr32f* const pSrcDst[3], int srcDstStep, KvriSize roiSize,         \
                            Kvr32f vMin, Kvr32f vMax) {                                         \
    if (KvrStatus st = kvr::range_check(vMin, vMax)) return st;                                 \
    return kvr::gamma_p3(kvr::Gamma32fRun<fwd>{vMin, vMax}, pSrcDst, srcDstStep, pSrcDst,       \
                         srcDstStep, roiSize);                                                  \
  }

KVR_GAMMA_PX(kvriGammaFwd_8u_C3R, Kvr8u, kvr::C3, (kvr::Gamma8u<true>()))
KVR_GAMMA_PX_I(kvriGammaFwd_8u_C3IR, Kvr8u, kvr::C3, (kvr::Gamma8u<true>()))
KVR_GAMMA_PX(kvriGammaFwd_8u_AC4R, Kvr8u, kvr::AC4, (kvr::Gamma8u<true>()))
KVR_GAMMA_PX_I(kvriGammaFwd_8u_AC4IR, Kvr8u, kvr::AC4, (kvr::Gamma8u<true>()))
KVR_GAMMA_P3(kvriGammaFwd_8u_P3R, Kvr8u, (kvr::Gamma8u<true>()))
KVR_GAMMA_P3_I(kvriGammaFwd_8u_IP3R, Kvr8u, (kvr::Gamma8u<true>()))
KVR_GAMMA_PX(kvriGammaFwd_16u_C3R, Kvr16u, kvr::C3, (kvr::Gamma16u<true>()))
KVR_GAMMA_PX_I(kvriGammaFwd_16u_C3IR, Kvr16u, kvr::C3, (kvr::Gamma16u<true>()))
KVR_GAMMA_PX(kvriGammaFwd_16u_AC4R, Kvr16u, kvr::AC4, (kvr::Gamma16u<true>()))
KVR_GAMMA_PX_I(kvriGammaFwd_16u_AC4IR, Kvr16u, kvr::AC4, (kvr::Gamma16u<true>()))
KVR_GAMMA_P3(kvriGammaFwd_16u_P3R, Kvr16u, (kvr::Gamma16u<true>()))
KVR_GAMMA_P3_I(kvriGammaFwd_16u_IP3R, Kvr16u, (kvr::Gamma16u<true>()))
KVR_GAMMA32F_PX(kvriGammaFwd_32f_C3R, kvr::C3, true)
KVR_GAMMA32F_PX_I(kvriGammaFwd_32f_C3IR, kvr::C3, true)
KVR_GAMMA32F_PX(kvriGammaFwd_32f_AC4R, kvr::AC4, true)
KVR_GAMMA32F_PX_I(kvriGammaFwd_32f_AC4IR, kvr::AC4, true)
KVR_GAMMA32F_P3(kvriGammaFwd_32f_P3R, true)
KVR_GAMMA32F_P3_I(kvriGammaFwd_32f_IP3R, true)
KVR_GAMMA_PX(kvriGammaInv_8u_C3R, Kvr8u, kvr::C3, (kvr::Gamma8u<false>()))
KVR_GAMMA_PX_I(kvriGammaInv_8u_C3IR, Kvr8u, kvr::C3, (kvr::Gamma8u<false>()))
KVR_GAMMA_PX(kvriGammaInv_8u_AC4R, Kvr8u, kvr::AC4, (kvr::Gamma8u<false>()))
KVR_GAMMA_PX_I(kvriGammaInv_8u_AC4IR, Kvr8u, kvr::AC4, (kvr::Gamma8u<false>()))
KVR_GAMMA_P3(kvriGammaInv_8u_P3R, Kvr8u, (kvr::Gamma8u<false>()))
KVR_GAMMA_P3_I(kvriGammaInv_8u_IP3R, Kvr8u, (kvr::Gamma8u<false>()))
KVR_GAMMA_PX(kvriGammaInv_16u_C3R, Kvr16u, kvr::C3, (kvr::Gamma16u<false>()))
KVR_GAMMA_PX_I(kvriGammaInv_16u_C3IR, Kvr16u, kvr::C3, (kvr::Gamma16u<false>()))
KVR_GAMMA_PX(kvriGammaInv_16u_AC4R, Kvr16u, kvr::AC4, (kvr::Gamma16u<false>()))
KVR_GAMMA_PX_I(kvriGammaInv_16u_AC4IR, Kvr16u, kvr::AC4, (kvr::Gamma16u<false>()))
KVR_GAMMA_P3(kvriGammaInv_16u_P3R, Kvr16u, (kvr::Gamma16u<false>()))
KVR_GAMMA_P3_I(kvriGammaInv_16u_IP3R, Kvr16u, (kvr::Gamma16u<false>()))
KVR_GAMMA32F_PX(kvriGammaInv_32f_C3R, kvr::C3, false)
KVR_GAMMA32F_PX_I(kvriGammaInv_32f_C3IR, kvr::C3, false)
KVR_GAMMA32F_PX(kvriGammaInv_32f_AC4R, kvr::AC4, false)
KVR_GAMMA32F_PX_I(kvriGammaInv_32f_AC4IR, kvr::AC4, false)
KVR_GAMMA32F_P3(kvriGammaInv_32f_P3R, false)
KVR_GAMMA32F_P3_I(kvriGammaInv_32f_IP3R, false)
