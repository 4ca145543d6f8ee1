// kvrs/transforms/fft_lanes.h: the FFT's radix-4 passes on the wide lanes (x86_64): the SSE2
// passes of fft_butterflies.h, whose comments hold why they give the x87 bits, or where the
// processor has AVX2 the same operations on the same operands two complexes a register
// (fft_lanes.cpp). The caller has checked that the data may take the double lanes and set the
// caller's rounding into MXCSR.
#ifndef KVRS_TRANSFORMS_FFT_LANES_H
#define KVRS_TRANSFORMS_FFT_LANES_H

#include <cstddef>

#include "common/lanes.h"

#if KVR_LANES
namespace kvr::fft {

// radix4_inter_lanes: the radix-4 passes over N interleaved complexes at p (N >= 4).
void radix4_inter_lanes(float* p, std::ptrdiff_t N, const float* tab, bool inv);

// recombine_lanes: the pairs k = 1, 2, ... four at a time (AVX2) while a whole step fits below
// M/2, from src to dst (src may be dst); returns the first k left, 1 in the baseline slot.
std::ptrdiff_t recombine_lanes(const float* src, float* dst, std::ptrdiff_t M, const float* table, bool ccs);

}  // namespace kvr::fft
#endif

#endif  // KVRS_TRANSFORMS_FFT_LANES_H
