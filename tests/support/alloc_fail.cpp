// tests/support/alloc_fail.cpp: the malloc wrapper behind FailAllocs.
#include "support/alloc_fail.h"

#include <cstddef>
#include <cstdint>

extern "C" void* __real_malloc(size_t bytes);
extern "C" void __real_free(void* p);

namespace {
bool gActive = false;
int gSkip = 0;
int gRefused = 0;
bool gCapped = false;
unsigned long long gCap = 0, gGranted = 0;
long long gHeld = 0, gPeak = 0;
int gRequests = 0;

// The blocks given in a HeapCap scope and their requested sizes (an open-addressing table, so
// the wrapper itself allocates nothing); a block freed that is not here was given before.
constexpr size_t kSlots = 1 << 14;
struct Given {
  void* p;
  size_t bytes;
};
Given gGiven[kSlots];
size_t slot_of(void* p) { return (reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B1u % kSlots; }
void remember(void* p, size_t bytes) {
  for (size_t i = slot_of(p), k = 0; k < kSlots; ++k, i = (i + 1) % kSlots)
    if (!gGiven[i].p) {
      gGiven[i] = {p, bytes};
      return;
    }
}
size_t forget(void* p) {
  for (size_t i = slot_of(p), k = 0; k < kSlots && gGiven[i].p; ++k, i = (i + 1) % kSlots)
    if (gGiven[i].p == p) {
      const size_t b = gGiven[i].bytes;
      gGiven[i].p = reinterpret_cast<void*>(1);  // a tombstone keeps later entries reachable
      return b;
    }
  return 0;
}
}  // namespace

extern "C" void* __wrap_malloc(size_t bytes) {
  if (gCapped) {
    ++gRequests;
    if (bytes > gCap) return nullptr;
    gGranted += bytes;
    void* p = __real_malloc(bytes);
    if (p) {
      remember(p, bytes);
      gHeld += static_cast<long long>(bytes);
    }
    if (gHeld > gPeak) gPeak = gHeld;
    return p;
  }
  if (gActive) {
    if (gSkip == 0) {
      ++gRefused;
      return nullptr;
    }
    --gSkip;
  }
  return __real_malloc(bytes);
}

extern "C" void __wrap_free(void* p) {
  if (gCapped && p) gHeld -= static_cast<long long>(forget(p));
  __real_free(p);
}

namespace kvrtest {
FailAllocs::FailAllocs(int skip) {
  gSkip = skip;
  gRefused = 0;
  gActive = true;
}
FailAllocs::~FailAllocs() { gActive = false; }
int FailAllocs::refused() const { return gRefused; }
HeapCap::HeapCap(unsigned long long cap) {
  gCap = cap;
  gGranted = 0;
  gRequests = 0;
  gHeld = gPeak = 0;
  for (Given& g : gGiven) g = {nullptr, 0};
  gCapped = true;
}
HeapCap::~HeapCap() { gCapped = false; }
int HeapCap::requests() const { return gRequests; }
unsigned long long HeapCap::granted() const { return gGranted; }
unsigned long long HeapCap::peak() const { return static_cast<unsigned long long>(gPeak); }
}  // namespace kvrtest
