// tests/kvri/rank/ErodeDilate3x3_test.cpp: kvriErode3x3_*, kvriDilate3x3_* (kvri/rank/ErodeDilate3x3.cpp)
// against the 3x3 window extreme (8u, finite 32f) and the pairwise fold of the float rule (32f
// specials), out of place and in place, with their checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "kvri/rank/framed.h"
#include "kvri/rank/morph.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/window.h"

namespace {

using kvrtest::Image;
using ranktest::Framed;
using ranktest::Gen;

template <class T> using RFn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
template <class T> using IFn = KvrStatus (*)(T*, int, KvriSize);
template <class T> struct Case {
  const char* name;
  RFn<T> r;
  IFn<T> ir;
  int ch;
  bool dilate;
};
const Case<Kvr8u> k8u[] = {
    {"kvriErode3x3_8u_C1R", kvriErode3x3_8u_C1R, kvriErode3x3_8u_C1IR, 1, false},
    {"kvriErode3x3_8u_C3R", kvriErode3x3_8u_C3R, kvriErode3x3_8u_C3IR, 3, false},
    {"kvriErode3x3_8u_AC4R", kvriErode3x3_8u_AC4R, kvriErode3x3_8u_AC4IR, 4, false},
    {"kvriDilate3x3_8u_C1R", kvriDilate3x3_8u_C1R, kvriDilate3x3_8u_C1IR, 1, true},
    {"kvriDilate3x3_8u_C3R", kvriDilate3x3_8u_C3R, kvriDilate3x3_8u_C3IR, 3, true},
    {"kvriDilate3x3_8u_AC4R", kvriDilate3x3_8u_AC4R, kvriDilate3x3_8u_AC4IR, 4, true},
};
const Case<Kvr32f> k32f[] = {
    {"kvriErode3x3_32f_C1R", kvriErode3x3_32f_C1R, kvriErode3x3_32f_C1IR, 1, false},
    {"kvriErode3x3_32f_C3R", kvriErode3x3_32f_C3R, kvriErode3x3_32f_C3IR, 3, false},
    {"kvriErode3x3_32f_AC4R", kvriErode3x3_32f_AC4R, kvriErode3x3_32f_AC4IR, 4, false},
    {"kvriDilate3x3_32f_C1R", kvriDilate3x3_32f_C1R, kvriDilate3x3_32f_C1IR, 1, true},
    {"kvriDilate3x3_32f_C3R", kvriDilate3x3_32f_C3R, kvriDilate3x3_32f_C3IR, 3, true},
    {"kvriDilate3x3_32f_AC4R", kvriDilate3x3_32f_AC4R, kvriDilate3x3_32f_AC4IR, 4, true},
};
inline int used(int ch) { return ch == 4 ? 3 : ch; }

// ---- models ----------------------------------------------------------------------------------
// The plain extreme of the nine samples (8u; 32f whose equal values have equal bits).
template <class T> T window_extreme(const Framed<T>& s, int x, int y, int c, bool dilate) {
  T r = s.get(x - 1, y - 1, c);
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) {
      const T v = s.get(x + j, y + i, c);
      if (dilate ? v > r : v < r) r = v;
    }
  return r;
}

// The float rule: a fold of (earlier, later) keeps the earlier when it is less (erosion) or
// takes the later when the earlier is less or equal (dilation); a column folds top, middle,
// bottom; the output folds the columns in slot order, window column j in slot j mod 3.
inline float value(uint32_t b) { float f; std::memcpy(&f, &b, 4); return f; }
uint32_t fold(uint32_t e, uint32_t l, bool dilate) {
  const float fe = value(e), fl = value(l);
  if (dilate) return fe <= fl ? l : e;
  return fe < fl ? e : l;
}
uint32_t quiet(uint32_t b) { return (b & 0x7FFFFFFFu) > 0x7F800000u ? (b | 0x00400000u) : b; }
// at(x, y, c): the bits of a source sample.
template <class At> uint32_t fold_model(At at, int x, int y, int c, bool dilate) {
  uint32_t slot[3];
  for (int j = 0; j < 3; ++j) {  // window column j is source column x - 1 + j
    const int sx = x - 1 + j;
    const uint32_t col = fold(fold(at(sx, y - 1, c), at(sx, y, c), dilate), at(sx, y + 1, c), dilate);
    slot[(x + j) % 3] = col;  // window columns count from the ROI's first window column
  }
  return quiet(fold(fold(slot[0], slot[1], dilate), slot[2], dilate));
}
uint32_t fold_model(const Framed<Kvr32f>& s, int x, int y, int c, bool dilate) {
  return fold_model([&](int sx, int sy, int sc) { return s.bits(sx, sy, sc); }, x, y, c, dilate);
}

// Specials: signed zeros, NaNs of both signs and kinds with payloads, infinities, a denormal and
// a few small values, so that equal-comparing and unordered pairs meet in every fold position.
uint32_t special(Gen& g) {
  static const uint32_t k[] = {0x00000000u, 0x80000000u, 0x7FC00001u, 0xFFC12345u, 0x7F800123u, 0xFF800777u,
                               0x7F800000u, 0xFF800000u, 0x00000001u, 0x80000003u, 0x3F800000u, 0xBF800000u,
                               0x40000000u, 0x00000000u, 0x80000000u};
  return k[g.below(sizeof k / sizeof k[0])];
}

// ---- out of place and in place against the models ----------------------------------------------------
// run: the R form into a canary destination and the IR form on a copy of the framed source; both
// must give want(x, y, c) in the colour samples, leave every other byte alone and leave the
// source as it was.
template <class T, class Want>
void run(const Case<T>& cs, Framed<T>& src, int pad, Want want) {
  const int w = src.w(), h = src.h();
  const std::vector<uint8_t> before = src.block();
  Image<T> d(w, h, cs.ch, pad);
  ASSERT_EQ(cs.r(src.roi(), src.step(), d.roi(), d.step(), KvriSize{w, h}), kvrStatusOk) << cs.name;
  EXPECT_TRUE(d.check(used(cs.ch), want)) << cs.name << " w " << w << " h " << h;
  EXPECT_EQ(src.block(), before) << cs.name << " changed its source";
  // In place on a copy: colour samples of the ROI as above, every other sample as it was.
  Framed<T> ip(w, h, cs.ch, 1, 1, 1, 1, pad, 3);
  ip.fill([&](int x, int y, int c) { return src.bits(x, y, c); });
  ASSERT_EQ(cs.ir(ip.roi(), ip.step(), KvriSize{w, h}), kvrStatusOk) << cs.name;
  for (int y = -1; y <= h; ++y)
    for (int x = -1; x <= w; ++x)
      for (int c = 0; c < cs.ch; ++c) {
        const bool roi = x >= 0 && x < w && y >= 0 && y < h && c < used(cs.ch);
        const auto expect = roi ? ranktest::bits_of<T>(want(x, y, c)) : src.bits(x, y, c);
        ASSERT_EQ(ip.bits(x, y, c), expect) << cs.name << " in place at (" << x << ", " << y << ", " << c << ") w " << w << " h " << h;
      }
}

// Widths across every block and tail boundary of both vector widths, heights 1, 2, 3 and 5,
// the ROI at every offset from an 8-byte boundary and padded or exact steps.
TEST(ErodeDilate3x3, EightBitIsTheWindowExtreme) {
  Gen g(1);
  for (const auto& cs : k8u)
    for (int w = 1; w <= 40; ++w)
      for (int h : {1, 2, 3, 5}) {
        const int shift = (w * 5 + h) % 8, pad = (w % 3) * 5;
        Framed<Kvr8u> s(w, h, cs.ch, 1, 1, 1, 1, pad, shift);
        s.fill([&](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x + 7, y + 3, c, int(g.below(1000))); });
        run(cs, s, pad, [&](int x, int y, int c) { return window_extreme(s, x, y, c, cs.dilate); });
      }
  EXPECT_TRUE(kvrtest::x87_usable());
}

TEST(ErodeDilate3x3, FiniteFloatsAreTheWindowExtreme) {
  Gen g(2);
  for (const auto& cs : k32f)
    for (int w = 1; w <= 21; ++w)
      for (int h : {1, 2, 5}) {
        Framed<Kvr32f> s(w, h, cs.ch, 1, 1, 1, 1, 4 * (w % 2), (w % 4) * 4);
        s.fill([&](int, int, int) { return float(int(g.below(2001)) - 1000) / 8.0f; });
        run(cs, s, 8, [&](int x, int y, int c) { return window_extreme(s, x, y, c, cs.dilate); });
      }
}

// Signed zeros and NaNs: which operand a fold keeps decides the bits, so the rotation of the
// slots shows from pixel to pixel.
TEST(ErodeDilate3x3, FloatSpecialsFollowTheFoldOrder) {
  Gen g(3);
  for (const auto& cs : k32f)
    for (int w = 1; w <= 23; ++w)
      for (int h : {1, 2, 4}) {
        Framed<Kvr32f> s(w, h, cs.ch, 1, 1, 1, 1, 0, 4);
        s.fill([&](int, int, int) { return special(g); });
        run(cs, s, 0, [&](int x, int y, int c) { return ranktest::from_bits<Kvr32f>(fold_model(s, x, y, c, cs.dilate)); });
      }
}

// The rule on windows whose three rows are alike (so every column extreme is its own value):
// all values compare equal but one column's, a -0 among +0 or a NaN among 1.0. Equal values
// give the later operand, so for +-0 both operations output the column in slot 2; a NaN gives
// the later operand in erosion (it reaches the output from slot 2) and the earlier in
// dilation (from slot 0). Pixel x covers window columns x..x+2, column j in slot j mod 3.
TEST(ErodeDilate3x3, OddColumnOutFollowsItsSlot) {
  struct Row { uint32_t other, odd; bool dilate; int slot; };
  const Row rows[] = {
      {0x00000000u, 0x80000000u, false, 2}, {0x00000000u, 0x80000000u, true, 2},
      {0x80000000u, 0x00000000u, false, 2}, {0x80000000u, 0x00000000u, true, 2},
      {0x3F800000u, 0x7FC00042u, false, 2}, {0x3F800000u, 0x7FC00042u, true, 0},
  };
  const int w = 5;
  for (const Row& r : rows)
    for (int j = 0; j < w + 2; ++j) {
      Framed<Kvr32f> s(w, 1, 1, 1, 1, 1, 1);
      s.fill([&](int x, int, int) { return x + 1 == j ? r.odd : r.other; });
      Image<Kvr32f> d(w, 1, 1);
      const auto fn = r.dilate ? kvriDilate3x3_32f_C1R : kvriErode3x3_32f_C1R;
      ASSERT_EQ(fn(s.roi(), s.step(), d.roi(), d.step(), KvriSize{w, 1}), kvrStatusOk);
      for (int x = 0; x < w; ++x) {
        const bool odd = j >= x && j <= x + 2 && j % 3 == r.slot;
        EXPECT_EQ(ranktest::bits_of(d.get(x, 0, 0)), odd ? r.odd : r.other)
            << "odd column " << j << " pixel " << x << " dilate " << r.dilate << " odd 0x" << std::hex << r.odd;
      }
    }
}

// A signalling NaN comes out quiet with its payload.
TEST(ErodeDilate3x3, SignallingNanComesOutQuiet) {
  Framed<Kvr32f> s(2, 1, 1, 1, 1, 1, 1);
  s.fill([&](int, int, int) { return 0xFF800001u; });
  Image<Kvr32f> d(2, 1, 1);
  ASSERT_EQ(kvriErode3x3_32f_C1R(s.roi(), s.step(), d.roi(), d.step(), KvriSize{2, 1}), kvrStatusOk);
  EXPECT_EQ(ranktest::bits_of(d.get(0, 0, 0)), 0xFFC00001u);
  EXPECT_EQ(ranktest::bits_of(d.get(1, 0, 0)), 0xFFC00001u);
}

// The SSE2 lanes of x86_64 against the pattern way, and denormals compared exactly whatever the
// caller's MXCSR says.
TEST(ErodeDilate3x3, LanesGiveThePatternBits) {
  using kvr::morph::Way;
  Gen g(4);
  for (int ch : {1, 3, 4})
    for (bool dilate : {false, true})
      for (int w = 1; w <= 60; ++w) {
        Framed<Kvr32f> s(w, 1, ch, 1, 1, 1, 1);
        // Specials and denormals; for odd widths without zeros and NaNs (one fold order then serves).
        s.fill([&](int, int, int) {
          const uint32_t b = g.below(3) ? special(g) : g.below(5) + 1;
          return w % 2 == 0 || ((b & 0x7FFFFFFFu) && (b & 0x7FFFFFFFu) <= 0x7F800000u) ? b : 0x80000007u;
        });
        std::vector<float> a(size_t(w) * ch, 7.f), b(size_t(w) * ch, 7.f);
        const float* win = reinterpret_cast<const float*>(s.addr(-1, -1, 0));
        {
          kvrtest::WithCsr daz(kvrtest::kCsrFtzDaz);  // the model below compares under the default
          kvr::morph::ext3x3_32f_row(Way::Sse2, dilate, ch, win, s.step(), a.data(), w);
          kvr::morph::ext3x3_32f_row(Way::Patterns, dilate, ch, win, s.step(), b.data(), w);
          EXPECT_TRUE(daz.unchanged());
        }
        ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * 4), 0) << "ch " << ch << " dilate " << dilate << " w " << w;
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < used(ch); ++c)
            ASSERT_EQ(ranktest::bits_of(a[size_t(x) * ch + c]), fold_model(s, x, 0, c, dilate)) << ch << dilate << w;
      }
}

// An isolated 255 dilates to its 3x3 block in place: rows are computed from the image as it was.
TEST(ErodeDilate3x3, InPlaceReadsTheImageAsItWas) {
  Framed<Kvr8u> s(7, 6, 1, 1, 1, 1, 1);
  s.fill([&](int x, int y, int) { return Kvr8u(x == 3 && y == 2 ? 255 : 0); });
  ASSERT_EQ(kvriDilate3x3_8u_C1IR(s.roi(), s.step(), KvriSize{7, 6}), kvrStatusOk);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(s.get(x, y, 0), (x >= 2 && x <= 4 && y >= 1 && y <= 3) ? 255 : 0) << x << "," << y;
}

// Only the window is read: sources flush against guard pages at either end, fenced rows, odd
// steps, every address offset; canary destinations; the packed state left empty.
TEST(ErodeDilate3x3, ReadsOnlyItsWindow) {
  using kvrtest::WindowSource;
  const kvrtest::Footprint fp = kvrtest::Footprint::around(1, 1);
  for (const auto& cs : k8u)
    EXPECT_TRUE(kvrtest::window_sweep<Kvr8u>(
        cs.ch, used(cs.ch), fp, [](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x + 5, y + 5, c); },
        [&](const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi) { return cs.r(s, ss, d, ds, roi); },
        [&](const WindowSource<Kvr8u>& s, int x, int y, int c) {
          Kvr8u r = s.at(x, y, c);
          for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) r = cs.dilate ? std::max(r, s.at(x + j, y + i, c)) : std::min(r, s.at(x + j, y + i, c));
          return r;
        })) << cs.name;
  // Quiet NaNs, signed zeros and infinities (a float returned by value keeps a quiet NaN's bits).
  static const uint32_t vals[] = {0x00000000u, 0x80000000u, 0x7FC00001u, 0xFF800000u, 0x3F800000u, 0xC0000000u, 0x00000002u};
  for (const auto& cs : k32f)
    EXPECT_TRUE(kvrtest::window_sweep<Kvr32f>(
        cs.ch, used(cs.ch), fp, [](int x, int y, int c) { return ranktest::from_bits<Kvr32f>(vals[unsigned(x * 7 + y * 3 + c + 99) % 7]); },
        [&](const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi) { return cs.r(s, ss, d, ds, roi); },
        [&](const WindowSource<Kvr32f>& s, int x, int y, int c) {
          const auto at = [&](int sx, int sy, int sc) { return ranktest::bits_of(s.at(sx, sy, sc)); };
          return ranktest::from_bits<Kvr32f>(fold_model(at, x, y, c, cs.dilate));
        })) << cs.name;
}

// ---- checks ----------------------------------------------------------------------------------
// Steps before sizes, then the row lengths (exactly width + 2 source pixels and width
// destination pixels are enough); nothing is written on failure.
template <class T> void errors(const Case<T>& cs) {
  const int P = cs.ch * int(sizeof(T)), w = 5;
  Framed<T> s(w, 3, cs.ch, 1, 1, 1, 1);
  Image<T> d(w, 3, cs.ch);
  const int ss = (w + 2) * P, ds = w * P;
  ASSERT_EQ(s.step(), ss);
  struct Row { bool nullSrc, nullDst; int ss, ds, w, h; KvrStatus want; };
  const Row rows[] = {
      {true, false, 0, ds, w, 3, kvrStatusNullPointer},      {false, true, ss, ds, 0, 3, kvrStatusNullPointer},
      {false, false, 0, ds, 0, 3, kvrStatusBadStep},         {false, false, ss, -1, w, 0, kvrStatusBadStep},
      {false, false, ss, ds, 0, 3, kvrStatusBadSize},        {false, false, ss, ds, w, 0, kvrStatusBadSize},
      {false, false, ss - 1, ds, w, 3, kvrStatusStepTooShort}, {false, false, ss, ds - 1, w, 3, kvrStatusStepTooShort},
      {false, false, ss, ds, w, 3, kvrStatusOk},
  };
  for (const Row& r : rows) {
    Image<T> dd(w, 3, cs.ch);
    const KvrStatus st = cs.r(r.nullSrc ? nullptr : s.roi(), r.ss, r.nullDst ? nullptr : dd.roi(), r.ds, KvriSize{r.w, r.h});
    EXPECT_EQ(st, r.want) << cs.name << " ss " << r.ss << " ds " << r.ds << " w " << r.w;
    if (r.want != kvrStatusOk) {
      EXPECT_TRUE(dd.unchanged()) << cs.name;
    }
  }
  // In place: the one step must hold width + 2 pixels.
  Framed<T> ip(w, 3, cs.ch, 1, 1, 1, 1);
  const std::vector<uint8_t> before = ip.block();
  EXPECT_EQ(cs.ir(nullptr, 0, KvriSize{0, 0}), kvrStatusNullPointer) << cs.name;
  EXPECT_EQ(cs.ir(ip.roi(), 0, KvriSize{0, 0}), kvrStatusBadStep) << cs.name;
  EXPECT_EQ(cs.ir(ip.roi(), ss, KvriSize{w, 0}), kvrStatusBadSize) << cs.name;
  EXPECT_EQ(cs.ir(ip.roi(), ss - 1, KvriSize{w, 3}), kvrStatusStepTooShort) << cs.name;
  {
    kvrtest::FailAllocs fail;
    EXPECT_EQ(cs.ir(ip.roi(), ss, KvriSize{w, 3}), kvrStatusOutOfMemory) << cs.name;
  }
  EXPECT_EQ(ip.block(), before) << cs.name;
  // A width whose row length wraps in 32 bits (2^30 + 2 pixels of 16 bytes is 2^34 + 32) is
  // refused before anything is read.
  if (P == 16) {
    EXPECT_EQ(cs.r(s.roi(), 64, d.roi(), 1 << 30, KvriSize{1 << 30, 1}), kvrStatusStepTooShort) << cs.name;
    EXPECT_EQ(cs.ir(ip.roi(), 64, KvriSize{1 << 30, 1}), kvrStatusStepTooShort) << cs.name;
  }
}
TEST(ErodeDilate3x3, ChecksInOrder) {
  for (const auto& cs : k8u) errors(cs);
  for (const auto& cs : k32f) errors(cs);
  EXPECT_TRUE(kvrtest::x87_usable());
}

}  // namespace
