// kvrs/stats/rand_core.h: the integer core of every random draw in the library (the vector
// generators and the image noise functions), its seeding, the composed three-step form, the
// polar-method pair, and the generator records.
//
// The core is a linear congruential generator added to a subtract-with-borrow generator
// modulo 2^32 - 18 over lags two and three. Its sequence is part of the library's contract:
// a seed gives the same numbers bit for bit in both flavours, so everything here is integer
// arithmetic modulo 2^32 (unsigned, never signed overflow) or explicit x87 work.
#ifndef KVRS_STATS_RAND_CORE_H
#define KVRS_STATS_RAND_CORE_H

#include <cstdint>

#include "kvr_types.h"
#include "common/x87.h"

namespace kvr {

// Five words, in this order; the records embed it as one field.
struct KvrsRandCore {
  uint32_t lcg;     // state of the congruential part
  uint32_t x0;      // newest lag word
  uint32_t x1;      // second lag word
  uint32_t x2;      // oldest lag word
  uint32_t borrow;  // 0 or 0xFFFFFFFF
};

// Congruential constants: one step a*L + c; two and three steps composed (mod 2^32).
constexpr uint32_t kRandA = 69069u, kRandC = 1013904243u;
constexpr uint32_t kRandA2 = 475559465u, kRandC2 = 924302730u;
constexpr uint32_t kRandA3 = 2801775573u, kRandC3 = 1285274869u;
constexpr uint32_t kRandLcgStart = 1131199209u;  // the same for every seed

// rand_seed: the core as every generator starts it from a 32-bit seed.
inline KvrsRandCore rand_seed(uint32_t seed) {
  KvrsRandCore c;
  c.lcg = kRandLcgStart;
  c.x0 = seed;
  c.x1 = seed * kRandA + kRandC;
  c.x2 = c.x1 * kRandA + kRandC;
  c.borrow = 0xFFFFFFFFu;
  return c;
}

// rand_lag: the subtract-with-borrow part of one step; returns the new newest lag word. The
// borrow is decided by the sign bit of the wrapped difference (not an unsigned compare).
inline uint32_t rand_lag(KvrsRandCore& c) {
  uint32_t t = c.x1 - c.x2 + c.borrow;
  if (t & 0x80000000u) {
    c.borrow = 0xFFFFFFFFu;
    t -= 18u;
  } else {
    c.borrow = 0;
  }
  c.x2 = c.x1;
  c.x1 = c.x0;
  c.x0 = t;
  return t;
}

// as_signed: a 32-bit word read as a two's-complement integer (no implementation-defined cast).
inline int32_t as_signed(uint32_t w) {
  return w & 0x80000000u ? -int32_t(~w) - 1 : int32_t(w);
}

// rand_step: one step of the core; the signed 32-bit output.
inline int32_t rand_step(KvrsRandCore& c) {
  c.lcg = c.lcg * kRandA + kRandC;
  return as_signed(rand_lag(c) + c.lcg);
}

// rand_step3: three steps at once, the congruential values formed directly from the starting
// value with the composed constants. The outputs equal three rand_step calls.
inline void rand_step3(KvrsRandCore& c, int32_t r[3]) {
  const uint32_t l = c.lcg;
  const uint32_t l1 = l * kRandA + kRandC, l2 = l * kRandA2 + kRandC2, l3 = l * kRandA3 + kRandC3;
  r[0] = as_signed(rand_lag(c) + l1);
  r[1] = as_signed(rand_lag(c) + l2);
  r[2] = as_signed(rand_lag(c) + l3);
  c.lcg = l3;
}

// Draw constants, as exact bit patterns.
// C32 = 2^-32 * (1 + 7 * 2^-52): maps a signed 32-bit output times (high - low) onto about
// half the range on each side of the middle.
// C31 = 2^-31 * (1 - 759 * 2^-53): r * C31 lies strictly inside (-1, 1) for every r.
constexpr uint64_t kRandC32Bits = 0x3DF0000000000007ull;
constexpr uint64_t kRandC31Bits = 0x3DFFFFFFFFFFFD09ull;
inline double rand_c32() { double d; __builtin_memcpy(&d, &kRandC32Bits, 8); return d; }
inline double rand_c31() { double d; __builtin_memcpy(&d, &kRandC31Bits, 8); return d; }

// A polar-method pair: u1 = r1 * C31, u2 = r2 * C31 and s = u1^2 + u2^2, all on the x87 unit
// under the caller's control word; pairs with s >= 1 or s = 0 are rejected (their two steps
// stay consumed).
struct PolarPair {
  x87::ext u1, u2, s;
};
inline PolarPair rand_polar_pair(KvrsRandCore& c) {
  const x87::ext k = x87::from(rand_c31());
  const x87::ext one = x87::from(1.0);
  for (;;) {
    const int32_t r1 = rand_step(c);
    const int32_t r2 = rand_step(c);
    PolarPair p;
    p.u1 = x87::mul(x87::from(r1), k);
    p.u2 = x87::mul(x87::from(r2), k);
    p.s = x87::add(x87::mul(p.u1, p.u1), x87::mul(p.u2, p.u2));
    if (!(p.s >= one) && p.s != x87::from(0.0)) return p;
  }
}

// polar_factor: sqrt(-2 ln(s) / s) rounded to double, for s in (0, 1) already rounded to
// double. The natural logarithm is taken on the x87 unit (ln 2 * log2 s) and rounded to double,
// as a double-returning log would be: the C library's log runs on SSE on x86_64 and on the x87
// unit on x86 and need not agree in the last bit, this gives one answer in both flavours.
// Division and square root round under the caller's precision and rounding control.
double polar_factor(double s);

}  // namespace kvr

// The generator records. The public header declares these names as incomplete types; every
// record opens with its tag and is one block from the aligned allocator.
namespace kvr {
template <class T> struct UniformRecord {
  int32_t tag;
  uint32_t seed;  // the caller's values; never read again
  T low, high;
  double mean;    // (low + high) * 0.5
  double scale;   // (high - low) * C32
  KvrsRandCore core;
};
template <class T> struct GaussRecord {
  int32_t tag;
  uint32_t seed;
  T mean, stdDev;  // read by every draw
  KvrsRandCore core;
  int32_t noCached;  // 1: no second deviate pending; 0: factor and cached hold one
  double factor;
  double cached;
};
}  // namespace kvr

struct KvrsUniformGenState_8u : kvr::UniformRecord<Kvr8u> {};
struct KvrsUniformGenState_16s : kvr::UniformRecord<Kvr16s> {};
struct KvrsUniformGenState_32f : kvr::UniformRecord<Kvr32f> {};
struct KvrsGaussGenState_8u : kvr::GaussRecord<Kvr8u> {};
struct KvrsGaussGenState_16s : kvr::GaussRecord<Kvr16s> {};
struct KvrsGaussGenState_32f : kvr::GaussRecord<Kvr32f> {};

namespace kvr {
// rand_init: the init-alloc functions with the record's allocator passed in (the exported
// functions pass aligned_alloc_bytes). -8 pp null; -9 when alloc returns null, *pp untouched.
using RecordAlloc = void* (*)(uint64_t bytes);
KvrStatus rand_init(KvrsUniformGenState_8u** pp, Kvr8u low, Kvr8u high, uint32_t seed, RecordAlloc alloc);
KvrStatus rand_init(KvrsUniformGenState_16s** pp, Kvr16s low, Kvr16s high, uint32_t seed, RecordAlloc alloc);
KvrStatus rand_init(KvrsUniformGenState_32f** pp, Kvr32f low, Kvr32f high, uint32_t seed, RecordAlloc alloc);
KvrStatus rand_init(KvrsGaussGenState_8u** pp, Kvr8u mean, Kvr8u stdDev, uint32_t seed, RecordAlloc alloc);
KvrStatus rand_init(KvrsGaussGenState_16s** pp, Kvr16s mean, Kvr16s stdDev, uint32_t seed, RecordAlloc alloc);
KvrStatus rand_init(KvrsGaussGenState_32f** pp, Kvr32f mean, Kvr32f stdDev, uint32_t seed, RecordAlloc alloc);
}  // namespace kvr

#endif  // KVRS_STATS_RAND_CORE_H
