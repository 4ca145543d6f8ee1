/* kvrs_math.h: vector square, square root, exponential and logarithm. */
#ifndef KVRS_MATH_H
#define KVRS_MATH_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- square ---------------------------------------------------------------------------------
   kvrsSqr_*: every element squared (complex: a*a - b*b, 2ab); integer forms scaled by
   2^-scaleFactor, rounded half to even and saturated. Return 0, -8 (null), -6 (len < 1). */
KVR_API KvrStatus kvrsSqr_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsSqr_32f_I(Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsSqr_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsSqr_64f_I(Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsSqr_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsSqr_32fc_I(Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsSqr_64fc(const Kvr64fc* pSrc, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsSqr_64fc_I(Kvr64fc* pSrcDst, int len);
KVR_API KvrStatus kvrsSqr_8u_Sfs(const Kvr8u* pSrc, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqr_8u_ISfs(Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqr_16u_Sfs(const Kvr16u* pSrc, Kvr16u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqr_16u_ISfs(Kvr16u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqr_16s_Sfs(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqr_16s_ISfs(Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqr_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqr_16sc_ISfs(Kvr16sc* pSrcDst, int len, int scaleFactor);

/* ---- square root ----------------------------------------------------------------------------
   Real floating roots: a negative element gives NaN (the sign-set constant), -0.0 stays -0.0, a
   NaN stays NaN. 32f rounds at 24-bit precision, 64f at the caller's. 64f_I leaves zeros as they
   are. Return 0, -8 (null), -6 (len < 1), or 3 (kvrStatusSqrtOfNegative) after the whole vector
   is written when an element was negative. */
KVR_API KvrStatus kvrsSqrt_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsSqrt_32f_I(Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsSqrt_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsSqrt_64f_I(Kvr64f* pSrcDst, int len);
/* Complex floating roots: the principal root (real part >= 0, imaginary part with the sign of
   b). Return 0, -8, -6; never a warning. */
KVR_API KvrStatus kvrsSqrt_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsSqrt_32fc_I(Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsSqrt_64fc(const Kvr64fc* pSrc, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsSqrt_64fc_I(Kvr64fc* pSrcDst, int len);
/* Integer roots times 2^-scaleFactor, rounded half to even and saturated; a negative element
   gives 0. 16sc: the principal root part by part, at scaleFactor 0..8 through an integer
   modulus (a part can differ by one from the exact rounding). Return 0, -8, -6, or 3 after the
   whole vector when a 16s or 64s element was negative (8u, 16u and 16sc never warn). */
KVR_API KvrStatus kvrsSqrt_8u_Sfs(const Kvr8u* pSrc, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqrt_8u_ISfs(Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqrt_16u_Sfs(const Kvr16u* pSrc, Kvr16u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqrt_16u_ISfs(Kvr16u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqrt_16s_Sfs(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqrt_16s_ISfs(Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqrt_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqrt_16sc_ISfs(Kvr16sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqrt_64s_Sfs(const Kvr64s* pSrc, Kvr64s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSqrt_64s_ISfs(Kvr64s* pSrcDst, int len, int scaleFactor);

/* ---- exponential ----------------------------------------------------------------------------
   kvrsExp_*: e^x of every element (kvrsExp_32f64f: float in, double out); 16s forms give
   min(32767, floor(e^x * 2^-scaleFactor + 0.5)). Return 0, -8 or -6; never a warning. */
KVR_API KvrStatus kvrsExp_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsExp_32f_I(Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsExp_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsExp_64f_I(Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsExp_32f64f(const Kvr32f* pSrc, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsExp_16s_Sfs(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsExp_16s_ISfs(Kvr16s* pSrcDst, int len, int scaleFactor);

/* The exponential kernels behind the float and double forms: e^x of len elements on the x87
   unit under the word 0x02FF; the caller's control word is restored on return. No checks;
   len < 1 writes nothing. */
KVR_API void kvrsExp_32f_J1(const Kvr32f* pSrc, Kvr32f* pDst, int len);
KVR_API void kvrsExp_32f_I_J1(Kvr32f* pSrcDst, int len);
KVR_API void kvrsExp_64f_J1(const Kvr64f* pSrc, Kvr64f* pDst, int len);
KVR_API void kvrsExp_64f_I_J1(Kvr64f* pSrcDst, int len);
KVR_API void kvrsExp_32f_46f_J1(const Kvr32f* pSrc, Kvr64f* pDst, int len);

/* ---- natural logarithm ----------------------------------------------------------------------
   kvrsLn_*: ln x of every element (kvrsLn_64f32f: double in, float out); 16s forms give
   min(32767, floor(ln x * 2^-scaleFactor + 0.5)) and 0 for x <= 0. Return 0, -8, -6, or, after
   the whole vector is written, 7 (kvrStatusLogOfZero) or 8 (kvrStatusLogOfNegative) as the
   lowest-index zero or negative element (sign bit set for floating data) decides. */
KVR_API KvrStatus kvrsLn_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsLn_32f_I(Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsLn_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsLn_64f_I(Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsLn_64f32f(const Kvr64f* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsLn_16s_Sfs(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsLn_16s_ISfs(Kvr16s* pSrcDst, int len, int scaleFactor);

/* The logarithm kernels behind the float and double forms, on the x87 unit under the word
   0x02FF (the caller's word is restored on return). They return 0, 2 (a zero met) or 4 (a
   negative met), for the lowest-index such element. No checks; len < 1 writes nothing. */
KVR_API int kvrsLn32f_J1(const Kvr32f* pSrc, Kvr32f* pDst, int len);
KVR_API int kvrsLn64f32f_J1(const Kvr64f* pSrc, Kvr32f* pDst, int len);
KVR_API int kvrsLn64f_J1(const Kvr64f* pSrc, Kvr64f* pDst, int len);

#ifdef __cplusplus
}
#endif

#endif /* KVRS_MATH_H */
