// kvrs/transforms/DFT.cpp: kvrsDFT*, the DFT of any length N: records, the method chosen by N, the
// small-length kernels and the rearrangements between the real layouts.
#include <cstring>

#include "kvrs/transforms/dft_record.h"
#include "kvrs/transforms/fft_record.h"
#include "common/malloc.h"
#include "common/x87.h"

namespace kvr {

// ---- the work-buffer rule shared by the DFT and the DCT ---------------------------------------
Work::Work(int32_t bytes, Kvr8u* caller) {
  // A record that needs no work space allocates nothing, and the caller's pointer is not looked
  // at.
  if (bytes <= 0) return;
  if (!caller) {
    // own_ marks the block as belonging to this object; with a caller's buffer only buf_ is set,
    // so the destructor leaves that memory alone.
    own_ = buf_ = static_cast<Kvr8u*>(aligned_alloc_bytes(uint64_t(bytes)));
    ok_ = own_ != nullptr;
    return;
  }
  // Rounds the address up to a multiple of 16: 0x1009 becomes 0x1010, skipping 7 bytes. At most 15
  // are lost, which is what the extra 16 bytes in the buffer sizes pay for.
  const uintptr_t a = (reinterpret_cast<uintptr_t>(caller) + 15) & ~uintptr_t(15);
  buf_ = caller + (a - reinterpret_cast<uintptr_t>(caller));
}
Work::~Work() { aligned_free(own_); }

namespace {

// ---- method choice ------------------------------------------------------------------------------
// By N alone: N <= 4 small kernels; powers of two from 8 an FFT record with the caller's flag and
// hint; the direct method up to the kind's limit; chirp-z above it.
constexpr int kSmallMax = 4;
// These limits are read in init_alloc, in kvrs_dftSize and again in the transforms, because the
// record has no flag to tell direct from chirp-z. All of them must use the same limit, or a
// transform would look for tables its record does not have. Complex length 150 is direct and 151
// is chirp-z; the real kind changes over after 180.
constexpr int kDirectMaxComplex = 150;
constexpr int kDirectMaxReal = 180;

inline bool is_pow2(int N) { return (N & (N - 1)) == 0; }
// Exact only for powers of two (8 gives 3), and called only for those. The largest in an int is
// 2^30, where m stops without overflowing.
inline int log2_of(int N) {
  int q = 0;
  for (int m = 1; m < N; m *= 2) ++q;
  return q;
}

// ---- small-length kernels ----------------------------------------------------------------------
// Inputs are read into extended values first, so the source may be the destination; the scaled
// forms multiply each extended result by the scale before the one rounding.
const ext kC = -0.5f;                 // cos(2 pi/3)
// The minus sign of the forward exponent is folded in, so the forward three-point kernel uses the
// constant as it stands.
const ext kS3 = -0.866025388f;        // -sin(2 pi/3) as a float

template <int N, bool Inv>
void csmall(const ext* xr, const ext* xi, ext* yr, ext* yi) {
  // One and two points have only real factors, +1 and -1, so both directions are the same sum and
  // difference.
  if constexpr (N == 1) {
    yr[0] = xr[0], yi[0] = xi[0];
  } else if constexpr (N == 2) {
    yr[0] = xr[0] + xr[1], yi[0] = xi[0] + xi[1];
    yr[1] = xr[0] - xr[1], yi[1] = xi[0] - xi[1];
  } else if constexpr (N == 3) {
    yr[0] = (xr[0] + xr[1]) + xr[2], yi[0] = (xi[0] + xi[1]) + xi[2];
    // The input (0, 1, 0) with zero imaginary parts gives ar = -0.5 and br = -0.866, so forward
    // y[1] is -0.5 - 0.866i, which is exp(-2 pi i/3).
    const ext ar = xr[0] + kC * (xr[1] + xr[2]), ai = xi[0] + kC * (xi[1] + xi[2]);
    const ext br = kS3 * (xr[1] - xr[2]), bi = kS3 * (xi[1] - xi[2]);
    // The inverse has the same values as the forward transform with outputs k and N - k exchanged,
    // so only the destination indices change and the arithmetic is shared.
    const int k1 = Inv ? 2 : 1, k2 = Inv ? 1 : 2;
    yr[k1] = ar - bi, yi[k1] = ai + br;
    yr[k2] = ar + bi, yi[k2] = ai - br;
  } else {
    // The sum runs from left to right while y[2] adds in pairs. Regrouping either one can change
    // the last bit of the result.
    yr[0] = ((xr[0] + xr[1]) + xr[2]) + xr[3], yi[0] = ((xi[0] + xi[1]) + xi[2]) + xi[3];
    yr[2] = (xr[0] + xr[2]) - (xr[1] + xr[3]), yi[2] = (xi[0] + xi[2]) - (xi[1] + xi[3]);
    const ext ar = xr[0] - xr[2], ai = xi[0] - xi[2], tr = xr[1] - xr[3], ti = xi[1] - xi[3];
    // As with three points, the inverse exchanges outputs 1 and 3. A real input (0, 1, 0, 0) has
    // tr = 1 and the other three differences zero, so forward y[1] is -i.
    const int k1 = Inv ? 3 : 1, k3 = Inv ? 1 : 3;
    yr[k1] = ar + ti, yi[k1] = ai - tr;  // (x0 - x2) - i(x1 - x3)
    yr[k3] = ar - ti, yi[k3] = ai + tr;  // (x0 - x2) + i(x1 - x3)
  }
}

template <int N, bool Inv, bool Scaled>
void cSmall_32fc(const Kvr32fc* x, Kvr32fc* y, float scale) {
  ext xr[4], xi[4], yr[4], yi[4];
  for (int k = 0; k < N; ++k) xr[k] = x[k].re, xi[k] = x[k].im;
  csmall<N, Inv>(xr, xi, yr, yi);
  for (int k = 0; k < N; ++k) {
    // The unscaled form must not touch scale: a record made with kvrNormNone still holds 0 there,
    // and multiplying by it would wipe out the result.
    x87::stp(&y[k].re, Scaled ? yr[k] * ext(scale) : yr[k]);
    x87::stp(&y[k].im, Scaled ? yi[k] * ext(scale) : yi[k]);
  }
}

template <int N, bool Inv, bool Scaled>
void cSmall_32f(const float* sr, const float* si, float* dr, float* di, float scale) {
  // All of sr and si is read before anything is written, so either output array may be either
  // input array.
  ext xr[4], xi[4], yr[4], yi[4];
  for (int k = 0; k < N; ++k) xr[k] = sr[k], xi[k] = si[k];
  csmall<N, Inv>(xr, xi, yr, yi);
  for (int k = 0; k < N; ++k) {
    x87::stp(&dr[k], Scaled ? yr[k] * ext(scale) : yr[k]);
    x87::stp(&di[k], Scaled ? yi[k] * ext(scale) : yi[k]);
  }
}

// Real kernels, forward to Perm and inverse from Perm.
template <int N, bool Inv>
void rsmall(const ext* x, ext* y) {
  if constexpr (N == 1) {
    y[0] = x[0];
  } else if constexpr (N == 2) {
    y[0] = x[0] + x[1], y[1] = x[0] - x[1];
  } else if constexpr (N == 3) {
    // Output order is R(0), R(1), I(1); the third spectrum value is the conjugate of the second
    // and is not stored. (1, 2, 3) gives 6, -1.5 and about 0.866.
    if (!Inv) {
      y[0] = (x[0] + x[1]) + x[2];
      y[1] = x[0] + kC * (x[1] + x[2]);
      y[2] = kS3 * (x[1] - x[2]);
    } else {
      // The factor 2 stands for the conjugate value that Perm leaves out. From (6, -1.5, 0.866),
      // r2 is -3 and b about -1.5, giving (3, 6, 9): the original (1, 2, 3) times N, as expected
      // before scaling.
      const ext r2 = 2 * x[1], i2 = 2 * x[2];
      y[0] = x[0] + r2;
      const ext a = x[0] + kC * r2, b = kS3 * i2;
      y[1] = a + b, y[2] = a - b;
    }
  } else {
    if (!Inv) {  // output order R(0), R(2), R(1), I(1)
      y[0] = (x[0] + x[2]) + (x[1] + x[3]);
      y[1] = (x[0] + x[2]) - (x[1] + x[3]);
      y[2] = x[0] - x[2];
      // I(1) is x[3] - x[1], from the negative forward exponent. (1, 2, 3, 4) gives (10, -2, -2,
      // 2).
      y[3] = x[3] - x[1];
    } else {
      // R(0) and R(2) are their own conjugates and enter once, the stored pair R(1), I(1) twice.
      // (10, -2, -2, 2) gives p = 8, m = 12, r2 = -4, i2 = 4 and so (4, 8, 12, 16), four times the
      // input of the forward example.
      const ext p = x[0] + x[1], m = x[0] - x[1], r2 = 2 * x[2], i2 = 2 * x[3];
      y[0] = p + r2, y[2] = p - r2, y[1] = m - i2, y[3] = m + i2;
    }
  }
}

template <int N, bool Inv, bool Scaled>
void rSmall_32f(const float* s, float* d, float scale) {
  ext x[4], y[4];
  for (int k = 0; k < N; ++k) x[k] = s[k];
  rsmall<N, Inv>(x, y);
  for (int k = 0; k < N; ++k) x87::stp(&d[k], Scaled ? y[k] * ext(scale) : y[k]);
}

// Entry tables indexed by N; both directions of N = 1 and N = 2 share a kernel.
using SmallC = void (*)(const Kvr32fc*, Kvr32fc*, float);
using SmallS = void (*)(const float*, const float*, float*, float*, float);
using SmallR = void (*)(const float*, float*, float);

// [direction][scaled][N]
const SmallC kvrs_tabDftSmall_32fc[2][2][5] = {
    {{nullptr, cSmall_32fc<1, false, false>, cSmall_32fc<2, false, false>, cSmall_32fc<3, false, false>,
      cSmall_32fc<4, false, false>},
     {nullptr, cSmall_32fc<1, false, true>, cSmall_32fc<2, false, true>, cSmall_32fc<3, false, true>,
      cSmall_32fc<4, false, true>}},
    {{nullptr, cSmall_32fc<1, false, false>, cSmall_32fc<2, false, false>, cSmall_32fc<3, true, false>,
      cSmall_32fc<4, true, false>},
     {nullptr, cSmall_32fc<1, false, true>, cSmall_32fc<2, false, true>, cSmall_32fc<3, true, true>,
      cSmall_32fc<4, true, true>}}};
// Same index order as the complex table. Entry 0 is null and cannot be selected, since init_alloc
// refuses lengths below 1.
const SmallS kvrs_tabDftSmall_32f[2][2][5] = {
    {{nullptr, cSmall_32f<1, false, false>, cSmall_32f<2, false, false>, cSmall_32f<3, false, false>,
      cSmall_32f<4, false, false>},
     {nullptr, cSmall_32f<1, false, true>, cSmall_32f<2, false, true>, cSmall_32f<3, false, true>,
      cSmall_32f<4, false, true>}},
    {{nullptr, cSmall_32f<1, false, false>, cSmall_32f<2, false, false>, cSmall_32f<3, true, false>,
      cSmall_32f<4, true, false>},
     {nullptr, cSmall_32f<1, false, true>, cSmall_32f<2, false, true>, cSmall_32f<3, true, true>,
      cSmall_32f<4, true, true>}}};
// Direction 0 takes samples and writes Perm, direction 1 takes Perm and writes samples; other
// layouts have to be converted outside the kernels.
const SmallR kvrs_tabDftSmall_R_32f[2][2][5] = {
    {{nullptr, rSmall_32f<1, false, false>, rSmall_32f<2, false, false>, rSmall_32f<3, false, false>,
      rSmall_32f<4, false, false>},
     {nullptr, rSmall_32f<1, false, true>, rSmall_32f<2, false, true>, rSmall_32f<3, false, true>,
      rSmall_32f<4, false, true>}},
    {{nullptr, rSmall_32f<1, false, false>, rSmall_32f<2, false, false>, rSmall_32f<3, true, false>,
      rSmall_32f<4, true, false>},
     {nullptr, rSmall_32f<1, false, true>, rSmall_32f<2, false, true>, rSmall_32f<3, true, true>,
      rSmall_32f<4, true, true>}}};

// ---- real layouts --------------------------------------------------------------------------------
// Perm is what every method writes; the others are rearranged from it in place, and read back into
// Perm in the destination (from the top where a word moves up, so the source may be the
// destination). Moves are bitwise.
enum class Layout { Perm, Pack, CCS };

// Runs in place on a finished forward result. For CCS it writes past the N values of Perm: the
// array must have room for N + 2 floats when N is even and N + 1 when it is odd.
void perm_to(Layout L, float* d, int N) {
  const bool odd = N & 1;
  if (L == Layout::Pack) {
    // With odd N there is no R(N/2), and with N = 2 it is already last, so Perm and Pack are the
    // same.
    if (odd || N == 2) return;
    // R(N/2) moves from index 1 to the end and the values between slide down by one. It has to be
    // saved first because the move overwrites index 1: (10, -2, -2, 2) becomes (10, -2, 2, -2).
    float rh;
    mov_bits(&rh, &d[1]);
    std::memmove(&d[1], &d[2], size_t(N - 2) * 4);
    mov_bits(&d[N - 1], &rh);
  } else if (L == Layout::CCS) {
    const float zero = 0.0f;
    if (!odd) {
      // R(N/2) must be copied out before index 1 is cleared below. For N = 4, (10, -2, -2, 2)
      // becomes (10, 0, -2, 2, -2, 0).
      mov_bits(&d[N], &d[1]);
      mov_bits(&d[N + 1], &zero);
    } else {
      // Everything after R(0) moves up one place to make room for the zero imaginary part: (6,
      // -1.5, 0.866) becomes (6, 0, -1.5, 0.866).
      std::memmove(&d[2], &d[1], size_t(N - 1) * 4);
    }
    mov_bits(&d[1], &zero);
  }
}

// Writes exactly N floats to d, whatever the layout of s. It works for s equal to d or for
// separate arrays; the memcpy branches do not allow a partial overlap.
void to_perm(Layout L, const float* s, float* d, int N) {
  const bool odd = N & 1;
  if (L == Layout::Pack && !odd) {
    float rh;
    // Taken out first because, when s and d are the same array, the upward move below overwrites
    // the last element.
    mov_bits(&rh, &s[N - 1]);
    std::memmove(&d[2], &s[1], size_t(N - 2) * 4);
    mov_bits(&d[1], &rh);
    mov_bits(&d[0], &s[0]);
  } else if (L == Layout::CCS) {
    mov_bits(&d[0], &s[0]);
    if (!odd) {
      // Index 1 of CCS holds the imaginary part of R(0), which is ignored, so its place is free
      // for R(N/2). The values from index 2 to N - 1 have the same positions in both layouts and
      // need copying only between different arrays.
      mov_bits(&d[1], &s[N]);
      if (s != d) std::memcpy(&d[2], &s[2], size_t(N - 2) * 4);
    } else {
      std::memmove(&d[1], &s[2], size_t(N - 1) * 4);
    }
  } else if (s != d) {
    // Perm itself and Pack with odd N come here, where both layouts have the same order.
    std::memcpy(d, s, size_t(N) * 4);
  }
}

// ---- records ---------------------------------------------------------------------------------------
DftRecord* rec_of(const void* p) { return static_cast<DftRecord*>(const_cast<void*>(p)); }

void release_dft(DftRecord* r) {
  if (r->fft) {
    // r->fft has no type of its own; the tag is the only record of which FFT kind it points to.
    // That is why the tag is cleared further down and not at the start.
    if (r->tag == kvrTagDftC32fc)
      kvrsFFTFree_C_32fc(static_cast<FFTSpec_C_32fc*>(r->fft));
    else if (r->tag == kvrTagDftC32f)
      kvrsFFTFree_C_32f(static_cast<FFTSpec_C_32f*>(r->fft));
    else
      kvrsFFTFree_R_32f(static_cast<FFTSpec_R_32f*>(r->fft));
  }
  aligned_free(r->twiddle);
  aligned_free(r->chirp);
  aligned_free(r->filter);
  if (r->chirpFft) kvrsFFTFree_C_32fc(r->chirpFft);
  r->tag = 0;
  aligned_free(r);
}

// Makes the FFT record that matches r->tag, so the tag has to be set beforehand. The pointer is
// stored in r as soon as it exists, which leaves release_dft to free it if a later step fails.
KvrStatus fft_record(DftRecord* r, int order, int flag, KvrHint hint) {
  KvrStatus st;
  int bytes = 0;
  if (r->tag == kvrTagDftC32fc) {
    FFTSpec_C_32fc* f = nullptr;
    if ((st = kvrsFFTInitAlloc_C_32fc(&f, order, flag, hint))) return st;
    r->fft = f;
    kvrsFFTGetBufSize_C_32fc(f, &bytes);
  } else if (r->tag == kvrTagDftC32f) {
    FFTSpec_C_32f* f = nullptr;
    if ((st = kvrsFFTInitAlloc_C_32f(&f, order, flag, hint))) return st;
    r->fft = f;
    kvrsFFTGetBufSize_C_32f(f, &bytes);
  } else {
    FFTSpec_R_32f* f = nullptr;
    if ((st = kvrsFFTInitAlloc_R_32f(&f, order, flag, hint))) return st;
    r->fft = f;
    kvrsFFTGetBufSize_R_32f(f, &bytes);
  }
  // The FFT's own requirement is taken over unchanged, so one buffer size serves the caller
  // whichever method is used.
  r->bufSize = bytes;
  return kvrStatusOk;
}

template <class Out> KvrStatus init_alloc(Out** ppSpec, int N, int flag, KvrHint hint, int32_t tag) {
  if (!ppSpec) return kvrStatusNullPointer;
  if (N < 1) return kvrStatusBadSize;
  DftRecord* raw = static_cast<DftRecord*>(aligned_alloc_bytes(sizeof(DftRecord)));
  if (!raw) return kvrStatusOutOfMemory;
  std::memset(raw, 0, sizeof(DftRecord));
  raw->tag = tag;
  raw->length = N;
  raw->hint = hint;
  Building<DftRecord, release_dft> r(raw);
  // The scale: 1/N or 1/sqrt(N) from the float 1.0 in extended precision, rounded once.
  const ext one = x87::from(1.0f), n = x87::from(int32_t(N));
  // The flag decides which directions multiply and by how much. With N = 4, kvrNormBySqrtN gives
  // 0.5 both ways, while kvrNormFwdByN gives 0.25 forward and leaves the inverse unscaled.
  switch (flag) {
    case kvrNormNone:
      break;
    case kvrNormBySqrtN:
      r->fwdScaled = r->invScaled = 1;
      x87::stp(&r->scale, x87::div(one, x87::sqrt(n)));
      break;
    case kvrNormFwdByN:
      r->fwdScaled = 1;
      x87::stp(&r->scale, x87::div(one, n));
      break;
    case kvrNormInvByN:
      r->invScaled = 1;
      x87::stp(&r->scale, x87::div(one, n));
      break;
    default:
      // The record already exists at this point, so a failed allocation is reported in preference
      // to a bad flag.
      return kvrStatusBadNormFlag;
  }
  const bool real = tag == kvrTagDftR32f;
  if (!kvrs_recordFits(kvrs_dftSize(N, tag))) return kvrStatusOutOfMemory;  // the whole size first
  // Small lengths need only the scale and the two direction flags set above; bufSize stays 0.
  if (N <= kSmallMax) return r.publish(ppSpec);
  if (is_pow2(N)) {
    r->fftMethod = 1;
    // The flag is passed on because the FFT record does its own scaling; the transforms return its
    // result without multiplying by r->scale again.
    if (KvrStatus st = fft_record(r.get(), log2_of(N), flag, hint)) return st;
  } else if (N > (real ? kDirectMaxReal : kDirectMaxComplex)) {
    if (KvrStatus st = kvrs_initDftConv_32f(r.get())) return st;
  } else {
    r->twiddle = kvrs_createTabTwdDft_32f(N);
    if (!r->twiddle) return kvrStatusOutOfMemory;
    // N floats for real data or N complex values, plus alignment room: 736 bytes at real length
    // 180, 1216 at complex length 150. The length limits keep this far from int overflow.
    r->bufSize = (real ? 4 : 8) * N + 16;
  }
  return r.publish(ppSpec);
}

}  // namespace

// Works out the heap and buffer bytes that init_alloc is about to need, in 64 bits and without
// allocating. Its branches follow the same order as those of init_alloc and have to be changed
// together with them.
RecordSize kvrs_dftSize(int N, int32_t tag) {
  const bool real = tag == kvrTagDftR32f;
  const uint64_t rec = block_bytes(sizeof(DftRecord));
  if (N <= kSmallMax) return {rec, 0};
  if (is_pow2(N)) {
    const int order = log2_of(N);
    const bool realFft = tag == kvrTagDftR32f;
    return {rec + kvrs_fftRecordBytes(order, realFft), kvrs_fftBufBytes(order, realFft)};
  }
  if (N > (real ? kDirectMaxReal : kDirectMaxComplex)) {
    const RecordSize c = kvrs_chirpSize(N);
    return {rec + c.heap, c.buf};
  }
  return {rec + block_bytes(uint64_t(N) * 8), (real ? 4 : 8) * int64_t(N) + 16};
}

namespace {

KvrStatus free_spec(void* pSpec, int32_t tag) { return free_record<DftRecord>(pSpec, tag, release_dft); }
KvrStatus buf_size(const void* pSpec, int* pSize, int32_t tag) { return record_size<DftRecord>(pSpec, pSize, tag); }

// ---- transforms ------------------------------------------------------------------------------------
template <bool Inv> KvrStatus dft_c(const Kvr32fc* src, Kvr32fc* dst, const void* pSpec, Kvr8u* pBuffer) {
  // The record must be known to exist before its tag is read, and the tag is compared before the
  // data pointers are looked at.
  if (!pSpec) return kvrStatusNullPointer;
  const DftRecord* r = rec_of(pSpec);
  if (r->tag != kvrTagDftC32fc) return kvrStatusSpecMismatch;
  if (!src || !dst) return kvrStatusNullPointer;
  const int N = r->length;
  // The two directions can differ, as with kvrNormInvByN, where only the inverse multiplies.
  const bool scaled = Inv ? r->invScaled : r->fwdScaled;
  if (N <= kSmallMax) {
    kvrs_tabDftSmall_32fc[Inv][scaled][N](src, dst, r->scale);
    return kvrStatusOk;
  }
  Work w(r->bufSize, pBuffer);
  if (!w.ok()) return kvrStatusOutOfMemory;
  if (r->fftMethod) {
    const FFTSpec_C_32fc* f = static_cast<const FFTSpec_C_32fc*>(r->fft);
    return kvrs_FFT_CToC_32fc(Inv, src, dst, f, w.get(), FftPath::X87);
  }
  if (N > kDirectMaxComplex) {
    // The sign argument is 1 for forward and -1 for inverse, so one record with one set of tables
    // serves both directions.
    if (KvrStatus st = kvrs_cDft_Conv_32fc(r, src, dst, Inv ? -1 : 1, w.get())) return st;
  } else {
    kvrs_cDft_Dir_32fc(src, dst, N, Inv ? -1 : 1, r->twiddle, w.get());
  }
  // The complex values are multiplied as 2N consecutive floats, starting at the real part of the
  // first.
  if (scaled) kvrs_rbMpy1_32f(r->scale, &dst->re, 2 * idx(N));
  return kvrStatusOk;
}

template <bool Inv>
KvrStatus dft_s(const float* sr, const float* si, float* dr, float* di, const void* pSpec, Kvr8u* pBuffer) {
  if (!pSpec) return kvrStatusNullPointer;
  const DftRecord* r = rec_of(pSpec);
  if (r->tag != kvrTagDftC32f) return kvrStatusSpecMismatch;
  if (!sr || !si || !dr || !di) return kvrStatusNullPointer;
  const int N = r->length;
  const bool scaled = Inv ? r->invScaled : r->fwdScaled;
  if (N <= kSmallMax) {
    kvrs_tabDftSmall_32f[Inv][scaled][N](sr, si, dr, di, r->scale);
    return kvrStatusOk;
  }
  Work w(r->bufSize, pBuffer);
  if (!w.ok()) return kvrStatusOutOfMemory;
  // Must return here for powers of two: a length such as 1024 is also above the direct limit and
  // would otherwise go on to chirp-z, for which this record has no tables.
  if (r->fftMethod) {
    const FFTSpec_C_32f* f = static_cast<const FFTSpec_C_32f*>(r->fft);
    return kvrs_FFT_CToC_32f(Inv, sr, si, dr, di, f, w.get(), FftPath::X87);
  }
  if (N > kDirectMaxComplex) {
    if (KvrStatus st = kvrs_cDft_Conv_32f(r, sr, si, dr, di, Inv ? -1 : 1, w.get())) return st;
  } else {
    kvrs_cDft_Dir_32f(sr, si, dr, di, N, Inv ? -1 : 1, r->twiddle, w.get());
  }
  if (scaled) {
    kvrs_rbMpy1_32f(r->scale, dr, N);
    kvrs_rbMpy1_32f(r->scale, di, N);
  }
  return kvrStatusOk;
}

// Every method leaves Perm in dst, and perm_to then makes the requested layout at the end. A
// failing method returns before that step.
template <Layout L> KvrStatus dft_rfwd(const float* src, float* dst, const void* pSpec, Kvr8u* pBuffer) {
  if (!pSpec) return kvrStatusNullPointer;
  const DftRecord* r = rec_of(pSpec);
  if (r->tag != kvrTagDftR32f) return kvrStatusSpecMismatch;
  if (!src || !dst) return kvrStatusNullPointer;
  const int N = r->length;
  if (N <= kSmallMax) {
    kvrs_tabDftSmall_R_32f[0][r->fwdScaled][N](src, dst, r->scale);
  } else {
    Work w(r->bufSize, pBuffer);
    if (!w.ok()) return kvrStatusOutOfMemory;
    if (r->fftMethod) {
      if (KvrStatus st = kvrs_FFTFwd_RTo_32f(FftLayout::Perm, src, dst, r->fft, w.get(), FftPath::X87))
        return st;
    } else {
      if (N > kDirectMaxReal) {
        if (KvrStatus st = kvrs_rDftFwd_Conv_32f(r, src, dst, w.get())) return st;
      } else {
        kvrs_rDftFwd_Dir_32f(src, dst, N, r->twiddle, w.get());
      }
      // Has to come before perm_to: CCS puts R(N/2) at index N for even lengths, beyond the N
      // floats multiplied here, so it would miss the scale.
      if (r->fwdScaled) kvrs_rbMpy1_32f(r->scale, dst, N);
    }
  }
  perm_to(L, dst, N);
  return kvrStatusOk;
}

template <Layout L> KvrStatus dft_rinv(const float* src, float* dst, const void* pSpec, Kvr8u* pBuffer) {
  if (!pSpec) return kvrStatusNullPointer;
  const DftRecord* r = rec_of(pSpec);
  if (r->tag != kvrTagDftR32f) return kvrStatusSpecMismatch;
  if (!src || !dst) return kvrStatusNullPointer;
  const int N = r->length;
  // Pack and CCS are read into Perm in the destination, and the inverse runs there in place, so the
  // caller's source is not modified.
  const float* s = src;
  if (N <= kSmallMax) {
    // The kernel then reads and writes dst. This works because it loads all its inputs before
    // storing.
    if (L != Layout::Perm) to_perm(L, src, dst, N), s = dst;
    kvrs_tabDftSmall_R_32f[1][r->invScaled][N](s, dst, r->scale);
    return kvrStatusOk;
  }
  // Obtained before to_perm writes anything, so running out of memory leaves dst as it was.
  Work w(r->bufSize, pBuffer);
  if (!w.ok()) return kvrStatusOutOfMemory;
  // Perm input is already in the order the methods read, so it goes to them straight from src
  // without a copy.
  if (L != Layout::Perm) to_perm(L, src, dst, N), s = dst;
  if (r->fftMethod) return kvrs_FFTInv_ToR_32f(FftLayout::Perm, s, dst, r->fft, w.get(), FftPath::X87);
  if (N > kDirectMaxReal) {
    if (KvrStatus st = kvrs_rDftInv_Conv_32f(r, s, dst, w.get())) return st;
  } else {
    kvrs_rDftInv_Dir_32f(s, dst, N, r->twiddle, w.get());
  }
  if (r->invScaled) kvrs_rbMpy1_32f(r->scale, dst, N);
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

using kvr::Layout;

extern "C" {

// The three init functions differ only in the tag, which fixes the kind of FFT record, the
// direct-method limit and the functions that will accept the record.
KvrStatus kvrsDFTInitAlloc_C_32fc(DFTSpec_C_32fc** ppSpec, int length, int flag, KvrHint hint) {
  return kvr::init_alloc(ppSpec, length, flag, hint, kvrTagDftC32fc);
}
KvrStatus kvrsDFTInitAlloc_C_32f(DFTSpec_C_32f** ppSpec, int length, int flag, KvrHint hint) {
  return kvr::init_alloc(ppSpec, length, flag, hint, kvrTagDftC32f);
}
KvrStatus kvrsDFTInitAlloc_R_32f(DFTSpec_R_32f** ppSpec, int length, int flag, KvrHint hint) {
  return kvr::init_alloc(ppSpec, length, flag, hint, kvrTagDftR32f);
}

KvrStatus kvrsDFTFree_C_32fc(DFTSpec_C_32fc* pSpec) { return kvr::free_spec(pSpec, kvrTagDftC32fc); }
KvrStatus kvrsDFTFree_C_32f(DFTSpec_C_32f* pSpec) { return kvr::free_spec(pSpec, kvrTagDftC32f); }
KvrStatus kvrsDFTFree_R_32f(DFTSpec_R_32f* pSpec) { return kvr::free_spec(pSpec, kvrTagDftR32f); }

// The size to allocate for pBuffer. It includes the room for alignment, so the caller's buffer may
// start at any address.
KvrStatus kvrsDFTGetBufSize_C_32fc(const DFTSpec_C_32fc* pSpec, int* pSize) {
  return kvr::buf_size(pSpec, pSize, kvrTagDftC32fc);
}
KvrStatus kvrsDFTGetBufSize_C_32f(const DFTSpec_C_32f* pSpec, int* pSize) {
  return kvr::buf_size(pSpec, pSize, kvrTagDftC32f);
}
KvrStatus kvrsDFTGetBufSize_R_32f(const DFTSpec_R_32f* pSpec, int* pSize) {
  return kvr::buf_size(pSpec, pSize, kvrTagDftR32f);
}

// pBuffer may be null, in which case each call allocates and frees its own work space; for N up to
// 4 it is not used at all.
KvrStatus kvrsDFTFwd_CToC_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, const DFTSpec_C_32fc* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_c<false>(pSrc, pDst, pSpec, pBuffer);
}
KvrStatus kvrsDFTInv_CToC_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, const DFTSpec_C_32fc* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_c<true>(pSrc, pDst, pSpec, pBuffer);
}
KvrStatus kvrsDFTFwd_CToC_32f(const Kvr32f* pSrcRe, const Kvr32f* pSrcIm, Kvr32f* pDstRe, Kvr32f* pDstIm,
                              const DFTSpec_C_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_s<false>(pSrcRe, pSrcIm, pDstRe, pDstIm, pSpec, pBuffer);
}
KvrStatus kvrsDFTInv_CToC_32f(const Kvr32f* pSrcRe, const Kvr32f* pSrcIm, Kvr32f* pDstRe, Kvr32f* pDstIm,
                              const DFTSpec_C_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_s<true>(pSrcRe, pSrcIm, pDstRe, pDstIm, pSpec, pBuffer);
}

KvrStatus kvrsDFTFwd_RToPerm_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_rfwd<Layout::Perm>(pSrc, pDst, pSpec, pBuffer);
}
KvrStatus kvrsDFTFwd_RToPack_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_rfwd<Layout::Pack>(pSrc, pDst, pSpec, pBuffer);
}
// pDst needs more room than pSrc: N + 2 floats for even N, N + 1 for odd N.
KvrStatus kvrsDFTFwd_RToCCS_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_rfwd<Layout::CCS>(pSrc, pDst, pSpec, pBuffer);
}
KvrStatus kvrsDFTInv_PermToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_rinv<Layout::Perm>(pSrc, pDst, pSpec, pBuffer);
}
KvrStatus kvrsDFTInv_PackToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_rinv<Layout::Pack>(pSrc, pDst, pSpec, pBuffer);
}
// The elements holding the imaginary parts of R(0) and, for even N, R(N/2) are never read, so
// their contents do not affect the result. Only N floats are written to pDst.
KvrStatus kvrsDFTInv_CCSToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dft_rinv<Layout::CCS>(pSrc, pDst, pSpec, pBuffer);
}

}  // extern "C"
