// kvri/filters/FilterFixed.cpp: kvriFilter{PrewittVert,SobelVert,PrewittHoriz,SobelHoriz,
// RobertsUp,RobertsDown,Sharpen,Laplace,Gauss,Hipass,Lowpass}_*, the fixed 3x3 and 5x5 filters:
// their checks, the routing of each form to a dispatcher (kvri/filters/fixed_dispatch.h) or to
// the subtraction (Roberts), and the table of exports.
#include "kvri_filters_fixed.h"
#include "kvri_arith.h"
#include "common/pk.h"
#include "kvri/filters/fixed_dispatch.h"
#include "kvri/filters/fixed_rings_32f.h"
#include "kvri/frame/walk.h"

namespace kvr {

// Runs the fixed-kernel image filters for 8u, 16s and 32f pixels with one, three or four channel
// slots, mapping each exported C name to a worker routine. An export calls fixed_form, which
// validates the arguments, then route picks the worker from the filter, the element size, the
// channel count and the mask size. Four-byte elements branch off to route32f, while the two
// Roberts filters become an image subtraction of the source from a shifted view of itself. No
// pixel arithmetic happens here, and no state is kept between calls. These enumerators are the
// switch keys of both routing functions, so a new one needs a case in each.
enum class Fixed { PrewittVert, SobelVert, PrewittHoriz, SobelHoriz, RobertsUp, RobertsDown, Sharpen, Laplace, Gauss, Hipass, Lowpass };

// The element type code of the dispatchers: the base-2 logarithm of the element size.
template <class T> constexpr int kType = sizeof(T) == 1 ? 0 : (sizeof(T) == 2 ? 1 : 2);

// check_fixed: the checks of every fixed filter, in order: null -8, size -6, steps -14, then
// for the filters with a mask argument any code but 33 and 55 -33.
template <class T> inline KvrStatus check_fixed(const T* s, int ss, const T* d, int ds, KvriSize roi, bool hasMask, int mask) {
  // Image errors win over mask errors: a call with both a null pointer and a bad mask reports the
  // pointer. Any nonzero status ends the checks here.
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  // The mask is looked at only when hasMask is set, because the exports without a mask argument
  // pass 0, a value this test would reject. So Sobel with 0 goes through, and Gauss with 0 returns
  // kvrStatusBadMaskSize.
  if (hasMask && mask != kvrMask3x3 && mask != kvrMask5x5) return kvrStatusBadMaskSize;
  return kvrStatusOk;
}

// roberts: the second source is the ROI, the first the pixel above right (Up) or above left
// (Down): the pointer moves back by the step rounded down to whole elements, while the step
// passed with it is the caller's, unrounded. 8u negative differences become 0 through the
// subtraction's saturation.
template <class T> KvrStatus roberts(const T* s, int ss, T* d, int ds, KvriSize roi, int ch, bool up) {
  // Clearing the low bits rounds the step down to a multiple of the element size: a 32f step of 10
  // gives 10 & ~3 = 8, a 16s step of 7 gives 6, and an 8u step is unchanged as the bits to clear
  // are 0. The move then keeps the pointer's alignment for T.
  const ptrdiff_t back = ptrdiff_t(ss) & ~ptrdiff_t(sizeof(T) - 1);
  // The row move is in bytes and the column move in elements, so ch elements make one whole pixel,
  // AC4's fourth slot included. The caller's image must therefore have a readable row above the
  // ROI, plus one pixel beyond its right edge for Up or its left edge for Down.
  const T* first = byte_offset(s, -back) + (up ? ch : -ch);
  // The element size stands in for the type. Branches for the other sizes are discarded at compile
  // time, which matters because their subtraction calls take pointers of a different type.
  if constexpr (sizeof(T) == 4) {
    // Both sources get the same step, so the one-pixel offset between them set up above stays
    // constant from row to row.
    if (ch == 1) return kvriSub_32f_C1R(first, ss, s, ss, d, ds, roi);
    if (ch == 3) return kvriSub_32f_C3R(first, ss, s, ss, d, ds, roi);
    // Any channel count other than 1 or 3 lands on the AC4 form; the export table passes only 1, 3
    // and 4.
    return kvriSub_32f_AC4R(first, ss, s, ss, d, ds, roi);
  } else if constexpr (sizeof(T) == 1) {
    // The integer subtractions take one more argument than the 32f ones, passed as 0 for 8u and
    // 16s alike.
    if (ch == 1) return kvriSub_8u_C1RSfs(first, ss, s, ss, d, ds, roi, 0);
    if (ch == 3) return kvriSub_8u_C3RSfs(first, ss, s, ss, d, ds, roi, 0);
    return kvriSub_8u_AC4RSfs(first, ss, s, ss, d, ds, roi, 0);
  } else {
    if (ch == 1) return kvriSub_16s_C1RSfs(first, ss, s, ss, d, ds, roi, 0);
    if (ch == 3) return kvriSub_16s_C3RSfs(first, ss, s, ss, d, ds, roi, 0);
    return kvriSub_16s_AC4RSfs(first, ss, s, ss, d, ds, roi, 0);
  }
}

// route32f: the 32f forms. The one- and three-channel gradient and 3x3 Laplace (Hipass) forms
// take the dispatchers with the byte steps unchanged; every other form, and every AC4 form,
// runs a single-precision row ring (steps rounded down to whole floats).
inline KvrStatus route32f(Fixed f, const Kvr32f* s, int ss, Kvr32f* d, int ds, KvriSize roi, int ch, int mask) {
  // For filters without a mask argument fixed_form supplies the 3x3 code, so five is false for
  // them and matters only in the Laplace, Hipass, Gauss and Lowpass cases.
  const bool five = mask == kvrMask5x5, ac4 = ch == 4;
  switch (f) {
    case Fixed::PrewittVert:
      // The argument after roi selects the kernel, 0 for Prewitt and 1 for Sobel. The 2 that
      // follows is the type code, equal to kType<Kvr32f>.
      return ac4 ? ring3_32f_AC4(Ring3::PrewittVert, s, ss, d, ds, roi) : ownkvriFilterPrewittSobelVert(s, ss, d, ds, roi, 0, 2, ch);
    case Fixed::SobelVert:
      return ac4 ? ring3_32f_AC4(Ring3::SobelVert, s, ss, d, ds, roi) : ownkvriFilterPrewittSobelVert(s, ss, d, ds, roi, 1, 2, ch);
    case Fixed::PrewittHoriz:
      return ac4 ? ring3_32f_AC4(Ring3::PrewittHoriz, s, ss, d, ds, roi) : ownkvriFilterPrewittSobelHoriz(s, ss, d, ds, roi, 0, 2, ch);
    case Fixed::SobelHoriz:
      return ac4 ? ring3_32f_AC4(Ring3::SobelHoriz, s, ss, d, ds, roi) : ownkvriFilterPrewittSobelHoriz(s, ss, d, ds, roi, 1, 2, ch);
    // No AC4 split is needed here, since roberts chooses the subtraction by channel count itself.
    case Fixed::RobertsUp: return roberts(s, ss, d, ds, roi, ch, true);
    case Fixed::RobertsDown: return roberts(s, ss, d, ds, roi, ch, false);
    case Fixed::Sharpen: return ac4 ? ring3_32f_AC4(Ring3::Sharpen, s, ss, d, ds, roi) : ownkvriFilterSharpen_32f(s, ss, d, ds, roi, ch);
    case Fixed::Laplace:
    case Fixed::Hipass:
      // The two filters differ only at 5x5, where f picks the ring. At 3x3 both fall through to
      // the same Laplace call, so a change to that call alters Hipass too.
      if (five) return ring5_32f(f == Fixed::Laplace ? Ring5::Laplace : Ring5::Hipass, s, ss, d, ds, roi, ch);
      // The AC4 routine takes neither a type code nor a channel count, as its name fixes both.
      return ac4 ? ownkvriFilterLaplace3x3_32f_AC4(s, ss, d, ds, roi) : ownkvriFilterLaplace3x3(s, ss, d, ds, roi, 2, ch);
    case Fixed::Gauss:
      if (five) return ring5_32f(Ring5::Gauss, s, ss, d, ds, roi, ch);
      return ac4 ? ring3_32f_AC4(Ring3::Gauss, s, ss, d, ds, roi) : ownkvriFilterGauss3x3_32f(s, ss, d, ds, roi, ch);
    case Fixed::Lowpass:
      if (five) return ring5_32f(Ring5::Lowpass, s, ss, d, ds, roi, ch);
      return ac4 ? ring3_32f_AC4(Ring3::Lowpass, s, ss, d, ds, roi) : ownkvriFilterLowpass3x3_32f(s, ss, d, ds, roi, ch);
  }
  // Every case above returns, so this is reached only if f holds a value that is not one of the
  // enumerators.
  return kvrStatusUnsupportedMode;
}

// route: the function each form runs after its checks; Hipass 3x3 is the Laplace 3x3 call.
template <class T> KvrStatus route(Fixed f, const T* s, int ss, T* d, int ds, KvriSize roi, int ch, int mask) {
  // For 8u and 16s this call is discarded, as their pointers would not match route32f's. There is
  // no else, so for 32f the switch below never runs but is still compiled, and the dispatchers it
  // names must accept 32f pointers as well.
  if constexpr (sizeof(T) == 4) return route32f(f, s, ss, d, ds, roi, ch, mask);
  // The value is 0 for 8u and 1 for 16s in the calls that get past the line above.
  constexpr int t = kType<T>;
  const bool five = mask == kvrMask5x5;
  switch (f) {
    // As in route32f, 0 means Prewitt and 1 Sobel. Here AC4 is not split off: ch = 4 goes to the
    // same dispatcher as 1 and 3.
    case Fixed::PrewittVert: return ownkvriFilterPrewittSobelVert(s, ss, d, ds, roi, 0, t, ch);
    case Fixed::SobelVert: return ownkvriFilterPrewittSobelVert(s, ss, d, ds, roi, 1, t, ch);
    case Fixed::PrewittHoriz: return ownkvriFilterPrewittSobelHoriz(s, ss, d, ds, roi, 0, t, ch);
    case Fixed::SobelHoriz: return ownkvriFilterPrewittSobelHoriz(s, ss, d, ds, roi, 1, t, ch);
    case Fixed::RobertsUp: return roberts(s, ss, d, ds, roi, ch, true);
    case Fixed::RobertsDown: return roberts(s, ss, d, ds, roi, ch, false);
    case Fixed::Sharpen: return ownkvriFilterSharpen(s, ss, d, ds, roi, t, ch);
    case Fixed::Laplace:
      // One 5x5 dispatcher serves Laplace and Gauss, told apart by the argument after roi: 0 here,
      // 1 in the Gauss case. The 3x3 sizes have separate dispatchers.
      return five ? ownkvriFilterLaplGaus5x5(s, ss, d, ds, roi, 0, t, ch) : ownkvriFilterLaplace3x3(s, ss, d, ds, roi, t, ch);
    case Fixed::Gauss:
      return five ? ownkvriFilterLaplGaus5x5(s, ss, d, ds, roi, 1, t, ch) : ownkvriFilterGauss3x3(s, ss, d, ds, roi, t, ch);
    case Fixed::Hipass:
      // Hipass has its own dispatcher at 5x5 only, so kvriFilterHipass and kvriFilterLaplace give
      // the same result for a 3x3 mask.
      return five ? ownkvriFilterHipass5x5(s, ss, d, ds, roi, t, ch) : ownkvriFilterLaplace3x3(s, ss, d, ds, roi, t, ch);
    case Fixed::Lowpass:
      return five ? ownkvriFilterLowpass5x5(s, ss, d, ds, roi, t, ch) : ownkvriFilterLowpass3x3(s, ss, d, ds, roi, t, ch);
  }
  return kvrStatusUnsupportedMode;
}

// fixed_form: checks, then the route; the packed state is cleared on the way out (the 32f
// forms use none).
template <class T>
inline KvrStatus fixed_form(Fixed f, int ch, const T* s, int ss, T* d, int ds, KvriSize roi, bool hasMask, int mask) {
  // A rejected call returns before the scope object exists and before any worker runs.
  if (KvrStatus st = check_fixed(s, ss, d, ds, roi, hasMask, mask)) return st;
  // The object needs its name: an unnamed temporary would be destroyed at the semicolon, before
  // the filter has run. As a local, it is destroyed after route has produced its status.
  pk::Scope clear;
  // The placeholder 0 from exports without a mask is replaced by the 3x3 code, so the routing
  // functions see only 33 or 55.
  return route(f, s, ss, d, ds, roi, ch, hasMask ? mask : int(kvrMask3x3));
}

}  // namespace kvr

// One line per export: the literal name, the element type, the filter and the channel count
// (4 for AC4).
#define KVR_FIXED(name, T, F, ch)                                                                     \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize) {     \
    return kvr::fixed_form<T>(kvr::Fixed::F, ch, pSrc, srcStep, pDst, dstStep, roiSize, false, 0);    \
  }
// Passing true turns on the mask check and forwards the caller's mask, which converts to int on
// the way.
#define KVR_FIXED_MASK(name, T, F, ch)                                                                \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize,       \
                            KvrMaskSize mask) {                                                       \
    return kvr::fixed_form<T>(kvr::Fixed::F, ch, pSrc, srcStep, pDst, dstStep, roiSize, true, mask);  \
  }

// Nothing ties the name to the arguments beside it, so a wrong type, filter or channel count in a
// row would still compile and misroute that export. As a trace, kvriFilterGauss_32f_AC4R has T =
// Kvr32f and ch = 4: mask 33 reaches ring3_32f_AC4 with Ring3::Gauss, and mask 55 reaches
// ring5_32f with Ring5::Gauss and 4 channels.
KVR_FIXED(kvriFilterPrewittVert_8u_C1R, Kvr8u, PrewittVert, 1)
KVR_FIXED(kvriFilterPrewittVert_8u_C3R, Kvr8u, PrewittVert, 3)
KVR_FIXED(kvriFilterPrewittVert_8u_AC4R, Kvr8u, PrewittVert, 4)
KVR_FIXED(kvriFilterPrewittVert_16s_C1R, Kvr16s, PrewittVert, 1)
KVR_FIXED(kvriFilterPrewittVert_16s_C3R, Kvr16s, PrewittVert, 3)
KVR_FIXED(kvriFilterPrewittVert_16s_AC4R, Kvr16s, PrewittVert, 4)
KVR_FIXED(kvriFilterPrewittVert_32f_C1R, Kvr32f, PrewittVert, 1)
KVR_FIXED(kvriFilterPrewittVert_32f_C3R, Kvr32f, PrewittVert, 3)
KVR_FIXED(kvriFilterPrewittVert_32f_AC4R, Kvr32f, PrewittVert, 4)
KVR_FIXED(kvriFilterSobelVert_8u_C1R, Kvr8u, SobelVert, 1)
KVR_FIXED(kvriFilterSobelVert_8u_C3R, Kvr8u, SobelVert, 3)
KVR_FIXED(kvriFilterSobelVert_8u_AC4R, Kvr8u, SobelVert, 4)
KVR_FIXED(kvriFilterSobelVert_16s_C1R, Kvr16s, SobelVert, 1)
KVR_FIXED(kvriFilterSobelVert_16s_C3R, Kvr16s, SobelVert, 3)
KVR_FIXED(kvriFilterSobelVert_16s_AC4R, Kvr16s, SobelVert, 4)
KVR_FIXED(kvriFilterSobelVert_32f_C1R, Kvr32f, SobelVert, 1)
KVR_FIXED(kvriFilterSobelVert_32f_C3R, Kvr32f, SobelVert, 3)
KVR_FIXED(kvriFilterSobelVert_32f_AC4R, Kvr32f, SobelVert, 4)
KVR_FIXED(kvriFilterPrewittHoriz_8u_C1R, Kvr8u, PrewittHoriz, 1)
KVR_FIXED(kvriFilterPrewittHoriz_8u_C3R, Kvr8u, PrewittHoriz, 3)
KVR_FIXED(kvriFilterPrewittHoriz_8u_AC4R, Kvr8u, PrewittHoriz, 4)
KVR_FIXED(kvriFilterPrewittHoriz_16s_C1R, Kvr16s, PrewittHoriz, 1)
KVR_FIXED(kvriFilterPrewittHoriz_16s_C3R, Kvr16s, PrewittHoriz, 3)
KVR_FIXED(kvriFilterPrewittHoriz_16s_AC4R, Kvr16s, PrewittHoriz, 4)
KVR_FIXED(kvriFilterPrewittHoriz_32f_C1R, Kvr32f, PrewittHoriz, 1)
KVR_FIXED(kvriFilterPrewittHoriz_32f_C3R, Kvr32f, PrewittHoriz, 3)
KVR_FIXED(kvriFilterPrewittHoriz_32f_AC4R, Kvr32f, PrewittHoriz, 4)
KVR_FIXED(kvriFilterSobelHoriz_8u_C1R, Kvr8u, SobelHoriz, 1)
KVR_FIXED(kvriFilterSobelHoriz_8u_C3R, Kvr8u, SobelHoriz, 3)
KVR_FIXED(kvriFilterSobelHoriz_8u_AC4R, Kvr8u, SobelHoriz, 4)
KVR_FIXED(kvriFilterSobelHoriz_16s_C1R, Kvr16s, SobelHoriz, 1)
KVR_FIXED(kvriFilterSobelHoriz_16s_C3R, Kvr16s, SobelHoriz, 3)
KVR_FIXED(kvriFilterSobelHoriz_16s_AC4R, Kvr16s, SobelHoriz, 4)
KVR_FIXED(kvriFilterSobelHoriz_32f_C1R, Kvr32f, SobelHoriz, 1)
KVR_FIXED(kvriFilterSobelHoriz_32f_C3R, Kvr32f, SobelHoriz, 3)
KVR_FIXED(kvriFilterSobelHoriz_32f_AC4R, Kvr32f, SobelHoriz, 4)
KVR_FIXED(kvriFilterRobertsUp_8u_C1R, Kvr8u, RobertsUp, 1)
KVR_FIXED(kvriFilterRobertsUp_8u_C3R, Kvr8u, RobertsUp, 3)
KVR_FIXED(kvriFilterRobertsUp_8u_AC4R, Kvr8u, RobertsUp, 4)
KVR_FIXED(kvriFilterRobertsUp_16s_C1R, Kvr16s, RobertsUp, 1)
KVR_FIXED(kvriFilterRobertsUp_16s_C3R, Kvr16s, RobertsUp, 3)
KVR_FIXED(kvriFilterRobertsUp_16s_AC4R, Kvr16s, RobertsUp, 4)
KVR_FIXED(kvriFilterRobertsUp_32f_C1R, Kvr32f, RobertsUp, 1)
KVR_FIXED(kvriFilterRobertsUp_32f_C3R, Kvr32f, RobertsUp, 3)
KVR_FIXED(kvriFilterRobertsUp_32f_AC4R, Kvr32f, RobertsUp, 4)
KVR_FIXED(kvriFilterRobertsDown_8u_C1R, Kvr8u, RobertsDown, 1)
KVR_FIXED(kvriFilterRobertsDown_8u_C3R, Kvr8u, RobertsDown, 3)
KVR_FIXED(kvriFilterRobertsDown_8u_AC4R, Kvr8u, RobertsDown, 4)
KVR_FIXED(kvriFilterRobertsDown_16s_C1R, Kvr16s, RobertsDown, 1)
KVR_FIXED(kvriFilterRobertsDown_16s_C3R, Kvr16s, RobertsDown, 3)
KVR_FIXED(kvriFilterRobertsDown_16s_AC4R, Kvr16s, RobertsDown, 4)
KVR_FIXED(kvriFilterRobertsDown_32f_C1R, Kvr32f, RobertsDown, 1)
KVR_FIXED(kvriFilterRobertsDown_32f_C3R, Kvr32f, RobertsDown, 3)
KVR_FIXED(kvriFilterRobertsDown_32f_AC4R, Kvr32f, RobertsDown, 4)
KVR_FIXED(kvriFilterSharpen_8u_C1R, Kvr8u, Sharpen, 1)
KVR_FIXED(kvriFilterSharpen_8u_C3R, Kvr8u, Sharpen, 3)
KVR_FIXED(kvriFilterSharpen_8u_AC4R, Kvr8u, Sharpen, 4)
KVR_FIXED(kvriFilterSharpen_16s_C1R, Kvr16s, Sharpen, 1)
KVR_FIXED(kvriFilterSharpen_16s_C3R, Kvr16s, Sharpen, 3)
KVR_FIXED(kvriFilterSharpen_16s_AC4R, Kvr16s, Sharpen, 4)
KVR_FIXED(kvriFilterSharpen_32f_C1R, Kvr32f, Sharpen, 1)
KVR_FIXED(kvriFilterSharpen_32f_C3R, Kvr32f, Sharpen, 3)
KVR_FIXED(kvriFilterSharpen_32f_AC4R, Kvr32f, Sharpen, 4)
KVR_FIXED_MASK(kvriFilterLaplace_8u_C1R, Kvr8u, Laplace, 1)
KVR_FIXED_MASK(kvriFilterLaplace_8u_C3R, Kvr8u, Laplace, 3)
KVR_FIXED_MASK(kvriFilterLaplace_8u_AC4R, Kvr8u, Laplace, 4)
KVR_FIXED_MASK(kvriFilterLaplace_16s_C1R, Kvr16s, Laplace, 1)
KVR_FIXED_MASK(kvriFilterLaplace_16s_C3R, Kvr16s, Laplace, 3)
KVR_FIXED_MASK(kvriFilterLaplace_16s_AC4R, Kvr16s, Laplace, 4)
KVR_FIXED_MASK(kvriFilterLaplace_32f_C1R, Kvr32f, Laplace, 1)
KVR_FIXED_MASK(kvriFilterLaplace_32f_C3R, Kvr32f, Laplace, 3)
KVR_FIXED_MASK(kvriFilterLaplace_32f_AC4R, Kvr32f, Laplace, 4)
KVR_FIXED_MASK(kvriFilterGauss_8u_C1R, Kvr8u, Gauss, 1)
KVR_FIXED_MASK(kvriFilterGauss_8u_C3R, Kvr8u, Gauss, 3)
KVR_FIXED_MASK(kvriFilterGauss_8u_AC4R, Kvr8u, Gauss, 4)
KVR_FIXED_MASK(kvriFilterGauss_16s_C1R, Kvr16s, Gauss, 1)
KVR_FIXED_MASK(kvriFilterGauss_16s_C3R, Kvr16s, Gauss, 3)
KVR_FIXED_MASK(kvriFilterGauss_16s_AC4R, Kvr16s, Gauss, 4)
KVR_FIXED_MASK(kvriFilterGauss_32f_C1R, Kvr32f, Gauss, 1)
KVR_FIXED_MASK(kvriFilterGauss_32f_C3R, Kvr32f, Gauss, 3)
KVR_FIXED_MASK(kvriFilterGauss_32f_AC4R, Kvr32f, Gauss, 4)
KVR_FIXED_MASK(kvriFilterHipass_8u_C1R, Kvr8u, Hipass, 1)
KVR_FIXED_MASK(kvriFilterHipass_8u_C3R, Kvr8u, Hipass, 3)
KVR_FIXED_MASK(kvriFilterHipass_8u_AC4R, Kvr8u, Hipass, 4)
KVR_FIXED_MASK(kvriFilterHipass_16s_C1R, Kvr16s, Hipass, 1)
KVR_FIXED_MASK(kvriFilterHipass_16s_C3R, Kvr16s, Hipass, 3)
KVR_FIXED_MASK(kvriFilterHipass_16s_AC4R, Kvr16s, Hipass, 4)
KVR_FIXED_MASK(kvriFilterHipass_32f_C1R, Kvr32f, Hipass, 1)
KVR_FIXED_MASK(kvriFilterHipass_32f_C3R, Kvr32f, Hipass, 3)
KVR_FIXED_MASK(kvriFilterHipass_32f_AC4R, Kvr32f, Hipass, 4)
KVR_FIXED_MASK(kvriFilterLowpass_8u_C1R, Kvr8u, Lowpass, 1)
KVR_FIXED_MASK(kvriFilterLowpass_8u_C3R, Kvr8u, Lowpass, 3)
KVR_FIXED_MASK(kvriFilterLowpass_8u_AC4R, Kvr8u, Lowpass, 4)
KVR_FIXED_MASK(kvriFilterLowpass_16s_C1R, Kvr16s, Lowpass, 1)
KVR_FIXED_MASK(kvriFilterLowpass_16s_C3R, Kvr16s, Lowpass, 3)
KVR_FIXED_MASK(kvriFilterLowpass_16s_AC4R, Kvr16s, Lowpass, 4)
KVR_FIXED_MASK(kvriFilterLowpass_32f_C1R, Kvr32f, Lowpass, 1)
KVR_FIXED_MASK(kvriFilterLowpass_32f_C3R, Kvr32f, Lowpass, 3)
KVR_FIXED_MASK(kvriFilterLowpass_32f_AC4R, Kvr32f, Lowpass, 4)
