// kvri/geometry/WarpPerspective.cpp: kvriWarpPerspective_*, the forward perspective warp: its
// driver ownpi_WarpPerspective, the row-of-divisions coordinate generator ownpi_WarpPC and the
// 24 perspective warp kernels the three perspective drivers share.
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {

// Warps an image through a 3x3 perspective map by walking destination pixels and sampling the
// source where the inverse map sends each one. The driver checks its arguments, clips the source
// rectangle, maps its corners to a destination quadrangle and derives the inverse from that
// quadrangle. The resulting spans go through run_perspective, which picks a kernel from the table
// by layout and method. Each kernel runs a PerspectiveGen, whose row values must advance with the
// rows, and ownpi_WarpPC turns each span into source coordinates. The work buffer holds n x values
// followed by n y values, so a span needs 2n floats.
void ownpi_WarpPC(float* buffer, int n, float w0, float dw, float x0, float dx, float y0, float dy) {
  if (n < 1) return;
  // Denominators run in extended precision, four a group, one division per group; each
  // reciprocal is rounded to single.
  const ext step = x87::from(dw), step4 = step * 4;
  ext a = x87::from(w0);
  int k = 0;
  for (; k + 4 <= n; k += 4, a += step4) {
    const ext b = a + step, c = b + step, d = c + step;
    // Multiplying r by the other three denominators leaves the reciprocal of the remaining one.
    // With denominators 1, 2, 3, 4 the product is 24, and the four stores give 24/24 = 1, 12/24 =
    // 0.5, 8/24 = 0.333 and 6/24 = 0.25. A zero among the four spoils the whole group, not just
    // its own pixel.
    const ext r = 1 / (a * b * c * d);
    x87::stp(buffer + k, b * c * d * r);
    x87::stp(buffer + k + 1, a * c * d * r);
    x87::stp(buffer + k + 2, a * b * d * r);
    x87::stp(buffer + k + 3, a * b * c * r);
  }
  // The loop has already moved a on to the denominator of pixel k, so the one to three pixels left
  // start from it directly. For n = 7 one group is done, k is 4 and case 3 finishes.
  switch (n - k) {
    case 3: {
      const ext b = a + step, c = b + step;
      const ext r = 1 / (a * b * c);
      x87::stp(buffer + k, b * c * r);
      x87::stp(buffer + k + 1, a * c * r);
      x87::stp(buffer + k + 2, a * b * r);
      break;
    }
    case 2: {
      const ext b = a + step;
      const ext r = 1 / (a * b);
      x87::stp(buffer + k, b * r);
      x87::stp(buffer + k + 1, a * r);
      break;
    }
    case 1: x87::stp(buffer + k, 1 / a); break;
    default: break;
  }
  // Numerators in extended precision times the single reciprocal; the y coordinate is formed
  // before the x coordinate takes the reciprocal's place.
  ext X = x87::from(x0), Y = x87::from(y0);
  // The first n floats still hold the reciprocals here; each is read once into q, then overwritten
  // by its x.
  const ext sx = x87::from(dx), sy = x87::from(dy);
  for (int i = 0; i < n; ++i, X += sx, Y += sy) {
    const ext q = x87::ld(buffer + i);
    x87::stp(buffer + n + i, q * Y);
    x87::stp(buffer + i, q * X);
  }
}

namespace warp {

// PerspectiveGen: per row A = c01 y + c02, B = c11 y + c12, W = c21 y + c22 kept as doubles and
// accumulated row by row; per span ownpi_WarpPC with its arguments rounded to single.
struct PerspectiveGen {
  // Nine coefficients in row order, borrowed from the caller, so the array must outlive the
  // generator.
  const double* c;
  double A, B, W;
  PerspectiveGen(const double* coeffs, int yStart) : c(coeffs) {
    // The parts of the three linear forms that depend only on y are fixed once per row; floats
    // adds the x part for each span.
    A = st64(ext(c[1]) * ext(yStart) + ext(c[2]));
    B = st64(ext(c[4]) * ext(yStart) + ext(c[5]));
    W = st64(ext(c[7]) * ext(yStart) + ext(c[8]));
  }
  void floats(int xL, int n, float* buf) {
    const ext x = ext(xL);
    // Each start value is formed from the span's own xL and not carried from an earlier span, so
    // spans may begin at any x. The arguments go in the order denominator, x numerator, y
    // numerator, each followed by its step per pixel.
    ownpi_WarpPC(buf, n, x87::f32(ext(c[6]) * x + ext(W)), x87::f32(ext(c[6])), x87::f32(ext(c[0]) * x + ext(A)),
                 x87::f32(ext(c[0])), x87::f32(ext(c[3]) * x + ext(B)), x87::f32(ext(c[3])));
  }
  template <class F> void points(int xL, int n, void* buf, F&& f) {
    float* xs = static_cast<float*>(buf);
    floats(xL, n, xs);
    for (int i = 0; i < n; ++i) f(i, x87::ld(xs + i), x87::ld(xs + n + i));
  }
  // Moves to the next row by adding the y coefficients. It has to run once for every row passed,
  // or later rows would be sampled at the wrong y. Each sum is rounded to double, so a row reached
  // by stepping can differ in its last bits from one started at directly.
  void next() {
    A = st64(ext(A) + ext(c[1]));
    B = st64(ext(B) + ext(c[4]));
    W = st64(ext(W) + ext(c[7]));
  }
};

}  // namespace warp

// One line per kernel: its name, method and layout. The work buffer comes before xMax, yMax.
#define KVR_PERSPECTIVE_KERNEL(name, M, L)                                                                      \
  void name(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd, const int32_t* spans, \
            const double* coeffs, void* pBuffer, int xMax, int yMax) {                                          \
    warp::span_walk<warp::PerspectiveGen, warp::M, warp::L>(pSrc, pDst, srcStep, dstStep, yStart, yEnd, spans,  \
                                                            coeffs, xMax, yMax, pBuffer);                       \
  }
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_NN_8_C1, NearestM, C1_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_L_8u_C1, Linear8uM, C1_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_C_8u_C1, Cubic8uM, C1_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_NN_8_C3, NearestM, C3_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_L_8u_C3, Linear8uM, C3_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_C_8u_C3, Cubic8uM, C3_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_NN_8_AC4, NearestM, AC4_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_L_8u_AC4, Linear8uM, AC4_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_C_8u_AC4, Cubic8uM, AC4_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_NN_8_P3, NearestM, P3_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_L_8u_P3, Linear8uM, P3_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_C_8u_P3, Cubic8uM, P3_8u)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_NN_32_C1, NearestM, C1_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_L_32f_C1, Linear32fM, C1_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_C_32f_C1, Cubic32fM, C1_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_NN_32_C3, NearestM, C3_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_L_32f_C3, Linear32fM, C3_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_C_32f_C3, Cubic32fM, C3_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_NN_32_AC4, NearestM, AC4_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_L_32f_AC4, Linear32fM, AC4_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_C_32f_AC4, Cubic32fM, AC4_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_NN_32_P3, NearestM, P3_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_L_32f_P3, Linear32fM, P3_32f)
KVR_PERSPECTIVE_KERNEL(ownpi_WarpPerspective_C_32f_P3, Cubic32fM, P3_32f)
#undef KVR_PERSPECTIVE_KERNEL

const PerspectiveKernel kPerspectiveKernels[24] = {
    ownpi_WarpPerspective_NN_8_C1,   ownpi_WarpPerspective_L_8u_C1,   ownpi_WarpPerspective_C_8u_C1,
    ownpi_WarpPerspective_NN_8_C3,   ownpi_WarpPerspective_L_8u_C3,   ownpi_WarpPerspective_C_8u_C3,
    ownpi_WarpPerspective_NN_8_AC4,  ownpi_WarpPerspective_L_8u_AC4,  ownpi_WarpPerspective_C_8u_AC4,
    ownpi_WarpPerspective_NN_8_P3,   ownpi_WarpPerspective_L_8u_P3,   ownpi_WarpPerspective_C_8u_P3,
    ownpi_WarpPerspective_NN_32_C1,  ownpi_WarpPerspective_L_32f_C1,  ownpi_WarpPerspective_C_32f_C1,
    ownpi_WarpPerspective_NN_32_C3,  ownpi_WarpPerspective_L_32f_C3,  ownpi_WarpPerspective_C_32f_C3,
    ownpi_WarpPerspective_NN_32_AC4, ownpi_WarpPerspective_L_32f_AC4, ownpi_WarpPerspective_C_32f_AC4,
    ownpi_WarpPerspective_NN_32_P3,  ownpi_WarpPerspective_L_32f_P3,  ownpi_WarpPerspective_C_32f_P3,
};

namespace warp {

KvrStatus run_perspective(int method, int layout, const void* pSrc, KvriSize srcSize, int srcStep, void* pDst,
                          int dstStep, int dstWidth, const SpanTable& t, const double* coeffs) {
  // The table has three kernels per layout, in the order nearest, linear, cubic, and the shift
  // turns methods 1, 2 and 4 into columns 0, 1 and 2. Layout 2 with method 4 gives 2 * 3 + 2 = 8,
  // the cubic 8-bit AC4 kernel. Reordering the table or the layout numbers breaks this lookup.
  const PerspectiveKernel k = kPerspectiveKernels[layout * 3 + (method >> 1)];
  return run_kernel(pDst, dstStep, layout, t, true, dstWidth, [&](void* dst, void* buf) {
    // The kernel writes through the dst handed in by run_kernel, not through pDst. The last two
    // arguments are the last valid source column and row, so a width of 640 passes 639.
    k(pSrc, dst, srcStep, dstStep, t.yStart, t.yEnd, t.spans, coeffs, buf, srcSize.width - 1, srcSize.height - 1);
  });
}

// Tests the determinant of the upper left 2x2 part and c22, not the full 3x3 determinant. The
// threshold is absolute: a plain scaling by 0.0001 on both axes has determinant 1e-8 and is
// refused.
bool singular3(const double c[3][3]) {
  static const double kEps = 1e-7;
  const ext det = ext(c[0][0]) * ext(c[1][1]) - ext(c[0][1]) * ext(c[1][0]);
  const ext c22 = c[2][2];
  // Written so that NaN in either counts as singular.
  return !((det < 0 ? -det : det) > ext(kEps)) || !((c22 < 0 ? -c22 : c22) > ext(kEps));
}

// The denominator is linear in x and y, so one strict sign at all four corners holds over the
// whole rectangle. A zero or NaN at a corner counts for neither side and gives false. With c20 =
// 0.01, c21 = 0, c22 = -1 and x from 0 to 200, the corners give -1 and 1, which fails.
bool one_sign(const double c[3][3], Rect r) {
  const int xs[4] = {r.x0, r.x1, r.x1, r.x0}, ys[4] = {r.y0, r.y0, r.y1, r.y1};
  int pos = 0, neg = 0;
  for (int k = 0; k < 4; ++k) {
    const ext w = ext(c[2][0]) * ext(xs[k]) + ext(c[2][1]) * ext(ys[k]) + ext(c[2][2]);
    pos += w > 0;
    neg += w < 0;
  }
  return pos == 4 || neg == 4;
}

}  // namespace warp

KvrStatus ownpi_WarpPerspective(const void* pSrc, int srcWidth, int srcHeight, int srcStep, int srcX, int srcY,
                                int srcRoiWidth, int srcRoiHeight, void* pDst, int dstStep, int dstX, int dstY,
                                int dstRoiWidth, int dstRoiHeight, int layout, const double coeffs[3][3],
                                int interpolation) {
  using namespace warp;
  const KvriSize srcSize{srcWidth, srcHeight};
  // Not const, because clip_source cuts it down to the image; bounds and the size test below must
  // see the clipped rectangle.
  KvriRect srcRoi{srcX, srcY, srcRoiWidth, srcRoiHeight};
  const KvriRect dstRoi{dstX, dstY, dstRoiWidth, dstRoiHeight};
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, coeffs))
    return s;
  if (singular3(coeffs)) return kvrStatusSingularTransform;
  // The method may differ from the one requested when the source is small, so the smooth edge flag
  // is still taken from interpolation further down.
  const int method = fallback(interpolation, srcSize);
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  const Rect s = bounds(srcRoi), d = bounds(dstRoi);
  // A denominator that vanishes or changes sign over the source rectangle folds its image: the
  // corners no longer bound it, so the spans would not keep the kernels inside the source.
  if (!one_sign(coeffs, s)) return kvrStatusSingularTransform;
  // A rectangle one pixel wide or high has coinciding corners, and the transform below divides by
  // its sides.
  if (srcRoi.width < 2 || srcRoi.height < 2) return kvrStatusRectTooSmall;
  double quad[4][2], inverse[3][3];
  int orientation;
  kvriGetPerspectiveQuad(srcRoi, quad, coeffs);
  // Gives the map from the quadrangle back to the source rectangle, which is the direction the
  // kernels need.
  ownpi_GetPerspectiveTransform(s.x0, s.y0, s.x1, s.y1, quad, inverse, &orientation, 0);
  return warp_quad(quad, d, orientation, interpolation & kvrInterSmoothEdge, pDst, dstStep, layout, [&](const SpanTable& t) {
    // Passing the first row hands over all nine doubles as one flat array, as PerspectiveGen
    // indexes it.
    return run_perspective(method, layout, pSrc, srcSize, srcStep, pDst, dstStep, dstRoi.width, t, inverse[0]);
  });
}

}  // namespace kvr

// The exported functions differ only in sample type and layout constant; the P3 forms take arrays
// of plane pointers.
KVR_WARP_PERSPECTIVE(kvriWarpPerspective_8u_C1R, const Kvr8u*, Kvr8u*, kvr::kLay8uC1, kvr::ownpi_WarpPerspective)
KVR_WARP_PERSPECTIVE(kvriWarpPerspective_8u_C3R, const Kvr8u*, Kvr8u*, kvr::kLay8uC3, kvr::ownpi_WarpPerspective)
KVR_WARP_PERSPECTIVE(kvriWarpPerspective_8u_AC4R, const Kvr8u*, Kvr8u*, kvr::kLay8uAC4, kvr::ownpi_WarpPerspective)
KVR_WARP_PERSPECTIVE(kvriWarpPerspective_8u_P3R, const Kvr8u* const*, Kvr8u* const*, kvr::kLay8uP3, kvr::ownpi_WarpPerspective)
KVR_WARP_PERSPECTIVE(kvriWarpPerspective_32f_C1R, const Kvr32f*, Kvr32f*, kvr::kLay32fC1, kvr::ownpi_WarpPerspective)
KVR_WARP_PERSPECTIVE(kvriWarpPerspective_32f_C3R, const Kvr32f*, Kvr32f*, kvr::kLay32fC3, kvr::ownpi_WarpPerspective)
KVR_WARP_PERSPECTIVE(kvriWarpPerspective_32f_AC4R, const Kvr32f*, Kvr32f*, kvr::kLay32fAC4, kvr::ownpi_WarpPerspective)
KVR_WARP_PERSPECTIVE(kvriWarpPerspective_32f_P3R, const Kvr32f* const*, Kvr32f* const*, kvr::kLay32fP3, kvr::ownpi_WarpPerspective)
