// tests/kvri/arith/ComplexC_test.cpp: complex images and complex constants,
// kvri{AddC,SubC,MulC,DivC}_{16sc,32sc,32fc}_{C1,C3,AC4}[I]R[Sfs] (kvri/arith/ComplexC.cpp).
// Images and constants are held as their parts (real first).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

// as_double: v rounded to double under the caller's word (the store forces the rounding on i386).
double as_double(long double v) {
  volatile double d = double(v);
  return d;
}

// One function behind a uniform call over part pointers: v holds the parts of one (C1) or
// three constants; in place d is the image. op: 'A' s + c, 'S' s - c, 'M' s * c, 'D' s / c.
template <class P> struct KCase {
  // The key WorkedValues looks a case up by, compared as a whole string, and the text printed when
  // an assertion fails.
  const char* name;
  char op;
  // Complex channels stored per pixel: 1, 3, or 4 for the AC4 forms. A pixel therefore takes 2 *
  // ch parts, and for 4 the tests compare only the first three channels, 6 of the 8 parts.
  int ch;
  // When true the wrapper drops s and ss and works on d alone, so callers pass nullptr and 0 for
  // the source and read the result from the image they gave as d.
  bool inplace;
  // Steps are in bytes. In the C1 wrappers v is dereferenced before the call, because the constant
  // goes in by value, so it may not be null there; the C3 and AC4 wrappers hand the pointer on.
  KvrStatus (*fn)(const P* s, int ss, const P* v, P* d, int ds, KvriSize r, int sf);
};
// The casts between parts and Kvr16sc rest on the complex type being two parts side by side, real
// first. The lambdas capture nothing, which is what lets them convert to the plain function
// pointer in KCase. A new row must have op, ch and inplace agree with the function it calls, since
// the tests choose their model from these fields alone.
const KCase<Kvr16s> k16sc[] = {
    {"kvriAddC_16sc_C1RSfs", 'A', 1, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_16sc_C1RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, *reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAddC_16sc_C1IRSfs", 'A', 1, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_16sc_C1IRSfs(*reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAddC_16sc_C3RSfs", 'A', 3, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_16sc_C3RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAddC_16sc_C3IRSfs", 'A', 3, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_16sc_C3IRSfs(reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAddC_16sc_AC4RSfs", 'A', 4, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_16sc_AC4RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriAddC_16sc_AC4IRSfs", 'A', 4, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_16sc_AC4IRSfs(reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSubC_16sc_C1RSfs", 'S', 1, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_16sc_C1RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, *reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSubC_16sc_C1IRSfs", 'S', 1, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_16sc_C1IRSfs(*reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSubC_16sc_C3RSfs", 'S', 3, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_16sc_C3RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSubC_16sc_C3IRSfs", 'S', 3, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_16sc_C3IRSfs(reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSubC_16sc_AC4RSfs", 'S', 4, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_16sc_AC4RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriSubC_16sc_AC4IRSfs", 'S', 4, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_16sc_AC4IRSfs(reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMulC_16sc_C1RSfs", 'M', 1, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_16sc_C1RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, *reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMulC_16sc_C1IRSfs", 'M', 1, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_16sc_C1IRSfs(*reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMulC_16sc_C3RSfs", 'M', 3, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_16sc_C3RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMulC_16sc_C3IRSfs", 'M', 3, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_16sc_C3IRSfs(reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMulC_16sc_AC4RSfs", 'M', 4, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_16sc_AC4RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriMulC_16sc_AC4IRSfs", 'M', 4, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_16sc_AC4IRSfs(reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDivC_16sc_C1RSfs", 'D', 1, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_16sc_C1RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, *reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDivC_16sc_C1IRSfs", 'D', 1, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_16sc_C1IRSfs(*reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDivC_16sc_C3RSfs", 'D', 3, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_16sc_C3RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDivC_16sc_C3IRSfs", 'D', 3, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_16sc_C3IRSfs(reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDivC_16sc_AC4RSfs", 'D', 4, false,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_16sc_AC4RSfs(reinterpret_cast<const Kvr16sc*>(s), ss, reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
    {"kvriDivC_16sc_AC4IRSfs", 'D', 4, true,
     [](const Kvr16s* s, int ss, const Kvr16s* v, Kvr16s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_16sc_AC4IRSfs(reinterpret_cast<const Kvr16sc*>(v), reinterpret_cast<Kvr16sc*>(d), ds, r, sf); }},
};
// Same layout and order as k16sc with 32-bit parts. integer_forms passes over the two C1 division
// rows of this table, because they follow another rounding rule, which
// OneChannel32scDivisionRoundsHalfAwayFromZero models.
const KCase<Kvr32s> k32sc[] = {
    {"kvriAddC_32sc_C1RSfs", 'A', 1, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32sc_C1RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, *reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAddC_32sc_C1IRSfs", 'A', 1, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32sc_C1IRSfs(*reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAddC_32sc_C3RSfs", 'A', 3, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32sc_C3RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAddC_32sc_C3IRSfs", 'A', 3, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32sc_C3IRSfs(reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAddC_32sc_AC4RSfs", 'A', 4, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32sc_AC4RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriAddC_32sc_AC4IRSfs", 'A', 4, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32sc_AC4IRSfs(reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSubC_32sc_C1RSfs", 'S', 1, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32sc_C1RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, *reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSubC_32sc_C1IRSfs", 'S', 1, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32sc_C1IRSfs(*reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSubC_32sc_C3RSfs", 'S', 3, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32sc_C3RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSubC_32sc_C3IRSfs", 'S', 3, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32sc_C3IRSfs(reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSubC_32sc_AC4RSfs", 'S', 4, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32sc_AC4RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriSubC_32sc_AC4IRSfs", 'S', 4, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32sc_AC4IRSfs(reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMulC_32sc_C1RSfs", 'M', 1, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32sc_C1RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, *reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMulC_32sc_C1IRSfs", 'M', 1, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32sc_C1IRSfs(*reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMulC_32sc_C3RSfs", 'M', 3, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32sc_C3RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMulC_32sc_C3IRSfs", 'M', 3, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32sc_C3IRSfs(reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMulC_32sc_AC4RSfs", 'M', 4, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32sc_AC4RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriMulC_32sc_AC4IRSfs", 'M', 4, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32sc_AC4IRSfs(reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDivC_32sc_C1RSfs", 'D', 1, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32sc_C1RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, *reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDivC_32sc_C1IRSfs", 'D', 1, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32sc_C1IRSfs(*reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDivC_32sc_C3RSfs", 'D', 3, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32sc_C3RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDivC_32sc_C3IRSfs", 'D', 3, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32sc_C3IRSfs(reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDivC_32sc_AC4RSfs", 'D', 4, false,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32sc_AC4RSfs(reinterpret_cast<const Kvr32sc*>(s), ss, reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
    {"kvriDivC_32sc_AC4IRSfs", 'D', 4, true,
     [](const Kvr32s* s, int ss, const Kvr32s* v, Kvr32s* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32sc_AC4IRSfs(reinterpret_cast<const Kvr32sc*>(v), reinterpret_cast<Kvr32sc*>(d), ds, r, sf); }},
};
// The float functions take no scale factor. The wrappers still accept sf, to keep one signature
// for all three tables, and discard it, so the value a caller gives has no effect.
const KCase<float> k32fc[] = {
    {"kvriAddC_32fc_C1R", 'A', 1, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32fc_C1R(reinterpret_cast<const Kvr32fc*>(s), ss, *reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAddC_32fc_C1IR", 'A', 1, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32fc_C1IR(*reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAddC_32fc_C3R", 'A', 3, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32fc_C3R(reinterpret_cast<const Kvr32fc*>(s), ss, reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAddC_32fc_C3IR", 'A', 3, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32fc_C3IR(reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAddC_32fc_AC4R", 'A', 4, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32fc_AC4R(reinterpret_cast<const Kvr32fc*>(s), ss, reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriAddC_32fc_AC4IR", 'A', 4, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriAddC_32fc_AC4IR(reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSubC_32fc_C1R", 'S', 1, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32fc_C1R(reinterpret_cast<const Kvr32fc*>(s), ss, *reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSubC_32fc_C1IR", 'S', 1, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32fc_C1IR(*reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSubC_32fc_C3R", 'S', 3, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32fc_C3R(reinterpret_cast<const Kvr32fc*>(s), ss, reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSubC_32fc_C3IR", 'S', 3, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32fc_C3IR(reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSubC_32fc_AC4R", 'S', 4, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32fc_AC4R(reinterpret_cast<const Kvr32fc*>(s), ss, reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriSubC_32fc_AC4IR", 'S', 4, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriSubC_32fc_AC4IR(reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMulC_32fc_C1R", 'M', 1, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32fc_C1R(reinterpret_cast<const Kvr32fc*>(s), ss, *reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMulC_32fc_C1IR", 'M', 1, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32fc_C1IR(*reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMulC_32fc_C3R", 'M', 3, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32fc_C3R(reinterpret_cast<const Kvr32fc*>(s), ss, reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMulC_32fc_C3IR", 'M', 3, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32fc_C3IR(reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMulC_32fc_AC4R", 'M', 4, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32fc_AC4R(reinterpret_cast<const Kvr32fc*>(s), ss, reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriMulC_32fc_AC4IR", 'M', 4, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriMulC_32fc_AC4IR(reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDivC_32fc_C1R", 'D', 1, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32fc_C1R(reinterpret_cast<const Kvr32fc*>(s), ss, *reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDivC_32fc_C1IR", 'D', 1, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32fc_C1IR(*reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDivC_32fc_C3R", 'D', 3, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32fc_C3R(reinterpret_cast<const Kvr32fc*>(s), ss, reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDivC_32fc_C3IR", 'D', 3, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32fc_C3IR(reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDivC_32fc_AC4R", 'D', 4, false,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32fc_AC4R(reinterpret_cast<const Kvr32fc*>(s), ss, reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
    {"kvriDivC_32fc_AC4IR", 'D', 4, true,
     [](const float* s, int ss, const float* v, float* d, int ds, KvriSize r, int sf) { (void)s; (void)ss; (void)sf; return kvriDivC_32fc_AC4IR(reinterpret_cast<const Kvr32fc*>(v), reinterpret_cast<Kvr32fc*>(d), ds, r); }},
};

// Saturates v to the range of P without leaving long double, so a later conversion to an integer
// cannot overflow. Infinities, which pow2 yields for very negative scale factors, become the
// limits of P.
template <class P> long double clampl(long double v) {
  // For the integer types used here min() is the most negative value. For a floating type it would
  // be the smallest positive one, so this template fits integers only. Both limits are exact in
  // long double.
  const long double lo = std::numeric_limits<P>::min(), hi = std::numeric_limits<P>::max();
  // The sign picks the one limit that can matter: for 16-bit parts 40000 gives 32767, -40000 gives
  // -32768 and -5 comes back as it is.
  return v <= 0 ? (v < lo ? lo : v) : (v > hi ? hi : v);
}
// Takes a long long because callers pass -(long long)sf, and negating INT_MIN, which gives
// 2147483648, does not fit an int. The exponent is then held to +-20000 so the cast to int keeps
// its value. In extended precision 2^20000 is already infinity and 2^-20000 already 0, so the
// limit changes no outcome.
long double pow2(long long e) { return ldexpl(1.0L, int(e > 20000 ? 20000 : e < -20000 ? -20000 : e)); }
// The value saturated in floating point, rounded to double, truncated: the inline forms.
template <class P> int64_t inline_store(long double q) {
  // Saturation comes first and the rounding to double second; the volatile store makes that
  // rounding happen even where the value would stay in a wider register. It can change the result:
  // 2 - 2^-63 becomes 2.0 in double and then truncates to 2, while truncating the wide value would
  // give 1.
  volatile double d = double(clampl<P>(q));
  // Truncation goes towards zero on both sides, so 1.5 gives 1 and -1.5 gives -1. The cast is in
  // range because the value was clamped to P, whose limits are exact in double.
  return int64_t(std::trunc(d));
}
// Allowed results of the one-channel integer forms, from an exact (long double) x * 2^-sf.
struct Pair { int64_t lo, hi; };
// Models the one-channel store as saturate, then round to an integer. integer_forms passes false
// for awayFromZero and so takes the path with nearbyintl and the tie test.
template <class P> Pair c1_store(long double v, bool awayFromZero) {
  // Clamping before rounding means an out-of-range value becomes an exact integer, 32767 for 40000
  // in 16 bits, and can no longer be taken for a tie.
  const long double c = clampl<P>(v);
  if (awayFromZero) {
    const long double r = c >= 0 ? floorl(c + 0.5L) : ceill(c - 0.5L);
    return {int64_t(clampl<P>(r)), int64_t(clampl<P>(r))};
  }
  // nearbyintl follows the rounding mode in force, so this expects the default round-to-nearest;
  // the integer tests do not change the mode before they get here.
  const long double r = nearbyintl(c);
  // The difference from floorl is 0.5 for ties of either sign. 2.5 gives the pair 2 and 3, and
  // -2.5 has floor -3, difference 0.5, and gives -3 and -2. A value such as 2.4 is no tie and
  // gives 2 and 2.
  const bool tie = c - floorl(c) == 0.5L;
  return tie ? Pair{int64_t(floorl(c)), int64_t(ceill(c))} : Pair{int64_t(r), int64_t(r)};
}

// Parts of the samples and constants: the extremes, zeros, small values.
template <class P> P sample(std::mt19937& g) {
  // Held in 64 bits because hi - lo + 1 is 2^32 for 32-bit parts and would overflow in int.
  const int64_t lo = std::numeric_limits<P>::min(), hi = std::numeric_limits<P>::max();
  // The limits provoke saturation and the largest products, while the small odd and even numbers
  // make sums and quotients land on halves, where the rounding rules of the forms differ.
  const int64_t sp[] = {lo, hi, 0, 1, -1, 2, -3, 5, 6, 7};
  // About one draw in three comes from the special list, so even an image of one pixel has a fair
  // chance of meeting an extreme or a zero.
  if (g() % 3 == 0) return P(sp[g() % 10]);
  // Half of the remaining draws are small. The remainder keeps the sign of the dividend, so the
  // range is -299 to 299, where results mostly stay clear of saturation and the rounding can show.
  if (g() % 2) return P(int64_t(int32_t(g())) % 300);
  // The rest are spread over the full range of P. The generator's 32-bit output is not negative
  // once in int64_t, so the remainder lies in 0 to hi - lo and adding lo moves it into range.
  return P(int64_t(g()) % (hi - lo + 1) + lo);
}

// Every integer form at scale factors across the ranges and beyond: C3 and AC4 against the
// inline rule (saturate, round to double, truncate), C1 against half to even (32sc DivC: half
// away from zero); division at |sf| <= 16, where the exact quotients of 16sc fit a long double.
template <class P, size_t K> void integer_forms(const KCase<P> (&cases)[K]) {
  // The fixed seed makes each run draw the same numbers, so a failure can be repeated. All cases
  // share the generator: a new row, width or scale factor shifts the data of everything after it.
  std::mt19937 g(21);
  // Decides whether the one-channel division rows are run here: they are for 16-bit parts and not
  // for 32-bit ones.
  constexpr bool is16 = sizeof(P) == 2;
  for (const auto& fc : cases) {
    // The sums, differences and products go out to INT_MIN and INT_MAX. There the model reduces to
    // simple outcomes: at INT_MIN a nonzero result saturates by its sign, and at INT_MAX the
    // scaled value is 0.
    const std::vector<int> sfs = fc.op == 'D' ? std::vector<int>{-16, -10, -1, 0, 1, 2, 9, 16}
                                              : std::vector<int>{INT_MIN, -64, -32, -16, -1, 0, 1, 2, 16, 17, 32, 63, 64, INT_MAX};
    if (fc.op == 'D' && !is16 && fc.ch == 1) continue;  // 32sc C1 division: below, by worked values and a model
    for (int sf : sfs)
      for (int w : {1, 6, 11}) {
        // parts is what a pixel stores and used is what the function computes. They differ for AC4
        // alone: 8 stored and 6 used, the last complex channel being left out of the comparison.
        const int parts = 2 * fc.ch, used = 2 * (fc.ch == 4 ? 3 : fc.ch);
        // Room for three constants of two parts each. The one-channel wrappers read the first two
        // parts and the others read all six.
        P v[6];
        for (P& x : v) x = sample<P>(g);
        // A divisor of 0 + 0i would be refused with kvrStatusZeroConstantDivisor and end the test
        // at the status check, so it becomes 3 + 0i. Constants with just one zero part are kept,
        // as they are valid divisors.
        if (fc.op == 'D')
          for (int k = 0; k < 3; ++k)
            if (v[2 * k] == 0 && v[2 * k + 1] == 0) v[2 * k] = 3;
        if (fc.ch == 1) v[2] = v[3] = v[4] = v[5] = 0;
        // The samples live here apart from the image, because an in-place call overwrites its
        // source and the expected values still need the original parts.
        std::vector<P> sv(size_t(w) * 2 * parts);
        for (P& x : sv) x = sample<P>(g);
        Image<P> s(w, 2, parts, 4, 4), d(w, 2, parts, 8, 0);
        // Flat index by row, pixel and part. With w = 6 and AC4 (parts = 8), x = 2, y = 1, c = 3
        // reads element (6 + 2) * 8 + 3 = 67.
        auto at = [&](int x, int y, int c) { return sv[(size_t(y) * w + x) * parts + c]; };
        s.fill(at, used);
        // In place, s is both source and destination and the null source is dropped by the
        // wrapper. Otherwise s is only read and d takes the result.
        const KvrStatus st = fc.inplace ? fc.fn(nullptr, 0, v, s.roi(), s.step(), KvriSize{w, 2}, sf)
                                        : fc.fn(s.roi(), s.step(), v, d.roi(), d.step(), KvriSize{w, 2}, sf);
        // A failed ASSERT returns from integer_forms, so the output of a refused call is not
        // compared. These macros need a function returning void, which is why this helper reports
        // nothing to its caller.
        ASSERT_EQ(st, kvrStatusOk) << fc.name;
        const Image<P>& out = fc.inplace ? s : d;
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < w; ++x)
            for (int k = 0; k < used / 2; ++k) {
              // Read from the saved samples and not from s, which by now holds results for the
              // in-place forms.
              const long double sr = at(x, y, 2 * k), si = at(x, y, 2 * k + 1);
              // One-channel forms use the single constant in v[0] and v[1]; the others use a
              // constant of their own for each channel k.
              const long double cr = v[fc.ch == 1 ? 0 : 2 * k], ci = v[fc.ch == 1 ? 1 : 2 * k + 1];
              // For division these hold only the numerator, s times the conjugate of c; the
              // denominator is kept apart in m so that each branch below can apply it in its own
              // way.
              long double xr, xi;  // exact results (products of 32-bit parts are exact in 64 bits)
              if (fc.op == 'A') { xr = sr + cr; xi = si + ci; }
              else if (fc.op == 'S') { xr = sr - cr; xi = si - ci; }
              else if (fc.op == 'M') { xr = sr * cr - si * ci; xi = sr * ci + si * cr; }
              else { xr = sr * cr + si * ci; xi = si * cr - sr * ci; }
              // The squared magnitude of the constant, used by division alone. For s = 18 and c =
              // 9 the numerator is 162 and m is 81. Even with both parts at the 32-bit minimum it
              // is 2^62 + 2^62 = 2^63, still exact.
              const long double m = cr * cr + ci * ci;
              for (int p = 0; p < 2; ++p) {
                // p = 0 checks the real part and p = 1 the imaginary part, stored next to each
                // other at 2 * k + p.
                const long double xe = p ? xi : xr;
                const int64_t got = out.get(x, y, 2 * k + p);
                if (fc.ch == 1) {
                  // 16sc: exact rational n * 2^-sf / m (n, m < 2^32, |sf| <= 16).
                  const Pair al = c1_store<P>(fc.op == 'D' ? xe * pow2(-(long long)sf) / m : xe * pow2(-(long long)sf), false);
                  ASSERT_TRUE(got >= al.lo && got <= al.hi) << fc.name << " sf " << sf << " part " << p << ": " << got << " want " << al.lo;
                } else {
                  // The reciprocal is rounded first and then multiplied, unlike the direct
                  // division of the one-channel branch. The last bit can differ between the two,
                  // and since the result is truncated and compared exactly, the order has to stay.
                  // A zero is handled apart because pow2 is infinite for very negative sf, and 0
                  // times infinity would be NaN where 0 is expected.
                  const long double q = fc.op == 'D' ? (xe == 0 ? 0.0L : (xe * pow2(-(long long)sf)) * (1.0L / m)) : (xe == 0 ? 0.0L : xe * pow2(-(long long)sf));
                  // No tolerance here: the inline rule gives one result for each input. The width
                  // and the exact value before scaling are printed because the same function runs
                  // over several widths and scales.
                  ASSERT_EQ(got, inline_store<P>(q)) << fc.name << " sf " << sf << " w " << w << " part " << p << " exact " << double(xe);
                }
              }
            }
        // The lambda returns the image's own values, so this adds nothing about the used parts,
        // which were compared above. For AC4 that comparison stops at part 5 and does not look at
        // parts 6 and 7.
        ASSERT_TRUE(out.check(used, [&](int x, int y, int c) { return out.get(x, y, c); })) << fc.name;
        // Only the out-of-place forms can promise an untouched source; in place s holds the
        // result.
        if (!fc.inplace) {
          ASSERT_TRUE(s.unchanged()) << fc.name;
        }
      }
  }
}
// Runs all 24 rows of k16sc, one-channel division among them.
TEST(ComplexC, IntegerForms16sc) { integer_forms(k16sc); }
// Runs the 32-bit rows other than one-channel division, which has the test of its own that
// follows.
TEST(ComplexC, IntegerForms32sc) { integer_forms(k32sc); }

// 32sc one-channel division: q = n * (1/m * 2^-sf) in extended precision, rounded half away
// from zero (q +- 0.5 rounded to double, truncated), saturated.
TEST(ComplexC, OneChannel32scDivisionRoundsHalfAwayFromZero) {
  std::mt19937 g(4);
  // Scale factors on both sides of 0. At -20 most nonzero quotients grow large or saturate, while
  // at 31 and 40 they shrink towards 0, so both ends of the store are reached.
  for (int sf : {-20, -1, 0, 1, 5, 31, 40})
    for (int rep = 0; rep < 40; ++rep) {
      // A random right shift of 0 to 30 bits spreads the constants over all magnitudes, down to
      // values from -2 to 1. Without it nearly all divisors would be huge and the quotients close
      // to 0.
      Kvr32sc c{int32_t(g()) >> (g() % 31), int32_t(g()) >> (g() % 31)};
      // A zero divisor would return an error where the test needs kvrStatusOk.
      if (c.re == 0 && c.im == 0) c.re = 7;
      Kvr32sc s[5], d[5];
      for (auto& e : s) e = Kvr32sc{sample<Kvr32s>(g), sample<Kvr32s>(g)};
      // Five pixels of 8 bytes make the step of 40; there is one row.
      ASSERT_EQ(kvriDivC_32sc_C1RSfs(s, 40, c, d, 40, KvriSize{5, 1}, sf), kvrStatusOk);
      // Reciprocal and scale are joined into one factor before any sample is seen, so the rounding
      // of 1/m is shared by the whole row. Scaling by 2^-sf adds no error of its own.
      const long double G = ldexpl(1.0L / ((long double)c.re * c.re + (long double)c.im * c.im), -sf);
      for (int i = 0; i < 5; ++i)
        for (int p = 0; p < 2; ++p) {
          // Numerator of s / c, which is s times the conjugate of c. Each product is at most 2^62
          // in size and the sum at most 2^63, so n is exact in extended precision.
          const long double n = p ? (long double)s[i].im * c.re - (long double)s[i].re * c.im
                                  : (long double)s[i].re * c.re + (long double)s[i].im * c.im;
          // With s = 5, c = 2 and sf = 0: n = 10, G = 1/4 and q = 2.5. Adding 0.5 gives 3.0, so
          // the expected result is 3; for s = -5 the same steps give -3.
          const long double q = n * G;
          int64_t want;
          // The limits are tested on q before the half is added. Below them the half is harmless:
          // 2147483646.9 becomes 2147483647.4 and truncates to 2147483647, so the stored value
          // stays in 32 bits.
          if (n == 0) want = 0;
          else if (q > 0) want = q >= 2147483647.0L ? 2147483647 : int64_t(std::trunc(as_double(q + 0.5L)));
          else want = q <= -2147483648.0L ? INT32_MIN : int64_t(std::trunc(as_double(q - 0.5L)));
          ASSERT_EQ(p ? d[i].im : d[i].re, want) << "sf " << sf;
        }
    }
}

// 32fc: the long double model rounded once to single, C1 through the vector functions alike.
uint32_t fbits(float f) { uint32_t u; std::memcpy(&u, &f, 4); return u; }
// The volatile store forces the one rounding to single precision; without it an x87 build may keep
// extra bits and fbits would see another value.
float to_f(long double v) { volatile float f = float(v); return f; }
TEST(ComplexC, FloatFormsMatchTheLongDoubleModel) {
  std::mt19937 g(8);
  // Values between -20 and 20 keep products and quotients far from the overflow limit of float, so
  // the comparison is about rounding only.
  std::uniform_real_distribution<float> u(-20.0f, 20.0f);
  // The divisions also with rows at addresses that are no multiple of 4 (odd = 1).
  for (const auto& fc : k32fc)
    for (int odd : {0, 1})
    for (int w : {1, 9}) {
      // Odd placement is tried for division alone, so the other operations run just with odd = 0.
      if (odd && fc.op != 'D') continue;
      const int parts = 2 * fc.ch, used = 2 * (fc.ch == 4 ? 3 : fc.ch);
      float v[6];
      for (float& x : v) x = u(g);
      // As in integer_forms, the samples are kept apart so that the model still has them after an
      // in-place call.
      std::vector<float> sv(size_t(w) * 2 * parts);
      for (float& x : sv) x = u(g);
      Image<float> s(w, 2, parts, 4, odd ? 3 : 4), d(w, 2, parts, 8, odd ? 1 : 0);
      auto at = [&](int x, int y, int c) { return sv[(size_t(y) * w + x) * parts + c]; };
      s.fill(at, used);
      // The final 0 is the scale factor, which the float wrappers ignore.
      ASSERT_EQ(fc.inplace ? fc.fn(nullptr, 0, v, s.roi(), s.step(), KvriSize{w, 2}, 0)
                           : fc.fn(s.roi(), s.step(), v, d.roi(), d.step(), KvriSize{w, 2}, 0),
                kvrStatusOk) << fc.name;
      const Image<float>& out = fc.inplace ? s : d;
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x)
          for (int k = 0; k < used / 2; ++k) {
            // Widening float to long double is exact, so any rounding comes from the model's own
            // arithmetic.
            const long double sr = at(x, y, 2 * k), si = at(x, y, 2 * k + 1);
            const long double cr = v[fc.ch == 1 ? 0 : 2 * k], ci = v[fc.ch == 1 ? 1 : 2 * k + 1];
            long double wr, wi;
            // In extended precision a product of two floats needs 48 significant bits and is
            // exact; the results then stay wide until to_f narrows them.
            if (fc.op == 'A') { wr = sr + cr; wi = si + ci; }
            else if (fc.op == 'S') { wr = sr - cr; wi = si - ci; }
            else if (fc.op == 'M') { wr = sr * cr - si * ci; wi = sr * ci + si * cr; }
            else {
              // Reciprocal first, then one multiplication for each part. Dividing by the magnitude
              // directly could round differently, and the bitwise comparison below would show it.
              const long double r = 1.0L / (cr * cr + ci * ci);
              wr = (sr * cr + si * ci) * r;
              wi = (si * cr - sr * ci) * r;
            }
            // Comparing bits instead of values makes a result one unit off in the last place fail,
            // and also tells -0 from +0, which == would treat as equal.
            ASSERT_EQ(out.bits(x, y, 2 * k), fbits(to_f(wr))) << fc.name;
            ASSERT_EQ(out.bits(x, y, 2 * k + 1), fbits(to_f(wi))) << fc.name;
          }
      // As in integer_forms, the used parts are handed back to themselves, here as bit patterns,
      // so their correctness rests on the comparisons above.
      ASSERT_TRUE(out.check(used, [&](int x, int y, int c) { return out.bits(x, y, c); })) << fc.name;
    }
}

// Worked values of the inline forms beside the one-channel ones.
TEST(ComplexC, WorkedValues) {
  // Finds a row of k16sc by name, runs it on one pixel and returns the first channel of the
  // output.
  auto one16 = [](const char* name, Kvr16sc s, Kvr16sc c, int sf) {
    for (const auto& fc : k16sc)
      if (std::strcmp(fc.name, name) == 0) {
        // The same sample and constant are repeated in three channels and the fourth sample is 0,
        // so one buffer serves C1, C3 and AC4 alike. The name should be an out-of-place form: an
        // in-place one would ignore img and work on the zeros in out.
        Kvr16s img[8] = {s.re, s.im, s.re, s.im, s.re, s.im, 0, 0}, v[6] = {c.re, c.im, c.re, c.im, c.re, c.im}, out[8] = {};
        EXPECT_EQ(fc.fn(img, 32, v, out, 32, KvriSize{1, 1}, sf), kvrStatusOk);
        return Kvr16sc{out[0], out[1]};
      }
    // A name with no match fails the test here, so a misspelt row cannot pass by returning 0 + 0i.
    ADD_FAILURE() << name;
    return Kvr16sc{};
  };
  // One worked example: function, sample, constant, scale factor and expected first channel.
  struct W { const char* fn; Kvr16sc s, c; int sf; Kvr16sc want; };
  // The pairs set the two roundings side by side. (1 + 2) / 2 = 1.5 gives 1 in C3 by truncation
  // and 2 in C1 by half to even; 7 / 2 = 3.5 gives 3 and 4. Squaring -32768 - 32768i gives 0 +
  // 2^31 i, whose imaginary part saturates to 32767. At sf = -10, 32767 / -32768 * 1024 is about
  // -1023.97 and truncates to -1023. At INT_MIN a zero part stays 0 while 7 or 15 saturates.
  const W ws[] = {
      {"kvriAddC_16sc_C3RSfs", {1, -1}, {2, -2}, 1, {1, -1}},        {"kvriAddC_16sc_C1RSfs", {1, -1}, {2, -2}, 1, {2, -2}},
      {"kvriAddC_16sc_C3RSfs", {32767, -32768}, {1, -1}, 0, {32767, -32768}},
      {"kvriAddC_16sc_AC4RSfs", {-32768, 5}, {-32768, 0}, 16, {-1, 0}},
      {"kvriAddC_16sc_C3RSfs", {-32768, 5}, {0, -5}, -16, {-32768, 0}},
      {"kvriMulC_16sc_C3RSfs", {-32768, -32768}, {-32768, -32768}, 0, {0, 32767}},
      {"kvriDivC_16sc_C3RSfs", {6, 0}, {3, 0}, 0, {2, 0}},            {"kvriDivC_16sc_C3RSfs", {5, 0}, {2, 0}, 0, {2, 0}},
      {"kvriDivC_16sc_C3RSfs", {7, 0}, {2, 0}, 0, {3, 0}},            {"kvriDivC_16sc_C1RSfs", {7, 0}, {2, 0}, 0, {4, 0}},
      {"kvriDivC_16sc_AC4RSfs", {18, 0}, {9, 0}, 0, {2, 0}},          // rounded to double first
      {"kvriDivC_16sc_C3RSfs", {-32768, -32768}, {-32768, -32768}, -10, {1024, 0}},
      {"kvriDivC_16sc_C3RSfs", {32767, 32767}, {-32768, -32768}, -10, {-1023, 0}},
      {"kvriDivC_16sc_C3RSfs", {32767, 0}, {1, 0}, -1, {32767, 0}},  {"kvriDivC_16sc_C3RSfs", {32767, 0}, {1, 0}, 1, {16383, 0}},
      {"kvriAddC_16sc_C3RSfs", {0, 7}, {0, 0}, INT_MIN, {0, 32767}}, {"kvriMulC_16sc_AC4RSfs", {0, 3}, {5, 0}, INT_MIN, {0, 32767}},
  };
  // EXPECT lets the remaining rows run after a mismatch, so one run reports every wrong value.
  for (const W& t : ws) {
    const Kvr16sc got = one16(t.fn, t.s, t.c, t.sf);
    EXPECT_TRUE(got.re == t.want.re && got.im == t.want.im)
        << t.fn << " sf " << t.sf << ": (" << got.re << ", " << got.im << ") want (" << t.want.re << ", " << t.want.im << ")";
  }
  // 32sc
  const Kvr32sc k2[3] = {{2, 0}, {2, 0}, {2, 0}}, kbig[3] = {{65536, 0}, {65536, 0}, {65536, 0}};
  // One AC4 pixel, or one C3 pixel followed by an extra value. Channel 1 holds 2^17 for the
  // division by 65536 below.
  const Kvr32sc s5[4] = {{5, -5}, {131072, 0}, {2147483647, 0}, {0, 0}};
  // Shared by all the 32-bit calls that follow, so each check has to stand directly after its own
  // call.
  Kvr32sc d[4] = {};
  // 5 / 2 = 2.5 and -5 / 2 = -2.5 round away from zero to 3 and -3. The C3 call with the same
  // numbers truncates to 2 and -2.
  ASSERT_EQ(kvriDivC_32sc_C1RSfs(s5, 32, k2[0], d, 32, KvriSize{1, 1}, 0), kvrStatusOk);
  EXPECT_TRUE(d[0].re == 3 && d[0].im == -3);
  ASSERT_EQ(kvriDivC_32sc_C3RSfs(s5, 32, k2, d, 32, KvriSize{1, 1}, 0), kvrStatusOk);
  EXPECT_TRUE(d[0].re == 2 && d[0].im == -2);
  // 2^17 / 2^16 passes through a numerator of 2^33 and a denominator of 2^32, both beyond 32 bits,
  // and must still come out as 2 in channel 1.
  ASSERT_EQ(kvriDivC_32sc_AC4RSfs(s5, 32, kbig, d, 32, KvriSize{1, 1}, 0), kvrStatusOk);
  EXPECT_EQ(d[1].re, 2);
  // Channel 0 multiplies 2^20 by 2^20. The product 2^40 saturates at scale 0, but at scale 10 it
  // is 2^30 = 1073741824, so scaling has to come before saturation.
  const Kvr32sc m20[3] = {{1048576, 0}, {1, 0}, {1, 0}};
  const Kvr32sc s20[3] = {{1048576, 0}, {2147483647, 0}, {0, 0}};
  for (auto [sf, want] : {std::pair<int, int>{0, 2147483647}, {10, 1073741824}}) {
    ASSERT_EQ(kvriMulC_32sc_C3RSfs(s20, 24, m20, d, 24, KvriSize{1, 1}, sf), kvrStatusOk);
    EXPECT_EQ(d[0].re, want);
  }
  // The same point for sums, in channel 1: 2147483647 + 1 is 2^31, which saturates at scale 0 and
  // gives 2^30 at scale 1. A sum wrapped or saturated in 32 bits before scaling would give another
  // value.
  const Kvr32sc one[3] = {{1, 0}, {1, 0}, {1, 0}};
  for (auto [sf, want] : {std::pair<int, int>{0, 2147483647}, {1, 1073741824}}) {
    ASSERT_EQ(kvriAddC_32sc_C3RSfs(s20, 24, one, d, 24, KvriSize{1, 1}, sf), kvrStatusOk);
    EXPECT_EQ(d[1].re, want);
  }
  // 32fc
  const Kvr32fc a11{1, 1}, cm{1, -1}, ci{0, 1};
  Kvr32fc f{};
  // (1 + i)(1 - i) = 1 - i + i + 1 = 2.
  ASSERT_EQ(kvriMulC_32fc_C1R(&a11, 8, cm, &f, 8, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_TRUE(f.re == 2 && f.im == 0);
  // A number divided by itself: the numerator is 2 + 0i, the squared magnitude 2 and its
  // reciprocal 0.5, all exact, so the result is exactly 1.
  ASSERT_EQ(kvriDivC_32fc_C1R(&a11, 8, a11, &f, 8, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_TRUE(f.re == 1 && f.im == 0);
  const Kvr32fc one_re{1, 0};
  // 1 / i = -i. This pins the sign of the conjugate: without it the imaginary part would come out
  // as +1.
  ASSERT_EQ(kvriDivC_32fc_C1R(&one_re, 8, ci, &f, 8, KvriSize{1, 1}), kvrStatusOk);
  EXPECT_TRUE(f.re == 0 && f.im == -1);
}

// Checks and the zero-constant rules.
TEST(ComplexC, ChecksAndZeroConstants) {
  // The values 1 to 8 in order let the loop at the end show that none of the calls in this test
  // wrote to the image.
  Kvr32fc img[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  const Kvr32fc z{0, 0}, zs[3] = {{0, 0}, {0, 0}, {0, 0}}, ok[3] = {{1, 0}, {2, 0}, {0, 0}}, nz[3] = {{1, 0}, {1, 0}, {1, 0}};
  // The in-place float AddC and SubC return 0 for zero constants before the image tests.
  EXPECT_EQ(kvriAddC_32fc_C1IR(z, nullptr, 0, KvriSize{0, 0}), kvrStatusOk);
  // Null image, step 0 and an empty size would each be reason for an error, so an OK status shows
  // that the zero constants are looked at first.
  EXPECT_EQ(kvriSubC_32fc_C3IR(zs, nullptr, 0, KvriSize{0, 0}), kvrStatusOk);
  // The constants pointer itself is tested before it is read for the zero shortcut.
  EXPECT_EQ(kvriAddC_32fc_AC4IR(nullptr, img, 32, KvriSize{1, 1}), kvrStatusNullPointer);
  // Multiplication has no such shortcut: a zero constant would clear the image, so the image
  // pointer still has to be valid.
  EXPECT_EQ(kvriMulC_32fc_C1IR(z, nullptr, 8, KvriSize{1, 1}), kvrStatusNullPointer);
  // Nor have the out-of-place sums, which must still write a copy of the source to the
  // destination.
  EXPECT_EQ(kvriAddC_32fc_C3R(img, 24, zs, nullptr, 24, KvriSize{1, 1}), kvrStatusNullPointer);
  // DivC: a zero constant is -10 after the image checks in C1 (the not-in-place float form
  // included), before the image pointers in C3 and AC4 (any channel).
  EXPECT_EQ(kvriDivC_32fc_C1R(nullptr, 8, z, img, 8, KvriSize{1, 1}), kvrStatusNullPointer);
  // Both the size and the constant are bad here, and the size is reported.
  EXPECT_EQ(kvriDivC_32fc_C1R(img, 8, z, img, 8, KvriSize{0, 1}), kvrStatusBadSize);
  EXPECT_EQ(kvriDivC_32fc_C1R(img, 8, z, img, 8, KvriSize{1, 1}), kvrStatusZeroConstantDivisor);
  EXPECT_EQ(kvriDivC_32fc_C1IR(z, img, 8, KvriSize{1, 1}), kvrStatusZeroConstantDivisor);
  // The in-place C1 form keeps the same order, with the null image reported ahead of the zero
  // constant.
  EXPECT_EQ(kvriDivC_32fc_C1IR(z, nullptr, 8, KvriSize{1, 1}), kvrStatusNullPointer);
  // A constant whose parts are each zero or NaN cannot divide: the row function refuses it,
  // so the one-channel forms report -10 and write nothing (not 0 over a stale destination).
  const Kvr32fc nan_consts[] = {{NAN, 0.0f}, {0.0f, NAN}, {NAN, NAN}, {-0.0f, NAN}, {-0.0f, -0.0f}};
  // Each constant is tried out of place, in place and with a null source. The null source is still
  // reported first, so the test for these constants comes after the image checks, as for a plain
  // zero.
  for (const Kvr32fc& c : nan_consts) {
    EXPECT_EQ(kvriDivC_32fc_C1R(img, 8, c, img + 2, 8, KvriSize{2, 1}), kvrStatusZeroConstantDivisor);
    EXPECT_EQ(kvriDivC_32fc_C1IR(c, img, 8, KvriSize{2, 1}), kvrStatusZeroConstantDivisor);
    EXPECT_EQ(kvriDivC_32fc_C1R(nullptr, 8, c, img, 8, KvriSize{1, 1}), kvrStatusNullPointer);
  }
  // Only the third constant is zero, and both pointers and the size are bad too. The zero divisor
  // wins, which shows that one zero channel is enough and that the constants are tested before the
  // images.
  EXPECT_EQ(kvriDivC_32fc_C3R(nullptr, 24, ok, nullptr, 24, KvriSize{0, 0}), kvrStatusZeroConstantDivisor);
  // Null constants cannot be tested for zero, so the null pointer is what gets reported.
  EXPECT_EQ(kvriDivC_32fc_AC4IR(nullptr, img, 32, KvriSize{1, 1}), kvrStatusNullPointer);
  // With all three constants nonzero the test of the divisor passes and the null image is found
  // next.
  EXPECT_EQ(kvriDivC_32fc_C3IR(nz, nullptr, 24, KvriSize{1, 1}), kvrStatusNullPointer);
  const Kvr16sc z16{0, 0}, ok16[3] = {{1, 0}, {2, 0}, {0, 0}};
  // Each pixel holds its position plus 1 in both parts, which the last loop of this test relies
  // on.
  Kvr16sc i16[4] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  EXPECT_EQ(kvriDivC_16sc_C1IRSfs(z16, i16, 4, KvriSize{1, 1}, 0), kvrStatusZeroConstantDivisor);
  // A zero step together with a zero constant reports the step, in line with the one-channel order
  // of the float forms.
  EXPECT_EQ(kvriDivC_16sc_C1RSfs(i16, 0, z16, i16, 4, KvriSize{1, 1}, 0), kvrStatusBadStep);
  // The C3 and AC4 order also holds for integers: the zero third constant is reported ahead of
  // null images and an empty size.
  EXPECT_EQ(kvriDivC_16sc_AC4RSfs(nullptr, 16, ok16, nullptr, 16, KvriSize{0, 0}, 0), kvrStatusZeroConstantDivisor);
  EXPECT_EQ(kvriAddC_16sc_C3RSfs(i16, 12, nullptr, i16, 12, KvriSize{1, 1}, 0), kvrStatusNullPointer);
  // The zero third constant is no error for multiplication, so the bad step is what remains to
  // report.
  EXPECT_EQ(kvriMulC_16sc_AC4IRSfs(ok16, i16, 0, KvriSize{1, 1}, 0), kvrStatusBadStep);
  const Kvr32sc z32{0, 0};
  Kvr32sc i32[1] = {{9, 9}};
  EXPECT_EQ(kvriDivC_32sc_C1IRSfs(z32, i32, 8, KvriSize{1, 1}, 0), kvrStatusZeroConstantDivisor);
  // The refused division must leave the pixel as it was.
  EXPECT_TRUE(i32[0].re == 9 && i32[0].im == 9);
  // Pixel k started as (2k + 1, 2k + 2). The refused divisions had img or img + 2 as their
  // destination, so a write before the error return would show here.
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(img[k].re == float(2 * k + 1) && img[k].im == float(2 * k + 2));
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(i16[k].re == k + 1 && i16[k].im == k + 1);
}

}  // namespace

namespace {
// The caller's x87 word is in force after every complex integer form, also after errors: the
// inline forms never change it, the 16sc vector division sets round-to-nearest for its rows
// and gives the word back.
TEST(ComplexC, CallerControlWordUnchanged) {
  // Words other than the usual default are used on purpose: a function that put back a fixed
  // default instead of the caller's own word would pass under the default and fail here.
  for (unsigned cw : {kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwPrec53}) {
    // Built before the first call so that all the calls of this pass run under cw; unchanged() is
    // asked at the end, after the last of them.
    kvrtest::WithCw scope(cw);
    // The fourth pixel is 0 + 0i. Dividing a by itself as four one-channel pixels therefore meets
    // a zero divisor and returns kvrStatusDividedByZero.
    Kvr16sc a[4] = {{1, 2}, {3, 4}, {5, 6}, {0, 0}}, d[4];
    const Kvr16sc c3[3] = {{1, 1}, {2, 0}, {0, 3}};
    EXPECT_EQ(kvriDiv_16sc_C1RSfs(a, 16, a, 16, d, 16, KvriSize{4, 1}, 0), kvrStatusDividedByZero);
    EXPECT_EQ(kvriDiv_16sc_C1RSfs(nullptr, 16, a, 16, d, 16, KvriSize{4, 1}, 0), kvrStatusNullPointer);
    // The same eight parts read as one AC4 pixel. The zero is now the fourth channel, which is not
    // divided, so the status is OK.
    EXPECT_EQ(kvriDiv_16sc_AC4RSfs(a, 16, a, 16, d, 16, KvriSize{1, 1}, 3), kvrStatusOk);
    EXPECT_EQ(kvriDivC_16sc_C3RSfs(a, 12, c3, d, 12, KvriSize{1, 1}, -2), kvrStatusOk);
    // This overwrites a, which does no harm because the test looks at statuses and the control
    // word and not at pixel values. Moving the calls that divide by a below this one would change
    // their divisors.
    EXPECT_EQ(kvriDivC_16sc_C1IRSfs(c3[0], a, 16, KvriSize{4, 1}, 1), kvrStatusOk);
    EXPECT_EQ(kvriDivC_16sc_C1IRSfs(Kvr16sc{0, 0}, a, 16, KvriSize{4, 1}, 1), kvrStatusZeroConstantDivisor);
    Kvr32sc b[1] = {{7, -7}}, e[1];
    EXPECT_EQ(kvriDivC_32sc_C1RSfs(b, 8, Kvr32sc{2, 1}, e, 8, KvriSize{1, 1}, 0), kvrStatusOk);
    EXPECT_EQ(kvriMulC_32sc_C1RSfs(b, 8, Kvr32sc{2, 1}, e, 8, KvriSize{1, 1}, 0), kvrStatusOk);
    // One check covers the successful calls and the early error returns together, and the word in
    // use is printed in hex.
    EXPECT_TRUE(scope.unchanged()) << std::hex << cw;
  }
}
}  // namespace

namespace {
// A constant with a denormal part is no 0 + 0i: the in-place sum and difference change the image
// as the out-of-place forms do, under a caller MXCSR with denormals-are-zero and any rounding.
TEST(ComplexC, DenormalConstantIsNotZeroUnderCallerDaz) {
  // 2^-149 is the smallest positive single. Code that compares it with 0 under denormals-are-zero
  // takes it for 0.
  const float den = std::ldexp(1.0f, -149);
  // The real part is a true zero and the imaginary part a denormal, so a constant test fooled by
  // the caller's mode would see 0 + 0i and take the in-place shortcut that ChecksAndZeroConstants
  // relies on, leaving the image untouched.
  const Kvr32fc value{-0.0f, -den};
  // Rounding matters as well: to nearest, -1 + 2^-149 is -1 again, but rounded up or towards zero
  // it is the next single closer to 0, so a skipped operation becomes visible in ordinary values
  // too.
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp})
    for (unsigned csr : {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz}) {
      kvrtest::WithCsr c(csr);
      kvrtest::WithCw w(cw);
      // The -0.0 in the third pixel is the telling sample: taking away -2^-149 gives +2^-149 in
      // exact arithmetic, while a skipped subtraction would leave -0.0.
      Kvr32fc in[4] = {{1.0f, -1.0f}, {0.5f, 2.0f}, {-3.0f, -0.0f}, {0.0f, 1e-30f}};
      Kvr32fc sub[4], add[4], a[4], s[4];
      // The in-place forms start from copies, so all four calls work on identical input.
      std::memcpy(a, in, sizeof in);
      std::memcpy(s, in, sizeof in);
      const KvriSize roi{4, 1};
      // The out-of-place results serve as the reference. No separate model is needed, because the
      // rule is that both forms agree whatever the caller's modes are.
      ASSERT_EQ(kvriSubC_32fc_C1R(in, int(sizeof in), value, sub, int(sizeof sub), roi), kvrStatusOk);
      ASSERT_EQ(kvriAddC_32fc_C1R(in, int(sizeof in), value, add, int(sizeof add), roi), kvrStatusOk);
      ASSERT_EQ(kvriSubC_32fc_C1IR(value, s, int(sizeof s), roi), kvrStatusOk);
      ASSERT_EQ(kvriAddC_32fc_C1IR(value, a, int(sizeof a), roi), kvrStatusOk);
      // A byte comparison, so a difference in the sign of a zero or in the last bit counts as a
      // mismatch.
      EXPECT_EQ(std::memcmp(s, sub, sizeof s), 0) << std::hex << cw << " " << csr;
      EXPECT_EQ(std::memcmp(a, add, sizeof a), 0) << std::hex << cw << " " << csr;
    }
}
}  // namespace
