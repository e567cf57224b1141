#include "util/text/nearest_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "util/text/string_edit.h"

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

TEST(NearestNames, GivesTheNamesAtTheSmallestDistanceTiesInTheirOrder) {
  const std::vector<std::string> names = {"get_pins_names", "get_pins_banks", "get_pins_types",
                                          "get_vendors"};
  // One edit away outranks two edits away.
  EXPECT_THAT(NearestNames("get_pins_bank", names, 3), ElementsAre("get_pins_banks"));
  EXPECT_THAT(NearestNames("get_pins_nam", names, 3), ElementsAre("get_pins_names"));
  EXPECT_THAT(NearestNames("get_pins_xxxxs", names, 3),
              ElementsAre("get_pins_names", "get_pins_banks", "get_pins_types"));
  EXPECT_THAT(NearestNames("get_pins_xxxxs", names, 2),
              ElementsAre("get_pins_names", "get_pins_banks"));
  // Nothing like any name, a name far longer than any, and no names: no suggestion.
  EXPECT_THAT(NearestNames("xyz", names, 3), IsEmpty());
  EXPECT_THAT(NearestNames(std::string(100000, 'g'), names, 3), IsEmpty());
  EXPECT_THAT(NearestNames("abc", {}, 3), IsEmpty());
}

// The pin numbers of a 256-ball grid: rows A to T without I, O, Q and S, columns 1 to 16.
std::vector<std::string> GridNumbers() {
  std::vector<std::string> numbers;
  for (const char row : std::string("ABCDEFGHJKLMNPRT")) {
    for (int column = 1; column <= 16; ++column) numbers.push_back(row + std::to_string(column));
  }
  return numbers;
}

TEST(NearestNames, SuggestsWhatAPersonWouldHaveTyped) {
  const std::vector<std::string> pins = GridNumbers();
  const std::vector<std::string> standards = {"LVCMOS18", "LVCMOS25", "LVCMOS33", "LVDS_25",
                                              "SSTL15"};
  struct {
    const char* name;
    const std::vector<std::string>& candidates;
    std::vector<std::string> nearest;
  } const cases[] = {
      {"a1", pins, {"A1"}},             // case alone
      {"n5", pins, {"N5"}},
      {"B30", pins, {"B3", "B10"}},     // every name one edit away, over all candidates
      {"lvcmos33", standards, {"LVCMOS33"}},
      {"LVCMOS15", standards, {"LVCMOS18", "LVCMOS25"}},
      {"sstl_15", standards, {"SSTL15"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NearestNames(c.name, c.candidates, 3), c.nearest);
  }
  // The exact spelling first among names equal but for case.
  EXPECT_THAT(NearestNames("Clk", {"CLK", "clk", "Clk"}, 3), ElementsAre("Clk", "CLK", "clk"));
}

TEST(CNameSuggester, AnswersManySuggestionsOverOneIndex) {
  std::vector<std::string> names;
  for (int i = 0; i < 100000; ++i) names.push_back("sig_" + std::to_string(i));
  const CNameSuggester suggester(names);
  EXPECT_THAT(suggester.Nearest("SIG_99999", 3), ElementsAre("sig_99999"));
  EXPECT_THAT(suggester.Nearest("sig_99999x", 3), ElementsAre("sig_99999"));
  EXPECT_THAT(suggester.Nearest("sig_123456", 3),
              ElementsAre("sig_12345", "sig_12346", "sig_12356"));
  EXPECT_THAT(suggester.Nearest("zzzzzzzzzzz", 3), IsEmpty());
}

// The definition, read plainly: every candidate's folded distance, the smallest within the
// limit, ties in candidate order with the exact spelling first.
std::vector<std::string> NearestByDefinition(const std::string& name,
                                             const std::vector<std::string>& candidates,
                                             std::size_t count) {
  const std::size_t limit = std::max<std::size_t>(2, name.size() / 2);
  std::vector<std::size_t> distances;
  for (const std::string& candidate : candidates)
    distances.push_back(EditDistance(ToLowerCase(name), ToLowerCase(candidate)));
  const std::size_t best = distances.empty() ? 0 : *std::min_element(distances.begin(), distances.end());
  std::vector<std::size_t> nearest;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (distances[i] == best && best <= limit) nearest.push_back(i);
  std::stable_partition(nearest.begin(), nearest.end(),
                        [&](std::size_t i) { return candidates[i] == name; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < nearest.size() && i < count; ++i) names.push_back(candidates[nearest[i]]);
  return names;
}

// Pin-number-like names over a small alphabet, so that every distance occurs: the index's
// one-edit look-up and its wider search together answer as the definition does.
TEST(CNameSuggester, AgreesWithTheDefinitionOnRandomNames) {
  std::mt19937 random(7);
  const std::string alphabet = "aAbB1_";
  const auto text = [&](std::size_t most) {
    std::string t(random() % (most + 1), ' ');
    for (char& c : t) c = alphabet[random() % alphabet.size()];
    return t;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> candidates(random() % 12);
    for (std::string& candidate : candidates) candidate = text(6);
    const CNameSuggester suggester(candidates);
    for (int query = 0; query < 10; ++query) {
      const std::string name = text(7);
      SCOPED_TRACE(name);
      EXPECT_EQ(suggester.Nearest(name, 3), NearestByDefinition(name, candidates, 3));
    }
  }
}

TEST(AlternativesText, JoinsWithCommasAndAFinalOr) {
  EXPECT_EQ(AlternativesText({}), "");
  EXPECT_EQ(AlternativesText({"a"}), "a");
  EXPECT_EQ(AlternativesText({"a", "b"}), "a or b");
  EXPECT_EQ(AlternativesText({"a", "b", "c"}), "a, b or c");
}

}  // namespace
}  // namespace util
