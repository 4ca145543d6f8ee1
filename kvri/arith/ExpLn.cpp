// kvri/arith/ExpLn.cpp: kvriExp and kvriLn of images. 32f and 16s rows go to the vector
// primitives; 8u rows to the two kernels here, which read tables for the scale factors that
// matter, settle the others by constants, and call the C math library for the rest.
//
// Status: the 32f and 16s exponentials return the last row's status, the 8u exponential 0;
// every logarithm returns the first non-zero row status (7 for a zero, 8 for a negative).
#include <cmath>
#include <cstring>

#include "kvri_math.h"
#include "kvrs.h"
#include "kvri/arith/expln_kernels.h"
#include "kvri/arith/unary_rows.h"

namespace kvr {
namespace {

// Exponential tables, sf -6..8 (row sf + 6): min(255, floor(e^x * 2^-sf + 0.5)) for x = 0..15.
constexpr Kvr8u kExpTable[15][16] = {
    {64, 174, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // sf -6
    {32, 87, 236, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // sf -5
    {16, 43, 118, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // sf -4
    {8, 22, 59, 161, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // sf -3
    {4, 11, 30, 80, 218, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // sf -2
    {2, 5, 15, 40, 109, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // sf -1
    {1, 3, 7, 20, 55, 148, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // sf 0
    {1, 1, 4, 10, 27, 74, 202, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // sf 1
    {0, 1, 2, 5, 14, 37, 101, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // sf 2
    {0, 0, 1, 3, 7, 19, 50, 137, 255, 255, 255, 255, 255, 255, 255, 255},  // sf 3
    {0, 0, 0, 1, 3, 9, 25, 69, 186, 255, 255, 255, 255, 255, 255, 255},  // sf 4
    {0, 0, 0, 1, 2, 5, 13, 34, 93, 253, 255, 255, 255, 255, 255, 255},  // sf 5
    {0, 0, 0, 0, 1, 2, 6, 17, 47, 127, 255, 255, 255, 255, 255, 255},  // sf 6
    {0, 0, 0, 0, 0, 1, 3, 9, 23, 63, 172, 255, 255, 255, 255, 255},  // sf 7
    {0, 0, 0, 0, 0, 1, 2, 4, 12, 32, 86, 234, 255, 255, 255, 255},  // sf 8
};
// Logarithm tables, sf -2..3 (row sf + 2): min(255, floor(ln x * 2^-sf + 0.5)) for x = 1..255, 0 for x = 0.
constexpr Kvr8u kLnTable[6][256] = {
    {  // sf -2
     0, 0, 3, 4, 6, 6, 7, 8, 8, 9, 9, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 14, 14,
     14, 14, 14, 14, 14, 14, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 17, 17,
     17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18,
     18, 18, 18, 18, 18, 18, 18, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19,
     19, 19, 19, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,
     20, 20, 20, 20, 20, 20, 20, 20, 20, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
     21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22, 22, 22,
     22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22},
    {  // sf -1
     0, 0, 1, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7,
     7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
     8, 8, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
     9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
     10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
     10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 11,
     11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11,
     11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11},
    {  // sf 0
     0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
     3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
     4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5,
     5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
     5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
     5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
     5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
     5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
    {  // sf 1
     0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
     3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
     3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
     3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
    {  // sf 2
     0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {  // sf 3
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

// scaled_libm: min(255, v) truncated, for v = f(x) * 2^-sf + 0.5 >= 0 from the C math
// library. The value is stored to a volatile double first, so the x87 flavour converts the
// library's double (not its extended st(0)); the conversion truncates whatever the caller's
// rounding mode (the compiler sets chop around it and reloads the caller's word).
inline Kvr8u scaled_libm(double v) {
  volatile double t = v;
  const double u = t;
  return u < 255.0 ? Kvr8u(int(u)) : Kvr8u(255);
}

}  // namespace

// OwnExp_8u_Sfs: min(255, floor(e^x * 2^-sf + 0.5)) for each of len samples.
void OwnExp_8u_Sfs(const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf) {
  if (len <= 0) return;
  if (sf >= -6 && sf <= 8) {
    const Kvr8u* t = kExpTable[sf + 6];
    for (int i = 0; i < len; ++i) {
      const Kvr8u x = pSrc[i];
      pDst[i] = x >= 16 ? Kvr8u(255) : t[x];
    }
  } else if (sf == -7) {
    for (int i = 0; i < len; ++i) pDst[i] = pSrc[i] == 0 ? Kvr8u(128) : Kvr8u(255);
  } else if (sf <= -8) {
    std::memset(pDst, 255, size_t(len));
  } else {
    // sf >= 9; 2^-sf is exact in a double down to 2^-1074 and 0 below (40000 gives 0 for every x).
    const double factor = std::pow(2.0, -double(sf));
    for (int i = 0; i < len; ++i) {
      volatile double e = std::exp(double(pSrc[i]));
      pDst[i] = scaled_libm(e * factor + 0.5);
    }
  }
}

// OwnLn_8u: min(255, floor(ln x * 2^-sf + 0.5)) for x >= 1, 0 for x = 0; returns 7 when the row
// held a zero, else 0.
KvrStatus OwnLn_8u(const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf) {
  if (len <= 0) return kvrStatusOk;
  bool zero = false;
  if (sf >= -2 && sf <= 3) {
    const Kvr8u* t = kLnTable[sf + 2];
    for (int i = 0; i < len; ++i) {
      const Kvr8u x = pSrc[i];
      zero |= x == 0;
      pDst[i] = t[x];
    }
  } else if (sf >= 4) {
    // ln 255 * 2^-4 + 0.5 < 1: every result is 0.
    for (int i = 0; i < len; ++i) {
      zero |= pSrc[i] == 0;
      pDst[i] = 0;
    }
  } else {
    // sf <= -3. ln 1 is exactly 0, whatever the factor (an infinite factor would make it NaN).
    const double factor = std::pow(2.0, -double(sf));
    for (int i = 0; i < len; ++i) {
      const Kvr8u x = pSrc[i];
      zero |= x == 0;
      if (x <= 1) {
        pDst[i] = 0;
      } else {
        volatile double l = std::log(double(x));
        pDst[i] = scaled_libm(l * factor + 0.5);
      }
    }
  }
  return zero ? kvrStatusLogOfZero : kvrStatusOk;
}

// Own_Ln: the 32f row logarithm, the status of kvrsLn_32f on the same arguments.
KvrStatus Own_Ln(const Kvr32f* pSrc, Kvr32f* pDst, int len) { return kvrsLn_32f(pSrc, pDst, len); }


// The 8u and 32f-logarithm rows in the primitives' shapes; the in-place forms pass the row
// twice (the kernels read each sample before they write it).
inline KvrStatus exp8u(const Kvr8u* s, Kvr8u* d, int len, int sf) {
  OwnExp_8u_Sfs(s, d, len, sf);
  return kvrStatusOk;
}
inline KvrStatus exp8u_i(Kvr8u* sd, int len, int sf) { return exp8u(sd, sd, len, sf); }
inline KvrStatus ln8u_i(Kvr8u* sd, int len, int sf) { return OwnLn_8u(sd, sd, len, sf); }
inline KvrStatus ln32f_i(Kvr32f* sd, int len) { return Own_Ln(sd, sd, len); }

}  // namespace kvr

KVR_ROWS(kvriExp_32f_C1R, Kvr32f, LastRow, false, 1, kvrsExp_32f)
KVR_ROWS_I(kvriExp_32f_C1IR, Kvr32f, LastRow, false, 1, kvrsExp_32f_I)
KVR_ROWS(kvriExp_32f_C3R, Kvr32f, LastRow, false, 3, kvrsExp_32f)
KVR_ROWS_I(kvriExp_32f_C3IR, Kvr32f, LastRow, false, 3, kvrsExp_32f_I)
KVR_ROWS_SFS(kvriExp_16s_C1RSfs, Kvr16s, LastRow, false, 1, kvrsExp_16s_Sfs)
KVR_ROWS_ISFS(kvriExp_16s_C1IRSfs, Kvr16s, LastRow, false, 1, kvrsExp_16s_ISfs)
KVR_ROWS_SFS(kvriExp_16s_C3RSfs, Kvr16s, LastRow, false, 3, kvrsExp_16s_Sfs)
KVR_ROWS_ISFS(kvriExp_16s_C3IRSfs, Kvr16s, LastRow, false, 3, kvrsExp_16s_ISfs)
KVR_ROWS_SFS(kvriExp_8u_C1RSfs, Kvr8u, None, false, 1, kvr::exp8u)
KVR_ROWS_ISFS(kvriExp_8u_C1IRSfs, Kvr8u, None, false, 1, kvr::exp8u_i)
KVR_ROWS_SFS(kvriExp_8u_C3RSfs, Kvr8u, None, false, 3, kvr::exp8u)
KVR_ROWS_ISFS(kvriExp_8u_C3IRSfs, Kvr8u, None, false, 3, kvr::exp8u_i)
KVR_ROWS(kvriLn_32f_C1R, Kvr32f, First, false, 1, kvr::Own_Ln)
KVR_ROWS_I(kvriLn_32f_C1IR, Kvr32f, First, false, 1, kvr::ln32f_i)
KVR_ROWS(kvriLn_32f_C3R, Kvr32f, First, false, 3, kvr::Own_Ln)
KVR_ROWS_I(kvriLn_32f_C3IR, Kvr32f, First, false, 3, kvr::ln32f_i)
KVR_ROWS_SFS(kvriLn_16s_C1RSfs, Kvr16s, First, false, 1, kvrsLn_16s_Sfs)
KVR_ROWS_ISFS(kvriLn_16s_C1IRSfs, Kvr16s, First, false, 1, kvrsLn_16s_ISfs)
KVR_ROWS_SFS(kvriLn_16s_C3RSfs, Kvr16s, First, false, 3, kvrsLn_16s_Sfs)
KVR_ROWS_ISFS(kvriLn_16s_C3IRSfs, Kvr16s, First, false, 3, kvrsLn_16s_ISfs)
KVR_ROWS_SFS(kvriLn_8u_C1RSfs, Kvr8u, First, false, 1, kvr::OwnLn_8u)
KVR_ROWS_ISFS(kvriLn_8u_C1IRSfs, Kvr8u, First, false, 1, kvr::ln8u_i)
KVR_ROWS_SFS(kvriLn_8u_C3RSfs, Kvr8u, First, false, 3, kvr::OwnLn_8u)
KVR_ROWS_ISFS(kvriLn_8u_C3IRSfs, Kvr8u, First, false, 3, kvr::ln8u_i)
