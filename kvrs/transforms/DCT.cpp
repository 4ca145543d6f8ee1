// kvrs/transforms/DCT.cpp: kvrsDCT*, the orthonormal DCT-II (forward) and DCT-III (inverse) of any
// length N: records, the method chosen by N and the hint, and the fixed kernels of N = 1, 2, 4, 8.
#include <cstring>

#include "kvrs_core.h"
#include "kvrs/transforms/dft_record.h"
#include "kvrs/transforms/fft_record.h"
#include "common/malloc.h"
#include "common/x87.h"

namespace kvr {
namespace {

// ---- method choice --------------------------------------------------------------------------------
// N = 1, 2, 4, 8 fixed kernels; powers of two above kFftFrom with kvrHintAccurate through the real
// FFT of length 2N; other powers of two from 16 the recursion; the direct sums up to kDirectMax;
// chirp-z above.
constexpr int kSmallMax = 8;
// The test is strict, so 512 still takes the recursion and 1024 is the first length that can take
// the FFT.
constexpr int kFftFrom = 512;
// Only lengths that are not powers of two are compared with this: 100 is still summed directly,
// 101 goes to chirp-z.
constexpr int kDirectMax = 100;

// Zero would also pass this test; init_alloc has turned away every N below 1 before it asks.
inline bool is_pow2(int N) { return (N & (N - 1)) == 0; }

// ---- fixed kernels ----------------------------------------------------------------------------------
const ext kR2 = 0.707106769f;  // 1/sqrt(2) as a float
// cos(pi/8)/sqrt(2) and sin(pi/8)/sqrt(2), so the odd outputs of the four-point kernels need no
// separate normalising factor.
const ext kA4 = 0.65328151f, kB4 = 0.270598054f;

void dct1(const float* x, float* y) { mov_bits(&y[0], &x[0]); }
// This matrix is its own inverse, which is why both tables can hold it: (3, 1) gives about (2.828,
// 1.414), and a second pass gives (3, 1) again. Both results are formed before the first store, so
// x and y may be the same array.
void dct2(const float* x, float* y) {
  const ext a = ext(x[0]) * kR2, b = ext(x[1]) * kR2;
  x87::stp(&y[0], a + b);
  x87::stp(&y[1], a - b);
}
// Folds the input into sums and differences of mirrored samples; the sums give the even outputs,
// the differences the odd ones. Input (1, 1, 1, 1) has s03 = s12 = 2 and zero differences, giving
// (2, 0, 0, 0). All samples are read before the first store, so it can run in place.
void dct4Fwd(const float* x, float* y) {
  const ext half = x87::from(0.5);
  const ext s03 = ext(x[0]) + ext(x[3]), s12 = ext(x[1]) + ext(x[2]);
  const ext d03 = ext(x[0]) - ext(x[3]), d12 = ext(x[1]) - ext(x[2]);
  x87::stp(&y[0], half * (s03 + s12));
  x87::stp(&y[1], kA4 * d03 + kB4 * d12);
  x87::stp(&y[2], half * (s03 - s12));
  x87::stp(&y[3], kB4 * d03 - kA4 * d12);
}
// Undoes dct4Fwd: p and m rebuild the half made of even coefficients, a and b the odd half, and
// mirrored outputs differ only in the sign of the odd half. (2, 0, 0, 0) gives p = m = 1 and a = b
// = 0, hence four ones.
void dct4Inv(const float* X, float* y) {
  const ext half = x87::from(0.5);
  const ext X0 = X[0], X1 = X[1], X2 = X[2], X3 = X[3];
  const ext p = half * (X0 + X2), m = half * (X0 - X2), a = kA4 * X1 + kB4 * X3, b = kB4 * X1 - kA4 * X3;
  x87::stp(&y[0], p + a);
  x87::stp(&y[1], m + b);
  x87::stp(&y[2], m - b);
  x87::stp(&y[3], p - a);
}
void dct8Fwd(const float* x, float* y) { kvrs_sDct8Fwd_32f(x, y, kDct8Orthonormal); }
void dct8Inv(const float* x, float* y) { kvrs_sDct8Inv_32f(x, y, kDct8Orthonormal); }

using Fixed = void (*)(const float*, float*);
// Indexed by N; N = 1 and N = 2 share their kernel between the directions.
const Fixed kvrs_tabDctFwd_Small_32f[9] = {nullptr, dct1, dct2, nullptr, dct4Fwd, nullptr, nullptr, nullptr, dct8Fwd};
// The null entries are lengths without a kernel. They are not reached, because init_alloc sets
// small only for powers of two up to 8.
const Fixed kvrs_tabDctInv_Small_32f[9] = {nullptr, dct1, dct2, nullptr, dct4Inv, nullptr, nullptr, nullptr, dct8Inv};

// ---- records ------------------------------------------------------------------------------------------
DctRecord* rec_of(const void* p) { return static_cast<DctRecord*>(const_cast<void*>(p)); }

// Also has to cope with a half-built record: whatever the chosen method did not create is still
// zero from the memset in init_alloc. The two FFT records are separate objects and go back through
// their own free functions.
void release_dct(DctRecord* r) {
  aligned_free(r->cosTab);
  aligned_free(r->factorTab);
  aligned_free(r->twiddle);
  aligned_free(r->recomb);
  aligned_free(r->chirp);
  aligned_free(r->filter);
  if (r->realFft) kvrsFFTFree_R_32f(r->realFft);
  if (r->chirpFft) kvrsFFTFree_C_32fc(r->chirpFft);
  r->tag = 0;
  aligned_free(r);
}

// Builds the record for either direction. *ppSpec is handed on only in publish, so the error
// returns before it do not write the caller's pointer.
template <class Out> KvrStatus init_alloc(Out** ppSpec, int N, KvrHint hint, bool inverse) {
  if (!ppSpec) return kvrStatusNullPointer;
  if (N < 1) return kvrStatusBadSize;
  DctRecord* raw = static_cast<DctRecord*>(aligned_alloc_bytes(sizeof(DctRecord)));
  if (!raw) return kvrStatusOutOfMemory;
  // The zeros matter: unused table pointers stay null for release_dct, method flags stay off, and
  // a small record keeps bufSize 0.
  std::memset(raw, 0, sizeof(DctRecord));
  raw->tag = inverse ? kvrTagDctInv32f : kvrTagDctFwd32f;
  raw->length = N;
  raw->hint = hint;
  // From here on the early returns free nothing themselves; the record and its release function
  // are in this guard's hands.
  Building<DctRecord, release_dct> r(raw);
  // Leaves before scales and tables are made, since the fixed kernels have the normalisation built
  // into their constants.
  if (is_pow2(N) && N <= kSmallMax) {
    r->small = 1;
    return r.publish(ppSpec);
  }
  if (!kvrs_recordFits(kvrs_dctSize(N, hint))) return kvrStatusOutOfMemory;  // the whole size first
  // c(0) = 1/sqrt(N) from the double 1.0; c(k) = that extended value times the float sqrt(2) held
  // as a double; each rounded once.
  const ext c0 = x87::div(x87::from(1.0), x87::sqrt(x87::from(int32_t(N))));
  // For N = 16 the two scales are 0.25 and about 0.35355.
  x87::stp(&r->firstScale, c0);
  x87::stp(&r->otherScale, x87::mul(c0, x87::from(1.4142135381698608)));
  if (is_pow2(N)) {
    r->pow2 = 1;
    if (hint == kvrHintAccurate && N > kFftFrom) {
      r->fftMethod = 1;
      if (KvrStatus st = inverse ? kvrs_initDctInv_Fft_32f(r.get()) : kvrs_initDctFwd_Fft_32f(r.get()))
        return st;
    } else {
      // Computed in 64 bits because the int expression used for bufSize below would overflow from
      // N = 2^29 on, where 4 * N is already 2^31.
      if (4 * int64_t(N) + 16 > kMaxBytes) return kvrStatusOutOfMemory;
      r->factorTab = kvrs_createTabDct_Pow2_32f(N);
      if (!r->factorTab) return kvrStatusOutOfMemory;
      // N floats of work space, plus 16 bytes because Work may skip up to 15 to align a caller's
      // buffer.
      r->bufSize = 4 * N + 16;
    }
  } else if (N > kDirectMax) {
    r->chirpMethod = 1;
    if (KvrStatus st = inverse ? kvrs_initDctInv_Conv_32f(r.get()) : kvrs_initDctFwd_Conv_32f(r.get()))
      return st;
  } else {
    r->cosTab = kvrs_createTabDct_Dir_32f(N);
    if (!r->cosTab) return kvrStatusOutOfMemory;
    r->bufSize = 4 * N + 16;
  }
  return r.publish(ppSpec);
}

KvrStatus free_spec(void* pSpec, int32_t tag) { return free_record<DctRecord>(pSpec, tag, release_dct); }
KvrStatus buf_size(const void* pSpec, int* pSize, int32_t tag) { return record_size<DctRecord>(pSpec, pSize, tag); }

// v(0) times the first scale, the other N - 1 values times the other scale.
void scale(const DctRecord* r, float* v, int N) {
  // Reached only by the recursion and the direct sums; the other methods return from dct_fwd and
  // dct_inv without it.
  x87::stp(&v[0], ext(v[0]) * ext(r->firstScale));
  kvrs_rbMpy1_32f(r->otherScale, v + 1, N - 1);
}

// The tag is checked before the data pointers, so a record of the wrong kind reports a mismatch
// even when src or dst is null.
KvrStatus dct_fwd(const float* src, float* dst, const void* pSpec, Kvr8u* pBuffer) {
  if (!pSpec) return kvrStatusNullPointer;
  const DctRecord* r = rec_of(pSpec);
  if (r->tag != kvrTagDctFwd32f) return kvrStatusSpecMismatch;
  if (!src || !dst) return kvrStatusNullPointer;
  const int N = r->length;
  // Small records need no work space, so pBuffer is ignored here.
  if (r->small) {
    kvrs_tabDctFwd_Small_32f[N](src, dst);
    return kvrStatusOk;
  }
  Work w(r->bufSize, pBuffer);
  if (!w.ok()) return kvrStatusOutOfMemory;
  // Must be tested before pow2: an FFT record has both flags set but no factorTab, which the
  // recursion would need.
  if (r->fftMethod) return kvrs_sDctFwd_Fft_32f(r, src, dst, w.get());
  if (r->chirpMethod) return kvrs_sDctFwd_Conv_32f(r, src, dst, w.get());
  if (r->pow2)
    kvrs_sDctFwd_Pow2_32f(src, dst, N, r->factorTab, w.as<float>());
  else
    kvrs_sDctFwd_Dir_32f(src, dst, N, r->cosTab, w.as<float>());
  scale(r, dst, N);
  return kvrStatusOk;
}

KvrStatus dct_inv(const float* src, float* dst, const void* pSpec, Kvr8u* pBuffer) {
  if (!pSpec) return kvrStatusNullPointer;
  const DctRecord* r = rec_of(pSpec);
  if (r->tag != kvrTagDctInv32f) return kvrStatusSpecMismatch;
  if (!src || !dst) return kvrStatusNullPointer;
  const int N = r->length;
  if (r->small) {
    kvrs_tabDctInv_Small_32f[N](src, dst);
    return kvrStatusOk;
  }
  Work w(r->bufSize, pBuffer);
  if (!w.ok()) return kvrStatusOutOfMemory;
  if (r->fftMethod) return kvrs_sDctInv_Fft_32f(r, src, dst, w.get());
  if (r->chirpMethod) return kvrs_sDctInv_Conv_32f(r, src, dst, w.get());
  // The sums take pre-scaled coefficients: a copy in the destination for the recursion (which runs
  // in place), in the work buffer for the direct sums.
  if (r->pow2) {
    kvrsCopy_32f(src, dst, N);
    scale(r, dst, N);
    kvrs_sDctInv_Pow2_32f(dst, dst, N, r->factorTab, w.as<float>());
  } else {
    // Each direct sum needs all the coefficients, so they are kept apart from dst; this also lets
    // dst be the source.
    float* y = w.as<float>();
    kvrsCopy_32f(src, y, N);
    scale(r, y, N);
    kvrs_sDctInv_Dir_32f(y, dst, N, r->cosTab);
  }
  return kvrStatusOk;
}

}  // namespace

// Repeats the branches of init_alloc and returns heap bytes and work-buffer bytes. A change to the
// method choice or to a table size has to be made in both places, or the size check in init_alloc
// tests the wrong total.
RecordSize kvrs_dctSize(int N, KvrHint hint) {
  const uint64_t rec = block_bytes(sizeof(DctRecord));
  if (is_pow2(N) && N <= kSmallMax) return {rec, 0};
  const uint64_t half = block_bytes(uint64_t(N) * 8);  // N complex values: twiddles, recombination
  if (is_pow2(N)) {
    if (hint == kvrHintAccurate && N > kFftFrom) {
      // Starts at 1 to get the order of length 2N: for N = 1024 the loop adds 10, giving order 11,
      // or 2048 points.
      int order = 1;
      for (int m = 1; m < N; m *= 2) ++order;
      return {rec + half + kvrs_fftRecordBytes(order, true), 8 * int64_t(N) + 16 + kvrs_fftBufBytes(order, true)};
    }
    // For N = 16 that is 64 bytes of table before block rounding, and 80 bytes of buffer.
    return {rec + block_bytes(uint64_t(N) * 4), 4 * int64_t(N) + 16};
  }
  if (N > kDirectMax) {
    const RecordSize c = kvrs_chirpSize(N);
    return {rec + c.heap + 2 * half, c.buf};
  }
  return {rec + block_bytes(uint64_t(N) * 16), 4 * int64_t(N) + 16};
}

}  // namespace kvr

extern "C" {

KvrStatus kvrsDCTFwdInitAlloc_32f(DCTFwdSpec_32f** ppSpec, int length, KvrHint hint) {
  return kvr::init_alloc(ppSpec, length, hint, false);
}
KvrStatus kvrsDCTInvInitAlloc_32f(DCTInvSpec_32f** ppSpec, int length, KvrHint hint) {
  return kvr::init_alloc(ppSpec, length, hint, true);
}
KvrStatus kvrsDCTFwdFree_32f(DCTFwdSpec_32f* pSpec) { return kvr::free_spec(pSpec, kvrTagDctFwd32f); }
KvrStatus kvrsDCTInvFree_32f(DCTInvSpec_32f* pSpec) { return kvr::free_spec(pSpec, kvrTagDctInv32f); }
KvrStatus kvrsDCTFwdGetBufSize_32f(const DCTFwdSpec_32f* pSpec, int* pSize) {
  return kvr::buf_size(pSpec, pSize, kvrTagDctFwd32f);
}
KvrStatus kvrsDCTInvGetBufSize_32f(const DCTInvSpec_32f* pSpec, int* pSize) {
  return kvr::buf_size(pSpec, pSize, kvrTagDctInv32f);
}
// With a null pBuffer, Work allocates the space for this one call; otherwise the buffer must hold
// the number of bytes reported by kvrsDCTFwdGetBufSize_32f.
KvrStatus kvrsDCTFwd_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DCTFwdSpec_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dct_fwd(pSrc, pDst, pSpec, pBuffer);
}
KvrStatus kvrsDCTInv_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DCTInvSpec_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::dct_inv(pSrc, pDst, pSpec, pBuffer);
}

}  // extern "C"
