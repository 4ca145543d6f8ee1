// kvri/colour/hue_lanes.h: the 8-bit HLS and HSV encoders on the lanes of x86_64 (SSE2 baseline,
// AVX2 chosen at run time), C3 and AC4 rows. HLS.cpp and HSV.cpp choose them and hold the
// argument for their bits; hue_lanes.cpp holds the rows.
#ifndef KVRI_COLOUR_HUE_LANES_H
#define KVRI_COLOUR_HUE_LANES_H

#include <cstdint>

#include "common/lanes.h"
#include "kvr_types.h"
#include "kvri.h"

#if KVR_LANES
namespace kvr::cc {

enum class HueModel { HLS, HSV };

// HueTies: the HSV hues that land on a half (see HSV.cpp) come from the x87 element, one call per
// call of the conversion and per key ((branch x 2 + (diff < 0)) x 256 + D) x 43 + (v - 1) / 2,
// with branch 0, 1, 2 for a maximum in B, G, R and v = 85 |diff| / D (odd, 1..85, on a tie).
// The key gives the samples' differences to the maximum, which is all the element's hue reads,
// so the element runs on a pixel made from the key (maximum 255) and never on the source: an
// in-place call reads nothing it has written. The lanes write q for a value q - 1/2 and list the
// pixel; the element gives q or q - 1, and a table of two bits per key holds which for the call.
struct HueTies {
  static constexpr int kKeys = 3 * 2 * 256 * 43;
  static constexpr int kChunk = 1024;  // pixels of a row one list covers
  int (*x87)(int r, int g, int b, int mx, int d);  // the x87 hue of a pixel that is not grey
  mutable uint8_t known[kKeys / 4];  // 2 bits a key: 0 unknown, 2 for q, 3 for q - 1

  // lower: 1 where the element's hue of key is q - 1, else 0.
  int lower(int key) const {
    uint8_t& cell = known[key >> 2];
    const int sh = 2 * (key & 3);
    int state = (cell >> sh) & 3;
    if (state == 0) {
      const int v = 2 * (key % 43) + 1, rest = key / 43, d = rest % 256, neg = (rest / 256) & 1, branch = rest / 512;
      const int t = d - v * d / 85;  // the difference of the sample that is neither maximum nor minimum
      // differences to the maximum of (r, g, b): the branch's sample 0, its minimum d
      const int dr = branch == 0 ? (neg ? d : t) : (branch == 1 ? (neg ? t : d) : 0);
      const int dg = branch == 0 ? (neg ? t : d) : (branch == 1 ? 0 : (neg ? d : t));
      const int db = branch == 0 ? 0 : (branch == 1 ? (neg ? d : t) : (neg ? t : d));
      const int off = branch == 0 ? 341 : (branch == 1 ? 171 : (neg ? 511 : 1));
      const int q = (off + (neg ? -v : v)) / 2;
      state = x87(255 - dr, 255 - dg, 255 - db, 255, d) == q ? 2 : 3;
      cell = uint8_t(cell | (state << sh));
    }
    return state - 2;
  }
  // resolve: the listed pixels (key << 10 | index) of a stretch whose hue bytes lie at
  // h + stride x index.
  void resolve(const int32_t* code, int n, uint8_t* h, int stride) const {
    for (int i = 0; i < n; ++i) h[stride * (code[i] & 1023)] = uint8_t(h[stride * (code[i] & 1023)] - lower(code[i] >> 10));
  }
};

// hue_rows: `height` rows of `width` pixels of stride 3 (C3) or 4 (AC4: the fourth byte is
// neither used nor written) from pSrc to pDst, steps in bytes. ties: HSV only (null for HLS).
// Run it under an sse::Scope, with the x87 word the drivers load for the element.
void hue_rows(HueModel m, const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, int width, int height, int stride,
              const HueTies* ties);

}  // namespace kvr::cc
#endif

#endif  // KVRI_COLOUR_HUE_LANES_H
