// fuzz/hand/transforms_1d.cpp: hand rows of the one-dimensional FFT, DFT and DCT: records made,
// queried and released, and every transform on a record of a drawn size.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// Sizes of the real transforms' packed spectra (in floats) for length n.
enum Pack { kFull, kCCS, kPermPack };
// Length in floats of one real-valued side of a transform. kCCS takes more room than the signal
// because it stores complex pairs up to the middle frequency: a DFT of n = 8 needs 5 pairs, 10
// floats, and one of n = 5 needs 3 pairs, 6 floats.
size_t packed(Pack k, int n, bool dft) {
  // The FFT case skips the parity test because its lengths are powers of two. The one odd power, n
  // = 1 from order 0, gets n + 2 = 3 floats.
  if (k == kCCS) return dft ? static_cast<size_t>(n % 2 ? n + 1 : n + 2) : static_cast<size_t>(n + 2);
  // The other layouts repack the spectrum into the room of the signal, so source and destination
  // have equal lengths and can share a buffer.
  return static_cast<size_t>(n);
}

// A record made by Init (with a drawn size), its work-buffer size, and its release.
template <class Rec, class Init, class Free, class Size>
struct Record {
  // Null unless Init succeeded. Callers test it before using the record, and the destructor
  // releases nothing while it is null.
  Rec* s = nullptr;
  // Transform length in samples, not the order. It stays 0 when no record was made.
  int n = 0;
  Free* freef;
  // Draws the arguments, calls init under a guard and keeps what it made. The bytes are drawn in a
  // fixed order (size, flag if there is one, hint, null choice), so moving a draw changes what an
  // existing input means. bufBytes is a reference to the caller's variable, which has to be
  // declared before the record.
  Record(Input& in, const char* fn, Init* init, Free* f, Size* size, bool fft, bool withFlag, int& bufBytes)
      : freef(f) {
    // For an FFT p is the order, the base-2 logarithm of the length; for a DFT or DCT it is the
    // length itself.
    const int p = fft ? draw_order(in) : draw_length(in);
    const int flag = withFlag ? draw_flag(in) : 0;
    const int hint = draw_hint(in);
    // Byte values 0 to 5, 6 in 256, pass a null record pointer to init.
    const bool nullRec = in.u8() < 6;
    Rec* got = reinterpret_cast<Rec*>(uintptr_t(0x10));  // must stay as it is on a failure
    int st;
    const std::string args = fmt("size %lld flag %lld hint %lld", p, flag, hint);
    {
      CallGuard g(in);
      // The signature of init decides the call: the FFT and DFT forms take a flag before the hint,
      // the DCT forms do not. The test is made at compile time because the branch not taken would
      // not compile.
      if constexpr (std::is_invocable_v<Init*, Rec**, int, int, KvrHint>) {
        st = init(nullRec ? nullptr : &got, p, flag, hint);
      } else {
        st = init(nullRec ? nullptr : &got, p, hint);
      }
      g.check(fn, args);
    }
    // Order 30 is the upper bound because 1 << 30 is the largest power of two that fits an int.
    // The check stands before the shift below, which relies on p being in that range.
    if (st == 0 && (fft ? (p < 0 || p > 30) : p < 1)) fail(fn, "accepted a bad size", args);
    // made receives the status, the pointer and whether null was passed, along with the size query
    // and bufBytes, so the buffer size is known once the constructor ends.
    s = made(fn, st, got, nullRec, size, bufBytes, args);
    if (s) n = fft ? (1 << p) : p;
  }
  ~Record() {
    // This object owns s, so keep it as a single local: a copy would release the same pointer
    // twice. A nonzero status from the release is reported as a failure.
    if (s && freef(s) != 0) fail("free", "releasing a record it made failed", "");
  }
};

// Forward or inverse on interleaved or split data. `Use` is one of the transform signatures.
template <class Rec, class Init, class Free, class Size, class Use>
void transform1d(const char* fn, Input& in, Init* init, Free* freef, Size* size, Use* use, bool fft,
                 bool withFlag, Pack srcPack, Pack dstPack, bool split, bool complexData,
                 bool inPlaceOk, const char* statuses) {
  // Stays 0 if no size is reported, and no work buffer is then allocated.
  int bufBytes = 0;
  Record<Rec, Init, Free, Size> rec(in, fn, init, freef, size, fft, withFlag, bufBytes);
  // Records longer than 65536 are still made and released but not run, which bounds the buffers
  // below. Order 16 gives exactly 65536 and runs; order 17 returns here.
  if (!rec.s || rec.n > (1 << 16)) return;
  const int n = rec.n;
  // Lengths are counted in floats. Interleaved complex data needs 2n, since each sample holds two
  // floats. Split data passes complexData as false and gets n floats for each of its separate
  // parts.
  const size_t srcN = complexData ? size_t(n) * 2 : packed(srcPack, n, !fft);
  const size_t dstN = complexData ? size_t(n) * 2 : packed(dstPack, n, !fft);
  // One byte steers the case: bit 0 leaves out the work buffer, bit 1 asks for in-place, and the
  // upper six bits choose a null pointer. For m = 6 the buffer is given, the call is in place if
  // the row allows it, and 6 >> 2 = 1 makes the first destination null.
  const uint8_t m = in.u8();
  std::unique_ptr<HBuf<Kvr8u>> work;
  if (!(m & 1) && bufBytes > 0) work = std::make_unique<HBuf<Kvr8u>>(in, size_t(bufBytes));
  // Equal lengths are required because one buffer then serves as both source and destination.
  const bool inPlace = inPlaceOk && (m & 2) && srcN == dstN;
  const int nullAt = (m >> 2) < 4 ? (m >> 2) : -1;  // 0..3: one data pointer null
  // dst is allocated even for an in-place call, where it is never passed. This keeps the later
  // comparisons valid in both modes.
  HBuf<Kvr32f> src(in, srcN), dst(in, dstN);
  // The second pair has zero length unless the data is split, so the final checks can compare it
  // without a special case.
  HBuf<Kvr32f> src2(in, split ? srcN : 0), dst2(in, split ? dstN : 0);
  Kvr32f* s1 = src.p();
  Kvr32f* d1 = inPlace ? src.p() : dst.p();
  Kvr32f* s2 = src2.p();
  Kvr32f* d2 = inPlace ? src2.p() : dst2.p();
  // Nulls are applied after the in-place aliasing, so one argument alone is cleared: an in-place
  // call with a null destination still has a valid source.
  if (nullAt == 0) s1 = nullptr;
  if (nullAt == 1) d1 = nullptr;
  if (nullAt == 2) s2 = nullptr;
  if (nullAt == 3) d2 = nullptr;
  const std::string args = fmt("n %lld buffer %lld in place %lld null data pointer %lld", n,
                               work ? bufBytes : -1, inPlace, nullAt);
  int st;
  {
    CallGuard g(in);
    Kvr8u* wb = work ? work->p() : nullptr;
    // The three call shapes are told apart by signature: four float pointers for split data, two
    // complex pointers for interleaved data, and two float pointers for real data. A new shape
    // needs its own branch before the last one, which takes whatever is left.
    if constexpr (std::is_invocable_v<Use*, const Kvr32f*, const Kvr32f*, Kvr32f*, Kvr32f*, const Rec*, Kvr8u*>) {
      st = use(s1, s2, d1, d2, rec.s, wb);
    } else if constexpr (std::is_invocable_v<Use*, const Kvr32fc*, Kvr32fc*, const Rec*, Kvr8u*>) {
      st = use(reinterpret_cast<const Kvr32fc*>(s1), reinterpret_cast<Kvr32fc*>(d1), rec.s, wb);
    } else {
      st = use(s1, d1, rec.s, wb);
    }
    g.check(fn, args);
  }
  expect_status(fn, statuses, st, args);
  if (!split && (nullAt == 2 || nullAt == 3)) {
    // Interleaved forms have no second pair: those cases ran with every pointer set.
  } else if (nullAt >= 0 && st != kvrStatusNullPointer) {
    fail(fn, fmt("status %lld for a null data pointer", st), args);
  }
  // The source must survive whatever the status. In-place calls are left out because there the
  // source is the destination.
  if (!inPlace && !src.same()) fail(fn, "wrote its source", args);
  if (split && !inPlace && !src2.same()) fail(fn, "wrote its source", args);
  // A negative status promises that nothing was written. For an in-place call the output lives in
  // src and src2, so these are compared as well.
  if (st < 0 && (!dst.same() || !dst2.same() || (inPlace && (!src.same() || !src2.same()))))
    fail(fn, "wrote its destination and returned an error", args);
  if (fft ? false : false) {}
}

// Init, size and free rows: a record made, queried and released, with bad sizes and flags too.
template <class Rec, class Init, class Free, class Size>
void record_only(const char* fn, Input& in, Init* init, Free* freef, Size* size, bool fft, bool withFlag) {
  // Serves the init, free and size rows alike, since making a record, querying it and releasing it
  // exercises the three functions together; fn decides which name a failure is reported under.
  int bufBytes = 0;
  Record<Rec, Init, Free, Size> rec(in, fn, init, freef, size, fft, withFlag, bufBytes);
  // Checked whether or not a record was made. The record itself is released afterwards, when rec
  // goes out of scope.
  if (freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", "");
}

// Builds a row by pasting kind into the record type and its init, free and size functions, so the
// four cannot be mismatched. use serves as both the row's name and the function called. The names
// fn and in have to be supplied by H.
#define FFT1(kind, use, sp, dp, split, cplx, inpl)                                                             \
  H(use, (transform1d<FFTSpec_##kind>(fn, in, kvrsFFTInitAlloc_##kind, kvrsFFTFree_##kind, kvrsFFTGetBufSize_##kind, \
                                      use, true, true, sp, dp, split, cplx, inpl, "0 -8 -17 -9")))
// Same pasting for the DFT, with lengths instead of orders and in-place fixed to false, so bit 1
// of the steering byte has no effect in these rows.
#define DFT1(kind, use, sp, dp, split, cplx)                                                                   \
  H(use, (transform1d<DFTSpec_##kind>(fn, in, kvrsDFTInitAlloc_##kind, kvrsDFTFree_##kind, kvrsDFTGetBufSize_##kind, \
                                      use, false, true, sp, dp, split, cplx, false, "*")))

// Rows whose spectrum is kCCS pass false for in-place, as their two sides differ in length. The
// DCT rows are written out in full because forward and inverse have separate record types and
// their init takes no flag.
const HandRows kRows{
    H(kvrsFFTInitAlloc_C_32fc, (record_only<FFTSpec_C_32fc>(fn, in, kvrsFFTInitAlloc_C_32fc, kvrsFFTFree_C_32fc, kvrsFFTGetBufSize_C_32fc, true, true))),
    H(kvrsFFTInitAlloc_C_32f, (record_only<FFTSpec_C_32f>(fn, in, kvrsFFTInitAlloc_C_32f, kvrsFFTFree_C_32f, kvrsFFTGetBufSize_C_32f, true, true))),
    H(kvrsFFTInitAlloc_R_32f, (record_only<FFTSpec_R_32f>(fn, in, kvrsFFTInitAlloc_R_32f, kvrsFFTFree_R_32f, kvrsFFTGetBufSize_R_32f, true, true))),
    H(kvrsFFTFree_C_32fc, (record_only<FFTSpec_C_32fc>(fn, in, kvrsFFTInitAlloc_C_32fc, kvrsFFTFree_C_32fc, kvrsFFTGetBufSize_C_32fc, true, true))),
    H(kvrsFFTFree_C_32f, (record_only<FFTSpec_C_32f>(fn, in, kvrsFFTInitAlloc_C_32f, kvrsFFTFree_C_32f, kvrsFFTGetBufSize_C_32f, true, true))),
    H(kvrsFFTFree_R_32f, (record_only<FFTSpec_R_32f>(fn, in, kvrsFFTInitAlloc_R_32f, kvrsFFTFree_R_32f, kvrsFFTGetBufSize_R_32f, true, true))),
    H(kvrsFFTGetBufSize_C_32fc, (record_only<FFTSpec_C_32fc>(fn, in, kvrsFFTInitAlloc_C_32fc, kvrsFFTFree_C_32fc, kvrsFFTGetBufSize_C_32fc, true, true))),
    H(kvrsFFTGetBufSize_C_32f, (record_only<FFTSpec_C_32f>(fn, in, kvrsFFTInitAlloc_C_32f, kvrsFFTFree_C_32f, kvrsFFTGetBufSize_C_32f, true, true))),
    H(kvrsFFTGetBufSize_R_32f, (record_only<FFTSpec_R_32f>(fn, in, kvrsFFTInitAlloc_R_32f, kvrsFFTFree_R_32f, kvrsFFTGetBufSize_R_32f, true, true))),
    FFT1(C_32fc, kvrsFFTFwd_CToC_32fc, kFull, kFull, false, true, true),
    FFT1(C_32fc, kvrsFFTInv_CToC_32fc, kFull, kFull, false, true, true),
    FFT1(C_32f, kvrsFFTFwd_CToC_32f, kPermPack, kPermPack, true, false, true),
    FFT1(C_32f, kvrsFFTInv_CToC_32f, kPermPack, kPermPack, true, false, true),
    FFT1(R_32f, kvrsFFTFwd_RToPerm_32f, kPermPack, kPermPack, false, false, true),
    FFT1(R_32f, kvrsFFTFwd_RToPack_32f, kPermPack, kPermPack, false, false, true),
    FFT1(R_32f, kvrsFFTFwd_RToCCS_32f, kPermPack, kCCS, false, false, false),
    FFT1(R_32f, kvrsFFTInv_PermToR_32f, kPermPack, kPermPack, false, false, true),
    FFT1(R_32f, kvrsFFTInv_PackToR_32f, kPermPack, kPermPack, false, false, true),
    FFT1(R_32f, kvrsFFTInv_CCSToR_32f, kCCS, kPermPack, false, false, false),
    // ---- one-dimensional DFT of any length.
    H(kvrsDFTInitAlloc_C_32fc, (record_only<DFTSpec_C_32fc>(fn, in, kvrsDFTInitAlloc_C_32fc, kvrsDFTFree_C_32fc, kvrsDFTGetBufSize_C_32fc, false, true))),
    H(kvrsDFTInitAlloc_C_32f, (record_only<DFTSpec_C_32f>(fn, in, kvrsDFTInitAlloc_C_32f, kvrsDFTFree_C_32f, kvrsDFTGetBufSize_C_32f, false, true))),
    H(kvrsDFTInitAlloc_R_32f, (record_only<DFTSpec_R_32f>(fn, in, kvrsDFTInitAlloc_R_32f, kvrsDFTFree_R_32f, kvrsDFTGetBufSize_R_32f, false, true))),
    H(kvrsDFTFree_C_32fc, (record_only<DFTSpec_C_32fc>(fn, in, kvrsDFTInitAlloc_C_32fc, kvrsDFTFree_C_32fc, kvrsDFTGetBufSize_C_32fc, false, true))),
    H(kvrsDFTFree_C_32f, (record_only<DFTSpec_C_32f>(fn, in, kvrsDFTInitAlloc_C_32f, kvrsDFTFree_C_32f, kvrsDFTGetBufSize_C_32f, false, true))),
    H(kvrsDFTFree_R_32f, (record_only<DFTSpec_R_32f>(fn, in, kvrsDFTInitAlloc_R_32f, kvrsDFTFree_R_32f, kvrsDFTGetBufSize_R_32f, false, true))),
    H(kvrsDFTGetBufSize_C_32fc, (record_only<DFTSpec_C_32fc>(fn, in, kvrsDFTInitAlloc_C_32fc, kvrsDFTFree_C_32fc, kvrsDFTGetBufSize_C_32fc, false, true))),
    H(kvrsDFTGetBufSize_C_32f, (record_only<DFTSpec_C_32f>(fn, in, kvrsDFTInitAlloc_C_32f, kvrsDFTFree_C_32f, kvrsDFTGetBufSize_C_32f, false, true))),
    H(kvrsDFTGetBufSize_R_32f, (record_only<DFTSpec_R_32f>(fn, in, kvrsDFTInitAlloc_R_32f, kvrsDFTFree_R_32f, kvrsDFTGetBufSize_R_32f, false, true))),
    DFT1(C_32fc, kvrsDFTFwd_CToC_32fc, kFull, kFull, false, true),
    DFT1(C_32fc, kvrsDFTInv_CToC_32fc, kFull, kFull, false, true),
    DFT1(C_32f, kvrsDFTFwd_CToC_32f, kPermPack, kPermPack, true, false),
    DFT1(C_32f, kvrsDFTInv_CToC_32f, kPermPack, kPermPack, true, false),
    DFT1(R_32f, kvrsDFTFwd_RToPerm_32f, kPermPack, kPermPack, false, false),
    DFT1(R_32f, kvrsDFTFwd_RToPack_32f, kPermPack, kPermPack, false, false),
    DFT1(R_32f, kvrsDFTFwd_RToCCS_32f, kPermPack, kCCS, false, false),
    DFT1(R_32f, kvrsDFTInv_PermToR_32f, kPermPack, kPermPack, false, false),
    DFT1(R_32f, kvrsDFTInv_PackToR_32f, kPermPack, kPermPack, false, false),
    DFT1(R_32f, kvrsDFTInv_CCSToR_32f, kCCS, kPermPack, false, false),
    // ---- one-dimensional DCT.
    H(kvrsDCTFwdInitAlloc_32f, (record_only<DCTFwdSpec_32f>(fn, in, kvrsDCTFwdInitAlloc_32f, kvrsDCTFwdFree_32f, kvrsDCTFwdGetBufSize_32f, false, false))),
    H(kvrsDCTInvInitAlloc_32f, (record_only<DCTInvSpec_32f>(fn, in, kvrsDCTInvInitAlloc_32f, kvrsDCTInvFree_32f, kvrsDCTInvGetBufSize_32f, false, false))),
    H(kvrsDCTFwdFree_32f, (record_only<DCTFwdSpec_32f>(fn, in, kvrsDCTFwdInitAlloc_32f, kvrsDCTFwdFree_32f, kvrsDCTFwdGetBufSize_32f, false, false))),
    H(kvrsDCTInvFree_32f, (record_only<DCTInvSpec_32f>(fn, in, kvrsDCTInvInitAlloc_32f, kvrsDCTInvFree_32f, kvrsDCTInvGetBufSize_32f, false, false))),
    H(kvrsDCTFwdGetBufSize_32f, (record_only<DCTFwdSpec_32f>(fn, in, kvrsDCTFwdInitAlloc_32f, kvrsDCTFwdFree_32f, kvrsDCTFwdGetBufSize_32f, false, false))),
    H(kvrsDCTInvGetBufSize_32f, (record_only<DCTInvSpec_32f>(fn, in, kvrsDCTInvInitAlloc_32f, kvrsDCTInvFree_32f, kvrsDCTInvGetBufSize_32f, false, false))),
    H(kvrsDCTFwd_32f, (transform1d<DCTFwdSpec_32f>(fn, in, kvrsDCTFwdInitAlloc_32f, kvrsDCTFwdFree_32f, kvrsDCTFwdGetBufSize_32f, kvrsDCTFwd_32f, false, false, kPermPack, kPermPack, false, false, true, "0 -8 -17 -9"))),
    H(kvrsDCTInv_32f, (transform1d<DCTInvSpec_32f>(fn, in, kvrsDCTInvInitAlloc_32f, kvrsDCTInvFree_32f, kvrsDCTInvGetBufSize_32f, kvrsDCTInv_32f, false, false, kPermPack, kPermPack, false, false, true, "0 -8 -17 -9"))),
};

}  // namespace

}  // namespace kvrfuzz
