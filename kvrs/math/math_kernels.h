// kvrs/math/math_kernels.h: internal kernels and tables of the square, square-root, exponential and
// logarithm families, for the image functions that run them per row and for the tests.
// The x87 exponential and logarithm kernels themselves are exported (kvrs_math.h).
#ifndef KVRS_MATH_MATH_KERNELS_H
#define KVRS_MATH_MATH_KERNELS_H

#include <cstdint>
#include <cstring>

#include "kvr_types.h"
#include "common/unaligned.h"

namespace kvr {

// The control word of the exponential and logarithm kernels: all exceptions masked, 53-bit
// precision, round to nearest.
constexpr unsigned kCwExpLog = 0x02FF;

// Rows of the 16-bit exponential for sf = -16..16 (index sf + 16), 26 entries each.
extern const int16_t* const kExp16sTables[33];

// ownsRoundLn_32s: the nearest integer to ln y for 1 <= y <= 36315 (0 for y <= 1).
int ownsRoundLn_32s(int y);
// ownkvrsExpX87_32f: kvrsExp_32f_J1 with every group on the x87 unit (the reference of the SSE2 groups).
void ownkvrsExpX87_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
void ownkvrsExpX87_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
void ownkvrsExpX87_32f64f(const Kvr32f* pSrc, Kvr64f* pDst, int len);
// ownkvrsLnX87_32f: kvrsLn32f_J1 with every group on the x87 unit (the reference of the SSE2 groups).
int ownkvrsLnX87_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
int ownkvrsLnX87_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
int ownkvrsLnX87_64f32f(const Kvr64f* pSrc, Kvr32f* pDst, int len);

// ---- square and square-root kernels (len >= 1, pointers valid; the caller checks) ----------
void ownkvrsSqr_8u(const Kvr8u* pSrc, Kvr8u* pDst, int len, int scaleFactor);
void ownkvrsSqr_16u(const Kvr16u* pSrc, Kvr16u* pDst, int len, int scaleFactor);
void ownkvrsSqr_16s(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor);
void ownkvrsSqr_16s_ASM(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor);
void ownkvrsSqr_16sc(const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int scaleFactor);
void ownkvrsSqr_16sc_ASM(const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int scaleFactor);
void ownkvrsSqr_64fc(const Kvr64fc* pSrc, Kvr64fc* pDst, int len);
// The square roots that can meet a negative element return non-zero when they did.
int ownkvrsSqrt_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
int ownkvrsSqrt_32f_I(Kvr32f* pSrcDst, int len);
// ownkvrsSqrtX87_32f: the same roots on the x87 unit alone (the reference of the SSE2 lanes).
int ownkvrsSqrtX87_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
// ownkvrsSqrt_64f: the double roots (SSE2 lanes on x86_64 where they give the x87 bits);
// ownkvrsSqrtX87_64f the same on the x87 unit alone. keepZero leaves zero elements unwritten.
int ownkvrsSqrt_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len, bool keepZero);
int ownkvrsSqrtX87_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
void ownkvrsSqrt_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, int len);
void ownkvrsSqrt_32fc_I(Kvr32fc* pSrcDst, int len);
void ownkvrsSqrt_8u(const Kvr8u* pSrc, Kvr8u* pDst, int len, int scaleFactor);
void ownkvrsSqrt_8uPS(const Kvr8u* pSrc, Kvr8u* pDst, int len, const Kvr8u* table);
const Kvr8u* const* owngetsqrt8utabl();
void ownkvrsSqrt_16u(const Kvr16u* pSrc, Kvr16u* pDst, int len, int scaleFactor);
int ownkvrsSqrt_16s(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor);
int ownkvrsSqrt_16s_I(Kvr16s* pSrcDst, int len, int scaleFactor);
int ownkvrsSqrt_16s_J3(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor);
void ownkvrsSqrt_16sc(const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int scaleFactor);
void ownkvrsSqrt_16sc_I(Kvr16sc* pSrcDst, int len, int scaleFactor);
int ownkvrsSqrt_64s(const Kvr64s* pSrc, Kvr64s* pDst, int len, int scaleFactor);

// ---- the paired walk of the 16-bit exponential and logarithm ---------------------------------
inline bool aligned4(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 3) == 0; }
// run_pairs16: dst[i] = f(src[i], last) for every i. When `paired`, two elements are read and
// written as one 32-bit word (low half first) and an odd last element goes alone with
// last = true. src == dst is safe: each word is read before it is written.
template <class F> inline void run_pairs16(const int16_t* src, int16_t* dst, int len, bool paired, F&& f) {
  int i = 0;
  if (paired) {
    for (; i + 2 <= len; i += 2) {
      uint32_t w;
      std::memcpy(&w, src + i, 4);
      const uint16_t lo = uint16_t(f(int16_t(uint16_t(w)), false));
      const uint16_t hi = uint16_t(f(int16_t(uint16_t(w >> 16)), false));
      w = uint32_t(lo) | (uint32_t(hi) << 16);
      std::memcpy(dst + i, &w, 4);
    }
    if (i < len) put(dst, i, int16_t(f(get(src, i), true)));
    return;
  }
  for (; i < len; ++i) put(dst, i, int16_t(f(get(src, i), false)));
}

}  // namespace kvr

namespace kvr {

// ---- rows at any address ---------------------------------------------------------------------
// on_aligned_copies: kern(src, dst, n) on aligned copies of 64 elements at a time, for rows that
// start at any byte (an image row of an odd step): last block first, as the kernels walk, so a
// kernel's flag of the lowest-index element still decides (kern returns 0 or its flag).
template <class In, class Out, class K> inline int on_aligned_copies(const In* src, Out* dst, int len, K kern) {
  constexpr int kBlock = 64;
  int flag = 0;
  for (int end = len; end > 0; end -= kBlock) {
    const int n = end < kBlock ? end : kBlock, start = end - n;
    In a[kBlock];
    Out b[kBlock];
    std::memcpy(a, reinterpret_cast<const char*>(src) + size_t(start) * sizeof(In), size_t(n) * sizeof(In));
    if (const int f = kern(static_cast<const In*>(a), b, n)) flag = f;
    std::memcpy(reinterpret_cast<char*>(dst) + size_t(start) * sizeof(Out), b, size_t(n) * sizeof(Out));
  }
  return flag;
}
template <class In, class Out> inline bool misaligned(const In* src, const Out* dst) {
  return reinterpret_cast<uintptr_t>(src) % alignof(In) || reinterpret_cast<uintptr_t>(dst) % alignof(Out);
}
}  // namespace kvr

#endif  // KVRS_MATH_MATH_KERNELS_H
