// kvrs/exchange/Set.cpp: kvrsSet_*, fills with one value, written as its bit pattern.
#include <cstring>

#include "kvrs_core.h"
#include "common/check.h"
#include "kvrs/exchange/kernels.h"
#include "common/x87.h"

namespace kvr {
template <class T> inline uint64_t bits_of(const T& v) {
  uint64_t b = 0;
  std::memcpy(&b, &v, sizeof v);
  return b;
}
// The double fills pass their values through the x87 unit (load and store), as the fill has
// always done: a signalling NaN comes out quiet. Every other value keeps its bits.
inline double through_x87(double v) {
  double r;
  x87::st(&r, x87::ld(&v));
  return r;
}
// Complex fills of 2- and 4-byte parts: one element at a time, real part first.
template <class C> inline KvrStatus set_pairs(C val, C* dst, int len) {
  if (KvrStatus s = check_vec(len, dst)) return s;
  for (int i = 0; i < len; ++i) std::memcpy(dst + i, &val, sizeof val);
  return kvrStatusOk;
}
}  // namespace kvr

using kvr::check_vec;

extern "C" {
KvrStatus kvrsSet_8u(Kvr8u val, Kvr8u* pDst, int len) {
  if (KvrStatus s = check_vec(len, pDst)) return s;
  kvr::ownsSet_8u(val, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSet_16s(Kvr16s val, Kvr16s* pDst, int len) {
  if (KvrStatus s = check_vec(len, pDst)) return s;
  kvr::ownsSet_16u(uint16_t(val), pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSet_32s(Kvr32s val, Kvr32s* pDst, int len) {
  if (KvrStatus s = check_vec(len, pDst)) return s;
  kvr::ownsSet_32s(uint32_t(val), pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSet_32f(Kvr32f val, Kvr32f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pDst)) return s;
  kvr::ownsSet_32s(uint32_t(kvr::bits_of(val)), pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSet_64s(Kvr64s val, Kvr64s* pDst, int len) {
  if (KvrStatus s = check_vec(len, pDst)) return s;
  kvr::ownsSet_64s(uint64_t(val), pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSet_64f(Kvr64f val, Kvr64f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pDst)) return s;
  kvr::ownsSet_64s(kvr::bits_of(kvr::through_x87(val)), pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSet_16sc(Kvr16sc val, Kvr16sc* pDst, int len) { return kvr::set_pairs(val, pDst, len); }
KvrStatus kvrsSet_32sc(Kvr32sc val, Kvr32sc* pDst, int len) { return kvr::set_pairs(val, pDst, len); }
KvrStatus kvrsSet_32fc(Kvr32fc val, Kvr32fc* pDst, int len) { return kvr::set_pairs(val, pDst, len); }
KvrStatus kvrsSet_64sc(Kvr64sc val, Kvr64sc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pDst)) return s;
  kvr::ownsSet_64sc(uint64_t(val.re), uint64_t(val.im), pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSet_64fc(Kvr64fc val, Kvr64fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pDst)) return s;
  kvr::ownsSet_64sc(kvr::bits_of(kvr::through_x87(val.re)), kvr::bits_of(kvr::through_x87(val.im)), pDst, len);
  return kvrStatusOk;
}
}
