// tests/kvri/colour/Gray_test.cpp: kvriRGBToGray_*, kvriColorToGray_*.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "kvri.h"
#include "kvri/colour/reference.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

const float kDef[3] = {0.299f, 0.587f, 0.114f};  // the singles nearest the default weights

// ---- fixtures ------------------------------------------------------------------------------------
int gray8(int r, int g, int b, const float* w = nullptr) {
  const Kvr8u s[3] = {Kvr8u(r), Kvr8u(g), Kvr8u(b)};
  Kvr8u d = 0;
  EXPECT_EQ(w ? kvriColorToGray_8u_C3C1R(s, 3, &d, 1, {1, 1}, w) : kvriRGBToGray_8u_C3C1R(s, 3, &d, 1, {1, 1}), kvrStatusOk);
  return d;
}
int gray16u(int r, int g, int b, const float* w = nullptr) {
  const Kvr16u s[3] = {Kvr16u(r), Kvr16u(g), Kvr16u(b)};
  Kvr16u d = 0;
  EXPECT_EQ(w ? kvriColorToGray_16u_C3C1R(s, 6, &d, 2, {1, 1}, w) : kvriRGBToGray_16u_C3C1R(s, 6, &d, 2, {1, 1}), kvrStatusOk);
  return d;
}
int gray16s(int r, int g, int b, const float* w = nullptr) {
  const Kvr16s s[3] = {Kvr16s(r), Kvr16s(g), Kvr16s(b)};
  Kvr16s d = 0;
  EXPECT_EQ(w ? kvriColorToGray_16s_C3C1R(s, 6, &d, 2, {1, 1}, w) : kvriRGBToGray_16s_C3C1R(s, 6, &d, 2, {1, 1}), kvrStatusOk);
  return d;
}

TEST(Gray, Fixtures) {
  struct F {
    int r, g, b, want;
  };
  for (const F& f : {F{255, 255, 255, 255}, F{128, 128, 128, 128}, F{1, 1, 1, 1}, F{255, 0, 0, 76}, F{0, 255, 0, 149},
                     F{0, 0, 255, 29}})
    EXPECT_EQ(gray8(f.r, f.g, f.b), f.want) << f.r << "," << f.g << "," << f.b;
  // Caller weights: 0.299 is 1225 in Q12; a null pointer gives the defaults.
  const float w299[3] = {0.299f, 0.0f, 0.0f};
  EXPECT_EQ(gray8(255, 9, 9, w299), 76);
  EXPECT_EQ(gray8(200, 100, 50, nullptr), gray8(200, 100, 50));
  // Saturated where the low byte would wrap: (0.5, 0.5, 0.5) on white is 382 -> 255, a negative
  // weight gives 0, a weight beyond the 32-bit range clamps to it.
  const float half[3] = {0.5f, 0.5f, 0.5f}, neg[3] = {-0.1f, 0.0f, 0.0f}, huge[3] = {1e12f, -1e12f, 0.0f};
  EXPECT_EQ(gray8(255, 255, 255, half), 255);
  EXPECT_EQ(gray8(100, 100, 100, half), 150);
  EXPECT_EQ(gray8(255, 0, 0, neg), 0);
  EXPECT_EQ(gray8(1, 0, 0, huge), 255);
  EXPECT_EQ(gray8(0, 1, 0, huge), 0);

  // 16u: the single weight of R lies below 0.299; weights (1, 0, 0) give floor(S) under
  // round-to-nearest (the odd values 1 and 3 stay themselves).
  EXPECT_EQ(gray16u(65535, 65535, 65535), 65535);
  EXPECT_EQ(gray16u(1000, 0, 0), 298);
  const float one[3] = {1.0f, 0.0f, 0.0f};
  for (int r : {0, 1, 2, 3, 4, 65535}) EXPECT_EQ(gray16u(r, 7, 7, one), r);
  EXPECT_EQ(gray16u(65535, 65535, 65535, half), 65535);  // saturated, not the low word
  EXPECT_EQ(gray16u(1000, 0, 0, neg), 0);
  // 16s: the samples offset by 32768.
  EXPECT_EQ(gray16s(-32768, -32768, -32768), -32768);
  EXPECT_EQ(gray16s(32767, 32767, 32767), 32767);
  EXPECT_EQ(gray16s(-1, -1, -1), -1);
  EXPECT_EQ(gray16s(100, 0, 0), 29);
  EXPECT_EQ(gray16s(32767, 32767, 32767, half), 32767);
  EXPECT_EQ(gray16s(-32767, 0, 0, one), -32767);
}

// Directed modes convert S - 0.5 as it stands: weights (1, 0, 0) and R = 3 give 2 toward zero
// and downward, 3 upward.
TEST(Gray, DirectedModesConvertSMinusHalf) {
  const float one[3] = {1.0f, 0.0f, 0.0f};
  struct M {
    unsigned cw;
    int r, want;
  };
  for (const M& m : {M{kvrtest::kCwChop, 3, 2}, M{kvrtest::kCwDown, 3, 2}, M{kvrtest::kCwUp, 3, 3}, M{kvrtest::kCwUp, 2, 2},
                     M{kvrtest::kCwChop, 0, 0}}) {
    kvrtest::WithCw cw(m.cw);
    EXPECT_EQ(gray16u(m.r, 0, 0, one), m.want) << std::hex << m.cw;
    EXPECT_TRUE(cw.unchanged());
  }
}

// ---- the model over random images, every layout and type, under three rounding modes ----------
// S is exact for 16-bit samples (products of 16 and 24 bits, sums within 64 bits), so the model
// is closed-form: floor(S) under nearest, the directed rounding of S - 0.5 otherwise, clamped.
enum class Mode { Nearest, Chop, Up };
long double convert(long double s, Mode m, long double lo, long double hi) {
  long double r;
  switch (m) {
    case Mode::Nearest: r = std::floor(s); break;
    case Mode::Chop: r = std::trunc(s - 0.5L); break;
    default: r = std::ceil(s - 0.5L); break;
  }
  return r < lo ? lo : (r > hi ? hi : r);
}
unsigned word_of(Mode m) { return m == Mode::Nearest ? kvrtest::kCwDefault : (m == Mode::Chop ? kvrtest::kCwChop : kvrtest::kCwUp); }
int fe_of(Mode m) { return m == Mode::Nearest ? FE_TONEAREST : (m == Mode::Chop ? FE_TOWARDZERO : FE_UPWARD); }

// Sets a mode either through the x87 word alone or through fesetround (which also sets the SSE
// rounding: a conversion that slipped off the x87 unit passes one of the two and fails the
// other).
struct ModeScope {
  bool fe;
  ModeScope(Mode m, bool viaFe) : fe(viaFe) {
    if (fe) fesetround(fe_of(m));
    else kvrtest::set_cw(word_of(m));
  }
  ~ModeScope() {
    if (fe) fesetround(FE_TONEAREST);
    else kvrtest::set_cw(kvrtest::kCwDefault);
  }
};

template <class T> T sample(int x, int y, int c) { return kvrtest::spread<T>(x, y, c, 31); }
template <> float sample<float>(int x, int y, int c) {
  const int v = kvrtest::spread<int16_t>(x, y, c, 32);
  return float(v) * 0.37f + float(c);
}

template <class T>
using GrayFn = KvrStatus (*)(const T*, int, T*, int, KvriSize, const Kvr32f*);
template <class T, KvrStatus (*F)(const T*, int, T*, int, KvriSize)>
KvrStatus fixed(const T* s, int ss, T* d, int ds, KvriSize r, const Kvr32f*) {
  return F(s, ss, d, ds, r);
}

template <class T> struct GrayCase {
  const char* name;
  GrayFn<T> fn;
  int ch;
  bool caller;  // passes the test weights (else the defaults)
};

// expected: the grey of one pixel under mode m, with weights w.
uint8_t expect8(const int p[3], const float* w) {
  int64_t q[3];
  for (int c = 0; c < 3; ++c) {
    const double v = double(4096.0L * w[c] + 0.5L);
    q[c] = v >= 2147483647.0 ? 2147483647 : (v <= -2147483648.0 ? -2147483648LL : int64_t(v));
  }
  const int64_t s = p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
  const int64_t g = (s - ((s % 4096 + 4096) % 4096)) / 4096;
  return uint8_t(g < 0 ? 0 : (g > 255 ? 255 : g));
}

template <class T> void run_model(const GrayCase<T>& c, const float* w, Mode m, bool viaFe) {
  const int kW[] = {1, 2, 3, 4, 5, 7, 13, 31};
  for (int wd : kW) {
    const int h = 3;
    Image<T> s(wd, h, c.ch, 2 * sizeof(T) + (wd & 1) * sizeof(T), wd % 8), d(wd, h, 1, 3 * sizeof(T), (wd + 3) % 8);
    s.fill([](int x, int y, int ch) { return sample<T>(x, y, ch); });  // AC4: alpha holds data
    const float* used = c.caller ? w : kDef;
    KvrStatus st;
    {
      ModeScope scope(m, viaFe);
      const unsigned before = kvrtest::get_cw();
      st = c.fn(s.roi(), s.step(), d.roi(), d.step(), {wd, h}, c.caller ? w : nullptr);
      EXPECT_EQ(kvrtest::get_cw(), before) << c.name;
    }
    ASSERT_EQ(st, kvrStatusOk);
    EXPECT_TRUE(d.check(1, [&](int x, int y, int) -> T {
      if constexpr (sizeof(T) == 1) {
        const int p[3] = {s.get(x, y, 0), s.get(x, y, 1), s.get(x, y, 2)};
        return expect8(p, used);
      } else if constexpr (std::is_same_v<T, float>) {
        // The same sum, in the order (w0 R + w1 G) + w2 B, under the same live x87 word.
        ModeScope scope(m, viaFe);
        volatile long double a = (long double)used[0] * s.get(x, y, 0), b = (long double)used[1] * s.get(x, y, 1),
                             e = (long double)used[2] * s.get(x, y, 2);
        volatile long double sum = (a + b) + e;
        volatile float out = float(sum);
        return out;
      } else {
        const long double off = std::is_signed_v<T> ? 32768.0L : 0.0L;
        const long double sum = ((long double)used[0] * (s.get(x, y, 0) + off) + (long double)used[1] * (s.get(x, y, 1) + off)) +
                                (long double)used[2] * (s.get(x, y, 2) + off);
        return T(convert(sum, m, 0, 65535) - off);
      }
    })) << c.name << " width " << wd << " mode " << int(m) << (viaFe ? " fesetround" : " x87");
  }
}

TEST(Gray, MatchesModelUnderEachMode) {
  const GrayCase<Kvr8u> k8[] = {{"RGBToGray_8u_C3C1R", fixed<Kvr8u, kvriRGBToGray_8u_C3C1R>, 3, false},
                                {"RGBToGray_8u_AC4C1R", fixed<Kvr8u, kvriRGBToGray_8u_AC4C1R>, 4, false},
                                {"ColorToGray_8u_C3C1R", kvriColorToGray_8u_C3C1R, 3, true},
                                {"ColorToGray_8u_AC4C1R", kvriColorToGray_8u_AC4C1R, 4, true}};
  const GrayCase<Kvr16u> k16u[] = {{"RGBToGray_16u_C3C1R", fixed<Kvr16u, kvriRGBToGray_16u_C3C1R>, 3, false},
                                   {"RGBToGray_16u_AC4C1R", fixed<Kvr16u, kvriRGBToGray_16u_AC4C1R>, 4, false},
                                   {"ColorToGray_16u_C3C1R", kvriColorToGray_16u_C3C1R, 3, true},
                                   {"ColorToGray_16u_AC4C1R", kvriColorToGray_16u_AC4C1R, 4, true}};
  const GrayCase<Kvr16s> k16s[] = {{"RGBToGray_16s_C3C1R", fixed<Kvr16s, kvriRGBToGray_16s_C3C1R>, 3, false},
                                   {"RGBToGray_16s_AC4C1R", fixed<Kvr16s, kvriRGBToGray_16s_AC4C1R>, 4, false},
                                   {"ColorToGray_16s_C3C1R", kvriColorToGray_16s_C3C1R, 3, true},
                                   {"ColorToGray_16s_AC4C1R", kvriColorToGray_16s_AC4C1R, 4, true}};
  const GrayCase<Kvr32f> k32f[] = {{"RGBToGray_32f_C3C1R", fixed<Kvr32f, kvriRGBToGray_32f_C3C1R>, 3, false},
                                   {"RGBToGray_32f_AC4C1R", fixed<Kvr32f, kvriRGBToGray_32f_AC4C1R>, 4, false},
                                   {"ColorToGray_32f_C3C1R", kvriColorToGray_32f_C3C1R, 3, true},
                                   {"ColorToGray_32f_AC4C1R", kvriColorToGray_32f_AC4C1R, 4, true}};
  // Caller weight sets: ordinary, summing above 1 (results saturate), negative, and odd ones.
  const float w[][3] = {{0.2f, 0.7f, 0.1f}, {0.9f, 0.8f, 0.7f}, {-0.3f, 0.5f, 1.2f}, {1.0f / 3, 1.0f / 7, 0.0001f}};
  for (Mode m : {Mode::Nearest, Mode::Chop, Mode::Up})
    for (bool fe : {false, true})
      for (const auto& ws : w) {
        for (const auto& c : k8) run_model(c, ws, m, fe);
        for (const auto& c : k16u) run_model(c, ws, m, fe);
        for (const auto& c : k16s) run_model(c, ws, m, fe);
        for (const auto& c : k32f) run_model(c, ws, m, fe);
      }
}

// A 16-bit or 32-bit step that is not a whole number of elements acts as the next smaller one.
TEST(Gray, PartialElementStepsRoundDown) {
  Image<Kvr16u> s(5, 3, 3, 4, 0);
  s.fill([](int x, int y, int c) { return kvrtest::spread<Kvr16u>(x, y, c, 40); });
  Image<Kvr16u> a(5, 3, 1, 2, 0), b(5, 3, 1, 2, 0);
  ASSERT_EQ(kvriRGBToGray_16u_C3C1R(s.roi(), s.step(), a.roi(), a.step(), {5, 3}), kvrStatusOk);
  ASSERT_EQ(kvriRGBToGray_16u_C3C1R(s.roi(), s.step() + 1, b.roi(), b.step() + 1, {5, 3}), kvrStatusOk);
  EXPECT_TRUE(b.check(1, [&](int x, int y, int) { return a.get(x, y, 0); }));
  Image<Kvr32f> fs(4, 3, 3, 8, 0), fa(4, 3, 1, 4, 0), fb(4, 3, 1, 4, 0);
  fs.fill([](int x, int y, int c) { return float(x * 10 + y + c); });
  ASSERT_EQ(kvriRGBToGray_32f_C3C1R(fs.roi(), fs.step(), fa.roi(), fa.step(), {4, 3}), kvrStatusOk);
  ASSERT_EQ(kvriRGBToGray_32f_C3C1R(fs.roi(), fs.step() + 3, fb.roi(), fb.step() + 2, {4, 3}), kvrStatusOk);
  EXPECT_TRUE(fb.check(1, [&](int x, int y, int) { return fa.bits(x, y, 0); }));
}

TEST(Gray, ArgumentTestOrder) {
  Kvr8u s8[16] = {}, d8[16];
  Kvr16s s16[16] = {}, d16[16];
  Kvr32f s32[16] = {}, d32[16];
  const float w[3] = {1, 1, 1};
  const std::vector<kvrtest::ErrCase> k = {
      {"8u null src", [&] { return kvriRGBToGray_8u_C3C1R(nullptr, 0, d8, 0, {0, 0}); }, kvrStatusNullPointer},
      {"8u null dst", [&] { return kvriColorToGray_8u_AC4C1R(s8, 4, nullptr, 1, {1, 1}, w); }, kvrStatusNullPointer},
      {"8u size", [&] { return kvriColorToGray_8u_C3C1R(s8, 0, d8, 0, {0, 1}, w); }, kvrStatusBadSize},
      {"8u step", [&] { return kvriRGBToGray_8u_AC4C1R(s8, 0, d8, 1, {1, 1}); }, kvrStatusBadStep},
      {"16s size", [&] { return kvriRGBToGray_16s_C3C1R(s16, 0, d16, 0, {1, 0}); }, kvrStatusBadSize},
      {"16s dst step", [&] { return kvriColorToGray_16s_AC4C1R(s16, 8, d16, -2, {1, 1}, w); }, kvrStatusBadStep},
      {"32f null", [&] { return kvriColorToGray_32f_C3C1R(s32, 12, nullptr, 4, {1, 1}, nullptr); }, kvrStatusNullPointer},
      {"32f step", [&] { return kvriRGBToGray_32f_AC4C1R(s32, 0, d32, 4, {1, 1}); }, kvrStatusBadStep},
  };
  kvrtest::expect_errors(k, {{d8, sizeof d8}, {d16, sizeof d16}, {d32, sizeof d32}});
}

}  // namespace
