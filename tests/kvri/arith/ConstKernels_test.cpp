// tests/kvri/arith/ConstKernels_test.cpp: the per-channel constant row kernels
// owni{AddC,SubC,MulC}_{8u,16s}[_I]_C3* and *_I_AC4* (kvri/arith/AddC.cpp, SubC.cpp, MulC.cpp):
// every kernel over every length 0..79 at every destination offset, sample by sample against
// the exact rule and against its one-channel twin run with each channel's constant, with the
// row and the pattern ending at guard pages.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kvri.h"
#include "kvrs/arith/addsub_kernels.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "support/guard.h"
#include "tests/common/sfs_ref.h"

using namespace kvrtest;

namespace {

// Checks kernels that add, subtract or multiply a row by a repeating pattern of per-channel
// constants, with the result scaled by 2^-sf, rounded and saturated. The two tables give each
// kernel a uniform call, and every_kernel walks a table: sfs_of picks scale factors from the
// variant declared here, periods and row_values supply the inputs, and check_row compares the
// output with exact plus ref_scale and with the one-channel twin. A second run against guard pages
// catches reads past the row or the pattern. Further tests pin down hand-worked results and the
// fourth channel of the AC4 kernels. The variants stand for sf 0, sf 1, larger positive sf,
// negative sf, and sf so negative that only the sign of the result matters.
enum class V { Plain, Half, Pos, Neg, Bound };

// One kernel behind a uniform call (in place: d holds the row, s is unused), with its
// operation ('A' x + c, 'S' x - c, 'M' x * c), pattern period, variant, the pattern entries its
// callers may rely on it reading at most, and the one-channel kernel of the same operation,
// form and variant (null where that one takes no constant).
template <class T> struct KCase {
  // Goes into every failure message, since the table loops give gtest no separate test per kernel.
  const char* name;
  // A plain function pointer is enough because the table lambdas capture nothing. The order is
  // source, pattern, destination, length in samples and scale argument; a wrapper drops what its
  // kernel does not take.
  void (*fn)(const T* s, const T* p, T* d, int n, int k);
  // Read by both exact and sfs_of. Each tests for 'A' and 'S' and treats anything else as a
  // product, so a mistyped letter would not be rejected but checked as a multiplication.
  char op;
  // Sample i is paired with constant i mod P, so with P 3 sample 7 uses entry 1 and with P 4 it
  // uses entry 3. The kernels take only the flat sample count, not a pixel count.
  int P;
  // Decides whether the destination must be preloaded with the source samples before the call.
  // Left false for an in-place kernel, it would make the kernel work on whatever the destination
  // buffer held.
  bool inplace;
  // Selects the scale factors in sfs_of, so it has to agree with the kernel named in fn: a V::Neg
  // kernel is handed k = -sf, a V::Pos kernel k = sf.
  V v;
  // Counted in pattern entries, not bytes, and independent of the row length. The tests build a
  // pattern of exactly this many entries, so a value smaller than what the kernel reads faults at
  // the guard page, while a value that is too large would let extra reads go unnoticed.
  int reach;
  // Takes one constant for the whole row instead of a pattern. It is called with s and d pointing
  // to the same buffer, which lets the in-place twins ignore s and still find their input.
  void (*twin)(const T* s, T c, T* d, int n, int k);
};

// Three operations, three forms (C3, in-place C3, in-place AC4) and five variants make 45 entries.
// The (void) casts silence unused-parameter warnings in the wrappers whose kernel takes no source
// or no scale. Among the Bound entries only SubC has a twin here; the AddC and MulC ones carry
// nullptr and are checked against the exact rule alone. The reach differs between variants of one
// form, from 15 to 38 for AC4, so a new entry needs its own figure rather than a neighbour's.
const KCase<Kvr8u> k8u[] = {
    {"owniAddC_8u_C3", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_C3(s, p, d, n); }, 'A', 3, false, V::Plain, 31,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u(s, c, d, n); }},
    {"owniAddC_8u_C3_1Sfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_C3_1Sfs(s, p, d, n); }, 'A', 3, false, V::Half, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_1Sfs(s, c, d, n); }},
    {"owniAddC_8u_C3_PosSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_C3_PosSfs(s, p, d, n, k); }, 'A', 3, false, V::Pos, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_PosSfs(s, c, d, n, k); }},
    {"owniAddC_8u_C3_NegSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_C3_NegSfs(s, p, d, n, k); }, 'A', 3, false, V::Neg, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_NegSfs(s, c, d, n, k); }},
    {"owniAddC_8u_C3_Bound", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_C3_Bound(s, p, d, n); }, 'A', 3, false, V::Bound, 30,
     nullptr},
    {"owniAddC_8u_I_C3", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_C3(p, d, n); }, 'A', 3, true, V::Plain, 31,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_I(c, d, n); }},
    {"owniAddC_8u_I_C3_1Sfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_C3_1Sfs(p, d, n); }, 'A', 3, true, V::Half, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_I_1Sfs(c, d, n); }},
    {"owniAddC_8u_I_C3_PosSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_C3_PosSfs(p, d, n, k); }, 'A', 3, true, V::Pos, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_I_PosSfs(c, d, n, k); }},
    {"owniAddC_8u_I_C3_NegSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_C3_NegSfs(p, d, n, k); }, 'A', 3, true, V::Neg, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_I_NegSfs(c, d, n, k); }},
    {"owniAddC_8u_I_C3_Bound", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_C3_Bound(p, d, n); }, 'A', 3, true, V::Bound, 30,
     nullptr},
    {"owniAddC_8u_I_AC4", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_AC4(p, d, n); }, 'A', 4, true, V::Plain, 38,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_I(c, d, n); }},
    {"owniAddC_8u_I_AC4_1Sfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_AC4_1Sfs(p, d, n); }, 'A', 4, true, V::Half, 15,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_I_1Sfs(c, d, n); }},
    {"owniAddC_8u_I_AC4_PosSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_AC4_PosSfs(p, d, n, k); }, 'A', 4, true, V::Pos, 15,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_I_PosSfs(c, d, n, k); }},
    {"owniAddC_8u_I_AC4_NegSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_AC4_NegSfs(p, d, n, k); }, 'A', 4, true, V::Neg, 22,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_8u_I_NegSfs(c, d, n, k); }},
    {"owniAddC_8u_I_AC4_Bound", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniAddC_8u_I_AC4_Bound(p, d, n); }, 'A', 4, true, V::Bound, 22,
     nullptr},
    {"owniSubC_8u_C3", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_C3(s, p, d, n); }, 'S', 3, false, V::Plain, 31,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u(s, c, d, n); }},
    {"owniSubC_8u_C3_1Sfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_C3_1Sfs(s, p, d, n); }, 'S', 3, false, V::Half, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_1Sfs(s, c, d, n); }},
    {"owniSubC_8u_C3_PosSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_C3_PosSfs(s, p, d, n, k); }, 'S', 3, false, V::Pos, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_PosSfs(s, c, d, n, k); }},
    {"owniSubC_8u_C3_NegSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_C3_NegSfs(s, p, d, n, k); }, 'S', 3, false, V::Neg, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_NegSfs(s, c, d, n, k); }},
    {"owniSubC_8u_C3_Bound", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_C3_Bound(s, p, d, n); }, 'S', 3, false, V::Bound, 31,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_Bound(s, c, d, n); }},
    {"owniSubC_8u_I_C3", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_C3(p, d, n); }, 'S', 3, true, V::Plain, 31,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I(c, d, n); }},
    {"owniSubC_8u_I_C3_1Sfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_C3_1Sfs(p, d, n); }, 'S', 3, true, V::Half, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I_1Sfs(c, d, n); }},
    {"owniSubC_8u_I_C3_PosSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_C3_PosSfs(p, d, n, k); }, 'S', 3, true, V::Pos, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I_PosSfs(c, d, n, k); }},
    {"owniSubC_8u_I_C3_NegSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_C3_NegSfs(p, d, n, k); }, 'S', 3, true, V::Neg, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I_NegSfs(c, d, n, k); }},
    {"owniSubC_8u_I_C3_Bound", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_C3_Bound(p, d, n); }, 'S', 3, true, V::Bound, 31,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I_Bound(c, d, n); }},
    {"owniSubC_8u_I_AC4", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_AC4(p, d, n); }, 'S', 4, true, V::Plain, 38,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I(c, d, n); }},
    {"owniSubC_8u_I_AC4_1Sfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_AC4_1Sfs(p, d, n); }, 'S', 4, true, V::Half, 15,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I_1Sfs(c, d, n); }},
    {"owniSubC_8u_I_AC4_PosSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_AC4_PosSfs(p, d, n, k); }, 'S', 4, true, V::Pos, 15,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I_PosSfs(c, d, n, k); }},
    {"owniSubC_8u_I_AC4_NegSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_AC4_NegSfs(p, d, n, k); }, 'S', 4, true, V::Neg, 22,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I_NegSfs(c, d, n, k); }},
    {"owniSubC_8u_I_AC4_Bound", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniSubC_8u_I_AC4_Bound(p, d, n); }, 'S', 4, true, V::Bound, 38,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_8u_I_Bound(c, d, n); }},
    {"owniMulC_8u_C3", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_C3(s, p, d, n); }, 'M', 3, false, V::Plain, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u(s, c, d, n); }},
    {"owniMulC_8u_C3_1Sfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_C3_1Sfs(s, p, d, n); }, 'M', 3, false, V::Half, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_1Sfs(s, c, d, n); }},
    {"owniMulC_8u_C3_PosSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_C3_PosSfs(s, p, d, n, k); }, 'M', 3, false, V::Pos, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_PosSfs(s, c, d, n, k); }},
    {"owniMulC_8u_C3_NegSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_C3_NegSfs(s, p, d, n, k); }, 'M', 3, false, V::Neg, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_NegSfs(s, c, d, n, k); }},
    {"owniMulC_8u_C3_Bound", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_C3_Bound(s, p, d, n); }, 'M', 3, false, V::Bound, 30,
     nullptr},
    {"owniMulC_8u_I_C3", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_C3(p, d, n); }, 'M', 3, true, V::Plain, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_I(c, d, n); }},
    {"owniMulC_8u_I_C3_1Sfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_C3_1Sfs(p, d, n); }, 'M', 3, true, V::Half, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_I_1Sfs(c, d, n); }},
    {"owniMulC_8u_I_C3_PosSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_C3_PosSfs(p, d, n, k); }, 'M', 3, true, V::Pos, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_I_PosSfs(c, d, n, k); }},
    {"owniMulC_8u_I_C3_NegSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_C3_NegSfs(p, d, n, k); }, 'M', 3, true, V::Neg, 30,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_I_NegSfs(c, d, n, k); }},
    {"owniMulC_8u_I_C3_Bound", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_C3_Bound(p, d, n); }, 'M', 3, true, V::Bound, 30,
     nullptr},
    {"owniMulC_8u_I_AC4", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_AC4(p, d, n); }, 'M', 4, true, V::Plain, 22,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_I(c, d, n); }},
    {"owniMulC_8u_I_AC4_1Sfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_AC4_1Sfs(p, d, n); }, 'M', 4, true, V::Half, 15,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_I_1Sfs(c, d, n); }},
    {"owniMulC_8u_I_AC4_PosSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_AC4_PosSfs(p, d, n, k); }, 'M', 4, true, V::Pos, 15,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_I_PosSfs(c, d, n, k); }},
    {"owniMulC_8u_I_AC4_NegSfs", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_AC4_NegSfs(p, d, n, k); }, 'M', 4, true, V::Neg, 22,
     [](const Kvr8u* s, Kvr8u c, Kvr8u* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_8u_I_NegSfs(c, d, n, k); }},
    {"owniMulC_8u_I_AC4_Bound", [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; owniMulC_8u_I_AC4_Bound(p, d, n); }, 'M', 4, true, V::Bound, 22,
     nullptr},
};
// The same 45 combinations for 16-bit samples, but here every entry has a twin, the Bound ones
// included, because the sign of a signed result still depends on the constant. The reach runs from
// 7 to 18 entries, roughly half of the 8-bit figures, as each entry is two bytes wide.
const KCase<Kvr16s> k16s[] = {
    {"owniAddC_16s_C3", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_C3(s, p, d, n); }, 'A', 3, false, V::Plain, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s(s, c, d, n); }},
    {"owniAddC_16s_C3_1Sfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_C3_1Sfs(s, p, d, n); }, 'A', 3, false, V::Half, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_1Sfs(s, c, d, n); }},
    {"owniAddC_16s_C3_PosSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_C3_PosSfs(s, p, d, n, k); }, 'A', 3, false, V::Pos, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_PosSfs(s, c, d, n, k); }},
    {"owniAddC_16s_C3_NegSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_C3_NegSfs(s, p, d, n, k); }, 'A', 3, false, V::Neg, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_NegSfs(s, c, d, n, k); }},
    {"owniAddC_16s_C3_Bound", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_C3_Bound(s, p, d, n); }, 'A', 3, false, V::Bound, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_Bound(s, c, d, n); }},
    {"owniAddC_16s_I_C3", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_C3(p, d, n); }, 'A', 3, true, V::Plain, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I(c, d, n); }},
    {"owniAddC_16s_I_C3_1Sfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_C3_1Sfs(p, d, n); }, 'A', 3, true, V::Half, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I_1Sfs(c, d, n); }},
    {"owniAddC_16s_I_C3_PosSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_C3_PosSfs(p, d, n, k); }, 'A', 3, true, V::Pos, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I_PosSfs(c, d, n, k); }},
    {"owniAddC_16s_I_C3_NegSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_C3_NegSfs(p, d, n, k); }, 'A', 3, true, V::Neg, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I_NegSfs(c, d, n, k); }},
    {"owniAddC_16s_I_C3_Bound", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_C3_Bound(p, d, n); }, 'A', 3, true, V::Bound, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I_Bound(c, d, n); }},
    {"owniAddC_16s_I_AC4", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_AC4(p, d, n); }, 'A', 4, true, V::Plain, 18,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I(c, d, n); }},
    {"owniAddC_16s_I_AC4_1Sfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_AC4_1Sfs(p, d, n); }, 'A', 4, true, V::Half, 7,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I_1Sfs(c, d, n); }},
    {"owniAddC_16s_I_AC4_PosSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_AC4_PosSfs(p, d, n, k); }, 'A', 4, true, V::Pos, 7,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I_PosSfs(c, d, n, k); }},
    {"owniAddC_16s_I_AC4_NegSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_AC4_NegSfs(p, d, n, k); }, 'A', 4, true, V::Neg, 10,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I_NegSfs(c, d, n, k); }},
    {"owniAddC_16s_I_AC4_Bound", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniAddC_16s_I_AC4_Bound(p, d, n); }, 'A', 4, true, V::Bound, 10,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsAddC_16s_I_Bound(c, d, n); }},
    {"owniSubC_16s_C3", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_C3(s, p, d, n); }, 'S', 3, false, V::Plain, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s(s, c, d, n); }},
    {"owniSubC_16s_C3_1Sfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_C3_1Sfs(s, p, d, n); }, 'S', 3, false, V::Half, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_1Sfs(s, c, d, n); }},
    {"owniSubC_16s_C3_PosSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_C3_PosSfs(s, p, d, n, k); }, 'S', 3, false, V::Pos, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_PosSfs(s, c, d, n, k); }},
    {"owniSubC_16s_C3_NegSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_C3_NegSfs(s, p, d, n, k); }, 'S', 3, false, V::Neg, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_NegSfs(s, c, d, n, k); }},
    {"owniSubC_16s_C3_Bound", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_C3_Bound(s, p, d, n); }, 'S', 3, false, V::Bound, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_Bound(s, c, d, n); }},
    {"owniSubC_16s_I_C3", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_C3(p, d, n); }, 'S', 3, true, V::Plain, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I(c, d, n); }},
    {"owniSubC_16s_I_C3_1Sfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_C3_1Sfs(p, d, n); }, 'S', 3, true, V::Half, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I_1Sfs(c, d, n); }},
    {"owniSubC_16s_I_C3_PosSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_C3_PosSfs(p, d, n, k); }, 'S', 3, true, V::Pos, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I_PosSfs(c, d, n, k); }},
    {"owniSubC_16s_I_C3_NegSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_C3_NegSfs(p, d, n, k); }, 'S', 3, true, V::Neg, 14,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I_NegSfs(c, d, n, k); }},
    {"owniSubC_16s_I_C3_Bound", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_C3_Bound(p, d, n); }, 'S', 3, true, V::Bound, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I_Bound(c, d, n); }},
    {"owniSubC_16s_I_AC4", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_AC4(p, d, n); }, 'S', 4, true, V::Plain, 18,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I(c, d, n); }},
    {"owniSubC_16s_I_AC4_1Sfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_AC4_1Sfs(p, d, n); }, 'S', 4, true, V::Half, 7,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I_1Sfs(c, d, n); }},
    {"owniSubC_16s_I_AC4_PosSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_AC4_PosSfs(p, d, n, k); }, 'S', 4, true, V::Pos, 7,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I_PosSfs(c, d, n, k); }},
    {"owniSubC_16s_I_AC4_NegSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_AC4_NegSfs(p, d, n, k); }, 'S', 4, true, V::Neg, 10,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I_NegSfs(c, d, n, k); }},
    {"owniSubC_16s_I_AC4_Bound", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniSubC_16s_I_AC4_Bound(p, d, n); }, 'S', 4, true, V::Bound, 10,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsSubC_16s_I_Bound(c, d, n); }},
    {"owniMulC_16s_C3", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_C3(s, p, d, n); }, 'M', 3, false, V::Plain, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s(s, c, d, n); }},
    {"owniMulC_16s_C3_1Sfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_C3_1Sfs(s, p, d, n); }, 'M', 3, false, V::Half, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_1Sfs(s, c, d, n); }},
    {"owniMulC_16s_C3_PosSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_C3_PosSfs(s, p, d, n, k); }, 'M', 3, false, V::Pos, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_PosSfs(s, c, d, n, k); }},
    {"owniMulC_16s_C3_NegSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_C3_NegSfs(s, p, d, n, k); }, 'M', 3, false, V::Neg, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_NegSfs(s, c, d, n, k); }},
    {"owniMulC_16s_C3_Bound", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_C3_Bound(s, p, d, n); }, 'M', 3, false, V::Bound, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_Bound(s, c, d, n); }},
    {"owniMulC_16s_I_C3", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_C3(p, d, n); }, 'M', 3, true, V::Plain, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I(c, d, n); }},
    {"owniMulC_16s_I_C3_1Sfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_C3_1Sfs(p, d, n); }, 'M', 3, true, V::Half, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I_1Sfs(c, d, n); }},
    {"owniMulC_16s_I_C3_PosSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_C3_PosSfs(p, d, n, k); }, 'M', 3, true, V::Pos, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I_PosSfs(c, d, n, k); }},
    {"owniMulC_16s_I_C3_NegSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_C3_NegSfs(p, d, n, k); }, 'M', 3, true, V::Neg, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I_NegSfs(c, d, n, k); }},
    {"owniMulC_16s_I_C3_Bound", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_C3_Bound(p, d, n); }, 'M', 3, true, V::Bound, 15,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I_Bound(c, d, n); }},
    {"owniMulC_16s_I_AC4", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_AC4(p, d, n); }, 'M', 4, true, V::Plain, 18,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I(c, d, n); }},
    {"owniMulC_16s_I_AC4_1Sfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_AC4_1Sfs(p, d, n); }, 'M', 4, true, V::Half, 7,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I_1Sfs(c, d, n); }},
    {"owniMulC_16s_I_AC4_PosSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_AC4_PosSfs(p, d, n, k); }, 'M', 4, true, V::Pos, 7,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I_PosSfs(c, d, n, k); }},
    {"owniMulC_16s_I_AC4_NegSfs", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_AC4_NegSfs(p, d, n, k); }, 'M', 4, true, V::Neg, 10,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I_NegSfs(c, d, n, k); }},
    {"owniMulC_16s_I_AC4_Bound", [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; owniMulC_16s_I_AC4_Bound(p, d, n); }, 'M', 4, true, V::Bound, 10,
     [](const Kvr16s* s, Kvr16s c, Kvr16s* d, int n, int k) { (void)s; (void)k; kvr::ownsMulC_16s_I_Bound(c, d, n); }},
};

// The scale factors of a variant for an operation and type: both ends of its range and one
// inside; k is what the kernel takes (sf, or n = -sf).
struct Sf { int sf, k; };
// Returns the pairs to run for one kernel: sf goes to the reference, k to the kernel. For an 8-bit
// AddC the variants give sf 0; 1; 2, 4, 9; -1, -3, -7; and -8, -200, in the order of the enum.
std::vector<Sf> sfs_of(V v, char op, bool is8u) {
  // The largest sf at which some input still rounds to a non-zero result. For 8-bit sums the
  // maximum is 510: 510 / 512 rounds to 1, while 510 / 1024 rounds to 0. For 8-bit differences 255
  // / 256 gives 1, for 8-bit products 65025 / 65536 gives 1, and for 16-bit products 2^30 / 2^30
  // is exactly 1, whereas 2^30 / 2^31 is a tie that goes to the even 0.
  const int top = op == 'A' ? (is8u ? 9 : 16) : op == 'S' ? (is8u ? 8 : 16) : (is8u ? 16 : 30);
  // The most negative sf handled by the NegSfs kernels; one step further belongs to the Bound
  // kernels. For 8 bits, 1 * 2^7 = 128 still fits, but 1 * 2^8 = 256 does not, so from -8 on any
  // positive result becomes 255.
  const int low = is8u ? -7 : (op == 'M' ? -14 : -15);
  switch (v) {
    // The plain kernels take no scale argument, so the k of 0 is dropped by their wrappers.
    case V::Plain: return {{0, 0}};
    // The 1Sfs kernels have the halving built in; k is filled in for uniformity and ignored, and
    // only the reference uses the 1.
    case V::Half: return {{1, 1}};
    // The range starts at 2 because sf 1 has its own kernels. The middle value is top / 2, for
    // example 4 for an 8-bit AddC and 15 for a 16-bit MulC.
    case V::Pos: return {{2, 2}, {top / 2, top / 2}, {top, top}};
    // The kernel receives the positive shift count, hence the minus signs. Integer division
    // truncates toward zero, so low -7 gives the middle pair {-3, 3} and low -15 gives {-7, 7}.
    case V::Neg: return {{-1, 1}, {low / 2, -(low / 2)}, {low, -low}};
    // Reached by V::Bound. The kernel takes no scale, so both entries run the same call; what
    // changes is the reference, which has to give the same saturated row at the first factor of
    // the range and at one far beyond it.
    default: return {{low - 1, 0}, {-200, 0}};  // every non-zero result saturates
  }
}

// Computes the unscaled result with nothing lost, so that rounding and saturation happen once, in
// ref_scale. The 64-bit type holds the negative differences of unsigned samples (0 - 255 = -255)
// as well as the largest 16-bit product, 2^30.
template <class T> int64_t exact(char op, int64_t x, int64_t c) {
  return op == 'A' ? x + c : op == 'S' ? x - c : x * c;
}

// Constant periods: zeros beside non-zeros, the type's extremes, ones (MulC neutral) and a
// random set per case.
template <class T> std::vector<std::vector<T>> periods(uint32_t seed) {
  // The generator is seeded from the argument alone, so a given seed reproduces the same constants
  // on every run.
  std::mt19937 g(seed);
  std::vector<std::vector<T>> v;
  // The sample size tells the two types apart: the 16-bit sets contain negative and large
  // constants that an 8-bit unsigned sample cannot hold.
  if constexpr (sizeof(T) == 1) {
    // Each set has four entries so that it serves both pattern periods. A three-channel kernel
    // uses only the first three, so {0, 5, 0, 1} acts as 0, 5, 0 there and the 1 reaches only the
    // AC4 kernels. The first set matters most, as the guard-page runs use it alone.
    v = {{0, 5, 0, 1}, {255, 1, 128, 0}, {200, 100, 3, 7}};
    // Each cast keeps the low bits of a 32-bit draw. Elements of a braced list are evaluated from
    // left to right, so the order of the draws is fixed and the set depends only on the seed.
    v.push_back({T(g()), T(g()), T(g()), T(g())});
  } else {
    // Here a zero sits in channel 1 for both periods, and in channel 3 for the four-channel
    // kernels. The set with -32768 and 32767 pushes sums, differences and products past the 16-bit
    // range, so saturation is reached at both ends.
    v = {{5, 0, 7, 0}, {T(-32768), 32767, -1, 1}, {0, -5, 300, -300}};
    v.push_back({T(g()), T(g()), T(g()), T(g())});
  }
  return v;
}

// Source rows: random samples with the extremes, 0 and +-1 mixed in.
template <class T> std::vector<T> row_values(int n, uint32_t seed) { return test_values<T>(size_t(n), seed); }

// check_row: one call at the given destination and source byte offsets; every sample against
// the rule and the twin, the bytes around the destination and the source untouched.
template <class T>
std::string check_row(const KCase<T>& kc, const std::vector<T>& src, const std::vector<T>& per, int len, Sf sf,
                      size_t od, size_t os) {
  // The two rows get separate offsets, so a kernel that aligns itself to the destination still
  // meets a source with a different alignment. The constructor takes the length first and the
  // offset second.
  Canary<T> s(size_t(len), os), d(size_t(len), od);
  // The source vector may be longer than the row; only its first len samples take part. It must
  // hold at least len samples, which every_kernel guarantees by building it for the maximum
  // length.
  std::memcpy(s.data(), src.data(), size_t(len) * sizeof(T));
  // An in-place kernel reads its input from the destination. For the others the destination is
  // left as constructed, so a sample the kernel forgets to write is compared as it stands and not
  // as a copy of the input.
  if (kc.inplace) std::memcpy(d.data(), src.data(), size_t(len) * sizeof(T));
  // Exactly as many entries as the kernel may read, repeating the period: with P 3 and a reach of
  // 31, entry 30 is per[0] again. An overrun of this vector is not trapped here; the guard-page
  // run in every_kernel is what detects it.
  std::vector<T> pattern(size_t(kc.reach));
  for (int i = 0; i < kc.reach; ++i) pattern[size_t(i)] = per[size_t(i % kc.P)];
  kc.fn(s.data(), pattern.data(), d.data(), len, sf.k);
  // The twin over the whole row once per channel constant: sample i must equal the twin's
  // sample i for the constant of channel i mod P.
  std::vector<std::vector<T>> twin(size_t(kc.P));
  // Without a twin, or for an empty row, the inner vectors stay empty. That is harmless because
  // the comparison below tests kc.twin before it indexes them, and does not run at all when len is
  // 0.
  if (kc.twin && len > 0)
    for (int j = 0; j < kc.P; ++j) {
      // A fresh copy for each channel, since the twin overwrites its input and the next constant
      // must start from the original samples.
      twin[size_t(j)] = src;
      T* t = twin[size_t(j)].data();
      // Same length and same scale argument as the kernel under test, over all samples and not
      // only those of channel j. Only every P-th result is used later: with P 3, sample 7 is
      // looked up in twin[1][7].
      kc.twin(t, per[size_t(j)], t, len, sf.k);
    }
  for (int i = 0; i < len; ++i) {
    T got;
    // Copied out bytewise because the destination sits at an arbitrary byte offset, where a 16-bit
    // load through a T pointer could be misaligned.
    std::memcpy(&got, d.data() + i, sizeof(T));
    const T c = per[size_t(i % kc.P)];
    // The expected value comes from the untouched source vector, not from the buffers handed to
    // the kernel, so it also holds for in-place kernels that have overwritten their input. For a
    // halving AddC with 254 and 255 it is 509 / 2 = 254.5, which rounds to the even 254.
    const T want = ref_scale<T>(exact<T>(kc.op, src[size_t(i)], c), sf.sf);
    // Stops at the first sample that differs from either reference. The message prints only the
    // value from the rule, so a report whose two numbers are equal means that the twin disagreed.
    if (got != want || (kc.twin && got != twin[size_t(i % kc.P)][size_t(i)]))
      return std::string(kc.name) + " sf " + std::to_string(sf.sf) + " len " + std::to_string(len) + " offset " +
             std::to_string(od) + ": sample " + std::to_string(i) + " (" + std::to_string(+src[size_t(i)]) + " with " +
             std::to_string(+c) + ") is " + std::to_string(+got) + ", want " + std::to_string(+want);
  }
  // Checked after the samples, so a kernel that both miscomputes and overruns is reported for the
  // wrong sample first.
  if (!d.intact()) return std::string(kc.name) + " wrote outside its row, len " + std::to_string(len);
  // Looks at the bytes around the source as well as at the samples. For in-place kernels the
  // source buffer is not passed on by the wrapper, so this can only fail for the out-of-place
  // forms.
  if (!s.intact() || std::memcmp(s.data(), src.data(), size_t(len) * sizeof(T)) != 0)
    return std::string(kc.name) + " changed its source";
  // An empty string means success; the caller asserts on that. Returning text instead of asserting
  // here is needed because gtest's ASSERT macros work only in functions returning void.
  return {};
}

// The array length is deduced, so a new table entry is covered without any change here. For each
// scale factor this makes 4 constant sets * 80 lengths * 8 offsets = 2560 calls of check_row, plus
// 80 guard-page runs. The first failed ASSERT leaves the function, so the remaining kernels of
// that table are not run.
template <class T, size_t K> void every_kernel(const KCase<T> (&cases)[K]) {
  // Lengths count samples, not pixels, so most rows end in the middle of a pixel and the tail code
  // has to stop at any channel. The maximum itself leaves one sample over for three channels and
  // three for four.
  constexpr int kMaxLen = 79;
  // One counter feeds all the random data: the first factor uses 1 for its constants and 2 to 5
  // for its four rows, the next one starts at 6. Runs are repeatable, but adding or moving a table
  // entry shifts the seeds of all entries after it.
  uint32_t seed = 1;
  for (const auto& kc : cases)
    for (const Sf sf : sfs_of(kc.v, kc.op, sizeof(T) == 1)) {
      // Drawn again for each scale factor, so the fourth, random set differs from one factor to
      // the next while the first three stay fixed.
      const auto pers = periods<T>(seed++);
      for (size_t pi = 0; pi < pers.size(); ++pi) {
        const auto& per = pers[pi];
        // Built once at full length; each shorter row is a prefix of it, so neighbouring lengths
        // work on the same leading samples.
        const std::vector<T> src = row_values<T>(kMaxLen, seed++);
        for (int len = 0; len <= kMaxLen; ++len) {
          // Eight consecutive byte offsets include odd ones for 16-bit samples, where no number of
          // whole samples can bring the destination to an aligned address.
          for (size_t od = 0; od < 8; ++od) {
            // The source offset runs three ahead of the destination, modulo 8: destination 0 goes
            // with source 3, destination 6 with source 1. The two are therefore never equal, and
            // each source offset is used once as well.
            const std::string e = check_row(kc, src, per, len, sf, od, (od + 3) % 8);
            ASSERT_TRUE(e.empty()) << e;
          }
          // One guard-page run per length and scale factor is made, with the first constant set
          // only. The continue skips just this part; the offset loop above has already run for the
          // other sets.
          if (pi != 0) continue;
          // Row, destination and a pattern of exactly the kernel's reach each end at a guard
          // page: reading one element or entry too many faults.
          Guarded<T> gs{size_t(len)}, gd{size_t(len)}, gp{size_t(kc.reach)};
          // Since each buffer ends at its guard page, its start moves with the length, and a row
          // of length 0 begins right at the page: a kernel that touches even one sample of an
          // empty row faults.
          std::memcpy(gs.data(), src.data(), size_t(len) * sizeof(T));
          if (kc.inplace) std::memcpy(gd.data(), src.data(), size_t(len) * sizeof(T));
          for (int i = 0; i < kc.reach; ++i) gp[size_t(i)] = per[size_t(i % kc.P)];
          // An access past one of the ends shows up as a memory fault, not as a gtest message, so
          // the kernel and length are not named. In the samples below only the rule is compared,
          // as the twin was already covered by check_row.
          kc.fn(gs.data(), gp.data(), gd.data(), len, sf.k);
          for (int i = 0; i < len; ++i)
            ASSERT_EQ(+gd[size_t(i)], +ref_scale<T>(exact<T>(kc.op, src[size_t(i)], per[size_t(i % kc.P)]), sf.sf))
                << kc.name << " at a guard page, len " << len << " sample " << i;
        }
      }
    }
}

// The element type comes from the table, which makes every_kernel choose the 8-bit scale ranges
// and constant sets.
TEST(ConstKernels, EveryKernelMatchesTheRuleAndItsOneChannelTwin8u) { every_kernel(k8u); }
// With 16-bit samples the scale ranges reach up to 30 for MulC, and negative results take part in
// rounding and saturation.
TEST(ConstKernels, EveryKernelMatchesTheRuleAndItsOneChannelTwin16s) { every_kernel(k16s); }

// Values from the kernels' own edge lists, through the C3 and AC4 kernels (bulk and tail
// alike: the row is long enough for both and every sample holds the same case).
TEST(ConstKernels, WorkedValues) {
  // One case: a row filled with x, a pattern filled with c, and the single value expected in every
  // sample. k is the shift count for the PosSfs and NegSfs kernels and 0 where the kernel takes
  // none.
  struct W8 {
    void (*fn)(const Kvr8u*, const Kvr8u*, Kvr8u*, int, int);
    Kvr8u x, c;
    int k;
    Kvr8u want;
  };
// Wraps a call written in terms of s, p, d, n and k into a lambda without captures, which converts
// to the function pointer in the table. The commas inside the call's own parentheses do not split
// the macro argument.
#define F8(call) [](const Kvr8u* s, const Kvr8u* p, Kvr8u* d, int n, int k) { (void)s; (void)k; call; }
  // Ties go to the even neighbour: 509 / 2 = 254.5 gives 254, but 255 / 2 = 127.5 gives 128 and 7
  // / 2 = 3.5 gives 4. The products 151 * 217 = 32767 and 145 * 226 = 32770 lie on either side of
  // 32768, half of 2^16, and so give 0 and 1. With a negative sf, (127 + 1) * 2 = 256 saturates to
  // 255. The Bound kernels keep only the sign: 6 - 5 gives 255, while 5 - 5 and 4 - 5 both give 0.
  const W8 w8[] = {
      {F8(owniAddC_8u_C3(s, p, d, n)), 200, 100, 0, 255},
      {F8(owniAddC_8u_C3_1Sfs(s, p, d, n)), 254, 255, 0, 254},  // 509 / 2
      {F8(owniAddC_8u_C3_PosSfs(s, p, d, n, k)), 255, 0, 9, 0},
      {F8(owniAddC_8u_C3_PosSfs(s, p, d, n, k)), 255, 2, 9, 1},  // 257 / 512
      {F8(owniAddC_8u_C3_NegSfs(s, p, d, n, k)), 1, 0, 7, 128},
      {F8(owniAddC_8u_C3_NegSfs(s, p, d, n, k)), 127, 1, 1, 255},
      {F8(owniAddC_8u_C3_Bound(s, p, d, n)), 0, 5, 0, 255},
      {F8(owniAddC_8u_C3_Bound(s, p, d, n)), 0, 0, 0, 0},
      {F8(owniMulC_8u_C3(s, p, d, n)), 255, 255, 0, 255},  // 65025 saturates, not 0
      {F8(owniMulC_8u_C3_PosSfs(s, p, d, n, k)), 151, 217, 16, 0},  // 32767
      {F8(owniMulC_8u_C3_PosSfs(s, p, d, n, k)), 145, 226, 16, 1},  // 32770
      {F8(owniMulC_8u_C3_PosSfs(s, p, d, n, k)), 255, 255, 16, 1},
      {F8(owniMulC_8u_C3_NegSfs(s, p, d, n, k)), 1, 2, 7, 255},
      {F8(owniMulC_8u_I_AC4_1Sfs(p, d, n)), 7, 1, 0, 4},
      {F8(owniSubC_8u_C3(s, p, d, n)), 0, 255, 0, 0},
      {F8(owniSubC_8u_C3_1Sfs(s, p, d, n)), 255, 0, 0, 128},
      {F8(owniSubC_8u_C3_PosSfs(s, p, d, n, k)), 129, 0, 8, 1},
      {F8(owniSubC_8u_C3_Bound(s, p, d, n)), 6, 5, 0, 255},
      {F8(owniSubC_8u_C3_Bound(s, p, d, n)), 5, 5, 0, 0},
      {F8(owniSubC_8u_I_AC4_Bound(p, d, n)), 4, 5, 0, 0},
  };
#undef F8
  for (const auto& t : w8) {
    // 96 samples are whole pixels for three and for four channels. The 38 pattern entries match
    // the largest reach in k8u, so one size suits every kernel listed; as all entries are equal,
    // the period does not matter.
    std::vector<Kvr8u> row(96, t.x), pat(38, t.c);
    // The row serves as both source and destination, so one call shape fits the in-place wrappers,
    // which use d, and the others, which here run with s equal to d.
    t.fn(row.data(), pat.data(), row.data(), int(row.size()), t.k);
    // The unary plus promotes the 8-bit values to int, so that a failure prints numbers and not
    // characters.
    for (Kvr8u v : row) ASSERT_EQ(+v, +t.want) << +t.x << " " << +t.c << " k " << t.k;
  }
  // The same layout for signed 16-bit samples, where the expected value can be either limit of the
  // type.
  struct W16 {
    void (*fn)(const Kvr16s*, const Kvr16s*, Kvr16s*, int, int);
    Kvr16s x, c;
    int k;
    Kvr16s want;
  };
#define F16(call) [](const Kvr16s* s, const Kvr16s* p, Kvr16s* d, int n, int k) { (void)s; (void)k; call; }
  // Signed ties also go to even: -3 / 2 = -1.5 gives -2, and 2^29 / 2^30 = 0.5 gives 0, while
  // -24576 * -32768 / 2^30 = 0.75 gives 1. Rounding comes before clamping: 65535 / 2 = 32767.5
  // becomes 32768 and then 32767. Upscaling may land exactly on the lower limit, as with -2 * 2^14
  // = -32768. The Bound kernels have three outcomes: 3 - 5 gives -32768, 7 - 7 gives 0 and -5 * -3
  // gives 32767.
  const W16 w16[] = {
      {F16(owniAddC_16s_C3(s, p, d, n)), 32767, 1, 0, 32767},
      {F16(owniAddC_16s_C3_1Sfs(s, p, d, n)), -3, 0, 0, -2},
      {F16(owniAddC_16s_C3_1Sfs(s, p, d, n)), -32768, -32768, 0, -32768},
      {F16(owniAddC_16s_C3_PosSfs(s, p, d, n, k)), 32767, 2, 16, 1},  // 32769
      {F16(owniAddC_16s_C3_PosSfs(s, p, d, n, k)), -32768, -1, 16, -1},
      {F16(owniAddC_16s_C3_NegSfs(s, p, d, n, k)), 16383, 1, 1, 32767},
      {F16(owniAddC_16s_C3_Bound(s, p, d, n)), 3, -5, 0, -32768},
      {F16(owniAddC_16s_C3_Bound(s, p, d, n)), 7, -7, 0, 0},
      {F16(owniMulC_16s_C3(s, p, d, n)), -32768, -32768, 0, 32767},
      {F16(owniMulC_16s_C3_PosSfs(s, p, d, n, k)), -16384, -32768, 30, 0},  // 2^29, a tie
      {F16(owniMulC_16s_C3_PosSfs(s, p, d, n, k)), -24576, -32768, 30, 1},
      {F16(owniMulC_16s_C3_NegSfs(s, p, d, n, k)), -2, 1, 14, -32768},
      {F16(owniMulC_16s_C3_Bound(s, p, d, n)), -5, -3, 0, 32767},
      {F16(owniMulC_16s_I_AC4_NegSfs(p, d, n, k)), 1, 1, 14, 16384},
      {F16(owniSubC_16s_C3_1Sfs(s, p, d, n)), 32767, -32768, 0, 32767},  // 65535 / 2 clamps
      {F16(owniSubC_16s_C3_PosSfs(s, p, d, n, k)), -32768, 32767, 16, -1},
      {F16(owniSubC_16s_C3_NegSfs(s, p, d, n, k)), 0, 1, 15, -32768},
      {F16(owniSubC_16s_I_AC4_Bound(p, d, n)), -5, 3, 0, -32768},
  };
#undef F16
  for (const auto& t : w16) {
    // 48 samples again form whole pixels for both periods, and 18 is the largest reach in k16s.
    std::vector<Kvr16s> row(48, t.x), pat(18, t.c);
    t.fn(row.data(), pat.data(), row.data(), int(row.size()), t.k);
    // No promotion is needed here, since a 16-bit integer is already printed as a number.
    for (Kvr16s v : row) ASSERT_EQ(v, t.want) << t.x << " " << t.c << " k " << t.k;
  }
}

// The four-channel kernels have no alpha mask: the fourth sample goes with entry 3. Pattern
// (5, 0, 7, 0): the plain kernel leaves samples 1 and 3 as they are, the halving kernel halves
// them; MulC by (2, 1, 3, 1) leaves them in the plain kernel.
TEST(ConstKernels, FourChannelKernelsComputeTheFourthSampleWithEntryThree) {
  // orig keeps the input, because the kernels called below overwrite the row and every expectation
  // is computed from the values before the call.
  std::vector<Kvr16s> row(40), orig;
  // The samples run from -700 to 39 * 37 - 700 = 743. Sums with the constants and products by at
  // most 3 stay far inside the 16-bit range, so saturation cannot hide a wrong constant.
  for (size_t i = 0; i < row.size(); ++i) row[i] = Kvr16s(int(i) * 37 - 700);
  orig = row;
  const Kvr16s add[8] = {5, 0, 7, 0, 5, 0, 7, 0}, mul[8] = {2, 1, 3, 1, 2, 1, 3, 1};
  owniAddC_16s_I_AC4(add, row.data(), int(row.size()));
  // A plain sum is enough as the expectation, since nothing is scaled or clamped. Samples 1 and 3
  // of each pixel come out unchanged only because their constant is 0.
  for (size_t i = 0; i < row.size(); ++i) ASSERT_EQ(row[i], Kvr16s(orig[i] + add[i % 4])) << i;
  // Restores the input; without this the halving kernel would start from the sums just written.
  row = orig;
  owniAddC_16s_I_AC4_1Sfs(add, row.data(), int(row.size()));
  // This is the step that shows the fourth sample is computed: sample 3 is 3 * 37 - 700 = -589,
  // and with constant 0 it must become -294.5 rounded to the even -294. A kernel that passed the
  // fourth channel through would leave -589.
  for (size_t i = 0; i < row.size(); ++i) ASSERT_EQ(row[i], ref_scale<Kvr16s>(orig[i] + add[i % 4], 1)) << i;
  row = orig;
  owniMulC_16s_I_AC4(mul, row.data(), int(row.size()));
  // The product is formed in 64 bits and passed with sf 0. Sample 0 gives -700 * 2 = -1400 and
  // sample 2 gives -626 * 3 = -1878, while samples 1 and 3 are multiplied by 1 and keep their
  // values.
  for (size_t i = 0; i < row.size(); ++i) ASSERT_EQ(row[i], ref_scale<Kvr16s>(int64_t(orig[i]) * mul[i % 4], 0)) << i;
}

}  // namespace
