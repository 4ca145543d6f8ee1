// tests/kvri/filters/FilterBox_test.cpp: kvriFilterBox_* and its drivers (kvri/filters/FilterBox.cpp).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "kvri.h"
#include "kvri/filters/box.h"
#include "support/alloc_fail.h"
#include "support/bordered.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/offsets.h"
#include "support/targets.h"

using kvrtest::Bordered;
using kvrtest::GuardPage;
using kvrtest::Image;
using kvrtest::Margins;

namespace {

static_assert(LDBL_MANT_DIG == 64, "the models use x87 extended precision");

template <class T> using Fn = KvrStatus (*)(const T*, int, T*, int, KvriSize, KvriSize, KvriPoint);
template <class T> using FnI = KvrStatus (*)(T*, int, KvriSize, KvriSize, KvriPoint);
template <class T> struct Case {
  const char* name;
  Fn<T> fn;
  FnI<T> fi;
  int P;
  bool direct33;  // the 3x3 mask takes the direct (x 455 >> 12) path
};
const Case<Kvr8u> k8u[] = {{"8u_C1R", kvriFilterBox_8u_C1R, nullptr, 1, false},
                           {"8u_C3R", kvriFilterBox_8u_C3R, nullptr, 3, true},
                           {"8u_AC4R", kvriFilterBox_8u_AC4R, nullptr, 4, false},
                           {"8u_C1IR", nullptr, kvriFilterBox_8u_C1IR, 1, true},
                           {"8u_C3IR", nullptr, kvriFilterBox_8u_C3IR, 3, true},
                           {"8u_AC4IR", nullptr, kvriFilterBox_8u_AC4IR, 4, true}};
const Case<Kvr16s> k16s[] = {{"16s_C1R", kvriFilterBox_16s_C1R, nullptr, 1, false},
                             {"16s_C3R", kvriFilterBox_16s_C3R, nullptr, 3, false},
                             {"16s_AC4R", kvriFilterBox_16s_AC4R, nullptr, 4, false},
                             {"16s_C1IR", nullptr, kvriFilterBox_16s_C1IR, 1, false},
                             {"16s_C3IR", nullptr, kvriFilterBox_16s_C3IR, 3, false},
                             {"16s_AC4IR", nullptr, kvriFilterBox_16s_AC4IR, 4, false}};
const Case<Kvr32f> k32f[] = {{"32f_C1R", kvriFilterBox_32f_C1R, nullptr, 1, false},
                             {"32f_C3R", kvriFilterBox_32f_C3R, nullptr, 3, false},
                             {"32f_AC4R", kvriFilterBox_32f_AC4R, nullptr, 4, false},
                             {"32f_C1IR", nullptr, kvriFilterBox_32f_C1IR, 1, false},
                             {"32f_C3IR", nullptr, kvriFilterBox_32f_C3IR, 3, false},
                             {"32f_AC4IR", nullptr, kvriFilterBox_32f_AC4IR, 4, false}};

struct Mask {
  int w, h, ax, ay;
};
Margins margins(const Mask& m) { return {m.ax, m.ay, m.w - 1 - m.ax, m.h - 1 - m.ay}; }

// ---- models ----------------------------------------------------------------------------------------
// The 8u fixed point from its definition: x the integer part of r * 2^32 (r = 1/A rounded to
// single), normalised to bit 31; mul its top eight bits rounded half up, carry kept.
void model_shift(int64_t area, int* shift, int* mul) {
  const float r = float(1.0L / (long double)area);
  uint64_t x = uint64_t(std::floor((long double)r * 4294967296.0L));
  int n = 0;
  while (!(x & 0x80000000u)) x <<= 1, ++n;
  *mul = int((x + (1u << 23)) >> 24);
  *shift = n + 8;
}
// window_sum: the sum over the window of output (x, y), channel c, of v(sample).
template <class T, class S, class V> long double window_sum(const S& src, int x, int y, int c, const Mask& m, V v) {
  long double s = 0;
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) s += v(src.get(x - m.ax + i, y - m.ay + j, c));
  return s;
}
template <class S> Kvr8u model8u(const S& src, int x, int y, int c, const Mask& m, bool direct33) {
  const uint64_t s = uint64_t(window_sum<Kvr8u>(src, x, y, c, m, [](Kvr8u v) { return (long double)v; }));
  if (direct33 && m.w == 3 && m.h == 3) return Kvr8u((s * 455) >> 12);
  int shift, mul;
  model_shift(int64_t(m.w) * m.h, &shift, &mul);
  return Kvr8u((s * uint64_t(mul)) >> shift);
}
template <class S> Kvr16s model16s(const S& src, int x, int y, int c, const Mask& m) {
  const long double b = window_sum<Kvr16s>(src, x, y, c, m, [](Kvr16s v) { return (long double)v + 32768.0L; });
  const float r = float(1.0L / ((long double)m.w * m.h));
  const long double v = std::rint(b * (long double)r + (long double)(-0.49999)) - 32768.0L;
  return Kvr16s(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}
// The 32f running sums are exact up to float rounding of the column sums: the true mean within
// a few units in the last place of the window's largest magnitude.
template <class S> ::testing::AssertionResult near32f(const S& src, int x, int y, int c, const Mask& m, float got) {
  const long double want = window_sum<Kvr32f>(src, x, y, c, m, [](float v) { return (long double)v; }) / ((long double)m.w * m.h);
  const long double big = window_sum<Kvr32f>(src, x, y, c, m, [](float v) { return (long double)std::fabs(v); });
  if (std::fabs((long double)got - want) <= big * 1e-6L + 1e-30L) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << x << ", " << y << ", " << c << ") got " << got << " want " << double(want);
}

template <class T> T random_value(std::mt19937& g) {
  if constexpr (std::is_same_v<T, Kvr32f>) return std::ldexp(float(int32_t(g() >> 8) - (1 << 23)) / float(1 << 23), int(g() % 9) - 4);
  else if constexpr (std::is_same_v<T, Kvr8u>) return (g() & 7) == 0 ? T((g() & 1) * 255) : T(g());
  else return (g() & 7) == 0 ? T((g() & 1) ? 32767 : -32768) : T(g());
}

// run: the form on a w x h ROI in a bordered random source (AC4 alpha a marker that must not
// count and, in place, must not change); the out-of-place destination has canaries. expect(src
// before the call, x, y, c, got) checks one output.
template <class T, class Expect>
::testing::AssertionResult run(const Case<T>& cs, int w, int h, const Mask& m, uint32_t seed, Expect expect,
                               GuardPage::Side side = GuardPage::Side::End) {
  std::mt19937 g(seed);
  const int C = cs.P == 1 ? 1 : 3;
  Bordered<T> src(w, h, cs.P, margins(m), side, int(seed % 2) * 3 * int(sizeof(T)), C);
  Bordered<T> before(w, h, cs.P, margins(m), side, int(seed % 2) * 3 * int(sizeof(T)), C);
  src.fill([&](int, int, int c) { return c == 3 ? T(77) : random_value<T>(g); });
  before.fill([&](int x, int y, int c) { return src.get(x, y, c); });
  if (cs.fn) {
    Image<T> dst(w, h, cs.P, int(seed % 3) * int(sizeof(T)));
    const KvrStatus st = cs.fn(src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, {m.w, m.h}, {m.ax, m.ay});
    if (st != kvrStatusOk) return ::testing::AssertionFailure() << "status " << st;
    ::testing::AssertionResult bad = ::testing::AssertionSuccess();
    auto ok = dst.check(C, [&](int x, int y, int c) {
      const T got = dst.get(x, y, c);
      auto r = expect(before, x, y, c, got);
      if (!r && bad) bad = r;
      return got;
    });
    if (!bad) return bad;
    return ok;
  }
  const KvrStatus st = cs.fi(src.roi(), src.step(), {w, h}, {m.w, m.h}, {m.ax, m.ay});
  if (st != kvrStatusOk) return ::testing::AssertionFailure() << "status " << st;
  const Margins mg = margins(m);
  for (int y = -mg.top; y < h + mg.bottom; ++y)
    for (int x = -mg.left; x < w + mg.right; ++x)
      for (int c = 0; c < cs.P; ++c) {
        if (!src.present(x, y, c)) continue;
        const bool inside = x >= 0 && x < w && y >= 0 && y < h && c < C;
        if (inside) {
          auto r = expect(before, x, y, c, src.get(x, y, c));
          if (!r) return r;
        } else {
          const T a = src.get(x, y, c), b = before.get(x, y, c);
          if (std::memcmp(&a, &b, sizeof(T)) != 0)
            return ::testing::AssertionFailure() << "sample (" << x << ", " << y << ", " << c << ") outside the ROI changed";
        }
      }
  return ::testing::AssertionSuccess();
}

const Mask kMasks[] = {{2, 2, 0, 0}, {2, 2, 1, 1}, {3, 3, 1, 1}, {3, 3, 0, 2}, {3, 3, 2, 0}, {5, 3, 4, 1},
                       {2, 7, 1, 6}, {7, 7, 3, 3}, {4, 9, 0, 0}, {15, 15, 7, 7}};

// 8u and 16s: every output equals the exact integer model with the specified reciprocal, for
// every form, mask, anchor and a few widths and heights.
TEST(FilterBox, IntegersMatchExactModel) {
  uint32_t seed = 1;
  for (const Mask& m : kMasks)
    for (int w : {1, 3, 8, 17})
      for (int h : {1, 2, 5}) {
        for (const Case<Kvr8u>& cs : k8u)
          EXPECT_TRUE(run(cs, w, h, m, seed++, [&](const Bordered<Kvr8u>& s, int x, int y, int c, Kvr8u got) {
            const Kvr8u want = model8u(s, x, y, c, m, cs.direct33);
            return got == want ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << "(" << x << ", " << y << ", " << c << ") " << +got << " want " << +want;
          })) << cs.name << " mask " << m.w << "x" << m.h << " (" << m.ax << ", " << m.ay << ") " << w << "x" << h;
        for (const Case<Kvr16s>& cs : k16s)
          EXPECT_TRUE(run(cs, w, h, m, seed++, [&](const Bordered<Kvr16s>& s, int x, int y, int c, Kvr16s got) {
            const Kvr16s want = model16s(s, x, y, c, m);
            return got == want ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << "(" << x << ", " << y << ", " << c << ") " << got << " want " << want;
          })) << cs.name << " mask " << m.w << "x" << m.h << " (" << m.ax << ", " << m.ay << ") " << w << "x" << h;
      }
}

// Wide rows on every compiled target: the packed window sums (summed directly for narrow masks,
// by running sums of row segments for wide ones), means and column moves against the exact
// model, over several stretches and ragged tails, random and flat extreme images (the 8u
// narrow-sum bound at areas 128 and 129, 16s raised sums near 2^31), and the 16s means under
// each rounding of the caller's word.
template <class T> struct Integral {
  // sums of the present samples of one channel over rows [y0, y1) and columns [x0, x1).
  std::vector<int64_t> t;
  int cols, left, top;
  Integral(const Bordered<T>& s, int w, int h, int c, int64_t raise) {
    const Margins& m = s.margins();
    cols = m.left + w + m.right + 1, left = m.left, top = m.top;
    const int rows = m.top + h + m.bottom + 1;
    t.assign(size_t(cols) * size_t(rows), 0);
    for (int y = 1; y < rows; ++y)
      for (int x = 1; x < cols; ++x)
        t[size_t(y) * cols + x] = int64_t(s.get(x - 1 - left, y - 1 - top, c)) + raise + t[size_t(y - 1) * cols + x] +
                                  t[size_t(y) * cols + x - 1] - t[size_t(y - 1) * cols + x - 1];
  }
  int64_t window(int x, int y, const Mask& m) const {
    const int x0 = x - m.ax + left, y0 = y - m.ay + top, x1 = x0 + m.w, y1 = y0 + m.h;
    return t[size_t(y1) * cols + x1] - t[size_t(y0) * cols + x1] - t[size_t(y1) * cols + x0] + t[size_t(y0) * cols + x0];
  }
};
template <class T, size_t N> void wide_rows(const Case<T> (&cases)[N], unsigned cw) {
  struct Shape { Mask m; int w; };
  const Shape shapes[] = {{{3, 3, 1, 1}, 1100}, {{5, 2, 4, 0}, 77},   {{6, 3, 2, 1}, 1037}, {{15, 4, 7, 3}, 1100},
                          {{16, 8, 0, 7}, 515}, {{43, 3, 21, 1}, 300}, {{33, 2, 32, 1}, 64},  {{181, 181, 90, 90}, 70}};
  uint32_t seed = 77;
  for (const Case<T>& cs : cases)
    for (const Shape& sh : shapes)
      for (int flat = 0; flat < 3; ++flat) {
        const Mask& m = sh.m;
        const int w = sh.w, h = m.h > 8 ? 1 : 3, C = cs.P == 1 ? 1 : 3;
        if (m.h > 8 && flat == 0) continue;
        std::mt19937 g(seed++);
        const T hi = std::is_same_v<T, Kvr8u> ? T(255) : T(32767);
        Bordered<T> src(w, h, cs.P, margins(m)), before(w, h, cs.P, margins(m));
        src.fill([&](int, int, int c) { return c == 3 ? T(5) : flat == 1 ? hi : flat == 2 ? T(~hi) : random_value<T>(g); });
        before.fill([&](int x, int y, int c) { return src.get(x, y, c); });
        const int64_t raise = std::is_same_v<T, Kvr8u> ? 0 : 32768;
        std::vector<Integral<T>> sums;
        for (int c = 0; c < C; ++c) sums.emplace_back(before, w, h, c, raise);
        auto want = [&](int x, int y, int c) -> T {
          const int64_t s = sums[size_t(c)].window(x, y, m);
          if constexpr (std::is_same_v<T, Kvr8u>) {
            if (cs.direct33 && m.w == 3 && m.h == 3) return T((s * 455) >> 12);
            int shift, mul;
            model_shift(int64_t(m.w) * m.h, &shift, &mul);
            return T((uint64_t(s) * uint64_t(mul)) >> shift);
          } else {
            const float r = float(1.0L / ((long double)m.w * m.h));
            const long double v = std::rint((long double)s * (long double)r + (long double)(-0.49999)) - 32768.0L;
            return T(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
          }
        };
        kvrtest::for_each_target([&] {
          kvrtest::WithCw fpu(cw);
          Bordered<T> in(w, h, cs.P, margins(m));
          in.fill([&](int x, int y, int c) { return before.get(x, y, c); });
          Image<T> dst(w, h, cs.P);
          bool ok = true;
          if (cs.fn) {
            ASSERT_EQ(cs.fn(in.roi(), in.step(), dst.roi(), dst.step(), {w, h}, {m.w, m.h}, {m.ax, m.ay}), 0);
          } else {
            ASSERT_EQ(cs.fi(in.roi(), in.step(), {w, h}, {m.w, m.h}, {m.ax, m.ay}), 0);
          }
          for (int y = 0; y < h && ok; ++y)
            for (int x = 0; x < w && ok; ++x)
              for (int c = 0; c < C && ok; ++c) {
                const T got = cs.fn ? dst.get(x, y, c) : in.get(x, y, c);
                ok = got == want(x, y, c);
                EXPECT_TRUE(ok) << cs.name << " mask " << m.w << "x" << m.h << " width " << w << " flat " << flat
                                << " at (" << x << ", " << y << ", " << c << "): " << +got << " want " << +want(x, y, c);
              }
          if (cs.fn) {
            EXPECT_TRUE(dst.check(C, [&](int x, int y, int c) { return dst.get(x, y, c); })) << cs.name;
          }
          if (cs.P == 4) {
            for (int y = 0; y < h; ++y)
              for (int x = 0; x < w; ++x) ASSERT_EQ(in.get(x, y, 3), T(5)) << cs.name;
          }
        });
      }
}
TEST(FilterBox, WideRowsOnEveryTarget) {
  wide_rows(k8u, kvrtest::kCwDefault);
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown}) wide_rows(k16s, cw);
}

// 16s under rounding toward zero and upward: the model under the same word; the word is kept.
TEST(FilterBox, Int16FollowsCallersRounding) {
  for (unsigned cw : {kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown}) {
    kvrtest::WithCw fpu(cw);
    uint32_t seed = 500;
    for (const Mask& m : kMasks)
      for (const Case<Kvr16s>& cs : k16s)
        EXPECT_TRUE(run(cs, 9, 3, m, seed++, [&](const Bordered<Kvr16s>& s, int x, int y, int c, Kvr16s got) {
          return got == model16s(s, x, y, c, m) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << got;
        })) << cs.name << " cw " << std::hex << cw;
    EXPECT_TRUE(fpu.unchanged());
  }
}

// 16s means under a 64-bit precision word with every exception masked are formed in exact
// integer arithmetic; a word with the denormal exception unmasked (no operand here is one)
// keeps them on the x87 unit. Both give the same values under each rounding mode, large raised
// sums and masks up to 32768 pixels included.
TEST(FilterBox, Int16MeansExactAndOnX87Agree) {
  std::mt19937 g(13);
  for (unsigned rc : {0x0000u, 0x0400u, 0x0800u, 0x0C00u})
    for (const Mask& m : {Mask{3, 3, 1, 1}, Mask{5, 5, 2, 2}, Mask{7, 3, 0, 2}, Mask{16, 16, 8, 8}, Mask{181, 181, 90, 90}}) {
      const int w = 37, h = 3;
      Bordered<Kvr16s> src(w, h, 3, margins(m));
      const int flat = int(g() % 3);
      src.fill([&](int, int, int) { return flat == 0 ? Kvr16s(-32768) : flat == 1 ? Kvr16s(32767) : Kvr16s(g()); });
      Image<Kvr16s> a(w, h, 3), b(w, h, 3);
      {
        kvrtest::WithCw fpu(0x037F | rc);
        ASSERT_EQ(kvriFilterBox_16s_C3R(src.roi(), src.step(), a.roi(), a.step(), {w, h}, {m.w, m.h}, {m.ax, m.ay}), 0);
      }
      {
        kvrtest::WithCw fpu(0x037D | rc);
        ASSERT_EQ(kvriFilterBox_16s_C3R(src.roi(), src.step(), b.roi(), b.step(), {w, h}, {m.w, m.h}, {m.ax, m.ay}), 0);
      }
      EXPECT_TRUE(a.check(3, [&](int x, int y, int c) { return b.get(x, y, c); })) << "rc " << rc << " mask " << m.w;
    }
}

// 32f: the mean within float rounding of the running sums.
TEST(FilterBox, FloatsMatchTheMean) {
  uint32_t seed = 900;
  for (const Mask& m : kMasks)
    for (int w : {1, 4, 13})
      for (const Case<Kvr32f>& cs : k32f)
        EXPECT_TRUE(run(cs, w, 4, m, seed++, [&](const Bordered<Kvr32f>& s, int x, int y, int c, float got) {
          return near32f(s, x, y, c, m, got);
        })) << cs.name << " mask " << m.w << "x" << m.h << " width " << w;
}

// The fixed point: the reciprocals of common areas and of the areas whose rounding carries
// into mul = 256; every area from 4 to 65536 against the model.
TEST(FilterBox, ShiftIntTable) {
  struct Row { int area, mul, shift; };
  const Row rows[] = {{4, 128, 9},    {9, 228, 11},   {14, 146, 11},  {15, 137, 11},  {16, 128, 11}, {25, 164, 12},
                      {49, 167, 13},  {81, 202, 14},  {121, 135, 14}, {225, 146, 15}, {513, 256, 17}, {1025, 256, 18},
                      {1026, 256, 18}, {2049, 256, 19}, {2050, 256, 19}, {2051, 256, 19}, {2052, 256, 19}};
  for (const Row& r : rows) {
    int shift = 0, mul = 0;
    kvr::get_shift_int(float(1.0L / r.area), &shift, &mul);
    EXPECT_EQ(mul, r.mul) << r.area;
    EXPECT_EQ(shift, r.shift) << r.area;
  }
  int shift = 0, mul = 0;
  kvr::get_shift_int(1.0f, &shift, &mul);
  EXPECT_EQ(mul, 256);
  EXPECT_EQ(shift, 8);
  for (int a = 4; a <= 65536; ++a) {
    int ms, mm;
    model_shift(a, &ms, &mm);
    kvr::get_shift_int(float(1.0L / a), &shift, &mul);
    ASSERT_TRUE(mul == mm && shift == ms) << a;
  }
}

// Flat images: the 3x3 direct path against the general path, the reciprocal's floor, and the
// 16s edges.
TEST(FilterBox, FlatImages) {
  auto flat8u = [](const Case<Kvr8u>& cs, Mask m, Kvr8u v) {
    Bordered<Kvr8u> src(4, 3, cs.P, margins(m));
    src.fill([&](int, int, int) { return v; });
    Image<Kvr8u> dst(4, 3, cs.P);
    if (cs.fn) {
      EXPECT_EQ(cs.fn(src.roi(), src.step(), dst.roi(), dst.step(), {4, 3}, {m.w, m.h}, {m.ax, m.ay}), 0);
    } else {
      EXPECT_EQ(cs.fi(src.roi(), src.step(), {4, 3}, {m.w, m.h}, {m.ax, m.ay}), 0);
    }
    return cs.fn ? dst.get(3, 2, 0) : src.get(3, 2, 0);
  };
  struct Row { Mask m; Kvr8u v, general, direct; };
  const Row rows[] = {{{3, 3, 1, 1}, 100, 100, 99}, {{3, 3, 1, 1}, 255, 255, 254}, {{3, 3, 0, 0}, 1, 1, 0},
                      {{7, 7, 3, 3}, 100, 99, 99},  {{5, 5, 2, 2}, 100, 100, 100}, {{27, 19, 13, 9}, 255, 255, 255},
                      {{2, 7, 0, 0}, 9, 8, 8},      {{11, 11, 5, 5}, 50, 49, 49}};
  for (const Row& r : rows)
    for (const Case<Kvr8u>& cs : k8u)
      EXPECT_EQ(flat8u(cs, r.m, r.v), cs.direct33 ? r.direct : r.general) << cs.name << " " << r.m.w << "x" << r.m.h << " " << +r.v;
  auto flat16s = [](Mask m, Kvr16s v) {
    Bordered<Kvr16s> src(2, 2, 1, margins(m));
    src.fill([&](int, int, int) { return v; });
    Kvr16s d[4] = {};
    EXPECT_EQ(kvriFilterBox_16s_C1R(src.roi(), src.step(), d, 4, {2, 2}, {m.w, m.h}, {m.ax, m.ay}), 0);
    return d[3];
  };
  EXPECT_EQ(flat16s({3, 3, 1, 1}, 1234), 1234);
  EXPECT_EQ(flat16s({3, 3, 1, 1}, -32768), -32768);
  EXPECT_EQ(flat16s({5, 5, 2, 2}, 0), -1);
  EXPECT_EQ(flat16s({5, 5, 2, 2}, 32767), 32766);
  EXPECT_EQ(flat16s({5, 5, 2, 2}, -32768), -32768);
  // Under rounding down a flat -32768 stays -32768 (its low 16 bits would read 32767).
  kvrtest::WithCw fpu(kvrtest::kCwDown);
  EXPECT_EQ(flat16s({5, 5, 2, 2}, -32768), -32768);
  EXPECT_EQ(flat16s({3, 3, 1, 1}, -32768), -32768);
  // 2x2 over -1, 0, 0, 0: the mean -0.25 gives -1.
  const Kvr16s q[4] = {-1, 0, 0, 0};
  Kvr16s d = 5;
  kvrtest::WithCw nearest(kvrtest::kCwDefault);
  EXPECT_EQ(kvriFilterBox_16s_C1R(q, 4, &d, 2, {1, 1}, {2, 2}, {0, 0}), 0);
  EXPECT_EQ(d, -1);
}

// In place equals out of place for every type, layout, mask and anchor, at every height from 1
// to 2 * ay + 1 (the rows held back and copied at the end included).
template <class T, size_t N> void inplace_table(const Case<T> (&cases)[N]) {
  for (size_t i = 0; i < N / 2; ++i) {
    const Case<T>& out = cases[i];
    const Case<T>& in = cases[i + N / 2];
    for (const Mask& m : kMasks)
      for (int h = 1; h <= 2 * m.ay + 1; ++h) {
        std::mt19937 g(uint32_t(h * 31 + m.w));
        const int w = 6, C = out.P == 1 ? 1 : 3;
        Bordered<T> a(w, h, out.P, margins(m)), b(w, h, out.P, margins(m));
        a.fill([&](int, int, int c) { return c == 3 ? T(9) : random_value<T>(g); });
        b.fill([&](int x, int y, int c) { return a.get(x, y, c); });
        // The 8u in-place forms take the direct path for 3x3, as C3R does; compare with it.
        const bool direct = std::is_same_v<T, Kvr8u> && m.w == 3 && m.h == 3;
        Image<T> dst(w, h, out.P);
        KvrStatus st;
        if (direct) st = kvr::ownBlur_8u_33(reinterpret_cast<const Kvr8u*>(a.roi()), a.step(), reinterpret_cast<Kvr8u*>(dst.roi()), dst.step(), w, h, m.ax, m.ay, out.P);
        else st = out.fn(a.roi(), a.step(), dst.roi(), dst.step(), {w, h}, {m.w, m.h}, {m.ax, m.ay});
        ASSERT_EQ(st, 0);
        ASSERT_EQ(in.fi(b.roi(), b.step(), {w, h}, {m.w, m.h}, {m.ax, m.ay}), 0);
        EXPECT_TRUE(dst.check(C, [&](int x, int y, int c) { return b.get(x, y, c); }))
            << in.name << " mask " << m.w << "x" << m.h << " (" << m.ax << ", " << m.ay << ") height " << h;
        if (out.P == 4) {
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(b.get(x, y, 3), T(9)) << in.name;
        }
      }
  }
}
TEST(FilterBox, InPlaceEqualsOutOfPlace) {
  inplace_table(k8u);
  inplace_table(k16s);
  inplace_table(k32f);
}

// The read footprint: the source is exactly the window region (AC4: ending at the last pixel's
// colour), flush against a guard page after its last byte and before its first.
TEST(FilterBox, ReadsOnlyTheWindows) {
  for (GuardPage::Side side : {GuardPage::Side::End, GuardPage::Side::Start})
    for (const Mask& m : {Mask{3, 3, 0, 0}, Mask{3, 3, 2, 2}, Mask{4, 2, 1, 0}, Mask{2, 5, 1, 4}}) {
      for (const Case<Kvr8u>& cs : k8u)
        EXPECT_TRUE(run(cs, 5, 3, m, 3, [&](const Bordered<Kvr8u>& s, int x, int y, int c, Kvr8u got) {
          return got == model8u(s, x, y, c, m, cs.direct33) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
        }, side)) << cs.name;
      for (const Case<Kvr16s>& cs : k16s)
        EXPECT_TRUE(run(cs, 5, 3, m, 4, [&](const Bordered<Kvr16s>& s, int x, int y, int c, Kvr16s got) {
          return got == model16s(s, x, y, c, m) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
        }, side)) << cs.name;
      for (const Case<Kvr32f>& cs : k32f)
        EXPECT_TRUE(run(cs, 5, 3, m, 5, [&](const Bordered<Kvr32f>& s, int x, int y, int c, float got) {
          return near32f(s, x, y, c, m, got);
        }, side)) << cs.name;
    }
}

// An infinity leaves the running sums once its windows are past: outputs whose windows hold only
// finite values stay finite (and near the mean), the others are infinite.
TEST(FilterBox, InfinityStaysInItsWindows) {
  const Mask m{3, 3, 1, 1};
  for (const Case<Kvr32f>& cs : k32f) {
    const int w = 9, h = 8, C = cs.P == 1 ? 1 : 3;
    Bordered<Kvr32f> src(w, h, cs.P, margins(m)), before(w, h, cs.P, margins(m));
    std::mt19937 g(4);
    src.fill([&](int x, int y, int) { return x == 2 && y == 2 ? INFINITY : random_value<Kvr32f>(g); });
    before.fill([&](int x, int y, int c) { return src.get(x, y, c); });
    Image<Kvr32f> dst(w, h, cs.P);
    if (cs.fn) {
      ASSERT_EQ(cs.fn(src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, {3, 3}, {1, 1}), 0);
    } else {
      ASSERT_EQ(cs.fi(src.roi(), src.step(), {w, h}, {3, 3}, {1, 1}), 0);
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < C; ++c) {
          const float v = cs.fn ? dst.get(x, y, c) : src.get(x, y, c);
          if (std::abs(x - 2) <= 1 && std::abs(y - 2) <= 1) {
            EXPECT_TRUE(std::isinf(v)) << cs.name << x << y << c;
          } else {
            EXPECT_TRUE(near32f(before, x, y, c, m, v)) << cs.name;
          }
        }
  }
}

// Masks beyond the 32-bit sums give the formulas' true values (8u area 90000, 16s 40000).
TEST(FilterBox, LargeMasks) {
  const Mask m8{300, 300, 150, 150};
  Bordered<Kvr8u> s8(2, 1, 1, margins(m8));
  s8.fill([](int x, int y, int) { return Kvr8u(255 - ((x + y) & 1)); });
  Kvr8u d8[2] = {};
  ASSERT_EQ(kvriFilterBox_8u_C1R(s8.roi(), s8.step(), d8, 2, {2, 1}, {m8.w, m8.h}, {m8.ax, m8.ay}), 0);
  EXPECT_EQ(d8[0], model8u(s8, 0, 0, 0, m8, false));
  EXPECT_GE(d8[0], 253);
  const Mask m16{200, 200, 0, 0};
  Bordered<Kvr16s> s16(1, 1, 1, margins(m16));
  s16.fill([](int, int, int) { return Kvr16s(32767); });
  Kvr16s d16 = 0;
  ASSERT_EQ(kvriFilterBox_16s_C1R(s16.roi(), s16.step(), &d16, 2, {1, 1}, {m16.w, m16.h}, {0, 0}), 0);
  EXPECT_EQ(d16, model16s(s16, 0, 0, 0, m16));
  EXPECT_GE(d16, 32766);
}

// Checks: -8, -14 before -6, -33 for a side below 2, -34 for an anchor outside the mask.
TEST(FilterBox, ChecksInOrder) {
  Kvr8u buf[64] = {}, d[16] = {};
  struct Row { Kvr8u* s; int ss; Kvr8u* d; int ds; KvriSize roi, mask; KvriPoint a; KvrStatus want; };
  const Row rows[] = {{nullptr, 0, d, 4, {0, 0}, {3, 3}, {1, 1}, kvrStatusNullPointer},
                      {buf + 9, 8, nullptr, 4, {1, 1}, {3, 3}, {1, 1}, kvrStatusNullPointer},
                      {buf + 9, 0, d, 4, {0, 1}, {3, 3}, {1, 1}, kvrStatusBadStep},
                      {buf + 9, 8, d, 0, {1, 1}, {1, 3}, {1, 1}, kvrStatusBadStep},
                      {buf + 9, 8, d, 4, {0, 1}, {1, 1}, {9, 9}, kvrStatusBadSize},
                      {buf + 9, 8, d, 4, {1, -1}, {3, 3}, {1, 1}, kvrStatusBadSize},
                      {buf + 9, 8, d, 4, {1, 1}, {1, 5}, {9, 9}, kvrStatusBadMaskSize},
                      {buf + 9, 8, d, 4, {1, 1}, {5, 1}, {0, 0}, kvrStatusBadMaskSize},
                      {buf + 9, 8, d, 4, {1, 1}, {3, 3}, {3, 0}, kvrStatusBadAnchor},
                      {buf + 9, 8, d, 4, {1, 1}, {3, 3}, {0, -1}, kvrStatusBadAnchor},
                      {buf + 9, 8, d, 4, {1, 1}, {3, 3}, {0, 3}, kvrStatusBadAnchor}};
  for (const Row& r : rows) EXPECT_EQ(kvriFilterBox_8u_C1R(r.s, r.ss, r.d, r.ds, r.roi, r.mask, r.a), r.want);
  EXPECT_EQ(kvriFilterBox_32f_AC4IR(nullptr, 0, {0, 0}, {1, 1}, {0, 0}), kvrStatusNullPointer);
  EXPECT_EQ(kvriFilterBox_16s_C3IR(reinterpret_cast<Kvr16s*>(buf) + 9, 0, {0, 0}, {1, 1}, {0, 0}), kvrStatusBadStep);
  EXPECT_EQ(kvriFilterBox_8u_C1IR(buf + 9, 8, {1, 0}, {1, 1}, {0, 0}), kvrStatusBadSize);
  EXPECT_EQ(kvriFilterBox_8u_C1IR(buf + 9, 8, {1, 1}, {2, 1}, {5, 5}), kvrStatusBadMaskSize);
  EXPECT_EQ(kvriFilterBox_8u_C1IR(buf + 9, 8, {1, 1}, {2, 2}, {2, 0}), kvrStatusBadAnchor);
  EXPECT_EQ(d[0], 0);
}

// A refused block: -9 and nothing written, whichever of a driver's blocks is refused.
TEST(FilterBox, ReportsARefusedBlock) {
  Bordered<Kvr8u> s8(4, 4, 4, margins({5, 5, 2, 2}));
  s8.fill([](int x, int y, int c) { return Kvr8u(x + 4 * y + 16 * c); });
  Bordered<Kvr32f> s32(4, 4, 1, margins({5, 5, 2, 2}));
  s32.fill([](int x, int y, int) { return float(x - y); });
  Image<Kvr8u> d8(4, 4, 4);
  Image<Kvr32f> d32(4, 4, 1);
  struct Call { int blocks; std::function<KvrStatus()> f; };
  const Call calls[] = {
      {3, [&] { return kvriFilterBox_8u_AC4IR(s8.roi(), s8.step(), {4, 4}, {5, 5}, {2, 2}); }},
      {2, [&] { return kvriFilterBox_8u_C3IR(s8.roi(), s8.step(), {4, 4}, {3, 3}, {1, 1}); }},
      {3, [&] { return kvriFilterBox_32f_C1IR(s32.roi(), s32.step(), {4, 4}, {5, 5}, {2, 2}); }},
      {1, [&] { return kvriFilterBox_8u_AC4R(s8.roi(), s8.step(), d8.roi(), d8.step(), {4, 4}, {5, 5}, {2, 2}); }},
      {1, [&] { return kvriFilterBox_32f_C1R(s32.roi(), s32.step(), d32.roi(), d32.step(), {4, 4}, {5, 5}, {2, 2}); }}};
  for (const Call& c : calls)
    for (int skip = 0; skip < c.blocks; ++skip) {
      kvrtest::FailAllocs fail(skip);
      EXPECT_EQ(c.f(), kvrStatusOutOfMemory) << skip;
    }
  {
    kvrtest::FailAllocs fail;  // the direct 3x3 path needs no memory
    EXPECT_EQ(kvriFilterBox_8u_C3R(s8.roi(), s8.step(), d8.roi(), d8.step(), {4, 4}, {3, 3}, {1, 1}), kvrStatusOk);
  }
  EXPECT_TRUE(d32.unchanged());
  for (int y = -2; y < 6; ++y)
    for (int x = -2; x < 6; ++x) {
      EXPECT_EQ(s32.get(x, y, 0), float(x - y));
      for (int c = 0; c < 4; ++c) EXPECT_EQ(s8.get(x, y, c), Kvr8u(x + 4 * y + 16 * c));
    }
}

// 16-bit images at odd addresses (source rows, destination rows, the in-place image) give the
// bytes of aligned ones: samples are moved at any address.
TEST(FilterBox, Int16AtOddAddresses) {
  const int w = 9, h = 7, mw = 4, mh = 3, ax = 1, ay = 2;
  for (const Case<Kvr16s>& cs : k16s) {
    const int step = (w + mw - 1) * cs.P * 2 + 6, dstep = w * cs.P * 2 + 4;
    const auto src = kvrtest::some_bytes(size_t(step) * (h + mh - 1), 7);
    const auto dst = cs.fn ? kvrtest::some_bytes(size_t(dstep) * h, 8) : std::vector<unsigned char>();
    const size_t origin = size_t(ay) * step + size_t(ax) * cs.P * 2;
    kvrtest::same_image_at_offset(cs.name, src, origin, dst, 1, [&](unsigned char* s, unsigned char* d) {
      return cs.fn ? cs.fn(reinterpret_cast<const Kvr16s*>(s), step, reinterpret_cast<Kvr16s*>(d), dstep, {w, h}, {mw, mh}, {ax, ay})
                   : cs.fi(reinterpret_cast<Kvr16s*>(s), step, {w, h}, {mw, mh}, {ax, ay});
    });
  }
}

}  // namespace
