// kvri/geometry/WarpBilinearBack.cpp: kvriWarpBilinearBack_*, the bilinear warp by coefficients
// from destination to source over a whole block: its driver ownpi_WarpBilinearBack, the block
// generator and the 48 back kernels (plain and clipping; the rectangle path of the bilinear
// quadrangle warp runs them too).
#include "kvri_warp_bilinear.h"
#include "kvri/geometry/bilinear.h"

namespace kvr {
namespace warp {

// BlockGen: the source points of a block from its coefficients b, by increments alone: row j
// starts at (b03 + j b02, b13 + j b12) and steps by (b01 + j b00, b11 + j b10) per pixel; each
// row adds b02, b12, b00, b10 to those four running values. All are extended precision: the
// points handed out are unrounded (the clipping test sees them so), only the floats for the 8u
// cubic are rounded to single. A row always starts at the block's column 0.
struct BlockGen {
  ext rowX, rowY, stepX, stepY;
  const ext dRowX, dRowY, dStepX, dStepY;
  BlockGen(const double* b, int)
      : rowX(b[3]), rowY(b[7]), stepX(b[1]), stepY(b[5]), dRowX(b[2]), dRowY(b[6]), dStepX(b[0]), dStepY(b[4]) {}
  template <class F> void points(int, int n, void*, F&& f) {
    ext X = rowX, Y = rowY;
    for (int i = 0; i < n; ++i) {
      f(i, X, Y);
      X += stepX;
      Y += stepY;
    }
  }
  void floats(int, int n, float* buf) {
    ext X = rowX, Y = rowY;
    for (int i = 0; i < n; ++i) {
      x87::st(buf + i, X);
      x87::st(buf + n + i, Y);
      X += stepX;
      Y += stepY;
    }
  }
  void next() {
    rowX += dRowX;
    rowY += dRowY;
    stepX += dStepX;
    stepY += dStepY;
  }
};

}  // namespace warp

// One line per kernel: its name, method and layout.
#define KVR_BACK_KERNEL(name, M, L)                                                                          \
  KVR_WALK void name(const void* pSrc, void* pDst, int srcStep, int dstStep, int width, int height, const double* b, \
            int xMax, int yMax, float* pBuffer) {                                                            \
    warp::block_walk<warp::BlockGen, warp::M, warp::L>(pSrc, pDst, srcStep, dstStep, width, height, b, xMax,  \
                                                       yMax, pBuffer);                                       \
  }
#define KVR_BACK_CLIP_KERNEL(name, M, L)                                                                     \
  KVR_WALK void name(const void* pSrc, void* pDst, int srcStep, int dstStep, int width, int height, const double* b, \
            int X0, int Y0, int X1, int Y1, int xMax, int yMax, float* pBuffer) {                            \
    warp::block_walk<warp::Clipped<warp::BlockGen>, warp::M, warp::L>(                                       \
        pSrc, pDst, srcStep, dstStep, width, height, warp::WithBox<const double*>{b, warp::Box{X0, Y0, X1, Y1}}, \
        xMax, yMax, pBuffer);                                                                                \
  }
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_NN_8_C1, NearestM, C1_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_L_8u_C1, Linear8uM, C1_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_C_8u_C1, Cubic8uM, C1_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_NN_8_C3, NearestM, C3_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_L_8u_C3, Linear8uM, C3_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_C_8u_C3, Cubic8uM, C3_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_NN_8_AC4, NearestM, AC4_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_L_8u_AC4, Linear8uM, AC4_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_C_8u_AC4, Cubic8uM, AC4_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_NN_8_P3, NearestM, P3_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_L_8u_P3, Linear8uM, P3_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_C_8u_P3, Cubic8uM, P3_8u)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_NN_32_C1, NearestM, C1_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_L_32f_C1, Linear32fM, C1_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_C_32f_C1, Cubic32fM, C1_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_NN_32_C3, NearestM, C3_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_L_32f_C3, Linear32fM, C3_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_C_32f_C3, Cubic32fM, C3_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_NN_32_AC4, NearestM, AC4_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_L_32f_AC4, Linear32fM, AC4_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_C_32f_AC4, Cubic32fM, AC4_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_NN_32_P3, NearestM, P3_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_L_32f_P3, Linear32fM, P3_32f)
KVR_BACK_KERNEL(ownpi_WarpBilinearBack_C_32f_P3, Cubic32fM, P3_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_NN_8_C1, NearestM, C1_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_L_8u_C1, Linear8uM, C1_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_C_8u_C1, Cubic8uM, C1_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_NN_8_C3, NearestM, C3_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_L_8u_C3, Linear8uM, C3_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_C_8u_C3, Cubic8uM, C3_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_NN_8_AC4, NearestM, AC4_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_L_8u_AC4, Linear8uM, AC4_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_C_8u_AC4, Cubic8uM, AC4_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_NN_8_P3, NearestM, P3_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_L_8u_P3, Linear8uM, P3_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_C_8u_P3, Cubic8uM, P3_8u)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_NN_32_C1, NearestM, C1_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_L_32f_C1, Linear32fM, C1_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_C_32f_C1, Cubic32fM, C1_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_NN_32_C3, NearestM, C3_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_L_32f_C3, Linear32fM, C3_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_C_32f_C3, Cubic32fM, C3_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_NN_32_AC4, NearestM, AC4_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_L_32f_AC4, Linear32fM, AC4_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_C_32f_AC4, Cubic32fM, AC4_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_NN_32_P3, NearestM, P3_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_L_32f_P3, Linear32fM, P3_32f)
KVR_BACK_CLIP_KERNEL(ownpi_WarpBilinearBackClip_C_32f_P3, Cubic32fM, P3_32f)
#undef KVR_BACK_KERNEL
#undef KVR_BACK_CLIP_KERNEL

const BilinearBackKernel kBilinearBackKernels[24] = {
    ownpi_WarpBilinearBack_NN_8_C1, ownpi_WarpBilinearBack_L_8u_C1, ownpi_WarpBilinearBack_C_8u_C1,
    ownpi_WarpBilinearBack_NN_8_C3, ownpi_WarpBilinearBack_L_8u_C3, ownpi_WarpBilinearBack_C_8u_C3,
    ownpi_WarpBilinearBack_NN_8_AC4, ownpi_WarpBilinearBack_L_8u_AC4, ownpi_WarpBilinearBack_C_8u_AC4,
    ownpi_WarpBilinearBack_NN_8_P3, ownpi_WarpBilinearBack_L_8u_P3, ownpi_WarpBilinearBack_C_8u_P3,
    ownpi_WarpBilinearBack_NN_32_C1, ownpi_WarpBilinearBack_L_32f_C1, ownpi_WarpBilinearBack_C_32f_C1,
    ownpi_WarpBilinearBack_NN_32_C3, ownpi_WarpBilinearBack_L_32f_C3, ownpi_WarpBilinearBack_C_32f_C3,
    ownpi_WarpBilinearBack_NN_32_AC4, ownpi_WarpBilinearBack_L_32f_AC4, ownpi_WarpBilinearBack_C_32f_AC4,
    ownpi_WarpBilinearBack_NN_32_P3, ownpi_WarpBilinearBack_L_32f_P3, ownpi_WarpBilinearBack_C_32f_P3,
};
const BilinearBackClipKernel kBilinearBackClipKernels[24] = {
    ownpi_WarpBilinearBackClip_NN_8_C1, ownpi_WarpBilinearBackClip_L_8u_C1, ownpi_WarpBilinearBackClip_C_8u_C1,
    ownpi_WarpBilinearBackClip_NN_8_C3, ownpi_WarpBilinearBackClip_L_8u_C3, ownpi_WarpBilinearBackClip_C_8u_C3,
    ownpi_WarpBilinearBackClip_NN_8_AC4, ownpi_WarpBilinearBackClip_L_8u_AC4, ownpi_WarpBilinearBackClip_C_8u_AC4,
    ownpi_WarpBilinearBackClip_NN_8_P3, ownpi_WarpBilinearBackClip_L_8u_P3, ownpi_WarpBilinearBackClip_C_8u_P3,
    ownpi_WarpBilinearBackClip_NN_32_C1, ownpi_WarpBilinearBackClip_L_32f_C1, ownpi_WarpBilinearBackClip_C_32f_C1,
    ownpi_WarpBilinearBackClip_NN_32_C3, ownpi_WarpBilinearBackClip_L_32f_C3, ownpi_WarpBilinearBackClip_C_32f_C3,
    ownpi_WarpBilinearBackClip_NN_32_AC4, ownpi_WarpBilinearBackClip_L_32f_AC4, ownpi_WarpBilinearBackClip_C_32f_AC4,
    ownpi_WarpBilinearBackClip_NN_32_P3, ownpi_WarpBilinearBackClip_L_32f_P3, ownpi_WarpBilinearBackClip_C_32f_P3,
};

namespace warp {

void block_coeffs(const double c[2][4], int x0, int y0, double b[2][4]) {
  const ext x = x0, y = y0;
  for (int r = 0; r < 2; ++r) {
    const ext c0 = c[r][0], c1 = c[r][1], c2 = c[r][2], c3 = c[r][3];
    b[r][0] = c[r][0];
    b[r][1] = st64(c1 + c0 * y);
    b[r][2] = st64(c2 + c0 * x);
    b[r][3] = st64(c3 + c1 * x + c2 * y + c0 * x * y);
  }
}

KvrStatus run_back(int method, int layout, bool plain, const void* pSrc, KvriSize srcSize, int srcStep, void* pDst,
                   int dstStep, int x0, int y0, int width, int height, const double c[2][4], Rect box) {
  double b[2][4];
  block_coeffs(c, x0, y0, b);
  const int entry = layout * 3 + (method >> 1), xMax = srcSize.width - 1, yMax = srcSize.height - 1;
  // Only the 8u cubic kernels use the work buffer; every method takes it.
  return run_kernel_at(pDst, dstStep, layout, x0, y0, uint64_t(width) * 8, [&](void* dst, void* buf) {
    float* work = static_cast<float*>(buf);
    if (plain) kBilinearBackKernels[entry](pSrc, dst, srcStep, dstStep, width, height, b[0], xMax, yMax, work);
    else
      kBilinearBackClipKernels[entry](pSrc, dst, srcStep, dstStep, width, height, b[0], box.x0, box.y0, box.x1,
                                      box.y1, xMax, yMax, work);
  });
}

}  // namespace warp

KvrStatus ownpi_WarpBilinearBack(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst,
                                 int dstStep, KvriRect dstRoi, int layout, const double coeffs[2][4],
                                 int interpolation) {
  using namespace warp;
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, coeffs))
    return s;
  // The linear part alone decides, whatever the x y terms do (a map they make regular is still
  // refused); NaN passes and then misses the source box pixel by pixel.
  if (singular(&coeffs[0][1], &coeffs[1][1])) return kvrStatusSingularTransform;
  const int method = fallback(interpolation, srcSize);  // the smooth flag is ignored
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  // The source box has no minimum size; the map is linear in x on a row and in y on a column, so
  // the points of the block lie in the bounding box of its corners' images.
  const Rect box = bounds(srcRoi), d = bounds(dstRoi);
  double quad[4][2], bound[2][2];
  ownpi_WarpBilinearRect(coeffs, d.x0, d.y0, d.x1, d.y1, quad);
  ownpi_GetQuadrangleBound(quad, bound);
  if (misses(bound, box)) return kvrStatusNothingDone;
  return run_back(method, layout, within(quad, box), pSrc, srcSize, srcStep, pDst, dstStep, d.x0, d.y0, dstRoi.width,
                  dstRoi.height, coeffs, box);
}

}  // namespace kvr

KVR_WARP_BILINEAR(kvriWarpBilinearBack_8u_C1R, const Kvr8u*, Kvr8u*, kvr::kLay8uC1, kvr::ownpi_WarpBilinearBack)
KVR_WARP_BILINEAR(kvriWarpBilinearBack_8u_C3R, const Kvr8u*, Kvr8u*, kvr::kLay8uC3, kvr::ownpi_WarpBilinearBack)
KVR_WARP_BILINEAR(kvriWarpBilinearBack_8u_AC4R, const Kvr8u*, Kvr8u*, kvr::kLay8uAC4, kvr::ownpi_WarpBilinearBack)
KVR_WARP_BILINEAR(kvriWarpBilinearBack_8u_P3R, const Kvr8u* const*, Kvr8u* const*, kvr::kLay8uP3, kvr::ownpi_WarpBilinearBack)
KVR_WARP_BILINEAR(kvriWarpBilinearBack_32f_C1R, const Kvr32f*, Kvr32f*, kvr::kLay32fC1, kvr::ownpi_WarpBilinearBack)
KVR_WARP_BILINEAR(kvriWarpBilinearBack_32f_C3R, const Kvr32f*, Kvr32f*, kvr::kLay32fC3, kvr::ownpi_WarpBilinearBack)
KVR_WARP_BILINEAR(kvriWarpBilinearBack_32f_AC4R, const Kvr32f*, Kvr32f*, kvr::kLay32fAC4, kvr::ownpi_WarpBilinearBack)
KVR_WARP_BILINEAR(kvriWarpBilinearBack_32f_P3R, const Kvr32f* const*, Kvr32f* const*, kvr::kLay32fP3, kvr::ownpi_WarpBilinearBack)
