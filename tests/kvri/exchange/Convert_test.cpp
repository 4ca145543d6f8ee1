// tests/kvri/exchange/Convert_test.cpp: kvriConvert_*.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvri/exchange/typed.h"
#include "kvri/exchange/typed_rows.h"
#include "support/same_bits.h"

using namespace kvrtest;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();

// The reference of the 32f forms: NaN and values below the range give the minimum, values
// above it the maximum; the rest round half to even (mode 1) or toward zero (any other mode).
template <class D> D ref32f(float x, KvrRoundMode mode) {
  constexpr double lo = std::is_same_v<D, Kvr8u> ? 0 : -32768, hi = std::is_same_v<D, Kvr8u> ? 255 : 32767;
  if (std::isnan(x) || x < lo) return D(lo);
  if (x > hi) return D(hi);
  return at_nearest([&] { return D(mode == 1 ? std::nearbyint(double(x)) : std::trunc(double(x))); });
}

template <class D> using FromFn = KvrStatus (*)(const Kvr32f*, int, D*, int, KvriSize, KvrRoundMode);
template <class D> struct FromCase { const char* name; FromFn<D> fn; Layout l; };
const FromCase<Kvr8u> k32f8u[] = {{"kvriConvert_32f8u_C1R", kvriConvert_32f8u_C1R, kC1}, {"kvriConvert_32f8u_C3R", kvriConvert_32f8u_C3R, kC3},
                                  {"kvriConvert_32f8u_AC4R", kvriConvert_32f8u_AC4R, kAC4}, {"kvriConvert_32f8u_C4R", kvriConvert_32f8u_C4R, kC4}};
const FromCase<Kvr16s> k32f16s[] = {{"kvriConvert_32f16s_C1R", kvriConvert_32f16s_C1R, kC1}, {"kvriConvert_32f16s_C3R", kvriConvert_32f16s_C3R, kC3},
                                    {"kvriConvert_32f16s_AC4R", kvriConvert_32f16s_AC4R, kAC4}, {"kvriConvert_32f16s_C4R", kvriConvert_32f16s_C4R, kC4}};

// The fixed values: mode 1 rounds half to even, 0, 2 and -1 chop; bounds, NaN, infinities and
// -0.0 per type; every caller mode, with the word read back after the call.
TEST(Convert, FloatRoundingTableUnderEveryCallerMode) {
  struct Row { float x; int nearest8, chop8, nearest16, chop16; };
  const Row rows[] = {
      {254.5f, 254, 254, 254, 254},   {253.5f, 254, 253, 254, 253},  {255.4f, 255, 255, 255, 255},
      {255.0001f, 255, 255, 255, 255}, {255.0f, 255, 255, 255, 255}, {255.5f, 255, 255, 256, 255},
      {256.0f, 255, 255, 256, 256},   {254.9f, 255, 254, 255, 254},  {0.99f, 1, 0, 1, 0},
      {0.5f, 0, 0, 0, 0},             {1.5f, 2, 1, 2, 1},            {-0.4f, 0, 0, 0, 0},
      {-0.5f, 0, 0, 0, 0},            {-0.0f, 0, 0, 0, 0},           {-2.5f, 0, 0, -2, -2},
      {-2.7f, 0, 0, -3, -2},          {kNaN, 0, 0, -32768, -32768},  {kInf, 255, 255, 32767, 32767},
      {-kInf, 0, 0, -32768, -32768},  {32767.2f, 255, 255, 32767, 32767}, {32767.5f, 255, 255, 32767, 32767},
      {-32768.7f, 0, 0, -32768, -32768}, {-32767.5f, 0, 0, -32768, -32767}, {1e30f, 255, 255, 32767, 32767},
      {-1e30f, 0, 0, -32768, -32768}, {3e-45f, 0, 0, 0, 0},
  };
  const int n = int(sizeof rows / sizeof rows[0]);
  std::vector<float> src(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) src[size_t(i)] = rows[i].x;
  for (const CallerMode& m : kCallerModes)
    for (KvrRoundMode mode : {1, 0, 2, -1, 7}) {
      InMode cm(m);
      std::vector<Kvr8u> d8(static_cast<size_t>(n), 0xAB);
      std::vector<Kvr16s> d16(static_cast<size_t>(n), 0x5A5A);
      ASSERT_EQ(kvriConvert_32f8u_C1R(src.data(), 4 * n, d8.data(), n, KvriSize{n, 1}, mode), kvrStatusOk);
      ASSERT_TRUE(cm.intact()) << m.name << " mode " << mode;
      ASSERT_EQ(kvriConvert_32f16s_C1R(src.data(), 4 * n, d16.data(), 2 * n, KvriSize{n, 1}, mode), kvrStatusOk);
      ASSERT_TRUE(cm.intact()) << m.name << " mode " << mode;
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(d8[size_t(i)], mode == 1 ? rows[i].nearest8 : rows[i].chop8) << rows[i].x << " mode " << mode << " " << m.name;
        EXPECT_EQ(d16[size_t(i)], mode == 1 ? rows[i].nearest16 : rows[i].chop16) << rows[i].x << " mode " << mode << " " << m.name;
        EXPECT_EQ(d8[size_t(i)], ref32f<Kvr8u>(rows[i].x, mode)) << rows[i].x;
        EXPECT_EQ(d16[size_t(i)], ref32f<Kvr16s>(rows[i].x, mode)) << rows[i].x;
      }
    }
}

// Values all over both ranges, every layout, start offset and caller mode, against the
// reference; AC4 leaves the destination alpha alone, C4 converts it.
float gen_float(int x, int y, int c) {
  const uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ uint32_t(c) * 2246822519u;
  const float special[] = {kNaN, kInf, -kInf, -0.0f, 255.5f, -0.5f, 32767.5f, -32768.5f, 0.5f, 254.5f};
  if (h % 5 == 0) return special[(h >> 5) % 10];
  const float span = (h & 16) ? 300.f : 70000.f;
  return (float((h >> 7) % 100001) / 100000.f - 0.3f) * span;
}
template <class D, size_t K> void from32f_layouts(const FromCase<D> (&cases)[K]) {
  for (const auto& cs : cases)
    for (KvrRoundMode mode : {1, 0})
      for (const CallerMode& m : kCallerModes) {
        InMode cm(m);
        over_layouts<Kvr32f, D>(cs.name, cs.l, [&](const Kvr32f* s, int ss, D* d, int ds, KvriSize r) {
          return cs.fn(s, ss, d, ds, r, mode);
        }, gen_float, [&](float x) { return ref32f<D>(x, mode); }, {1, 2, 3, 5, 9, 17});
        if (::testing::Test::HasFatalFailure()) FAIL() << "mode " << mode << " " << m.name;
        ASSERT_TRUE(cm.intact()) << cs.name << " " << m.name;
      }
}
TEST(Convert, FromFloatOnEveryLayout) {
  from32f_layouts(k32f8u);
  from32f_layouts(k32f16s);
}

// Integer forms against closed forms, every layout, row length and start offset (the 16s to
// 8u kernel aligns its source, so every offset and length 1 to 40 matters).
template <class S, class D> using IntFn = KvrStatus (*)(const S*, int, D*, int, KvriSize);
template <class S, class D> struct IntCase { const char* name; IntFn<S, D> fn; Layout l; };
template <class S, class D, size_t K, class Ref>
void int_layouts(const IntCase<S, D> (&cases)[K], Ref ref) {
  for (const auto& cs : cases)
    over_layouts<S, D>(cs.name, cs.l, cs.fn, [](int x, int y, int c) {
      if constexpr (sizeof(S) == 1) return spread<Kvr8u>(x, y, c, 9);
      else return S(spread<Kvr16s>(x, y, c, 9));
    }, ref, {1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 31, 40});
}
TEST(Convert, IntegerFormsOnEveryLayout) {
  const IntCase<Kvr8u, Kvr16u> a[] = {{"kvriConvert_8u16u_C1R", kvriConvert_8u16u_C1R, kC1}, {"kvriConvert_8u16u_C3R", kvriConvert_8u16u_C3R, kC3},
                                      {"kvriConvert_8u16u_AC4R", kvriConvert_8u16u_AC4R, kAC4}, {"kvriConvert_8u16u_C4R", kvriConvert_8u16u_C4R, kC4}};
  const IntCase<Kvr8u, Kvr16s> b[] = {{"kvriConvert_8u16s_C1R", kvriConvert_8u16s_C1R, kC1}, {"kvriConvert_8u16s_C3R", kvriConvert_8u16s_C3R, kC3},
                                      {"kvriConvert_8u16s_AC4R", kvriConvert_8u16s_AC4R, kAC4}, {"kvriConvert_8u16s_C4R", kvriConvert_8u16s_C4R, kC4}};
  const IntCase<Kvr8u, Kvr32f> c[] = {{"kvriConvert_8u32f_C1R", kvriConvert_8u32f_C1R, kC1}, {"kvriConvert_8u32f_C3R", kvriConvert_8u32f_C3R, kC3},
                                      {"kvriConvert_8u32f_AC4R", kvriConvert_8u32f_AC4R, kAC4}, {"kvriConvert_8u32f_C4R", kvriConvert_8u32f_C4R, kC4}};
  const IntCase<Kvr16s, Kvr32f> d[] = {{"kvriConvert_16s32f_C1R", kvriConvert_16s32f_C1R, kC1}, {"kvriConvert_16s32f_C3R", kvriConvert_16s32f_C3R, kC3},
                                       {"kvriConvert_16s32f_AC4R", kvriConvert_16s32f_AC4R, kAC4}, {"kvriConvert_16s32f_C4R", kvriConvert_16s32f_C4R, kC4}};
  const IntCase<Kvr16u, Kvr8u> e[] = {{"kvriConvert_16u8u_C1R", kvriConvert_16u8u_C1R, kC1}, {"kvriConvert_16u8u_C3R", kvriConvert_16u8u_C3R, kC3},
                                      {"kvriConvert_16u8u_AC4R", kvriConvert_16u8u_AC4R, kAC4}, {"kvriConvert_16u8u_C4R", kvriConvert_16u8u_C4R, kC4}};
  const IntCase<Kvr16s, Kvr8u> f[] = {{"kvriConvert_16s8u_C1R", kvriConvert_16s8u_C1R, kC1}, {"kvriConvert_16s8u_C3R", kvriConvert_16s8u_C3R, kC3},
                                      {"kvriConvert_16s8u_AC4R", kvriConvert_16s8u_AC4R, kAC4}, {"kvriConvert_16s8u_C4R", kvriConvert_16s8u_C4R, kC4}};
  int_layouts(a, [](Kvr8u x) { return Kvr16u(x); });
  int_layouts(b, [](Kvr8u x) { return Kvr16s(x); });
  // The float of a small integer: its decimal text read back, exact.
  int_layouts(c, [](Kvr8u x) { return std::strtof(std::to_string(int(x)).c_str(), nullptr); });
  int_layouts(d, [](Kvr16s x) { return std::strtof(std::to_string(int(x)).c_str(), nullptr); });
  int_layouts(e, [](Kvr16u x) { return Kvr8u(std::min<int>(x, 255)); });
  int_layouts(f, [](Kvr16s x) { return Kvr8u(std::max(0, std::min<int>(x, 255))); });
  // The values the definition names.
  const Kvr16s s[] = {-1, 300, 255, 0, 254, -32768, 32767, 1};
  const Kvr8u want[] = {0, 255, 255, 0, 254, 0, 255, 1};
  Kvr8u out[8];
  ASSERT_EQ(kvriConvert_16s8u_C1R(s, 16, out, 8, KvriSize{8, 1}), kvrStatusOk);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], want[i]) << s[i];
}

// Integer to float is exact under every caller mode (no rounding happens).
TEST(Convert, WideningToFloatIsExactInEveryCallerMode) {
  std::vector<Kvr16s> s(65536);
  for (int i = 0; i < 65536; ++i) s[size_t(i)] = Kvr16s(i - 32768);
  std::vector<Kvr32f> d(65536);
  for (const CallerMode& m : kCallerModes) {
    InMode cm(m);
    ASSERT_EQ(kvriConvert_16s32f_C1R(s.data(), 512, d.data(), 1024, KvriSize{256, 256}), kvrStatusOk);
    ASSERT_TRUE(cm.intact());
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(double(d[size_t(i)]), double(i - 32768)) << m.name;
  }
}

// Errors: pointers, size, steps; nothing written, the word as it was (the 32f forms under a
// non-default caller word).
TEST(Convert, ErrorsLeaveDestinationAndWordAlone) {
  struct Bad { bool nullSrc, nullDst; KvriSize roi; int ss, ds; KvrStatus want; };
  const Bad bad[] = {
      {true, false, {4, 2}, 64, 64, kvrStatusNullPointer}, {false, true, {-1, 2}, 0, 64, kvrStatusNullPointer},
      {false, false, {0, 2}, 0, 64, kvrStatusBadSize},     {false, false, {4, 0}, 64, 64, kvrStatusBadSize},
      {false, false, {4, 2}, 0, 64, kvrStatusBadStep},     {false, false, {4, 2}, 64, -1, kvrStatusBadStep},
  };
  Image<Kvr8u> d(16, 2, 4);
  std::vector<float> src(64, 1.5f);
  for (const CallerMode& m : kCallerModes) {
    InMode cm(m);
    for (const Bad& b : bad) {
      const float* s = b.nullSrc ? nullptr : src.data();
      Kvr8u* d8 = b.nullDst ? nullptr : d.roi();
      for (KvrRoundMode mode : {0, 1}) {
        EXPECT_EQ(kvriConvert_32f8u_C3R(s, b.ss, d8, b.ds, b.roi, mode), b.want);
        EXPECT_EQ(kvriConvert_32f16s_AC4R(s, b.ss, reinterpret_cast<Kvr16s*>(d8), b.ds, b.roi, mode), b.want);
        EXPECT_TRUE(cm.intact()) << m.name;
      }
      const void* vs = s;
      EXPECT_EQ(kvriConvert_16s8u_C1R(static_cast<const Kvr16s*>(vs), b.ss, d8, b.ds, b.roi), b.want);
      EXPECT_EQ(kvriConvert_8u32f_C4R(static_cast<const Kvr8u*>(vs), b.ss, reinterpret_cast<Kvr32f*>(d8), b.ds, b.roi), b.want);
      EXPECT_EQ(kvriConvert_16u8u_AC4R(static_cast<const Kvr16u*>(vs), b.ss, d8, b.ds, b.roi), b.want);
    }
  }
  EXPECT_TRUE(d.unchanged());
}

// The x86_64 flavour converts whole rows with SSE and the x87 kernels serve AC4 rows, row
// tails and the x86 flavour: the x87 kernel run directly under each rounding gives the same
// bytes as the exported one-channel form, on values dense around every rounding boundary.
TEST(Convert, PackedAndX87PathsGiveTheSameBits) {
  std::vector<float> src;
  for (int i = -70000; i <= 70000; ++i) src.push_back(float(i) * 0.5f);
  for (float v : {kNaN, kInf, -kInf, -0.0f, 1e-40f, 255.00002f, 32767.002f, -32768.004f}) src.push_back(v);
  for (int i = 0; i < 4000; ++i) src.push_back(std::nextafter(254.5f, i % 2 ? 0.f : 300.f) + float(i % 7) * 1e-5f);
  const int n = int(src.size());
  for (KvrRoundMode mode : {1, 0}) {
    std::vector<Kvr8u> a8(src.size()), b8(src.size());
    std::vector<Kvr16s> a16(src.size()), b16(src.size());
    ASSERT_EQ(kvriConvert_32f8u_C1R(src.data(), 4 * n, a8.data(), n, KvriSize{n, 1}, mode), kvrStatusOk);
    ASSERT_EQ(kvriConvert_32f16s_C1R(src.data(), 4 * n, a16.data(), 2 * n, KvriSize{n, 1}, mode), kvrStatusOk);
    {
      WithCw cw(mode == 1 ? kCwDefault : kCwChop);
      kvr::owniConvert_32f8u_J3(src.data(), b8.data(), n);
      kvr::owniConvert_32f16s_J3(src.data(), b16.data(), n);
    }
    EXPECT_EQ(a8, b8) << "mode " << mode;
    EXPECT_EQ(a16, b16) << "mode " << mode;
  }
}

// The rows converted with SSE on x86_64 against the reference and the x87 kernel, under every
// caller x87 word (rounding and precision) and every caller MXCSR (rounding, FTZ/DAZ, unmasked
// exceptions, raised flags), on boundary values in the packed bulk and in the row tail; the
// caller's x87 word and MXCSR are left exactly as they were.
TEST(Convert, FromFloatIgnoresTheCallersWordsAndLeavesThemAlone) {
  std::vector<float> src = boundary_floats();
  for (float v : {0.5f, -0.5f, 1.5f, 2.5f, -2.5f, -2.7f, 253.5f, 254.5f, 255.f, 255.5f, std::nextafter(255.5f, 0.f),
                  -0.4f, 32766.5f, 32767.f, 32767.5f, -32767.5f, -32768.f, -32768.5f, 1e9f, -1e9f,
                  2147483520.f, 2147483648.f, -2147483648.f, -2147483904.f})
    src.push_back(v);
  const std::vector<float> head = src;
  src.insert(src.end(), head.begin(), head.begin() + 5);  // a tail shorter than a vector
  const int n = int(src.size());
  for (KvrRoundMode mode : {1, 0})
    for (unsigned cw : caller_words()) {
      std::vector<Kvr8u> a8(src.size()), b8(src.size());
      std::vector<Kvr16s> a16(src.size()), b16(src.size());
      {
        WithCw w(cw);
        KvrStatus s8 = kvrStatusOk, s16 = kvrStatusOk;
        auto call = [&] {
          s8 = kvriConvert_32f8u_C1R(src.data(), 4 * n, a8.data(), n, KvriSize{n, 1}, mode);
          s16 = kvriConvert_32f16s_C1R(src.data(), 4 * n, a16.data(), 2 * n, KvriSize{n, 1}, mode);
        };
        each_caller_csr(call, [&](unsigned csr) {
          ASSERT_EQ(s8, kvrStatusOk);
          ASSERT_EQ(s16, kvrStatusOk);
          EXPECT_TRUE(w.unchanged()) << std::hex << cw;
          for (int i = 0; i < n; ++i) {
            EXPECT_EQ(a8[size_t(i)], ref32f<Kvr8u>(src[size_t(i)], mode))
                << "8u " << src[size_t(i)] << " mode " << mode << std::hex << " cw 0x" << cw << " csr 0x" << csr;
            EXPECT_EQ(a16[size_t(i)], ref32f<Kvr16s>(src[size_t(i)], mode))
                << "16s " << src[size_t(i)] << " mode " << mode << std::hex << " cw 0x" << cw << " csr 0x" << csr;
          }
        });
      }
      WithCw k((cw & ~0x0C00u) | (mode == 1 ? 0u : 0x0C00u));
      kvr::owniConvert_32f8u_J3(src.data(), b8.data(), n);
      kvr::owniConvert_32f16s_J3(src.data(), b16.data(), n);
      EXPECT_EQ(a8, b8);
      EXPECT_EQ(a16, b16);
    }
}

// Both flavours give the same bytes.
TEST(Convert, SameBytesOnBothFlavours) {
  Lcg g{7};
  std::vector<float> src(1001);
  for (float& v : src) v = float(int32_t(g.next() % 140001) - 70000) / 2.f + float(g.next() % 4) * 0.25f;
  std::vector<Kvr8u> d8(1001);
  std::vector<Kvr16s> d16(1001);
  uint64_t h = 0;
  for (KvrRoundMode mode : {0, 1}) {
    kvriConvert_32f8u_C1R(src.data(), 4004, d8.data(), 1001, KvriSize{1001, 1}, mode);
    kvriConvert_32f16s_C1R(src.data(), 4004, d16.data(), 2002, KvriSize{1001, 1}, mode);
    h = h * 31 + (fnv(d8) ^ fnv(d16));
  }
  EXPECT_EQ(h, 0x983bbc1dab265945ull) << std::hex << h;
}

}  // namespace
