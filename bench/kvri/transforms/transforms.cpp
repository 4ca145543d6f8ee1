// bench/kvri/transforms/transforms.cpp: two-dimensional real FFT, DFT and DCT of images and the float 8x8 DCT,
// beside FFTW single precision (FFTW_MEASURE, one thread) and OpenCV (cv::dft, cv::dct, one thread).
#include <fftw3.h>

#include <cstring>
#include <opencv2/core.hpp>
#include <vector>

#include "harness.h"
#include "kvri.h"
#include "kvrs.h"
#include "tests/kvrs/transforms/fft_ref.h"

namespace {

// Width comes first here, while cv::Mat takes rows first, hence the swap in the constructor call.
cv::Mat random_image(int W, int H) {
  cv::Mat m(H, W, CV_32FC1);
  const std::vector<float> v = kvrtest::random_floats(size_t(W) * H, 5);
  // One copy fills the whole image because a newly created cv::Mat has no gaps between rows. The 4
  // is the size of a float.
  std::memcpy(m.ptr<float>(), v.data(), v.size() * 4);
  return m;
}

// Arguments: W, H (powers of two).
void BM_FFT2DFwd_RToPack_32f_C1R(benchmark::State& state) {
  const int W = int(state.range(0)), H = int(state.range(1));
  // The spec takes base-2 orders, found by the two loops: 1024 gives 10 and 2048 gives 11. A width
  // of 1000 would also give 10, and the transform would then be larger than the images, so the
  // sizes must be exact powers of two.
  int ox = 0, oy = 0;
  while ((1 << ox) < W) ++ox;
  while ((1 << oy) < H) ++oy;
  // cvd starts empty; cv::dft allocates it on the first call and reuses it afterwards.
  cv::Mat src = random_image(W, H), dst(H, W, CV_32FC1), cvd;
  FFT2DSpec_R_32f* s = nullptr;
  // The spec must exist before the work buffer's size can be asked for, and both must outlive the
  // timed calls.
  kvriFFTInitAlloc_R_32f(&s, ox, oy, kvrNormNone, kvrHintNone);
  int size = 0;
  kvriFFTGetBufSize_R_32f(s, &size);
  Kvr8u* buf = kvrsMalloc_8u(size);
  float* fin = fftwf_alloc_real(size_t(W) * H);
  // The spectrum of real input is conjugate symmetric, so FFTW stores only W / 2 + 1 complex
  // values per row, 513 for a width of 1024.
  fftwf_complex* fout = fftwf_alloc_complex(size_t(W / 2 + 1) * H);
  fftwf_plan plan = fftwf_plan_dft_r2c_2d(H, W, fin, fout, FFTW_MEASURE);
  // This copy has to follow the planning, because FFTW_MEASURE runs trial transforms that
  // overwrite both arrays. An out-of-place real-to-complex transform then leaves its input intact,
  // so repeated runs see the same data.
  std::memcpy(fin, src.ptr<float>(), size_t(W) * H * 4);
  // The template argument counts the peers and must match both the names and the callables after
  // the kvr one.
  kvrbench::run_vs<2>(
      state, size_t(W) * H * 4, 1, {"fftw", "cv"},
      [&] { kvriFFTFwd_RToPack_32f_C1R(src.ptr<float>(), int(src.step), dst.ptr<float>(), int(dst.step), s, buf); },
      [&] { fftwf_execute(plan); }, [&] { cv::dft(src, cvd); });
  // Each resource goes back through its own library's release function; memory from fftwf_alloc
  // must not go to kvrsFree or the reverse.
  fftwf_destroy_plan(plan);
  fftwf_free(fin);
  fftwf_free(fout);
  kvrsFree(buf);
  kvriFFTFree_R_32f(s);
}

void BM_DFT2DFwd_RToPack_32f_C1R(benchmark::State& state) {
  const int W = 1920, H = 1080;
  cv::Mat src = random_image(W, H), dst(H, W, CV_32FC1), cvd;
  DFT2DSpec_R_32f* s = nullptr;
  // 1920 and 1080 are not powers of two, so this spec takes the lengths themselves instead of
  // orders.
  kvriDFTInitAlloc_R_32f(&s, {W, H}, kvrNormNone, kvrHintNone);
  int size = 0;
  kvriDFTGetBufSize_R_32f(s, &size);
  Kvr8u* buf = kvrsMalloc_8u(size);
  float* fin = fftwf_alloc_real(size_t(W) * H);
  fftwf_complex* fout = fftwf_alloc_complex(size_t(W / 2 + 1) * H);
  // FFTW expects the slowest-varying dimension first, so the height precedes the width.
  fftwf_plan plan = fftwf_plan_dft_r2c_2d(H, W, fin, fout, FFTW_MEASURE);
  std::memcpy(fin, src.ptr<float>(), size_t(W) * H * 4);
  kvrbench::run_vs<2>(
      state, size_t(W) * H * 4, 1, {"fftw", "cv"},
      [&] { kvriDFTFwd_RToPack_32f_C1R(src.ptr<float>(), int(src.step), dst.ptr<float>(), int(dst.step), s, buf); },
      [&] { fftwf_execute(plan); }, [&] { cv::dft(src, cvd); });
  fftwf_destroy_plan(plan);
  fftwf_free(fin);
  fftwf_free(fout);
  kvrsFree(buf);
  kvriDFTFree_R_32f(s);
}

void BM_DCT2DFwd_32f_C1R(benchmark::State& state) {
  const int W = 1920, H = 1080;
  cv::Mat src = random_image(W, H), dst(H, W, CV_32FC1), cvd;
  DCT2DFwdSpec_32f* s = nullptr;
  kvriDCTFwdInitAlloc_32f(&s, {W, H}, kvrHintNone);
  int size = 0;
  kvriDCTFwdGetBufSize_32f(s, &size);
  Kvr8u* buf = kvrsMalloc_8u(size);
  float* fin = fftwf_alloc_real(size_t(W) * H);
  // A cosine transform of real data is real, so the output needs W * H floats and no half-spectrum
  // layout.
  float* fout = fftwf_alloc_real(size_t(W) * H);
  // FFTW_REDFT10 is the DCT-II without normalisation, whereas cv::dct scales its result. The
  // outputs differ by constant factors, so only the times are comparable.
  fftwf_plan plan = fftwf_plan_r2r_2d(H, W, fin, fout, FFTW_REDFT10, FFTW_REDFT10, FFTW_MEASURE);
  std::memcpy(fin, src.ptr<float>(), size_t(W) * H * 4);
  kvrbench::run_vs<2>(
      state, size_t(W) * H * 4, 1, {"fftw", "cv"},
      [&] { kvriDCTFwd_32f_C1R(src.ptr<float>(), int(src.step), dst.ptr<float>(), int(dst.step), s, buf); },
      [&] { fftwf_execute(plan); }, [&] { cv::dct(src, cvd); });
  fftwf_destroy_plan(plan);
  fftwf_free(fin);
  fftwf_free(fout);
  kvrsFree(buf);
  kvriDCTFwdFree_32f(s);
}

void BM_DCT8x8Fwd_32f_C1(benchmark::State& state) {
  cv::Mat src = random_image(8, 8), dst(8, 8, CV_32FC1), cvd;
  // One 8x8 float block is 64 * 4 = 256 bytes, too little to time singly, so calls are batched; 1
  // << 18 bytes correspond to 1024 such blocks.
  kvrbench::run_vs<1>(state, 256, kvrbench::batch_for(256, 1 << 18), {"cv"},
                      [&] { kvriDCT8x8Fwd_32f_C1(src.ptr<float>(), dst.ptr<float>()); }, [&] { cv::dct(src, cvd); });
}

// Arguments: W, H, conjugate. In place on Pack2D spectra beside cv::mulSpectrums (its CCS-packed
// real spectra are the same layout).
void BM_MulPack_32f_C1IR(benchmark::State& state) {
  const int W = int(state.range(0)), H = int(state.range(1));
  const bool conj = state.range(2) != 0;
  // The kvr function overwrites its second operand, so it works on the clone d and leaves b
  // unchanged for OpenCV. Random values stand in directly for spectra, with no forward transform.
  cv::Mat a = random_image(W, H), b = random_image(W, H), d = b.clone(), cvd;
  auto kvr = [&] {
    (conj ? kvriMulPackConj_32f_C1IR : kvriMulPack_32f_C1IR)(a.ptr<float>(), int(a.step), d.ptr<float>(), int(d.step),
                                                             {W, H});
  };
  kvrbench::run_vs<1>(state, size_t(W) * H * 4, 1, {"cv"}, kvr,
                      [&] { cv::mulSpectrums(a, b, cvd, 0, conj); });
}

// Integer products, the 16-bit 8x8 DCT, zigzag and the wavelets have no peer: memcpy of the same
// bytes is the baseline.
template <class T> void int_mulpack(benchmark::State& state, KvrStatus (*f)(const T*, int, T*, int, KvriSize, int)) {
  const int W = 1920, H = 1080;
  std::vector<T> a(size_t(W) * H), d(a.size()), c(a.size());
  // The remainder lies in 0..2000, so values run from -1000 to 1000: for i = 1, a gets 1916 - 1000
  // = 916 and d gets 677 - 1000 = -323. The cast to int comes before the subtraction because
  // size_t would wrap below zero.
  for (size_t i = 0; i < a.size(); ++i) a[i] = T(int(i * 7919 % 2001) - 1000), d[i] = T(int(i * 104729 % 2001) - 1000);
  // Steps are in bytes: 3840 for 16-bit elements and 7680 for 32-bit ones.
  const int step = W * int(sizeof(T));
  kvrbench::run_vs<1>(state, a.size() * sizeof(T), 1, {"memcpy"}, [&] { f(a.data(), step, d.data(), step, {W, H}, 8); },
                      [&] { std::memcpy(c.data(), a.data(), a.size() * sizeof(T)); });
}
void BM_MulPack_16s_C1IRSfs(benchmark::State& s) { int_mulpack<Kvr16s>(s, kvriMulPack_16s_C1IRSfs); }
void BM_MulPack_32s_C1IRSfs(benchmark::State& s) { int_mulpack<Kvr32s>(s, kvriMulPack_32s_C1IRSfs); }

void BM_DCT8x8Fwd_16s_C1(benchmark::State& state) {
  std::vector<Kvr16s> x(64), y(64), z(64);
  // This gives a fixed pattern within -255..255, starting at -255 and then -218.
  for (int k = 0; k < 64; ++k) x[size_t(k)] = Kvr16s(k * 37 % 511 - 255);
  kvrbench::run_vs<1>(state, 128, kvrbench::batch_for(128, 1 << 18), {"memcpy"},
                      [&] { kvriDCT8x8Fwd_16s_C1(x.data(), y.data()); }, [&] { std::memcpy(z.data(), x.data(), 128); });
}
void BM_DCT8x8Inv_16s_C1(benchmark::State& state) {
  std::vector<Kvr16s> x(64), y(64), z(64);
  // The inverse gets the same synthetic pattern as the forward benchmark, not coefficients from a
  // real transform.
  for (int k = 0; k < 64; ++k) x[size_t(k)] = Kvr16s(k * 37 % 511 - 255);
  kvrbench::run_vs<1>(state, 128, kvrbench::batch_for(128, 1 << 18), {"memcpy"},
                      [&] { kvriDCT8x8Inv_16s_C1(x.data(), y.data()); }, [&] { std::memcpy(z.data(), x.data(), 128); });
}
void BM_ZigzagFwd8x8_16s_C1(benchmark::State& state) {
  // With all inputs equal to 3 the reordered block looks the same as the source, so this measures
  // time and says nothing about the order.
  std::vector<Kvr16s> x(64, 3), y(64), z(64);
  kvrbench::run_vs<1>(state, 128, kvrbench::batch_for(128, 1 << 18), {"memcpy"},
                      [&] { kvriZigzagFwd8x8_16s_C1(x.data(), y.data()); }, [&] { std::memcpy(z.data(), x.data(), 128); });
}
// One level of a 9/7-length analysis at 1920 x 1080 (bands of 960 x 540), margins of 8 pixels.
void BM_WTFwd_32f_C1R(benchmark::State& state) {
  const int W = 960, H = 540, M = 8, cols = 2 * W + 2 * M;
  // The source is 1936 x 1096 with its margins, and b holds all four output bands, 4 * 960 * 540
  // floats.
  std::vector<float> lo(9, 0.1f), hi(7, -0.1f), src(size_t(cols) * (2 * H + 2 * M), 0.5f), b(4 * size_t(W) * H), c(b.size());
  WTFwdSpec_32f_C1R* f = nullptr;
  // The tap counts 9 and 7 must match the vectors above; 4 and 3 are the indices of their middle
  // taps.
  kvriWTFwdInitAlloc_32f_C1R(&f, lo.data(), 9, 4, hi.data(), 7, 3);
  int size = 0;
  kvriWTFwdGetBufSize_C1R(f, &size);
  std::vector<Kvr8u> buf(static_cast<size_t>(size));
  // The region starts 8 rows down and 8 columns in, at element 8 * 1936 + 8 = 15496, so filter
  // taps reaching past its edges still read allocated memory.
  const float* roi = src.data() + size_t(M) * cols + M;
  kvrbench::run_vs<1>(state, size_t(4) * W * H * 4, 1, {"memcpy"},
                      [&] {
                        // The bands lie one after another in b, 518400 floats apart. The size
                        // passed is that of one band, not of the source, which is twice as large
                        // each way.
                        kvriWTFwd_32f_C1R(roi, 4 * cols, b.data(), 4 * W, b.data() + W * H, 4 * W, b.data() + 2 * W * H,
                                          4 * W, b.data() + 3 * W * H, 4 * W, {W, H}, f, buf.data());
                      },
                      [&] { std::memcpy(c.data(), b.data(), b.size() * 4); });
  kvriWTFwdFree_32f_C1R(f);
}

}  // namespace

BENCHMARK(BM_MulPack_16s_C1IRSfs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MulPack_32s_C1IRSfs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DCT8x8Fwd_16s_C1)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DCT8x8Inv_16s_C1)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ZigzagFwd8x8_16s_C1)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WTFwd_32f_C1R)->UseManualTime()->Unit(benchmark::kMillisecond);
// The third argument selects the conjugating product, so each size runs once without and once with
// it.
BENCHMARK(BM_MulPack_32f_C1IR)->Args({1920, 1080, 0})->Args({1920, 1080, 1})->Args({2048, 2048, 0})->Args({2048, 2048, 1})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
// Sizes added here must be powers of two, width first.
BENCHMARK(BM_FFT2DFwd_RToPack_32f_C1R)->Args({1024, 1024})->Args({2048, 1024})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DFT2DFwd_RToPack_32f_C1R)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DCT2DFwd_32f_C1R)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DCT8x8Fwd_32f_C1)->UseManualTime()->Unit(benchmark::kNanosecond);
