// tests/kvri/geometry/samples.h: what the geometry tests share: sample values hashed from their
// position (8u and 16u any bits, 32f multiples of 1/64 in -156..156, exact in every caller
// mode) and a one-channel whole image in a vector.
#ifndef KVR_TESTS_KVRI_GEOMETRY_SAMPLES_H
#define KVR_TESTS_KVRI_GEOMETRY_SAMPLES_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvrtest {

inline uint32_t position_hash(int x, int y, int c, int salt) {
  uint64_t h = uint64_t(x + 1) * 0x9E3779B97F4A7C15ull ^ uint64_t(y + 7) * 0xC2B2AE3D27D4EB4Full ^
               uint64_t(c + 3 + 11 * salt) * 0x165667B19E3779F9ull;
  return uint32_t((h ^ (h >> 29)) >> 7);
}
template <class T> T sample(int x, int y, int c, int salt = 0) {
  const uint32_t h = position_hash(x, y, c, salt);
  if constexpr (sizeof(T) < 4) return T(h);
  else return float(int(h % 20001) - 10000) / 64.0f;
}

// Plane: a w x h one-channel image, rows contiguous (step w elements).
template <class T> struct Plane {
  int w, h;
  std::vector<T> v;
  Plane(int w_, int h_, int salt) : w(w_), h(h_), v(size_t(w_) * size_t(h_)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) v[size_t(y) * w + x] = sample<T>(x, y, 0, salt);
  }
  long double at(int x, int y) const { return v[size_t(y) * w + x]; }
  int step() const { return w * int(sizeof(T)); }
};

}  // namespace kvrtest

#endif  // KVR_TESTS_KVRI_GEOMETRY_SAMPLES_H
