// tests/kvri/stats/Sum_test.cpp: kvriSum_*, kvriMean_* (kvri/stats/Sum.cpp).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/same_bits.h"

using kvrtest::Image;

namespace {

static_assert(LDBL_MANT_DIG == 64, "the models add in x87 extended precision");

// Every form through one signature (the 32f hint appended by a wrapper).
template <class T> using SumFn = KvrStatus (*)(const T*, int, KvriSize, Kvr64f*);
template <class T> struct Case {
  const char* name;
  SumFn<T> sum, mean;
  int ch, used;
};
int g_hint = kvrHintNone;
template <KvrStatus (*F)(const Kvr32f*, int, KvriSize, Kvr64f*, KvrHint)>
KvrStatus hinted(const Kvr32f* s, int st, KvriSize r, Kvr64f* o) {
  return F(s, st, r, o, g_hint);
}
const Case<Kvr8u> k8u[] = {{"8u_C1R", kvriSum_8u_C1R, kvriMean_8u_C1R, 1, 1},
                           {"8u_C3R", kvriSum_8u_C3R, kvriMean_8u_C3R, 3, 3},
                           {"8u_AC4R", kvriSum_8u_AC4R, kvriMean_8u_AC4R, 4, 3}};
const Case<Kvr16s> k16s[] = {{"16s_C1R", kvriSum_16s_C1R, kvriMean_16s_C1R, 1, 1},
                             {"16s_C3R", kvriSum_16s_C3R, kvriMean_16s_C3R, 3, 3},
                             {"16s_AC4R", kvriSum_16s_AC4R, kvriMean_16s_AC4R, 4, 3}};
const Case<Kvr32f> k32f[] = {{"32f_C1R", hinted<kvriSum_32f_C1R>, hinted<kvriMean_32f_C1R>, 1, 1},
                             {"32f_C3R", hinted<kvriSum_32f_C3R>, hinted<kvriMean_32f_C3R>, 3, 3},
                             {"32f_AC4R", hinted<kvriSum_32f_AC4R>, hinted<kvriMean_32f_AC4R>, 4, 3}};

// The mean models: C1 the extended quotient, C3/AC4 the sum times the extended reciprocal,
// each rounded to double once (long double arithmetic is x87 arithmetic on both flavours).
double mean_c1(double sum, long double n) { return double((long double)sum / n); }
double mean_cn(double sum, long double n) { return double((long double)sum * (1.0L / n)); }

// ---- integers --------------------------------------------------------------------------------------
// Every width to 70 at every offset mod 8, type extremes in the data, alpha at the extremes
// (it must not count): the exact sums, and the means from them.
template <class T, size_t K> void integers_exact(const Case<T> (&cases)[K]) {
  for (const Case<T>& cs : cases)
    for (int w = 1; w <= 70; ++w)
      for (int al = -1; al < 8; ++al) {
        const int h = 1 + (w + al + 1) % 3;
        Image<T> im(w, h, cs.ch, (al & 1) * 2 * int(sizeof(T)), al < 0 ? kvrtest::kAbut : al);
        im.fill([&](int x, int y, int c) { return c == 3 ? T(-1) : kvrtest::spread<T>(x, y, c, w + 100 * al); });
        Kvr64f sum[3], mean[3];
        ASSERT_EQ(cs.sum(im.roi(), im.step(), {w, h}, sum), kvrStatusOk);
        ASSERT_EQ(cs.mean(im.roi(), im.step(), {w, h}, mean), kvrStatusOk);
        for (int c = 0; c < cs.used; ++c) {
          int64_t t = 0;
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t += im.get(x, y, c);
          ASSERT_EQ(sum[c], double(t)) << cs.name << " w " << w << " al " << al << " c " << c;
          const double want = cs.ch == 1 ? mean_c1(double(t), w * h) : mean_cn(double(t), w * h);
          ASSERT_EQ(kvrtest::bits(mean[c]), kvrtest::bits(want)) << cs.name << " mean w " << w << " c " << c;
        }
      }
}
TEST(Sum, IntegersExactAtEveryWidthAndOffset8u) { integers_exact(k8u); }
TEST(Sum, IntegersExactAtEveryWidthAndOffset16s) { integers_exact(k16s); }

// The accumulator limits: pixel counts at and past the 32-bit bounds of each path, and ROIs of
// 2^31 pixels and more. Rows overlap (a step of one pixel) so millions of pixels take a few
// kilobytes of a constant image.
TEST(Sum, ExactAtTheAccumulatorLimits) {
  struct Row { int w, h; };
  const Row rows8[] = {{2688, 3133}, {5, 1684301}, {1684301, 5}, {65536, 32768}};  // 8421504, 8421505 (twice), 2^31
  for (const Case<Kvr8u>& cs : k8u)
    for (const Row& r : rows8) {
      if (cs.ch != 1 && int64_t(r.w) * r.h > (int64_t(1) << 24)) continue;  // the long ROIs once, in C1
      const size_t bytes = size_t(r.w + r.h) * size_t(cs.ch) + 8;
      std::vector<Kvr8u> buf(bytes, 255);
      Kvr64f sum[3], mean[3];
      ASSERT_EQ(cs.sum(buf.data(), cs.ch, {r.w, r.h}, sum), kvrStatusOk);
      ASSERT_EQ(cs.mean(buf.data(), cs.ch, {r.w, r.h}, mean), kvrStatusOk);
      const double n = double(int64_t(r.w) * r.h);
      for (int c = 0; c < cs.used; ++c) {
        EXPECT_EQ(sum[c], 255.0 * n) << cs.name << " " << r.w << " x " << r.h;
        EXPECT_EQ(mean[c], 255.0) << cs.name << " " << r.w << " x " << r.h;
      }
    }
  const Row rows16[] = {{255, 257}, {256, 256}, {512, 256}, {40000, 3}, {65536, 32769}};  // 65535, 65536, 131072, strips
  for (const Case<Kvr16s>& cs : k16s)
    for (const Row& r : rows16) {
      if (cs.ch != 1 && int64_t(r.w) * r.h > (int64_t(1) << 24)) continue;
      std::vector<Kvr16s> buf(size_t(r.w + r.h) * size_t(cs.ch) + 8, -32768);
      if (cs.ch == 4)
        for (size_t i = 3; i < buf.size(); i += 4) buf[i] = 32767;  // alpha words change nothing
      Kvr64f sum[3], mean[3];
      ASSERT_EQ(cs.sum(buf.data(), 2 * cs.ch, {r.w, r.h}, sum), kvrStatusOk);
      ASSERT_EQ(cs.mean(buf.data(), 2 * cs.ch, {r.w, r.h}, mean), kvrStatusOk);
      const double n = double(int64_t(r.w) * r.h);
      for (int c = 0; c < cs.used; ++c) {
        EXPECT_EQ(sum[c], -32768.0 * n) << cs.name << " " << r.w << " x " << r.h;
        EXPECT_EQ(mean[c], -32768.0) << cs.name << " " << r.w << " x " << r.h;
      }
    }
}

// ---- 32f -----------------------------------------------------------------------------------------
// Random rows against the extended model: C1 even and odd columns in their own sums carried
// over the rows (a cumulative sum over each slice, not a pairwise sum), C3/AC4 one sum per
// channel; under the caller's word, which stays as it was.
TEST(Sum, FloatExtendedSumsMatchTheModel) {
  kvrtest::Lcg g{5};
  for (unsigned cwv : {kvrtest::kCwDefault, kvrtest::kCwUp, kvrtest::kCwChop, kvrtest::kCwPrec53})
    for (const Case<Kvr32f>& cs : k32f)
      for (int w : {1, 2, 3, 10, 17}) {
        const int h = 1 + w % 4;
        Image<Kvr32f> im(w, h, cs.ch);
        im.fill([&](int, int, int) {
          const uint32_t r = g.next();
          return std::ldexp(float(int32_t(r >> 8) - (1 << 23)), int(r % 60) - 30);
        });
        kvrtest::WithCw cw(cwv);
        Kvr64f sum[3], mean[3];
        ASSERT_EQ(cs.sum(im.roi(), im.step(), {w, h}, sum), kvrStatusOk);
        ASSERT_EQ(cs.mean(im.roi(), im.step(), {w, h}, mean), kvrStatusOk);
        EXPECT_TRUE(cw.unchanged());
        for (int c = 0; c < cs.used; ++c) {
          volatile long double e = 0.0L, o = 0.0L;
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
              if (cs.ch == 1 && x % 2) o = o + (long double)im.get(x, y, c);
              else e = e + (long double)im.get(x, y, c);
            }
          const volatile double want = double(cs.ch == 1 ? e + o : e);
          EXPECT_EQ(kvrtest::bits(sum[c]), kvrtest::bits(double(want))) << cs.name << " w " << w << " cw " << std::hex << cwv;
          const volatile double wm = cs.ch == 1 ? mean_c1(want, w * h) : mean_cn(want, w * h);
          EXPECT_EQ(kvrtest::bits(mean[c]), kvrtest::bits(double(wm))) << cs.name << " mean w " << w;
        }
      }
}

// The closed forms: (2^65, 1, -2^65, 1) is 2.0 as one C1 row (the ones meet in the odd sum) and
// 1.0 in channel 0 of a C3 row (the first 1 is lost against 2^65); -0.0 only sums to +0.0;
// {1, 2^-60} is 1.0 rounded to nearest and 1 + 2^-52 rounded up.
TEST(Sum, FloatClosedForms) {
  const float big = std::ldexp(1.0f, 65);
  const float row[4] = {big, 1.0f, -big, 1.0f};
  Kvr64f s[3];
  ASSERT_EQ(kvriSum_32f_C1R(row, 16, {4, 1}, s, kvrHintNone), kvrStatusOk);
  EXPECT_EQ(s[0], 2.0);
  float px[12] = {};
  for (int i = 0; i < 4; ++i) px[3 * i] = row[i];
  ASSERT_EQ(kvriSum_32f_C3R(px, 48, {4, 1}, s, kvrHintAccurate), kvrStatusOk);
  EXPECT_EQ(s[0], 1.0);
  const float negz[6] = {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f};
  ASSERT_EQ(kvriSum_32f_C1R(negz, 24, {6, 1}, s, kvrHintNone), kvrStatusOk);
  EXPECT_EQ(kvrtest::bits(s[0]), 0u);
  const float tiny[2] = {1.0f, std::ldexp(1.0f, -60)};
  ASSERT_EQ(kvriSum_32f_C1R(tiny, 8, {2, 1}, s, kvrHintNone), kvrStatusOk);
  EXPECT_EQ(s[0], 1.0);
  {
    kvrtest::WithCw up(kvrtest::kCwUp);
    ASSERT_EQ(kvriSum_32f_C1R(tiny, 8, {2, 1}, s, kvrHintNone), kvrStatusOk);
    EXPECT_TRUE(up.unchanged());
  }
  EXPECT_EQ(s[0], 1.0 + std::ldexp(1.0, -52));
  const Kvr8u q[4] = {1, 2, 3, 4};
  Kvr64f m;
  ASSERT_EQ(kvriMean_8u_C1R(q, 2, {2, 2}, &m), kvrStatusOk);
  EXPECT_EQ(m, 2.5);
}

// The hint changes nothing, whatever its value.
TEST(Sum, HintIsIgnored) {
  Image<Kvr32f> im(7, 3, 4);
  im.fill([](int x, int y, int c) { return float(x * 3 + y) / float(c + 3); });
  for (const Case<Kvr32f>& cs : k32f) {
    Kvr64f ref[3], ref2[3];
    g_hint = kvrHintNone;
    ASSERT_EQ(cs.sum(im.roi(), im.step(), {7, 3}, ref), kvrStatusOk);
    ASSERT_EQ(cs.mean(im.roi(), im.step(), {7, 3}, ref2), kvrStatusOk);
    for (int hint : {int(kvrHintFast), int(kvrHintAccurate), -7, 1000}) {
      g_hint = hint;
      Kvr64f s[3], m[3];
      ASSERT_EQ(cs.sum(im.roi(), im.step(), {7, 3}, s), kvrStatusOk);
      ASSERT_EQ(cs.mean(im.roi(), im.step(), {7, 3}, m), kvrStatusOk);
      EXPECT_EQ(0, std::memcmp(s, ref, sizeof(Kvr64f) * size_t(cs.used))) << cs.name << " hint " << hint;
      EXPECT_EQ(0, std::memcmp(m, ref2, sizeof(Kvr64f) * size_t(cs.used))) << cs.name << " hint " << hint;
    }
    g_hint = kvrHintNone;
  }
}

// Checks: Sum pSrc/pSum, size, step; Mean pMean first, then Sum's. The output keeps its bytes.
TEST(Sum, CheckOrder) {
  struct Row { bool nullSrc, nullOut; int w, h, step; KvrStatus want; };
  const Row rows[] = {{true, false, 0, 1, 0, kvrStatusNullPointer}, {false, true, 0, 0, 0, kvrStatusNullPointer},
                      {true, true, 1, 1, 4, kvrStatusNullPointer},  {false, false, 0, 1, 0, kvrStatusBadSize},
                      {false, false, 1, -3, 4, kvrStatusBadSize},   {false, false, 1, 1, 0, kvrStatusBadStep},
                      {false, false, 2, 2, -8, kvrStatusBadStep}};
  auto run = [&](const auto& cases, auto tag) {
    using T = decltype(tag);
    const T src[16] = {};
    for (const auto& cs : cases)
      for (const Row& r : rows)
        for (auto fn : {cs.sum, cs.mean}) {
          Kvr64f out[3];
          std::memset(out, 0x5A, sizeof out);
          EXPECT_EQ(fn(r.nullSrc ? nullptr : src, r.step, {r.w, r.h}, r.nullOut ? nullptr : out), r.want) << cs.name;
          for (size_t i = 0; i < sizeof out; ++i) ASSERT_EQ(reinterpret_cast<uint8_t*>(out)[i], 0x5A) << cs.name;
        }
  };
  run(k8u, Kvr8u{});
  run(k16s, Kvr16s{});
  run(k32f, Kvr32f{});
}

}  // namespace
