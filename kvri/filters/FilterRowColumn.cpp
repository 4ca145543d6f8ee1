// kvri/filters/FilterRowColumn.cpp: kvriFilterRow32f_*, kvriFilterRow_32f_*,
// kvriFilterColumn32f_*, kvriFilterColumn_32f_*: convolution along rows and down columns with a
// caller's float kernel of n taps and an int anchor.
//
// The one-row and one-column windows of the two-dimensional engine (kernel_filters.h): the same
// sweep, sums and conversions, and the same checks (-8, then -6 for the ROI and n, then -14).
#include "kvri/filters/kernel_filters.h"
#include "kvri_filters.h"

KVR_FILTER32F_ROW(kvriFilterRow32f_8u_C1R,       Kvr8u,  kvr::C1)
KVR_FILTER32F_ROW(kvriFilterRow32f_8u_C3R,       Kvr8u,  kvr::C3)
KVR_FILTER32F_ROW(kvriFilterRow32f_8u_AC4R,      Kvr8u,  kvr::AC4)
KVR_FILTER32F_ROW(kvriFilterRow32f_8u_C4R,       Kvr8u,  kvr::C4)
KVR_FILTER32F_ROW(kvriFilterRow32f_16s_C1R,      Kvr16s, kvr::C1)
KVR_FILTER32F_ROW(kvriFilterRow32f_16s_C3R,      Kvr16s, kvr::C3)
KVR_FILTER32F_ROW(kvriFilterRow32f_16s_AC4R,     Kvr16s, kvr::AC4)
KVR_FILTER32F_ROW(kvriFilterRow32f_16s_C4R,      Kvr16s, kvr::C4)
KVR_FILTER32F_ROW(kvriFilterRow_32f_C1R,         Kvr32f, kvr::C1)
KVR_FILTER32F_ROW(kvriFilterRow_32f_C3R,         Kvr32f, kvr::C3)
KVR_FILTER32F_ROW(kvriFilterRow_32f_AC4R,        Kvr32f, kvr::AC4)
KVR_FILTER32F_ROW(kvriFilterRow_32f_C4R,         Kvr32f, kvr::C4)
KVR_FILTER32F_COLUMN(kvriFilterColumn32f_8u_C1R,    Kvr8u,  kvr::C1)
KVR_FILTER32F_COLUMN(kvriFilterColumn32f_8u_C3R,    Kvr8u,  kvr::C3)
KVR_FILTER32F_COLUMN(kvriFilterColumn32f_8u_AC4R,   Kvr8u,  kvr::AC4)
KVR_FILTER32F_COLUMN(kvriFilterColumn32f_8u_C4R,    Kvr8u,  kvr::C4)
KVR_FILTER32F_COLUMN(kvriFilterColumn32f_16s_C1R,   Kvr16s, kvr::C1)
KVR_FILTER32F_COLUMN(kvriFilterColumn32f_16s_C3R,   Kvr16s, kvr::C3)
KVR_FILTER32F_COLUMN(kvriFilterColumn32f_16s_AC4R,  Kvr16s, kvr::AC4)
KVR_FILTER32F_COLUMN(kvriFilterColumn32f_16s_C4R,   Kvr16s, kvr::C4)
KVR_FILTER32F_COLUMN(kvriFilterColumn_32f_C1R,      Kvr32f, kvr::C1)
KVR_FILTER32F_COLUMN(kvriFilterColumn_32f_C3R,      Kvr32f, kvr::C3)
KVR_FILTER32F_COLUMN(kvriFilterColumn_32f_AC4R,     Kvr32f, kvr::AC4)
KVR_FILTER32F_COLUMN(kvriFilterColumn_32f_C4R,      Kvr32f, kvr::C4)
