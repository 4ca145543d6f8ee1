// kvri/transforms/frame2d.cpp: the row and column passes of the two-dimensional transforms.
#include "kvri/transforms/frame2d.h"

#include <cstring>

#include "kvrs.h"

namespace kvr::t2d {
namespace {

// One column vector of an image: the byte offset of its float in a row and, for a complex vector,
// the distance from the real to the imaginary float.
struct Vec {
  ptrdiff_t off;
  ptrdiff_t im;  // 0: a real vector
};

void gather(const Kvr8u* base, int step, int H, const Vec& v, float* out) {
  for (int y = 0; y < H; ++y) {
    const Kvr8u* p = base + ptrdiff_t(step) * y + v.off;
    if (v.im) {
      std::memcpy(out + 2 * y, p, 4);
      std::memcpy(out + 2 * y + 1, p + v.im, 4);
    } else {
      std::memcpy(out + y, p, 4);
    }
  }
}

void scatter(Kvr8u* base, int step, int H, const Vec& v, const float* in) {
  for (int y = 0; y < H; ++y) {
    Kvr8u* p = base + ptrdiff_t(step) * y + v.off;
    if (v.im) {
      std::memcpy(p, in + 2 * y, 4);
      std::memcpy(p + v.im, in + 2 * y + 1, 4);
    } else {
      std::memcpy(p, in + y, 4);
    }
  }
}

// n vectors of one kind gathered side by side at the buffer start, each transformed in place with
// the memory behind all of them as the 1-D work area, then scattered into `to`.
KvrStatus group(const Kvr8u* from, int fromStep, Kvr8u* to, int toStep, int H, const Vec* v, int n, Line line,
                Kvr8u* buf) {
  const size_t each = (v[0].im ? 8 : 4) * size_t(H);
  for (int i = 0; i < n; ++i) gather(from, fromStep, H, v[i], reinterpret_cast<float*>(buf + i * each));
  Kvr8u* work = buf + n * each;
  for (int i = 0; i < n; ++i) {
    float* p = reinterpret_cast<float*>(buf + i * each);
    if (KvrStatus st = line(p, p, work)) return st;
  }
  for (int i = 0; i < n; ++i) scatter(to, toStep, H, v[i], reinterpret_cast<const float*>(buf + i * each));
  return kvrStatusOk;
}

// The row pass. One channel: source row to destination row, the buffer start as work area. C3 and
// AC4: three channel vectors of W floats at 0, 4W, 8W, work area at 12W.
KvrStatus rows(const Kvr8u* from, int fromStep, Kvr8u* to, int toStep, int W, int H, Pix px, Line row, Kvr8u* buf) {
  if (px.ch == 1) {
    for (int y = 0; y < H; ++y) {
      const float* s = reinterpret_cast<const float*>(from + ptrdiff_t(fromStep) * y);
      float* d = reinterpret_cast<float*>(to + ptrdiff_t(toStep) * y);
      if (KvrStatus st = row(s, d, buf)) return st;
    }
    return kvrStatusOk;
  }
  const size_t each = 4 * size_t(W);
  for (int y = 0; y < H; ++y) {
    const Kvr8u* s = from + ptrdiff_t(fromStep) * y;
    Kvr8u* d = to + ptrdiff_t(toStep) * y;
    for (int x = 0; x < W; ++x)
      for (int c = 0; c < 3; ++c) std::memcpy(buf + c * each + 4 * size_t(x), s + ptrdiff_t(x) * px.bytes + 4 * c, 4);
    for (int c = 0; c < 3; ++c) {
      float* v = reinterpret_cast<float*>(buf + c * each);
      if (KvrStatus st = row(v, v, buf + 3 * each)) return st;
    }
    for (int x = 0; x < W; ++x)
      for (int c = 0; c < 3; ++c) std::memcpy(d + ptrdiff_t(x) * px.bytes + 4 * c, buf + c * each + 4 * size_t(x), 4);
  }
  return kvrStatusOk;
}

// Columns of real images: g consecutive real columns from x0, or g complex pairs from u0, each
// with its channels as separate vectors.
struct Columns {
  const Kvr8u* from;
  int fromStep;
  Kvr8u* to;
  int toStep;
  int W, H;
  Pix px;
  Kvr8u* buf;

  KvrStatus real(int x0, int g, Line line) const {
    Vec v[4];
    int n = 0;
    for (int i = 0; i < g; ++i)
      for (int c = 0; c < px.ch; ++c) v[n++] = Vec{ptrdiff_t(x0 + i) * px.bytes + 4 * c, 0};
    return group(from, fromStep, to, toStep, H, v, n, line, buf);
  }
  KvrStatus pair(int u0, int g, Line line) const {
    Vec v[4];
    int n = 0;
    for (int i = 0; i < g; ++i)
      for (int c = 0; c < px.ch; ++c) v[n++] = Vec{ptrdiff_t(2 * (u0 + i) - 1) * px.bytes + 4 * c, px.bytes};
    return group(from, fromStep, to, toStep, H, v, n, line, buf);
  }
  // One-channel images gather four columns (or pairs) at a time, C3 and AC4 one with its channels.
  int step_of(int rest) const { return px.ch == 1 && rest >= 4 ? 4 : 1; }

  // Every column real, in order (the DCT).
  KvrStatus all_real(Line line) const {
    for (int x = 0, g; x < W; x += g) {
      g = step_of(W - x);
      if (KvrStatus st = real(x, g, line)) return st;
    }
    return kvrStatusOk;
  }
  // After column 0 of a Pack2D spectrum: the pairs u = 1..(W-1)/2, then column W-1 when W is even.
  KvrStatus pairs_and_last(Line colReal, Line colPair) const {
    const int P = (W - 1) / 2;
    for (int u = 1, g; u <= P; u += g) {
      g = step_of(P - u + 1);
      if (KvrStatus st = pair(u, g, colPair)) return st;
    }
    if (W % 2 == 0) return real(W - 1, 1, colReal);
    return kvrStatusOk;
  }
};

// The one-column image of a one-channel layout: directly when the column is contiguous.
KvrStatus one_column(const Call& c, int elem, Line line) {
  if (c.srcStep == elem && c.dstStep == elem)
    return line(reinterpret_cast<const float*>(c.src), reinterpret_cast<float*>(c.dst), c.buf);
  const Vec v{0, elem == 8 ? 4 : 0};
  return group(c.src, c.srcStep, c.dst, c.dstStep, c.H, &v, 1, line, c.buf);
}

}  // namespace

KvrStatus complex_2d(const Call& c, Line row, Line col, bool twoTogether) {
  if (c.H == 1) return row(reinterpret_cast<const float*>(c.src), reinterpret_cast<float*>(c.dst), c.buf);
  if (c.W == 1) return one_column(c, 8, col);
  if (KvrStatus st = rows(c.src, c.srcStep, c.dst, c.dstStep, c.W, c.H, kPixC1, row, c.buf)) return st;
  Vec v[4];
  for (int x = 0, g; x < c.W; x += g) {
    g = c.W - x >= 4 ? 4 : (twoTogether && c.W == 2 ? 2 : 1);
    for (int i = 0; i < g; ++i) v[i] = Vec{8 * ptrdiff_t(x + i), 4};
    if (KvrStatus st = group(c.dst, c.dstStep, c.dst, c.dstStep, c.H, v, g, col, c.buf)) return st;
  }
  return kvrStatusOk;
}

KvrStatus real_fwd_2d(const Call& c, Pix px, Line row, Line colReal, Line colPair, bool pairs) {
  const Columns first{c.src, c.srcStep, c.dst, c.dstStep, c.W, c.H, px, c.buf};
  const Columns inDst{c.dst, c.dstStep, c.dst, c.dstStep, c.W, c.H, px, c.buf};
  if (px.ch == 1) {
    if (c.H == 1) return row(reinterpret_cast<const float*>(c.src), reinterpret_cast<float*>(c.dst), c.buf);
    if (c.W == 1) return one_column(c, 4, colReal);
  } else if (c.W == 1) {
    return first.real(0, 1, colReal);
  }
  if (KvrStatus st = rows(c.src, c.srcStep, c.dst, c.dstStep, c.W, c.H, px, row, c.buf)) return st;
  if (c.H == 1) return kvrStatusOk;  // C3 and AC4 test the one-row case after the rows
  if (!pairs) return inDst.all_real(colReal);
  if (KvrStatus st = inDst.real(0, 1, colReal)) return st;
  return inDst.pairs_and_last(colReal, colPair);
}

KvrStatus real_inv_2d(const Call& c, Pix px, Line row, Line colReal, Line colPair) {
  const Columns cols{c.src, c.srcStep, c.dst, c.dstStep, c.W, c.H, px, c.buf};
  if (px.ch == 1) {
    if (c.H == 1) return row(reinterpret_cast<const float*>(c.src), reinterpret_cast<float*>(c.dst), c.buf);
    if (c.W == 1) return one_column(c, 4, colReal);
  } else if (c.H == 1) {
    return rows(c.src, c.srcStep, c.dst, c.dstStep, c.W, c.H, px, row, c.buf);
  }
  if (KvrStatus st = cols.real(0, 1, colReal)) return st;
  if (c.W == 1) return kvrStatusOk;  // C3 and AC4 test the one-column case after column 0
  if (KvrStatus st = cols.pairs_and_last(colReal, colPair)) return st;
  return rows(c.dst, c.dstStep, c.dst, c.dstStep, c.W, c.H, px, row, c.buf);
}

// ---- the 1-D calls ------------------------------------------------------------------------------
namespace {
inline const Kvr32fc* cx(const float* p) { return reinterpret_cast<const Kvr32fc*>(p); }
inline Kvr32fc* cx(float* p) { return reinterpret_cast<Kvr32fc*>(p); }
}  // namespace

KvrStatus fft_fwd_c(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsFFTFwd_CToC_32fc(cx(s), cx(d), static_cast<const FFTSpec_C_32fc*>(r), w);
}
KvrStatus fft_inv_c(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsFFTInv_CToC_32fc(cx(s), cx(d), static_cast<const FFTSpec_C_32fc*>(r), w);
}
KvrStatus fft_fwd_pack(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsFFTFwd_RToPack_32f(s, d, static_cast<const FFTSpec_R_32f*>(r), w);
}
KvrStatus fft_inv_pack(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsFFTInv_PackToR_32f(s, d, static_cast<const FFTSpec_R_32f*>(r), w);
}
KvrStatus dft_fwd_c(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsDFTFwd_CToC_32fc(cx(s), cx(d), static_cast<const DFTSpec_C_32fc*>(r), w);
}
KvrStatus dft_inv_c(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsDFTInv_CToC_32fc(cx(s), cx(d), static_cast<const DFTSpec_C_32fc*>(r), w);
}
KvrStatus dft_fwd_pack(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsDFTFwd_RToPack_32f(s, d, static_cast<const DFTSpec_R_32f*>(r), w);
}
KvrStatus dft_inv_pack(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsDFTInv_PackToR_32f(s, d, static_cast<const DFTSpec_R_32f*>(r), w);
}
KvrStatus dct_fwd(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsDCTFwd_32f(s, d, static_cast<const DCTFwdSpec_32f*>(r), w);
}
KvrStatus dct_inv(const void* r, const float* s, float* d, Kvr8u* w) {
  return kvrsDCTInv_32f(s, d, static_cast<const DCTInvSpec_32f*>(r), w);
}

}  // namespace kvr::t2d
