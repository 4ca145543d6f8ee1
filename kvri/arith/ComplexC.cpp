// kvri/arith/ComplexC.cpp: kvri{AddC,SubC,MulC,DivC}_{16sc,32sc,32fc}_*, a complex image and one
// complex constant per channel. C1 rows go through the complex vector functions (32sc DivC
// through psDivC_32sc_Sfs below); C3 and AC4 compute inline, channel by channel, and AC4 leaves
// the fourth sample alone. The rules are those of the two-image forms with the constant as
// the first operand and the image as the second.
//
// Inline integer forms: the exact result (held exactly, up to 2^63), times 2^-sf by fscale on
// the x87 unit (exact, or 0 or infinite beyond the extended range), saturated there, rounded to
// double under the caller's word and truncated toward zero by taking the double apart, so the
// control word is never changed. DivC multiplies the scaled numerator by r = 1/m in extended
// precision. A zero exact result is stored as 0 without that arithmetic: 0 * 2^k for k beyond
// the extended range would be 0 * INF, a NaN.
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "kvri_arith_complexc.h"
#include "kvrs_arith.h"
#include "kvrs_muldiv.h"
#include "kvri/arith/complex_exact.h"
#include "kvri/frame/walk.h"
#include "common/sse.h"
#include "common/x87.h"

namespace kvr {

// psDivC_32sc_Sfs: pDst[i] = pSrc[i] * conj(c) / |c|^2, c = (re, im) != 0, rounded half away
// from zero: q + 0.5 (or q - 0.5) rounded to double, then truncated. Returns 0.
KvrStatus psDivC_32sc_Sfs(const Kvr32sc* pSrc, int re, int im, Kvr32sc* pDst, int len, int sf);
KvrStatus psDivC_32sc_ISfs(int re, int im, Kvr32sc* pSrcDst, int len, int sf);

namespace cxc {
using cx::Mag;
using cx::Op;
using x87::ext;

// ext_of: x exactly in extended precision (|x| <= 2^63; only +2^63 is no int64).
inline ext ext_of(Mag x) {
  if (!x.neg && x.m == (uint64_t(1) << 63)) return x87::scale(x87::from(int32_t(1)), x87::from(int32_t(63)));
  return x87::from(int64_t(x.neg ? uint64_t(0) - x.m : x.m));
}
// times2: v * 2^-sf, exact within the extended range, else 0 or infinite.
inline ext times2(ext v, int sf) {
  const int n = sf > (1 << 20) ? -(1 << 20) : sf < -(1 << 20) ? (1 << 20) : -sf;
  return x87::scale(v, x87::from(int32_t(n)));
}
// trunc_of: a double (|d| < 2^62) truncated toward zero from its bits.
inline int64_t trunc_of(double d) {
  uint64_t b;
  std::memcpy(&b, &d, 8);
  const int e = int((b >> 52) & 0x7FF) - 1023;
  if (e < 0) return 0;
  const uint64_t mant = (b & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
  const uint64_t mag = e >= 52 ? mant << (e - 52) : mant >> (52 - e);
  return (b >> 63) ? int64_t(0) - int64_t(mag) : int64_t(mag);
}
// part: q saturated in floating point (a value at most 0 raised to the minimum, a positive one
// lowered to the maximum), rounded to double, truncated.
template <class P> inline P part(ext q) {
  const ext lo = x87::from(int32_t(std::numeric_limits<P>::min())), hi = x87::from(int32_t(std::numeric_limits<P>::max()));
  if (q <= 0) {
    if (q < lo) q = lo;
  } else if (q > hi) {
    q = hi;
  }
  return P(trunc_of(x87::f64(q)));
}
template <class P> inline P scaled_dbl(Mag x, int sf) { return x.m == 0 ? P(0) : part<P>(times2(ext_of(x), sf)); }

template <class T> struct Int;
template <> struct Int<Kvr16sc> { using P = Kvr16s; };
template <> struct Int<Kvr32sc> { using P = Kvr32s; };

// Per-channel constants of the inline forms, prepared once per call.
template <class T> struct Const {
  T c;
  ext r;  // DivC: 1 / |c|^2 in extended precision
};
template <class T> inline uint64_t norm(T c) { return uint64_t(int64_t(c.re) * c.re) + uint64_t(int64_t(c.im) * c.im); }

// one: sample s with the constant of its channel, both parts read before either is written.
template <Op O, class T> inline void one_int(const T* ps, const Const<T>& k, T* pd, int sf) {
  using P = typename Int<T>::P;
  const T s = cx::load(ps), c = k.c;
  T d;
  if constexpr (O == Op::Div) {
    const Mag nr = cx::sum(int64_t(s.re) * c.re, int64_t(s.im) * c.im);
    const Mag ni = cx::sum(int64_t(s.im) * c.re, -(int64_t(s.re) * c.im));
    d.re = nr.m == 0 ? P(0) : part<P>(x87::mul(times2(ext_of(nr), sf), k.r));
    d.im = ni.m == 0 ? P(0) : part<P>(x87::mul(times2(ext_of(ni), sf), k.r));
  } else {
    const Mag re = O == Op::Add ? cx::add_re(c, s) : O == Op::Sub ? cx::sub_re(c, s) : cx::mul_re(c, s);
    const Mag im = O == Op::Add ? cx::add_im(c, s) : O == Op::Sub ? cx::sub_im(c, s) : cx::mul_im(c, s);
    d = T{scaled_dbl<P>(re, sf), scaled_dbl<P>(im, sf)};
  }
  cx::store(pd, d);
}

// The inline walk of C3 and AC4 after the checks.
template <class L, class T, class One> inline void walk(const T* s, int ss, T* d, int ds, KvriSize roi, One one) {
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const T* rs, T* rd) {
    each_channel<L>(w, [&](size_t x, int ch) { one(rs + x, rd + x, ch); });
  }, img(s, ss), img(d, ds));
}

// By the bits: a float compare would follow a caller's denormals-are-zero bit on x86_64.
inline bool zero_fc(Kvr32fc c) { return sse::is_zero(c.re) && sse::is_zero(c.im); }
// no_divisor: a one-channel float constant that the vector division refuses (each part zero
// or NaN); the not-in-place form reports that refusal itself, since it ignores row statuses.
inline bool no_divisor(Kvr32fc c) { return !(c.re < 0) && !(c.re > 0) && !(c.im < 0) && !(c.im > 0); }

// C3 and AC4 forms of AddC, SubC, MulC. The in-place 32fc AddC and SubC forms return 0 for three
// zero constants right after the value array test.
template <Op O, class L, bool InPlace, class T>
inline KvrStatus inline_form(const T* s, int ss, const T* v, T* d, int ds, KvriSize roi, int sf) {
  if (!v) return kvrStatusNullPointer;
  if constexpr (std::is_same_v<T, Kvr32fc>)
    if (InPlace && O != Op::Mul && zero_fc(v[0]) && zero_fc(v[1]) && zero_fc(v[2])) return kvrStatusOk;
  if (KvrStatus st = InPlace ? check_image(roi, {ds}, d) : check_image(roi, {ss, ds}, s, d)) return st;
  const T c[3] = {v[0], v[1], v[2]};
  if constexpr (std::is_same_v<T, Kvr32fc>) {
    walk<L>(s, ss, d, ds, roi, [&](const T* x, T* y, int ch) { cx::one_fc<O>(c + ch, x, y); });
  } else {
    const Const<T> k[3] = {{c[0], ext()}, {c[1], ext()}, {c[2], ext()}};
    walk<L>(s, ss, d, ds, roi, [&](const T* x, T* y, int ch) { one_int<O>(x, k[ch], y, sf); });
  }
  return kvrStatusOk;
}
// C3 and AC4 forms of DivC: the value array, then each constant's zero test (channel 0 first),
// then the image arguments.
template <class L, bool InPlace, class T>
inline KvrStatus inline_div(const T* s, int ss, const T* v, T* d, int ds, KvriSize roi, int sf) {
  if (!v) return kvrStatusNullPointer;
  if constexpr (std::is_same_v<T, Kvr32fc>) {
    for (int ch = 0; ch < 3; ++ch) {
      const ext m = x87::add(x87::mul(x87::ld(&v[ch].re), x87::ld(&v[ch].re)), x87::mul(x87::ld(&v[ch].im), x87::ld(&v[ch].im)));
      if (!(m < 0) && !(m > 0)) return kvrStatusZeroConstantDivisor;  // zero or NaN
    }
  } else {
    for (int ch = 0; ch < 3; ++ch)
      if (norm(v[ch]) == 0) return kvrStatusZeroConstantDivisor;
  }
  if (KvrStatus st = InPlace ? check_image(roi, {ds}, d) : check_image(roi, {ss, ds}, s, d)) return st;
  const T c[3] = {v[0], v[1], v[2]};
  if constexpr (std::is_same_v<T, Kvr32fc>) {
    walk<L>(s, ss, d, ds, roi, [&](const T* x, T* y, int ch) { cx::one_fc<Op::Div>(c + ch, x, y); });
  } else {
    Const<T> k[3];
    for (int ch = 0; ch < 3; ++ch)
      k[ch] = Const<T>{c[ch], x87::div(x87::from(int32_t(1)), ext_of(Mag{false, norm(c[ch])}))};
    walk<L>(s, ss, d, ds, roi, [&](const T* x, T* y, int ch) { one_int<Op::Div>(x, k[ch], y, sf); });
  }
  return kvrStatusOk;
}

// C1: one row function call per row, statuses folded by W (AddC, SubC, MulC ignore them).
template <Warn W, bool Ignore, class T, class K>
inline KvrStatus c1_rows(const T* s, int ss, T* d, int ds, KvriSize roi, K kern) {
  const KvrStatus st = for_rows_status<W>(roi.height, [&](const T* rs, T* rd) { return KvrStatus(kern(rs, rd, roi.width)); },
                                          img(s, ss), img(d, ds));
  return Ignore ? kvrStatusOk : st;
}
}  // namespace cxc

KvrStatus psDivC_32sc_Sfs(const Kvr32sc* pSrc, int re, int im, Kvr32sc* pDst, int len, int sf) {
  using cxc::ext;
  const Kvr32sc c{re, im};
  const ext g = cxc::times2(x87::div(x87::from(int32_t(1)), cxc::ext_of(cx::Mag{false, cxc::norm(c)})), sf);
  const ext top = x87::from(int32_t(2147483647)), bottom = x87::from(int32_t(-2147483647 - 1));
  const ext half = x87::div(x87::from(int32_t(1)), x87::from(int32_t(2)));
  auto round = [&](cx::Mag n) -> Kvr32s {
    if (n.m == 0) return 0;
    const ext q = x87::mul(cxc::ext_of(n), g);
    if (q > 0) return q >= top ? 2147483647 : Kvr32s(cxc::trunc_of(x87::f64(x87::add(q, half))));
    return q <= bottom ? Kvr32s(-2147483647 - 1) : Kvr32s(cxc::trunc_of(x87::f64(x87::sub(q, half))));
  };
  for (int i = 0; i < len; ++i) {
    const Kvr32sc s = cx::load(pSrc + i);
    const cx::Mag nr = cx::sum(int64_t(s.re) * re, int64_t(s.im) * im);
    const cx::Mag ni = cx::sum(int64_t(s.im) * re, -(int64_t(s.re) * im));
    Kvr32sc d;
    d.re = round(nr);
    d.im = round(ni);
    cx::store(pDst + i, d);
  }
  return kvrStatusOk;
}
KvrStatus psDivC_32sc_ISfs(int re, int im, Kvr32sc* pSrcDst, int len, int sf) {
  return psDivC_32sc_Sfs(pSrcDst, re, im, pSrcDst, len, sf);
}

}  // namespace kvr

using kvr::cx::Op;
#define KVR_CXC_C1(name, T, fold, ignore, call, check0)                                          \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T value, T* pDst, int dstStep, KvriSize roiSize \
                            KVR_CXC_SF) {                                                       \
    if (KvrStatus st = kvr::check_image(roiSize, {srcStep, dstStep}, pSrc, pDst)) return st;    \
    if (check0) return kvrStatusZeroConstantDivisor;                                            \
    return kvr::cxc::c1_rows<kvr::Warn::fold, ignore>(pSrc, srcStep, pDst, dstStep, roiSize,    \
        [&](const T* s, T* d, int n) { return call; });                                         \
  }
#define KVR_CXC_C1I(name, T, fold, ignore, call, check0, skip0)                                  \
  extern "C" KvrStatus name(T value, T* pSrcDst, int srcDstStep, KvriSize roiSize KVR_CXC_SF) { \
    if (skip0) return kvrStatusOk;                                                              \
    if (KvrStatus st = kvr::check_image(roiSize, {srcDstStep}, pSrcDst)) return st;             \
    if (check0) return kvrStatusZeroConstantDivisor;                                            \
    return kvr::cxc::c1_rows<kvr::Warn::fold, ignore>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, \
        roiSize, [&](const T*, T* d, int n) { return call; });                                  \
  }
#define KVR_CXC_N(name, T, form, ...)                                                             \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, const T* value, T* pDst, int dstStep,    \
                            KvriSize roiSize KVR_CXC_SF) {                                      \
    return kvr::cxc::form<__VA_ARGS__, false>(pSrc, srcStep, value, pDst, dstStep, roiSize, KVR_CXC_SFV); \
  }
#define KVR_CXC_NI(name, T, form, ...)                                                            \
  extern "C" KvrStatus name(const T* value, T* pSrcDst, int srcDstStep, KvriSize roiSize KVR_CXC_SF) { \
    return kvr::cxc::form<__VA_ARGS__, true>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize, \
                                              KVR_CXC_SFV);                                     \
  }

#define KVR_CXC_SF , int scaleFactor
#define KVR_CXC_SFV scaleFactor
KVR_CXC_C1(kvriAddC_16sc_C1RSfs, Kvr16sc, LastRow, true, kvrsAddC_16sc_Sfs(s, value, d, n, scaleFactor), false)
KVR_CXC_C1I(kvriAddC_16sc_C1IRSfs, Kvr16sc, LastRow, true, kvrsAddC_16sc_ISfs(value, d, n, scaleFactor), false, false)
KVR_CXC_N(kvriAddC_16sc_C3RSfs, Kvr16sc, inline_form, Op::Add, kvr::C3)
KVR_CXC_NI(kvriAddC_16sc_C3IRSfs, Kvr16sc, inline_form, Op::Add, kvr::C3)
KVR_CXC_N(kvriAddC_16sc_AC4RSfs, Kvr16sc, inline_form, Op::Add, kvr::AC4)
KVR_CXC_NI(kvriAddC_16sc_AC4IRSfs, Kvr16sc, inline_form, Op::Add, kvr::AC4)
KVR_CXC_C1(kvriSubC_16sc_C1RSfs, Kvr16sc, LastRow, true, kvrsSubC_16sc_Sfs(s, value, d, n, scaleFactor), false)
KVR_CXC_C1I(kvriSubC_16sc_C1IRSfs, Kvr16sc, LastRow, true, kvrsSubC_16sc_ISfs(value, d, n, scaleFactor), false, false)
KVR_CXC_N(kvriSubC_16sc_C3RSfs, Kvr16sc, inline_form, Op::Sub, kvr::C3)
KVR_CXC_NI(kvriSubC_16sc_C3IRSfs, Kvr16sc, inline_form, Op::Sub, kvr::C3)
KVR_CXC_N(kvriSubC_16sc_AC4RSfs, Kvr16sc, inline_form, Op::Sub, kvr::AC4)
KVR_CXC_NI(kvriSubC_16sc_AC4IRSfs, Kvr16sc, inline_form, Op::Sub, kvr::AC4)
KVR_CXC_C1(kvriMulC_16sc_C1RSfs, Kvr16sc, LastRow, true, kvrsMulC_16sc_Sfs(s, value, d, n, scaleFactor), false)
KVR_CXC_C1I(kvriMulC_16sc_C1IRSfs, Kvr16sc, LastRow, true, kvrsMulC_16sc_ISfs(value, d, n, scaleFactor), false, false)
KVR_CXC_N(kvriMulC_16sc_C3RSfs, Kvr16sc, inline_form, Op::Mul, kvr::C3)
KVR_CXC_NI(kvriMulC_16sc_C3IRSfs, Kvr16sc, inline_form, Op::Mul, kvr::C3)
KVR_CXC_N(kvriMulC_16sc_AC4RSfs, Kvr16sc, inline_form, Op::Mul, kvr::AC4)
KVR_CXC_NI(kvriMulC_16sc_AC4IRSfs, Kvr16sc, inline_form, Op::Mul, kvr::AC4)
KVR_CXC_C1(kvriDivC_16sc_C1RSfs, Kvr16sc, LastNonZero, false, kvrsDivC_16sc_Sfs(s, value, d, n, scaleFactor), (value.re == 0 && value.im == 0))
KVR_CXC_C1I(kvriDivC_16sc_C1IRSfs, Kvr16sc, LastNonZero, false, kvrsDivC_16sc_ISfs(value, d, n, scaleFactor), (value.re == 0 && value.im == 0), false)
KVR_CXC_N(kvriDivC_16sc_C3RSfs, Kvr16sc, inline_div, kvr::C3)
KVR_CXC_NI(kvriDivC_16sc_C3IRSfs, Kvr16sc, inline_div, kvr::C3)
KVR_CXC_N(kvriDivC_16sc_AC4RSfs, Kvr16sc, inline_div, kvr::AC4)
KVR_CXC_NI(kvriDivC_16sc_AC4IRSfs, Kvr16sc, inline_div, kvr::AC4)
KVR_CXC_C1(kvriAddC_32sc_C1RSfs, Kvr32sc, LastRow, true, kvrsAddC_32sc_Sfs(s, value, d, n, scaleFactor), false)
KVR_CXC_C1I(kvriAddC_32sc_C1IRSfs, Kvr32sc, LastRow, true, kvrsAddC_32sc_ISfs(value, d, n, scaleFactor), false, false)
KVR_CXC_N(kvriAddC_32sc_C3RSfs, Kvr32sc, inline_form, Op::Add, kvr::C3)
KVR_CXC_NI(kvriAddC_32sc_C3IRSfs, Kvr32sc, inline_form, Op::Add, kvr::C3)
KVR_CXC_N(kvriAddC_32sc_AC4RSfs, Kvr32sc, inline_form, Op::Add, kvr::AC4)
KVR_CXC_NI(kvriAddC_32sc_AC4IRSfs, Kvr32sc, inline_form, Op::Add, kvr::AC4)
KVR_CXC_C1(kvriSubC_32sc_C1RSfs, Kvr32sc, LastRow, true, kvrsSubC_32sc_Sfs(s, value, d, n, scaleFactor), false)
KVR_CXC_C1I(kvriSubC_32sc_C1IRSfs, Kvr32sc, LastRow, true, kvrsSubC_32sc_ISfs(value, d, n, scaleFactor), false, false)
KVR_CXC_N(kvriSubC_32sc_C3RSfs, Kvr32sc, inline_form, Op::Sub, kvr::C3)
KVR_CXC_NI(kvriSubC_32sc_C3IRSfs, Kvr32sc, inline_form, Op::Sub, kvr::C3)
KVR_CXC_N(kvriSubC_32sc_AC4RSfs, Kvr32sc, inline_form, Op::Sub, kvr::AC4)
KVR_CXC_NI(kvriSubC_32sc_AC4IRSfs, Kvr32sc, inline_form, Op::Sub, kvr::AC4)
KVR_CXC_C1(kvriMulC_32sc_C1RSfs, Kvr32sc, LastRow, true, kvrsMulC_32sc_Sfs(s, value, d, n, scaleFactor), false)
KVR_CXC_C1I(kvriMulC_32sc_C1IRSfs, Kvr32sc, LastRow, true, kvrsMulC_32sc_ISfs(value, d, n, scaleFactor), false, false)
KVR_CXC_N(kvriMulC_32sc_C3RSfs, Kvr32sc, inline_form, Op::Mul, kvr::C3)
KVR_CXC_NI(kvriMulC_32sc_C3IRSfs, Kvr32sc, inline_form, Op::Mul, kvr::C3)
KVR_CXC_N(kvriMulC_32sc_AC4RSfs, Kvr32sc, inline_form, Op::Mul, kvr::AC4)
KVR_CXC_NI(kvriMulC_32sc_AC4IRSfs, Kvr32sc, inline_form, Op::Mul, kvr::AC4)
KVR_CXC_C1(kvriDivC_32sc_C1RSfs, Kvr32sc, LastNonZero, false, kvr::psDivC_32sc_Sfs(s, value.re, value.im, d, n, scaleFactor), (value.re == 0 && value.im == 0))
KVR_CXC_C1I(kvriDivC_32sc_C1IRSfs, Kvr32sc, LastNonZero, false, kvr::psDivC_32sc_ISfs(value.re, value.im, d, n, scaleFactor), (value.re == 0 && value.im == 0), false)
KVR_CXC_N(kvriDivC_32sc_C3RSfs, Kvr32sc, inline_div, kvr::C3)
KVR_CXC_NI(kvriDivC_32sc_C3IRSfs, Kvr32sc, inline_div, kvr::C3)
KVR_CXC_N(kvriDivC_32sc_AC4RSfs, Kvr32sc, inline_div, kvr::AC4)
KVR_CXC_NI(kvriDivC_32sc_AC4IRSfs, Kvr32sc, inline_div, kvr::AC4)
#undef KVR_CXC_SF
#undef KVR_CXC_SFV
#define KVR_CXC_SF
#define KVR_CXC_SFV 0
KVR_CXC_C1(kvriAddC_32fc_C1R, Kvr32fc, LastRow, true, kvrsAddC_32fc(s, value, d, n), false)
KVR_CXC_C1I(kvriAddC_32fc_C1IR, Kvr32fc, LastRow, true, kvrsAddC_32fc_I(value, d, n), false, kvr::cxc::zero_fc(value))
KVR_CXC_N(kvriAddC_32fc_C3R, Kvr32fc, inline_form, Op::Add, kvr::C3)
KVR_CXC_NI(kvriAddC_32fc_C3IR, Kvr32fc, inline_form, Op::Add, kvr::C3)
KVR_CXC_N(kvriAddC_32fc_AC4R, Kvr32fc, inline_form, Op::Add, kvr::AC4)
KVR_CXC_NI(kvriAddC_32fc_AC4IR, Kvr32fc, inline_form, Op::Add, kvr::AC4)
KVR_CXC_C1(kvriSubC_32fc_C1R, Kvr32fc, LastRow, true, kvrsSubC_32fc(s, value, d, n), false)
KVR_CXC_C1I(kvriSubC_32fc_C1IR, Kvr32fc, LastRow, true, kvrsSubC_32fc_I(value, d, n), false, kvr::cxc::zero_fc(value))
KVR_CXC_N(kvriSubC_32fc_C3R, Kvr32fc, inline_form, Op::Sub, kvr::C3)
KVR_CXC_NI(kvriSubC_32fc_C3IR, Kvr32fc, inline_form, Op::Sub, kvr::C3)
KVR_CXC_N(kvriSubC_32fc_AC4R, Kvr32fc, inline_form, Op::Sub, kvr::AC4)
KVR_CXC_NI(kvriSubC_32fc_AC4IR, Kvr32fc, inline_form, Op::Sub, kvr::AC4)
KVR_CXC_C1(kvriMulC_32fc_C1R, Kvr32fc, LastRow, true, kvrsMulC_32fc(s, value, d, n), false)
KVR_CXC_C1I(kvriMulC_32fc_C1IR, Kvr32fc, LastRow, true, kvrsMulC_32fc_I(value, d, n), false, false)
KVR_CXC_N(kvriMulC_32fc_C3R, Kvr32fc, inline_form, Op::Mul, kvr::C3)
KVR_CXC_NI(kvriMulC_32fc_C3IR, Kvr32fc, inline_form, Op::Mul, kvr::C3)
KVR_CXC_N(kvriMulC_32fc_AC4R, Kvr32fc, inline_form, Op::Mul, kvr::AC4)
KVR_CXC_NI(kvriMulC_32fc_AC4IR, Kvr32fc, inline_form, Op::Mul, kvr::AC4)
KVR_CXC_C1(kvriDivC_32fc_C1R, Kvr32fc, LastRow, true, kvrsDivC_32fc(s, value, d, n), kvr::cxc::no_divisor(value))
KVR_CXC_C1I(kvriDivC_32fc_C1IR, Kvr32fc, LastRow, false, kvrsDivC_32fc_I(value, d, n), kvr::cxc::no_divisor(value), false)
KVR_CXC_N(kvriDivC_32fc_C3R, Kvr32fc, inline_div, kvr::C3)
KVR_CXC_NI(kvriDivC_32fc_C3IR, Kvr32fc, inline_div, kvr::C3)
KVR_CXC_N(kvriDivC_32fc_AC4R, Kvr32fc, inline_div, kvr::AC4)
KVR_CXC_NI(kvriDivC_32fc_AC4IR, Kvr32fc, inline_div, kvr::AC4)
