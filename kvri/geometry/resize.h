// kvri/geometry/resize.h: the resize driver, its centring step and its row kernels.
//
// The driver maps every destination column and row to a source position once, into tables of
// source offsets (in elements from the first sample of the source ROI) and weights; the row
// kernels then work separably: a horizontal pass (Coef) turns one source row into a row buffer
// already interpolated at every destination column, a vertical pass (Summ) blends two or four
// such buffers into one destination row, and each source row's horizontal pass is computed
// once and kept while the destination rows that need it are produced.
//
// Steps and row offsets count elements (bytes for 8u, 16-bit units for 16u, floats for 32f)
// and are ptrdiff_t, so a table entry of a large image cannot wrap. Interleaved kernels (px)
// serve C3 and AC4: they interpolate channels 0..2 and never touch a fourth element; their row
// buffers hold three values per destination column. Single-plane kernels (pl) serve C1 and
// each plane of P3.
//
// Weights of the integer linear kernels are 16-bit fixed point in units of 1/16384, read as
// signed (the driver's weight -1 arrives as 65535 and acts as -1): a column pair (a, b) for the
// tabled sample and its right neighbour, a row weight w giving the pair (16384 - w, w).
#ifndef KVRI_GEOMETRY_RESIZE_H
#define KVRI_GEOMETRY_RESIZE_H

#include <cstddef>
#include <cstdint>

#include "kvr_types.h"

namespace kvr {

// ---- driver ----------------------------------------------------------------------------------
// ownpiResize: pSrc at pixel (0, 0) of the whole image, pDst at the destination ROI; for
// planar 1 both are arrays of three plane pointers. elementType 0 8u, 1 16u, 2 32f; channels
// is the pixel stride (1, 3, 4; 3 for P3), channelsProcessed 1 or 3.
KvrStatus ownpiResize(const void* pSrc, int srcWidth, int srcHeight, int srcStep, int srcX, int srcY,
                      int srcRoiWidth, int srcRoiHeight, void* pDst, int dstStep, int dstWidth, int dstHeight,
                      double xFactor, double yFactor, double xShift, double yShift, int channels,
                      int channelsProcessed, int elementType, int planar, int interpolation);
// ownpiResizeCenter: where the scaled source ROI lands when source point (xCenter, yCenter) is
// put at the centre of the destination ROI: dstRect (x0, y0, x1, y1) in the destination ROI,
// srcRect (x, y, width, height) the part of the source ROI that reaches it (image
// coordinates), and the shifts of the first source position. -6, +1, -23 as ownpiResize.
KvrStatus ownpiResizeCenter(int srcWidth, int srcHeight, KvriRect srcRoi, int dstWidth, int dstHeight,
                            double xFactor, double yFactor, double xCenter, double yCenter, int dstRect[4],
                            int srcRect[4], double* xShift, double* yShift);

// ---- row kernels -----------------------------------------------------------------------------
// Nearest: destination row r from the source row at rowOffsets[r], element j (pl) or elements
// j*channels + 0..2 (px) from columnOffsets[j] (+ c); samples copied bit for bit.
void ownpi_ResizeNN8pl(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t dstStep, int width, int height,
                       const ptrdiff_t* rowOffsets, const int32_t* columnOffsets, int channels);
void ownpi_ResizeNN16pl(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t dstStep, int width, int height,
                        const ptrdiff_t* rowOffsets, const int32_t* columnOffsets, int channels);
void ownpi_ResizeNN32pl(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t dstStep, int width, int height,
                        const ptrdiff_t* rowOffsets, const int32_t* columnOffsets, int channels);
void ownpi_ResizeNN8px(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t dstStep, int width, int height,
                       const ptrdiff_t* rowOffsets, const int32_t* columnOffsets, int channels);
void ownpi_ResizeNN16px(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t dstStep, int width, int height,
                        const ptrdiff_t* rowOffsets, const int32_t* columnOffsets, int channels);
void ownpi_ResizeNN32px(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t dstStep, int width, int height,
                        const ptrdiff_t* rowOffsets, const int32_t* columnOffsets, int channels);

// Linear: two row buffers of width (pl) or 3 x width (px) elements, 16-bit for 8u (the value
// times 64, signed) and 16u (unsigned), float for 32f, whose weights are float fractions (the
// share of the right or lower sample). channels goes to the horizontal pass, vChannels chooses
// the vertical pass (3: the single-plane pass over 3 x width; 4: the interleaved one).
void ownpi_ResizeLinear8pl(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                           int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                           const int16_t* rowWeights, const int16_t* columnWeights, int16_t* buffer0,
                           int16_t* buffer1, int channels, int vChannels);
void ownpi_ResizeLinear8px(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                           int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                           const int16_t* rowWeights, const int16_t* columnWeights, int16_t* buffer0,
                           int16_t* buffer1, int channels, int vChannels);
void ownpi_ResizeLinear16pl(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const int16_t* rowWeights, const int16_t* columnWeights, uint16_t* buffer0,
                            uint16_t* buffer1, int channels, int vChannels);
void ownpi_ResizeLinear16px(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const int16_t* rowWeights, const int16_t* columnWeights, uint16_t* buffer0,
                            uint16_t* buffer1, int channels, int vChannels);
void ownpi_ResizeLinear32pl(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const float* rowFractions, const float* columnFractions, float* buffer0,
                            float* buffer1, int channels, int vChannels);
void ownpi_ResizeLinear32px(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                            int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                            const float* rowFractions, const float* columnFractions, float* buffer0,
                            float* buffer1, int channels, int vChannels);

// Cubic: four float row buffers; fractions are the sample point's position from the tabled
// sample (-1 to 2), and the window is the tabled sample, the one before it and two after it.
void ownpi_ResizeCubic8pl(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                          int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                          const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                          float* buffer2, float* buffer3, int channels, int vChannels);
void ownpi_ResizeCubic8px(const Kvr8u* pSrc, Kvr8u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                          int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                          const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                          float* buffer2, float* buffer3, int channels, int vChannels);
void ownpi_ResizeCubic16pl(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                          int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                          const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                          float* buffer2, float* buffer3, int channels, int vChannels);
void ownpi_ResizeCubic16px(const Kvr16u* pSrc, Kvr16u* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                          int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                          const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                          float* buffer2, float* buffer3, int channels, int vChannels);
void ownpi_ResizeCubic32pl(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                          int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                          const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                          float* buffer2, float* buffer3, int channels, int vChannels);
void ownpi_ResizeCubic32px(const Kvr32f* pSrc, Kvr32f* pDst, ptrdiff_t srcStep, ptrdiff_t dstStep, int width,
                          int height, const ptrdiff_t* rowOffsets, const int32_t* columnOffsets,
                          const float* rowFractions, const float* columnFractions, float* buffer0, float* buffer1,
                          float* buffer2, float* buffer3, int channels, int vChannels);

// ---- passes ----------------------------------------------------------------------------------
// Horizontal: n destination columns of one source row into a buffer (px: 3 values a column,
// neighbours `channels` elements apart).
void ownpi_CoefLinear8pl(const Kvr8u* src, int n, const int32_t* columnOffsets, const int16_t* columnWeights, int16_t* buffer);
void ownpi_CoefLinear8px(const Kvr8u* src, int n, int channels, const int32_t* columnOffsets, const int16_t* columnWeights,
                         int16_t* buffer);
void ownpi_CoefLinear16pl(const Kvr16u* src, int n, const int32_t* columnOffsets, const int16_t* columnWeights,
                          uint16_t* buffer);
void ownpi_CoefLinear16px(const Kvr16u* src, int n, int channels, const int32_t* columnOffsets,
                          const int16_t* columnWeights, uint16_t* buffer);
void ownpi_CoefLinear32pl(const Kvr32f* src, int n, const int32_t* columnOffsets, const float* columnFractions, float* buffer);
void ownpi_CoefLinear32px(const Kvr32f* src, int n, int channels, const int32_t* columnOffsets,
                          const float* columnFractions, float* buffer);
void ownpi_CoefCubic8pl(const Kvr8u* src, int n, const int32_t* columnOffsets, const float* columnFractions, float* buffer);
void ownpi_CoefCubic8px(const Kvr8u* src, int n, int channels, const int32_t* columnOffsets, const float* columnFractions,
                        float* buffer);
void ownpi_CoefCubic16pl(const Kvr16u* src, int n, const int32_t* columnOffsets, const float* columnFractions, float* buffer);
void ownpi_CoefCubic16px(const Kvr16u* src, int n, int channels, const int32_t* columnOffsets, const float* columnFractions,
                         float* buffer);
void ownpi_CoefCubic32pl(const Kvr32f* src, int n, const int32_t* columnOffsets, const float* columnFractions, float* buffer);
void ownpi_CoefCubic32px(const Kvr32f* src, int n, int channels, const int32_t* columnOffsets, const float* columnFractions,
                         float* buffer);
// Vertical: one destination row from the buffers; pl writes count contiguous elements, px
// elements 0..2 of count four-element pixels from 3 x count buffer values.
void ownpi_SummLinear8pl(Kvr8u* dst, int count, int16_t w, const int16_t* upper, const int16_t* lower);
void ownpi_SummLinear8px(Kvr8u* dst, int count, int16_t w, const int16_t* upper, const int16_t* lower);
void ownpi_SummLinear16pl(Kvr16u* dst, int count, int16_t w, const uint16_t* upper, const uint16_t* lower);
void ownpi_SummLinear16px(Kvr16u* dst, int count, int16_t w, const uint16_t* upper, const uint16_t* lower);
void ownpi_SummLinear32pl(Kvr32f* dst, int count, float t, const float* upper, const float* lower);
void ownpi_SummLinear32px(Kvr32f* dst, int count, float t, const float* upper, const float* lower);
void ownpi_SummCubic8pl(Kvr8u* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3);
void ownpi_SummCubic8px(Kvr8u* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3);
void ownpi_SummCubic16pl(Kvr16u* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3);
void ownpi_SummCubic16px(Kvr16u* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3);
void ownpi_SummCubic32pl(Kvr32f* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3);
void ownpi_SummCubic32px(Kvr32f* dst, int count, float t, const float* r0, const float* r1, const float* r2, const float* r3);

// ---- the scalar rules (the passes' reference and test oracle) --------------------------------
namespace resize {
// lin8_h: (p0*a + p1*b) >> 8 (floor), saturated to int16: the value times 64.
int16_t lin8_h(int p0, int p1, int16_t a, int16_t b);
// lin8_v: (U*(16384 - w) + L*w) >> 20 (floor), saturated to 0..255; the weights as int16.
uint8_t lin8_v(int16_t u, int16_t l, int16_t w);
// lin16_h, lin16_v: the same blend of 16-bit samples, split into their high 15 bits (>> 13) and
// their low bit (>> 14) so every product fits the signed multiplier, saturated to 0..65535.
uint16_t lin16_h(int p0, int p1, int16_t a, int16_t b);
uint16_t lin16_v(uint16_t u, uint16_t l, int16_t w);
}  // namespace resize

}  // namespace kvr

#endif  // KVRI_GEOMETRY_RESIZE_H
