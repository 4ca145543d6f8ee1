// kvri/geometry/pixels.h: whole pixels of the copying transforms (mirror, exact rotation,
// nearest-neighbour resize) moved as bit patterns: the used samples of a pixel copied or
// exchanged, and rows of them reversed. Kernels instantiate these with unsigned integers of
// the element's size, so a float never passes through a floating register.
#ifndef KVRI_GEOMETRY_PIXELS_H
#define KVRI_GEOMETRY_PIXELS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "kvri/frame/walk.h"
#include "kvrs/exchange/kernels.h"

namespace kvr::geo {

// Pixel<T, L>: the kUsed samples of one pixel of layout L (AC4: samples 0..2; alpha is neither
// read nor written), at any address. Both pixels are read before either is written, so pixels
// that overlap (rows of a step shorter than the row) still move defined bytes.
template <class T, class L> struct Pixel {
  static void copy(const T* s, T* d) { std::memmove(d, s, L::kUsed * sizeof(T)); }
  static void swap(T* a, T* b) {
    T ta[L::kUsed], tb[L::kUsed];
    std::memcpy(ta, a, sizeof ta);
    std::memcpy(tb, b, sizeof tb);
    std::memcpy(a, tb, sizeof tb);
    std::memcpy(b, ta, sizeof ta);
  }
};

// rev: the lanes of a packed vector of T in reverse order.
template <class T> inline pk::V rev(pk::V v) {
  if constexpr (sizeof(T) == 1) return pk::rev_8(v);
  else if constexpr (sizeof(T) == 2) return pk::rev_16(v);
  else return pk::rev_32(v);
}

// rev4_c3: four 8-bit three-sample pixels (12 bytes at s) in reverse pixel order, as three
// 32-bit words: pixels p0 p1 p2 p3 become p3 p2 p1 p0, each pixel's samples in their order.
inline void rev4_c3(const uint8_t* s, uint32_t out[3]) {
  uint32_t w0, w1, w2;
  std::memcpy(&w0, s, 4);
  std::memcpy(&w1, s + 4, 4);
  std::memcpy(&w2, s + 8, 4);
  // Little-endian bytes: w0 = b0..b3, w1 = b4..b7, w2 = b8..b11; p3 = b9 b10 b11, p2 = b6 b7 b8,
  // p1 = b3 b4 b5, p0 = b0 b1 b2.
  out[0] = (w2 >> 8) | ((w1 << 8) & 0xFF000000u);
  out[1] = (w1 >> 24) | ((w2 & 0xFFu) << 8) | ((w0 >> 24) << 16) | (w1 << 24);
  out[2] = ((w1 >> 8) & 0xFFu) | (w0 << 8);
}

// Rows<T, L>: rows of w pixels. One-sample pixels reverse whole vectors (the packed bulk) and
// finish pixel by pixel; three- and four-sample pixels go pixel by pixel. Callers of the packed
// forms hold a pk::Scope.
template <class T, class L> struct Rows {
  static constexpr bool kVec = L::kCh == 1;
  static constexpr int N = pk::lanes<T>;
  using P = Pixel<T, L>;

  // copy: the row as it is (C1, C3: its bytes; AC4: samples 0..2 of each pixel).
  static void copy(const T* s, T* d, int w) {
    if constexpr (kAlpha<L>) {
      for (int x = 0; x < w; ++x) P::copy(s + x * L::kCh, d + x * L::kCh);
    } else {
      copy_bytes(s, d, size_t(w) * L::kCh * sizeof(T));
    }
  }
  // copy_reversed: pixel w - 1 - x of d receives pixel x of s, d written from its right end.
  static constexpr bool kC3Bytes = sizeof(T) == 1 && L::kCh == 3;
  static void copy_reversed(const T* s, T* d, int w) {
    int x = 0;
    if constexpr (kVec)
      for (; x + N <= w; x += N) pk::storeu(d + (w - x - N), rev<T>(pk::loadu(s + x)));
    if constexpr (kC3Bytes)
      for (; x + 4 <= w; x += 4) {
        uint32_t r[3];
        rev4_c3(s + 3 * x, r);
        std::memcpy(d + 3 * (w - x - 4), r, 12);
      }
    for (; x < w; ++x) P::copy(s + x * L::kCh, d + (w - 1 - x) * L::kCh);
  }
  // swap: rows a and b (distinct) exchanged pixel by pixel.
  static void swap(T* a, T* b, int w) {
    if constexpr (kAlpha<L>) {
      for (int x = 0; x < w; ++x) P::swap(a + x * L::kCh, b + x * L::kCh);
    } else {
      const size_t n = size_t(w) * L::kCh * sizeof(T);
      auto* pa = reinterpret_cast<uint8_t*>(a);
      auto* pb = reinterpret_cast<uint8_t*>(b);
      size_t i = 0;
      for (; i + pk::kBytes <= n; i += pk::kBytes) {
        const pk::V va = pk::loadu(pa + i), vb = pk::loadu(pb + i);
        pk::storeu(pa + i, vb);
        pk::storeu(pb + i, va);
      }
      for (; i < n; ++i) {
        const uint8_t t = pa[i];
        pa[i] = pb[i];
        pb[i] = t;
      }
    }
  }
  // swap_reversed: pixel x of row a exchanged with pixel w - 1 - x of row b (a and b distinct).
  static void swap_reversed(T* a, T* b, int w) {
    int x = 0;
    if constexpr (kVec)
      for (; x + N <= w; x += N) {
        const pk::V va = pk::loadu(a + x), vb = pk::loadu(b + (w - x - N));
        pk::storeu(a + x, rev<T>(vb));
        pk::storeu(b + (w - x - N), rev<T>(va));
      }
    if constexpr (kC3Bytes)
      for (; x + 4 <= w; x += 4) {
        uint32_t ra[3], rb[3];
        rev4_c3(a + 3 * x, ra);
        rev4_c3(b + 3 * (w - x - 4), rb);
        std::memcpy(a + 3 * x, rb, 12);
        std::memcpy(b + 3 * (w - x - 4), ra, 12);
      }
    for (; x < w; ++x) P::swap(a + x * L::kCh, b + (w - 1 - x) * L::kCh);
  }
  // reverse: the row reversed in place; an odd width keeps its middle pixel.
  static void reverse(T* a, int w) {
    int x = 0;
    if constexpr (kVec)
      for (; x + N <= w - x - N; x += N) {  // the two blocks do not overlap
        const pk::V l = pk::loadu(a + x), r = pk::loadu(a + (w - x - N));
        pk::storeu(a + x, rev<T>(r));
        pk::storeu(a + (w - x - N), rev<T>(l));
      }
    if constexpr (kC3Bytes)
      for (; x + 4 <= w - x - 4; x += 4) {
        uint32_t rl[3], rr[3];
        rev4_c3(a + 3 * x, rl);
        rev4_c3(a + 3 * (w - x - 4), rr);
        std::memcpy(a + 3 * x, rr, 12);
        std::memcpy(a + 3 * (w - x - 4), rl, 12);
      }
    for (; x < w / 2; ++x) P::swap(a + x * L::kCh, a + (w - 1 - x) * L::kCh);
  }
};

}  // namespace kvr::geo

#endif  // KVRI_GEOMETRY_PIXELS_H
