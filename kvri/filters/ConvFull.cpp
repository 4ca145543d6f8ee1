// kvri/filters/ConvFull.cpp: kvriConvFull_*: the full two-dimensional convolution of two images
// (every overlap of one with the other turned by 180 degrees), and ownConvFullPad_32f.
//
// Checks: -8 pointers, -6 sizes, -14 steps, -51 a zero divisor (8u, 16s). The result is
// (w1 + w2 - 1) x (h1 + h2 - 1) pixels; pixels outside the operands count as zero. Results of
// 1705 (32f), 705 (16s) or 825 (8u) pixels and more go through the FFT (conv.h); smaller ones
// are summed directly, each product (exact: two singles in extended precision, or a 32-bit
// integer product) added to its output and rounded to single before the next. Integer forms
// end with the float sums times rcp = float(double(1 / divisor)), rounded to nearest and
// saturated. The destination is written only once the result is complete.
#include <cstddef>
#include <cstdint>

#include "common/malloc.h"
#include "common/unaligned.h"
#include "common/x87.h"
#include "kvri/filters/conv.h"
#include "kvri_filters.h"

namespace kvr {

void ownConvFullPad_32f(Kvr32f* pPlane, int planeStep, int w, int h, int planeW, int planeH, int c) {
  // The right of the first h rows as one-channel floats; the statuses of empty parts unused.
  kvriSet_32f_C1R(0.0f, pPlane + size_t(w) * size_t(c), planeStep, {(planeW - w) * c, h});
  const int64_t rest = int64_t(planeH - h) * planeW * c;
  Kvr32f* below = pPlane + size_t(h) * size_t(planeW) * size_t(c);
  if (rest <= INT32_MAX) {
    kvrsZero_32f(below, int(rest));
  } else {
    for (int y = h; y < planeH; ++y, below += size_t(planeW) * size_t(c)) kvrsZero_32f(below, planeW * c);
  }
}

namespace conv {

// add_product: *cell = single(*cell + a * b), the product exact.
inline void add_product(Kvr32f* cell, const Kvr32f* a, const Kvr32f* b) {
  x87::stp(cell, x87::add_m(x87::mul_m(x87::ld(a), b), cell));
}
template <class T> inline void add_product(Kvr32f* cell, const T* a, const T* b) {
  const int32_t p = int32_t(kvr::get(a, 0)) * int32_t(kvr::get(b, 0));
  x87::stp(cell, x87::add_m(x87::from(p), cell));
}

// direct_full: accumulates a (the wider operand) times b into acc (accP floats a pixel, accStep
// bytes), in the specified order: rows of b; its columns in groups of four (one channel) or
// one by one; rows of a; pixels of a; innermost the columns of a group (or the channels).
template <class T, int P, int C>
void direct_full(const Operand<T>& a, const Operand<T>& b, Kvr32f* acc, int accStep, int accP) {
  auto cell = [&](int x, int y, int c) {
    return reinterpret_cast<Kvr32f*>(reinterpret_cast<unsigned char*>(acc) + ptrdiff_t(accStep) * y) + ptrdiff_t(x) * accP + c;
  };
  const int wa = a.size.width, ha = a.size.height, wb = b.size.width, hb = b.size.height;
  for (int yb = 0; yb < hb; ++yb) {
    int xb = 0;
    if constexpr (P == 1)
      for (; xb + 4 <= wb; xb += 4)
        for (int ya = 0; ya < ha; ++ya)
          for (int xa = 0; xa < wa; ++xa) {
            const T* pa = at(a, 1, xa, ya, 0);
            for (int k = 0; k < 4; ++k) add_product(cell(xa + xb + k, ya + yb, 0), pa, at(b, 1, xb + k, yb, 0));
          }
    for (; xb < wb; ++xb)
      for (int ya = 0; ya < ha; ++ya)
        for (int xa = 0; xa < wa; ++xa)
          for (int c = 0; c < C; ++c) add_product(cell(xa + xb, ya + yb, c), at(a, P, xa, ya, c), at(b, P, xb, yb, c));
  }
}

template <class T, int P>
KvrStatus conv_full(const Layout<T>& L, int threshold, const T* p1, int s1, KvriSize z1, const T* p2, int s2, KvriSize z2,
                    T* dst, int ds, int divisor) {
  constexpr bool kInt = !std::is_same_v<T, Kvr32f>;
  constexpr int C = P == 1 ? 1 : 3;
  if (KvrStatus st = check_conv(p1, s1, z1, p2, s2, z2, dst, ds, kInt, divisor)) return st;
  const Operand<T> a{p1, s1, z1}, b{p2, s2, z2};
  const int64_t W = int64_t(z1.width) + z2.width - 1, H = int64_t(z1.height) + z2.height - 1;
  const Kvr32f rcp = kInt ? reciprocal(divisor) : 1.0f;
  if (W * H >= threshold) return fft_method(L, ownConvFullPad_32f, a, b, W, H, 0, 0, {int(W), int(H)}, dst, ds, rcp);
  const bool firstWider = z1.width >= z2.width;
  const Operand<T>& wide = firstWider ? a : b;
  const Operand<T>& other = firstWider ? b : a;
  const KvriSize out{int(W), int(H)};
  if constexpr (!kInt) {
    zero_dst(dst, ds, out, P);
    direct_full<T, P, C>(wide, other, dst, ds, P);
  } else {
    // The accumulator: W x H pixels of P floats (W * H < 825 here).
    const int accStep = int(W) * P * 4;
    Scratch<Kvr32f> acc(uint64_t(W) * uint64_t(H) * P);
    if (!acc) return kvrStatusOutOfMemory;
    kvrsZero_32f(acc.get(), int(W * H) * P);
    direct_full<T, P, C>(wide, other, acc.get(), accStep, P);
    scale(L, acc.get(), accStep, out, rcp);
    L.narrow(acc.get(), accStep, dst, ds, out, kvrRoundNearest);
  }
  return kvrStatusOk;
}

}  // namespace conv
}  // namespace kvr

#define KVR_CONV_FULL_32F(name, L, P)                                                                      \
  extern "C" KvrStatus name(const Kvr32f* pSrc1, int src1Step, KvriSize src1Size, const Kvr32f* pSrc2,       \
                            int src2Step, KvriSize src2Size, Kvr32f* pDst, int dstStep) {                   \
    return kvr::conv::conv_full<Kvr32f, P>(L, 1705, pSrc1, src1Step, src1Size, pSrc2, src2Step, src2Size,     \
                                           pDst, dstStep, 1);                                               \
  }
#define KVR_CONV_FULL_INT(name, T, L, P, threshold)                                                        \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, KvriSize src1Size, const T* pSrc2, int src2Step,   \
                            KvriSize src2Size, T* pDst, int dstStep, int divisor) {                         \
    return kvr::conv::conv_full<T, P>(L, threshold, pSrc1, src1Step, src1Size, pSrc2, src2Step, src2Size,     \
                                      pDst, dstStep, divisor);                                              \
  }
KVR_CONV_FULL_32F(kvriConvFull_32f_C1R,  kvr::conv::k32fC1,  1)
KVR_CONV_FULL_32F(kvriConvFull_32f_C3R,  kvr::conv::k32fC3,  3)
KVR_CONV_FULL_32F(kvriConvFull_32f_AC4R, kvr::conv::k32fAC4, 4)
KVR_CONV_FULL_INT(kvriConvFull_16s_C1R,  Kvr16s, kvr::conv::k16sC1,  1, 705)
KVR_CONV_FULL_INT(kvriConvFull_16s_C3R,  Kvr16s, kvr::conv::k16sC3,  3, 705)
KVR_CONV_FULL_INT(kvriConvFull_16s_AC4R, Kvr16s, kvr::conv::k16sAC4, 4, 705)
KVR_CONV_FULL_INT(kvriConvFull_8u_C1R,   Kvr8u,  kvr::conv::k8uC1,   1, 825)
KVR_CONV_FULL_INT(kvriConvFull_8u_C3R,   Kvr8u,  kvr::conv::k8uC3,   3, 825)
KVR_CONV_FULL_INT(kvriConvFull_8u_AC4R,  Kvr8u,  kvr::conv::k8uAC4,  4, 825)
