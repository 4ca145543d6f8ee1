// kvri/geometry/Remap.cpp: kvriRemap_*: each destination pixel from the source image at the
// point that two caller maps give for it, sampled by the shared samplers of the warps, when the
// point lies in the source ROI; other pixels keep their values.
#include <algorithm>

#include "kvri_geometry.h"
#include "kvri/frame/walk.h"
#include "kvri/geometry/remap.h"
#include "kvri/geometry/sample.h"
#include "kvri/geometry/warp.h"
#include "common/sse.h"

namespace kvr {
namespace warp {

// MapRows: row j of the two maps, each with its own step in bytes. The points are in source
// image coordinates.
struct MapRows {
  const float* x;
  const float* y;
  int xStep, yStep;
  const float* xs(int j) const { return byte_offset(x, ptrdiff_t(xStep) * j); }
  const float* ys(int j) const { return byte_offset(y, ptrdiff_t(yStep) * j); }
};

// The map reader over a point sampler: a point passes the box test, inclusive and numeric (NaN
// and infinities fail), before the sampler sees it.
template <class S, class L>
void remap_points(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                  const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                  int xMax, int yMax) {
  const Src<L> s(pSrc, srcStep, xMax, yMax);
  Dst<L> d(pDst, dstStep);
  const MapRows m{pxMap, pyMap, xMapStep, yMapStep};
  const ext lx = xLow, ly = yLow, hx = xHigh, hy = yHigh;
  for (int j = 0; j < height; ++j, d.next(j, height)) {
    const float* mx = m.xs(j);
    const float* my = m.ys(j);
    for (int i = 0; i < width; ++i) {
      const ext X = x87::ld(mx + i), Y = x87::ld(my + i);
      if (X >= lx && X <= hx && Y >= ly && Y <= hy) S::at(s, d, i, X, Y);
    }
  }
}
// Linear 8u in SSE2 lanes (x86_64). The unit's costly part is each accepted point's conversion
// to units of 1/65536; four points a block do it here with the same integers and flags:
//  - the block's points are ordinary floats (neither NaN, infinite nor subnormal, told from their
//    bits: no flag), so loads and the box compares raise nothing on either unit, and the box,
//    of integers below 2^15, compares exactly in single;
//  - an accepted point lies in [0, 32767], so x * 65536 is exact (a power of two) and below
//    2^31, and CVTPS2DQ under the caller's rounding (sse::Scope) gives the integer the unit's
//    64-bit store gives, raising the inexact flag exactly when it does; rejected lanes convert a
//    zero, so they raise nothing, as the unit does not convert them;
//  - that flag is then raised in the x87 status word, where the unit would have left it.
// A block holding another value goes point by point on the unit, as does the tail; the sampling
// from the integers is the unit's own (Linear8u::at_fixed). Unmasked exceptions keep the whole
// call on the unit (sse::path_for).
#if KVR_SSE2
template <class L>
__attribute__((noinline)) void remap_linear8u_lanes(unsigned cw, const void* pSrc, int srcStep, void* pDst, int dstStep,
                                                     const MapRows& m, int width, int height, int xLow, int yLow,
                                                     int xHigh, int yHigh, int xMax, int yMax) {
  const Src<L> s(pSrc, srcStep, xMax, yMax);
  Dst<L> d(pDst, dstStep);
  const ext lx = xLow, ly = yLow, hx = xHigh, hy = yHigh;
  unsigned flags;
  {
    sse::Scope scope(cw);
    const __m128 flx = _mm_set1_ps(float(xLow)), fly = _mm_set1_ps(float(yLow));
    const __m128 fhx = _mm_set1_ps(float(xHigh)), fhy = _mm_set1_ps(float(yHigh));
    const __m128 unit = _mm_set1_ps(65536.0f);
    const __m128i expo = _mm_set1_epi32(0x7F800000), mag = _mm_set1_epi32(0x7FFFFFFF), zero = _mm_setzero_si128();
    // odd: lanes whose exponent is all ones, or zero with a fraction that is not.
    auto odd = [&](__m128i b) {
      const __m128i e = _mm_and_si128(b, expo);
      return _mm_or_si128(_mm_cmpeq_epi32(e, expo),
                          _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(b, mag), zero), _mm_cmpeq_epi32(e, zero)));
    };
    auto one = [&](const float* mx, const float* my, int i) {
      const ext X = x87::ld(mx + i), Y = x87::ld(my + i);
      if (X >= lx && X <= hx && Y >= ly && Y <= hy) Linear8u::at(s, d, i, X, Y);
    };
    for (int j = 0; j < height; ++j, d.next(j, height)) {
      const float* mx = m.xs(j);
      const float* my = m.ys(j);
      int i = 0;
      for (; i + 4 <= width; i += 4) {
        const __m128i bx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mx + i));
        const __m128i by = _mm_loadu_si128(reinterpret_cast<const __m128i*>(my + i));
        if (_mm_movemask_epi8(_mm_or_si128(odd(bx), odd(by)))) {
          for (int l = 0; l < 4; ++l) one(mx, my, i + l);
          continue;
        }
        const __m128 X = _mm_castsi128_ps(bx), Y = _mm_castsi128_ps(by);
        const __m128 in = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(X, flx), _mm_cmple_ps(X, fhx)),
                                     _mm_and_ps(_mm_cmpge_ps(Y, fly), _mm_cmple_ps(Y, fhy)));
        const int mask = _mm_movemask_ps(in);
        if (!mask) continue;
        alignas(16) int32_t fx[4], fy[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(fx), _mm_cvtps_epi32(_mm_mul_ps(_mm_and_ps(in, X), unit)));
        _mm_store_si128(reinterpret_cast<__m128i*>(fy), _mm_cvtps_epi32(_mm_mul_ps(_mm_and_ps(in, Y), unit)));
        for (int l = 0; l < 4; ++l)
          if (mask >> l & 1) Linear8u::at_fixed(s, d, i + l, fx[l], fy[l]);
      }
      for (; i < width; ++i) one(mx, my, i);
    }
    flags = scope.flags();
  }
  sse::raise_in_x87(flags);
}
#endif
template <class L>
void remap_linear8u_t(RemapWay way, const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap,
                      int xMapStep, const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow,
                      int xHigh, int yHigh, int xMax, int yMax) {
#if KVR_SSE2
  const unsigned cw = x87::cw();
  if (way == RemapWay::Lanes && sse::path_for(cw) != sse::Path::X87 && xHigh < 32768 && yHigh < 32768) {
    remap_linear8u_lanes<L>(cw, pSrc, srcStep, pDst, dstStep, MapRows{pxMap, pyMap, xMapStep, yMapStep}, width, height,
                            xLow, yLow, xHigh, yHigh, xMax, yMax);
    return;
  }
#endif
  (void)way;
  remap_points<Linear8u, L>(pSrc, srcStep, pDst, dstStep, pxMap, xMapStep, pyMap, yMapStep, width, height, xLow, yLow,
                            xHigh, yHigh, xMax, yMax);
}
// Cubic 8u: one call of the vector kernel per row with the map rows as they are and the box.
template <class L>
void remap_cubic8u(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                   const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                   int xMax, int yMax) {
  const Src<L> s(pSrc, srcStep, xMax, yMax);
  Dst<L> d(pDst, dstStep);
  const MapRows m{pxMap, pyMap, xMapStep, yMapStep};
  for (int j = 0; j < height; ++j, d.next(j, height)) cubic8u_vector<L>(s, d, 0, m.xs(j), m.ys(j), width, xLow, yLow, xHigh, yHigh);
}

}  // namespace warp

#define KVR_REMAP_POINTS(name, S, L)                                                                               \
  void name(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,             \
            const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,    \
            int xMax, int yMax) {                                                                                  \
    warp::remap_points<warp::S, warp::L>(pSrc, srcStep, pDst, dstStep, pxMap, xMapStep, pyMap, yMapStep, width,    \
                                         height, xLow, yLow, xHigh, yHigh, xMax, yMax);                            \
  }
#define KVR_REMAP_LINEAR8U(name, L)                                                                                \
  void name(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,             \
            const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,    \
            int xMax, int yMax) {                                                                                  \
    warp::remap_linear8u_t<warp::L>(RemapWay::Lanes, pSrc, srcStep, pDst, dstStep, pxMap, xMapStep, pyMap,        \
                                    yMapStep, width, height, xLow, yLow, xHigh, yHigh, xMax, yMax);               \
  }
#define KVR_REMAP_CUBIC8U(name, L)                                                                                 \
  void name(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,             \
            const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,    \
            int xMax, int yMax) {                                                                                  \
    warp::remap_cubic8u<warp::L>(pSrc, srcStep, pDst, dstStep, pxMap, xMapStep, pyMap, yMapStep, width, height,   \
                                 xLow, yLow, xHigh, yHigh, xMax, yMax);                                            \
  }
KVR_REMAP_POINTS(ownpi_Remap_NN_8_C1, Nearest, C1_8u)
KVR_REMAP_LINEAR8U(ownpi_Remap_L_8u_C1, C1_8u)
KVR_REMAP_CUBIC8U(ownpi_Remap_C_8u_C1, C1_8u)
KVR_REMAP_POINTS(ownpi_Remap_NN_8_C3, Nearest, C3_8u)
KVR_REMAP_LINEAR8U(ownpi_Remap_L_8u_C3, C3_8u)
KVR_REMAP_CUBIC8U(ownpi_Remap_C_8u_C3, C3_8u)
KVR_REMAP_POINTS(ownpi_Remap_NN_8_AC4, Nearest, AC4_8u)
KVR_REMAP_LINEAR8U(ownpi_Remap_L_8u_AC4, AC4_8u)
KVR_REMAP_CUBIC8U(ownpi_Remap_C_8u_AC4, AC4_8u)
KVR_REMAP_POINTS(ownpi_Remap_NN_8_P3, Nearest, P3_8u)
KVR_REMAP_LINEAR8U(ownpi_Remap_L_8u_P3, P3_8u)
KVR_REMAP_CUBIC8U(ownpi_Remap_C_8u_P3, P3_8u)
KVR_REMAP_POINTS(ownpi_Remap_NN_32_C1, Nearest, C1_32f)
KVR_REMAP_POINTS(ownpi_Remap_L_32f_C1, Linear32f, C1_32f)
KVR_REMAP_POINTS(ownpi_Remap_C_32f_C1, Cubic32f, C1_32f)
KVR_REMAP_POINTS(ownpi_Remap_NN_32_C3, Nearest, C3_32f)
KVR_REMAP_POINTS(ownpi_Remap_L_32f_C3, Linear32f, C3_32f)
KVR_REMAP_POINTS(ownpi_Remap_C_32f_C3, Cubic32f, C3_32f)
KVR_REMAP_POINTS(ownpi_Remap_NN_32_AC4, Nearest, AC4_32f)
KVR_REMAP_POINTS(ownpi_Remap_L_32f_AC4, Linear32f, AC4_32f)
KVR_REMAP_POINTS(ownpi_Remap_C_32f_AC4, Cubic32f, AC4_32f)
KVR_REMAP_POINTS(ownpi_Remap_NN_32_P3, Nearest, P3_32f)
KVR_REMAP_POINTS(ownpi_Remap_L_32f_P3, Linear32f, P3_32f)
KVR_REMAP_POINTS(ownpi_Remap_C_32f_P3, Cubic32f, P3_32f)
#undef KVR_REMAP_POINTS
#undef KVR_REMAP_CUBIC8U
#undef KVR_REMAP_LINEAR8U

const RemapKernel kRemapKernels[24] = {
    ownpi_Remap_NN_8_C1,  ownpi_Remap_L_8u_C1,  ownpi_Remap_C_8u_C1,  ownpi_Remap_NN_8_C3,  ownpi_Remap_L_8u_C3,
    ownpi_Remap_C_8u_C3,  ownpi_Remap_NN_8_AC4, ownpi_Remap_L_8u_AC4, ownpi_Remap_C_8u_AC4, ownpi_Remap_NN_8_P3,
    ownpi_Remap_L_8u_P3,  ownpi_Remap_C_8u_P3,  ownpi_Remap_NN_32_C1, ownpi_Remap_L_32f_C1, ownpi_Remap_C_32f_C1,
    ownpi_Remap_NN_32_C3, ownpi_Remap_L_32f_C3, ownpi_Remap_C_32f_C3, ownpi_Remap_NN_32_AC4, ownpi_Remap_L_32f_AC4,
    ownpi_Remap_C_32f_AC4, ownpi_Remap_NN_32_P3, ownpi_Remap_L_32f_P3, ownpi_Remap_C_32f_P3};

void remap_linear8u(RemapWay way, int layout, const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap,
                    int xMapStep, const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh,
                    int yHigh, int xMax, int yMax) {
  auto run = [&](auto lay) {
    warp::remap_linear8u_t<decltype(lay)>(way, pSrc, srcStep, pDst, dstStep, pxMap, xMapStep, pyMap, yMapStep, width,
                                          height, xLow, yLow, xHigh, yHigh, xMax, yMax);
  };
  switch (layout) {
    case kLay8uC1: return run(warp::C1_8u{});
    case kLay8uC3: return run(warp::C3_8u{});
    case kLay8uAC4: return run(warp::AC4_8u{});
    default: return run(warp::P3_8u{});
  }
}

namespace {

// The checks in their order (the interpolation before the steps, the P3 planes last), the
// fallbacks on the source image, and one kernel call for the whole ROI. The acceptance box is
// the source ROI clipped to the image, so no accepted point can address a pixel outside it; a
// ROI that starts at or beyond the image's edge accepts nothing.
KvrStatus remap(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const float* pxMap, int xMapStep,
                const float* pyMap, int yMapStep, void* pDst, int dstStep, KvriSize dstRoiSize, int interpolation,
                int layout) {
  if (!pSrc || !pDst || !pxMap || !pyMap) return kvrStatusNullPointer;
  if (srcSize.width < 1 || srcSize.height < 1 || srcRoi.x < 0 || srcRoi.y < 0 || srcRoi.width < 1 || srcRoi.height < 1 ||
      dstRoiSize.width < 1 || dstRoiSize.height < 1)
    return kvrStatusBadSize;
  if (interpolation != kvrInterNearest && interpolation != kvrInterLinear && interpolation != kvrInterCubic)
    return kvrStatusBadInterpolation;
  if (srcStep < 1 || dstStep < 1 || xMapStep < 1 || yMapStep < 1) return kvrStatusBadStep;
  if (srcSize.width == 1 || srcSize.height == 1) interpolation = kvrInterNearest;
  else if (interpolation == kvrInterCubic && (srcSize.width < 4 || srcSize.height < 4)) interpolation = kvrInterLinear;
  if (planar(layout)) {
    const void* const* s = static_cast<const void* const*>(pSrc);
    void* const* d = static_cast<void* const*>(pDst);
    if (!s[0] || !s[1] || !s[2] || !d[0] || !d[1] || !d[2]) return kvrStatusNullPointer;
  }
  const int xMax = srcSize.width - 1, yMax = srcSize.height - 1;
  if (srcRoi.x > xMax || srcRoi.y > yMax) return kvrStatusOk;
  const int xHigh = int(std::min<int64_t>(int64_t(srcRoi.x) + srcRoi.width - 1, xMax));
  const int yHigh = int(std::min<int64_t>(int64_t(srcRoi.y) + srcRoi.height - 1, yMax));
  // P3: the kernels take local copies of the plane pointers; the caller's arrays are only read.
  kRemapKernels[layout * 3 + (interpolation >> 1)](pSrc, srcStep, pDst, dstStep, pxMap, xMapStep, pyMap, yMapStep,
                                                    dstRoiSize.width, dstRoiSize.height, srcRoi.x, srcRoi.y, xHigh,
                                                    yHigh, xMax, yMax);
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

#define KVR_REMAP(name, T, layout)                                                                              \
  extern "C" KvrStatus name(const T* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const Kvr32f* pxMap, \
                            int xMapStep, const Kvr32f* pyMap, int yMapStep, T* pDst, int dstStep,             \
                            KvriSize dstRoiSize, int interpolation) {                                          \
    return kvr::remap(pSrc, srcSize, srcStep, srcRoi, pxMap, xMapStep, pyMap, yMapStep, pDst, dstStep,          \
                      dstRoiSize, interpolation, kvr::layout);                                                 \
  }
#define KVR_REMAP_P3(name, T, layout)                                                                           \
  extern "C" KvrStatus name(const T* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,             \
                            const Kvr32f* pxMap, int xMapStep, const Kvr32f* pyMap, int yMapStep,              \
                            T* const pDst[3], int dstStep, KvriSize dstRoiSize, int interpolation) {           \
    return kvr::remap(pSrc, srcSize, srcStep, srcRoi, pxMap, xMapStep, pyMap, yMapStep, kvr::planes_arg(pDst),  \
                      dstStep, dstRoiSize, interpolation, kvr::layout);                                        \
  }

KVR_REMAP(kvriRemap_8u_C1R, Kvr8u, kLay8uC1)
KVR_REMAP(kvriRemap_8u_C3R, Kvr8u, kLay8uC3)
KVR_REMAP(kvriRemap_8u_AC4R, Kvr8u, kLay8uAC4)
KVR_REMAP_P3(kvriRemap_8u_P3R, Kvr8u, kLay8uP3)
KVR_REMAP(kvriRemap_32f_C1R, Kvr32f, kLay32fC1)
KVR_REMAP(kvriRemap_32f_C3R, Kvr32f, kLay32fC3)
KVR_REMAP(kvriRemap_32f_AC4R, Kvr32f, kLay32fAC4)
KVR_REMAP_P3(kvriRemap_32f_P3R, Kvr32f, kLay32fP3)
