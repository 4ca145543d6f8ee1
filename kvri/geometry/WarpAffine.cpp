// kvri/geometry/WarpAffine.cpp: kvriWarpAffine_*, the forward affine warp: its driver
// ownpi_WarpAffine, the incremental affine coordinate generator and the 24 affine warp kernels
// that the forward, backward and quadrangle affine warps share.
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {
namespace warp {

// AffineGen: the source points of a span from the inverse coefficients, accumulated and never
// recomputed: the row starts at c01 yStart + c02 (+ c01 per row), a span at c00 xL + row start
// (+ c00 per pixel), all in extended precision; only the floats handed to the cubic 8u kernel
// are rounded (to single, under the caller's mode).
struct AffineGen {
  // The per-pixel steps stay doubles (exact as they are) and are added from memory, which
  // keeps two x87 registers free for the samplers.
  double c00, c10;
  ext c01, c11, rowX, rowY;
  AffineGen(const double* c, int yStart) : c00(c[0]), c10(c[3]), c01(c[1]), c11(c[4]) {
    rowX = c01 * ext(yStart) + ext(c[2]);
    rowY = c11 * ext(yStart) + ext(c[5]);
  }
  template <class F> void points(int xL, int n, void*, F&& f) {
    ext X = x87::add(x87::mul_m(x87::from(xL), &c00), rowX), Y = x87::add(x87::mul_m(x87::from(xL), &c10), rowY);
    for (int i = 0; i < n; ++i) {
      f(i, X, Y);
      X = x87::add_m(X, &c00);
      Y = x87::add_m(Y, &c10);
    }
  }
  void floats(int xL, int n, float* buf) {
    ext X = x87::add(x87::mul_m(x87::from(xL), &c00), rowX), Y = x87::add(x87::mul_m(x87::from(xL), &c10), rowY);
    for (int i = 0; i < n; ++i) {
      x87::st(buf + i, X);
      x87::st(buf + n + i, Y);
      X = x87::add_m(X, &c00);
      Y = x87::add_m(Y, &c10);
    }
  }
  void next() {
    rowX += c01;
    rowY += c11;
  }
};

}  // namespace warp

// One line per kernel: its name, method and layout.
#define KVR_AFFINE_KERNEL(name, M, L)                                                                            \
  void name(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd, const int32_t* spans, \
            const double* coeffs, int xMax, int yMax, void* pBuffer) {                                          \
    warp::span_walk<warp::AffineGen, warp::M, warp::L>(pSrc, pDst, srcStep, dstStep, yStart, yEnd, spans,       \
                                                       coeffs, xMax, yMax, pBuffer);                            \
  }
KVR_AFFINE_KERNEL(ownpi_WarpAffine_NN_8_C1, NearestM, C1_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_L_8u_C1, Linear8uM, C1_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_C_8u_C1, Cubic8uM, C1_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_NN_8_C3, NearestM, C3_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_L_8u_C3, Linear8uM, C3_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_C_8u_C3, Cubic8uM, C3_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_NN_8_AC4, NearestM, AC4_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_L_8u_AC4, Linear8uM, AC4_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_C_8u_AC4, Cubic8uM, AC4_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_NN_8_P3, NearestM, P3_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_L_8u_P3, Linear8uM, P3_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_C_8u_P3, Cubic8uM, P3_8u)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_NN_32_C1, NearestM, C1_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_L_32f_C1, Linear32fM, C1_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_C_32f_C1, Cubic32fM, C1_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_NN_32_C3, NearestM, C3_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_L_32f_C3, Linear32fM, C3_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_C_32f_C3, Cubic32fM, C3_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_NN_32_AC4, NearestM, AC4_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_L_32f_AC4, Linear32fM, AC4_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_C_32f_AC4, Cubic32fM, AC4_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_NN_32_P3, NearestM, P3_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_L_32f_P3, Linear32fM, P3_32f)
KVR_AFFINE_KERNEL(ownpi_WarpAffine_C_32f_P3, Cubic32fM, P3_32f)
#undef KVR_AFFINE_KERNEL

const AffineKernel kAffineKernels[24] = {
    ownpi_WarpAffine_NN_8_C1,   ownpi_WarpAffine_L_8u_C1,   ownpi_WarpAffine_C_8u_C1,
    ownpi_WarpAffine_NN_8_C3,   ownpi_WarpAffine_L_8u_C3,   ownpi_WarpAffine_C_8u_C3,
    ownpi_WarpAffine_NN_8_AC4,  ownpi_WarpAffine_L_8u_AC4,  ownpi_WarpAffine_C_8u_AC4,
    ownpi_WarpAffine_NN_8_P3,   ownpi_WarpAffine_L_8u_P3,   ownpi_WarpAffine_C_8u_P3,
    ownpi_WarpAffine_NN_32_C1,  ownpi_WarpAffine_L_32f_C1,  ownpi_WarpAffine_C_32f_C1,
    ownpi_WarpAffine_NN_32_C3,  ownpi_WarpAffine_L_32f_C3,  ownpi_WarpAffine_C_32f_C3,
    ownpi_WarpAffine_NN_32_AC4, ownpi_WarpAffine_L_32f_AC4, ownpi_WarpAffine_C_32f_AC4,
    ownpi_WarpAffine_NN_32_P3,  ownpi_WarpAffine_L_32f_P3,  ownpi_WarpAffine_C_32f_P3,
};

namespace warp {

KvrStatus run_affine(int method, int layout, const void* pSrc, KvriSize srcSize, int srcStep, void* pDst,
                     int dstStep, int dstWidth, const SpanTable& t, const double* coeffs) {
  const AffineKernel k = kAffineKernels[layout * 3 + (method >> 1)];
  // Only the cubic 8u kernels use the work buffer, but every cubic warp takes it.
  return run_kernel(pDst, dstStep, layout, t, method == kvrInterCubic, dstWidth, [&](void* dst, void* buf) {
    k(pSrc, dst, srcStep, dstStep, t.yStart, t.yEnd, t.spans, coeffs, srcSize.width - 1, srcSize.height - 1, buf);
  });
}

}  // namespace warp

KvrStatus ownpi_WarpAffine(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                           KvriRect dstRoi, int layout, const double coeffs[2][3], int interpolation) {
  using namespace warp;
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, coeffs))
    return s;
  if (singular(coeffs[0], coeffs[1])) return kvrStatusSingularTransform;
  const int method = fallback(interpolation, srcSize);
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  if (srcRoi.width < 2 || srcRoi.height < 2) return kvrStatusRectTooSmall;
  const Rect s = bounds(srcRoi), d = bounds(dstRoi);
  double quad[4][2], inverse[2][3];
  int orientation;
  ownpi_WarpAffineRect(coeffs, s.x0, s.y0, s.x1, s.y1, quad);
  ownpi_GetAffineTransform(s.x0, s.y0, s.x1, s.y1, quad, inverse, &orientation, 0);
  return warp_quad(quad, d, orientation, interpolation & kvrInterSmoothEdge, pDst, dstStep, layout, [&](const SpanTable& t) {
    return run_affine(method, layout, pSrc, srcSize, srcStep, pDst, dstStep, dstRoi.width, t, inverse[0]);
  });
}

}  // namespace kvr

KVR_WARP_AFFINE(kvriWarpAffine_8u_C1R, const Kvr8u*, Kvr8u*, kvr::kLay8uC1, kvr::ownpi_WarpAffine)
KVR_WARP_AFFINE(kvriWarpAffine_8u_C3R, const Kvr8u*, Kvr8u*, kvr::kLay8uC3, kvr::ownpi_WarpAffine)
KVR_WARP_AFFINE(kvriWarpAffine_8u_AC4R, const Kvr8u*, Kvr8u*, kvr::kLay8uAC4, kvr::ownpi_WarpAffine)
KVR_WARP_AFFINE(kvriWarpAffine_8u_P3R, const Kvr8u* const*, Kvr8u* const*, kvr::kLay8uP3, kvr::ownpi_WarpAffine)
KVR_WARP_AFFINE(kvriWarpAffine_32f_C1R, const Kvr32f*, Kvr32f*, kvr::kLay32fC1, kvr::ownpi_WarpAffine)
KVR_WARP_AFFINE(kvriWarpAffine_32f_C3R, const Kvr32f*, Kvr32f*, kvr::kLay32fC3, kvr::ownpi_WarpAffine)
KVR_WARP_AFFINE(kvriWarpAffine_32f_AC4R, const Kvr32f*, Kvr32f*, kvr::kLay32fAC4, kvr::ownpi_WarpAffine)
KVR_WARP_AFFINE(kvriWarpAffine_32f_P3R, const Kvr32f* const*, Kvr32f* const*, kvr::kLay32fP3, kvr::ownpi_WarpAffine)
