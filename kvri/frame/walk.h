// kvri/frame/walk.h: the frame every image function stands on: argument checks in the
// library's order, the row walk, the one-run short-cut for contiguous images, warning folding,
// the channel layouts, and one forwarding macro per signature shape.
//
// Check order of an image function: null pointers (-8), ROI size (width or height < 1, -6),
// steps (< 1, -14), then the family's own arguments, then allocations (-9). A step shorter
// than the row is accepted: rows then overlap and later rows overwrite earlier ones.
// Families that differ, one line each:
//   steps before size: logic, comparisons, count in range, box filter, mirror, ramp and test
//     images, shifts, MulScale, packed-spectrum multiply, moments, erode/dilate, text.
//   width first (C3 forms that run the C1 form on 3 x width, layout C3asC1): two-image scaled
//     and float Add/Sub/Mul, complex two-image Add/Sub/Mul (not Div), two-image logic and Not,
//     two-image MulScale, C3 noise.
//   plane pointers right after the pointer array, before the size: planar copies.
//   zero constant before the image checks: 32fc in-place AddC/SubC (returns 0), DivC_32fc_C1R
//     (returns 6), DivC_32f_C3R and the 32fc C3/AC4 DivC (-10 before the image pointers).
//   -13 before the null test: full-range scaling.
//
// Sizes: a row is width x samples-per-pixel samples and an image height x step bytes, products
// that do not fit 32 bits on x86_64. Every length and byte offset here is size_t or ptrdiff_t,
// and kernels that count in int are fed in runs (in_runs), so a ROI of 2^31 bytes or more is
// walked in full instead of being cut off by a wrapped product.
#ifndef KVRI_FRAME_WALK_H
#define KVRI_FRAME_WALK_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "kvr_types.h"
#include "common/check.h"
#include "common/unaligned.h"  // get, put: samples at any address

namespace kvr {

// ---- layouts -------------------------------------------------------------------------------
// kCh: samples per pixel in memory. kUsed: samples a function reads and writes; AC4 leaves the
// fourth (alpha) sample alone in every image, never reading or writing it. kWidthFirst: the C3
// form is the C1 form on 3 x width and tests the width before anything else.
struct C1 { static constexpr int kCh = 1, kUsed = 1; static constexpr bool kWidthFirst = false; };
struct C3 { static constexpr int kCh = 3, kUsed = 3; static constexpr bool kWidthFirst = false; };
struct C3asC1 { static constexpr int kCh = 3, kUsed = 3; static constexpr bool kWidthFirst = true; };
struct C4 { static constexpr int kCh = 4, kUsed = 4; static constexpr bool kWidthFirst = false; };
struct AC4 { static constexpr int kCh = 4, kUsed = 3; static constexpr bool kWidthFirst = false; };
template <class L> constexpr bool kAlpha = L::kUsed != L::kCh;

// byte_offset: p moved by `bytes` bytes (any sign).
template <class T> inline T* byte_offset(T* p, ptrdiff_t bytes) {
  using B = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
  return reinterpret_cast<T*>(reinterpret_cast<B*>(p) + bytes);
}
// next_row: for a walk that steps row by row, the pointer of row y (the row after p's) of an
// image of `height` rows; after the last row (y == height) p itself. A pointer one step past
// the last row is never formed: it lies outside the image and can wrap at the top of the
// 32-bit address space (a buffer ending within one step of 2^32).
template <class T, class I> inline T* next_row(T* p, ptrdiff_t step, I y, I height) {
  return y < height ? byte_offset(p, step) : p;
}

// ---- image operands --------------------------------------------------------------------------
// Img: a pointer to the first ROI sample and the row step in bytes.
template <class T> struct Img {
  T* p;
  int step;
  // row: the start of row y; the offset is formed in ptrdiff_t.
  T* row(int y) const { return byte_offset(p, ptrdiff_t(step) * y); }
  // next: to row y, the row after the current one, while the image has it (next_row).
  void next(int y, int height) { p = next_row(p, step, y, height); }
};
template <class T> inline Img<T> img(T* p, int step) { return Img<T>{p, step}; }

// ---- checks ----------------------------------------------------------------------------------
// check_image: null pointers -8, then size -6, then steps -14.
// Use: if (KvrStatus s = check_image(roi, {srcStep, dstStep}, pSrc, pDst)) return s;
template <class... P>
inline KvrStatus check_image(KvriSize roi, std::initializer_list<int> steps, const P*... p) {
  if (any_null(p...)) return kvrStatusNullPointer;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  for (int s : steps)
    if (s < 1) return kvrStatusBadStep;
  return kvrStatusOk;
}
// check_image_steps_first: null pointers -8, then steps -14, then size -6.
template <class... P>
inline KvrStatus check_image_steps_first(KvriSize roi, std::initializer_list<int> steps, const P*... p) {
  if (any_null(p...)) return kvrStatusNullPointer;
  for (int s : steps)
    if (s < 1) return kvrStatusBadStep;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  return kvrStatusOk;
}

// ---- lengths ---------------------------------------------------------------------------------
// Extent: the pixels walked: width pixels a row (size_t, so a contiguous ROI walked as one run
// of width x height pixels fits) and height rows.
struct Extent {
  size_t width;
  int height;
};
inline Extent extent(KvriSize roi) { return Extent{size_t(roi.width), roi.height}; }

// run_bytes: when every step equals rowBytes (the rows follow each other with no gap), the
// bytes of the whole ROI as one run; 0 when the rows are not contiguous or the run would not
// fit the address space. Products are formed in 64 bits.
inline size_t run_bytes(KvriSize roi, uint64_t rowBytes, std::initializer_list<int> steps) {
  for (int s : steps)
    if (uint64_t(s) != rowBytes) return 0;
  const uint64_t all = rowBytes * uint64_t(roi.height);  // rowBytes < 2^31, height < 2^31
  if (all > uint64_t(PTRDIFF_MAX)) return 0;
  return size_t(all);
}
// one_run: the extent to walk for a function with the one-run short-cut: the whole ROI as one
// row of width x height pixels when every step equals the row length of pixelBytes-byte
// pixels, else the ROI as it is.
inline Extent one_run(KvriSize roi, size_t pixelBytes, std::initializer_list<int> steps) {
  if (size_t all = run_bytes(roi, uint64_t(roi.width) * pixelBytes, steps)) return Extent{all / pixelBytes, 1};
  return extent(roi);
}

// in_runs: f(offset, len) over [0, n) samples in runs short enough that even their length in
// bytes (16-byte samples at most) fits an int, each a multiple of `granule` samples (a pixel
// or a pattern period), for the kernels that count in int.
constexpr size_t kMaxRun = size_t(1) << 26;
template <class F> inline void in_runs(size_t n, size_t granule, F&& f) {
  const size_t run = kMaxRun / granule * granule;
  for (size_t x = 0; x < n; x += run) f(x, int(n - x < run ? n - x : run));
}

// ---- the row walk ----------------------------------------------------------------------------
// for_rows: f(row pointers...) for each row from the first to the last; after each row every
// pointer advances by its own step (no advance after the last row).
template <class F, class... T> inline void for_rows(int height, F&& f, Img<T>... im) {
  for (int y = 0;;) {
    f(im.p...);
    if (++y == height) break;
    (im.next(y, height), ...);
  }
}

// Warning folding across rows, one rule per family: the first non-zero row status, the last
// non-zero one, or the status of the last row.
enum class Warn { First, LastNonZero, LastRow };
template <Warn W> inline KvrStatus fold(KvrStatus sofar, KvrStatus row) {
  if constexpr (W == Warn::First) return sofar ? sofar : row;
  else if constexpr (W == Warn::LastNonZero) return row ? row : sofar;
  else return row;
}
// for_rows_status: as for_rows with f returning a row status; every row runs, and the
// statuses are folded by W.
template <Warn W, class F, class... T> inline KvrStatus for_rows_status(int height, F&& f, Img<T>... im) {
  KvrStatus s = kvrStatusOk;
  for (int y = 0;;) {
    s = fold<W>(s, f(im.p...));
    if (++y == height) break;
    (im.next(y, height), ...);
  }
  return s;
}

// ---- samples as bits -------------------------------------------------------------------------
// move_sample: one sample copied as its bit pattern through an integer of its size, so a float
// never passes through the x87 unit (a signalling NaN would come out quiet).
template <size_t N> struct UIntOf;
template <> struct UIntOf<1> { using type = uint8_t; };
template <> struct UIntOf<2> { using type = uint16_t; };
template <> struct UIntOf<4> { using type = uint32_t; };
template <> struct UIntOf<8> { using type = uint64_t; };
template <class T> inline void move_sample(const T* s, T* d) {
  typename UIntOf<sizeof(T)>::type b;
  std::memcpy(&b, s, sizeof b);
  std::memcpy(d, &b, sizeof b);
}

// ---- element-wise walks by layout ------------------------------------------------------------
// each_colour: f(x) for the index x of every sample that layout L uses in a row of `width`
// pixels (AC4: samples 0..2 of each pixel; others: every sample).
template <class L, class F> inline void each_colour(size_t width, F&& f) {
  if constexpr (kAlpha<L>) {
    for (size_t px = 0; px < width * L::kCh; px += L::kCh)
      for (int c = 0; c < L::kUsed; ++c) f(px + size_t(c));
  } else {
    for (size_t x = 0; x < width * L::kCh; ++x) f(x);
  }
}
// each_channel: f(x, c) for every used sample of a row of `width` pixels and its channel c.
template <class L, class F> inline void each_channel(size_t width, F&& f) {
  for (size_t px = 0; px < width * L::kCh; px += L::kCh)
    for (int c = 0; c < L::kUsed; ++c) f(px + size_t(c), c);
}

// Ops. A per-sample Op names its sample type T and provides the calls its shapes use:
//   static void one(const T* a, const T* b, T* d)        two operands (also in place, d == b)
//   static void one_c(const T* x, const T* v, T* d)      a sample and its channel's constant
//   static void one(const T* s, T* d)                    one operand (copies, AC4 rows)
//   static void row(..., int len)                        the same over len samples (C1/C3/C4)
//   static constexpr bool kOneRun                        contiguous rows walked as one run
// EachSample gives an Op the plain rows of its per-sample calls. Rows read each sample before
// they write it, so in-place calls (d == b) are exact.
// Four samples a round keep the loop overhead off per-sample ops such as x87 loads and
// stores; the order of the samples is unchanged.
template <class Op> struct EachSample {
  template <class T> static void row(const T* a, const T* b, T* d, int len) {
    int x = 0;
    for (; x + 4 <= len; x += 4) {
      Op::one(a + x, b + x, d + x);
      Op::one(a + x + 1, b + x + 1, d + x + 1);
      Op::one(a + x + 2, b + x + 2, d + x + 2);
      Op::one(a + x + 3, b + x + 3, d + x + 3);
    }
    for (; x < len; ++x) Op::one(a + x, b + x, d + x);
  }
  template <class T> static void row_c(const T* s, const T* v, T* d, int len) {
    int x = 0;
    for (; x + 4 <= len; x += 4) {
      Op::one_c(s + x, v, d + x);
      Op::one_c(s + x + 1, v, d + x + 1);
      Op::one_c(s + x + 2, v, d + x + 2);
      Op::one_c(s + x + 3, v, d + x + 3);
    }
    for (; x < len; ++x) Op::one_c(s + x, v, d + x);
  }
  // row_c3: len samples of C3 rows (a multiple of 3), sample x with constant v[x mod 3].
  template <class T> static void row_c3(const T* s, const T* v, T* d, int len) {
    for (int x = 0; x < len; x += 3) {
      Op::one_c(s + x, v, d + x);
      Op::one_c(s + x + 1, v + 1, d + x + 1);
      Op::one_c(s + x + 2, v + 2, d + x + 2);
    }
  }
};

// walk1 / walk2: the element-wise walk of one or two sources and a destination in layout L,
// with row(src rows..., dst row, len) for C1/C3/C4 rows (in int-sized runs) and one(src
// samples..., dst sample) for the colour samples of AC4 rows.
template <class L, class T, class U, class Row, class One>
inline void walk1(Img<const T> s, Img<U> d, Extent e, Row&& row, One&& one) {
  const size_t w = e.width;
  if constexpr (kAlpha<L>) {
    for_rows(e.height, [&](const T* rs, U* rd) { each_colour<L>(w, [&](size_t x) { one(rs + x, rd + x); }); }, s, d);
  } else {
    for_rows(e.height, [&](const T* rs, U* rd) {
      in_runs(w * L::kCh, L::kCh, [&](size_t x, int len) { row(rs + x, rd + x, len); });
    }, s, d);
  }
}
template <class L, class T, class Row, class One>
inline void walk2(Img<const T> a, Img<const T> b, Img<T> d, Extent e, Row&& row, One&& one) {
  const size_t w = e.width;
  if constexpr (kAlpha<L>) {
    for_rows(e.height, [&](const T* ra, const T* rb, T* rd) {
      each_colour<L>(w, [&](size_t x) { one(ra + x, rb + x, rd + x); });
    }, a, b, d);
  } else {
    for_rows(e.height, [&](const T* ra, const T* rb, T* rd) {
      in_runs(w * L::kCh, 1, [&](size_t x, int len) { row(ra + x, rb + x, rd + x, len); });
    }, a, b, d);
  }
}

// unary_rows: walk1 with Op::row and Op::one.
template <class Op, class L, class T> inline void unary_rows(Img<const T> s, Img<T> d, Extent e) {
  walk1<L>(s, d, e, [](const T* rs, T* rd, int len) { Op::row(rs, rd, len); },
           [](const T* xs, T* xd) { Op::one(xs, xd); });
}

// fill_rows: a destination and one value per used channel. C1/C3/C4 pass each row to
// Op::row(v, d, samples) (runs are whole pixels); AC4 writes v[0..2] and leaves alpha alone.
template <class Op, class L, class T> inline void fill_rows(const T* v, Img<T> d, Extent e) {
  const size_t w = e.width;
  if constexpr (kAlpha<L>) {
    for_rows(e.height, [w, v](T* rd) {
      each_channel<L>(w, [&](size_t x, int c) { move_sample(v + c, rd + x); });
    }, d);
  } else {
    for_rows(e.height, [w, v](T* rd) {
      in_runs(w * L::kCh, L::kCh, [&](size_t x, int len) { Op::row(v, rd + x, len); });
    }, d);
  }
}

// binary_rows: walk2 with Op::row and Op::one (d may be b: in place).
template <class Op, class L, class T>
inline void binary_rows(Img<const T> a, Img<const T> b, Img<T> d, Extent e) {
  walk2<L>(a, b, d, e, [](const T* ra, const T* rb, T* rd, int len) { Op::row(ra, rb, rd, len); },
           [](const T* xa, const T* xb, T* xd) { Op::one(xa, xb, xd); });
}

// constant_rows: a source, a destination and one constant per channel (v[0..kUsed-1]); C1
// passes rows to Op::row_c, C3 to Op::row_c3, the others run Op::one_c per sample with its
// channel's constant.
template <class Op, class L, class T>
inline void constant_rows(Img<const T> s, const T* v, Img<T> d, Extent e) {
  const size_t w = e.width;
  if constexpr (L::kCh == 1) {
    for_rows(e.height, [w, v](const T* rs, T* rd) {
      in_runs(w, 1, [&](size_t x, int len) { Op::row_c(rs + x, v, rd + x, len); });
    }, s, d);
  } else if constexpr (L::kCh == 3) {
    for_rows(e.height, [w, v](const T* rs, T* rd) {
      in_runs(w * 3, 3, [&](size_t x, int len) { Op::row_c3(rs + x, v, rd + x, len); });
    }, s, d);
  } else {
    for_rows(e.height, [w, v](const T* rs, T* rd) {
      each_channel<L>(w, [&](size_t x, int c) { Op::one_c(rs + x, v + c, rd + x); });
    }, s, d);
  }
}

// ---- forms: the checks and the walk of each signature shape ---------------------------------
// A source and a destination. With Op::kOneRun, contiguous rows run as one.
template <class Op, class L, class T> inline KvrStatus unary_form(const T* s, int ss, T* d, int ds, KvriSize roi) {
  if constexpr (L::kWidthFirst)
    if (roi.width < 1) return kvrStatusBadSize;
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  Extent e = extent(roi);
  if constexpr (Op::kOneRun) e = one_run(roi, sizeof(T) * L::kCh, {ss, ds});
  unary_rows<Op, L, T>(img(s, ss), img(d, ds), e);
  return kvrStatusOk;
}
// A value per used channel (C1 forms pass the address of their value) and a destination.
template <class Op, class L, class T> inline KvrStatus fill_form(const T* v, T* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {ds}, d, v)) return st;
  Extent e = extent(roi);
  if constexpr (Op::kOneRun) e = one_run(roi, sizeof(T) * L::kCh, {ds});
  fill_rows<Op, L, T>(v, img(d, ds), e);
  return kvrStatusOk;
}
// Two sources and a destination.
template <class Op, class L, class T>
inline KvrStatus binary_form(const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi) {
  if constexpr (L::kWidthFirst)
    if (roi.width < 1) return kvrStatusBadSize;
  if (KvrStatus s = check_image(roi, {as, bs, ds}, a, b, d)) return s;
  binary_rows<Op, L, T>(img(a, as), img(b, bs), img(d, ds), extent(roi));
  return kvrStatusOk;
}
// A source and a source-destination image (second operand and destination).
template <class Op, class L, class T>
inline KvrStatus inplace_form(const T* a, int as, T* bd, int bds, KvriSize roi) {
  if constexpr (L::kWidthFirst)
    if (roi.width < 1) return kvrStatusBadSize;
  if (KvrStatus s = check_image(roi, {as, bds}, a, bd)) return s;
  binary_rows<Op, L, T>(img(a, as), img(static_cast<const T*>(bd), bds), img(bd, bds), extent(roi));
  return kvrStatusOk;
}
// A source, one constant per channel (by pointer; C1 forms pass the address of their value),
// and a destination. The value array is tested first.
template <class Op, class L, class T>
inline KvrStatus constant_form(const T* s, int ss, const T* v, T* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {ss, ds}, v, s, d)) return st;
  constant_rows<Op, L, T>(img(s, ss), v, img(d, ds), extent(roi));
  return kvrStatusOk;
}
template <class Op, class L, class T>
inline KvrStatus constant_inplace_form(const T* v, T* sd, int sds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {sds}, v, sd)) return st;
  constant_rows<Op, L, T>(img(static_cast<const T*>(sd), sds), v, img(sd, sds), extent(roi));
  return kvrStatusOk;
}

}  // namespace kvr

// ---- one forwarding macro per signature shape ----------------------------------------------
// Each takes the full exported name, the Op (which names its sample type T) and the layout,
// and defines the exported function as a one-line call of its form.
#define KVR_UNARY(name, Op, L)                                                                   \
  extern "C" KvrStatus name(const Op::T* pSrc, int srcStep, Op::T* pDst, int dstStep,           \
                            KvriSize roiSize) {                                                 \
    return kvr::unary_form<Op, L, Op::T>(pSrc, srcStep, pDst, dstStep, roiSize);               \
  }
// Fills: C1 takes the value by value, the others a pointer to one value per channel.
#define KVR_FILL(name, Op, L)                                                                    \
  extern "C" KvrStatus name(Op::T value, Op::T* pDst, int dstStep, KvriSize roiSize) {         \
    return kvr::fill_form<Op, L, Op::T>(&value, pDst, dstStep, roiSize);                       \
  }
#define KVR_FILLS(name, Op, L)                                                                   \
  extern "C" KvrStatus name(const Op::T* value, Op::T* pDst, int dstStep, KvriSize roiSize) {  \
    return kvr::fill_form<Op, L, Op::T>(value, pDst, dstStep, roiSize);                        \
  }
#define KVR_BINARY(name, Op, L)                                                                  \
  extern "C" KvrStatus name(const Op::T* pSrc1, int src1Step, const Op::T* pSrc2, int src2Step, \
                            Op::T* pDst, int dstStep, KvriSize roiSize) {                        \
    return kvr::binary_form<Op, L, Op::T>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep,     \
                                          roiSize);                                             \
  }
#define KVR_INPLACE(name, Op, L)                                                                 \
  extern "C" KvrStatus name(const Op::T* pSrc, int srcStep, Op::T* pSrcDst, int srcDstStep,     \
                            KvriSize roiSize) {                                                 \
    return kvr::inplace_form<Op, L, Op::T>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize);       \
  }
// C1 constant forms: the value by value.
#define KVR_CONST(name, Op, L)                                                                   \
  extern "C" KvrStatus name(const Op::T* pSrc, int srcStep, Op::T value, Op::T* pDst,           \
                            int dstStep, KvriSize roiSize) {                                    \
    return kvr::constant_form<Op, L, Op::T>(pSrc, srcStep, &value, pDst, dstStep, roiSize);    \
  }
#define KVR_CONST_INPLACE(name, Op, L)                                                           \
  extern "C" KvrStatus name(Op::T value, Op::T* pSrcDst, int srcDstStep, KvriSize roiSize) {   \
    return kvr::constant_inplace_form<Op, L, Op::T>(&value, pSrcDst, srcDstStep, roiSize);     \
  }
// C3/AC4 constant forms: a pointer to one value per colour channel.
#define KVR_CONSTS(name, Op, L)                                                                  \
  extern "C" KvrStatus name(const Op::T* pSrc, int srcStep, const Op::T* value, Op::T* pDst,    \
                            int dstStep, KvriSize roiSize) {                                    \
    return kvr::constant_form<Op, L, Op::T>(pSrc, srcStep, value, pDst, dstStep, roiSize);     \
  }
#define KVR_CONSTS_INPLACE(name, Op, L)                                                          \
  extern "C" KvrStatus name(const Op::T* value, Op::T* pSrcDst, int srcDstStep,                 \
                            KvriSize roiSize) {                                                 \
    return kvr::constant_inplace_form<Op, L, Op::T>(value, pSrcDst, srcDstStep, roiSize);      \
  }

#endif  // KVRI_FRAME_WALK_H
