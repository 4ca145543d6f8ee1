// kvri/frame/scaled_const.h: the shapes of the scaled integer arithmetic with constants
// (kvri{AddC,SubC,MulC}_{8u,16s}_*Sfs): the same rule, ranges and variants as the two-image
// forms of scaled.h, with a constant per channel in place of the second image.
//
// An Op of these families names its sample type T, its range, exact(x, c) for the exact
// result, kNeutral (the constant that leaves a sample as it is at sf 0), kMulZero (a constant 0
// gives 0 at every sf: multiplication), kFillBound (8u addition below the range: every result
// of a non-zero constant saturates), its one-channel row kernels (`rows`, `rows_i`; the bound
// entry takes the constant, so the 8u families choose their kernel there) and its
// three-channel pattern kernels (`c3`, `c3_i`).
//
// C1: the checks, then short-cuts in this order, each through the image copy or fill whose
//   status it returns: MulC by 0 fills 0 at every sf; at sf 0 the neutral constant copies (in
//   place: returns 0 and writes nothing); above the range the fill of 0; below it the 8u
//   addition of a non-zero constant fills 255. Otherwise one kernel call per row.
// C3: the checks, then the period of three constants laid out 18 times (54 bytes, from
//   value[0]) in this frame, and one pattern kernel call per row of 3 x width samples; no
//   short-cut but the fill of 0 above the range.
// AC4: the checks, the fill of (0, 0, 0) above the range (alpha kept), else samples 0..2 of
//   each pixel by the variant's rule; alpha is neither read nor written.
// Checks: null pointers (C3/AC4: the value array first), size, steps. Nothing is written on
// failure; the scale factor and the constants are never refused.
#ifndef KVRI_FRAME_SCALED_CONST_H
#define KVRI_FRAME_SCALED_CONST_H

#include <limits>

#include "kvri/frame/scaled.h"
#include "kvri/frame/walk.h"
#include "kvri_exchange.h"
#include "common/sfs.h"

namespace kvr {

// One-channel constant row kernels by variant: (source, value, destination, len) and in place
// (value, source-destination, len); pos takes sf, neg n = -sf.
template <class T> struct SfsRowsC {
  void (*plain)(const T*, T, T*, int);
  void (*half)(const T*, T, T*, int);
  void (*pos)(const T*, T, T*, int, int);
  void (*neg)(const T*, T, T*, int, int);
  void (*bound)(const T*, T, T*, int);
};
template <class T> struct SfsRowsCI {
  void (*plain)(T, T*, int);
  void (*half)(T, T*, int);
  void (*pos)(T, T*, int, int);
  void (*neg)(T, T*, int, int);
  void (*bound)(T, T*, int);
};
// Pattern kernels by variant have the shapes of the two-image row kernels (scaled.h):
// (source, pattern, destination, len) is SfsRows<T>, in place (pattern, source-destination,
// len) is SfsRowsI<T>.

// call_row: the kernel of variant v from a table of one of the four shapes, with its leading
// arguments and then len, and k (sf or n) where the variant takes one.
template <class K, class... A> inline void call_row(const K& t, sfs::Variant v, int k, A... a) {
  switch (v) {
    case sfs::Variant::Plain: t.plain(a...); break;
    case sfs::Variant::Half: t.half(a...); break;
    case sfs::Variant::Pos: t.pos(a..., k); break;
    case sfs::Variant::Neg: t.neg(a..., k); break;
    case sfs::Variant::Bound: t.bound(a...); break;
    case sfs::Variant::Zero: break;
  }
}

// The image copy and fill of one channel, which the short-cuts go through.
inline KvrStatus copy_c1(const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize r) { return kvriCopy_8u_C1R(s, ss, d, ds, r); }
inline KvrStatus copy_c1(const Kvr16s* s, int ss, Kvr16s* d, int ds, KvriSize r) { return kvriCopy_16s_C1R(s, ss, d, ds, r); }
inline KvrStatus set_c1(Kvr8u v, Kvr8u* d, int ds, KvriSize r) { return kvriSet_8u_C1R(v, d, ds, r); }
inline KvrStatus set_c1(Kvr16s v, Kvr16s* d, int ds, KvriSize r) { return kvriSet_16s_C1R(v, d, ds, r); }
inline KvrStatus set_c3(const Kvr8u* v, Kvr8u* d, int ds, KvriSize r) { return kvriSet_8u_C3R(v, d, ds, r); }
inline KvrStatus set_c3(const Kvr16s* v, Kvr16s* d, int ds, KvriSize r) { return kvriSet_16s_C3R(v, d, ds, r); }

// C1. The in-place forms pass the source-destination image as s and d.
template <class Op, bool InPlace, class T>
inline KvrStatus const_c1(const T* s, int ss, T v, T* d, int ds, KvriSize roi, int sf) {
  if constexpr (InPlace) {
    if (KvrStatus st = check_image(roi, {ds}, d)) return st;
  } else {
    if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  }
  if (Op::kMulZero && v == 0) return set_c1(T(0), d, ds, roi);
  if (sf == 0 && v == Op::kNeutral) {
    if constexpr (InPlace) return kvrStatusOk;
    else return copy_c1(s, ss, d, ds, roi);
  }
  const sfs::Variant var = sfs::choose(sf, Op::kRange);
  if (var == sfs::Variant::Zero) return set_c1(T(0), d, ds, roi);
  if (var == sfs::Variant::Bound && Op::kFillBound && v != 0) return set_c1(std::numeric_limits<T>::max(), d, ds, roi);
  const int k = sfs::arg(sf, var);
  if constexpr (InPlace) {
    for_rows(roi.height, [&](T* rd) { call_row(Op::rows_i, var, k, v, rd, roi.width); }, img(d, ds));
  } else {
    for_rows(roi.height, [&](const T* rs, T* rd) { call_row(Op::rows, var, k, rs, v, rd, roi.width); },
             img(s, ss), img(d, ds));
  }
  return kvrStatusOk;
}

// C3: the pattern holds 54 bytes of the period value[0], value[1], value[2].
template <class Op, bool InPlace, class T>
inline KvrStatus const_c3(const T* s, int ss, const T* v, T* d, int ds, KvriSize roi, int sf) {
  if constexpr (InPlace) {
    if (KvrStatus st = check_image(roi, {ds}, v, d)) return st;
  } else {
    if (KvrStatus st = check_image(roi, {ss, ds}, v, s, d)) return st;
  }
  constexpr int kEntries = 54 / int(sizeof(T));
  T pattern[kEntries];
  for (int i = 0; i < kEntries; ++i) pattern[i] = v[i % 3];
  const sfs::Variant var = sfs::choose(sf, Op::kRange);
  if (var == sfs::Variant::Zero) {
    const T zeros[3] = {0, 0, 0};
    return set_c3(zeros, d, ds, roi);
  }
  const int k = sfs::arg(sf, var);
  const size_t n = size_t(roi.width) * 3;
  // Runs are whole pixels, so each starts at pattern entry 0.
  if constexpr (InPlace) {
    for_rows(roi.height, [&](T* rd) {
      in_runs(n, 3, [&](size_t x, int len) { call_row(Op::c3_i, var, k, static_cast<const T*>(pattern), rd + x, len); });
    }, img(d, ds));
  } else {
    for_rows(roi.height, [&](const T* rs, T* rd) {
      in_runs(n, 3, [&](size_t x, int len) {
        call_row(Op::c3, var, k, rs + x, static_cast<const T*>(pattern), rd + x, len);
      });
    }, img(s, ss), img(d, ds));
  }
  return kvrStatusOk;
}

// AC4: samples 0..2 of each pixel with value[0..2], alpha untouched.
template <class Op, bool InPlace, class T>
inline KvrStatus const_ac4(const T* s, int ss, const T* v, T* d, int ds, KvriSize roi, int sf) {
  if constexpr (InPlace) {
    if (KvrStatus st = check_image(roi, {ds}, v, d)) return st;
    s = d;
    ss = ds;
  } else {
    if (KvrStatus st = check_image(roi, {ss, ds}, v, s, d)) return st;
  }
  const sfs::Variant var = sfs::choose(sf, Op::kRange);
  if (var == sfs::Variant::Zero) return zero_fill<AC4>(d, ds, roi);
  const int k = sfs::arg(sf, var);
  const T c[3] = {v[0], v[1], v[2]};
  sfs::with_variant(var, [&](auto V) {
    constexpr sfs::Variant kV = decltype(V)::value;
    const size_t w = size_t(roi.width);
    for_rows(roi.height, [&](const T* rs, T* rd) {
      each_channel<AC4>(w, [&](size_t x, int ch) { put(rd, x, sfs::apply<T, kV>(Op::exact(get(rs, x), c[ch]), k)); });
    }, img(s, ss), img(d, ds));
  });
  return kvrStatusOk;
}

}  // namespace kvr

// C1: the value by value; in place the value comes first.
#define KVR_CONST_SFS(name, Op)                                                                   \
  extern "C" KvrStatus name(const Op::T* pSrc, int srcStep, Op::T value, Op::T* pDst, int dstStep, \
                            KvriSize roiSize, int scaleFactor) {                                  \
    return kvr::const_c1<Op, false>(pSrc, srcStep, value, pDst, dstStep, roiSize, scaleFactor);   \
  }
#define KVR_CONST_SFS_INPLACE(name, Op)                                                           \
  extern "C" KvrStatus name(Op::T value, Op::T* pSrcDst, int srcDstStep, KvriSize roiSize,        \
                            int scaleFactor) {                                                    \
    return kvr::const_c1<Op, true>(static_cast<const Op::T*>(pSrcDst), srcDstStep, value, pSrcDst, \
                                   srcDstStep, roiSize, scaleFactor);                             \
  }
// C3 and AC4 (form = const_c3 or const_ac4): a pointer to three values.
#define KVR_CONSTS_SFS(name, Op, form)                                                            \
  extern "C" KvrStatus name(const Op::T* pSrc, int srcStep, const Op::T* value, Op::T* pDst,      \
                            int dstStep, KvriSize roiSize, int scaleFactor) {                     \
    return kvr::form<Op, false>(pSrc, srcStep, value, pDst, dstStep, roiSize, scaleFactor);       \
  }
#define KVR_CONSTS_SFS_INPLACE(name, Op, form)                                                    \
  extern "C" KvrStatus name(const Op::T* value, Op::T* pSrcDst, int srcDstStep, KvriSize roiSize, \
                            int scaleFactor) {                                                    \
    return kvr::form<Op, true>(static_cast<const Op::T*>(pSrcDst), srcDstStep, value, pSrcDst,    \
                               srcDstStep, roiSize, scaleFactor);                                 \
  }

#endif  // KVRI_FRAME_SCALED_CONST_H
