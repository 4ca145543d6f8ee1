// kvrs/math/Sqr.cpp: kvrsSqr_*, element squares: floating on the x87 unit, integer exact and scaled.
#include <cstdint>

#include "common/check.h"
#include "kvrs/exchange/kernels.h"
#include "kvrs/math/math_kernels.h"
#include "common/pk.h"
#include "common/sat.h"
#include "common/unaligned.h"
#include "common/x87.h"
#include "kvrs_math.h"

namespace kvr {
namespace {
using x87::ext;

// ---- floating forms: the caller's precision and rounding; one rounding at each store ------
template <class T> void sqr_real(const T* src, T* dst, int len) {
  for (int i = 0; i < len; ++i) {
    const ext x = x87::ld(&src[i]);
    x87::st(&dst[i], x87::mul(x, x));
  }
}
// (a + b)(a - b) and (a b) 2: both parts are read before either is written (in place).
// Complex elements are copied whole (rows may start at any address).
void sqr_32fc(const Kvr32fc* src, Kvr32fc* dst, int len) {
  const double two = 2.0;
  for (int i = 0; i < len; ++i) {
    const Kvr32fc v = get(src, i);
    const ext a = x87::ld(&v.re), b = x87::ld(&v.im);
    const ext re = x87::mul(x87::add(a, b), x87::sub(a, b));
    const ext im = x87::mul(x87::mul(a, b), x87::ld(&two));
    Kvr32fc o;
    x87::st(&o.re, re);
    x87::st(&o.im, im);
    put(dst, i, o);
  }
}

// Rounding constant of a scaled integer square: 2^(sf-1) - (sf mod 2). A square's dropped
// bits make a tie only at odd sf with an even quotient, so this rounds half to even.
inline uint64_t sqr_c(int sf) { return (uint64_t(1) << (sf - 1)) - uint64_t(sf & 1); }

// Unsigned squares: s = x^2 exact in 64 bits, shifted by sf and clamped to Max.
template <class T, uint32_t Max, int ZeroFrom, int BoundBelow>
void sqr_unsigned(const T* src, T* dst, int len, int sf) {
  if (sf >= ZeroFrom) {
    zero_bytes(dst, size_t(len) * sizeof(T));
    return;
  }
  if (sf <= BoundBelow) {
    for (int i = 0; i < len; ++i) put(dst, i, get(src, i) ? T(Max) : T(0));
    return;
  }
  for (int i = 0; i < len; ++i) {
    const uint64_t x = get(src, i), s = x * x;
    uint64_t r;
    if (sf == 0)
      r = s;
    else if (sf < 0)
      r = s << -sf;  // sf > BoundBelow keeps this below 2^64
    else
      r = (s + sqr_c(sf)) >> sf;
    put(dst, i, T(r > Max ? Max : r));
  }
}

// ---- 16s: packed squares for -14..30 --------------------------------------------------------
// one: the reference for a single element, also the tail of the packed loop.
inline int16_t sqr16s_one(int16_t x, int sf) {
  const int64_t s = int64_t(x) * x;  // at most 2^30
  if (sf == 0) return sat<int16_t>(s);
  if (sf == 1) return sat<int16_t>(s >> 1);  // an odd square is 1 mod 4: s / 2 ties to the even s >> 1
  if (sf > 0) return sat<int16_t>((s + (int64_t(1) << (sf - 1)) - 1 + ((s >> sf) & 1)) >> sf);
  const int n = -sf;
  const int64_t t = s > 32767 ? 32767 : s;
  return t > (32767 >> n) ? int16_t(32767) : int16_t(t << n);
}
// Round the 32-bit squares (non-negative) by sf >= 2 as the reference does.
inline pk::V round_pos32(pk::V s, int sf) {
  const pk::V c = pk::set1_32(int32_t((1u << (sf - 1)) - 1));
  const pk::V p = pk::and_(pk::srl32(s, sf), pk::set1_32(1));
  return pk::srl32(pk::add32(pk::add32(s, c), p), sf);
}
// Left shift of 16-bit lanes by n with saturation to [-32768, 32767].
inline pk::V shl_sat16(pk::V t, int n) {
  const pk::V hi = pk::cmpgt_s16(t, pk::set1_16(int16_t(32767 >> n)));
  const pk::V lo = pk::cmpgt_s16(pk::set1_16(int16_t(-(32768 >> n))), t);
  return pk::select(hi, pk::set1_16(32767), pk::select(lo, pk::set1_16(-32768), pk::sll16(t, n)));
}
}  // namespace

void ownkvrsSqr_16s_ASM(const Kvr16s* src, Kvr16s* dst, int len, int sf) {
  pk::Scope scope;
  constexpr int N = pk::lanes<int16_t>;
  const pk::V z = pk::zero();
  int i = 0;
  for (; i + N <= len; i += N) {
    const pk::V x = pk::loadu(src + i);
    // Each lane widened to 32 bits (high half 0) and squared by a multiply-add with itself.
    const pk::V lo = pk::unpacklo16(x, z), hi = pk::unpackhi16(x, z);
    pk::V sl = pk::madd16(lo, lo), sh = pk::madd16(hi, hi);
    pk::V r;
    if (sf == 0) {
      r = pk::packs_s32(sl, sh);
    } else if (sf == 1) {
      r = pk::packs_s32(pk::srl32(sl, 1), pk::srl32(sh, 1));
    } else if (sf > 0) {
      r = pk::packs_s32(round_pos32(sl, sf), round_pos32(sh, sf));
    } else {
      r = shl_sat16(pk::packs_s32(sl, sh), -sf);  // squares are >= 0: only the upper bound bites
    }
    pk::storeu(dst + i, r);
  }
  for (; i < len; ++i) put(dst, i, Kvr16s(sqr16s_one(get(src, i), sf)));
}

void ownkvrsSqr_16s(const Kvr16s* src, Kvr16s* dst, int len, int sf) {
  if (sf >= 31) {
    zero_bytes(dst, size_t(len) * sizeof(Kvr16s));
  } else if (sf < -14) {
    for (int i = 0; i < len; ++i) put(dst, i, get(src, i) ? Kvr16s(32767) : Kvr16s(0));
  } else {
    ownkvrsSqr_16s_ASM(src, dst, len, sf);
  }
}

namespace {
// ---- 16sc -------------------------------------------------------------------------------------
// Rounding of a signed 32-bit value by shift n >= 1 (half to even), as the packed lanes do it.
inline int64_t rhe32(int64_t v, int n) { return (v + (int64_t(1) << (n - 1)) - 1 + ((v >> n) & 1)) >> n; }
inline Kvr16sc sqr16sc_one(Kvr16sc v, int sf) {
  const int64_t a = v.re, b = v.im;
  const int64_t re = a * a - b * b, ab = a * b;
  Kvr16sc o;
  if (sf == 0 || sf < 0) {
    o.re = sat<int16_t>(re);
    o.im = sat<int16_t>(int64_t(sat<int16_t>(ab)) * 2);
    if (sf < 0) {
      const int n = -sf;
      o.re = sat<int16_t>(int64_t(o.re) * (int64_t(1) << n));
      o.im = sat<int16_t>(int64_t(o.im) * (int64_t(1) << n));
    }
  } else if (sf == 1) {
    o.re = sat<int16_t>(rhe32(re, 1));
    o.im = sat<int16_t>(ab);
  } else {
    o.re = sat<int16_t>(rhe32(re, sf));
    o.im = sat<int16_t>(rhe32(ab, sf - 1));
  }
  return o;
}
inline pk::V round_s32(pk::V v, int n) {
  const pk::V c = pk::set1_32(int32_t((1u << (n - 1)) - 1));
  const pk::V p = pk::and_(pk::sra32(v, n), pk::set1_32(1));
  return pk::sra32(pk::add32(pk::add32(v, c), p), n);
}
}  // namespace

void ownkvrsSqr_16sc_ASM(const Kvr16sc* src, Kvr16sc* dst, int len, int sf) {
  pk::Scope scope;
  constexpr int N = pk::lanes<int32_t>;  // complex elements per vector
  int i = 0;
  for (; i + N <= len; i += N) {
    const pk::V v = pk::loadu(src + i);       // 32-bit lanes (a, b)
    const pk::V w = pk::srl32(v, 16);         // (b, 0)
    const pk::V ab = pk::madd16(v, w);        // a b
    const pk::V bb = pk::madd16(w, w);        // b^2
    // (a^2 + b^2) - b^2 - b^2, modulo 2^32: exact even where a^2 + b^2 reaches 2^31.
    const pk::V re = pk::sub32(pk::sub32(pk::madd16(v, v), bb), bb);
    pk::V pr, pi;
    if (sf <= 0) {
      pr = pk::packs_s32(re, re);
      const pk::V t = pk::packs_s32(ab, ab);
      pi = pk::adds_s16(t, t);
      if (sf < 0) {
        pr = shl_sat16(pr, -sf);
        pi = shl_sat16(pi, -sf);
      }
    } else if (sf == 1) {
      const pk::V r1 = round_s32(re, 1);
      pr = pk::packs_s32(r1, r1);
      pi = pk::packs_s32(ab, ab);
    } else {
      const pk::V r = round_s32(re, sf), m = round_s32(ab, sf - 1);
      pr = pk::packs_s32(r, r);
      pi = pk::packs_s32(m, m);
    }
    pk::storeu(dst + i, pk::unpacklo16(pr, pi));
  }
  for (; i < len; ++i) put(dst, i, sqr16sc_one(get(src, i), sf));
}

void ownkvrsSqr_16sc(const Kvr16sc* src, Kvr16sc* dst, int len, int sf) {
  if (sf > 31) {
    zero_bytes(dst, size_t(len) * sizeof(Kvr16sc));
  } else if (sf < -14) {
    // Every non-zero part saturates: only the signs of a^2 - b^2 and a b matter.
    for (int i = 0; i < len; ++i) {
      const Kvr16sc v = get(src, i);
      const int32_t a = v.re, b = v.im;
      const int64_t re = int64_t(a) * a - int64_t(b) * b, ab = int64_t(a) * b;
      put(dst, i, Kvr16sc{Kvr16s(re == 0 ? 0 : (re > 0 ? 32767 : -32768)), Kvr16s(ab == 0 ? 0 : (ab > 0 ? 32767 : -32768))});
    }
  } else {
    ownkvrsSqr_16sc_ASM(src, dst, len, sf);
  }
}

void ownkvrsSqr_8u(const Kvr8u* src, Kvr8u* dst, int len, int sf) {
  sqr_unsigned<Kvr8u, 255, 17, -8>(src, dst, len, sf);
}
void ownkvrsSqr_16u(const Kvr16u* src, Kvr16u* dst, int len, int sf) {
  sqr_unsigned<Kvr16u, 65535, 33, -16>(src, dst, len, sf);
}
// (a + b)(a - b) and a b + a b at the caller's precision, stored as doubles.
void ownkvrsSqr_64fc(const Kvr64fc* src, Kvr64fc* dst, int len) {
  for (int i = 0; i < len; ++i) {
    const Kvr64fc v = get(src, i);
    const ext a = x87::ld(&v.re), b = x87::ld(&v.im);
    const ext re = x87::mul(x87::add(a, b), x87::sub(a, b));
    const ext ab = x87::mul(a, b);
    Kvr64fc o;
    x87::st(&o.re, re);
    x87::st(&o.im, x87::add(ab, ab));
    put(dst, i, o);
  }
}

}  // namespace kvr

extern "C" {
KvrStatus kvrsSqr_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::sqr_real(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_32f_I(Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::sqr_real(pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::sqr_real(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_64f_I(Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::sqr_real(pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::sqr_32fc(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_32fc_I(Kvr32fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::sqr_32fc(pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_64fc(const Kvr64fc* pSrc, Kvr64fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsSqr_64fc(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_64fc_I(Kvr64fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsSqr_64fc(pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_8u_Sfs(const Kvr8u* pSrc, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsSqr_8u(pSrc, pDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_8u_ISfs(Kvr8u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsSqr_8u(pSrcDst, pSrcDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_16u_Sfs(const Kvr16u* pSrc, Kvr16u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsSqr_16u(pSrc, pDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_16u_ISfs(Kvr16u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsSqr_16u(pSrcDst, pSrcDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_16s_Sfs(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsSqr_16s(pSrc, pDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_16s_ISfs(Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsSqr_16s(pSrcDst, pSrcDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsSqr_16sc(pSrc, pDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqr_16sc_ISfs(Kvr16sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsSqr_16sc(pSrcDst, pSrcDst, len, scaleFactor);
  return kvrStatusOk;
}
}
