// kvri/stats/Moments.cpp: the moment records, their accumulation (kvriMoments64f_*,
// kvriMoments64s_*, the exported *_ACCURATE kernels) and the queries (kvriGet*Moment*).
//
// A record holds the raw moments M_pq (p + q <= 3) of up to three channels: 16 slots a channel,
// slot 4q + p = M_pq. The layout is fixed (tag, hint, channel count, a word of padding, then
// 48 eight-byte slots at offset 16) so both flavours keep the same record.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/x87.h"
#include "kvri.h"
#include "kvri/frame/walk.h"
#include "kvrs.h"

struct KvriMomentState_64f {
  int32_t tag, hint, channels, reserved;
  alignas(8) Kvr64f slot[48];
};
struct KvriMomentState_64s {
  int32_t tag, hint, channels, reserved;
  alignas(8) Kvr64s slot[48];
};
static_assert(sizeof(KvriMomentState_64f) == 400 && offsetof(KvriMomentState_64f, slot) == 16, "fixed record layout");
static_assert(sizeof(KvriMomentState_64s) == 400 && offsetof(KvriMomentState_64s, slot) == 16, "fixed record layout");

namespace kvr {
namespace {

using x87::ext;

// ---- accumulation kernels ----------------------------------------------------------------------
// 64f: per row and channel the sums S_k of v x^k (one chain v, vx, vx^2, vx^3 per pixel) in
// extended precision under the caller's word; each row sum is rounded to double before it meets
// y, and every product with y and every slot update is rounded to double.
inline ext elem(const Kvr8u* p) { return x87::from(int32_t(*p)); }
inline ext elem(const Kvr32f* p) { return x87::ld(p); }
inline void add_to(Kvr64f* slot, ext v) { *slot = x87::f64(x87::add(x87::from(*slot), v)); }

// exact_rows: whether every product and partial sum of the 8u row chains is an integer the
// x87 unit holds exactly at the caller's precision (the largest is the sum of v x^3, at most
// 255 (w (w - 1) / 2)^2, with a factor of 2 to spare). Then each operation of the chain is
// exact whatever the rounding mode, so integer sums converted to extended give the same bits.
inline bool exact_rows(size_t w) {
  const unsigned pc = x87::cw() & x87::kPcMask;
  const int bits = pc == x87::kPc64 ? 64 : pc == x87::kPc53 ? 53 : 24;
  const double half = double(w) * double(w - 1) / 2, bound = 255.0 * half * half;
  return bound < std::ldexp(1.0, bits - 1);
}

template <class Lay, class T> void moments_64f(const T* src, int step, KvriSize roi, Kvr64f* M) {
  const size_t w = size_t(roi.width);
  bool exact = false;
  if constexpr (std::is_same_v<T, Kvr8u>) exact = exact_rows(w);
  ext y = 0;
  for_rows(roi.height, [&](const T* row) {
    for (int c = 0; c < Lay::kUsed; ++c) {
      ext s0 = 0, s1 = 0, s2 = 0, s3 = 0, x = 0;
      const ext one = 1;
      if (exact) {
        uint64_t i0 = 0, i1 = 0, i2 = 0, i3 = 0;
        for (size_t i = 0; i < w; ++i) {
          const uint64_t v = uint64_t(row[i * Lay::kCh + size_t(c)]), t1 = v * i, t2 = t1 * i;
          i0 += v, i1 += t1, i2 += t2, i3 += t2 * i;
        }
        s0 = x87::from(int64_t(i0)), s1 = x87::from(int64_t(i1)), s2 = x87::from(int64_t(i2)), s3 = x87::from(int64_t(i3));
      } else
      for (size_t i = 0; i < w; ++i) {
        const ext v = elem(row + i * Lay::kCh + size_t(c));
        s0 = x87::add(s0, v);
        ext t = x87::mul(v, x);
        s1 = x87::add(s1, t);
        t = x87::mul(t, x);
        s2 = x87::add(s2, t);
        t = x87::mul(t, x);
        s3 = x87::add(s3, t);
        x = x87::add(x, one);
      }
      Kvr64f* B = M + 16 * c;
      const ext S0 = x87::from(x87::f64(s0)), S1 = x87::from(x87::f64(s1)), S2 = x87::from(x87::f64(s2)),
                S3 = x87::from(x87::f64(s3));
      add_to(B + 0, S0);
      add_to(B + 1, S1);
      add_to(B + 2, S2);
      add_to(B + 3, S3);
      ext a = x87::from(x87::f64(x87::mul(S0, y))), b = x87::from(x87::f64(x87::mul(S1, y))),
          d = x87::from(x87::f64(x87::mul(S2, y)));
      add_to(B + 4, a);
      add_to(B + 5, b);
      add_to(B + 6, d);
      a = x87::from(x87::f64(x87::mul(a, y)));
      b = x87::from(x87::f64(x87::mul(b, y)));
      add_to(B + 8, a);
      add_to(B + 9, b);
      a = x87::from(x87::f64(x87::mul(a, y)));
      add_to(B + 12, a);
    }
    y = x87::add(y, ext(1));
  }, img(src, step));
}

// 64s: the same sums in 64-bit integers, wrapping modulo 2^64 (unsigned arithmetic, so the wrap
// is defined).
template <class Lay> void moments_64s(const Kvr8u* src, int step, KvriSize roi, Kvr64s* M) {
  const size_t w = size_t(roi.width);
  uint64_t y = 0;
  for_rows(roi.height, [&](const Kvr8u* row) {
    for (int c = 0; c < Lay::kUsed; ++c) {
      uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
      for (size_t i = 0; i < w; ++i) {
        const uint64_t v = row[i * Lay::kCh + size_t(c)], x = i;
        uint64_t t = v;
        s0 += t;
        t *= x;
        s1 += t;
        t *= x;
        s2 += t;
        t *= x;
        s3 += t;
      }
      uint64_t* B = reinterpret_cast<uint64_t*>(M + 16 * c);
      B[0] += s0, B[1] += s1, B[2] += s2, B[3] += s3;
      uint64_t a = s0 * y, b = s1 * y, d = s2 * y;
      B[4] += a, B[5] += b, B[6] += d;
      a *= y, b *= y;
      B[8] += a, B[9] += b;
      a *= y;
      B[12] += a;
    }
    ++y;
  }, img(src, step));
}

// ---- accumulation -------------------------------------------------------------------------------
// Checks: pointers, tag, step, size, then a row longer than the step. The moments are built in a
// local block and committed whole.
template <class State, int kTag, int kBpp, int kChannels, class T, class Kernel>
KvrStatus accumulate(const T* src, int step, KvriSize roi, State* st, Kernel kernel) {
  if (!src || !st) return kvrStatusNullPointer;
  if (st->tag != kTag) return kvrStatusSpecMismatch;
  if (step < 1) return kvrStatusBadStep;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  if (int64_t(roi.width) * kBpp > step) return kvrStatusStepTooShort;
  decltype(st->slot) slots;
  std::memset(slots, 0, sizeof slots);
  kernel(src, step, roi, slots);
  std::memcpy(st->slot, slots, sizeof slots);
  st->channels = kChannels;
  return kvrStatusOk;
}

template <class State, int kTag> KvrStatus create(State** pp, KvrHint hint) {
  if (!pp) return kvrStatusNullPointer;
  State* s = reinterpret_cast<State*>(kvrsMalloc_8u(int(sizeof(State))));
  if (!s) return kvrStatusOutOfMemory;
  s->tag = kTag;
  s->hint = hint;
  s->channels = -1;
  s->reserved = 0;
  *pp = s;
  return kvrStatusOk;
}
// The tag is left as it is: a record is released, not cleared.
template <class State, int kTag> KvrStatus release(State* s) {
  if (!s) return kvrStatusNullPointer;
  if (s->tag != kTag) return kvrStatusSpecMismatch;
  kvrsFree(s);
  return kvrStatusOk;
}

// ---- queries ------------------------------------------------------------------------------------
// The raw moments of one channel in extended precision (64s slots converted exactly).
struct Raw {
  ext m[16];
  ext operator()(int p, int q) const { return m[4 * q + p]; }
};
inline Raw raw(const KvriMomentState_64f* s, int ch) {
  Raw r;
  for (int i = 0; i < 16; ++i) r.m[i] = x87::from(s->slot[16 * ch + i]);
  return r;
}
inline Raw raw(const KvriMomentState_64s* s, int ch) {
  Raw r;
  for (int i = 0; i < 16; ++i) r.m[i] = x87::from(int64_t(s->slot[16 * ch + i]));
  return r;
}
inline bool zero_m00(const KvriMomentState_64f* s, int ch) { return std::fabs(s->slot[16 * ch]) <= 0x1p-52; }
inline bool zero_m00(const KvriMomentState_64s* s, int ch) { return s->slot[16 * ch] == 0; }
constexpr int tag_of(const KvriMomentState_64f*) { return kvrTagMoment64f; }
constexpr int tag_of(const KvriMomentState_64s*) { return kvrTagMoment64s; }

// Orders: the valid pairs have m + n <= 3 and neither order negative. Each order is bounded
// before the sum, which would wrap for orders near INT_MAX and let a huge order index the slots.
template <class State> KvrStatus check_query(const State* s, int m, int n, int ch, const void* out) {
  if (!s || !out) return kvrStatusNullPointer;
  if (s->tag != tag_of(s)) return kvrStatusSpecMismatch;
  if (m < 0 || n < 0 || m > 3 || n > 3 || m + n > 3) return kvrStatusBadSize;
  if (ch < 0 || ch >= s->channels) return kvrStatusBadChannelIndex;
  return kvrStatusOk;
}

using x87::add;
using x87::mul;
using x87::sub;

// The spatial moment about (ox, oy), by the binomial expansion of the raw moments, summed from
// the left in the order written, each term's factors multiplied left to right.
ext spatial(const Raw& M, int m, int n, int32_t ox32, int32_t oy32) {
  const ext ox = x87::from(ox32), oy = x87::from(oy32), two = 2, three = 3;
  const ext ox2 = mul(ox, ox), oy2 = mul(oy, oy);
  switch (4 * n + m) {
    case 0: return M(0, 0);
    case 4: return add(M(0, 1), mul(oy, M(0, 0)));
    case 8: return add(add(M(0, 2), mul(mul(two, oy), M(0, 1))), mul(oy2, M(0, 0)));
    case 12:
      return add(add(add(M(0, 3), mul(mul(three, oy), M(0, 2))), mul(mul(three, oy2), M(0, 1))), mul(mul(oy2, oy), M(0, 0)));
    case 1: return add(M(1, 0), mul(ox, M(0, 0)));
    case 5: return add(add(add(M(1, 1), mul(ox, M(0, 1))), mul(oy, M(1, 0))), mul(mul(ox, oy), M(0, 0)));
    case 9:
      return add(add(add(add(add(M(1, 2), mul(ox, M(0, 2))), mul(mul(two, oy), M(1, 1))), mul(oy2, M(1, 0))),
                     mul(mul(mul(two, ox), oy), M(0, 1))),
                 mul(mul(ox, oy2), M(0, 0)));
    case 2: return add(add(M(2, 0), mul(mul(two, ox), M(1, 0))), mul(ox2, M(0, 0)));
    case 6:
      return add(add(add(add(add(M(2, 1), mul(mul(two, ox), M(1, 1))), mul(ox2, M(0, 1))), mul(oy, M(2, 0))),
                     mul(mul(mul(two, ox), oy), M(1, 0))),
                 mul(mul(ox2, oy), M(0, 0)));
    default:  // (3, 0)
      return add(add(add(M(3, 0), mul(mul(three, ox), M(2, 0))), mul(mul(three, ox2), M(1, 0))), mul(mul(ox2, ox), M(0, 0)));
  }
}

// The central moment, from the raw moments and the centroid (r = 1 / M00 formed once).
ext central(const Raw& M, int m, int n) {
  const ext two = 2, three = 3, r = x87::div(ext(1), M(0, 0));
  const ext xc = mul(M(1, 0), r), yc = mul(M(0, 1), r);
  switch (4 * n + m) {
    case 0: return M(0, 0);
    case 1:
    case 4: return 0;
    case 8: return sub(M(0, 2), mul(yc, M(0, 1)));
    case 2: return sub(M(2, 0), mul(xc, M(1, 0)));
    case 5: return sub(M(1, 1), mul(xc, M(0, 1)));
    case 12: return add(sub(M(0, 3), mul(mul(three, yc), M(0, 2))), mul(mul(mul(two, yc), yc), M(0, 1)));
    case 3: return add(sub(M(3, 0), mul(mul(three, xc), M(2, 0))), mul(mul(mul(two, xc), xc), M(1, 0)));
    case 9:
      return add(sub(sub(M(1, 2), mul(xc, M(0, 2))), mul(mul(two, yc), M(1, 1))), mul(mul(mul(two, yc), yc), M(1, 0)));
    default:  // (2, 1)
      return sub(add(sub(M(2, 1), mul(mul(two, xc), M(1, 1))), mul(mul(mul(two, xc), xc), M(0, 1))), mul(yc, M(2, 0)));
  }
}

// The 64s output step: v * 2^-sf exactly, truncated toward zero whatever the caller's rounding;
// NaN and values outside the 64-bit range give -2^63. The scale factor is clamped far beyond
// any finite value's exponent, so -sf cannot overflow and the scaling stays exact.
Kvr64s out64s(ext v, int sf) {
  const int k = sf < -40000 ? 40000 : sf > 40000 ? -40000 : -sf;
  v = x87::scale(v, x87::from(int32_t(k)));
  if (std::isnan(v) || !(v > -9223372036854775809.0L) || !(v < 9223372036854775808.0L)) return INT64_MIN;
  x87::RoundScope chop(x87::kRcChop);
  return x87::i64(v);
}
// Stores a 64f result: one rounding, at the store.
inline void out64f(Kvr64f* p, ext v) { *p = x87::f64(v); }

// Hu invariants from the channel's raw moments and the two normalising factors.
void hu(const Raw& M, ext p2, ext p3, ext h[7]) {
  const ext e20 = mul(central(M, 2, 0), p2), e02 = mul(central(M, 0, 2), p2), e11 = mul(central(M, 1, 1), p2);
  const ext e30 = mul(central(M, 3, 0), p3), e03 = mul(central(M, 0, 3), p3), e21 = mul(central(M, 2, 1), p3),
            e12 = mul(central(M, 1, 2), p3);
  const ext three = 3, four = 4;
  const ext s = add(e30, e12), t = add(e21, e03);
  const ext a = sub(e30, mul(three, e12)), b = sub(mul(three, e21), e03), d = sub(e20, e02);
  const ext s2 = mul(s, s), t2 = mul(t, t);
  h[0] = add(e20, e02);
  h[1] = add(mul(d, d), mul(four, mul(e11, e11)));
  h[2] = add(mul(a, a), mul(b, b));
  h[3] = add(s2, t2);
  h[4] = add(mul(mul(a, s), sub(s2, mul(three, t2))), mul(mul(b, t), sub(mul(three, s2), t2)));
  h[5] = add(mul(d, sub(s2, t2)), mul(mul(mul(four, e11), s), t));
  h[6] = sub(mul(mul(b, s), sub(s2, mul(three, t2))), mul(mul(a, t), sub(mul(three, s2), t2)));
}

inline ext pow_ext(double base, double e) { return x87::from(std::pow(base, e)); }
inline ext norm_factor(double m00, int m, int n) { return pow_ext(m00, double(m + n + 2) * -0.5); }

}  // namespace
}  // namespace kvr

using kvr::AC4;
using kvr::C1;
using kvr::C3;

extern "C" {
void Moments8uC1R_64f_ACCURATE(const Kvr8u* s, int st, KvriSize r, Kvr64f* m) { kvr::moments_64f<C1>(s, st, r, m); }
void Moments8uC3R_64f_ACCURATE(const Kvr8u* s, int st, KvriSize r, Kvr64f* m) { kvr::moments_64f<C3>(s, st, r, m); }
void Moments8uAC4R_64f_ACCURATE(const Kvr8u* s, int st, KvriSize r, Kvr64f* m) { kvr::moments_64f<AC4>(s, st, r, m); }
void Moments32fC1R_64f_ACCURATE(const Kvr32f* s, int st, KvriSize r, Kvr64f* m) { kvr::moments_64f<C1>(s, st, r, m); }
void Moments32fC3R_64f_ACCURATE(const Kvr32f* s, int st, KvriSize r, Kvr64f* m) { kvr::moments_64f<C3>(s, st, r, m); }
void Moments32fAC4R_64f_ACCURATE(const Kvr32f* s, int st, KvriSize r, Kvr64f* m) { kvr::moments_64f<AC4>(s, st, r, m); }
void Moments8uC1R_64s_ACCURATE(const Kvr8u* s, int st, KvriSize r, Kvr64s* m) { kvr::moments_64s<C1>(s, st, r, m); }
void Moments8uC3R_64s_ACCURATE(const Kvr8u* s, int st, KvriSize r, Kvr64s* m) { kvr::moments_64s<C3>(s, st, r, m); }
void Moments8uAC4R_64s_ACCURATE(const Kvr8u* s, int st, KvriSize r, Kvr64s* m) { kvr::moments_64s<AC4>(s, st, r, m); }

KvrStatus kvriMomentInitAlloc_64f(KvriMomentState_64f** pp, KvrHint hint) { return kvr::create<KvriMomentState_64f, kvrTagMoment64f>(pp, hint); }
KvrStatus kvriMomentInitAlloc_64s(KvriMomentState_64s** pp, KvrHint hint) { return kvr::create<KvriMomentState_64s, kvrTagMoment64s>(pp, hint); }
KvrStatus kvriMomentFree_64f(KvriMomentState_64f* p) { return kvr::release<KvriMomentState_64f, kvrTagMoment64f>(p); }
KvrStatus kvriMomentFree_64s(KvriMomentState_64s* p) { return kvr::release<KvriMomentState_64s, kvrTagMoment64s>(p); }

KvrStatus kvriMoments64f_8u_C1R(const Kvr8u* s, int st, KvriSize r, KvriMomentState_64f* p) { return kvr::accumulate<KvriMomentState_64f, kvrTagMoment64f, 1, 1>(s, st, r, p, Moments8uC1R_64f_ACCURATE); }
KvrStatus kvriMoments64f_8u_C3R(const Kvr8u* s, int st, KvriSize r, KvriMomentState_64f* p) { return kvr::accumulate<KvriMomentState_64f, kvrTagMoment64f, 3, 3>(s, st, r, p, Moments8uC3R_64f_ACCURATE); }
KvrStatus kvriMoments64f_8u_AC4R(const Kvr8u* s, int st, KvriSize r, KvriMomentState_64f* p) { return kvr::accumulate<KvriMomentState_64f, kvrTagMoment64f, 4, 3>(s, st, r, p, Moments8uAC4R_64f_ACCURATE); }
KvrStatus kvriMoments64f_32f_C1R(const Kvr32f* s, int st, KvriSize r, KvriMomentState_64f* p) { return kvr::accumulate<KvriMomentState_64f, kvrTagMoment64f, 4, 1>(s, st, r, p, Moments32fC1R_64f_ACCURATE); }
KvrStatus kvriMoments64f_32f_C3R(const Kvr32f* s, int st, KvriSize r, KvriMomentState_64f* p) { return kvr::accumulate<KvriMomentState_64f, kvrTagMoment64f, 12, 3>(s, st, r, p, Moments32fC3R_64f_ACCURATE); }
KvrStatus kvriMoments64f_32f_AC4R(const Kvr32f* s, int st, KvriSize r, KvriMomentState_64f* p) { return kvr::accumulate<KvriMomentState_64f, kvrTagMoment64f, 16, 3>(s, st, r, p, Moments32fAC4R_64f_ACCURATE); }
KvrStatus kvriMoments64s_8u_C1R(const Kvr8u* s, int st, KvriSize r, KvriMomentState_64s* p) { return kvr::accumulate<KvriMomentState_64s, kvrTagMoment64s, 1, 1>(s, st, r, p, Moments8uC1R_64s_ACCURATE); }
KvrStatus kvriMoments64s_8u_C3R(const Kvr8u* s, int st, KvriSize r, KvriMomentState_64s* p) { return kvr::accumulate<KvriMomentState_64s, kvrTagMoment64s, 3, 3>(s, st, r, p, Moments8uC3R_64s_ACCURATE); }
KvrStatus kvriMoments64s_8u_AC4R(const Kvr8u* s, int st, KvriSize r, KvriMomentState_64s* p) { return kvr::accumulate<KvriMomentState_64s, kvrTagMoment64s, 4, 3>(s, st, r, p, Moments8uAC4R_64s_ACCURATE); }

KvrStatus kvriGetSpatialMoment_64f(const KvriMomentState_64f* s, int m, int n, int ch, KvriPoint o, Kvr64f* v) {
  if (KvrStatus st = kvr::check_query(s, m, n, ch, v)) return st;
  kvr::out64f(v, kvr::spatial(kvr::raw(s, ch), m, n, o.x, o.y));
  return kvrStatusOk;
}
KvrStatus kvriGetCentralMoment_64f(const KvriMomentState_64f* s, int m, int n, int ch, Kvr64f* v) {
  if (KvrStatus st = kvr::check_query(s, m, n, ch, v)) return st;
  if (kvr::zero_m00(s, ch)) return kvrStatusZeroM00;
  kvr::out64f(v, kvr::central(kvr::raw(s, ch), m, n));
  return kvrStatusOk;
}
// The normalised spatial query has written the spatial moment when it finds M00 zero.
KvrStatus kvriGetNormalizedSpatialMoment_64f(const KvriMomentState_64f* s, int m, int n, int ch, KvriPoint o, Kvr64f* v) {
  if (!v) return kvrStatusNullPointer;
  if (KvrStatus st = kvriGetSpatialMoment_64f(s, m, n, ch, o, v)) return st;
  if (kvr::zero_m00(s, ch)) return kvrStatusZeroM00;
  kvr::out64f(v, kvr::x87::mul(kvr::norm_factor(s->slot[16 * ch], m, n), kvr::x87::from(*v)));
  return kvrStatusOk;
}
KvrStatus kvriGetNormalizedCentralMoment_64f(const KvriMomentState_64f* s, int m, int n, int ch, Kvr64f* v) {
  if (!v) return kvrStatusNullPointer;
  if (KvrStatus st = kvriGetCentralMoment_64f(s, m, n, ch, v)) return st;
  kvr::out64f(v, kvr::x87::mul(kvr::norm_factor(s->slot[16 * ch], m, n), kvr::x87::from(*v)));
  return kvrStatusOk;
}
KvrStatus kvriGetHuMoments_64f(const KvriMomentState_64f* s, int ch, Kvr64f hm[7]) {
  if (!s || !hm) return kvrStatusNullPointer;
  if (s->tag != kvrTagMoment64f) return kvrStatusSpecMismatch;
  if (ch < 0 || ch >= s->channels) return kvrStatusBadChannelIndex;
  if (kvr::zero_m00(s, ch)) return kvrStatusZeroM00;
  const double m00 = s->slot[16 * ch];
  kvr::x87::ext h[7];
  kvr::hu(kvr::raw(s, ch), kvr::pow_ext(m00, -2.0), kvr::pow_ext(m00, -2.5), h);
  for (int i = 0; i < 7; ++i) kvr::out64f(hm + i, h[i]);
  return kvrStatusOk;
}

KvrStatus kvriGetSpatialMoment_64s(const KvriMomentState_64s* s, int m, int n, int ch, KvriPoint o, Kvr64s* v, int sf) {
  if (KvrStatus st = kvr::check_query(s, m, n, ch, v)) return st;
  *v = kvr::out64s(kvr::spatial(kvr::raw(s, ch), m, n, o.x, o.y), sf);
  return kvrStatusOk;
}
KvrStatus kvriGetCentralMoment_64s(const KvriMomentState_64s* s, int m, int n, int ch, Kvr64s* v, int sf) {
  if (KvrStatus st = kvr::check_query(s, m, n, ch, v)) return st;
  if (kvr::zero_m00(s, ch)) return kvrStatusZeroM00;
  *v = kvr::out64s(kvr::central(kvr::raw(s, ch), m, n), sf);
  return kvrStatusOk;
}
// The 64s normalised queries normalise the moment already truncated to an integer.
KvrStatus kvriGetNormalizedSpatialMoment_64s(const KvriMomentState_64s* s, int m, int n, int ch, KvriPoint o, Kvr64s* v, int sf) {
  if (!v) return kvrStatusNullPointer;
  Kvr64s t;
  if (KvrStatus st = kvriGetSpatialMoment_64s(s, m, n, ch, o, &t, 0)) return st;
  if (kvr::zero_m00(s, ch)) return kvrStatusZeroM00;
  *v = kvr::out64s(kvr::x87::mul(kvr::norm_factor(double(s->slot[16 * ch]), m, n), kvr::x87::from(int64_t(t))), sf);
  return kvrStatusOk;
}
KvrStatus kvriGetNormalizedCentralMoment_64s(const KvriMomentState_64s* s, int m, int n, int ch, Kvr64s* v, int sf) {
  if (!v) return kvrStatusNullPointer;
  Kvr64s t;
  if (KvrStatus st = kvriGetCentralMoment_64s(s, m, n, ch, &t, 0)) return st;
  *v = kvr::out64s(kvr::x87::mul(kvr::norm_factor(double(s->slot[16 * ch]), m, n), kvr::x87::from(int64_t(t))), sf);
  return kvrStatusOk;
}
KvrStatus kvriGetHuMoments_64s(const KvriMomentState_64s* s, int ch, Kvr64s hm[7], int sf) {
  if (!s || !hm) return kvrStatusNullPointer;
  if (s->tag != kvrTagMoment64s) return kvrStatusSpecMismatch;
  if (ch < 0 || ch >= s->channels) return kvrStatusBadChannelIndex;
  if (kvr::zero_m00(s, ch)) return kvrStatusZeroM00;
  const kvr::Raw M = kvr::raw(s, ch);
  const double r = kvr::x87::f64(kvr::x87::div(kvr::x87::ext(1), M(0, 0)));
  kvr::x87::ext h[7];
  kvr::hu(M, kvr::pow_ext(r, 2.0), kvr::pow_ext(r, 2.5), h);
  for (int i = 0; i < 7; ++i) hm[i] = kvr::out64s(h[i], sf);
  return kvrStatusOk;
}
}
