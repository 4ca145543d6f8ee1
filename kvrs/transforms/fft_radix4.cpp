// kvrs/transforms/fft_radix4.cpp: fixed-length FFT kernels of 1, 2, 4 and 8 points, the bit-reversal family,
// the radix-4 passes of 4 to 1024 points, and the vector helpers shared with the DFT and DCT.
#include <cstring>

#include "kvrs/transforms/fft_record.h"
#include "kvrs/transforms/fft_butterflies.h"
#include "common/x87.h"

namespace kvr {

using fft::CInter;
using fft::CSplit;
using fft::Inter;
using fft::Split;

namespace {

// ---- fixed-length complex kernels -------------------------------------------------------------
// Each kernel loads every input before it stores, so the destination may be the source. The
// scaled forms multiply the partial sums of the first combining step by the scale.
template <bool Scaled, class S, class D> void fix1(S s, D d, ext sc) {
  ext r = s.re(0), i = s.im(0);
  if (Scaled) r *= sc, i *= sc;
  d.set(0, r, i);
}

// The sole twiddle at two points is -1, which is its own conjugate, so there is no direction flag
// and the forward and inverse tables share this kernel.
template <bool Scaled, class S, class D> void fix2(S s, D d, ext sc) {
  const ext x0r = s.re(0), x0i = s.im(0), x1r = s.re(1), x1i = s.im(1);
  ext ar = x0r + x1r, ai = x0i + x1i, br = x0r - x1r, bi = x0i - x1i;
  if (Scaled) ar *= sc, ai *= sc, br *= sc, bi *= sc;
  d.set(0, ar, ai);
  d.set(1, br, bi);
}

// 4-point DFT of (x0, x1, x2, x3) in extended precision into X[0..3].
template <bool Inv, bool Scaled>
void dft4(const ext* xr, const ext* xi, ext sc, ext* Xr, ext* Xi) {
  // a and b are the sum and difference of x0 and x2, c and d those of x1 and x3. For the real
  // input (1, 2, 3, 4), a = 4, b = -2, c = 6, d = -2, so X0 = 10, X2 = -2 and the forward X1 = b -
  // i*d = -2 + 2i.
  ext ar = xr[0] + xr[2], ai = xi[0] + xi[2], br = xr[0] - xr[2], bi = xi[0] - xi[2];
  ext cr = xr[1] + xr[3], ci = xi[1] + xi[3], dr = xr[1] - xr[3], di = xi[1] - xi[3];
  // Scaling here makes each output a sum of two terms already scaled. Moving the factor to the
  // outputs would be equal in exact arithmetic but could round to other bits.
  if (Scaled) ar *= sc, ai *= sc, br *= sc, bi *= sc, cr *= sc, ci *= sc, dr *= sc, di *= sc;
  Xr[0] = ar + cr, Xi[0] = ai + ci;
  Xr[2] = ar - cr, Xi[2] = ai - ci;
  // Conjugating the twiddle i exchanges outputs 1 and 3; outputs 0 and 2 use no i and are shared
  // by both directions.
  if (!Inv) {
    Xr[1] = br + di, Xi[1] = bi - dr;  // b - i*d
    Xr[3] = br - di, Xi[3] = bi + dr;
  } else {
    Xr[1] = br - di, Xi[1] = bi + dr;
    Xr[3] = br + di, Xi[3] = bi - dr;
  }
}

template <bool Inv, bool Scaled, class S, class D> void fix4(S s, D d, ext sc) {
  ext xr[4], xi[4], Xr[4], Xi[4];
  for (int k = 0; k < 4; ++k) xr[k] = s.re(k), xi[k] = s.im(k);
  dft4<Inv, Scaled>(xr, xi, sc, Xr, Xi);
  for (int k = 0; k < 4; ++k) d.set(k, Xr[k], Xi[k]);
}

// 8 points: 4-point transforms of the even and the odd samples, combined with the twiddles
// 1, (c, -c), -i, (-c, -c) (conjugated for the inverse), c = sqrt(1/2) as the float 0.70710677.
template <bool Inv, bool Scaled, class S, class D> void fix8(S s, D d, ext sc) {
  // Keep the f suffix: a double literal would widen a different value into c and could change the
  // low bits of outputs 1, 3, 5 and 7.
  const ext c = 0.70710677f;
  ext er[4], ei[4], orr[4], oi[4], Er[4], Ei[4], Or[4], Oi[4];
  for (int k = 0; k < 4; ++k) {
    er[k] = s.re(2 * k), ei[k] = s.im(2 * k);
    orr[k] = s.re(2 * k + 1), oi[k] = s.im(2 * k + 1);
  }
  // Both halves take the scale inside dft4, so every term of the final sums carries it exactly
  // once; the combining loop must not apply it again.
  dft4<Inv, Scaled>(er, ei, sc, Er, Ei);
  dft4<Inv, Scaled>(orr, oi, sc, Or, Oi);
  ext tr[4], ti[4];  // w^k * O[k]
  tr[0] = Or[0], ti[0] = Oi[0];
  if (!Inv) {
    // (c - i*c)(r + i*m) is c(r + m) + i*c(m - r): adding first leaves one multiplication for each
    // part. Outputs 2 need none, since a factor of -i or i just swaps the parts and flips one
    // sign.
    tr[1] = c * (Or[1] + Oi[1]), ti[1] = c * (Oi[1] - Or[1]);
    tr[2] = Oi[2], ti[2] = -Or[2];
    tr[3] = c * (Oi[3] - Or[3]), ti[3] = -(c * (Or[3] + Oi[3]));
  } else {
    tr[1] = c * (Or[1] - Oi[1]), ti[1] = c * (Or[1] + Oi[1]);
    tr[2] = -Oi[2], ti[2] = Or[2];
    tr[3] = -(c * (Or[3] + Oi[3])), ti[3] = c * (Or[3] - Oi[3]);
  }
  // w^(k+4) = -w^k, so one product serves both outputs k and k + 4.
  for (int k = 0; k < 4; ++k) {
    d.set(k, Er[k] + tr[k], Ei[k] + ti[k]);
    d.set(k + 4, Er[k] - tr[k], Ei[k] - ti[k]);
  }
}

// Entry points of the dispatch tables.
template <void (*K)(CInter, Inter, ext)> void c_plain(const Kvr32fc* s, Kvr32fc* d) {
  // The 1 just fills the parameter: kernels instantiated with Scaled false never use sc.
  K(CInter{&s->re}, Inter{&d->re}, 1);
}
template <void (*K)(CInter, Inter, ext)> void c_scaled(const Kvr32fc* s, Kvr32fc* d, float sc) {
  K(CInter{&s->re}, Inter{&d->re}, sc);
}
template <void (*K)(CSplit, Split, ext)>
void s_plain(const float* sr, const float* si, float* dr, float* di) {
  // Only the accessor types differ from the interleaved entries, so separate re and im arrays go
  // through the same arithmetic in the same order.
  K(CSplit{sr, si}, Split{dr, di}, 1);
}
template <void (*K)(CSplit, Split, ext)>
void s_scaled(const float* sr, const float* si, float* dr, float* di, float sc) {
  K(CSplit{sr, si}, Split{dr, di}, sc);
}

// ---- fixed-length real kernels (Perm layout) --------------------------------------------------
template <bool Scaled> void rfwd1(const float* s, float* d, ext sc) {
  ext v = s[0];
  if (Scaled) v *= sc;
  x87::stp(&d[0], v);
}
// Sum and difference, in that order, are R0 and R1. Applied twice they give 2*x0 and 2*x1, so the
// inverse tables use this kernel too.
template <bool Scaled> void rfwd2(const float* s, float* d, ext sc) {
  const ext x0 = s[0], x1 = s[1];
  ext a = x0 + x1, b = x0 - x1;
  if (Scaled) a *= sc, b *= sc;
  x87::stp(&d[0], a), x87::stp(&d[1], b);
}
// The outputs are R0, R2, Re X1, Im X1. X1 = (x0 - x2) - i(x1 - x3), which is why f is x3 - x1.
// The input (1, 2, 3, 4) gives 10, -2, -2, 2.
template <bool Scaled> void rfwd4(const float* s, float* d, ext sc) {
  const ext x0 = s[0], x1 = s[1], x2 = s[2], x3 = s[3];
  ext a = x0 + x2, b = x1 + x3, e = x0 - x2, f = x3 - x1;
  if (Scaled) a *= sc, b *= sc, e *= sc, f *= sc;
  x87::stp(&d[0], a + b), x87::stp(&d[1], a - b), x87::stp(&d[2], e), x87::stp(&d[3], f);
}
// 8 real points: the 4-point sums of the even and the odd samples, combined with 0.70710677.
template <bool Scaled> void rfwd8(const float* s, float* d, ext sc) {
  const ext c = 0.70710677f;
  ext x[8];
  for (int k = 0; k < 8; ++k) x[k] = s[k];
  // er + i*ei is bin 1 of the even samples' 4-point transform, and orr + i*oi below is bin 1 of
  // the odd samples'; ea, eb, oa and ob lead to the real bins 0 and 2.
  ext ea = x[0] + x[4], eb = x[2] + x[6], er = x[0] - x[4], ei = x[6] - x[2];
  ext oa = x[1] + x[5], ob = x[3] + x[7], orr = x[1] - x[5], oi = x[7] - x[3];
  if (Scaled) ea *= sc, eb *= sc, er *= sc, ei *= sc, oa *= sc, ob *= sc, orr *= sc, oi *= sc;
  const ext E0 = ea + eb, E2 = ea - eb, O0 = oa + ob, O2 = oa - ob;
  // p + i*m is the odd bin 1 times the twiddle c(1 - i).
  const ext p = c * (orr + oi), m = c * (oi - orr);
  x87::stp(&d[0], E0 + O0);
  x87::stp(&d[1], E0 - O0);
  x87::stp(&d[2], er + p), x87::stp(&d[3], ei + m);
  x87::stp(&d[4], E2), x87::stp(&d[5], -O2);
  // X3 is the conjugate of X5 = E1 - w*O1, hence er - p and the reversed difference m - ei. A lone
  // 1 in x[1] gives p = c and m = -c, so the eight words are 1, -1, c, -c, 0, -1, -c, -c.
  x87::stp(&d[6], er - p), x87::stp(&d[7], m - ei);
}
template <bool Scaled> void rinv4(const float* s, float* d, ext sc) {
  const ext R0 = s[0], R2 = s[1], Xr = s[2], Xi = s[3];
  // X3 is the conjugate of X1, so the pair adds twice a real part to each output. There is no
  // division by 4: the words 10, -2, -2, 2 come back as 4, 8, 12, 16, and any normalisation must
  // come through sc.
  ext a = R0 + R2, b = R0 - R2, e = 2 * Xr, f = 2 * Xi;
  if (Scaled) a *= sc, b *= sc, e *= sc, f *= sc;
  x87::stp(&d[0], a + e), x87::stp(&d[1], b - f), x87::stp(&d[2], a - e), x87::stp(&d[3], b + f);
}
// 8 real points from Perm: the even outputs are the 4-point inverse of X[k] + X[k + 4], the odd
// ones of (X[k] - X[k + 4]) w^k; the factor 2 cos(pi/4) is the float 1.4142135.
template <bool Scaled> void rinv8(const float* s, float* d, ext sc) {
  const ext k2 = 1.4142135f;
  ext v[8];
  // The whole spectrum is copied first because rinv in fft_real.cpp passes pDst as both input and
  // output for the Pack and CCS layouts.
  for (int k = 0; k < 8; ++k) v[k] = s[k];
  const ext R0 = v[0], R4 = v[1], X1r = v[2], X1i = v[3], X2r = v[4], X2i = v[5], X3r = v[6], X3i = v[7];
  // X5, X6 and X7 are the conjugates of X3, X2 and X1. So X1 + X5 is (X1r + X3r, X1i - X3i), and
  // X2 + X6 is 2*X2r. G1 is doubled because its own conjugate, bin 3 of the half-size transform,
  // is folded into it.
  ext G0 = R0 + R4, G2 = 2 * X2r, G1r = 2 * (X1r + X3r), G1i = 2 * (X1i - X3i);
  const ext Dr = X1r - X3r, Di = X1i + X3i;
  // H1 is (X1 - X5) times c(1 + i), doubled for its conjugate like G1, so 2c becomes k2. H2 is (X2
  // - X6) times i, which is the real number -2*X2i.
  ext H0 = R0 - R4, H2 = -2 * X2i, H1r = k2 * (Dr - Di), H1i = k2 * (Dr + Di);
  if (Scaled) G0 *= sc, G2 *= sc, G1r *= sc, G1i *= sc, H0 *= sc, H2 *= sc, H1r *= sc, H1i *= sc;
  const ext ga = G0 + G2, gb = G0 - G2, ha = H0 + H2, hb = H0 - H2;
  x87::stp(&d[0], ga + G1r), x87::stp(&d[2], gb - G1i), x87::stp(&d[4], ga - G1r), x87::stp(&d[6], gb + G1i);
  x87::stp(&d[1], ha + H1r), x87::stp(&d[3], hb - H1i), x87::stp(&d[5], ha - H1r), x87::stp(&d[7], hb + H1i);
}
template <void (*K)(const float*, float*, ext)> void r_plain(const float* s, float* d) { K(s, d, 1); }
template <void (*K)(const float*, float*, ext)> void r_scaled(const float* s, float* d, float sc) {
  K(s, d, sc);
}

// ---- bit reversal -------------------------------------------------------------------------
// Element moves are integer copies of the element's bytes: the permutation has no numerical
// effect, and a NaN's payload survives it.
struct W16 {
  // Built from 32-bit words, the element needs no more than their alignment, whatever type the
  // buffer really holds.
  uint32_t w[4];
};
struct W8 {
  uint32_t w[2];
};

// (h, i, e) -> (e, rev(i), h): each list word 4i names the element offset 2i.
template <class E> void bitrev_inplace(E* d, idx N, const int32_t* list) {
  // One and two points are already in bit-reversed order, so the list is not read for them.
  if (N < 4) return;
  const idx h = N / 2;
  const int32_t* w = list;
  // The list holds pairs of distinct middle indices up to a 0, then the self-reversed ones up to a
  // second 0. For N = 16 it can be 4, 8, 0, 12, 0: the pair 4, 8 gives i = 2, j = 4 and swaps 2
  // with 4, 3 with 12, 10 with 5 and 11 with 13.
  for (; *w != 0; w += 2) {
    const idx i = w[0] >> 1, j = w[1] >> 1;
    E t;
    t = d[i], d[i] = d[j], d[j] = t;
    t = d[i + 1], d[i + 1] = d[h + j], d[h + j] = t;
    t = d[h + i], d[h + i] = d[j + 1], d[j + 1] = t;
    t = d[h + i + 1], d[h + i + 1] = d[h + j + 1], d[h + j + 1] = t;
  }
  // The 0 that ended the pairs is itself the entry for middle index 0, so the body must run before
  // the test. Just the elements whose top and bottom bits differ move: with N = 16, entry 0 swaps
  // 1 with 8, and entry 12 swaps 7 with 14.
  do {  // self-reversed middle indices, starting with index 0
    const idx i = *w >> 1;
    const E t = d[i + 1];
    d[i + 1] = d[h + i], d[h + i] = t;
  } while (*++w != 0);
}

template <class E> void bitrev_copy(const E* s, E* d, idx N, const int32_t* list) {
  // The list is not read below 8 points. The two ends stay in place, for N = 1 as the same
  // element, and N = 4 also exchanges elements 1 and 2.
  if (N < 8) {
    d[0] = s[0], d[N - 1] = s[N - 1];
    if (N == 4) d[2] = s[1], d[1] = s[2];
    return;
  }
  const idx h = N / 2;
  const int32_t* w = list;
  for (; *w != 0; w += 2) {
    const idx i = w[0] >> 1, j = w[1] >> 1;
    // d[i] is stored before s[i] is read on the next line, so source and destination must not
    // overlap; rfwd in fft_real.cpp calls the in-place form when they are equal.
    d[i] = s[j], d[i + 1] = s[h + j], d[h + i] = s[j + 1], d[h + i + 1] = s[h + j + 1];
    d[j] = s[i], d[j + 1] = s[h + i], d[h + j] = s[i + 1], d[h + j + 1] = s[h + i + 1];
  }
  // Self-reversed entries still need all four elements written, as dst starts with none of them.
  // For N = 8 the list 0, 4, 0 has no pairs, and this loop does the whole copy.
  do {
    const idx i = *w >> 1;
    d[i] = s[i], d[h + i + 1] = s[h + i + 1], d[i + 1] = s[h + i], d[h + i] = s[i + 1];
  } while (*++w != 0);
}

}  // namespace

// ---- dispatch tables of the fixed-length kernels, indexed by order 0..3 ------------------------
const FixCS kvrs_tabFixFwdScaled_32fc[4] = {c_scaled<fix1<true>>, c_scaled<fix2<true>>,
                                            c_scaled<fix4<false, true>>, c_scaled<fix8<false, true>>};
const FixC kvrs_tabFixFwd_32fc[4] = {c_plain<fix1<false>>, c_plain<fix2<false>>, c_plain<fix4<false, false>>,
                                     c_plain<fix8<false, false>>};
// Orders 0 and 1 repeat the forward entries; direction matters from order 2 on.
const FixCS kvrs_tabFixInvScaled_32fc[4] = {c_scaled<fix1<true>>, c_scaled<fix2<true>>,
                                            c_scaled<fix4<true, true>>, c_scaled<fix8<true, true>>};
const FixC kvrs_tabFixInv_32fc[4] = {c_plain<fix1<false>>, c_plain<fix2<false>>, c_plain<fix4<true, false>>,
                                     c_plain<fix8<true, false>>};
const FixSS kvrs_tabFixFwdScaled_32f[4] = {s_scaled<fix1<true>>, s_scaled<fix2<true>>,
                                           s_scaled<fix4<false, true>>, s_scaled<fix8<false, true>>};
const FixS kvrs_tabFixFwd_32f[4] = {s_plain<fix1<false>>, s_plain<fix2<false>>, s_plain<fix4<false, false>>,
                                    s_plain<fix8<false, false>>};
const FixSS kvrs_tabFixInvScaled_32f[4] = {s_scaled<fix1<true>>, s_scaled<fix2<true>>,
                                           s_scaled<fix4<true, true>>, s_scaled<fix8<true, true>>};
const FixS kvrs_tabFixInv_32f[4] = {s_plain<fix1<false>>, s_plain<fix2<false>>, s_plain<fix4<true, false>>,
                                    s_plain<fix8<true, false>>};
// The index is the transform's order and is not checked here: rfwd uses these real tables for
// orders up to 3, choosing the scaled one by the record's fwdScaled flag.
const FixRS kvrs_tabFixFwdScaled_R_32f[4] = {r_scaled<rfwd1<true>>, r_scaled<rfwd2<true>>,
                                             r_scaled<rfwd4<true>>, r_scaled<rfwd8<true>>};
const FixR kvrs_tabFixFwd_R_32f[4] = {r_plain<rfwd1<false>>, r_plain<rfwd2<false>>, r_plain<rfwd4<false>>,
                                      r_plain<rfwd8<false>>};
// The one- and two-point entries are the forward kernels, which undo themselves up to the factor
// N.
const FixRS kvrs_tabFixInvScaled_R_32f[4] = {r_scaled<rfwd1<true>>, r_scaled<rfwd2<true>>,
                                             r_scaled<rinv4<true>>, r_scaled<rinv8<true>>};
const FixR kvrs_tabFixInv_R_32f[4] = {r_plain<rfwd1<false>>, r_plain<rfwd2<false>>, r_plain<rinv4<false>>,
                                      r_plain<rinv8<false>>};

// ---- the bit-reversal family --------------------------------------------------------------
void kvrs_BitRev1_4(void* data, int N, const int32_t* list) {
  bitrev_inplace(static_cast<uint32_t*>(data), N, list);
}
void kvrs_BitRev1_8(void* data, int N, const int32_t* list) { bitrev_inplace(static_cast<W8*>(data), N, list); }
void kvrs_BitRev1_16(void* data, int N, const int32_t* list) {
  bitrev_inplace(static_cast<W16*>(data), N, list);
}
// One element is a whole complex number, so its re and im travel together; N counts complexes, not
// floats.
void kvrs_BitRev1_C(Kvr32fc* data, int N, const int32_t* list) {
  bitrev_inplace(reinterpret_cast<W8*>(data), N, list);
}
void kvrs_BitRev1_D(double* data, int N, const int32_t* list) {
  bitrev_inplace(reinterpret_cast<W8*>(data), N, list);
}
void kvrs_BitRev1_Z(Kvr64fc* data, int N, const int32_t* list) {
  bitrev_inplace(reinterpret_cast<W16*>(data), N, list);
}
void kvrs_BitRev2_4(const void* src, void* dst, int N, const int32_t* list) {
  bitrev_copy(static_cast<const uint32_t*>(src), static_cast<uint32_t*>(dst), N, list);
}
void kvrs_BitRev2_8(const void* src, void* dst, int N, const int32_t* list) {
  bitrev_copy(static_cast<const W8*>(src), static_cast<W8*>(dst), N, list);
}
void kvrs_BitRev2_16(const void* src, void* dst, int N, const int32_t* list) {
  bitrev_copy(static_cast<const W16*>(src), static_cast<W16*>(dst), N, list);
}
// The floats are moved as 32-bit integers, so no floating-point load can alter a signalling NaN.
void kvrs_BitRev2_S(const float* src, float* dst, int N, const int32_t* list) {
  bitrev_copy(reinterpret_cast<const uint32_t*>(src), reinterpret_cast<uint32_t*>(dst), N, list);
}
void kvrs_BitRev2_C(const Kvr32fc* src, Kvr32fc* dst, int N, const int32_t* list) {
  bitrev_copy(reinterpret_cast<const W8*>(src), reinterpret_cast<W8*>(dst), N, list);
}
void kvrs_BitRev2_D(const double* src, double* dst, int N, const int32_t* list) {
  bitrev_copy(reinterpret_cast<const W8*>(src), reinterpret_cast<W8*>(dst), N, list);
}
void kvrs_BitRev2_Z(const Kvr64fc* src, Kvr64fc* dst, int N, const int32_t* list) {
  bitrev_copy(reinterpret_cast<const W16*>(src), reinterpret_cast<W16*>(dst), N, list);
}

// ---- radix-4 passes -------------------------------------------------------------------------
void kvrs_cRadix4Fwd_32fc(Kvr32fc* data, int N, const float* table) {
  // The real transforms call this after bit reversal, and for at most 2^10 complexes; longer ones
  // take the large FFT. The scale is a separate step afterwards, through kvrs_rbMpy1_32f.
  fft::radix4<false>(Inter{&data->re}, N, table);
}
void kvrs_cRadix4Inv_32fc(Kvr32fc* data, int N, const float* table) {
  fft::radix4<true>(Inter{&data->re}, N, table);
}
void kvrs_crRadix4Fwd_32f(float* re, float* im, int N, const float* table) {
  fft::radix4<false>(Split{re, im}, N, table);
}
void kvrs_crRadix4Inv_32f(float* re, float* im, int N, const float* table) {
  fft::radix4<true>(Split{re, im}, N, table);
}

#if KVR_SSE2
void kvrs_cRadix4_32fc_Wide(Kvr32fc* data, int N, const float* table, bool inv) {
  // The run-time flag picks an instantiation once, so the passes themselves carry no direction
  // test.
  inv ? fft::radix4_wide<true>(fft::WInter{&data->re}, N, table) : fft::radix4_wide<false>(fft::WInter{&data->re}, N, table);
}
void kvrs_crRadix4_32f_Wide(float* re, float* im, int N, const float* table, bool inv) {
  inv ? fft::radix4_wide<true>(fft::WSplit{re, im}, N, table) : fft::radix4_wide<false>(fft::WSplit{re, im}, N, table);
}
// len counts floats: the real transforms pass 2*M for M complexes.
void kvrs_rbMpy1_32f_Wide(float factor, float* data, idx len) { fft::scale_floats_wide(data, len, factor); }
#endif  // KVR_SSE2

// ---- vector helpers ---------------------------------------------------------------------------
void kvrs_rbMpy1_32f(float factor, float* data, idx len) {
  const ext f = factor;
  // The multiplication is done in extended precision, and the result is narrowed to float at the
  // store. A len of zero or less leaves data untouched.
  for (idx k = 0; k < len; ++k) x87::stp(&data[k], f * ext(data[k]));
}

void kvrs_cbMpy3_32fc(const Kvr32fc* a, const Kvr32fc* b, Kvr32fc* dst, int n) {
  for (int k = 0; k < n; ++k) {
    // All four parts are read before either store, so dst may be a or b. For example (1 + 2i)(3 +
    // 4i) stores 3 - 8 = -5 and 4 + 6 = 10.
    const ext ar = a[k].re, ai = a[k].im, br = b[k].re, bi = b[k].im;
    x87::stp(&dst[k].re, ar * br - ai * bi);
    x87::stp(&dst[k].im, ar * bi + ai * br);
  }
}

void kvrs_cbConj2_32fc(const Kvr32fc* src, Kvr32fc* dst, int n) {
  for (int k = 0; k < n; ++k) {
    fft::mov(&dst[k].re, &src[k].re);
    fft::mov(&dst[k].im, &src[k].im);
    // The sign is flipped in dst after the copy, so a separate src keeps its values and src may
    // also equal dst.
    fft::neg(&dst[k].im);
  }
}

void kvrs_cbZero_32fc(Kvr32fc* dst, int n) {
  // Without the guard a negative n would become a huge size_t. The conversion comes before the
  // multiplication, so the byte count is not computed in int; all-zero bytes are +0.0 in both
  // parts.
  if (n > 0) std::memset(dst, 0, size_t(n) * sizeof(Kvr32fc));
}

}  // namespace kvr
