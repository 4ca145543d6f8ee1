// tests/kvrs/transforms/fft_ref.h: an independent reference DFT and the error measure of the FFT tests.
//
// With FFTW (x86_64) the reference is its double-precision transform; elsewhere a textbook
// iterative radix-2 FFT in long double with every twiddle taken from sinl/cosl directly.
#ifndef KVR_TESTS_FFT_REF_H
#define KVR_TESTS_FFT_REF_H

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#ifdef KVR_HAVE_FFTW
#include <fftw3.h>
#endif

namespace kvrtest {

using cld = std::complex<long double>;

// X[k] = sum x[n] exp(-+2 pi i nk/N), unscaled; N a power of two.
inline std::vector<cld> ref_dft(const std::vector<cld>& x, bool inverse) {
  const size_t N = x.size();
#ifdef KVR_HAVE_FFTW
  fftw_complex* in = fftw_alloc_complex(N);
  fftw_complex* out = fftw_alloc_complex(N);
  fftw_plan p = fftw_plan_dft_1d(int(N), in, out, inverse ? FFTW_BACKWARD : FFTW_FORWARD, FFTW_ESTIMATE);
  for (size_t k = 0; k < N; ++k) in[k][0] = double(x[k].real()), in[k][1] = double(x[k].imag());
  fftw_execute(p);
  std::vector<cld> y(N);
  for (size_t k = 0; k < N; ++k) y[k] = cld(out[k][0], out[k][1]);
  fftw_destroy_plan(p);
  fftw_free(in);
  fftw_free(out);
  return y;
#else
  std::vector<cld> y(N);
  int bits = 0;
  while ((size_t(1) << bits) < N) ++bits;
  for (size_t k = 0; k < N; ++k) {
    size_t r = 0;
    for (int b = 0; b < bits; ++b) r |= ((k >> b) & 1) << (bits - 1 - b);
    y[r] = x[k];
  }
  const long double pi = 3.141592653589793238462643383279502884L;
  const long double sign = inverse ? 1 : -1;
  for (size_t len = 2; len <= N; len *= 2) {
    std::vector<cld> w(len / 2);
    for (size_t j = 0; j < len / 2; ++j) {
      const long double a = 2 * pi * (long double)j / (long double)len;
      w[j] = cld(cosl(a), sign * sinl(a));
    }
    for (size_t b = 0; b < N; b += len)
      for (size_t j = 0; j < len / 2; ++j) {
        const cld t = w[j] * y[b + j + len / 2];
        y[b + j + len / 2] = y[b + j] - t;
        y[b + j] += t;
      }
  }
  return y;
#endif
}

// Uniform values in [-1, 1) from a fixed seed.
inline std::vector<float> random_floats(size_t n, uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (float& f : v) f = d(g);
  return v;
}

// ||got - scale * want|| / ||scale * want|| over n complex values given as (re, im) accessors.
template <class Got> double rel_l2(const Got& got, const std::vector<cld>& want, long double scale) {
  long double num = 0, den = 0;
  for (size_t k = 0; k < want.size(); ++k) {
    const cld w = want[k] * scale;
    const cld d = cld(got(k).real(), got(k).imag()) - w;
    num += std::norm(d);
    den += std::norm(w);
  }
  return den > 0 ? double(sqrtl(num / den)) : double(sqrtl(num));
}

// The bound on the relative L2 error of a float FFT of 2^order points: a few units of float
// rounding per pass. A wrong twiddle or index gives errors of order 1.
inline double fft_tol(int order) { return (2.0 + 0.5 * order) * 0x1p-24; }

}  // namespace kvrtest

#endif  // KVR_TESTS_FFT_REF_H
