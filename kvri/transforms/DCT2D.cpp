// kvri/transforms/DCT2D.cpp: kvriDCT*_32f, the orthonormal two-dimensional DCT (DCT-II forward,
// DCT-III inverse) of float images of any size: rows, then columns, with 1-D DCT records; an 8 x 8
// image goes through the 8x8 block kernels.
#include <cstring>

#include "kvri_transforms.h"
#include "kvrs.h"
#include "kvri/transforms/frame2d.h"
#include "common/malloc.h"

namespace kvr {
namespace {

// Builds, sizes, frees and runs the records behind the two-dimensional float DCT, with the
// direction fixed at compile time by Inv. An init call plans for one image size and stores the
// work buffer size in the record; the transform calls then read width, height and buffer size from
// that record. Dct1d supplies what differs between the directions, so the templates below are
// written once. The extern "C" functions at the end only choose the direction and the pixel
// layout.
template <bool Inv> struct Dct1d;
template <> struct Dct1d<false> {
  using Rec = DCTFwdSpec_32f;
  // Each direction has its own tag, which init stores and which the free, size and transform paths
  // pass to their record checks.
  static constexpr int32_t kTag = kvrTagDct2dFwd32f;
  static KvrStatus init(Rec** p, int n, KvrHint h) { return kvrsDCTFwdInitAlloc_32f(p, n, h); }
  static void size(const Rec* p, int* s) { kvrsDCTFwdGetBufSize_32f(p, s); }
  static void release(Rec* p) { kvrsDCTFwdFree_32f(p); }
  static constexpr auto line = t2d::dct_fwd;
  static constexpr auto block = kvriDCT8x8Fwd_32f_C1;
};
template <> struct Dct1d<true> {
  using Rec = DCTInvSpec_32f;
  static constexpr int32_t kTag = kvrTagDct2dInv32f;
  static KvrStatus init(Rec** p, int n, KvrHint h) { return kvrsDCTInvInitAlloc_32f(p, n, h); }
  static void size(const Rec* p, int* s) { kvrsDCTInvGetBufSize_32f(p, s); }
  static void release(Rec* p) { kvrsDCTInvFree_32f(p); }
  static constexpr auto line = t2d::dct_inv;
  static constexpr auto block = kvriDCT8x8Inv_32f_C1;
};

// The record of both directions; one 1-D record serves rows and columns of a square size, and the
// 8 x 8 size has none.
template <bool Inv> struct Dct2d {
  // bufSize is in bytes. is8x8 is 1 only for the 8 x 8 size, and then row and col are both null.
  int32_t tag, width, height, hint, bufSize, is8x8;
  typename Dct1d<Inv>::Rec* row;
  // Null for a square size too, where transform uses row for the columns as well.
  typename Dct1d<Inv>::Rec* col;
};

// Must cope with a half-built record: init can fail after row is made and before col is, hence the
// null tests.
template <bool Inv> void release(Dct2d<Inv>* r) {
  if (r->row) Dct1d<Inv>::release(r->row);
  if (r->col) Dct1d<Inv>::release(r->col);
  r->tag = 0;
  aligned_free(r);
}

template <bool Inv, class Out> KvrStatus init(Out** pp, KvriSize roi, KvrHint hint) {
  using D = Dct1d<Inv>;
  if (!pp) return kvrStatusNullPointer;
  const int W = roi.width, H = roi.height;
  if (W < 1 || H < 1) return kvrStatusBadSize;
  auto* raw = static_cast<Dct2d<Inv>*>(aligned_alloc_bytes(sizeof(Dct2d<Inv>)));
  if (!raw) return kvrStatusOutOfMemory;
  // The zeroing has to come before the guard below is set up: release reads row and col, and is8x8
  // must be 0 for the other sizes.
  std::memset(raw, 0, sizeof(*raw));
  raw->tag = D::kTag, raw->width = W, raw->height = H, raw->hint = hint;
  Building<Dct2d<Inv>, release<Inv>> r(raw);
  // This size returns before any 1-D record is made, so transform has to branch on is8x8 before it
  // reaches the row and column lines.
  if (W == 8 && H == 8) {
    r->is8x8 = 1;
    // 12 * 64 + 16 = 784 bytes, of which the planes take 768; a one-channel image uses at most the
    // first 256.
    r->bufSize = 12 * W * H + 16;  // three planes of 64 floats
    return r.publish(pp);
  }
  // Turns away sizes whose 16 bytes per sample are already too much, before the 1-D sizes are
  // asked for. The products are 64-bit because 16 * W leaves the int range from W = 134217728 on.
  if (t2d::buffer_size({16 * int64_t(W), 16 * int64_t(H)}) < 0) return kvrStatusOutOfMemory;
  // The whole size first: the row and column records and the buffer their sizes give.
  const RecordSize nw = kvrs_dctSize(W, hint), nh = W != H ? kvrs_dctSize(H, hint) : RecordSize{0, nw.buf};
  // Tested before either 1-D record is allocated. For a square size nh adds no heap, as no second
  // record will be made, and repeats the buffer size of nw.
  if (t2d::buffer_size({nw.buf + 16 * int64_t(W), nh.buf + 16 * int64_t(H)}) < 0 || !heap_can_give(nw.heap + nh.heap))
    return kvrStatusOutOfMemory;
  int bW = 0, bH = 0;
  if (KvrStatus st = D::init(&r->row, W, hint)) return st;
  D::size(r->row, &bW);
  int64_t size;
  if (W == H) {
    size = t2d::buffer_size({bW + 16 * int64_t(W)});
  } else {
    if (KvrStatus st = D::init(&r->col, H, hint)) return st;
    D::size(r->col, &bH);
    size = t2d::buffer_size({bW + 16 * int64_t(W), bH + 16 * int64_t(H)});
  }
  // A negative size means the buffer cannot be described, so it is tested before the narrowing to
  // int32_t.
  if (size < 0) return kvrStatusOutOfMemory;
  r->bufSize = int32_t(size);
  return r.publish(pp);
}

template <bool Inv> KvrStatus free_rec(void* p) { return free_record<Dct2d<Inv>>(p, Dct1d<Inv>::kTag, release<Inv>); }
template <bool Inv> KvrStatus size_of(const void* p, int* pSize) {
  return record_size<Dct2d<Inv>>(p, pSize, Dct1d<Inv>::kTag);
}

// Takes one of three routes: the block kernel directly on the caller's memory, the block kernel
// through the work buffer, or the general row and column passes.
template <bool Inv>
KvrStatus transform(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, const void* pSpec, Kvr8u* pBuffer,
                    t2d::Pix px) {
  using D = Dct1d<Inv>;
  // The record's fields may be read only after this check has passed.
  if (KvrStatus st = t2d::check<Dct2d<Inv>>(pSpec, D::kTag, pSrc, pDst, srcStep, dstStep)) return st;
  const auto* r = static_cast<const Dct2d<Inv>*>(pSpec);
  // A contiguous one-channel 8 x 8 block needs no buffer, so no allocation can fail for it.
  if (r->is8x8 && px.ch == 1 && srcStep == 32 && dstStep == 32) {
    D::block(pSrc, pDst);
    return kvrStatusOk;
  }
  Work w(r->bufSize, pBuffer);
  if (!w.ok()) return kvrStatusOutOfMemory;
  const Kvr8u* src = reinterpret_cast<const Kvr8u*>(pSrc);
  Kvr8u* dst = reinterpret_cast<Kvr8u*>(pDst);
  if (r->is8x8) {
    float* b = w.as<float>();
    if (px.ch == 1) {
      const float* s = pSrc;
      // Rows are gathered into b only when they are not contiguous; otherwise the kernel reads the
      // source itself.
      if (srcStep != 32) {
        for (int y = 0; y < 8; ++y) std::memcpy(b + 8 * y, src + ptrdiff_t(srcStep) * y, 32);
        s = b;
      }
      if (dstStep == 32) {
        D::block(s, pDst);
      } else {
        // When neither step is 32, s is b as well and the kernel runs in place; the rows are then
        // spread out to dstStep.
        D::block(s, b);
        for (int y = 0; y < 8; ++y) std::memcpy(dst + ptrdiff_t(dstStep) * y, b + 8 * y, 32);
      }
      return kvrStatusOk;
    }
    // Three planes of 64 floats, channel c at byte 256c, each transformed in place.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        for (int c = 0; c < 3; ++c) std::memcpy(b + 64 * c + 8 * y + x, src + ptrdiff_t(srcStep) * y + x * px.bytes + 4 * c, 4);
    // All samples were gathered before this point, so the destination may be the source image.
    // Sample y = 1, x = 2, c = 1, for example, sits at float 64 + 8 + 2 = 74 of b.
    for (int c = 0; c < 3; ++c) D::block(b + 64 * c, b + 64 * c);
    // Only channels 0 to 2 are written back, so a fourth sample in a destination pixel keeps its
    // value.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        for (int c = 0; c < 3; ++c) std::memcpy(dst + ptrdiff_t(dstStep) * y + x * px.bytes + 4 * c, b + 64 * c + 8 * y + x, 4);
    return kvrStatusOk;
  }
  const t2d::Call c{src, srcStep, dst, dstStep, r->width, r->height, w.get()};
  // A null col means a square size, whose single record serves both passes.
  const t2d::Line row{D::line, r->row}, col{D::line, r->col ? r->col : r->row};
  // Both directions make this same call; the inverse differs only in the D::line function and the
  // record that row and col carry.
  return t2d::real_fwd_2d(c, px, row, col, col, false);
}

}  // namespace
}  // namespace kvr

using kvr::t2d::kPixAC4;
using kvr::t2d::kPixC1;
using kvr::t2d::kPixC3;

extern "C" {

// roiSize is settled here for good: the transform calls take no size and use the record's.
KvrStatus kvriDCTFwdInitAlloc_32f(DCT2DFwdSpec_32f** ppSpec, KvriSize roiSize, KvrHint hint) {
  return kvr::init<false>(ppSpec, roiSize, hint);
}
KvrStatus kvriDCTInvInitAlloc_32f(DCT2DInvSpec_32f** ppSpec, KvriSize roiSize, KvrHint hint) {
  return kvr::init<true>(ppSpec, roiSize, hint);
}
// The size does not depend on the pixel layout, so one record and one buffer size serve the C1, C3
// and AC4 calls.
KvrStatus kvriDCTFwdGetBufSize_32f(const DCT2DFwdSpec_32f* pSpec, int* pSize) { return kvr::size_of<false>(pSpec, pSize); }
KvrStatus kvriDCTInvGetBufSize_32f(const DCT2DInvSpec_32f* pSpec, int* pSize) { return kvr::size_of<true>(pSpec, pSize); }
KvrStatus kvriDCTFwdFree_32f(DCT2DFwdSpec_32f* pSpec) { return kvr::free_rec<false>(pSpec); }
KvrStatus kvriDCTInvFree_32f(DCT2DInvSpec_32f* pSpec) { return kvr::free_rec<true>(pSpec); }
KvrStatus kvriDCTFwd_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                             const DCT2DFwdSpec_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::transform<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC1);
}
KvrStatus kvriDCTFwd_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                             const DCT2DFwdSpec_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::transform<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC3);
}
KvrStatus kvriDCTFwd_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                              const DCT2DFwdSpec_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::transform<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixAC4);
}
// Needs a record from kvriDCTInvInitAlloc_32f, since the inverse tag is the one handed to the
// check.
KvrStatus kvriDCTInv_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                             const DCT2DInvSpec_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::transform<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC1);
}
KvrStatus kvriDCTInv_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                             const DCT2DInvSpec_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::transform<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC3);
}
KvrStatus kvriDCTInv_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                              const DCT2DInvSpec_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::transform<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixAC4);
}

}  // extern "C"
