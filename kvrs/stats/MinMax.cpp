// kvrs/stats/MinMax.cpp: kvrsMin_*, kvrsMax_*, kvrsMinIndx_*, kvrsMaxIndx_*: vector extrema and the
// index of their first occurrence.
//
// Two orders for floating data. The value-only forms order bit patterns as sign-and-magnitude
// integers (the IEEE total order), so they never touch a floating unit and return a bit-exact
// copy of the chosen element. The index forms compare numerically as the x87 unit does (-0
// equals +0, a NaN never replaces the running value, so a NaN at index 0 is kept); they compare
// integer keys that give exactly that order, which keeps SSE (and its caller-set denormal
// modes) out of the comparisons on x86_64, and they return the chosen element as the x87 unit
// loads it.
#include <climits>
#include <cstdint>
#include <cstring>

#include "common/check.h"
#include "common/pk.h"
#include "common/sse.h"
#include "common/unaligned.h"
#include "common/x87.h"
#include "kvrs_stats.h"

namespace kvr {

// ---- integer keys of floating bit patterns ---------------------------------------------------
// total_key: the bit pattern with the magnitude bits flipped when the sign is set; a signed
// compare of keys is the IEEE total order, and the map is its own inverse.
inline int32_t total_key(uint32_t b) { return int32_t(b ^ (uint32_t(int32_t(b) >> 31) >> 1)); }
inline int64_t total_key(uint64_t b) { return int64_t(b ^ (uint64_t(int64_t(b) >> 63) >> 1)); }
// numeric_key: for a non-NaN pattern, +magnitude or -magnitude: a signed compare of keys is
// the numeric order with -0 equal to +0 (denormals compare exactly, as on the x87 unit).
inline int32_t numeric_key(uint32_t b) {
  const int32_t m = int32_t(b & 0x7FFFFFFFu);
  return (b >> 31) ? -m : m;
}
inline int64_t numeric_key(uint64_t b) {
  const int64_t m = int64_t(b & 0x7FFFFFFFFFFFFFFFull);
  return (b >> 63) ? -m : m;
}
inline bool is_nan(uint32_t b) { return (b & 0x7FFFFFFFu) > 0x7F800000u; }
inline bool is_nan(uint64_t b) { return (b & 0x7FFFFFFFFFFFFFFFull) > 0x7FF0000000000000ull; }

template <class T> struct Bits;
template <> struct Bits<Kvr32f> { using U = uint32_t; using K = int32_t; };
template <> struct Bits<Kvr64f> { using U = uint64_t; using K = int64_t; };
template <class T> inline typename Bits<T>::U bits_of(const T* p) {
  typename Bits<T>::U u;
  std::memcpy(&u, p, sizeof u);
  return u;
}

// ---- packed helpers --------------------------------------------------------------------------
// max_u16: the larger unsigned 16-bit lane, as a + (b - a saturated at 0).
inline pk::V max_u16(pk::V a, pk::V b) { return pk::add16(a, pk::subs_u16(b, a)); }
// total_key32: total_key on every 32-bit lane.
inline pk::V total_key32(pk::V v) { return pk::xor_(v, pk::srl32(pk::sra32(v, 31), 1)); }
// wins: lanes where key k strictly beats the running key a (32-bit signed lanes).
template <bool isMax> inline pk::V wins(pk::V k, pk::V a) { return isMax ? pk::cmpgt_s32(k, a) : pk::cmpgt_s32(a, k); }
template <bool isMax> inline pk::V wins16(pk::V k, pk::V a) { return isMax ? pk::cmpgt_s16(k, a) : pk::cmpgt_s16(a, k); }
// numeric_key32: numeric_key on every 32-bit lane, with NaN lanes given a key that no number
// loses to: the magnitude itself for the minimum (above +inf's), its negation for the maximum.
template <bool isMax> inline pk::V numeric_key32(pk::V v, pk::V magMask, pk::V inf) {
  const pk::V mag = pk::and_(v, magMask), nan = pk::cmpgt_s32(mag, inf);
  const pk::V neg = isMax ? pk::or_(pk::sra32(v, 31), nan) : pk::andnot(nan, pk::sra32(v, 31));
  return pk::sub32(pk::xor_(mag, neg), neg);  // neg ? -mag : mag
}

// ---- 16s value-only ------------------------------------------------------------------------------

// The extremum by a scalar scan, strict comparisons from the type's far end.
inline int maxmin_16s_one(const Kvr16s* p, int len, bool isMax) {
  int best = isMax ? -32768 : 32767;
  for (int i = 0; i < len; ++i) {
    const int v = get(p, i);
    if (isMax ? v > best : v < best) best = v;
  }
  return best;
}

// Mapped to unsigned words (XOR 0x8000 keeps the order, XOR 0x7FFF reverses it) both
// extrema become an unsigned maximum, which the packed unit forms without a max instruction.
// The first vector is read at pSrc, then the loads step from the next vector-aligned address
// (the elements between are seen twice), and the last vector ends at the vector's end; every
// load lies inside the vector, and seeing an element twice cannot change a maximum.
void ownkvrsMaxMin_16s(const Kvr16s* pSrc, int len, Kvr16s* pDst, int isMax) {
  constexpr int N = pk::lanes<int16_t>;
  if (len < N) {
    put(pDst, 0, Kvr16s(maxmin_16s_one(pSrc, len, isMax != 0)));
    return;
  }
  pk::Scope scope;
  const uint16_t flipBits = isMax ? 0x8000 : 0x7FFF;
  const pk::V flip = pk::set1_16(int16_t(flipBits));
  const uintptr_t off = reinterpret_cast<uintptr_t>(pSrc) % pk::kBytes;
  // An odd address never aligns to an element boundary: step on from the first vector then.
  int i = (off == 0 || (off & 1)) ? N : int((pk::kBytes - off) / 2);
  pk::V a0 = pk::xor_(pk::loadu(pSrc), flip), a1 = a0;
  for (; len - i >= 4 * N; i += 4 * N) {
    a0 = max_u16(a0, pk::xor_(pk::loadu(pSrc + i), flip));
    a1 = max_u16(a1, pk::xor_(pk::loadu(pSrc + i + N), flip));
    a0 = max_u16(a0, pk::xor_(pk::loadu(pSrc + i + 2 * N), flip));
    a1 = max_u16(a1, pk::xor_(pk::loadu(pSrc + i + 3 * N), flip));
  }
  for (; len - i >= N; i += N) a0 = max_u16(a0, pk::xor_(pk::loadu(pSrc + i), flip));
  if (i < len) a1 = max_u16(a1, pk::xor_(pk::loadu(pSrc + len - N), flip));
  a0 = max_u16(a0, a1);
  uint16_t best = 0;
  for (int k = 0; k < N; ++k) {
    const uint16_t w = pk::lane<uint16_t>(a0, k);
    if (w > best) best = w;
  }
  const uint16_t v = uint16_t(best ^ flipBits);
  put(pDst, 0, Kvr16s(v >= 0x8000 ? int(v) - 0x10000 : int(v)));
}
void ownkvrsMax_16s(const Kvr16s* pSrc, int len, Kvr16s* pDst) { ownkvrsMaxMin_16s(pSrc, len, pDst, 1); }
void ownkvrsMin_16s(const Kvr16s* pSrc, int len, Kvr16s* pDst) { ownkvrsMaxMin_16s(pSrc, len, pDst, 0); }

// ---- 32f and 64f value-only: the total order on bit patterns ------------------------------------

// The scalar reference: the running key replaced by a strictly greater (smaller) key.
template <class T, bool isMax> inline typename Bits<T>::K total_one(const T* p, int len, typename Bits<T>::K best) {
  for (int i = 0; i < len; ++i) {
    const typename Bits<T>::K k = total_key(bits_of(p + i));
    if (isMax ? k > best : k < best) best = k;
  }
  return best;
}
template <class T> inline void store_key(T* dst, typename Bits<T>::K key) {
  const typename Bits<T>::U u = typename Bits<T>::U(total_key(typename Bits<T>::U(key)));
  std::memcpy(dst, &u, sizeof u);  // an integer store: the pattern arrives unchanged
}

// 32f: keys of every lane in four running registers (independent chains, so the compare and
// select of one do not wait for another), then the scalar reference for the tail.
template <bool isMax> void total_32f(const Kvr32f* pSrc, int len, Kvr32f* pDst) {
  constexpr int N = pk::lanes<int32_t>;
  int32_t best = total_key(bits_of(pSrc));
  int i = 0;
  if (len >= 4 * N) {
    pk::Scope scope;
    // Written out by hand: an array of registers indexed in a loop ends up on the stack.
    pk::V a0 = total_key32(pk::loadu(pSrc)), a1 = total_key32(pk::loadu(pSrc + N));
    pk::V a2 = total_key32(pk::loadu(pSrc + 2 * N)), a3 = total_key32(pk::loadu(pSrc + 3 * N));
    const auto step = [](pk::V& acc, pk::V k) { acc = pk::select(wins<isMax>(k, acc), k, acc); };
    for (i = 4 * N; len - i >= 4 * N; i += 4 * N) {
      step(a0, total_key32(pk::loadu(pSrc + i)));
      step(a1, total_key32(pk::loadu(pSrc + i + N)));
      step(a2, total_key32(pk::loadu(pSrc + i + 2 * N)));
      step(a3, total_key32(pk::loadu(pSrc + i + 3 * N)));
    }
    step(a0, a1);
    step(a2, a3);
    step(a0, a2);
    for (int k = 0; k < N; ++k) {
      const int32_t w = pk::lane<int32_t>(a0, k);
      if (isMax ? w > best : w < best) best = w;
    }
  }
  store_key(pDst, total_one<Kvr32f, isMax>(pSrc + i, len - i, best));
}

// 64f: no 64-bit compare on the packed unit; four independent running keys instead.
template <bool isMax> void total_64f(const Kvr64f* pSrc, int len, Kvr64f* pDst) {
  int64_t b[4];
  b[0] = b[1] = b[2] = b[3] = total_key(bits_of(pSrc));
  int i = 0;
  for (; len - i >= 4; i += 4)
    for (int k = 0; k < 4; ++k) {
      const int64_t key = total_key(bits_of(pSrc + i + k));
      if (isMax ? key > b[k] : key < b[k]) b[k] = key;
    }
  int64_t best = b[0];
  for (int k = 1; k < 4; ++k)
    if (isMax ? b[k] > best : b[k] < best) best = b[k];
  store_key(pDst, total_one<Kvr64f, isMax>(pSrc + i, len - i, best));
}

void ownkvrsMax_32f(const Kvr32f* pSrc, int len, Kvr32f* pDst) { total_32f<true>(pSrc, len, pDst); }
void ownkvrsMin_32f(const Kvr32f* pSrc, int len, Kvr32f* pDst) { total_32f<false>(pSrc, len, pDst); }
void ownkvrsMax_64f(const Kvr64f* pSrc, int len, Kvr64f* pDst) { total_64f<true>(pSrc, len, pDst); }
void ownkvrsMin_64f(const Kvr64f* pSrc, int len, Kvr64f* pDst) { total_64f<false>(pSrc, len, pDst); }

// ---- 32f and 64f with index: numeric order ----------------------------------------------------

// The scalar reference from element `from` on, against the running key and index: strictly
// smaller (greater) keys win, NaN elements are skipped. The running value is never a NaN here.
template <class T, bool isMax>
inline void numeric_one(const T* p, int from, int len, typename Bits<T>::K& best, int& bestIdx) {
  for (int i = from; i < len; ++i) {
    const typename Bits<T>::U u = bits_of(p + i);
    if (is_nan(u)) continue;
    const typename Bits<T>::K k = numeric_key(u);
    if (isMax ? k > best : k < best) best = k, bestIdx = i;
  }
}

// 32f packed: per lane a running key and the index it came from, in four independent sets.
// Lane 0 of every set starts at element 0, which is not a NaN, so no NaN can win the merge;
// the merge takes the best key and, among equal keys, the lowest index.
template <bool isMax> int numeric_index_32f(const Kvr32f* pSrc, int len) {
  constexpr int N = pk::lanes<int32_t>;
  int32_t best = numeric_key(bits_of(pSrc));
  int bestIdx = 0, i = 1;
  if (len >= 4 * N) {
    pk::Scope scope;
    const pk::V magMask = pk::set1_32(0x7FFFFFFF), inf = pk::set1_32(0x7F800000);
    static const int32_t kLane[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    const pk::V lane = pk::loadu(kLane);
    const pk::V k0 = numeric_key32<isMax>(pk::loadu(pSrc), magMask, inf);
    // Four sets written out by hand: arrays of registers indexed in loops end up on the stack.
    pk::V a0 = k0, a1 = k0, a2 = k0, a3 = k0, i0 = lane, i1 = lane, i2 = lane, i3 = lane;
    const pk::V off1 = pk::set1_32(N), off2 = pk::set1_32(2 * N), off3 = pk::set1_32(3 * N);
    const auto step = [&](pk::V& acc, pk::V& idx, const Kvr32f* p, pk::V at) {
      const pk::V k = numeric_key32<isMax>(pk::loadu(p), magMask, inf);
      const pk::V m = wins<isMax>(k, acc);
      acc = pk::select(m, k, acc);
      idx = pk::select(m, at, idx);
    };
    for (i = N; len - i >= 4 * N; i += 4 * N) {
      const pk::V base = pk::add32(lane, pk::set1_32(i));
      step(a0, i0, pSrc + i, base);
      step(a1, i1, pSrc + i + N, pk::add32(base, off1));
      step(a2, i2, pSrc + i + 2 * N, pk::add32(base, off2));
      step(a3, i3, pSrc + i + 3 * N, pk::add32(base, off3));
    }
    const pk::V accs[4] = {a0, a1, a2, a3}, idxs[4] = {i0, i1, i2, i3};
    best = pk::lane<int32_t>(a0, 0);
    bestIdx = pk::lane<int32_t>(i0, 0);
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < N; ++k) {
        const int32_t w = pk::lane<int32_t>(accs[j], k), wi = pk::lane<int32_t>(idxs[j], k);
        if ((isMax ? w > best : w < best) || (w == best && wi < bestIdx)) best = w, bestIdx = wi;
      }
  }
  numeric_one<Kvr32f, isMax>(pSrc, i, len, best, bestIdx);
  return bestIdx;
}

template <class T, bool isMax> int numeric_index_scalar(const T* pSrc, int len) {
  typename Bits<T>::K best = numeric_key(bits_of(pSrc));
  int bestIdx = 0;
  numeric_one<T, isMax>(pSrc, 1, len, best, bestIdx);
  return bestIdx;
}

#if KVR_SSE2
// On x86_64 the 32f index forms find the extreme value first and its first position after.
// The value: maxps (minps) of each element into running values that start as element 0 (not a
// NaN). maxps(x, acc) returns acc whenever x is a NaN and otherwise compares numerically
// (denormals exactly: sse::Scope clears denormals-are-zero), so the result equals the numeric
// extreme (a zero may carry either sign). The position: the first element that compares equal
// (-0 equals +0, a NaN equals nothing), which is the one the strict scan keeps.
// Elements are read through memcpy: image rows of floats may start at any byte address.
inline float elem32f(const Kvr32f* p) {
  float v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <bool isMax> inline __m128 ext_ps(__m128 x, __m128 acc) { return isMax ? _mm_max_ps(x, acc) : _mm_min_ps(x, acc); }
template <bool isMax> inline __m128 ext_ss(__m128 x, __m128 acc) { return isMax ? _mm_max_ss(x, acc) : _mm_min_ss(x, acc); }
template <bool isMax> __attribute__((noinline)) int numeric_index_32f_sse(const Kvr32f* p, int len) {
  __m128 a0 = _mm_set1_ps(elem32f(p)), a1 = a0, a2 = a0, a3 = a0;
  int i = 0;
  for (; len - i >= 16; i += 16) {
    a0 = ext_ps<isMax>(_mm_loadu_ps(p + i), a0);
    a1 = ext_ps<isMax>(_mm_loadu_ps(p + i + 4), a1);
    a2 = ext_ps<isMax>(_mm_loadu_ps(p + i + 8), a2);
    a3 = ext_ps<isMax>(_mm_loadu_ps(p + i + 12), a3);
  }
  a0 = ext_ps<isMax>(ext_ps<isMax>(a0, a1), ext_ps<isMax>(a2, a3));
  a0 = ext_ps<isMax>(a0, _mm_shuffle_ps(a0, a0, _MM_SHUFFLE(1, 0, 3, 2)));
  a0 = ext_ps<isMax>(a0, _mm_shuffle_ps(a0, a0, _MM_SHUFFLE(2, 3, 0, 1)));
  for (; i < len; ++i) a0 = ext_ss<isMax>(_mm_set_ss(elem32f(p + i)), a0);
  const __m128 key = _mm_shuffle_ps(a0, a0, 0);
  for (i = 0; len - i >= 16; i += 16) {
    const int m0 = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(p + i), key));
    const int m1 = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(p + i + 4), key));
    const int m2 = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(p + i + 8), key));
    const int m3 = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(p + i + 12), key));
    if (const int m = m0 | (m1 << 4) | (m2 << 8) | (m3 << 12)) return i + __builtin_ctz(unsigned(m));
  }
  const float v = _mm_cvtss_f32(a0);
  for (; i < len; ++i)
    if (elem32f(p + i) == v) return i;
  return 0;  // not reached: the extreme is one of the elements
}
#endif

// The index scans: the running value starts as element 0 and is replaced only on an ordered
// strict comparison; a NaN at index 0 therefore stays. The value is returned as the x87 unit
// holds it (a signalling NaN comes back quiet, as the unit's load makes it).
template <class T, bool isMax> x87::ext index_scan(const T* pSrc, int len, int* pIndx) {
  int idx = 0;
  if (!is_nan(bits_of(pSrc))) {
    if constexpr (sizeof(T) == 4) {
#if KVR_SSE2
      sse::Scope scope(x87::cw());
      idx = numeric_index_32f_sse<isMax>(pSrc, len);
#else
      idx = numeric_index_32f<isMax>(pSrc, len);
#endif
    }
    else
      idx = numeric_index_scalar<T, isMax>(pSrc, len);
  }
  *pIndx = idx;
  return x87::ld(pSrc + idx);
}
x87::ext ownsMinIndx_32f_J3(const Kvr32f* pSrc, int len, int* pIndx) { return index_scan<Kvr32f, false>(pSrc, len, pIndx); }
x87::ext ownsMaxIndx_32f_J3(const Kvr32f* pSrc, int len, int* pIndx) { return index_scan<Kvr32f, true>(pSrc, len, pIndx); }
x87::ext ownsMinIndx_64f_J3(const Kvr64f* pSrc, int len, int* pIndx) { return index_scan<Kvr64f, false>(pSrc, len, pIndx); }
x87::ext ownsMaxIndx_64f_J3(const Kvr64f* pSrc, int len, int* pIndx) { return index_scan<Kvr64f, true>(pSrc, len, pIndx); }

// ---- 16s with index --------------------------------------------------------------------------

// One strict scan over [from, len) against the running value and index.
template <bool isMax> inline void index_16s_one(const Kvr16s* p, int from, int len, int& best, int& bestIdx) {
  for (int i = from; i < len; ++i) {
    const int v = get(p, i);
    if (isMax ? v > best : v < best) best = v, bestIdx = i;
  }
}

// Packed lanes of values and of 16-bit indices (which is why a call covers at most 65536
// elements), in four independent sets over consecutive vectors; len is a multiple of 8, from
// 8 to 65536. Every set starts with the first vector, so equal candidates merge to the lowest
// index (compared as unsigned 16-bit numbers).
template <bool isMax> int index_16s_J3(const Kvr16s* pSrc, int len, int* pIndx) {
  constexpr int N = pk::lanes<int16_t>;
  static const uint16_t kLane[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  pk::Scope scope;
  const pk::V lane = pk::loadu(kLane);
  const pk::V first = pk::loadu(pSrc);
  // Four sets written out by hand: arrays of registers indexed in loops end up on the stack.
  pk::V v0 = first, v1 = first, v2 = first, v3 = first, i0 = lane, i1 = lane, i2 = lane, i3 = lane;
  const auto step = [](pk::V& val, pk::V& idx, pk::V v, pk::V at) {
    const pk::V m = wins16<isMax>(v, val);
    val = pk::select(m, v, val);
    idx = pk::select(m, at, idx);
  };
  // The index of a block start below 65536 as a 16-bit lane value.
  const auto at = [&](int start) { return pk::add16(lane, pk::set1_16(int16_t(uint16_t(start)))); };
  const pk::V off1 = pk::set1_16(N), off2 = pk::set1_16(2 * N), off3 = pk::set1_16(3 * N);
  int i = N;
  for (; len - i >= 4 * N; i += 4 * N) {
    const pk::V base = at(i);
    step(v0, i0, pk::loadu(pSrc + i), base);
    step(v1, i1, pk::loadu(pSrc + i + N), pk::add16(base, off1));
    step(v2, i2, pk::loadu(pSrc + i + 2 * N), pk::add16(base, off2));
    step(v3, i3, pk::loadu(pSrc + i + 3 * N), pk::add16(base, off3));
  }
  for (; i < len; i += N) step(v0, i0, pk::loadu(pSrc + i), at(i));
  const pk::V vals[4] = {v0, v1, v2, v3}, idxs[4] = {i0, i1, i2, i3};
  int best = pk::lane<int16_t>(v0, 0), bestIdx = pk::lane<uint16_t>(i0, 0);
  for (int j = 0; j < 4; ++j)
    for (int k = 0; k < N; ++k) {
      const int w = pk::lane<int16_t>(vals[j], k), wi = pk::lane<uint16_t>(idxs[j], k);
      if ((isMax ? w > best : w < best) || (w == best && wi < bestIdx)) best = w, bestIdx = wi;
    }
  *pIndx = bestIdx;
  return best;
}
int ownsMinIndx_16s_J3(const Kvr16s* pSrc, int len, int* pIndx) { return index_16s_J3<false>(pSrc, len, pIndx); }
int ownsMaxIndx_16s_J3(const Kvr16s* pSrc, int len, int* pIndx) { return index_16s_J3<true>(pSrc, len, pIndx); }

// any_set: whether any bit of v is set.
inline bool any_set(pk::V v) {
  uint64_t w[pk::kBytes / 8];
  pk::storeu(w, v);
  uint64_t o = 0;
  for (uint64_t x : w) o |= x;
  return o != 0;
}
// first_equal_16s: the first position of v in the vector (v is one of its elements): blocks of
// four vectors compared at once, then the scalar scan from the block that holds it.
inline int first_equal_16s(const Kvr16s* p, int len, Kvr16s v) {
  constexpr int N = pk::lanes<int16_t>;
  int i = 0;
  if (len >= 4 * N) {
    pk::Scope scope;
    const pk::V key = pk::set1_16(v);
    for (; len - i >= 4 * N; i += 4 * N) {
      const pk::V m = pk::or_(pk::or_(pk::cmpeq16(pk::loadu(p + i), key), pk::cmpeq16(pk::loadu(p + i + N), key)),
                              pk::or_(pk::cmpeq16(pk::loadu(p + i + 2 * N), key), pk::cmpeq16(pk::loadu(p + i + 3 * N), key)));
      if (any_set(m)) break;
    }
  }
  for (; i < len; ++i)
    if (get(p, i) == v) return i;
  return 0;  // not reached
}

// The driver (len >= 32): the extreme value by the value-only kernel, then its first position,
// which is the index the strict scan keeps. Two passes that each run at the speed of a plain
// reduction beat one pass that carries an index per lane.
template <bool isMax> int index_16s(const Kvr16s* pSrc, int len, int* pIndx) {
  Kvr16s v;
  ownkvrsMaxMin_16s(pSrc, len, &v, isMax);
  *pIndx = first_equal_16s(pSrc, len, v);
  return v;
}
int ownsMinIndx_16s(const Kvr16s* pSrc, int len, int* pIndx) { return index_16s<false>(pSrc, len, pIndx); }
int ownsMaxIndx_16s(const Kvr16s* pSrc, int len, int* pIndx) { return index_16s<true>(pSrc, len, pIndx); }

// ---- the exported shapes ------------------------------------------------------------------------

template <class T> using ValueKernel = void (*)(const T*, int, T*);

template <class T> inline KvrStatus extremum(const T* pSrc, int len, T* pDst, ValueKernel<T> kernel) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  kernel(pSrc, len, pDst);
  return kvrStatusOk;
}

// pIndx is not part of the pointer check: a null pIndx asks for the value alone, in the
// value-only form's order.
template <bool isMax>
inline KvrStatus extremum_index_16s(const Kvr16s* pSrc, int len, Kvr16s* pDst, int* pIndx) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (!pIndx) {
    ownkvrsMaxMin_16s(pSrc, len, pDst, isMax);
    return kvrStatusOk;
  }
  int best, bestIdx;
  if (len < 32) {
    best = get(pSrc, 0), bestIdx = 0;
    index_16s_one<isMax>(pSrc, 1, len, best, bestIdx);
  } else {
    best = index_16s<isMax>(pSrc, len, &bestIdx);
  }
  put(pDst, 0, Kvr16s(best));
  *pIndx = bestIdx;
  return kvrStatusOk;
}

template <class T, bool isMax>
inline KvrStatus extremum_index_float(const T* pSrc, int len, T* pDst, int* pIndx, ValueKernel<T> valueOnly) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (!pIndx) {
    valueOnly(pSrc, len, pDst);
    return kvrStatusOk;
  }
  int idx;
  const x87::ext v = index_scan<T, isMax>(pSrc, len, &idx);
  x87::st(pDst, v);
  *pIndx = idx;
  return kvrStatusOk;
}

}  // namespace kvr

extern "C" {
KvrStatus kvrsMin_16s(const Kvr16s* pSrc, int len, Kvr16s* pMin) { return kvr::extremum(pSrc, len, pMin, kvr::ownkvrsMin_16s); }
KvrStatus kvrsMax_16s(const Kvr16s* pSrc, int len, Kvr16s* pMax) { return kvr::extremum(pSrc, len, pMax, kvr::ownkvrsMax_16s); }
KvrStatus kvrsMin_32f(const Kvr32f* pSrc, int len, Kvr32f* pMin) { return kvr::extremum(pSrc, len, pMin, kvr::ownkvrsMin_32f); }
KvrStatus kvrsMax_32f(const Kvr32f* pSrc, int len, Kvr32f* pMax) { return kvr::extremum(pSrc, len, pMax, kvr::ownkvrsMax_32f); }
KvrStatus kvrsMin_64f(const Kvr64f* pSrc, int len, Kvr64f* pMin) { return kvr::extremum(pSrc, len, pMin, kvr::ownkvrsMin_64f); }
KvrStatus kvrsMax_64f(const Kvr64f* pSrc, int len, Kvr64f* pMax) { return kvr::extremum(pSrc, len, pMax, kvr::ownkvrsMax_64f); }

KvrStatus kvrsMinIndx_16s(const Kvr16s* pSrc, int len, Kvr16s* pMin, int* pIndx) {
  return kvr::extremum_index_16s<false>(pSrc, len, pMin, pIndx);
}
KvrStatus kvrsMaxIndx_16s(const Kvr16s* pSrc, int len, Kvr16s* pMax, int* pIndx) {
  return kvr::extremum_index_16s<true>(pSrc, len, pMax, pIndx);
}
KvrStatus kvrsMinIndx_32f(const Kvr32f* pSrc, int len, Kvr32f* pMin, int* pIndx) {
  return kvr::extremum_index_float<Kvr32f, false>(pSrc, len, pMin, pIndx, kvr::ownkvrsMin_32f);
}
KvrStatus kvrsMaxIndx_32f(const Kvr32f* pSrc, int len, Kvr32f* pMax, int* pIndx) {
  return kvr::extremum_index_float<Kvr32f, true>(pSrc, len, pMax, pIndx, kvr::ownkvrsMax_32f);
}
KvrStatus kvrsMinIndx_64f(const Kvr64f* pSrc, int len, Kvr64f* pMin, int* pIndx) {
  return kvr::extremum_index_float<Kvr64f, false>(pSrc, len, pMin, pIndx, kvr::ownkvrsMin_64f);
}
KvrStatus kvrsMaxIndx_64f(const Kvr64f* pSrc, int len, Kvr64f* pMax, int* pIndx) {
  return kvr::extremum_index_float<Kvr64f, true>(pSrc, len, pMax, pIndx, kvr::ownkvrsMax_64f);
}
}
