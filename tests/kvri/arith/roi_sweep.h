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
#include <cstring>
#include <limits>
#include <vector>

#include "kvr_types.h"
#include "support/fpu.h"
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

// 32f samples are bit patterns: signed zeros, infinities, quiet and signalling NaNs with
// payloads, denormals, negative values, and hashed patterns of every kind.
template <> inline Kvr32f val<Kvr32f>(int x, int y, int c, int salt) {
  uint32_t h = uint32_t(x + 1) * 0x9E3779B1u ^ uint32_t(y + 17) * 0x85EBCA77u ^ uint32_t(c + 5 * salt + 3) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  static const uint32_t special[] = {0x80000000u, 0x00000000u, 0xBF800000u, 0x7F800001u, 0xFFC00123u,
                                     0x7F800000u, 0xFF800000u, 0x00000007u, 0x3F800000u, 0xC2F60000u};
  uint32_t b = h % 3 == 0 ? special[(h >> 3) % 10] : h;
  if (h % 3 == 1) b = (b & 0x807FFFFFu) | ((0x70u + (h >> 24) % 32u) << 23);  // ordinary magnitudes
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}

// Into: the image that holds the result (D: out of place; B: in place on the second source;
// A: in place on the only source).
enum class Into { D, B, A };

// Widths: every width up to 40 (heads, tails, every block size of both flavours) and a few
// long ones (the unrolled bulk, more than one block of AC4 pixels); each at the source start
// offsets 0..7. Quick: a handful of widths and offsets, for tables with many rows.
enum class Widths { Full, Quick };

template <class T> using Call = KvrStatus (*)(const T*, int, const T*, int, T*, int, KvriSize);

// sweep: runs call(A, B, D, roi) over the geometries (padAlign > 1: steps and start offsets
// multiples of it, for functions whose row primitives need aligned samples) and checks the `used` samples of the
// receiving image against want(x, y, c) bit for bit, every other byte of it (alpha, padding,
// the bytes around and after the ROI) unchanged, and the other images untouched.
template <class T, class F, class W>
::testing::AssertionResult sweep(int ch, int used, Into into, F&& call, W&& want, Widths widths = Widths::Full,
                                 int padAlign = 1) {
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
      if (al % padAlign) continue;  // padAlign > 1: samples at their natural alignment
      const int h = 1 + (w + al) % 3;
      auto pad = [padAlign](int p) { return (p + padAlign - 1) / padAlign * padAlign; };
      Image<T> a(w, h, ch, pad(2 * al + 1), al);
      Image<T> b(w, h, ch, pad(s + 3), al % 2 ? kvrtest::kAbut : (al * 3) % 8);
      Image<T> d(w, h, ch, pad(4 * s + 1), al % 2 ? (al * 5) % 8 : kvrtest::kAbut);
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

// The library's usual order: pointers -8, size -6, steps -14.
inline std::vector<Bad> size_before_steps(int pointers, int steps) {
  std::vector<Bad> t;
  for (int p = 0; p < pointers; ++p) {
    t.push_back({p, -1, false, {4, 3}, kvrStatusNullPointer});
    t.push_back({p, 0, false, {0, 0}, kvrStatusNullPointer});  // null beats size and steps
  }
  for (int s = 0; s < steps; ++s) {
    t.push_back({-1, s, false, {4, 3}, kvrStatusBadStep});
    t.push_back({-1, s, true, {4, 3}, kvrStatusBadStep});
    t.push_back({-1, s, false, {0, 3}, kvrStatusBadSize});  // size before steps
  }
  t.push_back({-1, -1, false, {0, 3}, kvrStatusBadSize});
  t.push_back({-1, -1, false, {4, 0}, kvrStatusBadSize});
  t.push_back({-1, -1, false, {-5, 3}, kvrStatusBadSize});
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

// ---- the forms shared by the families -------------------------------------------------------
// Two: a two-image form, out of place and in place (the source-destination is the second
// operand). Const: a form with a value (C1, by value) or three (C3, AC4, by pointer), out of
// place and in place (the value first). op: what the family's reference needs to know.
template <class T> struct Two {
  const char* name;
  Call<T> r;
  KvrStatus (*ir)(const T*, int, T*, int, KvriSize);
  int ch, used;
  int op;
  bool sizeFirst;  // the C3 forms: the C1 form on 3 x width, the size tested first
};
template <class T, class V = T> struct Const {
  const char* name;
  KvrStatus (*r1)(const T*, int, V, T*, int, KvriSize);
  KvrStatus (*ir1)(V, T*, int, KvriSize);
  KvrStatus (*r3)(const T*, int, const V*, T*, int, KvriSize);
  KvrStatus (*ir3)(const V*, T*, int, KvriSize);
  int ch, used;
  int op;
};

// two_images: both forms over the sweep; want = ref(sample of A, sample of B).
template <class T, class Ref> void two_images(const Two<T>& cs, Ref ref) {
  auto want = [&](int x, int y, int c) { return ref(val<T>(x, y, c, 1), val<T>(x, y, c, 2)); };
  EXPECT_TRUE(sweep<T>(cs.ch, cs.used, Into::D, cs.r, want)) << cs.name;
  EXPECT_TRUE(sweep<T>(cs.ch, cs.used, Into::B, [&](const T* a, int as, const T* b, int bs, T*, int, KvriSize r) {
    return cs.ir(a, as, const_cast<T*>(b), bs, r);
  }, want)) << cs.name << " in place";
}
// with_values: both forms over the sweep with the values v (C1: v[0]); want = ref(sample,
// value of its channel).
template <class T, class V, class Ref> void with_values(const Const<T, V>& cs, const V* v, Ref ref, Widths ws) {
  auto want = [&](int x, int y, int c) { return ref(val<T>(x, y, c, 1), cs.r1 ? v[0] : v[c]); };
  const char* form = cs.r1 ? "" : " (three values)";
  if (cs.r1) {
    EXPECT_TRUE(sweep<T>(cs.ch, cs.used, Into::D, [&](const T* a, int as, const T*, int, T* d, int ds, KvriSize r) {
      return cs.r1(a, as, v[0], d, ds, r);
    }, want, ws)) << cs.name << " value " << +v[0];
    EXPECT_TRUE(sweep<T>(cs.ch, cs.used, Into::A, [&](const T* a, int as, const T*, int, T*, int, KvriSize r) {
      return cs.ir1(v[0], const_cast<T*>(a), as, r);
    }, want, ws)) << cs.name << " in place, value " << +v[0];
  } else {
    EXPECT_TRUE(sweep<T>(cs.ch, cs.used, Into::D, [&](const T* a, int as, const T*, int, T* d, int ds, KvriSize r) {
      return cs.r3(a, as, v, d, ds, r);
    }, want, ws)) << cs.name << form << " " << +v[0] << " " << +v[1] << " " << +v[2];
    EXPECT_TRUE(sweep<T>(cs.ch, cs.used, Into::A, [&](const T* a, int as, const T*, int, T*, int, KvriSize r) {
      return cs.ir3(v, const_cast<T*>(a), as, r);
    }, want, ws)) << cs.name << " in place" << form << " " << +v[0] << " " << +v[1] << " " << +v[2];
  }
}

// Error tables of the two shapes: steps before size, except the two-image C3 forms, which
// test the size first. Nothing is written.
template <class T> void two_errors(const Two<T>& cs) {
  const auto r = cs.sizeFirst ? size_first(3, 3) : steps_first(3, 3);
  EXPECT_TRUE(errors<T>(cs.ch, r, [&](Image<T>& a, Image<T>& b, Image<T>& d, bool* n, int* s, KvriSize roi) {
    return cs.r(maybe(n[0], a.roi()), s[0], maybe(n[1], b.roi()), s[1], maybe(n[2], d.roi()), s[2], roi);
  })) << cs.name;
  const auto i = cs.sizeFirst ? size_first(2, 2) : steps_first(2, 2);
  EXPECT_TRUE(errors<T>(cs.ch, i, [&](Image<T>& a, Image<T>& b, Image<T>&, bool* n, int* s, KvriSize roi) {
    return cs.ir(maybe(n[0], a.roi()), s[0], maybe(n[1], b.roi()), s[1], roi);
  })) << cs.name << " in place";
}
// The value array is tested with the image pointers: source, values, destination.
template <class T, class V> void const_errors(const Const<T, V>& cs) {
  const V v[3] = {V(1), V(2), V(3)};
  if (cs.r1) {
    EXPECT_TRUE(errors<T>(cs.ch, steps_first(2, 2), [&](Image<T>& a, Image<T>&, Image<T>& d, bool* n, int* s, KvriSize roi) {
      return cs.r1(maybe(n[0], a.roi()), s[0], v[0], maybe(n[1], d.roi()), s[1], roi);
    })) << cs.name;
    EXPECT_TRUE(errors<T>(cs.ch, steps_first(1, 1), [&](Image<T>& a, Image<T>&, Image<T>&, bool* n, int* s, KvriSize roi) {
      return cs.ir1(v[0], maybe(n[0], a.roi()), s[0], roi);
    })) << cs.name << " in place";
  } else {
    EXPECT_TRUE(errors<T>(cs.ch, steps_first(3, 2), [&](Image<T>& a, Image<T>&, Image<T>& d, bool* n, int* s, KvriSize roi) {
      return cs.r3(maybe(n[0], a.roi()), s[0], n[1] ? nullptr : v, maybe(n[2], d.roi()), s[1], roi);
    })) << cs.name;
    EXPECT_TRUE(errors<T>(cs.ch, steps_first(2, 1), [&](Image<T>& a, Image<T>&, Image<T>&, bool* n, int* s, KvriSize roi) {
      return cs.ir3(n[0] ? nullptr : v, maybe(n[1], a.roi()), s[0], roi);
    })) << cs.name << " in place";
  }
}

// x87_usable: the packed state was left empty (support/fpu.h).
using kvrtest::x87_usable;

}  // namespace roitest

#endif  // KVR_TESTS_KVRI_ARITH_ROI_SWEEP_H
