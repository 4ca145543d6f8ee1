// kvri/rank/median_dispatch.cpp: the fixed-mask median dispatchers. Each compares the mask code
// with its family's 3-tap code only and takes the 5-tap kernel for any other code; the exported
// functions have refused every code but their two.
#include "kvri/rank/median.h"

namespace kvr {
namespace {

// pick: the 3-tap kernel K3 when mask is `code`, else the 5-tap kernel K5.
template <class T, MedianKernel<T> K3, MedianKernel<T> K5, int code>
inline void pick(const T* s, int ss, T* d, int ds, size_t w, int h, int mask) {
  (mask == code ? K3 : K5)(s, ss, d, ds, w, h);
}

}  // namespace

// Here w counts pixels and h rows. The 3x1 kernel needs one readable pixel beyond each end of
// every row, the 5x1 kernel two, so the caller's choice of mask also sets the border it must
// provide.
void ownkvriFilterMedianHoriz_8u_C1R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedianHoriz_8u_C1R_3x1, ownkvriFilterMedianHoriz_8u_C1R_5x1, kvrMask3x1>(s, ss, d, ds, w, h, mask);
}
// w stays in pixels with three channels. The kernel is instantiated for 3 channels, scales the
// width itself and steps 3 samples to reach a neighbour: 10 pixels are 30 samples, and sample 4 is
// compared with samples 1 and 7.
void ownkvriFilterMedianHoriz_8u_C3R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedianHoriz_8u_C3R_3x1, ownkvriFilterMedianHoriz_8u_C3R_5x1, kvrMask3x1>(s, ss, d, ds, w, h, mask);
}
// The four-channel kernels store colour samples only, so the fourth sample of each destination
// pixel keeps what it held before the call.
void ownkvriFilterMedianHoriz_8u_C4R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedianHoriz_8u_C4R_3x1, ownkvriFilterMedianHoriz_8u_C4R_5x1, kvrMask3x1>(s, ss, d, ds, w, h, mask);
}
// The steps ss and ds are byte distances even though the pointers are to 16-bit samples, so they
// pass through unscaled. Samples are ordered as signed values.
void ownkvriFilterMedianHoriz_16s_C1R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedianHoriz_16s_C1R_3x1, ownkvriFilterMedianHoriz_16s_C1R_5x1, kvrMask3x1>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedianHoriz_16s_C3R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedianHoriz_16s_C3R_3x1, ownkvriFilterMedianHoriz_16s_C3R_5x1, kvrMask3x1>(s, ss, d, ds, w, h, mask);
}
// Signed order and the untouched fourth sample both apply here, with w in pixels.
void ownkvriFilterMedianHoriz_16s_C4R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedianHoriz_16s_C4R_3x1, ownkvriFilterMedianHoriz_16s_C4R_5x1, kvrMask3x1>(s, ss, d, ds, w, h, mask);
}

// The vertical neighbours of a sample lie at the same offset in the rows around it, so one and
// three channels share one kernel over width samples.
void ownkvriFilterMedianVert_8u(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  // w counts samples, not pixels: a three-channel row 10 pixels wide has to arrive as 30, since
  // the kernel behind this is instantiated for one channel. The code compared is kvrMask1x3, not
  // the kvrMask3x1 of the horizontal family.
  pick<Kvr8u, ownkvriFilterMedianVert_8u_1x3, ownkvriFilterMedianVert_8u_1x5, kvrMask1x3>(s, ss, d, ds, w, h, mask);
}
// Four channels need a kernel of their own because it must tell alpha from colour. So w is in
// pixels again, and a width already multiplied by 4 would run past the row.
void ownkvriFilterMedianVert_8u_C4R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedianVert_8u_C4R_1x3, ownkvriFilterMedianVert_8u_C4R_1x5, kvrMask1x3>(s, ss, d, ds, w, h, mask);
}
// As in the 8u form, w is in samples; the steps remain in bytes.
void ownkvriFilterMedianVert_16s(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedianVert_16s_1x3, ownkvriFilterMedianVert_16s_1x5, kvrMask1x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedianVert_16s_C4R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedianVert_16s_C4R_1x3, ownkvriFilterMedianVert_16s_C4R_1x5, kvrMask1x3>(s, ss, d, ds, w, h, mask);
}

// The square window reaches 1 or 2 pixels out on all four sides, corners included. For the first
// output row the 5x5 kernel therefore reads from 2 rows above s and 2 pixels to its left.
void ownkvriFilterMedian_8u_C1R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedian_8u_C1R_3x3, ownkvriFilterMedian_8u_C1R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedian_8u_C3R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedian_8u_C3R_3x3, ownkvriFilterMedian_8u_C3R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedian_8u_C4R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedian_8u_C4R_3x3, ownkvriFilterMedian_8u_C4R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedian_16s_C1R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedian_16s_C1R_3x3, ownkvriFilterMedian_16s_C1R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
// Each channel gets its own median, so an output pixel can combine colour values taken from three
// different source pixels.
void ownkvriFilterMedian_16s_C3R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedian_16s_C3R_3x3, ownkvriFilterMedian_16s_C3R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedian_16s_C4R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedian_16s_C4R_3x3, ownkvriFilterMedian_16s_C4R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}

// The cross family tests the same kvrMask3x3 code as the square one, so the function called, not
// mask, decides the shape. In line_rows a cross takes 5 samples at radius 1 and 9 at radius 2, and
// no corners.
void ownkvriFilterMedianCross_8u_C1R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedianCross_8u_C1R_3x3, ownkvriFilterMedianCross_8u_C1R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedianCross_8u_C3R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedianCross_8u_C3R_3x3, ownkvriFilterMedianCross_8u_C3R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedianCross_8u_C4R(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h, int mask) {
  pick<Kvr8u, ownkvriFilterMedianCross_8u_C4R_3x3, ownkvriFilterMedianCross_8u_C4R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedianCross_16s_C1R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedianCross_16s_C1R_3x3, ownkvriFilterMedianCross_16s_C1R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedianCross_16s_C3R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedianCross_16s_C3R_3x3, ownkvriFilterMedianCross_16s_C3R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}
void ownkvriFilterMedianCross_16s_C4R(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h, int mask) {
  pick<Kvr16s, ownkvriFilterMedianCross_16s_C4R_3x3, ownkvriFilterMedianCross_16s_C4R_5x5, kvrMask3x3>(s, ss, d, ds, w, h, mask);
}

}  // namespace kvr
