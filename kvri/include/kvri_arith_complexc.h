/* kvri_arith_complexc.h: complex images and complex constants: sums, differences, products
   and quotients with one constant per channel (C1: by value; C3, AC4: value[0..2]). */
#ifndef KVRI_ARITH_COMPLEXC_H
#define KVRI_ARITH_COMPLEXC_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* AddC s + c, SubC s - c, MulC s * c, DivC s * conj(c) / |c|^2, per complex sample. Integer
   forms: the exact result times 2^-scaleFactor (every scale factor accepted), saturated; C1
   rounds half to even (32sc DivC: half away from zero); C3 and AC4 saturate, round to double
   and truncate toward zero. 32fc: each part in extended precision, rounded once to single
   under the caller's rounding. AC4 neither reads nor writes the fourth sample. Checks:
   null pointers -8 (C3, AC4: the value array first), size -6, steps -14. The in-place 32fc
   AddC and SubC forms return 0 at once for the constant 0 + 0i (C1) or three such constants
   (C3, AC4, after the value array test). DivC refuses a constant 0 + 0i (32fc C1: each part zero or NaN; C3, AC4: |c|^2 zero or NaN) with -10: C1 after
   the image checks, C3 and AC4 (any of the three, channel 0 first) before the image pointers.
   Else 0. */
KVR_API KvrStatus kvriAddC_16sc_C1RSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc value, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* Channel k of a pixel uses value[k]. In a parameter list, value[3] is only a pointer, so the
   compiler does not check that three entries exist. Results can differ from the C1 form by one for
   the same numbers: a part 3 plus 0 at scaleFactor 1 is 1.5, which C1 rounds to 2 and this form
   truncates to 1. */
KVR_API KvrStatus kvriAddC_16sc_C3RSfs(const Kvr16sc* pSrc, int srcStep, const Kvr16sc value[3], Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* The fourth sample of each destination pixel keeps what it held before the call, so a caller that
   needs alpha in a new image must fill it separately. */
KVR_API KvrStatus kvriAddC_16sc_AC4RSfs(const Kvr16sc* pSrc, int srcStep, const Kvr16sc value[3], Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* A zero constant is no shortcut in the integer forms, because scaling still applies: a part 5
   plus 0 at scaleFactor 1 is 2.5 and is stored as 2. */
KVR_API KvrStatus kvriAddC_16sc_C1IRSfs(Kvr16sc value, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_16sc_C3IRSfs(const Kvr16sc value[3], Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_16sc_AC4IRSfs(const Kvr16sc value[3], Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* The sum of two 32-bit parts can need 33 bits, and saturation comes after scaling. 2147483647 + 1
   is stored as 2147483647 at scaleFactor 0, but as 1073741824 at scaleFactor 1, so the sum must
   not wrap or be clamped early. */
KVR_API KvrStatus kvriAddC_32sc_C1RSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc value, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* A 33-bit sum fits a double exactly, so for sums and differences the step through double loses
   nothing, and only the truncation sets this form apart from C1. */
KVR_API KvrStatus kvriAddC_32sc_C3RSfs(const Kvr32sc* pSrc, int srcStep, const Kvr32sc value[3], Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_32sc_AC4RSfs(const Kvr32sc* pSrc, int srcStep, const Kvr32sc value[3], Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_32sc_C1IRSfs(Kvr32sc value, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_32sc_C3IRSfs(const Kvr32sc value[3], Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_32sc_AC4IRSfs(const Kvr32sc value[3], Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* With no scale factor there is no integer saturation, and the caller's rounding mode shows in the
   result: 16777216 + 1 lies halfway between two singles and gives 16777216 under round-to-nearest
   but 16777218 under round-up. */
KVR_API KvrStatus kvriAddC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc value, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAddC_32fc_C3R(const Kvr32fc* pSrc, int srcStep, const Kvr32fc value[3], Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAddC_32fc_AC4R(const Kvr32fc* pSrc, int srcStep, const Kvr32fc value[3], Kvr32fc* pDst, int dstStep, KvriSize roiSize);
/* For the constant 0 + 0i the return comes before the image checks, so even a null pSrcDst or a
   bad size yields 0. The image is not written, so a part of -0 stays -0. */
KVR_API KvrStatus kvriAddC_32fc_C1IR(Kvr32fc value, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
/* One non-zero constant among the three is enough to send the whole image through the addition. A
   null value array gives -8 in either case, since it is tested before the shortcut. */
KVR_API KvrStatus kvriAddC_32fc_C3IR(const Kvr32fc value[3], Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAddC_32fc_AC4IR(const Kvr32fc value[3], Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
/* This cannot be replaced by AddC with a negated constant: subtracting -32768 would need +32768,
   which a 16-bit part cannot hold. */
KVR_API KvrStatus kvriSubC_16sc_C1RSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc value, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* Truncation goes toward zero, not down: 2 - 5 at scaleFactor 1 is -1.5 and gives -1 here, while
   C1 gives -2. */
KVR_API KvrStatus kvriSubC_16sc_C3RSfs(const Kvr16sc* pSrc, int srcStep, const Kvr16sc value[3], Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16sc_AC4RSfs(const Kvr16sc* pSrc, int srcStep, const Kvr16sc value[3], Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16sc_C1IRSfs(Kvr16sc value, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16sc_C3IRSfs(const Kvr16sc value[3], Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16sc_AC4IRSfs(const Kvr16sc value[3], Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* 0 - (-2147483648) is one above the 32-bit maximum, so it saturates to 2147483647 at scaleFactor
   0 and becomes 1073741824 at scaleFactor 1. */
KVR_API KvrStatus kvriSubC_32sc_C1RSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc value, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_32sc_C3RSfs(const Kvr32sc* pSrc, int srcStep, const Kvr32sc value[3], Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_32sc_AC4RSfs(const Kvr32sc* pSrc, int srcStep, const Kvr32sc value[3], Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_32sc_C1IRSfs(Kvr32sc value, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_32sc_C3IRSfs(const Kvr32sc value[3], Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_32sc_AC4IRSfs(const Kvr32sc value[3], Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc value, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32fc_C3R(const Kvr32fc* pSrc, int srcStep, const Kvr32fc value[3], Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32fc_AC4R(const Kvr32fc* pSrc, int srcStep, const Kvr32fc value[3], Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32fc_C1IR(Kvr32fc value, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32fc_C3IR(const Kvr32fc value[3], Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32fc_AC4IR(const Kvr32fc value[3], Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
/* For s = a + bi and c = p + qi the parts are ap - bq and aq + bp. With s = 3 + 2i, c = 1 + 4i and
   scaleFactor 1, the exact -5 + 14i becomes -2.5 + 7i and is stored as -2 + 7i. If all four inputs
   are -32768, the imaginary part is 2^31, one more than a signed 32-bit integer holds. */
KVR_API KvrStatus kvriMulC_16sc_C1RSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc value, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16sc_C3RSfs(const Kvr16sc* pSrc, int srcStep, const Kvr16sc value[3], Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16sc_AC4RSfs(const Kvr16sc* pSrc, int srcStep, const Kvr16sc value[3], Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* Each result part depends on both source parts, so both must be read before either is
   overwritten. */
KVR_API KvrStatus kvriMulC_16sc_C1IRSfs(Kvr16sc value, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16sc_C3IRSfs(const Kvr16sc value[3], Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16sc_AC4IRSfs(const Kvr16sc value[3], Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* With all four inputs at -2^31 the imaginary part reaches 2^63, one more than a signed 64-bit
   integer holds, so the exact result needs a wider intermediate. */
KVR_API KvrStatus kvriMulC_32sc_C1RSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc value, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* Here the step through double can matter: a scaled product may need more than 53 significant
   bits, and a fraction just below 1 can round up to the next integer before the truncation. */
KVR_API KvrStatus kvriMulC_32sc_C3RSfs(const Kvr32sc* pSrc, int srcStep, const Kvr32sc value[3], Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_32sc_AC4RSfs(const Kvr32sc* pSrc, int srcStep, const Kvr32sc value[3], Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_32sc_C1IRSfs(Kvr32sc value, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_32sc_C3IRSfs(const Kvr32sc value[3], Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_32sc_AC4IRSfs(const Kvr32sc value[3], Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Rounding once per part keeps digits when the two products nearly cancel; rounding each product
   to single first would lose them. */
KVR_API KvrStatus kvriMulC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc value, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32fc_C3R(const Kvr32fc* pSrc, int srcStep, const Kvr32fc value[3], Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32fc_AC4R(const Kvr32fc* pSrc, int srcStep, const Kvr32fc value[3], Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32fc_C1IR(Kvr32fc value, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32fc_C3IR(const Kvr32fc value[3], Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32fc_AC4IR(const Kvr32fc value[3], Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
/* With s = 3 + 4i and c = 1 + 2i, s * conj(c) is 11 - 2i and |c|^2 is 5, so the quotient 2.2 -
   0.4i is stored as 2 + 0i. At scaleFactor -1 the exact quotient is doubled before rounding, so
   4.4 - 0.8i gives 4 - 1i, not twice the rounded result. */
KVR_API KvrStatus kvriDivC_16sc_C1RSfs(const Kvr16sc* pSrc, int srcStep, Kvr16sc value, Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* The constants are tested before the image pointers, so a zero constant together with a null pSrc
   gives -10 here, where the C1 form gives -8. */
KVR_API KvrStatus kvriDivC_16sc_C3RSfs(const Kvr16sc* pSrc, int srcStep, const Kvr16sc value[3], Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_16sc_AC4RSfs(const Kvr16sc* pSrc, int srcStep, const Kvr16sc value[3], Kvr16sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_16sc_C1IRSfs(Kvr16sc value, Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_16sc_C3IRSfs(const Kvr16sc value[3], Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_16sc_AC4IRSfs(const Kvr16sc value[3], Kvr16sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* Ties differ from the 16sc C1 form: 5 divided by 2 is 2.5, stored here as 3 but there as 2, and
   -2.5 becomes -3 rather than -2. |c|^2 can reach 2^63 when both parts of the constant are -2^31. */
KVR_API KvrStatus kvriDivC_32sc_C1RSfs(const Kvr32sc* pSrc, int srcStep, Kvr32sc value, Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
/* The same 2.5 and -2.5 are truncated here to 2 and -2. */
KVR_API KvrStatus kvriDivC_32sc_C3RSfs(const Kvr32sc* pSrc, int srcStep, const Kvr32sc value[3], Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_32sc_AC4RSfs(const Kvr32sc* pSrc, int srcStep, const Kvr32sc value[3], Kvr32sc* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_32sc_C1IRSfs(Kvr32sc value, Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_32sc_C3IRSfs(const Kvr32sc value[3], Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_32sc_AC4IRSfs(const Kvr32sc value[3], Kvr32sc* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* A constant is refused only if neither part is a usable number: NaN + 0i gives -10, while NaN +
   1i passes the test and the NaN spreads into the results. */
KVR_API KvrStatus kvriDivC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc value, Kvr32fc* pDst, int dstStep, KvriSize roiSize);
/* The test on |c|^2 is stricter than in C1: for NaN + 1i the squared magnitude is NaN, so this
   form returns -10 for a constant that C1 accepts. */
KVR_API KvrStatus kvriDivC_32fc_C3R(const Kvr32fc* pSrc, int srcStep, const Kvr32fc value[3], Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDivC_32fc_AC4R(const Kvr32fc* pSrc, int srcStep, const Kvr32fc value[3], Kvr32fc* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDivC_32fc_C1IR(Kvr32fc value, Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDivC_32fc_C3IR(const Kvr32fc value[3], Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);
/* One refused constant stops the call for all three channels, so the image is left as it was. */
KVR_API KvrStatus kvriDivC_32fc_AC4IR(const Kvr32fc value[3], Kvr32fc* pSrcDst, int srcDstStep, KvriSize roiSize);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_ARITH_COMPLEXC_H */
