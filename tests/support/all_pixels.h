// tests/support/all_pixels.h: every 8-bit RGB triple once, for comparing the lanes of an 8-bit
// colour conversion with its x87 element over the whole input space (2^24 pixels, a few
// megabytes), on every compiled target and under the caller words that could matter.
#ifndef KVR_TESTS_ALL_PIXELS_H
#define KVR_TESTS_ALL_PIXELS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kvr_types.h"

namespace kvrtest {

// AllPixels: the triples in rows of kW pixels of `ch` samples (3, or 4 with the fourth sample a
// pattern the conversions must neither use nor write), pixel i = (i >> 16, (i >> 8) & 255,
// i & 255), the rows kPad bytes apart beyond their samples. kW is no multiple of a block, so
// every row ends in a partial block; pixels after the last triple repeat the first ones.
struct AllPixels {
  static constexpr int kW = 4093, kH = (1 << 24) / kW + 1, kPad = 7;
  int ch, step;
  std::vector<Kvr8u> src;
  explicit AllPixels(int samples) : ch(samples), step(kW * samples + kPad), src(size_t(step) * kH, 0x5A) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t i = uint32_t(y * kW + x) & 0xFFFFFF;
        Kvr8u* p = &src[size_t(step) * y + size_t(ch) * x];
        p[0] = Kvr8u(i >> 16), p[1] = Kvr8u(i >> 8), p[2] = Kvr8u(i);
        if (ch == 4) p[3] = Kvr8u(i * 7 + 3);
      }
  }
  KvriSize roi() const { return {kW, kH}; }
  // out: a destination of `samples` samples a pixel and the same padding, every byte 0xA5, so
  // bytes the call must leave are known.
  std::vector<Kvr8u> out(int samples) const { return std::vector<Kvr8u>(size_t(kW * samples + kPad) * kH, 0xA5); }
  static int out_step(int samples) { return kW * samples + kPad; }
  // pixel: the source triple of destination byte `at` in an image of `samples` samples a pixel.
  static std::string pixel(size_t at, int samples) {
    const size_t step = size_t(out_step(samples)), y = at / step, x = (at % step) / size_t(samples);
    const uint32_t i = uint32_t(y * kW + x) & 0xFFFFFF;
    return "(" + std::to_string(i >> 16) + "," + std::to_string((i >> 8) & 255) + "," + std::to_string(i & 255) + ")";
  }
};

// same_bytes: got equals want byte for byte; the first few differences are reported with the
// source pixel they belong to.
inline ::testing::AssertionResult same_bytes(const std::vector<Kvr8u>& want, const std::vector<Kvr8u>& got,
                                             int samples) {
  if (want.size() != got.size()) return ::testing::AssertionFailure() << "sizes differ";
  size_t bad = 0;
  std::string first;
  for (size_t i = 0; i < want.size(); ++i)
    if (want[i] != got[i] && bad++ < 8)
      first += " byte " + std::to_string(i) + " of " + AllPixels::pixel(i, samples) + ": " + std::to_string(got[i]) +
               " for " + std::to_string(want[i]) + ";";
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bad << " bytes differ:" << first;
}

}  // namespace kvrtest

#endif  // KVR_TESTS_ALL_PIXELS_H
