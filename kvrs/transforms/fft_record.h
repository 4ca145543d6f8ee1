// kvrs/transforms/fft_record.h: the one-dimensional FFT record, its tables and its kernels (internal).
//
// Every butterfly loads floats, computes in x87 extended precision (long double, which GCC keeps
// on the x87 unit in both flavours) and rounds once when it stores a float, so the two flavours
// give the same bits. On x86_64 the same passes can also run on SSE2 doubles (fft_butterflies.h), with
// the same stores; FFT.cpp says when, and why that keeps to the x87 result. The DFT and DCT call
// the x87 path. Data indices are ptrdiff_t: 2N floats of order 30 exceed an int.
#ifndef KVRS_TRANSFORMS_FFT_RECORD_H
#define KVRS_TRANSFORMS_FFT_RECORD_H

#include <cstddef>
#include <cstdint>

#include "kvrs_fft.h"
#include "common/sse.h"

namespace kvr {

using ext = long double;
using idx = std::ptrdiff_t;

// The record of all three kinds: 19 words, the tag first. Words 7 to 18 are table pointers, so on
// x86_64 they are 8 bytes wide; on x86 the record is exactly 19 32-bit words.
struct FftRecord {
  int32_t tag;
  int32_t order;
  int32_t fwdScaled;
  int32_t invScaled;
  float scale;
  int32_t hint;
  int32_t bufSize;
  void* tab[12];  // words 7..18
};

static_assert(sizeof(void*) != 4 || sizeof(FftRecord) == 19 * 4, "the 32-bit record is 19 words");

// Positions in FftRecord::tab (word number - 7).
enum : int {
  kTabBitRev = 0,   // bit-reversal list of the complex order
  kTabRadix4 = 1,   // radix-4 table of the complex order (<= 10) or of the innermost blocks
  kTabQuarter = 2,  // quarter twiddle list of an innermost radix-2 path
  kTabReserved = 3,
  kTabFwdRec = 4,   // real records: forward recombination table
  kTabInvRec = 5,   // real records: inverse recombination table
  kTabColR4 = 6,    // + level: radix-4 table of the column FFT of a four-step level
  kTabMatrix = 9,   // + level: column twiddle matrix of a four-step level
};

inline const int32_t* bitrev_list(const FftRecord* r) { return static_cast<const int32_t*>(r->tab[kTabBitRev]); }
inline const float* table(const FftRecord* r, int i) { return static_cast<const float*>(r->tab[i]); }

// ---- tables -------------------------------------------------------------------------------
// The split s of orders 11..30 (four-step: 2^s rows of 2^(order - s) points; 0: radix-2 path).
extern const int32_t kvrs_tabFftSplit[31];

float* kvrs_createTabTwdBase_32f(int order);
int32_t* kvrs_createTabBitRev(int order);
float* kvrs_createTabTwd_L1_32f(int order, const float* base, int baseOrder);
float* kvrs_createTabTwdQuarter_32f(int order, const float* base, int baseOrder);
float* kvrs_createTabTwdRealRec_32f(int order, const float* base);
float* kvrs_createTabTwdCcsRec_32f(int order, const float* base);
KvrStatus kvrs_createTabTwd_Large_32f(FftRecord* rec, int order, const float* base, int baseOrder);
KvrStatus kvrs_createTabTwd_FourStep_32f(FftRecord* rec, int order, const float* base, int baseOrder,
                                         int level);
// Builds words 6..9 and 13..18 for complex order c (3..30); base null builds (and frees) its own.
KvrStatus kvrs_createTabFft_32f(FftRecord* rec, int c, const float* pBase, int baseOrder);
void kvrs_freeSpecFft_32f(FftRecord* rec);
// Sizes known before anything is built. kvrs_fftRecordBytes: the heap a record of `order` (real:
// an R record) takes at most while it is built, every table and temporary block counted;
// kvrs_fftBufBytes: its work-buffer size (kvrsFFTGetBufSize).
uint64_t kvrs_fftRecordBytes(int order, bool real);
int32_t kvrs_fftBufBytes(int order, bool real);

// ---- fixed-length kernels of orders 0..3 ----------------------------------------------------
using FixC = void (*)(const Kvr32fc* src, Kvr32fc* dst);
using FixCS = void (*)(const Kvr32fc* src, Kvr32fc* dst, float scale);
using FixS = void (*)(const float* sr, const float* si, float* dr, float* di);
using FixSS = void (*)(const float* sr, const float* si, float* dr, float* di, float scale);
using FixR = void (*)(const float* src, float* dst);
using FixRS = void (*)(const float* src, float* dst, float scale);

extern const FixCS kvrs_tabFixFwdScaled_32fc[4];
extern const FixC kvrs_tabFixFwd_32fc[4];
extern const FixCS kvrs_tabFixInvScaled_32fc[4];
extern const FixC kvrs_tabFixInv_32fc[4];
extern const FixSS kvrs_tabFixFwdScaled_32f[4];
extern const FixS kvrs_tabFixFwd_32f[4];
extern const FixSS kvrs_tabFixInvScaled_32f[4];
extern const FixS kvrs_tabFixInv_32f[4];
extern const FixRS kvrs_tabFixFwdScaled_R_32f[4];  // real to Perm
extern const FixR kvrs_tabFixFwd_R_32f[4];
extern const FixRS kvrs_tabFixInvScaled_R_32f[4];  // Perm to real
extern const FixR kvrs_tabFixInv_R_32f[4];

// ---- bit reversal (list of kvrs_createTabBitRev of order log2 N) -----------------------------
void kvrs_BitRev1_4(void* data, int N, const int32_t* list);
void kvrs_BitRev1_8(void* data, int N, const int32_t* list);
void kvrs_BitRev1_16(void* data, int N, const int32_t* list);
void kvrs_BitRev1_C(Kvr32fc* data, int N, const int32_t* list);
void kvrs_BitRev1_D(double* data, int N, const int32_t* list);
void kvrs_BitRev1_Z(Kvr64fc* data, int N, const int32_t* list);
void kvrs_BitRev2_4(const void* src, void* dst, int N, const int32_t* list);
void kvrs_BitRev2_8(const void* src, void* dst, int N, const int32_t* list);
void kvrs_BitRev2_16(const void* src, void* dst, int N, const int32_t* list);
void kvrs_BitRev2_S(const float* src, float* dst, int N, const int32_t* list);
void kvrs_BitRev2_C(const Kvr32fc* src, Kvr32fc* dst, int N, const int32_t* list);
void kvrs_BitRev2_D(const double* src, double* dst, int N, const int32_t* list);
void kvrs_BitRev2_Z(const Kvr64fc* src, Kvr64fc* dst, int N, const int32_t* list);

// ---- radix-4 passes, N = 4..1024, data bit-reversed on entry, natural order on exit ----------
void kvrs_cRadix4Fwd_32fc(Kvr32fc* data, int N, const float* table);
void kvrs_cRadix4Inv_32fc(Kvr32fc* data, int N, const float* table);
void kvrs_crRadix4Fwd_32f(float* re, float* im, int N, const float* table);
void kvrs_crRadix4Inv_32f(float* re, float* im, int N, const float* table);

// ---- vector helpers shared with the DFT and DCT ---------------------------------------------
void kvrs_rbMpy1_32f(float factor, float* data, idx len);                 // data *= factor
void kvrs_cbMpy3_32fc(const Kvr32fc* a, const Kvr32fc* b, Kvr32fc* dst, int n);  // dst may be a or b
void kvrs_cbConj2_32fc(const Kvr32fc* src, Kvr32fc* dst, int n);
void kvrs_cbZero_32fc(Kvr32fc* dst, int n);

// ---- large path, orders 11..30 (data bit-reversed, transformed in place) --------------------
void kvrs_cFftFwd_Large_32fc(const FftRecord* rec, Kvr32fc* data, int order, Kvr8u* buffer);
void kvrs_cFftInv_Large_32fc(const FftRecord* rec, Kvr32fc* data, int order, Kvr8u* buffer);
void kvrs_crFftFwd_Large_32f(const FftRecord* rec, float* re, float* im, int order, Kvr8u* buffer);
void kvrs_crFftInv_Large_32f(const FftRecord* rec, float* re, float* im, int order, Kvr8u* buffer);
void kvrs_cFftFwd_FourStep_32fc(const FftRecord* rec, Kvr32fc* data, int order, int level, Kvr8u* buffer);
void kvrs_cFftInv_FourStep_32fc(const FftRecord* rec, Kvr32fc* data, int order, int level, Kvr8u* buffer);
void kvrs_crFftFwd_FourStep_32f(const FftRecord* rec, float* re, float* im, int order, int level,
                                Kvr8u* buffer);
void kvrs_crFftInv_FourStep_32f(const FftRecord* rec, float* re, float* im, int order, int level,
                                Kvr8u* buffer);
void kvrs_cFftFwd_Blk_32fc(const FftRecord* rec, Kvr32fc* data, int N);
void kvrs_cFftInv_Blk_32fc(const FftRecord* rec, Kvr32fc* data, int N);
void kvrs_crFftFwd_Blk_32f(const FftRecord* rec, float* re, float* im, int N);
void kvrs_crFftInv_Blk_32f(const FftRecord* rec, float* re, float* im, int N);
void kvrs_cRadix2Stages_32fc(Kvr32fc* data, int N, int L0, const float* table, int direction, int group);
void kvrs_crRadix2Stages_32f(float* re, float* im, int N, int L0, const float* table, int direction,
                             int group);

// ---- real recombination passes (M = N/2 complex values) --------------------------------------
void kvrs_cRealRecombine_32f(Kvr32fc* data, int M, int direction, const float* table);
void kvrs_cCcsRecombine_32f(const float* src, Kvr32fc* dst, int M, int direction, const float* table);

// ---- the same passes on SSE2 doubles (x86_64 only; FFT.cpp says when they run) ---------------
// Entry for entry as the x87 kernels above: same passes, same stores, same tables.
#if KVR_SSE2
void kvrs_cRadix4_32fc_Wide(Kvr32fc* data, int N, const float* table, bool inv);
void kvrs_crRadix4_32f_Wide(float* re, float* im, int N, const float* table, bool inv);
void kvrs_rbMpy1_32f_Wide(float factor, float* data, idx len);
void kvrs_cFftLarge_32fc_Wide(const FftRecord* rec, Kvr32fc* data, int order, Kvr8u* buffer, bool inv);
void kvrs_crFftLarge_32f_Wide(const FftRecord* rec, float* re, float* im, int order, Kvr8u* buffer, bool inv);
void kvrs_cRealRecombine_32f_Wide(Kvr32fc* data, int M, const float* table);
void kvrs_cCcsRecombine_32f_Wide(const float* src, Kvr32fc* dst, int M, const float* table);
#endif

// ---- the two paths ------------------------------------------------------------------------
// FftPath: which unit runs a transform. Auto is what the public functions do (FFT.cpp: the SSE2
// path where it keeps to one unit of the x87 path's result, the x87 path otherwise); X87 is the
// x86 flavour's path; Wide the SSE2 path as such (x86_64; on x86 it means X87). The tests and
// the benchmark drive both through the internal entries below.
enum class FftPath { Auto, X87, Wide };
enum class FftLayout { Perm, Pack, CCS };

// kvrs_fftWidePath: whether a call under the caller's x87 word on the given data (one or two
// arrays of floats) takes the SSE2 path.
bool kvrs_fftWidePath(FftPath path, const float* a, idx na, const float* b = nullptr, idx nb = 0);

KvrStatus kvrs_FFT_CToC_32fc(bool inv, const Kvr32fc* src, Kvr32fc* dst, const void* pRecord, Kvr8u* buffer,
                             FftPath path);
KvrStatus kvrs_FFT_CToC_32f(bool inv, const float* srcRe, const float* srcIm, float* dstRe, float* dstIm,
                            const void* pRecord, Kvr8u* buffer, FftPath path);
KvrStatus kvrs_FFTFwd_RTo_32f(FftLayout lay, const float* src, float* dst, const void* pRecord, Kvr8u* buffer,
                              FftPath path);
KvrStatus kvrs_FFTInv_ToR_32f(FftLayout lay, const float* src, float* dst, const void* pRecord, Kvr8u* buffer,
                              FftPath path);

// ---- the work-buffer rule -------------------------------------------------------------------
// WorkBuffer: the caller's buffer rounded up to 16 bytes, or an own block of the record's size
// released on every return path. ok() is false when the own block could not be obtained.
class WorkBuffer {
 public:
  WorkBuffer(const FftRecord* rec, Kvr8u* caller);
  ~WorkBuffer();
  WorkBuffer(const WorkBuffer&) = delete;
  WorkBuffer& operator=(const WorkBuffer&) = delete;
  bool ok() const { return ok_; }
  Kvr8u* get() const { return buf_; }

 private:
  Kvr8u* buf_ = nullptr;
  Kvr8u* own_ = nullptr;
  bool ok_ = true;
};

}  // namespace kvr

#endif  // KVRS_TRANSFORMS_FFT_RECORD_H
