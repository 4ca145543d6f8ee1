// fuzz/hand/control.cpp: hand rows of the processor and control-word helpers.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// ---- control-word helpers: they change the caller's state by design; each returns the word
// that was in force, and the row puts the drawn state back afterwards. --------------------------

uint16_t cw_now() { return fp_read().cw; }
uint32_t csr_now() { return fp_read().csr; }

void control(const char* fn, Input& in, int which) {
  CallGuard g(in);
  const uint16_t cw0 = cw_now();
  const uint32_t csr0 = csr_now();
  // Values limited to precision and rounding bits (x87) and rounding, FTZ, DAZ (MXCSR): an
  // unmasked exception would make the driver's own arithmetic trap.
  const unsigned v = in.u16();
  unsigned r = 0;
  bool ret = true;
  switch (which) {
    case 0: r = kvr_set_rcpc_fpu(v & 0x0F00u, 0x0F00u); break;
    case 1: kvr_set_cw_fpu((v & 0x0F00u) | 0x007Fu); ret = false; break;
    case 2: r = ps_set_cw_fpu(v & 0x0F00u, 0x0F00u); break;
    case 3: r = kvr_control87(0, 0); ret = false; break;
    case 4: r = kvr_clear_vqb(); r = (r & ~0x3Fu) | (csr0 & 0x3Fu); break;
    case 5: r = ps_set_vqb(v & 0xE040u, 0xE040u); break;
    case 6: r = kvr_set_rc_vqb(v & 0x6000u); break;
    case 7: kvr_set_cw_vqb(0x1F80u | (v & 0xE040u)); ret = false; break;
    default: break;
  }
  if (ret && which <= 2 && (r & 0xFFFFu) != cw0) fail(fn, fmt("returned 0x%llX, the word was 0x%llX", r, cw0), "");
  if (ret && which >= 4 && (r & ~0x3Fu) != (csr0 & ~0x3Fu)) fail(fn, fmt("returned 0x%llX, MXCSR was 0x%llX", r, csr0), "");
  if (fp_read().tag != 0xFFFF) fail(fn, "x87 register stack not empty on return", "");
  fp_load(g.cw, g.csr);
}

void ident(const char* fn, Input& in) {
  KvrCpuIdent id;
  std::memset(&id, 0xEE, sizeof id);
  CallGuard g(in);
  kvr_get_corvane_ident(&id);
  g.check(fn, "");
  if (id.reserved != 0xEEEEEEEEu) fail(fn, "wrote the reserved word", "");
}

const HandRows kRows{
    H(kvr_set_rcpc_fpu, control(fn, in, 0)),
    H(kvr_set_cw_fpu, control(fn, in, 1)),
    H(ps_set_cw_fpu, control(fn, in, 2)),
    H(kvr_control87, control(fn, in, 3)),
    H(kvr_clear_vqb, control(fn, in, 4)),
    H(ps_set_vqb, control(fn, in, 5)),
    H(kvr_set_rc_vqb, control(fn, in, 6)),
    H(kvr_set_cw_vqb, control(fn, in, 7)),
    H(kvr_get_corvane_ident, ident(fn, in)),
};

}  // namespace

}  // namespace kvrfuzz
