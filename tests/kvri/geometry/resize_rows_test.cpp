// tests/kvri/geometry/resize_rows_test.cpp: the resize row kernels and their passes: the
// fixed-point rules on their worked cases, the packed vertical passes against the scalar rules,
// the cubic's Newton form against the Lagrange cubic, and the row walks against a model that
// computes every destination row from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri/geometry/resize.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/same_bits.h"

using namespace kvr;

namespace {

using kvrtest::Lcg;

TEST(ResizeRows, Linear8uWorkedCases) {
  EXPECT_EQ(resize::lin8_h(100, 200, 8192, 8192), 9600);
  EXPECT_EQ(resize::lin8_v(9600, 9600, 8192), 150);
  EXPECT_EQ(resize::lin8_h(0, 1, 8192, 8192), 32);
  EXPECT_EQ(resize::lin8_v(32, 32, 8192), 0);  // 0.5 truncated
  // The driver's weight -1 (65535) with its partner 16385: a horizontal -1 that the vertical
  // pass saturates to 0, never 255.
  EXPECT_EQ(resize::lin8_h(0, 255, 16385, int16_t(65535)), -1);
  EXPECT_EQ(resize::lin8_v(-1, -1, 8192), 0);
  EXPECT_EQ(resize::lin8_v(-1, -1, int16_t(65535)), 0);
}

TEST(ResizeRows, Linear16uWorkedCases) {
  EXPECT_EQ(resize::lin16_h(65535, 65535, 16384, 0), 65535);
  EXPECT_EQ(resize::lin16_h(3, 0, 8192, 8192), 1);  // exactly 1.5
  EXPECT_EQ(resize::lin16_h(1, 1, 8192, 8192), 1);  // from the low-bit term alone
  EXPECT_EQ(resize::lin16_v(1, 1, 8192), 1);
  EXPECT_EQ(resize::lin16_v(65535, 65535, 0), 65535);
  EXPECT_EQ(resize::lin16_v(0, 65535, 16384), 65535);
}

// The low-bit term counts in every column position and channel of the horizontal passes and in
// every lane of the packed vertical pass.
TEST(ResizeRows, Linear16uLowBitEverywhere) {
  const int n = 37;
  std::vector<Kvr16u> src(4 * (n + 1), 1);
  std::vector<int32_t> off(n);
  std::vector<int16_t> w(2 * n);
  for (int j = 0; j < n; ++j) {
    off[j] = j;
    w[2 * j] = w[2 * j + 1] = 8192;
  }
  std::vector<uint16_t> buf(3 * n + 12, 7);
  ownpi_CoefLinear16pl(src.data(), n, off.data(), w.data(), buf.data());
  for (int j = 0; j < n; ++j) EXPECT_EQ(buf[j], 1) << j;
  for (int j = 0; j < n; ++j) off[j] = 4 * j;
  ownpi_CoefLinear16px(src.data(), n, 4, off.data(), w.data(), buf.data());
  for (int j = 0; j < 3 * n; ++j) EXPECT_EQ(buf[j], 1) << j;
  std::vector<Kvr16u> dst(3 * n, 9);
  ownpi_SummLinear16pl(dst.data(), 3 * n, 8192, buf.data(), buf.data());
  for (int j = 0; j < 3 * n; ++j) EXPECT_EQ(dst[j], 1) << j;
}

// The packed vertical passes equal the scalar rules for every count (the packed bulk and the
// tail), for weights across 0..16384, -1 and beyond, and for buffer values across their range.
TEST(ResizeRows, PackedVerticalPassesMatchTheRules) {
  Lcg g{11};
  for (int count = 1; count <= 45; ++count)
    for (int trial = 0; trial < 12; ++trial) {
      const int16_t w = trial == 0 ? int16_t(-1) : trial == 1 ? int16_t(16384) : trial == 2 ? 0 : int16_t(g.next() % 16385);
      std::vector<int16_t> u8(count), l8(count);
      std::vector<uint16_t> u16(count), l16(count);
      for (int i = 0; i < count; ++i) {
        u8[i] = int16_t(trial < 6 ? g.next() % 16321 : g.next());  // valid range, then any bits
        l8[i] = int16_t(trial < 6 ? g.next() % 16321 : g.next());
        u16[i] = uint16_t(g.next());
        l16[i] = uint16_t(g.next());
      }
      std::vector<Kvr8u> d8(count + 1, 0xEE);
      std::vector<Kvr16u> d16(count + 1, 0xEEEE);
      ownpi_SummLinear8pl(d8.data(), count, w, u8.data(), l8.data());
      ownpi_SummLinear16pl(d16.data(), count, w, u16.data(), l16.data());
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(d8[i], resize::lin8_v(u8[i], l8[i], w)) << count << " " << i << " w " << w;
        ASSERT_EQ(d16[i], resize::lin16_v(u16[i], l16[i], w)) << count << " " << i << " w " << w;
      }
      EXPECT_EQ(d8[count], 0xEE);
      EXPECT_EQ(d16[count], 0xEEEE);
    }
}

// The 8u horizontal passes against the rule for every count (bulk and tail), weights across
// 0..16384, -1 and any bits: random offsets (gathers), and runs of offsets one pair apart (the downscale by two, where the single plane loads its pairs whole), broken at
// random places; the interleaved pass over C3 and AC4 pixels. The source ends at a guard page
// and the last column reads its last byte, so a read past the rule's samples faults.
TEST(ResizeRows, PackedHorizontalPassesMatchTheRule) {
  Lcg g{17};
  for (int ch : {1, 3, 4}) {
    const int span = ch == 1 ? 2 : ch + 3;  // bytes from a column's offset to its last sample, + 1
    const int S = 300;
    kvrtest::Guarded<Kvr8u> src(S);
    for (int i = 0; i < S; ++i) src[i] = Kvr8u(g.next());
    for (int n = 1; n <= 41; ++n)
      for (int trial = 0; trial < 9; ++trial) {
        std::vector<int32_t> off(n);
        std::vector<int16_t> w(2 * n);
        const bool runs = trial >= 6;
        for (int j = 0; j < n; ++j) {
          if (runs) off[j] = j == 0 || g.next() % 11 == 0 ? int32_t(g.next() % 40) : off[j - 1] + 2 * ch;
          else off[j] = int32_t(g.next() % (S - span + 1));
          const int16_t b = trial == 0 ? int16_t(-1) : trial % 6 < 4 ? int16_t(g.next() % 16385) : int16_t(g.next());
          w[2 * j] = trial % 6 < 4 ? int16_t(16384 - b) : int16_t(g.next());
          w[2 * j + 1] = b;
        }
        if (runs) {  // shift the table so that its last read is the source's last byte
          int32_t top = 0;
          for (int32_t o : off) top = std::max(top, o);
          for (int32_t& o : off) o += S - span - top;
          if (*std::min_element(off.begin(), off.end()) < 0) continue;
        } else {
          off[n - 1] = S - span;
        }
        const int vals = ch == 1 ? n : 3 * n;
        std::vector<int16_t> buf(vals + 4, 0x5555);
        if (ch == 1) ownpi_CoefLinear8pl(src.data(), n, off.data(), w.data(), buf.data());
        else ownpi_CoefLinear8px(src.data(), n, ch, off.data(), w.data(), buf.data());
        for (int k = 0; k < vals; ++k) {
          const int j = ch == 1 ? k : k / 3, c = ch == 1 ? 0 : k % 3;
          const Kvr8u* p = src.data() + off[j] + c;
          ASSERT_EQ(buf[k], resize::lin8_h(p[0], p[ch == 1 ? 1 : ch], w[2 * j], w[2 * j + 1]))
              << "ch " << ch << " n " << n << " trial " << trial << " value " << k;
        }
        for (int k = vals; k < vals + 4; ++k) ASSERT_EQ(buf[k], 0x5555);
      }
  }
}

// One cubic vertical value from four equal-valued buffers of one element.
template <class D> D cubic_v(float t, float qm, float q0, float q1, float q2) {
  D d{};
  if constexpr (sizeof(D) == 1) ownpi_SummCubic8pl(&d, 1, t, &qm, &q0, &q1, &q2);
  else if constexpr (sizeof(D) == 2) ownpi_SummCubic16pl(&d, 1, t, &qm, &q0, &q1, &q2);
  else ownpi_SummCubic32pl(&d, 1, t, &qm, &q0, &q1, &q2);
  return d;
}
float cubic_h8(float t, Kvr8u qm, Kvr8u q0, Kvr8u q1, Kvr8u q2) {
  const Kvr8u row[4] = {qm, q0, q1, q2};
  const int32_t off = 1;
  float out = 0;
  ownpi_CoefCubic8pl(row, 1, &off, &t, &out);
  return out;
}

TEST(ResizeRows, CubicWorkedCases) {
  // t = -1, 0, 1 give the samples exactly.
  EXPECT_EQ(cubic_h8(-1.0f, 17, 200, 3, 99), 17.0f);
  EXPECT_EQ(cubic_h8(0.0f, 17, 200, 3, 99), 200.0f);
  EXPECT_EQ(cubic_h8(1.0f, 17, 200, 3, 99), 3.0f);
  // t = 2 is q2 + 2^-25 of the third difference: 0, 0, 100, 100 gives just below 100, which
  // the 8u vertical store takes to 99.
  EXPECT_EQ(cubic_h8(2.0f, 0, 0, 100, 100), float(100.0L - 200.0L / 33554432.0L));
  EXPECT_EQ(cubic_v<Kvr8u>(2.0f, 0, 0, 100, 100), 99);
  // Overshoots: 0, 0, 0, 255 at 0.5 is -255/16, stored 0; the 32f 0, 0, 0, 1 stores -0.0625.
  EXPECT_EQ(cubic_h8(0.5f, 0, 0, 0, 255), -255.0f / 16.0f);
  EXPECT_EQ(cubic_v<Kvr8u>(0.5f, 0, 0, 0, 255), 0);
  EXPECT_EQ(cubic_v<float>(0.5f, 0, 0, 0, 1), -0.0625f);
  // Stores: halfway between 254 and 255 gives 254 (the floor), 270 clamps to 255, and a value
  // within 1e-7 below an integer gives the integer.
  EXPECT_EQ(cubic_v<Kvr8u>(0.0f, 0, 254.5f, 0, 0), 254);
  EXPECT_EQ(cubic_v<Kvr8u>(0.0f, 0, 270.0f, 0, 0), 255);
  EXPECT_EQ(cubic_v<Kvr8u>(0.0f, 0, -3.0f, 0, 0), 0);
  EXPECT_EQ(cubic_v<Kvr16u>(0.0f, 0, 70000.0f, 0, 0), 65535);
  EXPECT_EQ(cubic_v<Kvr16u>(0.0f, 0, 1000.99994f, 0, 0), 1000);
  EXPECT_EQ(cubic_v<Kvr16u>(0.0f, 0, std::nextafter(1.0f, 0.0f), 0, 0), 1);
}

// The Newton form equals the Lagrange cubic through (-1, q-1) .. (2, q2) but for the
// single-precision third (a relative 2^-25 of B's term).
TEST(ResizeRows, CubicIsTheLagrangeCubic) {
  Lcg g{5};
  for (int i = 0; i < 2000; ++i) {
    const Kvr8u q[4] = {Kvr8u(g.next()), Kvr8u(g.next()), Kvr8u(g.next()), Kvr8u(g.next())};
    const float t = float(int(g.next() % 3001) - 1000) / 1000.0f;
    const long double T = t;
    const long double want = -T * (T - 1) * (T - 2) / 6 * q[0] + (T + 1) * (T - 1) * (T - 2) / 2 * q[1] -
                             (T + 1) * T * (T - 2) / 2 * q[2] + (T + 1) * T * (T - 1) / 6 * q[3];
    const float got = cubic_h8(t, q[0], q[1], q[2], q[3]);
    EXPECT_NEAR(got, double(want), 1e-4 + std::fabs(double(want)) * 1e-6) << t;
  }
}

// ---- the row walks --------------------------------------------------------------------------
// A 9-row source of 11 columns (8u, 16u and 32f views of one pattern), destination rows mapped
// to source rows by tables that stay, advance by one, two, three, four and more rows, and start
// below the first row (the linear seed comes from the first tabled row). Each destination row
// must equal the one computed from scratch with the passes alone.
const int kSw = 11, kSh = 9, kW = 7;
std::vector<std::vector<int>> row_tables() {
  return {{1, 1, 1, 2, 3, 3, 5, 5, 8}, {1, 2, 3, 4, 5, 6}, {1, 3, 5, 7}, {1, 4, 7}, {1, 5}, {1, 6},
          {2, 2, 3}, {3, 3, 3, 4, 4, 6}, {5, 5, 6, 7}};
}
template <class S> std::vector<S> source() {
  std::vector<S> s(kSw * kSh * 4);
  Lcg g{99};
  for (auto& v : s) v = S(sizeof(S) == 4 ? float(g.next() % 1000) / 8 : g.next());
  return s;
}
TEST(ResizeRows, LinearWalkEqualsRowsFromScratch) {
  const auto s8 = source<Kvr8u>();
  std::vector<int32_t> off(kW);
  std::vector<int16_t> cw(2 * kW);
  for (int j = 0; j < kW; ++j) {
    off[j] = j + 1;
    cw[2 * j] = int16_t(16384 - 2000 * j);
    cw[2 * j + 1] = int16_t(2000 * j);
  }
  for (const auto& tab : row_tables()) {
    const int H = int(tab.size());
    std::vector<ptrdiff_t> rows(H);
    std::vector<int16_t> rw(H);
    for (int r = 0; r < H; ++r) {
      rows[r] = ptrdiff_t(tab[r]) * kSw;
      rw[r] = int16_t(1000 * r + 77);
    }
    std::vector<Kvr8u> dst(kW * H, 0), want(kW * H, 0);
    std::vector<int16_t> b0(kW + 4), b1(kW + 4), u(kW), l(kW);
    ownpi_ResizeLinear8pl(s8.data(), dst.data(), kSw, kW, kW, H, rows.data(), off.data(), rw.data(), cw.data(), b0.data(),
                          b1.data(), 1, 1);
    for (int r = 0; r < H; ++r) {
      ownpi_CoefLinear8pl(s8.data() + rows[r], kW, off.data(), cw.data(), u.data());
      ownpi_CoefLinear8pl(s8.data() + rows[r] + kSw, kW, off.data(), cw.data(), l.data());
      ownpi_SummLinear8pl(want.data() + r * kW, kW, rw[r], u.data(), l.data());
    }
    EXPECT_EQ(dst, want) << "table starting at row " << tab[0];
  }
}
TEST(ResizeRows, CubicWalkEqualsRowsFromScratch) {
  const auto s32 = source<Kvr32f>();
  std::vector<int32_t> off(kW);
  std::vector<float> ct(kW);
  for (int j = 0; j < kW; ++j) {
    off[j] = j + 1;
    ct[j] = float(j) / 4 - 0.5f;
  }
  for (const auto& tab : row_tables()) {
    const int H = int(tab.size());
    std::vector<ptrdiff_t> rows(H);
    std::vector<float> rt(H);
    for (int r = 0; r < H; ++r) {
      rows[r] = ptrdiff_t(tab[r]) * kSw;
      rt[r] = float(r) / 3 - 0.25f;
    }
    if (tab.back() + 2 >= kSh) continue;
    std::vector<float> dst(kW * H, 0), want(kW * H, 0);
    std::vector<float> b[4] = {std::vector<float>(kW + 4), std::vector<float>(kW + 4), std::vector<float>(kW + 4),
                               std::vector<float>(kW + 4)};
    ownpi_ResizeCubic32pl(s32.data(), dst.data(), kSw, kW, kW, H, rows.data(), off.data(), rt.data(), ct.data(),
                          b[0].data(), b[1].data(), b[2].data(), b[3].data(), 1, 1);
    std::vector<float> q[4] = {std::vector<float>(kW), std::vector<float>(kW), std::vector<float>(kW), std::vector<float>(kW)};
    for (int r = 0; r < H; ++r) {
      for (int k = 0; k < 4; ++k)
        ownpi_CoefCubic32pl(s32.data() + rows[r] + (k - 1) * kSw, kW, off.data(), ct.data(), q[k].data());
      ownpi_SummCubic32pl(want.data() + r * kW, kW, rt[r], q[0].data(), q[1].data(), q[2].data(), q[3].data());
    }
    EXPECT_EQ(0, std::memcmp(dst.data(), want.data(), dst.size() * 4)) << "table starting at row " << tab[0];
  }
}

// Interleaved kernels: C3 blends its 3 x W contiguous values with the single-plane vertical
// pass, AC4 writes elements 0..2 and leaves element 3; both equal the single-plane kernel on
// each channel taken apart.
TEST(ResizeRows, InterleavedKernelsEqualThePlaneKernelPerChannel) {
  const auto s16 = source<Kvr16u>();
  for (int ch : {3, 4}) {
    std::vector<int32_t> offPx(kW), offPl(kW);
    std::vector<int16_t> cw(2 * kW);
    for (int j = 0; j < kW; ++j) {
      offPx[j] = (j + 1) * ch;
      offPl[j] = j + 1;
      cw[2 * j] = int16_t(16384 - 2300 * j);
      cw[2 * j + 1] = int16_t(2300 * j);
    }
    const int H = 5;
    std::vector<ptrdiff_t> rowsPx(H), rowsPl(H);
    std::vector<int16_t> rw(H);
    for (int r = 0; r < H; ++r) {
      rowsPx[r] = ptrdiff_t(r + 1) * kSw * ch;
      rowsPl[r] = ptrdiff_t(r + 1) * kSw;
      rw[r] = int16_t(3000 * r);
    }
    std::vector<Kvr16u> dst(kW * ch * H, 0xABCD);
    std::vector<uint16_t> b0(3 * kW + 12), b1(3 * kW + 12);
    ownpi_ResizeLinear16px(s16.data(), dst.data(), kSw * ch, kW * ch, kW, H, rowsPx.data(), offPx.data(), rw.data(),
                           cw.data(), b0.data(), b1.data(), ch, ch);
    for (int c = 0; c < 3; ++c) {
      std::vector<Kvr16u> plane(kSw * kSh);
      for (int i = 0; i < kSw * kSh; ++i) plane[i] = s16[size_t(i) * ch + c];
      std::vector<Kvr16u> want(kW * H);
      ownpi_ResizeLinear16pl(plane.data(), want.data(), kSw, kW, kW, H, rowsPl.data(), offPl.data(), rw.data(), cw.data(),
                             b0.data(), b1.data(), 0, 0);
      for (int r = 0; r < H; ++r)
        for (int j = 0; j < kW; ++j) ASSERT_EQ(dst[(r * kW + j) * ch + c], want[r * kW + j]) << ch << " " << c;
    }
    if (ch == 4) {
      for (size_t i = 3; i < dst.size(); i += 4) ASSERT_EQ(dst[i], 0xABCD);
    }
  }
}

// The cubic stores convert value - 0.4999999 under the caller's rounding: 7.25 gives 6.7500001,
// 7 to the nearest and upward, 6 toward zero and downward.
TEST(ResizeRows, CubicStoreFollowsTheCallersRounding) {
  using namespace kvrtest;
  struct M {
    unsigned cw;
    Kvr8u want;
  } modes[] = {{kCwDefault, 7}, {kCwChop, 6}, {kCwDown, 6}, {kCwUp, 7}};
  for (const M& m : modes) {
    WithCw w(m.cw);
    EXPECT_EQ(cubic_v<Kvr8u>(0.0f, 0, 7.25f, 0, 0), m.want) << std::hex << m.cw;
    EXPECT_TRUE(w.unchanged());
  }
}

}  // namespace
