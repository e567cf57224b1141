#include "util/text/nearest_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace util {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EditDistance, CountsInsertionsDeletionsAndSubstitutions) {
  struct {
    const char* a;
    const char* b;
    std::size_t distance;
  } const cases[] = {{"", "", 0},         {"", "abc", 3},
                     {"abc", "", 3},      {"kitten", "sitting", 3},
                     {"flaw", "lawn", 2}, {"get_pin_banks", "get_pins_banks", 1},
                     {"abc", "abc", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(EditDistance(c.a, c.b), c.distance);
    EXPECT_EQ(EditDistance(c.b, c.a), c.distance);
  }
}

TEST(NearestNames, GivesUpToCountNearestFirstTiesInTheirOrder) {
  const std::vector<std::string> names = {"get_pins_names", "get_pins_banks", "get_pins_types",
                                          "get_vendors"};
  EXPECT_THAT(NearestNames("get_pins_bank", names, 3),
              ElementsAre("get_pins_banks", "get_pins_names", "get_pins_types"));
  EXPECT_THAT(NearestNames("get_pins_bank", names, 1), ElementsAre("get_pins_banks"));
  EXPECT_THAT(NearestNames("get_vendor", names, 3), ElementsAre("get_vendors"));
  // Nothing like any name, and a name far longer than any: no suggestion.
  EXPECT_THAT(NearestNames("xyz", names, 3), IsEmpty());
  EXPECT_THAT(NearestNames(std::string(100000, 'g'), names, 3), IsEmpty());
}

TEST(AlternativesText, JoinsWithCommasAndAFinalOr) {
  EXPECT_EQ(AlternativesText({}), "");
  EXPECT_EQ(AlternativesText({"a"}), "a");
  EXPECT_EQ(AlternativesText({"a", "b"}), "a or b");
  EXPECT_EQ(AlternativesText({"a", "b", "c"}), "a, b or c");
}

}  // namespace
}  // namespace util
