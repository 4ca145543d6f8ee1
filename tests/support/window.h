// tests/support/window.h: the guarded window sweep for neighbourhood functions (filters, rank
// filters, morphology): functions that read a footprint of source pixels around their ROI and
// write the destination ROI.
//
// A WindowSource holds exactly the footprint of a W x H ROI, placed so that the first byte it
// may read follows an inaccessible page (Edge::Start) or its last byte is followed by one
// (Edge::End). With tight steps the rows follow each other with no gap, so a read before the
// first or past the last footprint byte faults; with odd steps the rows carry an odd number of
// spare bytes (16-bit samples then sit at odd addresses); fenced rows give every row a guard
// page of its own on that edge, so even a read one pixel past a middle row faults. Every byte
// of the block outside the footprint holds noise, so an output that depends on it stands out.
//
// window_sweep runs a call over widths, heights and placements into a canary-filled
// destination (an Image with spare bytes between rows, its last byte against a guard page or
// at an address offset) and compares every written sample with an oracle, every other
// destination byte with its old value, and checks that the x87 registers are free afterwards
// (the packed unit shares them on i386). The oracle sees the source only through
// WindowSource::at, which refuses samples outside the footprint, so an oracle cannot lean on
// bytes the function may not read.
#ifndef KVR_TESTS_WINDOW_H
#define KVR_TESTS_WINDOW_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kvr_types.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/same_bits.h"

namespace kvrtest {

// Footprint: the source pixels a call reads around a W x H ROI: in the ROI rows, columns
// -left .. W-1+right; the rows -top .. -1 above and H .. H-1+bottom below read columns
// -outerLeft .. W-1+outerRight (the same columns unless the mask leaves out its corners).
struct Footprint {
  int left = 0, right = 0, top = 0, bottom = 0;
  int outerLeft = -1, outerRight = -1;  // -1: as left and right

  // around: a (2rx+1) x (2ry+1) block centred on each pixel.
  static Footprint around(int rx, int ry) { return Footprint{rx, rx, ry, ry, -1, -1}; }
  // anchored: a maskW x maskH block whose anchor is (ax, ay), 0 <= ax < maskW, 0 <= ay < maskH.
  static Footprint anchored(int maskW, int maskH, int ax, int ay) {
    return Footprint{ax, maskW - 1 - ax, ay, maskH - 1 - ay, -1, -1};
  }
  // cross: the centre row reaches rx pixels to each side and the centre column ry rows up and
  // down, so the rows above and below the ROI are read in the ROI columns only.
  static Footprint cross(int rx, int ry) { return Footprint{rx, rx, ry, ry, 0, 0}; }

  int oleft() const { return outerLeft < 0 ? left : outerLeft; }
  int oright() const { return outerRight < 0 ? right : outerRight; }
  // reads: whether ROI-relative pixel (x, y) of a w x h ROI lies in the footprint.
  bool reads(int x, int y, int w, int h) const {
    if (y < -top || y > h - 1 + bottom) return false;
    if (y >= 0 && y < h) return x >= -left && x <= w - 1 + right;
    return x >= -oleft() && x <= w - 1 + oright();
  }
};

// Placement of a source: which edge of the region read abuts an inaccessible page, the spare
// bytes added to every row step (odd for odd steps), and the bytes left between the guard page
// and the region (0: flush; other values move the region's address by that much). Fenced: every
// row on its own pages, with its guard page on the chosen edge (pad and slack unused).
enum class Edge { End, Start };
struct Placement {
  Edge edge = Edge::End;
  int pad = 0;
  int slack = 0;
  bool fenced = false;
  std::string describe() const;
};

// placements: the standard set: both edges, tight steps with every slack 0..7 (every address
// offset modulo 8), odd steps flush, and fenced rows.
std::vector<Placement> placements();
// flush_placements: both edges with tight steps, flush; and fenced rows (a short sweep).
std::vector<Placement> flush_placements();

// The mapping behind a WindowSource. rows: rows of the footprint; rowBytes: bytes of its
// widest row; first and last: offsets of the first and one past the last byte read from the
// start of footprint row 0 when rows are rowBytes + pl.pad apart. Every accessible byte starts
// as noise from `seed`.
class WindowBlock {
 public:
  WindowBlock(int rows, size_t rowBytes, size_t first, size_t last, const Placement& pl, uint32_t seed);
  ~WindowBlock();
  WindowBlock(const WindowBlock&) = delete;
  WindowBlock& operator=(const WindowBlock&) = delete;
  uint8_t* row0() const { return row0_; }  // start of footprint row 0 (column -left)
  int step() const { return step_; }

 private:
  void* map_ = nullptr;
  size_t mapBytes_ = 0;
  uint8_t* row0_ = nullptr;
  int step_ = 0;
};

// WindowSource<T>: the footprint of a W x H ROI of ch samples a pixel, each footprint sample
// from fill(x, y, c) (ROI coordinates, negative outside the ROI).
template <class T> class WindowSource {
 public:
  template <class Fill>
  WindowSource(int w, int h, int ch, const Footprint& fp, const Placement& pl, Fill fill, uint32_t seed = 1)
      : w_(w), h_(h), ch_(ch), fp_(fp) {
    const bool outer = fp.top > 0 || fp.bottom > 0;
    lcols_ = outer && fp.oleft() > fp.left ? fp.oleft() : fp.left;
    const int rcols = outer && fp.oright() > fp.right ? fp.oright() : fp.right;
    px_ = size_t(ch) * sizeof(T);
    const size_t rowBytes = size_t(w + lcols_ + rcols) * px_;
    const int rows = h + fp.top + fp.bottom;
    const int firstLeft = fp.top > 0 ? fp.oleft() : fp.left;
    const int lastRight = fp.bottom > 0 ? fp.oright() : fp.right;
    const size_t tight = rowBytes + size_t(pl.pad);
    const size_t first = size_t(lcols_ - firstLeft) * px_;
    const size_t last = size_t(rows - 1) * tight + size_t(lcols_ + w + lastRight) * px_;
    block_ = std::make_unique<WindowBlock>(rows, rowBytes, first, last, pl, seed);
    for (int y = -fp.top; y < h + fp.bottom; ++y)
      for (int x = -lcols_; x < w + rcols; ++x)
        if (fp.reads(x, y, w, h))
          for (int c = 0; c < ch; ++c) {
            const T v = fill(x, y, c);
            std::memcpy(addr(x, y, c), &v, sizeof(T));
          }
  }
  // roi: ROI pixel (0, 0); step: the row step in bytes.
  const T* roi() const { return reinterpret_cast<const T*>(addr(0, 0, 0)); }
  int step() const { return block_->step(); }
  int width() const { return w_; }
  int height() const { return h_; }
  int ch() const { return ch_; }
  const Footprint& footprint() const { return fp_; }
  // at: sample c of ROI-relative pixel (x, y), which must lie in the footprint.
  T at(int x, int y, int c) const {
    if (!fp_.reads(x, y, w_, h_) || c < 0 || c >= ch_) {
      ADD_FAILURE() << "oracle asks for pixel (" << x << ", " << y << ") channel " << c << " outside the footprint";
      return T(0);
    }
    T v;
    std::memcpy(&v, addr(x, y, c), sizeof(T));
    return v;
  }

 private:
  uint8_t* addr(int x, int y, int c) const {
    return block_->row0() + ptrdiff_t(y + fp_.top) * step() + ptrdiff_t(x + lcols_) * ptrdiff_t(px_) +
           ptrdiff_t(c) * ptrdiff_t(sizeof(T));
  }
  int w_, h_, ch_;
  Footprint fp_;
  int lcols_ = 0;
  size_t px_ = 0;
  std::unique_ptr<WindowBlock> block_;
};

// x87_free: every x87 register is empty (a packed kernel that skipped the empty-state
// instruction on i386 leaves them all in use).
::testing::AssertionResult x87_free();

// Sweep: the sizes and placements window_sweep walks.
struct Sweep {
  int minWidth = 1, maxWidth = 33;
  int minHeight = 1, maxHeight = 5;
  std::vector<int> widths, heights;  // when not empty, these sizes instead of the ranges
  std::vector<Placement> places = placements();
  KvrStatus status = kvrStatusOk;  // what every call must return
  int dstUnit = 1;  // destination steps a multiple of this (families that round steps to elements)
};
inline std::vector<int> sizes_of(const std::vector<int>& list, int lo, int hi) {
  if (!list.empty()) return list;
  std::vector<int> v;
  for (int i = lo; i <= hi; ++i) v.push_back(i);
  return v;
}

// window_sweep: for every width, height and placement of `sw`, a source with footprint fp
// (samples from fill(x, y, c)) and a canary-filled destination of ch samples a pixel;
// call(pSrc, srcStep, pDst, dstStep, roi) must return sw.status, write channels below `used`
// of every ROI pixel with oracle(src, x, y, c) and nothing else (nothing at all for a failure
// status), and leave the x87 registers free. Stops at the first failure, naming the case.
template <class T, class Fill, class Call, class Oracle>
::testing::AssertionResult window_sweep(int ch, int used, const Footprint& fp, Fill fill, Call call, Oracle oracle,
                                        const Sweep& sw = Sweep{}) {
  int n = 0;
  for (int h : sizes_of(sw.heights, sw.minHeight, sw.maxHeight))
    for (int w : sizes_of(sw.widths, sw.minWidth, sw.maxWidth))
      for (const Placement& pl : sw.places) {
        ++n;
        const WindowSource<T> src(w, h, ch, fp, pl, fill, uint32_t(n));
        // Destination rows with 1 to 8 spare bytes between them (whole units of dstUnit); every
        // other case with its last byte against a guard page, the others at every address
        // offset modulo 16.
        Image<T> dst(w, h, ch, (1 + n % 8 + sw.dstUnit - 1) / sw.dstUnit * sw.dstUnit, n % 2 ? n % 16 : kAbut);
        const KvrStatus st = call(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{w, h});
        std::ostringstream at;
        at << "width " << w << " height " << h << " source " << pl.describe();
        if (st != sw.status) return ::testing::AssertionFailure() << "status " << st << " at " << at.str();
        if (::testing::AssertionResult r = x87_free(); !r) return r << " at " << at.str();
        if (st != kvrStatusOk) {
          if (::testing::AssertionResult r = dst.unchanged(); !r) return r << " at " << at.str();
          continue;
        }
        if (::testing::AssertionResult r = dst.check(used, [&](int x, int y, int c) { return oracle(src, x, y, c); }); !r)
          return r << " at " << at.str();
      }
  return ::testing::AssertionSuccess();
}

}  // namespace kvrtest

#endif  // KVR_TESTS_WINDOW_H
