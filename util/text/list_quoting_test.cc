/*
 * Checks the two quoting functions in two ways: against a table of exact forms, and by having
 * TclListElements split the result and comparing it with the original text. The table pins the
 * spelling, while reading back covers inputs too many to list: each byte value in several
 * positions, and lists of random texts. ExpectReadsBack does the second check for single elements.
 */
#include "util/text/list_quoting.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "util/text/testing/tcl_list.h"

namespace util {
namespace {

using testing::TclListElements;

struct QuoteRow {
  std::string text;
  std::string quoted;
  std::string escaped;
};

// The static local is built on the first call and then shared by both tests that walk the table.
const std::vector<QuoteRow>& QuoteRows() {
  static const std::vector<QuoteRow> rows = {
      {"", "{}", "{}"},
      {"abc", "abc", "abc"},
      {"a b", "{a b}", "a\\ b"},
      {"a\tb", "{a\tb}", "a\\\tb"},
      {"a$b", "{a$b}", "a\\$b"},
      {"a;b", "{a;b}", "a\\;b"},
      {"a[b", "{a[b}", "a\\[b"},
      {"a]b", "a]b", "a]b"},
      {"#x", "\\#x", "\\#x"},
      {"x#", "x#", "x#"},
      {"\"x\"", "\\\"x\"", "\\\"x\""},
      {"a\"b", "a\"b", "a\"b"},
      {"{a b", "\\{a\\ b", "\\{a\\ b"},
      {"a}b", "a\\}b", "a\\}b"},
      {"a\\b", "a\\\\b", "a\\\\b"},
      {"a\nb", "a\\nb", "a\\nb"},
      {"end\\", "end\\\\", "end\\\\"},
      // Tcl also ends a bare element at carriage return, vertical tab and form feed.
      {"a\rb", "{a\rb}", "a\\rb"},
      {"a\vb", "{a\vb}", "a\\vb"},
      {"a\fb", "{a\fb}", "a\\fb"},
      {"{\r}", "\\{\\r\\}", "\\{\\r\\}"},
  };
  return rows;
}

TEST(ListQuotingTest, GivesTheExpectedForms) {
  for (const QuoteRow& row : QuoteRows()) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QuoteListElement(row.text), row.quoted);
    EXPECT_EQ(EscapeListElement(row.text), row.escaped);
  }
}

// Tcl reads the text back as exactly one element, itself.
void ExpectReadsBack(const std::string& text) {
  for (const std::string& form : {QuoteListElement(text), EscapeListElement(text)}) {
    SCOPED_TRACE("form: " + form);
    const auto elements = TclListElements(form);
    // Must stop here on failure, since the next lines dereference the result. ASSERT leaves only
    // this helper, so the caller goes on with its next text.
    ASSERT_TRUE(elements.has_value());
    ASSERT_EQ(elements->size(), 1u);
    EXPECT_EQ(elements->front(), text);
  }
}

TEST(ListQuotingTest, TclReadsTheTableBack) {
  for (const QuoteRow& row : QuoteRows()) {
    SCOPED_TRACE(row.text);
    ExpectReadsBack(row.text);
  }
}

TEST(ListQuotingTest, TclReadsEveryByteBackAloneAndInsideAText) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    // Position matters: '#' is escaped at the start of a text but left bare after the "a". The
    // text with " x" combines the byte with a space, which alone would call for braces.
    for (const std::string& text : {std::string(1, c), "a" + std::string(1, c) + "b",
                                    std::string(1, c) + " x", std::string(2, c)}) {
      SCOPED_TRACE(::testing::Message() << "byte " << byte);
      ExpectReadsBack(text);
    }
  }
}

TEST(ListQuotingTest, TclReadsAListOfQuotedRandomTextsBack) {
  std::mt19937 random(4);
  // Half of the characters come from this set, as uniform bytes would seldom put several special
  // ones into a text of at most 7.
  const std::string specials = " \t\n\r\v\f{}[]$;\\\"#";
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> texts(1 + random() % 4);
    for (std::string& text : texts) {
      const int length = static_cast<int>(random() % 8);
      for (int i = 0; i < length; ++i) {
        text += random() % 2 ? specials[random() % specials.size()]
                             : static_cast<char>(random() % 256);
      }
    }
    std::string list;
    for (const std::string& text : texts) {
      // Neither form is ever empty (an empty text gives {}), so `list` is empty only before the
      // first element and the separators come out right. Odd rounds use one form throughout, even
      // rounds the other.
      list += (list.empty() ? "" : " ") + (round % 2 ? QuoteListElement(text)
                                                     : EscapeListElement(text));
    }
    SCOPED_TRACE(list);
    EXPECT_EQ(TclListElements(list), texts);
  }
}

}  // namespace
}  // namespace util
