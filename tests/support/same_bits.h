// tests/support/same_bits.h: what the tests that pin both flavours to the same bits share: a fixed
// generator for their inputs and a hash of their results' bytes.
#ifndef KVR_TESTS_SAME_BITS_H
#define KVR_TESTS_SAME_BITS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvrtest {

// Lcg: a 64-bit linear congruential generator; next() is the upper half of the state, the same
// sequence on i386 and x86_64.
struct Lcg {
  uint64_t s;
  uint32_t next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(s >> 32);
  }
};

// fnv: the 64-bit FNV-1a hash of bytes in memory order (for floating results: their bits, low
// byte first).
inline uint64_t fnv_bytes(const void* p, size_t bytes) {
  uint64_t h = 1469598103934665603ull;
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}
template <class T> uint64_t fnv(const T* v, size_t n) { return fnv_bytes(v, n * sizeof(T)); }
// fnv_from: the same hash carried on from h over more bytes (several results into one value).
inline uint64_t fnv_from(uint64_t h, const void* p, size_t bytes) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}
template <class T> uint64_t fnv(const std::vector<T>& v) { return fnv(v.data(), v.size()); }

}  // namespace kvrtest

#endif  // KVR_TESTS_SAME_BITS_H
