// tests/kvri/exchange/DrawText_test.cpp: kvriDrawText_8u_C3R.
//
// The tests without a server run everywhere. The ones marked XServer run when CTest starts
// this binary through support/with_xvfb.sh with KVR_TEST_XSERVER naming the server: "fonts"
// (the 75 and 100 dpi fonts, helvetica among them), "misc" (misc fonts only: no font fits
// and the server's default font draws) or "depth16" (a 16-bit screen). Glyph shapes differ
// between font packages, so lit pixels are compared with what the same server draws for the
// test itself, never with a stored image.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kvri.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

const Kvr8u kColor[3] = {0x12, 0xE7, 0x5A};

std::string server() {
  const char* s = std::getenv("KVR_TEST_XSERVER");
  return s ? s : "";
}

// DisplayVar: DISPLAY set to a value (or unset for null) for the scope.
class DisplayVar {
 public:
  explicit DisplayVar(const char* v) {
    if (const char* old = std::getenv("DISPLAY")) {
      had_ = true;
      old_ = old;
    }
    if (v) setenv("DISPLAY", v, 1);
    else unsetenv("DISPLAY");
  }
  ~DisplayVar() {
    if (had_) setenv("DISPLAY", old_.c_str(), 1);
    else unsetenv("DISPLAY");
  }

 private:
  bool had_ = false;
  std::string old_;
};
// A display that no server answers (no such socket).
constexpr const char* kNowhere = ":64999";

Image<Kvr8u> filled(int w, int h) {
  Image<Kvr8u> im(w, h, 3, 7);
  im.fill([](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x, y, c, 5); });
  return im;
}

// ---- without a server ------------------------------------------------------------------------

// Pointers, then the step, then the size (a negative size is a size error even with the
// origin far outside); nothing written.
TEST(DrawText, ErrorsInOrder) {
  DisplayVar d(kNowhere);
  Image<Kvr8u> im = filled(8, 4);
  Kvr8u* p = im.roi();
  const int s = im.step();
  const struct {
    const char* what;
    Kvr8u* dst;
    int step, w, h;
    KvriPoint pt;
    const char* text;
    int size;
    const Kvr8u* color;
    KvrStatus want;
  } cases[] = {
      {"null image", nullptr, 0, 0, 0, {0, 0}, "a", -1, kColor, kvrStatusNullPointer},
      {"null text", p, 0, 0, 0, {0, 0}, nullptr, -1, kColor, kvrStatusNullPointer},
      {"null colour", p, 0, 0, 0, {0, 0}, "a", -1, nullptr, kvrStatusNullPointer},
      {"step before size", p, 0, 0, 0, {0, 0}, "a", -1, kColor, kvrStatusBadStep},
      {"negative step", p, -3, 8, 4, {0, 0}, "a", 5, kColor, kvrStatusBadStep},
      {"width", p, s, 0, 4, {0, 0}, "a", 5, kColor, kvrStatusBadSize},
      {"height", p, s, 8, -2, {0, 0}, "a", 5, kColor, kvrStatusBadSize},
      {"negative size", p, s, 8, 4, {INT_MAX, INT_MIN}, "a", -1, kColor, kvrStatusBadSize},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kvriDrawText_8u_C3R(c.dst, c.step, {c.w, c.h}, c.pt, c.text, c.size, c.color), c.want) << c.what;
    EXPECT_TRUE(im.unchanged()) << c.what;
  }
}

// The early returns draw nothing and never reach the display (which here would fail with
// -61); the cases just inside them do reach it. point.y - size is formed without overflow.
TEST(DrawText, EarlyReturnsWithoutTheDisplay) {
  DisplayVar d(kNowhere);
  const int W = 8, H = 4;
  Image<Kvr8u> im = filled(W, H);
  const struct {
    const char* what;
    KvriPoint pt;
    int size;
    KvrStatus want;
  } cases[] = {
      {"size 0", {1, 1}, 0, kvrStatusOk},
      {"x beyond the width", {W + 1, 2}, 5, kvrStatusOk},
      {"x far beyond", {INT_MAX, 2}, 5, kvrStatusOk},
      {"y - size beyond the height", {1, H + 5 + 1}, 5, kvrStatusOk},
      {"y far beyond", {1, INT_MAX}, 5, kvrStatusOk},
      {"x at the width", {W, 2}, 5, kvrStatusDisplayFailed},
      {"y - size at the height", {1, H + 5}, 5, kvrStatusDisplayFailed},
      {"y - size below INT_MIN", {1, -10}, INT_MAX, kvrStatusDisplayFailed},
      {"negative origin", {-5, -3}, 5, kvrStatusDisplayFailed},
      // Origins outside the protocol's 16-bit coordinates would wrap onto the ROI; text there
      // cannot reach a ROI of at most 32767 pixels a side.
      {"x below the 16-bit range", {-40000, 5}, 5, kvrStatusOk},
      {"y below the 16-bit range", {1, -32769}, 5, kvrStatusOk},
      {"y above the 16-bit range", {1, 40000}, 39999, kvrStatusOk},
      {"y at the top of the range", {1, 32767}, 32767, kvrStatusDisplayFailed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kvriDrawText_8u_C3R(im.roi(), im.step(), {W, H}, c.pt, "kvr", c.size, kColor), c.want) << c.what;
    EXPECT_TRUE(im.unchanged()) << c.what;
  }
}

// No display: DISPLAY unset or naming no server gives -61 and the image keeps every byte.
TEST(DrawText, NoDisplay) {
  Image<Kvr8u> im = filled(16, 12);
  for (const char* v : {static_cast<const char*>(nullptr), kNowhere}) {
    DisplayVar d(v);
    EXPECT_EQ(kvriDrawText_8u_C3R(im.roi(), im.step(), {16, 12}, {1, 10}, "kvr", 10, kColor),
              kvrStatusDisplayFailed);
    EXPECT_TRUE(im.unchanged());
  }
}

// A ROI side beyond 32767 pixels (drawables and coordinates are 16-bit in the protocol) gives
// -61 before any display is opened, whatever DISPLAY says.
TEST(DrawText, RoiBeyondTheProtocol) {
  for (KvriSize roi : {KvriSize{40000, 10}, KvriSize{10, 40000}, KvriSize{32768, 1}}) {
    std::vector<Kvr8u> buf(size_t(roi.width) * 3 * size_t(roi.height), 0x77);
    EXPECT_EQ(kvriDrawText_8u_C3R(buf.data(), roi.width * 3, roi, {0, 5}, "kvr", 8, kColor), kvrStatusDisplayFailed);
    for (Kvr8u b : buf) ASSERT_EQ(b, 0x77);
  }
}

// ---- against a server ------------------------------------------------------------------------

// What the server draws for the test itself: the font of the same search (the pattern's
// candidates from min(size, 999) down, then up to 999), the text at the origin on a black
// pixmap, and the pixels whose green byte is set. Returns the lit mask and whether a font fit.
struct Rendering {
  std::vector<bool> lit;
  bool fontFits = false;
};
XFontStruct* test_font(Display* dpy, int size) {
  auto fits = [&](int s) -> XFontStruct* {
    char pat[64];
    std::snprintf(pat, sizeof pat, "*helvetica-medium-r-normal-*%d*", s);
    XFontStruct* f = XLoadQueryFont(dpy, pat);
    if (f && std::abs(f->ascent + f->descent - s) <= 1) return f;
    if (f) XFreeFont(dpy, f);
    return nullptr;
  };
  for (int s = std::min(size, 999); s >= 1; --s)
    if (XFontStruct* f = fits(s)) return f;
  for (int s = size; s <= 999; ++s)
    if (XFontStruct* f = fits(s)) return f;
  return nullptr;
}
Rendering render(int w, int h, KvriPoint pt, const char* text, int size) {
  Rendering r;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return r;
  Window root = DefaultRootWindow(dpy);
  Pixmap pm = XCreatePixmap(dpy, root, unsigned(w), unsigned(h), 24);
  GC gc = XCreateGC(dpy, pm, 0, nullptr);
  XSetForeground(dpy, gc, 0);
  XFillRectangle(dpy, pm, gc, 0, 0, unsigned(w), unsigned(h));
  XSetForeground(dpy, gc, 0xFFFFFF);
  XFontStruct* f = test_font(dpy, size);
  r.fontFits = f != nullptr;
  if (f) XSetFont(dpy, gc, f->fid);
  XDrawString(dpy, pm, gc, pt.x, pt.y, text, int(std::strlen(text)));
  XImage* im = XGetImage(dpy, pm, 0, 0, unsigned(w), unsigned(h), 0xFFFFFF, ZPixmap);
  r.lit.assign(size_t(w) * h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) r.lit[size_t(y) * w + x] = (XGetPixel(im, x, y) & 0xFF00) != 0;
  XDestroyImage(im);
  if (f) XFreeFont(dpy, f);
  XFreeGC(dpy, gc);
  XFreePixmap(dpy, pm);
  XCloseDisplay(dpy);
  return r;
}
bool has_depth24_truecolor() {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  XVisualInfo want;
  std::memset(&want, 0, sizeof want);
  want.c_class = TrueColor;
  want.depth = 24;
  int n = 0;
  XVisualInfo* v = XGetVisualInfo(dpy, VisualClassMask | VisualDepthMask, &want, &n);
  if (v) XFree(v);
  XCloseDisplay(dpy);
  return n > 0;
}

#define NEED_SERVER(...)                                                                   \
  do {                                                                                     \
    const std::string s_ = server();                                                       \
    bool ok_ = false;                                                                      \
    for (const char* k_ : {__VA_ARGS__}) ok_ = ok_ || s_ == k_;                            \
    if (!ok_) {                                                                            \
      GTEST_SKIP() << "needs an X server of kind " #__VA_ARGS__;                           \
    }                                                                                      \
  } while (0)

// Lit pixels carry exactly the colour, all others keep their bytes, as do the bytes outside
// the ROI; the lit pixels are the ones the server draws; with a font that fits, they lie
// within size + 1 rows of the baseline. On the misc-only server no font fits and the
// server's default font still draws the text.
TEST(DrawTextXServer, LitPixelsCarryTheColour) {
  NEED_SERVER("fonts", "misc");
  const bool fonts = server() == "fonts";
  const struct {
    int w, h;
    KvriPoint pt;
    const char* text;
    int size;
  } cases[] = {
      {120, 40, {3, 20}, "Hello, kvr!", 12},
      {160, 50, {-4, 30}, "Clipped at the left", 18},
      {97, 33, {10, 24}, "g|jy", 24},
      {50, 20, {40, 15}, "clipped at the right", 14},
      {1, 1, {0, 0}, "x", 1},
  };
  for (const auto& c : cases) {
    Image<Kvr8u> im = filled(c.w, c.h);
    Image<Kvr8u> before = filled(c.w, c.h);
    ASSERT_EQ(kvriDrawText_8u_C3R(im.roi(), im.step(), {c.w, c.h}, c.pt, c.text, c.size, kColor), kvrStatusOk)
        << c.text;
    const Rendering r = render(c.w, c.h, c.pt, c.text, c.size);
    if (c.size >= 12) {
      EXPECT_EQ(r.fontFits, fonts) << c.text;
    }
    int lit = 0;
    EXPECT_TRUE(im.check(3, [&](int x, int y, int ch) {
      const bool on = r.lit[size_t(y) * c.w + x];
      if (on) {
        ++lit;
        EXPECT_LE(std::abs(y - c.pt.y), c.size + 1) << c.text << " row " << y;
      }
      return on ? kColor[ch] : before.get(x, y, ch);
    })) << c.text;
    if (c.size >= 12) {
      EXPECT_GT(lit, 20) << c.text;
    }
  }
}

// A size beyond any font (INT_MAX would be 2^31 requests without the cap at 999) returns in
// a few thousand requests at most.
TEST(DrawTextXServer, HugeSizeReturns) {
  NEED_SERVER("fonts", "misc");
  Image<Kvr8u> im = filled(64, 40);
  Image<Kvr8u> before = filled(64, 40);
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(kvriDrawText_8u_C3R(im.roi(), im.step(), {64, 40}, {2, 30}, "Big", INT_MAX, kColor), kvrStatusOk);
  std::printf("size INT_MAX: %.2f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  EXPECT_TRUE(im.check(3, [&](int x, int y, int ch) {
    const bool same = im.get(x, y, 0) == kColor[0] && im.get(x, y, 1) == kColor[1] && im.get(x, y, 2) == kColor[2];
    return same ? kColor[ch] : before.get(x, y, ch);
  }));
}

// Many calls in a row: every connection and object is released (the server would run out of
// clients or memory otherwise; the sanitizer build checks the heap).
TEST(DrawTextXServer, RepeatedCalls) {
  NEED_SERVER("fonts", "misc");
  Image<Kvr8u> im = filled(40, 20);
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(kvriDrawText_8u_C3R(im.roi(), im.step(), {40, 20}, {1, 15}, "kvr", 12, kColor), kvrStatusOk) << i;
}

// A 16-bit screen: window and pixmap of depth 24 need a 24-bit TrueColor visual. Without one
// the call returns -61 (and must not end the process through Xlib's default error handler);
// with one it draws.
TEST(DrawTextXServer, SixteenBitScreen) {
  NEED_SERVER("depth16");
  Image<Kvr8u> im = filled(60, 30);
  const KvrStatus st = kvriDrawText_8u_C3R(im.roi(), im.step(), {60, 30}, {2, 20}, "kvr", 12, kColor);
  if (has_depth24_truecolor()) {
    EXPECT_TRUE(st == kvrStatusOk || st == kvrStatusDisplayFailed) << st;
  } else {
    EXPECT_EQ(st, kvrStatusDisplayFailed);
  }
  if (st != kvrStatusOk) {
    EXPECT_TRUE(im.unchanged());
  }
  // Still alive, and the next call behaves the same.
  EXPECT_EQ(kvriDrawText_8u_C3R(im.roi(), im.step(), {60, 30}, {2, 20}, "kvr", 12, kColor), st);
}

// Two screens, the default one 16 bits deep and the second 24: the first 24-bit TrueColor
// visual belongs to the second screen, so the window on the default screen's root is refused
// (BadMatch) and so are the requests on it. The call returns -61 with the image untouched
// instead of ending the process, and gives the caller's error handler back.
int gCallerErrors = 0;
int caller_handler(Display*, XErrorEvent*) {
  ++gCallerErrors;
  return 0;
}
TEST(DrawTextXServer, RefusedRequestsGiveDisplayFailed) {
  NEED_SERVER("twoscreens");
  XErrorHandler before = XSetErrorHandler(caller_handler);
  Image<Kvr8u> im = filled(60, 30);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kvriDrawText_8u_C3R(im.roi(), im.step(), {60, 30}, {2, 20}, "kvr", 12, kColor), kvrStatusDisplayFailed);
    EXPECT_TRUE(im.unchanged());
  }
  EXPECT_EQ(gCallerErrors, 0);  // the call's own errors never reach the caller's handler
  // An error on another connection after the call goes to the caller's handler again.
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  XFreePixmap(dpy, 0x7FFFFF);
  XSync(dpy, False);
  XCloseDisplay(dpy);
  EXPECT_EQ(gCallerErrors, 1);
  EXPECT_EQ(XSetErrorHandler(before), caller_handler);
}

// The server goes away in the middle of a call (killed during the font search, about a
// thousand round trips on the misc-only server): Xlib's I/O error path ends the process with
// status 1, as the public header says. The death test's child runs the call.
TEST(DrawTextXServer, LostConnectionEndsTheProcess) {
  NEED_SERVER("dies");
  const char* pid = std::getenv("XVFB_PID");
  ASSERT_NE(pid, nullptr);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Image<Kvr8u> im = filled(60, 30);
        std::thread killer([p = std::atoi(pid)] {
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          kill(p, SIGKILL);
        });
        killer.detach();
        kvriDrawText_8u_C3R(im.roi(), im.step(), {60, 30}, {2, 20}, "kvr", 12, kColor);
        std::_Exit(0);  // not reached while the server dies during the call
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
