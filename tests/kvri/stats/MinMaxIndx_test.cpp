// tests/kvri/stats/MinMaxIndx_test.cpp: kvriMinIndx_*, kvriMaxIndx_* (kvri/stats/MinMaxIndx.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "support/image.h"
#include "support/same_bits.h"

using kvrtest::Image;

namespace {

template <class T> using IndxFn = KvrStatus (*)(const T*, int, KvriSize, T*, int*, int*);
template <class T> struct Case {
  const char* name;
  IndxFn<T> fn;
  bool isMax;
  int ch, used;
};
#define CASE(f, t, l, mx, ch, used) {#f "_" #t "_" #l, kvri##f##_##t##_##l, mx, ch, used}
#define CASES(t)                                                                                            \
  CASE(MinIndx, t, C1R, false, 1, 1), CASE(MinIndx, t, C3R, false, 3, 3), CASE(MinIndx, t, AC4R, false, 4, 3), \
      CASE(MaxIndx, t, C1R, true, 1, 1), CASE(MaxIndx, t, C3R, true, 3, 3), CASE(MaxIndx, t, AC4R, true, 4, 3)
const Case<Kvr8u> k8u[] = {CASES(8u)};
const Case<Kvr16s> k16s[] = {CASES(16s)};
const Case<Kvr32f> k32f[] = {CASES(32f)};
#undef CASES
#undef CASE

// The model: the first strict improvement in raster order (numpy's argmin/argmax on the
// flattened channel), values compared as numbers.
template <class T> void model(const Image<T>& im, int w, int h, int c, bool isMax, T* v, int* x, int* y) {
  *v = im.get(0, 0, c), *x = *y = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const T e = im.get(i, j, c);
      if (isMax ? e > *v : e < *v) *v = e, *x = i, *y = j;
    }
}

template <class T> struct Out {
  T v[3];
  int x[3], y[3];
};
template <class T> ::testing::AssertionResult run_and_compare(const Case<T>& cs, const Image<T>& im, int w, int h, int step) {
  Out<T> o;
  std::memset(&o, 0x5A, sizeof o);
  const KvrStatus s = cs.fn(im.roi(), step, {w, h}, o.v, o.x, o.y);
  if (s != kvrStatusOk) return ::testing::AssertionFailure() << "status " << s;
  for (int c = 0; c < cs.used; ++c) {
    T v;
    int x, y;
    model(im, w, h, c, cs.isMax, &v, &x, &y);
    if (std::memcmp(&v, &o.v[c], sizeof v) != 0 || x != o.x[c] || y != o.y[c])
      return ::testing::AssertionFailure() << "channel " << c << ": got " << +o.v[c] << " at (" << o.x[c] << ", " << o.y[c]
                                           << "), want " << +v << " at (" << x << ", " << y << ")";
  }
  for (int c = cs.used; c < 3; ++c)
    if (o.x[c] != 0x5A5A5A5A) return ::testing::AssertionFailure() << "wrote past the channels";
  return ::testing::AssertionSuccess();
}

// Few distinct values, so ties are everywhere, and now and then the type's bounds, which end
// the integer scans early once every channel holds them; alpha at the bounds.
template <class T, size_t K> void random_ties(const Case<T> (&cases)[K]) {
  kvrtest::Lcg g{11};
  for (const Case<T>& cs : cases)
    for (int w = 1; w <= 40; ++w)
      for (int h : {1, 2, 5}) {
        Image<T> im(w, h, cs.ch, (w % 3) * int(sizeof(T)), w % 8);
        const int spread = 2 + w % 5;
        im.fill([&](int, int, int c) {
          const uint32_t r = g.next();
          if (c == 3) return T(r & 1 ? -1 : 0);
          if (r % 97 == 0) return std::numeric_limits<T>::min();
          if (r % 89 == 0) return std::numeric_limits<T>::max();
          return T(int((r >> 8) % uint32_t(spread)) * 3 - 4);
        });
        ASSERT_TRUE(run_and_compare(cs, im, w, h, im.step())) << cs.name << " w " << w << " h " << h;
      }
}
TEST(MinMaxIndx, FirstOccurrenceWithTies8u) { random_ties(k8u); }
TEST(MinMaxIndx, FirstOccurrenceWithTies16s) { random_ties(k16s); }
TEST(MinMaxIndx, FirstOccurrenceWithTies32f) { random_ties(k32f); }

// Planted positions: the extreme at (7, 2), (1, 5) and (3, 2) is reported at (3, 2); per
// channel positions of their own; a channel whose first pixel is its extreme reports (0, 0).
TEST(MinMaxIndx, PlantedPositions) {
  for (const auto& cs : k16s) {
    Image<Kvr16s> im(9, 7, cs.ch);
    im.fill([&](int x, int y, int c) {
      const Kvr16s base = cs.isMax ? -5 : 5;
      if (c == 0 && ((x == 7 && y == 2) || (x == 1 && y == 5) || (x == 3 && y == 2))) return Kvr16s(-base * 100);
      if (c == 1 && x == 0 && y == 0) return Kvr16s(-base * 50);
      if (c == 2 && x == 0 && y == 3) return Kvr16s(-base * 70);
      if (c == 2 && x == 4 && y == 1) return Kvr16s(-base * 60);
      return base;
    });
    Kvr16s v[3];
    int x[3], y[3];
    ASSERT_EQ(cs.fn(im.roi(), im.step(), {9, 7}, v, x, y), kvrStatusOk);
    EXPECT_EQ(x[0], 3);
    EXPECT_EQ(y[0], 2);
    if (cs.used == 3) {
      EXPECT_EQ(x[1], 0);
      EXPECT_EQ(y[1], 0);
      EXPECT_EQ(x[2], 0);
      EXPECT_EQ(y[2], 3);
    }
  }
  // 8u C1 minimum: 255 everywhere but 254 at (3, 5); without it, 255 at (0, 0).
  Image<Kvr8u> im(6, 7, 1);
  im.fill([](int x, int y, int) { return Kvr8u(x == 3 && y == 5 ? 254 : 255); });
  Kvr8u v;
  int x, y;
  ASSERT_EQ(kvriMinIndx_8u_C1R(im.roi(), im.step(), {6, 7}, &v, &x, &y), kvrStatusOk);
  EXPECT_EQ(v, 254);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 5);
  im.set(3, 5, 0, 255);
  ASSERT_EQ(kvriMinIndx_8u_C1R(im.roi(), im.step(), {6, 7}, &v, &x, &y), kvrStatusOk);
  EXPECT_EQ(v, 255);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

// 16s maximum: 32767 in channel 1 only does not stop the scan; a later larger value in another
// channel is still found. Overlapping rows (step below the row length) are read as they stand.
TEST(MinMaxIndx, EarlyStopsAreInvisibleAndRowsMayOverlap) {
  Image<Kvr16s> im(5, 6, 3);
  im.fill([](int x, int y, int c) { return Kvr16s(c == 1 && y == 0 ? 32767 : x == 4 && y == 5 ? 900 + c : x + y); });
  Kvr16s v[3];
  int x[3], y[3];
  ASSERT_EQ(kvriMaxIndx_16s_C3R(im.roi(), im.step(), {5, 6}, v, x, y), kvrStatusOk);
  EXPECT_EQ(v[0], 900);
  EXPECT_EQ(v[1], 32767);
  EXPECT_EQ(v[2], 902);
  EXPECT_EQ(x[1], 0);
  EXPECT_EQ(y[2], 5);
  std::vector<Kvr8u> buf(64);
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = Kvr8u(200 - i);
  Kvr8u m;
  int mx, my;
  ASSERT_EQ(kvriMinIndx_8u_C1R(buf.data(), 3, {10, 4}, &m, &mx, &my), kvrStatusOk);  // rows 3 bytes apart
  EXPECT_EQ(m, 200 - 18);
  EXPECT_EQ(mx, 9);
  EXPECT_EQ(my, 3);
  for (const auto& cs : k32f) {  // the same through the float forms
    std::vector<Kvr32f> f(64);
    for (size_t i = 0; i < f.size(); ++i) f[i] = float(i % 7) - float(i) * 0.25f;
    Kvr32f fv[3];
    int fx[3], fy[3];
    ASSERT_EQ(cs.fn(f.data(), 4 * cs.ch, {5, 3}, fv, fx, fy), kvrStatusOk) << cs.name;
  }
}

// 32f: -0.0 at (0, 0) and +0.0 later: -0.0 at (0, 0). A later row whose minimum equals the
// best so far leaves the position in the earlier row. NaN data: no defined answer, but every
// output is written and nothing is read outside the ROI (the image ends at a guard page).
TEST(MinMaxIndx, FloatZerosTiesAndNaNs) {
  for (const auto& cs : k32f) {
    Image<Kvr32f> im(3, 3, cs.ch);
    im.fill([&](int x, int y, int c) {
      if (c == 3) return 0xFF800000u;
      if (x == 0 && y == 0) return 0x80000000u;
      if (x == 1 && y == 2) return 0x00000000u;
      return uint32_t(kvrtest::bits(cs.isMax ? -1.0f : 1.0f));
    });
    uint32_t v[3];
    int x[3], y[3];
    ASSERT_EQ(cs.fn(im.roi(), im.step(), {3, 3}, reinterpret_cast<Kvr32f*>(v), x, y), kvrStatusOk);
    if (cs.isMax) {
      EXPECT_EQ(v[0], 0x80000000u) << cs.name;
      EXPECT_EQ(x[0], 0);
      EXPECT_EQ(y[0], 0);
    } else {
      EXPECT_EQ(v[0], 0x80000000u) << cs.name;
      EXPECT_EQ(x[0] + y[0], 0);
    }
    im.fill([&](int x, int y, int) { return uint32_t(kvrtest::bits(x == 2 && y == 1 ? 0.0f : x == 0 && y == 2 ? 0.0f : 1.0f)); });
    if (!cs.isMax) {
      ASSERT_EQ(cs.fn(im.roi(), im.step(), {3, 3}, reinterpret_cast<Kvr32f*>(v), x, y), kvrStatusOk);
      EXPECT_EQ(x[0], 2) << cs.name;
      EXPECT_EQ(y[0], 1) << cs.name;
    }
    im.fill([&](int x, int y, int c) { return (x + y + c) % 2 ? 0x7FC00000u : 0xFFA00000u; });
    std::memset(x, 0x5A, sizeof x);
    ASSERT_EQ(cs.fn(im.roi(), im.step(), {3, 3}, reinterpret_cast<Kvr32f*>(v), x, y), kvrStatusOk);
    for (int c = 0; c < cs.used; ++c) EXPECT_TRUE(x[c] >= 0 && x[c] < 3 && y[c] >= 0 && y[c] < 3) << cs.name;
  }
}

// Checks: any of the four pointers null gives -8 even with a bad size or step; then size, then
// step; nothing is written.
TEST(MinMaxIndx, CheckOrder) {
  struct Row { int nul; int w, h, step; KvrStatus want; };  // nul: which pointer is null (0 none)
  const Row rows[] = {{1, 0, 1, 0, kvrStatusNullPointer}, {2, 1, 0, 0, kvrStatusNullPointer}, {3, 0, 0, 1, kvrStatusNullPointer},
                      {4, 1, 1, 0, kvrStatusNullPointer}, {0, 0, 1, 0, kvrStatusBadSize},     {0, 2, -1, 4, kvrStatusBadSize},
                      {0, 1, 1, 0, kvrStatusBadStep},     {0, 1, 1, -2, kvrStatusBadStep}};
  auto run = [&](const auto& cases, auto tag) {
    using T = decltype(tag);
    const T src[8] = {};
    for (const auto& cs : cases)
      for (const Row& r : rows) {
        Out<T> o;
        std::memset(&o, 0x5A, sizeof o);
        EXPECT_EQ(cs.fn(r.nul == 1 ? nullptr : src, r.step, {r.w, r.h}, r.nul == 2 ? nullptr : o.v, r.nul == 3 ? nullptr : o.x,
                        r.nul == 4 ? nullptr : o.y),
                  r.want)
            << cs.name;
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&o);
        for (size_t i = 0; i < sizeof o; ++i) ASSERT_EQ(b[i], 0x5A) << cs.name;
      }
  };
  run(k8u, Kvr8u{});
  run(k16s, Kvr16s{});
  run(k32f, Kvr32f{});
}

}  // namespace
