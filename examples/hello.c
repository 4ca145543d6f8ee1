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

  {
    /* Vector arithmetic: (a + b) / 2 rounded half to even, saturated to 8 bits. */
    const Kvr8u a[4] = {1, 3, 200, 255}, b[4] = {2, 2, 100, 255};
    Kvr8u sum[4];
    st = kvrsAdd_8u_Sfs(a, b, sum, 4, 1);
    printf("kvrsAdd_8u_Sfs(sf 1): status %d -> %d %d %d %d\n", st, sum[0], sum[1], sum[2], sum[3]);
  }
  {
    /* Square roots with a warning for the negative input, then the largest value and its index. */
    const Kvr32f x[4] = {4.0f, 2.0f, -1.0f, 9.0f};
    Kvr32f r[4], mx = 0.0f;
    int at = -1;
    st = kvrsSqrt_32f(x, r, 4);
    printf("kvrsSqrt_32f: status %d (kvrStatusSqrtOfNegative) -> %g %g %g %g\n", st, r[0], r[1], r[2], r[3]);
    st = kvrsMaxIndx_32f(x, 4, &mx, &at);
    printf("kvrsMaxIndx_32f: status %d -> %g at %d\n", st, mx, at);
  }
  {
    /* A real FFT of length 8 in the CCS layout (N + 2 floats). */
    FFTSpec_R_32f* fftRec = NULL;
    const Kvr32f sig[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    Kvr32f spectrum[10];
    st = kvrsFFTInitAlloc_R_32f(&fftRec, 3, kvrNormInvByN, kvrHintNone);
    if (st == kvrStatusOk) {
      st = kvrsFFTFwd_RToCCS_32f(sig, spectrum, fftRec, NULL);
      printf("kvrsFFTFwd_RToCCS_32f of an impulse: status %d -> re[0] %g, re[4] %g\n", st, spectrum[0], spectrum[8]);
      kvrsFFTFree_R_32f(fftRec);
    }
  }

  img = kvriMalloc_8u_C3(11, 4, &step);
  printf("kvriMalloc_8u_C3(11, 4): step %d bytes\n", step);
  if (!img) return 1;
  kvrsSet_8u(7, img, step * 4);
  for (i = 0; i < 3; ++i) printf("img[%d] = %d\n", i, img[i]);
  kvriFree(img);
  printf("x87 control word: 0x%04X\n", ps_get_cw_fpu());
  return 0;
}
