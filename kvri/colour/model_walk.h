// kvri/colour/model_walk.h: what every colour-model conversion shares: the argument tests in their
// order, element steps, the floor shift, the 8-bit clamp tables, the packed 16-bit RGB and BGR
// words, pixel views of the layouts, and the row walks of the drivers.
//
// Every conversion has three layers: the exported function tests its arguments and picks a
// path, a row driver (`my...`) walks the ROI through for_rows of the image frame, and a row
// kernel (`inner...`) converts one row (two rows for 4:2:0). The kernels are one template over
// the pixel views below, so C3, AC4, planar and packed 16-bit rows share one formula.
//
// Test order: image pointers (-8), ROI size (-6), plane pointers (-8), steps in argument order
// (-14; a step array element by element). Departures are one line at the function.
#ifndef KVRI_COLOUR_MODEL_WALK_H
#define KVRI_COLOUR_MODEL_WALK_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "kvr_types.h"
#include "kvri/frame/walk.h"

namespace kvr::cc {

// ---- integer helpers -------------------------------------------------------------------------
// fsr: v >> n rounded toward minus infinity, for every int32 (or int64) v (C++17 leaves >> of a
// negative value to the implementation; this form is defined everywhere).
constexpr int32_t fsr(int32_t v, int n) { return v >= 0 ? (v >> n) : ~((~v) >> n); }
constexpr int64_t fsr64(int64_t v, int n) { return v >= 0 ? (v >> n) : ~((~v) >> n); }

// clamp8: v clamped to 0..255 by comparison (the edge code of the 4:2:x drivers).
constexpr int clamp8(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// ---- the 8-bit clamp tables --------------------------------------------------------------------
// T[i] = 0 below 0, i in 0..255, 255 above, over the index range Lo..Hi that the decoders'
// formulas reach for 8-bit inputs. The tables are data, built at compile time.
template <int Lo, int Hi> struct ClampTable {
  static constexpr int kLo = Lo, kHi = Hi, kSize = Hi - Lo + 1;
  uint8_t t[kSize];
  constexpr ClampTable() : t() {
    for (int i = 0; i < kSize; ++i) t[i] = uint8_t(clamp8(i + Lo));
  }
  // operator(): the entry at index i (Lo <= i <= Hi).
  constexpr uint8_t operator()(int i) const { return t[i - Lo]; }
};
using YCbCrTable = ClampTable<-378, 629>;  // the YCbCr decoders
using YUVTable = ClampTable<-394, 629>;    // the YUV decoders, and V of the YUV encoders
using YCCTable = ClampTable<-398, 629>;    // the 8-bit YCC decoder and RGB-to-XYZ encoder
inline constexpr YCbCrTable kClampYCbCr{};
inline constexpr YUVTable kClampYUV{};
inline constexpr YCCTable kClampYCC{};

// ---- packed 16-bit RGB and BGR -----------------------------------------------------------------
// The colour named first in the format takes the low bits: flag 0 (`RGB` names) puts R low and
// B high, flag 1 (`BGR` names) the reverse; green sits at bit 5 (565, 555) or 4 (444).
enum class Pack { P565, P555, P444 };
template <Pack F> constexpr uint16_t pack(int r, int g, int b, int flag) {
  if constexpr (F == Pack::P565) {
    const int lo = flag ? b : r, hi = flag ? r : b;
    return uint16_t((lo >> 3) | ((g >> 2) << 5) | ((hi >> 3) << 11));
  } else if constexpr (F == Pack::P555) {
    const int lo = flag ? b : r, hi = flag ? r : b;
    return uint16_t((lo >> 3) | ((g >> 3) << 5) | ((hi >> 3) << 10));
  } else {
    const int lo = flag ? b : r, hi = flag ? r : b;
    return uint16_t((lo >> 4) | (g & 0xF0) | ((hi >> 4) << 8));
  }
}

// ---- argument tests ------------------------------------------------------------------------------
// check_ptrs_size: the image pointers (for a planar image the pointer to its plane array) not
// null (-8), then the ROI size (-6).
template <class... P> inline KvrStatus check_ptrs_size(KvriSize roi, const P*... p) {
  if (any_null(p...)) return kvrStatusNullPointer;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  return kvrStatusOk;
}
// planes_null: true if a plane pointer of any of the plane arrays is null (each array holds
// three plane pointers and has itself been tested).
template <class... A> inline bool planes_null(A* const*... planes) {
  return ((planes[0] == nullptr || planes[1] == nullptr || planes[2] == nullptr) || ...);
}
// check_steps: every step at least 1, in the order given (-14).
inline KvrStatus check_steps(std::initializer_list<int> steps) {
  for (int s : steps)
    if (s < 1) return kvrStatusBadStep;
  return kvrStatusOk;
}
// check_steps3: a step array of three planes, tested element by element. A null array has no
// steps to read: it is refused with -8 where its steps would be tested.
inline KvrStatus check_steps3(const int* steps) {
  if (steps == nullptr) return kvrStatusNullPointer;
  return check_steps({steps[0], steps[1], steps[2]});
}

// elem_step: a byte step as a step in elements of T (the byte step shifted right
// arithmetically), so a step that is not a multiple of the element size acts as the next
// smaller multiple.
template <class T> constexpr int elem_step(int bytes) {
  return fsr(bytes, sizeof(T) == 1 ? 0 : (sizeof(T) == 2 ? 1 : 2));
}

// one_row: the pixel count of a ROI converted as one row when its rows lie back to back
// (srcStep == the source row length and the destination step in elements == the width), or 0
// when they do not, or when width x height would not fit the kernels' int count (a product
// formed in 64 bits; such ROIs take the row path, with the same result).
inline int one_row(KvriSize roi, int srcStep, int64_t srcRowBytes, int dstStepElems) {
  if (int64_t(srcStep) != srcRowBytes || dstStepElems != roi.width) return 0;
  const int64_t n = int64_t(roi.width) * int64_t(roi.height);
  return n > INT32_MAX ? 0 : int(n);
}

// ---- pixel views: the layouts a row kernel reads and writes ------------------------------------
// Inter<T, S>: interleaved pixels of stride S samples (3 for C3, 4 for AC4: sample 3 is never
// read nor written). Planes<T>: three planes. Words<F>: packed 16-bit pixels (write only).
template <class T, int S> struct Inter {
  T* p;
  void get(size_t x, int v[3]) const {
    v[0] = p[x * S];
    v[1] = p[x * S + 1];
    v[2] = p[x * S + 2];
  }
  void put(size_t x, const int v[3]) const {
    p[x * S] = T(v[0]);
    p[x * S + 1] = T(v[1]);
    p[x * S + 2] = T(v[2]);
  }
};
template <class T> struct Planes {
  T* p0;
  T* p1;
  T* p2;
  void get(size_t x, int v[3]) const {
    v[0] = p0[x];
    v[1] = p1[x];
    v[2] = p2[x];
  }
  void put(size_t x, const int v[3]) const {
    p0[x] = T(v[0]);
    p1[x] = T(v[1]);
    p2[x] = T(v[2]);
  }
};
// Words: 16-bit destinations may sit at odd addresses; the word goes through memcpy.
template <Pack F> struct Words {
  Kvr16u* p;
  int flag;
  void put(size_t x, const int v[3]) const { kvr::put(p, x, pack<F>(v[0], v[1], v[2], flag)); }
};

// per_pixel: a row of n pixels, each converted alone by Px::one(in, out).
template <class Px, class S, class D> inline void per_pixel(S s, D d, size_t n) {
  int a[3], b[3];
  for (size_t x = 0; x < n; ++x) {
    s.get(x, a);
    Px::one(a, b);
    d.put(x, b);
  }
}

// ---- the packed 16-bit decoders ---------------------------------------------------------------
// A kernel converts count source pixels of srcPixelBytes bytes to count words.
using WordKernel = void (*)(const Kvr8u*, Kvr16u*, int, int);
// word_rows: per row, kernel (source row, destination row, width, flag); the destination
// advances by dstStep16 words.
inline void word_rows(WordKernel k, const Kvr8u* pSrc, Kvr16u* pDst, int width, int height, int srcStep,
                      int dstStep16, int flag) {
  for_rows(height, [=](const Kvr8u* s, Kvr16u* d) { k(s, d, width, flag); }, img(pSrc, srcStep),
           img(pDst, dstStep16 * 2));
}
// word_run: a ROI of n pixels as one row, converted as the largest multiple of 8 pixels and
// then the rest (the same words as one call).
inline void word_run(WordKernel k, const Kvr8u* pSrc, Kvr16u* pDst, int n, int srcPixelBytes, int flag) {
  const int m = n & ~7;
  k(pSrc, pDst, m, flag);
  if (n > m) k(pSrc + size_t(srcPixelBytes) * size_t(m), pDst + m, n - m, flag);
}
// words_form: the tests of a packed decoder, then its path: rows that lie back to back
// (srcStep = srcPixelBytes x width, the destination step in words = width; 4:2:2 sources also
// an even width) go to the single-row driver, the others to the row driver.
using WordRowDriver = void (*)(const Kvr8u*, Kvr16u*, int, int, int, int, int);
using WordRunDriver = void (*)(const Kvr8u*, Kvr16u*, int, int, int);
inline KvrStatus words_form(WordRowDriver rowDrv, WordRunDriver runDrv, int flag, const Kvr8u* pSrc, int srcStep,
                            Kvr16u* pDst, int dstStep, KvriSize roi, int srcPixelBytes) {
  if (KvrStatus s = check_ptrs_size(roi, pSrc, pDst)) return s;
  if (KvrStatus s = check_steps({srcStep, dstStep})) return s;
  const int dstStep16 = elem_step<Kvr16u>(dstStep);
  const bool evenOk = srcPixelBytes != 2 || (roi.width & 1) == 0;
  if (evenOk && one_row(roi, srcStep, int64_t(srcPixelBytes) * roi.width, dstStep16))
    runDrv(pSrc, pDst, roi.width, roi.height, flag);
  else
    rowDrv(pSrc, pDst, roi.width, roi.height, srcStep, dstStep16, flag);
  return kvrStatusOk;
}

// ---- forms of the subsampled planar conversions (4:2:2, 4:2:0) ------------------------------
// Interleaved or planar RGB on one side, three planes with a step each on the other. Tests:
// pointers, size, the planes (source first), then the steps in argument order (a step array
// element by element); then the driver with the planes and steps spelled out.
using EncC3P3 = void (*)(const Kvr8u*, Kvr8u*, Kvr8u*, Kvr8u*, int, int, int, int, int, int);
using DecP3C3 = void (*)(const Kvr8u*, const Kvr8u*, const Kvr8u*, Kvr8u*, int, int, int, int, int, int);
using EncP3P3 = void (*)(const Kvr8u*, const Kvr8u*, const Kvr8u*, Kvr8u*, Kvr8u*, Kvr8u*, int, int, int, int, int, int);
using DecP3P3 = void (*)(const Kvr8u*, const Kvr8u*, const Kvr8u*, Kvr8u*, Kvr8u*, Kvr8u*, int, int, int, int, int, int);
inline KvrStatus enc_c3p3_form(EncC3P3 drv, const Kvr8u* pSrc, int srcStep, Kvr8u* const pDst[3], const int dstStep[3],
                               KvriSize roi) {
  if (KvrStatus s = check_ptrs_size(roi, pSrc, pDst)) return s;
  if (planes_null(pDst)) return kvrStatusNullPointer;
  if (KvrStatus s = check_steps({srcStep})) return s;
  if (KvrStatus s = check_steps3(dstStep)) return s;
  drv(pSrc, pDst[0], pDst[1], pDst[2], roi.width, roi.height, srcStep, dstStep[0], dstStep[1], dstStep[2]);
  return kvrStatusOk;
}
inline KvrStatus dec_p3c3_form(DecP3C3 drv, const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* pDst, int dstStep,
                               KvriSize roi) {
  if (KvrStatus s = check_ptrs_size(roi, pSrc, pDst)) return s;
  if (planes_null(pSrc)) return kvrStatusNullPointer;
  if (KvrStatus s = check_steps3(srcStep)) return s;
  if (KvrStatus s = check_steps({dstStep})) return s;
  drv(pSrc[0], pSrc[1], pSrc[2], pDst, roi.width, roi.height, srcStep[0], srcStep[1], srcStep[2], dstStep);
  return kvrStatusOk;
}
inline KvrStatus enc_p3p3_form(EncP3P3 drv, const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3],
                               const int dstStep[3], KvriSize roi) {
  if (KvrStatus s = check_ptrs_size(roi, pSrc, pDst)) return s;
  if (planes_null(pSrc, pDst)) return kvrStatusNullPointer;
  if (KvrStatus s = check_steps({srcStep})) return s;
  if (KvrStatus s = check_steps3(dstStep)) return s;
  drv(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], roi.width, roi.height, srcStep, dstStep[0], dstStep[1],
      dstStep[2]);
  return kvrStatusOk;
}
inline KvrStatus dec_p3p3_form(DecP3P3 drv, const Kvr8u* const pSrc[3], const int srcStep[3], Kvr8u* const pDst[3],
                               int dstStep, KvriSize roi) {
  if (KvrStatus s = check_ptrs_size(roi, pSrc, pDst)) return s;
  if (planes_null(pSrc, pDst)) return kvrStatusNullPointer;
  if (KvrStatus s = check_steps3(srcStep)) return s;
  if (KvrStatus s = check_steps({dstStep})) return s;
  drv(pSrc[0], pSrc[1], pSrc[2], pDst[0], pDst[1], pDst[2], roi.width, roi.height, srcStep[0], srcStep[1], srcStep[2],
      dstStep);
  return kvrStatusOk;
}

// ---- plane arrays and rows -------------------------------------------------------------------
// plane_row: row `rows` of a plane (or image) whose rows lie `step` bytes apart.
template <class T> inline T* plane_row(T* p, int step, int rows) { return byte_offset(p, ptrdiff_t(step) * rows); }

}  // namespace kvr::cc

#endif  // KVRI_COLOUR_MODEL_WALK_H
