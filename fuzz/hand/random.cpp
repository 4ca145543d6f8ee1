// fuzz/hand/random.cpp: hand rows of the random generators: made, drawn from a few times, released.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// Runs a whole lifecycle on one record: made, drawn from one to three times, then released. The
// rows for init, generation and release all use it, since none of the three can be tried without
// the others.
template <class State, class T, class Init, class Gen, class Free>
void generator(const char* fn, Input& in, Init* init, Gen* gen, Free* freef) {
  // Both parameters are raw input bits, so they come in either order, and for 32f may be NaN or
  // infinite. The init call has to succeed with them all the same.
  T a, b;
  in.bytes(&a, sizeof a);
  in.bytes(&b, sizeof b);
  const unsigned seed = in.u32();
  State* st = nullptr;
  const std::string args = fmt("seed %lld", seed);
  int r;
  {
    CallGuard g(in);
    r = init(&st, a, b, seed);
    g.check(fn, args);
  }
  if (r != 0 || !st) fail(fn, fmt("init-alloc gave %lld", r), args);
  // Tried while the first record is alive. A refusal must come from the null check, since the
  // other arguments have just been accepted.
  if (init(nullptr, a, b, seed) != kvrStatusNullPointer) fail(fn, "init-alloc took a null ppState", args);
  // The same record serves each pass, so later calls start from whatever state the earlier ones
  // left, refused calls included.
  for (int k = 0, calls = 1 + in.u8() % 3; k < calls; ++k) {
    const uint8_t m = in.u8();
    // Usually 0..69, otherwise a bad length: 241 gives -1 and 242 gives INT_MAX.
    int len = m < 240 ? m % 70 : (m & 1 ? -1 : INT_MAX);
    const bool nullDst = in.u8() < 8;
    // A negative or huge length gets a buffer of no elements, while the call still receives the
    // drawn length.
    HBuf<T> dst(in, len > 0 && len < (1 << 20) ? size_t(len) : 0);
    // No buffer of INT_MAX elements is made, so such a length always goes with a null destination
    // and must be refused before anything is written.
    const bool huge = len >= (1 << 20);
    {
      CallGuard g(in);
      r = gen(nullDst || huge ? nullptr : dst.p(), len, st);
      g.check(fn, args + fmt(" len %lld", len));
    }
    expect_status(fn, "0 -8 -6 -17", r, args);
    // For a positive length, kvrStatusNullPointer must come back exactly when null was passed.
    // With a length of 0 or less the row does not settle which check wins, and only the list of
    // allowed statuses applies.
    if ((nullDst || huge) != (r == kvrStatusNullPointer) && len > 0) fail(fn, fmt("status %lld for len %lld", r, len), args);
    if (r < 0 && !dst.same()) fail(fn, "wrote its destination and returned an error", args);
  }
  // Repeats the null destination with a length of 1, so the refusal is tested on every run and not
  // only when a draw picks it.
  if (gen(nullptr, 1, st) != kvrStatusNullPointer) fail(fn, "took a null pDst", args);
  if (freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", args);
  // Has to stay last, as every call above needs the record alive.
  if (freef(st) != 0) fail(fn, "release failed", args);
}

// The three rows of a type pass the same three functions and differ only in the name they are
// registered and reported under. The outer parentheses keep the commas between template arguments
// from splitting the arguments of H.
const HandRows kRows{
    H(kvrsRandUniformInitAlloc_8u, (generator<KvrsUniformGenState_8u, Kvr8u>(fn, in, kvrsRandUniformInitAlloc_8u, kvrsRandUniform_8u, kvrsRandUniformFree_8u))),
    H(kvrsRandUniformInitAlloc_16s, (generator<KvrsUniformGenState_16s, Kvr16s>(fn, in, kvrsRandUniformInitAlloc_16s, kvrsRandUniform_16s, kvrsRandUniformFree_16s))),
    H(kvrsRandUniformInitAlloc_32f, (generator<KvrsUniformGenState_32f, Kvr32f>(fn, in, kvrsRandUniformInitAlloc_32f, kvrsRandUniform_32f, kvrsRandUniformFree_32f))),
    H(kvrsRandUniform_8u, (generator<KvrsUniformGenState_8u, Kvr8u>(fn, in, kvrsRandUniformInitAlloc_8u, kvrsRandUniform_8u, kvrsRandUniformFree_8u))),
    H(kvrsRandUniform_16s, (generator<KvrsUniformGenState_16s, Kvr16s>(fn, in, kvrsRandUniformInitAlloc_16s, kvrsRandUniform_16s, kvrsRandUniformFree_16s))),
    H(kvrsRandUniform_32f, (generator<KvrsUniformGenState_32f, Kvr32f>(fn, in, kvrsRandUniformInitAlloc_32f, kvrsRandUniform_32f, kvrsRandUniformFree_32f))),
    H(kvrsRandUniformFree_8u, (generator<KvrsUniformGenState_8u, Kvr8u>(fn, in, kvrsRandUniformInitAlloc_8u, kvrsRandUniform_8u, kvrsRandUniformFree_8u))),
    H(kvrsRandUniformFree_16s, (generator<KvrsUniformGenState_16s, Kvr16s>(fn, in, kvrsRandUniformInitAlloc_16s, kvrsRandUniform_16s, kvrsRandUniformFree_16s))),
    H(kvrsRandUniformFree_32f, (generator<KvrsUniformGenState_32f, Kvr32f>(fn, in, kvrsRandUniformInitAlloc_32f, kvrsRandUniform_32f, kvrsRandUniformFree_32f))),
    H(kvrsRandGaussInitAlloc_8u, (generator<KvrsGaussGenState_8u, Kvr8u>(fn, in, kvrsRandGaussInitAlloc_8u, kvrsRandGauss_8u, kvrsRandGaussFree_8u))),
    H(kvrsRandGaussInitAlloc_16s, (generator<KvrsGaussGenState_16s, Kvr16s>(fn, in, kvrsRandGaussInitAlloc_16s, kvrsRandGauss_16s, kvrsRandGaussFree_16s))),
    H(kvrsRandGaussInitAlloc_32f, (generator<KvrsGaussGenState_32f, Kvr32f>(fn, in, kvrsRandGaussInitAlloc_32f, kvrsRandGauss_32f, kvrsRandGaussFree_32f))),
    H(kvrsRandGauss_8u, (generator<KvrsGaussGenState_8u, Kvr8u>(fn, in, kvrsRandGaussInitAlloc_8u, kvrsRandGauss_8u, kvrsRandGaussFree_8u))),
    H(kvrsRandGauss_16s, (generator<KvrsGaussGenState_16s, Kvr16s>(fn, in, kvrsRandGaussInitAlloc_16s, kvrsRandGauss_16s, kvrsRandGaussFree_16s))),
    H(kvrsRandGauss_32f, (generator<KvrsGaussGenState_32f, Kvr32f>(fn, in, kvrsRandGaussInitAlloc_32f, kvrsRandGauss_32f, kvrsRandGaussFree_32f))),
    H(kvrsRandGaussFree_8u, (generator<KvrsGaussGenState_8u, Kvr8u>(fn, in, kvrsRandGaussInitAlloc_8u, kvrsRandGauss_8u, kvrsRandGaussFree_8u))),
    H(kvrsRandGaussFree_16s, (generator<KvrsGaussGenState_16s, Kvr16s>(fn, in, kvrsRandGaussInitAlloc_16s, kvrsRandGauss_16s, kvrsRandGaussFree_16s))),
    H(kvrsRandGaussFree_32f, (generator<KvrsGaussGenState_32f, Kvr32f>(fn, in, kvrsRandGaussInitAlloc_32f, kvrsRandGauss_32f, kvrsRandGaussFree_32f))),
};

}  // namespace

}  // namespace kvrfuzz
