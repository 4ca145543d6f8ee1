// tests/kvri/stats/Moments_test.cpp: the moment records, accumulation and queries
// (kvri/stats/Moments.cpp): the small fixtures with known moments, a direct long double
// summation for random images, the check orders and the caller's control word.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"
#include "tests/kvrs/frame/aligned_block.h"

using kvrtest::Image;

namespace {

struct Rec64f {
  KvriMomentState_64f* p = nullptr;
  Rec64f(KvrHint h = kvrHintNone) { EXPECT_EQ(kvriMomentInitAlloc_64f(&p, h), kvrStatusOk); }
  ~Rec64f() { kvriMomentFree_64f(p); }
};
struct Rec64s {
  KvriMomentState_64s* p = nullptr;
  Rec64s() { EXPECT_EQ(kvriMomentInitAlloc_64s(&p, kvrHintNone), kvrStatusOk); }
  ~Rec64s() { kvriMomentFree_64s(p); }
};
const Kvr8u k2x2[4] = {1, 2, 3, 4};
const KvriSize kRoi2{2, 2};
const int kPairs[10][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {3, 0}, {2, 1}, {1, 2}, {0, 3}};

TEST(Moments, TwoByTwoRawMomentsInBothKinds) {
  const double want[10] = {10, 6, 7, 6, 4, 7, 6, 4, 4, 7};
  Rec64f f;
  Rec64s s;
  ASSERT_EQ(kvriMoments64f_8u_C1R(k2x2, 2, kRoi2, f.p), kvrStatusOk);
  ASSERT_EQ(kvriMoments64s_8u_C1R(k2x2, 2, kRoi2, s.p), kvrStatusOk);
  for (int i = 0; i < 10; ++i) {
    Kvr64f v = -1;
    Kvr64s w = -1;
    ASSERT_EQ(kvriGetSpatialMoment_64f(f.p, kPairs[i][0], kPairs[i][1], 0, KvriPoint{0, 0}, &v), kvrStatusOk);
    ASSERT_EQ(kvriGetSpatialMoment_64s(s.p, kPairs[i][0], kPairs[i][1], 0, KvriPoint{0, 0}, &w, 0), kvrStatusOk);
    EXPECT_EQ(v, want[i]) << i;
    EXPECT_EQ(w, Kvr64s(want[i])) << i;
  }
}

TEST(Moments, QueriesOfTheTwoByTwoFixture) {
  Rec64f f;
  Rec64s s;
  ASSERT_EQ(kvriMoments64f_8u_C1R(k2x2, 2, kRoi2, f.p), kvrStatusOk);
  ASSERT_EQ(kvriMoments64s_8u_C1R(k2x2, 2, kRoi2, s.p), kvrStatusOk);
  // Spatial about (10, 20).
  const double sp[10] = {10, 106, 207, 1126, 2194, 4287, 11986, 23304, 45434, 88827};
  for (int i = 0; i < 10; ++i) {
    Kvr64f v;
    ASSERT_EQ(kvriGetSpatialMoment_64f(f.p, kPairs[i][0], kPairs[i][1], 0, KvriPoint{10, 20}, &v), kvrStatusOk);
    EXPECT_EQ(v, sp[i]) << i;
  }
  // Central.
  const double ce[10] = {10, 0, 0, 2.4, -0.2, 2.1, -0.48, 0.04, 0.08, -0.84};
  for (int i = 0; i < 10; ++i) {
    Kvr64f v;
    ASSERT_EQ(kvriGetCentralMoment_64f(f.p, kPairs[i][0], kPairs[i][1], 0, &v), kvrStatusOk);
    EXPECT_NEAR(v, ce[i], 1e-14) << i;
    Kvr64f e;
    ASSERT_EQ(kvriGetNormalizedCentralMoment_64f(f.p, kPairs[i][0], kPairs[i][1], 0, &e), kvrStatusOk);
    const int o = kPairs[i][0] + kPairs[i][1];
    EXPECT_NEAR(e, ce[i] * std::pow(10.0, -(o + 2) / 2.0), 1e-15) << i;
  }
  Kvr64f v;
  ASSERT_EQ(kvriGetCentralMoment_64f(f.p, 1, 0, 0, &v), kvrStatusOk);
  EXPECT_EQ(v, 0.0);
  // Hu invariants.
  const double hu[7] = {4.5e-2, 2.5e-5, 1.44e-5, 8e-6, -3.84e-11, -4e-8, 7.68e-11};
  Kvr64f h[7];
  ASSERT_EQ(kvriGetHuMoments_64f(f.p, 0, h), kvrStatusOk);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(h[i], hu[i], std::fabs(hu[i]) * 1e-6) << i;
  Kvr64s hs[7];
  ASSERT_EQ(kvriGetHuMoments_64s(s.p, 0, hs, -20), kvrStatusOk);
  const Kvr64s hwant[7] = {47185, 26, 15, 8, 0, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(hs[i], hwant[i]) << i;
  // 64s scale factors.
  struct Row { int m, n, sf; Kvr64s want; };
  const Row rows[] = {{2, 0, 0, 2}, {2, 0, -4, 38}, {1, 1, 0, 0}, {1, 1, -4, -3}};
  for (const Row& r : rows) {
    Kvr64s w;
    ASSERT_EQ(kvriGetCentralMoment_64s(s.p, r.m, r.n, 0, &w, r.sf), kvrStatusOk);
    EXPECT_EQ(w, r.want) << r.m << r.n << " sf " << r.sf;
  }
  Kvr64s w;
  ASSERT_EQ(kvriGetNormalizedCentralMoment_64s(s.p, 2, 0, 0, &w, -20), kvrStatusOk);
  EXPECT_EQ(w, 20971);
  ASSERT_EQ(kvriGetSpatialMoment_64s(s.p, 0, 0, 0, KvriPoint{0, 0}, &w, 3), kvrStatusOk);
  EXPECT_EQ(w, 1);  // 10 / 8 truncated
  ASSERT_EQ(kvriGetSpatialMoment_64s(s.p, 0, 0, 0, KvriPoint{0, 0}, &w, -70), kvrStatusOk);
  EXPECT_EQ(w, INT64_MIN);  // out of range
}

// A 64s row of 205 pixels of 255: exact sums.
TEST(Moments, LongRowIsExactIn64s) {
  std::vector<Kvr8u> row(205, 255);
  Rec64s s;
  ASSERT_EQ(kvriMoments64s_8u_C1R(row.data(), 205, KvriSize{205, 1}, s.p), kvrStatusOk);
  const Kvr64s want[4] = {52275, 5332050, 726936150, 111493165500};
  for (int p = 0; p < 4; ++p) {
    Kvr64s w;
    ASSERT_EQ(kvriGetSpatialMoment_64s(s.p, p, 0, 0, KvriPoint{0, 0}, &w, 0), kvrStatusOk);
    EXPECT_EQ(w, want[p]);
  }
}

// Random images against a direct summation of I (x - xc)^p (y - yc)^q in long double, for every
// layout and both sources; channels of C3 / AC4 each on their own, alpha never read.
template <class T> void against_direct(int ch, KvrStatus (*acc)(const T*, int, KvriSize, KvriMomentState_64f*)) {
  const int w = 37, h = 23, used = ch == 1 ? 1 : 3;
  Image<T> im(w, h, ch, 5 * int(sizeof(T)), 4);
  im.fill([](int x, int y, int c) { return T((x * 131 + y * 71 + c * 29) % 251) ; }, used);
  Rec64f f;
  ASSERT_EQ(acc(im.roi(), im.step(), KvriSize{w, h}, f.p), kvrStatusOk);
  for (int c = 0; c < used; ++c) {
    long double m00 = 0, m10 = 0, m01 = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const long double v = im.get(x, y, c);
        m00 += v, m10 += v * x, m01 += v * y;
      }
    const long double xc = m10 / m00, yc = m01 / m00;
    for (auto& pq : kPairs) {
      long double mu = 0, raw = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const long double v = im.get(x, y, c);
          mu += v * std::pow(x - xc, pq[0]) * std::pow(y - yc, pq[1]);
          raw += v * std::pow((long double)x + 3, pq[0]) * std::pow((long double)y - 2, pq[1]);
        }
      Kvr64f v, s;
      ASSERT_EQ(kvriGetCentralMoment_64f(f.p, pq[0], pq[1], c, &v), kvrStatusOk);
      ASSERT_EQ(kvriGetSpatialMoment_64f(f.p, pq[0], pq[1], c, KvriPoint{3, -2}, &s), kvrStatusOk);
      const double scale = double(m00) * std::pow(double(w), pq[0] + pq[1]);
      EXPECT_NEAR(v, double(mu), scale * 1e-13) << "ch " << c << " pq " << pq[0] << pq[1];
      EXPECT_NEAR(s, double(raw), std::fabs(double(raw)) * 1e-14) << "ch " << c << " pq " << pq[0] << pq[1];
    }
  }
}
TEST(Moments, RandomImagesAgainstDirectSums) {
  against_direct<Kvr8u>(1, kvriMoments64f_8u_C1R);
  against_direct<Kvr8u>(3, kvriMoments64f_8u_C3R);
  against_direct<Kvr8u>(4, kvriMoments64f_8u_AC4R);
  against_direct<Kvr32f>(1, kvriMoments64f_32f_C1R);
  against_direct<Kvr32f>(3, kvriMoments64f_32f_C3R);
  against_direct<Kvr32f>(4, kvriMoments64f_32f_AC4R);
}

TEST(Moments, RecordLifecycleAndAccumulationChecks) {
  Rec64f f(kvrHintAccurate);
  Rec64s s;
  Kvr64f v;
  // A fresh record answers -47 for every channel; the order test comes first.
  EXPECT_EQ(kvriGetSpatialMoment_64f(f.p, 0, 0, 0, KvriPoint{0, 0}, &v), kvrStatusBadChannelIndex);
  EXPECT_EQ(kvriGetSpatialMoment_64f(f.p, 2, 2, 0, KvriPoint{0, 0}, &v), kvrStatusBadSize);
  Kvr64f hm[7];
  EXPECT_EQ(kvriGetHuMoments_64f(f.p, 0, hm), kvrStatusBadChannelIndex);
  // C3 then C1: channel count 1, the other blocks gone.
  const Kvr8u c3[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_EQ(kvriMoments64f_8u_C3R(c3, 6, KvriSize{2, 1}, f.p), kvrStatusOk);
  EXPECT_EQ(kvriGetSpatialMoment_64f(f.p, 0, 0, 2, KvriPoint{0, 0}, &v), kvrStatusOk);
  EXPECT_EQ(v, 9);
  ASSERT_EQ(kvriMoments64f_8u_C1R(k2x2, 2, kRoi2, f.p), kvrStatusOk);
  EXPECT_EQ(kvriGetSpatialMoment_64f(f.p, 0, 0, 1, KvriPoint{0, 0}, &v), kvrStatusBadChannelIndex);
  // Failed accumulations leave the record as it was: the step one byte short, then the others.
  const Kvr8u px[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(kvriMoments64f_8u_AC4R(px, 7, KvriSize{2, 1}, f.p), kvrStatusStepTooShort);
  EXPECT_EQ(kvriMoments64f_32f_C1R(reinterpret_cast<const Kvr32f*>(px), 7, KvriSize{2, 1}, f.p), kvrStatusStepTooShort);
  EXPECT_EQ(kvriMoments64f_8u_C1R(px, 0, KvriSize{0, 1}, f.p), kvrStatusBadStep);
  EXPECT_EQ(kvriMoments64f_8u_C1R(px, 1, KvriSize{0, 1}, f.p), kvrStatusBadSize);
  EXPECT_EQ(kvriMoments64s_8u_C1R(px, 0, KvriSize{0, 1}, reinterpret_cast<KvriMomentState_64s*>(f.p)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriMoments64f_8u_C1R(nullptr, 1, KvriSize{1, 1}, f.p), kvrStatusNullPointer);
  ASSERT_EQ(kvriGetSpatialMoment_64f(f.p, 0, 0, 0, KvriPoint{0, 0}, &v), kvrStatusOk);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(kvriMoments64f_8u_AC4R(px, 8, KvriSize{2, 1}, f.p), kvrStatusOk);  // exactly the row
  // Kinds do not mix; free refuses a record of another kind and keeps it.
  EXPECT_EQ(kvriGetSpatialMoment_64s(reinterpret_cast<const KvriMomentState_64s*>(f.p), 0, 0, 0, KvriPoint{0, 0}, nullptr, 0), kvrStatusNullPointer);
  Kvr64s w;
  EXPECT_EQ(kvriGetSpatialMoment_64s(reinterpret_cast<const KvriMomentState_64s*>(f.p), 0, 0, 0, KvriPoint{0, 0}, &w, 0), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriMomentFree_64s(reinterpret_cast<KvriMomentState_64s*>(f.p)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriMomentFree_64f(nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriMomentInitAlloc_64f(nullptr, 0), kvrStatusNullPointer);
  // The hint changes nothing.
  for (KvrHint hint : {0, 1, 2, 77}) {
    Rec64f g(hint);
    ASSERT_EQ(kvriMoments64f_8u_C1R(k2x2, 2, kRoi2, g.p), kvrStatusOk);
    ASSERT_EQ(kvriGetSpatialMoment_64f(g.p, 1, 2, 0, KvriPoint{0, 0}, &v), kvrStatusOk);
    EXPECT_EQ(v, 4);
  }
}

TEST(Moments, QueryChecks) {
  Rec64f f;
  Rec64s s;
  const Kvr8u black[4] = {0, 0, 0, 0};
  ASSERT_EQ(kvriMoments64f_8u_C1R(black, 2, kRoi2, f.p), kvrStatusOk);
  ASSERT_EQ(kvriMoments64s_8u_C1R(black, 2, kRoi2, s.p), kvrStatusOk);
  Kvr64f v = 5;
  Kvr64s w = 5;
  // Negative orders are refused like too high ones.
  EXPECT_EQ(kvriGetSpatialMoment_64f(f.p, -1, 1, 0, KvriPoint{0, 0}, &v), kvrStatusBadSize);
  EXPECT_EQ(kvriGetCentralMoment_64f(f.p, 2, -1, 0, &v), kvrStatusBadSize);
  EXPECT_EQ(kvriGetSpatialMoment_64s(s.p, -3, 0, 0, KvriPoint{0, 0}, &w, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriGetCentralMoment_64s(s.p, 0, -2, 0, &w, 0), kvrStatusBadSize);
  // Orders whose sum wraps past INT_MAX are refused too, not used to index the slots.
  EXPECT_EQ(kvriGetSpatialMoment_64s(s.p, 1, INT_MAX, 0, KvriPoint{0, 0}, &w, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriGetSpatialMoment_64f(f.p, INT_MAX, 2, 0, KvriPoint{0, 0}, &v), kvrStatusBadSize);
  EXPECT_EQ(kvriGetNormalizedCentralMoment_64f(f.p, INT_MAX, INT_MAX, 0, &v), kvrStatusBadSize);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(w, 5);
  // M00 zero: central, normalised and Hu -20 for every pair; spatial 0.
  EXPECT_EQ(kvriGetCentralMoment_64f(f.p, 0, 0, 0, &v), kvrStatusZeroM00);
  EXPECT_EQ(kvriGetCentralMoment_64s(s.p, 0, 0, 0, &w, 0), kvrStatusZeroM00);
  EXPECT_EQ(kvriGetNormalizedCentralMoment_64s(s.p, 1, 1, 0, &w, 0), kvrStatusZeroM00);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(kvriGetNormalizedSpatialMoment_64f(f.p, 0, 1, 0, KvriPoint{0, 3}, &v), kvrStatusZeroM00);
  EXPECT_EQ(v, 0);  // the spatial moment written first
  EXPECT_EQ(kvriGetNormalizedSpatialMoment_64f(f.p, 0, 1, 0, KvriPoint{0, 3}, nullptr), kvrStatusNullPointer);
  Kvr64f hm[7];
  EXPECT_EQ(kvriGetHuMoments_64f(f.p, 0, hm), kvrStatusZeroM00);
  EXPECT_EQ(kvriGetHuMoments_64f(f.p, 0, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriGetSpatialMoment_64f(f.p, 3, 0, 0, KvriPoint{5, 5}, &v), kvrStatusOk);
  EXPECT_EQ(v, 0);
}

// The 64s queries truncate whatever the caller's rounding and give the word back.
TEST(Moments, SixtyFourBitQueriesKeepTheCallersWord) {
  Rec64s s;
  ASSERT_EQ(kvriMoments64s_8u_C1R(k2x2, 2, kRoi2, s.p), kvrStatusOk);
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwUp, kvrtest::kCwDown, kvrtest::kCwChop, kvrtest::kCwPrec53}) {
    kvrtest::WithCw with(cw);
    Kvr64s w = 0;
    ASSERT_EQ(kvriGetCentralMoment_64s(s.p, 2, 0, 0, &w, -4), kvrStatusOk);
    EXPECT_EQ(w, 38) << std::hex << cw;  // 2.4 * 16 = 38.4
    ASSERT_EQ(kvriGetCentralMoment_64s(s.p, 1, 1, 0, &w, -4), kvrStatusOk);
    EXPECT_EQ(w, -3) << std::hex << cw;  // -0.2 * 16 = -3.2
    Kvr64s hm[7];
    ASSERT_EQ(kvriGetHuMoments_64s(s.p, 0, hm, -20), kvrStatusOk);
    EXPECT_EQ(hm[0], 47185);
    EXPECT_TRUE(with.unchanged()) << std::hex << cw;
  }
}

}  // namespace

namespace {
// 8u rows whose sums the unit holds exactly are summed in integers; the same values as 32f go
// through the x87 chain. Both must give the same bits (widths on both sides of the limit of the
// 53-bit precision, under the default and a 53-bit caller word).
TEST(Moments, IntegerRowSumsGiveTheX87Bits) {
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwPrec53})
    for (int w : {1, 2, 1920, 3445, 3447, 5000}) {
      const int h = 3;
      std::vector<Kvr8u> a(size_t(w * h));
      std::vector<Kvr32f> f(size_t(w * h));
      for (size_t i = 0; i < a.size(); ++i) f[i] = a[i] = Kvr8u(i * 7919 % 256 | 0x80);
      Rec64f r8, r32;
      Kvr64f v8, v32;
      kvrtest::WithCw with(cw);
      ASSERT_EQ(kvriMoments64f_8u_C1R(a.data(), w, KvriSize{w, h}, r8.p), kvrStatusOk);
      ASSERT_EQ(kvriMoments64f_32f_C1R(f.data(), 4 * w, KvriSize{w, h}, r32.p), kvrStatusOk);
      for (auto& pq : kPairs) {
        ASSERT_EQ(kvriGetSpatialMoment_64f(r8.p, pq[0], pq[1], 0, KvriPoint{0, 0}, &v8), kvrStatusOk);
        ASSERT_EQ(kvriGetSpatialMoment_64f(r32.p, pq[0], pq[1], 0, KvriPoint{0, 0}, &v32), kvrStatusOk);
        EXPECT_EQ(v8, v32) << "width " << w << " pq " << pq[0] << pq[1] << " cw " << std::hex << cw;
      }
    }
}
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
namespace {
// Create gives -9 when its block cannot be had, and leaves *ppState as it was. The heap is
// filled with blocks of the record's request size (every bin that could serve it emptied) under
// an address-space limit that stops it growing.
TEST(Moments, CreateReportsAllocationFailure) {
  const size_t request = 400 + kvrtest::kSlack;  // what a 400-byte record takes from the heap
  std::vector<void*> held;
  held.reserve(1 << 20);
  KvriMomentState_64f* f = reinterpret_cast<KvriMomentState_64f*>(&held);
  KvriMomentState_64s* s = reinterpret_cast<KvriMomentState_64s*>(&held);
  KvrStatus sf, ss;
  {
    kvrtest::TightHeap tight(0);
    ASSERT_TRUE(tight.ok());
    while (held.size() < held.capacity())
      if (void* p = std::malloc(request)) held.push_back(p);
      else break;
    sf = kvriMomentInitAlloc_64f(&f, kvrHintNone);
    ss = kvriMomentInitAlloc_64s(&s, kvrHintNone);
  }
  for (void* p : held) std::free(p);
  ASSERT_LT(held.size(), held.capacity());  // the heap did run out
  EXPECT_EQ(sf, kvrStatusOutOfMemory);
  EXPECT_EQ(ss, kvrStatusOutOfMemory);
  EXPECT_EQ(static_cast<void*>(f), static_cast<void*>(&held));
  EXPECT_EQ(static_cast<void*>(s), static_cast<void*>(&held));
}
}  // namespace
#endif
