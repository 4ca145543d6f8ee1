// tests/kvri/stats/Threshold_test.cpp: kvriThreshold_* (kvri/stats/Threshold.cpp) and the
// float-pattern helpers of kvri/stats/stats.h.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "kvri.h"
#include "kvri/stats/stats.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

// Element bits as the image helper defines them. The models compare and store these instead of
// values, because == on floats would hide the sign of a zero and could not compare NaN payloads at
// all.
template <class T> using B = typename Image<T>::Bits;
// Copies the representation with memcpy, which stays within the aliasing rules where a pointer
// cast would not. The type it fills must have the same size as T, as it does for the 1, 2 and 4
// byte elements used here.
template <class T> B<T> to_bits(T v) {
  B<T> b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
// Inverse of to_bits. The integer models need it because a 16s element held as unsigned bits would
// compare in the wrong order: -1 is 0xFFFF, above 32767, until it is turned back into a signed
// value.
template <class T> T from_bits(B<T> b) {
  T v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// By-value element arguments. On i386 a float loaded by the test to pass it would go through
// the x87 unit, which quietens a signalling NaN; the i386 convention passes a float as the same
// 4 stack bytes as an integer, so 32f arguments travel as their bits through an integer-typed
// prototype. On x86_64 floats travel in SSE registers, which move bits unchanged.
#if defined(__i386__)
template <class T> using Arg = std::conditional_t<std::is_same_v<T, Kvr32f>, uint32_t, T>;
#else
template <class T> using Arg = T;
#endif
// Takes bits and not a T, so that a 32f parameter is never loaded as a float on its way from
// Params to the call on i386. There the result is the same 32-bit integer; elsewhere it is a T
// with the same representation.
template <class T> Arg<T> arg(B<T> b) {
  Arg<T> a;
  std::memcpy(&a, &b, sizeof a);
  return a;
}

// ---- the models --------------------------------------------------------------------------------
// Parameters of a call as bits, per channel (C1 uses channel 0).
template <class T> struct Params {
  // Three entries serve C3 and AC4; there is none for alpha, which has neither threshold nor
  // value. The brace lists in param_sets fill the members by position, so reordering these
  // declarations would silently change what each set means.
  B<T> t[3], v[3];     // Val threshold and value
  int op;              // Val code
  // Lower limit and its value, then upper limit and its value, the argument order of the
  // LTValGTVal functions. A set must keep tl <= tg in each channel (a NaN limit is allowed), or
  // the call returns the crossed status where the tests expect success.
  B<T> tl[3], vl[3], tg[3], vg[3];
};
// Two calling shapes: Val has one threshold, one value and a comparison code, LtGt has two limits
// with a value each and no code. Both expect and call_core branch on this.
enum class Core { Val, LtGt };

// 32f C1: patterns viewed as int32 and uint32 (numpy's .view(np.int32) / .view(np.uint32)); a
// -0.0 threshold is pattern 0; the unsigned path reverses the sense.
bool pattern_below(uint32_t e, uint32_t t, bool unsignedPath) {
  // Without this, -0.0 would be INT_MIN when viewed as signed, and no pattern could be below it.
  // As pattern 0 it lets "less" replace -0.0 and every other pattern with the sign bit set,
  // exactly as a +0.0 threshold does.
  if (t == 0x80000000u) t = 0;
  // Negative floats grow in magnitude as their unsigned pattern grows, so for a negative threshold
  // "below" is a larger pattern. With t = -1.0 (0xBF800000), -2.0 (0xC0000000) is larger and so
  // below, while 1.0 (0x3F800000) is smaller and so not below.
  return unsignedPath ? e > t : int32_t(e) < int32_t(t);
}
bool pattern_above(uint32_t e, uint32_t t, bool unsignedPath) {
  // Same folding of -0.0 as in pattern_below. Here it keeps +0.0 from counting as above a -0.0
  // threshold: with INT_MIN as the limit nearly every pattern would be greater.
  if (t == 0x80000000u) t = 0;
  // Mirror of the rule above. For t = -1.0, a NaN with a clear sign bit (0x7FC00000) is a smaller
  // unsigned pattern and counts as above, while 0xFFC00000 is larger and counts as below: NaNs are
  // ranked by pattern here, never treated as unordered.
  return unsignedPath ? e < t : int32_t(e) > int32_t(t);
}
// Turns bits into a float for the places where the rule depends on the value: the choice of the
// signed or unsigned path, and the comparisons of the multi-channel forms.
float f(uint32_t b) { return kvrtest::f32_bits(b); }

// expect: the element rule for element bits e of channel c.
template <class T> B<T> expect(Core core, bool c1, const Params<T>& p, B<T> e, int c) {
  // The rule splits three ways: 32f with one channel ranks bit patterns, 32f with more channels
  // uses IEEE comparisons, and the integer types compare plainly. Only the 32f branch treats bits
  // as patterns, so it is compiled for that type alone.
  if constexpr (std::is_same_v<T, Kvr32f>) {
    if (c1) {
      if (core == Core::Val) {
        // A comparison with NaN is false, so a NaN threshold of either sign takes the signed path,
        // and so does -0.0. Testing the sign bit instead would send 0xFFC00000 and 0x80000000 down
        // the unsigned path and change which elements are hit.
        const bool uns = f(p.t[0]) < 0.0f;
        // A code other than kvrCompareLess is read as "greater". The model does not reject bad
        // codes, so callers must pass one of the two supported ones.
        const bool hit = p.op == kvrCompareLess ? pattern_below(e, p.t[0], uns) : pattern_above(e, p.t[0], uns);
        // One-channel results are raw bits: a signalling NaN stays signalling whether it was
        // copied from the source or written as the value. The multi-channel Val branch below
        // differs.
        return hit ? p.v[0] : e;
      }
      // The upper limit is tested first, and with NaN limits that order shows. With tg =
      // 0xFFC00000 and tl = 0x7FC00000, the element 0xFFC00001 is above the first (signed view)
      // and below the second (unsigned view), and must take vg.
      if (pattern_above(e, p.tg[0], f(p.tg[0]) < 0.0f)) return p.vg[0];
      // The negated >= is not the same as < 0.0f: a NaN lower limit makes it true and so takes the
      // unsigned path, whereas a NaN upper limit takes the signed one. With tl = 0x7FC00000, every
      // pattern that has its sign bit set therefore counts as below.
      if (pattern_below(e, p.tl[0], !(f(p.tl[0]) >= 0.0f))) return p.vl[0];
      return e;
    }
    const float x = f(e);
    if (core == Core::Val) {
      const float t = f(p.t[c]);
      // NaN falls on one side only: if either the element or the threshold is NaN, "less" misses
      // and "greater" hits. A NaN threshold thus makes "less" copy the whole channel and "greater"
      // replace all of it.
      const bool hit = p.op == kvrCompareLess ? (!std::isunordered(x, t) && x < t) : (std::isunordered(x, t) || x > t);
      const uint32_t r = hit ? p.v[c] : e;
      // Val quietens whatever it writes, copied element and replacement value alike: 0x7FA00001
      // becomes 0x7FE00001. The isnan test matters, since setting that bit in an ordinary number
      // would change its value.
      return std::isnan(f(r)) ? (r | 0x00400000u) : r;
    }
    // An unordered pair takes the upper value, so a NaN element gets vg even when the lower limit
    // would have copied it. Unlike Val, the value is returned as given, with no quiet bit added.
    if (std::isunordered(x, f(p.tg[c])) || x > f(p.tg[c])) return p.vg[c];
    // A NaN lower limit never hits, so the element is copied unless the upper limit has already
    // claimed it.
    if (!std::isunordered(x, f(p.tl[c])) && x < f(p.tl[c])) return p.vl[c];
    return e;
  } else {
    // Back to the element type before comparing, so that 16s orders by sign: -32768 is the
    // smallest value and not the pattern 0x8000 in the middle of the unsigned range.
    const T x = from_bits<T>(e);
    if (core == Core::Val) {
      const T t = from_bits<T>(p.t[c]);
      return (p.op == kvrCompareLess ? x < t : x > t) ? p.v[c] : e;
    }
    // For integers the order of the two tests cannot matter: with tl <= tg no element is both
    // above tg and below tl. It follows the float branches, where it can.
    if (x > from_bits<T>(p.tg[c])) return p.vg[c];
    if (x < from_bits<T>(p.tl[c])) return p.vl[c];
    return e;
  }
}

// ---- calling the cores -------------------------------------------------------------------------
struct CoreCase {
  // One core with what is needed to call and model it. The function pointer has lost its type, so
  // core and ch are what call_core relies on to restore a matching prototype; a wrong entry here
  // compiles without complaint and calls with the wrong arguments.
  const char* name;
  void (*fn)();
  Core core;
  int ch, used;
};
// Takes the printed name from the function itself, so a failure message cannot disagree with the
// function called. The cast erases the signature to let all the shapes share one table.
#define CORE(fn, core, ch, used) {#fn, reinterpret_cast<void (*)()>(fn), Core::core, ch, used}
// Order matters in all three core tables: Val C1, C3, AC4 at 0 to 2, then LTValGTVal C1, C3, AC4
// at 3 to 5. Later tests select cores by these positions, kCores32f[3] for example, so a new entry
// belongs at the end.
const CoreCase kCores8u[] = {CORE(kvriThreshold_Val_8u_C1R, Val, 1, 1),        CORE(kvriThreshold_Val_8u_C3R, Val, 3, 3),
                             CORE(kvriThreshold_Val_8u_AC4R, Val, 4, 3),       CORE(kvriThreshold_LTValGTVal_8u_C1R, LtGt, 1, 1),
                             CORE(kvriThreshold_LTValGTVal_8u_C3R, LtGt, 3, 3), CORE(kvriThreshold_LTValGTVal_8u_AC4R, LtGt, 4, 3)};
const CoreCase kCores16s[] = {CORE(kvriThreshold_Val_16s_C1R, Val, 1, 1),        CORE(kvriThreshold_Val_16s_C3R, Val, 3, 3),
                              CORE(kvriThreshold_Val_16s_AC4R, Val, 4, 3),       CORE(kvriThreshold_LTValGTVal_16s_C1R, LtGt, 1, 1),
                              CORE(kvriThreshold_LTValGTVal_16s_C3R, LtGt, 3, 3), CORE(kvriThreshold_LTValGTVal_16s_AC4R, LtGt, 4, 3)};
const CoreCase kCores32f[] = {CORE(kvriThreshold_Val_32f_C1R, Val, 1, 1),        CORE(kvriThreshold_Val_32f_C3R, Val, 3, 3),
                              CORE(kvriThreshold_Val_32f_AC4R, Val, 4, 3),       CORE(kvriThreshold_LTValGTVal_32f_C1R, LtGt, 1, 1),
                              CORE(kvriThreshold_LTValGTVal_32f_C3R, LtGt, 3, 3), CORE(kvriThreshold_LTValGTVal_32f_AC4R, LtGt, 4, 3)};

// Null arrays for the check table: bit 0 threshold/thresholdLT, 1 value/valueLT,
// 2 thresholdGT, 3 valueGT.
template <class T>
KvrStatus call_core(const CoreCase& cs, const T* s, int ss, T* d, int ds, KvriSize r, const Params<T>& p, int nullArrays = 0) {
  // Typed copies of the parameter bits, needed because the multi-channel cores take pointers to
  // elements. They live only until this function returns.
  T t[3], v[3], tl[3], vl[3], tg[3], vg[3];
  // Each element is copied by representation and never assigned as a float, so signalling NaNs
  // among the thresholds and values reach the core unaltered.
  for (int c = 0; c < 3; ++c) {
    std::memcpy(t + c, p.t + c, sizeof(T));
    std::memcpy(v + c, p.v + c, sizeof(T));
    std::memcpy(tl + c, p.tl + c, sizeof(T));
    std::memcpy(vl + c, p.vl + c, sizeof(T));
    std::memcpy(tg + c, p.tg + c, sizeof(T));
    std::memcpy(vg + c, p.vg + c, sizeof(T));
  }
  // Replaces an array argument with null when its bit is set: nullArrays = 4 nulls thresholdGT
  // alone. Val passes only bits 0 and 1, and the one-channel calls pass parameters by value and
  // ignore the mask, so the check table has to allow for both.
  auto nul = [&](int bit, const T* q) { return (nullArrays >> bit) & 1 ? nullptr : q; };
  if (cs.ch == 1) {
    using A = Arg<T>;
    // The prototypes in the casts spell out A for each by-value parameter, which on i386 makes a
    // 32f argument travel as an integer. Calling the function by its own name would bring the
    // float load back.
    if (cs.core == Core::Val)
      return reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, A, A, int)>(cs.fn)(
          s, ss, d, ds, r, arg<T>(p.t[0]), arg<T>(p.v[0]), p.op);
    return reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, A, A, A, A)>(cs.fn)(
        s, ss, d, ds, r, arg<T>(p.tl[0]), arg<T>(p.vl[0]), arg<T>(p.tg[0]), arg<T>(p.vg[0]));
  }
  if (cs.core == Core::Val)
    return reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, const T*, const T*, int)>(cs.fn)(
        s, ss, d, ds, r, nul(0, t), nul(1, v), p.op);
  return reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, const T*, const T*, const T*, const T*)>(cs.fn)(
      s, ss, d, ds, r, nul(0, tl), nul(1, vl), nul(2, tg), nul(3, vg));
}

// ---- data --------------------------------------------------------------------------------------
// 32f patterns: zeros, ones, infinities, quiet and signalling NaNs of either sign (with
// payloads), denormals, the extremes of the finite range and values close to the thresholds.
const uint32_t kSpecial32f[] = {0x00000000, 0x80000000, 0x3F800000, 0xBF800000, 0x7F800000, 0xFF800000,
                                0x7FC00000, 0xFFC00000, 0x7FA00001, 0xFF812345, 0x7F800001, 0x00000001,
                                0x80000001, 0x007FFFFF, 0x7F7FFFFF, 0xFF7FFFFF, 0x40000000, 0xC0000000,
                                0x3F800001, 0xBF7FFFFF, 0x00800000, 0x40490FDB};
// A pure function of position, channel and salt: filling a second image with the same salt
// reproduces the first, which is how the in-place tests recover the input they overwrote. Unsigned
// arithmetic makes the wraparound well defined.
template <class T> B<T> sample(int x, int y, int c, int salt) {
  if constexpr (std::is_same_v<T, Kvr32f>) {
    const uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ uint32_t(c) * 97u ^ uint32_t(salt) * 7919u;
    const uint32_t k = (h >> 5) % 32;
    // k runs from 0 to 31 and the table has 22 entries, so about two samples in three are special
    // patterns and the rest fall through to the small halves below.
    if (k < sizeof kSpecial32f / 4) return kSpecial32f[k];
    return to_bits(float(int32_t(h >> 12) % 9 - 4) * 0.5f);  // -2 .. 2 in halves: equal to thresholds often
  } else {
    return to_bits(kvrtest::spread<T>(x, y, c, salt));
  }
}

// Parameter sets per type: thresholds inside, at and beyond the type's range, equal lower and
// upper thresholds, values distinct from the thresholds.
template <class T> std::vector<Params<T>> param_sets();
// Set 0 is the starting point of the check tables and set 1 drives the step test. In each set the
// lower limits do not exceed the upper ones, and equal pairs such as 128 and 128 are kept because
// they must not count as crossed.
template <> std::vector<Params<Kvr8u>> param_sets() {
  return {{{100, 0, 255}, {7, 9, 11}, kvrCompareLess, {50, 0, 128}, {1, 2, 3}, {200, 255, 128}, {250, 251, 252}},
          {{127, 128, 254}, {255, 0, 1}, kvrCompareGreater, {1, 127, 254}, {9, 8, 7}, {1, 128, 255}, {5, 6, 4}},
          {{0, 1, 128}, {255, 254, 0}, kvrCompareLess, {0, 0, 0}, {1, 1, 1}, {255, 255, 255}, {0, 0, 0}},
          {{255, 254, 0}, {0, 1, 2}, kvrCompareGreater, {128, 5, 200}, {0, 9, 99}, {128, 6, 201}, {255, 10, 100}},
          // values equal to the thresholds (the LT and GT forms), both codes
          {{100, 0, 254}, {100, 0, 254}, kvrCompareGreater, {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}},
          {{1, 255, 128}, {1, 255, 128}, kvrCompareLess, {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}}};
}
// Holds 16s parameters as unsigned bits. The U() casts are required: brace initialisation refuses
// to narrow a negative int constant into uint16_t. U(-9) is 0xFFF7, which from_bits reads as -9
// again.
template <class T16> std::vector<Params<T16>> params16() {
  using U = uint16_t;
  return {{{U(-32768), U(0), U(32767)}, {7, U(-9), 11}, kvrCompareLess, {U(-100), 0, U(-32768)}, {1, 2, 3}, {100, 32767, 0}, {250, U(-251), 252}},
          {{U(32767), U(-1), U(1)}, {U(-32768), 0, 1}, kvrCompareGreater, {1, U(-1), 0}, {9, 8, 7}, {1, 0, 0}, {5, 6, 4}},
          {{1, U(-1), 0}, {U(-7), 32767, U(-32768)}, kvrCompareGreater, {U(-32768), U(-32768), U(-32768)}, {1, 1, 1}, {32767, 32767, 32767}, {0, 0, 0}},
          {{0, U(-32767), 254}, {0, 1, 2}, kvrCompareLess, {U(-32767), 5, 200}, {0, 9, 99}, {32767, 6, 201}, {U(-1), 10, 100}},
          // values equal to the thresholds (the LT and GT forms), both codes
          {{U(-5), 32767, U(-32768)}, {U(-5), 32767, U(-32768)}, kvrCompareGreater, {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}},
          {{7, U(-32768), 32767}, {7, U(-32768), 32767}, kvrCompareLess, {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}}};
}
template <> std::vector<Params<Kvr16s>> param_sets() { return params16<Kvr16s>(); }
// The limits include pairs that float order does not regard as crossed although their patterns
// differ, such as -0.0 under +0.0 in set 0 and the NaN limits of set 1. The calls built on them
// must therefore succeed.
template <> std::vector<Params<Kvr32f>> param_sets() {
  // +-0, +-1, a NaN of either sign, a denormal; values include a signalling NaN and -0.0.
  return {{{0x00000000, 0x80000000, 0x3F800000}, {0x7FA00001, 0x80000000, 0x40000000}, kvrCompareLess,
           {0x80000000, 0xBF800000, 0x00000000}, {0xFF812345, 0x3F800000, 0x7F800000},
           {0x00000000, 0x3F800000, 0x40000000}, {0x7F800001, 0xC0000000, 0x80000000}},
          {{0xBF800000, 0x7FC00000, 0xFFC00000}, {0x3F800000, 0x7F800001, 0x00000001}, kvrCompareGreater,
           {0x7FC00000, 0xFFC00000, 0xBF800000}, {0x11111111, 0x22222222, 0x33333333},
           {0xFFC00000, 0x7FC00000, 0xBF800000}, {0x44444444, 0x55555555, 0x66666666}},
          {{0x7FC00000, 0x00000001, 0xFF800000}, {0x40490FDB, 0xFFA00000, 0x7F7FFFFF}, kvrCompareLess,
           {0xBF800000, 0x80000000, 0xC0000000}, {0x7FA00000, 0x3F800000, 0x80000000},
           {0x3F800000, 0x00000000, 0x40000000}, {0xFF812345, 0xBF800000, 0x00000000}},
          {{0x80000000, 0x3F800000, 0xC0000000}, {0x7F800000, 0xFF800000, 0x7FA00001}, kvrCompareGreater,
           {0x3F800000, 0x7FC00000, 0x00000001}, {0x12345678, 0x9ABCDEF0, 0x0F0F0F0F},
           {0x3F800000, 0x7FC00000, 0x00000001}, {0x7F800001, 0x7FC00001, 0xFFC00001}}};
}

// ---- every core against the model ----------------------------------------------------------------
// Widths across several vector lengths and tails, C3 phase changes, every source and
// destination alignment mod 8, padded steps that are a multiple of the row unit (odd steps
// have their own test), separate destinations (whose alpha keeps its canary) and in place.
template <class T, size_t K> void matches_model(const CoreCase (&cases)[K]) {
  // Calls each core twice for every parameter set, width and alignment, once into a separate image
  // and once onto its own input, and compares each result with expect. The assertions are fatal,
  // so the first mismatch ends the test.
  for (const CoreCase& cs : cases)
    for (const Params<T>& p : param_sets<T>())
      for (int w = 1; w <= 37; w += (w < 20 ? 1 : 4))
        for (int al = 0; al < 8; ++al) {
          // Heights cycle through 2, 3 and 1 and the padding through 0, 4 and 8 bytes, so both
          // packed and padded rows occur without multiplying the number of runs.
          const int h = 1 + w % 3, pad = 4 * (al % 3), c1 = cs.ch == 1;
          const KvriSize roi{w, h};
          // The inner lambda holds a reference to the image and reads the source bits only when
          // check calls it. It must therefore be given an image that still has its original
          // contents, which after an in-place call is ref and not io.
          auto want = [&](const Image<T>& src) {
            return [&](int x, int y, int c) { return expect<T>(cs.core, c1, p, src.bits(x, y, c), c); };
          };
          // Since 3 and 8 share no factor, (al * 3) % 8 visits all eight destination offsets: 0,
          // 3, 6, 1, 4, 7, 2, 5. Source and destination agree only for al = 0 and 4, so code that
          // aligns one of them meets the other misaligned.
          Image<T> src(w, h, cs.ch, pad, al), dst(w, h, cs.ch, pad + 4, (al * 3) % 8);
          src.fill([&](int x, int y, int c) { return sample<T>(x, y, c, al); }, cs.used);
          ASSERT_EQ(call_core<T>(cs, src.roi(), src.step(), dst.roi(), dst.step(), roi, p), kvrStatusOk) << cs.name;
          ASSERT_TRUE(dst.check(cs.used, want(src))) << cs.name << " w " << w << " al " << al;
          // A separate check on the source, because a core that wrote through the wrong pointer
          // could still leave a correct destination.
          ASSERT_TRUE(src.unchanged()) << cs.name;
          // In place: the same image.
          Image<T> io(w, h, cs.ch, pad, al), ref(w, h, cs.ch, pad, al);
          // io and ref get the same generator and the same salt, so ref is an exact record of what
          // io held before the call.
          io.fill([&](int x, int y, int c) { return sample<T>(x, y, c, al); }, cs.used);
          ref.fill([&](int x, int y, int c) { return sample<T>(x, y, c, al); }, cs.used);
          ASSERT_EQ(call_core<T>(cs, io.roi(), io.step(), io.roi(), io.step(), roi, p), kvrStatusOk) << cs.name;
          ASSERT_TRUE(io.check(cs.used, want(ref))) << cs.name << " in place, w " << w << " al " << al;
        }
}
TEST(Threshold, CoresMatchTheElementRule8u) { matches_model<Kvr8u>(kCores8u); }
TEST(Threshold, CoresMatchTheElementRule16s) { matches_model<Kvr16s>(kCores16s); }
TEST(Threshold, CoresMatchTheElementRule32f) {
  kvrtest::WithCw cw(kvrtest::kCwChop);  // the caller's word neither matters nor changes
  matches_model<Kvr32f>(kCores32f);
  EXPECT_TRUE(cw.unchanged());
}

// ---- the element rule at the bounds, hand-written ----------------------------------------------
// Each row: a C1 call on the elements {lo, lo+1, t-1, t, t+1, hi-1, hi} and the expected results.
TEST(Threshold, IntegerBounds) {
  // Val rows use t and v and leave the four limits at 0; LtGt rows do the reverse. The expected
  // arrays are written out and do not come from expect, so these rows are independent of the
  // model.
  struct Row8 { Core core; int op; Kvr8u t, v, tl, vl, tg, vg; Kvr8u want[7]; };
  const Kvr8u in8[7] = {0, 1, 99, 100, 101, 254, 255};
  const Row8 k8[] = {
      {Core::Val, kvrCompareLess, 0, 9, 0, 0, 0, 0, {0, 1, 99, 100, 101, 254, 255}},          // nothing below 0
      {Core::Val, kvrCompareGreater, 255, 9, 0, 0, 0, 0, {0, 1, 99, 100, 101, 254, 255}},     // nothing above 255
      {Core::Val, kvrCompareLess, 100, 7, 0, 0, 0, 0, {7, 7, 7, 100, 101, 254, 255}},
      {Core::Val, kvrCompareGreater, 100, 7, 0, 0, 0, 0, {0, 1, 99, 100, 7, 7, 7}},
      {Core::LtGt, 0, 0, 0, 100, 3, 100, 200, {3, 3, 3, 100, 200, 200, 200}},               // LT == GT
      {Core::LtGt, 0, 0, 0, 1, 50, 254, 60, {50, 1, 99, 100, 101, 254, 60}},
  };
  for (const Row8& r : k8) {
    Kvr8u out[7];
    // Called through the real declarations, without the function-pointer casts of call_core, so
    // the compiler checks these argument lists. Steps are in bytes: 7 for seven 8u elements, and
    // 14 for the seven 16s ones further down.
    KvrStatus s = r.core == Core::Val ? kvriThreshold_Val_8u_C1R(in8, 7, out, 7, {7, 1}, r.t, r.v, r.op)
                                      : kvriThreshold_LTValGTVal_8u_C1R(in8, 7, out, 7, {7, 1}, r.tl, r.vl, r.tg, r.vg);
    ASSERT_EQ(s, kvrStatusOk);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i], r.want[i]) << "8u row t " << int(r.t) << " i " << i;
  }
  struct Row16 { Core core; int op; Kvr16s t, v, tl, vl, tg, vg; Kvr16s want[7]; };
  // Has both ends of the signed range and the values around zero. An unsigned comparison would
  // fail the row with t = 0, since -1 would rank as 65535 and be copied when -5 is expected.
  const Kvr16s in16[7] = {-32768, -32767, -1, 0, 1, 32766, 32767};
  const Row16 k16[] = {
      {Core::Val, kvrCompareLess, -32768, 9, 0, 0, 0, 0, {-32768, -32767, -1, 0, 1, 32766, 32767}},
      {Core::Val, kvrCompareGreater, 32767, 9, 0, 0, 0, 0, {-32768, -32767, -1, 0, 1, 32766, 32767}},
      {Core::Val, kvrCompareLess, 0, -5, 0, 0, 0, 0, {-5, -5, -5, 0, 1, 32766, 32767}},       // signed order
      {Core::Val, kvrCompareGreater, -1, 5, 0, 0, 0, 0, {-32768, -32767, -1, 5, 5, 5, 5}},
      {Core::LtGt, 0, 0, 0, 0, -3, 0, 3, {-3, -3, -3, 0, 3, 3, 3}},
      {Core::LtGt, 0, 0, 0, -32767, 1, 32766, 2, {1, -32767, -1, 0, 1, 32766, 2}},
  };
  // The last LtGt row shows strict comparison at both limits: with -32767 and 32766, only -32768
  // and 32767 are replaced, by 1 and 2, and the elements equal to a limit are copied.
  for (const Row16& r : k16) {
    Kvr16s out[7];
    KvrStatus s = r.core == Core::Val ? kvriThreshold_Val_16s_C1R(in16, 14, out, 14, {7, 1}, r.t, r.v, r.op)
                                      : kvriThreshold_LTValGTVal_16s_C1R(in16, 14, out, 14, {7, 1}, r.tl, r.vl, r.tg, r.vg);
    ASSERT_EQ(s, kvrStatusOk);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i], r.want[i]) << "16s row t " << r.t << " i " << i;
  }
}

// ---- 32f one-channel: thresholds x elements against the pattern model ----------------------------
// Thresholds {+0, -0, -1, +1, NaN of either sign} x elements {+-0, +-1, +-inf, quiet and
// signalling NaNs of either sign}, every Val code and LTValGTVal with the threshold as both
// limits; plus the outcomes for zero thresholds written out by hand.
TEST(Threshold, OneChannelFloatRanksPatterns) {
  const uint32_t thr[] = {0x00000000, 0x80000000, 0xBF800000, 0x3F800000, 0x7FC00000, 0xFFC00000};
  const uint32_t el[] = {0x00000000, 0x80000000, 0x3F800000, 0xBF800000, 0x7F800000, 0xFF800000,
                         0x7FC00000, 0xFFC00000, 0x7F800001, 0xFF800001};
  constexpr int n = sizeof el / 4;
  const uint32_t v = 0x7FA0BEEF, vg = 0xFF812345;  // signalling NaNs: they must arrive as bits
  for (uint32_t t : thr)
    for (int form = 0; form < 3; ++form) {
      // Form 0 is Val with less, 1 is Val with greater and 2 is LTValGTVal. The remaining members
      // start at zero and are not used by a one-channel call.
      Params<Kvr32f> p{};
      // Using the same threshold for both limits keeps form 2 from being refused as crossed, NaN
      // thresholds included, and leaves copying only to elements that rank neither above nor below
      // it.
      p.t[0] = p.tl[0] = p.tg[0] = t;
      p.v[0] = p.vl[0] = v;
      p.vg[0] = vg;
      p.op = form == 0 ? kvrCompareLess : kvrCompareGreater;
      const CoreCase& cs = form < 2 ? kCores32f[0] : kCores32f[3];
      // The inputs are brought in as bytes. Assigning them as floats could quieten the signalling
      // NaNs before the core saw them.
      Kvr32f in[n], out[n];
      std::memcpy(in, el, sizeof in);
      ASSERT_EQ(call_core<Kvr32f>(cs, in, 4 * n, out, 4 * n, {n, 1}, p), kvrStatusOk);
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(to_bits(out[i]), expect<Kvr32f>(cs.core, true, p, el[i], 0))
            << cs.name << std::hex << " t 0x" << t << " e 0x" << el[i] << " form " << form;
    }
  // Zero thresholds, +0 and -0 alike: less replaces -0, negatives, -inf, -NaN; greater
  // replaces positives, +inf, +NaN; both zeros are copied by greater and +0 by less.
  const bool lessHits[n] = {false, true, false, true, false, true, false, true, false, true};
  const bool greaterHits[n] = {false, false, true, false, true, false, true, false, true, false};
  // These expectations come from the tables above and not from expect, so a mistake in the folding
  // of -0.0 made both in the model and in the core would still be caught.
  for (uint32_t zero : {0x00000000u, 0x80000000u})
    for (int op : {kvrCompareLess, kvrCompareGreater}) {
      Kvr32f in[n], out[n];
      std::memcpy(in, el, sizeof in);
      const CoreCase& cs = kCores32f[0];
      Params<Kvr32f> p{};
      p.t[0] = zero;
      p.v[0] = v;
      p.op = op;
      ASSERT_EQ(call_core<Kvr32f>(cs, in, 4 * n, out, 4 * n, {n, 1}, p), kvrStatusOk);
      // The value 0x7FA0BEEF is not among the elements, so a replaced element cannot be mistaken
      // for a copied one.
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(to_bits(out[i]), (op == kvrCompareLess ? lessHits[i] : greaterHits[i]) ? v : el[i])
            << std::hex << "zero 0x" << zero << " e 0x" << el[i] << " op " << op;
    }
}

// ---- 32f three- and four-channel: float comparisons, quietening ------------------------------
TEST(Threshold, MultiChannelFloatNaNs) {
  // A quiet NaN, a signalling one and a signalling one with the sign set. The two signalling
  // patterns show where quietening happens: they become 0x7FE00001 and 0xFFC00005 under Val and
  // stay as they are under LTValGTVal.
  const uint32_t qn = 0x7FC00000, sn = 0x7FA00001, nsn = 0xFF800005;
  struct Row {
    Core core;
    int op;
    uint32_t t, v, e, want;  // channel 0; channels 1 and 2 hold their limit and are copied
  };
  // Two rows separate these cores from the one-channel ones. -0.0 against +0.0 is equal here and
  // copied, where pattern ranking would replace it. The denormals 1 and 2 must compare as
  // different, which fails if denormals are treated as zero.
  const Row rows[] = {
      {Core::Val, kvrCompareLess, 0x3F800000, 0x40000000, qn, qn},                   // NaN copied by less
      {Core::Val, kvrCompareLess, 0x3F800000, 0x40000000, sn, sn | 0x00400000},      // ... and quietened
      {Core::Val, kvrCompareGreater, 0x3F800000, 0x40000000, sn, 0x40000000},        // NaN replaced by greater
      {Core::Val, kvrCompareGreater, 0x3F800000, nsn, 0x40400000, nsn | 0x00400000}, // value quietened
      {Core::Val, kvrCompareLess, qn, 0x40000000, 0xBF800000, 0xBF800000},           // NaN threshold: less copies
      {Core::Val, kvrCompareGreater, qn, 0x40000000, 0xBF800000, 0x40000000},        // greater replaces all
      {Core::Val, kvrCompareLess, 0x00000000, 0x40000000, 0x80000000, 0x80000000},   // -0 == +0: copied
      {Core::Val, kvrCompareLess, 0x00000002, 0x40000000, 0x00000001, 0x40000000},   // denormals compare exactly
      {Core::LtGt, 0, 0x3F800000, sn, qn, sn},                                        // NaN takes valueGT, as bits
      {Core::LtGt, 0, 0x3F800000, sn, sn, sn},
      {Core::LtGt, 0, 0x80000000, sn, 0x00000000, 0x00000000},                      // +0 at the -0 limits: copied
  };
  for (int ch : {3, 4})
    for (const Row& r : rows) {
      Params<Kvr32f> p{};
      for (int c = 0; c < 3; ++c) {
        p.t[c] = p.tg[c] = p.tl[c] = c == 0 ? r.t : 0x3F800000;
        // Infinity as the value of channels 1 and 2 exposes a false hit there, since their
        // elements equal their limit and are expected back as 1.0.
        p.v[c] = p.vg[c] = c == 0 ? r.v : 0x7F800000;
        // A marker that no row expects: the elements are either NaN or equal to the limit, so its
        // appearance means the lower branch was taken wrongly.
        p.vl[c] = 0x12345678;
      }
      if (r.core == Core::LtGt) p.tl[0] = r.t;
      p.op = r.op;
      // Relies on the order of kCores32f: 0 or 3 selects the operation, plus 1 for C3 or 2 for
      // AC4. LTValGTVal on four channels is 3 + 2 = 5.
      const CoreCase& cs = kCores32f[(r.core == Core::Val ? 0 : 3) + (ch == 3 ? 1 : 2)];
      Image<Kvr32f> src(2, 1, ch), dst(2, 1, ch, 0, 4);
      src.fill([&](int, int, int c) { return c == 0 ? r.e : 0x3F800000u; }, 3);  // 1.0: on the limits, copied
      ASSERT_EQ(call_core<Kvr32f>(cs, src.roi(), src.step(), dst.roi(), dst.step(), {2, 1}, p), kvrStatusOk);
      EXPECT_TRUE(dst.check(3, [&](int, int, int c) { return c == 0 ? r.want : 0x3F800000u; }))
          << cs.name << std::hex << " e 0x" << r.e << " t 0x" << r.t;
    }
}

// ---- checks --------------------------------------------------------------------------------------
// One table over every core: each failure alone and with a bad code (which comes last), arrays
// after the steps, crossed thresholds after the arrays; the destination is never touched.
constexpr int kKeep = 1 << 30;
// Codes the Val cores must refuse. The LTValGTVal cores take no code, so a row that has only a bad
// code expects success from them.
const int kBadCodes[] = {kvrCompareLessEqual, kvrCompareEqual, kvrCompareGreaterEqual, 5};
TEST(Threshold, CheckOrder) {
  struct Row {
    const char* what;
    bool nullSrc, nullDst;
    int w, h, ss, ds;  // kKeep: the image's step
    // Arrays a core does not have are harmless to it: nulling thresholdGT (4) or valueGT (8) makes
    // LTValGTVal fail while Val still succeeds.
    int nullArrays;    // bits as in call_core
    bool badOp;
    int crossed;  // channel with thresholdLT > thresholdGT, or -1
    // Three expectations, since the same fault can mean different things: a bad code concerns only
    // Val, and crossed limits concern only LTValGTVal.
    KvrStatus val, ltgt, c1ltgt;  // expected for Val cores, C3/AC4 LTValGTVal, C1 LTValGTVal
    // False for the rows with null arrays, or with only channel 1 or 2 crossed. One-channel cores
    // take their parameters by value and have a single channel, so such a fault cannot be
    // expressed for them.
    bool c1;      // applies to C1 cores
  };
  const KvrStatus N = kvrStatusNullPointer, S = kvrStatusBadSize, St = kvrStatusBadStep, U = kvrStatusUnsupportedMode,
                  X = kvrStatusThresholdsCrossed, O = kvrStatusOk;
  constexpr int K = kKeep;
  // Rows with two faults pin the order of the checks, because the status must name the earlier
  // one: pointer before size, size before step, step before arrays, arrays before crossed limits
  // or a bad code. "null array, zero width" must report the size although all four arrays are
  // null.
  const Row rows[] = {
      {"null src", true, false, 3, 2, K, K, 0, false, -1, N, N, N, true},
      {"null dst", false, true, 3, 2, K, K, 0, false, -1, N, N, N, true},
      {"null src, zero width", true, false, 0, 2, K, K, 0, true, 0, N, N, N, true},
      {"zero width", false, false, 0, 2, K, K, 0, false, -1, S, S, S, true},
      {"zero height", false, false, 3, 0, K, K, 0, false, -1, S, S, S, true},
      {"negative width, zero step", false, false, -1, 2, -4, K, 0, false, -1, S, S, S, true},
      {"src step 0", false, false, 3, 2, 0, K, 0, false, -1, St, St, St, true},
      {"dst step -4", false, false, 3, 2, K, -7, 0, false, -1, St, St, St, true},
      {"bad code", false, false, 3, 2, K, K, 0, true, -1, U, O, O, true},
      {"bad code, null src", true, false, 3, 2, K, K, 0, true, -1, N, N, N, true},
      {"bad code, zero height", false, false, 3, 0, K, K, 0, true, -1, S, S, S, true},
      {"bad code, step 0", false, false, 3, 2, K, 0, 0, true, -1, St, St, St, true},
      {"crossed ch 0", false, false, 3, 2, K, K, 0, false, 0, O, X, X, true},
      {"crossed, step 0", false, false, 3, 2, 0, K, 0, false, 0, St, St, St, true},
      {"null threshold array", false, false, 3, 2, K, K, 1, true, -1, N, N, N, false},
      {"null value array", false, false, 3, 2, K, K, 2, true, -1, N, N, N, false},
      {"null thresholdGT", false, false, 3, 2, K, K, 4, false, 2, O, N, N, false},
      {"null valueGT, crossed", false, false, 3, 2, K, K, 8, false, 1, O, N, N, false},
      {"null array, zero width", false, false, 0, 2, K, K, 15, true, 1, S, S, S, false},
      {"null array, step 0", false, false, 3, 2, 0, K, 15, true, 1, St, St, St, false},
      {"crossed ch 2 only", false, false, 3, 2, K, K, 0, false, 2, O, X, X, false},
      {"crossed ch 1 only", false, false, 3, 2, K, K, 0, false, 1, O, X, X, false},
  };
  auto run = [&](const auto& cases, auto tag) {
    using T = decltype(tag);
    for (const CoreCase& cs : cases)
      for (const Row& r : rows) {
        if (cs.ch == 1 && !r.c1) continue;
        Params<T> p = param_sets<T>()[0];
        // The row's position selects the code, so the plain "bad code" row at index 8 uses
        // kBadCodes[0]. The other rows get a valid code, so it cannot be the reason for their
        // failure.
        p.op = r.badOp ? kBadCodes[(&r - rows) % 4] : kvrCompareGreater;
        for (int c = 0; c < 3; ++c) {
          p.tl[c] = to_bits(T(1));
          // Limits are 1 and 2, and the crossed channel gets an upper limit of 0, below its lower
          // limit of 1. Going through to_bits(T(...)) makes the same numbers work for 32f, where
          // the bits of 1.0 are not the integer 1.
          p.tg[c] = to_bits(T(c == r.crossed && (cs.ch != 1 || c == 0) ? 0 : 2));
        }
        // At 4 by 3 the images are larger than the 3 by 2 region in the rows, so calls that
        // succeed stay inside the buffers.
        Image<T> src(4, 3, cs.ch), dst(4, 3, cs.ch);
        src.fill([&](int x, int y, int c) { return sample<T>(x, y, c, 1); });
        dst.fill([&](int x, int y, int c) { return sample<T>(x, y, c, 2); });
        const KvrStatus want = cs.core == Core::Val ? r.val : cs.ch == 1 ? r.c1ltgt : r.ltgt;
        const KvrStatus got = call_core<T>(cs, r.nullSrc ? nullptr : src.roi(), r.ss == kKeep ? src.step() : r.ss,
                                           r.nullDst ? nullptr : dst.roi(), r.ds == kKeep ? dst.step() : r.ds, {r.w, r.h}, p,
                                           r.nullArrays);
        EXPECT_EQ(got, want) << cs.name << ": " << r.what;
        // Successful calls do write to the destination, so it can be required to be unchanged only
        // when a failure was expected.
        if (want != kvrStatusOk) {
          EXPECT_TRUE(dst.unchanged()) << cs.name << ": " << r.what;
        }
      }
  };
  run(kCores8u, Kvr8u{});
  run(kCores16s, Kvr16s{});
  run(kCores32f, Kvr32f{});
}

// 32f crossed thresholds use the float order: a NaN limit is never crossed, +0 against -0 is
// not, -0 against -denormal is.
TEST(Threshold, FloatCrossedThresholds) {
  struct Row { uint32_t lt, gt; KvrStatus want; };
  const Row rows[] = {{0x7FC00000, 0xBF800000, kvrStatusOk},   {0xBF800000, 0xFFC00000, kvrStatusOk},
                      {0x00000000, 0x80000000, kvrStatusOk},   {0x80000000, 0x00000000, kvrStatusOk},
                      {0x80000000, 0x80000001, kvrStatusThresholdsCrossed},
                      {0x3F800000, 0xBF800000, kvrStatusThresholdsCrossed}};
  // Positions 3 to 5 are the C1, C3 and AC4 forms of LTValGTVal, the only cores that compare two
  // limits with each other.
  for (const CoreCase& cs : {kCores32f[3], kCores32f[4], kCores32f[5]})
    for (const Row& r : rows) {
      Params<Kvr32f> p = param_sets<Kvr32f>()[0];
      // All channels start with equal limits, which are not crossed, and then one is overwritten.
      // For C3 and AC4 that is channel 2, so a check that stopped at an earlier channel would fail
      // the crossed rows.
      for (int c = 0; c < 3; ++c) p.tl[c] = p.tg[c] = 0x3F800000;
      p.tl[cs.ch == 1 ? 0 : 2] = r.lt;
      p.tg[cs.ch == 1 ? 0 : 2] = r.gt;
      Image<Kvr32f> src(3, 2, cs.ch), dst(3, 2, cs.ch);
      EXPECT_EQ(call_core<Kvr32f>(cs, src.roi(), src.step(), dst.roi(), dst.step(), {3, 2}, p), r.want)
          << cs.name << std::hex << " 0x" << r.lt << " 0x" << r.gt;
      // Any nonzero status counts as a failure here. The images need no fill, because the test
      // looks only at the status and at whether the destination stayed as it was.
      if (r.want) {
        EXPECT_TRUE(dst.unchanged());
      }
    }
}

// ---- row units -----------------------------------------------------------------------------------
// Steps that are not a multiple of a core's row unit: the rows are read and written at
// y * (step truncated to the unit). Raw buffers with the given step; the model walks the same
// truncated offsets.
TEST(Threshold, StepsTruncateToTheRowUnit) {
  // extra is the number of bytes the step exceeds a packed row, and unit is what the core
  // truncates steps to. The unit depends on the core and not just the type: AC4 16s has 4 for Val
  // but 2 for LTValGTVal.
  struct Row { const char* type; int core; int extra; int unit; };  // core: index in the type's table
  const Row rows[] = {
      {"16s", 0, 1, 2}, {"16s", 1, 3, 2}, {"16s", 2, 2, 4}, {"16s", 2, 3, 4}, {"16s", 3, 1, 2}, {"16s", 5, 2, 2},
      {"8u", 0, 1, 1},  {"8u", 2, 2, 4},  {"8u", 2, 1, 4},  {"8u", 5, 3, 1},
      {"32f", 0, 2, 4}, {"32f", 1, 1, 4}, {"32f", 2, 3, 4}, {"32f", 3, 2, 4}, {"32f", 5, 1, 4},
  };
  auto run = [](const Row& r, const CoreCase& cs, auto tag) {
    using T = decltype(tag);
    const int w = 5, h = 4, rowBytes = w * cs.ch * int(sizeof(T)), step = rowBytes + r.extra;
    // For 16s AC4 Val, a row of 5 pixels is 40 bytes and extra = 3 gives a step of 43, truncated
    // to 40. The second row is then read at byte 40 and not 43. The truncated step is never
    // larger, so the offsets stay inside buffers sized by step.
    const int ustep = step / r.unit * r.unit;
    const size_t bytes = size_t(step) * h + 16;
    // want starts with the same filler as dst, so bytes that no row should write, such as alpha,
    // row gaps and the 16 spare bytes at the end, are part of the comparison.
    std::vector<uint8_t> src(bytes), dst(bytes, 0xCD), want(bytes, 0xCD);
    for (size_t i = 0; i < bytes; ++i) src[i] = uint8_t(i * 37 + 11);
    if constexpr (std::is_same_v<T, Kvr32f>)  // keep some 32f samples at zero and NaN patterns
      for (size_t i = 3; i + 4 <= bytes; i += 20) std::memcpy(&src[i], &kSpecial32f[i % 22], 4);
    const Params<T> p = param_sets<T>()[1];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < cs.used; ++c) {
          // Offset of one channel in bytes: truncated step times row, plus the element index times
          // its size. Using the full step here would model a core that honours odd steps.
          const size_t off = size_t(ustep) * y + (size_t(x) * cs.ch + c) * sizeof(T);
          B<T> e;
          // The buffer holds bytes and not T objects, so elements are moved in and out with
          // memcpy.
          std::memcpy(&e, &src[off], sizeof e);
          const B<T> o = expect<T>(cs.core, cs.ch == 1, p, e, c);
          std::memcpy(&want[off], &o, sizeof o);
        }
    ASSERT_EQ(call_core<T>(cs, reinterpret_cast<const T*>(src.data()), step, reinterpret_cast<T*>(dst.data()), step,
                           {w, h}, p),
              kvrStatusOk);
    // Comparing whole buffers also catches a write in the right form at the wrong row offset,
    // since both the missing and the stray bytes then differ.
    EXPECT_EQ(dst, want) << cs.name << " step " << step;
  };
  for (const Row& r : rows) {
    const std::string t = r.type;
    if (t == "8u") run(r, kCores8u[r.core], Kvr8u{});
    if (t == "16s") run(r, kCores16s[r.core], Kvr16s{});
    if (t == "32f") run(r, kCores32f[r.core], Kvr32f{});
  }
}

// ---- the entry points ------------------------------------------------------------------------------
// Every entry point through one table: what its core must receive, checked on data against the
// model (so a swapped threshold and value, a wrong code or a lost in-place alias shows), and
// its statuses passed through.
enum class Form { LTVal, GTVal, LT, GT, Code, Val, LtGt };
// form, inPlace and ch together determine the prototype call_entry casts fn back to. As in
// CoreCase the compiler cannot check them, so they must be kept true to the function's declaration
// by hand.
struct Entry {
  const char* name;
  void (*fn)();
  Form form;
  bool inPlace;
  int ch, used;
};
#define E(fn, form, ip, ch, used) {#fn, reinterpret_cast<void (*)()>(fn), Form::form, ip, ch, used}
// Val and LTValGTVal appear only in their in-place forms, because their separate-destination forms
// are the cores themselves and are tested through kCores8u. The 16s and 32f tables have the same
// layout.
const Entry kEntries8u[] = {
    E(kvriThreshold_LTVal_8u_C1R, LTVal, false, 1, 1),
    E(kvriThreshold_LTVal_8u_C3R, LTVal, false, 3, 3),
    E(kvriThreshold_LTVal_8u_AC4R, LTVal, false, 4, 3),
    E(kvriThreshold_LTVal_8u_C1IR, LTVal, true, 1, 1),
    E(kvriThreshold_LTVal_8u_C3IR, LTVal, true, 3, 3),
    E(kvriThreshold_LTVal_8u_AC4IR, LTVal, true, 4, 3),
    E(kvriThreshold_GTVal_8u_C1R, GTVal, false, 1, 1),
    E(kvriThreshold_GTVal_8u_C3R, GTVal, false, 3, 3),
    E(kvriThreshold_GTVal_8u_AC4R, GTVal, false, 4, 3),
    E(kvriThreshold_GTVal_8u_C1IR, GTVal, true, 1, 1),
    E(kvriThreshold_GTVal_8u_C3IR, GTVal, true, 3, 3),
    E(kvriThreshold_GTVal_8u_AC4IR, GTVal, true, 4, 3),
    E(kvriThreshold_LT_8u_C1R, LT, false, 1, 1),
    E(kvriThreshold_LT_8u_C3R, LT, false, 3, 3),
    E(kvriThreshold_LT_8u_AC4R, LT, false, 4, 3),
    E(kvriThreshold_LT_8u_C1IR, LT, true, 1, 1),
    E(kvriThreshold_LT_8u_C3IR, LT, true, 3, 3),
    E(kvriThreshold_LT_8u_AC4IR, LT, true, 4, 3),
    E(kvriThreshold_GT_8u_C1R, GT, false, 1, 1),
    E(kvriThreshold_GT_8u_C3R, GT, false, 3, 3),
    E(kvriThreshold_GT_8u_AC4R, GT, false, 4, 3),
    E(kvriThreshold_GT_8u_C1IR, GT, true, 1, 1),
    E(kvriThreshold_GT_8u_C3IR, GT, true, 3, 3),
    E(kvriThreshold_GT_8u_AC4IR, GT, true, 4, 3),
    E(kvriThreshold_8u_C1R, Code, false, 1, 1),
    E(kvriThreshold_8u_C3R, Code, false, 3, 3),
    E(kvriThreshold_8u_AC4R, Code, false, 4, 3),
    E(kvriThreshold_8u_C1IR, Code, true, 1, 1),
    E(kvriThreshold_8u_C3IR, Code, true, 3, 3),
    E(kvriThreshold_8u_AC4IR, Code, true, 4, 3),
    E(kvriThreshold_Val_8u_C1IR, Val, true, 1, 1),
    E(kvriThreshold_Val_8u_C3IR, Val, true, 3, 3),
    E(kvriThreshold_Val_8u_AC4IR, Val, true, 4, 3),
    E(kvriThreshold_LTValGTVal_8u_C1IR, LtGt, true, 1, 1),
    E(kvriThreshold_LTValGTVal_8u_C3IR, LtGt, true, 3, 3),
    E(kvriThreshold_LTValGTVal_8u_AC4IR, LtGt, true, 4, 3),
};
const Entry kEntries16s[] = {
    E(kvriThreshold_LTVal_16s_C1R, LTVal, false, 1, 1),
    E(kvriThreshold_LTVal_16s_C3R, LTVal, false, 3, 3),
    E(kvriThreshold_LTVal_16s_AC4R, LTVal, false, 4, 3),
    E(kvriThreshold_LTVal_16s_C1IR, LTVal, true, 1, 1),
    E(kvriThreshold_LTVal_16s_C3IR, LTVal, true, 3, 3),
    E(kvriThreshold_LTVal_16s_AC4IR, LTVal, true, 4, 3),
    E(kvriThreshold_GTVal_16s_C1R, GTVal, false, 1, 1),
    E(kvriThreshold_GTVal_16s_C3R, GTVal, false, 3, 3),
    E(kvriThreshold_GTVal_16s_AC4R, GTVal, false, 4, 3),
    E(kvriThreshold_GTVal_16s_C1IR, GTVal, true, 1, 1),
    E(kvriThreshold_GTVal_16s_C3IR, GTVal, true, 3, 3),
    E(kvriThreshold_GTVal_16s_AC4IR, GTVal, true, 4, 3),
    E(kvriThreshold_LT_16s_C1R, LT, false, 1, 1),
    E(kvriThreshold_LT_16s_C3R, LT, false, 3, 3),
    E(kvriThreshold_LT_16s_AC4R, LT, false, 4, 3),
    E(kvriThreshold_LT_16s_C1IR, LT, true, 1, 1),
    E(kvriThreshold_LT_16s_C3IR, LT, true, 3, 3),
    E(kvriThreshold_LT_16s_AC4IR, LT, true, 4, 3),
    E(kvriThreshold_GT_16s_C1R, GT, false, 1, 1),
    E(kvriThreshold_GT_16s_C3R, GT, false, 3, 3),
    E(kvriThreshold_GT_16s_AC4R, GT, false, 4, 3),
    E(kvriThreshold_GT_16s_C1IR, GT, true, 1, 1),
    E(kvriThreshold_GT_16s_C3IR, GT, true, 3, 3),
    E(kvriThreshold_GT_16s_AC4IR, GT, true, 4, 3),
    E(kvriThreshold_16s_C1R, Code, false, 1, 1),
    E(kvriThreshold_16s_C3R, Code, false, 3, 3),
    E(kvriThreshold_16s_AC4R, Code, false, 4, 3),
    E(kvriThreshold_16s_C1IR, Code, true, 1, 1),
    E(kvriThreshold_16s_C3IR, Code, true, 3, 3),
    E(kvriThreshold_16s_AC4IR, Code, true, 4, 3),
    E(kvriThreshold_Val_16s_C1IR, Val, true, 1, 1),
    E(kvriThreshold_Val_16s_C3IR, Val, true, 3, 3),
    E(kvriThreshold_Val_16s_AC4IR, Val, true, 4, 3),
    E(kvriThreshold_LTValGTVal_16s_C1IR, LtGt, true, 1, 1),
    E(kvriThreshold_LTValGTVal_16s_C3IR, LtGt, true, 3, 3),
    E(kvriThreshold_LTValGTVal_16s_AC4IR, LtGt, true, 4, 3),
};
const Entry kEntries32f[] = {
    E(kvriThreshold_LTVal_32f_C1R, LTVal, false, 1, 1),
    E(kvriThreshold_LTVal_32f_C3R, LTVal, false, 3, 3),
    E(kvriThreshold_LTVal_32f_AC4R, LTVal, false, 4, 3),
    E(kvriThreshold_LTVal_32f_C1IR, LTVal, true, 1, 1),
    E(kvriThreshold_LTVal_32f_C3IR, LTVal, true, 3, 3),
    E(kvriThreshold_LTVal_32f_AC4IR, LTVal, true, 4, 3),
    E(kvriThreshold_GTVal_32f_C1R, GTVal, false, 1, 1),
    E(kvriThreshold_GTVal_32f_C3R, GTVal, false, 3, 3),
    E(kvriThreshold_GTVal_32f_AC4R, GTVal, false, 4, 3),
    E(kvriThreshold_GTVal_32f_C1IR, GTVal, true, 1, 1),
    E(kvriThreshold_GTVal_32f_C3IR, GTVal, true, 3, 3),
    E(kvriThreshold_GTVal_32f_AC4IR, GTVal, true, 4, 3),
    E(kvriThreshold_LT_32f_C1R, LT, false, 1, 1),
    E(kvriThreshold_LT_32f_C3R, LT, false, 3, 3),
    E(kvriThreshold_LT_32f_AC4R, LT, false, 4, 3),
    E(kvriThreshold_LT_32f_C1IR, LT, true, 1, 1),
    E(kvriThreshold_LT_32f_C3IR, LT, true, 3, 3),
    E(kvriThreshold_LT_32f_AC4IR, LT, true, 4, 3),
    E(kvriThreshold_GT_32f_C1R, GT, false, 1, 1),
    E(kvriThreshold_GT_32f_C3R, GT, false, 3, 3),
    E(kvriThreshold_GT_32f_AC4R, GT, false, 4, 3),
    E(kvriThreshold_GT_32f_C1IR, GT, true, 1, 1),
    E(kvriThreshold_GT_32f_C3IR, GT, true, 3, 3),
    E(kvriThreshold_GT_32f_AC4IR, GT, true, 4, 3),
    E(kvriThreshold_32f_C1R, Code, false, 1, 1),
    E(kvriThreshold_32f_C3R, Code, false, 3, 3),
    E(kvriThreshold_32f_AC4R, Code, false, 4, 3),
    E(kvriThreshold_32f_C1IR, Code, true, 1, 1),
    E(kvriThreshold_32f_C3IR, Code, true, 3, 3),
    E(kvriThreshold_32f_AC4IR, Code, true, 4, 3),
    E(kvriThreshold_Val_32f_C1IR, Val, true, 1, 1),
    E(kvriThreshold_Val_32f_C3IR, Val, true, 3, 3),
    E(kvriThreshold_Val_32f_AC4IR, Val, true, 4, 3),
    E(kvriThreshold_LTValGTVal_32f_C1IR, LtGt, true, 1, 1),
    E(kvriThreshold_LTValGTVal_32f_C3IR, LtGt, true, 3, 3),
    E(kvriThreshold_LTValGTVal_32f_AC4IR, LtGt, true, 4, 3),
};
#undef E

// core_params: what the entry's core receives, from the entry's own arguments in p.
template <class T> Params<T> core_params(Form f, const Params<T>& p) {
  Params<T> q = p;
  if (f == Form::LTVal || f == Form::LT) q.op = kvrCompareLess;
  if (f == Form::GTVal || f == Form::GT) q.op = kvrCompareGreater;
  // The clamping forms have no value argument, so the core must receive the threshold as its
  // value. With t = 100 and v = 7, LT turns 99 into 100 and not 7, which shows whether an entry
  // passed on the right one. Code does the same but keeps the caller's op.
  if (f == Form::LT || f == Form::GT || f == Form::Code)
    for (int c = 0; c < 3; ++c) q.v[c] = q.t[c];
  return q;
}
template <class T>
KvrStatus call_entry(const Entry& e, const T* s, int ss, T* d, int ds, KvriSize r, const Params<T>& p) {
  // The counterpart of call_core for the entry points: representation copies for the array forms
  // and by-value arguments for C1. It passes the entry's own parameters p; the translation to what
  // the core gets is left to the entry and modelled by core_params.
  T t[3], v[3], tl[3], vl[3], tg[3], vg[3];
  std::memcpy(t, p.t, sizeof t);
  std::memcpy(v, p.v, sizeof v);
  std::memcpy(tl, p.tl, sizeof tl);
  std::memcpy(vl, p.vl, sizeof vl);
  std::memcpy(tg, p.tg, sizeof tg);
  std::memcpy(vg, p.vg, sizeof vg);
  using A = Arg<T>;
  const A at = arg<T>(p.t[0]), av = arg<T>(p.v[0]), atl = arg<T>(p.tl[0]), avl = arg<T>(p.vl[0]), atg = arg<T>(p.tg[0]),
          avg = arg<T>(p.vg[0]);
  const bool c1 = e.ch == 1;
  // The image arguments: (s, ss, d, ds, r) or, in place, (d, ds, r) with d holding the source.
  switch (e.form) {
    case Form::LTVal:
    case Form::GTVal:
      // In-place calls drop s and ss entirely, so faults meant for every entry have to be placed
      // on d or ds.
      if (e.inPlace)
        return c1 ? reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, A, A)>(e.fn)(d, ds, r, at, av)
                  : reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, const T*, const T*)>(e.fn)(d, ds, r, t, v);
      return c1 ? reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, A, A)>(e.fn)(s, ss, d, ds, r, at, av)
                : reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, const T*, const T*)>(e.fn)(s, ss, d, ds, r, t, v);
    case Form::LT:
    case Form::GT:
      if (e.inPlace)
        return c1 ? reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, A)>(e.fn)(d, ds, r, at)
                  : reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, const T*)>(e.fn)(d, ds, r, t);
      return c1 ? reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, A)>(e.fn)(s, ss, d, ds, r, at)
                : reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, const T*)>(e.fn)(s, ss, d, ds, r, t);
    // Takes the code from the caller, unlike LT and GT, but like them has no value parameter.
    case Form::Code:
      if (e.inPlace)
        return c1 ? reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, A, int)>(e.fn)(d, ds, r, at, p.op)
                  : reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, const T*, int)>(e.fn)(d, ds, r, t, p.op);
      return c1 ? reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, A, int)>(e.fn)(s, ss, d, ds, r, at, p.op)
                : reinterpret_cast<KvrStatus (*)(const T*, int, T*, int, KvriSize, const T*, int)>(e.fn)(s, ss, d, ds, r, t, p.op);
    case Form::Val:  // in place only
      return c1 ? reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, A, A, int)>(e.fn)(d, ds, r, at, av, p.op)
                : reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, const T*, const T*, int)>(e.fn)(d, ds, r, t, v, p.op);
    case Form::LtGt:  // in place only
      return c1 ? reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, A, A, A, A)>(e.fn)(d, ds, r, atl, avl, atg, avg)
                : reinterpret_cast<KvrStatus (*)(T*, int, KvriSize, const T*, const T*, const T*, const T*)>(e.fn)(
                      d, ds, r, tl, vl, tg, vg);
  }
  // Each enumerator returns inside the switch, so this line is reached only for a form outside the
  // enumeration.
  return 1;
}

// Runs each entry on real data with distinct thresholds and values, then repeats it with one fault
// at a time to see the core's status come back.
template <class T, size_t K> void entries_forward(const Entry (&entries)[K]) {
  for (const Entry& e : entries) {
    // Six of the seven forms end in the Val core; only LtGt has the two-limit one.
    const Core core = e.form == Form::LtGt ? Core::LtGt : Core::Val;
    for (size_t k = 0; k < param_sets<T>().size(); ++k) {
      Params<T> p = param_sets<T>()[k];
      // Overrides the code stored in the set: even sets use less, odd ones greater. Forms with a
      // fixed direction receive it in p but have no parameter for it, and core_params replaces it
      // for the model.
      p.op = k % 2 ? kvrCompareGreater : kvrCompareLess;  // the code forms get both codes
      // The call gets p and the model gets q. Giving q to both would hide an entry that fails to
      // do the translation.
      const Params<T> q = core_params(e.form, p);
      const int w = 13, h = 3;
      Image<T> src(w, h, e.ch, 4, 1), dst(w, h, e.ch, 8, 2);
      auto gen = [&](int x, int y, int c) { return sample<T>(x, y, c, int(k)); };
      src.fill(gen, e.used);
      // An in-place call reads and overwrites dst, so src with the same contents remains as the
      // record of the input. For the other forms dst is left unfilled and must get its result from
      // src.
      if (e.inPlace) dst.fill(gen, e.used);
      ASSERT_EQ(call_entry<T>(e, src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, p), kvrStatusOk) << e.name;
      // In place, dst held the same data as src.
      EXPECT_TRUE(dst.check(e.used, [&](int x, int y, int c) { return expect<T>(core, e.ch == 1, q, src.bits(x, y, c), c); }))
          << e.name << " set " << k;
    }
    // Statuses pass through unchanged, with nothing written.
    Image<T> src(4, 2, e.ch), dst(4, 2, e.ch);
    dst.fill([&](int x, int y, int c) { return sample<T>(x, y, c, 9); });
    Params<T> p = param_sets<T>()[0];
    // The null pointer, and the zero step below, are given to the destination because it is the
    // one image that both in-place and separate forms receive.
    EXPECT_EQ(call_entry<T>(e, src.roi(), src.step(), nullptr, dst.step(), {4, 2}, p), kvrStatusNullPointer) << e.name;
    EXPECT_EQ(call_entry<T>(e, src.roi(), src.step(), dst.roi(), dst.step(), {4, 0}, p), kvrStatusBadSize) << e.name;
    EXPECT_EQ(call_entry<T>(e, src.roi(), src.step(), dst.roi(), 0, {4, 2}, p), kvrStatusBadStep) << e.name;
    // Only these two forms let the caller choose the code; the others fix it themselves and have
    // nothing to refuse.
    if (e.form == Form::Code || e.form == Form::Val)
      for (int op : {1, 2, 3, -1}) {
        p.op = op;
        EXPECT_EQ(call_entry<T>(e, src.roi(), src.step(), dst.roi(), dst.step(), {4, 2}, p), kvrStatusUnsupportedMode)
            << e.name << " code " << op;
      }
    if (e.form == Form::LtGt) {
      // Crosses channel 1 of the multi-channel forms, 3 over 2, while the other channels keep
      // their valid limits from set 0; C1 has only channel 0 to cross.
      p.tl[e.ch == 1 ? 0 : 1] = to_bits(T(3));
      p.tg[e.ch == 1 ? 0 : 1] = to_bits(T(2));
      EXPECT_EQ(call_entry<T>(e, src.roi(), src.step(), dst.roi(), dst.step(), {4, 2}, p), kvrStatusThresholdsCrossed) << e.name;
    }
    // A single check after all the failing calls covers them together: none may have written
    // anything since the fill.
    EXPECT_TRUE(dst.unchanged()) << e.name;
  }
}
TEST(ThresholdEntries, ForwardToTheirCore8u) { entries_forward<Kvr8u>(kEntries8u); }
TEST(ThresholdEntries, ForwardToTheirCore16s) { entries_forward<Kvr16s>(kEntries16s); }
TEST(ThresholdEntries, ForwardToTheirCore32f) { entries_forward<Kvr32f>(kEntries32f); }

// LT raises every element below the threshold to it, GT lowers every one above it, channel by
// channel.
TEST(ThresholdEntries, ClampToTheThreshold) {
  // Passes the same pointer as source and destination to the two-image form, so this also covers
  // aliasing there. 0 and 99 rise to 100, and 100 and above stay.
  Kvr8u a[6] = {0, 99, 100, 101, 200, 255};
  ASSERT_EQ(kvriThreshold_LT_8u_C1R(a, 6, a, 6, {6, 1}, 100), kvrStatusOk);
  const Kvr8u wantLT[6] = {100, 100, 100, 101, 200, 255};
  EXPECT_EQ(0, std::memcmp(a, wantLT, 6));
  const Kvr16s in[6] = {-32768, 5, 32767, 0, -6, 7};
  // One threshold per channel. The first pixel (-32768, 5, 32767) becomes (-32768, 0, 6) and the
  // second (0, -6, 7) becomes (-10, -6, 6); a core using a single threshold for all channels would
  // fail on both.
  const Kvr16s thr[3] = {-10, 0, 6};
  Kvr16s out[6];
  ASSERT_EQ(kvriThreshold_GT_16s_C3R(in, 12, out, 12, {2, 1}, thr), kvrStatusOk);
  const Kvr16s wantGT[6] = {-32768, 0, 6, -10, -6, 6};
  EXPECT_EQ(0, std::memcmp(out, wantGT, sizeof out));
}

// The in-place less-than form with threshold +0.0 replaces -0.0, every negative element and
// every NaN with the sign bit set by +0.0; with the smallest normal float it clamps
// denormals, zeros and negatives (what a denominator guard needs).
TEST(ThresholdEntries, LessThanZeroOneChannelFloat) {
  const uint32_t in[] = {0x80000000, 0x00000000, 0xBF800000, 0xFF800000, 0xFFC00000, 0xFF800001,
                         0x7FC00000, 0x3F800000, 0x00000001, 0x7F800000};
  const uint32_t want0[] = {0, 0, 0, 0, 0, 0, 0x7FC00000, 0x3F800000, 0x00000001, 0x7F800000};
  // 0x00800000 is the smallest normal float. Every pattern with the sign bit set is negative as a
  // signed integer and so below it, as are +0.0 and the denormal 1; the positive NaN and infinity
  // rank above it and are copied.
  const uint32_t wantMin[] = {0x00800000, 0x00800000, 0x00800000, 0x00800000, 0x00800000, 0x00800000,
                              0x7FC00000, 0x3F800000, 0x00800000, 0x7F800000};
  constexpr int n = sizeof in / 4;
  Kvr32f buf[n];
  std::memcpy(buf, in, sizeof buf);
  ASSERT_EQ(kvriThreshold_LT_32f_C1IR(buf, 4 * n, {n, 1}, 0.0f), kvrStatusOk);
  EXPECT_EQ(0, std::memcmp(buf, want0, sizeof buf));
  // The first call overwrote the buffer, so the input is loaded again. Threshold and value are the
  // same number in the next call, which makes LTVal act as a clamp.
  std::memcpy(buf, in, sizeof buf);
  ASSERT_EQ(kvriThreshold_LTVal_32f_C1IR(buf, 4 * n, {n, 1}, 1.17549435e-38f, 1.17549435e-38f), kvrStatusOk);
  EXPECT_EQ(0, std::memcmp(buf, wantMin, sizeof buf));
}

// ---- the shared pattern helpers --------------------------------------------------------------------
// rank_key orders patterns -NaN < -inf < -1 < -denormal < -0 < +0 < denormal < 1 < inf < NaN;
// the float comparisons agree with the IEEE relations on every pair of specials; quieten sets
// the quiet bit of NaNs only.
TEST(StatsHelpers, PatternOrdersAndQuietening) {
  // Checking neighbours is enough, since a strict order carries over to the pairs further apart.
  // Among NaNs the payload counts too: with the sign set, 0xFFC00000 ranks below 0xFF800001
  // because its magnitude is larger.
  const uint32_t ranked[] = {0xFFC00000, 0xFF800001, 0xFF800000, 0xBF800000, 0x80000001, 0x80000000,
                             0x00000000, 0x00000001, 0x3F800000, 0x7F800000, 0x7F800001, 0x7FC00000};
  for (size_t i = 0; i + 1 < sizeof ranked / 4; ++i)
    EXPECT_LT(kvr::stats::rank_key(ranked[i]), kvr::stats::rank_key(ranked[i + 1])) << i;
  // All 22 by 22 pairs, each in both orders, so zeros of opposite sign, denormals and NaNs meet on
  // either side. lt must find -0.0 and +0.0 equal, although rank_key above places one before the
  // other.
  for (uint32_t a : kSpecial32f)
    for (uint32_t b : kSpecial32f) {
      const float x = f(a), y = f(b);
      EXPECT_EQ(kvr::stats::lt(a, b), x < y) << std::hex << a << " " << b;
      EXPECT_EQ(kvr::stats::le(a, b), x <= y) << std::hex << a << " " << b;
      EXPECT_EQ(kvr::stats::eq(a, b), x == y) << std::hex << a << " " << b;
      EXPECT_EQ(kvr::stats::unordered(a, b), std::isunordered(x, y)) << std::hex << a << " " << b;
    }
  // Input and expected output. The two signalling NaNs gain 0x00400000 and keep sign and payload,
  // 0xFF812345 becoming 0xFFC12345; the quiet NaN, the infinity, the denormal and -0.0 must come
  // back unchanged.
  const uint32_t q[][2] = {{0x7F800001, 0x7FC00001}, {0xFF812345, 0xFFC12345}, {0x7FC00000, 0x7FC00000},
                           {0x7F800000, 0x7F800000}, {0x00000001, 0x00000001}, {0x80000000, 0x80000000}};
  for (const auto& r : q) EXPECT_EQ(kvr::stats::quieten(r[0]), r[1]) << std::hex << r[0];
  // Truncation to a multiple of the unit, the same arithmetic the step test models with step /
  // unit * unit. A step smaller than its unit truncates to 0, as 3 with unit 4 shows.
  EXPECT_EQ(kvr::stats::unit_step(7, 4), 4);
  EXPECT_EQ(kvr::stats::unit_step(6, 4), 4);
  EXPECT_EQ(kvr::stats::unit_step(5, 2), 4);
  EXPECT_EQ(kvr::stats::unit_step(3, 4), 0);
}

}  // namespace
