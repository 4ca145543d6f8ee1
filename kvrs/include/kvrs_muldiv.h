/* kvrs_muldiv.h: vector multiplication and division. */
#ifndef KVRS_MULDIV_H
#define KVRS_MULDIV_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Every function tests its pointers (-8), then len < 1 (-6), unless a line says otherwise.
   Sfs forms: the exact product (quotient) times 2^-scaleFactor, rounded half to even and
   saturated to the destination type; every scaleFactor is valid. In the I forms pSrcDst is
   the left operand and receives the result. */

/* Products of 8u vectors, or with a constant. 0 when done; the constant forms with val 0
   zero-fill at any scaleFactor, with val 1 at scaleFactor 0 copy (I: leave untouched). */
KVR_API KvrStatus kvrsMul_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMul_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
/* Exact 16-bit products of 8u vectors. */
KVR_API KvrStatus kvrsMul_8u16u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr16u* pDst, int len);

/* Products of 16s vectors, or with a constant; the forms without a scale factor saturate the
   exact product. Constants 0 and 1 as for 8u (kvrsMulC_16s_I: 1 is always neutral). */
KVR_API KvrStatus kvrsMul_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
KVR_API KvrStatus kvrsMul_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
KVR_API KvrStatus kvrsMul_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMul_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
KVR_API KvrStatus kvrsMulC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);

/* Mixed types: 16s products rounded to float under the caller's x87 rounding; 16s products
   scaled to 32s; 16u times 16s scaled to 16s. */
KVR_API KvrStatus kvrsMul_16s32f(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsMul_16s32s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMul_16u16s_Sfs(const Kvr16u* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);

/* Complex 16sc products, each part scaled and saturated by itself. 0 when done. */
KVR_API KvrStatus kvrsMul_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMul_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);

/* 32s and 32sc products (computed in 64-bit integers), scaled and saturated. Constants 0
   and 1 of the 32s constant forms as for 8u. */
KVR_API KvrStatus kvrsMul_32s_Sfs(const Kvr32s* pSrc1, const Kvr32s* pSrc2, Kvr32s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMul_32s_ISfs(const Kvr32s* pSrc, Kvr32s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMul_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMul_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsMulC_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor);

/* Floating products on the x87 unit under the caller's control word, each part rounded once
   when stored. Real constant forms: 1.0 copies (I: untouched), +-0.0 stores +0.0 everywhere
   (NaN and infinite elements included). 0 when done. */
KVR_API KvrStatus kvrsMul_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsMul_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsMulC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsMulC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsMul_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsMul_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsMulC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsMulC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsMul_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsMul_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsMulC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsMulC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsMul_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsMul_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len);
KVR_API KvrStatus kvrsMulC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsMulC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);

/* Division pDst = pSrc2 / pSrc1 (I: pSrcDst / pSrc). 0, or 6 after every element is written
   when a divisor was 0 (floating: 0 or NaN); a zero divisor gives +-INF by the dividend's
   sign or NaN (32f, 64f), NaN in both parts (32fc, 64fc), the type's bound by the dividend's
   sign or 0 (16s, 8u), 0 in both parts (16sc). */
KVR_API KvrStatus kvrsDiv_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsDiv_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsDiv_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsDiv_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsDiv_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsDiv_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsDiv_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsDiv_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len);
/* Integer division, rounded to nearest for the call (the caller's rounding bits are put
   back); 0 or 6 as above. */
KVR_API KvrStatus kvrsDiv_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDiv_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDiv_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDiv_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDiv_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDiv_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor);

/* Division by a real floating constant: multiplies by the reciprocal rounded to the element
   type. val 0 or NaN gives -10 before any other check; then -8, -6; 0. */
KVR_API KvrStatus kvrsDivC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsDivC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsDivC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsDivC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
/* Division by a complex or integer constant: -8, -6, then -10 for a zero constant (complex
   float: each part 0 or NaN); 0. Integer forms round to nearest for the call. */
KVR_API KvrStatus kvrsDivC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsDivC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsDivC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsDivC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);
KVR_API KvrStatus kvrsDivC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDivC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDivC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDivC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDivC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsDivC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);

/* pDst = val / pSrc rounded to nearest; a zero element gives 65535 and the result 6. val 0
   zero-fills pDst without reading pSrc (only pDst and len are tested). */
KVR_API KvrStatus kvrsDivCRev_16u(const Kvr16u* pSrc, Kvr16u val, Kvr16u* pDst, int len);
KVR_API KvrStatus kvrsDivCRev_16u_I(Kvr16u val, Kvr16u* pSrcDst, int len);

#ifdef __cplusplus
}
#endif

#endif /* KVRS_MULDIV_H */
