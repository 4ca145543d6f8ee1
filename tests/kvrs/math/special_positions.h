// tests/kvrs/math/special_positions.h: the sweep the exponential and logarithm tests share: a
// special value at every position of a 40-element row (and a second one 16 places further on),
// the kernel against its x87-only reference, bit for bit, with the same sticky x87 flags (and
// the same warning, for kernels that return one).
#ifndef KVR_TESTS_KVRS_MATH_SPECIAL_POSITIONS_H
#define KVR_TESTS_KVRS_MATH_SPECIAL_POSITIONS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "support/fpu.h"
#include "support/guard.h"

namespace kvrtest {

// special_at_every_position: the row's regular elements uniform in [lo, hi) from a generator
// seeded with `seed`, then specials[k] at each position (and specials[k + 1] 16 above it).
template <class In, class Out, class F, class G>
void special_at_every_position(F kernel, G x87, const In* specials, int nSpecials, double lo, double hi,
                               unsigned seed) {
  constexpr bool kWarns = !std::is_void_v<decltype(kernel(specials, static_cast<Out*>(nullptr), 0))>;
  std::mt19937 g(seed);
  std::vector<In> row(40);
  for (In& v : row) v = In(std::uniform_real_distribution<double>(lo, hi)(g));
  for (int k = 0; k < nSpecials; ++k)
    for (int pos = 0; pos < 40; ++pos)
      for (int second : {0, 1}) {
        std::vector<In> in = row;
        in[size_t(pos)] = specials[k];
        if (second && pos + 16 < 40) in[size_t(pos + 16)] = specials[(k + 1) % nSpecials];
        std::vector<Out> got(40), want(40);
        int sGot = 0, sWant = 0;
        clear_x87_flags();
        if constexpr (kWarns) sGot = kernel(in.data(), got.data(), 40);
        else kernel(in.data(), got.data(), 40);
        const unsigned fGot = x87_flags();
        clear_x87_flags();
        if constexpr (kWarns) sWant = x87(in.data(), want.data(), 40);
        else x87(in.data(), want.data(), 40);
        const unsigned fWant = x87_flags();
        clear_x87_flags();
        for (int i = 0; i < 40; ++i)
          ASSERT_EQ(bits(got[size_t(i)]), bits(want[size_t(i)])) << "special " << k << " at " << pos << " i " << i;
        if constexpr (kWarns) {
          ASSERT_EQ(sGot, sWant) << "special " << k << " at " << pos << (second ? " and 16 above" : "");
        }
        ASSERT_EQ(fGot, fWant) << "special " << k << " at " << pos << (second ? " and 16 above" : "");
      }
}

}  // namespace kvrtest

#endif  // KVR_TESTS_KVRS_MATH_SPECIAL_POSITIONS_H
