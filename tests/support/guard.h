// tests/support/guard.h: buffers that catch reads and writes outside the bytes a call may touch.
#ifndef KVR_TESTS_GUARD_H
#define KVR_TESTS_GUARD_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvrtest {

// GuardPage: `bytes` bytes whose last byte abuts an inaccessible page (Side::End) or whose
// first byte follows one (Side::Start). Any access past that edge faults.
class GuardPage {
 public:
  enum class Side { End, Start };
  explicit GuardPage(size_t bytes, Side side = Side::End);
  ~GuardPage();
  GuardPage(const GuardPage&) = delete;
  GuardPage& operator=(const GuardPage&) = delete;
  void* data() const { return data_; }
  size_t size() const { return bytes_; }
  template <class T> T* as() const { return static_cast<T*>(data_); }

 private:
  void* map_ = nullptr;
  size_t mapBytes_ = 0;
  void* data_ = nullptr;
  size_t bytes_ = 0;
};

// Guarded<T>: n elements of T ending at a guard page (or starting after one).
template <class T> class Guarded {
 public:
  explicit Guarded(size_t n, GuardPage::Side side = GuardPage::Side::End)
      : page_(n * sizeof(T), side), n_(n) {}
  T* data() const { return page_.as<T>(); }
  T& operator[](size_t i) const { return data()[i]; }
  size_t size() const { return n_; }

 private:
  GuardPage page_;
  size_t n_;
};

// Canary<T>: n elements at a chosen byte offset inside a larger block filled with a known
// byte; intact() tells whether every byte outside the n elements still holds it.
template <class T> class Canary {
 public:
  static constexpr uint8_t kFill = 0xA5;
  static constexpr size_t kPad = 64;
  explicit Canary(size_t n, size_t offset = 0) : n_(n), off_(kPad + offset), buf_(n * sizeof(T) + 2 * kPad + offset + 16, kFill) {
    // Align the block base to 16 so `offset` is the alignment seen by the kernel.
    base_ = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(buf_.data()) + 15) & ~uintptr_t(15));
  }
  T* data() { return reinterpret_cast<T*>(base_ + off_); }
  T& operator[](size_t i) { return data()[i]; }
  size_t size() const { return n_; }
  bool intact() const {
    const uint8_t* b = buf_.data();
    const uint8_t* lo = base_ + off_;
    const uint8_t* hi = lo + n_ * sizeof(T);
    for (size_t i = 0; i < buf_.size(); ++i)
      if ((b + i < lo || b + i >= hi) && b[i] != kFill) return false;
    return true;
  }

 private:
  size_t n_;
  size_t off_;
  std::vector<uint8_t> buf_;
  uint8_t* base_;
};

template <class T> inline uint64_t bits(T v) {
  uint64_t b = 0;
  std::memcpy(&b, &v, sizeof v);
  return b;
}
inline float f32_bits(uint32_t b) { float f; std::memcpy(&f, &b, 4); return f; }
inline double f64_bits(uint64_t b) { double f; std::memcpy(&f, &b, 8); return f; }

}  // namespace kvrtest

#endif  // KVR_TESTS_GUARD_H
