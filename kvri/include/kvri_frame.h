/* kvri_frame.h: the version record and the image allocators. */
#ifndef KVRI_FRAME_H
#define KVRI_FRAME_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The library's static version record; the same address on every call. */
KVR_API const KvrVersionRecord* kvriGetLibVersion(void);

/* Images of width x height pixels in one 32-byte-aligned block, each row rounded up to a
   multiple of 32 bytes; the row step in bytes goes to *pStepBytes (0 for a bad size).
   P3 takes room for three planes sharing that step. Null on failure. */
KVR_API Kvr8u* kvriMalloc_8u_C1(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr8u* kvriMalloc_8u_C2(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr8u* kvriMalloc_8u_C3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr8u* kvriMalloc_8u_C4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr8u* kvriMalloc_8u_AC4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr8u* kvriMalloc_8u_P3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16u* kvriMalloc_16u_C1(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16u* kvriMalloc_16u_C2(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16u* kvriMalloc_16u_C3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16u* kvriMalloc_16u_C4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16u* kvriMalloc_16u_AC4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16u* kvriMalloc_16u_P3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16s* kvriMalloc_16s_C1(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16s* kvriMalloc_16s_C2(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16s* kvriMalloc_16s_C3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16s* kvriMalloc_16s_C4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16s* kvriMalloc_16s_AC4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr16s* kvriMalloc_16s_P3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32s* kvriMalloc_32s_C1(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32s* kvriMalloc_32s_C2(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32s* kvriMalloc_32s_C3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32s* kvriMalloc_32s_C4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32s* kvriMalloc_32s_AC4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32s* kvriMalloc_32s_P3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32f* kvriMalloc_32f_C1(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32f* kvriMalloc_32f_C2(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32f* kvriMalloc_32f_C3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32f* kvriMalloc_32f_C4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32f* kvriMalloc_32f_AC4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32f* kvriMalloc_32f_P3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32sc* kvriMalloc_32sc_C1(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32sc* kvriMalloc_32sc_C2(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32sc* kvriMalloc_32sc_C3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32sc* kvriMalloc_32sc_C4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32sc* kvriMalloc_32sc_AC4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32sc* kvriMalloc_32sc_P3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32fc* kvriMalloc_32fc_C1(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32fc* kvriMalloc_32fc_C2(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32fc* kvriMalloc_32fc_C3(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32fc* kvriMalloc_32fc_C4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32fc* kvriMalloc_32fc_AC4(int widthPixels, int heightPixels, int* pStepBytes);
KVR_API Kvr32fc* kvriMalloc_32fc_P3(int widthPixels, int heightPixels, int* pStepBytes);
/* Releases an image from kvriMalloc_* (the same as kvrsFree); null is ignored, and so is a
   pointer without the blocks' tag (an image released before, memory from elsewhere, a pointer
   into an image). */
KVR_API void kvriFree(void* ptr);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_FRAME_H */
