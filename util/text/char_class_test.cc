/*
 * Compares the character functions with direct <cctype> calls over all 256 byte values, and checks
 * the limit of IsAsciiChar on both sides.
 */
#include "util/text/char_class.h"

#include <gtest/gtest.h>

#include <cctype>

namespace util {
namespace {

TEST(CharClassTest, AgreesWithCTypeOverAllBytes) {
  for (int a = 0; a < 256; ++a) {
    const char ca = static_cast<char>(a);
    SCOPED_TRACE(a);
    EXPECT_EQ(IsIdentifierChar(ca), std::isalnum(a) != 0 || a == '_');
    // Pairing each byte with itself, its case forms and its successor gives equal and unequal
    // pairs; the modulo pairs 255 with 0.
    for (int b : {a, std::tolower(a), std::toupper(a), (a + 1) % 256}) {
      const char cb = static_cast<char>(b);
      EXPECT_EQ(CharsEqualNoCase(ca, cb), std::tolower(a) == std::tolower(b));
      EXPECT_EQ(CharsEqual(ca, cb, true), a == b);
      EXPECT_EQ(CharsEqual(ca, cb, false), std::toupper(a) == std::toupper(b));
    }
  }
}

TEST(CharClassTest, IsAsciiCharStopsAt128) {
  EXPECT_TRUE(IsAsciiChar(0));
  EXPECT_TRUE(IsAsciiChar(127));
  EXPECT_FALSE(IsAsciiChar(128));
  EXPECT_FALSE(IsAsciiChar(0xFFFFFFFFu));
}

}  // namespace
}  // namespace util
