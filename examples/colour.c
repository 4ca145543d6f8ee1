/* examples/colour.c: a small RGB image to YCbCr and back, with the pixels printed. */
#include <stdio.h>

#include "kvr.h"

int main(void) {
  enum { W = 4, H = 2 };
  const KvriSize roi = {W, H};
  /* Black, white, red, green / blue, grey, a skin tone, a dark teal. */
  const Kvr8u rgb[H][W * 3] = {{0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0},
                               {0, 0, 255, 128, 128, 128, 224, 172, 105, 16, 80, 96}};
  Kvr8u ycc[H][W * 3], back[H][W * 3];
  KvrStatus st;
  int x, y;

  st = kvriRGBToYCbCr_8u_C3R(&rgb[0][0], W * 3, &ycc[0][0], W * 3, roi);
  printf("kvriRGBToYCbCr_8u_C3R: status %d\n", st);
  if (st != kvrStatusOk) return 1;
  st = kvriYCbCrToRGB_8u_C3R(&ycc[0][0], W * 3, &back[0][0], W * 3, roi);
  printf("kvriYCbCrToRGB_8u_C3R: status %d\n", st);
  if (st != kvrStatusOk) return 1;

  for (y = 0; y < H; ++y)
    for (x = 0; x < W; ++x) {
      const Kvr8u* p = &rgb[y][3 * x];
      const Kvr8u* c = &ycc[y][3 * x];
      const Kvr8u* b = &back[y][3 * x];
      printf("(%3d,%3d,%3d) -> Y %3d Cb %3d Cr %3d -> (%3d,%3d,%3d)\n", p[0], p[1], p[2], c[0], c[1], c[2], b[0], b[1],
             b[2]);
    }
  /* The decoder floors without a rounding half, so white comes back as 254. */
  return 0;
}
