// tests/kvrs/arith/AddSubFloat_test.cpp: the floating forms of kvrsAdd*, kvrsAddC*, kvrsSub*,
// kvrsSubC* and kvrsSubCRev* (kvrs/arith/Add.cpp, Sub.cpp): one table over both families. Each
// form rounds its exact sum or difference once under the caller's control word and leaves the
// word as it found it.
#include <gtest/gtest.h>

#include <vector>

#include "kvrs.h"
#include "support/fpu.h"
#include "tests/common/sfs_ref.h"

using namespace kvrtest;

namespace {

// The second operand of element i: B[i], the real constant c, or the part of the complex
// constant (c, cim) that element i meets (c for real parts, cim for imaginary ones).
enum class Second { Vector, Const, ComplexConst };
// Each family draws its data from its own seeds.
struct Seeds { uint32_t a, b; };
// The seeds reach check through each Form, so every form of one family works on the same A and B
// for a given element type.
constexpr Seeds kAdd{31, 32}, kSub{41, 42};

// One row of the table: how to call a form and how to predict its result. The call has one
// signature for all forms, so a form ignores the arguments it does not need; it is a plain
// function pointer, so the lambdas cannot capture anything. For in-place forms a is ignored and d
// supplies the first operand, which makes inPlace part of the call's precondition: set wrongly,
// the form would start from zeros instead of A. The fields second and op do not steer the call,
// they only tell check what to expect, and must agree with the lambda.
template <class T> struct Form {
  const char* name;
  Seeds seeds;
  Second second;
  char op;       // '+': a + b, '-': a - b, 'r': b - a (the reversed constant forms)
  bool inPlace;  // the destination holds the first operand A before the call
  // One call over n reals (n / 2 complex elements): first operand a, second b or (c, cim).
  KvrStatus (*call)(const T* a, const T* b, T c, T cim, T* d, int n);
};

// The Sub entries pass b before a, since kvrsSub takes the subtrahend first, while '-' in the
// table means a - b. The complex entries view the real arrays as pairs of real and imaginary part
// and therefore pass n / 2 as the length; n has to be even for them to cover the whole row. The
// (void) casts only keep the compiler quiet about arguments a lambda leaves unused, which lets all
// lambdas share one parameter list. The reversed entries occur only with constants, never with two
// vectors.
const Form<Kvr32f> k32f[] = {
    {"kvrsAdd_32f", kAdd, Second::Vector, '+', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAdd_32f(a, b, d, n); }},
    {"kvrsAdd_32f_I", kAdd, Second::Vector, '+', true,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAdd_32f_I(b, d, n); }},
    {"kvrsAddC_32f", kAdd, Second::Const, '+', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAddC_32f(a, c, d, n); }},
    {"kvrsAddC_32f_I", kAdd, Second::Const, '+', true,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAddC_32f_I(c, d, n); }},
    {"kvrsAdd_32fc", kAdd, Second::Vector, '+', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAdd_32fc((const Kvr32fc*)a, (const Kvr32fc*)b, (Kvr32fc*)d, n / 2); }},
    {"kvrsAddC_32fc", kAdd, Second::ComplexConst, '+', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAddC_32fc((const Kvr32fc*)a, Kvr32fc{c, cim}, (Kvr32fc*)d, n / 2); }},
    {"kvrsSub_32f", kSub, Second::Vector, '-', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSub_32f(b, a, d, n); }},
    {"kvrsSub_32f_I", kSub, Second::Vector, '-', true,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSub_32f_I(b, d, n); }},
    {"kvrsSubC_32f", kSub, Second::Const, '-', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubC_32f(a, c, d, n); }},
    {"kvrsSubC_32f_I", kSub, Second::Const, '-', true,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubC_32f_I(c, d, n); }},
    {"kvrsSubCRev_32f", kSub, Second::Const, 'r', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubCRev_32f(a, c, d, n); }},
    {"kvrsSubCRev_32f_I", kSub, Second::Const, 'r', true,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubCRev_32f_I(c, d, n); }},
    {"kvrsSub_32fc", kSub, Second::Vector, '-', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSub_32fc((const Kvr32fc*)b, (const Kvr32fc*)a, (Kvr32fc*)d, n / 2); }},
    {"kvrsSubC_32fc", kSub, Second::ComplexConst, '-', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubC_32fc((const Kvr32fc*)a, Kvr32fc{c, cim}, (Kvr32fc*)d, n / 2); }},
    {"kvrsSubCRev_32fc", kSub, Second::ComplexConst, 'r', false,
     [](const Kvr32f* a, const Kvr32f* b, Kvr32f c, Kvr32f cim, Kvr32f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubCRev_32fc((const Kvr32fc*)a, Kvr32fc{c, cim}, (Kvr32fc*)d, n / 2); }},
};
// The same forms as in k32f, in the same order, for double. A second table is needed because Form
// fixes the argument types of its function pointer through T. A form added to one table should
// have its counterpart here, or only one precision is checked.
const Form<Kvr64f> k64f[] = {
    {"kvrsAdd_64f", kAdd, Second::Vector, '+', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAdd_64f(a, b, d, n); }},
    {"kvrsAdd_64f_I", kAdd, Second::Vector, '+', true,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAdd_64f_I(b, d, n); }},
    {"kvrsAddC_64f", kAdd, Second::Const, '+', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAddC_64f(a, c, d, n); }},
    {"kvrsAddC_64f_I", kAdd, Second::Const, '+', true,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAddC_64f_I(c, d, n); }},
    {"kvrsAdd_64fc", kAdd, Second::Vector, '+', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAdd_64fc((const Kvr64fc*)a, (const Kvr64fc*)b, (Kvr64fc*)d, n / 2); }},
    {"kvrsAddC_64fc", kAdd, Second::ComplexConst, '+', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsAddC_64fc((const Kvr64fc*)a, Kvr64fc{c, cim}, (Kvr64fc*)d, n / 2); }},
    {"kvrsSub_64f", kSub, Second::Vector, '-', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSub_64f(b, a, d, n); }},
    {"kvrsSub_64f_I", kSub, Second::Vector, '-', true,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSub_64f_I(b, d, n); }},
    {"kvrsSubC_64f", kSub, Second::Const, '-', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubC_64f(a, c, d, n); }},
    {"kvrsSubC_64f_I", kSub, Second::Const, '-', true,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubC_64f_I(c, d, n); }},
    {"kvrsSubCRev_64f", kSub, Second::Const, 'r', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubCRev_64f(a, c, d, n); }},
    {"kvrsSubCRev_64f_I", kSub, Second::Const, 'r', true,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubCRev_64f_I(c, d, n); }},
    {"kvrsSub_64fc", kSub, Second::Vector, '-', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSub_64fc((const Kvr64fc*)b, (const Kvr64fc*)a, (Kvr64fc*)d, n / 2); }},
    {"kvrsSubC_64fc", kSub, Second::ComplexConst, '-', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubC_64fc((const Kvr64fc*)a, Kvr64fc{c, cim}, (Kvr64fc*)d, n / 2); }},
    {"kvrsSubCRev_64fc", kSub, Second::ComplexConst, 'r', false,
     [](const Kvr64f* a, const Kvr64f* b, Kvr64f c, Kvr64f cim, Kvr64f* d, int n) { (void)a, (void)b, (void)c, (void)cim; return kvrsSubCRev_64fc((const Kvr64fc*)a, Kvr64fc{c, cim}, (Kvr64fc*)d, n / 2); }},
};

// Runs one form under one control word and compares every element with a reference computed here
// from A, B and the constants. It returns void because the ASSERT macros leave the function with a
// plain return; a failed call thus ends the check of this form only, and the loops in the test go
// on with the next.
template <class T> void check(const Form<T>& f, const FloatMode& fm) {
  // 122 reals are 61 complex elements. The count is even, as the complex forms need, but not a
  // multiple of four reals, so a loop working in blocks of four would have a remainder to handle.
  const int n = 2 * 61;
  const std::vector<T> A = float_values<T>(n, f.seeds.a), B = float_values<T>(n, f.seeds.b);
  // Both constants come from the data, so they are values of the same kind as the elements. In the
  // real SubC and SubCRev forms element 5 is subtracted from itself.
  const T c = A[5], cim = B[9];
  // An in-place form gets a copy, because A is needed unchanged for the reference afterwards.
  // Otherwise d starts as n zeros.
  std::vector<T> d = f.inPlace ? A : std::vector<T>(n);
  {
    // The inner block limits w to the call and the check of the word. It is gone before the
    // reference values are formed below, so that their arithmetic is not part of what runs in its
    // scope.
    WithCw w(fm.cw);
    ASSERT_EQ(f.call(A.data(), B.data(), c, cim, d.data(), n), kvrStatusOk) << f.name;
    // Tested right after the call while w still exists; the message prints the control word in
    // hex.
    ASSERT_TRUE(w.unchanged()) << f.name << " " << std::hex << fm.cw;
  }
  for (int i = 0; i < n; ++i) {
    // For a complex constant the parity of the index picks the part: elements 0, 2, 4 are real
    // parts and meet c, elements 1, 3, 5 are imaginary and meet cim.
    const T b = f.second == Second::Vector ? B[i] : f.second == Second::Const ? c : (i & 1 ? cim : c);
    // The cast on the first operand makes the whole operation run in long double; without it two
    // values of type T would be combined first and widened later. With A[i] = 1 and b = 3 the
    // three operators give 4, -2 and 2.
    const long double exact = f.op == '+'   ? (long double)A[i] + b
                              : f.op == '-' ? (long double)A[i] - b
                                            : (long double)b - A[i];
    // Comparing bits also separates -0 from +0, which == would treat as equal, and lets identical
    // NaNs match. EXPECT keeps going, so all wrong elements of a form are reported.
    EXPECT_EQ(bits(d[i]), bits(round_to<T>(exact, fm.mode))) << f.name << " " << i;
  }
}

TEST(AddSubFloat, EachFormRoundsOnceInTheCallersModeAndLeavesTheWordAlone) {
  // The mode is the outer loop, so every form of both precisions runs under each control word in
  // kFloatModes.
  for (const FloatMode& fm : kFloatModes) {
    for (const Form<Kvr32f>& f : k32f) check(f, fm);
    for (const Form<Kvr64f>& f : k64f) check(f, fm);
  }
}

}  // namespace
