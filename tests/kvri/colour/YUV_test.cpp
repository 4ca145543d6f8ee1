// tests/kvri/colour/YUV_test.cpp: kvriRGBToYUV*, kvriYUV*ToRGB* at 4:4:4, 4:2:2 and 4:2:0, the
// contiguous forms and the 4:2:0 decoders to packed 16-bit RGB and BGR.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "kvri.h"
#include "kvri/colour/reference.h"
#include "support/image.h"

using kvrtest::Geo;
using kvrtest::geometries;
using kvrtest::Image;
using kvrtest::Plane3;
using kvrtest::Planes420;
using kvrtest::val;
using ref::Px;
using U8 = Image<uint8_t>;

namespace {

using Fn8 = KvrStatus (*)(const Kvr8u*, int, Kvr8u*, int, KvriSize);

// ---- fixtures ------------------------------------------------------------------------------------
Px full(Fn8 f, Px in) {
  // One pixel as a 1 x 1 interleaved image. Being non-void, the helper can only use EXPECT, so a
  // failing call still returns the zeroed d.
  Kvr8u s[3] = {Kvr8u(in[0]), Kvr8u(in[1]), Kvr8u(in[2])}, d[3] = {};
  EXPECT_EQ(f(s, 3, d, 3, {1, 1}), kvrStatusOk);
  return {d[0], d[1], d[2]};
}
// Decodes one pixel through both planar-source forms, to planes and to interleaved RGB, and
// requires them to agree. Each planar fixture therefore covers P3R and P3C3R together.
Px planar_dec(Px in) {
  // Single variables serve as 1 x 1 planes, so a step of 1 byte is enough for each.
  Kvr8u y = Kvr8u(in[0]), u = Kvr8u(in[1]), v = Kvr8u(in[2]), r = 0, g = 0, b = 0;
  const Kvr8u* const s[3] = {&y, &u, &v};
  Kvr8u* const d[3] = {&r, &g, &b};
  EXPECT_EQ(kvriYUVToRGB_8u_P3R(s, 1, d, 1, {1, 1}), kvrStatusOk);
  Kvr8u i[3] = {};
  EXPECT_EQ(kvriYUVToRGB_8u_P3C3R(s, 1, i, 3, {1, 1}), kvrStatusOk);
  EXPECT_EQ(Px({i[0], i[1], i[2]}), Px({r, g, b}));
  return {r, g, b};
}

// Literal values, independent of the ref model, for the encoder and for both sets of decoder
// coefficients.
TEST(YUV, Fixtures) {
  struct F {
    Px in, out;
  };
  // Luma uses the whole range here, 0 for black and 255 for white. Saturated red and green push V
  // past the ends of the byte, so it is held at 255 and 0.
  const F enc[] = {{{0, 0, 0}, {0, 128, 128}},     {{255, 255, 255}, {255, 128, 128}}, {{255, 0, 0}, {76, 90, 255}},
                   {{0, 255, 0}, {149, 54, 0}},    {{0, 0, 255}, {29, 239, 102}},      {{255, 255, 0}, {225, 16, 153}},
                   {{77, 77, 77}, {77, 128, 128}}};
  for (const F& f : enc) EXPECT_EQ(full(kvriRGBToYUV_8u_C3R, f.in), f.out);
  // The first input is what red encodes to. Since its V was cut off at 255, decoding gives (220,
  // 17, 0) and not (255, 0, 0). These four inputs give the same result with interleaved and planar
  // coefficients, so the loop can check both against one value.
  const F dec[] = {{{76, 90, 255}, {220, 17, 0}}, {{149, 54, 0}, {3, 252, 0}}, {{29, 239, 102}, {0, 0, 254}},
                   {{77, 128, 128}, {77, 77, 77}}};
  for (const F& f : dec) {
    EXPECT_EQ(full(kvriYUVToRGB_8u_C3R, f.in), f.out);
    EXPECT_EQ(planar_dec(f.in), f.out);
  }
  // The two coefficient sets part at (0, 1, 42): G 100 interleaved, 99 planar.
  EXPECT_EQ(full(kvriYUVToRGB_8u_C3R, {0, 1, 42}), Px({0, 100, 0}));
  EXPECT_EQ(planar_dec({0, 1, 42}), Px({0, 99, 0}));
}

// Encodes one row and takes the width from the length of the list, which must be a multiple of 3.
// The result has two values per pixel: Y U Y V for a pair, and Y U for an odd last pixel.
std::vector<int> enc422(const std::vector<int>& rgb) {
  const int w = int(rgb.size() / 3);
  // Building byte vectors from int iterators narrows each value, so the lists must hold 0..255.
  std::vector<Kvr8u> s(rgb.begin(), rgb.end()), d(size_t(2 * w));
  EXPECT_EQ(kvriRGBToYUV422_8u_C3C2R(s.data(), 3 * w, d.data(), 2 * w, {w, 1}), kvrStatusOk);
  return std::vector<int>(d.begin(), d.end());
}
// Inverse helper: the width is half the length of the packed list, so an odd last pixel is given
// by just its two bytes.
std::vector<int> dec422(const std::vector<int>& packed) {
  const int w = int(packed.size() / 2);
  std::vector<Kvr8u> s(packed.begin(), packed.end()), d(size_t(3 * w));
  EXPECT_EQ(kvriYUV422ToRGB_8u_C2C3R(s.data(), 2 * w, d.data(), 3 * w, {w, 1}), kvrStatusOk);
  return std::vector<int>(d.begin(), d.end());
}

TEST(YUV422, Fixtures) {
  EXPECT_EQ(enc422({10, 20, 30, 10, 20, 30}), std::vector<int>({18, 133, 18, 120}));
  EXPECT_EQ(enc422({255, 255, 246, 255, 255, 246}), std::vector<int>({253, 124, 253, 129}));
  EXPECT_EQ(enc422({100, 100, 100, 101, 101, 101}), std::vector<int>({100, 128, 101, 128}));
  // Red alone has V 255 after clamping and blue has 102, and their mean would be 178. The expected
  // 193 comes from summing the pixels first: red's V lies above 255 before it is clamped, and the
  // sum keeps that excess.
  EXPECT_EQ(enc422({255, 0, 0, 0, 0, 255}), std::vector<int>({76, 164, 29, 193}));
  EXPECT_EQ(dec422({76, 164, 29, 193}), std::vector<int>({150, 24, 149, 103, 0, 102}));
  EXPECT_EQ(enc422({255, 0, 0, 0, 0, 255, 0, 255, 0}), std::vector<int>({76, 164, 29, 193, 149, 54}));
  const std::vector<int> three = dec422({76, 164, 29, 193, 149, 54});
  // The third pixel has no V of its own and borrows 193 from the pair before. A V above 128 raises
  // red over the luma: 149 becomes 223.
  EXPECT_EQ(std::vector<int>(three.begin() + 6, three.end()), std::vector<int>({223, 140, 0}));
  // With no pair before it, a single pixel still does not get a neutral V. At V = 128 red would
  // equal the luma, 149, but 64 is expected.
  EXPECT_EQ(dec422({149, 54}), std::vector<int>({64, 221, 0}));
  // Through planes the odd last pixel keeps its own V and decodes to (3, 252, 0).
  const Kvr8u rgb[9] = {255, 0, 0, 0, 0, 255, 0, 255, 0};
  // Two chroma samples serve three pixels, as the count rounds up: the first for the pair, the
  // second for the last pixel alone.
  Kvr8u y[3], u[2], v[2], back[9];
  Kvr8u* const d[3] = {y, u, v};
  const Kvr8u* const s[3] = {y, u, v};
  const int st[3] = {3, 2, 2};
  ASSERT_EQ(kvriRGBToYUV422_8u_C3P3R(rgb, 9, d, st, {3, 1}), kvrStatusOk);
  ASSERT_EQ(kvriYUV422ToRGB_8u_P3C3R(s, st, back, 9, {3, 1}), kvrStatusOk);
  // The same pixel gave (223, 140, 0) in packed form. Here it has V = 0 stored for it, so the
  // result matches full resolution, and the two forms must not be expected to agree at an odd end.
  EXPECT_EQ(std::vector<int>(back + 6, back + 9), std::vector<int>({3, 252, 0}));
}

// Encodes a uniform w x h image of one colour to 4:2:0 and returns chroma sample (j, i).
Px chroma420(Px c, int w, int h, int j, int i) {
  // The chroma buffers hold 3 x 3 samples with a fixed step of 3, so w and h may be at most 6; a
  // larger image would make the encoder write past them.
  std::vector<Kvr8u> rgb(size_t(3 * w * h)), y(size_t(w * h)), u(9), v(9);
  for (size_t k = 0; k < rgb.size(); ++k) rgb[k] = Kvr8u(c[k % 3]);
  Kvr8u* const d[3] = {y.data(), u.data(), v.data()};
  const int st[3] = {w, 3, 3};
  EXPECT_EQ(kvriRGBToYUV420_8u_C3P3R(rgb.data(), 3 * w, d, st, {w, h}), kvrStatusOk);
  // The sample index is row i times the chroma step plus column j. Element 0 is the luma of the
  // first pixel, so U and V stand at 1 and 2 as in the other pixels.
  return {y[0], u[size_t(3 * i + j)], v[size_t(3 * i + j)]};
}

TEST(YUV420, Fixtures) {
  // (10, 20, 30) as a block, an edge pair and the corner; (0, 0, 255) likewise; (200, 100, 50)
  // as the corner. A 3 x 3 image has a block (0, 0), a column pair (1, 0), a row pair (0, 1)
  // and the corner (1, 1).
  struct F {
    // The colour fills the whole image, so the expected chroma differs between samples only
    // through the rounding of each kind of sample.
    Px c;
    // Column j and row i of the chroma sample, then its expected U and V.
    int j, i, u, v;
  };
  // The kinds of sample round differently. (10, 20, 30) gives (134, 121) as a block but (133, 120)
  // as a pair or corner. Blue gives (239, 102), (238, 102) and (238, 101) as block, column pair
  // and corner. The grey rows stay at 128 throughout.
  const F k[] = {{{10, 20, 30}, 0, 0, 134, 121},   {{10, 20, 30}, 1, 0, 133, 120}, {{10, 20, 30}, 0, 1, 133, 120},
                 {{10, 20, 30}, 1, 1, 133, 120},   {{0, 0, 255}, 0, 0, 239, 102},  {{0, 0, 255}, 1, 0, 238, 102},
                 {{0, 0, 255}, 1, 1, 238, 101},    {{200, 100, 50}, 1, 1, 91, 193}, {{90, 90, 90}, 0, 0, 128, 128},
                 {{90, 90, 90}, 1, 0, 128, 128},   {{90, 90, 90}, 1, 1, 128, 128}};
  for (const F& f : k) {
    const Px r = chroma420(f.c, 3, 3, f.j, f.i);
    EXPECT_EQ(r[1], f.u) << f.c[0] << " sample " << f.j << "," << f.i;
    EXPECT_EQ(r[2], f.v) << f.c[0] << " sample " << f.j << "," << f.i;
  }
  // The block red, green over blue, white: its luma, grey chroma, grey pixels back.
  const Kvr8u rgb[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  Kvr8u y[4], u, v, back[12];
  Kvr8u* const d[3] = {y, &u, &v};
  const Kvr8u* const s[3] = {y, &u, &v};
  const int st[3] = {2, 1, 1};
  // The four pixels add up to 510 in red, in green and in blue, so their mean is a pure grey and
  // both chroma samples become 128.
  ASSERT_EQ(kvriRGBToYUV420_8u_C3P3R(rgb, 6, d, st, {2, 2}), kvrStatusOk);
  EXPECT_EQ(std::vector<int>(y, y + 4), std::vector<int>({76, 149, 29, 255}));
  EXPECT_EQ(u, 128);
  EXPECT_EQ(v, 128);
  ASSERT_EQ(kvriYUV420ToRGB_8u_P3C3R(s, st, back, 6, {2, 2}), kvrStatusOk);
  // With neutral chroma each decoded pixel is grey at its own luma, which shows that luma stays
  // per pixel while the colour of the block is lost.
  EXPECT_EQ(std::vector<int>(back, back + 12), std::vector<int>({76, 76, 76, 149, 149, 149, 29, 29, 29, 255, 255, 255}));
}

// A block of red decodes to (220, 17, 0) per pixel; white to (255, 255, 255).
using FnW = KvrStatus (*)(const Kvr8u* const*, const int*, Kvr16u*, int, KvriSize);
// One packed decoder with the arguments that ref::pack needs to imitate it, and its two literal
// results.
struct WordCase {
  const char* name;
  FnW fn;
  // Layout number for ref::pack: 0 is 565, 1 is 555, 2 is 444.
  int fmt;
  // True places red in the highest field, false in the lowest.
  bool bgr;
  uint16_t red, white;
};
// The red words follow from (220, 17, 0) by dropping low bits. For RGB565, 220 >> 3 = 27 (0x1B)
// and (17 >> 2) << 5 = 0x80 make 0x009B. For BGR565, 27 << 11 = 0xD800 and the same green make
// 0xD880. In 444 the fields are 13 and 1, giving 0x001D and 0x0D10.
const WordCase kWords[] = {
    {"RGB565", kvriYUV420ToRGB565_8u16u_P3C3R, 0, false, 0x009B, 0xFFFF},
    {"BGR565", kvriYUV420ToBGR565_8u16u_P3C3R, 0, true, 0xD880, 0xFFFF},
    {"RGB555", kvriYUV420ToRGB555_8u16u_P3C3R, 1, false, 0x005B, 0x7FFF},
    {"BGR555", kvriYUV420ToBGR555_8u16u_P3C3R, 1, true, 0x6C40, 0x7FFF},
    {"RGB444", kvriYUV420ToRGB444_8u16u_P3C3R, 2, false, 0x001D, 0x0FFF},
    {"BGR444", kvriYUV420ToBGR444_8u16u_P3C3R, 2, true, 0x0D10, 0x0FFF}};

TEST(YUV420, WordFixtures) {
  for (const WordCase& c : kWords)
    for (const Px& yuv : {Px{76, 90, 255}, Px{255, 128, 128}}) {
      // All four lumas are equal and the block has one U and one V, so all four words must be the
      // same.
      const Kvr8u y[4] = {Kvr8u(yuv[0]), Kvr8u(yuv[0]), Kvr8u(yuv[0]), Kvr8u(yuv[0])}, u = Kvr8u(yuv[1]), v = Kvr8u(yuv[2]);
      const Kvr8u* const s[3] = {y, &u, &v};
      const int st[3] = {2, 1, 1};
      Kvr16u d[4] = {};
      // Step 4 is two 16-bit words in bytes, which makes d a contiguous 2 x 2 image.
      ASSERT_EQ(c.fn(s, st, d, 4, {2, 2}), kvrStatusOk);
      // Luma 76 occurs only in the red input, so it tells which of the two expected words applies.
      for (Kvr16u w : d) EXPECT_EQ(w, yuv[0] == 76 ? c.red : c.white) << c.name;
    }
}

// ---- the model at every width, offset and step ----------------------------------------------------
TEST(YUV, InterleavedMatchModel) {
  // A flag picks the model instead of a function pointer, because yuv_dec also has a form with a
  // second argument, used for planar sources further down.
  struct C {
    const char* name;
    Fn8 fn;
    int ch;
    bool enc;
  };
  const C k[] = {{"RGBToYUV_C3R", kvriRGBToYUV_8u_C3R, 3, true},
                 {"RGBToYUV_AC4R", kvriRGBToYUV_8u_AC4R, 4, true},
                 {"YUVToRGB_C3R", kvriYUVToRGB_8u_C3R, 3, false},
                 {"YUVToRGB_AC4R", kvriYUVToRGB_8u_AC4R, 4, false}};
  for (const C& c : k)
    for (const Geo& g : geometries()) {
      // Source and destination get different pads and alignments, so a kernel cannot rely on both
      // being aligned alike or on equal steps.
      U8 s(g.w, g.h, c.ch, g.pad, g.align), d(g.w, g.h, c.ch, g.pad + 2, (g.align + 5) % 16);
      s.fill([](int x, int y, int ch) { return val(x, y, ch, 11); });  // AC4: the source alpha holds data
      ASSERT_EQ(c.fn(s.roi(), s.step(), d.roi(), d.step(), {g.w, g.h}), kvrStatusOk);
      // The alpha channel is left out of the comparison by the count of 3, for the four-channel
      // forms too.
      EXPECT_TRUE(d.check(3, [&](int x, int y, int ch) {
        const Px p{s.get(x, y, 0), s.get(x, y, 1), s.get(x, y, 2)};
        return uint8_t((c.enc ? ref::yuv_enc(p) : ref::yuv_dec(p))[ch]);
      })) << c.name << " " << g.w << "x" << g.h;
    }
}

// Planar full-resolution forms: P3R both ways, C3P3R and P3C3R.
TEST(YUV, PlanarMatchModel) {
  // Each round runs two encoders and two decoders between planes, and one of each between planes
  // and interleaved pixels counts among those not yet listed: P3R in both directions first, then
  // C3P3R and P3C3R.
  for (const Geo& g : geometries()) {
    U8 rgb(g.w, g.h, 3, g.pad, g.align);
    rgb.fill([](int x, int y, int c) { return val(x, y, c, 12); });
    // The image groups differ in pad and alignment, so no two of them share a layout within one
    // geometry.
    Plane3 src(g.w, g.h, g.pad + 1, (g.align + 2) % 16), a(g.w, g.h, g.pad, (g.align + 3) % 16),
        b(g.w, g.h, g.pad + 4, (g.align + 7) % 16);
    for (int c = 0; c < 3; ++c) src.p[c]->fill([c](int x, int y, int) { return val(x, y, c, 13); });
    const Kvr8u* const sp[3] = {src.ptr(0), src.ptr(1), src.ptr(2)};
    Kvr8u* const ap[3] = {a.ptr(0), a.ptr(1), a.ptr(2)};
    Kvr8u* const bp[3] = {b.ptr(0), b.ptr(1), b.ptr(2)};
    // The same planes serve twice, read as RGB by the encoder and as YUV by the decoder. Any byte
    // is a valid input to both, so no separate data is needed.
    auto sp_px = [&](int x, int y) { return Px{src.p[0]->get(x, y, 0), src.p[1]->get(x, y, 0), src.p[2]->get(x, y, 0)}; };
    auto rgb_px = [&](int x, int y) { return Px{rgb.get(x, y, 0), rgb.get(x, y, 1), rgb.get(x, y, 2)}; };
    const KvriSize r{g.w, g.h};

    ASSERT_EQ(kvriRGBToYUV_8u_P3R(sp, src.step(), ap, a.step(), r), kvrStatusOk);
    ASSERT_EQ(kvriYUVToRGB_8u_P3R(sp, src.step(), bp, b.step(), r), kvrStatusOk);
    for (int c = 0; c < 3; ++c) {
      EXPECT_TRUE(a.p[c]->check(1, [&](int x, int y, int) { return uint8_t(ref::yuv_enc(sp_px(x, y))[c]); })) << g.w;
      // The true selects the coefficients of the full-resolution planar decoders. Without it the
      // expectation would be one off for some inputs, such as (0, 1, 42), where green is 99 here
      // and 100 interleaved.
      EXPECT_TRUE(b.p[c]->check(1, [&](int x, int y, int) { return uint8_t(ref::yuv_dec(sp_px(x, y), true)[c]); })) << g.w;
    }
    Plane3 e(g.w, g.h, g.pad + 2, (g.align + 9) % 16);
    Kvr8u* const ep[3] = {e.ptr(0), e.ptr(1), e.ptr(2)};
    ASSERT_EQ(kvriRGBToYUV_8u_C3P3R(rgb.roi(), rgb.step(), ep, e.step(), r), kvrStatusOk);
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(e.p[c]->check(1, [&](int x, int y, int) { return uint8_t(ref::yuv_enc(rgb_px(x, y))[c]); })) << g.w;
    U8 i(g.w, g.h, 3, g.pad + 3, (g.align + 11) % 16);
    ASSERT_EQ(kvriYUVToRGB_8u_P3C3R(sp, src.step(), i.roi(), i.step(), r), kvrStatusOk);
    // The coefficient set follows the source and not the destination: P3C3R writes interleaved
    // pixels but still uses the planar set.
    EXPECT_TRUE(i.check(3, [&](int x, int y, int c) { return uint8_t(ref::yuv_dec(sp_px(x, y), true)[c]); })) << g.w;
  }
}

// 4:2:2: a pair's chroma from its sums (rounding 65535, shift 17); an odd last pixel alone at
// full resolution. c: 0 Y, 1 U, 2 V of pixel x.
int enc422_model(const std::function<Px(int, int)>& px, int w, int x, int y, int c) {
  // yuv_s gives luma scaled by 65536, so this division yields the byte and cuts off the fraction.
  if (c == 0) return int(ref::yuv_s(px(x, y)) / 65536);
  const int x0 = x & ~1;
  // The last pixel of an odd width has no partner and must be handled before px(x0 + 1, y) is
  // read, which would lie outside the row. Both U and V are available here; the packed form stores
  // only U.
  if (x0 + 1 >= w) return ref::yuv_enc(px(x0, y))[c];
  const Px a = px(x0, y), b = px(x0 + 1, y);
  // The scaled lumas are added before any division, so the fractions of both pixels reach the
  // chroma.
  const int64_t s = ref::yuv_s(a) + ref::yuv_s(b);
  // U is computed from the blue sum and V from the red sum, each against the luma sum. Shift 17
  // takes off the 16 fraction bits and halves the pair, and 65535 is just under half of 2^17.
  return c == 1 ? ref::yuv_u(a[2] + b[2], s, 65535, 17) : ref::yuv_v(a[0] + b[0], s, 65535, 17);
}

// All 4:2:2 forms with steps are checked on the same geometries, encoders first. The decoders then
// get data of their own, not the encoders' output, so that an encoder error cannot hide or imitate
// one in a decoder.
TEST(YUV422, MatchModel) {
  for (const Geo& g : geometries()) {
    const KvriSize r{g.w, g.h};
    U8 rgb(g.w, g.h, 3, g.pad, g.align);
    rgb.fill([](int x, int y, int c) { return val(x, y, c, 14); });
    Plane3 rp(g.w, g.h, g.pad + 1, (g.align + 1) % 16);
    for (int c = 0; c < 3; ++c) rp.p[c]->fill([c](int x, int y, int) { return val(x, y, c, 15); });
    auto rgb_px = [&](int x, int y) { return Px{rgb.get(x, y, 0), rgb.get(x, y, 1), rgb.get(x, y, 2)}; };
    auto rp_px = [&](int x, int y) { return Px{rp.p[0]->get(x, y, 0), rp.p[1]->get(x, y, 0), rp.p[2]->get(x, y, 0)}; };
    const Kvr8u* const rps[3] = {rp.ptr(0), rp.ptr(1), rp.ptr(2)};

    // Encoders: packed (Y and U for an odd last pixel), C3P3R and P3R.
    U8 packed(g.w, g.h, 2, g.pad + 2, (g.align + 4) % 16);
    ASSERT_EQ(kvriRGBToYUV422_8u_C3C2R(rgb.roi(), rgb.step(), packed.roi(), packed.step(), r), kvrStatusOk);
    EXPECT_TRUE(packed.check(2, [&](int x, int y, int b) {
      // The second byte is U at an even x and V at an odd one. An odd last pixel has an even x, so
      // it is expected to hold U.
      return uint8_t(enc422_model(rgb_px, g.w, x, y, b == 0 ? 0 : (x % 2 == 0 ? 1 : 2)));
    })) << "C3C2R " << g.w;
    for (int form = 0; form < 2; ++form) {
      // The final false keeps the chroma planes at full height; only the width is halved.
      Planes420 d(g.w, g.h, g.pad, (g.align + 6) % 16, false);
      Kvr8u* const dp[3] = {d.ptr(0), d.ptr(1), d.ptr(2)};
      if (form == 0) ASSERT_EQ(kvriRGBToYUV422_8u_C3P3R(rgb.roi(), rgb.step(), dp, d.step_array(), r), kvrStatusOk);
      else ASSERT_EQ(kvriRGBToYUV422_8u_P3R(rps, rp.step(), dp, d.step_array(), r), kvrStatusOk);
      // The two lambdas have different types, so both are converted to std::function to fit one
      // conditional expression. The reference keeps the resulting temporary alive to the end of
      // the block.
      const auto& px = form == 0 ? std::function<Px(int, int)>(rgb_px) : std::function<Px(int, int)>(rp_px);
      EXPECT_TRUE(d.p[0]->check(1, [&](int x, int y, int) { return uint8_t(enc422_model(px, g.w, x, y, 0)); })) << g.w;
      // Chroma sample k is asked for at pixel 2k, the left pixel of its pair. With width 5, k = 2
      // leads to pixel 4, which the model treats as the lone last one.
      for (int c = 1; c < 3; ++c)
        EXPECT_TRUE(d.p[c]->check(1, [&](int k, int y, int) { return uint8_t(enc422_model(px, g.w, 2 * k, y, c)); }))
            << "planar encoder " << form << " " << g.w;
    }

    // Decoders: packed to C3 (V of the odd last pixel from the pair before), planes to C3 and P3.
    U8 ps(g.w, g.h, 2, g.pad, (g.align + 8) % 16), d3(g.w, g.h, 3, g.pad + 1, g.align);
    ps.fill([](int x, int y, int c) { return val(x, y, c, 16); });
    ASSERT_EQ(kvriYUV422ToRGB_8u_C2C3R(ps.roi(), ps.step(), d3.roi(), d3.step(), r), kvrStatusOk);
    // The packed source uses the interleaved coefficients, and chroma422 supplies the chroma for
    // each pixel.
    EXPECT_TRUE(d3.check(3, [&](int x, int y, int c) { return uint8_t(ref::yuv_dec(kvrtest::chroma422(ps, x, y))[c]); }))
        << "C2C3R " << g.w;
    Planes420 s(g.w, g.h, g.pad + 1, (g.align + 3) % 16, false);
    for (int c = 0; c < 3; ++c) s.p[c]->fill([c](int x, int y, int) { return val(x, y, c, 17); });
    const Kvr8u* const sp[3] = {s.ptr(0), s.ptr(1), s.ptr(2)};
    // Chroma is halved across but not down, so the row index stays y. yuv_dec is called without
    // true: subsampled planes use the same coefficients as interleaved data, unlike
    // full-resolution planes.
    auto dec_px = [&](int x, int y) {
      return ref::yuv_dec({s.p[0]->get(x, y, 0), s.p[1]->get(x / 2, y, 0), s.p[2]->get(x / 2, y, 0)});
    };
    U8 i3(g.w, g.h, 3, g.pad + 2, (g.align + 5) % 16);
    ASSERT_EQ(kvriYUV422ToRGB_8u_P3C3R(sp, s.step_array(), i3.roi(), i3.step(), r), kvrStatusOk);
    EXPECT_TRUE(i3.check(3, [&](int x, int y, int c) { return uint8_t(dec_px(x, y)[c]); })) << "P3C3R " << g.w;
    Plane3 o(g.w, g.h, g.pad + 3, (g.align + 7) % 16);
    Kvr8u* const op[3] = {o.ptr(0), o.ptr(1), o.ptr(2)};
    ASSERT_EQ(kvriYUV422ToRGB_8u_P3R(sp, s.step_array(), op, o.step(), r), kvrStatusOk);
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(o.p[c]->check(1, [&](int x, int y, int) { return uint8_t(dec_px(x, y)[c]); })) << "P3R " << g.w;
  }
}

// 4:2:0 chroma of a gathered sample: blocks 0x1FFFF >> 18, pairs and the corner no rounding
// term with shifts 17 and 16.
Px yuv420_chroma(const kvrtest::Sub& s) {
  // 131071 is just under half of 2^18, so blocks are rounded while pairs and the corner are cut
  // off. This is the cause of the differences between sample kinds in the YUV420 fixtures.
  const int64_t rt = s.m == 4 ? 131071 : 0;
  const int sh = s.m == 4 ? 18 : (s.m == 2 ? 17 : 16);
  // Element 0 is unused; the luma of 4:2:0 is checked separately at full resolution.
  return {0, ref::yuv_u(s.b, s.s, rt, sh), ref::yuv_v(s.r, s.s, rt, sh)};
}

// The second height, g.h + 1, adds the other parity, so every geometry meets both a complete last
// block row and one made from a single row of pixels.
TEST(YUV420, MatchModel) {
  for (const Geo& g : geometries())
    for (int h : {g.h, g.h + 1}) {
      const KvriSize r{g.w, h};
      U8 rgb(g.w, h, 3, g.pad, g.align);
      rgb.fill([](int x, int y, int c) { return val(x, y, c, 18); });
      Plane3 rp(g.w, h, g.pad + 1, (g.align + 1) % 16);
      for (int c = 0; c < 3; ++c) rp.p[c]->fill([c](int x, int y, int) { return val(x, y, c, 19); });
      auto rgb_px = [&](int x, int y) { return Px{rgb.get(x, y, 0), rgb.get(x, y, 1), rgb.get(x, y, 2)}; };
      auto rp_px = [&](int x, int y) { return Px{rp.p[0]->get(x, y, 0), rp.p[1]->get(x, y, 0), rp.p[2]->get(x, y, 0)}; };
      const Kvr8u* const rps[3] = {rp.ptr(0), rp.ptr(1), rp.ptr(2)};
      // Form 0 encodes from interleaved RGB and form 1 from planes. Only the pixel reader changes;
      // the expected luma and chroma rules are shared.
      for (int form = 0; form < 2; ++form) {
        Planes420 d(g.w, h, g.pad, (g.align + 6) % 16, true);
        Kvr8u* const dp[3] = {d.ptr(0), d.ptr(1), d.ptr(2)};
        if (form == 0) ASSERT_EQ(kvriRGBToYUV420_8u_C3P3R(rgb.roi(), rgb.step(), dp, d.step_array(), r), kvrStatusOk);
        else ASSERT_EQ(kvriRGBToYUV420_8u_P3R(rps, rp.step(), dp, d.step_array(), r), kvrStatusOk);
        const auto& px = form == 0 ? std::function<Px(int, int)>(rgb_px) : std::function<Px(int, int)>(rp_px);
        // Luma is per pixel and truncated, with no influence from the subsampling.
        EXPECT_TRUE(d.p[0]->check(1, [&](int x, int y, int) { return uint8_t(ref::yuv_s(px(x, y)) / 65536); })) << g.w;
        for (int c = 1; c < 3; ++c)
          EXPECT_TRUE(d.p[c]->check(1, [&](int j, int i, int) {
            return uint8_t(yuv420_chroma(kvrtest::gather(px, g.w, h, j, i))[c]);
          })) << "encoder " << form << " " << g.w << "x" << h;
      }

      Planes420 s(g.w, h, g.pad + 1, (g.align + 3) % 16, true);
      for (int c = 0; c < 3; ++c) s.p[c]->fill([c](int x, int y, int) { return val(x, y, c, 20); });
      const Kvr8u* const sp[3] = {s.ptr(0), s.ptr(1), s.ptr(2)};
      auto dec_px = [&](int x, int y) {
        // Halving both indices repeats each chroma sample over its 2 x 2 block. As for 4:2:2
        // planes, the interleaved coefficient set applies.
        return ref::yuv_dec({s.p[0]->get(x, y, 0), s.p[1]->get(x / 2, y / 2, 0), s.p[2]->get(x / 2, y / 2, 0)});
      };
      U8 i3(g.w, h, 3, g.pad + 2, (g.align + 5) % 16);
      ASSERT_EQ(kvriYUV420ToRGB_8u_P3C3R(sp, s.step_array(), i3.roi(), i3.step(), r), kvrStatusOk);
      EXPECT_TRUE(i3.check(3, [&](int x, int y, int c) { return uint8_t(dec_px(x, y)[c]); })) << "P3C3R " << g.w;
      Plane3 o(g.w, h, g.pad + 3, (g.align + 7) % 16);
      Kvr8u* const op[3] = {o.ptr(0), o.ptr(1), o.ptr(2)};
      ASSERT_EQ(kvriYUV420ToRGB_8u_P3R(sp, s.step_array(), op, o.step(), r), kvrStatusOk);
      for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(o.p[c]->check(1, [&](int x, int y, int) { return uint8_t(dec_px(x, y)[c]); })) << "P3R " << g.w;
      // The packed decoders convert every ROI, one pixel wide or high included; an odd byte
      // step (pad 2k + 1) acts as one byte less.
      for (const WordCase& c : kWords) {
        Image<uint16_t> w16(g.w, h, 1, 2 * g.pad, (g.align + 1) % 16);
        // Odd widths pass a step one byte larger than the real, even one, and even widths pass the
        // true step. In both cases the rows must land where w16 expects them, so one loop covers
        // the normal and the odd step.
        ASSERT_EQ(c.fn(sp, s.step_array(), w16.roi(), w16.step() + (g.w & 1), r), kvrStatusOk);
        EXPECT_TRUE(w16.check(1, [&](int x, int y, int) { return ref::pack(dec_px(x, y), c.fmt, c.bgr); }))
            << c.name << " " << g.w << "x" << h;
      }
    }
}

// ---- contiguous forms equal their R forms, on both paths -----------------------------------------
TEST(YUV, ContiguousFormsEqualRowForms) {
  // 16x16 and 18x15 take the one-long-row path of 4:2:2 (the latter with a tail of 6 pixels
  // after its multiple of 8); 15x20 and 15x5 (odd widths) and 6x6 (< 256 pixels) the rows.
  for (KvriSize r : {KvriSize{16, 16}, KvriSize{18, 15}, KvriSize{15, 20}, KvriSize{15, 5}, KvriSize{6, 6}})
    for (bool half : {false, true}) {
      // Chroma width rounds up for odd w, and chroma height does so only for 4:2:0. For 15 x 5 the
      // chroma planes are 8 x 5 with 4:2:2 and 8 x 3 with 4:2:0.
      const int w = r.width, h = r.height, cw = w / 2 + (w & 1), chh = half ? (h + 1) / 2 : h;
      std::vector<Kvr8u> rgb(size_t(3 * w * h)), pr(size_t(w * h)), pg(pr.size()), pb(pr.size());
      // The running index stands in for x, so the data is one unbroken sequence and needs no row
      // structure.
      for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = val(int(i), 0, 0, 21);
      for (size_t i = 0; i < pr.size(); ++i) pr[i] = val(int(i), 1, 0, 22), pg[i] = val(int(i), 2, 0, 22), pb[i] = val(int(i), 3, 0, 22);
      const Kvr8u* const rp[3] = {pr.data(), pg.data(), pb.data()};
      auto yuv = [&] { return std::array<std::vector<Kvr8u>, 3>{std::vector<Kvr8u>(size_t(w * h)), std::vector<Kvr8u>(size_t(cw * chh)), std::vector<Kvr8u>(size_t(cw * chh))}; };
      // The array is taken by reference because the pointers go into its vectors. Those must not
      // be resized afterwards, or the pointers would dangle.
      auto ptrs = [](std::array<std::vector<Kvr8u>, 3>& a) { return std::array<Kvr8u*, 3>{a[0].data(), a[1].data(), a[2].data()}; };
      // These steps equal the row widths, with no padding. They describe to the R forms the same
      // memory layout that the contiguous forms assume from the size alone.
      const int st[3] = {w, cw, cw};
      // Encoders.
      auto a = yuv(), b = yuv(), c = yuv(), d = yuv();
      auto ap = ptrs(a), bp = ptrs(b), cp = ptrs(c), dp = ptrs(d);
      if (half) {
        ASSERT_EQ(kvriRGBToYUV420_8u_C3P3(rgb.data(), ap.data(), r), kvrStatusOk);
        ASSERT_EQ(kvriRGBToYUV420_8u_C3P3R(rgb.data(), 3 * w, bp.data(), st, r), kvrStatusOk);
        ASSERT_EQ(kvriRGBToYUV420_8u_P3(rp, cp.data(), r), kvrStatusOk);
        ASSERT_EQ(kvriRGBToYUV420_8u_P3R(rp, w, dp.data(), st, r), kvrStatusOk);
      } else {
        ASSERT_EQ(kvriRGBToYUV422_8u_C3P3(rgb.data(), ap.data(), r), kvrStatusOk);
        ASSERT_EQ(kvriRGBToYUV422_8u_C3P3R(rgb.data(), 3 * w, bp.data(), st, r), kvrStatusOk);
        ASSERT_EQ(kvriRGBToYUV422_8u_P3(rp, cp.data(), r), kvrStatusOk);
        ASSERT_EQ(kvriRGBToYUV422_8u_P3R(rp, w, dp.data(), st, r), kvrStatusOk);
      }
      EXPECT_EQ(a, b) << w << "x" << h << " half " << half;
      EXPECT_EQ(c, d) << w << "x" << h << " half " << half;
      // Decoders, from the encoded planes.
      const Kvr8u* const sp[3] = {a[0].data(), a[1].data(), a[2].data()};
      // i1 and i2 take interleaved RGB from the two forms. In q, planes 0 to 2 belong to the
      // contiguous form and 3 to 5 to the form with steps, hence the comparison of q[k] with q[k +
      // 3].
      std::vector<Kvr8u> i1(rgb.size()), i2(rgb.size()), q[6];
      for (auto& v : q) v.assign(pr.size(), 0);
      Kvr8u* const q1[3] = {q[0].data(), q[1].data(), q[2].data()};
      Kvr8u* const q2[3] = {q[3].data(), q[4].data(), q[5].data()};
      if (half) {
        ASSERT_EQ(kvriYUV420ToRGB_8u_P3C3(sp, i1.data(), r), kvrStatusOk);
        ASSERT_EQ(kvriYUV420ToRGB_8u_P3C3R(sp, st, i2.data(), 3 * w, r), kvrStatusOk);
        ASSERT_EQ(kvriYUV420ToRGB_8u_P3(sp, q1, r), kvrStatusOk);
        ASSERT_EQ(kvriYUV420ToRGB_8u_P3R(sp, st, q2, w, r), kvrStatusOk);
      } else {
        ASSERT_EQ(kvriYUV422ToRGB_8u_P3C3(sp, i1.data(), r), kvrStatusOk);
        ASSERT_EQ(kvriYUV422ToRGB_8u_P3C3R(sp, st, i2.data(), 3 * w, r), kvrStatusOk);
        ASSERT_EQ(kvriYUV422ToRGB_8u_P3(sp, q1, r), kvrStatusOk);
        ASSERT_EQ(kvriYUV422ToRGB_8u_P3R(sp, st, q2, w, r), kvrStatusOk);
      }
      EXPECT_EQ(i1, i2) << w << "x" << h << " half " << half;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(q[k], q[k + 3]) << w << "x" << h << " half " << half;
    }
}

// Every one of the 2^24 inputs through the interleaved decoder (packed in the bulk of each
// row) against the model.
TEST(YUV, EveryInputDecodesAsModel) {
  const int w = 4096, h = 4096;
  std::vector<Kvr8u> s(size_t(3) * w * h), d(s.size());
  // Luma comes from the top byte, so it stays the same for 65536 pixels, or 16 rows, while U
  // changes fastest and V next. Each triple still occurs exactly once.
  for (size_t i = 0; i < size_t(w) * h; ++i) s[3 * i] = Kvr8u(i >> 16), s[3 * i + 1] = Kvr8u(i), s[3 * i + 2] = Kvr8u(i >> 8);
  ASSERT_EQ(kvriYUVToRGB_8u_C3R(s.data(), 3 * w, d.data(), 3 * w, {w, h}), kvrStatusOk);
  // The assertion is fatal, so the first mismatch ends the test; its index i gives the input back
  // as Y = i >> 16, U = i & 255 and V = (i >> 8) & 255.
  for (size_t i = 0; i < size_t(w) * h; ++i)
    ASSERT_EQ(Px({d[3 * i], d[3 * i + 1], d[3 * i + 2]}), ref::yuv_dec({s[3 * i], s[3 * i + 1], s[3 * i + 2]})) << i;
}

// ---- argument tests ----------------------------------------------------------------------------------
TEST(YUVColour, ArgumentTestOrder) {
  // The destinations are separate buffers, so a write to any one plane can be told apart. src
  // serves as every source plane, since these calls must fail before converting anything.
  Kvr8u src[64] = {}, dst[64], p0[64], p1[64], p2[64];
  Kvr16u w16[32];
  const Kvr8u* const cs[3] = {src, src, src};
  const Kvr8u* const csn[3] = {src, nullptr, src};
  Kvr8u* const ds[3] = {p0, p1, p2};
  Kvr8u* const dsn[3] = {p0, p1, nullptr};
  // The zero stands in the last element of st0, so the whole step array has to be examined before
  // the call is refused.
  const int st[3] = {4, 2, 2}, st0[3] = {4, 2, 0};
  const KvriSize ok{2, 2}, zw{0, 2}, zh{2, 0};
  // Direct pointers are tested before the size, but the entries of a plane array only after it: a
  // null source with width 0 gives kvrStatusNullPointer, while null planes with width 0 give
  // kvrStatusBadSize. Null planes in turn win over zero steps. The contiguous forms follow the
  // same order without the step checks.
  const std::vector<kvrtest::ErrCase> k = {
      {"C3 null", [&] { return kvriRGBToYUV_8u_C3R(nullptr, 0, dst, 6, zw); }, kvrStatusNullPointer},
      {"AC4 size", [&] { return kvriYUVToRGB_8u_AC4R(src, 0, dst, 8, zh); }, kvrStatusBadSize},
      {"C3 step", [&] { return kvriYUVToRGB_8u_C3R(src, 6, dst, 0, ok); }, kvrStatusBadStep},
      {"P3R size before planes", [&] { return kvriRGBToYUV_8u_P3R(csn, 0, dsn, 0, zw); }, kvrStatusBadSize},
      {"P3R planes before steps", [&] { return kvriYUVToRGB_8u_P3R(cs, 0, dsn, 0, ok); }, kvrStatusNullPointer},
      {"P3R steps", [&] { return kvriRGBToYUV_8u_P3R(cs, 2, ds, 0, ok); }, kvrStatusBadStep},
      {"C3P3R plane", [&] { return kvriRGBToYUV_8u_C3P3R(src, 0, dsn, 0, ok); }, kvrStatusNullPointer},
      {"P3C3R plane", [&] { return kvriYUVToRGB_8u_P3C3R(csn, 0, dst, 0, ok); }, kvrStatusNullPointer},
      {"P3C3R step", [&] { return kvriYUVToRGB_8u_P3C3R(cs, -2, dst, 6, ok); }, kvrStatusBadStep},
      {"422 C3C2R step", [&] { return kvriRGBToYUV422_8u_C3C2R(src, 6, dst, 0, ok); }, kvrStatusBadStep},
      {"422 C2C3R null", [&] { return kvriYUV422ToRGB_8u_C2C3R(src, 4, nullptr, 6, ok); }, kvrStatusNullPointer},
      {"422 C3P3R plane", [&] { return kvriRGBToYUV422_8u_C3P3R(src, 0, dsn, st0, ok); }, kvrStatusNullPointer},
      {"422 C3P3R src step", [&] { return kvriRGBToYUV422_8u_C3P3R(src, 0, ds, st, ok); }, kvrStatusBadStep},
      {"422 C3P3R step array", [&] { return kvriRGBToYUV422_8u_C3P3R(src, 6, ds, st0, ok); }, kvrStatusBadStep},
      {"422 P3C3R steps", [&] { return kvriYUV422ToRGB_8u_P3C3R(cs, st0, dst, 6, ok); }, kvrStatusBadStep},
      {"422 P3C3R dst step", [&] { return kvriYUV422ToRGB_8u_P3C3R(cs, st, dst, 0, ok); }, kvrStatusBadStep},
      {"422 P3R src planes", [&] { return kvriRGBToYUV422_8u_P3R(csn, 0, ds, st0, ok); }, kvrStatusNullPointer},
      {"422 P3R dst planes", [&] { return kvriYUV422ToRGB_8u_P3R(cs, st0, dsn, 0, ok); }, kvrStatusNullPointer},
      {"422 contiguous size", [&] { return kvriRGBToYUV422_8u_C3P3(src, dsn, zw); }, kvrStatusBadSize},
      {"422 contiguous plane", [&] { return kvriYUV422ToRGB_8u_P3(csn, ds, ok); }, kvrStatusNullPointer},
      {"422 contiguous null", [&] { return kvriYUV422ToRGB_8u_P3C3(cs, nullptr, ok); }, kvrStatusNullPointer},
      {"420 C3P3R plane", [&] { return kvriRGBToYUV420_8u_C3P3R(src, 0, dsn, st0, ok); }, kvrStatusNullPointer},
      {"420 C3P3R steps", [&] { return kvriRGBToYUV420_8u_C3P3R(src, 6, ds, st0, ok); }, kvrStatusBadStep},
      {"420 P3R null array", [&] { return kvriRGBToYUV420_8u_P3R(nullptr, 2, ds, st, ok); }, kvrStatusNullPointer},
      {"420 P3R dec steps", [&] { return kvriYUV420ToRGB_8u_P3R(cs, st0, ds, 2, ok); }, kvrStatusBadStep},
      {"420 P3R dec dst planes", [&] { return kvriYUV420ToRGB_8u_P3R(cs, st0, dsn, 0, ok); }, kvrStatusNullPointer},
      {"420 P3C3R dst step", [&] { return kvriYUV420ToRGB_8u_P3C3R(cs, st, dst, 0, ok); }, kvrStatusBadStep},
      {"420 contiguous", [&] { return kvriRGBToYUV420_8u_P3(cs, dsn, ok); }, kvrStatusNullPointer},
      {"420 contiguous size", [&] { return kvriYUV420ToRGB_8u_P3C3(csn, dst, zh); }, kvrStatusBadSize},
      {"420 words plane", [&] { return kvriYUV420ToRGB565_8u16u_P3C3R(csn, st0, w16, 0, ok); }, kvrStatusNullPointer},
      {"420 words steps", [&] { return kvriYUV420ToBGR555_8u16u_P3C3R(cs, st0, w16, 0, ok); }, kvrStatusBadStep},
      {"420 words dst step", [&] { return kvriYUV420ToRGB444_8u16u_P3C3R(cs, st, w16, 0, ok); }, kvrStatusBadStep},
      {"420 words null", [&] { return kvriYUV420ToBGR565_8u16u_P3C3R(cs, st, nullptr, 4, zw); }, kvrStatusNullPointer},
  };
  // Every listed buffer is covered in full, including bytes beyond the 2 x 2 image, so a stray
  // write outside the image would count too.
  kvrtest::expect_errors(k, {{dst, sizeof dst}, {p0, sizeof p0}, {p1, sizeof p1}, {p2, sizeof p2}, {w16, sizeof w16}});
}

}  // namespace
