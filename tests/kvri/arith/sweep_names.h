// tests/kvri/arith/sweep_names.h: what every test built on the ROI sweep includes, and the
// sweep names those tests use unqualified.
#ifndef KVR_TESTS_KVRI_ARITH_SWEEP_NAMES_H
#define KVR_TESTS_KVRI_ARITH_SWEEP_NAMES_H

#include "kvri/arith/roi_sweep.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;
using roitest::Into;
using roitest::maybe;
using roitest::val;
using roitest::Widths;

#endif  // KVR_TESTS_KVRI_ARITH_SWEEP_NAMES_H
