// kvrs/arith/convert_kernels.h: the float to 8u and 16s conversion kernels behind kvrsConvert_*
// (also run per row by the image conversions), and their x87-only forms, which define the
// results and are the reference of the SSE2 lanes the kernels take on x86_64.
#ifndef KVRS_ARITH_CONVERT_KERNELS_H
#define KVRS_ARITH_CONVERT_KERNELS_H

#include "kvr_types.h"

namespace kvr {
void ownkvrsCnvrt_32f8u_Sfs(const Kvr32f* pSrc, Kvr8u* pDst, int len, KvrRoundMode rndMode, int sf);
void ownkvrsCnvrt_32f16s_Sfs(const Kvr32f* pSrc, Kvr16s* pDst, int len, KvrRoundMode rndMode, int sf);
void ownkvrsCnvrtX87_32f8u_Sfs(const Kvr32f* pSrc, Kvr8u* pDst, int len, KvrRoundMode rndMode, int sf);
void ownkvrsCnvrtX87_32f16s_Sfs(const Kvr32f* pSrc, Kvr16s* pDst, int len, KvrRoundMode rndMode, int sf);
}  // namespace kvr

#endif  // KVRS_ARITH_CONVERT_KERNELS_H
