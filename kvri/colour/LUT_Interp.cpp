// kvri/colour/LUT_Interp.cpp: kvriLUT_Linear_*, kvriLUT_Cubic_*: lookup tables that interpolate
// between the points (level, value), by straight segments or by cubic segments through four
// neighbouring points. Integer images go through per-channel tables and the step family's
// table kernels; 32f samples are located among the levels and the curve evaluated there.
#include "kvri/colour/lut.h"

#include <climits>

#include "common/x87.h"

namespace kvr {

namespace {

using x87::ext;
// A named object rather than a literal because x87::add_m takes its operand by address. Adding it
// before the floor in entry turns that floor into rounding to nearest, with halves going up.
const double kHalf = 0.5;

// entry: the table entry for v (already rounded to double): saturated in floating point, then
// the largest integer not above it, independent of the caller's rounding mode.
template <class T> inline T entry(double v) {
  // Written as a negated comparison so that a NaN, for which v > kMin is false, also ends here and
  // gives kMin. Past both tests v lies strictly between the limits, so the conversion to T below
  // cannot overflow.
  if (!(v > double(Range<T>::kMin))) return T(Range<T>::kMin);
  if (v >= double(Range<T>::kMax)) return T(Range<T>::kMax);
  const ext e = x87::from(v);
  int64_t i = ownsTrunc_64s(&e);
  // Truncation goes toward zero, which for a negative fraction is above v: -2.5 gives -2, and the
  // comparison brings it down to -3. The result cannot fall below kMin, because v is greater than
  // kMin.
  if (x87::from(i) > e) --i;
  return T(i);
}

// Linear segment k of integer points: slope s = dV / dL from the differences (formed in 64
// bits, so no difference overflows) and offset o = (V[k] + 1/2) - s * L[k], both held as
// doubles; entry i is the floor of i * s + o rounded to double.
struct LineSeg {
  double s, o;
  // With values 10, 20 at levels 4, 8 the slope is 2.5 and the offset 10.5 - 10 = 0.5. Then i = 5
  // gives 13.0, entry 13, and i = 7 gives 18.0, entry 18, where the line itself is at 17.5. The
  // two levels of segment k must differ, or the division has no finite slope to give.
  LineSeg(const Kvr32s* V, const Kvr32s* L, int k) {
    s = x87::f64(x87::div(x87::from(int64_t(V[k + 1]) - V[k]), x87::from(int64_t(L[k + 1]) - L[k])));
    // The half is folded into the offset once, so the callers of at pass its result to entry
    // without adding anything. Both s and o are rounded to double before use; keeping them in
    // extended precision, or regrouping the sums, can move an entry by one where the line runs
    // close to a half.
    o = x87::f64(x87::sub(x87::add_m(x87::from(int32_t(V[k])), &kHalf), x87::mul(x87::from(s), x87::from(int32_t(L[k])))));
  }
  // Computes from i itself and not by adding s repeatedly, so rounding errors do not build up
  // along a long interval.
  double at(int64_t i) const { return x87::f64(x87::add(x87::mul(x87::from(i), x87::from(s)), x87::from(o))); }
};

// Cramer's rule for a * d + b * d^2 + c * d^3 = e at three points (d0, e0), (d2, e2), (d3, e3)
// (the differences from the second point of the four): one reciprocal of the determinant
// times each numerator, in extended precision, the results held as doubles. ok is false when
// the determinant is 0 (repeated levels among the four) or its reciprocal not finite; such an
// interval is computed as the linear segment instead, so no infinite or NaN coefficient is used.
struct Cubic {
  // a, b and c belong to t, t^2 and t^3 in that order. They hold meaningful numbers when ok is
  // true; on failure cramer leaves them 0, so ok has to be tested first.
  double a, b, c;
  bool ok;
};
// Expansion along the first row, p - q + r. The products and sums stay in extended precision, and
// their order is part of the result, because a different grouping rounds differently.
inline ext det3(const ext m[3][3]) {
  using namespace x87;
  const ext p = mul(m[0][0], sub(mul(m[1][1], m[2][2]), mul(m[1][2], m[2][1])));
  const ext q = mul(m[0][1], sub(mul(m[1][0], m[2][2]), mul(m[1][2], m[2][0])));
  const ext r = mul(m[0][2], sub(mul(m[1][0], m[2][1]), mul(m[1][1], m[2][0])));
  return add(sub(p, q), r);
}
// Row i of the matrix is d, d^2, d^3 of point i. For d = -1, 1, 2 and e = 1, 1, 4, points on t^2,
// the determinant is -12 and the solution a = 0, b = 1, c = 0. A distance of 0, or two equal
// distances, makes the determinant 0.
inline Cubic cramer(const ext d[3], const ext e[3]) {
  ext m[3][3];
  for (int i = 0; i < 3; ++i) {
    m[i][0] = d[i];
    m[i][1] = x87::mul(d[i], d[i]);
    m[i][2] = x87::mul(m[i][1], d[i]);
  }
  const ext det = det3(m);
  Cubic out{0, 0, 0, false};
  // A NaN determinant passes this test, since NaN != 0 is true, and is caught below through its
  // reciprocal. out still has ok false at both early returns.
  if (!(det != 0)) return out;
  const ext r = x87::div(x87::from(1.0), det);
  // r == r fails for NaN. For an infinite r the difference r - r is NaN, which compares unequal to
  // 0, while a finite r gives 0 and goes on.
  if (!(r == r) || r - r != 0) return out;  // NaN or infinite
  double coef[3];
  for (int col = 0; col < 3; ++col) {
    // Column col of the matrix is replaced by the right-hand side e; the determinant of that copy
    // times r is the unknown belonging to the column. m itself stays untouched for the next
    // column.
    ext n[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) n[i][j] = j == col ? e[i] : m[i][j];
    coef[col] = x87::f64(x87::mul(det3(n), r));
  }
  out.a = coef[0];
  out.b = coef[1];
  out.c = coef[2];
  out.ok = true;
  return out;
}
// first_of_four: j = k - 1 clamped to 0 .. n - 4.
inline int first_of_four(int k, int n) { return k - 1 < 0 ? 0 : k - 1 > n - 4 ? n - 4 : k - 1; }

// Cubic segment k of integer points: P(t) = V[j+1] + a t + b t^2 + c t^3, t = i - L[j+1]; the
// entry is the floor of ((t a + (V[j+1] + 1/2)) + t^3 c) + t^2 b rounded to double.
template <class T> void cubic_entries(const Kvr32s* V, const Kvr32s* L, int n, int k, int64_t lo, int64_t hi, T* at) {
  // The four points are j to j + 3, with interval k in the middle where possible. For n = 6, k = 0
  // to 4 gives j = 0, 0, 1, 2, 2, so the first two and the last two intervals share a cubic. This
  // needs n >= 4: with n = 3 and k = 1 the result is -1, an index before the arrays.
  const int j = first_of_four(k, n);
  ext d[3], e[3];
  // Point j + 1 is left out because it is the origin: the curve passes through it by construction,
  // which leaves three equations for three unknowns. In interval 0 the origin is the right-hand
  // end, so t is negative there.
  const int idx[3] = {j, j + 2, j + 3};
  for (int i = 0; i < 3; ++i) {
    d[i] = x87::from(int64_t(L[idx[i]]) - L[j + 1]);
    e[i] = x87::from(int64_t(V[idx[i]]) - V[j + 1]);
  }
  const Cubic cf = cramer(d, e);
  // Reached when the four levels hold a repeat, even if interval k itself is not empty. The
  // fallback concerns this interval alone; its neighbours may still be cubic.
  if (!cf.ok) {
    const LineSeg line(V, L, k);
    for (int64_t x = lo; x < hi; ++x) at[x] = entry<T>(line.at(x));
    return;
  }
  // The half for rounding goes into the constant term, as it does in LineSeg. With levels 0, 10,
  // 20, 30, values 0, 10, 40, 90 and k = 1, the solution is a = 2, b = 0.1, c = 0 and base is
  // 10.5; i = 13 has t = 3 and gives 6 + 10.5 + 0 + 0.9 = 17.4, entry 17.
  const double base = x87::f64(x87::add_m(x87::from(int32_t(V[j + 1])), &kHalf));
  for (int64_t x = lo; x < hi; ++x) {
    const ext t = x87::from(x - L[j + 1]);
    const ext t2 = x87::mul(t, t), t3 = x87::mul(t2, t);
    // The cubic term is added before the quadratic one. Sorting the terms by power would round
    // differently and can change an entry close to an integer boundary.
    const ext v = x87::add(x87::add(x87::add(x87::mul(t, x87::from(cf.a)), x87::from(base)), x87::mul(t3, x87::from(cf.c))),
                           x87::mul(t2, x87::from(cf.b)));
    at[x] = entry<T>(x87::f64(v));
  }
}

}  // namespace

void ownpi_BuildLUTLinear_8u(const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels, Kvr8u* pTable) {
  build_table(pValues, pLevels, nLevels, pTable, [&](int k, int64_t lo, int64_t hi, Kvr8u* at) {
    // The segment is worked out once per interval, then evaluated for its entries. Clamping
    // happens in entry and not on the values: from 0 at level 0 to 512 at level 256, entry 127 is
    // 254 and entries from 128 on are 255.
    const LineSeg line(pValues, pLevels, k);
    for (int64_t x = lo; x < hi; ++x) at[x] = entry<Kvr8u>(line.at(x));
  });
}
void ownpi_BuildLUTLinear_16s(const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels, Kvr16s* pTable) {
  build_table(pValues, pLevels, nLevels, pTable, [&](int k, int64_t lo, int64_t hi, Kvr16s* at) {
    // Negative samples follow the same formula. With values -100, 100 at levels -200, 200 the
    // slope is 0.5 and the offset 0.5; i = -3 gives -1.0, entry -1, so the half in -1.5 goes up,
    // toward the larger number.
    const LineSeg line(pValues, pLevels, k);
    for (int64_t x = lo; x < hi; ++x) at[x] = entry<Kvr16s>(line.at(x));
  });
}
void ownpi_BuildLUTCubic_8u(const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels, Kvr8u* pTable) {
  build_table(pValues, pLevels, nLevels, pTable, [&](int k, int64_t lo, int64_t hi, Kvr8u* at) {
    // nLevels is passed on because the choice of the four points is clamped at the upper end of
    // the curve; the entry type follows from at. The curve needs at least four levels.
    cubic_entries(pValues, pLevels, nLevels, k, lo, hi, at);
  });
}
void ownpi_BuildLUTCubic_16s(const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels, Kvr16s* pTable) {
  build_table(pValues, pLevels, nLevels, pTable, [&](int k, int64_t lo, int64_t hi, Kvr16s* at) {
    cubic_entries(pValues, pLevels, nLevels, k, lo, hi, at);
  });
}

// ---- 32f -----------------------------------------------------------------------------------------
// Linear: slope[k] = (V[k+1] - V[k]) / (L[k+1] - L[k]) as a double where the width is neither
// 0 nor NaN; a sample in interval k becomes (x - L[k]) * slope[k] + V[k], rounded once to
// single under the caller's mode, with no half and no clamp.
template <class L>
void linear_32f(const Kvr32f* s, int ss, Kvr32f* d, int ds, int w, int h, const Kvr32f* const* V,
                const Kvr32f* const* Lv, const int* n, const Kvr64f* const* slope) {
  // With levels 1, 3 and values 2, 6 the slope is 2, and x = 2.5 becomes 1.5 * 2 + 2 = 5.
  // Measuring from L[k] makes a sample equal to that level return V[k] itself, provided the slope
  // is finite.
  scan_rows<L>(s, ss, d, ds, w, h, Lv, n, [&](int c, float x, int k, Kvr32f* out) {
    const ext r = x87::add(x87::mul(x87::sub(x87::from(x), x87::from(Lv[c][k])), x87::from(slope[c][k])),
                           x87::from(V[c][k]));
    // out already points at the sample to write, hence index 0. The sum stays in extended
    // precision up to here; a stop at double on the way would round twice.
    put(out, 0, x87::f32(r));
  });
}
void ownpi_LUT_Linear_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                              const Kvr32f* pValues, const Kvr32f* pLevels, int nLevels, const Kvr64f* pSlope) {
  // The scalar parameters become one-element arrays through their addresses, the slope pointer
  // included, so channel 0 finds its curve the same way as in the other layouts.
  linear_32f<C1>(pSrc, srcStep, pDst, dstStep, width, height, &pValues, &pLevels, &nLevels, &pSlope);
}
void ownpi_LUT_Linear_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                              const Kvr32f* const* pValues, const Kvr32f* const* pLevels, const int* nLevels,
                              const Kvr64f* const* pSlope) {
  linear_32f<C3>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels, pSlope);
}
void ownpi_LUT_Linear_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                               const Kvr32f* const* pValues, const Kvr32f* const* pLevels, const int* nLevels,
                               const Kvr64f* const* pSlope) {
  linear_32f<AC4>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels, pSlope);
}
void ownpi_LUT_Linear_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                              const Kvr32f* const* pValues, const Kvr32f* const* pLevels, const int* nLevels,
                              const Kvr64f* const* pSlope) {
  linear_32f<C4>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels, pSlope);
}

// Cubic: per interval with L[k+1] > L[k] the coefficients of the segment through points j ..
// j + 3 around point m = j + 1; a sample in interval k becomes ((V[m] + a t) + c t^3) + b t^2
// with t = x - L[m], rounded once to single. An interval whose four points repeat a level is
// marked by a NaN cubic term and evaluated as the linear segment, with its slope in `a`.
template <class L>
void cubic_32f(const Kvr32f* s, int ss, Kvr32f* d, int ds, int w, int h, const Kvr32f* const* V,
               const Kvr32f* const* Lv, const int* n, const Kvr64f* const* cc, const Kvr64f* const* cq,
               const Kvr64f* const* cl) {
  scan_rows<L>(s, ss, d, ds, w, h, Lv, n, [&](int c, float x, int k, Kvr32f* out) {
    ext r;
    // Unequal to itself holds for NaN alone, the mark cubic_32f_call sets. A build option that
    // assumes there are no NaNs would drop this test and send marked intervals through the cubic
    // formula. The linear form measures from level k, not from m.
    if (cc[c][k] != cc[c][k]) {
      r = x87::add(x87::mul(x87::sub(x87::from(x), x87::from(Lv[c][k])), x87::from(cl[c][k])), x87::from(V[c][k]));
    } else {
      // m is first_of_four(k, n) + 1 written out, the origin the coefficients were computed
      // around; the two must change together. For n = 6, k = 0 to 4 gives m = 1, 1, 2, 3, 3.
      const int m = k == 0 ? 1 : k == n[c] - 2 ? n[c] - 3 : k;
      const ext t = x87::sub(x87::from(x), x87::from(Lv[c][m]));
      const ext t2 = x87::mul(t, t), t3 = x87::mul(t2, t);
      r = x87::add(x87::add(x87::add(x87::from(V[c][m]), x87::mul(x87::from(cl[c][k]), t)), x87::mul(x87::from(cc[c][k]), t3)),
                   x87::mul(x87::from(cq[c][k]), t2));
    }
    put(out, 0, x87::f32(r));
  });
}
// The coefficient arrays arrive with the highest power first, the reverse of a, b, c in Cubic. The
// three have the same type, so swapping two of them compiles and gives a wrong curve.
void ownpi_LUT_Cubic_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                             const Kvr32f* pValues, const Kvr32f* pLevels, int nLevels, const Kvr64f* pCoefCubic,
                             const Kvr64f* pCoefQuad, const Kvr64f* pCoefLinear) {
  cubic_32f<C1>(pSrc, srcStep, pDst, dstStep, width, height, &pValues, &pLevels, &nLevels, &pCoefCubic, &pCoefQuad,
                &pCoefLinear);
}
void ownpi_LUT_Cubic_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                             const Kvr32f* const* pValues, const Kvr32f* const* pLevels, const int* nLevels,
                             const Kvr64f* const* pCoefCubic, const Kvr64f* const* pCoefQuad,
                             const Kvr64f* const* pCoefLinear) {
  cubic_32f<C3>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels, pCoefCubic, pCoefQuad, pCoefLinear);
}
void ownpi_LUT_Cubic_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                              const Kvr32f* const* pValues, const Kvr32f* const* pLevels, const int* nLevels,
                              const Kvr64f* const* pCoefCubic, const Kvr64f* const* pCoefQuad,
                              const Kvr64f* const* pCoefLinear) {
  cubic_32f<AC4>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels, pCoefCubic, pCoefQuad, pCoefLinear);
}
void ownpi_LUT_Cubic_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                             const Kvr32f* const* pValues, const Kvr32f* const* pLevels, const int* nLevels,
                             const Kvr64f* const* pCoefCubic, const Kvr64f* const* pCoefQuad,
                             const Kvr64f* const* pCoefLinear) {
  cubic_32f<C4>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels, pCoefCubic, pCoefQuad, pCoefLinear);
}

namespace {

// Block8u: the slopes or coefficients of a call, one block from the vector allocator; the
// byte count is summed in 64 bits (a count that does not fit an int cannot be allocated).
struct Block8u {
  // Stays null when the size is out of range or the allocation fails, so callers test p before
  // use.
  Kvr8u* p = nullptr;
  explicit Block8u(int64_t bytes) {
    // The comparison happens in 64 bits, before the cast to int could cut the number. The limit
    // allows 268435455 intervals at 8 bytes, or 89478485 at 24 bytes.
    if (bytes > 0 && bytes <= INT32_MAX) p = kvrsMalloc_8u(int(bytes));
  }
  ~Block8u() { kvrsFree(p); }
  // A copy would hold the same pointer and free it a second time.
  Block8u(const Block8u&) = delete;
  Block8u& operator=(const Block8u&) = delete;
};

// The 32f preparations, channel by channel into one block.
KvrStatus linear_32f_call(const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi, const Kvr32f* const* V,
                          const Kvr32f* const* Lv, const int* n, int nch, int layout) {
  // A curve with n levels has n - 1 slopes. For level counts 5, 9 and 3 the total is 4 + 8 + 2 =
  // 14 doubles, 112 bytes, and the channels start at doubles 0, 4 and 12.
  int64_t total = 0;
  for (int c = 0; c < nch; ++c) total += int64_t(n[c]) - 1;
  // The block lives until the function returns, so the slope pointers stay valid while the kernel
  // runs, and both ways out release it.
  Block8u block(total * 8);
  if (!block.p) return kvrStatusOutOfMemory;
  Kvr64f* slope[4];
  Kvr64f* next = reinterpret_cast<Kvr64f*>(block.p);
  for (int c = 0; c < nch; ++c) {
    slope[c] = next;
    next += n[c] - 1;
    for (int k = 0; k + 1 < n[c]; ++k) {
      const ext w = x87::sub(x87::from(Lv[c][k + 1]), x87::from(Lv[c][k]));
      // An interval of zero or NaN width keeps slope 0, so no element of the block is left unset.
      // The test below needs both halves, because a NaN width also compares unequal to 0.
      // Descending levels have a negative width and still get a slope.
      slope[c][k] = 0;
      if (w != 0 && w == w) slope[c][k] = x87::f64(x87::div(x87::sub(x87::from(V[c][k + 1]), x87::from(V[c][k])), w));
    }
  }
  const Kvr64f* const* sl = slope;
  // The channel count cannot select the kernel, since C3 and AC4 both come with nch = 3; layout
  // separates them by sign. Labels other than 1, 3 and -3 mean four channels.
  switch (layout) {
    case 1: ownpi_LUT_Linear_32f_C1R(s, ss, d, ds, roi.width, roi.height, V[0], Lv[0], n[0], sl[0]); break;
    case 3: ownpi_LUT_Linear_32f_C3R(s, ss, d, ds, roi.width, roi.height, V, Lv, n, sl); break;
    case -3: ownpi_LUT_Linear_32f_AC4R(s, ss, d, ds, roi.width, roi.height, V, Lv, n, sl); break;
    default: ownpi_LUT_Linear_32f_C4R(s, ss, d, ds, roi.width, roi.height, V, Lv, n, sl); break;
  }
  return kvrStatusOk;
}
KvrStatus cubic_32f_call(const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi, const Kvr32f* const* V,
                         const Kvr32f* const* Lv, const int* n, int nch, int layout) {
  int64_t total = 0;
  for (int c = 0; c < nch; ++c) total += int64_t(n[c]) - 1;
  // 24 bytes are the three doubles an interval needs: cubic, quadratic and linear coefficient.
  Block8u block(total * 24);
  if (!block.p) return kvrStatusOutOfMemory;
  Kvr64f *cc[4], *cq[4], *cl[4];
  Kvr64f* next = reinterpret_cast<Kvr64f*>(block.p);
  for (int ch = 0; ch < nch; ++ch) {
    // The three arrays of a channel lie one after another, m doubles long. With 5 levels m is 4:
    // cubic terms start at double 0, quadratic at 4, linear at 8, and the next channel at 12. The
    // products 2 * m and 3 * m fit an int, because the allocation above has already bounded the
    // total.
    const int m = n[ch] - 1;
    cc[ch] = next;
    cq[ch] = next + m;
    cl[ch] = next + 2 * m;
    next += 3 * m;
    const Kvr32f* L = Lv[ch];
    const Kvr32f* W = V[ch];
    for (int k = 0; k < m; ++k) {
      cc[ch][k] = cq[ch][k] = cl[ch][k] = 0;
      // The negated comparison skips levels that are equal, descending or NaN. Such an interval
      // keeps the zeros from the line above, so the block has no unset coefficients.
      if (!(L[k + 1] > L[k])) continue;
      // Relies on n[ch] >= 4, the reason the entry points consult cubic_ok before coming here. The
      // kernel rebuilds the origin j + 1 from k and n, as it is not stored.
      const int j = first_of_four(k, n[ch]);
      ext dd[3], ee[3];
      const int idx[3] = {j, j + 2, j + 3};
      for (int i = 0; i < 3; ++i) {
        dd[i] = x87::sub(x87::from(L[idx[i]]), x87::from(L[j + 1]));
        ee[i] = x87::sub(x87::from(W[idx[i]]), x87::from(W[j + 1]));
      }
      const Cubic cf = cramer(dd, ee);
      if (cf.ok) {
        cc[ch][k] = cf.c;
        cq[ch][k] = cf.b;
        cl[ch][k] = cf.a;
      } else {  // evaluated as the linear segment of interval k
        // With levels 0, 1, 1, 2 the solution fails for k = 0 and k = 2, which are marked here,
        // while k = 1 is empty and was skipped earlier. The quadratic term stays 0 and is not read
        // for a marked interval.
        cc[ch][k] = __builtin_nan("");
        // The divisor cannot be 0: the test at the top of the loop let through just those
        // intervals whose upper level is greater.
        cl[ch][k] = x87::f64(x87::div(x87::sub(x87::from(W[k + 1]), x87::from(W[k])),
                                      x87::sub(x87::from(L[k + 1]), x87::from(L[k]))));
      }
    }
  }
  const Kvr64f *const *c3 = cc, *const *q3 = cq, *const *l3 = cl;
  // Same layout labels as in linear_32f_call. The one-channel kernel takes plain pointers, so
  // element 0 of each array is passed.
  switch (layout) {
    case 1: ownpi_LUT_Cubic_32f_C1R(s, ss, d, ds, roi.width, roi.height, V[0], Lv[0], n[0], c3[0], q3[0], l3[0]); break;
    case 3: ownpi_LUT_Cubic_32f_C3R(s, ss, d, ds, roi.width, roi.height, V, Lv, n, c3, q3, l3); break;
    case -3: ownpi_LUT_Cubic_32f_AC4R(s, ss, d, ds, roi.width, roi.height, V, Lv, n, c3, q3, l3); break;
    default: ownpi_LUT_Cubic_32f_C4R(s, ss, d, ds, roi.width, roi.height, V, Lv, n, c3, q3, l3); break;
  }
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

using kvr::check_lut;

extern "C" {

// Once the table is built, a lookup no longer depends on the kind of curve, so the kernel is the
// one the step form uses; the builder alone makes this linear.
KvrStatus kvriLUT_Linear_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, kvr::ownpi_BuildLUTLinear_8u, kvr::ownpi_LUT_8u_C1R);
}
// Besides the cubic builder, which cannot work with fewer than four levels, the linear builder for
// the same entry type is passed as the last argument. The 32f cubic forms make their choice
// between the two curves here in the open, through cubic_ok.
KvrStatus kvriLUT_Cubic_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, kvr::ownpi_BuildLUTCubic_8u, kvr::ownpi_LUT_8u_C1R,
                         kvr::ownpi_BuildLUTLinear_8u);
}
KvrStatus kvriLUT_Linear_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUTLinear_8u, kvr::ownpi_LUT_8u_C3R);
}
KvrStatus kvriLUT_Cubic_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUTCubic_8u, kvr::ownpi_LUT_8u_C3R,
                         kvr::ownpi_BuildLUTLinear_8u);
}
// Three curves for the four-channel layout AC4, so the count stays 3; the AC4R kernel and not the
// count sets this form apart from C3R.
KvrStatus kvriLUT_Linear_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUTLinear_8u, kvr::ownpi_LUT_8u_AC4R);
}
KvrStatus kvriLUT_Cubic_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUTCubic_8u, kvr::ownpi_LUT_8u_AC4R,
                         kvr::ownpi_BuildLUTLinear_8u);
}
KvrStatus kvriLUT_Linear_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4, kvr::ownpi_BuildLUTLinear_8u, kvr::ownpi_LUT_8u_C4R);
}
KvrStatus kvriLUT_Cubic_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4, kvr::ownpi_BuildLUTCubic_8u, kvr::ownpi_LUT_8u_C4R,
                         kvr::ownpi_BuildLUTLinear_8u);
}
// Unlike the 16s step forms, the interpolating ones have no search route for small images: a table
// is used whatever the size.
KvrStatus kvriLUT_Linear_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, kvr::ownpi_BuildLUTLinear_16s, kvr::ownpi_LUT_16s_C1R);
}
KvrStatus kvriLUT_Cubic_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, kvr::ownpi_BuildLUTCubic_16s, kvr::ownpi_LUT_16s_C1R,
                         kvr::ownpi_BuildLUTLinear_16s);
}
KvrStatus kvriLUT_Linear_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUTLinear_16s, kvr::ownpi_LUT_16s_C3R);
}
KvrStatus kvriLUT_Cubic_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUTCubic_16s, kvr::ownpi_LUT_16s_C3R,
                         kvr::ownpi_BuildLUTLinear_16s);
}
KvrStatus kvriLUT_Linear_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUTLinear_16s, kvr::ownpi_LUT_16s_AC4R);
}
KvrStatus kvriLUT_Cubic_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUTCubic_16s, kvr::ownpi_LUT_16s_AC4R,
                         kvr::ownpi_BuildLUTLinear_16s);
}
KvrStatus kvriLUT_Linear_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4, kvr::ownpi_BuildLUTLinear_16s, kvr::ownpi_LUT_16s_C4R);
}
KvrStatus kvriLUT_Cubic_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
    const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4, kvr::ownpi_BuildLUTCubic_16s, kvr::ownpi_LUT_16s_C4R,
                         kvr::ownpi_BuildLUTLinear_16s);
}
KvrStatus kvriLUT_Linear_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
    const Kvr32f* pValues, const Kvr32f* pLevels, int nLevels) {
  // The helper reads the level counts and curves without checks of its own, so a bad argument has
  // to be turned away here.
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels)) return st;
  return kvr::linear_32f_call(pSrc, srcStep, pDst, dstStep, roiSize, &pValues, &pLevels, &nLevels, 1, 1);
}
KvrStatus kvriLUT_Cubic_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
    const Kvr32f* pValues, const Kvr32f* pLevels, int nLevels) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels)) return st;
  // Comes after check_lut and before the cubic helper, whose choice of four points needs enough
  // levels. The linear entry point repeats the check on arguments that have just passed it, which
  // costs little and changes nothing.
  if (!kvr::cubic_ok(&nLevels, 1)) return kvriLUT_Linear_32f_C1R(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels);
  return kvr::cubic_32f_call(pSrc, srcStep, pDst, dstStep, roiSize, &pValues, &pLevels, &nLevels, 1, 1);
}
KvrStatus kvriLUT_Linear_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
    const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3)) return st;
  return kvr::linear_32f_call(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, 3);
}
KvrStatus kvriLUT_Cubic_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
    const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3)) return st;
  // One decision for the whole call: if cubic_ok turns the level counts down, the three channels
  // are interpolated linearly together, rather than the short curve alone.
  if (!kvr::cubic_ok(nLevels, 3)) return kvriLUT_Linear_32f_C3R(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels);
  return kvr::cubic_32f_call(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, 3);
}
KvrStatus kvriLUT_Linear_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
    const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3)) return st;
  // The last two arguments are channel count and layout label. 3 with -3 selects the AC4 kernel; 3
  // with 3 would treat the pixels as three channels wide and run out of step with the image.
  return kvr::linear_32f_call(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, -3);
}
KvrStatus kvriLUT_Cubic_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
    const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3)) return st;
  if (!kvr::cubic_ok(nLevels, 3)) return kvriLUT_Linear_32f_AC4R(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels);
  return kvr::cubic_32f_call(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, -3);
}
KvrStatus kvriLUT_Linear_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
    const Kvr32f* pValues[4], const Kvr32f* pLevels[4], int nLevels[4]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4)) return st;
  return kvr::linear_32f_call(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4, 4);
}
KvrStatus kvriLUT_Cubic_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
    const Kvr32f* pValues[4], const Kvr32f* pLevels[4], int nLevels[4]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4)) return st;
  if (!kvr::cubic_ok(nLevels, 4)) return kvriLUT_Linear_32f_C4R(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels);
  // Label 4 has no case of its own in cubic_32f_call and reaches the C4 kernel through default.
  // Four channels also fill its pointer arrays, which have room for no more.
  return kvr::cubic_32f_call(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4, 4);
}

}  // extern "C"
