// kvri/exchange/Copy.cpp: kvriCopy_*, whole-pixel image copies; samples travel as bits.
#include "kvri_exchange.h"
#include "kvri/frame/copy_fill_rows.h"
#include "kvri/frame/walk.h"
#include "kvrs/exchange/kernels.h"

namespace kvr {

void owniCopy_8u_J3(const Kvr8u* pSrc, Kvr8u* pDst, int len) {
  if (len > 0) copy_bytes(pSrc, pDst, size_t(len));
}

// CopyPx: a C1/C3/C4 row is its bytes; an AC4 row copies samples 0..2 of each pixel as bits
// and leaves alpha unread and unwritten on both sides. Rows that are contiguous in both images
// (both steps equal to the row length) are one run; the bytes written are the same.
template <class S> struct CopyPx {
  using T = S;
  static constexpr bool kOneRun = true;
  static void row(const T* s, T* d, int len) {
    owniCopy_8u_J3(reinterpret_cast<const Kvr8u*>(s), reinterpret_cast<Kvr8u*>(d), len * int(sizeof(T)));
  }
  static void one(const T* s, T* d) { move_sample(s, d); }
};

}  // namespace kvr

KVR_UNARY(kvriCopy_8u_C1R, kvr::CopyPx<Kvr8u>, kvr::C1)
KVR_UNARY(kvriCopy_8u_C3R, kvr::CopyPx<Kvr8u>, kvr::C3)
KVR_UNARY(kvriCopy_8u_C4R, kvr::CopyPx<Kvr8u>, kvr::C4)
KVR_UNARY(kvriCopy_8u_AC4R, kvr::CopyPx<Kvr8u>, kvr::AC4)
KVR_UNARY(kvriCopy_16s_C1R, kvr::CopyPx<Kvr16s>, kvr::C1)
KVR_UNARY(kvriCopy_16s_C3R, kvr::CopyPx<Kvr16s>, kvr::C3)
KVR_UNARY(kvriCopy_16s_C4R, kvr::CopyPx<Kvr16s>, kvr::C4)
KVR_UNARY(kvriCopy_16s_AC4R, kvr::CopyPx<Kvr16s>, kvr::AC4)
KVR_UNARY(kvriCopy_32f_C1R, kvr::CopyPx<Kvr32f>, kvr::C1)
KVR_UNARY(kvriCopy_32f_C3R, kvr::CopyPx<Kvr32f>, kvr::C3)
KVR_UNARY(kvriCopy_32f_C4R, kvr::CopyPx<Kvr32f>, kvr::C4)
KVR_UNARY(kvriCopy_32f_AC4R, kvr::CopyPx<Kvr32f>, kvr::AC4)
