// tests/common/X87_test.cpp: the x87 layer: its arithmetic rounds under the caller's word in
// both flavours, and the guard scopes hand the caller's word back on every path.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/x87.h"
#include "support/fpu.h"
#include "support/guard.h"

namespace x = kvr::x87;

using kvrtest::hw_word;

namespace {

enum class Op { Add, AddPop, Sub, Mul, Div, Sqrt };
// Out of line, so that nothing of it moves across the word the caller set.
__attribute__((noinline)) x::ext run(Op op, double a, double b) {
  const x::ext xa = x::from(a), xb = x::from(b);
  switch (op) {
    case Op::Add: return x::add(xa, xb);
    case Op::AddPop: return x::add_pop(xa, xb);
    case Op::Sub: return x::sub(xa, xb);
    case Op::Mul: return x::mul(xa, xb);
    case Op::Div: return x::div(xa, xb);
    case Op::Sqrt: return x::sqrt(xa);
  }
  return 0;
}
__attribute__((noinline)) uint32_t to_f32_bits(x::ext v) { return uint32_t(kvrtest::bits(x::f32(v))); }
__attribute__((noinline)) uint64_t to_f64_bits(x::ext v) { return kvrtest::bits(x::f64(v)); }

}  // namespace

// Expected bits are the exact results rounded by hand: first to the precision of the word
// (64, 53 or 24 bits) under its rounding, then to float or double under the same rounding.
TEST(X87, ArithmeticRoundsUnderTheCallersWord) {
  struct Case {
    unsigned cw;
    Op op;
    double a, b;
    uint32_t f32;
    uint64_t f64;
  };
  const double t40 = 0x1p-40, e12 = 1 + 0x1p-12, s30 = 3 * 0x1p-30;
  const Case kCases[] = {
      {0x037F, Op::Div, 1, 3, 0x3EAAAAAB, 0x3FD5555555555555ull},
      {0x0F7F, Op::Div, 1, 3, 0x3EAAAAAA, 0x3FD5555555555555ull},
      {0x0B7F, Op::Div, 1, 3, 0x3EAAAAAB, 0x3FD5555555555556ull},
      {0x077F, Op::Div, 1, 3, 0x3EAAAAAA, 0x3FD5555555555555ull},
      {0x007F, Op::Div, 1, 3, 0x3EAAAAAB, 0x3FD5555560000000ull},
      {0x0C7F, Op::Div, 1, 3, 0x3EAAAAAA, 0x3FD5555540000000ull},
      {0x0A7F, Op::Div, 1, 3, 0x3EAAAAAB, 0x3FD5555555555556ull},
      {0x037F, Op::Add, 1, t40, 0x3F800000, 0x3FF0000000001000ull},
      {0x0B7F, Op::Add, 1, t40, 0x3F800001, 0x3FF0000000001000ull},
      {0x007F, Op::Add, 1, t40, 0x3F800000, 0x3FF0000000000000ull},
      {0x037F, Op::AddPop, 1, t40, 0x3F800000, 0x3FF0000000001000ull},
      {0x0B7F, Op::AddPop, t40, 1, 0x3F800001, 0x3FF0000000001000ull},
      {0x007F, Op::AddPop, 1, t40, 0x3F800000, 0x3FF0000000000000ull},
      {0x037F, Op::Sub, 1, s30, 0x3F800000, 0x3FEFFFFFFE800000ull},
      {0x0F7F, Op::Sub, 1, s30, 0x3F7FFFFF, 0x3FEFFFFFFE800000ull},
      {0x0C7F, Op::Sub, 1, s30, 0x3F7FFFFF, 0x3FEFFFFFE0000000ull},
      {0x037F, Op::Mul, e12, e12, 0x3F801000, 0x3FF0020010000000ull},  // float tie to even
      {0x0B7F, Op::Mul, e12, e12, 0x3F801001, 0x3FF0020010000000ull},
      {0x007F, Op::Mul, e12, e12, 0x3F801000, 0x3FF0020000000000ull},
      {0x037F, Op::Sqrt, 2, 0, 0x3FB504F3, 0x3FF6A09E667F3BCDull},
      {0x0F7F, Op::Sqrt, 2, 0, 0x3FB504F3, 0x3FF6A09E667F3BCCull},
      {0x0B7F, Op::Sqrt, 2, 0, 0x3FB504F4, 0x3FF6A09E667F3BCDull},
      {0x007F, Op::Sqrt, 2, 0, 0x3FB504F3, 0x3FF6A09E60000000ull},
  };
  for (const Case& c : kCases) {
    kvrtest::WithCw with(c.cw);
    const x::ext r = run(c.op, c.a, c.b);
    EXPECT_EQ(to_f32_bits(r), c.f32) << std::hex << "cw " << c.cw << " op " << int(c.op);
    EXPECT_EQ(to_f64_bits(r), c.f64) << std::hex << "cw " << c.cw << " op " << int(c.op);
    EXPECT_TRUE(with.unchanged());
  }
}

TEST(X87, IntegerStoresRoundUnderTheLiveMode) {
  struct Case { double v; int32_t nearest, chop, up, down; };
  const Case kCases[] = {{2.5, 2, 2, 3, 2}, {3.5, 4, 3, 4, 3}, {-2.5, -2, -2, -2, -3}, {-0.75, -1, 0, 0, -1}};
  for (const Case& c : kCases) {
    const std::pair<unsigned, int32_t> modes[] = {{kvrtest::kCwDefault, c.nearest}, {kvrtest::kCwChop, c.chop},
                                                  {kvrtest::kCwUp, c.up}, {kvrtest::kCwDown, c.down}};
    for (auto [cw, want] : modes) {
      kvrtest::WithCw with(cw);
      EXPECT_EQ(x::i32(run(Op::Add, c.v, 0)), want) << c.v << " cw " << std::hex << cw;
      EXPECT_EQ(x::i64(run(Op::Add, c.v, 0)), int64_t(want)) << c.v << " cw " << std::hex << cw;
    }
  }
}

namespace {
// A guarded call that returns early or late; the scope must restore either way.
template <class Scope, class... A> __attribute__((noinline)) unsigned inside(bool early, A... args) {
  Scope scope(args...);
  const unsigned w = kvrtest::get_cw();
  if (early) return w;
  volatile unsigned sink = w;
  return sink;
}
}  // namespace

TEST(X87, GuardScopesSetTheirWordAndRestoreTheCallers) {
  const unsigned kCallers[] = {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwPrec24,
                               0x1A7F /* IC, up, 53-bit */};
  for (unsigned caller : kCallers)
    for (bool early : {true, false}) {
      kvrtest::WithCw with(caller);
      for (unsigned rc : {x::kRcNearest, x::kRcChop, x::kRcDown}) {
        EXPECT_EQ(inside<x::RoundScope>(early, rc), hw_word((caller & ~x::kRcMask) | rc));
        EXPECT_TRUE(with.unchanged()) << std::hex << caller << " round " << rc;
      }
      struct M { unsigned value, mask; };
      for (M m : {M{0, 0x0300}, M{0x0C00, 0x0F00}, M{0x0C00, 0x0C00}, M{0x0200, 0x0300}})
        for (bool always : {false, true}) {
          EXPECT_EQ(inside<x::MaskedScope>(early, m.value, m.mask, always), hw_word((caller & ~m.mask) | m.value));
          EXPECT_TRUE(with.unchanged()) << std::hex << caller << " masked " << m.value << "/" << m.mask;
        }
      EXPECT_EQ(inside<x::NearestScope>(early), hw_word(caller & ~x::kRcMask));
      EXPECT_TRUE(with.unchanged()) << std::hex << caller << " nearest";
      EXPECT_EQ(inside<x::FixedScope>(early, 0x02FFu), hw_word(0x02FF));
      EXPECT_TRUE(with.unchanged()) << std::hex << caller << " fixed";
    }
}

// The scope's arithmetic runs under the scope's word, and the caller's word is back for what
// follows: 1/3 to float under a chop scope inside a caller who rounds up, then under the caller.
TEST(X87, WorkInsideAScopeUsesItsWordAndAfterItTheCallers) {
  kvrtest::WithCw with(kvrtest::kCwUp);
  uint32_t inScope;
  {
    x::RoundScope chop(x::kRcChop);
    inScope = to_f32_bits(run(Op::Div, 1, 3));
  }
  EXPECT_EQ(inScope, 0x3EAAAAAAu);
  EXPECT_EQ(to_f32_bits(run(Op::Div, 1, 3)), 0x3EAAAAABu);
  EXPECT_TRUE(with.unchanged());
}
