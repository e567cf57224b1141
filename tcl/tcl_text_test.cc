#include "tcl/tcl_text.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <string>
#include <vector>

namespace tcl {
namespace {

struct CRow {
  std::string utf8;
  std::string tclForm;
};

// The examples of the header, and the bytes that are kept as they stand.
const std::vector<CRow> kRows = {
    {"", ""},
    {"abc {x} \\ \t", "abc {x} \\ \t"},
    {std::string("a\0b", 3),
     "a\xC0\x80"
     "b"},
    {std::string("\0\0", 2), "\xC0\x80\xC0\x80"},
    {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},  // U+1F600
    {"\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},  // U+10FFFF
    {"\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},  // U+10000
    {"\xED\x95\x9C\xC3\xA9", "\xED\x95\x9C\xC3\xA9"},  // U+D55C and U+00E9 are kept
};

TEST(TclText, ConvertsBothWays) {
  for (const CRow& row : kRows) {
    SCOPED_TRACE(row.tclForm);
    EXPECT_EQ(TclFormFromUtf8(row.utf8), row.tclForm);
    EXPECT_EQ(Utf8FromTclForm(row.tclForm), row.utf8);
    // A text that needs no conversion is one whose two forms are the same.
    if (!TclFormNeeded(row.utf8)) {
      EXPECT_EQ(row.utf8, row.tclForm);
    }
  }
}

// Every byte value at every place of texts shorter and longer than the eight bytes the test
// reads at a time: only a zero byte and bytes F0 and above need the Tcl form, only C0 and ED
// the way back.
TEST(TclText, TellsWhichTextsNeedConverting) {
  for (std::size_t length = 1; length <= 19; ++length) {
    for (std::size_t place = 0; place < length; ++place) {
      for (int value = 0; value < 256; ++value) {
        std::string text(length, 'a');
        text[place] = static_cast<char>(value);
        SCOPED_TRACE(::testing::Message()
                     << "length " << length << ", byte " << value << " at " << place);
        ASSERT_EQ(TclFormNeeded(text), value == 0 || value >= 0xF0);
        ASSERT_EQ(Utf8FormNeeded(text), value == 0xC0 || value == 0xED);
      }
    }
  }
}

TEST(TclText, KeepsBytesThatAreNoCharacter) {
  // A cut four-byte sequence, a lead byte beyond U+10FFFF, a lone surrogate of each kind, a
  // low surrogate before a high one and a C0 not followed by 80.
  for (const std::string text : {"\xF0\x9F\x98", "\xF5\x80\x80\x80", "\xED\xA0\xBD",
                                 "\xED\xB8\x80x", "\xED\xB8\x80\xED\xA0\xBD", "\xC0", "\xC0\x41"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TclFormFromUtf8(text), text);
    EXPECT_EQ(Utf8FromTclForm(text), text);
  }
}

// Tcl's own UTF-8 encoding is the oracle: for characters from every length of sequence, our
// conversion gives the bytes Tcl makes of the same UTF-8, and back.
TEST(TclText, AgreesWithTclsUtf8Encoding) {
  Tcl_FindExecutable(nullptr);
  Tcl_Encoding utf8Encoding = Tcl_GetEncoding(nullptr, "utf-8");
  ASSERT_NE(utf8Encoding, nullptr);
  std::string text;
  for (const char* character :
       {"\x01", "\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80",
        "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}) {
    text += character;
    text += '\0';
  }
  Tcl_DString converted;
  Tcl_ExternalToUtfDString(utf8Encoding, text.data(), static_cast<int>(text.size()), &converted);
  const std::string tclForm(Tcl_DStringValue(&converted), Tcl_DStringLength(&converted));
  Tcl_DStringFree(&converted);
  EXPECT_EQ(TclFormFromUtf8(text), tclForm);

  Tcl_UtfToExternalDString(utf8Encoding, tclForm.data(), static_cast<int>(tclForm.size()),
                           &converted);
  EXPECT_EQ(Utf8FromTclForm(tclForm),
            std::string(Tcl_DStringValue(&converted), Tcl_DStringLength(&converted)));
  Tcl_DStringFree(&converted);
  Tcl_FreeEncoding(utf8Encoding);
}

}  // namespace
}  // namespace tcl
