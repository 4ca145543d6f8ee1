// tests/kvri/frame/Walk_test.cpp: the image frame's lengths, runs and warning rules
// (kvri/frame/walk.h), which every image function walks through, and the row walks of the
// families that step from row to row themselves.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "kvri.h"
#include "kvri/frame/walk.h"

namespace {

// The one-run length is formed in 64 bits: a contiguous ROI of 2^31 bytes or more is one run
// of its full size where the address space holds it, and never a wrapped 32-bit product.
TEST(Walk, OneRunLengthDoesNotWrapAt32Bits) {
  struct Case {
    KvriSize roi;
    uint64_t pixelBytes;
    int step;
    uint64_t want;  // 0: walk row by row
  };
  const Case cases[] = {
      {{640, 480}, 1, 640, 640 * 480},
      {{640, 480}, 1, 641, 0},                                 // a gap between rows
      {{640, 480}, 3, 1920, 1920 * 480},
      {{65536, 32768}, 1, 65536, uint64_t(1) << 31},           // exactly 2^31 bytes
      {{131072, 16385}, 1, 131072, (uint64_t(1) << 31) + 131072},
      {{1 << 27, 1 << 10}, 16, INT32_MAX, 0},                  // the row itself is 2^31 bytes: no int step matches
      {{1 << 26, 1 << 14}, 16, 1 << 30, uint64_t(1) << 44},    // 16 TiB: beyond i386 only
  };
  for (const Case& c : cases) {
    const size_t got = kvr::run_bytes(c.roi, uint64_t(c.roi.width) * c.pixelBytes, {c.step, c.step});
    const uint64_t want = c.want > uint64_t(PTRDIFF_MAX) ? 0 : c.want;
    EXPECT_EQ(uint64_t(got), want) << c.roi.width << "x" << c.roi.height;
    const kvr::Extent e = kvr::one_run(c.roi, size_t(c.pixelBytes), {c.step});
    if (want) {
      EXPECT_EQ(e.height, 1);
      EXPECT_EQ(uint64_t(e.width), want / c.pixelBytes);
    } else {
      EXPECT_EQ(e.height, c.roi.height);
      EXPECT_EQ(e.width, size_t(c.roi.width));
    }
  }
  // Distinct steps never make one run, even when one of them matches.
  EXPECT_EQ(kvr::run_bytes(KvriSize{8, 8}, 8, {8, 9}), 0u);
}

// Runs cover [0, n) in order, each fits an int even in bytes of 16-byte samples, and each is a
// whole number of granules (pixels or pattern periods).
TEST(Walk, RunsCoverTheRowInWholeGranulesThatFitAnInt) {
  for (size_t n : {size_t(1), size_t(7), kvr::kMaxRun - 1, kvr::kMaxRun, kvr::kMaxRun * 3 + 5})
    for (size_t g : {size_t(1), size_t(3), size_t(4)}) {
      if (n % g) continue;
      size_t next = 0;
      kvr::in_runs(n, g, [&](size_t x, int len) {
        EXPECT_EQ(x, next);
        EXPECT_GT(len, 0);
        EXPECT_LE(uint64_t(len) * 16, uint64_t(INT32_MAX));
        EXPECT_EQ(size_t(len) % g, 0u);
        next = x + size_t(len);
      });
      EXPECT_EQ(next, n) << n << " " << g;
    }
}

// Every row runs whatever it returns; the family's rule picks the status.
TEST(Walk, RowStatusesFoldByTheFamilyRule) {
  const std::vector<KvrStatus> rows = {0, 6, 0, 3, 0};
  auto run = [&](auto rule) {
    int y = 0;
    std::vector<uint8_t> buf(5 * 4);
    const KvrStatus s = kvr::for_rows_status<decltype(rule)::value>(
        5, [&](uint8_t* p) { *p = 1; return rows[size_t(y++)]; }, kvr::img(buf.data(), 4));
    EXPECT_EQ(y, 5);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(buf[size_t(4 * r)], 1) << r;
    return s;
  };
  EXPECT_EQ(run(std::integral_constant<kvr::Warn, kvr::Warn::First>{}), 6);
  EXPECT_EQ(run(std::integral_constant<kvr::Warn, kvr::Warn::LastNonZero>{}), 3);
  EXPECT_EQ(run(std::integral_constant<kvr::Warn, kvr::Warn::LastRow>{}), 0);
}

}  // namespace

// ---- no pointer past the last row -----------------------------------------------------------
// A one-row image at the top of the address space with the largest step: the row itself lies
// inside the page, but one step past it would wrap past 2^32 on i386 (the sanitizer build of
// that flavour traps on such a pointer). Every walk shape runs here: a source alone, two
// sources, an image in place, a destination alone; the results must be those of the row.
namespace {
struct HighPage {
  unsigned char* p = nullptr;
  HighPage() {
    // On i386 a page above 2^31 makes p + INT_MAX wrap; elsewhere any page will do.
    for (uintptr_t at = sizeof(void*) == 4 ? 0xF0000000u : 0; ; at -= 0x01000000u) {
      void* m = mmap(reinterpret_cast<void*>(at), 4096, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | (at ? MAP_FIXED_NOREPLACE : 0), -1, 0);
      if (m != MAP_FAILED) { p = static_cast<unsigned char*>(m); return; }
      if (at <= 0x81000000u) return;
    }
  }
  ~HighPage() { if (p) munmap(p, 4096); }
};
}  // namespace

TEST(Walk, NoPointerIsFormedPastTheLastRow) {
  HighPage a, b;
  ASSERT_TRUE(a.p && b.p);
  if (sizeof(void*) == 4) {
    ASSERT_GT(reinterpret_cast<uintptr_t>(a.p), uintptr_t(0x80000000u));
  }
  const KvriSize roi{16, 1};
  const int big = INT32_MAX;
  Kvr8u* s = a.p;
  Kvr8u* t = b.p;
  for (int x = 0; x < 16; ++x) s[x] = Kvr8u(x), t[x] = Kvr8u(2 * x);
  Kvr64f v = -1;
  // One source.
  ASSERT_EQ(kvriNorm_L1_8u_C1R(s, big, roi, &v), kvrStatusOk);
  EXPECT_EQ(v, 120.0);
  ASSERT_EQ(kvriSum_8u_C1R(s, big, roi, &v), kvrStatusOk);
  EXPECT_EQ(v, 120.0);
  Kvr8u lo = 0, hi = 0;
  ASSERT_EQ(kvriMinMax_8u_C1R(s, big, roi, &lo, &hi), kvrStatusOk);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 15);
  int ix = -1, iy = -1;
  ASSERT_EQ(kvriMinIndx_8u_C1R(s, big, roi, &lo, &ix, &iy), kvrStatusOk);
  EXPECT_EQ(ix, 0);
  EXPECT_EQ(iy, 0);
  const Kvr32f* f = reinterpret_cast<const Kvr32f*>(t);  // 4 floats of bytes 2x
  const KvriSize roi4{4, 1};
  Kvr32f fm = 0;
  ASSERT_EQ(kvriMax_32f_C1R(f, big, roi4, &fm), kvrStatusOk);
  ASSERT_EQ(kvriMaxIndx_32f_C1R(f, big, roi4, &fm, &ix, &iy), kvrStatusOk);
  ASSERT_EQ(kvriSum_32f_C1R(f, big, roi4, &v, kvrHintNone), kvrStatusOk);
  // Two sources.
  ASSERT_EQ(kvriNormDiff_L1_8u_C1R(s, big, t, big, roi, &v), kvrStatusOk);
  EXPECT_EQ(v, 120.0);
  ASSERT_EQ(kvriNormRel_L2_8u_C1R(t, big, s, big, roi, &v), kvrStatusOk);
  EXPECT_EQ(v, 1.0);  // |2x - x| over |x|
  ASSERT_EQ(kvriNormDiff_Inf_32f_C1R(f, big, f, big, roi4, &v), kvrStatusOk);
  EXPECT_EQ(v, 0.0);
  // In place, through the shared walkers.
  ASSERT_EQ(kvriAddC_8u_C1IRSfs(1, s, big, roi, 0), kvrStatusOk);
  ASSERT_EQ(kvriAdd_8u_C1IRSfs(t, big, s, big, roi, 0), kvrStatusOk);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(s[x], 3 * x + 1) << x;
  // A destination alone.
  ASSERT_EQ(kvriImageRamp_8u_C1R(s, big, roi, 0.0f, 1.0f, kvrAxisHorizontal), kvrStatusOk);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(s[x], x) << x;
  ASSERT_EQ(kvriImageRamp_8u_C1R(s, big, roi, 5.0f, 1.0f, kvrAxisVertical), kvrStatusOk);
  EXPECT_EQ(s[15], 5);
  ASSERT_EQ(kvriImageJaehne_8u_C1R(s, big, roi), kvrStatusOk);
  // A kernel window of one row, and a warp's destination rows.
  float* fs = reinterpret_cast<float*>(a.p);
  float* fd = reinterpret_cast<float*>(b.p);
  for (int x = 0; x < 6; ++x) fs[x] = float(x + 1);
  const Kvr32f ones[3] = {1, 1, 1};
  ASSERT_EQ(kvriFilter_32f_C1R(fs + 1, big, fd, big, roi4, ones, {3, 1}, {1, 0}), kvrStatusOk);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(fd[x], float(3 * x + 6)) << x;
  const Kvr8u src8[4] = {10, 20, 30, 40};
  const double identity[2][3] = {{1, 0, 0}, {0, 1, 0}};
  ASSERT_EQ(kvriWarpAffineBack_8u_C1R(src8, {4, 1}, 4, {0, 0, 4, 1}, t, big, {0, 0, 4, 1}, identity, kvrInterNearest),
            kvrStatusOk);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(t[x], src8[x]) << x;
}
