// kvri/stats/histogram.h: the counting methods of the histograms over levels, the choice among
// them, and their kernels. The method never changes a count; tests run every method against
// one model through count_with.
#ifndef KVRI_STATS_HISTOGRAM_H
#define KVRI_STATS_HISTOGRAM_H

#include <cstdint>

#include "kvr_types.h"

namespace kvr {

// Table: one counter per 16-bit value, summed over each interval. FS: forward linear search.
// BS: binary search. BH: every pixel against every interval (any levels).
enum class HistMethod { Table, FS, BS, BH };

// choose_16s: the method of a 16-bit form that counts `chans` channels (1; 3 for C3 and AC4;
// 4 for C4), from whether every channel's levels increase, the level count N of the form and the
// ROI area A (both as the 32-bit values the forms compute).
HistMethod choose_16s(int chans, bool increasing, int32_t n, int32_t area);
// choose_32f: BH unless every channel's levels increase, then BS above a level count, else FS.
HistMethod choose_32f(int chans, bool increasing, int32_t n);
// level_count: N of a form: C1 nLevels, C3/AC4 (sum * 21845) >> 16, C4 sum >> 2, in 32 bits.
int32_t level_count(int chans, const int* nLevels);

// method_16s, method_32f: the method the exported forms of a layout (1, 3, -4 for AC4, 4) choose
// for the ROI and the channels' levels (AC4 counts three channels: the C3 tables and lines).
HistMethod method_16s(int layout, KvriSize roi, const Kvr32s* const* levels, const int* n);
HistMethod method_32f(int layout, const Kvr32f* const* levels, const int* n);

// count_with: zeroes the histograms and counts the ROI by method m (levels must increase for
// FS and BS). Returns -9 only from the table method, when its table cannot be allocated.
// layout: 1 (C1), 3 (C3), 4 (C4) or -4 (AC4: three histograms, alpha never read).
KvrStatus count_with(HistMethod m, int layout, const Kvr16s* src, int step, KvriSize roi, Kvr32s* const* hist,
                     const Kvr32s* const* levels, const int* n);
KvrStatus count_with(HistMethod m, int layout, const Kvr32f* src, int step, KvriSize roi, Kvr32s* const* hist,
                     const Kvr32f* const* levels, const int* n);

// Kernels. The 8u and 16s table kernels add 1 per pixel to bin 256 c + v (8u) or entry
// 65536 c + v + 32768 (16s); the level sums write (8u) or add (16s) one channel's interval sums.
void ownpi_Histogram_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roi, Kvr32s* bins);
void ownpi_Histogram_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roi, Kvr32s* bins);
void ownpi_Histogram_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roi, Kvr32s* bins);
void ownpi_Histogram_8u_C4R(const Kvr8u* pSrc, int srcStep, KvriSize roi, Kvr32s* bins);
void ownpi_HistogramLevelSums_8u(Kvr32s* pHist, const Kvr32s* pLevels, int nLevels, const Kvr32s* bins);
void ownpi_Histogram_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roi, Kvr32s* table);
void ownpi_Histogram_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roi, Kvr32s* table);
void ownpi_Histogram_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roi, Kvr32s* table);
void ownpi_Histogram_16s_C4R(const Kvr16s* pSrc, int srcStep, KvriSize roi, Kvr32s* table);
void ownpi_HistogramLevelSums_16s(Kvr32s* pHist, const Kvr32s* pLevels, int nLevels, const Kvr32s* table);

// Even levels: fill one channel's levels and hand back q and r (formed in 64 bits, so a span
// beyond 32 bits cannot overflow).
void ownpi_EvenLevels_8u(Kvr32s* pLevels, int nLevels, Kvr32s lowerLevel, Kvr32s upperLevel);
void ownpi_EvenLevels_16s(Kvr32s* pLevels, int nLevels, Kvr32s lowerLevel, Kvr32s upperLevel, int64_t* q, int64_t* r);

}  // namespace kvr

#endif  // KVRI_STATS_HISTOGRAM_H
