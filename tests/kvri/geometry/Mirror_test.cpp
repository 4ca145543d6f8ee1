// tests/kvri/geometry/Mirror_test.cpp: kvriMirror_*, against the flip written from its
// definition (destination (x, y) from source (x, h-1-y), (w-1-x, y) or (w-1-x, h-1-y)).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

template <class T> using CopyFn = KvrStatus (*)(const T*, int, T*, int, KvriSize, KvrAxis);
template <class T> using InplaceFn = KvrStatus (*)(T*, int, KvriSize, KvrAxis);
template <class T> struct Case {
  const char* name;
  CopyFn<T> copy;
  InplaceFn<T> inplace;
  int ch, used;
};
const Case<Kvr8u> k8u[] = {{"kvriMirror_8u_C1", kvriMirror_8u_C1R, kvriMirror_8u_C1IR, 1, 1},
                           {"kvriMirror_8u_C3", kvriMirror_8u_C3R, kvriMirror_8u_C3IR, 3, 3},
                           {"kvriMirror_8u_AC4", kvriMirror_8u_AC4R, kvriMirror_8u_AC4IR, 4, 3}};
const Case<Kvr16u> k16u[] = {{"kvriMirror_16u_C1", kvriMirror_16u_C1R, kvriMirror_16u_C1IR, 1, 1},
                             {"kvriMirror_16u_C3", kvriMirror_16u_C3R, kvriMirror_16u_C3IR, 3, 3},
                             {"kvriMirror_16u_AC4", kvriMirror_16u_AC4R, kvriMirror_16u_AC4IR, 4, 3}};
const Case<Kvr32s> k32s[] = {{"kvriMirror_32s_C1", kvriMirror_32s_C1R, kvriMirror_32s_C1IR, 1, 1},
                             {"kvriMirror_32s_C3", kvriMirror_32s_C3R, kvriMirror_32s_C3IR, 3, 3},
                             {"kvriMirror_32s_AC4", kvriMirror_32s_AC4R, kvriMirror_32s_AC4IR, 4, 3}};

template <class T> T value_at(int x, int y, int c) {
  uint64_t h = uint64_t(x + 1) * 0x9E3779B97F4A7C15ull ^ uint64_t(y + 7) * 0xC2B2AE3D27D4EB4Full ^
               uint64_t(c + 3) * 0x165667B19E3779F9ull;
  return T(h ^ (h >> 29));
}
// The source pixel that destination (x, y) of a w x h flip receives.
inline void source_of(int axis, int w, int h, int x, int y, int* sx, int* sy) {
  *sx = axis == 0 ? x : w - 1 - x;
  *sy = axis == 1 ? y : h - 1 - y;
}

// Every axis at widths around the packed block sizes (2 to 16 lanes) and odd and even heights,
// each image with a padded step of its own and the ROI flush against a guard page; alpha,
// padding and the bytes around the ROI stay as they were.
template <class T, size_t K> void flips_everywhere(const Case<T> (&cases)[K]) {
  for (const auto& cs : cases)
    for (int axis : {0, 1, 2})
      for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 40})
        for (int h : {1, 2, 3, 4, 5}) {
          // Rows at any address: the destination one byte off the element alignment.
          Image<T> src(w, h, cs.ch, 3 * int(sizeof(T)));
          Image<T> dst(w, h, cs.ch, 5 * int(sizeof(T)), 1);
          src.fill([](int x, int y, int c) { return value_at<T>(x, y, c); });
          ASSERT_EQ(cs.copy(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{w, h}, axis), kvrStatusOk);
          ASSERT_TRUE(dst.check(cs.used, [&](int x, int y, int c) {
            int sx, sy;
            source_of(axis, w, h, x, y, &sx, &sy);
            return src.get(sx, sy, c);
          })) << cs.name << "R axis " << axis << " w " << w << " h " << h;
          ASSERT_TRUE(src.unchanged());

          ASSERT_EQ(cs.inplace(src.roi(), src.step(), KvriSize{w, h}, axis), kvrStatusOk);
          ASSERT_TRUE(src.check(cs.used, [&](int x, int y, int c) {
            int sx, sy;
            source_of(axis, w, h, x, y, &sx, &sy);
            return value_at<T>(sx, sy, c);
          })) << cs.name << "IR axis " << axis << " w " << w << " h " << h;
        }
}

TEST(Mirror, EveryAxisLayoutAndWidth8u) { flips_everywhere(k8u); }
TEST(Mirror, EveryAxisLayoutAndWidth16u) { flips_everywhere(k16u); }
TEST(Mirror, EveryAxisLayoutAndWidth32s) { flips_everywhere(k32s); }

// In place with a step shorter than the row, so that the rows overlap: the result is the pixel
// by pixel exchange in its order (rows y and h-1-y from the top, each from the left; the middle
// row of axis 2, and every row of axis 1, reversed from its ends inwards), whatever the width of
// the packed blocks. Written here as that exchange of the used samples of AC4 pixels.
template <class T> void overlapping_rows(InplaceFn<T> fn) {
  for (int axis : {0, 1, 2})
    for (int w : {5, 8, 13, 24})
      for (int h : {2, 3, 4, 5})
        for (int back : {1, 3}) {
          const int stepPix = w - back;  // pixels a row step advances
          const size_t n = size_t(stepPix) * (h - 1) * 4 + size_t(w) * 4;
          std::vector<T> buf(n), want(n);
          for (size_t i = 0; i < n; ++i) buf[i] = want[i] = value_at<T>(int(i), 0, 0);
          auto px = [&](int x, int y) { return want.data() + (size_t(y) * stepPix + x) * 4; };
          auto swap_px = [&](T* a, T* b) {
            T ta[3], tb[3];
            std::memcpy(ta, a, sizeof ta);
            std::memcpy(tb, b, sizeof tb);
            std::memcpy(a, tb, sizeof tb);
            std::memcpy(b, ta, sizeof ta);
          };
          auto reverse_row = [&](int y) {
            for (int x = 0; x < w / 2; ++x) swap_px(px(x, y), px(w - 1 - x, y));
          };
          if (axis == 1) {
            for (int y = 0; y < h; ++y) reverse_row(y);
          } else {
            for (int y = 0; y < h / 2; ++y)
              for (int x = 0; x < w; ++x) swap_px(px(x, y), px(axis == 0 ? x : w - 1 - x, h - 1 - y));
            if (axis == 2 && (h & 1)) reverse_row(h / 2);
          }
          ASSERT_EQ(fn(buf.data(), stepPix * 4 * int(sizeof(T)), KvriSize{w, h}, axis), kvrStatusOk);
          ASSERT_EQ(buf, want) << "axis " << axis << " w " << w << " h " << h << " back " << back;
        }
}
TEST(Mirror, InPlaceOverlappingRowsAC4) {
  overlapping_rows<Kvr8u>(kvriMirror_8u_AC4IR);
  overlapping_rows<Kvr16u>(kvriMirror_16u_AC4IR);
  overlapping_rows<Kvr32s>(kvriMirror_32s_AC4IR);
}

// A step that is not a whole number of elements is rounded down: a 16u step of 2w + 1 bytes
// advances 2w bytes, a 32s step of 4w + 3 bytes advances 4w bytes.
template <class T> void odd_step(CopyFn<T> fn) {
  const int w = 5, h = 4, odd = w * int(sizeof(T)) + int(sizeof(T)) - 1;
  std::vector<T> src(size_t(w) * h + 8), dst(size_t(w) * h + 8, T(7));
  for (size_t i = 0; i < src.size(); ++i) src[i] = T(i * 37 + 1);
  ASSERT_EQ(fn(src.data(), odd, dst.data(), odd, KvriSize{w, h}, kvrAxisHorizontal), kvrStatusOk);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) EXPECT_EQ(dst[size_t(y) * w + x], src[size_t(h - 1 - y) * w + x]) << x << "," << y;
  for (size_t i = size_t(w) * h; i < dst.size(); ++i) EXPECT_EQ(dst[i], T(7));
}
TEST(Mirror, StepsRoundDownToWholeElements) {
  odd_step<Kvr16u>(kvriMirror_16u_C1R);
  odd_step<Kvr32s>(kvriMirror_32s_C1R);
}

// Steps are tested before the size and the axis last; nothing is written on an error.
TEST(Mirror, ChecksInOrder) {
  Kvr8u buf[64];
  std::memset(buf, 9, sizeof buf);
  struct Err {
    const Kvr8u* src;
    Kvr8u* dst;
    int srcStep, dstStep;
    KvriSize roi;
    int axis;
    KvrStatus copy, inplace;  // in place: dst and dstStep only
  } errs[] = {
      {nullptr, buf, 8, 8, {4, 4}, 3, kvrStatusNullPointer, kvrStatusBadAxis},
      {buf, nullptr, 8, 8, {0, 4}, 0, kvrStatusNullPointer, kvrStatusNullPointer},
      {buf, buf + 32, 0, 8, {0, 4}, 3, kvrStatusBadStep, kvrStatusBadSize},
      {buf, buf + 32, 8, 0, {4, 0}, 0, kvrStatusBadStep, kvrStatusBadStep},
      {buf, buf + 32, 8, 8, {0, 4}, 3, kvrStatusBadSize, kvrStatusBadSize},
      {buf, buf + 32, 8, 8, {4, 0}, 3, kvrStatusBadSize, kvrStatusBadSize},
      {buf, buf + 32, 8, 8, {4, 4}, 3, kvrStatusBadAxis, kvrStatusBadAxis},
      {buf, buf + 32, 8, 8, {4, 4}, -1, kvrStatusBadAxis, kvrStatusBadAxis},
  };
  for (const Err& e : errs) {
    EXPECT_EQ(kvriMirror_8u_C1R(e.src, e.srcStep, e.dst, e.dstStep, e.roi, e.axis), e.copy);
    EXPECT_EQ(kvriMirror_8u_C1IR(e.dst, e.dstStep, e.roi, e.axis), e.inplace);
  }
  for (Kvr8u b : buf) EXPECT_EQ(b, 9);
}

}  // namespace
