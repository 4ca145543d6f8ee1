// tests/kvri/stats/MinMax_test.cpp: kvriMin_*, kvriMax_*, kvriMinMax_* (kvri/stats/MinMax.cpp and
// the packed extremum walk of kvri/stats/extrema.h).
#include <gtest/gtest.h>

#include <algorithm>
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

// Checks the per-channel minimum and maximum functions through tables of function pointers, so one
// templated test body serves the one-channel, three-channel and four-channel layouts of a pixel
// type. The integer tests fill an image, compute the expected extremes with a plain scan, and
// compare them with the separate min and max calls and with the combined call. The float tests
// compare bit patterns instead of values, because the one-channel form and the multi-channel forms
// follow different rules for NaN and signed zero. Two models near the end spell out those rules.
template <class T> using MinFn = KvrStatus (*)(const T*, int, KvriSize, T*);
template <class T> using MinMaxFn = KvrStatus (*)(const T*, int, KvriSize, T*, T*);
template <class T> struct Case {
  const char* name;
  MinFn<T> min, max;
  MinMaxFn<T> minmax;
  // ch is the number of interleaved channels in the image, used the number that produce a result.
  // They differ for AC4R (4 and 3), whose fourth channel must not influence the output.
  int ch, used;
};
#define CASE(t, l, ch, used) {#l, kvriMin_##t##_##l, kvriMax_##t##_##l, kvriMinMax_##t##_##l, ch, used}
const Case<Kvr8u> k8u[] = {CASE(8u, C1R, 1, 1), CASE(8u, C3R, 3, 3), CASE(8u, AC4R, 4, 3)};
const Case<Kvr16s> k16s[] = {CASE(16s, C1R, 1, 1), CASE(16s, C3R, 3, 3), CASE(16s, AC4R, 4, 3)};
// The order C1R, C3R, AC4R matters here: the float tests pick a row by index 0, 1 or 2 from the
// channel count.
const Case<Kvr32f> k32f[] = {CASE(32f, C1R, 1, 1), CASE(32f, C3R, 3, 3), CASE(32f, AC4R, 4, 3)};
#undef CASE

// Integer images: a position hash with the type's extremes now and then, alpha at the bounds
// (a kernel that let alpha count would report it), against the plain per-channel extremes.
template <class T, size_t K> void integers_match(const Case<T> (&cases)[K]) {
  for (const Case<T>& cs : cases)
    for (int w = 1; w <= 70; ++w)
      for (int al = -1; al < 8; ++al) {
        // The height cycles through 1 to 3 as width and al change: w 1 with al -1 gives 1 + 1 % 3
        // = 2 rows.
        const int h = 1 + (w + al + 1) % 3;
        Image<T> im(w, h, cs.ch, (al & 1) * 3 * int(sizeof(T)), al < 0 ? kvrtest::kAbut : al);
        im.fill([&](int x, int y, int c) {
          if (c == 3) return T(y % 2 ? -1 : 0);  // 255 / 0 for 8u, -1 / 0 for 16s
          return kvrtest::spread<T>(x, y, c, w * 8 + al);
        });
        T want[2][3];
        for (int c = 0; c < cs.used; ++c) {
          // Both extremes start from the first pixel, not from a type bound, so the reference
          // needs no neutral value.
          want[0][c] = want[1][c] = im.get(0, 0, c);
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
              want[0][c] = std::min(want[0][c], im.get(x, y, c));
              want[1][c] = std::max(want[1][c], im.get(x, y, c));
            }
        }
        // The combined call gets its own output arrays, so it cannot pass on results left by the
        // separate calls.
        T mn[3] = {}, mx[3] = {}, mn2[3] = {}, mx2[3] = {};
        ASSERT_EQ(cs.min(im.roi(), im.step(), {w, h}, mn), kvrStatusOk);
        ASSERT_EQ(cs.max(im.roi(), im.step(), {w, h}, mx), kvrStatusOk);
        ASSERT_EQ(cs.minmax(im.roi(), im.step(), {w, h}, mn2, mx2), kvrStatusOk);
        for (int c = 0; c < cs.used; ++c) {
          ASSERT_EQ(mn[c], want[0][c]) << cs.name << " w " << w << " al " << al << " c " << c;
          ASSERT_EQ(mx[c], want[1][c]) << cs.name << " w " << w << " al " << al << " c " << c;
          ASSERT_EQ(mn2[c], want[0][c]) << cs.name << " minmax w " << w << " al " << al;
          ASSERT_EQ(mx2[c], want[1][c]) << cs.name << " minmax w " << w << " al " << al;
        }
        ASSERT_TRUE(im.unchanged());
      }
}
TEST(MinMax, IntegersAtEveryWidthAndOffset8u) { integers_match(k8u); }
TEST(MinMax, IntegersAtEveryWidthAndOffset16s) { integers_match(k16s); }

// Where the type's bound lies must not matter: in the first row, only in the last element of
// the last row, in one channel only, in different channels on different rows, or nowhere. The
// early exit may stop at the bound only when every channel has reached it.
TEST(MinMax, BoundPlacement) {
  // OneChannel puts the bound in channel 1 only, so for C1R, which has just channel 0, it yields
  // the same image as Nowhere.
  enum Where { FirstRow, LastElement, OneChannel, Staggered, Nowhere };
  auto run = [](const auto& cases, auto lo, auto hi) {
    using T = decltype(lo);
    for (const Case<T>& cs : cases)
      for (Where where : {FirstRow, LastElement, OneChannel, Staggered, Nowhere})
        for (int w : {1, 3, 8, 17, 33}) {
          const int h = 4;
          Image<T> im(w, h, cs.ch);
          im.fill([&](int x, int y, int c) {
            // The result lies in lo + 1 to lo + 20, that is 1 to 20 for 8u and -32767 to -32748
            // for 16s, so filler pixels never equal either bound.
            const T mid = T(lo + 1 + (x * 7 + y * 3 + c) % 20);  // strictly inside
            if (c == 3) return mid;
            const bool last = x == w - 1 && y == h - 1;
            switch (where) {
              case FirstRow: return y == 0 && x == w / 2 ? (c == 1 ? hi : lo) : mid;
              case LastElement: return last ? (c == 0 ? lo : hi) : mid;
              case OneChannel: return c == 1 && y == 0 ? lo : mid;
              // Channel 0 has lo in row 0 and hi in row 2, channel 2 the reverse, so no single row
              // completes all three channels. At width 1 both conditions hit the same pixel for
              // channel 1 in row 1, and lo wins because it is tested first.
              case Staggered: return x == 0 && y == c ? lo : x == w - 1 && y == 2 - c ? hi : mid;
              default: return mid;
            }
          }, cs.ch);
          T mn[3], mx[3], mn2[3], mx2[3];
          ASSERT_EQ(cs.min(im.roi(), im.step(), {w, h}, mn), kvrStatusOk);
          ASSERT_EQ(cs.max(im.roi(), im.step(), {w, h}, mx), kvrStatusOk);
          ASSERT_EQ(cs.minmax(im.roi(), im.step(), {w, h}, mn2, mx2), kvrStatusOk);
          for (int c = 0; c < cs.used; ++c) {
            // The expectation is recomputed from the image instead of taken from the placement,
            // which covers widths and channels where a planned bound is absent.
            T a = im.get(0, 0, c), b = a;
            for (int y = 0; y < h; ++y)
              for (int x = 0; x < w; ++x) a = std::min(a, im.get(x, y, c)), b = std::max(b, im.get(x, y, c));
            EXPECT_EQ(mn[c], a) << cs.name << " where " << where << " w " << w << " c " << c;
            EXPECT_EQ(mx[c], b) << cs.name << " where " << where << " w " << w << " c " << c;
            EXPECT_EQ(mn2[c], a) << cs.name << " where " << where << " w " << w << " c " << c;
            EXPECT_EQ(mx2[c], b) << cs.name << " where " << where << " w " << w << " c " << c;
          }
        }
  };
  // The casts matter: run deduces the pixel type from lo, and a plain 0 would deduce int.
  run(k8u, Kvr8u(0), Kvr8u(255));
  run(k16s, Kvr16s(-32768), Kvr16s(32767));
  // A ROI of only the neutral value of one operation.
  const Kvr8u all255[4] = {255, 255, 255, 255}, all0[4] = {0, 0, 0, 0};
  Kvr8u m8;
  ASSERT_EQ(kvriMin_8u_C1R(all255, 4, {4, 1}, &m8), kvrStatusOk);
  EXPECT_EQ(m8, 255);
  ASSERT_EQ(kvriMax_8u_C1R(all0, 4, {4, 1}, &m8), kvrStatusOk);
  EXPECT_EQ(m8, 0);
  const Kvr16s allMax[3] = {32767, 32767, 32767}, allMin[3] = {-32768, -32768, -32768};
  Kvr16s m16[3];
  ASSERT_EQ(kvriMin_16s_C3R(allMax, 6, {1, 1}, m16), kvrStatusOk);
  EXPECT_EQ(m16[2], 32767);
  // The three values are read here as three one-channel pixels, so only m16[0] receives a result.
  ASSERT_EQ(kvriMax_16s_C1R(allMin, 6, {3, 1}, m16), kvrStatusOk);
  EXPECT_EQ(m16[0], -32768);
}

// The mask test of morphology: step equal to the width.
TEST(MinMax, MaxOfAMaskWithStepEqualToWidth) {
  std::vector<Kvr8u> mask(5 * 3, 0);
  // Starting at 7 shows that the result 0 was really stored for an all-zero mask.
  Kvr8u m = 7;
  ASSERT_EQ(kvriMax_8u_C1R(mask.data(), 5, {5, 3}, &m), kvrStatusOk);
  EXPECT_EQ(m, 0);
  // Index 13 is row 2, column 3 (2 * 5 + 3), so the only nonzero value sits in the last row, with
  // no padding between rows.
  mask[13] = 9;
  ASSERT_EQ(kvriMax_8u_C1R(mask.data(), 5, {5, 3}, &m), kvrStatusOk);
  EXPECT_EQ(m, 9);
}

// Checks: pointers, then size, then step; nothing written.
TEST(MinMax, CheckOrder) {
  struct Row { bool nullSrc, nullMin, nullMax; int w, h, step; KvrStatus want; };
  // The rows with a null pointer also carry a bad size and a bad step, and the bad-size rows a bad
  // step, so each status shows which check comes first.
  const Row rows[] = {{true, false, false, 0, 1, 0, kvrStatusNullPointer},  {false, true, false, 0, 0, 0, kvrStatusNullPointer},
                      {false, false, true, 0, 1, 0, kvrStatusNullPointer},  {false, false, false, 0, 1, 0, kvrStatusBadSize},
                      {false, false, false, 1, -1, 0, kvrStatusBadSize},    {false, false, false, 1, 1, 0, kvrStatusBadStep},
                      {false, false, false, 1, 1, -4, kvrStatusBadStep}};
  auto run = [&](const auto& cases, auto tag) {
    using T = decltype(tag);
    const T src[4] = {};
    for (const auto& cs : cases)
      for (const Row& r : rows) {
        T mn[3], mx[3];
        std::memset(mn, 0x5A, sizeof mn);
        std::memset(mx, 0x5A, sizeof mx);
        const T* s = r.nullSrc ? nullptr : src;
        T* pmn = r.nullMin ? nullptr : mn;
        T* pmx = r.nullMax ? nullptr : mx;
        // kvriMin_* takes no maximum pointer, so the nullMax row would give it valid pointers and
        // a zero width, and the wanted null-pointer status would not apply. The guard for the max
        // call below mirrors this.
        if (!r.nullMax) {
          EXPECT_EQ(cs.min(s, r.step, {r.w, r.h}, pmn), r.want) << cs.name;
        }
        if (!r.nullMin) {
          EXPECT_EQ(cs.max(s, r.step, {r.w, r.h}, pmx), r.want) << cs.name;
        }
        EXPECT_EQ(cs.minmax(s, r.step, {r.w, r.h}, pmn, pmx), r.want) << cs.name;
        // Both arrays have the same size, so one loop covers them. They are refilled for each row,
        // so a stray write shows up in the row that caused it.
        for (size_t i = 0; i < sizeof mn; ++i) {
          EXPECT_EQ(reinterpret_cast<uint8_t*>(mn)[i], 0x5A);
          EXPECT_EQ(reinterpret_cast<uint8_t*>(mx)[i], 0x5A);
        }
      }
  };
  run(k8u, Kvr8u{});
  run(k16s, Kvr16s{});
  run(k32f, Kvr32f{});
}

// ---- 32f ------------------------------------------------------------------------------------------
constexpr uint32_t P0 = 0x00000000, M0 = 0x80000000, ONE = 0x3F800000, MONE = 0xBF800000, TWO = 0x40000000,
                   THREE = 0x40400000, FOUR = 0x40800000, FIVE = 0x40A00000, SIX = 0x40C00000, M7 = 0xC0E00000,
                   QN = 0x7FC00000, NQN = 0xFFC00000, SN = 0x7FA00001, PINF = 0x7F800000, NINF = 0xFF800000;
enum Op { Min, Max, MinMaxOp };
// The same values through C1 (w x h) and channel 0 of C3 (the same pixels), side by side: the
// two methods disagree on NaN and zero signs on purpose.
TEST(MinMax, FloatEdgesOneChannelBesideThree) {
  struct Row {
    Op op;
    int w, h;
    std::vector<uint32_t> v;
    uint32_t c1min, c1max, c3min, c3max;  // 0xDEAD: not produced by this op
  };
  // Outputs are preset to this marker, so an operation that was not run still matches its expected
  // column, and the comparisons below need no condition on the operation.
  const uint32_t X = 0xDEAD;
  const Row rows[] = {
      {Min, 3, 1, {ONE, P0, M0}, M0, X, P0, X},
      {Max, 3, 1, {MONE, M0, P0}, X, P0, X, M0},
      {Min, 3, 1, {QN, TWO, ONE}, QN, X, ONE, X},
      {Min, 3, 2, {FIVE, NQN, ONE, THREE, FOUR, SIX}, THREE, X, ONE, X},
      {Min, 3, 2, {FIVE, QN, ONE, THREE, FOUR, SIX}, ONE, X, ONE, X},
      {Max, 3, 1, {ONE, QN, TWO}, X, QN, X, TWO},
      {Max, 1, 2, {QN, M7}, X, M7, X, QN},
      {MinMaxOp, 3, 1, {ONE, QN, FIVE}, ONE, QN, FIVE, ONE},
      {MinMaxOp, 4, 1, {ONE, QN, FIVE, THREE}, ONE, QN, THREE, ONE},
      {MinMaxOp, 2, 1, {SN, ONE}, SN | 0x00400000, SN | 0x00400000, ONE, SN | 0x00400000},
      {MinMaxOp, 3, 1, {PINF, NINF, ONE}, NINF, PINF, NINF, PINF},
      {Max, 2, 2, {MONE, SN, TWO, ONE}, X, TWO, X, TWO},  // a NaN row is replaced by the next row's maximum
  };
  // Take {FIVE, NQN, ONE} over {THREE, FOUR, SIX}: in C1 the negative NaN wins its row and then
  // fails the compare with 5, so the 1 is lost and row two gives 3. In the other layouts the NaN
  // becomes the minimum, the next pixel replaces it, and the answer is 1.
  for (const Row& r : rows)
    for (int ch : {1, 3, 4}) {
      Image<Kvr32f> im(r.w, r.h, ch);
      im.fill([&](int x, int y, int c) { return c == 0 ? r.v[size_t(y * r.w + x)] : ONE; });
      uint32_t mn[3] = {X, X, X}, mx[3] = {X, X, X};
      Kvr32f* fmn = reinterpret_cast<Kvr32f*>(mn);
      Kvr32f* fmx = reinterpret_cast<Kvr32f*>(mx);
      const Case<Kvr32f>& cs = k32f[ch == 1 ? 0 : ch == 3 ? 1 : 2];
      const KvriSize roi{r.w, r.h};
      if (r.op == Min) {
        ASSERT_EQ(cs.min(im.roi(), im.step(), roi, fmn), kvrStatusOk);
      }
      if (r.op == Max) {
        ASSERT_EQ(cs.max(im.roi(), im.step(), roi, fmx), kvrStatusOk);
      }
      if (r.op == MinMaxOp) {
        ASSERT_EQ(cs.minmax(im.roi(), im.step(), roi, fmn, fmx), kvrStatusOk);
      }
      const bool c1 = ch == 1;
      EXPECT_EQ(mn[0], c1 ? r.c1min : r.c3min) << cs.name << " row " << (&r - rows) << std::hex << " got 0x" << mn[0];
      EXPECT_EQ(mx[0], c1 ? r.c1max : r.c3max) << cs.name << " row " << (&r - rows) << std::hex << " got 0x" << mx[0];
      if (!c1 && r.op != Max) {
        // Channel 1 is filled with ONE, so a NaN or zero in channel 0 must not leak into it.
        EXPECT_EQ(mn[1], ONE);
      }
    }
}

// Random float images with NaNs of both signs, signalling NaNs, zeros of both signs and
// infinities against models of the two methods written from their rules with float compares.
uint32_t rank_model(uint32_t b) {  // sign-magnitude ranking as an unsigned key
  // Negative patterns are inverted and the others get the top bit, so unsigned order follows
  // numeric order: -1.0 becomes 0x407FFFFF, -0.0 0x7FFFFFFF, +0.0 0x80000000 and 1.0 0xBF800000.
  // Negative NaNs fall below minus infinity and positive NaNs above plus infinity.
  return (b & 0x80000000u) ? ~b : (b | 0x80000000u);
}
float fb(uint32_t b) { return kvrtest::f32_bits(b); }
// A signalling NaN comes back with its quiet bit set and its payload kept: 0x7FA00001 becomes
// 0x7FE00001. The models select raw bits, so this is applied only when comparing.
uint32_t quiet(uint32_t b) { return std::isnan(fb(b)) ? (b | 0x00400000u) : b; }
TEST(MinMax, FloatMethodsMatchTheirRules) {
  const uint32_t pool[] = {P0, M0, ONE, MONE, TWO, QN, NQN, SN, 0xFF812345, PINF, NINF, 0x00000001, 0x80000001, FIVE, M7};
  kvrtest::Lcg g{7};
  kvrtest::WithCw cw(kvrtest::kCwUp);  // results do not depend on the caller's rounding
  for (int trial = 0; trial < 300; ++trial) {
    const int w = 1 + int(g.next() % 9), h = 1 + int(g.next() % 4), ch = (trial % 3 == 0) ? 1 : (trial % 3 == 1 ? 3 : 4);
    const int nanRate = 2 + int(g.next() % 30);
    Image<Kvr32f> im(w, h, ch);
    im.fill([&](int, int, int) {
      const uint32_t r = g.next();
      // The 15 must equal the number of pool entries. Four of them are NaNs, so NaNs are rarer
      // than one pixel in nanRate.
      if (r % uint32_t(nanRate) == 0) return pool[(r >> 8) % 15];
      // Only the whole numbers -4 to 4 occur here, which makes ties common.
      return uint32_t(kvrtest::bits(float(int((r >> 8) % 9) - 4)));
    });
    const Case<Kvr32f>& cs = k32f[ch == 1 ? 0 : ch == 3 ? 1 : 2];
    uint32_t mn[3], mx[3], mn2[3], mx2[3];
    ASSERT_EQ(cs.min(im.roi(), im.step(), {w, h}, reinterpret_cast<Kvr32f*>(mn)), kvrStatusOk);
    ASSERT_EQ(cs.max(im.roi(), im.step(), {w, h}, reinterpret_cast<Kvr32f*>(mx)), kvrStatusOk);
    ASSERT_EQ(cs.minmax(im.roi(), im.step(), {w, h}, reinterpret_cast<Kvr32f*>(mn2), reinterpret_cast<Kvr32f*>(mx2)), kvrStatusOk);
    for (int c = 0; c < (ch == 1 ? 1 : 3); ++c) {
      uint32_t wmin = im.bits(0, 0, c), wmax = wmin, cmin = wmin, cmax = wmin;
      if (ch == 1) {
        for (int y = 0; y < h; ++y) {
          // One channel works in two stages: the extremes of a row are chosen by rank, then merged
          // with the running result by float compare.
          uint32_t rmn = im.bits(0, y, 0), rmx = rmn;
          for (int x = 0; x < w; ++x) {
            const uint32_t b = im.bits(x, y, 0);
            if (rank_model(b) < rank_model(rmn)) rmn = b;
            if (rank_model(b) > rank_model(rmx)) rmx = b;
          }
          if (fb(wmin) > fb(rmn)) wmin = rmn;
          // The merge is asymmetric. An unordered compare leaves the minimum alone, so a NaN in
          // the first pixel stays to the end, but it replaces the maximum, so a NaN row maximum
          // survives only until the next row.
          if (fb(wmax) < fb(rmx) || std::isunordered(fb(wmax), fb(rmx))) wmax = rmx;
        }
        cmin = wmin, cmax = wmax;
      } else {
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const uint32_t b = im.bits(x, y, c);
            const float e = fb(b);
            // The negated compare is also true when either side is NaN, so a NaN becomes the
            // minimum and the following pixel then replaces it. Writing e < minimum would behave
            // differently.
            if (!(e >= fb(wmin))) wmin = b;
            if (e > fb(wmax)) wmax = b;
            // The combined form tests the maximum only for pixels that do not become the minimum.
            // With 1, NaN, 5 the NaN and then the 5 each become the minimum, so the result is
            // minimum 5 and maximum 1, unlike the separate maximum, which gives 5.
            if (e >= fb(cmin)) {
              if (e > fb(cmax)) cmax = b;
            } else {
              cmin = b;
            }
          }
      }
      EXPECT_EQ(mn[c], quiet(wmin)) << cs.name << " trial " << trial << " c " << c;
      EXPECT_EQ(mx[c], quiet(wmax)) << cs.name << " trial " << trial << " c " << c;
      EXPECT_EQ(mn2[c], quiet(cmin)) << cs.name << " minmax trial " << trial << " c " << c;
      EXPECT_EQ(mx2[c], quiet(cmax)) << cs.name << " minmax trial " << trial << " c " << c;
    }
  }
  EXPECT_TRUE(cw.unchanged());
}

}  // namespace
