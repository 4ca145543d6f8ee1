// kvri/exchange/CopyChannel.cpp: kvriCopy_* and kvriSet_* on single channels (extract,
// insert, copy or fill one channel in place, AC4 <-> C3) and under an 8-bit mask.
#include "kvri_channel.h"
#include "kvri/exchange/strided.h"

namespace kvr {
namespace {

// Which images may be walked as one run when their rows are contiguous: only the four-channel
// extract (the source is the wide image) and insert (the destination is).
enum class Run { Rows, WideSource, WideDest };

// channel_form: K samples a pixel from s[x*SS + c] to d[x*DS + c]; the other samples of both
// images are neither read nor written.
template <class T, int SS, int DS, int K, Run R> KvrStatus channel_form(const T* s, int ss, T* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  Extent e = extent(roi);
  if constexpr (R == Run::WideSource)
    if (contiguous_as_one(roi, sizeof(T), SS, ss, ds)) e = Extent{e.width * size_t(roi.height), 1};
  if constexpr (R == Run::WideDest)
    if (contiguous_as_one(roi, sizeof(T), DS, ds, ss)) e = Extent{e.width * size_t(roi.height), 1};
  for_rows(e.height, [&](const Bits<T>* rs, Bits<T>* rd) {
    size_t x = 0;
    if constexpr (DS == 1 && K == 1 && SS > 1) {
      // Extraction by packed blocks. A block reads the 32 whole pixels from the channel
      // sample on, so it ends up to SS - 1 samples past its last channel sample: blocks stop
      // before the last pixel, which the loop below moves, and so stay inside the row.
      if (e.width > 32) {
        pk::Scope scope;
        Bits<T>* out[1] = {rd};
        for (; x + 32 < e.width; x += 32) to_planes_block<T, SS, 1>(rs, out, x);
      }
    }
    strided_row<SS, DS, K>(rs + x * SS, rd + x * DS, e.width - x);
  }, img(as_bits(s), ss), img(as_bits(d), ds));
  return kvrStatusOk;
}

// channel_fill: value into every DS-th sample from d on.
template <class T, int DS> KvrStatus channel_fill(const T* v, T* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {ds}, d)) return st;
  const Bits<T> b = bits_of_value(v);
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](Bits<T>* rd) { strided_fill<DS, 1>(&b, rd, w); }, img(as_bits(d), ds));
  return kvrStatusOk;
}

// masked_copy, masked_fill: where the mask byte is non-zero, K samples of the CH-sample pixel
// from the source (or from the value array v) into the destination; elsewhere the samples
// keep their bits, and AC4 alpha is neither read nor written (AC4 rows take no packed
// blocks, which blend whole pixels).
template <class T, int CH, int K> KvrStatus masked_copy(const T* s, int ss, T* d, int ds, KvriSize roi, const Kvr8u* m, int ms) {
  if (KvrStatus st = check_image(roi, {ss, ds, ms}, s, d, m)) return st;
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const Bits<T>* rs, Bits<T>* rd, const Kvr8u* rm) {
    size_t x = 0;
    if constexpr (CH > 1 && K == CH && sizeof(T) <= 2) x = masked_blocks<Bits<T>, CH>(rs, 32 * CH, rd, rm, w);
    const Bits<T>* r = rs + x * CH;
    masked_row<CH, K>([r](size_t i, int c) { return get(r, i * CH + size_t(c)); }, rd + x * CH, rm + x, w - x);
  }, img(as_bits(s), ss), img(as_bits(d), ds), img(m, ms));
  return kvrStatusOk;
}
template <class T, int CH, int K> KvrStatus masked_fill(const T* v, T* d, int ds, KvriSize roi, const Kvr8u* m, int ms) {
  if (KvrStatus st = check_image(roi, {ds, ms}, v, d, m)) return st;
  Bits<T> b[4];
  for (int c = 0; c < K; ++c) b[c] = bits_of_value(v + c);
  const size_t w = size_t(roi.width);
  // The pixel laid out 32 times: the new samples of every block of the packed bulk.
  Bits<T> pattern[32 * CH];
  for (int i = 0; i < 32 * CH; ++i) pattern[i] = b[i % CH < K ? i % CH : 0];
  for_rows(roi.height, [&](Bits<T>* rd, const Kvr8u* rm) {
    size_t x = 0;
    if constexpr (CH > 1 && K == CH && sizeof(T) <= 2) x = masked_blocks<Bits<T>, CH>(pattern, 0, rd, rm, w);
    masked_row<CH, K>([&b](size_t, int c) { return b[c]; }, rd + x * CH, rm + x, w - x);
  }, img(as_bits(d), ds), img(m, ms));
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

// One forwarder per exported name; the table is the list below.
#define KVR_CHANNEL(name, T, SS, DS, K, R)                                                         \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::channel_form<T, SS, DS, K, kvr::Run::R>(pSrc, srcStep, pDst, dstStep, roiSize);   \
  }
#define KVR_CHANNEL_FILL(name, T, DS)                                                              \
  extern "C" KvrStatus name(T value, T* pDst, int dstStep, KvriSize roiSize) {                     \
    return kvr::channel_fill<T, DS>(&value, pDst, dstStep, roiSize);                               \
  }
#define KVR_MASKED(name, T, CH, K)                                                                 \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize,   \
                            const Kvr8u* pMask, int maskStep) {                                    \
    return kvr::masked_copy<T, CH, K>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);     \
  }
#define KVR_MASKED_FILL(name, T, CH, K)                                                            \
  extern "C" KvrStatus name(T value, T* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask,  \
                            int maskStep) {                                                        \
    return kvr::masked_fill<T, CH, K>(&value, pDst, dstStep, roiSize, pMask, maskStep);            \
  }
#define KVR_MASKED_FILLS(name, T, CH, K)                                                           \
  extern "C" KvrStatus name(const T* value, T* pDst, int dstStep, KvriSize roiSize,               \
                            const Kvr8u* pMask, int maskStep) {                                    \
    return kvr::masked_fill<T, CH, K>(value, pDst, dstStep, roiSize, pMask, maskStep);             \
  }

KVR_CHANNEL(kvriCopy_8u_C3C1R, Kvr8u, 3, 1, 1, Rows)
KVR_CHANNEL(kvriCopy_8u_C4C1R, Kvr8u, 4, 1, 1, WideSource)
KVR_CHANNEL(kvriCopy_8u_C1C3R, Kvr8u, 1, 3, 1, Rows)
KVR_CHANNEL(kvriCopy_8u_C1C4R, Kvr8u, 1, 4, 1, WideDest)
KVR_CHANNEL(kvriCopy_8u_C3CR, Kvr8u, 3, 3, 1, Rows)
KVR_CHANNEL(kvriCopy_8u_C4CR, Kvr8u, 4, 4, 1, Rows)
KVR_CHANNEL(kvriCopy_8u_AC4C3R, Kvr8u, 4, 3, 3, Rows)
KVR_CHANNEL(kvriCopy_8u_C3AC4R, Kvr8u, 3, 4, 3, Rows)
KVR_CHANNEL(kvriCopy_16s_C3C1R, Kvr16s, 3, 1, 1, Rows)
KVR_CHANNEL(kvriCopy_16s_C4C1R, Kvr16s, 4, 1, 1, WideSource)
KVR_CHANNEL(kvriCopy_16s_C1C3R, Kvr16s, 1, 3, 1, Rows)
KVR_CHANNEL(kvriCopy_16s_C1C4R, Kvr16s, 1, 4, 1, WideDest)
KVR_CHANNEL(kvriCopy_16s_C3CR, Kvr16s, 3, 3, 1, Rows)
KVR_CHANNEL(kvriCopy_16s_C4CR, Kvr16s, 4, 4, 1, Rows)
KVR_CHANNEL(kvriCopy_16s_AC4C3R, Kvr16s, 4, 3, 3, Rows)
KVR_CHANNEL(kvriCopy_16s_C3AC4R, Kvr16s, 3, 4, 3, Rows)
KVR_CHANNEL(kvriCopy_32f_C3C1R, Kvr32f, 3, 1, 1, Rows)
KVR_CHANNEL(kvriCopy_32f_C4C1R, Kvr32f, 4, 1, 1, WideSource)
KVR_CHANNEL(kvriCopy_32f_C1C3R, Kvr32f, 1, 3, 1, Rows)
KVR_CHANNEL(kvriCopy_32f_C1C4R, Kvr32f, 1, 4, 1, WideDest)
KVR_CHANNEL(kvriCopy_32f_C3CR, Kvr32f, 3, 3, 1, Rows)
KVR_CHANNEL(kvriCopy_32f_C4CR, Kvr32f, 4, 4, 1, Rows)
KVR_CHANNEL(kvriCopy_32f_AC4C3R, Kvr32f, 4, 3, 3, Rows)
KVR_CHANNEL(kvriCopy_32f_C3AC4R, Kvr32f, 3, 4, 3, Rows)

KVR_CHANNEL_FILL(kvriSet_8u_C3CR, Kvr8u, 3)
KVR_CHANNEL_FILL(kvriSet_8u_C4CR, Kvr8u, 4)
KVR_CHANNEL_FILL(kvriSet_16s_C3CR, Kvr16s, 3)
KVR_CHANNEL_FILL(kvriSet_16s_C4CR, Kvr16s, 4)
KVR_CHANNEL_FILL(kvriSet_32f_C3CR, Kvr32f, 3)
KVR_CHANNEL_FILL(kvriSet_32f_C4CR, Kvr32f, 4)

KVR_MASKED(kvriCopy_8u_C1MR, Kvr8u, 1, 1)
KVR_MASKED(kvriCopy_8u_C3MR, Kvr8u, 3, 3)
KVR_MASKED(kvriCopy_8u_C4MR, Kvr8u, 4, 4)
KVR_MASKED(kvriCopy_8u_AC4MR, Kvr8u, 4, 3)
KVR_MASKED(kvriCopy_16s_C1MR, Kvr16s, 1, 1)
KVR_MASKED(kvriCopy_16s_C3MR, Kvr16s, 3, 3)
KVR_MASKED(kvriCopy_16s_C4MR, Kvr16s, 4, 4)
KVR_MASKED(kvriCopy_16s_AC4MR, Kvr16s, 4, 3)
KVR_MASKED(kvriCopy_32f_C1MR, Kvr32f, 1, 1)
KVR_MASKED(kvriCopy_32f_C3MR, Kvr32f, 3, 3)
KVR_MASKED(kvriCopy_32f_C4MR, Kvr32f, 4, 4)
KVR_MASKED(kvriCopy_32f_AC4MR, Kvr32f, 4, 3)

KVR_MASKED_FILL(kvriSet_8u_C1MR, Kvr8u, 1, 1)
KVR_MASKED_FILLS(kvriSet_8u_C3MR, Kvr8u, 3, 3)
KVR_MASKED_FILLS(kvriSet_8u_C4MR, Kvr8u, 4, 4)
KVR_MASKED_FILLS(kvriSet_8u_AC4MR, Kvr8u, 4, 3)
KVR_MASKED_FILL(kvriSet_16s_C1MR, Kvr16s, 1, 1)
KVR_MASKED_FILLS(kvriSet_16s_C3MR, Kvr16s, 3, 3)
KVR_MASKED_FILLS(kvriSet_16s_C4MR, Kvr16s, 4, 4)
KVR_MASKED_FILLS(kvriSet_16s_AC4MR, Kvr16s, 4, 3)
KVR_MASKED_FILL(kvriSet_32f_C1MR, Kvr32f, 1, 1)
KVR_MASKED_FILLS(kvriSet_32f_C3MR, Kvr32f, 3, 3)
KVR_MASKED_FILLS(kvriSet_32f_C4MR, Kvr32f, 4, 4)
KVR_MASKED_FILLS(kvriSet_32f_AC4MR, Kvr32f, 4, 3)
