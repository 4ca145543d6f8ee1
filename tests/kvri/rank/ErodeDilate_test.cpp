// tests/kvri/rank/ErodeDilate_test.cpp: kvriErode_*, kvriDilate_* with a mask (kvri/rank/ErodeDilate.cpp)
// against the members' extreme (8u unsigned, 32f in totalOrder from the start values), in place
// and out of place, with the mask words, the checks and the refused sizes.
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

// The tests run erosion and dilation with a mask, out of place and in place, and compare the
// results with slow models that visit the mask members one by one. A test usually draws a mask
// with random_mask, builds a source with framed whose border is as wide as the mask reaches, and
// hands run a callback that computes the expected bits from that source. The callback reads the
// source while run is comparing, so the source has to stay unmodified, and the in-place form
// therefore works on a copy. Separate tests cover the mask words, reads outside the window, and
// the order in which bad arguments are reported.
template <class T> using RFn = KvrStatus (*)(const T*, int, T*, int, KvriSize, const Kvr8u*, KvriSize, KvriPoint);
template <class T> using IFn = KvrStatus (*)(T*, int, KvriSize, const Kvr8u*, KvriSize, KvriPoint);
// Pairs the two forms of one operation so that run and errors can drive both from one entry. ch is
// the number of samples per pixel, and erode selects the branch of the model.
template <class T> struct Case {
  const char* name;
  RFn<T> r;
  IFn<T> ir;
  int ch;
  bool erode;
};
// LargeMasksFoldEveryWord picks entries of both tables by index (0, 4 and 2 here; 0, 4 and 5 of
// k32f), so reordering a table changes what that test covers.
const Case<Kvr8u> k8u[] = {
    {"kvriErode_8u_C1R", kvriErode_8u_C1R, kvriErode_8u_C1IR, 1, true},
    {"kvriErode_8u_C3R", kvriErode_8u_C3R, kvriErode_8u_C3IR, 3, true},
    {"kvriErode_8u_AC4R", kvriErode_8u_AC4R, kvriErode_8u_AC4IR, 4, true},
    {"kvriDilate_8u_C1R", kvriDilate_8u_C1R, kvriDilate_8u_C1IR, 1, false},
    {"kvriDilate_8u_C3R", kvriDilate_8u_C3R, kvriDilate_8u_C3IR, 3, false},
    {"kvriDilate_8u_AC4R", kvriDilate_8u_AC4R, kvriDilate_8u_AC4IR, 4, false},
};
const Case<Kvr32f> k32f[] = {
    {"kvriErode_32f_C1R", kvriErode_32f_C1R, kvriErode_32f_C1IR, 1, true},
    {"kvriErode_32f_C3R", kvriErode_32f_C3R, kvriErode_32f_C3IR, 3, true},
    {"kvriErode_32f_AC4R", kvriErode_32f_AC4R, kvriErode_32f_AC4IR, 4, true},
    {"kvriDilate_32f_C1R", kvriDilate_32f_C1R, kvriDilate_32f_C1IR, 1, false},
    {"kvriDilate_32f_C3R", kvriDilate_32f_C3R, kvriDilate_32f_C3IR, 3, false},
    {"kvriDilate_32f_AC4R", kvriDilate_32f_AC4R, kvriDilate_32f_AC4IR, 4, false},
};
// With four channels the model applies to the first three samples; run expects the fourth to keep
// its previous value.
inline int used(int ch) { return ch == 4 ? 3 : ch; }

// Bytes are stored row by row without padding. member takes (row, column), the reverse of the (x,
// y) order used for samples, and any non-zero byte counts as a member.
struct Mask {
  KvriSize size;
  std::vector<Kvr8u> bytes;
  bool member(int i, int j) const { return bytes[size_t(i) * size_t(size.width) + size_t(j)] != 0; }
};
// random_mask: members with probability about `percent`, at least one, member bytes of any
// non-zero value.
Mask random_mask(Gen& g, int mW, int mH, int percent) {
  Mask m{{mW, mH}, std::vector<Kvr8u>(size_t(mW) * mH, 0)};
  for (auto& b : m.bytes) b = g.below(100) < uint32_t(percent) ? Kvr8u(1 + g.below(255)) : 0;
  // With percent 0 the loop above leaves no member, and the functions answer such a mask with
  // kvrStatusEmptyMask, which would stop run at its first assertion. This line may also overwrite
  // a byte that was already a member.
  m.bytes[g.below(uint32_t(m.bytes.size()))] = Kvr8u(1 + g.below(255));
  return m;
}

// ---- models ----------------------------------------------------------------------------------
Kvr8u model_8u(const Framed<Kvr8u>& s, int x, int y, int c, const Mask& m, KvriPoint a, bool erode) {
  // These are the extremes of the 8-bit range, so the first member can replace them whatever its
  // value.
  int acc = erode ? 255 : 0;
  for (int i = 0; i < m.size.height; ++i)
    for (int j = 0; j < m.size.width; ++j)
      if (m.member(i, j)) {
        // The anchor cell falls on the pixel itself. With anchor {1, 2}, the cell in row 1, column
        // 3 reads source sample (x + 2, y - 1).
        const int v = s.get(x - a.x + j, y - a.y + i, c);
        acc = erode ? std::min(acc, v) : std::max(acc, v);
      }
  return Kvr8u(acc);
}
// totalOrder as a number: negative patterns below -0 by their magnitude bits, -0 just below +0.
int64_t order(uint32_t b) { return (b & 0x80000000u) ? -int64_t(b & 0x7FFFFFFFu) - 1 : int64_t(b); }
uint32_t model_32f(const Framed<Kvr32f>& s, int x, int y, int c, const Mask& m, KvriPoint a, bool erode) {
  // The start values take part in the result: a sample beyond them never gets in. Eroding
  // +infinity (0x7F800000) alone gives 0x7F7FFFFF, the largest finite value, and dilating
  // -infinity alone gives 0xFF7FFFFF.
  uint32_t acc = erode ? 0x7F7FFFFFu : 0xFF7FFFFFu;
  for (int i = 0; i < m.size.height; ++i)
    for (int j = 0; j < m.size.width; ++j)
      if (m.member(i, j)) {
        // Samples are handled as bit patterns, so NaN payloads and the sign of zero survive into
        // the expected value.
        const uint32_t v = s.bits(x - a.x + j, y - a.y + i, c);
        // order maps +0 to 0, -0 to -1 and 0x80000001 to -2, so erosion of +0 and -0 takes -0,
        // where a float comparison would call them equal. Different patterns get different
        // numbers, so a tie means identical bits and the strict comparison loses nothing.
        if (erode ? order(v) < order(acc) : order(v) > order(acc)) acc = v;
      }
  return acc;
}
uint32_t special(Gen& g) {
  // The last two patterns are the start values of model_32f, so samples equal to the start turn up
  // as well.
  static const uint32_t k[] = {0x00000000u, 0x80000000u, 0x7FC00001u, 0xFFC12345u, 0x7F800123u, 0xFF800777u, 0x7F800000u,
                               0xFF800000u, 0x00000001u, 0x80000003u, 0x3F800000u, 0xBF800000u, 0x7F7FFFFFu, 0xFF7FFFFFu};
  return k[g.below(sizeof k / sizeof k[0])];
}

// run: the R form into a canary destination (ROI starting `align` bytes past a 16-byte boundary)
// and the IR form on a copy of the framed source; both give want(x, y, c) in the colour samples,
// and nothing else changes (in place: the border rows and columns around the ROI included).
template <class T, class Want>
void run(const Case<T>& cs, Framed<T>& s, const Mask& m, KvriPoint a, int align, Want want) {
  const int w = s.w(), h = s.h();
  // Copies the whole source block, so the comparison after the call also notices a write into the
  // border.
  const std::vector<uint8_t> before = s.block();
  Image<T> d(w, h, cs.ch, 3 * int(sizeof(T)), align);
  ASSERT_EQ(cs.r(s.roi(), s.step(), d.roi(), d.step(), KvriSize{w, h}, m.bytes.data(), m.size, a), kvrStatusOk) << cs.name;
  // want returns bits, while the image check compares samples of type T, hence the conversion.
  EXPECT_TRUE(d.check(used(cs.ch), [&](int x, int y, int c) { return ranktest::from_bits<T>(want(x, y, c)); }))
      << cs.name << " w " << w << " h " << h << " mask " << m.size.width << "x" << m.size.height << " anchor " << a.x << "," << a.y;
  EXPECT_EQ(s.block(), before) << cs.name;
  // The copy has the same four margins as s but not its extra row padding, so the in-place call
  // may run with a different step.
  Framed<T> ip(w, h, cs.ch, s.left(), s.top(), s.right(), s.bottom());
  ip.fill([&](int x, int y, int c) { return s.bits(x, y, c); });
  ASSERT_EQ(cs.ir(ip.roi(), ip.step(), KvriSize{w, h}, m.bytes.data(), m.size, a), kvrStatusOk) << cs.name;
  // The bounds take in the border on all four sides, where the expected value is the original
  // sample.
  for (int y = -s.top(); y < h + s.bottom(); ++y)
    for (int x = -s.left(); x < w + s.right(); ++x)
      for (int c = 0; c < cs.ch; ++c) {
        const bool roi = x >= 0 && x < w && y >= 0 && y < h && c < used(cs.ch);
        ASSERT_EQ(ip.bits(x, y, c), roi ? want(x, y, c) : s.bits(x, y, c))
            << cs.name << " in place at (" << x << ", " << y << ", " << c << ") w " << w << " h " << h << " mask "
            << m.size.width << "x" << m.size.height << " anchor " << a.x << "," << a.y;
      }
}
// Gives the source the margins the mask can reach and no more. A 4x3 mask with anchor {1, 2} needs
// 1 column left, 2 rows above, 2 columns right and none below. Rows get 0, 1 or 2 samples of extra
// padding depending on w, so exact and padded steps both occur.
template <class T> Framed<T> framed(int w, int h, int ch, const Mask& m, KvriPoint a) {
  return Framed<T>(w, h, ch, a.x, a.y, m.size.width - 1 - a.x, m.size.height - 1 - a.y, int(sizeof(T)) * (w % 3), 0);
}

// Entries are {width, height}. The largest has 32 elements, within the 64 whose words fit the
// stack area; larger masks are left to LargeMasksFoldEveryWord.
const KvriSize kSizes[] = {{1, 1}, {2, 1}, {1, 3}, {3, 3}, {5, 5}, {7, 2}, {8, 3}, {9, 1}, {4, 6}, {15, 1}, {16, 2}, {17, 1}, {24, 1}};

// Every mask size above with every anchor row (heights at and below the anchor row included:
// the in-place ring must write back just the ROI's rows), widths over every block boundary.
TEST(ErodeDilate, EightBitIsTheMembersExtreme) {
  Gen g(21);
  for (const auto& cs : k8u)
    for (KvriSize ms : kSizes)
      for (int ay = 0; ay < ms.height; ++ay) {
        const Mask m = random_mask(g, ms.width, ms.height, int(g.below(100)));
        // The anchor column is drawn at random while the row is enumerated, because the row
        // decides how the ROI's height relates to the rows above the anchor.
        const KvriPoint a{int(g.below(uint32_t(ms.width))), ay};
        for (int w : {1, 2, 7, 9, 13, 16, 29, 30, 31, 37})
          for (int h : {1, ay, ay + 1, ay + 3}) {
          // For anchor row 0 the list is {1, 0, 1, 3}, and the height of 0 would be rejected as a
          // bad size.
          if (h < 1) continue;
          Framed<Kvr8u> s = framed<Kvr8u>(w, h, cs.ch, m, a);
          // The offset of 30 keeps the coordinates positive in the border too: the widest mask is
          // 24, so x goes down to -23 at the lowest.
          s.fill([&](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x + 30, y + 30, c, int(g.below(77))); });
          run(cs, s, m, a, int(g.below(8)), [&](int x, int y, int c) { return model_8u(s, x, y, c, m, a, cs.erode); });
        }
      }
  // MMX registers share their storage with the x87 stack, so a kernel that returned without
  // emptying them would upset later x87 arithmetic.
  EXPECT_TRUE(kvrtest::x87_usable());
}

TEST(ErodeDilate, FloatsAreTheMembersExtremeInTotalOrder) {
  Gen g(22);
  for (const auto& cs : k32f)
    for (KvriSize ms : kSizes)
      for (int ay = 0; ay < ms.height; ++ay) {
        const Mask m = random_mask(g, ms.width, ms.height, int(g.below(100)));
        const KvriPoint a{int(g.below(uint32_t(ms.width))), ay};
        for (int w : {1, 2, 3, 4, 5, 6, 11, 12, 17, 40})
          for (int h : {1, ay, ay + 2}) {
          if (h < 1) continue;
          Framed<Kvr32f> s = framed<Kvr32f>(w, h, cs.ch, m, a);
          // Half the samples are special patterns and the rest arbitrary 32-bit patterns, NaNs
          // included. That works because expected and actual values are compared as bits.
          s.fill([&](int, int, int) { return g.below(2) ? special(g) : uint32_t(g.next()); });
          // The destination offset is 0, 4, 8 or 12 bytes, which varies the position within 16
          // bytes but keeps floats on 4-byte boundaries.
          run(cs, s, m, a, 4 * int(g.below(4)), [&](int x, int y, int c) { return model_32f(s, x, y, c, m, a, cs.erode); });
        }
      }
}

// Masks with more members than the kernels list go through the folding of every word.
TEST(ErodeDilate, LargeMasksFoldEveryWord) {
  Gen g(23);
  for (const auto* cs : {&k8u[0], &k8u[4], &k8u[2]}) {
    // 40x16 is 640 elements, about 608 of them members, so the words also outgrow the 64-element
    // stack area.
    const Mask m = random_mask(g, 40, 16, 95);
    const KvriPoint a{17, 9};
    Framed<Kvr8u> s = framed<Kvr8u>(21, 11, cs->ch, m, a);
    s.fill([&](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x + 50, y + 50, c); });
    run(*cs, s, m, a, 3, [&](int x, int y, int c) { return model_8u(s, x, y, c, m, a, cs->erode); });
  }
  for (const auto* cs : {&k32f[0], &k32f[4], &k32f[5]}) {
    const Mask m = random_mask(g, 33, 18, 97);
    // Row 17 is the last of the 18, so the window extends upwards from the pixel and the ROI's 5
    // rows are far fewer than the 17 above the anchor.
    const KvriPoint a{3, 17};
    Framed<Kvr32f> s = framed<Kvr32f>(13, 5, cs->ch, m, a);
    s.fill([&](int, int, int) { return g.below(2) ? special(g) : uint32_t(g.next()); });
    run(*cs, s, m, a, 8, [&](int x, int y, int c) { return model_32f(s, x, y, c, m, a, cs->erode); });
  }
}

// The float table: one member shifts the image bit for bit except values beyond the start;
// signed zeros, NaN payloads, infinities, mask bytes 1, 2 and 255.
TEST(ErodeDilate, FloatTable) {
  const uint32_t pinf = 0x7F800000u, ninf = 0xFF800000u, big = 0x7F7FFFFFu, low = 0xFF7FFFFFu;
  struct Row { uint32_t a, b; uint32_t erode, dilate; };
  // Each row gives the two samples under the mask, then the expected erosion and dilation. For two
  // +infinities, erosion keeps its start value because neither sample is below it, while dilation
  // takes the infinity.
  const Row rows[] = {
      {0x00000000u, 0x80000000u, 0x80000000u, 0x00000000u},  // +0, -0
      {0x7FC00001u, 0x7FC00002u, big, 0x7FC00002u},          // positive NaNs: the larger payload dilates
      {0x7FC00005u, 0x3F800000u, 0x3F800000u, 0x7FC00005u},  // a positive NaN among values
      {0xFFC00001u, 0xFFC00009u, 0xFFC00009u, low},          // negative NaNs: the larger payload erodes
      {0xFFC00003u, 0x3F800000u, 0xFFC00003u, 0x3F800000u},
      {pinf, pinf, big, pinf},    {ninf, ninf, ninf, low},
      {0xC0A00000u, 0xC0A00000u, 0xC0A00000u, 0xC0A00000u},  // -5, -5
      {0xBF800000u, 0xC0000000u, 0xC0000000u, 0xBF800000u},  // -1, -2
      {0x00000001u, 0x80000001u, 0x80000001u, 0x00000001u},  // denormals
  };
  // Both cells are members although their bytes differ: a kernel that used the byte itself as a
  // bit mask would give a wrong result.
  const Kvr8u mask[2] = {2, 255};
  for (const Row& r : rows) {
    // The ROI is one pixel; the second sample lies in the right margin and is reached through the
    // mask's second column.
    Framed<Kvr32f> s(1, 1, 1, 0, 0, 1, 0);
    s.fill([&](int x, int, int) { return x == 0 ? r.a : r.b; });
    Image<Kvr32f> d(1, 1, 1);
    ASSERT_EQ(kvriErode_32f_C1R(s.roi(), s.step(), d.roi(), d.step(), KvriSize{1, 1}, mask, KvriSize{2, 1}, KvriPoint{0, 0}), kvrStatusOk);
    EXPECT_EQ(ranktest::bits_of(d.get(0, 0, 0)), r.erode) << std::hex << r.a << " " << r.b;
    // Dilation writes to the same destination pixel, so the erosion result has to be checked
    // before this call.
    ASSERT_EQ(kvriDilate_32f_C1R(s.roi(), s.step(), d.roi(), d.step(), KvriSize{1, 1}, mask, KvriSize{2, 1}, KvriPoint{0, 0}), kvrStatusOk);
    EXPECT_EQ(ranktest::bits_of(d.get(0, 0, 0)), r.dilate) << std::hex << r.a << " " << r.b;
  }
}

// A single member away from the anchor shifts the image by their offset; a 1x1 mask copies.
TEST(ErodeDilate, SingleMemberShifts) {
  Gen g(24);
  Mask m{{4, 3}, std::vector<Kvr8u>(12, 0)};
  m.bytes[1 * 4 + 3] = 1;  // row 1, column 3
  // The member sits 3 - 1 = 2 columns right of the anchor and 1 - 2 = -1 rows from it, which gives
  // the (x + 2, y - 1) expected below.
  const KvriPoint a{1, 2};
  for (const auto& cs : k8u) {
    Framed<Kvr8u> s = framed<Kvr8u>(9, 4, cs.ch, m, a);
    s.fill([&](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x + 5, y + 5, c); });
    run(cs, s, m, a, 1, [&](int x, int y, int c) { return s.bits(x + 2, y - 1, c); });
  }
  for (const auto& cs : k32f) {
    Framed<Kvr32f> s = framed<Kvr32f>(9, 4, cs.ch, m, a);
    // The mask clears the sign and the lowest exponent bit, so the exponent is never all ones. The
    // largest possible pattern is 0x7F7FFFFF, equal to the erosion start, so no sample is replaced
    // by a start value.
    s.fill([&](int, int, int) { return uint32_t(g.next()) & 0x7F7FFFFFu; });  // finite and positive: shifted as they are
    run(cs, s, m, a, 0, [&](int x, int y, int c) { return s.bits(x + 2, y - 1, c); });
  }
}

// ---- mask words ------------------------------------------------------------------------------
TEST(ErodeDilate, MaskWordsLiveOnTheStackUpToSixtyFourElements) {
  using Builder = Kvr64s* (*)(const Kvr8u*, int, int, void*, int*);
  // member is the word expected for a non-zero mask byte; a zero byte gives its complement.
  // Erosion and dilation use opposite polarities.
  struct B { Builder fn; Kvr64s member; };
  const B builders[] = {{kvr::CreateErodeKernel_8u, 0}, {kvr::CreateDilateKernel_8u, -1}, {kvr::CreateErodeKernel_32f, 0}};
  // One byte more than the stack area has words for, so the same bytes serve the 8x8 and the 13x5
  // mask.
  std::vector<Kvr8u> mask(65);
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = Kvr8u(i % 3 == 0 ? 0 : (i % 3 == 1 ? 1 : 255));
  alignas(16) Kvr64s area[64];
  for (const B& b : builders) {
    // Starts at a value that is neither 0 nor 1, so a builder that never set the flag would be
    // noticed.
    int flag = 7;
    Kvr64s* w = b.fn(mask.data(), 8, 8, area, &flag);
    EXPECT_EQ(w, area);
    EXPECT_EQ(flag, 0);
    for (size_t i = 0; i < 64; ++i) ASSERT_EQ(w[i], mask[i] ? b.member : ~b.member) << i;
    w = b.fn(mask.data(), 13, 5, area, &flag);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w, area);
    EXPECT_EQ(flag, 1);
    for (size_t i = 0; i < 65; ++i) ASSERT_EQ(w[i], mask[i] ? b.member : ~b.member) << i;
    // Flag 1 means the words were allocated and the caller must release them; with flag 0 they are
    // in the caller's own area and must not be freed.
    kvrsFree(w);
    {
      kvrtest::FailAllocs fail;
      flag = 7;
      EXPECT_EQ(b.fn(mask.data(), 5, 13, area, &flag), nullptr);
      // The flag is 1 on failure as well, so it does not prove there is a block: a caller has to
      // test the pointer.
      EXPECT_EQ(flag, 1);
    }
    // 2^31 elements: 8 times that wraps to 0 in 32 bits, which must not send them to the stack
    // area; the count is refused before a mask byte is read.
    flag = 7;
    EXPECT_EQ(b.fn(mask.data(), 1 << 16, 1 << 15, area, &flag), nullptr);
    EXPECT_EQ(flag, 1);
  }
  // The exports: a 64-element mask allocates nothing (out of place), a 65-element one gives -9
  // when its words cannot be allocated, with nothing written.
  Framed<Kvr8u> s(3, 2, 1, 12, 7, 12, 7);
  Image<Kvr8u> d(3, 2, 1);
  // Stays in force to the end of the test, so all three calls below run with allocation failing.
  kvrtest::FailAllocs fail;
  EXPECT_EQ(kvriErode_8u_C1R(s.roi(), s.step(), d.roi(), d.step(), KvriSize{3, 2}, mask.data(), KvriSize{8, 8}, KvriPoint{4, 4}), kvrStatusOk);
  // Takes the successful result as the baseline, so unchanged() below shows that the failing call
  // left that result alone.
  d.snapshot();
  EXPECT_EQ(kvriErode_8u_C1R(s.roi(), s.step(), d.roi(), d.step(), KvriSize{3, 2}, mask.data(), KvriSize{13, 5}, KvriPoint{4, 4}), kvrStatusOutOfMemory);
  EXPECT_TRUE(d.unchanged());
  // In place the ring comes first, then the words: either failing gives -9, the image untouched.
  const std::vector<uint8_t> before = s.block();
  // An 8x8 mask needs no allocation for its words, so this failure comes from the ring.
  EXPECT_EQ(kvriDilate_8u_C1IR(s.roi(), s.step(), KvriSize{3, 2}, mask.data(), KvriSize{8, 8}, KvriPoint{4, 4}), kvrStatusOutOfMemory);
  EXPECT_EQ(s.block(), before);
}

// Only the mask's rectangle is read (guard pages, fenced rows, odd steps, every address offset),
// canary destinations, the packed state left empty.
TEST(ErodeDilate, ReadsOnlyItsWindow) {
  const Mask masks[] = {{{4, 3}, {1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1}}, {{9, 2}, std::vector<Kvr8u>(18, 1)}};
  // Paired with masks by index. Anchor {8, 0} is the last column of the first row, so that window
  // reaches 8 columns left and one row down.
  const KvriPoint anchors[] = {{1, 2}, {8, 0}};
  kvrtest::Sweep sw;
  sw.maxWidth = 21;
  sw.maxHeight = 3;
  for (int k = 0; k < 2; ++k) {
    const Mask& m = masks[k];
    const KvriPoint a = anchors[k];
    const kvrtest::Footprint fp = kvrtest::Footprint::anchored(m.size.width, m.size.height, a.x, a.y);
    for (const auto& cs : k8u)
      EXPECT_TRUE(kvrtest::window_sweep<Kvr8u>(
          cs.ch, used(cs.ch), fp, [](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x + 9, y + 9, c); },
          [&](const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi) { return cs.r(s, ss, d, ds, roi, m.bytes.data(), m.size, a); },
          [&](const kvrtest::WindowSource<Kvr8u>& s, int x, int y, int c) {
            // Same rule as model_8u, written again because the sweep hands over a WindowSource
            // instead of a Framed.
            int acc = cs.erode ? 255 : 0;
            for (int i = 0; i < m.size.height; ++i)
              for (int j = 0; j < m.size.width; ++j)
                if (m.member(i, j)) acc = cs.erode ? std::min<int>(acc, s.at(x - a.x + j, y - a.y + i, c)) : std::max<int>(acc, s.at(x - a.x + j, y - a.y + i, c));
            return Kvr8u(acc);
          }, sw)) << cs.name;
    for (const auto& cs : k32f)
      EXPECT_TRUE(kvrtest::window_sweep<Kvr32f>(
          cs.ch, used(cs.ch), fp, [](int x, int y, int c) { return float((x * 13 + y * 7 + c) % 17) - 8.f; },
          [&](const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi) { return cs.r(s, ss, d, ds, roi, m.bytes.data(), m.size, a); },
          [&](const kvrtest::WindowSource<Kvr32f>& s, int x, int y, int c) {
            // The samples are small whole numbers, far inside +-1e30, so the first member always
            // replaces the start. They include no NaN and no -0, which lets plain float min and
            // max agree with totalOrder.
            float acc = cs.erode ? 1e30f : -1e30f;
            for (int i = 0; i < m.size.height; ++i)
              for (int j = 0; j < m.size.width; ++j)
                if (m.member(i, j)) acc = cs.erode ? std::min(acc, s.at(x - a.x + j, y - a.y + i, c)) : std::max(acc, s.at(x - a.x + j, y - a.y + i, c));
            return acc;
          }, sw)) << cs.name;
  }
}

// ---- checks ----------------------------------------------------------------------------------
template <class T> void errors(const Case<T>& cs) {
  const int w = 5, h = 3, P = cs.ch * int(sizeof(T));
  const Kvr8u mask[6] = {0, 1, 0, 0, 3, 0}, empty[6] = {0, 0, 0, 0, 0, 0};
  const KvriSize m{3, 2};
  // These margins are what a 3x2 mask with anchor {1, 1} reaches: one column on each side, one row
  // above, none below.
  Framed<T> s(w, h, cs.ch, 1, 1, 1, 0);
  const int ss = (w + 2) * P, ds = w * P;
  // Without padding, ss is the shortest step that holds w + 2 pixels, which makes ss - 1 the first
  // value that is too short.
  ASSERT_EQ(s.step(), ss);
  struct Row { bool nullSrc, nullDst, nullMask; int ss, ds; KvriSize roi; const Kvr8u* mask; KvriSize m; KvriPoint a; KvrStatus want; };
  // Several rows carry a second, later fault to fix the order of the checks. A step of 0 with
  // width 0 must report the step, an all-zero mask of width 0 its size, and an all-zero mask with
  // anchor {5, 1} the empty mask before the anchor.
  const Row rows[] = {
      {true, false, false, 0, ds, {w, h}, mask, m, {1, 1}, kvrStatusNullPointer},
      {false, false, true, ss, ds, {w, h}, mask, m, {1, 1}, kvrStatusNullPointer},
      {false, false, false, 0, ds, {0, h}, mask, m, {1, 1}, kvrStatusBadStep},
      {false, false, false, ss, ds, {w, 0}, mask, {0, 2}, {1, 1}, kvrStatusBadSize},
      {false, false, false, ss, ds, {w, h}, empty, {0, 2}, {1, 1}, kvrStatusBadMaskSize},
      {false, false, false, ss, ds, {w, h}, empty, m, {5, 1}, kvrStatusEmptyMask},
      {false, false, false, ss, ds, {w, h}, mask, m, {3, 0}, kvrStatusBadAnchor},
      {false, false, false, ss, ds, {w, h}, mask, m, {0, -1}, kvrStatusBadAnchor},
      {false, false, false, ss - 1, ds, {w, h}, mask, m, {1, 1}, kvrStatusStepTooShort},
      {false, false, false, ss, ds - 1, {w, h}, mask, m, {1, 1}, kvrStatusStepTooShort},
      {false, false, false, ss, ds, {w, h}, mask, m, {1, 1}, kvrStatusOk},
  };
  for (const Row& r : rows) {
    // A new destination for each row, so unchanged() is not affected by what an earlier call
    // wrote.
    Image<T> d(w, h, cs.ch);
    EXPECT_EQ(cs.r(r.nullSrc ? nullptr : s.roi(), r.ss, r.nullDst ? nullptr : d.roi(), r.ds, r.roi, r.nullMask ? nullptr : r.mask,
                   r.m, r.a),
              r.want)
        << cs.name << " ss " << r.ss << " ds " << r.ds << " mask " << r.m.width << "x" << r.m.height << " anchor " << r.a.x << "," << r.a.y;
    if (r.want != kvrStatusOk) {
      EXPECT_TRUE(d.unchanged()) << cs.name;
    }
  }
  EXPECT_TRUE(kvrtest::x87_usable()) << cs.name << " after its failures";
  const std::vector<uint8_t> before = s.block();
  EXPECT_EQ(cs.ir(nullptr, 0, KvriSize{w, h}, mask, m, KvriPoint{1, 1}), kvrStatusNullPointer) << cs.name;
  EXPECT_EQ(cs.ir(s.roi(), ss, KvriSize{w, h}, nullptr, m, KvriPoint{1, 1}), kvrStatusNullPointer) << cs.name;
  EXPECT_EQ(cs.ir(s.roi(), 0, KvriSize{0, h}, mask, m, KvriPoint{1, 1}), kvrStatusBadStep) << cs.name;
  EXPECT_EQ(cs.ir(s.roi(), ss, KvriSize{w, 0}, mask, m, KvriPoint{1, 1}), kvrStatusBadSize) << cs.name;
  // The anchor is outside the mask too, so this shows that the empty mask is reported first in
  // place as well.
  EXPECT_EQ(cs.ir(s.roi(), ss, KvriSize{w, h}, empty, m, KvriPoint{7, 7}), kvrStatusEmptyMask) << cs.name;
  EXPECT_EQ(cs.ir(s.roi(), ss, KvriSize{w, h}, mask, m, KvriPoint{1, 2}), kvrStatusBadAnchor) << cs.name;
  EXPECT_EQ(cs.ir(s.roi(), ss - 1, KvriSize{w, h}, mask, m, KvriPoint{1, 1}), kvrStatusStepTooShort) << cs.name;
  {
    kvrtest::FailAllocs fail;
    // The mask has 6 elements, whose words fit on the stack, so the allocation that fails is the
    // ring.
    EXPECT_EQ(cs.ir(s.roi(), ss, KvriSize{w, h}, mask, m, KvriPoint{1, 1}), kvrStatusOutOfMemory) << cs.name;
  }
  EXPECT_EQ(s.block(), before) << cs.name;
  // A row length that wraps in 32 bits ((2^28 + 2) pixels of 16 bytes is 2^32 + 32) is refused.
  if (P == 16) {
    Image<T> d(w, h, cs.ch);
    // In 32 bits the source row length would wrap to 32, within the step of 64, and the
    // destination's 2^28 * 16 bytes to 0. Both would pass as long enough, and the call would then
    // run far past these small images.
    EXPECT_EQ(cs.r(s.roi(), 64, d.roi(), 1 << 30, KvriSize{1 << 28, 1}, mask, m, KvriPoint{1, 1}), kvrStatusStepTooShort) << cs.name;
    EXPECT_EQ(cs.ir(s.roi(), 64, KvriSize{1 << 28, 1}, mask, m, KvriPoint{1, 1}), kvrStatusStepTooShort) << cs.name;
  }
}
TEST(ErodeDilate, ChecksInOrder) {
  for (const auto& cs : k8u) errors(cs);
  for (const auto& cs : k32f) errors(cs);
}

}  // namespace
