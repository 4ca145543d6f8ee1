/* kvrs_core.h: aligned memory, vector copy/zero/set, special-value constants, and the
   processor and floating-point control helpers. */
#ifndef KVRS_CORE_H
#define KVRS_CORE_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Special values that division and square root write: NaN with the sign bit set, +inf, -inf.
   Ordinary data: the library reads them at every use and never writes them. */
KVR_API extern Kvr32f kvrConstantOfNAN_32f;
KVR_API extern Kvr64f kvrConstantOfNAN_64f;
KVR_API extern Kvr32f kvrConstantOfINF_32f;
KVR_API extern Kvr64f kvrConstantOfINF_64f;
KVR_API extern Kvr32f kvrConstantOfINF_NEG_32f;
KVR_API extern Kvr64f kvrConstantOfINF_NEG_64f;

/* 32-byte-aligned blocks of len elements; null for len < 1 or when the heap fails.
   Release with kvrsFree (or kvriFree). */
KVR_API Kvr8u*   kvrsMalloc_8u(int len);
KVR_API Kvr8s*   kvrsMalloc_8s(int len);
KVR_API Kvr16u*  kvrsMalloc_16u(int len);
KVR_API Kvr16s*  kvrsMalloc_16s(int len);
KVR_API Kvr8sc*  kvrsMalloc_8sc(int len);
KVR_API Kvr32u*  kvrsMalloc_32u(int len);
KVR_API Kvr32s*  kvrsMalloc_32s(int len);
KVR_API Kvr32f*  kvrsMalloc_32f(int len);
KVR_API Kvr16sc* kvrsMalloc_16sc(int len);
KVR_API Kvr64s*  kvrsMalloc_64s(int len);
KVR_API Kvr64f*  kvrsMalloc_64f(int len);
KVR_API Kvr32sc* kvrsMalloc_32sc(int len);
KVR_API Kvr32fc* kvrsMalloc_32fc(int len);
KVR_API Kvr64sc* kvrsMalloc_64sc(int len);
KVR_API Kvr64fc* kvrsMalloc_64fc(int len);
/* Releases a block from kvrsMalloc_* or kvriMalloc_*; null is ignored, and so is a pointer
   without the blocks' tag: a block released before, memory from elsewhere, a pointer into a
   block. */
KVR_API void kvrsFree(void* ptr);

/* Copies len elements bit for bit. pSrc may equal pDst; other overlaps are not supported.
   -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsCopy_8u(const Kvr8u* pSrc, Kvr8u* pDst, int len);
KVR_API KvrStatus kvrsCopy_16s(const Kvr16s* pSrc, Kvr16s* pDst, int len);
KVR_API KvrStatus kvrsCopy_16sc(const Kvr16sc* pSrc, Kvr16sc* pDst, int len);
KVR_API KvrStatus kvrsCopy_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsCopy_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsCopy_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsCopy_64fc(const Kvr64fc* pSrc, Kvr64fc* pDst, int len);

/* Writes len zero elements (all bits 0). -8, -6. */
KVR_API KvrStatus kvrsZero_8u(Kvr8u* pDst, int len);
KVR_API KvrStatus kvrsZero_16s(Kvr16s* pDst, int len);
KVR_API KvrStatus kvrsZero_16sc(Kvr16sc* pDst, int len);
KVR_API KvrStatus kvrsZero_32f(Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsZero_32fc(Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsZero_64f(Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsZero_64fc(Kvr64fc* pDst, int len);

/* Fills len elements with val, bit for bit (the 64f forms pass the value through the x87
   unit, which quietens a signalling NaN). -8, -6. */
KVR_API KvrStatus kvrsSet_8u(Kvr8u val, Kvr8u* pDst, int len);
KVR_API KvrStatus kvrsSet_16s(Kvr16s val, Kvr16s* pDst, int len);
KVR_API KvrStatus kvrsSet_32s(Kvr32s val, Kvr32s* pDst, int len);
KVR_API KvrStatus kvrsSet_32f(Kvr32f val, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsSet_64s(Kvr64s val, Kvr64s* pDst, int len);
KVR_API KvrStatus kvrsSet_64f(Kvr64f val, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsSet_16sc(Kvr16sc val, Kvr16sc* pDst, int len);
KVR_API KvrStatus kvrsSet_32sc(Kvr32sc val, Kvr32sc* pDst, int len);
KVR_API KvrStatus kvrsSet_32fc(Kvr32fc val, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsSet_64sc(Kvr64sc val, Kvr64sc* pDst, int len);
KVR_API KvrStatus kvrsSet_64fc(Kvr64fc val, Kvr64fc* pDst, int len);

/* Processor identification. None checks its arguments. */
/* 1 if bit 21 of EFLAGS can be toggled (the processor has CPUID), else 0. */
KVR_API int kvr_has_cpuid(void);
/* EAX of CPUID leaf 0: the highest standard leaf. */
KVR_API unsigned kvr_max_cpuid_input(void);
/* Feature bits of CPUID leaf 1 EDX as 0 or 1: time-stamp counter (bit 4), 64-bit packed
   integer SIMD (bit 23), 128-bit SIMD float (bit 25), 128-bit SIMD double and integer (26). */
KVR_API int kvr_has_rdtsc(void);
KVR_API int kvr_is_vqa_extension(void);
KVR_API int kvr_is_vqb_extension(void);
KVR_API int kvr_is_vqc_extension(void);
/* Fills *pIdent from CPUID leaves 1 and 2 (type: the two processor-type bits 12-13 of the
   leaf-1 EAX); `reserved` is not written. pIdent must be valid. */
KVR_API void kvr_get_corvane_ident(KvrCpuIdent* pIdent);
/* The time-stamp counter. */
KVR_API unsigned long long kvr_get_corvane_counter(void);
/* 1 if the CPUID vendor string (EBX, EDX, ECX) is "GenuineTavin", else 0. */
KVR_API int kvr_is_GenuineTavin(void);
/* 1 if the MXCSR mask of a state save is non-zero and allows denormals-are-zero, else 0. */
KVR_API int kvr_tst_daz_vqb(void);

/* x87 control and status words; words are returned in the low 16 bits of the result. */
/* Waits, and loads (cw & ~mask) | value only if (cw & mask) != value (value is not masked);
   returns the previous control word. */
KVR_API unsigned kvr_set_rcpc_fpu(unsigned value, unsigned mask);
/* Loads the control word from the low 16 bits of cw. */
KVR_API void kvr_set_cw_fpu(unsigned cw);
/* Always loads (cw & ~mask) | (value & mask); returns the previous word ((0, 0) reads it). */
KVR_API unsigned ps_set_cw_fpu(unsigned value, unsigned mask);
/* The control word; the status word; the status word read before clearing its exceptions. */
KVR_API unsigned ps_get_cw_fpu(void);
KVR_API unsigned ps_get_sw_fpu(void);
KVR_API unsigned ps_clear_fpu(void);
/* The processor-neutral abstract control word: merges newWord under mask into the abstract
   form of the current word, always loads the word built back from it, returns the merge. */
KVR_API unsigned kvr_control87(unsigned newWord, unsigned mask);
/* The abstract status word (the six exception flags); kvr_clear87 clears them after reading. */
KVR_API unsigned kvr_status87(void);
KVR_API unsigned kvr_clear87(void);

/* MXCSR of the 128-bit SIMD floating-point unit (full 32 bits). */
/* Loads 0x1F80 (all masked, nearest, no flags); returns the previous MXCSR. */
KVR_API unsigned kvr_clear_vqb(void);
/* Always loads (mxcsr & ~mask) | (value & mask); returns the previous MXCSR. */
KVR_API unsigned ps_set_vqb(unsigned value, unsigned mask);
/* The current MXCSR. */
KVR_API unsigned ps_get_vqb(void);
/* Loads (mxcsr & ~0x6000) | rc only if (mxcsr & 0x6000) != rc (rc not masked); returns the
   previous MXCSR. */
KVR_API unsigned kvr_set_rc_vqb(unsigned rc);
/* Loads MXCSR from its argument. */
KVR_API void kvr_set_cw_vqb(unsigned mxcsr);

/* Classification of a double by its bit pattern: NaN (quiet or signalling) gives 1;
   kvr_finite gives 0 for infinities and NaNs, else 1. */
KVR_API int kvr_isnan(double x);
KVR_API int kvr_finite(double x);

#ifdef __cplusplus
}
#endif

#endif /* KVRS_CORE_H */
