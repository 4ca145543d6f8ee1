// fuzz/hand/dct8x8_ls.cpp: hand rows of the level-shift 8x8 DCTs, against the plain 16-bit ones.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// The byte side is an 8x8 image with a drawn step; the result must be the plain 16-bit DCT of the
// shifted block (forward) or the shifted, saturated and clamped plain inverse (inverse).
void dct8x8_ls(const char* fn, Input& in, bool fwd) {
  HImg<Kvr8u> img(in, 8, 8, 1);
  HBuf<Kvr16s> blk(in, 64);
  Kvr16s addVal;
  in.bytes(&addVal, sizeof addVal);
  if (in.u8() < 160) addVal = fwd ? -128 : 128;
  const Kvr8u lo = in.u8(), hi = in.u8() < 128 ? 255 : in.u8();
  const uint8_t m = in.u8();
  const int nullAt = m < 16 ? m & 1 : -1;
  const std::string args = fmt("step %lld addVal %lld clip %lld..%lld", img.step, addVal, lo, hi) + fmt(" null %lld", nullAt);
  int st;
  {
    CallGuard g(in);
    Kvr8u* ip = nullAt == 0 ? nullptr : img.p;
    Kvr16s* bp = nullAt == 1 ? nullptr : blk.p();
    st = fwd ? kvriDCT8x8FwdLS_8u16s_C1R(ip, img.step, bp, addVal)
             : kvriDCT8x8InvLSClip_16s8u_C1R(bp, ip, img.step, addVal, lo, hi);
    g.check(fn, args);
  }
  expect_status(fn, "0 -8 -14", st, args);
  const int expect = nullAt >= 0 || !img.p ? kvrStatusNullPointer : img.step < 1 ? kvrStatusBadStep : 0;
  if (st != expect) fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (fwd ? !img.same() : !blk.same()) fail(fn, "wrote its source", args);
  if (st < 0 && (fwd ? !blk.same() : !img.same())) fail(fn, "wrote its destination and returned an error", args);
  if (st != 0 || img.step < 8) return;  // shorter steps overlap their rows: no reference
  Kvr16s a[64], b[64];
  if (fwd) {
    for (int k = 0; k < 64; ++k) a[k] = static_cast<Kvr16s>(img.at(k % 8, k / 8, 1, 0) + addVal);
    if (kvriDCT8x8Fwd_16s_C1(a, b) != 0) fail(fn, "the plain forward DCT failed", args);
    if (std::memcmp(b, blk.p(), sizeof b) != 0) fail(fn, "differs from the plain DCT of the shifted block", args);
  } else {
    std::memcpy(a, blk.p(), sizeof a);
    if (kvriDCT8x8Inv_16s_C1(a, b) != 0) fail(fn, "the plain inverse DCT failed", args);
    for (int k = 0; k < 64; ++k) {
      int v = static_cast<Kvr16s>(b[k] + addVal);  // a 16-bit sum, as the forward form's
      v = v < 0 ? 0 : v > 255 ? 255 : v;
      v = std::min(std::max(v, int(lo)), int(hi));
      if (img.at(k % 8, k / 8, 1, 0) != v)
        fail(fn, fmt("sample %lld is %lld, the shifted plain inverse gives %lld", k, img.at(k % 8, k / 8, 1, 0), v), args);
    }
  }
}

const HandRows kRows{
    H(kvriDCT8x8FwdLS_8u16s_C1R, dct8x8_ls(fn, in, true)),
    H(kvriDCT8x8InvLSClip_16s8u_C1R, dct8x8_ls(fn, in, false)),
};

}  // namespace

}  // namespace kvrfuzz
