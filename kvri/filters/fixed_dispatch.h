// kvri/filters/fixed_dispatch.h: the dispatchers of the fixed 3x3 and 5x5 filters. Each takes
// the element type code (0 8u, 1 16s, 2 32f: the base-2 logarithm of the element size), the
// channel count (1, 3, or 4 for AC4) and, where two filters share one, the kind (0 Prewitt or
// Laplace, 1 Sobel or Gauss); allocates its work rows once (sizes formed in 64 bits: a size
// whose element count does not fit an int, or that cannot be allocated, returns -9 with nothing
// written); runs the kernels of kvri/filters/fixed_kernels.h over the ROI; returns 0.
//
// Reads: 3x3 filters one pixel and one row around the ROI, 5x5 filters two (all channels, the
// source alpha of AC4 too, which is summed and discarded). The byte steps are used unchanged.
// Only the 8u and 16s forms reach every dispatcher; 32f reaches the gradient and 3x3 Laplace
// ones with one or three channels.
#ifndef KVRI_FILTERS_FIXED_DISPATCH_H
#define KVRI_FILTERS_FIXED_DISPATCH_H

#include "kvr_types.h"

namespace kvr {

KvrStatus ownkvriFilterPrewittSobelVert(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roiSize, int kind,
                                        int type, int channels);
KvrStatus ownkvriFilterPrewittSobelHoriz(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roiSize, int kind,
                                         int type, int channels);
KvrStatus ownkvriFilterLaplace3x3(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roiSize, int type, int channels);
KvrStatus ownkvriFilterGauss3x3(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roiSize, int type, int channels);
KvrStatus ownkvriFilterSharpen(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roiSize, int type, int channels);
KvrStatus ownkvriFilterLowpass3x3(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roiSize, int type, int channels);
KvrStatus ownkvriFilterLaplGaus5x5(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roiSize, int kind, int type,
                                   int channels);
KvrStatus ownkvriFilterHipass5x5(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roiSize, int type, int channels);
KvrStatus ownkvriFilterLowpass5x5(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roiSize, int type, int channels);

}  // namespace kvr

#endif  // KVRI_FILTERS_FIXED_DISPATCH_H
