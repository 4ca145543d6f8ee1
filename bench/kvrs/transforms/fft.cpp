// bench/kvrs/transforms/fft.cpp: forward complex and real FFTs of 2^10 to 2^20 points against FFTW
// single precision (FFTW_MEASURE, one thread) and cv::dft, on the same input, and kvr's x87 path
// (the x86 flavour's code) beside its chosen one.
//
// Each benchmark times the four in alternating batches inside one run; the reported time is
// kvr's, and the counters give the time per call of each (ns), ratio_fftw and ratio_cv (kvr time /
// peer time), x87_fftw and x87_cv (the same for the x87 path), kvr_x87, and the relative L2 error
// of each against a long double reference of the same input.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <algorithm>
#include <complex>
#include <map>
#include <cstring>
#include <opencv2/core.hpp>
#include <vector>

#include "kvrs.h"
#include "kvrs/transforms/fft_record.h"
#include "tests/kvrs/transforms/fft_ref.h"

namespace {

using Clock = std::chrono::steady_clock;
using kvrtest::cld;

struct Errs {
  std::vector<cld> ref;  // the reference spectrum, X[0..n-1]
  // Relative L2 error of n complex values given by an accessor.
  template <class F> double of(size_t n, F got) const {
    long double num = 0, den = 0;
    for (size_t k = 0; k < n; ++k) {
      const cld d = cld(got(k).real(), got(k).imag()) - ref[k];
      num += std::norm(d);
      den += std::norm(ref[k]);
    }
    return double(sqrtl(num / den));
  }
};

// FFTW's plans are made once per size and kind (FFTW_MEASURE takes seconds at the large sizes)
// and kept, with their arrays, for every repetition and every benchmark of that size.
struct FftwC {
  fftwf_complex* in;
  fftwf_complex* out;
  fftwf_plan plan;
};
struct FftwR {
  float* in;
  fftwf_complex* out;
  fftwf_plan plan;
};
FftwC& fftw_c(size_t N) {
  static std::map<size_t, FftwC> plans;
  auto it = plans.find(N);
  if (it == plans.end()) {
    FftwC f{fftwf_alloc_complex(N), fftwf_alloc_complex(N), nullptr};
    f.plan = fftwf_plan_dft_1d(int(N), f.in, f.out, FFTW_FORWARD, FFTW_MEASURE);
    it = plans.emplace(N, f).first;
  }
  return it->second;
}
FftwR& fftw_r(size_t N) {
  static std::map<size_t, FftwR> plans;
  auto it = plans.find(N);
  if (it == plans.end()) {
    FftwR f{fftwf_alloc_real(N), fftwf_alloc_complex(N / 2 + 1), nullptr};
    f.plan = fftwf_plan_dft_r2c_1d(int(N), f.in, f.out, FFTW_MEASURE);
    it = plans.emplace(N, f).first;
  }
  return it->second;
}

template <class A, class X, class B, class C>
void run_four(benchmark::State& state, size_t N, A kvr, X x87, B fftw, C cv) {
  const int n = int(std::max<size_t>(1, (size_t(1) << 16) / N));
  double sec[4] = {0, 0, 0, 0};
  int64_t calls = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) kvr();
    auto t1 = Clock::now();
    for (int i = 0; i < n; ++i) x87();
    auto t2 = Clock::now();
    for (int i = 0; i < n; ++i) fftw();
    auto t3 = Clock::now();
    for (int i = 0; i < n; ++i) cv();
    auto t4 = Clock::now();
    benchmark::ClobberMemory();
    const double k = std::chrono::duration<double>(t1 - t0).count();
    sec[0] += k;
    sec[1] += std::chrono::duration<double>(t2 - t1).count();
    sec[2] += std::chrono::duration<double>(t3 - t2).count();
    sec[3] += std::chrono::duration<double>(t4 - t3).count();
    calls += n;
    // The iteration's time is its batch of n calls (a per-call time would make the harness run
    // about n times as many batches at the small orders); the counters are per call.
    state.SetIterationTime(k);
  }
  state.counters["kvr_ns"] = 1e9 * sec[0] / double(calls);
  state.counters["x87_ns"] = 1e9 * sec[1] / double(calls);
  state.counters["fftw_ns"] = 1e9 * sec[2] / double(calls);
  state.counters["cv_ns"] = 1e9 * sec[3] / double(calls);
  state.counters["ratio_fftw"] = sec[0] / sec[2];
  state.counters["ratio_cv"] = sec[0] / sec[3];
  state.counters["x87_fftw"] = sec[1] / sec[2];
  state.counters["x87_cv"] = sec[1] / sec[3];
  state.counters["kvr_x87"] = sec[0] / sec[1];
}

void BM_FFTFwd_CToC_32fc(benchmark::State& state) {
  const int order = int(state.range(0));
  const size_t N = size_t(1) << order;
  const std::vector<float> x = kvrtest::random_floats(2 * N, 42);
  std::vector<cld> xc(N);
  for (size_t k = 0; k < N; ++k) xc[k] = cld(x[2 * k], x[2 * k + 1]);
  Errs e{kvrtest::ref_dft(xc, false)};

  FFTSpec_C_32fc* fftRec = nullptr;
  kvrsFFTInitAlloc_C_32fc(&fftRec, order, kvrNormNone, kvrHintNone);
  int bufSize = 0;
  kvrsFFTGetBufSize_C_32fc(fftRec, &bufSize);
  Kvr8u* buf = bufSize > 0 ? kvrsMalloc_8u(bufSize) : nullptr;
  std::vector<Kvr32fc> src(N), dst(N);
  std::memcpy(src.data(), x.data(), 8 * N);

  FftwC& fw = fftw_c(N);
  fftwf_complex* fout = fw.out;
  fftwf_plan plan = fw.plan;
  std::memcpy(fw.in, x.data(), 8 * N);  // MEASURE overwrote the arrays while planning

  cv::Mat cin(1, int(N), CV_32FC2), cout;
  std::memcpy(cin.ptr<float>(), x.data(), 8 * N);

  std::vector<Kvr32fc> dst87(N);
  auto kvr = [&] { kvrsFFTFwd_CToC_32fc(src.data(), dst.data(), fftRec, buf); };
  auto x87 = [&] { kvr::kvrs_FFT_CToC_32fc(false, src.data(), dst87.data(), fftRec, buf, kvr::FftPath::X87); };
  auto fftw = [&] { fftwf_execute(plan); };
  auto cvf = [&] { cv::dft(cin, cout); };
  run_four(state, N, kvr, x87, fftw, cvf);

  kvr(), x87(), fftw(), cvf();
  state.counters["err_kvr"] = e.of(N, [&](size_t k) { return std::complex<float>(dst[k].re, dst[k].im); });
  state.counters["err_x87"] = e.of(N, [&](size_t k) { return std::complex<float>(dst87[k].re, dst87[k].im); });
  state.counters["err_fftw"] = e.of(N, [&](size_t k) { return std::complex<float>(fout[k][0], fout[k][1]); });
  const float* c = cout.ptr<float>();
  state.counters["err_cv"] = e.of(N, [&](size_t k) { return std::complex<float>(c[2 * k], c[2 * k + 1]); });

  kvrsFree(buf);
  kvrsFFTFree_C_32fc(fftRec);
}

void BM_FFTFwd_RToCCS_32f(benchmark::State& state) {
  const int order = int(state.range(0));
  const size_t N = size_t(1) << order, M = N / 2;
  const std::vector<float> x = kvrtest::random_floats(N, 43);
  std::vector<cld> xc(N);
  for (size_t k = 0; k < N; ++k) xc[k] = x[k];
  Errs e{kvrtest::ref_dft(xc, false)};
  e.ref.resize(M + 1);

  FFTSpec_R_32f* fftRec = nullptr;
  kvrsFFTInitAlloc_R_32f(&fftRec, order, kvrNormNone, kvrHintNone);
  int bufSize = 0;
  kvrsFFTGetBufSize_R_32f(fftRec, &bufSize);
  Kvr8u* buf = bufSize > 0 ? kvrsMalloc_8u(bufSize) : nullptr;
  std::vector<float> src = x, dst(N + 2);

  FftwR& fw = fftw_r(N);
  fftwf_complex* fout = fw.out;
  fftwf_plan plan = fw.plan;
  std::memcpy(fw.in, x.data(), 4 * N);

  cv::Mat cin(1, int(N), CV_32FC1), cout;  // cv::dft of a real row: R0, Re X1, Im X1, ..., RM
  std::memcpy(cin.ptr<float>(), x.data(), 4 * N);

  std::vector<float> dst87(N + 2);
  auto kvr = [&] { kvrsFFTFwd_RToCCS_32f(src.data(), dst.data(), fftRec, buf); };
  auto x87 = [&] {
    kvr::kvrs_FFTFwd_RTo_32f(kvr::FftLayout::CCS, src.data(), dst87.data(), fftRec, buf, kvr::FftPath::X87);
  };
  auto fftw = [&] { fftwf_execute(plan); };
  auto cvf = [&] { cv::dft(cin, cout); };
  run_four(state, N, kvr, x87, fftw, cvf);

  kvr(), x87(), fftw(), cvf();
  state.counters["err_kvr"] = e.of(M + 1, [&](size_t k) { return std::complex<float>(dst[2 * k], dst[2 * k + 1]); });
  state.counters["err_x87"] =
      e.of(M + 1, [&](size_t k) { return std::complex<float>(dst87[2 * k], dst87[2 * k + 1]); });
  state.counters["err_fftw"] = e.of(M + 1, [&](size_t k) { return std::complex<float>(fout[k][0], fout[k][1]); });
  const float* c = cout.ptr<float>();
  state.counters["err_cv"] = e.of(M + 1, [&](size_t k) {
    if (k == 0) return std::complex<float>(c[0], 0);
    if (k == M) return std::complex<float>(c[N - 1], 0);
    return std::complex<float>(c[2 * k - 1], c[2 * k]);
  });

  kvrsFree(buf);
  kvrsFFTFree_R_32f(fftRec);
}

}  // namespace

BENCHMARK(BM_FFTFwd_CToC_32fc)->Arg(6)->DenseRange(10, 16, 2)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FFTFwd_RToCCS_32f)->Arg(6)->DenseRange(10, 16, 2)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
