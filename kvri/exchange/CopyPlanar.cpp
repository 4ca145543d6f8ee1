// kvri/exchange/CopyPlanar.cpp: kvriCopy_* between interleaved pixels and separate planes.
#include "common/lanes.h"
#include "kvri_channel.h"
#include "kvri/exchange/planes_lanes.h"
#include "kvri/exchange/strided.h"

namespace kvr {
namespace {

// The plane pointers are tested right after the two image arguments, before the size, so a
// null plane gives -8 even with a bad size.
template <int CH, class A, class B, class P>
KvrStatus check_planar(const A* first, const B* second, const P* const* planes, KvriSize roi, int ss, int ds) {
  if (!first || !second) return kvrStatusNullPointer;
  for (int c = 0; c < CH; ++c)
    if (!planes[c]) return kvrStatusNullPointer;
  return check_image(roi, {ss, ds});
}

// Pixels to planes, row by row (or over the whole image when it is one run): blocks of 32
// pixels packed, the rest one pass per plane. Only the 8u forms take the short-cut, and only for sources under 160000 bytes
// (height x srcStep, formed in 64 bits).
template <class T, int CH> KvrStatus to_planes(const T* s, int ss, T* const* pl, int ds, KvriSize roi) {
  if (KvrStatus st = check_planar<CH>(s, pl, pl, roi, ss, ds)) return st;
  Extent e = extent(roi);
  if constexpr (sizeof(T) == 1)
    if (contiguous_as_one(roi, 1, CH, ss, ds) && int64_t(roi.height) * ss < 160000) e = Extent{e.width * size_t(roi.height), 1};
  for (int y = 0; y < e.height; ++y) {
    const Bits<T>* rs = as_bits(byte_offset(s, ptrdiff_t(ss) * y));
    Bits<T>* rp[CH];
    for (int c = 0; c < CH; ++c) rp[c] = as_bits(byte_offset(pl[c], ptrdiff_t(ds) * y));
    size_t x = 0;
#if KVR_LANES
    if constexpr (sizeof(T) == 1 && CH == 3) {  // AVX2 where the processor has it
      uint8_t* const p[3] = {rp[0], rp[1], rp[2]};
      x = lanes::deinterleave3_u8(rs, p, e.width);
    }
#endif
    if (e.width >= x + 32) {
      pk::Scope scope;
      for (; x + 32 <= e.width; x += 32) to_planes_block<T, CH, CH>(rs, rp, x);
    }
    for (int c = 0; c < CH; ++c) strided_row<CH, 1, 1>(rs + x * CH + size_t(c), rp[c] + x, e.width - x);
  }
  return kvrStatusOk;
}

// Planes to pixels: one pass over each row writing whole pixels, sample x of every plane in
// channel order; contiguous rows are one run at any size.
template <class T, int CH> KvrStatus from_planes(const T* const* pl, int ss, T* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_planar<CH>(pl, d, pl, roi, ss, ds)) return st;
  Extent e = extent(roi);
  if (contiguous_as_one(roi, sizeof(T), CH, ds, ss)) e = Extent{e.width * size_t(roi.height), 1};
  for (int y = 0; y < e.height; ++y) {
    const Bits<T>* rp[CH];
    for (int c = 0; c < CH; ++c) rp[c] = as_bits(byte_offset(pl[c], ptrdiff_t(ss) * y));
    Bits<T>* rd = as_bits(byte_offset(d, ptrdiff_t(ds) * y));
    size_t x = 0;
#if KVR_LANES
    if constexpr (sizeof(T) == 1 && CH == 3) {  // AVX2 where the processor has it
      const uint8_t* const p[3] = {rp[0], rp[1], rp[2]};
      x = lanes::interleave3_u8(p, rd, e.width);
    }
#endif
    if constexpr (sizeof(T) < 4)
      if (e.width >= x + 32) {
        pk::Scope scope;
        for (; x + 32 <= e.width; x += 32) from_planes_block<T, CH>(rp, rd, x);
      }
    for (; x < e.width; ++x)
      for (int c = 0; c < CH; ++c) put(rd, x * CH + size_t(c), get(rp[c], x));
  }
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

// One forwarder per exported name; the table is the list below.
#define KVR_TO_PLANES(name, T, CH)                                                                 \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* const pDst[CH], int dstStep, KvriSize roiSize) { \
    return kvr::to_planes<T, CH>(pSrc, srcStep, pDst, dstStep, roiSize);                          \
  }
#define KVR_FROM_PLANES(name, T, CH)                                                               \
  extern "C" KvrStatus name(const T* const pSrc[CH], int srcStep, T* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::from_planes<T, CH>(pSrc, srcStep, pDst, dstStep, roiSize);                        \
  }

KVR_TO_PLANES(kvriCopy_8u_C3P3R, Kvr8u, 3)
KVR_TO_PLANES(kvriCopy_8u_C4P4R, Kvr8u, 4)
KVR_FROM_PLANES(kvriCopy_8u_P3C3R, Kvr8u, 3)
KVR_FROM_PLANES(kvriCopy_8u_P4C4R, Kvr8u, 4)
KVR_TO_PLANES(kvriCopy_16s_C3P3R, Kvr16s, 3)
KVR_TO_PLANES(kvriCopy_16s_C4P4R, Kvr16s, 4)
KVR_FROM_PLANES(kvriCopy_16s_P3C3R, Kvr16s, 3)
KVR_FROM_PLANES(kvriCopy_16s_P4C4R, Kvr16s, 4)
KVR_TO_PLANES(kvriCopy_32f_C3P3R, Kvr32f, 3)
KVR_TO_PLANES(kvriCopy_32f_C4P4R, Kvr32f, 4)
KVR_FROM_PLANES(kvriCopy_32f_P3C3R, Kvr32f, 3)
KVR_FROM_PLANES(kvriCopy_32f_P4C4R, Kvr32f, 4)
