// tests/kvrs/stats/MinMax_test.cpp: kvrsMin_*, kvrsMax_*, kvrsMinIndx_*, kvrsMaxIndx_*.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "kvrs.h"
#include "support/guard.h"
#include "support/offsets.h"

using kvrtest::bits;
using kvrtest::f32_bits;
using kvrtest::f64_bits;
using kvrtest::GuardPage;
using kvrtest::Guarded;

namespace {

// ---- independent references --------------------------------------------------------------------

// The value-only float order, computed the way the phases describe it: the running pattern
// compared as an unsigned integer while its sign is set (max) / clear (min) and as a signed one
// otherwise, groups of four re-scanned when the phase flips inside them. For 64-bit patterns
// the high words decide and equal high words fall to the low words as unsigned integers.
template <class U> struct Phase;
template <> struct Phase<uint32_t> {
  static bool neg(uint32_t r) { return r >> 31; }
  // true: c replaces r in the given phase.
  static bool wins(uint32_t c, uint32_t r, bool isMax, bool unsignedPhase) {
    if (isMax) return unsignedPhase ? c < r : int32_t(c) > int32_t(r);
    return unsignedPhase ? c > r : int32_t(c) < int32_t(r);
  }
};
template <> struct Phase<uint64_t> {
  static bool neg(uint64_t r) { return r >> 63; }
  static bool wins(uint64_t c, uint64_t r, bool isMax, bool unsignedPhase) {
    const uint32_t ch = uint32_t(c >> 32), rh = uint32_t(r >> 32), cl = uint32_t(c), rl = uint32_t(r);
    if (ch != rh) return Phase<uint32_t>::wins(ch, rh, isMax, unsignedPhase);
    const bool smallerWins = isMax ? unsignedPhase : !unsignedPhase;
    return smallerWins ? cl < rl : cl > rl;
  }
};
template <class U> U phase_extremum(const std::vector<U>& v, bool isMax) {
  using P = Phase<U>;
  U r = v[0];
  // max: unsigned phase while negative; min: unsigned phase while negative as well (there the
  // signed phase runs while non-negative), so the phase is the sign of the running value.
  auto scan = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      if (P::wins(v[i], r, isMax, P::neg(r))) r = v[i];
  };
  size_t i = 1;
  for (; i + 4 <= v.size(); i += 4) {
    const bool before = P::neg(r);
    for (size_t k = i; k < i + 4; ++k)
      if (P::wins(v[k], r, isMax, before)) r = v[k];
    if (P::neg(r) != before) scan(i, i + 4);  // the group in which the phase flipped
  }
  for (; i < v.size(); ++i) {
    // One at a time a candidate of the other sign switches the phase before it is compared.
    const bool ph = (isMax && P::neg(r) && !P::neg(v[i])) ? false : (!isMax && !P::neg(r) && P::neg(v[i])) ? true : P::neg(r);
    if (P::wins(v[i], r, isMax, ph)) r = v[i];
  }
  return r;
}

// The index forms against x87 comparisons in long double: strict, ordered, first occurrence.
template <class T> int x87_index(const T* p, int len, bool isMax, long double* value) {
  long double v = p[0];
  int idx = 0;
  for (int i = 1; i < len; ++i) {
    const long double c = p[i];
    if (isMax ? c > v : c < v) v = c, idx = i;
  }
  *value = v;
  return idx;
}

// Float data with every kind of special value: zeros of both signs, infinities, quiet and
// signalling NaNs of both signs, denormals, repeated values, and random patterns.
std::vector<uint32_t> mixed32(std::mt19937& g, size_t n) {
  static const uint32_t special[] = {0x00000000, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000,
                                     0x7F800001, 0xFF800001, 0x7FFFFFFF, 0xFFFFFFFF, 0x00000001, 0x80000001,
                                     0x3F800000, 0xBF800000, 0x007FFFFF, 0x807FFFFF};
  std::vector<uint32_t> v(n);
  for (auto& x : v) {
    const uint32_t r = g();
    x = (r % 4 == 0) ? special[(r >> 8) % 16] : (r % 4 == 1) ? g() : (r % 4 == 2) ? 0x40000000u + (g() % 8) : g() | 0x80000000u;
  }
  return v;
}
std::vector<uint64_t> mixed64(std::mt19937& g, size_t n) {
  static const uint64_t special[] = {0, 0x8000000000000000ull, 0x7FF0000000000000ull, 0xFFF0000000000000ull,
                                     0x7FF8000000000000ull, 0xFFF8000000000000ull, 0x7FF0000000000001ull,
                                     0xFFF0000000000001ull, 1, 0x8000000000000001ull, 0x3FF0000000000000ull,
                                     0xBFF0000000000000ull,
                                     // equal high words, different low words, both signs
                                     0x4000000000000001ull, 0x40000000FFFFFFFFull, 0xC000000000000001ull,
                                     0xC0000000FFFFFFFFull};
  std::vector<uint64_t> v(n);
  for (auto& x : v) {
    const uint32_t r = g();
    x = (r % 3 == 0) ? special[(r >> 8) % 16] : (uint64_t(g()) << 32 | g());
  }
  return v;
}

// Copies patterns into a buffer whose last byte abuts an inaccessible page.
template <class T, class U> T* fill(Guarded<T>& buf, const std::vector<U>& v) {
  std::memcpy(buf.data(), v.data(), v.size() * sizeof(U));
  return buf.data();
}

uint32_t b32(float f) { return uint32_t(bits(f)); }

// What an x87 load and store make of a pattern (a signalling NaN comes back quiet). The
// volatile keeps the compiler from folding the round trip away.
uint32_t x87_copy(uint32_t b) {
  volatile long double t = f32_bits(b);
  return uint32_t(bits(float(t)));
}
uint64_t x87_copy(uint64_t b) {
  volatile long double t = f64_bits(b);
  return bits(double(t));
}

}  // namespace

// ---- the listed cases ----------------------------------------------------------------------------

TEST(MinMax, FloatValueFormsUseTheTotalOrder) {
  const uint32_t nz = 0x80000000, pz = 0, qnan = 0x7FC00000, nnan = 0xFFC00000, one = 0x3F800000;
  struct Case {
    std::vector<float> v;
    uint32_t max, min;
  };
  const Case cases[] = {
      {{-1, 1, 2, 0.5f, 0.25f, 0.125f}, b32(2.0f), b32(-1.0f)},  // turns non-negative inside a group
      {{-3, -1, -2}, b32(-1.0f), b32(-3.0f)},
      {{1, -1, -2, 0.5f, 3, 4}, b32(4.0f), b32(-2.0f)},  // turns negative inside a group
      {{f32_bits(nz), f32_bits(pz)}, pz, nz},
      {{f32_bits(pz), f32_bits(nz)}, pz, nz},
      {{1, f32_bits(qnan)}, qnan, one},
      {{1, f32_bits(nnan)}, one, nnan},
  };
  for (const Case& c : cases) {
    float mx = 7, mn = 7;
    ASSERT_EQ(kvrsMax_32f(c.v.data(), int(c.v.size()), &mx), kvrStatusOk);
    ASSERT_EQ(kvrsMin_32f(c.v.data(), int(c.v.size()), &mn), kvrStatusOk);
    EXPECT_EQ(bits(mx), c.max) << c.v.size();
    EXPECT_EQ(bits(mn), c.min) << c.v.size();
    // 64f: the same cases widened (the NaN payloads widen to the same kinds).
    std::vector<double> d(c.v.begin(), c.v.end());
    double dmx, dmn;
    ASSERT_EQ(kvrsMax_64f(d.data(), int(d.size()), &dmx), kvrStatusOk);
    ASSERT_EQ(kvrsMin_64f(d.data(), int(d.size()), &dmn), kvrStatusOk);
    EXPECT_EQ(bits(dmx), bits(double(f32_bits(c.max))));
    EXPECT_EQ(bits(dmn), bits(double(f32_bits(c.min))));
  }
}

TEST(MinMax, FloatIndexFormsCompareNumerically) {
  const float nan = f32_bits(0x7FC00000), nz = f32_bits(0x80000000);
  struct Case {
    std::vector<float> v;
    bool isMax;
    uint32_t value;
    int index;
  };
  const Case cases[] = {
      {{1, nan, 5}, true, b32(5.0f), 2},  {{1, nan, 5}, false, b32(1.0f), 0},
      {{nan, 5}, true, 0x7FC00000, 0},     {{nan, 5}, false, 0x7FC00000, 0},
      {{0.0f, nz}, false, 0, 0},           {{nz, 0.0f}, true, 0x80000000, 0},  // -0 equals +0
      {{3, 1, 1, 3}, false, b32(1.0f), 1}, {{3, 1, 1, 3}, true, b32(3.0f), 0},
  };
  for (const Case& c : cases) {
    float v = 7;
    int idx = -1;
    auto fn = c.isMax ? kvrsMaxIndx_32f : kvrsMinIndx_32f;
    ASSERT_EQ(fn(c.v.data(), int(c.v.size()), &v, &idx), kvrStatusOk);
    EXPECT_EQ(bits(v), c.value);
    EXPECT_EQ(idx, c.index);
    std::vector<double> d(c.v.begin(), c.v.end());
    double dv;
    auto dfn = c.isMax ? kvrsMaxIndx_64f : kvrsMinIndx_64f;
    ASSERT_EQ(dfn(d.data(), int(d.size()), &dv, &idx), kvrStatusOk);
    EXPECT_EQ(bits(dv), bits(double(f32_bits(c.value))));
    EXPECT_EQ(idx, c.index);
  }
}

TEST(MinMax, NullIndexGivesTheValueOnlyForm) {
  // The value-only order: -0 below +0, where the index order has them equal.
  const float z[] = {0.0f, f32_bits(0x80000000)};
  float v = 7;
  ASSERT_EQ(kvrsMinIndx_32f(z, 2, &v, nullptr), kvrStatusOk);
  EXPECT_EQ(bits(v), 0x80000000u);
  const double dz[] = {0.0, -0.0};
  double dv = 7;
  ASSERT_EQ(kvrsMinIndx_64f(dz, 2, &dv, nullptr), kvrStatusOk);
  EXPECT_EQ(bits(dv), 0x8000000000000000ull);
  // A NaN is the total-order maximum, where the index form never takes one.
  const float n[] = {1.0f, f32_bits(0x7FC00000)};
  ASSERT_EQ(kvrsMaxIndx_32f(n, 2, &v, nullptr), kvrStatusOk);
  EXPECT_EQ(bits(v), 0x7FC00000u);
  const Kvr16s s[] = {5, -3, 9};
  Kvr16s sv = 0;
  ASSERT_EQ(kvrsMinIndx_16s(s, 3, &sv, nullptr), kvrStatusOk);
  EXPECT_EQ(sv, -3);
  ASSERT_EQ(kvrsMaxIndx_16s(s, 3, &sv, nullptr), kvrStatusOk);
  EXPECT_EQ(sv, 9);
}

TEST(MinMax, SignallingNaNCopiedByValueFormsQuietenedByIndexForms) {
  const float v[] = {f32_bits(0x7F800001), 1.0f};
  float r;
  int idx = -1;
  ASSERT_EQ(kvrsMax_32f(v, 2, &r), kvrStatusOk);
  EXPECT_EQ(bits(r), 0x7F800001u);
  ASSERT_EQ(kvrsMaxIndx_32f(v, 2, &r, &idx), kvrStatusOk);
  EXPECT_EQ(bits(r), 0x7FC00001u);
  EXPECT_EQ(idx, 0);
}

// ---- every length near the packed widths, at the end of a page and at its start ---------------

TEST(MinMax, Int16ValueAndIndexAtEveryShortLength) {
  std::mt19937 g(1);
  for (int len = 1; len <= 80; ++len)
    for (int trial = 0; trial < 6; ++trial) {
      std::vector<Kvr16s> v(len);
      for (auto& x : v) x = Kvr16s(int(g() % 7) - 3);  // many ties
      if (trial == 1) v[g() % len] = 32767;
      if (trial == 2) v[g() % len] = -32768;
      if (trial == 3) std::fill(v.begin(), v.end(), Kvr16s(-32768));
      if (trial == 4) std::fill(v.begin(), v.end(), Kvr16s(32767));
      const int imin = int(std::min_element(v.begin(), v.end()) - v.begin());
      const int imax = int(std::max_element(v.begin(), v.end()) - v.begin());
      for (GuardPage::Side side : {GuardPage::Side::End, GuardPage::Side::Start}) {
        Guarded<Kvr16s> buf(len, side);
        const Kvr16s* p = fill(buf, v);
        Kvr16s mn, mx;
        int i0 = -1, i1 = -1;
        ASSERT_EQ(kvrsMin_16s(p, len, &mn), kvrStatusOk);
        ASSERT_EQ(kvrsMax_16s(p, len, &mx), kvrStatusOk);
        EXPECT_EQ(mn, v[imin]) << len;
        EXPECT_EQ(mx, v[imax]) << len;
        ASSERT_EQ(kvrsMinIndx_16s(p, len, &mn, &i0), kvrStatusOk);
        ASSERT_EQ(kvrsMaxIndx_16s(p, len, &mx, &i1), kvrStatusOk);
        EXPECT_EQ(mn, v[imin]) << len;
        EXPECT_EQ(i0, imin) << len << " trial " << trial;
        EXPECT_EQ(mx, v[imax]) << len;
        EXPECT_EQ(i1, imax) << len << " trial " << trial;
      }
    }
}

TEST(MinMax, Int16AtEveryEvenStartAddress) {
  // A start offset inside the vector width makes the first loads overlap the aligned ones.
  std::mt19937 g(2);
  for (int len = 1; len <= 40; ++len)
    for (int off = 0; off < 8; ++off) {
      std::vector<Kvr16s> buf(len + off + 8);
      for (auto& x : buf) x = Kvr16s(g());
      Kvr16s* p = buf.data() + off;
      const Kvr16s emin = *std::min_element(p, p + len), emax = *std::max_element(p, p + len);
      // Elements around the vector are beyond every extreme, so a stray read shows.
      std::fill(buf.begin(), buf.begin() + off, Kvr16s(emin == -32768 ? emin : emin - 1));
      if (emax < 32767) std::fill(buf.begin() + off + len, buf.end(), Kvr16s(emax + 1));
      Kvr16s mn, mx;
      int i0, i1;
      ASSERT_EQ(kvrsMin_16s(p, len, &mn), kvrStatusOk);
      ASSERT_EQ(kvrsMax_16s(p, len, &mx), kvrStatusOk);
      EXPECT_EQ(mn, emin) << len << " " << off;
      EXPECT_EQ(mx, emax) << len << " " << off;
      ASSERT_EQ(kvrsMinIndx_16s(p, len, &mn, &i0), kvrStatusOk);
      ASSERT_EQ(kvrsMaxIndx_16s(p, len, &mx, &i1), kvrStatusOk);
      EXPECT_EQ(i0, int(std::min_element(p, p + len) - p)) << len << " " << off;
      EXPECT_EQ(i1, int(std::max_element(p, p + len) - p)) << len << " " << off;
    }
}

TEST(MinMax, FloatFormsMatchTheReferencesAtEveryLength) {
  std::mt19937 g(3);
  for (int len = 1; len <= 70; ++len)
    for (int trial = 0; trial < 8; ++trial) {
      std::vector<uint32_t> v = mixed32(g, len);
      std::vector<uint64_t> w = mixed64(g, len);
      if (trial == 0) v[0] = 0xFFC00000u, w[0] = 0x7FF8000000000000ull;  // a NaN at index 0 is kept
      for (GuardPage::Side side : {GuardPage::Side::End, GuardPage::Side::Start}) {
        Guarded<Kvr32f> bf(len, side);
        Guarded<Kvr64f> bd(len, side);
        const Kvr32f* pf = fill(bf, v);
        const Kvr64f* pd = fill(bd, w);
        for (bool isMax : {false, true}) {
          float f;
          double d;
          ASSERT_EQ((isMax ? kvrsMax_32f : kvrsMin_32f)(pf, len, &f), kvrStatusOk);
          ASSERT_EQ((isMax ? kvrsMax_64f : kvrsMin_64f)(pd, len, &d), kvrStatusOk);
          EXPECT_EQ(bits(f), phase_extremum(v, isMax)) << len << " max " << isMax;
          EXPECT_EQ(bits(d), phase_extremum(w, isMax)) << len << " max " << isMax;
          int fi = -1, di = -1;
          long double fv, dv;
          ASSERT_EQ((isMax ? kvrsMaxIndx_32f : kvrsMinIndx_32f)(pf, len, &f, &fi), kvrStatusOk);
          ASSERT_EQ((isMax ? kvrsMaxIndx_64f : kvrsMinIndx_64f)(pd, len, &d, &di), kvrStatusOk);
          EXPECT_EQ(fi, x87_index(pf, len, isMax, &fv)) << len << " max " << isMax;
          EXPECT_EQ(di, x87_index(pd, len, isMax, &dv)) << len << " max " << isMax;
          EXPECT_EQ(bits(f), x87_copy(v[fi]));
          EXPECT_EQ(bits(d), x87_copy(w[di]));
        }
      }
    }
}

// The index forms compare denormals exactly whatever the caller's MXCSR holds: data of zeros of
// both signs, denormals and NaNs, where denormals-are-zero would make every element a zero and
// flush-to-zero would not matter, under a caller MXCSR with both set.
TEST(MinMax, FloatIndexFormsIgnoreTheCallersDenormalModes) {
#if defined(__x86_64__)
  std::mt19937 g(5);
  static const uint32_t pick[] = {0x00000000, 0x80000000, 0x00000001, 0x80000001, 0x00000002,
                                  0x807FFFFF, 0x007FFFFF, 0x7FC00000, 0xFFC00001, 0x00000003};
  const unsigned saved = _mm_getcsr();
  for (int len = 1; len <= 70; ++len)
    for (int trial = 0; trial < 6; ++trial) {
      std::vector<uint32_t> v(static_cast<size_t>(len));
      for (auto& x : v) x = pick[g() % 10];
      Guarded<Kvr32f> bf(len, GuardPage::Side::End);
      const Kvr32f* pf = fill(bf, v);
      for (bool isMax : {false, true}) {
        float f;
        int fi = -1;
        long double fv;
        _mm_setcsr(0x9FC0);  // flush-to-zero and denormals-are-zero, all masked
        ASSERT_EQ((isMax ? kvrsMaxIndx_32f : kvrsMinIndx_32f)(pf, len, &f, &fi), kvrStatusOk);
        const unsigned after = _mm_getcsr();
        _mm_setcsr(saved);
        EXPECT_EQ(after, 0x9FC0u);
        EXPECT_EQ(fi, x87_index(pf, len, isMax, &fv)) << len << " max " << isMax;
        EXPECT_EQ(bits(f), x87_copy(v[size_t(fi)]));
      }
    }
#endif
}

// ---- long vectors: the packed bodies and the 16-bit index chunks ------------------------------

TEST(MinMax, Int16IndexAcrossChunks) {
  // The maximum first at 70000 (second chunk) and again at 150000 (third chunk).
  {
    std::vector<Kvr16s> v(200000);
    std::mt19937 g(4);
    for (auto& x : v) x = Kvr16s(int(g() % 20000) - 10000);
    v[70000] = v[150000] = 12345;
    Kvr16s mx;
    int idx = -1;
    ASSERT_EQ(kvrsMaxIndx_16s(v.data(), int(v.size()), &mx, &idx), kvrStatusOk);
    EXPECT_EQ(mx, 12345);
    EXPECT_EQ(idx, 70000);
  }
  // Positions next to the chunk edges and the last 16-bit lane index of a chunk, at several
  // start alignments (the head length moves the chunk edges), against a scan.
  const int len = 2 * 65536 + 41;
  std::vector<Kvr16s> buf(len + 8);
  for (int off : {0, 1, 3}) {
    Kvr16s* p = buf.data() + off;
    for (int pos : {1, 5, 65535, 65536, 65537, 65539, 131071, 131072, 131073, len - 3, len - 1}) {
      for (int i = 0; i < len; ++i) p[i] = Kvr16s(i % 1000);
      p[pos] = -500;                            // the minimum, first occurrence
      if (pos + 65536 < len) p[pos + 65536] = -500;  // equal value one chunk later
      p[len - 1 == pos ? 0 : len - 1] = 2000;   // a maximum elsewhere
      Kvr16s mn, mx;
      int i0 = -1, i1 = -1;
      ASSERT_EQ(kvrsMinIndx_16s(p, len, &mn, &i0), kvrStatusOk);
      ASSERT_EQ(kvrsMaxIndx_16s(p, len, &mx, &i1), kvrStatusOk);
      EXPECT_EQ(mn, -500);
      EXPECT_EQ(i0, pos) << off;
      EXPECT_EQ(mx, 2000);
      EXPECT_EQ(i1, len - 1 == pos ? 0 : len - 1) << off;
      ASSERT_EQ(kvrsMin_16s(p, len, &mn), kvrStatusOk);
      EXPECT_EQ(mn, -500);
    }
  }
}

TEST(MinMax, LongFloatVectorsMatchTheReferences) {
  std::mt19937 g(5);
  for (int len : {1000, 4099, 65541}) {
    std::vector<uint32_t> v = mixed32(g, len);
    std::vector<uint64_t> w = mixed64(g, len);
    for (int trial = 0; trial < 2; ++trial) {
      if (trial == 1) {  // finite data only: no NaN to decide the value forms
        for (auto& x : v) x &= 0xBF7FFFFFu;
        for (auto& x : w) x &= 0xBFEFFFFFFFFFFFFFull;
      }
      const Kvr32f* pf = reinterpret_cast<const Kvr32f*>(v.data());
      const Kvr64f* pd = reinterpret_cast<const Kvr64f*>(w.data());
      for (bool isMax : {false, true}) {
        float f;
        double d;
        ASSERT_EQ((isMax ? kvrsMax_32f : kvrsMin_32f)(pf, len, &f), kvrStatusOk);
        ASSERT_EQ((isMax ? kvrsMax_64f : kvrsMin_64f)(pd, len, &d), kvrStatusOk);
        EXPECT_EQ(bits(f), phase_extremum(v, isMax));
        EXPECT_EQ(bits(d), phase_extremum(w, isMax));
        int fi, di;
        long double fv, dv;
        ASSERT_EQ((isMax ? kvrsMaxIndx_32f : kvrsMinIndx_32f)(pf, len, &f, &fi), kvrStatusOk);
        ASSERT_EQ((isMax ? kvrsMaxIndx_64f : kvrsMinIndx_64f)(pd, len, &d, &di), kvrStatusOk);
        EXPECT_EQ(fi, x87_index(pf, len, isMax, &fv));
        EXPECT_EQ(di, x87_index(pd, len, isMax, &dv));
      }
    }
  }
}

namespace kvr {
int ownsMinIndx_16s_J3(const Kvr16s* pSrc, int len, int* pIndx);
int ownsMaxIndx_16s_J3(const Kvr16s* pSrc, int len, int* pIndx);

}  // namespace kvr

TEST(MinMax, Int16IndexKernelUsesAllSixteenIndexBits) {
  // A full chunk: the last lane index is 65535, which must come back unsigned; a tie between
  // the top index and a low one keeps the low one.
  std::vector<Kvr16s> v(65536, 0);
  struct Case {
    int extreme, tie;  // positions of the extreme value (tie < 0: none)
  };
  for (const Case& c : {Case{65535, -1}, Case{65528, 65535}, Case{32768, 65535}, Case{7, 65535}}) {
    std::fill(v.begin(), v.end(), Kvr16s(0));
    v[c.extreme] = -9;
    if (c.tie >= 0) v[c.tie] = -9;
    int idx = -1;
    EXPECT_EQ(kvr::ownsMinIndx_16s_J3(v.data(), 65536, &idx), -9);
    EXPECT_EQ(idx, c.extreme);
    for (auto& x : v) x = Kvr16s(-x);
    EXPECT_EQ(kvr::ownsMaxIndx_16s_J3(v.data(), 65536, &idx), 9);
    EXPECT_EQ(idx, c.extreme);
  }
  int idx = -1;  // the shortest call
  const Kvr16s eight[8] = {4, 3, 2, 1, 1, 2, 3, 4};
  EXPECT_EQ(kvr::ownsMinIndx_16s_J3(eight, 8, &idx), 1);
  EXPECT_EQ(idx, 3);
  EXPECT_EQ(kvr::ownsMaxIndx_16s_J3(eight, 8, &idx), 4);
  EXPECT_EQ(idx, 0);
}

// ---- errors --------------------------------------------------------------------------------------

TEST(MinMax, ErrorsInOrderAndNothingWritten) {
  const Kvr16s s[2] = {1, 2};
  const Kvr32f f[2] = {1, 2};
  const Kvr64f d[2] = {1, 2};
  Kvr16s sv = 77;
  Kvr32f fv = 77;
  Kvr64f dv = 77;
  int idx = 77;
  struct Case {
    const char* name;
    KvrStatus got, want;
  };
  const Case cases[] = {
      {"Min_16s src", kvrsMin_16s(nullptr, 2, &sv), -8},
      {"Max_16s dst", kvrsMax_16s(s, 2, nullptr), -8},
      {"Min_16s null before len", kvrsMin_16s(nullptr, 0, &sv), -8},
      {"Max_16s len 0", kvrsMax_16s(s, 0, &sv), -6},
      {"Min_32f len -1", kvrsMin_32f(f, -1, &fv), -6},
      {"Max_32f dst", kvrsMax_32f(f, 2, nullptr), -8},
      {"Min_64f src", kvrsMin_64f(nullptr, 2, &dv), -8},
      {"Max_64f len 0", kvrsMax_64f(d, 0, &dv), -6},
      {"MinIndx_16s value", kvrsMinIndx_16s(s, 2, nullptr, &idx), -8},
      {"MaxIndx_16s len 0", kvrsMaxIndx_16s(s, 0, &sv, &idx), -6},
      {"MinIndx_32f src", kvrsMinIndx_32f(nullptr, 2, &fv, &idx), -8},
      {"MaxIndx_32f null value, null index", kvrsMaxIndx_32f(f, 2, nullptr, nullptr), -8},
      {"MinIndx_64f len 0, null index", kvrsMinIndx_64f(d, 0, &dv, nullptr), -6},
      {"MaxIndx_64f value", kvrsMaxIndx_64f(d, 2, nullptr, &idx), -8},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  EXPECT_EQ(sv, 77);
  EXPECT_EQ(fv, 77);
  EXPECT_EQ(dv, 77);
  EXPECT_EQ(idx, 77);
}

namespace {
// Rows and results at odd byte offsets give the bits of aligned ones, on the scalar scans
// (short rows) and the packed ones.
TEST(MinMaxRows, SixteenBitAtAnyByteOffset) {
  using R = const kvrtest::Rows&;
  using S = const Kvr16s*;
  // The index forms put the index four bytes past the value, in the destination row.
  struct Case {
    const char* name;
    size_t dst;
    KvrStatus (*call)(R, int len);
  };
  const Case cases[] = {
      {"Min", 2, [](R r, int n) { return kvrsMin_16s(S(r.src[0]), n, (Kvr16s*)r.dst); }},
      {"Max", 2, [](R r, int n) { return kvrsMax_16s(S(r.src[0]), n, (Kvr16s*)r.dst); }},
      {"MinIndx", 8, [](R r, int n) {
         int idx = -1;
         const KvrStatus s = kvrsMinIndx_16s(S(r.src[0]), n, (Kvr16s*)r.dst, &idx);
         std::memcpy((unsigned char*)r.dst + 4, &idx, sizeof idx);
         return s;
       }},
      {"MaxIndx", 8, [](R r, int n) {
         int idx = -1;
         const KvrStatus s = kvrsMaxIndx_16s(S(r.src[0]), n, (Kvr16s*)r.dst, &idx);
         std::memcpy((unsigned char*)r.dst + 4, &idx, sizeof idx);
         return s;
       }},
      {"MinIndx null", 2, [](R r, int n) { return kvrsMinIndx_16s(S(r.src[0]), n, (Kvr16s*)r.dst, nullptr); }},
  };
  for (const Case& c : cases) kvrtest::same_bits_at_offsets(c.name, {2}, c.dst, 3, c.call);
}
}  // namespace
