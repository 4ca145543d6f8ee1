// kvri/geometry/remap.h: the remap kernels: the destination ROI row by row, each pixel from the
// source at the point of element i of map row j (xMap, yMap with their own steps in bytes), when
// xLow <= x <= xHigh and yLow <= y <= yHigh (NaN fails); pSrc at pixel (0, 0) of the source, pDst
// at the destination ROI (P3: arrays of three plane pointers, only read), xMax and yMax the
// source image's last column and row.
#ifndef KVRI_GEOMETRY_REMAP_H
#define KVRI_GEOMETRY_REMAP_H

namespace kvr {

using RemapKernel = void (*)(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                             const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh,
                             int yHigh, int xMax, int yMax);
// This signature has to stay identical to RemapKernel, since a function whose parameter list
// differs does not convert to that pointer type. A new parameter therefore goes into the typedef
// and all 24 kernels together. The last six arguments are plain ints side by side, so the compiler
// accepts them in the wrong order: the low corner comes first, then the high corner, then the
// image limits.
void ownpi_Remap_NN_8_C1(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                         const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                         int xMax, int yMax);
// The pixel work is in remap_linear8u, which this and the other three linear 8u kernels enter with
// RemapWay::Lanes and their own layout code. A change to the interpolation there reaches all four
// layouts at once.
void ownpi_Remap_L_8u_C1(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                         const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                         int xMax, int yMax);
// The window and the image limits answer different questions: xLow..yHigh decide whether a point
// is accepted, xMax and yMax tell where the source samples end. With xMax 9 and xHigh 9, the point
// x = 9.0 is accepted although column 10 does not exist, so a kernel that reads neighbours cannot
// rely on the window test alone.
void ownpi_Remap_C_8u_C1(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                         const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                         int xMax, int yMax);
// The layout is not an argument, and the C1, C3, AC4 and P3 kernels share one type. Calling the
// wrong one compiles without a warning, so the choice rests entirely on the table index.
void ownpi_Remap_NN_8_C3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                         const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                         int xMax, int yMax);
void ownpi_Remap_L_8u_C3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                         const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                         int xMax, int yMax);
void ownpi_Remap_C_8u_C3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                         const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                         int xMax, int yMax);
// Both ends of the window are inclusive and are compared with the unrounded map value: for xLow
// 100 and xHigh 149, x = 149.0 passes and x = 149.5 does not, even for nearest neighbour. Map
// values are whole-image coordinates because pSrc is pixel (0, 0) of the image, so a source ROI
// enters only through the window and must not be added to the pointer as well.
void ownpi_Remap_NN_8_AC4(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
void ownpi_Remap_L_8u_AC4(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
void ownpi_Remap_C_8u_AC4(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
// For planar data the void pointers hide one more level of indirection: each points to three plane
// pointers, and passing a plane itself would still compile. One srcStep and one dstStep serve all
// three planes, so the planes of an image must share their row step.
void ownpi_Remap_NN_8_P3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                         const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                         int xMax, int yMax);
void ownpi_Remap_L_8u_P3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                         const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                         int xMax, int yMax);
void ownpi_Remap_C_8u_P3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                         const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                         int xMax, int yMax);
// Each layout code owns three consecutive table entries, so method >> 1 has to come to 0, 1 or 2,
// as it does for 1, 2 and 4. For example, layout 5 with method 2 selects entry 5 * 3 + 1 = 16.
void ownpi_Remap_NN_32_C1(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
void ownpi_Remap_L_32f_C1(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
void ownpi_Remap_C_32f_C1(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
void ownpi_Remap_NN_32_C3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
void ownpi_Remap_L_32f_C3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
void ownpi_Remap_C_32f_C3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
// Map rows are found by bytes, not by floats: with xMapStep 64, element i = 3 of row j = 2 lies 2
// * 64 + 3 * 4 = 140 bytes past pxMap. The y map needs its own calculation, as yMapStep may
// differ.
void ownpi_Remap_NN_32_AC4(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                           const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                           int xMax, int yMax);
void ownpi_Remap_L_32f_AC4(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                           const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                           int xMax, int yMax);
void ownpi_Remap_C_32f_AC4(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                           const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                           int xMax, int yMax);
void ownpi_Remap_NN_32_P3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
void ownpi_Remap_L_32f_P3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
// Eight layouts times three methods fill the table declared below. Another layout would need three
// more entries and a bound of 27, placed so that the index formula still holds.
void ownpi_Remap_C_32f_P3(const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap, int xMapStep,
                          const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh, int yHigh,
                          int xMax, int yMax);
// The 24 kernels, entry layout * 3 + (method >> 1).
extern const RemapKernel kRemapKernels[24];

// remap_linear8u: the body of the linear 8u kernels (ownpi_Remap_L_8u_*, which take Lanes) for
// a layout code kLay8uC1 .. kLay8uP3, with the way of its points: X87 converts every point on
// the unit; Lanes converts blocks of four in SSE2 lanes where the call allows it (x86_64; on
// i386 it is X87). Both give the same pixels and x87 flags; the tests run both.
enum class RemapWay { X87, Lanes };
// Lanes is a request, not a guarantee, as calls that do not allow it are converted on the x87
// unit. Since both ways must agree in pixels and flags, a change to how one converts a point has
// to be matched in the other. After way and layout the arguments follow RemapKernel's order, but
// those two extra parameters keep this function itself out of the kernel table.
void remap_linear8u(RemapWay way, int layout, const void* pSrc, int srcStep, void* pDst, int dstStep, const float* pxMap,
                    int xMapStep, const float* pyMap, int yMapStep, int width, int height, int xLow, int yLow, int xHigh,
                    int yHigh, int xMax, int yMax);

}  // namespace kvr

#endif  // KVRI_GEOMETRY_REMAP_H
