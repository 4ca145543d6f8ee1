// tests/kvri/colour/YCbCr_test.cpp: kvriRGBToYCbCr*, kvriYCbCr*ToRGB* at 4:4:4, 4:2:2 and 4:2:0,
// and the decoders to packed 16-bit RGB and BGR.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "kvri.h"
#include "kvri/colour/models.h"
#include "kvri/colour/reference.h"
#include "support/image.h"

using kvrtest::Image;
using kvrtest::Plane3;
using ref::Px;
using kvrtest::Planes420;
using kvrtest::chroma422;
using kvrtest::gather;
using kvrtest::Sub;
using kvrtest::Geo;
using kvrtest::geometries;
using kvrtest::val;
using U8 = Image<uint8_t>;

namespace {

using Fn8 = KvrStatus (*)(const Kvr8u*, int, Kvr8u*, int, KvriSize);
using FnW = KvrStatus (*)(const Kvr8u*, int, Kvr16u*, int, KvriSize);
using FnP3 = KvrStatus (*)(const Kvr8u* const*, int, Kvr8u* const*, int, KvriSize);

// ---- fixtures ------------------------------------------------------------------------------------
Px run1(Fn8 f, Px in) {
  // The pixel goes through the library as a 1 x 1 image with a byte step of 3, the smallest step
  // that holds it. Inputs must lie in 0..255, because the casts to Kvr8u drop higher bits without
  // a report.
  Kvr8u s[3] = {Kvr8u(in[0]), Kvr8u(in[1]), Kvr8u(in[2])}, d[3] = {};
  // EXPECT is required here rather than ASSERT: a fatal assertion returns with no value, so it
  // compiles only in a void function. On a bad status the test is marked failed and the zeroed d
  // is returned.
  EXPECT_EQ(f(s, 3, d, 3, {1, 1}), kvrStatusOk);
  return {d[0], d[1], d[2]};
}
// Counterpart of run1 for the decoders that write one 16-bit word per pixel.
uint16_t run1w(FnW f, Px in) {
  Kvr8u s[3] = {Kvr8u(in[0]), Kvr8u(in[1]), Kvr8u(in[2])};
  Kvr16u d = 0;
  // Steps are counted in bytes for the destination too, so one Kvr16u needs a step of 2, not 1.
  EXPECT_EQ(f(s, 3, &d, 2, {1, 1}), kvrStatusOk);
  return d;
}

// These values are literals and do not come from the ref model, so an error shared by the library
// and the model would still show here. Later tests compare with the model only.
TEST(YCbCr, Fixtures) {
  struct F {
    Fn8 fn;
    Px in, out;
  };
  // Black and white encode to luma 16 and 235. White comes back as 254, not 255, so a round trip
  // is not exact. The last two rows feed codes outside that luma range: red and blue are held at 0
  // or 255, while green stays between them at 135 and 125.
  const F k[] = {
      {kvriRGBToYCbCr_8u_C3R, {0, 0, 0}, {16, 128, 128}},       {kvriRGBToYCbCr_8u_C3R, {255, 255, 255}, {235, 128, 128}},
      {kvriRGBToYCbCr_8u_C3R, {255, 0, 0}, {82, 90, 240}},      {kvriRGBToYCbCr_8u_C3R, {0, 255, 0}, {145, 54, 34}},
      {kvriRGBToYCbCr_8u_C3R, {0, 0, 255}, {41, 240, 110}},     {kvriRGBToYCbCr_8u_C3R, {128, 128, 128}, {126, 128, 128}},
      {kvriYCbCrToRGB_8u_C3R, {16, 128, 128}, {0, 0, 0}},       {kvriYCbCrToRGB_8u_C3R, {235, 128, 128}, {254, 254, 254}},
      {kvriYCbCrToRGB_8u_C3R, {82, 90, 240}, {255, 0, 0}},      {kvriYCbCrToRGB_8u_C3R, {145, 54, 34}, {0, 255, 0}},
      {kvriYCbCrToRGB_8u_C3R, {41, 240, 110}, {0, 0, 255}},     {kvriYCbCrToRGB_8u_C3R, {126, 128, 128}, {128, 128, 128}},
      {kvriYCbCrToRGB_8u_C3R, {0, 0, 0}, {0, 135, 0}},          {kvriYCbCrToRGB_8u_C3R, {255, 255, 255}, {255, 125, 255}},
  };
  for (const F& f : k) EXPECT_EQ(run1(f.fn, f.in), f.out) << f.in[0] << "," << f.in[1] << "," << f.in[2];

  struct W {
    FnW fn;
    Px in;
    uint16_t out;
  };
  const Px white{235, 128, 128}, red{82, 90, 240}, blue{41, 240, 110};
  // White decodes to 254 per channel, and dropping the low bits gives 254 >> 3 = 31, 254 >> 2 = 63
  // and 254 >> 4 = 15, so every field is full. Red and blue fix the field order: RGB words keep
  // red in the lowest bits (0x001F), BGR words in the highest (0xF800 for 565).
  const W w[] = {
      {kvriYCbCrToRGB565_8u16u_C3R, white, 0xFFFF}, {kvriYCbCrToRGB555_8u16u_C3R, white, 0x7FFF},
      {kvriYCbCrToRGB444_8u16u_C3R, white, 0x0FFF}, {kvriYCbCrToRGB565_8u16u_C3R, red, 0x001F},
      {kvriYCbCrToBGR565_8u16u_C3R, red, 0xF800},   {kvriYCbCrToRGB555_8u16u_C3R, red, 0x001F},
      {kvriYCbCrToBGR555_8u16u_C3R, red, 0x7C00},   {kvriYCbCrToRGB444_8u16u_C3R, red, 0x000F},
      {kvriYCbCrToBGR444_8u16u_C3R, red, 0x0F00},   {kvriYCbCrToRGB555_8u16u_C3R, blue, 0x7C00},
  };
  for (const W& x : w) EXPECT_EQ(run1w(x.fn, x.in), x.out);
}

// The packed layout is Y0 Cb Y1 Cr, two bytes per pixel, so the two pixels of a pair share one Cb
// and one Cr.
TEST(YCbCr422, Fixtures) {
  struct F {
    std::vector<int> rgb, packed;
  };
  // The red and blue pair shows the sharing: alone, red has Cb 90 and Cr 240, and blue has Cb 240
  // and Cr 110. The pair stores (90 + 240) / 2 = 165 and (240 + 110) / 2 = 175, while each pixel
  // keeps its own luma, 82 and 41.
  const F k[] = {{{0, 0, 0, 0, 0, 0}, {16, 128, 16, 128}},
                 {{255, 255, 255, 255, 255, 255}, {235, 128, 235, 128}},
                 {{255, 0, 0, 0, 0, 255}, {82, 165, 41, 175}}};
  for (const F& f : k) {
    Kvr8u s[6], d[4];
    for (int i = 0; i < 6; ++i) s[i] = Kvr8u(f.rgb[i]);
    // Steps follow the pixel sizes: two pixels take 6 bytes as RGB and 4 bytes packed.
    ASSERT_EQ(kvriRGBToYCbCr422_8u_C3C2R(s, 6, d, 4, {2, 1}), kvrStatusOk);
    EXPECT_EQ(std::vector<int>(d, d + 4), f.packed);
  }
  // White decodes to 254 in each channel; one pixel (16, 128) to black.
  const Kvr8u white[4] = {235, 128, 235, 128}, one[2] = {16, 128};
  Kvr8u d[6];
  ASSERT_EQ(kvriYCbCr422ToRGB_8u_C2C3R(white, 4, d, 6, {2, 1}), kvrStatusOk);
  EXPECT_EQ(std::vector<int>(d, d + 6), std::vector<int>(6, 254));
  // A row of one pixel holds only Y and Cb, two bytes with no Cr, which is why the source step is
  // 2. The decoder must still give a full RGB pixel.
  ASSERT_EQ(kvriYCbCr422ToRGB_8u_C2C3R(one, 2, d, 3, {1, 1}), kvrStatusOk);
  EXPECT_EQ(std::vector<int>(d, d + 3), std::vector<int>(3, 0));
}

// Two checks: uniform 2 x 2 blocks pin the chroma rounding of the encoder, then an odd-sized white
// image goes through encoder and decoder.
TEST(YCbCr420, Fixtures) {
  struct F {
    Px rgb;
    int cb, cr;
  };
  // Uniform 2x2 blocks: (0, 0, 4) loses the half that full resolution adds (130, 128).
  const F k[] = {{{0, 0, 4}, 129, 127}, {{0, 0, 0}, 128, 128}, {{255, 255, 255}, 128, 128}, {{255, 0, 0}, 90, 240}};
  for (const F& f : k) {
    Kvr8u s[12], y[4], cb = 0, cr = 0;
    // Index i % 3 repeats the colour over the four pixels, so the chroma sum is exactly four times
    // that of one pixel and any difference from full resolution comes from rounding alone.
    for (int i = 0; i < 12; ++i) s[i] = Kvr8u(f.rgb[i % 3]);
    Kvr8u* const planes[3] = {y, &cb, &cr};
    // Each plane has its own step: two luma samples per row, but a single chroma sample for the
    // whole block.
    const int steps[3] = {2, 1, 1};
    ASSERT_EQ(kvriRGBToYCbCr420_8u_C3P3R(s, 6, planes, steps, {2, 2}), kvrStatusOk);
    EXPECT_EQ(cb, f.cb);
    EXPECT_EQ(cr, f.cr);
  }
  // A white image: Y 235, chroma 128, decoded to 254 (odd size: block, edges and corner).
  std::vector<Kvr8u> rgb(5 * 3 * 3, 255), y(15), c1(6), c2(6), back(45);
  Kvr8u* const d[3] = {y.data(), c1.data(), c2.data()};
  // Chroma dimensions round up, so 5 x 3 pixels need 3 x 2 samples. That gives the chroma step of
  // 3 and the 6 bytes in c1 and c2; rounding down would leave no room for the last column and row.
  const int ds[3] = {5, 3, 3};
  ASSERT_EQ(kvriRGBToYCbCr420_8u_C3P3R(rgb.data(), 15, d, ds, {5, 3}), kvrStatusOk);
  EXPECT_EQ(y, std::vector<Kvr8u>(15, 235));
  EXPECT_EQ(c1, std::vector<Kvr8u>(6, 128));
  EXPECT_EQ(c2, std::vector<Kvr8u>(6, 128));
  const Kvr8u* const s[3] = {y.data(), c1.data(), c2.data()};
  ASSERT_EQ(kvriYCbCr420ToRGB_8u_P3C3R(s, ds, back.data(), 15, {5, 3}), kvrStatusOk);
  EXPECT_EQ(back, std::vector<Kvr8u>(45, 254));
}

// ---- the model at every width, offset and step ----------------------------------------------------
// Full resolution, interleaved: C3 and AC4 in both directions. AC4 source alpha holds data the
// result must not depend on; destination alpha keeps its canaries.
TEST(YCbCr, InterleavedMatchModel) {
  // The model is a plain function pointer from pixel to pixel, so one loop serves encoder and
  // decoder, and ch is the only thing that tells C3 from AC4.
  struct C {
    const char* name;
    Fn8 fn;
    int ch;
    Px (*model)(Px);
  };
  const C k[] = {{"RGBToYCbCr_C3R", kvriRGBToYCbCr_8u_C3R, 3, ref::ycc_enc},
                 {"RGBToYCbCr_AC4R", kvriRGBToYCbCr_8u_AC4R, 4, ref::ycc_enc},
                 {"YCbCrToRGB_C3R", kvriYCbCrToRGB_8u_C3R, 3, ref::ycc_dec},
                 {"YCbCrToRGB_AC4R", kvriYCbCrToRGB_8u_AC4R, 4, ref::ycc_dec}};
  for (const C& c : k)
    for (const Geo& g : geometries()) {
      // The destination gets a different pad and alignment from the source. Kernels are thus run
      // with the two pointers at unequal offsets, and a mix-up of the two steps would put rows in
      // the wrong place.
      U8 s(g.w, g.h, c.ch, g.pad, g.align), d(g.w, g.h, c.ch, g.pad + 2, (g.align + 5) % 16);
      s.fill([](int x, int y, int ch) { return val(x, y, ch, 1); });
      ASSERT_EQ(c.fn(s.roi(), s.step(), d.roi(), d.step(), {g.w, g.h}), kvrStatusOk);
      // Only channels 0 to 2 are compared with the model, also when the image has four. The model
      // converts the whole pixel for each channel and picks one result, which is slow but keeps
      // the expectation simple.
      EXPECT_TRUE(d.check(3, [&](int x, int y, int ch) {
        return uint8_t(c.model({s.get(x, y, 0), s.get(x, y, 1), s.get(x, y, 2)})[ch]);
      })) << c.name << " " << g.w << "x" << g.h;
      // The expected values above are read from s after the call. If the kernel had altered its
      // source, the model would have followed the altered data, so the source is checked as well.
      EXPECT_TRUE(s.unchanged());
    }
}

// Same comparison as the interleaved test, with each channel in a plane of its own. The source
// planes share one step and the destination planes share another.
TEST(YCbCr, PlanarMatchModel) {
  struct C {
    const char* name;
    FnP3 fn;
    Px (*model)(Px);
  };
  const C k[] = {{"RGBToYCbCr_P3R", kvriRGBToYCbCr_8u_P3R, ref::ycc_enc},
                 {"YCbCrToRGB_P3R", kvriYCbCrToRGB_8u_P3R, ref::ycc_dec}};
  for (const C& c : k)
    for (const Geo& g : geometries()) {
      Plane3 s(g.w, g.h, g.pad, g.align), d(g.w, g.h, g.pad + 1, (g.align + 3) % 16);
      // Capturing p puts the plane number where the channel number would be, so the three planes
      // hold different data and a swapped plane pointer is noticed.
      for (int p = 0; p < 3; ++p) s.p[p]->fill([p](int x, int y, int) { return val(x, y, p, 2); });
      const Kvr8u* const sp[3] = {s.ptr(0), s.ptr(1), s.ptr(2)};
      Kvr8u* const dp[3] = {d.ptr(0), d.ptr(1), d.ptr(2)};
      ASSERT_EQ(c.fn(sp, s.step(), dp, d.step(), {g.w, g.h}), kvrStatusOk);
      for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(d.p[p]->check(1, [&](int x, int y, int) {
          // Every output plane depends on all three input planes at the same position, so the full
          // pixel is gathered before plane p is picked.
          return uint8_t(c.model({s.p[0]->get(x, y, 0), s.p[1]->get(x, y, 0), s.p[2]->get(x, y, 0)})[p]);
        })) << c.name << " plane " << p << " " << g.w << "x" << g.h;
    }
}

// The packed decoders, through the row path (padded) and the single-row path (pad 0).
struct WordCase {
  const char* name;
  FnW fn;
  // Selects the layout in ref::pack: 0 for 565, 1 for 555 and 2 for 444. It has to agree with fn,
  // since nothing else links the two.
  int fmt;
  // False puts red in the lowest bits of the word, true puts blue there.
  bool bgr;
};
// Sources with three bytes per pixel. This table and the next are walked by the same loops, which
// choose by form and set the source channel count to match.
const WordCase kWords444[] = {
    {"RGB565", kvriYCbCrToRGB565_8u16u_C3R, 0, false}, {"BGR565", kvriYCbCrToBGR565_8u16u_C3R, 0, true},
    {"RGB555", kvriYCbCrToRGB555_8u16u_C3R, 1, false}, {"BGR555", kvriYCbCrToBGR555_8u16u_C3R, 1, true},
    {"RGB444", kvriYCbCrToRGB444_8u16u_C3R, 2, false}, {"BGR444", kvriYCbCrToBGR444_8u16u_C3R, 2, true}};
// Sources with two bytes per pixel, in the same order of formats.
const WordCase kWords422[] = {
    {"422RGB565", kvriYCbCr422ToRGB565_8u16u_C2C3R, 0, false}, {"422BGR565", kvriYCbCr422ToBGR565_8u16u_C2C3R, 0, true},
    {"422RGB555", kvriYCbCr422ToRGB555_8u16u_C2C3R, 1, false}, {"422BGR555", kvriYCbCr422ToBGR555_8u16u_C2C3R, 1, true},
    {"422RGB444", kvriYCbCr422ToRGB444_8u16u_C2C3R, 2, false}, {"422BGR444", kvriYCbCr422ToBGR444_8u16u_C2C3R, 2, true}};

// Expected RGB of pixel x in a packed 4:2:2 row: chroma422 finds the luma and the chroma that
// apply to it, including at an odd end, and ycc422_dec converts them. The 4:2:2 decoders are held
// to ycc422_dec and not to ycc_dec, so the two model functions must not be swapped.
Px dec422_model(const U8& s, int x, int y) {
  const Px c = chroma422(s, x, y);
  return ref::ycc422_dec(c[0], c[1], c[2]);
}

TEST(YCbCr, WordsMatchModelOnBothPaths) {
  // Form 0 takes the 4:4:4 decoders and form 1 the 4:2:2 ones. The channel count, the table and
  // the model all switch on it together.
  for (int form = 0; form < 2; ++form)
    for (const WordCase& c : form ? kWords422 : kWords444)
      for (const Geo& g : geometries()) {
        const int sch = form ? 2 : 3;
        U8 s(g.w, g.h, sch, g.pad, g.align);
        // Doubling the pad keeps the step of 16-bit rows even and leaves a pad of 0 at 0. With pad
        // 0 on both sides, source and destination are contiguous, which is what the single-row
        // path needs.
        Image<uint16_t> d(g.w, g.h, 1, g.pad * 2, (g.align + 1) % 16);
        s.fill([](int x, int y, int ch) { return val(x, y, ch, 3); });
        ASSERT_EQ(c.fn(s.roi(), s.step(), d.roi(), d.step(), {g.w, g.h}), kvrStatusOk);
        EXPECT_TRUE(d.check(1, [&](int x, int y, int) {
          // The word is built in two stages, decoding to 8-bit RGB and then packing, so the model
          // fixes the final word bit for bit.
          const Px rgb = form ? dec422_model(s, x, y) : ref::ycc_dec({s.get(x, y, 0), s.get(x, y, 1), s.get(x, y, 2)});
          return ref::pack(rgb, c.fmt, c.bgr);
        })) << c.name << " " << g.w << "x" << g.h << " pad " << g.pad;
      }
}

// A contiguous image through the single-row path equals the same image row by row; odd widths
// (4:2:2) never take it. Large enough that the one row has a tail after its multiple of 8.
TEST(YCbCr, SingleRowEqualsRowPath) {
  // The sizes give joined rows of 91, 30, 9 and 2 pixels: tails of 3, 6 and 1 after the multiple
  // of 8, and one row shorter than 8. Joining is ruled out for odd 4:2:2 widths because a row then
  // ends in Y Cb, and the first byte of the next row would be taken for its Cr.
  for (int form = 0; form < 2; ++form)
    for (const WordCase& c : form ? kWords422 : kWords444)
      for (KvriSize r : {KvriSize{13, 7}, KvriSize{6, 5}, KvriSize{1, 9}, KvriSize{2, 1}}) {
        const int sch = form ? 2 : 3;
        // Both images get the same pixels from the same val arguments; only the padding differs.
        // The 7 spare bytes per row stop the padded copy from being contiguous, so it has to go
        // row by row.
        U8 packed(r.width, r.height, sch, 0, 0), padded(r.width, r.height, sch, 7, 0);
        packed.fill([](int x, int y, int ch) { return val(x, y, ch, 4); });
        padded.fill([](int x, int y, int ch) { return val(x, y, ch, 4); });
        Image<uint16_t> a(r.width, r.height, 1, 0, 0), b(r.width, r.height, 1, 6, 0);
        ASSERT_EQ(c.fn(packed.roi(), packed.step(), a.roi(), a.step(), r), kvrStatusOk);
        ASSERT_EQ(c.fn(padded.roi(), padded.step(), b.roi(), b.step(), r), kvrStatusOk);
        // The two results are compared with each other and not with the model, so this test finds
        // a difference between the paths, while WordsMatchModelOnBothPaths checks the values.
        EXPECT_TRUE(b.check(1, [&](int x, int y, int) { return a.get(x, y, 0); })) << c.name << r.width << "x" << r.height;
      }
}

// A 16-bit destination with an odd byte step writes as if the step were one byte smaller.
TEST(YCbCr, OddWordStepActsAsOneByteLess) {
  // Only the destination step is odd here; the source step is the same in both calls.
  for (int form = 0; form < 2; ++form)
    for (const WordCase& c : form ? kWords422 : kWords444) {
      const int w = 6, h = 4, sch = form ? 2 : 3;
      U8 s(w, h, sch, 3, 0);
      s.fill([](int x, int y, int ch) { return val(x, y, ch, 5); });
      Image<uint16_t> a(w, h, 1, 4, 0), b(w, h, 1, 4, 0);
      ASSERT_EQ(c.fn(s.roi(), s.step(), a.roi(), a.step(), {w, h}), kvrStatusOk);
      // The rows of b really lie b.step() bytes apart, an even number, but the call is told one
      // byte more. If the extra byte counted, rows 1, 2 and 3 would start 1, 2 and 3 bytes late
      // and the comparison with a would fail.
      ASSERT_EQ(c.fn(s.roi(), s.step(), b.roi(), b.step() + 1, {w, h}), kvrStatusOk);
      EXPECT_TRUE(b.check(1, [&](int x, int y, int) { return a.get(x, y, 0); })) << c.name;
    }
}

// 4:2:2 encoders: pair chroma from the sum of the pair (0x1010000 >> 17); an odd last pixel
// writes its Y and its own full-resolution Cb.
int enc422_model(const std::function<Px(int, int)>& px, int w, int x, int y, int byte) {
  const Px p = px(x, y);
  // Byte 0 of each pixel is its own luma, which is never shared.
  if (byte == 0) return ref::ycc_y(p[0], p[1], p[2]);
  // This case must come before the pair is read: with w = 5 and x = 4 the partner would be pixel
  // 5, outside the row. The offset 8421376 over 2^16 is 128.5, the neutral 128 plus a half for
  // rounding.
  if (x % 2 == 0 && x + 1 == w) return ref::ycc_cb(p[0], p[1], p[2], 8421376, 16);
  // Clearing the lowest bit gives the left pixel of the pair, so x = 6 and x = 7 both start from
  // 6.
  const int x0 = x & ~1;
  const Px a = px(x0, y), b = px(x0 + 1, y);
  const int r = a[0] + b[0], g = a[1] + b[1], bl = a[2] + b[2];
  // An even pixel carries the Cb of the pair and an odd one its Cr. The sums are not halved first:
  // shift 17 instead of 16 does it, which keeps the low bit, and 16842752 over 2^17 is again
  // 128.5.
  return x % 2 == 0 ? ref::ycc_cb(r, g, bl, 16842752, 17) : ref::ycc_cr(r, g, bl, 16842752, 17);
}

// One model serves both encoders, because it reads pixels through a function: px takes them from
// the interleaved image and pp from three planes.
TEST(YCbCr422, EncodersMatchModel) {
  for (const Geo& g : geometries()) {
    U8 s(g.w, g.h, 3, g.pad, g.align), d(g.w, g.h, 2, g.pad + 1, (g.align + 7) % 16);
    s.fill([](int x, int y, int ch) { return val(x, y, ch, 6); });
    ASSERT_EQ(kvriRGBToYCbCr422_8u_C3C2R(s.roi(), s.step(), d.roi(), d.step(), {g.w, g.h}), kvrStatusOk);
    auto px = [&](int x, int y) { return Px{s.get(x, y, 0), s.get(x, y, 1), s.get(x, y, 2)}; };
    // The third argument is the byte within the two-byte pixel, not a colour channel; the model
    // turns it into Y, Cb or Cr by the parity of x.
    EXPECT_TRUE(d.check(2, [&](int x, int y, int b) { return uint8_t(enc422_model(px, g.w, x, y, b)); }))
        << "C3C2R " << g.w << "x" << g.h;

    Plane3 p(g.w, g.h, g.pad, g.align);
    U8 e(g.w, g.h, 2, g.pad + 1, (g.align + 7) % 16);
    for (int c = 0; c < 3; ++c) p.p[c]->fill([c](int x, int y, int) { return val(x, y, c, 7); });
    const Kvr8u* const sp[3] = {p.ptr(0), p.ptr(1), p.ptr(2)};
    ASSERT_EQ(kvriRGBToYCbCr422_8u_P3C2R(sp, p.step(), e.roi(), e.step(), {g.w, g.h}), kvrStatusOk);
    auto pp = [&](int x, int y) { return Px{p.p[0]->get(x, y, 0), p.p[1]->get(x, y, 0), p.p[2]->get(x, y, 0)}; };
    EXPECT_TRUE(e.check(2, [&](int x, int y, int b) { return uint8_t(enc422_model(pp, g.w, x, y, b)); }))
        << "P3C2R " << g.w << "x" << g.h;
  }
}

// Both decoders read the same packed source s, so they share dec422_model and differ only in where
// the RGB bytes are written.
TEST(YCbCr422, DecodersMatchModel) {
  for (const Geo& g : geometries()) {
    U8 s(g.w, g.h, 2, g.pad, g.align), d(g.w, g.h, 3, g.pad + 1, (g.align + 9) % 16);
    s.fill([](int x, int y, int ch) { return val(x, y, ch, 8); });
    ASSERT_EQ(kvriYCbCr422ToRGB_8u_C2C3R(s.roi(), s.step(), d.roi(), d.step(), {g.w, g.h}), kvrStatusOk);
    EXPECT_TRUE(d.check(3, [&](int x, int y, int c) { return uint8_t(dec422_model(s, x, y)[c]); }))
        << "C2C3R " << g.w << "x" << g.h;

    Plane3 p(g.w, g.h, g.pad + 2, g.align);
    Kvr8u* const dp[3] = {p.ptr(0), p.ptr(1), p.ptr(2)};
    ASSERT_EQ(kvriYCbCr422ToRGB_8u_C2P3R(s.roi(), s.step(), dp, p.step(), {g.w, g.h}), kvrStatusOk);
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(p.p[c]->check(1, [&](int x, int y, int) { return uint8_t(dec422_model(s, x, y)[c]); }))
          << "C2P3R " << g.w << "x" << g.h;
  }
}

// ---- 4:2:0 -----------------------------------------------------------------------------------------
// The chroma of a sample from its pixels (gather): four give 0x2008000 >> 18, two
// 0x1004000 >> 17, one the full-resolution 0x808000 >> 16.
Px ycc420_chroma(const Sub& s) {
  // For four and for two pixels the offset is 128.125 after the shift (0x2008000 / 2^18 and
  // 0x1004000 / 2^17), but a lone pixel gets 128.5. A true 129.757, as Cb of (0, 0, 4), thus
  // becomes 129 in a block and 130 on its own. The 4:2:2 pair differs again, with 128.5.
  const int64_t off = s.m == 4 ? 0x2008000 : (s.m == 2 ? 0x1004000 : 0x808000);
  const int sh = s.m == 4 ? 18 : (s.m == 2 ? 17 : 16);
  // Index 0 is a filler, so that callers can index with the plane number, 1 for Cb and 2 for Cr.
  return {0, ref::ycc_cb(s.r, s.g, s.b, off, sh), ref::ycc_cr(s.r, s.g, s.b, off, sh)};
}

// Each geometry is run at two successive heights, so both an even and an odd number of rows occur,
// and with them the last chroma row made from one luma row.
TEST(YCbCr420, EncoderMatchesModel) {
  for (const Geo& g : geometries())
    for (int h : {g.h, g.h + 1}) {
      U8 s(g.w, h, 3, g.pad, g.align);
      s.fill([](int x, int y, int c) { return val(x, y, c, 9); });
      // The final true asks for chroma planes of half height as well as half width, as 4:2:0
      // needs.
      Planes420 d(g.w, h, g.pad, (g.align + 4) % 16, true);
      Kvr8u* const dp[3] = {d.p[0]->roi(), d.p[1]->roi(), d.p[2]->roi()};
      ASSERT_EQ(kvriRGBToYCbCr420_8u_C3P3R(s.roi(), s.step(), dp, d.step_array(), {g.w, h}), kvrStatusOk);
      auto px = [&](int x, int y) { return Px{s.get(x, y, 0), s.get(x, y, 1), s.get(x, y, 2)}; };
      EXPECT_TRUE(d.p[0]->check(1, [&](int x, int y, int) {
        const Px p = px(x, y);
        return uint8_t(ref::ycc_y(p[0], p[1], p[2]));
      })) << g.w << "x" << h;
      // The coordinates (j, i) count chroma samples, not pixels. gather is given the image size so
      // that samples at an odd right or bottom edge take only pixels that exist.
      for (int c = 1; c < 3; ++c)
        EXPECT_TRUE(d.p[c]->check(1, [&](int j, int i, int) { return uint8_t(ycc420_chroma(gather(px, g.w, h, j, i))[c]); }))
            << "plane " << c << " " << g.w << "x" << h;
    }
}

TEST(YCbCr420, DecoderMatchesModel) {
  for (const Geo& g : geometries())
    for (int h : {g.h, g.h + 1}) {
      Planes420 s(g.w, h, g.pad, g.align, true);
      for (int c = 0; c < 3; ++c) s.p[c]->fill([c](int x, int y, int) { return val(x, y, c, 10); });
      U8 d(g.w, h, 3, g.pad + 1, (g.align + 6) % 16);
      const Kvr8u* const sp[3] = {s.p[0]->roi(), s.p[1]->roi(), s.p[2]->roi()};
      ASSERT_EQ(kvriYCbCr420ToRGB_8u_P3C3R(sp, s.step_array(), d.roi(), d.step(), {g.w, h}), kvrStatusOk);
      EXPECT_TRUE(d.check(3, [&](int x, int y, int c) {
        // Chroma is repeated, not interpolated: pixels (2, 2) to (3, 3) all use sample (1, 1), and
        // in a 5 x 3 image the corner pixel (4, 2) uses sample (2, 1). The full-resolution ycc_dec
        // applies here, unlike in the packed 4:2:2 decoders.
        return uint8_t(ref::ycc_dec({s.p[0]->get(x, y, 0), s.p[1]->get(x / 2, y / 2, 0), s.p[2]->get(x / 2, y / 2, 0)})[c]);
      })) << g.w << "x" << h;
    }
}

// Every one of the 2^24 inputs through the planar full-resolution rows, which run on the packed
// matrix kernel where the unit is wide enough (and pixel by pixel elsewhere): the YCbCr encoder
// and decoder and the planar-source YUV decoder (its coefficients one below the interleaved
// ones), each against its model, so no lane overflows or wraps at any corner of the input cube.
TEST(YCbCr, EveryInputThroughPlanarRows) {
  // 4096 x 4096 is 2^24, one pixel for each possible triple of bytes.
  const int w = 4096, h = 4096;
  const size_t n = size_t(w) * h;
  std::vector<Kvr8u> a(n), b(n), c(n), x(n), y(n), z(n);
  // The three bytes of i become the three channels, so i = 0x010203 gives (3, 2, 1). Each triple
  // appears exactly once, and the first channel changes fastest along a row.
  for (size_t i = 0; i < n; ++i) a[i] = Kvr8u(i), b[i] = Kvr8u(i >> 8), c[i] = Kvr8u(i >> 16);
  const Kvr8u* const sp[3] = {a.data(), b.data(), c.data()};
  Kvr8u* const dp[3] = {x.data(), y.data(), z.data()};
  struct C {
    const char* name;
    FnP3 fn;
    Px (*model)(Px);
  };
  // yuv_dec takes a second argument to choose the planar coefficients, so it does not fit the
  // pointer type directly. A lambda without captures converts to it and passes true.
  const C k[] = {{"RGBToYCbCr_P3R", kvriRGBToYCbCr_8u_P3R, ref::ycc_enc},
                 {"YCbCrToRGB_P3R", kvriYCbCrToRGB_8u_P3R, ref::ycc_dec},
                 {"YUVToRGB_P3R", kvriYUVToRGB_8u_P3R, [](Px p) { return ref::yuv_dec(p, true); }}};
  for (const C& t : k) {
    ASSERT_EQ(t.fn(sp, w, dp, w, {w, h}), kvrStatusOk) << t.name;
    // The count stops the scan after five mismatches. A broken kernel could otherwise report
    // millions of failures, and ADD_FAILURE does not end the test, so the remaining conversions
    // still run.
    size_t bad = 0;
    for (size_t i = 0; i < n && bad < 5; ++i) {
      const Px in{a[i], b[i], c[i]}, want = t.model(in), got{x[i], y[i], z[i]};
      if (got != want) ADD_FAILURE() << t.name << " input " << in[0] << "," << in[1] << "," << in[2], ++bad;
    }
  }
}

// Every one of the 2^24 inputs through the interleaved kernels (packed in the bulk of each row,
// scalar at its ends) against the model.
TEST(YCbCr, EveryInputMatchesModel) {
  const int w = 4096, h = 4096;
  std::vector<Kvr8u> s(size_t(3) * w * h), d(s.size());
  std::vector<Kvr16u> words(size_t(w) * h);
  for (size_t i = 0; i < size_t(w) * h; ++i) s[3 * i] = Kvr8u(i), s[3 * i + 1] = Kvr8u(i >> 8), s[3 * i + 2] = Kvr8u(i >> 16);
  // Both directions read the same cube in s. The decoder is not fed with the encoder's output,
  // which would reach only part of the possible inputs.
  for (int dir = 0; dir < 2; ++dir) {
    ASSERT_EQ((dir ? kvriYCbCrToRGB_8u_C3R : kvriRGBToYCbCr_8u_C3R)(s.data(), 3 * w, d.data(), 3 * w, {w, h}), kvrStatusOk);
    size_t bad = 0;
    for (size_t i = 0; i < size_t(w) * h && bad < 5; ++i) {
      const Px in{s[3 * i], s[3 * i + 1], s[3 * i + 2]}, want = dir ? ref::ycc_dec(in) : ref::ycc_enc(in);
      const Px got{d[3 * i], d[3 * i + 1], d[3 * i + 2]};
      if (got != want) ADD_FAILURE() << "direction " << dir << " input " << in[0] << "," << in[1] << "," << in[2], ++bad;
    }
  }
  // One word format is enough for this sweep of all colours; the others are covered by the
  // geometry tests. The step is 2 * w because it counts bytes.
  ASSERT_EQ(kvriYCbCrToBGR565_8u16u_C3R(s.data(), 3 * w, words.data(), 2 * w, {w, h}), kvrStatusOk);
  for (size_t i = 0; i < size_t(w) * h; ++i)
    ASSERT_EQ(words[i], ref::pack(ref::ycc_dec({s[3 * i], s[3 * i + 1], s[3 * i + 2]}), 0, true)) << i;
}

// ---- argument tests ----------------------------------------------------------------------------------
// Each row: the call with one argument spoiled, the status, the destination untouched.
TEST(YCbCrColour, ArgumentTestOrder) {
  // Arguments are checked in a fixed order, and the rows pin it: many of them spoil several
  // arguments at once, and the status tells which check came first.
  Kvr8u src[64] = {}, dst[64], p0[64], p1[64], p2[64];
  Kvr16u w16[32];
  const Kvr8u* const cs[3] = {src, src, src};
  const Kvr8u* const csn[3] = {src, nullptr, src};
  Kvr8u* const ds[3] = {p0, p1, p2};
  Kvr8u* const dsn[3] = {p0, p1, nullptr};
  // st is valid for a 2 x 2 image; st0 has a zero in its middle element, so a check of the first
  // step alone would miss it.
  const int st[3] = {4, 2, 2}, st0[3] = {4, 0, 2};
  const KvriSize ok{2, 2}, zw{0, 2}, zh{2, 0};
  // For example, a null source with width 0 must give kvrStatusNullPointer, and width 0 with
  // source step 0 must give kvrStatusBadSize. Moving a check in the library changes these results
  // even if each check still works by itself.
  const std::vector<kvrtest::ErrCase> k = {
      // interleaved: pointers, size, steps
      {"C3 null src", [&] { return kvriRGBToYCbCr_8u_C3R(nullptr, 6, dst, 6, zw); }, kvrStatusNullPointer},
      {"C3 null dst", [&] { return kvriYCbCrToRGB_8u_AC4R(src, 8, nullptr, 8, ok); }, kvrStatusNullPointer},
      {"C3 width 0", [&] { return kvriRGBToYCbCr_8u_C3R(src, 0, dst, 6, zw); }, kvrStatusBadSize},
      {"C3 height 0", [&] { return kvriYCbCrToRGB_8u_C3R(src, 6, dst, 0, zh); }, kvrStatusBadSize},
      {"C3 src step", [&] { return kvriRGBToYCbCr_8u_AC4R(src, 0, dst, -8, ok); }, kvrStatusBadStep},
      {"C3 dst step", [&] { return kvriYCbCrToRGB_8u_C3R(src, 6, dst, -1, ok); }, kvrStatusBadStep},
      // planar: size before planes, planes before steps
      {"P3 size with null planes", [&] { return kvriRGBToYCbCr_8u_P3R(csn, 2, dsn, 2, zw); }, kvrStatusBadSize},
      {"P3 null array", [&] { return kvriYCbCrToRGB_8u_P3R(nullptr, 2, ds, 2, zw); }, kvrStatusNullPointer},
      {"P3 null src plane", [&] { return kvriRGBToYCbCr_8u_P3R(csn, 0, ds, 0, ok); }, kvrStatusNullPointer},
      {"P3 null dst plane", [&] { return kvriYCbCrToRGB_8u_P3R(cs, 0, dsn, 2, ok); }, kvrStatusNullPointer},
      {"P3 step", [&] { return kvriYCbCrToRGB_8u_P3R(cs, 2, ds, 0, ok); }, kvrStatusBadStep},
      // packed words
      {"words null", [&] { return kvriYCbCrToRGB565_8u16u_C3R(src, 6, nullptr, 4, zw); }, kvrStatusNullPointer},
      {"words size", [&] { return kvriYCbCrToBGR444_8u16u_C3R(src, 0, w16, 0, zh); }, kvrStatusBadSize},
      {"words step", [&] { return kvriYCbCr422ToRGB555_8u16u_C2C3R(src, 4, w16, 0, ok); }, kvrStatusBadStep},
      // 4:2:2: P3C2R planes before steps, C2P3R steps before planes
      {"P3C2R planes first", [&] { return kvriRGBToYCbCr422_8u_P3C2R(csn, 0, dst, 4, ok); }, kvrStatusNullPointer},
      {"P3C2R step", [&] { return kvriRGBToYCbCr422_8u_P3C2R(cs, 2, dst, 0, ok); }, kvrStatusBadStep},
      {"C2P3R steps first", [&] { return kvriYCbCr422ToRGB_8u_C2P3R(src, 0, dsn, 2, ok); }, kvrStatusBadStep},
      {"C2P3R planes", [&] { return kvriYCbCr422ToRGB_8u_C2P3R(src, 4, dsn, 2, ok); }, kvrStatusNullPointer},
      {"C2P3R size", [&] { return kvriYCbCr422ToRGB_8u_C2P3R(src, 0, dsn, 0, zw); }, kvrStatusBadSize},
      {"C3C2R step", [&] { return kvriRGBToYCbCr422_8u_C3C2R(src, 6, dst, 0, ok); }, kvrStatusBadStep},
      {"C2C3R null", [&] { return kvriYCbCr422ToRGB_8u_C2C3R(nullptr, 4, dst, 6, ok); }, kvrStatusNullPointer},
      // 4:2:0: planes after size, then srcStep, then the step array element by element
      {"420 size", [&] { return kvriRGBToYCbCr420_8u_C3P3R(src, 0, dsn, st0, zh); }, kvrStatusBadSize},
      {"420 plane", [&] { return kvriRGBToYCbCr420_8u_C3P3R(src, 0, dsn, st0, ok); }, kvrStatusNullPointer},
      {"420 src step", [&] { return kvriRGBToYCbCr420_8u_C3P3R(src, 0, ds, st, ok); }, kvrStatusBadStep},
      {"420 step array", [&] { return kvriRGBToYCbCr420_8u_C3P3R(src, 6, ds, st0, ok); }, kvrStatusBadStep},
      {"420 null step array", [&] { return kvriRGBToYCbCr420_8u_C3P3R(src, 6, ds, nullptr, ok); }, kvrStatusNullPointer},
      {"420 dec plane", [&] { return kvriYCbCr420ToRGB_8u_P3C3R(csn, st0, dst, 0, ok); }, kvrStatusNullPointer},
      {"420 dec steps", [&] { return kvriYCbCr420ToRGB_8u_P3C3R(cs, st0, dst, 6, ok); }, kvrStatusBadStep},
      {"420 dec dst step", [&] { return kvriYCbCr420ToRGB_8u_P3C3R(cs, st, dst, 0, ok); }, kvrStatusBadStep},
  };
  // All buffers that a row could write to are listed with their sizes, so a write before the
  // failing check would be seen in whichever buffer it hits.
  kvrtest::expect_errors(k, {{dst, sizeof dst}, {p0, sizeof p0}, {p1, sizeof p1}, {p2, sizeof p2}, {w16, sizeof w16}});
}

}  // namespace

// The packed planar matrix kernel against its scalar formula on every flavour (the x86 build
// converts planar rows per pixel, so this is where its packed kernel is exercised), over all
// 2^24 inputs, for the three matrices that use it.
namespace {
TEST(ColourMatrix, PackedPlanarKernelEqualsFormula) {
  const size_t n = size_t(1) << 24;
  // The three outputs share one buffer, each n - 5 bytes long, starting at 1, n + 2 and 2n + 3.
  // The last ends at 3n - 3, inside the 3n + 7 bytes. As n is a multiple of 16, the starts are 1,
  // 2 and 3 bytes past such a multiple, so no two outputs are aligned alike.
  std::vector<Kvr8u> a(n), b(n), c(n), d(3 * n + 7);
  for (size_t i = 0; i < n; ++i) a[i] = Kvr8u(i), b[i] = Kvr8u(i >> 8), c[i] = Kvr8u(i >> 16);
  for (const kvr::cc::Mat3* m : {&kvr::cc::kYCbCrEncM, &kvr::cc::kYCbCrDecM, &kvr::cc::kYUVPlanarDecM}) {
    // The kernel takes both forms of the matrix, and t is built from *m in each round, so the two
    // cannot disagree.
    const kvr::cc::Mat3Pk t(*m);
    // n - 5 pixels from odd addresses: a packed bulk and a scalar tail.
    kvr::cc::mat3_planes(*m, t, a.data() + 1, b.data() + 1, c.data() + 1, d.data() + 1, d.data() + n + 2,
                         d.data() + 2 * n + 3, n - 5);
    int in[3], o[3];
    // Written as i + 5 < n, the bound matches the n - 5 pixels passed to the kernel. That count
    // leaves 3 after the last multiple of 8 and 11 after the last multiple of 16.
    for (size_t i = 0; i + 5 < n; ++i) {
      in[0] = a[i + 1], in[1] = b[i + 1], in[2] = c[i + 1];
      kvr::cc::mat3_one(*m, in, o);
      // The ints of the scalar formula are compared with the bytes without a cast. A scalar result
      // outside 0..255 would therefore fail instead of wrapping to a matching byte.
      ASSERT_TRUE(d[i + 1] == o[0] && d[n + 2 + i] == o[1] && d[2 * n + 3 + i] == o[2]) << i;
    }
  }
}
}  // namespace
