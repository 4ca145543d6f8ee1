// tests/support/offsets.h: a kernel run on rows that start at odd byte offsets must give the
// bits it gives on aligned rows (and, under the sanitizer, touch no element through a
// misaligned typed access).
#ifndef KVR_TESTS_OFFSETS_H
#define KVR_TESTS_OFFSETS_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "kvr_types.h"

#include "support/same_bits.h"

namespace kvrtest {

// Rows: up to three sources and one destination, each `elem` bytes an element.
struct Rows {
  const void* src[3];
  void* dst;
};

// same_bits_at_offsets: for every offset 1..maxOffset and every length 1..40, call(rows, len)
// on rows placed `offset` bytes past an aligned start and on aligned copies of the same bytes;
// the statuses and the destination bytes must agree. The destination starts with the same
// random bytes in both, so in-place forms pass it as their source.
template <class Call>
void same_bits_at_offsets(const char* what, const std::vector<size_t>& srcElem, size_t dstElem,
                          size_t maxOffset, Call call) {
  constexpr int kMax = 40;
  for (size_t off = 1; off <= maxOffset; ++off)
    for (int len = 1; len <= kMax; ++len) {
      Lcg g{uint64_t(len) * 977 + off};
      std::vector<std::max_align_t> a[2][4];
      Rows r[2];
      std::vector<unsigned char> bytes[4];
      size_t k = 0;
      auto make = [&](size_t elem, int slot) {
        const size_t n = elem * len;
        bytes[slot].resize(n);
        for (auto& c : bytes[slot]) c = (unsigned char)(g.next() >> 24);
        for (int v = 0; v < 2; ++v) {
          a[v][slot].assign(n / sizeof(std::max_align_t) + 2, std::max_align_t{});
          unsigned char* p = reinterpret_cast<unsigned char*>(a[v][slot].data()) + (v ? off : 0);
          std::memcpy(p, bytes[slot].data(), n);
          if (slot < 3) r[v].src[slot] = p;
          else r[v].dst = p;
        }
      };
      for (size_t e : srcElem) make(e, int(k++));
      make(dstElem, 3);
      const auto s0 = call(r[0], len), s1 = call(r[1], len);
      ASSERT_EQ(s0, s1) << what << " len " << len << " offset " << off;
      ASSERT_EQ(std::memcmp(r[0].dst, r[1].dst, dstElem * len), 0) << what << " len " << len << " offset " << off;
    }
}

// RowCase: one function for the table form below, called with the rows, the length and a scale
// factor (which forms without one ignore).
struct RowCase {
  const char* name;
  std::vector<size_t> src;  // element bytes of each source
  size_t dst;               // element bytes of the destination
  KvrStatus (*call)(const Rows&, int len, int sf);
};
// same_bits_at_offsets over a table: every case at offsets 1..3 and at every scale factor.
template <size_t N> void same_bits_at_offsets(const RowCase (&cases)[N], std::initializer_list<int> sfs) {
  for (const RowCase& c : cases)
    for (int sf : sfs) {
      const std::string what = std::string(c.name) + " sf " + std::to_string(sf);
      same_bits_at_offsets(what.c_str(), c.src, c.dst, 3, [&](const Rows& r, int n) { return c.call(r, n, sf); });
    }
}

// same_image_at_offset: call(srcRoi, dst) on copies of a source image (its bytes, the ROI's
// first pixel `origin` bytes in, after the border a window reads) and of a destination placed
// `off` bytes past aligned starts, against the same call on aligned copies: the statuses and
// every byte of both agree (and, under the sanitizer, no sample is touched through a misaligned
// typed access). An empty dst is an in-place call: it gets null and writes the source copy.
template <class Call>
void same_image_at_offset(const std::string& what, const std::vector<unsigned char>& src, size_t origin,
                          const std::vector<unsigned char>& dst, size_t off, Call call) {
  std::vector<std::max_align_t> a[2][2];
  unsigned char* s[2];
  unsigned char* d[2];
  for (int v = 0; v < 2; ++v) {
    a[v][0].assign(src.size() / sizeof(std::max_align_t) + 2, std::max_align_t{});
    a[v][1].assign(dst.size() / sizeof(std::max_align_t) + 2, std::max_align_t{});
    s[v] = reinterpret_cast<unsigned char*>(a[v][0].data()) + (v ? off : 0);
    d[v] = reinterpret_cast<unsigned char*>(a[v][1].data()) + (v ? off : 0);
    std::memcpy(s[v], src.data(), src.size());
    if (!dst.empty()) std::memcpy(d[v], dst.data(), dst.size());
  }
  const auto s0 = call(s[0] + origin, dst.empty() ? nullptr : d[0]);
  const auto s1 = call(s[1] + origin, dst.empty() ? nullptr : d[1]);
  ASSERT_EQ(s0, s1) << what << " offset " << off;
  EXPECT_EQ(std::memcmp(s[0], s[1], src.size()), 0) << what << " offset " << off << ": the source";
  if (!dst.empty()) {
    EXPECT_EQ(std::memcmp(d[0], d[1], dst.size()), 0) << what << " offset " << off << ": the destination";
  }
}
// Bytes from a simple generator, for the images above.
inline std::vector<unsigned char> some_bytes(size_t n, uint64_t seed) {
  Lcg g{seed};
  std::vector<unsigned char> v(n);
  for (auto& c : v) c = (unsigned char)(g.next() >> 24);
  return v;
}

}  // namespace kvrtest

#endif  // KVR_TESTS_OFFSETS_H
