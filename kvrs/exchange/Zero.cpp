// kvrs/exchange/Zero.cpp: kvrsZero_*, all-zero-bits fills (+0.0 for floats).
#include "kvrs_core.h"
#include "common/check.h"
#include "kvrs/exchange/kernels.h"

namespace kvr {
// Any nonzero status from check_vec is returned before a byte is written, which matters because
// zero_bytes checks nothing itself.
template <class T> inline KvrStatus zero_vec(T* dst, int len) {
  if (KvrStatus s = check_vec(len, dst)) return s;
  // Widening len before multiplying keeps the count out of int: 2^28 Kvr64f elements already make
  // 2^31 bytes.
  zero_bytes(dst, size_t(len) * sizeof(T));
  return kvrStatusOk;
}
}  // namespace kvr

extern "C" {
KvrStatus kvrsZero_8u(Kvr8u* pDst, int len) { return kvr::zero_vec(pDst, len); }
KvrStatus kvrsZero_16s(Kvr16s* pDst, int len) { return kvr::zero_vec(pDst, len); }
// len counts complex elements, so sizeof(T) covers both parts of each.
KvrStatus kvrsZero_16sc(Kvr16sc* pDst, int len) { return kvr::zero_vec(pDst, len); }
KvrStatus kvrsZero_32f(Kvr32f* pDst, int len) { return kvr::zero_vec(pDst, len); }
KvrStatus kvrsZero_32fc(Kvr32fc* pDst, int len) { return kvr::zero_vec(pDst, len); }
KvrStatus kvrsZero_64f(Kvr64f* pDst, int len) { return kvr::zero_vec(pDst, len); }
KvrStatus kvrsZero_64fc(Kvr64fc* pDst, int len) { return kvr::zero_vec(pDst, len); }
}
