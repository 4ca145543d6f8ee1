// kvri/transforms/WT.cpp: kvriWT*, one level of the separable two-dimensional wavelet transform of
// float images (one or three interleaved channels): analysis of a 2W x 2H image into four W x H
// bands and the matching synthesis, with the caller's filters and anchors and no border handling
// (the caller supplies the pixels the filters reach around the region).
//
// Work runs in chunks of 256 band columns; for every band row the column filters write one
// filtered row per filter into the two rows of the caller's buffer (used unaligned), and the row
// kernels run along them.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "kvri_transforms.h"
#include "kvrs.h"
#include "kvri/transforms/wt.h"
#include "common/malloc.h"

namespace kvr {
namespace {

// The buffer sizes follow from this value: the forward rows hold up to 2 * 256 source pixels plus
// the filters' reach, the inverse rows 256 band pixels plus reach, so a change here changes what
// kvriWT*GetBufSize reports.
constexpr int kChunk = 256;

// One analysis filter: the same taps built twice, as a column state and as a row state. left and
// right are the pixels needed before the first pixel pair of a chunk and after its last one; right
// is anchor - 1, so -1 for anchor 0.
struct WTFwdFilter_32f {
  ColumnsDPSState_32f* col;
  void* row;  // ConvDown2State_32f or ConvDown2State_32f_C3
  int32_t anchor, left, right;
};
struct WTFwdSpec {
  int32_t tag;
  WTFwdFilter_32f* f[2];
  int32_t Lb, rowBytes, maxLeft, maxRight;
};
// A column state over one parity of the taps. For band row r it starts at row r - pl; pl can be
// -1, and the first row is then r + 1.
struct WTInvPhase_32f {
  ColumnsDPSState_32f* col;
  int32_t pa, pl;
};
struct WTInvFilter_32f {
  WTInvPhase_32f* evenRow;  // for output rows 2r
  WTInvPhase_32f* oddRow;   // for output rows 2r + 1
  Up2ConvState_32f* row;
  int32_t anchor, left, right, start;
  // evenRow and oddRow point at these same two objects, so the release goes through parts alone.
  WTInvPhase_32f* parts[2];  // the even-tap and the odd-tap part, as built (for the release)
};
struct WTInvSpec {
  int32_t tag;
  WTInvFilter_32f* f[2];
  int32_t Ll, Lh, rowBytes;
};

template <class T> T* new_part() {
  T* p = reinterpret_cast<T*>(kvrsMalloc_8u(int(sizeof(T))));
  if (p) kvrsZero_8u(reinterpret_cast<Kvr8u*>(p), int(sizeof(T)));
  return p;
}
// Rounds up to a multiple of 32 for sizes of 0 or more: 2072 becomes 2080, and 2080 stays.
inline int32_t round32(int64_t bytes) { return int32_t((bytes + 31) / 32 * 32); }
inline int64_t max64(int64_t a, int64_t b) { return a > b ? a : b; }

// record_fits: the whole size first, before any state is built: the buffer the record will
// report (in 64 bits, which must fit its int) and the taps its states copy (at most four floats
// a tap and filter, in at most sixteen blocks), which the heap must give now.
bool record_fits(int L1, int a1, int L2, int a2, bool inverse, bool c3) {
  const int64_t P = c3 ? 12 : 4;
  int64_t buf;
  if (!inverse) {
    // The same Lb that build_fwd stores, worked out before there are filters to ask. Two filters
    // of 8 taps with anchor 3 have left 4 and right 2, so Lb is 4 + 2 + 512 = 518; for C1 the
    // buffer is 2080 + 2072 = 4152 bytes.
    const int64_t Lb = max64(L1 - a1 - 1, L2 - a2 - 1) + max64(a1 - 1, a2 - 1) + 2 * kChunk;
    buf = (P * Lb + 31) / 32 * 32 + P * Lb;
  } else {
    // The reaches are halved because they count band pixels: 8 taps and anchor 3 for both filters
    // give 2 + 2 + 256 = 260 a row, and in C1 1056 + 1040 = 2096 bytes. This has to stay in step
    // with inv_filter_init and build_inv.
    const int64_t Ll = (L1 - a1 - 1) / 2 + (a1 + 1) / 2 + kChunk, Lh = (L2 - a2 - 1) / 2 + (a2 + 1) / 2 + kChunk;
    buf = (P * Ll + 31) / 32 * 32 + P * Lh;
  }
  return buf <= INT32_MAX && heap_can_give(16 * (uint64_t(L1) + uint64_t(L2)) + 16 * block_bytes(0));
}

// ---- forward records ----------------------------------------------------------------------------
void free_fwd_filter(WTFwdFilter_32f* f, bool c3) {
  if (!f) return;
  owniColumnsDPSFree_32f(f->col);
  if (c3)
    owniConvDown2Free_32f_C3(static_cast<ConvDown2State_32f_C3*>(f->row));
  else
    ownsConvDown2Free_32f(static_cast<ConvDown2State_32f*>(f->row));
  kvrsFree(f);
}
WTFwdFilter_32f* fwd_filter_init(const Kvr32f* t, int L, int a, bool c3) {
  WTFwdFilter_32f* f = new_part<WTFwdFilter_32f>();
  if (!f) return nullptr;
  f->row = c3 ? static_cast<void*>(owniConvDown2Init_32f_C3(t, L)) : static_cast<void*>(ownsConvDown2Init_32f(t, L));
  f->col = f->row ? owniColumnsDPSInit_32f(t, L) : nullptr;
  if (!f->col) {
    free_fwd_filter(f, c3);
    return nullptr;
  }
  // right is a - 1, not a, because the last band column of a chunk belongs to source pixel 2w - 2,
  // one short of the end of the last pair.
  f->anchor = a, f->left = L - a - 1, f->right = a - 1;
  return f;
}
// The named forms of each layout.
WTFwdFilter_32f* owniWTFwdFilterInit_32f(const Kvr32f* t, int L, int a) { return fwd_filter_init(t, L, a, false); }
WTFwdFilter_32f* owniWTFwdFilterInit_32f_C3(const Kvr32f* t, int L, int a) { return fwd_filter_init(t, L, a, true); }
void free_fwd(WTFwdSpec* s, bool c3) {
  free_fwd_filter(s->f[0], c3);
  free_fwd_filter(s->f[1], c3);
  kvrsFree(s);
}
WTFwdSpec* build_fwd(const Kvr32f* t1, int L1, int a1, const Kvr32f* t2, int L2, int a2, bool c3) {
  if (!record_fits(L1, a1, L2, a2, false, c3)) return nullptr;
  WTFwdSpec* s = new_part<WTFwdSpec>();
  if (!s) return nullptr;
  s->tag = c3 ? kvrTagWtFwdC3 : kvrTagWtFwdC1;
  const auto init = c3 ? owniWTFwdFilterInit_32f_C3 : owniWTFwdFilterInit_32f;
  s->f[0] = init(t1, L1, a1);
  s->f[1] = s->f[0] ? init(t2, L2, a2) : nullptr;
  if (!s->f[1]) {
    free_fwd(s, c3);
    return nullptr;
  }
  // Both filters share the column range of the filtered rows, so the rows need the larger reach on
  // either side. With 8 taps at anchor 3 (4 and 2) and 4 taps at anchor 1 (2 and 0) the maxima are
  // 4 and 2.
  s->maxLeft = s->f[0]->left > s->f[1]->left ? s->f[0]->left : s->f[1]->left;
  s->maxRight = s->f[0]->right > s->f[1]->right ? s->f[0]->right : s->f[1]->right;
  s->Lb = s->maxLeft + s->maxRight + 2 * kChunk;
  s->rowBytes = round32(int64_t(c3 ? 12 : 4) * s->Lb);
  return s;
}
// Tells whether s is a complete forward record of the wanted layout. The tag test has to precede
// the casts of f->row, as the layout decides their type.
bool fwd_spec_check(const WTFwdSpec* s, bool c3) {
  if (!s || s->tag != (c3 ? kvrTagWtFwdC3 : kvrTagWtFwdC1)) return false;
  for (const WTFwdFilter_32f* f : s->f) {
    if (!f) return false;
    const bool rowOk = c3 ? owniConvDown2Check_32f_C3(static_cast<const ConvDown2State_32f_C3*>(f->row))
                          : ownsConvDown2Check_32f(static_cast<const ConvDown2State_32f*>(f->row));
    if (!rowOk || !owniColumnsDPSCheck_32f(f->col) || f->anchor < 0 || f->left < 0) return false;
  }
  // -1 is a legal maxRight: it occurs when both anchors are 0.
  return s->maxLeft >= 0 && s->maxRight >= -1;
}

// ---- inverse records ----------------------------------------------------------------------------
void free_inv_filter(WTInvFilter_32f* f) {
  if (!f) return;
  for (WTInvPhase_32f* p : f->parts)
    if (p) owniColumnsDPSFree_32f(p->col), kvrsFree(p);
  ownsUp2ConvFree_32f(f->row);
  kvrsFree(f);
}
// One parity's taps, in their order, as a column state; pa the part anchor.
WTInvPhase_32f* inv_part(const Kvr32f* t, int L, int first, int pa) {
  // 5 taps give 3 even ones (first 0) and 2 odd ones (first 1). init_checks requires at least 2
  // taps, so neither part is empty.
  const int count = (L - first + 1) / 2;
  WTInvPhase_32f* p = new_part<WTInvPhase_32f>();
  if (!p) return nullptr;
  // If tmp cannot be allocated, col stays null from new_part and the test below handles it like a
  // failed state. tmp is freed straight after the init, so the column state must hold its own copy
  // of the taps.
  Kvr32f* tmp = kvrsMalloc_32f(count);
  if (tmp) {
    for (int k = 0; k < count; ++k) tmp[k] = t[first + 2 * k];
    p->col = owniColumnsDPSInit_32f(tmp, count);
    kvrsFree(tmp);
  }
  if (!p->col) {
    kvrsFree(p);
    return nullptr;
  }
  p->pa = pa, p->pl = count - pa - 1;
  return p;
}
WTInvFilter_32f* inv_filter_init(const Kvr32f* t, int L, int a, bool c3) {
  WTInvFilter_32f* f = new_part<WTInvFilter_32f>();
  if (!f) return nullptr;
  f->row = c3 ? owniUp2ConvInit_32f_C3(t, L) : ownsUp2ConvInit_32f(t, L);
  if (f->row) f->parts[0] = inv_part(t, L, 0, (a + 1) / 2);
  if (f->parts[0]) f->parts[1] = inv_part(t, L, 1, a / 2);
  // The steps above run only if the one before succeeded, so parts[1] being set proves that row
  // and parts[0] are set too.
  if (!f->parts[1]) {
    free_inv_filter(f);
    return nullptr;
  }
  // Example, 5 taps and anchor 2: nE = 3, nO = 2, left 1, right 1, start 2. The even part has pa 1
  // and pl 1, so output row 2r takes band rows r - 1 to r + 1; the odd part has pa 1 and pl 0, so
  // row 2r + 1 takes rows r and r + 1.
  const int nE = (L + 1) / 2, nO = L / 2;
  f->anchor = a, f->left = (L - a - 1) / 2, f->right = (a + 1) / 2;
  f->start = a % 2 ? nO - 1 : nE - 1;
  // An odd anchor shifts the output by one row, which swaps the parts: with 4 taps and anchor 1,
  // rows 2r use the odd taps and rows 2r + 1 the even ones.
  f->evenRow = f->parts[a % 2];
  f->oddRow = f->parts[1 - a % 2];
  return f;
}
WTInvFilter_32f* owniWTInvFilterInit_32f(const Kvr32f* t, int L, int a) { return inv_filter_init(t, L, a, false); }
WTInvFilter_32f* owniWTInvFilterInit_32f_C3(const Kvr32f* t, int L, int a) { return inv_filter_init(t, L, a, true); }
void free_inv(WTInvSpec* s) {
  free_inv_filter(s->f[0]);
  free_inv_filter(s->f[1]);
  kvrsFree(s);
}
WTInvSpec* build_inv(const Kvr32f* t1, int L1, int a1, const Kvr32f* t2, int L2, int a2, bool c3) {
  if (!record_fits(L1, a1, L2, a2, true, c3)) return nullptr;
  WTInvSpec* s = new_part<WTInvSpec>();
  if (!s) return nullptr;
  s->tag = c3 ? kvrTagWtInvC3 : kvrTagWtInvC1;
  const auto init = c3 ? owniWTInvFilterInit_32f_C3 : owniWTInvFilterInit_32f;
  s->f[0] = init(t1, L1, a1);
  s->f[1] = s->f[0] ? init(t2, L2, a2) : nullptr;
  if (!s->f[1]) {
    free_inv(s);
    return nullptr;
  }
  // One kChunk and not two: these rows run over band columns, and the row filters double the width
  // on output. The reaches are not merged as in build_fwd, since a buffer row here serves one
  // horizontal filter.
  s->Ll = s->f[0]->left + s->f[0]->right + kChunk;
  s->Lh = s->f[1]->left + s->f[1]->right + kChunk;
  s->rowBytes = round32(int64_t(c3 ? 12 : 4) * s->Ll);
  return s;
}
bool inv_spec_check(const WTInvSpec* s, bool c3) {
  if (!s || s->tag != (c3 ? kvrTagWtInvC3 : kvrTagWtInvC1)) return false;
  for (const WTInvFilter_32f* f : s->f) {
    if (!f || !f->evenRow || !f->oddRow) return false;
    // pl is -1 when a part's anchor equals its tap count, as for 2 taps with anchor 1, whose even
    // part has count 1 and pa 1.
    for (const WTInvPhase_32f* p : {f->evenRow, f->oddRow})
      if (!owniColumnsDPSCheck_32f(p->col) || p->pa < 0 || p->pl < -1) return false;
    if (!(c3 ? owniUp2ConvCheck_32f_C3(f->row) : ownsUp2ConvCheck_32f(f->row))) return false;
    if (f->anchor < 0 || f->left < 0 || f->start < 0) return false;
  }
  return true;
}

bool owniWTFwdSpecCheck_C1R(const WTFwdSpec* s) { return fwd_spec_check(s, false); }
bool owniWTFwdSpecCheck_C3R(const WTFwdSpec* s) { return fwd_spec_check(s, true); }
bool owniWTInvSpecCheck_C1R(const WTInvSpec* s) { return inv_spec_check(s, false); }
bool owniWTInvSpecCheck_C3R(const WTInvSpec* s) { return inv_spec_check(s, true); }
bool owniWTFwdSpecCheck(const WTFwdSpec* s, bool c3) { return (c3 ? owniWTFwdSpecCheck_C3R : owniWTFwdSpecCheck_C1R)(s); }
bool owniWTInvSpecCheck(const WTInvSpec* s, bool c3) { return (c3 ? owniWTInvSpecCheck_C3R : owniWTInvSpecCheck_C1R)(s); }

// Runs before any allocation, and a failure here leaves *pp untouched. The anchors must index a
// tap, which keeps the left reach at 0 or more in both directions.
KvrStatus init_checks(const void* pp, const Kvr32f* t1, int L1, int a1, const Kvr32f* t2, int L2, int a2) {
  if (!pp || !t1 || !t2) return kvrStatusNullPointer;
  if (L1 < 2 || L2 < 2) return kvrStatusBadSize;
  if (a1 < 0 || a1 >= L1 || a2 < 0 || a2 >= L2) return kvrStatusBadAnchor;
  return kvrStatusOk;
}

// Writes *pp on failure as well, so the caller then holds null and not an old pointer. The record
// is handed out under the public type and cast back in forward and inverse.
template <class Out, class Rec> KvrStatus store(Out** pp, Rec* r) {
  *pp = reinterpret_cast<Out*>(r);  // null on a failed build
  return r ? kvrStatusOk : kvrStatusOutOfMemory;
}

// ---- transforms ----------------------------------------------------------------------------------
inline const Kvr32f* at(const Kvr32f* p, int step, ptrdiff_t row, ptrdiff_t floats) {
  // row is multiplied by a step in bytes, while floats counts values. Both may be negative, as the
  // filters start above and to the left of the region.
  return reinterpret_cast<const Kvr32f*>(reinterpret_cast<const Kvr8u*>(p) + row * step) + floats;
}
inline Kvr32f* at(Kvr32f* p, int step, ptrdiff_t row, ptrdiff_t floats) {
  return reinterpret_cast<Kvr32f*>(reinterpret_cast<Kvr8u*>(p) + row * step) + floats;
}

// In a band index, bit 0 is the vertical filter and bit 1 the horizontal one. OutBands and
// inv_chunk use the same numbering, which pairs synthesis with analysis.
struct Bands {
  const Kvr32f* b[4];
  int step[4];
};
struct OutBands {
  Kvr32f* b[4];
  int step[4];
};

void fwd_chunk(const WTFwdSpec* s, const Kvr32f* src, int srcStep, const OutBands& o, int c0, int w, int H, int P,
               Kvr8u* buffer) {
  Kvr32f* row1 = reinterpret_cast<Kvr32f*>(buffer);
  Kvr32f* row2 = reinterpret_cast<Kvr32f*>(buffer + s->rowBytes);
  Kvr32f* rows[2] = {row1, row2};
  const int width = (s->maxLeft + 2 * w + s->maxRight) * P;
  for (int r = 0; r < H; ++r) {
    for (int f = 0; f < 2; ++f) {
      const WTFwdFilter_32f* F = s->f[f];
      // The rows begin at source column 2 * c0 - maxLeft for both filters, while the first source
      // row, 2r - left, depends on the filter. With left 4, band row 0 starts at source row -4.
      owniColumnsDPS_32f(F->col, at(src, srcStep, 2 * r - F->left, ptrdiff_t(2 * c0 - s->maxLeft) * P), width, srcStep,
                         rows[f]);
    }
    // Band 0: first vertically and horizontally; 1: second, first; 2: first, second; 3: second, second.
    for (int band = 0; band < 4; ++band) {
      const int fv = band & 1, fh = band >> 1;
      const WTFwdFilter_32f* F = s->f[fh];
      // Source pixel 2 * c0 lies maxLeft pixels into the row, and the anchor is added to that.
      // With maxLeft 4, anchor 3 and C3 the offset is 7 * 3 = 21 floats.
      const Kvr32f* in = rows[fv] + ptrdiff_t(s->maxLeft + F->anchor) * P;
      Kvr32f* out = at(o.b[band], o.step[band], r, ptrdiff_t(c0) * P);
      if (P == 3)
        owniConvDown2_32f_C3(static_cast<const ConvDown2State_32f_C3*>(F->row), in, out, w);
      else
        ownsConvDown2_32f(static_cast<const ConvDown2State_32f*>(F->row), in, out, w);
    }
  }
}

// Produces output rows 2r and 2r + 1 from band row r and its neighbours. For either row, the
// vertical pass merges two bands into one buffer row, then the horizontal pass doubles the width
// into d.
void inv_chunk(const WTInvSpec* s, const Bands& in, Kvr32f* dst, int dstStep, int c0, int w, int H, int P,
               Kvr8u* buffer) {
  Kvr32f* rows[2] = {reinterpret_cast<Kvr32f*>(buffer), reinterpret_cast<Kvr32f*>(buffer + s->rowBytes)};
  for (int r = 0; r < H; ++r)
    for (int parity = 0; parity < 2; ++parity) {
      Kvr32f* d = at(dst, dstStep, 2 * r + parity, ptrdiff_t(2 * c0) * P);
      // Row 1 gathers bands 0 and 1 (horizontal first filter), row 2 bands 2 and 3 (second).
      for (int fh = 0; fh < 2; ++fh) {
        const WTInvFilter_32f* H2 = s->f[fh];
        const int width = (H2->left + H2->right + w) * P;
        // The first vertical filter overwrites the buffer row and the second adds to it, so fv has
        // to run 0 then 1. The row still holds values of the previous output row when the loop
        // starts.
        for (int fv = 0; fv < 2; ++fv) {
          const WTInvPhase_32f* part = parity ? s->f[fv]->oddRow : s->f[fv]->evenRow;
          const int band = 2 * fh + fv;
          const Kvr32f* src = at(in.b[band], in.step[band], r - part->pl, ptrdiff_t(c0 - H2->left) * P);
          (fv ? owniColumnsDPSAdd_32f : owniColumnsDPS_32f)(part->col, src, width, in.step[band], rows[fh]);
        }
        // The same overwrite-then-add order applies to d: fh 0 sets the 2 * w output pixels and fh
        // 1 adds its share to them.
        const Kvr32f* from = rows[fh] + ptrdiff_t(H2->start) * P;
        const int phase = H2->anchor % 2;
        if (P == 3)
          (fh ? owniUp2ConvAdd_32f_C3 : owniUp2Conv_32f_C3)(H2->row, from, d, 2 * w, phase);
        else
          (fh ? ownsUp2ConvAdd_32f : ownsUp2Conv_32f)(H2->row, from, d, 2 * w, phase);
      }
    }
}

// One chunk of columns over all rows, per layout.
void owniWTFwd_32f_C1R(const WTFwdSpec* s, const Kvr32f* src, int srcStep, const OutBands& o, int c0, int w, int H,
                       Kvr8u* buffer) {
  // P is 1 here and 3 in the C3 form. It also selects the type the row state is cast to, so it
  // must match the layout s was built for.
  fwd_chunk(s, src, srcStep, o, c0, w, H, 1, buffer);
}
void owniWTFwd_32f_C3R(const WTFwdSpec* s, const Kvr32f* src, int srcStep, const OutBands& o, int c0, int w, int H,
                       Kvr8u* buffer) {
  fwd_chunk(s, src, srcStep, o, c0, w, H, 3, buffer);
}
void owniWTInv_32f_C1R(const WTInvSpec* s, const Bands& in, Kvr32f* dst, int dstStep, int c0, int w, int H,
                       Kvr8u* buffer) {
  inv_chunk(s, in, dst, dstStep, c0, w, H, 1, buffer);
}
void owniWTInv_32f_C3R(const WTInvSpec* s, const Bands& in, Kvr32f* dst, int dstStep, int c0, int w, int H,
                       Kvr8u* buffer) {
  inv_chunk(s, in, dst, dstStep, c0, w, H, 3, buffer);
}

// Calls f with pairs of start and width: W = 600 gives (0, 256), (256, 256) and (512, 88). The
// chunks run one after another, so they can share one buffer.
template <class F> void in_chunks(int W, F f) {
  for (int c0 = 0; c0 < W; c0 += kChunk) f(c0, W - c0 > kChunk ? kChunk : W - c0);
}

KvrStatus forward(const Kvr32f* src, int srcStep, const OutBands& o, KvriSize roi, const void* pSpec, Kvr8u* buffer,
                  bool c3) {
  const WTFwdSpec* s = static_cast<const WTFwdSpec*>(pSpec);
  // The order of the tests decides the status: with a null buffer and a spec that fails its check,
  // C3 reports a null pointer and C1 a spec mismatch.
  if (!s || (c3 && !buffer)) return kvrStatusNullPointer;
  if (!owniWTFwdSpecCheck(s, c3)) return kvrStatusSpecMismatch;
  if (!buffer || !src || !o.b[0] || !o.b[1] || !o.b[2] || !o.b[3]) return kvrStatusNullPointer;
  // roi is the size of one band; the source region is twice as wide and twice as high, plus the
  // reach of the filters around it.
  if (roi.height < 1 || roi.width < 1) return kvrStatusBadSize;
  if (srcStep < 1 || o.step[0] < 1 || o.step[1] < 1 || o.step[2] < 1 || o.step[3] < 1) return kvrStatusBadStep;
  const auto chunk = c3 ? owniWTFwd_32f_C3R : owniWTFwd_32f_C1R;
  in_chunks(roi.width, [&](int c0, int w) { chunk(s, src, srcStep, o, c0, w, roi.height, buffer); });
  return kvrStatusOk;
}

KvrStatus inverse(const Bands& in, KvriSize roi, Kvr32f* dst, int dstStep, const void* pSpec, Kvr8u* buffer, bool c3) {
  const WTInvSpec* s = static_cast<const WTInvSpec*>(pSpec);
  if (!s || !buffer) return kvrStatusNullPointer;
  if (!owniWTInvSpecCheck(s, c3)) return kvrStatusSpecMismatch;
  if (!dst || !in.b[0] || !in.b[1] || !in.b[2] || !in.b[3]) return kvrStatusNullPointer;
  if (roi.height < 1 || roi.width < 1) return kvrStatusBadSize;
  if (in.step[0] < 1 || in.step[1] < 1 || in.step[2] < 1 || in.step[3] < 1 || dstStep < 1) return kvrStatusBadStep;
  const auto chunk = c3 ? owniWTInv_32f_C3R : owniWTInv_32f_C1R;
  in_chunks(roi.width, [&](int c0, int w) { chunk(s, in, dst, dstStep, c0, w, roi.height, buffer); });
  return kvrStatusOk;
}

// A record that fails the check is refused before anything is freed. c3 matters again when freeing
// forward records, whose row state type depends on it.
template <bool Inv> KvrStatus free_rec(void* p, bool c3) {
  if (!p) return kvrStatusNullPointer;
  if (Inv ? !owniWTInvSpecCheck(static_cast<WTInvSpec*>(p), c3) : !owniWTFwdSpecCheck(static_cast<WTFwdSpec*>(p), c3))
    return kvrStatusSpecMismatch;
  if (Inv)
    free_inv(static_cast<WTInvSpec*>(p));
  else
    free_fwd(static_cast<WTFwdSpec*>(p), c3);
  return kvrStatusOk;
}

// The result is one rounded row plus one plain row, the same sum that record_fits bounded at build
// time, so it fits an int.
template <bool Inv> KvrStatus size_of(const void* p, int* pSize, bool c3) {
  if (!p) return kvrStatusNullPointer;
  if (Inv ? !owniWTInvSpecCheck(static_cast<const WTInvSpec*>(p), c3) : !owniWTFwdSpecCheck(static_cast<const WTFwdSpec*>(p), c3))
    return kvrStatusSpecMismatch;
  if (!pSize) return kvrStatusNullPointer;
  const int P = c3 ? 12 : 4;
  if (Inv) {
    const WTInvSpec* s = static_cast<const WTInvSpec*>(p);
    *pSize = s->rowBytes + P * s->Lh;
  } else {
    const WTFwdSpec* s = static_cast<const WTFwdSpec*>(p);
    *pSize = s->rowBytes + P * s->Lb;
  }
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

extern "C" {

KvrStatus kvriWTFwdInitAlloc_32f_C1R(WTFwdSpec_32f_C1R** ppSpec, const Kvr32f* pTaps1, int len1, int anchor1, const Kvr32f* pTaps2,
                                     int len2, int anchor2) {
  if (KvrStatus st = kvr::init_checks(ppSpec, pTaps1, len1, anchor1, pTaps2, len2, anchor2)) return st;
  return kvr::store(ppSpec, kvr::build_fwd(pTaps1, len1, anchor1, pTaps2, len2, anchor2, false));
}
KvrStatus kvriWTFwdInitAlloc_32f_C3R(WTFwdSpec_32f_C3R** ppSpec, const Kvr32f* pTaps1, int len1, int anchor1, const Kvr32f* pTaps2,
                                     int len2, int anchor2) {
  if (KvrStatus st = kvr::init_checks(ppSpec, pTaps1, len1, anchor1, pTaps2, len2, anchor2)) return st;
  return kvr::store(ppSpec, kvr::build_fwd(pTaps1, len1, anchor1, pTaps2, len2, anchor2, true));
}
KvrStatus kvriWTInvInitAlloc_32f_C1R(WTInvSpec_32f_C1R** ppSpec, const Kvr32f* pTaps1, int len1, int anchor1, const Kvr32f* pTaps2,
                                     int len2, int anchor2) {
  if (KvrStatus st = kvr::init_checks(ppSpec, pTaps1, len1, anchor1, pTaps2, len2, anchor2)) return st;
  return kvr::store(ppSpec, kvr::build_inv(pTaps1, len1, anchor1, pTaps2, len2, anchor2, false));
}
KvrStatus kvriWTInvInitAlloc_32f_C3R(WTInvSpec_32f_C3R** ppSpec, const Kvr32f* pTaps1, int len1, int anchor1, const Kvr32f* pTaps2,
                                     int len2, int anchor2) {
  if (KvrStatus st = kvr::init_checks(ppSpec, pTaps1, len1, anchor1, pTaps2, len2, anchor2)) return st;
  return kvr::store(ppSpec, kvr::build_inv(pTaps1, len1, anchor1, pTaps2, len2, anchor2, true));
}

KvrStatus kvriWTFwdFree_32f_C1R(WTFwdSpec_32f_C1R* pSpec) { return kvr::free_rec<false>(pSpec, false); }
KvrStatus kvriWTFwdFree_32f_C3R(WTFwdSpec_32f_C3R* pSpec) { return kvr::free_rec<false>(pSpec, true); }
KvrStatus kvriWTInvFree_32f_C1R(WTInvSpec_32f_C1R* pSpec) { return kvr::free_rec<true>(pSpec, false); }
KvrStatus kvriWTInvFree_32f_C3R(WTInvSpec_32f_C3R* pSpec) { return kvr::free_rec<true>(pSpec, true); }
KvrStatus kvriWTFwdGetBufSize_C1R(const WTFwdSpec_32f_C1R* pSpec, int* pSize) { return kvr::size_of<false>(pSpec, pSize, false); }
KvrStatus kvriWTFwdGetBufSize_C3R(const WTFwdSpec_32f_C3R* pSpec, int* pSize) { return kvr::size_of<false>(pSpec, pSize, true); }
KvrStatus kvriWTInvGetBufSize_C1R(const WTInvSpec_32f_C1R* pSpec, int* pSize) { return kvr::size_of<true>(pSpec, pSize, false); }
KvrStatus kvriWTInvGetBufSize_C3R(const WTInvSpec_32f_C3R* pSpec, int* pSize) { return kvr::size_of<true>(pSpec, pSize, true); }

KvrStatus kvriWTFwd_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pApproxDst, int approxStep, Kvr32f* pDetailXDst,
                            int detailXStep, Kvr32f* pDetailYDst, int detailYStep, Kvr32f* pDetailXYDst,
                            int detailXYStep, KvriSize dstRoiSize, const WTFwdSpec_32f_C1R* pSpec, Kvr8u* pBuffer) {
  // The array order fixes the band numbers: pDetailXDst is band 1 (second filter vertically, first
  // horizontally) and pDetailYDst band 2, the reverse.
  const kvr::OutBands o{{pApproxDst, pDetailXDst, pDetailYDst, pDetailXYDst}, {approxStep, detailXStep, detailYStep, detailXYStep}};
  return kvr::forward(pSrc, srcStep, o, dstRoiSize, pSpec, pBuffer, false);
}
KvrStatus kvriWTFwd_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pApproxDst, int approxStep, Kvr32f* pDetailXDst,
                            int detailXStep, Kvr32f* pDetailYDst, int detailYStep, Kvr32f* pDetailXYDst,
                            int detailXYStep, KvriSize dstRoiSize, const WTFwdSpec_32f_C3R* pSpec, Kvr8u* pBuffer) {
  const kvr::OutBands o{{pApproxDst, pDetailXDst, pDetailYDst, pDetailXYDst}, {approxStep, detailXStep, detailYStep, detailXYStep}};
  return kvr::forward(pSrc, srcStep, o, dstRoiSize, pSpec, pBuffer, true);
}
KvrStatus kvriWTInv_32f_C1R(const Kvr32f* pApproxSrc, int approxStep, const Kvr32f* pDetailXSrc, int detailXStep,
                            const Kvr32f* pDetailYSrc, int detailYStep, const Kvr32f* pDetailXYSrc, int detailXYStep,
                            KvriSize srcRoiSize, Kvr32f* pDst, int dstStep, const WTInvSpec_32f_C1R* pSpec,
                            Kvr8u* pBuffer) {
  // Same order as in the forward call, so a band meets the filter pair with the number it was made
  // under. srcRoiSize is the band size; pDst receives twice that in width and height.
  const kvr::Bands b{{pApproxSrc, pDetailXSrc, pDetailYSrc, pDetailXYSrc}, {approxStep, detailXStep, detailYStep, detailXYStep}};
  return kvr::inverse(b, srcRoiSize, pDst, dstStep, pSpec, pBuffer, false);
}
KvrStatus kvriWTInv_32f_C3R(const Kvr32f* pApproxSrc, int approxStep, const Kvr32f* pDetailXSrc, int detailXStep,
                            const Kvr32f* pDetailYSrc, int detailYStep, const Kvr32f* pDetailXYSrc, int detailXYStep,
                            KvriSize srcRoiSize, Kvr32f* pDst, int dstStep, const WTInvSpec_32f_C3R* pSpec,
                            Kvr8u* pBuffer) {
  const kvr::Bands b{{pApproxSrc, pDetailXSrc, pDetailYSrc, pDetailXYSrc}, {approxStep, detailXStep, detailYStep, detailXYStep}};
  return kvr::inverse(b, srcRoiSize, pDst, dstStep, pSpec, pBuffer, true);
}

}  // extern "C"
