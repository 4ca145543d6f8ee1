// common/sse.h: the SSE2 floating layer beside the x87 one, for x86_64 (SSE2 is its baseline,
// so there is no run-time dispatch). The x87 layer defines every floating result; this layer
// only computes the same bits faster where that provably holds, and the choice between the two
// is made where each family calls in, with its argument in a comment there.
//
// What is here: which x87 caller words allow an SSE2 path at all (path_for), the guard scope
// that runs a call under the caller's x87 rounding mapped into MXCSR, and the lane loops of the
// one-rounding single-precision operations with their per-lane fallback to the x87 element.
// On i386 (no SSE at all) only path_for exists, and it always answers X87.
#ifndef KVR_COMMON_SSE_H
#define KVR_COMMON_SSE_H

#include <cstdint>

#include "common/x87.h"

#if defined(__x86_64__) && defined(__SSE2__)
#define KVR_SSE2 1
#include <emmintrin.h>
#else
#define KVR_SSE2 0
#endif

namespace kvr::sse {

constexpr bool kHave = KVR_SSE2 != 0;

// Path: X87, the caller word keeps the call on the x87 unit; Wide, precision 53 or 64 bits;
// Narrow, precision 24 bits (single results that are subnormal may then be rounded twice by
// the x87 unit: a first rounding to 24 bits with the unit's wide exponent, then the store).
enum class Path { X87, Wide, Narrow };

// path_for: the path a call under the x87 control word cw may take. Any unmasked exception
// keeps the whole call on the x87 unit (the exception is raised there, at the element that
// raises it), and so does the reserved precision 0x0100.
inline Path path_for(unsigned cw) {
  if (!kHave || (cw & 0x3F) != 0x3F) return Path::X87;
  switch (cw & x87::kPcMask) {
    case x87::kPc64:
    case x87::kPc53: return Path::Wide;
    case x87::kPc24: return Path::Narrow;
    default: return Path::X87;
  }
}

#if KVR_SSE2
// ---- MXCSR -----------------------------------------------------------------------------------
// The loads and stores carry a memory clobber, and the kernels that run under a loaded MXCSR
// are kept out of line, so no compiler-generated SSE arithmetic moves across a change.
inline unsigned csr() {
  unsigned v;
  __asm__ __volatile__("stmxcsr %0" : "=m"(v) : : "memory");
  return v;
}
inline void set_csr(unsigned v) { __asm__ __volatile__("ldmxcsr %0" : : "m"(v) : "memory"); }

constexpr unsigned kCsrMasked = 0x1F80;  // all exceptions masked, nearest, FTZ and DAZ clear

// Scope: for one call, MXCSR holds the x87 word's rounding control (the two-bit field has the
// same encoding in both units, 10 bits higher in MXCSR), every exception masked, flush-to-zero
// and denormals-are-zero clear and no flag set; the caller's MXCSR, flags included, is loaded
// back on every return path.
class Scope {
 public:
  explicit Scope(unsigned cw) : saved_(csr()) { set_csr(kCsrMasked | ((cw & x87::kRcMask) << 3)); }
  ~Scope() { set_csr(saved_); }
  // flags: the exception flags the call's SSE2 work has raised so far.
  unsigned flags() const { return csr() & 0x3F; }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  unsigned saved_;
};

// raise_in_x87: sets the exception flags f (MXCSR's low six bits, the x87 status word's layout)
// in the x87 status word, for kernels whose x87 form leaves its sticky flags to the caller.
// Call it under a word that masks them, as the x87 kernels run.
inline void raise_in_x87(unsigned f) {
  if (!(f & 0x3F)) return;
  struct Env {
    uint16_t cw, r0, sw, r1;
    uint32_t rest[5];
  } env;
  __asm__ __volatile__("fnstenv %0" : "=m"(env) : : "memory");
  env.sw = uint16_t(env.sw | (f & 0x3F));
  __asm__ __volatile__("fldenv %0" : : "m"(env) : "memory");
}

// ---- operands of the lane loops ----------------------------------------------------------------
// Mem: a vector operand; Bcast: one value for every element (the constant forms). at(x) is the
// element's address for the x87 element, load(x) four lanes from x.
struct Mem {
  const float* p;
  __m128 load(int x) const { return _mm_loadu_ps(p + x); }
  const float* at(int x) const { return p + x; }
};
struct Bcast {
  const float* p;
  __m128 v;
  explicit Bcast(const float* c) : p(c), v(_mm_set1_ps(*c)) {}
  __m128 load(int) const { return v; }
  const float* at(int) const { return p; }
};

// ---- lane tests ------------------------------------------------------------------------------
// nan_pair: lanes where both operands are NaN (the two units keep a different one of the two).
inline __m128 nan_pair(__m128 a, __m128 b) { return _mm_and_ps(_mm_cmpunord_ps(a, a), _mm_cmpunord_ps(b, b)); }
// tiny: lanes whose single result r has a magnitude of at most the smallest normal (zero and
// subnormal results, and the smallest normal, which a subnormal exact value can round up to).
inline __m128 tiny(__m128 r) {
  const __m128i mag = _mm_and_si128(_mm_castps_si128(r), _mm_set1_epi32(0x7FFFFFFF));
  return _mm_castsi128_ps(_mm_cmplt_epi32(mag, _mm_set1_epi32(0x00800001)));
}

// patch: r with the lanes of `bad` (a movemask) replaced by one(x + j, out), the x87 result of
// element x + j. The sources are read before anything of the block is stored, so in-place
// calls stay exact.
template <class One> inline __m128 patch(__m128 r, int bad, int x, One& one) {
  alignas(16) float t[4];
  _mm_store_ps(t, r);
  for (int j = 0; j < 4; ++j)
    if (bad & (1 << j)) one(x + j, t + j);
  return _mm_load_ps(t);
}

// binary: d[x] = op(a[x], b[x]) for x < n, where op is one IEEE operation rounded once to
// single. vec(va, vb) gives four lanes under the mapped MXCSR; one(x, out) stores the x87
// result of element x at out (the tail, and the lanes that fall back). Lanes fall back when both
// operands are NaN and, with TinyBack, where the result is tiny (for operations whose tiny
// results can be inexact, under the x87 unit's 24-bit precision). Run it inside a Scope, in an
// out-of-line kernel.
// A NaN pair gives a NaN result, so the common case pays one unordered compare of the results
// per eight lanes and one mask test per sixteen; only a block with a NaN (or tiny) result looks
// at its operands lane by lane.
template <bool TinyBack, class A, class B, class Vec, class One>
inline void binary(A a, B b, float* d, int n, Vec vec, One one) {
  auto fix = [&](__m128 r, __m128 va, __m128 vb, int x) {
    __m128 bad = nan_pair(va, vb);
    if constexpr (TinyBack) bad = _mm_or_ps(bad, tiny(r));
    const int m = _mm_movemask_ps(bad);
    return m ? patch(r, m, x, one) : r;
  };
  int x = 0;
  for (; x + 16 <= n; x += 16) {
    const __m128 a0 = a.load(x), a1 = a.load(x + 4), a2 = a.load(x + 8), a3 = a.load(x + 12);
    const __m128 b0 = b.load(x), b1 = b.load(x + 4), b2 = b.load(x + 8), b3 = b.load(x + 12);
    __m128 r0 = vec(a0, b0), r1 = vec(a1, b1), r2 = vec(a2, b2), r3 = vec(a3, b3);
    __m128 odd = _mm_or_ps(_mm_cmpunord_ps(r0, r1), _mm_cmpunord_ps(r2, r3));
    if constexpr (TinyBack) odd = _mm_or_ps(odd, _mm_or_ps(_mm_or_ps(tiny(r0), tiny(r1)), _mm_or_ps(tiny(r2), tiny(r3))));
    if (_mm_movemask_ps(odd)) {
      r0 = fix(r0, a0, b0, x);
      r1 = fix(r1, a1, b1, x + 4);
      r2 = fix(r2, a2, b2, x + 8);
      r3 = fix(r3, a3, b3, x + 12);
    }
    _mm_storeu_ps(d + x, r0);
    _mm_storeu_ps(d + x + 4, r1);
    _mm_storeu_ps(d + x + 8, r2);
    _mm_storeu_ps(d + x + 12, r3);
  }
  for (; x + 4 <= n; x += 4) {
    const __m128 va = a.load(x), vb = b.load(x);
    _mm_storeu_ps(d + x, fix(vec(va, vb), va, vb, x));
  }
  for (; x < n; ++x) one(x, d + x);
}
#endif  // KVR_SSE2

// ---- zero tests that ignore the caller's MXCSR --------------------------------------------------
// is_zero: +0 or -0 by the bits. A floating compare with 0 is an SSE2 compare on x86_64, where a
// caller's denormals-are-zero bit makes a denormal equal 0 (the x87 unit and i386 never do);
// shortcuts for a zero constant must not depend on it.
inline bool is_zero(float v) {
  uint32_t b;
  __builtin_memcpy(&b, &v, 4);
  return (b & 0x7FFFFFFFu) == 0;
}
inline bool is_zero(double v) {
  uint64_t b;
  __builtin_memcpy(&b, &v, 8);
  return (b & 0x7FFFFFFFFFFFFFFFull) == 0;
}

}  // namespace kvr::sse

// ---- sticky flags of the exponential and logarithm kernels ---------------------------------------
#if KVR_SSE2
namespace kvr::sse {
// raise_new_in_x87: raise_in_x87(f) only when f holds a flag the x87 status word lacks. The
// status word reads cheaply (fnstsw); the environment store and load cost about 200 cycles, and
// once a kernel has raised its flags (inexact, mostly) they stay set until the caller clears them.
inline void raise_new_in_x87(unsigned f) {
  uint16_t sw;
  __asm__ __volatile__("fnstsw %0" : "=m"(sw) : : "memory");
  if (f & 0x3F & ~unsigned(sw)) raise_in_x87(f);
}
}  // namespace kvr::sse
#endif
// ---- end of the sticky flags block ------------------------------------------------------------------

#endif  // KVR_COMMON_SSE_H
