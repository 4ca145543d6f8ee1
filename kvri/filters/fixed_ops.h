// kvri/filters/fixed_ops.h: the arithmetic of the 8u and 16s fixed 3x3 and 5x5 filters, as a
// scalar reference (`one`) and a packed form (`many`) of every pass, and the row loops that run
// them (packed groups, then the reference for the tail).
//
// Every value is the exact integer filter value until the last step: 8u column results live in
// 16-bit lanes (at most 1020, or 65025 for the 5x5 Gauss centre response, read back unsigned),
// 16s ones in 32-bit lanes on biased samples u = s + 32768 (the sign bit flipped, zero-extended),
// whose offsets cancel in differences or are removed before rounding (the 5x5 Laplace and Gauss
// responses are of the signed samples). Divisions by 8 and 16 round half to even with the bit
// just above the discarded ones; divisions by 9, 25 and 571 round to nearest (the quotients never
// end in one half): the scalar forms by truncated reciprocals with a rounding addend, the packed
// 16s and 5x5 Gauss forms by a 16-bit multiply-add estimate corrected from its remainder (the
// packed unit has no 32 x 32 product); the tests hold both to exact division over every input.
//
// Loops: a packed group is pk::lanes<T> destination elements (8 or 16 bytes of 8u, 4 or 8 16s);
// the tail goes through `one`, so no pass reads an element past the ones it is given. The
// four-channel row loops compute whole groups but store channels 0 to 2 only: destination alpha
// is never written.
#ifndef KVRI_FILTERS_FIXED_OPS_H
#define KVRI_FILTERS_FIXED_OPS_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "kvr_types.h"
#include "common/pk.h"
#include "common/unaligned.h"

namespace kvr::fixed {

using pk::V;

// ---- scalar rounding helpers (the reference forms) --------------------------------------------
// bias: a 16s sample as its unsigned biased form s + 32768.
constexpr int32_t bias(Kvr16s s) { return int32_t(s) + 32768; }
// shr_even: v / 2^k rounded to nearest, a tie to the even neighbour, for either sign
// (arithmetic shift): (v + 2^(k-1) - 1 + ((v >> k) & 1)) >> k.
constexpr int32_t shr_even(int32_t v, int k) { return (v + (1 << (k - 1)) - 1 + ((v >> k) & 1)) >> k; }
// div9_8u: P / 9 rounded, for P in 0..2295: ((P + 5) * 7281) >> 16.
constexpr int32_t div9_8u(int32_t p) { return ((p + 5) * 7281) >> 16; }
// div9_16s: P / 9 rounded for the biased sum P' = P + 9 * 32768 (0..9 * 65535), biased
// result: ((P' + 5) * 477218588) >> 32 (an unsigned 32 x 32 -> 64 product), minus 32768.
constexpr int32_t div9_16s(int32_t pb) { return int32_t((uint64_t(uint32_t(pb + 5)) * 477218588u) >> 32) - 32768; }
// div25_8u: P / 25 rounded for P in 0..6375: (((P + 13) * 10485) >> 16) >> 2.
constexpr int32_t div25_8u(int32_t p) { return (((p + 13) * 10485) >> 16) >> 2; }
// div25_16s: P / 25 rounded for P' = P + 25 * 32768: ((P' + 13) * 171798691) >> 32, minus 32768.
constexpr int32_t div25_16s(int32_t pb) { return int32_t((uint64_t(uint32_t(pb + 13)) * 171798691u) >> 32) - 32768; }
// div571: T / 571 rounded for T in 0..571 * 65535 (the 16s form passes T + 571 * 32768 and
// removes 32768 afterwards): ((2T + 571) * 962794770) >> 40.
constexpr int32_t div571(int32_t t) { return int32_t((uint64_t(uint32_t(2 * t + 571)) * 962794770u) >> 40); }

constexpr int32_t clamp_u8(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
constexpr int32_t clamp_s16(int32_t v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); }

// ---- packed helpers ---------------------------------------------------------------------------
// Lanes: 16-bit lanes for 8u work, 32-bit lanes for 16s work; the same sums in either.
struct L16 {
  static V add(V a, V b) { return pk::add16(a, b); }
  static V sub(V a, V b) { return pk::sub16(a, b); }
  static V shl(V a, int n) { return pk::sll16(a, n); }
};
struct L32 {
  static V add(V a, V b) { return pk::add32(a, b); }
  static V sub(V a, V b) { return pk::sub32(a, b); }
  static V shl(V a, int n) { return pk::sll32(a, n); }
};
// lo8/hi8: the low and high halves of a byte vector as unsigned 16-bit lanes.
inline V lo8(V v) { return pk::unpacklo8(v, pk::zero()); }
inline V hi8(V v) { return pk::unpackhi8(v, pk::zero()); }
// lo16b/hi16b: the low and high halves of a 16s vector as biased samples in 32-bit lanes.
inline V flip16(V v) { return pk::xor_(v, pk::set1_16(int16_t(0x8000))); }
inline V lo16b(V v) { return pk::unpacklo16(flip16(v), pk::zero()); }
inline V hi16b(V v) { return pk::unpackhi16(flip16(v), pk::zero()); }
// mulk: a * k for small constants k in either lane width, from shifts and adds.
template <class L> inline V times3(V a) { return L::add(L::shl(a, 1), a); }
template <class L> inline V times9(V a) { return L::add(L::shl(a, 3), a); }
template <class L> inline V times17(V a) { return L::add(L::shl(a, 4), a); }
template <class L> inline V times25(V a) { return L::add(L::add(L::shl(a, 4), L::shl(a, 3)), a); }

// shr_even_u16 / shr_even_s32: shr_even on 16-bit lanes of non-negative values (logical
// shifts) and on signed 32-bit lanes (arithmetic shifts).
inline V shr_even_u16(V v, int k) {
  const V odd = pk::and_(pk::srl16(v, k), pk::set1_16(1));
  return pk::srl16(pk::add16(pk::add16(v, pk::set1_16(int16_t((1 << (k - 1)) - 1))), odd), k);
}
inline V shr_even_s32(V v, int k) {
  const V odd = pk::and_(pk::sra32(v, k), pk::set1_32(1));
  return pk::sra32(pk::add32(pk::add32(v, pk::set1_32((1 << (k - 1)) - 1)), odd), k);
}
// div9_u16 / div25_u16: div9_8u and div25_8u on 16-bit lanes (the signed high multiply; the
// addend keeps every operand below 2^15).
inline V div9_u16(V p) { return pk::mulhi_s16(pk::add16(p, pk::set1_16(5)), pk::set1_16(7281)); }
inline V div25_u16(V p) { return pk::srl16(pk::mulhi_s16(pk::add16(p, pk::set1_16(13)), pk::set1_16(10485)), 2); }
// pack_biased: biased 32-bit results (0..65535) back to 16s, the bias removed before the
// signed pack (which is then exact).
inline V pack_biased(V lo, V hi) {
  const V off = pk::set1_32(32768);
  return pk::packs_s32(pk::sub32(lo, off), pk::sub32(hi, off));
}

// udiv32: floor(u / D) in 32-bit lanes for the non-negative u of one divisor's range, without a
// 32 x 32 product (the packed unit has none): q0 = ((u >> S) * M) >> K from a 16 x 16 -> 32
// multiply-add (u >> S and M below 2^15, the high halves zero) is at most a few below the
// quotient; the remainder u - D * q0 (below 2^15) gives the rest as (rem * M2) >> K2. The
// parameters of each divisor are checked over its whole range by the tests:
//   div571_u32: T + 285 for T in 0..571 * 255 (8u Gauss 5x5), round(T / 571);
//   div571b_u32: T' + 285 for the biased T' in 0..571 * 65535 (16s Gauss 5x5);
//   div9b_u32: P' + 4 for the biased P' in 0..9 * 65535 (16s Lowpass 3x3);
//   div25b_u32: P' + 12 for the biased P' in 0..25 * 65535 (16s Lowpass 5x5).
// times_u32: q * D for q up to QMax: one multiply-add when q fits a signed 16-bit half, else
// the set bits of D as shifts and adds (unrolled at compile time), or for D = 571 a multiply-add
// of q split at bit 5 (571 and 571 << 5 both fit a signed half).
template <int D, int B = 0> inline V shift_add_u32(V q) {
  if constexpr (B >= 16) return pk::zero();
  else if constexpr (((D >> B) & 1) != 0) return pk::add32(B ? pk::sll32(q, B) : q, shift_add_u32<D, B + 1>(q));
  else return shift_add_u32<D, B + 1>(q);
}
template <int D, int QMax> inline V times_u32(V q) {
  if constexpr (QMax < 32768) {
    return pk::madd16(q, pk::set1_32(D));
  } else if constexpr (D == 571) {
    const V halves = pk::or_(pk::and_(q, pk::set1_32(31)), pk::sll32(pk::srl32(q, 5), 16));
    return pk::madd16(halves, pk::set1_32(int32_t(uint32_t(571 << 5) << 16 | 571u)));
  } else {
    return shift_add_u32<D>(q);
  }
}
template <int D, int QMax, int S, int M, int K, int M2, int K2> inline V udiv32(V u) {
  const V q0 = pk::srl32(pk::madd16(pk::srl32(u, S), pk::set1_32(M)), K);
  const V rem = pk::sub32(u, times_u32<D, QMax>(q0));
  return pk::add32(q0, pk::srl32(pk::madd16(rem, pk::set1_32(M2)), K2));
}
inline V div571_u32(V t) { return udiv32<571, 255, 3, 229, 14, 1837, 20>(pk::add32(t, pk::set1_32(285))); }
inline V div571b_u32(V t) { return udiv32<571, 65535, 11, 14691, 12, 1837, 20>(pk::add32(t, pk::set1_32(285))); }
inline V div9b_u32(V p) { return udiv32<9, 65535, 5, 29127, 13, 29, 8>(pk::add32(p, pk::set1_32(4))); }
inline V div25b_u32(V p) { return udiv32<25, 65535, 6, 20971, 13, 41, 10>(pk::add32(p, pk::set1_32(12))); }

// Src8u / Src16s: how source samples enter the wide lanes: 8u bytes as 16-bit lanes, 16s samples
// biased into 32-bit lanes; at(p, i) is the scalar form, row(p, step, k) the row k steps below.
struct Src8u {
  using T = Kvr8u;
  using L = L16;
  static V lo(V v) { return lo8(v); }
  static V hi(V v) { return hi8(v); }
  static int32_t at(const T* p, int i) { return p[i]; }
};
struct Src16s {
  using T = Kvr16s;
  using L = L32;
  static V lo(V v) { return lo16b(v); }
  static V hi(V v) { return hi16b(v); }
  static int32_t at(const T* p, int i) { return bias(get(p, size_t(i))); }
};
template <class T> inline const T* row_below(const T* p, int step, int k) {
  return reinterpret_cast<const T*>(reinterpret_cast<const char*>(p) + ptrdiff_t(step) * k);
}

// ---- row loops ----------------------------------------------------------------------------------
// store_colour: the first three of every four elements of a computed group.
template <class T> inline void store_colour(T* d, const T* t, int n) {
  for (int p = 0; p < n; p += 4) {
    put(d, size_t(p), t[p]);
    put(d, size_t(p + 1), t[p + 1]);
    put(d, size_t(p + 2), t[p + 2]);
  }
}
// out_loop: d[i] for i < len from Op::many(i) (a group of pk::lanes<T> results) and
// Op::one(i); C == 4 leaves every fourth element (alpha) unwritten.
template <class T, int C, class Many, class One> inline void out_loop(T* d, int len, Many many, One one) {
  constexpr int G = pk::lanes<T>;
  int i = 0;
  if constexpr (C == 4) {
    for (; i + G <= len; i += G) {
      T t[G];
      pk::storeu(t, many(i));
      store_colour(d + i, t, G);
    }
    for (; i < len; i += 4)
      for (int k = 0; k < 3; ++k) put(d, size_t(i + k), T(one(i + k)));
  } else {
    for (; i + G <= len; i += G) pk::storeu(d + i, many(i));
    for (; i < len; ++i) put(d, size_t(i), T(one(i)));
  }
}

// ---- 3x3 column passes ---------------------------------------------------------------------------
// Col: the weights of rows y-1, y, y+1: Prew 1 1 1, Sobl 1 2 1, Diff -1 0 1.
enum class Col { Prew, Sobl, Diff };
template <Col K> constexpr int32_t col_one(int32_t a, int32_t b, int32_t d) {
  if constexpr (K == Col::Prew) return a + b + d;
  else if constexpr (K == Col::Sobl) return a + 2 * b + d;
  else return d - a;
}
template <Col K, class L> inline V col_many(V a, V b, V d) {
  if constexpr (K == Col::Prew) return L::add(L::add(a, b), d);
  else if constexpr (K == Col::Sobl) return L::add(L::add(a, L::shl(b, 1)), d);
  else return L::sub(d, a);
}
// col3: work[i] from three source rows srcStep bytes apart: 8u results in 16-bit lanes, 16s
// ones of biased samples in 32-bit lanes (Diff of biased samples is the plain difference).
template <Col K, class S, class W> inline void col3(const typename S::T* s, W* w, int len, int step) {
  constexpr int G = pk::lanes<typename S::T>, H = G / 2;
  const typename S::T* s1 = row_below(s, step, 1);
  const typename S::T* s2 = row_below(s, step, 2);
  int i = 0;
  for (; i + G <= len; i += G) {
    const V a = pk::loadu(s + i), b = pk::loadu(s1 + i), d = pk::loadu(s2 + i);
    pk::storeu(w + i, col_many<K, typename S::L>(S::lo(a), S::lo(b), S::lo(d)));
    pk::storeu(w + i + H, col_many<K, typename S::L>(S::hi(a), S::hi(b), S::hi(d)));
  }
  for (; i < len; ++i) w[i] = W(col_one<K>(S::at(s, i), S::at(s1, i), S::at(s2, i)));
}

// ---- 3x3 row passes --------------------------------------------------------------------------------
// Row3: which row pass. Each has the exact value `value` (from the three work elements w0, w1,
// w2 of columns x-1, x, x+1, and the centre sample), then the type's rounding and saturation.
enum class Row3 { V, PrewH, SoblH, Laplace, Sharpen, Gauss, Lowpass };

// row3_one_8u / row3_one_16s: the reference of one destination element.
template <Row3 K> constexpr int32_t row3_one_8u(int32_t w0, int32_t w1, int32_t w2, int32_t x) {
  if constexpr (K == Row3::V) return clamp_u8(w0 - w2);
  else if constexpr (K == Row3::PrewH) return clamp_u8(w0 + w1 + w2);
  else if constexpr (K == Row3::SoblH) return clamp_u8(w0 + 2 * w1 + w2);
  else if constexpr (K == Row3::Laplace) return clamp_u8(9 * x - (w0 + w1 + w2));
  // Sharpen: a negative R clamps to 0 before the division (the same as clamping the quotient).
  else if constexpr (K == Row3::Sharpen) return clamp_u8(shr_even(17 * x - (w0 + w1 + w2) < 0 ? 0 : 17 * x - (w0 + w1 + w2), 3));
  else if constexpr (K == Row3::Gauss) return shr_even(w0 + 2 * w1 + w2, 4);
  else return div9_8u(w0 + w1 + w2);
}
// 16s: w are biased (V and the sums' offsets cancel; Horiz work is a plain difference).
template <Row3 K> constexpr int32_t row3_one_16s(int32_t w0, int32_t w1, int32_t w2, int32_t u) {
  if constexpr (K == Row3::V) return clamp_s16(w0 - w2);
  else if constexpr (K == Row3::PrewH) return clamp_s16(w0 + w1 + w2);
  else if constexpr (K == Row3::SoblH) return clamp_s16(w0 + 2 * w1 + w2);
  else if constexpr (K == Row3::Laplace) return clamp_s16(9 * u - (w0 + w1 + w2));
  else if constexpr (K == Row3::Sharpen) return clamp_s16(shr_even(17 * u - (w0 + w1 + w2) - 262144, 3));
  else if constexpr (K == Row3::Gauss) return shr_even(w0 + 2 * w1 + w2 - 524288, 4);
  else return div9_16s(w0 + w1 + w2);
}
template <Row3 K> constexpr bool kCentre = K == Row3::Laplace || K == Row3::Sharpen;

// row3_many_8u: 16-bit lanes of one half (H elements) to 16-bit results before the pack.
template <Row3 K> inline V row3_half_8u(V w0, V w1, V w2, V x) {
  if constexpr (K == Row3::V) return pk::subs_u16(w0, w2);  // 0 when right >= left
  else if constexpr (K == Row3::PrewH) return pk::add16(pk::add16(w0, w1), w2);
  else if constexpr (K == Row3::SoblH) return pk::add16(pk::add16(w0, pk::sll16(w1, 1)), w2);
  else if constexpr (K == Row3::Laplace) return pk::subs_u16(times9<L16>(x), pk::add16(pk::add16(w0, w1), w2));
  else if constexpr (K == Row3::Sharpen)
    return shr_even_u16(pk::subs_u16(times17<L16>(x), pk::add16(pk::add16(w0, w1), w2)), 3);
  else if constexpr (K == Row3::Gauss) return shr_even_u16(pk::add16(pk::add16(w0, pk::sll16(w1, 1)), w2), 4);
  else return div9_u16(pk::add16(pk::add16(w0, w1), w2));
}
template <Row3 K> inline V row3_half_16s(V w0, V w1, V w2, V u) {
  if constexpr (K == Row3::V) return pk::sub32(w0, w2);
  else if constexpr (K == Row3::PrewH) return pk::add32(pk::add32(w0, w1), w2);
  else if constexpr (K == Row3::SoblH) return pk::add32(pk::add32(w0, pk::sll32(w1, 1)), w2);
  else if constexpr (K == Row3::Laplace) return pk::sub32(times9<L32>(u), pk::add32(pk::add32(w0, w1), w2));
  else if constexpr (K == Row3::Sharpen)
    return shr_even_s32(pk::sub32(pk::sub32(times17<L32>(u), pk::add32(pk::add32(w0, w1), w2)), pk::set1_32(262144)), 3);
  else if constexpr (K == Row3::Gauss) return shr_even_s32(pk::sub32(pk::add32(pk::add32(w0, pk::sll32(w1, 1)), w2), pk::set1_32(524288)), 4);
  else return div9b_u32(pk::add32(pk::add32(w0, w1), w2));  // biased quotient
}

// row3_8u: dst[i] from work[i], work[i + C], work[i + 2C] (and the centre row x).
template <Row3 K, int C, class W> inline void row3_8u(const Kvr8u* x, const W* w, Kvr8u* d, int len) {
  constexpr int H = pk::lanes<int16_t>;
  auto many = [&](int i) {
    V xl = pk::zero(), xh = pk::zero();
    if constexpr (kCentre<K>) {
      const V xv = pk::loadu(x + i);
      xl = lo8(xv), xh = hi8(xv);
    }
    const V lo = row3_half_8u<K>(pk::loadu(w + i), pk::loadu(w + i + C), pk::loadu(w + i + 2 * C), xl);
    const V hi = row3_half_8u<K>(pk::loadu(w + i + H), pk::loadu(w + i + H + C), pk::loadu(w + i + H + 2 * C), xh);
    return pk::packus_s16(lo, hi);
  };
  auto one = [&](int i) { return row3_one_8u<K>(w[i], w[i + C], w[i + 2 * C], kCentre<K> ? x[i] : 0); };
  out_loop<Kvr8u, C>(d, len, many, one);
}
// row3_16s: the same for 16s (Lowpass divides the biased sums and removes the bias).
template <Row3 K, int C> inline void row3_16s(const Kvr16s* x, const Kvr32s* w, Kvr16s* d, int len) {
  constexpr int H = pk::lanes<int32_t>;
  auto one = [&](int i) { return row3_one_16s<K>(w[i], w[i + C], w[i + 2 * C], kCentre<K> ? bias(get(x, i)) : 0); };
  auto many = [&](int i) {
    V ul = pk::zero(), uh = pk::zero();
    if constexpr (kCentre<K>) {
      const V xv = pk::loadu(x + i);
      ul = lo16b(xv), uh = hi16b(xv);
    }
    const V lo = row3_half_16s<K>(pk::loadu(w + i), pk::loadu(w + i + C), pk::loadu(w + i + 2 * C), ul);
    const V hi = row3_half_16s<K>(pk::loadu(w + i + H), pk::loadu(w + i + H + C), pk::loadu(w + i + H + 2 * C), uh);
    if constexpr (K == Row3::Lowpass) return pack_biased(lo, hi);
    else return pk::packs_s32(lo, hi);
  };
  out_loop<Kvr16s, C>(d, len, many, one);
}

// ---- 5x5 Laplace and Gauss: three responses per source row, then a five-row sum ---------------
// With p04 = s0 + s4, p13 = s1 + s3 and the centre s2 (s_k k pixels right of pixel -2):
//   Laplace A = -p04 - 3 p13 - 4 s2, B = -3 p04 + 6 s2, C = -4 p04 + 6 p13 + 20 s2;
//   Gauss   A = 2 p04 + 7 p13 + 12 s2, B = 7 p04 + 31 p13 + 52 s2, C = 12 p04 + 52 p13 + 127 s2.
// The 16s responses are of the signed samples.
struct Resp { int32_t a, b, c; };
template <bool Gauss> constexpr Resp resp_one(int32_t p04, int32_t p13, int32_t s2) {
  if constexpr (Gauss) return {2 * p04 + 7 * p13 + 12 * s2, 7 * p04 + 31 * p13 + 52 * s2, 12 * p04 + 52 * p13 + 127 * s2};
  else return {-p04 - 3 * p13 - 4 * s2, -3 * p04 + 6 * s2, -4 * p04 + 6 * p13 + 20 * s2};
}
// resp_many: the 8u responses in 16-bit lanes (they wrap, and every final value fits them:
// Laplace as signed, Gauss as unsigned).
template <bool Gauss, class L> inline void resp_many(V p04, V p13, V s2, V& a, V& b, V& c) {
  if constexpr (Gauss) {
    // 16-bit lanes have a low multiply: one per weight (the products wrap like the sums).
    auto mul = [](V v, int16_t k) { return pk::mullo16(v, pk::set1_16(k)); };
    a = pk::add16(pk::add16(pk::sll16(p04, 1), mul(p13, 7)), mul(s2, 12));
    b = pk::add16(pk::add16(mul(p04, 7), mul(p13, 31)), mul(s2, 52));
    c = pk::add16(pk::add16(mul(p04, 12), mul(p13, 52)), mul(s2, 127));
  } else {
    const V p04x3 = times3<L>(p04), p13x3 = times3<L>(p13), s2x4 = L::shl(s2, 2);
    a = L::sub(L::sub(L::sub(pk::zero(), p04), p13x3), s2x4);                                   // -1, -3, -4
    b = L::sub(L::shl(times3<L>(s2), 1), p04x3);                                                // -3, 0, 6
    c = L::add(L::sub(L::shl(p13x3, 1), L::shl(p04, 2)), L::add(L::shl(s2, 4), s2x4));         // -4, 6, 20
  }
}
// resp5: the row kernels; s is pixel -2 of the row, len = c * width. 8u in 16-bit lanes; 16s
// from the plain signed samples by multiply-adds of neighbouring pairs (s0 s1, s2 s3, s4) with
// the weights, so the 16s responses carry no bias (the Gauss column pass adds 571 * 32768 before
// its quotient).
template <bool Gauss> struct RespW;
template <> struct RespW<false> { static constexpr int16_t w[3][5] = {{-1, -3, -4, -3, -1}, {-3, 0, 6, 0, -3}, {-4, 6, 20, 6, -4}}; };
template <> struct RespW<true> { static constexpr int16_t w[3][5] = {{2, 7, 12, 7, 2}, {7, 31, 52, 31, 7}, {12, 52, 127, 52, 12}}; };
inline V pair_weights(int16_t lo, int16_t hi) { return pk::set1_32(int32_t(uint32_t(uint16_t(hi)) << 16 | uint16_t(lo))); }
template <bool Gauss> inline V resp_madd(int k, V p01, V p23, V p4) {
  const int16_t* w = RespW<Gauss>::w[k];
  return pk::add32(pk::add32(pk::madd16(p01, pair_weights(w[0], w[1])), pk::madd16(p23, pair_weights(w[2], w[3]))),
                   pk::madd16(p4, pair_weights(w[4], 0)));
}
template <bool Gauss, int C, class S, class R> inline void resp5(const typename S::T* s, R* a, R* b, R* c, int len) {
  using L = typename S::L;
  constexpr bool kSigned = std::is_same_v<S, Src16s>;
  constexpr int G = pk::lanes<typename S::T>, H = G / 2;
  int i = 0;
  for (; i + G <= len; i += G) {
    const V v0 = pk::loadu(s + i), v1 = pk::loadu(s + i + C), v2 = pk::loadu(s + i + 2 * C);
    const V v3 = pk::loadu(s + i + 3 * C), v4 = pk::loadu(s + i + 4 * C);
    if constexpr (kSigned) {
      const V z = pk::zero();
      const V l01 = pk::unpacklo16(v0, v1), l23 = pk::unpacklo16(v2, v3), l4 = pk::unpacklo16(v4, z);
      const V h01 = pk::unpackhi16(v0, v1), h23 = pk::unpackhi16(v2, v3), h4 = pk::unpackhi16(v4, z);
      pk::storeu(a + i, resp_madd<Gauss>(0, l01, l23, l4)), pk::storeu(a + i + H, resp_madd<Gauss>(0, h01, h23, h4));
      pk::storeu(b + i, resp_madd<Gauss>(1, l01, l23, l4)), pk::storeu(b + i + H, resp_madd<Gauss>(1, h01, h23, h4));
      pk::storeu(c + i, resp_madd<Gauss>(2, l01, l23, l4)), pk::storeu(c + i + H, resp_madd<Gauss>(2, h01, h23, h4));
    } else {
      V ra, rb, rc;
      resp_many<Gauss, L>(L::add(S::lo(v0), S::lo(v4)), L::add(S::lo(v1), S::lo(v3)), S::lo(v2), ra, rb, rc);
      pk::storeu(a + i, ra), pk::storeu(b + i, rb), pk::storeu(c + i, rc);
      resp_many<Gauss, L>(L::add(S::hi(v0), S::hi(v4)), L::add(S::hi(v1), S::hi(v3)), S::hi(v2), ra, rb, rc);
      pk::storeu(a + i + H, ra), pk::storeu(b + i + H, rb), pk::storeu(c + i + H, rc);
    }
  }
  auto at = [&](int k) { return kSigned ? int32_t(get(s, size_t(k))) : S::at(s, k); };
  for (; i < len; ++i) {
    const Resp r = resp_one<Gauss>(at(i) + at(i + 4 * C), at(i + C) + at(i + 3 * C), at(i + 2 * C));
    a[i] = R(r.a), b[i] = R(r.b), c[i] = R(r.c);
  }
}

// col5: the five-row sum t = A0 + B0 + C + B1 + A1 and the destination element from it.
//   8u Laplace: t in -11220..11220, clamped; 8u Gauss: t in 0..571 * 255 (rows unsigned), / 571;
//   16s Laplace: clamped; 16s Gauss: t + 571 * 32768 in 0..571 * 65535, / 571, less 32768.
template <bool Gauss, int C> inline void col5_8u(const void* a0, const void* b0, const void* c, const void* b1,
                                                 const void* a1, Kvr8u* d, int len) {
  using R = std::conditional_t<Gauss, Kvr16u, Kvr16s>;
  const R* r[5] = {static_cast<const R*>(a0), static_cast<const R*>(b0), static_cast<const R*>(c),
                   static_cast<const R*>(b1), static_cast<const R*>(a1)};
  auto t_at = [&](int i) { return int32_t(r[0][i]) + r[1][i] + r[2][i] + r[3][i] + r[4][i]; };
  if constexpr (Gauss) {
    // The rows are unsigned: the sums are formed in 32-bit lanes (four per group of bytes).
    constexpr int H = pk::lanes<int16_t>;
    // The two A rows (at most 2 * 7650) and the two B rows (2 * 32640) are paired in 16 bits
    // first, so only three rows are widened.
    auto quotients = [&](int i) {  // H results in 16-bit lanes
      const V z = pk::zero();
      const V aa = pk::add16(pk::loadu(r[0] + i), pk::loadu(r[4] + i));
      const V bb = pk::add16(pk::loadu(r[1] + i), pk::loadu(r[3] + i));
      const V cc = pk::loadu(r[2] + i);
      const V lo = pk::add32(pk::add32(pk::unpacklo16(aa, z), pk::unpacklo16(bb, z)), pk::unpacklo16(cc, z));
      const V hi = pk::add32(pk::add32(pk::unpackhi16(aa, z), pk::unpackhi16(bb, z)), pk::unpackhi16(cc, z));
      return pk::packs_s32(div571_u32(lo), div571_u32(hi));
    };
    out_loop<Kvr8u, C>(d, len, [&](int i) { return pk::packus_s16(quotients(i), quotients(i + H)); },
                       [&](int i) { return div571(t_at(i)); });
  } else {
    constexpr int H = pk::lanes<int16_t>;
    auto many = [&](int i) {
      V lo = pk::loadu(r[0] + i), hi = pk::loadu(r[0] + i + H);
      for (int k = 1; k < 5; ++k) lo = pk::add16(lo, pk::loadu(r[k] + i)), hi = pk::add16(hi, pk::loadu(r[k] + i + H));
      return pk::packus_s16(lo, hi);
    };
    out_loop<Kvr8u, C>(d, len, many, [&](int i) { return clamp_u8(t_at(i)); });
  }
}
template <bool Gauss, int C> inline void col5_16s(const Kvr32s* a0, const Kvr32s* b0, const Kvr32s* c, const Kvr32s* b1,
                                                  const Kvr32s* a1, Kvr16s* d, int len) {
  auto t_at = [&](int i) { return a0[i] + b0[i] + c[i] + b1[i] + a1[i]; };
  constexpr int H = pk::lanes<int32_t>;
  auto sum = [&](int i) {
    return pk::add32(pk::add32(pk::add32(pk::loadu(a0 + i), pk::loadu(b0 + i)), pk::add32(pk::loadu(c + i), pk::loadu(b1 + i))),
                     pk::loadu(a1 + i));
  };
  if constexpr (Gauss) {
    const V off = pk::set1_32(571 * 32768);
    out_loop<Kvr16s, C>(d, len,
                        [&](int i) { return pack_biased(div571b_u32(pk::add32(sum(i), off)), div571b_u32(pk::add32(sum(i + H), off))); },
                        [&](int i) { return div571(t_at(i) + 571 * 32768) - 32768; });
  } else {
    out_loop<Kvr16s, C>(d, len, [&](int i) { return pk::packs_s32(sum(i), sum(i + H)); }, [&](int i) { return clamp_s16(t_at(i)); });
  }
}

// ---- 5x5 Hipass and Lowpass: running five-row column sums ---------------------------------------
// sums5: sums[i] = element i of the five rows from s down (First) or sums[i] += row 5 below s
// minus row s (the slide down by one row); 8u in 16-bit lanes, 16s biased in 32-bit lanes.
template <bool First, class S, class W> inline void sums5(const typename S::T* s, W* sums, int len, int step) {
  using L = typename S::L;
  constexpr int G = pk::lanes<typename S::T>, H = G / 2;
  int i = 0;
  for (; i + G <= len; i += G) {
    V lo, hi;
    if constexpr (First) {
      lo = pk::zero(), hi = pk::zero();
      for (int k = 0; k < 5; ++k) {
        const V v = pk::loadu(row_below(s, step, k) + i);
        lo = L::add(lo, S::lo(v)), hi = L::add(hi, S::hi(v));
      }
    } else {
      const V top = pk::loadu(s + i), bot = pk::loadu(row_below(s, step, 5) + i);
      lo = L::add(L::sub(pk::loadu(sums + i), S::lo(top)), S::lo(bot));
      hi = L::add(L::sub(pk::loadu(sums + i + H), S::hi(top)), S::hi(bot));
    }
    pk::storeu(sums + i, lo), pk::storeu(sums + i + H, hi);
  }
  for (; i < len; ++i) {
    if constexpr (First) {
      int32_t t = 0;
      for (int k = 0; k < 5; ++k) t += S::at(row_below(s, step, k), i);
      sums[i] = W(t);
    } else {
      sums[i] = W(sums[i] - S::at(s, i) + S::at(row_below(s, step, 5), i));
    }
  }
}

// out5: the destination from the five column sums of pixels x-2..x+2 (P25; 16s: biased,
// offset 25 * 32768) and, for Hipass, the centre: Hipass 25x - P25 saturated, Lowpass P25 / 25.
template <bool Hipass, int C> inline void out5_8u(const Kvr8u* x, const Kvr16u* sums, Kvr8u* d, int len) {
  constexpr int H = pk::lanes<int16_t>;
  auto p25 = [&](const Kvr16u* q) {
    return pk::add16(pk::add16(pk::add16(pk::loadu(q), pk::loadu(q + C)), pk::add16(pk::loadu(q + 2 * C), pk::loadu(q + 3 * C))),
                     pk::loadu(q + 4 * C));
  };
  auto many = [&](int i) {
    if constexpr (Hipass) {
      const V xv = pk::loadu(x + i);
      return pk::packus_s16(pk::subs_u16(times25<L16>(lo8(xv)), p25(sums + i)), pk::subs_u16(times25<L16>(hi8(xv)), p25(sums + i + H)));
    } else {
      return pk::packus_s16(div25_u16(p25(sums + i)), div25_u16(p25(sums + i + H)));
    }
  };
  auto one = [&](int i) {
    const int32_t p = sums[i] + sums[i + C] + sums[i + 2 * C] + sums[i + 3 * C] + sums[i + 4 * C];
    if constexpr (Hipass) return clamp_u8(25 * x[i] - p);
    else return div25_8u(p);
  };
  out_loop<Kvr8u, C>(d, len, many, one);
}
template <bool Hipass, int C> inline void out5_16s(const Kvr16s* x, const Kvr32s* sums, Kvr16s* d, int len) {
  constexpr int H = pk::lanes<int32_t>;
  auto one = [&](int i) {
    const int32_t p = sums[i] + sums[i + C] + sums[i + 2 * C] + sums[i + 3 * C] + sums[i + 4 * C];
    if constexpr (Hipass) return clamp_s16(25 * bias(get(x, i)) - p);
    else return div25_16s(p);
  };
  auto p25 = [&](const Kvr32s* q) {
    return pk::add32(pk::add32(pk::add32(pk::loadu(q), pk::loadu(q + C)), pk::add32(pk::loadu(q + 2 * C), pk::loadu(q + 3 * C))),
                     pk::loadu(q + 4 * C));
  };
  auto many = [&](int i) {
    if constexpr (Hipass) {
      const V xv = pk::loadu(x + i);
      return pk::packs_s32(pk::sub32(times25<L32>(lo16b(xv)), p25(sums + i)), pk::sub32(times25<L32>(hi16b(xv)), p25(sums + i + H)));
    } else {
      return pack_biased(div25b_u32(p25(sums + i)), div25b_u32(p25(sums + i + H)));
    }
  };
  out_loop<Kvr16s, C>(d, len, many, one);
}

}  // namespace kvr::fixed

#endif  // KVRI_FILTERS_FIXED_OPS_H
