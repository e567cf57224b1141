/*
 * Checks SortNatural and its keys against NaturalCompare, which serves as the reference. Keys are
 * tested first: where two differ they must agree with the comparator, and for chosen pairs they
 * must differ. Whole sorts are then compared with std::stable_sort over the same lists of awkward
 * and random texts, and last come records and indexes sorted through a projection. The random
 * lists have fixed seeds, so a failure comes back on the next run.
 */
#include "util/text/natural_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "util/text/internal/natural_key.h"
#include "util/text/natural_compare.h"

namespace util {
namespace {

using namespace std::string_literals;

// Texts where a key could go wrong: numbers longer than a key or its count holds, numbers cut
// by the key's end, texts that end inside the key or at its last byte, characters of code 0,
// 47, 58 and negative codes, case, and leading zeros, which only NaturalCompare decides.
std::vector<std::string> TrickyTexts() {
  // The s suffix keeps characters of code 0: without it "a\0b" would become a std::string that
  // ends after the "a".
  return {
      "", "a", "A", "_", "a0", "a00", "a1", "a01", "a001", "a9", "a:", "a/", "a\xe9", "a\x80",
      "a\xff", "a\0"s, "a\0b"s, "a\0\0"s, "\0"s, "\x80", "/", ":", "0", "00", "9", "10",
      "x12345678", "x012345678", "x99999999", "x123456789", "x987654321", "x1234567890",
      "x123456789a", "x123456789b", "x1234567891234567", "x1234567891234568",
      "x00000000000000000001", "x1", "x1b", "x00000001", "x1aaaaaaaaaaaaa",
      "abcdefghijklmno", "abcdefghijklmnop", "abcdefghijklmnopq", "abcdefghijklmnoP",
      "abcdefghijklmnO", "ABCDEFGHIJKLMNOP", "abcdefghijklmn1", "abcdefghijklmn12",
      "abcdefghijklm123", "abcdefghijklm124", "abcdefghijklm12x", "abcdefghijklmn9",
      "abcdefghijklmn09", "abcdefghijklm99999999", "abcdefghijklm100000000",
      "bus1_data2_x3", "bus1_data2_x03", "bus01_data2_x3", "Bus1_Data2_X3", "bus1_data10",
      "DQ[7]", "DQ[10]", "dq[8]", "File2", "file2", "file10", "FILE010",
  };
}

// Texts of up to 24 bytes from pieces that make the cases above likely at any place.
std::vector<std::string> RandomTexts(std::size_t count, unsigned seed) {
  // The standard fixes the numbers mt19937 gives for a seed, and the code reduces them with %
  // instead of a library distribution, so a seed gives the same texts on every platform.
  std::mt19937 random(seed);
  const std::string pieces[] = {"a", "B", "b", "0", "00", "1", "7", "12", "99999999", "123456789",
                                "_", ":", "/", "\xe9", "\0"s};
  std::vector<std::string> texts;
  while (texts.size() < count) {
    std::string text;
    const int parts = static_cast<int>(random() % 12);
    // Zero parts leave the text empty, so a long list also holds repeated empty texts.
    for (int k = 0; k < parts && text.size() < 24; ++k) text += pieces[random() % std::size(pieces)];
    texts.push_back(text);
  }
  return texts;
}

// Takes the texts by value, so the caller's input stays as it was. The stable sort leaves texts
// that compare equal in input order, which SortNatural promises too, so whole results can be
// compared element by element.
std::vector<std::string> SortedByComparator(std::vector<std::string> texts, bool caseSensitive) {
  std::stable_sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
    return NaturalCompare(a, b, caseSensitive) < 0;
  });
  return texts;
}

TEST(NaturalSortTest, KeysThatDifferOrderTextsAsTheComparatorDoes) {
  std::vector<std::string> texts = TrickyTexts();
  const std::vector<std::string> random = RandomTexts(400, 3);
  texts.insert(texts.end(), random.begin(), random.end());
  for (bool caseSensitive : {true, false}) {
    for (const std::string& a : texts) {
      const internal::CNaturalKey keyA = internal::MakeNaturalKey(a, caseSensitive);
      for (const std::string& b : texts) {
        const internal::CNaturalKey keyB = internal::MakeNaturalKey(b, caseSensitive);
        // Both loops run over the whole list, so each pair comes up in both orders and one
        // direction is enough here. Equal keys claim nothing, as the comparator decides then. The
        // result must be strictly below 0: if the keys differed for texts that compare equal,
        // SortNatural would order them by key and lose their input order.
        if (keyA < keyB) {
          ASSERT_LT(NaturalCompare(a, b, caseSensitive), 0)
              << testing::PrintToString(a) << " vs " << testing::PrintToString(b)
              << (caseSensitive ? " case-sensitive" : "");
        }
      }
    }
  }
}

// The test before this one would pass even if all keys were equal, since it looks only at keys
// that differ. This one requires a strict order from the keys themselves.
TEST(NaturalSortTest, KeysTellApartWhatTheyHold) {
  // Pairs that the key alone orders, so that a key of too little content fails.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"a", "b"},           {"a", "a1"},          {"a9", "a10"},        {"a/", "a0"},
      {"a9", "a:"},         {"", "\x80"},         {"a", "a\0"s},        {"a\xff", "a\0"s},
      {"x99999999", "x100000000"},                {"abcdefghijkl123", "abcdefghijkl124"},
      {"abcdefghijklmnO", "abcdefghijklmnop"},
  };
  for (const auto& [lower, higher] : rows) {
    SCOPED_TRACE(testing::PrintToString(lower) + " < " + testing::PrintToString(higher));
    // "a9" before "a10" needs numbers compared by value, and '/' (47) and ':' (58) lie just
    // outside the digits. Characters count as signed: \xff is -1 and comes before code 0, while
    // the end of a text comes before even \x80, which is -128. "abcdefghijklmnO" is lower in both
    // modes for different reasons: 'O' (79) is below 'o' (111), and with case ignored it is the
    // shorter beginning of the other text.
    EXPECT_TRUE(internal::MakeNaturalKey(lower, true) < internal::MakeNaturalKey(higher, true));
    EXPECT_TRUE(internal::MakeNaturalKey(lower, false) < internal::MakeNaturalKey(higher, false));
  }
  // With case ignored the two keys must be equal, not merely close, or "A" and "a" would be
  // ordered by key instead of by position.
  EXPECT_TRUE(internal::MakeNaturalKey("A", false) == internal::MakeNaturalKey("a", false));
  EXPECT_TRUE(internal::MakeNaturalKey("A", true) < internal::MakeNaturalKey("a", true));
}

TEST(NaturalSortTest, SortsAsTheComparatorDoes) {
  for (bool caseSensitive : {true, false}) {
    SCOPED_TRACE(caseSensitive ? "case-sensitive" : "case ignored");
    for (const std::vector<std::string>& texts :
         {std::vector<std::string>{}, std::vector<std::string>{"b"}, TrickyTexts(),
          RandomTexts(5000, 4)}) {
      // Twice each, from the sorted order reversed, so that equal texts meet in both orders.
      std::vector<std::string> input = texts;
      // The list has "a" before "A" and its reversed copy has "A" before "a". With case ignored
      // the four must come out as a, A, A, a, so a sort that loses the input order of equal texts
      // fails.
      input.insert(input.end(), texts.rbegin(), texts.rend());
      std::vector<std::string> sorted = input;
      SortNatural(sorted.begin(), sorted.end(), caseSensitive);
      EXPECT_EQ(sorted, SortedByComparator(input, caseSensitive));
    }
  }
}

TEST(NaturalSortTest, SortsRecordsByTheirTextsKeepingEqualOnesInOrder) {
  struct CRecord {
    std::string name;
    int id;
  };
  std::vector<CRecord> records = {{"b10", 0}, {"A", 1}, {"b9", 2}, {"a", 3}, {"A", 4}, {"B9", 5}};
  // A pointer to a data member works as the projection because std::invoke on a record yields a
  // reference to its name, as SortNatural's static_assert demands.
  SortNatural(records.begin(), records.end(), false, &CRecord::name);
  std::vector<int> ids;
  for (const CRecord& record : records) ids.push_back(record.id);
  // With case ignored, ids 1, 3 and 4 are equal and keep their order, then 2 and 5 ("b9", "B9"),
  // and "b10" comes last because 10 is above 9.
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 4, 2, 5, 0}));

  const std::vector<std::string> names = {"p10", "p2", "P1", "p1"};
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  // The return type must be spelt out: without it the lambda would return a copy of the name, and
  // the static_assert would reject it. Only the indexes move, so the references into names stay
  // valid.
  SortNatural(order.begin(), order.end(), true,
              [&](std::size_t i) -> const std::string& { return names[i]; });
  EXPECT_EQ(order, (std::vector<std::size_t>{2, 3, 1, 0}));
}

}  // namespace
}  // namespace util
