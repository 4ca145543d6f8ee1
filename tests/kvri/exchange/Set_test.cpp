// tests/kvri/exchange/Set_test.cpp: kvriSet_*.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kvri.h"
#include "kvri/frame/copy_fill_rows.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

// Every fill through one signature: C1 forms are wrapped to take the value array too.
template <class T> using SetFn = KvrStatus (*)(const T*, T*, int, KvriSize);
template <class T> struct Case {
  const char* name;
  SetFn<T> fn;
  int ch, used;
};
template <class T, KvrStatus (*F)(T, T*, int, KvriSize)> KvrStatus by_value(const T* v, T* d, int s, KvriSize r) {
#if defined(__i386__)
  // A float argument loaded in this test would pass the x87 unit, which quietens a signalling
  // NaN before the library sees it; the i386 convention passes it as the same 4 stack bytes
  // as an integer, so the bits go in through an integer-typed call.
  if constexpr (sizeof(T) == 4) {
    uint32_t b;
    std::memcpy(&b, v, 4);
    return reinterpret_cast<KvrStatus (*)(uint32_t, T*, int, KvriSize)>(reinterpret_cast<void (*)()>(F))(b, d, s, r);
  }
#endif
  return F(*v, d, s, r);
}
const Case<Kvr8u> k8u[] = {{"kvriSet_8u_C1R", by_value<Kvr8u, kvriSet_8u_C1R>, 1, 1},
                           {"kvriSet_8u_C3R", kvriSet_8u_C3R, 3, 3},
                           {"kvriSet_8u_C4R", kvriSet_8u_C4R, 4, 4},
                           {"kvriSet_8u_AC4R", kvriSet_8u_AC4R, 4, 3}};
const Case<Kvr16s> k16s[] = {{"kvriSet_16s_C1R", by_value<Kvr16s, kvriSet_16s_C1R>, 1, 1},
                             {"kvriSet_16s_C3R", kvriSet_16s_C3R, 3, 3},
                             {"kvriSet_16s_C4R", kvriSet_16s_C4R, 4, 4},
                             {"kvriSet_16s_AC4R", kvriSet_16s_AC4R, 4, 3}};
const Case<Kvr32f> k32f[] = {{"kvriSet_32f_C1R", by_value<Kvr32f, kvriSet_32f_C1R>, 1, 1},
                             {"kvriSet_32f_C3R", kvriSet_32f_C3R, 3, 3},
                             {"kvriSet_32f_C4R", kvriSet_32f_C4R, 4, 4},
                             {"kvriSet_32f_AC4R", kvriSet_32f_AC4R, 4, 3}};

// Values with distinct bytes in every sample, so a rotated or byte-swapped pattern shows. The
// 32f values are a signalling NaN with a payload, -0.0 and a negative denormal. They are
// placed as bits: a float returned by value on i386 would pass the x87 unit.
template <class T> std::vector<T> values() {
  const uint32_t b8[] = {0x12, 0x34, 0x56, 0x78};
  const uint32_t b16[] = {0x8112, 0x3456, 0x7A09, 0xBCDE};
  const uint32_t b32[] = {0x7F812345, 0x80000000, 0x80012345, 0x3F9ABCDE};
  const uint32_t* b = sizeof(T) == 1 ? b8 : sizeof(T) == 2 ? b16 : b32;
  std::vector<T> v(4);
  for (size_t i = 0; i < 4; ++i) std::memcpy(&v[i], &b[i], sizeof(T));  // little-endian low bytes
  return v;
}

// Widths from 1 pixel to well over 64 bytes a row, at every destination address mod 16 (odd
// addresses for 16-bit samples, addresses off 4 and 8 for the 4-, 8- and 16-byte elements),
// with contiguous rows and with padded ones; exactly the used samples change.
template <class T, size_t K> void set_everywhere(const Case<T> (&cases)[K]) {
  const std::vector<T> v = values<T>();
  for (const auto& cs : cases)
    for (int w = 1; w <= 80 / (cs.ch * int(sizeof(T))) + 9; ++w)
      for (int h : {1, 2})
        for (int pad : {0, 3})
          for (int al = 0; al < 16; ++al) {
            Image<T> dst(w, h, cs.ch, pad, pad == 0 && al == 0 ? kvrtest::kAbut : al);
            ASSERT_EQ(cs.fn(v.data(), dst.roi(), dst.step(), KvriSize{w, h}), kvrStatusOk) << cs.name;
            ASSERT_TRUE(dst.check(cs.used, [&](int, int, int c) {
              typename Image<T>::Bits b;
              std::memcpy(&b, &v[size_t(c)], sizeof b);
              return b;
            }))
                << cs.name << " w " << w << " h " << h << " pad " << pad << " al " << al;
          }
}
TEST(Set, EveryLayoutWidthAndAlignmentFillsExactlyTheUsedSamplesWithTheirBits) {
  set_everywhere(k8u);
  set_everywhere(k16s);
  set_everywhere(k32f);
}

template <class T, size_t K> void set_errors(const Case<T> (&cases)[K]) {
  const std::vector<T> v = values<T>();
  for (const auto& cs : cases) {
    Image<T> dst(5, 2, cs.ch, 6);
    const int s = dst.step();
    EXPECT_EQ(cs.fn(v.data(), nullptr, s, KvriSize{5, 2}), kvrStatusNullPointer) << cs.name;
    EXPECT_EQ(cs.fn(v.data(), nullptr, 0, KvriSize{0, 2}), kvrStatusNullPointer) << cs.name;
    EXPECT_EQ(cs.fn(v.data(), dst.roi(), 0, KvriSize{5, 0}), kvrStatusBadSize) << cs.name;
    EXPECT_EQ(cs.fn(v.data(), dst.roi(), s, KvriSize{-3, 2}), kvrStatusBadSize) << cs.name;
    EXPECT_EQ(cs.fn(v.data(), dst.roi(), 0, KvriSize{5, 2}), kvrStatusBadStep) << cs.name;
    EXPECT_EQ(cs.fn(v.data(), dst.roi(), -s, KvriSize{5, 2}), kvrStatusBadStep) << cs.name;
    EXPECT_TRUE(dst.unchanged()) << cs.name;
  }
}
TEST(Set, ChecksPointersThenSizeThenSteps) {
  set_errors(k8u);
  set_errors(k16s);
  set_errors(k32f);
  Image<Kvr8u> dst(5, 2, 3);
  EXPECT_EQ(kvriSet_8u_C3R(nullptr, dst.roi(), dst.step(), KvriSize{5, 2}), kvrStatusNullPointer);
  EXPECT_EQ(kvriSet_16s_C4R(nullptr, nullptr, 0, KvriSize{0, 0}), kvrStatusNullPointer);
  EXPECT_EQ(kvriSet_32f_AC4R(nullptr, reinterpret_cast<Kvr32f*>(dst.roi()), 8, KvriSize{1, 1}), kvrStatusNullPointer);
  EXPECT_TRUE(dst.unchanged());
}

// A step shorter than the row: rows overlap and each later row overwrites what it shares
// with the one before, pattern phase included (a C3 row shifted by a step that is not a
// whole pixel).
TEST(Set, ShortStepLetsLaterRowsOverwrite) {
  const Kvr8u v[3] = {1, 2, 3};
  const int w = 6, h = 5;
  for (int step : {1, 4, 17}) {
    std::vector<Kvr8u> dst(200, 0xEE), want(200, 0xEE);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 3 * w; ++x) want[size_t(y * step + x)] = v[x % 3];
    ASSERT_EQ(kvriSet_8u_C3R(v, dst.data(), step, KvriSize{w, h}), kvrStatusOk);
    EXPECT_EQ(dst, want) << step;
  }
}

// The kernels on their own: every length up to a few bulk periods at every address mod 16,
// against an element-by-element fill, with the bytes around the range untouched.
TEST(Set, KernelsWriteExactlyTheirElementsAtEveryAddress) {
  for (int len = 0; len <= 100; ++len)
    for (int off = 0; off < 16; ++off) {
      std::vector<uint8_t> got(16 * 100 + 64, 0xC3), want(got);
      uint8_t* g = got.data() + 16 + off;
      uint8_t* wt = want.data() + 16 + off;
      const uint8_t px[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
      struct K {
        int bytes;  // element size
        int per;    // samples per len unit
        void (*run)(const uint8_t*, uint8_t*, int);
      };
      const K ks[] = {
          {1, 1, [](const uint8_t* p, uint8_t* d, int n) { kvr::owniSet_8u_J3(p[0], d, n); }},
          {3, 3, [](const uint8_t* p, uint8_t* d, int n) { kvr::owniSet_8u_C3_J3(p, d, 3 * n); }},
          {2, 1, [](const uint8_t* p, uint8_t* d, int n) { Kvr16s v; std::memcpy(&v, p, 2); kvr::owniSet_16s_J3(v, reinterpret_cast<Kvr16s*>(d), n); }},
          {6, 3, [](const uint8_t* p, uint8_t* d, int n) { Kvr16s v[3]; std::memcpy(v, p, 6); kvr::owniSet_16s_C3_J3(v, reinterpret_cast<Kvr16s*>(d), 3 * n); }},
          {4, 1, [](const uint8_t* p, uint8_t* d, int n) { Kvr32u v; std::memcpy(&v, p, 4); kvr::owniSet_32f_J3(v, d, n); }},
          {12, 3, [](const uint8_t* p, uint8_t* d, int n) { Kvr32f v[3]; std::memcpy(v, p, 12); kvr::owniSet_32f_C3_J3(v, reinterpret_cast<Kvr32f*>(d), 3 * n); }},
          {8, 1, [](const uint8_t* p, uint8_t* d, int n) { Kvr64s v; std::memcpy(&v, p, 8); kvr::owniSet_64s_J3(v, d, n); }},
          {16, 1, [](const uint8_t* p, uint8_t* d, int n) { Kvr64sc v; std::memcpy(&v, p, 16); kvr::owniSet_64sc_J3(v, d, n); }},
      };
      for (const K& k : ks) {
        std::fill(got.begin(), got.end(), 0xC3);
        std::fill(want.begin(), want.end(), 0xC3);
        for (int i = 0; i < len; ++i) std::memcpy(wt + i * k.bytes, px, size_t(k.bytes));
        k.run(px, g, len);
        ASSERT_EQ(got, want) << "element " << k.bytes << " len " << len << " off " << off;
      }
    }
}

}  // namespace
