// tests/kvri/filters/Filter_test.cpp: kvriFilter32f_8u_*, kvriFilter32f_16s_*, kvriFilter_32f_*
// (kvri/filters/Filter.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "kernel_model.h"
#include "kvri.h"
#include "kvri/filters/kernel_filters.h"
#include "support/bordered.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/offsets.h"

using kvrtest::Bordered;
using kvrtest::GuardPage;
using kvrtest::Image;
using kvrtest::filt::Win;

namespace {

template <class T> using Fn = KvrStatus (*)(const T*, int, T*, int, KvriSize, const Kvr32f*, KvriSize, KvriPoint);
template <class T> struct Case {
  const char* name;
  Fn<T> fn;
  int P, C;
};
const Case<Kvr8u> k8u[] = {{"kvriFilter32f_8u_C1R", kvriFilter32f_8u_C1R, 1, 1},
                           {"kvriFilter32f_8u_C3R", kvriFilter32f_8u_C3R, 3, 3},
                           {"kvriFilter32f_8u_AC4R", kvriFilter32f_8u_AC4R, 4, 3},
                           {"kvriFilter32f_8u_C4R", kvriFilter32f_8u_C4R, 4, 4}};
const Case<Kvr16s> k16s[] = {{"kvriFilter32f_16s_C1R", kvriFilter32f_16s_C1R, 1, 1},
                             {"kvriFilter32f_16s_C3R", kvriFilter32f_16s_C3R, 3, 3},
                             {"kvriFilter32f_16s_AC4R", kvriFilter32f_16s_AC4R, 4, 3},
                             {"kvriFilter32f_16s_C4R", kvriFilter32f_16s_C4R, 4, 4}};
const Case<Kvr32f> k32f[] = {{"kvriFilter_32f_C1R", kvriFilter_32f_C1R, 1, 1},
                             {"kvriFilter_32f_C3R", kvriFilter_32f_C3R, 3, 3},
                             {"kvriFilter_32f_AC4R", kvriFilter_32f_AC4R, 4, 3},
                             {"kvriFilter_32f_C4R", kvriFilter_32f_C4R, 4, 4}};

template <class T> kvrtest::filt::Call<T> call_of(Fn<T> fn, const std::vector<float>& k, const Win& w) {
  return [fn, &k, w](const T* s, int ss, T* d, int ds, KvriSize roi) {
    return fn(s, ss, d, ds, roi, k.data(), {w.kw, w.kh}, {w.ax, w.ay});
  };
}

// Windows: the 1x1 and mirrored 2x1/1x2 kernels with both anchors, squares with the anchor at
// either corner, in the middle and outside the kernel, and rows of 6 and more (the single
// outputs' unrolled path).
const Win kWindows[] = {{1, 1, 0, 0}, {2, 1, 0, 0}, {2, 1, 1, 0}, {1, 2, 0, 0}, {1, 2, 0, 1}, {3, 3, 1, 1},
                        {3, 3, 0, 0}, {3, 3, 2, 2}, {3, 3, -1, 5}, {5, 3, 4, 0}, {6, 2, 2, 1}, {11, 1, 5, 0},
                        {7, 7, 3, 3}};
const int kWidths[] = {1, 3, 4, 5, 7, 13};

template <class T, size_t N> void against_model(const Case<T> (&cases)[N], bool specials) {
  uint32_t seed = 1;
  for (const Case<T>& cs : cases)
    for (const Win& w : kWindows)
      for (int width : kWidths) {
        std::mt19937 g(seed);
        const std::vector<float> k = kvrtest::filt::random_kernel(size_t(w.kw) * w.kh, g);
        const int height = 1 + int(seed % 3);
        EXPECT_TRUE(kvrtest::filt::matches_model<T>(width, height, cs.P, cs.C, w, call_of(cs.fn, k, w),
                                                    kvrtest::filt::kernel_model<T>(k, w), seed++, specials))
            << cs.name << " kernel " << w.kw << "x" << w.kh << " anchor (" << w.ax << ", " << w.ay << ") width "
            << width;
      }
}

// Every output equals the sequential extended sum of its window, converted once: every type,
// layout, window and width (grouped C1 outputs and single ones alike).
TEST(Filter, MatchesSequentialSum) {
  against_model(k8u, false);
  against_model(k16s, false);
  against_model(k32f, true);
}

// The caller's rounding and precision govern the sums and the conversion; the word is kept.
TEST(Filter, FollowsCallersControlWord) {
  for (unsigned cw : {kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwPrec24, kvrtest::kCwPrec53}) {
    kvrtest::WithCw fpu(cw);
    against_model(k8u, false);
    against_model(k32f, true);
    EXPECT_TRUE(fpu.unchanged()) << std::hex << cw;
  }
  // {1, 1, 1} on {2^24, 1, 1}: 2^24 + 2 with 64-bit sums, 2^24 with 24-bit ones.
  const float src[3] = {16777216.0f, 1.0f, 1.0f}, k[3] = {1, 1, 1};
  float d = 0;
  ASSERT_EQ(kvriFilter_32f_C1R(src, 12, &d, 4, {1, 1}, k, {3, 1}, {2, 0}), kvrStatusOk);
  EXPECT_EQ(d, 16777218.0f);
  {
    kvrtest::WithCw fpu(kvrtest::kCwPrec24);
    ASSERT_EQ(kvriFilter_32f_C1R(src, 12, &d, 4, {1, 1}, k, {3, 1}, {2, 0}), kvrStatusOk);
    EXPECT_TRUE(fpu.unchanged());
  }
  EXPECT_EQ(d, 16777216.0f);
}

// On x86_64 the 8u and 16s sums run on SSE2 lanes (singles or doubles) where they are exact;
// the x87 engine gives the same bytes, at widths that split the lanes' chunks and blocks, for
// kernels of small integers (single lanes), of full single significands (double lanes) and of
// values too far apart to be exact (the x87 engine itself), under each rounding mode.
template <class T, class L> void lanes_against_x87(int P, std::mt19937& g) {
  for (unsigned rc : {0x0000u, 0x0400u, 0x0800u, 0x0C00u})
    for (const Win& w : {Win{3, 3, 1, 1}, Win{5, 2, 0, 1}, Win{1, 7, 0, 6}, Win{9, 9, 4, 4}})
      for (int kind = 0; kind < 3; ++kind) {
        std::vector<float> k = kvrtest::filt::random_kernel(size_t(w.kw) * w.kh, g);
        if (kind == 0)
          for (float& v : k) v = float(int(g() % 9) - 4);
        if (kind == 2) k[0] = 1e-30f;
        const int width = 300 + int(g() % 40), height = 3;
        Bordered<T> src(width, height, P, kvrtest::filt::margins(w));
        src.fill([&](int, int, int) { return kvrtest::filt::random_sample<T>(g, false); });
        Image<T> a(width, height, P), b(width, height, P);
        {
          kvrtest::WithCw fpu(0x037F | rc);
          kvr::filt::ownFilterRows_32f<T, L>(src.roi(), src.step(), a.roi(), a.step(), {width, height}, k.data(),
                                             kvr::filt::Window{w.kw, w.kh, w.ax, w.ay});
          EXPECT_TRUE(fpu.unchanged());
          kvr::filt::ownFilterRowsX87_32f<T, L>(src.roi(), src.step(), b.roi(), b.step(), {width, height}, k.data(),
                                                kvr::filt::Window{w.kw, w.kh, w.ax, w.ay});
        }
        EXPECT_TRUE(a.check(L::kUsed, [&](int x, int y, int c) { return b.get(x, y, c); }))
            << P << " kernel kind " << kind << " rc " << rc << " " << w.kw << "x" << w.kh;
      }
}
TEST(Filter, LanesGiveTheX87Bytes) {
  std::mt19937 g(21);
  lanes_against_x87<Kvr8u, kvr::C1>(1, g);
  lanes_against_x87<Kvr8u, kvr::C3>(3, g);
  lanes_against_x87<Kvr8u, kvr::AC4>(4, g);
  lanes_against_x87<Kvr16s, kvr::C1>(1, g);
  lanes_against_x87<Kvr16s, kvr::C4>(4, g);
  lanes_against_x87<Kvr16s, kvr::AC4>(4, g);
}

// The conversions at their edges (kernel {0.5, 0.5} and the like on two source pixels, anchor
// (1, 0), so the output is k[1] * src(0) + k[0] * src(1)).
TEST(Filter, ConvertsAtTheEdges) {
  struct Row8u { float k0, k1; Kvr8u a, b, want; };
  const Row8u rows8u[] = {{0.5f, 0.5f, 253, 254, 254},  // 253.5: ties to even
                          {0.5f, 0.5f, 254, 255, 254},  // 254.5
                          {0.2f, 1.0f, 255, 1, 255},    // 255.2
                          {-0.4f, 0.0f, 0, 1, 0},       // -0.4
                          {NAN, 0.0f, 0, 7, 255},       // NaN stores 255
                          {2.0f, 2.0f, 100, 100, 255}};
  for (const Row8u& r : rows8u) {
    const float k[2] = {r.k0, r.k1};
    const Kvr8u src[2] = {r.a, r.b};
    Kvr8u d = 77;
    ASSERT_EQ(kvriFilter32f_8u_C1R(src, 2, &d, 1, {1, 1}, k, {2, 1}, {1, 0}), kvrStatusOk);
    EXPECT_EQ(d, r.want) << r.k0 << " " << r.k1 << " " << +r.a << " " << +r.b;
  }
  struct Row16s { float k0, k1; Kvr16s a, b, want; };
  const Row16s rows16s[] = {{0.5f, 0.5f, 32766, 32767, 32766},       // 32766.5
                            {0.6f, 1.0f, -32768, -1, -32768},        // -32768.6
                            {1.0f, 1.0f, 20000, 20000, 32767},       // 40000
                            {NAN, 1.0f, 1, 1, 32767},                // NaN stores 32767
                            {0.5f, 0.5f, -3, -2, -2}};               // -2.5: ties to even
  for (const Row16s& r : rows16s) {
    const float k[2] = {r.k0, r.k1};
    const Kvr16s src[2] = {r.a, r.b};
    Kvr16s d = 77;
    ASSERT_EQ(kvriFilter32f_16s_C1R(src, 4, &d, 2, {1, 1}, k, {2, 1}, {1, 0}), kvrStatusOk);
    EXPECT_EQ(d, r.want) << r.k0 << " " << r.k1 << " " << r.a << " " << r.b;
  }
  // The sum starts at +0.0: zero kernels on negative pixels give +0.0, not -0.0.
  const float zk[4] = {0.0f, 0.0f, -0.0f, 0.0f}, neg[4] = {-1.0f, -2.0f, 3.0f, -4.0f};
  float d = 1;
  ASSERT_EQ(kvriFilter_32f_C1R(neg, 16, &d, 4, {1, 1}, zk, {4, 1}, {3, 0}), kvrStatusOk);
  EXPECT_EQ(kvrtest::bits(d), 0u);
}

// The kernel is mirrored: {0, 1} with anchor 0 takes the left pixel, with anchor 1 the pixel
// itself; {1, 0} with anchor 0 the pixel itself, with anchor 1 the right one.
TEST(Filter, MirrorsTheKernel) {
  const Kvr8u src[5] = {10, 20, 30, 40, 50};
  struct Row { float k0, k1; int ax; Kvr8u want[3]; };
  const Row rows[] = {{0, 1, 0, {10, 20, 30}}, {0, 1, 1, {20, 30, 40}}, {1, 0, 0, {20, 30, 40}}, {1, 0, 1, {30, 40, 50}}};
  for (const Row& r : rows) {
    const float k[2] = {r.k0, r.k1};
    Kvr8u d[3] = {};
    ASSERT_EQ(kvriFilter32f_8u_C1R(src + 1, 5, d, 3, {3, 1}, k, {2, 1}, {r.ax, 0}), kvrStatusOk);
    EXPECT_EQ(std::vector<Kvr8u>(d, d + 3), std::vector<Kvr8u>(r.want, r.want + 3)) << r.k0 << r.k1 << r.ax;
  }
}

// 16s steps lose bit 0 and 32f steps bits 0-1: srcStep 7 reads rows 6 bytes apart, 10 reads
// them 8 bytes apart; the destination steps likewise.
TEST(Filter, RoundsStepsToWholeElements) {
  const float k[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  {
    std::vector<Kvr16s> src(3 * 4), d1(3 * 3, 0), d2(3 * 3, 0);
    for (size_t i = 0; i < src.size(); ++i) src[i] = Kvr16s(i * 7 - 20);
    ASSERT_EQ(kvriFilter32f_16s_C1R(src.data(), 6, d1.data(), 6, {2, 3}, k, {2, 2}, {1, 1}), kvrStatusOk);
    ASSERT_EQ(kvriFilter32f_16s_C1R(src.data(), 7, d2.data(), 7, {2, 3}, k, {2, 2}, {1, 1}), kvrStatusOk);
    EXPECT_EQ(d1, d2);
  }
  {
    std::vector<Kvr32f> src(2 * 4), d1(2 * 3, 0), d2(2 * 3, 0);
    for (size_t i = 0; i < src.size(); ++i) src[i] = float(i) * 0.5f - 1.0f;
    ASSERT_EQ(kvriFilter_32f_C1R(src.data(), 8, d1.data(), 8, {1, 3}, k, {2, 2}, {1, 1}), kvrStatusOk);
    ASSERT_EQ(kvriFilter_32f_C1R(src.data(), 10, d2.data(), 11, {1, 3}, k, {2, 2}, {1, 1}), kvrStatusOk);
    EXPECT_EQ(std::memcmp(d1.data(), d2.data(), d1.size() * 4), 0);
  }
}

// The read region: anchor (0, 0) reads kw - 1 columns left and kh - 1 rows above the ROI and
// nothing right of or below it, anchor (kw - 1, kh - 1) the reverse. The source is exactly that
// region, flush against a guard page at its end or at its start; AC4 regions end at the last
// pixel's colour samples.
template <class T, size_t N> void read_region(const Case<T> (&cases)[N]) {
  for (const Case<T>& cs : cases)
    for (const Win base : {Win{3, 3, 0, 0}, Win{4, 2, 0, 0}})
      for (int corner = 0; corner < 2; ++corner)
        for (GuardPage::Side side : {GuardPage::Side::End, GuardPage::Side::Start}) {
          const Win w{base.kw, base.kh, corner ? base.kw - 1 : 0, corner ? base.kh - 1 : 0};
          std::mt19937 g(7);
          const std::vector<float> k = kvrtest::filt::random_kernel(size_t(w.kw) * w.kh, g);
          const int width = 5, height = 3;
          Bordered<T> src(width, height, cs.P, kvrtest::filt::margins(w), side, 0, cs.C);
          src.fill([&](int, int, int) { return kvrtest::filt::random_sample<T>(g, false); });
          Image<T> dst(width, height, cs.P);
          ASSERT_EQ(cs.fn(src.roi(), src.step(), dst.roi(), dst.step(), {width, height}, k.data(), {w.kw, w.kh},
                          {w.ax, w.ay}),
                    kvrStatusOk);
          EXPECT_TRUE(dst.check(cs.C, [&](int x, int y, int c) {
            return kvrtest::filt::model_out<T>(kvrtest::filt::model_sum<T>(src, x, y, c, k, w));
          })) << cs.name << " anchor (" << w.ax << ", " << w.ay << ")";
        }
}
TEST(Filter, ReadsOnlyTheWindowRegion) {
  read_region(k8u);
  read_region(k16s);
  read_region(k32f);
}

// Checks: -8 pSrc, pDst, pKernel (before sizes), -6 ROI then kernel sizes (before steps), -14;
// nothing is written on failure; the anchor is never checked.
TEST(Filter, ChecksInOrder) {
  Kvr32f src[64] = {}, dst[4] = {1, 2, 3, 4};
  const float k[1] = {1};
  struct Row { const Kvr32f* s; int ss; Kvr32f* d; int ds; KvriSize roi; const float* k; KvriSize ks; KvrStatus want; };
  const Row rows[] = {{nullptr, 16, dst, 16, {0, 1}, k, {1, 1}, kvrStatusNullPointer},
                      {src, 16, nullptr, 16, {1, 1}, k, {1, 1}, kvrStatusNullPointer},
                      {src, 16, dst, 16, {1, 1}, nullptr, {1, 1}, kvrStatusNullPointer},
                      {src, 0, dst, 16, {0, 1}, k, {1, 1}, kvrStatusBadSize},
                      {src, 16, dst, 16, {1, 0}, k, {1, 1}, kvrStatusBadSize},
                      {src, 0, dst, 16, {1, 1}, k, {1, 0}, kvrStatusBadSize},
                      {src, 16, dst, 16, {1, 1}, k, {-1, 1}, kvrStatusBadSize},
                      {src, 0, dst, 16, {1, 1}, k, {1, 1}, kvrStatusBadStep},
                      {src, 16, dst, -4, {1, 1}, k, {1, 1}, kvrStatusBadStep}};
  for (const Row& r : rows) {
    EXPECT_EQ(kvriFilter_32f_C1R(r.s, r.ss, r.d, r.ds, r.roi, r.k, r.ks, {0, 0}), r.want);
    EXPECT_EQ(dst[0], 1.0f);
  }
  // An anchor far outside the kernel is accepted and only moves the window: 1x1 kernel {2}
  // with anchor (-3, -2) takes the pixel 3 left of and 2 rows above the output.
  Kvr8u big[8 * 8], out = 0;
  for (int i = 0; i < 64; ++i) big[i] = Kvr8u(i);
  const float two[1] = {2.0f};
  EXPECT_EQ(kvriFilter32f_8u_C1R(big + 8 * 5 + 6, 8, &out, 1, {1, 1}, two, {1, 1}, {-3, -2}), kvrStatusOk);
  EXPECT_EQ(out, 2 * (8 * 3 + 3));
}

// 16-bit images at odd addresses give the bytes of aligned ones, in the 2-D, row and column
// forms and the integer-kernel form that runs through them: samples are moved at any address.
TEST(Filter, Int16AtOddAddresses) {
  const int w = 10, h = 6;
  const Kvr32f k[12] = {0.5f, -1.25f, 2, 0.75f, 3, -0.5f, 1, 0.25f, -2, 1.5f, 0.125f, 1};
  const Kvr32s ki[6] = {1, -2, 3, 2, -1, 4};
  struct Shape {
    const char* name;
    int P, kw, kh, left, top;  // the kernel, and the footprint's columns and rows before the ROI
    std::function<KvrStatus(const Kvr16s*, int, Kvr16s*, int)> call;
  };
  const KvriSize roi{w, h};
  const Shape shapes[] = {
      {"Filter32f_16s_C1R", 1, 4, 3, 1, 1, [&](const Kvr16s* s, int ss, Kvr16s* d, int ds) { return kvriFilter32f_16s_C1R(s, ss, d, ds, roi, k, {4, 3}, {2, 1}); }},
      {"Filter32f_16s_C4R", 4, 4, 3, 1, 1, [&](const Kvr16s* s, int ss, Kvr16s* d, int ds) { return kvriFilter32f_16s_C4R(s, ss, d, ds, roi, k, {4, 3}, {2, 1}); }},
      {"FilterRow32f_16s_C3R", 3, 5, 1, 2, 0, [&](const Kvr16s* s, int ss, Kvr16s* d, int ds) { return kvriFilterRow32f_16s_C3R(s, ss, d, ds, roi, k, 5, 2); }},
      {"FilterColumn32f_16s_AC4R", 4, 1, 5, 0, 2, [&](const Kvr16s* s, int ss, Kvr16s* d, int ds) { return kvriFilterColumn32f_16s_AC4R(s, ss, d, ds, roi, k, 5, 2); }},
      {"Filter_16s_C1R", 1, 3, 2, 1, 0, [&](const Kvr16s* s, int ss, Kvr16s* d, int ds) { return kvriFilter_16s_C1R(s, ss, d, ds, roi, ki, {3, 2}, {1, 1}, 3); }}};
  for (const Shape& sh : shapes) {
    const int step = (w + sh.kw - 1) * sh.P * 2 + 4, dstep = w * sh.P * 2 + 2;
    const auto src = kvrtest::some_bytes(size_t(step) * (h + sh.kh - 1), 11);
    const auto dst = kvrtest::some_bytes(size_t(dstep) * h, 12);
    // The footprint: kw - 1 - ax columns and kh - 1 - ay rows before the ROI, ax and ay after it.
    const size_t origin = size_t(sh.top) * step + size_t(sh.left) * sh.P * 2;
    kvrtest::same_image_at_offset(sh.name, src, origin, dst, 1, [&](unsigned char* s, unsigned char* d) {
      return sh.call(reinterpret_cast<const Kvr16s*>(s), step, reinterpret_cast<Kvr16s*>(d), dstep);
    });
  }
}

}  // namespace
