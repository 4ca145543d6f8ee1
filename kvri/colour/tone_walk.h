// kvri/colour/tone_walk.h: the checks and sample walks shared by the tone families (gamma,
// colour twist): the six layouts C3R, C3IR, AC4R, AC4IR, P3R and IP3R, whose planar forms test
// their plane pointers with the other pointers, before the size.
#ifndef KVRI_COLOUR_TONE_WALK_H
#define KVRI_COLOUR_TONE_WALK_H

#include "kvri/frame/walk.h"

namespace kvr {

// check_planes: the pointer tests of a planar form: the two arrays, then `extra` (the twist
// matrix, or null when the family has none), then the source planes and the destination
// planes in order; -8 at the first null.
template <class S, class D>
inline KvrStatus check_planes(const S* const* src, D* const* dst, const void* extra, bool hasExtra) {
  if (!src || !dst) return kvrStatusNullPointer;
  if (hasExtra && !extra) return kvrStatusNullPointer;
  if (any_null(src[0], src[1], src[2], dst[0], dst[1], dst[2])) return kvrStatusNullPointer;
  return kvrStatusOk;
}

// map_samples: d = f(s) for every colour sample of layout L (AC4: samples 0..2 of each pixel,
// alpha neither read nor written), rows in order; d may be s (in place: each sample is read
// before it is written).
template <class L, class T, class F> inline void map_samples(Img<const T> s, Img<T> d, KvriSize roi, F&& f) {
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const T* rs, T* rd) { each_colour<L>(w, [&](size_t x) { put(rd, x, f(get(rs, x))); }); },
           s, d);
}

}  // namespace kvr

#endif  // KVRI_COLOUR_TONE_WALK_H
