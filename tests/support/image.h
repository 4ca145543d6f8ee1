// tests/support/image.h: test images that catch writes outside the samples a call may touch
// and reads past the last row.
//
// An Image<T> is a ROI of width x height pixels of ch samples with its own row step (the row
// plus `pad` bytes), placed so that the ROI starts `align` bytes past a 16-byte boundary. Every
// byte of the block (padding, the bytes before the first row, alpha samples) starts as a
// position-dependent canary; the block ends at a guard page, so a read or write past the
// region faults. With align = kAbut the last ROI byte is the last byte before the guard page;
// with Guard::Start the block instead starts right after an inaccessible page, so the first
// byte of the first row is the first byte that may be read.
// After a call, `check` compares every used sample with the expected value and every other
// byte with its state before the call.
#ifndef KVR_TESTS_IMAGE_H
#define KVR_TESTS_IMAGE_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <type_traits>
#include <vector>

#include "support/guard.h"

namespace kvrtest {

constexpr int kAbut = -1;

enum class Guard { End, Start };

template <class T> class Image {
 public:
  Image(int width, int height, int ch, int pad = 0, int align = kAbut, Guard guard = Guard::End)
      : w_(width), h_(height), ch_(ch) {
    const size_t row = size_t(width) * size_t(ch) * sizeof(T);
    step_ = int(row) + pad;
    const size_t span = size_t(step_) * size_t(height - 1) + row;
    const size_t gap = align == kAbut || guard == Guard::Start ? 0 : (16 * 64 - (span + size_t(align)) % 16) % 16;
    lead_ = guard == Guard::Start ? 0 : 32;
    bytes_ = lead_ + span + gap;
    page_ = std::make_unique<GuardPage>(bytes_, guard == Guard::Start ? GuardPage::Side::Start : GuardPage::Side::End);
    base_ = page_->as<uint8_t>();
    for (size_t i = 0; i < bytes_; ++i) base_[i] = canary(i);
    roi_ = reinterpret_cast<T*>(base_ + lead_);
    snapshot();
  }
  T* roi() const { return roi_; }
  int step() const { return step_; }
  int width() const { return w_; }
  int height() const { return h_; }
  int ch() const { return ch_; }

  size_t offset(int x, int y, int c) const {
    return lead_ + size_t(step_) * size_t(y) + (size_t(x) * size_t(ch_) + size_t(c)) * sizeof(T);
  }
  T get(int x, int y, int c) const {
    T v;
    std::memcpy(&v, base_ + offset(x, y, c), sizeof(T));
    return v;
  }
  void set(int x, int y, int c, T v) { std::memcpy(base_ + offset(x, y, c), &v, sizeof(T)); }
  // Samples as bit patterns: on i386 a float passed or returned by value goes through the
  // x87 unit, which quietens a signalling NaN, so bit-exact tests use these.
  using Bits = std::conditional_t<sizeof(T) == 1, uint8_t, std::conditional_t<sizeof(T) == 2, uint16_t,
               std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
  Bits bits(int x, int y, int c) const {
    Bits v;
    std::memcpy(&v, base_ + offset(x, y, c), sizeof(T));
    return v;
  }

  // fill: samples of channels below `used` (all channels by default) from g(x, y, c), which
  // returns a T or its Bits; the others keep their canaries. Then takes the snapshot that
  // `check` compares against.
  template <class G> void fill(G g, int used = -1) {
    const int u = used < 0 ? ch_ : used;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        for (int c = 0; c < u; ++c) {
          const auto v = g(x, y, c);
          static_assert(sizeof(v) == sizeof(T), "a sample or its bits");
          std::memcpy(base_ + offset(x, y, c), &v, sizeof(T));
        }
    snapshot();
  }
  void snapshot() { before_.assign(base_, base_ + bytes_); }

  // check: samples of channels below `used` equal expect(x, y, c) (a T or its Bits) bit for
  // bit; every other byte of the block is as it was at the snapshot.
  template <class E> ::testing::AssertionResult check(int used, E expect) const {
    std::vector<uint8_t> mine(bytes_, 0);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        for (int c = 0; c < used; ++c) {
          const auto want = expect(x, y, c);
          static_assert(sizeof(want) == sizeof(T), "a sample or its bits");
          if (std::memcmp(&want, base_ + offset(x, y, c), sizeof(T)) != 0) {
            Bits wb;
            std::memcpy(&wb, &want, sizeof(T));
            std::ostringstream os;
            os << "sample (" << x << ", " << y << ", " << c << ") has bits 0x" << std::hex << +bits(x, y, c)
               << ", want 0x" << +wb << std::dec << " (" << +get(x, y, c) << ")";
            return ::testing::AssertionFailure() << os.str();
          }
          std::memset(mine.data() + offset(x, y, c), 1, sizeof(T));
        }
    for (size_t i = 0; i < bytes_; ++i)
      if (!mine[i] && base_[i] != before_[i])
        return ::testing::AssertionFailure() << "byte " << i << " outside the written samples changed";
    return ::testing::AssertionSuccess();
  }
  // unchanged: every byte of the block as at the snapshot.
  ::testing::AssertionResult unchanged() const {
    for (size_t i = 0; i < bytes_; ++i)
      if (base_[i] != before_[i]) return ::testing::AssertionFailure() << "byte " << i << " changed";
    return ::testing::AssertionSuccess();
  }

 private:
  static uint8_t canary(size_t i) { return uint8_t(0xA5 ^ (i * 0x9D) ^ (i >> 8)); }

  int w_, h_, ch_;
  int step_;
  size_t lead_ = 0, bytes_ = 0;
  std::unique_ptr<GuardPage> page_;
  uint8_t* base_ = nullptr;
  T* roi_ = nullptr;
  std::vector<uint8_t> before_;
};

// Sample values that reach the extremes of a type: a mix of a position hash and, every few
// samples, the minimum, the maximum, 0 and +-1.
template <class T> inline T spread(int x, int y, int c, int salt = 0) {
  const uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(c) * 83492791u ^ uint32_t(salt) * 2654435761u;
  const uint32_t m = (h >> 7) % 16;
  if constexpr (sizeof(T) == 1) {
    const T special[] = {0, 255, 1, 254, 128, 127};
    if (m < 6) return special[m];
    return T(h >> 11);
  } else {
    const T special[] = {T(-32768), T(32767), 0, 1, T(-1), T(-32767)};
    if (m < 6) return special[m];
    return T(h >> 11);
  }
}

}  // namespace kvrtest

#endif  // KVR_TESTS_IMAGE_H
