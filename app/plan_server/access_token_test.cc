// The access token: long enough, random, and compared without a shortcut that a wrong guess
// could time.
#include "app/plan_server/access_token.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace app {
namespace {

// The set drops repeats, so a size of 64 after 64 calls proves that the tokens all differ.
TEST(AccessToken, IsThirtyTwoHexDigitsAndNewEachTime) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    const std::string token = NewAccessToken();
    ASSERT_EQ(token.size(), 32u) << token;
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    seen.insert(token);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(AccessToken, EqualOnlyWhenEveryCharacterIs) {
  const std::string token = "0123456789abcdef0123456789abcdef";
  struct CRow {
    std::string given;
    bool equal;
  };
  // The wrong tokens of full length differ in the first, last or a middle character. The last row
  // has a NUL at index 16 and an explicit length of 32, so a comparison that stopped at the NUL
  // would wrongly accept it.
  const CRow rows[] = {
      {token, true},
      {"", false},
      {token.substr(0, 31), false},
      {token + "0", false},
      {"1" + token.substr(1), false},
      {token.substr(0, 31) + "e", false},
      {std::string("0123456789abcdef\0" "123456789abcdef", 32), false},
  };
  for (const CRow& row : rows) {
    SCOPED_TRACE(row.given);
    EXPECT_EQ(TokensEqual(row.given, token), row.equal);
  }
}

}  // namespace
}  // namespace app
