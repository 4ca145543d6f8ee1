// tests/kvri/colour/ReduceBits_test.cpp: kvriReduceBits_*, against a long double model of the
// level grid, the quantiser and the three dithers written here from their definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvrs.h"
#include "support/image.h"
#include "support/same_bits.h"

using kvrtest::Image;

namespace {

using ld = long double;
float f32(ld v) { volatile float f = float(v); return f; }

// ---- the model ----------------------------------------------------------------------------------
// Tolerant floor: nearest integer to x - 0.49999, NaN and huge values to the top.
long long tfl(ld x) {
  const ld y = x + ld(-0.49999);
  if (!(y < ld(4611686018427387904.0L))) return 1ll << 62;
  if (y < -ld(4611686018427387904.0L)) return -(1ll << 62);
  return std::llrint(y);
}
long long clampll(long long v, long long lo, long long hi) { return v < lo ? lo : v > hi ? hi : v; }

enum Kind { K8u, K16u8u, K16s8u, K16u, K16s, K32f8u, K32f16u, K32f16s };
struct FormM {
  Kind k;
  int scale;  // 0: working range 0..255, 1: 0..65535, 2: 0..1
  int maxLevels;
  long long dmin, dmax;
  int srcBytes, dstBytes;
};
const FormM kForms[] = {{K8u, 0, 256, 0, 255, 1, 1},          {K16u8u, 1, 256, 0, 255, 2, 1},   {K16s8u, 1, 256, 0, 255, 2, 1},
                        {K16u, 1, 65536, 0, 65535, 2, 2},     {K16s, 1, 65536, -32768, 32767, 2, 2},
                        {K32f8u, 2, 256, 0, 255, 4, 1},       {K32f16u, 2, 256, 0, 65535, 4, 2}, {K32f16s, 2, 256, -32768, 32767, 4, 2}};

struct GridM {
  int n;
  float step, inv;
  ld stepExt;
  long long S;
};
GridM grid(const FormM& f, int n) {
  GridM g{};
  g.n = n;
  if (f.scale == 0) {
    const ld fixed = ld(65280) / ld(n);
    g.S = tfl(fixed);
    g.stepExt = fixed / 256;
    g.inv = f32(ld(n) * ld(float(1.0 / 255)));
  } else if (f.scale == 1) {
    g.stepExt = ld(65535) / ld(n);
    g.inv = f32(ld(n) * ld(float(1.0 / 65535)));
  } else {
    g.stepExt = ld(1) / ld(n);
    g.inv = float(n);
  }
  g.step = f32(g.stepExt);
  return g;
}
long long out(const FormM& f, const GridM& g, long long q, ld L) {
  switch (f.k) {
    case K8u: return q >= g.n ? 255 : q < 0 ? 0 : (q * g.S) >> 8;
    case K16u8u: case K16s8u: return clampll(tfl(L) >> 8, 0, 255);
    case K16u: return clampll(tfl(L), 0, 65535);
    case K16s: return clampll(tfl(L), 0, 65535) - 32768;
    case K32f8u: return clampll(tfl(255 * L), 0, 255);
    case K32f16u: return clampll(tfl(65535 * L), 0, 65535);
    default: return clampll(tfl(65535 * L), 0, 65535) - 32768;
  }
}
struct Chosen { long long q; ld L; };
Chosen quant(const GridM& g, ld v, ld t) {
  const long long q = tfl(v * ld(g.inv));
  const ld base = ld(q) * ld(g.step);
  if (v - base > t) return {q + 1, base + ld(g.step)};
  return {q, base};
}

// Images in the model: source samples as working values (16s plus 32768), destination as
// integers; ch samples a pixel, the first three used (or the one of C1).
struct Pic {
  int w, h, ch;
  std::vector<ld> v;         // working values
  std::vector<long long> d;  // destination values
  ld at(int x, int y, int c) const { return v[size_t((y * w + x) * ch + c)]; }
  long long& dst(int x, int y, int c) { return d[size_t((y * w + x) * ch + c)]; }
};

const int kB[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

struct Tables { std::vector<float> noise; std::vector<Kvr16s> index; };
Tables generator_tables(float lo, float hi) {
  Tables t{std::vector<float>(1024), std::vector<Kvr16s>(1024)};
  KvrsUniformGenState_16s* gi = nullptr;
  KvrsUniformGenState_32f* gn = nullptr;
  EXPECT_EQ(kvrsRandUniformInitAlloc_16s(&gi, 0, 1024, 0), kvrStatusOk);
  EXPECT_EQ(kvrsRandUniformInitAlloc_32f(&gn, lo, hi, 0), kvrStatusOk);
  kvrsRandUniform_16s(t.index.data(), 1024, gi);
  kvrsRandUniform_32f(t.noise.data(), 1024, gn);
  kvrsRandUniformFree_16s(gi);
  kvrsRandUniformFree_32f(gn);
  return t;
}
ld offset(const Tables& t, int x, int y) { return ld(t.noise[size_t((t.index[size_t(x % 1024)] + 2 * y + x) % 1024)]); }

void model_bayer(const FormM& f, Pic& p, int n, int noise) {
  const GridM g = grid(f, n);
  Tables tb;
  if (noise && f.k == K16s8u) {
    tb = {std::vector<float>(1024), std::vector<Kvr16s>(1024)};
    for (int i = 0; i < 1024; ++i) {
      const int r1 = std::rand();
      tb.noise[size_t(i)] = f32(ld(r1 % 1024) / 512 * noise * ld(0.01) - ld(noise) * ld(0.01));
      tb.index[size_t(i)] = Kvr16s(std::rand() % 1024);
    }
  } else if (noise) {
    const ld a = ld(noise) * ld(0.01);
    tb = generator_tables(f32(-a), f32(a));
  }
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const float bf = float(kB[(y % 4) * 4 + x % 4] / 15.0);
      const ld t = noise ? (ld(bf) + offset(tb, x, y)) * ld(g.step) : ld(f32(ld(bf) * g.stepExt));
      for (int c = 0; c < (p.ch == 1 ? 1 : 3); ++c) {
        const Chosen q = quant(g, p.at(x, y, c), t);
        p.dst(x, y, c) = out(f, g, q.q, q.L);
      }
    }
}
// Error diffusion, one channel after another, the error rows zeroed for each.
void model_diffusion(const FormM& f, Pic& p, int n, int noise, int type) {
  const GridM g = grid(f, n);
  Tables tb;
  if (noise) {
    const ld lo = ld(50 - noise) * ld(double(g.step)) * ld(0.01f), hi = ld(50 + noise) * ld(double(g.step)) * ld(0.01f);
    tb = generator_tables(f32(lo), f32(hi));
  }
  const ld upper = f.scale == 0 ? 255 : f.scale == 1 ? 65535 : 1, lower = f.scale == 2 ? ld(std::ldexp(1.0, -23)) : 0;
  const bool stucki = type == 3;
  const ld w1 = stucki ? 2 : 3, w2 = stucki ? 4 : 5, w3 = stucki ? 8 : 7, dd = ld(stucki ? float(1.0 / 42) : float(1.0 / 48));
  for (int c = 0; c < (p.ch == 1 ? 1 : 3); ++c) {
    // err[y][x + 2]: rows of errors with two zero margins each side; rows above the first are 0.
    std::vector<std::vector<float>> err(size_t(p.h), std::vector<float>(size_t(p.w + 4), 0.f));
    auto E = [&](int y, int x) -> ld { return y < 0 ? 0 : ld(err[size_t(y)][size_t(x + 2)]); };
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        ld e;
        if (type == 1) {
          e = ((3 * E(y - 1, x + 1) + 5 * E(y - 1, x)) + E(y - 1, x - 1) + 7 * E(y, x - 1)) * ld(0.0625);
        } else {
          const ld k0[5] = {1, w1, w2, w1, 1}, k1[5] = {w1, w2, w3, w2, w1};
          e = 0;
          for (int j = 0; j < 5; ++j) e += k0[j] * E(y - 2, x - 2 + j);
          for (int j = 0; j < 5; ++j) e += k1[j] * E(y - 1, x - 2 + j);
          e += w2 * E(y, x - 2);
          e += w3 * E(y, x - 1);
          e *= dd;
        }
        const ld val = p.at(x, y, c) + e;
        float left = 0;
        if (!(val < upper)) p.dst(x, y, c) = f.dmax;
        else if (val < lower) p.dst(x, y, c) = f.dmin;
        else {
          const ld t = noise ? offset(tb, x, y) : ld(0.5) * ld(g.step);
          const Chosen q = quant(g, val, t);
          p.dst(x, y, c) = out(f, g, q.q, q.L);
          left = f32(val - q.L);
        }
        err[size_t(y)][size_t(x + 2)] = left;
      }
  }
}

// ---- the library side: one call shape for every form ------------------------------------------
using AnyFn = KvrStatus (*)(const void*, int, void*, int, KvriSize, int, KvrDitherType, int);
template <class F> AnyFn any(F f) { return reinterpret_cast<AnyFn>(reinterpret_cast<void (*)()>(f)); }
struct Exported { Kind k; const char* name; AnyFn fn; int ch; };
const Exported kExported[] = {
    {K8u, "kvriReduceBits_8u_C1R", any(kvriReduceBits_8u_C1R), 1},        {K8u, "kvriReduceBits_8u_C3R", any(kvriReduceBits_8u_C3R), 3},
    {K8u, "kvriReduceBits_8u_AC4R", any(kvriReduceBits_8u_AC4R), 4},      {K16u8u, "kvriReduceBits_16u8u_C1R", any(kvriReduceBits_16u8u_C1R), 1},
    {K16u8u, "kvriReduceBits_16u8u_C3R", any(kvriReduceBits_16u8u_C3R), 3}, {K16u8u, "kvriReduceBits_16u8u_AC4R", any(kvriReduceBits_16u8u_AC4R), 4},
    {K16s8u, "kvriReduceBits_16s8u_C1R", any(kvriReduceBits_16s8u_C1R), 1}, {K16s8u, "kvriReduceBits_16s8u_C3R", any(kvriReduceBits_16s8u_C3R), 3},
    {K16s8u, "kvriReduceBits_16s8u_AC4R", any(kvriReduceBits_16s8u_AC4R), 4}, {K16u, "kvriReduceBits_16u_C1R", any(kvriReduceBits_16u_C1R), 1},
    {K16u, "kvriReduceBits_16u_C3R", any(kvriReduceBits_16u_C3R), 3},      {K16u, "kvriReduceBits_16u_AC4R", any(kvriReduceBits_16u_AC4R), 4},
    {K16s, "kvriReduceBits_16s_C1R", any(kvriReduceBits_16s_C1R), 1},      {K16s, "kvriReduceBits_16s_C3R", any(kvriReduceBits_16s_C3R), 3},
    {K16s, "kvriReduceBits_16s_AC4R", any(kvriReduceBits_16s_AC4R), 4},    {K32f8u, "kvriReduceBits_32f8u_C1R", any(kvriReduceBits_32f8u_C1R), 1},
    {K32f8u, "kvriReduceBits_32f8u_C3R", any(kvriReduceBits_32f8u_C3R), 3}, {K32f8u, "kvriReduceBits_32f8u_AC4R", any(kvriReduceBits_32f8u_AC4R), 4},
    {K32f16u, "kvriReduceBits_32f16u_C1R", any(kvriReduceBits_32f16u_C1R), 1}, {K32f16u, "kvriReduceBits_32f16u_C3R", any(kvriReduceBits_32f16u_C3R), 3},
    {K32f16u, "kvriReduceBits_32f16u_AC4R", any(kvriReduceBits_32f16u_AC4R), 4}, {K32f16s, "kvriReduceBits_32f16s_C1R", any(kvriReduceBits_32f16s_C1R), 1},
    {K32f16s, "kvriReduceBits_32f16s_C3R", any(kvriReduceBits_32f16s_C3R), 3}, {K32f16s, "kvriReduceBits_32f16s_AC4R", any(kvriReduceBits_32f16s_AC4R), 4},
};

// Raw images: bytes with a canary fill, samples written and read by element size.
struct Raw {
  int w, h, ch, bytes, step;
  std::vector<uint8_t> b;
  Raw(int w_, int h_, int ch_, int bytes_, int pad) : w(w_), h(h_), ch(ch_), bytes(bytes_), step(w_ * ch_ * bytes_ + pad) {
    b.resize(size_t(step) * size_t(h) + 8);
    for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(0xA5 ^ (i * 37));
  }
  uint8_t* at(int x, int y, int c) { return b.data() + size_t(y) * size_t(step) + size_t((x * ch + c) * bytes); }
};
long long read_dst(Raw& r, const FormM& f, int x, int y, int c) {
  if (f.dstBytes == 1) return *r.at(x, y, c);
  if (f.dmin < 0) { int16_t v; std::memcpy(&v, r.at(x, y, c), 2); return v; }
  uint16_t v;
  std::memcpy(&v, r.at(x, y, c), 2);
  return v;
}
// fill_src: a random sample of the form's source range (32f also a little outside 0..1 and
// a NaN now and then); returns the working value.
ld fill_src(Raw& r, const FormM& f, Kind k, int x, int y, int c, uint32_t h) {
  if (k == K8u) { *r.at(x, y, c) = uint8_t(h); return ld(uint8_t(h)); }
  if (f.srcBytes == 2) {
    const uint16_t u = uint16_t(h);
    std::memcpy(r.at(x, y, c), &u, 2);
    return (k == K16s8u || k == K16s) ? ld(int16_t(u)) + 32768 : ld(u);
  }
  float v = float(h % 10001) / 9000.f - 0.05f;
  if (h % 97 == 0) v = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(r.at(x, y, c), &v, 4);
  return ld(v);
}

// Every form and layout, every method, noise off and on, against the model; the destination
// alpha, padding and every byte outside the written samples are as before.
TEST(ReduceBits, MatchesTheModelForEveryFormLayoutAndMethod) {
  uint32_t seed = 1;
  for (const Exported& e : kExported) {
    const FormM& f = kForms[e.k];
    for (int type : {4, 1, 2, 3})
      for (int noise : {0, 30})
        for (int levels : {2, 7, 256}) {
          const int w = 13, h = 6;
          Raw src(w, h, e.ch, f.srcBytes, 3 * f.srcBytes), dst(w, h, e.ch, f.dstBytes, 2 * f.dstBytes);
          Pic p{w, h, e.ch, std::vector<ld>(size_t(w * h * e.ch)), std::vector<long long>(size_t(w * h * e.ch))};
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
              for (int c = 0; c < e.ch; ++c) {
                seed = seed * 1664525u + 1013904223u;
                p.v[size_t((y * w + x) * e.ch + c)] = fill_src(src, f, e.k, x, y, c, seed >> 8);
              }
          const std::vector<uint8_t> before = dst.b;
          std::srand(77);
          ASSERT_EQ(e.fn(src.b.data(), src.step, dst.b.data(), dst.step, KvriSize{w, h}, noise, type, levels), kvrStatusOk) << e.name;
          std::srand(77);
          if (type == 4) model_bayer(f, p, levels - 1, noise);
          else model_diffusion(f, p, levels - 1, noise, type);
          const int used = e.ch == 1 ? 1 : 3;
          std::vector<uint8_t> expect = before;
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
              for (int c = 0; c < used; ++c) {
                ASSERT_EQ(read_dst(dst, f, x, y, c), p.dst(x, y, c))
                    << e.name << " type " << type << " noise " << noise << " levels " << levels << " at " << x << "," << y << "," << c;
                std::memcpy(expect.data() + (dst.at(x, y, c) - dst.b.data()), dst.at(x, y, c), size_t(f.dstBytes));
              }
          ASSERT_EQ(dst.b, expect) << e.name << ": a byte outside the written samples changed";
        }
  }
}

// The fixtures of the definitions.
TEST(ReduceBits, FixedImages) {
  auto run8 = [](int w, int h, int ch, Kvr8u value, int type, int levels, std::vector<Kvr8u>& out,
                 KvrStatus (*fn)(const Kvr8u*, int, Kvr8u*, int, KvriSize, int, KvrDitherType, int) = kvriReduceBits_8u_C1R) {
    std::vector<Kvr8u> in(size_t(w * h * ch), value);
    out.assign(in.size(), 0x11);
    return fn(in.data(), w * ch, out.data(), w * ch, KvriSize{w, h}, 0, type, levels);
  };
  std::vector<Kvr8u> o;
  // 128 at 2 levels under Bayer: 255 where x + y is even.
  ASSERT_EQ(run8(8, 8, 1, 128, kvrDitherBayer, 2, o), kvrStatusOk);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(o[size_t(y * 8 + x)], (x + y) % 2 == 0 ? 255 : 0) << x << "," << y;
  // White at 8 levels: 255 everywhere under every method (the top level is 255).
  for (int type : {1, 2, 3, 4}) {
    ASSERT_EQ(run8(9, 9, 1, 255, type, 8, o), kvrStatusOk);
    for (Kvr8u v : o) EXPECT_EQ(v, 255) << "type " << type;
  }
  // A level value stays; 256 levels leave every value.
  for (int type : {1, 2, 3, 4}) {
    ASSERT_EQ(run8(9, 5, 1, 85, type, 4, o), kvrStatusOk);
    for (Kvr8u v : o) EXPECT_EQ(v, 85) << "type " << type;
    std::vector<Kvr8u> in(256), out(256);
    for (int i = 0; i < 256; ++i) in[size_t(i)] = Kvr8u(i);
    ASSERT_EQ(kvriReduceBits_8u_C1R(in.data(), 16, out.data(), 16, KvriSize{16, 16}, 0, type, 256), kvrStatusOk);
    EXPECT_EQ(in, out) << "type " << type;
  }
  // The 8u grid at 8 levels: 0 36 72 109 145 182 218 255 (Bayer on constants at the levels).
  const int grid8[] = {0, 36, 72, 109, 145, 182, 218, 255};
  for (int k = 0; k < 8; ++k) {
    ASSERT_EQ(run8(4, 4, 1, Kvr8u(grid8[k]), kvrDitherFloydSteinberg, 8, o), kvrStatusOk);
    for (Kvr8u v : o) EXPECT_EQ(v, grid8[k]);
  }
  // One row of 128 at 2 levels: 255 0 255 0 under Floyd-Steinberg, Jarvis-Judice-Ninke, Stucki.
  for (int type : {1, 2, 3}) {
    ASSERT_EQ(run8(4, 1, 1, 128, type, 2, o), kvrStatusOk);
    EXPECT_EQ(o, (std::vector<Kvr8u>{255, 0, 255, 0})) << "type " << type;
  }
  // C3 gives on each channel what a one-channel call on that channel gives.
  for (int type : {1, 2, 3}) {
    const int w = 7, h = 6;
    std::vector<Kvr8u> in(size_t(3 * w * h)), out(in.size(), 0);
    for (size_t i = 0; i < in.size(); ++i) in[i] = Kvr8u(i * 53 + 11);
    ASSERT_EQ(kvriReduceBits_8u_C3R(in.data(), 3 * w, out.data(), 3 * w, KvriSize{w, h}, 0, type, 3), kvrStatusOk);
    for (int c = 0; c < 3; ++c) {
      std::vector<Kvr8u> one(size_t(w * h)), res(one.size());
      for (int i = 0; i < w * h; ++i) one[size_t(i)] = in[size_t(3 * i + c)];
      ASSERT_EQ(kvriReduceBits_8u_C1R(one.data(), w, res.data(), w, KvriSize{w, h}, 0, type, 3), kvrStatusOk);
      for (int i = 0; i < w * h; ++i) EXPECT_EQ(out[size_t(3 * i + c)], res[size_t(i)]) << "type " << type << " channel " << c;
    }
  }
  // 32f above 1 and below 0: the destination maximum and minimum under every type.
  for (int type : {0, 1, 2, 3, 4})
    for (float v : {1.5f, -0.25f}) {
      std::vector<float> in(12, v);
      Kvr8u d8[12];
      Kvr16s d16[12];
      ASSERT_EQ(kvriReduceBits_32f8u_C3R(in.data(), 48, d8, 12, KvriSize{4, 1}, 0, type, 26), kvrStatusOk);
      ASSERT_EQ(kvriReduceBits_32f16s_C1R(in.data(), 48, d16, 24, KvriSize{12, 1}, 0, type, 26), kvrStatusOk);
      for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(d8[i], v > 1 ? 255 : 0) << type;
        EXPECT_EQ(d16[i], v > 1 ? 32767 : -32768) << type;
      }
    }
}

// Argument checks: -8, -6, -14, then (dither not 0) noise -55, then levels -54, then an
// unknown dither type -9999; nothing written.
TEST(ReduceBits, ArgumentsInOrder) {
  std::vector<Kvr16u> src(64, 1000), dst(64, 7);
  const std::vector<Kvr16u> keep = dst;
  struct Bad { bool nullSrc; KvriSize roi; int ss; int noise, type, levels; KvrStatus want16u, want16u8u; };
  const Bad bad[] = {
      {true, {0, 2}, 0, 0, 1, 4, kvrStatusNullPointer, kvrStatusNullPointer},
      {false, {0, 2}, 0, 0, 1, 4, kvrStatusBadSize, kvrStatusBadSize},
      {false, {4, 2}, 0, 0, 1, 4, kvrStatusBadStep, kvrStatusBadStep},
      {false, {4, 2}, 8, 101, 1, 1, kvrStatusBadNoiseAmount, kvrStatusBadNoiseAmount},
      {false, {4, 2}, 8, -1, 4, 4, kvrStatusBadNoiseAmount, kvrStatusBadNoiseAmount},
      {false, {4, 2}, 8, 100, 4, 1, kvrStatusBadOutputLevels, kvrStatusBadOutputLevels},
      {false, {4, 2}, 8, 0, 2, 257, kvrStatusOk, kvrStatusBadOutputLevels},
      {false, {4, 2}, 8, 0, 3, 65537, kvrStatusBadOutputLevels, kvrStatusBadOutputLevels},
      {false, {4, 2}, 8, 101, 7, 4, kvrStatusBadNoiseAmount, kvrStatusBadNoiseAmount},
      {false, {4, 2}, 8, 0, 7, 4, kvrStatusUnsupportedMode, kvrStatusUnsupportedMode},
      {false, {4, 2}, 8, 0, -1, 4, kvrStatusUnsupportedMode, kvrStatusUnsupportedMode},
  };
  for (const Bad& b : bad) {
    const Kvr16u* s = b.nullSrc ? nullptr : src.data();
    EXPECT_EQ(kvriReduceBits_16u8u_C1R(s, b.ss, reinterpret_cast<Kvr8u*>(dst.data()), 8, b.roi, b.noise, b.type, b.levels), b.want16u8u);
    EXPECT_EQ(dst, keep);
    if (b.want16u != kvrStatusOk) {
      EXPECT_EQ(kvriReduceBits_16u_C3R(s, b.ss, dst.data(), 24, b.roi, b.noise, b.type, b.levels), b.want16u);
      EXPECT_EQ(dst, keep);
    }
  }
  // ditherType 0 ignores noise and levels.
  EXPECT_EQ(kvriReduceBits_16u_C1R(src.data(), 8, dst.data(), 8, KvriSize{4, 2}, -5, 0, 1), kvrStatusOk);
}

// The undithered path: copies and the full-range scalings with byte steps (a 7-byte step
// advances 7 bytes there and 6 under dithering).
TEST(ReduceBits, UnditheredPathAndSteps) {
  const int w = 3, h = 4;
  std::vector<uint8_t> raw(64);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = uint8_t(i * 29 + 3);
  std::vector<uint8_t> a(64, 0), b(64, 0);
  // 16u C1 with a 7-byte source step: ditherType 0 is the copy with the same steps.
  ASSERT_EQ(kvriReduceBits_16u_C1R(reinterpret_cast<Kvr16u*>(raw.data()), 7, reinterpret_cast<Kvr16u*>(a.data()), 6, KvriSize{w, h}, 0, 0, 4), kvrStatusOk);
  ASSERT_EQ(kvriCopy_16s_C1R(reinterpret_cast<Kvr16s*>(raw.data()), 7, reinterpret_cast<Kvr16s*>(b.data()), 6, KvriSize{w, h}), kvrStatusOk);
  EXPECT_EQ(a, b);
  // Under dithering at 65536 levels (every value a level) the 7-byte step acts as 6.
  a.assign(64, 0);
  ASSERT_EQ(kvriReduceBits_16u_C1R(reinterpret_cast<Kvr16u*>(raw.data()), 7, reinterpret_cast<Kvr16u*>(a.data()), 6, KvriSize{w, h}, 0, kvrDitherBayer, 65536),
            kvrStatusOk);
  for (int y = 0; y < h; ++y) EXPECT_EQ(std::memcmp(a.data() + 6 * y, raw.data() + 6 * y, 6), 0) << y;
  // 16u8u, 16s8u and 32f8u: the full-range scalings (hint 0; 0.0..1.0).
  std::vector<Kvr16u> u16(24);
  std::vector<float> f(24);
  for (int i = 0; i < 24; ++i) { u16[size_t(i)] = Kvr16u(i * 2731); f[size_t(i)] = float(i) / 23.f; }
  Kvr8u x[24], y[24];
  ASSERT_EQ(kvriReduceBits_16u8u_AC4R(u16.data(), 48, x, 24, KvriSize{6, 1}, 0, 0, 2), kvrStatusOk);
  std::memcpy(y, x, 24);
  ASSERT_EQ(kvriScale_16u8u_AC4R(u16.data(), 48, y, 24, KvriSize{6, 1}, kvrHintNone), kvrStatusOk);
  EXPECT_EQ(std::memcmp(x, y, 24), 0);
  ASSERT_EQ(kvriReduceBits_32f8u_C3R(f.data(), 96, x, 24, KvriSize{8, 1}, 0, 0, 2), kvrStatusOk);
  ASSERT_EQ(kvriScale_32f8u_C3R(f.data(), 96, y, 24, KvriSize{8, 1}, 0.f, 1.f), kvrStatusOk);
  EXPECT_EQ(std::memcmp(x, y, 24), 0);
  // 32f to 16u and 16s: tolerant floor of 65535 v, clamped (NaN the maximum).
  const float vals[] = {0.f, 1.f, 0.5f, -1.f, 2.f, std::numeric_limits<float>::quiet_NaN(), 1e-6f, 0.99999f};
  Kvr16u du[8];
  Kvr16s ds[8];
  ASSERT_EQ(kvriReduceBits_32f16u_C1R(vals, 32, du, 16, KvriSize{8, 1}, 0, 0, 2), kvrStatusOk);
  ASSERT_EQ(kvriReduceBits_32f16s_C1R(vals, 32, ds, 16, KvriSize{8, 1}, 0, 0, 2), kvrStatusOk);
  for (int i = 0; i < 8; ++i) {
    const long long want = std::isnan(vals[i]) ? 65535 : clampll(tfl(65535 * ld(vals[i])), 0, 65535);
    EXPECT_EQ(du[i], want) << vals[i];
    EXPECT_EQ(ds[i], want - 32768) << vals[i];
  }
}

// The 16s8u Bayer noise form takes exactly 2048 values from rand, and equal arguments give
// equal results elsewhere (seeded tables).
TEST(ReduceBits, RandDrawsAndRepeatability) {
  std::vector<Kvr16s> src(160);
  for (size_t i = 0; i < src.size(); ++i) src[i] = Kvr16s(i * 977);
  Kvr8u d[160];
  std::srand(5);
  for (int i = 0; i < 2048; ++i) std::rand();
  const int next = std::rand();
  std::srand(5);
  ASSERT_EQ(kvriReduceBits_16s8u_C3R(src.data(), 80, d, 40, KvriSize{10, 4}, 40, kvrDitherBayer, 4), kvrStatusOk);
  EXPECT_EQ(std::rand(), next);
  for (int type : {1, 2, 3, 4}) {
    Kvr8u a[120], b[120];
    ASSERT_EQ(kvriReduceBits_16u8u_C1R(reinterpret_cast<Kvr16u*>(src.data()), 80, a, 40, KvriSize{40, 3}, 60, type, 5), kvrStatusOk);
    ASSERT_EQ(kvriReduceBits_16u8u_C1R(reinterpret_cast<Kvr16u*>(src.data()), 80, b, 40, KvriSize{40, 3}, 60, type, 5), kvrStatusOk);
    EXPECT_EQ(std::memcmp(a, b, 120), 0) << type;
  }
}

// Both flavours give the same bytes: every method, noise off and on, on 32f and 16s sources.
TEST(ReduceBits, SameBytesOnBothFlavours) {
  kvrtest::Lcg g{11};
  std::vector<float> f(300);
  std::vector<Kvr16s> s(300);
  for (size_t i = 0; i < f.size(); ++i) {
    f[i] = float(g.next() % 100001) / 100000.f;
    s[i] = Kvr16s(g.next());
  }
  uint64_t h = 0;
  for (int type : {1, 2, 3, 4})
    for (int noise : {0, 45}) {
      Kvr8u d8[300];
      Kvr16s d16[300];
      std::srand(3);
      kvriReduceBits_32f8u_C3R(f.data(), 120, d8, 30, KvriSize{10, 10}, noise, type, 6);
      kvriReduceBits_16s_C1R(s.data(), 60, d16, 60, KvriSize{30, 10}, noise, type, 1000);
      kvriReduceBits_16s8u_AC4R(s.data(), 80, d8, 40, KvriSize{10, 7}, noise, type, 9);
      h = h * 1000003 + (kvrtest::fnv(d8, 280) ^ kvrtest::fnv(d16, 300));
    }
  EXPECT_EQ(h, 0xe4c5ab431e64bc89ull) << std::hex << h;
}

// Error diffusion keeps the local mean: a smooth 16u ramp reduced to 5 levels has block means
// within a fraction of a step of the source's.
TEST(ReduceBits, ErrorDiffusionKeepsTheLocalMean) {
  const int w = 64, h = 64;
  std::vector<Kvr16u> src(size_t(w * h)), dst(src.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) src[size_t(y * w + x)] = Kvr16u(x * 1000 + y * 20);
  for (int type : {1, 2, 3}) {
    ASSERT_EQ(kvriReduceBits_16u_C1R(src.data(), 2 * w, dst.data(), 2 * w, KvriSize{w, h}, 0, type, 5), kvrStatusOk);
    for (int by = 16; by < h; by += 16)
      for (int bx = 8; bx + 16 <= w - 8; bx += 16) {
        double ms = 0, md = 0;
        for (int y = by; y < by + 16 && y < h; ++y)
          for (int x = bx; x < bx + 16; ++x) { ms += src[size_t(y * w + x)]; md += dst[size_t(y * w + x)]; }
        EXPECT_NEAR(md / 256, ms / 256, 65535.0 / 4 * 0.1) << "type " << type << " block " << bx << "," << by;
      }
    // Every value on the grid: floor(k x 65535/4), k = 0..4.
    for (Kvr16u v : dst) EXPECT_TRUE(v == 0 || v == 16383 || v == 32767 || v == 49151 || v == 65535) << v;
  }
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// Allocation failures, injected: while armed, the k-th heap request of the call fails, and
// every block handed out during the call must be released again (the sanitizer flavour has
// heap functions of its own, so it skips this).
extern "C" void* __libc_malloc(size_t);
extern "C" void __libc_free(void*);
namespace {
int gFailAt = 0, gRequests = 0, gLive = 0;
bool gArmed = false;
}  // namespace
extern "C" void* malloc(size_t n) {
  if (!gArmed) return __libc_malloc(n);
  if (++gRequests == gFailAt) return nullptr;
  void* p = __libc_malloc(n);
  if (p) ++gLive;
  return p;
}
extern "C" void free(void* p) {
  if (gArmed && p) --gLive;
  __libc_free(p);
}
namespace {
TEST(ReduceBits, EachAllocationFailingGivesOutOfMemoryAndLeaksNothing) {
  const int w = 9, h = 4;
  std::vector<Kvr16u> src(size_t(3 * w * h));
  for (size_t i = 0; i < src.size(); ++i) src[i] = Kvr16u(i * 1777);
  std::vector<Kvr8u> dst(size_t(3 * w * h), 0x3C);
  const std::vector<Kvr8u> keep = dst;
  for (int type : {1, 2, 3, 4})
    for (int noise : {0, 25}) {
      // Count the requests of a good call, then fail each in turn.
      gRequests = 0, gLive = 0, gFailAt = 0, gArmed = true;
      KvrStatus st = kvriReduceBits_16u8u_C3R(src.data(), 6 * w, dst.data(), 3 * w, KvriSize{w, h}, noise, type, 4);
      gArmed = false;
      ASSERT_EQ(st, kvrStatusOk);
      ASSERT_EQ(gLive, 0) << "type " << type << " noise " << noise;
      const int requests = gRequests;
      EXPECT_EQ(requests, (type == 4 ? 0 : 1) + (noise ? 4 : 0)) << "type " << type << " noise " << noise;
      for (int k = 1; k <= requests; ++k) {
        std::vector<Kvr8u> d = keep;
        gRequests = 0, gLive = 0, gFailAt = k, gArmed = true;
        st = kvriReduceBits_16u8u_C3R(src.data(), 6 * w, d.data(), 3 * w, KvriSize{w, h}, noise, type, 4);
        gArmed = false;
        EXPECT_EQ(st, kvrStatusOutOfMemory) << "type " << type << " noise " << noise << " request " << k;
        EXPECT_EQ(gLive, 0) << "a block leaked: type " << type << " noise " << noise << " request " << k;
        EXPECT_EQ(d, keep) << "type " << type << " noise " << noise << " request " << k;
      }
    }
  // The Bayer 16s8u noise form takes its tables from rand instead of the generators: two
  // requests (the offsets, the indices), each failing in turn.
  const std::vector<Kvr16s> src16s(src.size(), Kvr16s(1234));
  gRequests = 0, gLive = 0, gFailAt = 0, gArmed = true;
  KvrStatus st = kvriReduceBits_16s8u_C3R(src16s.data(), 6 * w, dst.data(), 3 * w, KvriSize{w, h}, 25, kvrDitherBayer, 4);
  gArmed = false;
  ASSERT_EQ(st, kvrStatusOk);
  ASSERT_EQ(gLive, 0);
  ASSERT_EQ(gRequests, 2);
  for (int k = 1; k <= 2; ++k) {
    std::vector<Kvr8u> d = keep;
    gRequests = 0, gLive = 0, gFailAt = k, gArmed = true;
    st = kvriReduceBits_16s8u_C3R(src16s.data(), 6 * w, d.data(), 3 * w, KvriSize{w, h}, 25, kvrDitherBayer, 4);
    gArmed = false;
    EXPECT_EQ(st, kvrStatusOutOfMemory) << "request " << k;
    EXPECT_EQ(gLive, 0) << "a block leaked: request " << k;
    EXPECT_EQ(d, keep) << "request " << k;
  }
}
}  // namespace
#endif
