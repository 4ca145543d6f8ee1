// tests/kvri/transforms/WT_test.cpp: the wavelet filter states against their formulas and the
// two-dimensional wavelet transform against its definitions (long double), the Haar example, the
// chunk boundary, checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "kvri.h"
#include "kvri/transforms/wt.h"
#include "support/guard.h"
#include "support/same_bits.h"

namespace {

// Drives wavelet filter states and the public forward and inverse transforms with seeded taps and
// samples, then compares their output with slow direct sums. Img owns a plane with a margin, so
// the library call and the reference sum can both index outside the region. The forward pass fills
// four bands, numbered 2 * horizontal filter + vertical filter, and the inverse part of the same
// test consumes those bands. A spec is initialised, asked for its work buffer size, used, and
// released through the function of its own type. The last two tests place the input against guard
// pages, so a stray read at the guarded end faults.
std::vector<float> taps_of(int L, uint64_t seed) {
  kvrtest::Lcg g{seed};
  std::vector<float> t(static_cast<size_t>(L));
  for (float& v : t) v = float(int(g.next() % 2001u) - 1000) / 1024.0f;
  return t;
}

// A float plane with a margin of M samples on every side; at(x) for x from -M.
struct Line {
  int M;
  std::vector<float> v;
  // The margin is filled with data as well, so a kernel that reads a wrong sample beyond the n
  // inner ones gives a wrong sum. Values are multiples of 1/64 in -4..4, which float holds
  // exactly.
  Line(int n, int margin, uint64_t seed) : M(margin), v(size_t(n + 2 * margin)) {
    kvrtest::Lcg g{seed};
    for (float& f : v) f = float(int(g.next() % 513u) - 256) / 64.0f;
  }
  // Valid x runs from -M to n + M - 1; a negative x lands in the left margin.
  const float* at(int x) const { return v.data() + M + x; }
};

}  // namespace

// Row and column kernels against the formulas for filter lengths 1..13, both phases, odd counts.
TEST(WTStates, KernelsFollowTheirFormulas) {
  for (int L = 1; L <= 13; ++L) {
    const std::vector<float> t = taps_of(L, uint64_t(L));
    for (int n : {1, 6, 7}) {
      // The longest filter, 13 taps, reaches back 12 samples from position 0, which the margin of
      // 16 covers. On the right, decimation reads up to 2n - 2, inside the 2n + 2 samples.
      const Line src(2 * n + 2, 16, uint64_t(L * 10 + n));
      // Filter and decimate.
      kvr::ConvDown2State_32f* d = kvr::ownsConvDown2Init_32f(t.data(), L);
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(kvr::ownsConvDown2Check_32f(d), 1);
      // One element more than the n outputs holds a sentinel, so a kernel that rounds n = 1 or 7
      // up to a full vector is caught when out[n] is compared below.
      std::vector<float> out(size_t(n) + 1, 77.0f), back(static_cast<size_t>(L));
      kvr::ownsConvDown2_32f(d, src.at(0), out.data(), n);
      for (int i = 0; i < n; ++i) {
        long double w = 0;
        // There is no anchor at this level: output i ends at sample 2i and looks backwards. With L
        // = 3 and i = 1 the sum is t[0] * s[2] + t[1] * s[1] + t[2] * s[0].
        for (int m = 0; m < L; ++m) w += (long double)t[size_t(m)] * src.at(0)[2 * i - m];
        EXPECT_NEAR(out[size_t(i)], double(w), 1e-6 * (1 + fabsl(w))) << L << " " << n << " " << i;
      }
      EXPECT_EQ(out[size_t(n)], 77.0f);
      // The taps must come back in the caller's order and with equal values, whatever order the
      // state keeps them in.
      kvr::ownsConvDown2GetFiltTaps_32f(d, back.data());
      EXPECT_EQ(back, t);
      kvr::ownsConvDown2Free_32f(d);
      // Upsample and filter, both phases, writing and adding.
      kvr::Up2ConvState_32f* u = kvr::ownsUp2ConvInit_32f(t.data(), L);
      ASSERT_EQ(kvr::ownsUp2ConvCheck_32f(u), 1);
      for (int phase : {0, 1}) {
        // Both outputs start at 5: the writing kernel has to discard that value and the adding
        // kernel has to keep it, which is why the second expectation is w + 5.
        std::vector<float> w1(size_t(n) + 1, 5.0f), w2 = w1;
        kvr::ownsUp2Conv_32f(u, src.at(0), w1.data(), n, phase);
        kvr::ownsUp2ConvAdd_32f(u, src.at(0), w2.data(), n, phase);
        for (int o = 0; o < n; ++o) {
          // Convolution of t with the sequence holding src[j] at 2j - phase.
          long double w = 0;
          for (int m = 0; m < L; ++m) {
            const int q = o - m + phase;  // position in the spread sequence, src[j] at 2j - phase
            // Odd q falls on an inserted zero. For o = 0, m = 1, phase 1 gives q = 0 and uses
            // src[0], while phase 0 gives q = -1 and adds nothing. The parity test and the
            // division stay right for negative q because only even values are divided: q = -2
            // reads src[-1].
            if (q % 2 == 0) w += (long double)t[size_t(m)] * src.at(0)[q / 2];
          }
          EXPECT_NEAR(w1[size_t(o)], double(w), 1e-6 * (1 + fabsl(w))) << L << " phase " << phase << " o " << o;
          // The tolerance base is 6 instead of 1 because the stored result also carries the
          // initial 5.
          EXPECT_NEAR(w2[size_t(o)], double(w + 5), 1e-6 * (6 + fabsl(w))) << L << " phase " << phase;
        }
        EXPECT_EQ(w1[size_t(n)], 5.0f);
        EXPECT_EQ(w2[size_t(n)], 5.0f);
      }
      kvr::ownsUp2ConvFree_32f(u);
    }
    // Column filter over L rows of 5 floats, 8 floats apart, writing and adding.
    std::vector<float> rows(size_t(8 * L));
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = float(int(i * 7 % 19) - 9) / 8.0f;
    kvr::ColumnsDPSState_32f* c = kvr::owniColumnsDPSInit_32f(t.data(), L);
    std::vector<float> a(6, 3.0f), b(6, 3.0f);
    // The distance between rows is given in bytes: 8 floats are 32 bytes. Columns 5 to 7 of a row
    // are filler that the filter must not mix in.
    kvr::owniColumnsDPS_32f(c, rows.data(), 5, 32, a.data());
    kvr::owniColumnsDPSAdd_32f(c, rows.data(), 5, 32, b.data());
    for (int x = 0; x < 5; ++x) {
      // Row 0 meets the last tap, so the taps run in reverse down the rows: for L = 3 the result
      // is t[2] * row0 + t[1] * row1 + t[0] * row2.
      float acc = rows[size_t(x)] * t[size_t(L - 1)], acc2 = 3.0f + rows[size_t(x)] * t[size_t(L - 1)];
      for (int j = 1; j < L; ++j) {
        // Product and sum are formed in long double and rounded to float once per row, like a
        // fused multiply-add, so the reference follows a single precision accumulator rather than
        // an ideal sum.
        acc = float((long double)acc + (long double)rows[size_t(8 * j + x)] * t[size_t(L - 1 - j)]);
        acc2 = float((long double)acc2 + (long double)rows[size_t(8 * j + x)] * t[size_t(L - 1 - j)]);
      }
      // With one tap the loop above does not run, so the start value would keep a separately
      // rounded product; this recomputes it with one final rounding.
      if (L == 1) acc2 = float(3.0L + (long double)rows[size_t(x)] * t[0]);
      EXPECT_NEAR(a[size_t(x)], acc, 1e-6) << L;
      EXPECT_NEAR(b[size_t(x)], acc2, 1e-6) << L;
    }
    EXPECT_EQ(a[5], 3.0f);
    kvr::owniColumnsDPSFree_32f(c);
  }
}

namespace {

// A W x H float image (ch interleaved channels) with a margin of M pixels on every side.
struct Img {
  // The step is in bytes and includes both side margins: a 514 pixel wide, 3 channel image with
  // margin 8 has step 4 * 3 * 530 = 6360.
  int W, H, ch, M, step;
  std::vector<float> v;
  Img(int w, int h, int c, int m, uint64_t seed) : W(w), H(h), ch(c), M(m), step(4 * c * (w + 2 * m)),
        v(size_t(c) * size_t(w + 2 * m) * size_t(h + 2 * m), 0.0f) {
    kvrtest::Lcg g{seed};
    for (float& f : v) f = float(int(g.next() % 257u) - 128) / 16.0f;
  }
  // Skips M full rows and then M pixels. The pointer is computed on each call, so it stays right
  // after an Img has been moved by a growing vector, but a pointer obtained earlier does not.
  float* roi() { return v.data() + size_t(ch) * (size_t(M) * size_t(W + 2 * M) + size_t(M)); }
  // x and y may be negative down to -M and may exceed the region by up to M - 1 past its last
  // index. The signed offsets are needed for that, since an unsigned product would wrap.
  float& px(int x, int y, int c) { return roi()[ptrdiff_t(y) * (W + 2 * M) * ch + ptrdiff_t(x) * ch + c]; }
};

// Taps with their anchor: the forward sum reads from a samples ahead of 2i backwards, and the
// anchor must be in 0..taps - 1 for init to accept it.
struct Filt { std::vector<float> t; int a; };

// Forward definition: band(fv, fh)(i, r) = sum_m th[m] sum_k tv[k] s(2i + a_h - m, 2r + a_v - k).
long double fwd_def(Img& s, const Filt& v, const Filt& h, int i, int r, int c) {
  // With 5 taps and anchor 2, output 0 reads positions 2 down to -2; with 3 taps and anchor 0 it
  // reads 0 down to -2, so the filter never looks ahead.
  long double acc = 0;
  for (size_t m = 0; m < h.t.size(); ++m)
    for (size_t k = 0; k < v.t.size(); ++k)
      acc += (long double)h.t[m] * v.t[k] * s.px(2 * i + h.a - int(m), 2 * r + v.a - int(k), c);
  return acc;
}
// Inverse definition: y(n) = sum_m g[m] u(n + a - m), u(2k) = band(k), separably.
long double syn1(const Filt& g, int n, const std::function<long double(int)>& band) {
  long double acc = 0;
  for (size_t m = 0; m < g.t.size(); ++m) {
    const int p = n + g.a - int(m);
    // Odd positions of u are zero and are skipped. For 4 taps, anchor 1 and n = 0, p takes 1, 0,
    // -1, -2, which leaves g[1] * band(0) + g[3] * band(-1).
    if (p % 2 == 0) acc += (long double)g.t[m] * band(p / 2);
  }
  return acc;
}

}  // namespace

// Both layouts, W = 257 across the chunk boundary, general filters (one with anchor 0), against the
// definitions; the inverse against its own definition.
TEST(WT, ForwardAndInverseMatchTheDefinitions) {
  // The filters are unrelated random taps, so the inverse is not expected to give back the source;
  // each direction is judged against its own sum.
  const Filt lo{taps_of(5, 1), 2}, hi{taps_of(3, 2), 0}, glo{taps_of(4, 3), 1}, ghi{taps_of(6, 4), 3};
  for (bool c3 : {false, true}) {
    const int ch = c3 ? 3 : 1, W = 257, H = 3;
    Img src(2 * W, 2 * H, ch, 8, 9);
    std::vector<Img> bands;
    // The bands are seeded including their margins, because the inverse reads up to one sample
    // before and two after the band region and zeros there could hide a wrong offset.
    for (int b = 0; b < 4; ++b) bands.emplace_back(W, H, ch, 8, uint64_t(20 + b));
    // One untyped handle serves both layouts. Init, size query, transform and free must take the
    // same c3 branch, since a spec of another type is refused.
    void* rec = nullptr;
    int size = 0;
    if (c3) {
      ASSERT_EQ(kvriWTFwdInitAlloc_32f_C3R(reinterpret_cast<WTFwdSpec_32f_C3R**>(&rec), lo.t.data(), 5, 2, hi.t.data(), 3, 0), kvrStatusOk);
      kvriWTFwdGetBufSize_C3R(static_cast<WTFwdSpec_32f_C3R*>(rec), &size);
    } else {
      ASSERT_EQ(kvriWTFwdInitAlloc_32f_C1R(reinterpret_cast<WTFwdSpec_32f_C1R**>(&rec), lo.t.data(), 5, 2, hi.t.data(), 3, 0), kvrStatusOk);
      kvriWTFwdGetBufSize_C1R(static_cast<WTFwdSpec_32f_C1R*>(rec), &size);
    }
    // The extra byte makes up for the shifted start, so exactly the reported size remains behind
    // b1.
    std::vector<Kvr8u> buf(size_t(size) + 1);
    Kvr8u* b1 = buf.data() + 1;  // used unaligned
    const KvrStatus st = c3 ? kvriWTFwd_32f_C3R(src.roi(), src.step, bands[0].roi(), bands[0].step, bands[1].roi(), bands[1].step,
                                                bands[2].roi(), bands[2].step, bands[3].roi(), bands[3].step, {W, H},
                                                static_cast<WTFwdSpec_32f_C3R*>(rec), b1)
                            : kvriWTFwd_32f_C1R(src.roi(), src.step, bands[0].roi(), bands[0].step, bands[1].roi(), bands[1].step,
                                                bands[2].roi(), bands[2].step, bands[3].roi(), bands[3].step, {W, H},
                                                static_cast<WTFwdSpec_32f_C1R*>(rec), b1);
    ASSERT_EQ(st, kvrStatusOk);
    for (int b = 0; b < 4; ++b) {
      // Bit 0 of the band number selects the vertical filter and bit 1 the horizontal one: band 1
      // is lo across and hi down, band 2 the reverse. The inverse check below relies on the same
      // numbering.
      const Filt& v = (b & 1) ? hi : lo;
      const Filt& h = (b >> 1) ? hi : lo;
      for (int r = 0; r < H; ++r)
        for (int i = 0; i < W; ++i)
          for (int c = 0; c < ch; ++c) {
            const long double want = fwd_def(src, v, h, i, r, c);
            ASSERT_NEAR(bands[size_t(b)].px(i, r, c), double(want), 2e-5 * (1 + fabsl(want))) << "band " << b << " " << i << "," << r;
          }
    }
    if (c3) kvriWTFwdFree_32f_C3R(static_cast<WTFwdSpec_32f_C3R*>(rec));
    else kvriWTFwdFree_32f_C1R(static_cast<WTFwdSpec_32f_C1R*>(rec));

    // Inverse of the bands (with their margins) against the synthesis definition.
    void* inv = nullptr;
    if (c3) {
      ASSERT_EQ(kvriWTInvInitAlloc_32f_C3R(reinterpret_cast<WTInvSpec_32f_C3R**>(&inv), glo.t.data(), 4, 1, ghi.t.data(), 6, 3), kvrStatusOk);
      kvriWTInvGetBufSize_C3R(static_cast<WTInvSpec_32f_C3R*>(inv), &size);
    } else {
      ASSERT_EQ(kvriWTInvInitAlloc_32f_C1R(reinterpret_cast<WTInvSpec_32f_C1R**>(&inv), glo.t.data(), 4, 1, ghi.t.data(), 6, 3), kvrStatusOk);
      kvriWTInvGetBufSize_C1R(static_cast<WTInvSpec_32f_C1R*>(inv), &size);
    }
    std::vector<Kvr8u> ib(size_t(size) + 3);
    Img out(2 * W, 2 * H, ch, 1, 5);
    // The size passed is that of one band, W x H, while the output holds 2W x 2H pixels.
    const KvrStatus is = c3 ? kvriWTInv_32f_C3R(bands[0].roi(), bands[0].step, bands[1].roi(), bands[1].step, bands[2].roi(), bands[2].step,
                                                bands[3].roi(), bands[3].step, {W, H}, out.roi(), out.step,
                                                static_cast<WTInvSpec_32f_C3R*>(inv), ib.data() + 3)
                            : kvriWTInv_32f_C1R(bands[0].roi(), bands[0].step, bands[1].roi(), bands[1].step, bands[2].roi(), bands[2].step,
                                                bands[3].roi(), bands[3].step, {W, H}, out.roi(), out.step,
                                                static_cast<WTInvSpec_32f_C1R*>(inv), ib.data() + 3);
    ASSERT_EQ(is, kvrStatusOk);
    for (int y = 0; y < 2 * H; ++y)
      for (int x = 0; x < 2 * W; ++x)
        for (int c = 0; c < ch; ++c) {
          long double want = 0;
          for (int fh = 0; fh < 2; ++fh)
            want += syn1(fh ? ghi : glo, x, [&](int kx) {
              long double s = 0;
              for (int fv = 0; fv < 2; ++fv)
                s += syn1(fv ? ghi : glo, y, [&](int ky) { return (long double)bands[size_t(2 * fh + fv)].px(kx, ky, c); });
              return s;
            });
          ASSERT_NEAR(out.px(x, y, c), double(want), 2e-5 * (1 + fabsl(want))) << x << "," << y << " c" << c;
        }
    if (c3) kvriWTInvFree_32f_C3R(static_cast<WTInvSpec_32f_C3R*>(inv));
    else kvriWTInvFree_32f_C1R(static_cast<WTInvSpec_32f_C1R*>(inv));
  }
}

// The Haar pair reads exactly the region and reconstructs it exactly.
TEST(WT, HaarExampleReconstructsExactly) {
  // With anchor 1 the forward pair gives low = (s0 + s1) / 2 and high = (s1 - s0) / 2; with anchor
  // 0 the inverse gives low - high and low + high. The samples 3 and 5 become 4 and 1, and then 3
  // and 5 again.
  const float a[2] = {0.5f, 0.5f}, d[2] = {0.5f, -0.5f}, s0[2] = {1, 1}, s1[2] = {-1, 1};
  WTFwdSpec_32f_C1R* f = nullptr;
  WTInvSpec_32f_C1R* i = nullptr;
  ASSERT_EQ(kvriWTFwdInitAlloc_32f_C1R(&f, a, 2, 1, d, 2, 1), kvrStatusOk);
  ASSERT_EQ(kvriWTInvInitAlloc_32f_C1R(&i, s0, 2, 0, s1, 2, 0), kvrStatusOk);
  const int W = 5, H = 3;
  // There is no margin: each filter stays inside its pair of samples. The values are multiples of
  // 1/16, so sums and quarters are exact in float and plain equality can be demanded.
  Img src(2 * W, 2 * H, 1, 0, 1);
  std::vector<Img> b;
  for (int k = 0; k < 4; ++k) b.emplace_back(W, H, 1, 0, 2);
  int size = 0;
  kvriWTFwdGetBufSize_C1R(f, &size);
  std::vector<Kvr8u> buf(static_cast<size_t>(size));
  ASSERT_EQ(kvriWTFwd_32f_C1R(src.roi(), src.step, b[0].roi(), b[0].step, b[1].roi(), b[1].step, b[2].roi(), b[2].step,
                              b[3].roi(), b[3].step, {W, H}, f, buf.data()), kvrStatusOk);
  for (int r = 0; r < H; ++r)
    for (int x = 0; x < W; ++x) {
      const float p00 = src.px(2 * x, 2 * r, 0), p10 = src.px(2 * x + 1, 2 * r, 0), p01 = src.px(2 * x, 2 * r + 1, 0),
                  p11 = src.px(2 * x + 1, 2 * r + 1, 0);
      EXPECT_EQ(b[0].px(x, r, 0), (p00 + p10 + p01 + p11) / 4);
      EXPECT_EQ(b[3].px(x, r, 0), (p00 - p10 - p01 + p11) / 4);
    }
  Img out(2 * W, 2 * H, 1, 0, 3);
  kvriWTInvGetBufSize_C1R(i, &size);
  // The buffer is resized because the inverse reports its own requirement, which need not match
  // the forward one.
  buf.assign(size_t(size), 0);
  ASSERT_EQ(kvriWTInv_32f_C1R(b[0].roi(), b[0].step, b[1].roi(), b[1].step, b[2].roi(), b[2].step, b[3].roi(), b[3].step,
                              {W, H}, out.roi(), out.step, i, buf.data()), kvrStatusOk);
  EXPECT_EQ(out.v, src.v);
  kvriWTFwdFree_32f_C1R(f);
  kvriWTInvFree_32f_C1R(i);
}

TEST(WT, InitAndTransformChecks) {
  const float t[3] = {1, 2, 3};
  // A recognisable non-null value that is never dereferenced; after the failed inits it must still
  // be there, which shows that a refused init leaves the caller's pointer alone.
  WTFwdSpec_32f_C1R* f = reinterpret_cast<WTFwdSpec_32f_C1R*>(uintptr_t(0x40));
  EXPECT_EQ(kvriWTFwdInitAlloc_32f_C1R(nullptr, t, 3, 1, t, 3, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvriWTFwdInitAlloc_32f_C1R(&f, nullptr, 3, 1, t, 3, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvriWTFwdInitAlloc_32f_C1R(&f, t, 1, 0, t, 3, 1), kvrStatusBadSize);
  // Anchors for 3 taps run from 0 to 2, so 3 and -1 lie just outside on either side; the second
  // case puts the bad anchor in the other filter.
  EXPECT_EQ(kvriWTFwdInitAlloc_32f_C1R(&f, t, 3, 3, t, 3, 1), kvrStatusBadAnchor);
  EXPECT_EQ(kvriWTFwdInitAlloc_32f_C1R(&f, t, 3, 0, t, 3, -1), kvrStatusBadAnchor);
  EXPECT_EQ(f, reinterpret_cast<WTFwdSpec_32f_C1R*>(uintptr_t(0x40)));
  WTFwdSpec_32f_C1R* g = nullptr;
  WTInvSpec_32f_C3R* h = nullptr;
  ASSERT_EQ(kvriWTFwdInitAlloc_32f_C1R(&g, t, 3, 0, t, 2, 0), kvrStatusOk);  // both anchors 0: maxRight -1
  ASSERT_EQ(kvriWTInvInitAlloc_32f_C3R(&h, t, 3, 1, t, 3, 2), kvrStatusOk);
  int size = -1;
  EXPECT_EQ(kvriWTFwdGetBufSize_C1R(g, &size), kvrStatusOk);
  // The left reach is 3 - 1 - 0 = 2. The first part is 4 * 513 = 2052 bytes rounded up to 2080,
  // the second stays 2052, so 4132 is expected.
  EXPECT_EQ(size, (4 * (2 + -1 + 512) + 31) / 32 * 32 + 4 * (2 - 1 + 512));
  float img[64] = {0};
  // Calls that receive this buffer are all expected to fail, so it is not sized for a real
  // transform with g, which needs 4132 bytes.
  Kvr8u buf[4096];
  // Varies the spec, buffer, first band, its step and the size; the other arguments stay valid, so
  // a returned error can come only from the argument under test.
  auto fwd = [&](const WTFwdSpec_32f_C1R* s, Kvr8u* b, float* band, int step, KvriSize roi) {
    return kvriWTFwd_32f_C1R(img, 32, band, step, img, 32, img, 32, img, 32, roi, s, b);
  };
  EXPECT_EQ(fwd(nullptr, buf, img, 32, {2, 2}), kvrStatusNullPointer);
  EXPECT_EQ(fwd(reinterpret_cast<const WTFwdSpec_32f_C1R*>(h), buf, img, 32, {2, 2}), kvrStatusSpecMismatch);
  EXPECT_EQ(fwd(g, nullptr, img, 32, {2, 2}), kvrStatusNullPointer);
  EXPECT_EQ(fwd(g, buf, nullptr, 32, {2, 2}), kvrStatusNullPointer);
  EXPECT_EQ(fwd(g, buf, img, 32, {0, 2}), kvrStatusBadSize);
  EXPECT_EQ(fwd(g, buf, img, 0, {2, 2}), kvrStatusBadStep);
  EXPECT_EQ(kvriWTFwd_32f_C3R(img, 32, img, 32, img, 32, img, 32, img, 32, {2, 2}, reinterpret_cast<const WTFwdSpec_32f_C3R*>(g), buf),
            kvrStatusSpecMismatch);
  EXPECT_EQ(kvriWTInv_32f_C3R(img, 32, img, 32, img, 32, img, 32, {2, 2}, img, 32, h, nullptr), kvrStatusNullPointer);
  // The refused free must leave h alive, because the next check still queries it and it is
  // released properly at the end.
  EXPECT_EQ(kvriWTInvFree_32f_C1R(reinterpret_cast<WTInvSpec_32f_C1R*>(h)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriWTInvGetBufSize_C3R(h, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriWTFwdFree_32f_C1R(g), kvrStatusOk);
  EXPECT_EQ(kvriWTInvFree_32f_C3R(h), kvrStatusOk);
}

// The read footprint: the forward source is read over columns -maxLeft .. 2W - 2 + max(a) and the
// same rows, and nothing beyond. The source block is exactly that footprint, flush against a guard
// page at its end and, in a second run, at its start.
TEST(WT, ForwardReadsExactlyItsFootprint) {
  const Filt lo{taps_of(5, 7), 3}, hi{taps_of(4, 8), 1};  // left 1 and 2: maxLeft 2; max(a) 3
  const int W = 6, H = 4, maxLeft = 2, maxA = 3;
  // The last output is centred on 2W - 2, so the columns are -2..13, 16 in number, and the rows
  // -2..9, 12 in number.
  const int cols = maxLeft + 2 * W - 1 + maxA, rows = maxLeft + 2 * H - 1 + maxA;
  WTFwdSpec_32f_C1R* f = nullptr;
  ASSERT_EQ(kvriWTFwdInitAlloc_32f_C1R(&f, lo.t.data(), 5, 3, hi.t.data(), 4, 1), kvrStatusOk);
  int size = 0;
  kvriWTFwdGetBufSize_C1R(f, &size);
  std::vector<Kvr8u> buf(static_cast<size_t>(size));
  std::vector<float> first;
  // A guard page watches one end of the block, so two runs are needed: one for reads past the last
  // sample, one for reads before the first.
  for (auto side : {kvrtest::GuardPage::Side::End, kvrtest::GuardPage::Side::Start}) {
    kvrtest::Guarded<float> src(size_t(cols) * rows, side);
    for (size_t i = 0; i < src.size(); ++i) src[i] = float(int(i * 13 % 29) - 14) / 4.0f;
    // Steps over 2 rows of 16 and 2 columns, 34 floats, to reach sample (0, 0).
    const float* roi = src.data() + size_t(maxLeft) * cols + maxLeft;
    std::vector<float> b(4 * size_t(W) * H);
    ASSERT_EQ(kvriWTFwd_32f_C1R(roi, 4 * cols, b.data(), 4 * W, b.data() + W * H, 4 * W, b.data() + 2 * W * H, 4 * W,
                                b.data() + 3 * W * H, 4 * W, {W, H}, f, buf.data()), kvrStatusOk);
    // The first run sets the reference; the second has the same samples at another placement and
    // must give identical results.
    if (first.empty()) first = b;
    EXPECT_EQ(b, first);
  }
  kvriWTFwdFree_32f_C1R(f);
}

// The inverse read footprint: band b is read over columns -left .. W - 1 + right of its horizontal
// filter and rows -left .. H - 1 + right of its vertical one, and nothing beyond: each band block is
// exactly its footprint, flush against a guard page at its end and, in a second run, at its start.
TEST(WT, InverseReadsExactlyItsFootprint) {
  const Filt g0{taps_of(4, 11), 1}, g1{taps_of(6, 12), 3};  // left, right: 1, 1 and 1, 2
  // Indexed by filter, 0 for g0 and 1 for g1. For g1 the last output, n = 13, starts at p = 13 + 3
  // = 16 and reads band sample 8, two past W - 1 = 6.
  const int W = 7, H = 5, lf[2] = {1, 1}, rt[2] = {1, 2};
  WTInvSpec_32f_C1R* f = nullptr;
  ASSERT_EQ(kvriWTInvInitAlloc_32f_C1R(&f, g0.t.data(), 4, 1, g1.t.data(), 6, 3), kvrStatusOk);
  int size = 0;
  kvriWTInvGetBufSize_C1R(f, &size);
  std::vector<Kvr8u> buf(static_cast<size_t>(size));
  std::vector<float> first;
  for (auto side : {kvrtest::GuardPage::Side::End, kvrtest::GuardPage::Side::Start}) {
    // These blocks must outlive the transform call, since roi holds bare pointers into them.
    std::vector<std::unique_ptr<kvrtest::Guarded<float>>> bands;
    const float* roi[4];
    int step[4];
    for (int b = 0; b < 4; ++b) {
      const int fh = b >> 1, fv = b & 1;
      // Widths follow the horizontal filter and heights the vertical one: band 2 is 1 + 7 + 2 = 10
      // by 1 + 5 + 1 = 7, band 1 is 9 by 8. Each band therefore needs its own step.
      const int cols = lf[fh] + W + rt[fh], rows = lf[fv] + H + rt[fv];
      bands.push_back(std::make_unique<kvrtest::Guarded<float>>(size_t(cols) * rows, side));
      kvrtest::Guarded<float>& g = *bands.back();
      // The shift by 5 * b gives each band different samples, so swapped bands would not go
      // unnoticed by having equal contents.
      for (size_t i = 0; i < g.size(); ++i) g[i] = float(int((i + 5 * b) * 17 % 31) - 15) / 8.0f;
      roi[b] = g.data() + size_t(lf[fv]) * cols + lf[fh];
      step[b] = 4 * cols;
    }
    // Holds 2W x 2H floats without padding, hence the output step of 8 * W bytes.
    std::vector<float> out(4 * size_t(W) * H);
    ASSERT_EQ(kvriWTInv_32f_C1R(roi[0], step[0], roi[1], step[1], roi[2], step[2], roi[3], step[3], {W, H}, out.data(),
                                8 * W, f, buf.data()), kvrStatusOk);
    if (first.empty()) first = out;
    EXPECT_EQ(out, first);
  }
  kvriWTInvFree_32f_C1R(f);
}
