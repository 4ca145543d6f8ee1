// tests/support/alloc_fail.cpp: the malloc wrapper behind FailAllocs.
#include "support/alloc_fail.h"

#include <cstddef>

extern "C" void* __real_malloc(size_t bytes);

namespace {
bool gActive = false;
int gSkip = 0;
int gRefused = 0;
}  // namespace

extern "C" void* __wrap_malloc(size_t bytes) {
  if (gActive) {
    if (gSkip == 0) {
      ++gRefused;
      return nullptr;
    }
    --gSkip;
  }
  return __real_malloc(bytes);
}

namespace kvrtest {
FailAllocs::FailAllocs(int skip) {
  gSkip = skip;
  gRefused = 0;
  gActive = true;
}
FailAllocs::~FailAllocs() { gActive = false; }
int FailAllocs::refused() const { return gRefused; }
}  // namespace kvrtest
