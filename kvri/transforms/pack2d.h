// kvri/transforms/pack2d.h: the walk over the cells of Pack2D spectra that the packed-spectrum
// products share. A family gives only its cell arithmetic: real(s, d) for a real cell and
// cplx(sr, si, dr, di, re, im) for a complex one (a horizontal or a vertical pair).
//
// Cells, per channel: real cells where an edge row (0; H-1 when H is even) crosses an edge column
// (0; W-1 when W is even); vertical pairs, rows 2j-1 and 2j of an edge column; horizontal pairs,
// columns 2j-1 and 2j of any row, j = 1..(W-1)/2. The walk: row 0, then each pair of rows 2j-1,
// 2j (their vertical pairs, then their horizontal pairs), then row H-1 when H is even. Every
// operand of a cell is read before a result of it is stored, so a destination that is one of the
// sources (squaring included) gives the true product. Only channels 0..2 are addressed: the alpha
// of AC4 is never read or written.
#ifndef KVRI_TRANSFORMS_PACK2D_H
#define KVRI_TRANSFORMS_PACK2D_H

#include <cstddef>

namespace kvr::pack2d {

// An image of T in whole elements: steps are byte counts divided by the element size.
template <class T> struct Plane {
  T* p;
  ptrdiff_t step;  // elements
  T& at(int r, int c, int pix, int k) const { return p[ptrdiff_t(r) * step + ptrdiff_t(c) * pix + k]; }
};

// A run of horizontal pairs of one row, pointers at the real part of the first pair: the cell rule
// cplx(sr, si, dr, di, re, im) along the row; every operand of a pair is read before its store.
template <int Pix, class T, class Cplx> void row_run(const Cplx& cplx, const T* s, const T* d, T* o, int pairs) {
  constexpr int ch = Pix == 1 ? 1 : 3;
  for (int k = 0; k < pairs; ++k, s += 2 * Pix, d += 2 * Pix, o += 2 * Pix)
    for (int c = 0; c < ch; ++c) {
      const T sr = s[c], si = s[Pix + c], dr = d[c], di = d[Pix + c];
      T re, im;
      cplx(sr, si, dr, di, re, im);
      o[c] = re;
      o[Pix + c] = im;
    }
}

template <class T, class Op>
void walk(Plane<const T> s, Plane<const T> d, Plane<T> o, int W, int H, int pix, int ch, const Op& op) {
  const bool evenW = W % 2 == 0, evenH = H % 2 == 0;
  auto real = [&](int r, int c) {
    for (int k = 0; k < ch; ++k) o.at(r, c, pix, k) = op.real(s.at(r, c, pix, k), d.at(r, c, pix, k));
  };
  auto cell = [&](int r0, int c0, int r1, int c1) {
    for (int k = 0; k < ch; ++k) {
      const T sr = s.at(r0, c0, pix, k), si = s.at(r1, c1, pix, k);
      const T dr = d.at(r0, c0, pix, k), di = d.at(r1, c1, pix, k);
      T re, im;
      op.cplx(sr, si, dr, di, re, im);
      o.at(r0, c0, pix, k) = re;
      o.at(r1, c1, pix, k) = im;
    }
  };
  // The horizontal pairs of a row go to the family's row kernels: edge(...) for an edge row,
  // rows2(...) for the two rows of a vertical pair, pointers at the real part of the first pair
  // (element 1, or pixel 1), called only when a row has at least one pair.
  const int pairs = (W - 1) / 2;
  auto edge_row = [&](int r) {
    real(r, 0);
    if (evenW) real(r, W - 1);
    if (pairs > 0) op.edge(&s.at(r, 1, pix, 0), &d.at(r, 1, pix, 0), &o.at(r, 1, pix, 0), pairs);
  };
  edge_row(0);
  const int lastPair = evenH ? H - 2 : H - 1;
  for (int r = 1; r + 1 <= lastPair; r += 2) {
    cell(r, 0, r + 1, 0);
    if (evenW) cell(r, W - 1, r + 1, W - 1);
    if (pairs > 0)
      op.rows2(&s.at(r, 1, pix, 0), &d.at(r, 1, pix, 0), &o.at(r, 1, pix, 0), &s.at(r + 1, 1, pix, 0),
               &d.at(r + 1, 1, pix, 0), &o.at(r + 1, 1, pix, 0), pairs);
  }
  if (evenH) edge_row(H - 1);
}

}  // namespace kvr::pack2d

#endif  // KVRI_TRANSFORMS_PACK2D_H
