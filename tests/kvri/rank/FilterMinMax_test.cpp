// tests/kvri/rank/FilterMinMax_test.cpp: kvriFilterMax_*, kvriFilterMin_* (kvri/rank/FilterMinMax.cpp)
// against the window extreme (8u, 16s, finite 32f) and the float rule's order (32f specials),
// with the checks, the copy of a 1x1 mask and the refused block counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "kvri.h"
#include "kvri/rank/framed.h"
#include "kvri/rank/morph.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/targets.h"
#include "support/window.h"

namespace {

using kvrtest::Image;
using ranktest::Framed;
using ranktest::Gen;

template <class T> using Fn = KvrStatus (*)(const T*, int, T*, int, KvriSize, KvriSize, KvriPoint);
template <class T> struct Case {
  const char* name;
  Fn<T> fn;
  int ch;
  bool isMax;
};
const Case<Kvr8u> k8u[] = {
    {"kvriFilterMax_8u_C1R", kvriFilterMax_8u_C1R, 1, true},   {"kvriFilterMax_8u_C3R", kvriFilterMax_8u_C3R, 3, true},
    {"kvriFilterMax_8u_AC4R", kvriFilterMax_8u_AC4R, 4, true}, {"kvriFilterMin_8u_C1R", kvriFilterMin_8u_C1R, 1, false},
    {"kvriFilterMin_8u_C3R", kvriFilterMin_8u_C3R, 3, false},  {"kvriFilterMin_8u_AC4R", kvriFilterMin_8u_AC4R, 4, false},
};
const Case<Kvr16s> k16s[] = {
    {"kvriFilterMax_16s_C1R", kvriFilterMax_16s_C1R, 1, true},   {"kvriFilterMax_16s_C3R", kvriFilterMax_16s_C3R, 3, true},
    {"kvriFilterMax_16s_AC4R", kvriFilterMax_16s_AC4R, 4, true}, {"kvriFilterMin_16s_C1R", kvriFilterMin_16s_C1R, 1, false},
    {"kvriFilterMin_16s_C3R", kvriFilterMin_16s_C3R, 3, false},  {"kvriFilterMin_16s_AC4R", kvriFilterMin_16s_AC4R, 4, false},
};
const Case<Kvr32f> k32f[] = {
    {"kvriFilterMax_32f_C1R", kvriFilterMax_32f_C1R, 1, true},   {"kvriFilterMax_32f_C3R", kvriFilterMax_32f_C3R, 3, true},
    {"kvriFilterMax_32f_AC4R", kvriFilterMax_32f_AC4R, 4, true}, {"kvriFilterMin_32f_C1R", kvriFilterMin_32f_C1R, 1, false},
    {"kvriFilterMin_32f_C3R", kvriFilterMin_32f_C3R, 3, false},  {"kvriFilterMin_32f_AC4R", kvriFilterMin_32f_AC4R, 4, false},
};
inline int used(int ch) { return ch == 4 ? 3 : ch; }

// ---- models ----------------------------------------------------------------------------------
// A framed source for a window of mW x mH with the anchor at (ax, ay).
template <class T> Framed<T> framed(int w, int h, int ch, KvriSize m, KvriPoint a, int pad = 0, int shift = 0) {
  return Framed<T>(w, h, ch, a.x, a.y, m.width - 1 - a.x, m.height - 1 - a.y, pad, shift);
}
template <class T> T window_extreme(const Framed<T>& s, int x, int y, int c, KvriSize m, KvriPoint a, bool isMax) {
  T r = s.get(x - a.x, y - a.y, c);
  for (int i = 0; i < m.height; ++i)
    for (int j = 0; j < m.width; ++j) {
      const T v = s.get(x - a.x + j, y - a.y + i, c);
      if (isMax ? v > r : v < r) r = v;
    }
  return r;
}
// The float rule: Max takes a candidate when it compares greater, Min keeps its value when the
// candidate compares greater or equal; rows left to right from the run's first pixel, then the
// row results in slot order (window row r in slot r mod mH, slot 0 first); quiet NaNs out.
inline float value(uint32_t b) { float f; std::memcpy(&f, &b, 4); return f; }
uint32_t meet(uint32_t run, uint32_t cand, bool isMax) {
  if (isMax) return value(cand) > value(run) ? cand : run;
  return value(cand) >= value(run) ? run : cand;
}
uint32_t quiet(uint32_t b) { return (b & 0x7FFFFFFFu) > 0x7F800000u ? (b | 0x00400000u) : b; }
uint32_t float_model(const Framed<Kvr32f>& s, int x, int y, int c, KvriSize m, KvriPoint a, bool isMax) {
  std::vector<uint32_t> rows(size_t(m.height));
  for (int i = 0; i < m.height; ++i) {  // window row y + i (numbered from the first window row)
    uint32_t run = s.bits(x - a.x, y - a.y + i, c);
    for (int j = 1; j < m.width; ++j) run = meet(run, s.bits(x - a.x + j, y - a.y + i, c), isMax);
    rows[size_t((y + i) % m.height)] = run;
  }
  uint32_t run = rows[0];
  for (int k = 1; k < m.height; ++k) run = meet(run, rows[size_t(k)], isMax);
  return m.width * m.height == 1 ? run : quiet(run);  // a 1x1 mask copies the bits
}

const KvriSize kMasks[] = {{1, 1}, {2, 1}, {1, 2}, {3, 3}, {5, 2}, {2, 5}, {4, 4}, {7, 3}, {1, 6}, {9, 1}, {16, 2}, {13, 5}};
KvriPoint anchor_for(KvriSize m, int k) {
  switch (k % 4) {
    case 0: return {0, 0};
    case 1: return {m.width - 1, m.height - 1};
    case 2: return {m.width / 2, m.height / 2};
    default: return {m.width - 1, 0};
  }
}

// ---- results -----------------------------------------------------------------------------------
// Widths 1..20 one by one, then every 7th up to maxWidth, then the wide ones.
template <class T, class Fill, class Want>
void sweep(const Case<T>& cs, Fill fill, Want want, int maxWidth, std::initializer_list<int> wide = {}) {
  std::vector<int> widths;
  for (int w = 1; w <= maxWidth; w += (w < 20 ? 1 : 7)) widths.push_back(w);
  widths.insert(widths.end(), wide);
  int k = 0;
  for (KvriSize m : kMasks)
    for (int w : widths)
      for (int h : {1, 3}) {
        const KvriPoint a = anchor_for(m, k++);
        const int pad = (k % 3) * int(sizeof(T)), shift = (k % 4) * int(sizeof(T));
        Framed<T> s = framed<T>(w, h, cs.ch, m, a, pad, shift);
        s.fill(fill);
        const std::vector<uint8_t> before = s.block();
        Image<T> d(w, h, cs.ch, pad);
        ASSERT_EQ(cs.fn(s.roi(), s.step(), d.roi(), d.step(), KvriSize{w, h}, m, a), kvrStatusOk) << cs.name;
        EXPECT_TRUE(d.check(used(cs.ch), [&](int x, int y, int c) { return want(s, x, y, c, m, a); }))
            << cs.name << " w " << w << " h " << h << " mask " << m.width << "x" << m.height << " anchor " << a.x << "," << a.y;
        EXPECT_EQ(s.block(), before) << cs.name;
      }
}

// On every lane target, with rows wide enough for the widest blocks of four vectors.
TEST(FilterMinMax, IntegersAreTheWindowExtreme) {
  kvrtest::for_each_target([] {
    Gen g(11);
    for (const auto& cs : k8u)
      sweep(cs, [&](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x + 9, y + 9, c, int(g.below(99))); },
            [&](const Framed<Kvr8u>& s, int x, int y, int c, KvriSize m, KvriPoint a) { return window_extreme(s, x, y, c, m, a, cs.isMax); },
            48, {130, 277});
    for (const auto& cs : k16s)
      sweep(cs, [&](int x, int y, int c) { return kvrtest::spread<Kvr16s>(x + 9, y + 9, c, int(g.below(99))); },
            [&](const Framed<Kvr16s>& s, int x, int y, int c, KvriSize m, KvriPoint a) { return window_extreme(s, x, y, c, m, a, cs.isMax); },
            48, {130, 277});
  });
  EXPECT_TRUE(kvrtest::x87_usable());
}

TEST(FilterMinMax, FiniteFloatsAreTheWindowExtreme) {
  Gen g(12);
  for (const auto& cs : k32f)
    sweep(cs, [&](int, int, int) { return float(int(g.below(4001)) - 2000) / 16.0f; },
          [&](const Framed<Kvr32f>& s, int x, int y, int c, KvriSize m, KvriPoint a) { return window_extreme(s, x, y, c, m, a, cs.isMax); }, 30);
}

uint32_t special(Gen& g) {
  static const uint32_t k[] = {0x00000000u, 0x80000000u, 0x7FC00001u, 0xFFC12345u, 0x7F800123u, 0xFF800777u, 0x7F800000u,
                               0xFF800000u, 0x00000001u, 0x80000003u, 0x3F800000u, 0xBF800000u, 0x00000000u, 0x80000000u};
  return k[g.below(sizeof k / sizeof k[0])];
}
// Specials with signed zeros, and without (where rows free of zeros take a shorter way).
uint32_t nonzero(uint32_t b) { return (b & 0x7FFFFFFFu) ? b : 0x3F000000u; }
TEST(FilterMinMax, FloatSpecialsFollowTheOrderOfThePasses) {
  Gen g(13);
  for (bool zeros : {true, false})
    for (const auto& cs : k32f)
      sweep(cs, [&](int, int, int) { return zeros ? special(g) : nonzero(special(g)); },
            [&](const Framed<Kvr32f>& s, int x, int y, int c, KvriSize m, KvriPoint a) {
              return ranktest::from_bits<Kvr32f>(float_model(s, x, y, c, m, a, cs.isMax));
            }, 25);
}

// The rule's own table: one row of three (3x1 mask) and one column of four (1x3 mask).
TEST(FilterMinMax, FloatTable) {
  const uint32_t nan = 0x7FC00000u, one = 0x3F800000u, two = 0x40000000u, nz = 0x80000000u, pz = 0;
  struct Row { bool isMax; uint32_t v[3]; uint32_t want; };
  const Row rows[] = {
      {true, {nan, one, two}, nan}, {true, {one, nan, two}, two},  {false, {nan, one, two}, one},
      {false, {one, nan, two}, two}, {false, {one, two, nan}, nan}, {true, {nz, pz, pz}, nz},
      {false, {nz, pz, pz}, nz},    {true, {pz, nz, nz}, pz},      {false, {pz, nz, nz}, pz},
  };
  for (const Row& r : rows) {
    Framed<Kvr32f> s(1, 1, 1, 0, 0, 2, 0);
    s.fill([&](int x, int, int) { return r.v[x]; });
    Image<Kvr32f> d(1, 1, 1);
    const auto fn = r.isMax ? kvriFilterMax_32f_C1R : kvriFilterMin_32f_C1R;
    ASSERT_EQ(fn(s.roi(), s.step(), d.roi(), d.step(), KvriSize{1, 1}, KvriSize{3, 1}, KvriPoint{0, 0}), kvrStatusOk);
    EXPECT_EQ(ranktest::bits_of(d.get(0, 0, 0)), r.want) << r.isMax << " " << std::hex << r.v[0] << " " << r.v[1] << " " << r.v[2];
  }
  // Column -0, -0, -0, +0 with a 1x3 mask at anchor (0, 0): destination row 1 covers rows 1..3;
  // slot 0 then holds row 3 (+0) and is met first, so Max gives +0.
  Framed<Kvr32f> s(1, 2, 1, 0, 0, 0, 2);
  s.fill([&](int, int y, int) { return y == 3 ? pz : nz; });
  Image<Kvr32f> d(1, 2, 1);
  ASSERT_EQ(kvriFilterMax_32f_C1R(s.roi(), s.step(), d.roi(), d.step(), KvriSize{1, 2}, KvriSize{1, 3}, KvriPoint{0, 0}), kvrStatusOk);
  EXPECT_EQ(ranktest::bits_of(d.get(0, 0, 0)), nz);
  EXPECT_EQ(ranktest::bits_of(d.get(0, 1, 0)), pz);
  // A signalling NaN comes out quiet.
  Framed<Kvr32f> q(1, 1, 1, 0, 0, 1, 0);
  q.fill([&](int, int, int) { return 0x7F800001u; });
  Image<Kvr32f> dq(1, 1, 1);
  ASSERT_EQ(kvriFilterMin_32f_C1R(q.roi(), q.step(), dq.roi(), dq.step(), KvriSize{1, 1}, KvriSize{2, 1}, KvriPoint{0, 0}), kvrStatusOk);
  EXPECT_EQ(ranktest::bits_of(dq.get(0, 0, 0)), 0x7FC00001u);
}

// The SSE2 lanes of x86_64 against the pattern way, for both passes, under a caller's
// denormals-are-zero.
TEST(FilterMinMax, LanesGiveThePatternBits) {
  using kvr::morph::Way;
  Gen g(14);
  for (int ch : {1, 3, 4})
    for (bool isMax : {false, true})
      for (int w = 1; w <= 40; ++w) {
        const int mW = 1 + int(g.below(6)), mH = 1 + int(g.below(4)), n = w * ch, len = 40 * 4;
        std::vector<uint32_t> src(size_t(w + mW) * ch), sl(size_t(len) * mH);
        for (auto& v : src) v = g.below(3) ? special(g) : g.below(4) + 1;
        if (w % 2) for (auto& v : src) v = nonzero(v);  // rows without zeros take the shorter Min lanes
        for (auto& v : sl) v = g.below(3) ? special(g) : g.below(4) + 1;
        std::vector<float> a(size_t(len), 7.f), b(size_t(len), 7.f), da(size_t(n), 7.f), db(size_t(n), 7.f);
        kvrtest::WithCsr daz(kvrtest::kCsrFtzDaz);
        const float* fs = reinterpret_cast<const float*>(src.data());
        const float* fl = reinterpret_cast<const float*>(sl.data());
        kvr::morph::minmax_32f_row_pass(Way::Sse2, isMax, ch, fs, a.data(), w, mW);
        kvr::morph::minmax_32f_row_pass(Way::Patterns, isMax, ch, fs, b.data(), w, mW);
        for (int k = 0; k < n; ++k) {  // slot lanes of alpha samples are never stored
          if (ch == 4 && k % 4 == 3) continue;
          ASSERT_EQ(ranktest::bits_of(a[size_t(k)]), ranktest::bits_of(b[size_t(k)])) << "row pass ch " << ch << " max " << isMax << " w " << w << " at " << k;
        }
        kvr::morph::minmax_32f_col_pass(Way::Sse2, isMax, ch, fl, len, da.data(), n, mH);
        kvr::morph::minmax_32f_col_pass(Way::Patterns, isMax, ch, fl, len, db.data(), n, mH);
        ASSERT_EQ(std::memcmp(da.data(), db.data(), size_t(n) * 4), 0) << "column pass ch " << ch << " max " << isMax << " w " << w;
        EXPECT_TRUE(daz.unchanged());
      }
}

// 16s and 32f rows advance by the step rounded down to whole elements; a 1x1 mask copies with
// the steps as given.
TEST(FilterMinMax, StepsActAsWholeElements) {
  // Rows laid out 2k bytes apart (k = 5 elements), the call given 2k + 1: a 1x2 mask at anchor
  // (0, 0) covers the rows 2k bytes apart.
  std::vector<Kvr16s> buf(40, 0);
  for (int i = 0; i < 40; ++i) buf[size_t(i)] = Kvr16s(i * 7 - 100);
  std::vector<Kvr16s> dst(40, 0x5555);
  ASSERT_EQ(kvriFilterMax_16s_C1R(buf.data(), 11, dst.data(), 11, KvriSize{4, 2}, KvriSize{1, 2}, KvriPoint{0, 0}), kvrStatusOk);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst[size_t(y * 5 + x)], buf[size_t((y + 1) * 5 + x)]) << x << "," << y;
  std::vector<Kvr32f> fb(40), fd(40, 9.f);
  for (int i = 0; i < 40; ++i) fb[size_t(i)] = float(-i);
  ASSERT_EQ(kvriFilterMin_32f_C1R(fb.data(), 23, fd.data(), 22, KvriSize{4, 2}, KvriSize{1, 2}, KvriPoint{0, 0}), kvrStatusOk);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(fd[size_t(y * 5 + x)], fb[size_t((y + 1) * 5 + x)]) << x << "," << y;
  // The 1x1 copy takes the 11-byte step as it is: the second row starts at byte 11.
  std::vector<uint8_t> raw(64), out(64, 0xEE);
  for (int i = 0; i < 64; ++i) raw[size_t(i)] = uint8_t(i);
  ASSERT_EQ(kvriFilterMax_16s_C1R(reinterpret_cast<Kvr16s*>(raw.data()), 11, reinterpret_cast<Kvr16s*>(out.data()), 11,
                                  KvriSize{2, 2}, KvriSize{1, 1}, KvriPoint{0, 0}), kvrStatusOk);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[size_t(11 + i)], raw[size_t(11 + i)]) << i;
}

// Only the window is read (guard pages, fenced rows, every address offset; odd steps for 8u,
// whose rows advance by the step as given), canary destinations, the packed state left empty.
template <class T, class Fill> void guarded(const Case<T>& cs, Fill fill) {
  const struct { KvriSize m; KvriPoint a; } masks[] = {{{3, 3}, {1, 1}}, {{5, 2}, {4, 0}}, {{1, 4}, {0, 3}}, {{11, 2}, {3, 1}}};
  kvrtest::Sweep sw;
  sw.maxWidth = 19;
  sw.maxHeight = 4;
  if (sizeof(T) > 1) {  // whole-element steps only: the rows advance by the step rounded down
    sw.dstUnit = int(sizeof(T));
    sw.places.clear();
    for (const auto& pl : kvrtest::placements())
      if (pl.pad % int(sizeof(T)) == 0) sw.places.push_back(pl);
  }
  for (const auto& mk : masks)
    EXPECT_TRUE(kvrtest::window_sweep<T>(
        cs.ch, used(cs.ch), kvrtest::Footprint::anchored(mk.m.width, mk.m.height, mk.a.x, mk.a.y), fill,
        [&](const T* s, int ss, T* d, int ds, KvriSize roi) { return cs.fn(s, ss, d, ds, roi, mk.m, mk.a); },
        [&](const kvrtest::WindowSource<T>& s, int x, int y, int c) {
          T r = s.at(x - mk.a.x, y - mk.a.y, c);
          for (int i = 0; i < mk.m.height; ++i)
            for (int j = 0; j < mk.m.width; ++j) {
              const T v = s.at(x - mk.a.x + j, y - mk.a.y + i, c);
              if (cs.isMax ? v > r : v < r) r = v;
            }
          return r;
        }, sw)) << cs.name << " mask " << mk.m.width << "x" << mk.m.height;
}
TEST(FilterMinMax, ReadsOnlyItsWindow) {
  for (const auto& cs : k8u) guarded(cs, [](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x + 9, y + 9, c); });
  for (const auto& cs : k16s) guarded(cs, [](int x, int y, int c) { return kvrtest::spread<Kvr16s>(x + 9, y + 9, c); });
  for (const auto& cs : k32f) guarded(cs, [](int x, int y, int c) { return float((x * 37 + y * 11 + c * 5) % 23) - 11.f; });
}

// ---- checks ----------------------------------------------------------------------------------
template <class T> void errors(const Case<T>& cs) {
  const int w = 4, h = 3;
  const KvriSize m{3, 2};
  Framed<T> s = framed<T>(w, h, cs.ch, m, KvriPoint{1, 1});
  const int ss = s.step(), ds = w * cs.ch * int(sizeof(T));
  struct Row { bool nullSrc, nullDst; KvriSize roi; int ss, ds; KvriSize m; KvriPoint a; KvrStatus want; };
  const Row rows[] = {
      {true, false, {0, h}, ss, ds, m, {1, 1}, kvrStatusNullPointer},   {false, true, {w, h}, ss, ds, m, {1, 1}, kvrStatusNullPointer},
      {false, false, {0, h}, 0, ds, m, {1, 1}, kvrStatusBadSize},      {false, false, {w, 0}, ss, ds, m, {1, 1}, kvrStatusBadSize},
      {false, false, {w, h}, 0, ds, {0, 1}, {1, 1}, kvrStatusBadStep},  {false, false, {w, h}, ss, 0, m, {1, 1}, kvrStatusBadStep},
      {false, false, {w, h}, ss, ds, {0, 2}, {5, 1}, kvrStatusBadMaskSize}, {false, false, {w, h}, ss, ds, {3, 0}, {1, 1}, kvrStatusBadMaskSize},
      {false, false, {w, h}, ss, ds, m, {3, 0}, kvrStatusBadAnchor},    {false, false, {w, h}, ss, ds, m, {0, -1}, kvrStatusBadAnchor},
      {false, false, {w, h}, ss, ds, {1, 1}, {1, 0}, kvrStatusBadAnchor}, {false, false, {w, h}, ss, ds, m, {1, 1}, kvrStatusOk},
  };
  for (const Row& r : rows) {
    Image<T> d(w, h, cs.ch);
    EXPECT_EQ(cs.fn(r.nullSrc ? nullptr : s.roi(), r.ss, r.nullDst ? nullptr : d.roi(), r.ds, r.roi, r.m, r.a), r.want)
        << cs.name << " mask " << r.m.width << "x" << r.m.height << " anchor " << r.a.x << "," << r.a.y;
    if (r.want != kvrStatusOk) {
      EXPECT_TRUE(d.unchanged()) << cs.name;
    }
  }
  // Allocation failure: -9, the destination untouched; a 1x1 mask allocates nothing.
  Image<T> d(w, h, cs.ch);
  for (int skip : {0, 1}) {
    kvrtest::FailAllocs fail(skip);
    if (skip == 0) {
      EXPECT_EQ(cs.fn(s.roi(), ss, d.roi(), ds, KvriSize{w, h}, m, KvriPoint{1, 1}), kvrStatusOutOfMemory) << cs.name;
      EXPECT_TRUE(d.unchanged()) << cs.name;
    }
    EXPECT_EQ(cs.fn(s.roi(), ss, d.roi(), ds, KvriSize{w, h}, KvriSize{1, 1}, KvriPoint{0, 0}), kvrStatusOk) << cs.name;
  }
  // Block counts that a 32-bit product would wrap to a short block (64 samples of 2^26 + 1 slots
  // is 2^32 + 64 elements) or that exceed 2^31 - 1 are refused before a row is read.
  const int wide = 64 / cs.ch;
  EXPECT_EQ(cs.fn(s.roi(), ss, d.roi(), ds, KvriSize{wide, 1}, KvriSize{1, (1 << 26) + 1}, KvriPoint{0, 0}), kvrStatusOutOfMemory) << cs.name;
  EXPECT_EQ(cs.fn(s.roi(), ss, d.roi(), ds, KvriSize{wide, 1}, KvriSize{1, 1 << 25}, KvriPoint{0, 0}), kvrStatusOutOfMemory) << cs.name;
}
TEST(FilterMinMax, ChecksInOrder) {
  for (const auto& cs : k8u) errors(cs);
  for (const auto& cs : k16s) errors(cs);
  for (const auto& cs : k32f) errors(cs);
  EXPECT_TRUE(kvrtest::x87_usable());
}

}  // namespace
