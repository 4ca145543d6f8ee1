// kvri/filters/fixed_dispatch.cpp: the nine dispatchers of the fixed filters: work rows, the
// kernel choice from the tables, and the walk over the ROI.
#include "kvri/filters/fixed_dispatch.h"

#include <climits>
#include <cstdint>
#include <type_traits>

#include "common/malloc.h"
#include "kvri/filters/fixed_kernels.h"
#include "kvri/frame/walk.h"

namespace kvr {
namespace {

// by_type: a table's member for element type T.
template <class T, class Tab> constexpr const auto& by_type(const Tab& t) {
  if constexpr (std::is_same_v<T, Kvr8u>) return t.k8u;
  else if constexpr (std::is_same_v<T, Kvr16s>) return t.k16s;
  else return t.k32f;
}
// Work elements: 8u vertical sums unsigned and horizontal differences signed 16-bit, 16s
// biased sums 32-bit, 32f single.
template <class T> struct Work;
template <> struct Work<Kvr8u> { using V = Kvr16u; using H = Kvr16s; };
template <> struct Work<Kvr16s> { using V = Kvr32s; using H = Kvr32s; };
template <> struct Work<Kvr32f> { using V = Kvr32f; using H = Kvr32f; };

constexpr uint64_t r8(uint64_t n) { return (n + 7) & ~uint64_t(7); }

// Block: `count` work elements of W, or nothing when the count does not fit an int (every
// kernel indexes its rows in int, and each block holds more elements than any index a kernel
// forms) or the allocation fails.
template <class W> class Block {
 public:
  explicit Block(uint64_t count) : fits_(count <= uint64_t(INT_MAX)), mem_(fits_ ? count : 0) {}
  explicit operator bool() const { return fits_ && bool(mem_); }
  W* get() const { return mem_.get(); }

 private:
  bool fits_;
  Scratch<W> mem_;
};

template <class T> const T* row_of(const T* p, int step, int y) { return byte_offset(p, ptrdiff_t(step) * y); }
template <class T> T* row_of(T* p, int step, int y) { return byte_offset(p, ptrdiff_t(step) * y); }

// three_by_three: a column pass into one work row (c * (w + 2) elements, from the pixel left of
// the ROI to the one right of it) and a row pass, recomputed for each destination row.
// row(centre row, work, destination row, n).
template <class T, class W, class Col, class Row>
KvrStatus three_by_three(const T* src, int ss, T* dst, int ds, KvriSize roi, int ch, Col col, Row row) {
  const uint64_t c = uint64_t(ch);
  Block<W> work(c * r8(r8(uint64_t(roi.width)) + 2 * c));
  if (!work) return kvrStatusOutOfMemory;
  const int n = ch * roi.width, len = ch * (roi.width + 2);
  const T* s = byte_offset(src, -ptrdiff_t(ss)) - ch;  // pixel -1 of row -1
  for (int y = 0; y < roi.height; ++y) {
    col(s, work.get(), len, ss);
    row(row_of(src, ss, y), work.get(), row_of(dst, ds, y), n);
    s = byte_offset(s, ss);
  }
  return kvrStatusOk;
}

template <class T> KvrStatus vert(const T* s, int ss, T* d, int ds, KvriSize roi, int kind, int ch) {
  using W = typename Work<T>::V;
  const auto col = by_type<T>(ownColVTab)[kind];
  const auto row = by_type<T>(ownPrewSoblRowVTab)[ch - 1];
  return three_by_three<T, W>(s, ss, d, ds, roi, ch, col, [row](const T*, const W* w, T* o, int n) { row(w, o, n); });
}
template <class T> KvrStatus horiz(const T* s, int ss, T* d, int ds, KvriSize roi, int kind, int ch) {
  using W = typename Work<T>::H;
  const auto col = by_type<T>(ownPrewSoblColHTab);
  const auto row = by_type<T>(ownRowHTab)[kind][ch - 1];
  return three_by_three<T, W>(s, ss, d, ds, roi, ch, col, [row](const T*, const W* w, T* o, int n) { row(w, o, n); });
}
// sum_rows: a vertical column pass (kind 0 rows 1 1 1, kind 1 rows 1 2 1) and a row pass of
// the table without the centre (Gauss, Lowpass) or with it (Laplace, Sharpen).
template <class T, class Tab> KvrStatus sum_rows(const T* s, int ss, T* d, int ds, KvriSize roi, int kind, int ch, const Tab& tab) {
  using W = typename Work<T>::V;
  const auto col = by_type<T>(ownColVTab)[kind];
  const auto row = by_type<T>(tab)[ch - 1];
  return three_by_three<T, W>(s, ss, d, ds, roi, ch, col, [row](const T* x, const W* w, T* o, int n) {
    if constexpr (std::is_same_v<Tab, CentreRowTab>) row(x, w, o, n);
    else (void)x, row(w, o, n);
  });
}

// five_by_five: Laplace and Gauss. Twelve response rows in three rings: A of source rows y-2..y+2,
// B of y-1..y+2, C of y..y+2; source row r lands in A slot r mod 5, B slot (r + 1) mod 4 and C
// slot r mod 3, so the prologue rows -2..1 leave the responses the first output row needs (the
// B of row -2 and the C of rows -2 and -1 in slots overwritten before they are read), and every
// later source row overwrites the oldest row of each ring.
template <class T> KvrStatus five_by_five(const T* src, int ss, T* dst, int ds, KvriSize roi, int kind, int ch) {
  using R = std::conditional_t<std::is_same_v<T, Kvr8u>, Kvr16u, Kvr32s>;  // the 8u rows: 16-bit either sign
  const uint64_t n64 = uint64_t(ch) * uint64_t(roi.width);
  const uint64_t rowElems = r8(n64);
  Block<R> block(12 * rowElems);
  if (!block) return kvrStatusOutOfMemory;
  const int n = int(n64);
  R* rings = block.get();
  auto a = [&](int r) { return rings + size_t((r + 10) % 5) * rowElems; };
  auto b = [&](int r) { return rings + size_t(5 + (r + 9) % 4) * rowElems; };
  auto c = [&](int r) { return rings + size_t(9 + (r + 9) % 3) * rowElems; };
  const auto resp = by_type<T>(ownRow5x5Tab)[kind][ch - 1];
  const auto col = by_type<T>(ownCol5x5Tab)[kind][ch == 4 ? 1 : 0];
  auto pass = [&](int r) { resp(row_of(src, ss, r) - 2 * ch, a(r), b(r), c(r), n); };
  for (int r = -2; r <= 1; ++r) pass(r);
  for (int y = 0; y < roi.height; ++y) {
    pass(y + 2);
    col(a(y - 2), b(y - 1), c(y), b(y + 1), a(y + 2), row_of(dst, ds, y), n);
  }
  return kvrStatusOk;
}

// sliding_sums: Hipass and Lowpass 5x5, one row of running five-row column sums, c * (w + 4)
// elements from pixel -2 to pixel w + 1, moved down one row after every output row but the last.
template <class T, class Out> KvrStatus sliding_sums(const T* src, int ss, T* dst, int ds, KvriSize roi, int ch, Out out) {
  using S = std::conditional_t<std::is_same_v<T, Kvr8u>, Kvr16u, Kvr32s>;
  const uint64_t c = uint64_t(ch);
  Block<S> sums(c * r8(r8(uint64_t(roi.width)) + 4 * c));
  if (!sums) return kvrStatusOutOfMemory;
  const int n = ch * roi.width, len = ch * (roi.width + 4);
  const T* s = row_of(src, ss, -2) - 2 * ch;
  by_type<T>(ownHipass5x5FrsTab)(s, sums.get(), len, ss);
  for (int y = 0;; ++y) {
    out(row_of(src, ss, y), sums.get(), row_of(dst, ds, y), n);
    if (y == roi.height - 1) break;
    by_type<T>(ownHipass5x5RowTab)(s, sums.get(), len, ss);
    s = byte_offset(s, ss);
  }
  return kvrStatusOk;
}

// typed: f(T) for the element type code (0 8u, 1 16s, 2 32f where the filter has it).
template <bool Has32f, class F> KvrStatus typed(int type, const void* s, void* d, F f) {
  switch (type) {
    case 0: return f(static_cast<const Kvr8u*>(s), static_cast<Kvr8u*>(d));
    case 1: return f(static_cast<const Kvr16s*>(s), static_cast<Kvr16s*>(d));
    case 2:
      if constexpr (Has32f) return f(static_cast<const Kvr32f*>(s), static_cast<Kvr32f*>(d));
      [[fallthrough]];
    default: return kvrStatusUnsupportedMode;
  }
}

}  // namespace

KvrStatus ownkvriFilterPrewittSobelVert(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roi, int kind, int type,
                                        int channels) {
  return typed<true>(type, pSrc, pDst, [&](auto s, auto d) { return vert(s, srcStep, d, dstStep, roi, kind, channels); });
}
KvrStatus ownkvriFilterPrewittSobelHoriz(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roi, int kind, int type,
                                         int channels) {
  return typed<true>(type, pSrc, pDst, [&](auto s, auto d) { return horiz(s, srcStep, d, dstStep, roi, kind, channels); });
}
KvrStatus ownkvriFilterLaplace3x3(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roi, int type, int channels) {
  return typed<true>(type, pSrc, pDst,
                     [&](auto s, auto d) { return sum_rows(s, srcStep, d, dstStep, roi, 0, channels, ownLaplace3x3RowTab); });
}
KvrStatus ownkvriFilterGauss3x3(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roi, int type, int channels) {
  return typed<false>(type, pSrc, pDst,
                      [&](auto s, auto d) { return sum_rows(s, srcStep, d, dstStep, roi, 1, channels, ownGauss3x3RowTab); });
}
KvrStatus ownkvriFilterSharpen(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roi, int type, int channels) {
  return typed<false>(type, pSrc, pDst,
                      [&](auto s, auto d) { return sum_rows(s, srcStep, d, dstStep, roi, 0, channels, ownSharpenRowTab); });
}
KvrStatus ownkvriFilterLowpass3x3(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roi, int type, int channels) {
  return typed<false>(type, pSrc, pDst,
                      [&](auto s, auto d) { return sum_rows(s, srcStep, d, dstStep, roi, 0, channels, ownLowpass3x3RowTab); });
}
KvrStatus ownkvriFilterLaplGaus5x5(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roi, int kind, int type,
                                   int channels) {
  return typed<false>(type, pSrc, pDst, [&](auto s, auto d) { return five_by_five(s, srcStep, d, dstStep, roi, kind, channels); });
}
KvrStatus ownkvriFilterHipass5x5(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roi, int type, int channels) {
  return typed<false>(type, pSrc, pDst, [&](auto s, auto d) {
    using T = std::remove_const_t<std::remove_pointer_t<decltype(s)>>;
    const auto out = by_type<T>(ownHipass5x5ColTab)[channels - 1];
    return sliding_sums(s, srcStep, d, dstStep, roi, channels, out);
  });
}
KvrStatus ownkvriFilterLowpass5x5(const void* pSrc, int srcStep, void* pDst, int dstStep, KvriSize roi, int type, int channels) {
  return typed<false>(type, pSrc, pDst, [&](auto s, auto d) {
    using T = std::remove_const_t<std::remove_pointer_t<decltype(s)>>;
    const auto out = by_type<T>(ownLowpass5x5ColTab)[channels - 1];
    return sliding_sums(s, srcStep, d, dstStep, roi, channels,
                        [out](const T*, const auto* sums, T* o, int n) { out(sums, o, n); });
  });
}

}  // namespace kvr
