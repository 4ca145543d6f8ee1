// tests/kvri/filters/fixed_rings_32f_test.cpp: the 32f fixed filters (rings and dispatcher
// forms) bit for bit against a long double evaluation in their bracketing, under three caller
// words; the singled-out values; the running-sum rules and their rebuild after an infinity or
// NaN; AC4 alpha; steps of 1 to 3 bytes; read regions; failed and oversized rings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/same_bits.h"
#include "kvri/filters/fixed_reference.h"

namespace {
using namespace kvrtest;

using Fn = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, KvriSize);
using FnM = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, KvriSize, KvrMaskSize);
struct Case {
  const char* name;
  F f;
  int ch;
  Fn fn;
  FnM fnm;
  KvrStatus call(const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi, int mask) const {
    return fn ? fn(s, ss, d, ds, roi) : fnm(s, ss, d, ds, roi, mask);
  }
  bool sliding(int mask) const { return mask == kvrMask5x5 && (f == F::Hipass || f == F::Lowpass); }
};
const Case k32f[] = {
    {"kvriFilterPrewittVert_32f_C1R", F::PrewittVert, 1, kvriFilterPrewittVert_32f_C1R, nullptr},
    {"kvriFilterPrewittVert_32f_C3R", F::PrewittVert, 3, kvriFilterPrewittVert_32f_C3R, nullptr},
    {"kvriFilterPrewittVert_32f_AC4R", F::PrewittVert, 4, kvriFilterPrewittVert_32f_AC4R, nullptr},
    {"kvriFilterSobelVert_32f_C1R", F::SobelVert, 1, kvriFilterSobelVert_32f_C1R, nullptr},
    {"kvriFilterSobelVert_32f_C3R", F::SobelVert, 3, kvriFilterSobelVert_32f_C3R, nullptr},
    {"kvriFilterSobelVert_32f_AC4R", F::SobelVert, 4, kvriFilterSobelVert_32f_AC4R, nullptr},
    {"kvriFilterPrewittHoriz_32f_C1R", F::PrewittHoriz, 1, kvriFilterPrewittHoriz_32f_C1R, nullptr},
    {"kvriFilterPrewittHoriz_32f_C3R", F::PrewittHoriz, 3, kvriFilterPrewittHoriz_32f_C3R, nullptr},
    {"kvriFilterPrewittHoriz_32f_AC4R", F::PrewittHoriz, 4, kvriFilterPrewittHoriz_32f_AC4R, nullptr},
    {"kvriFilterSobelHoriz_32f_C1R", F::SobelHoriz, 1, kvriFilterSobelHoriz_32f_C1R, nullptr},
    {"kvriFilterSobelHoriz_32f_C3R", F::SobelHoriz, 3, kvriFilterSobelHoriz_32f_C3R, nullptr},
    {"kvriFilterSobelHoriz_32f_AC4R", F::SobelHoriz, 4, kvriFilterSobelHoriz_32f_AC4R, nullptr},
    {"kvriFilterRobertsUp_32f_C1R", F::RobertsUp, 1, kvriFilterRobertsUp_32f_C1R, nullptr},
    {"kvriFilterRobertsUp_32f_C3R", F::RobertsUp, 3, kvriFilterRobertsUp_32f_C3R, nullptr},
    {"kvriFilterRobertsUp_32f_AC4R", F::RobertsUp, 4, kvriFilterRobertsUp_32f_AC4R, nullptr},
    {"kvriFilterRobertsDown_32f_C1R", F::RobertsDown, 1, kvriFilterRobertsDown_32f_C1R, nullptr},
    {"kvriFilterRobertsDown_32f_C3R", F::RobertsDown, 3, kvriFilterRobertsDown_32f_C3R, nullptr},
    {"kvriFilterRobertsDown_32f_AC4R", F::RobertsDown, 4, kvriFilterRobertsDown_32f_AC4R, nullptr},
    {"kvriFilterSharpen_32f_C1R", F::Sharpen, 1, kvriFilterSharpen_32f_C1R, nullptr},
    {"kvriFilterSharpen_32f_C3R", F::Sharpen, 3, kvriFilterSharpen_32f_C3R, nullptr},
    {"kvriFilterSharpen_32f_AC4R", F::Sharpen, 4, kvriFilterSharpen_32f_AC4R, nullptr},
    {"kvriFilterLaplace_32f_C1R", F::Laplace, 1, nullptr, kvriFilterLaplace_32f_C1R},
    {"kvriFilterLaplace_32f_C3R", F::Laplace, 3, nullptr, kvriFilterLaplace_32f_C3R},
    {"kvriFilterLaplace_32f_AC4R", F::Laplace, 4, nullptr, kvriFilterLaplace_32f_AC4R},
    {"kvriFilterGauss_32f_C1R", F::Gauss, 1, nullptr, kvriFilterGauss_32f_C1R},
    {"kvriFilterGauss_32f_C3R", F::Gauss, 3, nullptr, kvriFilterGauss_32f_C3R},
    {"kvriFilterGauss_32f_AC4R", F::Gauss, 4, nullptr, kvriFilterGauss_32f_AC4R},
    {"kvriFilterHipass_32f_C1R", F::Hipass, 1, nullptr, kvriFilterHipass_32f_C1R},
    {"kvriFilterHipass_32f_C3R", F::Hipass, 3, nullptr, kvriFilterHipass_32f_C3R},
    {"kvriFilterHipass_32f_AC4R", F::Hipass, 4, nullptr, kvriFilterHipass_32f_AC4R},
    {"kvriFilterLowpass_32f_C1R", F::Lowpass, 1, nullptr, kvriFilterLowpass_32f_C1R},
    {"kvriFilterLowpass_32f_C3R", F::Lowpass, 3, nullptr, kvriFilterLowpass_32f_C3R},
    {"kvriFilterLowpass_32f_AC4R", F::Lowpass, 4, nullptr, kvriFilterLowpass_32f_AC4R},
};
const Case& find(F f, int ch) {
  for (const Case& c : k32f)
    if (c.f == f && c.ch == ch) return c;
  return k32f[0];
}

// expected: the reference bits of every used sample of a w x h ROI.
std::vector<uint32_t> expected(const Case& c, int mask, const Bordered<float>& src, int w, int h) {
  const int used = c.ch == 4 ? 3 : c.ch;
  std::vector<uint32_t> want(size_t(w) * size_t(h) * size_t(used));
  if (c.sliding(mask)) {
    const std::vector<float> v = ref32f_sliding(c.f == F::Hipass, c.ch, src, w, h);
    for (size_t i = 0; i < v.size(); ++i) want[i] = uint32_t(bits(v[i]));
    return want;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < used; ++k)
        want[(size_t(y) * size_t(w) + size_t(x)) * size_t(used) + size_t(k)] =
            uint32_t(bits(ref32f(c.f, mask == kvrMask5x5, c.ch, src, x, y, k)));
  return want;
}

// run: the export on a bordered source filled by g, compared with the reference under the
// caller word cw; every byte outside the written samples (alpha, padding) must be unchanged.
template <class G>
::testing::AssertionResult run(const Case& c, int mask, int w, int h, unsigned cw, G g, int pad = 4, Guard guard = Guard::End) {
  const bool five = mask == kvrMask5x5;
  int l = border(c.f, five), t = l, r = l, b = l;
  if (c.f == F::RobertsUp) l = 0, b = 0;
  if (c.f == F::RobertsDown) r = 0, b = 0;
  Bordered<float> src(w, h, c.ch, l, t, r, b, pad, guard);
  src.img.fill(g);
  Image<float> dst(w, h, c.ch, pad);
  KvrStatus st;
  {
    WithCw caller(cw);
    st = c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {w, h}, mask);
    if (!caller.unchanged()) return ::testing::AssertionFailure() << "control word changed";
  }
  if (st != kvrStatusOk) return ::testing::AssertionFailure() << "status " << st;
  std::vector<uint32_t> want;
  {
    WithCw caller(cw);
    want = expected(c, mask, src, w, h);
  }
  const int used = c.ch == 4 ? 3 : c.ch;
  return dst.check(used, [&](int x, int y, int k) {
    const uint32_t wb = want[(size_t(y) * size_t(w) + size_t(x)) * size_t(used) + size_t(k)];
    const uint32_t got = dst.bits(x, y, k);
    return same_float(wb, got) ? got : wb;
  });
}

// Every instance on random images in every layout and mask, under the default word, 24-bit
// precision and rounding toward zero. The sliding sums get finite data (their reference models
// no rebuild; the rebuild has its own tests below).
TEST(FilterFixed32f, EveryExportMatchesItsBracketing) {
  for (unsigned cw : {kCwDefault, kCwPrec24, kCwChop})
    for (const Case& c : k32f)
      for (int mask : {33, 55}) {
        if (!c.fnm && mask == 55) continue;
        for (int w : {1, 2, 3, 7, 16, 17})
          for (int h : {1, 2, 5}) {
            Lcg g{uint64_t(w * 131 + h * 7 + c.ch + mask) * 2654435761u};
            const bool specials = !c.sliding(mask);
            ASSERT_TRUE(run(c, mask, w, h, cw, [&](int, int, int) { return value32(g.next(), specials); }))
                << c.name << " mask " << mask << " " << w << "x" << h << " cw " << std::hex << cw;
          }
      }
}

// The values the definitions single out: constant images, ramps, and the Lowpass 3x3 factor.
TEST(FilterFixed32f, ConstantImagesAndRamps) {
  struct Want { F f; int mask; float v; uint32_t bits; };
  const Want constant[] = {
      {F::Sharpen, 33, 7.0f, 0x40E00000u},     {F::Gauss, 33, 7.0f, 0x40E00000u},      {F::PrewittVert, 33, 7.0f, 0},
      {F::SobelVert, 33, 7.0f, 0},             {F::PrewittHoriz, 33, 7.0f, 0},         {F::SobelHoriz, 33, 7.0f, 0},
      {F::Laplace, 33, 7.0f, 0},               {F::Lowpass, 33, 1.0f, 0x3F7FFFFEu},    {F::Lowpass, 33, 9.0f, 0x410FFFFFu},
      {F::Laplace, 55, 7.0f, 0},               {F::Hipass, 55, 7.0f, 0},               {F::Gauss, 55, 1.0f, 0x3F800000u},
      {F::Gauss, 55, 255.0f, 0x437F0000u},     {F::Lowpass, 55, 1.0f, 0x3F800000u},    {F::Lowpass, 55, 255.0f, 0x437F0000u},
  };
  for (const Want& k : constant)
    for (int ch : {1, 3, 4}) {
      const Case& c = find(k.f, ch);
      const int b = k.mask == 55 ? 2 : 1;
      Bordered<float> src(5, 4, ch, b, b, b, b);
      src.img.fill([&](int, int, int) { return k.v; });
      Image<float> dst(5, 4, ch);
      ASSERT_EQ(c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {5, 4}, k.mask), kvrStatusOk) << c.name;
      EXPECT_TRUE(dst.check(ch == 4 ? 3 : ch, [&](int, int, int) { return k.bits; })) << c.name << " mask " << k.mask;
    }
  struct Ramp { F f; bool alongX; float want; };
  const Ramp ramps[] = {{F::PrewittVert, true, -6}, {F::SobelVert, true, -8}, {F::RobertsUp, true, -1}, {F::RobertsDown, true, 1},
                        {F::PrewittHoriz, false, 6}, {F::SobelHoriz, false, 8}};
  for (const Ramp& r : ramps)
    for (int ch : {1, 3, 4}) {
      const Case& c = find(r.f, ch);
      Bordered<float> src(6, 3, ch, 1, 1, 1, 1);
      src.img.fill([&](int x, int y, int) { return float(r.alongX ? x : y); });
      Image<float> dst(6, 3, ch);
      ASSERT_EQ(c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {6, 3}, 33), kvrStatusOk);
      EXPECT_TRUE(dst.check(ch == 4 ? 3 : ch, [&](int, int, int) { return r.want; })) << c.name;
    }
}

// The running row sum is never recomputed while it stays finite: a value so large that its
// neighbours are lost beside it leaves every later row sum of that row short of them (the
// reference models the same drift, bit for bit).
TEST(FilterFixed32f, LargeValueDriftIsKept) {
  for (int ch : {1, 3, 4}) {
    const Case& c = find(F::Lowpass, ch);
    auto g = [](int x, int y, int) { return x == 0 && y == 2 ? 1e30f : 1.0f; };
    ASSERT_TRUE(run(c, 55, 9, 3, kCwDefault, g)) << c.name;
    Bordered<float> src(9, 3, ch, 2, 2, 2, 2);
    src.img.fill(g);
    Image<float> dst(9, 3, ch);
    ASSERT_EQ(c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {9, 3}, 55), kvrStatusOk);
    // Column -2 of the first source row held the large value: outputs from x = 1 on no longer
    // see it, and are short of the 1.0s that were lost beside it.
    EXPECT_LT(dst.get(5, 0, 0), 1.0f) << c.name;
  }
}

// An infinity or a NaN in the source makes non-finite exactly the outputs whose 5x5 window
// holds it; the running sums are rebuilt once it has left the window.
TEST(FilterFixed32f, NonFiniteValuesLeaveNothingBehind) {
  for (uint32_t special : {0x7F800000u, 0xFF800000u, 0x7FC00000u})
    for (F f : {F::Hipass, F::Lowpass, F::Laplace, F::Gauss})
      for (int ch : {1, 3, 4}) {
        const Case& c = find(f, ch);
        const int w = 12, h = 9, sx = 4, sy = 3;  // the special value at ROI pixel (sx, sy), channel 0
        Bordered<float> src(w, h, ch, 2, 2, 2, 2);
        src.img.fill([&](int x, int y, int k) { return x == sx + 2 && y == sy + 2 && k == 0 ? f32c(special) : float((x * 7 + y * 3 + k) % 5); });
        Image<float> dst(w, h, ch);
        ASSERT_EQ(c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {w, h}, 55), kvrStatusOk);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            for (int k = 0; k < (ch == 4 ? 3 : ch); ++k) {
              const bool inside = k == 0 && std::abs(x - sx) <= 2 && std::abs(y - sy) <= 2;
              const float v = dst.get(x, y, k);
              if (inside) continue;  // an infinity may meet another term; only the others are pinned
              ASSERT_TRUE(std::isfinite(v)) << c.name << " (" << x << ", " << y << ", " << k << ") special " << std::hex << special;
              // Small integers: every sum is exact, so the finite outputs are the exact values.
              long double sum = 0;
              for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) sum += src.at(x + dx, y + dy, k);
              if (f == F::Lowpass) {
                EXPECT_EQ(v, rnd(sum * (long double)f32c(0x3D23D70Au))) << c.name << " " << x << "," << y;
              } else if (f == F::Hipass) {
                EXPECT_EQ(v, rnd(25 * (long double)src.at(x, y, k) - sum)) << c.name << " " << x << "," << y;
              }
            }
      }
}

// AC4: the source alpha is never read (a NaN there changes nothing) and the destination alpha
// never written (Image::check compares every other byte).
TEST(FilterFixed32f, AlphaIsNeitherReadNorWritten) {
  for (const Case& c : k32f) {
    if (c.ch != 4) continue;
    for (int mask : {33, 55}) {
      if (!c.fnm && mask == 55) continue;
      auto g = [](bool nanAlpha) {
        return [nanAlpha](int x, int y, int k) { return k == 3 ? (nanAlpha ? f32c(0x7FC00000u) : 0.0f) : float((x * 5 + y * 3 + k) % 7) - 3; };
      };
      ASSERT_TRUE(run(c, mask, 6, 4, kCwDefault, g(true))) << c.name << " mask " << mask;
    }
  }
}

// The rings use the steps rounded down to whole floats: a step of 1 to 3 bytes acts as 0, so
// every row pass reads the same source row and every destination row lands on one address.
TEST(FilterFixed32f, StepsBelowAFloatActAsZero) {
  std::vector<float> src(64), dst(8, -1.0f);
  for (size_t i = 0; i < src.size(); ++i) src[i] = float(i % 7);
  const float* roi = src.data() + 8;  // pixel -1 of the (single) row is src[7]
  ASSERT_EQ(kvriFilterSharpen_32f_C1R(roi, 3, dst.data(), 2, {4, 3}), kvrStatusOk);
  for (int x = 0; x < 4; ++x) {
    const long double r = (((long double)roi[x - 1] + roi[x]) + roi[x + 1]);
    const float R = rnd(r);
    EXPECT_EQ(dst[size_t(x)], rnd((((17.0L * roi[x] - R) - R) - R) * 0.125L)) << x;
  }
  EXPECT_EQ(dst[4], -1.0f);
}

// Source flush against a guard page at its end and, separately, at its start.
TEST(FilterFixed32f, ReadsOnlyTheNeighbourhood) {
  for (const Case& c : k32f)
    for (int mask : {33, 55}) {
      if (!c.fnm && mask == 55) continue;
      for (Guard guard : {Guard::End, Guard::Start})
        for (int w : {1, 2, 7, 17}) {
          Lcg g{uint64_t(w)};
          ASSERT_TRUE(run(c, mask, w, 2, kCwDefault, [&](int, int, int) { return value32(g.next(), false); }, 0, guard))
              << c.name << " mask " << mask << " width " << w;
        }
    }
}

// A ring or work row that cannot be had gives -9 and writes nothing: a failed allocation, and a
// float count beyond the allocator's int length (formed in 64 bits, never wrapped into a small
// ring). The oversized calls return before they read the source, so small buffers stand in.
TEST(FilterFixed32f, FailedAndOversizedRingsWriteNothing) {
  for (const Case& c : k32f)
    for (int mask : {33, 55}) {
      if (!c.fnm && mask == 55) continue;
      Bordered<float> src(6, 3, c.ch, 2, 2, 2, 2);
      Image<float> dst(6, 3, c.ch);
      KvrStatus st;
      {
        FailAllocs fail;
        st = c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {6, 3}, mask);
      }
      const bool roberts = c.f == F::RobertsUp || c.f == F::RobertsDown;
      EXPECT_EQ(st, roberts ? kvrStatusOk : kvrStatusOutOfMemory) << c.name << " mask " << mask;
      if (!roberts) {
        EXPECT_TRUE(dst.unchanged()) << c.name;
      }
    }
  struct Wide { F f; int ch; int mask; int width; };
  const Wide wide[] = {
      {F::Laplace, 1, 55, 178956971},   // 12 * width floats just above 2^31 - 1
      {F::Gauss, 3, 55, 59652324},      // 36 * width
      {F::Hipass, 4, 55, 119304648},    // 18 * width
      {F::Lowpass, 1, 55, 357913942},   // 6 * width
      {F::Sharpen, 1, 33, 715827883},   // 3 * width
      {F::Gauss, 4, 33, 238609295},     // 9 * width
      {F::PrewittVert, 3, 33, 715827883},  // the dispatcher's work row, 3 * (width + 6) rounded
  };
  std::vector<float> buf(64, 1.0f), out(64, 2.0f);
  for (const Wide& k : wide) {
    const Case& c = find(k.f, k.ch);
    EXPECT_EQ(c.call(buf.data() + 32, 16, out.data(), 16, {k.width, 1}, k.mask), kvrStatusOutOfMemory) << c.name;
  }
  for (float v : out) ASSERT_EQ(v, 2.0f);
}

// Checks in order; the mask only after the image arguments.
TEST(FilterFixed32f, ChecksInOrder) {
  std::vector<float> s(64), d(64, 3.0f);
  for (const Case& c : k32f) {
    EXPECT_EQ(c.call(nullptr, 16, d.data(), 16, {2, 2}, 13), kvrStatusNullPointer) << c.name;
    EXPECT_EQ(c.call(s.data() + 32, 16, nullptr, 16, {2, 2}, 33), kvrStatusNullPointer) << c.name;
    EXPECT_EQ(c.call(s.data() + 32, 16, d.data(), 16, {0, 2}, 13), kvrStatusBadSize) << c.name;
    EXPECT_EQ(c.call(s.data() + 32, 0, d.data(), 16, {2, 2}, 13), kvrStatusBadStep) << c.name;
    EXPECT_EQ(c.call(s.data() + 32, 16, d.data(), -1, {2, 2}, 13), kvrStatusBadStep) << c.name;
    if (c.fnm) {
      for (int m : {0, 13, 15, 31, 35, 51, 53})
        EXPECT_EQ(c.call(s.data() + 32, 16, d.data(), 16, {2, 2}, m), kvrStatusBadMaskSize) << c.name << " mask " << m;
    }
  }
  for (float v : d) ASSERT_EQ(v, 3.0f);
}

// Roberts takes the row above at the step rounded down to whole floats and walks it with the
// caller's step.
TEST(FilterFixed32f, RobertsOddStep) {
  std::vector<uint8_t> buf(128);
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = uint8_t(0x3F ^ (i & 0x0F));  // finite floats at any offset
  const uint8_t* roi = buf.data() + 48;
  auto at = [&](ptrdiff_t off) { float v; std::memcpy(&v, roi + off, 4); return v; };
  for (bool up : {true, false}) {
    float d[8] = {};
    const auto fn = up ? kvriFilterRobertsUp_32f_C1R : kvriFilterRobertsDown_32f_C1R;
    ASSERT_EQ(fn(reinterpret_cast<const float*>(roi), 14, d, 16, {1, 2}), kvrStatusOk);
    const ptrdiff_t first = -12 + (up ? 4 : -4);
    for (int y = 0; y < 2; ++y) EXPECT_EQ(bits(d[y * 4]), bits(rnd((long double)at(14 * y) - at(first + 14 * y)))) << y;
  }
}

}  // namespace
