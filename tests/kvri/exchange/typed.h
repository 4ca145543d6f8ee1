// tests/kvri/exchange/typed.h: what the conversion and scaling tests share: a caller's
// rounding mode set one of two ways, and a run of one function over images of every layout
// with canaries around and between the written samples.
#ifndef KVR_TESTS_KVRI_EXCHANGE_TYPED_H
#define KVR_TESTS_KVRI_EXCHANGE_TYPED_H

#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>
#include <functional>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"

namespace kvrtest {

// A caller's rounding mode: through fesetround (x87 word and MXCSR alike) or through the x87
// word alone (an SSE computation would then still round to nearest and show up).
struct CallerMode {
  const char* name;
  int fe;        // FE_* for fesetround, or -1 to load the x87 word only
  unsigned cw;   // the x87 word wanted
};
const CallerMode kCallerModes[] = {
    {"nearest", FE_TONEAREST, kCwDefault},   {"upward (fesetround)", FE_UPWARD, kCwUp},
    {"toward zero (fesetround)", FE_TOWARDZERO, kCwChop}, {"upward (x87 only)", -1, kCwUp},
    {"toward zero (x87 only)", -1, kCwChop},
};
class InMode {
 public:
  explicit InMode(const CallerMode& m) : m_(m) {
    if (m.fe >= 0) std::fesetround(m.fe);
    else set_cw(m.cw);
    word_ = get_cw();
  }
  ~InMode() {
    std::fesetround(FE_TONEAREST);
    set_cw(kCwDefault);
  }
  // intact: the x87 word read back by fnstcw, and fegetround where the mode was set by it.
  ::testing::AssertionResult intact() const {
    if (get_cw() != word_) return ::testing::AssertionFailure() << "x87 word 0x" << std::hex << get_cw() << " after the call, 0x" << word_ << " before";
    if (m_.fe >= 0 && std::fegetround() != m_.fe) return ::testing::AssertionFailure() << "fegetround changed";
    return ::testing::AssertionSuccess();
  }

 private:
  CallerMode m_;
  unsigned word_;
};

// at_nearest: f() evaluated under the default x87 word, whatever the caller's mode (the
// references of the paths that round to nearest for the whole call).
// On x86_64 MXCSR is saved and restored as well, since references may compute in SSE.
template <class F> auto at_nearest(F f) {
  const unsigned w = get_cw();
#if defined(__x86_64__)
  unsigned csr, nearest;
  __asm__ __volatile__("stmxcsr %0" : "=m"(csr));
  nearest = csr & ~0x6000u;
  __asm__ __volatile__("ldmxcsr %0" : : "m"(nearest));
#endif
  set_cw(kCwDefault);
  auto r = f();
  set_cw(w);
#if defined(__x86_64__)
  __asm__ __volatile__("ldmxcsr %0" : : "m"(csr));
#endif
  return r;
}

// sample_bits: sample bits from a hash of the position, every pattern as likely, so 32f data
// holds signalling and quiet NaNs with payloads, infinities, denormals and -0.0; one 32f
// sample in four is one of those a caller most often moves (sNaN, qNaN, -0.0).
template <class T> typename Image<T>::Bits sample_bits(int x, int y, int c, int salt = 0) {
  using B = typename Image<T>::Bits;
  const B special[] = {B(0x7F800001u), B(0xFFC00001u), B(0x80000000u), B(0x7FBFFFFFu)};
  if (sizeof(T) == 4 && (x + y + c + salt) % 4 == 0) return special[(x + 3 * y + c) % 4];
  uint64_t h = uint64_t(x + 1) * 0x9E3779B97F4A7C15ull ^ uint64_t(y + 7) * 0xC2B2AE3D27D4EB4Full ^
               uint64_t(c + 3 + salt * 5) * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  return B(h);
}

// Layouts: samples per pixel and samples written (AC4 leaves the fourth alone).
struct Layout { const char* name; int ch, used; };
constexpr Layout kC1{"C1", 1, 1}, kC3{"C3", 3, 3}, kAC4{"AC4", 4, 3}, kC4{"C4", 4, 4};

// Every width from 1 to 2 vectors and a few past, padded and contiguous rows, every start
// offset mod 8 (the packed kernels and the AC4 merge mask depend on it).
template <class S, class D, class Call, class Gen, class Ref>
void over_layouts(const char* name, const Layout& l, Call call, Gen gen, Ref ref, std::initializer_list<int> widths = {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 33}) {
  for (int w : widths)
    for (int al = 0; al < 8; ++al) {
      const bool contiguous = al == 0;
      Image<S> src(w, 3, l.ch, contiguous ? 0 : 3 * int(sizeof(S)) + 1, contiguous ? kAbut : al);
      Image<D> dst(w, 3, l.ch, contiguous ? 0 : 5, contiguous ? kAbut : (al * 5) % 8);
      src.fill([&](int x, int y, int c) { return gen(x, y, c); }, l.used);
      ASSERT_EQ(call(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{w, 3}), kvrStatusOk) << name;
      ASSERT_TRUE(dst.check(l.used, [&](int x, int y, int c) { return ref(src.get(x, y, c)); }))
          << name << " " << l.name << " width " << w << " offset " << al;
    }
}

// Caller x87 words for the paths that must not depend on them: each rounding mode under each
// precision control (24, 53 and 64 bits), every exception masked.
inline std::vector<unsigned> caller_words() {
  std::vector<unsigned> w;
  for (unsigned pc : {0x0000u, 0x0200u, 0x0300u})
    for (unsigned rc : {0x0000u, 0x0400u, 0x0800u, 0x0C00u}) w.push_back(0x007Fu | pc | rc);
  return w;
}

// Boundary floats: signed zeros, denormals of both signs, the smallest normals, values near
// the overflow threshold, infinities, quiet and signalling NaNs of both signs.
inline std::vector<float> boundary_floats() {
  const uint32_t bits[] = {0x00000000u, 0x80000000u, 0x00000001u, 0x80000001u, 0x00400000u, 0x80400000u,
                           0x007FFFFFu, 0x807FFFFFu, 0x00800000u, 0x80800000u, 0x7F7FFFFFu, 0xFF7FFFFFu,
                           0x7F000000u, 0xFF000000u, 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00000u,
                           0x7F800001u, 0xFFBFFFFFu};
  std::vector<float> v;
  for (uint32_t b : bits) {
    float f;
    std::memcpy(&f, &b, 4);
    v.push_back(f);
  }
  return v;
}

#if defined(__x86_64__)
// Caller MXCSR values the SSE rows must neither depend on nor change: the default, each
// directed rounding, flush-to-zero with denormals-are-zero (alone and with chop), the inexact
// and invalid exceptions unmasked, and flags already raised by the caller.
constexpr unsigned kCallerCsrs[] = {0x1F80u, 0x3F80u, 0x5F80u, 0x7F80u, 0x9FC0u, 0xFFC0u, 0x0F00u, 0x1FA1u};
inline unsigned get_csr() {
  unsigned c;
  __asm__ __volatile__("stmxcsr %0" : "=m"(c));
  return c;
}
// under_csr: f() with MXCSR = csr; returns the MXCSR that f() left (the test's is restored).
template <class F> unsigned under_csr(unsigned csr, F f) {
  const unsigned saved = get_csr();
  set_csr(csr);
  f();
  const unsigned after = get_csr();
  set_csr(saved);
  return after;
}
#endif

// each_caller_csr: call() under every caller MXCSR above on x86_64 (once on x86, which has
// none), expecting the MXCSR handed back unchanged; then check(csr) looks at the results.
template <class Call, class Check> void each_caller_csr(Call call, Check check) {
#if defined(__x86_64__)
  for (unsigned csr : kCallerCsrs) {
    EXPECT_EQ(under_csr(csr, call), csr) << "MXCSR changed, caller 0x" << std::hex << csr;
    check(csr);
  }
#else
  call();
  check(0x1F80u);
#endif
}

}  // namespace kvrtest

#endif  // KVR_TESTS_KVRI_EXCHANGE_TYPED_H
