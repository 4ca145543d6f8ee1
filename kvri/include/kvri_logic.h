/* kvri_logic.h: bitwise logic, shifts and multiplication scaled by the type maximum. */
#ifndef KVRI_LOGIC_H
#define KVRI_LOGIC_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bitwise AND, OR and XOR of two images, sample by sample as bit patterns: dst = src1 op src2;
   in place pSrcDst = pSrcDst op pSrc. AC4 leaves the destination alpha as it was. Returns -8
   for a null pointer, -14 for a step below 1, -6 for a width or height below 1 (steps before
   size; the C3 forms test the size first), else 0. */
KVR_API KvrStatus kvriAnd_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* Check order shows when several arguments are bad at once: with a step of 0 and a width of 0 this
   form returns -6, because it tests the size first, while kvriAnd_8u_C1R returns -14 for the same
   arguments. Callers that compare status codes must allow for that difference. */
KVR_API KvrStatus kvriAnd_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* Four samples per pixel are stepped over but three are written. Pixels (0xF0, 0x3C, 0xFF, 0x11)
   and (0x0F, 0x0F, 0x81, 0x22) over a destination alpha of 0x77 give (0x00, 0x0C, 0x81, 0x77). A
   freshly allocated destination therefore needs its alpha set separately. */
KVR_API KvrStatus kvriAnd_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* pSrcDst is both the second operand and the result, so one step serves its reading and its
   writing. AND is commutative, so which image is named first affects where the result lands and
   not its value. */
KVR_API KvrStatus kvriAnd_8u_C1IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_8u_C3IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The source alpha has no effect on the result: ANDing with the mask pixel (255, 255, 0, 0) clears
   the third sample and keeps the first two, and the fourth also survives although its mask entry
   is 0. */
KVR_API KvrStatus kvriAnd_8u_AC4IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* Each 16-bit sample is combined bit for bit with no carry between bits: 0x1234 AND 0x0FF0 gives
   0x0230. */
KVR_API KvrStatus kvriAnd_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_16u_C3R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_16u_C1IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_16u_C3IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_16u_AC4IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The sign bit takes part like the other bits, so a result is negative exactly when both operands
   are. For example -8 AND 13 gives 8, and -1 AND x gives x. */
KVR_API KvrStatus kvriAnd_32s_C1R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_32s_C3R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_32s_AC4R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_32s_C1IR(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_32s_C3IR(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAnd_32s_AC4IR(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
/* A 0 sample in one image passes the other image's sample through, and a 255 forces 255.
   Overlapping bits do not add up: 0x0C OR 0x06 gives 0x0E, not 0x12, so this is no substitute for
   an addition. */
KVR_API KvrStatus kvriOr_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* The source alphas are not merged into the destination. Two sources with alpha 255 over a
   destination alpha of 0 still leave 0 there. */
KVR_API KvrStatus kvriOr_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* Bits already set in pSrcDst stay set, so repeating the call with the same pSrc changes nothing
   further: 0x05 OR 0x80 is 0x85, and 0x85 OR 0x80 is 0x85 again. */
KVR_API KvrStatus kvriOr_8u_C1IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_8u_C3IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_8u_AC4IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_16u_C3R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_16u_C1IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_16u_C3IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_16u_AC4IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* A result is negative as soon as one operand is, since its sign bit is carried over: -8 OR 5
   gives -3. */
KVR_API KvrStatus kvriOr_32s_C1R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_32s_C3R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_32s_AC4R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_32s_C1IR(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_32s_C3IR(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOr_32s_AC4IR(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
/* Equal samples give 0, so the result is nonzero exactly where the two images differ. The value is
   a bit difference and not a distance: 127 XOR 128 gives 255 although the samples are 1 apart. */
KVR_API KvrStatus kvriXor_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* Two calls with the same unchanged pSrc restore pSrcDst, because (d XOR s) XOR s = d: 0x5A with
   0xFF becomes 0xA5, then 0x5A again. kvriAnd and kvriOr lose bits and cannot be undone this way. */
KVR_API KvrStatus kvriXor_8u_C1IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_8u_C3IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_8u_AC4IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_16u_C3R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_16u_C1IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_16u_C3IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_16u_AC4IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The result is negative when exactly one operand is negative: -1 XOR 5 gives -6, while -1 XOR -6
   gives 5. */
KVR_API KvrStatus kvriXor_32s_C1R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_32s_C3R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_32s_AC4R(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_32s_C1IR(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_32s_C3IR(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXor_32s_AC4IR(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);

/* Bitwise AND, OR and XOR with a constant: dst = src op value (C1), channel c op value[c] (C3,
   AC4: value[0..2] are read, the destination alpha stays). In place the value comes first.
   Returns -8 for a null pointer (value array included), -14 for a step below 1, -6 for a width
   or height below 1, else 0. */
KVR_API KvrStatus kvriAndC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* value[c] is a separate mask for channel c: with {255, 0, 15} the pixel (200, 200, 200) becomes
   (200, 0, 8). The [3] in the parameter is a plain pointer to the compiler, so the caller must
   make sure three entries can be read. */
KVR_API KvrStatus kvriAndC_8u_C3R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* A four-entry array may be passed, but its fourth entry has no effect. To mask alpha as well, the
   image needs some other call. */
KVR_API KvrStatus kvriAndC_8u_AC4R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* The constant is passed by value, so pSrcDst is the one argument here that can cause -8. In the
   C3IR and AC4IR forms the array pointer can cause it too. */
KVR_API KvrStatus kvriAndC_8u_C1IR(Kvr8u value, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_8u_C3IR(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_8u_AC4IR(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* value has the sample type, so a wider constant is cut to 16 bits before the call: 0x1FF00
   arrives as 0xFF00, which keeps the high byte of each sample, for example 0x1234 becoming 0x1200. */
KVR_API KvrStatus kvriAndC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u value, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_16u_C3R(const Kvr16u* pSrc, int srcStep, const Kvr16u value[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_16u_AC4R(const Kvr16u* pSrc, int srcStep, const Kvr16u value[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_16u_C1IR(Kvr16u value, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_16u_C3IR(const Kvr16u value[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_16u_AC4IR(const Kvr16u value[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* A negative constant works as a mask of leading ones. With -256 the low eight bits are cleared,
   which rounds down to a multiple of 256 for either sign: 1000 gives 768 and -1000 gives -1024. */
KVR_API KvrStatus kvriAndC_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32s value, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_32s_C3R(const Kvr32s* pSrc, int srcStep, const Kvr32s value[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_32s_AC4R(const Kvr32s* pSrc, int srcStep, const Kvr32s value[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_32s_C1IR(Kvr32s value, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_32s_C3IR(const Kvr32s value[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAndC_32s_AC4IR(const Kvr32s value[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The set bits of value are forced on and the rest of the sample is kept: with 0x80, the sample
   0x05 becomes 0x85 and 0x85 stays as it is. A value of 0 reproduces the source. */
KVR_API KvrStatus kvriOrC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* An entry of 0 leaves its channel as in the source, so one channel can be altered alone: {0, 255,
   0} turns (10, 20, 30) into (10, 255, 30). */
KVR_API KvrStatus kvriOrC_8u_C3R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_8u_AC4R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_8u_C1IR(Kvr8u value, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_8u_C3IR(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_8u_AC4IR(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u value, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_16u_C3R(const Kvr16u* pSrc, int srcStep, const Kvr16u value[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_16u_AC4R(const Kvr16u* pSrc, int srcStep, const Kvr16u value[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_16u_C1IR(Kvr16u value, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_16u_C3IR(const Kvr16u value[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_16u_AC4IR(const Kvr16u value[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* Setting bits in a negative sample moves it toward -1, as two's complement works: -4 OR 1 gives
   -3. A negative constant makes each result negative. */
KVR_API KvrStatus kvriOrC_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32s value, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_32s_C3R(const Kvr32s* pSrc, int srcStep, const Kvr32s value[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_32s_AC4R(const Kvr32s* pSrc, int srcStep, const Kvr32s value[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_32s_C1IR(Kvr32s value, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_32s_C3IR(const Kvr32s value[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriOrC_32s_AC4IR(const Kvr32s value[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
/* With value 255 this gives the same samples as kvriNot_8u_C1R. With 128 it flips the top bit,
   which is the same as adding 128 modulo 256: 0 becomes 128 and 200 becomes 72. */
KVR_API KvrStatus kvriXorC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_8u_C3R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_8u_AC4R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* The same value applied twice restores the image, so the call can serve to toggle bits: 0x21 with
   0x0F becomes 0x2E, then 0x21 again. */
KVR_API KvrStatus kvriXorC_8u_C1IR(Kvr8u value, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_8u_C3IR(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_8u_AC4IR(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The NOT functions of this header take 8u samples; for 16u the same effect comes from value
   65535, which turns 0x1234 into 0xEDCB. */
KVR_API KvrStatus kvriXorC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u value, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_16u_C3R(const Kvr16u* pSrc, int srcStep, const Kvr16u value[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_16u_AC4R(const Kvr16u* pSrc, int srcStep, const Kvr16u value[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_16u_C1IR(Kvr16u value, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_16u_C3IR(const Kvr16u value[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_16u_AC4IR(const Kvr16u value[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* A value of -1 inverts all 32 bits, which yields -x - 1 and cannot overflow: 5 becomes -6, and
   -2147483648 becomes 2147483647. Negation would need one more added. */
KVR_API KvrStatus kvriXorC_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32s value, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_32s_C3R(const Kvr32s* pSrc, int srcStep, const Kvr32s value[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_32s_AC4R(const Kvr32s* pSrc, int srcStep, const Kvr32s value[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_32s_C1IR(Kvr32s value, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_32s_C3IR(const Kvr32s value[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriXorC_32s_AC4IR(const Kvr32s value[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);

/* Bitwise NOT of 8u images: dst = src XOR 255 (AC4: colour samples only, alpha stays). Returns
   -8 for a null pointer, -14 for a step below 1, -6 for a width or height below 1 (the C3
   forms test the size first), else 0. */
KVR_API KvrStatus kvriNot_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* On 8-bit samples the inversion equals 255 - x, so 10 becomes 245 and no clamping arises. A step
   of 0 together with a width of 0 gives -6 here and -14 from kvriNot_8u_C1R. */
KVR_API KvrStatus kvriNot_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* The destination keeps its own alpha, and the source alpha is neither inverted nor copied: source
   (0, 100, 255, 9) over a destination alpha of 40 gives (255, 155, 0, 40). */
KVR_API KvrStatus kvriNot_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* Inverting twice gives back the first image, so an accidental second call silently undoes the
   first. */
KVR_API KvrStatus kvriNot_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriNot_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriNot_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);

/* Shifts by constant counts. LShiftC (8u, 16u, 32s): the bits shifted left, those beyond the
   sample width dropped (32s: the bit pattern, so the sign may change). RShiftC: logical for 8u
   and 16u, arithmetic (floor(x / 2^n)) for 8s, 16s and 32s. Every Kvr32u count is valid and
   none is reduced modulo the width: a count of the width D or more gives 0 (left, unsigned
   right), a count of D - 1 or more gives -1 for negative samples and 0 for the others (signed
   right). C1 takes one count, C3 and AC4 count[c] for channel c; AC4 leaves the destination
   alpha as it was. A count of 0 copies and a clearing count fills with 0 through kvriCopy_* and
   kvriSet_* of the same sample size, whose status is returned. Returns -8 for a null pointer
   (count array included), -14 for a step below 1, -6 for a width or height below 1 (steps
   before size), else 0. */
KVR_API KvrStatus kvriLShiftC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr32u count, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* Channels are independent, so one call may copy, shift and clear together: counts {0, 1, 8} turn
   (129, 129, 129) into (129, 2, 0), as 258 loses its ninth bit. Unlike the two-image C3 logic
   forms, the steps are tested before the size here: a step of 0 with a width of 0 gives -14. */
KVR_API KvrStatus kvriLShiftC_8u_C3R(const Kvr8u* pSrc, int srcStep, const Kvr32u count[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* Counts that clear all three colour samples still leave the destination alpha, so the result is
   not an all-zero pixel unless that alpha was 0 beforehand. */
KVR_API KvrStatus kvriLShiftC_8u_AC4R(const Kvr8u* pSrc, int srcStep, const Kvr32u count[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* count is unsigned, so a negative int passed by mistake is not an error: -1 converts to
   4294967295, which is beyond the sample width and clears the image with status 0. */
KVR_API KvrStatus kvriLShiftC_8u_C1IR(Kvr32u count, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_8u_C3IR(const Kvr32u count[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_8u_AC4IR(const Kvr32u count[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* Bits leave at the top without saturation: 0x8001 shifted by 1 gives 0x0002. A count of 15 keeps
   the lowest bit alone, moved to the top, and 16 gives 0. Signed 16-bit data can be shifted as its
   bit pattern: -3 is 0xFFFD, which by 2 becomes 0xFFF4, or -12. */
KVR_API KvrStatus kvriLShiftC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr32u count, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_16u_C3R(const Kvr16u* pSrc, int srcStep, const Kvr32u count[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_16u_AC4R(const Kvr16u* pSrc, int srcStep, const Kvr32u count[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_16u_C1IR(Kvr32u count, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_16u_C3IR(const Kvr32u count[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_16u_AC4IR(const Kvr32u count[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The result is the product with 2^count modulo 2^32, so 0x40000000 shifted by 1 becomes
   -2147483648. Counts of 32 and more need handling apart from the C shift operator, whose result
   is undefined for them; the contract here is 0. */
KVR_API KvrStatus kvriLShiftC_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32u count, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_32s_C3R(const Kvr32s* pSrc, int srcStep, const Kvr32u count[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_32s_AC4R(const Kvr32s* pSrc, int srcStep, const Kvr32u count[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_32s_C1IR(Kvr32u count, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_32s_C3IR(const Kvr32u count[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLShiftC_32s_AC4IR(const Kvr32u count[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
/* Zeros enter at the top, so the result is floor(x / 2^count): 200 by 3 gives 25, by 7 gives 1,
   and by 8 gives 0. */
KVR_API KvrStatus kvriRShiftC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr32u count, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* Each channel may reach the clearing count on its own: {1, 4, 9} turns (200, 200, 200) into (100,
   12, 0). */
KVR_API KvrStatus kvriRShiftC_8u_C3R(const Kvr8u* pSrc, int srcStep, const Kvr32u count[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_8u_AC4R(const Kvr8u* pSrc, int srcStep, const Kvr32u count[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_8u_C1IR(Kvr32u count, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_8u_C3IR(const Kvr32u count[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_8u_AC4IR(const Kvr32u count[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* Rounding goes toward minus infinity, unlike C's integer division: -5 by 1 gives -3, whereas -5 /
   2 is -2. A negative sample therefore settles at -1 and does not reach 0; from count 7 on, -5
   gives -1 and 5 gives 0. */
KVR_API KvrStatus kvriRShiftC_8s_C1R(const Kvr8s* pSrc, int srcStep, Kvr32u count, Kvr8s* pDst, int dstStep, KvriSize roiSize);
/* A large count does not clear a signed channel as it does an unsigned one: counts {1, 7, 100}
   turn (-5, -5, 5) into (-3, -1, 0). */
KVR_API KvrStatus kvriRShiftC_8s_C3R(const Kvr8s* pSrc, int srcStep, const Kvr32u count[3], Kvr8s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_8s_AC4R(const Kvr8s* pSrc, int srcStep, const Kvr32u count[3], Kvr8s* pDst, int dstStep, KvriSize roiSize);
/* Successive shifts add up, because repeated flooring equals one floor: -20 by 1 is -10, then by 2
   is -3, the same as -20 by 3. */
KVR_API KvrStatus kvriRShiftC_8s_C1IR(Kvr32u count, Kvr8s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_8s_C3IR(const Kvr32u count[3], Kvr8s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_8s_AC4IR(const Kvr32u count[3], Kvr8s* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The sample type decides what enters at the top. The pattern 0x8000 by 15 gives 1 here, but -1
   through kvriRShiftC_16s_C1R, where it stands for -32768, so casting an image between the two
   types changes the result. */
KVR_API KvrStatus kvriRShiftC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr32u count, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16u_C3R(const Kvr16u* pSrc, int srcStep, const Kvr32u count[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16u_AC4R(const Kvr16u* pSrc, int srcStep, const Kvr32u count[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16u_C1IR(Kvr32u count, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16u_C3IR(const Kvr32u count[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16u_AC4IR(const Kvr32u count[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The sign settles one count earlier than an unsigned sample clears: 15 already gives -1 or 0, and
   larger counts give the same. Below that, -300 by 4 gives -19, the floor of -18.75. */
KVR_API KvrStatus kvriRShiftC_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr32u count, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16s_C3R(const Kvr16s* pSrc, int srcStep, const Kvr32u count[3], Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16s_AC4R(const Kvr16s* pSrc, int srcStep, const Kvr32u count[3], Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16s_C1IR(Kvr32u count, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16s_C3IR(const Kvr32u count[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_16s_AC4IR(const Kvr32u count[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize);
/* A count of 31 turns each sample into a sign mask, -1 or 0, and larger counts must match it. They
   cannot be handed to the C shift operator, which is undefined from 32 on, so an implementation
   has to limit them first. */
KVR_API KvrStatus kvriRShiftC_32s_C1R(const Kvr32s* pSrc, int srcStep, Kvr32u count, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_32s_C3R(const Kvr32s* pSrc, int srcStep, const Kvr32u count[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
/* Three counts are read, and the source alpha is not shifted into the destination, so an image
   made from scratch needs its alpha filled by another call. */
KVR_API KvrStatus kvriRShiftC_32s_AC4R(const Kvr32s* pSrc, int srcStep, const Kvr32u count[3], Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_32s_C1IR(Kvr32u count, Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_32s_C3IR(const Kvr32u count[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriRShiftC_32s_AC4IR(const Kvr32u count[3], Kvr32s* pSrcDst, int srcDstStep, KvriSize roiSize);

/* Multiplication scaled by the type maximum: each sample becomes floor(a * b / M), M = 255 (8u)
   or 65535 (16u), computed exactly without division; M * x gives x, 0 * x gives 0. Two images
   (in place pSrcDst = N(pSrc, pSrcDst)), or an image and a constant (C1 value, C3 and AC4
   value[c] for channel c). AC4 leaves the destination alpha as it was. Returns -8 for a null
   pointer (value array included), -14 for a step below 1, -6 for a width or height below 1
   (steps before size; the two-image C3 forms test the size first), else 0. */
KVR_API KvrStatus kvriMulScale_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* The quotient is truncated, not rounded: 200 * 100 / 255 = 78.43 gives 78, and 254 * 254 / 255 =
   253.004 gives 253. The result never exceeds the smaller factor. A step of 0 with a width of 0
   gives -6 here, but -14 from the C1 form. */
KVR_API KvrStatus kvriMulScale_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* Colour samples are multiplied by the matching colour samples of the other image; alpha is not
   used as a factor, so this does not weight colours by their alpha. */
KVR_API KvrStatus kvriMulScale_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* The product is symmetric, so the operand order does not change the values. Truncation acts on
   each call, so errors can build up over a chain: 100 scaled by 128 gives 50, then 25. */
KVR_API KvrStatus kvriMulScale_8u_C1IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulScale_8u_C3IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulScale_8u_AC4IR(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* Products reach 65535 * 65535 = 4294836225, which fits an unsigned 32-bit integer but not a
   signed one, so the factors must be widened to unsigned before multiplying. Shifting right by 16
   would not do for the division: 65535 * 1000 would give 999 in place of 1000. */
KVR_API KvrStatus kvriMulScale_16u_C1R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulScale_16u_C3R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulScale_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulScale_16u_C1IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulScale_16u_C3IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulScale_16u_AC4IR(const Kvr16u* pSrc, int srcStep, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* value acts as the fraction value / 255: 255 reproduces the source and 0 clears it. 128 is
   slightly more than half, yet 200 gives 100 (100.39 truncated) and 1 gives 0. */
KVR_API KvrStatus kvriMulCScale_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* One factor per channel: {255, 128, 0} turns (200, 200, 200) into (200, 100, 0). The steps are
   tested before the size, unlike in kvriMulScale_8u_C3R, so a step of 0 with a width of 0 gives
   -14. */
KVR_API KvrStatus kvriMulCScale_8u_C3R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulCScale_8u_AC4R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
/* The constant moves to the front in the in-place form, whereas kvriMulCScale_8u_C1R takes it
   after the source step. */
KVR_API KvrStatus kvriMulCScale_8u_C1IR(Kvr8u value, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulCScale_8u_C3IR(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulCScale_8u_AC4IR(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* The factor is relative to 65535, so one taken from 8u code is far too small: 255 turns 40000
   into 155. Multiplying it by 257 converts it exactly, as 255 * 257 = 65535; 128 becomes 32896,
   which turns 40000 into 20078. */
KVR_API KvrStatus kvriMulCScale_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u value, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulCScale_16u_C3R(const Kvr16u* pSrc, int srcStep, const Kvr16u value[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulCScale_16u_AC4R(const Kvr16u* pSrc, int srcStep, const Kvr16u value[3], Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulCScale_16u_C1IR(Kvr16u value, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulCScale_16u_C3IR(const Kvr16u value[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
/* Entries are 16-bit factors for the three colour samples; {65535, 65535, 65535} leaves the image
   as it was, and {0, 0, 0} gives black with the alpha kept. */
KVR_API KvrStatus kvriMulCScale_16u_AC4IR(const Kvr16u value[3], Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_LOGIC_H */
