// tests/kvrs/transforms/DFT_test.cpp: kvrsDFT records, the methods chosen by length, the complex and
// real transforms in every layout, against a long double sum (and FFTW on x86_64).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "kvrs.h"
#include "kvrs/transforms/dft_record.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/same_bits.h"
#include "tests/kvrs/transforms/dft_ref.h"
#include "tests/kvrs/transforms/fft_ref.h"

using kvrtest::any_dft;
using kvrtest::any_tol;
using kvrtest::cld;
using kvrtest::random_floats;
using kvrtest::rel_err;

namespace {

// The order counts: a value indexes kKindName and, in the complex sweep, also shifts the choice
// from kFlags, so kC and kS get neighbouring flags at the same length.
enum Kind { kC, kS, kR };
const char* const kKindName[] = {"C_32fc", "C_32f", "R_32f"};
// The sweeps pick one entry by (N + kind) % 4 or (N + layout id) % 4, so four consecutive lengths
// take one kind or layout through the four flags without multiplying the number of runs.
const int kFlags[4] = {kvrNormNone, kvrNormFwdByN, kvrNormInvByN, kvrNormBySqrtN};

// A record of one kind, released at the end of the scope.
struct Rec {
  Kind kind;
  // The one handle this struct owns, with its type erased. Only kind tells which public type it
  // points to, so each cast below has to follow kind. It stays null when the init call writes
  // nothing, and the destructor relies on that.
  void* p = nullptr;
  // The status is kept rather than checked here, so a test can assert it before it touches the
  // record.
  KvrStatus st;
  // Each kind has its own init function and record type. The address of p is passed as that type's
  // out-pointer, so a successful call puts the new record straight into p.
  Rec(Kind k, int N, int flag, KvrHint hint = kvrHintNone) : kind(k) {
    if (k == kC) st = kvrsDFTInitAlloc_C_32fc(reinterpret_cast<DFTSpec_C_32fc**>(&p), N, flag, hint);
    else if (k == kS) st = kvrsDFTInitAlloc_C_32f(reinterpret_cast<DFTSpec_C_32f**>(&p), N, flag, hint);
    else st = kvrsDFTInitAlloc_R_32f(reinterpret_cast<DFTSpec_R_32f**>(&p), N, flag, hint);
  }
  // The free function has to match the kind, because a free through another kind is refused with
  // kvrStatusSpecMismatch and would leave the record allocated. Since the destructor releases p, a
  // Rec is handed around by reference, as run_c does.
  ~Rec() {
    if (!p) return;
    if (kind == kC) kvrsDFTFree_C_32fc(static_cast<DFTSpec_C_32fc*>(p));
    else if (kind == kS) kvrsDFTFree_C_32f(static_cast<DFTSpec_C_32f*>(p));
    else kvrsDFTFree_R_32f(static_cast<DFTSpec_R_32f*>(p));
  }
  // Looks inside the opaque handle so that tests can check the chosen method, tables and scale.
  // The three public record types are all read through this one internal layout. It needs a record
  // whose init succeeded.
  const kvr::DftRecord* f() const { return static_cast<const kvr::DftRecord*>(p); }
  int bufsize() const {
    // A refused query leaves -1 here, which no expected size can equal, since those are zero or
    // more.
    int s = -1;
    if (kind == kC) kvrsDFTGetBufSize_C_32fc(static_cast<const DFTSpec_C_32fc*>(p), &s);
    else if (kind == kS) kvrsDFTGetBufSize_C_32f(static_cast<const DFTSpec_C_32f*>(p), &s);
    else kvrsDFTGetBufSize_R_32f(static_cast<const DFTSpec_R_32f*>(p), &s);
    return s;
  }
};

// The factor a transform in the given direction must apply under a flag; the references are
// unscaled and get multiplied by it. For N = 4, kvrNormBySqrtN gives 1/2 both ways, while
// kvrNormFwdByN gives 1/4 forward and 1 inverse. kvrNormNone falls through to 1.
long double scale_of(int flag, size_t N, bool inv) {
  if (flag == kvrNormBySqrtN) return 1 / sqrtl((long double)N);
  if ((flag == kvrNormFwdByN && !inv) || (flag == kvrNormInvByN && inv)) return 1 / (long double)N;
  return 1;
}

// Pairs interleaved floats into wide complex values: {1, 2, 3, 4} becomes 1+2i and 3+4i. Widening
// from float is exact, so the comparison adds no error of its own.
std::vector<cld> to_cld(const std::vector<float>& x) {
  std::vector<cld> v(x.size() / 2);
  for (size_t k = 0; k < v.size(); ++k) v[k] = cld(x[2 * k], x[2 * k + 1]);
  return v;
}

// One complex transform of interleaved x; the split kind goes through two arrays.
std::vector<float> run_c(const Rec& r, bool inv, bool inplace, const std::vector<float>& x, Kvr8u* buf = nullptr,
                         KvrStatus want = kvrStatusOk) {
  const int N = int(x.size() / 2);
  // The work is done on a copy, so the caller's x stays usable for the next run. Filling the
  // output with -7 makes an element that the transform fails to write show up as a wrong value.
  std::vector<float> in = x, out(x.size(), -7.0f);
  if (r.kind == kC) {
    const auto* s = static_cast<const DFTSpec_C_32fc*>(r.p);
    const Kvr32fc* src = reinterpret_cast<const Kvr32fc*>(in.data());
    Kvr32fc* dst = reinterpret_cast<Kvr32fc*>(inplace ? in.data() : out.data());
    EXPECT_EQ(inv ? kvrsDFTInv_CToC_32fc(src, dst, s, buf) : kvrsDFTFwd_CToC_32fc(src, dst, s, buf), want);
    // Only an out-of-place call can be held to this, because in place the source array is also the
    // result.
    if (!inplace) {
      EXPECT_EQ(in, x) << "source changed";
    }
    return inplace ? in : out;
  }
  // The split kind takes real and imaginary parts in separate arrays, so x is taken apart here and
  // the result is interleaved again below. Callers can then compare both complex kinds with the
  // same code.
  std::vector<float> re(N), im(N), dr(N, -7.0f), di(N, -7.0f);
  for (int k = 0; k < N; ++k) re[k] = x[2 * k], im[k] = x[2 * k + 1];
  const auto* s = static_cast<const DFTSpec_C_32f*>(r.p);
  // In place means each part is overwritten by its own result: the real output goes to the real
  // input array and the imaginary output to the imaginary one.
  float* pr = inplace ? re.data() : dr.data();
  float* pi = inplace ? im.data() : di.data();
  EXPECT_EQ(inv ? kvrsDFTInv_CToC_32f(re.data(), im.data(), pr, pi, s, buf)
                : kvrsDFTFwd_CToC_32f(re.data(), im.data(), pr, pi, s, buf), want);
  for (int k = 0; k < N; ++k) out[2 * k] = pr[k], out[2 * k + 1] = pi[k];
  return out;
}

// ---- real layouts -------------------------------------------------------------------------------
using RFwd = KvrStatus (*)(const Kvr32f*, Kvr32f*, const DFTSpec_R_32f*, Kvr8u*);
using RInv = KvrStatus (*)(const Kvr32f*, Kvr32f*, const DFTSpec_R_32f*, Kvr8u*);
// Ties a forward transform to the inverse that reads the same packing, so that the real tests can
// loop over the packings. The id selects the word positions in layout_len and from_layout.
struct Layout {
  const char* name;
  RFwd fwd;
  RInv inv;
  int id;  // 0 Perm, 1 Pack, 2 CCS
};
const Layout kLayouts[] = {{"Perm", kvrsDFTFwd_RToPerm_32f, kvrsDFTInv_PermToR_32f, 0},
                           {"Pack", kvrsDFTFwd_RToPack_32f, kvrsDFTInv_PackToR_32f, 1},
                           {"CCS", kvrsDFTFwd_RToCCS_32f, kvrsDFTInv_CCSToR_32f, 2}};

// CCS keeps bins 0 to N/2 as full complex pairs, imaginary zeros included, while Perm and Pack use
// exactly N words. For N = 5 that is 3 pairs or 6 floats; for N = 6 it is 4 pairs or 8 floats.
size_t layout_len(int id, size_t N) { return id == 2 ? ((N & 1) ? N + 1 : N + 2) : N; }

// The full Hermitian spectrum that a layout of N reals describes (the CCS zero words and the
// imaginary parts of bins 0 and N/2 are not read).
std::vector<cld> from_layout(const float* d, size_t N, int id) {
  std::vector<cld> X(N);
  X[0] = d[0];
  const size_t h = N / 2;
  const bool odd = N & 1;
  // Stops before bin N/2 of an even length, which has no partner and is placed separately below.
  // For N = 6 the loop handles k = 1 and 2 and mirrors them to bins 5 and 4.
  for (size_t k = 1; 2 * k < N; ++k) {
    size_t at;
    // Where the real part of bin k sits. CCS has two words for bin 0, so pairs start at 2k. Pack
    // has one word for bin 0, so they start at 2k - 1. Perm with even N puts bin N/2 in word 1,
    // which moves the pairs back to 2k; with odd N there is no such bin and Perm equals Pack. For
    // N = 6 and k = 1 the positions are 2 for CCS, 1 for Pack and 2 for Perm.
    if (id == 2) at = 2 * k;
    else if (odd || id == 1) at = 2 * k - 1;
    else at = 2 * k;
    X[k] = cld(d[at], d[at + 1]);
    // The spectrum of a real signal satisfies X(N-k) = conj X(k), so the half that a layout leaves
    // out can be rebuilt from the stored one.
    X[N - k] = std::conj(X[k]);
  }
  // Bin N/2 of an even length is real and sits in word 1 for Perm, in the last word N - 1 for Pack
  // and in word N for CCS.
  if (!odd && N > 1) X[h] = d[id == 0 ? 1 : id == 1 ? N - 1 : N];
  return X;
}

// The transforms of the tests' sweeps: lengths 1..300, then long ones that are not powers of two.
std::vector<int> sweep_lengths() {
  std::vector<int> v;
  for (int n = 1; n <= 300; ++n) v.push_back(n);
  for (int n : {512, 1000, 1920, 4097}) v.push_back(n);
  return v;
}

}  // namespace

// ---- records -----------------------------------------------------------------------------------

TEST(DFTRecord, InitChecksInOrderAndWritesOnlyOnSuccess) {
  // Some rows break two rules at once to fix the order of the checks: N = -5 with flag 3 must
  // report the size, not the flag. The row with N = 1 shows that the flag is checked even for the
  // shortest length.
  struct Case { int N, flag; KvrStatus want; };
  const Case cases[] = {{0, kvrNormNone, kvrStatusBadSize},  {-5, 3, kvrStatusBadSize},
                        {7, 0, kvrStatusBadNormFlag},        {7, 3, kvrStatusBadNormFlag},
                        {1, 16, kvrStatusBadNormFlag},       {256, 0, kvrStatusBadNormFlag},
                        {151, 5, kvrStatusBadNormFlag},      {9, kvrNormBySqrtN, kvrStatusOk}};
  // A recognisable address that is only compared, never dereferenced. If an init call writes its
  // out-pointer on failure, the value no longer matches.
  void* const sentinel = reinterpret_cast<void*>(uintptr_t(0x1230));
  for (const Case& c : cases) {
    // These run with bad sizes and flags too, so the test for a null out-pointer has to come
    // before both of the others.
    EXPECT_EQ(kvrsDFTInitAlloc_C_32fc(nullptr, c.N, c.flag, 0), kvrStatusNullPointer);
    EXPECT_EQ(kvrsDFTInitAlloc_C_32f(nullptr, c.N, c.flag, 0), kvrStatusNullPointer);
    EXPECT_EQ(kvrsDFTInitAlloc_R_32f(nullptr, c.N, c.flag, 0), kvrStatusNullPointer);
    DFTSpec_C_32fc* a = static_cast<DFTSpec_C_32fc*>(sentinel);
    DFTSpec_C_32f* b = static_cast<DFTSpec_C_32f*>(sentinel);
    DFTSpec_R_32f* r = static_cast<DFTSpec_R_32f*>(sentinel);
    EXPECT_EQ(kvrsDFTInitAlloc_C_32fc(&a, c.N, c.flag, 0), c.want) << c.N << " " << c.flag;
    EXPECT_EQ(kvrsDFTInitAlloc_C_32f(&b, c.N, c.flag, 0), c.want);
    EXPECT_EQ(kvrsDFTInitAlloc_R_32f(&r, c.N, c.flag, 0), c.want);
    if (c.want != kvrStatusOk) {
      EXPECT_EQ(static_cast<void*>(a), sentinel);
      EXPECT_EQ(static_cast<void*>(b), sentinel);
      EXPECT_EQ(static_cast<void*>(r), sentinel);
    } else {
      // On success the pointers were replaced by real records, which this test owns and must
      // release itself.
      EXPECT_EQ(kvrsDFTFree_C_32fc(a), kvrStatusOk);
      EXPECT_EQ(kvrsDFTFree_C_32f(b), kvrStatusOk);
      EXPECT_EQ(kvrsDFTFree_R_32f(r), kvrStatusOk);
    }
  }
}

// The method is a function of N alone; the boundaries on both sides, the buffer sizes by method
// and M found by doubling.
TEST(DFTRecord, MethodBoundariesAndBufferSizes) {
  enum Method { kSmall, kFft, kDirect, kChirp };
  // M is the expected length of the convolution FFT in the chirp method and 0 for the other
  // methods.
  struct Case { Kind kind; int N; Method m; int M; };
  // The direct method ends at N = 150 for the complex kinds but at 180 for the real kind, so 151
  // appears with two different answers. Each nonzero M is the smallest power of two not below 2N -
  // 1: N = 151 needs 301 and gets 512, while N = 257 needs 513 and gets 1024.
  const Case cases[] = {
      {kC, 1, kSmall, 0},    {kS, 2, kSmall, 0},    {kR, 4, kSmall, 0},     {kC, 4, kSmall, 0},
      {kC, 5, kDirect, 0},   {kR, 5, kDirect, 0},   {kS, 6, kDirect, 0},    {kC, 8, kFft, 0},
      {kR, 8, kFft, 0},      {kS, 2048, kFft, 0},   {kR, 4096, kFft, 0},    {kC, 150, kDirect, 0},
      {kS, 150, kDirect, 0}, {kC, 151, kChirp, 512}, {kS, 151, kChirp, 512}, {kR, 151, kDirect, 0},
      {kR, 180, kDirect, 0}, {kR, 181, kChirp, 512}, {kC, 257, kChirp, 1024}, {kR, 257, kChirp, 1024},
      {kC, 1000, kChirp, 2048}, {kR, 4097, kChirp, 16384}};
  for (const Case& c : cases) {
    // Method and buffer size must come out the same under each flag; only the scale fields checked
    // at the end depend on it.
    for (int flag : kFlags) {
      Rec r(c.kind, c.N, flag, kvrHintAccurate);
      ASSERT_EQ(r.st, kvrStatusOk);
      const kvr::DftRecord* f = r.f();
      const std::string what = std::string(kKindName[c.kind]) + " N=" + std::to_string(c.N);
      EXPECT_EQ(f->tag, c.kind == kC ? kvrTagDftC32fc : c.kind == kS ? kvrTagDftC32f : kvrTagDftR32f);
      EXPECT_EQ(f->length, c.N);
      EXPECT_EQ(f->hint, kvrHintAccurate);
      EXPECT_EQ(f->fftMethod, c.m == kFft ? 1 : 0) << what;
      EXPECT_EQ(f->twiddle != nullptr, c.m == kDirect) << what;
      EXPECT_EQ(f->chirp != nullptr && f->filter != nullptr && f->chirpFft != nullptr, c.m == kChirp) << what;
      EXPECT_EQ(f->fft != nullptr, c.m == kFft) << what;
      EXPECT_EQ(f->chirpLen, c.M) << what;
      int want = 0;
      // Room for N elements, 4 bytes each for reals and 8 for complex values, plus 16 bytes. N = 5
      // gives 36 for the real kind and 56 for a complex one. The small kernels keep want at 0.
      if (c.m == kDirect) want = (c.kind == kR ? 4 : 8) * c.N + 16;
      if (c.m == kChirp) {
        int order = 0;
        while ((1 << order) < c.M) ++order;
        // The inner FFT's own need is queried from a temporary record instead of being written as
        // a number, so this expectation follows the FFT code. The total is M complex values, 16
        // bytes and that inner buffer.
        FFTSpec_C_32fc* fs = nullptr;
        ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&fs, order, kvrNormNone, 0), kvrStatusOk);
        int fb = 0;
        kvrsFFTGetBufSize_C_32fc(fs, &fb);
        kvrsFFTFree_C_32fc(fs);
        want = 8 * c.M + 16 + fb;
      }
      // With the FFT method the record reports exactly what the FFT itself asks for, with nothing
      // added. Order is log2 N here, for example 11 for N = 2048.
      if (c.m == kFft) {
        int order = 0;
        while ((1 << order) < c.N) ++order;
        FFTSpec_C_32fc* fc = nullptr;
        FFTSpec_R_32f* fr = nullptr;
        if (c.kind == kR) {
          ASSERT_EQ(kvrsFFTInitAlloc_R_32f(&fr, order, flag, 0), kvrStatusOk);
          kvrsFFTGetBufSize_R_32f(fr, &want);
          kvrsFFTFree_R_32f(fr);
        } else {
          // The split kind is held to the same size as the interleaved one, so both take their
          // figure from the C_32fc record.
          ASSERT_EQ(kvrsFFTInitAlloc_C_32fc(&fc, order, flag, 0), kvrStatusOk);
          kvrsFFTGetBufSize_C_32fc(fc, &want);
          kvrsFFTFree_C_32fc(fc);
        }
      }
      EXPECT_EQ(r.bufsize(), want) << what;
      // A record stores one factor, 0 when nothing is scaled. Passing true as the direction only
      // for kvrNormInvByN picks the direction that is scaled, so N = 4 expects 0.25 for both by-N
      // flags and 0.5 for kvrNormBySqrtN.
      const float sc = flag == kvrNormNone ? 0.0f : float(scale_of(flag, size_t(c.N), flag == kvrNormInvByN));
      EXPECT_EQ(f->scale, sc) << what;
      EXPECT_EQ(f->fwdScaled, flag == kvrNormFwdByN || flag == kvrNormBySqrtN);
      EXPECT_EQ(f->invScaled, flag == kvrNormInvByN || flag == kvrNormBySqrtN);
    }
  }
}

TEST(DFTRecord, FreeAndGetBufSizeRefuseNullAndOtherKinds) {
  Rec c(kC, 7, kvrNormNone), s(kS, 7, kvrNormNone), r(kR, 7, kvrNormNone);
  int size = -3;
  EXPECT_EQ(kvrsDFTFree_C_32fc(nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvrsDFTFree_C_32f(nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvrsDFTFree_R_32f(nullptr), kvrStatusNullPointer);
  // Each kind is offered a record of another kind. The refusal must come before anything is
  // released, because the Rec objects free the same pointers at the end of the scope.
  EXPECT_EQ(kvrsDFTFree_C_32fc(static_cast<DFTSpec_C_32fc*>(r.p)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvrsDFTFree_C_32f(static_cast<DFTSpec_C_32f*>(c.p)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvrsDFTFree_R_32f(static_cast<DFTSpec_R_32f*>(s.p)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvrsDFTGetBufSize_C_32fc(static_cast<const DFTSpec_C_32fc*>(c.p), nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvrsDFTGetBufSize_C_32fc(nullptr, &size), kvrStatusNullPointer);
  EXPECT_EQ(kvrsDFTGetBufSize_C_32f(static_cast<const DFTSpec_C_32f*>(r.p), &size), kvrStatusSpecMismatch);
  EXPECT_EQ(kvrsDFTGetBufSize_R_32f(static_cast<const DFTSpec_R_32f*>(c.p), &size), kvrStatusSpecMismatch);
  // Neither the null record nor the wrong tags may have touched the output.
  EXPECT_EQ(size, -3);
  // The records survived the refused frees: they still transform.
  EXPECT_EQ(c.bufsize(), 8 * 7 + 16);
  EXPECT_EQ(r.bufsize(), 4 * 7 + 16);
}

// One table per signature shape: bad argument -> status, destination unchanged.
TEST(DFTTransform, ChecksRecordThenTagThenData) {
  Rec c(kC, 6, kvrNormNone), s(kS, 6, kvrNormNone), r(kR, 6, kvrNormNone);
  // Sixteen floats hold the longest operand for N = 6, which is 12 floats for interleaved complex
  // data; CCS needs 8.
  std::vector<float> a(16, 1.0f), d(16, -7.0f);
  const std::vector<float> d0 = d;
  const Kvr32fc* ca = reinterpret_cast<const Kvr32fc*>(a.data());
  Kvr32fc* cd = reinterpret_cast<Kvr32fc*>(d.data());
  const auto* C = static_cast<const DFTSpec_C_32fc*>(c.p);
  const auto* S = static_cast<const DFTSpec_C_32f*>(s.p);
  const auto* R = static_cast<const DFTSpec_R_32f*>(r.p);
  const float* x = a.data();
  float* y = d.data();
  struct Case { const char* what; KvrStatus got, want; };
  // The calls run while this table is built and the loop below only compares the stored results.
  // The row with a split record and a null source has two errors, and expecting
  // kvrStatusSpecMismatch there proves that the tag is checked before the data pointers.
  const Case cases[] = {
      {"C null record", kvrsDFTFwd_CToC_32fc(ca, cd, nullptr, nullptr), kvrStatusNullPointer},
      {"C real record", kvrsDFTFwd_CToC_32fc(ca, cd, reinterpret_cast<const DFTSpec_C_32fc*>(R), nullptr),
       kvrStatusSpecMismatch},
      {"C split record, null src", kvrsDFTInv_CToC_32fc(nullptr, cd, reinterpret_cast<const DFTSpec_C_32fc*>(S), nullptr),
       kvrStatusSpecMismatch},
      {"C null src", kvrsDFTInv_CToC_32fc(nullptr, cd, C, nullptr), kvrStatusNullPointer},
      {"C null dst", kvrsDFTFwd_CToC_32fc(ca, nullptr, C, nullptr), kvrStatusNullPointer},
      {"S null record", kvrsDFTFwd_CToC_32f(x, x, y, y, nullptr, nullptr), kvrStatusNullPointer},
      {"S real record", kvrsDFTFwd_CToC_32f(x, x, y, y, reinterpret_cast<const DFTSpec_C_32f*>(R), nullptr),
       kvrStatusSpecMismatch},
      {"S null re", kvrsDFTFwd_CToC_32f(nullptr, x, y, y, S, nullptr), kvrStatusNullPointer},
      {"S null im", kvrsDFTInv_CToC_32f(x, nullptr, y, y, S, nullptr), kvrStatusNullPointer},
      {"S null dst re", kvrsDFTFwd_CToC_32f(x, x, nullptr, y, S, nullptr), kvrStatusNullPointer},
      {"S null dst im", kvrsDFTInv_CToC_32f(x, x, y, nullptr, S, nullptr), kvrStatusNullPointer},
      {"R null record", kvrsDFTFwd_RToCCS_32f(x, y, nullptr, nullptr), kvrStatusNullPointer},
      {"R complex record", kvrsDFTInv_PackToR_32f(x, y, reinterpret_cast<const DFTSpec_R_32f*>(C), nullptr),
       kvrStatusSpecMismatch},
      {"R null src", kvrsDFTFwd_RToPerm_32f(nullptr, y, R, nullptr), kvrStatusNullPointer},
      {"R null dst", kvrsDFTInv_CCSToR_32f(x, nullptr, R, nullptr), kvrStatusNullPointer},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.want) << k.what;
  // One comparison after the whole table is enough, since each of the calls is expected to be
  // refused and so none may write.
  EXPECT_EQ(d, d0);
}

// ---- accuracy ------------------------------------------------------------------------------------

// The naive long double sum that checks the 32-bit flavour agrees with FFTW where both exist.
TEST(DFTReference, PlainSumAgreesWithFftw) {
#ifdef KVR_HAVE_FFTW
  // The limit of 1e-14 lies far below float rounding, so whichever reference a platform uses, its
  // own error cannot decide a float test.
  for (int N : {1, 3, 12, 151, 1000}) {
    const std::vector<cld> x = to_cld(random_floats(2 * size_t(N), uint32_t(N)));
    for (bool inv : {false, true}) EXPECT_LT(rel_err(kvrtest::naive_dft(x, inv), any_dft(x, inv)), 1e-14) << N;
  }
#else
  GTEST_SKIP() << "FFTW is the x86_64 reference";
#endif
}

// Both complex kinds, both directions, every flag and placement, every length to 300 and long ones.
TEST(DFTComplex, MatchesReferenceAtEveryLength) {
  for (int N : sweep_lengths()) {
    const std::vector<float> x = random_floats(2 * size_t(N), uint32_t(N) * 3 + 1);
    // The references are unscaled and computed once per length, because the plain sum is costly.
    // Each comparison scales its own copy, which leaves these intact for the second kind.
    const std::vector<cld> fwd = any_dft(to_cld(x), false), inv = any_dft(to_cld(x), true);
    for (Kind kind : {kC, kS}) {
      // Each pair of length and kind gets one flag: at N = 5, kC takes index 1 and kS index 2.
      const int flag = kFlags[(N + kind) % 4];
      Rec r(kind, N, flag);
      ASSERT_EQ(r.st, kvrStatusOk);
      for (bool isInv : {false, true}) {
        // Placement alternates with length and direction. Odd lengths run the forward in place and
        // the inverse out of place, and even lengths the other way round.
        const bool inplace = (N + isInv) % 2;
        const std::vector<cld> got = to_cld(run_c(r, isInv, inplace, x));
        std::vector<cld> want = isInv ? inv : fwd;
        for (cld& w : want) w *= scale_of(flag, size_t(N), isInv);
        EXPECT_LT(rel_err(got, want), any_tol(static_cast<size_t>(N)))
            << kKindName[kind] << " N=" << N << " inv=" << isInv << " flag=" << flag << " inplace=" << inplace;
      }
    }
  }
}

// Forward into each layout and inverse from it; the CCS words beyond the layout stay untouched, the
// inverse leaves its source as it was, and CCS's zero words are not read.
TEST(DFTReal, MatchesReferenceInEveryLayout) {
  for (int N : sweep_lengths()) {
    const size_t n = size_t(N);
    const std::vector<float> x = random_floats(n, uint32_t(N) + 77);
    std::vector<cld> xc(n);
    // The real signal is widened to complex with zero imaginary parts, so the complex reference
    // can serve the real transforms as well.
    for (size_t k = 0; k < n; ++k) xc[k] = x[k];
    const std::vector<cld> X = any_dft(xc, false);
    for (const Layout& L : kLayouts) {
      const int flag = kFlags[(N + L.id) % 4];
      Rec r(kR, N, flag);
      ASSERT_EQ(r.st, kvrStatusOk);
      const auto* s = static_cast<const DFTSpec_R_32f*>(r.p);
      const size_t len = layout_len(L.id, n);
      const std::string what = std::string(L.name) + " N=" + std::to_string(N) + " flag=" + std::to_string(flag);
      // Forward, out of place for odd N and in place (in an array of the layout's length) for even N.
      std::vector<float> y(len + 4, 99.0f);
      const bool inplace = !(N & 1);
      if (inplace) std::copy(x.begin(), x.end(), y.begin());
      ASSERT_EQ(L.fwd(inplace ? y.data() : x.data(), y.data(), s, nullptr), kvrStatusOk) << what;
      // Four words beyond the layout's length hold 99, so a transform that writes past its layout
      // is caught here.
      for (size_t k = len; k < len + 4; ++k) EXPECT_EQ(y[k], 99.0f) << what;
      if (L.id == 2) {
        // Bins 0 and N/2 of a real signal have no imaginary part, and CCS must store these words
        // as exact zeros, not as small rounding residue. For even N the second one is word N + 1.
        EXPECT_EQ(y[1], 0.0f) << what;
        if (!(N & 1)) {
          EXPECT_EQ(y[n + 1], 0.0f) << what;
        }
      }
      std::vector<cld> want = X;
      for (cld& w : want) w *= scale_of(flag, n, false);
      EXPECT_LT(rel_err(from_layout(y.data(), n, L.id), want), any_tol(n)) << what;

      // Inverse of a random spectrum in this layout, with junk in the words it must not read.
      std::vector<float> record = random_floats(len, uint32_t(N) + 5);
      if (L.id == 2) {
        // A value this large would swamp the result if the inverse read it. from_layout skips the
        // same words, so the reference is not affected.
        record[1] = 1e30f;
        if (!(N & 1)) record[n + 1] = -1e30f;
      }
      const std::vector<float> spec0 = record;
      std::vector<float> out(n, -7.0f);
      ASSERT_EQ(L.inv(record.data(), out.data(), s, nullptr), kvrStatusOk) << what;
      EXPECT_EQ(record, spec0) << what << ": source changed";
      // The expansion is Hermitian, so its inverse is real apart from rounding. That is why only
      // the real part is kept and scaled below.
      const std::vector<cld> ref = any_dft(from_layout(record.data(), n, L.id), true);
      std::vector<cld> got(n);
      for (size_t k = 0; k < n; ++k) got[k] = out[k];
      std::vector<cld> wantx = ref;
      for (cld& w : wantx) w = cld(w.real() * scale_of(flag, n, true), 0);
      EXPECT_LT(rel_err(got, wantx), any_tol(n)) << what << " inverse";
      // In place, the spectrum's array as destination.
      std::vector<float> io = record;
      ASSERT_EQ(L.inv(io.data(), io.data(), s, nullptr), kvrStatusOk);
      // Only the first N words are output; a CCS array is longer. The comparison is by bits, so
      // working in place may not change even the last digit.
      EXPECT_EQ(0, std::memcmp(io.data(), out.data(), n * 4)) << what << " in place";
    }
  }
}

// The two layouts differ only in where bin N/2 goes. Odd lengths have no such bin, and for N = 2
// it is word 1 in both, so the outputs must be equal exactly and not just within a tolerance.
TEST(DFTReal, PermAndPackAgreeForOddLengthsAndUpToTwo) {
  for (int N : {1, 2, 3, 5, 9, 99, 151, 181, 1001}) {
    Rec r(kR, N, kvrNormNone);
    const auto* s = static_cast<const DFTSpec_R_32f*>(r.p);
    const std::vector<float> x = random_floats(size_t(N), 3);
    std::vector<float> a(static_cast<size_t>(N)), b(static_cast<size_t>(N));
    ASSERT_EQ(kvrsDFTFwd_RToPerm_32f(x.data(), a.data(), s, nullptr), kvrStatusOk);
    ASSERT_EQ(kvrsDFTFwd_RToPack_32f(x.data(), b.data(), s, nullptr), kvrStatusOk);
    EXPECT_EQ(a, b) << N;
  }
}

// Inverse of forward returns the input (flag 2), for every kind and method; with flag 8, N times it.
TEST(DFT, RoundTripsThroughEveryMethod) {
  for (int N : {1, 3, 4, 5, 16, 100, 150, 151, 180, 181, 200, 1024, 1920}) {
    const std::vector<float> x = random_floats(2 * size_t(N), uint32_t(N));
    for (Kind kind : {kC, kS}) {
      // This flag scales only the inverse by 1/N, so the forward followed by the inverse gives
      // back x itself.
      Rec r(kind, N, kvrNormInvByN);
      const std::vector<float> y = run_c(r, true, false, run_c(r, false, false, x));
      EXPECT_LT(rel_err(to_cld(y), to_cld(x)), any_tol(static_cast<size_t>(N))) << kKindName[kind] << N;
    }
    Rec r(kR, N, kvrNormNone);
    const auto* s = static_cast<const DFTSpec_R_32f*>(r.p);
    // N + 2 words are enough for the longest layout, CCS of an even length, so one array serves
    // the three layouts in turn.
    std::vector<float> record(size_t(N) + 2), back(static_cast<size_t>(N));
    for (const Layout& L : kLayouts) {
      ASSERT_EQ(L.fwd(x.data(), record.data(), s, nullptr), kvrStatusOk);
      ASSERT_EQ(L.inv(record.data(), back.data(), s, nullptr), kvrStatusOk);
      std::vector<long double> got(static_cast<size_t>(N)), want(static_cast<size_t>(N));
      // Without scaling the pair multiplies by N, so for N = 4 an input of 0.5 must come back as
      // 2. Only the first N floats of x are used here.
      for (int k = 0; k < N; ++k) got[size_t(k)] = back[size_t(k)], want[size_t(k)] = (long double)N * x[size_t(k)];
      EXPECT_LT(rel_err(got, want), any_tol(static_cast<size_t>(N))) << L.name << N;
    }
  }
}

// The small kernels on integers: exact for N = 1, 2 and 4, where no constant is involved.
TEST(DFT, SmallLengthsOnIntegersAreExact) {
  const std::vector<float> x = {3, -1, 4, 1, -5, 9, 2, -6};
  for (int N : {1, 2, 4}) {
    std::vector<float> in(x.begin(), x.begin() + 2 * N);
    const std::vector<cld> want = kvrtest::naive_dft(to_cld(in), false);
    const std::vector<cld> winv = kvrtest::naive_dft(to_cld(in), true);
    for (Kind kind : {kC, kS}) {
      Rec r(kind, N, kvrNormNone);
      // Lengths 1, 2 and 4 are powers of two but go to the small kernels, not to the FFT method.
      EXPECT_EQ(r.f()->fftMethod, 0);
      const std::vector<cld> got = to_cld(run_c(r, false, false, in)), gi = to_cld(run_c(r, true, true, in));
      for (int k = 0; k < N; ++k) {
        // The reference uses computed sines and cosines and can miss an integer by a tiny amount,
        // so it is rounded first. The transform's own result gets no such allowance.
        EXPECT_EQ(got[size_t(k)], cld(std::round(want[size_t(k)].real()), std::round(want[size_t(k)].imag()))) << N;
        EXPECT_EQ(gi[size_t(k)], cld(std::round(winv[size_t(k)].real()), std::round(winv[size_t(k)].imag()))) << N;
      }
    }
  }
  // N = 1 with flag 1: the scaled forward kernel multiplies by 1; N = 4 real: R0, R2, R1, I1.
  Rec one(kR, 1, kvrNormFwdByN), four(kR, 4, kvrNormNone);
  float y1 = 0, y4[4], x1 = 2.5f;
  ASSERT_EQ(kvrsDFTFwd_RToPerm_32f(&x1, &y1, static_cast<const DFTSpec_R_32f*>(one.p), nullptr), kvrStatusOk);
  EXPECT_EQ(y1, 2.5f);
  ASSERT_EQ(kvrsDFTFwd_RToPerm_32f(x.data(), y4, static_cast<const DFTSpec_R_32f*>(four.p), nullptr), kvrStatusOk);
  // The first four inputs are 3, -1, 4, 1. R0 = 3 - 1 + 4 + 1 = 7, R2 = 3 + 1 + 4 - 1 = 7, and
  // X(1) = (3 - 4) + i(1 + 1) = -1 + 2i, stored as the last pair.
  EXPECT_EQ(std::vector<float>(y4, y4 + 4), (std::vector<float>{7, 7, -1, 2}));
}

// FFTW's property tests, through each method: impulse, linearity and circular shift.
TEST(DFT, ImpulseLinearityAndShift) {
  for (int N : {7, 100, 151, 256, 1000}) {
    Rec r(kC, N, kvrNormNone);
    const size_t n = size_t(N);
    // Impulse at n0: X(k) = exp(-2 pi i n0 k / N).
    const size_t n0 = n / 3;
    std::vector<float> imp(2 * n, 0.0f);
    imp[2 * n0] = 1.0f;
    std::vector<cld> want(n);
    for (size_t k = 0; k < n; ++k) {
      // Reducing n0 k modulo N in integers keeps the angle within one turn without losing digits.
      // For N = 7, n0 is 2 and k = 5 gives 10, which becomes 3.
      const long double a = -2 * kvrtest::kPi * (long double)((n0 * k) % n) / (long double)n;
      want[k] = cld(cosl(a), sinl(a));
    }
    EXPECT_LT(rel_err(to_cld(run_c(r, false, false, imp)), want), any_tol(n)) << N;
    // Linearity: T(a x + b y) = a T(x) + b T(y).
    const std::vector<float> x = random_floats(2 * n, 1), y = random_floats(2 * n, 2);
    std::vector<float> z(2 * n);
    // Both factors are powers of two, so the products are exact and only the subtraction rounds
    // before the transform sees z.
    for (size_t k = 0; k < 2 * n; ++k) z[k] = 0.5f * x[k] - 2.0f * y[k];
    const std::vector<cld> tx = to_cld(run_c(r, false, false, x)), ty = to_cld(run_c(r, false, false, y));
    std::vector<cld> lin(n);
    for (size_t k = 0; k < n; ++k) lin[k] = 0.5L * tx[k] - 2.0L * ty[k];
    // The bound is widened because the errors of three separate transforms meet in this
    // comparison.
    EXPECT_LT(rel_err(to_cld(run_c(r, false, false, z)), lin), 4 * any_tol(n)) << N;
    // Shift by one: X'(k) = X(k) exp(-2 pi i k / N).
    std::vector<float> sh(2 * n);
    // Sample k moves to k + 1 and the last one wraps round to 0, the real and imaginary words
    // together.
    for (size_t k = 0; k < n; ++k) sh[2 * ((k + 1) % n)] = x[2 * k], sh[2 * ((k + 1) % n) + 1] = x[2 * k + 1];
    std::vector<cld> ts(n);
    for (size_t k = 0; k < n; ++k) {
      const long double a = -2 * kvrtest::kPi * (long double)k / (long double)n;
      ts[k] = tx[k] * cld(cosl(a), sinl(a));
    }
    EXPECT_LT(rel_err(to_cld(run_c(r, false, false, sh)), ts), 4 * any_tol(n)) << N;
  }
}

// A caller's buffer at an odd address, of exactly the reported size and flush against a guard
// page, gives the bits of an own buffer.
TEST(DFT, CallerBufferAtAnOddAddressOfExactlyTheSize) {
  // Direct, chirp and FFT methods are represented. The small lengths are left out because they
  // report a size of 0, which the assertion below would reject.
  struct Case { Kind kind; int N; };
  for (const Case& c : {Case{kC, 6}, Case{kS, 151}, Case{kC, 4096}, Case{kC, 1000}, Case{kR, 181}, Case{kR, 99}}) {
    Rec r(c.kind, c.N, kvrNormBySqrtN);
    const int size = r.bufsize();
    ASSERT_GT(size, 0);
    // The additional byte lets the pointer move up to an odd address and still have the full size
    // inside the block.
    kvrtest::GuardPage page(size_t(size) + 1);
    Kvr8u* buf = page.as<Kvr8u>();
    if (!(reinterpret_cast<uintptr_t>(buf) & 1)) ++buf;
    const std::vector<float> x = random_floats(2 * size_t(c.N), 11);
    if (c.kind == kR) {
      const auto* s = static_cast<const DFTSpec_R_32f*>(r.p);
      std::vector<float> a(size_t(c.N) + 2), b(size_t(c.N) + 2), u(static_cast<size_t>(c.N)), v(static_cast<size_t>(c.N));
      ASSERT_EQ(kvrsDFTFwd_RToCCS_32f(x.data(), a.data(), s, buf), kvrStatusOk);
      ASSERT_EQ(kvrsDFTFwd_RToCCS_32f(x.data(), b.data(), s, nullptr), kvrStatusOk);
      // For an odd length CCS fills only N + 1 of the N + 2 words; the last one is zero in both
      // vectors, so comparing them whole is valid.
      EXPECT_EQ(a, b) << c.N;
      ASSERT_EQ(kvrsDFTInv_CCSToR_32f(a.data(), u.data(), s, buf), kvrStatusOk);
      ASSERT_EQ(kvrsDFTInv_CCSToR_32f(a.data(), v.data(), s, nullptr), kvrStatusOk);
      EXPECT_EQ(u, v) << c.N;
    } else {
      for (bool inv : {false, true}) EXPECT_EQ(run_c(r, inv, false, x, buf), run_c(r, inv, false, x)) << c.N;
    }
  }
}

TEST(DFTTables, TwiddleTableMirrorsItsConjugatesBitForBit) {
  for (int L : {5, 6, 151, 302, 361}) {
    Kvr32fc* w = kvr::kvrs_createTabTwdDft_32f(L);
    ASSERT_NE(w, nullptr);
    for (int j = 1; j < L; ++j) {
      // Otherwise the check would compare w(L/2).im with its own negation, which holds only for
      // zero.
      if (2 * j != L) {  // w(L/2) of an even length is its own mirror
        EXPECT_EQ(0, std::memcmp(&w[L - j].re, &w[j].re, 4)) << L << " " << j;
        EXPECT_EQ(-w[L - j].im, w[j].im) << L << " " << j;
      }
      const long double a = 2 * kvrtest::kPi * j / L;
      // The tolerance is one float step for values just below 1.
      EXPECT_NEAR(w[j].re, cosl(a), 0x1p-24);
      EXPECT_NEAR(w[j].im, -sinl(a), 0x1p-24);
    }
    EXPECT_EQ(w[0].re, 1.0f);
    EXPECT_EQ(w[0].im, -0.0f);
    kvrsFree(w);
  }
}

// The same bits in both flavours under the default word and toward zero, for every method; the
// caller's word comes back unchanged.
namespace {
uint64_t dft_checksum() {
  uint64_t h = 0;
  // The seed, the lengths and the order of the calls all feed the expected values in
  // SameBitsInBothFlavours, so changing any of them means new constants there.
  kvrtest::Lcg g{42};
  for (int N : {3, 4, 12, 64, 97, 150, 151, 180, 181, 1000}) {
    std::vector<float> x(2 * size_t(N));
    // The shift leaves a signed 24-bit integer, which a float holds exactly, and the scaling is by
    // a power of two. Values lie in [-1, 1): the word 0x40000000 becomes 4194304 and then 0.5.
    for (float& v : x) v = float(int32_t(g.next()) >> 8) * 0x1p-23f;  // exact under any rounding
    for (Kind kind : {kC, kS}) {
      Rec r(kind, N, kvrNormBySqrtN);
      // The factor 3 gives the two directions different weight, so swapping their results changes
      // the sum. The arithmetic is unsigned and wraps modulo 2^64.
      h ^= kvrtest::fnv(run_c(r, false, false, x)) + 3 * kvrtest::fnv(run_c(r, true, true, x));
    }
    Rec r(kR, N, kvrNormFwdByN);
    // For odd N the last word of y is not part of the layout. It enters the hash as the zero set
    // here, which keeps the result repeatable.
    std::vector<float> y(size_t(N) + 2), z(static_cast<size_t>(N));
    kvrsDFTFwd_RToCCS_32f(x.data(), y.data(), static_cast<const DFTSpec_R_32f*>(r.p), nullptr);
    kvrsDFTInv_PackToR_32f(x.data(), z.data(), static_cast<const DFTSpec_R_32f*>(r.p), nullptr);
    // Multiplying by 31 before adding makes the position of a length count, not just its result.
    h = h * 31 + kvrtest::fnv(y) + kvrtest::fnv(z);
  }
  return h;
}
}  // namespace

TEST(DFT, SameBitsInBothFlavours) {
  // Has to run before the control word is changed below, or both sums would be taken with
  // chopping.
  const uint64_t def = dft_checksum();
  kvrtest::WithCw cw(kvrtest::kCwChop);
  const uint64_t chop = dft_checksum();
  // Checked after the transforms, so it shows that none of them left the control word altered.
  EXPECT_TRUE(cw.unchanged());
  // Each flavour is compared with the same constants instead of with the other one, so a single
  // build is enough to detect a difference. Rounding changes the low bits, hence one constant per
  // mode.
  EXPECT_EQ(def, 16930709539003725693ull) << def;
  EXPECT_EQ(chop, 12297527189861471418ull) << chop;
}

// Lengths whose tables or buffer would not fit a 32-bit byte size are refused as out of memory,
// before anything that large is asked for, in both flavours; the out-pointer stays unwritten.
TEST(DFTRecord, LengthsBeyondThirtyTwoBitSizesAreRefused) {
  // None of these is a power of two, so they would need the chirp method. For 2^27 + 1, 2N - 1 is
  // 2^28 + 1, which makes M = 2^29, and 8 bytes times M is 2^32, one more than 32 bits can hold.
  for (int N : {(1 << 27) + 1, (1 << 30) + 3, 0x7FFFFFFF}) {
    DFTSpec_C_32fc* c = nullptr;
    DFTSpec_R_32f* r = nullptr;
    EXPECT_EQ(kvrsDFTInitAlloc_C_32fc(&c, N, kvrNormNone, 0), kvrStatusOutOfMemory) << N;
    EXPECT_EQ(kvrsDFTInitAlloc_R_32f(&r, N, kvrNormFwdByN, 0), kvrStatusOutOfMemory) << N;
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(r, nullptr);
  }
}
