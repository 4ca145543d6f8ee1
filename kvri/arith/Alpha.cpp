// kvri/arith/Alpha.cpp: kvriAlphaPremul, kvriAlphaPremulC, kvriAlphaComp and kvriAlphaCompC,
// alpha premultiplication and the six Porter-Duff operators on 8u and 16u images, with their
// row kernels.
//
// Everything is built from the normalised product N(x, y) = floor(x * y / M) of
// kvri/arith/mul_over_max.h (M = 255 or 65535, truncating) and the sum saturated at M. Each operator
// is written once, as `one` on samples and `many` on packed lanes; a kernel shape (per-pixel
// alpha on AC4 rows, constant alphas on AC4 rows, constant alphas on plain runs) is a template
// over the sample type and the operator, and every kernel below is one instantiation.
#include <cstdint>
#include <cstring>

#include "kvri_alpha.h"
#include "kvri/arith/alpha_kernels.h"
#include "kvri/arith/mul_over_max.h"
#include "kvri/arith/roi_kernels.h"
#include "kvri/frame/walk.h"

namespace kvr {
namespace alpha {

// M as a 32-bit value. Both values are all one bits in T, which is what lets inv form the
// complement with an exclusive or.
template <class T> constexpr uint32_t kM = sizeof(T) == 1 ? 255u : 65535u;

// Scalar pieces: the saturated sum and the complement M - a.
template <class T> inline T sum(T x, T y) {
  // The largest 16u sum, 131070, fits in 32 bits, so the comparison on the next line sees the true
  // sum: for 8u, 200 + 100 = 300 is stored as 255.
  const uint32_t s = uint32_t(x) + uint32_t(y);
  return T(s > kM<T> ? kM<T> : s);
}
// Subtracting from all ones never borrows, so flipping the bits equals M - a: for 8u, inv(100) =
// 155.
template <class T> inline T inv(T a) { return T(kM<T> ^ a); }

// Packed pieces, lane by lane in lanes of T.
template <class T> inline pk::V nprod(pk::V a, pk::V b) {
  // The packed products have to agree with the scalar norm_product bit for bit, because the end of
  // a row goes through the scalar form.
  if constexpr (sizeof(T) == 1) return pk::norm_product_u8(a, b);
  else return pk::norm_product_u16(a, b);
}
template <class T> inline pk::V sum(pk::V a, pk::V b) {
  if constexpr (sizeof(T) == 1) return pk::adds_u8(a, b);
  else return pk::adds_u16(a, b);
}
// Flipping every bit needs no lane width. T cannot be deduced from a pk::V, so callers spell
// inv<T>, just as they do for sum<T> and nprod<T>.
template <class T> inline pk::V inv(pk::V a) { return pk::xor_(a, pk::ones()); }
template <class T> inline pk::V splat(T v) {
  // The cast only suits the signed parameter; the bits are kept, so 200 is passed as -56 and each
  // lane still holds 0xC8.
  if constexpr (sizeof(T) == 1) return pk::set1_8(int8_t(v));
  else return pk::set1_16(int16_t(v));
}
// alpha_lanes: the alpha sample of every four-sample pixel (the highest-addressed one).
template <class T> inline pk::V alpha_lanes() {
  // With little-endian lanes the fourth sample of an 8u pixel is the top byte of its 32 bits; a
  // 16u pixel fills 64 bits and keeps its alpha in the top 16.
  if constexpr (sizeof(T) == 1) return pk::set1_32(int32_t(0xFF000000u));
  else return pk::set1_64(int64_t(0xFFFF000000000000ull));
}
// spread_alpha: every sample of each pixel replaced by that pixel's alpha.
template <class T> inline pk::V spread_alpha(pk::V v) {
  // The alpha is shifted down to the lowest sample and then doubled twice: 0x80332211 becomes
  // 0x00000080, then 0x00008080, then 0x80808080.
  if constexpr (sizeof(T) == 1) {
    const pk::V a = pk::srl32(v, 24);
    const pk::V a2 = pk::or_(a, pk::sll32(a, 8));
    return pk::or_(a2, pk::sll32(a2, 16));
  } else {
    // The same doubling on a 64-bit pixel: the alpha lands in the low 16 bits, is copied to the
    // low 32, then to all 64.
    const pk::V a = pk::srl64(v, 48);
    const pk::V a2 = pk::or_(a, pk::sll64(a, 16));
    return pk::or_(a2, pk::sll64(a2, 32));
  }
}

// The operators on (premultiplied) colour samples a and b of sources under alphas aA and aB.
// Applied to the alphas themselves they give the alpha of the result, except Atop, whose alpha
// is aB. In and Out do not depend on b.
enum class Op { Over, In, Out, Atop, Xor, Plus };
// Each operator exists twice and the two forms must stay in step. A row's vector part runs through
// many and its remainder through one, so a difference would show up as a result that depends on
// the row width.
template <Op O> struct Porter {
  // Lets the constant-alpha kernels skip loading B. comp_pixels loads B for every operator, since
  // it needs the alphas stored there.
  static constexpr bool kReadsB = O != Op::In && O != Op::Out;
  template <class T> static T one(T a, T b, T aA, T aB) {
    // Over with premultiplied a = 100, b = 200 and aA = 128 in 8u: inv gives 127, N(200, 127) =
    // floor(25400 / 255) = 99, and the sum is 199.
    if constexpr (O == Op::Over) return sum(a, norm_product(b, inv(aA)));
    else if constexpr (O == Op::In) return norm_product(a, aB);
    else if constexpr (O == Op::Out) return norm_product(a, inv(aB));
    else if constexpr (O == Op::Atop) return sum(norm_product(a, aB), norm_product(b, inv(aA)));
    else if constexpr (O == Op::Xor) return sum(norm_product(a, inv(aB)), norm_product(b, inv(aA)));
    else return sum(a, b);
  }
  // Takes its arguments in the same order as one: samples first, then the alphas already spread or
  // splatted over every lane.
  template <class T> static pk::V many(pk::V a, pk::V b, pk::V aA, pk::V aB) {
    if constexpr (O == Op::Over) return sum<T>(a, nprod<T>(b, inv<T>(aA)));
    else if constexpr (O == Op::In) return nprod<T>(a, aB);
    else if constexpr (O == Op::Out) return nprod<T>(a, inv<T>(aB));
    else if constexpr (O == Op::Atop) return sum<T>(nprod<T>(a, aB), nprod<T>(b, inv<T>(aA)));
    else if constexpr (O == Op::Xor) return sum<T>(nprod<T>(a, inv<T>(aB)), nprod<T>(b, inv<T>(aA)));
    else return sum<T>(a, b);
  }
};

// Rows are len elements (pixels or samples); len <= 0 writes nothing. Each vector (whole
// pixels: 8 or 16 bytes hold 1 to 4 of them) is read before it is written, so a destination
// equal to the source gives the same result; the rest of a row goes through `one`.

// premul_pixels: (c0, c1, c2, a) -> (N(c0, a), N(c1, a), N(c2, a), a). The alpha lane's
// multiplier is M, so the alpha passes through N unchanged.
template <class T> void premul_pixels(const T* s, T* d, int len) {
  // This test must come before the conversion to size_t below, where a negative length would turn
  // into a huge count.
  if (len <= 0) return;
  // Created after the length test, so an empty row returns without one, and kept alive until both
  // loops are done.
  pk::Scope scope;
  // n and N count samples, not pixels. N is a multiple of 4, so the vector loop stops on a pixel
  // boundary: 5 pixels of 8u are 20 samples, a 16-byte vector takes 16, and the scalar loop starts
  // at the fifth pixel.
  const size_t n = 4 * size_t(len), N = size_t(pk::lanes<T>);
  const pk::V am = alpha_lanes<T>();
  size_t x = 0;
  for (; x + N <= n; x += N) {
    const pk::V v = pk::loadu(s + x);
    // Setting the alpha lane of the multiplier to all ones makes it M, and N(a, M) = a. Without it
    // the alpha would be multiplied by itself: 128 would be stored as 64.
    pk::storeu(d + x, nprod<T>(v, pk::or_(spread_alpha<T>(v), am)));
  }
  for (; x < n; x += 4) {
    // The alpha is fetched once, ahead of the writes, and serves all three colour samples. An
    // alpha of 0 turns them to 0.
    const T a = get(s, x + 3);
    for (size_t c = 0; c < 3; ++c) put(d, x + c, norm_product(get(s, x + c), a));
    // Needed when source and destination differ, since the loop above writes only three of the
    // four samples.
    put(d, x + 3, a);
  }
}

// Norm: N(x, c) by a constant, for the constant premultiplications.
template <class T> struct Norm {
  // Gives the plain product the same pair of forms as Porter. N is symmetric, so it does not
  // matter which argument holds the constant.
  static T one(T x, T c) { return norm_product(x, c); }
  static pk::V many(pk::V x, pk::V c) { return nprod<T>(x, c); }
};
// premul_const_samples: every sample c -> N(c, alpha).
template <class T> void premul_const_samples(const T* s, T* d, int alpha, int len) {
  if (len <= 0) return;
  pk::Scope scope;
  // Only the low bits survive the cast: 300 would act as 44 in 8u. The exported functions take
  // alpha as T, so the values they send are already in range.
  const T a = T(alpha);
  // A period of 1 means the single value at &a multiplies every sample, and len counts samples
  // here, not pixels.
  roi::periodic<1>(Norm<T>{}, s, &a, d, size_t(len));
}
// premul_const_pixels: colour samples -> N(c, alpha), and alpha written into every pixel.
template <class T> void premul_const_pixels(const T* s, T* d, int alpha, int len) {
  if (len <= 0) return;
  pk::Scope scope;
  const T a = T(alpha);
  // The multipliers repeat every four samples. The 0 in the fourth place clears the alpha lane for
  // the moment, so the source alpha has no influence on the result.
  const T pixel[4] = {a, a, a, T(0)};
  roi::periodic<4>(Norm<T>{}, s, pixel, d, 4 * size_t(len));
  // Must follow the multiplication, which has just written 0 to these positions. It visits samples
  // 3, 7, 11 and so on, the last one of each pixel.
  for (size_t x = 3; x < 4 * size_t(len); x += 4) put(d, x, a);
}

// comp_pixels: per-pixel alphas. Unless premul is 1 both sources are premultiplied first (the
// alpha lane kept), then the operator runs on all four lanes; Atop takes B's alpha.
template <Op O, class T> void comp_pixels(const T* a, const T* b, T* d, int len, int premul) {
  if (len <= 0) return;
  pk::Scope scope;
  // Any value other than exactly 1 means the sources still have to be premultiplied.
  // CompTable::premul yields 0 or 1 for the codes comp_form lets through.
  const bool pre = premul == 1;
  const size_t n = 4 * size_t(len), N = size_t(pk::lanes<T>);
  const pk::V am = alpha_lanes<T>();
  size_t x = 0;
  for (; x + N <= n; x += N) {
    pk::V va = pk::loadu(a + x), vb = pk::loadu(b + x);
    // Both alphas are taken from the loaded vectors before the colours are scaled, and stay valid
    // afterwards because premultiplication keeps the alpha lane.
    const pk::V aA = spread_alpha<T>(va), aB = spread_alpha<T>(vb);
    if (!pre) {
      // Or-ing in the mask makes the alpha lane's multiplier M, so va and vb keep their true
      // alphas for the operator, as in premul_pixels.
      va = nprod<T>(va, pk::or_(aA, am));
      vb = nprod<T>(vb, pk::or_(aB, am));
    }
    // The alpha lanes of va and vb hold aA and aB themselves, so this one call also produces the
    // result alpha, for example aA + N(aB, M - aA) for Over.
    pk::V r = Porter<O>::template many<T>(va, vb, aA, aB);
    // Running Atop on the alphas would truncate twice and could lose one: with aA = 128 and aB =
    // 100, N(128, 100) + N(100, 127) = 50 + 49 = 99. The alpha lane is therefore taken from vb,
    // where it is exactly aB.
    if constexpr (O == Op::Atop) r = pk::select(am, vb, r);
    pk::storeu(d + x, r);
  }
  for (; x < n; x += 4) {
    const T aA = get(a, x + 3), aB = get(b, x + 3);
    // The finished pixel is collected here and written only when all four samples are known, which
    // matches the single store of the vector loop.
    T out[4];
    for (size_t c = 0; c < 3; ++c) {
      const T ca = get(a, x + c), cb = get(b, x + c);
      // Over in 8u with ca = 200, aA = 128, cb = 100 and aB = 255: when the sources are not
      // premultiplied, ca becomes 100 and cb stays 100, giving 100 + N(100, 127) = 149. With
      // premul 1, ca is used as it is and the result is 249.
      out[c] = Porter<O>::one(pre ? ca : norm_product(ca, aA), pre ? cb : norm_product(cb, aB), aA, aB);
    }
    // The alphas go in unscaled, both as samples and as alphas: Over with 128 and 255 gives 128 +
    // N(255, 127) = 255. Atop copies aB to agree with the select in the vector loop.
    out[3] = O == Op::Atop ? aB : Porter<O>::one(aA, aB, aA, aB);
    for (size_t c = 0; c < 4; ++c) put(d, x + c, out[c]);
  }
}

// comp_const_samples: constant alphas on a plain run of n samples; In and Out never read b.
template <Op O, class T> void comp_const_run(const T* a, int alphaA, const T* b, int alphaB, T* d, size_t n, int premul) {
  // There is no length test here: n is unsigned, and both callers return for len <= 0 before
  // converting it.
  const bool pre = premul == 1;
  const T cA = T(alphaA), cB = T(alphaB);
  // The alphas are the same for the whole run, so they are splatted once, outside the loop.
  const pk::V vA = splat(cA), vB = splat(cB);
  const size_t N = size_t(pk::lanes<T>);
  size_t x = 0;
  for (; x + N <= n; x += N) {
    // vb needs some value because many always takes it. In and Out ignore it, so for them zero
    // stands in and memory at b is left untouched.
    pk::V va = pk::loadu(a + x), vb = pk::zero();
    if constexpr (Porter<O>::kReadsB) vb = pk::loadu(b + x);
    if (!pre) {
      // Every lane is scaled, with no mask for an alpha lane, because a run is treated as plain
      // samples.
      va = nprod<T>(va, vA);
      if constexpr (Porter<O>::kReadsB) vb = nprod<T>(vb, vB);
    }
    // premul decides only whether the samples are scaled first; the constant alphas are passed to
    // the operator either way.
    pk::storeu(d + x, Porter<O>::template many<T>(va, vb, vA, vB));
  }
  // The remainder goes one sample at a time, since a run need not end on a pixel boundary: 19
  // samples with N = 16 leave 3.
  for (; x < n; ++x) {
    const T ca = get(a, x);
    T cb = T(0);
    if constexpr (Porter<O>::kReadsB) cb = get(b, x);
    // Out with ca = 200, cA = 255 and cB = 55 in 8u: the product by 255 leaves 200, inv(55) is
    // 200, and N(200, 200) = 156. For In and Out cb is 0 and scaling it changes nothing.
    put(d, x, Porter<O>::one(pre ? ca : norm_product(ca, cA), pre ? cb : norm_product(cb, cB), cA, cB));
  }
}
template <Op O, class T> void comp_const_samples(const T* a, int alphaA, const T* b, int alphaB, T* d, int len, int premul) {
  if (len <= 0) return;
  pk::Scope scope;
  // Only the operator is named; T follows from the pointers.
  comp_const_run<O>(a, alphaA, b, alphaB, d, size_t(len), premul);
}
// comp_const_pixels: the same on the colour samples of AC4 rows; the destination alpha is
// never read or written and the source alphas are not used.
template <Op O, class T> void comp_const_pixels(const T* a, int alphaA, const T* b, int alphaB, T* d, int len, int premul) {
  if (len <= 0) return;
  pk::Scope scope;
  // x is used as the sample offset into both sources, while the results go to blk rather than to d
  // + x, so it is roi::colours that decides how they reach the row.
  roi::colours(d, size_t(len), [&](size_t x, T* blk, size_t n) {
    // For In and Out b is passed on without an offset, since the run does not read through it.
    comp_const_run<O>(a + x, alphaA, Porter<O>::kReadsB ? b + x : b, alphaB, blk, n, premul);
  });
}

// ---- the exported forms ----------------------------------------------------------------------
// Checks in the library's order: pointers -8, size -6, steps -14; compositing then refuses an
// operation code above 11, tested unsigned so negative codes too (-50). Then one kernel call
// per row.
template <class T, class Row> KvrStatus premul_form(const T* s, int ss, T* d, int ds, KvriSize roi, Row row) {
  // A non-zero status is returned before any row is touched.
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  // The row callback gets the width in pixels; turning that into samples is left to by_runs or to
  // the AC4 kernels.
  for_rows(roi.height, [&](const T* rs, T* rd) { row(rs, rd, roi.width); }, img(s, ss), img(d, ds));
  return kvrStatusOk;
}
// by_runs: f(first sample, samples) over `mul` x w samples (C3 rows are 3 x width samples to a
// kernel that counts in int).
template <class F> inline void by_runs(int mul, int w, F&& f) {
  // One sample per element already fits the kernel's int. Otherwise the product is formed in
  // size_t: 1000000000 C3 pixels are 3000000000 samples, above the int limit of 2147483647. A run
  // may end inside a pixel without harm, because with constant alphas each sample is computed on
  // its own.
  if (mul == 1) f(size_t(0), w);
  else in_runs(size_t(mul) * size_t(w), 1, f);
}
// CompTable: the six kernels of one shape; code c runs kernel c mod 6 with premul c / 6 (codes
// 0..5 premultiply inside, 6..11 take premultiplied sources).
template <class K> struct CompTable {
  // The position is the operation code, so the initialisers must list the kernels as Over, In,
  // Out, Atop, Xor, Plus.
  K k[6];
  // Code 9 picks kernel 3, Atop, and premul(9) = 1 tells it that the sources are already
  // premultiplied.
  K kernel(Kvr32u code) const { return k[code % 6]; }
  static int premul(Kvr32u code) { return int(code / 6); }
};
// Shared by both compositing shapes. Their kernels differ in parameters, so call is the adapter
// that knows how to pass the row pointers, and any constant alphas, to the kernel k.
template <class T, class K, class Call>
KvrStatus comp_form(const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi, KvrAlphaOp op, const CompTable<K>& table,
                    Call call) {
  if (KvrStatus st = check_image(roi, {as, bs, ds}, a, b, d)) return st;
  const Kvr32u code = Kvr32u(op);
  // The remainder in the table would hide a bad code: 12 would select Over with premul 2, which
  // the kernels treat as not premultiplied.
  if (code > 11) return kvrStatusBadAlphaOp;
  // Kernel and premul flag depend only on the code, so they are looked up once and reused for
  // every row.
  const K k = table.kernel(code);
  const int premul = table.premul(code);
  for_rows(roi.height, [&](const T* ra, const T* rb, T* rd) { call(k, ra, rb, rd, roi.width, premul); }, img(a, as), img(b, bs),
           img(d, ds));
  return kvrStatusOk;
}

}  // namespace alpha

// These named functions fix T and the operator and have plain signatures, so their addresses can
// go into the tables below. Here len counts pixels.
void kvri_AlphaPremul_AC4S_8u(const Kvr8u* pSrc, Kvr8u* pDst, int len) { alpha::premul_pixels(pSrc, pDst, len); }
// alpha and len are neighbouring ints, so swapping them would still compile.
void kvri_AlphaPremulC_AC4S_8u(const Kvr8u* pSrc, Kvr8u* pDst, int alpha, int len) {
  alpha::premul_const_pixels(pSrc, pDst, alpha, len);
}
// len counts samples, which is how the C3 entry can use this kernel with 3 x width.
void kvri_AlphaPremulC_C1S_8u(const Kvr8u* pSrc, Kvr8u* pDst, int alpha, int len) {
  alpha::premul_const_samples(pSrc, pDst, alpha, len);
}
void kvri_AlphaCompOver_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Over>(pSrcA, pSrcB, pDst, len, premul);
}
// B contributes only its alpha: each colour of A is scaled by it, and so is A's alpha.
void kvri_AlphaCompIn_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::In>(pSrcA, pSrcB, pDst, len, premul);
}
void kvri_AlphaCompOut_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Out>(pSrcA, pSrcB, pDst, len, premul);
}
void kvri_AlphaCompAtop_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Atop>(pSrcA, pSrcB, pDst, len, premul);
}
// With both premultiplied colours at 100 and both alphas at 128, each side gives N(100, 127) = 49,
// so the colour is 98; the alpha is 63 + 63 = 126.
void kvri_AlphaCompXor_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Xor>(pSrcA, pSrcB, pDst, len, premul);
}
void kvri_AlphaCompPlus_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Plus>(pSrcA, pSrcB, pDst, len, premul);
}
void kvri_AlphaCompOverC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Over>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
// With a sample of 200, both alphas at 128 and premul 0, the sample becomes N(200, 128) = 100 and
// then N(100, 128) = 50.
void kvri_AlphaCompInC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::In>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
// An alphaB of M makes the complement 0, so every colour sample comes out as 0.
void kvri_AlphaCompOutC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Out>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
// No alpha is written in this shape, so the special alpha rule of the per-pixel Atop has no
// counterpart here.
void kvri_AlphaCompAtopC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Atop>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompXorC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Xor>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
// The alphas matter only while premultiplying; with premul 1 the result is the saturated sum,
// whatever alphaA and alphaB are.
void kvri_AlphaCompPlusC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Plus>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
// The C1S kernels have no alpha position: every sample is a colour and is both scaled and written.
void kvri_AlphaCompOverC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Over>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompInC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::In>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompOutC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Out>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompAtopC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Atop>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompXorC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Xor>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompPlusC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Plus>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
// The entry type is taken from the first kernel, so all six must share its signature. The compiler
// cannot check their order, which has to follow the operation codes.
const alpha::CompTable<decltype(&kvri_AlphaCompOver_AC4S_8u)> kCompAC4_8u{{kvri_AlphaCompOver_AC4S_8u, kvri_AlphaCompIn_AC4S_8u, kvri_AlphaCompOut_AC4S_8u, kvri_AlphaCompAtop_AC4S_8u, kvri_AlphaCompXor_AC4S_8u, kvri_AlphaCompPlus_AC4S_8u}};
// This table and the next have the same type, since their kernels take the same parameters.
// Swapping them would compile, yet these kernels count pixels and skip the alpha, while the C1S
// ones count samples.
const alpha::CompTable<decltype(&kvri_AlphaCompOverC_AC4S_8u)> kCompCAC4_8u{{kvri_AlphaCompOverC_AC4S_8u, kvri_AlphaCompInC_AC4S_8u, kvri_AlphaCompOutC_AC4S_8u, kvri_AlphaCompAtopC_AC4S_8u, kvri_AlphaCompXorC_AC4S_8u, kvri_AlphaCompPlusC_AC4S_8u}};
const alpha::CompTable<decltype(&kvri_AlphaCompOverC_C1S_8u)> kCompCC1_8u{{kvri_AlphaCompOverC_C1S_8u, kvri_AlphaCompInC_C1S_8u, kvri_AlphaCompOutC_C1S_8u, kvri_AlphaCompAtopC_C1S_8u, kvri_AlphaCompXorC_C1S_8u, kvri_AlphaCompPlusC_C1S_8u}};
// From here the same set for 16u, with M = 65535: N(40000, 32768) = 20000.
void kvri_AlphaPremul_AC4S_16u(const Kvr16u* pSrc, Kvr16u* pDst, int len) { alpha::premul_pixels(pSrc, pDst, len); }
void kvri_AlphaPremulC_AC4S_16u(const Kvr16u* pSrc, Kvr16u* pDst, int alpha, int len) {
  alpha::premul_const_pixels(pSrc, pDst, alpha, len);
}
void kvri_AlphaPremulC_C1S_16u(const Kvr16u* pSrc, Kvr16u* pDst, int alpha, int len) {
  alpha::premul_const_samples(pSrc, pDst, alpha, len);
}
void kvri_AlphaCompOver_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Over>(pSrcA, pSrcB, pDst, len, premul);
}
void kvri_AlphaCompIn_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::In>(pSrcA, pSrcB, pDst, len, premul);
}
void kvri_AlphaCompOut_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Out>(pSrcA, pSrcB, pDst, len, premul);
}
void kvri_AlphaCompAtop_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Atop>(pSrcA, pSrcB, pDst, len, premul);
}
void kvri_AlphaCompXor_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Xor>(pSrcA, pSrcB, pDst, len, premul);
}
void kvri_AlphaCompPlus_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul) {
  alpha::comp_pixels<alpha::Op::Plus>(pSrcA, pSrcB, pDst, len, premul);
}
// The alphas travel as int, wide enough for the whole 16u range up to 65535.
void kvri_AlphaCompOverC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Over>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompInC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::In>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompOutC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Out>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompAtopC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Atop>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompXorC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Xor>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompPlusC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                              int premul) {
  alpha::comp_const_pixels<alpha::Op::Plus>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompOverC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Over>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompInC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::In>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompOutC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Out>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompAtopC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Atop>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompXorC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Xor>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
void kvri_AlphaCompPlusC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len,
                             int premul) {
  alpha::comp_const_samples<alpha::Op::Plus>(pSrcA, alphaA, pSrcB, alphaB, pDst, len, premul);
}
// The pointer types differ from those of the 8u tables, so pairing a table with the wrong sample
// type does not compile.
const alpha::CompTable<decltype(&kvri_AlphaCompOver_AC4S_16u)> kCompAC4_16u{{kvri_AlphaCompOver_AC4S_16u, kvri_AlphaCompIn_AC4S_16u, kvri_AlphaCompOut_AC4S_16u, kvri_AlphaCompAtop_AC4S_16u, kvri_AlphaCompXor_AC4S_16u, kvri_AlphaCompPlus_AC4S_16u}};
const alpha::CompTable<decltype(&kvri_AlphaCompOverC_AC4S_16u)> kCompCAC4_16u{{kvri_AlphaCompOverC_AC4S_16u, kvri_AlphaCompInC_AC4S_16u, kvri_AlphaCompOutC_AC4S_16u, kvri_AlphaCompAtopC_AC4S_16u, kvri_AlphaCompXorC_AC4S_16u, kvri_AlphaCompPlusC_AC4S_16u}};
const alpha::CompTable<decltype(&kvri_AlphaCompOverC_C1S_16u)> kCompCC1_16u{{kvri_AlphaCompOverC_C1S_16u, kvri_AlphaCompInC_C1S_16u, kvri_AlphaCompOutC_C1S_16u, kvri_AlphaCompAtopC_C1S_16u, kvri_AlphaCompXorC_C1S_16u, kvri_AlphaCompPlusC_C1S_16u}};
}  // namespace kvr

// One forwarding macro per signature shape. mul: samples per pixel handed to a C1S kernel
// (C3 rows are 3 x width samples), 1 for the AC4S kernels.
#define KVR_PREMUL(name, T, kernel)                                                              \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::alpha::premul_form(pSrc, srcStep, pDst, dstStep, roiSize,                        \
                                   [](const T* s, T* d, int w) { kernel(s, d, w); });            \
  }
// x is a sample offset applied equally to source and destination. Entries using an AC4S kernel
// must pass mul 1, because that kernel multiplies the width by 4 itself.
#define KVR_PREMULC(name, T, kernel, mul)                                                        \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T alpha, T* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::alpha::premul_form(pSrc, srcStep, pDst, dstStep, roiSize, [alpha](const T* s, T* d, int w) { \
      kvr::alpha::by_runs(mul, w, [&](size_t x, int len) { kernel(s + x, d + x, alpha, len); }); \
    });                                                                                          \
  }
// Passes one image as both source and destination, which relies on the kernels reading each piece
// before writing it. r has to be defined above the line that uses this macro.
#define KVR_PREMUL_I(name, T, r)                                                                 \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize) {                     \
    return r(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);                                 \
  }
// The in-place form takes alpha first, the form it forwards to takes it third.
#define KVR_PREMULC_I(name, T, r)                                                                \
  extern "C" KvrStatus name(T alpha, T* pSrcDst, int srcDstStep, KvriSize roiSize) {            \
    return r(pSrcDst, srcDstStep, alpha, pSrcDst, srcDstStep, roiSize);                          \
  }
// k is a generic parameter because its pointer type comes from the table given to the macro.
#define KVR_COMP(name, T, table)                                                                 \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, T* pDst, \
                            int dstStep, KvriSize roiSize, KvrAlphaOp alphaType) {              \
    return kvr::alpha::comp_form(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, alphaType, table, \
                                 [](auto k, const T* a, const T* b, T* d, int w, int premul) { k(a, b, d, w, premul); }); \
  }
// The two alphas are captured by value and inserted between the row pointers here, so comp_form
// needs no knowledge of them. Both sources and the destination advance by the same x.
#define KVR_COMPC(name, T, table, mul)                                                           \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, T alpha1, const T* pSrc2, int src2Step, T alpha2, \
                            T* pDst, int dstStep, KvriSize roiSize, KvrAlphaOp alphaType) {     \
    return kvr::alpha::comp_form(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, alphaType, table, \
                                 [alpha1, alpha2](auto k, const T* a, const T* b, T* d, int w, int premul) { \
      kvr::alpha::by_runs(mul, w, [&](size_t x, int len) { k(a + x, alpha1, b + x, alpha2, d + x, len, premul); }); \
    });                                                                                          \
  }

// Each R form stands before the IR form that forwards to it. The C3 and C1 entries share kernels
// and tables and differ only in the samples per pixel, 3 or 1.
KVR_PREMUL(kvriAlphaPremul_8u_AC4R, Kvr8u, kvr::kvri_AlphaPremul_AC4S_8u)
KVR_PREMUL_I(kvriAlphaPremul_8u_AC4IR, Kvr8u, kvriAlphaPremul_8u_AC4R)
KVR_PREMULC(kvriAlphaPremulC_8u_AC4R, Kvr8u, kvr::kvri_AlphaPremulC_AC4S_8u, 1)
KVR_PREMULC(kvriAlphaPremulC_8u_C3R, Kvr8u, kvr::kvri_AlphaPremulC_C1S_8u, 3)
KVR_PREMULC(kvriAlphaPremulC_8u_C1R, Kvr8u, kvr::kvri_AlphaPremulC_C1S_8u, 1)
KVR_PREMULC_I(kvriAlphaPremulC_8u_AC4IR, Kvr8u, kvriAlphaPremulC_8u_AC4R)
KVR_PREMULC_I(kvriAlphaPremulC_8u_C3IR, Kvr8u, kvriAlphaPremulC_8u_C3R)
KVR_PREMULC_I(kvriAlphaPremulC_8u_C1IR, Kvr8u, kvriAlphaPremulC_8u_C1R)
KVR_COMP(kvriAlphaComp_8u_AC4R, Kvr8u, kvr::kCompAC4_8u)
KVR_COMPC(kvriAlphaCompC_8u_AC4R, Kvr8u, kvr::kCompCAC4_8u, 1)
KVR_COMPC(kvriAlphaCompC_8u_C3R, Kvr8u, kvr::kCompCC1_8u, 3)
KVR_COMPC(kvriAlphaCompC_8u_C1R, Kvr8u, kvr::kCompCC1_8u, 1)
KVR_PREMUL(kvriAlphaPremul_16u_AC4R, Kvr16u, kvr::kvri_AlphaPremul_AC4S_16u)
KVR_PREMUL_I(kvriAlphaPremul_16u_AC4IR, Kvr16u, kvriAlphaPremul_16u_AC4R)
KVR_PREMULC(kvriAlphaPremulC_16u_AC4R, Kvr16u, kvr::kvri_AlphaPremulC_AC4S_16u, 1)
KVR_PREMULC(kvriAlphaPremulC_16u_C3R, Kvr16u, kvr::kvri_AlphaPremulC_C1S_16u, 3)
KVR_PREMULC(kvriAlphaPremulC_16u_C1R, Kvr16u, kvr::kvri_AlphaPremulC_C1S_16u, 1)
KVR_PREMULC_I(kvriAlphaPremulC_16u_AC4IR, Kvr16u, kvriAlphaPremulC_16u_AC4R)
KVR_PREMULC_I(kvriAlphaPremulC_16u_C3IR, Kvr16u, kvriAlphaPremulC_16u_C3R)
KVR_PREMULC_I(kvriAlphaPremulC_16u_C1IR, Kvr16u, kvriAlphaPremulC_16u_C1R)
KVR_COMP(kvriAlphaComp_16u_AC4R, Kvr16u, kvr::kCompAC4_16u)
KVR_COMPC(kvriAlphaCompC_16u_AC4R, Kvr16u, kvr::kCompCAC4_16u, 1)
KVR_COMPC(kvriAlphaCompC_16u_C3R, Kvr16u, kvr::kCompCC1_16u, 3)
KVR_COMPC(kvriAlphaCompC_16u_C1R, Kvr16u, kvr::kCompCC1_16u, 1)
