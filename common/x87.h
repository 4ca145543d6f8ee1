// common/x87.h: the x87 layer. Every computation that must run on the x87 unit goes through here.
//
// Why inline assembly: GCC narrows `(float)((long double)a + (long double)b)` to an SSE add on
// x86_64 (ignoring the x87 rounding and precision), and on i386 returns floats unrounded in
// st(0). The few primitives below pin the work to the x87 unit and make every rounding to
// float, double or integer an explicit store under the live control word, so both flavours
// give the same bits and the caller's control word governs them.
//
// The operations are volatile so they keep their order relative to control-word loads. Code
// that runs under a changed word should still live in a non-inlined kernel, so that compiler
// generated floating code cannot drift across the change.
//
// The scopes at the end are the library's floating-point guard: each sets a rounding mode or
// precision for one call and restores the caller's word on every return path.
#ifndef KVR_COMMON_X87_H
#define KVR_COMMON_X87_H

#include <cstdint>

namespace kvr::x87 {

using ext = long double;  // the 64-bit-mantissa x87 format on both flavours

// Control-word fields.
constexpr unsigned kRcMask = 0x0C00;     // rounding control
constexpr unsigned kRcNearest = 0x0000;
constexpr unsigned kRcDown = 0x0400;
constexpr unsigned kRcUp = 0x0800;
constexpr unsigned kRcChop = 0x0C00;
constexpr unsigned kPcMask = 0x0300;     // precision control
constexpr unsigned kPc24 = 0x0000;
constexpr unsigned kPc53 = 0x0200;
constexpr unsigned kPc64 = 0x0300;

// ---- control and status words ---------------------------------------------------------------
inline unsigned cw() {
  uint16_t w;
  __asm__ __volatile__("fnstcw %0" : "=m"(w) : : "memory");
  return w;
}
inline void set_cw(unsigned v) {
  uint16_t w = uint16_t(v);
  __asm__ __volatile__("fldcw %0" : : "m"(w) : "memory");
}
inline unsigned sw() {
  uint16_t w;
  __asm__ __volatile__("fnstsw %0" : "=m"(w) : : "memory");
  return w;
}
inline void clear_exceptions() { __asm__ __volatile__("fnclex" : : : "memory"); }
inline void wait() { __asm__ __volatile__("fwait" : : : "memory"); }

// ---- loads (exact; a signalling NaN is quietened and raises invalid, as the unit does) ------
inline ext ld(const float* p) {
  ext r;
  __asm__ __volatile__("flds %1" : "=t"(r) : "m"(*p));
  return r;
}
inline ext ld(const double* p) {
  ext r;
  __asm__ __volatile__("fldl %1" : "=t"(r) : "m"(*p));
  return r;
}
inline ext ld(const int16_t* p) {
  ext r;
  __asm__ __volatile__("filds %1" : "=t"(r) : "m"(*p));
  return r;
}
inline ext ld(const int32_t* p) {
  ext r;
  __asm__ __volatile__("fildl %1" : "=t"(r) : "m"(*p));
  return r;
}
inline ext ld(const int64_t* p) {
  ext r;
  __asm__ __volatile__("fildll %1" : "=t"(r) : "m"(*p));
  return r;
}
inline ext from(float v) { return ld(&v); }
inline ext from(double v) { return ld(&v); }
inline ext from(int32_t v) { return ld(&v); }
inline ext from(int64_t v) { return ld(&v); }

// ---- arithmetic, one rounding each under the live precision and rounding control ------------
inline ext add(ext a, ext b) {
  __asm__ __volatile__("fadd %%st(1), %%st" : "+t"(a) : "u"(b));
  return a;
}
// add_pop: a + b with one rounding, as add, by the popping form (b leaves the stack with the
// instruction): for a value just computed (a, on top) added into a running sum (b) it saves
// the exchange and the pop that add needs there. Addition commutes, NaN operands included.
inline ext add_pop(ext a, ext b) {
  ext r;
  __asm__ __volatile__("faddp" : "=t"(r) : "0"(a), "u"(b) : "st(1)");
  return r;
}
inline ext sub(ext a, ext b) {  // a - b
  __asm__ __volatile__("fsub %%st(1), %%st" : "+t"(a) : "u"(b));
  return a;
}
inline ext mul(ext a, ext b) {
  __asm__ __volatile__("fmul %%st(1), %%st" : "+t"(a) : "u"(b));
  return a;
}
inline ext div(ext a, ext b) {  // a / b
  __asm__ __volatile__("fdiv %%st(1), %%st" : "+t"(a) : "u"(b));
  return a;
}
// add_m, sub_m, mul_m: a + *p, a - *p, a * *p with the single at p as the second operand
// (read exactly, as ld would), one rounding each: the short forms of the row loops.
inline ext add_m(ext a, const float* p) {
  __asm__ __volatile__("fadds %1" : "+t"(a) : "m"(*p));
  return a;
}
inline ext sub_m(ext a, const float* p) {
  __asm__ __volatile__("fsubs %1" : "+t"(a) : "m"(*p));
  return a;
}
inline ext mul_m(ext a, const float* p) {
  __asm__ __volatile__("fmuls %1" : "+t"(a) : "m"(*p));
  return a;
}
// subr_m: *p - a (the reversed subtraction), for single and double operands.
inline ext subr_m(ext a, const float* p) {
  __asm__ __volatile__("fsubrs %1" : "+t"(a) : "m"(*p));
  return a;
}
inline ext subr_m(ext a, const double* p) {
  __asm__ __volatile__("fsubrl %1" : "+t"(a) : "m"(*p));
  return a;
}
// add_m, sub_m, mul_m on a double at p: the same, for constants and values kept as doubles.
inline ext add_m(ext a, const double* p) {
  __asm__ __volatile__("faddl %1" : "+t"(a) : "m"(*p));
  return a;
}
inline ext sub_m(ext a, const double* p) {
  __asm__ __volatile__("fsubl %1" : "+t"(a) : "m"(*p));
  return a;
}
inline ext mul_m(ext a, const double* p) {
  __asm__ __volatile__("fmull %1" : "+t"(a) : "m"(*p));
  return a;
}
// mul_m on an integer at p: a * *p (fimul), the integer converted exactly first.
inline ext mul_m(ext a, const int16_t* p) {
  __asm__ __volatile__("fimuls %1" : "+t"(a) : "m"(*p));
  return a;
}
inline ext mul_m(ext a, const int32_t* p) {
  __asm__ __volatile__("fimull %1" : "+t"(a) : "m"(*p));
  return a;
}
// zero: +0.0 (fldz).
inline ext zero() {
  ext r;
  __asm__ __volatile__("fldz" : "=t"(r));
  return r;
}
inline ext sqrt(ext a) {
  __asm__ __volatile__("fsqrt" : "+t"(a));
  return a;
}
// rndint: to an integer value under the live rounding control.
inline ext rndint(ext a) {
  __asm__ __volatile__("frndint" : "+t"(a));
  return a;
}
// f2xm1: 2^a - 1 for |a| <= 1.
inline ext f2xm1(ext a) {
  __asm__ __volatile__("f2xm1" : "+t"(a));
  return a;
}
// sin, cos: the unit's fsin and fcos of a (|a| < 2^63), in extended precision.
inline ext sin(ext a) {
  __asm__ __volatile__("fsin" : "+t"(a));
  return a;
}
inline ext cos(ext a) {
  __asm__ __volatile__("fcos" : "+t"(a));
  return a;
}
// sincos: the sine and cosine of a (|a| < 2^63) from one fsincos, in extended precision.
inline void sincos(ext a, ext* s, ext* c) {
  ext sv, cv;
  __asm__ __volatile__("fsincos" : "=t"(cv), "=u"(sv) : "0"(a));
  *s = sv;
  *c = cv;
}
// scale: a * 2^trunc(n).
inline ext scale(ext a, ext n) {
  __asm__ __volatile__("fscale" : "+t"(a) : "u"(n));
  return a;
}
// yl2x: y * log2(x).
inline ext yl2x(ext y, ext x) {
  ext r;
  __asm__ __volatile__("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}
inline ext l2e() {
  ext r;
  __asm__ __volatile__("fldl2e" : "=t"(r));
  return r;
}
inline ext ln2() {
  ext r;
  __asm__ __volatile__("fldln2" : "=t"(r));
  return r;
}

// ---- stores: the rounding to the destination format happens here ----------------------------
inline void st(float* p, ext v) { __asm__ __volatile__("fsts %0" : "=m"(*p) : "t"(v)); }
inline void st(double* p, ext v) { __asm__ __volatile__("fstl %0" : "=m"(*p) : "t"(v)); }
// stp: as st to single, popping v off the stack (v is dead afterwards).
inline void stp(float* p, ext v) { __asm__ __volatile__("fstps %0" : "=m"(*p) : "t"(v) : "st"); }
// stp for a double and a 32-bit integer (the integer store rounds under the live control).
inline void stp(double* p, ext v) { __asm__ __volatile__("fstpl %0" : "=m"(*p) : "t"(v) : "st"); }
inline void stp(int32_t* p, ext v) { __asm__ __volatile__("fistpl %0" : "=m"(*p) : "t"(v) : "st"); }
// stp_i16_at, stp_i32_at: popping 16- and 32-bit integer stores to the bytes at p, at any
// address (rounding under the live control; out of range gives the integer indefinite).
inline void stp_i16_at(void* p, ext v) {
  __asm__ __volatile__("fistps %0" : "=m"(*static_cast<char(*)[2]>(p)) : "t"(v) : "st");
}
inline void stp_i32_at(void* p, ext v) {
  __asm__ __volatile__("fistpl %0" : "=m"(*static_cast<char(*)[4]>(p)) : "t"(v) : "st");
}
// Integer stores under the live rounding control; out of range gives the integer indefinite
// (the most negative value) and raises invalid.
inline void st(int16_t* p, ext v) { __asm__ __volatile__("fists %0" : "=m"(*p) : "t"(v)); }
inline void st(int32_t* p, ext v) { __asm__ __volatile__("fistl %0" : "=m"(*p) : "t"(v)); }
inline void st(int64_t* p, ext v) { __asm__ __volatile__("fistpll %0" : "=m"(*p) : "t"(v) : "st"); }
inline float f32(ext v) { float r; st(&r, v); return r; }
inline double f64(ext v) { double r; st(&r, v); return r; }
inline int32_t i32(ext v) { int32_t r; st(&r, v); return r; }
inline int64_t i64(ext v) { int64_t r; st(&r, v); return r; }

// ---- the floating-point guard ---------------------------------------------------------------
// set_rcpc: waits, reads the word; loads (cw & ~mask) | value only when (cw & mask) != value.
// Returns the previous word.
inline unsigned set_rcpc(unsigned value, unsigned mask) {
  wait();
  unsigned old = cw();
  if ((old & mask) != value) set_cw((old & ~mask) | value);
  return old;
}
// replace: always loads (cw & ~mask) | (value & mask); returns the previous word.
inline unsigned replace(unsigned value, unsigned mask) {
  unsigned old = cw();
  set_cw((old & ~mask) | (value & mask));
  return old;
}

// RoundScope: one rounding mode for a call. Loads the word only if the caller's rounding
// differs, and then restores it on exit.
class RoundScope {
 public:
  explicit RoundScope(unsigned rc) : rc_(rc), saved_(set_rcpc(rc, kRcMask)) {}
  ~RoundScope() {
    if ((saved_ & kRcMask) != rc_) set_cw(saved_);
  }
  RoundScope(const RoundScope&) = delete;
  RoundScope& operator=(const RoundScope&) = delete;
  unsigned saved() const { return saved_; }

 private:
  unsigned rc_;
  unsigned saved_;
};

// MaskedScope: value under mask for a call (precision and/or rounding), loaded only when the
// masked bits differ; restored then, or always when `always_restore`.
class MaskedScope {
 public:
  MaskedScope(unsigned value, unsigned mask, bool always_restore = false)
      : saved_(set_rcpc(value, mask)), restore_(always_restore || (saved_ & mask) != value) {}
  ~MaskedScope() {
    if (restore_) set_cw(saved_);
  }
  MaskedScope(const MaskedScope&) = delete;
  MaskedScope& operator=(const MaskedScope&) = delete;
  unsigned saved() const { return saved_; }

 private:
  unsigned saved_;
  bool restore_;
};

// NearestScope: round-to-nearest for the integer divisions; always loads the word (three times
// per call) and puts back only the caller's rounding bits.
class NearestScope {
 public:
  NearestScope() : saved_rc_(replace(0, 0) & kRcMask) { replace(kRcNearest, kRcMask); }
  ~NearestScope() { replace(saved_rc_, kRcMask); }
  NearestScope(const NearestScope&) = delete;
  NearestScope& operator=(const NearestScope&) = delete;

 private:
  unsigned saved_rc_;
};

// FixedScope: a whole fixed word for a call (0x02FF for the exponential and logarithm
// kernels: 53-bit precision, nearest, all exceptions masked); the caller's word is kept in
// this frame and reloaded on every exit.
class FixedScope {
 public:
  explicit FixedScope(unsigned word) : saved_(cw()) { set_cw(word); }
  ~FixedScope() { set_cw(saved_); }
  FixedScope(const FixedScope&) = delete;
  FixedScope& operator=(const FixedScope&) = delete;

 private:
  unsigned saved_;
};

}  // namespace kvr::x87

namespace kvr {
// ownsTrunc_64s: v truncated toward zero, the conversion of the random generators and of the
// image functions that truncate as they do. The rounding control is switched to chop for this
// one conversion and the caller's word put back, so the arithmetic around it keeps the caller's
// rounding. Out of line (x87.cpp): no compiler-generated floating code may drift into the
// changed word.
int64_t ownsTrunc_64s(const x87::ext* v);
}  // namespace kvr

// ---- absolute value on the unit (fabs): the sign bit of the loaded value cleared; a
// signalling NaN has been made quiet by the load. --------------------------------------------
namespace kvr::x87 {
inline ext abs(ext a) {
  __asm__ __volatile__("fabs" : "+t"(a));
  return a;
}
}  // namespace kvr::x87

#endif  // KVR_COMMON_X87_H
