// kvri/stats/Compare.cpp: kvriCompare_*, kvriCompareC_*: one-byte masks of a relation between
// two images or an image and a constant, and the packed kernels of the one-channel 8u and 16s
// forms.
#include <cmath>
#include <cstdint>
#include <utility>

#include "common/pk.h"
#include "common/x87.h"
#include "kvri.h"
#include "kvri/frame/walk.h"
#include "kvri/stats/compare.h"

namespace kvr {

// ---- the packed kernels (one-channel 8u and 16s, true = 255) -------------------------------
namespace {

// Packed relation of a against b over one vector's worth of mask bytes (kBytes elements).
// 8u: the signed byte compare orders unsigned values once both sides are biased by 0x80;
// equality is the same with or without the bias. 16s: word masks packed to bytes with signed
// saturation (all ones -> 0xFF, 0 -> 0).
template <class T> struct PackedCmp;
template <> struct PackedCmp<Kvr8u> {
  static pk::V gt(pk::V a, pk::V b) {
    const pk::V bias = pk::set1_8(int8_t(0x80));
    return pk::cmpgt_s8(pk::xor_(a, bias), pk::xor_(b, bias));
  }
  template <Rel R> static pk::V mask(const Kvr8u* a, pk::V b) {
    const pk::V va = pk::loadu(a);
    if constexpr (R == Rel::LT) return gt(b, va);
    else if constexpr (R == Rel::LE) return pk::or_(gt(b, va), pk::cmpeq8(va, b));
    else if constexpr (R == Rel::EQ) return pk::cmpeq8(va, b);
    else if constexpr (R == Rel::GE) return pk::or_(gt(va, b), pk::cmpeq8(va, b));
    else return gt(va, b);
  }
  template <Rel R> static pk::V mask(const Kvr8u* a, const Kvr8u* b) { return mask<R>(a, pk::loadu(b)); }
  static pk::V splat(Kvr8u v) { return pk::set1_8(int8_t(v)); }
};
template <> struct PackedCmp<Kvr16s> {
  template <Rel R> static pk::V half(pk::V a, pk::V b) {
    if constexpr (R == Rel::LT) return pk::cmpgt_s16(b, a);
    else if constexpr (R == Rel::LE) return pk::or_(pk::cmpgt_s16(b, a), pk::cmpeq16(a, b));
    else if constexpr (R == Rel::EQ) return pk::cmpeq16(a, b);
    else if constexpr (R == Rel::GE) return pk::or_(pk::cmpgt_s16(a, b), pk::cmpeq16(a, b));
    else return pk::cmpgt_s16(a, b);
  }
  template <Rel R> static pk::V mask(const Kvr16s* a, pk::V b) {
    constexpr int N = pk::lanes<Kvr16s>;
    return pk::packs_s16(half<R>(pk::loadu(a), b), half<R>(pk::loadu(a + N), b));
  }
  template <Rel R> static pk::V mask(const Kvr16s* a, const Kvr16s* b) {
    constexpr int N = pk::lanes<Kvr16s>;
    return pk::packs_s16(half<R>(pk::loadu(a), pk::loadu(b)), half<R>(pk::loadu(a + N), pk::loadu(b + N)));
  }
  static pk::V splat(Kvr16s v) { return pk::set1_16(v); }
};

// One row: kBytes pixels a vector while a whole vector remains, the rest one at a time through
// the scalar relation (which also writes 255), so nothing past the row is read or written.
// B is a row pointer (two images) or a constant.
template <class T, Rel R, class B> void cmp_row(const T* a, B b, Kvr8u* d, int n) {
  constexpr int N = pk::kBytes;
  int x = 0;
  if constexpr (std::is_pointer_v<B>) {
    for (; x + 2 * N <= n; x += 2 * N) {  // two vectors a round keep both load ports busy
      const pk::V m0 = PackedCmp<T>::template mask<R>(a + x, b + x);
      const pk::V m1 = PackedCmp<T>::template mask<R>(a + x + N, b + x + N);
      pk::storeu(d + x, m0);
      pk::storeu(d + x + N, m1);
    }
    for (; x + N <= n; x += N) pk::storeu(d + x, PackedCmp<T>::template mask<R>(a + x, b + x));
    for (; x < n; ++x) d[x] = holds<R>(get(a, size_t(x)), get(b, size_t(x))) ? 255 : 0;
  } else {
    const pk::V vb = PackedCmp<T>::splat(b);
    for (; x + N <= n; x += N) pk::storeu(d + x, PackedCmp<T>::template mask<R>(a + x, vb));
    for (; x < n; ++x) d[x] = holds<R>(get(a, size_t(x)), b) ? 255 : 0;
  }
}
template <class T, Rel R>
void cmp2_rows(const T* a, int as, const T* b, int bs, Kvr8u* d, int ds, int width, int height) {
  pk::Scope scope;
  for_rows(height, [width](const T* ra, const T* rb, Kvr8u* rd) { cmp_row<T, R>(ra, rb, rd, width); },
           img(a, as), img(b, bs), img(d, ds));
}
template <class T, Rel R> void cmpc_rows(T v, const T* s, int ss, Kvr8u* d, int ds, int width, int height) {
  pk::Scope scope;
  for_rows(height, [width, v](const T* rs, Kvr8u* rd) { cmp_row<T, R>(rs, v, rd, width); }, img(s, ss), img(d, ds));
}

}  // namespace

void ownpi_CmpLT_8u_C1R(const Kvr8u* a, int as, const Kvr8u* b, int bs, Kvr8u* d, int ds, int w, int h) { cmp2_rows<Kvr8u, Rel::LT>(a, as, b, bs, d, ds, w, h); }
void ownpi_CmpLE_8u_C1R(const Kvr8u* a, int as, const Kvr8u* b, int bs, Kvr8u* d, int ds, int w, int h) { cmp2_rows<Kvr8u, Rel::LE>(a, as, b, bs, d, ds, w, h); }
void ownpi_CmpEQ_8u_C1R(const Kvr8u* a, int as, const Kvr8u* b, int bs, Kvr8u* d, int ds, int w, int h) { cmp2_rows<Kvr8u, Rel::EQ>(a, as, b, bs, d, ds, w, h); }
void ownpi_CmpLT_16s_C1R(const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr8u* d, int ds, int w, int h) { cmp2_rows<Kvr16s, Rel::LT>(a, as, b, bs, d, ds, w, h); }
void ownpi_CmpLE_16s_C1R(const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr8u* d, int ds, int w, int h) { cmp2_rows<Kvr16s, Rel::LE>(a, as, b, bs, d, ds, w, h); }
void ownpi_CmpEQ_16s_C1R(const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr8u* d, int ds, int w, int h) { cmp2_rows<Kvr16s, Rel::EQ>(a, as, b, bs, d, ds, w, h); }

void ownpi_CmpCLT_8u_C1R(Kvr8u v, const Kvr8u* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr8u, Rel::LT>(v, s, ss, d, ds, w, h); }
void ownpi_CmpCLE_8u_C1R(Kvr8u v, const Kvr8u* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr8u, Rel::LE>(v, s, ss, d, ds, w, h); }
void ownpi_CmpCEQ_8u_C1R(Kvr8u v, const Kvr8u* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr8u, Rel::EQ>(v, s, ss, d, ds, w, h); }
void ownpi_CmpCGE_8u_C1R(Kvr8u v, const Kvr8u* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr8u, Rel::GE>(v, s, ss, d, ds, w, h); }
void ownpi_CmpCGT_8u_C1R(Kvr8u v, const Kvr8u* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr8u, Rel::GT>(v, s, ss, d, ds, w, h); }
void ownpi_CmpCLT_16s_C1R(Kvr16s v, const Kvr16s* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr16s, Rel::LT>(v, s, ss, d, ds, w, h); }
void ownpi_CmpCLE_16s_C1R(Kvr16s v, const Kvr16s* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr16s, Rel::LE>(v, s, ss, d, ds, w, h); }
void ownpi_CmpCEQ_16s_C1R(Kvr16s v, const Kvr16s* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr16s, Rel::EQ>(v, s, ss, d, ds, w, h); }
void ownpi_CmpCGE_16s_C1R(Kvr16s v, const Kvr16s* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr16s, Rel::GE>(v, s, ss, d, ds, w, h); }
void ownpi_CmpCGT_16s_C1R(Kvr16s v, const Kvr16s* s, int ss, Kvr8u* d, int ds, int w, int h) { cmpc_rows<Kvr16s, Rel::GT>(v, s, ss, d, ds, w, h); }

namespace {

// The packed kernels of a type, by relation.
template <class T> struct Kernels;
template <> struct Kernels<Kvr8u> {
  static constexpr Cmp2Kernel<Kvr8u> two[3] = {ownpi_CmpLT_8u_C1R, ownpi_CmpLE_8u_C1R, ownpi_CmpEQ_8u_C1R};
  static constexpr CmpCKernel<Kvr8u> con[5] = {ownpi_CmpCLT_8u_C1R, ownpi_CmpCLE_8u_C1R, ownpi_CmpCEQ_8u_C1R,
                                               ownpi_CmpCGE_8u_C1R, ownpi_CmpCGT_8u_C1R};
};
template <> struct Kernels<Kvr16s> {
  static constexpr Cmp2Kernel<Kvr16s> two[3] = {ownpi_CmpLT_16s_C1R, ownpi_CmpLE_16s_C1R, ownpi_CmpEQ_16s_C1R};
  static constexpr CmpCKernel<Kvr16s> con[5] = {ownpi_CmpCLT_16s_C1R, ownpi_CmpCLE_16s_C1R, ownpi_CmpCEQ_16s_C1R,
                                                ownpi_CmpCGE_16s_C1R, ownpi_CmpCGT_16s_C1R};
};

// ---- the plain loops (true = 1) --------------------------------------------------------------
// A channel test. Floats are compared on the x87 unit as extended values; an unordered pair
// (a NaN on either side) gives the outcome of the form group's table, written out here rather
// than left to the relational operators.
template <Rel R, NanGroup G, class T> inline bool test(T a, T b) {
  if constexpr (std::is_same_v<T, Kvr32f>) {
    const x87::ext x = x87::from(a), y = x87::from(b);
    if (std::isunordered(x, y)) return unordered_outcome<R, G>();
    return holds<R>(x, y);
  } else {
    return holds<R>(a, b);
  }
}

// mask_rows: one mask byte per pixel, 1 where every used channel passes (testing stops at the
// first failing channel; alpha is never read). B yields the right operand of channel c.
template <class L, class T, class Pass>
void mask_rows(const T* s, int ss, Kvr8u* d, int ds, KvriSize roi, Pass pass) {
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const T* rs, Kvr8u* rd) {
    for (size_t x = 0; x < w; ++x) {
      bool t = true;
      for (int c = 0; c < L::kUsed && t; ++c) t = pass(rs, x * L::kCh + size_t(c), c);
      rd[x] = t ? 1 : 0;
    }
  }, img(s, ss), img(d, ds));
}

template <Rel R, NanGroup G, class L, class T>
void plain2(const T* a, int as, const T* b, int bs, Kvr8u* d, int ds, KvriSize roi) {
  // The second source walks with the first: its row is found from the first's by the row index.
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const T* ra, const T* rb, Kvr8u* rd) {
    for (size_t x = 0; x < w; ++x) {
      bool t = true;
      for (int c = 0; c < L::kUsed && t; ++c) {
        const size_t i = x * L::kCh + size_t(c);
        t = test<R, G>(get(ra, i), get(rb, i));
      }
      rd[x] = t ? 1 : 0;
    }
  }, img(a, as), img(b, bs), img(d, ds));
}

template <Rel R, NanGroup G, class L, class T> void plainc(const T* s, int ss, const T* v, Kvr8u* d, int ds, KvriSize roi) {
  mask_rows<L>(s, ss, d, ds, roi, [v](const T* rs, size_t i, int c) { return test<R, G>(get(rs, i), v[c]); });
}

constexpr Rel kRel[5] = {Rel::LT, Rel::LE, Rel::EQ, Rel::GE, Rel::GT};

template <NanGroup G, class L, class T>
void plain2_by(Rel r, const T* a, int as, const T* b, int bs, Kvr8u* d, int ds, KvriSize roi) {
  if (r == Rel::LT) plain2<Rel::LT, G, L>(a, as, b, bs, d, ds, roi);
  else if (r == Rel::LE) plain2<Rel::LE, G, L>(a, as, b, bs, d, ds, roi);
  else plain2<Rel::EQ, G, L>(a, as, b, bs, d, ds, roi);
}
template <NanGroup G, class L, class T>
void plainc_by(Rel r, const T* s, int ss, const T* v, Kvr8u* d, int ds, KvriSize roi) {
  switch (r) {
    case Rel::LT: plainc<Rel::LT, G, L>(s, ss, v, d, ds, roi); break;
    case Rel::LE: plainc<Rel::LE, G, L>(s, ss, v, d, ds, roi); break;
    case Rel::EQ: plainc<Rel::EQ, G, L>(s, ss, v, d, ds, roi); break;
    case Rel::GE: plainc<Rel::GE, G, L>(s, ss, v, d, ds, roi); break;
    case Rel::GT: plainc<Rel::GT, G, L>(s, ss, v, d, ds, roi); break;
  }
}

// ---- the forms ---------------------------------------------------------------------------------
// Two images. Codes 3 and 4 exchange the sources (pointers and steps) and run less-or-equal
// and less, so GreaterEqual(A, B) is LessEqual(B, A) bit for bit, NaN included.
template <class L, class T>
KvrStatus compare2(const T* a, int as, const T* b, int bs, Kvr8u* d, int ds, KvriSize roi, KvrCompareOp op) {
  if (KvrStatus s = check_image_steps_first(roi, {as, bs, ds}, a, b, d)) return s;
  if (op < 0 || op > 4) return kvrStatusUnsupportedMode;
  if (op >= 3) {
    std::swap(a, b);
    std::swap(as, bs);
  }
  const int r = op == 4 ? 0 : op == 3 ? 1 : op;
  if constexpr (L::kCh == 1 && !std::is_same_v<T, Kvr32f>)
    Kernels<T>::two[r](a, as, b, bs, d, ds, roi.width, roi.height);
  else
    plain2_by<NanGroup::TwoImages, L>(kRel[r], a, as, b, bs, d, ds, roi);
  return kvrStatusOk;
}

// Image and constant(s); the value array is tested with the image pointers.
template <class L, class T>
KvrStatus comparec(const T* s, int ss, const T* v, Kvr8u* d, int ds, KvriSize roi, KvrCompareOp op) {
  if (KvrStatus st = check_image_steps_first(roi, {ss, ds}, v, s, d)) return st;
  if (op < 0 || op > 4) return kvrStatusUnsupportedMode;
  if constexpr (L::kCh == 1 && !std::is_same_v<T, Kvr32f>)
    Kernels<T>::con[op](*v, s, ss, d, ds, roi.width, roi.height);
  else if constexpr (L::kCh == 1)
    plainc_by<NanGroup::ConstantC1, L>(kRel[op], s, ss, v, d, ds, roi);
  else
    plainc_by<NanGroup::ConstantC3, L>(kRel[op], s, ss, v, d, ds, roi);
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

#define KVR_COMPARE(name, T, L)                                                                   \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, Kvr8u* pDst, \
                            int dstStep, KvriSize roiSize, KvrCompareOp cmpOp) {                  \
    return kvr::compare2<L>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, cmpOp);    \
  }
#define KVR_COMPAREC(name, T, L)                                                                  \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T value, Kvr8u* pDst, int dstStep,       \
                            KvriSize roiSize, KvrCompareOp cmpOp) {                               \
    return kvr::comparec<L>(pSrc, srcStep, &value, pDst, dstStep, roiSize, cmpOp);               \
  }
#define KVR_COMPARECS(name, T, L)                                                                 \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, const T* value, Kvr8u* pDst, int dstStep, \
                            KvriSize roiSize, KvrCompareOp cmpOp) {                               \
    return kvr::comparec<L>(pSrc, srcStep, value, pDst, dstStep, roiSize, cmpOp);                \
  }

KVR_COMPARE(kvriCompare_8u_C1R, Kvr8u, kvr::C1)
KVR_COMPARE(kvriCompare_8u_C3R, Kvr8u, kvr::C3)
KVR_COMPARE(kvriCompare_8u_AC4R, Kvr8u, kvr::AC4)
KVR_COMPARE(kvriCompare_16s_C1R, Kvr16s, kvr::C1)
KVR_COMPARE(kvriCompare_16s_C3R, Kvr16s, kvr::C3)
KVR_COMPARE(kvriCompare_16s_AC4R, Kvr16s, kvr::AC4)
KVR_COMPARE(kvriCompare_32f_C1R, Kvr32f, kvr::C1)
KVR_COMPARE(kvriCompare_32f_C3R, Kvr32f, kvr::C3)
KVR_COMPARE(kvriCompare_32f_AC4R, Kvr32f, kvr::AC4)
KVR_COMPAREC(kvriCompareC_8u_C1R, Kvr8u, kvr::C1)
KVR_COMPARECS(kvriCompareC_8u_C3R, Kvr8u, kvr::C3)
KVR_COMPARECS(kvriCompareC_8u_AC4R, Kvr8u, kvr::AC4)
KVR_COMPAREC(kvriCompareC_16s_C1R, Kvr16s, kvr::C1)
KVR_COMPARECS(kvriCompareC_16s_C3R, Kvr16s, kvr::C3)
KVR_COMPARECS(kvriCompareC_16s_AC4R, Kvr16s, kvr::AC4)
KVR_COMPAREC(kvriCompareC_32f_C1R, Kvr32f, kvr::C1)
KVR_COMPARECS(kvriCompareC_32f_C3R, Kvr32f, kvr::C3)
KVR_COMPARECS(kvriCompareC_32f_AC4R, Kvr32f, kvr::AC4)
