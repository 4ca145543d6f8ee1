// tests/kvrs/math/Sqrt_test.cpp: kvrsSqrt_*, against exact integer roots and correctly rounded floats.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kvrs.h"
#include "kvrs/math/math_kernels.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/offsets.h"
#include "support/same_bits.h"
#include "support/targets.h"

using kvrtest::bits;
using kvrtest::Canary;
using kvrtest::f32_bits;
using kvrtest::fnv;
using kvrtest::Lcg;
using kvrtest::WithCw;

namespace {

// ---- exact references -----------------------------------------------------------------------------
uint64_t isqrt(uint64_t y) {
  // The floating root is only a first guess, and the two loops move it to the exact floor. Callers
  // pass at most INT64_MAX, so r stays below 2^32 and r * r does not wrap; the bound in the second
  // loop protects (r + 1) squared in the same way.
  uint64_t r = uint64_t(std::sqrt((long double)y));
  while (r * r > y) --r;
  while ((r + 1) * (r + 1) <= y && (r + 1) < (uint64_t(1) << 32)) ++r;
  return r;
}

// 128-bit values as four 32-bit limbs, least significant first.
struct W {
  // The zero initialisers matter: wmul adds into these limbs and wshl only sets bits, so both
  // count on starting from zero.
  uint32_t l[4] = {0, 0, 0, 0};
};
W w64(uint64_t v) {
  W w;
  w.l[0] = uint32_t(v);
  w.l[1] = uint32_t(v >> 32);
  return w;
}
// Schoolbook multiplication on 32-bit halves. The product of two 64-bit values always fits the
// four limbs, so nothing is lost.
W wmul(uint64_t a, uint64_t b) {
  const uint32_t x[2] = {uint32_t(a), uint32_t(a >> 32)}, y[2] = {uint32_t(b), uint32_t(b >> 32)};
  W w;
  for (int i = 0; i < 2; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < 2; ++j) {
      // This cannot overflow: the largest product plus two 32-bit addends is (2^32 - 1)^2 + 2 *
      // (2^32 - 1), which is exactly 2^64 - 1.
      const uint64_t t = uint64_t(x[i]) * y[j] + w.l[i + j] + carry;
      w.l[i + j] = uint32_t(t);
      carry = t >> 32;
    }
    // Limb i + 2 has not been written before this point, so adding the carry to it cannot wrap.
    w.l[i + 2] += uint32_t(carry);
  }
  return w;
}
// Moves one bit at a time, which is slow but avoids special cases for shifts by 0 or by whole
// limbs.
W wshl(W w, int s) {  // s < 128; bits shifted out are lost
  W r;
  for (int i = 127; i >= 0; --i) {
    const int from = i - s;
    if (from >= 0 && ((w.l[from / 32] >> (from % 32)) & 1)) r.l[i / 32] |= 1u << (i % 32);
  }
  return r;
}
// Adds into its own copy of a and carries through all four limbs; a carry out of the top one would
// be dropped.
W wadd(W a, uint64_t b) {
  const W c = w64(b);
  uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    const uint64_t t = uint64_t(a.l[i]) + c.l[i] + carry;
    a.l[i] = uint32_t(t);
    carry = t >> 32;
  }
  return a;
}
// Scans from the most significant limb, since the first difference found there decides the order.
// Returns -1, 0 or 1.
int wcmp(const W& a, const W& b) {
  for (int i = 3; i >= 0; --i)
    if (a.l[i] != b.l[i]) return a.l[i] < b.l[i] ? -1 : 1;
  return 0;
}
// Number of significant bits, 0 for 0 and 4 for 9. root_ref uses it to tell whether a shifted
// value still fits its four limbs.
int bitlen(uint64_t x) {
  int n = 0;
  while (x) ++n, x >>= 1;
  return n;
}

// round_half_even(sqrt(x) * 2^-sf), saturated to `max`, for x >= 0 and any sf.
uint64_t root_ref(uint64_t x, long long sf, uint64_t max) {
  // Zero has to be settled first: its root is 0 at every scale, including those where the code
  // below returns max for any positive input.
  if (x == 0) return 0;
  if (sf > 0) {
    // The root of a 64-bit value is below 2^32, so at such scales the quotient is far under one
    // half. Leaving here also keeps the midpoint shift at 126 or less, inside the range wshl
    // accepts.
    if (sf > 64) return 0;
    // Shifting a 64-bit value by 64 is undefined in C++, hence the separate case. Shifting the
    // integer root gives the same floor as scaling the real root.
    const uint64_t q = sf >= 64 ? 0 : isqrt(x) >> sf;
    // Compare x with the midpoint squared, (2q + 1)^2 4^(sf - 1).
    const W mid = wshl(wmul(2 * q + 1, 2 * q + 1), int(2 * (sf - 1)));
    // Squares are compared so that no fraction is needed. For x = 9 and sf = 1, q is 1 and the
    // midpoint squared is 9: a tie, and since q is odd the result is 2. For x = 1, q is 0 and the
    // tie stays at 0.
    const int c = wcmp(w64(x), mid);
    const uint64_t r = (c > 0 || (c == 0 && (q & 1))) ? q + 1 : q;
    return r > max ? max : r;
  }
  // Negated in long long, because the negative of INT_MIN does not fit an int.
  const long long k = -sf;
  // With x at least 1, k of 63 or more puts the root at 2^63 or above. More than 127 bits in the
  // shifted value does the same. Both exceed max, which must be at most INT64_MAX, and past this
  // line the shift by 2k loses no bits.
  if (k >= 63 || 2 * k + bitlen(x) > 127) return max;
  const W Y = wshl(w64(x), int(2 * k));
  // From here on the root is below INT64_MAX, so the increment after the search cannot pass it.
  if (wcmp(Y, wmul(uint64_t(INT64_MAX), uint64_t(INT64_MAX))) >= 0) return max;
  uint64_t r = 0;  // the floor of sqrt(Y), below 2^63
  // Builds the root from bit 62 downwards, keeping a bit only while the square of the candidate
  // stays at or below Y.
  for (int b = 62; b >= 0; --b) {
    const uint64_t c = r | (uint64_t(1) << b);
    if (wcmp(wmul(c, c), Y) <= 0) r = c;
  }
  // The midpoint squared is r^2 + r + 1/4 and Y is an integer, so a tie is impossible and
  // comparing with r^2 + r is enough. For Y = 2, r is 1 and 2 > 2 fails, giving 1; for Y = 3 it
  // holds, giving 2.
  if (wcmp(Y, wadd(wmul(r, r), r)) > 0) ++r;
  return r > max ? max : r;
}

// Checks the reference itself, since most integer tests below depend on it. The root of 2 times
// 2^31 is about 3037000499.98 and rounds up, and 1 at -63 would be 2^63, one above the cap.
TEST(SqrtReference, KnownValues) {
  EXPECT_EQ(root_ref(2, -31, INT64_MAX), 3037000500u);
  EXPECT_EQ(root_ref(9, 1, INT64_MAX), 2u);
  EXPECT_EQ(root_ref(5, 1, INT64_MAX), 1u);
  EXPECT_EQ(root_ref(1, -62, INT64_MAX), uint64_t(1) << 62);
  EXPECT_EQ(root_ref(1, -63, INT64_MAX), uint64_t(INT64_MAX));
  EXPECT_EQ(root_ref(uint64_t(1) << 62, 0, INT64_MAX), uint64_t(1) << 31);
  EXPECT_EQ(root_ref(1, 1, INT64_MAX), 0u);  // 0.5 to even
  EXPECT_EQ(root_ref(9, 1, INT64_MAX), 2u);  // 1.5 to even
}

// ---- argument checks --------------------------------------------------------------------------------
TEST(Sqrt, ChecksPointersThenLengthAndWritesNothing) {
  Kvr8u a[1] = {4}, b[1] = {9};
  Kvr16u c[1] = {4}, d[1] = {9};
  Kvr16s e[1] = {4}, f[1] = {9};
  Kvr16sc g[1] = {{3, 4}}, h[1] = {{9, 9}};
  Kvr64s i[1] = {4}, j[1] = {9};
  Kvr32f k[1] = {4}, l[1] = {9};
  Kvr64f m[1] = {4}, n[1] = {9};
  Kvr32fc o[1] = {{3, 4}}, p[1] = {{9, 9}};
  Kvr64fc q[1] = {{3, 4}}, r[1] = {{9, 9}};
  // Two entries break both rules, the 16s call with a null destination and length 0 and the 16sc
  // in-place call with null and 0. Both must report the pointer.
  const KvrStatus st[] = {
      kvrsSqrt_8u_Sfs(nullptr, b, 1, 0),  kvrsSqrt_8u_Sfs(a, b, 0, 0),     kvrsSqrt_8u_ISfs(b, 0, 0),
      kvrsSqrt_16u_Sfs(c, nullptr, 1, 0), kvrsSqrt_16u_Sfs(c, d, 0, 0),    kvrsSqrt_16u_ISfs(nullptr, 1, 0),
      kvrsSqrt_16s_Sfs(e, nullptr, 0, 0), kvrsSqrt_16s_Sfs(e, f, -1, 0),   kvrsSqrt_16s_ISfs(f, 0, 0),
      kvrsSqrt_16sc_Sfs(nullptr, h, 1, 0), kvrsSqrt_16sc_Sfs(g, h, 0, 0),  kvrsSqrt_16sc_ISfs(nullptr, 0, 0),
      kvrsSqrt_64s_Sfs(i, nullptr, 1, 0), kvrsSqrt_64s_Sfs(i, j, 0, 0),    kvrsSqrt_64s_ISfs(j, 0, 0),
      kvrsSqrt_32f(nullptr, l, 1),        kvrsSqrt_32f(k, l, 0),           kvrsSqrt_32f_I(nullptr, 1),
      kvrsSqrt_64f(m, nullptr, 1),        kvrsSqrt_64f(m, n, 0),           kvrsSqrt_64f_I(n, 0),
      kvrsSqrt_32fc(o, nullptr, 1),       kvrsSqrt_32fc(o, p, 0),          kvrsSqrt_32fc_I(p, 0),
      kvrsSqrt_64fc(nullptr, r, 1),       kvrsSqrt_64fc(q, r, 0),          kvrsSqrt_64fc_I(nullptr, 1),
  };
  // Matched to st by index: -8 for a null pointer, -6 for a length of 0 or less.
  const KvrStatus want[] = {-8, -6, -6, -8, -6, -8, -8, -6, -6, -8, -6, -8, -8, -6, -6, -8, -6, -8, -8, -6, -6, -8, -6, -6, -8, -6, -8};
  for (size_t s = 0; s < sizeof st / sizeof st[0]; ++s) EXPECT_EQ(st[s], want[s]) << s;
  EXPECT_EQ(b[0], 9);
  EXPECT_EQ(d[0], 9);
  EXPECT_EQ(f[0], 9);
  EXPECT_EQ(h[0].re, 9);
  EXPECT_EQ(j[0], 9);
  EXPECT_EQ(l[0], 9.0f);
  EXPECT_EQ(n[0], 9.0);
  EXPECT_EQ(p[0].re, 9.0f);
  EXPECT_EQ(r[0].re, 9.0);
}

// ---- 8u, 16u, 16s: every input at every scale factor --------------------------------------------------
template <class T, class Fn, class FnI>
void exhaustive(Fn fn, FnI fnI, int sfLo, int sfHi, bool warns) {
  const int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  const int n = int(hi - lo + 1);
  Canary<T> src(n, 2), dst(n, 0);
  for (int i = 0; i < n; ++i) src[i] = T(lo + i);
  // Far-out scale factors come first, then the dense range. Both int limits are included because
  // code that negates a scale factor has to cope with INT_MIN.
  std::vector<int> sfs = {INT_MIN, -1000, -64, 1000, INT_MAX};
  for (int sf = sfLo; sf <= sfHi; ++sf) sfs.push_back(sf);
  for (int sf : sfs) {
    const KvrStatus s = fn(src.data(), dst.data(), n, sf);
    // One status covers the whole row: a signed row holds negative inputs, so the warning is
    // expected at every scale factor, including those where all the outputs are 0.
    ASSERT_EQ(s, warns && lo < 0 ? kvrStatusSqrtOfNegative : kvrStatusOk) << sf;
    for (int i = 0; i < n; ++i) {
      const int64_t x = lo + i;
      // Negative inputs give 0 and the rest of the row is still computed. The cap is the largest
      // value of T.
      const int64_t want = x < 0 ? 0 : int64_t(root_ref(uint64_t(x), sf, uint64_t(hi)));
      ASSERT_EQ(dst[i], want) << "x " << x << " sf " << sf;
    }
    // In place from an odd start; the non-negative half alone gives no warning.
    std::vector<T> ip(src.data() + 1, src.data() + n);
    // Dropping the first element of a signed row still leaves the negatives from -32767 to -1, so
    // the in-place status has to equal s.
    ASSERT_EQ(fnI(ip.data(), n - 1, sf), s);
    for (int i = 0; i < n - 1; ++i) ASSERT_EQ(ip[i], dst[i + 1]) << "in place, sf " << sf;
    if (lo < 0) {
      // src.data() - lo is the position of input 0, and hi + 1 counts the values from there up.
      // This call overwrites dst, so it must stay after the in-place comparison that reads it.
      ASSERT_EQ(fn(src.data() - lo, dst.data(), int(hi + 1), sf), kvrStatusOk);
    }
  }
  EXPECT_TRUE(dst.intact());
}

// Both ends of the range are flat: at -8 the root of 1 becomes 256 and saturates, and at 5 the
// largest root, about 15.97, is just under half of 32 and gives 0.
TEST(Sqrt, Integer8uEveryInputEveryScale) { exhaustive<Kvr8u>(kvrsSqrt_8u_Sfs, kvrsSqrt_8u_ISfs, -10, 7, false); }
TEST(Sqrt, Integer16uEveryInputEveryScale) {
  exhaustive<Kvr16u>(kvrsSqrt_16u_Sfs, kvrsSqrt_16u_ISfs, -18, 10, false);
}
// The largest root is about 181.02, which scale 9 already takes to 0, while at -15 an input of 1
// reaches 32768 and saturates.
TEST(Sqrt, Integer16sEveryInputEveryScale) {
  exhaustive<Kvr16s>(kvrsSqrt_16s_Sfs, kvrsSqrt_16s_ISfs, -17, 10, true);
}

TEST(Sqrt, Integer8uTables) {
  const Kvr8u* const* t = kvr::owngetsqrt8utabl();
  // Table k serves scale factor -k. The last three stop where saturation begins: at k = 5 an input
  // of 64 gives 8 * 32 = 256, at k = 6 the limit is 16, and at k = 7 it is 4.
  const int size[8] = {256, 256, 256, 256, 256, 64, 16, 4};
  for (int k = 0; k < 8; ++k)
    for (int x = 0; x < size[k]; ++x) ASSERT_EQ(t[k][x], root_ref(uint64_t(x), -k, 255)) << k << " " << x;
}

// The integer roots give the same results under any caller word, and hand it back.
TEST(Sqrt, IntegerFormsUnderOtherControlWords) {
  std::vector<Kvr16s> s(4096);
  std::vector<Kvr16u> u(4096);
  for (int i = 0; i < 4096; ++i) {
    // Runs from -1 to 32759, so exactly one input is negative, while the 16u row spans 5 to 65525.
    s[i] = Kvr16s(i * 8 - 1);
    u[i] = Kvr16u(i * 16 + 5);
  }
  for (int sf = -16; sf <= 9; ++sf) {
    std::vector<Kvr16s> r0(4096), r1(4096);
    std::vector<Kvr16u> q0(4096), q1(4096);
    // The reference rows are computed before any control word is set, so the loop below compares
    // each altered word with the caller's usual one.
    kvrsSqrt_16s_Sfs(s.data(), r0.data(), 4096, sf);
    kvrsSqrt_16u_Sfs(u.data(), q0.data(), 4096, sf);
    for (unsigned cw : {kvrtest::kCwChop, kvrtest::kCwPrec24 | 0x0C00u, kvrtest::kCwPrec53, kvrtest::kCwPrec24}) {
      WithCw c(cw);
      kvrsSqrt_16s_Sfs(s.data(), r1.data(), 4096, sf);
      EXPECT_TRUE(c.unchanged()) << std::hex << cw << std::dec << " sf " << sf;
      kvrsSqrt_16u_Sfs(u.data(), q1.data(), 4096, sf);
      EXPECT_TRUE(c.unchanged());
      ASSERT_EQ(r0, r1) << std::hex << cw << std::dec << " sf " << sf;
      // The 16u roots at -15..-4 run at the caller's precision: exact at 53 and 64 bits.
      if ((cw & 0x0300u) != 0) {
        ASSERT_EQ(q0, q1) << std::hex << cw << std::dec << " sf " << sf;
      }
    }
  }
}

TEST(Sqrt, ListedIntegerValues) {
  struct Row {
    int sf;
    int x, want;
  };
  // The first row is a near tie: 20727 * 256 is 5306112 while 2303.5 squared is 5306112.25, so the
  // scaled root lies just under the midpoint and rounds down. The second gives 64 * 512 = 32768
  // and saturates.
  const Row s16[] = {{-4, 20727, 2303}, {-9, 4096, 32767}, {1, 9, 2}, {0, -5, 0}};
  for (const Row& r : s16) {
    const Kvr16s x = Kvr16s(r.x);
    Kvr16s o;
    EXPECT_EQ(kvrsSqrt_16s_Sfs(&x, &o, 1, r.sf), r.x < 0 ? kvrStatusSqrtOfNegative : kvrStatusOk);
    EXPECT_EQ(o, r.want) << r.x << " " << r.sf;
  }
  // Two ties at scale 1: the root of 1 becomes 0.5 and goes to 0, the root of 9 becomes 1.5 and
  // goes to 2.
  const Kvr8u a[2] = {1, 9};
  Kvr8u ao[2];
  kvrsSqrt_8u_Sfs(a, ao, 2, 1);
  EXPECT_EQ(ao[0], 0);
  EXPECT_EQ(ao[1], 2);
  const Kvr16u u = 65535;
  Kvr16u uo;
  kvrsSqrt_16u_Sfs(&u, &uo, 1, -8);
  EXPECT_EQ(uo, 65535);
}

// ---- 64s -----------------------------------------------------------------------------------------------
TEST(Sqrt, Integer64sExactAtEveryScale) {
  std::mt19937_64 g(8);
  // 3037000499 is the largest integer whose square fits in 63 bits. Its square minus 1, and its
  // square plus itself with and without 1 more, sit on either side of the points where the floor
  // or the rounded root changes.
  std::vector<Kvr64s> xs = {0, 1, 2, 3, 4, 5, 9, 15, 16, 17, INT64_MAX, INT64_MAX - 1, int64_t(1) << 62,
                             3037000499ll * 3037000499ll, 3037000499ll * 3037000499ll - 1,
                             3037000499ll * 3037000500ll, 3037000499ll * 3037000500ll + 1};
  for (int i = 0; i < 300; ++i) {
    const int bitsN = 1 + int(g() % 63);
    // Choosing the bit length first spreads the values over all magnitudes; plain 64-bit random
    // numbers would nearly all be huge.
    xs.push_back(int64_t(g() >> (64 - bitsN)));
    const uint64_t r = g() >> (64 - (bitsN + 1) / 2);
    // Keeps r * r + r + 1 within int64_t. At scale 0 the three values pushed have the rounded
    // roots r, r and r + 1, the last two being the integers nearest the midpoint squared.
    if (r < 3037000499ull) {
      xs.push_back(int64_t(r * r));
      xs.push_back(int64_t(r * r + r));
      xs.push_back(int64_t(r * r + r + 1));
    }
  }
  std::vector<int> sfs = {INT_MIN, -1000, -100, 100, 1000, INT_MAX};
  for (int sf = -65; sf <= 35; ++sf) sfs.push_back(sf);
  for (int sf : sfs) {
    std::vector<Kvr64s> v = xs;
    if (sf > 0 && sf < 33)  // exact ties: (2q + 1)^2 4^(sf - 1) for small odd and even q
      for (uint64_t q = 0; q < 6; ++q) {
        const W t = wshl(wmul(2 * q + 1, 2 * q + 1), 2 * (sf - 1));
        // Kept only if it fits a non-negative int64_t, meaning that the two upper limbs and the
        // top bit of limb 1 are zero. For q = 1 and sf = 1 the value is 9, whose scaled root is
        // exactly 1.5.
        if (t.l[2] == 0 && t.l[3] == 0 && !(t.l[1] >> 31)) v.push_back(int64_t(uint64_t(t.l[0]) | (uint64_t(t.l[1]) << 32)));
      }
    // Added to v, not to xs, so the expected status is the warning here and Ok for the last call
    // of the loop, which takes xs alone.
    v.push_back(-1);
    v.push_back(INT64_MIN);
    std::vector<Kvr64s> o(v.size()), ip = v;
    ASSERT_EQ(kvrsSqrt_64s_Sfs(v.data(), o.data(), int(v.size()), sf), kvrStatusSqrtOfNegative);
    ASSERT_EQ(kvrsSqrt_64s_ISfs(ip.data(), int(ip.size()), sf), kvrStatusSqrtOfNegative);
    for (size_t i = 0; i < v.size(); ++i) {
      // The two negative inputs are expected as 0, and the values around them must be unaffected.
      const int64_t want = v[i] < 0 ? 0 : int64_t(root_ref(uint64_t(v[i]), sf, uint64_t(INT64_MAX)));
      ASSERT_EQ(o[i], want) << "x " << v[i] << " sf " << sf;
      ASSERT_EQ(ip[i], want);
    }
    ASSERT_EQ(kvrsSqrt_64s_Sfs(xs.data(), o.data(), int(xs.size()), sf), kvrStatusOk);
  }
}

TEST(Sqrt, Integer64sControlWordLoadedOnlyWhenItDiffers) {
  const Kvr64s x[3] = {2, 1000000007, INT64_MAX};
  Kvr64s o0[3], o1[3];
  // Reference row for the loop below. At -31 the root of 2 is close to 3037000500 and the root of
  // INT64_MAX saturates, so large results are compared under each word.
  kvrsSqrt_64s_Sfs(x, o0, 3, -31);
  for (unsigned cw : {kvrtest::kCwDefault, 0x0F7Fu, 0x0E7Fu, kvrtest::kCwPrec24}) {
    WithCw c(cw);
    kvrsSqrt_64s_Sfs(x, o1, 3, -31);
    EXPECT_TRUE(c.unchanged()) << std::hex << cw;
    // The scale 0 call sits between two calls at -31, so the last one also shows that a change of
    // scale leaves nothing behind that alters the results.
    kvrsSqrt_64s_Sfs(x, o1, 3, 0);
    EXPECT_TRUE(c.unchanged()) << std::hex << cw;
    kvrsSqrt_64s_Sfs(x, o1, 3, -31);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(o1[i], o0[i]);
  }
}

// ---- 16sc ------------------------------------------------------------------------------------------------
TEST(Sqrt, Complex16sListedValues) {
  struct Row {
    Kvr16s a, b;
    int sf;
    Kvr16s re, im;
  };
  // The root of 3 + 4i is 2 + i, which scale -1 doubles to 4 and 2. The root of -2i is 1 - i, and
  // at -100000 its parts saturate to 32767 and -32768 separately, so a saturated result no longer
  // keeps the ratio of the parts.
  const Row rows[] = {
      {3, 4, -1, 4, 2},
      {-4, 0, -1, 0, 4},
      {-32768, -32768, -8, 21089, -32768},  // the imaginary part capped
      {0, 0, INT_MIN, 0, 0},                 // a zero part stays 0 at any scale
      {1, 0, INT_MIN, 32767, 0},
      {0, -2, -100000, 32767, -32768},
      {5, 5, 9, 0, 0},
      // The table method at 0..8, values from an independent model of it.
      {25647, 14363, 0, 166, 43},
      {-222, 296, 0, 9, 17},
      {30818, -8484, 0, 177, -24},
      {-26962, -24307, 1, 34, -89},
      {1992, 23074, 1, 56, 51},
      {249, 332, 1, 9, 5},
      {21759, -18953, 2, 40, -15},
      {237, 316, 2, 4, 2},
      {-5972, -7920, 2, 11, -22},
      {-270, -360, 3, 1, -2},
      {26961, 2190, 3, 21, 1},
      {21537, 9949, 4, 9, 2},
      {4073, -11739, 4, 6, -4},
      {-13250, -22228, 5, 2, -4},
      {-480, 19069, 5, 3, 3},
      {-11686, 15955, 6, 1, 2},
      {-159, 212, 6, 0, 0},
      {-462, -616, 7, 0, 0},
      {-23135, 27541, 7, 1, 1},
      {14603, 32594, 8, 1, 0},
      {-29026, -658, 8, 0, -1},
  };
  for (const Row& r : rows) {
    const Kvr16sc x = {r.a, r.b};
    // The copy is taken before the in-place call so that both forms start from the same input.
    Kvr16sc o, ip = x;
    EXPECT_EQ(kvrsSqrt_16sc_Sfs(&x, &o, 1, r.sf), kvrStatusOk);  // never warning 3
    EXPECT_EQ(kvrsSqrt_16sc_ISfs(&ip, 1, r.sf), kvrStatusOk);
    EXPECT_EQ(o.re, r.re) << r.a << "," << r.b << " sf " << r.sf;
    EXPECT_EQ(o.im, r.im) << r.a << "," << r.b << " sf " << r.sf;
    EXPECT_EQ(ip.re, o.re);
    EXPECT_EQ(ip.im, o.im);
  }
}

// sf 1..8 truncate the modulus under a rounding of their own: any caller word gives the same
// parts and is handed back; sf 0 and the negative scales run under the caller's word.
TEST(Sqrt, Complex16sControlWord) {
  std::mt19937 g(14);
  std::vector<Kvr16sc> v(257);
  for (auto& z : v) z = {int16_t(g()), int16_t(g())};
  for (int sf = -9; sf <= 9; ++sf) {
    std::vector<Kvr16sc> r0(v.size()), r1(v.size());
    kvrsSqrt_16sc_Sfs(v.data(), r0.data(), int(v.size()), sf);
    for (unsigned cw : {kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwPrec53, kvrtest::kCwPrec24}) {
      WithCw c(cw);
      kvrsSqrt_16sc_Sfs(v.data(), r1.data(), int(v.size()), sf);
      EXPECT_TRUE(c.unchanged()) << std::hex << cw << std::dec << " sf " << sf;
      // Only positive scales are compared with the reference row. At 0 and below, a different
      // caller word may legitimately change a part, so just the return of the word is checked
      // there.
      if (sf >= 1)
        for (size_t i = 0; i < v.size(); ++i) {
          ASSERT_EQ(r1[i].re, r0[i].re) << std::hex << cw << std::dec << " sf " << sf;
          ASSERT_EQ(r1[i].im, r0[i].im);
        }
    }
  }
}

// Every part lies within one of the exactly rounded principal root, and has its sign.
TEST(Sqrt, Complex16sWithinOneOfThePrincipalRoot) {
  std::mt19937 g(12);
  const int n = 3000;
  std::vector<Kvr16sc> v(n);
  // Every fourth imaginary part lies between -4 and 4, placing inputs close to the real axis,
  // where one part of the root is far smaller than the other.
  for (int i = 0; i < n; ++i) v[i] = {int16_t(g()), int16_t(i % 4 ? int16_t(g()) : int16_t(int(g() % 9) - 4))};
  // The first four inputs are fixed at the corner where both parts are -32768 and at far points on
  // the axes.
  v[0] = {-32768, -32768};
  v[1] = {32767, 0};
  v[2] = {-32768, 0};
  v[3] = {0, -32768};
  for (int sf = -9; sf <= 10; ++sf) {
    std::vector<Kvr16sc> o(n);
    ASSERT_EQ(kvrsSqrt_16sc_Sfs(v.data(), o.data(), n, sf), kvrStatusOk);
    for (int i = 0; i < n; ++i) {
      const std::complex<long double> z = std::sqrt(std::complex<long double>(v[i].re, v[i].im == 0 ? 0.0L : (long double)v[i].im));
      // The imaginary part takes its sign from the input: the magnitude comes from the reference,
      // and the sign is set negative only for a negative v[i].im.
      const long double re = std::ldexp(z.real(), -sf), im = std::ldexp(std::fabs(z.imag()), -sf) * (v[i].im < 0 ? -1 : 1);
      // The reference is saturated like the output before the comparison, otherwise large results
      // at negative scales would look wrong. The real part of a principal root is never negative,
      // so it needs only the upper limit.
      const long double cre = std::min(re, 32767.0L), cim = std::max(std::min(im, 32767.0L), -32768.0L);
      EXPECT_LE(std::fabs(o[i].re - cre), 1.0L) << v[i].re << "," << v[i].im << " sf " << sf;
      EXPECT_LE(std::fabs(o[i].im - cim), 1.0L) << v[i].re << "," << v[i].im << " sf " << sf;
      // The sign checks admit 0, since a small part may round away at positive scales.
      EXPECT_GE(o[i].re, 0);
      if (v[i].im < 0) {
        EXPECT_LE(o[i].im, 0);
      }
      if (v[i].im > 0) {
        EXPECT_GE(o[i].im, 0);
      }
    }
  }
}

// ---- floating forms ---------------------------------------------------------------------------------------
TEST(Sqrt, FloatRootsAreCorrectlyRoundedAndWarnOnNegatives) {
  // An ASSERT inside this lambda leaves only the lambda, not the whole test.
  kvrtest::for_each_target([&] {
    std::mt19937 g(10);
    const int n = 5000;
    std::vector<float> f(n), fo(n);
    std::vector<double> d(n), dout(n);
    for (int i = 0; i < n; ++i) {
      // The mask clears the sign and the lowest exponent bit, so the exponent field can never be
      // all ones and neither infinity nor NaN appears.
      f[i] = f32_bits(g() & 0x7F7FFFFFu);  // any finite non-negative float, subnormals included
      d[i] = std::ldexp(1.0 + double(g()) * 0x1p-32, int(g() % 2000) - 1000);
    }
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwPrec53, kvrtest::kCwPrec24}) {
      WithCw c(cw);
      ASSERT_EQ(kvrsSqrt_32f(f.data(), fo.data(), n), kvrStatusOk);
      EXPECT_TRUE(c.unchanged()) << std::hex << cw;
      // The same reference serves all three precisions, so the float root must be correctly
      // rounded even when the caller's word asks for 24 bits.
      for (int i = 0; i < n; ++i) ASSERT_EQ(fo[i], float(std::sqrt((long double)f[i]))) << f[i];
    }
    {
      WithCw c(kvrtest::kCwPrec53);  // at 53 bits the double root is rounded once
      ASSERT_EQ(kvrsSqrt_64f(d.data(), dout.data(), n), kvrStatusOk);
      EXPECT_TRUE(c.unchanged());
    }
    for (int i = 0; i < n; ++i) {
      const double r = dout[i];
      // Correctly rounded: r^2 brackets x within half an ulp of r either side.
      const long double lo = std::nextafter(r, 0.0), hi = std::nextafter(r, 1e300);
      // lo and hi are the doubles next to r, so (lo + r) / 2 and (hi + r) / 2 are the rounding
      // boundaries. They need one bit more than a double holds, hence long double.
      const long double x = d[i];
      ASSERT_LE(((lo + r) / 2) * ((lo + r) / 2), x) << d[i];
      ASSERT_GE(((hi + r) / 2) * ((hi + r) / 2), x) << d[i];
    }
    const float nan = std::nanf("");
    // The last entry is negative infinity. Together with -1 it must raise the warning and give the
    // NaN constant, while -0.0 counts as a zero and not as a negative.
    const float v[5] = {4, -1, -0.0f, nan, -f32_bits(0x7F800000u)};
    float o[5], ip[5];
    std::copy(v, v + 5, ip);
    EXPECT_EQ(kvrsSqrt_32f(v, o, 5), kvrStatusSqrtOfNegative);
    EXPECT_EQ(kvrsSqrt_32f_I(ip, 5), kvrStatusSqrtOfNegative);
    for (const float* r : {o, ip}) {
      EXPECT_EQ(r[0], 2.0f);
      EXPECT_EQ(uint32_t(bits(r[1])), 0xFFC00000u);  // the library's NaN constant
      EXPECT_EQ(uint32_t(bits(r[2])), 0x80000000u);  // -0.0 stays -0.0
      EXPECT_TRUE(std::isnan(r[3]));
      EXPECT_EQ(uint32_t(bits(r[4])), 0xFFC00000u);
    }
    float nn[2] = {nan, 9};
    EXPECT_EQ(kvrsSqrt_32f_I(nn, 2), kvrStatusOk);  // NaN gives NaN without the warning
    const double dv[4] = {0, 9, -0.0, -2};
    double dov[4], dip[4] = {0, 9, -0.0, -2};
    EXPECT_EQ(kvrsSqrt_64f(dv, dov, 4), kvrStatusSqrtOfNegative);
    EXPECT_EQ(kvrsSqrt_64f_I(dip, 4), kvrStatusSqrtOfNegative);
    for (const double* r : {dov, dip}) {
      EXPECT_EQ(bits(r[0]), 0u);
      EXPECT_EQ(r[1], 3.0);
      EXPECT_EQ(bits(r[2]), 0x8000000000000000ull);
      EXPECT_EQ(bits(r[3]), 0xFFF8000000000000ull);
    }
    double d2[2] = {std::nan(""), 16};
    // The same pointer is passed as source and destination, so the out-of-place entry is also used
    // in place here.
    EXPECT_EQ(kvrsSqrt_64f(d2, d2, 2), kvrStatusOk);
    EXPECT_EQ(d2[1], 4.0);
  });
}

TEST(Sqrt, ComplexFloatRoots) {
  struct Row {
    float a, b, re, im;
  };
  // The second row differs from the first only in the sign of zero and expects -0 as the real
  // part, with the imaginary part still +2. C's csqrt would give +0 and -2 there, so its
  // conventions cannot be used to predict these results.
  const Row rows[] = {{-4, 0, 0, 2}, {-4, -0.0f, -0.0f, 2}, {0, -8, 2, -2}, {3, 4, 2, 1}, {0, 0, 0, 0}, {0, 8, 2, 2}};
  for (const Row& r : rows) {
    const Kvr32fc x = {r.a, r.b};
    Kvr32fc o, ip = x;
    EXPECT_EQ(kvrsSqrt_32fc(&x, &o, 1), kvrStatusOk);
    EXPECT_EQ(kvrsSqrt_32fc_I(&ip, 1), kvrStatusOk);
    const Kvr64fc y = {r.a, r.b};
    Kvr64fc p, iq = y;
    EXPECT_EQ(kvrsSqrt_64fc(&y, &p, 1), kvrStatusOk);
    EXPECT_EQ(kvrsSqrt_64fc_I(&iq, 1), kvrStatusOk);
    for (float got : {o.re, ip.re, float(p.re), float(iq.re)}) {
      // Bits are compared because +0 and -0 are equal as floats, and the second row would
      // otherwise pass with the wrong sign.
      EXPECT_EQ(bits(got), bits(r.re)) << r.a << "," << r.b;
    }
    for (float got : {o.im, ip.im, float(p.im), float(iq.im)}) {
      EXPECT_EQ(bits(got), bits(r.im)) << r.a << "," << r.b;
    }
  }
  // Accuracy against the long double principal root, with the caller's word handed back.
  std::mt19937 g(13);
  for (int i = 0; i < 3000; ++i) {
    // The two parts get independent exponents from -60 to -1, so they often differ by many orders
    // of magnitude.
    const float a = std::ldexp(float(int32_t(g())), int(g() % 60) - 60);
    const float b = std::ldexp(float(int32_t(g())), int(g() % 60) - 60);
    const Kvr32fc x = {a, b};
    const Kvr64fc y = {a, b};
    Kvr32fc o;
    Kvr64fc p;
    {
      WithCw c(kvrtest::kCwDefault);
      kvrsSqrt_32fc(&x, &o, 1);
      kvrsSqrt_64fc(&y, &p, 1);
      ASSERT_TRUE(c.unchanged());
    }
    const std::complex<long double> z = std::sqrt(std::complex<long double>(a, b));
    // The error limit is relative to the modulus of the root, not to each part, so a part much
    // smaller than the other is allowed a larger relative error of its own. The limits come to a
    // few units of float and double precision.
    const long double m = std::abs(z);
    EXPECT_LE(std::fabs(o.re - z.real()), m * 4e-7L) << a << "," << b;
    EXPECT_LE(std::fabs(o.im - z.imag()), m * 4e-7L) << a << "," << b;
    EXPECT_LE(std::fabs(p.re - z.real()), m * 1e-15L) << a << "," << b;
    EXPECT_LE(std::fabs(p.im - z.imag()), m * 1e-15L) << a << "," << b;
  }
}

}  // namespace

namespace {
// ---- the two flavours give the same bits ------------------------------------------------------------
// The complex roots run several roundings at the working precision; a hash of their results over
// fixed inputs (taken from one flavour) must hold on the other. Inputs are built exactly.
TEST(Sqrt, ComplexRootsSameBitsOnBothFlavours) {
  Lcg g{44};
  const int n = 2048;
  std::vector<Kvr32fc> c(n), co(n);
  std::vector<Kvr64fc> z(n), zo(n);
  std::vector<Kvr16sc> s(n), so(n);
  for (int i = 0; i < n; ++i) {
    // The shift leaves a 24-bit signed integer, which converts to float without rounding. The
    // double row below can take all 32 bits.
    c[i] = {std::ldexp(float(int32_t(g.next()) >> 8), int(g.next() % 60) - 40),
            std::ldexp(float(int32_t(g.next()) >> 8), int(g.next() % 60) - 40)};
    z[i] = {std::ldexp(double(int32_t(g.next())), int(g.next() % 60) - 40),
            std::ldexp(double(int32_t(g.next())), int(g.next() % 60) - 40)};
    s[i] = {int16_t(g.next()), int16_t(g.next())};
  }
  kvrsSqrt_32fc(c.data(), co.data(), n);
  kvrsSqrt_64fc(z.data(), zo.data(), n);
  uint64_t h16 = 0;
  for (int sf = -9; sf <= 9; ++sf) {
    kvrsSqrt_16sc_Sfs(s.data(), so.data(), n, sf);
    // Multiplying by 31 before adding makes the result depend on the order of the scales, so equal
    // changes at two scales do not simply cancel.
    h16 = h16 * 31 + fnv(so.data(), n);
  }
  // The hashes cover exact bits, so one changed rounding in any element breaks them. A mismatch
  // does not tell which element moved; the accuracy tests above are the place to look for that.
  EXPECT_EQ(fnv(co.data(), n), 12797518224511692211ull);
  EXPECT_EQ(fnv(zo.data(), n), 2834704523321198200ull);
  EXPECT_EQ(h16, 13650241600638696668ull);
}
}  // namespace

namespace {
// The double roots, whichever path they take, against the x87-only kernel: random patterns of
// every exponent and sign (subnormals, infinities, NaNs among them) and many values in [1, 4),
// where roots near a midpoint between doubles occur (the x87 unit rounds those twice under its
// default 64-bit precision), under every rounding and precision and a caller MXCSR with
// flush-to-zero and denormals-are-zero set; short lengths at every offset for the odd tail.
TEST(Sqrt, DoubleRootsGiveTheX87BitsOnEveryPath) {
  kvrtest::for_each_target([&] {
    std::mt19937_64 g(123);
    std::vector<double> x(1 << 16);
    for (size_t i = 0; i < x.size(); ++i) {
      // Odd elements are arbitrary 64-bit patterns copied in with memcpy, and even ones lie in [1,
      // 4). The loops below rely on this split.
      if (i % 2) {
        const uint64_t b = g();
        std::memcpy(&x[i], &b, 8);
      } else {
        x[i] = std::uniform_real_distribution<double>(1.0, 4.0)(g);
      }
    }
  #if defined(__x86_64__)
    // Evidence that the check matters: plain double roots differ from the unit's in some places.
    int twice = 0;
    std::vector<double> ref(x.size());
    kvr::ownkvrsSqrtX87_64f(x.data(), ref.data(), int(x.size()));
    // Steps by two to visit only the even elements. The odd ones may be NaN, which compares
    // unequal even to itself and would be counted as a difference.
    for (size_t i = 0; i < x.size(); i += 2) twice += std::sqrt(x[i]) != ref[i];
    EXPECT_GT(twice, 0);
  #endif
    const unsigned words[] = {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown,
                              kvrtest::kCwPrec53, kvrtest::kCwPrec24};
    std::vector<double> got(x.size()), want(x.size());
    for (unsigned cw : words)
      for (unsigned csr : {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz}) {
        kvrtest::WithCsr c(csr);
        WithCw w(cw);
        const KvrStatus st = kvrsSqrt_64f(x.data(), got.data(), int(x.size()));
        // Checked right after the library call and again after the x87 kernel, so a changed MXCSR
        // is blamed on the routine that changed it.
        ASSERT_TRUE(c.unchanged()) << std::hex << cw;
        const int neg = kvr::ownkvrsSqrtX87_64f(x.data(), want.data(), int(x.size()));
        ASSERT_TRUE(c.unchanged()) << "x87 " << std::hex << cw;
        ASSERT_EQ(st, neg ? kvrStatusSqrtOfNegative : kvrStatusOk);
        for (size_t i = 0; i < x.size(); ++i)
          ASSERT_EQ(std::memcmp(&got[i], &want[i], 8), 0) << std::hexfloat << x[i] << " cw " << std::hex << cw;
        // Starts at elements 1, 3 and 5, which hold random patterns, with lengths 1 to 9. Only the
        // first len outputs are compared because the rest of a and b is uninitialised.
        for (int len = 1; len <= 9; ++len)
          for (int off = 0; off < 3; ++off) {
            double a[12], b[12];
            ASSERT_EQ(kvrsSqrt_64f(x.data() + 2 * off + 1, a, len) == kvrStatusOk,
                      kvr::ownkvrsSqrtX87_64f(x.data() + 2 * off + 1, b, len) == 0);
            ASSERT_EQ(std::memcmp(a, b, size_t(len) * 8), 0) << len << " " << off;
          }
        ASSERT_TRUE(w.unchanged());
        ASSERT_TRUE(c.unchanged()) << std::hex << cw;
      }
  });
}

#if defined(__x86_64__)
// Roots the unit rounds twice to a different double (its 64-bit root is a midpoint between
// doubles), gathered across the binades and among subnormal inputs, with exact squares, zeros
// and the largest values beside them: the default word must give the x87 bits wherever they
// stand in a row, and regular values around them keep the plain SSE2 root.
TEST(Sqrt, DoubleRootsRoundedTwiceOnTheUnitAtEveryPosition) {
  kvrtest::for_each_target([&] {
    std::mt19937_64 g(321);
    std::vector<double> twice;
    // Stops at 96 finds or after 2^20 tries, whichever comes first, so the search always ends.
    for (int i = 0; i < (1 << 20) && twice.size() < 96; ++i) {
      double v = std::uniform_real_distribution<double>(1.0, 4.0)(g);
      const int k = int(g() % 8);
      // The exponent is even, so in the normal range the root only gains a whole power of two and
      // its significand is unchanged. Where the scaling overflows, the value becomes infinity,
      // whose roots agree, and it is not collected.
      if (k < 4) v = std::ldexp(v, 2 * int(g() % 2000) - 1000);  // any binade, x < 4 included
      else if (k == 4) v = std::ldexp(v, -1074 + int(g() % 50));  // subnormal and just above
      double r;
      kvr::ownkvrsSqrtX87_64f(&v, &r, 1);
      // Keeps only the values where the directly rounded root and the x87 root differ, which are
      // the ones a plain SSE2 root would get wrong.
      if (std::sqrt(v) != r) twice.push_back(v);
    }
    // Without enough such values the comparisons below would pass without exercising the
    // correction.
    ASSERT_GE(twice.size(), 16u);
    const double extra[] = {0.0, -0.0, 4.0, 9.0, 2.25, 0x1p-1074, 0x1p-1022, DBL_MAX, INFINITY, 1.0, -2.0, NAN};
    std::vector<double> x;
    for (size_t i = 0; i < twice.size(); ++i) {
      x.push_back(twice[i]);
      // Special values are dealt out in turn after every third find, and an ordinary random value
      // follows every fifth, so the hard inputs end up at varied positions with varied neighbours.
      if (i % 3 == 0) x.push_back(extra[i / 3 % 12]);
      if (i % 5 == 0) x.push_back(std::uniform_real_distribution<double>(0.5, 8.0)(g));
    }
    // Sized above the input so that it also serves the short rows further down.
    std::vector<double> got(x.size() + 20), want(got.size());
    WithCw w(kvrtest::kCwDefault);
    for (int off = 0; off < 12; ++off)
      for (int len : {1, 2, 3, 7, 8, 9, 15, 16, 17, int(x.size()) - off}) {
        kvrsSqrt_64f(x.data() + off, got.data(), len);
        kvr::ownkvrsSqrtX87_64f(x.data() + off, want.data(), len);
        for (int i = 0; i < len; ++i)
          ASSERT_EQ(bits(got[size_t(i)]), bits(want[size_t(i)])) << std::hexfloat << x[size_t(off + i)] << " off " << off;
      }
    // Each of them alone in a row of regular values, at every position of an eight-lane step.
    for (size_t t = 0; t < twice.size(); t += 7)
      for (int pos = 0; pos < 11; ++pos) {
        // Eleven elements cover one full step of eight and a tail of three. The filler values 1.0
        // to 1.625 are exact, and the hard value moves through every position.
        double row[11];
        for (int i = 0; i < 11; ++i) row[i] = 1.0 + i / 16.0;
        row[pos] = twice[t];
        kvrsSqrt_64f(row, got.data(), 11);
        kvr::ownkvrsSqrtX87_64f(row, want.data(), 11);
        for (int i = 0; i < 11; ++i) ASSERT_EQ(bits(got[size_t(i)]), bits(want[size_t(i)])) << pos;
      }
  });
}
#endif

// The in-place double root leaves zeros alone, and only zeros: a denormal is rooted under a
// caller MXCSR with denormals-are-zero set, on the x87 path too (24-bit precision), as out of place.
TEST(Sqrt, InPlaceDoubleKeepsOnlyTrueZerosUnderCallerDaz) {
  kvrtest::for_each_target([&] {
    // This array hides the bits() helper inside the lambda, which is why the comparisons use
    // memcmp. It holds the smallest and largest subnormals, both zeros and 1.0.
    const uint64_t bits[] = {0x0000000000000001ull, 0x000FFFFFFFFFFFFFull, 0x0000000000000000ull,
                             0x8000000000000000ull, 0x3FF0000000000000ull};
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwPrec24, kvrtest::kCwDown})
      for (unsigned csr : {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz}) {
        double in[5], out[5], ref[5];
        std::memcpy(in, bits, sizeof in);
        kvrtest::WithCsr c(csr);
        WithCw w(cw);
        // The out-of-place root runs first because the in-place call destroys its input, and ref
        // is what the non-zero elements must match.
        ASSERT_EQ(kvrsSqrt_64f(in, ref, 5), kvrStatusOk);
        ASSERT_EQ(kvrsSqrt_64f_I(in, 5), kvrStatusOk);
        std::memcpy(out, in, sizeof out);
        for (int i = 0; i < 5; ++i) {
          // Elements 2 and 3 are the two zeros and are compared with the input itself, sign
          // included. If the subnormals were taken for zeros they would come back unchanged and
          // fail the other branch.
          if (i == 2 || i == 3) EXPECT_EQ(std::memcmp(&out[i], &bits[i], 8), 0) << i;  // zeros kept
          else EXPECT_EQ(std::memcmp(&out[i], &ref[i], 8), 0) << i << " cw " << std::hex << cw << " csr " << csr;
        }
      }
  });
}

// Rows at odd byte offsets give the bits of aligned rows, in and out of place, across the
// kernels each scale factor selects.
TEST(SqrtRows, AnyByteOffset) {
  using R = const kvrtest::Rows&;
  // The size fields are element sizes in bytes, 2 for 16-bit reals up to 16 for 64fc. In-place
  // lambdas read and write r.dst alone, and the floating forms drop the scale factor they are
  // handed.
  const kvrtest::RowCase cases[] = {
      {"Sqrt_16s_Sfs", {2}, 2, [](R r, int n, int sf) { return kvrsSqrt_16s_Sfs((const Kvr16s*)r.src[0], (Kvr16s*)r.dst, n, sf); }},
      {"Sqrt_16s_ISfs", {2}, 2, [](R r, int n, int sf) { return kvrsSqrt_16s_ISfs((Kvr16s*)r.dst, n, sf); }},
      {"Sqrt_16u_Sfs", {2}, 2, [](R r, int n, int sf) { return kvrsSqrt_16u_Sfs((const Kvr16u*)r.src[0], (Kvr16u*)r.dst, n, sf); }},
      {"Sqrt_16u_ISfs", {2}, 2, [](R r, int n, int sf) { return kvrsSqrt_16u_ISfs((Kvr16u*)r.dst, n, sf); }},
      {"Sqrt_16sc_Sfs", {4}, 4, [](R r, int n, int sf) { return kvrsSqrt_16sc_Sfs((const Kvr16sc*)r.src[0], (Kvr16sc*)r.dst, n, sf); }},
      {"Sqrt_16sc_ISfs", {4}, 4, [](R r, int n, int sf) { return kvrsSqrt_16sc_ISfs((Kvr16sc*)r.dst, n, sf); }},
      {"Sqrt_64s_Sfs", {8}, 8, [](R r, int n, int sf) { return kvrsSqrt_64s_Sfs((const Kvr64s*)r.src[0], (Kvr64s*)r.dst, n, sf); }},
      {"Sqrt_64s_ISfs", {8}, 8, [](R r, int n, int sf) { return kvrsSqrt_64s_ISfs((Kvr64s*)r.dst, n, sf); }},
      {"Sqrt_32f", {4}, 4, [](R r, int n, int) { return kvrsSqrt_32f((const Kvr32f*)r.src[0], (Kvr32f*)r.dst, n); }},
      {"Sqrt_32f_I", {4}, 4, [](R r, int n, int) { return kvrsSqrt_32f_I((Kvr32f*)r.dst, n); }},
      {"Sqrt_64f", {8}, 8, [](R r, int n, int) { return kvrsSqrt_64f((const Kvr64f*)r.src[0], (Kvr64f*)r.dst, n); }},
      {"Sqrt_64f_I", {8}, 8, [](R r, int n, int) { return kvrsSqrt_64f_I((Kvr64f*)r.dst, n); }},
      {"Sqrt_32fc", {8}, 8, [](R r, int n, int) { return kvrsSqrt_32fc((const Kvr32fc*)r.src[0], (Kvr32fc*)r.dst, n); }},
      {"Sqrt_32fc_I", {8}, 8, [](R r, int n, int) { return kvrsSqrt_32fc_I((Kvr32fc*)r.dst, n); }},
      {"Sqrt_64fc", {16}, 16, [](R r, int n, int) { return kvrsSqrt_64fc((const Kvr64fc*)r.src[0], (Kvr64fc*)r.dst, n); }},
      {"Sqrt_64fc_I", {16}, 16, [](R r, int n, int) { return kvrsSqrt_64fc_I((Kvr64fc*)r.dst, n); }},
  };
  // The list runs from -70, where non-zero integer roots saturate, to 40, where even the largest
  // 64-bit root is 0, with ordinary scales of both signs between them.
  kvrtest::same_bits_at_offsets(cases, {-70, -20, -9, -5, -2, 0, 1, 4, 9, 40});
}

}  // namespace
