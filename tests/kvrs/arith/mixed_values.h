// tests/kvrs/arith/mixed_values.h: integer test data that mixes a family's edge values, small
// numbers and uniform draws over the whole range, reproducibly from a seed.
#ifndef KVR_TESTS_KVRS_MIXED_VALUES_H
#define KVR_TESTS_KVRS_MIXED_VALUES_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

namespace kvrtest {

// mixed_values: n values of T; 3 in 8 from `special` (the type's min and max, their
// neighbours and whatever the family treats specially), 2 in 8 from -small..small, the rest
// uniform over T. Specials outside T are clamped into it.
template <class T>
std::vector<T> mixed_values(size_t n, uint32_t seed, std::initializer_list<long long> special, long long small) {
  std::mt19937 g(seed);
  const long long lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  const std::vector<long long> sp(special);
  std::uniform_int_distribution<long long> u(lo, hi), sm(-small, small);
  std::vector<T> v(n);
  for (auto& x : v) {
    const unsigned k = g() % 8;
    const long long s = k < 3 ? sp[g() % sp.size()] : (k < 5 ? sm(g) : u(g));
    x = T(s < lo ? lo : (s > hi ? hi : s));
  }
  return v;
}

}  // namespace kvrtest

#endif  // KVR_TESTS_KVRS_MIXED_VALUES_H
