// bench/kvrs/transforms/dft.cpp: the DFT and DCT of lengths that are mostly not powers of two,
// against FFTW single precision (arbitrary-length plans, FFTW_MEASURE, one thread) and OpenCV.
//
// kvr and its peers run in alternating batches (bench/harness.h); the counters give ns per call,
// kvr/fftw and kvr/cv, and each side's relative L2 error against a long double sum of the same
// input (err_kvr, err_fftw, err_cv).
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstring>
#include <opencv2/core.hpp>
#include <vector>

#include "harness.h"
#include "kvrs.h"
#include "tests/kvrs/transforms/dft_ref.h"
#include "tests/kvrs/transforms/fft_ref.h"

namespace {

using kvrtest::cld;

// Measures speed and accuracy of forward transforms: complex DFT, real DFT and DCT. Each benchmark
// makes a fixed-seed input and a long double reference, sets up kvr, FFTW and OpenCV on copies of
// that input, runs each once to record its error, then hands the same callables to
// kvrbench::run_vs for timing. Since the three sides store their spectra differently, err_c reads
// bin k through an accessor that hides the layout; the accessor must be valid for each k below
// ref.size().
template <class Get> double err_c(const std::vector<cld>& ref, Get got) {
  std::vector<cld> g(ref.size());
  for (size_t k = 0; k < ref.size(); ++k) g[k] = got(k);
  return kvrtest::rel_err(g, ref);
}

void BM_DFTFwd_CToC_32fc(benchmark::State& state) {
  const int N = int(state.range(0));
  const size_t n = size_t(N);
  const std::vector<float> x = kvrtest::random_floats(2 * n, 42);
  std::vector<cld> xc(n);
  for (size_t k = 0; k < n; ++k) xc[k] = cld(x[2 * k], x[2 * k + 1]);
  const std::vector<cld> ref = kvrtest::naive_dft(xc, false);

  DFTSpec_C_32fc* rec = nullptr;
  kvrsDFTInitAlloc_C_32fc(&rec, N, kvrNormNone, kvrHintNone);
  int size = 0;
  kvrsDFTGetBufSize_C_32fc(rec, &size);
  // A reported size of zero means no work buffer is requested, and null is passed to the
  // transform.
  Kvr8u* buf = size > 0 ? kvrsMalloc_8u(size) : nullptr;
  std::vector<Kvr32fc> src(n), dst(n);
  std::memcpy(src.data(), x.data(), 8 * n);
  auto kvr = [&] { kvrsDFTFwd_CToC_32fc(src.data(), dst.data(), rec, buf); };

  fftwf_complex* fin = fftwf_alloc_complex(n);
  fftwf_complex* fout = fftwf_alloc_complex(n);
  fftwf_plan plan = fftwf_plan_dft_1d(N, fin, fout, FFTW_FORWARD, FFTW_MEASURE);
  // The copy must follow planning, because FFTW_MEASURE overwrites both arrays. The out-of-place
  // plan then leaves its input intact, so one copy serves all executions.
  std::memcpy(fin, x.data(), 8 * n);
  auto fftw = [&] { fftwf_execute(plan); };

  cv::Mat cin(1, N, CV_32FC2), cout;
  std::memcpy(cin.ptr<float>(), x.data(), 8 * n);
  auto cvf = [&] { cv::dft(cin, cout); };

  // One untimed call of each fills dst, fout and cout, which the error accessors below read.
  kvr(), fftw(), cvf();
  state.counters["err_kvr"] = err_c(ref, [&](size_t k) { return cld(dst[k].re, dst[k].im); });
  state.counters["err_fftw"] = err_c(ref, [&](size_t k) { return cld(fout[k][0], fout[k][1]); });
  state.counters["err_cv"] = err_c(ref, [&](size_t k) { return cld(cout.ptr<float>()[2 * k], cout.ptr<float>()[2 * k + 1]); });
  kvrbench::run_vs<2>(state, 8 * n, kvrbench::batch_for(8 * n, 1 << 18), {"fftw", "cv"}, kvr, fftw, cvf);
  fftwf_destroy_plan(plan);
  fftwf_free(fin);
  fftwf_free(fout);
  kvrsFree(buf);
  kvrsDFTFree_C_32fc(rec);
}

void BM_DFTFwd_RToPerm_32f(benchmark::State& state) {
  const int N = int(state.range(0));
  // The accessors below treat bin h as purely real, which holds only for even N. For odd N, bin h
  // has an imaginary part too.
  const size_t n = size_t(N), h = n / 2;
  const std::vector<float> x = kvrtest::random_floats(n, 43);
  std::vector<cld> xc(n);
  for (size_t k = 0; k < n; ++k) xc[k] = x[k];
  std::vector<cld> ref = kvrtest::naive_dft(xc, false);
  // A real input has a conjugate-symmetric spectrum, so bins 0 to h carry all of it: 961 bins for
  // N = 1920.
  ref.resize(h + 1);

  DFTSpec_R_32f* rec = nullptr;
  kvrsDFTInitAlloc_R_32f(&rec, N, kvrNormNone, kvrHintNone);
  int size = 0;
  kvrsDFTGetBufSize_R_32f(rec, &size);
  Kvr8u* buf = size > 0 ? kvrsMalloc_8u(size) : nullptr;
  std::vector<float> dst(n);
  auto kvr = [&] { kvrsDFTFwd_RToPerm_32f(x.data(), dst.data(), rec, buf); };

  float* fin = fftwf_alloc_real(n);
  fftwf_complex* fout = fftwf_alloc_complex(h + 1);
  fftwf_plan plan = fftwf_plan_dft_r2c_1d(N, fin, fout, FFTW_MEASURE);
  std::memcpy(fin, x.data(), 4 * n);
  auto fftw = [&] { fftwf_execute(plan); };

  cv::Mat cin(1, N, CV_32FC1), cout;  // a real row gives R0, Re X1, Im X1, ..., R(N/2) for even N
  std::memcpy(cin.ptr<float>(), x.data(), 4 * n);
  auto cvf = [&] { cv::dft(cin, cout); };

  kvr(), fftw(), cvf();
  // Perm of an even length: R0, R(h), then the pairs from word 2.
  state.counters["err_kvr"] = err_c(ref, [&](size_t k) {
    // For N = 1920, bin 1 is dst[2], dst[3] and bin 959 is dst[1918], dst[1919]; bin 960 is the
    // real value in dst[1].
    return k == 0 ? cld(dst[0]) : k == h ? cld(dst[1]) : cld(dst[2 * k], dst[2 * k + 1]);
  });
  state.counters["err_fftw"] = err_c(ref, [&](size_t k) { return cld(fout[k][0], fout[k][1]); });
  const float* c = cout.ptr<float>();
  state.counters["err_cv"] = err_c(ref, [&](size_t k) {
    // Here the pairs start one word earlier: for N = 1920, bin 1 is c[1], c[2], bin 959 is
    // c[1917], c[1918], and bin 960 is the last word, c[1919].
    return k == 0 ? cld(c[0]) : k == h ? cld(c[n - 1]) : cld(c[2 * k - 1], c[2 * k]);
  });
  kvrbench::run_vs<2>(state, 4 * n, kvrbench::batch_for(4 * n, 1 << 18), {"fftw", "cv"}, kvr, fftw, cvf);
  fftwf_destroy_plan(plan);
  fftwf_free(fin);
  fftwf_free(fout);
  kvrsFree(buf);
  kvrsDFTFree_R_32f(rec);
}

// Arguments: N and the hint.
void BM_DCTFwd_32f(benchmark::State& state) {
  const int N = int(state.range(0));
  const size_t n = size_t(N);
  const std::vector<float> x = kvrtest::random_floats(n, 44);
  const std::vector<long double> ref = kvrtest::naive_dct(std::vector<long double>(x.begin(), x.end()), false);

  DCTFwdSpec_32f* rec = nullptr;
  kvrsDCTFwdInitAlloc_32f(&rec, N, KvrHint(state.range(1)));
  int size = 0;
  kvrsDCTFwdGetBufSize_32f(rec, &size);
  Kvr8u* buf = size > 0 ? kvrsMalloc_8u(size) : nullptr;
  std::vector<float> dst(n);
  auto kvr = [&] { kvrsDCTFwd_32f(x.data(), dst.data(), rec, buf); };

  float* fin = fftwf_alloc_real(n);
  float* fout = fftwf_alloc_real(n);
  fftwf_plan plan = fftwf_plan_r2r_1d(N, fin, fout, FFTW_REDFT10, FFTW_MEASURE);
  std::memcpy(fin, x.data(), 4 * n);
  auto fftw = [&] { fftwf_execute(plan); };  // unnormalised: 2 sum x cos(...)

  cv::Mat cin(1, N, CV_32FC1), cout;
  std::memcpy(cin.ptr<float>(), x.data(), 4 * n);
  auto cvf = [&] { cv::dct(cin, cout); };  // orthonormal, even lengths only

  kvr(), fftw(), cvf();
  auto err = [&](auto get) {
    std::vector<long double> g(n);
    for (size_t k = 0; k < n; ++k) g[k] = get(k);
    return kvrtest::rel_err(g, ref);
  };
  // Factors that make the DCT orthonormal, applied to FFTW's output only, since the other two are
  // compared as they are. For n = 64 and an input of all ones, FFTW gives 128 at k = 0; halved and
  // multiplied by c0 = 0.125 that is 8, the orthonormal value.
  const long double c0 = 1 / sqrtl((long double)n), ck = sqrtl(2 / (long double)n);
  state.counters["err_kvr"] = err([&](size_t k) { return (long double)dst[k]; });
  state.counters["err_fftw"] = err([&](size_t k) { return fout[k] / 2.0L * (k ? ck : c0); });
  state.counters["err_cv"] = err([&](size_t k) { return (long double)cout.ptr<float>()[k]; });
  kvrbench::run_vs<2>(state, 4 * n, kvrbench::batch_for(4 * n, 1 << 18), {"fftw", "cv"}, kvr, fftw, cvf);
  fftwf_destroy_plan(plan);
  fftwf_free(fin);
  fftwf_free(fout);
  kvrsFree(buf);
  kvrsDCTFwdFree_32f(rec);
}

}  // namespace

// 151 and 4099 are primes; the others factor into 2, 3 and 5.
BENCHMARK(BM_DFTFwd_CToC_32fc)->Arg(151)->Arg(1000)->Arg(1536)->Arg(1920)->Arg(4099)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DFTFwd_RToPerm_32f)->Arg(1920)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Length 1024 runs under two hint values, so their effect shows at equal size. Lengths added here
// must stay even for cv::dct.
BENCHMARK(BM_DCTFwd_32f)
    ->Args({64, 0})
    ->Args({1000, 0})
    ->Args({1024, 0})
    ->Args({1024, 2})
    ->Args({1920, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
