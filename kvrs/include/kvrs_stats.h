/* kvrs_stats.h: vector minimum and maximum, and random generators. */
#ifndef KVRS_STATS_H
#define KVRS_STATS_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* KVRS_STATS_H */
