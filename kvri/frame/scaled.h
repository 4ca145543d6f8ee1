// kvri/frame/scaled.h: the shapes of the scaled integer image arithmetic (names ending in
// Sfs): the choice of row kernel by scale factor, the zero fill above the useful range, the
// AC4 loops, and the forwarding macros.
//
// Every sample becomes saturate(round_half_even(r * 2^-sf)) over the exact result r of its
// operands. An Op of these families names its sample type T, its range (top: the largest sf
// at which some result is non-zero; low: the most negative sf still computed by shifting),
// exact(a, b) for r, and its one-channel row kernels in `rows` and `rows_i` (in place). Above
// the range the destination is filled with 0 without reading the sources, by the C1 fill
// (C1, C3) or the AC4 fill; C1 and C3 rows go to the kernel of the variant, one call per row
// (rows are never merged); AC4 rows compute samples 0..2 of each pixel in a loop of their own
// with the variant's rule, which gives what the C1 kernels give, and leave alpha alone.
#ifndef KVRI_FRAME_SCALED_H
#define KVRI_FRAME_SCALED_H

#include <type_traits>

#include "kvri/frame/copy_fill_rows.h"
#include "kvri/frame/walk.h"
#include "kvri_exchange.h"
#include "common/sfs.h"

namespace kvr {

// Row kernels of one operation and type, by variant: two sources and a destination, and in
// place (source, source-destination). pos takes sf, neg takes n = -sf.
template <class T> struct SfsRows {
  void (*plain)(const T*, const T*, T*, int);
  void (*half)(const T*, const T*, T*, int);
  void (*pos)(const T*, const T*, T*, int, int);
  void (*neg)(const T*, const T*, T*, int, int);
  void (*bound)(const T*, const T*, T*, int);
};
template <class T> struct SfsRowsI {
  void (*plain)(const T*, T*, int);
  void (*half)(const T*, T*, int);
  void (*pos)(const T*, T*, int, int);
  void (*neg)(const T*, T*, int, int);
  void (*bound)(const T*, T*, int);
};

// The zero fill: the C1 fill of 0 over every sample of the rows (C1, and C3 as C1 on 3 x
// width), or the AC4 fill of (0, 0, 0), which keeps alpha. Its status is returned.
inline KvrStatus set_ac4(const Kvr8u* v, Kvr8u* d, int ds, KvriSize roi) { return kvriSet_8u_AC4R(v, d, ds, roi); }
inline KvrStatus set_ac4(const Kvr16s* v, Kvr16s* d, int ds, KvriSize roi) { return kvriSet_16s_AC4R(v, d, ds, roi); }
template <class L, class T> inline KvrStatus zero_fill(T* d, int ds, KvriSize roi) {
  if constexpr (kAlpha<L>) {
    const T zeros[3] = {0, 0, 0};
    return set_ac4(zeros, d, ds, roi);
  } else {
    zero_rows(d, ds, size_t(roi.width) * L::kCh, roi.height);
    return kvrStatusOk;
  }
}

// Two sources and a destination.
template <class Op, class L, class T>
inline KvrStatus binary_sfs_form(const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi, int sf) {
  if constexpr (L::kWidthFirst)
    if (roi.width < 1) return kvrStatusBadSize;
  if (KvrStatus s = check_image(roi, {as, bs, ds}, a, b, d)) return s;
  const sfs::Variant v = sfs::choose(sf, Op::kRange);
  if (v == sfs::Variant::Zero) return zero_fill<L>(d, ds, roi);
  const int k = sfs::arg(sf, v);
  const auto& K = Op::rows;
  sfs::with_variant(v, [&](auto V) {
    constexpr sfs::Variant kV = decltype(V)::value;
    walk2<L>(img(a, as), img(b, bs), img(d, ds), extent(roi),
             [k, &K](const T* ra, const T* rb, T* rd, int len) {
               if constexpr (kV == sfs::Variant::Plain) K.plain(ra, rb, rd, len);
               else if constexpr (kV == sfs::Variant::Half) K.half(ra, rb, rd, len);
               else if constexpr (kV == sfs::Variant::Pos) K.pos(ra, rb, rd, len, k);
               else if constexpr (kV == sfs::Variant::Neg) K.neg(ra, rb, rd, len, k);
               else K.bound(ra, rb, rd, len);
             },
             [k](const T* xa, const T* xb, T* xd) {
               put(xd, 0, sfs::apply<T, kV>(Op::exact(get(xa, 0), get(xb, 0)), k));
             });
  });
  return kvrStatusOk;
}

// A source and a source-destination image (second operand and destination).
template <class Op, class L, class T>
inline KvrStatus inplace_sfs_form(const T* a, int as, T* bd, int bds, KvriSize roi, int sf) {
  if constexpr (L::kWidthFirst)
    if (roi.width < 1) return kvrStatusBadSize;
  if (KvrStatus s = check_image(roi, {as, bds}, a, bd)) return s;
  const sfs::Variant v = sfs::choose(sf, Op::kRange);
  if (v == sfs::Variant::Zero) return zero_fill<L>(bd, bds, roi);
  const int k = sfs::arg(sf, v);
  const auto& K = Op::rows_i;
  sfs::with_variant(v, [&](auto V) {
    constexpr sfs::Variant kV = decltype(V)::value;
    walk1<L>(img(a, as), img(bd, bds), extent(roi),
             [k, &K](const T* ra, T* rbd, int len) {
               if constexpr (kV == sfs::Variant::Plain) K.plain(ra, rbd, len);
               else if constexpr (kV == sfs::Variant::Half) K.half(ra, rbd, len);
               else if constexpr (kV == sfs::Variant::Pos) K.pos(ra, rbd, len, k);
               else if constexpr (kV == sfs::Variant::Neg) K.neg(ra, rbd, len, k);
               else K.bound(ra, rbd, len);
             },
             [k](const T* xa, T* xbd) {
               put(xbd, 0, sfs::apply<T, kV>(Op::exact(get(xa, 0), get(xbd, 0)), k));
             });
  });
  return kvrStatusOk;
}

}  // namespace kvr

#define KVR_BINARY_SFS(name, Op, L)                                                              \
  extern "C" KvrStatus name(const Op::T* pSrc1, int src1Step, const Op::T* pSrc2, int src2Step, \
                            Op::T* pDst, int dstStep, KvriSize roiSize, int scaleFactor) {      \
    return kvr::binary_sfs_form<Op, L, Op::T>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, \
                                              roiSize, scaleFactor);                            \
  }
#define KVR_INPLACE_SFS(name, Op, L)                                                             \
  extern "C" KvrStatus name(const Op::T* pSrc, int srcStep, Op::T* pSrcDst, int srcDstStep,     \
                            KvriSize roiSize, int scaleFactor) {                                \
    return kvr::inplace_sfs_form<Op, L, Op::T>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize,    \
                                               scaleFactor);                                    \
  }

#endif  // KVRI_FRAME_SCALED_H
