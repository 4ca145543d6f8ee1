// common/unaligned.h: element access at any address.
//
// Rows may start at any byte (16-bit rows at odd addresses, 32-bit rows off a multiple of 4),
// so scalar code moves elements through memcpy, which is defined at every alignment and
// compiles to a plain load or store.
#ifndef KVR_COMMON_UNALIGNED_H
#define KVR_COMMON_UNALIGNED_H

#include <cstddef>
#include <cstring>

namespace kvr {

template <class T> inline T get(const T* p, size_t i) {
  T v;
  std::memcpy(&v, p + i, sizeof(T));
  return v;
}
template <class T> inline void put(T* p, size_t i, T v) { std::memcpy(p + i, &v, sizeof(T)); }

}  // namespace kvr

#endif  // KVR_COMMON_UNALIGNED_H
