// kvri/exchange/Image.cpp: kvriImageRamp_*, kvriImageJaehne_*: linear ramps and radial chirp
// test patterns, computed on the x87 unit in extended precision.
#include <climits>
#include <cstdint>
#include <cstring>

#include "kvri_generate.h"
#include "kvrs_core.h"
#include "kvri/frame/walk.h"
#include "common/x87.h"

namespace kvr {

namespace {

using x87::ext;

// Per-type facts: the ramp's saturation thresholds (v at or above kHi, or NaN, gives kMax; v
// below kLo gives kLo), the test pattern's amplitude and whether it is offset by one (the
// unsigned types map s in [-1, 1] onto [0, 2 * amplitude]).
template <class T> struct Type;
template <> struct Type<Kvr8u> {
  static constexpr double kHi = 254.5, kLo = 0, kAmp = 127.99999;
  static constexpr bool kSigned = false;
  static constexpr Kvr8u kMax = 255;
  static Kvr8u* alloc(int n) { return kvrsMalloc_8u(n); }
};
template <> struct Type<Kvr8s> {
  static constexpr double kHi = 126.5, kLo = -128, kAmp = 127.99999;
  static constexpr bool kSigned = true;
  static constexpr Kvr8s kMax = 127;
  static Kvr8s* alloc(int n) { return kvrsMalloc_8s(n); }
};
template <> struct Type<Kvr16u> {
  static constexpr double kHi = 65534.5, kLo = 0, kAmp = 32767.99999;
  static constexpr bool kSigned = false;
  static constexpr Kvr16u kMax = 65535;
  static Kvr16u* alloc(int n) { return kvrsMalloc_16u(n); }
};
template <> struct Type<Kvr16s> {
  static constexpr double kHi = 32766.5, kLo = -32768, kAmp = 32767.99999;
  static constexpr bool kSigned = true;
  static constexpr Kvr16s kMax = 32767;
  static Kvr16s* alloc(int n) { return kvrsMalloc_16s(n); }
};
template <> struct Type<Kvr32s> {
  static constexpr double kHi = 2147483646.5, kLo = -2147483648.0, kAmp = 2147483647.99999;
  static constexpr bool kSigned = true;
  static constexpr Kvr32s kMax = INT32_MAX;
  static Kvr32s* alloc(int n) { return kvrsMalloc_32s(n); }
};
template <> struct Type<Kvr32f> {
  static constexpr double kAmp = 0.49999;
  static Kvr32f* alloc(int n) { return kvrsMalloc_32f(n); }
};

// trunc_exact: the integer part of w (within the 32-bit range), whatever the caller's rounding
// mode: the conversion rounds under the live mode, and a result that went past w is moved one
// step back toward zero. The same result as a conversion under chop, without two control-word
// loads per pixel.
inline int32_t trunc_exact(ext w) {
  int32_t i = x87::i32(w);
  const ext fi = x87::from(i);
  if (w >= 0) {
    if (fi > w) --i;
  } else if (fi < w) {
    ++i;
  }
  return i;
}

// ramp_value: v as the destination type. Integers: the thresholds are tested on v itself
// (NaN fails every comparison and lands on the maximum), then v is rounded half away from
// zero as truncate(v + 0.5), or truncate(v - 0.5) for v <= 0 in the signed types. 32f: v
// rounded to single under the caller's mode.
template <class T> inline T ramp_value(ext v) {
  if constexpr (std::is_same_v<T, Kvr32f>) {
    return x87::f32(v);
  } else {
    static const double hi = Type<T>::kHi, lo = Type<T>::kLo, half = 0.5;
    if (!(v < x87::ld(&hi))) return Type<T>::kMax;
    if (v < x87::ld(&lo)) return T(Type<T>::kLo);
    const ext w = Type<T>::kSigned && !(v > 0) ? x87::sub_m(v, &half) : x87::add_m(v, &half);
    return T(trunc_exact(w));
  }
}

// at(t): offset + t * slope in extended precision (t exact: a 64-bit integer loads exactly).
struct Line {
  ext slope, offset;
  ext at(int64_t t) const { return x87::add(x87::mul(x87::from(t), slope), offset); }
};

// put_px: the value into the kCh samples of pixel x of a row.
template <int kCh, class T> inline void put_px(T* row, size_t x, T v) {
  for (int c = 0; c < kCh; ++c) put(row, x * kCh + size_t(c), v);
}

// RowBuf: the axis-0 row from the vector allocator, released on every return.
template <class T> struct RowBuf {
  T* p;
  explicit RowBuf(int n) : p(Type<T>::alloc(n)) {}
  ~RowBuf() { kvrsFree(p); }
  RowBuf(const RowBuf&) = delete;
  RowBuf& operator=(const RowBuf&) = delete;
};

template <class T, int kCh>
KvrStatus ramp(T* pDst, int dstStep, KvriSize roi, Kvr32f offset, Kvr32f slope, KvrAxis axis) {
  if (KvrStatus st = check_image_steps_first(roi, {dstStep}, pDst)) return st;
  // 8-bit images advance by the byte step, wider ones by the whole samples that fit in it.
  const ptrdiff_t adv = ptrdiff_t(dstStep / int(sizeof(T))) * ptrdiff_t(sizeof(T));
  const Line line{x87::from(slope), x87::from(offset)};
  const size_t w = size_t(roi.width);
  T* row = pDst;
  switch (axis) {
    case kvrAxisHorizontal: {
      RowBuf<T> buf(roi.width);
      if (!buf.p) return kvrStatusOutOfMemory;
      for (size_t x = 0; x < w; ++x) buf.p[x] = ramp_value<T>(line.at(int64_t(x)));
      for (int y = 0; y < roi.height; ++y, row = next_row(row, adv, y, roi.height)) {
        if constexpr (kCh == 1) {
          std::memcpy(row, buf.p, w * sizeof(T));
        } else {
          for (size_t x = 0; x < w; ++x) put_px<kCh>(row, x, buf.p[x]);
        }
      }
      return kvrStatusOk;
    }
    case kvrAxisVertical:
      for (int y = 0; y < roi.height; ++y, row = next_row(row, adv, y, roi.height)) {
        const T v = ramp_value<T>(line.at(y));
        for (size_t x = 0; x < w; ++x) put_px<kCh>(row, x, v);
      }
      return kvrStatusOk;
    case kvrAxisBoth:
      // t = x * y in 64 bits: a 32-bit product would wrap from 2^31 on.
      for (int y = 0; y < roi.height; ++y, row = next_row(row, adv, y, roi.height))
        for (size_t x = 0; x < w; ++x) put_px<kCh>(row, x, ramp_value<T>(line.at(int64_t(x) * y)));
      return kvrStatusOk;
    default:
      return kvrStatusOk;  // no such axis: nothing is written
  }
}

// pattern_value: s in [-1, 1] as the destination type. Unsigned: (s + 1) * amplitude truncated
// under chop; signed: s * amplitude rounded to double (under the caller's mode), then its
// integer part; 32f: (s + 1) * 0.49999 rounded to single.
template <class T> inline T pattern_value(ext s) {
  static const double amp = Type<T>::kAmp, one = 1.0;
  if constexpr (std::is_same_v<T, Kvr32f>) {
    return x87::f32(x87::mul_m(x87::add_m(s, &one), &amp));
  } else if constexpr (Type<T>::kSigned) {
    const ext d = x87::from(x87::f64(x87::mul_m(s, &amp)));
    return T(ownsTrunc_64s(&d));
  } else {
    const ext v = x87::mul_m(x87::add_m(s, &one), &amp);
    return T(ownsTrunc_64s(&v));
  }
}

// s = sin(((x - cx)^2 + (y - cy)^2) * 2 pi / (4 H)) about the centre (cx, cy) = ((W - 1) / 2,
// (H - 1) / 2), with the unit's own sine (the argument stays far below its 2^63 limit). The
// divisor is four times the height whatever the width.
template <class T, int kCh> KvrStatus jaehne(T* pDst, int dstStep, KvriSize roi) {
  if (KvrStatus st = check_image_steps_first(roi, {dstStep}, pDst)) return st;
  static const double twoPi = 6.283185307179586, half = 0.5;
  const ext cx = x87::mul_m(x87::from(int32_t(roi.width - 1)), &half);
  const ext cy = x87::mul_m(x87::from(int32_t(roi.height - 1)), &half);
  const ext div = x87::from(int64_t(4) * roi.height);
  const size_t w = size_t(roi.width);
  T* row = pDst;
  for (int y = 0; y < roi.height; ++y, row = next_row(row, dstStep, y, roi.height)) {
    const ext dy = x87::sub(x87::from(int32_t(y)), cy);
    const ext dy2 = x87::mul(dy, dy);
    for (size_t x = 0; x < w; ++x) {
      const ext dx = x87::sub(x87::from(int64_t(x)), cx);
      const ext r2 = x87::add(x87::mul(dx, dx), dy2);
      const ext s = x87::sin(x87::div(x87::mul_m(r2, &twoPi), div));
      put_px<kCh>(row, x, pattern_value<T>(s));
    }
  }
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

#define KVR_RAMP(name, T, ch)                                                                  \
  extern "C" KvrStatus name(T* pDst, int dstStep, KvriSize roiSize, Kvr32f offset,            \
                            Kvr32f slope, KvrAxis axis) {                                      \
    return kvr::ramp<T, ch>(pDst, dstStep, roiSize, offset, slope, axis);                     \
  }
#define KVR_JAEHNE(name, T, ch)                                                                \
  extern "C" KvrStatus name(T* pDst, int dstStep, KvriSize roiSize) {                         \
    return kvr::jaehne<T, ch>(pDst, dstStep, roiSize);                                        \
  }

KVR_RAMP(kvriImageRamp_8u_C1R, Kvr8u, 1)
KVR_RAMP(kvriImageRamp_8s_C1R, Kvr8s, 1)
KVR_RAMP(kvriImageRamp_16u_C1R, Kvr16u, 1)
KVR_RAMP(kvriImageRamp_16s_C1R, Kvr16s, 1)
KVR_RAMP(kvriImageRamp_32s_C1R, Kvr32s, 1)
KVR_RAMP(kvriImageRamp_32f_C1R, Kvr32f, 1)
KVR_RAMP(kvriImageRamp_8u_C3R, Kvr8u, 3)
KVR_RAMP(kvriImageRamp_8s_C3R, Kvr8s, 3)
KVR_RAMP(kvriImageRamp_16u_C3R, Kvr16u, 3)
KVR_RAMP(kvriImageRamp_16s_C3R, Kvr16s, 3)
KVR_RAMP(kvriImageRamp_32s_C3R, Kvr32s, 3)
KVR_RAMP(kvriImageRamp_32f_C3R, Kvr32f, 3)

KVR_JAEHNE(kvriImageJaehne_8u_C1R, Kvr8u, 1)
KVR_JAEHNE(kvriImageJaehne_8s_C1R, Kvr8s, 1)
KVR_JAEHNE(kvriImageJaehne_16u_C1R, Kvr16u, 1)
KVR_JAEHNE(kvriImageJaehne_16s_C1R, Kvr16s, 1)
KVR_JAEHNE(kvriImageJaehne_32s_C1R, Kvr32s, 1)
KVR_JAEHNE(kvriImageJaehne_32f_C1R, Kvr32f, 1)
KVR_JAEHNE(kvriImageJaehne_8u_C3R, Kvr8u, 3)
KVR_JAEHNE(kvriImageJaehne_8s_C3R, Kvr8s, 3)
KVR_JAEHNE(kvriImageJaehne_16u_C3R, Kvr16u, 3)
KVR_JAEHNE(kvriImageJaehne_16s_C3R, Kvr16s, 3)
KVR_JAEHNE(kvriImageJaehne_32s_C3R, Kvr32s, 3)
KVR_JAEHNE(kvriImageJaehne_32f_C3R, Kvr32f, 3)
