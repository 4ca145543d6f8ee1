/* kvri_exchange.h: image copy, set and data exchange. */
#ifndef KVRI_EXCHANGE_H
#define KVRI_EXCHANGE_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* KVRI_EXCHANGE_H */
