// kvrs/math/Sqrt.cpp: kvrsSqrt_*, element square roots: floating on the x87 unit, integer by tables,
// bit-by-bit roots and reduced-precision x87 roots with exact corrections.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/check.h"
#include "kvrs/exchange/kernels.h"
#include "kvrs/math/math_kernels.h"
#include "kvrs/math/math_lanes.h"
#include "common/pk.h"
#include "common/sse.h"
#include "common/unaligned.h"
#include "common/x87.h"
#include "kvrs_core.h"
#include "kvrs_math.h"

namespace kvr {
namespace {
using x87::ext;

inline uint32_t bits32(float f) { uint32_t b; std::memcpy(&b, &f, 4); return b; }
inline uint64_t bits64(double f) { uint64_t b; std::memcpy(&b, &f, 8); return b; }
// Below zero: sign set, not a zero and not a NaN (a NaN gives NaN without the warning).
inline bool below_zero(float v) {
  const uint32_t b = bits32(v);
  return (b >> 31) && (b & 0x7FFFFFFFu) != 0 && (b & 0x7FFFFFFFu) <= 0x7F800000u;
}
inline bool below_zero(double v) {
  const uint64_t b = bits64(v);
  const uint64_t a = b & 0x7FFFFFFFFFFFFFFFull;
  return (b >> 63) && a != 0 && a <= 0x7FF0000000000000ull;
}
// A zero by its bits: a floating compare would be an SSE2 compare on x86_64, where a caller's
// denormals-are-zero bit makes a denormal equal 0 and the in-place root would skip it.
inline bool is_zero_bits(float v) { return (bits32(v) & 0x7FFFFFFFu) == 0; }
inline bool is_zero_bits(double v) { return (bits64(v) & 0x7FFFFFFFFFFFFFFFull) == 0; }
inline Kvr32f nan_of(const Kvr32f*) { return kvrConstantOfNAN_32f; }
inline Kvr64f nan_of(const Kvr64f*) { return kvrConstantOfNAN_64f; }

// Real roots at the live precision: a negative element gives the NaN constant and the warning;
// -0.0 and NaNs go through the unit's root (-0.0 stays -0.0). `keep_zero` leaves zeros alone.
template <class T> inline int sqrt_real(const T* src, T* dst, int len, bool keep_zero) {
  int neg = 0;
  for (int i = 0; i < len; ++i) {
    const T v = get(src, i);
    if (below_zero(v)) {
      put(dst, i, nan_of(&v));
      neg = 1;
    } else if (!(keep_zero && is_zero_bits(v))) {
      x87::st(&dst[i], x87::sqrt(x87::ld(&v)));
    }
  }
  return neg;
}

// Principal complex root at the live precision: u >= 0, v with the sign of b.
template <class T> inline void csqrt(const T* z, T* out) {
  const double half = 0.5;
  const ext a = x87::ld(&z[0]), b = x87::ld(&z[1]);
  const ext p = x87::mul(a, x87::ld(&half)), q = x87::mul(b, x87::ld(&half));
  const ext m = x87::sqrt(x87::add(x87::mul(p, p), x87::mul(q, q)));
  const ext zero = 0.0L;
  ext u, v;
  if (p > zero || p != p) {
    u = x87::sqrt(x87::add(p, m));
    v = x87::div(q, u);
  } else if (p < zero) {
    ext t = x87::sqrt(x87::sub(m, p));
    if (q < zero) t = -t;
    u = x87::div(q, t);
    v = t;
  } else if (q < zero) {
    u = x87::sqrt(-q);
    v = -u;
  } else {
    u = v = x87::sqrt(q);
  }
  x87::st(&out[0], u);
  x87::st(&out[1], v);
}
template <class C, class T> inline void csqrt_vec(const C* src, C* dst, int len) {
  for (int i = 0; i < len; ++i) {
    const C z = get(src, i);
    T in[2] = {z.re, z.im}, out[2];
    csqrt(in, out);
    put(dst, i, C{out[0], out[1]});
  }
}

// ---- integer root helpers ---------------------------------------------------------------------
constexpr uint64_t isqrt64(uint64_t y) {
  uint64_t r = 0;
  for (int b = 31; b >= 0; --b) {
    const uint64_t c = r | (uint64_t(1) << b);
    if (c * c <= y) r = c;
  }
  return r;
}
// Rounded root of an integer: never a tie, since (r + 1/2)^2 is not an integer.
constexpr uint64_t rsqrt64(uint64_t y) {
  const uint64_t r = isqrt64(y);
  return y > r * r + r ? r + 1 : r;
}

// ---- 8u tables ----------------------------------------------------------------------------------
// Table k: min(255, round(sqrt(x) * 2^k)) for x < 256 (k <= 4), 64, 16 and 4 (k = 5, 6, 7).
struct Sqrt8uTables {
  Kvr8u t[8][256] = {};
  constexpr Sqrt8uTables() {
    for (int k = 0; k < 8; ++k) {
      const int n = k <= 4 ? 256 : (k == 5 ? 64 : (k == 6 ? 16 : 4));
      for (int x = 0; x < n; ++x) {
        const uint64_t r = rsqrt64(uint64_t(x) << (2 * k));
        t[k][x] = Kvr8u(r > 255 ? 255 : r);
      }
    }
  }
};
constexpr Sqrt8uTables kSqrt8uValues{};
struct Sqrt8uIndex {
  const Kvr8u* p[8];
};
const Sqrt8uIndex kSqrt8uIndex = {{kSqrt8uValues.t[0], kSqrt8uValues.t[1], kSqrt8uValues.t[2], kSqrt8uValues.t[3],
                                   kSqrt8uValues.t[4], kSqrt8uValues.t[5], kSqrt8uValues.t[6], kSqrt8uValues.t[7]}};

// ---- 16u / 16sc integer root tables -------------------------------------------------------------
// R256[i] = round(sqrt(256 i)) for i = 16..255, R16[i] = round(sqrt(16 i)) for i = 2..255,
// R1[x] = round(sqrt(x)) for x < 32, T[r] = r (r + 1) (the largest x rounding to r), then
// 65535 and 0.
struct RootTables {
  uint8_t r256[256] = {}, r16[256] = {}, r1[32] = {};
  uint16_t t[258] = {};
  constexpr RootTables() {
    for (int i = 16; i < 256; ++i) r256[i] = uint8_t(rsqrt64(uint64_t(256) * i));
    for (int i = 2; i < 256; ++i) r16[i] = uint8_t(rsqrt64(uint64_t(16) * i));
    for (int x = 0; x < 32; ++x) r1[x] = uint8_t(rsqrt64(uint64_t(x)));
    for (int r = 0; r < 256; ++r) t[r] = uint16_t(r * (r + 1));
    t[256] = 65535;
    t[257] = 0;
  }
};
constexpr RootTables kRoot{};
// The rounded root of x < 65536 by the tables.
inline uint32_t troot(uint32_t x) {
  if (x < 32) return kRoot.r1[x];
  if (x < 4096) {
    uint32_t r = kRoot.r16[x >> 4];
    return x > kRoot.t[r] ? r + 1 : r;
  }
  const uint32_t r = kRoot.r256[x >> 8];
  if (!(x > kRoot.t[r])) return r;
  return x > kRoot.t[r + 1] ? r + 2 : r + 1;
}

// Truncation of a non-negative register value to an integer, whatever the live rounding.
inline int64_t trunc64(ext v) { return int64_t(v); }
}  // namespace

const Kvr8u* const* owngetsqrt8utabl() { return kSqrt8uIndex.p; }

void ownkvrsSqrt_8uPS(const Kvr8u* src, Kvr8u* dst, int len, const Kvr8u* table) {
  for (int i = 0; i < len; ++i) dst[i] = table[src[i]];
}

void ownkvrsSqrt_8u(const Kvr8u* src, Kvr8u* dst, int len, int sf) {
  if (sf >= 5) {
    zero_bytes(dst, size_t(len));
    return;
  }
  if (sf >= 1) {
    // Round-half-to-even boundaries of sqrt(x) / 2^sf.
    static const uint8_t b1[8] = {1, 8, 25, 48, 81, 120, 169, 224};
    static const uint8_t b2[4] = {4, 35, 100, 195};
    static const uint8_t b3[2] = {16, 143};
    static const uint8_t b4[1] = {64};
    const uint8_t* b = sf == 1 ? b1 : sf == 2 ? b2 : sf == 3 ? b3 : b4;
    const int nb = sf == 1 ? 8 : sf == 2 ? 4 : sf == 3 ? 2 : 1;
    for (int i = 0; i < len; ++i) {
      int r = 0;
      while (r < nb && src[i] > b[r]) ++r;
      dst[i] = Kvr8u(r);
    }
    return;
  }
  const int k = sf <= -8 ? 8 : -sf;
  if (k <= 4) {
    ownkvrsSqrt_8uPS(src, dst, len, owngetsqrt8utabl()[k]);
  } else if (k <= 7) {
    const int lim = 63 >> (2 * k - 10);
    const Kvr8u* t = owngetsqrt8utabl()[k];
    for (int i = 0; i < len; ++i) dst[i] = src[i] > lim ? Kvr8u(255) : t[src[i]];
  } else {
    for (int i = 0; i < len; ++i) dst[i] = src[i] ? Kvr8u(255) : Kvr8u(0);
  }
}

void ownkvrsSqrt_16u(const Kvr16u* src, Kvr16u* dst, int len, int sf) {
  if (sf > 8) {
    zero_bytes(dst, size_t(len) * sizeof(Kvr16u));
    return;
  }
  if (sf >= 1) {
    for (int i = 0; i < len; ++i) {
      const uint32_t x = get(src, i);
      const uint32_t r = troot(x >> (2 * sf));
      const uint64_t C = (uint64_t(r) << sf) + (uint64_t(1) << (sf - 1));
      const uint64_t C2 = C * C;
      put(dst, i, Kvr16u(C2 < x || (C2 == x && (r & 1)) ? r + 1 : r));
    }
    return;
  }
  if (sf == 0) {
    for (int i = 0; i < len; ++i) put(dst, i, Kvr16u(troot(get(src, i))));
    return;
  }
  const int k = sf < -15 ? 16 : -sf;
  if (k <= 3) {
    for (int i = 0; i < len; ++i) {
      const uint64_t x = get(src, i);
      uint64_t r = troot(uint32_t(x));
      if (x < r * r) --r;  // the floor of the root
      const uint64_t Y = x << (2 * k);
      r <<= k;
      for (int b = k - 1; b >= 0; --b) {
        const uint64_t c = r | (uint64_t(1) << b);
        if (c * c <= Y) r = c;
      }
      put(dst, i, Kvr16u(Y > r * r + r ? r + 1 : r));
    }
    return;
  }
  if (k <= 15) {
    // sqrt(x 4^k) + 0.5 on the unit under the caller's word, truncated; 4^k x fits 32 bits.
    const uint32_t lim = k <= 8 ? 65536u : (16384u >> (2 * k - 18));
    const double half = 0.5;
    for (int i = 0; i < len; ++i) {
      const uint32_t x = get(src, i);
      if (x >= lim) {
        put(dst, i, Kvr16u(65535));
        continue;
      }
      const int64_t Y = int64_t(uint32_t(x << (2 * k)));
      put(dst, i, Kvr16u(trunc64(x87::add(x87::sqrt(x87::ld(&Y)), x87::ld(&half)))));
    }
    return;
  }
  for (int i = 0; i < len; ++i) put(dst, i, get(src, i) ? Kvr16u(65535) : Kvr16u(0));
}

// ---- 16s ------------------------------------------------------------------------------------------
namespace {
// one: the bit-by-bit root of a single element at sf 0..8 (also the packed loop's tail).
inline int16_t sqrt16s_bits_one(int16_t xs, int sf) {
  const uint32_t x = xs < 0 ? 0u : uint32_t(xs);
  uint32_t r = 0;
  for (int b = 7 - sf; b >= 0; --b) {
    const uint32_t c = r | (1u << b);
    if ((c << sf) * (c << sf) <= x) r = c;
  }
  if (sf == 0) return int16_t(x > r * r + r ? r + 1 : r);
  const uint32_t C = (r << sf) + (1u << (sf - 1));
  return int16_t(x + (r & 1) > C * C ? r + 1 : r);
}
// a > b on unsigned 16-bit lanes.
inline pk::V gt_u16(pk::V a, pk::V b) { return pk::andnot(pk::cmpeq16(pk::subs_u16(a, b), pk::zero()), pk::ones()); }
}  // namespace

int ownkvrsSqrt_16s_J3(const Kvr16s* src, Kvr16s* dst, int len, int sf) {
  pk::Scope scope;
  constexpr int N = pk::lanes<int16_t>;
  const pk::V z = pk::zero(), one = pk::set1_16(1);
  pk::V any = z;
  int neg = 0;
  int i = 0;
  for (; i + N <= len; i += N) {
    pk::V x = pk::loadu(src + i);
    any = pk::or_(any, x);
    x = pk::andnot(pk::cmpgt_s16(z, x), x);  // negative lanes become 0
    pk::V r = z;
    for (int b = 7 - sf; b >= 0; --b) {
      const pk::V c = pk::or_(r, pk::set1_16(int16_t(1 << b)));
      const pk::V d = pk::sll16(c, sf);
      const pk::V keep = pk::cmpeq16(pk::subs_u16(pk::mullo16(d, d), x), z);  // d^2 <= x
      r = pk::select(keep, c, r);
    }
    pk::V up;
    if (sf == 0) {
      up = gt_u16(x, pk::add16(pk::mullo16(r, r), r));
    } else {
      const pk::V C = pk::or_(pk::sll16(r, sf), pk::set1_16(int16_t(1 << (sf - 1))));
      up = gt_u16(pk::add16(x, pk::and_(r, one)), pk::mullo16(C, C));
    }
    pk::storeu(dst + i, pk::sub16(r, up));  // up is -1 where the root rounds up
  }
  for (int l = 0; l < N; ++l)  // the sign bit of the OR of all packed inputs
    if (pk::lane<int16_t>(any, l) < 0) neg = 1;
  for (; i < len; ++i) {
    const Kvr16s x = get(src, i);
    if (x < 0) neg = 1;
    put(dst, i, Kvr16s(sqrt16s_bits_one(x, sf)));
  }
  return neg;
}

namespace {
// sf -14..-1: sqrt(x 4^k) at 24-bit precision, then the listed corrections; runs under the word
// set by the caller of this function.
struct Fix {
  int16_t x, r;
};
const Fix kFix4[] = {{20727, 2303}, {25590, 2559}, {30965, 2815}};
const Fix kFix5[] = {{9213, 3071}, {16380, 4095}, {17116, 4187}, {25595, 5119}, {25615, 5121}, {26513, 5211}};
const Fix kFix9[] = {{1783, 21619}, {2321, 24667}, {4018, 32455}};

__attribute__((noinline)) int sqrt16s_neg(const Kvr16s* src, Kvr16s* dst, int len, int k) {
  int neg = 0;
  const Fix* fix = nullptr;
  int nfix = 0;
  if (k == 4) fix = kFix4, nfix = 3;
  if (k == 5) fix = kFix5, nfix = 6;
  if (k == 9) fix = kFix9, nfix = 3;
  const bool chop = k >= 6 && k <= 8;
  const int32_t lim = k == 9 ? 4095 : k == 8 ? 16382 : k >= 10 ? (int32_t(1) << (30 - 2 * k)) - 1 : 32767;
  for (int i = 0; i < len; ++i) {
    const int32_t x = get(src, i);
    if (x < 0) {
      neg = 1;
      put(dst, i, Kvr16s(0));
      continue;
    }
    if (x > lim) {
      put(dst, i, Kvr16s(32767));
      continue;
    }
    const int64_t Y = int64_t(x) << (2 * k);
    int32_t r = x87::i32(x87::sqrt(x87::ld(&Y)));
    if (chop) {
      if (Y > int64_t(r) * r + r) ++r;
    } else {
      for (int j = 0; j < nfix; ++j)
        if (fix[j].x == x) r = fix[j].r;
    }
    put(dst, i, Kvr16s(r));
  }
  return neg;
}
}  // namespace

int ownkvrsSqrt_16s(const Kvr16s* src, Kvr16s* dst, int len, int sf) {
  if (sf >= 0 && sf <= 8) return ownkvrsSqrt_16s_J3(src, dst, len, sf);
  if (sf < 0 && sf >= -14) {
    const int k = -sf;
    // 24-bit precision with rounding to nearest, or toward zero for -8..-6.
    x87::MaskedScope cw(x87::kPc24 | ((k >= 6 && k <= 8) ? x87::kRcChop : x87::kRcNearest), 0x0F00);
    return sqrt16s_neg(src, dst, len, k);
  }
  int neg = 0;
  for (int i = 0; i < len; ++i) {
    const Kvr16s x = get(src, i);
    if (x < 0) neg = 1;
    put(dst, i, (sf > 8 || x <= 0) ? Kvr16s(0) : Kvr16s(32767));
  }
  return neg;
}
int ownkvrsSqrt_16s_I(Kvr16s* srcDst, int len, int sf) { return ownkvrsSqrt_16s(srcDst, srcDst, len, sf); }

// ---- 16sc -------------------------------------------------------------------------------------------
namespace {
// sf 0: the modulus rounded in the live mode; each part the table root of half of m +- a,
// rounded up.
__attribute__((noinline)) void sqrt16sc_0(const Kvr16sc* src, Kvr16sc* dst, int len) {
  for (int i = 0; i < len; ++i) {
    const Kvr16sc z = get(src, i);
    const int32_t a = z.re, b = z.im;
    const int64_t s = int64_t(a) * a + int64_t(b) * b;
    const int32_t m = x87::i32(x87::sqrt(x87::ld(&s)));
    const int32_t re = int32_t(troot(uint32_t(m + a + 1) >> 1));
    const int32_t im = int32_t(troot(uint32_t(m - a + 1) >> 1));
    put(dst, i, Kvr16sc{Kvr16s(re), Kvr16s(b < 0 ? -im : im)});
  }
}
// sf 1..8 under rounding toward zero: m = floor(|z|), table roots with a 3/4 offset, and the
// exact ties of a perfect-square modulus taken down to the even root.
__attribute__((noinline)) void sqrt16sc_pos(const Kvr16sc* src, Kvr16sc* dst, int len, int n) {
  const uint32_t off = 3u << (2 * n - 1);
  for (int i = 0; i < len; ++i) {
    const Kvr16sc z = get(src, i);
    const int32_t a = z.re, b = z.im;
    const int64_t s = int64_t(a) * a + int64_t(b) * b;
    const int32_t m = x87::i32(x87::sqrt(x87::ld(&s)));
    const bool square = int64_t(m) * m == s;
    int32_t part[2];
    const int32_t mm[2] = {m + a, m - a};
    for (int j = 0; j < 2; ++j) {
      int32_t r = int32_t(troot((uint32_t(mm[j]) + off) >> (2 * n + 1)));
      if (square && (r & 1)) {
        const int64_t h = (int64_t(r) << n) - (int64_t(1) << (n - 1));
        if (2 * h * h == mm[j]) --r;
      }
      part[j] = r;
    }
    put(dst, i, Kvr16sc{Kvr16s(part[0]), Kvr16s(b < 0 ? -part[1] : part[1])});
  }
}
// sf < 0: the root on the unit at the caller's precision, scaled by 2^k and converted in the
// caller's rounding. Beyond k = 24 every non-zero part saturates, so k is held at 64 there:
// 2^k itself would overflow for huge k and turn a zero part into 0 * infinity.
void sqrt16sc_neg(const Kvr16sc* src, Kvr16sc* dst, int len, int64_t k) {
  const int32_t kk = int32_t(k > 64 ? 64 : k);
  const double half = 0.5, one = 1.0;
  const ext S = x87::scale(x87::ld(&one), x87::ld(&kk));
  const ext capHi = 32767.0L, capLo = -32768.0L, zero = 0.0L;
  for (int i = 0; i < len; ++i) {
    const Kvr16sc z = get(src, i);
    const int32_t ai = z.re, bi = z.im;
    const ext p = x87::mul(x87::ld(&ai), x87::ld(&half));
    const ext q = x87::mul(x87::ld(&bi), x87::ld(&half));
    const ext m = x87::sqrt(x87::add(x87::mul(p, p), x87::mul(q, q)));
    const ext aq = q < zero ? -q : q;
    ext u, w;
    if (ai > 0) {
      u = x87::sqrt(x87::add(p, m));
      w = x87::div(aq, u);
    } else if (ai < 0) {
      w = x87::sqrt(x87::sub(m, p));
      u = x87::div(aq, w);
    } else {
      u = w = x87::sqrt(aq);
    }
    ext re = x87::mul(u, S);
    ext im = x87::mul(w, S);
    if (bi < 0) im = -im;
    if (k > 7) {
      if (re > capHi) re = capHi;
      if (bi >= 0 && im > capHi) im = capHi;
      if (bi < 0 && im < capLo) im = capLo;
    }
    put(dst, i, Kvr16sc{Kvr16s(x87::i32(re)), Kvr16s(x87::i32(im))});
  }
}
}  // namespace

void ownkvrsSqrt_16sc(const Kvr16sc* src, Kvr16sc* dst, int len, int sf) {
  if (sf > 8) {
    zero_bytes(dst, size_t(len) * sizeof(Kvr16sc));
  } else if (sf == 0) {
    sqrt16sc_0(src, dst, len);
  } else if (sf > 0) {
    x87::MaskedScope cw(x87::kRcChop, x87::kRcMask);
    sqrt16sc_pos(src, dst, len, sf);
  } else {
    sqrt16sc_neg(src, dst, len, -int64_t(sf));
  }
}
void ownkvrsSqrt_16sc_I(Kvr16sc* srcDst, int len, int sf) { ownkvrsSqrt_16sc(srcDst, srcDst, len, sf); }

// ---- 64s ----------------------------------------------------------------------------------------------
namespace {
// 128-bit unsigned arithmetic in 32-bit pieces (the i386 flavour has no wider integer type).
struct U128 {
  uint64_t hi, lo;
};
inline U128 mul64x64(uint64_t a, uint64_t b) {
  const uint64_t a0 = uint32_t(a), a1 = a >> 32, b0 = uint32_t(b), b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t mid = (p00 >> 32) + uint32_t(p01) + uint32_t(p10);
  return U128{p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | uint32_t(p00)};
}
inline U128 add64(U128 a, uint64_t b) {
  const uint64_t lo = a.lo + b;
  return U128{a.hi + (lo < b ? 1 : 0), lo};
}
inline U128 shl(uint64_t x, int s) {  // 0 <= s < 128; the caller keeps the value below 2^128
  if (s == 0) return U128{0, x};
  if (s < 64) return U128{x >> (64 - s), x << s};
  return U128{x << (s - 64), 0};
}
inline bool gt(U128 a, U128 b) { return a.hi != b.hi ? a.hi > b.hi : a.lo > b.lo; }

constexpr int64_t kMax64 = 0x7FFFFFFFFFFFFFFFll;

// Runs under rounding toward zero at 53- or 64-bit precision: every truncated root below is
// the exact floor, then an exact integer test rounds it.
__attribute__((noinline)) int sqrt64s_body(const Kvr64s* src, Kvr64s* dst, int len, int sf) {
  int neg = 0;
  const int32_t e = -sf;
  const ext maxv = x87::from(kMax64);
  for (int i = 0; i < len; ++i) {
    const int64_t xs = get(src, i);
    if (xs < 0) {
      neg = 1;
      put<Kvr64s>(dst, i, 0);
      continue;
    }
    const uint64_t x = uint64_t(xs);
    const ext root = x87::sqrt(x87::ld(&xs));
    if (sf == 0) {
      const uint64_t r = uint64_t(x87::i64(root));
      put<Kvr64s>(dst, i, int64_t(x > r * r + r ? r + 1 : r));
    } else if (sf > 0) {
      const uint64_t q = uint64_t(x87::i64(x87::scale(root, x87::ld(&e))));
      const uint64_t C = (q << sf) + (uint64_t(1) << (sf - 1));
      put<Kvr64s>(dst, i, int64_t(x + (q & 1) > C * C ? q + 1 : q));
    } else {
      const ext s = x87::scale(root, x87::ld(&e));
      if (!(s < maxv)) {
        put<Kvr64s>(dst, i, kMax64);
        continue;
      }
      const uint64_t Q = uint64_t(x87::i64(s));
      // x 4^k against Q^2 + Q, both below 2^127 here.
      const bool up = gt(shl(x, 2 * e), add64(mul64x64(Q, Q), Q));
      put<Kvr64s>(dst, i, int64_t(up ? Q + 1 : Q));
    }
  }
  return neg;
}
}  // namespace

int ownkvrsSqrt_64s(const Kvr64s* src, Kvr64s* dst, int len, int sf) {
  if (sf > 32 || sf <= -63) {
    int neg = 0;
    for (int i = 0; i < len; ++i) {
      const Kvr64s x = get(src, i);
      if (x < 0) neg = 1;
      put<Kvr64s>(dst, i, (sf > 32 || x <= 0) ? 0 : kMax64);
    }
    return neg;
  }
  const unsigned pc = sf >= -21 ? x87::kPc53 : x87::kPc64;
  x87::MaskedScope cw(x87::kRcChop | pc, 0x0F00);
  return sqrt64s_body(src, dst, len, sf);
}

// ---- float kernels ------------------------------------------------------------------------------
#if KVR_SSE2
// The float roots on SSE2 lanes (inside an sse::Scope): negative elements get the NaN constant
// and set the warning, everything else (zeros, NaNs, infinities) goes through the root. The
// root of a negative element is the default NaN, which is the constant's usual pattern; the
// lanes are blended with the constant only when it holds another one.
template <bool Blend> int sqrt32f_lanes(const Kvr32f* src, Kvr32f* dst, int len) {
  const __m128 zero = _mm_setzero_ps(), nan = _mm_set1_ps(kvrConstantOfNAN_32f);
  // Ordered compare: NaNs and -0 are not below zero, negative denormals are (DAZ is clear).
  auto root = [&](__m128 v, __m128& neg) {
    const __m128 m = _mm_cmplt_ps(v, zero);
    neg = _mm_or_ps(neg, m);
    const __m128 r = _mm_sqrt_ps(v);
    return Blend ? _mm_or_ps(_mm_andnot_ps(m, r), _mm_and_ps(m, nan)) : r;
  };
  __m128 neg = zero;
  int x = 0;
  for (; x + 16 <= len; x += 16) {
    const __m128 r0 = root(_mm_loadu_ps(src + x), neg), r1 = root(_mm_loadu_ps(src + x + 4), neg);
    const __m128 r2 = root(_mm_loadu_ps(src + x + 8), neg), r3 = root(_mm_loadu_ps(src + x + 12), neg);
    _mm_storeu_ps(dst + x, r0);
    _mm_storeu_ps(dst + x + 4, r1);
    _mm_storeu_ps(dst + x + 8, r2);
    _mm_storeu_ps(dst + x + 12, r3);
  }
  for (; x + 4 <= len; x += 4) _mm_storeu_ps(dst + x, root(_mm_loadu_ps(src + x), neg));
  int any = _mm_movemask_ps(neg);
  for (; x < len; ++x) {
    const Kvr32f v = get(src, x);
    if (below_zero(v)) {
      put(dst, x, nan_of(&v));
      any = 1;
    } else {
      put(dst, x, _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(v))));
    }
  }
  return any != 0;
}
// The double roots. sqrtpd rounds the root once to double under the mapped rounding; the x87
// unit rounds it to the caller's precision and the store rounds again. At 53 bits the first
// rounding is the final one. Toward zero, up and down, two roundings in one direction onto
// nested grids equal one. To nearest at 64 bits they differ only where the exact root s lies
// within half a 64-bit step (u/4096, u the ulp of the SSE2 root r) of a midpoint m = r + σu/2
// between doubles, σ = ±1.
// That is read from the low bits of r alone. In units of u^2, R = r/u is an integer below 2^53,
// X = x/u^2 is an integer multiple of 2^51 (x has 53 bits and lies near r^2), and
// (x - m^2)/u^2 = D - σR - 1/4 with D = X - R^2. Near a midpoint |x - m^2| = |s - m|(s + m) <
// (u/4096)(2R + 1)u <= (2^54 - 1)u^2/4096, so |D - σR| < 2^42; and D = -R^2 modulo 2^51. So
// every such lane has R^2 + σR + 2^42 in [0, 2^43) modulo 2^51 for σ = 1 or σ = -1: a few
// integer operations on the bits of r (only R's low 51 bits matter) flag it, with about one
// lane in 128 flagged in vain (and every root whose low 51 bits are zero, such as sqrt(4) or
// an infinity). Flagged positive lanes take the x87 root; zeros, negatives and NaNs are never
// flagged (their roots are exact or blended), and nothing here rounds, so no range limit
// applies (subnormal inputs included: X only grows its factor of 2).
// near_mid: lanes of the roots r (x > 0 in pos) that the test above flags.
inline __m128d near_mid(__m128d r, __m128d pos) {
  const __m128i R = _mm_castpd_si128(r);
  // R^2 modulo 2^51 from R = a 2^32 + b: b^2 + (a b) 2^33 (the exponent bits in a only add
  // multiples of 2^51).
  const __m128i sq = _mm_add_epi64(_mm_mul_epu32(R, R), _mm_slli_epi64(_mm_mul_epu32(_mm_srli_epi64(R, 32), R), 33));
  const __m128i w = _mm_set1_epi64x(1ll << 42), mask = _mm_set1_epi64x(0xFFll << 43);
  // R^2 + R + 2^42 and R^2 - R + 2^42, bits 43..50.
  const __m128i up = _mm_and_si128(_mm_add_epi64(sq, _mm_add_epi64(R, w)), mask);
  const __m128i dn = _mm_and_si128(_mm_sub_epi64(sq, _mm_sub_epi64(R, w)), mask);
  const __m128i z = _mm_setzero_si128();
  // The mask lies in the upper half of each lane, whose sign bit movemask reads.
  return _mm_and_pd(pos, _mm_castsi128_pd(_mm_or_si128(_mm_cmpeq_epi32(up, z), _mm_cmpeq_epi32(dn, z))));
}
template <bool Check, bool Blend> int sqrt64f_lanes(const Kvr64f* src, Kvr64f* dst, int len) {
  const __m128d zero = _mm_setzero_pd(), nan = _mm_set1_pd(kvrConstantOfNAN_64f);
  __m128d neg = zero;
  auto root = [&](__m128d v, __m128d& bad) {
    const __m128d m = _mm_cmplt_pd(v, zero);
    neg = _mm_or_pd(neg, m);
    __m128d r = _mm_sqrt_pd(v);
    if (Check) bad = near_mid(r, _mm_cmpgt_pd(v, zero));
    if (Blend) r = _mm_or_pd(_mm_andnot_pd(m, r), _mm_and_pd(m, nan));
    return r;
  };
  // fix: r with the lanes of `bad` (elements x, x + 1) replaced by the x87 roots.
  auto fix = [&](__m128d r, __m128d bad, int x) {
    const int b = _mm_movemask_pd(bad);
    if (!b) return r;
    alignas(16) double o[2];
    _mm_store_pd(o, r);
    for (int j = 0; j < 2; ++j)
      if (b & (1 << j)) x87::st(&o[j], x87::sqrt(x87::ld(src + x + j)));
    return _mm_load_pd(o);
  };
  int x = 0;
  for (; x + 8 <= len; x += 8) {
    __m128d b0, b1, b2, b3;
    __m128d r0 = root(_mm_loadu_pd(src + x), b0), r1 = root(_mm_loadu_pd(src + x + 2), b1);
    __m128d r2 = root(_mm_loadu_pd(src + x + 4), b2), r3 = root(_mm_loadu_pd(src + x + 6), b3);
    if (Check && _mm_movemask_pd(_mm_or_pd(_mm_or_pd(b0, b1), _mm_or_pd(b2, b3)))) {
      r0 = fix(r0, b0, x);
      r1 = fix(r1, b1, x + 2);
      r2 = fix(r2, b2, x + 4);
      r3 = fix(r3, b3, x + 6);
    }
    _mm_storeu_pd(dst + x, r0);
    _mm_storeu_pd(dst + x + 2, r1);
    _mm_storeu_pd(dst + x + 4, r2);
    _mm_storeu_pd(dst + x + 6, r3);
  }
  for (; x + 2 <= len; x += 2) {
    __m128d b0;
    __m128d r = root(_mm_loadu_pd(src + x), b0);
    if (Check) r = fix(r, b0, x);
    _mm_storeu_pd(dst + x, r);
  }
  int any = _mm_movemask_pd(neg);
  if (x < len) any |= sqrt_real(src + x, dst + x, 1, false);  // the last odd element on the unit
  return any != 0;
}
__attribute__((noinline)) int sqrt64f_sse(const Kvr64f* src, Kvr64f* dst, int len, bool check) {
  if (bits64(kvrConstantOfNAN_64f) != 0xFFF8000000000000ull)
    return check ? sqrt64f_lanes<true, true>(src, dst, len) : sqrt64f_lanes<false, true>(src, dst, len);
  return check ? sqrt64f_lanes<true, false>(src, dst, len) : sqrt64f_lanes<false, false>(src, dst, len);
}
__attribute__((noinline)) int sqrt32f_sse(const Kvr32f* src, Kvr32f* dst, int len) {
  return bits32(kvrConstantOfNAN_32f) == 0xFFC00000u ? sqrt32f_lanes<false>(src, dst, len)
                                                      : sqrt32f_lanes<true>(src, dst, len);
}
#endif

// The float roots run at 24-bit precision under the caller's rounding. The root of a single is
// never tiny, so the unit's one rounding to 24 bits is the correctly rounded single that SSE2
// computes under the same rounding control: on x86_64 the roots run on SSE2 lanes unless the
// caller's word unmasks an exception (sse::path_for), eight a register where the processor has
// AVX2 (sqrt32f_wide: the same one rounding).
int ownkvrsSqrt_32f(const Kvr32f* src, Kvr32f* dst, int len) {
#if KVR_SSE2
  const unsigned w = x87::cw();
  if (sse::path_for((w & ~x87::kPcMask) | x87::kPc24) != sse::Path::X87) {
    sse::Scope scope(w);
    return sqrt32f_wide(src, dst, len);
  }
#endif
  return ownkvrsSqrtX87_32f(src, dst, len);
}
// The double roots run under the caller's word: on x86_64 on SSE2 lanes unless it unmasks an
// exception or holds 24-bit precision (see sqrt64f_lanes for the argument; sqrt64f_wide runs the
// same rows four a register where the processor has AVX2).
int ownkvrsSqrt_64f(const Kvr64f* src, Kvr64f* dst, int len, bool keepZero) {
#if KVR_SSE2
  const unsigned w = x87::cw();
  if (sse::path_for(w) == sse::Path::Wide) {
    sse::Scope scope(w);
    const bool check = (w & x87::kPcMask) == x87::kPc64 && (w & x87::kRcMask) == x87::kRcNearest;
    return sqrt64f_wide(src, dst, len, check);
  }
#endif
  // The zero test of the in-place form is a compare on SSE2 on x86_64; keep it out of the other.
  return keepZero ? sqrt_real(src, dst, len, true) : sqrt_real(src, dst, len, false);
}
int ownkvrsSqrtX87_64f(const Kvr64f* src, Kvr64f* dst, int len) { return sqrt_real(src, dst, len, false); }
int ownkvrsSqrtX87_32f(const Kvr32f* src, Kvr32f* dst, int len) {
  x87::MaskedScope cw(x87::kPc24, x87::kPcMask);
  return sqrt_real(src, dst, len, false);
}
int ownkvrsSqrt_32f_I(Kvr32f* srcDst, int len) { return ownkvrsSqrt_32f(srcDst, srcDst, len); }
void ownkvrsSqrt_32fc(const Kvr32fc* src, Kvr32fc* dst, int len) {
  x87::MaskedScope cw(x87::kPc24, x87::kPcMask);
  csqrt_vec<Kvr32fc, Kvr32f>(src, dst, len);
}
void ownkvrsSqrt_32fc_I(Kvr32fc* srcDst, int len) { ownkvrsSqrt_32fc(srcDst, srcDst, len); }

}  // namespace kvr

extern "C" {
KvrStatus kvrsSqrt_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  return kvr::ownkvrsSqrt_32f(pSrc, pDst, len) ? kvrStatusSqrtOfNegative : kvrStatusOk;
}
KvrStatus kvrsSqrt_32f_I(Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  return kvr::ownkvrsSqrt_32f_I(pSrcDst, len) ? kvrStatusSqrtOfNegative : kvrStatusOk;
}
KvrStatus kvrsSqrt_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  return kvr::ownkvrsSqrt_64f(pSrc, pDst, len, false) ? kvrStatusSqrtOfNegative : kvrStatusOk;
}
KvrStatus kvrsSqrt_64f_I(Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  return kvr::ownkvrsSqrt_64f(pSrcDst, pSrcDst, len, true) ? kvrStatusSqrtOfNegative : kvrStatusOk;
}
KvrStatus kvrsSqrt_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsSqrt_32fc(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_32fc_I(Kvr32fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsSqrt_32fc_I(pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_64fc(const Kvr64fc* pSrc, Kvr64fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::csqrt_vec<Kvr64fc, Kvr64f>(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_64fc_I(Kvr64fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::csqrt_vec<Kvr64fc, Kvr64f>(pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_8u_Sfs(const Kvr8u* pSrc, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsSqrt_8u(pSrc, pDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_8u_ISfs(Kvr8u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsSqrt_8u(pSrcDst, pSrcDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_16u_Sfs(const Kvr16u* pSrc, Kvr16u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsSqrt_16u(pSrc, pDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_16u_ISfs(Kvr16u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsSqrt_16u(pSrcDst, pSrcDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_16s_Sfs(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  return kvr::ownkvrsSqrt_16s(pSrc, pDst, len, scaleFactor) ? kvrStatusSqrtOfNegative : kvrStatusOk;
}
KvrStatus kvrsSqrt_16s_ISfs(Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  return kvr::ownkvrsSqrt_16s_I(pSrcDst, len, scaleFactor) ? kvrStatusSqrtOfNegative : kvrStatusOk;
}
KvrStatus kvrsSqrt_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsSqrt_16sc(pSrc, pDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_16sc_ISfs(Kvr16sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsSqrt_16sc_I(pSrcDst, len, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSqrt_64s_Sfs(const Kvr64s* pSrc, Kvr64s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  return kvr::ownkvrsSqrt_64s(pSrc, pDst, len, scaleFactor) ? kvrStatusSqrtOfNegative : kvrStatusOk;
}
KvrStatus kvrsSqrt_64s_ISfs(Kvr64s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  return kvr::ownkvrsSqrt_64s(pSrcDst, pSrcDst, len, scaleFactor) ? kvrStatusSqrtOfNegative : kvrStatusOk;
}
}
