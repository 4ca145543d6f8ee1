// tests/kvrs/transforms/DCT_test.cpp: kvrsDCT records, the five methods and their boundaries, the
// orthonormal DCT-II and DCT-III against a long double sum (and FFTW's REDFT10/01 on x86_64).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "kvrs.h"
#include "kvrs/transforms/dft_record.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/same_bits.h"
#include "tests/kvrs/transforms/dft_ref.h"
#include "tests/kvrs/transforms/fft_ref.h"

using kvrtest::any_dct;
using kvrtest::any_tol;
using kvrtest::random_floats;
using kvrtest::rel_err;

namespace {

// A forward and an inverse record of one length and hint, released at the end of the scope.
struct Recs {
  DCTFwdSpec_32f* fwd = nullptr;
  DCTInvSpec_32f* inv = nullptr;
  Recs(int N, KvrHint hint) {
    EXPECT_EQ(kvrsDCTFwdInitAlloc_32f(&fwd, N, hint), kvrStatusOk) << N;
    EXPECT_EQ(kvrsDCTInvInitAlloc_32f(&inv, N, hint), kvrStatusOk) << N;
  }
  ~Recs() {
    if (fwd) kvrsDCTFwdFree_32f(fwd);
    if (inv) kvrsDCTInvFree_32f(inv);
  }
  const kvr::DctRecord* f(bool inverse) const {
    return inverse ? reinterpret_cast<const kvr::DctRecord*>(inv) : reinterpret_cast<const kvr::DctRecord*>(fwd);
  }
  std::vector<float> run(bool inverse, const std::vector<float>& x, bool inplace = false, Kvr8u* buf = nullptr) const {
    std::vector<float> in = x, out(x.size(), -7.0f);
    float* dst = inplace ? in.data() : out.data();
    EXPECT_EQ(inverse ? kvrsDCTInv_32f(in.data(), dst, inv, buf) : kvrsDCTFwd_32f(in.data(), dst, fwd, buf),
              kvrStatusOk);
    if (!inplace) {
      EXPECT_EQ(in, x) << "source changed";
    }
    return inplace ? in : out;
  }
};

// The bound for a record's method. The power-of-two recursion divides by 2 cos((2i+1) pi / 2m), which
// reaches about m/pi at the deepest level, so its rounding errors grow near sqrt(N) rather than
// log2 N (measured: about 12 float units at N = 128, 73 at N = 4096); the other methods keep the
// general bound.
double tol_of(const kvr::DctRecord* r) {
  const double N = r->length;
  if (r->pow2 && !r->fftMethod) return 1.5 * (4.0 + std::log2(N) + std::sqrt(N)) * 0x1p-24;
  return any_tol(size_t(N));
}

std::vector<long double> wide(const std::vector<float>& v) { return std::vector<long double>(v.begin(), v.end()); }

}  // namespace

TEST(DCTRecord, InitChecksInOrderAndWritesOnlyOnSuccess) {
  DCTFwdSpec_32f* const fs = reinterpret_cast<DCTFwdSpec_32f*>(uintptr_t(0x1230));
  DCTInvSpec_32f* const is = reinterpret_cast<DCTInvSpec_32f*>(uintptr_t(0x1230));
  for (int N : {0, -1, -1000}) {
    DCTFwdSpec_32f* f = fs;
    DCTInvSpec_32f* i = is;
    EXPECT_EQ(kvrsDCTFwdInitAlloc_32f(nullptr, N, 0), kvrStatusNullPointer);
    EXPECT_EQ(kvrsDCTInvInitAlloc_32f(nullptr, N, 0), kvrStatusNullPointer);
    EXPECT_EQ(kvrsDCTFwdInitAlloc_32f(&f, N, 0), kvrStatusBadSize);
    EXPECT_EQ(kvrsDCTInvInitAlloc_32f(&i, N, 0), kvrStatusBadSize);
    EXPECT_EQ(f, fs);
    EXPECT_EQ(i, is);
  }
}

// The method by N and hint, on both sides of every boundary, with the buffer sizes by method.
TEST(DCTRecord, MethodBoundariesAndBufferSizes) {
  enum Method { kSmall, kRecursion, kFft, kDirect, kChirp };
  struct Case { int N; KvrHint hint; Method m; int M; };
  const Case cases[] = {
      {1, 2, kSmall, 0},          {2, 0, kSmall, 0},        {3, 2, kDirect, 0},        {4, 1, kSmall, 0},
      {5, 0, kDirect, 0},         {6, 0, kDirect, 0},       {7, 0, kDirect, 0},        {8, 2, kSmall, 0},
      {9, 0, kDirect, 0},         {16, 2, kRecursion, 0},   {32, 0, kRecursion, 0},    {100, 0, kDirect, 0},
      {101, 0, kChirp, 256},      {102, 2, kChirp, 256},    {129, 0, kChirp, 512},     {512, 2, kRecursion, 0},
      {1024, 0, kRecursion, 0},   {1024, 1, kRecursion, 0}, {1024, 2, kFft, 0},        {4096, 2, kFft, 0},
      {1000, 2, kChirp, 2048}};
  for (const Case& c : cases) {
    Recs r(c.N, c.hint);
    for (bool inv : {false, true}) {
      const kvr::DctRecord* f = r.f(inv);
      const std::string what = "N=" + std::to_string(c.N) + " hint=" + std::to_string(c.hint);
      EXPECT_EQ(f->tag, inv ? kvrTagDctInv32f : kvrTagDctFwd32f);
      EXPECT_EQ(f->small, c.m == kSmall) << what;
      EXPECT_EQ(f->pow2, c.m == kRecursion || c.m == kFft) << what;
      EXPECT_EQ(f->fftMethod, c.m == kFft) << what;
      EXPECT_EQ(f->chirpMethod, c.m == kChirp) << what;
      EXPECT_EQ(f->chirpLen, c.M) << what;
      EXPECT_EQ(f->cosTab != nullptr, c.m == kDirect) << what;
      EXPECT_EQ(f->factorTab != nullptr, c.m == kRecursion) << what;
      EXPECT_EQ(f->realFft != nullptr, c.m == kFft) << what;
      EXPECT_EQ(f->twiddle != nullptr, c.m == kFft || c.m == kChirp) << what;
      EXPECT_EQ(f->recomb != nullptr && f->chirp != nullptr && f->chirpFft != nullptr, c.m == kChirp) << what;
      int want = 0;
      if (c.m == kRecursion || c.m == kDirect) want = 4 * c.N + 16;
      if (c.m == kFft || c.m == kChirp) {
        const int len = c.m == kFft ? 2 * c.N : c.M;
        int order = 0;
        while ((1 << order) < len) ++order;
        int fb = 0;
        if (c.m == kFft) {
          FFTSpec_R_32f* fr = nullptr;
          ASSERT_EQ(kvrsFFTInitAlloc_R_32f(&fr, order, kvrNormNone, 0), kvrStatusOk);
          kvrsFFTGetBufSize_R_32f(fr, &fb);
          kvrsFFTFree_R_32f(fr);
          want = 8 * c.N + 16 + fb;
        } else {
          FFTSpec_C_32fc* fc = nullptr;
          ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&fc, order, kvrNormNone, 0), kvrStatusOk);
          kvrsFFTGetBufSize_C_32fc(fc, &fb);
          kvrsFFTFree_C_32fc(fc);
          want = 8 * c.M + 16 + fb;
        }
      }
      int size = -1;
      const KvrStatus st = inv ? kvrsDCTInvGetBufSize_32f(r.inv, &size) : kvrsDCTFwdGetBufSize_32f(r.fwd, &size);
      EXPECT_EQ(st, kvrStatusOk);
      EXPECT_EQ(size, want) << what;
      if (c.N == 16) {
        EXPECT_EQ(size, 80);
      }
      if (c.m == kSmall) {
        EXPECT_EQ(f->firstScale, 0.0f);
      } else {
        EXPECT_EQ(f->firstScale, float(1 / sqrtl(c.N))) << what;
        EXPECT_NEAR(f->otherScale, sqrtl(2.0L / c.N), 2e-7 * sqrtl(2.0L / c.N)) << what;
      }
    }
  }
}

TEST(DCTRecord, FreeSizeAndTransformRefuseNullAndTheOtherDirection) {
  Recs r(12, 0);
  std::vector<float> x(12, 1.0f), y(12, -7.0f);
  const std::vector<float> y0 = y;
  int size = -3;
  const auto* asInv = reinterpret_cast<const DCTInvSpec_32f*>(r.fwd);
  const auto* asFwd = reinterpret_cast<const DCTFwdSpec_32f*>(r.inv);
  struct Case { const char* what; KvrStatus got, want; };
  const Case cases[] = {
      {"fwd free null", kvrsDCTFwdFree_32f(nullptr), kvrStatusNullPointer},
      {"inv free null", kvrsDCTInvFree_32f(nullptr), kvrStatusNullPointer},
      {"fwd free inverse record", kvrsDCTFwdFree_32f(const_cast<DCTFwdSpec_32f*>(asFwd)), kvrStatusSpecMismatch},
      {"inv free forward record", kvrsDCTInvFree_32f(const_cast<DCTInvSpec_32f*>(asInv)), kvrStatusSpecMismatch},
      {"size null size", kvrsDCTFwdGetBufSize_32f(r.fwd, nullptr), kvrStatusNullPointer},
      {"size null record", kvrsDCTInvGetBufSize_32f(nullptr, &size), kvrStatusNullPointer},
      {"size wrong tag", kvrsDCTInvGetBufSize_32f(asInv, &size), kvrStatusSpecMismatch},
      {"fwd null record", kvrsDCTFwd_32f(x.data(), y.data(), nullptr, nullptr), kvrStatusNullPointer},
      {"fwd wrong tag, null src", kvrsDCTFwd_32f(nullptr, y.data(), asFwd, nullptr), kvrStatusSpecMismatch},
      {"fwd null src", kvrsDCTFwd_32f(nullptr, y.data(), r.fwd, nullptr), kvrStatusNullPointer},
      {"fwd null dst", kvrsDCTFwd_32f(x.data(), nullptr, r.fwd, nullptr), kvrStatusNullPointer},
      {"inv wrong tag", kvrsDCTInv_32f(x.data(), y.data(), asInv, nullptr), kvrStatusSpecMismatch},
      {"inv null src", kvrsDCTInv_32f(nullptr, y.data(), r.inv, nullptr), kvrStatusNullPointer},
      {"inv null dst", kvrsDCTInv_32f(x.data(), nullptr, r.inv, nullptr), kvrStatusNullPointer},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_EQ(size, -3);
  EXPECT_EQ(y, y0);
}

TEST(DCTReference, PlainSumAgreesWithFftw) {
#ifdef KVR_HAVE_FFTW
  for (int N : {1, 2, 5, 16, 101, 1000}) {
    const std::vector<long double> x = wide(random_floats(size_t(N), uint32_t(N)));
    for (bool inv : {false, true}) EXPECT_LT(rel_err(kvrtest::naive_dct(x, inv), any_dct(x, inv)), 1e-14) << N;
  }
#else
  GTEST_SKIP() << "FFTW is the x86_64 reference";
#endif
}

// Every length to 300 and long ones (each power of two with hint 0 and hint 2), both directions,
// in place and out of place.
TEST(DCT, MatchesReferenceAtEveryLength) {
  std::vector<int> lengths;
  for (int n = 1; n <= 300; ++n) lengths.push_back(n);
  for (int n : {512, 1000, 1024, 1920, 2048, 4096, 4097}) lengths.push_back(n);
  for (int N : lengths) {
    const std::vector<float> x = random_floats(size_t(N), uint32_t(N) + 9);
    const std::vector<long double> fwd = any_dct(wide(x), false), inv = any_dct(wide(x), true);
    for (KvrHint hint : {kvrHintNone, kvrHintAccurate}) {
      if (hint == kvrHintAccurate && (N & (N - 1))) continue;
      Recs r(N, hint);
      for (bool isInv : {false, true}) {
        const bool inplace = (N + isInv) & 1;
        EXPECT_LT(rel_err(wide(r.run(isInv, x, inplace)), isInv ? inv : fwd), tol_of(r.f(isInv)))
            << "N=" << N << " hint=" << hint << " inv=" << isInv;
      }
    }
  }
}

TEST(DCT, RoundTripsAndConstantsThroughEveryMethod) {
  for (int N : {1, 2, 3, 4, 8, 16, 32, 100, 101, 102, 129, 512, 1024, 1920}) {
    for (KvrHint hint : {kvrHintNone, kvrHintAccurate}) {
      Recs r(N, hint);
      const std::vector<float> x = random_floats(size_t(N), 5);
      EXPECT_LT(rel_err(wide(r.run(true, r.run(false, x))), wide(x)), 2 * tol_of(r.f(false))) << N;
      // A constant v: X(0) = v sqrt(N), the rest near 0.
      const std::vector<float> c(size_t(N), 0.75f);
      const std::vector<float> X = r.run(false, c);
      EXPECT_NEAR(X[0], 0.75 * std::sqrt(double(N)), 4e-7 * std::sqrt(double(N))) << N;
      for (int k = 1; k < N; ++k) EXPECT_NEAR(X[size_t(k)], 0.0, 4e-6) << N << " " << k;
    }
  }
}

// N = 1024 through the real FFT (hint 2) and the recursion (hint 0) agree within float rounding.
TEST(DCT, FftMethodAgreesWithTheRecursion) {
  Recs a(1024, kvrHintAccurate), b(1024, kvrHintNone);
  ASSERT_EQ(a.f(false)->fftMethod, 1);
  ASSERT_EQ(b.f(false)->fftMethod, 0);
  const std::vector<float> x = random_floats(1024, 21);
  for (bool inv : {false, true}) EXPECT_LT(rel_err(wide(a.run(inv, x)), wide(b.run(inv, x))), tol_of(b.f(inv)));
}

// Unnormalised kernels against the plain sums: the eight-point graph with its two constant sets,
// the recursion's factor table, and the direct sums with the middle sample of odd lengths.
TEST(DCTKernels, EightPointGraphsAndFactorTable) {
  const std::vector<float> x = {1.5f, -2.0f, 0.25f, 3.0f, -1.0f, 0.5f, 2.0f, -0.75f};
  std::vector<long double> sums(8), inv(8);
  for (int k = 0; k < 8; ++k)
    for (int n = 0; n < 8; ++n) {
      const long double c = cosl(kvrtest::kPi * (2 * n + 1) * k / 16);
      sums[size_t(k)] += x[size_t(n)] * c;
      inv[size_t(n)] += x[size_t(k)] * c;
    }
  std::vector<float> y(8);
  kvr::kvrs_sDct8Fwd_32f(x.data(), y.data(), kvr::kDct8Unnormalised);
  EXPECT_LT(rel_err(wide(y), sums), 1e-6);
  kvr::kvrs_sDct8Inv_32f(x.data(), y.data(), kvr::kDct8Unnormalised);
  EXPECT_LT(rel_err(wide(y), inv), 1e-6);
  float* f = kvr::kvrs_createTabDct_Pow2_32f(64);
  ASSERT_NE(f, nullptr);
  int at = 0;
  for (int m = 64; m >= 16; m /= 2)
    for (int i = 0; i < m / 2; ++i, ++at)
      EXPECT_NEAR(f[at], 0.5L / cosl((2 * i + 1) * kvrtest::kPi / (2 * m)), 1e-7 * f[at]) << m << " " << i;
  EXPECT_EQ(at, 64 - 8);
  kvrsFree(f);
  // N = 3: C(2) = x0 cos(pi/3) - x1 + x2 cos(5 pi/3), the middle sample entering with sign -1.
  float* cs = kvr::kvrs_createTabDct_Dir_32f(3);
  float buf[3], C[3];
  const float v[3] = {2.0f, 1.0f, 4.0f};
  kvr::kvrs_sDctFwd_Dir_32f(v, C, 3, cs, buf);
  EXPECT_NEAR(C[2], 2.0 * 0.5 - 1.0 + 4.0 * 0.5, 1e-6);
  EXPECT_EQ(C[0], 7.0f);
  kvrsFree(cs);
}

namespace {
// A plain model of the halving recursion for powers of two, written from its identities: every
// stored value is one long double expression rounded to float through memory. The library must give
// the same bits, so its accuracy (which falls off near sqrt(N): the weights 0.5/cos((2i+1) pi/2m)
// grow to about m/pi, and the float factor table and graph constants feed the cancellations in
// B(k) + B(k+1)) is that of the factorisation itself, not of the code.
using LD = long double;
float f32(LD v) {
  volatile float f = float(v);
  return f;
}
const LD kK1 = 0.69351995f, kK2 = 0.923879504f, kK3 = 0.587937772f, kK4 = 0.707106769f, kK5 = 0.392847478f,
         kK6 = 0.382683426f, kK7 = 0.13794969f, kRt2 = 1.41421354f;

std::vector<float> graph_fwd(const std::vector<float>& x) {
  const LD s07 = LD(x[0]) + x[7], s16 = LD(x[1]) + x[6], s25 = LD(x[2]) + x[5], s34 = LD(x[3]) + x[4];
  const LD d07 = LD(x[0]) - x[7], d16 = LD(x[1]) - x[6], d25 = LD(x[2]) - x[5], d34 = LD(x[3]) - x[4];
  const LD e0 = s07 + s34, e1 = s07 - s34, e2 = s16 + s25, e3 = s16 - s25;
  const LD t = kRt2 * d34, u = kRt2 * d07, p = d16 - d25, q = d16 + d25;
  const LD a = q + u, b = p + t, c = u - q, e = t - p;
  return {f32(e0 + e2),           f32(kK1 * a + kK7 * b), f32(kK2 * e1 + kK6 * e3), f32(kK3 * c - kK5 * e),
          f32(kK4 * (e0 - e2)),   f32(kK5 * c + kK3 * e), f32(kK6 * e1 - kK2 * e3), f32(kK7 * a - kK1 * b)};
}

std::vector<float> graph_inv(const std::vector<float>& X) {
  const LD A = kK1 * X[1] + kK7 * X[7], B = kK7 * X[1] - kK1 * X[7];
  const LD C = kK5 * X[5] + kK3 * X[3], D = kK3 * X[5] - kK5 * X[3];
  const LD f = A - C, g = (B - D) + f, w = kRt2 * (A + C), l = f - (B - D), m = kRt2 * (B + D);
  const LD P = X[0] + kK4 * X[4], Q = X[0] - kK4 * X[4], E = kK2 * X[2] + kK6 * X[6], F = kK6 * X[2] - kK2 * X[6];
  return {f32((E + P) + w), f32((F + Q) + g), f32((Q - F) + l), f32((P - E) + m),
          f32((P - E) - m), f32((Q - F) - l), f32((F + Q) - g), f32((E + P) - w)};
}

// C(2k) from the DCT of the sums; C(2k+1) = H(k) + H(k+1), H the DCT of the weighted differences.
std::vector<float> halving_fwd(const std::vector<float>& x, const float* f) {
  const size_t N = x.size(), h = N / 2;
  std::vector<float> s(h), d(h), y(N);
  for (size_t n = 0; n < h; ++n) {
    s[n] = f32(LD(x[n]) + x[N - 1 - n]);
    d[n] = f32((LD(x[n]) - x[N - 1 - n]) * f[n]);
  }
  s = h == 8 ? graph_fwd(s) : halving_fwd(s, f + h);
  d = h == 8 ? graph_fwd(d) : halving_fwd(d, f + h);
  for (size_t k = 0; k + 1 < h; ++k) d[k] = f32(LD(d[k]) + d[k + 1]);
  for (size_t k = 0; k < h; ++k) y[2 * k] = s[k], y[2 * k + 1] = d[k];
  return y;
}

// The transpose: the even inputs through the inverse of half length, the weighted odd ones through
// the forward of half length (the odd-odd cosine matrix is symmetric).
std::vector<float> halving_inv(const std::vector<float>& Y, const float* f) {
  const size_t N = Y.size(), h = N / 2;
  std::vector<float> g(h), o(h), x(N);
  for (size_t k = 0; k < h; ++k) g[k] = Y[2 * k], o[k] = f32(LD(Y[2 * k + 1]) * f[k]);
  g = h == 8 ? graph_inv(g) : halving_inv(g, f + h);
  o = h == 8 ? graph_fwd(o) : halving_fwd(o, f + h);
  for (size_t k = 0; k + 1 < h; ++k) o[k] = f32(LD(o[k]) + o[k + 1]);
  for (size_t n = 0; n < h; ++n) x[n] = f32(LD(g[n]) + o[n]), x[N - 1 - n] = f32(LD(g[n]) - o[n]);
  return x;
}
}  // namespace

// The exported transforms with hint 0 on powers of two from 16: the model's sums, scaled by the
// record's two words (1/sqrt(N) and that times the float sqrt(2)), bit for bit.
TEST(DCT, RecursionIsTheHalvingFactorisationBitForBit) {
  for (int N : {16, 32, 64, 256, 1024, 4096}) {
    Recs r(N, kvrHintNone);
    ASSERT_EQ(r.f(false)->pow2, 1);
    ASSERT_EQ(r.f(false)->fftMethod, 0);
    const float* f = r.f(false)->factorTab;
    const LD c0 = 1.0L / sqrtl(LD(N));
    const float first = f32(c0), other = f32(c0 * LD(1.4142135381698608));
    EXPECT_EQ(r.f(false)->firstScale, first) << N;
    EXPECT_EQ(r.f(true)->otherScale, other) << N;
    const std::vector<float> x = random_floats(size_t(N), uint32_t(N) + 31);
    std::vector<float> want = halving_fwd(x, f);
    for (size_t k = 0; k < want.size(); ++k) want[k] = f32(LD(want[k]) * (k ? other : first));
    EXPECT_EQ(r.run(false, x), want) << "forward N=" << N;
    std::vector<float> pre(x);
    for (size_t k = 0; k < pre.size(); ++k) pre[k] = f32(LD(pre[k]) * (k ? other : first));
    EXPECT_EQ(r.run(true, x), halving_inv(pre, r.f(true)->factorTab)) << "inverse N=" << N;
  }
}

// Source and destination as one array, in both directions and through every method (the sweep
// above runs the forward in place only at odd lengths): the bits of the out-of-place call.
TEST(DCT, InPlaceGivesTheBitsOfOutOfPlace) {
  struct Case { int N; KvrHint hint; };
  for (const Case& c : {Case{2, 0}, Case{8, 0}, Case{6, 0}, Case{100, 0}, Case{16, 0}, Case{64, 0}, Case{102, 0},
                        Case{1000, 0}, Case{1024, 0}, Case{1024, kvrHintAccurate}}) {
    Recs r(c.N, c.hint);
    const std::vector<float> x = random_floats(size_t(c.N), uint32_t(c.N) + 3);
    for (bool inv : {false, true}) EXPECT_EQ(r.run(inv, x, true), r.run(inv, x, false)) << c.N << " " << inv;
  }
}

// A caller's buffer at an odd address, exactly the reported size, flush against a guard page.
TEST(DCT, CallerBufferAtAnOddAddressOfExactlyTheSize) {
  for (int N : {5, 16, 101, 1000, 2048}) {
    Recs r(N, kvrHintAccurate);
    const std::vector<float> x = random_floats(size_t(N), 4);
    for (bool inv : {false, true}) {
      int size = 0;
      if (inv)
        kvrsDCTInvGetBufSize_32f(r.inv, &size);
      else
        kvrsDCTFwdGetBufSize_32f(r.fwd, &size);
      kvrtest::GuardPage page(size_t(size) + 1);
      Kvr8u* buf = page.as<Kvr8u>();
      if (!(reinterpret_cast<uintptr_t>(buf) & 1)) ++buf;
      EXPECT_EQ(r.run(inv, x, false, buf), r.run(inv, x)) << N << " " << inv;
    }
  }
}

namespace {
uint64_t dct_checksum() {
  uint64_t h = 0;
  kvrtest::Lcg g{7};
  for (int N : {1, 2, 4, 8, 16, 6, 64, 99, 100, 101, 102, 1024}) {
    std::vector<float> x(static_cast<size_t>(N));
    for (float& v : x) v = float(int32_t(g.next()) >> 8) * 0x1p-23f;  // exact under any rounding
    for (KvrHint hint : {kvrHintNone, kvrHintAccurate}) {
      Recs r(N, hint);
      h = h * 31 + kvrtest::fnv(r.run(false, x)) + 7 * kvrtest::fnv(r.run(true, x, true));
    }
  }
  return h;
}
}  // namespace

TEST(DCT, SameBitsInBothFlavours) {
  const uint64_t def = dct_checksum();
  kvrtest::WithCw cw(kvrtest::kCwChop);
  const uint64_t chop = dct_checksum();
  EXPECT_TRUE(cw.unchanged());
  EXPECT_EQ(def, 17218943233981344298ull) << def;
  EXPECT_EQ(chop, 4437996768528753632ull) << chop;
}

// Lengths whose tables or buffer would not fit a 32-bit byte size are refused as out of memory,
// before anything that large is asked for, in both flavours.
TEST(DCTRecord, LengthsBeyondThirtyTwoBitSizesAreRefused) {
  struct Case { int N; KvrHint hint; };
  for (const Case& c : {Case{1 << 29, 0}, Case{1 << 30, 0}, Case{1 << 28, 2}, Case{(1 << 27) + 1, 0},
                        Case{0x7FFFFFFF, 2}}) {
    DCTFwdSpec_32f* f = nullptr;
    DCTInvSpec_32f* i = nullptr;
    EXPECT_EQ(kvrsDCTFwdInitAlloc_32f(&f, c.N, c.hint), kvrStatusOutOfMemory) << c.N;
    EXPECT_EQ(kvrsDCTInvInitAlloc_32f(&i, c.N, c.hint), kvrStatusOutOfMemory) << c.N;
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(i, nullptr);
  }
}
