// kvri/transforms/wt.h: the filter states of the wavelet transforms: filter-and-decimate rows,
// upsample-and-filter rows, and the column filter over a run of rows (internal).
//
// The kernels check nothing: their callers pass valid states and supply every sample the formulas
// read, including those before index 0. Row kernels accumulate each output from zero in extended
// precision (the adding forms add the destination value only then) and round once; the column
// filter rounds after every row, since the destination row is its accumulator.
#ifndef KVRI_TRANSFORMS_WT_H
#define KVRI_TRANSFORMS_WT_H

#include <cstddef>
#include <cstdint>

#include "kvr_types.h"

namespace kvr {

struct ConvDown2State_32f {
  int32_t len;
  Kvr32f* taps;
  Kvr32f* reversed;  // reversed[k] = t[L-1-k]
};
struct ConvDown2State_32f_C3 {
  Kvr32f* reversed;
  int32_t len;
};
struct Up2ConvState_32f {
  int32_t len;
  Kvr32f* taps;
  Kvr32f* even;  // even[k] = t[2(nE-1-k)]
  int32_t nE;
  Kvr32f* odd;   // odd[k] = t[2(nO-1-k)+1]; null when nO = 0
  int32_t nO;
};
struct ColumnsDPSState_32f {
  Kvr32f* taps;
  int32_t len;
};

ConvDown2State_32f* ownsConvDown2Init_32f(const Kvr32f* taps, int L);
void ownsConvDown2SetFiltTaps_32f(ConvDown2State_32f* s, const Kvr32f* taps);
void ownsConvDown2GetFiltTaps_32f(const ConvDown2State_32f* s, Kvr32f* out);
int ownsConvDown2Check_32f(const ConvDown2State_32f* s);
void ownsConvDown2Free_32f(ConvDown2State_32f* s);
// dst[i] = sum_m t[m] src[2i - m], i < n.
void ownsConvDown2_32f(const ConvDown2State_32f* s, const Kvr32f* src, Kvr32f* dst, int n);

ConvDown2State_32f_C3* owniConvDown2Init_32f_C3(const Kvr32f* taps, int L);
int owniConvDown2Check_32f_C3(const ConvDown2State_32f_C3* s);
void owniConvDown2Free_32f_C3(ConvDown2State_32f_C3* s);
void owniConvDown2_32f_C3(const ConvDown2State_32f_C3* s, const Kvr32f* src, Kvr32f* dst, int n);

Up2ConvState_32f* ownsUp2ConvInit_32f(const Kvr32f* taps, int L);
void ownsUp2ConvSetFiltTaps_32f(Up2ConvState_32f* s, const Kvr32f* taps);
void ownsUp2ConvGetFiltTaps_32f(const Up2ConvState_32f* s, Kvr32f* out);
int ownsUp2ConvCheck_32f(const Up2ConvState_32f* s);
void ownsUp2ConvFree_32f(Up2ConvState_32f* s);
// Phase 0: dst[2j] = E_j, dst[2j+1] = O_j; phase 1: dst[2j] = O_j, dst[2j+1] = E_(j+1); n outputs.
void ownsUp2Conv_32f(const Up2ConvState_32f* s, const Kvr32f* src, Kvr32f* dst, int n, int phase);
void ownsUp2ConvAdd_32f(const Up2ConvState_32f* s, const Kvr32f* src, Kvr32f* dst, int n, int phase);
Up2ConvState_32f* owniUp2ConvInit_32f_C3(const Kvr32f* taps, int L);
int owniUp2ConvCheck_32f_C3(const Up2ConvState_32f* s);
void owniUp2ConvFree_32f_C3(Up2ConvState_32f* s);
void owniUp2Conv_32f_C3(const Up2ConvState_32f* s, const Kvr32f* src, Kvr32f* dst, int n, int phase);
void owniUp2ConvAdd_32f_C3(const Up2ConvState_32f* s, const Kvr32f* src, Kvr32f* dst, int n, int phase);

ColumnsDPSState_32f* owniColumnsDPSInit_32f(const Kvr32f* taps, int L);
int owniColumnsDPSCheck_32f(const ColumnsDPSState_32f* s);
void owniColumnsDPSFree_32f(ColumnsDPSState_32f* s);
// dst[x] = sum_j row_j[x] t[L-1-j], row_j j steps (bytes) below src, rounded after every row.
void owniColumnsDPS_32f(const ColumnsDPSState_32f* s, const Kvr32f* src, int width, int srcStep, Kvr32f* dst);
void owniColumnsDPSAdd_32f(const ColumnsDPSState_32f* s, const Kvr32f* src, int width, int srcStep, Kvr32f* dst);

}  // namespace kvr

#endif  // KVRI_TRANSFORMS_WT_H
