/* kvri_arith.h: image arithmetic and logic. */
#ifndef KVRI_ARITH_H
#define KVRI_ARITH_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* KVRI_ARITH_H */
