// kvrs/transforms/dct_sum.cpp: the unnormalised DCT-II and DCT-III sums by direct summation with a
// cosine table, by recursive halving for powers of two from 16, and the eight-point flow graphs.
//
// C(k) = sum x(n) cos(pi (2n+1) k / 2N) and x(n) = sum Y(k) cos(pi (2n+1) k / 2N); the records scale
// them. Every sum runs in extended precision and each stored float is rounded once.
#include "kvrs/transforms/dft_record.h"
#include "kvrs/transforms/fft_record.h"
#include "common/malloc.h"
#include "common/x87.h"

namespace kvr {

const Dct8Consts kDct8Unnormalised = {
    {1.0f, 0.69351995f, 0.923879504f, 0.587937772f, 0.707106769f, 0.392847478f, 0.382683426f, 0.13794969f},
    1.41421354f,
    true};
const Dct8Consts kDct8Orthonormal = {
    {0.353553385f, 0.346759975f, 0.461939752f, 0.293968886f, 0.353553385f, 0.196423739f, 0.191341713f,
     0.0689748451f},
    1.41421354f,
    false};

void kvrs_sDct8Fwd_32f(const float* x, float* X, const Dct8Consts& c) {
  const ext k0 = c.k[0], k1 = c.k[1], k2 = c.k[2], k3 = c.k[3], k4 = c.k[4], k5 = c.k[5], k6 = c.k[6],
            k7 = c.k[7], r = c.r;
  const ext s07 = ext(x[0]) + ext(x[7]), s16 = ext(x[1]) + ext(x[6]), s25 = ext(x[2]) + ext(x[5]),
            s34 = ext(x[3]) + ext(x[4]);
  const ext d07 = ext(x[0]) - ext(x[7]), d16 = ext(x[1]) - ext(x[6]), d25 = ext(x[2]) - ext(x[5]),
            d34 = ext(x[3]) - ext(x[4]);
  const ext e0 = s07 + s34, e1 = s07 - s34, e2 = s16 + s25, e3 = s16 - s25;
  const ext t = r * d34, u = r * d07, p = d16 - d25, q = d16 + d25;
  const ext a = q + u, b = p + t, cc = u - q, e = t - p;
  x87::stp(&X[0], c.unitK0 ? e0 + e2 : k0 * (e0 + e2));
  x87::stp(&X[4], k4 * (e0 - e2));
  x87::stp(&X[2], k2 * e1 + k6 * e3);
  x87::stp(&X[6], k6 * e1 - k2 * e3);
  x87::stp(&X[1], k1 * a + k7 * b);
  x87::stp(&X[7], k7 * a - k1 * b);
  x87::stp(&X[5], k5 * cc + k3 * e);
  x87::stp(&X[3], k3 * cc - k5 * e);
}

void kvrs_sDct8Inv_32f(const float* X, float* x, const Dct8Consts& c) {
  const ext k0 = c.k[0], k1 = c.k[1], k2 = c.k[2], k3 = c.k[3], k4 = c.k[4], k5 = c.k[5], k6 = c.k[6],
            k7 = c.k[7], r = c.r;
  const ext X0 = X[0], X1 = X[1], X2 = X[2], X3 = X[3], X4 = X[4], X5 = X[5], X6 = X[6], X7 = X[7];
  const ext A = k1 * X1 + k7 * X7, B = k7 * X1 - k1 * X7, C = k5 * X5 + k3 * X3, D = k3 * X5 - k5 * X3;
  const ext f = A - C, g = (B - D) + f, w = r * (A + C), l = f - (B - D), m = r * (B + D);
  const ext K0 = c.unitK0 ? X0 : k0 * X0;
  const ext P = K0 + k4 * X4, Q = K0 - k4 * X4, E = k2 * X2 + k6 * X6, F = k6 * X2 - k2 * X6;
  x87::stp(&x[0], (E + P) + w);
  x87::stp(&x[7], (E + P) - w);
  x87::stp(&x[1], (F + Q) + g);
  x87::stp(&x[6], (F + Q) - g);
  x87::stp(&x[2], (Q - F) + l);
  x87::stp(&x[5], (Q - F) - l);
  x87::stp(&x[3], (P - E) + m);
  x87::stp(&x[4], (P - E) - m);
}

float* kvrs_createTabDct_Dir_32f(int N) {
  float* t = static_cast<float*>(aligned_alloc_bytes(uint64_t(N) * 16));
  if (!t) return nullptr;
  const ext step = x87::div(x87::from(6.283185307179586), x87::from(int32_t(4 * N)));
  for (int i = 0; i < 4 * N; ++i) x87::stp(&t[i], x87::cos(x87::mul(x87::from(int32_t(i)), step)));
  return t;
}

float* kvrs_createTabDct_Pow2_32f(int N) {
  float* t = static_cast<float*>(aligned_alloc_bytes(uint64_t(N) * 4));
  if (!t) return nullptr;
  // Level m from offset N - m: m/2 values 0.5 / cos((2i + 1) pi / 2m), down to m = 16.
  const ext one = x87::from(1.0), half = x87::from(0.5), pi = x87::from(3.141592653589793);
  for (int m = N; m >= 16; m /= 2) {
    const ext q = x87::div(pi, x87::from(int32_t(2 * m)));
    float* f = t + (N - m);
    for (int i = 0; i < m / 2; ++i)
      x87::stp(&f[i], x87::mul(x87::div(one, x87::cos(x87::mul(x87::from(int32_t(2 * i + 1)), q))), half));
  }
  return t;
}

namespace {
inline void next(int& j, int step, int L) {
  j += step;
  if (j >= L) j -= L;
}
}  // namespace

void kvrs_sDctFwd_Dir_32f(const float* x, float* dst, int N, const float* cs, float* buf) {
  // cos(pi (2(N-1-n)+1) k / 2N) = (-1)^k cos(pi (2n+1) k / 2N): even outputs take the pair sums,
  // odd outputs the differences.
  const int H = N / 2, L = 4 * N;
  const bool odd = N & 1;
  const ext xm = odd ? ext(x[(N - 1) / 2]) : ext(0);
  ext C0 = odd ? xm : ext(0), C1 = 0;
  for (int n = 0; n < H; ++n) {
    const ext s = ext(x[n]) + ext(x[N - 1 - n]), d = ext(x[n]) - ext(x[N - 1 - n]);
    x87::stp(&buf[2 * n], s), x87::stp(&buf[2 * n + 1], d);
    C0 += s;
    if (!odd) C1 += d * ext(cs[2 * n + 1]);
  }
  x87::stp(&dst[0], C0);
  if (!odd) x87::stp(&dst[1], C1);
  // Odd N: k = 1, 3, ... gives C(k) from d and C(k + 1) from s (the middle sample at cos(pi(k+1)/2));
  // even N: k = 2, 4, ... gives C(k) from s and C(k + 1) from d.
  for (int k = odd ? 1 : 2; k <= N - 2; k += 2) {
    const int kd = odd ? k : k + 1, ks = odd ? k + 1 : k;
    ext Cs = odd ? (((ks / 2) & 1) ? -xm : xm) : ext(0), Cd = 0;
    int js = ks, jd = kd;
    for (int n = 0; n < H; ++n) {
      Cs += buf[2 * n] * ext(cs[js]);
      Cd += buf[2 * n + 1] * ext(cs[jd]);
      next(js, 2 * ks, L);
      next(jd, 2 * kd, L);
    }
    x87::stp(&dst[ks], Cs);
    x87::stp(&dst[kd], Cd);
  }
}

void kvrs_sDctInv_Dir_32f(const float* Y, float* x, int N, const float* cs) {
  const int L = 4 * N;
  for (int n = 0; n < N / 2; ++n) {
    const int step = 2 * (2 * n + 1);
    ext E = Y[0], O = 0;
    int jo = 2 * n + 1, je = 2 * (2 * n + 1);
    for (int k = 1; k < N; k += 2) {
      O += ext(Y[k]) * ext(cs[jo]);
      if (k + 1 < N) E += ext(Y[k + 1]) * ext(cs[je]);
      next(jo, step, L);
      next(je, step, L);
    }
    x87::stp(&x[n], E + O);
    x87::stp(&x[N - 1 - n], E - O);
  }
  if (N & 1) {
    ext p4 = 0, p2 = 0;
    for (int k = 0; k < N; k += 2) {
      if (k % 4 == 0)
        p4 += Y[k];
      else
        p2 += Y[k];
    }
    x87::stp(&x[(N - 1) / 2], p4 - p2);
  }
}

namespace {
// B(k) += B(k + 1) in increasing k, each with the not yet updated B(k + 1).
void neighbour_sums(float* B, int h) {
  for (int k = 0; k + 1 < h; ++k) x87::stp(&B[k], ext(B[k]) + ext(B[k + 1]));
}
}  // namespace

void kvrs_sDctFwd_Pow2_32f(const float* x, float* dst, int N, const float* f, float* buf) {
  const int h = N / 2;
  for (int n = 0; n < h; ++n) {
    x87::stp(&buf[n], ext(x[n]) + ext(x[N - 1 - n]));
    x87::stp(&buf[h + n], (ext(x[n]) - ext(x[N - 1 - n])) * ext(f[n]));
  }
  if (h > 8) {
    kvrs_sDctFwd_Pow2_32f(buf, buf, h, f + h, dst);
    kvrs_sDctFwd_Pow2_32f(buf + h, buf + h, h, f + h, dst);
  } else {
    kvrs_sDct8Fwd_32f(buf, buf, kDct8Unnormalised);
    kvrs_sDct8Fwd_32f(buf + h, buf + h, kDct8Unnormalised);
  }
  neighbour_sums(buf + h, h);
  for (int k = 0; k < h; ++k) mov_bits(&dst[2 * k], &buf[k]), mov_bits(&dst[2 * k + 1], &buf[h + k]);
}

void kvrs_sDctInv_Pow2_32f(const float* Y, float* dst, int N, const float* f, float* buf) {
  const int h = N / 2;
  for (int k = 0; k < h; ++k) {
    mov_bits(&buf[k], &Y[2 * k]);
    x87::stp(&buf[h + k], ext(Y[2 * k + 1]) * ext(f[k]));
  }
  if (h > 8) {
    kvrs_sDctInv_Pow2_32f(buf, buf, h, f + h, dst);
    kvrs_sDctFwd_Pow2_32f(buf + h, buf + h, h, f + h, dst);
  } else {
    kvrs_sDct8Inv_32f(buf, buf, kDct8Unnormalised);
    kvrs_sDct8Fwd_32f(buf + h, buf + h, kDct8Unnormalised);
  }
  neighbour_sums(buf + h, h);
  for (int n = 0; n < h; ++n) {
    const ext G = buf[n], H = buf[h + n];
    x87::stp(&dst[n], G + H);
    x87::stp(&dst[N - 1 - n], G - H);
  }
}

}  // namespace kvr
