// tests/kvrs/transforms/RecordSize_test.cpp: the sizes of the FFT, DFT and DCT records, known
// before anything is built (fft_tables.cpp, chirp.cpp, DFT.cpp, DCT.cpp): they cover every block
// an init takes and give its buffer size, and a record the heap cannot give is refused with -9
// before any table is built.
#include <gtest/gtest.h>

#include <cstdint>

#include "kvrs.h"
#include "kvrs/transforms/dft_record.h"
#include "kvrs/transforms/fft_record.h"
#include "support/alloc_fail.h"

namespace {

using kvrtest::HeapCap;
constexpr unsigned long long kNoCap = ~0ull;

// The most heap an init holds at once. Before it builds anything it asks for its whole size, while
// it holds only its own small block: a size that covers every block keeps the peak within that
// request and kSlack bytes.
constexpr unsigned long long kSlack = 512;
template <class F> unsigned long long taken(F&& init) {
  HeapCap count(kNoCap);
  init();
  return count.peak();
}

TEST(RecordSize, FftSizesCoverEveryBlockAndGiveTheBufferSize) {
  const int top = sizeof(void*) == 4 ? 21 : 23;
  for (int order = 0; order <= top; ++order) {
    const uint64_t c = kvr::kvrs_fftRecordBytes(order, false), r = kvr::kvrs_fftRecordBytes(order, true);
    FFTSpec_C_32fc* fc = nullptr;
    FFTSpec_R_32f* fr = nullptr;
    EXPECT_LE(taken([&] { ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&fc, order, kvrNormNone, kvrHintNone), kvrStatusOk); }), c + kSlack)
        << order;
    EXPECT_LE(taken([&] { ASSERT_EQ(kvrsFFTInitAlloc_R_32f(&fr, order, kvrNormNone, kvrHintNone), kvrStatusOk); }), r + kSlack)
        << order;
    int bc = -1, br = -1;
    ASSERT_EQ(kvrsFFTGetBufSize_C_32fc(fc, &bc), kvrStatusOk);
    ASSERT_EQ(kvrsFFTGetBufSize_R_32f(fr, &br), kvrStatusOk);
    EXPECT_EQ(bc, kvr::kvrs_fftBufBytes(order, false)) << order;
    EXPECT_EQ(br, kvr::kvrs_fftBufBytes(order, true)) << order;
    kvrsFFTFree_C_32fc(fc);
    kvrsFFTFree_R_32f(fr);
  }
}

// Every method of the DFT and DCT: small kernels, powers of two, direct sums, chirp-z.
TEST(RecordSize, DftAndDctSizesCoverEveryBlockAndGiveTheBufferSize) {
  for (int n : {1, 3, 4, 8, 12, 64, 100, 150, 151, 180, 181, 1000, 1024, 4096, 4097}) {
    const kvr::RecordSize dc = kvr::kvrs_dftSize(n, kvrTagDftC32fc), dr = kvr::kvrs_dftSize(n, kvrTagDftR32f);
    DFTSpec_C_32fc* c = nullptr;
    DFTSpec_R_32f* r = nullptr;
    EXPECT_LE(taken([&] { ASSERT_EQ(kvrsDFTInitAlloc_C_32fc(&c, n, kvrNormNone, kvrHintNone), kvrStatusOk); }),
              dc.heap + kSlack) << n;
    EXPECT_LE(taken([&] { ASSERT_EQ(kvrsDFTInitAlloc_R_32f(&r, n, kvrNormNone, kvrHintNone), kvrStatusOk); }),
              dr.heap + kSlack) << n;
    int bc = -1, br = -1;
    kvrsDFTGetBufSize_C_32fc(c, &bc);
    kvrsDFTGetBufSize_R_32f(r, &br);
    EXPECT_EQ(bc, dc.buf) << n;
    EXPECT_EQ(br, dr.buf) << n;
    kvrsDFTFree_C_32fc(c);
    kvrsDFTFree_R_32f(r);
    for (KvrHint hint : {kvrHintNone, kvrHintAccurate}) {
      const kvr::RecordSize d = kvr::kvrs_dctSize(n, hint);
      DCTFwdSpec_32f* f = nullptr;
      DCTInvSpec_32f* i = nullptr;
      EXPECT_LE(taken([&] { ASSERT_EQ(kvrsDCTFwdInitAlloc_32f(&f, n, hint), kvrStatusOk); }), d.heap + kSlack) << n;
      EXPECT_LE(taken([&] { ASSERT_EQ(kvrsDCTInvInitAlloc_32f(&i, n, hint), kvrStatusOk); }), d.heap + kSlack) << n;
      int bf = -1, bi = -1;
      kvrsDCTFwdGetBufSize_32f(f, &bf);
      kvrsDCTInvGetBufSize_32f(i, &bi);
      EXPECT_EQ(bf, d.buf) << n;
      EXPECT_EQ(bi, d.buf) << n;
      kvrsDCTFwdFree_32f(f);
      kvrsDCTInvFree_32f(i);
    }
  }
}

// A heap that gives no block above 64 MiB: the records that need more are refused after two
// requests, the record's own small block and the one request of the whole size, with no table
// built (an FFT of order 30 needs 10 GiB; its tables once took 20 s before the refusal).
TEST(RecordSize, RecordsBeyondTheHeapAreRefusedBeforeAnythingIsBuilt) {
  struct Case {
    const char* name;
    KvrStatus (*init)();
  };
  const Case cases[] = {
      {"FFT C 32fc order 30", [] { FFTSpec_C_32fc* p = nullptr; return kvrsFFTInitAlloc_C_32fc(&p, 30, kvrNormNone, kvrHintNone); }},
      {"FFT C 32f order 30", [] { FFTSpec_C_32f* p = nullptr; return kvrsFFTInitAlloc_C_32f(&p, 30, kvrNormNone, kvrHintNone); }},
      {"FFT R 32f order 30", [] { FFTSpec_R_32f* p = nullptr; return kvrsFFTInitAlloc_R_32f(&p, 30, kvrNormNone, kvrHintNone); }},
      {"FFT C 32fc order 24", [] { FFTSpec_C_32fc* p = nullptr; return kvrsFFTInitAlloc_C_32fc(&p, 24, kvrNormNone, kvrHintNone); }},
      {"DFT C chirp", [] { DFTSpec_C_32fc* p = nullptr; return kvrsDFTInitAlloc_C_32fc(&p, (1 << 22) + 1, kvrNormNone, kvrHintNone); }},
      {"DFT R power of two", [] { DFTSpec_R_32f* p = nullptr; return kvrsDFTInitAlloc_R_32f(&p, 1 << 26, kvrNormNone, kvrHintNone); }},
      {"DCT chirp", [] { DCTFwdSpec_32f* p = nullptr; return kvrsDCTFwdInitAlloc_32f(&p, (1 << 22) + 1, kvrHintNone); }},
      {"DCT FFT", [] { DCTInvSpec_32f* p = nullptr; return kvrsDCTInvInitAlloc_32f(&p, 1 << 24, kvrHintAccurate); }},
  };
  for (const Case& c : cases) {
    HeapCap cap(64ull << 20);
    EXPECT_EQ(c.init(), kvrStatusOutOfMemory) << c.name;
    EXPECT_LE(cap.requests(), 2) << c.name;
    EXPECT_LT(cap.granted(), 1ull << 20) << c.name;
  }
}

}  // namespace
