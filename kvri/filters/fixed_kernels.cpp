// kvri/filters/fixed_kernels.cpp: the named row and column kernels of the fixed filters (the
// integer ones instantiate kvri/filters/fixed_ops.h; the 32f ones run on the x87 unit) and the
// fourteen kernel tables.
#include "kvri/filters/fixed_kernels.h"

#include "common/pk.h"
#include "common/unaligned.h"
#include "common/x87.h"
#include "kvri/filters/fixed_ops.h"
#include "kvri/frame/walk.h"
#include "common/rows_32f.h"

namespace kvr {

using fixed::Col;
using fixed::Row3;

// ---- 3x3 column passes -------------------------------------------------------------------------------
void ownPrewColV_8u(const Kvr8u* s, Kvr16u* w, int len, int step) { fixed::col3<Col::Prew, fixed::Src8u>(s, w, len, step); }
// The 1 2 1 weights reach at most 4 * 255 = 1020 for 8u input, so an unsigned 16-bit work element
// holds the column sum with room for the row pass. The Gauss 3x3 filter shares this pass with
// Sobel.
void ownSoblColV_8u(const Kvr8u* s, Kvr16u* w, int len, int step) { fixed::col3<Col::Sobl, fixed::Src8u>(s, w, len, step); }
// The source pointer is one row above and one pixel left of the ROI, and len counts elements of w
// + 2 pixels. The row pass therefore finds a left and a right neighbour for the edge pixels too.
void ownPrewColV_16s(const Kvr16s* s, Kvr32s* w, int len, int step) { fixed::col3<Col::Prew, fixed::Src16s>(s, w, len, step); }
// With weights 1 2 1 over biased samples, a column sum carries 4 * 32768 = 131072. The 16s Gauss
// row weights three such sums 1 2 1 and so meets 16 * 32768; a change of bias here has to be
// matched there.
void ownSoblColV_16s(const Kvr16s* s, Kvr32s* w, int len, int step) { fixed::col3<Col::Sobl, fixed::Src16s>(s, w, len, step); }
// One difference pass serves Prewitt and Sobel, because the two differ only in how the row pass
// weights neighbouring columns. The difference of two 8u samples runs from -255 to 255, hence the
// signed work row.
void ownPrewSoblColH_8u(const Kvr8u* s, Kvr16s* w, int len, int step) { fixed::col3<Col::Diff, fixed::Src8u>(s, w, len, step); }
// Two 16s samples can differ by up to 65535 either way, for example 32767 - (-32768), which does
// not fit 16 bits; the work row is therefore 32-bit.
void ownPrewSoblColH_16s(const Kvr16s* s, Kvr32s* w, int len, int step) { fixed::col3<Col::Diff, fixed::Src16s>(s, w, len, step); }

// ---- 3x3 row passes ------------------------------------------------------------------------------------
void ownPrewSoblRowV_8u_C1(const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::V, 1>(nullptr, w, d, len); }
// The second template argument is the distance in elements between horizontal neighbours: with
// three channels, w[i], w[i + 3] and w[i + 6] belong to one channel. The null pointer fills the
// centre-row parameter, which the V row has no source for.
void ownPrewSoblRowV_8u_C3(const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::V, 3>(nullptr, w, d, len); }
void ownPrewSoblRowV_8u_C4(const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::V, 4>(nullptr, w, d, len); }
// Both columns of a vertical-edge gradient carry the same bias, so it drops out of their
// difference: (a + k) - (b + k) = a - b.
void ownPrewSoblRowV_16s_C1(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::V, 1>(nullptr, w, d, len); }
void ownPrewSoblRowV_16s_C3(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::V, 3>(nullptr, w, d, len); }
void ownPrewSoblRowV_16s_C4(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::V, 4>(nullptr, w, d, len); }
// The input is the signed difference row. Three differences stay within 3 * 255 = 765 either way,
// so the unscaled sum fits 16 bits.
void ownPrewRowH_8u_C1(const Kvr16s* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::PrewH, 1>(nullptr, w, d, len); }
void ownPrewRowH_8u_C3(const Kvr16s* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::PrewH, 3>(nullptr, w, d, len); }
void ownPrewRowH_8u_C4(const Kvr16s* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::PrewH, 4>(nullptr, w, d, len); }
// The centre column counts twice here, which puts the unscaled sum within 4 * 255 = 1020 either
// way, still inside 16 bits.
void ownSoblRowH_8u_C1(const Kvr16s* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::SoblH, 1>(nullptr, w, d, len); }
void ownSoblRowH_8u_C3(const Kvr16s* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::SoblH, 3>(nullptr, w, d, len); }
void ownSoblRowH_8u_C4(const Kvr16s* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::SoblH, 4>(nullptr, w, d, len); }
// Three 16s differences reach 3 * 65535 = 196605 either way, so the sum has to stay in 32 bits
// until it is narrowed for the destination.
void ownPrewRowH_16s_C1(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::PrewH, 1>(nullptr, w, d, len); }
void ownPrewRowH_16s_C3(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::PrewH, 3>(nullptr, w, d, len); }
void ownPrewRowH_16s_C4(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::PrewH, 4>(nullptr, w, d, len); }
void ownSoblRowH_16s_C1(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::SoblH, 1>(nullptr, w, d, len); }
void ownSoblRowH_16s_C3(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::SoblH, 3>(nullptr, w, d, len); }
void ownSoblRowH_16s_C4(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::SoblH, 4>(nullptr, w, d, len); }

// x and w are offset from one another: x starts at the first ROI pixel, w one pixel to its left.
// The column sum over x[i] is therefore w[i + 1] here, and w[i + C] for C channels.
void ownLaplace3x3Row_8u_C1(const Kvr8u* x, const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Laplace, 1>(x, w, d, len); }
void ownLaplace3x3Row_8u_C3(const Kvr8u* x, const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Laplace, 3>(x, w, d, len); }
void ownLaplace3x3Row_8u_C4(const Kvr8u* x, const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Laplace, 4>(x, w, d, len); }
void ownLaplace3x3Row_16s_C1(const Kvr16s* x, const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Laplace, 1>(x, w, d, len); }
void ownLaplace3x3Row_16s_C3(const Kvr16s* x, const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Laplace, 3>(x, w, d, len); }
void ownLaplace3x3Row_16s_C4(const Kvr16s* x, const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Laplace, 4>(x, w, d, len); }
// Like the Laplace row, this one needs the centre sample beside the plain 1 1 1 column sums, so
// the two kernel families share a signature and a table type.
void ownSharpenRow_8u_C1(const Kvr8u* x, const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Sharpen, 1>(x, w, d, len); }
void ownSharpenRow_8u_C3(const Kvr8u* x, const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Sharpen, 3>(x, w, d, len); }
void ownSharpenRow_8u_C4(const Kvr8u* x, const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Sharpen, 4>(x, w, d, len); }
void ownSharpenRow_16s_C1(const Kvr16s* x, const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Sharpen, 1>(x, w, d, len); }
void ownSharpenRow_16s_C3(const Kvr16s* x, const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Sharpen, 3>(x, w, d, len); }
void ownSharpenRow_16s_C4(const Kvr16s* x, const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Sharpen, 4>(x, w, d, len); }
// The Gauss weights add up to 16, so the largest 8u total is 16 * 255 = 4080 and fits the unsigned
// 16-bit lanes before the division.
void ownGauss3x3Row_8u_C1(const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Gauss, 1>(nullptr, w, d, len); }
void ownGauss3x3Row_8u_C3(const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Gauss, 3>(nullptr, w, d, len); }
void ownGauss3x3Row_8u_C4(const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Gauss, 4>(nullptr, w, d, len); }
// The one- and three-channel 16s forms go through the shared row template; the four-channel form
// is written out separately further down and has its own rounding expression.
void ownGauss3x3Row_16s_C1(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Gauss, 1>(nullptr, w, d, len); }
void ownGauss3x3Row_16s_C3(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Gauss, 3>(nullptr, w, d, len); }
// The input must come from the 1 1 1 column pass, not the 1 2 1 one. Nine 8u samples then total at
// most 9 * 255 = 2295, within 16 bits.
void ownLowpass3x3Row_8u_C1(const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Lowpass, 1>(nullptr, w, d, len); }
void ownLowpass3x3Row_8u_C3(const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Lowpass, 3>(nullptr, w, d, len); }
void ownLowpass3x3Row_8u_C4(const Kvr16u* w, Kvr8u* d, int len) { fixed::row3_8u<Row3::Lowpass, 4>(nullptr, w, d, len); }
void ownLowpass3x3Row_16s_C1(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Lowpass, 1>(nullptr, w, d, len); }
void ownLowpass3x3Row_16s_C3(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Lowpass, 3>(nullptr, w, d, len); }
void ownLowpass3x3Row_16s_C4(const Kvr32s* w, Kvr16s* d, int len) { fixed::row3_16s<Row3::Lowpass, 4>(nullptr, w, d, len); }

// The whole effect comes from the lifetime of the scope object. On x86 the MMX registers overlay
// the x87 stack, so packed code has to release them before x87 code such as the 32f kernels can
// run.
void ownemms() { pk::Scope clear; }

// The scalar 16s Gauss row of the four-channel form: B = w0 + 2 w1 + w2 carries the bias
// 16 * 32768 = 524288, and (B + ((B >> 4) & 1) - 524281) >> 4 is (G + 7 + ((G >> 4) & 1)) >> 4,
// G / 16 half to even, always within 16 bits. It follows the packed column pass, so it clears
// the packed state first.
void ownGauss3x3Row_16s_C4(const Kvr32s* w, Kvr16s* d, int n) {
  ownemms();
  // n counts elements and is a multiple of four. The inner loop stops at the third channel, so the
  // destination alpha keeps its old value. The last group reads up to w[n + 6], inside the two
  // extra pixels of the work row.
  for (int i = 0; i < n; i += 4)
    for (int k = 0; k < 3; ++k) {
      // The biased total is never negative and is at most 16 * 65535 = 1048560, so it cannot
      // overflow 32 bits.
      const int32_t b = w[i + k] + 2 * w[i + k + 4] + w[i + k + 8];
      // 524281 is the bias less 7. Ties show the rule: G = 8 gives b = 524296, an even quotient
      // and 15 >> 4 = 0; G = 24 gives b = 524312, an odd quotient and 32 >> 4 = 2; G = -24 gives
      // -17 >> 4 = -2. The shift must be arithmetic for negative results.
      put(d, size_t(i + k), Kvr16s((b + ((b >> 4) & 1) - 524281) >> 4));
    }
}

// ---- 32f kernels of the dispatchers ------------------------------------------------------------------
// Three-term sums stay on the x87 unit: the first sum is not rounded to single before the
// second, so no single-precision lane gives these bits. The two-term differences are one
// rounding of an exact value, which the shared single rows compute on SSE2 lanes where that
// gives the same bits (common/rows_32f.cpp holds the argument).
namespace {
// The x87 multiply takes its second operand by address, so the factor needs storage rather than a
// literal.
const Kvr32f kNine = 9.0f;
// C is the channel count and so the distance to the next pixel; n counts elements. The left
// neighbour of output i is w[i], because the work row starts one pixel before the ROI.
template <int C, bool Sobel> void sum3_32f(const Kvr32f* w, Kvr32f* d, int n) {
  for (int i = 0; i < n; ++i) {
    x87::ext t = x87::add_m(x87::ld(w + i), w + i + C);
    // The centre is added a second time instead of being doubled first: (a + b) + b and a + 2b can
    // round differently, so the order is part of the result. Columns 1, 2, 3 give 1 + 2 + 2 + 3 =
    // 8.
    if constexpr (Sobel) t = x87::add_m(t, w + i + C);
    // Rounding to single happens at this store, after the last addition.
    x87::stp(d + i, x87::add_m(t, w + i + 2 * C));
  }
}
// Computes nine times the centre less the full 3x3 sum. That sum includes the centre once, so its
// net weight is 8: a centre of 5 among ones gives 45 - 13 = 32, and a flat area gives 0.
template <int C> void laplace_32f(const Kvr32f* x, const Kvr32f* w, Kvr32f* d, int n) {
  for (int i = 0; i < n; ++i) {
    const x87::ext p = x87::mul_m(x87::ld(x + i), &kNine);
    // The product and the sum are both still on the x87 unit when they are subtracted, so neither
    // is rounded to single beforehand.
    x87::stp(d + i, x87::sub(p, x87::add_m(x87::add_m(x87::ld(w + i), w + i + C), w + i + 2 * C)));
  }
}
}  // namespace

// step is in bytes, hence byte_offset instead of element arithmetic. n is the widened length, w +
// 2 pixels, and not the ROI width.
void ownPrewColV_32f(const Kvr32f* src, Kvr32f* work, int n, int step) {
  const Kvr32f* r1 = byte_offset(src, step);
  const Kvr32f* r2 = byte_offset(r1, step);
  // The store rounds the column sum to single, so the row pass starts from rounded values. Keeping
  // extended sums in the work row would change the final bits.
  for (int i = 0; i < n; ++i) x87::stp(work + i, x87::add_m(x87::add_m(x87::ld(src + i), r1 + i), r2 + i));
}
void ownSoblColV_32f(const Kvr32f* src, Kvr32f* work, int n, int step) {
  const Kvr32f* r1 = byte_offset(src, step);
  const Kvr32f* r2 = byte_offset(r1, step);
  // The middle row is added twice, in the order top, middle, middle, bottom; regrouping the terms
  // can change the rounding.
  for (int i = 0; i < n; ++i)
    x87::stp(work + i, x87::add_m(x87::add_m(x87::add_m(x87::ld(src + i), r1 + i), r1 + i), r2 + i));
}
void ownPrewSoblColH_32f(const Kvr32f* src, Kvr32f* work, int n, int step) {
  // The operand order, bottom row first and top row second, fixes the sign of the gradient;
  // swapping them negates it. The step is widened before doubling so that 2 * step cannot overflow
  // an int. The guard keeps an empty row away from the shared kernel.
  if (n > 0) ownsRow_32f_vv<F32::Sub>(byte_offset(src, 2 * ptrdiff_t(step)), src, work, n);
}
// w and w + 2 are the columns left and right of the output pixel; the centre column has weight
// zero and is skipped. As in the horizontal case, the operand order decides the sign.
void ownPrewSoblRowV_32f_C1(const Kvr32f* w, Kvr32f* d, int n) { if (n > 0) ownsRow_32f_vv<F32::Sub>(w, w + 2, d, n); }
// Two pixels of three channels make the offset 6.
void ownPrewSoblRowV_32f_C3(const Kvr32f* w, Kvr32f* d, int n) { if (n > 0) ownsRow_32f_vv<F32::Sub>(w, w + 6, d, n); }
// The input is the row of vertical differences already rounded to single, so a horizontal gradient
// is rounded twice: once per column and once at the final store.
void ownPrewRowH_32f_C1(const Kvr32f* w, Kvr32f* d, int n) { sum3_32f<1, false>(w, d, n); }
void ownPrewRowH_32f_C3(const Kvr32f* w, Kvr32f* d, int n) { sum3_32f<3, false>(w, d, n); }
void ownSoblRowH_32f_C1(const Kvr32f* w, Kvr32f* d, int n) { sum3_32f<1, true>(w, d, n); }
void ownSoblRowH_32f_C3(const Kvr32f* w, Kvr32f* d, int n) { sum3_32f<3, true>(w, d, n); }
void ownLaplace3x3Row_32f_C1(const Kvr32f* x, const Kvr32f* w, Kvr32f* d, int n) { laplace_32f<1>(x, w, d, n); }
void ownLaplace3x3Row_32f_C3(const Kvr32f* x, const Kvr32f* w, Kvr32f* d, int n) { laplace_32f<3>(x, w, d, n); }

// ---- 5x5 kernels ---------------------------------------------------------------------------------------
void ownLaplRow5x5_8u_C1(const Kvr8u* s, void* a, void* b, void* c, int len) {
  // The 8u table slots use void pointers because the Laplace responses are signed and the Gauss
  // ones unsigned, while both must fit one function type. The cast restores the signedness, and
  // the matching column kernel has to read the rows the same way.
  fixed::resp5<false, 1, fixed::Src8u>(s, static_cast<Kvr16s*>(a), static_cast<Kvr16s*>(b), static_cast<Kvr16s*>(c), len);
}
void ownLaplRow5x5_8u_C3(const Kvr8u* s, void* a, void* b, void* c, int len) {
  // s points two pixels left of the ROI, six elements for three channels, while len covers just
  // the ROI. One call turns one source row into its three responses, one for each ring.
  fixed::resp5<false, 3, fixed::Src8u>(s, static_cast<Kvr16s*>(a), static_cast<Kvr16s*>(b), static_cast<Kvr16s*>(c), len);
}
void ownLaplRow5x5_8u_C4(const Kvr8u* s, void* a, void* b, void* c, int len) {
  fixed::resp5<false, 4, fixed::Src8u>(s, static_cast<Kvr16s*>(a), static_cast<Kvr16s*>(b), static_cast<Kvr16s*>(c), len);
}
void ownGaussRow5x5_8u_C1(const Kvr8u* s, void* a, void* b, void* c, int len) {
  // The first template argument selects Gauss. Its responses go through unsigned pointers into the
  // same 16-bit block that holds signed values for Laplace.
  fixed::resp5<true, 1, fixed::Src8u>(s, static_cast<Kvr16u*>(a), static_cast<Kvr16u*>(b), static_cast<Kvr16u*>(c), len);
}
void ownGaussRow5x5_8u_C3(const Kvr8u* s, void* a, void* b, void* c, int len) {
  fixed::resp5<true, 3, fixed::Src8u>(s, static_cast<Kvr16u*>(a), static_cast<Kvr16u*>(b), static_cast<Kvr16u*>(c), len);
}
void ownGaussRow5x5_8u_C4(const Kvr8u* s, void* a, void* b, void* c, int len) {
  fixed::resp5<true, 4, fixed::Src8u>(s, static_cast<Kvr16u*>(a), static_cast<Kvr16u*>(b), static_cast<Kvr16u*>(c), len);
}
// The 16s responses are 32-bit signed for both filters, so these kernels need no void pointers or
// casts.
void ownLaplRow5x5_16s_C1(const Kvr16s* s, Kvr32s* a, Kvr32s* b, Kvr32s* c, int len) { fixed::resp5<false, 1, fixed::Src16s>(s, a, b, c, len); }
void ownLaplRow5x5_16s_C3(const Kvr16s* s, Kvr32s* a, Kvr32s* b, Kvr32s* c, int len) { fixed::resp5<false, 3, fixed::Src16s>(s, a, b, c, len); }
void ownLaplRow5x5_16s_C4(const Kvr16s* s, Kvr32s* a, Kvr32s* b, Kvr32s* c, int len) { fixed::resp5<false, 4, fixed::Src16s>(s, a, b, c, len); }
// a, b and c must be three distinct rows of at least len elements, since a single call fills them
// together. The dispatcher takes them from separate rings.
void ownGaussRow5x5_16s_C1(const Kvr16s* s, Kvr32s* a, Kvr32s* b, Kvr32s* c, int len) { fixed::resp5<true, 1, fixed::Src16s>(s, a, b, c, len); }
void ownGaussRow5x5_16s_C3(const Kvr16s* s, Kvr32s* a, Kvr32s* b, Kvr32s* c, int len) { fixed::resp5<true, 3, fixed::Src16s>(s, a, b, c, len); }
void ownGaussRow5x5_16s_C4(const Kvr16s* s, Kvr32s* a, Kvr32s* b, Kvr32s* c, int len) { fixed::resp5<true, 4, fixed::Src16s>(s, a, b, c, len); }

void ownLaplCol5x5_8u_C1(const void* a0, const void* b0, const void* c, const void* b1, const void* a1, Kvr8u* d, int len) {
  // The rows arrive in order from top to bottom. For output row 0 they are the A response of
  // source row -2, B of -1, C of 0, B of 1 and A of 2.
  fixed::col5_8u<false, 1>(a0, b0, c, b1, a1, d, len);
}
void ownLaplCol5x5_8u_C4(const void* a0, const void* b0, const void* c, const void* b1, const void* a1, Kvr8u* d, int len) {
  // Four channels need their own form because of alpha. One and three channels share the other,
  // since a column pass combines elements at the same index and does not depend on pixel spacing.
  fixed::col5_8u<false, 4>(a0, b0, c, b1, a1, d, len);
}
void ownGaussCol5x5_8u_C1(const void* a0, const void* b0, const void* c, const void* b1, const void* a1, Kvr8u* d, int len) {
  // This must be paired with the Gauss row kernels: the rows come in as untyped memory, so a
  // mismatch with Laplace would compile and misread the sign.
  fixed::col5_8u<true, 1>(a0, b0, c, b1, a1, d, len);
}
void ownGaussCol5x5_8u_C4(const void* a0, const void* b0, const void* c, const void* b1, const void* a1, Kvr8u* d, int len) {
  fixed::col5_8u<true, 4>(a0, b0, c, b1, a1, d, len);
}
void ownLaplCol5x5_16s_C1(const Kvr32s* a0, const Kvr32s* b0, const Kvr32s* c, const Kvr32s* b1, const Kvr32s* a1, Kvr16s* d, int len) {
  // Typed parameters let the compiler check the element width here, unlike the 8u forms; the
  // pairing of Laplace rows with Laplace columns still rests on the table index.
  fixed::col5_16s<false, 1>(a0, b0, c, b1, a1, d, len);
}
void ownLaplCol5x5_16s_C4(const Kvr32s* a0, const Kvr32s* b0, const Kvr32s* c, const Kvr32s* b1, const Kvr32s* a1, Kvr16s* d, int len) {
  fixed::col5_16s<false, 4>(a0, b0, c, b1, a1, d, len);
}
void ownGaussCol5x5_16s_C1(const Kvr32s* a0, const Kvr32s* b0, const Kvr32s* c, const Kvr32s* b1, const Kvr32s* a1, Kvr16s* d, int len) {
  fixed::col5_16s<true, 1>(a0, b0, c, b1, a1, d, len);
}
void ownGaussCol5x5_16s_C4(const Kvr32s* a0, const Kvr32s* b0, const Kvr32s* c, const Kvr32s* b1, const Kvr32s* a1, Kvr16s* d, int len) {
  fixed::col5_16s<true, 4>(a0, b0, c, b1, a1, d, len);
}

// Fills the sums from nothing, so it has to run once before the running update. s is row -2, pixel
// -2, and five 8u samples total at most 5 * 255 = 1275.
void ownHipass5x5Frs_8u(const Kvr8u* s, Kvr16u* sums, int len, int step) { fixed::sums5<true, fixed::Src8u>(s, sums, len, step); }
void ownHipass5x5Frs_16s(const Kvr16s* s, Kvr32s* sums, int len, int step) { fixed::sums5<true, fixed::Src16s>(s, sums, len, step); }
// Moves the sums down one row: the row at s leaves and the row five steps below enters. From rows
// -2..2, s at row -2 gives rows -1..3. Running it after the last output row would read a third row
// below the ROI, beyond the two-row border.
void ownHipass5x5Row_8u(const Kvr8u* s, Kvr16u* sums, int len, int step) { fixed::sums5<false, fixed::Src8u>(s, sums, len, step); }
void ownHipass5x5Row_16s(const Kvr16s* s, Kvr32s* sums, int len, int step) { fixed::sums5<false, fixed::Src16s>(s, sums, len, step); }
// Combines sums horizontally, despite its name. The five sums around a pixel cover the 5x5 window,
// at most 25 * 255 = 6375 for 8u. sums starts two pixels left of x, so the centre column of x[i]
// is sums[i + 2] with one channel.
void ownHipass5x5Col_8u_C1(const Kvr8u* x, const Kvr16u* sums, Kvr8u* d, int len) { fixed::out5_8u<true, 1>(x, sums, d, len); }
void ownHipass5x5Col_8u_C3(const Kvr8u* x, const Kvr16u* sums, Kvr8u* d, int len) { fixed::out5_8u<true, 3>(x, sums, d, len); }
void ownHipass5x5Col_8u_C4(const Kvr8u* x, const Kvr16u* sums, Kvr8u* d, int len) { fixed::out5_8u<true, 4>(x, sums, d, len); }
void ownHipass5x5Col_16s_C1(const Kvr16s* x, const Kvr32s* sums, Kvr16s* d, int len) { fixed::out5_16s<true, 1>(x, sums, d, len); }
void ownHipass5x5Col_16s_C3(const Kvr16s* x, const Kvr32s* sums, Kvr16s* d, int len) { fixed::out5_16s<true, 3>(x, sums, d, len); }
void ownHipass5x5Col_16s_C4(const Kvr16s* x, const Kvr32s* sums, Kvr16s* d, int len) { fixed::out5_16s<true, 4>(x, sums, d, len); }
// Lowpass needs no centre sample, and the dispatcher drops it before the call. The column sums are
// the very ones Hipass uses, built by the same two passes.
void ownLowpass5x5Col_8u_C1(const Kvr16u* sums, Kvr8u* d, int len) { fixed::out5_8u<false, 1>(nullptr, sums, d, len); }
void ownLowpass5x5Col_8u_C3(const Kvr16u* sums, Kvr8u* d, int len) { fixed::out5_8u<false, 3>(nullptr, sums, d, len); }
void ownLowpass5x5Col_8u_C4(const Kvr16u* sums, Kvr8u* d, int len) { fixed::out5_8u<false, 4>(nullptr, sums, d, len); }
void ownLowpass5x5Col_16s_C1(const Kvr32s* sums, Kvr16s* d, int len) { fixed::out5_16s<false, 1>(nullptr, sums, d, len); }
void ownLowpass5x5Col_16s_C3(const Kvr32s* sums, Kvr16s* d, int len) { fixed::out5_16s<false, 3>(nullptr, sums, d, len); }
void ownLowpass5x5Col_16s_C4(const Kvr32s* sums, Kvr16s* d, int len) { fixed::out5_16s<false, 4>(nullptr, sums, d, len); }

// ---- the tables ---------------------------------------------------------------------------------------
const ColVTab ownColVTab = {
    {ownPrewColV_8u, ownSoblColV_8u}, {ownPrewColV_16s, ownSoblColV_16s}, {ownPrewColV_32f, ownSoblColV_32f}};
// Indexed by channel count less one. Slot 1 repeats the one-channel kernel to keep the index
// direct; the documented counts 1, 3 and 4 do not select it. The null marks 32f with four
// channels, which callers must not request.
const PrewSoblRowVTab ownPrewSoblRowVTab = {
    {ownPrewSoblRowV_8u_C1, ownPrewSoblRowV_8u_C1, ownPrewSoblRowV_8u_C3, ownPrewSoblRowV_8u_C4},
    {ownPrewSoblRowV_16s_C1, ownPrewSoblRowV_16s_C1, ownPrewSoblRowV_16s_C3, ownPrewSoblRowV_16s_C4},
    {ownPrewSoblRowV_32f_C1, ownPrewSoblRowV_32f_C1, ownPrewSoblRowV_32f_C3, nullptr}};
// No kind or channel index is needed: the difference is the same for Prewitt and Sobel and works
// on single elements.
const PrewSoblColHTab ownPrewSoblColHTab = {ownPrewSoblColH_8u, ownPrewSoblColH_16s, ownPrewSoblColH_32f};
// Indexed by kind, then by channel count less one: Sobel with three channels is [1][2].
const RowHTab ownRowHTab = {
    {{ownPrewRowH_8u_C1, ownPrewRowH_8u_C1, ownPrewRowH_8u_C3, ownPrewRowH_8u_C4},
     {ownSoblRowH_8u_C1, ownSoblRowH_8u_C1, ownSoblRowH_8u_C3, ownSoblRowH_8u_C4}},
    {{ownPrewRowH_16s_C1, ownPrewRowH_16s_C1, ownPrewRowH_16s_C3, ownPrewRowH_16s_C4},
     {ownSoblRowH_16s_C1, ownSoblRowH_16s_C1, ownSoblRowH_16s_C3, ownSoblRowH_16s_C4}},
    {{ownPrewRowH_32f_C1, ownPrewRowH_32f_C1, ownPrewRowH_32f_C3, nullptr},
     {ownSoblRowH_32f_C1, ownSoblRowH_32f_C1, ownSoblRowH_32f_C3, nullptr}}};
// The table type matters as well as the contents: sum_rows passes the centre row to kernels of a
// CentreRowTab and leaves it out for a SumRowTab.
const CentreRowTab ownLaplace3x3RowTab = {
    {ownLaplace3x3Row_8u_C1, ownLaplace3x3Row_8u_C1, ownLaplace3x3Row_8u_C3, ownLaplace3x3Row_8u_C4},
    {ownLaplace3x3Row_16s_C1, ownLaplace3x3Row_16s_C1, ownLaplace3x3Row_16s_C3, ownLaplace3x3Row_16s_C4},
    {ownLaplace3x3Row_32f_C1, ownLaplace3x3Row_32f_C1, ownLaplace3x3Row_32f_C3, nullptr}};
// Has no 32f kernels. The Gauss dispatcher turns type code 2 away before a table is consulted.
const SumRowTab ownGauss3x3RowTab = {
    {ownGauss3x3Row_8u_C1, ownGauss3x3Row_8u_C1, ownGauss3x3Row_8u_C3, ownGauss3x3Row_8u_C4},
    {ownGauss3x3Row_16s_C1, ownGauss3x3Row_16s_C1, ownGauss3x3Row_16s_C3, ownGauss3x3Row_16s_C4}};
// Sharing a type with Laplace brings a 32f row along, filled with nulls; the Sharpen dispatcher
// rejects that type code first.
const CentreRowTab ownSharpenRowTab = {
    {ownSharpenRow_8u_C1, ownSharpenRow_8u_C1, ownSharpenRow_8u_C3, ownSharpenRow_8u_C4},
    {ownSharpenRow_16s_C1, ownSharpenRow_16s_C1, ownSharpenRow_16s_C3, ownSharpenRow_16s_C4},
    {nullptr, nullptr, nullptr, nullptr}};
const SumRowTab ownLowpass3x3RowTab = {
    {ownLowpass3x3Row_8u_C1, ownLowpass3x3Row_8u_C1, ownLowpass3x3Row_8u_C3, ownLowpass3x3Row_8u_C4},
    {ownLowpass3x3Row_16s_C1, ownLowpass3x3Row_16s_C1, ownLowpass3x3Row_16s_C3, ownLowpass3x3Row_16s_C4}};
// Laplace is kind 0 and Gauss kind 1. The order must match the column table below, as one kind
// value indexes both.
const Row5x5Tab ownRow5x5Tab = {
    {{ownLaplRow5x5_8u_C1, ownLaplRow5x5_8u_C1, ownLaplRow5x5_8u_C3, ownLaplRow5x5_8u_C4},
     {ownGaussRow5x5_8u_C1, ownGaussRow5x5_8u_C1, ownGaussRow5x5_8u_C3, ownGaussRow5x5_8u_C4}},
    {{ownLaplRow5x5_16s_C1, ownLaplRow5x5_16s_C1, ownLaplRow5x5_16s_C3, ownLaplRow5x5_16s_C4},
     {ownGaussRow5x5_16s_C1, ownGaussRow5x5_16s_C1, ownGaussRow5x5_16s_C3, ownGaussRow5x5_16s_C4}}};
// The last index is 1 for four channels and 0 otherwise, not the channel count less one.
const Col5x5Tab ownCol5x5Tab = {
    {{ownLaplCol5x5_8u_C1, ownLaplCol5x5_8u_C4}, {ownGaussCol5x5_8u_C1, ownGaussCol5x5_8u_C4}},
    {{ownLaplCol5x5_16s_C1, ownLaplCol5x5_16s_C4}, {ownGaussCol5x5_16s_C1, ownGaussCol5x5_16s_C4}}};
// Has the same type as the running-update table, so exchanging the two would compile, yet the
// update would then start from sums that had not been filled.
const Hipass5x5SumsTab ownHipass5x5FrsTab = {ownHipass5x5Frs_8u, ownHipass5x5Frs_16s};
const Hipass5x5SumsTab ownHipass5x5RowTab = {ownHipass5x5Row_8u, ownHipass5x5Row_16s};
const Hipass5x5ColTab ownHipass5x5ColTab = {
    {ownHipass5x5Col_8u_C1, ownHipass5x5Col_8u_C1, ownHipass5x5Col_8u_C3, ownHipass5x5Col_8u_C4},
    {ownHipass5x5Col_16s_C1, ownHipass5x5Col_16s_C1, ownHipass5x5Col_16s_C3, ownHipass5x5Col_16s_C4}};
// These kernels take no centre pointer, so their table type differs from the Hipass one and the
// dispatcher wraps them to fit the shared loop.
const Lowpass5x5ColTab ownLowpass5x5ColTab = {
    {ownLowpass5x5Col_8u_C1, ownLowpass5x5Col_8u_C1, ownLowpass5x5Col_8u_C3, ownLowpass5x5Col_8u_C4},
    {ownLowpass5x5Col_16s_C1, ownLowpass5x5Col_16s_C1, ownLowpass5x5Col_16s_C3, ownLowpass5x5Col_16s_C4}};

}  // namespace kvr
