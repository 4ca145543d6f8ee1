// kvri/exchange/Set.cpp: kvriSet_*, fills of whole pixels with a value given as bits, and the
// fill kernels behind them.
#include <cstring>

#include "kvri_exchange.h"
#include "kvri/frame/copy_fill_rows.h"
#include "kvri/frame/walk.h"
#include "common/pk.h"

namespace kvr {
namespace {

// fill_period<PB>: `bytes` bytes (whole pixels) of the PB-byte pixel, from d on. The pattern
// is laid out over a period of whole vectors (4 vectors, or 3 for pixels of 3, 6 or 12
// bytes), so the bulk is aligned vector stores of the pattern rotated to the phase at which
// the destination becomes aligned; the head and the tail are copied out of the same pattern,
// so every byte written is the byte of the pixel that belongs at that address and nothing
// outside the range is touched. Rows are filled one call each, so the set-up is kept to a few
// fixed-size copies.
template <int PB> void fill_period(void* pDst, size_t bytes, const void* pixel) {
  constexpr int N = pk::kBytes;
  constexpr int m = PB % 3 == 0 ? 3 : 4;  // vectors per period
  constexpr size_t P = size_t(m) * N;    // a multiple of PB
  alignas(16) uint8_t blk[2 * P];
  for (size_t i = 0; i < 2 * P; i += PB) std::memcpy(blk + i, pixel, PB);
  auto* d = static_cast<uint8_t*>(pDst);
  if (bytes < P + N) {
    // Short: at most two periods, straight from the pattern.
    std::memcpy(d, blk, bytes);
    return;
  }
  const size_t h = (N - reinterpret_cast<uintptr_t>(d) % N) % N;  // bytes up to alignment
  std::memcpy(d, blk, h);
  pk::Scope scope;
  pk::V v[m];
  for (int k = 0; k < m; ++k) v[k] = pk::loadu(blk + h + size_t(k) * N);
  size_t x = h;
  for (; x + P <= bytes; x += P)
    for (int k = 0; k < m; ++k) pk::storeu(d + x + size_t(k) * N, v[k]);
  std::memcpy(d + x, blk + h, bytes - x);  // fewer than P bytes, phase h again
}

template <class T> inline auto bits_of(const T* p) {
  typename UIntOf<sizeof(T)>::type b;
  std::memcpy(&b, p, sizeof b);
  return b;
}

}  // namespace

void owniSet_8u_J3(Kvr8u value, Kvr8u* pDst, int len) {
  if (len > 0) std::memset(pDst, value, size_t(len));
}
void owniSet_8u_C3_J3(const Kvr8u* value, Kvr8u* pDst, int len) {
  if (len > 0) fill_period<3>(pDst, size_t(len), value);
}
void owniSet_16s_J3(Kvr16s value, Kvr16s* pDst, int len) {
  if (len > 0) fill_period<2>(pDst, size_t(len) * 2, &value);
}
void owniSet_16s_C3_J3(const Kvr16s* value, Kvr16s* pDst, int len) {
  if (len > 0) fill_period<6>(pDst, size_t(len) * 2, value);
}
void owniSet_32f_J3(Kvr32u value, void* pDst, int len) {
  if (len > 0) fill_period<4>(pDst, size_t(len) * 4, &value);
}
void owniSet_32f_C3_J3(const Kvr32f* value, Kvr32f* pDst, int len) {
  if (len > 0) fill_period<12>(pDst, size_t(len) * 4, value);
}
void owniSet_64s_J3(Kvr64s value, void* pDst, int len) {
  if (len > 0) fill_period<8>(pDst, size_t(len) * 8, &value);
}
void owniSet_64sc_J3(Kvr64sc value, void* pDst, int len) {
  if (len > 0) fill_period<16>(pDst, size_t(len) * 16, &value);
}

// Fill ops: row(v, d, len) writes len samples (whole pixels) of the pixel v. Only the 8u C1
// fill walks contiguous rows as one run; every other fill goes row by row.
template <class S> struct SetC1 {
  using T = S;
  static constexpr bool kOneRun = sizeof(S) == 1;
  static void row(const T* v, T* d, int len) {
    if constexpr (sizeof(T) == 1) owniSet_8u_J3(*v, d, len);
    else if constexpr (sizeof(T) == 2) owniSet_16s_J3(Kvr16s(bits_of(v)), reinterpret_cast<Kvr16s*>(d), len);
    else owniSet_32f_J3(bits_of(v), d, len);
  }
};
template <class S> struct SetC3 {
  using T = S;
  static constexpr bool kOneRun = false;
  static void row(const T* v, T* d, int len) {
    if constexpr (sizeof(T) == 1) owniSet_8u_C3_J3(v, d, len);
    else if constexpr (sizeof(T) == 2) owniSet_16s_C3_J3(v, d, len);
    else owniSet_32f_C3_J3(v, d, len);
  }
};
// C4: the four samples gathered into one 4-, 8- or 16-byte element, len / 4 elements.
template <class S> struct SetC4 {
  using T = S;
  static constexpr bool kOneRun = false;
  static void row(const T* v, T* d, int len) {
    if constexpr (sizeof(T) == 1) {
      Kvr32u e;
      std::memcpy(&e, v, 4);
      owniSet_32f_J3(e, d, len / 4);
    } else if constexpr (sizeof(T) == 2) {
      Kvr64s e;
      std::memcpy(&e, v, 8);
      owniSet_64s_J3(e, d, len / 4);
    } else {
      Kvr64sc e;
      std::memcpy(&e, v, 16);
      owniSet_64sc_J3(e, d, len / 4);
    }
  }
};
// AC4: value[0..2] into samples 0..2 of each pixel, by the scaffold's inline loop.
template <class S> struct SetAC4 {
  using T = S;
  static constexpr bool kOneRun = false;
};

template <class T> inline void zero_rows_of(T* pDst, int dstStep, size_t n, int height) {
  const T zero = 0;
  Extent e{n, height};
  if constexpr (SetC1<T>::kOneRun)
    if (run_bytes(KvriSize{1, height}, uint64_t(n) * sizeof(T), {dstStep})) e = Extent{n * size_t(height), 1};
  fill_rows<SetC1<T>, C1, T>(&zero, img(pDst, dstStep), e);
}
void zero_rows(Kvr8u* pDst, int dstStep, size_t n, int height) { zero_rows_of(pDst, dstStep, n, height); }
void zero_rows(Kvr16s* pDst, int dstStep, size_t n, int height) { zero_rows_of(pDst, dstStep, n, height); }

}  // namespace kvr

KVR_FILL(kvriSet_8u_C1R, kvr::SetC1<Kvr8u>, kvr::C1)
KVR_FILLS(kvriSet_8u_C3R, kvr::SetC3<Kvr8u>, kvr::C3)
KVR_FILLS(kvriSet_8u_C4R, kvr::SetC4<Kvr8u>, kvr::C4)
KVR_FILLS(kvriSet_8u_AC4R, kvr::SetAC4<Kvr8u>, kvr::AC4)
KVR_FILL(kvriSet_16s_C1R, kvr::SetC1<Kvr16s>, kvr::C1)
KVR_FILLS(kvriSet_16s_C3R, kvr::SetC3<Kvr16s>, kvr::C3)
KVR_FILLS(kvriSet_16s_C4R, kvr::SetC4<Kvr16s>, kvr::C4)
KVR_FILLS(kvriSet_16s_AC4R, kvr::SetAC4<Kvr16s>, kvr::AC4)
KVR_FILL(kvriSet_32f_C1R, kvr::SetC1<Kvr32f>, kvr::C1)
KVR_FILLS(kvriSet_32f_C3R, kvr::SetC3<Kvr32f>, kvr::C3)
KVR_FILLS(kvriSet_32f_C4R, kvr::SetC4<Kvr32f>, kvr::C4)
KVR_FILLS(kvriSet_32f_AC4R, kvr::SetAC4<Kvr32f>, kvr::AC4)
