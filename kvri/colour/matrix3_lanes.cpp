// kvri/colour/matrix3_lanes.cpp: the colour matrix kernel of matrix3.h on AVX2 (chosen at run
// time; the baseline slot runs the SSE2 kernel itself). Highway's interleaved loads and stores
// place 32 pixels' samples in three registers; the arithmetic is the SSE2 kernel's in each
// 128-bit half (unpacks, multiply-adds, shifts and packs never cross halves, so every pixel
// keeps its place), with the same pairs and offsets: the same integers, the same bytes.
#include "common/lanes.h"

#include "kvri/colour/matrix3.h"

#if KVR_LANES
#include <immintrin.h>

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this path again for each further target, so it has to name this very
// file, and it has to be set before that include.
#define HWY_TARGET_INCLUDE "kvri/colour/matrix3_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

// Up to HWY_AFTER_NAMESPACE, functions are compiled with the instruction set of the current
// target, which is what lets the 256-bit intrinsics below build without a global compiler flag.
HWY_BEFORE_NAMESPACE();
namespace kvr::cc::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if !KVR_LANES_BASE
using D8 = hn::Full256<uint8_t>;

// Wide: the coefficients of t in both halves.
struct Wide {
  bool paired;
  // p carries coefficients only when paired is set, while c is filled either way; regs reads just
  // the set that paired selects.
  __m256i p[3][2], c[3][3], k[3];
  explicit Wide(const Mat3Pk& t) : paired(t.paired) {
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 2; ++i) p[j][i] = _mm256_broadcastsi128_si256(t.p[j][i]);
      for (int i = 0; i < 3; ++i) c[j][i] = _mm256_broadcastsi128_si256(t.c[j][i]);
      k[j] = _mm256_broadcastsi128_si256(t.k[j]);
    }
  }
};

// regs: mat3_regs on 32 pixels.
template <int outs> HWY_INLINE void regs(const Wide& t, const __m256i raw[3], __m256i out[3]) {
  const __m256i z = _mm256_setzero_si256();
  __m256i sums[3][2][2];
  if (t.paired) {
    __m256i w[2][2][2];
    #pragma GCC unroll 16
    for (int h = 0; h < 2; ++h) {
      __m256i a[3];
      #pragma GCC unroll 16
      // Unpacking works inside each 128-bit half: h = 0 widens bytes 0..7 and 16..23, h = 1 bytes
      // 8..15 and 24..31. The packs at the end undo exactly this order.
      for (int i = 0; i < 3; ++i) a[i] = h ? _mm256_unpackhi_epi8(raw[i], z) : _mm256_unpacklo_epi8(raw[i], z);
      // in_1 sits in both pairings because its coefficient is shared between them: 40000 does not
      // fit a signed 16-bit lane, but 20000 + 20000 does.
      w[0][h][0] = _mm256_unpacklo_epi16(a[0], a[1]), w[0][h][1] = _mm256_unpackhi_epi16(a[0], a[1]);
      w[1][h][0] = _mm256_unpacklo_epi16(a[1], a[2]), w[1][h][1] = _mm256_unpackhi_epi16(a[1], a[2]);
    }
    #pragma GCC unroll 16
    for (int j = 0; j < outs; ++j)
      #pragma GCC unroll 16
      for (int h = 0; h < 2; ++h)
        #pragma GCC unroll 16
        for (int q = 0; q < 2; ++q)
          sums[j][h][q] = _mm256_add_epi32(t.k[j], _mm256_add_epi32(_mm256_madd_epi16(w[0][h][q], t.p[j][0]),
                                                                    _mm256_madd_epi16(w[1][h][q], t.p[j][1])));
  } else {
    __m256i w[3][2][2];
    #pragma GCC unroll 16
    for (int i = 0; i < 3; ++i)
      #pragma GCC unroll 16
      for (int h = 0; h < 2; ++h) {
        const __m256i a = h ? _mm256_unpackhi_epi8(raw[i], z) : _mm256_unpacklo_epi8(raw[i], z);
        // 8x is at most 2040, so the lane cannot overflow. A coefficient of 70003 is held as (3,
        // 8750): for x = 2 the multiply-add gives 2 * 3 + 16 * 8750 = 140006 = 70003 * 2.
        const __m256i a8 = _mm256_slli_epi16(a, 3);
        w[i][h][0] = _mm256_unpacklo_epi16(a, a8);
        w[i][h][1] = _mm256_unpackhi_epi16(a, a8);
      }
    #pragma GCC unroll 16
    for (int j = 0; j < outs; ++j)
      #pragma GCC unroll 16
      for (int h = 0; h < 2; ++h)
        #pragma GCC unroll 16
        for (int q = 0; q < 2; ++q) {
          __m256i v = t.k[j];
          #pragma GCC unroll 16
          for (int i = 0; i < 3; ++i) v = _mm256_add_epi32(v, _mm256_madd_epi16(w[i][h][q], t.c[j][i]));
          sums[j][h][q] = v;
        }
  }
  #pragma GCC unroll 16
  for (int j = 0; j < outs; ++j) {
    // The q = 0 sums must come first, since they hold the earlier four pixels of each half. The
    // shift is arithmetic, so a slightly negative sum becomes -1 and ends as 0, not as a large
    // value.
    const __m256i lo = _mm256_packs_epi32(_mm256_srai_epi32(sums[j][0][0], 16), _mm256_srai_epi32(sums[j][0][1], 16));
    const __m256i hi = _mm256_packs_epi32(_mm256_srai_epi32(sums[j][1][0], 16), _mm256_srai_epi32(sums[j][1][1], 16));
    out[j] = _mm256_packus_epi16(lo, hi);
  }
}

HWY_INLINE void store3(const __m256i out[3], uint8_t* d) {
  const D8 d8;
  hn::StoreInterleaved3(hn::Vec256<uint8_t>{out[0]}, hn::Vec256<uint8_t>{out[1]}, hn::Vec256<uint8_t>{out[2]}, d8, d);
}
#endif

#if !KVR_LANES_BASE
// A block loads all its 96 source bytes before storing, so C3 to C3 may run in place. With outs =
// 1 the destination advances one byte a pixel.
template <int outs> size_t c3_wide(const Mat3Pk& t, const Kvr8u* s, Kvr8u* d, size_t n) {
  const D8 d8;
  const Wide w(t);
  size_t x = 0;
  for (; x + 32 <= n; x += 32) {
    hn::Vec256<uint8_t> v[3];
    hn::LoadInterleaved3(d8, s + 3 * x, v[0], v[1], v[2]);
    const __m256i raw[3] = {v[0].raw, v[1].raw, v[2].raw};
    __m256i out[3];
    regs<outs>(w, raw, out);
    if constexpr (outs == 3) store3(out, d + 3 * x);
    else _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), out[0]);
  }
  // The SSE2 kernel takes one more block of 16 if it fits: n = 50 gives 32 + 16 = 48, and the last
  // 2 pixels are left to the caller.
  return x + mat3_c3<outs>(t, s + 3 * x, d + x * outs, n - x);
}
#endif

// Turns the run-time outs into the template argument; any value but 3 selects the single-output
// form.
size_t c3_target(const Mat3Pk& t, const Kvr8u* s, Kvr8u* d, size_t n, int outs) {
#if KVR_LANES_BASE
  return outs == 3 ? mat3_c3<3>(t, s, d, n) : mat3_c3<1>(t, s, d, n);
#else
  return outs == 3 ? c3_wide<3>(t, s, d, n) : c3_wide<1>(t, s, d, n);
#endif
}

size_t c420_target(const Mat3Pk& t, const Kvr8u* y, const Kvr8u* c1, const Kvr8u* c2, Kvr8u* d, size_t blocks) {
#if KVR_LANES_BASE
  return mat3_420_c3(t, y, c1, c2, d, blocks);
#else
  const Wide w(t);
  auto doubled = [](const Kvr8u* p) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Samples 0..7 doubled serve pixels 0..15 and samples 8..15 pixels 16..31. The halves are
    // joined explicitly because a 256-bit unpack would not carry samples across them.
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi8(c, c)), _mm_unpackhi_epi8(c, c), 1);
  };
  size_t j = 0;
  for (; j + 16 <= blocks; j += 16) {
    const __m256i raw[3] = {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(y + 2 * j)), doubled(c1 + j), doubled(c2 + j)};
    __m256i out[3];
    regs<3>(w, raw, out);
    store3(out, d + 6 * j);
  }
  // The result is a multiple of 8 (27 blocks give 16 + 8 = 24). mat3_420_pair relies on that: it
  // passes the first row's count for the second row, which then completes in full.
  return j + mat3_420_c3(t, y + 2 * j, c1 + j, c2 + j, d + 6 * j, blocks - j);
#endif
}

size_t ac4_grey_target(const Mat3Pk& t, const Kvr8u* s, Kvr8u* d, size_t n) {
#if KVR_LANES_BASE
  return mat3_ac4_grey(t, s, d, n);
#else
  const D8 d8;
  const Wide w(t);
  size_t x = 0;
  for (; x + 32 <= n; x += 32) {
    hn::Vec256<uint8_t> v[4];
    // The fourth channel is separated out only to be dropped; v[3] never reaches the arithmetic.
    hn::LoadInterleaved4(d8, s + 4 * x, v[0], v[1], v[2], v[3]);
    const __m256i raw[3] = {v[0].raw, v[1].raw, v[2].raw};
    __m256i out[3];
    regs<1>(w, raw, out);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), out[0]);
  }
  return x + mat3_ac4_grey(t, s + 4 * x, d + x, n - x);
#endif
}

}  // namespace kvr::cc::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::cc {
// Each export defines the table of per-target versions that the dispatch below indexes, so it
// belongs in the part compiled once, after every target's namespace exists.
HWY_EXPORT(c3_target);
HWY_EXPORT(c420_target);
HWY_EXPORT(ac4_grey_target);
size_t mat3_ac4_grey_lanes(const Mat3Pk& t, const Kvr8u* s, Kvr8u* d, size_t n) {
  return HWY_DYNAMIC_DISPATCH(ac4_grey_target)(t, s, d, n);
}
size_t mat3_c3_lanes(const Mat3Pk& t, const Kvr8u* s, Kvr8u* d, size_t n, int outs) {
  return HWY_DYNAMIC_DISPATCH(c3_target)(t, s, d, n, outs);
}
size_t mat3_420_lanes(const Mat3Pk& t, const Kvr8u* y, const Kvr8u* c1, const Kvr8u* c2, Kvr8u* d, size_t blocks) {
  return HWY_DYNAMIC_DISPATCH(c420_target)(t, y, c1, c2, d, blocks);
}
}  // namespace kvr::cc
#endif
#endif  // KVR_LANES
