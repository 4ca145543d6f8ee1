// tests/kvri/geometry/warp_support.h: images and call tables for the warp tests: whole images
// (C1, C3, AC4 or three planes) flush against inaccessible pages, a destination that reports
// which pixels a call changed, the exported warps of each signature behind one call shape, and
// the sweeps the warp tests share (status tables, guard pages under every caller word, pinned
// kernel results).
#ifndef KVR_TESTS_GEOMETRY_WARP_SUPPORT_H
#define KVR_TESTS_GEOMETRY_WARP_SUPPORT_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/guard.h"

namespace kvrtest {

// Lay: a layout code's shape: element bytes, samples per pixel in memory, samples used, planes.
struct Lay {
  int code;
  const char* name;
  int bytes, ch, used, planes;
};
constexpr Lay kLays[8] = {
    {0, "8u_C1", 1, 1, 1, 1},  {1, "8u_C3", 1, 3, 3, 1},  {2, "8u_AC4", 1, 4, 3, 1},  {3, "8u_P3", 1, 1, 1, 3},
    {4, "32f_C1", 4, 1, 1, 1}, {5, "32f_C3", 4, 3, 3, 1}, {6, "32f_AC4", 4, 4, 3, 1}, {7, "32f_P3", 4, 1, 1, 3},
};

// WImage: a whole image of w x h pixels in layout l, each plane's last byte (Side::End) or first
// byte (Side::Start) against an inaccessible page; step = row bytes + pad.
class WImage {
 public:
  WImage(const Lay& l, int w, int h, int pad = 0, GuardPage::Side side = GuardPage::Side::End)
      : l_(l), w_(w), h_(h), step_(w * l.ch * l.bytes + pad) {
    for (int p = 0; p < l.planes; ++p) {
      pages_.push_back(std::make_unique<GuardPage>(size_t(step_) * size_t(h), side));
      ptr_[p] = pages_.back()->as<uint8_t>();
    }
  }
  const Lay& lay() const { return l_; }
  int width() const { return w_; }
  int height() const { return h_; }
  int step() const { return step_; }
  KvriSize size() const { return KvriSize{w_, h_}; }
  // arg: what the warps take: the image pointer, or the array of plane pointers.
  void* arg() { return l_.planes == 3 ? static_cast<void*>(ptr_) : ptr_[0]; }
  uint8_t* plane(int p) const { return ptr_[p]; }
  size_t bytes() const { return size_t(step_) * size_t(h_); }
  // The bytes of sample c of pixel (x, y) (P3: c is the plane).
  uint8_t* at(int x, int y, int c) const {
    if (l_.planes == 3) return ptr_[c % 3] + size_t(step_) * y + size_t(x) * l_.bytes;
    return ptr_[0] + size_t(step_) * y + (size_t(x) * l_.ch + c) * l_.bytes;
  }
  int samples() const { return l_.planes == 3 ? 3 : l_.ch; }
  float getf(int x, int y, int c) const {
    float v;
    std::memcpy(&v, at(x, y, c), 4);
    return v;
  }
  int get8(int x, int y, int c) const { return *at(x, y, c); }
  // fill: every byte from f(plane, byteIndex); fill_random: random bytes (8u) or floats in [lo, hi).
  void fill_random(std::mt19937& rng, float lo = 0, float hi = 1) {
    for (int p = 0; p < l_.planes; ++p)
      for (size_t i = 0; i < bytes(); i += l_.bytes) {
        if (l_.bytes == 1) {
          ptr_[p][i] = uint8_t(rng());
        } else {
          const float v = lo + (hi - lo) * float(rng() % 1000000) / 1000000.0f;
          std::memcpy(ptr_[p] + i, &v, 4);
        }
      }
  }
  // fill_fixed: the same data on every platform, from a linear congruential sequence (8u bytes,
  // 32f values in [-128, 128) on a 1/65536 grid).
  void fill_fixed(uint32_t seed) {
    for (int p = 0; p < l_.planes; ++p)
      for (size_t i = 0; i < bytes(); i += l_.bytes) {
        seed = seed * 1103515245u + 12345u;
        if (l_.bytes == 1) {
          ptr_[p][i] = uint8_t(seed >> 24);
        } else {
          const float v = float(seed >> 8) / 65536.0f - 128;
          std::memcpy(ptr_[p] + i, &v, 4);
        }
      }
  }
  void fill_byte(uint8_t b) {
    for (int p = 0; p < l_.planes; ++p) std::memset(ptr_[p], b, bytes());
  }
  std::vector<uint8_t> snapshot() const {
    std::vector<uint8_t> s;
    for (int p = 0; p < l_.planes; ++p) s.insert(s.end(), ptr_[p], ptr_[p] + bytes());
    return s;
  }
  // changed: per pixel of the image, whether any of its bytes differs from the snapshot.
  std::vector<char> changed(const std::vector<uint8_t>& before) const {
    std::vector<char> m(size_t(w_) * h_, 0);
    const std::vector<uint8_t> now = snapshot();
    for (int p = 0; p < l_.planes; ++p)
      for (int y = 0; y < h_; ++y)
        for (size_t b = 0; b < size_t(step_); ++b) {
          const size_t i = size_t(p) * bytes() + size_t(step_) * y + b;
          const size_t x = b / size_t(l_.ch * l_.bytes);
          if (x < size_t(w_) && now[i] != before[i]) m[size_t(y) * w_ + x] = 1;
        }
    return m;
  }
  // alpha_intact: the fourth sample of every AC4 pixel as in the snapshot.
  bool alpha_intact(const std::vector<uint8_t>& before) const {
    if (l_.ch != 4) return true;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (std::memcmp(at(x, y, 3), before.data() + (at(x, y, 3) - ptr_[0]), l_.bytes) != 0) return false;
    return true;
  }

 private:
  Lay l_;
  int w_, h_, step_;
  std::vector<std::unique_ptr<GuardPage>> pages_;
  uint8_t* ptr_[3] = {nullptr, nullptr, nullptr};
};

// Call shapes: the warps by coefficients and by quadrangles, with untyped images.
using Coeffs = double[2][3];
using CoeffWarp = std::function<KvrStatus(const void*, KvriSize, int, KvriRect, void*, int, KvriRect,
                                          const double (*)[3], int)>;
using QuadWarp = std::function<KvrStatus(const void*, KvriSize, int, KvriRect, const double (*)[2], void*, int,
                                         KvriRect, const double (*)[2], int)>;

template <class T, class F> CoeffWarp coeff_warp(F f) {
  return [f](const void* s, KvriSize ss, int sst, KvriRect sr, void* d, int dst, KvriRect dr, const double (*c)[3],
             int m) { return f(static_cast<const T*>(s), ss, sst, sr, static_cast<T*>(d), dst, dr, c, m); };
}
template <class T, class F> CoeffWarp coeff_warp_p3(F f) {
  return [f](const void* s, KvriSize ss, int sst, KvriRect sr, void* d, int dst, KvriRect dr, const double (*c)[3],
             int m) { return f(static_cast<const T* const*>(s), ss, sst, sr, static_cast<T* const*>(d), dst, dr, c, m); };
}
// The bilinear warps by coefficients take two rows of four.
using BCoeffWarp = std::function<KvrStatus(const void*, KvriSize, int, KvriRect, void*, int, KvriRect,
                                           const double (*)[4], int)>;
template <class T, class F> BCoeffWarp bcoeff_warp(F f) {
  return [f](const void* s, KvriSize ss, int sst, KvriRect sr, void* d, int dst, KvriRect dr, const double (*c)[4],
             int m) { return f(static_cast<const T*>(s), ss, sst, sr, static_cast<T*>(d), dst, dr, c, m); };
}
template <class T, class F> BCoeffWarp bcoeff_warp_p3(F f) {
  return [f](const void* s, KvriSize ss, int sst, KvriRect sr, void* d, int dst, KvriRect dr, const double (*c)[4],
             int m) { return f(static_cast<const T* const*>(s), ss, sst, sr, static_cast<T* const*>(d), dst, dr, c, m); };
}
template <class T, class F> QuadWarp quad_warp(F f) {
  return [f](const void* s, KvriSize ss, int sst, KvriRect sr, const double (*sq)[2], void* d, int dst, KvriRect dr,
             const double (*dq)[2], int m) {
    return f(static_cast<const T*>(s), ss, sst, sr, sq, static_cast<T*>(d), dst, dr, dq, m);
  };
}
template <class T, class F> QuadWarp quad_warp_p3(F f) {
  return [f](const void* s, KvriSize ss, int sst, KvriRect sr, const double (*sq)[2], void* d, int dst, KvriRect dr,
             const double (*dq)[2], int m) {
    return f(static_cast<const T* const*>(s), ss, sst, sr, sq, static_cast<T* const*>(d), dst, dr, dq, m);
  };
}

// Call: a warp call with every argument named, so a table row changes one of them. `c` serves
// the affine (first two rows) and the perspective warps, `b` the bilinear ones; the quadrangles
// the quadrangle warps.
struct Call {
  bool nullSrc = false, nullDst = false, nullMap = false, nullMap2 = false;
  int nullPlane = -1;  // 0..2 a source plane, 3..5 a destination plane
  KvriSize srcSize{50, 40};
  int srcStep = 0, dstStep = 0;  // 0: the images' own
  KvriRect srcRoi{0, 0, 50, 40}, dstRoi{0, 0, 60, 60};
  double c[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double b[2][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}};  // the bilinear warps' map (identity)
  double srcQuad[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  double dstQuad[4][2] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  int interpolation = kvrInterLinear;
};
// on_whole: a Call that reads all of src (its size, srcRoi the whole image) into dstRoi.
inline Call on_whole(const WImage& src, KvriRect dstRoi = Call().dstRoi) {
  Call k;
  k.srcSize = src.size();
  k.srcRoi = KvriRect{0, 0, src.width(), src.height()};
  k.dstRoi = dstRoi;
  return k;
}
// with: a Call edited by f.
template <class F> Call with(F&& f) {
  Call c;
  f(c);
  return c;
}
struct Outcome {
  KvrStatus status;
  std::vector<char> changed;  // per destination pixel
  bool alphaIntact;
};
// run: the call on src and dst (P3: arrays of their planes, one of them null when asked), with
// what it changed; the plane arrays must come back as they went in.
template <class Invoke> Outcome run_with(Invoke&& invoke, const Lay& l, const Call& k, WImage& src, WImage& dst) {
  const std::vector<uint8_t> before = dst.snapshot();
  const bool p3 = l.planes == 3;
  void* planesS[3] = {src.plane(0), src.plane(p3 ? 1 : 0), src.plane(p3 ? 2 : 0)};
  void* planesD[3] = {dst.plane(0), dst.plane(p3 ? 1 : 0), dst.plane(p3 ? 2 : 0)};
  if (k.nullPlane >= 0) (k.nullPlane < 3 ? planesS[k.nullPlane] : planesD[k.nullPlane - 3]) = nullptr;
  void* savedD[3] = {planesD[0], planesD[1], planesD[2]};
  const void* s = p3 ? static_cast<const void*>(planesS) : src.plane(0);
  void* d = p3 ? static_cast<void*>(planesD) : dst.plane(0);
  const KvrStatus st = invoke(k.nullSrc ? nullptr : s, k.srcStep ? k.srcStep : src.step(), k.nullDst ? nullptr : d,
                              k.dstStep ? k.dstStep : dst.step());
  if (p3) {
    EXPECT_TRUE(planesD[0] == savedD[0] && planesD[1] == savedD[1] && planesD[2] == savedD[2]);
  }
  return Outcome{st, dst.changed(before), dst.alpha_intact(before)};
}
inline Outcome run(const CoeffWarp& f, const Lay& l, const Call& k, WImage& src, WImage& dst) {
  return run_with([&](const void* s, int ss, void* d, int ds) {
    return f(s, k.srcSize, ss, k.srcRoi, d, ds, k.dstRoi, k.nullMap ? nullptr : k.c, k.interpolation);
  }, l, k, src, dst);
}
inline Outcome run(const BCoeffWarp& f, const Lay& l, const Call& k, WImage& src, WImage& dst) {
  return run_with([&](const void* s, int ss, void* d, int ds) {
    return f(s, k.srcSize, ss, k.srcRoi, d, ds, k.dstRoi, k.nullMap ? nullptr : k.b, k.interpolation);
  }, l, k, src, dst);
}
inline Outcome run(const QuadWarp& f, const Lay& l, const Call& k, WImage& src, WImage& dst) {
  return run_with([&](const void* s, int ss, void* d, int ds) {
    return f(s, k.srcSize, ss, k.srcRoi, k.nullMap ? nullptr : k.srcQuad, d, ds, k.dstRoi,
             k.nullMap2 ? nullptr : k.dstQuad, k.interpolation);
  }, l, k, src, dst);
}
inline bool none(const std::vector<char>& m) {
  for (char c : m)
    if (c) return false;
  return true;
}
const int kMethods[3] = {kvrInterNearest, kvrInterLinear, kvrInterCubic};

// Box: the pixels a warp should have changed: x0..x1 on rows y0..y1, or rows listed one by one.
struct Written {
  int yStart = 0;
  std::vector<std::pair<int, int>> rows;
};
inline Written block(int x0, int x1, int y0, int y1) {
  Written w;
  w.yStart = y0;
  for (int y = y0; y <= y1; ++y) w.rows.emplace_back(x0, x1);
  return w;
}
inline std::vector<char> mask_of(const Written& w, int width, int height) {
  std::vector<char> m(size_t(width) * height, 0);
  for (size_t r = 0; r < w.rows.size(); ++r)
    for (int x = w.rows[r].first; x <= w.rows[r].second; ++x) m[size_t(w.yStart + int(r)) * width + x] = 1;
  return m;
}

// fnv: a 64-bit FNV-1a hash of bytes, for results pinned across flavours.
inline uint64_t fnv(const std::vector<uint8_t>& b, uint64_t h = 1469598103934665603ull) {
  for (uint8_t v : b) h = (h ^ v) * 1099511628211ull;
  return h;
}

// fill_under: random samples below `limit` (8u) or in [0, limit) (32f); fill_safe: never the
// fill byte 0xA5 of a destination, also after a cubic's overshoot (8u below 100, 32f in [0, 1)).
inline void fill_under(WImage& im, std::mt19937& rng, int limit) {
  im.fill_random(rng, 0, float(limit));
  if (im.lay().bytes == 1)
    for (int p = 0; p < im.lay().planes; ++p)
      for (size_t i = 0; i < im.bytes(); ++i) im.plane(p)[i] %= limit;
}
inline void fill_safe(WImage& im, std::mt19937& rng) {
  if (im.lay().bytes == 1) fill_under(im, rng, 100);
  else im.fill_random(rng);
}

// KernelDst: what a kernel takes as its destination: the image's first row, or for P3 an array
// of the three planes' first rows.
struct KernelDst {
  uint8_t* rows[3];
  void* d;
  explicit KernelDst(WImage& im) {
    const bool p3 = im.lay().planes == 3;
    for (int p = 0; p < 3; ++p) rows[p] = im.plane(p3 ? p : 0);
    d = p3 ? static_cast<void*>(rows) : rows[0];
  }
};

// guard_sweep: f(l, src, dst, m) for every layout with a w x h source flush against an
// inaccessible page at its end and then at its start (a dw x dh destination), under every
// caller word (the rounding modes, 24-bit precision) and every method; the word must come back.
template <class F> void guard_sweep(int w, int h, int dw, int dh, std::mt19937& rng, F&& f) {
  for (const Lay& l : kLays)
    for (GuardPage::Side side : {GuardPage::Side::End, GuardPage::Side::Start}) {
      WImage src(l, w, h, 0, side), dst(l, dw, dh);
      src.fill_random(rng);
      for (unsigned cw : {kCwDefault, kCwChop, kCwUp, kCwDown, kCwPrec24})
        for (int m : kMethods) {
          WithCw word(cw);
          f(l, src, dst, m);
          ASSERT_TRUE(word.unchanged()) << l.name;
        }
    }
}

// kernel_hash: h chained over what call(l, e, src, dst, d, buf) writes for every layout and method
// (e the table entry) on fixed data: a 21 x 18 source, a 16 x 14 destination cleared to 0 (d as
// a kernel takes it), a work buffer of 16 columns.
template <class F> uint64_t kernel_hash(uint64_t h, F&& call) {
  for (const Lay& l : kLays)
    for (int m : kMethods) {
      WImage src(l, 21, 18), dst(l, 16, 14);
      src.fill_fixed(777);
      dst.fill_byte(0);
      const KernelDst kd(dst);
      std::vector<float> buf(16 * 2);
      call(l, l.code * 3 + (m >> 1), src, dst, kd.d, buf.data());
      h = fnv(dst.snapshot(), h);
    }
  return h;
}

// set4: a quadrangle's vertices from x0, y0, x1, y1, ...
inline void set4(double (&q)[4][2], std::initializer_list<double> v) {
  auto it = v.begin();
  for (auto& p : q) p[0] = *it++, p[1] = *it++;
}

// StatusRow: a call and the status it must return with nothing written; a row that nulls a
// plane (nullPlane >= 0) runs on the P3 layouts only.
struct StatusRow {
  const char* what;
  Call call;
  KvrStatus want;
};
// check_statuses: every row on every layout, against a 50 x 40 source filled by fill(src) and a
// 60 x 60 destination of 0xA5 bytes; then more(l, src, dst), the layout's further cases.
template <class Warp, size_t N, class Fill, class More>
void check_statuses(const Warp (&warps)[8], const StatusRow (&rows)[N], Fill&& fill, More&& more) {
  for (const Lay& l : kLays) {
    WImage src(l, 50, 40), dst(l, 60, 60);
    fill(src);
    dst.fill_byte(0xA5);
    for (const StatusRow& r : rows) {
      if (r.call.nullPlane >= 0 && l.planes != 3) continue;
      const Outcome got = run(warps[l.code], l, r.call, src, dst);
      EXPECT_EQ(got.status, r.want) << l.name << ": " << r.what;
      EXPECT_TRUE(none(got.changed)) << l.name << ": " << r.what;
    }
    more(l, src, dst);
  }
}

}  // namespace kvrtest

#endif  // KVR_TESTS_GEOMETRY_WARP_SUPPORT_H
