// tests/kvri/arith/Shift_test.cpp: kvriLShiftC and kvriRShiftC (kvri/arith/Shift.cpp) and their
// kernels, against shifts written as 64-bit multiplication and floor division.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "kvri.h"
#include "kvri/arith/roi_kernels.h"
#include "kvri/arith/sweep_names.h"

namespace {

// Runs left and right shifts by constant counts on 8-, 16- and 32-bit samples and compares each
// result bit for bit. Constant tables of function pointers feed two drivers: every_count passes
// the exported functions to roitest::with_values, which runs them out of place and in place, and
// kernels_any_count wraps the bare kernels for roitest::sweep. Both take their counts from counts
// and triples and their expected samples from want_shift, applied to the same position-based
// values that filled the source. The remaining tests use hand-computed numbers, which do not
// depend on want_shift, then bad arguments and the floating-point state.
constexpr Kvr32u kMax = 4294967295u;

// The reference: left, the low D bits of x * 2^n (0 from D up); logical right, floor(x / 2^n)
// of the unsigned sample; arithmetic right, floor(x / 2^n) by division with the remainder
// moved down (-1 or 0 once 2^n exceeds |x|).
template <class T> T want_shift(T x, Kvr32u n, bool left) {
  using U = std::make_unsigned_t<T>;
  // D is the sample width in bits. Testing n against it first also keeps the 64-bit shifts below
  // defined, since n is then at most 31.
  constexpr Kvr32u D = 8 * sizeof(T);
  // Going through U stops a negative sample from sign-extending into the product, and the cast
  // back to U drops the bits above D: 129 by 3 is 1032, whose low 8 bits are 8.
  if (left) return n >= D ? T(0) : T(U(uint64_t(U(x)) * (uint64_t(1) << n)));
  if (std::is_unsigned_v<T>) return n >= D ? T(0) : T(uint64_t(x) / (uint64_t(1) << n));
  // Any count from 32 up already gives -1 or 0 for these sample sizes, so the cutoff does not
  // alter results; it keeps int64_t(1) << n in range for huge counts.
  if (n >= 40) return x < 0 ? T(-1) : T(0);
  const int64_t d = int64_t(1) << n, v = x;
  // C++ division truncates toward zero, so a negative quotient with a remainder must go down by
  // one to become the floor: -5 / 2 gives -2 remainder -1, hence -3. An exact case such as -128 /
  // 8 = -16 is left alone.
  int64_t q = v / d;
  if (v % d != 0 && v < 0) --q;
  return T(q);
}

// op: 1 for the left shifts.
template <class T> using Case = roitest::Const<T, Kvr32u>;
// Exactly one of c1 (a count by value) and n3 (a pointer to three counts) is set in each row, and
// the driver picks the call by testing c1. ch is the number of samples per pixel, alpha included.
template <class T> struct Kernel {
  const char* name;
  void (*c1)(const T*, int, T*, int, int, int, Kvr32u);
  void (*n3)(const T*, int, T*, int, int, int, const Kvr32u*);
  int ch;
  bool left;
};

// C1 rows fill the two by-value pointers and leave the array pointers null; C3 and AC4 rows do the
// reverse, and with_values and const_errors choose their branch from that. The last three columns
// are samples per pixel, samples compared, and op. AC4 has 4 and 3, so its fourth sample must come
// back unchanged.
const Case<Kvr8u> k8u[] = {
    {"kvriLShiftC_8u_C1R", kvriLShiftC_8u_C1R, kvriLShiftC_8u_C1IR, nullptr, nullptr, 1, 1, true},
    {"kvriLShiftC_8u_C3R", nullptr, nullptr, kvriLShiftC_8u_C3R, kvriLShiftC_8u_C3IR, 3, 3, true},
    {"kvriLShiftC_8u_AC4R", nullptr, nullptr, kvriLShiftC_8u_AC4R, kvriLShiftC_8u_AC4IR, 4, 3, true},
    {"kvriRShiftC_8u_C1R", kvriRShiftC_8u_C1R, kvriRShiftC_8u_C1IR, nullptr, nullptr, 1, 1, false},
    {"kvriRShiftC_8u_C3R", nullptr, nullptr, kvriRShiftC_8u_C3R, kvriRShiftC_8u_C3IR, 3, 3, false},
    {"kvriRShiftC_8u_AC4R", nullptr, nullptr, kvriRShiftC_8u_AC4R, kvriRShiftC_8u_AC4IR, 4, 3, false},
};
const Case<Kvr16u> k16u[] = {
    {"kvriLShiftC_16u_C1R", kvriLShiftC_16u_C1R, kvriLShiftC_16u_C1IR, nullptr, nullptr, 1, 1, true},
    {"kvriLShiftC_16u_C3R", nullptr, nullptr, kvriLShiftC_16u_C3R, kvriLShiftC_16u_C3IR, 3, 3, true},
    {"kvriLShiftC_16u_AC4R", nullptr, nullptr, kvriLShiftC_16u_AC4R, kvriLShiftC_16u_AC4IR, 4, 3, true},
    {"kvriRShiftC_16u_C1R", kvriRShiftC_16u_C1R, kvriRShiftC_16u_C1IR, nullptr, nullptr, 1, 1, false},
    {"kvriRShiftC_16u_C3R", nullptr, nullptr, kvriRShiftC_16u_C3R, kvriRShiftC_16u_C3IR, 3, 3, false},
    {"kvriRShiftC_16u_AC4R", nullptr, nullptr, kvriRShiftC_16u_AC4R, kvriRShiftC_16u_AC4IR, 4, 3, false},
};
const Case<Kvr32s> k32s[] = {
    {"kvriLShiftC_32s_C1R", kvriLShiftC_32s_C1R, kvriLShiftC_32s_C1IR, nullptr, nullptr, 1, 1, true},
    {"kvriLShiftC_32s_C3R", nullptr, nullptr, kvriLShiftC_32s_C3R, kvriLShiftC_32s_C3IR, 3, 3, true},
    {"kvriLShiftC_32s_AC4R", nullptr, nullptr, kvriLShiftC_32s_AC4R, kvriLShiftC_32s_AC4IR, 4, 3, true},
    {"kvriRShiftC_32s_C1R", kvriRShiftC_32s_C1R, kvriRShiftC_32s_C1IR, nullptr, nullptr, 1, 1, false},
    {"kvriRShiftC_32s_C3R", nullptr, nullptr, kvriRShiftC_32s_C3R, kvriRShiftC_32s_C3IR, 3, 3, false},
    {"kvriRShiftC_32s_AC4R", nullptr, nullptr, kvriRShiftC_32s_AC4R, kvriRShiftC_32s_AC4IR, 4, 3, false},
};
// The signed 8- and 16-bit tables hold right shifts only; among the signed types, just the 32-bit
// table has left shifts as well.
const Case<Kvr8s> k8s[] = {
    {"kvriRShiftC_8s_C1R", kvriRShiftC_8s_C1R, kvriRShiftC_8s_C1IR, nullptr, nullptr, 1, 1, false},
    {"kvriRShiftC_8s_C3R", nullptr, nullptr, kvriRShiftC_8s_C3R, kvriRShiftC_8s_C3IR, 3, 3, false},
    {"kvriRShiftC_8s_AC4R", nullptr, nullptr, kvriRShiftC_8s_AC4R, kvriRShiftC_8s_AC4IR, 4, 3, false},
};
const Case<Kvr16s> k16s[] = {
    {"kvriRShiftC_16s_C1R", kvriRShiftC_16s_C1R, kvriRShiftC_16s_C1IR, nullptr, nullptr, 1, 1, false},
    {"kvriRShiftC_16s_C3R", nullptr, nullptr, kvriRShiftC_16s_C3R, kvriRShiftC_16s_C3IR, 3, 3, false},
    {"kvriRShiftC_16s_AC4R", nullptr, nullptr, kvriRShiftC_16s_AC4R, kvriRShiftC_16s_AC4IR, 4, 3, false},
};
const Kernel<Kvr8u> kKernels8u[] = {
    {"ownpi_LShiftC_8u_C1R", kvr::ownpi_LShiftC_8u_C1R, nullptr, 1, true},
    {"ownpi_LShiftC_8u_AC4R", nullptr, kvr::ownpi_LShiftC_8u_AC4R, 4, true},
    {"ownpi_LShiftV_8u_C3R", nullptr, kvr::ownpi_LShiftV_8u_C3R, 3, true},
    {"ownpi_LShiftV_8u_AC4R", nullptr, kvr::ownpi_LShiftV_8u_AC4R, 4, true},
    {"ownpi_RShiftC_8u_C1R", kvr::ownpi_RShiftC_8u_C1R, nullptr, 1, false},
    {"ownpi_RShiftC_8u_AC4R", nullptr, kvr::ownpi_RShiftC_8u_AC4R, 4, false},
    {"ownpi_RShiftV_8u_C3R", nullptr, kvr::ownpi_RShiftV_8u_C3R, 3, false},
    {"ownpi_RShiftV_8u_AC4R", nullptr, kvr::ownpi_RShiftV_8u_AC4R, 4, false},
};
const Kernel<Kvr16u> kKernels16u[] = {
    {"ownpi_LShiftC_16u_C1R", kvr::ownpi_LShiftC_16u_C1R, nullptr, 1, true},
    {"ownpi_LShiftC_16u_AC4R", nullptr, kvr::ownpi_LShiftC_16u_AC4R, 4, true},
    {"ownpi_LShiftV_16u_C3R", nullptr, kvr::ownpi_LShiftV_16u_C3R, 3, true},
    {"ownpi_LShiftV_16u_AC4R", nullptr, kvr::ownpi_LShiftV_16u_AC4R, 4, true},
    {"ownpi_RShiftC_16u_C1R", kvr::ownpi_RShiftC_16u_C1R, nullptr, 1, false},
    {"ownpi_RShiftC_16u_AC4R", nullptr, kvr::ownpi_RShiftC_16u_AC4R, 4, false},
    {"ownpi_RShiftV_16u_C3R", nullptr, kvr::ownpi_RShiftV_16u_C3R, 3, false},
    {"ownpi_RShiftV_16u_AC4R", nullptr, kvr::ownpi_RShiftV_16u_AC4R, 4, false},
};
const Kernel<Kvr32s> kKernels32s[] = {
    {"ownpi_LShiftC_32s_C1R", kvr::ownpi_LShiftC_32s_C1R, nullptr, 1, true},
    {"ownpi_LShiftC_32s_AC4R", nullptr, kvr::ownpi_LShiftC_32s_AC4R, 4, true},
    {"ownpi_LShiftV_32s_C3R", nullptr, kvr::ownpi_LShiftV_32s_C3R, 3, true},
    {"ownpi_LShiftV_32s_AC4R", nullptr, kvr::ownpi_LShiftV_32s_AC4R, 4, true},
    {"ownpi_RShiftC_32s_C1R", kvr::ownpi_RShiftC_32s_C1R, nullptr, 1, false},
    {"ownpi_RShiftC_32s_AC4R", nullptr, kvr::ownpi_RShiftC_32s_AC4R, 4, false},
    {"ownpi_RShiftV_32s_C3R", nullptr, kvr::ownpi_RShiftV_32s_C3R, 3, false},
    {"ownpi_RShiftV_32s_AC4R", nullptr, kvr::ownpi_RShiftV_32s_AC4R, 4, false},
};
const Kernel<Kvr8s> kKernels8s[] = {
    {"ownpi_RShiftC_8s_C1R", kvr::ownpi_RShiftC_8s_C1R, nullptr, 1, false},
    {"ownpi_RShiftC_8s_AC4R", nullptr, kvr::ownpi_RShiftC_8s_AC4R, 4, false},
    {"ownpi_RShiftV_8s_C3R", nullptr, kvr::ownpi_RShiftV_8s_C3R, 3, false},
    {"ownpi_RShiftV_8s_AC4R", nullptr, kvr::ownpi_RShiftV_8s_AC4R, 4, false},
};
const Kernel<Kvr16s> kKernels16s[] = {
    {"ownpi_RShiftC_16s_C1R", kvr::ownpi_RShiftC_16s_C1R, nullptr, 1, false},
    {"ownpi_RShiftC_16s_AC4R", nullptr, kvr::ownpi_RShiftC_16s_AC4R, 4, false},
    {"ownpi_RShiftV_16s_C3R", nullptr, kvr::ownpi_RShiftV_16s_C3R, 3, false},
    {"ownpi_RShiftV_16s_AC4R", nullptr, kvr::ownpi_RShiftV_16s_AC4R, 4, false},
};

// Counts of every group: 0, 1, D - 1, D, 31, 32, 2^32 - 1 and a few between; three-count
// forms also get each of these three times and mixed triples (all clearing, one zero, the
// counts beyond 2^31).
template <class T> std::vector<Kvr32u> counts() {
  // Several counts are chosen to expose a count reduced modulo 32: 32, 2147483648 and 4000000000
  // would all become 0 and leave the sample unshifted. For 32-bit samples D - 1 and D repeat 31
  // and 32, which only runs those counts twice.
  constexpr Kvr32u D = 8 * sizeof(T);
  return {1, 0, D - 1, D, 31, 32, kMax, 3, D + 1, 2147483648u, 4000000000u};
}
template <class T> std::vector<std::vector<Kvr32u>> triples() {
  constexpr Kvr32u D = 8 * sizeof(T);
  // Different counts within one pixel show up a count applied to the wrong channel. The first
  // triple must stay first, because every_count gives index 0 the full set of widths.
  std::vector<std::vector<Kvr32u>> t = {{1, 40, kMax}, {0, D, 3}, {D, D + 1, kMax}, {D - 1, 0, 2}, {0, 8, 3}, {kMax, kMax, 0}};
  for (Kvr32u n : counts<T>()) t.push_back({n, n, n});
  return t;
}

// T and K are deduced from the table, so a new row is covered without further changes.
template <class T, size_t K> void every_count(const Case<T> (&cases)[K]) {
  for (const auto& cs : cases) {
    auto ref = [&](T x, Kvr32u n) { return want_shift(x, n, cs.op == 1); };
    if (cs.r1) {
      for (Kvr32u n : counts<T>()) {
        // with_values takes a pointer to the values and reads only element 0 when r1 is set, so
        // one element is enough here.
        const Kvr32u one[1] = {n};
        // Full runs 45 widths at 8 offsets, 360 geometries, against 12 for Quick; only an ordinary
        // shift and the count 32 get the long run.
        roitest::with_values(cs, one, ref, n == 1 || n == 32 ? Widths::Full : Widths::Quick);
      }
    } else {
      const auto all = triples<T>();
      // Two triples get the full widths: the mixed one at index 0 and {1, 1, 1}, the first that
      // counts contributes.
      for (size_t k = 0; k < all.size(); ++k)
        roitest::with_values(cs, all[k].data(), ref, k == 0 || all[k][0] == 1 ? Widths::Full : Widths::Quick);
    }
  }
}
TEST(Shift, EveryFormAndCountMatchesTheReference) {
  every_count(k8u);
  every_count(k8s);
  every_count(k16u);
  every_count(k16s);
  every_count(k32s);
}

// The kernels alone, with counts the exported functions never pass them (a one-count AC4 or
// C1 kernel given a clearing count, three equal counts to a three-count kernel): every count
// has its result.
template <class T, size_t K> void kernels_any_count(const Kernel<T> (&ks)[K]) {
  for (const auto& k : ks)
    for (Kvr32u n : counts<T>()) {
      const Kvr32u three[3] = {n, n, n};
      // Salt 1 is the one sweep uses to fill its first source image, so it has to match here.
      auto want = [&](int x, int y, int c) { return want_shift(val<T>(x, y, c, 1), n, k.left); };
      // The second argument limits the comparison to three samples, so for four-sample kernels
      // sweep requires alpha to stay as it was. Kernels return nothing, so the lambda reports
      // kvrStatusOk itself; sweep treats any other status as a failure.
      EXPECT_TRUE(roitest::sweep<T>(k.ch, 3 < k.ch ? 3 : k.ch, Into::D, [&](const T* a, int as, const T*, int, T* d, int ds,
                                                                              KvriSize r) {
        if (k.c1) k.c1(a, as, d, ds, r.width, r.height, n);
        else k.n3(a, as, d, ds, r.width, r.height, three);
        return kvrStatusOk;
      }, want, n == 1 ? Widths::Full : Widths::Quick)) << k.name << " count " << n;
    }
}
TEST(Shift, KernelsGiveTheResultOfEveryCount) {
  kernels_any_count(kKernels8u);
  kernels_any_count(kKernels8s);
  kernels_any_count(kKernels16u);
  kernels_any_count(kKernels16s);
  kernels_any_count(kKernels32s);
}

// Values worked by hand.
TEST(Shift, WorkedValues) {
  // in and want are int so that the same struct can carry both unsigned and signed 8-bit values.
  struct Fix { Kvr32u count; int in, want; };
  auto run8u = [](KvrStatus (*fn)(const Kvr8u*, int, Kvr32u, Kvr8u*, int, KvriSize), Fix f) {
    const Kvr8u s = Kvr8u(f.in);
    Kvr8u d = 0;
    EXPECT_EQ(fn(&s, 1, f.count, &d, 1, KvriSize{1, 1}), kvrStatusOk);
    return int(d);
  };
  // 255 by 3 is 2040 = 7 * 256 + 248, so 248 remains; 0x81 by 7 is 0x4080, so 0x80 remains. Bits
  // shifted out are lost, with no saturation.
  for (Fix f : {Fix{3, 255, 248}, Fix{3, 129, 8}, Fix{7, 0x81, 0x80}, Fix{8, 255, 0}}) EXPECT_EQ(run8u(kvriLShiftC_8u_C1R, f), f.want);
  EXPECT_EQ(run8u(kvriRShiftC_8u_C1R, Fix{3, 255, 31}), 31);
  // Covers rounding toward minus infinity (-5 by 1 is -3, not -2) and counts past the sample
  // width, where the sign fills the result. 4000000000 is a multiple of 32, so a count masked to
  // five bits would return -7 and 7 unchanged.
  for (Fix f : {Fix{3, -128, -16}, Fix{3, 127, 15}, Fix{3, -1, -1}, Fix{7, -128, -1}, Fix{7, 127, 0}, Fix{1, -128, -64},
                Fix{1, -5, -3}, Fix{1, 5, 2}, Fix{8, -1, -1}, Fix{31, -7, -1}, Fix{32, -7, -1}, Fix{4000000000u, -7, -1},
                Fix{4000000000u, 7, 0}}) {
    const Kvr8s s = Kvr8s(f.in);
    Kvr8s d = 0;
    EXPECT_EQ(kvriRShiftC_8s_C1R(&s, 1, f.count, &d, 1, KvriSize{1, 1}), kvrStatusOk);
    EXPECT_EQ(d, f.want) << f.in << " >> " << f.count;
  }
  // The top bit moves down to bit 0 with zeros behind it; a sign-filling shift would give 0xFFFF.
  // Steps are in bytes, hence 2 for a single 16-bit sample.
  Kvr16u u = 0x8000, du = 0;
  EXPECT_EQ(kvriRShiftC_16u_C1R(&u, 2, 15, &du, 2, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_EQ(du, 1);
  Kvr16s s16 = -32768, d16 = 0;
  EXPECT_EQ(kvriRShiftC_16s_C1R(&s16, 2, 1, &d16, 2, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_EQ(d16, -16384);
  // A left shift may move a bit into the sign: 2^30 by 1 becomes INT32_MIN. With count 31, only
  // the lowest bit of 3 survives, giving INT32_MIN again.
  Kvr32s s32[2] = {1 << 30, 3}, d32[2] = {};
  EXPECT_EQ(kvriLShiftC_32s_C1R(s32, 8, 1, d32, 8, KvriSize{2, 1}), kvrStatusOk);
  EXPECT_EQ(d32[0], INT32_MIN);
  EXPECT_EQ(kvriLShiftC_32s_C1R(s32, 8, 31, d32, 8, KvriSize{2, 1}), kvrStatusOk);
  EXPECT_EQ(d32[1], INT32_MIN);
  // Three counts (1, 40, 2^32 - 1) on the 8s pixel (-100, -100, 100): (-50, -1, 0), alpha kept.
  const Kvr32u n[3] = {1, 40, kMax};
  // 55 sits just past the three-sample destination pixel and catches a write beyond it; 77 is the
  // alpha that the later in-place AC4 call has to keep.
  Kvr8s px[4] = {-100, -100, 100, 77}, out[4] = {0, 0, 0, 55};
  EXPECT_EQ(kvriRShiftC_8s_C3R(px, 3, n, out, 3, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_EQ(out[0], -50);
  EXPECT_EQ(out[1], -1);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 55);
  EXPECT_EQ(kvriRShiftC_8s_AC4IR(n, px, 4, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_EQ(px[0], -50);
  EXPECT_EQ(px[1], -1);
  EXPECT_EQ(px[2], 0);
  EXPECT_EQ(px[3], 77);
  // Three counts (0, 8, 3) on the 8u pixel (200, 200, 200).
  const Kvr32u m[3] = {0, 8, 3};
  const Kvr8u p8[3] = {200, 200, 200};
  Kvr8u q8[3] = {};
  // 200 by 3 is 1600 = 6 * 256 + 64, so 64 is left; the count 8 clears its channel and 0 copies
  // it.
  EXPECT_EQ(kvriLShiftC_8u_C3R(p8, 3, m, q8, 3, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_EQ(q8[0], 200);
  EXPECT_EQ(q8[1], 0);
  EXPECT_EQ(q8[2], 64);
  EXPECT_EQ(kvriRShiftC_8u_C3R(p8, 3, m, q8, 3, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_EQ(q8[0], 200);
  EXPECT_EQ(q8[1], 0);
  EXPECT_EQ(q8[2], 25);
}

// Error tables: steps before size in every form; the count array is tested with the images.
TEST(Shift, ChecksPointersThenStepsThenSize) {
  // const_errors runs both the out-of-place and the in-place form of each row, and also fails if
  // an image was written during a rejected call.
  for (const auto& cs : k8u) roitest::const_errors(cs);
  for (const auto& cs : k8s) roitest::const_errors(cs);
  for (const auto& cs : k16u) roitest::const_errors(cs);
  for (const auto& cs : k16s) roitest::const_errors(cs);
  for (const auto& cs : k32s) roitest::const_errors(cs);
}

// The control word is set before the calls and compared after them, so a function that changes it
// and does not restore it fails. x87_usable covers the register state, which MMX code shares with
// the x87 unit. Sample values play no part here; only the statuses and the unit's state are
// checked.
TEST(Shift, LeavesTheFloatingPointUnitAsItWas) {
  kvrtest::WithCw cw(kvrtest::kCwPrec24);
  Image<Kvr8s> a(41, 2, 4, 2, 1), d(41, 2, 4, 6, 2);
  const Kvr32u n[3] = {3, 3, 3};
  EXPECT_EQ(kvriRShiftC_8s_AC4R(a.roi(), a.step(), n, d.roi(), d.step(), KvriSize{41, 2}), kvrStatusOk);
  EXPECT_EQ(kvriRShiftC_8s_C3R(a.roi(), a.step(), n, d.roi(), d.step(), KvriSize{41, 2}), kvrStatusOk);
  EXPECT_TRUE(roitest::x87_usable());
  EXPECT_TRUE(cw.unchanged());
}

}  // namespace
