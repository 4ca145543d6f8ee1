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

}  // namespace kvrtest

#endif  // KVR_TESTS_OFFSETS_H
