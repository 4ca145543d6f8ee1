/* kvrs_fft.h: one-dimensional Fourier transforms. */
#ifndef KVRS_FFT_H
#define KVRS_FFT_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* KVRS_FFT_H */
