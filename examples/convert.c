/* examples/convert.c: an 8-bit image converted to float and scaled onto [0, 1], then back to
   8 bits by rounding and by full-range scaling, a few pixels printed at each stage. */
#include <stdio.h>

#include "kvr.h"

int main(void) {
  const KvriSize roi = {8, 2};
  int step8 = 0, stepF = 0, step8b = 0, x;
  Kvr8u* src = kvriMalloc_8u_C1(roi.width, roi.height, &step8);
  Kvr32f* flt = kvriMalloc_32f_C1(roi.width, roi.height, &stepF);
  Kvr8u* back = kvriMalloc_8u_C1(roi.width, roi.height, &step8b);
  KvrStatus st;

  if (!src || !flt || !back) {
    kvriFree(src);
    kvriFree(flt);
    kvriFree(back);
    return 1;
  }
  for (x = 0; x < roi.width; ++x) src[x] = src[step8 + x] = (Kvr8u)(x * 36);
  printf("source:");
  for (x = 0; x < roi.width; ++x) printf(" %d", src[x]);

  /* Values kept: 8u to 32f exactly, then back rounding to nearest. */
  st = kvriConvert_8u32f_C1R(src, step8, flt, stepF, roi);
  printf("\nkvriConvert_8u32f_C1R (status %d):", st);
  for (x = 0; x < roi.width; ++x) printf(" %.0f", flt[x]);
  st = kvriConvert_32f8u_C1R(flt, stepF, back, step8b, roi, kvrRoundNearest);
  printf("\nkvriConvert_32f8u_C1R (status %d):", st);
  for (x = 0; x < roi.width; ++x) printf(" %d", back[x]);

  /* Full range: 0..255 onto [0, 1] and back. */
  st = kvriScale_8u32f_C1R(src, step8, flt, stepF, roi, 0.0f, 1.0f);
  printf("\nkvriScale_8u32f_C1R onto [0, 1] (status %d):", st);
  for (x = 0; x < roi.width; ++x) printf(" %.4f", flt[x]);
  st = kvriScale_32f8u_C1R(flt, stepF, back, step8b, roi, 0.0f, 1.0f);
  printf("\nkvriScale_32f8u_C1R from [0, 1] (status %d):", st);
  for (x = 0; x < roi.width; ++x) printf(" %d", back[x]);
  printf("\n");

  kvriFree(src);
  kvriFree(flt);
  kvriFree(back);
  return 0;
}
