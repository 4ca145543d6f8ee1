// kvri/filters/fixed_ops.h: the arithmetic of the 8u and 16s fixed 3x3 and 5x5 filters, as a
// scalar reference (`one`) and a packed form (`many`) of every pass, and the row loops that run
// them (packed groups, then the reference for the tail).
//
// Every value is the exact integer filter value until the last step: 8u column results live in
// 16-bit lanes (at most 1020, or 65025 for the 5x5 Gauss centre response, read back unsigned),
// 16s ones in 32-bit lanes on biased samples u = s + 32768 (the sign bit flipped, zero-extended),
// whose offsets cancel in differences or are removed before rounding. Divisions by 8 and 16 round
// half to even with the bit just above the discarded ones; divisions by 9, 25 and 571 use
// truncated reciprocals with a rounding addend (exhaustively equal to round-to-nearest over the
// ranges that reach them; the quotients never end in one half).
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
// to_u16_flip: biased 32-bit results (0..65535) as 16s, the top bit flipped back.
inline V pack_biased(V lo, V hi) {
  // lo, hi hold b - 32768 after the subtraction, in range, so the signed pack is exact.
  const V off = pk::set1_32(32768);
  return pk::packs_s32(pk::sub32(lo, off), pk::sub32(hi, off));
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
// col3_8u: work[i] from the bytes of three rows, srcStep bytes apart (16-bit results).
template <Col K, class W> inline void col3_8u(const Kvr8u* s, W* w, int len, int step) {
  constexpr int G = pk::lanes<Kvr8u>, H = pk::lanes<int16_t>;
  const Kvr8u* s1 = s + step;
  const Kvr8u* s2 = s1 + step;
  int i = 0;
  for (; i + G <= len; i += G) {
    const V a = pk::loadu(s + i), b = pk::loadu(s1 + i), d = pk::loadu(s2 + i);
    pk::storeu(w + i, col_many<K, L16>(lo8(a), lo8(b), lo8(d)));
    pk::storeu(w + i + H, col_many<K, L16>(hi8(a), hi8(b), hi8(d)));
  }
  for (; i < len; ++i) w[i] = W(col_one<K>(s[i], s1[i], s2[i]));
}
// col3_16s: the same on biased 16s samples (32-bit results; Diff is the plain difference).
template <Col K> inline void col3_16s(const Kvr16s* s, Kvr32s* w, int len, int step) {
  constexpr int G = pk::lanes<Kvr16s>, H = pk::lanes<int32_t>;
  const Kvr16s* s1 = reinterpret_cast<const Kvr16s*>(reinterpret_cast<const char*>(s) + step);
  const Kvr16s* s2 = reinterpret_cast<const Kvr16s*>(reinterpret_cast<const char*>(s1) + step);
  int i = 0;
  for (; i + G <= len; i += G) {
    const V a = pk::loadu(s + i), b = pk::loadu(s1 + i), d = pk::loadu(s2 + i);
    pk::storeu(w + i, col_many<K, L32>(lo16b(a), lo16b(b), lo16b(d)));
    pk::storeu(w + i + H, col_many<K, L32>(hi16b(a), hi16b(b), hi16b(d)));
  }
  for (; i < len; ++i) w[i] = col_one<K>(bias(get(s, i)), bias(get(s1, i)), bias(get(s2, i)));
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
  else return shr_even_s32(pk::sub32(pk::add32(pk::add32(w0, pk::sll32(w1, 1)), w2), pk::set1_32(524288)), 4);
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
// row3_16s: the same for 16s (Lowpass is scalar: its reciprocal needs a 32 x 32 product).
template <Row3 K, int C> inline void row3_16s(const Kvr16s* x, const Kvr32s* w, Kvr16s* d, int len) {
  constexpr int H = pk::lanes<int32_t>;
  auto one = [&](int i) { return row3_one_16s<K>(w[i], w[i + C], w[i + 2 * C], kCentre<K> ? bias(get(x, i)) : 0); };
  if constexpr (K == Row3::Lowpass) {
    for (int i = 0; i < len; i += (C == 4 ? 4 : 1))
      for (int k = 0; k < (C == 4 ? 3 : 1); ++k) put(d, size_t(i + k), Kvr16s(one(i + k)));
  } else {
    auto many = [&](int i) {
      V ul = pk::zero(), uh = pk::zero();
      if constexpr (kCentre<K>) {
        const V xv = pk::loadu(x + i);
        ul = lo16b(xv), uh = hi16b(xv);
      }
      const V lo = row3_half_16s<K>(pk::loadu(w + i), pk::loadu(w + i + C), pk::loadu(w + i + 2 * C), ul);
      const V hi = row3_half_16s<K>(pk::loadu(w + i + H), pk::loadu(w + i + H + C), pk::loadu(w + i + H + 2 * C), uh);
      return pk::packs_s32(lo, hi);
    };
    out_loop<Kvr16s, C>(d, len, many, one);
  }
}

// ---- 5x5 Laplace and Gauss: three responses per source row, then a five-row sum ---------------
// With p04 = s0 + s4, p13 = s1 + s3 and the centre s2 (s_k k pixels right of pixel -2):
//   Laplace A = -p04 - 3 p13 - 4 s2, B = -3 p04 + 6 s2, C = -4 p04 + 6 p13 + 20 s2;
//   Gauss   A = 2 p04 + 7 p13 + 12 s2, B = 7 p04 + 31 p13 + 52 s2, C = 12 p04 + 52 p13 + 127 s2.
// The 16s responses are of biased samples: Laplace carries -12, 0, +24 times 32768 (they cancel
// in A + B + C + B + A), Gauss +30, +128, +255 times 32768 (571 * 32768 in the sum).
struct Resp { int32_t a, b, c; };
template <bool Gauss> constexpr Resp resp_one(int32_t p04, int32_t p13, int32_t s2) {
  if constexpr (Gauss) return {2 * p04 + 7 * p13 + 12 * s2, 7 * p04 + 31 * p13 + 52 * s2, 12 * p04 + 52 * p13 + 127 * s2};
  else return {-p04 - 3 * p13 - 4 * s2, -3 * p04 + 6 * s2, -4 * p04 + 6 * p13 + 20 * s2};
}
// resp_many: the same in lanes (16-bit lanes wrap, and every final 8u value fits them: Laplace
// as signed, Gauss as unsigned; 32-bit lanes never wrap).
template <bool Gauss, class L> inline void resp_many(V p04, V p13, V s2, V& a, V& b, V& c) {
  if constexpr (Gauss) {
    const V s2x4 = L::shl(s2, 2), s2x16 = L::shl(s2, 4), s2x32 = L::shl(s2, 5);
    const V p04x2 = L::shl(p04, 1), p13x4 = L::shl(p13, 2), p13x16 = L::shl(p13, 4), p13x32 = L::shl(p13, 5);
    const V p13x7 = L::sub(L::shl(p13, 3), p13);
    a = L::add(L::add(p04x2, p13x7), L::add(L::shl(s2, 3), s2x4));                              // 2, 7, 12
    b = L::add(L::add(L::sub(L::shl(p04, 3), p04), L::sub(p13x32, p13)), L::add(s2x32, L::add(s2x16, s2x4)));  // 7, 31, 52
    c = L::add(L::add(L::add(L::shl(p04, 3), L::shl(p04, 2)), L::add(p13x32, L::add(p13x16, p13x4))),
               L::sub(L::shl(s2, 7), s2));                                                      // 12, 52, 127
  } else {
    const V p04x3 = times3<L>(p04), p13x3 = times3<L>(p13), s2x4 = L::shl(s2, 2);
    a = L::sub(L::sub(L::sub(pk::zero(), p04), p13x3), s2x4);                                   // -1, -3, -4
    b = L::sub(L::shl(times3<L>(s2), 1), p04x3);                                                // -3, 0, 6
    c = L::add(L::sub(L::shl(p13x3, 1), L::shl(p04, 2)), L::add(L::shl(s2, 4), s2x4));         // -4, 6, 20
  }
}
// resp5_8u / resp5_16s: the row kernels; s is pixel -2 of the row, len = c * width.
template <bool Gauss, int C, class R> inline void resp5_8u(const Kvr8u* s, R* a, R* b, R* c, int len) {
  constexpr int G = pk::lanes<Kvr8u>, H = pk::lanes<int16_t>;
  int i = 0;
  for (; i + G <= len; i += G) {
    const V v0 = pk::loadu(s + i), v1 = pk::loadu(s + i + C), v2 = pk::loadu(s + i + 2 * C);
    const V v3 = pk::loadu(s + i + 3 * C), v4 = pk::loadu(s + i + 4 * C);
    V ra, rb, rc;
    resp_many<Gauss, L16>(pk::add16(lo8(v0), lo8(v4)), pk::add16(lo8(v1), lo8(v3)), lo8(v2), ra, rb, rc);
    pk::storeu(a + i, ra), pk::storeu(b + i, rb), pk::storeu(c + i, rc);
    resp_many<Gauss, L16>(pk::add16(hi8(v0), hi8(v4)), pk::add16(hi8(v1), hi8(v3)), hi8(v2), ra, rb, rc);
    pk::storeu(a + i + H, ra), pk::storeu(b + i + H, rb), pk::storeu(c + i + H, rc);
  }
  for (; i < len; ++i) {
    const Resp r = resp_one<Gauss>(s[i] + s[i + 4 * C], s[i + C] + s[i + 3 * C], s[i + 2 * C]);
    a[i] = R(r.a), b[i] = R(r.b), c[i] = R(r.c);
  }
}
template <bool Gauss, int C> inline void resp5_16s(const Kvr16s* s, Kvr32s* a, Kvr32s* b, Kvr32s* c, int len) {
  constexpr int G = pk::lanes<Kvr16s>, H = pk::lanes<int32_t>;
  int i = 0;
  for (; i + G <= len; i += G) {
    const V v0 = pk::loadu(s + i), v1 = pk::loadu(s + i + C), v2 = pk::loadu(s + i + 2 * C);
    const V v3 = pk::loadu(s + i + 3 * C), v4 = pk::loadu(s + i + 4 * C);
    V ra, rb, rc;
    resp_many<Gauss, L32>(pk::add32(lo16b(v0), lo16b(v4)), pk::add32(lo16b(v1), lo16b(v3)), lo16b(v2), ra, rb, rc);
    pk::storeu(a + i, ra), pk::storeu(b + i, rb), pk::storeu(c + i, rc);
    resp_many<Gauss, L32>(pk::add32(hi16b(v0), hi16b(v4)), pk::add32(hi16b(v1), hi16b(v3)), hi16b(v2), ra, rb, rc);
    pk::storeu(a + i + H, ra), pk::storeu(b + i + H, rb), pk::storeu(c + i + H, rc);
  }
  for (; i < len; ++i) {
    const Resp r = resp_one<Gauss>(bias(get(s, i)) + bias(get(s, i + 4 * C)), bias(get(s, i + C)) + bias(get(s, i + 3 * C)),
                                   bias(get(s, i + 2 * C)));
    a[i] = r.a, b[i] = r.b, c[i] = r.c;
  }
}

// col5: the five-row sum t = A0 + B0 + C + B1 + A1 and the destination element from it.
//   8u Laplace: t in -11220..11220, clamped; 8u Gauss: t in 0..571 * 255 (rows unsigned), / 571;
//   16s Laplace: the offsets cancel, clamped; 16s Gauss: t + 571 * 32768 in 0..571 * 65535, / 571.
template <bool Gauss, int C> inline void col5_8u(const void* a0, const void* b0, const void* c, const void* b1,
                                                 const void* a1, Kvr8u* d, int len) {
  using R = std::conditional_t<Gauss, Kvr16u, Kvr16s>;
  const R* r[5] = {static_cast<const R*>(a0), static_cast<const R*>(b0), static_cast<const R*>(c),
                   static_cast<const R*>(b1), static_cast<const R*>(a1)};
  auto t_at = [&](int i) { return int32_t(r[0][i]) + r[1][i] + r[2][i] + r[3][i] + r[4][i]; };
  if constexpr (Gauss) {
    // The quotient needs a 32 x 32 -> 64 product, which the packed unit lacks: the sums are
    // formed in 32-bit lanes and divided one at a time.
    constexpr int H = pk::lanes<int32_t>;
    auto one = [&](int i) { return div571(t_at(i)); };
    int i = 0;
    const int step = C == 4 ? 4 : 1, used = C == 4 ? 3 : 1;
    for (; i + 2 * H <= len; i += 2 * H) {
      int32_t t[2 * H];
      V lo = pk::zero(), hi = pk::zero();
      for (int k = 0; k < 5; ++k) {
        const V v = pk::loadu(r[k] + i);
        lo = pk::add32(lo, pk::unpacklo16(v, pk::zero()));
        hi = pk::add32(hi, pk::unpackhi16(v, pk::zero()));
      }
      pk::storeu(t, lo), pk::storeu(t + H, hi);
      for (int e = 0; e < 2 * H; e += step)
        for (int k = 0; k < used; ++k) d[i + e + k] = Kvr8u(div571(t[e + k]));
    }
    for (; i < len; i += step)
      for (int k = 0; k < used; ++k) d[i + k] = Kvr8u(one(i + k));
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
  if constexpr (Gauss) {
    const int step = C == 4 ? 4 : 1, used = C == 4 ? 3 : 1;
    for (int i = 0; i < len; i += step)
      for (int k = 0; k < used; ++k) put(d, size_t(i + k), Kvr16s(div571(t_at(i + k)) - 32768));
  } else {
    constexpr int H = pk::lanes<int32_t>;
    auto many = [&](int i) {
      const V lo = pk::add32(pk::add32(pk::add32(pk::loadu(a0 + i), pk::loadu(b0 + i)), pk::add32(pk::loadu(c + i), pk::loadu(b1 + i))),
                             pk::loadu(a1 + i));
      const V hi = pk::add32(pk::add32(pk::add32(pk::loadu(a0 + i + H), pk::loadu(b0 + i + H)),
                                       pk::add32(pk::loadu(c + i + H), pk::loadu(b1 + i + H))),
                             pk::loadu(a1 + i + H));
      return pk::packs_s32(lo, hi);
    };
    out_loop<Kvr16s, C>(d, len, many, [&](int i) { return clamp_s16(t_at(i)); });
  }
}

// ---- 5x5 Hipass and Lowpass: running five-row column sums ---------------------------------------
// sums5_8u / sums5_16s: sums[i] = element i of the five rows from s down (First) or
// sums[i] += row 5 below s minus row s (the slide down by one row).
template <bool First> inline void sums5_8u(const Kvr8u* s, Kvr16u* sums, int len, int step) {
  constexpr int G = pk::lanes<Kvr8u>, H = pk::lanes<int16_t>;
  const ptrdiff_t st = step;
  int i = 0;
  for (; i + G <= len; i += G) {
    V lo, hi;
    if constexpr (First) {
      lo = pk::zero(), hi = pk::zero();
      for (int k = 0; k < 5; ++k) {
        const V v = pk::loadu(s + k * st + i);
        lo = pk::add16(lo, lo8(v)), hi = pk::add16(hi, hi8(v));
      }
    } else {
      const V top = pk::loadu(s + i), bot = pk::loadu(s + 5 * st + i);
      lo = pk::add16(pk::sub16(pk::loadu(sums + i), lo8(top)), lo8(bot));
      hi = pk::add16(pk::sub16(pk::loadu(sums + i + H), hi8(top)), hi8(bot));
    }
    pk::storeu(sums + i, lo), pk::storeu(sums + i + H, hi);
  }
  for (; i < len; ++i) {
    if constexpr (First) sums[i] = Kvr16u(s[i] + s[st + i] + s[2 * st + i] + s[3 * st + i] + s[4 * st + i]);
    else sums[i] = Kvr16u(sums[i] - s[i] + s[5 * st + i]);
  }
}
template <bool First> inline void sums5_16s(const Kvr16s* s, Kvr32s* sums, int len, int step) {
  constexpr int G = pk::lanes<Kvr16s>, H = pk::lanes<int32_t>;
  auto row = [&](int k) { return reinterpret_cast<const Kvr16s*>(reinterpret_cast<const char*>(s) + ptrdiff_t(step) * k); };
  int i = 0;
  for (; i + G <= len; i += G) {
    V lo, hi;
    if constexpr (First) {
      lo = pk::zero(), hi = pk::zero();
      for (int k = 0; k < 5; ++k) {
        const V v = pk::loadu(row(k) + i);
        lo = pk::add32(lo, lo16b(v)), hi = pk::add32(hi, hi16b(v));
      }
    } else {
      const V top = pk::loadu(s + i), bot = pk::loadu(row(5) + i);
      lo = pk::add32(pk::sub32(pk::loadu(sums + i), lo16b(top)), lo16b(bot));
      hi = pk::add32(pk::sub32(pk::loadu(sums + i + H), hi16b(top)), hi16b(bot));
    }
    pk::storeu(sums + i, lo), pk::storeu(sums + i + H, hi);
  }
  for (; i < len; ++i) {
    if constexpr (First) {
      int32_t t = 0;
      for (int k = 0; k < 5; ++k) t += bias(get(row(k), i));
      sums[i] = t;
    } else {
      sums[i] += bias(get(row(5), i)) - bias(get(s, i));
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
  if constexpr (Hipass) {
    auto p25 = [&](const Kvr32s* q) {
      return pk::add32(pk::add32(pk::add32(pk::loadu(q), pk::loadu(q + C)), pk::add32(pk::loadu(q + 2 * C), pk::loadu(q + 3 * C))),
                       pk::loadu(q + 4 * C));
    };
    auto many = [&](int i) {
      const V xv = pk::loadu(x + i);
      return pk::packs_s32(pk::sub32(times25<L32>(lo16b(xv)), p25(sums + i)), pk::sub32(times25<L32>(hi16b(xv)), p25(sums + i + H)));
    };
    out_loop<Kvr16s, C>(d, len, many, one);
  } else {
    // The reciprocal needs a 32 x 32 product: one element at a time.
    const int step = C == 4 ? 4 : 1, used = C == 4 ? 3 : 1;
    for (int i = 0; i < len; i += step)
      for (int k = 0; k < used; ++k) put(d, size_t(i + k), Kvr16s(one(i + k)));
  }
}

}  // namespace kvr::fixed

#endif  // KVRI_FILTERS_FIXED_OPS_H
