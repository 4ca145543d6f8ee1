// kvri/geometry/pixels.h: whole pixels of the copying transforms (mirror, exact rotation,
// nearest-neighbour resize) moved as bit patterns: the used samples of a pixel copied or
// exchanged, and rows of them reversed. Kernels instantiate these with unsigned integers of
// the element's size, so a float never passes through a floating register.
#ifndef KVRI_GEOMETRY_PIXELS_H
#define KVRI_GEOMETRY_PIXELS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

// rev8_c3: eight 8-bit three-sample pixels (24 bytes at s) in reverse pixel order, as three
// 64-bit words: each pixel taken out of the little-endian words and put back at its mirrored
// place, its samples in their order.
inline void rev8_c3(const uint8_t* s, uint64_t out[3]) {
  uint64_t w[3];
  std::memcpy(w, s, 24);
  constexpr uint64_t M = 0xFFFFFF;
  const uint64_t p0 = w[0] & M, p1 = (w[0] >> 24) & M, p2 = ((w[0] >> 48) | (w[1] << 16)) & M, p3 = (w[1] >> 8) & M;
  const uint64_t p4 = (w[1] >> 32) & M, p5 = ((w[1] >> 56) | (w[2] << 8)) & M, p6 = (w[2] >> 16) & M, p7 = w[2] >> 40;
  out[0] = p7 | (p6 << 24) | (p5 << 48);
  out[1] = (p5 >> 16) | (p4 << 8) | (p3 << 32) | (p2 << 56);
  out[2] = (p2 >> 8) | (p1 << 16) | (p0 << 40);
}

// RevC3<G>: G (8 or 4) three-byte pixels reversed into three words (rev8_c3, rev4_c3).
template <int G> struct RevC3 {
  using W = std::conditional_t<G == 8, uint64_t, uint32_t>;
  static void rev(const uint8_t* s, W out[3]) {
    if constexpr (G == 8) rev8_c3(s, out);
    else rev4_c3(s, out);
  }
};

// Rows<T, L>: rows of w pixels. One-sample pixels reverse whole vectors (the packed bulk),
// four-sample (AC4) pixels move as whole vectors of kPV pixels with the destination's alpha
// lanes put back, 8-bit three-sample pixels eight and four at a time in words; each form
// finishes pixel by pixel, and the pixel forms are the reference the packed ones give the bytes
// of. Callers of the packed forms hold a pk::Scope.
template <class T, class L> struct Rows {
  static constexpr bool kVec = L::kCh == 1;
  static constexpr int N = pk::lanes<T>;
  using P = Pixel<T, L>;
  // AC4: the pixels a vector holds (0 where one does not fit: 32-bit samples on the 64-bit
  // unit). A vector store writes the alpha samples too, so it writes back what it read there.
  static constexpr int kPV = kAlpha<L> ? pk::kBytes / int(L::kCh * sizeof(T)) : 0;
  // The kPV pixels of a vector in reverse order, each pixel's samples in their order.
  static pk::V rev_px(pk::V v) {
    if constexpr (kPV == 1) return v;
    else if constexpr (sizeof(T) == 1) return pk::rev_32(v);
    else return pk::rev_64(v);
  }
  // ac4_swap_reversed: the AC4 form of c3_swap_reversed (below), kPV pixels a vector.
  static void ac4_swap_reversed(T* a, T* b, int w, int& x) {
    const pk::V am = pk::alpha4<T>();
    for (; a == b ? x + kPV <= w - x - kPV : x + kPV <= w; x += kPV) {
      T *pa = a + x * L::kCh, *pb = b + (w - x - kPV) * L::kCh;
      const pk::V va = pk::loadu(pa), vb = pk::loadu(pb);
      pk::storeu(pa, pk::select(am, va, rev_px(vb)));
      pk::storeu(pb, pk::select(am, vb, rev_px(va)));
    }
  }
  // AC4 pixels x of a and x of b, w of them, lie apart (rows of a step shorter than the row may
  // overlap: those go pixel by pixel, in the pixel forms' order).
  static bool apart(const T* a, const T* b, int w) {
    const size_t span = size_t(w) * L::kCh * sizeof(T);
    const auto ia = reinterpret_cast<uintptr_t>(a), ib = reinterpret_cast<uintptr_t>(b);
    return (ia > ib ? ia - ib : ib - ia) >= span;
  }

  // copy: the row as it is (C1, C3: its bytes; AC4: samples 0..2 of each pixel).
  static void copy(const T* s, T* d, int w) {
    if constexpr (kAlpha<L>) {
      int x = 0;
      if constexpr (kPV > 0) {
        const pk::V am = pk::alpha4<T>();
        for (; x + kPV <= w; x += kPV) {
          T* q = d + x * L::kCh;
          pk::storeu(q, pk::select(am, pk::loadu(q), pk::loadu(s + x * L::kCh)));
        }
      }
      for (; x < w; ++x) P::copy(s + x * L::kCh, d + x * L::kCh);
    } else {
      copy_bytes(s, d, size_t(w) * L::kCh * sizeof(T));
    }
  }
  // copy_reversed: pixel w - 1 - x of d receives pixel x of s, d written from its right end.
  static constexpr bool kC3Bytes = sizeof(T) == 1 && L::kCh == 3;
  // Three-byte pixels G at a time, from pixel x on (x advanced past the blocks done):
  // c3_copy_reversed as copy_reversed; c3_swap_reversed exchanges the block at x of a with the
  // mirrored block of b, two rows, or of a itself (one row reversed in place: while the two
  // blocks do not overlap).
  template <int G> static void c3_copy_reversed(const T* s, T* d, int w, int& x) {
    for (; x + G <= w; x += G) {
      typename RevC3<G>::W r[3];
      RevC3<G>::rev(s + 3 * x, r);
      std::memcpy(d + 3 * (w - x - G), r, sizeof r);
    }
  }
  template <int G> static void c3_swap_reversed(T* a, T* b, int w, int& x) {
    for (; a == b ? x + G <= w - x - G : x + G <= w; x += G) {
      typename RevC3<G>::W ra[3], rb[3];
      RevC3<G>::rev(a + 3 * x, ra);
      RevC3<G>::rev(b + 3 * (w - x - G), rb);
      std::memcpy(a + 3 * x, rb, sizeof rb);
      std::memcpy(b + 3 * (w - x - G), ra, sizeof ra);
    }
  }
  static void copy_reversed(const T* s, T* d, int w) {
    int x = 0;
    if constexpr (kVec)
      for (; x + N <= w; x += N) pk::storeu(d + (w - x - N), rev<T>(pk::loadu(s + x)));
    if constexpr (kPV > 0) {
      const pk::V am = pk::alpha4<T>();
      for (; x + kPV <= w; x += kPV) {
        T* q = d + (w - x - kPV) * L::kCh;
        pk::storeu(q, pk::select(am, pk::loadu(q), rev_px(pk::loadu(s + x * L::kCh))));
      }
    }
    if constexpr (kC3Bytes) {
      c3_copy_reversed<8>(s, d, w, x);
      c3_copy_reversed<4>(s, d, w, x);
    }
    for (; x < w; ++x) P::copy(s + x * L::kCh, d + (w - 1 - x) * L::kCh);
  }
  // swap: rows a and b (distinct) exchanged pixel by pixel.
  static void swap(T* a, T* b, int w) {
    if constexpr (kAlpha<L>) {
      int x = 0;
      if constexpr (kPV > 0)
        if (apart(a, b, w)) {
          const pk::V am = pk::alpha4<T>();
          for (; x + kPV <= w; x += kPV) {
            T *pa = a + x * L::kCh, *pb = b + x * L::kCh;
            const pk::V va = pk::loadu(pa), vb = pk::loadu(pb);
            pk::storeu(pa, pk::select(am, va, vb));
            pk::storeu(pb, pk::select(am, vb, va));
          }
        }
      for (; x < w; ++x) P::swap(a + x * L::kCh, b + x * L::kCh);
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
    if constexpr (kPV > 0)
      if (apart(a, b, w)) ac4_swap_reversed(a, b, w, x);
    if constexpr (kC3Bytes) {
      c3_swap_reversed<8>(a, b, w, x);
      c3_swap_reversed<4>(a, b, w, x);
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
    if constexpr (kPV > 0) ac4_swap_reversed(a, a, w, x);
    if constexpr (kC3Bytes) {
      c3_swap_reversed<8>(a, a, w, x);
      c3_swap_reversed<4>(a, a, w, x);
    }
    for (; x < w / 2; ++x) P::swap(a + x * L::kCh, a + (w - 1 - x) * L::kCh);
  }
};

}  // namespace kvr::geo

#endif  // KVRI_GEOMETRY_PIXELS_H
