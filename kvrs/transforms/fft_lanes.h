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

}  // namespace kvr::fft
#endif

#endif  // KVRS_TRANSFORMS_FFT_LANES_H
