// tests/kvrs/arith/Mul_test.cpp: kvrsMul_*, kvrsMulC_* and the 8u, 16s and 16sc multiplication
// kernels.
//
// Integer results are checked against an exact reference that takes its own road: the exact
// product (at most 2^63 in magnitude) is formed in long double, scaled by ldexp (exact),
// rounded by nearbyint under the default ties-to-even mode and clamped. Floating results are
// checked against long double models, also under caller words that are not the default.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kvrs.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/offsets.h"
#include "mixed_values.h"

using kvrtest::bits;
using kvrtest::Canary;
using kvrtest::Guarded;
using kvrtest::WithCw;

namespace {

// ---- the exact reference --------------------------------------------------------------------
template <class T> T ref(long double r, int sf) {
  // The clamp keeps -s defined when sf is INT_MIN, whose negation overflows an int, and keeps
  // ldexpl inside the long double range. It changes no result: at 300 a product of 2^63 or less
  // still rounds to 0, and at -300 a non-zero product is still far past every integer type.
  const int s = sf > 300 ? 300 : (sf < -300 ? -300 : sf);
  // Ties go to the even neighbour: a product of 5 at sf 1 is 2.5 and gives 2, while 7 at sf 1 is
  // 3.5 and gives 4.
  const long double v = nearbyintl(ldexpl(r, -s));
  const long double lo = (long double)std::numeric_limits<T>::min();
  const long double hi = (long double)std::numeric_limits<T>::max();
  // The limits are tested while the value is still a long double, because converting an
  // out-of-range value such as 2^300 to long long is undefined. Only values strictly between lo
  // and hi reach the cast below.
  if (v <= lo) return std::numeric_limits<T>::min();
  if (v >= hi) return std::numeric_limits<T>::max();
  return T((long long)v);
}
// For 32-bit parts each partial product is at most 2^62 in magnitude and their sum at most 2^63,
// which the 64-bit significand of the x87 long double holds without rounding. Computed in 64-bit
// integers, the extreme sum 2^63 would overflow.
inline long double cre(long double a, long double b, long double c, long double d) { return a * c - b * d; }
inline long double cim(long double a, long double b, long double c, long double d) { return a * d + b * c; }

// Values with the extremes, their neighbours, 0, +-1 and small numbers mixed in.
template <class T> std::vector<T> values(size_t n, uint32_t seed) {
  const long long lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  // Some of these values meet just at a limit. For 16s, 181 * 181 = 32761 still fits while 182 *
  // 182 = 33124 does not, and (hi / 2 + 1) * 2 = 32768 is one past the maximum while (lo / 2) * 2
  // is exactly the minimum.
  return kvrtest::mixed_values<T>(n, seed, {lo, lo + 1, -3, -1, 0, 1, 2, 3, 5, hi - 1, hi, hi / 2, hi / 2 + 1, lo / 2, 181, 182}, 40);
}
template <class C, class P> std::vector<C> cvalues(size_t n, uint32_t seed) {
  // The two parts are drawn with different seeds, so that the real and imaginary parts of an
  // element are not tied to each other.
  const std::vector<P> re = values<P>(n, seed), im = values<P>(n, seed + 7);
  std::vector<C> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = C{re[i], im[i]};
  return v;
}

// These overloads give run_everywhere one comparison for real and complex elements; a complex
// element matches only if both of its parts do.
bool same(Kvr16sc a, Kvr16sc b) { return a.re == b.re && a.im == b.im; }
bool same(Kvr32sc a, Kvr32sc b) { return a.re == b.re && a.im == b.im; }
template <class T> bool same(T a, T b) { return a == b; }

// ---- one harness for every integer form ------------------------------------------------------
// A case runs one exported function (or kernel) as f(a, b, d, len, sf): the in-place forms
// copy b into d first and the constant forms use b[0] as the constant. `want` is the
// reference of one element.
template <class T> struct Case {
  std::string name;
  // The arguments are a, b, d, len and sf. The sources must come out unchanged, because the
  // harness reads them again after the call to work out the expected values.
  std::function<KvrStatus(const T*, const T*, T*, int, int)> fn;
  // Selects the second operand of the reference: b[0] for every element if true, b[i] otherwise.
  bool constant;
  std::function<T(T, T, int)> want;
  // For functions that take no scale factor the adapter drops sf but `want` still receives it, so
  // this list must then name just the scale factors that the function implements.
  std::vector<int> sfs;
};

// Both operands are widened before the multiplication, so a 32s product of up to 2^62 is formed
// exactly instead of overflowing in int.
template <class T> T ref_real(T a, T b, int sf) { return ref<T>((long double)a * (long double)b, sf); }
// The real and imaginary parts are scaled, rounded and clamped independently: one part may
// saturate while the other keeps its ordinary value.
Kvr16sc ref_16sc(Kvr16sc x, Kvr16sc y, int sf) {
  return Kvr16sc{ref<Kvr16s>(cre(x.re, x.im, y.re, y.im), sf), ref<Kvr16s>(cim(x.re, x.im, y.re, y.im), sf)};
}
Kvr32sc ref_32sc(Kvr32sc x, Kvr32sc y, int sf) {
  return Kvr32sc{ref<Kvr32s>(cre(x.re, x.im, y.re, y.im), sf), ref<Kvr32s>(cim(x.re, x.im, y.re, y.im), sf)};
}

// run_everywhere: every length 1..80 and destination offsets 0..15 bytes from a 16-byte
// boundary (all of them up to length 40; element multiples and, for 16-bit types, odd ones);
// sources end at a guard page so a read past the row faults, and the destination sits in
// canaries. Then a long vector from kvrsMalloc.
template <class T> void run_everywhere(const Case<T>& c, const std::vector<T>& A, const std::vector<T>& B) {
  // The copies below start up to 15 elements into A and up to 30 into B, so for 80 elements A must
  // hold at least 95 values and B at least 110. The callers pass 200 or 300.
  for (int len = 1; len <= 80; ++len)
    for (size_t off = 0; off < 16; ++off) {
      // Past length 40 only the offsets 0, 4, 8, 12, 1 and 15 remain, which keeps the run time
      // down. The alignment test that follows then drops 1 and 15 for the wider types.
      if (len > 40 && off % 4 != 0 && off != 1 && off != 15) continue;  // every offset already seen
      // 16s rows may start at odd addresses; wider elements at multiples of their alignment.
      if (sizeof(T) > 2 && off % alignof(T) != 0) continue;
      // With the end of a source fixed at the guard page, its start moves back by one element as
      // len grows, so the loop over lengths varies the alignment of the sources as well.
      Guarded<T> a(len), b(len);
      std::memcpy(a.data(), A.data() + off, len * sizeof(T));
      // B is read at a different stride from A so that the pairing of values changes with off. It
      // also means that a constant form gets B[2 * off] as its constant: B[0] is used at offset 0
      // and in the long run at the end.
      std::memcpy(b.data(), B.data() + 2 * off, len * sizeof(T));
      Canary<T> d(len, off);
      // The destination is not cleared between scale factors. The in-place adapters rewrite it
      // before each call, and the other forms must overwrite every element.
      for (int sf : c.sfs) {
        ASSERT_EQ(c.fn(a.data(), b.data(), d.data(), len, sf), kvrStatusOk) << c.name;
        for (int i = 0; i < len; ++i) {
          // The expected value comes from the sources after the call, which works for the in-place
          // forms because their adapters hand over a copy in d and not the source itself.
          const T w = c.want(a[i], c.constant ? b[0] : b[i], sf);
          T got;
          // The element is copied out bytewise because d may start at an odd address, where
          // reading it through a T pointer would be undefined.
          std::memcpy(&got, reinterpret_cast<const char*>(d.data()) + i * sizeof(T), sizeof(T));
          ASSERT_TRUE(same(got, w)) << c.name << " sf " << sf << " len " << len << " off " << off << " i " << i;
        }
        // Checked after each scale factor, so a stray write is reported with the sf, length and
        // offset that caused it.
        ASSERT_TRUE(d.intact()) << c.name << " sf " << sf << " len " << len << " off " << off;
      }
    }
  // 1000 elements are well beyond the 80 of the loops above, so code that only runs on long rows
  // is exercised too.
  const int n = 1000;
  T* a = reinterpret_cast<T*>(kvrsMalloc_8u(n * sizeof(T)));
  T* b = reinterpret_cast<T*>(kvrsMalloc_8u(n * sizeof(T)));
  T* d = reinterpret_cast<T*>(kvrsMalloc_8u(n * sizeof(T)));
  // The step of 7 shares no factor with 200 or 300, the sizes in use, so B is still visited
  // completely, but in another order. With equal indices, A[i] would only ever meet B[i].
  for (int i = 0; i < n; ++i) a[i] = A[i % A.size()], b[i] = B[(7 * i) % B.size()];
  for (int sf : c.sfs) {
    ASSERT_EQ(c.fn(a, b, d, n, sf), kvrStatusOk);
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(same(d[i], c.want(a[i], c.constant ? b[0] : b[i], sf))) << c.name << " sf " << sf << " i " << i;
  }
  kvrsFree(a);
  kvrsFree(b);
  kvrsFree(d);
}

// Adapters from the exported shapes to the harness shape.
template <class T, class F> auto two(F f) {
  // T has to be named by the caller since it cannot be deduced from f. The same holds for the
  // three adapters below.
  return [f](const T* a, const T* b, T* d, int n, int sf) { return f(a, b, d, n, sf); };
}
template <class T, class F> auto inpl(F f) {
  return [f](const T* a, const T* b, T* d, int n, int sf) {
    // The second operand is both input and output. Copying it on every call matters, since the
    // previous scale factor left its results in d.
    std::memcpy(d, b, n * sizeof(T));
    return f(a, d, n, sf);
  };
}
template <class T, class F> auto cnst(F f) {
  // Only b[0] is passed on; the rest of the b row goes unused, and `constant` must be true in the
  // Case so that the reference does the same.
  return [f](const T* a, const T* b, T* d, int n, int sf) { return f(a, b[0], d, n, sf); };
}
template <class T, class F> auto cinpl(F f) {
  return [f](const T* a, const T* b, T* d, int n, int sf) {
    // Here the row operand is a, not b as in inpl, because b supplies the constant.
    std::memcpy(d, a, n * sizeof(T));
    return f(b[0], d, n, sf);
  };
}

// The largest 8u product is 255 * 255 = 65025. At sf 16 it is 0.99 and rounds to 1, at 17 it is
// 0.496 and all results are 0. On the other side a product of 1 gives 128 at -7 but 256, hence
// 255, at -8. INT_MIN and INT_MAX check that sf itself is handled without overflow.
const std::vector<int> kSf8u = {0, 1, 2, 7, 8, 9, 16, 17, -1, -7, -8, -30, INT_MIN, INT_MAX};
// The largest 16s product is 2^30: 2 at sf 29, 1 at 30, and at 31 a tie of 0.5 that goes to 0.
// Downwards, a product of 1 saturates from -15 on, while -1 at -15 is exactly -32768 and is
// clamped only from -16.
const std::vector<int> kSf16s = {0, 1, 2, 15, 16, 29, 30, 31, -1, -14, -15, -16, INT_MIN, INT_MAX};
// One step further than for 16s, as an imaginary part can reach 2^31: it gives 1 at sf 31 and the
// tie 0.5, so 0, at 32.
const std::vector<int> kSf16sc = {0, 1, 2, 16, 17, 30, 31, 32, -1, -15, -16, INT_MIN, INT_MAX};

}  // namespace

// ---- 8u -------------------------------------------------------------------------------------------
TEST(Mul8u, EveryPairAtEveryScaleFactorMatchesTheReference) {
  // All 65536 pairs in one vector (the packed bulk), in place too, and every constant.
  std::vector<Kvr8u> a(65536), b(65536), d(65536);
  // The low byte of i goes to a and the high byte to b, so each pair occurs once. The first 256
  // elements of a are then 0 to 255 in order, which the constant form below relies on.
  for (int i = 0; i < 65536; ++i) a[i] = Kvr8u(i & 255), b[i] = Kvr8u(i >> 8);
  // The range runs past both ends: from 17 up every product rounds to 0, and from -8 down every
  // non-zero product saturates to 255.
  for (int sf = -10; sf <= 18; ++sf) {
    ASSERT_EQ(kvrsMul_8u_Sfs(a.data(), b.data(), d.data(), 65536, sf), kvrStatusOk);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(d[i], ref_real<Kvr8u>(a[i], b[i], sf)) << sf << " " << i;
    // The in-place form overwrites its second operand, so d must hold b again before each call.
    d = b;
    ASSERT_EQ(kvrsMul_8u_ISfs(a.data(), d.data(), 65536, sf), kvrStatusOk);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(d[i], ref_real<Kvr8u>(a[i], b[i], sf)) << sf << " " << i;
    // 256 constants times the 256 leading values of a cover the same 65536 pairs through the
    // constant form.
    for (int v = 0; v < 256; ++v) {
      ASSERT_EQ(kvrsMulC_8u_Sfs(a.data(), Kvr8u(v), d.data(), 256, sf), kvrStatusOk);
      for (int i = 0; i < 256; ++i) ASSERT_EQ(d[i], ref_real<Kvr8u>(a[i], Kvr8u(v), sf)) << sf << " " << v << " " << i;
    }
  }
}

TEST(Mul8u, EveryLengthAndAlignment) {
  // Different seeds for the two operands keep the vectors from being equal, which would test
  // little more than squares.
  const auto A = values<Kvr8u>(200, 1), B = values<Kvr8u>(200, 2);
  const Case<Kvr8u> cases[] = {
      {"kvrsMul_8u_Sfs", two<Kvr8u>(kvrsMul_8u_Sfs), false, ref_real<Kvr8u>, kSf8u},
      {"kvrsMul_8u_ISfs", inpl<Kvr8u>(kvrsMul_8u_ISfs), false, ref_real<Kvr8u>, kSf8u},
      {"kvrsMulC_8u_Sfs", cnst<Kvr8u>(kvrsMulC_8u_Sfs), true, ref_real<Kvr8u>, kSf8u},
      {"kvrsMulC_8u_ISfs", cinpl<Kvr8u>(kvrsMulC_8u_ISfs), true, ref_real<Kvr8u>, kSf8u},
  };
  for (const auto& c : cases) run_everywhere(c, A, B);
}

TEST(Mul8u, KernelsKeepTheirRuleOverTheirRange) {
  // The kernels are row kernels of the image multiplication: each variant on its own.
  const auto A = values<Kvr8u>(200, 3), B = values<Kvr8u>(200, 4);
  // These adapters give a kernel the harness shape. The 0 they return is what run_everywhere
  // compares with kvrStatusOk, so it says nothing about the kernel; only the stored values do.
  auto sfk = [](auto f) { return [f](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n, int sf) { f(a, b, d, n, sf); return 0; }; };
  // The Neg kernel takes its shift as a positive count, so sf -7 is passed as 7, while the
  // reference still sees -7.
  auto nk = [](auto f) { return [f](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n, int sf) { f(a, b, d, n, -sf); return 0; }; };
  // For kernels with the scaling built in. The sf listed in the case reaches only the reference
  // and must match what the kernel does.
  auto k0 = [](auto f) { return [f](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n, int) { f(a, b, d, n); return 0; }; };
  auto ck = [](auto f) { return [f](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n, int sf) { f(a, b[0], d, n, sf); return 0; }; };
  // The kernels are called directly, so each list stays inside the range of its kernel. For the
  // Bound kernel both -8 and -9 are valid expectations: a non-zero product becomes at least 256
  // and stores 255, and zero stays 0, whatever the exact shift.
  const Case<Kvr8u> cases[] = {
      {"ownsMul_8u", k0(kvr::ownsMul_8u), false, ref_real<Kvr8u>, {0}},
      {"ownsMul_8u_1Sfs", k0(kvr::ownsMul_8u_1Sfs), false, ref_real<Kvr8u>, {1}},
      {"ownsMul_8u_PosSfs", sfk(kvr::ownsMul_8u_PosSfs), false, ref_real<Kvr8u>, {2, 3, 8, 9, 15, 16}},
      {"ownsMul_8u_NegSfs", nk(kvr::ownsMul_8u_NegSfs), false, ref_real<Kvr8u>, {-1, -4, -7}},
      {"ownsMul_8u_Bound", k0(kvr::ownsMul_8u_Bound), false, ref_real<Kvr8u>, {-8, -9}},
      {"ownsMulC_8u_PosSfs", ck(kvr::ownsMulC_8u_PosSfs), true, ref_real<Kvr8u>, {2, 16}},
  };
  for (const auto& c : cases) run_everywhere(c, A, B);
}

TEST(Mul8u, NeutralConstants) {
  // d is filled with 9, a value that none of the expected results contains, so elements left
  // unwritten would show.
  std::vector<Kvr8u> v = {0, 1, 7, 255}, d(4, 9);
  // Zero times 2^20 is still zero: a scale factor that saturates every non-zero product must not
  // affect the constant 0.
  ASSERT_EQ(kvrsMulC_8u_ISfs(0, v.data(), 4, -20), kvrStatusOk);
  EXPECT_EQ(v, std::vector<Kvr8u>(4, 0));
  v = {0, 1, 7, 255};
  ASSERT_EQ(kvrsMulC_8u_ISfs(1, v.data(), 4, 0), kvrStatusOk);
  EXPECT_EQ(v, (std::vector<Kvr8u>{0, 1, 7, 255}));
  ASSERT_EQ(kvrsMulC_8u_Sfs(v.data(), 1, d.data(), 4, 0), kvrStatusOk);
  EXPECT_EQ(d, v);
  ASSERT_EQ(kvrsMulC_8u_Sfs(v.data(), 1, d.data(), 4, 1), kvrStatusOk);  // 1 at sf 1 halves
  // The constant 1 is neutral at sf 0 only. Here 1, 7 and 255 become 0.5, 3.5 and 127.5, all ties,
  // and go to the even values 0, 4 and 128.
  EXPECT_EQ(d, (std::vector<Kvr8u>{0, 0, 4, 128}));
}

TEST(Mul8u, ExactProductsTo16u) {
  std::vector<Kvr8u> a(256), b(256);
  std::vector<Kvr16u> d(256);
  // The largest product, 65025, fits in 16 unsigned bits, so this form needs neither scaling nor
  // clamping and is compared with the plain product.
  for (int v = 0; v < 256; ++v) {
    for (int i = 0; i < 256; ++i) a[i] = Kvr8u(i), b[i] = Kvr8u(v);
    ASSERT_EQ(kvrsMul_8u16u(a.data(), b.data(), d.data(), 256), kvrStatusOk);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(d[i], i * v);
  }
}

// ---- 16s ------------------------------------------------------------------------------------------
TEST(Mul16s, EveryFormLengthAndAlignment) {
  const auto A = values<Kvr16s>(300, 5), B = values<Kvr16s>(300, 6);
  // The forms without a scale factor are held to the reference at sf 0, which includes saturation:
  // -32768 * -32768 must store 32767.
  auto nosf2 = [](auto f) { return [f](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int) { return f(a, b, d, n); }; };
  auto nosfI = [](auto f) {
    // n * 2 is the row size in bytes for 16-bit elements.
    return [f](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int) { std::memcpy(d, b, n * 2); return f(a, d, n); };
  };
  // Copies a, not b, into the destination, because b[0] is the constant here.
  auto cI = [](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int) { std::memcpy(d, a, n * 2); return kvrsMulC_16s_I(b[0], d, n); };
  const Case<Kvr16s> cases[] = {
      {"kvrsMul_16s_Sfs", two<Kvr16s>(kvrsMul_16s_Sfs), false, ref_real<Kvr16s>, kSf16s},
      {"kvrsMul_16s_ISfs", inpl<Kvr16s>(kvrsMul_16s_ISfs), false, ref_real<Kvr16s>, kSf16s},
      {"kvrsMulC_16s_Sfs", cnst<Kvr16s>(kvrsMulC_16s_Sfs), true, ref_real<Kvr16s>, kSf16s},
      {"kvrsMulC_16s_ISfs", cinpl<Kvr16s>(kvrsMulC_16s_ISfs), true, ref_real<Kvr16s>, kSf16s},
      {"kvrsMul_16s", nosf2(kvrsMul_16s), false, ref_real<Kvr16s>, {0}},
      {"kvrsMul_16s_I", nosfI(kvrsMul_16s_I), false, ref_real<Kvr16s>, {0}},
      {"kvrsMulC_16s_I", cI, true, ref_real<Kvr16s>, {0}},
  };
  for (const auto& c : cases) run_everywhere(c, A, B);
  // Every sign combination of the constant for the constant forms (b[0] varies with the seed).
  for (Kvr16s v : {Kvr16s(-32768), Kvr16s(-2), Kvr16s(1), Kvr16s(3), Kvr16s(32767)}) {
    auto B2 = B;
    // The chosen value becomes the constant at destination offset 0, for every length, and in the
    // long run. At other offsets the constant is still taken from further along in B.
    B2[0] = v;
    run_everywhere(cases[2], A, B2);
    run_everywhere(cases[3], A, B2);
  }
}

TEST(Mul16s, NeutralConstantsAndTheSf1ConstantKernel) {
  std::vector<Kvr16s> v = {-32768, -1, 0, 5}, d(4, 9);
  ASSERT_EQ(kvrsMulC_16s_I(1, v.data(), 4), kvrStatusOk);
  EXPECT_EQ(v, (std::vector<Kvr16s>{-32768, -1, 0, 5}));
  // A constant of 0 must give zeros even for a scale factor as far out as 77.
  ASSERT_EQ(kvrsMulC_16s_Sfs(v.data(), 0, d.data(), 4, 77), kvrStatusOk);
  EXPECT_EQ(d, std::vector<Kvr16s>(4, 0));
  ASSERT_EQ(kvrsMulC_16s_Sfs(v.data(), 1, d.data(), 4, 0), kvrStatusOk);
  EXPECT_EQ(d, v);
  // The general kernel at sf 1 stores what the halving kernel stores.
  const auto A = values<Kvr16s>(100, 9);
  std::vector<Kvr16s> p(100), h(100);
  // The constants are odd or extreme and of both signs, so halving meets ties on either side of
  // zero as well as saturation. The two kernels are compared with each other here, not with the
  // reference.
  for (Kvr16s c : {Kvr16s(3), Kvr16s(-3), Kvr16s(-32768), Kvr16s(32767)}) {
    kvr::ownsMulC_16s_PosSfs(A.data(), c, p.data(), 100, 1);
    kvr::ownsMulC_16s_1Sfs(A.data(), c, h.data(), 100);
    EXPECT_EQ(p, h);
  }
}

TEST(Mul16s, KernelsKeepTheirRuleOverTheirRange) {
  const auto A = values<Kvr16s>(300, 10), B = values<Kvr16s>(300, 11);
  auto sfk = [](auto f) { return [f](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int sf) { f(a, b, d, n, sf); return 0; }; };
  auto nk = [](auto f) { return [f](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int sf) { f(a, b, d, n, -sf); return 0; }; };
  // Drops sf, because the Bound kernels have no shift argument.
  auto ck = [](auto f) { return [f](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int) { f(a, b[0], d, n); return 0; }; };
  auto cIk = [](auto f) {
    return [f](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int) { std::memcpy(d, a, n * 2); f(b[0], d, n); return 0; };
  };
  // From sf -15 down the result depends only on the sign of the product: 1 becomes 32768 and is
  // clamped to 32767, -1 becomes -32768, and 0 stays 0. That is why one Bound kernel can be
  // checked against both -15 and -16.
  const Case<Kvr16s> cases[] = {
      {"ownsMul_16s_PosSfs", sfk(kvr::ownsMul_16s_PosSfs), false, ref_real<Kvr16s>, {1, 2, 16, 30}},
      {"ownsMul_16s_NegSfs", nk(kvr::ownsMul_16s_NegSfs), false, ref_real<Kvr16s>, {-1, -3, -14, -15}},
      {"ownsMulC_16s_Bound", ck(kvr::ownsMulC_16s_Bound), true, ref_real<Kvr16s>, {-15, -16}},
      {"ownsMulC_16s_I_Bound", cIk(kvr::ownsMulC_16s_I_Bound), true, ref_real<Kvr16s>, {-15, -16}},
  };
  for (Kvr16s v : {Kvr16s(-2), Kvr16s(7)}) {  // the bound constant kernels need val != 0
    auto B2 = B;
    B2[0] = v;
    for (const auto& c : cases) run_everywhere(c, A, B2);
  }
}

// ---- 16sc -----------------------------------------------------------------------------------------
TEST(Mul16sc, EveryFormLengthAndAlignment) {
  const auto A = cvalues<Kvr16sc, Kvr16s>(300, 12), B = cvalues<Kvr16sc, Kvr16s>(300, 13);
  const Case<Kvr16sc> cases[] = {
      {"kvrsMul_16sc_Sfs", two<Kvr16sc>(kvrsMul_16sc_Sfs), false, ref_16sc, kSf16sc},
      {"kvrsMul_16sc_ISfs", inpl<Kvr16sc>(kvrsMul_16sc_ISfs), false, ref_16sc, kSf16sc},
      {"kvrsMulC_16sc_Sfs", cnst<Kvr16sc>(kvrsMulC_16sc_Sfs), true, ref_16sc, kSf16sc},
      {"kvrsMulC_16sc_ISfs", cinpl<Kvr16sc>(kvrsMulC_16sc_ISfs), true, ref_16sc, kSf16sc},
  };
  for (const auto& c : cases) run_everywhere(c, A, B);
  // Constants with a part of -32768 (the Ovf kernels) and zero.
  for (Kvr16sc v : {Kvr16sc{-32768, -32768}, Kvr16sc{0, -32768}, Kvr16sc{5, -32768}, Kvr16sc{-32768, 32767}, Kvr16sc{0, 0}}) {
    // B is copied so that each constant replaces only element 0 and the others remain as drawn.
    auto B2 = B;
    B2[0] = v;
    run_everywhere(cases[2], A, B2);
    run_everywhere(cases[3], A, B2);
  }
}

TEST(Mul16sc, ImaginaryPartOfTwoTo31) {
  // (-32768, -32768)^2 = (0, 2^31): the only product whose imaginary part leaves 32 bits.
  const Kvr16sc m{-32768, -32768};
  // Each expected value is 2^31 / 2^sf, rounded and clamped. At sf 16 that is 32768, one too many,
  // so 32767; at 17 it is 16384; at 31 it is 1; at 32 it is the tie 0.5, which goes to 0. A
  // product wrapped to -2^31 would show up as a negative result.
  const struct { int sf; Kvr16s im; } rows[] = {{0, 32767}, {1, 32767}, {2, 32767}, {16, 32767}, {17, 16384},
                                               {30, 2}, {31, 1}, {32, 0}, {-15, 32767}, {-16, 32767}, {INT_MIN, 32767}};
  // The lengths run from a single element to 40, so that short rows and longer ones both meet the
  // extreme product.
  for (int len : {1, 3, 9, 40}) {
    std::vector<Kvr16sc> a(len, m), d(len);
    for (const auto& r : rows) {
      // The calls share the output row d, so the in-place lambdas refill it with m first;
      // otherwise they would multiply the results of the call before. The list is rebuilt for each
      // row of the table because the lambdas refer to r.
      const std::function<KvrStatus(Kvr16sc*)> calls[] = {
          [&](Kvr16sc* o) { return kvrsMul_16sc_Sfs(a.data(), a.data(), o, len, r.sf); },
          [&](Kvr16sc* o) { std::fill(o, o + len, m); return kvrsMul_16sc_ISfs(a.data(), o, len, r.sf); },
          [&](Kvr16sc* o) { std::fill(o, o + len, m); return kvrsMul_16sc_ISfs(o, o, len, r.sf); },  // squares
          [&](Kvr16sc* o) { return kvrsMulC_16sc_Sfs(a.data(), m, o, len, r.sf); },
          [&](Kvr16sc* o) { std::fill(o, o + len, m); return kvrsMulC_16sc_ISfs(m, o, len, r.sf); },
      };
      for (size_t k = 0; k < sizeof calls / sizeof calls[0]; ++k) {
        ASSERT_EQ(calls[k](d.data()), kvrStatusOk);
        // The real part is 2^30 - 2^30 = 0 at every scale factor, so only the imaginary part is
        // taken from the table.
        for (int i = 0; i < len; ++i) ASSERT_TRUE(same(d[i], Kvr16sc{0, r.im})) << k << " sf " << r.sf << " len " << len;
      }
    }
  }
}

TEST(Mul16sc, OrdinaryAndOvfConstantKernelsAgree) {
  const auto A = cvalues<Kvr16sc, Kvr16s>(64, 14);
  using K0 = void (*)(Kvr16sc, Kvr16sc*, int);
  using K1 = void (*)(Kvr16sc, Kvr16sc*, int, int);
  // Each entry pairs the ordinary kernel with its Ovf counterpart for the same scaling. The first
  // table holds kernels without a shift argument, the second those with one.
  const struct { K0 ord, ovf; } k0[] = {{kvr::ownsMulC_16sc_I, kvr::ownsMulC_16sc_I_Ovf},
                                        {kvr::ownsMulC_16sc_I_1Sfs, kvr::ownsMulC_16sc_I_1OvfSfs},
                                        {kvr::ownsMulC_16sc_I_Bound, kvr::ownsMulC_16sc_I_BoundOvf}};
  // k is the shift count handed to both kernels. It is positive for the Neg pair too, which takes
  // 15 rather than -15.
  const struct { K1 ord, ovf; int k; } k1[] = {{kvr::ownsMulC_16sc_I_PosSfs, kvr::ownsMulC_16sc_I_PosOvfSfs, 2},
                                               {kvr::ownsMulC_16sc_I_PosSfs, kvr::ownsMulC_16sc_I_PosOvfSfs, 31},
                                               {kvr::ownsMulC_16sc_I_NegSfs, kvr::ownsMulC_16sc_I_NegOvfSfs, 15}};
  // With these constants both parts stay within 32 bits, so the two kernels must agree. The
  // closest is {-32768, 32767}: the magnitude is at most 32768 * (32768 + 32767) = 2147450880,
  // just below 2^31. A constant with both parts -32768 would not belong in this list.
  for (Kvr16sc v : {Kvr16sc{-32768, 32767}, Kvr16sc{3, -32767}, Kvr16sc{0, 0}, Kvr16sc{-1, 1}}) {
    for (const auto& k : k0) {
      // The kernels work in place, so each needs its own fresh copy of A.
      auto x = A, y = A;
      k.ord(v, x.data(), 64);
      k.ovf(v, y.data(), 64);
      for (int i = 0; i < 64; ++i) ASSERT_TRUE(same(x[i], y[i]));
    }
    for (const auto& k : k1) {
      auto x = A, y = A;
      k.ord(v, x.data(), 64, k.k);
      k.ovf(v, y.data(), 64, k.k);
      for (int i = 0; i < 64; ++i) ASSERT_TRUE(same(x[i], y[i]));
    }
  }
}

// ---- mixed types, 32s, 32sc ------------------------------------------------------------------------
TEST(MulMixed, MatchTheReference) {
  const auto A = values<Kvr16s>(500, 15), B = values<Kvr16s>(500, 16);
  const auto U = values<Kvr16u>(500, 17);
  std::vector<Kvr32s> d32(500);
  std::vector<Kvr16s> d16(500);
  // The list covers the limits of both destinations. For 32s a product of 2^30 first saturates at
  // -1, and a product of 1 at -31; for 16s a product of 1 saturates from -15 on.
  for (int sf : {0, 1, 2, 16, 29, 30, 31, 32, -1, -14, -15, -29, -30, -31, INT_MIN, INT_MAX}) {
    ASSERT_EQ(kvrsMul_16s32s_Sfs(A.data(), B.data(), d32.data(), 500, sf), kvrStatusOk);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(d32[i], ref<Kvr32s>((long double)A[i] * B[i], sf)) << sf << " " << i;
    ASSERT_EQ(kvrsMul_16u16s_Sfs(U.data(), B.data(), d16.data(), 500, sf), kvrStatusOk);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(d16[i], ref<Kvr16s>((long double)U[i] * B[i], sf)) << sf << " " << i;
  }
  // The most negative 16u by 16s product is 65535 * -32768 = -2147450880. Divided by 2^31 it is
  // -0.99998, which rounds to -1, so even at sf 31 the result is not simply zero.
  const Kvr16u u = 65535;
  const Kvr16s s = -32768;
  Kvr16s o;
  ASSERT_EQ(kvrsMul_16u16s_Sfs(&u, &s, &o, 1, 31), kvrStatusOk);
  EXPECT_EQ(o, -1);
}

TEST(Mul32s, EveryFormMatchesTheReference) {
  const auto A = values<Kvr32s>(300, 18), B = values<Kvr32s>(300, 19);
  // The largest 32s product is 2^62, giving 2 at sf 61, 1 at 62 and the tie 0.5, so 0, at 63. A
  // product of 1 still fits at -30 and saturates at -31, while -1 at -31 is exactly INT_MIN.
  const std::vector<int> sfs = {0, 1, 2, 31, 32, 61, 62, 63, -1, -30, -31, -32, INT_MIN, INT_MAX};
  const Case<Kvr32s> cases[] = {
      {"kvrsMul_32s_Sfs", two<Kvr32s>(kvrsMul_32s_Sfs), false, ref_real<Kvr32s>, sfs},
      {"kvrsMul_32s_ISfs", inpl<Kvr32s>(kvrsMul_32s_ISfs), false, ref_real<Kvr32s>, sfs},
      {"kvrsMulC_32s_Sfs", cnst<Kvr32s>(kvrsMulC_32s_Sfs), true, ref_real<Kvr32s>, sfs},
      {"kvrsMulC_32s_ISfs", cinpl<Kvr32s>(kvrsMulC_32s_ISfs), true, ref_real<Kvr32s>, sfs},
  };
  for (const auto& c : cases) run_everywhere(c, A, B);
  // An imaginary part can reach 2^63, so the upper limits lie one higher than for 32s: 1 at sf 63
  // and 0 at 64.
  const std::vector<int> csfs = {0, 1, 2, 32, 62, 63, 64, -1, -31, -32, INT_MIN, INT_MAX};
  const auto CA = cvalues<Kvr32sc, Kvr32s>(300, 20), CB = cvalues<Kvr32sc, Kvr32s>(300, 21);
  const Case<Kvr32sc> ccases[] = {
      {"kvrsMul_32sc_Sfs", two<Kvr32sc>(kvrsMul_32sc_Sfs), false, ref_32sc, csfs},
      {"kvrsMul_32sc_ISfs", inpl<Kvr32sc>(kvrsMul_32sc_ISfs), false, ref_32sc, csfs},
      {"kvrsMulC_32sc_Sfs", cnst<Kvr32sc>(kvrsMulC_32sc_Sfs), true, ref_32sc, csfs},
      {"kvrsMulC_32sc_ISfs", cinpl<Kvr32sc>(kvrsMulC_32sc_ISfs), true, ref_32sc, csfs},
  };
  for (const auto& c : ccases) run_everywhere(c, CA, CB);
}

TEST(Mul32s, ImaginaryPartOfTwoTo63) {
  // The square of m is (2^62 - 2^62, 2 * 2^62) = (0, 2^63), one more than a signed 64-bit integer
  // can hold.
  const Kvr32sc m{INT_MIN, INT_MIN};
  // At sf 32 the scaled value is 2^31 and clamps to INT_MAX; 33 is the first scale factor whose
  // result, 2^30, fits. From there on each value is 2^63 / 2^sf, with the tie at 64 going to 0.
  const struct { int sf; Kvr32s im; } rows[] = {{0, INT_MAX}, {1, INT_MAX}, {32, INT_MAX}, {33, 1 << 30}, {62, 2}, {63, 1}, {64, 0}, {-31, INT_MAX}, {-40, INT_MAX}};
  for (const auto& r : rows) {
    // v is declared inside the loop because the in-place call below overwrites it, and every row
    // needs it to hold m again. The order of the two calls matters for the same reason: the first
    // still needs v as its source.
    Kvr32sc d[3], v[3] = {m, m, m};
    ASSERT_EQ(kvrsMul_32sc_Sfs(v, v, d, 3, r.sf), kvrStatusOk);
    for (auto& e : d) EXPECT_TRUE(same(e, Kvr32sc{0, r.im})) << r.sf;
    ASSERT_EQ(kvrsMulC_32sc_ISfs(m, v, 3, r.sf), kvrStatusOk);
    for (auto& e : v) EXPECT_TRUE(same(e, Kvr32sc{0, r.im})) << r.sf;
  }
}

// ---- floating forms ---------------------------------------------------------------------------------
namespace {
// to_float_chop / to_double_chop: an exact long double rounded toward zero.
float chop_f(long double x) {
  float f = (float)x;
  // The cast rounds to nearest, so it may land beyond x; one step towards zero then gives the
  // truncated value. For x = 1 + 0.75 * 2^-23 the cast gives 1 + 2^-23 and the step brings it back
  // to 1. This relies on rounding to nearest, so call it outside a WithCw scope.
  if (std::fabs((long double)f) > std::fabs(x)) f = std::nextafter(f, 0.0f);
  return f;
}
double chop_d(long double x) {
  double f = (double)x;
  if (std::fabs((long double)f) > std::fabs(x)) f = std::nextafter(f, 0.0);
  return f;
}
template <class F> std::vector<F> fvalues(size_t n, uint32_t seed, int mant_bits) {
  std::mt19937 g(seed);
  std::uniform_int_distribution<int> e(-20, 20);
  std::vector<F> v(n);
  for (auto& x : v) {
    // m has exactly mant_bits significant bits: the top bit is always set and the lower ones are
    // random. The shift of 1u limits mant_bits to 32.
    const long long m = (long long)(g() & ((1u << (mant_bits - 1)) - 1)) | (1ll << (mant_bits - 1));
    // The magnitude lies between 2^(e-1) and 2^e with e from -20 to 20, so the product of two such
    // values stays between 2^-42 and 2^40, far from overflow and denormals. The conversion to F is
    // exact as long as mant_bits does not exceed the significand of F.
    x = F(ldexp(double(m), e(g) - mant_bits) * ((g() & 1) ? -1 : 1));
  }
  return v;
}

// Rows at odd byte offsets give the bits of aligned rows, for the scalar loops and the unit's
// complex products, in and out of place.
TEST(MulRows, AnyByteOffset) {
  using R = const kvrtest::Rows&;
  using S16 = const Kvr16s*;
  using S32 = const Kvr32s*;
  using SC = const Kvr32sc*;
  using FC = const Kvr32fc*;
  using DC = const Kvr64fc*;
  // Each case gives the element size in bytes of its sources, then that of the destination. An
  // in-place form lists one source fewer, because the destination row is itself an operand; with a
  // constant the list is empty.
  const kvrtest::RowCase cases[] = {
      {"16s32s", {2, 2}, 4, [](R r, int n, int sf) { return kvrsMul_16s32s_Sfs(S16(r.src[0]), S16(r.src[1]), (Kvr32s*)r.dst, n, sf); }},
      {"16s32f", {2, 2}, 4, [](R r, int n, int) { return kvrsMul_16s32f(S16(r.src[0]), S16(r.src[1]), (Kvr32f*)r.dst, n); }},
      {"16u16s", {2, 2}, 2, [](R r, int n, int sf) { return kvrsMul_16u16s_Sfs((const Kvr16u*)r.src[0], S16(r.src[1]), (Kvr16s*)r.dst, n, sf); }},
      {"32s", {4, 4}, 4, [](R r, int n, int sf) { return kvrsMul_32s_Sfs(S32(r.src[0]), S32(r.src[1]), (Kvr32s*)r.dst, n, sf); }},
      {"32s_I", {4}, 4, [](R r, int n, int sf) { return kvrsMul_32s_ISfs(S32(r.src[0]), (Kvr32s*)r.dst, n, sf); }},
      {"C32s", {4}, 4, [](R r, int n, int sf) { return kvrsMulC_32s_Sfs(S32(r.src[0]), -77777, (Kvr32s*)r.dst, n, sf); }},
      {"C32s_I", {}, 4, [](R r, int n, int sf) { return kvrsMulC_32s_ISfs(123457, (Kvr32s*)r.dst, n, sf); }},
      {"32sc", {8, 8}, 8, [](R r, int n, int sf) { return kvrsMul_32sc_Sfs(SC(r.src[0]), SC(r.src[1]), (Kvr32sc*)r.dst, n, sf); }},
      {"32sc_I", {8}, 8, [](R r, int n, int sf) { return kvrsMul_32sc_ISfs(SC(r.src[0]), (Kvr32sc*)r.dst, n, sf); }},
      {"C32sc", {8}, 8, [](R r, int n, int sf) { return kvrsMulC_32sc_Sfs(SC(r.src[0]), Kvr32sc{-65537, 40000}, (Kvr32sc*)r.dst, n, sf); }},
      {"C32sc_I", {}, 8, [](R r, int n, int sf) { return kvrsMulC_32sc_ISfs(Kvr32sc{INT_MIN, INT_MIN}, (Kvr32sc*)r.dst, n, sf); }},
      {"32fc", {8, 8}, 8, [](R r, int n, int) { return kvrsMul_32fc(FC(r.src[0]), FC(r.src[1]), (Kvr32fc*)r.dst, n); }},
      {"32fc_I", {8}, 8, [](R r, int n, int) { return kvrsMul_32fc_I(FC(r.src[0]), (Kvr32fc*)r.dst, n); }},
      {"64fc", {16, 16}, 16, [](R r, int n, int) { return kvrsMul_64fc(DC(r.src[0]), DC(r.src[1]), (Kvr64fc*)r.dst, n); }},
      {"64fc_I", {16}, 16, [](R r, int n, int) { return kvrsMul_64fc_I(DC(r.src[0]), (Kvr64fc*)r.dst, n); }},
      {"C32fc", {8}, 8, [](R r, int n, int) { return kvrsMulC_32fc(FC(r.src[0]), Kvr32fc{1.5f, -0.25f}, (Kvr32fc*)r.dst, n); }},
      {"C32fc_I", {}, 8, [](R r, int n, int) { return kvrsMulC_32fc_I(Kvr32fc{-3.0f, 1e-3f}, (Kvr32fc*)r.dst, n); }},
      {"C64fc", {16}, 16, [](R r, int n, int) { return kvrsMulC_64fc(DC(r.src[0]), Kvr64fc{1.5, -0.25}, (Kvr64fc*)r.dst, n); }},
      {"C64fc_I", {}, 16, [](R r, int n, int) { return kvrsMulC_64fc_I(Kvr64fc{-3.0, 1e-3}, (Kvr64fc*)r.dst, n); }},
  };
  // The list goes past both limits: at -40 any non-zero product exceeds 2^31 and saturates, and at
  // 70 even 2^63 rounds to 0. The floating forms ignore the value.
  kvrtest::same_bits_at_offsets(cases, {-40, -5, 0, 1, 7, 31, 70});
}

}  // namespace

TEST(MulFloat, RealProductsRoundOnceUnderTheCallersWord) {
  // Two 24-bit significands multiply to at most 48 bits, which a long double holds exactly, so the
  // only rounding in the model is the final conversion to float.
  const auto A = fvalues<float>(200, 22, 24), B = fvalues<float>(200, 23, 24);
  // The doubles get 32-bit significands instead of 53 bits so that their products, at most 64
  // bits, are exact in long double as well.
  const auto DA = fvalues<double>(200, 24, 32), DB = fvalues<double>(200, 25, 32);
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwPrec24}) {
    const bool chop = cw == kvrtest::kCwChop;
    std::vector<float> d(200), c(200);
    std::vector<double> dd(200);
    {
      // The caller's word applies only inside this block. The expected values are worked out after
      // it, since the casts in chop_f and chop_d need rounding to nearest.
      WithCw w(cw);
      ASSERT_EQ(kvrsMul_32f(A.data(), B.data(), d.data(), 200), kvrStatusOk);
      ASSERT_EQ(kvrsMulC_32f(A.data(), B[7], c.data(), 200), kvrStatusOk);
      ASSERT_EQ(kvrsMul_64f(DA.data(), DB.data(), dd.data(), 200), kvrStatusOk);
      // The functions may change the control word while they work but have to leave the caller's
      // value behind.
      EXPECT_TRUE(w.unchanged());
    }
    for (int i = 0; i < 200; ++i) {
      const long double p = (long double)A[i] * B[i], q = (long double)A[i] * B[7];  // exact
      // The 24-bit precision word needs no case of its own for float: rounding to 24 bits and then
      // storing as float is the same single rounding. Comparing bits rather than values also tells
      // -0.0 from +0.0.
      EXPECT_EQ(bits(d[i]), bits(chop ? chop_f(p) : (float)p)) << cw << " " << i;
      EXPECT_EQ(bits(c[i]), bits(chop ? chop_f(q) : (float)q)) << cw << " " << i;
      // 32-bit significands: the product is exact in long double; at 24-bit precision it is
      // rounded to 24 bits before the store.
      const long double r = (long double)DA[i] * DB[i];
      const double want = chop ? chop_d(r) : (cw == kvrtest::kCwPrec24 ? (double)(float)r : (double)r);
      EXPECT_EQ(bits(dd[i]), bits(want)) << cw << " " << i;
    }
  }
}

TEST(MulFloat, MixedProductRoundsUnderTheCallersRounding) {
  // A 16s product can need up to 30 significant bits, more than the 24 of a float, so the rounding
  // mode decides the result.
  const auto A = values<Kvr16s>(300, 26), B = values<Kvr16s>(300, 27);
  std::vector<float> d(300);
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop}) {
    {
      WithCw w(cw);
      ASSERT_EQ(kvrsMul_16s32f(A.data(), B.data(), d.data(), 300), kvrStatusOk);
    }
    for (int i = 0; i < 300; ++i) {
      const long double p = (long double)A[i] * B[i];
      EXPECT_EQ(bits(d[i]), bits(cw == kvrtest::kCwChop ? chop_f(p) : (float)p)) << i;
    }
  }
  // 32767 * 32767 = 1073676289. Floats just below 2^30 are 64 apart, and the nearest one is
  // 1073676288, so the final 1 is lost.
  const Kvr16s m = 32767;
  float f;
  ASSERT_EQ(kvrsMul_16s32f(&m, &m, &f, 1), kvrStatusOk);
  EXPECT_EQ(f, 1073676288.0f);
}

TEST(MulFloat, ComplexProductsReadBothOperandsBeforeStoring) {
  // The destination may be either source; each part is a.c - b.d or a.d + b.c at extended
  // precision, rounded once.
  const auto R = fvalues<float>(64, 28, 24), I = fvalues<float>(64, 29, 24);
  std::vector<Kvr32fc> x(32), y(32);
  for (int i = 0; i < 32; ++i) x[i] = {R[i], I[i]}, y[i] = {R[32 + i], I[32 + i]};
  // The sum is formed in long double and converted once. The exponents of the two products may lie
  // far apart, so the sum itself can round at 64 bits; the model has to use the same extended
  // operations to match bit for bit.
  auto model = [](Kvr32fc p, Kvr32fc q) {
    return Kvr32fc{(float)((long double)p.re * q.re - (long double)p.im * q.im),
                   (float)((long double)p.re * q.im + (long double)p.im * q.re)};
  };
  // Mode 0 writes to a separate row, 1 over the first source, 2 over the second, and 3 calls the
  // in-place form. Storing the real part before the imaginary part has read its operands would
  // give wrong imaginary parts in modes 1 to 3.
  for (int mode = 0; mode < 4; ++mode) {
    auto a = x, b = y;
    std::vector<Kvr32fc> out(32);
    Kvr32fc* dst = mode == 0 ? out.data() : (mode == 1 ? a.data() : b.data());
    if (mode < 3) ASSERT_EQ(kvrsMul_32fc(a.data(), b.data(), dst, 32), kvrStatusOk);
    else ASSERT_EQ(kvrsMul_32fc_I(a.data(), (dst = b.data()), 32), kvrStatusOk);
    for (int i = 0; i < 32; ++i) {
      // The model reads x and y, not a and b, because one of those may have been overwritten by
      // the call.
      const Kvr32fc w = model(x[i], y[i]);
      EXPECT_EQ(bits(dst[i].re), bits(w.re)) << mode << " " << i;
      EXPECT_EQ(bits(dst[i].im), bits(w.im)) << mode << " " << i;
    }
  }
  std::vector<Kvr64fc> u(32), v(32);
  for (int i = 0; i < 32; ++i) u[i] = {R[i], I[i]}, v[i] = {R[32 + i], I[32 + i]};
  // w64 is first source and destination at once; u keeps the original values for the check.
  auto w64 = u;
  ASSERT_EQ(kvrsMul_64fc(w64.data(), v.data(), w64.data(), 32), kvrStatusOk);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(w64[i].re, (double)((long double)u[i].re * v[i].re - (long double)u[i].im * v[i].im));
    EXPECT_EQ(w64[i].im, (double)((long double)u[i].re * v[i].im + (long double)u[i].im * v[i].re));
  }
  // Under a caller word that chops: factors in [1, 2) with 24-bit significands, so both
  // products (48 bits) and their difference are exact at extended precision and the stored
  // part is the exact one truncated.
  {
    std::mt19937 g(30);
    // Bit 23 is forced on over 23 random bits and the result scaled by 2^-23: 0x800000 gives 1.0
    // and 0xFFFFFF gives 2 - 2^-23.
    auto one_two = [&g] { return float(ldexp(double((g() & 0x7FFFFF) | 0x800000), -23)); };
    std::vector<Kvr32fc> p(32), q(32), o(32);
    for (int i = 0; i < 32; ++i) p[i] = {one_two(), one_two()}, q[i] = {one_two(), one_two()};
    {
      WithCw w(kvrtest::kCwChop);
      ASSERT_EQ(kvrsMul_32fc(p.data(), q.data(), o.data(), 32), kvrStatusOk);
      EXPECT_TRUE(w.unchanged());
    }
    for (int i = 0; i < 32; ++i) {
      // Both products are multiples of 2^-46 below 4, so their sum or difference needs at most 49
      // bits and stays exact. chop_f therefore truncates the true value, not one that has already
      // been rounded.
      const long double re = (long double)p[i].re * q[i].re - (long double)p[i].im * q[i].im;
      const long double im = (long double)p[i].re * q[i].im + (long double)p[i].im * q[i].re;
      EXPECT_EQ(bits(o[i].re), bits(chop_f(re))) << i;
      EXPECT_EQ(bits(o[i].im), bits(chop_f(im))) << i;
    }
  }
  // By a constant: re = a.c + b.(-d), im = a.d + b.c.
  const Kvr32fc k{R[5], I[9]};
  std::vector<Kvr32fc> o(32);
  ASSERT_EQ(kvrsMulC_32fc(x.data(), k, o.data(), 32), kvrStatusOk);
  auto xi = x;
  ASSERT_EQ(kvrsMulC_32fc_I(k, xi.data(), 32), kvrStatusOk);
  for (int i = 0; i < 32; ++i) {
    // The same model serves the constant forms: b.(-d) is exactly -(b.d), so adding it gives the
    // same bits as subtracting b.d.
    const Kvr32fc w = model(x[i], k);
    EXPECT_EQ(bits(o[i].re), bits(w.re));
    EXPECT_EQ(bits(o[i].im), bits(w.im));
    EXPECT_EQ(bits(xi[i].re), bits(w.re));
  }
}

TEST(MulFloat, ConstantShortCuts) {
  // The NaN carries a payload so that a true copy can be told from an arithmetic result that is
  // merely some NaN.
  const float nan = kvrtest::f32_bits(0x7FC01234u), inf = INFINITY;
  const std::vector<float> src = {1.5f, -2.0f, nan, inf, -inf, 0.0f};
  std::vector<float> d(6, 7.0f);
  // -0.0 compares equal to zero and takes the zero path. Ordinary multiplication would give NaN
  // for the NaN and the infinities, and -0.0 for 1.5, so the all-zero bits show that the row is
  // filled and not computed.
  ASSERT_EQ(kvrsMulC_32f(src.data(), -0.0f, d.data(), 6), kvrStatusOk);
  for (float v : d) EXPECT_EQ(bits(v), 0u);  // +0.0, also for NaN and infinities
  ASSERT_EQ(kvrsMulC_32f(src.data(), 1.0f, d.data(), 6), kvrStatusOk);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bits(d[i]), bits(src[i]));  // a copy, payloads kept
  // A NaN constant must match neither the zero nor the one short cut; it has to be multiplied in,
  // turning every element into NaN.
  ASSERT_EQ(kvrsMulC_32f(src.data(), NAN, d.data(), 6), kvrStatusOk);
  for (float v : d) EXPECT_TRUE(std::isnan(v));
  auto io = src;
  ASSERT_EQ(kvrsMulC_32f_I(1.0f, io.data(), 6), kvrStatusOk);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bits(io[i]), bits(src[i]));
  std::vector<double> s64 = {NAN, -INFINITY, 3.0}, d64(3, 1.0);
  ASSERT_EQ(kvrsMulC_64f_I(0.0, s64.data(), 3), kvrStatusOk);
  for (double v : s64) EXPECT_EQ(bits(v), 0u);
  // The form with separate pointers is called with source and destination the same, and must still
  // give 1.0 * 2.5 = 2.5.
  ASSERT_EQ(kvrsMulC_64f(d64.data(), 2.5, d64.data(), 3), kvrStatusOk);
  EXPECT_EQ(d64[2], 2.5);
}

// ---- argument checks ---------------------------------------------------------------------------------
TEST(MulChecks, NullPointersThenLengthNothingWritten) {
  Kvr8u b8[4] = {1, 2, 3, 4};
  Kvr16s b16[4] = {1, 2, 3, 4};
  Kvr16sc c16[4] = {};
  Kvr32s b32[4] = {};
  Kvr32sc c32[4] = {};
  float f[4] = {};
  Kvr64fc z[4] = {};
  const Kvr8u keep8[4] = {1, 2, 3, 4};
  // The flag n replaces one pointer of the call by null, and the rows vary which one. Several use
  // constants of 0 or 1, or far-out scale factors, to make sure that no short cut runs ahead of
  // the argument checks.
  const struct { const char* name; std::function<KvrStatus(bool, int)> fn; } rows[] = {
      {"Mul_8u_Sfs", [&](bool n, int len) { return kvrsMul_8u_Sfs(b8, n ? nullptr : b8, b8, len, 0); }},
      {"Mul_8u_ISfs", [&](bool n, int len) { return kvrsMul_8u_ISfs(b8, n ? nullptr : b8, len, 3); }},
      {"MulC_8u_Sfs", [&](bool n, int len) { return kvrsMulC_8u_Sfs(n ? nullptr : b8, 0, b8, len, 0); }},
      {"MulC_8u_ISfs", [&](bool n, int len) { return kvrsMulC_8u_ISfs(0, n ? nullptr : b8, len, 0); }},
      {"Mul_8u16u", [&](bool n, int len) { return kvrsMul_8u16u(b8, b8, n ? nullptr : reinterpret_cast<Kvr16u*>(b16), len); }},
      {"Mul_16s", [&](bool n, int len) { return kvrsMul_16s(n ? nullptr : b16, b16, b16, len); }},
      {"MulC_16s_I", [&](bool n, int len) { return kvrsMulC_16s_I(1, n ? nullptr : b16, len); }},
      {"MulC_16s_Sfs", [&](bool n, int len) { return kvrsMulC_16s_Sfs(b16, 0, n ? nullptr : b16, len, 0); }},
      {"Mul_16s32f", [&](bool n, int len) { return kvrsMul_16s32f(b16, n ? nullptr : b16, f, len); }},
      {"Mul_16u16s_Sfs", [&](bool n, int len) { return kvrsMul_16u16s_Sfs(reinterpret_cast<Kvr16u*>(b16), n ? nullptr : b16, b16, len, 0); }},
      {"MulC_16sc_Sfs", [&](bool n, int len) { return kvrsMulC_16sc_Sfs(c16, Kvr16sc{1, 0}, n ? nullptr : c16, len, 99); }},
      {"MulC_16sc_ISfs", [&](bool n, int len) { return kvrsMulC_16sc_ISfs(Kvr16sc{1, 0}, n ? nullptr : c16, len, 0); }},
      {"MulC_32s_Sfs", [&](bool n, int len) { return kvrsMulC_32s_Sfs(n ? nullptr : b32, 0, b32, len, 0); }},
      {"Mul_32sc_ISfs", [&](bool n, int len) { return kvrsMul_32sc_ISfs(n ? nullptr : c32, c32, len, 70); }},
      {"MulC_32f", [&](bool n, int len) { return kvrsMulC_32f(f, 1.0f, n ? nullptr : f, len); }},
      {"MulC_64fc_I", [&](bool n, int len) { return kvrsMulC_64fc_I(Kvr64fc{1, 0}, n ? nullptr : z, len); }},
  };
  for (const auto& r : rows) {
    // Both arguments are bad here, and the null pointer must win over the zero length.
    EXPECT_EQ(r.fn(true, 0), kvrStatusNullPointer) << r.name;
    EXPECT_EQ(r.fn(false, 0), kvrStatusBadSize) << r.name;
    EXPECT_EQ(r.fn(false, -5), kvrStatusBadSize) << r.name;
  }
  // The buffers double as destinations in the rows above, so unchanged contents show that the
  // rejected calls stored nothing in them.
  EXPECT_EQ(std::memcmp(b8, keep8, 4), 0);
  EXPECT_EQ(b16[0], 1);
}
