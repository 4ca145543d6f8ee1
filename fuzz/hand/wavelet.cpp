// fuzz/hand/wavelet.cpp: hand rows of the one-level wavelet transform: records and both
// directions.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// Taps of a drawn length (2..8, at times too short) and anchor (inside, at times outside).
struct Taps {
  // Kept as drawn, even when invalid, so that init is handed the bad values and its refusal can be
  // checked. len may be -1, 0 or 1.
  int len, anchor;
  std::unique_ptr<HBuf<Kvr32f>> t;
  explicit Taps(Input& in) {
    const uint8_t m = in.u8();
    // Bytes below 232 give 2 to 8 taps. Above that an odd byte gives 1, and an even one gives 0 or
    // -1 by bit 1: 233 gives 1, 234 gives 0 and 236 gives -1.
    len = m < 232 ? 2 + m % 7 : (m & 1 ? 1 : m & 2 ? 0 : -1);
    const uint8_t a = in.u8();
    // The test of len comes first because the remainder needs a positive divisor. The outside
    // anchors are len, one past the last tap, and -1.
    anchor = len > 0 && a < 232 ? a % len : (a & 1 ? len : -1);
    t = std::make_unique<HBuf<Kvr32f>>(in, len > 0 ? size_t(len) : 0);
    // Most draws replace the contents with multiples of 1/64 from -2 to just under 2; the byte
    // 0x40 becomes 1.0. The rest keep what HBuf put there.
    if (in.u8() < 200)
      for (int k = 0; k < len; ++k) t->p()[k] = static_cast<float>(static_cast<int8_t>(in.u8())) / 64.0f;
    // The taps were rewritten after the buffer was built, so the copy that same() compares against
    // is taken again. Without this, the later check would blame init for these writes.
    t->before.assign(t->b->data(), t->b->data() + t->b->size());
  }
};

// A record made from two drawn filters: the checks of its init, size query and release.
template <class Rec, class Init, class Free, class Size> struct WtRec {
  Rec* s = nullptr;
  // Work-buffer size in bytes, and the margins in pixels that a transform's input needs: reachLeft
  // at the left and top, reachRight at the right and bottom.
  int bufBytes = 0, reachLeft = 0, reachRight = 0;
  Free* freef;
  // With validOnly the caller wants a usable record, so bad filters are redrawn and no null is
  // passed. Without it, bad lengths, anchors and nulls go to init and the returned status is
  // compared with the one worked out here.
  WtRec(const char* fn, Input& in, Init* init, Free* f, Size* size, bool inverse, bool validOnly) : freef(f) {
    Taps a(in), b(in);
    // Both filters are drawn again if either is bad, at most 8 times so that the loop ends on any
    // input. They can still be bad afterwards; init then refuses them, s stays null and the
    // transform row returns early.
    for (int tries = 0; validOnly && tries < 8 && (a.len < 2 || b.len < 2 || a.anchor < 0 || a.anchor >= a.len || b.anchor < 0 || b.anchor >= b.len); ++tries) {
      a = Taps(in);
      b = Taps(in);
    }
    // The fixed 255 uses up no input byte and leaves nullAt at -1.
    const uint8_t m = validOnly ? 255 : in.u8();
    const int nullAt = m < 12 ? m % 3 : -1;  // 0 ppSpec, 1 first taps, 2 second taps
    Rec* got = reinterpret_cast<Rec*>(uintptr_t(0x10));
    const std::string args = fmt("taps %lld anchor %lld, taps %lld anchor %lld", a.len, a.anchor, b.len, b.anchor);
    int st;
    {
      CallGuard g(in);
      st = init(nullAt == 0 ? nullptr : &got, nullAt == 1 ? nullptr : a.t->p(), a.len, a.anchor,
                nullAt == 2 ? nullptr : b.t->p(), b.len, b.anchor);
      g.check(fn, args);
    }
    expect_status(fn, "0 -8 -6 -34 -9", st, args);
    const bool badLen = a.len < 2 || b.len < 2;
    const bool badAnchor = a.anchor < 0 || a.anchor >= a.len || b.anchor < 0 || b.anchor >= b.len;
    // The order of precedence is null pointer, then length, then anchor. A filter with len = 1 and
    // anchor = 1 breaks both later rules and must report the bad size.
    const int expect = nullAt >= 0 ? kvrStatusNullPointer : badLen ? kvrStatusBadSize : badAnchor ? -34 : 0;
    // Running out of memory is accepted only where success was expected; it does not excuse a
    // missed argument error.
    if (st != expect && !(expect == 0 && st == kvrStatusOutOfMemory))
      fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
    if (!a.t->same() || !b.t->same()) fail(fn, "wrote its taps", args);
    // After an error the pointer must be untouched or null. When nullAt is 0 the address of got
    // was never passed, so there is nothing to judge.
    if (st != 0 && got != reinterpret_cast<Rec*>(uintptr_t(0x10)) && got != nullptr && nullAt != 0)
      fail(fn, "stored a record and returned an error", args);
    if (st != 0) return;
    s = got;
    int bytes = -1;
    if (size(s, &bytes) != 0 || bytes < 0) fail(fn, "buffer size query failed", args);
    // Either null argument must be refused on its own; the record and bytes are valid in the
    // opposite call.
    if (size(s, nullptr) != kvrStatusNullPointer || size(nullptr, &bytes) != kvrStatusNullPointer)
      fail(fn, "buffer size query took a null pointer", args);
    bufBytes = bytes;
    // The pixels the filters reach around the region (forward: in source pixels; inverse: in
    // band pixels, the larger of the two filters on each side).
    for (const Taps* t : {&a, &b}) {
      // For 8 taps with anchor 3 the forward reach is 8 - 3 - 1 = 4 on the left and 3 - 1 = 2 on
      // the right. The inverse halves its reach because a band has half the image's resolution: (8
      // - 3 - 1) / 2 = 2 and (3 + 1) / 2 = 2.
      const int l = inverse ? (t->len - t->anchor - 1) / 2 : t->len - t->anchor - 1;
      const int r = inverse ? (t->anchor + 1) / 2 : t->anchor - 1;
      // The maximum also keeps the reach from going negative: anchor 0 gives a forward right reach
      // of -1, and the starting value 0 wins.
      reachLeft = std::max(reachLeft, l);
      reachRight = std::max(reachRight, r);
    }
  }
  ~WtRec() {
    if (s && freef(s) != 0) fail("wavelet record", "releasing a record it made failed", "");
  }
};

// Draws filters with validOnly false, so this is where the argument errors of init are exercised;
// transforms ask for valid ones.
template <class Rec, class Init, class Free, class Size>
void wt_record(const char* fn, Input& in, Init* init, Free* freef, Size* size, bool inverse) {
  WtRec<Rec, Init, Free, Size> rec(fn, in, init, freef, size, inverse, false);
  if (freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", "");
}

// An image of w x h pixels of ch floats with `margin` pixels around it on each side (left/top,
// right/bottom), whole-float steps (sometimes below 1), placed against a guard page.
struct WtImg {
  std::unique_ptr<HBuf<Kvr8u>> b;
  // Points at the first pixel of the region, past the top and left margins, not at the start of
  // the allocation.
  Kvr32f* p = nullptr;
  int step = 0;
  WtImg(Input& in, int w, int h, int ch, int ml, int mr) {
    // Bytes in one row including both side margins; the 4 is the size of a float.
    const int64_t row = int64_t(ml + w + mr) * ch * 4;
    const uint8_t m = in.u8();
    step = m < 236 ? int(row + (m % 4) * 4) : (m & 1 ? 0 : -int(row));
    const int64_t rows = int64_t(ml) + h + mr;
    // The layout uses the larger of step and row, so an image with a step of 0 or below still has
    // full rows and a pointer inside its memory, while the bad step is what the call receives.
    const int64_t alloc = std::max<int64_t>(step, row);
    // The last row carries no padding. With w = h = 2, one channel, margins of 1 and a step of 16
    // there are 4 rows of 16 bytes, 64 in total, and the region starts at byte 16 + 4 = 20. A
    // region without pixels gets an empty buffer.
    const size_t bytes = w < 1 || h < 1 ? 0 : size_t((rows - 1) * alloc + row);
    b = std::make_unique<HBuf<Kvr8u>>(in, bytes);
    if (bytes) {
      for (size_t k = 0; k + 4 <= bytes; k += 4) fill_lane(in, b->p() + k, kF32, 4);
      // The snapshot is renewed after the fill, so that same() detects writes by the transform and
      // not these.
      b->before.assign(b->b->data(), b->b->data() + bytes);
      p = reinterpret_cast<Kvr32f*>(b->p() + ml * alloc + int64_t(ml) * ch * 4);
    } else {
      p = reinterpret_cast<Kvr32f*>(b->p());
    }
  }
};

// A transform on a record of drawn filters: the source with the pixels the filters reach, the
// destination exactly the region, a work buffer of the reported size; nulls, a record of another
// kind, sizes and steps below 1 refused with nothing written.
template <class Rec, class Other, class Init, class Free, class Size, class OInit, class OFree, class Use>
void wt_transform(const char* fn, Input& in, Init* init, Free* freef, Size* size, OInit* oinit, OFree* ofree,
                  Use* use, bool inverse, int ch) {
  WtRec<Rec, Init, Free, Size> rec(fn, in, init, freef, size, inverse, true);
  // Null here means the filters were still invalid after the redraws, or init failed for another
  // reason.
  if (!rec.s) return;
  const uint8_t dm = in.u8();
  // w and h count band pixels, 1 to 12, with 0 or -1 for the refused sizes. The full image is
  // twice as large both ways.
  const int w = dm < 240 ? 1 + dm % 12 : (dm & 1 ? 0 : -1);
  const uint8_t hm = in.u8();
  const int h = hm < 240 ? 1 + hm % 12 : (hm & 1 ? 0 : -1);
  const int ml = rec.reachLeft, mr = rec.reachRight;
  std::unique_ptr<WtImg> img[5];  // forward: 0 the source, 1..4 the bands; inverse: 0..3 the bands, 4 the image
  for (int k = 0; k < 5; ++k) {
    const bool whole = inverse ? k == 4 : k == 0;
    const bool withReach = inverse ? k < 4 : k == 0;
    // Inputs get the margins the filters read and outputs get none, so an output's allocation ends
    // with its region. With w = 3 and h = 2, the forward source is 6 x 4 plus margins and each
    // band is exactly 3 x 2.
    img[k] = std::make_unique<WtImg>(in, whole ? 2 * w : w, whole ? 2 * h : h, ch, withReach ? ml : 0, withReach ? mr : 0);
  }
  HBuf<Kvr8u> work(in, size_t(rec.bufBytes));
  const uint8_t m = in.u8();
  // Ranges of m keep the cases apart: 0 to 27 clears one pointer, 28 to 33 substitutes a record of
  // another kind, and higher values pass proper arguments. A null and a foreign record therefore
  // never occur together.
  const int nullAt = m < 28 ? m % 7 : -1;  // 0..4 an image, 5 the record, 6 the buffer
  Other* other = nullptr;
  if (m >= 28 && m < 34) {
    // A record of another kind, made from two valid filters.
    const Kvr32f taps[2] = {0.5f, 0.5f};
    if (oinit(&other, taps, 2, 1, taps, 2, 1) != 0) fail(fn, "init-alloc of the other kind failed", "");
  }
  // The cast hides the type mismatch from the compiler so that the transform has to detect it at
  // run time.
  const Rec* chosen = other ? reinterpret_cast<const Rec*>(other) : nullAt == 5 ? nullptr : rec.s;
  Kvr32f* ptr[5];
  for (int k = 0; k < 5; ++k) ptr[k] = nullAt == k ? nullptr : img[k]->p;
  Kvr8u* wb = nullAt == 6 ? nullptr : work.p();
  std::string args = fmt("region %lld x %lld reach %lld/%lld", w, h, ml, mr) + fmt(" null %lld other %lld steps", nullAt, other != nullptr);
  for (int k = 0; k < 5; ++k) args += fmt(" %lld", img[k]->step);
  int st;
  {
    CallGuard g(in);
    // The inverse takes the region size after the four bands and before its destination, the
    // forward after all five images. The images themselves keep the same order in both calls.
    if constexpr (std::is_invocable_v<Use*, const Kvr32f*, int, const Kvr32f*, int, const Kvr32f*, int, const Kvr32f*, int,
                                      KvriSize, Kvr32f*, int, const Rec*, Kvr8u*>)
      st = use(ptr[0], img[0]->step, ptr[1], img[1]->step, ptr[2], img[2]->step, ptr[3], img[3]->step, KvriSize{w, h},
               ptr[4], img[4]->step, chosen, wb);
    else
      st = use(ptr[0], img[0]->step, ptr[1], img[1]->step, ptr[2], img[2]->step, ptr[3], img[3]->step, ptr[4],
               img[4]->step, KvriSize{w, h}, chosen, wb);
    g.check(fn, args);
  }
  // The foreign record is released by its own free function after the call. A failure would mean
  // the transform had disturbed or released a record it should have refused.
  if (other && ofree(other) != 0) fail(fn, "the record of the other kind was released", args);
  expect_status(fn, "0 -8 -17 -6 -14", st, args);
  bool badStep = false;
  for (int k = 0; k < 5; ++k) badStep |= img[k]->step < 1;
  if (nullAt >= 0 && st != kvrStatusNullPointer && !(other && st == kvrStatusSpecMismatch))
    fail(fn, fmt("status %lld for a null pointer", st), args);
  if (nullAt < 0 && other && st != kvrStatusSpecMismatch) fail(fn, fmt("status %lld for a record of another kind", st), args);
  // Size outranks step. The order matters because an empty region can itself produce a step of 0,
  // and such a call must still report the bad size.
  const int expect = w < 1 || h < 1 ? kvrStatusBadSize : badStep ? kvrStatusBadStep : 0;
  if (nullAt < 0 && !other && st != expect) fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  // The forward writes images 1 to 4 and the inverse writes image 4 alone; the rest are sources.
  const int firstDst = inverse ? 4 : 1, lastDst = 4;
  for (int k = 0; k < 5; ++k) {
    const bool isDst = k >= firstDst && k <= lastDst;
    // Sources are compared on any status, destinations only after an error, when they must be
    // untouched.
    if (!isDst && !img[k]->b->same()) fail(fn, fmt("wrote its source %lld", k), args);
    if (isDst && st < 0 && !img[k]->b->same()) fail(fn, "wrote its destination and returned an error", args);
  }
}

// WTF makes the init, free and size rows of one direction for one and three channels, all running
// wt_record under their own names. WTT pairs each channel count with the other as the foreign
// record: a C1 transform is offered a C3 record of the same direction, and the reverse. The inv
// argument must match the direction, since it sets both the reach formula and which images are
// outputs.
const HandRows kRows{
#define WTR(name, Rec, Init, Free, Size, inv) H(name, (wt_record<Rec>(fn, in, Init, Free, Size, inv)))
#define WTF(K, inv) WTR(kvriWT##K##InitAlloc_32f_C1R, WT##K##Spec_32f_C1R, kvriWT##K##InitAlloc_32f_C1R, kvriWT##K##Free_32f_C1R, kvriWT##K##GetBufSize_C1R, inv), \
    WTR(kvriWT##K##InitAlloc_32f_C3R, WT##K##Spec_32f_C3R, kvriWT##K##InitAlloc_32f_C3R, kvriWT##K##Free_32f_C3R, kvriWT##K##GetBufSize_C3R, inv), \
    WTR(kvriWT##K##Free_32f_C1R, WT##K##Spec_32f_C1R, kvriWT##K##InitAlloc_32f_C1R, kvriWT##K##Free_32f_C1R, kvriWT##K##GetBufSize_C1R, inv), \
    WTR(kvriWT##K##Free_32f_C3R, WT##K##Spec_32f_C3R, kvriWT##K##InitAlloc_32f_C3R, kvriWT##K##Free_32f_C3R, kvriWT##K##GetBufSize_C3R, inv), \
    WTR(kvriWT##K##GetBufSize_C1R, WT##K##Spec_32f_C1R, kvriWT##K##InitAlloc_32f_C1R, kvriWT##K##Free_32f_C1R, kvriWT##K##GetBufSize_C1R, inv), \
    WTR(kvriWT##K##GetBufSize_C3R, WT##K##Spec_32f_C3R, kvriWT##K##InitAlloc_32f_C3R, kvriWT##K##Free_32f_C3R, kvriWT##K##GetBufSize_C3R, inv)
    WTF(Fwd, false),
    WTF(Inv, true),
#define WTT(K, C, O, inv, ch) H(kvriWT##K##_32f_##C##R, (wt_transform<WT##K##Spec_32f_##C##R, WT##K##Spec_32f_##O##R>(fn, in, kvriWT##K##InitAlloc_32f_##C##R, \
    kvriWT##K##Free_32f_##C##R, kvriWT##K##GetBufSize_##C##R, kvriWT##K##InitAlloc_32f_##O##R, kvriWT##K##Free_32f_##O##R, kvriWT##K##_32f_##C##R, inv, ch)))
    WTT(Fwd, C1, C3, false, 1),
    WTT(Fwd, C3, C1, false, 3),
    WTT(Inv, C1, C3, true, 1),
    WTT(Inv, C3, C1, true, 3),
#undef WTT
#undef WTF
#undef WTR
};

}  // namespace

}  // namespace kvrfuzz
