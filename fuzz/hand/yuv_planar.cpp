// fuzz/hand/yuv_planar.cpp: hand rows of the contiguous YUV planar conversions, against their
// stepped forms.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// A side of a conversion: one packed RGB image (3 bytes a pixel), three RGB planes, or Y, U and
// V planes (chroma rows of w/2 + (w&1) samples; 4:2:0 also halves the rows, rounding up).
enum Lay { kPacked, kRgbPlanes, kYuvPlanes };
struct Side {
  std::unique_ptr<HBuf<Kvr8u>> plane[3];
  Kvr8u* ptr[3] = {};
  int steps[3] = {};
  int n = 1;
  Side(Input& in, Lay lay, int w, int h, bool v420, bool huge) {
    const bool none = huge || w < 1 || h < 1;  // no samples: the sizes below are not formed
    const int cw = none ? 0 : w / 2 + (w & 1), chh = none ? 0 : v420 ? h / 2 + (h & 1) : h;
    n = lay == kPacked ? 1 : 3;
    for (int k = 0; k < n && none; ++k) {
      plane[k] = std::make_unique<HBuf<Kvr8u>>(in, 0);
      ptr[k] = huge ? nullptr : plane[k]->p();
    }
    for (int k = 0; k < n && !none; ++k) {
      const int pw = lay == kPacked ? 3 * w : lay == kYuvPlanes && k > 0 ? cw : w;
      const int ph = lay == kYuvPlanes && k > 0 ? chh : h;
      steps[k] = pw;
      const size_t bytes = huge || w < 1 || h < 1 ? 0 : size_t(pw) * size_t(ph);
      plane[k] = std::make_unique<HBuf<Kvr8u>>(in, bytes);
      ptr[k] = huge ? nullptr : plane[k]->p();
    }
  }
  bool same() const {
    for (int k = 0; k < n; ++k)
      if (!plane[k]->same()) return false;
    return true;
  }
};
// What a side hands a conversion: a pointer or a plane array, a step or a step array.
struct PtrArg {
  Kvr8u* const* p;
  operator const Kvr8u*() const { return p[0]; }
  operator Kvr8u*() const { return p[0]; }
  operator const Kvr8u* const*() const { return p; }
  operator Kvr8u* const*() const { return p; }
};
struct StepArg {
  const int* s;
  operator int() const { return s[0]; }
  operator const int*() const { return s; }
};

// Checks: -8 for a null pointer, -6 for a size below 1, else 0 and the bytes of the stepped form
// called with the contiguous steps on the same samples.
template <class F, class G>
void yuv_contiguous(const char* fn, Input& in, F* f, G* stepped, Lay from, Lay to, bool v420) {
  const int w = draw_dim(in, false), h = draw_dim(in, false);
  const bool huge = w > 0 && h > 0 && uint64_t(w) * uint64_t(h) > kMaxBuf / 3;
  Side src(in, from, w, h, v420, huge), dst(in, to, w, h, v420, huge);
  Kvr8u* sp[3] = {src.ptr[0], src.ptr[1], src.ptr[2]};
  Kvr8u* dp[3] = {dst.ptr[0], dst.ptr[1], dst.ptr[2]};
  const uint8_t m = in.u8();
  if (m < 12) {  // one plane or packed pointer null
    if (m & 1) sp[(m >> 1) % 3 < src.n ? (m >> 1) % 3 : 0] = nullptr;
    else dp[(m >> 1) % 3 < dst.n ? (m >> 1) % 3 : 0] = nullptr;
  }
  const bool nullArr = m >= 12 && m < 16;
  const std::string args = fmt("size %lld x %lld null %lld", w, h, m < 16 ? m : -1);
  int st;
  {
    CallGuard g(in);
    if (nullArr && (from != kPacked || to != kPacked)) {
      if constexpr (std::is_invocable_v<F*, const Kvr8u* const*, Kvr8u* const*, KvriSize>)
        st = m & 1 ? f(nullptr, PtrArg{dp}, KvriSize{w, h}) : f(PtrArg{sp}, nullptr, KvriSize{w, h});
      else if constexpr (std::is_invocable_v<F*, const Kvr8u*, Kvr8u* const*, KvriSize>)
        st = f(PtrArg{sp}, nullptr, KvriSize{w, h});
      else
        st = f(nullptr, PtrArg{dp}, KvriSize{w, h});
    } else {
      st = f(PtrArg{sp}, PtrArg{dp}, KvriSize{w, h});
    }
    g.check(fn, args);
  }
  expect_status(fn, "0 -8 -6", st, args);
  // The pointers and plane arrays are tested before the size, the planes in them after it.
  const bool topNull = nullArr || (from == kPacked && !sp[0]) || (to == kPacked && !dp[0]);
  bool planeNull = huge;
  for (int k = 0; k < 3; ++k) planeNull |= (k < src.n && !sp[k]) || (k < dst.n && !dp[k]);
  const int expect = topNull ? kvrStatusNullPointer : w < 1 || h < 1 ? kvrStatusBadSize
                     : planeNull ? kvrStatusNullPointer : 0;
  if (st != expect) fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (!src.same()) fail(fn, "wrote its source", args);
  if (st < 0 && !dst.same()) fail(fn, "wrote its destination and returned an error", args);
  if (st != 0) return;
  // The stepped form on the same samples, into fresh planes.
  Input none(nullptr, 0);
  Side ref(none, to, w, h, v420, false);
  Kvr8u* rp[3] = {ref.ptr[0], ref.ptr[1], ref.ptr[2]};
  const int rs = stepped(PtrArg{sp}, StepArg{src.steps}, PtrArg{rp}, StepArg{ref.steps}, KvriSize{w, h});
  if (rs != 0) fail(fn, fmt("the stepped form gave %lld", rs), args);
  for (int k = 0; k < dst.n; ++k)
    if (std::memcmp(dst.plane[k]->p(), ref.plane[k]->p(), dst.plane[k]->b->size()) != 0)
      fail(fn, fmt("plane %lld differs from the stepped form's", k), args);
}

const HandRows kRows{
    H(kvriRGBToYUV422_8u_C3P3, yuv_contiguous(fn, in, kvriRGBToYUV422_8u_C3P3, kvriRGBToYUV422_8u_C3P3R, kPacked, kYuvPlanes, false)),
    H(kvriYUV422ToRGB_8u_P3C3, yuv_contiguous(fn, in, kvriYUV422ToRGB_8u_P3C3, kvriYUV422ToRGB_8u_P3C3R, kYuvPlanes, kPacked, false)),
    H(kvriRGBToYUV422_8u_P3, yuv_contiguous(fn, in, kvriRGBToYUV422_8u_P3, kvriRGBToYUV422_8u_P3R, kRgbPlanes, kYuvPlanes, false)),
    H(kvriYUV422ToRGB_8u_P3, yuv_contiguous(fn, in, kvriYUV422ToRGB_8u_P3, kvriYUV422ToRGB_8u_P3R, kYuvPlanes, kRgbPlanes, false)),
    H(kvriRGBToYUV420_8u_C3P3, yuv_contiguous(fn, in, kvriRGBToYUV420_8u_C3P3, kvriRGBToYUV420_8u_C3P3R, kPacked, kYuvPlanes, true)),
    H(kvriYUV420ToRGB_8u_P3C3, yuv_contiguous(fn, in, kvriYUV420ToRGB_8u_P3C3, kvriYUV420ToRGB_8u_P3C3R, kYuvPlanes, kPacked, true)),
    H(kvriRGBToYUV420_8u_P3, yuv_contiguous(fn, in, kvriRGBToYUV420_8u_P3, kvriRGBToYUV420_8u_P3R, kRgbPlanes, kYuvPlanes, true)),
    H(kvriYUV420ToRGB_8u_P3, yuv_contiguous(fn, in, kvriYUV420ToRGB_8u_P3, kvriYUV420ToRGB_8u_P3R, kYuvPlanes, kRgbPlanes, true)),
};

}  // namespace

}  // namespace kvrfuzz
