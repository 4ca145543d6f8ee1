// tests/kvri/rank/median_model.h: the median filters from their definition, for their tests: a
// window as a list of pixel offsets, its footprint, the middle value of its sorted samples, and
// a source fill that mixes the type's extremes with many equal values.
#ifndef KVR_TESTS_KVRI_RANK_MEDIAN_MODEL_H
#define KVR_TESTS_KVRI_RANK_MEDIAN_MODEL_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/image.h"
#include "support/window.h"

namespace medtest {

using kvrtest::Footprint;
using kvrtest::WindowSource;

struct Off {
  int dx, dy;
};
using Window = std::vector<Off>;

// block: the maskW x maskH block whose anchor is (ax, ay).
inline Window block(int maskW, int maskH, int ax, int ay) {
  Window w;
  for (int j = 0; j < maskH; ++j)
    for (int i = 0; i < maskW; ++i) w.push_back({i - ax, j - ay});
  return w;
}
// The fixed masks of radius r: the row, the column, and the cross of both.
inline Window row(int r) { return block(2 * r + 1, 1, r, 0); }
inline Window column(int r) { return block(1, 2 * r + 1, 0, r); }
inline Window square(int r) { return block(2 * r + 1, 2 * r + 1, r, r); }
inline Window cross(int r) {
  Window w;
  for (const Off& o : square(r))
    if (o.dx == 0 || o.dy == 0) w.push_back(o);
  return w;
}

// footprint: what a window reads around a ROI; the rows outside the ROI only in the columns
// that offsets leaving the centre row reach.
inline Footprint footprint(const Window& w) {
  Footprint f{0, 0, 0, 0, 0, 0};
  for (const Off& o : w) {
    f.left = std::max(f.left, -o.dx);
    f.right = std::max(f.right, o.dx);
    f.top = std::max(f.top, -o.dy);
    f.bottom = std::max(f.bottom, o.dy);
    if (o.dy != 0) {
      f.outerLeft = std::max(f.outerLeft, -o.dx);
      f.outerRight = std::max(f.outerRight, o.dx);
    }
  }
  return f;
}

// middle: the value of rank (N >> 1) + 1 of the N samples of channel c in the window of (x, y).
template <class T> T middle(const WindowSource<T>& s, int x, int y, int c, const Window& w) {
  std::vector<T> v;
  v.reserve(w.size());
  for (const Off& o : w) v.push_back(s.at(x + o.dx, y + o.dy, c));
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// fill: a quarter of the samples from five levels (the extremes, and values next to each
// other) so windows hold many ties; the rest spread over the type with its extremes.
template <class T> T fill(int x, int y, int c) {
  const uint32_t h = uint32_t(x + 101) * 2654435761u ^ uint32_t(y + 37) * 40503u ^ uint32_t(c) * 97u;
  if ((h >> 5) % 4 == 0) {
    if constexpr (sizeof(T) == 1) {
      const T lv[5] = {0, 255, 100, 101, 1};
      return lv[(h >> 9) % 5];
    } else {
      const T lv[5] = {T(-32768), T(32767), -1, 0, 1};
      return lv[(h >> 9) % 5];
    }
  }
  return kvrtest::spread<T>(x, y, c, 3);
}

}  // namespace medtest

#endif  // KVR_TESTS_KVRI_RANK_MEDIAN_MODEL_H
