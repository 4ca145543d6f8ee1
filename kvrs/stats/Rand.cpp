// kvrs/stats/Rand.cpp: kvrsRandUniform*, kvrsRandGauss*: uniform and normal random vectors drawn
// from generator records.
#include "kvrs/stats/rand_core.h"

#include "common/check.h"
#include "common/malloc.h"
#include "kvrs_stats.h"

namespace kvr {

using x87::ext;

// ---- shared pieces of the Gaussian draw ------------------------------------------------------

double polar_factor(double s) {
  const double ln = x87::f64(x87::yl2x(x87::ln2(), x87::from(s)));  // ln s, as a double
  const ext q = x87::div(x87::mul(x87::from(-2.0), x87::from(ln)), x87::from(s));
  return x87::f64(x87::sqrt(q));
}

// Element values on the x87 unit: 8u as unsigned, 16s as signed, 32f exactly.
inline ext load_elem(Kvr8u v) { return x87::from(int32_t(v)); }
inline ext load_elem(Kvr16s v) { return x87::from(int32_t(v)); }
inline ext load_elem(Kvr32f v) { return x87::from(v); }

// ---- conversions of one draw x to the element type ----------------------------------------------
// Uniform: 8u truncates x itself to a 64-bit integer and keeps its low byte; 16s rounds x to
// double under the caller's mode first, then truncates and keeps the low 16 bits; 32f rounds
// to float under the caller's mode. For low <= high an integer result below low is raised to
// low: the output r = -2^31 maps a hair below low (by (high - low) * 7 * 2^-53), which would
// truncate to low - 1 when low > 0, outside the range low .. high - 1 the generator promises.
// Every other output already lies in that range, so the clamp changes that value alone.
struct UniformConv {
  static Kvr8u to(ext x, const UniformRecord<Kvr8u>& rec) {
    int64_t v = ownsTrunc_64s(&x);
    if (rec.low <= rec.high && v < rec.low) v = rec.low;
    return Kvr8u(uint64_t(v) & 0xFF);
  }
  static Kvr16s to(ext x, const UniformRecord<Kvr16s>& rec) {
    const ext d = x87::from(x87::f64(x));
    int64_t v = ownsTrunc_64s(&d);
    if (rec.low <= rec.high && v < rec.low) v = rec.low;
    const uint32_t w = uint32_t(uint64_t(v) & 0xFFFF);
    return Kvr16s(w >= 0x8000 ? int32_t(w) - 0x10000 : int32_t(w));
  }
  static Kvr32f to(ext x, const UniformRecord<Kvr32f>&) { return x87::f32(x); }
};

// Gaussian: integer results round x to double, truncate, then clamp to the type's range (the
// deviate times the standard deviation stays within about ten times the element range, so the
// 64-bit truncation never overflows).
struct GaussConv {
  static Kvr8u to(ext x, Kvr8u) {
    const ext d = x87::from(x87::f64(x));
    const int64_t v = ownsTrunc_64s(&d);
    return Kvr8u(v < 0 ? 0 : v > 255 ? 255 : v);
  }
  static Kvr16s to(ext x, Kvr16s) {
    const ext d = x87::from(x87::f64(x));
    const int64_t v = ownsTrunc_64s(&d);
    return Kvr16s(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
  }
  static Kvr32f to(ext x, Kvr32f) { return x87::f32(x); }
};

// ---- draws -----------------------------------------------------------------------------------

// ownsRandUniform: len draws x = r * scale + mean in index order. The core stays in a local
// copy for the whole call, three outputs per round while at least four elements remain, and is
// written back once.
template <class T> void ownsRandUniform(T* dst, int len, UniformRecord<T>& rec) {
  KvrsRandCore core = rec.core;
  const ext scale = x87::from(rec.scale), mean = x87::from(rec.mean);
  int i = 0;
  for (; len - i >= 4; i += 3) {
    int32_t r[3];
    rand_step3(core, r);
    for (int k = 0; k < 3; ++k)
      dst[i + k] = UniformConv::to(x87::add(x87::mul(x87::from(r[k]), scale), mean), rec);
  }
  for (; i < len; ++i)
    dst[i] = UniformConv::to(x87::add(x87::mul(x87::from(rand_step(core)), scale), mean), rec);
  rec.core = core;
}

// ownsRandGauss: the polar method. A fresh pair serves its second uniform value first and keeps
// the first (with the pair's factor) for the next element, across calls as well.
template <class T> void ownsRandGauss(T* dst, int len, GaussRecord<T>& rec) {
  KvrsRandCore core = rec.core;
  int32_t noCached = rec.noCached;
  double factor = rec.factor, cached = rec.cached;
  const ext stdDev = load_elem(rec.stdDev), mean = load_elem(rec.mean);
  for (int i = 0; i < len; ++i) {
    double u;
    if (noCached == 0) {
      u = cached;
      noCached = 1;
    } else {
      const PolarPair p = rand_polar_pair(core);
      factor = polar_factor(x87::f64(p.s));
      cached = x87::f64(p.u1);
      u = x87::f64(p.u2);
      noCached = 0;
    }
    const ext x = x87::add(x87::mul(x87::mul(stdDev, x87::from(factor)), x87::from(u)), mean);
    dst[i] = GaussConv::to(x, T());
  }
  rec.core = core;
  rec.noCached = noCached;
  if (noCached == 0) {
    rec.factor = factor;
    rec.cached = cached;
  }
}

// ---- the exported shapes ------------------------------------------------------------------------

template <class Rec> struct RecTag;
template <> struct RecTag<KvrsUniformGenState_8u> { static constexpr int32_t v = kvrTagRandUniform8u; };
template <> struct RecTag<KvrsUniformGenState_16s> { static constexpr int32_t v = kvrTagRandUniform16s; };
template <> struct RecTag<KvrsUniformGenState_32f> { static constexpr int32_t v = kvrTagRandUniform32f; };
template <> struct RecTag<KvrsGaussGenState_8u> { static constexpr int32_t v = kvrTagRandGauss8u; };
template <> struct RecTag<KvrsGaussGenState_16s> { static constexpr int32_t v = kvrTagRandGauss16s; };
template <> struct RecTag<KvrsGaussGenState_32f> { static constexpr int32_t v = kvrTagRandGauss32f; };

// Only the tag word is read before the tag is known to match: a record of another kind may be
// smaller than this one.
template <class Rec> inline bool tag_ok(const Rec* rec) {
  int32_t tag;
  __builtin_memcpy(&tag, rec, sizeof tag);
  return tag == RecTag<Rec>::v;
}

template <class T, class Rec>
KvrStatus rand_uniform_init(Rec** ppState, T low, T high, uint32_t seed, RecordAlloc alloc) {
  if (!ppState) return kvrStatusNullPointer;
  Rec* rec = static_cast<Rec*>(alloc(sizeof(Rec)));
  if (!rec) return kvrStatusOutOfMemory;
  rec->tag = RecTag<Rec>::v;
  rec->seed = seed;
  rec->low = low;
  rec->high = high;
  const ext lo = load_elem(low), hi = load_elem(high);
  rec->mean = x87::f64(x87::mul(x87::add(lo, hi), x87::from(0.5)));
  rec->scale = x87::f64(x87::mul(x87::sub(hi, lo), x87::from(rand_c32())));
  rec->core = rand_seed(seed);
  *ppState = rec;
  return kvrStatusOk;
}

template <class T, class Rec>
KvrStatus rand_gauss_init(Rec** ppState, T mean, T stdDev, uint32_t seed, RecordAlloc alloc) {
  if (!ppState) return kvrStatusNullPointer;
  Rec* rec = static_cast<Rec*>(alloc(sizeof(Rec)));
  if (!rec) return kvrStatusOutOfMemory;
  rec->tag = RecTag<Rec>::v;
  rec->seed = seed;
  rec->mean = mean;
  rec->stdDev = stdDev;
  rec->core = rand_seed(seed);
  rec->noCached = 1;
  rec->factor = 0.0;
  rec->cached = 0.0;
  *ppState = rec;
  return kvrStatusOk;
}

template <class T, class Rec> KvrStatus rand_uniform(T* pDst, int len, Rec* pState) {
  if (KvrStatus s = check_vec(len, pDst, pState)) return s;
  if (!tag_ok(pState)) return kvrStatusSpecMismatch;
  ownsRandUniform<T>(pDst, len, *pState);
  return kvrStatusOk;
}

template <class T, class Rec> KvrStatus rand_gauss(T* pDst, int len, Rec* pState) {
  if (KvrStatus s = check_vec(len, pDst, pState)) return s;
  if (!tag_ok(pState)) return kvrStatusSpecMismatch;
  ownsRandGauss<T>(pDst, len, *pState);
  return kvrStatusOk;
}

// The tag is left in place: a freed record is not recognisable as freed.
template <class Rec> KvrStatus rand_free(Rec* pState) {
  if (!pState) return kvrStatusNullPointer;
  if (!tag_ok(pState)) return kvrStatusSpecMismatch;
  aligned_free(pState);
  return kvrStatusOk;
}

KvrStatus rand_init(KvrsUniformGenState_8u** pp, Kvr8u a, Kvr8u b, uint32_t seed, RecordAlloc alloc) {
  return rand_uniform_init(pp, a, b, seed, alloc);
}
KvrStatus rand_init(KvrsUniformGenState_16s** pp, Kvr16s a, Kvr16s b, uint32_t seed, RecordAlloc alloc) {
  return rand_uniform_init(pp, a, b, seed, alloc);
}
KvrStatus rand_init(KvrsUniformGenState_32f** pp, Kvr32f a, Kvr32f b, uint32_t seed, RecordAlloc alloc) {
  return rand_uniform_init(pp, a, b, seed, alloc);
}
KvrStatus rand_init(KvrsGaussGenState_8u** pp, Kvr8u a, Kvr8u b, uint32_t seed, RecordAlloc alloc) {
  return rand_gauss_init(pp, a, b, seed, alloc);
}
KvrStatus rand_init(KvrsGaussGenState_16s** pp, Kvr16s a, Kvr16s b, uint32_t seed, RecordAlloc alloc) {
  return rand_gauss_init(pp, a, b, seed, alloc);
}
KvrStatus rand_init(KvrsGaussGenState_32f** pp, Kvr32f a, Kvr32f b, uint32_t seed, RecordAlloc alloc) {
  return rand_gauss_init(pp, a, b, seed, alloc);
}

}  // namespace kvr

using kvr::aligned_alloc_bytes;

extern "C" {
KvrStatus kvrsRandUniformInitAlloc_8u(KvrsUniformGenState_8u** ppState, Kvr8u low, Kvr8u high, unsigned int seed) {
  return kvr::rand_init(ppState, low, high, seed, aligned_alloc_bytes);
}
KvrStatus kvrsRandUniformInitAlloc_16s(KvrsUniformGenState_16s** ppState, Kvr16s low, Kvr16s high, unsigned int seed) {
  return kvr::rand_init(ppState, low, high, seed, aligned_alloc_bytes);
}
KvrStatus kvrsRandUniformInitAlloc_32f(KvrsUniformGenState_32f** ppState, Kvr32f low, Kvr32f high, unsigned int seed) {
  return kvr::rand_init(ppState, low, high, seed, aligned_alloc_bytes);
}
KvrStatus kvrsRandUniform_8u(Kvr8u* pDst, int len, KvrsUniformGenState_8u* pState) { return kvr::rand_uniform(pDst, len, pState); }
KvrStatus kvrsRandUniform_16s(Kvr16s* pDst, int len, KvrsUniformGenState_16s* pState) { return kvr::rand_uniform(pDst, len, pState); }
KvrStatus kvrsRandUniform_32f(Kvr32f* pDst, int len, KvrsUniformGenState_32f* pState) { return kvr::rand_uniform(pDst, len, pState); }
KvrStatus kvrsRandUniformFree_8u(KvrsUniformGenState_8u* pState) { return kvr::rand_free(pState); }
KvrStatus kvrsRandUniformFree_16s(KvrsUniformGenState_16s* pState) { return kvr::rand_free(pState); }
KvrStatus kvrsRandUniformFree_32f(KvrsUniformGenState_32f* pState) { return kvr::rand_free(pState); }

KvrStatus kvrsRandGaussInitAlloc_8u(KvrsGaussGenState_8u** ppState, Kvr8u mean, Kvr8u stdDev, unsigned int seed) {
  return kvr::rand_init(ppState, mean, stdDev, seed, aligned_alloc_bytes);
}
KvrStatus kvrsRandGaussInitAlloc_16s(KvrsGaussGenState_16s** ppState, Kvr16s mean, Kvr16s stdDev, unsigned int seed) {
  return kvr::rand_init(ppState, mean, stdDev, seed, aligned_alloc_bytes);
}
KvrStatus kvrsRandGaussInitAlloc_32f(KvrsGaussGenState_32f** ppState, Kvr32f mean, Kvr32f stdDev, unsigned int seed) {
  return kvr::rand_init(ppState, mean, stdDev, seed, aligned_alloc_bytes);
}
KvrStatus kvrsRandGauss_8u(Kvr8u* pDst, int len, KvrsGaussGenState_8u* pState) { return kvr::rand_gauss(pDst, len, pState); }
KvrStatus kvrsRandGauss_16s(Kvr16s* pDst, int len, KvrsGaussGenState_16s* pState) { return kvr::rand_gauss(pDst, len, pState); }
KvrStatus kvrsRandGauss_32f(Kvr32f* pDst, int len, KvrsGaussGenState_32f* pState) { return kvr::rand_gauss(pDst, len, pState); }
KvrStatus kvrsRandGaussFree_8u(KvrsGaussGenState_8u* pState) { return kvr::rand_free(pState); }
KvrStatus kvrsRandGaussFree_16s(KvrsGaussGenState_16s* pState) { return kvr::rand_free(pState); }
KvrStatus kvrsRandGaussFree_32f(KvrsGaussGenState_32f* pState) { return kvr::rand_free(pState); }
}
