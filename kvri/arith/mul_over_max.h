// kvri/arith/mul_over_max.h: the normalised product N(x, y) = floor(x * y / M) of two unsigned samples,
// M = 255 (8u) or 65535 (16u), for the scaled multiplication and the alpha kernels.
//
// With p = x * y and n = 8 or 16, N = (p + 1 + (p >> n)) >> n with no division: it is p >> n
// plus one exactly when the low n bits of p plus p >> n reach M, which for every pair of
// in-range samples is floor(p / M). It truncates, it never rounds: N(127, 2) = 0,
// N(128, 2) = 1, N(254, 254) = 253, N(x, M) = x. For 16u p reaches 4294836225 and the sum
// 4294901759, both below 2^32, so the scalar form is done in uint32_t (int would overflow).
#ifndef KVRI_ARITH_MUL_OVER_MAX_H
#define KVRI_ARITH_MUL_OVER_MAX_H

#include <cstdint>

#include "kvr_types.h"
#include "common/pk.h"

namespace kvr {

// norm_product: N(x, y) of two samples of T (Kvr8u or Kvr16u).
template <class T> inline T norm_product(T x, T y) {
  static_assert(sizeof(T) <= 2, "8u or 16u samples");
  constexpr int n = 8 * int(sizeof(T));
  const uint32_t p = uint32_t(x) * uint32_t(y);
  return T((p + 1u + (p >> n)) >> n);
}

namespace pk {
// norm_product_u8: N of every byte pair of a and b. Even and odd bytes are multiplied apart in
// 16-bit lanes (products up to 65025, sums up to 65280: no lane overflows); the even results
// land in the low byte of each lane, the odd ones stay in the high byte.
inline V norm_product_u8(V a, V b) {
  const V lo = set1_16(0x00FF), hi = set1_16(int16_t(0xFF00)), one = set1_16(1);
  const V pe = mullo16(and_(a, lo), and_(b, lo));
  const V po = mullo16(srl16(a, 8), srl16(b, 8));
  const V qe = add16(add16(pe, one), srl16(pe, 8));
  const V qo = add16(add16(po, one), srl16(po, 8));
  return or_(srl16(qe, 8), and_(qo, hi));
}
// norm_product_u16: N of every 16-bit lane pair. The high half H of the unsigned product is
// the signed high half plus a where b >= 32768 and b where a >= 32768 (mod 2^16); the low
// half L is the plain low product. N = H + 1 exactly when L + H >= 65535, which the
// saturating sum minus 65534 (saturating at 0) gives as 1 or 0.
inline V norm_product_u16(V a, V b) {
  const V z = zero();
  const V h = add16(add16(mulhi_s16(a, b), and_(cmpgt_s16(z, b), a)), and_(cmpgt_s16(z, a), b));
  const V l = mullo16(a, b);
  const V carry = subs_u16(adds_u16(l, h), set1_16(int16_t(65534)));
  return add16(h, carry);
}
}  // namespace pk

}  // namespace kvr

#endif  // KVRI_ARITH_MUL_OVER_MAX_H
