// tests/kvri/transforms/fourier2d_cases.h: the test bodies the two-dimensional FFT and DFT share:
// every layout against the long double reference, in place, the inverse from a reference Pack2D,
// the complex transforms, the check order and the caller's buffer.
#ifndef KVR_TESTS_FOURIER2D_CASES_H
#define KVR_TESTS_FOURIER2D_CASES_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kvri.h"
#include "kvrs.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "tests/kvri/transforms/ref2d.h"
#include "tests/kvrs/transforms/fft_ref.h"

namespace kvrtest {

template <class Rec> using Fn2d = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, const Rec*, Kvr8u*);
template <class Rec> using FnC2d = KvrStatus (*)(const Kvr32fc*, int, Kvr32fc*, int, const Rec*, Kvr8u*);

struct Lay {
  const char* name;
  int ch, used;
};
const Lay kLays[3] = {{"C1R", 1, 1}, {"C3R", 3, 3}, {"AC4R", 4, 3}};

inline float rnd(int x, int y, int c, int salt) {
  const uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(c + 1) * 83492791u ^ uint32_t(salt) * 2654435761u;
  return float(int32_t(h % 2001u) - 1000) / 1000.0f;
}

// Copies the used channels of a into b (same size).
inline void copy_used(const Image<float>& a, Image<float>& b, int used) {
  b.fill([&](int x, int y, int c) { return a.bits(x, y, c); }, used);
}

// Forward real transform of every layout against the reference, out of place and in place, and the
// inverse of the reference Pack2D; the padding, the alpha floats and the source stay as they were.
template <class Rec>
void real_cases(const Rec* s, int W, int H, int flag, const Fn2d<Rec> fwd[3], const Fn2d<Rec> inv[3],
                const std::string& what) {
  const long double sF = scale2d(flag, W, H, false), sI = scale2d(flag, W, H, true);
  for (int l = 0; l < 3; ++l) {
    const Lay& L = kLays[l];
    const std::string w = what + " " + L.name;
    Image<float> src(W, H, L.ch, 8), dst(W, H, L.ch, 12), io(W, H, L.ch, 8);
    src.fill([&](int x, int y, int c) { return rnd(x, y, c, W * 31 + H); }, L.used);
    ASSERT_EQ(fwd[l](src.roi(), src.step(), dst.roi(), dst.step(), s, nullptr), kvrStatusOk) << w;
    EXPECT_TRUE(src.unchanged()) << w;
    EXPECT_TRUE(outside_intact(dst, L.used)) << w;
    std::vector<std::vector<long double>> pack(3);
    for (int c = 0; c < L.used; ++c) {
      std::vector<cld> x(size_t(W) * size_t(H));
      const std::vector<long double> p = plane(src, c);
      for (size_t i = 0; i < x.size(); ++i) x[i] = p[i];
      pack[size_t(c)] = pack2d(dft2d(x, W, H, false), W, H);
      for (long double& v : pack[size_t(c)]) v *= sF;
      EXPECT_LT(image_err(dst, c, pack[size_t(c)]), tol2d(W, H)) << w << " channel " << c;
    }
    copy_used(src, io, L.used);
    ASSERT_EQ(fwd[l](io.roi(), io.step(), io.roi(), io.step(), s, nullptr), kvrStatusOk);
    EXPECT_TRUE(io.check(L.used, [&](int x, int y, int c) { return dst.bits(x, y, c); })) << w << " in place";

    // Inverse of the reference spectrum (rounded to float) gives x * W H sF sI.
    Image<float> spectrum(W, H, L.ch, 4), out(W, H, L.ch, 16);
    spectrum.fill([&](int x, int y, int c) { return float(pack[size_t(c)][size_t(y * W + x)]); }, L.used);
    ASSERT_EQ(inv[l](spectrum.roi(), spectrum.step(), out.roi(), out.step(), s, nullptr), kvrStatusOk) << w;
    EXPECT_TRUE(spectrum.unchanged()) << w;
    EXPECT_TRUE(outside_intact(out, L.used)) << w;
    for (int c = 0; c < L.used; ++c) {
      std::vector<long double> want = plane(src, c);
      for (long double& v : want) v *= (long double)W * H * sF * sI;
      EXPECT_LT(image_err(out, c, want), 2 * tol2d(W, H)) << w << " inverse channel " << c;
    }
    ASSERT_EQ(inv[l](spectrum.roi(), spectrum.step(), spectrum.roi(), spectrum.step(), s, nullptr), kvrStatusOk);
    EXPECT_TRUE(spectrum.check(L.used, [&](int x, int y, int c) { return out.bits(x, y, c); })) << w << " inverse in place";
  }
}

template <class Rec>
void complex_cases(const Rec* s, int W, int H, int flag, FnC2d<Rec> fwd, FnC2d<Rec> inv, const std::string& what) {
  for (bool isInv : {false, true}) {
    Image<float> src(W, H, 2, 8), dst(W, H, 2, 24), io(W, H, 2, 8);
    src.fill([&](int x, int y, int c) { return rnd(x, y, c, W + 7 * H); });
    const auto f = isInv ? inv : fwd;
    ASSERT_EQ(f(reinterpret_cast<const Kvr32fc*>(src.roi()), src.step(), reinterpret_cast<Kvr32fc*>(dst.roi()),
                dst.step(), s, nullptr), kvrStatusOk);
    std::vector<cld> x(size_t(W) * size_t(H));
    for (int y = 0; y < H; ++y)
      for (int k = 0; k < W; ++k) x[size_t(y * W + k)] = cld(src.get(k, y, 0), src.get(k, y, 1));
    std::vector<cld> want = dft2d(x, W, H, isInv), got(want.size());
    const long double sc = scale2d(flag, W, H, isInv);
    for (cld& v : want) v *= sc;
    for (int y = 0; y < H; ++y)
      for (int k = 0; k < W; ++k) got[size_t(y * W + k)] = cld(dst.get(k, y, 0), dst.get(k, y, 1));
    EXPECT_LT(rel_err(got, want), tol2d(W, H)) << what << " inv=" << isInv;
    EXPECT_TRUE(outside_intact(dst, 2));
    copy_used(src, io, 2);
    ASSERT_EQ(f(reinterpret_cast<const Kvr32fc*>(io.roi()), io.step(), reinterpret_cast<Kvr32fc*>(io.roi()), io.step(),
                s, nullptr), kvrStatusOk);
    EXPECT_TRUE(io.check(2, [&](int x2, int y, int c) { return dst.bits(x2, y, c); })) << what << " in place";
  }
}

// The frame's checks in order, nothing written: record -8, another family's record -17 even with
// null images, images -8, steps -14.
template <class Rec, class Other>
void check_order(const Rec* s, const Other* other, Fn2d<Rec> f) {
  std::vector<float> a(64, 1.0f), d(64, -3.0f);
  const std::vector<float> d0 = d;
  const Rec* wrong = reinterpret_cast<const Rec*>(other);
  EXPECT_EQ(f(a.data(), 16, d.data(), 16, nullptr, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(f(nullptr, 16, nullptr, 16, wrong, nullptr), kvrStatusSpecMismatch);
  EXPECT_EQ(f(nullptr, 16, d.data(), 16, s, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(f(a.data(), 16, nullptr, 16, s, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(f(a.data(), 0, d.data(), 16, s, nullptr), kvrStatusBadStep);
  EXPECT_EQ(f(a.data(), 16, d.data(), -4, s, nullptr), kvrStatusBadStep);
  EXPECT_EQ(d, d0);
}

// A caller's buffer 4 bytes past a 16-byte boundary of exactly the reported size gives the bits of an
// own buffer and touches nothing outside it.
template <class Rec>
void caller_buffer(const Rec* s, int W, int H, int size, const Fn2d<Rec> fwd[3], const Fn2d<Rec> inv[3]) {
  Canary<Kvr8u> buf(size_t(size), 4);
  for (int l = 0; l < 3; ++l) {
    Image<float> src(W, H, kLays[l].ch), a(W, H, kLays[l].ch), b(W, H, kLays[l].ch);
    src.fill([&](int x, int y, int c) { return rnd(x, y, c, 3); }, kLays[l].used);
    for (auto f : {fwd[l], inv[l]}) {
      ASSERT_EQ(f(src.roi(), src.step(), a.roi(), a.step(), s, buf.data()), kvrStatusOk);
      ASSERT_EQ(f(src.roi(), src.step(), b.roi(), b.step(), s, nullptr), kvrStatusOk);
      EXPECT_TRUE(a.check(kLays[l].used, [&](int x, int y, int c) { return b.bits(x, y, c); })) << kLays[l].name;
      EXPECT_TRUE(buf.intact()) << kLays[l].name;
    }
  }
}

}  // namespace kvrtest

#endif  // KVR_TESTS_FOURIER2D_CASES_H
