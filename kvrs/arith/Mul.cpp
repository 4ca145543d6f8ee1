// kvrs/arith/Mul.cpp: kvrsMul_*, kvrsMulC_*: the exported multiplication functions. They check,
// take the neutral-constant short-cuts, and choose the saturating packed kernel by scale
// factor (8u, 16s, 16sc kernels in Mul_8u.cpp, Mul_16s.cpp, Mul_16sc.cpp); the 32s, 32sc and
// mixed-type forms and kvrsMulC_16sc_Sfs are scalar loops here, and the floating forms run
// on the x87 unit under the caller's control word.
#include <cstdint>

#include "kvrs_core.h"
#include "kvrs_muldiv.h"
#include "kvrs/arith/addsub_kernels.h"
#include "common/check.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/rows_32f.h"
#include "common/sat.h"
#include "common/sfs.h"
#include "common/unaligned.h"
#include "common/x87.h"

namespace kvr {
namespace {

using sfs::Variant;

// Ranges of the multiplication family: the positive range is 2..top, the negative low..-1.
// The top is the largest sf at which the largest product magnitude still rounds to non-zero
// (8u 65025, 16s 2^30, 16sc part 2^31, 16u16s 2147450880, 16s32s 2^30, 32s 2^62, 32sc 2^63).
constexpr sfs::Range kMul8u{16, -7};
// With a top of 30, the product 2^30 becomes 1 at sf 30; at sf 31 it is exactly 1/2, which rounds
// to the even 0, so the whole result is zero from there on.
constexpr sfs::Range kMul16s{30, -15};
constexpr sfs::Range kMul16sc{31, -15};
// For this range and the 16s32s, 32s and 32sc ones below, the functions ask choose just whether
// the answer is Zero; the other scale factors share one scalar loop.
constexpr sfs::Range kMul16u16s{31, -14};
constexpr sfs::Range kMul16s32s{30, -30};
constexpr sfs::Range kMul32s{62, -31};
constexpr sfs::Range kMul32sc{63, -31};

// scale_wide: round_half_even(r * 2^-sf) saturated to T, for any int64 r and any sf, also
// sf = 63 where the 32sc parts (|r| < 2^63) can still round to +-1.
template <class T> inline T scale_wide(int64_t r, int sf) {
  // The code below needs a shift of 1 to 63: half would shift by -1 at sf 0, and a shift by 64 is
  // undefined for a 64-bit value.
  if (sf < 1 || sf > 63) return scale<T>(r, sf);
  // The floor makes rem non-negative for negative r too, so one comparison serves both signs. For
  // r = -5 and sf = 1, q is -3, rem and half are both 1, and the odd q moves up to -2, the even
  // neighbour of -2.5.
  const int64_t q = r >> sf;  // floor
  const uint64_t rem = uint64_t(r) & ((uint64_t(1) << sf) - 1);
  const uint64_t half = uint64_t(1) << (sf - 1);
  // q + 1 cannot overflow, because a shift of at least one bit has already halved the range of q.
  // Saturation comes after rounding, so a value that rounds up past the limit of T is still
  // clamped.
  return sat<T>((rem > half || (rem == half && (q & 1))) ? q + 1 : q);
}

// ---- floating forms -----------------------------------------------------------------------------
using x87::ext;
// Both factors are loaded before the product is stored at the same index, so d may be the same row
// as a or b; the in-place 64f form relies on this.
template <class F> void fmul(const F* a, const F* b, F* d, int len) {
  for (int i = 0; i < len; ++i) x87::st(d + i, x87::mul(x87::ld(a + i), x87::ld(b + i)));
}
template <class F> void fmulc(const F* a, F val, F* d, int len) {
  const ext c = x87::ld(&val);
  for (int i = 0; i < len; ++i) x87::st(d + i, x87::mul(x87::ld(a + i), c));
}
// Complex products: both parts of both operands are read before anything is stored, so the
// destination may be either source; each part is rounded once, when stored. Elements are
// copied whole (rows may start at any address) and their parts taken from the copies.
template <class C> void cmul(const C* x, const C* y, C* d, int len) {
  for (int i = 0; i < len; ++i) {
    const C xv = get(x, i), yv = get(y, i);
    const ext a = x87::ld(&xv.re), b = x87::ld(&xv.im);
    const ext c = x87::ld(&yv.re), e = x87::ld(&yv.im);
    const ext re = x87::sub(x87::mul(a, c), x87::mul(b, e));
    const ext im = x87::add(x87::mul(a, e), x87::mul(b, c));
    C o;
    x87::st(&o.re, re);
    x87::st(&o.im, im);
    put(d, i, o);
  }
}
template <class C> void cmulc(const C* x, C val, C* d, int len) {
  // The real part is formed as a * cr + b * (-ci). Under rounding to nearest that equals a
  // subtraction, but under a directed rounding mode an inexact 64fc product rounds differently
  // once its sign is flipped, so rewriting it with sub could change last bits.
  const auto nim = -val.im;  // exact
  const ext cr = x87::ld(&val.re), ci = x87::ld(&val.im), cn = x87::ld(&nim);
  for (int i = 0; i < len; ++i) {
    const C xv = get(x, i);
    const ext a = x87::ld(&xv.re), b = x87::ld(&xv.im);
    const ext re = x87::add(x87::mul(a, cr), x87::mul(b, cn));
    const ext im = x87::add(x87::mul(a, ci), x87::mul(b, cr));
    C o;
    x87::st(&o.re, re);
    x87::st(&o.im, im);
    put(d, i, o);
  }
}

// ---- 32s and 32sc in 64-bit integers --------------------------------------------------------------
// The 32sc imaginary part a*d + b*c reaches 2^63 only for a = b = c = d = -2^31; it is
// summed with wrap-around in unsigned arithmetic, and the wrapped -2^63 (which the exact
// value never is) becomes 2^63 - 1, which rounds and saturates like 2^63 at every sf.
struct Parts64 {
  int64_t re, im;
};
// Forms x * y exactly, before any scaling. A single product is at most 2^62 in magnitude, so it
// fits easily; it is the sum or difference of two that comes close to the 64-bit limit.
inline Parts64 cmul64(Kvr32sc x, Kvr32sc y) {
  const int64_t a = x.re, b = x.im, c = y.re, d = y.im;
  // The difference cannot overflow: a product reaches +2^62 but goes no lower than -2^62 + 2^31,
  // so the largest magnitude is 2^63 - 2^31.
  const int64_t re = a * c - b * d;  // |re| < 2^63
  int64_t im = int64_t(uint64_t(a * d) + uint64_t(b * c));
  // The most negative true sum is -2^63 + 2^32, so INT64_MIN can mean nothing but a wrapped +2^63.
  // The replacement loses nothing: at sf 33 both 2^63 and 2^63 - 1 round to 2^30, and at sf 63
  // both round to 1.
  if (im == INT64_MIN) im = INT64_MAX;
  return Parts64{re, im};
}
// The parts are rounded and saturated independently, so one may clamp while the other stays exact.
// scale_wide is needed here because kMul32sc lets sf reach 63.
inline Kvr32sc scale32sc(Parts64 p, int sf) {
  return Kvr32sc{scale_wide<int32_t>(p.re, sf), scale_wide<int32_t>(p.im, sf)};
}
// Takes the exact parts in 64 bits, since a 16sc product part can be 2^31, one more than int32_t
// holds. Its caller has already answered scale factors above the top of kMul16sc with a zero fill.
inline Kvr16sc scale16sc(int64_t re, int64_t im, int sf) {
  return Kvr16sc{scale<int16_t>(re, sf), scale<int16_t>(im, sf)};
}

}  // namespace
}  // namespace kvr

using kvr::check_vec;
using kvr::sfs::get;  // 16-bit rows may start at any address
using kvr::sfs::put;
using kvr::sfs::Variant;
using kvr::sfs::choose;

extern "C" {
// ---- 8u ---------------------------------------------------------------------------------------------
KvrStatus kvrsMul_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The scale factor picks the kernel, and rounding and saturation happen inside it. For the
  // product 200 * 3 = 600, sf 0 saturates to 255 and sf 2 gives 150. At sf 17 even 65025 falls
  // below 1/2, so the Zero case fills the row without reading the sources.
  switch (choose(scaleFactor, kvr::kMul8u)) {
    case Variant::Plain: kvr::ownsMul_8u(pSrc1, pSrc2, pDst, len); break;
    case Variant::Half: kvr::ownsMul_8u_1Sfs(pSrc1, pSrc2, pDst, len); break;
    case Variant::Pos: kvr::ownsMul_8u_PosSfs(pSrc1, pSrc2, pDst, len, scaleFactor); break;
    // The kernel takes the left shift as a positive count, hence the negation; in this range it is
    // 1 to 7.
    case Variant::Neg: kvr::ownsMul_8u_NegSfs(pSrc1, pSrc2, pDst, len, -scaleFactor); break;
    // Below sf -7 the smallest non-zero product already becomes 1 * 2^8 = 256 and saturates. The
    // result then depends just on whether the product is zero, so no scale factor is passed.
    case Variant::Bound: kvr::ownsMul_8u_Bound(pSrc1, pSrc2, pDst, len); break;
    case Variant::Zero: return kvrsZero_8u(pDst, len);
  }
  return kvrStatusOk;
}
// pSrcDst is both the second factor and the destination. The variants are chosen as in the form
// with a separate destination, but they lead to the in-place kernels.
KvrStatus kvrsMul_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pSrcDst)) return s;
  switch (choose(scaleFactor, kvr::kMul8u)) {
    case Variant::Plain: kvr::ownsMul_8u_I(pSrc, pSrcDst, len); break;
    case Variant::Half: kvr::ownsMul_8u_I_1Sfs(pSrc, pSrcDst, len); break;
    case Variant::Pos: kvr::ownsMul_8u_I_PosSfs(pSrc, pSrcDst, len, scaleFactor); break;
    case Variant::Neg: kvr::ownsMul_8u_I_NegSfs(pSrc, pSrcDst, len, -scaleFactor); break;
    case Variant::Bound: kvr::ownsMul_8u_I_Bound(pSrc, pSrcDst, len); break;
    case Variant::Zero: return kvrsZero_8u(pSrcDst, len);
  }
  return kvrStatusOk;
}
// Constant 0 zero-fills at any sf; 1 at sf 0 is a copy. Below the negative range every
// product of a non-zero element with the (non-zero) constant saturates, which is exactly the
// add-constant bound rule (0 stays 0, anything else 255).
KvrStatus kvrsMulC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  // This test must come before the switch. The Bound kernel is not given val, so with a zero
  // constant it would turn non-zero elements into 255 instead of 0.
  if (val == 0) return kvrsZero_8u(pDst, len);
  // The copy holds just at scale factor 0: with val 1 and sf 1 the elements still have to be
  // halved and rounded.
  if (val == 1 && scaleFactor == 0) return kvrsCopy_8u(pSrc, pDst, len);
  switch (choose(scaleFactor, kvr::kMul8u)) {
    case Variant::Plain: kvr::ownsMulC_8u(pSrc, val, pDst, len); break;
    case Variant::Half: kvr::ownsMulC_8u_1Sfs(pSrc, val, pDst, len); break;
    case Variant::Pos: kvr::ownsMulC_8u_PosSfs(pSrc, val, pDst, len, scaleFactor); break;
    case Variant::Neg: kvr::ownsMulC_8u_NegSfs(pSrc, val, pDst, len, -scaleFactor); break;
    case Variant::Bound: kvr::ownsAddC_8u_Bound(pSrc, pDst, len); break;
    case Variant::Zero: return kvrsZero_8u(pDst, len);
  }
  return kvrStatusOk;
}
KvrStatus kvrsMulC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrcDst)) return s;
  if (val == 0) return kvrsZero_8u(pSrcDst, len);
  // Multiplying by 1 without scaling leaves the row as it is, so nothing is written. The argument
  // check has already run, so bad arguments are still reported.
  if (val == 1 && scaleFactor == 0) return kvrStatusOk;
  switch (choose(scaleFactor, kvr::kMul8u)) {
    case Variant::Plain: kvr::ownsMulC_8u_I(val, pSrcDst, len); break;
    case Variant::Half: kvr::ownsMulC_8u_I_1Sfs(val, pSrcDst, len); break;
    case Variant::Pos: kvr::ownsMulC_8u_I_PosSfs(val, pSrcDst, len, scaleFactor); break;
    case Variant::Neg: kvr::ownsMulC_8u_I_NegSfs(val, pSrcDst, len, -scaleFactor); break;
    case Variant::Bound: kvr::ownsAddC_8u_I_Bound(pSrcDst, len); break;
    case Variant::Zero: return kvrsZero_8u(pSrcDst, len);
  }
  return kvrStatusOk;
}
KvrStatus kvrsMul_8u16u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr16u* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The largest product is 255 * 255 = 65025, which fits in 16 bits, so neither scaling nor
  // saturation is needed. The factors are indexed directly as bytes, while the 16-bit results go
  // through put.
  for (int i = 0; i < len; ++i) put(pDst, i, Kvr16u(unsigned(pSrc1[i]) * unsigned(pSrc2[i])));
  return kvrStatusOk;
}

// ---- 16s --------------------------------------------------------------------------------------------
KvrStatus kvrsMul_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // This is the kernel that kvrsMul_16s_Sfs uses for its Plain variant, so a change to it affects
  // both functions.
  kvr::ownsMul_16s(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsMul_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc, pSrcDst)) return s;
  kvr::ownsMul_16s_I(pSrc, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsMul_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The 16s products are signed, so saturation has two limits. The last real shift is 15; at sf
  // -16 a product of 1 becomes 65536 and one of -1 becomes -65536, both out of range, and the
  // Bound kernel takes over.
  switch (choose(scaleFactor, kvr::kMul16s)) {
    case Variant::Plain: kvr::ownsMul_16s(pSrc1, pSrc2, pDst, len); break;
    case Variant::Half: kvr::ownsMul_16s_1Sfs(pSrc1, pSrc2, pDst, len); break;
    case Variant::Pos: kvr::ownsMul_16s_PosSfs(pSrc1, pSrc2, pDst, len, scaleFactor); break;
    case Variant::Neg: kvr::ownsMul_16s_NegSfs(pSrc1, pSrc2, pDst, len, -scaleFactor); break;
    case Variant::Bound: kvr::ownsMul_16s_Bound(pSrc1, pSrc2, pDst, len); break;
    case Variant::Zero: return kvrsZero_16s(pDst, len);
  }
  return kvrStatusOk;
}
KvrStatus kvrsMul_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pSrcDst)) return s;
  switch (choose(scaleFactor, kvr::kMul16s)) {
    case Variant::Plain: kvr::ownsMul_16s_I(pSrc, pSrcDst, len); break;
    case Variant::Half: kvr::ownsMul_16s_I_1Sfs(pSrc, pSrcDst, len); break;
    case Variant::Pos: kvr::ownsMul_16s_I_PosSfs(pSrc, pSrcDst, len, scaleFactor); break;
    case Variant::Neg: kvr::ownsMul_16s_I_NegSfs(pSrc, pSrcDst, len, -scaleFactor); break;
    case Variant::Bound: kvr::ownsMul_16s_I_Bound(pSrc, pSrcDst, len); break;
    case Variant::Zero: return kvrsZero_16s(pSrcDst, len);
  }
  return kvrStatusOk;
}
KvrStatus kvrsMulC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len) {
  if (KvrStatus s = check_vec(len, pSrcDst)) return s;
  if (val == 0) return kvrsZero_16s(pSrcDst, len);
  // With no scale factor in this form, a constant of 1 is enough by itself to leave the row
  // untouched.
  if (val == 1) return kvrStatusOk;
  kvr::ownsMulC_16s_I(val, pSrcDst, len);
  return kvrStatusOk;
}
// At sf 1 the not-in-place constant form runs the general kernel (bias 0), which stores what
// the halving kernel would.
KvrStatus kvrsMulC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (val == 0) return kvrsZero_16s(pDst, len);
  if (val == 1 && scaleFactor == 0) return kvrsCopy_16s(pSrc, pDst, len);
  switch (choose(scaleFactor, kvr::kMul16s)) {
    case Variant::Plain: kvr::ownsMulC_16s(pSrc, val, pDst, len); break;
    case Variant::Half:
    case Variant::Pos: kvr::ownsMulC_16s_PosSfs(pSrc, val, pDst, len, scaleFactor); break;
    case Variant::Neg: kvr::ownsMulC_16s_NegSfs(pSrc, val, pDst, len, -scaleFactor); break;
    // Unlike the 8u bound kernel, this one is given val: the sign of the constant, together with
    // that of the element, decides whether the result is 32767 or -32768.
    case Variant::Bound: kvr::ownsMulC_16s_Bound(pSrc, val, pDst, len); break;
    case Variant::Zero: return kvrsZero_16s(pDst, len);
  }
  return kvrStatusOk;
}
// The shortcuts run in the same order as in the form with a separate destination, but a constant
// of 1 at sf 0 needs no copy, and sf 1 has a halving kernel of its own.
KvrStatus kvrsMulC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrcDst)) return s;
  if (val == 0) return kvrsZero_16s(pSrcDst, len);
  if (val == 1 && scaleFactor == 0) return kvrStatusOk;
  switch (choose(scaleFactor, kvr::kMul16s)) {
    case Variant::Plain: kvr::ownsMulC_16s_I(val, pSrcDst, len); break;
    case Variant::Half: kvr::ownsMulC_16s_I_1Sfs(val, pSrcDst, len); break;
    case Variant::Pos: kvr::ownsMulC_16s_I_PosSfs(val, pSrcDst, len, scaleFactor); break;
    case Variant::Neg: kvr::ownsMulC_16s_I_NegSfs(val, pSrcDst, len, -scaleFactor); break;
    case Variant::Bound: kvr::ownsMulC_16s_I_Bound(val, pSrcDst, len); break;
    case Variant::Zero: return kvrsZero_16s(pSrcDst, len);
  }
  return kvrStatusOk;
}

// ---- mixed types ----------------------------------------------------------------------------------
// The product of two 16s values has at most 31 significant bits: exact at the x87 unit's
// default precision, and rounded to float when stored under the caller's rounding.
KvrStatus kvrsMul_16s32f(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // Rounding is visible for large products, as a float keeps 24 significant bits: 32767 * 32767 =
  // 1073676289 is stored as 1073676288 under rounding to nearest.
  for (int i = 0; i < len; ++i) kvr::x87::st(pDst + i, kvr::x87::mul(kvr::x87::ld(pSrc1 + i), kvr::x87::ld(pSrc2 + i)));
  return kvrStatusOk;
}
KvrStatus kvrsMul_16s32s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The zero fill goes through the 16sc function because its element has the same four bytes as a
  // 32s one, so len counts the same number of elements.
  if (choose(scaleFactor, kvr::kMul16s32s) == Variant::Zero)
    return kvrsZero_16sc(reinterpret_cast<Kvr16sc*>(pDst), len);
  // The product is at most 2^30 in magnitude and fits int32_t before scaling. Saturation can
  // therefore matter just for negative scale factors, where the product is shifted up.
  for (int i = 0; i < len; ++i) put(pDst, i, kvr::scale<int32_t>(int32_t(get(pSrc1, i)) * get(pSrc2, i), scaleFactor));
  return kvrStatusOk;
}
// The operands are not interchangeable: pSrc1 is read as unsigned and pSrc2 as signed, so swapping
// the rows changes the result for values with the top bit set.
KvrStatus kvrsMul_16u16s_Sfs(const Kvr16u* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  if (choose(scaleFactor, kvr::kMul16u16s) == Variant::Zero) return kvrsZero_16s(pDst, len);
  // The extreme product 65535 * -32768 = -2147450880 still lies above -2^31, so the 32-bit
  // multiplication cannot overflow; the narrowing to 16 bits is left to scale.
  for (int i = 0; i < len; ++i) put(pDst, i, kvr::scale<int16_t>(int32_t(get(pSrc1, i)) * get(pSrc2, i), scaleFactor));
  return kvrStatusOk;
}

// ---- 16sc -------------------------------------------------------------------------------------------
KvrStatus kvrsMul_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The choice is made once for the row and covers both parts. The top is one higher than for 16s
  // because a part adds two products of up to 2^30 each.
  switch (choose(scaleFactor, kvr::kMul16sc)) {
    case Variant::Plain: kvr::ownsMul_16sc(pSrc1, pSrc2, pDst, len); break;
    case Variant::Half: kvr::ownsMul_16sc_1Sfs(pSrc1, pSrc2, pDst, len); break;
    case Variant::Pos: kvr::ownsMul_16sc_PosSfs(pSrc1, pSrc2, pDst, len, scaleFactor); break;
    case Variant::Neg: kvr::ownsMul_16sc_NegSfs(pSrc1, pSrc2, pDst, len, -scaleFactor); break;
    case Variant::Bound: kvr::ownsMul_16sc_Bound(pSrc1, pSrc2, pDst, len); break;
    case Variant::Zero: return kvrsZero_16sc(pDst, len);
  }
  return kvrStatusOk;
}
KvrStatus kvrsMul_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pSrcDst)) return s;
  switch (choose(scaleFactor, kvr::kMul16sc)) {
    case Variant::Plain: kvr::ownsMul_16sc_I(pSrc, pSrcDst, len); break;
    case Variant::Half: kvr::ownsMul_16sc_I_1Sfs(pSrc, pSrcDst, len); break;
    case Variant::Pos: kvr::ownsMul_16sc_I_PosSfs(pSrc, pSrcDst, len, scaleFactor); break;
    case Variant::Neg: kvr::ownsMul_16sc_I_NegSfs(pSrc, pSrcDst, len, -scaleFactor); break;
    case Variant::Bound: kvr::ownsMul_16sc_I_Bound(pSrc, pSrcDst, len); break;
    case Variant::Zero: return kvrsZero_16sc(pSrcDst, len);
  }
  return kvrStatusOk;
}
// Not in place, by a constant: a scalar loop over the exact parts in 64 bits.
KvrStatus kvrsMulC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  // There are no shortcuts for a constant of 0 or 1 here; such constants run through the loop and
  // come out right by plain arithmetic.
  if (choose(scaleFactor, kvr::kMul16sc) == Variant::Zero) return kvrsZero_16sc(pDst, len);
  const int64_t c = val.re, d = val.im;
  for (int i = 0; i < len; ++i) {
    // The element is copied before the result is put back, so both output parts use the old values
    // even when pSrc and pDst are the same row.
    const Kvr16sc x = get(pSrc, i);
    const int64_t a = x.re, b = x.im;
    put(pDst, i, kvr::scale16sc(a * c - b * d, a * d + b * c, scaleFactor));
  }
  return kvrStatusOk;
}
// In place, by a constant: an imaginary part of -32768 (the one value whose negation has no
// 16-bit form) selects the kernels that never negate it.
KvrStatus kvrsMulC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrcDst)) return s;
  // Negating -32768 would need +32768, beyond the 16-bit maximum of 32767. The test depends on the
  // constant alone, so it is made once, outside the kernels.
  const bool ovf = val.im == -32768;
  // Both kernels of a pair take the same arguments, so the conditional just selects the function
  // to call. A new variant has to be supplied in both forms.
  switch (choose(scaleFactor, kvr::kMul16sc)) {
    case Variant::Plain: (ovf ? kvr::ownsMulC_16sc_I_Ovf : kvr::ownsMulC_16sc_I)(val, pSrcDst, len); break;
    case Variant::Half: (ovf ? kvr::ownsMulC_16sc_I_1OvfSfs : kvr::ownsMulC_16sc_I_1Sfs)(val, pSrcDst, len); break;
    case Variant::Pos:
      (ovf ? kvr::ownsMulC_16sc_I_PosOvfSfs : kvr::ownsMulC_16sc_I_PosSfs)(val, pSrcDst, len, scaleFactor);
      break;
    case Variant::Neg:
      (ovf ? kvr::ownsMulC_16sc_I_NegOvfSfs : kvr::ownsMulC_16sc_I_NegSfs)(val, pSrcDst, len, -scaleFactor);
      break;
    case Variant::Bound: (ovf ? kvr::ownsMulC_16sc_I_BoundOvf : kvr::ownsMulC_16sc_I_Bound)(val, pSrcDst, len); break;
    case Variant::Zero: return kvrsZero_16sc(pSrcDst, len);
  }
  return kvrStatusOk;
}

// ---- 32s and 32sc -------------------------------------------------------------------------------------
// 32s vectors are zeroed and copied through the 16sc functions, whose element has the same
// four bytes; a 32sc vector through the 32fc ones (eight bytes).
KvrStatus kvrsMul_32s_Sfs(const Kvr32s* pSrc1, const Kvr32s* pSrc2, Kvr32s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  if (choose(scaleFactor, kvr::kMul32s) == Variant::Zero) return kvrsZero_16sc(reinterpret_cast<Kvr16sc*>(pDst), len);
  // One factor is widened first so that the multiplication is done in 64 bits; (-2^31) * (-2^31) =
  // 2^62 would overflow 32 bits.
  for (int i = 0; i < len; ++i) put(pDst, i, kvr::scale<int32_t>(int64_t(get(pSrc1, i)) * get(pSrc2, i), scaleFactor));
  return kvrStatusOk;
}
KvrStatus kvrsMul_32s_ISfs(const Kvr32s* pSrc, Kvr32s* pSrcDst, int len, int scaleFactor) {
  // The checks are left to the called function, which sees pSrcDst as both source and destination.
  // This works in place because an element is read before the same index is written, and no later
  // index needs it.
  return kvrsMul_32s_Sfs(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsMulC_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  // A zero constant gives zeros at any scale factor, so this is settled before the scale factor is
  // looked at.
  if (val == 0) return kvrsZero_16sc(reinterpret_cast<Kvr16sc*>(pDst), len);
  if (val == 1 && scaleFactor == 0)
    return kvrsCopy_16sc(reinterpret_cast<const Kvr16sc*>(pSrc), reinterpret_cast<Kvr16sc*>(pDst), len);
  if (choose(scaleFactor, kvr::kMul32s) == Variant::Zero) return kvrsZero_16sc(reinterpret_cast<Kvr16sc*>(pDst), len);
  for (int i = 0; i < len; ++i) put(pDst, i, kvr::scale<int32_t>(int64_t(get(pSrc, i)) * val, scaleFactor));
  return kvrStatusOk;
}
KvrStatus kvrsMulC_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor) {
  // The check is needed here although the called function repeats it: without it, the shortcut for
  // a constant of 1 would report success for bad arguments.
  if (KvrStatus s = check_vec(len, pSrcDst)) return s;
  if (val == 1 && scaleFactor == 0) return kvrStatusOk;
  return kvrsMulC_32s_Sfs(pSrcDst, val, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsMul_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  if (choose(scaleFactor, kvr::kMul32sc) == Variant::Zero) return kvrsZero_32fc(reinterpret_cast<Kvr32fc*>(pDst), len);
  // The exact product is formed first and scaled once, so there is a single rounding per part.
  // Both elements are fetched whole before the store, which the in-place form depends on.
  for (int i = 0; i < len; ++i) put(pDst, i, kvr::scale32sc(kvr::cmul64(get(pSrc1, i), get(pSrc2, i)), scaleFactor));
  return kvrStatusOk;
}
KvrStatus kvrsMul_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int scaleFactor) {
  return kvrsMul_32sc_Sfs(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsMulC_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (choose(scaleFactor, kvr::kMul32sc) == Variant::Zero) return kvrsZero_32fc(reinterpret_cast<Kvr32fc*>(pDst), len);
  // The constant goes through the same cmul64 as a vector element, so the result matches
  // kvrsMul_32sc_Sfs with a row filled with val, including the 2^63 case.
  for (int i = 0; i < len; ++i) put(pDst, i, kvr::scale32sc(kvr::cmul64(get(pSrc, i), val), scaleFactor));
  return kvrStatusOk;
}
KvrStatus kvrsMulC_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor) {
  return kvrsMulC_32sc_Sfs(pSrcDst, val, pSrcDst, len, scaleFactor);
}

// ---- floating forms ---------------------------------------------------------------------------------
KvrStatus kvrsMul_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::ownsRow_32f_vv<kvr::F32::Mul>(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}
// The old contents of pSrcDst are passed as the first factor and pSrc as the second; the argument
// check happens in the called function.
KvrStatus kvrsMul_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len) { return kvrsMul_32f(pSrcDst, pSrc, pSrcDst, len); }
KvrStatus kvrsMul_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::fmul(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsMul_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len) { return kvrsMul_64f(pSrcDst, pSrc, pSrcDst, len); }
// Real constants: 1.0 first (a copy), then +-0.0 (a +0.0 fill whatever the elements hold, NaN
// and infinities included); a NaN constant equals neither and is multiplied.
KvrStatus kvrsMulC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (val == 1.0f) return kvrsCopy_32f(pSrc, pDst, len);
  if (val == 0.0f) return kvrsZero_32f(pDst, len);
  kvr::ownsRow_32f_vc<kvr::F32::Mul>(pSrc, val, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsMulC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = check_vec(len, pSrcDst)) return s;
  // The early return leaves the elements bit for bit as they were; no load and store takes place.
  if (val == 1.0f) return kvrStatusOk;
  if (val == 0.0f) return kvrsZero_32f(pSrcDst, len);
  kvr::ownsRow_32f_vc<kvr::F32::Mul>(pSrcDst, val, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsMulC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (val == 1.0) return kvrsCopy_64f(pSrc, pDst, len);
  if (val == 0.0) return kvrsZero_64f(pDst, len);
  // Constants other than 1 and zero reach the x87 loop, which loads the constant once and rounds a
  // product when it is stored.
  kvr::fmulc(pSrc, val, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsMulC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = check_vec(len, pSrcDst)) return s;
  if (val == 1.0) return kvrStatusOk;
  if (val == 0.0) return kvrsZero_64f(pSrcDst, len);
  kvr::fmulc(pSrcDst, val, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsMul_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The 32fc and 64fc forms share this template, so a change to the order of its operations
  // affects the rounding of both.
  kvr::cmul(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}
// Here pSrc is the first factor, the reverse of the real in-place forms. The numeric result is the
// same, since the products and the sum of the two cross terms commute.
KvrStatus kvrsMul_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len) { return kvrsMul_32fc(pSrc, pSrcDst, pSrcDst, len); }
KvrStatus kvrsMul_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::cmul(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsMul_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len) { return kvrsMul_64fc(pSrc, pSrcDst, pSrcDst, len); }
KvrStatus kvrsMulC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  // No shortcut is taken for 0 or 1, unlike the real forms. A constant of 0+0i is really
  // multiplied, so an infinite element gives NaN rather than a zero fill.
  kvr::cmulc(pSrc, val, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsMulC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len) { return kvrsMulC_32fc(pSrcDst, val, pSrcDst, len); }
KvrStatus kvrsMulC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  kvr::cmulc(pSrc, val, pDst, len);
  return kvrStatusOk;
}
// Safe to run on one row because cmulc takes a copy of the element before storing its product, and
// val is passed by value.
KvrStatus kvrsMulC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len) { return kvrsMulC_64fc(pSrcDst, val, pSrcDst, len); }
}
