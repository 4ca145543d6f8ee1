// kvri/rank/FilterMedianColor.cpp: kvriFilterMedianColor_*: the vector median over the 3x3 (mask
// 33) or 5x5 (mask 55) block centred on every pixel: the window pixel whose sum of L1 colour
// distances to the other window pixels is least, the first in row-major order among equal sums,
// copied bit for bit (colour samples only; AC4 alpha is neither read nor written).
//
// Checks: pSrc, pDst -8; width, height -6; steps -14; a mask other than 33 and 55 -33. Nothing
// is allocated. Steps are bytes throughout, odd 16s steps and 32f steps off a multiple of 4
// included. Reads: the colour samples of the (width + 2) x (height + 2) (5x5: + 4) pixel block
// around the ROI; the destination is never read.
//  - 8u, 16s: exact integer sums. The pixels of a chunk of a row's windows are held channel by
//    channel in lanes (16-bit for 8u, whose 5x5 sums stay below 18361; 32-bit for 16s, up to
//    4,718,520); every pair distance that the windows of the chunk share (a pair is one of the
//    R(R-1)/2 in-column or (R-1)R^2 cross-column kinds, by its rows and its column gap) is formed
//    once per column, and each window's scores are sums of those. The least score is selected
//    lane-wise, a later position taking over only when strictly less.
//  - 32f: on the x87 unit under the caller's control word: each distance in extended precision,
//    each stored sum rounded to single at every addition. 3x3: every score is rebuilt at each
//    pixel from the within-column sums and the sums to the other two columns, carried along the
//    row so that each pair distance is formed once. 5x5: each score is carried along the row;
//    when the window moves, a staying pixel's sum of distances to the leaving column is
//    subtracted and the entering column's distances are added. An update that is not finite
//    (an infinity that left the window leaves inf - inf) is rebuilt from the window instead, so
//    a value that has left decides nothing; windows of finite values keep the carried bits.
//    Selection: 5x5 takes a later score unless it is greater or equal (a NaN score wins over
//    what came before); 3x3 does so too, but for window positions 2, 5 and 8, which take over
//    only when strictly less: an all-NaN 3x3 window yields position 7, a 5x5 one position 24.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/float_bits.h"
#include "common/pk.h"
#include "common/unaligned.h"
#include "common/x87.h"
#include "kvri/frame/walk.h"
#include "kvri/rank/median_colour.h"
#include "kvri_median_colour.h"

namespace kvr {
namespace {

// ---- 8u and 16s ------------------------------------------------------------------------------------
// Pair kinds of an R x R window: t < R(R-1)/2 pairs two rows r1 < r2 of one column; beyond, the
// kind (g, r1, r2) pairs row r1 of a column with row r2 of the column g = 1..R-1 to its right.
// D_t(u) is the distance of the pair whose left pixel is in window-row column u.
template <int R> constexpr int kKinds = R * (R - 1) / 2 + (R - 1) * R * R;
template <int R> constexpr int kind_in_column(int r1, int r2) {  // r1 < r2
  return r1 * R - r1 * (r1 + 1) / 2 + (r2 - r1 - 1);
}
template <int R> constexpr int kind_across(int g, int r1, int r2) { return R * (R - 1) / 2 + ((g - 1) * R + r1) * R + r2; }

// Term: one distance of a window position's score, D_kind at column offset `off` of the window.
struct Term {
  uint8_t kind, off;
};
template <int R> struct Terms {
  std::array<std::array<Term, R * R - 1>, R * R> t{};
};
template <int R> constexpr Terms<R> make_terms() {
  Terms<R> s{};
  for (int k = 0; k < R * R; ++k) {
    const int r = k / R, c = k % R;
    int n = 0;
    for (int k2 = 0; k2 < R * R; ++k2) {
      if (k2 == k) continue;
      const int r2 = k2 / R, c2 = k2 % R;
      Term t{};
      if (c2 == c) t = Term{uint8_t(kind_in_column<R>(std::min(r, r2), std::max(r, r2))), uint8_t(c)};
      else if (c2 > c) t = Term{uint8_t(kind_across<R>(c2 - c, r, r2)), uint8_t(c)};
      else t = Term{uint8_t(kind_across<R>(c - c2, r2, r)), uint8_t(c2)};
      s.t[size_t(k)][size_t(n++)] = t;
    }
  }
  return s;
}

template <class T> struct Lanes;
template <> struct Lanes<Kvr8u> {
  using L = int16_t;
  static pk::V dist(const pk::V a[3], const pk::V b[3]) { return ownMedianColorDist_8u(a, b); }
  static pk::V add(pk::V a, pk::V b) { return pk::add16(a, b); }
  static pk::V gt(pk::V a, pk::V b) { return pk::cmpgt_s16(a, b); }
  static pk::V splat(int v) { return pk::set1_16(int16_t(v)); }
};
template <> struct Lanes<Kvr16s> {
  using L = int32_t;
  static pk::V dist(const pk::V a[3], const pk::V b[3]) { return ownMedianColorDist_16s(a, b); }
  static pk::V add(pk::V a, pk::V b) { return pk::add32(a, b); }
  static pk::V gt(pk::V a, pk::V b) { return pk::cmpgt_s32(a, b); }
  static pk::V splat(int v) { return pk::set1_32(v); }
};

// The kernel: each source row's windows in chunks of K outputs. A chunk holds U = K + R - 1
// window columns of each window row, channel by channel, zero beyond the row; D arrays over the
// same columns; then each output lane block sums its R^2 scores and keeps the first least.
template <class T, int R> void median_colour_int(const T* win, int ss, T* dst, int ds, int w, int h, int channels) {
  using Ln = Lanes<T>;
  using L = typename Ln::L;
  constexpr int N = pk::lanes<L>, K = 32, U = K + R - 1, UP = U + N;
  static constexpr Terms<R> kTerms = make_terms<R>();
  pk::Scope scope;
  const int P = channels == 4 ? 4 : 3;
  alignas(16) L pl[R][3][UP];
  alignas(16) L dd[kKinds<R>][UP] = {};  // lanes past a short chunk read zeros, not stale stack
  alignas(16) L best[N];
  for (int y = 0; y < h; ++y) {
    const T* rows[R];
    for (int r = 0; r < R; ++r) rows[r] = byte_offset(win, ptrdiff_t(ss) * (y + r));
    T* out = byte_offset(dst, ptrdiff_t(ds) * y);
    for (int x0 = 0; x0 < w; x0 += K) {
      const int cnt = std::min(K, w - x0), u = cnt + R - 1;
      for (int r = 0; r < R; ++r)
        for (int c = 0; c < 3; ++c) {
          for (int i = 0; i < u; ++i) pl[r][c][i] = L(get(rows[r], size_t(x0 + i) * P + size_t(c)));
          for (int i = u; i < UP; ++i) pl[r][c][i] = 0;
        }
      auto pair = [&](int t, int r1, int r2, int g) {
        for (int i = 0; i < u - g; i += N) {
          const pk::V a[3] = {pk::loadu(&pl[r1][0][i]), pk::loadu(&pl[r1][1][i]), pk::loadu(&pl[r1][2][i])};
          const pk::V b[3] = {pk::loadu(&pl[r2][0][i + g]), pk::loadu(&pl[r2][1][i + g]), pk::loadu(&pl[r2][2][i + g])};
          pk::storeu(&dd[t][i], Ln::dist(a, b));
        }
      };
      for (int r1 = 0; r1 < R; ++r1)
        for (int r2 = r1 + 1; r2 < R; ++r2) pair(kind_in_column<R>(r1, r2), r1, r2, 0);
      for (int g = 1; g < R; ++g)
        for (int r1 = 0; r1 < R; ++r1)
          for (int r2 = 0; r2 < R; ++r2) pair(kind_across<R>(g, r1, r2), r1, r2, g);
      for (int i0 = 0; i0 < cnt; i0 += N) {
        pk::V bestV = pk::zero(), bestI = pk::zero();
        for (int k = 0; k < R * R; ++k) {
          pk::V s = pk::zero();
          for (const Term& t : kTerms.t[size_t(k)]) s = Ln::add(s, pk::loadu(&dd[t.kind][i0 + t.off]));
          if (k == 0) {
            bestV = s;
            continue;
          }
          const pk::V less = Ln::gt(bestV, s);  // a later position takes over only when strictly less
          bestV = pk::select(less, s, bestV);
          bestI = pk::select(less, Ln::splat(k), bestI);
        }
        pk::storeu(best, bestI);
        for (int l = 0; l < N && i0 + l < cnt; ++l) {
          const int x = x0 + i0 + l, r = int(best[l]) / R, c = int(best[l]) % R;
          std::memcpy(out + size_t(x) * P, rows[r] + size_t(x + c) * P, 3 * sizeof(T));
        }
      }
    }
  }
}

// ---- 32f on the x87 unit ---------------------------------------------------------------------------
using x87::ext;
// dist: |p0 - q0| + |p1 - q1| + |p2 - q2| in extended precision.
inline ext dist(const float* p, const float* q) {
  ext d = x87::abs(x87::sub_m(x87::ld(p), q));
  d = x87::add(d, x87::abs(x87::sub_m(x87::ld(p + 1), q + 1)));
  return x87::add(d, x87::abs(x87::sub_m(x87::ld(p + 2), q + 2)));
}
// add_to: a stored single sum plus d, rounded to single.
inline void add_to(float& s, ext d) { x87::st(&s, x87::add(x87::ld(&s), d)); }
inline uint32_t bits(const float& s) { return fbits::bits_of(&s); }
inline bool finite(const float& s) { return (bits(s) & fbits::kInf) != fbits::kInf; }

// Window pixels of one output row: row r, window-row column u.
struct Rows32 {
  const float* row[5];
  int P;
  const float* px(int r, int u) const { return row[r] + size_t(u) * size_t(P); }
};

void median_colour_32f_3x3(const float* win, int ss, float* dst, int ds, int w, int h, int channels) {
  Rows32 g{{}, channels == 4 ? 4 : 3};
  for (int y = 0; y < h; ++y) {
    for (int r = 0; r < 3; ++r) g.row[r] = byte_offset(win, ptrdiff_t(ss) * (y + r));
    float* out = byte_offset(dst, ptrdiff_t(ds) * y);
    // W[c][r]: the within-column sum of the pixel in row r of window column c; X[c][o][r]: its
    // sum of distances to the three pixels of column o.
    float W[3][3], X[3][3][3];
    auto within = [&](int c, int u) {
      for (float& v : W[c]) v = 0.f;
      for (int r1 = 0; r1 < 3; ++r1)
        for (int r2 = r1 + 1; r2 < 3; ++r2) {
          const ext d = dist(g.px(r1, u), g.px(r2, u));
          add_to(W[c][r1], d);
          add_to(W[c][r2], d);
        }
    };
    auto cross = [&](int cn, int un, int co, int uo) {  // column cn (at u = un) against column co
      for (int r = 0; r < 3; ++r) X[cn][co][r] = X[co][cn][r] = 0.f;
      for (int r = 0; r < 3; ++r)
        for (int r2 = 0; r2 < 3; ++r2) {
          const ext d = dist(g.px(r, un), g.px(r2, uo));
          add_to(X[cn][co][r], d);
          add_to(X[co][cn][r2], d);
        }
    };
    within(0, 0);
    within(1, 1);
    cross(1, 1, 0, 0);
    for (int x = 0; x < w; ++x) {
      within(2, x + 2);
      cross(2, x + 2, 0, x);
      cross(2, x + 2, 1, x + 1);
      float S[9];
      for (int k = 0; k < 9; ++k) {
        const int r = k / 3, c = k % 3, a = c == 0 ? 1 : 0, b = c == 2 ? 1 : 2;
        float t;
        x87::st(&t, x87::add(x87::ld(&W[c][r]), x87::ld(&X[c][a][r])));
        x87::st(&S[k], x87::add(x87::ld(&t), x87::ld(&X[c][b][r])));
      }
      int best = 0;
      for (int k = 1; k < 9; ++k) {
        const bool take = k % 3 == 2 ? fbits::lt(bits(S[k]), bits(S[best])) : !fbits::ge(bits(S[k]), bits(S[best]));
        if (take) best = k;
      }
      std::memcpy(out + size_t(x) * g.P, g.px(best / 3, x + best % 3), 3 * sizeof(float));
      std::memcpy(W[0], W[1], sizeof W[0]);
      std::memcpy(W[1], W[2], sizeof W[1]);
      std::memcpy(X[0][1], X[1][2], sizeof X[0][1]);
      std::memcpy(X[1][0], X[2][1], sizeof X[1][0]);
    }
  }
}

void median_colour_32f_5x5(const float* win, int ss, float* dst, int ds, int w, int h, int channels) {
  Rows32 g{{}, channels == 4 ? 4 : 3};
  for (int y = 0; y < h; ++y) {
    for (int r = 0; r < 5; ++r) g.row[r] = byte_offset(win, ptrdiff_t(ss) * (y + r));
    float* out = byte_offset(dst, ptrdiff_t(ds) * y);
    // S[r][c]: the score of the pixel in row r of window column c (window columns x..x+4);
    // K[r][c][o]: its sum of distances to the five pixels of column o < c.
    float S[5][5], K[5][5][4];
    int x = 0;
    // enter: window column e (at window-row column x + e) joins columns 0..e-1.
    auto enter = [&](int e) {
      const int u = x + e;
      for (int r = 0; r < 5; ++r) {
        S[r][e] = 0.f;
        for (int o = 0; o < e; ++o) K[r][e][o] = 0.f;
      }
      for (int r1 = 0; r1 < 5; ++r1)
        for (int r2 = r1 + 1; r2 < 5; ++r2) {
          const ext d = dist(g.px(r1, u), g.px(r2, u));
          add_to(S[r1][e], d);
          add_to(S[r2][e], d);
        }
      for (int o = 0; o < e; ++o)
        for (int r = 0; r < 5; ++r)
          for (int r2 = 0; r2 < 5; ++r2) {
            const ext d = dist(g.px(r, u), g.px(r2, x + o));
            add_to(S[r2][o], d);
            add_to(S[r][e], d);
            add_to(K[r][e][o], d);
          }
    };
    // rebuild: the score of (r, c) from the pixels of window columns 0..last, row-major.
    auto rebuild = [&](int r, int c, int last) {
      S[r][c] = 0.f;
      for (int r2 = 0; r2 < 5; ++r2)
        for (int c2 = 0; c2 <= last; ++c2)
          if (r2 != r || c2 != c) add_to(S[r][c], dist(g.px(r, x + c), g.px(r2, x + c2)));
    };
    for (int e = 0; e < 5; ++e) enter(e);
    for (;;) {
      int best = 0;
      for (int k = 1; k < 25; ++k)
        if (!fbits::ge(bits(S[k / 5][k % 5]), bits(S[best / 5][best % 5]))) best = k;
      std::memcpy(out + size_t(x) * g.P, g.px(best / 5, x + best % 5), 3 * sizeof(float));
      if (++x == w) break;
      // The window moves right: column 0 leaves, each staying score loses its distances to it.
      for (int r = 0; r < 5; ++r)
        for (int c = 1; c < 5; ++c) {
          x87::st(&S[r][c], x87::sub(x87::ld(&S[r][c]), x87::ld(&K[r][c][0])));
          S[r][c - 1] = S[r][c];
          for (int o = 1; o < c; ++o) K[r][c - 1][o - 1] = K[r][c][o];
        }
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
          if (!finite(S[r][c])) rebuild(r, c, 3);
      enter(4);
    }
  }
}

// ---- forms -----------------------------------------------------------------------------------------
template <class T> using IntKernel = void (*)(const T*, int, T*, int, int, int, int);
using FloatKernel = void (*)(const Kvr32f*, int, Kvr32f*, int, KvriSize, int);

// The window top-left of the ROI: R / 2 rows up and R / 2 pixels left.
template <class T> inline const T* window(const T* p, int step, int half, int P) {
  return byte_offset(p, -ptrdiff_t(step) * half - ptrdiff_t(half) * P * ptrdiff_t(sizeof(T)));
}
template <class T, int P, class K3, class K5, class Call>
KvrStatus median_colour_form(K3 k3, K5 k5, Call call, const T* pSrc, int ss, T* pDst, int ds, KvriSize roi, int mask) {
  if (KvrStatus s = check_image(roi, {ss, ds}, pSrc, pDst)) return s;
  if (mask == kvrMask3x3) call(k3, window(pSrc, ss, 1, P));
  else if (mask == kvrMask5x5) call(k5, window(pSrc, ss, 2, P));
  else return kvrStatusBadMaskSize;
  return kvrStatusOk;
}
template <class T, int P>
KvrStatus median_colour_int_form(IntKernel<T> k3, IntKernel<T> k5, const T* pSrc, int ss, T* pDst, int ds, KvriSize roi, int mask) {
  return median_colour_form<T, P>(k3, k5, [&](IntKernel<T> k, const T* w) { k(w, ss, pDst, ds, roi.width, roi.height, P); },
                                  pSrc, ss, pDst, ds, roi, mask);
}
template <int P> KvrStatus median_colour_32f_form(const Kvr32f* pSrc, int ss, Kvr32f* pDst, int ds, KvriSize roi, int mask) {
  return median_colour_form<Kvr32f, P>(ownkvriFilterMedianColor3x332F, ownkvriFilterMedianColor5x532F,
                                       [&](FloatKernel k, const Kvr32f* w) { k(w, ss, pDst, ds, roi, P); }, pSrc, ss, pDst, ds, roi, mask);
}

}  // namespace

// ---- kernels ---------------------------------------------------------------------------------------
void ownkvriFilterMedianColor3x38U(const Kvr8u* pWindow, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, int channels) {
  median_colour_int<Kvr8u, 3>(pWindow, srcStep, pDst, dstStep, width, height, channels);
}
void ownkvriFilterMedianColor5x58U(const Kvr8u* pWindow, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, int channels) {
  median_colour_int<Kvr8u, 5>(pWindow, srcStep, pDst, dstStep, width, height, channels);
}
void ownkvriFilterMedianColor3x316S(const Kvr16s* pWindow, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, int channels) {
  median_colour_int<Kvr16s, 3>(pWindow, srcStep, pDst, dstStep, width, height, channels);
}
void ownkvriFilterMedianColor5x516S(const Kvr16s* pWindow, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, int channels) {
  median_colour_int<Kvr16s, 5>(pWindow, srcStep, pDst, dstStep, width, height, channels);
}
void ownkvriFilterMedianColor3x332F(const Kvr32f* pWindow, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, int channels) {
  median_colour_32f_3x3(pWindow, srcStep, pDst, dstStep, roiSize.width, roiSize.height, channels);
}
void ownkvriFilterMedianColor5x532F(const Kvr32f* pWindow, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, int channels) {
  median_colour_32f_5x5(pWindow, srcStep, pDst, dstStep, roiSize.width, roiSize.height, channels);
}

}  // namespace kvr

// ---- exports ---------------------------------------------------------------------------------------
#define KVR_MEDIAN_COLOUR(name, T, P, k3, k5)                                                                   \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask) { \
    return kvr::median_colour_int_form<T, P>(k3, k5, pSrc, srcStep, pDst, dstStep, roiSize, mask);              \
  }
#define KVR_MEDIAN_COLOUR_32F(name, P)                                                                          \
  extern "C" KvrStatus name(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask) { \
    return kvr::median_colour_32f_form<P>(pSrc, srcStep, pDst, dstStep, roiSize, mask);                         \
  }
KVR_MEDIAN_COLOUR(kvriFilterMedianColor_8u_C3R, Kvr8u, 3, kvr::ownkvriFilterMedianColor3x38U, kvr::ownkvriFilterMedianColor5x58U)
KVR_MEDIAN_COLOUR(kvriFilterMedianColor_8u_AC4R, Kvr8u, 4, kvr::ownkvriFilterMedianColor3x38U, kvr::ownkvriFilterMedianColor5x58U)
KVR_MEDIAN_COLOUR(kvriFilterMedianColor_16s_C3R, Kvr16s, 3, kvr::ownkvriFilterMedianColor3x316S, kvr::ownkvriFilterMedianColor5x516S)
KVR_MEDIAN_COLOUR(kvriFilterMedianColor_16s_AC4R, Kvr16s, 4, kvr::ownkvriFilterMedianColor3x316S, kvr::ownkvriFilterMedianColor5x516S)
KVR_MEDIAN_COLOUR_32F(kvriFilterMedianColor_32f_C3R, 3)
KVR_MEDIAN_COLOUR_32F(kvriFilterMedianColor_32f_AC4R, 4)
