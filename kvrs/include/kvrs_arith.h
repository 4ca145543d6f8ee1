/* kvrs_arith.h: vector conversion, absolute value, addition and subtraction. */
#ifndef KVRS_ARITH_H
#define KVRS_ARITH_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* KVRS_ARITH_H */
