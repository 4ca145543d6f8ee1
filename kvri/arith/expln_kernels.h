// kvri/arith/expln_kernels.h: the row kernels of the 8u exponential and logarithm and the 32f
// logarithm row of the image functions (kvri/arith/ExpLn.cpp). They check nothing; len <= 0
// writes nothing; source and destination may be the same row.
#ifndef KVRI_ARITH_EXPLN_KERNELS_H
#define KVRI_ARITH_EXPLN_KERNELS_H

#include "kvr_types.h"

namespace kvr {

// OwnExp_8u_Sfs: min(255, floor(e^x * 2^-sf + 0.5)); tables for sf -6..8, constants below,
// the C math library above.
void OwnExp_8u_Sfs(const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf);
// OwnLn_8u: min(255, floor(ln x * 2^-sf + 0.5)), 0 for x = 0; returns 7 when the row held a
// zero, else 0.
KvrStatus OwnLn_8u(const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf);
// Own_Ln: kvrsLn_32f on the same arguments, and its status.
KvrStatus Own_Ln(const Kvr32f* pSrc, Kvr32f* pDst, int len);

}  // namespace kvr

#endif  // KVRI_ARITH_EXPLN_KERNELS_H
