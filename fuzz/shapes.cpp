// fuzz/shapes.cpp: layouts, footprints and the drawn shapes of the neighbourhood and geometry
// calls (see shapes.h).
#include "shapes.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "generic.h"

namespace kvrfuzz {

// ---- layouts ----------------------------------------------------------------------------------

int64_t shape_row_bytes(const Shape& sh) {
  // A shape without pixels has no rows, so its borders count for nothing either.
  if (sh.w <= 0 || sh.h <= 0) return 0;
  // L is widened first, so the sum and the products run in 64 bits. With L = R = 1, w = 5, three
  // channels and 2-byte elements a row takes 7 * 3 * 2 = 42 bytes.
  return (int64_t(sh.L) + sh.w + sh.R) * sh.ch * int64_t(sh.elem);
}

// Gives the buffer size and the offset of pixel (0, 0) in it, borders included. Five by four
// one-byte pixels with a border of 1 on each side and step 10 have 6 rows of 7 bytes: size 5 * 10
// + 7 = 57, offset 10 + 1 = 11. With step -10 the offset is 4 * 10 + 1 = 41. False means the
// layout passes kMaxBuf, and both results are then 0.
bool shape_extent(const Shape& sh, int step, size_t* size, size_t* off) {
  *size = 0;
  *off = 0;
  // An empty shape is a valid layout of no bytes, so this is success and not a refusal.
  if (sh.w <= 0 || sh.h <= 0) return true;
  const int64_t rows = int64_t(sh.T) + sh.h + sh.B;
  const int64_t rowBytes = shape_row_bytes(sh);
  // The step is widened before it is negated, because INT_MIN has no positive int counterpart.
  const uint64_t as = step < 0 ? uint64_t(-int64_t(step)) : uint64_t(step);
  // Sides below 2^31 + 2^29, steps below 2^31: the products stay below 2^63.
  uint64_t total = uint64_t(rows - 1) * as + uint64_t(rowBytes);
  if (total > kMaxBuf) return false;
  // The tail is counted in elements and comes off the end of the buffer. Only for a step of 0 or
  // more does the bottom row end there; with a negative step the last bytes belong to the top row,
  // so nothing is cut.
  const uint64_t cut = uint64_t(sh.tail) * sh.elem;
  if (step >= 0 && cut < total) total -= cut;
  *size = static_cast<size_t>(total);
  const uint64_t left = uint64_t(sh.L) * sh.ch * sh.elem;
  // Row -T comes first in memory for a positive step, row h - 1 + B for a negative one.
  *off = static_cast<size_t>((step < 0 ? uint64_t(sh.h - 1 + sh.B) : uint64_t(sh.T)) * as + left);
  return true;
}

// Returns the index of the first byte that differs between the two snapshots and lies outside the
// window a call may write, or -1 if there is none. The window (wx, wy, ww, wh) is counted from
// pixel (0, 0), which sits at off.
int64_t changed_outside(const Shape& sh, int step, size_t off, const uint8_t* before,
                        const uint8_t* after, size_t size) {
  // Most of the work is the map of permitted bytes, so equal buffers return before it is built.
  if (size == 0 || std::memcmp(before, after, size) == 0) return -1;
  std::vector<uint8_t> may(size, 0);
  const int64_t el = int64_t(sh.elem);
  // Rows may also lie at the step rounded down to whole elements: with 4-byte elements and step 10
  // the second layout uses 8. Bytes of either layout count as permitted. A step of 0 or below is
  // taken as it is.
  const int steps[2] = {step, step > 0 ? step - int(step % el) : step};
  for (int k = 0; k < 2; ++k) {
    if (k == 1 && steps[1] == steps[0]) break;
    for (int y = sh.wy; y < sh.wy + sh.wh; ++y) {
      const int64_t row = int64_t(off) + int64_t(y) * steps[k] + int64_t(sh.wx) * sh.ch * el;
      for (int x = 0; x < sh.ww; ++x)
        for (int c = 0; c < sh.ch; ++c) {
          // With alpha set the fourth channel stays unmarked, so a change to it is reported like
          // one outside the window.
          if (sh.alpha && c == 3) continue;
          const int64_t at = row + (int64_t(x) * sh.ch + c) * el;
          // The element is marked byte by byte, and the bounds test keeps a window that reaches
          // past the buffer from indexing outside the map.
          for (int64_t b = at; b < at + el; ++b)
            if (b >= 0 && b < int64_t(size)) may[size_t(b)] = 1;
        }
    }
  }
  for (size_t b = 0; b < size; ++b)
    if (!may[b] && before[b] != after[b]) return int64_t(b);
  return -1;
}

// A border side: at most 2^28 pixels (anything near that is past the buffer cap anyway).
static int side(int64_t v) { return v < 0 ? 0 : v > (1 << 28) ? (1 << 28) : int(v); }

// The pixels a window reads around its anchor: a mask 5 wide with anchor x = 1 needs 1 on the left
// and 5 - 1 - 1 = 3 on the right. Sides below 1 count as 1 and an anchor outside the mask is moved
// to its nearest edge, so the borders on an axis add up to the side less 1, short of the cap in
// side().
Border border_window(KvriSize mask, KvriPoint anchor) {
  const int64_t mw = mask.width < 1 ? 1 : mask.width, mh = mask.height < 1 ? 1 : mask.height;
  const int64_t ax = anchor.x < 0 ? 0 : anchor.x >= mw ? mw - 1 : anchor.x;
  const int64_t ay = anchor.y < 0 ? 0 : anchor.y >= mh ? mh - 1 : anchor.y;
  Border b;
  b.L = side(ax);
  b.R = side(mw - 1 - ax);
  b.T = side(ay);
  b.B = side(mh - 1 - ay);
  return b;
}

// The mirror image of border_window: a kernel 5 wide with anchor 1 needs 3 on the left and 1 on
// the right. The anchor is not moved into the kernel here, so -2 gives 6 on the left and, through
// side(), 0 on the right.
Border border_kernel(KvriSize kernel, KvriPoint anchor) {
  const int64_t kw = kernel.width < 1 ? 1 : kernel.width, kh = kernel.height < 1 ? 1 : kernel.height;
  Border b;
  b.L = side(kw - 1 - int64_t(anchor.x));
  b.R = side(anchor.x);
  b.T = side(kh - 1 - int64_t(anchor.y));
  b.B = side(anchor.y);
  return b;
}

// The tens digit of the code is the mask's width and the units digit its height, and half of each,
// rounded down, is the border. So 51 gives 2 left and right and none above or below, and 13 gives
// 1 above and below only. A code not listed leaves the border as constructed.
Border border_code(int code) {
  Border b;
  switch (code) {
    case 13: case 15: case 31: case 51: case 33: case 55:
      b.L = b.R = code / 10 / 2;
      b.T = b.B = code % 10 / 2;
      break;
    default:
      break;
  }
  return b;
}

// ---- neighbourhood arguments -------------------------------------------------------------------

static int plus(int a, int b) { return int64_t(a) + b > INT_MAX ? INT_MAX : a + b; }

// Sides that are zero, negative, at the limits of int, or just large.
static int odd_side(Input& in) {
  static const int odd[] = {0, -1, -3, INT_MIN, INT_MAX, 65, 100, 1 << 16};
  return odd[in.u8() % 8];
}

// About four draws in five give two ordinary sides, the next band one long side of 8 to 24 beside
// a short one, and the rest one side from odd_side. Only one side is unusual at a time, so the
// other cannot hide how it is treated.
KvriSize draw_mask_size(Input& in, int shape) {
  const uint8_t m = in.u8();
  if (m < 200) {
    auto one = [&]() {
      const uint8_t v = in.u8();
      // A byte of 10 gives 1 + 2 * 2 = 5 for odd sides, 2 + 4 = 6 for two or more, and 1 + 3 = 4
      // otherwise.
      return shape == kOddSides ? 1 + 2 * (v % 4) : shape == kTwoOrMore ? 2 + v % 6 : 1 + v % 7;
    };
    const int w = one();
    return {w, one()};
  }
  if (m < 225) {
    const int big = 8 + in.u8() % 17, small = 1 + in.u8() % 5;
    return (m & 1) ? KvriSize{big, small} : KvriSize{small, big};
  }
  const int o = odd_side(in), small = 1 + in.u8() % 5;
  return (m & 1) ? KvriSize{o, small} : KvriSize{small, o};
}

// The caller passes the band m, so it can force a valid anchor with 0. From 190 come the middle,
// then the first positions outside (-1 and n), then far ones.
static int anchor_1d(Input& in, int len, uint8_t m) {
  // The remainder below needs a divisor of at least 1, even when the length drawn was zero or
  // negative.
  const int n = len < 1 ? 1 : len;
  if (m < 190) return in.u8() % n;
  if (m < 210) return n / 2;
  if (m < 235) return (in.u8() & 1) ? -1 : n;
  static const int odd[] = {INT_MIN, INT_MAX, -1000, 1000, -2, 0};
  const int v = odd[in.u8() % 6];
  // The entry 1000 stands for 1000 past the length, and plus() holds it at INT_MAX for a huge
  // length.
  return v == 1000 ? plus(n, 1000) : v;
}

// Both coordinates are first drawn inside the mask; a k of 190 or more then redraws one of them.
KvriPoint draw_anchor(Input& in, KvriSize m) {
  const uint8_t k = in.u8();
  int x = anchor_1d(in, m.width, 0), y = anchor_1d(in, m.height, 0);
  // One coordinate at a time goes wrong, so a refusal shows which side the checks look at.
  if (k >= 190) {
    // k also serves as the band: 190 to 209 picks the middle, which is still valid, and only from
    // 210 can the anchor leave the mask.
    if (k & 1) x = anchor_1d(in, m.width, k);
    else y = anchor_1d(in, m.height, k);
  }
  return {x, y};
}

// Lengths of 1 to 9 mostly, then 10 to 40, then values at or past the limits of a sensible kernel.
int draw_kernel_len(Input& in) {
  const uint8_t m = in.u8();
  if (m < 200) return 1 + in.u8() % 9;
  if (m < 225) return 10 + in.u8() % 31;
  static const int odd[] = {0, -1, INT_MIN, INT_MAX, 1 << 20, 100};
  return odd[in.u8() % 6];
}

// The band byte is read here and the position inside anchor_1d, so the anchor may fall outside the
// kernel.
int draw_kernel_anchor(Input& in, int len) { return anchor_1d(in, len, in.u8()); }

// Mostly picks from the codes the caller lists as accepted. An empty list skips that band, which
// also keeps the remainder by ok.size() from dividing by zero.
int draw_mask_code(Input& in, const std::vector<std::string>& ok) {
  const uint8_t m = in.u8();
  static const int codes[] = {33, 55, 31, 51, 13, 15};
  if (m < 200 && !ok.empty()) return std::atoi(ok[in.u8() % ok.size()].c_str());
  if (m < 225) return codes[in.u8() % 6];
  static const int odd[] = {0, 3, 35, 53, 11, -33, 77, INT_MAX, INT_MIN, 5, 22, 44};
  return odd[in.u8() % 12];
}

// Zero is replaced in the small and the 16-bit bands, so a zero divisor comes only from the last
// table, where it fills two of six places.
int draw_divisor(Input& in) {
  const uint8_t m = in.u8();
  if (m < 100) {
    static const int pow2[] = {1, 2, 4, 8, 16, 32, 256, 1 << 20};
    return pow2[in.u8() % 8];
  }
  if (m < 200) {
    // The remainder 0 to 18 becomes -9 to 9; a 9 would give 0 and becomes 3 instead.
    const int v = static_cast<int>(in.u8() % 19) - 9;
    return v == 0 ? 3 : v;
  }
  if (m < 225) {
    const int v = static_cast<int16_t>(in.u16());
    return v == 0 ? 7 : v;
  }
  static const int odd[] = {0, INT_MIN, INT_MAX, -1, 1 << 30, 0};
  return odd[in.u8() % 6];
}

// One byte sets the style of the whole mask: zeros and ones, sparse, all zero, all one, or raw
// bytes.
void fill_mask(Input& in, uint8_t* p, size_t n) {
  const uint8_t m = in.u8();
  for (size_t k = 0; k < n; ++k) {
    if (m < 120) p[k] = in.u8() & 1;
    else if (m < 150) p[k] = in.u8() < 48 ? static_cast<uint8_t>(1 + in.u8() % 255) : 0;
    else if (m < 175) p[k] = 0;
    else if (m < 200) p[k] = 1;
    else p[k] = in.u8();
  }
}

// ---- geometry arguments ------------------------------------------------------------------------

static double unit(Input& in) { return in.u16() / 65536.0; }  // [0, 1)

// Values that upset arithmetic or conversion: not a number, infinities, magnitudes near the ends
// of the range, negative zero, and 2147483648, the first whole number past a 32-bit int.
static double special(Input& in) {
  static const double v[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1e300, -1e300, -0.0, 5e-324, 1e-300, 2147483648.0, 1e17};
  return v[in.u8() % 10];
}

// Sides up to 40 mostly, then tiny images up to 4, then one unusual side beside one of 1 to 8.
KvriSize draw_image_size(Input& in) {
  const uint8_t m = in.u8();
  if (m < 200) {
    const int w = 1 + in.u8() % 40;
    return {w, 1 + in.u8() % 40};
  }
  if (m < 225) {
    const int w = 1 + in.u8() % 4;
    return {w, 1 + in.u8() % 4};
  }
  static const int odd[] = {0, -1, INT_MIN, INT_MAX, 1 << 20, 1 << 15};
  const int o = odd[in.u8() % 6], s = 1 + in.u8() % 8;
  return (m & 1) ? KvriSize{o, s} : KvriSize{s, o};
}

// A rectangle inside a W x H image: mostly starting in its first half and at least two pixels
// wide and high where the image allows, at times anywhere and of any size.
static KvriRect inside(Input& in, int W, int H) {
  // One choice serves both axes. W and H must be at least 1, since both branches take remainders
  // by them.
  const bool big = in.u8() < 190;
  auto side = [&](int n, int* at, int* len) {
    // Either branch keeps at + len within n. For n = 10 and at = 3 the length is 2 + (0 to 5), at
    // most 7. A side of one pixel cannot hold two and takes the other branch.
    if (big && n >= 2) {
      *at = in.u8() % (n / 2);
      *len = 2 + in.u8() % (n - *at - 1);
    } else {
      *at = in.u8() % n;
      *len = 1 + in.u8() % (n - *at);
    }
  };
  KvriRect r;
  side(W, &r.x, &r.width);
  side(H, &r.y, &r.height);
  return r;
}

// Overwrites a single field, so the other three stay as drawn and the outcome can be tied to that
// one.
static KvriRect spoil(Input& in, KvriRect r) {
  static const int odd[] = {-1, 0, INT_MIN, INT_MAX, -7, 1 << 30};
  const int v = odd[in.u8() % 6];
  switch (in.u8() % 4) {
    case 0: r.x = v; break;
    case 1: r.y = v; break;
    case 2: r.width = v; break;
    default: r.height = v; break;
  }
  return r;
}

KvriRect draw_src_rect(Input& in, KvriSize img) {
  // Without a usable image (or without one at all: the quadrangle helpers) rectangles come from
  // a 40 x 40 one.
  const int W = img.width >= 1 ? img.width : 40, H = img.height >= 1 ? img.height : 40;
  // The bands run from a rectangle inside the image, through one that may overhang and the whole
  // image, to an origin past the edge and a spoiled field.
  const uint8_t m = in.u8();
  if (m < 170) return inside(in, W, H);
  if (m < 195) {  // overhanging the image: clipped to it
    KvriRect r = inside(in, W, H);
    r.width = plus(r.width, in.u8() % 9);
    r.height = plus(r.height, in.u8() % 9);
    return r;
  }
  if (m < 210) return {0, 0, W, H};
  if (m < 225) {  // origin past the image
    KvriRect r = inside(in, W, H);
    // The image side can be INT_MAX, where a plain sum would overflow; plus() stops there.
    if (m & 1) r.x = plus(W, in.u8() % 4);
    else r.y = plus(H, in.u8() % 4);
    return r;
  }
  return spoil(in, inside(in, W, H));
}

// There is no image to fit here: the origin is 0 to 6 and the sides are up to 40, or up to 3 in a
// narrow band. From 220 one field is spoiled.
KvriRect draw_dst_rect(Input& in) {
  const uint8_t m = in.u8();
  KvriRect r;
  r.x = in.u8() % 7;
  r.y = in.u8() % 7;
  if (m < 220) {
    const int n = m < 200 ? 40 : 3;
    r.width = 1 + in.u8() % n;
    r.height = 1 + in.u8() % n;
    return r;
  }
  r.width = 1 + in.u8() % 40;
  r.height = 1 + in.u8() % 40;
  return spoil(in, r);
}

int draw_margin(Input& in) {
  const uint8_t m = in.u8();
  // The same byte decides and supplies the value: 150 gives 1 + 150 % 4 = 3.
  return m < 150 ? 0 : 1 + m % 4;
}

int draw_interpolation(Input& in) {
  const uint8_t m = in.u8();
  static const int ok[] = {1, 2, 4};
  if (m < 190) return ok[in.u8() % 3];
  // The top bit is set in unsigned arithmetic because 0x80000000 does not fit an int; 2 becomes
  // -2147483646.
  if (m < 215) return static_cast<int>(static_cast<unsigned>(ok[in.u8() % 3]) | 0x80000000u);
  static const int odd[] = {0, 3, 5, 6, 8, -1, INT_MIN, INT_MAX, 16, 7};
  return odd[in.u8() % 10];
}

// Exact quarter turns, any angle from -360 up to 720, angles a hair off a quarter turn, and
// special values.
double draw_angle(Input& in) {
  const uint8_t m = in.u8();
  if (m < 80) {
    static const double q[] = {0, 90, 180, 270, -90, 360, 450, -270, 720, -180};
    return q[in.u8() % 10];
  }
  if (m < 190) return -360.0 + 1080.0 * unit(in);
  if (m < 215) {
    static const double eps[] = {1e-12, 1e-9, 1e-6, 0.01};
    const double e = eps[in.u8() % 4];
    return 90.0 * (in.u8() % 5) + ((m & 1) ? e : -e);
  }
  return special(in);
}

// cos and sin of an angle in degrees, exact at multiples of 90 (as exact rotations take them).
static void turn(double deg, double* c, double* s) {
  // fmod keeps the sign, so -90 is brought to 270 and gives (0, -1). The quarter turns are listed
  // because cos of a rounded pi / 2 is not exactly 0. A NaN or infinite angle matches none of them
  // and gives NaN for both.
  const double r = std::fmod(deg, 360.0);
  const double n = r < 0 ? r + 360.0 : r;
  if (n == 0) { *c = 1; *s = 0; return; }
  if (n == 90) { *c = 0; *s = 1; return; }
  if (n == 180) { *c = -1; *s = 0; return; }
  if (n == 270) { *c = 0; *s = -1; return; }
  const double a = deg * 3.14159265358979323846 / 180.0;
  *c = std::cos(a);
  *s = std::sin(a);
}

// Geometry derived from a spoiled rectangle would be meaningless, so a 16 x 16 one stands in. What
// passes has sides of 1 to 4096 and a bounded origin, so int sums such as x + width cannot
// overflow in the code that follows.
static KvriRect usable(KvriRect r) {
  if (r.width < 1 || r.height < 1 || r.width > 4096 || r.height > 4096 || r.x < -4096 ||
      r.y < -4096 || r.x > 1 << 20 || r.y > 1 << 20)
    return {0, 0, 16, 16};
  return r;
}
static double centre(const KvriRect& r, int axis) {
  // The middle lies between pixel centres, hence the - 1: x = 0 and width 16 give 7.5.
  return axis == 0 ? r.x + (r.width - 1) / 2.0 : r.y + (r.height - 1) / 2.0;
}

// Mostly the shift that carries the source's centre onto the destination's after the rotation or
// shear in g, so those must be drawn before this is called. For equal 16 x 16 rectangles at the
// origin and 90 degrees, (7.5, 7.5) turns to (7.5, -7.5) and the shifts are 0 and 15.
double draw_shift(Input& in, const Geo& g, int axis) {
  const uint8_t m = in.u8();
  const KvriRect S = g.hasSrc ? usable(g.src) : KvriRect{0, 0, 16, 16};
  const KvriRect D = g.hasDst ? usable(g.dst) : S;
  if (m < 160) {
    const double sx = centre(S, 0), sy = centre(S, 1);
    double tx, ty;
    if (g.hasShear) {  // (x + kx y, ky x + y)
      tx = sx + g.shear[0] * sy;
      ty = g.shear[1] * sx + sy;
    } else {  // (c x + s y, -s x + c y)
      double c, s;
      turn(g.hasAngle ? g.angle : 0.0, &c, &s);
      tx = c * sx + s * sy;
      ty = -s * sx + c * sy;
    }
    double v = axis == 0 ? centre(D, 0) - tx : centre(D, 1) - ty;
    // Below 80 the shift is made whole, from 80 to 119 it keeps its fraction, and from 120 it is
    // moved by up to 4 pixels.
    if (m < 80) v = std::nearbyint(v);
    if (m >= 120) v += static_cast<int>(in.u8() % 9) - 4;
    return v;
  }
  if (m < 215) return -64.0 + 128.0 * unit(in);
  return special(in);
}

// A coordinate inside the source rectangle, on a whole or half pixel, 1 to 8 pixels outside, or
// special. With inRect it is counted from the rectangle's own corner, so the origin is dropped.
double draw_centre(Input& in, const Geo& g, int axis, bool inRect) {
  const uint8_t m = in.u8();
  KvriRect S = g.hasSrc ? usable(g.src) : KvriRect{-32, -32, 64, 64};
  if (inRect) S.x = S.y = 0;
  const int a0 = axis == 0 ? S.x : S.y, n = axis == 0 ? S.width : S.height;
  if (m < 180) return a0 + (n - 1) * unit(in);
  if (m < 200) return a0 + (in.u8() % n) + ((m & 1) ? 0.5 : 0.0);
  if (m < 230) return (m & 1) ? a0 - 1 - in.u8() % 8 : a0 + n + in.u8() % 8;
  return special(in);
}

double draw_factor(Input& in, const Geo& g, int axis) {
  const uint8_t m = in.u8();
  // With both rectangles known, the factor that fits one to the other: 20 to 30 pixels gives 1.5,
  // either exact or off by up to a tenth. Without them these bytes fall through to the table.
  if (m < 80 && g.hasSrc && g.hasDst) {
    const KvriRect S = usable(g.src), D = usable(g.dst);
    const double r = axis == 0 ? double(D.width) / S.width : double(D.height) / S.height;
    return (m & 1) ? r : r * (1.0 + (static_cast<int>(in.u8() % 21) - 10) / 100.0);
  }
  if (m < 190) {
    static const double f[] = {1, 2, 0.5, 3, 1.0 / 3, 0.25, 4, 1.5, 0.75, 0.1, 7.3, 10, 0.6};
    return f[in.u8() % 13];
  }
  // The added 1 keeps zero out: the range is 1/4096 to 16.
  if (m < 215) return (in.u16() + 1) / 4096.0;
  static const double odd[] = {0, -1, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               1e-300, 1e300, 1e-9, -0.0, 5e-324, 1e9};
  return odd[in.u8() % 11];
}

double draw_shear(Input& in, const Geo& g, int axis) {
  const uint8_t m = in.u8();
  if (m < 120) return -1.0 + 2.0 * unit(in);
  if (m < 170) {
    static const double v[] = {0, 0.5, -0.5, 1, -1, 2, -2, 0.25};
    return v[in.u8() % 8];
  }
  // The second shear is chosen against the first, so g must already hold shear[0]. It divides by
  // that value, hence the tests for zero and finite; otherwise the byte falls to the wide range
  // below. A first shear of 0.5 and a gap of 0 give 2.
  if (m < 195 && axis == 1 && g.hasShear && g.shear[0] != 0 && std::isfinite(g.shear[0])) {
    // 1 - xShear yShear at, just inside and just outside the singular bound.
    static const double gap[] = {0, 1e-7, 0.99e-7, 1.01e-7, -1e-7, 1e-12};
    return (1.0 - gap[in.u8() % 6]) / g.shear[0];
  }
  if (m < 215) return -8.0 + 16.0 * unit(in);
  return special(in);
}

// ---- maps -----------------------------------------------------------------------------------------

// A 3x3 homogeneous matrix, row-major.
struct M3 {
  double a[9];
};
// The product applies q first and then p, as apply() treats points as columns.
static M3 mul(const M3& p, const M3& q) {
  M3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.a[3 * i + j] = p.a[3 * i] * q.a[j] + p.a[3 * i + 1] * q.a[3 + j] + p.a[3 * i + 2] * q.a[6 + j];
  return r;
}
// The adjugate: the inverse up to a factor (all a homogeneous map needs).
static M3 adj(const M3& m) {
  // No division is needed, so a singular matrix passes too. When the bottom row is 0, 0, 1 the
  // result's is 0, 0, det, which draw_coeffs relies on.
  const double* a = m.a;
  M3 r;
  r.a[0] = a[4] * a[8] - a[5] * a[7];
  r.a[1] = a[2] * a[7] - a[1] * a[8];
  r.a[2] = a[1] * a[5] - a[2] * a[4];
  r.a[3] = a[5] * a[6] - a[3] * a[8];
  r.a[4] = a[0] * a[8] - a[2] * a[6];
  r.a[5] = a[2] * a[3] - a[0] * a[5];
  r.a[6] = a[3] * a[7] - a[4] * a[6];
  r.a[7] = a[1] * a[6] - a[0] * a[7];
  r.a[8] = a[0] * a[4] - a[1] * a[3];
  return r;
}
// Both coordinates are divided by w, so a common factor on all nine entries cancels.
static void apply(const M3& m, double x, double y, double* X, double* Y) {
  const double w = m.a[6] * x + m.a[7] * y + m.a[8];
  *X = (m.a[0] * x + m.a[1] * y + m.a[2]) / w;
  *Y = (m.a[3] * x + m.a[4] * y + m.a[5]) / w;
}

// The unit square's corners (0,0), (1,0), (1,1), (0,1) onto the quadrangle q (closed form).
static M3 square_to_quad(const double* q) {
  const double x0 = q[0], y0 = q[1], x1 = q[2], y1 = q[3], x2 = q[4], y2 = q[5], x3 = q[6], y3 = q[7];
  const double dx3 = x0 - x1 + x2 - x3, dy3 = y0 - y1 + y2 - y3;
  M3 m;
  // Opposite sides balance in a parallelogram, and the map is then affine with a bottom row of 0,
  // 0, 1.
  if (dx3 == 0 && dy3 == 0) {
    m = {{x1 - x0, x3 - x0, x0, y1 - y0, y3 - y0, y0, 0, 0, 1}};
    return m;
  }
  const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
  const double den = dx1 * dy2 - dx2 * dy1;
  const double g = (dx3 * dy2 - dx2 * dy3) / den, h = (dx1 * dy3 - dx3 * dy1) / den;
  // Corner (1, 0) shows the form: its x is (x1 - x0 + g * x1 + x0) / (g + 1) = x1.
  m = {{x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1}};
  return m;
}

// The corner pixels of a rectangle, clockwise from the top left (y downward).
static void corners(const KvriRect& r, double* q) {
  // The far corners are the last pixels, not one past them: x = 2 and width 5 give 2 and 6.
  const double x0 = r.x, y0 = r.y, x1 = r.x + r.width - 1.0, y1 = r.y + r.height - 1.0;
  const double v[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  std::memcpy(q, v, sizeof v);
}

// A convex quadrangle near a rectangle: its corners moved by up to a fifth of its sides.
static void near_quad(Input& in, const KvriRect& r, double* q) {
  corners(r, q);
  // A side of 11 pixels lets a corner move by up to 2. Neighbours approach by at most two fifths
  // of the side and keep their order; a one-pixel side does not move.
  const double jx = (r.width - 1) / 5.0, jy = (r.height - 1) / 5.0;
  for (int k = 0; k < 4; ++k) {
    q[2 * k] += jx * (2 * unit(in) - 1);
    q[2 * k + 1] += jy * (2 * unit(in) - 1);
  }
}

// A sane map of the kind from rectangle S onto about rectangle D: affine ones turned, scaled,
// flipped, slanted and moved so S's centre lands near D's; perspective ones onto a convex
// quadrangle near D (or an affine one), times a homogeneous factor.
static M3 sane_map(Input& in, char kind, const KvriRect& S, const KvriRect& D) {
  const uint8_t m = in.u8();
  // Affine maps are a special case of perspective ones, so the latter take this path for a low
  // byte, and then always with exact quarter turns.
  if (kind == 'a' || m < 60) {
    double c, s;
    turn(m < 100 ? 90.0 * (in.u8() % 4) : 360.0 * unit(in), &c, &s);
    static const double sc[] = {1, 0.5, 2, 1.5, 0.75, 3, 0.3, 1.25};
    double sx = sc[in.u8() % 8], sy = (m & 1) ? sx : sc[in.u8() % 8];
    if (in.u8() < 40) sx = -sx;
    const double k = in.u8() < 150 ? 0.0 : (static_cast<int>(in.u8()) - 128) / 256.0;
    // R (c -s; s c) times (sx k sx; 0 sy).
    const double a00 = c * sx, a01 = c * k * sx - s * sy, a10 = s * sx, a11 = s * k * sx + c * sy;
    const double cx = centre(S, 0), cy = centre(S, 1);
    // The offset is what remains after the linear part has moved S's centre, so scale, turn and
    // slant do not carry the result away from D.
    double tx = centre(D, 0) - (a00 * cx + a01 * cy), ty = centre(D, 1) - (a10 * cx + a11 * cy);
    if (in.u8() < 80) {
      tx += static_cast<int>(in.u8() % 9) - 4;
      ty += static_cast<int>(in.u8() % 9) - 4;
    }
    return {{a00, a01, tx, a10, a11, ty, 0, 0, 1}};
  }
  double q[8];
  near_quad(in, D, q);
  // W and H are kept at 1 or more so that N can divide by them. N takes S's first pixel to 0 and
  // its last to 1, the square that square_to_quad starts from.
  const double W = S.width > 1 ? S.width - 1.0 : 1.0, H = S.height > 1 ? S.height - 1.0 : 1.0;
  const M3 N = {{1 / W, 0, -S.x / W, 0, 1 / H, -S.y / H, 0, 0, 1}};
  M3 r = mul(square_to_quad(q), N);
  // Scaling all nine entries, even by -1, leaves the mapping as it was but changes the size and
  // sign of the denominator.
  static const double lam[] = {1, 1, 1, -1, 0.5, 8, 1e-3};
  const double l = lam[in.u8() % 7];
  for (double& v : r.a) v *= l;
  return r;
}

// Without a destination rectangle the source one is used, moved by up to 8 pixels each way.
static KvriRect dst_of(Input& in, const Geo& g, const KvriRect& S) {
  if (g.hasDst) return usable(g.dst);
  return {S.x + static_cast<int>(in.u8() % 17) - 8, S.y + static_cast<int>(in.u8() % 17) - 8, S.width, S.height};
}

// Kind 'a' fills only the first two rows, six values, so n must not exceed 6 for it.
static void store(char kind, const M3& m, double* out, int n) {
  double v[9];
  if (kind == 'a') {
    const double a[6] = {m.a[0], m.a[1], m.a[2], m.a[3], m.a[4], m.a[5]};
    std::memcpy(v, a, sizeof a);
  } else {
    std::memcpy(v, m.a, sizeof m.a);
  }
  for (int k = 0; k < n; ++k) out[k] = k < 9 ? v[k] : 0.0;
}

// Writes n coefficients of an affine ('a'), bilinear ('b') or perspective ('p') map. A sane map
// from the source to the destination rectangle is drawn, inverted when back is set, and then, by
// the byte m, kept or pushed to a limit.
void draw_coeffs(Input& in, char kind, bool back, const Geo& g, double* out, int n) {
  const KvriRect S = g.hasSrc ? usable(g.src) : KvriRect{0, 0, 16, 16};
  const KvriRect D = dst_of(in, g, S);
  const uint8_t m = in.u8();
  if (m >= 235) {  // raw doubles
    for (int k = 0; k < n; ++k) fill_lane(in, reinterpret_cast<uint8_t*>(out + k), kF64, 8);
    return;
  }
  // Bilinear (x, y) -> (c0 xy + c1 x + c2 y + c3, ...): an affine map with a small xy term,
  // drawn from the destination rectangle onto the source one for the backward warps.
  M3 f = kind == 'b' && back ? sane_map(in, 'a', D, S) : sane_map(in, kind == 'p' ? 'p' : 'a', S, D);
  if (kind == 'b') {
    const KvriRect& from = back ? D : S;  // the xy term stays small over the map's domain
    // The divisor scales the term to the rectangle: for 16 x 16 at the origin t is at most 1/64 in
    // size, which bends the far corner by 225/64, about 3.5 pixels.
    const double t = (m & 1) ? 0.0 : (static_cast<int>(in.u8()) - 128) / (256.0 * (from.width + from.height));
    const double v[8] = {t, f.a[0], f.a[1], f.a[2], -t, f.a[3], f.a[4], f.a[5]};
    for (int k = 0; k < n; ++k) out[k] = k < 8 ? v[k] : 0.0;
    if (m >= 180 && m < 200) out[in.u8() % n] = special(in);
    if (m >= 200 && m < 215) {  // the linear part's determinant at and about the 1e-7 bound
      static const double eps[] = {1e-7, 1.0000001e-7, 0.9999999e-7, 0, 1e-6};
      // The linear part becomes 1, 1, 1, 1 + eps, whose determinant is eps.
      out[1] = out[2] = out[5] = 1;
      out[6] = 1 + eps[in.u8() % 5];
    }
    return;
  }
  // An affine result must be divided out, since store() drops the bottom row that would carry the
  // factor. The perspective one keeps it, as the division by w removes it.
  if (back) f = kind == 'a' ? [&] {
    // The affine inverse, exactly as the adjugate over the determinant.
    M3 a = adj(f);
    // The determinant is the product of the two scales sane_map drew, none of which is zero.
    const double det = a.a[8];
    for (double& v : a.a) v /= det;
    return a;
  }() : adj(f);
  if (m < 180) {
    store(kind, f, out, n);
    return;
  }
  if (m < 200) {
    // Near-singular linear part: determinant at, just past and far below the 1e-7 bound.
    static const double eps[] = {1e-7, 1.0000001e-7, 0.9999999e-7, 1e-9, 0, 1e-6};
    const double e = eps[in.u8() % 6];
    f.a[0] = 1;
    f.a[1] = 1;
    f.a[3] = 1;
    // 1 * (1 + e) - 1 * 1 leaves a determinant of about e; the offsets are kept.
    f.a[4] = 1 + e;
    if (kind == 'p' && (m & 1)) {
      static const double c22[] = {1e-7, 1e-8, 0, -1e-9, 1.0000001e-7};
      // The identity except for its last entry, which is then both the determinant and the
      // denominator at every point.
      f = {{1, 0, 0, 0, 1, 0, 0, 0, c22[in.u8() % 5]}};
    }
    store(kind, f, out, n);
    return;
  }
  if (m < 215) {
    store(kind, f, out, n);
    out[in.u8() % n] = special(in);
    return;
  }
  // A denominator that changes sign over the rectangle, or a map far away from everything.
  if (kind == 'p' && (m & 1)) {
    const double W = S.width > 1 ? S.width - 1.0 : 1.0;
    // With S.x = 0 and W = 15 the entries are -2/15 and 1, so the denominator runs from 1 at x = 0
    // through 0 at 7.5 to -1 at 15.
    f.a[6] = -2.0 / W;
    f.a[7] = 0;
    f.a[8] = 1.0 - f.a[6] * (S.x + W / 2) - 1.0;  // zero at the rectangle's middle column
  } else {
    f.a[2] += (m & 2) ? 1e6 : -1e6;
  }
  store(kind, f, out, n);
}

// Damages a quadrangle of four x, y pairs in one way. The callers scale their byte from 215 to 255
// down to 0 to 60, which spans the bands here.
static void odd_quad(Input& in, double* q, uint8_t m) {
  if (m < 15) {  // crossed: vertices 1 and 2 swapped
    std::swap(q[2], q[4]);
    std::swap(q[3], q[5]);
  } else if (m < 25) {  // the other orientation
    std::swap(q[2], q[6]);
    std::swap(q[3], q[7]);
  } else if (m < 35) {  // degenerate: a vertex repeated, or all on a line
    if (m & 1) {
      q[4] = q[2];
      q[5] = q[3];
    } else {
      // All four vertices take the first one's y, so they lie on a horizontal line.
      for (int k = 0; k < 4; ++k) q[2 * k + 1] = q[1];
    }
  } else if (m < 45) {
    q[in.u8() % 8] = special(in);
  } else if (m < 55) {
    // The shape is kept but moved 1000 to the right, well away from where it was drawn.
    for (int k = 0; k < 4; ++k) q[2 * k] += 1000;
  } else {
    for (int k = 0; k < 8; ++k) fill_lane(in, reinterpret_cast<uint8_t*>(q + k), kF64, 8);
  }
}

// With which at 0 this draws the source quadrangle; otherwise the destination one, built from
// srcQuad if given, so the source has to be drawn first for the pair to match.
void draw_quad(Input& in, char kind, int which, const Geo& g, const double* srcQuad, double* out) {
  const KvriRect S = g.hasSrc ? usable(g.src) : KvriRect{0, 0, 16, 16};
  const uint8_t m = in.u8();
  if (which == 0) {
    KvriRect r = S;
    if ((m & 1) && S.width >= 4 && S.height >= 4) {  // a part of the rectangle
      // inside() counts from 0, so the rectangle's origin is added afterwards.
      r = inside(in, S.width, S.height);
      r.x += S.x;
      r.y += S.y;
    }
    near_quad(in, r, out);
    if (m >= 215) odd_quad(in, out, static_cast<uint8_t>(3 * (m - 215) / 2));
    return;
  }
  const KvriRect D = dst_of(in, g, S);
  // Affine quadrangle pairs must agree at vertex 3: independent ones are for the other kinds.
  if (m < 200 || (kind == 'a' && m < 235)) {
    double src[8];
    if (srcQuad) std::memcpy(src, srcQuad, sizeof src);
    else corners(S, src);
    const M3 f = sane_map(in, kind == 'p' ? 'p' : 'a', S, D);
    // Mapping the source's corners through one sane map gives a pair that a map of this kind can
    // join.
    for (int k = 0; k < 4; ++k) apply(f, src[2 * k], src[2 * k + 1], &out[2 * k], &out[2 * k + 1]);
    return;
  }
  near_quad(in, D, out);
  // Kind 'a' arrives here only from 235, which scales to 30, so its quadrangles are never crossed
  // or merely reversed.
  if (m >= 215) odd_quad(in, out, static_cast<uint8_t>(3 * (m - 215) / 2));
}

// Fills a w x h map of floats with source coordinates for one axis, so x and y maps take a call
// each. Step is in bytes.
void fill_map(Input& in, uint8_t* p, int w, int h, int step, int axis, const Geo& g) {
  const KvriRect S = g.hasSrc ? usable(g.src) : KvriRect{0, 0, 16, 16};
  const double a0 = axis == 0 ? S.x : S.y;
  const int n = axis == 0 ? S.width : S.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each entry draws its own band, so ordinary, edge and special coordinates mix within a row.
      const uint8_t m = in.u8();
      float v;
      if (m < 150) v = static_cast<float>(a0 - 0.5 + n * unit(in));
      else if (m < 175) v = static_cast<float>(a0 + in.u8() % n);
      else if (m < 200) {
        // Positions about both edges of the rectangle: within a pixel, a millionth outside, and
        // half a pixel out. The whole list is built before one is picked, so each such entry uses
        // both unit() draws.
        const double e[] = {a0 - 1 + unit(in), a0 + n - 1 + unit(in), a0 - 1e-6, a0 + n - 1 + 1e-6, a0 - 0.5, a0 + n - 0.5};
        v = static_cast<float>(e[in.u8() % 6]);
      } else if (m < 215) {
        // 2147483648 is just past the largest int, and -2147483904 is the first float below the
        // smallest.
        static const float sp[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(), 1e30f, -1e30f, -0.0f,
                                   2147483648.0f, -2147483904.0f, 1e-40f};
        v = sp[in.u8() % 9];
      } else {
        v = static_cast<float>(-100.0 + 300.0 * unit(in));
      }
      // The bytes are copied because a row need not start on a float boundary, and the offset is
      // formed in 64 bits so that y * step cannot wrap.
      std::memcpy(p + int64_t(y) * step + int64_t(x) * 4, &v, 4);
    }
}

}  // namespace kvrfuzz
