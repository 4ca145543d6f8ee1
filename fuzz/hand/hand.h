// fuzz/hand/hand.h: what the hand rows share: guarded buffers and images drawn from the input,
// the status check, the drawn sizes, orders, flags and hints, and the row macro.
//
// Each file of fuzz/hand/ holds the rows of one family or domain and registers them with one
// HandRows object (driver.h); the driver puts each in place of the skipped generic row of the
// same name. A new family's hand rows are one new file here, which the build picks up:
//
//   #include "hand/hand.h"
//   namespace kvrfuzz {
//   namespace {
//   void foo_row(const char* fn, Input& in) { ... }
//   const HandRows kRows{
//       H(kvriFoo_8u_C1R, foo_row(fn, in)),
//   };
//   }  // namespace
//   }  // namespace kvrfuzz
#ifndef KVR_FUZZ_HAND_HAND_H
#define KVR_FUZZ_HAND_HAND_H

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "driver.h"
#include "generic.h"

namespace kvrfuzz {

// A guarded buffer of n elements filled from the input, and what it held before the call.
template <class T> struct HBuf {
  std::unique_ptr<Buf> b;
  std::vector<uint8_t> before;
  HBuf(Input& in, size_t n) {
    const uint8_t m = in.u8();
    b = std::make_unique<Buf>(n * sizeof(T), alignof(T), (m & 7) == 0, false);
    in.bytes(b->data(), b->size());
    before.assign(b->data(), b->data() + b->size());
  }
  T* p() const { return reinterpret_cast<T*>(b->data()); }
  bool same() const { return before.empty() || std::memcmp(before.data(), b->data(), before.size()) == 0; }
};

inline std::string fmt(const char* f, long long a = 0, long long b = 0, long long c = 0, long long d = 0) {
  char s[200];
  std::snprintf(s, sizeof s, f, a, b, c, d);
  return s;
}

inline void expect_status(const char* fn, const char* allowed, int st, const std::string& args) {
  if (!status_allowed(allowed, st))
    fail(fn, fmt("status %lld is not one it can return (", st) + allowed + ")", args);
}

inline int draw_order(Input& in) {
  const uint8_t m = in.u8();
  if (m < 232) return m % 11;
  static const int odd[] = {-1, 31, 32, INT_MIN, INT_MAX, 100};
  return odd[in.u8() % 6];
}
inline int draw_length(Input& in) {
  const uint8_t m = in.u8();
  if (m < 160) return 1 + m % 70;
  if (m < 232) return 1 + in.u16() % 600;
  static const int odd[] = {0, -1, INT_MIN, INT_MAX, 1 << 14, 4096};
  return odd[in.u8() % 6];
}
inline int draw_flag(Input& in) {
  const uint8_t m = in.u8();
  static const int ok[] = {1, 2, 4, 8};
  if (m < 224) return ok[m % 4];
  static const int odd[] = {0, 3, 16, -1, 9};
  return odd[in.u8() % 5];
}
inline int draw_hint(Input& in) {
  const uint8_t m = in.u8();
  return m < 240 ? m % 3 : -1;
}

// An image of w x h pixels of ch elements with a drawn step (padded, odd, short, zero, negative,
// huge), placed against a guard page; a region beyond the driver's cap gets a null pointer.
template <class T> struct HImg {
  std::unique_ptr<Buf> b;
  std::vector<uint8_t> before;
  T* p = nullptr;
  int step = 0;
  HImg(Input& in, int w, int h, int ch, bool wholeSteps = false) {
    const int64_t row = int64_t(w > 0 ? w : 0) * ch * int64_t(sizeof(T));
    step = draw_step(in, row, sizeof(T), wholeSteps);
    size_t size = 0, off = 0;
    if (!image_extent(w, h, step, ch, sizeof(T), &size, &off)) return;
    const uint8_t m = in.u8();
    b = std::make_unique<Buf>(size, alignof(T), (m & 7) == 0, !wholeSteps && (m & 0x38) == 0);
    fill(in, b->data(), size, LaneOf<T>::kind, LaneOf<T>::size);
    before.assign(b->data(), b->data() + size);
    p = reinterpret_cast<T*>(b->data() + off);
  }
  bool same() const { return !b || same_bytes(before.data(), b->data(), before.size()); }
  // Element c of pixel (x, y): rows are `step` bytes apart from the first row's pointer.
  T at(int x, int y, int ch, int c) const {
    T v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(p) + int64_t(y) * step + (int64_t(x) * ch + c) * int64_t(sizeof(T)), sizeof v);
    return v;
  }
};

// made: the checks after an init-alloc call (the record written only on success, a null
// ppSpec refused) and the work-buffer size query on the record; null when none was made.
template <class Rec, class Size>
Rec* made(const char* fn, int st, Rec* got, bool nullRec, Size* size, int& bufBytes, const std::string& args) {
  if (st < 0 && got != reinterpret_cast<Rec*>(uintptr_t(0x10))) fail(fn, "wrote *ppSpec and returned an error", args);
  if (st == 0 && nullRec) fail(fn, "accepted a null ppSpec", args);
  if (st != 0) return nullptr;
  int bytes = -1;
  const int st2 = size(got, &bytes);
  if (st2 != 0 || bytes < 0) fail(fn, fmt("buffer size query gave status %lld size %lld", st2, bytes), args);
  if (size(got, nullptr) != kvrStatusNullPointer) fail(fn, "buffer size query took a null pSize", args);
  if (size(nullptr, &bytes) != kvrStatusNullPointer) fail(fn, "buffer size query took a null pSpec", args);
  bufBytes = bytes;
  return got;
}

}  // namespace kvrfuzz

// H(name, body): the row of `name`, running `body` with `fn` (the name) and `in` (the input).
#define H(name, body) {#name, [](const Row&, Input& in) { const char* fn = #name; (void)fn; body; }, nullptr}

#endif  // KVR_FUZZ_HAND_HAND_H
