// kvri/stats/compare.h: what the comparison family shares: the relations, the outcome of an
// unordered float pair in each group of forms, and the packed mask kernels of the one-channel
// 8u and 16s forms (they check nothing, need width and height >= 1, write 255 or 0 per pixel).
#ifndef KVRI_STATS_COMPARE_H
#define KVRI_STATS_COMPARE_H

#include "kvr_types.h"

namespace kvr {

// The relation of a left operand to a right one, in the order of the comparison codes.
enum class Rel { LT, LE, EQ, GE, GT };

// holds: the ordered relation (the operands are known to be comparable).
template <Rel R, class T> inline bool holds(T a, T b) {
  if constexpr (R == Rel::LT) return a < b;
  else if constexpr (R == Rel::LE) return a <= b;
  else if constexpr (R == Rel::EQ) return a == b;
  else if constexpr (R == Rel::GE) return a >= b;
  else return a > b;
}

// A NaN channel's outcome by group of forms. Each is what one three-way x87 compare gives when
// "unordered" reads as below and equal at once, with the operands in the group's order (two
// images: second against first; one-channel constant: pixel against constant; three-channel
// constant: constant against pixel, except for Equal). Equal is true in every group.
enum class NanGroup { TwoImages, ConstantC1, ConstantC3 };
template <Rel R, NanGroup G> constexpr bool unordered_outcome() {
  if constexpr (R == Rel::EQ) return true;
  else if constexpr (G == NanGroup::TwoImages) return false;
  else if constexpr (G == NanGroup::ConstantC1) return R == Rel::LT || R == Rel::LE;
  else return R == Rel::GE || R == Rel::GT;
}

template <class T> using Cmp2Kernel = void (*)(const T*, int, const T*, int, Kvr8u*, int, int, int);
template <class T> using CmpCKernel = void (*)(T, const T*, int, Kvr8u*, int, int, int);

// Two images: (pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height).
void ownpi_CmpLT_8u_C1R(const Kvr8u*, int, const Kvr8u*, int, Kvr8u*, int, int, int);
void ownpi_CmpLE_8u_C1R(const Kvr8u*, int, const Kvr8u*, int, Kvr8u*, int, int, int);
void ownpi_CmpEQ_8u_C1R(const Kvr8u*, int, const Kvr8u*, int, Kvr8u*, int, int, int);
void ownpi_CmpLT_16s_C1R(const Kvr16s*, int, const Kvr16s*, int, Kvr8u*, int, int, int);
void ownpi_CmpLE_16s_C1R(const Kvr16s*, int, const Kvr16s*, int, Kvr8u*, int, int, int);
void ownpi_CmpEQ_16s_C1R(const Kvr16s*, int, const Kvr16s*, int, Kvr8u*, int, int, int);
// Image and constant: (value, pSrc, srcStep, pDst, dstStep, width, height).
void ownpi_CmpCLT_8u_C1R(Kvr8u, const Kvr8u*, int, Kvr8u*, int, int, int);
void ownpi_CmpCLE_8u_C1R(Kvr8u, const Kvr8u*, int, Kvr8u*, int, int, int);
void ownpi_CmpCEQ_8u_C1R(Kvr8u, const Kvr8u*, int, Kvr8u*, int, int, int);
void ownpi_CmpCGE_8u_C1R(Kvr8u, const Kvr8u*, int, Kvr8u*, int, int, int);
void ownpi_CmpCGT_8u_C1R(Kvr8u, const Kvr8u*, int, Kvr8u*, int, int, int);
void ownpi_CmpCLT_16s_C1R(Kvr16s, const Kvr16s*, int, Kvr8u*, int, int, int);
void ownpi_CmpCLE_16s_C1R(Kvr16s, const Kvr16s*, int, Kvr8u*, int, int, int);
void ownpi_CmpCEQ_16s_C1R(Kvr16s, const Kvr16s*, int, Kvr8u*, int, int, int);
void ownpi_CmpCGE_16s_C1R(Kvr16s, const Kvr16s*, int, Kvr8u*, int, int, int);
void ownpi_CmpCGT_16s_C1R(Kvr16s, const Kvr16s*, int, Kvr8u*, int, int, int);

// Counting in a range, 8u: (pSrc, srcStep, width, height, pCounts, lower, upper) with the bounds
// as the exported function received them (C1 by value, C3/AC4 three each); totals stored once.
void ownpi_CountInRange_8u_C1R(const Kvr8u*, int, int, int, int*, Kvr8u, Kvr8u);
void ownpi_CountInRange_8u_C3R(const Kvr8u*, int, int, int, int*, const Kvr8u*, const Kvr8u*);
void ownpi_CountInRange_8u_AC4R(const Kvr8u*, int, int, int, int*, const Kvr8u*, const Kvr8u*);

}  // namespace kvr

#endif  // KVRI_STATS_COMPARE_H
