/*
 * Pins the results of the text functions on literal inputs, without touching any files. Where the
 * path grammar matters, the same text goes through both styles, named explicitly so that the
 * outcome does not depend on the host's default. Larger cases sit in tables of expected results,
 * and SCOPED_TRACE names the row at fault. EXPECT checks carry on after a failure, so one run can
 * report several wrong rows.
 */
#include "util/path/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace util {
namespace {

constexpr EPathStyle kWin = EPathStyle::eWindows;
constexpr EPathStyle kPosix = EPathStyle::ePosix;

TEST(FileNamesTest, SeparatorForms) {
  // The inputs mix both separators to show that those already in the wanted form stay as they are.
  EXPECT_EQ(ToBackslashes("a/b\\c/"), "a\\b\\c\\");
  EXPECT_EQ(ToForwardSlashes("a/b\\c\\"), "a/b/c/");
  EXPECT_TRUE(IsPathSeparator('\\', kWin));
  EXPECT_FALSE(IsPathSeparator('\\', kPosix));
  EXPECT_TRUE(IsPathSeparator('/', kPosix));
}

TEST(FileNamesTest, PathCharsEqualByStyle) {
  struct Row {
    char a;
    char b;
    bool windows;
    bool posix;
  };
  // In the POSIX style letter case counts and '\\' is an ordinary character.
  const Row rows[] = {
      {'A', 'a', true, false},  {'/', '\\', true, false}, {'a', 'a', true, true},
      {'a', 'b', false, false}, {'/', 'a', false, false}, {'\\', '\\', true, true},
  };
  for (const Row& row : rows) {
    // Starting from a std::string makes + append the second character; two bare chars would be
    // added as integers.
    SCOPED_TRACE(std::string(1, row.a) + row.b);
    EXPECT_EQ(PathCharsEqual(row.a, row.b, kWin), row.windows);
    EXPECT_EQ(PathCharsEqual(row.a, row.b, kPosix), row.posix);
  }
}

TEST(FileNamesTest, WithTrailingSlashInBothStyles) {
  struct Row {
    const char* text;
    const char* windows;
    const char* posix;
  };
  const Row rows[] = {
      {"", "/", "/"},
      {"a/b", "a/b/", "a/b/"},
      {"a/b/", "a/b/", "a/b/"},
      {"a\\", "a\\", "a\\/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The function returns a std::string, so the comparison with the const char* is by content,
    // not by address.
    EXPECT_EQ(WithTrailingSlash(row.text, kWin), row.windows);
    EXPECT_EQ(WithTrailingSlash(row.text, kPosix), row.posix);
  }
}

TEST(FileNamesTest, ExtensionsUseTheLastDotAnywhere) {
  struct Row {
    const char* text;
    const char* removed;
    const char* extension;
    const char* dotted;
  };
  // "file" and "file." both have an empty extension; only the dotted form tells them apart. In
  // "dir.d/file" the folder's dot is the last one, so the extension runs across the separator.
  const Row rows[] = {
      {"a.txt", "a", "txt", ".txt"},
      {"archive.tar.gz", "archive.tar", "gz", ".gz"},
      {"dir.d/file", "dir", "d/file", ".d/file"},
      {"file", "file", "", ""},
      {"file.", "file", "", "."},
      {"", "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(RemoveExtension(row.text), row.removed);
    EXPECT_EQ(ExtensionOf(row.text), row.extension);
    EXPECT_EQ(DottedExtensionOf(row.text), row.dotted);
  }
  EXPECT_EQ(ReplaceExtension("a.txt", "doc"), "a.doc");
  EXPECT_EQ(ReplaceExtension("a.txt", ".doc"), "a.doc");
  EXPECT_EQ(ReplaceExtension("a.txt", ""), "a");
  // A name without a dot is kept whole by RemoveExtension, so replacing can also add a first
  // extension.
  EXPECT_EQ(ReplaceExtension("a", "doc"), "a.doc");
}

TEST(FileNamesTest, IsAbsolutePathInBothStyles) {
  struct Row {
    const char* text;
    bool windows;
    bool posix;
  };
  // "c:x" counts as absolute in the Windows style because only the first two characters are
  // examined. "1:/a" fails there since a drive must be a letter, and "/" is too short.
  const Row rows[] = {
      {"c:x", true, false},    {"Z:/a", true, false}, {"\\\\srv", true, false},
      {"\\\\", true, false},   {"/usr", false, true}, {"/", false, true},
      {"c", false, false},     {"", false, false},    {"1:/a", false, false},
      {"usr/x", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IsAbsolutePath(row.text, kWin), row.windows);
    EXPECT_EQ(IsAbsolutePath(row.text, kPosix), row.posix);
  }
}

TEST(FileNamesTest, QuotingAndPrefixes) {
  EXPECT_EQ(Unquote("\"a b\""), "a b");
  EXPECT_EQ(Unquote("\""), "");
  EXPECT_EQ(Unquote("\"a"), "\"a");
  EXPECT_EQ(Unquote(""), "");
  EXPECT_EQ(Quote(""), "");
  EXPECT_EQ(Quote("a"), "\"a\"");
  // Quoting twice nests the quotes, so callers must not expect a second call to be harmless.
  EXPECT_EQ(Quote("\"a\""), "\"\"a\"\"");
  EXPECT_EQ(StripLeadingTilde("~/x"), "/x");
  EXPECT_EQ(StripLeadingTilde("a~"), "a~");
  EXPECT_EQ(StripLeadingTilde(""), "");
  EXPECT_TRUE(StartsWithParent("../a"));
  EXPECT_TRUE(StartsWithParent(".."));
  EXPECT_FALSE(StartsWithParent("."));
  // Only the first two characters count; the text is not resolved, so a later ".." goes unnoticed.
  EXPECT_FALSE(StartsWithParent("./.."));
  EXPECT_EQ(ShortPathName("/usr/bin"), "/usr/bin");
}

TEST(FileNamesTest, FileNameCharactersAgreeWithFileNames) {
  // The nine characters that are never valid in a name, checked over every byte value: a name
  // of one character is valid exactly when the character is, except tab and line feed, which
  // only the name test rejects.
  for (int code = 0; code < 256; ++code) {
    // Codes above 127 become negative where char is signed, so the loop also covers those values.
    const char character = static_cast<char>(code);
    SCOPED_TRACE(code);
    const bool special = character == '\t' || character == '\n';
    // The count constructor makes a name of one character even for code 0, where a C string would
    // end up empty. Both functions accept that character.
    EXPECT_EQ(IsValidFileName(std::string(1, character)),
              IsValidFileNameChar(character) && !special);
  }
  EXPECT_TRUE(IsValidFileNameChar('\t'));
  EXPECT_FALSE(IsValidFileName("a\tb"));
  EXPECT_TRUE(IsValidFileName(""));
}

TEST(FileNamesTest, IsValidPathInBothStyles) {
  struct Row {
    const char* text;
    bool windows;
    bool posix;
  };
  // A backslash is a separator in the Windows style but a forbidden name character in the POSIX
  // style, which is why "a\b" and "\" differ. "c:" passes in the Windows style because only an
  // empty element follows the prefix. "1" and "." fail in both through the rule for single
  // characters.
  const Row rows[] = {
      {"c:/dir/file.txt", true, false},  // ':' is not allowed in a POSIX element
      {"\\\\srv/share/x", true, false},
      {"a//b", true, true},
      {"dir/", true, true},
      {"/usr/bin", true, true},
      {"c:/a|b", false, false},
      {"1", false, false},
      {".", false, false},
      {"a", true, true},
      {"/", true, true},
      {"\\", true, false},
      {"", false, false},
      {"a\\b", true, false},
      {"a/b?", false, false},
      {"c:", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IsValidPath(row.text, kWin), row.windows);
    EXPECT_EQ(IsValidPath(row.text, kPosix), row.posix);
  }
}

}  // namespace
}  // namespace util
