// common/pk.h: the packed-integer operations every packed kernel is written in.
//
// The packed-integer kernels name no intrinsics of their own: every integer operation they use
// is one of these. Intrinsics do appear elsewhere, in the SSE2 lanes of x86_64: common/sse.h,
// common/rows_32f.cpp and the family files that run SSE2 rows beside their x87 path (division,
// exponential, logarithm, square root, float conversion and scaling, vector minimum and
// maximum, the FFT passes), each chosen in its family file and compared bit for bit with the
// x87 path in its tests.
//
// A vector `pk::V` is 8 bytes on the x86 flavour (the 64-bit packed-integer unit) and 16 bytes
// on x86_64; kernels use `pk::kBytes` and `pk::lanes<T>` and never name the width, so one
// kernel source serves both flavours and the width never changes a result. The operations are
// those of the 64-bit unit; the few it lacks (the byte minimum, maximum and average, the signed
// word minimum and maximum) are composed from its steps there, with the same results (no
// unsigned high multiply, no 32x32->64 multiply).
//
// On x86 the 64-bit unit shares its registers with the x87 stack: every kernel that uses it
// holds a `pk::Scope` so the empty-state instruction runs on every return path.
#ifndef KVR_COMMON_PK_H
#define KVR_COMMON_PK_H

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#define KVR_PK_WIDE 1
#else
#include <mmintrin.h>
#define KVR_PK_WIDE 0
#endif

namespace kvr::pk {

#if KVR_PK_WIDE
using V = __m128i;
constexpr int kBytes = 16;
#else
using V = __m64;
constexpr int kBytes = 8;
#endif

// Number of elements of type T in one vector.
template <class T> constexpr int lanes = kBytes / int(sizeof(T));

// Scope: clears the packed state when the kernel returns (x86 only; nothing on x86_64).
struct Scope {
  Scope() = default;
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
#if KVR_PK_WIDE
  ~Scope() {}
#else
  ~Scope() { _mm_empty(); }
#endif
};

#if KVR_PK_WIDE
// ---- loads and stores (any alignment) -----------------------------------------------------
inline V loadu(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void storeu(void* p, V v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
// zero: all bits 0.
inline V zero() { return _mm_setzero_si128(); }
// set1_*: the value in every lane.
inline V set1_8(int8_t v) { return _mm_set1_epi8(v); }
inline V set1_16(int16_t v) { return _mm_set1_epi16(v); }
inline V set1_32(int32_t v) { return _mm_set1_epi32(v); }
inline V set1_64(int64_t v) { return _mm_set1_epi64x(v); }
// ---- bitwise --------------------------------------------------------------------------------
inline V and_(V a, V b) { return _mm_and_si128(a, b); }
inline V or_(V a, V b) { return _mm_or_si128(a, b); }
inline V xor_(V a, V b) { return _mm_xor_si128(a, b); }
// andnot: (~a) & b.
inline V andnot(V a, V b) { return _mm_andnot_si128(a, b); }
// ---- wrapping add / subtract -----------------------------------------------------------------
inline V add8(V a, V b) { return _mm_add_epi8(a, b); }
inline V add16(V a, V b) { return _mm_add_epi16(a, b); }
inline V add32(V a, V b) { return _mm_add_epi32(a, b); }
inline V sub8(V a, V b) { return _mm_sub_epi8(a, b); }
inline V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
inline V sub32(V a, V b) { return _mm_sub_epi32(a, b); }
// ---- saturating add / subtract ---------------------------------------------------------------
// adds_u8: a + b clamped to [0, 255]; adds_s8 to [-128, 127]; likewise 16-bit lanes.
inline V adds_u8(V a, V b) { return _mm_adds_epu8(a, b); }
inline V adds_s8(V a, V b) { return _mm_adds_epi8(a, b); }
inline V adds_u16(V a, V b) { return _mm_adds_epu16(a, b); }
inline V adds_s16(V a, V b) { return _mm_adds_epi16(a, b); }
inline V subs_u8(V a, V b) { return _mm_subs_epu8(a, b); }
inline V subs_s8(V a, V b) { return _mm_subs_epi8(a, b); }
inline V subs_u16(V a, V b) { return _mm_subs_epu16(a, b); }
inline V subs_s16(V a, V b) { return _mm_subs_epi16(a, b); }
// ---- multiply (16-bit lanes) -----------------------------------------------------------------
// mullo16: low 16 bits of a*b; mulhi_s16: high 16 bits of the signed product.
inline V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
inline V mulhi_s16(V a, V b) { return _mm_mulhi_epi16(a, b); }
// madd16: pairs of signed 16-bit products summed into 32-bit lanes.
inline V madd16(V a, V b) { return _mm_madd_epi16(a, b); }
// ---- shifts by an immediate-like count (a count >= lane width gives 0, or the sign) ----------
inline V sll16(V a, int n) { return _mm_sll_epi16(a, _mm_cvtsi32_si128(n)); }
inline V srl16(V a, int n) { return _mm_srl_epi16(a, _mm_cvtsi32_si128(n)); }
inline V sra16(V a, int n) { return _mm_sra_epi16(a, _mm_cvtsi32_si128(n)); }
inline V sll32(V a, int n) { return _mm_sll_epi32(a, _mm_cvtsi32_si128(n)); }
inline V srl32(V a, int n) { return _mm_srl_epi32(a, _mm_cvtsi32_si128(n)); }
inline V sra32(V a, int n) { return _mm_sra_epi32(a, _mm_cvtsi32_si128(n)); }
inline V sll64(V a, int n) { return _mm_sll_epi64(a, _mm_cvtsi32_si128(n)); }
inline V srl64(V a, int n) { return _mm_srl_epi64(a, _mm_cvtsi32_si128(n)); }
// ---- compares (all-ones lanes where true) ----------------------------------------------------
inline V cmpeq8(V a, V b) { return _mm_cmpeq_epi8(a, b); }
inline V cmpeq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
inline V cmpeq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
inline V cmpgt_s8(V a, V b) { return _mm_cmpgt_epi8(a, b); }
inline V cmpgt_s16(V a, V b) { return _mm_cmpgt_epi16(a, b); }
inline V cmpgt_s32(V a, V b) { return _mm_cmpgt_epi32(a, b); }
// ---- packs with saturation and interleaving unpacks ------------------------------------------
// packs_s16: lanes of a then b, each 16-bit value clamped to [-128, 127];
// packus_s16 to [0, 255]; packs_s32 32-bit values clamped to [-32768, 32767].
inline V packs_s16(V a, V b) { return _mm_packs_epi16(a, b); }
inline V packus_s16(V a, V b) { return _mm_packus_epi16(a, b); }
inline V packs_s32(V a, V b) { return _mm_packs_epi32(a, b); }
// unpacklo/hi: interleave the low (high) halves of a and b, a's lane first.
inline V unpacklo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
inline V unpackhi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
inline V unpacklo16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
inline V unpackhi16(V a, V b) { return _mm_unpackhi_epi16(a, b); }
inline V unpacklo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
inline V unpackhi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
#else
// The 64-bit unit: the same contracts as above, on 8 bytes.
inline V loadu(const void* p) { V v; std::memcpy(&v, p, 8); return v; }
inline void storeu(void* p, V v) { std::memcpy(p, &v, 8); }
inline V zero() { return _mm_setzero_si64(); }
inline V set1_8(int8_t v) { return _mm_set1_pi8(v); }
inline V set1_16(int16_t v) { return _mm_set1_pi16(v); }
inline V set1_32(int32_t v) { return _mm_set1_pi32(v); }
inline V set1_64(int64_t v) { V r; std::memcpy(&r, &v, 8); return r; }
inline V and_(V a, V b) { return _mm_and_si64(a, b); }
inline V or_(V a, V b) { return _mm_or_si64(a, b); }
inline V xor_(V a, V b) { return _mm_xor_si64(a, b); }
inline V andnot(V a, V b) { return _mm_andnot_si64(a, b); }
inline V add8(V a, V b) { return _mm_add_pi8(a, b); }
inline V add16(V a, V b) { return _mm_add_pi16(a, b); }
inline V add32(V a, V b) { return _mm_add_pi32(a, b); }
inline V sub8(V a, V b) { return _mm_sub_pi8(a, b); }
inline V sub16(V a, V b) { return _mm_sub_pi16(a, b); }
inline V sub32(V a, V b) { return _mm_sub_pi32(a, b); }
inline V adds_u8(V a, V b) { return _mm_adds_pu8(a, b); }
inline V adds_s8(V a, V b) { return _mm_adds_pi8(a, b); }
inline V adds_u16(V a, V b) { return _mm_adds_pu16(a, b); }
inline V adds_s16(V a, V b) { return _mm_adds_pi16(a, b); }
inline V subs_u8(V a, V b) { return _mm_subs_pu8(a, b); }
inline V subs_s8(V a, V b) { return _mm_subs_pi8(a, b); }
inline V subs_u16(V a, V b) { return _mm_subs_pu16(a, b); }
inline V subs_s16(V a, V b) { return _mm_subs_pi16(a, b); }
inline V mullo16(V a, V b) { return _mm_mullo_pi16(a, b); }
inline V mulhi_s16(V a, V b) { return _mm_mulhi_pi16(a, b); }
inline V madd16(V a, V b) { return _mm_madd_pi16(a, b); }
inline V sll16(V a, int n) { return _mm_sll_pi16(a, _mm_cvtsi32_si64(n)); }
inline V srl16(V a, int n) { return _mm_srl_pi16(a, _mm_cvtsi32_si64(n)); }
inline V sra16(V a, int n) { return _mm_sra_pi16(a, _mm_cvtsi32_si64(n)); }
inline V sll32(V a, int n) { return _mm_sll_pi32(a, _mm_cvtsi32_si64(n)); }
inline V srl32(V a, int n) { return _mm_srl_pi32(a, _mm_cvtsi32_si64(n)); }
inline V sra32(V a, int n) { return _mm_sra_pi32(a, _mm_cvtsi32_si64(n)); }
inline V sll64(V a, int n) { return _mm_sll_si64(a, _mm_cvtsi32_si64(n)); }
inline V srl64(V a, int n) { return _mm_srl_si64(a, _mm_cvtsi32_si64(n)); }
inline V cmpeq8(V a, V b) { return _mm_cmpeq_pi8(a, b); }
inline V cmpeq16(V a, V b) { return _mm_cmpeq_pi16(a, b); }
inline V cmpeq32(V a, V b) { return _mm_cmpeq_pi32(a, b); }
inline V cmpgt_s8(V a, V b) { return _mm_cmpgt_pi8(a, b); }
inline V cmpgt_s16(V a, V b) { return _mm_cmpgt_pi16(a, b); }
inline V cmpgt_s32(V a, V b) { return _mm_cmpgt_pi32(a, b); }
inline V packs_s16(V a, V b) { return _mm_packs_pi16(a, b); }
inline V packus_s16(V a, V b) { return _mm_packs_pu16(a, b); }
inline V packs_s32(V a, V b) { return _mm_packs_pi32(a, b); }
inline V unpacklo8(V a, V b) { return _mm_unpacklo_pi8(a, b); }
inline V unpackhi8(V a, V b) { return _mm_unpackhi_pi8(a, b); }
inline V unpacklo16(V a, V b) { return _mm_unpacklo_pi16(a, b); }
inline V unpackhi16(V a, V b) { return _mm_unpackhi_pi16(a, b); }
inline V unpacklo32(V a, V b) { return _mm_unpacklo_pi32(a, b); }
inline V unpackhi32(V a, V b) { return _mm_unpackhi_pi32(a, b); }
#endif

// ---- derived operations, the same on both widths --------------------------------------------
// select: bits of a where mask is set, else bits of b.
inline V select(V mask, V a, V b) { return or_(and_(mask, a), andnot(mask, b)); }
// ones: all bits set.
inline V ones() { V z = zero(); return cmpeq8(z, z); }
// alpha4<T>: all bits set in the lanes of T that are sample 3 of four-sample pixels (of a block
// that starts on a pixel), clear elsewhere: select(alpha4<T>(), old, v) stores v's colour
// samples over a destination block and writes its alpha back as read.
template <class T> inline V alpha4() {
  T m[kBytes / sizeof(T)] = {};
  for (size_t i = 3; i < kBytes / sizeof(T); i += 4) m[i] = T(~T(0));
  return loadu(m);
}

// Lane access for tests and for the rare scalar fix-up: lane i of type T.
template <class T> inline T lane(V v, int i) {
  T out[lanes<T>];
  std::memcpy(out, &v, sizeof v);
  return out[i];
}

// ---- byte minimum and rounded-up average ------------------------------------------------------
// One instruction each on x86_64; the 64-bit unit has neither, so there they are composed of
// saturating and bitwise steps with the same results (a kernel may use them on both flavours).
// min_u8: the smaller of the unsigned bytes a and b.
// avg_u8: (a + b + 1) >> 1 of the unsigned bytes, without overflow (rounds a tie up).
#if KVR_PK_WIDE
inline V min_u8(V a, V b) { return _mm_min_epu8(a, b); }
inline V avg_u8(V a, V b) { return _mm_avg_epu8(a, b); }
#else
// a - max(a - b, 0) = min(a, b); (a | b) - ((a ^ b) >> 1) = (a & b) + ceil((a ^ b) / 2).
inline V min_u8(V a, V b) { return sub8(a, subs_u8(a, b)); }
inline V avg_u8(V a, V b) { return sub8(or_(a, b), and_(srl16(xor_(a, b), 1), set1_8(0x7F))); }
#endif
// max_u8: the larger of the unsigned bytes a and b (on the 64-bit unit b + max(a - b, 0)).
#if KVR_PK_WIDE
inline V max_u8(V a, V b) { return _mm_max_epu8(a, b); }
#else
inline V max_u8(V a, V b) { return adds_u8(b, subs_u8(a, b)); }
#endif
// minmax_u8: a becomes min(a, b) and b max(a, b), unsigned bytes (on the 64-bit unit from one
// saturated difference d = max(a - b, 0): a - d and b + d).
inline void minmax_u8(V& a, V& b) {
#if KVR_PK_WIDE
  const V m = _mm_min_epu8(a, b);
  b = _mm_max_epu8(a, b);
  a = m;
#else
  const V d = subs_u8(a, b);
  a = sub8(a, d);
  b = add8(b, d);
#endif
}
// min_s16, max_s16: the smaller and the larger of the signed 16-bit lanes (one instruction on
// x86_64; on the 64-bit unit a compare and a select).
#if KVR_PK_WIDE
inline V min_s16(V a, V b) { return _mm_min_epi16(a, b); }
inline V max_s16(V a, V b) { return _mm_max_epi16(a, b); }
#else
inline V min_s16(V a, V b) { return select(cmpgt_s16(a, b), b, a); }
inline V max_s16(V a, V b) { return select(cmpgt_s16(a, b), a, b); }
#endif
// mulhi_u16: the high 16 bits of the unsigned product of 16-bit lanes (one instruction on
// x86_64; on the 64-bit unit the signed high half corrected by b where a's top bit is set and
// by a where b's is, modulo 2^16).
#if KVR_PK_WIDE
inline V mulhi_u16(V a, V b) { return _mm_mulhi_epu16(a, b); }
#else
inline V mulhi_u16(V a, V b) {
  return add16(mulhi_s16(a, b), add16(and_(sra16(a, 15), b), and_(sra16(b, 15), a)));
}
#endif
// ---- end of byte minimum and average ---------------------------------------------------------

// ---- colour-only stores of four-sample pixels ----------------------------------------------------
// store_colour8: bytes 0..2 of every 4-byte group of v to p + 4i .. p + 4i + 2; byte 3 of each
// group (an alpha sample) is neither read nor written. store_colour16: likewise words 0..2 of
// every 4-word group. Each group goes out as a 2-byte and a 1-byte (4 and 2) store, from the
// register, without a round trip through memory.
inline void store_colour8(void* p, V v) {
  auto* d = static_cast<unsigned char*>(p);
  for (int i = 0; i < kBytes; i += 4) {
#if KVR_PK_WIDE
    const uint32_t px = uint32_t(_mm_cvtsi128_si32(v));
    v = _mm_srli_si128(v, 4);
#else
    const uint32_t px = uint32_t(_mm_cvtsi64_si32(v));
    v = srl64(v, 32);
#endif
    const uint16_t lo = uint16_t(px);
    std::memcpy(d + i, &lo, 2);
    d[i + 2] = uint8_t(px >> 16);
  }
}
inline void store_colour16(void* p, V v) {
  auto* d = static_cast<unsigned char*>(p);
  for (int i = 0; i < kBytes; i += 8) {
#if KVR_PK_WIDE
    const uint64_t px = uint64_t(_mm_cvtsi128_si64(v));
    v = _mm_srli_si128(v, 8);
    const uint32_t lo = uint32_t(px);
    const uint16_t hi = uint16_t(px >> 32);
#else
    const uint32_t lo = uint32_t(_mm_cvtsi64_si32(v));
    const uint16_t hi = uint16_t(_mm_cvtsi64_si32(srl64(v, 32)));
#endif
    std::memcpy(d + i, &lo, 4);
    std::memcpy(d + i + 4, &hi, 2);
  }
}
// ---- end of colour-only stores -------------------------------------------------------------------

// ---- signed order of 16-bit lanes --------------------------------------------------------------
// Signed words in "ordered form": to_ord16 maps a block of signed words to it and from_ord16
// back; min_ord16, max_ord16 and minmax_ord16 order ordered blocks as the signed values they
// stand for. On the 64-bit unit the ordered form has the sign bit flipped (unsigned order then
// is signed order, and the unsigned saturated difference gives min and max); on x86_64 it is
// the words themselves, with the signed minimum and maximum. Keep a kernel's blocks in
// ordered form from load to store.
#if KVR_PK_WIDE
inline V to_ord16(V v) { return v; }
inline V from_ord16(V v) { return v; }
inline V min_ord16(V a, V b) { return _mm_min_epi16(a, b); }
inline V max_ord16(V a, V b) { return _mm_max_epi16(a, b); }
inline void minmax_ord16(V& a, V& b) {
  const V m = _mm_min_epi16(a, b);
  b = _mm_max_epi16(a, b);
  a = m;
}
#else
inline V to_ord16(V v) { return xor_(v, set1_16(int16_t(0x8000))); }
inline V from_ord16(V v) { return xor_(v, set1_16(int16_t(0x8000))); }
inline V min_ord16(V a, V b) { return sub16(a, subs_u16(a, b)); }
inline V max_ord16(V a, V b) { return add16(b, subs_u16(a, b)); }
inline void minmax_ord16(V& a, V& b) {
  const V d = subs_u16(a, b);
  a = sub16(a, d);
  b = add16(b, d);
}
#endif
// ---- end of signed order of 16-bit lanes -------------------------------------------------------

// ---- lane reversal ---------------------------------------------------------------------------
// rev_64: the 64-bit lanes of a in reverse order (one lane on the 64-bit unit: a itself);
// rev_32: the 32-bit lanes; rev_16 the 16-bit lanes; rev_8 the bytes.
#if KVR_PK_WIDE
inline V rev_64(V a) { return _mm_shuffle_epi32(a, 0x4E); }
inline V rev_32(V a) { return _mm_shuffle_epi32(a, 0x1B); }
inline V rev_16(V a) { return rev_32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xB1), 0xB1)); }
#else
// The 64-bit unit has no shuffle: the halves trade places through the unpacks, the 16-bit
// lanes of each half through two shifts.
inline V rev_64(V a) { return a; }
inline V rev_32(V a) { return unpacklo32(unpackhi32(a, a), a); }
inline V rev_16(V a) { return rev_32(or_(sll32(a, 16), srl32(a, 16))); }
#endif
inline V rev_8(V a) { return rev_16(or_(sll16(a, 8), srl16(a, 8))); }
// ---- end of lane reversal --------------------------------------------------------------------

// ---- gathers ---------------------------------------------------------------------------------
// gather16: lane k holds the two bytes at p + off[k] as a little-endian 16-bit value, for the
// lanes<int16_t> offsets at off (any alignment; exactly those bytes are read).
inline V gather16(const void* p, const int32_t* off) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  auto at = [&](int k) {
    uint16_t v;
    std::memcpy(&v, b + off[k], 2);
    return int16_t(v);
  };
#if KVR_PK_WIDE
  return _mm_setr_epi16(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7));
#else
  return _mm_setr_pi16(at(0), at(1), at(2), at(3));
#endif
}
// ---- end of gathers --------------------------------------------------------------------------

// ---- transposes ------------------------------------------------------------------------------
// transpose32: the square of lanes<int32_t> vectors r[0..n) (lane k of r[j] is element (j, k))
// turned so that lane j of r[k] holds element (j, k): 2 x 2 on the 64-bit unit, 4 x 4 on x86_64.
inline void transpose32(V* r) {
#if KVR_PK_WIDE
  const V t0 = _mm_unpacklo_epi32(r[0], r[1]), t1 = _mm_unpackhi_epi32(r[0], r[1]);
  const V t2 = _mm_unpacklo_epi32(r[2], r[3]), t3 = _mm_unpackhi_epi32(r[2], r[3]);
  r[0] = _mm_unpacklo_epi64(t0, t2);
  r[1] = _mm_unpackhi_epi64(t0, t2);
  r[2] = _mm_unpacklo_epi64(t1, t3);
  r[3] = _mm_unpackhi_epi64(t1, t3);
#else
  const V t0 = unpacklo32(r[0], r[1]), t1 = unpackhi32(r[0], r[1]);
  r[0] = t0;
  r[1] = t1;
#endif
}
// ---- end of transposes -----------------------------------------------------------------------

}  // namespace kvr::pk

#endif  // KVR_COMMON_PK_H
