// tests/kvri/arith/Complex_test.cpp: the complex image arithmetic
// kvri{Add,Sub,Mul,Div}_{16sc,32sc,32fc}_{C1,C3,AC4}[I]R[Sfs] (kvri/arith/Complex.cpp).
// Images are held as their parts (two per complex sample, real first).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "kvri.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

// One function behind a uniform call over part pointers (in place: d is the second operand).
// op: 'A' b + a, 'S' b - a, 'M' b * a, 'D' b / a; ch: complex samples per pixel.
template <class P> struct CCase {
  // Printed in failure messages, and also the key by which WorkedValues finds a 16sc entry with
  // strcmp, so it must match the wrapped function's name exactly.
  const char* name;
  // The first source a is the subtrahend or divisor and b is the minuend or dividend. The tests
  // also branch on this letter to pick the scale factors, the reference and the expected status.
  char op;
  // 4 stands for the AC4 layout: a pixel then has eight parts, but the tests expect only the first
  // six to be written. In the integer tests it also selects truncation.
  int ch;
  // When set, the tests pass null for b and hand the second operand over as d, which the call then
  // overwrites with the result.
  bool inplace;
  // Steps are in bytes, not in parts or samples. The lambdas in the tables capture nothing, which
  // is what lets them convert to this plain function pointer.
  KvrStatus (*fn)(const P* a, int as, const P* b, int bs, P* d, int ds, KvriSize r, int sf);
};
// Each of the four operations appears in three layouts, out of place and in place, 24 entries in
// all. The casts to void silence unused parameter warnings in the adapters that drop b and bs. The
// reinterpret_casts rely on a complex sample being its real part followed directly by its
// imaginary part.
const CCase<Kvr16s> k16sc[] = {
    {"kvriAdd_16sc_C1RSfs", 'A', 1, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_16sc_C1RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAdd_16sc_C1IRSfs", 'A', 1, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_16sc_C1IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAdd_16sc_C3RSfs", 'A', 3, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_16sc_C3RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAdd_16sc_C3IRSfs", 'A', 3, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_16sc_C3IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAdd_16sc_AC4RSfs", 'A', 4, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_16sc_AC4RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAdd_16sc_AC4IRSfs", 'A', 4, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_16sc_AC4IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSub_16sc_C1RSfs", 'S', 1, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_16sc_C1RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSub_16sc_C1IRSfs", 'S', 1, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_16sc_C1IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSub_16sc_C3RSfs", 'S', 3, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_16sc_C3RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSub_16sc_C3IRSfs", 'S', 3, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_16sc_C3IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSub_16sc_AC4RSfs", 'S', 4, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_16sc_AC4RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSub_16sc_AC4IRSfs", 'S', 4, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_16sc_AC4IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMul_16sc_C1RSfs", 'M', 1, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_16sc_C1RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMul_16sc_C1IRSfs", 'M', 1, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_16sc_C1IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMul_16sc_C3RSfs", 'M', 3, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_16sc_C3RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMul_16sc_C3IRSfs", 'M', 3, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_16sc_C3IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMul_16sc_AC4RSfs", 'M', 4, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_16sc_AC4RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMul_16sc_AC4IRSfs", 'M', 4, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_16sc_AC4IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDiv_16sc_C1RSfs", 'D', 1, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_16sc_C1RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDiv_16sc_C1IRSfs", 'D', 1, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_16sc_C1IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDiv_16sc_C3RSfs", 'D', 3, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_16sc_C3RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDiv_16sc_C3IRSfs", 'D', 3, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_16sc_C3IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDiv_16sc_AC4RSfs", 'D', 4, false,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_16sc_AC4RSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<const Kvr16sc*>(b), bs, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDiv_16sc_AC4IRSfs", 'D', 4, true,
     [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_16sc_AC4IRSfs(reinterpret_cast<const Kvr16sc*>(a), as, reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
};
// Same order and adapters as the 16sc table, over 32-bit parts. Its C1 and C3 divisions follow
// another rounding rule than the 16sc ones, which integer_forms learns from its is16 argument and
// not from this table.
const CCase<Kvr32s> k32sc[] = {
    {"kvriAdd_32sc_C1RSfs", 'A', 1, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32sc_C1RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAdd_32sc_C1IRSfs", 'A', 1, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32sc_C1IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAdd_32sc_C3RSfs", 'A', 3, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32sc_C3RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAdd_32sc_C3IRSfs", 'A', 3, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32sc_C3IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAdd_32sc_AC4RSfs", 'A', 4, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32sc_AC4RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAdd_32sc_AC4IRSfs", 'A', 4, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32sc_AC4IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSub_32sc_C1RSfs", 'S', 1, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32sc_C1RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSub_32sc_C1IRSfs", 'S', 1, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32sc_C1IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSub_32sc_C3RSfs", 'S', 3, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32sc_C3RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSub_32sc_C3IRSfs", 'S', 3, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32sc_C3IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSub_32sc_AC4RSfs", 'S', 4, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32sc_AC4RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSub_32sc_AC4IRSfs", 'S', 4, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32sc_AC4IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMul_32sc_C1RSfs", 'M', 1, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32sc_C1RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMul_32sc_C1IRSfs", 'M', 1, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32sc_C1IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMul_32sc_C3RSfs", 'M', 3, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32sc_C3RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMul_32sc_C3IRSfs", 'M', 3, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32sc_C3IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMul_32sc_AC4RSfs", 'M', 4, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32sc_AC4RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMul_32sc_AC4IRSfs", 'M', 4, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32sc_AC4IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDiv_32sc_C1RSfs", 'D', 1, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32sc_C1RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDiv_32sc_C1IRSfs", 'D', 1, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32sc_C1IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDiv_32sc_C3RSfs", 'D', 3, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32sc_C3RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDiv_32sc_C3IRSfs", 'D', 3, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32sc_C3IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDiv_32sc_AC4RSfs", 'D', 4, false,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32sc_AC4RSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<const Kvr32sc*>(b), bs, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDiv_32sc_AC4IRSfs", 'D', 4, true,
     [](const Kvr32s* a, int as, const Kvr32s* b, int bs, Kvr32s* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32sc_AC4IRSfs(reinterpret_cast<const Kvr32sc*>(a), as, reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
};
// The float functions take no scale factor, so these adapters accept sf only to fit the common
// signature and ignore it.
const CCase<float> k32fc[] = {
    {"kvriAdd_32fc_C1R", 'A', 1, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32fc_C1R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAdd_32fc_C1IR", 'A', 1, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32fc_C1IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAdd_32fc_C3R", 'A', 3, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32fc_C3R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAdd_32fc_C3IR", 'A', 3, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32fc_C3IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAdd_32fc_AC4R", 'A', 4, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32fc_AC4R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAdd_32fc_AC4IR", 'A', 4, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriAdd_32fc_AC4IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSub_32fc_C1R", 'S', 1, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32fc_C1R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSub_32fc_C1IR", 'S', 1, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32fc_C1IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSub_32fc_C3R", 'S', 3, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32fc_C3R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSub_32fc_C3IR", 'S', 3, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32fc_C3IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSub_32fc_AC4R", 'S', 4, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32fc_AC4R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSub_32fc_AC4IR", 'S', 4, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriSub_32fc_AC4IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMul_32fc_C1R", 'M', 1, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32fc_C1R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMul_32fc_C1IR", 'M', 1, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32fc_C1IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMul_32fc_C3R", 'M', 3, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32fc_C3R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMul_32fc_C3IR", 'M', 3, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32fc_C3IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMul_32fc_AC4R", 'M', 4, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32fc_AC4R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMul_32fc_AC4IR", 'M', 4, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriMul_32fc_AC4IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDiv_32fc_C1R", 'D', 1, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32fc_C1R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDiv_32fc_C1IR", 'D', 1, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32fc_C1IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDiv_32fc_C3R", 'D', 3, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32fc_C3R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDiv_32fc_C3IR", 'D', 3, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32fc_C3IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDiv_32fc_AC4R", 'D', 4, false,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32fc_AC4R(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<const Kvr32fc*>(b), bs, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDiv_32fc_AC4IR", 'D', 4, true,
     [](const float* a, int as, const float* b, int bs, float* d, int ds, KvriSize r, int sf) { (void)b; (void)bs; (void)sf; return kvriDiv_32fc_AC4IR(reinterpret_cast<const Kvr32fc*>(a), as, reinterpret_cast<Kvr32fc*>(d), ds, r); }},
};

// ---- references ------------------------------------------------------------------------------
// Exact parts of Add, Sub, Mul as long double: products of 32-bit parts have at most 62 bits and
// their sums 63, all exact in the 64-bit significand.
struct X { long double re, im; };
// Handles Add and Sub by name and treats every other letter as Mul, so callers must branch off
// division first. With a = 1 + 2i and b = 5 + 3i, 'S' gives 4 + 1i.
X exact(char op, long double ar, long double ai, long double br, long double bi) {
  if (op == 'A') return {br + ar, bi + ai};
  if (op == 'S') return {br - ar, bi - ai};
  // For a = 1 + 2i and b = 5 + 3i the real part is 5 * 1 - 3 * 2 = -1 and the imaginary part 5 * 2
  // + 3 * 1 = 13.
  return {br * ar - bi * ai, br * ai + bi * ar};
}
// Saturates while still in long double, because converting a floating value outside the range of P
// to an integer type is undefined. For 16-bit parts 65536 becomes 32767.
template <class P> long double clampl(long double v) {
  const long double lo = std::numeric_limits<P>::min(), hi = std::numeric_limits<P>::max();
  return v < lo ? lo : v > hi ? hi : v;
}
// x * 2^-sf, rounded half to even (C1, C3) or truncated (AC4), saturated; |sf| is capped where
// every result is already 0 or saturated.
template <class P> P scale_ref(long double x, int sf, bool trunc) {
  // The cap also keeps the negation in the next line defined: sf may be INT_MIN, and -INT_MIN
  // overflows an int.
  const int s = sf > 20000 ? 20000 : sf < -20000 ? -20000 : sf;
  // Scaling by a power of two changes only the exponent, so for results in range the value is
  // still exact here and is rounded once, in the next line.
  const long double v = ldexpl(x, -s);
  // nearbyintl follows the current rounding mode, which is half to even by default. A sum of 3 at
  // sf 1 is 1.5, giving 2 when rounded and 1 when truncated; -1.5 gives -2 and -1. Rounding comes
  // before the clamp, so 32767.5 becomes 32768 and then saturates to 32767.
  return P(clampl<P>(trunc ? truncl(v) : nearbyintl(v)));
}

// Integer quotients by exact integer arithmetic (|sf| <= 16 for 16sc, where n * 2^16 and
// D * 2^16 fit 64 bits; 32sc with 128-bit integers where the compiler has them): the allowed
// values of each part. Rounding forms accept both neighbours of an exact tie.
struct Pair { int64_t lo, hi; };
#if defined(__SIZEOF_INT128__)
using Wide = __int128;
using UWide = unsigned __int128;
#else
using Wide = int64_t;
using UWide = uint64_t;
#endif
// Computes n / D * 2^-sf as a whole quotient and a remainder, and returns the inclusive range of
// acceptable results. D must be positive; the caller deals with a zero divisor beforehand. For n =
// 14, D = 4 and sf = 0 the value is 3.5, so a rounding form may give 3 or 4, while a truncating
// form must give 3.
template <class P> Pair quot_ref(Wide n, Wide D, int sf, bool trunc) {
  const int64_t pmin = std::numeric_limits<P>::min(), pmax = std::numeric_limits<P>::max();
  // Compares in the wide type and narrows only afterwards, so a value beyond 64 bits could not
  // wrap into the range first.
  auto sat = [&](Wide v) { return int64_t(v < pmin ? pmin : v > pmax ? pmax : v); };
  // Must come before the saturating returns below: they choose the bound by the sign of n, and a
  // zero numerator at a very negative sf would otherwise be expected to give the minimum.
  if (n == 0) return {0, 0};
  // The scaled magnitude is then below one half, which is 0 under rounding as well as truncation.
  // The return also keeps the left shift of M below 64 places, so even D = 2^63 stays within
  // 2^126.
  if (sf >= 64) return {0, 0};  // |n| / D < 2^63
  // Below -64 a 16sc quotient (D < 2^32) always saturates, a 32sc one from -128 on (D <= 2^63);
  // -64 is computed, with |n| * 2^64 < 2^128.
  const int64_t sv = n > 0 ? pmax : pmin;
  // Besides giving the saturated answer, this keeps the shift counts below the width of UWide,
  // since shifting by the full width or more is undefined. It also catches INT_MIN before -sf is
  // formed.
  if (sf < -127 || (sf <= -64 && sizeof(Wide) < 16)) return {sv, sv};
  // The sign is set aside and the division done on magnitudes, so that truncation goes toward zero
  // and rounding treats both signs alike.
  const bool neg = n < 0;
  using U = UWide;
  // Subtracting from zero in the unsigned type gives the magnitude without signed overflow, even
  // for the most negative value.
  U N = neg ? U(0) - U(n) : U(n), M = U(D);
  // A positive sf enlarges the divisor instead of shifting the numerator right, and a negative one
  // enlarges the numerator. No bits are dropped either way, so the remainder still tells below
  // half, tie and above half apart. The test in between checks that the left shift of N would lose
  // no high bits.
  if (sf >= 0) M <<= sf;
  else if (N > (~U(0) >> -sf)) return {sv, sv};  // |n| * 2^-sf beyond even 128 bits
  else N <<= -sf;
  // The exact magnitude is q + r / M.
  const U q = N / M, r = N % M;
  // q above every bound saturates; below, it and q + 1 fit Wide.
  const U big = U(uint64_t(1) << 40);
  // 2^40 lies beyond the range of 16-bit and 32-bit parts, so capping q there does not change the
  // saturated result. Without the cap a huge q could turn negative in the signed type, or overflow
  // when 1 is added.
  const Wide qs = q > big ? Wide(big) : Wide(q);
  // Compares r with the other part of M, which decides whether r is over half of M without having
  // to double it. With M = 4, r = 3 rounds up, r = 2 is a tie and r = 1 stays down.
  const bool up = r > M - r, tie = r == M - r;
  Pair p;
  // Saturation is applied after the sign is put back, so the minimum, one further from zero than
  // the maximum, can be reached. For -15 / 4 the truncated result is -3 and the rounded one -4;
  // for -14 / 4 a rounding form may give -4 or -3.
  if (trunc || (!up && !tie)) p = {sat(neg ? -qs : qs), sat(neg ? -qs : qs)};
  else if (up) p = {sat(neg ? -(qs + 1) : qs + 1), sat(neg ? -(qs + 1) : qs + 1)};
  else p = {sat(neg ? -(qs + 1) : qs), sat(neg ? -qs : qs + 1)};
  if (p.lo > p.hi) std::swap(p.lo, p.hi);
  return p;
}

// Yields the test value for one part purely from its coordinates and the salt, so the tests can
// recompute an input after an in-place call has overwritten it. The general template has no body;
// a further part type needs its own specialisation.
template <class P> P part_value(int x, int y, int c, int salt);
template <> Kvr16s part_value<Kvr16s>(int x, int y, int c, int salt) {
  // The salt moves the zeros about between images and cases. With x = 1, y = 1, c = 0 and salt = 1
  // the sum is 7 + 3 + 0 + 1 = 11, so that part is 0.
  if ((x * 7 + y * 3 + c + salt) % 11 == 0) return 0;  // zero parts, and now and then a zero divisor
  return kvrtest::spread<Kvr16s>(x, y, c, salt);
}
template <> Kvr32s part_value<Kvr32s>(int x, int y, int c, int salt) {
  // Unsigned arithmetic wraps modulo 2^32, so these products are well defined and the same
  // coordinates give the same hash on every run.
  const uint32_t h = uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u) ^ uint32_t(c * 977u) ^ uint32_t(salt * 0x9E3779B9u);
  // INT32_MIN matters most: its square is 2^62, so a sample with both parts at the minimum has the
  // squared magnitude 2^63, one more than a signed 64-bit integer holds.
  const Kvr32s special[] = {0, 1, -1, INT32_MIN, INT32_MAX, 2, -2, 41};
  // Taken for about one hash in five. The index comes from higher bits of the hash, so that it is
  // not tied directly to the remainder that led here.
  if (h % 5 == 0) return special[(h >> 8) % 8];
  // The signed shift leaves 20 bits, that is values from -524288 to 524287.
  if (h % 5 == 1) return Kvr32s(int32_t(h) >> 12);  // small magnitudes: quotients inside the range
  // The other hashes are multiplied once more and give values over the full 32-bit range, which
  // bring out saturation.
  return Kvr32s(h * 2246822519u);
}

// Every integer form, at scale factors across the ranges and beyond, over samples with the
// extremes, zeros and zero divisors, at widths on both sides of the vector functions' packed
// lengths: each part against the exact rule of its layout, the fourth sample of AC4 pixels and
// everything outside the ROI untouched, status 6 exactly for a division with a zero divisor.
template <class P, size_t K> void integer_forms(const CCase<P> (&cases)[K], bool is16) {
  // Goes up by one for each function, scale factor and width. It varies the sample values and also
  // the byte offsets of the images, so the alignments change along with the data.
  int salt = 0;
  for (const auto& fc : cases) {
    // Only the 32sc divisions are skipped; the other 32sc operations use the long double reference
    // and still run. With 64-bit integers the divisor's squared magnitude could already overflow
    // before any scaling.
    if (fc.op == 'D' && !is16 && sizeof(Wide) < 16) continue;  // no exact 2^126 reference here
    // Division gets fewer scale factors because quot_ref needs room to shift when only 64-bit
    // integers exist: up to 16 in magnitude it computes, and at 64 and beyond it returns early.
    // The other operations have no such limit, so their list also covers values around 31 and 63,
    // where shifts by the word size would go wrong.
    const std::vector<int> sfs = fc.op == 'D' ? std::vector<int>{INT_MIN, -64, -16, -5, -1, 0, 1, 3, 16, 64, INT_MAX}
                                              : std::vector<int>{INT_MIN, -64, -63, -32, -16, -15, -1, 0, 1, 2, 15, 16,
                                                                 31, 32, 62, 63, 64, INT_MAX};
    for (int sf : sfs)
      for (int w : {1, 5, 12, 33}) {
        ++salt;
        // C1 has 2 parts with 2 used, C3 has 6 with 6 used, and AC4 has 8 with 6 used.
        const int parts = 2 * fc.ch, used = 2 * (fc.ch == 4 ? 3 : fc.ch);
        // 16-bit parts at any byte address, 32-bit ones at their own alignment.
        Image<P> a(w, 2, parts, 4, sizeof(P) == 2 ? salt % 8 : salt % 4 * 4), b(w, 2, parts, 8 * int(sizeof(P)), (salt * 5) % 8 * int(sizeof(P)) % 16),
            d(w, 2, parts, 0, 8);
        // The lambda reads salt by reference. That is sound because salt stays fixed until the
        // next width, so the values filled in and those recomputed for the comparison agree.
        auto av = [&](int x, int y, int c) { return part_value<P>(x, y, c, salt); };
        // The shifted salt keeps b from repeating a; equal operands would make every nonzero
        // quotient 1.
        auto bv = [&](int x, int y, int c) { return part_value<P>(x, y, c, salt + 7); };
        a.fill(av, used);
        b.fill(bv, used);
        // The in-place call passes null and step 0 for b, and image b takes the place of d. It
        // therefore holds the second operand before the call and the result after it.
        const KvrStatus st = fc.inplace ? fc.fn(a.roi(), a.step(), nullptr, 0, b.roi(), b.step(), KvriSize{w, 2}, sf)
                                        : fc.fn(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{w, 2}, sf);
        const Image<P>& out = fc.inplace ? b : d;
        // Truncation applies to every AC4 form and also to 32sc division in C1 and C3. The 16sc C1
        // and C3 divisions round: 7 / 2 gives 4 there, while 32sc C1 gives 2 for 5 / 2.
        const bool trunc = fc.ch == 4 || (fc.op == 'D' && !is16);
        // Collects over the whole image whether a used sample had a zero divisor. The loops stop
        // after three samples in AC4, so a zero in the fourth sample must not be reported in the
        // status.
        bool zero = false;
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < w; ++x)
            for (int s = 0; s < used / 2; ++s) {
              // Inputs are recomputed instead of read back, because in place the image b now holds
              // results. Widening to 64 bits keeps the products in the formulas below from
              // overflowing int.
              const int64_t ar = av(x, y, 2 * s), ai = av(x, y, 2 * s + 1), br = bv(x, y, 2 * s), bi = bv(x, y, 2 * s + 1);
              const P gr = out.get(x, y, 2 * s), gi = out.get(x, y, 2 * s + 1);
              if (fc.op == 'D') {
                // Squared magnitude of the divisor. Since the parts are integers, it is 0 exactly
                // when both of them are 0.
                const Wide D = Wide(ar) * ar + Wide(ai) * ai;
                if (D == 0) {
                  zero = true;
                  // The result of a zero divisor is 0 whatever the dividend and scale factor, so
                  // even a strongly negative sf must not saturate it. The continue keeps quot_ref
                  // from dividing by zero.
                  ASSERT_TRUE(gr == 0 && gi == 0) << fc.name;
                  continue;
                }
                // b / a is b times the conjugate of a, over the squared magnitude of a. For b = 5
                // - 5i and a = 2 the real numerator is 10 and D is 4, which gives 2.5 before
                // rounding.
                const Pair pr = quot_ref<P>(Wide(br) * ar + Wide(bi) * ai, D, sf, trunc);
                // For the same operands the imaginary numerator is -5 * 2 - 5 * 0 = -10, giving
                // -2.5. Swapping the two products would flip the sign of this part.
                const Pair pi = quot_ref<P>(Wide(bi) * ar - Wide(br) * ai, D, sf, trunc);
                // The two ends differ only for a tie in a rounding form; otherwise this is an
                // equality test. The message prints just the lower end of each range.
                ASSERT_TRUE(gr >= pr.lo && gr <= pr.hi && gi >= pi.lo && gi <= pi.hi)
                    << fc.name << " sf " << sf << ": (" << br << ", " << bi << ") / (" << ar << ", " << ai << ") gave (" << gr
                    << ", " << gi << "), want (" << pr.lo << ", " << pi.lo << ")";
              } else {
                const X xe = exact(fc.op, ar, ai, br, bi);
                // Each part is scaled, rounded and saturated separately, so one part may saturate
                // while the other keeps its value.
                ASSERT_EQ(gr, scale_ref<P>(xe.re, sf, trunc)) << fc.name << " sf " << sf << " re, w " << w;
                ASSERT_EQ(gi, scale_ref<P>(xe.im, sf, trunc)) << fc.name << " sf " << sf << " im, w " << w;
              }
            }
        // Compared after the loops, since a single zero divisor anywhere sets the status for the
        // whole call although the other samples are still computed.
        ASSERT_EQ(st, zero ? kvrStatusDividedByZero : kvrStatusOk) << fc.name;
        // The expected values are read from the output itself, because the used parts have been
        // compared above. What this adds is the test that nothing else in the image was written.
        ASSERT_TRUE(out.check(used, [&](int x, int y, int c) { return out.get(x, y, c); })) << fc.name;
        // a is a pure source in both kinds of call.
        ASSERT_TRUE(a.unchanged());
        if (fc.inplace) {
          // d is not handed to an in-place function at all, so it must still be in its initial
          // state.
          ASSERT_TRUE(d.unchanged());
        } else {
          // Out of place, b is a source too and must not be used as scratch space.
          ASSERT_TRUE(b.unchanged());
        }
      }
  }
}
// The flag must agree with the table: it decides whether C1 and C3 division is expected to round.
// The ASSERT macros return from the current function, so integer_forms has to be void, and its
// first mismatch ends the test.
TEST(Complex, IntegerFormsMatchTheExactRules16sc) { integer_forms(k16sc, true); }
TEST(Complex, IntegerFormsMatchTheExactRules32sc) { integer_forms(k32sc, false); }

// 32fc: the long double model of each part, rounded once to single (Add and Sub are single
// operations, Mul and Div several: D, n and r = 1/D in extended precision). Rows of 32 samples
// or more may take the last bit either way in the C1/C3 division (blocks of four share one
// reciprocal). A divisor with both parts zero or a NaN part gives the NaN 0xFFC00000.
uint32_t fbits(float f) { uint32_t u; std::memcpy(&u, &f, 4); return u; }
// Storing through a volatile float forces real rounding to single precision, where a compiler
// might otherwise keep extra precision in a register.
float to_f(long double v) { volatile float f = float(v); return f; }
TEST(Complex, FloatFormsMatchTheLongDoubleModel) {
  // The fixed seed makes runs repeatable. One generator serves all cases in turn, so adding or
  // moving a table entry or a width changes the data of those that come after it.
  std::mt19937 g(9);
  std::uniform_real_distribution<float> u(-50.0f, 50.0f);
  // The divisions also with rows at addresses that are no multiple of 4 (odd = 1).
  for (const auto& fc : k32fc)
    for (int odd : {0, 1})
    for (int w : {2, 7, 40}) {
      // The other operations run with the first set of offsets only.
      if (odd && fc.op != 'D') continue;
      const int parts = 2 * fc.ch, used = 2 * (fc.ch == 4 ? 3 : fc.ch);
      // With odd set the last arguments are 1, 3 and 6, none of them a multiple of 4; otherwise
      // they are 8, 0 and 4.
      Image<float> a(w, 2, parts, 4, odd ? 1 : 8), b(w, 2, parts, 8, odd ? 3 : 0), d(w, 2, parts, 12, odd ? 6 : 4);
      // The random inputs cannot be recomputed from coordinates as in the integer tests, so they
      // are kept here, without row padding. The comparison needs them after an in-place call has
      // replaced the contents of b.
      std::vector<float> av(size_t(w) * 2 * parts), bv(av.size());
      for (size_t i = 0; i < av.size(); ++i) {
        // About one part in thirteen is zero, which mixes purely real and purely imaginary
        // divisors into the data.
        av[i] = g() % 13 == 0 ? 0.0f : u(g);
        bv[i] = u(g);
      }
      // The first sample is a zero divisor in every case, which is why the status check below can
      // expect a divide by zero for all divisions without looking at the data.
      av[0] = av[1] = 0.0f;          // 0 + 0i
      // In C1 this is the real part of the second pixel, so the width must be at least 2; in C3
      // and AC4 it belongs to the second sample of the first pixel.
      av[2] = NAN;                   // a NaN part
      // For w = 7 and six parts, x = 2, y = 1, c = 3 is element (7 + 2) * 6 + 3 = 57.
      auto at = [&](const std::vector<float>& v, int x, int y, int c) { return v[(size_t(y) * w + x) * parts + c]; };
      a.fill([&](int x, int y, int c) { return at(av, x, y, c); }, used);
      b.fill([&](int x, int y, int c) { return at(bv, x, y, c); }, used);
      const KvrStatus st = fc.inplace ? fc.fn(a.roi(), a.step(), nullptr, 0, b.roi(), b.step(), KvriSize{w, 2}, 0)
                                      : fc.fn(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{w, 2}, 0);
      EXPECT_EQ(st, fc.op == 'D' ? kvrStatusDividedByZero : kvrStatusOk) << fc.name;
      const Image<float>& out = fc.inplace ? b : d;
      // The row length counts samples, not pixels. Of the widths used here only 40 reaches the
      // limit: in C3 a width of 7 is 21 samples and must still match bit for bit, as AC4 must at
      // every width.
      const bool lastBit = fc.op == 'D' && fc.ch != 4 && w * fc.ch >= 32;
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x)
          for (int s = 0; s < used / 2; ++s) {
            const long double ar = at(av, x, y, 2 * s), ai = at(av, x, y, 2 * s + 1);
            const long double br = at(bv, x, y, 2 * s), bi = at(bv, x, y, 2 * s + 1);
            float wr, wi;
            if (fc.op == 'D') {
              const long double D = ar * ar + ai * ai;
              // True when D is zero and also when it is NaN, because both comparisons are false
              // for NaN. A plain test for equality with zero would let NaN through.
              if (!(D < 0) && !(D > 0)) {
                // Compared as bits, since NaN is not equal to itself as a float. This also fixes
                // the sign and payload, and both parts must have the pattern even if only one part
                // of the divisor is NaN.
                ASSERT_EQ(out.bits(x, y, 2 * s), 0xFFC00000u) << fc.name;
                ASSERT_EQ(out.bits(x, y, 2 * s + 1), 0xFFC00000u) << fc.name;
                continue;
              }
              // The reciprocal is formed once and multiplied into both numerators. Dividing each
              // numerator by D instead can round differently in the last place, and the test would
              // then expect other bits.
              const long double r = 1.0L / D;
              wr = to_f((br * ar + bi * ai) * r);
              wi = to_f((bi * ar - br * ai) * r);
            } else {
              // The NaN input gets no special treatment for these operations. It passes through
              // the model's arithmetic, and the pattern that comes out is compared by bits like
              // any other result.
              const X xe = exact(fc.op, ar, ai, br, bi);
              wr = to_f(xe.re);
              wi = to_f(xe.im);
            }
            for (int p = 0; p < 2; ++p) {
              const uint32_t got = out.bits(x, y, 2 * s + p), want = fbits(p ? wi : wr);
              // Neighbouring floats of the same sign have bit patterns that differ by 1, so the
              // tolerance is one unit in the last place either way.
              ASSERT_TRUE(got == want || (lastBit && (got == want + 1 || got == want - 1)))
                  << fc.name << " w " << w << " sample " << x << " part " << p << ": 0x" << std::hex << got << " want 0x" << want;
            }
          }
      // Hands over bit patterns rather than float values, because the division results include
      // NaN, which would not compare equal to itself.
      ASSERT_TRUE(out.check(used, [&](int x, int y, int c) { return out.bits(x, y, c); })) << fc.name;
    }
}

// Worked values: rounding by layout, the exact integer quotient the truncating forms keep,
// the 2^31 product part, saturation and the scale factors beyond 64.
TEST(Complex, WorkedValues) {
  // As in the tables, a is the first source, so for Sub and Div it is the subtrahend or divisor.
  // The row with a = 2 and b = 7 therefore tests 7 / 2.
  struct W { const char* fn; Kvr16sc a, b; int sf; Kvr16sc want; };
  // Looks a function up by name, runs it on a single pixel and returns the first sample. It serves
  // the out-of-place forms only: an in-place one would ignore B and take its second operand from
  // the zeroed d.
  auto run16 = [](const char* fn, Kvr16sc a, Kvr16sc b, int sf) {
    for (const auto& fc : k16sc)
      if (std::strcmp(fc.name, fn) == 0) {
        Kvr16sc d[4] = {};
        // Four equal samples give every layout a full pixel to read. The step of 16 is the size in
        // bytes of four 16sc samples.
        Kvr16sc A[4] = {a, a, a, a}, B[4] = {b, b, b, b};
        fc.fn(&A[0].re, 16, &B[0].re, 16, &d[0].re, 16, KvriSize{1, 1}, sf);
        return d[0];
      }
    // A misspelt name is reported instead of passing unnoticed. ADD_FAILURE does not return, which
    // the fatal macros would do, and they cannot be used in a function with a result.
    ADD_FAILURE() << fn;
    return Kvr16sc{};
  };
  // Add of 1 and 2 at sf 1 is 1.5: C1 rounds to 2 and AC4 truncates to 1. Squaring -32768 - 32768i
  // gives 0 + 2^31 i; at sf 16 the imaginary part is 32768 and saturates to 32767, while at sf 17
  // it is 16384. In the rows with huge scale factors a zero part stays 0 even where the other part
  // saturates.
  const W ws[] = {
      {"kvriAdd_16sc_C1RSfs", {1, 0}, {2, 0}, 1, {2, 0}},   {"kvriAdd_16sc_AC4RSfs", {1, 0}, {2, 0}, 1, {1, 0}},
      {"kvriAdd_16sc_C1RSfs", {-1, 0}, {-2, 0}, 1, {-2, 0}}, {"kvriAdd_16sc_AC4RSfs", {-1, 0}, {-2, 0}, 1, {-1, 0}},
      {"kvriDiv_16sc_C1RSfs", {5, 4}, {5, 4}, 0, {1, 0}},   {"kvriDiv_16sc_AC4RSfs", {5, 4}, {5, 4}, 0, {1, 0}},
      {"kvriDiv_16sc_AC4RSfs", {9, 0}, {18, 0}, 0, {2, 0}}, {"kvriDiv_16sc_AC4RSfs", {2, 0}, {7, 0}, 0, {3, 0}},
      {"kvriDiv_16sc_C1RSfs", {2, 0}, {7, 0}, 0, {4, 0}},   {"kvriDiv_16sc_AC4RSfs", {2, 0}, {-7, 0}, 0, {-3, 0}},
      {"kvriMul_16sc_AC4RSfs", {-32768, -32768}, {-32768, -32768}, 0, {0, 32767}},
      {"kvriMul_16sc_AC4RSfs", {-32768, -32768}, {-32768, -32768}, 16, {0, 32767}},
      {"kvriMul_16sc_AC4RSfs", {-32768, -32768}, {-32768, -32768}, 17, {0, 16384}},
      {"kvriAdd_16sc_AC4RSfs", {3, -3}, {2, 0}, 64, {0, 0}},  {"kvriAdd_16sc_AC4RSfs", {3, -3}, {-3, 0}, -64, {0, -32768}},
      {"kvriDiv_16sc_AC4RSfs", {0, 0}, {7, 7}, 0, {0, 0}},    {"kvriDiv_16sc_AC4RSfs", {3, 0}, {1, 0}, INT_MIN, {32767, 0}},
      {"kvriDiv_16sc_AC4RSfs", {3, 0}, {0, 1}, INT_MAX, {0, 0}},
  };
  for (const W& t : ws) {
    // The comparison below uses EXPECT, so one wrong row does not hide the ones after it.
    const Kvr16sc got = run16(t.fn, t.a, t.b, t.sf);
    EXPECT_TRUE(got.re == t.want.re && got.im == t.want.im)
        << t.fn << " sf " << t.sf << ": (" << got.re << ", " << got.im << ") want (" << t.want.re << ", " << t.want.im << ")";
  }
  // 32sc: the exact quotient 1 of (5 + 4i) / (5 + 4i) in every layout; 2^31 - 1 + 2^31 - 1
  // saturates at sf 0 and is 2^31 - 1 at sf 1; 5/2 truncates.
  const Kvr32sc a[4] = {{5, 4}, {5, 4}, {5, 4}, {5, 4}};
  Kvr32sc d[4] = {};
  // Numerator and squared magnitude are both 41, so the quotient is exactly 1. Truncation makes
  // this a sharp case: a computation that lands just under 1 would give 0.
  for (auto fn : {kvriDiv_32sc_C1RSfs, kvriDiv_32sc_C3RSfs, kvriDiv_32sc_AC4RSfs}) {
    ASSERT_EQ(fn(a, 32, a, 32, d, 32, KvriSize{1, 1}, 0), kvrStatusOk);
    EXPECT_TRUE(d[0].re == 1 && d[0].im == 0);
  }
  // The fourth sample is the one AC4 leaves alone, so its value plays no part.
  const Kvr32sc m[4] = {{INT32_MAX, 0}, {INT32_MAX, 0}, {INT32_MAX, 0}, {0, 0}};
  for (int sf : {0, 1}) {
    ASSERT_EQ(kvriAdd_32sc_AC4RSfs(m, 32, m, 32, d, 32, KvriSize{1, 1}, sf), kvrStatusOk);
    EXPECT_EQ(d[0].re, INT32_MAX);
  }
  // The divisor is 2 and the dividend 5 - 5i, so the exact parts are 2.5 and -2.5. Truncation
  // toward zero gives 2 and -2, where rounding down would give -3.
  const Kvr32sc two[1] = {{2, 0}}, five[1] = {{5, -5}};
  ASSERT_EQ(kvriDiv_32sc_C1RSfs(two, 8, five, 8, d, 8, KvriSize{1, 1}, 0), kvrStatusOk);
  EXPECT_TRUE(d[0].re == 2 && d[0].im == -2);
  // Squaring -2^31 - 2^31 i cancels the real part, 2^62 - 2^62, and makes the imaginary part 2^62
  // + 2^62 = 2^63. That is one more than a signed 64-bit sum can hold, so an implementation that
  // adds the products in that type gets the wrong sign.
  const Kvr32sc big[4] = {{INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MIN}, {0, 0}};
  ASSERT_EQ(kvriMul_32sc_AC4RSfs(big, 32, big, 32, d, 32, KvriSize{1, 1}, 33), kvrStatusOk);
  EXPECT_TRUE(d[0].re == 0 && d[0].im == 1073741824);  // 2^63 / 2^33
}

// Checks: the C3 Add, Sub and Mul forms test the width first, the C3 Div forms do not; then
// pointers, size, steps; nothing written. A zero divisor in the first row only still gives 6.
TEST(Complex, ChecksInOrderAndTheDivisionStatus) {
  // These 32 zero bytes also serve as one AC4 pixel of 32fc and as 32sc samples in the calls
  // below. They stay zero through all the rejected calls, which the loop further down confirms.
  Kvr16sc buf[8] = {};
  // Both the width and the pointers are invalid, so the status returned shows which check comes
  // first.
  EXPECT_EQ(kvriAdd_16sc_C3RSfs(nullptr, 12, nullptr, 12, nullptr, 12, KvriSize{0, 1}, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriMul_32fc_C3IR(nullptr, 24, nullptr, 24, KvriSize{0, 1}), kvrStatusBadSize);
  // The same bad arguments as in the C3 Add call above, but here the pointers are tested before
  // the width.
  EXPECT_EQ(kvriDiv_16sc_C3RSfs(nullptr, 12, nullptr, 12, nullptr, 12, KvriSize{0, 1}, 0), kvrStatusNullPointer);
  // Shows that testing the width first belongs to C3 and not to Add as such.
  EXPECT_EQ(kvriAdd_16sc_AC4RSfs(nullptr, 12, nullptr, 12, nullptr, 12, KvriSize{0, 1}, 0), kvrStatusNullPointer);
  // Only the second source is null, so a check of the first source and the destination alone would
  // miss it.
  EXPECT_EQ(kvriSub_32sc_C1RSfs(reinterpret_cast<Kvr32sc*>(buf), 8, nullptr, 8, reinterpret_cast<Kvr32sc*>(buf), 8, KvriSize{1, 1}, 0),
            kvrStatusNullPointer);
  // The pointers are valid here and the height is 0, so the size check is reached and must reject
  // an empty image in that direction too.
  EXPECT_EQ(kvriDiv_32fc_AC4IR(reinterpret_cast<Kvr32fc*>(buf), 32, reinterpret_cast<Kvr32fc*>(buf), 32, KvriSize{1, 0}), kvrStatusBadSize);
  // A zero step is rejected even though a single row would never use it to move on.
  EXPECT_EQ(kvriDiv_16sc_C1IRSfs(buf, 0, buf, 4, KvriSize{1, 1}, 0), kvrStatusBadStep);
  // The source step is valid and only the destination step is negative, so both steps have to be
  // checked.
  EXPECT_EQ(kvriMul_16sc_AC4IRSfs(buf, 16, buf, -16, KvriSize{1, 1}, 0), kvrStatusBadStep);
  for (const Kvr16sc& v : buf) EXPECT_TRUE(v.re == 0 && v.im == 0);
  // Only the first divisor, in the first row, is zero. The second row divides normally and so must
  // not reset the status noted earlier.
  Kvr16sc a[2][2] = {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}}, b[2][2] = {{{3, 3}, {4, 4}}, {{5, 5}, {6, 6}}}, d[2][2];
  EXPECT_EQ(kvriDiv_16sc_C1RSfs(&a[0][0], 8, &b[0][0], 8, &d[0][0], 8, KvriSize{2, 2}, 0), kvrStatusDividedByZero);
  // The last sample shows that work went on after the zero divisor: (6 + 6i) / (1 + i) has
  // numerators 12 and 0 over 2, that is 6 + 0i.
  EXPECT_TRUE(d[0][0].re == 0 && d[0][0].im == 0 && d[1][1].re == 6 && d[1][1].im == 0);
  // The same 16 bytes read as one AC4 pixel, with the zero divisor as the first of its three
  // processed samples.
  EXPECT_EQ(kvriDiv_16sc_AC4RSfs(&a[0][0], 16, &b[0][0], 16, &d[0][0], 16, KvriSize{1, 1}, 0), kvrStatusDividedByZero);
}

}  // namespace
