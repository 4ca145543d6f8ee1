// tests/kvri/geometry/rotate_exact_test.cpp: the exact quarter and half turns: every kernel
// through the exact path against the turn written from its definition (destination (x, y) from
// source (ys - y, x - xs), (xs - x, ys - y) or (y - ys, xs - x), inside the clipped source
// rectangle and the destination rectangle), the worked cases and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "kvri/geometry/rotate.h"
#include "support/image.h"

using kvrtest::Image;
using namespace kvr;

namespace {

struct Lay {
  int code, elem, ch, used;
  bool planar;
};
const Lay kLays[] = {{kLay8uC1, 1, 1, 1, false},  {kLay8uC3, 1, 3, 3, false},  {kLay8uAC4, 1, 4, 3, false},
                     {kLay8uP3, 1, 1, 1, true},   {kLay32fC1, 4, 1, 1, false}, {kLay32fC3, 4, 3, 3, false},
                     {kLay32fAC4, 4, 4, 3, false}, {kLay32fP3, 4, 1, 1, true}};

uint32_t bits_at(int x, int y, int c, int plane) {
  uint64_t h = uint64_t(x + 1) * 0x9E3779B97F4A7C15ull ^ uint64_t(y + 7) * 0xC2B2AE3D27D4EB4Full ^
               uint64_t(c + 3 + 5 * plane) * 0x165667B19E3779F9ull;
  return uint32_t(h ^ (h >> 31));
}

// The source pixel of destination (x, y) for a quarter (90, 180, 270) with shifts xs, ys.
constexpr KvrStatus kDerive = KvrStatus(-999);
void source_of(int quarter, int64_t xs, int64_t ys, int64_t x, int64_t y, int64_t* sx, int64_t* sy) {
  if (quarter == 90) *sx = ys - y, *sy = x - xs;
  else if (quarter == 180) *sx = xs - x, *sy = ys - y;
  else *sx = y - ys, *sy = xs - x;
}

// One exact rotation of a layout on guarded images (one per plane for P3), checked pixel by
// pixel: inside the clipped source rectangle the turned pixel, elsewhere (and alpha) unchanged.
template <class U>
void turn_and_check(const Lay& l, int quarter, KvriSize srcSize, KvriRect srcRoi, KvriSize dstSize, KvriRect dstRoi,
                    int64_t xs, int64_t ys, KvrStatus want) {
  const int planes = l.planar ? 3 : 1;
  std::vector<std::unique_ptr<Image<U>>> src, dst;
  for (int p = 0; p < planes; ++p) {
    src.emplace_back(new Image<U>(srcSize.width, srcSize.height, l.ch, 3 * int(sizeof(U))));
    dst.emplace_back(new Image<U>(dstSize.width, dstSize.height, l.ch, 5 * int(sizeof(U))));
    src[p]->fill([p](int x, int y, int c) { return U(bits_at(x, y, c, p)); });
    dst[p]->fill([p](int x, int y, int c) { return U(bits_at(x, y, c, p + 9)); });
  }
  const void* sArr[3] = {src[0]->roi(), planes > 1 ? src[1]->roi() : nullptr, planes > 1 ? src[2]->roi() : nullptr};
  void* dArr[3] = {dst[0]->roi(), planes > 1 ? dst[1]->roi() : nullptr, planes > 1 ? dst[2]->roi() : nullptr};
  const int64_t sx1 = std::min<int64_t>(int64_t(srcRoi.x) + srcRoi.width, srcSize.width) - 1;
  const int64_t sy1 = std::min<int64_t>(int64_t(srcRoi.y) + srcRoi.height, srcSize.height) - 1;
  auto written = [&](int64_t x, int64_t y, int64_t* sx, int64_t* sy) {
    source_of(quarter, xs, ys, x, y, sx, sy);
    const bool inDst = x >= dstRoi.x && x < int64_t(dstRoi.x) + dstRoi.width && y >= dstRoi.y &&
                       y < int64_t(dstRoi.y) + dstRoi.height;
    return inDst && *sx >= srcRoi.x && *sx <= sx1 && *sy >= srcRoi.y && *sy <= sy1;
  };
  if (want == kDerive) {  // +1 when the turned rectangle misses the destination rectangle
    want = kvrStatusNothingDone;
    for (int y = 0; y < dstSize.height; ++y)
      for (int x = 0; x < dstSize.width; ++x) {
        int64_t sx, sy;
        if (written(x, y, &sx, &sy)) want = kvrStatusOk;
      }
  }
  const void* s = l.planar ? static_cast<const void*>(sArr) : sArr[0];
  void* d = l.planar ? static_cast<void*>(dArr) : dArr[0];
  ASSERT_EQ(rotate_exact(s, srcSize, src[0]->step(), srcRoi, d, dst[0]->step(), dstRoi, l.code, quarter, double(xs),
                         double(ys)),
            want)
      << l.code << " " << quarter;
  for (int p = 0; p < planes; ++p) {
    ASSERT_TRUE(dst[p]->check(l.used, [&](int x, int y, int c) {
      int64_t sx, sy;
      return want == kvrStatusOk && written(x, y, &sx, &sy) ? src[p]->get(int(sx), int(sy), c) : U(bits_at(x, y, c, p + 9));
    })) << "layout " << l.code << " quarter " << quarter << " plane " << p;
    ASSERT_TRUE(src[p]->unchanged());
  }
  if (l.planar) {
    EXPECT_EQ(sArr[1], src[1]->roi());
    EXPECT_EQ(dArr[2], dst[2]->roi());
  }
}
void turn_and_check(const Lay& l, int quarter, KvriSize srcSize, KvriRect srcRoi, KvriSize dstSize, KvriRect dstRoi,
                    int64_t xs, int64_t ys, KvrStatus want = kDerive) {
  if (l.elem == 1) turn_and_check<uint8_t>(l, quarter, srcSize, srcRoi, dstSize, dstRoi, xs, ys, want);
  else turn_and_check<uint32_t>(l, quarter, srcSize, srcRoi, dstSize, dstRoi, xs, ys, want);
}

// Blocks whose widths fall around the strips (16 and 32 columns: one strip, one and a
// remainder, a remainder alone) and heights of one and more, in every layout and quarter, the
// source rectangle inside the image or reaching past it, the destination rectangle cutting the
// turned block on every side.
TEST(RotateExact, EveryLayoutAndQuarterAgainstTheDefinition) {
  for (const Lay& l : kLays)
    for (int quarter : {90, 180, 270})
      for (int w : {1, 5, 15, 16, 17, 31, 32, 33, 40})
        for (int h : {1, 3, 18}) {
          // The source rectangle is w x h after the turn for 180 and h x w for the quarters.
          const int rw = quarter == 180 ? w : h, rh = quarter == 180 ? h : w;
          const KvriSize srcSize{rw + 3, rh + 2};
          const KvriRect srcRoi{2, 1, rw, rh + 5};  // clipped to rh + 1 rows, rw columns
          // Shifts that land the block with its top left at (4, 3) of a larger destination.
          int64_t xs, ys;
          if (quarter == 90) xs = 4 - 1, ys = 3 + (2 + rw - 1);
          else if (quarter == 180) xs = 4 + (2 + rw - 1), ys = 3 + (1 + rh);
          else xs = 4 + (1 + rh), ys = 3 - 2;
          const KvriSize dstSize{w + 12, h + 12};
          turn_and_check(l, quarter, srcSize, srcRoi, dstSize, {0, 0, w + 12, h + 12}, xs, ys);
          turn_and_check(l, quarter, srcSize, srcRoi, dstSize, {5, 4, w + 1, h}, xs, ys);
          turn_and_check(l, quarter, srcSize, srcRoi, dstSize, {2, 1, w, h}, xs, ys);
        }
}

// A 4 x 3 source rectangle at (0, 0) turned by 90 degrees with yShift 3 fills x 0..2, y 0..3,
// destination (x, y) from source (3 - y, x); a 1 x 1 rectangle is one pixel.
TEST(RotateExact, WorkedCases) {
  turn_and_check(kLays[0], 90, {4, 3}, {0, 0, 4, 3}, {3, 4}, {0, 0, 3, 4}, 0, 3);
  for (const Lay& l : kLays)
    for (int q : {90, 180, 270}) turn_and_check(l, q, {5, 5}, {2, 3, 1, 1}, {4, 4}, {0, 0, 4, 4}, 4, 4);
}

// Nothing to do: a turned block wholly left of (or above) the destination rectangle gives +1, a
// source origin outside the image 0, whole shifts far beyond 32 bits +1; none writes anything.
TEST(RotateExact, NothingToDo) {
  for (const Lay& l : {kLays[0], kLays[3], kLays[6]}) {
    turn_and_check(l, 180, {6, 5}, {0, 0, 6, 5}, {20, 20}, {10, 0, 10, 20}, 5, 4, kvrStatusNothingDone);
    turn_and_check(l, 90, {6, 5}, {0, 0, 6, 5}, {20, 20}, {0, 12, 20, 8}, 0, 5, kvrStatusNothingDone);
    turn_and_check(l, 270, {6, 5}, {6, 0, 6, 5}, {20, 20}, {0, 0, 20, 20}, 4, 0, kvrStatusOk);
    turn_and_check(l, 270, {6, 5}, {0, 5, 6, 5}, {20, 20}, {0, 0, 20, 20}, 4, 0, kvrStatusOk);
    for (int64_t big : {int64_t(3000000000), int64_t(-3000000000), int64_t(1000000000000)})
      for (int q : {90, 180, 270}) {
        turn_and_check(l, q, {6, 5}, {0, 0, 6, 5}, {8, 8}, {0, 0, 8, 8}, big, 2, kvrStatusNothingDone);
        turn_and_check(l, q, {6, 5}, {0, 0, 6, 5}, {8, 8}, {0, 0, 8, 8}, 2, big, kvrStatusNothingDone);
      }
  }
  Kvr8u src[64] = {}, dst[64] = {};
  for (double big : {1e300, -1e300, double(INFINITY), double(-INFINITY)})
    for (int q : {90, 180, 270}) {
      EXPECT_EQ(rotate_exact(src, {8, 8}, 8, {0, 0, 8, 8}, dst, 8, {0, 0, 8, 8}, kLay8uC1, q, big, 0), kvrStatusNothingDone);
      EXPECT_EQ(rotate_exact(src, {8, 8}, 8, {0, 0, 8, 8}, dst, 8, {0, 0, 8, 8}, kLay8uC1, q, 0, big), kvrStatusNothingDone);
    }
  for (Kvr8u b : dst) ASSERT_EQ(b, 0);
}

// Checks in order: pointers, the ten sizes, steps, then the P3 planes (source first), then the
// source origin; nothing written on any of them.
TEST(RotateExact, ChecksInOrder) {
  Kvr8u a[64] = {}, b[64] = {}, c[64] = {};
  std::memset(b, 0x33, sizeof b);
  struct Err {
    const void* s;
    void* d;
    KvriSize ss;
    int sst, dst;
    KvriRect sr, dr;
    KvrStatus want;
  } errs[] = {
      {nullptr, b, {0, 0}, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, kvrStatusNullPointer},
      {a, nullptr, {8, 8}, 8, 8, {0, 0, 8, 8}, {0, 0, 8, 8}, kvrStatusNullPointer},
      {a, b, {0, 8}, 0, 8, {0, 0, 8, 8}, {0, 0, 8, 8}, kvrStatusBadSize},
      {a, b, {8, 0}, 0, 8, {0, 0, 8, 8}, {0, 0, 8, 8}, kvrStatusBadSize},
      {a, b, {8, 8}, 0, 8, {-1, 0, 8, 8}, {0, 0, 8, 8}, kvrStatusBadSize},
      {a, b, {8, 8}, 0, 8, {0, -1, 8, 8}, {0, 0, 8, 8}, kvrStatusBadSize},
      {a, b, {8, 8}, 0, 8, {0, 0, 0, 8}, {0, 0, 8, 8}, kvrStatusBadSize},
      {a, b, {8, 8}, 0, 8, {0, 0, 8, 0}, {0, 0, 8, 8}, kvrStatusBadSize},
      {a, b, {8, 8}, 0, 8, {0, 0, 8, 8}, {-1, 0, 8, 8}, kvrStatusBadSize},
      {a, b, {8, 8}, 0, 8, {0, 0, 8, 8}, {0, -1, 8, 8}, kvrStatusBadSize},
      {a, b, {8, 8}, 0, 8, {0, 0, 8, 8}, {0, 0, 0, 8}, kvrStatusBadSize},
      {a, b, {8, 8}, 0, 8, {0, 0, 8, 8}, {0, 0, 8, 0}, kvrStatusBadSize},
      {a, b, {8, 8}, 0, 8, {9, 0, 8, 8}, {0, 0, 8, 8}, kvrStatusBadStep},
      {a, b, {8, 8}, 8, 0, {9, 0, 8, 8}, {0, 0, 8, 8}, kvrStatusBadStep},
      {a, b, {8, 8}, 8, 8, {8, 0, 8, 8}, {0, 0, 8, 8}, kvrStatusOk},
      {a, b, {8, 8}, 8, 8, {0, 8, 8, 8}, {0, 0, 8, 8}, kvrStatusOk},
  };
  for (const Err& e : errs)
    for (int q : {90, 180, 270}) EXPECT_EQ(rotate_exact(e.s, e.ss, e.sst, e.sr, e.d, e.dst, e.dr, kLay8uC1, q, 0, 0), e.want);
  const void* sp[3] = {a, nullptr, c};
  void* dp[3] = {b, c, nullptr};
  const void* sok[3] = {a, a, a};
  EXPECT_EQ(rotate_exact(sp, {8, 8}, 0, {0, 0, 8, 8}, dp, 8, {0, 0, 8, 8}, kLay32fP3, 90, 0, 0), kvrStatusBadStep);
  EXPECT_EQ(rotate_exact(sp, {8, 8}, 8, {9, 0, 8, 8}, dp, 8, {0, 0, 8, 8}, kLay32fP3, 90, 0, 0), kvrStatusNullPointer);
  EXPECT_EQ(rotate_exact(sok, {8, 8}, 8, {9, 0, 8, 8}, dp, 8, {0, 0, 8, 8}, kLay8uP3, 180, 0, 0), kvrStatusNullPointer);
  for (Kvr8u v : b) ASSERT_EQ(v, 0x33);
}

// Kernels on their own: a 32-bit NaN with a payload arrives bit for bit, and a height or width
// of 0 writes nothing.
TEST(RotateExact, KernelsMoveBitsAndEmptyBlocksWriteNothing) {
  uint32_t src[4] = {0x7FA00001u, 0xFFC12345u, 0x80000000u, 0x7F800001u}, dst[4] = {};
  ownpi_Rotate180_32_C1R(src + 3, dst, 1, 4, 16, 16, 0);
  EXPECT_EQ(dst[0], src[3]);
  EXPECT_EQ(dst[3], src[0]);
  ownpi_Rotate90_32_C1R(src, dst, 4, 1, 16, 4, 1);
  EXPECT_EQ(dst[1], src[1]);
  uint8_t d8[4] = {9, 9, 9, 9};
  for (RotateKernel k : kRotate180) {
    if (k == ownpi_Rotate180_8_P3R || k == ownpi_Rotate180_32_P3R) continue;
    k(src + 3, d8, 0, 4, 16, 4, 0);
    k(src + 3, d8, 4, 0, 16, 4, 0);
  }
  for (RotateKernel k : kRotate90) {
    if (k == ownpi_Rotate90_8_P3R || k == ownpi_Rotate90_32_P3R) continue;
    k(src, d8, 0, 4, 16, 4, 1);
    k(src, d8, 4, 0, 16, 4, -1);
  }
  for (uint8_t v : d8) EXPECT_EQ(v, 9);
}

}  // namespace
