// kvri/transforms/frame2d.h: the frame of the two-dimensional transforms (FFT, DFT, DCT; complex
// and real; C1, C3, AC4): the check order, the work buffer, the pass order, the column gathering,
// the one-row and one-column cases, and the Pack2D layout of real spectra.
//
// A family gives its 1-D transforms as Lines (record plus call) and its record's size; the frame
// moves rows and columns. Rows of one-channel images go from source row to destination row; C3 and
// AC4 rows are split into three channel vectors in the buffer. Columns are gathered into contiguous
// vectors in the buffer (four at a time in one-channel images), transformed in place with the
// memory behind them as the 1-D work area, and scattered back. Only channels 0..2 of a pixel are
// ever addressed, so the alpha float of AC4 is never read or written.
//
// Pack2D of a real W x H image: column 0 (and column W-1 when W is even) holds the 1-D Pack of the
// spectrum column over v; columns 2u-1, 2u hold Re and Im of F(v, u) for u = 1..(W-1)/2.
#ifndef KVRI_TRANSFORMS_FRAME2D_H
#define KVRI_TRANSFORMS_FRAME2D_H

#include <cstddef>
#include <cstdint>

#include "kvr_types.h"
#include "kvri/frame/walk.h"
#include "kvrs/transforms/dft_record.h"

namespace kvr::t2d {

// A 1-D transform bound to its record: (record, source, destination, work area).
struct Line {
  KvrStatus (*fn)(const void* rec, const float* src, float* dst, Kvr8u* work);
  const void* rec;
  KvrStatus operator()(const float* s, float* d, Kvr8u* w) const { return fn(rec, s, d, w); }
};

// Pixel layouts of the real transforms: bytes per pixel and the channels transformed.
struct Pix {
  int bytes;
  int ch;
};
constexpr Pix kPixC1{4, 1}, kPixC3{12, 3}, kPixAC4{16, 3};

// The operands of one call.
struct Call {
  const Kvr8u* src;
  int srcStep;
  Kvr8u* dst;
  int dstStep;
  int W, H;
  Kvr8u* buf;  // aligned start of the work buffer
};

// The frame's checks, in order: record -8, tag -17 (before the image pointers), images -8, steps -14.
template <class Rec>
inline KvrStatus check(const void* pSpec, int32_t tag, const void* pSrc, const void* pDst, int srcStep, int dstStep) {
  if (!pSpec) return kvrStatusNullPointer;
  if (static_cast<const Rec*>(pSpec)->tag != tag) return kvrStatusSpecMismatch;
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  if (srcStep < 1 || dstStep < 1) return kvrStatusBadStep;
  return kvrStatusOk;
}

// Complex 2-D transform of Kvr32fc images: rows source to destination, then the columns in place,
// four at a time and the rest singly; `twoTogether` gathers the two columns of a width of 2 at once
// (the FFT's grouping).
KvrStatus complex_2d(const Call& c, Line row, Line col, bool twoTogether);
// Real forward into Pack2D (pairs = true) or the DCT (pairs = false: every column real).
KvrStatus real_fwd_2d(const Call& c, Pix px, Line row, Line colReal, Line colPair, bool pairs);
// Real inverse from Pack2D: columns source to destination, then the rows in place.
KvrStatus real_inv_2d(const Call& c, Pix px, Line row, Line colReal, Line colPair);

// The one-dimensional calls of the families, as Lines.
KvrStatus fft_fwd_c(const void* r, const float* s, float* d, Kvr8u* w);
KvrStatus fft_inv_c(const void* r, const float* s, float* d, Kvr8u* w);
KvrStatus fft_fwd_pack(const void* r, const float* s, float* d, Kvr8u* w);
KvrStatus fft_inv_pack(const void* r, const float* s, float* d, Kvr8u* w);
KvrStatus dft_fwd_c(const void* r, const float* s, float* d, Kvr8u* w);
KvrStatus dft_inv_c(const void* r, const float* s, float* d, Kvr8u* w);
KvrStatus dft_fwd_pack(const void* r, const float* s, float* d, Kvr8u* w);
KvrStatus dft_inv_pack(const void* r, const float* s, float* d, Kvr8u* w);
KvrStatus dct_fwd(const void* r, const float* s, float* d, Kvr8u* w);
KvrStatus dct_inv(const void* r, const float* s, float* d, Kvr8u* w);

// Buffer sizes: the largest need (each term a 1-D size plus the gathered vectors) plus 16 bytes
// for aligning a caller's buffer, computed in 64 bits; -1 when it does not fit the reported int.
inline int64_t buffer_size(std::initializer_list<int64_t> needs) {
  int64_t m = 0;
  for (int64_t n : needs) m = n > m ? n : m;
  m += 16;
  return m > kMaxBytes ? -1 : m;
}

}  // namespace kvr::t2d

#endif  // KVRI_TRANSFORMS_FRAME2D_H
