// tests/kvrs/frame/Frame_test.cpp: the version record and the exported special-value constants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <algorithm>
#include <cstring>
#include <string>

#include "kvr.h"
#include "support/guard.h"

using kvrtest::bits;

TEST(Version, RecordIsStaticAndHoldsTheReleaseFields) {
  const KvrVersionRecord* v = kvriGetLibVersion();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(kvriGetLibVersion(), v);
  EXPECT_EQ(v->versionMajor, 2);
  EXPECT_EQ(v->versionMinor, 0);
  EXPECT_EQ(v->buildSeries, 6);
  EXPECT_EQ(v->buildNumber, 36);
  const char code[4] = {'j', '3', 0, 0};
  EXPECT_EQ(std::memcmp(v->cpuCode, code, 4), 0);
  ASSERT_NE(v->libName, nullptr);
  EXPECT_STREQ(v->libName, "kvrij3");
  // The pointers follow the four ints and the code: offset 20 on i386, 24 on x86_64.
  EXPECT_EQ(offsetof(KvrVersionRecord, libName), sizeof(void*) == 4 ? 20u : 24u);
}

TEST(Version, TextsHaveTheirFixedForm) {
  const KvrVersionRecord* v = kvriGetLibVersion();
  ASSERT_NE(v->versionText, nullptr);
  ASSERT_NE(v->buildDate, nullptr);
  // "v<major>.<minor>", a blank, then a two-word release label.
  const std::string prefix = "v" + std::to_string(v->versionMajor) + "." + std::to_string(v->versionMinor) + " ";
  const std::string text = v->versionText;
  EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
  const std::string label = text.substr(std::min(prefix.size(), text.size()));
  const size_t blank = label.find(' ');
  EXPECT_TRUE(blank != std::string::npos && blank > 0 && blank + 1 < label.size() &&
              label.find(' ', blank + 1) == std::string::npos)
      << "two-word label: " << text;
  // "Mmm dd yyyy": English month, two-character day, four-digit year.
  const std::string date = v->buildDate;
  EXPECT_EQ(date.size(), 11u) << date;
  ASSERT_EQ(date.size(), 11u);
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const size_t m = months.find(date.substr(0, 3));
  EXPECT_TRUE(m != std::string::npos && m % 3 == 0) << date;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
  EXPECT_TRUE(date[3] == ' ' && (date[4] == ' ' || digit(date[4])) && digit(date[5]) && day >= 1 && day <= 31 &&
              date[6] == ' ' && digit(date[7]) && digit(date[8]) && digit(date[9]) && digit(date[10]))
      << date;
}

TEST(Constants, HoldTheirBitPatterns) {
  // Read through the objects' bytes: loading a NaN into a float register is not needed to
  // know what the library stores.
  EXPECT_EQ(bits(kvrConstantOfNAN_32f), 0xFFC00000u);  // sign set, not the usual 0x7FC00000
  EXPECT_EQ(bits(kvrConstantOfINF_32f), 0x7F800000u);
  EXPECT_EQ(bits(kvrConstantOfINF_NEG_32f), 0xFF800000u);
  EXPECT_EQ(bits(kvrConstantOfNAN_64f), 0xFFF8000000000000ull);
  EXPECT_EQ(bits(kvrConstantOfINF_64f), 0x7FF0000000000000ull);
  EXPECT_EQ(bits(kvrConstantOfINF_NEG_64f), 0xFFF0000000000000ull);
  // Read as values they are what the names say.
  EXPECT_TRUE(std::isnan(kvrConstantOfNAN_32f) && std::signbit(kvrConstantOfNAN_32f));
  EXPECT_TRUE(std::isnan(kvrConstantOfNAN_64f) && std::signbit(kvrConstantOfNAN_64f));
  EXPECT_EQ(kvrConstantOfINF_32f, INFINITY);
  EXPECT_EQ(kvrConstantOfINF_NEG_32f, -INFINITY);
  EXPECT_EQ(kvrConstantOfINF_64f, double(INFINITY));
  EXPECT_EQ(kvrConstantOfINF_NEG_64f, -double(INFINITY));
}
