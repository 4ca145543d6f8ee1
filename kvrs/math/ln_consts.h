// kvrs/math/ln_consts.h: the constants of the logarithm kernels (Ln.cpp and its wide lanes,
// ln_lanes.cpp): the polynomial coefficients and the split ln 2 as exact doubles, and the split
// point of the mantissa.
#ifndef KVRS_MATH_LN_CONSTS_H
#define KVRS_MATH_LN_CONSTS_H

#include <cstdint>

namespace kvr::ln_consts {

template <class F, class B> constexpr F from_bits(B b) { return __builtin_bit_cast(F, b); }

struct LnConsts {
  double one, half, ln2, c1, c3, c5, c7, c9, ln2hi, ln2lo, l1, l2, l3, l4, l5, l6, l7;
};
constexpr LnConsts kC = {
    1.0, 0.5,
    from_bits<double>(uint64_t(0x3FE62E42FEFA39EFull)), from_bits<double>(uint64_t(0x4000000000019B04ull)),
    from_bits<double>(uint64_t(0x3FE55555445D42DEull)), from_bits<double>(uint64_t(0x3FD999B2AE0468DAull)),
    from_bits<double>(uint64_t(0x3FD2419937997E52ull)), from_bits<double>(uint64_t(0x3FCE6A7B4AE55BAEull)),
    from_bits<double>(uint64_t(0x3FE62E42FEE00000ull)), from_bits<double>(uint64_t(0x3DEA39EF35793C76ull)),
    from_bits<double>(uint64_t(0x3FE5555555555592ull)), from_bits<double>(uint64_t(0x3FD999999997FF24ull)),
    from_bits<double>(uint64_t(0x3FD24924941E07B4ull)), from_bits<double>(uint64_t(0x3FCC71C52150BEA6ull)),
    from_bits<double>(uint64_t(0x3FC74663CC94342Full)), from_bits<double>(uint64_t(0x3FC39A1EC014045Bull)),
    from_bits<double>(uint64_t(0x3FC2F039F0085122ull))};

// x = 2^k m with m in [p/2, p), p = 1 + 0x6A09E 2^-20 just below sqrt(2): the split on the
// upper fraction bits.
constexpr uint32_t kSplit = 0x6A09E;

}  // namespace kvr::ln_consts

#endif  // KVRS_MATH_LN_CONSTS_H
