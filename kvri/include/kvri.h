/* kvri.h: the image domain. */
#ifndef KVRI_H
#define KVRI_H
#include "kvr_types.h"
#include "kvri_frame.h"
#include "kvri_exchange.h"
#include "kvri_arith.h"
#include "kvri_stats.h"
#include "kvri_compare.h"
#include "kvri_histogram.h"
#include "kvri_arith_const.h"
#include "kvri_arith_div.h"
#include "kvri_arith_complex.h"
#include "kvri_logic.h"
#include "kvri_convert.h"
#include "kvri_channel.h"
#include "kvri_colour.h"
#include "kvri_transforms.h"
#include "kvri_generate.h"
#include "kvri_tone.h"
#include "kvri_arith_complexc.h"
#include "kvri_lut.h"
#endif /* KVRI_H */
