// kvrs/arith/mul_rules.h: the element rules of the saturating 8u and 16s multiplication, one
// scalar `one` and one packed `many` per variant. The one-channel kernels (Mul_8u.cpp,
// Mul_16s.cpp) run them with a second row or a broadcast constant, the image kernels with a
// per-channel constant pattern (kvri/arith/channel_const_rows.h).
//
// 8u: the exact product P of two bytes (at most 65025) fits an unsigned 16-bit lane, so every
// variant works in 16-bit lanes. The variants widen the bytes and pack back with unsigned
// saturation; the signed view of the lanes is what the pack sees, so no lane may reach 32768
// there: sf 0 bounds one factor first (see `plain`), the positive scales round P down below it,
// and the negative scales shift the already saturated bytes.
// 16s: the exact product r of two 16s values lies within -1073709056 .. 2^30, so it is formed
// in a signed 32-bit lane (low and high halves of the 16-bit product, interleaved), rounded
// there (r + 2^(sf-1) - 1 + parity stays below 2^30 + 2^29) and packed back with signed
// saturation.
#ifndef KVRS_ARITH_MUL_RULES_H
#define KVRS_ARITH_MUL_RULES_H

#include <cstdint>

#include "kvr_types.h"
#include "common/pk.h"
#include "common/sfs.h"

namespace kvr {
namespace mulrules {

using pk::V;
using sfs::Variant;

// round_pos: round half to even of P / 2^k for 2 <= k <= 16 in unsigned 16-bit lanes without
// overflow: h = P >> 1, t = ((P & 1) + 2^(k-1) - 1 + bit k of P) >> 1, result (h + t) >> (k-1).
// h + t never exceeds 48896 (a plain P + 2^(k-1) would leave the lane at k = 16).
inline V round_pos(V p, const sfs::Pk& c) {
  const V h = pk::srl16(p, 1);
  const V par = pk::and_(pk::srl16(h, c.k - 1), c.one16);
  const V t = pk::srl16(pk::add16(pk::add16(pk::and_(p, c.one16), c.bias16), par), 1);
  return pk::srl16(pk::add16(h, t), c.k - 1);
}

// plain: min(a * b, 255) for every byte. a is first clamped to x = min(a, 256 - b) (0 for
// b = 0): a product that does not saturate keeps its factors, since a * b <= 255 implies
// a + b <= 256 ((a - 1)(b - 1) >= 0), and a clamped one, (256 - b) * b >= 255, still
// saturates. No x * b exceeds 128 * 128, so the widened words multiply and the signed
// saturating pack stores the bytes with no fold: two byte steps, four unpacks, two multiplies
// and one pack, where multiplying even and odd bytes in place and merging them took ten.
inline V plain(V a, V b) {
  const V x = pk::min_u8(a, pk::sub8(pk::zero(), b));
  const V lo = pk::mullo16(sfs::widen_lo_u8(x), sfs::widen_lo_u8(b));
  const V hi = pk::mullo16(sfs::widen_hi_u8(x), sfs::widen_hi_u8(b));
  return pk::packus_s16(lo, hi);
}

template <Variant VV> struct Mul8u {
  using E = Kvr8u;
  static constexpr Variant kV = VV;
  static E one(E a, E b, int k) { return sfs::apply<E, VV>(int64_t(a) * b, k); }
  static V many(V a, V b, const sfs::Pk& c) {
    if constexpr (VV == Variant::Bound) {
      // 0 where either factor is 0, else 255.
      const V z = pk::zero();
      return pk::andnot(pk::or_(pk::cmpeq8(a, z), pk::cmpeq8(b, z)), pk::ones());
    } else if constexpr (VV == Variant::Plain) {
      return plain(a, b);
    } else if constexpr (VV == Variant::Neg) {
      // Saturate first, then shift the bytes (255 * 2^7 = 32640 still fits) and saturate again.
      const V s = plain(a, b);
      return pk::packus_s16(pk::sll16(sfs::widen_lo_u8(s), c.k), pk::sll16(sfs::widen_hi_u8(s), c.k));
    } else {
      const V lo = pk::mullo16(sfs::widen_lo_u8(a), sfs::widen_lo_u8(b));
      const V hi = pk::mullo16(sfs::widen_hi_u8(a), sfs::widen_hi_u8(b));
      if constexpr (VV == Variant::Half) {
        return pk::packus_s16(sfs::rnd_u16(lo, c), sfs::rnd_u16(hi, c));  // P + 1 fits
      } else {
        return pk::packus_s16(round_pos(lo, c), round_pos(hi, c));
      }
    }
  }
};

template <Variant VV> struct Mul16s {
  using E = Kvr16s;
  static constexpr Variant kV = VV;
  static E one(E a, E b, int k) { return sfs::apply<E, VV>(int64_t(a) * b, k); }
  static V many(V a, V b, const sfs::Pk& c) {
    if constexpr (VV == Variant::Bound) {
      // By signs alone: 0 where a factor is 0, else 32767 - (all ones where the signs differ),
      // which is 32767 or 32768 = -32768 in 16 bits.
      const V z = pk::zero();
      const V m = pk::or_(pk::cmpeq16(a, z), pk::cmpeq16(b, z));
      const V s = pk::sra16(pk::xor_(a, b), 15);
      return pk::andnot(m, pk::sub16(pk::set1_16(32767), s));
    } else {
      const V pl = pk::mullo16(a, b), ph = pk::mulhi_s16(a, b);
      const V lo = pk::unpacklo16(pl, ph), hi = pk::unpackhi16(pl, ph);
      if constexpr (VV == Variant::Plain) {
        return pk::packs_s32(lo, hi);
      } else if constexpr (VV == Variant::Half || VV == Variant::Pos) {
        return pk::packs_s32(sfs::rnd_s32(lo, c), sfs::rnd_s32(hi, c));
      } else {
        // Saturate to 16 bits first, so the shift (at most 32768 * 2^15 = 2^30) stays in the lane.
        const V s = pk::packs_s32(lo, hi);
        return pk::packs_s32(pk::sll32(sfs::widen_lo_s16(s), c.k), pk::sll32(sfs::widen_hi_s16(s), c.k));
      }
    }
  }
};

}  // namespace mulrules
}  // namespace kvr

#endif  // KVRS_ARITH_MUL_RULES_H
