// kvrs/arith/Mul_16sc.cpp: ownsMul_16sc[_I]* and ownsMulC_16sc_I*, the saturating 16sc
// multiplication kernels.
//
// An element (a, b) is one 32-bit lane: a in the low half, b in the high half. Each part of
// the product is formed exactly in a 32-bit lane by one multiply-add of 16-bit pairs:
//   ordinary constant (d != -32768): re = (a, b).(c, -d), im = (a, b).(d, c);
//   complement form (Ovf constants and two vectors, where any part may be -32768, whose
//   negation has no 16-bit form): re = (a, ~b).(c, d) + d, since ~b = -b - 1, with wrapping
//   32-bit sums whose final value always fits; im = (b, a).(c, d).
// The imaginary part reaches 2^31 only for a = b = c = d = -32768; it wraps to -2^31, which
// the exact value never is, and is replaced by 2^31 - 1, which rounds and saturates like 2^31
// at every sf. The parts are then scaled in their lanes, interleaved and packed to 16 bits.
#include <cstdint>

#include "kvr_types.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/pk.h"
#include "common/sfs.h"

namespace kvr {
namespace {

using pk::V;
using sfs::Variant;

// imag: all ones in the high (imaginary) half of every 32-bit lane.
inline V imag_mask() { return pk::set1_32(int32_t(0xFFFF0000u)); }
// swap: the halves of every 32-bit lane exchanged, (a, b) -> (b, a).
inline V swap(V x) { return pk::or_(pk::sll32(x, 16), pk::srl32(x, 16)); }

// parts_ord: x times the constant y = (c, d) with d != -32768.
inline void parts_ord(V x, V y, V& re, V& im) {
  const V m = imag_mask();
  const V cnd = pk::sub16(pk::xor_(y, m), m);  // (c, -d): two's-complement negation of d
  re = pk::madd16(x, cnd);
  im = pk::madd16(x, swap(y));
}
// parts_cpl: x times y in the complement form, exact for every pair of elements.
inline void parts_cpl(V x, V y, V& re, V& im) {
  re = pk::add32(pk::madd16(pk::xor_(x, imag_mask()), y), pk::sra32(y, 16));
  const V p = pk::madd16(swap(x), y);
  im = pk::add32(p, pk::cmpeq32(p, pk::set1_32(INT32_MIN)));  // -2^31 - 1 wraps to 2^31 - 1
}

// finish: scale the parts (32-bit lanes, one element each) by the variant and store them
// interleaved (re, im) with signed saturation.
template <Variant VV> inline V finish(V re, V im, const sfs::Pk& c) {
  V lo = pk::unpacklo32(re, im), hi = pk::unpackhi32(re, im);
  if constexpr (VV == Variant::Half) {
    // floor(x / 2), plus 1 where the two low bits are 11 (an odd half over an odd floor);
    // no sum can leave the lane, also for x = 2^31 - 1.
    const V three = pk::set1_32(3);
    lo = pk::sub32(pk::sra32(lo, 1), pk::cmpeq32(pk::and_(lo, three), three));
    hi = pk::sub32(pk::sra32(hi, 1), pk::cmpeq32(pk::and_(hi, three), three));
  } else if constexpr (VV == Variant::Pos) {
    // h = x >> 1; t = ((x & 1) + 2^(sf-1) - 1 + bit sf of x) >> 1; (h + t) >> (sf - 1):
    // round half to even of x / 2^sf, with h + t below 2^30 + 2^29 even at sf 31.
    auto pos = [&c](V x) {
      const V h = pk::sra32(x, 1);
      const V par = pk::and_(pk::srl32(h, c.k - 1), c.one32);
      const V t = pk::srl32(pk::add32(pk::add32(pk::and_(x, c.one32), c.bias32), par), 1);
      return pk::sra32(pk::add32(h, t), c.k - 1);
    };
    lo = pos(lo);
    hi = pos(hi);
  }
  const V s = pk::packs_s32(lo, hi);
  if constexpr (VV == Variant::Neg) {
    // s * 2^n exactly: s in the upper half of a 32-bit lane, shifted right by 16 - n.
    const V z = pk::zero();
    return pk::packs_s32(pk::sra32(pk::unpacklo16(z, s), 16 - c.k), pk::sra32(pk::unpackhi16(z, s), 16 - c.k));
  } else if constexpr (VV == Variant::Bound) {
    return sfs::bound_s16(s);
  } else {
    return s;
  }
}

// one: the scalar reference over the exact parts (64-bit, no wrap).
template <Variant VV> inline Kvr16sc one_of(Kvr16sc x, Kvr16sc y, int k) {
  const int64_t a = x.re, b = x.im, c = y.re, d = y.im;
  return Kvr16sc{sfs::apply<Kvr16s, VV>(a * c - b * d, k), sfs::apply<Kvr16s, VV>(a * d + b * c, k)};
}

template <Variant VV, bool kOrd> struct Mul16sc {
  using E = Kvr16sc;
  static constexpr Variant kV = VV;
  static E one(E a, E b, int k) { return one_of<VV>(a, b, k); }
  static V many(V a, V b, const sfs::Pk& c) {
    V re, im;
    if constexpr (kOrd) parts_ord(a, b, re, im);
    else parts_cpl(a, b, re, im);
    return finish<VV>(re, im, c);
  }
};

template <Variant VV> inline void two(const Kvr16sc* a, const Kvr16sc* b, Kvr16sc* d, int len, int k) {
  sfs::run<Mul16sc<VV, false>>(sfs::Vec<Kvr16sc>{a}, sfs::Vec<Kvr16sc>{b}, d, len, k);
}
template <Variant VV, bool kOrd> inline void cst(Kvr16sc val, Kvr16sc* d, int len, int k) {
  sfs::run<Mul16sc<VV, kOrd>>(sfs::Vec<Kvr16sc>{d}, sfs::bcast(val), d, len, k);
}

}  // namespace

void ownsMul_16sc(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len) { two<Variant::Plain>(pSrc1, pSrc2, pDst, len, 0); }
void ownsMul_16sc_1Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len) { two<Variant::Half>(pSrc1, pSrc2, pDst, len, 1); }
void ownsMul_16sc_PosSfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) { two<Variant::Pos>(pSrc1, pSrc2, pDst, len, sf); }
void ownsMul_16sc_NegSfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int n) { two<Variant::Neg>(pSrc1, pSrc2, pDst, len, n); }
void ownsMul_16sc_Bound(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len) { two<Variant::Bound>(pSrc1, pSrc2, pDst, len, 0); }

void ownsMul_16sc_I(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len) { two<Variant::Plain>(pSrcDst, pSrc, pSrcDst, len, 0); }
void ownsMul_16sc_I_1Sfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len) { two<Variant::Half>(pSrcDst, pSrc, pSrcDst, len, 1); }
void ownsMul_16sc_I_PosSfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int sf) { two<Variant::Pos>(pSrcDst, pSrc, pSrcDst, len, sf); }
void ownsMul_16sc_I_NegSfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int n) { two<Variant::Neg>(pSrcDst, pSrc, pSrcDst, len, n); }
void ownsMul_16sc_I_Bound(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len) { two<Variant::Bound>(pSrcDst, pSrc, pSrcDst, len, 0); }

// Ordinary constant kernels: the imaginary part of val is not -32768. Ovf kernels: any val.
void ownsMulC_16sc_I(Kvr16sc val, Kvr16sc* pSrcDst, int len) { cst<Variant::Plain, true>(val, pSrcDst, len, 0); }
void ownsMulC_16sc_I_1Sfs(Kvr16sc val, Kvr16sc* pSrcDst, int len) { cst<Variant::Half, true>(val, pSrcDst, len, 1); }
void ownsMulC_16sc_I_PosSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int sf) { cst<Variant::Pos, true>(val, pSrcDst, len, sf); }
void ownsMulC_16sc_I_NegSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int n) { cst<Variant::Neg, true>(val, pSrcDst, len, n); }
void ownsMulC_16sc_I_Bound(Kvr16sc val, Kvr16sc* pSrcDst, int len) { cst<Variant::Bound, true>(val, pSrcDst, len, 0); }
void ownsMulC_16sc_I_Ovf(Kvr16sc val, Kvr16sc* pSrcDst, int len) { cst<Variant::Plain, false>(val, pSrcDst, len, 0); }
void ownsMulC_16sc_I_1OvfSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len) { cst<Variant::Half, false>(val, pSrcDst, len, 1); }
void ownsMulC_16sc_I_PosOvfSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int sf) { cst<Variant::Pos, false>(val, pSrcDst, len, sf); }
void ownsMulC_16sc_I_NegOvfSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int n) { cst<Variant::Neg, false>(val, pSrcDst, len, n); }
void ownsMulC_16sc_I_BoundOvf(Kvr16sc val, Kvr16sc* pSrcDst, int len) { cst<Variant::Bound, false>(val, pSrcDst, len, 0); }

}  // namespace kvr
