// tests/support/fpu.h: running a call under a chosen x87 control word and checking that the
// library hands the caller's word back unchanged.
#ifndef KVR_TESTS_FPU_H
#define KVR_TESTS_FPU_H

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

}  // namespace kvrtest

#endif  // KVR_TESTS_FPU_H
