/* kvrs_math.h: vector square, square root, exponential and logarithm. */
#ifndef KVRS_MATH_H
#define KVRS_MATH_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* KVRS_MATH_H */
