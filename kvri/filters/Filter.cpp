// kvri/filters/Filter.cpp: kvriFilter32f_8u_*, kvriFilter32f_16s_*, kvriFilter_32f_*: the
// two-dimensional convolution of an image with a caller's float kernel and a free anchor.
//
// Checks: -8 pSrc, pDst, pKernel; -6 ROI width, height, kernel width, height; -14 steps. Each
// output is one sequential x87 sum (kernel_filters.h), converted once: 8u and 16s saturate and
// round under the caller's mode, 32f rounds once to single.
#include "kvri/filters/kernel_filters.h"
#include "kvri_filters.h"

KVR_FILTER32F(kvriFilter32f_8u_C1R,    Kvr8u,  kvr::C1)
KVR_FILTER32F(kvriFilter32f_8u_C3R,    Kvr8u,  kvr::C3)
KVR_FILTER32F(kvriFilter32f_8u_AC4R,   Kvr8u,  kvr::AC4)
KVR_FILTER32F(kvriFilter32f_8u_C4R,    Kvr8u,  kvr::C4)
KVR_FILTER32F(kvriFilter32f_16s_C1R,   Kvr16s, kvr::C1)
KVR_FILTER32F(kvriFilter32f_16s_C3R,   Kvr16s, kvr::C3)
KVR_FILTER32F(kvriFilter32f_16s_AC4R,  Kvr16s, kvr::AC4)
KVR_FILTER32F(kvriFilter32f_16s_C4R,   Kvr16s, kvr::C4)
KVR_FILTER32F(kvriFilter_32f_C1R,      Kvr32f, kvr::C1)
KVR_FILTER32F(kvriFilter_32f_C3R,      Kvr32f, kvr::C3)
KVR_FILTER32F(kvriFilter_32f_AC4R,     Kvr32f, kvr::AC4)
KVR_FILTER32F(kvriFilter_32f_C4R,      Kvr32f, kvr::C4)
