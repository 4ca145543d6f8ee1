// kvrs/arith/mul_rules.h: the element rules of the saturating 8u and 16s multiplication, one
// scalar `one` and one packed `many` per variant. The one-channel kernels (Mul_8u.cpp,
// Mul_16s.cpp) run them with a second row or a broadcast constant, the image kernels with a
// per-channel constant pattern (kvri/arith/pattern.h).
//
// 8u: the exact product P of two bytes (at most 65025) fits an unsigned 16-bit lane, so every
// variant works in 16-bit lanes. The scaled variants widen the bytes and pack back with
// unsigned saturation; the signed view of the lanes is what the pack sees, so any lane that
// may reach 32768 is folded first. The plain variant (sf 0) multiplies the bytes where they
// are and saturates without a pack (see `plain`).
// 16s: the exact product r of two 16s values lies within -1073709056 .. 2^30, so it is formed
// in a signed 32-bit lane (low and high halves of the 16-bit product, interleaved), rounded
// there (r + 2^(sf-1) - 1 + parity stays below 2^30 + 2^29) and packed back with signed
// saturation.
#ifndef KVRS_MUL_RULES_H
#define KVRS_MUL_RULES_H

#include <cstdint>

#include "kvr_types.h"
#include "common/pk.h"
#include "kvrs/arith/sfs.h"

namespace kvr {
namespace mulrules {

using pk::V;
using sfs::Variant;

// fold: a lane of 32768 or more (bit 15 set) becomes 65535 - P (at least 510), so the signed
// saturating pack stores 255 for it as for every other P above 255.
inline V fold(V p) { return pk::xor_(p, pk::sra16(p, 15)); }

// round_pos: round half to even of P / 2^k for 2 <= k <= 16 in unsigned 16-bit lanes without
// overflow: h = P >> 1, t = ((P & 1) + 2^(k-1) - 1 + bit k of P) >> 1, result (h + t) >> (k-1).
// h + t never exceeds 48896 (a plain P + 2^(k-1) would leave the lane at k = 16).
inline V round_pos(V p, const sfs::Pk& c) {
  const V h = pk::srl16(p, 1);
  const V par = pk::and_(pk::srl16(h, c.k - 1), c.one16);
  const V t = pk::srl16(pk::add16(pk::add16(pk::and_(p, c.one16), c.bias16), par), 1);
  return pk::srl16(pk::add16(h, t), c.k - 1);
}

// plain: min(a * b, 255) for every byte, without widening. The even bytes (masked) and the
// odd bytes (shifted down) multiply in their own 16-bit lanes. Adding 0xFF00 with unsigned
// saturation leaves min(P, 255) in an even lane's low byte and 0xFF above it (a P above 255
// saturates the lane to 0xFFFF); an odd lane becomes 255 - min(P, 255), moved to the high
// byte, and one byte-wise saturating subtraction merges the two (0xFF - (255 - m) = m, the low
// byte loses 0). No unpack or pack: the shuffles, not the multiplies, limited the widening form.
inline V plain(V a, V b) {
  const V lo8 = pk::set1_16(0x00FF), hi8 = pk::set1_16(int16_t(0xFF00));
  const V even = pk::adds_u16(pk::mullo16(pk::and_(a, lo8), pk::and_(b, lo8)), hi8);
  const V odd = pk::subs_u16(lo8, pk::mullo16(pk::srl16(a, 8), pk::srl16(b, 8)));
  return pk::subs_u8(even, pk::sll16(odd, 8));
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
    } else {
      const V lo = pk::mullo16(sfs::widen_lo_u8(a), sfs::widen_lo_u8(b));
      const V hi = pk::mullo16(sfs::widen_hi_u8(a), sfs::widen_hi_u8(b));
      if constexpr (VV == Variant::Half) {
        return pk::packus_s16(sfs::rnd_u16(lo, c), sfs::rnd_u16(hi, c));  // P + 1 fits
      } else if constexpr (VV == Variant::Pos) {
        return pk::packus_s16(round_pos(lo, c), round_pos(hi, c));
      } else {
        // Saturate first, then shift the bytes (255 * 2^7 = 32640 still fits) and saturate again.
        const V s = pk::packus_s16(fold(lo), fold(hi));
        return pk::packus_s16(pk::sll16(sfs::widen_lo_u8(s), c.k), pk::sll16(sfs::widen_hi_u8(s), c.k));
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

#endif  // KVRS_MUL_RULES_H
