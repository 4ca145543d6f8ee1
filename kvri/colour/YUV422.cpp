// kvri/colour/YUV422.cpp: kvriRGBToYUV422_*, kvriYUV422ToRGB_*: packed (Y0, U, Y1, V) and
// planar 4:2:2, with the contiguous forms without steps.
#include "kvri_colour.h"
#include "kvri/colour/models.h"

namespace kvr {
using cc::Inter;
using cc::Planes;
using Src3 = Inter<const Kvr8u, 3>;
using Dst3 = Inter<Kvr8u, 3>;
using SrcP = Planes<const Kvr8u>;
using DstP = Planes<Kvr8u>;

namespace {
constexpr int32_t kPairRound = 65535;  // the rounding term of a pair (not 2 x 32767)

// Sinks of the encoder: a packed row, or a Y row and two chroma rows. An odd last pixel keeps
// its Y and U in a packed row (there is no V byte for it), all three in planes.
struct PackedOut {
  Kvr8u* d;
  void pair(size_t k, int y0, int y1, int u, int v) const {
    d[4 * k] = Kvr8u(y0), d[4 * k + 1] = Kvr8u(u), d[4 * k + 2] = Kvr8u(y1), d[4 * k + 3] = Kvr8u(v);
  }
  void last(size_t x, int y, int u, int) const { d[2 * x] = Kvr8u(y), d[2 * x + 1] = Kvr8u(u); }
};
struct PlanarOut {
  Kvr8u* y;
  Kvr8u* u;
  Kvr8u* v;
  void pair(size_t k, int y0, int y1, int cu, int cv) const {
    y[2 * k] = Kvr8u(y0), y[2 * k + 1] = Kvr8u(y1), u[k] = Kvr8u(cu), v[k] = Kvr8u(cv);
  }
  void last(size_t x, int cy, int cu, int cv) const { y[x] = Kvr8u(cy), u[x >> 1] = Kvr8u(cu), v[x >> 1] = Kvr8u(cv); }
};

// enc: pairs with chroma from their sums, then an odd last pixel at full resolution.
template <class S, class D> void enc(S s, D d, size_t width) {
  int a[3], b[3];
  size_t x = 0;
  for (; x + 1 < width; x += 2) {
    s.get(x, a);
    s.get(x + 1, b);
    const int32_t s0 = cc::yuv_s(a[0], a[1], a[2]), s1 = cc::yuv_s(b[0], b[1], b[2]);
    d.pair(x / 2, s0 >> 16, s1 >> 16, cc::yuv_u(a[2] + b[2], s0 + s1, kPairRound, 17),
           cc::yuv_v(a[0] + b[0], s0 + s1, kPairRound, 17));
  }
  if (x < width) {
    s.get(x, a);
    const int32_t s0 = cc::yuv_s(a[0], a[1], a[2]);
    d.last(x, s0 >> 16, cc::yuv_u(a[2], s0, cc::kHalf, 16), cc::yuv_v(a[0], s0, cc::kHalf, 16));
  }
}
// dec_packed: pairs share their U and V; an odd last pixel takes U from its second byte and V
// from the byte before its Y; a lone pixel (width 1) uses its second byte as both.
template <class D> void dec_packed(const Kvr8u* s, D d, size_t width) {
  int o[3];
  size_t x = 0;
  for (; x + 1 < width; x += 2, s += 4) {
    cc::yuv_dec(cc::kYUVInter, s[0], s[1], s[3], o);
    d.put(x, o);
    cc::yuv_dec(cc::kYUVInter, s[2], s[1], s[3], o);
    d.put(x + 1, o);
  }
  if (x < width) {
    cc::yuv_dec(cc::kYUVInter, s[0], s[1], x > 0 ? s[-1] : s[1], o);
    d.put(x, o);
  }
}
// dec_planar: pixel x takes chroma sample x >> 1 (an odd last pixel its own sample).
template <class D> void dec_planar(const Kvr8u* y, const Kvr8u* u, const Kvr8u* v, D d, size_t width) {
  int o[3];
  for (size_t x = 0; x < width; ++x) {
    cc::yuv_dec(cc::kYUVInter, y[x], u[x >> 1], v[x >> 1], o);
    d.put(x, o);
  }
}
}  // namespace

// ---- kernels ---------------------------------------------------------------------------------
void innerRGBToYUV422_8u_C3C2R(const Kvr8u* pSrc, Kvr8u* pDst, int width) { enc(Src3{pSrc}, PackedOut{pDst}, size_t(width)); }
void innerYUV422ToRGB_8u_C2C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width) { dec_packed(pSrc, Dst3{pDst}, size_t(width)); }
void innerRGBToYUV422_8u_C3P3R(const Kvr8u* pSrc, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV, int width) {
  enc(Src3{pSrc}, PlanarOut{pY, pU, pV}, size_t(width));
}
void innerYUV422ToRGB_8u_P3C3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pDst, int width) {
  dec_planar(pY, pU, pV, Dst3{pDst}, size_t(width));
}
void innerRGBToYUV422_8u_P3R(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV,
                             int width) {
  enc(SrcP{pR, pG, pB}, PlanarOut{pY, pU, pV}, size_t(width));
}
void innerYUV422ToRGB_8u_P3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB,
                             int width) {
  dec_planar(pY, pU, pV, DstP{pR, pG, pB}, size_t(width));
}

// ---- row drivers -------------------------------------------------------------------------------
void myRGBToYUV422_8u_C3C2R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { innerRGBToYUV422_8u_C3C2R(s, d, width); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
// One pixel a row: its two bytes, the second serving as U and V, clamped by comparison.
void myYUV422ToRGB_8u_C2C3R_Width1(const Kvr8u* pSrc, Kvr8u* pDst, int height, int srcStep, int dstStep) {
  for_rows(height, [](const Kvr8u* s, Kvr8u* d) {
    const int32_t y = int32_t(s[0]) << 16, c = s[1] - 128;
    d[0] = Kvr8u(cc::clamp8(cc::fsr(y + cc::kYUVInter.rv * c, 16)));
    d[1] = Kvr8u(cc::clamp8(cc::fsr(y - cc::kYUVInter.gu * c - cc::kYUVInter.gv * c, 16)));
    d[2] = Kvr8u(cc::clamp8(cc::fsr(y + cc::kYUVInter.bu * c, 16)));
  }, img(pSrc, srcStep), img(pDst, dstStep));
}
void myYUV422ToRGB_8u_C2C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int height, int srcStep, int dstStep) {
  if (width == 1) return myYUV422ToRGB_8u_C2C3R_Width1(pSrc, pDst, height, srcStep, dstStep);
  for_rows(height, [=](const Kvr8u* s, Kvr8u* d) { innerYUV422ToRGB_8u_C2C3R(s, d, width); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
void myRGBToYUV422_8u_C3P3R(const Kvr8u* pSrc, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV, int width, int height, int srcStep,
                            int stepY, int stepU, int stepV) {
  for_rows(height, [=](const Kvr8u* s, Kvr8u* y, Kvr8u* u, Kvr8u* v) { innerRGBToYUV422_8u_C3P3R(s, y, u, v, width); },
           img(pSrc, srcStep), img(pY, stepY), img(pU, stepU), img(pV, stepV));
}
void myYUV422ToRGB_8u_P3C3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pDst, int width, int height,
                            int stepY, int stepU, int stepV, int dstStep) {
  for_rows(height, [=](const Kvr8u* y, const Kvr8u* u, const Kvr8u* v, Kvr8u* d) { innerYUV422ToRGB_8u_P3C3R(y, u, v, d, width); },
           img(pY, stepY), img(pU, stepU), img(pV, stepV), img(pDst, dstStep));
}
void myRGBToYUV422_8u_P3R(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV,
                          int width, int height, int srcStep, int stepY, int stepU, int stepV) {
  for_rows(height, [=](const Kvr8u* r, const Kvr8u* g, const Kvr8u* b, Kvr8u* y, Kvr8u* u, Kvr8u* v) {
    innerRGBToYUV422_8u_P3R(r, g, b, y, u, v, width);
  }, img(pR, srcStep), img(pG, srcStep), img(pB, srcStep), img(pY, stepY), img(pU, stepU), img(pV, stepV));
}
void myYUV422ToRGB_8u_P3R(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB,
                          int width, int height, int stepY, int stepU, int stepV, int dstStep) {
  for_rows(height, [=](const Kvr8u* y, const Kvr8u* u, const Kvr8u* v, Kvr8u* r, Kvr8u* g, Kvr8u* b) {
    innerYUV422ToRGB_8u_P3R(y, u, v, r, g, b, width);
  }, img(pY, stepY), img(pU, stepU), img(pV, stepV), img(pR, dstStep), img(pG, dstStep), img(pB, dstStep));
}

// ---- one-long-row drivers of the contiguous forms ----------------------------------------------
// n = width x height pixels of an even width (so every chroma row is whole): one kernel call
// for the largest multiple of 8 pixels, one for the rest, the pointers advanced by 3m bytes
// (interleaved RGB), m (RGB and Y planes) and m / 2 (chroma).
namespace {
template <class K> inline void long_row(int width, int height, K kernel) {
  const int n = width * height, m = n & ~7;
  kernel(size_t(0), m);
  if (m < n) kernel(size_t(m), n - m);
}
}  // namespace
void myRGBToYUV422_8u_C3P3(const Kvr8u* pSrc, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV, int width, int height) {
  long_row(width, height, [=](size_t at, int len) { innerRGBToYUV422_8u_C3P3R(pSrc + 3 * at, pY + at, pU + at / 2, pV + at / 2, len); });
}
void myYUV422ToRGB_8u_P3C3(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pDst, int width, int height) {
  long_row(width, height, [=](size_t at, int len) { innerYUV422ToRGB_8u_P3C3R(pY + at, pU + at / 2, pV + at / 2, pDst + 3 * at, len); });
}
void myRGBToYUV422_8u_P3(const Kvr8u* pR, const Kvr8u* pG, const Kvr8u* pB, Kvr8u* pY, Kvr8u* pU, Kvr8u* pV, int width,
                         int height) {
  long_row(width, height, [=](size_t at, int len) {
    innerRGBToYUV422_8u_P3R(pR + at, pG + at, pB + at, pY + at, pU + at / 2, pV + at / 2, len);
  });
}
void myYUV422ToRGB_8u_P3(const Kvr8u* pY, const Kvr8u* pU, const Kvr8u* pV, Kvr8u* pR, Kvr8u* pG, Kvr8u* pB, int width,
                         int height) {
  long_row(width, height, [=](size_t at, int len) {
    innerYUV422ToRGB_8u_P3R(pY + at, pU + at / 2, pV + at / 2, pR + at, pG + at, pB + at, len);
  });
}

namespace {
// long_row_ok: a contiguous image of at least 256 pixels and even width goes as one row; the
// product is formed in 64 bits, and one too large for the kernels' int count takes the row
// path (same result).
inline bool long_row_ok(KvriSize s) {
  const int64_t n = int64_t(s.width) * s.height;
  return n >= 256 && n <= INT32_MAX && (s.width & 1) == 0;
}
inline int chroma_row(int w) { return w / 2 + (w & 1); }
}  // namespace
}  // namespace kvr

using kvr::cc::check_ptrs_size;
using kvr::cc::check_steps;
using kvr::cc::check_steps3;
using kvr::cc::planes_null;

extern "C" {
KvrStatus kvriRGBToYUV422_8u_C3C2R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  if (KvrStatus s = check_ptrs_size(roiSize, pSrc, pDst)) return s;
  if (KvrStatus s = check_steps({srcStep, dstStep})) return s;
  kvr::myRGBToYUV422_8u_C3C2R(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
KvrStatus kvriYUV422ToRGB_8u_C2C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize) {
  if (KvrStatus s = check_ptrs_size(roiSize, pSrc, pDst)) return s;
  if (KvrStatus s = check_steps({srcStep, dstStep})) return s;
  kvr::myYUV422ToRGB_8u_C2C3R(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return kvrStatusOk;
}
KvrStatus kvriRGBToYUV422_8u_C3P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], const int dstStep[3],
                                   KvriSize roiSize) {
  return kvr::cc::enc_c3p3_form(kvr::myRGBToYUV422_8u_C3P3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV422ToRGB_8u_P3C3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* pDst, int dstStep,
                                   KvriSize roiSize) {
  return kvr::cc::dec_p3c3_form(kvr::myYUV422ToRGB_8u_P3C3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriRGBToYUV422_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], const int dstStep[3],
                                 KvriSize roiSize) {
  return kvr::cc::enc_p3p3_form(kvr::myRGBToYUV422_8u_P3R, pSrc, srcStep, pDst, dstStep, roiSize);
}
KvrStatus kvriYUV422ToRGB_8u_P3R(const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* const pDst[3], int dstStep,
                                 KvriSize roiSize) {
  return kvr::cc::dec_p3p3_form(kvr::myYUV422ToRGB_8u_P3R, pSrc, srcStep, pDst, dstStep, roiSize);
}

// Contiguous forms: pointers, size and planes are tested; the steps are implied.
KvrStatus kvriRGBToYUV422_8u_C3P3(const Kvr8u* pSrc, Kvr8u* const pDst[3], KvriSize imgSize) {
  if (KvrStatus s = check_ptrs_size(imgSize, pSrc, pDst)) return s;
  if (planes_null(pDst)) return kvrStatusNullPointer;
  const int w = imgSize.width, h = imgSize.height, c = kvr::chroma_row(w);
  if (kvr::long_row_ok(imgSize)) kvr::myRGBToYUV422_8u_C3P3(pSrc, pDst[0], pDst[1], pDst[2], w, h);
  else kvr::myRGBToYUV422_8u_C3P3R(pSrc, pDst[0], pDst[1], pDst[2], w, h, 3 * w, w, c, c);
  return kvrStatusOk;
}
KvrStatus kvriYUV422ToRGB_8u_P3C3(const Kvr8u* const pSrc[3], Kvr8u* pDst, KvriSize imgSize) {
  if (KvrStatus s = check_ptrs_size(imgSize, pSrc, pDst)) return s;
  if (planes_null(pSrc)) return kvrStatusNullPointer;
  const int w = imgSize.width, h = imgSize.height, c = kvr::chroma_row(w);
  if (kvr::long_row_ok(imgSize)) kvr::myYUV422ToRGB_8u_P3C3(pSrc[0], pSrc[1], pSrc[2], pDst, w, h);
  else kvr::myYUV422ToRGB_8u_P3C3R(pSrc[0], pSrc[1], pSrc[2], pDst, w, h, w, c, c, 3 * w);
  return kvrStatusOk;
}
KvrStatus kvriRGBToYUV422_8u_P3(const Kvr8u* const pSrc[3], Kvr8u* const pDst[3], KvriSize imgSize) {
  if (KvrStatus s = check_ptrs_size(imgSize, pSrc, pDst)) return s;
  if (planes_null(pSrc, pDst)) return kvrStatusNullPointer;
  const int w = imgSize.width, h = imgSize.height, c = kvr::chroma_row(w);
  if (kvr::long_row_ok(imgSize)) kvr::myRGBToYUV422_8u_P3(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], w, h);
  else kvr::myRGBToYUV422_8u_P3R(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], w, h, w, w, c, c);
  return kvrStatusOk;
}
KvrStatus kvriYUV422ToRGB_8u_P3(const Kvr8u* const pSrc[3], Kvr8u* const pDst[3], KvriSize imgSize) {
  if (KvrStatus s = check_ptrs_size(imgSize, pSrc, pDst)) return s;
  if (planes_null(pSrc, pDst)) return kvrStatusNullPointer;
  const int w = imgSize.width, h = imgSize.height, c = kvr::chroma_row(w);
  if (kvr::long_row_ok(imgSize)) kvr::myYUV422ToRGB_8u_P3(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], w, h);
  else kvr::myYUV422ToRGB_8u_P3R(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], w, h, w, c, c, w);
  return kvrStatusOk;
}
}  // extern "C"
