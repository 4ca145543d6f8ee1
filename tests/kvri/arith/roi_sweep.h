// tests/kvri/arith/roi_sweep.h: the geometry sweep and the error table shared by the tests of
// the functions that hand a whole ROI to one kernel (logic, shifts, scaled multiplication).
//
// A call gets three images A, B, D (sources and destination, or in place the image that
// receives the result) with their own odd padded steps and start offsets, the ROI ending at a
// guard page for many of the geometries. Samples come from `val`, a function of the position,
// so the expected result is computed from the same values without reading the images back.
#ifndef KVR_TESTS_KVRI_ARITH_ROI_SWEEP_H
#define KVR_TESTS_KVRI_ARITH_ROI_SWEEP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "kvr_types.h"
#include "support/image.h"

namespace roitest {

using kvrtest::Image;

// val: the sample of source `salt` at (x, y, c): every few samples an extreme of T (minimum,
// maximum, 0, 1, -1 as bits), the others a hash of the position.
template <class T> T val(int x, int y, int c, int salt) {
  uint32_t h = uint32_t(x + 1) * 0x9E3779B1u ^ uint32_t(y + 17) * 0x85EBCA77u ^ uint32_t(c + 5 * salt + 3) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  switch (h % 10) {
    case 0: return std::numeric_limits<T>::min();
    case 1: return std::numeric_limits<T>::max();
    case 2: return T(0);
    case 3: return T(1);
    case 4: return T(~0u);
    default: return T(h >> 5);
  }
}

// Into: the image that holds the result (D: out of place; B: in place on the second source;
// A: in place on the only source).
enum class Into { D, B, A };

// Widths: every width up to 40 (heads, tails, every block size of both flavours) and a few
// long ones (the unrolled bulk, more than one block of AC4 pixels); each at the source start
// offsets 0..7. Quick: a handful of widths and offsets, for tables with many rows.
enum class Widths { Full, Quick };

template <class T> using Call = KvrStatus (*)(const T*, int, const T*, int, T*, int, KvriSize);

// sweep: runs call(A, B, D, roi) over the geometries and checks the `used` samples of the
// receiving image against want(x, y, c) bit for bit, every other byte of it (alpha, padding,
// the bytes around and after the ROI) unchanged, and the other images untouched.
template <class T, class F, class W>
::testing::AssertionResult sweep(int ch, int used, Into into, F&& call, W&& want, Widths widths = Widths::Full) {
  std::vector<int> ws, offs;
  if (widths == Widths::Full) {
    for (int w = 1; w <= 40; ++w) ws.push_back(w);
    for (int w : {63, 64, 65, 100, 131}) ws.push_back(w);
    offs = {0, 1, 2, 3, 4, 5, 6, 7};
  } else {
    ws = {1, 2, 7, 9, 33, 67};
    offs = {0, 3};
  }
  const int s = int(sizeof(T));
  for (int w : ws)
    for (int al : offs) {
      const int h = 1 + (w + al) % 3;
      Image<T> a(w, h, ch, 2 * al + 1, al);
      Image<T> b(w, h, ch, s + 3, al % 2 ? kvrtest::kAbut : (al * 3) % 8);
      Image<T> d(w, h, ch, 4 * s + 1, al % 2 ? (al * 5) % 8 : kvrtest::kAbut);
      a.fill([](int x, int y, int c) { return val<T>(x, y, c, 1); }, used);
      b.fill([](int x, int y, int c) { return val<T>(x, y, c, 2); }, used);
      const KvrStatus st = call(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{w, h});
      if (st != kvrStatusOk) return ::testing::AssertionFailure() << "status " << st << " at width " << w;
      Image<T>& got = into == Into::D ? d : into == Into::B ? b : a;
      auto r = got.check(used, want);
      if (!r) return r << " (width " << w << ", height " << h << ", offset " << al << ")";
      if (into != Into::A && !a.unchanged()) return ::testing::AssertionFailure() << "first source changed, width " << w;
      if (into == Into::D && !b.unchanged()) return ::testing::AssertionFailure() << "second source changed, width " << w;
      if (into != Into::D && !d.unchanged()) return ::testing::AssertionFailure() << "unused image written, width " << w;
    }
  return ::testing::AssertionSuccess();
}

// Error tables. call(null, steps, roi) runs the function with pointer `null` (0, 1, ...; -1 for
// none) replaced by null and the steps given; the destination must stay as it was.
struct Bad {
  int null;       // which pointer is null, -1 none
  int badStep;    // which step is 0 (or -3 when negative is set), -1 none
  bool negative;
  KvriSize roi;
  KvrStatus want;
};
// Steps before size: pointers -8, steps -14, size -6.
inline std::vector<Bad> steps_first(int pointers, int steps) {
  std::vector<Bad> t;
  for (int p = 0; p < pointers; ++p) {
    t.push_back({p, -1, false, {4, 3}, kvrStatusNullPointer});
    t.push_back({p, 0, false, {0, 0}, kvrStatusNullPointer});  // null beats steps and size
  }
  for (int s = 0; s < steps; ++s) {
    t.push_back({-1, s, false, {4, 3}, kvrStatusBadStep});
    t.push_back({-1, s, true, {4, 3}, kvrStatusBadStep});
    t.push_back({-1, s, false, {0, 3}, kvrStatusBadStep});  // steps before size
    t.push_back({-1, s, false, {4, -1}, kvrStatusBadStep});
  }
  t.push_back({-1, -1, false, {0, 3}, kvrStatusBadSize});
  t.push_back({-1, -1, false, {4, 0}, kvrStatusBadSize});
  t.push_back({-1, -1, false, {-5, 3}, kvrStatusBadSize});
  return t;
}
// Size first (the two-image C3 forms and Not C3): size -6, then pointers, steps.
inline std::vector<Bad> size_first(int pointers, int steps) {
  std::vector<Bad> t;
  for (int p = 0; p < pointers; ++p) {
    t.push_back({p, -1, false, {0, 3}, kvrStatusBadSize});
    t.push_back({p, -1, false, {4, 0}, kvrStatusBadSize});
    t.push_back({p, 0, false, {4, 3}, kvrStatusNullPointer});
  }
  for (int s = 0; s < steps; ++s) {
    t.push_back({-1, s, false, {0, 3}, kvrStatusBadSize});
    t.push_back({-1, s, true, {4, 3}, kvrStatusBadStep});
  }
  return t;
}

// errors: every row of the table against `call`, with a 4 x 3 destination of ch samples that
// must stay unchanged. call(Image& a, Image& b, Image& d, nulls[3], steps[3], roi).
template <class T, class F> ::testing::AssertionResult errors(int ch, const std::vector<Bad>& table, F&& call) {
  for (const Bad& bad : table) {
    Image<T> a(4, 3, ch, 3), b(4, 3, ch, 5), d(4, 3, ch, 1);
    a.fill([](int x, int y, int c) { return val<T>(x, y, c, 1); });
    b.fill([](int x, int y, int c) { return val<T>(x, y, c, 2); });
    d.snapshot();
    bool nulls[3] = {bad.null == 0, bad.null == 1, bad.null == 2};
    int steps[3] = {a.step(), b.step(), d.step()};
    if (bad.badStep >= 0) steps[bad.badStep] = bad.negative ? -3 : 0;
    const KvrStatus st = call(a, b, d, nulls, steps, bad.roi);
    if (st != bad.want)
      return ::testing::AssertionFailure() << "null " << bad.null << " step " << bad.badStep << " roi " << bad.roi.width
                                           << "x" << bad.roi.height << ": status " << st << ", want " << bad.want;
    if (!d.unchanged() || !b.unchanged() || !a.unchanged()) return ::testing::AssertionFailure() << "written on error";
  }
  return ::testing::AssertionSuccess();
}
template <class T> T* maybe(bool null, T* p) { return null ? nullptr : p; }

}  // namespace roitest

#endif  // KVR_TESTS_KVRI_ARITH_ROI_SWEEP_H
