// kvri/rank/median_horiz.cpp: the horizontal 3x1 and 5x1 median kernels, 8u and 16s in one,
// three and four channels: each output the middle of its own channel's samples 1 or 2 pixels
// to either side in its row, and no other row read.
#include "kvri/rank/median.h"

namespace kvr {

void ownkvriFilterMedianHoriz_8u_C1R_3x1(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 1, Shape::Horiz, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_8u_C3R_3x1(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 3, Shape::Horiz, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_8u_C4R_3x1(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 4, Shape::Horiz, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_8u_C1R_5x1(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 1, Shape::Horiz, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_8u_C3R_5x1(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 3, Shape::Horiz, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_8u_C4R_5x1(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 4, Shape::Horiz, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_16s_C1R_3x1(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 1, Shape::Horiz, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_16s_C3R_3x1(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 3, Shape::Horiz, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_16s_C4R_3x1(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 4, Shape::Horiz, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_16s_C1R_5x1(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 1, Shape::Horiz, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_16s_C3R_5x1(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 3, Shape::Horiz, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedianHoriz_16s_C4R_5x1(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 4, Shape::Horiz, 2>(s, ss, d, ds, w, h); }

}  // namespace kvr
