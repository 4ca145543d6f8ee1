// tests/support/fpu.h: running a call under a chosen x87 control word and checking that the
// library hands the caller's word back unchanged.
#ifndef KVR_TESTS_FPU_H
#define KVR_TESTS_FPU_H

#include <gtest/gtest.h>

#include <cstdint>

namespace kvrtest {

// Words a caller might run under: the default, and non-default ones that expose code which
// drifted off the x87 unit or forgot to restore the word.
constexpr unsigned kCwDefault = 0x037F;  // all masked, 64-bit, nearest
constexpr unsigned kCwChop = 0x0F7F;     // toward zero
constexpr unsigned kCwUp = 0x0B7F;       // upward
constexpr unsigned kCwDown = 0x077F;     // downward
constexpr unsigned kCwPrec24 = 0x007F;   // 24-bit precision, nearest
constexpr unsigned kCwPrec53 = 0x027F;   // 53-bit precision, nearest

unsigned get_cw();
void set_cw(unsigned cw);

// hw_word: what the unit holds after loading cw (bit 6 reads as 1); the word in force is kept.
inline unsigned hw_word(unsigned cw) {
  const unsigned saved = get_cw();
  set_cw(cw);
  const unsigned r = get_cw();
  set_cw(saved);
  return r;
}

// WithCw: sets a caller word for the scope; restores the default afterwards. `unchanged()`
// tells whether the word is still the one set.
class WithCw {
 public:
  explicit WithCw(unsigned cw) : cw_(cw) { set_cw(cw); }
  ~WithCw() { set_cw(kCwDefault); }
  bool unchanged() const { return get_cw() == cw_; }
  unsigned word() const { return cw_; }

 private:
  unsigned cw_;
};

// ---- SSE2 control and x87 flags (the MXCSR helpers are no-ops on i386, which has no SSE) --------
// csr: MXCSR now (0 on i386). WithCsr: a caller MXCSR for the scope, the previous one restored
// afterwards; `unchanged()` tells whether MXCSR still holds the value set.
constexpr unsigned kCsrDefault = 0x1F80;  // all masked, nearest
constexpr unsigned kCsrFtzDaz = 0x9FC0;   // flush-to-zero and denormals-are-zero as well
inline unsigned csr() {
#if defined(__x86_64__)
  return __builtin_ia32_stmxcsr();
#else
  return 0;
#endif
}
inline void set_csr(unsigned v) {
#if defined(__x86_64__)
  __builtin_ia32_ldmxcsr(v);
#else
  (void)v;
#endif
}
class WithCsr {
 public:
  explicit WithCsr(unsigned v) : v_(v), saved_(csr()) { set_csr(v); }
  ~WithCsr() { set_csr(saved_); }
  bool unchanged() const {
#if defined(__x86_64__)
    return csr() == v_;
#else
    return true;
#endif
  }
  WithCsr(const WithCsr&) = delete;
  WithCsr& operator=(const WithCsr&) = delete;

 private:
  unsigned v_, saved_;
};
// x87_flags: the six exception flags of the x87 status word; clear_x87_flags clears them.
inline unsigned x87_flags() {
  uint16_t w;
  __asm__ __volatile__("fnstsw %0" : "=m"(w));
  return w & 0x3Fu;
}
inline void clear_x87_flags() { __asm__ __volatile__("fnclex"); }

// x87_usable: an x87 product comes out right, so the packed state was left empty (on i386 a
// full register stack makes every x87 result NaN).
inline ::testing::AssertionResult x87_usable() {
  volatile double x = 1.5;
  const double y = x * 3.0;
  if (y == 4.5) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "1.5 * 3 gave " << y;
}

}  // namespace kvrtest

#endif  // KVR_TESTS_FPU_H
