// tests/kvrs/frame/Cpu_test.cpp: the processor identification helpers, checked against what the
// kernel reports in /proc/cpuinfo, and the x87 and MXCSR control helpers.
#include <gtest/gtest.h>

#include <cpuid.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "kvrs.h"
#include "common/x87.h"
#include "support/fpu.h"
#include "support/guard.h"

using kvrtest::hw_word;

namespace {

struct CpuInfo {
  bool ok = false;
  std::string vendor;
  unsigned family = 0, model = 0, stepping = 0;
  std::set<std::string> flags;
};
CpuInfo read_cpuinfo() {
  CpuInfo c;
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      if (c.ok) break;  // first processor only
      continue;
    }
    std::string key = line.substr(0, line.find_first_of("\t:"));
    std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    if (key == "vendor_id") c.vendor = value, c.ok = true;
    else if (key == "cpu family") c.family = unsigned(std::stoul(value));
    else if (key == "model") c.model = unsigned(std::stoul(value));
    else if (key == "stepping") c.stepping = unsigned(std::stoul(value));
    else if (key == "flags") {
      std::istringstream f(value);
      for (std::string w; f >> w;) c.flags.insert(w);
    }
  }
  return c;
}

// x87 exception flags raised by real operations (all masked under the words used here).
void raise_invalid_zero_inexact() {
  namespace x = kvr::x87;
  volatile double r1 = x::f64(x::sqrt(x::from(-1.0)));         // invalid
  volatile double r2 = x::f64(x::div(x::from(1.0), x::from(0.0)));  // zero divide
  volatile double r3 = x::f64(x::div(x::from(1.0), x::from(3.0)));  // inexact
  (void)r1, (void)r2, (void)r3;
}
// A compare that leaves C3 (0x4000) set in the status word.
void set_condition_code() { __asm__ __volatile__("fld1\n\tfld1\n\tfcompp" : : : "st", "st(1)", "cc"); }

}  // namespace

TEST(Cpu, IdentificationAgreesWithTheKernelsView) {
  const CpuInfo info = read_cpuinfo();
  if (!info.ok) GTEST_SKIP() << "no /proc/cpuinfo";
  EXPECT_EQ(kvr_has_cpuid(), 1);
  EXPECT_GE(kvr_max_cpuid_input(), 1u);
  EXPECT_EQ(kvr_max_cpuid_input(), __get_cpuid_max(0, nullptr));
  EXPECT_EQ(kvr_has_rdtsc(), int(info.flags.count("tsc")));
  EXPECT_EQ(kvr_is_vqa_extension(), int(info.flags.count("mmx")));
  EXPECT_EQ(kvr_is_vqb_extension(), int(info.flags.count("sse")));
  EXPECT_EQ(kvr_is_vqc_extension(), int(info.flags.count("sse2")));
  EXPECT_EQ(kvr_is_GenuineTavin(), info.vendor == "GenuineTavin" ? 1 : 0) << info.vendor;

  KvrCpuIdent id;
  std::memset(&id, 0, sizeof id);
  id.reserved = 0xDEADBEEF;
  kvr_get_corvane_ident(&id);
  // The kernel folds the extended family and model in; the record keeps the base fields.
  EXPECT_EQ(id.stepping, info.stepping);
  EXPECT_EQ(id.family, info.family < 15 ? info.family : 15u);
  EXPECT_EQ(id.model, info.model & 0xF);
  EXPECT_EQ(id.reserved, 0xDEADBEEFu);
  unsigned a, b, c, d;
  __cpuid(1, a, b, c, d);
  EXPECT_EQ(id.featureFlags, d);
  EXPECT_EQ(id.type, (a >> 12) & 3);  // the processor type bits
  EXPECT_EQ(id.hasVqa, unsigned(info.flags.count("mmx")));
  EXPECT_EQ(id.hasVqb, unsigned(info.flags.count("sse")));
  EXPECT_EQ(id.hasVqc, unsigned(info.flags.count("sse2")));
  __cpuid(2, a, b, c, d);
  EXPECT_EQ(id.cacheDescA, a);
  EXPECT_EQ(id.cacheDescD, d);
}

TEST(Cpu, CounterAdvances) {
  const unsigned long long t0 = kvr_get_corvane_counter();
  volatile unsigned sink = 0;
  for (int i = 0; i < 100000; ++i) sink = sink + unsigned(i);
  EXPECT_GT(kvr_get_corvane_counter(), t0);
}

// If the save image says denormals-are-zero is supported, MXCSR accepts the bit.
TEST(Cpu, DenormalsAreZeroProbeMatchesWhatMxcsrAccepts) {
  const int daz = kvr_tst_daz_vqb();
  ASSERT_TRUE(daz == 0 || daz == 1);
  if (!daz) GTEST_SKIP() << "no denormals-are-zero";
  const unsigned saved = ps_get_vqb();
  ps_set_vqb(0x40, 0x40);
  EXPECT_EQ(ps_get_vqb() & 0x40, 0x40u);
  kvr_set_cw_vqb(saved);
  EXPECT_EQ(ps_get_vqb(), saved);
}

// Each helper under a caller word: what it returns and the word it leaves. Every result of a
// word helper fits in 16 bits.
TEST(Fpu, ControlWordHelpers) {
  struct Case {
    const char* what;
    unsigned caller;
    unsigned (*call)();
    unsigned result, after;
  };
  const Case kCases[] = {
      {"rcpc chop from nearest", 0x037F, [] { return kvr_set_rcpc_fpu(0x0C00, 0x0C00); }, 0x037F, 0x0F7F},
      {"rcpc chop already chop", 0x0F7F, [] { return kvr_set_rcpc_fpu(0x0C00, 0x0C00); }, 0x0F7F, 0x0F7F},
      {"rcpc 24-bit", 0x0B7F, [] { return kvr_set_rcpc_fpu(0x0000, 0x0300); }, 0x0B7F, 0x087F},
      {"rcpc 24-bit chop", 0x027F, [] { return kvr_set_rcpc_fpu(0x0C00, 0x0F00); }, 0x027F, 0x0C7F},
      // value is not masked: its 53-bit precision bits go in with the rounding
      {"rcpc value beyond mask", 0x0C7F, [] { return kvr_set_rcpc_fpu(0x0E00, 0x0C00); }, 0x0C7F, 0x0E7F},
      {"rcpc reserved precision", 0x037F, [] { return kvr_set_rcpc_fpu(0x0100, 0x0300); }, 0x037F, 0x017F},
      {"set_cw low half", 0x037F, [] { kvr_set_cw_fpu(0xFFFF0F7F); return 0u; }, 0, 0x0F7F},
      {"ps_set_cw read", 0x0B7F, [] { return ps_set_cw_fpu(0, 0); }, 0x0B7F, 0x0B7F},
      {"ps_set_cw chop 24", 0x037F, [] { return ps_set_cw_fpu(0x0C00, 0x0F00); }, 0x037F, 0x0C7F},
      // value is masked: the infinity-control bit outside the mask stays out
      {"ps_set_cw masked", 0x0F7F, [] { return ps_set_cw_fpu(0x1000, 0x0C00); }, 0x0F7F, 0x037F},
      {"ps_get_cw", 0x077F, [] { return ps_get_cw_fpu(); }, 0x077F, 0x077F},
  };
  for (const Case& c : kCases) {
    kvrtest::WithCw with(c.caller);
    const unsigned r = c.call();
    EXPECT_EQ(r, c.result) << c.what;
    EXPECT_LT(r, 0x10000u) << c.what;
    EXPECT_EQ(kvrtest::get_cw(), hw_word(c.after)) << c.what;
  }
}

// The library's own pattern for one call's rounding: under a caller already rounding toward
// zero, asking for toward zero leaves the word as it is and needs no restore.
TEST(Fpu, RoundingForOneCallRestoresTheCallersWord) {
  for (unsigned caller : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwPrec24})
    for (unsigned rc : {0x0000u, 0x0C00u}) {
      kvrtest::WithCw with(caller);
      const unsigned saved = kvr_set_rcpc_fpu(rc, 0x0C00);
      EXPECT_EQ(saved, caller);
      EXPECT_EQ(kvrtest::get_cw(), (caller & ~0x0C00u) | rc);
      if ((saved & 0x0C00) != rc) kvr_set_cw_fpu(saved);
      EXPECT_TRUE(with.unchanged()) << std::hex << caller << " " << rc;
    }
}

TEST(Fpu, StatusWordHelpersReportAndClearTheExceptionFlags) {
  kvrtest::WithCw with(kvrtest::kCwDefault);
  __asm__ __volatile__("fnclex");
  EXPECT_EQ(ps_get_sw_fpu() & 0x3F, 0u);
  EXPECT_EQ(kvr_status87(), 0u);
  raise_invalid_zero_inexact();
  set_condition_code();
  const unsigned sw = ps_get_sw_fpu();
  EXPECT_LT(sw, 0x10000u);
  EXPECT_EQ(sw & 0x3F, 0x25u);    // invalid, zero divide, inexact
  EXPECT_EQ(sw & 0x4000, 0x4000u);  // and the condition code, which the abstract word drops
  EXPECT_EQ(kvr_status87(), 0x19u);
  EXPECT_EQ(kvr_clear87(), 0x19u);
  EXPECT_EQ(ps_get_sw_fpu() & 0x3F, 0u);
  EXPECT_EQ(kvr_clear87(), 0u);
  raise_invalid_zero_inexact();
  EXPECT_EQ(ps_clear_fpu() & 0x3F, 0x25u);
  EXPECT_EQ(ps_get_sw_fpu() & 0x3F, 0u);
}

// kvr_control87 converts to the abstract word, merges under the mask and always loads the
// word built back from it (which has nothing outside the table).
TEST(Fpu, AbstractControlWord) {
  struct Case {
    unsigned caller, newWord, mask, result, after;
  };
  const Case kCases[] = {
      {0x037F, 0, 0, 0x0008001F, 0x037F},                      // the default word
      {0x017F, 0, 0, 0x0008001F, 0x037F},                      // reserved precision reads as 64-bit
      {0x1C7B, 0, 0, 0x000E0317, 0x1C7B},                      // chop, 24-bit, IC, zero divide unmasked
      {0x037F, 0x00020000, 0x00030000, 0x000A001F, 0x007F},    // 24-bit precision only
      {0x0B7B, 0x00020000, 0x00030000, 0x000A0217, 0x087B},    // keeps rounding up and the masks
      {0x037F, 0x00030000, 0x00030000, 0x000B001F, 0x007F},    // 0x30000 is 24-bit too
      {0x037F, 0x00010000, 0x00030000, 0x0009001F, 0x027F},    // 53-bit
      {0x037F, 0x00000300, 0x00000300, 0x0008031F, 0x0F7F},    // toward zero
      {0x0F7F, 0x00000100, 0x00000300, 0x0008011F, 0x077F},    // down
      {0x037F, 0x00040000, 0x00040000, 0x000C001F, 0x137F},    // infinity control
      {0x037F, 0x00000000, 0x00080000, 0x0000001F, 0x037D},    // unmask denormal
      {0x037F, 0xFFFFFFFF, 0x00000000, 0x0008001F, 0x037F},    // mask 0 ignores newWord
  };
  for (const Case& c : kCases) {
    kvrtest::WithCw with(c.caller);
    __asm__ __volatile__("fnclex");
    EXPECT_EQ(kvr_control87(c.newWord, c.mask), c.result) << std::hex << c.caller << " " << c.newWord;
    EXPECT_EQ(kvrtest::get_cw(), hw_word(c.after)) << std::hex << c.caller << " " << c.newWord;
  }
}

// MXCSR helpers, each leaving the register as the caller had it at the end.
TEST(Fpu, MxcsrHelpers) {
  const unsigned saved = ps_get_vqb();
  kvr_clear_vqb();
  EXPECT_EQ(kvr_clear_vqb(), 0x1F80u);
  EXPECT_EQ(ps_set_vqb(0x6001, 0x6000), 0x1F80u);  // value is masked: no flag bit
  EXPECT_EQ(ps_get_vqb(), 0x7F80u);
  EXPECT_EQ(kvr_clear_vqb(), 0x7F80u);
  EXPECT_EQ(kvr_set_rc_vqb(0x4000), 0x1F80u);
  EXPECT_EQ(ps_get_vqb(), 0x5F80u);
  EXPECT_EQ(kvr_set_rc_vqb(0x4000), 0x5F80u);      // already so: unchanged
  EXPECT_EQ(ps_get_vqb(), 0x5F80u);
  EXPECT_EQ(kvr_set_rc_vqb(0x2001), 0x5F80u);      // rc is not masked
  EXPECT_EQ(ps_get_vqb(), 0x3F81u);
  kvr_set_cw_vqb(0x1F80);
  EXPECT_EQ(ps_get_vqb(), 0x1F80u);
  kvr_set_cw_vqb(saved);
  EXPECT_EQ(ps_get_vqb(), saved);
}

TEST(Fpu, NumberClassification) {
  struct Case { uint64_t bits; int isnan, finite; };
  const Case kCases[] = {
      {0x7FF0000000000000ull, 0, 0},  // +inf
      {0xFFF0000000000000ull, 0, 0},  // -inf
      {0x7FF0000000000001ull, 1, 0},  // signalling NaN, lowest fraction bit
      {0xFFF8000000000000ull, 1, 0},  // the library's NaN
      {0x7FFFFFFFFFFFFFFFull, 1, 0},
      {0x7FEFFFFFFFFFFFFFull, 0, 1},  // largest finite
      {0x0000000000000001ull, 0, 1},  // smallest subnormal
      {0x8000000000000000ull, 0, 1},  // -0.0
      {0x3FF0000000000000ull, 0, 1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(kvr_isnan(kvrtest::f64_bits(c.bits)), c.isnan) << std::hex << c.bits;
    EXPECT_EQ(kvr_finite(kvrtest::f64_bits(c.bits)), c.finite) << std::hex << c.bits;
  }
}
