// kvri/colour/matrix3.h: the packed kernel of the 3 x 3 integer colour matrices on planar rows
// (three source planes to three destination planes): out_j = clamp(fsr(a_j0 in_0 + a_j1 in_1 +
// a_j2 in_2 + k_j, 16)) for j = 0, 1, 2, every output bit as the scalar formula.
//
// Samples are widened to 16-bit lanes; madd16 sums pairs of 16-bit products into 32 bits, in
// one of the two forms of Mat3Pk (a Q16 coefficient may exceed 2^15: the forms split the large
// ones so that every pair stays within 16 bits). The arithmetic right shift floors as fsr does,
// and packs_s32 then packus_s16 clamp to 0..255 as the clamp tables do (the formulas reach only
// -398..629). Interleaved C3 rows take the kernel on x86_64, where the SSE2 byte moves of
// sse_bytes.h place sixteen pixels' samples in three registers; on i386 the 8-byte unit's
// deinterleave costs more than the arithmetic saves (measured), so they stay per pixel.
#ifndef KVRI_COLOUR_MATRIX3_H
#define KVRI_COLOUR_MATRIX3_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "common/sse_bytes.h"
#include "kvri/colour/model_walk.h"

namespace kvr::cc {

struct Mat3 {
  int32_t a[3][3];
  int32_t k[3];
};

// mat3_one: the scalar reference of one pixel.
inline void mat3_one(const Mat3& m, const int in[3], int out[3]) {
  for (int j = 0; j < 3; ++j) out[j] = clamp8(fsr(m.a[j][0] * in[0] + m.a[j][1] * in[1] + m.a[j][2] * in[2] + m.k[j], 16));
}

// mat3_planes_one: pixels from..n-1 of planar rows through mat3_one.
inline void mat3_planes_one(const Mat3& m, const Kvr8u* s0, const Kvr8u* s1, const Kvr8u* s2, Kvr8u* d0, Kvr8u* d1,
                            Kvr8u* d2, size_t from, size_t n) {
  int in[3], o[3];
  for (size_t x = from; x < n; ++x) {
    in[0] = s0[x], in[1] = s1[x], in[2] = s2[x];
    mat3_one(m, in, o);
    d0[x] = Kvr8u(o[0]), d1[x] = Kvr8u(o[1]), d2[x] = Kvr8u(o[2]);
  }
}

// Mat3Pk: the coefficients in the kernel's 16-bit pairs, and the offsets in every 32-bit lane.
// Paired form, where every row fits it: (a_j0, h_j) against the sample pairs (in_0, in_1) and
// (a_j1 - h_j, a_j2) against (in_1, in_2), h_j = a_j1 / 2, all four within 16 bits: two
// multiply-adds a row. Otherwise each coefficient c splits as 8 c8 + c1 (0 <= c1 < 8,
// |c8| < 2^15) against the pairs (x, 8x) of each input: three. Both sum the same integers.
struct Mat3Pk {
  bool paired;
  pk::V p[3][2];  // paired form
  pk::V c[3][3];  // (c1, c8) form
  pk::V k[3];
  static bool fits(int32_t v) { return v >= -32768 && v <= 32767; }
  static pk::V pairs(int32_t lo, int32_t hi) {
    constexpr int n = pk::lanes<int16_t>;
    int16_t pair[n];
    for (int l = 0; l < n; l += 2) pair[l] = int16_t(lo), pair[l + 1] = int16_t(hi);
    pk::V v;
    std::memcpy(&v, pair, sizeof pair);
    return v;
  }
  explicit Mat3Pk(const Mat3& m) : paired(true) {
    for (int j = 0; j < 3; ++j) {
      const int32_t h = m.a[j][1] / 2;
      paired = paired && fits(m.a[j][0]) && fits(h) && fits(m.a[j][1] - h) && fits(m.a[j][2]);
    }
    for (int j = 0; j < 3; ++j) {
      const int32_t h = m.a[j][1] / 2;
      if (paired) p[j][0] = pairs(m.a[j][0], h), p[j][1] = pairs(m.a[j][1] - h, m.a[j][2]);
      for (int i = 0; i < 3; ++i) {
        const int32_t c8 = fsr(m.a[j][i], 3);
        c[j][i] = pairs(m.a[j][i] - 8 * c8, c8);
      }
      k[j] = pk::set1_32(m.k[j]);
    }
  }
};

// mat3_regs: outputs 0..outs-1 of one vector of pixels whose input i is the bytes raw[i]. The
// arithmetic right shift floors as fsr does, and packs_s32 then packus_s16 clamp to 0..255.
template <int outs> inline void mat3_regs(const Mat3Pk& t, const pk::V raw[3], pk::V out[3]) {
  const pk::V z = pk::zero();
  pk::V sums[3][2][2];  // [output][lo/hi 16-bit half][lo/hi 32-bit half]
  if (t.paired) {
    pk::V w[2][2][2];  // [(in_0, in_1) / (in_1, in_2)][16-bit half][32-bit half]
    #pragma GCC unroll 16
    for (int h = 0; h < 2; ++h) {
      pk::V a[3];
      #pragma GCC unroll 16
      for (int i = 0; i < 3; ++i) a[i] = h ? pk::unpackhi8(raw[i], z) : pk::unpacklo8(raw[i], z);
      w[0][h][0] = pk::unpacklo16(a[0], a[1]), w[0][h][1] = pk::unpackhi16(a[0], a[1]);
      w[1][h][0] = pk::unpacklo16(a[1], a[2]), w[1][h][1] = pk::unpackhi16(a[1], a[2]);
    }
    #pragma GCC unroll 16
    for (int j = 0; j < outs; ++j)
      #pragma GCC unroll 16
      for (int h = 0; h < 2; ++h)
        #pragma GCC unroll 16
        for (int q = 0; q < 2; ++q)
          sums[j][h][q] = pk::add32(t.k[j], pk::add32(pk::madd16(w[0][h][q], t.p[j][0]), pk::madd16(w[1][h][q], t.p[j][1])));
  } else {
    pk::V w[3][2][2];  // [input][16-bit half][32-bit half]: (x, 8x) pairs
    #pragma GCC unroll 16
    for (int i = 0; i < 3; ++i)
      #pragma GCC unroll 16
      for (int h = 0; h < 2; ++h) {
        const pk::V a = h ? pk::unpackhi8(raw[i], z) : pk::unpacklo8(raw[i], z);
        const pk::V a8 = pk::sll16(a, 3);
        w[i][h][0] = pk::unpacklo16(a, a8);
        w[i][h][1] = pk::unpackhi16(a, a8);
      }
    #pragma GCC unroll 16
    for (int j = 0; j < outs; ++j)
      #pragma GCC unroll 16
      for (int h = 0; h < 2; ++h)
        #pragma GCC unroll 16
        for (int q = 0; q < 2; ++q) {
          pk::V v = t.k[j];
          #pragma GCC unroll 16
          for (int i = 0; i < 3; ++i) v = pk::add32(v, pk::madd16(w[i][h][q], t.c[j][i]));
          sums[j][h][q] = v;
        }
  }
  #pragma GCC unroll 16
  for (int j = 0; j < outs; ++j) {
    const pk::V lo = pk::packs_s32(pk::sra32(sums[j][0][0], 16), pk::sra32(sums[j][0][1], 16));
    const pk::V hi = pk::packs_s32(pk::sra32(sums[j][1][0], 16), pk::sra32(sums[j][1][1], 16));
    out[j] = pk::packus_s16(lo, hi);
  }
}

// mat3_planes: n pixels from the planes s0, s1, s2 to d0, d1, d2; whole vectors on the packed
// unit (each block reads its three inputs before it writes), the tail per pixel.
inline void mat3_planes(const Mat3& m, const Mat3Pk& t, const Kvr8u* s0, const Kvr8u* s1, const Kvr8u* s2, Kvr8u* d0,
                        Kvr8u* d1, Kvr8u* d2, size_t n) {
  constexpr size_t N = pk::kBytes;
  Kvr8u* const d[3] = {d0, d1, d2};
  size_t x = 0;
  {
    pk::Scope scope;
    for (; x + N <= n; x += N) {
      const pk::V raw[3] = {pk::loadu(s0 + x), pk::loadu(s1 + x), pk::loadu(s2 + x)};
      pk::V out[3];
      mat3_regs<3>(t, raw, out);
      for (int j = 0; j < 3; ++j) pk::storeu(d[j] + x, out[j]);
    }
  }
  mat3_planes_one(m, s0, s1, s2, d0, d1, d2, x, n);
}

#if defined(__x86_64__)
// mat3_c3: the whole blocks of 16 of n C3 pixels from s: to d as C3 pixels (outs 3) or one byte
// a pixel (outs 1, output 0). The byte moves of sse_bytes.h only place the samples, so every
// output is mat3_regs's, as on planar rows; a block reads its 48 bytes before it writes, so C3
// rows may be converted in place. Returns the pixels done; the caller's element does the rest.
template <int outs> inline size_t mat3_c3(const Mat3Pk& t, const Kvr8u* s, Kvr8u* d, size_t n) {
  size_t x = 0;
  for (; x + 16 <= n; x += 16) {
    pk::V raw[3], out[3];
    sse::split3(s + 3 * x, raw[0], raw[1], raw[2]);
    mat3_regs<outs>(t, raw, out);
    if constexpr (outs == 3) sse::merge3(out[0], out[1], out[2], d + 3 * x);
    else pk::storeu(d + x, out[0]);
  }
  return x;
}
#endif

#if defined(__x86_64__)
// mat3_420_c3: the whole groups of 8 of `blocks` 2-pixel blocks of one 4:2:0 row to C3: luma
// from y (two samples a block), both chroma samples of block j from c1[j] and c2[j], each byte
// doubled in place so that every pixel takes its block's chroma. Returns the blocks done.
inline size_t mat3_420_c3(const Mat3Pk& t, const Kvr8u* y, const Kvr8u* c1, const Kvr8u* c2, Kvr8u* d, size_t blocks) {
  size_t j = 0;
  for (; j + 8 <= blocks; j += 8) {
    const __m128i u = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c1 + j));
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c2 + j));
    const pk::V raw[3] = {pk::loadu(y + 2 * j), _mm_unpacklo_epi8(u, u), _mm_unpacklo_epi8(v, v)};
    pk::V out[3];
    mat3_regs<3>(t, raw, out);
    sse::merge3(out[0], out[1], out[2], d + 6 * j);
  }
  return j;
}

// mat3_ac4_grey: the whole blocks of 16 of n AC4 pixels from s to output 0 of the matrix, one
// byte a pixel at d (the fourth sample of a pixel is never read into a result). Returns the
// pixels done.
inline size_t mat3_ac4_grey(const Mat3Pk& t, const Kvr8u* s, Kvr8u* d, size_t n) {
  const __m128i m = _mm_set1_epi32(0xFF);
  size_t x = 0;
  for (; x + 16 <= n; x += 16) {
    __m128i v[4];
    for (int k = 0; k < 4; ++k) v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x + 16 * k));
    pk::V raw[3], out[3];
    for (int c = 0; c < 3; ++c) {
      const __m128i sh = _mm_cvtsi32_si128(8 * c);
      const __m128i a = _mm_packs_epi32(_mm_and_si128(_mm_srl_epi32(v[0], sh), m), _mm_and_si128(_mm_srl_epi32(v[1], sh), m));
      const __m128i b = _mm_packs_epi32(_mm_and_si128(_mm_srl_epi32(v[2], sh), m), _mm_and_si128(_mm_srl_epi32(v[3], sh), m));
      raw[c] = _mm_packus_epi16(a, b);
    }
    mat3_regs<1>(t, raw, out);
    pk::storeu(d + x, out[0]);
  }
  return x;
}

// The same kernels through the run-time target (matrix3_lanes.cpp: AVX2 where the processor
// has it, these SSE2 ones otherwise), with the same results and returns.
size_t mat3_c3_lanes(const Mat3Pk& t, const Kvr8u* s, Kvr8u* d, size_t n, int outs);
size_t mat3_420_lanes(const Mat3Pk& t, const Kvr8u* y, const Kvr8u* c1, const Kvr8u* c2, Kvr8u* d, size_t blocks);
size_t mat3_ac4_grey_lanes(const Mat3Pk& t, const Kvr8u* s, Kvr8u* d, size_t n);
#endif

// mat3_420_pair: `blocks` blocks of a 4:2:0 row pair (luma rows y0, y1, chroma rows c1, c2) to
// the C3 rows d0, d1 through matrix M of (Y, c1, c2): on x86_64 the groups on mat3_420_c3,
// the rest by element(y0, y1, c1, c2, d0, d1, blocks) of the same formula, from the first block
// left.
template <const Mat3& M, class E>
inline void mat3_420_pair(const Kvr8u* y0, const Kvr8u* y1, const Kvr8u* c1, const Kvr8u* c2, Kvr8u* d0, Kvr8u* d1,
                          int blocks, E&& element) {
  size_t j = 0;
#if defined(__x86_64__)
  static const Mat3Pk t(M);
  if (blocks > 0) {
    j = mat3_420_lanes(t, y0, c1, c2, d0, size_t(blocks));
    mat3_420_lanes(t, y1, c1, c2, d1, j);
  }
#endif
  if (j < size_t(blocks))
    element(y0 + 2 * j, y1 + 2 * j, c1 + j, c2 + j, d0 + 6 * j, d1 + 6 * j, blocks - int(j));
}

// mat3_c3_row: a row of n C3 pixels to C3 through matrix M: on x86_64 its blocks on mat3_c3,
// the rest (every pixel on i386, whose 8-byte unit is never touched here) by element(src, dst,
// pixels), which must compute the same formula.
template <const Mat3& M, class E> inline void mat3_c3_row(const Kvr8u* s, Kvr8u* d, int n, E&& element) {
  size_t x = 0;
#if defined(__x86_64__)
  static const Mat3Pk t(M);
  if (n > 0) x = mat3_c3_lanes(t, s, d, size_t(n), 3);
#endif
  if (x < size_t(n)) element(s + 3 * x, d + 3 * x, n - int(x));
}

}  // namespace kvr::cc

#endif  // KVRI_COLOUR_MATRIX3_H
