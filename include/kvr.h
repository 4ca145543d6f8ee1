/* kvr.h: the whole library: shared types, the signal domain and the image domain. */
#ifndef KVR_H
#define KVR_H
#include "kvr_types.h"
#include "kvrs.h"
#include "kvri.h"
#endif /* KVR_H */
