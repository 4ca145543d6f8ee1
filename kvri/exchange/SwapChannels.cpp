// kvri/exchange/SwapChannels.cpp: kvriSwapChannels_*, the three colour samples of each pixel
// in a caller-given order; samples move as bits (32f is the 32s operation).
#include "kvri_channel.h"
#include "kvri/exchange/strided.h"
#include "kvri/exchange/swap_lanes.h"

namespace kvr {
namespace {

// Destination sample c is written right after its source sample dstOrder[c] is read, so an
// in-place call that reads an overwritten channel goes wrong (in place is not supported).
// Only the 8u forms walk contiguous rows (both steps the row length) as one run; 8u rows
// on x86_64 go to the lane blocks (bytes are moved, never computed, so any target gives the
// same image).
template <class T, int CH> KvrStatus swap_form(const T* s, int ss, T* d, int ds, KvriSize roi, const int* order) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d, order)) return st;
  for (int c = 0; c < 3; ++c)
    if (order[c] < 0 || order[c] > 2) return kvrStatusBadChannelOrder;
  const size_t o0 = size_t(order[0]), o1 = size_t(order[1]), o2 = size_t(order[2]);
  Extent e = extent(roi);
  if constexpr (sizeof(T) == 1) e = one_run(roi, CH, {ss, ds});
  for_rows(e.height, [&](const Bits<T>* rs, Bits<T>* rd) {
#if KVR_LANES
    if constexpr (sizeof(T) == 1 && CH == 3) return lanes::swap3_u8(rs, rd, e.width, order);
    if constexpr (sizeof(T) == 1 && CH == 4) return lanes::swap4_u8(rs, rd, e.width, order);
#endif
    for (size_t p = 0; p < e.width * CH; p += CH) {
      put(rd, p, get(rs, p + o0));
      put(rd, p + 1, get(rs, p + o1));
      put(rd, p + 2, get(rs, p + o2));
    }
  }, img(as_bits(s), ss), img(as_bits(d), ds));
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

// One forwarder per exported name; the table is the list below.
#define KVR_SWAP(name, T, CH)                                                                      \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize,   \
                            const int dstOrder[3]) {                                               \
    return kvr::swap_form<T, CH>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);                \
  }

KVR_SWAP(kvriSwapChannels_8u_C3R, Kvr8u, 3)
KVR_SWAP(kvriSwapChannels_8u_AC4R, Kvr8u, 4)
KVR_SWAP(kvriSwapChannels_16u_C3R, Kvr16u, 3)
KVR_SWAP(kvriSwapChannels_16u_AC4R, Kvr16u, 4)
KVR_SWAP(kvriSwapChannels_32s_C3R, Kvr32s, 3)
KVR_SWAP(kvriSwapChannels_32s_AC4R, Kvr32s, 4)
KVR_SWAP(kvriSwapChannels_32f_C3R, Kvr32f, 3)
KVR_SWAP(kvriSwapChannels_32f_AC4R, Kvr32f, 4)
