// kvri/colour/sub420.h: the walk of a 4:2:0 image shared by the YCbCr and YUV conversions: whole
// 2 x 2 blocks row pair by row pair (the kernels), then the odd last column by row pairs, then
// the odd last row by pairs and its corner pixel (the drivers).
//
// A model M gives luma(p) of one pixel, chroma(p, m, c1, c2) of the m pixels p[0..m-1] of a
// block (m = 4), an edge pair (m = 2) or the corner (m = 1), each with the model's own rounding
// term and shift, dec(y, c1, c2, o) of one pixel, and the same split in two for the blocks:
// terms(c1, c2) (the chroma products of a block) and dec_t(y, terms, o). Source views give get(x, rgb), destination
// views put(x, rgb) (model_walk.h); rows are produced by callables row(y).
#ifndef KVRI_COLOUR_SUB420_H
#define KVRI_COLOUR_SUB420_H

#include "kvri/colour/model_walk.h"

namespace kvr::cc {

// enc420_blocks: `blocks` 2 x 2 blocks of the source rows s0, s1 to Y rows y0, y1 and one
// sample each of the chroma rows c1, c2.
template <class M, class S>
inline void enc420_blocks(S s0, S s1, Kvr8u* y0, Kvr8u* y1, Kvr8u* c1, Kvr8u* c2, int blocks) {
  int p[4][3];
  for (int j = 0; j < blocks; ++j) {
    const size_t x = size_t(2) * size_t(j);
    s0.get(x, p[0]);
    s0.get(x + 1, p[1]);
    s1.get(x, p[2]);
    s1.get(x + 1, p[3]);
    y0[x] = Kvr8u(M::luma(p[0]));
    y0[x + 1] = Kvr8u(M::luma(p[1]));
    y1[x] = Kvr8u(M::luma(p[2]));
    y1[x + 1] = Kvr8u(M::luma(p[3]));
    int a, b;
    M::chroma(p, 4, a, b);
    c1[j] = Kvr8u(a);
    c2[j] = Kvr8u(b);
  }
}

// Plane rows of a 4:2:0 image: Y at full resolution, the chroma planes one row per row pair.
struct Planes420 {
  Kvr8u* y;
  Kvr8u* c1;
  Kvr8u* c2;
  int stepY, stepC1, stepC2;
  Kvr8u* yrow(int r) const { return plane_row(y, stepY, r); }
  Kvr8u* c1row(int r) const { return plane_row(c1, stepC1, r); }
  Kvr8u* c2row(int r) const { return plane_row(c2, stepC2, r); }
};
struct CPlanes420 {
  const Kvr8u* y;
  const Kvr8u* c1;
  const Kvr8u* c2;
  int stepY, stepC1, stepC2;
  const Kvr8u* yrow(int r) const { return plane_row(y, stepY, r); }
  const Kvr8u* c1row(int r) const { return plane_row(c1, stepC1, r); }
  const Kvr8u* c2row(int r) const { return plane_row(c2, stepC2, r); }
};

// enc420: the encoder driver. blocks(i) converts the whole blocks of row pair i; src(y) is the
// source view of row y.
template <class M, class Src, class Blocks>
inline void enc420(Src src, const Planes420& d, int width, int height, Blocks blocks) {
  const int w2 = width / 2, h2 = height / 2;
  for (int i = 0; i < h2; ++i) blocks(i);
  int p[4][3];
  int a, b;
  if (width & 1) {
    const size_t x = size_t(width) - 1;
    for (int i = 0; i < h2; ++i) {
      src(2 * i).get(x, p[0]);
      src(2 * i + 1).get(x, p[1]);
      d.yrow(2 * i)[x] = Kvr8u(M::luma(p[0]));
      d.yrow(2 * i + 1)[x] = Kvr8u(M::luma(p[1]));
      M::chroma(p, 2, a, b);
      d.c1row(i)[w2] = Kvr8u(a);
      d.c2row(i)[w2] = Kvr8u(b);
    }
  }
  if (height & 1) {
    const int r = height - 1;
    const auto s = src(r);
    Kvr8u* yr = d.yrow(r);
    Kvr8u* u = d.c1row(h2);
    Kvr8u* v = d.c2row(h2);
    for (int j = 0; j < w2; ++j) {
      const size_t x = size_t(2) * size_t(j);
      s.get(x, p[0]);
      s.get(x + 1, p[1]);
      yr[x] = Kvr8u(M::luma(p[0]));
      yr[x + 1] = Kvr8u(M::luma(p[1]));
      M::chroma(p, 2, a, b);
      u[j] = Kvr8u(a);
      v[j] = Kvr8u(b);
    }
    if (width & 1) {
      const size_t x = size_t(width) - 1;
      s.get(x, p[0]);
      yr[x] = Kvr8u(M::luma(p[0]));
      M::chroma(p, 1, a, b);
      u[w2] = Kvr8u(a);
      v[w2] = Kvr8u(b);
    }
  }
}

// dec420_blocks: `blocks` blocks of one row pair, each pixel decoded from its own Y and the
// block's chroma.
template <class M, class D>
inline void dec420_blocks(const Kvr8u* y0, const Kvr8u* y1, const Kvr8u* c1, const Kvr8u* c2, D d0, D d1, int blocks) {
  int o[3];
  for (int j = 0; j < blocks; ++j) {
    const size_t x = size_t(2) * size_t(j);
    const typename M::Terms t = M::terms(c1[j], c2[j]);  // the chroma products, once a block
    M::dec_t(y0[x], t, o);
    d0.put(x, o);
    M::dec_t(y0[x + 1], t, o);
    d0.put(x + 1, o);
    M::dec_t(y1[x], t, o);
    d1.put(x, o);
    M::dec_t(y1[x + 1], t, o);
    d1.put(x + 1, o);
  }
}

// dec420: the decoder driver, visiting the pixels in the order of the encoder; dst(y) is the
// destination view of row y. Every pixel (x, y) takes the chroma at (x >> 1, y >> 1).
template <class M, class Dst, class Blocks>
inline void dec420(const CPlanes420& s, Dst dst, int width, int height, Blocks blocks) {
  const int w2 = width / 2, h2 = height / 2;
  for (int i = 0; i < h2; ++i) blocks(i);
  int o[3];
  if (width & 1) {
    const size_t x = size_t(width) - 1;
    for (int i = 0; i < h2; ++i) {
      const int c1 = s.c1row(i)[w2], c2 = s.c2row(i)[w2];
      M::dec(s.yrow(2 * i)[x], c1, c2, o);
      dst(2 * i).put(x, o);
      M::dec(s.yrow(2 * i + 1)[x], c1, c2, o);
      dst(2 * i + 1).put(x, o);
    }
  }
  if (height & 1) {
    const int r = height - 1;
    const auto d = dst(r);
    const Kvr8u* yr = s.yrow(r);
    const Kvr8u* c1 = s.c1row(h2);
    const Kvr8u* c2 = s.c2row(h2);
    for (int j = 0; j < w2; ++j) {
      const size_t x = size_t(2) * size_t(j);
      M::dec(yr[x], c1[j], c2[j], o);
      d.put(x, o);
      M::dec(yr[x + 1], c1[j], c2[j], o);
      d.put(x + 1, o);
    }
    if (width & 1) {
      const size_t x = size_t(width) - 1;
      M::dec(yr[x], c1[w2], c2[w2], o);
      d.put(x, o);
    }
  }
}

}  // namespace kvr::cc

#endif  // KVRI_COLOUR_SUB420_H
