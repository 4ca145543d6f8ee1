// tests/kvri/exchange/Image_test.cpp: kvriImageRamp_*, kvriImageJaehne_*.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "kvri.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

template <class T> using RampFn = KvrStatus (*)(T*, int, KvriSize, Kvr32f, Kvr32f, KvrAxis);
template <class T> using PatternFn = KvrStatus (*)(T*, int, KvriSize);

// The functions of one type, with the type's range and the test pattern's amplitude.
template <class T> struct Fns {
  using type = T;
  const char* name;
  RampFn<T> ramp[2];  // C1, C3
  PatternFn<T> pattern[2];
  long double lo, hi, amp;
  bool isSigned;
};
const std::tuple<Fns<Kvr8u>, Fns<Kvr8s>, Fns<Kvr16u>, Fns<Kvr16s>, Fns<Kvr32s>, Fns<Kvr32f>> kTypes{
    {"8u", {kvriImageRamp_8u_C1R, kvriImageRamp_8u_C3R}, {kvriImageJaehne_8u_C1R, kvriImageJaehne_8u_C3R},
     0, 255, 127.99999, false},
    {"8s", {kvriImageRamp_8s_C1R, kvriImageRamp_8s_C3R}, {kvriImageJaehne_8s_C1R, kvriImageJaehne_8s_C3R},
     -128, 127, 127.99999, true},
    {"16u", {kvriImageRamp_16u_C1R, kvriImageRamp_16u_C3R}, {kvriImageJaehne_16u_C1R, kvriImageJaehne_16u_C3R},
     0, 65535, 32767.99999, false},
    {"16s", {kvriImageRamp_16s_C1R, kvriImageRamp_16s_C3R}, {kvriImageJaehne_16s_C1R, kvriImageJaehne_16s_C3R},
     -32768, 32767, 32767.99999, true},
    {"32s", {kvriImageRamp_32s_C1R, kvriImageRamp_32s_C3R}, {kvriImageJaehne_32s_C1R, kvriImageJaehne_32s_C3R},
     -2147483648.0L, 2147483647.0L, 2147483647.99999, true},
    {"32f", {kvriImageRamp_32f_C1R, kvriImageRamp_32f_C3R}, {kvriImageJaehne_32f_C1R, kvriImageJaehne_32f_C3R},
     -1e6, 1e6, 0.49999, true},
};
template <class F> void for_each_type(F&& f) {
  std::apply([&](const auto&... t) { (f(t), ...); }, kTypes);
}
template <class T> constexpr bool kFloat = std::is_same_v<T, Kvr32f>;

// The ramp model: v in extended precision, then the nearest integer with halves away from
// zero (roundl), clamped to the type; NaN gives the maximum. 32f: v rounded to single (the
// long double to float conversion is an x87 store under the live control word).
template <class T> T ramp_model(const Fns<T>& f, long double v) {
  if constexpr (kFloat<T>) {
    (void)f;
    return T(v);
  } else {
    if (std::isnan(v)) return T(f.hi);
    const long double r = std::roundl(v);
    return T(r < f.lo ? f.lo : r > f.hi ? f.hi : r);
  }
}
long double ramp_v(int x, int y, int axis, float offset, float slope) {
  const int64_t t = axis == 0 ? x : axis == 1 ? y : int64_t(x) * y;
  return (long double)t * slope + offset;
}

// Padded steps: 16- and 32-bit rows advance by whole samples, so their padding is too.
template <class T> int pad_of() { return sizeof(T) == 1 ? 5 : 3 * int(sizeof(T)); }


// Ramps of every type, layout and axis over (offset, slope) pairs that reach past both ends of
// the type, land on halves, and a NaN offset; under the default and a chop caller word (the
// integer rounding does not depend on it, 32f follows it), which is handed back.
TEST(ImageRamp, EveryPixelMatchesTheModel) {
  const int W = 9, H = 6;
  for_each_type([&](const auto& f) {
    using T = typename std::remove_reference_t<decltype(f)>::type;
    for (int axis = 0; axis < 3; ++axis) {
      const long double tmax = axis == 0 ? W - 1 : axis == 1 ? H - 1 : (W - 1) * (H - 1);
      const float span = float((f.hi - f.lo + 11) / tmax);
      const struct { float offset, slope; } cases[] = {
          {float(f.lo - 5.5), span},            // from below the range to above it
          {float(f.hi + 5.5), -span},           // and back
          {-2.0f, 0.5f},                        // halves on both sides of zero
          {std::numeric_limits<float>::quiet_NaN(), 1.0f},
      };
      for (const auto& k : cases)
        for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop})
          for (int l = 0; l < 2; ++l) {
            const int ch = l ? 3 : 1;
            Image<T> im(W, H, ch, pad_of<T>(), 3);
            kvrtest::WithCw word(cw);
            ASSERT_EQ(f.ramp[l](im.roi(), im.step(), {W, H}, k.offset, k.slope, axis), kvrStatusOk);
            ASSERT_TRUE(word.unchanged()) << f.name;
            EXPECT_TRUE(im.check(ch, [&](int x, int y, int) {
              return ramp_model(f, ramp_v(x, y, axis, k.offset, k.slope));
            })) << f.name << " C" << ch << " axis " << axis << " offset " << k.offset << " slope " << k.slope
                << " cw " << std::hex << cw;
          }
    }
  });
}

// The conversion table at its thresholds: v = offset + row * slope, read back from a column.
template <class T, RampFn<T> F> long long at_row(float offset, float slope, int row) {
  Image<T> im(1, row + 1, 1);
  EXPECT_EQ(F(im.roi(), im.step(), {1, row + 1}, offset, slope, kvrAxisVertical), kvrStatusOk);
  return (long long)im.get(0, row, 0);
}
TEST(ImageRamp, ConversionThresholds) {
  const struct Case {
    const char* name;
    long long (*run)(float, float, int);
    float offset, slope;
    int row;
    long long want;
  } cases[] = {
      {"8u", at_row<Kvr8u, kvriImageRamp_8u_C1R>, 254.49f, 0, 0, 254},
      {"8u", at_row<Kvr8u, kvriImageRamp_8u_C1R>, 254.5f, 0, 0, 255},
      {"8u", at_row<Kvr8u, kvriImageRamp_8u_C1R>, 1e30f, 0, 0, 255},
      {"8u", at_row<Kvr8u, kvriImageRamp_8u_C1R>, -0.3f, 0, 0, 0},
      {"8u", at_row<Kvr8u, kvriImageRamp_8u_C1R>, 0.5f, 0, 0, 1},
      {"8u", at_row<Kvr8u, kvriImageRamp_8u_C1R>, 0.49f, 0, 0, 0},
      {"8s", at_row<Kvr8s, kvriImageRamp_8s_C1R>, -0.5f, 0, 0, -1},
      {"8s", at_row<Kvr8s, kvriImageRamp_8s_C1R>, 0.5f, 0, 0, 1},
      {"8s", at_row<Kvr8s, kvriImageRamp_8s_C1R>, -128.4f, 0, 0, -128},
      {"8s", at_row<Kvr8s, kvriImageRamp_8s_C1R>, -128.6f, 0, 0, -128},
      {"8s", at_row<Kvr8s, kvriImageRamp_8s_C1R>, 126.49f, 0, 0, 126},
      {"8s", at_row<Kvr8s, kvriImageRamp_8s_C1R>, 126.5f, 0, 0, 127},
      {"8s", at_row<Kvr8s, kvriImageRamp_8s_C1R>, -1e30f, 0, 0, -128},
      {"16u", at_row<Kvr16u, kvriImageRamp_16u_C1R>, 65534.49f, 0, 0, 65534},
      {"16u", at_row<Kvr16u, kvriImageRamp_16u_C1R>, 65534.5f, 0, 0, 65535},
      {"16u", at_row<Kvr16u, kvriImageRamp_16u_C1R>, -0.5f, 0, 0, 0},
      {"16s", at_row<Kvr16s, kvriImageRamp_16s_C1R>, 32766.49f, 0, 0, 32766},
      {"16s", at_row<Kvr16s, kvriImageRamp_16s_C1R>, 32766.5f, 0, 0, 32767},
      {"16s", at_row<Kvr16s, kvriImageRamp_16s_C1R>, -32767.5f, 0, 0, -32768},
      {"16s", at_row<Kvr16s, kvriImageRamp_16s_C1R>, -32768.5f, 0, 0, -32768},
      // 32s: 2^31 - 128 plus half steps, past 2147483646.5 and 2^31; and below -2^31.
      {"32s", at_row<Kvr32s, kvriImageRamp_32s_C1R>, 2147483520.0f, 0.5f, 251, 2147483646},
      {"32s", at_row<Kvr32s, kvriImageRamp_32s_C1R>, 2147483520.0f, 0.5f, 252, 2147483646},
      {"32s", at_row<Kvr32s, kvriImageRamp_32s_C1R>, 2147483520.0f, 0.5f, 253, 2147483647},
      {"32s", at_row<Kvr32s, kvriImageRamp_32s_C1R>, 2147483520.0f, 0.5f, 256, 2147483647},
      {"32s", at_row<Kvr32s, kvriImageRamp_32s_C1R>, 2147483520.0f, 0.5f, 300, 2147483647},
      {"32s", at_row<Kvr32s, kvriImageRamp_32s_C1R>, -2147483648.0f, -0.5f, 1, -2147483647 - 1LL},
      {"32s", at_row<Kvr32s, kvriImageRamp_32s_C1R>, -2147483648.0f, 0.5f, 1, -2147483647 - 1LL},
      {"32s", at_row<Kvr32s, kvriImageRamp_32s_C1R>, -2147483648.0f, 0.5f, 2, -2147483647},
      {"32s", at_row<Kvr32s, kvriImageRamp_32s_C1R>, -1e20f, 0, 0, -2147483647 - 1LL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.run(c.offset, c.slope, c.row), c.want) << c.name << " offset " << c.offset << " row " << c.row;
}

// 16- and 32-bit ramps move from row to row by floor(step / sample size) samples (8-bit ones
// by the byte step): with a 16u step of 5 bytes each row starts two samples after the last,
// so overlapping rows leave sample k with the value of the last row that covers it.
template <class T, RampFn<T> F> void overlapping_rows(int step, int advance) {
  const int W = 3, H = 4, n = advance * (H - 1) + W;
  kvrtest::Guarded<T> buf(size_t(n) + 4);
  for (int k = 0; k < n + 4; ++k) buf[k] = T(99);
  ASSERT_EQ(F(buf.data(), step, {W, H}, 10.0f, 1.0f, kvrAxisVertical), kvrStatusOk);
  for (int k = 0; k < n; ++k) {
    const int y = std::min(k / std::max(advance, 1), H - 1);
    EXPECT_EQ(buf[k], T(10 + (advance ? y : H - 1))) << "step " << step << " sample " << k;
  }
  for (int k = n; k < n + 4; ++k) EXPECT_EQ(buf[k], T(99)) << "step " << step << " past the last row";
}
TEST(ImageRamp, WideTypesAdvanceByWholeSamples) {
  overlapping_rows<Kvr16u, kvriImageRamp_16u_C1R>(5, 2);
  overlapping_rows<Kvr16s, kvriImageRamp_16s_C1R>(2, 1);
  overlapping_rows<Kvr32s, kvriImageRamp_32s_C1R>(7, 1);
  overlapping_rows<Kvr32f, kvriImageRamp_32f_C1R>(9, 2);
  overlapping_rows<Kvr8u, kvriImageRamp_8u_C1R>(1, 1);
}

// Checks in their order (pointer, step, then size), the axis after them: an unknown axis
// returns 0 and writes nothing; the axis-0 row buffer refused gives -9 and writes nothing.
TEST(ImageRamp, ErrorsAndUnknownAxes) {
  for_each_type([&](const auto& f) {
    using T = typename std::remove_reference_t<decltype(f)>::type;
    for (int l = 0; l < 2; ++l) {
      Image<T> im(4, 3, l ? 3 : 1, pad_of<T>());
      const auto fn = f.ramp[l];
      EXPECT_EQ(fn(nullptr, 0, {0, 0}, 1, 1, 7), kvrStatusNullPointer) << f.name;
      EXPECT_EQ(fn(nullptr, im.step(), {4, 3}, 1, 1, kvrAxisHorizontal), kvrStatusNullPointer) << f.name;
      EXPECT_EQ(fn(im.roi(), 0, {0, 3}, 1, 1, kvrAxisHorizontal), kvrStatusBadStep) << f.name;
      EXPECT_EQ(fn(im.roi(), -4, {4, 3}, 1, 1, kvrAxisHorizontal), kvrStatusBadStep) << f.name;
      EXPECT_EQ(fn(im.roi(), im.step(), {0, 3}, 1, 1, kvrAxisHorizontal), kvrStatusBadSize) << f.name;
      EXPECT_EQ(fn(im.roi(), im.step(), {4, -1}, 1, 1, 5), kvrStatusBadSize) << f.name;
      for (int axis : {3, -1, 1000})
        EXPECT_EQ(fn(im.roi(), im.step(), {4, 3}, 1, 1, axis), kvrStatusOk) << f.name;
      {
        kvrtest::FailAllocs refuse;
        EXPECT_EQ(fn(im.roi(), im.step(), {4, 3}, 1, 1, kvrAxisHorizontal), kvrStatusOutOfMemory) << f.name;
        EXPECT_EQ(refuse.refused(), 1) << f.name;
      }
      EXPECT_TRUE(im.unchanged()) << f.name;
      kvrtest::FailAllocs refuse;  // the other axes need no buffer
      EXPECT_EQ(fn(im.roi(), im.step(), {4, 3}, 1, 1, kvrAxisVertical), kvrStatusOk) << f.name;
      EXPECT_EQ(fn(im.roi(), im.step(), {4, 3}, 1, 1, kvrAxisBoth), kvrStatusOk) << f.name;
    }
  });
}

#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
// x * y from 2^31 on: a square of 46342 pixels whose rows overlap (a step of one sample), so
// the memory stays small while 2^31 pixels are written. With a step of one sample, sample k
// is last written by row min(k, H - 1); row H - 1 holds t = x * (H - 1) up to 2147488281.
TEST(ImageRamp, ProductBeyond31Bits) {
  const int W = 46342, H = 46342;
  std::vector<Kvr32f> buf(size_t(W) + H - 1);
  ASSERT_EQ(kvriImageRamp_32f_C1R(buf.data(), 4, {W, H}, 0.0f, 1.0f, kvrAxisBoth), kvrStatusOk);
  for (int k = 0; k < W + H - 1; k += 97) {
    const int y = std::min(k, H - 1), x = k - y;
    ASSERT_EQ(buf[size_t(k)], float(int64_t(x) * y)) << k;
  }
  EXPECT_EQ(buf.back(), float(int64_t(W - 1) * (H - 1)));
}
#endif

// ---- test pattern ----------------------------------------------------------------------------

// The centre of an odd-sized ROI has s = 0 exactly; a 1x1 ROI is that centre alone.
TEST(ImageJaehne, CentrePixel) {
  for_each_type([&](const auto& f) {
    using T = typename std::remove_reference_t<decltype(f)>::type;
    T want;  // 8u 127, 16u 32767, the signed types 0, 32f 0.49999
    if constexpr (kFloat<T>) want = 0.49999f;
    else want = T(f.isSigned ? 0 : f.hi / 2);
    for (KvriSize roi : {KvriSize{1, 1}, KvriSize{5, 3}, KvriSize{3, 7}})
      for (int l = 0; l < 2; ++l) {
        Image<T> im(roi.width, roi.height, l ? 3 : 1, pad_of<T>());
        ASSERT_EQ(f.pattern[l](im.roi(), im.step(), roi), kvrStatusOk);
        for (int c = 0; c < (l ? 3 : 1); ++c)
          EXPECT_EQ(im.get(roi.width / 2, roi.height / 2, c), want) << f.name << " " << roi.width << "x" << roi.height;
      }
  });
}

// Every pixel against sin() of the C library in double precision: exact, except within 1e-5
// of a truncation boundary (one unit either way) and within two float units for 32f; the
// three channels alike; nothing outside the ROI written; the caller's word handed back.
TEST(ImageJaehne, MatchesTheSineModel) {
  for_each_type([&](const auto& f) {
    using T = typename std::remove_reference_t<decltype(f)>::type;
    for (KvriSize roi : {KvriSize{33, 17}, KvriSize{20, 11}, KvriSize{64, 3}, KvriSize{2, 40}})
      for (int l = 0; l < 2; ++l)
        for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwUp}) {
          const int ch = l ? 3 : 1;
          Image<T> im(roi.width, roi.height, ch, 7, 1);
          {
            kvrtest::WithCw word(cw);
            ASSERT_EQ(f.pattern[l](im.roi(), im.step(), roi), kvrStatusOk);
            ASSERT_TRUE(word.unchanged()) << f.name;
          }
          const long double cx = 0.5L * (roi.width - 1), cy = 0.5L * (roi.height - 1);
          int exact = 0;
          for (int y = 0; y < roi.height; ++y)
            for (int x = 0; x < roi.width; ++x) {
              const long double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
              const double s = std::sin(double(r2 * 6.283185307179586L / (4.0L * roi.height)));
              const T got = im.get(x, y, 0);
              if constexpr (kFloat<T>) {
                const double want = (s + 1) * 0.49999;
                EXPECT_NEAR(got, want, 2 * std::ldexp(1.0, -24)) << f.name << " (" << x << ", " << y << ")";
              } else {
                const long double v = f.isSigned ? (long double)s * f.amp : ((long double)s + 1) * f.amp;
                const long double want = std::truncl(v);
                const bool nearEdge = std::fabs(v - std::roundl(v)) < 1e-5L;
                if (!nearEdge) ++exact;
                if (nearEdge) {
                  EXPECT_LE(std::fabs((long double)got - want), 1) << f.name << " (" << x << ", " << y << ")";
                } else {
                  EXPECT_EQ((long double)got, want) << f.name << " (" << x << ", " << y << ") v " << double(v);
                }
              }
            }
          if constexpr (!kFloat<T>) {
            EXPECT_GT(exact, roi.width * roi.height / 2) << f.name;
          }
          EXPECT_TRUE(im.check(ch, [&](int x, int y, int) { return im.get(x, y, 0); })) << f.name;
        }
  });
}

// Steps are tested before the size.
TEST(ImageJaehne, Errors) {
  for_each_type([&](const auto& f) {
    using T = typename std::remove_reference_t<decltype(f)>::type;
    for (int l = 0; l < 2; ++l) {
      Image<T> im(4, 3, l ? 3 : 1);
      EXPECT_EQ(f.pattern[l](nullptr, 0, {0, 0}), kvrStatusNullPointer) << f.name;
      EXPECT_EQ(f.pattern[l](im.roi(), 0, {0, 0}), kvrStatusBadStep) << f.name;
      EXPECT_EQ(f.pattern[l](im.roi(), im.step(), {4, 0}), kvrStatusBadSize) << f.name;
      EXPECT_EQ(f.pattern[l](im.roi(), im.step(), {-1, 3}), kvrStatusBadSize) << f.name;
      EXPECT_TRUE(im.unchanged()) << f.name;
    }
  });
}

}  // namespace
