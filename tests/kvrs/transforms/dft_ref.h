// tests/kvrs/transforms/dft_ref.h: independent references for the DFT and DCT of any length.
//
// A plain O(N^2) sum in long double with every twiddle from sinl/cosl of an exactly reduced angle
// serves both flavours; on x86_64 FFTW's double transforms of any length serve as a second model,
// and a test keeps the two in agreement.
#ifndef KVR_TESTS_DFT_REF_H
#define KVR_TESTS_DFT_REF_H

#include <cmath>
#include <complex>
#include <vector>

#include "tests/kvrs/transforms/fft_ref.h"

namespace kvrtest {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// X(k) = sum x(n) exp(-+2 pi i nk/N), unscaled, any N.
inline std::vector<cld> naive_dft(const std::vector<cld>& x, bool inverse) {
  const size_t N = x.size();
  std::vector<cld> w(N), y(N);
  for (size_t j = 0; j < N; ++j) {
    const long double a = 2 * kPi * (long double)j / (long double)N;
    w[j] = cld(cosl(a), (inverse ? 1 : -1) * sinl(a));
  }
  for (size_t k = 0; k < N; ++k) {
    cld s = 0;
    for (size_t n = 0; n < N; ++n) s += x[n] * w[(n * k) % N];
    y[k] = s;
  }
  return y;
}

// The reference of the tests: FFTW's transform of any length where the flavour has it (the FFT
// tests' reference), else the plain sum.
inline std::vector<cld> any_dft(const std::vector<cld>& x, bool inverse) {
#ifdef KVR_HAVE_FFTW
  return ref_dft(x, inverse);
#else
  return naive_dft(x, inverse);
#endif
}

// Orthonormal DCT-II (forward) and DCT-III (inverse) by the plain sum.
inline std::vector<long double> naive_dct(const std::vector<long double>& x, bool inverse) {
  const size_t N = x.size();
  std::vector<long double> c(4 * N), y(N);
  for (size_t i = 0; i < 4 * N; ++i) c[i] = cosl(kPi * (long double)i / (2 * (long double)N));
  const long double c0 = 1 / sqrtl((long double)N), ck = sqrtl(2 / (long double)N);
  for (size_t o = 0; o < N; ++o) {
    long double s = 0;
    for (size_t i = 0; i < N; ++i) {
      const size_t n = inverse ? o : i, k = inverse ? i : o;
      const long double v = inverse ? x[k] * (k ? ck : c0) : x[n];
      s += v * c[((2 * n + 1) * k) % (4 * N)];
    }
    y[o] = inverse ? s : s * (o ? ck : c0);
  }
  return y;
}

inline std::vector<long double> any_dct(const std::vector<long double>& x, bool inverse) {
#ifdef KVR_HAVE_FFTW
  // REDFT10 is 2 sum x cos(pi (2n+1) k / 2N); REDFT01 is X0 + 2 sum X cos(pi k (2n+1) / 2N).
  const size_t N = x.size();
  std::vector<double> in(N), out(N);
  const double c0 = 1 / std::sqrt(double(N)), ck = std::sqrt(2 / double(N));
  for (size_t k = 0; k < N; ++k) in[k] = inverse ? double(x[k]) * (k ? ck / 2 : c0) : double(x[k]);
  fftw_plan p = fftw_plan_r2r_1d(int(N), in.data(), out.data(), inverse ? FFTW_REDFT01 : FFTW_REDFT10,
                                 FFTW_ESTIMATE);
  fftw_execute(p);
  fftw_destroy_plan(p);
  std::vector<long double> y(N);
  for (size_t k = 0; k < N; ++k) y[k] = inverse ? out[k] : out[k] / 2 * (k ? ck : c0);
  return y;
#else
  return naive_dct(x, inverse);
#endif
}

// ||got - want|| / ||want||.
template <class T> double rel_err(const std::vector<T>& got, const std::vector<T>& want) {
  long double num = 0, den = 0;
  for (size_t k = 0; k < want.size(); ++k) {
    num += std::norm(got[k] - want[k]);
    den += std::norm(want[k]);
  }
  return den > 0 ? double(sqrtl(num / den)) : double(sqrtl(num));
}
inline double rel_err(const std::vector<long double>& got, const std::vector<long double>& want) {
  long double num = 0, den = 0;
  for (size_t k = 0; k < want.size(); ++k) {
    num += (got[k] - want[k]) * (got[k] - want[k]);
    den += want[k] * want[k];
  }
  return den > 0 ? double(sqrtl(num / den)) : double(sqrtl(num));
}

// The bound on the relative L2 error of a float transform of length N: a few float roundings per
// level of log2 N. A wrong twiddle, index or sign gives errors of order 1.
inline double any_tol(size_t N) { return (4.0 + std::log2(double(N))) * 0x1p-24; }

}  // namespace kvrtest

#endif  // KVR_TESTS_DFT_REF_H
