// tests/kvri/transforms/InitFailure_test.cpp: the two-dimensional transforms and the wavelet
// records when the heap refuses requests: every request of an init refused in turn gives -9 with
// everything built so far released (the sanitizer flavour checks for leaks at exit); the 2-D
// records leave the caller's pointer as it was, the wavelet records store null. The contiguous
// one-channel 8x8 DCT allocates nothing; the other layouts take their buffer first.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "kvri.h"
#include "support/alloc_fail.h"

using kvrtest::FailAllocs;

namespace {

// Runs init with the first `skip` requests granted, for skip = 0, 1, ... until it succeeds; every
// failing run must return -9 and leave *pp as `untouched` (or store null when nullOnFail), and
// must have been refused a request. Returns the number of requests a successful init makes.
template <class Rec>
int refuse_each(const char* what, const std::function<KvrStatus(Rec**)>& init, const std::function<void(Rec*)>& free_,
                bool nullOnFail) {
  Rec* const sentinel = reinterpret_cast<Rec*>(uintptr_t(0x5A5A5A50));
  for (int skip = 0; skip < 200; ++skip) {
    Rec* p = sentinel;
    KvrStatus st;
    int refused;
    {
      FailAllocs fail(skip);
      st = init(&p);
      refused = fail.refused();
    }
    if (st == kvrStatusOk) {
      EXPECT_EQ(refused, 0) << what;
      EXPECT_NE(p, sentinel) << what;
      free_(p);
      EXPECT_GT(skip, 0) << what << ": an init that allocates nothing";
      return skip;
    }
    EXPECT_EQ(st, kvrStatusOutOfMemory) << what << " with " << skip << " requests granted";
    EXPECT_GT(refused, 0) << what;
    if (nullOnFail)
      EXPECT_EQ(p, nullptr) << what << " with " << skip << " requests granted";
    else
      EXPECT_EQ(p, sentinel) << what << " with " << skip << " requests granted";
  }
  ADD_FAILURE() << what << " never succeeded";
  return -1;
}


}  // namespace

TEST(InitFailure, TwoDimensionalRecordsReleaseEverythingAndLeaveThePointer) {
  const KvrHint h = kvrHintNone;
  // Shapes whose rows and columns need one record, two records, and the chirp-z method.
  for (int k = 0; k < 3; ++k) {
    const int ox = k == 0 ? 3 : 4, oy = k == 0 ? 3 : 2;
    const KvriSize sz = k == 0 ? KvriSize{8, 8} : k == 1 ? KvriSize{6, 5} : KvriSize{17, 12};
    refuse_each<FFT2DSpec_C_32fc>("FFT C", [&](FFT2DSpec_C_32fc** pp) { return kvriFFTInitAlloc_C_32fc(pp, ox, oy, 2, h); },
                                  [](FFT2DSpec_C_32fc* p) { kvriFFTFree_C_32fc(p); }, false);
    refuse_each<FFT2DSpec_R_32f>("FFT R", [&](FFT2DSpec_R_32f** pp) { return kvriFFTInitAlloc_R_32f(pp, ox, oy, 1, h); },
                                 [](FFT2DSpec_R_32f* p) { kvriFFTFree_R_32f(p); }, false);
    refuse_each<FFT2DSpec_R_32s>("FFT 32s", [&](FFT2DSpec_R_32s** pp) { return kvriFFTInitAlloc_R_32s(pp, ox, oy, 4, h); },
                                 [](FFT2DSpec_R_32s* p) { kvriFFTFree_R_32s(p); }, false);
    refuse_each<DFT2DSpec_C_32fc>("DFT C", [&](DFT2DSpec_C_32fc** pp) { return kvriDFTInitAlloc_C_32fc(pp, sz, 2, h); },
                                  [](DFT2DSpec_C_32fc* p) { kvriDFTFree_C_32fc(p); }, false);
    refuse_each<DFT2DSpec_R_32f>("DFT R", [&](DFT2DSpec_R_32f** pp) { return kvriDFTInitAlloc_R_32f(pp, sz, 1, h); },
                                 [](DFT2DSpec_R_32f* p) { kvriDFTFree_R_32f(p); }, false);
    refuse_each<DFT2DSpec_R_32s>("DFT 32s", [&](DFT2DSpec_R_32s** pp) { return kvriDFTInitAlloc_R_32s(pp, sz, 4, h); },
                                 [](DFT2DSpec_R_32s* p) { kvriDFTFree_R_32s(p); }, false);
    refuse_each<DCT2DFwdSpec_32f>("DCT fwd", [&](DCT2DFwdSpec_32f** pp) { return kvriDCTFwdInitAlloc_32f(pp, sz, h); },
                                  [](DCT2DFwdSpec_32f* p) { kvriDCTFwdFree_32f(p); }, false);
    refuse_each<DCT2DInvSpec_32f>("DCT inv", [&](DCT2DInvSpec_32f** pp) { return kvriDCTInvInitAlloc_32f(pp, sz, h); },
                                  [](DCT2DInvSpec_32f* p) { kvriDCTInvFree_32f(p); }, false);
  }
}

// Without a caller's buffer a transform takes its own, after every other check: refused, it
// returns -9 and writes nothing.
TEST(InitFailure, OwnWorkBufferRefusedWritesNothing) {
  DFT2DSpec_R_32f* rec = nullptr;
  ASSERT_EQ(kvriDFTInitAlloc_R_32f(&rec, {6, 5}, 1, kvrHintNone), kvrStatusOk);
  std::vector<Kvr32f> src(30, 1.5f), dst(30, -7.0f);
  KvrStatus st;
  {
    FailAllocs fail;
    st = kvriDFTFwd_RToPack_32f_C1R(src.data(), 24, dst.data(), 24, rec, nullptr);
  }
  EXPECT_EQ(st, kvrStatusOutOfMemory);
  EXPECT_EQ(dst, std::vector<Kvr32f>(30, -7.0f));
  EXPECT_EQ(kvriDFTFwd_RToPack_32f_C1R(src.data(), 24, dst.data(), 24, rec, nullptr), kvrStatusOk);
  EXPECT_EQ(dst[0], 1.5f);  // the mean, under flag 1
  kvriDFTFree_R_32f(rec);
}

// The contiguous one-channel 8x8 DCT runs the block kernel on the caller's images directly: with
// every request refused it still succeeds and gives the same bits. The three- and four-element
// layouts take their buffer before anything else and so fail with nothing written.
TEST(InitFailure, ContiguousEightByEightDctAllocatesNothing) {
  DCT2DFwdSpec_32f* fwd = nullptr;
  DCT2DInvSpec_32f* inv = nullptr;
  ASSERT_EQ(kvriDCTFwdInitAlloc_32f(&fwd, {8, 8}, kvrHintNone), kvrStatusOk);
  ASSERT_EQ(kvriDCTInvInitAlloc_32f(&inv, {8, 8}, kvrHintNone), kvrStatusOk);
  std::vector<Kvr32f> src(64), want(64), got(64, 0.0f), back(64, 0.0f), wantBack(64);
  for (int i = 0; i < 64; ++i) src[size_t(i)] = Kvr32f((i * 37) % 101 - 50);
  ASSERT_EQ(kvriDCTFwd_32f_C1R(src.data(), 32, want.data(), 32, fwd, nullptr), kvrStatusOk);
  ASSERT_EQ(kvriDCTInv_32f_C1R(want.data(), 32, wantBack.data(), 32, inv, nullptr), kvrStatusOk);
  std::vector<Kvr32f> src3(64 * 3, 2.0f), dst3(64 * 3, -1.0f);
  KvrStatus f, i, c3, c4;
  int refused;
  {
    FailAllocs fail;
    f = kvriDCTFwd_32f_C1R(src.data(), 32, got.data(), 32, fwd, nullptr);
    i = kvriDCTInv_32f_C1R(got.data(), 32, back.data(), 32, inv, nullptr);
    refused = fail.refused();
    c3 = kvriDCTFwd_32f_C3R(src3.data(), 96, dst3.data(), 96, fwd, nullptr);
    c4 = kvriDCTInv_32f_AC4R(src3.data(), 128, dst3.data(), 128, inv, nullptr);
  }
  EXPECT_EQ(f, kvrStatusOk);
  EXPECT_EQ(i, kvrStatusOk);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(got, want);
  EXPECT_EQ(back, wantBack);
  EXPECT_EQ(c3, kvrStatusOutOfMemory);
  EXPECT_EQ(c4, kvrStatusOutOfMemory);
  EXPECT_EQ(dst3, std::vector<Kvr32f>(64 * 3, -1.0f));
  kvriDCTFwdFree_32f(fwd);
  kvriDCTInvFree_32f(inv);
}

// The wavelet records store null on -9, whichever request is refused.
TEST(InitFailure, WaveletRecordsStoreNull) {
  const Kvr32f lo[4] = {0.25f, 0.5f, 0.5f, -0.25f}, hi[3] = {-0.5f, 1.0f, -0.5f};
  refuse_each<WTFwdSpec_32f_C1R>("WT fwd C1",
                                 [&](WTFwdSpec_32f_C1R** pp) { return kvriWTFwdInitAlloc_32f_C1R(pp, lo, 4, 1, hi, 3, 1); },
                                 [](WTFwdSpec_32f_C1R* p) { kvriWTFwdFree_32f_C1R(p); }, true);
  refuse_each<WTFwdSpec_32f_C3R>("WT fwd C3",
                                 [&](WTFwdSpec_32f_C3R** pp) { return kvriWTFwdInitAlloc_32f_C3R(pp, lo, 4, 2, hi, 3, 0); },
                                 [](WTFwdSpec_32f_C3R* p) { kvriWTFwdFree_32f_C3R(p); }, true);
  refuse_each<WTInvSpec_32f_C1R>("WT inv C1",
                                 [&](WTInvSpec_32f_C1R** pp) { return kvriWTInvInitAlloc_32f_C1R(pp, lo, 4, 1, hi, 3, 2); },
                                 [](WTInvSpec_32f_C1R* p) { kvriWTInvFree_32f_C1R(p); }, true);
  refuse_each<WTInvSpec_32f_C3R>("WT inv C3",
                                 [&](WTInvSpec_32f_C3R** pp) { return kvriWTInvInitAlloc_32f_C3R(pp, lo, 4, 3, hi, 3, 1); },
                                 [](WTInvSpec_32f_C3R* p) { kvriWTInvFree_32f_C3R(p); }, true);
}

// Records that a heap giving no block above 64 MiB cannot hold are refused after at most two
// requests (the record's own block, the one request of the whole size), before any row or
// column record is built; the 2-D records leave the caller's pointer, the wavelet records store
// null. A wavelet record whose buffer would not fit its int size is refused before it asks the
// heap at all (its taps, too long for the four given, are never read).
TEST(InitFailure, RecordsBeyondTheHeapAreRefusedBeforeAnythingIsBuilt) {
  using kvrtest::HeapCap;
  void* const sentinel = reinterpret_cast<void*>(uintptr_t(0x5A5A5A50));
  struct Case {
    const char* name;
    KvrStatus (*init)(void** pp);
    int requests;
  };
  const Case cases[] = {
      {"FFT 2-D C orders 24 x 2", [](void** pp) { return kvriFFTInitAlloc_C_32fc(reinterpret_cast<FFT2DSpec_C_32fc**>(pp), 24, 2, 2, kvrHintNone); }, 2},
      {"FFT 2-D R orders 3 x 23", [](void** pp) { return kvriFFTInitAlloc_R_32f(reinterpret_cast<FFT2DSpec_R_32f**>(pp), 3, 23, 1, kvrHintNone); }, 2},
      {"DFT 2-D C chirp rows", [](void** pp) { return kvriDFTInitAlloc_C_32fc(reinterpret_cast<DFT2DSpec_C_32fc**>(pp), {(1 << 22) + 1, 2}, 2, kvrHintNone); }, 2},
      {"DCT 2-D chirp columns", [](void** pp) { return kvriDCTFwdInitAlloc_32f(reinterpret_cast<DCT2DFwdSpec_32f**>(pp), {3, (1 << 22) + 1}, kvrHintNone); }, 2},
  };
  for (const Case& c : cases) {
    void* p = sentinel;
    HeapCap cap(64ull << 20);
    EXPECT_EQ(c.init(&p), kvrStatusOutOfMemory) << c.name;
    EXPECT_LE(cap.requests(), c.requests) << c.name;
    EXPECT_LT(cap.granted(), 1ull << 20) << c.name;
    EXPECT_EQ(p, sentinel) << c.name;
  }
  const Kvr32f taps[4] = {0.25f, 0.5f, 0.5f, -0.25f};
  WTFwdSpec_32f_C3R* f = reinterpret_cast<WTFwdSpec_32f_C3R*>(sentinel);
  WTInvSpec_32f_C1R* i = reinterpret_cast<WTInvSpec_32f_C1R*>(sentinel);
  HeapCap cap(64ull << 20);
  EXPECT_EQ(kvriWTFwdInitAlloc_32f_C3R(&f, taps, 1 << 29, 0, taps, 4, 1), kvrStatusOutOfMemory);
  EXPECT_EQ(kvriWTInvInitAlloc_32f_C1R(&i, taps, 4, 1, taps, INT32_MAX, 1 << 30), kvrStatusOutOfMemory);
  EXPECT_EQ(cap.requests(), 0);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(i, nullptr);
}
