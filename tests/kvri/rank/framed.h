// tests/kvri/rank/framed.h: what the rank and morphology tests share: a source with the border
// a window reads around its ROI, the window models they compare against, and sample helpers.
//
// The models are written from the definitions with the C++ operators (8u unsigned, 16s
// signed, 32f float compares on values obtained from the bit patterns, the result taken as the
// pattern of the chosen operand), not from the library's code.
#ifndef KVR_TESTS_KVRI_RANK_FRAMED_H
#define KVR_TESTS_KVRI_RANK_FRAMED_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvr_types.h"
#include "support/image.h"
#include "support/same_bits.h"

namespace ranktest {

template <class T> using Bits = typename kvrtest::Image<T>::Bits;

template <class T> inline Bits<T> bits_of(T v) {
  Bits<T> b;
  std::memcpy(&b, &v, sizeof v);
  return b;
}
template <class T> inline T from_bits(Bits<T> b) {
  T v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// Framed<T>: a ROI of w x h pixels of ch samples inside a border of `left`, `top`, `right` and
// `bottom` pixels (rows); rows are `pad` bytes longer than the block, and the ROI starts `shift`
// bytes past a 16-byte boundary. Samples are addressed from the first ROI pixel, so x runs
// from -left to w + right - 1 and y from -top to h + bottom - 1.
template <class T> class Framed {
 public:
  Framed(int w, int h, int ch, int left, int top, int right, int bottom, int pad = 0, int shift = 0)
      : w_(w), h_(h), ch_(ch), l_(left), t_(top), r_(right), b_(bottom) {
    step_ = int(size_t(w + left + right) * ch * sizeof(T)) + pad;
    const size_t bytes = size_t(step_) * size_t(h + top + bottom) + 64;
    buf_.assign(bytes, 0xA5);
    const uintptr_t base = reinterpret_cast<uintptr_t>(buf_.data());
    const size_t lead = size_t(top) * size_t(step_) + size_t(left) * ch * sizeof(T);
    // The ROI lands at `shift` past a 16-byte boundary.
    const size_t skew = (16 - (base + lead) % 16 + size_t(shift)) % 16;
    origin_ = buf_.data() + skew + lead;
  }
  T* roi() { return reinterpret_cast<T*>(origin_); }
  const T* roi() const { return reinterpret_cast<const T*>(origin_); }
  int step() const { return step_; }
  int w() const { return w_; }
  int h() const { return h_; }
  int ch() const { return ch_; }
  int left() const { return l_; }
  int top() const { return t_; }
  int right() const { return r_; }
  int bottom() const { return b_; }

  uint8_t* addr(int x, int y, int c) {
    return origin_ + ptrdiff_t(step_) * y + (ptrdiff_t(x) * ch_ + c) * ptrdiff_t(sizeof(T));
  }
  const uint8_t* addr(int x, int y, int c) const { return const_cast<Framed*>(this)->addr(x, y, c); }
  T get(int x, int y, int c) const {
    T v;
    std::memcpy(&v, addr(x, y, c), sizeof v);
    return v;
  }
  Bits<T> bits(int x, int y, int c) const {
    Bits<T> v;
    std::memcpy(&v, addr(x, y, c), sizeof v);
    return v;
  }
  void set(int x, int y, int c, T v) { std::memcpy(addr(x, y, c), &v, sizeof v); }
  void set_bits(int x, int y, int c, Bits<T> v) { std::memcpy(addr(x, y, c), &v, sizeof v); }

  // fill: every sample of the block (border included) from g(x, y, c), a T or its Bits.
  template <class G> void fill(G g) {
    for (int y = -t_; y < h_ + b_; ++y)
      for (int x = -l_; x < w_ + r_; ++x)
        for (int c = 0; c < ch_; ++c) {
          const auto v = g(x, y, c);
          static_assert(sizeof(v) == sizeof(T), "a sample or its bits");
          std::memcpy(addr(x, y, c), &v, sizeof(T));
        }
  }
  // block: the bytes of the whole block (to compare a source before and after a call).
  std::vector<uint8_t> block() const {
    const uint8_t* first = addr(-l_, -t_, 0);
    const uint8_t* last = addr(w_ + r_ - 1, h_ + b_ - 1, ch_ - 1) + sizeof(T);
    return std::vector<uint8_t>(first, last);
  }

 private:
  int w_, h_, ch_, l_, t_, r_, b_;
  int step_;
  std::vector<uint8_t> buf_;
  uint8_t* origin_;
};

// Random sample helpers from a fixed sequence (the same on both flavours).
struct Gen {
  kvrtest::Lcg lcg{0x5eed};
  explicit Gen(uint64_t seed) : lcg{seed} {}
  uint32_t next() { return lcg.next(); }
  uint32_t below(uint32_t n) { return next() % n; }
};

// copy_into: the ROI (every sample, alpha included) of a framed image into a destination image.
template <class T> inline void copy_into(const Framed<T>& f, kvrtest::Image<T>& d) {
  d.fill([&](int x, int y, int c) { return f.bits(x, y, c); });
}

}  // namespace ranktest

#endif  // KVR_TESTS_KVRI_RANK_FRAMED_H
