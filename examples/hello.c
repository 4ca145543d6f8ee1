/* examples/hello.c: prints the version record and shows a few calls working. */
#include <stdio.h>

#include "kvr.h"

int main(void) {
  const KvrVersionRecord* v = kvriGetLibVersion();
  Kvr32f* vec;
  Kvr8u* img;
  int step = 0, i;
  KvrStatus st;

  printf("%s %d.%d.%d.%d (%s) cpu %s, built %s\n", v->libName, v->versionMajor, v->versionMinor,
         v->buildSeries, v->buildNumber, v->versionText, v->cpuCode, v->buildDate);

  vec = kvrsMalloc_32f(8);
  if (!vec) return 1;
  st = kvrsSet_32f(1.5f, vec, 8);
  printf("kvrsSet_32f: status %d, vec[7] = %g, 32-byte aligned: %s\n", st, vec[7],
         ((unsigned long)vec % 32) == 0 ? "yes" : "no");
  st = kvrsSet_32f(0.0f, vec, 0);
  printf("kvrsSet_32f with len 0: status %d (kvrStatusBadSize)\n", st);
  kvrsFree(vec);

  img = kvriMalloc_8u_C3(11, 4, &step);
  printf("kvriMalloc_8u_C3(11, 4): step %d bytes\n", step);
  if (!img) return 1;
  kvrsSet_8u(7, img, step * 4);
  for (i = 0; i < 3; ++i) printf("img[%d] = %d\n", i, img[i]);
  kvriFree(img);
  printf("x87 control word: 0x%04X\n", ps_get_cw_fpu());
  return 0;
}
