// kvrs/math/exp_consts.h: the constants of the exponential kernels (Exp.cpp and its wide lanes,
// exp_lanes.cpp): the reduction, Pade and polynomial coefficients as exact doubles, and the
// bounds of the regular float inputs.
#ifndef KVRS_MATH_EXP_CONSTS_H
#define KVRS_MATH_EXP_CONSTS_H

#include <cstdint>

namespace kvr::exp_consts {

template <class F, class B> constexpr F from_bits(B b) { return __builtin_bit_cast(F, b); }

// Constants as memory operands, loaded exactly onto the unit.
struct ExpConsts {
  double l2e, ln2, m52, mm52, one, two, c10, c50, c12;
  double inv_ln2, ln2hi, ln2lo, p1, p2, p3, p4, p5, half;
};
constexpr ExpConsts kC = {
    from_bits<double>(uint64_t(0x3FF71547652B82FEull)), from_bits<double>(uint64_t(0x3FE62E42FEFA39EFull)),
    from_bits<double>(uint64_t(0x4330000000000000ull)), from_bits<double>(uint64_t(0xC330000000000000ull)),
    1.0, 2.0, 10.0, 50.0, 12.0,
    from_bits<double>(uint64_t(0x3FF71547652B82FEull)), from_bits<double>(uint64_t(0x3FE62E42FEE00000ull)),
    from_bits<double>(uint64_t(0x3DEA39EF35793C76ull)), from_bits<double>(uint64_t(0x3FC555555555553Eull)),
    from_bits<double>(uint64_t(0xBF66C16C16BEBD93ull)), from_bits<double>(uint64_t(0x3F11566AAF25DE2Cull)),
    from_bits<double>(uint64_t(0xBEBBBD41C5D26BF1ull)), from_bits<double>(uint64_t(0x3E66376972BEA4D0ull)),
    0.5};

// The first float whose e^x overflows: e^x of the float below it (88.7228317) is still finite.
constexpr uint32_t kF32Over = 0x42B17218u;
constexpr uint32_t kF32Under = 0x42AEAC4Au;  // -87.3365021: below it the result is no longer normal
constexpr uint32_t kF32Tiny = 0x322BCC77u;   // 9.99999994e-9: e^x rounds to 1.0
// Double inputs: the range bound on the upper word, and the magnitude below which a group stays
// on the unit (2^-500; the lanes' argument needs every intermediate normal).
constexpr uint32_t kF64Bound = 0x40862E42u;
constexpr uint64_t kF64GroupLow = 0x20B0000000000000ull;

}  // namespace kvr::exp_consts

#endif  // KVRS_MATH_EXP_CONSTS_H
