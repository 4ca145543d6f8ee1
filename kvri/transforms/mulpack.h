// kvri/transforms/mulpack.h: the row kernels of the scaled integer products of Pack2D spectra.
//
// Every pointer addresses the real part of a row's first horizontal pair (element 1, or pixel 1 of
// a three- or four-element row); the kernels compute horizontal pairs only: the exact complex
// product, floor(x * 2^-sf) (an arithmetic shift, no rounding constant) saturated to the type.
// Alpha elements of four-element rows are never accessed. The IR forms take the destination as the
// second operand. Every operand of a pair is read before its results are stored.
#ifndef KVRI_TRANSFORMS_MULPACK_H
#define KVRI_TRANSFORMS_MULPACK_H

#include <cstdint>

namespace kvr {

// 16s scalar row kernels, one row; count is pairs x 1, 3 or 4 (the elements the real parts of the
// pixel pairs span); count 0 does nothing.
void ownpi_MulPackRow_16s_C1IR(const int16_t* pSrc, int16_t* pSrcDst, int scaleFactor, int count);
void ownpi_MulPackRow_16s_C1R(const int16_t* pSrc1, const int16_t* pSrc2, int16_t* pDst, int scaleFactor, int count);
void ownpi_MulPackRow_16s_C3IR(const int16_t* pSrc, int16_t* pSrcDst, int scaleFactor, int count);
void ownpi_MulPackRow_16s_C3R(const int16_t* pSrc1, const int16_t* pSrc2, int16_t* pDst, int scaleFactor, int count);
void ownpi_MulPackRow_16s_AC4IR(const int16_t* pSrc, int16_t* pSrcDst, int scaleFactor, int count);
void ownpi_MulPackRow_16s_AC4R(const int16_t* pSrc1, const int16_t* pSrc2, int16_t* pDst, int scaleFactor, int count);

// 16s packed row-pair kernels: rows r and r+1 in one call, count (>= 1) pairs or pixel pairs per
// row. The scalar row kernels above are their reference: the same bits row by row.
void ownpi_MulPack_16s_C1IR(const int16_t* pSrc0, int16_t* pSrcDst0, const int16_t* pSrc1, int16_t* pSrcDst1,
                            int scaleFactor, int count);
void ownpi_MulPack_16s_C1R(const int16_t* pSrc10, const int16_t* pSrc20, int16_t* pDst0, const int16_t* pSrc11,
                           const int16_t* pSrc21, int16_t* pDst1, int scaleFactor, int count);
void ownpi_MulPack_16s_C3IR(const int16_t* pSrc0, int16_t* pSrcDst0, const int16_t* pSrc1, int16_t* pSrcDst1,
                            int scaleFactor, int count);
void ownpi_MulPack_16s_C3R(const int16_t* pSrc10, const int16_t* pSrc20, int16_t* pDst0, const int16_t* pSrc11,
                           const int16_t* pSrc21, int16_t* pDst1, int scaleFactor, int count);
void ownpi_MulPack_16s_AC4IR(const int16_t* pSrc0, int16_t* pSrcDst0, const int16_t* pSrc1, int16_t* pSrcDst1,
                             int scaleFactor, int count);
void ownpi_MulPack_16s_AC4R(const int16_t* pSrc10, const int16_t* pSrc20, int16_t* pDst0, const int16_t* pSrc11,
                            const int16_t* pSrc21, int16_t* pDst1, int scaleFactor, int count);

// 32s row kernels, one row; count (>= 1) pairs or pixel pairs.
void ownpi_MulPack_32s_C1IR(const int32_t* pSrc, int32_t* pSrcDst, int scaleFactor, int count);
void ownpi_MulPack_32s_C1R(const int32_t* pSrc1, const int32_t* pSrc2, int32_t* pDst, int scaleFactor, int count);
void ownpi_MulPack_32s_C3IR(const int32_t* pSrc, int32_t* pSrcDst, int scaleFactor, int count);
void ownpi_MulPack_32s_C3R(const int32_t* pSrc1, const int32_t* pSrc2, int32_t* pDst, int scaleFactor, int count);
void ownpi_MulPack_32s_AC4IR(const int32_t* pSrc, int32_t* pSrcDst, int scaleFactor, int count);
void ownpi_MulPack_32s_AC4R(const int32_t* pSrc1, const int32_t* pSrc2, int32_t* pDst, int scaleFactor, int count);

}  // namespace kvr

#endif  // KVRI_TRANSFORMS_MULPACK_H
