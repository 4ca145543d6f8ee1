/* kvrs.h: the signal domain: vector primitives and one-dimensional transforms. */
#ifndef KVRS_H
#define KVRS_H
#include "kvr_types.h"
#include "kvrs_core.h"
#include "kvrs_arith.h"
#include "kvrs_muldiv.h"
#include "kvrs_math.h"
#include "kvrs_stats.h"
#include "kvrs_fft.h"
#include "kvrs_dft.h"
#endif /* KVRS_H */
