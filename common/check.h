// common/check.h: the argument checks every exported function starts with, in the library's
// order: null pointers (-8), then sizes (-6), then the family's own arguments.
#ifndef KVR_COMMON_CHECK_H
#define KVR_COMMON_CHECK_H

#include "kvr_types.h"

namespace kvr {

// any_null: true if any of the pointers is null. All pointers are tested as one test.
template <class... P> constexpr bool any_null(const P*... p) { return ((p == nullptr) || ...); }

// check_vec: the base order of a vector function: pointers, then len >= 1.
// Use: if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
template <class... P> inline KvrStatus check_vec(int len, const P*... p) {
  if (any_null(p...)) return kvrStatusNullPointer;
  if (len < 1) return kvrStatusBadSize;
  return kvrStatusOk;
}

// worst: folds warnings the way a family states ("first non-zero wins" is the default).
inline KvrStatus first_warning(KvrStatus sofar, KvrStatus next) { return sofar ? sofar : next; }

}  // namespace kvr

#endif  // KVR_COMMON_CHECK_H
