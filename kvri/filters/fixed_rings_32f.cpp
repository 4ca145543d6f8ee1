// kvri/filters/fixed_rings_32f.cpp: the 32f fixed filters on single-precision row rings: the
// 3x3 ring procedure and its kernels, the 5x5 three-response ring and the sliding column sum.
#include "kvri/filters/fixed_rings_32f.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "common/malloc.h"
#include "common/x87.h"
#include "kvri/frame/walk.h"

namespace kvr {
namespace {

using x87::ext;

// The constants, as the single-precision values the filters multiply by.
inline Kvr32f f32_of(uint32_t b) {
  Kvr32f f;
  std::memcpy(&f, &b, 4);
  return f;
}
const Kvr32f k17 = 17.0f, k9 = 9.0f, k25 = 25.0f, kEighth = 0.125f, kSixteenth = 0.0625f;
const Kvr32f kNinth = f32_of(0x3DE38E37u);        // 0.1111111, two units below the single nearest 1/9
const Kvr32f kTwentyFifth = f32_of(0x3D23D70Au);  // the single nearest 0.04

// Layout of a ring kernel: C floats per source or destination pixel, kUsed<C> of them used and
// packed into the ring (C1 1 of 1, C3 3 of 3, AC4 3 of 4).
template <int C> constexpr int kUsed = C == 4 ? 3 : C;
constexpr int used_of(int ch) { return ch == 4 ? 3 : ch; }
// each_element: f(image index, ring index) for every used sample of len / C pixels.
template <int C, class F> inline void each_element(int len, F f) {
  constexpr int U = kUsed<C>;
  for (int k = 0, px = 0; px < len; ++k, px += C)
    for (int j = 0; j < U; ++j) f(px + j, k * U + j);
}

inline bool finite(ext v) { return __builtin_isfinite(v); }
inline bool finite_bits(const Kvr32f* p) {
  uint32_t b;
  std::memcpy(&b, p, 4);
  return (b & 0x7F800000u) != 0x7F800000u;
}

// Ring: `count` floats for the rings of one call, or nothing when the count does not fit the
// int length of the vector allocator (formed in 64 bits, so a wide image is refused rather than
// given a ring that is too small) or the allocation fails. Every kernel length and index of a
// call is below the count, so it fits an int too.
class Ring {
 public:
  explicit Ring(uint64_t count) : fits_(count <= uint64_t(INT_MAX)), mem_(fits_ ? count : 0) {}
  explicit operator bool() const { return fits_ && bool(mem_); }
  Kvr32f* get() const { return mem_.get(); }

 private:
  bool fits_;
  Scratch<Kvr32f> mem_;
};

template <class T> T* row_at(T* p, int step, int y) { return byte_offset(p, ptrdiff_t(step) * y); }

// ---- 3x3 kernels -----------------------------------------------------------------------------------------
template <int C, bool Sobel> void sum_row3(const Kvr32f* s, Kvr32f* o, int len) {
  each_element<C>(len, [&](int i, int r) {
    ext t = x87::add_m(x87::ld(s + i), s + i + C);
    if constexpr (Sobel) t = x87::add_m(t, s + i + C);
    x87::stp(o + r, x87::add_m(t, s + i + 2 * C));
  });
}
template <int C> void sub_row3(const Kvr32f* s, Kvr32f* o, int len) {
  each_element<C>(len, [&](int i, int r) { x87::stp(o + r, x87::sub_m(x87::ld(s + i), s + i + 2 * C)); });
}
// The column kernels: ring index r, image index i.
enum class Col3 { Sharpen, Gauss, Lowpass, Add, AddSobel, Laplace };
template <Col3 K, int C> void col3(const Kvr32f* c, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) {
  each_element<C>(len, [&](int i, int r) {
    ext v;
    if constexpr (K == Col3::Sharpen || K == Col3::Laplace) {
      v = x87::mul_m(x87::ld(c + i), K == Col3::Sharpen ? &k17 : &k9);
      v = x87::sub_m(x87::sub_m(x87::sub_m(v, t + r), m + r), b + r);
      if constexpr (K == Col3::Sharpen) v = x87::mul_m(v, &kEighth);
    } else if constexpr (K == Col3::Gauss) {
      v = x87::mul_m(x87::add_m(x87::add_m(x87::add_m(x87::ld(t + r), b + r), m + r), m + r), &kSixteenth);
    } else if constexpr (K == Col3::Lowpass) {
      v = x87::mul_m(x87::add_m(x87::add_m(x87::ld(t + r), m + r), b + r), &kNinth);
    } else if constexpr (K == Col3::Add) {
      v = x87::add_m(x87::add_m(x87::ld(t + r), m + r), b + r);
    } else {
      v = x87::add_m(x87::add_m(x87::add_m(x87::ld(t + r), b + r), m + r), m + r);
    }
    x87::stp(d + i, v);
  });
}

// ring3: the 3x3 ring procedure. Three ring rows (top, middle, bottom: source rows y-1, y, y+1)
// rotate by their handles; row(source at pixel -1, ring row, len), col(centre row, t, m, b,
// destination row, len).
template <class Row, class Col>
KvrStatus ring3(const Kvr32f* src, int srcStep, Kvr32f* dst, int dstStep, KvriSize roi, int ch, Row row, Col col) {
  const int ss = srcStep & ~3, ds = dstStep & ~3;
  const uint64_t n = uint64_t(roi.width) * uint64_t(used_of(ch));
  Ring ring(3 * n);
  if (!ring) return kvrStatusOutOfMemory;
  const int len = roi.width * ch;
  Kvr32f* r[3] = {ring.get(), ring.get() + n, ring.get() + 2 * n};
  const Kvr32f* q = row_at(src, ss, -1) - ch;
  row(q, r[0], len);
  q = byte_offset(q, ss);
  row(q, r[1], len);
  q = byte_offset(q, ss);
  for (int y = 0; y < roi.height; ++y) {
    row(q, r[2], len);
    col(row_at(src, ss, y), r[0], r[1], r[2], row_at(dst, ds, y), len);
    Kvr32f* top = r[0];
    r[0] = r[1], r[1] = r[2], r[2] = top;
    q = next_row(q, ss, y + 1, roi.height);  // row y + 2 only while row y + 1 is in the ROI
  }
  return kvrStatusOk;
}

// ---- 5x5 kernels -----------------------------------------------------------------------------------------
// W5: the weights of s(-2) .. s(2); a zero weight is a term that is not there. The Gauss
// weights are the singles nearest k / 571 (bits 0x3B658C54, 0x3C48DACA, 0x3CAC293F, 0x3D5E5FF2,
// 0x3DBA8204, 0x3E63C13C for k = 2, 7, 12, 31, 52, 127).
struct W5 {
  float w[5];
};
constexpr float kG2 = 0x1.cb18a8p-9f, kG7 = 0x1.91b594p-7f, kG12 = 0x1.58527ep-6f, kG31 = 0x1.bcbfe4p-5f,
                kG52 = 0x1.750408p-4f, kG127 = 0x1.c78278p-3f;
constexpr W5 kLapOuter{{-1, -3, -4, -3, -1}}, kLapInner{{-3, 0, 6, 0, -3}}, kLapCentre{{-4, 6, 20, 6, -4}};
constexpr W5 kGauOuter{{kG2, kG7, kG12, kG7, kG2}}, kGauInner{{kG7, kG31, kG52, kG31, kG7}},
    kGauCentre{{kG12, kG52, kG127, kG52, kG12}};
// dot5: the response: its terms from s(-2) to s(2), each product unrounded, summed in that
// order in extended precision (unrolled at compile time).
template <const W5& W, int C, int K = 1> inline ext dot5_from(const Kvr32f* p, ext t) {
  if constexpr (K == 5) return t;
  else if constexpr (W.w[K] != 0.0f) return dot5_from<W, C, K + 1>(p, x87::add_pop(x87::mul_m(x87::ld(p + K * C), &W.w[K]), t));
  else return dot5_from<W, C, K + 1>(p, t);
}
template <const W5& W, int C> inline ext dot5(const Kvr32f* p) { return dot5_from<W, C>(p, x87::mul_m(x87::ld(p), &W.w[0])); }
template <int C, bool Gauss> void resp5(const Kvr32f* s, Kvr32f* outer, Kvr32f* inner, Kvr32f* centre, int len) {
  each_element<C>(len, [&](int i, int r) {
    if constexpr (Gauss) {
      x87::stp(outer + r, dot5<kGauOuter, C>(s + i));
      x87::stp(inner + r, dot5<kGauInner, C>(s + i));
      x87::stp(centre + r, dot5<kGauCentre, C>(s + i));
    } else {
      x87::stp(outer + r, dot5<kLapOuter, C>(s + i));
      x87::stp(inner + r, dot5<kLapInner, C>(s + i));
      x87::stp(centre + r, dot5<kLapCentre, C>(s + i));
    }
  });
}
template <int C> void col5(const Kvr32f* r0, const Kvr32f* r1, const Kvr32f* r2, const Kvr32f* r3, const Kvr32f* r4, Kvr32f* d,
                           int len) {
  each_element<C>(len, [&](int i, int r) {
    x87::stp(d + i, x87::add_m(x87::add_m(x87::add_m(x87::add_m(x87::ld(r0 + r), r1 + r), r2 + r), r3 + r), r4 + r));
  });
}

// RowSum: the running five-value sum along one channel of a source row (s at pixel -2):
// `acc` holds columns x-2..x+1 before next(x) adds x+2; rebuilt from them when not finite.
template <int C> struct RowSum {
  const Kvr32f* s;  // channel j of pixel -2
  ext acc;
  const Kvr32f* v(int col) const { return s + (col + 2) * C; }
  ext fresh(int x) const { return x87::add_m(x87::add_m(x87::add_m(x87::ld(v(x - 2)), v(x - 1)), v(x)), v(x + 1)); }
  explicit RowSum(const Kvr32f* p) : s(p), acc(fresh(0)) {}
  // sum: the accumulator with column x+2 added (the row sum of column x, unrounded).
  ext sum(int x) {
    if (!finite(acc)) acc = fresh(x);
    acc = x87::add_m(acc, v(x + 2));
    return acc;
  }
  void drop(int x) { acc = x87::sub_m(acc, v(x - 2)); }
};
template <int C> void sum_row5(const Kvr32f* s, Kvr32f* row, int len) {
  constexpr int U = kUsed<C>;
  const int w = len / C;
  for (int j = 0; j < U; ++j) {
    RowSum<C> rs(s + j);
    for (int x = 0; x < w; ++x) {
      x87::st(row + x * U + j, rs.sum(x));
      rs.drop(x);
    }
  }
}
// pass5: slides the column sum S down one row (rows[0] holds R(y-3) and receives R(y+2)).
template <int C> void pass5(const Kvr32f* s, Kvr32f* const rows[5], Kvr32f* S, int len) {
  constexpr int U = kUsed<C>;
  const int w = len / C;
  for (int j = 0; j < U; ++j) {
    RowSum<C> rs(s + j);
    for (int x = 0; x < w; ++x) {
      const int r = x * U + j;
      const ext acc = rs.sum(x);
      Kvr32f* old = rows[0] + r;
      if (finite_bits(S + r)) {
        if constexpr (C == 1) {
          x87::stp(S + r, x87::sub_m(x87::ld(S + r), old));
          x87::st(old, acc);
          x87::stp(S + r, x87::add(x87::ld(S + r), acc));
        } else {
          const ext t = x87::add(x87::sub_m(x87::ld(S + r), old), acc);
          x87::st(old, acc);
          x87::stp(S + r, t);
        }
      } else {
        // An infinity or NaN has been in the window: the column sum is formed afresh, as for
        // the first output row, from the five row sums the window now holds.
        x87::st(old, acc);
        x87::stp(S + r, x87::add_m(x87::add_m(x87::add_m(x87::add_m(x87::ld(rows[1] + r), rows[2] + r), rows[3] + r), rows[4] + r), old));
      }
      rs.drop(x);
    }
  }
}
template <int C> void hipass5(const Kvr32f* c, const Kvr32f* S, Kvr32f* d, int len) {
  each_element<C>(len, [&](int i, int r) { x87::stp(d + i, x87::sub_m(x87::mul_m(x87::ld(c + i), &k25), S + r)); });
}
template <int C> void lowpass5(const Kvr32f* S, Kvr32f* d, int len) {
  each_element<C>(len, [&](int i, int r) { x87::stp(d + i, x87::mul_m(x87::ld(S + r), &kTwentyFifth)); });
}

}  // namespace

// ---- the named kernels --------------------------------------------------------------------------------------
void ownFixedSumRow3_32f(const Kvr32f* s, Kvr32f* o, int len, int ch) { ch == 3 ? sum_row3<3, false>(s, o, len) : sum_row3<1, false>(s, o, len); }
void ownFixedSumSobelRow3_32f(const Kvr32f* s, Kvr32f* o, int len, int ch) { ch == 3 ? sum_row3<3, true>(s, o, len) : sum_row3<1, true>(s, o, len); }
void ownFixedSumRow3_32f_AC4(const Kvr32f* s, Kvr32f* o, int len) { sum_row3<4, false>(s, o, len); }
void ownFixedSumSobelRow3_32f_AC4(const Kvr32f* s, Kvr32f* o, int len) { sum_row3<4, true>(s, o, len); }
void ownFixedSubRow3_32f_AC4(const Kvr32f* s, Kvr32f* o, int len) { sub_row3<4>(s, o, len); }

void ownFixedSharpenCol3_32f(const Kvr32f* c, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) { col3<Col3::Sharpen, 1>(c, t, m, b, d, len); }
void ownFixedGausCol3_32f(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) { col3<Col3::Gauss, 1>(nullptr, t, m, b, d, len); }
void ownFixedLowpassCol3_32f(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) { col3<Col3::Lowpass, 1>(nullptr, t, m, b, d, len); }
void ownFixedAddCol3_32f_AC4(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) { col3<Col3::Add, 4>(nullptr, t, m, b, d, len); }
void ownFixedAddSobelCol3_32f_AC4(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) { col3<Col3::AddSobel, 4>(nullptr, t, m, b, d, len); }
void ownFixedSubCol3_32f_AC4(const Kvr32f* first, const Kvr32f* second, Kvr32f* d, int len) {
  each_element<4>(len, [&](int i, int r) { x87::stp(d + i, x87::sub_m(x87::ld(first + r), second + r)); });
}
void ownFixedSharpenCol3_32f_AC4(const Kvr32f* c, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) { col3<Col3::Sharpen, 4>(c, t, m, b, d, len); }
void ownFixedLaplaceCol3_32f_AC4(const Kvr32f* c, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) { col3<Col3::Laplace, 4>(c, t, m, b, d, len); }
void ownFixedGausCol3_32f_AC4(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) { col3<Col3::Gauss, 4>(nullptr, t, m, b, d, len); }
void ownFixedLowpassCol3_32f_AC4(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* d, int len) { col3<Col3::Lowpass, 4>(nullptr, t, m, b, d, len); }

void ownFixedLaplaceRow5_32f_C1(const Kvr32f* s, Kvr32f* o, Kvr32f* in, Kvr32f* c, int len) { resp5<1, false>(s, o, in, c, len); }
void ownFixedLaplaceRow5_32f_C3(const Kvr32f* s, Kvr32f* o, Kvr32f* in, Kvr32f* c, int len) { resp5<3, false>(s, o, in, c, len); }
void ownFixedLaplaceRow5_32f_AC4(const Kvr32f* s, Kvr32f* o, Kvr32f* in, Kvr32f* c, int len) { resp5<4, false>(s, o, in, c, len); }
void ownFixedGaussRow5_32f_C1(const Kvr32f* s, Kvr32f* o, Kvr32f* in, Kvr32f* c, int len) { resp5<1, true>(s, o, in, c, len); }
void ownFixedGaussRow5_32f_C3(const Kvr32f* s, Kvr32f* o, Kvr32f* in, Kvr32f* c, int len) { resp5<3, true>(s, o, in, c, len); }
void ownFixedGaussRow5_32f_AC4(const Kvr32f* s, Kvr32f* o, Kvr32f* in, Kvr32f* c, int len) { resp5<4, true>(s, o, in, c, len); }
void ownFixedLaplaceCol5_32f(const Kvr32f* r0, const Kvr32f* r1, const Kvr32f* r2, const Kvr32f* r3, const Kvr32f* r4, Kvr32f* d, int len) {
  col5<1>(r0, r1, r2, r3, r4, d, len);
}
void ownFixedLaplaceCol5_32f_AC4(const Kvr32f* r0, const Kvr32f* r1, const Kvr32f* r2, const Kvr32f* r3, const Kvr32f* r4, Kvr32f* d, int len) {
  col5<4>(r0, r1, r2, r3, r4, d, len);
}
void ownFixedSumRow5_32f_C1(const Kvr32f* s, Kvr32f* row, int len) { sum_row5<1>(s, row, len); }
void ownFixedSumRow5_32f_C3(const Kvr32f* s, Kvr32f* row, int len) { sum_row5<3>(s, row, len); }
void ownFixedSumRow5_32f_AC4(const Kvr32f* s, Kvr32f* row, int len) { sum_row5<4>(s, row, len); }
void ownFixedPass5_32f_C1(const Kvr32f* s, Kvr32f* const rows[5], Kvr32f* S, int len) { pass5<1>(s, rows, S, len); }
void ownFixedPass5_32f_C3(const Kvr32f* s, Kvr32f* const rows[5], Kvr32f* S, int len) { pass5<3>(s, rows, S, len); }
void ownFixedPass5_32f_AC4(const Kvr32f* s, Kvr32f* const rows[5], Kvr32f* S, int len) { pass5<4>(s, rows, S, len); }
void ownFixedHipass5x5_32f(const Kvr32f* c, const Kvr32f* S, Kvr32f* d, int len) { hipass5<1>(c, S, d, len); }
void ownFixedHipass5x5_32f_AC4(const Kvr32f* c, const Kvr32f* S, Kvr32f* d, int len) { hipass5<4>(c, S, d, len); }
void ownFixedLowpass5x5_32f(const Kvr32f* S, Kvr32f* d, int len) { lowpass5<1>(S, d, len); }
void ownFixedLowpass5x5_32f_AC4(const Kvr32f* S, Kvr32f* d, int len) { lowpass5<4>(S, d, len); }

// ---- drivers ---------------------------------------------------------------------------------------------------
KvrStatus ownkvriFilterSharpen_32f(const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi, int ch) {
  return ring3(s, ss, d, ds, roi, ch, [ch](const Kvr32f* q, Kvr32f* o, int len) { ownFixedSumRow3_32f(q, o, len, ch); },
               ownFixedSharpenCol3_32f);
}
KvrStatus ownkvriFilterGauss3x3_32f(const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi, int ch) {
  return ring3(s, ss, d, ds, roi, ch, [ch](const Kvr32f* q, Kvr32f* o, int len) { ownFixedSumSobelRow3_32f(q, o, len, ch); },
               [](const Kvr32f*, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* o, int len) { ownFixedGausCol3_32f(t, m, b, o, len); });
}
KvrStatus ownkvriFilterLowpass3x3_32f(const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi, int ch) {
  return ring3(s, ss, d, ds, roi, ch, [ch](const Kvr32f* q, Kvr32f* o, int len) { ownFixedSumRow3_32f(q, o, len, ch); },
               [](const Kvr32f*, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* o, int len) { ownFixedLowpassCol3_32f(t, m, b, o, len); });
}
KvrStatus ownkvriFilterLaplace3x3_32f_AC4(const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi) {
  return ring3(s, ss, d, ds, roi, 4, ownFixedSumRow3_32f_AC4, ownFixedLaplaceCol3_32f_AC4);
}

KvrStatus ring3_32f_AC4(Ring3 which, const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi) {
  // Column kernels without the centre take it and ignore it; Horiz takes bottom minus top.
  auto plain = [](void (*k)(const Kvr32f*, const Kvr32f*, const Kvr32f*, Kvr32f*, int)) {
    return [k](const Kvr32f*, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* o, int len) { k(t, m, b, o, len); };
  };
  auto horiz = [](const Kvr32f*, const Kvr32f* t, const Kvr32f*, const Kvr32f* b, Kvr32f* o, int len) {
    ownFixedSubCol3_32f_AC4(b, t, o, len);
  };
  switch (which) {
    case Ring3::PrewittVert: return ring3(s, ss, d, ds, roi, 4, ownFixedSubRow3_32f_AC4, plain(ownFixedAddCol3_32f_AC4));
    case Ring3::SobelVert: return ring3(s, ss, d, ds, roi, 4, ownFixedSubRow3_32f_AC4, plain(ownFixedAddSobelCol3_32f_AC4));
    case Ring3::PrewittHoriz: return ring3(s, ss, d, ds, roi, 4, ownFixedSumRow3_32f_AC4, horiz);
    case Ring3::SobelHoriz: return ring3(s, ss, d, ds, roi, 4, ownFixedSumSobelRow3_32f_AC4, horiz);
    case Ring3::Sharpen: return ring3(s, ss, d, ds, roi, 4, ownFixedSumRow3_32f_AC4, ownFixedSharpenCol3_32f_AC4);
    case Ring3::Gauss: return ring3(s, ss, d, ds, roi, 4, ownFixedSumSobelRow3_32f_AC4, plain(ownFixedGausCol3_32f_AC4));
    case Ring3::Lowpass: return ring3(s, ss, d, ds, roi, 4, ownFixedSumRow3_32f_AC4, plain(ownFixedLowpassCol3_32f_AC4));
  }
  return kvrStatusUnsupportedMode;
}

KvrStatus ring5_32f(Ring5 which, const Kvr32f* src, int srcStep, Kvr32f* dst, int dstStep, KvriSize roi, int ch) {
  const int ss = srcStep & ~3, ds = dstStep & ~3;
  const uint64_t n = uint64_t(roi.width) * uint64_t(used_of(ch));
  const bool ac4 = ch == 4;
  const bool responses = which == Ring5::Laplace || which == Ring5::Gauss;
  Ring ring((responses ? 12 : 6) * n);
  if (!ring) return kvrStatusOutOfMemory;
  const int len = roi.width * ch, packed = int(n);
  Kvr32f* base = ring.get();
  auto src_row = [&](int r) { return row_at(src, ss, r) - 2 * ch; };  // pixel -2 of source row r
  // Source row r's ring rows: slot r mod 5 of the first five rows, (r + 1) mod 4 of the next
  // four, r mod 3 of the last three; consecutive rows never share a slot.
  auto slot = [&](int first, int r, int count) { return base + size_t(first + (r + 20) % count) * n; };
  if (responses) {
    const bool gauss = which == Ring5::Gauss;
    void (*resp)(const Kvr32f*, Kvr32f*, Kvr32f*, Kvr32f*, int) =
        ac4 ? (gauss ? ownFixedGaussRow5_32f_AC4 : ownFixedLaplaceRow5_32f_AC4)
            : ch == 3 ? (gauss ? ownFixedGaussRow5_32f_C3 : ownFixedLaplaceRow5_32f_C3)
                      : (gauss ? ownFixedGaussRow5_32f_C1 : ownFixedLaplaceRow5_32f_C1);
    auto outer = [&](int r) { return slot(0, r, 5); };
    auto inner = [&](int r) { return slot(5, r + 1, 4); };
    auto centre = [&](int r) { return slot(9, r, 3); };
    auto pass = [&](int r) { resp(src_row(r), outer(r), inner(r), centre(r), len); };
    for (int r = -2; r <= 1; ++r) pass(r);
    for (int y = 0; y < roi.height; ++y) {
      pass(y + 2);
      if (ac4) ownFixedLaplaceCol5_32f_AC4(outer(y - 2), inner(y - 1), centre(y), inner(y + 1), outer(y + 2), row_at(dst, ds, y), len);
      else ownFixedLaplaceCol5_32f(outer(y - 2), inner(y - 1), centre(y), inner(y + 1), outer(y + 2), row_at(dst, ds, y), len);
    }
    return kvrStatusOk;
  }
  void (*sums)(const Kvr32f*, Kvr32f*, int) = ac4 ? ownFixedSumRow5_32f_AC4 : ch == 3 ? ownFixedSumRow5_32f_C3 : ownFixedSumRow5_32f_C1;
  void (*slide)(const Kvr32f*, Kvr32f* const[5], Kvr32f*, int) =
      ac4 ? ownFixedPass5_32f_AC4 : ch == 3 ? ownFixedPass5_32f_C3 : ownFixedPass5_32f_C1;
  auto R = [&](int r) { return slot(0, r, 5); };
  Kvr32f* S = base + 5 * n;
  auto out = [&](int y) {
    const Kvr32f* c = row_at(src, ss, y);
    Kvr32f* o = row_at(dst, ds, y);
    if (which == Ring5::Hipass) ac4 ? ownFixedHipass5x5_32f_AC4(c, S, o, len) : ownFixedHipass5x5_32f(c, S, o, len);
    else ac4 ? ownFixedLowpass5x5_32f_AC4(S, o, len) : ownFixedLowpass5x5_32f(S, o, len);
  };
  for (int r = -2; r <= 2; ++r) sums(src_row(r), R(r), len);
  ownFixedLaplaceCol5_32f(R(-2), R(-1), R(0), R(1), R(2), S, packed);
  out(0);
  for (int y = 1; y < roi.height; ++y) {
    Kvr32f* const rows[5] = {R(y - 3), R(y - 2), R(y - 1), R(y), R(y + 1)};
    slide(src_row(y + 2), rows, S, len);
    out(y);
  }
  return kvrStatusOk;
}

}  // namespace kvr
