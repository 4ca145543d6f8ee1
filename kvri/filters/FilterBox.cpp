// kvri/filters/FilterBox.cpp: kvriFilterBox_*: the mean of a maskW x maskH window placed by an
// anchor, out of place and in place, with its drivers and row routines.
//
// Checks: -8 pointers, -14 steps, -6 ROI, -33 a mask side below 2, -34 an anchor outside the
// mask; then the driver (-9 when a temporary block is refused, nothing written). No border
// handling: the window of (x, y) is source (x - ax + i, y - ay + j), 0 <= i < maskW,
// 0 <= j < maskH, read with the same step around the ROI.
//
// Running column sums down the image and a running row sum along each row, so the cost per
// pixel does not grow with the mask. The means:
//  - 8u: (S * mul) >> shift with the 8-bit-precision reciprocal of get_shift_int (flat areas of
//    k give k - 1 for areas such as 14, 49, 121); the 3x3 direct path (S * 455) >> 12 serves
//    only kvriFilterBox_8u_C3R and the three 8u in-place forms (a flat 255 gives 254 there and
//    255 in C1R and AC4R).
//  - 16s: the raised sum B (each value + 32768) times the single 1/A, plus -0.49999, stored as an
//    integer under the caller's rounding, minus 32768.
//  - 32f: column sums stored as floats, the row sum in extended precision, times the single 1/A.
// Masks beyond the 32-bit sums (8u areas above 65664, 16s areas above 65537) take 64-bit sums
// and products, so they give the same formulas' true values instead of wrapped ones.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/malloc.h"
#include "common/pk.h"
#include "common/x87.h"
#include "kvri/filters/box.h"
#include "kvri/filters/box_rows.h"
#include "kvri/frame/walk.h"
#include "kvri_filters.h"

namespace kvr {

// ---- the 8u reciprocal ----------------------------------------------------------------------
// x = r * 2^32 - 0.49999 stored as an integer under the caller's rounding (the integer part of
// r * 2^32 for every area from 4 to 65536), normalised so bit 31 is set; mul is its top eight
// bits rounded half up with the carry kept in 64 bits (mul 256 for areas 513, 1025, 1026,
// 2049 to 2052, ...).
void get_shift_int(float r, int* pShift, int* pMul) {
  if (r == 1.0f || r != r) {
    *pMul = 256;
    *pShift = 8;
    return;
  }
  static const double kTwo32 = 4294967296.0, kBias = 0.49999;
  int32_t x;
  x87::stp(&x, x87::sub_m(x87::mul_m(x87::from(r), &kTwo32), &kBias));
  int n = 0;
  uint64_t v = uint32_t(x);
  while (v && !(v & 0x80000000u)) v <<= 1, ++n;
  *pMul = int((v + (uint64_t(1) << 23)) >> 24);
  *pShift = n + 8;
}

namespace box {

// Summed channels: one for C1, three for C3 and AC4 (alpha is never summed).
template <int CH> constexpr int kSummed = CH == 1 ? 1 : 3;

// get_shift_wide: the fixed point of the 64-bit sums. Reciprocals of 2^-30 and more take
// get_shift_int; smaller ones x = r * 2^64 - 0.49999 normalised to bit 63, the top eight bits
// rounded half up.
void get_shift_wide(float r, int* pShift, uint64_t* pMul) {
  if (!(r < 9.3132257e-10f)) {
    int shift, mul;
    get_shift_int(r, &shift, &mul);
    *pShift = shift;
    *pMul = uint64_t(mul);
    return;
  }
  static const double kTwo64 = 18446744073709551616.0, kBias = 0.49999;
  int64_t x;  // below 2^34
  x87::st(&x, x87::sub_m(x87::mul_m(x87::from(r), &kTwo64), &kBias));
  uint64_t v = x > 0 ? uint64_t(x) : 1;
  int n = 0;
  while (!(v >> 63)) v <<= 1, ++n;
  *pMul = (v >> 56) + ((v >> 55) & 1);
  *pShift = n + 8;
}

// reciprocal: 1.0 / A rounded to single on the x87 unit (under the caller's control word).
inline float reciprocal(int64_t area) {
  float r;
  x87::stp(&r, x87::div(x87::from(int32_t(1)), x87::from(area)));
  return r;
}

// ---- means ------------------------------------------------------------------------------------
// Mean8u: the 32-bit product of the specified masks (below 2^31 for areas up to 65664).
struct Mean8u {
  using T = Kvr8u;
  using Col = uint32_t;
  uint32_t mul;
  int shift;
  bool narrow = false;  // every window sum below 2^16 (areas up to 257): 16-bit packed means
  Kvr8u operator()(uint32_t s) const { return Kvr8u((s * mul) >> shift); }
};
// Mean8uWide: 64-bit sums and product for larger masks (exact up to areas of 2^48).
struct Mean8uWide {
  using T = Kvr8u;
  using Col = uint64_t;
  uint64_t mul;
  int shift;
  Kvr8u operator()(uint64_t s) const { return Kvr8u((s * mul) >> shift); }
};
// Mean16s: B * r - 0.49999 in extended precision, stored under the caller's rounding, minus
// 32768. B goes to the unit as an unsigned value (a 64-bit load), so raised sums of 2^31 and
// more stay positive. The result is saturated: under rounding down an all -32768 window gives
// -1 - 32768, whose low 16 bits would read 32767.
//
// Under a caller word of 64-bit precision with every exception masked, masks of up to 32768
// pixels take exact integer arithmetic instead, which gives the x87 result: r = M * 2^-e with
// e <= 38, so B * r = p is exact in 64 bits (B < 2^31, M < 2^24) and the unit's sum
// t = p - 0.49999 is rounded once to 64 bits before the integer store. That first rounding never
// moves t across a boundary of the second (an integer for the directed modes, a half for
// nearest): p is a multiple of 2^-40, and 0.49999 and 0.99999 (as doubles) lie more than
// 35 * 2^-47 from every multiple of 2^-40, while t < 2^16 moves by at most 2^-48. So the store
// gives the chosen rounding of the exact t, which the integer part and the fraction of p decide
// (below).
template <class C> struct Mean16sOf {
  using T = Kvr16s;
  using Col = C;
  float r;
  bool exact = false;  // the integer form applies (set by exact_for)
  int e = 0;
  uint64_t m = 0, mask = 0, threshold = 0;
  int64_t base = 0;
  // 0.49999 as a double is kBias54 * 2^-54 (odd, so no fraction of p meets it or it plus a
  // half exactly: no ties).
  static constexpr uint64_t kBias54 = 0x1FFFD60E94EE39ull;
  // With p = i + F * 2^-e: t >= i exactly when F >= ceil(kBias54 / 2^(54 - e)), and t - i
  // exceeds a half exactly when F > floor((kBias54 + 2^53) / 2^(54 - e)). So the store gives
  // i + (F >= threshold) + base: nearest (0, the second bound), down (-1, the first), up (0, the
  // first), toward zero (-1, the first; t < 0 only for i = 0, where -1 saturates as 0 does).
  void exact_for(int64_t area) {
    const unsigned cw = x87::cw();
    if (area > 32768 || (cw & x87::kPcMask) != x87::kPc64 || (cw & 0x3F) != 0x3F) return;
    uint32_t b;
    std::memcpy(&b, &r, 4);
    m = (b & 0x7FFFFFu) | 0x800000u;
    e = 150 - int((b >> 23) & 0xFF);  // r = m * 2^-e
    if (e < 14 || e > 53) return;
    const int k = 54 - e;
    mask = (uint64_t(1) << e) - 1;
    const unsigned rc = cw & x87::kRcMask;
    threshold = rc == x87::kRcNearest ? ((kBias54 + (uint64_t(1) << 53)) >> k) + 1 : (kBias54 >> k) + 1;
    base = rc == x87::kRcNearest || rc == x87::kRcUp ? 0 : -1;
    exact = true;
  }
  Kvr16s operator()(C s) const {
    int64_t v;
    if (exact) {
      const uint64_t p = uint64_t(s) * m;
      v = int64_t(p >> e) + base + int64_t((p & mask) >= threshold);
    } else {
      static const double kBias = -0.49999;
      x87::st(&v, x87::add_m(x87::mul_m(x87::from(int64_t(s)), &r), &kBias));
    }
    v -= 32768;
    return Kvr16s(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
  }
};
using Mean16s = Mean16sOf<uint32_t>;
using Mean16sWide = Mean16sOf<uint64_t>;

// ---- integer column sums --------------------------------------------------------------------------
// raise: a sample as it enters a column sum; 16s is raised by 32768 so every term is >= 0.
inline uint32_t raise(Kvr8u v) { return v; }
inline uint32_t raise(Kvr16s v) { return uint32_t(int32_t(v) + 32768); }

// Packed passes over the 32-bit sums of one-channel and three-channel rows (one sum per
// sample): add a row (raised), or add one row and subtract another. Each returns the samples
// done (whole vectors; the rest runs through the scalar loop) and clears the packed state, so
// the x87 means of the 16s rows never meet it. Integer sums: the grouping changes nothing.
constexpr int kN = pk::kBytes;

// widen8, widen16: the samples of one byte vector, or of two 16-bit vectors, as four vectors of
// 32-bit lanes (16s sign-extended).
inline void widen8(pk::V v, pk::V* out) {
  const pk::V z = pk::zero();
  const pk::V lo = pk::unpacklo8(v, z), hi = pk::unpackhi8(v, z);
  out[0] = pk::unpacklo16(lo, z);
  out[1] = pk::unpackhi16(lo, z);
  out[2] = pk::unpacklo16(hi, z);
  out[3] = pk::unpackhi16(hi, z);
}
inline void widen16(pk::V v0, pk::V v1, pk::V* out) {
  out[0] = pk::sra32(pk::unpacklo16(v0, v0), 16);
  out[1] = pk::sra32(pk::unpackhi16(v0, v0), 16);
  out[2] = pk::sra32(pk::unpacklo16(v1, v1), 16);
  out[3] = pk::sra32(pk::unpackhi16(v1, v1), 16);
}
// load4: kN samples from p as four vectors of 32-bit values; `raised` adds the 16s raise.
inline void load4(const Kvr8u* p, pk::V* out, bool) { widen8(pk::loadu(p), out); }
inline void load4(const Kvr16s* p, pk::V* out, bool raised) {
  widen16(pk::loadu(p), pk::loadu(p + kN / 2), out);
  if (raised)
    for (int i = 0; i < 4; ++i) out[i] = pk::add32(out[i], pk::set1_32(32768));
}
// A block is kN samples: one vector of 8u, two of 16s.
template <class T> __attribute__((noinline)) size_t add_row_pk(const T* row, uint32_t* sums, size_t n) {
  pk::Scope scope;
  size_t i = 0;
  for (; i + kN <= n; i += kN) {
    pk::V v[4];
    load4(row + i, v, true);
    for (int k = 0; k < 4; ++k) pk::storeu(sums + i + k * kN / 4, pk::add32(pk::loadu(sums + i + k * kN / 4), v[k]));
  }
  return i;
}
// move_pk: the window of a row one row down, whole blocks. Each pair (entering, leaving) of
// samples sits in one 32-bit lane as two 16-bit values, and the pair multiply-add with (1, -1)
// gives their difference as a 32-bit value (the raises of 16s cancel).
inline void differences4(pk::V in16lo, pk::V in16hi, pk::V out16lo, pk::V out16hi, pk::V* d) {
  const pk::V k = pk::set1_32(int32_t(0xFFFF0001u));  // the pairs (1, -1)
  d[0] = pk::madd16(pk::unpacklo16(in16lo, out16lo), k);
  d[1] = pk::madd16(pk::unpackhi16(in16lo, out16lo), k);
  d[2] = pk::madd16(pk::unpacklo16(in16hi, out16hi), k);
  d[3] = pk::madd16(pk::unpackhi16(in16hi, out16hi), k);
}
inline void differences4(const Kvr8u* in, const Kvr8u* out, pk::V* d) {
  const pk::V z = pk::zero(), a = pk::loadu(in), b = pk::loadu(out);
  differences4(pk::unpacklo8(a, z), pk::unpackhi8(a, z), pk::unpacklo8(b, z), pk::unpackhi8(b, z), d);
}
inline void differences4(const Kvr16s* in, const Kvr16s* out, pk::V* d) {
  differences4(pk::loadu(in), pk::loadu(in + kN / 2), pk::loadu(out), pk::loadu(out + kN / 2), d);
}
template <class T> size_t move_row_pk(const T* in, const T* out, uint32_t* sums, size_t n) {
  pk::Scope scope;
  size_t i = 0;
  for (; i + kN <= n; i += kN) {
    pk::V d[4];
    differences4(in + i, out + i, d);
    for (int k = 0; k < 4; ++k) pk::storeu(sums + i + k * kN / 4, pk::add32(pk::loadu(sums + i + k * kN / 4), d[k]));
  }
  return i;
}
__attribute__((noinline)) size_t move_pk(const Kvr8u* in, const Kvr8u* out, uint32_t* sums, size_t ne) {
  return move_row_pk(in, out, sums, ne);
}
__attribute__((noinline)) size_t move_pk(const Kvr16s* in, const Kvr16s* out, uint32_t* sums, size_t ne) {
  return move_row_pk(in, out, sums, ne);
}
inline size_t move(const Kvr8u* in, const Kvr8u* out, uint32_t* sums, size_t ne) {
#if KVR_LANES
  return move_wide(in, out, sums, ne);
#else
  return move_pk(in, out, sums, ne);
#endif
}
inline size_t move(const Kvr16s* in, const Kvr16s* out, uint32_t* sums, size_t ne) {
#if KVR_LANES
  return move_wide(in, out, sums, ne);
#else
  return move_pk(in, out, sums, ne);
#endif
}

template <int CH, class T, class Col>
void first_int(const T* win, Col* sums, size_t width, ptrdiff_t step, int maskH) {
  constexpr int C = kSummed<CH>;
  for (size_t i = 0; i < width * C; ++i) sums[i] = 0;
  for (int j = 0; j < maskH; ++j, win = j < maskH ? win + step : win) {  // no pointer past the window
    size_t i = 0;
    if constexpr (CH == C && std::is_same_v<Col, uint32_t>) i = add_row_pk(win, sums, width * C);
    if constexpr (CH == C)
      for (; i < width * C; ++i) sums[i] += raise(kvr::get(win, i));
    else
      for (size_t x = 0; x < width; ++x)
        for (int c = 0; c < C; ++c) sums[x * C + c] += raise(kvr::get(win, x * CH + c));
  }
}
// update_int: the window moves down one row (the raises cancel; the sums wrap as unsigned).
template <int CH, class T, class Col> void update_int(const T* in, const T* out, Col* sums, size_t width) {
  constexpr int C = kSummed<CH>;
  if constexpr (CH == C) {
    size_t i = 0;
    if constexpr (std::is_same_v<Col, uint32_t>) i = move(in, out, sums, width * C);
    for (; i < width * C; ++i) sums[i] += Col(raise(kvr::get(in, i))) - Col(raise(kvr::get(out, i)));
  } else {
    for (size_t x = 0; x < width; ++x)
      for (int c = 0; c < C; ++c)
        sums[x * C + c] += Col(raise(kvr::get(in, x * CH + c))) - Col(raise(kvr::get(out, x * CH + c)));
  }
}

// ---- packed row passes (box_rows.h) ------------------------------------------------------------
// Masks up to kDirect columns wide sum their columns directly, a vector of window sums at a
// time. Wider masks run the window sum along the row as a running sum, L segments of the
// stretch at once: lane k follows segment k, so a block of L differences (entering minus
// leaving column) of every segment is turned (transpose32) into L vectors of one position each,
// which are added to the running sums in turn, and the sums before each addition are turned
// back and stored. Segments hold a whole number of blocks of L pixels, so every block's
// channels are known and lcm(L, C) elements make one period.
constexpr int kDirect = 5;

template <int C> size_t windows_pk(const uint32_t* col, uint32_t* held, size_t n, int mw) {
  pk::Scope scope;
  constexpr int L = pk::lanes<uint32_t>;
  const size_t ne = n * C;
  if (mw <= kDirect) {
    size_t i = 0;
    for (; i + 2 * L <= ne; i += 2 * L) {
      pk::V a = pk::loadu(col + i), b = pk::loadu(col + i + L);
      for (int q = 1; q < mw; ++q) {
        a = pk::add32(a, pk::loadu(col + i + size_t(q) * C));
        b = pk::add32(b, pk::loadu(col + i + size_t(q) * C + L));
      }
      pk::storeu(held + i, a);
      pk::storeu(held + i + L, b);
    }
    return i;
  }
  const size_t P = n / (L * L) * L, E = P * C;  // pixels and elements of a segment
  if (P == 0) return 0;
  // The running sums start from each segment's first window sums: L of them summed directly
  // and turned, so that vector c holds channel c of every segment (two lanes hold fewer than
  // three channels: there the three are summed one by one).
  pk::V acc[C];
  if constexpr (L >= C) {
    pk::V v[L];
#pragma GCC unroll 4
    for (int k = 0; k < L; ++k) {
      v[k] = pk::loadu(col + size_t(k) * E);
      for (int q = 1; q < mw; ++q) v[k] = pk::add32(v[k], pk::loadu(col + size_t(k) * E + size_t(q) * C));
    }
    pk::transpose32(v);
#pragma GCC unroll 3
    for (int c = 0; c < C; ++c) acc[c] = v[c];
  } else {
    for (int c = 0; c < C; ++c) {
      uint32_t start[L];
      for (int k = 0; k < L; ++k) {
        uint32_t v = 0;
        for (int q = 0; q < mw; ++q) v += col[size_t(k) * E + size_t(c) + size_t(q) * C];
        start[k] = v;
      }
      acc[c] = pk::loadu(start);
    }
  }
  // The difference of a segment's last element reads one column past its window's span: inside
  // the row that is the next segment's, after the row's last pixel a spare column of the block.
  const uint32_t* enter = col + size_t(mw) * C;
  for (size_t t = 0; t < E; t += size_t(L) * C) {
#pragma GCC unroll 3
    for (int b = 0; b < C; ++b) {
      const size_t o = t + size_t(b) * L;
      pk::V v[L];
#pragma GCC unroll 4
      for (int k = 0; k < L; ++k) v[k] = pk::sub32(pk::loadu(enter + size_t(k) * E + o), pk::loadu(col + size_t(k) * E + o));
      pk::transpose32(v);
#pragma GCC unroll 4
      for (int j = 0; j < L; ++j) {
        pk::V& a = acc[(b * L + j) % C];
        const pk::V d = v[j];
        v[j] = a;
        a = pk::add32(a, d);
      }
      pk::transpose32(v);
#pragma GCC unroll 4
      for (int k = 0; k < L; ++k) pk::storeu(held + size_t(k) * E + o, v[k]);
    }
  }
  return size_t(L) * E;
}
template size_t windows_pk<1>(const uint32_t*, uint32_t*, size_t, int);
template size_t windows_pk<3>(const uint32_t*, uint32_t*, size_t, int);

// means8u_pk: the products as two 15-bit halves of the sum (both below 2^15, so the signed
// pair multiply-adds with (mul, 0) give them exactly), the high one shifted back. A narrow
// stretch (every sum below 2^16) takes 16-bit lanes: the sums packed with a bias of 2^15 (the
// signed pack is then exact) and the bias flipped back, the product's halves from the low and
// the unsigned high multiplies, shifted together (the result is below 2^8, so no bit is lost).
size_t means8u_pk(const uint32_t* held, Kvr8u* d, size_t ne, uint32_t mul, int shift, bool narrow) {
  pk::Scope scope;
  constexpr int L = pk::lanes<uint32_t>;
  size_t i = 0;
  if (narrow) {
    const pk::V m16 = pk::set1_16(int16_t(mul)), bias = pk::set1_32(32768), flip = pk::set1_16(int16_t(0x8000));
    auto half = [&](const uint32_t* p) {
      const pk::V s = pk::xor_(pk::packs_s32(pk::sub32(pk::loadu(p), bias), pk::sub32(pk::loadu(p + L), bias)), flip);
      const pk::V lo = pk::mullo16(s, m16), hi = pk::mulhi_u16(s, m16);
      return shift >= 16 ? pk::srl16(hi, shift - 16) : pk::or_(pk::sll16(hi, 16 - shift), pk::srl16(lo, shift));
    };
    for (; i + 4 * L <= ne; i += 4 * L) pk::storeu(d + i, pk::packus_s16(half(held + i), half(held + i + 2 * L)));
    return i;
  }
  const pk::V m32 = pk::set1_32(int32_t(mul)), low = pk::set1_32(0x7FFF);
  auto quarter = [&](const uint32_t* p) {
    const pk::V s = pk::loadu(p);
    const pk::V prod = pk::add32(pk::sll32(pk::madd16(pk::srl32(s, 15), m32), 15), pk::madd16(pk::and_(s, low), m32));
    return pk::srl32(prod, shift);
  };
  for (; i + 4 * L <= ne; i += 4 * L)
    pk::storeu(d + i, pk::packus_s16(pk::packs_s32(quarter(held + i), quarter(held + i + L)),
                                     pk::packs_s32(quarter(held + i + 2 * L), quarter(held + i + 3 * L))));
  return i;
}

// The dispatching calls: the wide forms on x86_64, the packed ones on i386.
template <int C> inline size_t windows(const uint32_t* col, uint32_t* held, size_t n, int mw) {
#if KVR_LANES
  return windows_wide(C, col, held, n, mw);
#else
  return windows_pk<C>(col, held, n, mw);
#endif
}
inline size_t means(const uint32_t* held, Kvr8u* d, size_t ne, const Mean8u& m) {
#if KVR_LANES
  return means8u_wide(held, d, ne, m.mul, m.shift, m.narrow);
#else
  return means8u_pk(held, d, ne, m.mul, m.shift, m.narrow);
#endif
}
template <class M> inline size_t means(const uint32_t* held, Kvr16s* d, size_t ne, const M& m) {
#if KVR_LANES
  if (m.exact) {
    const Exact16s x{m.m, m.mask + 1 - m.threshold, m.e, int32_t(m.base) - 32768};
    return means16s_wide(held, d, ne, x);
  }
#endif
  (void)held, (void)d, (void)ne, (void)m;
  return 0;
}

// row_packed: the rows of 32-bit sums. Per stretch: the window sums (packed, a running tail),
// then the stretch's column sums moved down (no later stretch reads them), then the means.
template <int CH, class M>
void row_packed(const typename M::T* in, const typename M::T* out, typename M::T* dst, uint32_t* sums, size_t roiW,
                size_t width, int maskW, const M& mean, bool update) {
  constexpr int C = kSummed<CH>;
  constexpr size_t kStretch = 512;
  const size_t mwC = size_t(maskW) * C;
  uint32_t held[kStretch * C];
  for (size_t x0 = 0; x0 < roiW; x0 += kStretch) {
    const size_t n = roiW - x0 < kStretch ? roiW - x0 : kStretch;
    const uint32_t* col = sums + x0 * C;
    for (size_t e = windows<C>(col, held, n, maskW); e < n * C; ++e) {
      if (e >= size_t(C)) {
        held[e] = held[e - C] + col[e - C + mwC] - col[e - C];
      } else {
        uint32_t v = 0;
        for (size_t q = 0; q < mwC; q += C) v += col[e + q];
        held[e] = v;
      }
    }
    if (update) update_int<CH>(in + x0 * CH, out + x0 * CH, sums + x0 * C, n);
    typename M::T* d = dst + x0 * CH;
    if constexpr (CH == C) {
      for (size_t e = means(held, d, n * C, mean); e < n * C; ++e) kvr::put(d, e, typename M::T(mean(held[e])));
    } else {
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < C; ++c) kvr::put(d, size_t(i * CH + c), typename M::T(mean(held[i * C + c])));
    }
  }
  if (update && width > roiW) update_int<CH>(in + roiW * CH, out + roiW * CH, sums + roiW * C, width - roiW);
}

// row_int: the window sums along the row, then their means. The 32-bit sums take the packed
// passes; the 64-bit ones (masks beyond the specified sums) a stretch at a time: the differences
// of its entering and leaving column sums, the running sums (a one-add chain per channel),
// then the means.
template <int CH, class M>
void row_int(const typename M::T* in, const typename M::T* out, typename M::T* dst, typename M::Col* sums, size_t roiW,
             size_t width, int maskW, const M& mean, bool update) {
  using Col = typename M::Col;
  if constexpr (std::is_same_v<Col, uint32_t>) {
    row_packed<CH>(in, out, dst, sums, roiW, width, maskW, mean, update);
    return;
  }
  constexpr int C = kSummed<CH>;
  constexpr size_t kStretch = 256;
  Col s[3] = {0, 0, 0};
  for (size_t q = 0; q < size_t(maskW); ++q)
    for (int c = 0; c < C; ++c) s[c] += sums[q * C + c];
  Col held[kStretch * C];
  for (size_t x0 = 0; x0 < roiW; x0 += kStretch) {
    const size_t n = roiW - x0 < kStretch ? roiW - x0 : kStretch;
    // The step after the row's last pixel reads the column sum just past the span (its result
    // is not used); the sums block carries two spare columns, zeroed.
    const Col* enter = sums + (x0 + size_t(maskW)) * C;
    const Col* leave = sums + x0 * C;
    size_t i = 0;
    for (; i < n * C; ++i) held[i] = enter[i] - leave[i];
    if constexpr (C == 1) {
      Col s0 = s[0];
      for (i = 0; i < n; ++i) {
        const Col dd = held[i];
        held[i] = s0;
        s0 += dd;
      }
      s[0] = s0;
    } else {
      Col s0 = s[0], s1 = s[1], s2 = s[2];
      for (i = 0; i < 3 * n; i += 3) {
        const Col d0 = held[i], d1 = held[i + 1], d2 = held[i + 2];
        held[i] = s0, held[i + 1] = s1, held[i + 2] = s2;
        s0 += d0, s1 += d1, s2 += d2;
      }
      s[0] = s0, s[1] = s1, s[2] = s2;
    }
    typename M::T* d = dst + x0 * CH;
    for (i = 0; i < n; ++i)
      for (int c = 0; c < C; ++c) kvr::put(d, size_t(i * CH + c), typename M::T(mean(held[i * C + c])));
  }
  if (update) update_int<CH>(in, out, sums, width);
}

// ---- 32f sums -----------------------------------------------------------------------------------------
// A column sum that is not finite after its update is rebuilt from the rows of its window, and
// so is a row sum: a running sum never keeps an infinity that has left its window as the NaN
// of inf - inf. Finite sums take the updates exactly as specified.
inline bool finite_bits(const float* p) {
  uint32_t b;
  std::memcpy(&b, p, 4);
  return (b & 0x7F800000u) != 0x7F800000u;
}

template <int CH> void first_32f(const float* win, float* sums, size_t width, ptrdiff_t step, int maskH) {
  constexpr int C = kSummed<CH>;
  for (size_t x = 0; x < width; ++x)
    for (int c = 0; c < C; ++c) {
      const float* p = win + x * CH + c;
      x87::ext s = x87::zero();
      for (int j = 0; j < maskH; ++j, p = j < maskH ? p + step : p) s = x87::add_pop(s, x87::ld(p));
      x87::stp(sums + x * C + c, s);
    }
}

// row_32f: in and out are maskH rows of `step` elements apart (the rebuild reads the rows of the
// window's new place, out + step to in).
template <int CH>
void row_32f(const float* in, const float* out, float* dst, float* sums, size_t roiW, size_t width, int maskW, float r,
             bool update, ptrdiff_t step) {
  constexpr int C = kSummed<CH>;
  for (int c = 0; c < C; ++c) {
    auto rebuild = [&](size_t x0) {
      x87::ext s = x87::zero();
      for (size_t q = 0; q < size_t(maskW); ++q) s = x87::add_m(s, sums + (x0 + q) * C + c);
      return s;
    };
    x87::ext s = rebuild(0);
    for (size_t x = 0;;) {
      x87::stp(dst + x * CH + c, x87::mul_m(s, &r));
      if (++x == roiW) break;
      s = x87::sub_m(x87::add_m(s, sums + (x - 1 + size_t(maskW)) * C + c), sums + (x - 1) * C + c);
      if (!std::isfinite(s)) s = rebuild(x);
    }
  }
  if (!update) return;
  for (size_t x = 0; x < width; ++x)
    for (int c = 0; c < C; ++c) {
      float* s = sums + x * C + c;
      const size_t e = x * CH + c;
      x87::stp(s, x87::add_m(x87::sub_m(x87::ld(in + e), out + e), s));
      if (!finite_bits(s)) {
        x87::ext t = x87::zero();
        for (const float* p = out + step + e;; p += step) {
          t = x87::add_m(t, p);
          if (p == in + e) break;
        }
        x87::stp(s, t);
      }
    }
}

// ---- 3x3 rows and copy-back ---------------------------------------------------------------------------
// The direct rows in packed 16-bit lanes: nine bytes sum to at most 2295, and
// (S * 455) >> 12 is the high half of S * 7280 (455 * 16), both factors below 2^15. A block
// reads N bytes at each of the nine taps, so it stops where the last tap would pass the row's
// last colour sample; four-channel rows (held rows of the in-place form) stay scalar, as their
// alpha bytes must not be written.
template <int CH> __attribute__((noinline)) size_t rows33_pk(const Kvr8u* r0, const Kvr8u* r1, const Kvr8u* r2,
                                                               Kvr8u* dst, size_t n) {
  pk::Scope scope;
  const pk::V z = pk::zero(), k = pk::set1_16(7280);
  size_t e = 0;
  for (; e + kN <= n; e += kN) {
    pk::V lo = z, hi = z;
    for (const Kvr8u* r : {r0, r1, r2})
      for (int t = 0; t < 3; ++t) {
        const pk::V v = pk::loadu(r + e + t * CH);
        lo = pk::add16(lo, pk::unpacklo8(v, z));
        hi = pk::add16(hi, pk::unpackhi8(v, z));
      }
    pk::storeu(dst + e, pk::packus_s16(pk::mulhi_s16(lo, k), pk::mulhi_s16(hi, k)));
  }
  return e;
}
template <int CH> void row_33(const Kvr8u* r0, const Kvr8u* r1, const Kvr8u* r2, Kvr8u* dst, size_t roiW) {
  auto one = [&](size_t i) {
    const uint32_t s = uint32_t(r0[i]) + r0[i + CH] + r0[i + 2 * CH] + r1[i] + r1[i + CH] + r1[i + 2 * CH] + r2[i] +
                       r2[i + CH] + r2[i + 2 * CH];
    dst[i] = Kvr8u((s * 455) >> 12);
  };
  if constexpr (CH == kSummed<CH>) {
    for (size_t i = rows33_pk<CH>(r0, r1, r2, dst, roiW * CH); i < roiW * CH; ++i) one(i);
  } else {
    for (size_t x = 0; x < roiW * CH; x += CH)
      for (int c = 0; c < 3; ++c) one(x + size_t(c));
  }
}
template <int CH, class T> void setdst(const T* held, T* dst, size_t roiW) {
  if constexpr (CH == 1) {
    std::memcpy(dst, held, roiW * sizeof(T));
  } else {
    for (size_t x = 0; x < roiW * CH; x += CH)
      for (int c = 0; c < 3; ++c) move_sample(held + x + c, dst + x + c);
  }
}

// ---- drivers ----------------------------------------------------------------------------------------
// Geometry of a call: ROI, mask, anchor and the span (columns the windows of a row cover).
struct Geo {
  int w, h, mw, mh, ax, ay;
  size_t span() const { return size_t(w) + size_t(mw) - 1; }
};

// Row: one output row through the routines of the element type (8u/16s integers, 32f floats).
template <int CH, class M, class Col>
inline void one_row(const typename M::T* in, const typename M::T* out, typename M::T* dst, Col* sums, const Geo& g,
                    const M& m, bool update, ptrdiff_t) {
  row_int<CH>(in, out, dst, sums, size_t(g.w), g.span(), g.mw, m, update);
}
struct Mean32f {
  using T = Kvr32f;
  using Col = Kvr32f;
  float r;
};
template <int CH>
inline void one_row(const Kvr32f* in, const Kvr32f* out, Kvr32f* dst, Kvr32f* sums, const Geo& g, const Mean32f& m,
                    bool update, ptrdiff_t step) {
  row_32f<CH>(in, out, dst, sums, size_t(g.w), g.span(), g.mw, m.r, update, step);
}
template <int CH, class T, class Col> inline void first(const T* win, Col* sums, const Geo& g, ptrdiff_t step) {
  if constexpr (std::is_same_v<T, Kvr32f>) first_32f<CH>(win, sums, g.span(), step, g.mh);
  else first_int<CH>(win, sums, g.span(), step, g.mh);
}

// sums_block: the column sums, C * (span + 2) elements (the 32f tail after the span zeroed).
template <int CH, class Col> inline Col* zero_tail(Scratch<Col>& s, const Geo& g) {
  constexpr int C = kSummed<CH>;
  if (s)
    for (size_t i = g.span() * C; i < (g.span() + 2) * C; ++i) s.get()[i] = Col(0);
  return s.get();
}

template <int CH, class M>
KvrStatus blur(const typename M::T* src, ptrdiff_t ss, typename M::T* dst, ptrdiff_t ds, const Geo& g, const M& m) {
  using T = typename M::T;
  using Col = typename M::Col;
  constexpr int C = kSummed<CH>;
  Scratch<Col> sums(uint64_t(C) * (uint64_t(g.span()) + 2));
  if (!zero_tail<CH>(sums, g)) return kvrStatusOutOfMemory;
  const T* win = src - ptrdiff_t(g.ay) * ss - ptrdiff_t(g.ax) * CH;
  first<CH>(win, sums.get(), g, ss);
  for (int y = 0; y < g.h; ++y, win += ss)
    one_row<CH>(win + ptrdiff_t(g.mh) * ss, win, dst + ptrdiff_t(y) * ds, sums.get(), g, m, y + 1 < g.h, ss);
  return kvrStatusOk;
}

// In place: output row y goes to held row y mod (ay + 1) and replaces image row y - ay once
// row y is done (image row y - ay is last read by output row y); the rows still held are
// copied after the last row. Only ROI rows are written, each once.
template <class T> struct Ring {
  Scratch<T*> table;
  Scratch<T> rows;
  Ring(const Geo& g, int ch)
      : table(uint64_t(g.ay) + 1), rows(table ? (uint64_t(g.ay) + 1) * uint64_t(g.w) * uint64_t(ch) : 0) {
    if (table && rows)
      for (int i = 0; i <= g.ay; ++i) table.get()[i] = rows.get() + size_t(i) * size_t(g.w) * size_t(ch);
  }
  explicit operator bool() const { return table && rows; }
  T* held(int y, const Geo& g) const { return table.get()[y % (g.ay + 1)]; }
};
template <int CH, class T, class RowFn>
void ring_walk(T* sd, ptrdiff_t step, const Geo& g, const Ring<T>& ring, RowFn&& row) {
  for (int y = 0; y < g.h; ++y) {
    row(y, ring.held(y, g));
    if (y >= g.ay) setdst<CH>(ring.held(y - g.ay, g), sd + ptrdiff_t(y - g.ay) * step, size_t(g.w));
  }
  for (int y = g.h - g.ay > 0 ? g.h - g.ay : 0; y < g.h; ++y) setdst<CH>(ring.held(y, g), sd + ptrdiff_t(y) * step, size_t(g.w));
}

template <int CH, class M>
KvrStatus blur_inplace(typename M::T* sd, ptrdiff_t step, const Geo& g, const M& m) {
  using T = typename M::T;
  using Col = typename M::Col;
  constexpr int C = kSummed<CH>;
  Scratch<Col> sums(uint64_t(C) * (uint64_t(g.span()) + 2));
  if (!zero_tail<CH>(sums, g)) return kvrStatusOutOfMemory;
  Ring<T> ring(g, CH);
  if (!ring) return kvrStatusOutOfMemory;
  const T* win = sd - ptrdiff_t(g.ay) * step - ptrdiff_t(g.ax) * CH;
  first<CH>(win, sums.get(), g, step);
  ring_walk<CH>(sd, step, g, ring, [&](int y, T* held) {
    const T* top = win + ptrdiff_t(y) * step;
    one_row<CH>(top + ptrdiff_t(g.mh) * step, top, held, sums.get(), g, m, y + 1 < g.h, step);
  });
  return kvrStatusOk;
}

template <int CH> void rows_33(const Kvr8u* win, ptrdiff_t ss, Kvr8u* dst, size_t w) {
  row_33<CH>(win, win + ss, win + 2 * ss, dst, w);
}

// The 8u mean of an area: the specified 32-bit form, or 64-bit sums beyond it.
template <int CH, class Fn> KvrStatus with_mean8u(const Geo& g, Fn&& fn) {
  const int64_t area = int64_t(g.mw) * g.mh;
  const float r = reciprocal(area);
  if (area <= 65664 && int64_t(g.mh) * 255 <= int64_t(UINT32_MAX)) {
    int shift, mul;
    get_shift_int(r, &shift, &mul);
    return fn(Mean8u{uint32_t(mul), shift, area * 255 < 65536});
  }
  Mean8uWide m;
  get_shift_wide(r, &m.shift, &m.mul);
  return fn(m);
}
template <int CH, class Fn> KvrStatus with_mean16s(const Geo& g, Fn&& fn) {
  const int64_t area = int64_t(g.mw) * g.mh;
  const float r = reciprocal(area);
  if (area * 65535 <= int64_t(UINT32_MAX)) {
    Mean16s m{r};
    m.exact_for(area);
    return fn(m);
  }
  return fn(Mean16sWide{r});
}

}  // namespace box

// ---- the named routines ------------------------------------------------------------------------------
void own_get_first_sum_8u_C1R(const Kvr8u* pWin, Kvr32u* pSums, size_t width, ptrdiff_t srcStep, int maskH) {
  box::first_int<1>(pWin, pSums, width, srcStep, maskH);
}
void own_get_first_sum_8u(const Kvr8u* pWin, Kvr32u* pSums, size_t width, ptrdiff_t srcStep, int maskH, int channels) {
  if (channels == 3) box::first_int<3>(pWin, pSums, width, srcStep, maskH);
  else box::first_int<4>(pWin, pSums, width, srcStep, maskH);
}
void own_get_first_sum_16s_C1R(const Kvr16s* pWin, Kvr32u* pSums, size_t width, ptrdiff_t srcStep, int maskH) {
  box::first_int<1>(pWin, pSums, width, srcStep, maskH);
}
void own_get_first_sum_16s(const Kvr16s* pWin, Kvr32u* pSums, size_t width, ptrdiff_t srcStep, int maskH, int channels) {
  if (channels == 3) box::first_int<3>(pWin, pSums, width, srcStep, maskH);
  else box::first_int<4>(pWin, pSums, width, srcStep, maskH);
}
void own_get_first_sum_32f_C1R(const Kvr32f* pWin, Kvr32f* pSums, size_t width, ptrdiff_t srcStep, int maskH) {
  box::first_32f<1>(pWin, pSums, width, srcStep, maskH);
}
void own_get_first_sum_32f(const Kvr32f* pWin, Kvr32f* pSums, size_t width, ptrdiff_t srcStep, int maskH, int channels) {
  if (channels == 3) box::first_32f<3>(pWin, pSums, width, srcStep, maskH);
  else box::first_32f<4>(pWin, pSums, width, srcStep, maskH);
}
void inner_ownBlur_8u_C1R(const Kvr8u* pIn, const Kvr8u* pOut, Kvr8u* pDst, Kvr32u* pSums, size_t roiW, size_t width,
                          int maskW, int mul, int shift, int update) {
  box::row_int<1>(pIn, pOut, pDst, pSums, roiW, width, maskW, box::Mean8u{uint32_t(mul), shift}, update != 0);
}
void inner_ownBlur_8u(const Kvr8u* pIn, const Kvr8u* pOut, Kvr8u* pDst, Kvr32u* pSums, size_t roiW, size_t width,
                      int maskW, int mul, int shift, int channels, int update) {
  const box::Mean8u m{uint32_t(mul), shift};
  if (channels == 3) box::row_int<3>(pIn, pOut, pDst, pSums, roiW, width, maskW, m, update != 0);
  else box::row_int<4>(pIn, pOut, pDst, pSums, roiW, width, maskW, m, update != 0);
}
void inner_ownBlur_16s_C1R(const Kvr16s* pIn, const Kvr16s* pOut, Kvr16s* pDst, Kvr32u* pSums, size_t roiW,
                           size_t width, int maskW, float r, int update) {
  box::row_int<1>(pIn, pOut, pDst, pSums, roiW, width, maskW, box::Mean16s{r}, update != 0);
}
void inner_ownBlur_16s(const Kvr16s* pIn, const Kvr16s* pOut, Kvr16s* pDst, Kvr32u* pSums, size_t roiW, size_t width,
                       int maskW, float r, int channels, int update) {
  if (channels == 3) box::row_int<3>(pIn, pOut, pDst, pSums, roiW, width, maskW, box::Mean16s{r}, update != 0);
  else box::row_int<4>(pIn, pOut, pDst, pSums, roiW, width, maskW, box::Mean16s{r}, update != 0);
}
void inner_ownBlur_32f_C1R(const Kvr32f* pIn, const Kvr32f* pOut, Kvr32f* pDst, Kvr32f* pSums, size_t roiW,
                           size_t width, int maskW, float r, int update, ptrdiff_t srcStep) {
  box::row_32f<1>(pIn, pOut, pDst, pSums, roiW, width, maskW, r, update != 0, srcStep);
}
void inner_ownBlur_32f(const Kvr32f* pIn, const Kvr32f* pOut, Kvr32f* pDst, Kvr32f* pSums, size_t roiW, size_t width,
                       int maskW, float r, int channels, int update, ptrdiff_t srcStep) {
  if (channels == 3) box::row_32f<3>(pIn, pOut, pDst, pSums, roiW, width, maskW, r, update != 0, srcStep);
  else box::row_32f<4>(pIn, pOut, pDst, pSums, roiW, width, maskW, r, update != 0, srcStep);
}
void inner_ownBlur_8u_33_C1(const Kvr8u* pRow0, const Kvr8u* pRow1, const Kvr8u* pRow2, Kvr8u* pDst, size_t roiW) {
  box::row_33<1>(pRow0, pRow1, pRow2, pDst, roiW);
}
void inner_ownBlur_8u_33(const Kvr8u* pRow0, const Kvr8u* pRow1, const Kvr8u* pRow2, Kvr8u* pDst, size_t roiW,
                         int channels) {
  if (channels == 3) box::row_33<3>(pRow0, pRow1, pRow2, pDst, roiW);
  else box::row_33<4>(pRow0, pRow1, pRow2, pDst, roiW);
}
void inner_ownBlur_8u_33_C1I_setdst(const Kvr8u* pHeld, Kvr8u* pDst, size_t roiW) { box::setdst<1>(pHeld, pDst, roiW); }
void inner_ownBlur_16s_33_C1I_setdst(const Kvr16s* pHeld, Kvr16s* pDst, size_t roiW) { box::setdst<1>(pHeld, pDst, roiW); }
void inner_ownBlur_32f_33_C1I_setdst(const Kvr32f* pHeld, Kvr32f* pDst, size_t roiW) { box::setdst<1>(pHeld, pDst, roiW); }
void inner_ownBlur_8u_33_I_setdst(const Kvr8u* pHeld, Kvr8u* pDst, size_t roiW, int channels) {
  if (channels == 3) box::setdst<3>(pHeld, pDst, roiW);
  else box::setdst<4>(pHeld, pDst, roiW);
}
void inner_ownBlur_16s_33_I_setdst(const Kvr16s* pHeld, Kvr16s* pDst, size_t roiW, int channels) {
  if (channels == 3) box::setdst<3>(pHeld, pDst, roiW);
  else box::setdst<4>(pHeld, pDst, roiW);
}
void inner_ownBlur_32f_33_I_setdst(const Kvr32f* pHeld, Kvr32f* pDst, size_t roiW, int channels) {
  if (channels == 3) box::setdst<3>(pHeld, pDst, roiW);
  else box::setdst<4>(pHeld, pDst, roiW);
}

// ---- the drivers -------------------------------------------------------------------------------------
// by_channels: f.template operator()<CH>() for the pixel stride 1, 3 or 4.
template <class F> inline KvrStatus by_channels(int channels, F&& f) {
  if (channels == 1) return f(std::integral_constant<int, 1>{});
  if (channels == 3) return f(std::integral_constant<int, 3>{});
  return f(std::integral_constant<int, 4>{});
}

KvrStatus ownBlur_8u(const Kvr8u* pSrc, ptrdiff_t srcStep, Kvr8u* pDst, ptrdiff_t dstStep, int width, int height,
                     int maskW, int maskH, int anchorX, int anchorY, int channels) {
  const box::Geo g{width, height, maskW, maskH, anchorX, anchorY};
  return by_channels(channels, [&](auto ch) {
    return box::with_mean8u<ch>(g, [&](const auto& m) { return box::blur<ch>(pSrc, srcStep, pDst, dstStep, g, m); });
  });
}
KvrStatus ownBlur_16s(const Kvr16s* pSrc, ptrdiff_t srcStep, Kvr16s* pDst, ptrdiff_t dstStep, int width, int height,
                      int maskW, int maskH, int anchorX, int anchorY, int channels) {
  const box::Geo g{width, height, maskW, maskH, anchorX, anchorY};
  return by_channels(channels, [&](auto ch) {
    return box::with_mean16s<ch>(g, [&](const auto& m) { return box::blur<ch>(pSrc, srcStep, pDst, dstStep, g, m); });
  });
}
KvrStatus ownBlur_32f(const Kvr32f* pSrc, ptrdiff_t srcStep, Kvr32f* pDst, ptrdiff_t dstStep, int width, int height,
                      int maskW, int maskH, int anchorX, int anchorY, int channels) {
  const box::Geo g{width, height, maskW, maskH, anchorX, anchorY};
  const box::Mean32f m{box::reciprocal(int64_t(maskW) * maskH)};
  return by_channels(channels, [&](auto ch) { return box::blur<ch>(pSrc, srcStep, pDst, dstStep, g, m); });
}
KvrStatus ownBlur_8u_33(const Kvr8u* pSrc, ptrdiff_t srcStep, Kvr8u* pDst, ptrdiff_t dstStep, int width, int height,
                        int anchorX, int anchorY, int channels) {
  return by_channels(channels, [&](auto ch) {
    const Kvr8u* win = pSrc - ptrdiff_t(anchorY) * srcStep - ptrdiff_t(anchorX) * ch;
    for (int y = 0; y < height; ++y, win = y < height ? win + srcStep : win)
      box::rows_33<ch>(win, srcStep, pDst + ptrdiff_t(y) * dstStep, size_t(width));
    return kvrStatusOk;
  });
}
KvrStatus ownBlur_8u_I(Kvr8u* pSrcDst, ptrdiff_t step, int width, int height, int maskW, int maskH, int anchorX,
                       int anchorY, int channels) {
  const box::Geo g{width, height, maskW, maskH, anchorX, anchorY};
  return by_channels(channels, [&](auto ch) {
    return box::with_mean8u<ch>(g, [&](const auto& m) { return box::blur_inplace<ch>(pSrcDst, step, g, m); });
  });
}
KvrStatus ownBlur_16s_I(Kvr16s* pSrcDst, ptrdiff_t step, int width, int height, int maskW, int maskH, int anchorX,
                        int anchorY, int channels) {
  const box::Geo g{width, height, maskW, maskH, anchorX, anchorY};
  return by_channels(channels, [&](auto ch) {
    return box::with_mean16s<ch>(g, [&](const auto& m) { return box::blur_inplace<ch>(pSrcDst, step, g, m); });
  });
}
KvrStatus ownBlur_32f_I(Kvr32f* pSrcDst, ptrdiff_t step, int width, int height, int maskW, int maskH, int anchorX,
                        int anchorY, int channels) {
  const box::Geo g{width, height, maskW, maskH, anchorX, anchorY};
  const box::Mean32f m{box::reciprocal(int64_t(maskW) * maskH)};
  return by_channels(channels, [&](auto ch) { return box::blur_inplace<ch>(pSrcDst, step, g, m); });
}
KvrStatus ownBlur_8u_33_I(Kvr8u* pSrcDst, ptrdiff_t step, int width, int height, int anchorX, int anchorY, int channels) {
  const box::Geo g{width, height, 3, 3, anchorX, anchorY};
  return by_channels(channels, [&](auto ch) {
    box::Ring<Kvr8u> ring(g, ch);
    if (!ring) return kvrStatusOutOfMemory;
    const Kvr8u* win = pSrcDst - ptrdiff_t(anchorY) * step - ptrdiff_t(anchorX) * ch;
    box::ring_walk<ch>(pSrcDst, step, g, ring,
                       [&](int y, Kvr8u* held) { box::rows_33<ch>(win + ptrdiff_t(y) * step, step, held, size_t(width)); });
    return kvrStatusOk;
  });
}

// ---- the exports ----------------------------------------------------------------------------------
namespace box {
// check: -8, -14 (steps before the size), -6, -33, -34.
inline KvrStatus check(const void* s, int ss, const void* d, int ds, KvriSize roi, KvriSize mask, KvriPoint a) {
  if (!s || !d) return kvrStatusNullPointer;
  if (ss < 1 || ds < 1) return kvrStatusBadStep;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  if (mask.width <= 1 || mask.height <= 1) return kvrStatusBadMaskSize;
  if (a.x < 0 || a.y < 0 || a.x >= mask.width || a.y >= mask.height) return kvrStatusBadAnchor;
  return kvrStatusOk;
}
inline bool is33(KvriSize m) { return m.width == 3 && m.height == 3; }
// Path: which driver a form takes (the 3x3 direct path only where the table says).
enum class Path { General, Direct33IfSquare3 };

template <int CH, Path P>
KvrStatus box8u(const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi, KvriSize m, KvriPoint a) {
  if (KvrStatus st = check(s, ss, d, ds, roi, m, a)) return st;
  if (P == Path::Direct33IfSquare3 && is33(m)) return ownBlur_8u_33(s, ss, d, ds, roi.width, roi.height, a.x, a.y, CH);
  return ownBlur_8u(s, ss, d, ds, roi.width, roi.height, m.width, m.height, a.x, a.y, CH);
}
template <int CH> KvrStatus box8u_i(Kvr8u* sd, int st, KvriSize roi, KvriSize m, KvriPoint a) {
  if (KvrStatus e = check(sd, st, sd, st, roi, m, a)) return e;
  if (is33(m)) return ownBlur_8u_33_I(sd, st, roi.width, roi.height, a.x, a.y, CH);
  return ownBlur_8u_I(sd, st, roi.width, roi.height, m.width, m.height, a.x, a.y, CH);
}
// 16s and 32f drivers take steps in elements: the byte steps shifted right.
template <int CH> KvrStatus box16s(const Kvr16s* s, int ss, Kvr16s* d, int ds, KvriSize roi, KvriSize m, KvriPoint a) {
  if (KvrStatus st = check(s, ss, d, ds, roi, m, a)) return st;
  return ownBlur_16s(s, ss >> 1, d, ds >> 1, roi.width, roi.height, m.width, m.height, a.x, a.y, CH);
}
template <int CH> KvrStatus box16s_i(Kvr16s* sd, int st, KvriSize roi, KvriSize m, KvriPoint a) {
  if (KvrStatus e = check(sd, st, sd, st, roi, m, a)) return e;
  return ownBlur_16s_I(sd, st >> 1, roi.width, roi.height, m.width, m.height, a.x, a.y, CH);
}
template <int CH> KvrStatus box32f(const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi, KvriSize m, KvriPoint a) {
  if (KvrStatus st = check(s, ss, d, ds, roi, m, a)) return st;
  return ownBlur_32f(s, ss >> 2, d, ds >> 2, roi.width, roi.height, m.width, m.height, a.x, a.y, CH);
}
template <int CH> KvrStatus box32f_i(Kvr32f* sd, int st, KvriSize roi, KvriSize m, KvriPoint a) {
  if (KvrStatus e = check(sd, st, sd, st, roi, m, a)) return e;
  return ownBlur_32f_I(sd, st >> 2, roi.width, roi.height, m.width, m.height, a.x, a.y, CH);
}
}  // namespace box
}  // namespace kvr

// form: the driver choice of the export, in parentheses (its template arguments hold commas).
#define KVR_BOX(name, T, form)                                                                      \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize,     \
                            KvriSize maskSize, KvriPoint anchor) {                                  \
    return form(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor);                           \
  }
#define KVR_BOX_I(name, T, form)                                                                    \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize,       \
                            KvriPoint anchor) {                                                     \
    return form(pSrcDst, srcDstStep, roiSize, maskSize, anchor);                                    \
  }
using kvr::box::Path;
KVR_BOX(kvriFilterBox_8u_C1R,      Kvr8u,  (kvr::box::box8u<1, Path::General>))
KVR_BOX(kvriFilterBox_8u_C3R,      Kvr8u,  (kvr::box::box8u<3, Path::Direct33IfSquare3>))
KVR_BOX(kvriFilterBox_8u_AC4R,     Kvr8u,  (kvr::box::box8u<4, Path::General>))
KVR_BOX(kvriFilterBox_16s_C1R,     Kvr16s, (kvr::box::box16s<1>))
KVR_BOX(kvriFilterBox_16s_C3R,     Kvr16s, (kvr::box::box16s<3>))
KVR_BOX(kvriFilterBox_16s_AC4R,    Kvr16s, (kvr::box::box16s<4>))
KVR_BOX(kvriFilterBox_32f_C1R,     Kvr32f, (kvr::box::box32f<1>))
KVR_BOX(kvriFilterBox_32f_C3R,     Kvr32f, (kvr::box::box32f<3>))
KVR_BOX(kvriFilterBox_32f_AC4R,    Kvr32f, (kvr::box::box32f<4>))
KVR_BOX_I(kvriFilterBox_8u_C1IR,   Kvr8u,  (kvr::box::box8u_i<1>))
KVR_BOX_I(kvriFilterBox_8u_C3IR,   Kvr8u,  (kvr::box::box8u_i<3>))
KVR_BOX_I(kvriFilterBox_8u_AC4IR,  Kvr8u,  (kvr::box::box8u_i<4>))
KVR_BOX_I(kvriFilterBox_16s_C1IR,  Kvr16s, (kvr::box::box16s_i<1>))
KVR_BOX_I(kvriFilterBox_16s_C3IR,  Kvr16s, (kvr::box::box16s_i<3>))
KVR_BOX_I(kvriFilterBox_16s_AC4IR, Kvr16s, (kvr::box::box16s_i<4>))
KVR_BOX_I(kvriFilterBox_32f_C1IR,  Kvr32f, (kvr::box::box32f_i<1>))
KVR_BOX_I(kvriFilterBox_32f_C3IR,  Kvr32f, (kvr::box::box32f_i<3>))
KVR_BOX_I(kvriFilterBox_32f_AC4IR, Kvr32f, (kvr::box::box32f_i<4>))
