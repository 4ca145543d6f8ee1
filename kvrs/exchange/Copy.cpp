// kvrs/exchange/Copy.cpp: kvrsCopy_*, bit-for-bit vector copies.
#include "kvrs_core.h"
#include "common/check.h"
#include "kvrs/exchange/kernels.h"

namespace kvr {
// Byte counts are formed in size_t, so no product overflows on x86_64; on x86 a vector of
// 2^31 bytes or more is outside what these functions accept.
template <class T> inline KvrStatus copy_vec(const T* src, T* dst, int len) {
  if (KvrStatus s = check_vec(len, src, dst)) return s;
  copy_bytes(src, dst, size_t(len) * sizeof(T));
  return kvrStatusOk;
}
}  // namespace kvr

extern "C" {
KvrStatus kvrsCopy_8u(const Kvr8u* pSrc, Kvr8u* pDst, int len) { return kvr::copy_vec(pSrc, pDst, len); }
KvrStatus kvrsCopy_16s(const Kvr16s* pSrc, Kvr16s* pDst, int len) { return kvr::copy_vec(pSrc, pDst, len); }
KvrStatus kvrsCopy_16sc(const Kvr16sc* pSrc, Kvr16sc* pDst, int len) { return kvr::copy_vec(pSrc, pDst, len); }
KvrStatus kvrsCopy_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len) { return kvr::copy_vec(pSrc, pDst, len); }
KvrStatus kvrsCopy_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, int len) { return kvr::copy_vec(pSrc, pDst, len); }
KvrStatus kvrsCopy_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len) { return kvr::copy_vec(pSrc, pDst, len); }
KvrStatus kvrsCopy_64fc(const Kvr64fc* pSrc, Kvr64fc* pDst, int len) { return kvr::copy_vec(pSrc, pDst, len); }
}
