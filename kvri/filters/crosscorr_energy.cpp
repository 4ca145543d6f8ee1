// kvri/filters/crosscorr_energy.cpp: ownCrossCorrSqrSum{Valid,Same,Full}_{32f,8u}_{C1R,C3R,AC4R}:
// the window energies of the normalised cross-correlation, by running sums.
//
// Each colour channel runs the one-channel scheme on its own. 32f squares are formed on the x87
// unit (exact in the extended format) and summed in extended precision; 8u squares and
// differences of squares are exact 32-bit integers added into extended sums, which stay exact.
// The three- and four-channel kernels keep every running sum in extended precision like the
// one-channel ones. Only the stored energies are rounded to single, and a row derived from a
// neighbouring result row reads that row back from the plane: the round-off of the stored
// values carries along the recurrence, so a window of zeros below large values can come out
// slightly negative or positive.
#include <cstddef>
#include <cstdint>

#include "common/x87.h"
#include "kvri/filters/crosscorr.h"

namespace kvr {
namespace energy {

using x87::ext;

// Squares of a sample type: add(e, p) = e + p^2; sub(e, p) = e - p^2; slide(e, in, out) = the
// entering square added and the leaving one subtracted (8u: one exact difference); diff(e, in,
// out) = e + (in^2 - out^2), one difference of two squares for both types.
template <class T> struct Sq;
template <> struct Sq<Kvr32f> {
  static ext sq(const Kvr32f* p) {
    const ext v = x87::ld(p);
    return x87::mul(v, v);
  }
  static ext add(ext e, const Kvr32f* p) { return x87::add_pop(e, sq(p)); }
  static ext sub(ext e, const Kvr32f* p) { return x87::sub(e, sq(p)); }
  static ext slide(ext e, const Kvr32f* in, const Kvr32f* out) { return sub(add(e, in), out); }
  static ext diff(ext e, const Kvr32f* in, const Kvr32f* out) { return x87::add_pop(e, x87::sub(sq(in), sq(out))); }
};
template <> struct Sq<Kvr8u> {
  static int32_t sq(const Kvr8u* p) { return int32_t(*p) * int32_t(*p); }
  static ext add(ext e, const Kvr8u* p) { return x87::add_pop(e, x87::from(sq(p))); }
  static ext sub(ext e, const Kvr8u* p) { return x87::sub(e, x87::from(sq(p))); }
  static ext diff(ext e, const Kvr8u* in, const Kvr8u* out) { return x87::add_pop(e, x87::from(sq(in) - sq(out))); }
  static ext slide(ext e, const Kvr8u* in, const Kvr8u* out) { return diff(e, in, out); }
};

// Kernel: one channel c of a source of P elements a pixel and a plane of P floats a pixel.
template <class T, int P> struct Kernel {
  using S = Sq<T>;
  const T* src;
  int ss;
  int tplW, tplH;
  Kvr32f* dst;
  int ds;
  int c;

  const T* s(int x, int y) const {
    return reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(src) + ptrdiff_t(ss) * y) + ptrdiff_t(x) * P + c;
  }
  Kvr32f* d(int x, int y) const {
    return reinterpret_cast<Kvr32f*>(reinterpret_cast<unsigned char*>(dst) + ptrdiff_t(ds) * y) + ptrdiff_t(x) * P + c;
  }
  ext stored(int x, int y) const { return x87::ld(d(x, y)); }
  void put(int x, int y, ext v) const { x87::stp(d(x, y), v); }
  void keep(int x, int y, ext v) const { x87::st(d(x, y), v); }

  // ---- valid: w x h results, the window always whole -----------------------------------------
  void valid(int w, int h) const {
    ext e = x87::zero();
    for (int j = 0; j < tplH; ++j)
      for (int i = 0; i < tplW; ++i) e = S::add(e, s(i, j));
    keep(0, 0, e);
    for (int x = 1; x < w; ++x) {
      for (int j = 0; j < tplH; ++j) e = S::slide(e, s(x - 1 + tplW, j), s(x - 1, j));
      keep(x, 0, e);
    }
    for (int y = 1; y < h; ++y) {
      const int in = y - 1 + tplH, out = y - 1;
      ext a = x87::zero(), b = x87::zero();
      for (int i = 0; i < tplW; ++i) a = S::add(a, s(i, in));
      for (int i = 0; i < tplW; ++i) b = S::add(b, s(i, out));
      for (int x = 0;; ++x) {
        put(x, y, x87::add(x87::sub(stored(x, y - 1), b), a));
        if (x + 1 == w) break;
        a = S::slide(a, s(x + tplW, in), s(x, in));
        b = S::slide(b, s(x + tplW, out), s(x, out));
      }
    }
  }

  // ---- same: srcW x srcH results, windows restricted to the ROI ---------------------------------
  // move: e from result x to x + 1 along source row r (the three phases: the entering column
  // only while the left edge is outside, both columns as one difference, the leaving one only
  // once the right edge is past the row).
  ext move(ext e, int x, int r, int srcW) const {
    const int ox = tplW / 2, enter = x + tplW - ox, leave = x - ox;
    if (leave < 0) return S::add(e, s(enter, r));
    if (enter < srcW) return S::diff(e, s(enter, r), s(leave, r));
    return S::sub(e, s(leave, r));
  }
  ext first(int r) const {
    ext e = x87::zero();
    for (int i = 0; i < tplW - tplW / 2; ++i) e = S::add(e, s(i, r));
    return e;
  }
  void same(int srcW, int srcH) const {
    const int oy = tplH / 2, rows0 = tplH - oy;
    ext e = x87::zero();
    for (int j = 0; j < rows0; ++j)
      for (int i = 0; i < tplW - tplW / 2; ++i) e = S::add(e, s(i, j));
    for (int x = 0;; ++x) {
      keep(x, 0, e);
      if (x + 1 == srcW) break;
      for (int j = 0; j < rows0; ++j) e = move(e, x, j, srcW);
    }
    for (int y = 1; y < srcH; ++y) {
      const int in = y + tplH - oy - 1, out = y - oy - 1;
      const bool hasIn = in < srcH, hasOut = out >= 0;
      ext a = hasIn ? first(in) : x87::zero();
      ext b = hasOut ? first(out) : x87::zero();
      for (int x = 0;; ++x) {
        const ext up = stored(x, y - 1);
        if (hasIn && hasOut) put(x, y, x87::sub(x87::add(a, up), b));
        else if (hasIn) put(x, y, x87::add(up, a));
        else put(x, y, x87::sub(up, b));
        if (x + 1 == srcW) break;
        if (hasIn) a = move(a, x, in, srcW);
        if (hasOut) b = move(b, x, out, srcW);
      }
    }
  }

  // ---- full: (srcW + tplW - 1) x (srcH + tplH - 1) results ---------------------------------------
  // each_sum: the row sums of source row r restricted to the ROI for the results of a whole full
  // row: prefix sums for results 0 .. tplW - 1, the sliding sum for tplW .. srcW - 2, suffix sums
  // from the right for srcW - 1 .. fullW - 1 (stored last where they meet). f(x, sum) takes each.
  template <class F> void each_sum(int r, int srcW, F&& f) const {
    const int fullW = srcW + tplW - 1;
    ext p = x87::zero();
    for (int x = 0; x < tplW; ++x) {
      p = S::add(p, s(x, r));
      f(x, p);
    }
    for (int x = tplW; x <= srcW - 2; ++x) {
      p = S::slide(p, s(x, r), s(x - tplW, r));
      f(x, p);
    }
    ext q = x87::zero();
    for (int x = fullW - 1; x >= srcW - 1; --x) {
      q = S::add(q, s(x - tplW + 1, r));
      f(x, q);
    }
  }
  // full: everything but the interior (written before by the valid kernel).
  void full(int srcW, int srcH) const {
    const int fullH = srcH + tplH - 1;
    // The first and last rows: windows of one source row.
    each_sum(0, srcW, [&](int x, ext v) { keep(x, 0, v); });
    each_sum(srcH - 1, srcW, [&](int x, ext v) { keep(x, fullH - 1, v); });
    if (tplH > 1) {
      for (int y = 1; y <= tplH - 2; ++y) each_sum(y, srcW, [&](int x, ext v) { put(x, y, x87::add(stored(x, y - 1), v)); });
      for (int y = fullH - 2; y >= srcH; --y)
        each_sum(y - tplH + 1, srcW, [&](int x, ext v) { put(x, y, x87::add(stored(x, y + 1), v)); });
      // Row tplH - 1 from above and row srcH - 1 from below, border columns, pixel by pixel
      // the upper one first (when they are one row, the value from below stands).
      border_pair(tplH - 1, srcH - tplH, srcW, [&](int x, ext up, ext down) {
        put(x, tplH - 1, x87::add(stored(x, tplH - 2), up));
        put(x, srcH - 1, x87::add(stored(x, srcH), down));
      });
    }
    // Rows tplH .. srcH - 1, border columns: (entering - leaving) + the row above.
    for (int y = tplH; y <= srcH - 1; ++y)
      border_pair(y, y - tplH, srcW, [&](int x, ext a, ext b) { put(x, y, x87::add(x87::sub(a, b), stored(x, y - 1))); });
  }
  // border_pair: the border row sums of source rows ra and rb side by side, f(x, sumA, sumB).
  template <class F> void border_pair(int ra, int rb, int srcW, F&& f) const {
    const int fullW = srcW + tplW - 1;
    ext pa = x87::zero(), pb = x87::zero();
    for (int x = 0; x < tplW - 1; ++x) {
      pa = S::add(pa, s(x, ra));
      pb = S::add(pb, s(x, rb));
      f(x, pa, pb);
    }
    ext qa = x87::zero(), qb = x87::zero();
    for (int x = fullW - 1; x >= srcW; --x) {
      qa = S::add(qa, s(x - tplW + 1, ra));
      qb = S::add(qb, s(x - tplW + 1, rb));
      f(x, qa, qb);
    }
  }
};

enum class Mode { Valid, Same, Full };
template <Mode M, class T, int P>
void run(const T* pSrc, int srcStep, int tplW, int tplH, Kvr32f* pDst, int dstStep, int w, int h);
// The full kernels first call the valid kernel of their type and layout for the interior (the
// results whose window lies wholly in the ROI), then add the border.
template <class T, int P> using Valid = void (*)(const T*, int, int, int, Kvr32f*, int, int, int);
template <class T, int P>
void full_with(Valid<T, P> valid, const T* pSrc, int srcStep, int tplW, int tplH, Kvr32f* pDst, int dstStep, int w, int h) {
  Kvr32f* inner = reinterpret_cast<Kvr32f*>(reinterpret_cast<unsigned char*>(pDst) + ptrdiff_t(dstStep) * (tplH - 1)) +
                  ptrdiff_t(tplW - 1) * P;
  valid(pSrc, srcStep, tplW, tplH, inner, dstStep, w - tplW + 1, h - tplH + 1);
  run<Mode::Full, T, P>(pSrc, srcStep, tplW, tplH, pDst, dstStep, w, h);
}
template <Mode M, class T, int P>
void run(const T* pSrc, int srcStep, int tplW, int tplH, Kvr32f* pDst, int dstStep, int w, int h) {
  for (int c = 0; c < (P == 1 ? 1 : 3); ++c) {
    const Kernel<T, P> k{pSrc, srcStep, tplW, tplH, pDst, dstStep, c};
    if constexpr (M == Mode::Valid) k.valid(w, h);
    else if constexpr (M == Mode::Same) k.same(w, h);
    else k.full(w, h);
  }
}

}  // namespace energy

#define KVR_SQRSUM(name, M, T, P)                                                                    \
  void name(const T* pSrc, int srcStep, int tplW, int tplH, Kvr32f* pDst, int dstStep, int w, int h) { \
    energy::run<energy::Mode::M, T, P>(pSrc, srcStep, tplW, tplH, pDst, dstStep, w, h);             \
  }
#define KVR_SQRSUM_FULL(name, valid, T, P)                                                           \
  void name(const T* pSrc, int srcStep, int tplW, int tplH, Kvr32f* pDst, int dstStep, int w, int h) { \
    energy::full_with<T, P>(valid, pSrc, srcStep, tplW, tplH, pDst, dstStep, w, h);                 \
  }
KVR_SQRSUM(ownCrossCorrSqrSumValid_32f_C1R, Valid, Kvr32f, 1)
KVR_SQRSUM(ownCrossCorrSqrSumValid_32f_C3R, Valid, Kvr32f, 3)
KVR_SQRSUM(ownCrossCorrSqrSumValid_32f_AC4R, Valid, Kvr32f, 4)
KVR_SQRSUM(ownCrossCorrSqrSumValid_8u_C1R, Valid, Kvr8u, 1)
KVR_SQRSUM(ownCrossCorrSqrSumValid_8u_C3R, Valid, Kvr8u, 3)
KVR_SQRSUM(ownCrossCorrSqrSumValid_8u_AC4R, Valid, Kvr8u, 4)
KVR_SQRSUM(ownCrossCorrSqrSumSame_32f_C1R, Same, Kvr32f, 1)
KVR_SQRSUM(ownCrossCorrSqrSumSame_32f_C3R, Same, Kvr32f, 3)
KVR_SQRSUM(ownCrossCorrSqrSumSame_32f_AC4R, Same, Kvr32f, 4)
KVR_SQRSUM(ownCrossCorrSqrSumSame_8u_C1R, Same, Kvr8u, 1)
KVR_SQRSUM(ownCrossCorrSqrSumSame_8u_C3R, Same, Kvr8u, 3)
KVR_SQRSUM(ownCrossCorrSqrSumSame_8u_AC4R, Same, Kvr8u, 4)
KVR_SQRSUM_FULL(ownCrossCorrSqrSumFull_32f_C1R, ownCrossCorrSqrSumValid_32f_C1R, Kvr32f, 1)
KVR_SQRSUM_FULL(ownCrossCorrSqrSumFull_32f_C3R, ownCrossCorrSqrSumValid_32f_C3R, Kvr32f, 3)
KVR_SQRSUM_FULL(ownCrossCorrSqrSumFull_32f_AC4R, ownCrossCorrSqrSumValid_32f_AC4R, Kvr32f, 4)
KVR_SQRSUM_FULL(ownCrossCorrSqrSumFull_8u_C1R, ownCrossCorrSqrSumValid_8u_C1R, Kvr8u, 1)
KVR_SQRSUM_FULL(ownCrossCorrSqrSumFull_8u_C3R, ownCrossCorrSqrSumValid_8u_C3R, Kvr8u, 3)
KVR_SQRSUM_FULL(ownCrossCorrSqrSumFull_8u_AC4R, ownCrossCorrSqrSumValid_8u_AC4R, Kvr8u, 4)
#undef KVR_SQRSUM_FULL
#undef KVR_SQRSUM

}  // namespace kvr
