/* kvrs_muldiv.h: vector multiplication and division. */
#ifndef KVRS_MULDIV_H
#define KVRS_MULDIV_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* KVRS_MULDIV_H */
