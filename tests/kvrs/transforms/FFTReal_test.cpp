// tests/kvrs/transforms/FFTReal_test.cpp: the real FFT and the Pack, Perm and CCS spectrum layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "kvrs.h"
#include "support/guard.h"
#include "tests/kvrs/transforms/fft_ref.h"

using kvrtest::Canary;
using kvrtest::cld;
using kvrtest::fft_tol;
using kvrtest::random_floats;
using kvrtest::ref_dft;
using kvrtest::rel_l2;

namespace {

using FwdFn = KvrStatus (*)(const Kvr32f*, Kvr32f*, const FFTSpec_R_32f*, Kvr8u*);
using InvFn = KvrStatus (*)(const Kvr32f*, Kvr32f*, const FFTSpec_R_32f*, Kvr8u*);

// The numeric values count: the reference test picks one layout for a big order by comparing
// int(lay) with order % 3, so Perm is 0, Pack 1 and CCS 2.
enum class L { Perm, Pack, CCS };
// Pairs a layout with its two transforms. Both function types have the same signature, which lets
// the argument test run forward and inverse through a single loop.
struct Layout {
  const char* name;
  L lay;
  FwdFn fwd;
  InvFn inv;
};
const Layout kLayouts[] = {
    {"Perm", L::Perm, kvrsFFTFwd_RToPerm_32f, kvrsFFTInv_PermToR_32f},
    {"Pack", L::Pack, kvrsFFTFwd_RToPack_32f, kvrsFFTInv_PackToR_32f},
    {"CCS", L::CCS, kvrsFFTFwd_RToCCS_32f, kvrsFFTInv_CCSToR_32f},
};

// Floats a spectrum of N reals takes in a layout.
size_t spectrum_len(L lay, size_t N) { return lay == L::CCS ? (N == 1 ? 2 : N + 2) : N; }

// X[0..N/2] of a layout.
std::vector<cld> from_layout(const float* s, L lay, size_t N) {
  // With N = 1, M is 0 and the result holds X[0] alone; the early return keeps X[M] from being
  // read from a word that layout does not have.
  const size_t M = N / 2;
  std::vector<cld> X(M + 1);
  X[0] = s[0];
  if (N == 1) return X;
  // The real value at N/2 sits at word 1 in Perm, at the last word in Pack and at word N in CCS.
  // For N = 8 these are s[1], s[7] and s[8].
  X[M] = lay == L::Perm ? s[1] : lay == L::Pack ? s[N - 1] : s[N];
  // Pack has nothing between X0 and X1, so its pairs start at word 1; Perm has XM there and CCS
  // the imaginary word of X0, so theirs start at word 2. For N = 4 in Pack, X1 is s[1], s[2] and
  // X2 is s[3].
  const size_t off = lay == L::Pack ? 1 : 2;
  for (size_t k = 1; k < M; ++k) X[k] = cld(s[off + 2 * (k - 1)], s[off + 2 * (k - 1) + 1]);
  return X;
}

// Inverse of from_layout, narrowing to float. The zero fill supplies the CCS imaginary words 1 and
// N + 1, which no later line sets.
std::vector<float> to_layout(const std::vector<cld>& X, L lay, size_t N) {
  std::vector<float> s(spectrum_len(lay, N), 0.0f);
  const size_t M = N / 2;
  s[0] = float(X[0].real());
  if (N == 1) return s;
  const float rm = float(X[M].real());
  if (lay == L::Perm) s[1] = rm;
  if (lay == L::Pack) s[N - 1] = rm;
  if (lay == L::CCS) s[N] = rm;
  const size_t off = lay == L::Pack ? 1 : 2;
  // Runs over 1..M-1, so it does nothing for N = 2, where X0 and X1 are the whole spectrum.
  for (size_t k = 1; k < M; ++k) s[off + 2 * (k - 1)] = float(X[k].real()), s[off + 2 * (k - 1) + 1] = float(X[k].imag());
  return s;
}

// Factor a transform applies to the plain unnormalised sum. With order 3 and kvrNormFwdByN the
// forward factor is 0.125 and the inverse factor 1; kvrNormBySqrtN gives 1/sqrt(8) both ways.
long double expected_scale(int flag, int order, bool inv) {
  const long double N = std::ldexp(1.0L, order);
  if (flag == kvrNormBySqrtN) return 1 / sqrtl(N);
  if ((flag == kvrNormFwdByN && !inv) || (flag == kvrNormInvByN && inv)) return 1 / N;
  return 1;
}

int top_order() {
#if defined(__SANITIZE_ADDRESS__)
  return 20;
#elif defined(KVR_HAVE_FFTW)
  return 22;
#else
  return 20;
#endif
}

// Owns one real record for a scope, so a failing ASSERT that leaves the test early still frees it.
// The constructor uses EXPECT because ASSERT expands to a return with a value and cannot be used
// in a constructor.
struct RealRecord {
  FFTSpec_R_32f* p = nullptr;
  RealRecord(int order, int flag) { EXPECT_EQ(kvrsFFTInitAlloc_R_32f(&p, order, flag, 0), kvrStatusOk); }
  ~RealRecord() { kvrsFFTFree_R_32f(p); }
};

// Index-to-complex adaptors for rel_l2. They hold bare pointers, so the vector behind them must
// outlive the call.
struct CplxOf {
  const std::vector<cld>* v;
  std::complex<long double> operator()(size_t k) const { return (*v)[k]; }
};
struct RealOf {
  const float* v;
  std::complex<float> operator()(size_t k) const { return {v[k], 0.0f}; }
};

}  // namespace

TEST(FFTReal, SmallExamples) {
  {
    RealRecord s(1, kvrNormNone);
    const float x[2] = {1, 2};
    float perm[2], pack[2], ccs[4], y[2];
    ASSERT_EQ(kvrsFFTFwd_RToPerm_32f(x, perm, s.p, nullptr), kvrStatusOk);
    ASSERT_EQ(kvrsFFTFwd_RToPack_32f(x, pack, s.p, nullptr), kvrStatusOk);
    ASSERT_EQ(kvrsFFTFwd_RToCCS_32f(x, ccs, s.p, nullptr), kvrStatusOk);
    // X0 = 1 + 2 = 3 and X1 = 1 - 2 = -1; both are real, so Perm and Pack coincide and CCS adds a
    // zero after each.
    EXPECT_EQ(std::vector<float>(perm, perm + 2), (std::vector<float>{3, -1}));
    EXPECT_EQ(std::vector<float>(pack, pack + 2), (std::vector<float>{3, -1}));
    EXPECT_EQ(std::vector<float>(ccs, ccs + 4), (std::vector<float>{3, 0, -1, 0}));
    ASSERT_EQ(kvrsFFTInv_PermToR_32f(perm, y, s.p, nullptr), kvrStatusOk);
    // Without normalisation the round trip returns N times the input: 3 - 1 = 2 and 3 + 1 = 4.
    EXPECT_EQ(std::vector<float>(y, y + 2), (std::vector<float>{2, 4}));
  }
  {
    RealRecord s(1, kvrNormInvByN);
    const float X[2] = {3, -1};
    float y[2];
    ASSERT_EQ(kvrsFFTInv_PackToR_32f(X, y, s.p, nullptr), kvrStatusOk);
    EXPECT_EQ(std::vector<float>(y, y + 2), (std::vector<float>{1, 2}));
  }
  {
    RealRecord s(2, kvrNormNone);
    // A unit impulse has X0 = X1 = X2 = 1, so the three results differ purely in where the zero
    // imaginary part of X1 lands: word 3 in Perm, 2 in Pack, 3 in CCS.
    const float x[4] = {1, 0, 0, 0};
    float perm[4], pack[4], ccs[6];
    ASSERT_EQ(kvrsFFTFwd_RToPerm_32f(x, perm, s.p, nullptr), kvrStatusOk);
    ASSERT_EQ(kvrsFFTFwd_RToPack_32f(x, pack, s.p, nullptr), kvrStatusOk);
    ASSERT_EQ(kvrsFFTFwd_RToCCS_32f(x, ccs, s.p, nullptr), kvrStatusOk);
    EXPECT_EQ(std::vector<float>(perm, perm + 4), (std::vector<float>{1, 1, 1, 0}));
    EXPECT_EQ(std::vector<float>(pack, pack + 4), (std::vector<float>{1, 1, 0, 1}));
    EXPECT_EQ(std::vector<float>(ccs, ccs + 6), (std::vector<float>{1, 0, 1, 0, 1, 0}));
  }
  for (int flag : {kvrNormNone, kvrNormFwdByN, kvrNormBySqrtN}) {  // N = 1: the scale is 1
    RealRecord s(0, flag);
    const float x = -1.5f;
    // The 9s prove that the forward CCS transform writes its second word as 0 even for a single
    // point.
    float ccs[2] = {9, 9}, y = 0;
    ASSERT_EQ(kvrsFFTFwd_RToCCS_32f(&x, ccs, s.p, nullptr), kvrStatusOk);
    EXPECT_TRUE(ccs[0] == x && ccs[1] == 0);
    for (const Layout& l : kLayouts) {
      // One CCS buffer serves all three inverses, since for N = 1 the single value is in word 0 of
      // each layout.
      ASSERT_EQ(l.inv(ccs, &y, s.p, nullptr), kvrStatusOk);
      EXPECT_EQ(y, x) << l.name;
    }
  }
}

TEST(FFTReal, ChecksRecordThenTagThenSourceThenDestination) {
  RealRecord s(5, kvrNormNone);
  FFTSpec_C_32fc* c = nullptr;
  ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&c, 5, kvrNormNone, 0), kvrStatusOk);
  // Same order and flag as the real record, so the record kind is what the transforms must notice.
  const auto wrong = reinterpret_cast<const FFTSpec_R_32f*>(c);
  // 34 floats is the CCS length for order 5 (32 + 2), enough for the other layouts too.
  std::vector<float> x(34, 1.0f), y(34, 9.0f);
  for (const Layout& l : kLayouts)
    for (FwdFn fn : {l.fwd, static_cast<FwdFn>(l.inv)}) {
      EXPECT_EQ(fn(x.data(), y.data(), nullptr, nullptr), kvrStatusNullPointer);
      // Data pointers are null as well, so getting the mismatch status shows that the tag is
      // tested before the data.
      EXPECT_EQ(fn(nullptr, nullptr, wrong, nullptr), kvrStatusSpecMismatch);
      EXPECT_EQ(fn(nullptr, y.data(), s.p, nullptr), kvrStatusNullPointer);
      EXPECT_EQ(fn(x.data(), nullptr, s.p, nullptr), kvrStatusNullPointer);
    }
  EXPECT_EQ(y, std::vector<float>(34, 9.0f));
  kvrsFFTFree_C_32fc(c);
}

// Forward into every layout against the reference spectrum, and the inverse from every layout of a
// float spectrum against the reference inverse of the same values, for every order and flag.
TEST(FFTReal, MatchesReferenceAtEveryOrderLayoutAndFlag) {
  const int flags[4] = {kvrNormNone, kvrNormFwdByN, kvrNormInvByN, kvrNormBySqrtN};
  for (int order = 0; order <= top_order(); ++order) {
    const size_t N = size_t(1) << order, M = N / 2;
    const std::vector<float> x = random_floats(N, 700 + order);
    std::vector<cld> xc(N);
    for (size_t k = 0; k < N; ++k) xc[k] = x[k];
    std::vector<cld> X = ref_dft(xc, false);
    // The input is real, so bins above N/2 are conjugates of those kept here and the layouts do
    // not store them.
    X.resize(M + 1);
    // The inverse input: the float spectrum (Hermitian, X0 and XM real) and its exact inverse.
    std::vector<cld> Xf(N);
    // Narrowing happens before the reference inverse is computed, so both sides start from
    // identical values and the rounding of the spectrum is not counted as transform error.
    for (size_t k = 0; k <= M; ++k) Xf[k] = cld(float(X[k].real()), (k == 0 || k == M) ? 0.0f : float(X[k].imag()));
    // Rebuilds the upper half by symmetry; for N = 8, bin 5 is the conjugate of bin 3.
    for (size_t k = M + 1; k < N; ++k) Xf[k] = std::conj(Xf[N - k]);
    const std::vector<cld> xInv = ref_dft(Xf, true);
    const bool big = order > 16;
    for (int fi = 0; fi < 4; ++fi) {
      // Above order 16 one flag and one layout run per order: 17 takes kvrNormFwdByN with CCS, 18
      // kvrNormInvByN with Perm, 19 kvrNormBySqrtN with Pack.
      if (big && fi != order % 4) continue;
      RealRecord s(order, flags[fi]);
      for (const Layout& l : kLayouts) {
        if (big && int(l.lay) != order % 3) continue;
        // The -7 fill makes a word the transform fails to write show up as error.
        std::vector<float> y(spectrum_len(l.lay, N), -7.0f);
        ASSERT_EQ(l.fwd(x.data(), y.data(), s.p, nullptr), kvrStatusOk);
        const std::vector<cld> got = from_layout(y.data(), l.lay, N);
        EXPECT_LE(rel_l2(CplxOf{&got}, X, expected_scale(flags[fi], order, false)), fft_tol(order))
            << l.name << " order " << order << " flag " << flags[fi];
        const std::vector<float> in = to_layout(Xf, l.lay, N);
        std::vector<float> r(N, -7.0f);
        ASSERT_EQ(l.inv(in.data(), r.data(), s.p, nullptr), kvrStatusOk);
        EXPECT_LE(rel_l2(RealOf{r.data()}, xInv, expected_scale(flags[fi], order, true)), fft_tol(order))
            << l.name << " inverse order " << order << " flag " << flags[fi];
      }
    }
  }
}

// Forward then inverse with kvrNormInvByN returns the input, small and large paths alike.
TEST(FFTReal, RoundTripsInEveryLayout) {
  for (int order : {0, 1, 2, 3, 4, 5, 8, 11, 12, 13, 15, 19}) {
    if (order > top_order()) continue;
    const size_t N = size_t(1) << order;
    const std::vector<float> x = random_floats(N, 900 + order);
    std::vector<cld> xc(N);
    for (size_t k = 0; k < N; ++k) xc[k] = x[k];
    RealRecord s(order, kvrNormInvByN);
    for (const Layout& l : kLayouts) {
      std::vector<float> y(spectrum_len(l.lay, N)), r(N);
      ASSERT_EQ(l.fwd(x.data(), y.data(), s.p, nullptr), kvrStatusOk);
      ASSERT_EQ(l.inv(y.data(), r.data(), s.p, nullptr), kvrStatusOk);
      // The tolerance is doubled because the errors of two transforms add up.
      EXPECT_LE(rel_l2(RealOf{r.data()}, xc, 1), 2 * fft_tol(order)) << l.name << " " << order;
    }
  }
}

// Each forward transform writes exactly its layout's length (N + 2 for CCS, 2 when N = 1) and the
// inverse exactly N floats; in place (pSrc = pDst) gives the same bits as out of place.
TEST(FFTReal, WritesExactlyTheLayoutAndWorksInPlace) {
  for (int order : {0, 1, 2, 3, 4, 6, 12, 14}) {
    const size_t N = size_t(1) << order;
    const std::vector<float> x = random_floats(N, 1100 + order);
    RealRecord s(order, kvrNormBySqrtN);
    for (const Layout& l : kLayouts) {
      const size_t len = spectrum_len(l.lay, N);
      Canary<Kvr32f> y(len, 4);
      ASSERT_EQ(l.fwd(x.data(), y.data(), s.p, nullptr), kvrStatusOk);
      EXPECT_TRUE(y.intact()) << l.name << " " << order;
      const std::vector<float> out(y.data(), y.data() + len);
      // In place the buffer needs the full layout length, though the input fills N floats. For CCS
      // the last two stay 5 until the transform writes them, and the comparison with out would
      // expose them.
      std::vector<float> io(len, 5.0f);
      std::copy(x.begin(), x.end(), io.begin());
      ASSERT_EQ(l.fwd(io.data(), io.data(), s.p, nullptr), kvrStatusOk);
      EXPECT_EQ(io, out) << l.name << " forward in place " << order;

      Canary<Kvr32f> r(N, 8);
      ASSERT_EQ(l.inv(out.data(), r.data(), s.p, nullptr), kvrStatusOk);
      EXPECT_TRUE(r.intact()) << l.name << " " << order;
      const std::vector<float> back(r.data(), r.data() + N);
      std::vector<float> io2 = out;
      ASSERT_EQ(l.inv(io2.data(), io2.data(), s.p, nullptr), kvrStatusOk);
      // For CCS io2 is two floats longer than the real result, so the comparison stops at N.
      EXPECT_EQ(std::vector<float>(io2.begin(), io2.begin() + N), back) << l.name << " inverse in place " << order;
    }
  }
}

// The imaginary words of X0 and XM (1 and N + 1) of a CCS spectrum are never read.
TEST(FFTReal, CcsToRIgnoresTheZeroImaginaryWords) {
  for (int order : {1, 2, 3, 4, 7, 12}) {
    const size_t N = size_t(1) << order;
    RealRecord s(order, kvrNormNone);
    // Any N + 2 floats serve as a CCS spectrum once the two imaginary words are zero; no forward
    // transform is needed.
    std::vector<float> X = random_floats(N + 2, 1300 + order);
    X[1] = X[N + 1] = 0;
    std::vector<float> want(N), got(N);
    ASSERT_EQ(kvrsFFTInv_CCSToR_32f(X.data(), want.data(), s.p, nullptr), kvrStatusOk);
    // A NaN that entered the arithmetic would spread to the output, and NaN compares unequal to
    // everything, so the equality below would fail.
    X[1] = X[N + 1] = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(kvrsFFTInv_CCSToR_32f(X.data(), got.data(), s.p, nullptr), kvrStatusOk);
    EXPECT_EQ(got, want) << order;
  }
}
