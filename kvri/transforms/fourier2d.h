// kvri/transforms/fourier2d.h: the records and transforms shared by the two-dimensional FFT and
// DFT: a family gives its 1-D record types, their calls and how a size is given (an order or a
// length); the record layout, the creation order, the buffer sizes and the passes are common.
#ifndef KVRI_TRANSFORMS_FOURIER2D_H
#define KVRI_TRANSFORMS_FOURIER2D_H

#include <cstring>

#include "kvri_transforms.h"
#include "kvrs.h"
#include "kvri/transforms/frame2d.h"
#include "common/malloc.h"

namespace kvr {

// Complex and real records of one family: the tag, the two sizes as the caller gave them (orders
// or lengths), the hint, the buffer size, then the 1-D records. One record of a kind serves rows
// and columns of equal sizes (the column field then stays null).
template <class F> struct Fourier2dC {
  int32_t tag, sizeX, sizeY, hint, bufSize;
  typename F::C* row;
  typename F::C* col;
};
template <class F> struct Fourier2dR {
  int32_t tag, sizeX, sizeY, hint, bufSize;
  typename F::C* colPair;
  typename F::R* row;
  typename F::R* colReal;
};

template <class F> struct Fourier2d {
  using RecC = Fourier2dC<F>;
  using RecR = Fourier2dR<F>;

  static void release_c(RecC* r) {
    r->tag = 0;
    if (r->row) F::freeC(r->row);
    if (r->col) F::freeC(r->col);
    aligned_free(r);
  }
  static void release_r(RecR* r) {
    r->tag = 0;
    if (r->colPair) F::freeC(r->colPair);
    if (r->row) F::freeR(r->row);
    if (r->colReal) F::freeR(r->colReal);
    aligned_free(r);
  }

  template <class Rec> static Rec* new_record(int32_t tag, int sx, int sy, KvrHint hint) {
    Rec* r = static_cast<Rec*>(aligned_alloc_bytes(sizeof(Rec)));
    if (!r) return nullptr;
    std::memset(r, 0, sizeof(Rec));
    r->tag = tag, r->sizeX = sx, r->sizeY = sy, r->hint = hint;
    return r;
  }

  template <class Out> static KvrStatus init_c(Out** pp, int sx, int sy, int flag, KvrHint hint) {
    if (!pp) return kvrStatusNullPointer;
    if (KvrStatus st = F::check_sizes(sx, sy)) return st;
    const int64_t W = F::length(sx), H = F::length(sy);
    RecC* raw = new_record<RecC>(F::kTagC, sx, sy, hint);
    if (!raw) return kvrStatusOutOfMemory;
    Building<RecC, release_c> r(raw);
    // Sizes whose gathered vectors alone would not fit the 32-bit buffer size are refused first.
    if (t2d::buffer_size({8 * W, 32 * H}) < 0) return kvrStatusOutOfMemory;
    // The whole size first: the row and column records and the buffer their sizes give.
    const RecordSize nx = F::needC(sx), ny = sx != sy ? F::needC(sy) : RecordSize{0, nx.buf};
    if (t2d::buffer_size({nx.buf + 8 * W, ny.buf + 32 * H}) < 0 || !heap_can_give(nx.heap + ny.heap))
      return kvrStatusOutOfMemory;
    int bX = 0, bY = 0;
    if (KvrStatus st = F::initC(&r->row, sx, flag, hint)) return st;
    F::sizeC(r->row, &bX);
    bY = bX;
    if (sx != sy) {
      if (KvrStatus st = F::initC(&r->col, sy, flag, hint)) return st;
      F::sizeC(r->col, &bY);
    }
    const int64_t size = t2d::buffer_size({bX + 8 * W, bY + 32 * H});
    if (size < 0) return kvrStatusOutOfMemory;
    r->bufSize = int32_t(size);
    return r.publish(pp);
  }

  template <class Out> static KvrStatus init_r(Out** pp, int sx, int sy, int flag, KvrHint hint) {
    if (!pp) return kvrStatusNullPointer;
    if (KvrStatus st = F::check_sizes(sx, sy)) return st;
    const int64_t W = F::length(sx), H = F::length(sy);
    RecR* raw = new_record<RecR>(F::kTagR, sx, sy, hint);
    if (!raw) return kvrStatusOutOfMemory;
    Building<RecR, release_r> r(raw);
    if (t2d::buffer_size({12 * W, 32 * H}) < 0) return kvrStatusOutOfMemory;
    const RecordSize rx = F::needR(sx), ry = sx != sy ? F::needR(sy) : RecordSize{0, rx.buf}, cy = F::needC(sy);
    if (t2d::buffer_size({rx.buf + 12 * W, ry.buf + 12 * H, cy.buf + 32 * H}) < 0 ||
        !heap_can_give(rx.heap + ry.heap + cy.heap))
      return kvrStatusOutOfMemory;
    int bRx = 0, bRy = 0, bC = 0;
    if (KvrStatus st = F::initR(&r->row, sx, flag, hint)) return st;
    F::sizeR(r->row, &bRx);
    bRy = bRx;
    if (sx != sy) {
      if (KvrStatus st = F::initR(&r->colReal, sy, flag, hint)) return st;
      F::sizeR(r->colReal, &bRy);
    }
    if (KvrStatus st = F::initC(&r->colPair, sy, flag, hint)) return st;
    F::sizeC(r->colPair, &bC);
    const int64_t size = t2d::buffer_size({bRx + 12 * W, bRy + 12 * H, bC + 32 * H});
    if (size < 0) return kvrStatusOutOfMemory;
    r->bufSize = int32_t(size);
    return r.publish(pp);
  }

  static KvrStatus free_c(void* p) { return free_record<RecC>(p, F::kTagC, release_c); }
  static KvrStatus free_r(void* p) { return free_record<RecR>(p, F::kTagR, release_r); }
  static KvrStatus size_c(const void* p, int* s) { return record_size<RecC>(p, s, F::kTagC); }
  static KvrStatus size_r(const void* p, int* s) { return record_size<RecR>(p, s, F::kTagR); }

  template <bool Inv>
  static KvrStatus complex_c1(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pDst, int dstStep, const void* pSpec,
                              Kvr8u* pBuffer) {
    if (KvrStatus st = t2d::check<RecC>(pSpec, F::kTagC, pSrc, pDst, srcStep, dstStep)) return st;
    const RecC* r = static_cast<const RecC*>(pSpec);
    Work w(r->bufSize, pBuffer);
    if (!w.ok()) return kvrStatusOutOfMemory;
    const t2d::Call c{reinterpret_cast<const Kvr8u*>(pSrc), srcStep, reinterpret_cast<Kvr8u*>(pDst), dstStep,
                      int(F::length(r->sizeX)), int(F::length(r->sizeY)), w.get()};
    const auto fn = Inv ? F::inv_c : F::fwd_c;
    return t2d::complex_2d(c, t2d::Line{fn, r->row}, t2d::Line{fn, r->col ? r->col : r->row}, F::kTwoColumnsTogether);
  }

  template <bool Inv>
  static KvrStatus real(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, const void* pSpec,
                        Kvr8u* pBuffer, t2d::Pix px) {
    if (KvrStatus st = t2d::check<RecR>(pSpec, F::kTagR, pSrc, pDst, srcStep, dstStep)) return st;
    const RecR* r = static_cast<const RecR*>(pSpec);
    Work w(r->bufSize, pBuffer);
    if (!w.ok()) return kvrStatusOutOfMemory;
    const t2d::Call c{reinterpret_cast<const Kvr8u*>(pSrc), srcStep, reinterpret_cast<Kvr8u*>(pDst), dstStep,
                      int(F::length(r->sizeX)), int(F::length(r->sizeY)), w.get()};
    // Where the real column record is null (equal sizes) the row record serves the columns; so a
    // 1 x 1 image is a length-1 transform whichever test takes it.
    const void* colReal = r->colReal ? static_cast<const void*>(r->colReal) : r->row;
    if (!Inv)
      return t2d::real_fwd_2d(c, px, t2d::Line{F::fwd_pack, r->row}, t2d::Line{F::fwd_pack, colReal},
                              t2d::Line{F::fwd_c, r->colPair}, true);
    return t2d::real_inv_2d(c, px, t2d::Line{F::inv_pack, r->row}, t2d::Line{F::inv_pack, colReal},
                            t2d::Line{F::inv_c, r->colPair});
  }
};

}  // namespace kvr

#endif  // KVRI_TRANSFORMS_FOURIER2D_H
