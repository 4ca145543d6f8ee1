// tests/kvrs/transforms/FFTPaths_test.cpp: the FFT's SSE2 path (x86_64) against its x87 path, and
// the choice between them.
//
// The x87 path is what the x86 flavour runs, and the checksums of FFT_test hold its bits. The SSE2
// path keeps the passes and the stores but holds intermediates in doubles: at 53-bit precision it
// must give the x87 bits, at 64 bits it may differ by one unit in a stored float, rarely. So it is
// compared here element by element with the x87 path over the same inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "kvrs.h"
#include "common/sse.h"
#include "kvrs/transforms/fft_record.h"
#include "support/fpu.h"
#include "support/targets.h"
#include "tests/kvrs/transforms/fft_ref.h"

#if KVR_SSE2

using kvr::FftLayout;
using kvr::FftPath;
using kvrtest::cld;

namespace {

enum class Form { Inter, Split, Perm, Pack, CCS };
const Form kForms[] = {Form::Inter, Form::Split, Form::Perm, Form::Pack, Form::CCS};
const int kFlags[] = {kvrNormNone, kvrNormFwdByN, kvrNormInvByN, kvrNormBySqrtN};

bool is_real(Form f) { return f != Form::Inter && f != Form::Split; }
FftLayout layout(Form f) { return f == Form::Perm ? FftLayout::Perm : f == Form::Pack ? FftLayout::Pack : FftLayout::CCS; }

// The three records of one order and flag.
struct Recs {
  int order;
  FFTSpec_C_32fc* c = nullptr;
  FFTSpec_C_32f* s = nullptr;
  FFTSpec_R_32f* r = nullptr;
  Recs(int o, int flag) : order(o) {
    EXPECT_EQ(kvrsFFTInitAlloc_C_32fc(&c, o, flag, 0), kvrStatusOk);
    EXPECT_EQ(kvrsFFTInitAlloc_C_32f(&s, o, flag, 0), kvrStatusOk);
    EXPECT_EQ(kvrsFFTInitAlloc_R_32f(&r, o, flag, 0), kvrStatusOk);
  }
  ~Recs() {
    kvrsFFTFree_C_32fc(c);
    kvrsFFTFree_C_32f(s);
    kvrsFFTFree_R_32f(r);
  }
  Recs(const Recs&) = delete;
  Recs& operator=(const Recs&) = delete;
};

// Floats a transform reads and writes: complex 2N; a real signal N; a spectrum N, or N + 2 in CCS.
size_t spec_len(Form f, size_t N) { return f == Form::CCS ? (N == 1 ? 2 : N + 2) : N; }
size_t in_len(Form f, bool inv, size_t N) { return !is_real(f) ? 2 * N : inv ? spec_len(f, N) : N; }
size_t out_len(Form f, bool inv, size_t N) { return !is_real(f) ? 2 * N : inv ? N : spec_len(f, N); }

// One transform of x on a path, in place on a copy of x or out of place. The split form takes the
// even and the odd floats of x as its two arrays and returns them interleaved again.
std::vector<float> transform(const Recs& r, Form f, bool inv, bool inplace, FftPath path, const std::vector<float>& x) {
  const size_t N = size_t(1) << r.order, nOut = out_len(f, inv, N);
  if (f == Form::Split) {
    std::vector<float> re(N), im(N), dr(N, -7.0f), di(N, -7.0f);
    for (size_t k = 0; k < N; ++k) re[k] = x[2 * k], im[k] = x[2 * k + 1];
    float* pr = inplace ? re.data() : dr.data();
    float* pi = inplace ? im.data() : di.data();
    EXPECT_EQ(kvr::kvrs_FFT_CToC_32f(inv, re.data(), im.data(), pr, pi, r.s, nullptr, path), kvrStatusOk);
    std::vector<float> out(2 * N);
    for (size_t k = 0; k < N; ++k) out[2 * k] = pr[k], out[2 * k + 1] = pi[k];
    return out;
  }
  std::vector<float> in = x, out(nOut, -7.0f);
  in.resize(std::max(x.size(), nOut), -7.0f);
  float* dst = inplace ? in.data() : out.data();
  KvrStatus st;
  if (f == Form::Inter)
    st = kvr::kvrs_FFT_CToC_32fc(inv, reinterpret_cast<const Kvr32fc*>(in.data()), reinterpret_cast<Kvr32fc*>(dst),
                                 r.c, nullptr, path);
  else if (!inv)
    st = kvr::kvrs_FFTFwd_RTo_32f(layout(f), in.data(), dst, r.r, nullptr, path);
  else
    st = kvr::kvrs_FFTInv_ToR_32f(layout(f), in.data(), dst, r.r, nullptr, path);
  EXPECT_EQ(st, kvrStatusOk);
  return std::vector<float>(dst, dst + nOut);
}

// Inputs: uniform in [-1, 1), or spread over 2^-40..2^40 with zeros of both signs, subnormals and
// values near 2^89 among them (the largest the SSE2 path takes).
std::vector<float> inputs(size_t n, uint32_t seed, bool spread) {
  std::vector<float> v = kvrtest::random_floats(n, seed);
  if (!spread) return v;
  std::mt19937 g(seed ^ 0x9E3779B9u);
  for (float& f : v) {
    const uint32_t u = g();
    switch (u % 64) {
      case 0: f = (u & 64) ? -0.0f : 0.0f; break;
      case 1: f = std::ldexp(f, -130); break;  // subnormal
      case 2: f = std::ldexp(f, 89); break;
      default: f = std::ldexp(f, int((u >> 8) % 81) - 40);
    }
  }
  return v;
}

// Distance in units of the last place between two floats (+0 and -0 one apart).
int64_t ulps(float a, float b) {
  auto key = [](float f) {
    int32_t i;
    std::memcpy(&i, &f, 4);
    return i >= 0 ? int64_t(i) + 1 : -int64_t(i & 0x7FFFFFFF);
  };
  const int64_t d = key(a) - key(b);
  return d < 0 ? -d : d;
}

struct Tally {
  int64_t elements = 0, differ = 0, worst = 0;
  size_t at = 0;  // an element of the worst difference
  float x87 = 0, wide = 0;
  void add(const std::vector<float>& a, const std::vector<float>& b) {
    for (size_t k = 0; k < a.size(); ++k) {
      ++elements;
      if (std::memcmp(&a[k], &b[k], 4) == 0) continue;
      ++differ;
      if (ulps(a[k], b[k]) > worst) worst = ulps(a[k], b[k]), at = k, x87 = a[k], wide = b[k];
    }
  }
};

}  // namespace

// Every form, direction, placement and flag, orders 0..16, under each rounding mode. At 53-bit
// precision the two paths give the same bits. At 64 bits, on inputs of one scale (uniform in
// [-1, 1)), no element differs by more than one unit. On inputs spread over 2^-130..2^89 an
// element can differ by more: a sum that needs more than 53 bits is rounded on the SSE2 path and
// exact on the x87 unit, and a later cancellation leaves a result far smaller than that sum. The
// difference is then bounded by the output's largest element: |x87 - sse2| <= 2^-21 max |x87|
// (a unit and a half of that element was the most seen). The shares of differing elements are
// printed.
TEST(FFTPaths, SseGivesTheX87BitsAt53BitsAndWithinOneUnitAt64) {
  kvrtest::for_each_target([&] {
    struct Word {
      unsigned cw;
      bool exact;
    };
    const Word kWords[] = {{kvrtest::kCwPrec53, true}, {0x0E7F, true}, {0x067F, true}, {0x0A7F, true},
                           {kvrtest::kCwDefault, false}, {kvrtest::kCwChop, false}, {kvrtest::kCwUp, false},
                           {kvrtest::kCwDown, false}};
    Tally one, spread;
    double worstSpread = 0;  // largest |x87 - sse2| / max |x87| on spread inputs
    for (int order = 0; order <= 16; ++order) {
      const size_t N = size_t(1) << order;
      for (int fi = 0; fi < 4; ++fi) {
        Recs r(order, kFlags[fi]);
        for (int wi = 0; wi < 8; ++wi) {
          if (order > 12 && (wi + order) % 4 != fi) continue;  // one flag per word at the large orders
          const Word& w = kWords[wi];
          kvrtest::WithCw cw(w.cw);
          for (Form f : kForms)
            for (int inv = 0; inv < 2; ++inv)
              for (int inplace = 0; inplace < 2; ++inplace)
                for (int sp = 0; sp < 2; ++sp) {
                  const std::vector<float> x = inputs(in_len(f, inv, N), uint32_t(1000 * order + 10 * fi + sp), sp);
                  const std::vector<float> a = transform(r, f, inv, inplace, FftPath::X87, x);
                  const std::vector<float> b = transform(r, f, inv, inplace, FftPath::Wide, x);
                  Tally t;
                  t.add(a, b);
                  if (w.exact) {
                    EXPECT_EQ(t.differ, 0) << "word " << std::hex << w.cw << std::dec << " element " << t.at << ": "
                                           << t.x87 << " and " << t.wide;
                  } else if (!sp) {
                    EXPECT_LE(t.worst, 1) << "word " << std::hex << w.cw << std::dec << " element " << t.at << ": "
                                          << t.x87 << " and " << t.wide;
                    one.add(a, b);
                  } else {
                    double top = 0, diff = 0;
                    for (size_t k = 0; k < a.size(); ++k)
                      top = std::max(top, std::fabs(double(a[k]))), diff = std::max(diff, std::fabs(double(a[k]) - b[k]));
                    EXPECT_LE(diff, 0x1p-21 * top) << "word " << std::hex << w.cw;
                    if (top > 0) worstSpread = std::max(worstSpread, diff / top);
                    spread.add(a, b);
                  }
                  ASSERT_FALSE(HasFailure()) << "order " << order << " flag " << kFlags[fi] << " form " << int(f)
                                             << " inv " << inv << " inplace " << inplace << " spread " << sp;
                }
          EXPECT_TRUE(cw.unchanged());
        }
      }
    }
    std::printf("64-bit precision, inputs in [-1, 1): %lld of %lld elements differ (%.3g), at most %lld unit\n",
                (long long)one.differ, (long long)one.elements, double(one.differ) / double(one.elements),
                (long long)one.worst);
    std::printf("64-bit precision, spread inputs: %lld of %lld elements differ (%.3g), at most %.3g of the largest\n",
                (long long)spread.differ, (long long)spread.elements, double(spread.differ) / double(spread.elements),
                worstSpread);
    EXPECT_LT(double(one.differ), 1e-6 * double(one.elements));
  });
}

// Accuracy against the reference (FFTW in double precision) at every order 4..16: the SSE2
// path's relative L2 error is the x87 path's to within 1%, for the interleaved and split complex
// transforms both ways and the real forward transform.
TEST(FFTPaths, SseIsAsAccurateAsX87) {
  kvrtest::for_each_target([&] {
    double sum87 = 0, sumWide = 0;
    for (int order = 4; order <= 16; ++order) {
      const size_t N = size_t(1) << order;
      Recs r(order, kvrNormNone);
      const std::vector<float> x = kvrtest::random_floats(2 * N, 77 + order);
      std::vector<cld> xc(N), xr(N);
      for (size_t k = 0; k < N; ++k) xc[k] = cld(x[2 * k], x[2 * k + 1]), xr[k] = x[k];
      std::vector<cld> realRef = kvrtest::ref_dft(xr, false);
      realRef.resize(N / 2 + 1);
      struct Check {
        Form f;
        bool inv;
        std::vector<cld> ref;
      };
      const Check checks[] = {{Form::Inter, false, kvrtest::ref_dft(xc, false)},
                              {Form::Inter, true, kvrtest::ref_dft(xc, true)},
                              {Form::Split, false, kvrtest::ref_dft(xc, false)},
                              {Form::Split, true, kvrtest::ref_dft(xc, true)},
                              {Form::CCS, false, realRef}};
      for (const Check& c : checks) {
        const std::vector<float> in(x.begin(), x.begin() + ptrdiff_t(in_len(c.f, c.inv, N)));
        double err[2];
        for (int p = 0; p < 2; ++p) {
          const std::vector<float> y = transform(r, c.f, c.inv, false, p ? FftPath::Wide : FftPath::X87, in);
          err[p] = kvrtest::rel_l2([&](size_t k) { return std::complex<float>(y[2 * k], y[2 * k + 1]); }, c.ref, 1);
        }
        EXPECT_LE(err[1], 1.01 * err[0]) << "order " << order << " form " << int(c.f) << " inv " << c.inv;
        EXPECT_LE(err[1], kvrtest::fft_tol(order));
        sum87 += err[0], sumWide += err[1];
        if (c.f == Form::Inter && !c.inv && (order == 10 || order == 16))
          std::printf("order %d complex forward: relative L2 error x87 %.4g, SSE2 %.4g\n", order, err[0], err[1]);
      }
    }
    std::printf("mean relative L2 error over orders 4..16: x87 %.4g, SSE2 %.4g\n", sum87 / 65, sumWide / 65);
  });
}

// The public functions take the SSE2 path only where it keeps to the x87 result: a NaN or an
// infinity among the inputs, a value of 2^90 or more, 24-bit precision, the reserved precision or
// an unmasked exception keeps the x87 bits exactly (NaN payloads included). Where they take it,
// the caller's MXCSR (here with flush-to-zero and denormals-are-zero) neither changes a result nor
// is changed, and the x87 word is unchanged.
TEST(FFTPaths, ChoiceKeepsTheX87BitsWhereTheUnitsCouldDisagree) {
  kvrtest::for_each_target([&] {
    const float qnan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    float nanA, nanB;
    const uint32_t bitsA = 0x7FC01234u, bitsB = 0xFFC00077u;
    std::memcpy(&nanA, &bitsA, 4), std::memcpy(&nanB, &bitsB, 4);
    struct Case {
      const char* name;
      unsigned cw;
      std::vector<std::pair<int, float>> put;  // elements set in the input
      bool wide;                               // the SSE2 path's bits are expected
    };
    const Case cases[] = {
        {"finite", kvrtest::kCwDefault, {}, true},
        {"finite near 2^90", kvrtest::kCwDefault, {{3, 0x1.fffffep89f}, {8, -0x1p89f}}, true},
        {"one NaN", kvrtest::kCwDefault, {{5, qnan}}, false},
        {"two NaNs", kvrtest::kCwDefault, {{2, nanA}, {6, nanB}}, false},
        {"infinity", kvrtest::kCwDefault, {{7, -inf}}, false},
        {"2^90", kvrtest::kCwDefault, {{3, 0x1p90f}}, false},
        {"FLT_MAX", kvrtest::kCwDefault, {{4, -std::numeric_limits<float>::max()}}, false},
        {"24-bit precision", kvrtest::kCwPrec24, {}, false},
        {"reserved precision", 0x017F, {}, false},
        {"zero divide unmasked", 0x037B, {}, false},
    };
    for (const Case& c : cases)
      for (int order : {4, 5, 10, 12, 14}) {
        const size_t N = size_t(1) << order;
        Recs r(order, kvrNormBySqrtN);
        kvrtest::WithCw cw(c.cw);
        for (Form f : kForms)
          for (int inv = 0; inv < 2; ++inv) {
            std::vector<float> x = inputs(in_len(f, inv, N), uint32_t(order * 7 + inv), true);
            for (const auto& e : c.put) x[size_t(e.first)] = e.second;
            const std::vector<float> want = transform(r, f, inv, false, c.wide ? FftPath::Wide : FftPath::X87, x);
            std::vector<float> got;
            {
              kvrtest::WithCsr csr(kvrtest::kCsrFtzDaz);
              got = transform(r, f, inv, false, FftPath::Auto, x);
              EXPECT_EQ(kvrtest::csr(), kvrtest::kCsrFtzDaz) << c.name;
            }
            EXPECT_EQ(0, std::memcmp(got.data(), want.data(), 4 * got.size()))
                << c.name << " order " << order << " form " << int(f) << " inv " << inv;
          }
        EXPECT_TRUE(cw.unchanged()) << c.name;
      }
  });
}

// The lane targets run the same double operations: the AVX2 stages give the SSE2 stages' bits
// under every caller word, on inputs of one scale and spread ones (every form, both directions,
// in and out of place, orders 2..14, the four-step orders too).
TEST(FFTPaths, EveryLaneTargetGivesTheSameBits) {
  const unsigned kWords[] = {kvrtest::kCwDefault, kvrtest::kCwPrec53, kvrtest::kCwChop, kvrtest::kCwUp};
  for (int order = 2; order <= 14; ++order) {
    const size_t N = size_t(1) << order;
    Recs r(order, kFlags[order % 4]);
    for (unsigned w : kWords) {
      kvrtest::WithCw cw(w);
      for (Form f : kForms)
        for (int inv = 0; inv < 2; ++inv)
          for (int sp = 0; sp < 2; ++sp) {
            const int inplace = (order + inv + sp) % 2;
            const std::vector<float> x = inputs(in_len(f, inv, N), uint32_t(77 * order + 5 * sp + inv), sp);
            std::vector<std::vector<float>> outs;
            kvrtest::for_each_target([&] { outs.push_back(transform(r, f, inv, inplace, FftPath::Wide, x)); });
            for (size_t t = 1; t < outs.size(); ++t)
              ASSERT_EQ(std::memcmp(outs[0].data(), outs[t].data(), outs[0].size() * 4), 0)
                  << "order " << order << " word " << std::hex << w << std::dec << " form " << int(f) << " inv " << inv
                  << " spread " << sp << " target " << t;
          }
    }
  }
}

// Zeros of both signs come out with the x87 unit's signs on every target.
TEST(FFTPaths, SignedZerosOnEveryTarget) {
  for (int order = 2; order <= 10; ++order) {
    const size_t N = size_t(1) << order;
    Recs r(order, kFlags[0]);
    std::vector<float> x(2 * N);
    for (size_t k = 0; k < x.size(); ++k) x[k] = (k % 3 == 1) ? 0.0f : -0.0f;
    for (int inv = 0; inv < 2; ++inv) {
      const std::vector<float> want = transform(r, Form::Inter, inv, false, FftPath::X87, x);
      kvrtest::for_each_target([&] {
        const std::vector<float> got = transform(r, Form::Inter, inv, false, FftPath::Wide, x);
        ASSERT_EQ(std::memcmp(got.data(), want.data(), want.size() * 4), 0) << "order " << order << " inv " << inv;
      });
    }
  }
}

#endif  // KVR_SSE2 (on x86 the x87 path is the only one, and FFT_test covers it)
