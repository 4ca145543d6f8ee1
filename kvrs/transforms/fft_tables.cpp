// kvrs/transforms/fft_tables.cpp: the FFT tables, all derived from one quarter-period sine table.
//
// Only the base table calls sine and cosine. Every other twiddle is a copy or a negation of a
// base entry chosen by quadrant, so a twiddle of a given angle has the same float value in every
// table of a record (the forward recombination table alone combines entries with constants).
#include <cstring>

#include "kvrs/transforms/fft_record.h"
#include "common/malloc.h"
#include "common/x87.h"

namespace kvr {

const int32_t kvrs_tabFftSplit[31] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,          // orders 0..10: no large path
    0, 0, 5, 6, 7, 8, 8, 8, 10, 10,           // 11..20
    10, 10, 8, 8, 10, 10, 10, 10, 10, 10};    // 21..30

namespace {

// Entry j of a base table of order `order` read from a table of order baseOrder: stride t.
struct Base {
  const float* p;
  idx t;
  Base(const float* base, int order, int baseOrder) : p(base), t(idx(1) << (baseOrder - order)) {}
  float operator[](idx j) const { return p[j * t]; }
};

float* alloc_floats(uint64_t n) { return static_cast<float*>(aligned_alloc_bytes(n * 4)); }

// W_N^m, 0 <= m < N, by quadrant of the period (q = N/4).
inline void twiddle(const Base& b, idx q, idx m, float* out) {
  if (m < q) {
    out[0] = b[q - m], out[1] = -b[m];
  } else if (m < 2 * q) {
    out[0] = -b[m - q], out[1] = -b[2 * q - m];
  } else if (m < 3 * q) {
    out[0] = -b[3 * q - m], out[1] = b[m - 2 * q];
  } else {
    out[0] = b[m - 3 * q], out[1] = b[4 * q - m];
  }
}

}  // namespace

float* kvrs_createTabTwdBase_32f(int order) {
  const idx N = idx(1) << order, q = N / 4;
  float* t = alloc_floats(uint64_t(q) + 1);
  if (!t) return nullptr;
  // The step is taken in extended precision from the double 2*pi; the sine is only ever taken of
  // an angle up to pi/4, the second octant coming from the cosine of the complementary angle.
  const ext step = x87::div(x87::from(6.283185307179586), x87::from(int64_t(N)));
  for (idx j = 0; j <= q; ++j) {
    if (j <= N / 8)
      x87::st(&t[j], x87::sin(x87::mul(x87::from(int64_t(j)), step)));
    else
      x87::st(&t[j], x87::cos(x87::mul(x87::from(int64_t(q - j)), step)));
  }
  return t;
}

int32_t* kvrs_createTabBitRev(int order) {
  const idx n = (idx(1) << order) / 4;
  int32_t* list = static_cast<int32_t*>(aligned_alloc_bytes(uint64_t(n + 1) * 4));
  if (!list) return nullptr;
  idx front = 0, back = n - 1, j = 0;
  for (idx i = 1; i < n; ++i) {
    idx m = n / 2;
    while (m >= 1 && m <= j) j -= m, m /= 2;
    j += m;
    if (i < j) {
      list[front++] = int32_t(4 * i);
      list[front++] = int32_t(4 * j);
    } else if (i == j) {
      list[back--] = int32_t(4 * i);
    }
  }
  list[front] = 0;
  list[n] = 0;
  return list;
}

float* kvrs_createTabTwd_L1_32f(int order, const float* base, int baseOrder) {
  const idx N = idx(1) << order, q = N / 4;
  float* t = alloc_floats(uint64_t(q + 1) * 6);
  if (!t) return nullptr;
  const Base b(base, order, baseOrder);
  for (idx k = 0; k <= q; ++k) {
    float* e = t + 6 * k;
    e[0] = b[q - k], e[1] = -b[k];
    const idx k2 = 2 * k, k3 = 3 * k;
    if (k2 <= q)
      e[2] = b[q - k2], e[3] = -b[k2];
    else
      e[2] = -b[k2 - q], e[3] = -b[N / 2 - k2];
    if (k3 <= q)
      e[4] = b[q - k3], e[5] = -b[k3];
    else if (k3 <= N / 2)
      e[4] = -b[k3 - q], e[5] = -b[N / 2 - k3];
    else
      e[4] = -b[3 * N / 4 - k3], e[5] = b[k3 - N / 2];
  }
  return t;
}

float* kvrs_createTabTwdQuarter_32f(int order, const float* base, int baseOrder) {
  const idx q = (idx(1) << order) / 4;
  float* t = alloc_floats(q > 0 ? uint64_t(q) * 2 : 2);
  if (!t) return nullptr;
  const Base b(base, order, baseOrder);
  for (idx k = 0; k < q; ++k) t[2 * k] = b[q - k], t[2 * k + 1] = -b[k];
  return t;
}

float* kvrs_createTabTwdRealRec_32f(int order, const float* base) {
  const idx q = (idx(1) << order) / 4;
  float* t = alloc_floats(q > 0 ? uint64_t(q) * 2 : 2);
  if (!t) return nullptr;
  const ext half = x87::from(0.5), mhalf = x87::from(-0.5);
  for (idx k = 0; k < q; ++k) {
    x87::st(&t[2 * k], x87::mul(half, x87::ld(&base[q - k])));
    x87::st(&t[2 * k + 1], x87::add(half, x87::mul(mhalf, x87::ld(&base[k]))));
  }
  return t;
}

float* kvrs_createTabTwdCcsRec_32f(int order, const float* base) {
  const idx q = (idx(1) << order) / 4;
  float* t = alloc_floats(q > 0 ? uint64_t(q) * 2 : 2);
  if (!t) return nullptr;
  for (idx k = 0; k < q; ++k) t[2 * k] = base[q - k], t[2 * k + 1] = -base[k];
  return t;
}

KvrStatus kvrs_createTabTwd_FourStep_32f(FftRecord* rec, int order, const float* base, int baseOrder,
                                         int level) {
  const int s = kvrs_tabFftSplit[order], r = order - s;
  const idx S = idx(1) << s, R = idx(1) << r, N = idx(1) << order;
  // Inner tables first, so the deepest level is built before this one.
  if (r <= 10) {
    if (!(rec->tab[kTabRadix4] = kvrs_createTabTwd_L1_32f(r, base, baseOrder))) return kvrStatusOutOfMemory;
  } else if (kvrs_tabFftSplit[r] != 0) {
    const KvrStatus st = kvrs_createTabTwd_FourStep_32f(rec, r, base, baseOrder, level + 1);
    if (st != kvrStatusOk) return st;
  } else {
    if (!(rec->tab[kTabQuarter] = kvrs_createTabTwdQuarter_32f(r, base, baseOrder))) return kvrStatusOutOfMemory;
    if (!(rec->tab[kTabRadix4] = kvrs_createTabTwd_L1_32f(10, base, baseOrder))) return kvrStatusOutOfMemory;
  }
  if (!(rec->tab[kTabColR4 + level] = kvrs_createTabTwd_L1_32f(s, base, baseOrder))) return kvrStatusOutOfMemory;
  float* mat = alloc_floats(uint64_t(N) * 2);  // 8 * 2^order bytes: beyond an int from order 28
  if (!(rec->tab[kTabMatrix + level] = mat)) return kvrStatusOutOfMemory;
  Scratch<Kvr32fc> rows(uint64_t(S) * 4);
  if (!rows) return kvrStatusOutOfMemory;
  int32_t* list = kvrs_createTabBitRev(s);
  if (!list) return kvrStatusOutOfMemory;
  const Base b(base, order, baseOrder);
  const idx q = N / 4;
  Kvr32fc* row = rows.get();
  float* out = mat;
  for (idx c = 0; c < R; c += 4) {
    for (idx t = 0; t < 4; ++t) {
      for (idx i = 0; i < S; ++i) twiddle(b, q, i * (c + t), &row[t * S + i].re);
      kvrs_BitRev1_C(row + t * S, int(S), list);  // rows enter the column FFTs bit-reversed
    }
    for (idx i = 0; i < S; ++i)
      for (idx t = 0; t < 4; ++t, out += 2) std::memcpy(out, &row[t * S + i], 8);
  }
  aligned_free(list);
  if (rec->bufSize < 32 * S) rec->bufSize = int32_t(32 * S);
  return kvrStatusOk;
}

KvrStatus kvrs_createTabTwd_Large_32f(FftRecord* rec, int order, const float* base, int baseOrder) {
  if (kvrs_tabFftSplit[order] != 0) return kvrs_createTabTwd_FourStep_32f(rec, order, base, baseOrder, 0);
  if (!(rec->tab[kTabQuarter] = kvrs_createTabTwdQuarter_32f(order, base, baseOrder))) return kvrStatusOutOfMemory;
  if (!(rec->tab[kTabRadix4] = kvrs_createTabTwd_L1_32f(10, base, baseOrder))) return kvrStatusOutOfMemory;
  return kvrStatusOk;
}

KvrStatus kvrs_createTabFft_32f(FftRecord* rec, int c, const float* pBase, int baseOrder) {
  if (!(rec->tab[kTabBitRev] = kvrs_createTabBitRev(c))) return kvrStatusOutOfMemory;
  float* ownBase = nullptr;
  if (!pBase) {
    ownBase = kvrs_createTabTwdBase_32f(c);
    if (!ownBase) return kvrStatusOutOfMemory;
    pBase = ownBase;
    baseOrder = c;
  }
  KvrStatus st = kvrStatusOk;
  if (c <= 10) {
    rec->bufSize = 0;
    if (!(rec->tab[kTabRadix4] = kvrs_createTabTwd_L1_32f(c, pBase, baseOrder))) st = kvrStatusOutOfMemory;
  } else {
    rec->bufSize = 0;
    st = kvrs_createTabTwd_Large_32f(rec, c, pBase, baseOrder);
    if (st == kvrStatusOk) rec->bufSize += 16;
  }
  aligned_free(ownBase);
  return st;
}

// ---- sizes ------------------------------------------------------------------------------------
// The blocks the creators above take, order by order, counted without building anything: the
// temporaries (the own base table, the rows and bit-reversal list of a four-step level) as if
// all were held at once, so the sum bounds what a build holds at any time.
namespace {
uint64_t bitrev_bytes(int order) { return block_bytes(((uint64_t(1) << order) / 4 + 1) * 4); }
uint64_t base_bytes(int order) { return block_bytes(((uint64_t(1) << order) / 4 + 1) * 4); }
uint64_t l1_bytes(int order) { return block_bytes(((uint64_t(1) << order) / 4 + 1) * 24); }
uint64_t quarter_bytes(int order) {
  const uint64_t q = (uint64_t(1) << order) / 4;
  return block_bytes((q > 0 ? q : 1) * 8);
}
uint64_t four_step_bytes(int order, int32_t* buf) {
  const int s = kvrs_tabFftSplit[order], r = order - s;
  const int64_t S = int64_t(1) << s;
  uint64_t b;
  if (r <= 10) b = l1_bytes(r);
  else if (kvrs_tabFftSplit[r] != 0) b = four_step_bytes(r, buf);
  else b = quarter_bytes(r) + l1_bytes(10);
  if (*buf < 32 * S) *buf = int32_t(32 * S);
  return b + l1_bytes(s) + block_bytes((uint64_t(1) << order) * 8) + block_bytes(uint64_t(S) * 32) +
         bitrev_bytes(s);
}
// The tables of kvrs_createTabFft_32f for complex order c, with its own base or not.
uint64_t tab_fft_bytes(int c, bool ownBase, int32_t* buf) {
  uint64_t b = bitrev_bytes(c) + (ownBase ? base_bytes(c) : 0);
  *buf = 0;
  if (c <= 10) return b + l1_bytes(c);
  if (kvrs_tabFftSplit[c] != 0) b += four_step_bytes(c, buf);
  else b += quarter_bytes(c) + l1_bytes(10);
  *buf += 16;
  return b;
}
}  // namespace

uint64_t kvrs_fftRecordBytes(int order, bool real) {
  int32_t buf = 0;
  uint64_t b = block_bytes(sizeof(FftRecord));
  if (order < 4) return b;
  if (!real) return b + tab_fft_bytes(order, true, &buf);
  return b + base_bytes(order) + tab_fft_bytes(order - 1, false, &buf) + 2 * quarter_bytes(order);
}

int32_t kvrs_fftBufBytes(int order, bool real) {
  int32_t buf = 0;
  if (order >= 4) tab_fft_bytes(real ? order - 1 : order, false, &buf);
  return buf;
}

void kvrs_freeSpecFft_32f(FftRecord* rec) {
  for (void*& t : rec->tab) {
    aligned_free(t);
    t = nullptr;
  }
  rec->tag = 0;
  aligned_free(rec);
}

}  // namespace kvr
