// kvri/colour/LUT.cpp: kvriLUT_*: step lookup tables (interval k of the levels maps to value
// k), and the table builders and kernels the interpolating tables share.
#include "kvri/colour/lut.h"

#include "common/table_lanes.h"

namespace kvr {

// Saturates pValues[k] once per interval, ahead of the loop, and writes that byte for lo <= x <
// hi; hi itself belongs to the next interval. With levels 0, 100, 256 and values 20, 300, entries
// 0 to 99 become 20 and entries 100 to 255 become 255, since 300 does not fit a byte.
void ownpi_BuildLUT_8u(const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels, Kvr8u* pTable) {
  build_table(pValues, pLevels, nLevels, pTable, [&](int k, int64_t lo, int64_t hi, Kvr8u* at) {
    const Kvr8u v = sat_entry<Kvr8u>(pValues[k]);
    for (int64_t x = lo; x < hi; ++x) at[x] = v;
  });
}
// Differs from the 8u builder in the entry type alone: the clamp is to the 16s range, so a value
// of 40000 is stored as 32767. bisect converts with the same sat_entry, which gives table and
// search equal results for the same interval k.
void ownpi_BuildLUT_16s(const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels, Kvr16s* pTable) {
  build_table(pValues, pLevels, nLevels, pTable, [&](int k, int64_t lo, int64_t hi, Kvr16s* at) {
    const Kvr16s v = sat_entry<Kvr16s>(pValues[k]);
    for (int64_t x = lo; x < hi; ++x) at[x] = v;
  });
}

// One-channel bytes on AVX2 take 32 samples a block from the row's end, each block read
// before it is written: a lookup computes nothing, and this gives the samples the walk one at
// a time from the end gives wherever the destination row does not start before the source
// row or the rows do not meet (in place included); other rows, and the first samples the
// blocks leave, walk one at a time.
void ownpi_LUT_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr8u* pTable) {
#if KVR_LANES
  const size_t w = size_t(width);
  for_rows(height, [&](const Kvr8u* rs, Kvr8u* rd) {
    size_t x = w;
    // x counts the samples still to do from the row's start, so what the blocks did is taken off
    // it and the walk below resumes there. With rd one byte below rs, writing rd[x] changes rs[x -
    // 1], which the next step of the walk reads; a block would have read it beforehand and given
    // another sample, so such rows skip the blocks. If the rows meet with rd above rs, a write
    // lands on samples already read.
    if (uintptr_t(rd) >= uintptr_t(rs) || uintptr_t(rd) + w <= uintptr_t(rs)) x -= lanes::table8_u8(pTable, rs, rd, w);
    while (x-- > 0) rd[x] = pTable[rs[x]];
  }, img(pSrc, srcStep), img(pDst, dstStep));
#else
  // Without KVR_LANES the byte form uses the same row template as the 16s one-channel kernel.
  table_rows<C1>(pSrc, srcStep, pDst, dstStep, width, height, pTable);
#endif
}
void ownpi_LUT_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr8u* pTable) {
  table_rows<C3>(pSrc, srcStep, pDst, dstStep, width, height, pTable);
}
void ownpi_LUT_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr8u* pTable) {
  table_rows<AC4>(pSrc, srcStep, pDst, dstStep, width, height, pTable);
}
void ownpi_LUT_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, const Kvr8u* pTable) {
  table_rows<C4>(pSrc, srcStep, pDst, dstStep, width, height, pTable);
}
void ownpi_LUT_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr16s* pTable) {
  table_rows<C1>(pSrc, srcStep, pDst, dstStep, width, height, pTable);
}
void ownpi_LUT_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr16s* pTable) {
  table_rows<C3>(pSrc, srcStep, pDst, dstStep, width, height, pTable);
}
void ownpi_LUT_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr16s* pTable) {
  table_rows<AC4>(pSrc, srcStep, pDst, dstStep, width, height, pTable);
}
void ownpi_LUT_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height, const Kvr16s* pTable) {
  table_rows<C4>(pSrc, srcStep, pDst, dstStep, width, height, pTable);
}

namespace {

// bisect: the step value of x among the levels without a table (L[0] <= x < L[n-1]): the
// interval found by halving the count, its value saturated. With levels out of order it may
// pick another interval than the table would.
inline Kvr16s bisect(Kvr16s x, const Kvr32s* V, const Kvr32s* L, int n) {
  // Samples below the first level, or at or above the last, come back unchanged. The test also
  // sets up what the loop relies on, L[idx] <= x < L[idx + count]. It reads L[0] and L[n - 1], so
  // n has to be at least 1; with n = 1 it returns x for every input.
  if (x < L[0] || x >= L[n - 1]) return x;
  // count is the number of intervals left, n - 1 at the start because n levels bound n - 1
  // intervals. The last value, V[n - 1], is therefore not read here.
  int idx = 0, count = n - 1;
  // Both branches keep L[idx] <= x < L[idx + count], whatever the order of the levels, so an empty
  // interval between two equal levels cannot be the result. With levels 0, 10, 20, 30 and x = 25:
  // half is 1 and 25 >= 10 gives idx 1, count 2; then 25 >= 20 gives idx 2, count 1, and V[2] is
  // the answer. The loop ends because half is at least 1 and smaller than count.
  while (count > 1) {
    const int half = count / 2;
    if (x < L[idx + half]) {
      count = half;
    } else {
      idx += half;
      count -= half;
    }
  }
  return sat_entry<Kvr16s>(V[idx]);
}
// Picks the curve by channel c, so the channels may have different numbers of levels. The curves
// are read straight from the caller's arrays, with no table in between.
template <class L>
void search_rows(const Kvr16s* s, int ss, Kvr16s* d, int ds, int width, int height, const Kvr32s* const* V,
                 const Kvr32s* const* Lv, const int* n) {
  for_rows(height, [&](const Kvr16s* rs, Kvr16s* rd) {
    each_channel<L>(size_t(width), [&](size_t i, int c) { put(rd, i, bisect(get(rs, i), V[c], Lv[c], n[c])); });
  }, img(s, ss), img(d, ds));
}

}  // namespace

void ownpi_LUT_BS_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height,
                          const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels) {
  // search_rows indexes its curves by channel, so the single curve is passed as arrays of length
  // one: the addresses of the parameters, which live until the call returns.
  search_rows<C1>(pSrc, srcStep, pDst, dstStep, width, height, &pValues, &pLevels, &nLevels);
}
void ownpi_LUT_BS_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, int width, int height,
                          const Kvr32s* const* pValues, const Kvr32s* const* pLevels, const int* nLevels) {
  search_rows<C3>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels);
}

// 32f: the first matching interval's value, copied as bits.
template <class L>
void step_32f(const Kvr32f* s, int ss, Kvr32f* d, int ds, int w, int h, const Kvr32f* const* V, const Kvr32f* const* Lv,
              const int* n) {
  // The lambda leaves the sample itself unnamed: scan_rows has already turned it into interval k,
  // and a step needs nothing more. Copying bits instead of converting keeps the payload of a NaN
  // value as the caller wrote it.
  scan_rows<L>(s, ss, d, ds, w, h, Lv, n, [&](int c, float, int k, Kvr32f* out) { move_sample(V[c] + k, out); });
}
void ownpi_LUT_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                       const Kvr32f* pValues, const Kvr32f* pLevels, int nLevels) {
  step_32f<C1>(pSrc, srcStep, pDst, dstStep, width, height, &pValues, &pLevels, &nLevels);
}
void ownpi_LUT_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                       const Kvr32f* const* pValues, const Kvr32f* const* pLevels, const int* nLevels) {
  step_32f<C3>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels);
}
void ownpi_LUT_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                        const Kvr32f* const* pValues, const Kvr32f* const* pLevels, const int* nLevels) {
  step_32f<AC4>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels);
}
void ownpi_LUT_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, int width, int height,
                       const Kvr32f* const* pValues, const Kvr32f* const* pLevels, const int* nLevels) {
  step_32f<C4>(pSrc, srcStep, pDst, dstStep, width, height, pValues, pLevels, nLevels);
}

namespace {

// The exported shapes. Integer forms build one table per channel and run the layout's table
// kernel; the 16s one- and three-channel forms search small images instead (fewer than 6401
// or 4097 pixels, counted in 64 bits).
inline int64_t pixels(KvriSize roi) { return int64_t(roi.width) * roi.height; }

}  // namespace
}  // namespace kvr

using kvr::check_lut;

extern "C" {

// The table forms hand over a pair of functions: the builder that fills a table from one channel's
// curve and the kernel that reads the tables. The kernels of one sample type share a signature, so
// naming the kernel of another layout would still compile; layout and channel count have to be
// matched by hand.
KvrStatus kvriLUT_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
                         const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, kvr::ownpi_BuildLUT_8u, kvr::ownpi_LUT_8u_C1R);
}
KvrStatus kvriLUT_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
                         const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUT_8u, kvr::ownpi_LUT_8u_C3R);
}
// The count is 3 although the layout has four channels: it is the length of the caller's arrays,
// and 4 would read pValues[3], past their end.
KvrStatus kvriLUT_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
                          const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUT_8u, kvr::ownpi_LUT_8u_AC4R);
}
KvrStatus kvriLUT_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize,
                         const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4, kvr::ownpi_BuildLUT_8u, kvr::ownpi_LUT_8u_C4R);
}

KvrStatus kvriLUT_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
                          const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels) {
  // Runs before the size test because the search below dereferences the curve without checks of
  // its own. A nonzero status ends the call before a sample is written.
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels)) return st;
  // pixels widens the width before multiplying, so 65536 by 65536 counts as 4294967296 instead of
  // overflowing an int. An 80 by 80 image, 6400 pixels, is still searched; 6401 pixels go to a
  // table.
  if (kvr::pixels(roiSize) < 6401) {
    kvr::ownpi_LUT_BS_16s_C1R(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, pValues, pLevels, nLevels);
    return kvrStatusOk;
  }
  // The arguments have passed check_lut by now. The curve goes in as arrays of length one with
  // count 1, and the status comes from tables_16s, whereas the search route has no failure to
  // report.
  return kvr::tables_16s(pSrc, srcStep, pDst, dstStep, roiSize, &pValues, &pLevels, &nLevels, 1, kvr::ownpi_BuildLUT_16s, kvr::ownpi_LUT_16s_C1R);
}
KvrStatus kvriLUT_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
                          const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3)) return st;
  // The limit counts pixels, not samples: 64 by 64 is 4096 pixels, or 12288 lookups, and is the
  // largest square image that is searched.
  if (kvr::pixels(roiSize) < 4097) {
    kvr::ownpi_LUT_BS_16s_C3R(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, pValues, pLevels, nLevels);
    return kvrStatusOk;
  }
  return kvr::tables_16s(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUT_16s, kvr::ownpi_LUT_16s_C3R);
}
// This layout and C4 have no search route, so even an image of one pixel goes through lut_tables.
KvrStatus kvriLUT_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
                           const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3, kvr::ownpi_BuildLUT_16s, kvr::ownpi_LUT_16s_AC4R);
}
KvrStatus kvriLUT_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize,
                          const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]) {
  return kvr::lut_tables(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4, kvr::ownpi_BuildLUT_16s, kvr::ownpi_LUT_16s_C4R);
}

KvrStatus kvriLUT_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
                          const Kvr32f* pValues, const Kvr32f* pLevels, int nLevels) {
  // A 32f sample cannot serve as a table index, so there is no builder here: after the check the
  // kernel locates each sample among the levels directly.
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels)) return st;
  kvr::ownpi_LUT_32f_C1R(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, pValues, pLevels, nLevels);
  return kvrStatusOk;
}
KvrStatus kvriLUT_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
                          const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3)) return st;
  kvr::ownpi_LUT_32f_C3R(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, pValues, pLevels, nLevels);
  return kvrStatusOk;
}
KvrStatus kvriLUT_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
                           const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 3)) return st;
  kvr::ownpi_LUT_32f_AC4R(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, pValues, pLevels, nLevels);
  return kvrStatusOk;
}
KvrStatus kvriLUT_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize,
                          const Kvr32f* pValues[4], const Kvr32f* pLevels[4], int nLevels[4]) {
  if (KvrStatus st = check_lut(pSrc, srcStep, pDst, dstStep, roiSize, pValues, pLevels, nLevels, 4)) return st;
  kvr::ownpi_LUT_32f_C4R(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, pValues, pLevels, nLevels);
  return kvrStatusOk;
}

}  // extern "C"
