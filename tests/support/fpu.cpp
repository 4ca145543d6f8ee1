// tests/support/fpu.cpp: control-word access for the tests, independent of the library.
#include "support/fpu.h"

#include <cstdint>

namespace kvrtest {
unsigned get_cw() {
  uint16_t w;
  __asm__ __volatile__("fnstcw %0" : "=m"(w) : : "memory");
  return w;
}
void set_cw(unsigned cw) {
  uint16_t w = uint16_t(cw);
  __asm__ __volatile__("fldcw %0" : : "m"(w) : "memory");
}
}  // namespace kvrtest
