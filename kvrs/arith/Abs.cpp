// kvrs/arith/Abs.cpp: kvrsAbs_*, absolute values.
//
// 16s saturates (-32768 gives 32767). The float forms clear the sign bit with integer
// operations, never on a floating unit, so a NaN keeps its payload (and a signalling NaN stays
// signalling) and no exception is raised.
#include <cstdint>
#include <cstring>

#include "kvrs_arith.h"
#include "common/check.h"
#include "common/pk.h"
#include "common/unaligned.h"

namespace kvr {

// |x| as (x ^ s) - s with s the sign mask; the saturating subtraction maps -32768 to 32767.
inline Kvr16s abs_one(Kvr16s x) {
  const int v = x < 0 ? -int(x) : int(x);
  return Kvr16s(v > 32767 ? 32767 : v);
}
inline pk::V abs_many(pk::V x) {
  const pk::V s = pk::sra16(x, 15);
  return pk::subs_s16(pk::xor_(x, s), s);
}
template <class U> inline U abs_bits(U b) { return b & ~(U(1) << (8 * sizeof(U) - 1)); }

// Every kernel runs strictly forward and loads each vector before storing it, so pSrc may
// equal pDst.
void ownkvrsAbs_16s(const Kvr16s* pSrc, Kvr16s* pDst, int len) {
  constexpr int N = pk::lanes<Kvr16s>;
  int x = 0;
  if (len >= N) {
    pk::Scope scope;
    for (; x + N <= len; x += N) pk::storeu(pDst + x, abs_many(pk::loadu(pSrc + x)));
  }
  for (; x < len; ++x) put(pDst, x, abs_one(get(pSrc, x)));
}
template <class F, class U> inline void abs_float(const F* pSrc, F* pDst, int len) {
  constexpr int N = pk::lanes<F>;
  int x = 0;
  if (len >= N) {
    pk::Scope scope;
    const pk::V m = sizeof(U) == 4 ? pk::set1_32(0x7FFFFFFF) : pk::set1_64(0x7FFFFFFFFFFFFFFFll);
    for (; x + N <= len; x += N) pk::storeu(pDst + x, pk::and_(pk::loadu(pSrc + x), m));
  }
  for (; x < len; ++x) {
    U b;
    std::memcpy(&b, pSrc + x, sizeof b);
    b = abs_bits(b);
    std::memcpy(pDst + x, &b, sizeof b);
  }
}
void ownkvrsAbs_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len) { abs_float<Kvr32f, uint32_t>(pSrc, pDst, len); }
void ownkvrsAbs_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len) { abs_float<Kvr64f, uint64_t>(pSrc, pDst, len); }
// In place, only the upper 32-bit word of each double (which holds the sign) is read and
// written; the lower words are left alone.
void ownkvrsAbs_64f_I(Kvr64f* pSrcDst, int len) {
  unsigned char* p = reinterpret_cast<unsigned char*>(pSrcDst) + 4;
  for (int i = 0; i < len; ++i, p += 8) {
    uint32_t hi;
    std::memcpy(&hi, p, 4);
    hi &= 0x7FFFFFFFu;
    std::memcpy(p, &hi, 4);
  }
}

}  // namespace kvr

extern "C" {
KvrStatus kvrsAbs_16s(const Kvr16s* pSrc, Kvr16s* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsAbs_16s(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAbs_16s_I(Kvr16s* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsAbs_16s(pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAbs_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsAbs_32f(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAbs_32f_I(Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsAbs_32f(pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAbs_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsAbs_64f(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAbs_64f_I(Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownkvrsAbs_64f_I(pSrcDst, len);
  return kvrStatusOk;
}
}  // extern "C"
