// kvri/arith/complex_exact.h: the rules of the complex image forms that compute inline.
// Integer parts: sums, products and quotients held exactly (a sign and a 64-bit magnitude,
// since a 32sc product sum reaches 2^63), then times 2^-sf truncated toward zero and
// saturated, for every sf: pure integer arithmetic, so no rounding mode takes part and a
// quotient that is an integer is written as that integer. 32fc parts: on the x87 unit in
// extended precision, rounded once to single by the store.
#ifndef KVRI_ARITH_COMPLEX_EXACT_H
#define KVRI_ARITH_COMPLEX_EXACT_H

#include <cstdint>
#include <cstring>
#include <limits>

#include "kvr_types.h"
#include "common/x87.h"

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

enum class Op { Add, Sub, Mul, Div };

// The exact results of one sample, both parts read before either is written.
template <class T> inline Mag add_re(T a, T b) { return sum(b.re, a.re); }
template <class T> inline Mag add_im(T a, T b) { return sum(b.im, a.im); }
template <class T> inline Mag sub_re(T a, T b) { return sum(b.re, -int64_t(a.re)); }
template <class T> inline Mag sub_im(T a, T b) { return sum(b.im, -int64_t(a.im)); }
template <class T> inline Mag mul_re(T a, T b) { return sum(int64_t(b.re) * a.re, -(int64_t(b.im) * a.im)); }
template <class T> inline Mag mul_im(T a, T b) { return sum(int64_t(b.re) * a.im, int64_t(b.im) * a.re); }

template <class T> inline T load(const T* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class T> inline void store(T* p, T v) { std::memcpy(p, &v, sizeof v); }

// The 32fc AC4 rule: each part formed in extended precision and rounded once by its store.
inline const float kNan = [] {
  const uint32_t b = 0xFFC00000u;
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}();
template <Op O> inline int one_fc(const Kvr32fc* pa, const Kvr32fc* pb, Kvr32fc* pd) {
  const float* a = reinterpret_cast<const float*>(pa);
  const float* b = reinterpret_cast<const float*>(pb);
  float* d = reinterpret_cast<float*>(pd);
  const x87::ext ar = x87::ld(a), ai = x87::ld(a + 1), br = x87::ld(b), bi = x87::ld(b + 1);
  if constexpr (O == Op::Add) {
    const x87::ext re = x87::add(br, ar), im = x87::add(bi, ai);
    x87::stp(d, re);
    x87::stp(d + 1, im);
  } else if constexpr (O == Op::Sub) {
    const x87::ext re = x87::sub(br, ar), im = x87::sub(bi, ai);
    x87::stp(d, re);
    x87::stp(d + 1, im);
  } else if constexpr (O == Op::Mul) {
    const x87::ext re = x87::sub(x87::mul(br, ar), x87::mul(bi, ai));
    const x87::ext im = x87::add(x87::mul(br, ai), x87::mul(bi, ar));
    x87::stp(d, re);
    x87::stp(d + 1, im);
  } else {
    const x87::ext D = x87::add(x87::mul(ar, ar), x87::mul(ai, ai));
    if (!(D < 0) && !(D > 0)) {  // zero or NaN
      std::memcpy(d, &kNan, 4);
      std::memcpy(d + 1, &kNan, 4);
      return 6;
    }
    const x87::ext nr = x87::add(x87::mul(br, ar), x87::mul(bi, ai));
    const x87::ext ni = x87::sub(x87::mul(bi, ar), x87::mul(br, ai));
    const x87::ext r = x87::div(x87::from(int32_t(1)), D);
    x87::stp(d, x87::mul(nr, r));
    x87::stp(d + 1, x87::mul(ni, r));
  }
  return 0;
}

}  // namespace kvr::cx

#endif  // KVRI_ARITH_COMPLEX_EXACT_H
