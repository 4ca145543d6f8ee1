// tests/kvri/stats/Histogram_test.cpp: kvriHistogramRange_*, kvriHistogramEven_*
// (kvri/stats/Histogram.cpp): every counting method against one model of the interval rule,
// the method choice, the level cases, even levels, allocation failure and the check order.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvri/stats/histogram.h"
#include "support/image.h"
#include "tests/kvrs/frame/aligned_block.h"

using kvr::HistMethod;
using kvrtest::Image;

namespace {

// The interval rule, independently: counter k counts L[k] <= v < L[k+1] over channel c.
template <class T, class Lv> std::vector<int> model(const Image<T>& im, int c, const std::vector<Lv>& L) {
  // There is one counter fewer than levels, so L must not be empty: the unsigned size() - 1 would
  // wrap.
  std::vector<int> h(L.size() - 1, 0);
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      // Pixels and levels of the types used here (8u, 16s, 32f, 32s) convert to double exactly, so
      // the comparisons below do not round. A NaN pixel fails both of them and is counted nowhere.
      const double v = double(im.get(x, y, c));
      // The loop goes on after a hit because levels that do not increase can make intervals
      // overlap: with {0, 10, 5, 20} the value 7 counts in intervals 0 and 2. A pair that is equal
      // or decreasing can hold no value, so its counter stays 0.
      for (size_t k = 0; k + 1 < L.size(); ++k)
        if (double(L[k]) <= v && v < double(L[k + 1])) ++h[k];
    }
  return h;
}

// A repeatable pseudo-random word for each position, so that a failure recurs with the same
// pixels. The added 11 and 3 keep row 0 and channel 0 from contributing a plain zero. The
// arithmetic is unsigned and wraps by design.
uint32_t mix(int x, int y, int c) {
  uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y + 11) * 40503u ^ uint32_t(c + 3) * 2246822519u;
  h ^= h >> 15;
  return h * 0x9E3779B1u;
}
// The top 16 bits give 0..65535, and taking off 32768 spreads them over the whole 16s range,
// -32768..32767. The cast to int32_t comes first so that the subtraction can go negative.
Kvr16s px16(int x, int y, int c) { return Kvr16s(int32_t(mix(x, y, c) >> 16) - 32768); }
Kvr32f px32(int x, int y, int c) {
  const uint32_t h = mix(x, y, c);
  // The special values come first, NaN before -0.0, so a word divisible by both 29 and 31 gives
  // NaN.
  if (h % 29 == 0) return std::numeric_limits<float>::quiet_NaN();
  if (h % 31 == 0) return -0.0f;
  // After the shift the word is below 2^24, so the cast stays non-negative and the remainder is
  // 0..1999. The samples run from 0 to about 285.57 in sevenths, which lets some of them fall
  // exactly on a level such as 1/7.
  return float(int32_t(h >> 8) % 2000) / 7.0f;
}

// layout: 1, 3, -4 (AC4), 4.
int used_of(int layout) { return layout == 1 ? 1 : layout == 4 ? 4 : 3; }
// Layouts -4 and 4 both store four channels and differ only in how many are counted: three for -4,
// four for 4.
int ch_of(int layout) { return layout == 1 ? 1 : layout == 3 ? 3 : 4; }

// Runs the counting methods one at a time through count_with, whichever the chooser would take,
// and compares each counted channel with the model. levels must hold at least one list per counted
// channel; extra lists are ignored.
template <class T, class Lv, class Px>
void every_method(int layout, const std::vector<std::vector<Lv>>& levels, bool increasing, Px px) {
  const int used = used_of(layout);
  Image<T> im(23, 9, ch_of(layout), 6, 2);
  // Only the counted channels are filled, so for layout -4 the alpha samples do not come from px.
  im.fill(px, used);
  const HistMethod all[] = {HistMethod::Table, HistMethod::FS, HistMethod::BS, HistMethod::BH};
  for (HistMethod m : all) {
    // FS and BS run only on increasing levels. The choices expected in MethodChoice agree: with
    // levels that do not increase they are BH or Table.
    if (!increasing && (m == HistMethod::FS || m == HistMethod::BS)) continue;
    // The braces select the size constructor here, since a size_t does not convert implicitly to a
    // vector: this makes one empty histogram per counted channel.
    std::vector<std::vector<Kvr32s>> hist{size_t(used)};
    std::vector<Kvr32s*> H;
    std::vector<const Lv*> L;
    std::vector<int> n;
    for (int c = 0; c < used; ++c) {
      // The counters start at 12345 so that a method that adds to old contents, or leaves a
      // counter unwritten, differs from the model. The pointer is taken after assign, which may
      // allocate.
      hist[size_t(c)].assign(levels[size_t(c)].size() - 1, 12345);
      H.push_back(hist[size_t(c)].data());
      L.push_back(levels[size_t(c)].data());
      // n is the number of levels, one more than the number of counters.
      n.push_back(int(levels[size_t(c)].size()));
    }
    ASSERT_EQ(kvr::count_with(m, layout, im.roi(), im.step(), KvriSize{im.width(), im.height()}, H.data(), L.data(), n.data()),
              kvrStatusOk);
    for (int c = 0; c < used; ++c) EXPECT_EQ(hist[size_t(c)], model(im, c, levels[size_t(c)])) << "method " << int(m) << " layout " << layout << " ch " << c;
  }
}

TEST(HistogramRange, EveryMethodGivesTheIntervalCounts) {
  // The outer levels lie beyond the 16s range, so each pixel is counted exactly once; 32767 falls
  // in [32767, 40000).
  const std::vector<Kvr32s> inc16 = {-40000, -30000, -1, 0, 1, 2, 500, 20000, 32767, 40000};
  // Overlapping, equal and decreasing pairs together: 7000 counts in intervals 0, 2 and 5, while
  // intervals 1, 3 and 4 can hold nothing.
  const std::vector<Kvr32s> odd16 = {0, 10000, 5000, 20000, 20000, -3, 32767};
  // 1/7 is a value px32 can produce, which tests the closed lower bound. Samples of 1995/7 = 285
  // and above lie at or past the last level and count nowhere.
  const std::vector<Kvr32f> inc32 = {-1000.0f, -3.0f, 0.0f, 1.0f / 7, 2.0f, 100.0f, 285.0f};
  const std::vector<Kvr32f> odd32 = {0.0f, 100.0f, 50.0f, 200.0f, 200.0f};
  for (int layout : {1, 3, -4, 4}) {
    every_method<Kvr16s>(layout, std::vector<std::vector<Kvr32s>>(4, inc16), true, px16);
    // One channel whose levels do not increase is enough to rule out FS and BS for the whole call,
    // so lists of both kinds are mixed here.
    every_method<Kvr16s>(layout, std::vector<std::vector<Kvr32s>>{inc16, odd16, inc16, odd16}, false, px16);
    every_method<Kvr32f>(layout, std::vector<std::vector<Kvr32f>>(4, inc32), true, px32);
    every_method<Kvr32f>(layout, std::vector<std::vector<Kvr32f>>{odd32, inc32, odd32, inc32}, false, px32);
  }
}

// The exported forms agree with the model whatever they choose, across the selection table's
// areas (the table method from 112 x 112 up for few increasing levels).
TEST(HistogramRange, ExportedFormsMatchTheModel) {
  const std::vector<Kvr32s> lv = {-32768, -100, 0, 7, 100, 200, 255, 256, 32767};
  for (int side : {5, 112, 130}) {
    Image<Kvr8u> i8(side, side, 3);
    i8.fill([](int x, int y, int c) { return Kvr8u(mix(x, y, c) >> 24); });
    Image<Kvr16s> i16(side, side, 1);
    i16.fill(px16);
    std::vector<Kvr32s> h(lv.size() - 1), h0(lv.size() - 1), h1(lv.size() - 1), h2(lv.size() - 1);
    ASSERT_EQ(kvriHistogramRange_16s_C1R(i16.roi(), i16.step(), KvriSize{side, side}, h.data(), lv.data(), int(lv.size())), kvrStatusOk);
    EXPECT_EQ(h, model(i16, 0, lv)) << side;
    Kvr32s* H[3] = {h0.data(), h1.data(), h2.data()};
    const Kvr32s* L[3] = {lv.data(), lv.data(), lv.data()};
    int n[3] = {int(lv.size()), int(lv.size()), int(lv.size())};
    ASSERT_EQ(kvriHistogramRange_8u_C3R(i8.roi(), i8.step(), KvriSize{side, side}, H, L, n), kvrStatusOk);
    EXPECT_EQ(h0, model(i8, 0, lv));
    EXPECT_EQ(h2, model(i8, 2, lv));
  }
}

// The arguments are channels, whether the levels increase, the level count N and the pixel area.
// Neighbouring rows pin both sides of a line, and the limit itself stays on the lower side: at
// area 65536, N = 10 still gives FS and N = 11 gives Table.
TEST(HistogramRange, MethodChoice) {
  EXPECT_EQ(kvr::choose_16s(1, true, 30, 10000), HistMethod::BS);     // i = 0: no table; 30 > 26
  EXPECT_EQ(kvr::choose_16s(1, true, 26, 10000), HistMethod::FS);
  EXPECT_EQ(kvr::choose_16s(1, true, 8, 160000), HistMethod::Table);  // i = 9, limit 6
  EXPECT_EQ(kvr::choose_16s(1, true, 11, 65536), HistMethod::Table);  // i = 8, limit 10
  EXPECT_EQ(kvr::choose_16s(1, true, 10, 65536), HistMethod::FS);
  EXPECT_EQ(kvr::choose_16s(1, false, 442, 1024), HistMethod::BH);    // i = 1, limit 442
  EXPECT_EQ(kvr::choose_16s(1, false, 443, 1024), HistMethod::Table);
  EXPECT_EQ(kvr::choose_16s(1, false, 1000, 1023), HistMethod::BH);   // below every bound
  EXPECT_EQ(kvr::choose_16s(3, true, 26, 100), HistMethod::BS);       // 25 is the C3 line
  EXPECT_EQ(kvr::choose_16s(4, true, 15, 100), HistMethod::BS);       // 14 is the C4 line
  EXPECT_EQ(kvr::choose_16s(4, false, 11, 160000), HistMethod::Table);
  EXPECT_EQ(kvr::choose_32f(1, true, 75), HistMethod::BS);
  EXPECT_EQ(kvr::choose_32f(1, true, 74), HistMethod::FS);
  EXPECT_EQ(kvr::choose_32f(3, true, 57), HistMethod::BS);
  EXPECT_EQ(kvr::choose_32f(4, false, 2), HistMethod::BH);
  const int twenty[3] = {20, 20, 20}, c4[4] = {3, 4, 5, 9};
  // For three channels, 20, 20, 20 gives 19 although the average is 20, which is why the next test
  // speaks of N = 19 for 20 levels and 59 for 60. For four channels the sum 21 gives 21 / 4
  // rounded down, 5.
  EXPECT_EQ(kvr::level_count(3, twenty), 19);  // one less than the third of a multiple of 3
  EXPECT_EQ(kvr::level_count(4, c4), 5);
  const int huge[3] = {INT32_MAX, INT32_MAX, 2};  // the 32-bit products wrap, without UB
  (void)kvr::level_count(3, huge);
}

// The exported forms choose by the channels they count: AC4 counts three and takes the C3
// tables and lines (FS up to N = 25, the table above 10 levels from area 92416 with levels that
// do not increase, 32f BS above 56), not those of C4.
TEST(HistogramRange, LayoutChoosesByCountedChannels) {
  std::vector<Kvr32s> inc(20), odd(12);
  std::vector<Kvr32f> inc32(60);
  for (int i = 0; i < 20; ++i) inc[size_t(i)] = 100 * i;
  for (int i = 0; i < 12; ++i) odd[size_t(i)] = i == 11 ? 0 : 100 * i;  // the last pair decreases
  for (int i = 0; i < 60; ++i) inc32[size_t(i)] = float(i);
  struct Row { int layout; KvriSize roi; const std::vector<Kvr32s>* lv; HistMethod want; };
  // Area 100 keeps the table out, so the first rows separate FS from BS. Area 100000 is past
  // 92416, so the last rows separate Table from BH. The -4 rows must match the rows of layout 3,
  // not those of layout 4.
  const Row rows[] = {
      {3, {10, 10}, &inc, HistMethod::FS},       {-4, {10, 10}, &inc, HistMethod::FS},  // N = 19 <= 25
      {4, {10, 10}, &inc, HistMethod::BS},                                              // N = 20 > 14
      {3, {1000, 100}, &odd, HistMethod::Table}, {-4, {1000, 100}, &odd, HistMethod::Table},  // N = 11 > 10
      {4, {1000, 100}, &odd, HistMethod::BH},                                                // 12 <= 14
  };
  for (const Row& r : rows) {
    const Kvr32s* L[4] = {r.lv->data(), r.lv->data(), r.lv->data(), r.lv->data()};
    const int n[4] = {int(r.lv->size()), int(r.lv->size()), int(r.lv->size()), int(r.lv->size())};
    EXPECT_EQ(kvr::method_16s(r.layout, r.roi, L, n), r.want) << "layout " << r.layout;
  }
  const Kvr32f* F[4] = {inc32.data(), inc32.data(), inc32.data(), inc32.data()};
  const int n60[4] = {60, 60, 60, 60};
  // Sixty levels lie between the three-channel line of 56 and the lines of 62 and 74, so the same
  // input gives BS for three counted channels and FS for four or one.
  EXPECT_EQ(kvr::method_32f(3, F, n60), HistMethod::BS);   // N = 59 > 56
  EXPECT_EQ(kvr::method_32f(-4, F, n60), HistMethod::BS);
  EXPECT_EQ(kvr::method_32f(4, F, n60), HistMethod::FS);   // N = 60 <= 62
  EXPECT_EQ(kvr::method_32f(1, F, n60), HistMethod::FS);   // N = 60 <= 74
}

TEST(HistogramRange, LevelCases) {
  Image<Kvr8u> im(16, 16, 1);
  // Each byte value 0..255 occurs exactly once, so a counter equals the number of byte values
  // inside its interval.
  im.fill([](int x, int y, int) { return Kvr8u(16 * y + x); });
  const KvriSize roi{16, 16};
  auto run8 = [&](std::vector<Kvr32s> lv) {
    std::vector<Kvr32s> h(lv.size() - 1, -1);
    EXPECT_EQ(kvriHistogramRange_8u_C1R(im.roi(), im.step(), roi, h.data(), lv.data(), int(lv.size())), kvrStatusOk);
    return h;
  };
  EXPECT_EQ(run8({-5, 300}), std::vector<Kvr32s>{256});
  EXPECT_EQ(run8({0, 10, 5, 20}), (std::vector<Kvr32s>{10, 0, 15}));  // 7 lies in intervals 0 and 2
  EXPECT_EQ(run8({3, 3, 4}), (std::vector<Kvr32s>{0, 1}));
  EXPECT_EQ(run8({0, 255}), std::vector<Kvr32s>{255});  // the last level counts nowhere
  Image<Kvr16s> i16(3, 1, 1);
  i16.fill([](int x, int, int) { return Kvr16s(x == 0 ? -32768 : x == 1 ? 7 : 32767); });
  // The pixels are -32768, 7 and 32767. wide takes in all three; with odd only 7 counts, once in
  // interval 0 and once in interval 2.
  const Kvr32s wide[2] = {-40000, 40000}, odd[4] = {0, 10, 5, 20};
  Kvr32s h[3] = {-1, -1, -1};
  ASSERT_EQ(kvriHistogramRange_16s_C1R(i16.roi(), i16.step(), KvriSize{3, 1}, h, wide, 2), kvrStatusOk);
  EXPECT_EQ(h[0], 3);
  ASSERT_EQ(kvriHistogramRange_16s_C1R(i16.roi(), i16.step(), KvriSize{3, 1}, h, odd, 4), kvrStatusOk);
  EXPECT_EQ(h[0], 1);
  EXPECT_EQ(h[1], 0);
  EXPECT_EQ(h[2], 1);
  // 32f: NaN counts nowhere, -0.0 in an interval starting at 0.
  const Kvr32f f[4] = {-0.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f, 1.0f};
  // -0.0 and 0.5 fall in [0, 0.75), which gives 2. The sample 1.0 equals the last level, so the
  // second interval stays at 0.
  const Kvr32f fl[3] = {0.0f, 0.75f, 1.0f};
  Kvr32s hf[2] = {-1, -1};
  ASSERT_EQ(kvriHistogramRange_32f_C1R(f, 16, KvriSize{4, 1}, hf, fl, 3), kvrStatusOk);
  EXPECT_EQ(hf[0], 2);
  EXPECT_EQ(hf[1], 0);
}

TEST(HistogramRange, ChecksInOrderAndWriteNothing) {
  Image<Kvr16s> im(4, 2, 3);
  Kvr32s a[4] = {7, 7, 7, 7}, b[4] = {7, 7, 7, 7};
  const Kvr32s lv[3] = {0, 1, 2};
  Kvr32s* H[3] = {a, nullptr, b};
  const Kvr32s* L[3] = {lv, lv, lv};
  int n1[3] = {1, 3, 3}, n3[3] = {3, 3, 3};
  // Several arguments are wrong at once, so the status shows which check comes first. In the
  // three-channel form a short level list wins over the null histogram, and both win over the bad
  // size and step.
  EXPECT_EQ(kvriHistogramRange_16s_C3R(im.roi(), 0, KvriSize{0, 0}, H, L, n1), kvrStatusTooFewHistogramLevels);
  EXPECT_EQ(kvriHistogramRange_16s_C3R(im.roi(), 0, KvriSize{0, 0}, H, L, n3), kvrStatusNullPointer);
  Kvr32s* H0[3] = {nullptr, a, b};
  EXPECT_EQ(kvriHistogramRange_16s_C3R(im.roi(), 0, KvriSize{0, 0}, H0, L, n3), kvrStatusNullPointer);
  // Channels 1 and 2 may share b because the calls that use Hok all fail before counting.
  Kvr32s* Hok[3] = {a, b, b};
  EXPECT_EQ(kvriHistogramRange_16s_C3R(im.roi(), 0, KvriSize{0, 0}, Hok, L, n3), kvrStatusBadSize);
  EXPECT_EQ(kvriHistogramRange_16s_C3R(im.roi(), 0, KvriSize{4, 2}, Hok, L, n3), kvrStatusBadStep);
  // 24 bytes is a valid step (4 pixels of 3 channels of 2 bytes), so the null level array is the
  // only fault left.
  EXPECT_EQ(kvriHistogramRange_16s_C3R(im.roi(), 24, KvriSize{4, 2}, Hok, nullptr, n3), kvrStatusNullPointer);
  // The one-channel form has another order: size, then step, and only then the level count, which
  // is 1 in all three calls.
  EXPECT_EQ(kvriHistogramRange_8u_C1R(reinterpret_cast<const Kvr8u*>(im.roi()), 0, KvriSize{0, 1}, a, lv, 1), kvrStatusBadSize);
  EXPECT_EQ(kvriHistogramRange_8u_C1R(reinterpret_cast<const Kvr8u*>(im.roi()), 0, KvriSize{4, 1}, a, lv, 1), kvrStatusBadStep);
  EXPECT_EQ(kvriHistogramRange_8u_C1R(reinterpret_cast<const Kvr8u*>(im.roi()), 8, KvriSize{4, 1}, a, lv, 1), kvrStatusTooFewHistogramLevels);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i] + b[i], 14);
}

#if !defined(__SANITIZE_ADDRESS__)
// The table method's block cannot be had: -9, every histogram zero; the levels of an even
// form are written first.
TEST(HistogramRange, TableAllocationFailure) {
  // Area 160000 with 8 increasing levels selects the table method, as MethodChoice expects, so the
  // call needs the block that cannot be had.
  Image<Kvr16s> im(400, 400, 1);
  im.fill(px16);
  const Kvr32s lv[8] = {-30000, -20000, -10000, 0, 10000, 20000, 30000, 32767};
  Kvr32s h[7] = {5, 5, 5, 5, 5, 5, 5}, levels[8] = {};
  // AC4 takes the three-channel table: at area 100000 twelve levels that do not increase
  // (N = 11 > 10) go to the table method.
  Image<Kvr16s> a4(1000, 100, 4);
  a4.fill(px16);
  const Kvr32s odd[12] = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 0};
  Kvr32s ha[3][11];
  for (auto& row : ha)
    for (Kvr32s& v : row) v = 5;
  Kvr32s* HA[3] = {ha[0], ha[1], ha[2]};
  const Kvr32s* LA[3] = {odd, odd, odd};
  int nA[3] = {12, 12, 12};
  // The statuses are kept in locals so that they are compared only after tight has gone out of
  // scope.
  KvrStatus s, se, sa;
  {
    malloc_trim(0);  // free heap space from earlier tables would serve the request
    kvrtest::TightHeap tight(4096);
    ASSERT_TRUE(tight.ok());
    s = kvriHistogramRange_16s_C1R(im.roi(), im.step(), KvriSize{400, 400}, h, lv, 8);
    // 30001 does not divide evenly into 7 intervals, so the even form counts through the range
    // form and reaches the same table allocation.
    se = kvriHistogramEven_16s_C1R(im.roi(), im.step(), KvriSize{400, 400}, h, levels, 8, 0, 30001);
    sa = kvriHistogramRange_16s_AC4R(a4.roi(), a4.step(), KvriSize{1000, 100}, HA, LA, nA);
  }
  EXPECT_EQ(s, kvrStatusOutOfMemory);
  EXPECT_EQ(se, kvrStatusOutOfMemory);
  EXPECT_EQ(sa, kvrStatusOutOfMemory);
  for (auto& row : ha)
    for (Kvr32s v : row) EXPECT_EQ(v, 0);
  for (Kvr32s v : h) EXPECT_EQ(v, 0);
  EXPECT_EQ(levels[7], 30001);
  EXPECT_EQ(levels[1], 4286);  // 30001 = 7 * 4285 + 6: the first six intervals are one longer
}
#endif

TEST(HistogramEven, LevelTable) {
  struct Row { Kvr32s lo, up; int n; std::vector<Kvr32s> levels; };
  // The remainder is spread one unit at a time over the first intervals: 10 over 3 intervals gives
  // lengths 4, 3, 3. A falling span does the same with the sign turned: 10 down to 8 gives steps
  // -1, -1, 0.
  const Row rows[] = {{0, 10, 4, {0, 4, 7, 10}},     {0, -10, 4, {0, -4, -7, -10}}, {-7, 0, 3, {-7, -3, 0}},
                      {10, 8, 4, {10, 9, 8, 8}},     {5, 5, 3, {5, 5, 5}}};
  Image<Kvr8u> im(3, 2, 1);
  for (const Row& r : rows) {
    std::vector<Kvr32s> lv(size_t(r.n), -99), h(size_t(r.n - 1), -99);
    ASSERT_EQ(kvriHistogramEven_8u_C1R(im.roi(), im.step(), KvriSize{3, 2}, h.data(), lv.data(), r.n, r.lo, r.up), kvrStatusOk);
    EXPECT_EQ(lv, r.levels);
    // With falling or equal bounds no interval can hold a value, so the counters must be 0
    // whatever the pixels are. The image is not filled, so the rising rows check only the levels.
    if (r.up <= r.lo) {
      for (Kvr32s v : h) EXPECT_EQ(v, 0);
    }
  }
}

TEST(HistogramEven, DirectIndexAndRangeAgree) {
  Image<Kvr16s> im(7, 1, 1);
  im.fill([](int x, int, int) { return Kvr16s(x - 6); });  // -6 .. 0
  Kvr32s h[3], lv[4];
  // The span 6 divides into 3 intervals of 2, so the direct index is used, with levels -6, -4, -2,
  // 0. Pixel 0 equals the upper bound and is left out: 6 of the 7 pixels count.
  ASSERT_EQ(kvriHistogramEven_16s_C1R(im.roi(), im.step(), KvriSize{7, 1}, h, lv, 4, -6, 0), kvrStatusOk);
  EXPECT_EQ(h[0], 2);
  EXPECT_EQ(h[1], 2);
  EXPECT_EQ(h[2], 2);
  // Only channel 1 has a remainder: all three channels count through the range form, with the
  // counts of the interval rule.
  Image<Kvr16s> c3(40, 5, 3);
  c3.fill(px16);
  Kvr32s h0[4], h1[3], h2[4], l0[5], l1[4], l2[5];
  Kvr32s* H[3] = {h0, h1, h2};
  Kvr32s* L[3] = {l0, l1, l2};
  int n[3] = {5, 4, 5};
  // The spans are 65536 over 4 intervals, 100 over 3 (remainder 1) and 32000 over 4. The upper
  // bound 32768 is one past the 16s range, so 32767 still counts in channel 0.
  Kvr32s lo[3] = {-32768, -100, 0}, up[3] = {32768, 0, 32000};
  ASSERT_EQ(kvriHistogramEven_16s_C3R(c3.roi(), c3.step(), KvriSize{40, 5}, H, L, n, lo, up), kvrStatusOk);
  // The model reads the levels the call wrote, so this checks the counts against those levels and
  // not the levels themselves.
  EXPECT_EQ(std::vector<Kvr32s>(h0, h0 + 4), model(c3, 0, std::vector<Kvr32s>(l0, l0 + 5)));
  EXPECT_EQ(std::vector<Kvr32s>(h1, h1 + 3), model(c3, 1, std::vector<Kvr32s>(l1, l1 + 4)));
  EXPECT_EQ(std::vector<Kvr32s>(h2, h2 + 4), model(c3, 2, std::vector<Kvr32s>(l2, l2 + 5)));
  // A span beyond 32 bits: the direct index stays inside the histogram.
  Kvr32s hw[1] = {-1}, lw[2];
  // The span is 2^32 - 1, too large for a signed 32-bit difference. With a single interval all
  // seven pixels belong in counter 0.
  ASSERT_EQ(kvriHistogramEven_16s_C1R(im.roi(), im.step(), KvriSize{7, 1}, hw, lw, 2, INT32_MIN, INT32_MAX), kvrStatusOk);
  EXPECT_EQ(hw[0], 7);
}

TEST(HistogramEven, EightBitEveryValue) {
  Image<Kvr8u> im(256, 3, 1);
  im.fill([](int x, int, int) { return Kvr8u(x); });
  std::vector<Kvr32s> h(256), lv(257);
  // 257 levels from 0 to 256 make 256 intervals of length 1; the top level has to be 256 for the
  // value 255 to count. Each value occurs once in each of the 3 rows, hence 3 per counter.
  ASSERT_EQ(kvriHistogramEven_8u_C1R(im.roi(), im.step(), KvriSize{256, 3}, h.data(), lv.data(), 257, 0, 256), kvrStatusOk);
  for (int k = 0; k < 256; ++k) {
    EXPECT_EQ(lv[size_t(k)], k);
    EXPECT_EQ(h[size_t(k)], 3);
  }
  EXPECT_EQ(kvriHistogramEven_8u_C1R(im.roi(), im.step(), KvriSize{256, 3}, h.data(), lv.data(), 1, 0, 256), kvrStatusTooFewHistogramLevels);
  Kvr32s* H[3] = {h.data(), h.data(), h.data()};
  Kvr32s* L[3] = {lv.data(), lv.data(), lv.data()};
  int n[3] = {3, 3, 3};
  Kvr32s lo[3] = {0, 0, 0};
  // The one-channel image is passed as three-channel: 85 pixels take 255 of the 256 bytes in a
  // row, so the size and step are valid and only the null upper bounds are at fault.
  EXPECT_EQ(kvriHistogramEven_8u_C3R(im.roi(), im.step(), KvriSize{85, 3}, H, L, n, lo, nullptr), kvrStatusNullPointer);
}

}  // namespace
