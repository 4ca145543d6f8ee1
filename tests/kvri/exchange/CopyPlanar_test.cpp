// tests/kvri/exchange/CopyPlanar_test.cpp: copies between interleaved pixels and planes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "kvri.h"
#include "kvri/exchange/typed.h"
#include "support/image.h"
#include "support/targets.h"

using kvrtest::Image;
using kvrtest::sample_bits;

namespace {


// The planes come as an array of pointers with a single step, so all of them must share one row
// layout.
template <class T> using ToPlanesFn = KvrStatus (*)(const T*, int, T* const*, int, KvriSize);
template <class T> using FromPlanesFn = KvrStatus (*)(const T* const*, int, T*, int, KvriSize);
// The two directions are paired so that round_trip can feed the planes written by toFn straight to
// fromFn.
template <class T> struct Case { const char* to; ToPlanesFn<T> toFn; const char* from; FromPlanesFn<T> fromFn; int ch; };
// Only declared, so using a sample type without a specialization below fails to compile.
template <class T> struct Cases;
template <> struct Cases<Kvr8u> {
  static constexpr Case<Kvr8u> v[] = {{"kvriCopy_8u_C3P3R", kvriCopy_8u_C3P3R, "kvriCopy_8u_P3C3R", kvriCopy_8u_P3C3R, 3},
                                     {"kvriCopy_8u_C4P4R", kvriCopy_8u_C4P4R, "kvriCopy_8u_P4C4R", kvriCopy_8u_P4C4R, 4}};
};
template <> struct Cases<Kvr16s> {
  static constexpr Case<Kvr16s> v[] = {{"kvriCopy_16s_C3P3R", kvriCopy_16s_C3P3R, "kvriCopy_16s_P3C3R", kvriCopy_16s_P3C3R, 3},
                                      {"kvriCopy_16s_C4P4R", kvriCopy_16s_C4P4R, "kvriCopy_16s_P4C4R", kvriCopy_16s_P4C4R, 4}};
};
template <> struct Cases<Kvr32f> {
  static constexpr Case<Kvr32f> v[] = {{"kvriCopy_32f_C3P3R", kvriCopy_32f_C3P3R, "kvriCopy_32f_P3C3R", kvriCopy_32f_P3C3R, 3},
                                      {"kvriCopy_32f_C4P4R", kvriCopy_32f_C4P4R, "kvriCopy_32f_P4C4R", kvriCopy_32f_P4C4R, 4}};
};

// Planes: one guarded block each with the same step (all planes share one), at start offsets
// of their own.
template <class T> struct Planes {
  // Held by pointer so that the images stay in place when the vector grows and the addresses kept
  // in p remain valid.
  std::vector<std::unique_ptr<Image<T>>> im;
  // Entries from ch on stay null.
  T* p[4] = {};
  Planes(int w, int h, int ch, int pad, int al) {
    for (int c = 0; c < ch; ++c) {
      // Neighbouring planes start at different offsets: al = 6 with four planes gives 6, 7, 0, 1.
      // Zero padding selects the contiguous layout and al is then ignored.
      im.push_back(std::make_unique<Image<T>>(w, h, 1, pad, pad == 0 ? kvrtest::kAbut : (al + c) % 8));
      p[c] = im.back()->roi();
    }
  }
  // Plane 0 answers for all of them, as they are built with the same width and padding; there must
  // be at least one plane.
  int step() const { return im[0]->step(); }
};

// Interleaved to planes and back, contiguous (the one-run paths) and padded, every plane's
// bits and the bytes around every written sample checked.
template <class T> void round_trip() {
  for (const auto& cs : Cases<T>::v)
    for (int w : {1, 2, 3, 7, 16, 31, 32, 33, 65, 100})
      for (int al = 0; al < 9; ++al) {
        // As in an offset loop with one extra pass, al 0 to 7 are padded layouts and al == 8 is
        // the contiguous one.
        const bool contiguous = al == 8;
        const int h = 3;
        Image<T> src(w, h, cs.ch, contiguous ? 0 : 3, contiguous ? kvrtest::kAbut : al);
        src.fill([](int x, int y, int c) { return sample_bits<T>(x, y, c); });
        Planes<T> pl(w, h, cs.ch, contiguous ? 0 : 5, al);
        ASSERT_EQ(cs.toFn(src.roi(), src.step(), pl.p, pl.step(), KvriSize{w, h}), kvrStatusOk) << cs.to;
        for (int c = 0; c < cs.ch; ++c)
          ASSERT_TRUE(pl.im[size_t(c)]->check(1, [&](int x, int y, int) { return src.bits(x, y, c); }))
              << cs.to << " plane " << c << " width " << w << " offset " << al;
        // Steps of 3 take the offset through 0, 3, 6, 1, 4, 7, 2, 5, so the way back meets other
        // alignments than the way out.
        Image<T> back(w, h, cs.ch, contiguous ? 0 : 7, contiguous ? kvrtest::kAbut : (al * 3) % 8);
        // With three planes the last entry is null.
        const T* cp[4] = {pl.p[0], pl.p[1], pl.p[2], pl.p[3]};
        ASSERT_EQ(cs.fromFn(cp, pl.step(), back.roi(), back.step(), KvriSize{w, h}), kvrStatusOk) << cs.from;
        // The result is compared with the original pixels, so an error in either direction shows;
        // the plane check above tells which one.
        ASSERT_TRUE(back.check(cs.ch, [&](int x, int y, int c) { return src.bits(x, y, c); })) << cs.from << " width " << w << " offset " << al;
      }
}
TEST(CopyPlanar, InterleavedToPlanesAndBackKeepEveryBit) {
  kvrtest::for_each_target([] {
    round_trip<Kvr8u>();
    round_trip<Kvr16s>();
    round_trip<Kvr32f>();
  });
}

// The 8u pixels-to-planes one-run path stops at 160000 source bytes; either side of it the
// planes are the same.
TEST(CopyPlanar, ContiguousSizeLimitGivesEqualPlanes) {
  // At 3 bytes a pixel these heights give 159999 and 160002 source bytes, the nearest whole pixels
  // on each side of the limit.
  for (int h : {53333, 53334}) {
    const size_t n = size_t(h);
    std::vector<Kvr8u> src(3 * n), p0(n), p1(n), p2(n);
    // The odd multiplier makes the three bytes of a pixel differ, 7, 138, 13 for the first, so
    // swapped planes would be noticed.
    for (size_t i = 0; i < src.size(); ++i) src[i] = Kvr8u(i * 131 + 7);
    Kvr8u* pl[3] = {p0.data(), p1.data(), p2.data()};
    // A one-pixel-wide image with steps of 3 and 1 bytes has no gaps between rows, so it counts as
    // contiguous despite its shape.
    ASSERT_EQ(kvriCopy_8u_C3P3R(src.data(), 3, pl, 1, KvriSize{1, h}), kvrStatusOk);
    for (int y = 0; y < h; ++y) {
      ASSERT_EQ(p0[size_t(y)], src[size_t(3 * y)]) << h;
      ASSERT_EQ(p1[size_t(y)], src[size_t(3 * y + 1)]) << h;
      ASSERT_EQ(p2[size_t(y)], src[size_t(3 * y + 2)]) << h;
    }
  }
}

// Errors: the two image arguments, then every plane pointer, before the size; then the size,
// then the steps; nothing written.
TEST(CopyPlanar, PlanePointersAreTestedBeforeTheSize) {
  Image<Kvr16s> px(4, 2, 4);
  Planes<Kvr16s> pl(4, 2, 4, 2, 0);
  // -2 makes the image pointer null, -1 leaves all pointers valid and 0 to 3 make that plane's
  // pointer null.
  for (int nullAt = -2; nullAt < 4; ++nullAt)
    for (KvriSize roi : {KvriSize{4, 2}, KvriSize{0, 2}, KvriSize{4, -1}}) {
      // Copied afresh on each pass, so a null set for one plane does not carry over to the next.
      Kvr16s* p[4] = {pl.p[0], pl.p[1], pl.p[2], pl.p[3]};
      if (nullAt >= 0) p[nullAt] = nullptr;
      const Kvr16s* cp[4] = {p[0], p[1], p[2], p[3]};
      Kvr16s* img = nullAt == -2 ? nullptr : px.roi();
      // A null pointer is expected to win whatever the size; the size decides only when all
      // pointers are valid.
      const KvrStatus want = nullAt == -1 ? (roi.width < 1 || roi.height < 1 ? kvrStatusBadSize : kvrStatusOk) : kvrStatusNullPointer;
      // The one fully valid combination is skipped because it would write, and the unchanged
      // checks at the end need every call to fail.
      if (want == kvrStatusOk) continue;
      EXPECT_EQ(kvriCopy_16s_C4P4R(img, px.step(), p, pl.step(), roi), want) << nullAt;
      EXPECT_EQ(kvriCopy_16s_P4C4R(cp, pl.step(), img, px.step(), roi), want) << nullAt;
      // The three-plane functions have no use for a fourth pointer, so a null there is no error
      // for them.
      if (nullAt < 3) {
        EXPECT_EQ(kvriCopy_16s_C3P3R(img, px.step(), p, pl.step(), roi), want) << nullAt;
        EXPECT_EQ(kvriCopy_16s_P3C3R(cp, pl.step(), img, px.step(), roi), want) << nullAt;
      }
    }
  // Here the array of planes itself is null, and it must be reported ahead of the zero size.
  EXPECT_EQ(kvriCopy_8u_C3P3R(reinterpret_cast<Kvr8u*>(px.roi()), 12, nullptr, 4, KvriSize{0, 0}), kvrStatusNullPointer);
  // The zero source step is outranked by the zero width; the next call repeats it with a good
  // size, and only then is the step reported.
  EXPECT_EQ(kvriCopy_16s_C4P4R(px.roi(), 0, pl.p, pl.step(), KvriSize{0, 2}), kvrStatusBadSize);
  EXPECT_EQ(kvriCopy_16s_C4P4R(px.roi(), 0, pl.p, pl.step(), KvriSize{4, 2}), kvrStatusBadStep);
  EXPECT_EQ(kvriCopy_16s_C4P4R(px.roi(), px.step(), pl.p, 0, KvriSize{4, 2}), kvrStatusBadStep);
  const Kvr16s* cp[4] = {pl.p[0], pl.p[1], pl.p[2], pl.p[3]};
  // The plane step is tested in the other direction too, this time with a negative value.
  EXPECT_EQ(kvriCopy_16s_P4C4R(cp, -1, px.roi(), px.step(), KvriSize{4, 2}), kvrStatusBadStep);
  EXPECT_TRUE(px.unchanged());
  for (auto& im : pl.im) EXPECT_TRUE(im->unchanged());
}

}  // namespace
