// tests/kvri/rank/median_square_test.cpp: the square 3x3 and 5x5 median kernels on rows long
// enough to span several of their chunks (the guarded sweep of the exports covers the short
// rows, the narrow path and every placement), against the definition and against the scalar
// reference on larger images.
#include <gtest/gtest.h>

#include <vector>

#include "kvri/rank/median.h"
#include "kvri/rank/median_model.h"
#include "support/targets.h"

namespace {

using namespace kvrtest;

template <class T> struct Kernel {
  const char* name;
  kvr::MedianKernel<T> fn;
  int ch, r;
};
const Kernel<Kvr8u> k8u[] = {
    {"8u_C1R_3x3", kvr::ownkvriFilterMedian_8u_C1R_3x3, 1, 1}, {"8u_C3R_3x3", kvr::ownkvriFilterMedian_8u_C3R_3x3, 3, 1},
    {"8u_C4R_3x3", kvr::ownkvriFilterMedian_8u_C4R_3x3, 4, 1}, {"8u_C1R_5x5", kvr::ownkvriFilterMedian_8u_C1R_5x5, 1, 2},
    {"8u_C3R_5x5", kvr::ownkvriFilterMedian_8u_C3R_5x5, 3, 2}, {"8u_C4R_5x5", kvr::ownkvriFilterMedian_8u_C4R_5x5, 4, 2},
};
const Kernel<Kvr16s> k16s[] = {
    {"16s_C1R_3x3", kvr::ownkvriFilterMedian_16s_C1R_3x3, 1, 1}, {"16s_C3R_3x3", kvr::ownkvriFilterMedian_16s_C3R_3x3, 3, 1},
    {"16s_C4R_3x3", kvr::ownkvriFilterMedian_16s_C4R_3x3, 4, 1}, {"16s_C1R_5x5", kvr::ownkvriFilterMedian_16s_C1R_5x5, 1, 2},
    {"16s_C3R_5x5", kvr::ownkvriFilterMedian_16s_C3R_5x5, 3, 2}, {"16s_C4R_5x5", kvr::ownkvriFilterMedian_16s_C4R_5x5, 4, 2},
};

template <class T, size_t K> void long_rows(const Kernel<T> (&ks)[K]) {
  Sweep sw;
  sw.widths = {130, 257, 520, 1030};
  sw.heights = {1, 3};
  sw.places = {Placement{Edge::End, 0, 0, false}, Placement{Edge::Start, 1, 0, false}};
  for (const Kernel<T>& k : ks) {
    const medtest::Window w = medtest::square(k.r);
    EXPECT_TRUE(window_sweep<T>(k.ch, k.ch == 4 ? 3 : k.ch, medtest::footprint(w), medtest::fill<T>,
                                [&](const T* s, int ss, T* d, int ds, KvriSize roi) {
                                  k.fn(s, ss, d, ds, size_t(roi.width), roi.height);
                                  return kvrStatusOk;
                                },
                                [&](const WindowSource<T>& src, int x, int y, int c) { return medtest::middle(src, x, y, c, w); },
                                sw))
        << k.name;
  }
}
TEST(MedianSquare, LongRowsAgainstTheDefinition) {
  for_each_target([] {
    long_rows(k8u);
    long_rows(k16s);
  });
}

// The packed kernels and the scalar reference give the same bytes on a larger image (random
// samples with long runs of equal values), the destination's alpha samples untouched alike.
template <class T> kvr::MedianKernel<T> reference(int ch, int r) {
  using kvr::Shape;
  using kvr::median_ref;
  if (r == 1) return ch == 1 ? median_ref<T, 1, Shape::Square, 1> : ch == 3 ? median_ref<T, 3, Shape::Square, 1> : median_ref<T, 4, Shape::Square, 1>;
  return ch == 1 ? median_ref<T, 1, Shape::Square, 2> : ch == 3 ? median_ref<T, 3, Shape::Square, 2> : median_ref<T, 4, Shape::Square, 2>;
}
template <class T, size_t K> void same_as_reference(const Kernel<T> (&ks)[K]) {
  const int W = 97, H = 23;
  for (const Kernel<T>& k : ks) {
    const int pad = 2 * k.r;
    const int sw = (W + 2 * pad) * k.ch;
    std::vector<T> src(size_t(sw) * (H + 2 * pad));
    Lcg g{uint64_t(k.ch * 10 + k.r)};
    for (T& v : src) v = (g.next() >> 28) < 6 ? T(g.next() >> 30) : T(g.next() >> 16);
    const int dw = W * k.ch + 5;
    std::vector<T> a(size_t(dw) * H, T(7)), b(a);
    const T* s0 = src.data() + size_t(pad) * sw + size_t(pad) * k.ch;
    k.fn(s0, int(sw * sizeof(T)), a.data(), int(dw * sizeof(T)), W, H);
    reference<T>(k.ch, k.r)(s0, int(sw * sizeof(T)), b.data(), int(dw * sizeof(T)), W, H);
    EXPECT_EQ(a, b) << k.name;
  }
}
TEST(MedianSquare, SameBytesAsTheReference) {
  for_each_target([] {
    same_as_reference(k8u);
    same_as_reference(k16s);
  });
}

}  // namespace
