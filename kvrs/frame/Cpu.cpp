// kvrs/frame/Cpu.cpp: processor identification and the x87 / MXCSR control helpers (kvr_*, ps_*).
// Each wraps one or two instructions; they check nothing.
#include <cpuid.h>

#include <cstdint>
#include <cstring>

#include "kvrs_core.h"
#include "common/x87.h"

namespace kvr {
namespace {

// Feature queries decode single bits or fields of CPUID leaves, and each runs the instruction
// again because nothing is cached. kvr_control87, kvr_status87 and kvr_clear87 translate between
// the hardware x87 words and an abstract layout through the shared kExceptions table, while the
// other x87 helpers pass raw words straight to the x87 functions. The MXCSR helpers work on a
// separate register, so changing rounding or masks for one unit leaves the other as it was. Both
// registers are state of the calling thread. On processors that may lack CPUID, call kvr_has_cpuid
// before the other queries.
struct Regs { unsigned a, b, c, d; };
inline Regs cpuid(unsigned leaf) {
  Regs r;
  __cpuid(leaf, r.a, r.b, r.c, r.d);
  return r;
}

inline unsigned mxcsr() {
  unsigned v;
  __asm__ __volatile__("stmxcsr %0" : "=m"(v) : : "memory");
  return v;
}
// Loading a word with a reserved MXCSR bit set raises a general protection fault, so callers must
// pass supported bits only.
inline void set_mxcsr(unsigned v) { __asm__ __volatile__("ldmxcsr %0" : : "m"(v) : "memory"); }

// The abstract control and status words: one row per field of the x87 word.
struct Map { unsigned abstract, x87; };
// The denormal row is out of sequence because its abstract bit, 0x00080000, lies apart from the
// other five. Control and status words share the table since mask and flag bits sit at the same
// positions in both.
constexpr Map kExceptions[] = {
    {0x00000010, 0x0001}, {0x00000008, 0x0004}, {0x00000004, 0x0008},
    {0x00000002, 0x0010}, {0x00000001, 0x0020}, {0x00080000, 0x0002},
};

// For example, 0x027F gives 0x8001F for the six masks plus 0x10000 for 53-bit precision, so
// 0x9001F.
unsigned ownCw87ToAbstract(unsigned cw) {
  unsigned a = 0;
  for (const Map& m : kExceptions)
    if (cw & m.x87) a |= m.abstract;
  switch (cw & 0x0C00) {
    case 0x0400: a |= 0x100; break;
    case 0x0800: a |= 0x200; break;
    case 0x0C00: a |= 0x300; break;
    default: break;
  }
  switch (cw & 0x0300) {
    case 0x0200: a |= 0x10000; break;  // 53-bit
    case 0x0000: a |= 0x20000; break;  // 24-bit
    default: break;                    // 64-bit, and the reserved 0x0100
  }
  if (cw & 0x1000) a |= 0x40000;
  return a;
}

// Builds the word from zero, so x87 bits without an abstract counterpart are dropped: 0x9001F
// comes back as 0x023F, not 0x027F.
unsigned ownAbstractToCw87(unsigned a) {
  unsigned cw = 0;
  for (const Map& m : kExceptions)
    if (a & m.abstract) cw |= m.x87;
  switch (a & 0x300) {
    case 0x100: cw |= 0x0400; break;
    case 0x200: cw |= 0x0800; break;
    case 0x300: cw |= 0x0C00; break;
    default: break;
  }
  switch (a & 0x30000) {
    case 0x00000: cw |= 0x0300; break;  // 64-bit
    case 0x10000: cw |= 0x0200; break;  // 53-bit
    default: break;                     // 24-bit (0x20000 and 0x30000)
  }
  if (a & 0x40000) cw |= 0x1000;
  return cw;
}

unsigned ownSw87ToAbstract(unsigned sw) {
  unsigned a = 0;
  for (const Map& m : kExceptions)
    if (sw & m.x87) a |= m.abstract;
  return a;
}

inline uint64_t bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, 8);
  return b;
}

}  // namespace
}  // namespace kvr

using namespace kvr;

extern "C" {

int kvr_has_cpuid(void) {
  // Invert EFLAGS.ID, write it, read it back; restore the original flags.
  unsigned long before, after;
#if defined(__x86_64__)
  // The outputs must be registers, because a stack-relative operand would be misaddressed while
  // rsp is moved.
  __asm__ __volatile__(
      "sub $128, %%rsp\n\t"  // step over the red zone before pushing
      "pushfq\n\tpopq %0\n\tmovq %0, %1\n\txorq $0x200000, %0\n\t"
      "pushq %0\n\tpopfq\n\tpushfq\n\tpopq %0\n\tpushq %1\n\tpopfq\n\t"
      "add $128, %%rsp"
      : "=&r"(after), "=&r"(before) : : "cc", "memory");
#else
  __asm__ __volatile__(
      "pushfl\n\tpopl %0\n\tmovl %0, %1\n\txorl $0x200000, %0\n\t"
      "pushl %0\n\tpopfl\n\tpushfl\n\tpopl %0\n\tpushl %1\n\tpopfl"
      : "=&r"(after), "=&r"(before) : : "cc", "memory");
#endif
  return ((after ^ before) & 0x200000) ? 1 : 0;
}

unsigned kvr_max_cpuid_input(void) { return cpuid(0).a; }
int kvr_has_rdtsc(void) { return (cpuid(1).d >> 4) & 1; }
int kvr_is_vqa_extension(void) { return (cpuid(1).d >> 23) & 1; }
int kvr_is_vqb_extension(void) { return (cpuid(1).d >> 25) & 1; }
int kvr_is_vqc_extension(void) { return (cpuid(1).d >> 26) & 1; }

// Extended family and model bits are not folded in: signature 0x000306A9 gives stepping 9, model
// 10, family 6, type 0.
void kvr_get_corvane_ident(KvrCpuIdent* p) {
  const Regs r1 = cpuid(1);
  p->stepping = r1.a & 0xF;
  p->model = (r1.a >> 4) & 0xF;
  p->family = (r1.a >> 8) & 0xF;
  p->type = (r1.a >> 12) & 0x3;  // the processor type field of leaf 1
  p->featureFlags = r1.d;
  p->hasVqa = (r1.d >> 23) & 1;
  p->hasVqb = (r1.d >> 25) & 1;
  p->hasVqc = (r1.d >> 26) & 1;
  const Regs r2 = cpuid(2);
  p->cacheDescA = r2.a;
  p->cacheDescD = r2.d;
}

// rdtsc does not serialize, so nearby instructions may execute on either side of the reading.
unsigned long long kvr_get_corvane_counter(void) {
  unsigned lo, hi;
  __asm__ __volatile__("rdtsc" : "=a"(lo), "=d"(hi));
  return (static_cast<unsigned long long>(hi) << 32) | lo;
}

int kvr_is_GenuineTavin(void) {
  const Regs r = cpuid(0);
  char vendor[12];
  // CPUID returns the vendor text in the order EBX, EDX, ECX. It has no terminator, hence the
  // fixed 12-byte compare.
  std::memcpy(vendor, &r.b, 4);
  std::memcpy(vendor + 4, &r.d, 4);
  std::memcpy(vendor + 8, &r.c, 4);
  return std::memcmp(vendor, "GenuineTavin", 12) == 0 ? 1 : 0;
}

int kvr_tst_daz_vqb(void) {
  // A zeroed area: the save image leaves some bytes unwritten, and a processor without a
  // mask word stores 0 there, so the bytes read below are never stale.
  alignas(16) unsigned char area[512];
  std::memset(area, 0, sizeof area);
  // fxsave needs a 16-byte aligned, 512-byte area. The "+m" constraint marks it as read too, which
  // keeps the zeroing above alive.
  __asm__ __volatile__("fxsave %0" : "+m"(area) : : "memory");
  unsigned mask;
  std::memcpy(&mask, area + 28, 4);
  return (mask != 0 && (mask & 0x40)) ? 1 : 0;
}

unsigned kvr_set_rcpc_fpu(unsigned value, unsigned mask) { return x87::set_rcpc(value, mask); }
void kvr_set_cw_fpu(unsigned cw) { x87::set_cw(cw); }
unsigned ps_set_cw_fpu(unsigned value, unsigned mask) { return x87::replace(value, mask); }
unsigned ps_get_cw_fpu(void) { return x87::cw(); }
unsigned ps_get_sw_fpu(void) { return x87::sw(); }
unsigned ps_clear_fpu(void) {
  const unsigned sw = x87::sw();
  x87::clear_exceptions();
  return sw;
}

// Returns the merged abstract word, not the previous one. A zero mask therefore acts as a query,
// though the control word is still rewritten.
unsigned kvr_control87(unsigned newWord, unsigned mask) {
  x87::wait();
  const unsigned a = ownCw87ToAbstract(x87::cw());
  const unsigned n = (a & ~mask) | (newWord & mask);
  x87::set_cw(ownAbstractToCw87(n));
  return n;
}
unsigned kvr_status87(void) {
  x87::wait();
  return ownSw87ToAbstract(x87::sw());
}
unsigned kvr_clear87(void) {
  // Read the flags before clearing them, or the result would always be empty.
  const unsigned sw = x87::sw();
  x87::clear_exceptions();
  return ownSw87ToAbstract(sw);
}

unsigned kvr_clear_vqb(void) {
  const unsigned old = mxcsr();
  // 0x1F80 is the reset value: all exceptions masked, round to nearest, sticky flags cleared.
  set_mxcsr(0x1F80);
  return old;
}
unsigned ps_set_vqb(unsigned value, unsigned mask) {
  const unsigned old = mxcsr();
  set_mxcsr((old & ~mask) | (value & mask));
  return old;
}
unsigned ps_get_vqb(void) { return mxcsr(); }
// rc must already be in position: 0, 0x2000, 0x4000 or 0x6000. The register is not reloaded when
// the mode already matches.
unsigned kvr_set_rc_vqb(unsigned rc) {
  const unsigned old = mxcsr();
  if ((old & 0x6000) != rc) set_mxcsr((old & ~0x6000u) | rc);
  return old;
}
void kvr_set_cw_vqb(unsigned v) { set_mxcsr(v); }

// An all-ones exponent with a non-zero fraction is a NaN; infinity has a zero fraction and gives
// 0. Integer tests raise no floating-point exception.
int kvr_isnan(double x) {
  const uint64_t b = bits(x);
  return ((b & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (b & 0x000FFFFFFFFFFFFFull)) ? 1 : 0;
}
int kvr_finite(double x) { return (bits(x) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull ? 0 : 1; }

}  // extern "C"
