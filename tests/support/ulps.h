// tests/support/ulps.h: the distance of a floating result from a long double reference, in units
// in the last place of the result's type.
#ifndef KVR_TESTS_ULPS_H
#define KVR_TESTS_ULPS_H

#include <cmath>
#include <limits>

namespace kvrtest {

// ulps: |got - ref| over the spacing of T at ref's magnitude, never below T's smallest
// subnormal (the spacing of the subnormal range). A zero reference wants an exact zero: any
// other result is infinitely far. got and ref are finite.
template <class T> double ulps(T got, long double ref) {
  const long double r = std::fabs(ref);
  if (r == 0) return got == 0 ? 0.0 : std::numeric_limits<double>::infinity();
  int e;
  std::frexp(double(r), &e);
  long double ulp = std::ldexp(1.0L, e - std::numeric_limits<T>::digits);
  const long double tiny = std::numeric_limits<T>::denorm_min();
  if (ulp < tiny) ulp = tiny;
  return double(std::fabs((long double)got - ref) / ulp);
}

}  // namespace kvrtest

#endif  // KVR_TESTS_ULPS_H
