// tests/kvri/colour/Twist_test.cpp: kvriColorTwist32f_*, kvriColorTwist_32f_*.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

using Twist = Kvr32f[3][4];
template <class T> using PxFn = KvrStatus (*)(const T*, int, T*, int, KvriSize, const Twist);
template <class T> using PxIFn = KvrStatus (*)(T*, int, KvriSize, const Twist);
template <class T> using P3Fn = KvrStatus (*)(const T* const*, int, T* const*, int, KvriSize, const Twist);
template <class T> using P3IFn = KvrStatus (*)(T* const*, int, KvriSize, const Twist);
template <class T> struct Six {
  const char* name;
  PxFn<T> c3;
  PxIFn<T> c3i;
  PxFn<T> ac4;
  PxIFn<T> ac4i;
  P3Fn<T> p3;
  P3IFn<T> p3i;
  long double lo, hi;
};
const Six<Kvr8u> k8u{"8u",
                     kvriColorTwist32f_8u_C3R,
                     kvriColorTwist32f_8u_C3IR,
                     kvriColorTwist32f_8u_AC4R,
                     kvriColorTwist32f_8u_AC4IR,
                     kvriColorTwist32f_8u_P3R,
                     kvriColorTwist32f_8u_IP3R,
                     0,
                     255};
const Six<Kvr16u> k16u{"16u",
                       kvriColorTwist32f_16u_C3R,
                       kvriColorTwist32f_16u_C3IR,
                       kvriColorTwist32f_16u_AC4R,
                       kvriColorTwist32f_16u_AC4IR,
                       kvriColorTwist32f_16u_P3R,
                       kvriColorTwist32f_16u_IP3R,
                       0,
                       65535};
const Six<Kvr16s> k16s{"16s",
                       kvriColorTwist32f_16s_C3R,
                       kvriColorTwist32f_16s_C3IR,
                       kvriColorTwist32f_16s_AC4R,
                       kvriColorTwist32f_16s_AC4IR,
                       kvriColorTwist32f_16s_P3R,
                       kvriColorTwist32f_16s_IP3R,
                       -32768,
                       32767};
const Six<Kvr32f> k32f{"32f",
                       kvriColorTwist_32f_C3R,
                       kvriColorTwist_32f_C3IR,
                       kvriColorTwist_32f_AC4R,
                       kvriColorTwist_32f_AC4IR,
                       kvriColorTwist_32f_P3R,
                       kvriColorTwist_32f_IP3R,
                       0,
                       0};
template <class T> constexpr bool kFloat = std::is_same_v<T, Kvr32f>;

// The model: the sums in long double (x87 extended) in the order ((t0 c0 + t3) + t1 c1) +
// t2 c2; integers saturate (NaN to the upper bound) and round to nearest, ties to even; 32f
// rounds to single under the live word.
template <class T> T model(const Six<T>& f, const Twist m, int k, long double c0, long double c1, long double c2) {
  const long double d = (((long double)m[k][0] * c0 + m[k][3]) + (long double)m[k][1] * c1) + (long double)m[k][2] * c2;
  if constexpr (kFloat<T>) {
    return T(d);
  } else {
    if (!(d < f.hi)) return T(f.hi);
    if (d <= f.lo) return T(f.lo);
    return T(std::nearbyintl(d));
  }
}

template <class T> T value(int x, int y, int c) {
  if constexpr (kFloat<T>) {
    const float v[] = {0.0f, -0.0f, 1.5f, -3.25f, 1e6f, 0.1f, -7.0f, 255.75f, 65534.5f};
    return v[unsigned(x * 5 + y * 7 + c * 3) % 9];
  } else {
    return T(kvrtest::spread<Kvr16s>(x, y, c, 9));
  }
}

// Every layout of a type against the model on one image: C3R, in place, AC4 (alpha
// untouched), P3R and IP3R; under the default word and a chop word (integer results still
// round to nearest, 32f follows the word), which is handed back.
template <class T> void against_model(const Six<T>& f, const Twist m) {
  const int W = 11, H = 4;
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop}) {
    Image<T> src(W, H, 3, 4);
    src.fill([](int x, int y, int c) { return value<T>(x, y, c); });
    std::vector<T> want(size_t(W) * H * 3);
    {
      kvrtest::WithCw word(kFloat<T> ? cw : kvrtest::kCwDefault);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
          for (int k = 0; k < 3; ++k)
            want[size_t((y * W + x) * 3 + k)] = model(f, m, k, src.get(x, y, 0), src.get(x, y, 1), src.get(x, y, 2));
    }
    auto expect = [&](int x, int y, int c) { return want[size_t((y * W + x) * 3 + c)]; };
    kvrtest::WithCw word(cw);
    Image<T> dst(W, H, 3, 6), in(W, H, 3, 2), a4(W, H, 4, 2), d4(W, H, 4, 8);
    in.fill([](int x, int y, int c) { return value<T>(x, y, c); });
    a4.fill([](int x, int y, int c) { return value<T>(x, y, c); }, 3);
    ASSERT_EQ(f.c3(src.roi(), src.step(), dst.roi(), dst.step(), {W, H}, m), kvrStatusOk);
    ASSERT_TRUE(word.unchanged()) << f.name;
    EXPECT_TRUE(dst.check(3, expect)) << f.name << " C3R cw " << std::hex << cw;
    ASSERT_EQ(f.c3i(in.roi(), in.step(), {W, H}, m), kvrStatusOk);
    EXPECT_TRUE(in.check(3, expect)) << f.name << " C3IR";
    ASSERT_EQ(f.ac4(a4.roi(), a4.step(), d4.roi(), d4.step(), {W, H}, m), kvrStatusOk);
    EXPECT_TRUE(d4.check(3, expect)) << f.name << " AC4R";
    ASSERT_EQ(f.ac4i(a4.roi(), a4.step(), {W, H}, m), kvrStatusOk);
    EXPECT_TRUE(a4.check(3, expect)) << f.name << " AC4IR";
    // Planes: one step serves the three source planes, one the three destination planes.
    std::vector<Image<T>> qs, pd;
    for (int c = 0; c < 3; ++c) {
      qs.emplace_back(W, H, 1, 4);
      pd.emplace_back(W, H, 1, 6);
      qs.back().fill([c](int x, int y, int) { return value<T>(x, y, c); });
    }
    T* d3[3] = {pd[0].roi(), pd[1].roi(), pd[2].roi()};
    const T* q3[3] = {qs[0].roi(), qs[1].roi(), qs[2].roi()};
    T* qi[3] = {qs[0].roi(), qs[1].roi(), qs[2].roi()};
    ASSERT_EQ(f.p3(q3, qs[0].step(), d3, pd[0].step(), {W, H}, m), kvrStatusOk);
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(pd[c].check(1, [&](int x, int y, int) { return expect(x, y, c); })) << f.name << " P3R " << c;
    ASSERT_EQ(f.p3i(qi, qs[0].step(), {W, H}, m), kvrStatusOk);
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(qs[c].check(1, [&](int x, int y, int) { return expect(x, y, c); })) << f.name << " IP3R " << c;
  }
}

TEST(ColorTwist, MatchesTheModel) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Twist matrices[] = {
      {{0.299f, 0.587f, 0.114f, 0.5f}, {-0.169f, -0.331f, 0.5f, 128.0f}, {0.5f, -0.419f, -0.081f, 127.5f}},
      {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},               // identity
      {{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}},               // permutation: in place must read first
      {{3.5f, -2.25f, 1.0f, -1e5f}, {0.001f, 0, 0, 1e9f}, {0, 0, -1, nan}},  // beyond both bounds, NaN
  };
  for (const auto& m : matrices) {
    against_model(k8u, m);
    against_model(k16u, m);
    against_model(k16s, m);
    against_model(k32f, m);
  }
}

// The saturation and rounding fixtures, as the offset of an otherwise zero matrix (d is then
// the offset exactly).
template <class T> T offset_only(const Six<T>& f, float v) {
  const Twist m = {{0, 0, 0, v}, {0, 0, 0, v}, {0, 0, 0, v}};
  T px[3] = {T(1), T(2), T(3)};
  EXPECT_EQ(f.c3i(px, 3 * sizeof(T), {1, 1}, m), kvrStatusOk);
  return px[0];
}
TEST(ColorTwist, SaturationAndRounding) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float v;
    int want;
  } c8u[] = {{254.5f, 254}, {1.5f, 2}, {0.5f, 0}, {255.0f, 255}, {300.0f, 255}, {0.0f, 0}, {-3.0f, 0}, {nan, 255},
             {2.5f, 2}},
    c16u[] = {{nan, 65535}, {65534.5f, 65534}, {65535.0f, 65535}, {-0.5f, 0}, {3.5f, 4}},
    c16s[] = {{-32768.4f, -32768}, {32767.0f, 32767}, {nan, 32767}, {-2.5f, -2}, {-3.5f, -4}, {32766.5f, 32766}};
  for (const auto& c : c8u) EXPECT_EQ(offset_only(k8u, c.v), c.want) << c.v;
  for (const auto& c : c16u) EXPECT_EQ(offset_only(k16u, c.v), c.want) << c.v;
  for (const auto& c : c16s) EXPECT_EQ(offset_only(k16s, c.v), c.want) << c.v;
  kvrtest::WithCw word(kvrtest::kCwChop);  // nearest all the same, and the word given back
  EXPECT_EQ(offset_only(k8u, 1.75f), 2);
  EXPECT_EQ(offset_only(k16s, -2.75f), -3);
  EXPECT_TRUE(word.unchanged());
}

// 32f: the identity turns -0 into +0 and passes NaN and infinities; the contiguous C3R
// short-cut (both steps 12 x width) gives the same output as padded rows.
TEST(ColorTwist, Float32) {
  const Twist id = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // Channel 0 of each pixel (0 times infinity would make the other channels NaN).
  Kvr32f px[9] = {-0.0f, 1, 2, std::numeric_limits<float>::infinity(), 1, 2, std::numeric_limits<float>::quiet_NaN(), 1, 2};
  ASSERT_EQ(kvriColorTwist_32f_C3IR(px, 36, {3, 1}, id), kvrStatusOk);
  uint32_t b;
  std::memcpy(&b, &px[0], 4);
  EXPECT_EQ(b, 0u);
  EXPECT_EQ(px[1], 1.0f);
  EXPECT_TRUE(std::isinf(px[3]) && px[3] > 0);
  EXPECT_TRUE(std::isnan(px[6]));
  // The order of the sums: (1 * 1 + 2^-64) rounds back to 1 in extended precision, so adding
  // the offset second gives exactly 0 where adding it last would give 2^-64.
  const Twist order = {{1, -1, 0, 0x1p-64f}, {0, 0, 0, 0x1p-64f}, {-1, 0, 1, 0x1p-64f}};
  Kvr32f one[3] = {1, 1, 1};
  ASSERT_EQ(kvriColorTwist_32f_C3IR(one, 12, {1, 1}, order), kvrStatusOk);
  EXPECT_EQ(one[0], 0.0f);
  EXPECT_EQ(one[1], 0x1p-64f);
  const Twist m = {{0.3f, 0.6f, 0.1f, -1}, {2, -1, 0.5f, 0}, {0, 0.25f, 4, 7}};
  const int W = 37, H = 9;
  std::vector<Kvr32f> src(size_t(W) * H * 3), packed(src.size()), padded(size_t(W + 5) * H * 3);
  for (size_t i = 0; i < src.size(); ++i) src[i] = float(int(i % 101) - 50) * 0.37f;
  ASSERT_EQ(kvriColorTwist_32f_C3R(src.data(), 12 * W, packed.data(), 12 * W, {W, H}, m), kvrStatusOk);
  std::vector<Kvr32f> wide(padded.size());
  for (int y = 0; y < H; ++y)
    for (int i = 0; i < 3 * W; ++i) wide[size_t(y) * 3 * (W + 5) + i] = src[size_t(y) * 3 * W + i];
  ASSERT_EQ(kvriColorTwist_32f_C3R(wide.data(), 12 * (W + 5), padded.data(), 12 * (W + 5), {W, H}, m), kvrStatusOk);
  for (int y = 0; y < H; ++y)
    for (int i = 0; i < 3 * W; ++i) ASSERT_EQ(packed[size_t(y) * 3 * W + i], padded[size_t(y) * 3 * (W + 5) + i]);
}

// Checks: pointers (arrays, twist, planes) before the size, then steps; nothing written and
// the caller's word untouched on every error.
TEST(ColorTwist, Errors) {
  const Twist m = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  Image<Kvr8u> a(4, 3, 3), b(4, 3, 3);
  const Kvr8u* s3[3] = {a.roi(), a.roi(), a.roi()};
  Kvr8u* d3[3] = {b.roi(), b.roi(), b.roi()};
  const Kvr8u* s3null[3] = {a.roi(), a.roi(), nullptr};
  Kvr8u* d3null[3] = {nullptr, b.roi(), b.roi()};
  const int st = a.step();
  kvrtest::WithCw word(kvrtest::kCwChop);
  const struct {
    const char* what;
    KvrStatus got, want;
  } cases[] = {
      {"null source", kvriColorTwist32f_8u_C3R(nullptr, st, b.roi(), st, {4, 3}, m), kvrStatusNullPointer},
      {"null destination", kvriColorTwist32f_8u_AC4R(a.roi(), st, nullptr, st, {1, 3}, m), kvrStatusNullPointer},
      {"null twist before size", kvriColorTwist32f_8u_C3IR(a.roi(), 0, {0, 0}, nullptr), kvrStatusNullPointer},
      {"null array", kvriColorTwist32f_8u_P3R(nullptr, st, d3, st, {4, 3}, m), kvrStatusNullPointer},
      {"twist before planes", kvriColorTwist32f_8u_P3R(s3null, st, d3, st, {4, 3}, nullptr), kvrStatusNullPointer},
      {"source plane before size", kvriColorTwist32f_8u_P3R(s3null, 0, d3, 0, {0, 0}, m), kvrStatusNullPointer},
      {"in-place plane before size", kvriColorTwist32f_8u_IP3R(d3null, 0, {0, 0}, m), kvrStatusNullPointer},
      {"size before steps", kvriColorTwist32f_8u_P3R(s3, 0, d3, 0, {4, 0}, m), kvrStatusBadSize},
      {"source step", kvriColorTwist32f_8u_C3R(a.roi(), 0, b.roi(), st, {4, 3}, m), kvrStatusBadStep},
      {"destination step", kvriColorTwist32f_8u_C3R(a.roi(), st, b.roi(), -2, {4, 3}, m), kvrStatusBadStep},
      {"32f width", kvriColorTwist_32f_C3IR(reinterpret_cast<Kvr32f*>(a.roi()), 12, {-1, 1}, m), kvrStatusBadSize},
  };
  for (const auto& k : cases) EXPECT_EQ(k.got, k.want) << k.what;
  EXPECT_TRUE(a.unchanged() && b.unchanged());
  EXPECT_TRUE(word.unchanged());
}

}  // namespace
