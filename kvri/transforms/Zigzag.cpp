// kvri/transforms/Zigzag.cpp: kvriZigzag*8x8_16s_C1, the reordering of an 8x8 coefficient block
// between natural row-by-row order and the zigzag scan (low to high frequencies). The values move
// as 16-bit patterns; source and destination must be distinct blocks.
#include <cstdint>

#include "kvri_transforms.h"

namespace kvr {
namespace {

// Z[k]: the natural index of the k-th coefficient of the scan; Zi its inverse, Zi[Z[k]] = k.
const int32_t kZ[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                        41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                        30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
const int32_t kZi[64] = {0,  1,  5,  6,  14, 15, 27, 28, 2,  4,  7,  13, 16, 26, 29, 42, 3,  8,  12, 17, 25, 30,
                         41, 43, 9,  11, 18, 24, 31, 40, 44, 53, 10, 19, 23, 32, 39, 45, 52, 54, 20, 22, 33, 38,
                         46, 51, 55, 60, 21, 34, 37, 47, 50, 56, 59, 61, 35, 36, 48, 49, 57, 58, 62, 63};

KvrStatus permute(const Kvr16s* src, Kvr16s* dst, const int32_t* t) {
  if (!src || !dst) return kvrStatusNullPointer;
  for (int k = 0; k < 64; ++k) dst[k] = src[t[k]];
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

extern "C" {
KvrStatus kvriZigzagFwd8x8_16s_C1(const Kvr16s* pSrc, Kvr16s* pDst) { return kvr::permute(pSrc, pDst, kvr::kZ); }
KvrStatus kvriZigzagInv8x8_16s_C1(const Kvr16s* pSrc, Kvr16s* pDst) { return kvr::permute(pSrc, pDst, kvr::kZi); }
}
