// kvri/exchange/typed_rows.h: the row kernels of the type conversions and full-range scaling,
// and the walk that feeds them: a source row of one sample type, a destination row of another.
// Kernels check nothing and return nothing; counts are samples (AC4 kernels get 4 x width and
// skip the fourth sample of every pixel); a count of 0 returns at once.
#ifndef KVRI_EXCHANGE_TYPED_ROWS_H
#define KVRI_EXCHANGE_TYPED_ROWS_H

#include "kvr_types.h"
#include "kvri/frame/walk.h"
#include "kvri/exchange/strided.h"

namespace kvr {

// Conversions keeping values (the 32f kernels round under the live x87 control).
void owniConvert_16s8u_J3J5(const Kvr16s* pSrc, Kvr8u* pDst, int len);
void owniConvert_32f8u_J3(const Kvr32f* pSrc, Kvr8u* pDst, int len);
void owniConvert_32f16s_J3(const Kvr32f* pSrc, Kvr16s* pDst, int len);
void owniConvert_32f8u_AC4_J3(const Kvr32f* pSrc, Kvr8u* pDst, int len);
void owniConvert_32f16s_AC4_J3(const Kvr32f* pSrc, Kvr16s* pDst, int len);

// Full-range narrowing to 8u: the integer fast path and the x87 accurate path (run under
// round-to-nearest), and the clamped 32f interval.
void owniScale_16u8u_J3J5_Fast(const Kvr16u* pSrc, Kvr8u* pDst, int len);
void owniScale_16u8u_J3J5_Accurate(const Kvr16u* pSrc, Kvr8u* pDst, int len, float scale);
void owniScale_16u8u_AC4_J3J5_Fast(const Kvr16u* pSrc, Kvr8u* pDst, int len);
void owniScale_16u8u_AC4_J3J5_Accurate(const Kvr16u* pSrc, Kvr8u* pDst, int len, float scale);
void owniScale_16s8u_J3J5_Fast(const Kvr16s* pSrc, Kvr8u* pDst, int len);
void owniScale_16s8u_J3J5_Accurate(const Kvr16s* pSrc, Kvr8u* pDst, int len, float offset, float scale);
void owniScale_16s8u_AC4_J3J5_Fast(const Kvr16s* pSrc, Kvr8u* pDst, int len);
void owniScale_16s8u_AC4_J3J5_Accurate(const Kvr16s* pSrc, Kvr8u* pDst, int len, float offset, float scale);
void owniScale_32s8u_J3J5_Fast(const Kvr32s* pSrc, Kvr8u* pDst, int len);
void owniScale_32s8u_J3J5_Accurate(const Kvr32s* pSrc, Kvr8u* pDst, int len, double offset, double scale);
void owniScale_32s8u_AC4_J3J5_Fast(const Kvr32s* pSrc, Kvr8u* pDst, int len);
void owniScale_32s8u_AC4_J3J5_Accurate(const Kvr32s* pSrc, Kvr8u* pDst, int len, double offset, double scale);
void owniScale_32f8u_J3(const Kvr32f* pSrc, Kvr8u* pDst, int len, float vMin, float vMax, float offset, float scale);
void owniScale_32f8u_AC4_J3(const Kvr32f* pSrc, Kvr8u* pDst, int len, float vMin, float vMax, float offset,
                            float scale);

// typed_rows: row(srcRow, dstRow, len) over every row, each row in int-sized runs of whole
// pixels (len = width x kCh samples, AC4 included: its kernels skip the alpha samples).
template <class L, class S, class D, class Row>
inline void typed_rows(const S* pSrc, int srcStep, D* pDst, int dstStep, KvriSize roi, Row&& row) {
  const size_t n = size_t(roi.width) * L::kCh;
  for_rows(roi.height, [&](const S* rs, D* rd) {
    in_runs(n, L::kCh, [&](size_t x, int len) { row(rs + x, rd + x, len); });
  }, img(pSrc, srcStep), img(pDst, dstStep));
}

// skip<A>(i): sample i of a row is an alpha sample that an AC4 kernel leaves alone.
template <bool A> constexpr bool skip(int i) { return A && (i & 3) == 3; }

}  // namespace kvr

#endif  // KVRI_EXCHANGE_TYPED_ROWS_H
