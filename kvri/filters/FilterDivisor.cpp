// kvri/filters/FilterDivisor.cpp: kvriFilter_8u_*, kvriFilter_16s_*, kvriFilterRow_8u_*,
// kvriFilterRow_16s_*, kvriFilterColumn_8u_*, kvriFilterColumn_16s_*: convolution with a
// caller's integer kernel and a divisor, and ownFilterDivisorSetup.
//
// 8u: exact 32-bit sums (they wrap), divided once per output as the divisor record says, then
// saturated. Checks: -8 pSrc, pDst, pKernel; -6 sizes; -51 divisor 0; -14 steps.
// 16s: the kernel scaled by float(double(1/d)) into a temporary block and handed to the 16s
// float-kernel form, which rounds to even where the 8u form rounds halves up (kernel {1},
// divisor 2). Checks: -8 pKernel; -6 kernel sizes; -51; -9 block; then the float form's own.
#include "kvri/filters/kernel_filters.h"
#include "kvri_filters.h"

namespace kvr {

// d = 1: no division. d = 2^k (k = 1..30): (sum + 1) >> k, which rounds halves up for d = 2 and
// floors (sum + 1) / d above. Every other d, the negative ones and INT_MIN included: the
// reciprocal 1/d formed in extended precision and rounded once to single under the caller's
// control word.
void ownFilterDivisorSetup(int divisor, KvrFilterDivisor* pDiv) {
  pDiv->mode = 0;
  pDiv->shift = 0;
  pDiv->add = 0;
  pDiv->mul = 1.0f;
  if (divisor == 1) return;
  if (divisor > 1 && (divisor & (divisor - 1)) == 0) {
    pDiv->mode = 1;
    pDiv->add = 1;
    for (int d = divisor; d > 1; d >>= 1) ++pDiv->shift;
    return;
  }
  pDiv->mode = 2;
  x87::stp(&pDiv->mul, x87::div(x87::from(int32_t(1)), x87::from(int32_t(divisor))));
}

}  // namespace kvr

KVR_FILTER8U(kvriFilter_8u_C1R,          kvr::C1)
KVR_FILTER8U(kvriFilter_8u_C3R,          kvr::C3)
KVR_FILTER8U(kvriFilter_8u_AC4R,         kvr::AC4)
KVR_FILTER8U(kvriFilter_8u_C4R,          kvr::C4)
KVR_FILTER16S(kvriFilter_16s_C1R,          kvriFilter32f_16s_C1R)
KVR_FILTER16S(kvriFilter_16s_C3R,          kvriFilter32f_16s_C3R)
KVR_FILTER16S(kvriFilter_16s_AC4R,         kvriFilter32f_16s_AC4R)
KVR_FILTER16S(kvriFilter_16s_C4R,          kvriFilter32f_16s_C4R)
KVR_FILTER8U_COLUMN(kvriFilterColumn_8u_C1R,    kvr::C1)
KVR_FILTER8U_COLUMN(kvriFilterColumn_8u_C3R,    kvr::C3)
KVR_FILTER8U_COLUMN(kvriFilterColumn_8u_AC4R,   kvr::AC4)
KVR_FILTER8U_COLUMN(kvriFilterColumn_8u_C4R,    kvr::C4)
KVR_FILTER16S_COLUMN(kvriFilterColumn_16s_C1R,    kvriFilterColumn32f_16s_C1R)
KVR_FILTER16S_COLUMN(kvriFilterColumn_16s_C3R,    kvriFilterColumn32f_16s_C3R)
KVR_FILTER16S_COLUMN(kvriFilterColumn_16s_AC4R,   kvriFilterColumn32f_16s_AC4R)
KVR_FILTER16S_COLUMN(kvriFilterColumn_16s_C4R,    kvriFilterColumn32f_16s_C4R)
KVR_FILTER8U_ROW(kvriFilterRow_8u_C1R,       kvr::C1)
KVR_FILTER8U_ROW(kvriFilterRow_8u_C3R,       kvr::C3)
KVR_FILTER8U_ROW(kvriFilterRow_8u_AC4R,      kvr::AC4)
KVR_FILTER8U_ROW(kvriFilterRow_8u_C4R,       kvr::C4)
KVR_FILTER16S_ROW(kvriFilterRow_16s_C1R,       kvriFilterRow32f_16s_C1R)
KVR_FILTER16S_ROW(kvriFilterRow_16s_C3R,       kvriFilterRow32f_16s_C3R)
KVR_FILTER16S_ROW(kvriFilterRow_16s_AC4R,      kvriFilterRow32f_16s_AC4R)
KVR_FILTER16S_ROW(kvriFilterRow_16s_C4R,       kvriFilterRow32f_16s_C4R)
