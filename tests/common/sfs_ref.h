// tests/common/sfs_ref.h: an independent reference of the scale-factor rule and a harness that
// runs one row kernel over every length and alignment against it.
//
// The reference takes a different road from the library: r * 2^-sf is formed exactly in long
// double (|r| <= 2^33, and a power of two loses nothing), rounded half to even by the classic
// add-and-subtract of 1.5 * 2^63 (exact for magnitudes below 2^62, in the default rounding)
// and clamped in floating point. sf is clamped to +-200 first, which changes no result (every
// |r| * 2^-200 rounds to 0, every non-zero |r| * 2^200 saturates).
#ifndef KVR_TESTS_COMMON_SFS_REF_H
#define KVR_TESTS_COMMON_SFS_REF_H

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "kvr_types.h"
#include "support/fpu.h"
#include "support/guard.h"

namespace kvrtest {

inline long double pow2l(int s) {
  static const std::vector<long double> table = [] {
    std::vector<long double> t(401);
    for (int i = 0; i <= 400; ++i) t[i] = ldexpl(1.0L, i - 200);
    return t;
  }();
  return table[s + 200];
}
template <class T> T ref_scale(long long r, int sf) {
  const int s = sf > 200 ? 200 : (sf < -200 ? -200 : sf);
  const long double lo = (long double)std::numeric_limits<T>::min();
  const long double hi = (long double)std::numeric_limits<T>::max();
  long double v = (long double)r * pow2l(-s);
  if (v <= lo) return std::numeric_limits<T>::min();
  if (v >= hi) return std::numeric_limits<T>::max();
  const long double big = 0x1.8p63L;
  volatile long double t = v + big;
  v = t - big;
  if (v <= lo) return std::numeric_limits<T>::min();
  if (v >= hi) return std::numeric_limits<T>::max();
  return T((long long)v);
}

// Values that exercise saturation and rounding: the extremes, their neighbours, 0, +-1 and the
// halfway points, mixed with uniform ones.
template <class T> std::vector<T> test_values(size_t n, uint32_t seed) {
  std::mt19937 g(seed);
  const long long lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  const long long special[] = {lo, lo + 1, -1, 0, 1, 2, 3, hi - 1, hi, hi / 2, hi / 2 + 1, lo / 2, 127, 128, -128};
  std::uniform_int_distribution<long long> u(lo, hi);
  std::vector<T> v(n);
  for (auto& x : v) {
    if (g() % 4 == 0) {
      long long s = special[g() % (sizeof special / sizeof special[0])];
      x = T(s < lo ? lo : (s > hi ? hi : s));
    } else {
      x = T(u(g));
    }
  }
  return v;
}

// Element parts: a complex element is two independent parts of the same integer type.
template <class E> struct Parts {
  using P = E;
  static constexpr int n = 1;
  static P get(const E& e, int) { return e; }
  static void set(E& e, int, P v) { e = v; }
};
template <class C, class PT> struct ComplexParts {
  using P = PT;
  static constexpr int n = 2;
  static P get(const C& e, int i) { return i ? e.im : e.re; }
  static void set(C& e, int i, P v) { (i ? e.im : e.re) = v; }
};
template <> struct Parts<Kvr16sc> : ComplexParts<Kvr16sc, Kvr16s> {};
template <> struct Parts<Kvr32sc> : ComplexParts<Kvr32sc, Kvr32s> {};

// Shapes of a row kernel, with what the reference computes:
//   VV   two vectors         op(A, B)        VVI  in place, pSrcDst = A    op(A, B)
//   VC   vector, constant    op(A, c)        VCI  in place                  op(A, c)
//   CV   reversed            op(c, A)        CVI  reversed, in place        op(c, A)
enum class Shape { VV, VVI, VC, VCI, CV, CVI };
enum class Op { Add, Sub };

template <class E> struct Call {
  const E* a;  // first operand vector (for in-place shapes the destination holds it)
  const E* b;  // second operand vector
  E c;         // constant
  E* d;
  int len;
  int k;       // sf (positive kernels) or n (left-shift kernels)
};
template <class E> using KernFn = void (*)(const Call<E>&);

template <class E> struct KernCase {
  const char* name;
  KernFn<E> fn;
  Shape shape;
  Op op;
  int sfLo, sfHi;  // the scale factors the kernel serves; k passed is sf, or -sf when sf < 0
  bool noConst = false;  // takes no constant: the reference uses 0
};

template <class E> E ref_elem(Op op, const E& x, const E& y, int sf) {
  using PT = Parts<E>;
  E out{};
  for (int i = 0; i < PT::n; ++i) {
    const long long a = PT::get(x, i), b = PT::get(y, i);
    PT::set(out, i, ref_scale<typename PT::P>(op == Op::Add ? a + b : a - b, sf));
  }
  return out;
}

template <class E> std::vector<E> elems(size_t n, uint32_t seed) {
  using PT = Parts<E>;
  std::vector<typename PT::P> v = test_values<typename PT::P>(n * PT::n, seed);
  std::vector<E> out(n);
  for (size_t i = 0; i < n; ++i)
    for (int j = 0; j < PT::n; ++j) PT::set(out[i], j, v[i * PT::n + j]);
  return out;
}

// Runs one call with the operands at the given byte offsets and checks every element and every
// byte around the destination. Returns an empty string or a description of the first fault.
template <class E>
std::string run_case(const KernCase<E>& kc, const std::vector<E>& A, const std::vector<E>& B, E c, int len,
                     int sf, size_t oa, size_t ob, size_t od) {
  Canary<E> a(len, oa), b(len, ob), d(len, od);
  std::memcpy(a.data(), A.data(), len * sizeof(E));
  std::memcpy(b.data(), B.data(), len * sizeof(E));
  const bool inplace = kc.shape == Shape::VVI || kc.shape == Shape::VCI || kc.shape == Shape::CVI;
  if (inplace) std::memcpy(d.data(), A.data(), len * sizeof(E));
  if (kc.noConst) c = E{};
  const int k = sf < 0 ? -sf : sf;
  kc.fn(Call<E>{a.data(), b.data(), c, d.data(), len, k});
  for (int i = 0; i < len; ++i) {
    E want;
    switch (kc.shape) {
      case Shape::VV: case Shape::VVI: want = ref_elem(kc.op, A[i], B[i], sf); break;
      case Shape::VC: case Shape::VCI: want = ref_elem(kc.op, A[i], c, sf); break;
      default: want = ref_elem(kc.op, c, A[i], sf); break;
    }
    E got;
    std::memcpy(&got, d.data() + i, sizeof(E));
    if (std::memcmp(&got, &want, sizeof(E)) != 0)
      return std::string(kc.name) + " sf " + std::to_string(sf) + " len " + std::to_string(len) + " offsets " +
             std::to_string(oa) + "/" + std::to_string(ob) + "/" + std::to_string(od) + ": element " +
             std::to_string(i) + " wrong";
  }
  if (!d.intact()) return std::string(kc.name) + " wrote outside the destination, len " + std::to_string(len);
  if (std::memcmp(a.data(), A.data(), len * sizeof(E)) != 0 || !a.intact() || !b.intact())
    return std::string(kc.name) + " changed a source";
  return {};
}

// Every length 1..maxLen, every destination offset, several source offsets, every sf the kernel
// serves (sampled when it serves many), plus one call per length whose vectors end at a guard
// page (reading or writing one element too many faults).
template <class E> void sweep(const KernCase<E>& kc, int maxLen = 80) {
  const int n = maxLen + 8;
  for (int sf = kc.sfLo; sf <= kc.sfHi; ++sf) {
    const std::vector<E> A = elems<E>(n, 11u + unsigned(sf) * 7u), B = elems<E>(n, 29u + unsigned(sf) * 13u);
    const std::vector<E> C = elems<E>(8, 5u + unsigned(sf));
    // All offsets at the ends of the range and one sf in the middle; fewer elsewhere.
    const bool full = sf == kc.sfLo || sf == kc.sfHi;
    for (int len = 1; len <= maxLen; ++len) {
      const E c = C[len % 8];
      for (size_t od = 0; od < 8; od += (full ? 1 : 3))
        for (size_t oa = 0; oa < 8; oa += (full ? 1 : 5)) {
          const std::string e = run_case(kc, A, B, c, len, sf, oa, (oa + od + 3) % 8, od);
          ASSERT_TRUE(e.empty()) << e;
        }
      Guarded<E> ga(len), gb(len), gd(len);
      std::memcpy(ga.data(), A.data(), len * sizeof(E));
      std::memcpy(gb.data(), B.data(), len * sizeof(E));
      const bool inplace = kc.shape == Shape::VVI || kc.shape == Shape::VCI || kc.shape == Shape::CVI;
      if (inplace) std::memcpy(gd.data(), A.data(), len * sizeof(E));
      kc.fn(Call<E>{ga.data(), gb.data(), c, gd.data(), len, sf < 0 ? -sf : sf});
    }
  }
}

// ---- exported scaled functions -----------------------------------------------------------------
// One exported function behind a uniform call: a and b are the operand vectors (for in-place
// shapes d holds a on entry), c the constant. Returns the status.
template <class E> using ExpFn = KvrStatus (*)(const E* a, const E* b, E c, E* d, int len, int sf);
template <class E> struct ExpCase {
  const char* name;
  ExpFn<E> fn;
  Shape shape;
  Op op;
};

// The scale factors worth trying: every value around the ranges and the extremes of int.
inline std::vector<int> all_sfs() {
  std::vector<int> v;
  for (int sf = -40; sf <= 40; ++sf) v.push_back(sf);
  for (int sf : {-1000, 1000, 62, 63, 64, -62, -63, -64, INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1}) v.push_back(sf);
  return v;
}

// check_export: one call over A/B (and c) at sf, every element against the reference; the
// destination's neighbours must keep their canary bytes. With alias set, a not-in-place form
// gets its first operand vector as the destination.
template <class E>
::testing::AssertionResult check_export(const ExpCase<E>& ec, const std::vector<E>& A, const std::vector<E>& B, E c,
                                        int sf, size_t off = 0, bool alias = false) {
  const int len = int(A.size());
  // 8- and 16-bit rows may sit at any byte address; wider elements at their own alignment.
  const size_t al = sizeof(typename Parts<E>::P) >= 4 ? sizeof(typename Parts<E>::P) : 1;
  const size_t oa = off / al * al, ob = (off + 5) % 8 / al * al, od = (off + 3) % 8 / al * al;
  Canary<E> a(len, oa), b(len, ob), d(len, od);
  std::memcpy(a.data(), A.data(), len * sizeof(E));
  std::memcpy(b.data(), B.data(), len * sizeof(E));
  const bool inplace = ec.shape == Shape::VVI || ec.shape == Shape::VCI || ec.shape == Shape::CVI;
  E* dst = d.data();
  if (inplace) std::memcpy(dst, A.data(), len * sizeof(E));
  if (alias && !inplace) dst = a.data();
  const KvrStatus st = ec.fn(a.data(), b.data(), c, dst, len, sf);
  if (st != kvrStatusOk) return ::testing::AssertionFailure() << ec.name << " sf " << sf << " returned " << st;
  for (int i = 0; i < len; ++i) {
    const E want = (ec.shape == Shape::CV || ec.shape == Shape::CVI) ? ref_elem(ec.op, c, A[i], sf)
                   : (ec.shape == Shape::VC || ec.shape == Shape::VCI) ? ref_elem(ec.op, A[i], c, sf)
                                                                        : ref_elem(ec.op, A[i], B[i], sf);
    if (std::memcmp(dst + i, &want, sizeof(E)) != 0) {
      using PT = Parts<E>;
      return ::testing::AssertionFailure()
             << ec.name << " sf " << sf << " element " << i << " of " << len << ": got "
             << (long long)PT::get(dst[i], 0) << " want " << (long long)PT::get(want, 0) << " (operands "
             << (long long)PT::get(A[i], 0) << ", " << (long long)PT::get(ec.shape == Shape::VV || ec.shape == Shape::VVI ? B[i] : c, 0)
             << ")";
    }
  }
  if (!d.intact() || !a.intact() || !b.intact())
    return ::testing::AssertionFailure() << ec.name << " sf " << sf << " wrote outside its destination";
  return ::testing::AssertionSuccess();
}

// check_table: every form of a table at every sf over len drawn elements, each call with one of
// 16 drawn constants; with zeroToo also with the zero constant, so its short-cuts run too.
template <class E, size_t K>
void check_table(const ExpCase<E> (&cases)[K], int len, uint32_t seed, bool zeroToo = false) {
  const std::vector<E> A = elems<E>(len, seed), B = elems<E>(len, seed + 1), C = elems<E>(16, seed + 2);
  int i = 0;
  for (int sf : all_sfs())
    for (const auto& ec : cases) {
      ASSERT_TRUE(check_export(ec, A, B, C[i++ % 16], sf));
      if (zeroToo) {
        ASSERT_TRUE(check_export(ec, A, B, E{}, sf));
      }
    }
}

// ---- floating references -------------------------------------------------------------------
// Operands are drawn so that every exact sum or difference fits a long double (exponents within
// a few binades of each other); the reference then rounds that exact value once, in the mode of
// the caller's control word, to the precision the x87 unit delivers and the destination holds.
enum class Fmode { Nearest, Chop, Nearest24 };
template <class T> T round_to(long double exact, Fmode m) {
  if (m == Fmode::Nearest24) return T(float(exact));  // 24-bit significand, then exact widening
  T r = T(exact);                                      // nearest, under the test's default word
  if (m == Fmode::Chop && std::fabs((long double)r) > std::fabs(exact)) r = std::nextafter(r, T(0));
  return r;
}
// The caller words the floating forms run under, with the rounding each gives.
struct FloatMode { unsigned cw; Fmode mode; };
const FloatMode kFloatModes[] = {{kCwDefault, Fmode::Nearest}, {kCwChop, Fmode::Chop}, {kCwPrec24, Fmode::Nearest24}};
template <class T> std::vector<T> float_values(size_t n, uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(1.0, 64.0);
  std::vector<T> v(n);
  for (auto& x : v) {
    // Random significand bits down to the last place, random sign.
    T y = T(u(g));
    if constexpr (sizeof(T) == 4) {
      uint32_t b;
      std::memcpy(&b, &y, 4);
      b = (b & 0xFF800000u) | (uint32_t(g()) & 0x7FFFFFu);
      std::memcpy(&y, &b, 4);
    } else {
      uint64_t b;
      std::memcpy(&b, &y, 8);
      b = (b & 0xFFF0000000000000ull) | ((uint64_t(g()) << 32 | g()) & 0xFFFFFFFFFFFFFull);
      std::memcpy(&y, &b, 8);
    }
    x = (g() & 1) ? -y : y;
  }
  return v;
}

// NoAccess: a region that faults on any access, for calls that must not read their sources.
class NoAccess {
 public:
  static constexpr size_t kBytes = 1 << 20;
  NoAccess() : p_(mmap(nullptr, kBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
  ~NoAccess() { munmap(p_, kBytes); }
  NoAccess(const NoAccess&) = delete;
  NoAccess& operator=(const NoAccess&) = delete;
  template <class T> const T* as() const { return static_cast<const T*>(p_); }

 private:
  void* p_;
};

}  // namespace kvrtest

#endif  // KVR_TESTS_COMMON_SFS_REF_H
