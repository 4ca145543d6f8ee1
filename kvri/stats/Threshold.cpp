// kvri/stats/Threshold.cpp: kvriThreshold_*: copies of a ROI with the elements beyond one or two
// thresholds per channel replaced by values.
//
// Two cores do the work: threshold_val (one threshold and value per channel, replacing below it
// for "less" and above it for "greater") and threshold_ltgt (an upper test first, then a lower
// one). Every exported name, the two core forms and their entry points alike, is one line of the
// table at the end, so the entry points compute nothing of their own.
//
// Checks, in this order: pSrc/pDst -8, size -6, steps -14, C3/AC4 arrays -8 (Val: threshold,
// value; LTValGTVal: thresholdGT, valueGT, thresholdLT, valueLT), then the code (-9999) or the
// first crossed channel (-18). Nothing is written before they pass.
//
// How elements compare:
//  - 8u unsigned, 16s signed; strict, so an element equal to a threshold is copied.
//  - 32f C1: the bit patterns as integers. A threshold of -0.0 counts as pattern 0; a threshold
//    on the signed path compares patterns as int32, one on the unsigned path as uint32 with the
//    sense reversed. Val takes the unsigned path when the threshold is below 0.0; LTValGTVal
//    takes the signed path for thresholdLT when it is at or above 0.0 (so a NaN lower threshold
//    goes unsigned) and the unsigned path for thresholdGT when it is below 0.0 (a NaN upper
//    threshold goes signed). So -0.0 lies below a zero threshold and NaNs rank by their sign.
//  - 32f C3/AC4: float comparisons with the IEEE outcomes (stats::lt/le on patterns): "less"
//    replaces when e < t, "greater" unless e <= t, the upper test of LTValGTVal unless
//    e <= thresholdGT, so a NaN element (or threshold) falls on the replacing side of every
//    "unless" test.
// How elements move: as bit patterns, except in the 32f C3/AC4 Val cores, whose elements are
// defined to pass through the x87 unit as single loads and stores: every element they write,
// copied ones included, has a signalling NaN made quiet (stats::quieten, the same bits on both
// flavours).
//
// Rows: the step is truncated to the core's row unit (2 bytes for 16s C1/C3 Val and every 16s
// LTValGTVal, 4 bytes for 8u/16s AC4 Val and every 32f core, else 1). Integer and 32f C1 rows
// run on packed compares (a bias and a signed compare give each order), 32f C3/AC4 rows per
// element. AC4 never compares alpha and keeps the destination's alpha as it was.
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/stats.h"
#include "kvri_stats.h"

namespace kvr {
namespace {

using stats::Pattern;

// ---- one threshold test, per channel -----------------------------------------------------------
// An element e hits the test when key(e) = S(U(e) ^ bias) lies above kt[c] (above = true) or
// below it. Every order the cores use is of this form: 8u biases by 0x80, 16s by nothing, the
// 32f unsigned path by the sign bit, and the reversed sense swaps `above`.
template <class T> struct Test {
  using U = typename Pattern<T>::U;
  using S = typename Pattern<T>::S;
  U bias;
  bool above;
  bool clamp;  // integer test whose values equal its thresholds: a saturating clamp
  S kt[3];
  U val[3];
  bool hit(U e, int c) const {
    const S k = S(U(e ^ bias));
    return above ? k > kt[c] : kt[c] > k;
  }
};

// integer_test: the strict test of a 8u/16s threshold, above or below.
template <class T> Test<T> integer_test(bool above, const T* thr, const T* val, int used) {
  Test<T> t{};
  t.bias = std::is_same_v<T, Kvr8u> ? 0x80 : 0;
  t.above = above;
  t.clamp = true;
  for (int c = 0; c < used; ++c) {
    t.kt[c] = typename Test<T>::S(typename Test<T>::U(stats::pattern(thr + c) ^ t.bias));
    t.val[c] = stats::pattern(val + c);
    t.clamp = t.clamp && t.val[c] == stats::pattern(thr + c);
  }
  return t;
}
// pattern_test: the 32f C1 test of one threshold; `unsignedPath` as chosen by the core.
Test<Kvr32f> pattern_test(bool above, bool unsignedPath, const Kvr32f* thr, const Kvr32f* val) {
  Test<Kvr32f> t{};
  uint32_t tb = stats::bits_of(thr);
  if (tb == stats::kSign) tb = 0;  // -0.0 compares as +0.0
  t.bias = unsignedPath ? stats::kSign : 0;
  t.above = unsignedPath ? !above : above;
  t.kt[0] = int32_t(tb ^ t.bias);
  t.val[0] = stats::bits_of(val);
  return t;
}
// below_zero: the threshold compares below 0.0 as a float (false for -0.0 and NaNs).
bool below_zero(const Kvr32f* t) { return stats::lt(stats::bits_of(t), 0); }

// ---- packed rows -------------------------------------------------------------------------------
// Per-lane copies of a test for each phase of the channel pattern: a vector starting at sample
// x of a C3 row has its lane k in channel (x + k) % 3. AC4 vectors hold whole pixels (the lane
// count is a multiple of 4), and their alpha lanes keep the destination.
template <class T> pk::V cmpgt(pk::V a, pk::V b) {
  if constexpr (sizeof(T) == 1) return pk::cmpgt_s8(a, b);
  else if constexpr (sizeof(T) == 2) return pk::cmpgt_s16(a, b);
  else return pk::cmpgt_s32(a, b);
}
template <class T> pk::V splat(typename Pattern<T>::U u) {
  if constexpr (sizeof(T) == 1) return pk::set1_8(int8_t(u));
  else if constexpr (sizeof(T) == 2) return pk::set1_16(int16_t(u));
  else return pk::set1_32(int32_t(u));
}

template <class T, class L, int K> struct Rows {
  using U = typename Pattern<T>::U;
  static constexpr int N = pk::lanes<T>;
  static constexpr int P = L::kCh;  // channel period of the samples
  static constexpr int kPhases = P == 3 ? 3 : 1;
  // G vectors a step: three for C3 (a whole number of pixels, so the phases of the step are
  // fixed), two elsewhere.
  static constexpr int G = P == 3 ? 3 : 2;
  static_assert(P != 4 || N % 4 == 0, "AC4 vectors hold whole pixels");

  const Test<T>* test;  // K tests, the first applied first
  pk::V bias[K], kt[kPhases][K], val[kPhases][K], alpha;

  explicit Rows(const Test<T>* t) : test(t) {
    for (int k = 0; k < K; ++k) {
      bias[k] = splat<T>(t[k].bias);
      for (int ph = 0; ph < kPhases; ++ph) {
        U ks[N], vs[N];
        for (int i = 0; i < N; ++i) {
          const int c = (ph + i) % P;
          ks[i] = c < L::kUsed ? U(t[k].kt[c]) : 0;
          vs[i] = c < L::kUsed ? t[k].val[c] : 0;
        }
        std::memcpy(&kt[ph][k], ks, sizeof ks);
        std::memcpy(&val[ph][k], vs, sizeof vs);
      }
    }
    U as[N];
    for (int i = 0; i < N; ++i) as[i] = (i % P) < L::kUsed ? 0 : U(~U(0));
    std::memcpy(&alpha, as, sizeof as);
  }

  // one: the element rule for the sample at s with channel c (the reference of `many`).
  U one(U e, int c) const {
    for (int k = 0; k < K; ++k)
      if (test[k].hit(e, c)) return test[k].val[c];
    return e;
  }
  // many: the element rule on N samples with the thresholds and values of one phase; the
  // senses of the tests are template arguments, so the loop holds no branch. Later tests apply
  // only where earlier ones did not hit.
  template <bool A0, bool A1>
  static pk::V many(pk::V e, const pk::V* b, const pk::V* kts, const pk::V* vals) {
    pk::V r = e;
    for (int k = K - 1; k >= 0; --k) {
      const pk::V key = pk::xor_(e, b[k]);
      const bool above = k == 0 ? A0 : A1;
      const pk::V hit = above ? cmpgt<T>(key, kts[k]) : cmpgt<T>(kts[k], key);
      r = pk::select(hit, vals[k], r);
    }
    return r;
  }
  // row: n samples of a row (whole pixels). Each vector is read before its place in the
  // destination is written, so d == s is exact; the tail runs per sample and reads nothing
  // past the row.
  void row(const T* s, T* d, size_t n) const {
    if constexpr (K == 1 && sizeof(T) < 4)
      if (test[0].clamp) return test[0].above ? clamp_as<true>(s, d, n) : clamp_as<false>(s, d, n);
    const bool a0 = test[0].above, a1 = test[K - 1].above;
    if (a0 && a1) row_as<true, true>(s, d, n);
    else if (a0) row_as<true, false>(s, d, n);
    else if (a1) row_as<false, true>(s, d, n);
    else row_as<false, false>(s, d, n);
  }
  template <bool A0, bool A1> void row_as(const T* s, T* d, size_t n) const {
    pk::V b[K], kts[kPhases][K], vals[kPhases][K];
    for (int k = 0; k < K; ++k) {
      b[k] = bias[k];
      for (int ph = 0; ph < kPhases; ++ph) kts[ph][k] = kt[ph][k], vals[ph][k] = val[ph][k];
    }
    const pk::V am = alpha;
    size_t x = 0;
    for (; x + G * N <= n; x += G * N)
      for (int g = 0; g < G; ++g) {
        const int ph = kPhases == 3 ? (g * N) % 3 : 0;
        pk::V r = many<A0, A1>(pk::loadu(s + x + g * N), b, kts[ph], vals[ph]);
        if constexpr (kAlpha<L>) r = pk::select(am, pk::loadu(d + x + g * N), r);
        pk::storeu(d + x + g * N, r);
      }
    tail(s, d, x, n);
  }
  // clamp_as: the LT and GT forms (each value equal to its threshold) of the integer types: an
  // element above the threshold is lowered to it (e - sat(e - t)) or one below raised to it
  // (e + sat(t - e)), on unsigned lanes (16s biased by 0x8000 into order): the element rule
  // in two saturating operations.
  template <bool kAbove> void clamp_as(const T* s, T* d, size_t n) const {
    const pk::V flip = sizeof(T) == 2 ? pk::set1_16(int16_t(0x8000)) : pk::zero();
    pk::V t[kPhases];
    for (int ph = 0; ph < kPhases; ++ph) t[ph] = pk::xor_(val[ph][0], flip);
    const pk::V am = alpha;
    size_t x = 0;
    for (; x + G * N <= n; x += G * N)
      for (int g = 0; g < G; ++g) {
        const int ph = kPhases == 3 ? (g * N) % 3 : 0;
        const pk::V e = pk::xor_(pk::loadu(s + x + g * N), flip);
        pk::V r;
        if constexpr (sizeof(T) == 1) r = kAbove ? pk::sub8(e, pk::subs_u8(e, t[ph])) : pk::add8(e, pk::subs_u8(t[ph], e));
        else r = kAbove ? pk::sub16(e, pk::subs_u16(e, t[ph])) : pk::add16(e, pk::subs_u16(t[ph], e));
        r = pk::xor_(r, flip);
        if constexpr (kAlpha<L>) r = pk::select(am, pk::loadu(d + x + g * N), r);
        pk::storeu(d + x + g * N, r);
      }
    tail(s, d, x, n);
  }
  void tail(const T* s, T* d, size_t x, size_t n) const {
    for (; x < n; ++x) {
      const int c = int(x % P);
      if (c < L::kUsed) stats::put_pattern(d + x, one(stats::pattern(s + x), c));
    }
  }
};

// ---- 32f C3/AC4 float rules --------------------------------------------------------------------
// Val: less replaces when e < t, greater unless e <= t; every written element is quietened.
struct FloatVal {
  const Kvr32f *thr, *val;
  bool greater;
  uint32_t one(uint32_t e, int c) const {
    const uint32_t t = stats::bits_of(thr + c);
    const bool replace = greater ? !stats::le(e, t) : stats::lt(e, t);
    return stats::quieten(replace ? stats::bits_of(val + c) : e);
  }
};
// LTValGTVal: valueGT unless e <= thresholdGT, else valueLT when e < thresholdLT; bits moved.
struct FloatLtGt {
  const Kvr32f *tLT, *vLT, *tGT, *vGT;
  uint32_t one(uint32_t e, int c) const {
    if (!stats::le(e, stats::bits_of(tGT + c))) return stats::bits_of(vGT + c);
    if (stats::lt(e, stats::bits_of(tLT + c))) return stats::bits_of(vLT + c);
    return e;
  }
};
template <class L, class Rule> void float_rows(Img<const Kvr32f> s, Img<Kvr32f> d, int height, size_t width, const Rule& r) {
  for_rows(height, [&](const Kvr32f* rs, Kvr32f* rd) {
    each_channel<L>(width, [&](size_t x, int c) { stats::put_bits(rd + x, r.one(stats::bits_of(rs + x), c)); });
  }, s, d);
}

// ---- the walk ----------------------------------------------------------------------------------
// unit: the row unit of a core (see the file comment).
template <class T, class L, bool isVal> constexpr int kUnit =
    sizeof(T) == 4 ? 4 : (isVal && kAlpha<L>) ? 4 : int(sizeof(T));

template <class T, class L, bool isVal, int K>
void packed_rows(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roi, const Test<T>* tests) {
  pk::Scope scope;
  const Rows<T, L, K> rows(tests);
  const size_t n = size_t(roi.width) * L::kCh;
  for_rows(roi.height, [&](const T* rs, T* rd) { rows.row(rs, rd, n); },
           img(pSrc, stats::unit_step(srcStep, kUnit<T, L, isVal>)),
           img(pDst, stats::unit_step(dstStep, kUnit<T, L, isVal>)));
}

}  // namespace

// threshold_val: the Val core. thr and val point to one element per used channel (C1: the
// by-value arguments, read through their address so their bits arrive unchanged).
template <class T, class L>
KvrStatus threshold_val(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roi, const T* thr,
                        const T* val, int cmpOp) {
  if (KvrStatus s = check_image(roi, {srcStep, dstStep}, pSrc, pDst)) return s;
  if constexpr (L::kCh != 1)
    if (KvrStatus s = stats::check_arrays(thr, val)) return s;
  if (!stats::threshold_code_ok(cmpOp)) return kvrStatusUnsupportedMode;
  const bool greater = cmpOp == kvrCompareGreater;
  if constexpr (std::is_same_v<T, Kvr32f> && L::kCh != 1) {
    float_rows<L>(img(pSrc, stats::unit_step(srcStep, 4)), img(pDst, stats::unit_step(dstStep, 4)), roi.height,
                  size_t(roi.width), FloatVal{thr, val, greater});
  } else {
    Test<T> t;
    if constexpr (std::is_same_v<T, Kvr32f>) t = pattern_test(greater, below_zero(thr), thr, val);
    else t = integer_test<T>(greater, thr, val, L::kUsed);
    packed_rows<T, L, true, 1>(pSrc, srcStep, pDst, dstStep, roi, &t);
  }
  return kvrStatusOk;
}

// threshold_ltgt: the LTValGTVal core, the upper test first.
template <class T, class L>
KvrStatus threshold_ltgt(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roi, const T* tLT,
                         const T* vLT, const T* tGT, const T* vGT) {
  if (KvrStatus s = check_image(roi, {srcStep, dstStep}, pSrc, pDst)) return s;
  if constexpr (L::kCh != 1)
    if (KvrStatus s = stats::check_arrays(tGT, vGT, tLT, vLT)) return s;
  for (int c = 0; c < L::kUsed; ++c) {
    bool crossed;
    if constexpr (std::is_same_v<T, Kvr32f>) crossed = stats::gt(stats::bits_of(tLT + c), stats::bits_of(tGT + c));
    else crossed = get(tLT, size_t(c)) > get(tGT, size_t(c));
    if (crossed) return kvrStatusThresholdsCrossed;
  }
  if constexpr (std::is_same_v<T, Kvr32f> && L::kCh != 1) {
    float_rows<L>(img(pSrc, stats::unit_step(srcStep, 4)), img(pDst, stats::unit_step(dstStep, 4)), roi.height,
                  size_t(roi.width), FloatLtGt{tLT, vLT, tGT, vGT});
  } else {
    Test<T> t[2];
    if constexpr (std::is_same_v<T, Kvr32f>) {
      t[0] = pattern_test(true, below_zero(tGT), tGT, vGT);
      t[1] = pattern_test(false, !stats::ge(stats::bits_of(tLT), 0), tLT, vLT);
    } else {
      t[0] = integer_test<T>(true, tGT, vGT, L::kUsed);
      t[1] = integer_test<T>(false, tLT, vLT, L::kUsed);
    }
    packed_rows<T, L, false, 2>(pSrc, srcStep, pDst, dstStep, roi, t);
  }
  return kvrStatusOk;
}

// thr_at: the address of a threshold or value argument: C1 forms take the element by value,
// C3/AC4 forms a pointer to one per channel.
template <class T> inline const T* thr_at(const T& v) { return &v; }
template <class T> inline const T* thr_at(const T* p) { return p; }
template <class T, class L> using ThrArg = std::conditional_t<L::kCh == 1, T, const T*>;

}  // namespace kvr

// One macro per argument shape; R forms take (pSrc, srcStep, pDst, dstStep), I forms
// (pSrcDst, srcDstStep) passed as both. TV: threshold and value with a fixed code; T: the
// threshold again as the value; TC: the threshold again as the value and the caller's code;
// TVC: threshold, value and code; LG: both thresholds with their values.
#define KVR_THR_R(T) const T *pSrc, int srcStep, T *pDst, int dstStep, KvriSize roiSize
#define KVR_THR_I(T) T *pSrcDst, int srcDstStep, KvriSize roiSize
#define KVR_THR_RA pSrc, srcStep, pDst, dstStep, roiSize
#define KVR_THR_IA pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize
#define KVR_THR_A(T, L) kvr::ThrArg<T, L>
#define KVR_THR_AT(T, x) kvr::thr_at<T>(x)
#define KVR_THRESHOLD_TV(name, T, L, op)                                                           \
  extern "C" KvrStatus name(KVR_THR_R(T), KVR_THR_A(T, L) threshold, KVR_THR_A(T, L) value) {   \
    return kvr::threshold_val<T, L>(KVR_THR_RA, KVR_THR_AT(T, threshold), KVR_THR_AT(T, value), op); \
  }
#define KVR_THRESHOLD_TV_I(name, T, L, op)                                                         \
  extern "C" KvrStatus name(KVR_THR_I(T), KVR_THR_A(T, L) threshold, KVR_THR_A(T, L) value) {   \
    return kvr::threshold_val<T, L>(KVR_THR_IA, KVR_THR_AT(T, threshold), KVR_THR_AT(T, value), op); \
  }
#define KVR_THRESHOLD_T(name, T, L, op)                                                            \
  extern "C" KvrStatus name(KVR_THR_R(T), KVR_THR_A(T, L) threshold) {                           \
    return kvr::threshold_val<T, L>(KVR_THR_RA, KVR_THR_AT(T, threshold), KVR_THR_AT(T, threshold), op); \
  }
#define KVR_THRESHOLD_T_I(name, T, L, op)                                                          \
  extern "C" KvrStatus name(KVR_THR_I(T), KVR_THR_A(T, L) threshold) {                           \
    return kvr::threshold_val<T, L>(KVR_THR_IA, KVR_THR_AT(T, threshold), KVR_THR_AT(T, threshold), op); \
  }
#define KVR_THRESHOLD_TC(name, T, L)                                                               \
  extern "C" KvrStatus name(KVR_THR_R(T), KVR_THR_A(T, L) threshold, KvrCompareOp cmpOp) {      \
    return kvr::threshold_val<T, L>(KVR_THR_RA, KVR_THR_AT(T, threshold), KVR_THR_AT(T, threshold), cmpOp); \
  }
#define KVR_THRESHOLD_TC_I(name, T, L)                                                             \
  extern "C" KvrStatus name(KVR_THR_I(T), KVR_THR_A(T, L) threshold, KvrCompareOp cmpOp) {      \
    return kvr::threshold_val<T, L>(KVR_THR_IA, KVR_THR_AT(T, threshold), KVR_THR_AT(T, threshold), cmpOp); \
  }
#define KVR_THRESHOLD_TVC(name, T, L)                                                              \
  extern "C" KvrStatus name(KVR_THR_R(T), KVR_THR_A(T, L) threshold, KVR_THR_A(T, L) value,     \
                            KvrCompareOp cmpOp) {                                                \
    return kvr::threshold_val<T, L>(KVR_THR_RA, KVR_THR_AT(T, threshold), KVR_THR_AT(T, value), cmpOp); \
  }
#define KVR_THRESHOLD_TVC_I(name, T, L)                                                            \
  extern "C" KvrStatus name(KVR_THR_I(T), KVR_THR_A(T, L) threshold, KVR_THR_A(T, L) value,     \
                            KvrCompareOp cmpOp) {                                                \
    return kvr::threshold_val<T, L>(KVR_THR_IA, KVR_THR_AT(T, threshold), KVR_THR_AT(T, value), cmpOp); \
  }
#define KVR_THRESHOLD_LG(name, T, L)                                                               \
  extern "C" KvrStatus name(KVR_THR_R(T), KVR_THR_A(T, L) thresholdLT, KVR_THR_A(T, L) valueLT,  \
                            KVR_THR_A(T, L) thresholdGT, KVR_THR_A(T, L) valueGT) {             \
    return kvr::threshold_ltgt<T, L>(KVR_THR_RA, KVR_THR_AT(T, thresholdLT), KVR_THR_AT(T, valueLT), \
                                     KVR_THR_AT(T, thresholdGT), KVR_THR_AT(T, valueGT));       \
  }
#define KVR_THRESHOLD_LG_I(name, T, L)                                                             \
  extern "C" KvrStatus name(KVR_THR_I(T), KVR_THR_A(T, L) thresholdLT, KVR_THR_A(T, L) valueLT,  \
                            KVR_THR_A(T, L) thresholdGT, KVR_THR_A(T, L) valueGT) {             \
    return kvr::threshold_ltgt<T, L>(KVR_THR_IA, KVR_THR_AT(T, thresholdLT), KVR_THR_AT(T, valueLT), \
                                     KVR_THR_AT(T, thresholdGT), KVR_THR_AT(T, valueGT));       \
  }

// The cores.
KVR_THRESHOLD_TVC(kvriThreshold_Val_8u_C1R, Kvr8u, kvr::C1)
KVR_THRESHOLD_TVC(kvriThreshold_Val_8u_C3R, Kvr8u, kvr::C3)
KVR_THRESHOLD_TVC(kvriThreshold_Val_8u_AC4R, Kvr8u, kvr::AC4)
KVR_THRESHOLD_TVC(kvriThreshold_Val_16s_C1R, Kvr16s, kvr::C1)
KVR_THRESHOLD_TVC(kvriThreshold_Val_16s_C3R, Kvr16s, kvr::C3)
KVR_THRESHOLD_TVC(kvriThreshold_Val_16s_AC4R, Kvr16s, kvr::AC4)
KVR_THRESHOLD_TVC(kvriThreshold_Val_32f_C1R, Kvr32f, kvr::C1)
KVR_THRESHOLD_TVC(kvriThreshold_Val_32f_C3R, Kvr32f, kvr::C3)
KVR_THRESHOLD_TVC(kvriThreshold_Val_32f_AC4R, Kvr32f, kvr::AC4)
KVR_THRESHOLD_LG(kvriThreshold_LTValGTVal_8u_C1R, Kvr8u, kvr::C1)
KVR_THRESHOLD_LG(kvriThreshold_LTValGTVal_8u_C3R, Kvr8u, kvr::C3)
KVR_THRESHOLD_LG(kvriThreshold_LTValGTVal_8u_AC4R, Kvr8u, kvr::AC4)
KVR_THRESHOLD_LG(kvriThreshold_LTValGTVal_16s_C1R, Kvr16s, kvr::C1)
KVR_THRESHOLD_LG(kvriThreshold_LTValGTVal_16s_C3R, Kvr16s, kvr::C3)
KVR_THRESHOLD_LG(kvriThreshold_LTValGTVal_16s_AC4R, Kvr16s, kvr::AC4)
KVR_THRESHOLD_LG(kvriThreshold_LTValGTVal_32f_C1R, Kvr32f, kvr::C1)
KVR_THRESHOLD_LG(kvriThreshold_LTValGTVal_32f_C3R, Kvr32f, kvr::C3)
KVR_THRESHOLD_LG(kvriThreshold_LTValGTVal_32f_AC4R, Kvr32f, kvr::AC4)

// The entry points.
KVR_THRESHOLD_TV(kvriThreshold_LTVal_8u_C1R, Kvr8u, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_TV(kvriThreshold_LTVal_8u_C3R, Kvr8u, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_TV(kvriThreshold_LTVal_8u_AC4R, Kvr8u, kvr::AC4, kvrCompareLess)
KVR_THRESHOLD_TV(kvriThreshold_LTVal_16s_C1R, Kvr16s, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_TV(kvriThreshold_LTVal_16s_C3R, Kvr16s, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_TV(kvriThreshold_LTVal_16s_AC4R, Kvr16s, kvr::AC4, kvrCompareLess)
KVR_THRESHOLD_TV(kvriThreshold_LTVal_32f_C1R, Kvr32f, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_TV(kvriThreshold_LTVal_32f_C3R, Kvr32f, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_TV(kvriThreshold_LTVal_32f_AC4R, Kvr32f, kvr::AC4, kvrCompareLess)

KVR_THRESHOLD_TV_I(kvriThreshold_LTVal_8u_C1IR, Kvr8u, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_TV_I(kvriThreshold_LTVal_8u_C3IR, Kvr8u, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_TV_I(kvriThreshold_LTVal_8u_AC4IR, Kvr8u, kvr::AC4, kvrCompareLess)
KVR_THRESHOLD_TV_I(kvriThreshold_LTVal_16s_C1IR, Kvr16s, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_TV_I(kvriThreshold_LTVal_16s_C3IR, Kvr16s, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_TV_I(kvriThreshold_LTVal_16s_AC4IR, Kvr16s, kvr::AC4, kvrCompareLess)
KVR_THRESHOLD_TV_I(kvriThreshold_LTVal_32f_C1IR, Kvr32f, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_TV_I(kvriThreshold_LTVal_32f_C3IR, Kvr32f, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_TV_I(kvriThreshold_LTVal_32f_AC4IR, Kvr32f, kvr::AC4, kvrCompareLess)

KVR_THRESHOLD_TV(kvriThreshold_GTVal_8u_C1R, Kvr8u, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_TV(kvriThreshold_GTVal_8u_C3R, Kvr8u, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_TV(kvriThreshold_GTVal_8u_AC4R, Kvr8u, kvr::AC4, kvrCompareGreater)
KVR_THRESHOLD_TV(kvriThreshold_GTVal_16s_C1R, Kvr16s, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_TV(kvriThreshold_GTVal_16s_C3R, Kvr16s, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_TV(kvriThreshold_GTVal_16s_AC4R, Kvr16s, kvr::AC4, kvrCompareGreater)
KVR_THRESHOLD_TV(kvriThreshold_GTVal_32f_C1R, Kvr32f, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_TV(kvriThreshold_GTVal_32f_C3R, Kvr32f, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_TV(kvriThreshold_GTVal_32f_AC4R, Kvr32f, kvr::AC4, kvrCompareGreater)

KVR_THRESHOLD_TV_I(kvriThreshold_GTVal_8u_C1IR, Kvr8u, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_TV_I(kvriThreshold_GTVal_8u_C3IR, Kvr8u, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_TV_I(kvriThreshold_GTVal_8u_AC4IR, Kvr8u, kvr::AC4, kvrCompareGreater)
KVR_THRESHOLD_TV_I(kvriThreshold_GTVal_16s_C1IR, Kvr16s, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_TV_I(kvriThreshold_GTVal_16s_C3IR, Kvr16s, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_TV_I(kvriThreshold_GTVal_16s_AC4IR, Kvr16s, kvr::AC4, kvrCompareGreater)
KVR_THRESHOLD_TV_I(kvriThreshold_GTVal_32f_C1IR, Kvr32f, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_TV_I(kvriThreshold_GTVal_32f_C3IR, Kvr32f, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_TV_I(kvriThreshold_GTVal_32f_AC4IR, Kvr32f, kvr::AC4, kvrCompareGreater)

KVR_THRESHOLD_T(kvriThreshold_LT_8u_C1R, Kvr8u, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_T(kvriThreshold_LT_8u_C3R, Kvr8u, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_T(kvriThreshold_LT_8u_AC4R, Kvr8u, kvr::AC4, kvrCompareLess)
KVR_THRESHOLD_T(kvriThreshold_LT_16s_C1R, Kvr16s, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_T(kvriThreshold_LT_16s_C3R, Kvr16s, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_T(kvriThreshold_LT_16s_AC4R, Kvr16s, kvr::AC4, kvrCompareLess)
KVR_THRESHOLD_T(kvriThreshold_LT_32f_C1R, Kvr32f, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_T(kvriThreshold_LT_32f_C3R, Kvr32f, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_T(kvriThreshold_LT_32f_AC4R, Kvr32f, kvr::AC4, kvrCompareLess)

KVR_THRESHOLD_T_I(kvriThreshold_LT_8u_C1IR, Kvr8u, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_T_I(kvriThreshold_LT_8u_C3IR, Kvr8u, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_T_I(kvriThreshold_LT_8u_AC4IR, Kvr8u, kvr::AC4, kvrCompareLess)
KVR_THRESHOLD_T_I(kvriThreshold_LT_16s_C1IR, Kvr16s, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_T_I(kvriThreshold_LT_16s_C3IR, Kvr16s, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_T_I(kvriThreshold_LT_16s_AC4IR, Kvr16s, kvr::AC4, kvrCompareLess)
KVR_THRESHOLD_T_I(kvriThreshold_LT_32f_C1IR, Kvr32f, kvr::C1, kvrCompareLess)
KVR_THRESHOLD_T_I(kvriThreshold_LT_32f_C3IR, Kvr32f, kvr::C3, kvrCompareLess)
KVR_THRESHOLD_T_I(kvriThreshold_LT_32f_AC4IR, Kvr32f, kvr::AC4, kvrCompareLess)

KVR_THRESHOLD_T(kvriThreshold_GT_8u_C1R, Kvr8u, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_T(kvriThreshold_GT_8u_C3R, Kvr8u, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_T(kvriThreshold_GT_8u_AC4R, Kvr8u, kvr::AC4, kvrCompareGreater)
KVR_THRESHOLD_T(kvriThreshold_GT_16s_C1R, Kvr16s, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_T(kvriThreshold_GT_16s_C3R, Kvr16s, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_T(kvriThreshold_GT_16s_AC4R, Kvr16s, kvr::AC4, kvrCompareGreater)
KVR_THRESHOLD_T(kvriThreshold_GT_32f_C1R, Kvr32f, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_T(kvriThreshold_GT_32f_C3R, Kvr32f, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_T(kvriThreshold_GT_32f_AC4R, Kvr32f, kvr::AC4, kvrCompareGreater)

KVR_THRESHOLD_T_I(kvriThreshold_GT_8u_C1IR, Kvr8u, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_T_I(kvriThreshold_GT_8u_C3IR, Kvr8u, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_T_I(kvriThreshold_GT_8u_AC4IR, Kvr8u, kvr::AC4, kvrCompareGreater)
KVR_THRESHOLD_T_I(kvriThreshold_GT_16s_C1IR, Kvr16s, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_T_I(kvriThreshold_GT_16s_C3IR, Kvr16s, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_T_I(kvriThreshold_GT_16s_AC4IR, Kvr16s, kvr::AC4, kvrCompareGreater)
KVR_THRESHOLD_T_I(kvriThreshold_GT_32f_C1IR, Kvr32f, kvr::C1, kvrCompareGreater)
KVR_THRESHOLD_T_I(kvriThreshold_GT_32f_C3IR, Kvr32f, kvr::C3, kvrCompareGreater)
KVR_THRESHOLD_T_I(kvriThreshold_GT_32f_AC4IR, Kvr32f, kvr::AC4, kvrCompareGreater)

KVR_THRESHOLD_TC(kvriThreshold_8u_C1R, Kvr8u, kvr::C1)
KVR_THRESHOLD_TC(kvriThreshold_8u_C3R, Kvr8u, kvr::C3)
KVR_THRESHOLD_TC(kvriThreshold_8u_AC4R, Kvr8u, kvr::AC4)
KVR_THRESHOLD_TC(kvriThreshold_16s_C1R, Kvr16s, kvr::C1)
KVR_THRESHOLD_TC(kvriThreshold_16s_C3R, Kvr16s, kvr::C3)
KVR_THRESHOLD_TC(kvriThreshold_16s_AC4R, Kvr16s, kvr::AC4)
KVR_THRESHOLD_TC(kvriThreshold_32f_C1R, Kvr32f, kvr::C1)
KVR_THRESHOLD_TC(kvriThreshold_32f_C3R, Kvr32f, kvr::C3)
KVR_THRESHOLD_TC(kvriThreshold_32f_AC4R, Kvr32f, kvr::AC4)

KVR_THRESHOLD_TC_I(kvriThreshold_8u_C1IR, Kvr8u, kvr::C1)
KVR_THRESHOLD_TC_I(kvriThreshold_8u_C3IR, Kvr8u, kvr::C3)
KVR_THRESHOLD_TC_I(kvriThreshold_8u_AC4IR, Kvr8u, kvr::AC4)
KVR_THRESHOLD_TC_I(kvriThreshold_16s_C1IR, Kvr16s, kvr::C1)
KVR_THRESHOLD_TC_I(kvriThreshold_16s_C3IR, Kvr16s, kvr::C3)
KVR_THRESHOLD_TC_I(kvriThreshold_16s_AC4IR, Kvr16s, kvr::AC4)
KVR_THRESHOLD_TC_I(kvriThreshold_32f_C1IR, Kvr32f, kvr::C1)
KVR_THRESHOLD_TC_I(kvriThreshold_32f_C3IR, Kvr32f, kvr::C3)
KVR_THRESHOLD_TC_I(kvriThreshold_32f_AC4IR, Kvr32f, kvr::AC4)

KVR_THRESHOLD_TVC_I(kvriThreshold_Val_8u_C1IR, Kvr8u, kvr::C1)
KVR_THRESHOLD_TVC_I(kvriThreshold_Val_8u_C3IR, Kvr8u, kvr::C3)
KVR_THRESHOLD_TVC_I(kvriThreshold_Val_8u_AC4IR, Kvr8u, kvr::AC4)
KVR_THRESHOLD_TVC_I(kvriThreshold_Val_16s_C1IR, Kvr16s, kvr::C1)
KVR_THRESHOLD_TVC_I(kvriThreshold_Val_16s_C3IR, Kvr16s, kvr::C3)
KVR_THRESHOLD_TVC_I(kvriThreshold_Val_16s_AC4IR, Kvr16s, kvr::AC4)
KVR_THRESHOLD_TVC_I(kvriThreshold_Val_32f_C1IR, Kvr32f, kvr::C1)
KVR_THRESHOLD_TVC_I(kvriThreshold_Val_32f_C3IR, Kvr32f, kvr::C3)
KVR_THRESHOLD_TVC_I(kvriThreshold_Val_32f_AC4IR, Kvr32f, kvr::AC4)

KVR_THRESHOLD_LG_I(kvriThreshold_LTValGTVal_8u_C1IR, Kvr8u, kvr::C1)
KVR_THRESHOLD_LG_I(kvriThreshold_LTValGTVal_8u_C3IR, Kvr8u, kvr::C3)
KVR_THRESHOLD_LG_I(kvriThreshold_LTValGTVal_8u_AC4IR, Kvr8u, kvr::AC4)
KVR_THRESHOLD_LG_I(kvriThreshold_LTValGTVal_16s_C1IR, Kvr16s, kvr::C1)
KVR_THRESHOLD_LG_I(kvriThreshold_LTValGTVal_16s_C3IR, Kvr16s, kvr::C3)
KVR_THRESHOLD_LG_I(kvriThreshold_LTValGTVal_16s_AC4IR, Kvr16s, kvr::AC4)
KVR_THRESHOLD_LG_I(kvriThreshold_LTValGTVal_32f_C1IR, Kvr32f, kvr::C1)
KVR_THRESHOLD_LG_I(kvriThreshold_LTValGTVal_32f_C3IR, Kvr32f, kvr::C3)
KVR_THRESHOLD_LG_I(kvriThreshold_LTValGTVal_32f_AC4IR, Kvr32f, kvr::AC4)
