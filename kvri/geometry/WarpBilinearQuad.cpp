// kvri/geometry/WarpBilinearQuad.cpp: kvriWarpBilinearQuad_*, the bilinear warp of a source
// quadrangle onto a destination quadrangle: its driver ownpi_WarpBilinearQ with its three paths
// (an upright destination rectangle through the back kernels, an upright source rectangle
// through the forward kernels, any other pair through the unit square), the row solver
// ownpi_WarpBQC and the 48 quadrangle kernels (plain and clipping).
#include "kvri_warp_bilinear.h"
#include "kvri/geometry/bilinear.h"

namespace kvr {

void ownpi_WarpBQC(float* buffer, int n, double C, double dC, double B, double dB, double A, double dA, double k3,
                   double k10, int caseCode, int rootFlag, const double s[2][4]) {
  if (n < 1) return;
  // The unit-square point goes on through s unrounded; each coordinate is rounded once, to float.
  struct Map {
    float* x;
    float* y;
    ext s0[4], s1[4];
    void operator()(int i, ext u, ext v) {
      x87::st(x + i, s0[0] * u * v + s0[1] * u + s0[2] * v + s0[3]);
      x87::st(y + i, s1[0] * u * v + s1[1] * u + s1[2] * v + s1[3]);
    }
  } out{buffer, buffer + n, {s[0][0], s[0][1], s[0][2], s[0][3]}, {s[1][0], s[1][1], s[1][2], s[1][3]}};
  warp::bilinear_row(n, C, dC, B, dB, A, dA, k3, k10, caseCode, rootFlag, out);
}

// One line per kernel: its name, method and layout. The clipping kernels test the float points.
#define KVR_QUAD_KERNEL(name, M, L)                                                                              \
  KVR_WALK void name(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd, const int32_t* spans, \
            const double* s, const double* inv, int caseCode, int rootFlag, float* pBuffer, int xMax, int yMax) { \
    warp::span_walk<warp::BilinearGen<true>, warp::M, warp::L>(pSrc, pDst, srcStep, dstStep, yStart, yEnd, spans, \
                                                               warp::Record{inv, caseCode, rootFlag, s}, xMax,    \
                                                               yMax, pBuffer);                                    \
  }
#define KVR_QUAD_CLIP_KERNEL(name, M, L)                                                                         \
  KVR_WALK void name(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd, const int32_t* spans, \
            const double* s, const double* inv, int caseCode, int rootFlag, float* pBuffer, int sx0, int sy0,   \
            int sx1, int sy1, int xMax, int yMax) {                                                             \
    warp::span_walk<warp::Clipped<warp::BilinearGen<true>>, warp::M, warp::L>(                                   \
        pSrc, pDst, srcStep, dstStep, yStart, yEnd, spans,                                                       \
        warp::WithBox<warp::Record>{warp::Record{inv, caseCode, rootFlag, s}, warp::Box{sx0, sy0, sx1, sy1}},   \
        xMax, yMax, pBuffer);                                                                                    \
  }
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_NN_8_C1, NearestM, C1_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_L_8u_C1, Linear8uM, C1_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_C_8u_C1, Cubic8uM, C1_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_NN_8_C3, NearestM, C3_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_L_8u_C3, Linear8uM, C3_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_C_8u_C3, Cubic8uM, C3_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_NN_8_AC4, NearestM, AC4_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_L_8u_AC4, Linear8uM, AC4_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_C_8u_AC4, Cubic8uM, AC4_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_NN_8_P3, NearestM, P3_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_L_8u_P3, Linear8uM, P3_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_C_8u_P3, Cubic8uM, P3_8u)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_NN_32_C1, NearestM, C1_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_L_32f_C1, Linear32fM, C1_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_C_32f_C1, Cubic32fM, C1_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_NN_32_C3, NearestM, C3_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_L_32f_C3, Linear32fM, C3_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_C_32f_C3, Cubic32fM, C3_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_NN_32_AC4, NearestM, AC4_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_L_32f_AC4, Linear32fM, AC4_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_C_32f_AC4, Cubic32fM, AC4_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_NN_32_P3, NearestM, P3_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_L_32f_P3, Linear32fM, P3_32f)
KVR_QUAD_KERNEL(ownpi_WarpBilinearQ_C_32f_P3, Cubic32fM, P3_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_NN_8_C1, NearestM, C1_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_L_8u_C1, Linear8uM, C1_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_C_8u_C1, Cubic8uM, C1_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_NN_8_C3, NearestM, C3_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_L_8u_C3, Linear8uM, C3_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_C_8u_C3, Cubic8uM, C3_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_NN_8_AC4, NearestM, AC4_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_L_8u_AC4, Linear8uM, AC4_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_C_8u_AC4, Cubic8uM, AC4_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_NN_8_P3, NearestM, P3_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_L_8u_P3, Linear8uM, P3_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_C_8u_P3, Cubic8uM, P3_8u)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_NN_32_C1, NearestM, C1_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_L_32f_C1, Linear32fM, C1_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_C_32f_C1, Cubic32fM, C1_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_NN_32_C3, NearestM, C3_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_L_32f_C3, Linear32fM, C3_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_C_32f_C3, Cubic32fM, C3_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_NN_32_AC4, NearestM, AC4_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_L_32f_AC4, Linear32fM, AC4_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_C_32f_AC4, Cubic32fM, AC4_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_NN_32_P3, NearestM, P3_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_L_32f_P3, Linear32fM, P3_32f)
KVR_QUAD_CLIP_KERNEL(ownpi_WarpBilinearQClip_C_32f_P3, Cubic32fM, P3_32f)
#undef KVR_QUAD_KERNEL
#undef KVR_QUAD_CLIP_KERNEL

const BilinearQKernel kBilinearQKernels[24] = {
    ownpi_WarpBilinearQ_NN_8_C1, ownpi_WarpBilinearQ_L_8u_C1, ownpi_WarpBilinearQ_C_8u_C1,
    ownpi_WarpBilinearQ_NN_8_C3, ownpi_WarpBilinearQ_L_8u_C3, ownpi_WarpBilinearQ_C_8u_C3,
    ownpi_WarpBilinearQ_NN_8_AC4, ownpi_WarpBilinearQ_L_8u_AC4, ownpi_WarpBilinearQ_C_8u_AC4,
    ownpi_WarpBilinearQ_NN_8_P3, ownpi_WarpBilinearQ_L_8u_P3, ownpi_WarpBilinearQ_C_8u_P3,
    ownpi_WarpBilinearQ_NN_32_C1, ownpi_WarpBilinearQ_L_32f_C1, ownpi_WarpBilinearQ_C_32f_C1,
    ownpi_WarpBilinearQ_NN_32_C3, ownpi_WarpBilinearQ_L_32f_C3, ownpi_WarpBilinearQ_C_32f_C3,
    ownpi_WarpBilinearQ_NN_32_AC4, ownpi_WarpBilinearQ_L_32f_AC4, ownpi_WarpBilinearQ_C_32f_AC4,
    ownpi_WarpBilinearQ_NN_32_P3, ownpi_WarpBilinearQ_L_32f_P3, ownpi_WarpBilinearQ_C_32f_P3,
};
const BilinearQClipKernel kBilinearQClipKernels[24] = {
    ownpi_WarpBilinearQClip_NN_8_C1, ownpi_WarpBilinearQClip_L_8u_C1, ownpi_WarpBilinearQClip_C_8u_C1,
    ownpi_WarpBilinearQClip_NN_8_C3, ownpi_WarpBilinearQClip_L_8u_C3, ownpi_WarpBilinearQClip_C_8u_C3,
    ownpi_WarpBilinearQClip_NN_8_AC4, ownpi_WarpBilinearQClip_L_8u_AC4, ownpi_WarpBilinearQClip_C_8u_AC4,
    ownpi_WarpBilinearQClip_NN_8_P3, ownpi_WarpBilinearQClip_L_8u_P3, ownpi_WarpBilinearQClip_C_8u_P3,
    ownpi_WarpBilinearQClip_NN_32_C1, ownpi_WarpBilinearQClip_L_32f_C1, ownpi_WarpBilinearQClip_C_32f_C1,
    ownpi_WarpBilinearQClip_NN_32_C3, ownpi_WarpBilinearQClip_L_32f_C3, ownpi_WarpBilinearQClip_C_32f_C3,
    ownpi_WarpBilinearQClip_NN_32_AC4, ownpi_WarpBilinearQClip_L_32f_AC4, ownpi_WarpBilinearQClip_C_32f_AC4,
    ownpi_WarpBilinearQClip_NN_32_P3, ownpi_WarpBilinearQClip_L_32f_P3, ownpi_WarpBilinearQClip_C_32f_P3,
};

namespace warp {
namespace {

// The rectangle tests of a quadrangle, within an absolute 1e-7 (not scaled by its size).
bool near(double a, double b) {
  static const double kEps = 1e-7;
  const ext d = ext(a) - ext(b);
  return (d < 0 ? -d : d) <= ext(kEps);
}
// Form A: edge 0-1 horizontal, edge 0-3 vertical; form B: edge 0-1 vertical, edge 0-3 horizontal.
bool rectangle(const double q[4][2]) {
  const bool a = near(q[0][0], q[3][0]) && near(q[1][0], q[2][0]) && near(q[0][1], q[1][1]) && near(q[2][1], q[3][1]);
  const bool b = near(q[0][1], q[3][1]) && near(q[1][1], q[2][1]) && near(q[0][0], q[1][0]) && near(q[2][0], q[3][0]);
  return a || b;
}
// upright: a rectangle listed from its top-left corner in the turn of a rectangle's corners
// (orientation: the quadrangle check's value, the turn at every vertex of a convex one).
bool upright(const double q[4][2], int orientation) {
  return rectangle(q) && near(q[0][0], q[3][0]) && near(q[0][1], q[1][1]) && orientation == 1 && q[0][0] < q[2][0] &&
         q[0][1] < q[2][1];
}

// The rectangle path: dstQuad's rectangle [x0, x2] x [y0, y2] clipped to the destination
// rectangle, its pixel centres as a block, filled through the one map of the destination
// rectangle onto srcQuad.
KvrStatus rectangle_path(int method, int layout, bool plain, const void* pSrc, KvriSize srcSize, int srcStep,
                         const double srcQuad[4][2], void* pDst, int dstStep, Rect d, const double dstQuad[4][2],
                         Rect box) {
  const double x0 = dstQuad[0][0], y0 = dstQuad[0][1], x2 = dstQuad[2][0], y2 = dstQuad[2][1];
  // Finite here (an upright rectangle has finite corners), and kept to the destination rectangle.
  const ext cx0 = x0 > d.x0 ? ext(x0) : ext(d.x0), cx1 = x2 < d.x1 ? ext(x2) : ext(d.x1);
  const ext cy0 = y0 > d.y0 ? ext(y0) : ext(d.y0), cy1 = y2 < d.y1 ? ext(y2) : ext(d.y1);
  if (cx1 < cx0 || cy0 > cy1) return kvrStatusNothingDone;
  double c[2][4];
  int unused;
  ownpi_GetBilinearTransform(x0, y0, x2, y2, srcQuad, c, nullptr, nullptr, nullptr, &unused, 1);
  // Exact ceiling and floor, whatever the caller's rounding mode.
  const int xs = ce(cx0), ys = ce(cy0), xe = fl(cx1), ye = fl(cy1);
  const int64_t w = int64_t(xe) - xs + 1, h = int64_t(ye) - ys + 1;
  if (w <= 0 || h <= 0) return kvrStatusNothingDone;
  return run_back(method, layout, plain, pSrc, srcSize, srcStep, pDst, dstStep, xs, ys, int(w), int(h), c, box);
}

}  // namespace
}  // namespace warp

KvrStatus ownpi_WarpBilinearQ(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi,
                              const double srcQuad[4][2], void* pDst, int dstStep, KvriRect dstRoi,
                              const double dstQuad[4][2], int layout, int interpolation) {
  using namespace warp;
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, srcQuad,
                               dstQuad))
    return s;
  // Quadrangles of opposite turns are accepted: the content is mirrored.
  const int srcTurn = ownpi_CheckQuad(srcQuad);
  if (srcTurn < 0) return kvrStatusBadQuadrangle;
  const int dstTurn = ownpi_CheckQuad(dstQuad);
  if (dstTurn < 0) return kvrStatusBadQuadrangle;
  const int method = fallback(interpolation, srcSize);
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  const Rect box = bounds(srcRoi), d = bounds(dstRoi);
  // With srcQuad inside the source box the plain kernels read without a test.
  const bool plain = within(srcQuad, box);
  double sb[2][2], db[2][2];
  ownpi_GetQuadrangleBound(srcQuad, sb);
  ownpi_GetQuadrangleBound(dstQuad, db);
  if (misses(sb, box) || misses(db, d)) return kvrStatusNothingDone;
  // A destination rectangle is never smoothed, on any path.
  if (upright(dstQuad, dstTurn))
    return rectangle_path(method, layout, plain, pSrc, srcSize, srcStep, srcQuad, pDst, dstStep, d, dstQuad, box);
  double inv[11], s[2][4];
  int caseCode, rootFlag, orientation;
  const int entry = layout * 3 + (method >> 1), xMax = srcSize.width - 1, yMax = srcSize.height - 1;
  const bool forward = plain && upright(srcQuad, srcTurn);
  if (forward) {
    // The forward path: the inverse of the map of srcQuad's rectangle onto dstQuad.
    ownpi_GetBilinearTransform(srcQuad[0][0], srcQuad[0][1], srcQuad[2][0], srcQuad[2][1], dstQuad, nullptr, inv,
                               &caseCode, &rootFlag, &orientation, 0);
  } else {
    // The general path, through the unit square.
    ownpi_GetBilinearTransformQ(srcQuad, dstQuad, s, inv, &caseCode, &rootFlag, &orientation);
  }
  // Only a quadrangle wholly inside the source box is smoothed, and no destination rectangle. A
  // row table that cannot be had gives +1, as an empty quadrangle does.
  const bool smooth = (interpolation & kvrInterSmoothEdge) && plain && !rectangle(dstQuad);
  return warp_quad(dstQuad, d, orientation, smooth, pDst, dstStep, layout, [&](const SpanTable& t) {
    return run_kernel(pDst, dstStep, layout, t, true, dstRoi.width, [&](void* dst, void* buf) {
      float* work = static_cast<float*>(buf);
      if (forward)
        kBilinearKernels[entry](pSrc, dst, srcStep, dstStep, t.yStart, t.yEnd, t.spans, inv, caseCode, rootFlag, work,
                                xMax, yMax);
      else if (plain)
        kBilinearQKernels[entry](pSrc, dst, srcStep, dstStep, t.yStart, t.yEnd, t.spans, s[0], inv, caseCode,
                                 rootFlag, work, xMax, yMax);
      else
        kBilinearQClipKernels[entry](pSrc, dst, srcStep, dstStep, t.yStart, t.yEnd, t.spans, s[0], inv, caseCode,
                                     rootFlag, work, box.x0, box.y0, box.x1, box.y1, xMax, yMax);
    });
  });
}

}  // namespace kvr

KVR_WARP_BILINEAR_QUAD(kvriWarpBilinearQuad_8u_C1R, const Kvr8u*, Kvr8u*, kvr::kLay8uC1)
KVR_WARP_BILINEAR_QUAD(kvriWarpBilinearQuad_8u_C3R, const Kvr8u*, Kvr8u*, kvr::kLay8uC3)
KVR_WARP_BILINEAR_QUAD(kvriWarpBilinearQuad_8u_AC4R, const Kvr8u*, Kvr8u*, kvr::kLay8uAC4)
KVR_WARP_BILINEAR_QUAD(kvriWarpBilinearQuad_8u_P3R, const Kvr8u* const*, Kvr8u* const*, kvr::kLay8uP3)
KVR_WARP_BILINEAR_QUAD(kvriWarpBilinearQuad_32f_C1R, const Kvr32f*, Kvr32f*, kvr::kLay32fC1)
KVR_WARP_BILINEAR_QUAD(kvriWarpBilinearQuad_32f_C3R, const Kvr32f*, Kvr32f*, kvr::kLay32fC3)
KVR_WARP_BILINEAR_QUAD(kvriWarpBilinearQuad_32f_AC4R, const Kvr32f*, Kvr32f*, kvr::kLay32fAC4)
KVR_WARP_BILINEAR_QUAD(kvriWarpBilinearQuad_32f_P3R, const Kvr32f* const*, Kvr32f* const*, kvr::kLay32fP3)
