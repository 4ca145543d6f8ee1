// tests/kvrs/arith/MulRows_test.cpp: the 8u and 16s saturating multiplication rows where their
// packed kernels have structure of their own: the 8u kernels split a vector into a low and a
// high half of widened words (sf 0 clamps one factor by the other first), so every pair is
// checked in both halves and in even and odd byte positions; and long rows, run by
// the row driver of these kernels, end their blocks, single vectors and scalar tail at every
// remainder, from destinations and sources at several offsets.
//
// The reference is exact integer arithmetic of its own: the 64-bit product, divided by 2^sf
// with floor and remainder, rounded half to even, clamped.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "kvrs.h"

namespace {

template <class T> T ref(int64_t a, int64_t b, int sf) {
  int64_t r = a * b;
  if (sf > 0) {
    const int64_t q = r >> sf;  // floor: r is at most 2^30 in magnitude and sf at most 40
    const int64_t rem = r - q * (int64_t(1) << sf);
    const int64_t half = int64_t(1) << (sf - 1);
    r = (rem > half || (rem == half && (q & 1))) ? q + 1 : q;
  } else if (sf < 0) {
    const int n = -sf > 40 ? 40 : -sf;  // |r| * 2^40 still fits; beyond, only the sign matters
    r *= int64_t(1) << n;
  }
  if (r < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
  if (r > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
  return T(r);
}

TEST(MulRows8u, EveryPairInBothBytePositions) {
  // Pair (i & 255, i >> 8) sits at element i + s of a 32-byte aligned row, s = 0 or 1, so each
  // pair meets both the even and the odd byte of the packed kernels (and, as i runs through
  // the 256 values of a, every lane of both halves).
  const int n = 65536 + 1;
  Kvr8u* a = kvrsMalloc_8u(n);
  Kvr8u* b = kvrsMalloc_8u(n);
  Kvr8u* d = kvrsMalloc_8u(n);
  ASSERT_TRUE(a && b && d);
  for (int s = 0; s <= 1; ++s) {
    a[0] = b[0] = 0;
    for (int i = 0; i < 65536; ++i) a[i + s] = Kvr8u(i & 255), b[i + s] = Kvr8u(i >> 8);
    for (int sf : {0, 1, 2, 8, 16, -1, -7, -8}) {
      ASSERT_EQ(kvrsMul_8u_Sfs(a, b, d, 65536 + s, sf), kvrStatusOk);
      for (int i = 0; i < 65536 + s; ++i) ASSERT_EQ(d[i], ref<Kvr8u>(a[i], b[i], sf)) << "s " << s << " sf " << sf << " i " << i;
      std::memcpy(d, b, size_t(65536 + s));
      ASSERT_EQ(kvrsMul_8u_ISfs(a, d, 65536 + s, sf), kvrStatusOk);
      for (int i = 0; i < 65536 + s; ++i) ASSERT_EQ(d[i], ref<Kvr8u>(a[i], b[i], sf)) << "s " << s << " sf " << sf << " i " << i;
      // Every constant against every byte, the bytes one element later than in an aligned row.
      for (int v = 0; v < 256; ++v) {
        ASSERT_EQ(kvrsMulC_8u_Sfs(a, Kvr8u(v), d, 256 + s, sf), kvrStatusOk);
        for (int i = 0; i < 256 + s; ++i) ASSERT_EQ(d[i], ref<Kvr8u>(a[i], v, sf)) << "s " << s << " sf " << sf << " v " << v;
      }
    }
  }
  kvrsFree(a);
  kvrsFree(b);
  kvrsFree(d);
}

// One exported form, called as f(a, b, d, len, sf) with d prepared as the form needs.
template <class T> struct Form {
  const char* name;
  bool constant;  // b[0] is the constant
  KvrStatus (*fn)(const T* a, const T* b, T* d, int len, int sf);
};

// long_rows: every form over rows of the given lengths, with the destination (and the sources,
// shifted by other amounts) at byte offsets 0..off_max from a 32-byte boundary; bytes around
// the destination must stay as they were.
template <class T>
void long_rows(const Form<T>* forms, int nforms, std::initializer_list<int> lens, std::initializer_list<int> sfs,
               std::initializer_list<int> offs) {
  std::mt19937 g(7);
  const int lmax = 8192;
  std::vector<T> A(lmax), B(lmax);
  std::uniform_int_distribution<int> u(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  for (int i = 0; i < lmax; ++i) {
    A[i] = T(i % 13 == 0 ? std::numeric_limits<T>::min() : (i % 17 == 0 ? std::numeric_limits<T>::max() : u(g)));
    B[i] = T(i % 11 == 0 ? 0 : (i % 19 == 0 ? std::numeric_limits<T>::min() : u(g)));
  }
  B[0] = T(-3);  // the constant of the constant forms: 253 or -3, not a short-cut value
  const size_t bytes = size_t(lmax) * sizeof(T) + 64;
  Kvr8u* ab = kvrsMalloc_8u(int(bytes));
  Kvr8u* bb = kvrsMalloc_8u(int(bytes));
  Kvr8u* db = kvrsMalloc_8u(int(bytes));
  ASSERT_TRUE(ab && bb && db);
  for (int f = 0; f < nforms; ++f)
    for (int len : lens)
      for (int off : offs)
        for (int sf : sfs) {
          const size_t n = size_t(len) * sizeof(T);
          T* a = reinterpret_cast<T*>(ab + (off * 3) % 32);  // other offsets than the destination's
          T* b = reinterpret_cast<T*>(bb + (off * 5) % 32);
          T* d = reinterpret_cast<T*>(db + 16 + off);
          std::memcpy(a, A.data(), n);
          std::memcpy(b, B.data(), n);
          std::memset(db, 0xA5, bytes);
          ASSERT_EQ(forms[f].fn(a, b, d, len, sf), kvrStatusOk) << forms[f].name;
          for (int i = 0; i < len; ++i) {
            T got;
            std::memcpy(&got, reinterpret_cast<const Kvr8u*>(d) + i * sizeof(T), sizeof(T));
            ASSERT_EQ(got, ref<T>(A[i], forms[f].constant ? B[0] : B[i], sf))
                << forms[f].name << " len " << len << " off " << off << " sf " << sf << " i " << i;
          }
          for (size_t k = 0; k < bytes; ++k) {
            if (k < size_t(16 + off) || k >= size_t(16 + off) + n) {
              ASSERT_EQ(db[k], 0xA5) << forms[f].name << " len " << len << " off " << off << " byte " << k;
            }
          }
        }
  kvrsFree(ab);
  kvrsFree(bb);
  kvrsFree(db);
}

// The in-place forms read their source-destination from d, so the adapters copy it there first
// (b for the two-source forms, a for the constant forms).
template <class T> void to(T* d, const T* s, int len) { std::memmove(d, s, size_t(len) * sizeof(T)); }
// first: b[0], read bytewise (16-bit rows may be at odd addresses).
template <class T> T first(const T* b) {
  T v;
  std::memcpy(&v, b, sizeof v);
  return v;
}

TEST(MulRows8u, LongRowsEveryFormAndRemainder) {
  using T = Kvr8u;
  const Form<T> forms[] = {
      {"kvrsMul_8u_Sfs", false, [](const T* a, const T* b, T* d, int n, int sf) { return kvrsMul_8u_Sfs(a, b, d, n, sf); }},
      {"kvrsMul_8u_ISfs", false, [](const T* a, const T* b, T* d, int n, int sf) { to(d, b, n); return kvrsMul_8u_ISfs(a, d, n, sf); }},
      {"kvrsMulC_8u_Sfs", true, [](const T* a, const T* b, T* d, int n, int sf) { return kvrsMulC_8u_Sfs(a, first(b), d, n, sf); }},
      {"kvrsMulC_8u_ISfs", true, [](const T* a, const T* b, T* d, int n, int sf) { to(d, a, n); return kvrsMulC_8u_ISfs(first(b), d, n, sf); }},
  };
  // Lengths that end the bulk at every kind of remainder of a block (64 bytes) and a vector.
  long_rows<T>(forms, 4, {1087, 1088, 1089, 1103, 1151, 1152, 5003}, {0, 1, 3, -2, -9}, {0, 1, 7, 15});
}

TEST(MulRows16s, LongRowsEveryFormAndRemainder) {
  using T = Kvr16s;
  const Form<T> forms[] = {
      {"kvrsMul_16s_Sfs", false, [](const T* a, const T* b, T* d, int n, int sf) { return kvrsMul_16s_Sfs(a, b, d, n, sf); }},
      {"kvrsMul_16s_ISfs", false, [](const T* a, const T* b, T* d, int n, int sf) { to(d, b, n); return kvrsMul_16s_ISfs(a, d, n, sf); }},
      {"kvrsMulC_16s_Sfs", true, [](const T* a, const T* b, T* d, int n, int sf) { return kvrsMulC_16s_Sfs(a, first(b), d, n, sf); }},
      {"kvrsMulC_16s_ISfs", true, [](const T* a, const T* b, T* d, int n, int sf) { to(d, a, n); return kvrsMulC_16s_ISfs(first(b), d, n, sf); }},
  };
  // Odd byte offsets put the 16-bit elements off their natural alignment (no head, unaligned
  // bulk).
  long_rows<T>(forms, 4, {543, 544, 545, 551, 575, 576, 3001}, {0, 1, 15, -3, -20}, {0, 1, 2, 14});
}

}  // namespace
