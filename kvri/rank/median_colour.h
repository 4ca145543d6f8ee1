// kvri/rank/median_colour.h: the kernels of the colour (vector) median and its packed distance
// stages, for the exports and the tests.
//
// The vector-median rule: the output pixel takes the colour samples of the window pixel whose
// sum of L1 colour distances to the other window pixels is least, the first in row-major order
// among equal sums. Kernels receive the top-left pixel of the first window and the channel
// count (4: AC4, anything else: C3); they read only the colour samples of the window block and
// write only the colour samples of the destination.
#ifndef KVRI_RANK_MEDIAN_COLOUR_H
#define KVRI_RANK_MEDIAN_COLOUR_H

#include <cstdint>

#include "common/pk.h"
#include "kvr_types.h"

namespace kvr {

// ownMedianColorDist_8u: lane-wise colour distances of two blocks of pixels held channel by
// channel in 16-bit lanes (samples 0..255): the sum over the three channels of |a - b|, at most
// 765. ownMedianColorDist_16s: the same for 32-bit lanes of sign-extended 16s samples (each
// term at most 65535, the sum at most 196605). Exact; the kernels sum them into exact scores.
inline pk::V ownMedianColorDist_8u(const pk::V a[3], const pk::V b[3]) {
  pk::V d = pk::zero();
  for (int c = 0; c < 3; ++c) d = pk::add16(d, pk::or_(pk::subs_u16(a[c], b[c]), pk::subs_u16(b[c], a[c])));
  return d;
}
inline pk::V ownMedianColorDist_16s(const pk::V a[3], const pk::V b[3]) {
  pk::V d = pk::zero();
  for (int c = 0; c < 3; ++c) {
    const pk::V x = pk::sub32(a[c], b[c]), s = pk::sra32(x, 31);
    d = pk::add32(d, pk::sub32(pk::xor_(x, s), s));
  }
  return d;
}

// Kernels: (window top-left of the first ROI pixel, source step, destination, destination
// step, ROI width and height or size, channel count).
void ownkvriFilterMedianColor3x38U(const Kvr8u* pWindow, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, int channels);
void ownkvriFilterMedianColor5x58U(const Kvr8u* pWindow, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, int channels);
void ownkvriFilterMedianColor3x316S(const Kvr16s* pWindow, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, int channels);
void ownkvriFilterMedianColor5x516S(const Kvr16s* pWindow, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, int channels);
void ownkvriFilterMedianColor3x332F(const Kvr32f* pWindow, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, int channels);
void ownkvriFilterMedianColor5x532F(const Kvr32f* pWindow, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, int channels);

}  // namespace kvr

#endif  // KVRI_RANK_MEDIAN_COLOUR_H
