// tests/kvri/geometry/WarpAffineQuad_test.cpp: the affine warp of a source quadrangle onto a
// destination quadrangle: check order, the map and the fourth-vertex tolerance, the whole-pair
// and the clipped-polygon paths, smoothing on the first only.
#include <gtest/gtest.h>

#include <random>

#include "kvri/geometry/warp_support.h"

namespace {

using namespace kvrtest;

// Every test builds source and destination images for a layout, edits a Call with the two
// quadrangles, rectangles and method, and passes it to run together with an entry of this table.
// The table is indexed by l.code, so its order has to follow the layout codes: C1, C3, AC4, P3 for
// 8u, then the same four for 32f. The Outcome that comes back holds the status and a map of
// changed destination pixels, which the tests compare with hand-worked blocks before comparing
// sample bytes with the source.
const QuadWarp kQuadW[8] = {
    quad_warp<Kvr8u>(kvriWarpAffineQuad_8u_C1R),    quad_warp<Kvr8u>(kvriWarpAffineQuad_8u_C3R),
    quad_warp<Kvr8u>(kvriWarpAffineQuad_8u_AC4R),   quad_warp_p3<Kvr8u>(kvriWarpAffineQuad_8u_P3R),
    quad_warp<Kvr32f>(kvriWarpAffineQuad_32f_C1R),  quad_warp<Kvr32f>(kvriWarpAffineQuad_32f_C3R),
    quad_warp<Kvr32f>(kvriWarpAffineQuad_32f_AC4R), quad_warp_p3<Kvr32f>(kvriWarpAffineQuad_32f_P3R),
};

TEST(WarpAffineQuad, CheckOrder) {
  // Rows that carry two faults pin the order of the checks, since the status shows which one was
  // met first. A zero source height with a degenerate quadrangle must give -6, not -58, and a bad
  // quadrangle with srcRoi.x at 50 must give -58, not the 0 of an origin outside.
  const StatusRow rows[] = {
      {"null source quadrangle", with([](Call& c) { c.nullMap = true; c.srcRoi.width = 0; }), -8},
      {"null destination quadrangle", with([](Call& c) { c.nullMap2 = true; }), -8},
      {"size before a bad quadrangle", with([](Call& c) { c.srcSize.height = 0; c.srcQuad[1][0] = 0; }), -6},
      {"method before a bad quadrangle", with([](Call& c) { c.interpolation = 5; c.srcQuad[1][0] = 0; }), -22},
      {"degenerate source", with([](Call& c) { c.srcQuad[1][0] = 0; c.srcQuad[1][1] = 0; }), -58},
      {"non-convex destination", with([](Call& c) { set4(c.dstQuad, {5, 5, 15, 5, 7, 7, 5, 15}); }), -58},
      {"crossed destination", with([](Call& c) { set4(c.dstQuad, {5, 5, 15, 15, 15, 5, 5, 15}); }), -58},
      {"fourth vertex 1e-6 off in x", with([](Call& c) { c.dstQuad[3][0] += 1e-6; }), -58},
      {"fourth vertex 2e-7 off in y", with([](Call& c) { c.dstQuad[3][1] += 2e-7; }), -58},
      {"bad quadrangle before the origin outside", with([](Call& c) { c.dstQuad[3][1] += 1; c.srcRoi.x = 50; }), -58},
      {"origin outside", with([](Call& c) { c.srcRoi.x = 50; }), 0},
      {"source quadrangle outside the rectangle", with([](Call& c) { c.srcRoi = KvriRect{20, 20, 10, 10}; }), 1},
      {"mapped part misses dstRoi", with([](Call& c) { c.dstRoi = KvriRect{30, 30, 10, 10}; }), 1},
      {"misses dstRoi, whole pair", with([](Call& c) { c.dstRoi = KvriRect{30, 30, 10, 10}; c.srcRoi.width = 11; }),
       1},
  };
  std::mt19937 rng(1);
  check_statuses(kQuadW, rows, [&](WImage& src) { src.fill_random(rng); }, [](const Lay& l, WImage& src, WImage& dst) {
    Call close;
    // Together with the refused 2e-7 row above, this brackets the tolerance from below.
    close.dstQuad[3][0] += 5e-8;  // within the tolerance
    EXPECT_EQ(run(kQuadW[l.code], l, close, src, dst).status, 0) << l.name;
  });
}

// The two paths and their spans; on the whole-pair path the kernel gets (1, 0, -5, 0, 1, -5) (or
// (-1, 0, 15, 0, 1, -5) mirrored), so every method copies source pixels exactly.
TEST(WarpAffineQuad, PathsAndMaps) {
  struct Row {
    const char* what;
    std::initializer_list<double> dstQuad;
    KvriRect srcRoi;
    Written w;
    bool mirrored;
  };
  // Whether a vertex is inside counts the last pixel of srcRoi. Width 11 covers columns 0..10 and
  // still holds the source quadrangle, while width 10 ends at column 9 and forces clipping.
  // Columns 0..9 then land on 5..14, or on 15 down to 6 when mirrored.
  const Row rows[] = {
      {"whole pair", {5, 5, 15, 5, 15, 15, 5, 15}, {0, 0, 50, 40}, block(5, 15, 5, 15), false},
      {"whole pair mirrored", {15, 5, 5, 5, 5, 15, 15, 15}, {0, 0, 50, 40}, block(5, 15, 5, 15), true},
      {"bounds included", {5, 5, 15, 5, 15, 15, 5, 15}, {0, 0, 11, 11}, block(5, 15, 5, 15), false},
      {"clipped polygon", {5, 5, 15, 5, 15, 15, 5, 15}, {0, 0, 10, 11}, block(5, 14, 5, 15), false},
      {"clipped polygon mirrored", {15, 5, 5, 5, 5, 15, 15, 15}, {0, 0, 10, 11}, block(6, 15, 5, 15), true},
  };
  std::mt19937 rng(2);
  for (const Lay& l : kLays)
    for (int m : kMethods)
      for (const Row& r : rows) {
        WImage src(l, 50, 40), dst(l, 60, 60);
        src.fill_random(rng, 0, 100);
        // Bytes are kept below 100 because a written sample equal to the fill byte 0xA5 (165)
        // would look untouched in the changed map.
        if (l.bytes == 1)
          for (int p = 0; p < l.planes; ++p)
            for (size_t i = 0; i < src.bytes(); ++i) src.plane(p)[i] %= 100;
        dst.fill_byte(0xA5);
        Call k;
        set4(k.dstQuad, r.dstQuad);
        k.srcRoi = r.srcRoi;
        k.interpolation = m;
        const Outcome got = run(kQuadW[l.code], l, k, src, dst);
        ASSERT_EQ(got.status, 0) << l.name << ": " << r.what;
        EXPECT_EQ(got.changed, mask_of(r.w, 60, 60)) << l.name << " " << m << ": " << r.what;
        EXPECT_TRUE(got.alphaIntact);
        for (size_t row = 0; row < r.w.rows.size(); ++row)
          for (int x = r.w.rows[row].first; x <= r.w.rows[row].second; ++x) {
            // Inverse of the map in use: destination column 6 reads source column 1, or column 9
            // when mirrored.
            const int y = r.w.yStart + int(row), sx = r.mirrored ? 15 - x : x - 5, sy = y - 5;
            for (int c = 0; c < l.used * l.planes; ++c)
              ASSERT_EQ(std::memcmp(dst.at(x, y, c), src.at(sx, sy, c), l.bytes), 0)
                  << l.name << " " << m << ": " << r.what << " at " << x << "," << y;
          }
      }
}

// Smoothing runs on the whole-pair path only.
TEST(WarpAffineQuad, SmoothingOnTheWholePairOnly) {
  const Lay& l = kLays[0];
  std::mt19937 rng(3);
  for (int width : {30, 12}) {  // 30: every vertex inside; 12: the clipped polygon path
    WImage src(l, 30, 30), a(l, 40, 40), b(l, 40, 40);
    src.fill_random(rng);
    a.fill_byte(0), b.fill_byte(0);
    Call k;
    k.srcSize = src.size();
    k.srcRoi = KvriRect{0, 0, width, 30};
    k.dstRoi = KvriRect{0, 0, 40, 40};
    set4(k.srcQuad, {2, 2, 20, 2, 20, 20, 2, 20});
    // The fourth vertex must stay first + third - second, or the call is refused: 10 + 19.2 - 26.6
    // = 2.6 and 3.3 + 27.3 - 10.7 = 19.9.
    set4(k.dstQuad, {10, 3.3, 26.6, 10.7, 19.2, 27.3, 2.6, 19.9});  // a rotated, scaled square
    ASSERT_EQ(run(kQuadW[0], l, k, src, a).status, 0);
    // The second call differs from the first by this flag alone, and both images start at zero, so
    // any difference between the snapshots comes from smoothing.
    k.interpolation |= kvrInterSmoothEdge;
    ASSERT_EQ(run(kQuadW[0], l, k, src, b).status, 0);
    if (width == 30) EXPECT_NE(a.snapshot(), b.snapshot());
    else EXPECT_EQ(a.snapshot(), b.snapshot());
  }
}

// A source one pixel wide: cubic falls back to nearest, and the clipped polygon (a segment on
// column 0) maps onto column 5.
TEST(WarpAffineQuad, OnePixelWideSource) {
  for (const Lay& l : kLays) {
    WImage src(l, 1, 40), dst(l, 60, 60);
    std::mt19937 rng(4);
    src.fill_random(rng);
    dst.fill_byte(0xA5);
    Call k = on_whole(src);
    // The quadrangle needs some width, as a degenerate one is refused. Its right side at 0.5 lies
    // beyond the only column, 0, so the clipped path is taken; rows 0..10 map onto 5..15.
    set4(k.srcQuad, {0, 0, 0.5, 0, 0.5, 10, 0, 10});
    k.interpolation = kvrInterCubic;
    const Outcome got = run(kQuadW[l.code], l, k, src, dst);
    ASSERT_EQ(got.status, 0) << l.name;
    EXPECT_EQ(got.changed, mask_of(block(5, 5, 5, 15), 60, 60)) << l.name;
    for (int y = 5; y <= 15; ++y)
      for (int c = 0; c < l.used * l.planes; ++c) EXPECT_EQ(std::memcmp(dst.at(5, y, c), src.at(0, y - 5, c), l.bytes), 0);
  }
}

}  // namespace
