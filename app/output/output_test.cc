// The XML text rule and the check report's forms on texts that hold markup and control
// characters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/output/check_output.h"
#include "app/output/terminal_text.h"
#include "app/output/xml_text.h"

namespace app {
namespace {

using ::testing::HasSubstr;

TEST(XmlText, MarkupAndControlsAreWrittenByOneRule) {
  struct {
    std::string text;
    std::string content;
    std::string attribute;
  } const cases[] = {
      {"a<b & 'c' \"d\" >", "a&lt;b &amp; &apos;c&apos; &quot;d&quot; &gt;",
       "a&lt;b &amp; &apos;c&apos; &quot;d&quot; &gt;"},
      {"two\nlines\tand tab", "two\nlines\tand tab", "two&#10;lines&#9;and tab"},
      {"esc\x1b[2J bell\x07 cr\r del\x7f", "esc\\x1b[2J bell\\x07 cr\\x0d del\\x7f",
       "esc\\x1b[2J bell\\x07 cr\\x0d del\\x7f"},
      {std::string("nul\0", 4), "nul\\x00", "nul\\x00"},
      {"\u00e9t\u00e9 \\ plain", "\u00e9t\u00e9 \\ plain", "\u00e9t\u00e9 \\ plain"},
      // What XML cannot carry and what reorders the text around it, shown.
      {"a\ufffe\uffff\ufdd0b", "a\\ufffe\\uffff\\ufdd0b", "a\\ufffe\\uffff\\ufdd0b"},
      {"led\u202e1\u2066", "led\\u202e1\\u2066", "led\\u202e1\\u2066"},
      {"bad\xff\xc3", "bad\\xff\\xc3", "bad\\xff\\xc3"},
      {"\U0001fffe \u202f", "\U0001fffe \u202f", "\U0001fffe \u202f"},  // valid XML, no control
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(XmlText(c.text), c.content);
    EXPECT_EQ(XmlAttribute(c.text), c.attribute);
  }
}

TEST(TerminalText, BidirectionalControlsAndNonCharactersAreEscaped) {
  EXPECT_EQ(TerminalText("pin\u202eA1\u202c \u2067x\u2069"), "pin\\u202eA1\\u202c \\u2067x\\u2069");
  EXPECT_EQ(TerminalText("\uffff\ufdef\u2029"), "\\uffff\\ufdef\u2029");
  EXPECT_TRUE(HasTerminalControl("a\u202db"));
  EXPECT_FALSE(HasTerminalControl("a\u2029b\u00e9"));
}

TEST(TerminalText, EachByteInALongPlainTextIsShownAsItIsAlone) {
  // Long plain texts are scanned several bytes at a time: a byte that is not plain is found at
  // every place of such a scan, and a plain byte (the edges 0x20, 0x7e, 0x5b, 0x5d among them)
  // passes.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string alone = TerminalText(std::string(1, static_cast<char>(byte)));
    for (std::size_t at = 0; at < 20; ++at) {
      std::string text(20, 'a');
      text[at] = static_cast<char>(byte);
      EXPECT_EQ(TerminalText(text), std::string(at, 'a') + alone + std::string(19 - at, 'a'))
          << "byte " << byte << " at " << at;
    }
  }
}

checks::CCheckReport ReportWith(const std::string& signal, const std::string& message) {
  checks::CCheckReport report;
  report.violations.push_back({"r.one", checks::ESeverity::eError, signal, "A1", "", message});
  report.rules.push_back({"r.one", checks::ESeverity::eError, 1});
  report.errors = 1;
  return report;
}

std::string Written(const checks::CCheckReport& report, ECheckForm form) {
  std::ostringstream out;
  WriteCheckReport(out, report, form);
  return out.str();
}

// Users see a control character of the design's texts as \xHH, in the lines and the JUnit form.
TEST(CheckReportForms, ControlCharactersAreWrittenAsHexEscapes) {
  const checks::CCheckReport report = ReportWith("sig\x1b]0;x\x07", "bad\x01 value\nnext");
  EXPECT_EQ(Written(report, ECheckForm::eLines),
            "error r.one signal=sig\\x1b]0;x\\x07 pin=A1: bad\\x01 value\\nnext\n"
            "check: 1 error, 0 warnings; 1 rule run on 0 signals and 0 pins\n");
  const std::string junit = Written(report, ECheckForm::eJunit);
  EXPECT_THAT(junit, HasSubstr("name=\"r.one signal sig\\x1b]0;x\\x07\""));
  EXPECT_THAT(junit, HasSubstr("message=\"bad\\x01 value&#10;next\">bad\\x01 value\nnext\n"
                               "signal: sig\\x1b]0;x\\x07\npin: A1</failure>"));
  EXPECT_EQ(junit.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace app
