// tests/kvri/colour/Gamma_test.cpp: kvriGammaFwd_*, kvriGammaInv_*.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "kvri.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

// The model: BT.709 in double precision with the stored reciprocals, pow of the C library, and
// round half to even.
double model_unit(double x, bool fwd) {
  // The caller passes a sample already scaled to 0..1. Below the knee at 0.018 the curve is a
  // straight line, so negative input never reaches pow, which would give NaN for it.
  if (fwd) return x < 0.018 ? 4.5 * x : std::pow(x, 0.45) * 1.099 + -0.099;
  // The three constants undo the forward ones: 1/4.5, 1/1.099 and 1/0.45. The knee is 0.0812
  // although the forward line ends at 4.5 * 0.018 = 0.081.
  return x < 0.0812 ? x * 0.2222222222222222 : std::pow((x + 0.099) * 0.9099181073703366, 2.2222222222222223);
}
long long half_even(double v) { return (long long)std::nearbyint(v); }  // default mode: ties to even
// The linear part makes exact halves that show the tie rule: 1 gives 4.5 and rounds to 4, 3 gives
// 13.5 and rounds to 14.
long long model_8u(int i, bool fwd) { return half_even(255 * model_unit(i / 255.0, fwd)); }
long long model_16u(int s, bool fwd) {
  const double x = s * 1.5259021896696422e-05;
  // The linear branch multiplies the integer sample itself, not x * 65535, so ties stay exact:
  // 1179 gives 5305.5, which rounds to the even 5306. The factor in x is 1/65535, which puts the
  // knee between 1179 and 1180.
  if (fwd) return half_even(x < 0.018 ? 4.5 * s : (std::pow(x, 0.45) * 1.099 + -0.099) * 65535);
  // The inverse knee falls at 0.0812 * 65535 = 5321.4, and the two branches do not meet there:
  // 5321 gives 1182 by the line, while 5322 gives 1179 by the power. The result is therefore not
  // monotonic across the knee.
  return half_even(x < 0.0812 ? s * 0.2222222222222222
                              : std::pow((x + 0.099) * 0.9099181073703366, 2.2222222222222223) * 65535);
}

template <class T> using PxFn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
template <class T> using PxIFn = KvrStatus (*)(T*, int, KvriSize);
template <class T> using P3Fn = KvrStatus (*)(const T* const*, int, T* const*, int, KvriSize);
template <class T> using P3IFn = KvrStatus (*)(T* const*, int, KvriSize);
// One direction of the gamma for one sample type, with an entry point per layout; fwd tells the
// tests which branch of the model to compare with.
template <class T> struct Six {
  const char* name;
  bool fwd;
  PxFn<T> c3;
  PxIFn<T> c3i;
  PxFn<T> ac4;
  PxIFn<T> ac4i;
  P3Fn<T> p3;
  P3IFn<T> p3i;
};
// The order of the initialisers must follow the fields of Six. The C3 and AC4 pointers have the
// same type, so swapping them would still compile.
const Six<Kvr8u> k8u[] = {
    {"Fwd_8u", true, kvriGammaFwd_8u_C3R, kvriGammaFwd_8u_C3IR, kvriGammaFwd_8u_AC4R, kvriGammaFwd_8u_AC4IR,
     kvriGammaFwd_8u_P3R, kvriGammaFwd_8u_IP3R},
    {"Inv_8u", false, kvriGammaInv_8u_C3R, kvriGammaInv_8u_C3IR, kvriGammaInv_8u_AC4R, kvriGammaInv_8u_AC4IR,
     kvriGammaInv_8u_P3R, kvriGammaInv_8u_IP3R},
};
const Six<Kvr16u> k16u[] = {
    {"Fwd_16u", true, kvriGammaFwd_16u_C3R, kvriGammaFwd_16u_C3IR, kvriGammaFwd_16u_AC4R, kvriGammaFwd_16u_AC4IR,
     kvriGammaFwd_16u_P3R, kvriGammaFwd_16u_IP3R},
    {"Inv_16u", false, kvriGammaInv_16u_C3R, kvriGammaInv_16u_C3IR, kvriGammaInv_16u_AC4R, kvriGammaInv_16u_AC4IR,
     kvriGammaInv_16u_P3R, kvriGammaInv_16u_IP3R},
};

// Every entry of both 8u tables against the model, and the fixtures.
TEST(Gamma, Tables8u) {
  for (const auto& f : k8u) {
    // One row of 256 pixels whose three channels all hold x, so a single call looks up each 8-bit
    // value once per channel.
    Image<Kvr8u> im(256, 1, 3);
    im.fill([](int x, int, int) { return Kvr8u(x); });
    // Source and destination are the same image, so the out-of-place entry point is also shown to
    // work when the two coincide exactly.
    ASSERT_EQ(f.c3(im.roi(), im.step(), im.roi(), im.step(), {256, 1}), kvrStatusOk);
    EXPECT_TRUE(im.check(3, [&](int x, int, int) { return Kvr8u(model_8u(x, f.fwd)); })) << f.name;
  }
  // Fixed numbers, independent of the model, around the ties and the knees. For the inverse,
  // 20/255 = 0.078 is still on the line and gives 4.44, so 4, while 21/255 = 0.082 is on the power
  // curve and gives 5.
  const struct {
    bool fwd;
    int in, out;
  } fixtures[] = {{true, 1, 4},  {true, 3, 14}, {true, 4, 18}, {true, 5, 23}, {true, 128, 180}, {true, 255, 255},
                  {false, 1, 0}, {false, 2, 0}, {false, 3, 1}, {false, 20, 4}, {false, 21, 5},   {false, 128, 67},
                  {false, 254, 253}, {false, 255, 255}};
  for (const auto& c : fixtures) {
    Kvr8u v[3] = {Kvr8u(c.in), Kvr8u(c.in), Kvr8u(c.in)};
    ASSERT_EQ((c.fwd ? kvriGammaFwd_8u_C3IR : kvriGammaInv_8u_C3IR)(v, 3, {1, 1}), kvrStatusOk);
    EXPECT_EQ(v[0], c.out) << c.fwd << " " << c.in;
  }
}

// All 65536 values in both directions: 65535 samples (21845 x 1) go sample by sample, 65538
// (21846 x 1) through the table; both equal the model, under the caller's default and chop
// words (the rounding is the function's own).
TEST(Gamma, All16uValuesBothPaths) {
  for (const auto& f : k16u)
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop})
      for (int w : {21845, 21846}) {
        // With three samples a pixel, 21845 pixels make 65535 samples and 21846 make 65538, one
        // width on each side of the switch between the two paths.
        Image<Kvr16u> im(w, 1, 3);
        // Each sample holds its own index. The narrow image ends at 65534; the wide one runs to
        // index 65537, whose last two samples wrap to 0 and 1, hence the mask in the check below.
        im.fill([](int x, int, int c) { return Kvr16u(3 * x + c); });
        {
          // The inner braces end the life of word before the model is evaluated, because half_even
          // counts on nearbyint running in the default mode.
          kvrtest::WithCw word(cw);
          ASSERT_EQ(f.c3i(im.roi(), im.step(), {w, 1}), kvrStatusOk);
          ASSERT_TRUE(word.unchanged());
        }
        EXPECT_TRUE(im.check(3, [&](int x, int, int c) { return Kvr16u(model_16u((3 * x + c) & 0xFFFF, f.fwd)); }))
            << f.name << " width " << w;
      }
  // The narrow image above stops at 65534, so the top value gets its own one-pixel call here,
  // which takes the inverse through the sample-by-sample path.
  Kvr16u last[3] = {65535, 65535, 65535};
  ASSERT_EQ(kvriGammaInv_16u_C3IR(last, 6, {1, 1}), kvrStatusOk);
  EXPECT_EQ(last[0], 65535);
  const struct {
    bool fwd;
    int in, out;
  } fixtures[] = {{true, 1, 4},         {true, 3, 14},         {true, 5, 22},          {true, 1179, 5306},
                  {true, 1180, 5326},   {true, 10000, 24419},  {true, 32768, 46236},   {true, 65534, 65535},
                  {false, 2, 0},        {false, 3, 1},         {false, 5321, 1182},    {false, 5322, 1179},
                  {false, 10000, 2475}, {false, 32768, 17013}, {false, 65534, 65533}, {false, 65535, 65535}};
  // These numbers pin the model, not the library: the loops above tie the library to model_16u,
  // and this ties model_16u to known values on both sides of each knee.
  for (const auto& c : fixtures) EXPECT_EQ(model_16u(c.in, c.fwd), c.out) << c.fwd << " " << c.in;
}

// The layouts agree: in place equals out of place, AC4 is C3 on the colour samples with
// alpha untouched, P3 maps each plane as C3 maps its channel; nothing outside is written.
template <class T, class Six> void layouts_agree(const Six& f, int W, int H) {
  // A fixed function of position and channel, so the same picture can be rebuilt in every layout.
  // The conversion to the unsigned T wraps negative values instead of clamping them.
  auto value = [](int x, int y, int c) { return T(kvrtest::spread<Kvr16s>(x, y, c, 3)); };
  Image<T> src(W, H, 3, 4), ref(W, H, 3, 6);
  src.fill(value);
  // The C3R result becomes the reference for all other layouts. It is not compared with the model
  // here; the tests above do that for the C3 entry points.
  ASSERT_EQ(f.c3(src.roi(), src.step(), ref.roi(), ref.step(), {W, H}), kvrStatusOk);
  EXPECT_TRUE(src.unchanged());
  auto want = [&](int x, int y, int c) { return ref.get(x, y, c); };
  Image<T> inplace(W, H, 3, 2);
  inplace.fill(value);
  ASSERT_EQ(f.c3i(inplace.roi(), inplace.step(), {W, H}), kvrStatusOk);
  EXPECT_TRUE(inplace.check(3, want)) << f.name << " C3IR";
  Image<T> a4(W, H, 4, 2), d4(W, H, 4, 8);
  a4.fill(value, 3);
  // AC4R has to run before AC4IR: both start from a4, and the in-place call replaces its colour
  // samples, so the other order would apply the gamma twice.
  ASSERT_EQ(f.ac4(a4.roi(), a4.step(), d4.roi(), d4.step(), {W, H}), kvrStatusOk);
  EXPECT_TRUE(d4.check(3, want)) << f.name << " AC4R";
  ASSERT_EQ(f.ac4i(a4.roi(), a4.step(), {W, H}), kvrStatusOk);
  EXPECT_TRUE(a4.check(3, want)) << f.name << " AC4IR";
  std::vector<Image<T>> ps, pd;
  for (int c = 0; c < 3; ++c) {
    ps.emplace_back(W, H, 1, 6);
    pd.emplace_back(W, H, 1, 6);
    ps.back().fill([&](int x, int y, int) { return value(x, y, c); });
  }
  // The plane pointers are collected only after both vectors have stopped growing, since
  // emplace_back may relocate the images it already holds.
  const T* s3[3] = {ps[0].roi(), ps[1].roi(), ps[2].roi()};
  T* d3[3] = {pd[0].roi(), pd[1].roi(), pd[2].roi()};
  T* i3[3] = {ps[0].roi(), ps[1].roi(), ps[2].roi()};
  // i3 points at the same planes as s3, so the out-of-place call must read them before the
  // in-place call overwrites them. One step serves all three planes, which works because they are
  // built alike.
  ASSERT_EQ(f.p3(s3, ps[0].step(), d3, pd[0].step(), {W, H}), kvrStatusOk);
  ASSERT_EQ(f.p3i(i3, ps[0].step(), {W, H}), kvrStatusOk);
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(pd[c].check(1, [&](int x, int y, int) { return ref.get(x, y, c); })) << f.name << " P3R " << c;
    EXPECT_TRUE(ps[c].check(1, [&](int x, int y, int) { return ref.get(x, y, c); })) << f.name << " IP3R " << c;
  }
}
TEST(Gamma, LayoutsAgree) {
  for (const auto& f : k8u) layouts_agree<Kvr8u>(f, 13, 5);
  for (const auto& f : k16u) {
    layouts_agree<Kvr16u>(f, 13, 5);      // sample by sample
    layouts_agree<Kvr16u>(f, 200, 110);  // 66000 samples: the table
  }
}

// 32f: the fixtures on [10, 20], every result within a float unit of the double model (the C
// library's pow may differ by a unit between flavours), no clamp outside the range, NaN stays
// NaN, all layouts alike.
TEST(Gamma, Float32) {
  using F32 = KvrStatus (*)(Kvr32f*, int, KvriSize, Kvr32f, Kvr32f);
  const struct {
    bool fwd;
    F32 fn;
  } dirs[] = {{true, kvriGammaFwd_32f_C3IR}, {false, kvriGammaInv_32f_C3IR}};
  // On [10, 20], 15 is 0.5 of the range: 0.5^0.45 * 1.099 - 0.099 = 0.7055, hence 17.055. The
  // input 5 lies below the range and follows the line: 4.5 * (5 - 10) + 10 = -12.5.
  const struct {
    float in, fwd, inv;
  } fixtures[] = {{10, 10, 10}, {20, 20, 20}, {15, 17.05515f, 12.59589f}, {5, -12.5f, 8.888889f}};
  for (const auto& d : dirs)
    for (const auto& c : fixtures) {
      Kvr32f v[3] = {c.in, c.in, c.in};
      ASSERT_EQ(d.fn(v, 12, {1, 1}, 10, 20), kvrStatusOk);
      EXPECT_NEAR(v[0], d.fwd ? c.fwd : c.inv, 1e-4) << d.fwd << " " << c.in;
    }
  const int W = 50, H = 4;
  for (const auto& d : dirs) {
    Image<Kvr32f> im(W, H, 3, 4);
    // A ramp from -3 to about 70.6, which passes both bounds of the call below (-1.5 and 60.25),
    // so samples outside the range are covered on either side.
    auto in = [](int x, int y, int c) { return -3.0f + 0.37f * float(x + W * y) + 0.01f * float(c); };
    im.fill(in);
    // The inputs as stored (on i386 a float computed in the test may be wider until stored).
    std::vector<float> before;
    // The call works in place, so the inputs are saved first, in the row, pixel, channel order
    // that the index (y * W + x) * 3 + c expects later.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        for (int c = 0; c < 3; ++c) before.push_back(im.get(x, y, c));
    ASSERT_EQ(d.fn(im.roi(), im.step(), {W, H}, -1.5f, 60.25f), kvrStatusOk);
    const double range = 60.25 + 1.5, scale = 1 / range;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        for (int c = 0; c < 3; ++c) {
          const float input = before[size_t((y * W + x) * 3 + c)];
          const double dd = double(input) + 1.5;
          const double u = model_unit(scale * dd, d.fwd);
          const bool lin = scale * dd < (d.fwd ? 0.018 : 0.0812);
          // On the line the range cancels out, so the expected value comes straight from dd,
          // without scaling down and up again. Subtracting 1.5 adds back the lower bound of -1.5.
          const double want = (lin ? (d.fwd ? 4.5 * dd : dd * 0.2222222222222222) : u * range) - 1.5;
          const float got = im.get(x, y, c);
          // The relative part is about 2^-23, one float unit; the tiny constant keeps the
          // tolerance above zero when want is 0.
          EXPECT_NEAR(got, want, std::fabs(want) * 1.2e-7 + 1e-30) << d.fwd << " " << input;
        }
    Kvr32f nan[3] = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
    ASSERT_EQ(d.fn(nan, 12, {1, 1}, 0, 1), kvrStatusOk);
    EXPECT_TRUE(std::isnan(nan[0]));
  }
}

// Checks: the 32f range first (-49 even with every pointer null; NaN bounds included), then
// pointers with the planes before the size, then steps; the 16u table refused gives -9; no
// error writes anything.
TEST(Gamma, Errors) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Equal, reversed and NaN bounds. Any comparison with NaN is false, so a check that only asks
  // whether max <= min would let the last two pairs through.
  for (auto bounds : {std::pair<float, float>{1, 1}, {2, 1}, {nan, 1}, {0, nan}}) {
    EXPECT_EQ(kvriGammaFwd_32f_C3R(nullptr, 0, nullptr, 0, {0, 0}, bounds.first, bounds.second), kvrStatusEmptyGammaRange);
    EXPECT_EQ(kvriGammaInv_32f_IP3R(nullptr, 0, {0, 0}, bounds.first, bounds.second), kvrStatusEmptyGammaRange);
  }
  Image<Kvr16u> a(4, 3, 1), b(4, 3, 1), c(4, 3, 1);
  const Kvr16u* s3[3] = {a.roi(), b.roi(), c.roi()};
  Kvr16u* d3[3] = {a.roi(), b.roi(), c.roi()};
  // The null sits in the second source plane here and in the third destination plane below, so a
  // check of the first plane alone would not pass.
  const Kvr16u* s3null[3] = {a.roi(), nullptr, c.roi()};
  Kvr16u* d3null[3] = {a.roi(), b.roi(), nullptr};
  const int st = a.step();
  // The calls run while this array is being initialised, and their results are compared
  // afterwards. Several cases carry later errors too, such as zero steps beside a zero height, so
  // the status returned reveals which check comes first.
  const struct {
    const char* what;
    KvrStatus got, want;
  } cases[] = {
      {"null array", kvriGammaFwd_16u_P3R(nullptr, st, d3, st, {4, 3}), kvrStatusNullPointer},
      {"null source plane before size", kvriGammaFwd_16u_P3R(s3null, 0, d3, 0, {0, 0}), kvrStatusNullPointer},
      {"null destination plane before size", kvriGammaFwd_16u_P3R(s3, 0, d3null, 0, {0, 0}), kvrStatusNullPointer},
      {"in-place plane", kvriGammaInv_16u_IP3R(d3null, 0, {0, 0}), kvrStatusNullPointer},
      {"size before steps", kvriGammaFwd_16u_P3R(s3, 0, d3, 0, {4, 0}), kvrStatusBadSize},
      {"source step", kvriGammaFwd_16u_P3R(s3, 0, d3, st, {4, 3}), kvrStatusBadStep},
      {"destination step", kvriGammaFwd_16u_C3R(a.roi(), 24, b.roi(), -1, {1, 3}), kvrStatusBadStep},
      {"null source", kvriGammaFwd_16u_C3R(nullptr, 24, b.roi(), 24, {1, 3}), kvrStatusNullPointer},
      {"null destination", kvriGammaInv_8u_AC4R(reinterpret_cast<Kvr8u*>(a.roi()), 8, nullptr, 8, {1, 3}),
       kvrStatusNullPointer},
      {"width", kvriGammaInv_8u_C3IR(reinterpret_cast<Kvr8u*>(a.roi()), 8, {0, 3}), kvrStatusBadSize},
      {"32f pointer after range", kvriGammaFwd_32f_AC4IR(nullptr, 4, {1, 1}, 0, 1), kvrStatusNullPointer},
  };
  for (const auto& k : cases) EXPECT_EQ(k.got, k.want) << k.what;
  EXPECT_TRUE(a.unchanged() && b.unchanged() && c.unchanged());
  // 200 * 110 * 3 = 66000 samples, enough to choose the table path, whose allocation is then
  // refused.
  Image<Kvr16u> big(200, 110, 3);
  {
    kvrtest::FailAllocs refuse;
    EXPECT_EQ(kvriGammaFwd_16u_C3IR(big.roi(), big.step(), {200, 110}), kvrStatusOutOfMemory);
  }
  EXPECT_TRUE(big.unchanged());
}

}  // namespace
