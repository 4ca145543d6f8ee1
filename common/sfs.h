// common/sfs.h: the scale-factor machinery of the integer add, subtract and multiply families:
// the choice of kernel variant by sf, the scalar rules of each variant, the packed building
// blocks that carry the same rules out in wide lanes, and the head/bulk/tail row driver.
//
// Every variant stores saturate(round_half_even(r * 2^-sf)) over the exact result r
// (kvr::scale<T> in sat.h is the reference); the variants only pick the cheapest exact
// arithmetic for a range of sf:
//   plain   sf = 0                 saturate(r)
//   half    sf = 1                 saturate((r + bit1(r)) >> 1)
//   pos     2 <= sf <= top         saturate((r + 2^(sf-1) - 1 + bit_sf(r)) >> sf)
//   neg     low <= sf <= -1        saturate(r * 2^n), n = -sf
//   bound   sf < low               0 for r = 0, else the type's bound of r's sign
//   zero    sf > top               every element 0, sources not read
// The `>>` are arithmetic shifts (floor). Adding bit_sf(r), the parity of floor(r / 2^sf),
// turns "round half up" into "round half to even".
#ifndef KVR_COMMON_SFS_H
#define KVR_COMMON_SFS_H

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "common/pk.h"
#include "common/sat.h"
#include "common/unaligned.h"

namespace kvr::sfs {

// ---- variant choice --------------------------------------------------------------------------
enum class Variant { Plain, Half, Pos, Neg, Bound, Zero };

// Range of a family row: the positive range is 2..top, the negative range low..-1.
struct Range {
  int top;
  int low;
};
// Rows of the add and subtract families (largest |r|: 510, 65536, 2^32; 255, 65535, 2^32-1).
constexpr Range kAdd8u{9, -7};
constexpr Range kAdd16s{16, -15};
constexpr Range kAdd32s{32, -30};
constexpr Range kSub8u{8, -7};
constexpr Range kSub16s{16, -15};
constexpr Range kSub32s{32, -30};

// choose: the variant for sf, using only comparisons (every int is valid, INT_MIN included).
constexpr Variant choose(int sf, Range r) {
  if (sf == 0) return Variant::Plain;
  if (sf > 0) return sf > r.top ? Variant::Zero : (sf == 1 ? Variant::Half : Variant::Pos);
  return sf >= r.low ? Variant::Neg : Variant::Bound;
}
// arg: the extra kernel argument of a variant: sf for pos, n = -sf for neg, else 0. Only
// evaluated once the variant is known, so -sf is never formed for INT_MIN.
constexpr int arg(int sf, Variant v) {
  return v == Variant::Pos ? sf : (v == Variant::Neg ? -sf : 0);
}

// ---- scalar rules (64-bit, no undefined shift or overflow within the stated ranges) ---------
// half: floor((r + bit1(r)) / 2), round half to even of r / 2.
constexpr int64_t half(int64_t r) { return (r + ((r >> 1) & 1)) >> 1; }
// pos: round half to even of r / 2^sf, for 1 <= sf <= 62 and |r| < 2^62.
constexpr int64_t pos(int64_t r, int sf) {
  return (r + ((int64_t(1) << (sf - 1)) - 1) + ((r >> sf) & 1)) >> sf;
}
// neg: r * 2^n for 0 <= n <= 62, saturated to T (exact whenever |r| * 2^n < 2^62).
template <class T> constexpr T neg(int64_t r, int n) {
  if (r == 0) return T(0);
  const int64_t lim = int64_t(1) << (62 - n);
  if (r >= lim) return std::numeric_limits<T>::max();
  if (r <= -lim) return std::numeric_limits<T>::min();
  return sat<T>(int64_t(uint64_t(r) << n));
}
// bound: the stored value below the negative range: the sign of r, saturated.
template <class T> constexpr T bound(int64_t r) {
  return r > 0 ? std::numeric_limits<T>::max() : (r < 0 ? std::numeric_limits<T>::min() : T(0));
}
// apply: one variant's stored value for an exact result r; k is arg(sf, V).
template <class T, Variant V> constexpr T apply(int64_t r, int k) {
  if constexpr (V == Variant::Plain) return sat<T>(r);
  else if constexpr (V == Variant::Half) return sat<T>(half(r));
  else if constexpr (V == Variant::Pos) return sat<T>(pos(r, k));
  else if constexpr (V == Variant::Neg) return neg<T>(r, k);
  else if constexpr (V == Variant::Bound) return bound<T>(r);
  else return T(0);
}

// ---- packed building blocks ------------------------------------------------------------------
// Per-call parameters of a variant, broadcast once at kernel entry. k is arg(sf, V). Build it
// inside the kernel's pk::Scope: on x86 the broadcasts already use the packed unit.
struct Pk {
  int k = 0;          // shift count: sf (half: 1, pos: sf) or n (neg)
  pk::V bias16;       // 2^(sf-1) - 1 in 16-bit lanes (0 for half)
  pk::V bias32;       // the same in 32-bit lanes
  pk::V one16;        // parity mask, 16-bit lanes of 1
  pk::V one32;        // parity mask, 32-bit lanes of 1
  Pk(Variant v, int karg) {
    k = v == Variant::Half ? 1 : karg;
    const int64_t b = v == Variant::Pos && k >= 1 && k <= 32 ? (int64_t(1) << (k - 1)) - 1 : 0;
    bias16 = pk::set1_16(int16_t(uint16_t(b)));
    bias32 = pk::set1_32(int32_t(uint32_t(b)));
    one16 = pk::set1_16(1);
    one32 = pk::set1_32(1);
  }
};

// rnd_u16: round half to even of r / 2^k in unsigned 16-bit lanes; needs r + 2^(k-1) < 65536
// (pos or half; for half bias16 is 0 and k is 1).
inline pk::V rnd_u16(pk::V r, const Pk& p) {
  const pk::V par = pk::and_(pk::srl16(r, p.k), p.one16);
  return pk::srl16(pk::add16(pk::add16(r, p.bias16), par), p.k);
}
// rnd_s32: round half to even of r / 2^k in signed 32-bit lanes; needs r + 2^(k-1) to fit.
// The logical shift gives the same parity bit as the arithmetic one.
inline pk::V rnd_s32(pk::V r, const Pk& p) {
  const pk::V par = pk::and_(pk::srl32(r, p.k), p.one32);
  return pk::sra32(pk::add32(pk::add32(r, p.bias32), par), p.k);
}
// shl_fold_u16: r * 2^n in unsigned 16-bit lanes (r * 2^n < 65536), folded so that the signed
// pack to bytes gives min(r * 2^n, 255): a lane of 32768 or more is complemented (65535 - v,
// between 255 and 32767), which the pack still clamps to 255 instead of reading it as negative.
inline pk::V shl_fold_u16(pk::V r, int n) {
  const pk::V v = pk::sll16(r, n);
  return pk::xor_(v, pk::sra16(v, 15));
}
// bound_u8: 255 where the byte is non-zero, 0 where it is 0.
inline pk::V bound_u8(pk::V e) { return pk::andnot(pk::cmpeq8(e, pk::zero()), pk::ones()); }
// bound_s16: 32767, -32768 or 0 by the sign of each 16-bit lane (the lane times 65536,
// packed back with signed saturation).
inline pk::V bound_s16(pk::V e) {
  return pk::packs_s32(pk::unpacklo16(pk::zero(), e), pk::unpackhi16(pk::zero(), e));
}
// half_u8: round half to even of (a + b) / 2 for unsigned bytes, which never leaves the byte.
// The rounded-up average is right unless the sum is odd (a ^ b has bit 0 set) and the
// average odd too; then the even neighbour below it is the result.
inline pk::V half_u8(pk::V a, pk::V b) {
  const pk::V m = pk::avg_u8(a, b);
  return pk::sub8(m, pk::and_(pk::and_(m, pk::xor_(a, b)), pk::set1_8(1)));
}
// widen_u8: the bytes of v as unsigned 16-bit lanes, low and high halves.
inline pk::V widen_lo_u8(pk::V v) { return pk::unpacklo8(v, pk::zero()); }
inline pk::V widen_hi_u8(pk::V v) { return pk::unpackhi8(v, pk::zero()); }
// widen_s16: the 16-bit lanes of v sign-extended to 32-bit lanes, low and high halves.
inline pk::V widen_lo_s16(pk::V v) { return pk::unpacklo16(v, pk::sra16(v, 15)); }
inline pk::V widen_hi_s16(pk::V v) { return pk::unpackhi16(v, pk::sra16(v, 15)); }
// sum_s16 / dif_s16: exact a + b or a - b of 16-bit lanes as 32-bit lanes (interleave and a
// multiply-add with (1, 1) or (1, -1); the pair sums never reach the overflow case).
inline pk::V sum_lo_s16(pk::V a, pk::V b) { return pk::madd16(pk::unpacklo16(a, b), pk::set1_16(1)); }
inline pk::V sum_hi_s16(pk::V a, pk::V b) { return pk::madd16(pk::unpackhi16(a, b), pk::set1_16(1)); }
inline pk::V dif_lo_s16(pk::V a, pk::V b) {
  return pk::madd16(pk::unpacklo16(a, b), pk::set1_32(int32_t(0xFFFF0001u)));
}
inline pk::V dif_hi_s16(pk::V a, pk::V b) {
  return pk::madd16(pk::unpackhi16(a, b), pk::set1_32(int32_t(0xFFFF0001u)));
}
// finish_u8: the variant's step on unsigned 16-bit results, packed to bytes with saturation.
template <Variant V> inline pk::V finish_u8(pk::V lo, pk::V hi, const Pk& p) {
  if constexpr (V == Variant::Neg) return pk::packus_s16(shl_fold_u16(lo, p.k), shl_fold_u16(hi, p.k));
  else return pk::packus_s16(rnd_u16(lo, p), rnd_u16(hi, p));  // Half or Pos
}
// finish_s16: the variant's step on signed 32-bit results, packed to 16 bits with saturation
// (left shifts need |r| * 2^n <= 2^31).
template <Variant V> inline pk::V finish_s16(pk::V lo, pk::V hi, const Pk& p) {
  if constexpr (V == Variant::Neg) return pk::packs_s32(pk::sll32(lo, p.k), pk::sll32(hi, p.k));
  else return pk::packs_s32(rnd_s32(lo, p), rnd_s32(hi, p));  // Half or Pos
}

// ---- the row driver --------------------------------------------------------------------------
// Element access through memcpy: complex elements and 16-bit rows may sit at any address.
using kvr::get;
using kvr::put;

// head: elements before the destination reaches a vector boundary (8 bytes on x86, 16 on
// x86_64), so the bulk's stores are aligned; none for an element that is not at a multiple of
// its own size (the bulk then runs unaligned with the same results).
template <class E> inline int head(const E* d, int len) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(d);
  if (a % sizeof(E) != 0) return 0;
  constexpr uintptr_t W = pk::kBytes;
  const int h = int(((W - a % W) % W) / sizeof(E));
  return h < len ? h : len;
}

// Operand sources of a row: a vector or a constant. `packed()` gives the form the bulk loads
// from; a constant is broadcast only there, inside the kernel's packed scope, so a row that
// never reaches the bulk leaves the packed unit untouched.
template <class E> struct Vec {
  const E* p;
  E at(int i) const { return get(p, i); }
  pk::V load(int i) const { return pk::loadu(p + i); }
  const Vec& packed() const { return *this; }
};
// bcast_of: a constant repeated so that it lines up with every element of a vector.
template <class E> inline pk::V bcast_of(E v) {
  static_assert(sizeof(E) == 1 || sizeof(E) == 2 || sizeof(E) == 4, "element of 1, 2 or 4 bytes");
  if constexpr (sizeof(E) == 1) { int8_t b; std::memcpy(&b, &v, 1); return pk::set1_8(b); }
  else if constexpr (sizeof(E) == 2) { int16_t b; std::memcpy(&b, &v, 2); return pk::set1_16(b); }
  else { int32_t b; std::memcpy(&b, &v, 4); return pk::set1_32(b); }
}
struct Splat {
  pk::V w;
  pk::V load(int) const { return w; }
};
template <class E> struct Bcast {
  E v;
  E at(int) const { return v; }
  Splat packed() const { return Splat{bcast_of(v)}; }
};
template <class E> inline Bcast<E> bcast(E v) { return Bcast<E>{v}; }

// run: d[i] = Op::one(a(i), b(i)) for i < len, with the packed Op::many over whole vectors.
// Op provides `using E`, `static E one(E, E, int k)` and `static pk::V many(pk::V, pk::V,
// const Pk&)` and `static constexpr Variant kV`. Every vector is loaded before its store, and
// the rows advance strictly forward, so d may equal a source (in place). The tail goes
// through `one`, which reads nothing past the row. The sources are taken by value: held by
// reference, the compiler must assume each store may overwrite them and reloads the row
// pointers after every store in the bulk loop.
template <class Op, class A, class B>
inline void run(const A a, const B b, typename Op::E* d, int len, int k) {
  using E = typename Op::E;
  constexpr int N = pk::lanes<E>;
  int x = 0;
  if (len >= 2 * N) {
    pk::Scope scope;
    const Pk p(Op::kV, k);
    const auto pa = a.packed();
    const auto pb = b.packed();
    for (const int h = head(d, len); x < h; ++x) put(d, x, Op::one(a.at(x), b.at(x), k));
    for (; x + 4 * N <= len; x += 4 * N) {
      const pk::V r0 = Op::many(pa.load(x), pb.load(x), p);
      const pk::V r1 = Op::many(pa.load(x + N), pb.load(x + N), p);
      const pk::V r2 = Op::many(pa.load(x + 2 * N), pb.load(x + 2 * N), p);
      const pk::V r3 = Op::many(pa.load(x + 3 * N), pb.load(x + 3 * N), p);
      pk::storeu(d + x, r0);
      pk::storeu(d + x + N, r1);
      pk::storeu(d + x + 2 * N, r2);
      pk::storeu(d + x + 3 * N, r3);
    }
    for (; x + N <= len; x += N) pk::storeu(d + x, Op::many(pa.load(x), pb.load(x), p));
  }
  for (; x < len; ++x) put(d, x, Op::one(a.at(x), b.at(x), k));
}

// ---- dispatch --------------------------------------------------------------------------------
// with_variant: f(std::integral_constant<Variant, v>) for the runtime variant v, so the code
// under it is compiled once per variant (never for Zero: the caller fills the destination).
template <class F> inline void with_variant(Variant v, F&& f) {
  switch (v) {
    case Variant::Plain: f(std::integral_constant<Variant, Variant::Plain>{}); break;
    case Variant::Half: f(std::integral_constant<Variant, Variant::Half>{}); break;
    case Variant::Pos: f(std::integral_constant<Variant, Variant::Pos>{}); break;
    case Variant::Neg: f(std::integral_constant<Variant, Variant::Neg>{}); break;
    case Variant::Bound: f(std::integral_constant<Variant, Variant::Bound>{}); break;
    case Variant::Zero: break;
  }
}

// Row: the kernels of one operand form, by variant; call runs the chosen one (never Zero: the
// caller fills the destination itself). n = -sf is formed only for Neg, inside its range.
template <class... A> struct Row {
  void (*plain)(A...);
  void (*half)(A...);
  void (*pos)(A..., int);
  void (*neg)(A..., int);
  void (*bound)(A...);
};
template <class T> struct Same {
  using type = T;
};
template <class... A> inline void call(const Row<A...>& r, Variant v, int sf, typename Same<A>::type... a) {
  switch (v) {
    case Variant::Plain: r.plain(a...); break;
    case Variant::Half: r.half(a...); break;
    case Variant::Pos: r.pos(a..., sf); break;
    case Variant::Neg: r.neg(a..., -sf); break;
    case Variant::Bound: r.bound(a...); break;
    case Variant::Zero: break;
  }
}

// loop: the scalar loop of the types without packed kernels (32s, 32sc parts): d[i] is the
// variant's rule over the exact 64-bit result r(i), for i < n. r(i) is read before d[i] is
// written, so d may be a source.
template <class T, class R> inline void loop(T* d, int64_t n, Variant v, int sf, R r) {
  if (v == Variant::Zero) {
    for (int64_t i = 0; i < n; ++i) put(d, size_t(i), T(0));
    return;
  }
  const int k = arg(sf, v);
  with_variant(v, [&](auto V) {
    for (int64_t i = 0; i < n; ++i) put(d, size_t(i), apply<T, decltype(V)::value>(r(i), k));
  });
}

}  // namespace kvr::sfs

#endif  // KVR_COMMON_SFS_H
