// kvri/rank/median.h: what the fixed-mask median kernels share: the lane order of 8u and 16s
// samples, the selection networks (written once over any lane algebra, so a test can run them
// bit-sliced over every 0-1 input), block loads and stores, the scalar reference kernel, and
// the names of the kernels and dispatchers.
//
// Kernel contract. A kernel takes (pSrc, srcStep, pDst, dstStep, width, height): pSrc is the
// first source ROI pixel, the centre of the first window; steps are in bytes for every type;
// width counts pixels (samples for the vertical kernel shared by one and three channels). It
// reads the window samples and nothing else, writes every destination ROI sample and nothing
// else (four channels: the three colour samples of each pixel; alpha is neither read nor
// written), allocates nothing, and leaves the packed state empty. Values are exact medians,
// 16s in signed order. Source and destination do not overlap.
#ifndef KVRI_RANK_MEDIAN_H
#define KVRI_RANK_MEDIAN_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kvr_types.h"
#include "common/pk.h"
#include "kvri/frame/walk.h"

namespace kvr {

// ---- lane algebras -------------------------------------------------------------------------------
// An algebra names its block type X and gives lo (the lane-wise minimum), hi (the maximum) and
// ce (compare-exchange: a becomes the minimum, b the maximum). Lanes<T> works on pk::V blocks
// of T samples held in the order's own form from load to store (16s: pk's ordered form).
template <class T> struct Lanes;
template <> struct Lanes<Kvr8u> {
  using X = pk::V;
  static X load(const Kvr8u* p) { return pk::loadu(p); }
  static void store(Kvr8u* p, X v) { pk::storeu(p, v); }
  static X lo(X a, X b) { return pk::min_u8(a, b); }
  static X hi(X a, X b) { return pk::max_u8(a, b); }
  static void ce(X& a, X& b) { pk::minmax_u8(a, b); }
};
template <> struct Lanes<Kvr16s> {
  using X = pk::V;
  static X load(const Kvr16s* p) { return pk::to_ord16(pk::loadu(p)); }
  static void store(Kvr16s* p, X v) { pk::storeu(p, pk::from_ord16(v)); }
  static X lo(X a, X b) { return pk::min_ord16(a, b); }
  static X hi(X a, X b) { return pk::max_ord16(a, b); }
  static void ce(X& a, X& b) { pk::minmax_ord16(a, b); }
};

// ---- selection networks --------------------------------------------------------------------------
// Every result is a minimum/maximum formula of its inputs, so it is right for all inputs when
// it is right for every input of 0s and 1s; the tests run them so on bit-sliced words.
template <class A> struct MedianNet {
  using X = typename A::X;

  // med3: the middle of three.
  static X med3(X u, X v, X w) {
    A::ce(u, v);
    return A::lo(v, A::hi(u, w));
  }
  // med5: the third of five: the second and third of the first four, then f clamped to them.
  static X med5(X u, X v, X w, X z, X f) {
    A::ce(u, v);
    A::ce(w, z);
    X p = A::hi(u, w), q = A::lo(v, z);
    A::ce(p, q);
    return A::lo(q, A::hi(p, f));
  }
  // sort3: a, b, c sorted lane by lane (a the lowest).
  static void sort3(X& a, X& b, X& c) {
    A::ce(a, b);  // a <= b
    A::ce(c, b);  // b is the highest
    A::ce(a, c);  // a the lowest, c the middle
    const X mid = c;
    c = b;
    b = mid;
  }
  // med9: the median of nine from three sorted triples (lo, mid, hi each): the middle of the
  // mids clamped between the largest low and the smallest high.
  static X med9(X lo0, X mid0, X hi0, X lo1, X mid1, X hi1, X lo2, X mid2, X hi2) {
    const X maxLo = A::hi(A::hi(lo0, lo1), lo2);
    const X minHi = A::lo(A::lo(hi0, hi1), hi2);
    A::ce(mid0, mid1);
    const X medMid = A::hi(mid0, A::lo(mid1, mid2));
    X u = maxLo, v = minHi;
    A::ce(u, v);
    return A::hi(u, A::lo(v, medMid));
  }
  // sort5: w[0..4] sorted lane by lane in nine compare-exchanges.
  static void sort5(X* w) {
    A::ce(w[0], w[1]);
    A::ce(w[2], w[3]);
    A::ce(w[0], w[2]);
    A::ce(w[0], w[4]);
    A::ce(w[1], w[3]);
    A::ce(w[2], w[4]);
    A::ce(w[1], w[2]);
    A::ce(w[3], w[4]);
    A::ce(w[2], w[3]);
  }
  // med25: the 13th smallest of 25 samples given as five sorted columns: row(r, k) is rank r
  // (0 the smallest) of column k. Each rank row keeps only the values that can still be the
  // median: two of rank 0, three of ranks 1 to 3, two of rank 4; the largest low bound and the
  // smallest high bound of them and the middle of the five middle candidates decide.
  template <class Row> static X med25(Row&& row) {
    X lo, hi, a4, b3, c2, d1, e0;
    {  // rank 0: keep the two largest
      X m01 = row(0, 0), M01 = row(0, 1), m23 = row(0, 2), M23 = row(0, 3), x4 = row(0, 4);
      A::ce(m01, M01);
      A::ce(m23, M23);
      X p = M01, q = M23;
      A::ce(p, q);
      X s = x4;
      A::ce(s, q);
      a4 = q;
      lo = A::hi(A::hi(m01, m23), A::hi(p, s));
    }
    {  // rank 1: keep the three largest
      X m01 = row(1, 0), M01 = row(1, 1), m23 = row(1, 2), M23 = row(1, 3), x4 = row(1, 4);
      A::ce(m01, M01);
      A::ce(m23, M23);
      X p = M01, q = M23;
      A::ce(p, q);
      X s = x4;
      A::ce(s, q);
      hi = q;  // b4
      A::ce(m01, m23);  // u, v
      A::ce(p, s);      // w, z
      X t = m23, b3_ = s;
      A::ce(t, b3_);
      b3 = b3_;
      lo = A::hi(lo, A::hi(t, A::hi(m01, p)));  // b2
    }
    {  // rank 2: keep the middle three
      X m01 = row(2, 0), M01 = row(2, 1), m23 = row(2, 2), M23 = row(2, 3), x4 = row(2, 4);
      A::ce(m01, M01);
      A::ce(m23, M23);
      X p = M01, q = M23;
      A::ce(p, q);
      X s = A::lo(x4, q);
      A::ce(m01, m23);  // u, v
      A::ce(p, s);      // w, z
      X t = m23, c3 = s;
      A::ce(t, c3);
      X c1 = t, c2_ = A::hi(m01, p);
      A::ce(c1, c2_);
      c2 = c2_;
      lo = A::hi(lo, c1);
      hi = A::lo(hi, c3);
    }
    {  // rank 3: keep the three smallest (the mirror image of rank 1)
      X m01 = row(3, 0), M01 = row(3, 1), m23 = row(3, 2), M23 = row(3, 3), x4 = row(3, 4);
      A::ce(m01, M01);
      A::ce(m23, M23);
      X p = m01, q = m23;
      A::ce(p, q);
      X d0 = x4, s = p;
      A::ce(d0, s);
      A::ce(M01, M23);  // u, v
      A::ce(q, s);      // w, z
      X d1_ = M01, t = q;
      A::ce(d1_, t);
      d1 = d1_;
      lo = A::hi(lo, d0);
      hi = A::lo(hi, A::lo(t, A::lo(M23, s)));  // d2
    }
    {  // rank 4: keep the two smallest (the mirror image of rank 0)
      X m01 = row(4, 0), M01 = row(4, 1), m23 = row(4, 2), M23 = row(4, 3), x4 = row(4, 4);
      A::ce(m01, M01);
      A::ce(m23, M23);
      X p = m01, q = m23;
      A::ce(p, q);
      X s = p;
      e0 = x4;
      A::ce(e0, s);
      hi = A::lo(hi, A::lo(A::lo(M01, M23), A::lo(q, s)));  // e1
    }
    // The middle of a4, b3, c2, d1, e0.
    X f = a4, F = b3, g = c2, G = d1;
    A::ce(f, F);
    A::ce(g, G);
    X j = F, J = G;
    A::ce(j, J);
    const X k = A::lo(e0, J);
    X l = f, L = g;
    A::ce(l, L);
    X m = j, M = k;
    A::ce(m, M);
    const X mid = A::hi(A::lo(L, M), A::hi(l, m));
    // The median of lo, mid and hi.
    return A::hi(A::lo(mid, A::hi(lo, hi)), A::lo(lo, hi));
  }
};

// The column sorts of the square kernels, by their names.
inline void ownMedianSort3_8u(pk::V& a, pk::V& b, pk::V& c) { MedianNet<Lanes<Kvr8u>>::sort3(a, b, c); }
inline void ownMedianSort3_16s(pk::V& a, pk::V& b, pk::V& c) { MedianNet<Lanes<Kvr16s>>::sort3(a, b, c); }
inline void ownMedianSort5_8u(pk::V* w) { MedianNet<Lanes<Kvr8u>>::sort5(w); }
inline void ownMedianSort5_16s(pk::V* w) { MedianNet<Lanes<Kvr16s>>::sort5(w); }

// ---- block stores ----------------------------------------------------------------------------------
// put_block: a block of results (in the order's form) to N = pk::lanes<T> destination samples
// that start at a pixel; with four channels only the colour samples, so alpha is never written.
template <class T, int Ch> inline void put_block(T* d, pk::V v) {
  if constexpr (Ch != 4) {
    Lanes<T>::store(d, v);
  } else if constexpr (sizeof(T) == 1) {
    pk::store_colour8(d, v);
  } else {
    pk::store_colour16(d, pk::from_ord16(v));
  }
}

// ---- masks and the scalar reference --------------------------------------------------------------
// The fixed masks by shape and radius: Horiz (2R+1 pixels of the row), Vert (2R+1 rows of the
// column), Square ((2R+1)^2) and Cross (the centre row and column, 4R+1).
enum class Shape { Horiz, Vert, Square, Cross };
template <Shape S, int R> struct Mask {
  static constexpr int kCount = S == Shape::Square ? (2 * R + 1) * (2 * R + 1) : S == Shape::Cross ? 4 * R + 1 : 2 * R + 1;
  static constexpr bool has(int dx, int dy) {
    return S == Shape::Horiz ? dy == 0 : S == Shape::Vert ? dx == 0 : S == Shape::Square ? true : dx == 0 || dy == 0;
  }
};

// median_ref: the kernel contract in scalar code, one output at a time: the window samples of
// each output gathered, sorted and the middle one written. The narrow path of every packed
// kernel and the oracle of their tests.
template <class T, int Ch, Shape S, int R>
void median_ref(const T* pSrc, int srcStep, T* pDst, int dstStep, size_t width, int height) {
  using M = Mask<S, R>;
  const size_t n = width * Ch;
  for (int y = 0; y < height; ++y) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(pSrc) + ptrdiff_t(srcStep) * y;
    unsigned char* d = reinterpret_cast<unsigned char*>(pDst) + ptrdiff_t(dstStep) * y;
    for (size_t i = 0; i < n; ++i) {
      if (Ch == 4 && i % 4 == 3) continue;  // alpha
      T v[M::kCount];
      int k = 0;
      for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx)
          if (M::has(dx, dy)) {
            const ptrdiff_t at = ptrdiff_t(srcStep) * dy + (ptrdiff_t(i) + dx * Ch) * ptrdiff_t(sizeof(T));
            std::memcpy(&v[k++], s + at, sizeof(T));
          }
      for (int a = 1; a < M::kCount; ++a)
        for (int b = a; b > 0 && v[b] < v[b - 1]; --b) {
          const T t = v[b];
          v[b] = v[b - 1];
          v[b - 1] = t;
        }
      std::memcpy(d + i * sizeof(T), &v[M::kCount / 2], sizeof(T));
    }
  }
}

// ---- the one-pass kernels: horizontal, vertical, cross ---------------------------------------------
// line_median: every block of N outputs from its window samples loaded straight from the
// source: row y at the row's offsets, the rows above and below at the outputs' own samples,
// so no sample outside the window is read (no column beside a vertical window, no corner of a
// cross). The last block of a row ends at its last output, overlapping the block before it
// (its outputs are written again with the same values); rows narrower than one block go
// through the reference.
template <class T, int Ch, Shape S, int R>
void line_median(const T* pSrc, int srcStep, T* pDst, int dstStep, size_t width, int height) {
  using A = Lanes<T>;
  using Net = MedianNet<A>;
  using X = pk::V;
  constexpr size_t N = size_t(pk::lanes<T>);
  const size_t n = width * Ch;
  if (n < N) {
    median_ref<T, Ch, S, R>(pSrc, srcStep, pDst, dstStep, width, height);
    return;
  }
  pk::Scope scope;
  for (int y = 0; y < height; ++y) {
    const T* row = byte_offset(pSrc, ptrdiff_t(srcStep) * y);
    T* d = byte_offset(pDst, ptrdiff_t(dstStep) * y);
    for (size_t j = 0;; j += N) {
      if (j + N > n) j = n - N;
      // at(dx, dy): the block of window samples dx pixels right and dy rows down of the outputs.
      auto at = [&](int dx, int dy) {
        return A::load(byte_offset(row, ptrdiff_t(srcStep) * dy) + ptrdiff_t(j) + ptrdiff_t(dx) * Ch);
      };
      X m;
      if constexpr (S == Shape::Horiz && R == 1) {
        m = Net::med3(at(-1, 0), at(0, 0), at(1, 0));
      } else if constexpr (S == Shape::Horiz) {
        m = Net::med5(at(-2, 0), at(-1, 0), at(0, 0), at(1, 0), at(2, 0));
      } else if constexpr (S == Shape::Vert && R == 1) {
        m = Net::med3(at(0, -1), at(0, 0), at(0, 1));
      } else if constexpr (S == Shape::Vert) {
        m = Net::med5(at(0, -2), at(0, -1), at(0, 0), at(0, 1), at(0, 2));
      } else if constexpr (S == Shape::Cross && R == 1) {
        m = Net::med5(at(-1, 0), at(1, 0), at(0, -1), at(0, 1), at(0, 0));
      } else {
        static_assert(S == Shape::Cross && R == 2, "the square masks have their own kernels");
        // Nine values in three sorted triples (any split serves the combination).
        X a = at(-2, 0), b = at(-1, 0), c = at(0, -2), e = at(0, -1), f = at(0, 0), g = at(0, 1), h = at(1, 0),
          i = at(2, 0), k = at(0, 2);
        Net::sort3(a, b, c);
        Net::sort3(e, f, g);
        Net::sort3(h, i, k);
        m = Net::med9(a, b, c, e, f, g, h, i, k);
      }
      put_block<T, Ch>(d + j, m);
      if (j + N == n) break;
    }
  }
}

// ---- kernels and dispatchers -----------------------------------------------------------------------
template <class T> using MedianKernel = void (*)(const T*, int, T*, int, size_t, int);
template <class T> using MedianDispatcher = void (*)(const T*, int, T*, int, size_t, int, int);

// Square 3x3 and 5x5 kernels.
void ownkvriFilterMedian_8u_C1R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_8u_C3R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_8u_C4R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_16s_C1R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_16s_C3R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_16s_C4R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_8u_C1R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_8u_C3R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_8u_C4R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedian_16s_C1R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_16s_C3R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedian_16s_C4R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);

// Horizontal, vertical (the shared form takes the width in samples) and cross kernels.
void ownkvriFilterMedianHoriz_8u_C1R_3x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C3R_3x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C4R_3x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C1R_5x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C3R_5x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_8u_C4R_5x1(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C1R_3x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C3R_3x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C4R_3x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C1R_5x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C3R_5x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianHoriz_16s_C4R_5x1(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianVert_8u_1x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianVert_8u_1x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianVert_8u_C4R_1x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianVert_8u_C4R_1x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianVert_16s_1x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianVert_16s_1x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianVert_16s_C4R_1x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianVert_16s_C4R_1x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C1R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C3R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C4R_3x3(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C1R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C3R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_8u_C4R_5x5(const Kvr8u*, int, Kvr8u*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C1R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C3R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C4R_3x3(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C1R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C3R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);
void ownkvriFilterMedianCross_16s_C4R_5x5(const Kvr16s*, int, Kvr16s*, int, size_t, int);

// Dispatchers: the 3-tap kernel for the code named, the 5-tap kernel for any other code.
// Horizontal (31), vertical (13; the shared form takes the width in samples), square and
// cross (33).
void ownkvriFilterMedianHoriz_8u_C1R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_8u_C3R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_8u_C4R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_16s_C1R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_16s_C3R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianHoriz_16s_C4R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianVert_8u(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianVert_8u_C4R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianVert_16s(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianVert_16s_C4R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedian_8u_C1R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedian_8u_C3R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedian_8u_C4R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedian_16s_C1R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedian_16s_C3R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedian_16s_C4R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianCross_8u_C1R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianCross_8u_C3R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianCross_8u_C4R(const Kvr8u*, int, Kvr8u*, int, size_t, int, int);
void ownkvriFilterMedianCross_16s_C1R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianCross_16s_C3R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);
void ownkvriFilterMedianCross_16s_C4R(const Kvr16s*, int, Kvr16s*, int, size_t, int, int);

// The square route of the general median: the window centre, code 33 or 55; returns 0.
KvrStatus ownkvriFilterMedianSqr_8u_C1R(const Kvr8u*, int, Kvr8u*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_8u_C3R(const Kvr8u*, int, Kvr8u*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_8u_AC4R(const Kvr8u*, int, Kvr8u*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_16s_C1R(const Kvr16s*, int, Kvr16s*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_16s_C3R(const Kvr16s*, int, Kvr16s*, int, KvriSize, int);
KvrStatus ownkvriFilterMedianSqr_16s_AC4R(const Kvr16s*, int, Kvr16s*, int, KvriSize, int);
// The general kernels of every other mask: pWindow is the top-left pixel of the first
// window, channels 1, 3 or 4 (channel 0, or channels 0 to 2, filtered); 0, or -9 when their
// buffer cannot be allocated (nothing written then).
KvrStatus ownkvriFilterMedianCom_8u(const Kvr8u* pWindow, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roi,
                                    int maskW, int maskH, int channels);
KvrStatus ownkvriFilterMedianCom_16s(const Kvr16s* pWindow, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roi,
                                     int maskW, int maskH, int channels);

}  // namespace kvr

#endif  // KVRI_RANK_MEDIAN_H
