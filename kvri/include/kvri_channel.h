/* kvri_channel.h: channel and masked copies and fills, planar copies, channel reordering.
   Every function here moves samples as bit patterns (32f NaN payloads and -0.0 survive) and
   accepts any sample alignment. Overlapping images are not supported. */
#ifndef KVRI_CHANNEL_H
#define KVRI_CHANNEL_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Channel copies. A channel operand points at the chosen sample of the first ROI pixel.
   C3C1/C4C1 extract every 3rd/4th source sample, C1C3/C1C4 insert into every 3rd/4th
   destination sample, C3C/C4C copy one channel in place of another; AC4C3 drops the source
   alpha, C3AC4 leaves the destination alpha alone. Returns -8 for a null pointer, -6 for a
   width or height below 1, -14 for a step below 1, else 0. */
KVR_API KvrStatus kvriCopy_8u_C3C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_C4C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_C1C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_C1C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_C3CR(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_C4CR(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_AC4C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_C3AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C3C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C4C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C1C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C1C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C3CR(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C4CR(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_AC4C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C3AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C3C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C4C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C1C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C1C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C3CR(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C4CR(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_AC4C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C3AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* Channel fills: value into every 3rd/4th sample from the channel pointer pDst on.
   Statuses as the channel copies. */
KVR_API KvrStatus kvriSet_8u_C3CR(Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_8u_C4CR(Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_16s_C3CR(Kvr16s value, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_16s_C4CR(Kvr16s value, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_32f_C3CR(Kvr32f value, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_32f_C4CR(Kvr32f value, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* Masked copies: the pixels whose mask byte is non-zero (AC4: samples 0..2 only). Returns -8
   for a null image or mask, -6 for a width or height below 1, -14 for a step (mask step
   included) below 1, else 0. */
KVR_API KvrStatus kvriCopy_8u_C1MR(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_8u_C3MR(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_8u_C4MR(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_8u_AC4MR(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_16s_C1MR(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_16s_C3MR(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_16s_C4MR(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_16s_AC4MR(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_32f_C1MR(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_32f_C3MR(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_32f_C4MR(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriCopy_32f_AC4MR(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);

/* Masked fills: the pixels whose mask byte is non-zero get value (C1), value[0..2] (C3, AC4;
   AC4 leaves alpha alone) or value[0..3] (C4). Statuses as the masked copies, a null value
   array giving -8. */
KVR_API KvrStatus kvriSet_8u_C1MR(Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_8u_C3MR(const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_8u_C4MR(const Kvr8u value[4], Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_8u_AC4MR(const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_16s_C1MR(Kvr16s value, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_16s_C3MR(const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_16s_C4MR(const Kvr16s value[4], Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_16s_AC4MR(const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_32f_C1MR(Kvr32f value, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_32f_C3MR(const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_32f_C4MR(const Kvr32f value[4], Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);
KVR_API KvrStatus kvriSet_32f_AC4MR(const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, int maskStep);

/* Planar copies between interleaved pixels and 3 or 4 planes sharing one step (plane c holds
   channel c). Returns -8 for a null image, plane array or plane pointer (tested before the
   size), -6 for a width or height below 1, -14 for a step below 1, else 0. */
KVR_API KvrStatus kvriCopy_8u_C3P3R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_P3C3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_C4P4R(const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[4], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_P4C4R(const Kvr8u* const pSrc[4], int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C3P3R(const Kvr16s* pSrc, int srcStep, Kvr16s* const pDst[3], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_P3C3R(const Kvr16s* const pSrc[3], int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C4P4R(const Kvr16s* pSrc, int srcStep, Kvr16s* const pDst[4], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_P4C4R(const Kvr16s* const pSrc[4], int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C3P3R(const Kvr32f* pSrc, int srcStep, Kvr32f* const pDst[3], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_P3C3R(const Kvr32f* const pSrc[3], int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C4P4R(const Kvr32f* pSrc, int srcStep, Kvr32f* const pDst[4], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_P4C4R(const Kvr32f* const pSrc[4], int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* Channel reordering: destination channel c receives source channel dstOrder[c] (repeats
   allowed); AC4 leaves the destination alpha alone; not in place. Returns -8 for a null
   pointer (dstOrder included), -6 for a width or height below 1, -14 for a step below 1, -60
   for the first dstOrder entry outside 0..2, else 0. */
KVR_API KvrStatus kvriSwapChannels_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const int dstOrder[3]);
KVR_API KvrStatus kvriSwapChannels_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const int dstOrder[3]);
KVR_API KvrStatus kvriSwapChannels_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, const int dstOrder[3]);
KVR_API KvrStatus kvriSwapChannels_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, const int dstOrder[3]);
KVR_API KvrStatus kvriSwapChannels_32s_C3R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, KvriSize roiSize, const int dstOrder[3]);
KVR_API KvrStatus kvriSwapChannels_32s_AC4R(const Kvr32s* pSrc, int srcStep, Kvr32s* pDst, int dstStep, KvriSize roiSize, const int dstOrder[3]);
KVR_API KvrStatus kvriSwapChannels_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const int dstOrder[3]);
KVR_API KvrStatus kvriSwapChannels_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const int dstOrder[3]);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_CHANNEL_H */
