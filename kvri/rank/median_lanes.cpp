// kvri/rank/median_lanes.cpp: the fixed-mask median kernels on the wide lanes (x86_64): the
// kernels of kvri/rank/median_rows.h compiled for AVX2 over Highway's 32-byte vectors; the
// baseline slot runs them over pk's 16-byte SSE2 blocks. Rows narrower than one AVX2 block go
// to the SSE2 kernels (which hand theirs to the reference). A median only selects: every lane
// step is a minimum or maximum of samples (signed for 16s), so every target writes the same
// bits, and the tests run each kernel on every target.
#include "kvri/rank/median.h"

#if KVR_LANES
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvri/rank/median_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if !KVR_LANES_BASE
#include "kvri/rank/median_rows.h"

// Wide<E>: the lane policy of median_rows.h on this target's vectors of E samples, in their
// own order (the signed minimum and maximum for 16s).
template <class E> struct Wide {
  using T = E;
  using D = hn::ScalableTag<E>;
  using X = hn::Vec<D>;
  struct Scope {};
  static constexpr size_t N = hn::MaxLanes(D());
  static X load(const T* p) { return hn::LoadU(D(), p); }
  static X raw_load(const T* p) { return hn::LoadU(D(), p); }
  static void raw_store(T* p, X v) { hn::StoreU(v, D(), p); }
  static X lo(X a, X b) { return hn::Min(a, b); }
  static X hi(X a, X b) { return hn::Max(a, b); }
  static void ce(X& a, X& b) {
    const X m = hn::Min(a, b);
    b = hn::Max(a, b);
    a = m;
  }
  static void sort3(X& a, X& b, X& c) { MedianNet<Wide>::sort3(a, b, c); }
  static void sort5(X* w) { MedianNet<Wide>::sort5(w); }
  // Four channels: the colour samples of each 16-byte half, straight from the register.
  template <int Ch> static void put(T* d, X v) {
    if constexpr (Ch != 4) {
      hn::StoreU(v, D(), d);
    } else {
      const hn::Half<D> dh;
      constexpr size_t half = 16 / sizeof(T);
      if constexpr (sizeof(T) == 1) {
        pk::store_colour8(d, hn::LowerHalf(dh, v).raw);
        pk::store_colour8(d + half, hn::UpperHalf(dh, v).raw);
      } else {
        pk::store_colour16(d, hn::LowerHalf(dh, v).raw);
        pk::store_colour16(d + half, hn::UpperHalf(dh, v).raw);
      }
    }
  }
  template <int Ch, Shape S, int R> static void narrow(const T* s, int ss, T* d, int ds, size_t w, int h) {
    kvr::median_rows<kvr::Lanes<T>, Ch, S, R>(s, ss, d, ds, w, h);
  }
};
#endif

// by_id: the kernel median_id names (type, channels, shape, radius) on this target.
template <int Id> void by_id(const void* s, int ss, void* d, int ds, size_t w, int h) {
  constexpr int R = Id % 2 + 1, shape = Id / 2 % 4, chIndex = Id / 8 % 3;
  constexpr int Ch = chIndex == 0 ? 1 : chIndex == 1 ? 3 : 4;
  using T = std::conditional_t<Id / 24 == 0, Kvr8u, Kvr16s>;
#if KVR_LANES_BASE
  kvr::median_rows<kvr::Lanes<T>, Ch, Shape(shape), R>(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, w, h);
#else
  median_rows<Wide<T>, Ch, Shape(shape), R>(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, w, h);
#endif
}
using Kernel = void (*)(const void*, int, void*, int, size_t, int);
template <size_t... I> constexpr std::array<Kernel, sizeof...(I)> kernels(std::index_sequence<I...>) {
  return {{&by_id<int(I)>...}};
}
void median_lanes(int id, const void* s, int ss, void* d, int ds, size_t w, int h) {
  static constexpr auto kKernels = kernels(std::make_index_sequence<48>());
  kKernels[size_t(id)](s, ss, d, ds, w, h);
}

}  // namespace kvr::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr {
HWY_EXPORT(median_lanes);
void median_wide(int id, const void* pSrc, int srcStep, void* pDst, int dstStep, size_t width, int height) {
  HWY_DYNAMIC_DISPATCH(median_lanes)(id, pSrc, srcStep, pDst, dstStep, width, height);
}
}  // namespace kvr
#endif
#endif  // KVR_LANES
