// kvri/colour/hue_lanes.cpp: the rows of the 8-bit HLS and HSV encoders on the lanes (x86_64):
// every sample a float lane, SSE2 in the baseline slot (16 pixels a block) and AVX2 through
// Highway (32 pixels a block). HLS.cpp and HSV.cpp hold the closed forms these rows compute and
// why they give the x87 element's bits.
//
// Every value is an integer below 2^19 held exactly in a float lane, so the sums and products
// are exact under any rounding; the only rounded operations are the two divisions N / M of a
// pixel (M <= 510, quotient below 512), whose floor is taken by truncation. A quotient that is
// not an integer lies at least 1/M >= 1/510 from one, far beyond the division's error of one
// unit in 2^-14 under any rounding mode, and an integer quotient is exact: the floor is right
// whatever MXCSR says. No value is subnormal, and M is at least 1 (no division by zero).
#include "kvri/colour/hue_lanes.h"

#if KVR_LANES
#include <cstring>

#include "common/sse_bytes.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvri/colour/hue_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef KVRI_COLOUR_HUE_LANES_ONCE
#define KVRI_COLOUR_HUE_LANES_ONCE
namespace kvr::cc {

// Ties: the HSV ties of a stretch of up to HueTies::kChunk pixels (key << 10 | pixel index),
// with room for a whole vector written past the last one.
struct Ties {
  int32_t code[HueTies::kChunk + 16];
  int n = 0;
};

// rows_of: the row walk shared by the targets, in blocks of B pixels and stretches of kChunk:
// whole blocks in place, the last part of a row through a zero-padded copy (no read or write
// outside the row); after each stretch its ties are resolved in the destination.
// block(s, d, n, index of the block in its stretch, ties): n pixels to write (B but at the end).
template <int B, class Block>
inline void rows_of(Block block, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height,
                    int stride, const HueTies* hue) {
  static_assert(HueTies::kChunk % B == 0, "stretches of whole blocks");
  const size_t st = size_t(stride);
  for (int y = 0; y < height; ++y) {
    const uint8_t* s = pSrc + ptrdiff_t(srcStep) * y;
    uint8_t* d = pDst + ptrdiff_t(dstStep) * y;
    for (int x0 = 0; x0 < width; x0 += HueTies::kChunk) {
      const int end = width - x0 < HueTies::kChunk ? width : x0 + HueTies::kChunk;
      Ties ties;
      int x = x0;
      for (; x + B <= end; x += B) block(s + st * size_t(x), d + st * size_t(x), B, x - x0, ties);
      if (hue) hue->resolve(ties.code, ties.n, d + st * size_t(x0), stride);
      if (x < end) {
        alignas(32) uint8_t a[4 * B] = {}, o[4 * B];
        const int n = end - x;
        Ties last;
        std::memcpy(a, s + st * size_t(x), st * size_t(n));
        uint8_t* to = stride == 3 ? o : d + st * size_t(x);  // AC4 blocks write n pixels themselves
        block(a, to, n, 0, last);
        if (hue) hue->resolve(last.code, last.n, to, stride);
        if (stride == 3) std::memcpy(d + st * size_t(x), o, st * size_t(n));
      }
    }
  }
}

namespace {
// ---- the SSE2 rows ----------------------------------------------------------------------------
inline __m128 sel(__m128 m, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); }
inline __m128 k(float v) { return _mm_set1_ps(v); }

// hue4: the three results of four pixels (samples r, g, b as floats) as int32 lanes o[0..2], in
// the model's order (HLS: H, L, S; HSV: H, S, V). HSV ties (hue q for a value q - 1/2) are added
// to the list with the pixel index of lane j at at + j x step.
template <HueModel M> inline void hue4(__m128 r, __m128 g, __m128 b, __m128i o[3], Ties& ties, int at, int step) {
  const __m128 mx = _mm_max_ps(_mm_max_ps(r, g), b), mn = _mm_min_ps(_mm_min_ps(r, g), b);
  const __m128 d = _mm_sub_ps(mx, mn), zero = _mm_setzero_ps(), one = k(1);
  __m128 diff, off, branch = zero;  // off: 2 x (hue offset in units of FS/6) + 1
  if constexpr (M == HueModel::HLS) {
    const __m128 isR = _mm_cmpeq_ps(r, mx), isG = _mm_andnot_ps(isR, _mm_cmpeq_ps(g, mx));
    diff = sel(isR, _mm_sub_ps(g, b), sel(isG, _mm_sub_ps(b, r), _mm_sub_ps(r, g)));
    off = sel(isR, sel(_mm_cmplt_ps(diff, zero), k(511), one), sel(isG, k(171), k(341)));
  } else {
    const __m128 isB = _mm_cmpeq_ps(b, mx), isG = _mm_andnot_ps(isB, _mm_cmpeq_ps(g, mx));
    diff = sel(isB, _mm_sub_ps(r, g), sel(isG, _mm_sub_ps(b, r), _mm_sub_ps(g, b)));
    off = sel(isB, k(341), sel(isG, k(171), sel(_mm_cmplt_ps(diff, zero), k(511), one)));
    branch = sel(isB, zero, sel(isG, k(2), k(4)));  // 2 x branch
  }
  const __m128 qh = _mm_div_ps(_mm_add_ps(_mm_mul_ps(k(85), diff), _mm_mul_ps(off, d)), _mm_max_ps(_mm_add_ps(d, d), one));
  const __m128i h = _mm_cvttps_epi32(qh);
  __m128 den, half;  // half: the lanes whose saturation ties go to even
  const __m128 sm = _mm_add_ps(mx, mn);
  if constexpr (M == HueModel::HLS) {
    half = _mm_cmple_ps(sm, k(254));
    den = sel(half, sm, _mm_sub_ps(k(510), sm));
  } else {
    half = _mm_cmpeq_ps(zero, zero);
    den = mx;
  }
  const __m128 qs = _mm_div_ps(_mm_add_ps(_mm_mul_ps(k(510), d), den), _mm_max_ps(_mm_add_ps(den, den), one));
  __m128i s = _mm_cvttps_epi32(qs);
  const __m128i even = _mm_castps_si128(_mm_and_ps(half, _mm_cmpeq_ps(_mm_cvtepi32_ps(s), qs)));
  s = _mm_sub_epi32(s, _mm_and_si128(even, _mm_and_si128(s, _mm_set1_epi32(1))));
  o[0] = h;
  if constexpr (M == HueModel::HLS) {
    o[1] = _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(sm, one), k(0.5f)));
    o[2] = s;
  } else {
    o[1] = s;
    o[2] = _mm_cvttps_epi32(mx);
    const int tie = _mm_movemask_ps(_mm_and_ps(_mm_cmpeq_ps(_mm_cvtepi32_ps(h), qh), _mm_cmpgt_ps(d, zero)));
    if (tie) {  // v = |2 qh - off| = 85 |diff| / D on a tie
      const __m128 neg = _mm_and_ps(_mm_cmplt_ps(diff, zero), one);
      const __m128 v = _mm_max_ps(_mm_sub_ps(_mm_add_ps(qh, qh), off), _mm_sub_ps(off, _mm_add_ps(qh, qh)));
      const __m128i key = _mm_cvttps_epi32(_mm_add_ps(
          _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_add_ps(branch, neg), k(256)), d), k(43)), _mm_mul_ps(_mm_sub_ps(v, one), k(0.5f))));
      alignas(16) int32_t kv[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(kv), _mm_slli_epi32(key, 10));
      // the set lanes in order, written without a branch per lane (the list has room for four)
      static constexpr uint16_t kOrder[16] = {0x3210, 0x3210, 0x3201, 0x3210, 0x3102, 0x3120, 0x3021, 0x3210,
                                              0x2103, 0x2130, 0x2031, 0x2310, 0x1032, 0x1320, 0x0321, 0x3210};
      int32_t* out = ties.code + ties.n;
      for (int i = 0; i < 4; ++i) {
        const int j = (kOrder[tie] >> (4 * i)) & 3;
        out[i] = kv[j] | (at + j * step);
      }
      ties.n += __builtin_popcount(unsigned(tie));
    }
  }
}

// block3: 16 C3 pixels from s to d (48 bytes each; all read before any is written).
template <HueModel M> void block3(const uint8_t* s, uint8_t* d, int at, Ties& ties) {
  __m128i v[3];
  sse::split3(s, v[0], v[1], v[2]);
  const __m128i z = _mm_setzero_si128();
  __m128 f[3][4];
  for (int c = 0; c < 3; ++c) {
    const __m128i lo = _mm_unpacklo_epi8(v[c], z), hi = _mm_unpackhi_epi8(v[c], z);
    f[c][0] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, z));
    f[c][1] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, z));
    f[c][2] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, z));
    f[c][3] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, z));
  }
  __m128i o[4][3];
  for (int q = 0; q < 4; ++q) hue4<M>(f[0][q], f[1][q], f[2][q], o[q], ties, at + 4 * q, 1);
  __m128i out[3];
  for (int c = 0; c < 3; ++c)
    out[c] = _mm_packus_epi16(_mm_packs_epi32(o[0][c], o[1][c]), _mm_packs_epi32(o[2][c], o[3][c]));
  sse::merge3(out[0], out[1], out[2], d);
}

// block4: 16 AC4 pixels from s (64 bytes), the first n of them written to d, three bytes each.
template <HueModel M> void block4(const uint8_t* s, uint8_t* d, int n, int at, Ties& ties) {
  const __m128i m8 = _mm_set1_epi32(0xFF);
  alignas(16) uint32_t px[16];
  for (int q = 0; q < 4; ++q) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * q));
    __m128i o[3];
    hue4<M>(_mm_cvtepi32_ps(_mm_and_si128(p, m8)), _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 8), m8)),
            _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 16), m8)), o, ties, at + 4 * q, 1);
    const __m128i w = _mm_or_si128(o[0], _mm_or_si128(_mm_slli_epi32(o[1], 8), _mm_slli_epi32(o[2], 16)));
    _mm_store_si128(reinterpret_cast<__m128i*>(px + 4 * q), w);
  }
  for (int j = 0; j < n; ++j) std::memcpy(d + 4 * j, px + j, 3);
}

template <HueModel M>
void rows_sse(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, int stride,
              const HueTies* hue) {
  if (stride == 3)
    rows_of<16>([](const uint8_t* s, uint8_t* d, int, int at, Ties& t) { block3<M>(s, d, at, t); }, pSrc, srcStep,
                pDst, dstStep, width, height, stride, hue);
  else
    rows_of<16>([](const uint8_t* s, uint8_t* d, int n, int at, Ties& t) { block4<M>(s, d, n, at, t); }, pSrc,
                srcStep, pDst, dstStep, width, height, stride, hue);
}
}  // namespace

__attribute__((noinline)) void hue_rows_sse(HueModel m, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                            int width, int height, int stride, const HueTies* hue) {
  if (m == HueModel::HLS) rows_sse<HueModel::HLS>(pSrc, srcStep, pDst, dstStep, width, height, stride, nullptr);
  else rows_sse<HueModel::HSV>(pSrc, srcStep, pDst, dstStep, width, height, stride, hue);
}
}  // namespace kvr::cc
#endif  // KVRI_COLOUR_HUE_LANES_ONCE

// ---- the wide rows: the same formulas in eight float lanes, 32 pixels a block ------------------
HWY_BEFORE_NAMESPACE();
namespace kvr::cc::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if !KVR_LANES_BASE
using DF = hn::Full256<float>;
using DI = hn::Full256<int32_t>;
using D8 = hn::Full128<uint8_t>;
using D8w = hn::Full256<uint8_t>;
using VF = hn::Vec<DF>;
using VI = hn::Vec<DI>;
using MF = hn::Mask<DF>;

// lanes_of: the samples of 16 pixels as two float vectors, a with pixels 0-3 and 8-11, b with
// pixels 4-7 and 12-15: the order in which pack16's per-block packs put them back.
HWY_INLINE void lanes_of(hn::Vec<D8> v, VF& a, VF& b) {
  const hn::Full256<uint16_t> dw;
  const auto w = hn::PromoteTo(dw, v), z = hn::Zero(dw);
  a = hn::ConvertTo(DF(), hn::BitCast(DI(), hn::InterleaveLower(w, z)));
  b = hn::ConvertTo(DF(), hn::BitCast(DI(), hn::InterleaveUpper(dw, w, z)));
}
// ints: integer-valued floats 0 <= v < 2^23 as int32 (v + 2^23 is exact under any rounding and
// holds v in its low mantissa bits).
HWY_INLINE VI ints(VF v) {
  return hn::Sub(hn::BitCast(DI(), hn::Add(v, hn::Set(DF(), 8388608.0f))), hn::Set(DI(), 0x4B000000));
}
// pack16: lanes_of backwards, for values 0..255.
HWY_INLINE hn::Vec<D8> pack16(VF a, VF b) {
  return hn::DemoteTo(D8(), hn::ReorderDemote2To(hn::Full256<int16_t>(), ints(a), ints(b)));
}

// kPack: for each mask of eight lanes, the set lanes in order, then the others (a table lookup
// moves the set lanes of a vector to its front).
struct PackTable {
  alignas(32) int32_t lane[256][8];
  constexpr PackTable() : lane() {
    for (int m = 0; m < 256; ++m) {
      int n = 0;
      for (int l = 0; l < 8; ++l)
        if (m & (1 << l)) lane[m][n++] = l;
      for (int l = 0; l < 8; ++l)
        if (!(m & (1 << l))) lane[m][n++] = l;
    }
  }
};
static constexpr PackTable kPack{};

// hue8: hue4 of the SSE2 rows on eight lanes, the results as integer-valued floats; HSV ties go
// to the list with the pixel indices `at`.
template <HueModel M> HWY_INLINE void hue8(VF r, VF g, VF b, VF o[3], Ties& ties, VI at) {
  const DF df;
  const VF mx = hn::Max(hn::Max(r, g), b), mn = hn::Min(hn::Min(r, g), b);
  const VF d = hn::Sub(mx, mn), zero = hn::Zero(df), one = hn::Set(df, 1.0f);
  VF diff, off, branch = zero;
  if constexpr (M == HueModel::HLS) {
    const MF isR = hn::Eq(r, mx), isG = hn::AndNot(isR, hn::Eq(g, mx));
    diff = hn::IfThenElse(isR, hn::Sub(g, b), hn::IfThenElse(isG, hn::Sub(b, r), hn::Sub(r, g)));
    off = hn::IfThenElse(isR, hn::IfThenElse(hn::Lt(diff, zero), hn::Set(df, 511.0f), one),
                         hn::IfThenElse(isG, hn::Set(df, 171.0f), hn::Set(df, 341.0f)));
  } else {
    const MF isB = hn::Eq(b, mx), isG = hn::AndNot(isB, hn::Eq(g, mx));
    diff = hn::IfThenElse(isB, hn::Sub(r, g), hn::IfThenElse(isG, hn::Sub(b, r), hn::Sub(g, b)));
    off = hn::IfThenElse(isB, hn::Set(df, 341.0f),
                         hn::IfThenElse(isG, hn::Set(df, 171.0f), hn::IfThenElse(hn::Lt(diff, zero), hn::Set(df, 511.0f), one)));
    branch = hn::IfThenElse(isB, zero, hn::IfThenElse(isG, hn::Set(df, 2.0f), hn::Set(df, 4.0f)));
  }
  const VF qh = hn::Div(hn::Add(hn::Mul(hn::Set(df, 85.0f), diff), hn::Mul(off, d)), hn::Max(hn::Add(d, d), one));
  const VF h = hn::Trunc(qh);
  const VF sm = hn::Add(mx, mn);
  VF den = mx;
  MF half = hn::Eq(zero, zero);
  if constexpr (M == HueModel::HLS) {
    half = hn::Le(sm, hn::Set(df, 254.0f));
    den = hn::IfThenElse(half, sm, hn::Sub(hn::Set(df, 510.0f), sm));
  }
  const VF qs = hn::Div(hn::Add(hn::Mul(hn::Set(df, 510.0f), d), den), hn::Max(hn::Add(den, den), one));
  VF s = hn::Trunc(qs);
  const VF hs = hn::Mul(s, hn::Set(df, 0.5f));
  const MF even = hn::And(hn::And(half, hn::Eq(s, qs)), hn::Ne(hs, hn::Trunc(hs)));  // odd s on a tie
  s = hn::Sub(s, hn::IfThenElseZero(even, one));
  o[0] = h;
  if constexpr (M == HueModel::HLS) {
    o[1] = hn::Trunc(hn::Mul(hn::Add(sm, one), hn::Set(df, 0.5f)));
    o[2] = s;
  } else {
    o[1] = s;
    o[2] = mx;
    const MF tie = hn::And(hn::Eq(h, qh), hn::Gt(d, zero));
    if (!hn::AllFalse(df, tie)) {  // v = |2 qh - off| = 85 |diff| / D on a tie
      const DI di;
      const VF neg = hn::IfThenElseZero(hn::Lt(diff, zero), one), q2 = hn::Add(qh, qh);
      const VF v = hn::Max(hn::Sub(q2, off), hn::Sub(off, q2));
      const VF key = hn::Add(hn::Mul(hn::Add(hn::Mul(hn::Add(branch, neg), hn::Set(df, 256.0f)), d), hn::Set(df, 43.0f)),
                             hn::Mul(hn::Sub(v, one), hn::Set(df, 0.5f)));
      uint8_t bits[8];
      hn::StoreMaskBits(df, tie, bits);
      const VI idx = hn::Load(di, kPack.lane[bits[0]]);
      hn::StoreU(hn::TableLookupLanes(hn::Or(hn::ShiftLeft<10>(ints(key)), at), hn::IndicesFromVec(di, idx)), di,
                 ties.code + ties.n);
      ties.n += __builtin_popcount(bits[0]);
    }
  }
}

// block3: 32 C3 pixels from s to d (96 bytes each; all read before any is written).
template <HueModel M> HWY_INLINE void block3(const uint8_t* s, uint8_t* d, int at, Ties& ties) {
  const D8 d8;
  const D8w d8w;
  const DI di;
  hn::Vec<D8w> v[3];
  hn::LoadInterleaved3(d8w, s, v[0], v[1], v[2]);
  VF f[3][4], o[4][3];
  for (int c = 0; c < 3; ++c) {
    lanes_of(hn::LowerHalf(d8, v[c]), f[c][0], f[c][1]);
    lanes_of(hn::UpperHalf(d8, v[c]), f[c][2], f[c][3]);
  }
  // lane l of group q is pixel 16 (q / 2) + 4 (q % 2) + l, plus 4 from lane 4 on (lanes_of)
  alignas(32) static constexpr int32_t kLane[8] = {0, 1, 2, 3, 8, 9, 10, 11};
  const VI lane = hn::Load(di, kLane);
  for (int q = 0; q < 4; ++q) hue8<M>(f[0][q], f[1][q], f[2][q], o[q], ties, hn::Add(lane, hn::Set(di, at + 16 * (q >> 1) + 4 * (q & 1))));
  hn::Vec<D8w> out[3];
  for (int c = 0; c < 3; ++c) out[c] = hn::Combine(d8w, pack16(o[2][c], o[3][c]), pack16(o[0][c], o[1][c]));
  hn::StoreInterleaved3(out[0], out[1], out[2], d8w, d);
}

// block4: 32 AC4 pixels from s (128 bytes), the first n of them written to d, three bytes each.
template <HueModel M> HWY_INLINE void block4(const uint8_t* s, uint8_t* d, int n, int at, Ties& ties) {
  const DF df;
  const DI di;
  const hn::Full256<uint32_t> du;
  const VI m8 = hn::Set(di, 0xFF), lane = hn::Iota(di, 0);
  alignas(32) uint32_t px[32];
  for (int q = 0; q < 4; ++q) {
    const VI p = hn::BitCast(di, hn::LoadU(du, reinterpret_cast<const uint32_t*>(s + 32 * q)));
    VF o[3];
    hue8<M>(hn::ConvertTo(df, hn::And(p, m8)), hn::ConvertTo(df, hn::And(hn::ShiftRight<8>(p), m8)),
            hn::ConvertTo(df, hn::And(hn::ShiftRight<16>(p), m8)), o, ties, hn::Add(lane, hn::Set(di, at + 8 * q)));
    const VI w = hn::Or(ints(o[0]), hn::Or(hn::ShiftLeft<8>(ints(o[1])), hn::ShiftLeft<16>(ints(o[2]))));
    hn::Store(hn::BitCast(du, w), du, px + 8 * q);
  }
  for (int j = 0; j < n; ++j) std::memcpy(d + 4 * j, px + j, 3);
}

template <HueModel M>
void rows_wide(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, int stride,
               const HueTies* hue) {
  if (stride == 3)
    rows_of<32>([](const uint8_t* s, uint8_t* d, int, int at, Ties& t) { block3<M>(s, d, at, t); }, pSrc, srcStep,
                pDst, dstStep, width, height, stride, hue);
  else
    rows_of<32>([](const uint8_t* s, uint8_t* d, int n, int at, Ties& t) { block4<M>(s, d, n, at, t); }, pSrc,
                srcStep, pDst, dstStep, width, height, stride, hue);
}
#endif

void hue_rows_target(HueModel m, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height,
                     int stride, const HueTies* hue) {
#if KVR_LANES_BASE
  hue_rows_sse(m, pSrc, srcStep, pDst, dstStep, width, height, stride, hue);
#else
  if (m == HueModel::HLS) rows_wide<HueModel::HLS>(pSrc, srcStep, pDst, dstStep, width, height, stride, nullptr);
  else rows_wide<HueModel::HSV>(pSrc, srcStep, pDst, dstStep, width, height, stride, hue);
#endif
}

}  // namespace kvr::cc::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::cc {
HWY_EXPORT(hue_rows_target);
void hue_rows(HueModel m, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, int stride,
              const HueTies* ties) {
  HWY_DYNAMIC_DISPATCH(hue_rows_target)(m, pSrc, srcStep, pDst, dstStep, width, height, stride, ties);
}
}  // namespace kvr::cc
#endif
#endif  // KVR_LANES
