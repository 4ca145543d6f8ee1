// fuzz/hand/draw_text.cpp: the hand row of text drawing: on the X server given with --display,
// else it returns at once.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

const char* g_display = nullptr;

// Text on a drawn image: nulls, bad steps and sizes refused with the image untouched; on success
// only the region's samples may change (the row padding keeps its bytes).
void draw_text(const char* fn, Input& in) {
  if (!g_display) return;  // no X server given to the driver
  const int w = draw_dim(in, false), h = draw_dim(in, false);
  HImg<Kvr8u> img(in, w, h, 3);
  const KvriPoint pt{static_cast<int>(in.u8() % 90) - 10, static_cast<int>(in.u8() % 90) - 10};
  const uint8_t sm = in.u8();
  const int size = sm < 220 ? sm % 40 : (sm & 1 ? -1 : INT_MAX);
  char text[24];
  const int n = in.u8() % 20;
  for (int k = 0; k < n; ++k) text[k] = static_cast<char>(in.u8() < 230 ? 32 + in.u8() % 95 : 1 + in.u8() % 255);
  text[n] = 0;
  HBuf<Kvr8u> color(in, 3);
  const uint8_t m = in.u8();
  const int nullAt = m < 15 ? m % 3 : -1;
  const std::string args = fmt("region %lld x %lld step %lld size %lld", w, h, img.step, size) +
                           fmt(" point %lld,%lld null %lld", pt.x, pt.y, nullAt);
  int st;
  {
    CallGuard g(in);
    st = kvriDrawText_8u_C3R(nullAt == 0 ? nullptr : img.p, img.step, KvriSize{w, h}, pt, nullAt == 1 ? nullptr : text,
                             size, nullAt == 2 ? nullptr : color.p());
    g.check(fn, args);
  }
  expect_status(fn, "0 -8 -14 -6 -61", st, args);
  const int expect = nullAt >= 0 || !img.p ? kvrStatusNullPointer : img.step < 1 ? kvrStatusBadStep
                     : w < 1 || h < 1 || size < 0 ? kvrStatusBadSize : 0;
  // The server the driver is given has a 24-bit TrueColor screen: -61 would be a fault.
  if (st != expect) fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (!color.same()) fail(fn, "wrote its colour", args);
  if (st < 0 && !img.same()) fail(fn, "wrote its image and returned an error", args);
  if (st == 0 && img.p && img.step >= 3 * w)
    for (int y = 0; y + 1 < h; ++y) {
      const size_t at = size_t(reinterpret_cast<uint8_t*>(img.p) - img.b->data()) + size_t(y) * size_t(img.step);
      if (std::memcmp(img.b->data() + at + 3 * w, img.before.data() + at + 3 * w, size_t(img.step - 3 * w)) != 0)
        fail(fn, "wrote the padding after a row", args);
    }
}

const HandRows kRows{
    H(kvriDrawText_8u_C3R, draw_text(fn, in)),
};

}  // namespace

void set_display(const char* name) { g_display = name; }
const char* display() { return g_display; }

}  // namespace kvrfuzz
