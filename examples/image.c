/* examples/image.c: two 8-bit images, filled, added with a scale factor, a few pixels printed. */
#include <stdio.h>

#include "kvr.h"

int main(void) {
  const KvriSize roi = {640, 480};
  int stepA = 0, stepB = 0, x;
  Kvr8u* a = kvriMalloc_8u_C1(roi.width, roi.height, &stepA);
  Kvr8u* b = kvriMalloc_8u_C1(roi.width, roi.height, &stepB);
  KvrStatus st;

  if (!a || !b) {
    kvriFree(a);
    kvriFree(b);
    return 1;
  }
  printf("two %dx%d images, steps %d and %d bytes\n", roi.width, roi.height, stepA, stepB);

  st = kvriSet_8u_C1R(200, a, stepA, roi);
  printf("kvriSet_8u_C1R(200): status %d\n", st);
  st = kvriSet_8u_C1R(51, b, stepB, roi);
  printf("kvriSet_8u_C1R(51): status %d\n", st);
  /* A little ramp in the first row of b, so the pixels below differ. */
  for (x = 0; x < 8; ++x) b[x] = (Kvr8u)(x * 16);

  /* b = (a + b) / 2, rounded half to even: scale factor 1. */
  st = kvriAdd_8u_C1IRSfs(a, stepA, b, stepB, roi, 1);
  printf("kvriAdd_8u_C1IRSfs(sf 1): status %d\n", st);
  printf("first row:");
  for (x = 0; x < 8; ++x) printf(" %d", b[x]);
  printf("\nlast pixel: %d (200 + 51 = 251, halved to even: 126)\n",
         b[(size_t)stepB * (size_t)(roi.height - 1) + (size_t)(roi.width - 1)]);

  /* Scale factor 0 saturates: 200 + 200 = 400 becomes 255. */
  st = kvriAdd_8u_C1RSfs(a, stepA, a, stepA, b, stepB, roi, 0);
  printf("kvriAdd_8u_C1RSfs(a, a, sf 0): status %d, pixel %d\n", st, b[0]);

  /* A bad size is refused before anything is written. */
  st = kvriAdd_8u_C1RSfs(a, stepA, a, stepA, b, stepB, (KvriSize){0, 1}, 0);
  printf("width 0: status %d (kvrStatusBadSize)\n", st);

  kvriFree(a);
  kvriFree(b);
  return 0;
}
