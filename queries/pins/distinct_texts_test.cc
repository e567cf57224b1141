#include "queries/pins/distinct_texts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace queries {
namespace {

// Texts built to meet every way two keys can tie: shared prefixes of 4, 7, 8, 15, 16 and 17
// bytes, zero bytes (also where a shorter text's key has padding), bytes above 127, and
// lengths around the seven bytes a short text's number holds and the sixteen a longer text's
// key holds, short and longer texts sharing their first bytes.
std::string RandomText(std::mt19937& random, std::size_t variety) {
  static const std::string kPrefixes[] = {"",
                                          "ABCD",
                                          "ABCDEFG",
                                          "ABCDEFGH",
                                          "ABCDEFGHIJKLMNO",
                                          "ABCDEFGHIJKLMNOP",
                                          "ABCDEFGHIJKLMNOPQ"};
  static const char kBytes[] = {'\0', '\x01', 'A', 'B', 'a', '\x7f', '\x80', '\xff'};
  std::string text = kPrefixes[random() % std::size(kPrefixes)];
  const std::size_t tail = random() % (variety + 1);
  for (std::size_t i = 0; i < tail; ++i) text += kBytes[random() % sizeof kBytes];
  return text;
}

TEST(DistinctTexts, GivesWhatAnOrderedSetGivesAfterTheEntriesHeld) {
  struct Case {
    std::size_t count;    // texts inserted
    std::size_t variety;  // longest random tail: small values repeat a lot
  };
  // Sizes around the one-by-one limit, the radix threshold and the hashing trial, with texts
  // that mostly repeat and texts that are mostly distinct.
  const Case cases[] = {{0, 3},    {1, 3},    {16, 1},    {17, 20},   {40, 2},    {300, 2},
                        {300, 20}, {6000, 3}, {6000, 24}, {20000, 7}, {20000, 30}};
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " texts, variety " << c.variety);
    CDistinctTexts set;
    std::set<std::string> oracle;
    for (std::size_t i = 0; i < c.count; ++i) {
      std::string text = RandomText(random, c.variety);
      oracle.insert(text);
      if (i % 2) {
        set.Insert(text);
      } else {
        set.Insert(std::move(text));
      }
    }
    std::vector<std::string> values = {"held", "A"};
    set.AppendSortedTo(&values);
    std::vector<std::string> expected = {"held", "A"};
    expected.insert(expected.end(), oracle.begin(), oracle.end());
    EXPECT_EQ(values, expected);

    // The set is empty afterwards and works again.
    std::vector<std::string> again;
    set.AppendSortedTo(&again);
    EXPECT_TRUE(again.empty());
    set.Insert("b");
    set.Insert("a");
    set.Insert("b");
    set.AppendSortedTo(&again);
    EXPECT_EQ(again, (std::vector<std::string>{"a", "b"}));
  }
}

}  // namespace
}  // namespace queries
