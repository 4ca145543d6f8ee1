// kvri/geometry/WarpBilinear.cpp: kvriWarpBilinear_*, the forward bilinear warp: its driver
// ownpi_WarpBilinear, the row solver ownpi_WarpBC and the 24 bilinear warp kernels (the forward
// path of the bilinear quadrangle warp runs them too).
#include "kvri_warp_bilinear.h"
#include "kvri/geometry/bilinear.h"

namespace kvr {

// Solves the n source points of one row and leaves them as floats, all x values first and then all
// y values, so buffer must hold 2n floats. With n = 4, point 1 has its x in buffer[1] and its y in
// buffer[5].
void ownpi_WarpBC(float* buffer, int n, double C, double dC, double B, double dB, double A, double dA, double k3,
                  double k10, int caseCode, int rootFlag) {
  // An empty row leaves the buffer untouched.
  if (n < 1) return;
  // The receiver that bilinear_row calls with a point index and its extended precision
  // coordinates. Rounding to single happens only here, as each value is stored.
  struct Store {
    float* x;
    float* y;
    void operator()(int i, ext u, ext v) {
      x87::st(x + i, u);
      x87::st(y + i, v);
    }
  } out{buffer, buffer + n};
  // caseCode and rootFlag must come from the same ownpi_GetBilinearTransform call as the
  // coefficients, since together they describe one inverse.
  warp::bilinear_row(n, C, dC, B, dB, A, dA, k3, k10, caseCode, rootFlag, out);
}

// One line per kernel: its name, method and layout.
#define KVR_BILINEAR_KERNEL(name, M, L)                                                                          \
  KVR_WALK void name(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd, const int32_t* spans, \
            const double* inv, int caseCode, int rootFlag, float* pBuffer, int xMax, int yMax) {                \
    warp::span_walk<warp::BilinearGen<false>, warp::M, warp::L>(pSrc, pDst, srcStep, dstStep, yStart, yEnd,     \
                                                                spans, warp::Record{inv, caseCode, rootFlag,    \
                                                                                    nullptr},                   \
                                                                xMax, yMax, pBuffer);                           \
  }
// Nearest neighbour kernels are named by element size alone, while linear and cubic ones have
// separate 8u and 32f methods. A new kernel also needs its place in kBilinearKernels, which is
// indexed by position.
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_NN_8_C1, NearestM, C1_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_L_8u_C1, Linear8uM, C1_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_C_8u_C1, Cubic8uM, C1_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_NN_8_C3, NearestM, C3_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_L_8u_C3, Linear8uM, C3_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_C_8u_C3, Cubic8uM, C3_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_NN_8_AC4, NearestM, AC4_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_L_8u_AC4, Linear8uM, AC4_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_C_8u_AC4, Cubic8uM, AC4_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_NN_8_P3, NearestM, P3_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_L_8u_P3, Linear8uM, P3_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_C_8u_P3, Cubic8uM, P3_8u)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_NN_32_C1, NearestM, C1_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_L_32f_C1, Linear32fM, C1_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_C_32f_C1, Cubic32fM, C1_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_NN_32_C3, NearestM, C3_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_L_32f_C3, Linear32fM, C3_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_C_32f_C3, Cubic32fM, C3_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_NN_32_AC4, NearestM, AC4_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_L_32f_AC4, Linear32fM, AC4_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_C_32f_AC4, Cubic32fM, AC4_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_NN_32_P3, NearestM, P3_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_L_32f_P3, Linear32fM, P3_32f)
KVR_BILINEAR_KERNEL(ownpi_WarpBilinear_C_32f_P3, Cubic32fM, P3_32f)
#undef KVR_BILINEAR_KERNEL

const BilinearKernel kBilinearKernels[24] = {
    ownpi_WarpBilinear_NN_8_C1, ownpi_WarpBilinear_L_8u_C1, ownpi_WarpBilinear_C_8u_C1,
    ownpi_WarpBilinear_NN_8_C3, ownpi_WarpBilinear_L_8u_C3, ownpi_WarpBilinear_C_8u_C3,
    ownpi_WarpBilinear_NN_8_AC4, ownpi_WarpBilinear_L_8u_AC4, ownpi_WarpBilinear_C_8u_AC4,
    ownpi_WarpBilinear_NN_8_P3, ownpi_WarpBilinear_L_8u_P3, ownpi_WarpBilinear_C_8u_P3,
    ownpi_WarpBilinear_NN_32_C1, ownpi_WarpBilinear_L_32f_C1, ownpi_WarpBilinear_C_32f_C1,
    ownpi_WarpBilinear_NN_32_C3, ownpi_WarpBilinear_L_32f_C3, ownpi_WarpBilinear_C_32f_C3,
    ownpi_WarpBilinear_NN_32_AC4, ownpi_WarpBilinear_L_32f_AC4, ownpi_WarpBilinear_C_32f_AC4,
    ownpi_WarpBilinear_NN_32_P3, ownpi_WarpBilinear_L_32f_P3, ownpi_WarpBilinear_C_32f_P3,
};

// Maps the source rectangle forward to a quadrangle, derives the inverse from that pair of shapes,
// then has warp_quad supply the spans of destination pixels for the kernel to fill. The
// coefficients serve only to find the quadrangle; the kernels see just the inverse.
KvrStatus ownpi_WarpBilinear(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                             KvriRect dstRoi, int layout, const double coeffs[2][4], int interpolation) {
  using namespace warp;
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, coeffs))
    return s;
  // No test of the coefficients: the mapped quadrangle is checked instead, below.
  const int method = fallback(interpolation, srcSize);
  // No overlap between the rectangle and the image is a success with nothing written. The method
  // was chosen just before this from the full image size, so a small rectangle in a large image
  // does not change it.
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  // Tested after the clip, so a rectangle hanging over the image is judged by what is left of it.
  // With a width or height of one pixel the corners coincide in pairs and the image has no area to
  // invert.
  if (srcRoi.width < 2 || srcRoi.height < 2) return kvrStatusRectTooSmall;
  const Rect s = bounds(srcRoi), d = bounds(dstRoi);
  double quad[4][2];
  ownpi_WarpBilinearRect(coeffs, s.x0, s.y0, s.x1, s.y1, quad);
  // A folded (bow-tie), flat or non-finite image of the rectangle has no inverse on it.
  if (ownpi_CheckQuad(quad) < 0) return kvrStatusSingularTransform;
  // The eleven numbers, caseCode and rootFlag form one record: the transform call below fills them
  // and the kernel reads them together. orientation goes to warp_quad instead.
  double inv[11];
  int caseCode, rootFlag, orientation;
  ownpi_GetBilinearTransform(s.x0, s.y0, s.x1, s.y1, quad, nullptr, inv, &caseCode, &rootFlag, &orientation, 0);
  // The table holds three methods per layout, so method >> 1 must be 0, 1 or 2 for nearest, linear
  // or cubic. Layout 5 is 32f C3, and with linear the index is 5 * 3 + 1 = 16, which is
  // ownpi_WarpBilinear_L_32f_C3.
  const BilinearKernel k = kBilinearKernels[layout * 3 + (method >> 1)];
  // The smoothing flag is read from interpolation because method is used as a table index and must
  // not carry it.
  return warp_quad(quad, d, orientation, interpolation & kvrInterSmoothEdge, pDst, dstStep, layout,
                   [&](const SpanTable& t) {
                     // The work buffer serves every method: the row's points are always solved into it.
                     return run_kernel(pDst, dstStep, layout, t, true, dstRoi.width, [&](void* dst, void* buf) {
                       // The last two arguments are the last valid column and row of the whole
                       // source image, not of srcRoi: a 640 by 480 image gives 639 and 479.
                       k(pSrc, dst, srcStep, dstStep, t.yStart, t.yEnd, t.spans, inv, caseCode, rootFlag,
                         static_cast<float*>(buf), srcSize.width - 1, srcSize.height - 1);
                     });
                   });
}

}  // namespace kvr

// The pointer types and the layout on each line must agree, because the driver takes void pointers
// and goes by the layout alone. The P3 entries pass an array of plane pointers.
KVR_WARP_BILINEAR(kvriWarpBilinear_8u_C1R, const Kvr8u*, Kvr8u*, kvr::kLay8uC1, kvr::ownpi_WarpBilinear)
KVR_WARP_BILINEAR(kvriWarpBilinear_8u_C3R, const Kvr8u*, Kvr8u*, kvr::kLay8uC3, kvr::ownpi_WarpBilinear)
KVR_WARP_BILINEAR(kvriWarpBilinear_8u_AC4R, const Kvr8u*, Kvr8u*, kvr::kLay8uAC4, kvr::ownpi_WarpBilinear)
KVR_WARP_BILINEAR(kvriWarpBilinear_8u_P3R, const Kvr8u* const*, Kvr8u* const*, kvr::kLay8uP3, kvr::ownpi_WarpBilinear)
KVR_WARP_BILINEAR(kvriWarpBilinear_32f_C1R, const Kvr32f*, Kvr32f*, kvr::kLay32fC1, kvr::ownpi_WarpBilinear)
KVR_WARP_BILINEAR(kvriWarpBilinear_32f_C3R, const Kvr32f*, Kvr32f*, kvr::kLay32fC3, kvr::ownpi_WarpBilinear)
KVR_WARP_BILINEAR(kvriWarpBilinear_32f_AC4R, const Kvr32f*, Kvr32f*, kvr::kLay32fAC4, kvr::ownpi_WarpBilinear)
KVR_WARP_BILINEAR(kvriWarpBilinear_32f_P3R, const Kvr32f* const*, Kvr32f* const*, kvr::kLay32fP3, kvr::ownpi_WarpBilinear)
