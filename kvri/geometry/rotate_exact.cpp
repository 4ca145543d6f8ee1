// kvri/geometry/rotate_exact.cpp: the exact rotations: half and quarter turns of whole pixels
// by copying, their kernel tables, and the exact path of the rotation driver (its checks, the
// block that the turned source rectangle covers in the destination rectangle, the start
// pixels).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "kvri/frame/walk.h"
#include "kvri/geometry/pixels.h"
#include "kvri/geometry/rotate.h"

namespace kvr {
namespace {

// Elements move as unsigned integers of their size: 32f NaN payloads and -0 arrive unchanged.
template <class U, class L> struct Turn {
  static constexpr int kPix = L::kCh;  // elements per pixel
  // Half turn: destination row r is source row -r read leftwards from the start pixel, that is
  // the source row segment ending at the start pixel, reversed.
  static void half(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep) {
    pk::Scope scope;
    for (int r = 0; r < height; ++r) {
      const U* s = byte_offset(static_cast<const U*>(pSrc), -ptrdiff_t(r) * srcStep);
      U* d = byte_offset(static_cast<U*>(pDst), ptrdiff_t(r) * dstStep);
      geo::Rows<U, L>::copy_reversed(s - ptrdiff_t(width - 1) * kPix, d, width);
    }
  }
  // Block of a quarter turn: destination row r gathers the strip's pixels down the source
  // column r*direction pixels from the start one.
  static void block(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
    rest(pSrc, pDst, height, width, srcStep, dstStep, direction, 0, 0);
  }
  // rest: the pixels of a block outside its whole tiles (rows below th, columns below tw), one
  // by one.
  static void rest(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction, int th,
                   int tw) {
    for (int r = 0; r < height; ++r) {
      const U* s = static_cast<const U*>(pSrc) + ptrdiff_t(r) * direction * kPix;
      U* d = byte_offset(static_cast<U*>(pDst), ptrdiff_t(r) * dstStep);
      for (int c = r < th ? tw : 0; c < width; ++c) geo::Pixel<U, L>::copy(byte_offset(s, ptrdiff_t(c) * srcStep), d + c * kPix);
    }
  }
  // Quarter turn: strips of S destination columns from left to right, the last one narrower.
  template <auto Block>
  static void quarter(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
    constexpr int S = kPix == 1 ? 32 : 16;
    for (int x = 0; x < width; x += S)
      Block(byte_offset(static_cast<const U*>(pSrc), ptrdiff_t(x) * srcStep), static_cast<U*>(pDst) + ptrdiff_t(x) * kPix,
            height, std::min(S, width - x), srcStep, dstStep, direction);
  }
};
// transpose8: the 8 x 8 bytes m[j] (byte k of row j) turned so that byte j of m[k] is the old
// byte k of m[j]: three rounds of block exchanges (single bytes, pairs, quads).
inline void transpose8(uint64_t m[8]) {
  const uint64_t k1 = 0x00FF00FF00FF00FFull, k2 = 0x0000FFFF0000FFFFull, k4 = 0x00000000FFFFFFFFull;
  for (int i = 0; i < 8; i += 2) {
    const uint64_t a = m[i], b = m[i + 1];
    m[i] = (a & k1) | ((b & k1) << 8);
    m[i + 1] = ((a >> 8) & k1) | (b & ~k1);
  }
  for (int i : {0, 1, 4, 5}) {
    const uint64_t a = m[i], b = m[i + 2];
    m[i] = (a & k2) | ((b & k2) << 16);
    m[i + 2] = ((a >> 16) & k2) | (b & ~k2);
  }
  for (int i = 0; i < 4; ++i) {
    const uint64_t a = m[i], b = m[i + 4];
    m[i] = (a & k4) | (b << 32);
    m[i + 4] = (a >> 32) | (b & ~k4);
  }
}
// The one-byte block kernel: 8 x 8 tiles, each read as eight 8-byte runs of source columns
// (inside the block: a tile covers 8 destination rows and columns that exist) and written as
// eight 8-byte runs of destination rows; the rest of the block pixel by pixel.
template <>
void Turn<uint8_t, C1>::block(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep,
                              int direction) {
  const uint8_t* src = static_cast<const uint8_t*>(pSrc);
  uint8_t* dst = static_cast<uint8_t*>(pDst);
  const int th = height & ~7, tw = width & ~7;
  for (int r = 0; r < th; r += 8)
    for (int c = 0; c < tw; c += 8) {
      uint64_t m[8];
      // Run j: source row c + j, the columns of destination rows r .. r + 7 in increasing order.
      const ptrdiff_t first = direction > 0 ? ptrdiff_t(r) : -ptrdiff_t(r) - 7;
      for (int j = 0; j < 8; ++j) std::memcpy(&m[j], src + ptrdiff_t(c + j) * srcStep + first, 8);
      transpose8(m);
      for (int k = 0; k < 8; ++k)
        std::memcpy(dst + ptrdiff_t(direction > 0 ? r + k : r + 7 - k) * dstStep + c, &m[k], 8);
    }
  rest(pSrc, pDst, height, width, srcStep, dstStep, direction, th, tw);
}

// The 8-bit three-sample block kernel: tiles of 8 x 8 pixels, each read as eight 24-byte runs of
// source columns (three 64-bit words, split into eight pixels) and written as eight 24-byte
// runs of destination rows (eight pixels joined into three words), so no pixel moves on its own
// and no byte outside the tile's pixels is read or written; the rest of the block pixel by
// pixel.
template <>
void Turn<uint8_t, C3>::block(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep,
                              int direction) {
  const uint8_t* src = static_cast<const uint8_t*>(pSrc);
  uint8_t* dst = static_cast<uint8_t*>(pDst);
  const int th = height & ~7, tw = width & ~7;
  constexpr uint64_t M = 0xFFFFFF;
  for (int r = 0; r < th; r += 8)
    for (int c = 0; c < tw; c += 8) {
      // px[j][k]: pixel k (in increasing address) of the run from source row c + j.
      uint64_t px[8][8];
      const ptrdiff_t first = 3 * (direction > 0 ? ptrdiff_t(r) : -ptrdiff_t(r) - 7);
      for (int j = 0; j < 8; ++j) {
        uint64_t w[3];
        std::memcpy(w, src + ptrdiff_t(c + j) * srcStep + first, 24);
        // Little-endian bytes: pixel k = bytes 3k .. 3k + 2 of the run.
        px[j][0] = w[0] & M;
        px[j][1] = (w[0] >> 24) & M;
        px[j][2] = ((w[0] >> 48) | (w[1] << 16)) & M;
        px[j][3] = (w[1] >> 8) & M;
        px[j][4] = (w[1] >> 32) & M;
        px[j][5] = ((w[1] >> 56) | (w[2] << 8)) & M;
        px[j][6] = (w[2] >> 16) & M;
        px[j][7] = w[2] >> 40;
      }
      for (int k = 0; k < 8; ++k) {
        const int q = direction > 0 ? k : 7 - k;  // destination row r + k takes run pixel q
        const uint64_t w[3] = {px[0][q] | (px[1][q] << 24) | (px[2][q] << 48),
                               (px[2][q] >> 16) | (px[3][q] << 8) | (px[4][q] << 32) | (px[5][q] << 56),
                               (px[5][q] >> 8) | (px[6][q] << 16) | (px[7][q] << 40)};
        std::memcpy(dst + ptrdiff_t(r + k) * dstStep + 3 * ptrdiff_t(c), w, 24);
      }
    }
  rest(pSrc, pDst, height, width, srcStep, dstStep, direction, th, tw);
}

// The one-element 32-bit block kernel: tiles of N x N elements (N = lanes<int32_t>) turned by
// one packed transpose, read as N runs of source columns inside the block, written as N runs of
// destination rows; the rest of the block pixel by pixel.
template <>
void Turn<uint32_t, C1>::block(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep,
                               int direction) {
  constexpr int N = pk::lanes<int32_t>;
  pk::Scope scope;
  const uint8_t* src = static_cast<const uint8_t*>(pSrc);
  uint8_t* dst = static_cast<uint8_t*>(pDst);
  const int th = height / N * N, tw = width / N * N;
  for (int r = 0; r < th; r += N)
    for (int c = 0; c < tw; c += N) {
      pk::V m[N];
      const ptrdiff_t first = 4 * (direction > 0 ? ptrdiff_t(r) : -ptrdiff_t(r) - (N - 1));
      for (int j = 0; j < N; ++j) m[j] = pk::loadu(src + ptrdiff_t(c + j) * srcStep + first);
      pk::transpose32(m);
      for (int k = 0; k < N; ++k) pk::storeu(dst + ptrdiff_t(direction > 0 ? r + k : r + N - 1 - k) * dstStep + 4 * c, m[k]);
    }
  rest(pSrc, pDst, height, width, srcStep, dstStep, direction, th, tw);
}

// P3: the one-channel kernel of the same turn per plane, each with its own pointers.
template <auto C1>
void per_plane(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  const void* const* s = static_cast<const void* const*>(pSrc);
  void* const* d = static_cast<void* const*>(pDst);
  for (int p = 0; p < 3; ++p) C1(s[p], d[p], height, width, srcStep, dstStep, direction);
}

}  // namespace

// ---- half turns -----------------------------------------------------------------------------------
void ownpi_Rotate180_8_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int) {
  Turn<uint8_t, C1>::half(pSrc, pDst, height, width, srcStep, dstStep);
}
void ownpi_Rotate180_8_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int) {
  Turn<uint8_t, C3>::half(pSrc, pDst, height, width, srcStep, dstStep);
}
void ownpi_Rotate180_8_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int) {
  Turn<uint8_t, AC4>::half(pSrc, pDst, height, width, srcStep, dstStep);
}
void ownpi_Rotate180_8_P3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  per_plane<ownpi_Rotate180_8_C1R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate180_32_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int) {
  Turn<uint32_t, C1>::half(pSrc, pDst, height, width, srcStep, dstStep);
}
void ownpi_Rotate180_32_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int) {
  Turn<uint32_t, C3>::half(pSrc, pDst, height, width, srcStep, dstStep);
}
void ownpi_Rotate180_32_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int) {
  Turn<uint32_t, AC4>::half(pSrc, pDst, height, width, srcStep, dstStep);
}
void ownpi_Rotate180_32_P3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  per_plane<ownpi_Rotate180_32_C1R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}

// ---- quarter turns --------------------------------------------------------------------------------
void ownpi_Rotate90_B_8_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint8_t, C1>::block(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_B_8_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint8_t, C3>::block(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_B_8_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint8_t, AC4>::block(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_B_32_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint32_t, C1>::block(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_B_32_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint32_t, C3>::block(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_B_32_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint32_t, AC4>::block(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_8_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint8_t, C1>::quarter<ownpi_Rotate90_B_8_C1R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_8_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint8_t, C3>::quarter<ownpi_Rotate90_B_8_C3R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_8_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint8_t, AC4>::quarter<ownpi_Rotate90_B_8_AC4R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_8_P3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  per_plane<ownpi_Rotate90_8_C1R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_32_C1R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint32_t, C1>::quarter<ownpi_Rotate90_B_32_C1R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_32_C3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint32_t, C3>::quarter<ownpi_Rotate90_B_32_C3R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_32_AC4R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  Turn<uint32_t, AC4>::quarter<ownpi_Rotate90_B_32_AC4R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}
void ownpi_Rotate90_32_P3R(const void* pSrc, void* pDst, int height, int width, int srcStep, int dstStep, int direction) {
  per_plane<ownpi_Rotate90_32_C1R>(pSrc, pDst, height, width, srcStep, dstStep, direction);
}

const RotateKernel kRotate180[8] = {ownpi_Rotate180_8_C1R,  ownpi_Rotate180_8_C3R,  ownpi_Rotate180_8_AC4R,
                                    ownpi_Rotate180_8_P3R,  ownpi_Rotate180_32_C1R, ownpi_Rotate180_32_C3R,
                                    ownpi_Rotate180_32_AC4R, ownpi_Rotate180_32_P3R};
const RotateKernel kRotate90[8] = {ownpi_Rotate90_8_C1R,  ownpi_Rotate90_8_C3R,  ownpi_Rotate90_8_AC4R,
                                   ownpi_Rotate90_8_P3R,  ownpi_Rotate90_32_C1R, ownpi_Rotate90_32_C3R,
                                   ownpi_Rotate90_32_AC4R, ownpi_Rotate90_32_P3R};

// ---- the exact path ------------------------------------------------------------------------------
// The turned image of the clipped source rectangle sx0..sx1 x sy0..sy1 and the source pixel of
// each destination pixel (x, y), with the whole shifts xs, ys:
//    90: x in sy0+xs .. sy1+xs, y in ys-sx1 .. ys-sx0, from (ys - y, x - xs)
//   180: x in xs-sx1 .. xs-sx0, y in ys-sy1 .. ys-sy0, from (xs - x, ys - y)
//   270: x in xs-sy1 .. xs-sy0, y in sx0+ys .. sx1+ys, from (y - ys, xs - x)
// Ranges are formed in 64 bits. A shift beyond 2^40 puts the block far outside any destination
// rectangle, which has non-negative 32-bit bounds: nothing to do.
KvrStatus rotate_exact(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                       KvriRect dstRoi, int layout, int quarter, double xShift, double yShift) {
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  if (srcSize.width < 1 || srcSize.height < 1 || srcRoi.x < 0 || srcRoi.y < 0 || srcRoi.width < 1 || srcRoi.height < 1 ||
      dstRoi.x < 0 || dstRoi.y < 0 || dstRoi.width < 1 || dstRoi.height < 1)
    return kvrStatusBadSize;
  if (srcStep < 1 || dstStep < 1) return kvrStatusBadStep;
  const bool planes = planar(layout);
  if (planes) {
    const void* const* s = static_cast<const void* const*>(pSrc);
    void* const* d = static_cast<void* const*>(pDst);
    if (!s[0] || !s[1] || !s[2] || !d[0] || !d[1] || !d[2]) return kvrStatusNullPointer;
  }
  if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return kvrStatusOk;
  const double lim = 1099511627776.0;  // 2^40
  if (!(std::fabs(xShift) < lim) || !(std::fabs(yShift) < lim)) return kvrStatusNothingDone;
  const int64_t xs = int64_t(xShift), ys = int64_t(yShift);  // whole numbers: exact
  const int64_t sx0 = srcRoi.x, sy0 = srcRoi.y;
  const int64_t sx1 = sx0 + std::min<int64_t>(srcRoi.width, srcSize.width - sx0) - 1;
  const int64_t sy1 = sy0 + std::min<int64_t>(srcRoi.height, srcSize.height - sy0) - 1;
  int64_t lx, hx, ly, hy;
  if (quarter == 90) {
    lx = sy0 + xs, hx = sy1 + xs, ly = ys - sx1, hy = ys - sx0;
  } else if (quarter == 180) {
    lx = xs - sx1, hx = xs - sx0, ly = ys - sy1, hy = ys - sy0;
  } else {
    lx = xs - sy1, hx = xs - sy0, ly = sx0 + ys, hy = sx1 + ys;
  }
  const int64_t X0 = std::max<int64_t>(dstRoi.x, lx), X1 = std::min<int64_t>(int64_t(dstRoi.x) + dstRoi.width - 1, hx);
  const int64_t Y0 = std::max<int64_t>(dstRoi.y, ly), Y1 = std::min<int64_t>(int64_t(dstRoi.y) + dstRoi.height - 1, hy);
  if (X0 > X1 || Y0 > Y1) return kvrStatusNothingDone;
  int64_t sx, sy;  // the source pixel of destination (X0, Y0)
  if (quarter == 90) sx = ys - Y0, sy = X0 - xs;
  else if (quarter == 180) sx = xs - X0, sy = ys - Y0;
  else sx = Y0 - ys, sy = xs - X0;
  const int elem = layout >= kLay32fC1 ? 4 : 1;
  const int pix = planes ? elem : elem * ((layout & 3) == 0 ? 1 : (layout & 3) == 1 ? 3 : 4);
  const ptrdiff_t srcOff = ptrdiff_t(sy) * srcStep + ptrdiff_t(sx) * pix;
  const ptrdiff_t dstOff = ptrdiff_t(Y0) * dstStep + ptrdiff_t(X0) * pix;
  const int height = int(Y1 - Y0 + 1), width = int(X1 - X0 + 1);
  const void* s1;
  void* d1;
  const void* sp[3];
  void* dp[3];
  if (planes) {  // local copies: the caller's arrays are only read
    for (int p = 0; p < 3; ++p) {
      sp[p] = byte_offset(static_cast<const uint8_t* const*>(pSrc)[p], srcOff);
      dp[p] = byte_offset(static_cast<uint8_t* const*>(pDst)[p], dstOff);
    }
    s1 = sp;
    d1 = dp;
  } else {
    s1 = byte_offset(static_cast<const uint8_t*>(pSrc), srcOff);
    d1 = byte_offset(static_cast<uint8_t*>(pDst), dstOff);
  }
  if (quarter == 180) kRotate180[layout](s1, d1, height, width, srcStep, dstStep, 0);
  else if (quarter == 90) kRotate90[layout](s1, d1, height, width, srcStep, dstStep, -1);
  else kRotate90[layout](s1, d1, height, width, -srcStep, dstStep, +1);
  return kvrStatusOk;
}

}  // namespace kvr
