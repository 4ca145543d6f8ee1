// kvri/rank/median_rows.h: the packed median kernels written once over a lane policy L: the
// selection networks (MedianNet), the square kernels (square_rows) and the one-pass horizontal,
// vertical and cross kernels (line_rows).
//
// This file has no include guard and opens no namespace: kvri/rank/median.h includes it once
// inside namespace kvr (the pk policy, 8 bytes on x86 and 16 on x86_64), and
// kvri/rank/median_lanes.cpp once more inside each wide-lane target's namespace, where the
// same code is compiled for that target's registers. A policy L names its sample type T, its
// block type X and width N, and gives: load (a block of samples in the order's form), raw_load
// and raw_store (blocks as they are, for the kernels' own stack areas), lo, hi and ce (the
// lane-wise minimum, maximum and compare-exchange: a becomes the minimum, b the maximum),
// sort3 and sort5 (the column sorts), put<Ch> (a block of results to the destination; with
// four channels the colour samples only), Scope (held while a kernel runs) and
// narrow<Ch, S, R> (the kernel for rows narrower than one block).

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

// ---- the square kernels -----------------------------------------------------------------------------
// square_rows: a row is a run of width x ch samples whose neighbours in the same channel lie ch
// samples apart, so one pass serves every layout. Each output row works in chunks: first every
// window column of the chunk is sorted once (3 or 5 rows, lane by lane) into a stack area,
// rank by rank; then each block of outputs combines the sorted columns at 0, ch, 2ch (... 4ch)
// samples on, read back at those offsets, so every column sort serves all the outputs whose
// window holds it. Loads cover only window samples: the last column block and the last output
// block of a row overlap the ones before them instead of running past the row (their outputs
// are written again with the same values). Rows narrower than one block go to the policy's
// narrow kernel. Nothing is allocated; the stack area holds one chunk.
template <class L, int Ch, int R>
void square_rows(const typename L::T* pSrc, int srcStep, typename L::T* pDst, int dstStep, size_t width, int height) {
  using T = typename L::T;
  using Net = MedianNet<L>;
  using X = typename L::X;
  constexpr size_t N = L::N;
  constexpr int D = 2 * R + 1;                      // window rows, and columns
  constexpr size_t kSpan = size_t(2 * R * Ch);      // samples a window row holds beyond its outputs
  constexpr size_t kChunk = 1024 / sizeof(T);       // outputs a chunk; a multiple of N and of 4
  const size_t n = width * Ch;
  if (n < N) {
    L::template narrow<Ch, Shape::Square, R>(pSrc, srcStep, pDst, dstStep, width, height);
    return;
  }
  typename L::Scope scope;
  alignas(16) T sorted[D][kChunk + kSpan];  // rank r of the column sorts of the chunk
  for (int y = 0; y < height; ++y) {
    const T* rows[D];
    for (int r = 0; r < D; ++r)
      rows[r] = byte_offset(pSrc, ptrdiff_t(srcStep) * (y + r - R) - ptrdiff_t(R * Ch * sizeof(T)));
    T* d = byte_offset(pDst, ptrdiff_t(dstStep) * y);
    for (size_t j0 = 0; j0 < n;) {
      size_t kc = n - j0 < kChunk ? n - j0 : kChunk;
      if (kc < N) j0 = n - N, kc = N;  // a short last chunk overlaps the one before
      const size_t total = kc + kSpan;
      for (size_t p = 0;; p += N) {
        if (p + N > total) p = total - N;
        X w[D];
        for (int r = 0; r < D; ++r) w[r] = L::load(rows[r] + j0 + p);
        if constexpr (D == 3) L::sort3(w[0], w[1], w[2]);
        else L::sort5(w);
        for (int r = 0; r < D; ++r) L::raw_store(&sorted[r][p], w[r]);
        if (p + N == total) break;
      }
      for (size_t j = 0;; j += N) {
        if (j + N > kc) j = kc - N;
        X m;
        if constexpr (D == 3) {
          auto at = [&](int r, int k) { return L::raw_load(&sorted[r][j + size_t(k * Ch)]); };
          m = Net::med9(at(0, 0), at(1, 0), at(2, 0), at(0, 1), at(1, 1), at(2, 1), at(0, 2), at(1, 2), at(2, 2));
        } else {
          m = Net::med25([&](int r, int k) { return L::raw_load(&sorted[r][j + size_t(k * Ch)]); });
        }
        L::template put<Ch>(d + j0 + j, m);
        if (j + N == kc) break;
      }
      j0 += kc;
    }
  }
}

// ---- the one-pass kernels: horizontal, vertical, cross ---------------------------------------------
// line_rows: every block of N outputs from its window samples loaded straight from the
// source: row y at the row's offsets, the rows above and below at the outputs' own samples,
// so no sample outside the window is read (no column beside a vertical window, no corner of a
// cross). The last block of a row ends at its last output, overlapping the block before it
// (its outputs are written again with the same values); rows narrower than one block go to
// the policy's narrow kernel.
template <class L, int Ch, Shape S, int R>
void line_rows(const typename L::T* pSrc, int srcStep, typename L::T* pDst, int dstStep, size_t width, int height) {
  using T = typename L::T;
  using Net = MedianNet<L>;
  using X = typename L::X;
  constexpr size_t N = L::N;
  const size_t n = width * Ch;
  if (n < N) {
    L::template narrow<Ch, S, R>(pSrc, srcStep, pDst, dstStep, width, height);
    return;
  }
  typename L::Scope scope;
  for (int y = 0; y < height; ++y) {
    const T* row = byte_offset(pSrc, ptrdiff_t(srcStep) * y);
    T* d = byte_offset(pDst, ptrdiff_t(dstStep) * y);
    for (size_t j = 0;; j += N) {
      if (j + N > n) j = n - N;
      // at(dx, dy): the block of window samples dx pixels right and dy rows down of the outputs.
      auto at = [&](int dx, int dy) {
        return L::load(byte_offset(row, ptrdiff_t(srcStep) * dy) + ptrdiff_t(j) + ptrdiff_t(dx) * Ch);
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
      L::template put<Ch>(d + j, m);
      if (j + N == n) break;
    }
  }
}

// median_rows: the kernel of a mask.
template <class L, int Ch, Shape S, int R>
void median_rows(const typename L::T* pSrc, int srcStep, typename L::T* pDst, int dstStep, size_t width, int height) {
  if constexpr (S == Shape::Square) square_rows<L, Ch, R>(pSrc, srcStep, pDst, dstStep, width, height);
  else line_rows<L, Ch, S, R>(pSrc, srcStep, pDst, dstStep, width, height);
}
