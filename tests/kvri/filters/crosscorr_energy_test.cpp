// tests/kvri/filters/crosscorr_energy_test.cpp: ownCrossCorrSqrSum{Valid,Same,Full}_* (the window
// energies of the cross-correlation, kvri/filters/crosscorr_energy.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kvri/filters/crosscorr.h"

namespace {

// Runs each window-energy kernel in the two case tables over a fixed list of source and template
// sizes, and compares the float plane it fills with sums of squares taken straight from the
// definition. The case's mode decides the result size, the offset of the first window and which
// extents the kernel is given; against_model derives all three and then calls the kernel once per
// size. energy recomputes each window from scratch, so it shares no running sums with the code
// under test. The plane is prefilled with a marker pattern, which exposes stray writes as well as
// skipped results.
template <class T> using Kernel = void (*)(const T*, int, int, int, Kvr32f*, int, int, int);
enum Mode { kFull, kSame, kValid };
template <class T> struct Case {
  const char* name;
  Kernel<T> fn;
  Mode mode;
  int P;
};
#define K(f, m, P) {#f, kvr::f, m, P}
const Case<Kvr32f> k32f[] = {K(ownCrossCorrSqrSumValid_32f_C1R, kValid, 1), K(ownCrossCorrSqrSumValid_32f_C3R, kValid, 3),
                             K(ownCrossCorrSqrSumValid_32f_AC4R, kValid, 4), K(ownCrossCorrSqrSumSame_32f_C1R, kSame, 1),
                             K(ownCrossCorrSqrSumSame_32f_C3R, kSame, 3),   K(ownCrossCorrSqrSumSame_32f_AC4R, kSame, 4),
                             K(ownCrossCorrSqrSumFull_32f_C1R, kFull, 1),   K(ownCrossCorrSqrSumFull_32f_C3R, kFull, 3),
                             K(ownCrossCorrSqrSumFull_32f_AC4R, kFull, 4)};
const Case<Kvr8u> k8u[] = {K(ownCrossCorrSqrSumValid_8u_C1R, kValid, 1), K(ownCrossCorrSqrSumValid_8u_C3R, kValid, 3),
                           K(ownCrossCorrSqrSumValid_8u_AC4R, kValid, 4), K(ownCrossCorrSqrSumSame_8u_C1R, kSame, 1),
                           K(ownCrossCorrSqrSumSame_8u_C3R, kSame, 3),   K(ownCrossCorrSqrSumSame_8u_AC4R, kSame, 4),
                           K(ownCrossCorrSqrSumFull_8u_C1R, kFull, 1),   K(ownCrossCorrSqrSumFull_8u_C3R, kFull, 3),
                           K(ownCrossCorrSqrSumFull_8u_AC4R, kFull, 4)};
#undef K

struct Sizes { int sw, sh, tw, th; };
// No template exceeds its source in either direction, which keeps the valid result at least 1 x 1.
// The largest window has 36 pixels, so an 8u energy is at most 36 * 65025 = 2340900 and is exact
// in a float.
const Sizes kSizes[] = {{1, 1, 1, 1}, {7, 5, 3, 2}, {9, 8, 4, 5}, {6, 6, 6, 6}, {8, 3, 1, 3}, {5, 7, 5, 1},
                        {10, 9, 2, 2}, {4, 9, 4, 9}, {12, 4, 5, 4}};

// energy: the exact sum of squares of the source window of result (x, y), channel c.
template <class T>
long double energy(const std::vector<T>& src, int sw, int sh, int P, int x0, int y0, int tw, int th, int c) {
  long double s = 0;
  for (int j = 0; j < th; ++j)
    for (int i = 0; i < tw; ++i) {
      const int x = x0 + i, y = y0 + j;
      // Source pixels outside the image count as zero, which is how Same and Full windows hanging
      // over an edge are clipped.
      if (x < 0 || x >= sw || y < 0 || y >= sh) continue;
      const long double v = src[(size_t(y) * sw + x) * P + c];
      s += v * v;
    }
  return s;
}

// Every mode, type and layout against the exact energies: 8u exactly (below 2^24), 32f within
// the round-off the stored rows carry down the recurrence. The plane's other floats (the AC4
// fourth float, the padding beyond the result) keep their marker.
template <class T, size_t N> void against_model(const Case<T> (&cases)[N], bool zeros) {
  std::mt19937 g(4);
  for (const Case<T>& cs : cases)
    for (const Sizes& s : kSizes) {
      std::vector<T> src(size_t(s.sw) * s.sh * cs.P);
      // The 32f samples are multiples of 1/64 within +-15.625.
      for (T& v : src) v = zeros ? T(0) : std::is_same_v<T, Kvr8u> ? T(g()) : T(float(int(g() % 2001) - 1000) / 64.0f);
      const int rw = cs.mode == kFull ? s.sw + s.tw - 1 : cs.mode == kSame ? s.sw : s.sw - s.tw + 1;
      const int rh = cs.mode == kFull ? s.sh + s.th - 1 : cs.mode == kSame ? s.sh : s.sh - s.th + 1;
      // Offset from a result position to its window's top-left source pixel. For a 7x5 source and
      // a 3x2 template, Full is 9x6 with offset (2, 1), Same is 7x5 with (1, 1), and Valid is 5x4
      // with (0, 0).
      const int ox = cs.mode == kFull ? s.tw - 1 : cs.mode == kSame ? s.tw / 2 : 0;
      const int oy = cs.mode == kFull ? s.th - 1 : cs.mode == kSame ? s.th / 2 : 0;
      const int pitch = (rw + 2) * cs.P;  // floats a plane row, with two spare pixels
      // The marker is a NaN bit pattern, so a result the kernel never wrote also fails the
      // tolerance test below. One spare row follows the result.
      std::vector<uint32_t> plane(size_t(pitch) * (rh + 1), 0x7FC00123u);
      Kvr32f* p = reinterpret_cast<Kvr32f*>(plane.data());
      // Valid kernels are given the result size, Same and Full kernels the source size.
      const int w = cs.mode == kValid ? rw : s.sw, h = cs.mode == kValid ? rh : s.sh;
      cs.fn(src.data(), s.sw * cs.P * int(sizeof(T)), s.tw, s.th, p, pitch * 4, w, h);
      long double big = 1;
      for (T v : src) big = std::max(big, (long double)v * v);
      // The 32f bound scales with the largest squared sample, the window area and the length of
      // the path along which rounding can accumulate.
      const long double tol = std::is_same_v<T, Kvr8u> ? 0 : big * s.tw * s.th * (rh + rw) * 1e-7L;
      for (int y = 0; y <= rh; ++y)
        for (int x = 0; x < pitch / cs.P; ++x)
          for (int c = 0; c < cs.P; ++c) {
            const size_t i = size_t(y) * pitch + size_t(x) * cs.P + c;
            // Markers are compared as integers because a NaN never equals itself as a float.
            if (y == rh || x >= rw || c == 3) {
              ASSERT_EQ(plane[i], 0x7FC00123u) << cs.name << " wrote outside (" << x << ", " << y << ", " << c << ")";
              continue;
            }
            const long double want = energy(src, s.sw, s.sh, cs.P, x - ox, y - oy, s.tw, s.th, c);
            float got;
            std::memcpy(&got, &plane[i], 4);
            ASSERT_LE(std::fabs((long double)got - want), tol)
                << cs.name << " " << s.sw << "x" << s.sh << " tpl " << s.tw << "x" << s.th << " at (" << x << ", " << y
                << ", " << c << ") got " << got << " want " << double(want);
          }
    }
}
TEST(CrossCorrEnergy, MatchesTheWindowSums) {
  against_model(k8u, false);
  against_model(k32f, false);
}
// An all-zero source gives exact zeros in every mode, type and layout.
TEST(CrossCorrEnergy, ZeroSourceGivesZeros) {
  against_model(k8u, true);
  against_model(k32f, true);
}

}  // namespace
