/* kvri.h: the image domain. */
#ifndef KVRI_H
#define KVRI_H
#include "kvr_types.h"
#include "kvri_frame.h"
#include "kvri_exchange.h"
#include "kvri_arith.h"
#include "kvri_convert.h"
#include "kvri_channel.h"
#include "kvri_reduce.h"
#endif /* KVRI_H */
