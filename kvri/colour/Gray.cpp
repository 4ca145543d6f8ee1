// kvri/colour/Gray.cpp: kvriRGBToGray_*, kvriColorToGray_*: one grey channel as a weighted sum
// of R, G and B (fixed or caller weights), from C3 or AC4 pixels (alpha never read).
//
// 8u works in Q12 integers; 16u, 16s and 32f on the x87 unit with single-precision weights,
// under the caller's control word. Integer results saturate to the destination's range, so
// weights whose sum exceeds 1, negative weights and weights of any size give the nearest
// representable grey instead of a wrapped low byte or word; every result that was in range is
// unchanged by that.
#include <cmath>
#include <cstring>

#include "common/sat.h"
#include "common/x87.h"
#include "kvri_colour.h"
#include "kvri/colour/matrix3.h"
#include "kvri/colour/model_walk.h"

namespace kvr {
namespace {
// Default weights: Q12 integers summing to 4096 for 8u; the singles nearest 0.299, 0.587 and
// 0.114 (as bit patterns, so no decimal conversion can move them) for the other types.
constexpr int32_t kGray8u[3] = {1225, 2404, 467};
constexpr uint32_t kGrayBits[3] = {0x3E991687u, 0x3F1645A2u, 0x3DE978D5u};

// q12: a caller weight as a Q12 integer: 4096 c + 0.5 in extended precision, rounded to double,
// truncated toward zero, clamped to the 32-bit range (a NaN weight gives 0).
int32_t q12(const float* c) {
  const double w = x87::f64(x87::add(x87::mul(x87::ld(c), x87::from(int32_t(4096))), x87::from(0.5)));
  if (!(w == w)) return 0;
  if (w >= 2147483647.0) return INT32_MAX;
  if (w <= -2147483648.0) return INT32_MIN;
  return int32_t(w);
}

// to_int: the integer of S - 0.5 under the caller's rounding mode, except that round-to-nearest
// gives the floor of S (the conversion of S - 0.5 alone would turn an odd integer S = k into
// k - 1 through the tie to even), saturated to [lo, hi]. S - 0.5 is exact for every S the
// kernels form (|S| < 2^18 with a 64-bit mantissa). A NaN gives lo.
int32_t to_int(x87::ext s, int32_t lo, int32_t hi) {
  const x87::ext t = x87::sub(s, x87::from(0.5));
  x87::ext r = x87::rndint(t);
  if ((x87::cw() & x87::kRcMask) == x87::kRcNearest && x87::sub(t, r) == 0.5L) r = x87::add(r, x87::from(int32_t(1)));
  if (!(r >= lo)) return lo;  // also NaN
  if (r > hi) return hi;
  return x87::i32(r);
}
}  // namespace

// ---- kernels ---------------------------------------------------------------------------------
// Each pixel: R, G, B at elements 0, 1, 2 of a pixel of `stride` elements.
void innerRGBToGray_8u_C3C1R(const Kvr8u* pSrc, Kvr8u* pDst, int width, const int weights[3], int stride) {
  const int64_t w0 = weights[0], w1 = weights[1], w2 = weights[2];
  for (int x = 0; x < width; ++x, pSrc += stride) {
    const int64_t g = cc::fsr64(pSrc[0] * w0 + pSrc[1] * w1 + pSrc[2] * w2, 12);  // |sum| < 2^41
    pDst[x] = sat<Kvr8u>(g);
  }
}
// The sum in the order (R w0 + G w1) + B w2, each product of the integer sample and the single
// weight, in extended precision.
template <class T, int kOffset>
inline x87::ext weighted(const T* p, const Kvr32f* w) {
  const x87::ext r = x87::mul_m(x87::from(int32_t(get(p, 0)) + kOffset), w);
  const x87::ext g = x87::mul_m(x87::from(int32_t(get(p, 1)) + kOffset), w + 1);
  const x87::ext b = x87::mul_m(x87::from(int32_t(get(p, 2)) + kOffset), w + 2);
  return x87::add(x87::add(r, g), b);
}
void innerRGBToGray_16u_C3C1R(const Kvr16u* pSrc, Kvr16u* pDst, int width, const Kvr32f weights[3], int stride) {
  for (int x = 0; x < width; ++x, pSrc += stride)
    put(pDst, size_t(x), Kvr16u(to_int(weighted<Kvr16u, 0>(pSrc, weights), 0, 65535)));
}
// 16s: the samples offset by 32768 (0..65535), the result offset back.
void innerRGBToGray_16s_C3C1R(const Kvr16s* pSrc, Kvr16s* pDst, int width, const Kvr32f weights[3], int stride) {
  for (int x = 0; x < width; ++x, pSrc += stride)
    put(pDst, size_t(x), Kvr16s(to_int(weighted<Kvr16s, 32768>(pSrc, weights), 0, 65535) - 32768));
}
// 32f: (w0 R + w1 G) + w2 B, stored as a single under the caller's rounding mode.
void innerRGBToGray_32f_C3C1R(const Kvr32f* pSrc, Kvr32f* pDst, int width, const Kvr32f weights[3], int stride) {
  for (int x = 0; x < width; ++x, pSrc += stride) {
    Kvr32f s[3];
    std::memcpy(s, pSrc, sizeof s);
    const x87::ext r = x87::mul_m(x87::ld(&s[0]), weights);
    const x87::ext g = x87::mul_m(x87::ld(&s[1]), weights + 1);
    const x87::ext b = x87::mul_m(x87::ld(&s[2]), weights + 2);
    Kvr32f out;
    x87::stp(&out, x87::add(x87::add(r, g), b));
    std::memcpy(pDst + x, &out, sizeof out);
  }
}

// ---- drivers ---------------------------------------------------------------------------------
// Steps of the 8u driver are in bytes, of the others in elements.
void myRGBToGray_8u_C3C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height,
                          const Kvr32f* coeffs, int stride) {
  int w[3] = {kGray8u[0], kGray8u[1], kGray8u[2]};
  if (coeffs)
    for (int c = 0; c < 3; ++c) w[c] = q12(coeffs + c);
#if defined(__x86_64__)
  // C3 and AC4 rows on the matrix kernel: the weights times 16 as output 0 of a Q16 matrix, whose
  // floor shift by 16 is the floor shift by 12 of the Q12 sum. Below 2^14 in magnitude each
  // weight splits into the kernel's 16-bit pairs and the sum stays below 2^31; the kernel's
  // signed packs then saturate as sat<Kvr8u> does. Other weights take the element.
  auto small = [](int32_t v) { return v > -(1 << 14) && v < (1 << 14); };
  if (small(w[0]) && small(w[1]) && small(w[2])) {
    const cc::Mat3Pk t(cc::Mat3{{{16 * w[0], 16 * w[1], 16 * w[2]}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}});
    for_rows(height, [&](const Kvr8u* s, Kvr8u* d) {
      const size_t x = stride == 3 ? cc::mat3_c3_lanes(t, s, d, size_t(width), 1)
                                   : cc::mat3_ac4_grey_lanes(t, s, d, size_t(width));
      if (x < size_t(width)) innerRGBToGray_8u_C3C1R(s + size_t(stride) * x, d + x, width - int(x), w, stride);
    }, img(pSrc, srcStep), img(pDst, dstStep));
    return;
  }
#endif
  for_rows(height, [&](const Kvr8u* s, Kvr8u* d) { innerRGBToGray_8u_C3C1R(s, d, width, w, stride); }, img(pSrc, srcStep),
           img(pDst, dstStep));
}
namespace {
template <class T, class K>
inline void gray_rows(K kernel, const T* pSrc, int srcStep, T* pDst, int dstStep, int width, int height,
                      const Kvr32f* coeffs, int stride) {
  Kvr32f w[3];
  if (coeffs) std::memcpy(w, coeffs, sizeof w);
  else std::memcpy(w, kGrayBits, sizeof w);
  for_rows(height, [&](const T* s, T* d) { kernel(s, d, width, w, stride); },
           img(pSrc, srcStep * int(sizeof(T))), img(pDst, dstStep * int(sizeof(T))));
}
}  // namespace
void myRGBToGray_16u_C3C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, int width, int height,
                           const Kvr32f* coeffs, int stride) {
  gray_rows(innerRGBToGray_16u_C3C1R, pSrc, srcStep, pDst, dstStep, width, height, coeffs, stride);
}
void myRGBToGray_16s_C3C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height,
                           const Kvr32f* coeffs, int stride) {
  gray_rows(innerRGBToGray_16s_C3C1R, pSrc, srcStep, pDst, dstStep, width, height, coeffs, stride);
}
void myRGBToGray_32f_C3C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                           const Kvr32f* coeffs, int stride) {
  gray_rows(innerRGBToGray_32f_C3C1R, pSrc, srcStep, pDst, dstStep, width, height, coeffs, stride);
}

namespace {
// gray_form: the tests (pointers, size, steps; the weights are not tested: null means the
// defaults), the element steps, then the driver.
template <class T, class D>
inline KvrStatus gray_form(D driver, const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roi,
                           const Kvr32f* coeffs, int stride) {
  if (KvrStatus s = cc::check_ptrs_size(roi, pSrc, pDst)) return s;
  if (KvrStatus s = cc::check_steps({srcStep, dstStep})) return s;
  driver(pSrc, cc::elem_step<T>(srcStep), pDst, cc::elem_step<T>(dstStep), roi.width, roi.height, coeffs, stride);
  return kvrStatusOk;
}
}  // namespace
}  // namespace kvr

#define KVR_GRAY(name, T, driver, stride)                                                                \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize) {       \
    return kvr::gray_form<T>(kvr::driver, pSrc, srcStep, pDst, dstStep, roiSize, nullptr, stride);     \
  }
#define KVR_COLOR_GRAY(name, T, driver, stride)                                                          \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize,         \
                            const Kvr32f coeffs[3]) {                                                    \
    return kvr::gray_form<T>(kvr::driver, pSrc, srcStep, pDst, dstStep, roiSize, coeffs, stride);      \
  }
KVR_GRAY(kvriRGBToGray_8u_C3C1R, Kvr8u, myRGBToGray_8u_C3C1R, 3)
KVR_GRAY(kvriRGBToGray_8u_AC4C1R, Kvr8u, myRGBToGray_8u_C3C1R, 4)
KVR_GRAY(kvriRGBToGray_16u_C3C1R, Kvr16u, myRGBToGray_16u_C3C1R, 3)
KVR_GRAY(kvriRGBToGray_16u_AC4C1R, Kvr16u, myRGBToGray_16u_C3C1R, 4)
KVR_GRAY(kvriRGBToGray_16s_C3C1R, Kvr16s, myRGBToGray_16s_C3C1R, 3)
KVR_GRAY(kvriRGBToGray_16s_AC4C1R, Kvr16s, myRGBToGray_16s_C3C1R, 4)
KVR_GRAY(kvriRGBToGray_32f_C3C1R, Kvr32f, myRGBToGray_32f_C3C1R, 3)
KVR_GRAY(kvriRGBToGray_32f_AC4C1R, Kvr32f, myRGBToGray_32f_C3C1R, 4)
KVR_COLOR_GRAY(kvriColorToGray_8u_C3C1R, Kvr8u, myRGBToGray_8u_C3C1R, 3)
KVR_COLOR_GRAY(kvriColorToGray_8u_AC4C1R, Kvr8u, myRGBToGray_8u_C3C1R, 4)
KVR_COLOR_GRAY(kvriColorToGray_16u_C3C1R, Kvr16u, myRGBToGray_16u_C3C1R, 3)
KVR_COLOR_GRAY(kvriColorToGray_16u_AC4C1R, Kvr16u, myRGBToGray_16u_C3C1R, 4)
KVR_COLOR_GRAY(kvriColorToGray_16s_C3C1R, Kvr16s, myRGBToGray_16s_C3C1R, 3)
KVR_COLOR_GRAY(kvriColorToGray_16s_AC4C1R, Kvr16s, myRGBToGray_16s_C3C1R, 4)
KVR_COLOR_GRAY(kvriColorToGray_32f_C3C1R, Kvr32f, myRGBToGray_32f_C3C1R, 3)
KVR_COLOR_GRAY(kvriColorToGray_32f_AC4C1R, Kvr32f, myRGBToGray_32f_C3C1R, 4)
