// kvri/arith/complex_exact.h: exact integer rules of the complex image forms that compute
// inline: sums, products and quotients held exactly (a sign and a 64-bit magnitude, since a
// 32sc product sum reaches 2^63), then times 2^-sf truncated toward zero and saturated, for
// every sf. Pure integer arithmetic: no rounding mode takes part, and a quotient that is an
// integer is written as that integer.
#ifndef KVRI_ARITH_COMPLEX_EXACT_H
#define KVRI_ARITH_COMPLEX_EXACT_H

#include <cstdint>
#include <limits>

namespace kvr::cx {

// Mag: an exact integer of magnitude at most 2^63.
struct Mag {
  bool neg;
  uint64_t m;
};
inline Mag mag_of(int64_t v) { return v < 0 ? Mag{true, uint64_t(0) - uint64_t(v)} : Mag{false, uint64_t(v)}; }
// sum: p + q for |p + q| <= 2^63; only +2^63 leaves int64, so an overflow means exactly that.
inline Mag sum(int64_t p, int64_t q) {
  int64_t s;
  if (__builtin_add_overflow(p, q, &s)) return Mag{false, uint64_t(1) << 63};
  return mag_of(s);
}

// with_sign: the saturated magnitude q (at most cap) as a P of the sign of x.
template <class P> inline P with_sign(bool neg, uint64_t q) { return neg ? P(int64_t(0) - int64_t(q)) : P(int64_t(q)); }
// cap: the largest magnitude a P holds with that sign.
template <class P> inline uint64_t cap(bool neg) {
  return neg ? uint64_t(0) - uint64_t(int64_t(std::numeric_limits<P>::min())) : uint64_t(std::numeric_limits<P>::max());
}

// scaled: saturate(trunc(x * 2^-sf)).
template <class P> inline P scaled(Mag x, int sf) {
  const uint64_t c = cap<P>(x.neg);
  if (x.m == 0) return P(0);
  uint64_t q;
  if (sf >= 0) q = sf >= 64 ? 0 : x.m >> sf;
  else if (sf <= -64) q = c;
  else q = x.m > (c >> -sf) ? c : x.m << -sf;
  return with_sign<P>(x.neg, q > c ? c : q);
}

// quotient: saturate(trunc(n * 2^-sf / D)) for D > 0. For sf >= 0, trunc(trunc(|n| / D) /
// 2^sf) is the same integer; for sf < 0 the quotient is extended one bit at a time (long
// division by D of |n| * 2^k), and stops as soon as it passes the bound, within about 100
// steps for any k.
template <class P> inline P quotient(Mag n, uint64_t D, int sf) {
  const uint64_t c = cap<P>(n.neg);
  if (n.m == 0) return P(0);
  uint64_t q = n.m / D, r = n.m % D;
  if (sf >= 0) {
    q = sf >= 64 ? 0 : q >> sf;
    return with_sign<P>(n.neg, q > c ? c : q);
  }
  const int64_t k = -int64_t(sf);
  for (int64_t i = 0; i < k && q <= c; ++i) {
    q *= 2;
    if (r >= D - r) {  // 2r >= D without overflow
      q += 1;
      r -= D - r;
    } else {
      r *= 2;
    }
  }
  return with_sign<P>(n.neg, q > c ? c : q);
}

}  // namespace kvr::cx

#endif  // KVRI_ARITH_COMPLEX_EXACT_H
