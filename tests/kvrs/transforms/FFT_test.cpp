// tests/kvrs/transforms/FFT_test.cpp: kvrsFFT records, tables, bit reversal and the complex transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "kvrs.h"
#include "kvrs/transforms/fft_record.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "tests/kvrs/transforms/fft_ref.h"

using kvrtest::Canary;
using kvrtest::cld;
using kvrtest::fft_tol;
using kvrtest::random_floats;
using kvrtest::ref_dft;
using kvrtest::rel_l2;

namespace {

// Views a public handle as the internal record. It takes const void* so that the three handle
// types can share it.
const kvr::FftRecord* rec(const void* fftRec) { return static_cast<const kvr::FftRecord*>(fftRec); }

// The largest order the sweeps reach: big transforms are slow under ASan and against the long
// double reference of the 32-bit flavour.
int top_order() {
#if defined(__SANITIZE_ADDRESS__)
  return 20;
#elif defined(KVR_HAVE_FFTW)
  return 22;
#else
  return 20;
#endif
}

// Expected scale of a direction under a flag.
long double expected_scale(int flag, int order, bool inv) {
  // ldexp gives the power of two exactly, so the reference factor carries no error beyond the
  // final division or root.
  const long double N = std::ldexp(1.0L, order);
  if (flag == kvrNormBySqrtN) return 1 / sqrtl(N);
  if ((flag == kvrNormFwdByN && !inv) || (flag == kvrNormInvByN && inv)) return 1 / N;
  return 1;
}

}  // namespace

// ---- records ------------------------------------------------------------------------------

TEST(FFTRecord, InitAllocChecksInOrderAndWritesOnlyOnSuccess) {
  struct Case { int order, flag; KvrStatus want; };
  // Orders -1 and 31 lie just outside the accepted range. The {31, 0} row has a bad order and a
  // bad flag and expects the order status, which fixes the sequence of the checks.
  const Case cases[] = {
      {-1, kvrNormNone, kvrStatusBadFftOrder}, {31, 0, kvrStatusBadFftOrder},
      {3, 0, kvrStatusBadNormFlag},            {3, 3, kvrStatusBadNormFlag},
      {12, 16, kvrStatusBadNormFlag},          {0, kvrNormNone, kvrStatusOk},
  };
  // A marker that is compared and not dereferenced; finding it intact shows that a refused call
  // left the output pointer alone.
  FFTSpec_C_32fc* const sentinel = reinterpret_cast<FFTSpec_C_32fc*>(uintptr_t(0x1234));
  for (const Case& c : cases) {
    // Runs for the bad rows too, so the null output pointer must be reported ahead of a bad order
    // or flag.
    EXPECT_EQ(kvrsFFTInitAlloc_C_32fc(nullptr, c.order, c.flag, 0), kvrStatusNullPointer);
    FFTSpec_C_32fc* a = sentinel;
    FFTSpec_C_32f* b = reinterpret_cast<FFTSpec_C_32f*>(sentinel);
    FFTSpec_R_32f* r = reinterpret_cast<FFTSpec_R_32f*>(sentinel);
    EXPECT_EQ(kvrsFFTInitAlloc_C_32fc(&a, c.order, c.flag, 0), c.want) << c.order << " " << c.flag;
    EXPECT_EQ(kvrsFFTInitAlloc_C_32f(&b, c.order, c.flag, 0), c.want);
    EXPECT_EQ(kvrsFFTInitAlloc_R_32f(&r, c.order, c.flag, 0), c.want);
    if (c.want != kvrStatusOk) {
      EXPECT_EQ(a, sentinel);
      EXPECT_EQ(b, reinterpret_cast<FFTSpec_C_32f*>(sentinel));
      EXPECT_EQ(r, reinterpret_cast<FFTSpec_R_32f*>(sentinel));
    } else {
      // Each kind carries its own tag, which the transforms, free and buffer-size calls compare to
      // refuse a handle of another kind.
      EXPECT_EQ(rec(a)->tag, kvrTagFftC32fc);
      EXPECT_EQ(rec(b)->tag, kvrTagFftC32f);
      EXPECT_EQ(rec(r)->tag, kvrTagFftR32f);
      EXPECT_EQ(kvrsFFTFree_C_32fc(a), kvrStatusOk);
      EXPECT_EQ(kvrsFFTFree_C_32f(b), kvrStatusOk);
      EXPECT_EQ(kvrsFFTFree_R_32f(r), kvrStatusOk);
    }
  }
}

TEST(FFTRecord, ScaleWordAndFlags) {
  struct Case { int flag; int fwd, inv; };
  // Which directions multiply by the scale word: none, forward, inverse, or both.
  const Case cases[] = {{kvrNormNone, 0, 0}, {kvrNormFwdByN, 1, 0}, {kvrNormInvByN, 0, 1}, {kvrNormBySqrtN, 1, 1}};
  for (const Case& c : cases)
    for (int order : {0, 1, 5, 11}) {
      FFTSpec_C_32fc* s = nullptr;
      ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&s, order, c.flag, kvrHintAccurate), kvrStatusOk);
      const kvr::FftRecord* r = rec(s);
      EXPECT_EQ(r->order, order);
      EXPECT_EQ(r->hint, kvrHintAccurate);
      EXPECT_EQ(r->fwdScaled, c.fwd);
      EXPECT_EQ(r->invScaled, c.inv);
      // Without normalisation the stored word is 0, not 1, so code must consult the two flags
      // before multiplying. Otherwise c.inv selects a direction that is scaled; for order 5 and
      // kvrNormFwdByN the word is 1/32.
      const float want = c.flag == kvrNormNone ? 0.0f : float(expected_scale(c.flag, order, c.inv == 1));
      EXPECT_EQ(r->scale, want) << c.flag << " " << order;
      kvrsFFTFree_C_32fc(s);
    }
}

TEST(FFTRecord, FreeAndGetBufSizeRefuseNullAndOtherKinds) {
  FFTSpec_C_32fc* a = nullptr;
  FFTSpec_C_32f* b = nullptr;
  FFTSpec_R_32f* r = nullptr;
  ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&a, 13, kvrNormNone, 0), kvrStatusOk);
  ASSERT_EQ(kvrsFFTInitAlloc_C_32f(&b, 4, kvrNormNone, 0), kvrStatusOk);
  ASSERT_EQ(kvrsFFTInitAlloc_R_32f(&r, 4, kvrNormNone, 0), kvrStatusOk);
  EXPECT_EQ(kvrsFFTFree_C_32fc(nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvrsFFTFree_C_32f(nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvrsFFTFree_R_32f(nullptr), kvrStatusNullPointer);
  // The handles are passed around in a ring, so each free function meets a record of another kind
  // and must refuse it.
  EXPECT_EQ(kvrsFFTFree_C_32fc(reinterpret_cast<FFTSpec_C_32fc*>(b)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvrsFFTFree_C_32f(reinterpret_cast<FFTSpec_C_32f*>(r)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvrsFFTFree_R_32f(reinterpret_cast<FFTSpec_R_32f*>(a)), kvrStatusSpecMismatch);
  // Stays -1 through the four refused calls below, showing that the size is written on success and
  // not before.
  int size = -1;
  EXPECT_EQ(kvrsFFTGetBufSize_C_32fc(a, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvrsFFTGetBufSize_C_32fc(nullptr, &size), kvrStatusNullPointer);
  EXPECT_EQ(kvrsFFTGetBufSize_C_32f(reinterpret_cast<FFTSpec_C_32f*>(a), &size), kvrStatusSpecMismatch);
  EXPECT_EQ(kvrsFFTGetBufSize_R_32f(reinterpret_cast<FFTSpec_R_32f*>(b), &size), kvrStatusSpecMismatch);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(kvrsFFTGetBufSize_C_32fc(a, &size), kvrStatusOk);
  // Order 13 needs 32 * 32 = 1024 bytes of work space, and 16 more let the start move up to a
  // 16-byte boundary.
  EXPECT_EQ(size, 1040);
  // A refused free releases nothing: the records still work and free normally (ASan would report
  // a use after free otherwise).
  EXPECT_EQ(kvrsFFTFree_C_32fc(a), kvrStatusOk);
  EXPECT_EQ(kvrsFFTFree_C_32f(b), kvrStatusOk);
  EXPECT_EQ(kvrsFFTFree_R_32f(r), kvrStatusOk);
}

// Buffer sizes and the tables a record holds, by order and kind.
TEST(FFTRecord, BufferSizesAndTablesByOrder) {
  // Indexed by order. Nothing is needed up to 10, the alignment slack of 16 alone at 11 and 12,
  // and from 13 on a work area plus that slack, such as 2064 = 2048 + 16 at order 14.
  const int complexSize[23] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 16, 1040, 2064, 4112, 8208, 8208,
                               8208, 32784, 32784, 32784, 32784};
  // The same sizes one order later, because a real transform of N points runs a complex one of
  // N/2: realSize[14] equals complexSize[13].
  const int realSize[23] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 16, 1040, 2064, 4112, 8208, 8208,
                            8208, 32784, 32784, 32784};
  // Table words (as tab[] positions) by complex order c.
  auto words = [](int c, bool real) {
    std::vector<int> w;
    // Small sizes hold no tables. The limit is one lower for real records: real order 4 has c = 3
    // and already needs tables, while complex order 3 has none. Real order 0 gives c = -1 and also
    // lands here.
    if (c < 3 || (!real && c < 4)) return w;
    w = {kvr::kTabBitRev, kvr::kTabRadix4};
    // The quarter table appears at complex orders 11 and 12 and again at 21 and 22; at the latter
    // it is held along with the four-step tables added next.
    if (c == 11 || c == 12) w.push_back(kvr::kTabQuarter);
    if (c == 21 || c == 22) w.push_back(kvr::kTabQuarter);
    if (c >= 13) w.push_back(kvr::kTabColR4), w.push_back(kvr::kTabMatrix);
    // Recombination tables, one per direction, exist in real records alone.
    if (real) w.push_back(kvr::kTabFwdRec), w.push_back(kvr::kTabInvRec);
    return w;
  };
  for (int order = 0; order <= 22; ++order) {
    FFTSpec_C_32fc* a = nullptr;
    FFTSpec_C_32f* b = nullptr;
    FFTSpec_R_32f* r = nullptr;
    ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&a, order, kvrNormFwdByN, 0), kvrStatusOk);
    ASSERT_EQ(kvrsFFTInitAlloc_C_32f(&b, order, kvrNormFwdByN, 0), kvrStatusOk);
    ASSERT_EQ(kvrsFFTInitAlloc_R_32f(&r, order, kvrNormFwdByN, 0), kvrStatusOk);
    int sa = -1, sb = -1, sr = -1;
    EXPECT_EQ(kvrsFFTGetBufSize_C_32fc(a, &sa), kvrStatusOk);
    EXPECT_EQ(kvrsFFTGetBufSize_C_32f(b, &sb), kvrStatusOk);
    EXPECT_EQ(kvrsFFTGetBufSize_R_32f(r, &sr), kvrStatusOk);
    EXPECT_EQ(sa, complexSize[order]) << order;
    EXPECT_EQ(sb, complexSize[order]) << order;
    EXPECT_EQ(sr, realSize[order]) << order;
    for (const auto& [fftRec, real] : {std::pair<const void*, bool>{a, false}, {r, true}}) {
      // A real record is looked up by the order of its half-length complex transform.
      const std::vector<int> want = words(real ? order - 1 : order, real);
      for (int i = 0; i < 12; ++i) {
        // Positions missing from the list must be null, so a needless table fails the test just as
        // a missing one does.
        const bool expect = std::find(want.begin(), want.end(), i) != want.end();
        EXPECT_EQ(rec(fftRec)->tab[i] != nullptr, expect) << "order " << order << " real " << real << " word " << 7 + i;
      }
    }
    kvrsFFTFree_C_32fc(a);
    kvrsFFTFree_C_32f(b);
    kvrsFFTFree_R_32f(r);
  }
}

// ---- tables -------------------------------------------------------------------------------

TEST(FFTTables, BitReversalListsOfTheExamples) {
  // Expected lists for orders 3, 4 and 5, each N/4 + 1 entries long: 3, 5 and 9.
  const std::vector<std::vector<int32_t>> want = {{0, 4, 0}, {4, 8, 0, 12, 0}, {4, 16, 12, 24, 0, 28, 20, 8, 0}};
  for (int order = 3; order <= 5; ++order) {
    int32_t* list = kvr::kvrs_createTabBitRev(order);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::vector<int32_t>(list, list + (1 << order) / 4 + 1), want[order - 3]) << order;
    kvrsFree(list);
  }
}

TEST(FFTTables, BaseTableAndTwiddlesMatchTrigonometry) {
  float* base3 = kvr::kvrs_createTabTwdBase_32f(3);
  ASSERT_NE(base3, nullptr);
  EXPECT_EQ(base3[0], 0.0f);
  // The base table holds sin(2 pi k / N) for k = 0..N/4. For N = 8 that is sin 0, sin 45 degrees
  // and sin 90 degrees.
  EXPECT_EQ(base3[1], 0.70710677f);
  EXPECT_EQ(base3[2], 1.0f);
  kvrsFree(base3);

  const long double pi = 3.141592653589793238462643383279502884L;
  for (int order : {4, 10}) {
    const int N = 1 << order;
    float* base = kvr::kvrs_createTabTwdBase_32f(order);
    // The first argument is the order of the transform and the last the order of the base table;
    // here they match, and further down the base is one order larger.
    float* l1 = kvr::kvrs_createTabTwd_L1_32f(order, base, order);
    float* quarter = kvr::kvrs_createTabTwdQuarter_32f(order, base, order);
    ASSERT_TRUE(base && l1 && quarter);
    EXPECT_EQ(base[N / 4], 1.0f);
    // Each value is a base entry (correctly rounded sine or cosine) or its negation.
    for (int k = 0; k <= N / 4; ++k) {
      // 2^-25 is half a unit in the last place for floats from 0.5 to 1, so the bound admits a
      // correctly rounded value there and nothing looser.
      EXPECT_NEAR(base[k], sinl(2 * pi * k / N), 0x1p-25) << k;
      for (int m = 1; m <= 3; ++m) {
        const long double a = 2 * pi * (long double)(m * k) / N;
        // Row k holds six floats, the pairs (cos, -sin) of the angle m k for m = 1, 2, 3. For k =
        // 1 and m = 3 the pair is l1[10], l1[11].
        EXPECT_NEAR(l1[6 * k + 2 * (m - 1)], cosl(a), 0x1p-25) << order << " " << k << " " << m;
        EXPECT_NEAR(l1[6 * k + 2 * (m - 1) + 1], -sinl(a), 0x1p-25) << order << " " << k << " " << m;
      }
      // The quarter table keeps the m = 1 pair of each row and ends before k = N/4, one row short
      // of the l1 table.
      if (k < N / 4) {
        EXPECT_EQ(quarter[2 * k], l1[6 * k]);
        EXPECT_EQ(quarter[2 * k + 1], l1[6 * k + 1]);
      }
    }
    if (order == 4) {
      EXPECT_EQ(l1[6 * 1 + 5], -base[3]);  // Im W_16^3 = -base[3]
    }
    // The stride form reads every second entry of a table twice the order: the same values.
    float* base2 = kvr::kvrs_createTabTwdBase_32f(order + 1);
    float* l1s = kvr::kvrs_createTabTwd_L1_32f(order, base2, order + 1);
    // Compares N/4 + 1 rows of 24 bytes bit for bit, so zeros must agree in sign as well.
    EXPECT_EQ(std::memcmp(l1, l1s, size_t(N / 4 + 1) * 24), 0);
    kvrsFree(base2);
    kvrsFree(l1s);
    kvrsFree(base);
    kvrsFree(l1);
    kvrsFree(quarter);
  }
}

TEST(FFTTables, FourStepMatrixOfOrder13) {
  // s = 5, R = 256: 8192 values W_N^(rev5(p) (c + t)) stored by group c, row position p, t.
  const int order = 13, N = 1 << order, S = 32, R = 256;
  float* base = kvr::kvrs_createTabTwdBase_32f(order);
  // This record is built by hand rather than by an init call. It is cleared first so that the
  // entries the builder does not set are null when they are freed at the end.
  kvr::FftRecord r;
  std::memset(&r, 0, sizeof r);
  ASSERT_EQ(kvr::kvrs_createTabTwd_FourStep_32f(&r, order, base, order, 0), kvrStatusOk);
  // The builder stores the bare work size, 1024 bytes; the 1040 reported for order 13 by the
  // public size call includes 16 more.
  EXPECT_EQ(r.bufSize, 32 * S);
  const float* m = static_cast<const float*>(r.tab[kvr::kTabMatrix]);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(r.tab[kvr::kTabColR4], nullptr);
  ASSERT_NE(r.tab[kvr::kTabRadix4], nullptr);
  const long double pi = 3.141592653589793238462643383279502884L;
  // Mismatches are counted, so a broken table gives one failure instead of thousands.
  int bad = 0;
  for (int c = 0; c < R; c += 4)
    for (int p = 0; p < S; ++p) {
      // Reverses the five bits of the row position: p = 1 becomes 16 and p = 3 becomes 24.
      int rev = 0;
      for (int bit = 0; bit < 5; ++bit) rev |= ((p >> bit) & 1) << (4 - bit);
      // The pointer advances by one complex value per step, so the nesting of the loops itself
      // checks the storage order. For c = 4, p = 1, t = 2 the value is number 128 + 4 + 2 = 134
      // and its exponent is 16 * 6 = 96.
      for (int t = 0; t < 4; ++t, m += 2) {
        const long double a = 2 * pi * (long double)(rev * (c + t)) / N;
        if (c == 0 && t == 0 && (m[0] != 1.0f || m[1] != -0.0f)) ++bad;
        // The sine is added because the stored imaginary part is its negative.
        if (std::fabs(m[0] - cosl(a)) > 0x1p-25 || std::fabs(m[1] + sinl(a)) > 0x1p-25) ++bad;
      }
    }
  EXPECT_EQ(bad, 0);
  // The tables belong to this test, since no free function runs on the hand-built record.
  for (void* t : r.tab) kvrsFree(t);
  kvrsFree(base);
}

// ---- bit reversal -------------------------------------------------------------------------

TEST(FFTBitRev, EveryKernelPermutesIntoBitReversedOrder) {
  for (int order = 0; order <= 11; ++order) {
    const int N = 1 << order;
    // No list is built for one or two points, where reversal changes nothing; the kernels get null
    // there and must not need it.
    int32_t* list = order >= 2 ? kvr::kvrs_createTabBitRev(order) : nullptr;
    std::vector<uint32_t> want(size_t(N) * 4);
    std::vector<uint32_t> src(size_t(N) * 4);
    for (int k = 0; k < N; ++k) {
      int rev = 0;
      // Moves bit b to position order - 1 - b, so with order 3 element 1 goes to position 4.
      for (int b = 0; b < order; ++b) rev |= ((k >> b) & 1) << (order - 1 - b);
      // Every word gets a distinct value, so a word that ends up in the wrong element or the wrong
      // place within it is detected.
      for (int w = 0; w < 4; ++w) src[size_t(k) * 4 + w] = uint32_t(k * 4 + w), want[size_t(rev) * 4 + w] = uint32_t(k * 4 + w);
    }
    // Each kernel works on elements of `words` 32-bit words: compare against the reference.
    auto check = [&](int words, auto inplace, auto outplace, const char* name) {
      // Builds narrower data by keeping the first `words` words of each four-word element, so one
      // reference permutation serves all the element sizes.
      std::vector<uint32_t> s(size_t(N) * words), w(size_t(N) * words);
      for (int k = 0; k < N; ++k)
        for (int j = 0; j < words; ++j) s[size_t(k) * words + j] = src[size_t(k) * 4 + j], w[size_t(k) * words + j] = want[size_t(k) * 4 + j];
      // The output starts with a value that does not occur in the source, which exposes elements
      // that are skipped. The in-place run gets its own copy because s must stay intact for the
      // other call.
      std::vector<uint32_t> d(s.size(), 0xDEADBEEF), ip = s;
      outplace(s.data(), d.data());
      inplace(ip.data());
      EXPECT_EQ(d, w) << name << " out of place N=" << N;
      EXPECT_EQ(ip, w) << name << " in place N=" << N;
    };
    using namespace kvr;
    // The numbered kernels take elements by size in bytes: 4, 8 and 16 match one, two and four
    // words.
    check(1, [&](void* p) { kvrs_BitRev1_4(p, N, list); }, [&](const void* s, void* d) { kvrs_BitRev2_4(s, d, N, list); }, "4");
    check(2, [&](void* p) { kvrs_BitRev1_8(p, N, list); }, [&](const void* s, void* d) { kvrs_BitRev2_8(s, d, N, list); }, "8");
    check(4, [&](void* p) { kvrs_BitRev1_16(p, N, list); }, [&](const void* s, void* d) { kvrs_BitRev2_16(s, d, N, list); }, "16");
    // The typed kernels see the same integer patterns. Read as floats these are zero or subnormal,
    // so the kernels must carry the bits through unchanged.
    check(1, [&](void* p) { kvrs_BitRev1_4(p, N, list); },
          [&](const void* s, void* d) { kvrs_BitRev2_S(static_cast<const float*>(s), static_cast<float*>(d), N, list); }, "S");
    check(2, [&](void* p) { kvrs_BitRev1_C(static_cast<Kvr32fc*>(p), N, list); },
          [&](const void* s, void* d) { kvrs_BitRev2_C(static_cast<const Kvr32fc*>(s), static_cast<Kvr32fc*>(d), N, list); }, "C");
    check(2, [&](void* p) { kvrs_BitRev1_D(static_cast<double*>(p), N, list); },
          [&](const void* s, void* d) { kvrs_BitRev2_D(static_cast<const double*>(s), static_cast<double*>(d), N, list); }, "D");
    check(4, [&](void* p) { kvrs_BitRev1_Z(static_cast<Kvr64fc*>(p), N, list); },
          [&](const void* s, void* d) { kvrs_BitRev2_Z(static_cast<const Kvr64fc*>(s), static_cast<Kvr64fc*>(d), N, list); }, "Z");
    kvrsFree(list);
  }
}

// ---- vector helpers -----------------------------------------------------------------------

TEST(FFTHelpers, ComplexProductConjugateZeroAndScale) {
  const Kvr32fc a[3] = {{1, 2}, {-3, 0.5f}, {0.25f, -4}}, b[3] = {{3, -1}, {2, 2}, {-1, 0.5f}};
  Kvr32fc d[3];
  kvr::kvrs_cbMpy3_32fc(a, b, d, 3);
  for (int k = 0; k < 3; ++k) {
    // Exact equality works because these inputs give products and sums that floats hold exactly;
    // the first element is (1*3 + 2*1, -1 + 6) = (5, 5).
    EXPECT_EQ(d[k].re, a[k].re * b[k].re - a[k].im * b[k].im);
    EXPECT_EQ(d[k].im, a[k].re * b[k].im + a[k].im * b[k].re);
  }
  Kvr32fc in[3] = {a[0], a[1], a[2]};
  // The destination may be either operand. Each element needs both parts of its inputs for both
  // results, so a real part stored too early would spoil the imaginary part.
  kvr::kvrs_cbMpy3_32fc(in, b, in, 3);  // dst = a
  EXPECT_EQ(std::memcmp(in, d, sizeof d), 0);
  std::memcpy(in, b, sizeof in);
  kvr::kvrs_cbMpy3_32fc(a, in, in, 3);  // dst = b
  EXPECT_EQ(std::memcmp(in, d, sizeof d), 0);
  kvr::kvrs_cbConj2_32fc(a, d, 3);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(d[k].re == a[k].re && d[k].im == -a[k].im);
  Canary<Kvr32fc> z(3);
  for (int k = 0; k < 3; ++k) z[k] = {7, 7};
  kvr::kvrs_cbZero_32fc(z.data(), 3);
  // Checks the sign bit of the real part too, since -0 would pass the comparison with 0.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(z[k].re == 0 && z[k].im == 0 && !std::signbit(z[k].re));
  EXPECT_TRUE(z.intact());
  float v[7] = {1, 2, 3, 4, 5, 6, 7};
  kvr::kvrs_rbMpy1_32f(0.1f, v, 7);
  // The product of two floats fits exactly in a double, so the expected value is rounded once. A
  // kernel that rounded the factor or the product differently could miss it by a bit.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(v[k], float(double(k + 1) * double(0.1f)));
}

// ---- fixed-length kernels -------------------------------------------------------------------

TEST(FFTComplex, FourPointExamples) {
  FFTSpec_C_32fc* s = nullptr;
  ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&s, 2, kvrNormNone, 0), kvrStatusOk);
  const Kvr32fc e0[4] = {{1, 0}, {0, 0}, {0, 0}, {0, 0}}, e1[4] = {{0, 0}, {1, 0}, {0, 0}, {0, 0}};
  Kvr32fc d[4];
  ASSERT_EQ(kvrsFFTFwd_CToC_32fc(e0, d, s, nullptr), kvrStatusOk);
  for (const Kvr32fc& v : d) EXPECT_TRUE(v.re == 1 && v.im == 0);
  ASSERT_EQ(kvrsFFTFwd_CToC_32fc(e1, d, s, nullptr), kvrStatusOk);
  // For an impulse at index 1 the output is the twiddle sequence itself: 1, -i, -1, i forward, and
  // the conjugates for the inverse.
  const float fwd[8] = {1, 0, 0, -1, -1, 0, 0, 1}, inv[8] = {1, 0, 0, 1, -1, 0, 0, -1};
  // Comparing 32 bytes rather than values means that each zero must be +0.
  EXPECT_EQ(std::memcmp(d, fwd, 32), 0);
  ASSERT_EQ(kvrsFFTInv_CToC_32fc(e1, d, s, nullptr), kvrStatusOk);
  EXPECT_EQ(std::memcmp(d, inv, 32), 0);
  kvrsFFTFree_C_32fc(s);
  // Order 0 copies, or multiplies by the scale 1.
  for (int flag : {kvrNormNone, kvrNormBySqrtN, kvrNormFwdByN}) {
    ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&s, 0, flag, 0), kvrStatusOk);
    // At order 0 all these flags give a factor of 1, so the output must equal the input exactly in
    // both directions.
    const Kvr32fc x = {-2.5f, 3.0f};
    Kvr32fc y = {0, 0};
    ASSERT_EQ(kvrsFFTFwd_CToC_32fc(&x, &y, s, nullptr), kvrStatusOk);
    EXPECT_TRUE(y.re == x.re && y.im == x.im);
    ASSERT_EQ(kvrsFFTInv_CToC_32fc(&x, &y, s, nullptr), kvrStatusOk);
    EXPECT_TRUE(y.re == x.re && y.im == x.im);
    kvrsFFTFree_C_32fc(s);
  }
}

// ---- transforms: argument checks ----------------------------------------------------------

TEST(FFTComplex, TransformChecksRecordThenTagThenData) {
  FFTSpec_C_32fc* a = nullptr;
  FFTSpec_C_32f* b = nullptr;
  ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&a, 5, kvrNormNone, 0), kvrStatusOk);
  ASSERT_EQ(kvrsFFTInitAlloc_C_32f(&b, 5, kvrNormNone, 0), kvrStatusOk);
  std::vector<Kvr32fc> x(32, Kvr32fc{1, 1}), y(32, Kvr32fc{9, 9});
  std::vector<float> re(32, 1), im(32, 1), dr(32, 9), di(32, 9);
  // Records of the right order behind the wrong handle type, so the tag is what gives them away.
  const auto wa = reinterpret_cast<const FFTSpec_C_32fc*>(b);
  const auto wb = reinterpret_cast<const FFTSpec_C_32f*>(a);
  for (auto fn : {kvrsFFTFwd_CToC_32fc, kvrsFFTInv_CToC_32fc}) {
    EXPECT_EQ(fn(x.data(), y.data(), nullptr, nullptr), kvrStatusNullPointer);
    // With null data alongside the wrong record, the mismatch status can come back only if the tag
    // is examined first.
    EXPECT_EQ(fn(nullptr, nullptr, wa, nullptr), kvrStatusSpecMismatch);
    EXPECT_EQ(fn(nullptr, y.data(), a, nullptr), kvrStatusNullPointer);
    EXPECT_EQ(fn(x.data(), nullptr, a, nullptr), kvrStatusNullPointer);
  }
  for (auto fn : {kvrsFFTFwd_CToC_32f, kvrsFFTInv_CToC_32f}) {
    EXPECT_EQ(fn(re.data(), im.data(), dr.data(), di.data(), nullptr, nullptr), kvrStatusNullPointer);
    EXPECT_EQ(fn(nullptr, nullptr, nullptr, nullptr, wb, nullptr), kvrStatusSpecMismatch);
    // The split form has four data pointers, and each is made null in turn while the other three
    // stay valid.
    EXPECT_EQ(fn(nullptr, im.data(), dr.data(), di.data(), b, nullptr), kvrStatusNullPointer);
    EXPECT_EQ(fn(re.data(), nullptr, dr.data(), di.data(), b, nullptr), kvrStatusNullPointer);
    EXPECT_EQ(fn(re.data(), im.data(), nullptr, di.data(), b, nullptr), kvrStatusNullPointer);
    EXPECT_EQ(fn(re.data(), im.data(), dr.data(), nullptr, b, nullptr), kvrStatusNullPointer);
  }
  // The 9s must survive, as none of the refused calls may write to its destination.
  for (const Kvr32fc& v : y) EXPECT_TRUE(v.re == 9 && v.im == 9);
  for (size_t k = 0; k < 32; ++k) EXPECT_TRUE(dr[k] == 9 && di[k] == 9);
  kvrsFFTFree_C_32fc(a);
  kvrsFFTFree_C_32f(b);
}

// A caller's buffer 4 bytes past a 16-byte boundary, of exactly the reported size, is used from
// the next boundary and nothing outside it is touched.
TEST(FFTComplex, CallerBufferIsAlignedAndLargeEnough) {
  // Reported sizes are 16, 1040 and 32784 bytes: alignment slack alone, then a small and a large
  // work area.
  for (int order : {11, 13, 19}) {
    FFTSpec_C_32fc* s = nullptr;
    ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&s, order, kvrNormNone, 0), kvrStatusOk);
    int size = 0;
    ASSERT_EQ(kvrsFFTGetBufSize_C_32fc(s, &size), kvrStatusOk);
    // Starting 4 bytes past a boundary, the transform skips 12 bytes to align. At order 13 that
    // leaves 1028 of the 1040, still enough for the 1024 it works in.
    Canary<Kvr8u> buf(size_t(size), 4);
    const int N = 1 << order;
    const std::vector<float> x = random_floats(2 * size_t(N), 7);
    std::vector<float> y(x.size()), z(x.size());
    ASSERT_EQ(kvrsFFTFwd_CToC_32fc(reinterpret_cast<const Kvr32fc*>(x.data()), reinterpret_cast<Kvr32fc*>(y.data()), s,
                                   buf.data()), kvrStatusOk);
    ASSERT_EQ(kvrsFFTFwd_CToC_32fc(reinterpret_cast<const Kvr32fc*>(x.data()), reinterpret_cast<Kvr32fc*>(z.data()), s,
                                   nullptr), kvrStatusOk);
    EXPECT_TRUE(buf.intact()) << order;
    // A caller's buffer and a null one must give identical bits, so the choice of buffer cannot
    // affect the result.
    EXPECT_EQ(y, z) << order;
    kvrsFFTFree_C_32fc(s);
  }
}

// ---- transforms: accuracy against the reference ---------------------------------------------

namespace {

// Lets rel_l2 read interleaved floats as complex values by index. It holds its own copy of the
// data.
struct Complex {
  std::vector<float> d;  // interleaved
  std::complex<float> operator()(size_t k) const { return {d[2 * k], d[2 * k + 1]}; }
};

// Runs one transform of interleaved data x (2N floats) in the chosen form and returns the result
// interleaved.
// `path` other than Auto runs the internal entry with that path (the public functions choose).
std::vector<float> run(const void* fftRec, bool split, bool inv, bool inplace, const std::vector<float>& x,
                       Kvr8u* buffer = nullptr, kvr::FftPath path = kvr::FftPath::Auto) {
  const size_t N = x.size() / 2;
  // Auto goes through the public functions; another path calls the internal entry, which takes the
  // direction as its first argument.
  const bool chosen = path == kvr::FftPath::Auto;
  if (!split) {
    // A private copy of x, so an in-place run does not overwrite the caller's data. The -7 fill
    // makes unwritten output visible as error.
    std::vector<float> in = x, out(2 * N, -7.0f);
    const auto* s = static_cast<const FFTSpec_C_32fc*>(fftRec);
    const Kvr32fc* src = reinterpret_cast<const Kvr32fc*>(in.data());
    Kvr32fc* dst = reinterpret_cast<Kvr32fc*>(inplace ? in.data() : out.data());
    const KvrStatus st = !chosen ? kvr::kvrs_FFT_CToC_32fc(inv, src, dst, s, buffer, path)
                         : inv   ? kvrsFFTInv_CToC_32fc(src, dst, s, buffer)
                                 : kvrsFFTFwd_CToC_32fc(src, dst, s, buffer);
    EXPECT_EQ(st, kvrStatusOk);
    if (!inplace) {
      // Out of place, the transform must leave its source as it was, even though it works on large
      // data in several passes.
      EXPECT_EQ(in, x) << "source changed";
    }
    return inplace ? in : out;
  }
  std::vector<float> re(N), im(N), dr(N, -7.0f), di(N, -7.0f);
  // Splits the pairs into two arrays and joins them again at the end, so callers compare both
  // forms with the same interleaved reference.
  for (size_t k = 0; k < N; ++k) re[k] = x[2 * k], im[k] = x[2 * k + 1];
  const auto* s = static_cast<const FFTSpec_C_32f*>(fftRec);
  // In place each part is written over its own source array; real and imaginary parts do not trade
  // places.
  float* pr = inplace ? re.data() : dr.data();
  float* pi = inplace ? im.data() : di.data();
  const KvrStatus st = !chosen ? kvr::kvrs_FFT_CToC_32f(inv, re.data(), im.data(), pr, pi, s, buffer, path)
                       : inv   ? kvrsFFTInv_CToC_32f(re.data(), im.data(), pr, pi, s, buffer)
                               : kvrsFFTFwd_CToC_32f(re.data(), im.data(), pr, pi, s, buffer);
  EXPECT_EQ(st, kvrStatusOk);
  std::vector<float> out(2 * N);
  for (size_t k = 0; k < N; ++k) out[2 * k] = pr[k], out[2 * k + 1] = pi[k];
  return out;
}

std::vector<cld> to_cld(const std::vector<float>& x) {
  std::vector<cld> v(x.size() / 2);
  for (size_t k = 0; k < v.size(); ++k) v[k] = cld(x[2 * k], x[2 * k + 1]);
  return v;
}

}  // namespace

// Every order 0..22, interleaved and split, forward and inverse, in place and out of place, every
// flag. Orders above 16 take one kind, one flag and one placement each (rotating with the order),
// so each form still meets the large paths without making the suite slow.
TEST(FFTComplex, MatchesReferenceAtEveryOrder) {
  const int flags[4] = {kvrNormNone, kvrNormFwdByN, kvrNormInvByN, kvrNormBySqrtN};
  const int top = top_order();
  for (int order = 0; order <= top; ++order) {
    const size_t N = size_t(1) << order;
    const std::vector<float> x = random_floats(2 * N, 100 + order);
    const std::vector<cld> xc = to_cld(x);
    // Both references are computed once per order and without normalisation. The flag enters later
    // as the expected scale handed to rel_l2, which saves a slow reference run per flag.
    const std::vector<cld> refF = ref_dft(xc, false), refI = ref_dft(xc, true);
    const bool big = order > 16;
    for (int fi = 0; fi < 4; ++fi) {
      // Order 17 runs kvrNormFwdByN split and out of place, order 18 kvrNormInvByN interleaved and
      // in place, order 19 kvrNormBySqrtN split and in place. Both directions still run each time.
      if (big && fi != order % 4) continue;
      const int flag = flags[fi];
      FFTSpec_C_32fc* a = nullptr;
      FFTSpec_C_32f* b = nullptr;
      ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&a, order, flag, 0), kvrStatusOk);
      ASSERT_EQ(kvrsFFTInitAlloc_C_32f(&b, order, flag, 0), kvrStatusOk);
      for (int split = 0; split < 2; ++split)
        for (int inplace = 0; inplace < 2; ++inplace) {
          if (big && (split != order % 2 || inplace != (order / 2) % 2)) continue;
          const void* fftRec = split ? static_cast<const void*>(b) : static_cast<const void*>(a);
          for (int inv = 0; inv < 2; ++inv) {
            const std::vector<float> y = run(fftRec, split, inv, inplace, x);
            const double err = rel_l2(Complex{y}, inv ? refI : refF, expected_scale(flag, order, inv));
            EXPECT_LE(err, fft_tol(order)) << "order " << order << " flag " << flag << " split " << split
                                           << " inplace " << inplace << " inv " << inv;
          }
        }
      kvrsFFTFree_C_32fc(a);
      kvrsFFTFree_C_32f(b);
    }
  }
}

// inverse(forward(x)) = x with kvrNormInvByN and with kvrNormBySqrtN; N x with kvrNormNone.
TEST(FFTComplex, RoundTrips) {
  const int top = top_order() - 1;
  // Steps by one up to order 14 and by three from there, so the next orders are 17 and, where the
  // limit allows, 20.
  for (int order = 0; order <= top; order += (order < 14 ? 1 : 3)) {
    const size_t N = size_t(1) << order;
    const std::vector<float> x = random_floats(2 * N, 300 + order);
    const std::vector<cld> xc = to_cld(x);
    for (int flag : {kvrNormInvByN, kvrNormBySqrtN, kvrNormNone}) {
      if (order > 14 && flag != kvrNormInvByN) continue;
      FFTSpec_C_32fc* a = nullptr;
      FFTSpec_C_32f* b = nullptr;
      ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&a, order, flag, 0), kvrStatusOk);
      ASSERT_EQ(kvrsFFTInitAlloc_C_32f(&b, order, flag, 0), kvrStatusOk);
      // Two unnormalised transforms multiply the input by N, so that is the scale to expect; the
      // other two flags bring it back to 1.
      const long double want = flag == kvrNormNone ? (long double)N : 1;
      for (int split = 0; split < 2; ++split) {
        if (order > 14 && split != order % 2) continue;
        const void* fftRec = split ? static_cast<const void*>(b) : static_cast<const void*>(a);
        // The inner call is an in-place forward transform and its result feeds an out-of-place
        // inverse, so one expression covers both placements.
        const std::vector<float> y = run(fftRec, split, true, false, run(fftRec, split, false, true, x));
        EXPECT_LE(rel_l2(Complex{y}, xc, want), 2 * fft_tol(order)) << order << " " << flag << " " << split;
      }
      kvrsFFTFree_C_32fc(a);
      kvrsFFTFree_C_32f(b);
    }
  }
}

// The split forms bit-reverse each array on its own: one array in place, the other not.
TEST(FFTComplex, SplitArraysInPlaceIndependently) {
  for (int order : {4, 9, 12, 14}) {
    const int N = 1 << order;
    FFTSpec_C_32f* b = nullptr;
    ASSERT_EQ(kvrsFFTInitAlloc_C_32f(&b, order, kvrNormNone, 0), kvrStatusOk);
    const std::vector<float> x = random_floats(2 * size_t(N), 500 + order);
    std::vector<float> re(N), im(N), dim(N);
    for (int k = 0; k < N; ++k) re[k] = x[2 * k], im[k] = x[2 * k + 1];
    // The real part overwrites its source while the imaginary part goes to dim. Deciding on
    // placement from one of the arrays and applying it to both would corrupt the other.
    ASSERT_EQ(kvrsFFTFwd_CToC_32f(re.data(), im.data(), re.data(), dim.data(), b, nullptr), kvrStatusOk);
    const std::vector<float> want = run(b, true, false, false, x);
    std::vector<float> got(2 * size_t(N));
    for (int k = 0; k < N; ++k) got[2 * k] = re[k], got[2 * k + 1] = dim[k];
    // Exact equality: where the output is placed may not change a single bit.
    EXPECT_EQ(got, want) << order;
    kvrsFFTFree_C_32f(b);
  }
}

// Order 23 is the first with a second four-step level inside its blocks (256 blocks of 2^15
// points, each 128 blocks of 256). Large, so only where FFTW is the reference and ASan is off.
TEST(FFTComplex, SecondFourStepLevel) {
#if defined(KVR_HAVE_FFTW) && !defined(__SANITIZE_ADDRESS__)
  const int order = 23;
  const size_t N = size_t(1) << order;
  const std::vector<float> x = random_floats(2 * N, 23);
  FFTSpec_C_32fc* a = nullptr;
  FFTSpec_C_32f* b = nullptr;
  ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&a, order, kvrNormInvByN, 0), kvrStatusOk);
  ASSERT_EQ(kvrsFFTInitAlloc_C_32f(&b, order, kvrNormInvByN, 0), kvrStatusOk);
  int size = 0;
  ASSERT_EQ(kvrsFFTGetBufSize_C_32fc(a, &size), kvrStatusOk);
  // 8192 bytes of work space plus 16 of slack, less than the 32784 that orders 19 to 22 report,
  // because the work is divided among smaller levels.
  EXPECT_EQ(size, 8208);
  // kvrNormInvByN leaves the forward direction unscaled, hence the expected factor of 1 in the
  // check that follows.
  const std::vector<float> y = run(a, false, false, true, x);
  EXPECT_LE(rel_l2(Complex{y}, ref_dft(to_cld(x), false), 1), fft_tol(order));
  // The interleaved result goes back through the split record, so the two kinds must agree on the
  // order of the spectrum for x to return.
  const std::vector<float> z = run(b, true, true, false, y);
  EXPECT_LE(rel_l2(Complex{z}, to_cld(x), 1), 2 * fft_tol(order));
  kvrsFFTFree_C_32fc(a);
  kvrsFFTFree_C_32f(b);
#else
  GTEST_SKIP() << "needs FFTW and a build without ASan";
#endif
}

// Both flavours give the same bits: the rounding points of the radix-4, radix-2 and four-step
// passes and of the recombinations are fixed, so a checksum of the outputs of orders 4..14 (no
// 8-point kernel involved) is a constant, under the default caller word and under rounding toward
// zero (which any arithmetic drifted off the x87 unit would ignore). Inputs are exact multiples of
// 2^-12 from integers, so they are the same on both flavours too. The checksum is taken of the x87
// path, which is what x86 runs; the SSE2 path of x86_64 may differ from it by one unit in a few
// elements, and FFTPaths below compares the two element by element instead.
namespace {
// Folds the output bytes of each transform into one 64-bit value. The result depends on the order
// of the calls, the seeds, the flags and the byte counts; changing one of them changes both
// constants in the test below.
uint64_t checksum_of_orders_4_to_14(kvr::FftPath path) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* p, size_t n) {
    const unsigned char* c = static_cast<const unsigned char*>(p);
    // The xor before the multiplication makes the result depend on byte order, and the product
    // wraps modulo 2^64, which is well defined for unsigned integers.
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  };
  for (int order = 4; order <= 14; ++order) {
    const size_t N = size_t(1) << order;
    // The output sequence of mt19937 is fixed by the C++ standard, while the library distributions
    // are not, so the values are derived from the raw numbers by hand.
    std::mt19937 g{uint32_t(order)};
    std::vector<float> x(2 * N + 2);
    // Integers from -10000 to 10000 divided by a power of two are exact in float; the largest is
    // 2.44140625.
    for (float& v : x) v = float(int(g() % 20001) - 10000) / 4096.0f;
    // Alternating the flag puts both scaled and unscaled output into the checksum.
    const int flag = order % 2 ? kvrNormBySqrtN : kvrNormNone;
    FFTSpec_C_32fc* s = nullptr;
    FFTSpec_R_32f* r = nullptr;
    // EXPECT is used because ASSERT returns without a value and this function returns one.
    EXPECT_EQ(kvrsFFTInitAlloc_C_32fc(&s, order, flag, 0), kvrStatusOk);
    EXPECT_EQ(kvrsFFTInitAlloc_R_32f(&r, order, flag, 0), kvrStatusOk);
    std::vector<float> y(2 * N + 2);
    for (bool inv : {false, true}) {
      // The two extra floats of x are left out, because run takes the number of points from the
      // size of its input.
      y = run(s, false, inv, false, std::vector<float>(x.begin(), x.begin() + 2 * ptrdiff_t(N)), nullptr, path);
      mix(y.data(), 8 * N);
    }
    EXPECT_EQ(kvr::kvrs_FFTFwd_RTo_32f(kvr::FftLayout::CCS, x.data(), y.data(), r, nullptr, path), kvrStatusOk);
    // Covers all N + 2 floats, so the zero imaginary words of the CCS spectrum count too,
    // including their signs.
    mix(y.data(), 4 * (N + 2));
    // The first N values of x are taken as a Perm spectrum. Any N floats form a valid one, since
    // that layout has no words that must be zero.
    EXPECT_EQ(kvr::kvrs_FFTInv_ToR_32f(kvr::FftLayout::Perm, x.data(), y.data(), r, nullptr, path), kvrStatusOk);
    mix(y.data(), 4 * N);
    kvrsFFTFree_C_32fc(s);
    kvrsFFTFree_R_32f(r);
  }
  return h;
}
}  // namespace

TEST(FFTComplex, SameBitsInBothFlavours) {
  EXPECT_EQ(checksum_of_orders_4_to_14(kvr::FftPath::X87), 15039590467622408294ull);
  // Sets the x87 control word to rounding toward zero until the end of the test, so the second
  // checksum is computed under it.
  kvrtest::WithCw cw(kvrtest::kCwChop);
  const uint64_t chop = checksum_of_orders_4_to_14(kvr::FftPath::X87);
  // The transforms must hand back the control word as the caller set it, even if they change it
  // while working.
  EXPECT_TRUE(cw.unchanged());
  // The constant differs from the one for the default word, so arithmetic that ignored the
  // caller's rounding mode would not match here.
  EXPECT_EQ(chop, 13408264142660210450ull) << chop;
}
