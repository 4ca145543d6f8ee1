// kvri/colour/ReduceBits.cpp: kvriReduceBits_*, bit-depth reduction to a few equally spaced
// levels with ordered (Bayer) or error-diffusion (Floyd-Steinberg, Stucki, Jarvis-Judice-Ninke)
// dithering, plain or with threshold noise.
//
// Four layers: the exported function (its channel count), the common body of its form (checks
// and dispatch), the driver of a method and form (level grid, tables, temporary blocks, rows)
// and the row kernel. Each driver and kernel is written once below as a template over the
// form and instantiated under its name at the end of the file.
//
// Every computation on sample values runs on the x87 unit in extended precision through the
// x87 layer and converts to integers under the caller's rounding mode; the family never
// touches the control word (the 32f-to-8u scaling of the undithered path sets and restores
// its own).
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "kvri_reduce.h"
#include "kvri_exchange.h"
#include "kvri_convert.h"
#include "kvrs_core.h"
#include "kvrs_stats.h"
#include "kvri/frame/walk.h"
#include "common/x87.h"

namespace kvr {
namespace {

using x87::ext;

// tfloor: the tolerant floor, the integer nearest to x - 0.49999 (the double constant added
// in extended precision, then converted under the mode in force): floor(x), or floor(x) + 1
// when the fraction exceeds 0.99999. A value beyond +-2^62 (only a 32f sample far outside
// 0..1 gets there) gives +-2^62 and a NaN +2^62, so the destination conversion clamps it to
// the top; the integer store never sees an out-of-range value.
constexpr double kTolerance = -0.49999;
constexpr int64_t kHuge = int64_t(1) << 62;
inline int64_t tfloor(ext x) {
  const ext y = x87::add_m(x, &kTolerance);
  if (!(y < ext(4611686018427387904.0L))) return kHuge;
  if (y < ext(-4611686018427387904.0L)) return -kHuge;
  return x87::i64(y);
}
inline ext from64(int64_t v) { return x87::ld(&v); }
template <class T> inline T clamp_to(int64_t v, int64_t lo, int64_t hi) { return T(v < lo ? lo : v > hi ? hi : v); }

// ---- the level grid of a call ----------------------------------------------------------------
// step and invStep as singles, the step also in extended precision (the Bayer thresholds are
// formed from it), and for the 8u form S, the step in 8.8 fixed point.
struct Grid {
  int n;
  float step, invStep;
  ext stepExt;
  int S;
};
enum class Scale { U8, U16, F32 };  // full scale of the working value: 255, 65535, 1.0

template <Scale K> Grid make_grid(int n) {
  Grid g{};
  g.n = n;
  if constexpr (K == Scale::U8) {
    const ext fixed = x87::div(x87::from(int32_t(65280)), x87::from(int32_t(n)));
    g.S = int(tfloor(fixed));
    g.stepExt = x87::div(fixed, x87::from(int32_t(256)));
    const float c255 = float(1.0 / 255);
    g.invStep = x87::f32(x87::mul_m(x87::from(int32_t(n)), &c255));
  } else if constexpr (K == Scale::U16) {
    g.stepExt = x87::div(x87::from(int32_t(65535)), x87::from(int32_t(n)));
    const float c65535 = float(1.0 / 65535);
    g.invStep = x87::f32(x87::mul_m(x87::from(int32_t(n)), &c65535));
  } else {
    g.stepExt = x87::div(x87::from(int32_t(1)), x87::from(int32_t(n)));
    g.invStep = x87::f32(x87::from(int32_t(n)));
  }
  g.step = x87::f32(g.stepExt);
  return g;
}

// ---- forms -----------------------------------------------------------------------------------
// A form: source and destination types, the scale of its working value, how a chosen level
// becomes a destination value, and the saturation limits of error diffusion.
enum class Out { Fixed8, Shift8, Int16, Float8, Float16 };
template <class S_, class D_, Scale K, Out O, int Levels> struct Form {
  using S = S_;
  using D = D_;
  static constexpr Scale kScale = K;
  static constexpr int kMaxLevels = Levels;
  static constexpr int64_t kDstMin = std::is_same_v<D, Kvr16s> ? -32768 : 0;
  static constexpr int64_t kDstMax = std::is_same_v<D, Kvr8u> ? 255 : std::is_same_v<D, Kvr16s> ? 32767 : 65535;
  static constexpr int64_t kDstOff = std::is_same_v<D, Kvr16s> ? 32768 : 0;

  // work: the working value: the sample, 16s samples plus 32768, 32f samples as they are.
  static ext work(const S* p, size_t i) {
    if constexpr (std::is_same_v<S, Kvr32f>) {
      const float f = get(p, i);
      return x87::ld(&f);
    } else {
      return x87::from(int32_t(get(p, i)) + (std::is_same_v<S, Kvr16s> ? 32768 : 0));
    }
  }
  // out: level q' (value L in working units) in the destination type, clamped to its range.
  // The 8u top level (q' = n, and n + 1, which the single step can produce at the top) is
  // 255: the fixed-point (q' x S) >> 8 would give 254 for most n, while a saturated pixel
  // gives 255.
  static D out(int64_t q, ext L, const Grid& g) {
    if constexpr (O == Out::Fixed8) {
      if (q >= g.n) return D(255);
      if (q < 0) return D(0);
      return D((q * g.S) >> 8);
    } else if constexpr (O == Out::Shift8) {
      return clamp_to<D>(tfloor(L) >> 8, 0, 255);
    } else if constexpr (O == Out::Int16) {
      return D(clamp_to<int32_t>(tfloor(L), 0, 65535) - kDstOff);
    } else if constexpr (O == Out::Float8) {
      return clamp_to<D>(tfloor(x87::mul(x87::from(int32_t(255)), L)), 0, 255);
    } else {
      return D(clamp_to<int32_t>(tfloor(x87::mul(x87::from(int32_t(65535)), L)), 0, 65535) - kDstOff);
    }
  }
  // Saturation limits of the working value under error diffusion: at or above the upper
  // limit (or NaN) the maximum, below the lower one the minimum; 32f uses 1.0 and 2^-23.
  static ext upper() { return K == Scale::F32 ? ext(1) : x87::from(int32_t(K == Scale::U8 ? 255 : 65535)); }
  static ext lower() { return K == Scale::F32 ? ext(1.1920928955078125e-07L) : ext(0); }
};
using Form8u = Form<Kvr8u, Kvr8u, Scale::U8, Out::Fixed8, 256>;
using Form16u8u = Form<Kvr16u, Kvr8u, Scale::U16, Out::Shift8, 256>;
using Form16s8u = Form<Kvr16s, Kvr8u, Scale::U16, Out::Shift8, 256>;
using Form16u = Form<Kvr16u, Kvr16u, Scale::U16, Out::Int16, 65536>;
using Form16s = Form<Kvr16s, Kvr16s, Scale::U16, Out::Int16, 65536>;
using Form32f8u = Form<Kvr32f, Kvr8u, Scale::F32, Out::Float8, 256>;
using Form32f16u = Form<Kvr32f, Kvr16u, Scale::F32, Out::Float16, 256>;
using Form32f16s = Form<Kvr32f, Kvr16s, Scale::F32, Out::Float16, 256>;

// ---- the quantiser -----------------------------------------------------------------------------
// q = tfloor(v x invStep); the residue over q x step above the threshold t (strictly) picks
// the next level.
struct Level {
  int64_t q;
  ext value;
};
inline Level quantise(ext v, ext t, const Grid& g) {
  const int64_t q = tfloor(x87::mul_m(v, &g.invStep));
  const ext base = x87::mul_m(from64(q), &g.step);
  if (x87::sub(v, base) > t) return Level{q + 1, x87::add_m(base, &g.step)};
  return Level{q, base};
}

// ---- temporary blocks ------------------------------------------------------------------------
// Blocks: what a driver obtains before it writes any row, released on every return.
struct Blocks {
  Kvr32f* err = nullptr;
  Kvr32f* noise = nullptr;
  Kvr16s* index = nullptr;
  KvrsUniformGenState_16s* indexGen = nullptr;
  KvrsUniformGenState_32f* noiseGen = nullptr;
  Blocks() = default;
  Blocks(const Blocks&) = delete;
  Blocks& operator=(const Blocks&) = delete;
  ~Blocks() {
    if (noiseGen) kvrsRandUniformFree_32f(noiseGen);
    if (indexGen) kvrsRandUniformFree_16s(indexGen);
    kvrsFree(index);
    kvrsFree(noise);
    kvrsFree(err);
  }
  // errors: n zeroed singles (zeroed again by zero_errors before each channel).
  KvrStatus errors(size_t n) {
    if (n > size_t(INT32_MAX)) return kvrStatusOutOfMemory;
    err = kvrsMalloc_32f(int(n));
    if (!err) return kvrStatusOutOfMemory;
    std::memset(err, 0, n * sizeof(Kvr32f));
    return kvrStatusOk;
  }
  // tables: the noise offsets uniform in [low, high] and the indices uniform in 0..1023,
  // both from generators seeded with 0, so every call sees the same tables.
  KvrStatus tables(float low, float high) {
    noise = kvrsMalloc_32f(1024);
    if (!noise) return kvrStatusOutOfMemory;
    index = kvrsMalloc_16s(1024);
    if (!index) return kvrStatusOutOfMemory;
    if (kvrsRandUniformInitAlloc_16s(&indexGen, 0, 1024, 0) != kvrStatusOk) return kvrStatusOutOfMemory;
    if (kvrsRandUniformInitAlloc_32f(&noiseGen, low, high, 0) != kvrStatusOk) return kvrStatusOutOfMemory;
    kvrsRandUniform_16s(index, 1024, indexGen);
    kvrsRandUniform_32f(noise, 1024, noiseGen);
    return kvrStatusOk;
  }
};
// noise_at: the offset of pixel x in a row with base 2y (all channels of a pixel share it).
inline const float* noise_at(const float* noise, const Kvr16s* index, int64_t base, int x) {
  return noise + size_t((int64_t(index[x & 1023]) + base + x) & 1023);
}

// row: element y of an image whose rows are `stride` elements apart.
template <class T> inline T* row(T* p, int stride, int y) { return p + ptrdiff_t(stride) * y; }

// ---- ordered dithering -----------------------------------------------------------------------
// Bf: the Bayer matrix over 15, in single precision; row r = y mod 4, column c = x mod 4 of
// the ROI.
constexpr float kBf[16] = {0 / 15.f,  8 / 15.f, 2 / 15.f,  10 / 15.f, 12 / 15.f, 4 / 15.f, 14 / 15.f, 6 / 15.f,
                           3 / 15.f,  11 / 15.f, 1 / 15.f, 9 / 15.f,  15 / 15.f, 7 / 15.f, 13 / 15.f, 5 / 15.f};

// bayer_row: pixel x takes the threshold t (plain: T[r][x mod 4]; noise: (Bf + offset) x step)
// for its one sample, or for samples 0..2 of its ch samples.
template <class Fm, bool C1, bool Noise>
void bayer_row(const typename Fm::S* s, typename Fm::D* d, int width, const float* T, const float* noise,
               const Kvr16s* index, int y, const Grid& g, int ch) {
  const int used = C1 ? 1 : 3, stride = C1 ? 1 : ch;
  const float* bf = kBf + 4 * (y & 3);
  for (int x = 0; x < width; ++x) {
    ext t;
    if constexpr (Noise) t = x87::mul_m(x87::add_m(x87::ld(bf + (x & 3)), noise_at(noise, index, 2 * int64_t(y), x)), &g.step);
    else t = x87::ld(T + 4 * (y & 3) + (x & 3));
    for (int c = 0; c < used; ++c) {
      const size_t i = size_t(x) * size_t(stride) + size_t(c);
      const Level l = quantise(Fm::work(s, i), t, g);
      put(d, i, Fm::out(l.q, l.value, g));
    }
  }
}

// The row kernels of one form, all with the same arguments (T or the noise tables, y, grid,
// channel count).
template <class Fm>
using BayerKernel = void (*)(const typename Fm::S*, typename Fm::D*, int, const float*, const float*, const Kvr16s*, int,
                             const Grid&, int);
template <class Fm> struct BayerKernels { BayerKernel<Fm> plainC1, plain, noiseC1, noisy; };

template <class Fm>
KvrStatus bayer_driver(const typename Fm::S* s, int ss, typename Fm::D* d, int ds, int width, int height, int n,
                       int noise, int ch, const BayerKernels<Fm>& k) {
  const Grid g = make_grid<Fm::kScale>(n);
  Blocks b;
  float T[16];
  if (noise == 0) {
    // T[r][c] = Bf x step from the extended step, rounded to single.
    for (int i = 0; i < 16; ++i) T[i] = x87::f32(x87::mul_m(g.stepExt, kBf + i));
  } else if constexpr (std::is_same_v<Fm, Form16s8u>) {
    // This form draws its tables from the C library's rand: 1024 pairs (r1 for the offset,
    // r2 for the index), advancing the application's sequence by 2048.
    b.noise = kvrsMalloc_32f(1024);
    if (!b.noise) return kvrStatusOutOfMemory;
    b.index = kvrsMalloc_16s(1024);
    if (!b.index) return kvrStatusOutOfMemory;
    const double c001 = 0.01;
    const ext amount = x87::mul_m(x87::from(int32_t(noise)), &c001);
    for (int i = 0; i < 1024; ++i) {
      const int r1 = std::rand();
      const ext u = x87::scale(x87::from(int32_t((r1 % 1024) * 2 * noise)), x87::from(int32_t(-10)));  // exact
      b.noise[i] = x87::f32(x87::sub(x87::mul_m(u, &c001), amount));
      const int r2 = std::rand();
      b.index[i] = Kvr16s(r2 % 1024);
    }
  } else {
    const double c001 = 0.01;
    const ext amount = x87::mul_m(x87::from(int32_t(noise)), &c001);
    if (KvrStatus st = b.tables(x87::f32(-amount), x87::f32(amount))) return st;
  }
  for (int y = 0; y < height; ++y) {
    const auto* rs = row(s, ss, y);
    auto* rd = row(d, ds, y);
    if (noise == 0) (ch == 1 ? k.plainC1 : k.plain)(rs, rd, width, T, nullptr, nullptr, y, g, ch);
    else (ch == 1 ? k.noiseC1 : k.noisy)(rs, rd, width, nullptr, b.noise, b.index, y, g, ch);
  }
  return kvrStatusOk;
}

// ---- error diffusion -------------------------------------------------------------------------
// diffuse: the sample v plus its gathered error e; at or above the upper limit (or NaN) the
// destination maximum, below the lower limit the minimum, neither passing an error on;
// otherwise the level chosen by the threshold and the error left, rounded to single.
template <class Fm> inline void diffuse(ext v, ext e, ext t, const Grid& g, typename Fm::D* d, float* err) {
  using D = typename Fm::D;
  const ext val = x87::add(v, e);
  if (!(val < Fm::upper())) {
    *d = D(Fm::kDstMax);
    *err = 0;
  } else if (val < Fm::lower()) {
    *d = D(Fm::kDstMin);
    *err = 0;
  } else {
    const Level l = quantise(val, t, g);
    *d = Fm::out(l.q, l.value, g);
    x87::stp(err, x87::sub(val, l.value));
  }
}
inline ext threshold(const float* noise, const Kvr16s* index, int64_t base, int x, const Grid& g) {
  if (noise) return x87::ld(noise_at(noise, index, base, x));
  const float half = 0.5f;
  return x87::mul_m(x87::ld(&g.step), &half);
}

// fs_row: Floyd-Steinberg; pixel x gathers 7 x cur[x-1], 1 x prev[x-1], 5 x prev[x] and
// 3 x prev[x+1], over 16. Every ch-th sample from s and d on.
template <class Fm>
void fs_row(const typename Fm::S* s, typename Fm::D* d, const float* prev, float* cur, const float* noise,
            const Kvr16s* index, int width, const Grid& g, int64_t base, int ch) {
  static const float k3 = 3, k5 = 5, k7 = 7, kSixteenth = 0.0625f;
  for (int x = 0; x < width; ++x) {
    ext e = x87::add(x87::mul_m(x87::ld(prev + x + 1), &k3), x87::mul_m(x87::ld(prev + x), &k5));
    e = x87::add_m(e, prev + x - 1);
    e = x87::add(e, x87::mul_m(x87::ld(cur + x - 1), &k7));
    e = x87::mul_m(e, &kSixteenth);
    const size_t i = size_t(x) * size_t(ch);
    typename Fm::D out;
    diffuse<Fm>(Fm::work(s, i), e, threshold(noise, index, base, x, g), g, &out, cur + x);
    put(d, i, out);
  }
}

// Weights of the 5x3 neighbourhoods: (w1, w2, w3, d) = (3, 5, 7, 1/48) for Jarvis-Judice-Ninke
// (any type but 3) and (2, 4, 8, 1/42) for Stucki.
struct Weights {
  float w1, w2, w3, d;
};
inline Weights weights(KvrDitherType type) {
  return type == kvrDitherStucki ? Weights{2, 4, 8, float(1.0 / 42)} : Weights{3, 5, 7, float(1.0 / 48)};
}
// stjj_row: pixel x gathers 1 w1 w2 w1 1 from the row two above (r0), w1 w2 w3 w2 w1 from the
// row above (r1) and w2 w3 from the two pixels on its left (r2), times d.
template <class Fm>
void stjj_row(const typename Fm::S* s, typename Fm::D* d, const float* r0, const float* r1, float* r2,
              const float* noise, const Kvr16s* index, int width, const Grid& g, int64_t base, int ch,
              KvrDitherType type) {
  const Weights w = weights(type);
  const float one = 1;
  const float k0[5] = {one, w.w1, w.w2, w.w1, one}, k1[5] = {w.w1, w.w2, w.w3, w.w2, w.w1};
  for (int x = 0; x < width; ++x) {
    ext e = x87::mul_m(x87::ld(r0 + x - 2), k0);
    for (int j = 1; j < 5; ++j) e = x87::add(e, x87::mul_m(x87::ld(r0 + x - 2 + j), k0 + j));
    for (int j = 0; j < 5; ++j) e = x87::add(e, x87::mul_m(x87::ld(r1 + x - 2 + j), k1 + j));
    e = x87::add(e, x87::mul_m(x87::ld(r2 + x - 2), &w.w2));
    e = x87::add(e, x87::mul_m(x87::ld(r2 + x - 1), &w.w3));
    e = x87::mul_m(e, &w.d);
    const size_t i = size_t(x) * size_t(ch);
    typename Fm::D out;
    diffuse<Fm>(Fm::work(s, i), e, threshold(noise, index, base, x, g), g, &out, r2 + x);
    put(d, i, out);
  }
}

// diffusion_driver: the error block (Rows rows of width + 2 x Margin values), then the noise
// tables (thresholds uniform in (50 -+ noise) hundredths of a step); channel after channel,
// the error block zeroed before each, so a channel of a C3 or AC4 image gives what a
// one-channel call on it gives; rows rotate after every image row.
template <class Fm, int Rows, int Margin, class Kernel>
KvrStatus diffusion_driver(const typename Fm::S* s, int ss, typename Fm::D* d, int ds, int width, int height, int n,
                           int noise, int ch, Kernel kernel) {
  const Grid g = make_grid<Fm::kScale>(n);
  const size_t rowLen = size_t(width) + 2 * Margin;
  Blocks b;
  if (KvrStatus st = b.errors(Rows * rowLen)) return st;
  if (noise != 0) {
    const double stepD = g.step;
    const float c001 = 0.01f;
    const ext lo = x87::mul_m(x87::mul_m(x87::from(int32_t(50 - noise)), &stepD), &c001);
    const ext hi = x87::mul_m(x87::mul_m(x87::from(int32_t(50 + noise)), &stepD), &c001);
    if (KvrStatus st = b.tables(x87::f32(lo), x87::f32(hi))) return st;
  }
  const int channels = ch == 1 ? 1 : 3;
  for (int c = 0; c < channels; ++c) {
    std::memset(b.err, 0, Rows * rowLen * sizeof(float));
    float* r[Rows];
    for (int k = 0; k < Rows; ++k) r[k] = b.err + k * rowLen + Margin;
    for (int y = 0; y < height; ++y) {
      kernel(row(s, ss, y) + c, row(d, ds, y) + c, r, b.noise, b.index, width, g, 2 * int64_t(y), ch);
      float* first = r[0];
      for (int k = 0; k + 1 < Rows; ++k) r[k] = r[k + 1];
      r[Rows - 1] = first;
    }
  }
  return kvrStatusOk;
}
// The kernels of the diffusion drivers: row pointers at the channel's first sample, the
// error rows (prev, cur; or r0, r1, r2), the noise tables (null in the plain form), the
// width, the grid, base = 2y and the channel count.
template <class Fm>
using DiffusionKernel = void (*)(const typename Fm::S*, typename Fm::D*, float* const*, const float*, const Kvr16s*, int,
                                 const Grid&, int64_t, int);
template <class Fm>
using StjjKernel = void (*)(const typename Fm::S*, typename Fm::D*, float* const*, const float*, const Kvr16s*, int,
                            const Grid&, int64_t, int, KvrDitherType);
template <class Fm>
KvrStatus fs_driver(const typename Fm::S* s, int ss, typename Fm::D* d, int ds, int width, int height, int n, int noise,
                    int ch, DiffusionKernel<Fm> kernel) {
  // r[0] is prev, r[1] cur; after a row they swap.
  return diffusion_driver<Fm, 2, 1>(s, ss, d, ds, width, height, n, noise, ch, kernel);
}
template <class Fm>
KvrStatus stjj_driver(const typename Fm::S* s, int ss, typename Fm::D* d, int ds, int width, int height, int n,
                      int noise, int ch, KvrDitherType type, StjjKernel<Fm> kernel) {
  return diffusion_driver<Fm, 3, 2>(s, ss, d, ds, width, height, n, noise, ch,
      [type, kernel](const typename Fm::S* rs, typename Fm::D* rd, float* const* r, const float* nt, const Kvr16s* it, int w,
                     const Grid& g, int64_t base, int c) { kernel(rs, rd, r, nt, it, w, g, base, c, type); });
}
// Noise false: the plain form has no noise tables, whatever the driver passes.
template <class Fm, bool Noise>
void fs_kernel(const typename Fm::S* s, typename Fm::D* d, float* const* r, const float* nt, const Kvr16s* it, int w,
               const Grid& g, int64_t base, int ch) {
  fs_row<Fm>(s, d, r[0], r[1], Noise ? nt : nullptr, Noise ? it : nullptr, w, g, base, ch);
}
template <class Fm, bool Noise>
void stjj_kernel(const typename Fm::S* s, typename Fm::D* d, float* const* r, const float* nt, const Kvr16s* it, int w,
                 const Grid& g, int64_t base, int ch, KvrDitherType type) {
  stjj_row<Fm>(s, d, r[0], r[1], r[2], Noise ? nt : nullptr, Noise ? it : nullptr, w, g, base, ch, type);
}

// ---- undithered 32f to 16-bit ----------------------------------------------------------------
// Samples 0..2 of each pixel (or every sample of a one-channel row): tfloor(65535 x v)
// clamped to 0..65535 (NaN the maximum), 16s minus 32768.
template <class D> void scale_32f16_row(const Kvr32f* s, D* d, int width, int ch) {
  const int used = ch == 1 ? 1 : 3;
  constexpr int32_t off = std::is_same_v<D, Kvr16s> ? 32768 : 0;
  for (int x = 0; x < width; ++x)
    for (int c = 0; c < used; ++c) {
      const size_t i = size_t(x) * size_t(ch) + size_t(c);
      const float f = get(s, i);
      put(d, i, D(clamp_to<int32_t>(tfloor(x87::mul(x87::from(int32_t(65535)), x87::ld(&f))), 0, 65535) - off));
    }
}

// ---- the common body of a form: checks and dispatch -----------------------------------------
// The strides the drivers get are in elements: 16- and 32-bit steps shifted right, so a step
// that is not a multiple of the sample size acts as the next lower multiple; the undithered
// path passes the byte steps on.
template <class Fm> struct Drivers {
  KvrStatus (*none)(const typename Fm::S*, int, typename Fm::D*, int, KvriSize, int channels);
  KvrStatus (*bayer)(const typename Fm::S*, int, typename Fm::D*, int, int, int, int, int);
  KvrStatus (*bayerNoise)(const typename Fm::S*, int, typename Fm::D*, int, int, int, int, int, int);
  KvrStatus (*fs)(const typename Fm::S*, int, typename Fm::D*, int, int, int, int, int);
  KvrStatus (*fsNoise)(const typename Fm::S*, int, typename Fm::D*, int, int, int, int, int, int);
  KvrStatus (*stjj)(const typename Fm::S*, int, typename Fm::D*, int, int, int, int, int, KvrDitherType);
  KvrStatus (*stjjNoise)(const typename Fm::S*, int, typename Fm::D*, int, int, int, int, int, int, KvrDitherType);
};
template <class T> constexpr int kStepShift = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : 2;

template <class Fm>
KvrStatus common_body(const typename Fm::S* s, int ss, typename Fm::D* d, int ds, KvriSize roi, int noise,
                      KvrDitherType type, int levels, int channels, const Drivers<Fm>& k) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  if (type == kvrDitherNone) return k.none(s, ss, d, ds, roi, channels);
  if (noise < 0 || noise > 100) return kvrStatusBadNoiseAmount;
  if (levels < 2 || levels > Fm::kMaxLevels) return kvrStatusBadOutputLevels;
  // An unknown type is refused after the argument tests, and nothing is written.
  if (type < kvrDitherFloydSteinberg || type > kvrDitherBayer) return kvrStatusUnsupportedMode;
  const int sst = ss >> kStepShift<typename Fm::S>, dst = ds >> kStepShift<typename Fm::D>;
  const int n = levels - 1, w = roi.width, h = roi.height;
  if (type == kvrDitherBayer) return noise ? k.bayerNoise(s, sst, d, dst, w, h, n, noise, channels) : k.bayer(s, sst, d, dst, w, h, n, channels);
  if (type == kvrDitherFloydSteinberg) return noise ? k.fsNoise(s, sst, d, dst, w, h, n, noise, channels) : k.fs(s, sst, d, dst, w, h, n, channels);
  return noise ? k.stjjNoise(s, sst, d, dst, w, h, n, noise, channels, type) : k.stjj(s, sst, d, dst, w, h, n, channels, type);
}

// The undithered conversions: copies, the full-range scaling, and the 32f-to-16-bit rows.
template <class F1, class F3, class F4>
KvrStatus by_layout(int channels, F1 f1, F3 f3, F4 f4) {
  return channels == 1 ? f1() : channels == 3 ? f3() : f4();
}

}  // namespace
}  // namespace kvr

// ---- the named layers, one table per form ----------------------------------------------------
namespace kvr {

// Undithered 32f to 16u or 16s: strides in elements.
void innerScale_32f16u_C1(const Kvr32f* s, Kvr16u* d, int width) { scale_32f16_row(s, d, width, 1); }
void innerScale_32f16s_C1(const Kvr32f* s, Kvr16s* d, int width) { scale_32f16_row(s, d, width, 1); }
void innerScale_32f16u(const Kvr32f* s, Kvr16u* d, int width, int channels) { scale_32f16_row(s, d, width, channels); }
void innerScale_32f16s(const Kvr32f* s, Kvr16s* d, int width, int channels) { scale_32f16_row(s, d, width, channels); }
template <class D>
KvrStatus scale_32f16_image(const Kvr32f* s, int ss, D* d, int ds, int width, int height, int channels,
                            void (*c1)(const Kvr32f*, D*, int), void (*cn)(const Kvr32f*, D*, int, int)) {
  for (int y = 0; y < height; ++y)
    channels == 1 ? c1(row(s, ss, y), row(d, ds, y), width) : cn(row(s, ss, y), row(d, ds, y), width, channels);
  return kvrStatusOk;
}
KvrStatus ownScale_32f16u(const Kvr32f* s, int ss, Kvr16u* d, int ds, int width, int height, int channels) {
  return scale_32f16_image(s, ss, d, ds, width, height, channels, innerScale_32f16u_C1, innerScale_32f16u);
}
KvrStatus ownScale_32f16s(const Kvr32f* s, int ss, Kvr16s* d, int ds, int width, int height, int channels) {
  return scale_32f16_image(s, ss, d, ds, width, height, channels, innerScale_32f16s_C1, innerScale_32f16s);
}

// One forwarding macro per signature shape of the named layers; each takes the full name.
#define KVR_RB_BAYER_ROW(name, Fm, C1, Noise)                                                                  \
  void name(const Fm::S* s, Fm::D* d, int width, const float* T, const float* nt, const Kvr16s* it, int y,     \
            const Grid& g, int ch) {                                                                           \
    bayer_row<Fm, C1, Noise>(s, d, width, T, nt, it, y, g, ch);                                                \
  }
#define KVR_RB_FS_ROW(name, Fm, Noise)                                                                         \
  void name(const Fm::S* s, Fm::D* d, float* const* r, const float* nt, const Kvr16s* it, int w, const Grid& g, \
            int64_t base, int ch) {                                                                            \
    fs_kernel<Fm, Noise>(s, d, r, nt, it, w, g, base, ch);                                                     \
  }
#define KVR_RB_STJJ_ROW(name, Fm, Noise)                                                                       \
  void name(const Fm::S* s, Fm::D* d, float* const* r, const float* nt, const Kvr16s* it, int w, const Grid& g, \
            int64_t base, int ch, KvrDitherType type) {                                                        \
    stjj_kernel<Fm, Noise>(s, d, r, nt, it, w, g, base, ch, type);                                             \
  }
// The drivers: `driver` is bayer_driver or fs_driver, `kernels` its table or row kernel.
#define KVR_RB_DRIVER(name, Fm, driver, kernels)                                                               \
  KvrStatus name(const Fm::S* s, int ss, Fm::D* d, int ds, int w, int h, int n, int ch) {                      \
    return driver<Fm>(s, ss, d, ds, w, h, n, 0, ch, kernels);                                                  \
  }
#define KVR_RB_DRIVER_NOISE(name, Fm, driver, kernels)                                                         \
  KvrStatus name(const Fm::S* s, int ss, Fm::D* d, int ds, int w, int h, int n, int noise, int ch) {           \
    return driver<Fm>(s, ss, d, ds, w, h, n, noise, ch, kernels);                                              \
  }
#define KVR_RB_STJJ_DRIVER(name, Fm, kernel)                                                                   \
  KvrStatus name(const Fm::S* s, int ss, Fm::D* d, int ds, int w, int h, int n, int ch, KvrDitherType type) {  \
    return stjj_driver<Fm>(s, ss, d, ds, w, h, n, 0, ch, type, kernel);                                        \
  }
#define KVR_RB_STJJ_DRIVER_NOISE(name, Fm, kernel)                                                             \
  KvrStatus name(const Fm::S* s, int ss, Fm::D* d, int ds, int w, int h, int n, int noise, int ch,             \
                 KvrDitherType type) {                                                                         \
    return stjj_driver<Fm>(s, ss, d, ds, w, h, n, noise, ch, type, kernel);                                    \
  }
#define KVR_RB_BODY(name, Fm, drivers)                                                                         \
  KvrStatus name(const Fm::S* s, int ss, Fm::D* d, int ds, KvriSize roi, int noise, KvrDitherType type,        \
                 int levels, int channels) {                                                                   \
    return common_body<Fm>(s, ss, d, ds, roi, noise, type, levels, channels, drivers);                         \
  }

// 8u: Kvr8u to Kvr8u.
KVR_RB_BAYER_ROW(innerReduceBits_bayer_8u_C1, Form8u, true, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_8u, Form8u, false, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_8u_C1, Form8u, true, true)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_8u, Form8u, false, true)
KVR_RB_FS_ROW(innerReduceBits_fs_8u, Form8u, false)
KVR_RB_FS_ROW(innerReduceBits_fs_noise_8u, Form8u, true)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_8u, Form8u, false)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_noise_8u, Form8u, true)
const BayerKernels<Form8u> kBayer_8u = {innerReduceBits_bayer_8u_C1, innerReduceBits_bayer_8u, innerReduceBits_bayer_noise_8u_C1, innerReduceBits_bayer_noise_8u};
KVR_RB_DRIVER(ownReduceBits_bayer_8u, Form8u, bayer_driver, kBayer_8u)
KVR_RB_DRIVER_NOISE(ownReduceBits_bayer_noise_8u, Form8u, bayer_driver, kBayer_8u)
KVR_RB_DRIVER(ownReduceBits_fs_8u, Form8u, fs_driver, innerReduceBits_fs_8u)
KVR_RB_DRIVER_NOISE(ownReduceBits_fs_noise_8u, Form8u, fs_driver, innerReduceBits_fs_noise_8u)
KVR_RB_STJJ_DRIVER(ownReduceBits_st_jj_8u, Form8u, innerReduceBits_st_jj_8u)
KVR_RB_STJJ_DRIVER_NOISE(ownReduceBits_st_jj_noise_8u, Form8u, innerReduceBits_st_jj_noise_8u)
KvrStatus ownReduceBits_none_8u(const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi, int ch) {
  return by_layout(ch, [&] { return kvriCopy_8u_C1R(s, ss, d, ds, roi); }, [&] { return kvriCopy_8u_C3R(s, ss, d, ds, roi); },
                   [&] { return kvriCopy_8u_AC4R(s, ss, d, ds, roi); });
}
const Drivers<Form8u> kDrivers_8u = {ownReduceBits_none_8u, ownReduceBits_bayer_8u, ownReduceBits_bayer_noise_8u, ownReduceBits_fs_8u,
    ownReduceBits_fs_noise_8u, ownReduceBits_st_jj_8u, ownReduceBits_st_jj_noise_8u};
KVR_RB_BODY(ownpi_ReduceBits_8u, Form8u, kDrivers_8u)

// 16u8u: Kvr16u to Kvr8u.
KVR_RB_BAYER_ROW(innerReduceBits_bayer_16u8u_C1, Form16u8u, true, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_16u8u, Form16u8u, false, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_16u8u_C1, Form16u8u, true, true)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_16u8u, Form16u8u, false, true)
KVR_RB_FS_ROW(innerReduceBits_fs_16u8u, Form16u8u, false)
KVR_RB_FS_ROW(innerReduceBits_fs_noise_16u8u, Form16u8u, true)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_16u8u, Form16u8u, false)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_noise_16u8u, Form16u8u, true)
const BayerKernels<Form16u8u> kBayer_16u8u = {innerReduceBits_bayer_16u8u_C1, innerReduceBits_bayer_16u8u, innerReduceBits_bayer_noise_16u8u_C1, innerReduceBits_bayer_noise_16u8u};
KVR_RB_DRIVER(ownReduceBits_bayer_16u8u, Form16u8u, bayer_driver, kBayer_16u8u)
KVR_RB_DRIVER_NOISE(ownReduceBits_bayer_noise_16u8u, Form16u8u, bayer_driver, kBayer_16u8u)
KVR_RB_DRIVER(ownReduceBits_fs_16u8u, Form16u8u, fs_driver, innerReduceBits_fs_16u8u)
KVR_RB_DRIVER_NOISE(ownReduceBits_fs_noise_16u8u, Form16u8u, fs_driver, innerReduceBits_fs_noise_16u8u)
KVR_RB_STJJ_DRIVER(ownReduceBits_st_jj_16u8u, Form16u8u, innerReduceBits_st_jj_16u8u)
KVR_RB_STJJ_DRIVER_NOISE(ownReduceBits_st_jj_noise_16u8u, Form16u8u, innerReduceBits_st_jj_noise_16u8u)
KvrStatus ownReduceBits_none_16u8u(const Kvr16u* s, int ss, Kvr8u* d, int ds, KvriSize roi, int ch) {
  return by_layout(ch, [&] { return kvriScale_16u8u_C1R(s, ss, d, ds, roi, kvrHintNone); },
                   [&] { return kvriScale_16u8u_C3R(s, ss, d, ds, roi, kvrHintNone); },
                   [&] { return kvriScale_16u8u_AC4R(s, ss, d, ds, roi, kvrHintNone); });
}
const Drivers<Form16u8u> kDrivers_16u8u = {ownReduceBits_none_16u8u, ownReduceBits_bayer_16u8u, ownReduceBits_bayer_noise_16u8u, ownReduceBits_fs_16u8u,
    ownReduceBits_fs_noise_16u8u, ownReduceBits_st_jj_16u8u, ownReduceBits_st_jj_noise_16u8u};
KVR_RB_BODY(ownpi_ReduceBits_16u8u, Form16u8u, kDrivers_16u8u)

// 16s8u: Kvr16s to Kvr8u.
KVR_RB_BAYER_ROW(innerReduceBits_bayer_16s8u_C1, Form16s8u, true, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_16s8u, Form16s8u, false, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_16s8u_C1, Form16s8u, true, true)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_16s8u, Form16s8u, false, true)
KVR_RB_FS_ROW(innerReduceBits_fs_16s8u, Form16s8u, false)
KVR_RB_FS_ROW(innerReduceBits_fs_noise_16s8u, Form16s8u, true)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_16s8u, Form16s8u, false)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_noise_16s8u, Form16s8u, true)
const BayerKernels<Form16s8u> kBayer_16s8u = {innerReduceBits_bayer_16s8u_C1, innerReduceBits_bayer_16s8u, innerReduceBits_bayer_noise_16s8u_C1, innerReduceBits_bayer_noise_16s8u};
KVR_RB_DRIVER(ownReduceBits_bayer_16s8u, Form16s8u, bayer_driver, kBayer_16s8u)
KVR_RB_DRIVER_NOISE(ownReduceBits_bayer_noise_16s8u, Form16s8u, bayer_driver, kBayer_16s8u)
KVR_RB_DRIVER(ownReduceBits_fs_16s8u, Form16s8u, fs_driver, innerReduceBits_fs_16s8u)
KVR_RB_DRIVER_NOISE(ownReduceBits_fs_noise_16s8u, Form16s8u, fs_driver, innerReduceBits_fs_noise_16s8u)
KVR_RB_STJJ_DRIVER(ownReduceBits_st_jj_16s8u, Form16s8u, innerReduceBits_st_jj_16s8u)
KVR_RB_STJJ_DRIVER_NOISE(ownReduceBits_st_jj_noise_16s8u, Form16s8u, innerReduceBits_st_jj_noise_16s8u)
KvrStatus ownReduceBits_none_16s8u(const Kvr16s* s, int ss, Kvr8u* d, int ds, KvriSize roi, int ch) {
  return by_layout(ch, [&] { return kvriScale_16s8u_C1R(s, ss, d, ds, roi, kvrHintNone); },
                   [&] { return kvriScale_16s8u_C3R(s, ss, d, ds, roi, kvrHintNone); },
                   [&] { return kvriScale_16s8u_AC4R(s, ss, d, ds, roi, kvrHintNone); });
}
const Drivers<Form16s8u> kDrivers_16s8u = {ownReduceBits_none_16s8u, ownReduceBits_bayer_16s8u, ownReduceBits_bayer_noise_16s8u, ownReduceBits_fs_16s8u,
    ownReduceBits_fs_noise_16s8u, ownReduceBits_st_jj_16s8u, ownReduceBits_st_jj_noise_16s8u};
KVR_RB_BODY(ownpi_ReduceBits_16s8u, Form16s8u, kDrivers_16s8u)

// 16u: Kvr16u to Kvr16u.
KVR_RB_BAYER_ROW(innerReduceBits_bayer_16u_C1, Form16u, true, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_16u, Form16u, false, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_16u_C1, Form16u, true, true)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_16u, Form16u, false, true)
KVR_RB_FS_ROW(innerReduceBits_fs_16u, Form16u, false)
KVR_RB_FS_ROW(innerReduceBits_fs_noise_16u, Form16u, true)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_16u, Form16u, false)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_noise_16u, Form16u, true)
const BayerKernels<Form16u> kBayer_16u = {innerReduceBits_bayer_16u_C1, innerReduceBits_bayer_16u, innerReduceBits_bayer_noise_16u_C1, innerReduceBits_bayer_noise_16u};
KVR_RB_DRIVER(ownReduceBits_bayer_16u, Form16u, bayer_driver, kBayer_16u)
KVR_RB_DRIVER_NOISE(ownReduceBits_bayer_noise_16u, Form16u, bayer_driver, kBayer_16u)
KVR_RB_DRIVER(ownReduceBits_fs_16u, Form16u, fs_driver, innerReduceBits_fs_16u)
KVR_RB_DRIVER_NOISE(ownReduceBits_fs_noise_16u, Form16u, fs_driver, innerReduceBits_fs_noise_16u)
KVR_RB_STJJ_DRIVER(ownReduceBits_st_jj_16u, Form16u, innerReduceBits_st_jj_16u)
KVR_RB_STJJ_DRIVER_NOISE(ownReduceBits_st_jj_noise_16u, Form16u, innerReduceBits_st_jj_noise_16u)
KvrStatus ownReduceBits_none_16u(const Kvr16u* s, int ss, Kvr16u* d, int ds, KvriSize roi, int ch) {
  // 16u moves as the bits of 16s samples.
  const Kvr16s* bs = reinterpret_cast<const Kvr16s*>(s);
  Kvr16s* bd = reinterpret_cast<Kvr16s*>(d);
  return by_layout(ch, [&] { return kvriCopy_16s_C1R(bs, ss, bd, ds, roi); }, [&] { return kvriCopy_16s_C3R(bs, ss, bd, ds, roi); },
                   [&] { return kvriCopy_16s_AC4R(bs, ss, bd, ds, roi); });
}
const Drivers<Form16u> kDrivers_16u = {ownReduceBits_none_16u, ownReduceBits_bayer_16u, ownReduceBits_bayer_noise_16u, ownReduceBits_fs_16u,
    ownReduceBits_fs_noise_16u, ownReduceBits_st_jj_16u, ownReduceBits_st_jj_noise_16u};
KVR_RB_BODY(ownpi_ReduceBits_16u, Form16u, kDrivers_16u)

// 16s: Kvr16s to Kvr16s.
KVR_RB_BAYER_ROW(innerReduceBits_bayer_16s_C1, Form16s, true, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_16s, Form16s, false, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_16s_C1, Form16s, true, true)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_16s, Form16s, false, true)
KVR_RB_FS_ROW(innerReduceBits_fs_16s, Form16s, false)
KVR_RB_FS_ROW(innerReduceBits_fs_noise_16s, Form16s, true)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_16s, Form16s, false)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_noise_16s, Form16s, true)
const BayerKernels<Form16s> kBayer_16s = {innerReduceBits_bayer_16s_C1, innerReduceBits_bayer_16s, innerReduceBits_bayer_noise_16s_C1, innerReduceBits_bayer_noise_16s};
KVR_RB_DRIVER(ownReduceBits_bayer_16s, Form16s, bayer_driver, kBayer_16s)
KVR_RB_DRIVER_NOISE(ownReduceBits_bayer_noise_16s, Form16s, bayer_driver, kBayer_16s)
KVR_RB_DRIVER(ownReduceBits_fs_16s, Form16s, fs_driver, innerReduceBits_fs_16s)
KVR_RB_DRIVER_NOISE(ownReduceBits_fs_noise_16s, Form16s, fs_driver, innerReduceBits_fs_noise_16s)
KVR_RB_STJJ_DRIVER(ownReduceBits_st_jj_16s, Form16s, innerReduceBits_st_jj_16s)
KVR_RB_STJJ_DRIVER_NOISE(ownReduceBits_st_jj_noise_16s, Form16s, innerReduceBits_st_jj_noise_16s)
KvrStatus ownReduceBits_none_16s(const Kvr16s* s, int ss, Kvr16s* d, int ds, KvriSize roi, int ch) {
  return by_layout(ch, [&] { return kvriCopy_16s_C1R(s, ss, d, ds, roi); }, [&] { return kvriCopy_16s_C3R(s, ss, d, ds, roi); },
                   [&] { return kvriCopy_16s_AC4R(s, ss, d, ds, roi); });
}
const Drivers<Form16s> kDrivers_16s = {ownReduceBits_none_16s, ownReduceBits_bayer_16s, ownReduceBits_bayer_noise_16s, ownReduceBits_fs_16s,
    ownReduceBits_fs_noise_16s, ownReduceBits_st_jj_16s, ownReduceBits_st_jj_noise_16s};
KVR_RB_BODY(ownpi_ReduceBits_16s, Form16s, kDrivers_16s)

// 32f8u: Kvr32f to Kvr8u.
KVR_RB_BAYER_ROW(innerReduceBits_bayer_32f8u_C1, Form32f8u, true, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_32f8u, Form32f8u, false, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_32f8u_C1, Form32f8u, true, true)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_32f8u, Form32f8u, false, true)
KVR_RB_FS_ROW(innerReduceBits_fs_32f8u, Form32f8u, false)
KVR_RB_FS_ROW(innerReduceBits_fs_noise_32f8u, Form32f8u, true)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_32f8u, Form32f8u, false)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_noise_32f8u, Form32f8u, true)
const BayerKernels<Form32f8u> kBayer_32f8u = {innerReduceBits_bayer_32f8u_C1, innerReduceBits_bayer_32f8u, innerReduceBits_bayer_noise_32f8u_C1, innerReduceBits_bayer_noise_32f8u};
KVR_RB_DRIVER(ownReduceBits_bayer_32f8u, Form32f8u, bayer_driver, kBayer_32f8u)
KVR_RB_DRIVER_NOISE(ownReduceBits_bayer_noise_32f8u, Form32f8u, bayer_driver, kBayer_32f8u)
KVR_RB_DRIVER(ownReduceBits_fs_32f8u, Form32f8u, fs_driver, innerReduceBits_fs_32f8u)
KVR_RB_DRIVER_NOISE(ownReduceBits_fs_noise_32f8u, Form32f8u, fs_driver, innerReduceBits_fs_noise_32f8u)
KVR_RB_STJJ_DRIVER(ownReduceBits_st_jj_32f8u, Form32f8u, innerReduceBits_st_jj_32f8u)
KVR_RB_STJJ_DRIVER_NOISE(ownReduceBits_st_jj_noise_32f8u, Form32f8u, innerReduceBits_st_jj_noise_32f8u)
KvrStatus ownReduceBits_none_32f8u(const Kvr32f* s, int ss, Kvr8u* d, int ds, KvriSize roi, int ch) {
  return by_layout(ch, [&] { return kvriScale_32f8u_C1R(s, ss, d, ds, roi, 0.0f, 1.0f); },
                   [&] { return kvriScale_32f8u_C3R(s, ss, d, ds, roi, 0.0f, 1.0f); },
                   [&] { return kvriScale_32f8u_AC4R(s, ss, d, ds, roi, 0.0f, 1.0f); });
}
const Drivers<Form32f8u> kDrivers_32f8u = {ownReduceBits_none_32f8u, ownReduceBits_bayer_32f8u, ownReduceBits_bayer_noise_32f8u, ownReduceBits_fs_32f8u,
    ownReduceBits_fs_noise_32f8u, ownReduceBits_st_jj_32f8u, ownReduceBits_st_jj_noise_32f8u};
KVR_RB_BODY(ownpi_ReduceBits_32f8u, Form32f8u, kDrivers_32f8u)

// 32f16u: Kvr32f to Kvr16u.
KVR_RB_BAYER_ROW(innerReduceBits_bayer_32f16u_C1, Form32f16u, true, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_32f16u, Form32f16u, false, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_32f16u_C1, Form32f16u, true, true)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_32f16u, Form32f16u, false, true)
KVR_RB_FS_ROW(innerReduceBits_fs_32f16u, Form32f16u, false)
KVR_RB_FS_ROW(innerReduceBits_fs_noise_32f16u, Form32f16u, true)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_32f16u, Form32f16u, false)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_noise_32f16u, Form32f16u, true)
const BayerKernels<Form32f16u> kBayer_32f16u = {innerReduceBits_bayer_32f16u_C1, innerReduceBits_bayer_32f16u, innerReduceBits_bayer_noise_32f16u_C1, innerReduceBits_bayer_noise_32f16u};
KVR_RB_DRIVER(ownReduceBits_bayer_32f16u, Form32f16u, bayer_driver, kBayer_32f16u)
KVR_RB_DRIVER_NOISE(ownReduceBits_bayer_noise_32f16u, Form32f16u, bayer_driver, kBayer_32f16u)
KVR_RB_DRIVER(ownReduceBits_fs_32f16u, Form32f16u, fs_driver, innerReduceBits_fs_32f16u)
KVR_RB_DRIVER_NOISE(ownReduceBits_fs_noise_32f16u, Form32f16u, fs_driver, innerReduceBits_fs_noise_32f16u)
KVR_RB_STJJ_DRIVER(ownReduceBits_st_jj_32f16u, Form32f16u, innerReduceBits_st_jj_32f16u)
KVR_RB_STJJ_DRIVER_NOISE(ownReduceBits_st_jj_noise_32f16u, Form32f16u, innerReduceBits_st_jj_noise_32f16u)
KvrStatus ownReduceBits_none_32f16u(const Kvr32f* s, int ss, Kvr16u* d, int ds, KvriSize roi, int ch) {
  return ownScale_32f16u(s, ss >> 2, d, ds >> 1, roi.width, roi.height, ch);
}
const Drivers<Form32f16u> kDrivers_32f16u = {ownReduceBits_none_32f16u, ownReduceBits_bayer_32f16u, ownReduceBits_bayer_noise_32f16u, ownReduceBits_fs_32f16u,
    ownReduceBits_fs_noise_32f16u, ownReduceBits_st_jj_32f16u, ownReduceBits_st_jj_noise_32f16u};
KVR_RB_BODY(ownpi_ReduceBits_32f16u, Form32f16u, kDrivers_32f16u)

// 32f16s: Kvr32f to Kvr16s.
KVR_RB_BAYER_ROW(innerReduceBits_bayer_32f16s_C1, Form32f16s, true, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_32f16s, Form32f16s, false, false)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_32f16s_C1, Form32f16s, true, true)
KVR_RB_BAYER_ROW(innerReduceBits_bayer_noise_32f16s, Form32f16s, false, true)
KVR_RB_FS_ROW(innerReduceBits_fs_32f16s, Form32f16s, false)
KVR_RB_FS_ROW(innerReduceBits_fs_noise_32f16s, Form32f16s, true)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_32f16s, Form32f16s, false)
KVR_RB_STJJ_ROW(innerReduceBits_st_jj_noise_32f16s, Form32f16s, true)
const BayerKernels<Form32f16s> kBayer_32f16s = {innerReduceBits_bayer_32f16s_C1, innerReduceBits_bayer_32f16s, innerReduceBits_bayer_noise_32f16s_C1, innerReduceBits_bayer_noise_32f16s};
KVR_RB_DRIVER(ownReduceBits_bayer_32f16s, Form32f16s, bayer_driver, kBayer_32f16s)
KVR_RB_DRIVER_NOISE(ownReduceBits_bayer_noise_32f16s, Form32f16s, bayer_driver, kBayer_32f16s)
KVR_RB_DRIVER(ownReduceBits_fs_32f16s, Form32f16s, fs_driver, innerReduceBits_fs_32f16s)
KVR_RB_DRIVER_NOISE(ownReduceBits_fs_noise_32f16s, Form32f16s, fs_driver, innerReduceBits_fs_noise_32f16s)
KVR_RB_STJJ_DRIVER(ownReduceBits_st_jj_32f16s, Form32f16s, innerReduceBits_st_jj_32f16s)
KVR_RB_STJJ_DRIVER_NOISE(ownReduceBits_st_jj_noise_32f16s, Form32f16s, innerReduceBits_st_jj_noise_32f16s)
KvrStatus ownReduceBits_none_32f16s(const Kvr32f* s, int ss, Kvr16s* d, int ds, KvriSize roi, int ch) {
  return ownScale_32f16s(s, ss >> 2, d, ds >> 1, roi.width, roi.height, ch);
}
const Drivers<Form32f16s> kDrivers_32f16s = {ownReduceBits_none_32f16s, ownReduceBits_bayer_32f16s, ownReduceBits_bayer_noise_32f16s, ownReduceBits_fs_32f16s,
    ownReduceBits_fs_noise_32f16s, ownReduceBits_st_jj_32f16s, ownReduceBits_st_jj_noise_32f16s};
KVR_RB_BODY(ownpi_ReduceBits_32f16s, Form32f16s, kDrivers_32f16s)

}  // namespace kvr

// The exported functions: the common body of the form with the channel count of the name.
#define KVR_REDUCE_BITS(name, S, D, body, channels)                                                            \
  extern "C" KvrStatus name(const S* pSrc, int srcStep, D* pDst, int dstStep, KvriSize roiSize, int noise,     \
                            KvrDitherType ditherType, int levels) {                                            \
    return body(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, channels);                   \
  }
KVR_REDUCE_BITS(kvriReduceBits_8u_C1R, Kvr8u, Kvr8u, kvr::ownpi_ReduceBits_8u, 1)
KVR_REDUCE_BITS(kvriReduceBits_8u_C3R, Kvr8u, Kvr8u, kvr::ownpi_ReduceBits_8u, 3)
KVR_REDUCE_BITS(kvriReduceBits_8u_AC4R, Kvr8u, Kvr8u, kvr::ownpi_ReduceBits_8u, 4)
KVR_REDUCE_BITS(kvriReduceBits_16u8u_C1R, Kvr16u, Kvr8u, kvr::ownpi_ReduceBits_16u8u, 1)
KVR_REDUCE_BITS(kvriReduceBits_16u8u_C3R, Kvr16u, Kvr8u, kvr::ownpi_ReduceBits_16u8u, 3)
KVR_REDUCE_BITS(kvriReduceBits_16u8u_AC4R, Kvr16u, Kvr8u, kvr::ownpi_ReduceBits_16u8u, 4)
KVR_REDUCE_BITS(kvriReduceBits_16s8u_C1R, Kvr16s, Kvr8u, kvr::ownpi_ReduceBits_16s8u, 1)
KVR_REDUCE_BITS(kvriReduceBits_16s8u_C3R, Kvr16s, Kvr8u, kvr::ownpi_ReduceBits_16s8u, 3)
KVR_REDUCE_BITS(kvriReduceBits_16s8u_AC4R, Kvr16s, Kvr8u, kvr::ownpi_ReduceBits_16s8u, 4)
KVR_REDUCE_BITS(kvriReduceBits_16u_C1R, Kvr16u, Kvr16u, kvr::ownpi_ReduceBits_16u, 1)
KVR_REDUCE_BITS(kvriReduceBits_16u_C3R, Kvr16u, Kvr16u, kvr::ownpi_ReduceBits_16u, 3)
KVR_REDUCE_BITS(kvriReduceBits_16u_AC4R, Kvr16u, Kvr16u, kvr::ownpi_ReduceBits_16u, 4)
KVR_REDUCE_BITS(kvriReduceBits_16s_C1R, Kvr16s, Kvr16s, kvr::ownpi_ReduceBits_16s, 1)
KVR_REDUCE_BITS(kvriReduceBits_16s_C3R, Kvr16s, Kvr16s, kvr::ownpi_ReduceBits_16s, 3)
KVR_REDUCE_BITS(kvriReduceBits_16s_AC4R, Kvr16s, Kvr16s, kvr::ownpi_ReduceBits_16s, 4)
KVR_REDUCE_BITS(kvriReduceBits_32f8u_C1R, Kvr32f, Kvr8u, kvr::ownpi_ReduceBits_32f8u, 1)
KVR_REDUCE_BITS(kvriReduceBits_32f8u_C3R, Kvr32f, Kvr8u, kvr::ownpi_ReduceBits_32f8u, 3)
KVR_REDUCE_BITS(kvriReduceBits_32f8u_AC4R, Kvr32f, Kvr8u, kvr::ownpi_ReduceBits_32f8u, 4)
KVR_REDUCE_BITS(kvriReduceBits_32f16u_C1R, Kvr32f, Kvr16u, kvr::ownpi_ReduceBits_32f16u, 1)
KVR_REDUCE_BITS(kvriReduceBits_32f16u_C3R, Kvr32f, Kvr16u, kvr::ownpi_ReduceBits_32f16u, 3)
KVR_REDUCE_BITS(kvriReduceBits_32f16u_AC4R, Kvr32f, Kvr16u, kvr::ownpi_ReduceBits_32f16u, 4)
KVR_REDUCE_BITS(kvriReduceBits_32f16s_C1R, Kvr32f, Kvr16s, kvr::ownpi_ReduceBits_32f16s, 1)
KVR_REDUCE_BITS(kvriReduceBits_32f16s_C3R, Kvr32f, Kvr16s, kvr::ownpi_ReduceBits_32f16s, 3)
KVR_REDUCE_BITS(kvriReduceBits_32f16s_AC4R, Kvr32f, Kvr16s, kvr::ownpi_ReduceBits_32f16s, 4)
