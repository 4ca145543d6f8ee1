// kvri/exchange/CopyPlanar.cpp: kvriCopy_* between interleaved pixels and separate planes.
#include "kvri_channel.h"
#include "kvri/exchange/strided.h"
#include "common/pk.h"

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

// ---- packed blocks of 32 pixels ---------------------------------------------------------------
// The 32 x CH samples of a block, read as a sequence and split into halves, interleaved sample
// by sample (the unpacks of each vector of the first half with its partner in the second) is a
// perfect shuffle: the sample at position j moves to 2j mod (32 CH - 1). Five of them move
// j = CH p + c to 2^5 (CH p + c) = 32 CH p + 32 c, which is p + 32 c modulo 32 CH - 1: pixel p
// of channel c lands at p in plane c. Planes to pixels undo it with five inverse shuffles (even
// samples to the first half, odd to the second, by masks and saturating packs of values that
// fit), the 32-bit samples excepted (no such pack): those go sample by sample.
template <class T> inline void zip(pk::V a, pk::V b, pk::V& lo, pk::V& hi) {
  if constexpr (sizeof(T) == 1) lo = pk::unpacklo8(a, b), hi = pk::unpackhi8(a, b);
  else if constexpr (sizeof(T) == 2) lo = pk::unpacklo16(a, b), hi = pk::unpackhi16(a, b);
  else lo = pk::unpacklo32(a, b), hi = pk::unpackhi32(a, b);
}
template <class T> inline void unzip(pk::V a, pk::V b, pk::V& even, pk::V& odd) {
  if constexpr (sizeof(T) == 1) {
    const pk::V low = pk::set1_16(0x00FF);
    even = pk::packus_s16(pk::and_(a, low), pk::and_(b, low));
    odd = pk::packus_s16(pk::srl16(a, 8), pk::srl16(b, 8));
  } else {
    even = pk::packs_s32(pk::sra32(pk::sll32(a, 16), 16), pk::sra32(pk::sll32(b, 16), 16));
    odd = pk::packs_s32(pk::sra32(a, 16), pk::sra32(b, 16));
  }
}
// The loops are unrolled in full so that the block stays in registers.
template <class T, int CH> constexpr int kBlockVecs = 32 * CH * int(sizeof(T)) / pk::kBytes;

// to_planes_block: the 32 pixels from pixel x of s into planes p[c] from x on.
template <class T, int CH> inline void to_planes_block(const Bits<T>* s, Bits<T>* const* p, size_t x) {
  constexpr int V = kBlockVecs<T, CH>, H = V / 2, per = V / CH;
  pk::V v[V], w[V];
  #pragma GCC unroll 64
  for (int i = 0; i < V; ++i) v[i] = pk::loadu(reinterpret_cast<const uint8_t*>(s + x * CH) + i * pk::kBytes);
  #pragma GCC unroll 64
  for (int round = 0; round < 5; ++round) {
    #pragma GCC unroll 64
    for (int i = 0; i < H; ++i) zip<T>(v[i], v[i + H], w[2 * i], w[2 * i + 1]);
    #pragma GCC unroll 64
    for (int i = 0; i < V; ++i) v[i] = w[i];
  }
  #pragma GCC unroll 64
  for (int c = 0; c < CH; ++c)
    #pragma GCC unroll 64
    for (int i = 0; i < per; ++i) pk::storeu(reinterpret_cast<uint8_t*>(p[c] + x) + i * pk::kBytes, v[c * per + i]);
}
// from_planes_block: the 32 pixels from x of planes p[c] into pixel x of d on.
template <class T, int CH> inline void from_planes_block(const Bits<T>* const* p, Bits<T>* d, size_t x) {
  constexpr int V = kBlockVecs<T, CH>, H = V / 2, per = V / CH;
  pk::V v[V], w[V];
  #pragma GCC unroll 64
  for (int c = 0; c < CH; ++c)
    #pragma GCC unroll 64
    for (int i = 0; i < per; ++i) v[c * per + i] = pk::loadu(reinterpret_cast<const uint8_t*>(p[c] + x) + i * pk::kBytes);
  #pragma GCC unroll 64
  for (int round = 0; round < 5; ++round) {
    #pragma GCC unroll 64
    for (int i = 0; i < H; ++i) unzip<T>(v[2 * i], v[2 * i + 1], w[i], w[i + H]);
    #pragma GCC unroll 64
    for (int i = 0; i < V; ++i) v[i] = w[i];
  }
  #pragma GCC unroll 64
  for (int i = 0; i < V; ++i) pk::storeu(reinterpret_cast<uint8_t*>(d + x * CH) + i * pk::kBytes, v[i]);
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
    if (e.width >= 32) {
      pk::Scope scope;
      for (; x + 32 <= e.width; x += 32) to_planes_block<T, CH>(rs, rp, x);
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
    if constexpr (sizeof(T) < 4)
      if (e.width >= 32) {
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
