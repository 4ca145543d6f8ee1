// tests/kvri/arith/ScaledC_test.cpp: the scaled integer forms with constants
// kvri{AddC,SubC,MulC}_{8u,16s}_{C1,C3,AC4}[I]RSfs (kvri/arith/AddC.cpp, SubC.cpp, MulC.cpp).
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "support/guard.h"
#include "support/image.h"
#include "tests/common/sfs_ref.h"

using kvrtest::Image;
using kvrtest::ref_scale;

namespace {

// One function behind a uniform call: s/ss the source (unused in place, where d holds it), v
// the constants (C1: v[0], passed by value), d/ds the destination. op: 'A' x + c, 'S' x - c,
// 'M' x * c; ch samples per pixel, used of them computed; top and low the ends of the range.
template <class T> struct FCase {
  const char* name;
  char op;
  int ch, used;
  bool inplace;
  int top, low;
  KvrStatus (*fn)(const T* s, int ss, const T* v, T* d, int ds, KvriSize r, int sf);
};
const FCase<Kvr8u> k8u[] = {
    {"kvriAddC_8u_C1RSfs", 'A', 1, 1, false, 9, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_8u_C1RSfs(s, ss, v[0], d, ds, r, sf); }},
    {"kvriAddC_8u_C1IRSfs", 'A', 1, 1, true, 9, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_8u_C1IRSfs(v[0], d, ds, r, sf); }},
    {"kvriAddC_8u_C3RSfs", 'A', 3, 3, false, 9, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_8u_C3RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriAddC_8u_C3IRSfs", 'A', 3, 3, true, 9, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_8u_C3IRSfs(v, d, ds, r, sf); }},
    {"kvriAddC_8u_AC4RSfs", 'A', 4, 3, false, 9, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_8u_AC4RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriAddC_8u_AC4IRSfs", 'A', 4, 3, true, 9, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_8u_AC4IRSfs(v, d, ds, r, sf); }},
    {"kvriSubC_8u_C1RSfs", 'S', 1, 1, false, 8, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_8u_C1RSfs(s, ss, v[0], d, ds, r, sf); }},
    {"kvriSubC_8u_C1IRSfs", 'S', 1, 1, true, 8, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_8u_C1IRSfs(v[0], d, ds, r, sf); }},
    {"kvriSubC_8u_C3RSfs", 'S', 3, 3, false, 8, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_8u_C3RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriSubC_8u_C3IRSfs", 'S', 3, 3, true, 8, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_8u_C3IRSfs(v, d, ds, r, sf); }},
    {"kvriSubC_8u_AC4RSfs", 'S', 4, 3, false, 8, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_8u_AC4RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriSubC_8u_AC4IRSfs", 'S', 4, 3, true, 8, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_8u_AC4IRSfs(v, d, ds, r, sf); }},
    {"kvriMulC_8u_C1RSfs", 'M', 1, 1, false, 16, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_8u_C1RSfs(s, ss, v[0], d, ds, r, sf); }},
    {"kvriMulC_8u_C1IRSfs", 'M', 1, 1, true, 16, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_8u_C1IRSfs(v[0], d, ds, r, sf); }},
    {"kvriMulC_8u_C3RSfs", 'M', 3, 3, false, 16, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_8u_C3RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriMulC_8u_C3IRSfs", 'M', 3, 3, true, 16, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_8u_C3IRSfs(v, d, ds, r, sf); }},
    {"kvriMulC_8u_AC4RSfs", 'M', 4, 3, false, 16, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_8u_AC4RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriMulC_8u_AC4IRSfs", 'M', 4, 3, true, 16, -7,
     [](const Kvr8u* s, int ss, const Kvr8u* v, Kvr8u* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_8u_AC4IRSfs(v, d, ds, r, sf); }},
};
const FCase<Kvr16s> k16s[] = {
    {"kvriAddC_16s_C1RSfs", 'A', 1, 1, false, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_16s_C1RSfs(s, ss, v[0], d, ds, r, sf); }},
    {"kvriAddC_16s_C1IRSfs", 'A', 1, 1, true, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_16s_C1IRSfs(v[0], d, ds, r, sf); }},
    {"kvriAddC_16s_C3RSfs", 'A', 3, 3, false, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_16s_C3RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriAddC_16s_C3IRSfs", 'A', 3, 3, true, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_16s_C3IRSfs(v, d, ds, r, sf); }},
    {"kvriAddC_16s_AC4RSfs", 'A', 4, 3, false, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_16s_AC4RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriAddC_16s_AC4IRSfs", 'A', 4, 3, true, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriAddC_16s_AC4IRSfs(v, d, ds, r, sf); }},
    {"kvriSubC_16s_C1RSfs", 'S', 1, 1, false, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_16s_C1RSfs(s, ss, v[0], d, ds, r, sf); }},
    {"kvriSubC_16s_C1IRSfs", 'S', 1, 1, true, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_16s_C1IRSfs(v[0], d, ds, r, sf); }},
    {"kvriSubC_16s_C3RSfs", 'S', 3, 3, false, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_16s_C3RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriSubC_16s_C3IRSfs", 'S', 3, 3, true, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_16s_C3IRSfs(v, d, ds, r, sf); }},
    {"kvriSubC_16s_AC4RSfs", 'S', 4, 3, false, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_16s_AC4RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriSubC_16s_AC4IRSfs", 'S', 4, 3, true, 16, -15,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriSubC_16s_AC4IRSfs(v, d, ds, r, sf); }},
    {"kvriMulC_16s_C1RSfs", 'M', 1, 1, false, 30, -14,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_16s_C1RSfs(s, ss, v[0], d, ds, r, sf); }},
    {"kvriMulC_16s_C1IRSfs", 'M', 1, 1, true, 30, -14,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_16s_C1IRSfs(v[0], d, ds, r, sf); }},
    {"kvriMulC_16s_C3RSfs", 'M', 3, 3, false, 30, -14,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_16s_C3RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriMulC_16s_C3IRSfs", 'M', 3, 3, true, 30, -14,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_16s_C3IRSfs(v, d, ds, r, sf); }},
    {"kvriMulC_16s_AC4RSfs", 'M', 4, 3, false, 30, -14,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_16s_AC4RSfs(s, ss, v, d, ds, r, sf); }},
    {"kvriMulC_16s_AC4IRSfs", 'M', 4, 3, true, 30, -14,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; return kvriMulC_16s_AC4IRSfs(v, d, ds, r, sf); }},
};

template <class T> int64_t exact(char op, int64_t x, int64_t c) { return op == 'A' ? x + c : op == 'S' ? x - c : x * c; }

// run: one call over src (the source, or the in-place image, already filled) into dst.
template <class T>
KvrStatus run(const FCase<T>& fc, Image<T>& src, Image<T>& dst, const T* v, int sf) {
  const KvriSize roi{src.width(), src.height()};
  if (fc.inplace) return fc.fn(nullptr, 0, v, src.roi(), src.step(), roi, sf);
  return fc.fn(src.roi(), src.step(), v, dst.roi(), dst.step(), roi, sf);
}

// Every 8u sample with every constant, at the scale factors that bound each variant: the
// row holds the 256 sample values in every channel (shifted per row and channel), and channel
// c takes the constant value[c] = k + 85c (mod 256), so each channel meets every constant.
TEST(ScaledC, Exhaustive8u) {
  for (const auto& fc : k8u) {
    const int sfs[] = {fc.top, fc.top + 1, fc.low, fc.low - 1, 0, 1, 2, -1};
    Image<Kvr8u> s(256, 2, fc.ch, 5, 3), d(256, 2, fc.ch, 2, 0);
    auto sample = [](int x, int y, int c) { return Kvr8u(x + 97 * y + 31 * c); };
    for (int sf : sfs)
      for (int k = 0; k < 256; ++k) {
        const Kvr8u v[3] = {Kvr8u(k), Kvr8u(k + 85), Kvr8u(k + 170)};
        s.fill(sample, fc.used);
        d.snapshot();
        ASSERT_EQ(run(fc, s, d, v, sf), kvrStatusOk) << fc.name;
        const Image<Kvr8u>& out = fc.inplace ? s : d;
        ASSERT_TRUE(out.check(fc.used, [&](int x, int y, int c) {
          return ref_scale<Kvr8u>(exact<Kvr8u>(fc.op, sample(x, y, c), v[c]), sf);
        })) << fc.name << " sf " << sf << " constant " << k;
        if (!fc.inplace) {
          ASSERT_TRUE(s.unchanged()) << fc.name;
        }
      }
  }
}

// 16s: samples with the extremes, constants with the extremes, 0, +-1 and the neutral ones, at
// every threshold on both sides and the extremes of int; widths on both sides of the kernels'
// packed lengths, odd and even alignments, distinct padded steps.
TEST(ScaledC, Samples16s) {
  const Kvr16s consts[] = {0, 1, -1, 2, 32767, -32768, -300, 12345, 7};
  for (const auto& fc : k16s) {
    const int sfs[] = {INT_MIN, fc.low - 9, fc.low - 1, fc.low, fc.low + 1, -1, 0, 1, 2, 3,
                       fc.top - 1, fc.top, fc.top + 1, INT_MAX};
    int salt = 0;
    for (int sf : sfs)
      for (int w : {1, 5, 11, 37})
        for (int al : {0, 1, 6}) {
          Image<Kvr16s> s(w, 2, fc.ch, 3 + al, al), d(w, 2, fc.ch, 6, (al * 5 + 1) % 16);
          const int ci = salt++;
          const Kvr16s v[3] = {consts[ci % 9], consts[(ci + 4) % 9], consts[(ci + 7) % 9]};
          auto sample = [&](int x, int y, int c) { return kvrtest::spread<Kvr16s>(x, y, c, ci); };
          s.fill(sample, fc.used);
          ASSERT_EQ(run(fc, s, d, v, sf), kvrStatusOk) << fc.name;
          const Image<Kvr16s>& out = fc.inplace ? s : d;
          ASSERT_TRUE(out.check(fc.used, [&](int x, int y, int c) {
            return ref_scale<Kvr16s>(exact<Kvr16s>(fc.op, sample(x, y, c), v[c]), sf);
          })) << fc.name << " sf " << sf << " w " << w << " al " << al << " v " << v[0] << " " << v[1] << " " << v[2];
          if (!fc.inplace) {
            ASSERT_TRUE(s.unchanged()) << fc.name;
          }
        }
  }
}

// ReadOnly: an image in pages that fault on any write, for in-place calls that must write
// nothing.
template <class T> class ReadOnly {
 public:
  ReadOnly(int w, int h, int step) : bytes_(size_t(step) * size_t(h)), step_(step), w_(w), h_(h) {
    p_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    for (size_t i = 0; i < bytes_; ++i) static_cast<uint8_t*>(p_)[i] = uint8_t(i * 7 + 3);
    mprotect(p_, bytes_, PROT_READ);
  }
  ~ReadOnly() { munmap(p_, bytes_); }
  T* data() const { return static_cast<T*>(p_); }
  int step() const { return step_; }
  KvriSize roi() const { return KvriSize{w_, h_}; }

 private:
  void* p_;
  size_t bytes_;
  int step_, w_, h_;
};

// The one-channel short-cuts, in their order: MulC by 0 fills 0 at every sf; at sf 0 the
// neutral constant copies (in place: writes nothing, status 0); above the range the fill of
// 0; below it 8u AddC of a non-zero constant fills 255. Every fill reads no source (it sits in
// an inaccessible region); the in-place neutral form runs on a read-only image.
template <class T, size_t K> void short_cuts(const FCase<T> (&cases)[K]) {
  kvrtest::NoAccess none;
  const T* unreadable = none.as<T>();
  constexpr bool is8u = sizeof(T) == 1;
  for (const auto& fc : cases) {
    if (fc.ch != 1) continue;
    struct Row { T v; int sf; int fill; };  // fill: the value every sample gets, or -1 (copy)
    std::vector<Row> rows;
    const T neutral = fc.op == 'M' ? 1 : 0;
    rows.push_back({neutral, 0, -1});
    for (int sf : {fc.top + 1, fc.top + 40, INT_MAX}) rows.push_back({T(3), sf, 0});
    if (fc.op == 'M')
      for (int sf : {INT_MIN, fc.low - 1, fc.low, -1, 0, 1, fc.top, fc.top + 1}) rows.push_back({T(0), sf, 0});
    if (fc.op == 'A' && is8u)
      for (int sf : {fc.low - 1, -1000, INT_MIN}) {
        rows.push_back({T(1), sf, 255});
        rows.push_back({T(255), sf, 255});
      }
    for (const Row& r : rows) {
      const T v[1] = {r.v};
      Image<T> s(7, 3, 1, 4, 1), d(7, 3, 1, 9, 2);
      s.fill([](int x, int y, int) { return kvrtest::spread<T>(x, y, 0, 5); });
      d.fill([](int x, int y, int) { return T(x * 3 + y + 1); });
      if (r.fill < 0 && fc.inplace) {
        ReadOnly<T> ro(7, 3, 32);
        EXPECT_EQ(fc.fn(nullptr, 0, v, ro.data(), ro.step(), ro.roi(), 0), kvrStatusOk) << fc.name;
        continue;
      }
      KvrStatus st;
      if (fc.inplace) st = fc.fn(nullptr, 0, v, d.roi(), d.step(), KvriSize{7, 3}, r.sf);
      else if (r.fill >= 0) st = fc.fn(unreadable, 64, v, d.roi(), d.step(), KvriSize{7, 3}, r.sf);
      else st = fc.fn(s.roi(), s.step(), v, d.roi(), d.step(), KvriSize{7, 3}, r.sf);
      ASSERT_EQ(st, kvrStatusOk) << fc.name;
      EXPECT_TRUE(d.check(1, [&](int x, int y, int) { return r.fill >= 0 ? T(r.fill) : s.get(x, y, 0); }))
          << fc.name << " constant " << +r.v << " sf " << r.sf;
    }
  }
}
TEST(ScaledC, OneChannelShortCutsInOrder) {
  short_cuts(k8u);
  short_cuts(k16s);
}

// Below the range the one-channel 8u forms still compute from the samples: AddC 0 keeps 0 and
// saturates the rest, SubC 5 gives 0 up to 5 and 255 above, MulC 3 keeps 0.
TEST(ScaledC, EightBitBoundBelowTheRange) {
  struct W { KvrStatus (*fn)(const Kvr8u*, int, Kvr8u, Kvr8u*, int, KvriSize, int); Kvr8u v; int cut; };
  const W ws[] = {{kvriAddC_8u_C1RSfs, 0, 0}, {kvriSubC_8u_C1RSfs, 5, 5}, {kvriMulC_8u_C1RSfs, 3, 0}};
  for (const W& w : ws)
    for (int sf : {-8, -9, INT_MIN}) {
      std::vector<Kvr8u> s(256), d(256, 77);
      for (int i = 0; i < 256; ++i) s[size_t(i)] = Kvr8u(i);
      ASSERT_EQ(w.fn(s.data(), 256, w.v, d.data(), 256, KvriSize{256, 1}, sf), kvrStatusOk);
      for (int i = 0; i < 256; ++i) ASSERT_EQ(+d[size_t(i)], i <= w.cut ? 0 : 255) << i << " sf " << sf;
    }
}

// Above the range C3 and AC4 fill (0, 0, 0) without reading the source; AC4 keeps alpha.
template <class T, size_t K> void zero_fill(const FCase<T> (&cases)[K]) {
  kvrtest::NoAccess none;
  for (const auto& fc : cases)
    for (int sf : {fc.top + 1, INT_MAX}) {
      const T v[3] = {1, 2, 3};
      Image<T> d(5, 3, fc.ch, 6, 2);
      d.fill([](int x, int y, int c) { return T(x + y + c + 1); });
      ASSERT_EQ(fc.inplace ? fc.fn(nullptr, 0, v, d.roi(), d.step(), KvriSize{5, 3}, sf)
                           : fc.fn(none.as<T>(), 64, v, d.roi(), d.step(), KvriSize{5, 3}, sf),
                kvrStatusOk) << fc.name;
      EXPECT_TRUE(d.check(fc.used, [](int, int, int) { return T(0); })) << fc.name << " sf " << sf;
    }
}
TEST(ScaledC, ZeroFillAboveTheRangeReadsNoSourceAndKeepsAlpha) {
  zero_fill(k8u);
  zero_fill(k16s);
}

// Errors: null pointers (the value array of C3 and AC4 first) -8, then size -6, then steps
// -14; nothing is written.
template <class T, size_t K> void errors(const FCase<T> (&cases)[K]) {
  for (const auto& fc : cases) {
    Image<T> s(3, 2, fc.ch, 2), d(3, 2, fc.ch, 2);
    const T v[3] = {1, 2, 3};
    const T* p = s.roi();
    T* q = d.roi();
    const int st = d.step();
    struct E { const T* s; int ss; const T* v; T* d; int ds; KvriSize r; KvrStatus want; };
    std::vector<E> es = {
        {p, st, v, nullptr, st, {0, 0}, kvrStatusNullPointer},
        {p, st, v, q, st, {0, 2}, kvrStatusBadSize},
        {p, st, v, q, 0, {3, 0}, kvrStatusBadSize},
        {p, st, v, q, 0, {3, 2}, kvrStatusBadStep},
        {p, st, v, q, -5, {3, 2}, kvrStatusBadStep},
    };
    if (!fc.inplace) {
      es.push_back({nullptr, st, v, q, st, {0, 2}, kvrStatusNullPointer});
      es.push_back({p, 0, v, q, st, {3, 2}, kvrStatusBadStep});
      es.push_back({p, -1, v, q, st, {3, 0}, kvrStatusBadSize});
    }
    if (fc.ch != 1) es.push_back({nullptr, 0, nullptr, nullptr, 0, {0, 0}, kvrStatusNullPointer});
    if (fc.ch != 1) es.push_back({p, st, nullptr, q, st, {3, 2}, kvrStatusNullPointer});
    for (const E& e : es)
      for (int sf : {0, 3, -20, INT_MAX}) {
        EXPECT_EQ(fc.fn(e.s, e.ss, e.v, e.d, e.ds, e.r, sf), e.want) << fc.name << " sf " << sf;
        EXPECT_TRUE(d.unchanged()) << fc.name;
      }
  }
}
TEST(ScaledC, ChecksInOrderWithTheValueArrayFirst) {
  errors(k8u);
  errors(k16s);
}

// Rows overlap when a step is shorter than the row: later rows overwrite earlier ones, as in
// any row walk from the top.
TEST(ScaledC, ShortStepsWalkRowsTopToBottom) {
  std::vector<Kvr8u> s(40), d(40, 0);
  for (int i = 0; i < 40; ++i) s[size_t(i)] = Kvr8u(i);
  const Kvr8u v[3] = {1, 2, 3};
  ASSERT_EQ(kvriAddC_8u_C3RSfs(s.data(), 3, v, d.data(), 3, KvriSize{4, 3}, 0), kvrStatusOk);
  // Row y writes samples 3y .. 3y + 11 from s[3y + i] + v[i % 3].
  for (int i = 0; i < 18; ++i) EXPECT_EQ(+d[size_t(i)], i + 1 + (i % 3)) << i;
}

}  // namespace

#if defined(KVR_HAVE_OPENCV)
#include <opencv2/core.hpp>
namespace {
// At sf 0 the constant forms saturate like OpenCV's arithmetic with a cv::Scalar: add and
// subtract for 8u and 16s (C1 and C3), multiply for 8u, on images with the type extremes.
template <class T>
void against_opencv(int cvType, int ch, KvrStatus (*c1)(const T*, int, T, T*, int, KvriSize, int),
                    KvrStatus (*c3)(const T*, int, const T*, T*, int, KvriSize, int), char op) {
  cv::Mat src(37, 45, CV_MAKETYPE(cvType, ch)), want, got(37, 45, CV_MAKETYPE(cvType, ch));
  cv::randu(src, cv::Scalar::all(double(std::numeric_limits<T>::min())), cv::Scalar::all(double(std::numeric_limits<T>::max()) + 1));
  src.at<T>(0, 0) = std::numeric_limits<T>::min();
  src.at<T>(0, 1) = std::numeric_limits<T>::max();
  const T v[3] = {T(7), T(std::numeric_limits<T>::max() / 3), T(sizeof(T) == 1 ? 2 : -12345)};
  const cv::Scalar sc = ch == 1 ? cv::Scalar(v[0]) : cv::Scalar(v[0], v[1], v[2]);
  if (op == '+') cv::add(src, sc, want);
  else if (op == '-') cv::subtract(src, sc, want);
  else cv::multiply(src, sc, want);
  const KvriSize roi{45, 37};
  const KvrStatus st = ch == 1 ? c1(src.ptr<T>(), int(src.step), v[0], got.ptr<T>(), int(got.step), roi, 0)
                               : c3(src.ptr<T>(), int(src.step), v, got.ptr<T>(), int(got.step), roi, 0);
  ASSERT_EQ(st, kvrStatusOk);
  EXPECT_EQ(cv::norm(want, got, cv::NORM_INF), 0.0) << op << " ch " << ch;
}
TEST(ScaledC, AgreesWithOpenCVAtScaleFactorZero) {
  against_opencv<Kvr8u>(CV_8U, 1, kvriAddC_8u_C1RSfs, kvriAddC_8u_C3RSfs, '+');
  against_opencv<Kvr8u>(CV_8U, 3, kvriAddC_8u_C1RSfs, kvriAddC_8u_C3RSfs, '+');
  against_opencv<Kvr16s>(CV_16S, 1, kvriAddC_16s_C1RSfs, kvriAddC_16s_C3RSfs, '+');
  against_opencv<Kvr16s>(CV_16S, 3, kvriAddC_16s_C1RSfs, kvriAddC_16s_C3RSfs, '+');
  against_opencv<Kvr8u>(CV_8U, 1, kvriSubC_8u_C1RSfs, kvriSubC_8u_C3RSfs, '-');
  against_opencv<Kvr8u>(CV_8U, 3, kvriSubC_8u_C1RSfs, kvriSubC_8u_C3RSfs, '-');
  against_opencv<Kvr16s>(CV_16S, 1, kvriSubC_16s_C1RSfs, kvriSubC_16s_C3RSfs, '-');
  against_opencv<Kvr16s>(CV_16S, 3, kvriSubC_16s_C1RSfs, kvriSubC_16s_C3RSfs, '-');
  against_opencv<Kvr8u>(CV_8U, 1, kvriMulC_8u_C1RSfs, kvriMulC_8u_C3RSfs, '*');
  against_opencv<Kvr8u>(CV_8U, 3, kvriMulC_8u_C1RSfs, kvriMulC_8u_C3RSfs, '*');
}
}  // namespace
#endif
