// kvri/rank/median_vert.cpp: the vertical 1x3 and 1x5 median kernels, 8u and 16s: each output
// the middle of the samples at its own place in the 1 or 2 rows above and below. The vertical
// neighbours of a sample lie at the same offset in every row, so one kernel serves one and
// three channels over a width counted in samples; the four-channel one leaves alpha alone.
// No column beside the ROI is read.
#include "kvri/rank/median.h"

namespace kvr {

void ownkvriFilterMedianVert_8u_1x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 1, Shape::Vert, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianVert_8u_C4R_1x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 4, Shape::Vert, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianVert_8u_1x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 1, Shape::Vert, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianVert_8u_C4R_1x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 4, Shape::Vert, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianVert_16s_1x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 1, Shape::Vert, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianVert_16s_C4R_1x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 4, Shape::Vert, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianVert_16s_1x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 1, Shape::Vert, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianVert_16s_C4R_1x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 4, Shape::Vert, 2>(s, ss, d, ds, w, h); }

}  // namespace kvr
