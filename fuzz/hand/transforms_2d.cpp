// fuzz/hand/transforms_2d.cpp: hand rows of the two-dimensional FFT, DFT and DCT: records, and
// transforms of images of the record's size.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// A 2-D record of a drawn size: FFT orders 0..6 (and bad ones), DFT and DCT sizes 1..40.
template <class Rec, class Init, class Free, class Size>
struct Record2 {
  // Null unless init succeeded; the destructor uses it to decide whether there is something to
  // release.
  Rec* s = nullptr;
  // Width and height in pixels, set after a successful init and otherwise left at 0, with the
  // work-buffer size in bytes.
  int w = 0, h = 0, bufBytes = 0;
  Free* freef;
  Record2(Input& in, const char* fn, Init* init, Free* f, Size* size) : freef(f) {
    // The flag is drawn for the DCT as well, although its init does not take one. It then shows up
    // in the failure text without reaching the call.
    const int flag = draw_flag(in), hint = draw_hint(in);
    const bool nullRec = in.u8() < 6;
    Rec* got = reinterpret_cast<Rec*>(uintptr_t(0x10));
    int st, a, b;
    {
      CallGuard g(in);
      // Three init shapes are handled: two orders with a flag (FFT), a size with a flag (DFT), and
      // a size without one (DCT).
      if constexpr (std::is_invocable_v<Init*, Rec**, int, int, int, KvrHint>) {
        // A first byte below 240 selects a small order from a second byte, giving sides of 1 to
        // 64; otherwise draw_order chooses. A second byte of 12 gives 12 % 7 = 5, a side of 32.
        a = in.u8() < 240 ? in.u8() % 7 : draw_order(in);
        b = in.u8() < 240 ? in.u8() % 7 : draw_order(in);
        // The size draws run after the guard was constructed, so the guard's floating-point
        // control values are loaded again right before the call under test.
        fp_load(g.cw, g.csr);
        st = init(nullRec ? nullptr : &got, a, b, flag, hint);
        // The shift waits for a successful status because a refused order may lie outside the
        // range for which 1 << a is defined.
        if (st == 0) { w = 1 << a; h = 1 << b; }
      } else {
        a = in.u8() < 240 ? 1 + in.u8() % 40 : draw_length(in);
        b = in.u8() < 240 ? 1 + in.u8() % 40 : draw_length(in);
        fp_load(g.cw, g.csr);
        if constexpr (std::is_invocable_v<Init*, Rec**, KvriSize, int, KvrHint>)
          st = init(nullRec ? nullptr : &got, KvriSize{a, b}, flag, hint);
        else
          st = init(nullRec ? nullptr : &got, KvriSize{a, b}, hint);
        if (st == 0) { w = a; h = b; }
      }
      g.check(fn, fmt("init %lld x %lld flag %lld hint %lld", a, b, flag, hint));
    }
    const std::string args = fmt("init %lld x %lld flag %lld hint %lld", a, b, flag, hint);
    // Runs after the guard's scope has closed, and fills bufBytes through the size query.
    s = made(fn, st, got, nullRec, size, bufBytes, args);
  }
  ~Record2() {
    // Owner of s: a copy of this struct would release the record twice, so it is held as one
    // local.
    if (s && freef(s) != 0) fail("free", "releasing a record it made failed", "");
  }
};

// One body for the init, free and size rows of a family. Rec is named by the row and the other
// template arguments are deduced from the functions passed.
template <class Rec, class Init, class Free, class Size>
void record2_only(const char* fn, Input& in, Init* init, Free* freef, Size* size) {
  Record2<Rec, Init, Free, Size> rec(in, fn, init, freef, size);
  if (freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", "");
}

// An image of the record's size: S source and D destination samples, ch elements per pixel,
// steps padded by whole elements (sometimes below 1, which must be refused).
template <class Rec, class S, class D, class Init, class Free, class Size, class Use>
void transform2d(const char* fn, Input& in, Init* init, Free* freef, Size* size, Use* use, int ch) {
  // Has to outlive the transform call, since the record is released when this local is destroyed.
  Record2<Rec, Init, Free, Size> rec(in, fn, init, freef, size);
  if (!rec.s) return;
  const int w = rec.w, h = rec.h;
  // Draws a row step in bytes, separately for source and destination because their sample types
  // can differ in size. For w = 5, ch = 3 and 4-byte samples the row is 60 bytes; m = 7 adds 7 % 5
  // = 2 elements, so the step is 68.
  auto step_for = [&](size_t elem) {
    const int64_t row = int64_t(w) * ch * int64_t(elem);
    const uint8_t m = in.u8();
    // Whole elements: these transforms walk rows in elements (the step divided by the sample
    // size), so an odd byte step is outside what they take.
    if (m < 230) return int(row + (m % 5) * int64_t(elem));
    // Both results are below 1: zero for an odd byte, the negated row length for an even one.
    return m & 1 ? 0 : -int(row);
  };
  const int ss = step_for(sizeof(S)), ds = step_for(sizeof(D));
  // Bytes an image occupies, with no padding after the last row: step 68, a 60-byte row and h = 4
  // give 3 * 68 + 60 = 264. A step below 1 gets an empty buffer, as such a call must be refused
  // before it touches pixels.
  auto extent = [&](int step, size_t elem) {
    return step < 1 ? size_t(0) : size_t(h - 1) * size_t(step) + size_t(w) * ch * elem;
  };
  const uint8_t m = in.u8();
  std::unique_ptr<HBuf<Kvr8u>> work;
  // A missing work buffer is not counted as a null-pointer case by the checks below; they accept
  // whatever listed status the call gives.
  if (!(m & 1) && rec.bufBytes > 0) work = std::make_unique<HBuf<Kvr8u>>(in, size_t(rec.bufBytes));
  // Bit 0 of m has already decided the work buffer, so the null choice uses the rest: m = 2 and m
  // = 3 both clear the destination, with and without a buffer.
  const int nullAt = (m >> 1) < 3 ? (m >> 1) : -1;  // 0 source, 1 destination, 2 record
  HBuf<Kvr8u> src(in, extent(ss, sizeof(S))), dst(in, extent(ds, sizeof(D)));
  // Scale factor from -20 to 20. It is drawn for the unscaled forms too, so the byte layout of an
  // input is the same for both.
  const int sf = static_cast<int>(in.u8() % 41) - 20;
  const std::string args = fmt("region %lld x %lld srcStep %lld dstStep %lld", w, h, ss, ds) +
                           fmt(" buffer %lld null %lld sf %lld", work ? rec.bufBytes : -1, nullAt, sf);
  int st;
  {
    CallGuard g(in);
    const S* sp = nullAt == 0 ? nullptr : reinterpret_cast<const S*>(src.p());
    D* dp = nullAt == 1 ? nullptr : reinterpret_cast<D*>(dst.p());
    const Rec* chosen = nullAt == 2 ? nullptr : rec.s;
    Kvr8u* wb = work ? work->p() : nullptr;
    // The scaled forms take sf between the record and the buffer, and the signature picks the call
    // at compile time.
    if constexpr (std::is_invocable_v<Use*, const S*, int, D*, int, const Rec*, int, Kvr8u*>)
      st = use(sp, ss, dp, ds, chosen, sf, wb);
    else
      st = use(sp, ss, dp, ds, chosen, wb);
    g.check(fn, args);
  }
  expect_status(fn, "0 -8 -17 -14 -9 -6", st, args);
  // A null pointer outranks a bad step: with both present the null status is required, which is
  // why the step check below asks for nullAt < 0.
  if (nullAt >= 0 && st != kvrStatusNullPointer) fail(fn, fmt("status %lld for a null pointer", st), args);
  if ((ss < 1 || ds < 1) && nullAt < 0 && st != kvrStatusBadStep) fail(fn, fmt("status %lld for a step below 1", st), args);
  // Source and destination are separate buffers here, so the source must be unchanged whatever the
  // status.
  if (!src.same()) fail(fn, "wrote its source", args);
  if (st < 0 && !dst.same()) fail(fn, "wrote its destination and returned an error", args);
}

// FAM2 makes the init, free and size rows of one record type. X2 and X2S add the one-, three- and
// four-channel transforms, where ch = 4 makes the row length cover the fourth channel as well.
// Complex rows use ch = 1 because sizeof(Kvr32fc) already covers both parts. The 8u32s and 32s8u
// rows give S and D different sizes, so their steps are computed apart.
const HandRows kRows{
#define R2(name, Rec, init, freef, size) H(name, (record2_only<Rec>(fn, in, init, freef, size)))
#define T2(name, Rec, S, D, init, freef, size, ch) H(name, (transform2d<Rec, S, D>(fn, in, init, freef, size, name, ch)))
#define FAM2(Rec, Init, Free, Size) R2(Init, Rec, Init, Free, Size), R2(Free, Rec, Init, Free, Size), R2(Size, Rec, Init, Free, Size)
    FAM2(FFT2DSpec_C_32fc, kvriFFTInitAlloc_C_32fc, kvriFFTFree_C_32fc, kvriFFTGetBufSize_C_32fc),
    FAM2(FFT2DSpec_R_32f, kvriFFTInitAlloc_R_32f, kvriFFTFree_R_32f, kvriFFTGetBufSize_R_32f),
    FAM2(FFT2DSpec_R_32s, kvriFFTInitAlloc_R_32s, kvriFFTFree_R_32s, kvriFFTGetBufSize_R_32s),
    FAM2(DFT2DSpec_C_32fc, kvriDFTInitAlloc_C_32fc, kvriDFTFree_C_32fc, kvriDFTGetBufSize_C_32fc),
    FAM2(DFT2DSpec_R_32f, kvriDFTInitAlloc_R_32f, kvriDFTFree_R_32f, kvriDFTGetBufSize_R_32f),
    FAM2(DFT2DSpec_R_32s, kvriDFTInitAlloc_R_32s, kvriDFTFree_R_32s, kvriDFTGetBufSize_R_32s),
    FAM2(DCT2DFwdSpec_32f, kvriDCTFwdInitAlloc_32f, kvriDCTFwdFree_32f, kvriDCTFwdGetBufSize_32f),
    FAM2(DCT2DInvSpec_32f, kvriDCTInvInitAlloc_32f, kvriDCTInvFree_32f, kvriDCTInvGetBufSize_32f),
#define X2(K, Rec, Fam, S, D, Init, Free, Size) \
    T2(kvri##K##_C1R, Rec, S, D, Init, Free, Size, 1), T2(kvri##K##_C3R, Rec, S, D, Init, Free, Size, 3), \
    T2(kvri##K##_AC4R, Rec, S, D, Init, Free, Size, 4)
#define X2S(K, Rec, S, D, Init, Free, Size) \
    T2(kvri##K##_C1RSfs, Rec, S, D, Init, Free, Size, 1), T2(kvri##K##_C3RSfs, Rec, S, D, Init, Free, Size, 3), \
    T2(kvri##K##_AC4RSfs, Rec, S, D, Init, Free, Size, 4)
    T2(kvriFFTFwd_CToC_32fc_C1R, FFT2DSpec_C_32fc, Kvr32fc, Kvr32fc, kvriFFTInitAlloc_C_32fc, kvriFFTFree_C_32fc, kvriFFTGetBufSize_C_32fc, 1),
    T2(kvriFFTInv_CToC_32fc_C1R, FFT2DSpec_C_32fc, Kvr32fc, Kvr32fc, kvriFFTInitAlloc_C_32fc, kvriFFTFree_C_32fc, kvriFFTGetBufSize_C_32fc, 1),
    T2(kvriDFTFwd_CToC_32fc_C1R, DFT2DSpec_C_32fc, Kvr32fc, Kvr32fc, kvriDFTInitAlloc_C_32fc, kvriDFTFree_C_32fc, kvriDFTGetBufSize_C_32fc, 1),
    T2(kvriDFTInv_CToC_32fc_C1R, DFT2DSpec_C_32fc, Kvr32fc, Kvr32fc, kvriDFTInitAlloc_C_32fc, kvriDFTFree_C_32fc, kvriDFTGetBufSize_C_32fc, 1),
    X2(FFTFwd_RToPack_32f, FFT2DSpec_R_32f, 0, Kvr32f, Kvr32f, kvriFFTInitAlloc_R_32f, kvriFFTFree_R_32f, kvriFFTGetBufSize_R_32f),
    X2(FFTInv_PackToR_32f, FFT2DSpec_R_32f, 0, Kvr32f, Kvr32f, kvriFFTInitAlloc_R_32f, kvriFFTFree_R_32f, kvriFFTGetBufSize_R_32f),
    X2(DFTFwd_RToPack_32f, DFT2DSpec_R_32f, 0, Kvr32f, Kvr32f, kvriDFTInitAlloc_R_32f, kvriDFTFree_R_32f, kvriDFTGetBufSize_R_32f),
    X2(DFTInv_PackToR_32f, DFT2DSpec_R_32f, 0, Kvr32f, Kvr32f, kvriDFTInitAlloc_R_32f, kvriDFTFree_R_32f, kvriDFTGetBufSize_R_32f),
    X2(DCTFwd_32f, DCT2DFwdSpec_32f, 0, Kvr32f, Kvr32f, kvriDCTFwdInitAlloc_32f, kvriDCTFwdFree_32f, kvriDCTFwdGetBufSize_32f),
    X2(DCTInv_32f, DCT2DInvSpec_32f, 0, Kvr32f, Kvr32f, kvriDCTInvInitAlloc_32f, kvriDCTInvFree_32f, kvriDCTInvGetBufSize_32f),
    X2S(FFTFwd_RToPack_8u32s, FFT2DSpec_R_32s, Kvr8u, Kvr32s, kvriFFTInitAlloc_R_32s, kvriFFTFree_R_32s, kvriFFTGetBufSize_R_32s),
    X2S(FFTInv_PackToR_32s8u, FFT2DSpec_R_32s, Kvr32s, Kvr8u, kvriFFTInitAlloc_R_32s, kvriFFTFree_R_32s, kvriFFTGetBufSize_R_32s),
    X2S(DFTFwd_RToPack_8u32s, DFT2DSpec_R_32s, Kvr8u, Kvr32s, kvriDFTInitAlloc_R_32s, kvriDFTFree_R_32s, kvriDFTGetBufSize_R_32s),
    X2S(DFTInv_PackToR_32s8u, DFT2DSpec_R_32s, Kvr32s, Kvr8u, kvriDFTInitAlloc_R_32s, kvriDFTFree_R_32s, kvriDFTGetBufSize_R_32s),
#undef X2
#undef X2S
#undef FAM2
#undef T2
#undef R2
};

}  // namespace

}  // namespace kvrfuzz
