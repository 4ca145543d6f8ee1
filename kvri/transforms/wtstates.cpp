// kvri/transforms/wtstates.cpp: the filter states and kernels of the wavelet transforms.
#include <cstring>

#include "kvrs.h"
#include "kvri/transforms/wt.h"
#include "common/x87.h"

namespace kvr {
namespace {

using ext = long double;

// The work buffer of the transforms is used as the caller gives it, at any alignment, so samples
// move through memcpy: plain loads and stores, defined at every address.
inline ext ldf(const Kvr32f* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}
// The extended value is narrowed into the local f first, so the destination address itself sees
// only a byte copy.
inline void stf(Kvr32f* p, ext v) {
  float f;
  x87::stp(&f, v);
  std::memcpy(p, &f, 4);
}

// Zeroing leaves len at 0 and the pointers null until they are assigned, so an init that fails
// halfway can hand the partial state to its Free function without passing garbage pointers.
template <class T> T* new_state() {
  T* s = reinterpret_cast<T*>(kvrsMalloc_8u(int(sizeof(T))));
  if (s) kvrsZero_8u(reinterpret_cast<Kvr8u*>(s), int(sizeof(T)));
  return s;
}

// Phase sums of the upsampling filter: E_j over the even taps, O_j over the odd ones, both from
// their reversed blocks, so taps and samples run the same way; ch-strided samples.
inline ext phase_sum(const Kvr32f* rev, int count, const Kvr32f* src, int j, int ch) {
  // The last tap of the block meets sample j and earlier ones reach back: count 3 and j 5 read
  // samples 3, 4 and 5. At j 0 it reads count - 1 samples before src, and a count of 0 yields 0.
  ext acc = 0;
  for (int k = 0; k < count; ++k) acc += ext(rev[k]) * ldf(&src[(j - count + 1 + k) * ch]);
  return acc;
}

// Output o belongs to input j = o / 2. Output 5 has j 2, so phase 0 writes O_2 and phase 1 writes
// E_3; the latter reads one sample further ahead than phase 0. n counts outputs per channel, and a
// one-tap filter has no odd taps, so its O sums are 0.
template <bool Add> void up2(const Up2ConvState_32f* s, const Kvr32f* src, Kvr32f* dst, int n, int phase, int ch) {
  for (int c = 0; c < ch; ++c)
    for (int o = 0; o < n; ++o) {
      const int j = o / 2;
      const bool evenOut = o % 2 == 0;
      ext v;
      if (phase == 0)
        v = evenOut ? phase_sum(s->even, s->nE, src + c, j, ch) : phase_sum(s->odd, s->nO, src + c, j, ch);
      else
        v = evenOut ? phase_sum(s->odd, s->nO, src + c, j, ch) : phase_sum(s->even, s->nE, src + c, j + 1, ch);
      Kvr32f* d = dst + ptrdiff_t(o) * ch + c;
      stf(d, Add ? v + ldf(d) : v);
    }
}

void down2(const Kvr32f* rev, int L, const Kvr32f* src, Kvr32f* dst, int n, int ch) {
  for (int c = 0; c < ch; ++c)
    for (int i = 0; i < n; ++i) {
      ext acc = 0;
      // Output i ends its window at sample 2i. With L 4, output 0 reads samples -3 to 0 and output
      // 3 reads 3 to 6. Interleaved channels never mix, because ch scales the sample index before
      // c is added.
      for (int k = 0; k < L; ++k) acc += ext(rev[k]) * ldf(&src[(2 * i - (L - 1) + k) * ch + c]);
      stf(&dst[ptrdiff_t(i) * ch + c], acc);
    }
}

template <bool Add> void columns(const ColumnsDPSState_32f* s, const Kvr32f* src, int width, int step, Kvr32f* dst) {
  const int L = s->len;
  for (int j = 0; j < L; ++j) {
    // The step is in bytes, so the offset is applied to a byte pointer before the cast back;
    // scaling by float would land four times too far.
    const Kvr32f* row = reinterpret_cast<const Kvr32f*>(reinterpret_cast<const Kvr8u*>(src) + ptrdiff_t(j) * step);
    // Taps are taken from the end: with L 3, row 0 is weighted by taps[2] and row 2 by taps[0].
    const ext t = s->taps[L - 1 - j];
    for (int x = 0; x < width; ++x) {
      const ext p = ldf(&row[x]) * t;
      // Without Add, row 0 overwrites dst, so stale contents never enter the sum. Later rows must
      // accumulate, which is why the row loop is outermost and must start at 0.
      stf(&dst[x], (j == 0 && !Add) ? p : ldf(&dst[x]) + p);
    }
  }
}

Up2ConvState_32f* up2_init(const Kvr32f* taps, int L) {
  Up2ConvState_32f* s = new_state<Up2ConvState_32f>();
  if (!s) return nullptr;
  // Even-indexed taps get the extra one when L is odd: L 5 splits into 3 and 2, and L 1 into 1 and
  // 0.
  s->nE = (L + 1) / 2, s->nO = L / 2;
  s->taps = kvrsMalloc_32f(L);
  s->even = kvrsMalloc_32f(s->nE);
  s->odd = s->nO > 0 ? kvrsMalloc_32f(s->nO) : nullptr;
  // A null odd block is a failure only when there are odd taps to store.
  if (!s->taps || !s->even || (s->nO > 0 && !s->odd)) {
    ownsUp2ConvFree_32f(s);
    return nullptr;
  }
  // The length must be set before the taps are loaded, since the setter takes its loop bound from
  // the state.
  s->len = L;
  ownsUp2ConvSetFiltTaps_32f(s, taps);
  return s;
}

}  // namespace

// ---- filter and decimate ----------------------------------------------------------------------
ConvDown2State_32f* ownsConvDown2Init_32f(const Kvr32f* taps, int L) {
  ConvDown2State_32f* s = new_state<ConvDown2State_32f>();
  if (!s) return nullptr;
  s->taps = kvrsMalloc_32f(L);
  s->reversed = kvrsMalloc_32f(L);
  if (!s->taps || !s->reversed) {
    ownsConvDown2Free_32f(s);
    return nullptr;
  }
  s->len = L;
  ownsConvDown2SetFiltTaps_32f(s, taps);
  return s;
}
void ownsConvDown2SetFiltTaps_32f(ConvDown2State_32f* s, const Kvr32f* taps) {
  // Both orders are refreshed together: the kernel reads only reversed, while the getter returns
  // taps. The length is fixed at init, so the new array must supply len values.
  for (int k = 0; k < s->len; ++k) s->taps[k] = taps[k], s->reversed[k] = taps[s->len - 1 - k];
}
void ownsConvDown2GetFiltTaps_32f(const ConvDown2State_32f* s, Kvr32f* out) {
  if (s->len >= 1) std::memcpy(out, s->taps, size_t(s->len) * 4);
}
int ownsConvDown2Check_32f(const ConvDown2State_32f* s) { return s && s->taps && s->reversed && s->len > 0; }
void ownsConvDown2Free_32f(ConvDown2State_32f* s) {
  if (!s) return;
  kvrsFree(s->taps);
  kvrsFree(s->reversed);
  kvrsFree(s);
}
void ownsConvDown2_32f(const ConvDown2State_32f* s, const Kvr32f* src, Kvr32f* dst, int n) {
  down2(s->reversed, s->len, src, dst, n, 1);
}

// This state keeps only the reversed taps, which is all the kernel needs.
ConvDown2State_32f_C3* owniConvDown2Init_32f_C3(const Kvr32f* taps, int L) {
  ConvDown2State_32f_C3* s = new_state<ConvDown2State_32f_C3>();
  if (!s) return nullptr;
  s->reversed = kvrsMalloc_32f(L);
  if (!s->reversed) {
    owniConvDown2Free_32f_C3(s);
    return nullptr;
  }
  s->len = L;
  for (int k = 0; k < L; ++k) s->reversed[k] = taps[L - 1 - k];
  return s;
}
int owniConvDown2Check_32f_C3(const ConvDown2State_32f_C3* s) { return s && s->reversed && s->len > 0; }
void owniConvDown2Free_32f_C3(ConvDown2State_32f_C3* s) {
  if (!s) return;
  kvrsFree(s->reversed);
  kvrsFree(s);
}
// n counts three-channel pixels, so n 4 writes 12 floats.
void owniConvDown2_32f_C3(const ConvDown2State_32f_C3* s, const Kvr32f* src, Kvr32f* dst, int n) {
  down2(s->reversed, s->len, src, dst, n, 3);
}

// ---- upsample and filter ------------------------------------------------------------------------
Up2ConvState_32f* ownsUp2ConvInit_32f(const Kvr32f* taps, int L) { return up2_init(taps, L); }
void ownsUp2ConvSetFiltTaps_32f(Up2ConvState_32f* s, const Kvr32f* taps) {
  for (int k = 0; k < s->len; ++k) s->taps[k] = taps[k];
  // For five taps, even becomes t4, t2, t0 and odd becomes t3, t1.
  for (int k = 0; k < s->nE; ++k) s->even[k] = taps[2 * (s->nE - 1 - k)];
  for (int k = 0; k < s->nO; ++k) s->odd[k] = taps[2 * (s->nO - 1 - k) + 1];
}
void ownsUp2ConvGetFiltTaps_32f(const Up2ConvState_32f* s, Kvr32f* out) {
  if (s->len >= 1) std::memcpy(out, s->taps, size_t(s->len) * 4);
}
// An absent odd block is accepted, as a one-tap filter has none, but a present one must have a
// positive count.
int ownsUp2ConvCheck_32f(const Up2ConvState_32f* s) {
  if (!s || s->len < 1 || !s->taps || !s->even || s->nE < 1) return 0;
  return s->odd ? s->nO > 0 : 1;
}
// The blocks go before the state, because their pointers are read from it.
void ownsUp2ConvFree_32f(Up2ConvState_32f* s) {
  if (!s) return;
  kvrsFree(s->even);
  kvrsFree(s->odd);
  kvrsFree(s->taps);
  kvrsFree(s);
}
void ownsUp2Conv_32f(const Up2ConvState_32f* s, const Kvr32f* src, Kvr32f* dst, int n, int phase) {
  up2<false>(s, src, dst, n, phase, 1);
}
void ownsUp2ConvAdd_32f(const Up2ConvState_32f* s, const Kvr32f* src, Kvr32f* dst, int n, int phase) {
  up2<true>(s, src, dst, n, phase, 1);
}
// The channel count is not stored in the state; it is supplied by the kernel entry point that is
// called.
Up2ConvState_32f* owniUp2ConvInit_32f_C3(const Kvr32f* taps, int L) { return up2_init(taps, L); }
// The plain taps are not tested here, since filtering reads only the even and odd blocks.
int owniUp2ConvCheck_32f_C3(const Up2ConvState_32f* s) {
  if (!s || s->len < 1 || !s->even || s->nE < 1) return 0;
  return s->odd ? s->nO > 0 : 1;
}
void owniUp2ConvFree_32f_C3(Up2ConvState_32f* s) { ownsUp2ConvFree_32f(s); }
void owniUp2Conv_32f_C3(const Up2ConvState_32f* s, const Kvr32f* src, Kvr32f* dst, int n, int phase) {
  up2<false>(s, src, dst, n, phase, 3);
}
void owniUp2ConvAdd_32f_C3(const Up2ConvState_32f* s, const Kvr32f* src, Kvr32f* dst, int n, int phase) {
  up2<true>(s, src, dst, n, phase, 3);
}

// ---- column filter ------------------------------------------------------------------------------
ColumnsDPSState_32f* owniColumnsDPSInit_32f(const Kvr32f* taps, int L) {
  ColumnsDPSState_32f* s = new_state<ColumnsDPSState_32f>();
  if (!s) return nullptr;
  s->taps = kvrsMalloc_32f(L);
  if (!s->taps) {
    owniColumnsDPSFree_32f(s);
    return nullptr;
  }
  // The taps are copied in the given order; the column loop does the reversal by its index.
  s->len = L;
  std::memcpy(s->taps, taps, size_t(L) * 4);
  return s;
}
int owniColumnsDPSCheck_32f(const ColumnsDPSState_32f* s) { return s && s->taps && s->len > 0; }
void owniColumnsDPSFree_32f(ColumnsDPSState_32f* s) {
  if (!s) return;
  kvrsFree(s->taps);
  kvrsFree(s);
}
void owniColumnsDPS_32f(const ColumnsDPSState_32f* s, const Kvr32f* src, int width, int srcStep, Kvr32f* dst) {
  columns<false>(s, src, width, srcStep, dst);
}
void owniColumnsDPSAdd_32f(const ColumnsDPSState_32f* s, const Kvr32f* src, int width, int srcStep, Kvr32f* dst) {
  columns<true>(s, src, width, srcStep, dst);
}

}  // namespace kvr
