// kvri/exchange/DrawText.cpp: kvriDrawText_8u_C3R: text rendered with a core X font on an
// off-screen pixmap of the default display, read back, and its lit pixels set in the image.
//
// Every call opens its own connection and releases everything it obtained before it returns.
// Xlib's default error handler ends the process, so the call runs under a handler that records
// protocol errors of this call's own connection only (other connections keep the previous
// handler) and turns them into -61 with the image untouched.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "kvri_generate.h"
#include "kvri/frame/walk.h"

namespace kvr {
namespace {

// ---- the scoped error handler ----------------------------------------------------------------
// One Watch per call in progress, linked through the calls' own frames. The process-wide
// handler is installed while at least one call watches and the previous one put back after
// the last; errors of connections nobody watches go to that previous handler.
//
// A connection lost during a call still goes to Xlib's I/O error path, which ends the process:
// Xlib offers a per-connection exit handler that may return, but its calls (XLoadQueryFont
// among them) go on reading a reply that never came and crash, so there is no clean way back.
struct Watch {
  Display* dpy;
  bool failed;
  Watch* next;
};
std::mutex gWatchLock;
Watch* gWatches = nullptr;
XErrorHandler gPrevHandler = nullptr;

int on_x_error(Display* dpy, XErrorEvent* ev) {
  XErrorHandler prev;
  {
    std::lock_guard<std::mutex> lock(gWatchLock);
    for (Watch* w = gWatches; w; w = w->next)
      if (w->dpy == dpy) {
        w->failed = true;
        return 0;
      }
    prev = gPrevHandler;
  }
  return prev ? prev(dpy, ev) : 0;
}

void watch(Watch* w) {
  std::lock_guard<std::mutex> lock(gWatchLock);
  if (!gWatches) gPrevHandler = XSetErrorHandler(on_x_error);
  w->next = gWatches;
  gWatches = w;
}
void unwatch(Watch* w) {
  std::lock_guard<std::mutex> lock(gWatchLock);
  for (Watch** p = &gWatches; *p; p = &(*p)->next)
    if (*p == w) {
      *p = w->next;
      break;
    }
  if (!gWatches) XSetErrorHandler(gPrevHandler);
}
bool failed(Watch* w) {
  std::lock_guard<std::mutex> lock(gWatchLock);
  return w->failed;
}

// ---- the call's X objects ----------------------------------------------------------------------
// Released in this fixed order, each once, skipping what was not obtained. The watch stays
// until the connection is closed: releasing objects whose creation failed raises errors that
// arrive while the connection closes.
struct XObjects {
  Display* dpy = nullptr;
  XVisualInfo* visuals = nullptr;
  XFontStruct* font = nullptr;
  Pixmap pixmap = 0;
  void* blank = nullptr;
  XImage* back = nullptr;
  GC gc = nullptr;
  Window window = 0;
  Watch w{nullptr, false, nullptr};
  bool watching = false;

  XObjects() = default;
  XObjects(const XObjects&) = delete;
  XObjects& operator=(const XObjects&) = delete;
  ~XObjects() {
    if (visuals) XFree(visuals);
    if (font) XFreeFont(dpy, font);
    if (pixmap) XFreePixmap(dpy, pixmap);
    std::free(blank);  // the blank image is ours: its buffer goes back to the C heap alone
    if (back) XDestroyImage(back);
    if (gc) XFreeGC(dpy, gc);
    if (window) XDestroyWindow(dpy, window);
    if (dpy) XCloseDisplay(dpy);
    if (watching) unwatch(&w);
  }
  void start_watch() {
    w.dpy = dpy;
    watch(&w);
    watching = true;
  }
  // ok: no error so far; flushes and waits for the server's answers first.
  bool ok() {
    XSync(dpy, False);
    return !failed(&w);
  }
};

constexpr int kMaxSide = 32767;  // drawables and coordinates travel as 16-bit fields
constexpr int kLargestCandidate = 999;

// load_font: the font of the pattern "*helvetica-medium-r-normal-*<s>*" when its height
// (ascent + descent) is within one pixel of s; a font that loads but does not fit is freed.
XFontStruct* load_font(Display* dpy, int s) {
  char pattern[64];
  std::snprintf(pattern, sizeof pattern, "*%s*%i*", "helvetica-medium-r-normal-", s);
  XFontStruct* f = XLoadQueryFont(dpy, pattern);
  if (!f) return nullptr;
  const long h = long(f->ascent) + long(f->descent);
  if (h - s <= 1 && s - h <= 1) return f;
  XFreeFont(dpy, f);
  return nullptr;
}

// find_font: candidates from min(size, 999) down to 1, then (for sizes below 1000) from size
// up to 999; the first that fits, or null for the server's default font. Starting at 999 at
// most keeps the search to about 2000 requests whatever the size.
XFontStruct* find_font(Display* dpy, int size) {
  for (int s = size < kLargestCandidate ? size : kLargestCandidate; s >= 1; --s)
    if (XFontStruct* f = load_font(dpy, s)) return f;
  if (size < 1000)
    for (int s = size; s <= kLargestCandidate; ++s)
      if (XFontStruct* f = load_font(dpy, s)) return f;
  return nullptr;
}

KvrStatus draw_text(Kvr8u* pDst, int dstStep, KvriSize roi, KvriPoint point, const char* text, int size,
                    const Kvr8u* color) {
  if (!pDst || !text || !color) return kvrStatusNullPointer;
  if (dstStep < 1) return kvrStatusBadStep;
  if (roi.width < 1 || roi.height < 1 || size < 0) return kvrStatusBadSize;
  if (point.x > roi.width || int64_t(point.y) - size > roi.height || size == 0) return kvrStatusOk;
  if (roi.width > kMaxSide || roi.height > kMaxSide) return kvrStatusDisplayFailed;
  // An origin outside the 16-bit coordinate range would wrap and land the text elsewhere;
  // with the ROI at most 32767 pixels a side, such text would lie outside it.
  if (point.x < -kMaxSide - 1 || point.y < -kMaxSide - 1 || point.y > kMaxSide) return kvrStatusOk;
  const unsigned w = unsigned(roi.width), h = unsigned(roi.height);

  XObjects o;
  o.dpy = XOpenDisplay("");
  if (!o.dpy) return kvrStatusDisplayFailed;
  o.start_watch();
  XVisualInfo want;
  std::memset(&want, 0, sizeof want);
  want.c_class = TrueColor;
  int n = 0;
  o.visuals = XGetVisualInfo(o.dpy, VisualClassMask, &want, &n);
  if (!o.visuals) return kvrStatusDisplayFailed;
  // The first TrueColor visual that is 24 bits deep: window and pixmap are created at depth 24.
  Visual* visual = nullptr;
  for (int i = 0; i < n && !visual; ++i)
    if (o.visuals[i].depth == 24) visual = o.visuals[i].visual;
  if (!visual) return kvrStatusDisplayFailed;

  o.window = XCreateWindow(o.dpy, RootWindow(o.dpy, DefaultScreen(o.dpy)), 0, 0, w, h, 0, 24, InputOutput,
                           visual, 0, nullptr);
  o.gc = XCreateGC(o.dpy, o.window, 0, nullptr);
  o.pixmap = XCreatePixmap(o.dpy, o.window, w, h, 24);
  if (!o.gc || !o.ok()) return kvrStatusDisplayFailed;

  // A zeroed 32-bit image copied onto the pixmap, so it starts black.
  const size_t line = size_t(4) * w;
  o.blank = std::malloc(line * h);
  if (!o.blank) return kvrStatusDisplayFailed;
  std::memset(o.blank, 0, line * h);
  XImage blank;
  std::memset(&blank, 0, sizeof blank);
  blank.width = int(w);
  blank.height = int(h);
  blank.xoffset = 0;
  blank.format = ZPixmap;
  blank.data = static_cast<char*>(o.blank);
  blank.byte_order = MSBFirst;
  blank.bitmap_unit = 8;
  blank.bitmap_bit_order = MSBFirst;
  blank.bitmap_pad = 8;
  blank.depth = 24;
  blank.bytes_per_line = int(line);
  blank.bits_per_pixel = 32;
  blank.red_mask = 0xFF;
  blank.green_mask = 0xFF00;
  blank.blue_mask = 0xFF0000;
  if (!XInitImage(&blank)) return kvrStatusDisplayFailed;
  XPutImage(o.dpy, o.pixmap, o.gc, &blank, 0, 0, 0, 0, w, h);
  XSetForeground(o.dpy, o.gc, 0xFFFFFF);
  XSetBackground(o.dpy, o.gc, 0);
  if (!o.ok()) return kvrStatusDisplayFailed;

  o.font = find_font(o.dpy, size);
  if (o.font) XSetFont(o.dpy, o.gc, o.font->fid);
  const size_t len = std::strlen(text);
  XDrawString(o.dpy, o.pixmap, o.gc, point.x, point.y, text, len > size_t(INT_MAX) ? INT_MAX : int(len));
  o.back = XGetImage(o.dpy, o.pixmap, 0, 0, w, h, 0xFFFFFF, ZPixmap);
  if (!o.back || !o.ok()) return kvrStatusDisplayFailed;

  // The image read back is walked through its own line length and pixel size; byte 1 of a
  // pixel must lie inside it.
  const XImage& b = *o.back;
  const int bpp = b.bits_per_pixel;
  if (b.width < int(w) || b.height < int(h) || bpp < 16 || bpp % 8 != 0 || !b.data ||
      int64_t(b.bytes_per_line) < int64_t(w) * (bpp / 8))
    return kvrStatusDisplayFailed;
  const Kvr8u c0 = color[0], c1 = color[1], c2 = color[2];
  for (unsigned y = 0; y < h; ++y) {
    const unsigned char* src = reinterpret_cast<const unsigned char*>(b.data) + size_t(y) * size_t(b.bytes_per_line);
    Kvr8u* dst = byte_offset(pDst, ptrdiff_t(y) * dstStep);
    for (unsigned x = 0; x < w; ++x)
      if (src[size_t(x) * size_t(bpp / 8) + 1]) {
        dst[3 * size_t(x)] = c0;
        dst[3 * size_t(x) + 1] = c1;
        dst[3 * size_t(x) + 2] = c2;
      }
  }
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

extern "C" KvrStatus kvriDrawText_8u_C3R(Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriPoint point, const char* text,
                                         int size, const Kvr8u color[3]) {
  return kvr::draw_text(pDst, dstStep, roiSize, point, text, size, color);
}
