// kvri/rank/median_square.cpp: the square 3x3 and 5x5 median kernels, 8u and 16s in one, three
// and four channels (the four-channel ones serve the AC4 exports): sorted window columns shared
// by every output whose window holds them, then the median of 9 or of 25 (kvri/rank/median_rows.h).
#include "kvri/rank/median.h"

namespace kvr {

void ownkvriFilterMedian_8u_C1R_3x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 1, Shape::Square, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C3R_3x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 3, Shape::Square, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C4R_3x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 4, Shape::Square, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C1R_3x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 1, Shape::Square, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C3R_3x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 3, Shape::Square, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C4R_3x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 4, Shape::Square, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C1R_5x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 1, Shape::Square, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C3R_5x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 3, Shape::Square, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C4R_5x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { median_kernel<Kvr8u, 4, Shape::Square, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C1R_5x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 1, Shape::Square, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C3R_5x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 3, Shape::Square, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C4R_5x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { median_kernel<Kvr16s, 4, Shape::Square, 2>(s, ss, d, ds, w, h); }

}  // namespace kvr
