// tests/kvri/rank/FilterMedianColor_test.cpp: kvriFilterMedianColor_* (kvri/rank/FilterMedianColor.cpp)
// against a brute-force vector median (pairwise L1 colour distances summed in 64 bits, the
// first least sum in row-major order), with the 32f NaN and infinity outcomes and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvri/rank/framed.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/window.h"

namespace {

using kvrtest::Image;
using ranktest::Framed;
using ranktest::Gen;

template <class T> using Fn = KvrStatus (*)(const T*, int, T*, int, KvriSize, KvrMaskSize);
template <class T> struct Case {
  const char* name;
  Fn<T> fn;
  int ch;
};
const Case<Kvr8u> k8u[] = {{"kvriFilterMedianColor_8u_C3R", kvriFilterMedianColor_8u_C3R, 3},
                           {"kvriFilterMedianColor_8u_AC4R", kvriFilterMedianColor_8u_AC4R, 4}};
const Case<Kvr16s> k16s[] = {{"kvriFilterMedianColor_16s_C3R", kvriFilterMedianColor_16s_C3R, 3},
                             {"kvriFilterMedianColor_16s_AC4R", kvriFilterMedianColor_16s_AC4R, 4}};
const Case<Kvr32f> k32f[] = {{"kvriFilterMedianColor_32f_C3R", kvriFilterMedianColor_32f_C3R, 3},
                             {"kvriFilterMedianColor_32f_AC4R", kvriFilterMedianColor_32f_AC4R, 4}};

// The brute force: window position k (row-major) of the R x R window of (x, y) whose summed
// distance to the others is least, the first among equal sums. Samples as exact numbers (the
// float samples are integers here, so every sum is exact in double).
template <class T> int brute_force(const Framed<T>& s, int x, int y, int R) {
  const int half = R / 2, n = R * R;
  std::vector<double> v(size_t(n) * 3);
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < 3; ++c) v[size_t(k) * 3 + size_t(c)] = double(s.get(x - half + k % R, y - half + k / R, c));
  int best = 0;
  double bestSum = 0;
  for (int k = 0; k < n; ++k) {
    double sum = 0;
    for (int j = 0; j < n; ++j)
      for (int c = 0; c < 3; ++c) sum += std::fabs(v[size_t(k) * 3 + size_t(c)] - v[size_t(j) * 3 + size_t(c)]);
    if (k == 0 || sum < bestSum) best = k, bestSum = sum;
  }
  return best;
}

template <class T> void expect_choice(const Case<T>& cs, Framed<T>& s, int R, int pad, const char* what) {
  const int w = s.w(), h = s.h(), half = R / 2;
  Image<T> d(w, h, cs.ch, pad);
  const std::vector<uint8_t> before = s.block();
  ASSERT_EQ(cs.fn(s.roi(), s.step(), d.roi(), d.step(), KvriSize{w, h}, R == 3 ? kvrMask3x3 : kvrMask5x5), kvrStatusOk) << cs.name;
  EXPECT_TRUE(d.check(3, [&](int x, int y, int c) {
    const int k = brute_force(s, x, y, R);
    return s.bits(x - half + k % R, y - half + k / R, c);
  })) << cs.name << " " << what << " " << R << "x" << R << " w " << w << " h " << h;
  EXPECT_EQ(s.block(), before) << cs.name;
}

// Images of random samples, of a few colours (many equal sums, so the first-position rule
// decides) and of the type's extremes.
template <class T> T sample(Gen& g, int kind, int x, int y, int c) {
  if (kind == 0) return kvrtest::spread<T>(x + 40, y + 40, c, int(g.below(1000)));
  if (kind == 1) {
    if (c > 2) return T(g.next());  // alpha
    static const int palette[4][3] = {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}, {3, 3, 3}};
    return T(palette[unsigned(x * 7 + y * 3 + 1000 + int(g.below(2))) % 4][c]);
  }
  const T ext[3] = {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(0)};
  return ext[g.below(3)];
}

TEST(FilterMedianColor, IntegersAreTheBruteForceChoice) {
  Gen g(31);
  for (int R : {3, 5})
    for (int kind = 0; kind < 3; ++kind)
      for (int w : {1, 2, 3, 7, 8, 9, 16, 31, 32, 33, 40, 70})
        for (int h : {1, 2}) {
          const int half = R / 2, pad = (w % 3) * 3, shift = w % 5;
          for (const auto& cs : k8u) {
            Framed<Kvr8u> s(w, h, cs.ch, half, half, half, half, pad, shift);
            s.fill([&](int x, int y, int c) { return sample<Kvr8u>(g, kind, x, y, c); });
            expect_choice(cs, s, R, pad, "8u");
          }
          for (const auto& cs : k16s) {
            Framed<Kvr16s> s(w, h, cs.ch, half, half, half, half, pad, shift);  // odd steps and addresses too
            s.fill([&](int x, int y, int c) { return sample<Kvr16s>(g, kind, x, y, c); });
            expect_choice(cs, s, R, pad, "16s");
          }
        }
  EXPECT_TRUE(kvrtest::x87_usable());
}

// Integer-valued floats: every distance and sum is exact, so the choice is the brute force's
// under any rounding and precision of the caller.
TEST(FilterMedianColor, IntegerValuedFloatsAreTheBruteForceChoice) {
  Gen g(32);
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwPrec24})
    for (int R : {3, 5})
      for (int kind = 0; kind < 2; ++kind)
        for (int w : {1, 2, 5, 9})
          for (const auto& cs : k32f) {
            const int half = R / 2;
            Framed<Kvr32f> s(w, 2, cs.ch, half, half, half, half, 4 * (w % 2), 0);
            s.fill([&](int x, int y, int c) { return float(kind ? sample<Kvr8u>(g, 1, x, y, c) : int(g.below(2001)) - 1000); });
            kvrtest::WithCw on(cw);
            expect_choice(cs, s, R, 4, "32f");
            EXPECT_TRUE(on.unchanged()) << cs.name;
          }
}

// The rule's own cases: one colour with a different centre yields the surrounding colour;
// three pixels each of (10,0,0), (0,10,0), (0,0,10) tie and the top-left wins; five of A beat
// four of B; the output is a window pixel, never a channel-wise median.
TEST(FilterMedianColor, WindowTable) {
  struct Row { int grid[9]; int want; };  // colour index per 3x3 position, the expected position
  const int colours[4][3] = {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}, {200, 100, 50}};
  const Row rows[] = {
      {{0, 0, 0, 0, 3, 0, 0, 0, 0}, 0},  // isolated centre removed: position 0 holds the colour
      {{0, 1, 2, 1, 2, 0, 2, 0, 1}, 0},  // all sums equal
      {{1, 0, 1, 0, 1, 0, 1, 0, 1}, 0},  // five of colour 1 win, the first of them is position 0
      {{0, 1, 0, 1, 0, 1, 0, 1, 0}, 0},
      {{3, 1, 3, 1, 3, 3, 1, 1, 3}, 0},
  };
  for (const Row& r : rows) {
    Framed<Kvr8u> s(1, 1, 3, 1, 1, 1, 1);
    s.fill([&](int x, int y, int c) { return Kvr8u(colours[r.grid[(y + 1) * 3 + x + 1]][c]); });
    Image<Kvr8u> d(1, 1, 3);
    ASSERT_EQ(kvriFilterMedianColor_8u_C3R(s.roi(), s.step(), d.roi(), d.step(), KvriSize{1, 1}, kvrMask3x3), kvrStatusOk);
    const int k = brute_force(s, 0, 0, 3);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(d.get(0, 0, c), colours[r.grid[k]][c]);
    EXPECT_EQ(colours[r.grid[k]][0], colours[r.grid[r.want]][0]);
  }
  // 16s: d((-32768, 0, 0), (32767, 0, 0)) counts 65535 in full: two of each and one between.
  Framed<Kvr16s> s(1, 1, 3, 1, 1, 1, 1);
  const Kvr16s vals[9] = {-32768, 32767, -32768, 32767, 0, 32767, -32768, 32767, -32768};
  s.fill([&](int x, int y, int c) { return Kvr16s(c == 0 ? vals[(y + 1) * 3 + x + 1] : 0); });
  Image<Kvr16s> d(1, 1, 3);
  ASSERT_EQ(kvriFilterMedianColor_16s_C3R(s.roi(), s.step(), d.roi(), d.step(), KvriSize{1, 1}, kvrMask3x3), kvrStatusOk);
  EXPECT_EQ(d.get(0, 0, 0), 0);  // the centre: 8 x 32767.5 on average beats 4 x 65535
}

// AC4: the source alpha never changes the choice (two sources differing only in alpha give the
// same output) and the destination alpha is kept (Image::check).
TEST(FilterMedianColor, AlphaTakesNoPart) {
  Gen g(33);
  for (int R : {3, 5}) {
    Framed<Kvr8u> a(13, 3, 4, 2, 2, 2, 2), b(13, 3, 4, 2, 2, 2, 2);
    a.fill([&](int x, int y, int c) { return c == 3 ? Kvr8u(g.next()) : sample<Kvr8u>(g, 1, x, y, c); });
    b.fill([&](int x, int y, int c) { return c == 3 ? Kvr8u(g.next()) : a.get(x, y, c); });
    Image<Kvr8u> da(13, 3, 4), db(13, 3, 4);
    const KvrMaskSize m = R == 3 ? kvrMask3x3 : kvrMask5x5;
    ASSERT_EQ(kvriFilterMedianColor_8u_AC4R(a.roi(), a.step(), da.roi(), da.step(), KvriSize{13, 3}, m), kvrStatusOk);
    ASSERT_EQ(kvriFilterMedianColor_8u_AC4R(b.roi(), b.step(), db.roi(), db.step(), KvriSize{13, 3}, m), kvrStatusOk);
    EXPECT_TRUE(db.check(3, [&](int x, int y, int c) { return da.get(x, y, c); }));
  }
}

// ---- 32f NaN and infinity ----------------------------------------------------------------------
// A window whose scores are all NaN yields position 7 (3x3) or 24 (5x5).
TEST(FilterMedianColor, AllNanWindowsYieldTheirFixedPosition) {
  for (int R : {3, 5}) {
    const int half = R / 2;
    Framed<Kvr32f> s(1, 1, 3, half, half, half, half);
    s.fill([&](int x, int y, int c) { return c == 1 ? std::nanf("") : float((y + half) * R + x + half); });
    Image<Kvr32f> d(1, 1, 3);
    ASSERT_EQ(kvriFilterMedianColor_32f_C3R(s.roi(), s.step(), d.roi(), d.step(), KvriSize{1, 1}, R == 3 ? kvrMask3x3 : kvrMask5x5), kvrStatusOk);
    EXPECT_EQ(d.get(0, 0, 0), float(R == 3 ? 7 : 24)) << R;
  }
}

// An infinity that has left the 5x5 window decides nothing: each later window's choice is the
// brute force's over its own finite pixels (carried scores would turn NaN when its distances are
// subtracted back out). An infinity inside a window makes its column's scores infinite.
TEST(FilterMedianColor, InfinityThatLeftDecidesNothing) {
  Gen g(34);
  for (const auto& cs : k32f) {
    const int w = 12, h = 2;
    Framed<Kvr32f> s(w, h, cs.ch, 2, 2, 2, 2);
    s.fill([&](int x, int y, int c) { return x == 0 && y == 0 && c == 0 ? INFINITY : float(int(g.below(200)) - 100); });
    Image<Kvr32f> d(w, h, cs.ch);
    ASSERT_EQ(cs.fn(s.roi(), s.step(), d.roi(), d.step(), KvriSize{w, h}, kvrMask5x5), kvrStatusOk);
    for (int y = 0; y < h; ++y)
      for (int x = 3; x < w; ++x) {
        const int k = brute_force(s, x, y, 5);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(d.get(x, y, c), s.get(x - 2 + k % 5, y - 2 + k / 5, c)) << cs.name << " " << x << "," << y;
      }
  }
}

// Only the colour samples of the window block are read (guard pages, fenced rows, odd steps,
// every address offset), only the destination's colour samples are written, the packed state
// is left empty.
template <class T, class Fill> void guarded(const Case<T>& cs, Fill fill) {
  kvrtest::Sweep sw;
  sw.maxWidth = 18;
  sw.maxHeight = 3;
  for (int R : {3, 5}) {
    const void* lastSrc = nullptr;  // the choice made at channel 0 of a pixel serves its other channels
    int lastX = -1, lastY = -1, best = 0;
    EXPECT_TRUE(kvrtest::window_sweep<T>(
        cs.ch, 3, kvrtest::Footprint::around(R / 2, R / 2), fill,
        [&](const T* s, int ss, T* d, int ds, KvriSize roi) { return cs.fn(s, ss, d, ds, roi, R == 3 ? kvrMask3x3 : kvrMask5x5); },
        [&](const kvrtest::WindowSource<T>& s, int x, int y, int c) {
          const int half = R / 2, n = R * R;
          if (c != 0 && &s == lastSrc && x == lastX && y == lastY) return s.at(x - half + best % R, y - half + best / R, c);
          lastSrc = &s, lastX = x, lastY = y, best = 0;
          double bestSum = 0;
          for (int k = 0; k < n; ++k) {
            double sum = 0;
            for (int j = 0; j < n; ++j)
              for (int cc = 0; cc < 3; ++cc)
                sum += std::fabs(double(s.at(x - half + k % R, y - half + k / R, cc)) - double(s.at(x - half + j % R, y - half + j / R, cc)));
            if (k == 0 || sum < bestSum) best = k, bestSum = sum;
          }
          return s.at(x - half + best % R, y - half + best / R, c);
        }, sw)) << cs.name << " " << R << "x" << R;
  }
}
TEST(FilterMedianColor, ReadsOnlyItsWindow) {
  for (const auto& cs : k8u) guarded(cs, [](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x + 9, y + 9, c); });
  for (const auto& cs : k16s) guarded(cs, [](int x, int y, int c) { return kvrtest::spread<Kvr16s>(x + 9, y + 9, c); });
  for (const auto& cs : k32f) guarded(cs, [](int x, int y, int c) { return float((x * 37 + y * 11 + c * 5) % 23) - 11.f; });
}

// ---- checks ----------------------------------------------------------------------------------
template <class T> void errors(const Case<T>& cs) {
  Framed<T> s(4, 2, cs.ch, 2, 2, 2, 2);
  const int ss = s.step(), ds = 4 * cs.ch * int(sizeof(T));
  struct Row { bool nullSrc, nullDst; int ss, ds; KvriSize roi; int mask; KvrStatus want; };
  const Row rows[] = {
      {true, false, ss, ds, {4, 2}, 33, kvrStatusNullPointer}, {false, true, ss, ds, {4, 2}, 31, kvrStatusNullPointer},
      {false, false, 0, ds, {0, 2}, 33, kvrStatusBadSize},     {false, false, ss, ds, {4, 0}, 55, kvrStatusBadSize},
      {false, false, 0, ds, {4, 2}, 31, kvrStatusBadStep},     {false, false, ss, 0, {4, 2}, 33, kvrStatusBadStep},
      {false, false, ss, ds, {4, 2}, 31, kvrStatusBadMaskSize}, {false, false, ss, ds, {4, 2}, 13, kvrStatusBadMaskSize},
      {false, false, ss, ds, {4, 2}, 15, kvrStatusBadMaskSize}, {false, false, ss, ds, {4, 2}, 51, kvrStatusBadMaskSize},
      {false, false, ss, ds, {4, 2}, 55, kvrStatusOk},
  };
  for (const Row& r : rows) {
    Image<T> d(4, 2, cs.ch);
    EXPECT_EQ(cs.fn(r.nullSrc ? nullptr : s.roi(), r.ss, r.nullDst ? nullptr : d.roi(), r.ds, r.roi, r.mask), r.want)
        << cs.name << " mask " << r.mask;
    if (r.want != kvrStatusOk) {
      EXPECT_TRUE(d.unchanged()) << cs.name;
    }
  }
}
TEST(FilterMedianColor, ChecksInOrder) {
  for (const auto& cs : k8u) errors(cs);
  for (const auto& cs : k16s) errors(cs);
  for (const auto& cs : k32f) errors(cs);
  EXPECT_TRUE(kvrtest::x87_usable());
}

}  // namespace
