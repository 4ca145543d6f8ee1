// tests/common/Sse_test.cpp: the SSE2 layer and the rows that choose it. Whatever path a row
// takes under a caller's words, its bits are those of the x87 unit: each chosen row is run
// beside its x87-only form over the same inputs (boundary values, tiny products, NaN pairs,
// random bits) under every rounding mode and precision, with the caller's MXCSR set to
// flush-to-zero and denormals-are-zero as well, at every length 0..80 and every alignment.
// On i386 both are the x87 rows; the test then pins that the choice never leaves them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/sse.h"
#include "common/x87.h"
#include "common/rows_32f.h"
#include "kvrs/math/math_kernels.h"
#include "kvrs.h"
#include "support/fpu.h"
#include "support/same_bits.h"
#include "support/targets.h"

namespace {

using kvr::F32;
using kvrtest::WithCw;

float from_bits(uint32_t b) {
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}
uint32_t bits_of(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// Boundary values: signed zeros, the subnormal ends, the normal ends and their neighbours,
// values near overflow, infinities, quiet and signalling NaNs with payloads and signs.
const uint32_t kEdges[] = {
    0x00000000, 0x80000000, 0x00000001, 0x80000001, 0x007FFFFF, 0x807FFFFF, 0x00800000, 0x80800000,
    0x00800001, 0x00400000, 0x3F800000, 0xBF800000, 0x3FC00000, 0x3F800001, 0x7F7FFFFF, 0xFF7FFFFF,
    0x7F7FFFFE, 0x7F000000, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000, 0x7FC00001, 0xFFC12345,
    0x7F800001, 0xFF800005, 0x7FA00000, 0x1F800000, 0x1F7FFFFF, 0x20000001, 0x5F800000, 0x34000000};

// Operands: edges, tiny pairs whose products are subnormal (2^-60..2^-75 times a random
// mantissa), huge pairs near overflow, pairs of close values (cancellation), random bits.
std::vector<float> operands(uint64_t seed, int n, int which) {
  kvrtest::Lcg g{seed};
  std::vector<float> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const uint32_t r = g.next(), m = r & 0x007FFFFF, s = r & 0x80000000u;
    switch ((g.next() >> 7) % 6) {
      case 0: v[size_t(i)] = from_bits(kEdges[g.next() % (sizeof kEdges / sizeof kEdges[0])]); break;
      case 1: v[size_t(i)] = from_bits(s | (uint32_t(127 - 60 - int(g.next() % 16) - 8 * which) << 23) | m); break;
      case 2: v[size_t(i)] = from_bits(s | (uint32_t(127 + 60 + int(g.next() % 8)) << 23) | m); break;
      case 3: v[size_t(i)] = from_bits(0x3F800000u | (m & (which ? 0x7FFF00u : 0x7FFFFFu))); break;
      default: v[size_t(i)] = from_bits(r); break;
    }
  }
  return v;
}

// Caller words: every rounding at every precision, exceptions masked.
std::vector<unsigned> caller_words() {
  std::vector<unsigned> w;
  for (unsigned rc : {0x0000u, 0x0400u, 0x0800u, 0x0C00u})
    for (unsigned pc : {0x0000u, 0x0200u, 0x0300u}) w.push_back(0x007Fu | rc | pc);
  return w;
}
// Caller MXCSR values: the default, flush-to-zero with denormals-are-zero, and that with
// rounding up and flags already set.
const unsigned kCallerCsr[] = {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz, 0xDFC1};

TEST(Sse, PathFollowsTheCallersMasksAndPrecision) {
  using kvr::sse::Path;
  const Path wide = kvr::sse::kHave ? Path::Wide : Path::X87;
  const Path narrow = kvr::sse::kHave ? Path::Narrow : Path::X87;
  EXPECT_EQ(kvr::sse::path_for(0x037F), wide);
  EXPECT_EQ(kvr::sse::path_for(0x0E7F), wide);
  EXPECT_EQ(kvr::sse::path_for(0x007F), narrow);
  EXPECT_EQ(kvr::sse::path_for(0x017F), Path::X87);  // reserved precision
  EXPECT_EQ(kvr::sse::path_for(0x037E), Path::X87);  // invalid unmasked
  EXPECT_EQ(kvr::sse::path_for(0x035F), Path::X87);  // inexact unmasked
}

#if KVR_SSE2
TEST(Sse, ScopeMapsTheRoundingAndRestoresTheCallersCsr) {
  for (unsigned caller : kCallerCsr)
    for (unsigned rc : {0x0000u, 0x0400u, 0x0800u, 0x0C00u}) {
      kvrtest::WithCsr c(caller);
      {
        kvr::sse::Scope s(0x037F | rc);
        EXPECT_EQ(kvr::sse::csr(), 0x1F80u | (rc << 3)) << std::hex << caller << " " << rc;
      }
      EXPECT_EQ(kvr::sse::csr(), caller);
    }
}
#endif

// The rows of one operation: chosen against x87-only, vector-vector, constant-vector,
// vector-constant and in place, at every length and alignment.
using RowVV = void (*)(const Kvr32f*, const Kvr32f*, Kvr32f*, int);
using RowCV = void (*)(Kvr32f, const Kvr32f*, Kvr32f*, int);
using RowVC = void (*)(const Kvr32f*, Kvr32f, Kvr32f*, int);
struct RowCase {
  const char* name;
  RowVV vv, vvRef;
  RowCV cv, cvRef;
  RowVC vc, vcRef;
};
template <F32 K> RowCase row_case(const char* name) {
  return {name, kvr::ownsRow_32f_vv<K>, kvr::ownsRowX87_32f_vv<K>, kvr::ownsRow_32f_cv<K>,
          kvr::ownsRowX87_32f_cv<K>, kvr::ownsRow_32f_vc<K>, kvr::ownsRowX87_32f_vc<K>};
}

TEST(Sse, OneOperationRowsGiveTheX87Bits) {
  const RowCase cases[] = {row_case<F32::Add>("add"), row_case<F32::Sub>("sub"), row_case<F32::SubR>("subr"),
                           row_case<F32::Mul>("mul")};
  constexpr int kMax = 80, kPad = 4;
  const std::vector<float> A = operands(11, kMax + kPad, 0), B = operands(12, kMax + kPad, 1);
  const std::vector<float> C = operands(13, 24, 1);
  std::vector<float> got(kMax + kPad), want(kMax + kPad), ip(kMax + kPad);
  for (const RowCase& rc : cases)
    for (unsigned cw : caller_words())
      for (unsigned csr : kCallerCsr) {
        kvrtest::WithCsr c(csr);
        WithCw w(cw);
        for (int len = 0; len <= kMax; ++len)
          for (int off = 0; off < kPad; ++off) {
            const float* a = A.data() + off;
            const float* b = B.data() + (kPad - 1 - off);
            const float k = C[size_t(len % 24)];
            auto same = [&](const char* form) {
              ASSERT_EQ(std::memcmp(got.data() + off, want.data() + off, size_t(len) * 4), 0)
                  << rc.name << " " << form << " cw " << std::hex << cw << " csr " << csr << std::dec << " len "
                  << len << " off " << off;
            };
            rc.vv(a, b, got.data() + off, len);
            rc.vvRef(a, b, want.data() + off, len);
            same("vv");
            rc.cv(k, b, got.data() + off, len);
            rc.cvRef(k, b, want.data() + off, len);
            same("cv");
            rc.vc(a, k, got.data() + off, len);
            rc.vcRef(a, k, want.data() + off, len);
            same("vc");
            std::memcpy(ip.data() + off, a, size_t(len) * 4);  // in place: the first operand
            rc.vv(ip.data() + off, b, ip.data() + off, len);
            rc.vvRef(a, b, want.data() + off, len);
            std::memcpy(got.data() + off, ip.data() + off, size_t(len) * 4);
            same("in place");
          }
        ASSERT_TRUE(w.unchanged());
        ASSERT_TRUE(c.unchanged());
      }
}

// Tiny products under 24-bit precision: the unit rounds them twice (to 24 bits, then to the
// subnormal grid), and the rows must keep that. Each pair below is a case where the twice
// rounded product differs from the once-rounded one, so a lane loop without its fallback fails.
TEST(Sse, TinyProductsUnder24BitsKeepTheDoubleRounding) {
  const uint32_t a[8] = {0x19FFFFFF, 0x1F729412, 0x1E4075FA, 0x1FB3AF6E, 0x3F800000, 0x19FFFFFF, 0x1F729412, 0x40400000};
  const uint32_t b[8] = {0x1A000001, 0x2001A449, 0x20A08D11, 0x2032AFF5, 0x3F800001, 0x1A000001, 0x2001A449, 0x40400000};
  float fa[8], fb[8], got[8], want[8];
  for (int i = 0; i < 8; ++i) fa[i] = from_bits(a[i]), fb[i] = from_bits(b[i]);
  for (unsigned cw : caller_words()) {
    WithCw w(cw);
    kvr::ownsRow_32f_vv<F32::Mul>(fa, fb, got, 8);
    kvr::ownsRowX87_32f_vv<F32::Mul>(fa, fb, want, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bits_of(got[i]), bits_of(want[i])) << std::hex << cw << " " << i;
  }
  // Independently: at 24 bits and nearest the x87 bits are not the once-rounded products (the
  // double product is exact, its conversion one rounding).
  // They are formed under the default word (64 bits), before the 24-bit word is set.
  volatile float once[4];
  for (int i = 0; i < 4; ++i) once[i] = float(double(fa[i]) * double(fb[i]));
  WithCw w(kvrtest::kCwPrec24);
  kvr::ownsRow_32f_vv<F32::Mul>(fa, fb, got, 8);
  for (int i : {0, 1, 2, 3}) EXPECT_NE(bits_of(got[i]), bits_of(once[i])) << i;
}

// The float roots: the exported function against the x87-only kernel, warning included.
TEST(Sse, FloatRootsGiveTheX87Bits) {
  kvrtest::for_each_target([&] {
    constexpr int kMax = 80, kPad = 4;
    const std::vector<float> A = operands(21, kMax + kPad, 0);
    std::vector<float> got(kMax + kPad), want(kMax + kPad);
    for (unsigned cw : caller_words())
      for (unsigned csr : kCallerCsr) {
        kvrtest::WithCsr c(csr);
        WithCw w(cw);
        for (int len = 1; len <= kMax; ++len)
          for (int off = 0; off < kPad; ++off) {
            const KvrStatus st = kvrsSqrt_32f(A.data() + off, got.data() + off, len);
            const int neg = kvr::ownkvrsSqrtX87_32f(A.data() + off, want.data() + off, len);
            ASSERT_EQ(st, neg ? kvrStatusSqrtOfNegative : kvrStatusOk);
            ASSERT_EQ(std::memcmp(got.data() + off, want.data() + off, size_t(len) * 4), 0)
                << std::hex << cw << " " << csr << std::dec << " len " << len << " off " << off;
          }
        ASSERT_TRUE(w.unchanged());
      }
  });
}

}  // namespace
