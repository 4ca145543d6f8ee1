// tests/support/bordered.h: a source image with the pixels a neighbourhood function reads around
// its ROI, flush against a guard page at one end, so a read outside that region faults.
//
// The region is (left + w + right) x (top + h + bottom) pixels of P samples; the ROI pointer
// is `left` pixels and `top` rows into it. With Side::End the region's last byte abuts an
// inaccessible page, with Side::Start its first byte follows one. `lastUsed` samples of the
// region's last pixel exist (AC4 passes 3: the alpha of the last pixel lies beyond the buffer,
// so a call that reads it faults). Coordinates are relative to the ROI's first pixel.
#ifndef KVR_TESTS_BORDERED_H
#define KVR_TESTS_BORDERED_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "support/guard.h"

namespace kvrtest {

// Margins: pixels around the ROI on each side.
struct Margins {
  int left, top, right, bottom;
};

template <class T> class Bordered {
 public:
  Bordered(int w, int h, int P, Margins m, GuardPage::Side side = GuardPage::Side::End, int pad = 0, int lastUsed = -1)
      : w_(w), h_(h), P_(P), m_(m) {
    cols_ = m.left + w + m.right;
    rows_ = m.top + h + m.bottom;
    step_ = cols_ * P * int(sizeof(T)) + pad;
    last_ = lastUsed < 0 ? P : lastUsed;
    bytes_ = size_t(rows_ - 1) * size_t(step_) + (size_t(cols_ - 1) * P + size_t(last_)) * sizeof(T);
    page_ = std::make_unique<GuardPage>(bytes_, side);
    base_ = page_->as<uint8_t>();
    std::memset(base_, 0x5A, bytes_);
  }
  T* roi() const { return reinterpret_cast<T*>(base_ + offset(0, 0, 0)); }
  int step() const { return step_; }
  int P() const { return P_; }
  const Margins& margins() const { return m_; }
  // present: sample (x, y, c) lies inside the buffer.
  bool present(int x, int y, int c) const {
    if (x < -m_.left || x >= w_ + m_.right || y < -m_.top || y >= h_ + m_.bottom || c < 0 || c >= P_) return false;
    return !(x == w_ + m_.right - 1 && y == h_ + m_.bottom - 1 && c >= last_);
  }
  T get(int x, int y, int c) const {
    T v;
    std::memcpy(&v, base_ + offset(x, y, c), sizeof v);
    return v;
  }
  void set(int x, int y, int c, T v) { std::memcpy(base_ + offset(x, y, c), &v, sizeof v); }
  // fill: every present sample from g(x, y, c) (a T or its bit pattern).
  template <class G> void fill(G g) {
    for (int y = -m_.top; y < h_ + m_.bottom; ++y)
      for (int x = -m_.left; x < w_ + m_.right; ++x)
        for (int c = 0; c < P_; ++c)
          if (present(x, y, c)) {
            const auto v = g(x, y, c);
            static_assert(sizeof(v) == sizeof(T), "a sample or its bits");
            std::memcpy(base_ + offset(x, y, c), &v, sizeof(T));
          }
  }

 private:
  size_t offset(int x, int y, int c) const {
    return size_t(y + m_.top) * size_t(step_) + (size_t(x + m_.left) * P_ + size_t(c)) * sizeof(T);
  }
  int w_, h_, P_;
  Margins m_;
  int cols_ = 0, rows_ = 0, step_ = 0, last_ = 0;
  size_t bytes_ = 0;
  std::unique_ptr<GuardPage> page_;
  uint8_t* base_ = nullptr;
};

}  // namespace kvrtest

#endif  // KVR_TESTS_BORDERED_H
