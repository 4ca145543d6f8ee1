// kvri/stats/extrema.h: the packed extremum walk the minimum/maximum families share: integer
// extremes as an unsigned maximum of keys, accumulated lane by lane over rows.
//
// Keys: every extreme becomes an unsigned maximum. 8u maximum: the byte itself; 8u minimum:
// the byte XOR 0xFF; 16s minimum: the value XOR 0x7FFF (32767 - v as unsigned); 16s maximum:
// the value XOR 0x8000 (v + 32768). Key 0 is neutral (the far bound of the type) and the
// all-ones key means the near bound has been seen. The same XOR turns a key back into its
// value. The packed maximum of unsigned lanes is a + sat(b - a), which the 64-bit unit has.
//
// Lanes and channels: a walk loads G vectors a step (3 for C3, whose step then covers a whole
// number of pixels, 2 otherwise); lane i of accumulator g always meets sample g*N + i of a step,
// so its channel is (g*N + i) mod the samples per pixel. AC4 lanes of channel 3 (alpha) are
// loaded with their pixel and never reported. Samples that do not fill a step go to scalar
// keys per channel. Rows never read past their last sample.
#ifndef KVRI_STATS_EXTREMA_H
#define KVRI_STATS_EXTREMA_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/stats.h"

namespace kvr::stats {

// KeyOf<T, isMax>: the key of a value for one operation, and back.
template <class T, bool isMax> struct KeyOf;
template <bool isMax> struct KeyOf<Kvr8u, isMax> {
  using U = uint8_t;
  static constexpr U kFlip = isMax ? 0x00 : 0xFF;
  static U key(Kvr8u v) { return U(v ^ kFlip); }
  static Kvr8u value(U k) { return Kvr8u(k ^ kFlip); }
};
template <bool isMax> struct KeyOf<Kvr16s, isMax> {
  using U = uint16_t;
  static constexpr U kFlip = isMax ? 0x8000 : 0x7FFF;
  static U key(Kvr16s v) { return U(uint16_t(v) ^ kFlip); }
  static Kvr16s value(U k) { return Kvr16s(uint16_t(k ^ kFlip)); }
};

// umax: the lane-wise unsigned maximum of 8- or 16-bit lanes.
template <class U> inline pk::V umax(pk::V a, pk::V b) {
  if constexpr (sizeof(U) == 1) return pk::add8(a, pk::subs_u8(b, a));
  else return pk::add16(a, pk::subs_u16(b, a));
}
template <class U> inline pk::V splat_u(U v) {
  if constexpr (sizeof(U) == 1) return pk::set1_8(int8_t(v));
  else return pk::set1_16(int16_t(v));
}

// Extrema<T, L, kMin, kMax>: the running minimum and/or maximum keys of every used channel
// over the rows added so far. Callers hold a pk::Scope around its use.
template <class T, class L, bool kMin, bool kMax> class Extrema {
 public:
  using Kmin = KeyOf<T, false>;
  using Kmax = KeyOf<T, true>;
  using U = typename Kmin::U;
  static constexpr int N = pk::lanes<T>, P = L::kCh, G = P == 3 ? 3 : 2;
  static constexpr U kBound = U(~U(0));
  static_assert(P != 4 || N % 4 == 0, "AC4 vectors hold whole pixels");

  Extrema() : flipMin_(splat_u<U>(Kmin::kFlip)), flipMax_(splat_u<U>(Kmax::kFlip)) {
    for (int g = 0; g < G; ++g) accMin_[g] = accMax_[g] = pk::zero();
    for (int c = 0; c < 3; ++c) sMin_[c] = sMax_[c] = 0;
  }

  // add: n samples of a row (whole pixels) starting at p.
  void add(const T* p, size_t n) {
    size_t x = 0;
    for (; x + G * N <= n; x += G * N)
      for (int g = 0; g < G; ++g) {
        const pk::V v = pk::loadu(p + x + size_t(g) * N);
        if constexpr (kMin) accMin_[g] = umax<U>(accMin_[g], pk::xor_(v, flipMin_));
        if constexpr (kMax) accMax_[g] = umax<U>(accMax_[g], pk::xor_(v, flipMax_));
      }
    for (; x < n; ++x) add_one(get(p, x), int(x % P));
  }
  // add_one: the reference of add for one sample of channel c (alpha samples are ignored).
  void add_one(T v, int c) {
    if (c >= L::kUsed) return;
    if constexpr (kMin) sMin_[c] = Kmin::key(v) > sMin_[c] ? Kmin::key(v) : sMin_[c];
    if constexpr (kMax) sMax_[c] = Kmax::key(v) > sMax_[c] ? Kmax::key(v) : sMax_[c];
  }

  // keys: the best key of each used channel (minimum and maximum, where kept).
  void keys(U* kmin, U* kmax) const {
    for (int c = 0; c < L::kUsed; ++c) {
      if constexpr (kMin) kmin[c] = sMin_[c];
      if constexpr (kMax) kmax[c] = sMax_[c];
    }
    for (int g = 0; g < G; ++g) {
      U lm[N], lx[N];
      std::memcpy(lm, &accMin_[g], sizeof lm);
      std::memcpy(lx, &accMax_[g], sizeof lx);
      for (int i = 0; i < N; ++i) {
        const int c = (g * N + i) % P;
        if (c >= L::kUsed) continue;
        if constexpr (kMin) kmin[c] = lm[i] > kmin[c] ? lm[i] : kmin[c];
        if constexpr (kMax) kmax[c] = lx[i] > kmax[c] ? lx[i] : kmax[c];
      }
    }
  }
  // at_bound: every used channel has reached the near bound in every operation kept, so no
  // later sample can change a result.
  bool at_bound() const {
    U kmin[3], kmax[3];
    keys(kmin, kmax);
    for (int c = 0; c < L::kUsed; ++c) {
      if (kMin && kmin[c] != kBound) return false;
      if (kMax && kmax[c] != kBound) return false;
    }
    return true;
  }
  // values: the minimum and/or maximum of each used channel.
  void values(T* vmin, T* vmax) const {
    U kmin[3], kmax[3];
    keys(kmin, kmax);
    for (int c = 0; c < L::kUsed; ++c) {
      if constexpr (kMin) vmin[c] = Kmin::value(kmin[c]);
      if constexpr (kMax) vmax[c] = Kmax::value(kmax[c]);
    }
  }

 private:
  pk::V flipMin_, flipMax_;
  pk::V accMin_[G], accMax_[G];
  U sMin_[3], sMax_[3];
};

}  // namespace kvr::stats

#endif  // KVRI_STATS_EXTREMA_H
