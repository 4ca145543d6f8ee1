// kvri/geometry/resize_rows.cpp: the row kernels of resize and their horizontal (Coef) and
// vertical (Summ) passes: nearest copies, linear in 16-bit fixed point (8u, 16u) or extended
// precision (32f), cubic in extended precision for every element type.
#include <algorithm>
#include <cstring>
#include <utility>

#include "common/pk.h"
#include "common/unaligned.h"
#include "common/x87.h"
#include "kvri/geometry/resize.h"
#include "kvrs/exchange/kernels.h"

namespace kvr {

// ---- the scalar rules ------------------------------------------------------------------------
// The sums wrap as the packed multiply-add does (only weights outside the tables' range reach
// it); shifts of negative sums floor, as the packed arithmetic shifts do.
namespace resize {
namespace {
inline int32_t wrap_sum(int64_t a, int64_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int16_t sat16(int32_t v) { return int16_t(std::clamp<int32_t>(v, -32768, 32767)); }
inline uint16_t satu16(int32_t v) { return uint16_t(std::clamp<int32_t>(v, 0, 65535)); }
}  // namespace

int16_t lin8_h(int p0, int p1, int16_t a, int16_t b) { return sat16(wrap_sum(p0 * a, p1 * b) >> 8); }
uint8_t lin8_v(int16_t u, int16_t l, int16_t w) {
  const int16_t w0 = int16_t(16384 - w);
  return uint8_t(std::clamp<int32_t>(wrap_sum(u * w0, l * w) >> 20, 0, 255));
}
// The high 15 bits of each sample take the weight shifted by 13, the low bit by 14: the two
// floors are taken apart and added, for every element.
uint16_t lin16_h(int p0, int p1, int16_t a, int16_t b) {
  const int32_t hi = wrap_sum((p0 >> 1) * a, (p1 >> 1) * b) >> 13;
  const int32_t lo = wrap_sum((p0 & 1) * a, (p1 & 1) * b) >> 14;
  return satu16(hi + lo);
}
uint16_t lin16_v(uint16_t u, uint16_t l, int16_t w) {
  const int16_t w0 = int16_t(16384 - w);
  const int32_t hi = wrap_sum((u >> 1) * w0, (l >> 1) * w) >> 13;
  const int32_t lo = wrap_sum((u & 1) * w0, (l & 1) * w) >> 14;
  return satu16(hi + lo);
}
}  // namespace resize

namespace {
using x87::ext;

// ---- extended-precision arithmetic of the float passes ------------------------------------------
// Long double is the x87 format on both flavours and its arithmetic always runs on the x87 unit,
// one rounding per operation under the caller's precision and rounding control, in the order
// written (no contraction, no reassociation). Samples enter exactly; results are stored once.
const double kFloorBias = 0.4999999;
// The single-precision value of one third: 3 * it = 1 + 2^-25, so the cubic at t = 2 is q2 plus
// 2^-25 of the third difference.
const ext kThird = 0.3333333432674408;

// Cubic: A = t(1 + t)/2, B = (t - 1) A / 3; value = q-1 + (1 + t)(q0 - q-1) + A D2 + B D3 with
// D2, D3 the second and third forward differences (Newton's form of the cubic through
// (-1, q-1), (0, q0), (1, q1), (2, q2)).
struct Cubic {
  ext t1, a, b;
  explicit Cubic(float tf) {
    const ext t = tf;
    t1 = t + 1;
    a = t * t1 * ext(0.5);
    b = (t - 1) * a * kThird;
  }
  ext at(ext qm, ext e0, ext d2, ext d3) const { return ((qm + t1 * e0) + a * d2) + b * d3; }
  // Integer samples: the differences are exact integers and are formed as such.
  ext of(int32_t qm, int32_t q0, int32_t q1, int32_t q2) const {
    const int32_t d2 = (q1 - q0) - (q0 - qm);
    return at(qm, q0 - qm, d2, ((q0 - 2 * q1) + q2) - d2);
  }
  ext of(const float* pm, const float* p0, const float* p1, const float* p2) const {
    const ext qm = x87::ld(pm), q0 = x87::ld(p0), q1 = x87::ld(p1), q2 = x87::ld(p2);
    const ext d2 = (q1 - q0) - (q0 - qm);
    return at(qm, q0 - qm, d2, ((q0 - q1 * 2) + q2) - d2);
  }
};

// Stores of the vertical passes: 8u and 16u take the nearest integer to value - 0.4999999
// under the caller's rounding (the floor of the value but within 1e-7 below an integer),
// clamped; 32f the value rounded once to single.
template <class D> inline void store(D* d, ext v) {
  if constexpr (std::is_same_v<D, float>) {
    x87::stp(d, v);
  } else {
    int32_t i;
    x87::stp(&i, x87::sub_m(v, &kFloorBias));
    put(d, 0, D(std::clamp<int32_t>(i, 0, std::is_same_v<D, Kvr8u> ? 255 : 65535)));
  }
}

// ---- nearest ----------------------------------------------------------------------------------
// Samples move as unsigned integers of their size, so 32f NaN payloads arrive unchanged.
// A destination row whose source row is the previous one's is that row again, copied (when the
// rows do not overlap).
template <class U>
void nn_pl(const U* src, U* dst, ptrdiff_t dstStep, int width, int height, const ptrdiff_t* rows,
           const int32_t* cols) {
  for (int r = 0; r < height; ++r) {
    U* d = dst + r * dstStep;
    if (r > 0 && rows[r] == rows[r - 1] && dstStep >= width) {
      copy_bytes(d - dstStep, d, size_t(width) * sizeof(U));
      continue;
    }
    const U* s = src + rows[r];
    for (int j = 0; j < width; ++j) put(d, j, get(s, size_t(cols[j])));
  }
}
template <class U>
void nn_px(const U* src, U* dst, ptrdiff_t dstStep, int width, int height, const ptrdiff_t* rows,
           const int32_t* cols, int channels) {
  for (int r = 0; r < height; ++r) {
    U* d = dst + r * dstStep;
    if (r > 0 && rows[r] == rows[r - 1] && channels == 3 && dstStep >= 3 * ptrdiff_t(width)) {  // AC4: alpha stays
      copy_bytes(d - dstStep, d, size_t(width) * 3 * sizeof(U));
      continue;
    }
    const U* s = src + rows[r];
    for (int j = 0; j < width; ++j, d += channels) {
      const U* p = s + cols[j];
      put(d, 0, get(p, 0));
      put(d, 1, get(p, 1));
      put(d, 2, get(p, 2));
    }
  }
}
template <class T> using Bits = typename std::conditional_t<sizeof(T) == 1, uint8_t,
                                  std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>>;
template <class T> inline const Bits<T>* as_bits(const T* p) { return reinterpret_cast<const Bits<T>*>(p); }
template <class T> inline Bits<T>* as_bits(T* p) { return reinterpret_cast<Bits<T>*>(p); }

// ---- the row walks ----------------------------------------------------------------------------
// Linear: U holds the upper source row of the current destination row, L the lower one. The
// first pass seeds the buffer that becomes U from the first tabled row, so U holds that row
// whatever the table starts with; an advance by one source row reuses L as U, an advance by two
// or more recomputes both.
template <class S, class B, class Coef, class Vert>
void linear_walk(const S* src, ptrdiff_t srcStep, int height, const ptrdiff_t* rows, B* b0, B* b1, Coef coef,
                 Vert vert) {
  B* up = b0;
  B* lo = b1;
  coef(src + rows[0], b1);
  ptrdiff_t prev = rows[0] - 1;
  for (int r = 0; r < height; ++r) {
    const ptrdiff_t o = rows[r];
    if (o > prev) {
      std::swap(up, lo);
      coef(src + o + srcStep, lo);
      if (o > prev + srcStep) coef(src + o, up);
      prev = o;
    }
    vert(r, up, lo);
  }
}
// Cubic: R0..R3 hold source rows o - 1, o, o + 1, o + 2. An advance by k rows rotates the
// buffers and recomputes the min(k, 4) rows that are new.
template <class S, class Coef, class Vert>
void cubic_walk(const S* src, ptrdiff_t srcStep, int height, const ptrdiff_t* rows, float* b0, float* b1,
                float* b2, float* b3, Coef coef, Vert vert) {
  float* R[4] = {b0, b1, b2, b3};
  const ptrdiff_t o0 = rows[0];
  coef(src + o0 - srcStep, b1);
  coef(src + o0, b2);
  coef(src + o0 + srcStep, b3);
  ptrdiff_t prev = o0 - 1;
  for (int r = 0; r < height; ++r) {
    const ptrdiff_t o = rows[r];
    if (o > prev) {
      std::rotate(R, R + 1, R + 4);
      coef(src + o + 2 * srcStep, R[3]);
      if (o >= prev + 2 * srcStep) {
        std::rotate(R, R + 1, R + 3);
        coef(src + o + srcStep, R[2]);
      }
      if (o >= prev + 3 * srcStep) {
        std::swap(R[0], R[1]);
        coef(src + o, R[1]);
      }
      if (o >= prev + 4 * srcStep) coef(src + o - srcStep, R[0]);
      prev = o;
    }
    vert(r, R[0], R[1], R[2], R[3]);
  }
}

// ---- horizontal passes ------------------------------------------------------------------------
// pl: column j from the sample at offsets[j] and the next one; px: channels 0..2 of the pixel
// at offsets[j] and of the pixel `ch` elements on, three buffer values a column.
template <class S, class B, class H>
inline void coef_lin_pl(const S* src, int n, const int32_t* off, const int16_t* w, B* buf, H h) {
  for (int j = 0; j < n; ++j) {
    const S* p = src + off[j];
    buf[j] = h(get(p, 0), get(p, 1), w[2 * j], w[2 * j + 1]);
  }
}
template <class S, class B, class H>
inline void coef_lin_px(const S* src, int n, int ch, const int32_t* off, const int16_t* w, B* buf, H h) {
  for (int j = 0; j < n; ++j) {
    const S* p = src + off[j];
    for (int c = 0; c < 3; ++c) buf[3 * j + c] = h(get(p, c), get(p, size_t(c + ch)), w[2 * j], w[2 * j + 1]);
  }
}
// 32f: p0 + (p1 - p0) t.
inline void lin32_h(const float* p0, const float* p1, const float* t, float* out) {
  const ext a = x87::ld(p0);
  x87::stp(out, (x87::ld(p1) - a) * ext(*t) + a);
}
// Cubic: the window of the tabled sample p, `step` elements between its samples.
template <class S> inline ext cubic_at(const Cubic& k, const S* p, int step) {
  if constexpr (std::is_same_v<S, float>) return k.of(p - step, p, p + step, p + 2 * step);
  else return k.of(get(p - step, 0), get(p, 0), get(p, size_t(step)), get(p, size_t(2 * step)));
}
template <class S> inline void coef_cubic_pl(const S* src, int n, const int32_t* off, const float* t, float* buf) {
  for (int j = 0; j < n; ++j) x87::stp(buf + j, cubic_at(Cubic(t[j]), src + off[j], 1));
}
template <class S> inline void coef_cubic_px(const S* src, int n, int ch, const int32_t* off, const float* t, float* buf) {
  for (int j = 0; j < n; ++j) {
    const Cubic k(t[j]);
    const S* p = src + off[j];
    for (int c = 0; c < 3; ++c) x87::stp(buf + 3 * j + c, cubic_at(k, p + c, ch));
  }
}

// ---- vertical passes --------------------------------------------------------------------------
// 8u: the pairs (U, L) meet the weight pair (16384 - w, w) in one multiply-add, 2N elements a
// step; the tail takes the scalar rule.
void summ_lin8(Kvr8u* dst, int count, int16_t w, const int16_t* up, const int16_t* lo) {
  pk::Scope scope;
  constexpr int N = pk::lanes<int16_t>;
  const int16_t w0 = int16_t(16384 - w);
  const pk::V wv = pk::set1_32(int32_t(uint32_t(uint16_t(w0)) | (uint32_t(uint16_t(w)) << 16)));
  auto blend = [&](pk::V u, pk::V l) {
    const pk::V a = pk::sra32(pk::madd16(pk::unpacklo16(u, l), wv), 20);
    const pk::V b = pk::sra32(pk::madd16(pk::unpackhi16(u, l), wv), 20);
    return pk::packs_s32(a, b);
  };
  int x = 0;
  for (; x + 2 * N <= count; x += 2 * N) {
    const pk::V r0 = blend(pk::loadu(up + x), pk::loadu(lo + x));
    const pk::V r1 = blend(pk::loadu(up + x + N), pk::loadu(lo + x + N));
    pk::storeu(dst + x, pk::packus_s16(r0, r1));
  }
  for (; x < count; ++x) dst[x] = resize::lin8_v(up[x], lo[x], w);
}
// 16u: as 8u with the samples split into their high 15 bits and their low bit; the 32-bit
// results clamp to 0..65535 through a signed pack of the values less 32768.
void summ_lin16(Kvr16u* dst, int count, int16_t w, const uint16_t* up, const uint16_t* lo) {
  pk::Scope scope;
  constexpr int N = pk::lanes<int16_t>;
  const int16_t w0 = int16_t(16384 - w);
  const pk::V wv = pk::set1_32(int32_t(uint32_t(uint16_t(w0)) | (uint32_t(uint16_t(w)) << 16)));
  const pk::V one = pk::set1_16(1), bias = pk::set1_32(32768), flip = pk::set1_16(int16_t(0x8000));
  auto half = [&](pk::V hi, pk::V bit) {
    const pk::V v = pk::add32(pk::sra32(pk::madd16(hi, wv), 13), pk::sra32(pk::madd16(bit, wv), 14));
    return pk::sub32(pk::andnot(pk::cmpgt_s32(pk::zero(), v), v), bias);  // max(v, 0) - 32768
  };
  int x = 0;
  for (; x + N <= count; x += N) {
    const pk::V u = pk::loadu(up + x), l = pk::loadu(lo + x);
    const pk::V uh = pk::srl16(u, 1), lh = pk::srl16(l, 1), ub = pk::and_(u, one), lb = pk::and_(l, one);
    const pk::V a = half(pk::unpacklo16(uh, lh), pk::unpacklo16(ub, lb));
    const pk::V b = half(pk::unpackhi16(uh, lh), pk::unpackhi16(ub, lb));
    pk::storeu(dst + x, pk::xor_(pk::packs_s32(a, b), flip));
  }
  for (; x < count; ++x) put(dst, x, resize::lin16_v(up[x], lo[x], w));
}
// The four-element destinations of AC4: the three values of each pixel from the single-plane
// pass into a short row, then into elements 0..2, element 3 untouched.
template <class D, class B, class Pl>
inline void to_ac4(D* dst, int count, const B* up, const B* lo, Pl pl) {
  constexpr int kRun = 64;
  D tmp[3 * kRun];
  for (int j = 0; j < count; j += kRun) {
    const int m = std::min(kRun, count - j);
    pl(tmp, 3 * m, up + 3 * j, lo + 3 * j);
    for (int k = 0; k < m; ++k) {
      put(dst, 4 * size_t(j + k), tmp[3 * k]);
      put(dst, 4 * size_t(j + k) + 1, tmp[3 * k + 1]);
      put(dst, 4 * size_t(j + k) + 2, tmp[3 * k + 2]);
    }
  }
}
// 32f: L t + U (1 - t).
void summ_lin32(float* dst, int count, float t, const float* up, const float* lo) {
  const ext tv = t, u = 1 - tv;
  for (int x = 0; x < count; ++x) x87::stp(dst + x, tv * ext(lo[x]) + u * ext(up[x]));
}
template <class D>
void summ_cubic(D* dst, int count, int stride, float t, const float* r0, const float* r1, const float* r2,
                const float* r3) {
  const Cubic k(t);
  if (stride == 1) {
    for (int x = 0; x < count; ++x) store(dst + x, k.of(r0 + x, r1 + x, r2 + x, r3 + x));
    return;
  }
  for (int x = 0; x < count; ++x)
    for (int c = 0; c < 3; ++c) {
      const int i = 3 * x + c;
      store(dst + 4 * x + c, k.of(r0 + i, r1 + i, r2 + i, r3 + i));
    }
}

}  // namespace

// ---- named passes -----------------------------------------------------------------------------
// 8u single plane: the pair (p0, p1) of each column is one 16-bit gather; the bytes widen to
// the 16-bit pairs that meet the column's weight pair in one multiply-add, N columns a step.
// Where the pairs of a leading run of columns follow each other (offsets 2 apart: a downscale by
// two), N of them are one load of the same 2N bytes.
namespace {
// lin8_pairs: N values from the byte pairs (p0 | p1 << 8) in 16-bit lanes and the N weight
// pairs (a | b << 16) at w, as lin8_h: the 32-bit sums are the pair products' sums, shifted
// arithmetically and saturated by the signed pack.
inline pk::V lin8_pairs(pk::V pairs, const void* w) {
  constexpr int N = pk::lanes<int16_t>;
  const pk::V z = pk::zero();
  const auto* wb = static_cast<const uint8_t*>(w);
  const pk::V a = pk::sra32(pk::madd16(pk::unpacklo8(pairs, z), pk::loadu(wb)), 8);
  const pk::V b = pk::sra32(pk::madd16(pk::unpackhi8(pairs, z), pk::loadu(wb + 2 * N)), 8);
  return pk::packs_s32(a, b);
}
// pair_run: the columns from the first whose pairs follow each other (offsets 2 apart).
inline int pair_run(int n, const int32_t* off) {
  int m = 1;
  while (m < n && off[m] == off[m - 1] + 2) ++m;
  return n > 0 ? m : 0;
}
// coef_lin8_pl: the pass, with the first `run` columns' pairs following each other.
void coef_lin8_pl(const Kvr8u* src, int n, const int32_t* off, const int16_t* w, int16_t* buf, int run) {
  pk::Scope scope;
  constexpr int N = pk::lanes<int16_t>;
  int j = 0;
  for (; j + N <= run; j += N) pk::storeu(buf + j, lin8_pairs(pk::loadu(src + off[j]), w + 2 * j));
  for (; j + N <= n; j += N) pk::storeu(buf + j, lin8_pairs(pk::gather16(src, off + j), w + 2 * j));
  coef_lin_pl(src + 0, n - j, off + j, w + 2 * j, buf + j, resize::lin8_h);
}
}  // namespace
void ownpi_CoefLinear8pl(const Kvr8u* src, int n, const int32_t* off, const int16_t* w, int16_t* buf) {
  coef_lin8_pl(src, n, off, w, buf, pair_run(n, off));
}
// 8u interleaved: value 3j + c of the buffer is channel c of column j. N columns a chunk lay
// out their 3N values' first-sample offsets and weight pairs; N values a step then take their
// pairs from two gathers at the first samples, one byte on, and at the second samples, one
// byte back (so no byte past the second sample is read, as in the rule).
void ownpi_CoefLinear8px(const Kvr8u* src, int n, int ch, const int32_t* off, const int16_t* w, int16_t* buf) {
  pk::Scope scope;
  constexpr int N = pk::lanes<int16_t>;
  const pk::V lowByte = pk::set1_16(0x00FF);
  int32_t o[3 * N];
  uint32_t wp[3 * N];
  int j = 0;
  for (; j + N <= n; j += N) {
    for (int i = 0; i < N; ++i) {
      const uint32_t pair = uint32_t(uint16_t(w[2 * (j + i)])) | (uint32_t(uint16_t(w[2 * (j + i) + 1])) << 16);
      for (int c = 0; c < 3; ++c) {
        o[3 * i + c] = off[j + i] + c;
        wp[3 * i + c] = pair;
      }
    }
    for (int q = 0; q < 3; ++q) {
      const pk::V first = pk::and_(pk::gather16(src, o + q * N), lowByte);
      const pk::V second = pk::andnot(lowByte, pk::gather16(src + (ch - 1), o + q * N));
      pk::storeu(buf + 3 * j + q * N, lin8_pairs(pk::or_(first, second), wp + q * N));
    }
  }
  for (; j < n; ++j) {
    const Kvr8u* p = src + off[j];
    for (int c = 0; c < 3; ++c) buf[3 * j + c] = resize::lin8_h(p[c], p[c + ch], w[2 * j], w[2 * j + 1]);
  }
}
void ownpi_CoefLinear16pl(const Kvr16u* src, int n, const int32_t* off, const int16_t* w, uint16_t* buf) {
  coef_lin_pl(src, n, off, w, buf, resize::lin16_h);
}
void ownpi_CoefLinear16px(const Kvr16u* src, int n, int ch, const int32_t* off, const int16_t* w, uint16_t* buf) {
  coef_lin_px(src, n, ch, off, w, buf, resize::lin16_h);
}
void ownpi_CoefLinear32pl(const Kvr32f* src, int n, const int32_t* off, const float* t, float* buf) {
  for (int j = 0; j < n; ++j) lin32_h(src + off[j], src + off[j] + 1, t + j, buf + j);
}
void ownpi_CoefLinear32px(const Kvr32f* src, int n, int ch, const int32_t* off, const float* t, float* buf) {
  for (int j = 0; j < n; ++j)
    for (int c = 0; c < 3; ++c) lin32_h(src + off[j] + c, src + off[j] + c + ch, t + j, buf + 3 * j + c);
}
void ownpi_CoefCubic8pl(const Kvr8u* src, int n, const int32_t* off, const float* t, float* buf) {
  coef_cubic_pl(src, n, off, t, buf);
}
void ownpi_CoefCubic8px(const Kvr8u* src, int n, int ch, const int32_t* off, const float* t, float* buf) {
  coef_cubic_px(src, n, ch, off, t, buf);
}
void ownpi_CoefCubic16pl(const Kvr16u* src, int n, const int32_t* off, const float* t, float* buf) {
  coef_cubic_pl(src, n, off, t, buf);
}
void ownpi_CoefCubic16px(const Kvr16u* src, int n, int ch, const int32_t* off, const float* t, float* buf) {
  coef_cubic_px(src, n, ch, off, t, buf);
}
void ownpi_CoefCubic32pl(const Kvr32f* src, int n, const int32_t* off, const float* t, float* buf) {
  coef_cubic_pl(src, n, off, t, buf);
}
void ownpi_CoefCubic32px(const Kvr32f* src, int n, int ch, const int32_t* off, const float* t, float* buf) {
  coef_cubic_px(src, n, ch, off, t, buf);
}

void ownpi_SummLinear8pl(Kvr8u* dst, int count, int16_t w, const int16_t* up, const int16_t* lo) {
  summ_lin8(dst, count, w, up, lo);
}
void ownpi_SummLinear8px(Kvr8u* dst, int count, int16_t w, const int16_t* up, const int16_t* lo) {
  to_ac4(dst, count, up, lo, [w](Kvr8u* d, int m, const int16_t* u, const int16_t* l) { summ_lin8(d, m, w, u, l); });
}
void ownpi_SummLinear16pl(Kvr16u* dst, int count, int16_t w, const uint16_t* up, const uint16_t* lo) {
  summ_lin16(dst, count, w, up, lo);
}
void ownpi_SummLinear16px(Kvr16u* dst, int count, int16_t w, const uint16_t* up, const uint16_t* lo) {
  to_ac4(dst, count, up, lo, [w](Kvr16u* d, int m, const uint16_t* u, const uint16_t* l) { summ_lin16(d, m, w, u, l); });
}
// AC4 32f: the results are stored by the unit into the short row, then moved as bits.
void ownpi_SummLinear32pl(Kvr32f* dst, int count, float t, const float* up, const float* lo) {
  summ_lin32(dst, count, t, up, lo);
}
void ownpi_SummLinear32px(Kvr32f* dst, int count, float t, const float* up, const float* lo) {
  to_ac4(as_bits(dst), count, up, lo, [t](uint32_t* d, int m, const float* u, const float* l) {
    summ_lin32(reinterpret_cast<float*>(d), m, t, u, l);
  });
}
void ownpi_SummCubic8pl(Kvr8u* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3) {
  summ_cubic(dst, count, 1, t, r0, r1, r2, r3);
}
void ownpi_SummCubic8px(Kvr8u* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3) {
  summ_cubic(dst, count, 4, t, r0, r1, r2, r3);
}
void ownpi_SummCubic16pl(Kvr16u* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3) {
  summ_cubic(dst, count, 1, t, r0, r1, r2, r3);
}
void ownpi_SummCubic16px(Kvr16u* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3) {
  summ_cubic(dst, count, 4, t, r0, r1, r2, r3);
}
void ownpi_SummCubic32pl(Kvr32f* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3) {
  summ_cubic(dst, count, 1, t, r0, r1, r2, r3);
}
void ownpi_SummCubic32px(Kvr32f* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3) {
  summ_cubic(dst, count, 4, t, r0, r1, r2, r3);
}

// ---- row kernels ------------------------------------------------------------------------------
void ownpi_ResizeNN8pl(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t dstStep, int width, int height,
                       const ptrdiff_t* rows, const int32_t* cols, int) {
  nn_pl(as_bits(pSrc), as_bits(pDst), dstStep, width, height, rows, cols);
}
void ownpi_ResizeNN16pl(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t dstStep, int width, int height,
                        const ptrdiff_t* rows, const int32_t* cols, int) {
  nn_pl(as_bits(pSrc), as_bits(pDst), dstStep, width, height, rows, cols);
}
void ownpi_ResizeNN32pl(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t dstStep, int width, int height,
                        const ptrdiff_t* rows, const int32_t* cols, int) {
  nn_pl(as_bits(pSrc), as_bits(pDst), dstStep, width, height, rows, cols);
}
void ownpi_ResizeNN8px(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t dstStep, int width, int height,
                       const ptrdiff_t* rows, const int32_t* cols, int channels) {
  nn_px(as_bits(pSrc), as_bits(pDst), dstStep, width, height, rows, cols, channels);
}
void ownpi_ResizeNN16px(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t dstStep, int width, int height,
                        const ptrdiff_t* rows, const int32_t* cols, int channels) {
  nn_px(as_bits(pSrc), as_bits(pDst), dstStep, width, height, rows, cols, channels);
}
void ownpi_ResizeNN32px(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t dstStep, int width, int height,
                        const ptrdiff_t* rows, const int32_t* cols, int channels) {
  nn_px(as_bits(pSrc), as_bits(pDst), dstStep, width, height, rows, cols, channels);
}

// Linear and cubic kernels: the pl forms serve C1 and the P3 planes (channels ignored); the px
// forms take the pixel stride for the horizontal pass and, from vChannels, the vertical pass:
// 3 blends the 3 x width contiguous values of C3 with the single-plane pass, 4 writes elements
// 0..2 of each AC4 pixel.
template <bool Px, auto CoefPl, auto CoefPx, auto SummPl, auto SummPx, class S, class B, class Wt>
void linear_kernel(const S* pSrc, S* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width, int height,
                   const ptrdiff_t* rows, const int32_t* cols, const Wt* rowW, const Wt* colW, B* b0, B* b1,
                   int channels, int vChannels) {
  // The 8u single plane's run of following pairs is the table's: found once, not every row.
  const int run = std::is_same_v<S, Kvr8u> && !Px ? pair_run(width, cols) : 0;
  auto coef = [&](const S* s, B* buf) {
    if constexpr (Px) CoefPx(s, width, channels, cols, colW, buf);
    else if constexpr (std::is_same_v<S, Kvr8u>) coef_lin8_pl(s, width, cols, colW, buf, run);
    else CoefPl(s, width, cols, colW, buf);
  };
  auto vert = [&](int r, const B* up, const B* lo) {
    S* d = pDst + r * dstStep;
    if (Px && vChannels == 4) SummPx(d, width, rowW[r], up, lo);
    else SummPl(d, Px ? 3 * width : width, rowW[r], up, lo);
  };
  linear_walk(pSrc, srcStep, height, rows, b0, b1, coef, vert);
}
template <bool Px, auto CoefPl, auto CoefPx, auto SummPl, auto SummPx, class S>
void cubic_kernel(const S* pSrc, S* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width, int height,
                  const ptrdiff_t* rows, const int32_t* cols, const float* rowT, const float* colT, float* b0,
                  float* b1, float* b2, float* b3, int channels, int vChannels) {
  auto coef = [&](const S* s, float* buf) {
    if constexpr (Px) CoefPx(s, width, channels, cols, colT, buf);
    else CoefPl(s, width, cols, colT, buf);
  };
  auto vert = [&](int r, const float* r0, const float* r1, const float* r2, const float* r3) {
    S* d = pDst + r * dstStep;
    if (Px && vChannels == 4) SummPx(d, width, rowT[r], r0, r1, r2, r3);
    else SummPl(d, Px ? 3 * width : width, rowT[r], r0, r1, r2, r3);
  };
  cubic_walk(pSrc, srcStep, height, rows, b0, b1, b2, b3, coef, vert);
}

void ownpi_ResizeLinear8pl(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const int16_t* rowWeights, const int16_t* columnWeights, int16_t* buffer0, int16_t* buffer1,
                            int channels, int vChannels) {
  linear_kernel<false, ownpi_CoefLinear8pl, ownpi_CoefLinear8px, ownpi_SummLinear8pl, ownpi_SummLinear8px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowWeights, columnWeights, buffer0, buffer1, channels, vChannels);
}
void ownpi_ResizeLinear8px(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const int16_t* rowWeights, const int16_t* columnWeights, int16_t* buffer0, int16_t* buffer1,
                            int channels, int vChannels) {
  linear_kernel<true, ownpi_CoefLinear8pl, ownpi_CoefLinear8px, ownpi_SummLinear8pl, ownpi_SummLinear8px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowWeights, columnWeights, buffer0, buffer1, channels, vChannels);
}
void ownpi_ResizeLinear16pl(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const int16_t* rowWeights, const int16_t* columnWeights, uint16_t* buffer0, uint16_t* buffer1,
                            int channels, int vChannels) {
  linear_kernel<false, ownpi_CoefLinear16pl, ownpi_CoefLinear16px, ownpi_SummLinear16pl, ownpi_SummLinear16px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowWeights, columnWeights, buffer0, buffer1, channels, vChannels);
}
void ownpi_ResizeLinear16px(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const int16_t* rowWeights, const int16_t* columnWeights, uint16_t* buffer0, uint16_t* buffer1,
                            int channels, int vChannels) {
  linear_kernel<true, ownpi_CoefLinear16pl, ownpi_CoefLinear16px, ownpi_SummLinear16pl, ownpi_SummLinear16px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowWeights, columnWeights, buffer0, buffer1, channels, vChannels);
}
void ownpi_ResizeLinear32pl(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const float* rowWeights, const float* columnWeights, float* buffer0, float* buffer1,
                            int channels, int vChannels) {
  linear_kernel<false, ownpi_CoefLinear32pl, ownpi_CoefLinear32px, ownpi_SummLinear32pl, ownpi_SummLinear32px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowWeights, columnWeights, buffer0, buffer1, channels, vChannels);
}
void ownpi_ResizeLinear32px(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const float* rowWeights, const float* columnWeights, float* buffer0, float* buffer1,
                            int channels, int vChannels) {
  linear_kernel<true, ownpi_CoefLinear32pl, ownpi_CoefLinear32px, ownpi_SummLinear32pl, ownpi_SummLinear32px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowWeights, columnWeights, buffer0, buffer1, channels, vChannels);
}
void ownpi_ResizeCubic8pl(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                           int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                           const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                           float* buffer2, float* buffer3, int channels, int vChannels) {
  cubic_kernel<false, ownpi_CoefCubic8pl, ownpi_CoefCubic8px, ownpi_SummCubic8pl, ownpi_SummCubic8px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowFractions, columnFractions, buffer0, buffer1, buffer2, buffer3, channels,
      vChannels);
}
void ownpi_ResizeCubic8px(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                           int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                           const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                           float* buffer2, float* buffer3, int channels, int vChannels) {
  cubic_kernel<true, ownpi_CoefCubic8pl, ownpi_CoefCubic8px, ownpi_SummCubic8pl, ownpi_SummCubic8px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowFractions, columnFractions, buffer0, buffer1, buffer2, buffer3, channels,
      vChannels);
}
void ownpi_ResizeCubic16pl(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                           int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                           const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                           float* buffer2, float* buffer3, int channels, int vChannels) {
  cubic_kernel<false, ownpi_CoefCubic16pl, ownpi_CoefCubic16px, ownpi_SummCubic16pl, ownpi_SummCubic16px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowFractions, columnFractions, buffer0, buffer1, buffer2, buffer3, channels,
      vChannels);
}
void ownpi_ResizeCubic16px(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                           int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                           const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                           float* buffer2, float* buffer3, int channels, int vChannels) {
  cubic_kernel<true, ownpi_CoefCubic16pl, ownpi_CoefCubic16px, ownpi_SummCubic16pl, ownpi_SummCubic16px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowFractions, columnFractions, buffer0, buffer1, buffer2, buffer3, channels,
      vChannels);
}
void ownpi_ResizeCubic32pl(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                           int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                           const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                           float* buffer2, float* buffer3, int channels, int vChannels) {
  cubic_kernel<false, ownpi_CoefCubic32pl, ownpi_CoefCubic32px, ownpi_SummCubic32pl, ownpi_SummCubic32px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowFractions, columnFractions, buffer0, buffer1, buffer2, buffer3, channels,
      vChannels);
}
void ownpi_ResizeCubic32px(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                           int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                           const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                           float* buffer2, float* buffer3, int channels, int vChannels) {
  cubic_kernel<true, ownpi_CoefCubic32pl, ownpi_CoefCubic32px, ownpi_SummCubic32pl, ownpi_SummCubic32px>(pSrc, pDst, srcStep, dstStep, width, height,
      rowOffsets, columnOffsets, rowFractions, columnFractions, buffer0, buffer1, buffer2, buffer3, channels,
      vChannels);
}

}  // namespace kvr
