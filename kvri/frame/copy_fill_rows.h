// kvri/frame/copy_fill_rows.h: the row kernels of the whole-pixel copies and fills (kvri/exchange),
// which other image families call for their short-cuts, zero fills and borders.
// They check nothing, return nothing, write exactly their len elements (len 0 writes nothing)
// at any destination address, move values as bit patterns, and clear the packed state.
#ifndef KVRI_FRAME_COPY_FILL_ROWS_H
#define KVRI_FRAME_COPY_FILL_ROWS_H

#include <cstddef>

#include "kvr_types.h"

namespace kvr {

// owniCopy_8u_J3: len bytes forward; pSrc == pDst leaves them as they are; other overlaps are
// not supported.
void owniCopy_8u_J3(const Kvr8u* pSrc, Kvr8u* pDst, int len);
// owniSet_8u_J3: len bytes of value.
void owniSet_8u_J3(Kvr8u value, Kvr8u* pDst, int len);
// owniSet_8u_C3_J3: len bytes (a multiple of 3) of the 3-byte pixel value[0..2].
void owniSet_8u_C3_J3(const Kvr8u* value, Kvr8u* pDst, int len);
// owniSet_16s_J3: len samples of value (the destination may sit at an odd address).
void owniSet_16s_J3(Kvr16s value, Kvr16s* pDst, int len);
// owniSet_16s_C3_J3: len samples (a multiple of 3) of the pixel value[0..2].
void owniSet_16s_C3_J3(const Kvr16s* value, Kvr16s* pDst, int len);
// owniSet_32f_J3: len 32-bit elements of the bit pattern value (32f samples, 8u C4 pixels).
void owniSet_32f_J3(Kvr32u value, void* pDst, int len);
// owniSet_32f_C3_J3: len samples (a multiple of 3) of the pixel value[0..2], as bits.
void owniSet_32f_C3_J3(const Kvr32f* value, Kvr32f* pDst, int len);
// owniSet_64s_J3: len 64-bit elements of value (16s C4 pixels).
void owniSet_64s_J3(Kvr64s value, void* pDst, int len);
// owniSet_64sc_J3: len 16-byte elements, re then im (32f C4 pixels).
void owniSet_64sc_J3(Kvr64sc value, void* pDst, int len);

// zero_rows: the one-channel fill with 0 (as kvriSet_8u_C1R / kvriSet_16s_C1R) over n samples
// a row and `height` rows, for callers whose rows are longer than an int width (C3 forms that
// fill 3 x width samples). Contiguous 8u rows are one run, as in kvriSet_8u_C1R.
void zero_rows(Kvr8u* pDst, int dstStep, size_t n, int height);
void zero_rows(Kvr16s* pDst, int dstStep, size_t n, int height);

}  // namespace kvr

#endif  // KVRI_FRAME_COPY_FILL_ROWS_H
