/*
 * Checks the path text operations against tables of input and expected text, mostly one row per
 * input with a Windows and a POSIX result. Operations with the common signature go through
 * ExpectRows; those that take an extension, compare two paths or need other columns have a local
 * row type and their own loop. Several operations are chains of others, such as quotes removed,
 * path made, parent taken and native form written, so a change in an early step can show up in
 * several tests.
 */
#include "util/path/path_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

constexpr EPathStyle kWin = EPathStyle::eWindows;
constexpr EPathStyle kPosix = EPathStyle::ePosix;

// A text operation, its input, and its result in each style.
struct Row {
  const char* text;
  const char* windows;
  const char* posix;
};

// Takes a plain function pointer, whose type also picks the std::string overload when
// CanonicalPath is passed. Default arguments are not part of that type, so the style is given on
// each call.
void ExpectRows(std::string (*operation)(const std::string&, EPathStyle),
                const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(operation(row.text, kWin), row.windows);
    EXPECT_EQ(operation(row.text, kPosix), row.posix);
  }
}

// Quotes come off only as an enclosing pair: "\"a" keeps its quote, while a lone quote gives the
// empty text.
TEST(PathTextTest, CanonicalPath) {
  ExpectRows(CanonicalPath,
             {
                 {"\"C:\\Program Files\\x\"", "C:/Program Files/x", "C:\\Program Files\\x"},
                 {"\"/a b/c\"", "/a b/c", "/a b/c"},
                 {"\"", "", ""},
                 {"\"a", "\"a", "\"a"},
                 {"//:x", "x", "//:x"},
             });
  // The cast selects the zero-terminated overload, which turns null into an empty text before a
  // std::string is built from it.
  EXPECT_EQ(CanonicalPath(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(CanonicalPath("\"/x\""), "/x");
}

TEST(PathTextTest, NativeForms) {
  ExpectRows(NativePath, {
                             {"//server/share/a", "\\\\server\\share\\a", "//server/share/a"},
                             {"C:/a\\b", "C:\\a\\b", "C:/a\\b"},
                             {"/usr/bin", "\\usr\\bin", "/usr/bin"},
                         });
  // In the Windows style "//:x/y" is first turned into "\\:x\y", and its prefix must still be
  // dropped when the path is made, which leaves "x\y".
  ExpectRows(NativeCanonicalPath, {
                                      {"\"c:/a/b\"", "c:\\a\\b", "c:/a/b"},
                                      {"//:x/y", "x\\y", "//:x/y"},
                                      {"/usr/b\\in", "\\usr\\b\\in", "/usr/b\\in"},
                                  });
  EXPECT_EQ(NativePathList({"C:/a", "b/c"}, kWin), (std::vector<std::string>{"C:\\a", "b\\c"}));
  EXPECT_EQ(NativePathList({}, kWin), std::vector<std::string>{});
}

// A parent that is exactly "_" comes back empty, so "_/x" gives "" but "_x/y" gives "_x". "C:\a\b"
// has no parent under POSIX because the whole text is one name.
TEST(PathTextTest, ParentAndFileName) {
  ExpectRows(ParentPath, {
                             {"a/b", "a", "a"},
                             {"a/b/", "a/b", "a/b"},
                             {"C:/a", "C:/", "C:"},
                             {"C:/", "C:", "C:"},
                             {"/a", "/", "/"},
                             {"a", "", ""},
                             {"_/x", "", ""},
                             {"_x/y", "_x", "_x"},
                             {"C:\\a\\b", "C:/a", ""},
                         });
  ExpectRows(FileName, {
                           {"a/b/", ".", "."},
                           {"C:/", "/", "."},
                           {"C:", "C:", "C:"},
                           {"a\\b", "b", "a\\b"},
                           {"/", "/", "/"},
                       });
  ExpectRows(NativeParentPath, {
                                   {"C:/a/b.exe", "C:\\a", "C:/a"},
                                   {"\"/a/b\"", "\\a", "/a"},
                                   {"b.exe", "", ""},
                               });
}

// These calls leave the style out and so use the host's. The file name is taken before the dot is
// searched, so the folder dot in "d.x/f" does not count. "a/b/" has the file name ".", whose only
// dot sits at position 0, which makes both extension and stem empty.
TEST(PathTextTest, ExtensionAndStem) {
  struct ExtensionRow {
    const char* path;
    const char* extension;
    const char* stem;
  };
  const ExtensionRow rows[] = {
      {"a.tar.gz", "gz", "a.tar"},
      {".profile", "profile", ""},
      {"a/b/", "", ""},
      {"d.x/f", "", "f"},
      {"f.", "", "f"},
      {"", "", ""},
  };
  for (const ExtensionRow& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(FileExtension(row.path), row.extension);
    EXPECT_EQ(FileStem(row.path), row.stem);
  }
  EXPECT_EQ(CanonicalFileName("\"d/a.b\""), "a.b");
  EXPECT_EQ(CanonicalFileStem("\"d/a.b.c\""), "a.b");
  EXPECT_EQ(CanonicalFileStem("d/a"), "a");
  EXPECT_EQ(CanonicalFileName("C:\\d\\a.b", kWin), "a.b");
}

// A path that already has an extension is returned untouched, and the dot in "d.old" is enough for
// that. "file." has nothing after its dot, so it still receives the new extension. In the Windows
// style a replaced path comes back with '/', because the result is made canonical again.
TEST(PathTextTest, WithDefaultExtension) {
  struct ExtensionRow {
    const char* path;
    const char* extension;
    const char* windows;
    const char* posix;
  };
  const ExtensionRow rows[] = {
      {"C:/d/file", "txt", "C:/d/file.txt", "C:/d/file.txt"},
      {"file.", ".txt", "file.txt", "file.txt"},
      {"C:/d.old/file", "txt", "C:/d.old/file", "C:/d.old/file"},
      {"a.c", "txt", "a.c", "a.c"},
      {"C:\\d\\file", "txt", "C:/d/file.txt", "C:\\d\\file.txt"},
      {"file", "", "file", "file"},
  };
  for (const ExtensionRow& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(WithDefaultExtension(row.path, row.extension, kWin), row.windows);
    EXPECT_EQ(WithDefaultExtension(row.path, row.extension, kPosix), row.posix);
  }
}

// Elements are walked from the last to the first, each ".." cancelling the next one that would be
// kept. In "C:/../a" under Windows, "a" is kept, ".." cancels the root directory "/" and "C:"
// remains, giving "C:a"; under POSIX "C:" is a plain name and is cancelled itself, giving "a". In
// "/x/../.." the two ".." cancel "x" and then "/".
TEST(PathTextTest, CollapseDots) {
  ExpectRows(CollapseDots, {
                               {"a/./b/../c", "a/c", "a/c"},
                               {"../a", "a", "a"},
                               {"/x/../..", "", ""},
                               {"C:/a/../b", "C:/b", "C:/b"},
                               {"C:/../a", "C:a", "a"},
                               {"a/b/", "a/b", "a/b"},
                               {"C:\\a\\.\\b", "C:/a/b", "C:\\a\\.\\b"},
                               {"//srv/a/../b", "//srv/b", "/srv/b"},
                               // A network root name stays apart from the next name.
                               {"//srv/share/../../x", "//srv/x", "/x"},
                               {"//srv/../x", "//srv/x", "/x"},
                               {"a//b", "a/b", "a/b"},
                               {"/", "/", "/"},
                               {"", "", ""},
                               {"..", "", ""},
                               // A folder named "_" is an ordinary name here.
                               {"_/a/b", "_/a/b", "_/a/b"},
                           });
}

// The comparison goes character by character on texts of equal length and does not normalise them,
// so "a/b" and "a/b/" differ in both styles.
TEST(PathTextTest, SamePathByStyle) {
  struct Row {
    const char* a;
    const char* b;
    bool windows;
    bool posix;
  };
  // The Windows style ignores letter case and separator style; POSIX names are exact.
  const Row rows[] = {
      {"C:\\A\\b", "c:/a/B", true, false}, {"/a/B", "/a/b", true, false},
      {"/a\\b", "/a/b", true, false},      {"a/b", "a/b/", false, false},
      {"a/b", "a/c", false, false},        {"", "", true, true},
      {"/a/b", "/a/b", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    EXPECT_EQ(SamePath(row.a, row.b, EPathStyle::eWindows), row.windows);
    EXPECT_EQ(SamePath(row.a, row.b, EPathStyle::ePosix), row.posix);
    EXPECT_EQ(DifferentPath(row.a, row.b, EPathStyle::eWindows), !row.windows);
    EXPECT_EQ(DifferentPath(row.a, row.b, EPathStyle::ePosix), !row.posix);
  }
  EXPECT_FALSE(SamePath("/a/B", "/a/b"));  // the host's own style
}

// Root elements are cleaned like names: Windows splits "C:/a" into "C:", "/" and "a", which become
// "C_", "_" and "a". Each disallowed character gets its own '_', so "b?*" becomes "b__". In "a\b"
// the '\' separates under Windows but is a character to replace under POSIX.
TEST(PathTextTest, SanitizedPath) {
  ExpectRows(SanitizedPath, {
                                {"dir/na:me", "dir/na_me", "dir/na_me"},
                                {"C:/a", "C_/_/a", "C_/a"},
                                {"/a", "_/a", "_/a"},
                                {"\"a/b?*\"", "a/b__", "a/b__"},
                                {"a\\b", "a/b", "a_b"},
                                {"a/b/", "a/b/.", "a/b/."},
                            });
}

}  // namespace
}  // namespace util
