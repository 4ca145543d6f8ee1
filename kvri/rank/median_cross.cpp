// kvri/rank/median_cross.cpp: the cross median kernels, 8u and 16s in one, three and four
// channels: each output the middle of its row and its column through it, 1 pixel each way (5
// values) or 2 (9 values). The corners of the square around it are never read, so a source
// that starts at row -1's (-2's) first ROI pixel, or ends at row H's (H+1's) last, suffices.
#include "kvri/rank/median.h"

namespace kvr {

void ownkvriFilterMedianCross_8u_C1R_3x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 1, Shape::Cross, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_8u_C3R_3x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 3, Shape::Cross, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_8u_C4R_3x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 4, Shape::Cross, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_8u_C1R_5x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 1, Shape::Cross, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_8u_C3R_5x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 3, Shape::Cross, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_8u_C4R_5x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 4, Shape::Cross, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_16s_C1R_3x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 1, Shape::Cross, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_16s_C3R_3x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 3, Shape::Cross, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_16s_C4R_3x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 4, Shape::Cross, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_16s_C1R_5x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 1, Shape::Cross, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_16s_C3R_5x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 3, Shape::Cross, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianCross_16s_C4R_5x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 4, Shape::Cross, 2>(s, ss, d, ds, w, h); }

}  // namespace kvr
