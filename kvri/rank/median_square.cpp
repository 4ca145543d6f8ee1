// kvri/rank/median_square.cpp: the square 3x3 and 5x5 median kernels, 8u and 16s in one, three
// and four channels (the four-channel ones serve the AC4 exports).
//
// A row is a run of width x ch samples whose neighbours in the same channel lie ch samples
// apart, so one pass serves every layout. Each output row works in chunks: first every window
// column of the chunk is sorted once (3 or 5 rows, lane by lane) into a stack area, rank by
// rank; then each block of outputs combines the sorted columns at 0, ch, 2ch (... 4ch) samples
// on, read back at those offsets, so every column sort serves all the outputs whose window
// holds it. Loads cover only window samples: the last column block and the last output block
// of a row overlap the ones before them instead of running past the row (their outputs are
// written again with the same values). Rows narrower than one block go through the scalar
// reference. Nothing is allocated; the stack area holds one chunk.
#include "kvri/rank/median.h"

namespace kvr {
namespace {

template <class T, int Ch, int R> void square(const T* pSrc, int srcStep, T* pDst, int dstStep, size_t width, int height) {
  using A = Lanes<T>;
  using Net = MedianNet<A>;
  using X = pk::V;
  constexpr size_t N = size_t(pk::lanes<T>);
  constexpr int D = 2 * R + 1;                      // window rows, and columns
  constexpr size_t kSpan = size_t(2 * R * Ch);      // samples a window row holds beyond its outputs
  constexpr size_t kChunk = 1024 / sizeof(T);       // outputs a chunk; a multiple of N and of 4
  const size_t n = width * Ch;
  if (n < N) {
    median_ref<T, Ch, Shape::Square, R>(pSrc, srcStep, pDst, dstStep, width, height);
    return;
  }
  pk::Scope scope;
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
        for (int r = 0; r < D; ++r) w[r] = A::load(rows[r] + j0 + p);
        if constexpr (D == 3 && sizeof(T) == 1) ownMedianSort3_8u(w[0], w[1], w[2]);
        else if constexpr (D == 3) ownMedianSort3_16s(w[0], w[1], w[2]);
        else if constexpr (sizeof(T) == 1) ownMedianSort5_8u(w);
        else ownMedianSort5_16s(w);
        for (int r = 0; r < D; ++r) pk::storeu(&sorted[r][p], w[r]);
        if (p + N == total) break;
      }
      for (size_t j = 0;; j += N) {
        if (j + N > kc) j = kc - N;
        X m;
        if constexpr (D == 3) {
          auto at = [&](int r, int k) { return pk::loadu(&sorted[r][j + size_t(k * Ch)]); };
          m = Net::med9(at(0, 0), at(1, 0), at(2, 0), at(0, 1), at(1, 1), at(2, 1), at(0, 2), at(1, 2), at(2, 2));
        } else {
          m = Net::med25([&](int r, int k) { return pk::loadu(&sorted[r][j + size_t(k * Ch)]); });
        }
        put_block<T, Ch>(d + j0 + j, m);
        if (j + N == kc) break;
      }
      j0 += kc;
    }
  }
}

}  // namespace

void ownkvriFilterMedian_8u_C1R_3x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { square<Kvr8u, 1, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C3R_3x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { square<Kvr8u, 3, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C4R_3x3(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { square<Kvr8u, 4, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C1R_3x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { square<Kvr16s, 1, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C3R_3x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { square<Kvr16s, 3, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C4R_3x3(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { square<Kvr16s, 4, 1>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C1R_5x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { square<Kvr8u, 1, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C3R_5x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { square<Kvr8u, 3, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_8u_C4R_5x5(const Kvr8u* s, int ss, Kvr8u* d, int ds, size_t w, int h) { square<Kvr8u, 4, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C1R_5x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { square<Kvr16s, 1, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C3R_5x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { square<Kvr16s, 3, 2>(s, ss, d, ds, w, h); }
void ownkvriFilterMedian_16s_C4R_5x5(const Kvr16s* s, int ss, Kvr16s* d, int ds, size_t w, int h) { square<Kvr16s, 4, 2>(s, ss, d, ds, w, h); }

}  // namespace kvr
