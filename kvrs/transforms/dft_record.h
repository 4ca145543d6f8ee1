// kvrs/transforms/dft_record.h: the DFT and DCT records of any length, their kernels and tables (internal).
//
// As in the FFT, every sum and product is formed in x87 extended precision (long double) and each
// stored float is rounded once; tables are built from the unit's sine and cosine of angles derived
// from double constants. These records reach their FFT records only through the exported FFT
// functions.
#ifndef KVRS_TRANSFORMS_DFT_RECORD_H
#define KVRS_TRANSFORMS_DFT_RECORD_H

#include <cstdint>
#include <cstring>

#include "kvrs_dft.h"
#include "kvrs_fft.h"

namespace kvr {

using ext = long double;

// ---- records --------------------------------------------------------------------------------
// One layout for the three DFT kinds; the pointers are pointer-wide (8 bytes on x86_64).
struct DftRecord {
  int32_t tag;
  int32_t length;
  int32_t fwdScaled;
  int32_t invScaled;
  float scale;
  int32_t hint;
  int32_t bufSize;
  int32_t fftMethod;  // 1: N is a power of two from 8
  int32_t chirpLen;   // M of the chirp-z method
  Kvr32fc* twiddle;   // direct method: N values exp(-2 pi i j/N)
  Kvr32fc* chirp;     // chirp-z: N values exp(-pi i n^2/N)
  Kvr32fc* filter;    // chirp-z: M values, the chirp filter's spectrum times 1/M
  void* fft;          // FFT method: FFTSpec_C_32fc, FFTSpec_C_32f or FFTSpec_R_32f by kind
  FFTSpec_C_32fc* chirpFft;
};

// Forward (tag 21) and inverse (tag 22) DCT records.
struct DctRecord {
  int32_t tag;
  int32_t length;
  int32_t hint;
  int32_t bufSize;
  float firstScale;  // 1/sqrt(N)
  float otherScale;  // sqrt(2/N)
  int32_t small;     // N = 1, 2, 4, 8
  int32_t pow2;      // a power of two from 16
  int32_t fftMethod; // through the real FFT of length 2N
  int32_t chirpMethod;
  int32_t chirpLen;
  float* cosTab;       // direct: 4N cosines
  float* factorTab;    // recursion: N floats, N - 8 of them filled
  Kvr32fc* twiddle;    // FFT and chirp-z: N complex values with the normalisation folded in
  Kvr32fc* recomb;     // chirp-z: N complex values
  Kvr32fc* chirp;
  Kvr32fc* filter;
  FFTSpec_R_32f* realFft;
  FFTSpec_C_32fc* chirpFft;
};

// ---- the two rules every transform of this family follows -------------------------------------
// Work: a caller's buffer from its first 16-byte boundary, or an own block of exactly `bytes`
// bytes released on every return path; nothing when bytes is 0. ok() is false when the own block
// could not be obtained.
class Work {
 public:
  Work(int32_t bytes, Kvr8u* caller);
  ~Work();
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  bool ok() const { return ok_; }
  Kvr8u* get() const { return buf_; }
  template <class T> T* as() const { return reinterpret_cast<T*>(buf_); }

 private:
  Kvr8u* buf_ = nullptr;
  Kvr8u* own_ = nullptr;
  bool ok_ = true;
};

// Building<Rec>: a record under construction; released with everything built so far unless
// publish() hands it to the caller's out-pointer, which is thus written only on success.
template <class Rec, void (*Release)(Rec*)> class Building {
 public:
  explicit Building(Rec* r) : r_(r) {}
  ~Building() {
    if (r_) Release(r_);
  }
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;
  Rec* operator->() const { return r_; }
  Rec* get() const { return r_; }
  template <class Out> KvrStatus publish(Out** out) {
    *out = reinterpret_cast<Out*>(r_);
    r_ = nullptr;
    return kvrStatusOk;
  }

 private:
  Rec* r_;
};

// Float moves and sign flips as bit operations: no rounding, and a signalling NaN stays as it is in
// both flavours (an x87 load would quieten it).
inline void mov_bits(float* d, const float* s) { std::memcpy(d, s, 4); }
inline void neg_bits(float* p) {
  uint32_t b;
  std::memcpy(&b, p, 4);
  b ^= 0x80000000u;
  std::memcpy(p, &b, 4);
}

// The free and get-buf-size functions of every record of the transforms built on the FFT: a null
// record (or size pointer) -8, a record of another kind -17 (nothing released), else the record's
// own release or its buffer size. Every record starts with its tag and keeps its size in bufSize.
template <class Rec> KvrStatus free_record(void* p, int32_t tag, void (*release)(Rec*)) {
  if (!p) return kvrStatusNullPointer;
  Rec* r = static_cast<Rec*>(p);
  if (r->tag != tag) return kvrStatusSpecMismatch;
  release(r);
  return kvrStatusOk;
}
template <class Rec> KvrStatus record_size(const void* p, int* pSize, int32_t tag) {
  if (!p || !pSize) return kvrStatusNullPointer;
  const Rec* r = static_cast<const Rec*>(p);
  if (r->tag != tag) return kvrStatusSpecMismatch;
  *pSize = r->bufSize;
  return kvrStatusOk;
}

// Byte sizes are 32-bit values: a size computed in 64 bits that does not fit is refused as -9,
// as a table that cannot be allocated.
constexpr int64_t kMaxBytes = 0x7FFFFFFF;

// Sizes known before a record is built: the heap it takes at most while it is built (every block
// counted, the temporaries as if held at once) and its work-buffer size in bytes (its GetBufSize;
// beyond kMaxBytes the init refuses the record with -9). The inits check both before they build
// anything, and the two-dimensional records add up those of their rows and columns.
struct RecordSize {
  uint64_t heap;
  int64_t buf;
};
RecordSize kvrs_fftSize(int order, bool real);   // an FFT record (real: of the R kind)
RecordSize kvrs_chirpSize(int N);                // the chirp-z part of a DFT or DCT record
RecordSize kvrs_dftSize(int N, int32_t tag);     // a DFT record of the kind `tag`
RecordSize kvrs_dctSize(int N, KvrHint hint);    // a DCT record (either direction)
// fits: whether a record of that size can be had: its buffer size within kMaxBytes and the heap
// able to give its blocks now.
bool kvrs_recordFits(const RecordSize& s);

// ---- direct DFT -----------------------------------------------------------------------------
// L values exp(-2 pi i j/L); the second half the bitwise conjugates of the first. Null on failure.
Kvr32fc* kvrs_createTabTwdDft_32f(int L);
void kvrs_cDft_Dir_32fc(const Kvr32fc* src, Kvr32fc* dst, int N, int direction, const Kvr32fc* twd,
                        Kvr8u* buffer);
void kvrs_cDft_Dir_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, int N,
                       int direction, const Kvr32fc* twd, Kvr8u* buffer);
void kvrs_rDftFwd_Dir_32f(const float* src, float* dst, int N, const Kvr32fc* twd, Kvr8u* buffer);
void kvrs_rDftInv_Dir_32f(const float* src, float* dst, int N, const Kvr32fc* twd, Kvr8u* buffer);

// ---- chirp-z --------------------------------------------------------------------------------
// The chirp of length N, its filter spectrum (times 1/M) and the FFT record of length M, written
// into the caller's fields as they are built (the caller releases them on a failure).
KvrStatus kvrs_initChirp_32f(int N, int32_t* M, Kvr32fc** chirp, Kvr32fc** filter, FFTSpec_C_32fc** fft,
                             int32_t* bufSize);
// v (M values, the first N chirped, the rest zero) convolved with the chirp filter in place:
// forward FFT, product with the filter, inverse FFT; fftBuf follows v in the work buffer.
KvrStatus kvrs_convChirp_32f(Kvr32fc* v, int M, const Kvr32fc* filter, const FFTSpec_C_32fc* fft,
                             Kvr8u* fftBuf);
KvrStatus kvrs_initDftConv_32f(DftRecord* rec);
KvrStatus kvrs_cDft_Conv_32fc(const DftRecord* rec, const Kvr32fc* src, Kvr32fc* dst, int direction,
                              Kvr8u* buffer);
KvrStatus kvrs_cDft_Conv_32f(const DftRecord* rec, const float* srcRe, const float* srcIm, float* dstRe,
                             float* dstIm, int direction, Kvr8u* buffer);
KvrStatus kvrs_rDftFwd_Conv_32f(const DftRecord* rec, const float* src, float* dst, Kvr8u* buffer);
KvrStatus kvrs_rDftInv_Conv_32f(const DftRecord* rec, const float* src, float* dst, Kvr8u* buffer);

// ---- DCT by direct summation and power-of-two recursion (unnormalised sums) -------------------
float* kvrs_createTabDct_Dir_32f(int N);
float* kvrs_createTabDct_Pow2_32f(int N);
void kvrs_sDctFwd_Dir_32f(const float* src, float* dst, int N, const float* cosTab, float* buffer);
void kvrs_sDctInv_Dir_32f(const float* src, float* dst, int N, const float* cosTab);
void kvrs_sDctFwd_Pow2_32f(const float* src, float* dst, int N, const float* factors, float* buffer);
void kvrs_sDctInv_Pow2_32f(const float* src, float* dst, int N, const float* factors, float* buffer);

// The eight-point flow graphs in place; `k` holds k0..k7 and r (k0 = 1 is not multiplied).
struct Dct8Consts {
  float k[8];
  float r;
  bool unitK0;
};
extern const Dct8Consts kDct8Unnormalised;
extern const Dct8Consts kDct8Orthonormal;
void kvrs_sDct8Fwd_32f(const float* src, float* dst, const Dct8Consts& c);
void kvrs_sDct8Inv_32f(const float* src, float* dst, const Dct8Consts& c);

// ---- DCT through the FFT and by chirp-z (normalised) -------------------------------------------
Kvr32fc* kvrs_createTabDctFwd_RealRec_32f(int twoN);
Kvr32fc* kvrs_createTabDctInv_RealRec_32f(int twoN);
KvrStatus kvrs_initDctFwd_Fft_32f(DctRecord* rec);
KvrStatus kvrs_initDctInv_Fft_32f(DctRecord* rec);
KvrStatus kvrs_sDctFwd_Fft_32f(const DctRecord* rec, const float* src, float* dst, Kvr8u* buffer);
KvrStatus kvrs_sDctInv_Fft_32f(const DctRecord* rec, const float* src, float* dst, Kvr8u* buffer);
KvrStatus kvrs_initDctFwd_Conv_32f(DctRecord* rec);
KvrStatus kvrs_initDctInv_Conv_32f(DctRecord* rec);
KvrStatus kvrs_sDctFwd_Conv_32f(const DctRecord* rec, const float* src, float* dst, Kvr8u* buffer);
KvrStatus kvrs_sDctInv_Conv_32f(const DctRecord* rec, const float* src, float* dst, Kvr8u* buffer);

}  // namespace kvr

#endif  // KVRS_TRANSFORMS_DFT_RECORD_H
