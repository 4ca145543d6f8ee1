// kvrs/frame/Constants.cpp: the exported special values that division and square root write.
// Defined by bit pattern: the NaNs carry the sign bit (0xFFC00000, not the usual 0x7FC00000).
#include <cstdint>
#include <cstring>

#include "kvrs_core.h"

namespace {
template <class F, class B> constexpr F from_bits(B b) { return __builtin_bit_cast(F, b); }
}  // namespace

extern "C" {
Kvr32f kvrConstantOfNAN_32f = from_bits<float>(uint32_t(0xFFC00000u));
Kvr32f kvrConstantOfINF_32f = from_bits<float>(uint32_t(0x7F800000u));
Kvr32f kvrConstantOfINF_NEG_32f = from_bits<float>(uint32_t(0xFF800000u));
Kvr64f kvrConstantOfNAN_64f = from_bits<double>(uint64_t(0xFFF8000000000000ull));
Kvr64f kvrConstantOfINF_64f = from_bits<double>(uint64_t(0x7FF0000000000000ull));
Kvr64f kvrConstantOfINF_NEG_64f = from_bits<double>(uint64_t(0xFFF0000000000000ull));
}
