/* kvri_arith_complex.h: complex image arithmetic: sums, differences, products and quotients of
   two 16sc, 32sc or 32fc images. */
#ifndef KVRI_ARITH_COMPLEX_H
#define KVRI_ARITH_COMPLEX_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Add b + a, Sub b - a (the second source minus the first; in place pSrcDst - pSrc), Mul b * a,
   Div b / a = b * conj(a) / |a|^2, per complex sample, real part first. Integer forms: the
   exact result times 2^-scaleFactor (every scale factor accepted), saturated; C1 and C3
   round half to even (Div 16sc: to nearest, ties either way in rows of 32 or more), AC4 and
   the 32sc C1/C3 division truncate toward zero. 32fc: each part rounded once to single under
   the caller's rounding. A divisor 0 + 0i (32fc: neither below nor above 0, or NaN) gives
   0 + 0i (integer) or NaN + NaN i with the bits 0xFFC00000, and the call returns 6 after
   every row. AC4 neither reads nor writes the fourth sample. Returns -8 for a null pointer,
   -6 for a width or height below 1, -14 for a step below 1 (the C3 Add, Sub and Mul forms
   test the width first), else 0. */
KVR_API KvrStatus kvriAdd_16sc_C1RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* The in-place form takes a from pSrc and b from pSrcDst, so the sum replaces b and a stays as it
   was. A caller that still needs b must copy it first. */
KVR_API KvrStatus kvriAdd_16sc_C1IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Each pixel holds three complex samples, so six integers. Because the width is tested first, a
   null pointer together with a width of 0 returns -6 here, where the C1 form returns -8. */
KVR_API KvrStatus kvriAdd_16sc_C3RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* A part of the sum lies between -65536 and 65534, so scaleFactor 16 can still give -1, while 17
   gives at most a half in size, which rounds to 0. A negative step returns -14, so a bottom-up
   image can't be described that way. */
KVR_API KvrStatus kvriAdd_16sc_C3IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Truncation makes AC4 differ from C1 on the same samples: a sum of 3 with scaleFactor 1 is 1.5,
   stored as 1 here and as 2 by C1. The destination's fourth sample keeps its former value. */
KVR_API KvrStatus kvriAdd_16sc_AC4RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_16sc_AC4IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Scaling applies to the exact sum, before saturation, so the sum needs more than 32 bits on the
   way: 2147483647 + 1 gives 2147483647 with scaleFactor 0 but 1073741824 with scaleFactor 1. */
KVR_API KvrStatus kvriAdd_32sc_C1RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_32sc_C1IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_32sc_C3RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_32sc_C3IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_32sc_AC4RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_32sc_AC4IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* The float forms take no scale factor and don't saturate to an integer range. Single precision
   limits the sum: under round-to-nearest 16777216 + 1 stays 16777216. */
KVR_API KvrStatus kvriAdd_32fc_C1R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32fc_C1IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32fc_C3R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32fc_C3IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32fc_AC4R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32fc_AC4IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
/* pSrc1 is what gets subtracted: 3 + 4i in pSrc1 and 10 + 1i in pSrc2 give 7 - 3i with scaleFactor
   0. Swapping the sources flips the sign of both parts. */
KVR_API KvrStatus kvriSub_16sc_C1RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* The destination is the minuend, so pSrc - pSrcDst has no in-place form; use the two-source form
   with pSrcDst's image as pSrc1 for that. */
KVR_API KvrStatus kvriSub_16sc_C1IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* A negative scaleFactor enlarges the result: with -1 a difference of 20000 becomes 40000 and is
   stored as 32767. */
KVR_API KvrStatus kvriSub_16sc_C3RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_16sc_C3IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Truncation pulls negative differences towards zero as well: -3 with scaleFactor 1 is -1.5,
   stored as -1, where C1 stores -2. */
KVR_API KvrStatus kvriSub_16sc_AC4RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_16sc_AC4IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* The difference can leave the 32-bit range at either end: 2147483647 minus -1 is 2147483648,
   stored as 2147483647 with scaleFactor 0 and as 1073741824 with 1. */
KVR_API KvrStatus kvriSub_32sc_C1RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_32sc_C1IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_32sc_C3RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_32sc_C3IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_32sc_AC4RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_32sc_AC4IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* The operand order matches the integer forms, so pSrc1 is again subtracted from pSrc2. */
KVR_API KvrStatus kvriSub_32fc_C1R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32fc_C1IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32fc_C3R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32fc_C3IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32fc_AC4R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32fc_AC4IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The real part is br*ar - bi*ai and the imaginary part br*ai + bi*ar. For a = 1 + 2i and b = 3 +
   4i that is -5 + 10i; scaleFactor 1 turns it into -2 + 5i, since -2.5 goes to the even neighbour. */
KVR_API KvrStatus kvriMul_16sc_C1RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* Both result parts need both old parts of pSrcDst, so an implementation must not overwrite the
   real part before the imaginary part has been worked out. */
KVR_API KvrStatus kvriMul_16sc_C1IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* A part can reach 2^31, one more than a signed 32-bit integer holds: -32768 - 32768i squared has
   imaginary part 2147483648. With scaleFactor 16 it is 32768, stored as 32767; with 17 it is
   16384. */
KVR_API KvrStatus kvriMul_16sc_C3RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_16sc_C3IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* For a = 1 + 2i and b = 1 + 4i the product is -7 + 6i. With scaleFactor 1 this form stores -3 +
   3i, where C1 stores -4 + 3i. */
KVR_API KvrStatus kvriMul_16sc_AC4RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_16sc_AC4IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Here a part can reach 2^63, just past a signed 64-bit integer, when both operands are -2^31 -
   2^31 i. The exact value still counts: scaleFactor 33 gives 2^30. */
KVR_API KvrStatus kvriMul_32sc_C1RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_32sc_C1IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_32sc_C3RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_32sc_C3IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_32sc_AC4RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_32sc_AC4IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Rounding once means that the two products are combined before rounding. Squaring 4097 + 4096i
   gives a real part of 8193; rounding 4097 * 4097 to single first would give 8192. */
KVR_API KvrStatus kvriMul_32fc_C1R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32fc_C1IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32fc_C3R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32fc_C3IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32fc_AC4R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32fc_AC4IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
/* pSrc1 holds the divisor. For a = 1 + 2i and b = 3 + 4i the quotient is (11 - 2i) / 5 = 2.2 -
   0.4i, stored as 2 + 0i with scaleFactor 0 and as 18 - 3i with -3. Status 6 comes with a fully
   written destination, so it must not be handled like the negative codes, which report rejected
   arguments. */
KVR_API KvrStatus kvriDiv_16sc_C1RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* The dividend is overwritten, so where pSrc holds 0 + 0i the old sample is replaced by 0 + 0i and
   can't be recovered after status 6. */
KVR_API KvrStatus kvriDiv_16sc_C1IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Unlike C3 Add, Sub and Mul, this form tests pointers before the width. One zero divisor in any
   channel sets the status for the whole call but zeroes that complex sample alone. A tie such as 5
   / 2 may become 2 or 3 in long rows, so cutting an image into narrow tiles can change results. */
KVR_API KvrStatus kvriDiv_16sc_C3RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_16sc_C3IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* 13 / 5 = 2.6 is stored as 2 here and as 3 by C1. As the fourth sample isn't read, a zero there
   doesn't cause status 6. */
KVR_API KvrStatus kvriDiv_16sc_AC4RSfs(const Kvr16sc* pSrc1, int src1Step, const Kvr16sc* pSrc2, int src2Step, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_16sc_AC4IRSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Truncation applies to C1 here too, so 13 / 5 gives 2, while the 16sc C1 form gives 3 for the
   same values. */
KVR_API KvrStatus kvriDiv_32sc_C1RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_32sc_C1IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_32sc_C3RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_32sc_C3IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* C1, C3 and AC4 round alike for 32sc division, so AC4 differs from them in its untouched fourth
   sample and not in the quotients. */
KVR_API KvrStatus kvriDiv_32sc_AC4RSfs(const Kvr32sc* pSrc1, int src1Step, const Kvr32sc* pSrc2, int src2Step, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_32sc_AC4IRSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* A divisor with negative zeros counts as zero too, since -0 is neither below nor above 0. Test
   the resulting samples with an is-NaN check, as a NaN never compares equal, even to itself. */
KVR_API KvrStatus kvriDiv_32fc_C1R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
/* NaN samples written here replace the dividend and carry on through later float arithmetic, so
   check for status 6 before reusing the image. */
KVR_API KvrStatus kvriDiv_32fc_C1IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDiv_32fc_C3R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDiv_32fc_C3IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDiv_32fc_AC4R(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDiv_32fc_AC4IR(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_ARITH_COMPLEX_H */
