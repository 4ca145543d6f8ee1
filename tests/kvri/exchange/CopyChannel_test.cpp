// tests/kvri/exchange/CopyChannel_test.cpp: channel copies and fills, masked copies and fills.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kvri.h"
#include "kvri/exchange/typed.h"
#include "support/image.h"

using kvrtest::Image;
using kvrtest::sample_bits;

namespace {

// as_arg: a 32f fill value given as its bits. On i386 a float argument travels on the stack
// like a uint32_t, so the call goes through a prototype taking the bits and the value never
// touches the x87 unit (which would quieten a signalling NaN); on x86_64 it travels in an SSE
// register, which keeps every bit.
#if defined(__x86_64__)
template <class... A> KvrStatus call_bits(KvrStatus (*fn)(Kvr32f, A...), uint32_t bits, A... a) {
  // Copying the bytes keeps the pattern, where a cast would convert the number: 0x7F800001 cast to
  // float gives 2139095040.0, not a NaN.
  Kvr32f v;
  std::memcpy(&v, &bits, 4);
  return fn(v, a...);
}
#else
// A is deduced both from the function's type and from the trailing arguments, so the two must
// agree exactly, const included; a plain Kvr8u* for a const Kvr8u* parameter does not compile.
template <class... A> KvrStatus call_bits(KvrStatus (*fn)(Kvr32f, A...), uint32_t bits, A... a) {
  // The step through void (*)() matters because GCC's -Wcast-function-type can warn on a direct
  // cast between unlike function types but exempts that one.
  return reinterpret_cast<KvrStatus (*)(uint32_t, A...)>(reinterpret_cast<void (*)()>(fn))(bits, a...);
}
#endif

// The signature has no channel argument, so a channel can be named only by moving the pointers;
// soff and doff below exist for that.
template <class T> using CopyFn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
// A channel copy: K samples a pixel, from channel soff of an sch-channel source to channel doff
// of a dch-channel destination; the pointers passed point at those channels of the first pixel.
template <class T> struct ChannelCase { const char* name; CopyFn<T> fn; int sch, soff, dch, doff, K; };
template <class T> using MaskedFn = KvrStatus (*)(const T*, int, T*, int, KvriSize, const Kvr8u*, int);
// ch is the number of samples a pixel takes in memory and K the number the function may write, so
// 4, 3 means the fourth sample must survive even where the mask selects the pixel.
template <class T> struct MaskedCase { const char* name; MaskedFn<T> fn; int ch, K; };
// The first pointer is an array of fill values, one a channel, and so it has no step.
template <class T> using MaskedFillFn = KvrStatus (*)(const T*, T*, int, KvriSize, const Kvr8u*, int);
template <class T> struct MaskedFillCase { const char* name; MaskedFillFn<T> fn; int ch, K; };

// The same function appears once for each channel it is tried on, since only the pointer offsets
// differ. {3, 0, 3, 2, 1} takes sample 0 of a three-channel pixel to sample 2 of another; the K =
// 3 rows at the end move three neighbouring samples between three- and four-channel pixels.
const ChannelCase<Kvr8u> kChannel8u[] = {
    {"kvriCopy_8u_C3C1R", kvriCopy_8u_C3C1R, 3, 0, 1, 0, 1},
    {"kvriCopy_8u_C3C1R", kvriCopy_8u_C3C1R, 3, 1, 1, 0, 1},
    {"kvriCopy_8u_C3C1R", kvriCopy_8u_C3C1R, 3, 2, 1, 0, 1},
    {"kvriCopy_8u_C4C1R", kvriCopy_8u_C4C1R, 4, 0, 1, 0, 1},
    {"kvriCopy_8u_C4C1R", kvriCopy_8u_C4C1R, 4, 1, 1, 0, 1},
    {"kvriCopy_8u_C4C1R", kvriCopy_8u_C4C1R, 4, 2, 1, 0, 1},
    {"kvriCopy_8u_C4C1R", kvriCopy_8u_C4C1R, 4, 3, 1, 0, 1},
    {"kvriCopy_8u_C1C3R", kvriCopy_8u_C1C3R, 1, 0, 3, 0, 1},
    {"kvriCopy_8u_C1C3R", kvriCopy_8u_C1C3R, 1, 0, 3, 1, 1},
    {"kvriCopy_8u_C1C3R", kvriCopy_8u_C1C3R, 1, 0, 3, 2, 1},
    {"kvriCopy_8u_C1C4R", kvriCopy_8u_C1C4R, 1, 0, 4, 0, 1},
    {"kvriCopy_8u_C1C4R", kvriCopy_8u_C1C4R, 1, 0, 4, 1, 1},
    {"kvriCopy_8u_C1C4R", kvriCopy_8u_C1C4R, 1, 0, 4, 2, 1},
    {"kvriCopy_8u_C1C4R", kvriCopy_8u_C1C4R, 1, 0, 4, 3, 1},
    {"kvriCopy_8u_C3CR", kvriCopy_8u_C3CR, 3, 0, 3, 2, 1},
    {"kvriCopy_8u_C3CR", kvriCopy_8u_C3CR, 3, 1, 3, 1, 1},
    {"kvriCopy_8u_C3CR", kvriCopy_8u_C3CR, 3, 2, 3, 0, 1},
    {"kvriCopy_8u_C4CR", kvriCopy_8u_C4CR, 4, 3, 4, 0, 1},
    {"kvriCopy_8u_C4CR", kvriCopy_8u_C4CR, 4, 1, 4, 2, 1},
    {"kvriCopy_8u_C4CR", kvriCopy_8u_C4CR, 4, 0, 4, 3, 1},
    {"kvriCopy_8u_AC4C3R", kvriCopy_8u_AC4C3R, 4, 0, 3, 0, 3},
    {"kvriCopy_8u_C3AC4R", kvriCopy_8u_C3AC4R, 3, 0, 4, 0, 3},
};
// Offsets count samples, not bytes: soff 3 here moves the pointer 6 bytes, while in the 8u table
// it moves it 3.
const ChannelCase<Kvr16s> kChannel16s[] = {
    {"kvriCopy_16s_C3C1R", kvriCopy_16s_C3C1R, 3, 0, 1, 0, 1},
    {"kvriCopy_16s_C3C1R", kvriCopy_16s_C3C1R, 3, 1, 1, 0, 1},
    {"kvriCopy_16s_C3C1R", kvriCopy_16s_C3C1R, 3, 2, 1, 0, 1},
    {"kvriCopy_16s_C4C1R", kvriCopy_16s_C4C1R, 4, 0, 1, 0, 1},
    {"kvriCopy_16s_C4C1R", kvriCopy_16s_C4C1R, 4, 1, 1, 0, 1},
    {"kvriCopy_16s_C4C1R", kvriCopy_16s_C4C1R, 4, 2, 1, 0, 1},
    {"kvriCopy_16s_C4C1R", kvriCopy_16s_C4C1R, 4, 3, 1, 0, 1},
    {"kvriCopy_16s_C1C3R", kvriCopy_16s_C1C3R, 1, 0, 3, 0, 1},
    {"kvriCopy_16s_C1C3R", kvriCopy_16s_C1C3R, 1, 0, 3, 1, 1},
    {"kvriCopy_16s_C1C3R", kvriCopy_16s_C1C3R, 1, 0, 3, 2, 1},
    {"kvriCopy_16s_C1C4R", kvriCopy_16s_C1C4R, 1, 0, 4, 0, 1},
    {"kvriCopy_16s_C1C4R", kvriCopy_16s_C1C4R, 1, 0, 4, 1, 1},
    {"kvriCopy_16s_C1C4R", kvriCopy_16s_C1C4R, 1, 0, 4, 2, 1},
    {"kvriCopy_16s_C1C4R", kvriCopy_16s_C1C4R, 1, 0, 4, 3, 1},
    {"kvriCopy_16s_C3CR", kvriCopy_16s_C3CR, 3, 0, 3, 2, 1},
    {"kvriCopy_16s_C3CR", kvriCopy_16s_C3CR, 3, 1, 3, 1, 1},
    {"kvriCopy_16s_C3CR", kvriCopy_16s_C3CR, 3, 2, 3, 0, 1},
    {"kvriCopy_16s_C4CR", kvriCopy_16s_C4CR, 4, 3, 4, 0, 1},
    {"kvriCopy_16s_C4CR", kvriCopy_16s_C4CR, 4, 1, 4, 2, 1},
    {"kvriCopy_16s_C4CR", kvriCopy_16s_C4CR, 4, 0, 4, 3, 1},
    {"kvriCopy_16s_AC4C3R", kvriCopy_16s_AC4C3R, 4, 0, 3, 0, 3},
    {"kvriCopy_16s_C3AC4R", kvriCopy_16s_C3AC4R, 3, 0, 4, 0, 3},
};
// The samples are floats but the walk compares them as bits, since a NaN never equals itself and
// -0.0 equals 0.0.
const ChannelCase<Kvr32f> kChannel32f[] = {
    {"kvriCopy_32f_C3C1R", kvriCopy_32f_C3C1R, 3, 0, 1, 0, 1},
    {"kvriCopy_32f_C3C1R", kvriCopy_32f_C3C1R, 3, 1, 1, 0, 1},
    {"kvriCopy_32f_C3C1R", kvriCopy_32f_C3C1R, 3, 2, 1, 0, 1},
    {"kvriCopy_32f_C4C1R", kvriCopy_32f_C4C1R, 4, 0, 1, 0, 1},
    {"kvriCopy_32f_C4C1R", kvriCopy_32f_C4C1R, 4, 1, 1, 0, 1},
    {"kvriCopy_32f_C4C1R", kvriCopy_32f_C4C1R, 4, 2, 1, 0, 1},
    {"kvriCopy_32f_C4C1R", kvriCopy_32f_C4C1R, 4, 3, 1, 0, 1},
    {"kvriCopy_32f_C1C3R", kvriCopy_32f_C1C3R, 1, 0, 3, 0, 1},
    {"kvriCopy_32f_C1C3R", kvriCopy_32f_C1C3R, 1, 0, 3, 1, 1},
    {"kvriCopy_32f_C1C3R", kvriCopy_32f_C1C3R, 1, 0, 3, 2, 1},
    {"kvriCopy_32f_C1C4R", kvriCopy_32f_C1C4R, 1, 0, 4, 0, 1},
    {"kvriCopy_32f_C1C4R", kvriCopy_32f_C1C4R, 1, 0, 4, 1, 1},
    {"kvriCopy_32f_C1C4R", kvriCopy_32f_C1C4R, 1, 0, 4, 2, 1},
    {"kvriCopy_32f_C1C4R", kvriCopy_32f_C1C4R, 1, 0, 4, 3, 1},
    {"kvriCopy_32f_C3CR", kvriCopy_32f_C3CR, 3, 0, 3, 2, 1},
    {"kvriCopy_32f_C3CR", kvriCopy_32f_C3CR, 3, 1, 3, 1, 1},
    {"kvriCopy_32f_C3CR", kvriCopy_32f_C3CR, 3, 2, 3, 0, 1},
    {"kvriCopy_32f_C4CR", kvriCopy_32f_C4CR, 4, 3, 4, 0, 1},
    {"kvriCopy_32f_C4CR", kvriCopy_32f_C4CR, 4, 1, 4, 2, 1},
    {"kvriCopy_32f_C4CR", kvriCopy_32f_C4CR, 4, 0, 4, 3, 1},
    {"kvriCopy_32f_AC4C3R", kvriCopy_32f_AC4C3R, 4, 0, 3, 0, 3},
    {"kvriCopy_32f_C3AC4R", kvriCopy_32f_C3AC4R, 3, 0, 4, 0, 3},
};
// The AC4 row differs from the C4 row only in K, 3 against 4, which is what makes the walk expect
// alpha to stay.
const MaskedCase<Kvr8u> kMasked8u[] = {
    {"kvriCopy_8u_C1MR", kvriCopy_8u_C1MR, 1, 1},
    {"kvriCopy_8u_C3MR", kvriCopy_8u_C3MR, 3, 3},
    {"kvriCopy_8u_C4MR", kvriCopy_8u_C4MR, 4, 4},
    {"kvriCopy_8u_AC4MR", kvriCopy_8u_AC4MR, 4, 3},
};
const MaskedCase<Kvr16s> kMasked16s[] = {
    {"kvriCopy_16s_C1MR", kvriCopy_16s_C1MR, 1, 1},
    {"kvriCopy_16s_C3MR", kvriCopy_16s_C3MR, 3, 3},
    {"kvriCopy_16s_C4MR", kvriCopy_16s_C4MR, 4, 4},
    {"kvriCopy_16s_AC4MR", kvriCopy_16s_AC4MR, 4, 3},
};
const MaskedCase<Kvr32f> kMasked32f[] = {
    {"kvriCopy_32f_C1MR", kvriCopy_32f_C1MR, 1, 1},
    {"kvriCopy_32f_C3MR", kvriCopy_32f_C3MR, 3, 3},
    {"kvriCopy_32f_C4MR", kvriCopy_32f_C4MR, 4, 4},
    {"kvriCopy_32f_AC4MR", kvriCopy_32f_AC4MR, 4, 3},
};
// The one-channel masked fills are not in these tables because they take the value itself rather
// than a pointer to it; MaskedFillsSelectByNonZeroMaskBytes calls them directly.
const MaskedFillCase<Kvr8u> kMaskedFill8u[] = {
    {"kvriSet_8u_C3MR", kvriSet_8u_C3MR, 3, 3},
    {"kvriSet_8u_C4MR", kvriSet_8u_C4MR, 4, 4},
    {"kvriSet_8u_AC4MR", kvriSet_8u_AC4MR, 4, 3},
};
const MaskedFillCase<Kvr16s> kMaskedFill16s[] = {
    {"kvriSet_16s_C3MR", kvriSet_16s_C3MR, 3, 3},
    {"kvriSet_16s_C4MR", kvriSet_16s_C4MR, 4, 4},
    {"kvriSet_16s_AC4MR", kvriSet_16s_AC4MR, 4, 3},
};
// These fills read their values through a pointer, so NaN bits reach them without passing as a
// float argument and call_bits is not needed.
const MaskedFillCase<Kvr32f> kMaskedFill32f[] = {
    {"kvriSet_32f_C3MR", kvriSet_32f_C3MR, 3, 3},
    {"kvriSet_32f_C4MR", kvriSet_32f_C4MR, 4, 4},
    {"kvriSet_32f_AC4MR", kvriSet_32f_AC4MR, 4, 3},
};

// Shared by the walks below, and multiplied by their other loops: one more width adds nine calls
// for each channel case.
const int kWidths[] = {1, 2, 3, 5, 8, 17, 33, 34, 70};

// Each case at several widths, contiguous (the one-run path of C4C1 and C1C4) and padded rows at
// every start offset mod 8 (odd 16s channel pointers included): the named samples are the
// source's, every other destination byte (the other channels, alpha, padding) is as before,
// and the source is untouched.
template <class T, size_t N> void channel_everywhere(const ChannelCase<T> (&cases)[N]) {
  for (const auto& cs : cases)
    for (int w : kWidths)
      for (int al = 0; al < 9; ++al) {
        // Passes 0 to 7 are start offsets with padded rows; the ninth, al == 8, is no offset but
        // the contiguous layout for both images.
        const bool contiguous = al == 8;
        Image<T> src(w, 3, cs.sch, contiguous ? 0 : 5, contiguous ? kvrtest::kAbut : al);
        // As 3 and 8 share no factor, the destination offset takes all eight values, 1, 4, 7, 2,
        // 5, 0, 3, 6 for al 0 to 7, and is never equal to the source's.
        Image<T> dst(w, 3, cs.dch, contiguous ? 0 : 3, contiguous ? kvrtest::kAbut : (al * 3 + 1) % 8);
        src.fill([](int x, int y, int c) { return sample_bits<T>(x, y, c, 0); });
        // The last argument, 1 here and 0 for the source, tells old content from copied samples.
        // The check rebuilds the old content from the same arguments, so the two calls must change
        // together.
        dst.fill([](int x, int y, int c) { return sample_bits<T>(x, y, c, 1); });
        // The width stays w pixels although the pointers are moved. With soff 2 of 3 channels the
        // last sample needed is also the last of the row, so a function that read whole pixels
        // from the moved pointer would run past it.
        ASSERT_EQ(cs.fn(src.roi() + cs.soff, src.step(), dst.roi() + cs.doff, dst.step(), KvriSize{w, 3}), kvrStatusOk);
        // All dch channels are passed, not K, so the predicate must give the expected value for
        // the untouched ones too.
        ASSERT_TRUE(dst.check(cs.dch, [&](int x, int y, int c) {
          // k is the sample's place within the copied group. For C1C3 with doff 2, c = 0 gives -2
          // and expects the old value, while c = 2 gives 0 and expects source channel soff; for
          // C3AC4, c = 3 gives 3, which is not below K, so alpha is expected unchanged.
          const int k = c - cs.doff;
          return k >= 0 && k < cs.K ? src.bits(x, y, cs.soff + k) : sample_bits<T>(x, y, c, 1);
        })) << cs.name << " channels " << cs.soff << "->" << cs.doff << " width " << w << " offset " << al;
        ASSERT_TRUE(src.unchanged()) << cs.name;
      }
}
TEST(CopyChannel, CopiesExactlyTheNamedSamplesAsBits) {
  channel_everywhere(kChannel8u);
  channel_everywhere(kChannel16s);
  channel_everywhere(kChannel32f);
}

// The one-run path of C4C1 and C1C4 and the row walk give the same bytes: a contiguous ROI and
// the same ROI with a padded destination.
TEST(CopyChannel, FourChannelExtractAndInsertOneRunMatchesRowWalk) {
  const int w = 7, h = 5;
  // viaRows has twice the samples because its rows lie 2 * w = 14 samples apart, of which 7 are
  // used.
  std::vector<Kvr16s> four(size_t(4 * w * h)), one(size_t(w * h)), viaRun(size_t(w * h)), viaRows(size_t(2 * w * h));
  // An odd multiplier keeps all 140 values distinct modulo 65536, so a sample taken from the wrong
  // place cannot match by chance.
  for (size_t i = 0; i < four.size(); ++i) four[i] = Kvr16s(i * 7919 + 3);
  // Steps are in bytes: 8 * w = 56 is exactly seven pixels of four 2-byte samples and 2 * w = 14
  // exactly seven single samples, so neither side has a gap between rows.
  ASSERT_EQ(kvriCopy_16s_C4C1R(four.data() + 1, 8 * w, viaRun.data(), 2 * w, KvriSize{w, h}), kvrStatusOk);
  // Only the destination step changes, from 14 to 28 bytes, which leaves gaps and rules out a
  // single run.
  ASSERT_EQ(kvriCopy_16s_C4C1R(four.data() + 1, 8 * w, viaRows.data(), 4 * w, KvriSize{w, h}), kvrStatusOk);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // For y = 2, x = 3 this compares viaRun[17], and the next line viaRows[31], with four[69],
      // which is channel 1 of pixel 17.
      EXPECT_EQ(viaRun[size_t(y * w + x)], four[size_t(4 * (y * w + x) + 1)]);
      EXPECT_EQ(viaRows[size_t(2 * y * w + x)], four[size_t(4 * (y * w + x) + 1)]);
    }
  // Both start at -1, so comparing the whole vectors also shows a stray write to channel 0, 1 or
  // 3.
  std::vector<Kvr16s> back(four.size(), -1), want(four.size(), -1);
  for (int i = 0; i < w * h; ++i) want[size_t(4 * i + 2)] = viaRun[size_t(i)];
  ASSERT_EQ(kvriCopy_16s_C1C4R(viaRun.data(), 2 * w, back.data() + 2, 8 * w, KvriSize{w, h}), kvrStatusOk);
  EXPECT_EQ(back, want);
}

// Channel fills: the value's bits into every 3rd or 4th sample from the pointer; 32f through a
// prototype taking the bits, so a signalling NaN reaches the library untouched on i386.
TEST(CopyChannel, ChannelFillsWriteOnlyTheirChannel) {
  // Each channel of both pixel sizes is filled in turn, and a fresh image each time keeps one fill
  // from hiding the effect of another.
  for (int ch : {3, 4})
    for (int off = 0; off < ch; ++off)
      for (int w : kWidths)
        for (int al : {0, 1, 3}) {
          Image<Kvr8u> d8(w, 2, ch, 3, al);
          Image<Kvr16s> d16(w, 2, ch, 3, al);
          Image<Kvr32f> d32(w, 2, ch, 3, al);
          d8.fill([](int x, int y, int c) { return sample_bits<Kvr8u>(x, y, c, 2); });
          d16.fill([](int x, int y, int c) { return sample_bits<Kvr16s>(x, y, c, 2); });
          d32.fill([](int x, int y, int c) { return sample_bits<Kvr32f>(x, y, c, 2); });
          // The exponent is all ones and the top mantissa bit is clear, which makes it signalling;
          // quietening would set that bit and give 0x7FC00001, which the bit comparison would
          // catch.
          const uint32_t snan = 0x7F800001u;
          ASSERT_EQ((ch == 3 ? kvriSet_8u_C3CR : kvriSet_8u_C4CR)(0xC5, d8.roi() + off, d8.step(), KvriSize{w, 2}), kvrStatusOk);
          // -12345 is 65536 - 12345 = 53191 as unsigned 16 bits, the 0xCFC7 expected below.
          ASSERT_EQ((ch == 3 ? kvriSet_16s_C3CR : kvriSet_16s_C4CR)(-12345, d16.roi() + off, d16.step(), KvriSize{w, 2}), kvrStatusOk);
          ASSERT_EQ(call_bits(ch == 3 ? kvriSet_32f_C3CR : kvriSet_32f_C4CR, snan, d32.roi() + off, d32.step(), KvriSize{w, 2}), kvrStatusOk);
          // The checks are EXPECT while the calls are ASSERT, so a wrong result in one sample type
          // still lets the other two report.
          EXPECT_TRUE(d8.check(ch, [&](int x, int y, int c) { return c == off ? uint8_t(0xC5) : sample_bits<Kvr8u>(x, y, c, 2); }));
          EXPECT_TRUE(d16.check(ch, [&](int x, int y, int c) { return c == off ? uint16_t(0xCFC7) : sample_bits<Kvr16s>(x, y, c, 2); }));
          EXPECT_TRUE(d32.check(ch, [&](int x, int y, int c) { return c == off ? snan : sample_bits<Kvr32f>(x, y, c, 2); }));
        }
}

// Masks: a byte of 1, 128 or 255 selects the pixel; 0 leaves it as it was; AC4 never touches
// alpha.
uint8_t mask_at(int x, int y) {
  // Half of the entries are non-zero, and 1, 7 and 128 are there so that a test for 255 alone, or
  // for one particular bit, would fail.
  const uint8_t m[] = {0, 1, 0, 128, 255, 0, 0, 7};
  // A step of 3 visits all eight entries in any eight neighbouring pixels: row 0 reads 0, 128, 0,
  // 1, 255, 7, 0, 0. Adding 5 for each row shifts the pattern so that rows differ.
  return m[(x * 3 + y * 5) % 8];
}
template <class T, size_t N> void masked_everywhere(const MaskedCase<T> (&cases)[N]) {
  for (const auto& cs : cases)
    for (int w : kWidths)
      for (int al = 0; al < 8; ++al)
        for (bool none : {false, true}) {
          // Odd al gives the destination no padding and even al gives it some, while (al * 5) % 8
          // runs through all eight offsets in another order than the source's.
          Image<T> src(w, 3, cs.ch, 3, al), dst(w, 3, cs.ch, al % 2 ? 0 : 5, (al * 5) % 8);
          // The mask has one byte a pixel whatever the channel count, with padding and a step of
          // its own.
          Image<Kvr8u> mask(w, 3, 1, 2, al);
          src.fill([](int x, int y, int c) { return sample_bits<T>(x, y, c, 3); });
          // fill and check are both limited to the first K channels and must agree. For AC4 that
          // leaves alpha with its content from construction, which the function must not change.
          dst.fill([](int x, int y, int c) { return sample_bits<T>(x, y, c, 4); }, cs.K);
          // The all-zero pass expects the destination to stay entirely as it was, at each width
          // and offset.
          mask.fill([&](int x, int y, int) { return none ? uint8_t(0) : mask_at(x, y); });
          ASSERT_EQ(cs.fn(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{w, 3}, mask.roi(), mask.step()), kvrStatusOk);
          // The mask decides for the pixel as a whole, so c plays no part in the choice, only in
          // which sample is compared.
          ASSERT_TRUE(dst.check(cs.K, [&](int x, int y, int c) { return mask.get(x, y, 0) ? src.bits(x, y, c) : sample_bits<T>(x, y, c, 4); }))
              << cs.name << " width " << w << " offset " << al << (none ? " empty mask" : "");
          ASSERT_TRUE(src.unchanged() && mask.unchanged()) << cs.name;
        }
}
TEST(CopyChannel, MaskedCopiesSelectByNonZeroMaskBytes) {
  masked_everywhere(kMasked8u);
  masked_everywhere(kMasked16s);
  masked_everywhere(kMasked32f);
}
template <class T, size_t N> void masked_fill_everywhere(const MaskedFillCase<T> (&cases)[N]) {
  // The constants are cut to the sample's width: 8u gets 0x01, 0x00, 0x78, 0x01 and 16s gets
  // 0x0001, 0x0000, 0x5678, 0x0001. As 32f they are a signalling NaN, -0.0, an ordinary number and
  // a quiet NaN, so a fill that handled them as numbers could lose bits.
  const typename Image<T>::Bits v[4] = {typename Image<T>::Bits(0x7F800001u), typename Image<T>::Bits(0x80000000u),
                                        typename Image<T>::Bits(0x12345678u), typename Image<T>::Bits(0xFFC00001u)};
  for (const auto& cs : cases)
    for (int w : kWidths)
      for (int al = 0; al < 4; ++al) {
        Image<T> dst(w, 3, cs.ch, 5, al);
        Image<Kvr8u> mask(w, 3, 1, 1, al);
        dst.fill([](int x, int y, int c) { return sample_bits<T>(x, y, c, 5); }, cs.K);
        mask.fill([&](int x, int y, int) { return mask_at(x, y); });
        // v holds bit patterns, so the pointer is cast rather than the values converted. It has
        // four entries for every case; with K = 3 the last is not expected anywhere.
        ASSERT_EQ(cs.fn(reinterpret_cast<const T*>(v), dst.roi(), dst.step(), KvriSize{w, 3}, mask.roi(), mask.step()), kvrStatusOk);
        ASSERT_TRUE(dst.check(cs.K, [&](int x, int y, int c) { return mask.get(x, y, 0) ? v[c] : sample_bits<T>(x, y, c, 5); }))
            << cs.name << " width " << w;
      }
}
TEST(CopyChannel, MaskedFillsSelectByNonZeroMaskBytes) {
  masked_fill_everywhere(kMaskedFill8u);
  masked_fill_everywhere(kMaskedFill16s);
  masked_fill_everywhere(kMaskedFill32f);
  // One-channel fills take the value itself (32f through a bits prototype).
  for (int w : kWidths) {
    // The destinations are not filled with a pattern here, so what an unselected sample must keep
    // is its content from construction.
    Image<Kvr8u> d8(w, 2, 1, 3, 1), mask(w, 2, 1, 0, 0);
    Image<Kvr16s> d16(w, 2, 1, 3, 1);
    Image<Kvr32f> d32(w, 2, 1, 3, 2);
    mask.fill([](int x, int y, int) { return mask_at(x, y); });
    ASSERT_EQ(kvriSet_8u_C1MR(9, d8.roi(), d8.step(), KvriSize{w, 2}, mask.roi(), mask.step()), kvrStatusOk);
    ASSERT_EQ(kvriSet_16s_C1MR(-2, d16.roi(), d16.step(), KvriSize{w, 2}, mask.roi(), mask.step()), kvrStatusOk);
    // The cast adds the const that the function's parameter has; without it call_bits would deduce
    // two different types for the mask pointer.
    ASSERT_EQ(call_bits(kvriSet_32f_C1MR, 0x7F800001u, d32.roi(), d32.step(), KvriSize{w, 2}, static_cast<const Kvr8u*>(mask.roi()), mask.step()),
              kvrStatusOk);
    // Unselected samples keep their canaries: compare against the snapshot taken at construction.
    Image<Kvr8u> c8(w, 2, 1, 3, 1);
    // Size, padding and offset must repeat those of d16, since this image stands in for what d16
    // held before the fill.
    Image<Kvr16s> c16(w, 2, 1, 3, 1);
    Image<Kvr32f> c32(w, 2, 1, 3, 2);
    EXPECT_TRUE(d8.check(1, [&](int x, int y, int c) { return mask.get(x, y, 0) ? uint8_t(9) : c8.bits(x, y, c); }));
    // 0xFFFE is the bit pattern of -2, the value passed to the fill.
    EXPECT_TRUE(d16.check(1, [&](int x, int y, int c) { return mask.get(x, y, 0) ? uint16_t(0xFFFE) : c16.bits(x, y, c); }));
    EXPECT_TRUE(d32.check(1, [&](int x, int y, int c) { return mask.get(x, y, 0) ? 0x7F800001u : c32.bits(x, y, c); }));
  }
}

// Errors: pointers (mask and value array included) before the size, the size before the steps
// (mask step included); nothing written.
TEST(CopyChannel, ErrorsInOrderWriteNothing) {
  // Zero in nullArg or badStep means that argument is valid; badStep uses the same numbers 1 to 3
  // for the source, destination and mask steps.
  struct Bad { int nullArg; KvriSize roi; int badStep; KvrStatus want; };  // nullArg 1 src, 2 dst, 3 mask/value
  // Several rows carry two faults to fix the order: {2, {0, 2}, 1} has a null destination, a zero
  // width and a zero source step and must report the pointer, while {0, {0, 2}, 1} must report the
  // size.
  const Bad bad[] = {
      {1, {4, 2}, 0, kvrStatusNullPointer}, {2, {0, 2}, 1, kvrStatusNullPointer}, {3, {-1, 0}, 2, kvrStatusNullPointer},
      {0, {0, 2}, 1, kvrStatusBadSize},     {0, {4, 0}, 3, kvrStatusBadSize},
      {0, {4, 2}, 1, kvrStatusBadStep},     {0, {4, 2}, 2, kvrStatusBadStep},  {0, {4, 2}, 3, kvrStatusBadStep},
  };
  // One set of images serves all the calls because each is meant to fail before touching any
  // samples; four channels is the widest layout used.
  Image<Kvr16s> src(4, 2, 4), dst(4, 2, 4);
  Image<Kvr8u> mask(4, 2, 1);
  const Kvr16s v[4] = {1, 2, 3, 4};
  for (const Bad& b : bad) {
    const Kvr16s* s = b.nullArg == 1 ? nullptr : src.roi();
    Kvr16s* d = b.nullArg == 2 ? nullptr : dst.roi();
    const Kvr8u* m = b.nullArg == 3 ? nullptr : mask.roi();
    // A bad step is 0 for the source and mask but -4 for the destination, so both zero and
    // negative steps are tried.
    const int ss = b.badStep == 1 ? 0 : src.step(), ds = b.badStep == 2 ? -4 : dst.step(), ms = b.badStep == 3 ? 0 : mask.step();
    EXPECT_EQ(kvriCopy_16s_AC4MR(s, ss, d, ds, b.roi, m, ms), b.want);
    EXPECT_EQ(kvriCopy_16s_C1MR(s, ss, d, ds, b.roi, m, ms), b.want);
    // This fill has no source, so fault 1 is mapped to what it does have: a null value array for
    // nullArg and a zero mask step for badStep. The expected status then still holds for every
    // row.
    EXPECT_EQ(kvriSet_16s_C3MR(b.nullArg == 1 ? nullptr : v, d, ds, b.roi, m, b.badStep == 1 ? 0 : ms), b.nullArg == 3 || b.nullArg == 1 ? kvrStatusNullPointer : b.want);
    // These functions take no mask, so a row whose fault lies in the mask would not produce the
    // status it lists.
    if (b.nullArg != 3 && b.badStep != 3) {
      EXPECT_EQ(kvriCopy_16s_C4C1R(s, ss, d, ds, b.roi), b.want);
      EXPECT_EQ(kvriCopy_16s_C3AC4R(s, ss, d, ds, b.roi), b.want);
      // The 16s buffers are only borrowed as 8u pointers; the call must return its error before
      // using them.
      EXPECT_EQ(kvriCopy_8u_C1C3R(reinterpret_cast<const Kvr8u*>(s), ss, reinterpret_cast<Kvr8u*>(d), ds, b.roi), b.want);
      // A channel fill has neither a source pointer nor a source step, so rows with a bad one are
      // left out.
      if (b.nullArg != 1 && b.badStep != 1) {
        EXPECT_EQ(kvriSet_32f_C4CR(1.f, reinterpret_cast<Kvr32f*>(d), ds, b.roi), b.want);
      }
    }
  }
  // One check after the loop covers every call above, since nothing in between refills dst.
  EXPECT_TRUE(dst.unchanged());
}

}  // namespace
