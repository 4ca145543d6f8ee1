// tests/kvri/stats/Compare_test.cpp: kvriCompare_*, kvriCompareC_* (kvri/stats/Compare.cpp):
// every form against a model of the relation and its NaN outcomes, at every width 1..70 and
// start offset 0..7, with the bytes around each mask row untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "kvri.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

enum class Group { Two, ConstC1, ConstC3 };
template <class T> struct Case {
  const char* name;
  int ch, used;
  Group group;
  int truth;  // the byte written for true
  // (a, b, v, d, roi, op): two images a, b, or image a and constants v, into mask d.
  std::function<KvrStatus(Image<T>&, Image<T>&, const T*, Image<Kvr8u>&, KvriSize, int)> call;
};
#define TWO(fn, T, ch, used, truth) \
  Case<T>{#fn, ch, used, Group::Two, truth, [](Image<T>& a, Image<T>& b, const T*, Image<Kvr8u>& d, KvriSize r, int op) { return fn(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), r, op); }}
#define CON1(fn, T, truth) \
  Case<T>{#fn, 1, 1, Group::ConstC1, truth, [](Image<T>& a, Image<T>&, const T* v, Image<Kvr8u>& d, KvriSize r, int op) { return fn(a.roi(), a.step(), v[0], d.roi(), d.step(), r, op); }}
#define CON3(fn, T, ch) \
  Case<T>{#fn, ch, 3, Group::ConstC3, 1, [](Image<T>& a, Image<T>&, const T* v, Image<Kvr8u>& d, KvriSize r, int op) { return fn(a.roi(), a.step(), v, d.roi(), d.step(), r, op); }}

const std::vector<Case<Kvr8u>> k8u = {
    TWO(kvriCompare_8u_C1R, Kvr8u, 1, 1, 255), TWO(kvriCompare_8u_C3R, Kvr8u, 3, 3, 1), TWO(kvriCompare_8u_AC4R, Kvr8u, 4, 3, 1),
    CON1(kvriCompareC_8u_C1R, Kvr8u, 255),     CON3(kvriCompareC_8u_C3R, Kvr8u, 3),     CON3(kvriCompareC_8u_AC4R, Kvr8u, 4)};
const std::vector<Case<Kvr16s>> k16s = {
    TWO(kvriCompare_16s_C1R, Kvr16s, 1, 1, 255), TWO(kvriCompare_16s_C3R, Kvr16s, 3, 3, 1), TWO(kvriCompare_16s_AC4R, Kvr16s, 4, 3, 1),
    CON1(kvriCompareC_16s_C1R, Kvr16s, 255),     CON3(kvriCompareC_16s_C3R, Kvr16s, 3),     CON3(kvriCompareC_16s_AC4R, Kvr16s, 4)};
const std::vector<Case<Kvr32f>> k32f = {
    TWO(kvriCompare_32f_C1R, Kvr32f, 1, 1, 1), TWO(kvriCompare_32f_C3R, Kvr32f, 3, 3, 1), TWO(kvriCompare_32f_AC4R, Kvr32f, 4, 3, 1),
    CON1(kvriCompareC_32f_C1R, Kvr32f, 1),     CON3(kvriCompareC_32f_C3R, Kvr32f, 3),     CON3(kvriCompareC_32f_AC4R, Kvr32f, 4)};

// The model: the relation on the values as numbers (8u unsigned, 16s signed, 32f as doubles,
// so -0 == +0), and for a NaN operand the outcome of each group of forms:
//   two images: only Equal; one-channel constant: Less, LessEqual, Equal;
//   three-channel constant: Equal, GreaterEqual, Greater.
template <class T> bool relation(int op, Group g, T a, T b) {
  const double x = double(a), y = double(b);
  if (std::isnan(x) || std::isnan(y)) {
    if (op == 2) return true;
    if (g == Group::Two) return false;
    if (g == Group::ConstC1) return op < 2;
    return op > 2;
  }
  switch (op) {
    case 0: return x < y;
    case 1: return x <= y;
    case 2: return x == y;
    case 3: return x >= y;
    default: return x > y;
  }
}

// Sample values chosen from a small set so that equal pairs are common, with the extremes (and
// for floats the signed zeros, infinities and NaN).
template <class T> T pick(uint32_t h) {
  if constexpr (std::is_same_v<T, Kvr8u>) {
    const Kvr8u v[] = {0, 1, 127, 128, 129, 200, 254, 255};
    return v[h % 8];
  } else if constexpr (std::is_same_v<T, Kvr16s>) {
    const Kvr16s v[] = {-32768, -32767, -1, 0, 1, 255, 256, 32767};
    return v[h % 8];
  } else {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float v[] = {-inf, -1.5f, -0.0f, 0.0f, 1e-40f, 1.5f, inf, nan};
    return v[h % 8];
  }
}
uint32_t hash(int x, int y, int c, int salt) {
  uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y + 3) * 40503u ^ uint32_t(c + 7) * 2246822519u ^ uint32_t(salt) * 3266489917u;
  h ^= h >> 13;
  return h * 0x9E3779B1u >> 7;
}

template <class T> void sweep(const std::vector<Case<T>>& cases) {
  for (const Case<T>& k : cases)
    for (int w = 1; w <= 70; ++w)
      for (int off = 0; off < 8; off += (sizeof(T) == 1 || w % 3 == 0) ? 1 : 3) {
        const int h = 2;
        Image<T> a(w, h, k.ch, 3 * int(sizeof(T)), off), b(w, h, k.ch, 5 * int(sizeof(T)), (off * 3) % 8);
        a.fill([](int x, int y, int c) { return pick<T>(hash(x, y, c, 1)); }, k.used);
        b.fill([](int x, int y, int c) { return pick<T>(hash(x, y, c, 2)); }, k.used);
        const T v[3] = {pick<T>(uint32_t(w)), pick<T>(uint32_t(w + off)), pick<T>(uint32_t(w * 5))};
        for (int op = 0; op < 5; ++op) {
          Image<Kvr8u> d(w, h, 1, 3, off);
          ASSERT_EQ(k.call(a, b, v, d, KvriSize{w, h}, op), kvrStatusOk) << k.name;
          ASSERT_TRUE(d.check(1, [&](int x, int y, int) {
            bool t = true;
            for (int c = 0; c < k.used; ++c) {
              const T r = k.group == Group::Two ? b.get(x, y, c) : v[k.group == Group::ConstC1 ? 0 : c];
              t = t && relation(op, k.group, a.get(x, y, c), r);
            }
            return Kvr8u(t ? k.truth : 0);
          })) << k.name << " op " << op << " width " << w << " offset " << off;
        }
      }
}
TEST(Compare, EveryFormMatchesTheModelAtEveryWidthAndOffset) {
  sweep(k8u);
  sweep(k16s);
  sweep(k32f);
}

// GreaterEqual(A, B) is LessEqual(B, A) and Greater(A, B) is Less(B, A), NaN pixels included.
template <class T> void swap_identity(const Case<T>& k) {
  const int w = 37, h = 3;
  Image<T> a(w, h, k.ch), b(w, h, k.ch);
  a.fill([](int x, int y, int c) { return pick<T>(hash(x, y, c, 8)); }, k.used);
  b.fill([](int x, int y, int c) { return pick<T>(hash(x, y, c, 9)); }, k.used);
  for (int op : {3, 4}) {
    Image<Kvr8u> d1(w, h, 1), d2(w, h, 1);
    ASSERT_EQ(k.call(a, b, nullptr, d1, KvriSize{w, h}, op), kvrStatusOk);
    ASSERT_EQ(k.call(b, a, nullptr, d2, KvriSize{w, h}, op == 3 ? 1 : 0), kvrStatusOk);
    EXPECT_TRUE(d1.check(1, [&](int x, int y, int) { return d2.get(x, y, 0); })) << k.name << " op " << op;
  }
}
TEST(Compare, SwappedSourcesIdentity) {
  for (const auto& k : k8u) if (k.group == Group::Two) swap_identity(k);
  for (const auto& k : k16s) if (k.group == Group::Two) swap_identity(k);
  for (const auto& k : k32f) if (k.group == Group::Two) swap_identity(k);
}

// Single pixels from the list of cases a user is most likely to get wrong.
TEST(Compare, NamedCases) {
  auto mask1 = [](auto fn, auto a, auto b, int op) {
    Kvr8u d = 77;
    EXPECT_EQ(fn(&a, 1, &b, 1, &d, 1, KvriSize{1, 1}, op), kvrStatusOk);
    return int(d);
  };
  EXPECT_EQ(mask1(kvriCompare_8u_C1R, Kvr8u(10), Kvr8u(20), 0), 255);
  const Kvr8u p10[3] = {10, 10, 10}, p20[3] = {20, 20, 20};
  Kvr8u d = 0;
  EXPECT_EQ(kvriCompare_8u_C3R(p10, 3, p20, 3, &d, 1, KvriSize{1, 1}, kvrCompareLess), kvrStatusOk);
  EXPECT_EQ(d, 1);
  Kvr8u px = 200;
  EXPECT_EQ(kvriCompareC_8u_C1R(&px, 1, 100, &d, 1, KvriSize{1, 1}, kvrCompareGreater), kvrStatusOk);
  EXPECT_EQ(d, 255);
  EXPECT_EQ(mask1(kvriCompare_16s_C1R, Kvr16s(-32768), Kvr16s(32767), 0), 255);
  EXPECT_EQ(mask1(kvriCompare_32f_C1R, -0.0f, 0.0f, 2), 1);
  EXPECT_EQ(mask1(kvriCompare_32f_C1R, -0.0f, 0.0f, 0), 0);
  // A NaN constant channel in the three-channel form leaves Greater to the other channels.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Kvr32f v[3] = {nan, 1.0f, 1.0f}, big[3] = {-5.0f, 2.0f, 2.0f}, mixed[3] = {-5.0f, 2.0f, 0.5f};
  EXPECT_EQ(kvriCompareC_32f_C3R(big, 12, v, &d, 1, KvriSize{1, 1}, kvrCompareGreater), kvrStatusOk);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(kvriCompareC_32f_C3R(mixed, 12, v, &d, 1, KvriSize{1, 1}, kvrCompareGreater), kvrStatusOk);
  EXPECT_EQ(d, 0);
  // AC4: pixels that differ only in alpha are equal.
  const Kvr16s q1[4] = {1, 2, 3, 4}, q2[4] = {1, 2, 3, -4};
  EXPECT_EQ(kvriCompare_16s_AC4R(q1, 8, q2, 8, &d, 1, KvriSize{1, 1}, kvrCompareEqual), kvrStatusOk);
  EXPECT_EQ(d, 1);
}

// Checks: pointers (the value array with them), then steps, then size, then the code; nothing
// is written on any failure.
TEST(Compare, ChecksInOrderAndWriteNothing) {
  Image<Kvr8u> a(4, 2, 3), b(4, 2, 3), d(4, 2, 1);
  const Kvr8u v[3] = {1, 2, 3};
  struct Row { const Kvr8u *a, *b, *v; Kvr8u* d; int step; KvriSize roi; int op; KvrStatus want; };
  const Row rows[] = {
      {nullptr, b.roi(), v, d.roi(), 0, {4, 2}, 0, kvrStatusNullPointer},
      {a.roi(), b.roi(), v, nullptr, 12, {4, 2}, 0, kvrStatusNullPointer},
      {a.roi(), b.roi(), v, d.roi(), 0, {0, 2}, 0, kvrStatusBadStep},
      {a.roi(), b.roi(), v, d.roi(), 12, {4, 0}, 9, kvrStatusBadSize},
      {a.roi(), b.roi(), v, d.roi(), 12, {4, 2}, 5, kvrStatusUnsupportedMode},
      {a.roi(), b.roi(), v, d.roi(), 12, {4, 2}, -1, kvrStatusUnsupportedMode},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(kvriCompare_8u_C3R(r.a, r.step, r.b, 12, r.d, 4, r.roi, r.op), r.want);
    EXPECT_EQ(kvriCompareC_8u_C3R(r.a, r.step, r.v, r.d, 4, r.roi, r.op), r.want);
    EXPECT_EQ(kvriCompare_8u_C1R(r.a, r.step, r.b, 12, r.d, 4, r.roi, r.op), r.want);
    EXPECT_EQ(kvriCompareC_32f_C1R(reinterpret_cast<const Kvr32f*>(r.a), r.step, 1.0f, r.d, 4, r.roi, r.op), r.want);
    EXPECT_TRUE(d.unchanged());
  }
  EXPECT_EQ(kvriCompareC_8u_C3R(a.roi(), 0, nullptr, d.roi(), 4, KvriSize{4, 2}, 0), kvrStatusNullPointer);
  EXPECT_TRUE(d.unchanged());
}

}  // namespace
