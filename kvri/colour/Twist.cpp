// kvri/colour/Twist.cpp: kvriColorTwist32f_*, kvriColorTwist_32f_*: an affine 3 x 4 map of the
// three colour values of every pixel, on the x87 unit in extended precision.
#include <cstdint>
#include <cstring>

#include "kvri_tone.h"
#include "kvrs_core.h"
#include "kvri/colour/tone_walk.h"
#include "common/x87.h"

namespace kvr {
namespace {

using x87::ext;

// The matrix, copied as bits; its entries are the memory operands of the x87 multiplications
// and additions (a float operand is read exactly, and a product is the same in either order),
// which keeps 80-bit loads and stores out of the pixel loop.
struct Matrix {
  Kvr32f m[3][4];
  explicit Matrix(const Kvr32f t[3][4]) { std::memcpy(m, t, sizeof m); }
};

template <class T> inline ext load(const T* p, size_t i) {
  if constexpr (std::is_same_v<T, Kvr32f>) return x87::from(get(p, i));
  else return x87::from(int32_t(get(p, i)));
}

// Saturation bounds of the integer forms, held as floats.
template <class T> struct Bounds;
template <> struct Bounds<Kvr8u> { static constexpr float lo = 0, hi = 255; };
template <> struct Bounds<Kvr16u> { static constexpr float lo = 0, hi = 65535; };
template <> struct Bounds<Kvr16s> { static constexpr float lo = -32768, hi = 32767; };

// store: integers: not below the upper bound (NaN included) gives the upper bound, at or below
// the lower bound the lower bound, else the conversion under the live rounding (nearest, set
// for the call); 32f: rounded to single under the caller's mode.
template <class T> inline T store(ext d) {
  if constexpr (std::is_same_v<T, Kvr32f>) {
    return x87::f32(d);
  } else {
    static const float hi = Bounds<T>::hi, lo = Bounds<T>::lo;
    if (!(d < x87::ld(&hi))) return T(Bounds<T>::hi);
    if (d <= x87::ld(&lo)) return T(Bounds<T>::lo);
    return T(x87::i32(d));
  }
}

// One pixel: the three results from the three source values, in the fixed order
// ((t0 c0 + t3) + t1 c1) + t2 c2, before any of them is stored (so in place is exact).
template <class T, class Src, class Dst> inline void pixel(const Matrix& M, Src&& src, Dst&& dst) {
  const ext c0 = src(0), c1 = src(1), c2 = src(2);
  ext d[3];
  for (int k = 0; k < 3; ++k)
    d[k] = x87::add(x87::add(x87::add_m(x87::mul_m(c0, &M.m[k][0]), &M.m[k][3]), x87::mul_m(c1, &M.m[k][1])),
                    x87::mul_m(c2, &M.m[k][2]));
  for (int k = 0; k < 3; ++k) dst(k, store<T>(d[k]));
}

// The walks. Not inlined: the integer forms run them under the rounding they set, and no
// compiler-generated floating code may drift across that change.
template <class L, class T>
__attribute__((noinline)) void twist_rows(Img<const T> s, Img<T> d, Extent e, const Matrix& M) {
  for_rows(e.height, [&](const T* rs, T* rd) {
    for (size_t px = 0; px < e.width * L::kCh; px += L::kCh)
      pixel<T>(M, [&](int c) { return load(rs, px + size_t(c)); }, [&](int c, T v) { put(rd, px + size_t(c), v); });
  }, s, d);
}
template <class T>
__attribute__((noinline)) void twist_planes(const T* const* s, int ss, T* const* d, int ds, KvriSize roi,
                                            const Matrix& M) {
  const size_t w = size_t(roi.width);
  for (int y = 0; y < roi.height; ++y) {
    const ptrdiff_t so = ptrdiff_t(ss) * y, dof = ptrdiff_t(ds) * y;
    const T* r[3] = {byte_offset(s[0], so), byte_offset(s[1], so), byte_offset(s[2], so)};
    T* o[3] = {byte_offset(d[0], dof), byte_offset(d[1], dof), byte_offset(d[2], dof)};
    for (size_t x = 0; x < w; ++x)
      pixel<T>(M, [&](int c) { return load(r[c], x); }, [&](int c, T v) { put(o[c], x, v); });
  }
}

// run: the walk, for integer images under round-to-nearest: the rounding field is set only
// when it differs, and the caller's word loaded back only when its rounding field was not
// nearest (a caller already at nearest never sees its word written).
template <class T, class F> inline void run(F&& walk) {
  if constexpr (std::is_same_v<T, Kvr32f>) {
    walk();
  } else {
    const unsigned old = kvr_set_rcpc_fpu(0, 0xC00);
    walk();
    if (old & 0xC00) kvr_set_cw_fpu(old);
  }
}

// The layouts. kOneRun: the contiguous short-cut of the 32f C3R form (both steps equal to
// 12 x width, compared in 64 bits): the ROI as one row, with the same results.
template <class L, class T, bool kOneRun = false>
KvrStatus twist_px(const T* s, int ss, T* d, int ds, KvriSize roi, const Kvr32f twist[3][4]) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d, static_cast<const void*>(twist))) return st;
  const Matrix M(twist);
  Extent e = extent(roi);
  if constexpr (kOneRun)
    if (ss == ds && uint64_t(ss) == uint64_t(roi.width) * 12) e = one_run(roi, 12, {ss, ds});
  run<T>([&] { twist_rows<L>(img(s, ss), img(d, ds), e, M); });
  return kvrStatusOk;
}
template <class T>
KvrStatus twist_p3(const T* const* s, int ss, T* const* d, int ds, KvriSize roi, const Kvr32f twist[3][4]) {
  if (KvrStatus st = check_planes(s, d, twist, true)) return st;
  if (KvrStatus st = check_image(roi, {ss, ds})) return st;
  const Matrix M(twist);
  run<T>([&] { twist_planes(s, ss, d, ds, roi, M); });
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

// One forwarding macro per signature shape.
#define KVR_TWIST_PX(name, T, L, oneRun)                                                        \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize, \
                            const Kvr32f twist[3][4]) {                                         \
    return kvr::twist_px<L, T, oneRun>(pSrc, srcStep, pDst, dstStep, roiSize, twist);           \
  }
#define KVR_TWIST_PX_I(name, T, L)                                                              \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]) { \
    return kvr::twist_px<L, T>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);       \
  }
#define KVR_TWIST_P3(name, T)                                                                   \
  extern "C" KvrStatus name(const T* const pSrc[3], int srcStep, T* const pDst[3], int dstStep, \
                            KvriSize roiSize, const Kvr32f twist[3][4]) {                       \
    return kvr::twist_p3(pSrc, srcStep, pDst, dstStep, roiSize, twist);                         \
  }
#define KVR_TWIST_P3_I(name, T)                                                                 \
  extern "C" KvrStatus name(T* const pSrcDst[3], int srcDstStep, KvriSize roiSize,              \
                            const Kvr32f twist[3][4]) {                                         \
    return kvr::twist_p3(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);             \
  }

KVR_TWIST_PX(kvriColorTwist32f_8u_C3R, Kvr8u, kvr::C3, false)
KVR_TWIST_PX_I(kvriColorTwist32f_8u_C3IR, Kvr8u, kvr::C3)
KVR_TWIST_PX(kvriColorTwist32f_8u_AC4R, Kvr8u, kvr::AC4, false)
KVR_TWIST_PX_I(kvriColorTwist32f_8u_AC4IR, Kvr8u, kvr::AC4)
KVR_TWIST_P3(kvriColorTwist32f_8u_P3R, Kvr8u)
KVR_TWIST_P3_I(kvriColorTwist32f_8u_IP3R, Kvr8u)
KVR_TWIST_PX(kvriColorTwist32f_16u_C3R, Kvr16u, kvr::C3, false)
KVR_TWIST_PX_I(kvriColorTwist32f_16u_C3IR, Kvr16u, kvr::C3)
KVR_TWIST_PX(kvriColorTwist32f_16u_AC4R, Kvr16u, kvr::AC4, false)
KVR_TWIST_PX_I(kvriColorTwist32f_16u_AC4IR, Kvr16u, kvr::AC4)
KVR_TWIST_P3(kvriColorTwist32f_16u_P3R, Kvr16u)
KVR_TWIST_P3_I(kvriColorTwist32f_16u_IP3R, Kvr16u)
KVR_TWIST_PX(kvriColorTwist32f_16s_C3R, Kvr16s, kvr::C3, false)
KVR_TWIST_PX_I(kvriColorTwist32f_16s_C3IR, Kvr16s, kvr::C3)
KVR_TWIST_PX(kvriColorTwist32f_16s_AC4R, Kvr16s, kvr::AC4, false)
KVR_TWIST_PX_I(kvriColorTwist32f_16s_AC4IR, Kvr16s, kvr::AC4)
KVR_TWIST_P3(kvriColorTwist32f_16s_P3R, Kvr16s)
KVR_TWIST_P3_I(kvriColorTwist32f_16s_IP3R, Kvr16s)
KVR_TWIST_PX(kvriColorTwist_32f_C3R, Kvr32f, kvr::C3, true)
KVR_TWIST_PX_I(kvriColorTwist_32f_C3IR, Kvr32f, kvr::C3)
KVR_TWIST_PX(kvriColorTwist_32f_AC4R, Kvr32f, kvr::AC4, false)
KVR_TWIST_PX_I(kvriColorTwist_32f_AC4IR, Kvr32f, kvr::AC4)
KVR_TWIST_P3(kvriColorTwist_32f_P3R, Kvr32f)
KVR_TWIST_P3_I(kvriColorTwist_32f_IP3R, Kvr32f)
