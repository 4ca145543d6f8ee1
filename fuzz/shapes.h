// fuzz/shapes.h: the shapes that neighbourhood and geometry calls need to reach their kernels:
// image layouts with the border a window reads around the ROI (or a whole image at pixel (0, 0)),
// what a destination may write, kernel and mask sizes, anchors, mask codes and divisors, source
// and destination rectangles, coefficients and quadrangles drawn from sane maps (and from
// near-singular, crossed and non-finite ones), remap coordinates and interpolation codes.
// The generic thunk (generic.h) builds its image, kernel, mask and geometry roles from these;
// hand rows use the same pieces.
#ifndef KVR_FUZZ_SHAPES_H
#define KVR_FUZZ_SHAPES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "driver.h"

namespace kvrfuzz {

// ---- layouts ----------------------------------------------------------------------------------

// Shape: an image of w x h pixels of ch elements of elem bytes at its pointer, with L, T, R, B
// pixels around it that the call may read (a bordered source; 0 elsewhere), and the pixels
// [wx, wx + ww) x [wy, wy + wh) relative to the pointer that it may write (its ROI, or the
// destination rectangle of a whole image); alpha: element 3 of each pixel is never written;
// tail: elements the buffer leaves out at its end (1: the alpha of an AC4 source's last pixel,
// which a family that never reads source alpha must not touch).
struct Shape {
  int w = 0, h = 0;
  int L = 0, T = 0, R = 0, B = 0;
  int ch = 1;
  size_t elem = 1;
  int wx = 0, wy = 0, ww = 0, wh = 0;
  bool alpha = false;
  int tail = 0;
};

// The bytes of one footprint row, border included.
int64_t shape_row_bytes(const Shape& sh);
// The buffer a shape needs with `step` bytes between rows and the offset of the pointer in it
// (rows -T .. h - 1 + B, columns -L .. w - 1 + R; a negative step puts the last row first);
// false when it is larger than kMaxBuf. An empty image (w or h below 1) takes no bytes.
bool shape_extent(const Shape& sh, int step, size_t* size, size_t* off);
// The first byte of the buffer, outside what the shape may write, that differs between before
// and after, or -1. Rows are taken both `step` and `step` rounded down to whole elements apart
// (several families document the rounding, others use the step as given).
int64_t changed_outside(const Shape& sh, int step, size_t off, const uint8_t* before,
                        const uint8_t* after, size_t size);

// What a window reads around the ROI, in pixels on each side.
struct Border {
  int L = 0, T = 0, R = 0, B = 0;
};
// The window of a mask whose pixel `anchor` lies on the destination pixel (box, minimum,
// maximum, median, erosion and dilation): columns -ax .. w - 1 - ax + mw - 1. An anchor outside
// the mask (refused before any read) counts as the nearest one inside.
Border border_window(KvriSize mask, KvriPoint anchor);
// A convolution kernel (turned by 180 degrees) with an unchecked anchor: columns
// -(kw - 1 - ax) .. w - 1 + ax, with the ROI itself always inside the footprint.
Border border_kernel(KvriSize kernel, KvriPoint anchor);
// A mask code kvrMaskWxH (13, 15, 31, 51, 33, 55): the centred window; other codes (refused
// before any read) read nothing around the ROI.
Border border_code(int code);

// ---- neighbourhood arguments -------------------------------------------------------------------

// Mask sides 1..7 mostly (odd ones, or 2..7, for families that take only those), larger ones, 0
// and negatives.
enum { kAnySides = 0, kOddSides = 1, kTwoOrMore = 2 };
KvriSize draw_mask_size(Input& in, int shape);
KvriPoint draw_anchor(Input& in, KvriSize m);  // inside the mask mostly, its edges, outside
int draw_kernel_len(Input& in);                // 1..9 mostly
int draw_kernel_anchor(Input& in, int len);    // 0..len - 1 mostly
// A mask code: those the family takes (as words, "33") mostly, the other codes, odd values.
int draw_mask_code(Input& in, const std::vector<std::string>& ok);
int draw_divisor(Input& in);                   // powers of two, small values, 0, extremes
// Mask bytes: members 0 or 1 (or any non-zero byte), at times none, all, or raw bytes.
void fill_mask(Input& in, uint8_t* p, size_t n);

// ---- geometry arguments ------------------------------------------------------------------------

// What the geometric scalars of a call drew so far: the rectangles (and the destination image
// size of resize and remap), the angle and shears; later draws aim at them.
struct Geo {
  bool hasSrc = false, hasDst = false, hasAngle = false, hasShear = false;
  KvriSize img{0, 0};  // the source image
  KvriRect src{0, 0, 0, 0}, dst{0, 0, 0, 0};
  double angle = 0, shear[2] = {0, 0};
};

KvriSize draw_image_size(Input& in);                // 1..40 mostly, tiny, empty, huge
KvriRect draw_src_rect(Input& in, KvriSize img);    // inside, overhanging, outside, bad
KvriRect draw_dst_rect(Input& in);                  // origin 0..6, size 1..40; bad ones
int draw_margin(Input& in);                         // pixels past a destination rectangle
int draw_interpolation(Input& in);                  // 1, 2, 4 (with smoothing), other codes
double draw_angle(Input& in);                       // multiples of 90, any, near, specials
double draw_shift(Input& in, const Geo& g, int axis);    // rotation or shear to the destination
// A centre inside the source rectangle mostly, in image coordinates or (inRect) the
// rectangle's own.
double draw_centre(Input& in, const Geo& g, int axis, bool inRect);
double draw_factor(Input& in, const Geo& g, int axis);   // the rectangles' ratio, usual, bad
double draw_shear(Input& in, const Geo& g, int axis);    // small, singular pairs, specials

// Coefficients of a map of kind 'a' (affine, 2x3), 'p' (perspective, 3x3) or 'b' (bilinear,
// 2x4), from the source rectangle to the destination (back: the other way), mostly sane,
// at times near-singular, degenerate or not finite. n: the doubles to write.
void draw_coeffs(Input& in, char kind, bool back, const Geo& g, double* out, int n);
// A quadrangle (4 x 2 doubles, vertices top-left, top-right, bottom-right, bottom-left): which 0
// is a source quadrangle in the source rectangle; which 1 the destination one, mostly the image
// of `srcQuad` (or of the source rectangle's corners when null) under a sane map of the kind;
// at times crossed, reversed, degenerate or not finite.
void draw_quad(Input& in, char kind, int which, const Geo& g, const double* srcQuad, double* out);
// A remap coordinate plane (axis 0: x, 1: y) of w x h floats, `step` bytes apart: points in the
// source rectangle mostly, on and past its edges, far away, not finite.
void fill_map(Input& in, uint8_t* p, int w, int h, int step, int axis, const Geo& g);

}  // namespace kvrfuzz

#endif  // KVR_FUZZ_SHAPES_H
