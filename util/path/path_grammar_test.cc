/*
 * Runs the path grammar functions over tables of literal paths and compares each result with a
 * literal for the Windows and the POSIX grammar. The style is passed on every call, so both
 * grammars are checked whatever the host's own style is. The inputs go to the parsing functions as
 * they stand, without MakePath, so they must already be in generic form; only the append test
 * feeds '\' in.
 */
#include "util/path/path_grammar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

constexpr EPathStyle kWin = EPathStyle::eWindows;
constexpr EPathStyle kPosix = EPathStyle::ePosix;

// One row per path, a column per style: the path's root name, root path, whether it is
// complete, its file name and its parent.
struct GrammarRow {
  const char* path;
  // Index 0 holds the Windows expectation and index 1 the POSIX one in each pair, matching the
  // order of `styles` in the test that reads them.
  const char* rootName[2];  // Windows, POSIX
  const char* rootPath[2];
  bool complete[2];
  const char* fileName[2];
  const char* parent[2];
};

// The styles part where a prefix is a root in one and a name in the other. "C:/" ends in the root
// directory "/" under Windows, but under POSIX "C:" is a name with a separator after it, so the
// last element is ".". "//srv" is one root name under Windows, yet "/" followed by the name "srv"
// under POSIX.
const GrammarRow kGrammarRows[] = {
    // path          root name      root path       complete         file name       parent
    {"", {"", ""}, {"", ""}, {false, false}, {"", ""}, {"", ""}},
    {"a", {"", ""}, {"", ""}, {false, false}, {"a", "a"}, {"", ""}},
    {"a/b", {"", ""}, {"", ""}, {false, false}, {"b", "b"}, {"a", "a"}},
    {"a/b/", {"", ""}, {"", ""}, {false, false}, {".", "."}, {"a/b", "a/b"}},
    {"a//b", {"", ""}, {"", ""}, {false, false}, {"b", "b"}, {"a", "a"}},
    {"/", {"", ""}, {"/", "/"}, {false, true}, {"/", "/"}, {"", ""}},
    {"/a", {"", ""}, {"/", "/"}, {false, true}, {"a", "a"}, {"/", "/"}},
    {"///", {"", ""}, {"/", "/"}, {false, true}, {"/", "/"}, {"", ""}},
    {"C:", {"C:", ""}, {"C:", ""}, {false, false}, {"C:", "C:"}, {"", ""}},
    {"C:/", {"C:", ""}, {"C:/", ""}, {true, false}, {"/", "."}, {"C:", "C:"}},
    {"C:/a", {"C:", ""}, {"C:/", ""}, {true, false}, {"a", "a"}, {"C:/", "C:"}},
    {"C:x", {"C:", ""}, {"C:", ""}, {false, false}, {"x", "C:x"}, {"C:", ""}},
    {"a/b:c", {"", ""}, {"", ""}, {false, false}, {"b:c", "b:c"}, {"a", "a"}},
    {"//srv", {"//srv", ""}, {"//srv", "/"}, {false, true}, {"//srv", "srv"}, {"", "/"}},
    {"//srv/", {"//srv", ""}, {"//srv/", "/"}, {true, true}, {"/", "."}, {"//srv", "//srv"}},
    {"//srv/a", {"//srv", ""}, {"//srv/", "/"}, {true, true}, {"a", "a"}, {"//srv/", "//srv"}},
    {"//a", {"//a", ""}, {"//a", "/"}, {false, true}, {"//a", "a"}, {"", "/"}},
};

TEST(PathGrammarTest, RootsFileNamesAndParentsInBothStyles) {
  const EPathStyle styles[] = {kWin, kPosix};
  for (const GrammarRow& row : kGrammarRows) {
    for (int s = 0; s < 2; ++s) {
      SCOPED_TRACE(std::string(row.path) + (s == 0 ? " (Windows)" : " (POSIX)"));
      const EPathStyle style = styles[s];
      EXPECT_EQ(RootName(row.path, style), row.rootName[s]);
      EXPECT_EQ(RootPath(row.path, style), row.rootPath[s]);
      EXPECT_EQ(IsCompletePath(row.path, style), row.complete[s]);
      EXPECT_EQ(FileNameOf(row.path, style), row.fileName[s]);
      EXPECT_EQ(ParentOf(row.path, style), row.parent[s]);
      // Root path and relative part must split the text without losing a character, repeated
      // separators included: "///" divides into "/" and "//".
      EXPECT_EQ(RootPath(row.path, style) + RelativePart(row.path, style), row.path);
    }
  }
}

TEST(PathGrammarTest, Elements) {
  using List = std::vector<std::string>;
  // The parentheses around the list keep the preprocessor from splitting the macro's arguments at
  // the commas inside the braces.
  EXPECT_EQ(PathElements("C:/a/b/", kWin), (List{"C:", "/", "a", "b", "."}));
  EXPECT_EQ(PathElements("C:/a/b/", kPosix), (List{"C:", "a", "b", "."}));
  EXPECT_EQ(PathElements("//srv/a", kWin), (List{"//srv", "/", "a"}));
  EXPECT_EQ(PathElements("//srv/a", kPosix), (List{"/", "srv", "a"}));
  EXPECT_EQ(PathElements("a//b", kPosix), (List{"a", "b"}));
  EXPECT_EQ(PathElements("/", kPosix), (List{"/"}));
  EXPECT_EQ(PathElements("", kPosix), List{});
}

// "C:" + "x" gets no separator under Windows because the path ends with ':'. "a" + "//:" stays "a"
// there, since dropping the prefix leaves an empty text, while POSIX sees a text that starts with
// a separator and joins it directly as "a//:".
TEST(PathGrammarTest, AppendRuleInBothStyles) {
  struct Row {
    const char* path;
    const char* text;
    const char* windows;
    const char* posix;
  };
  const Row rows[] = {
      {"a", "b", "a/b", "a/b"},
      {"a/", "b", "a/b", "a/b"},
      {"a", "/b", "a/b", "a/b"},
      {"", "b", "b", "b"},
      {"a", "", "a", "a"},
      {"C:", "x", "C:x", "C:/x"},
      {"a", "b\\c", "a/b/c", "a/b\\c"},
      {"a", "\\b", "a/b", "a/\\b"},
      {"", "//:x", "x", "//:x"},
      {"a", "//:", "a", "a//:"},
      {"", "C:\\a\\b", "C:/a/b", "C:\\a\\b"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.path) + " + " + row.text);
    EXPECT_EQ(AppendPath(row.path, row.text, kWin), row.windows);
    EXPECT_EQ(AppendPath(row.path, row.text, kPosix), row.posix);
  }
  EXPECT_EQ(MakePath("C:\\a\\b", kWin), "C:/a/b");
  EXPECT_EQ(MakePath("C:\\a\\b", kPosix), "C:\\a\\b");
}

TEST(PathGrammarTest, NativeFormInBothStyles) {
  struct Row {
    const char* path;
    const char* windows;
    const char* posix;
  };
  const Row rows[] = {
      {"//server/share/a", "\\\\server\\share\\a", "//server/share/a"},
      {"C:/a/b", "C:\\a\\b", "C:/a/b"},
      {"C://a", "C:\\a", "C://a"},
      {"a/b/", "a\\b\\", "a/b/"},
      {"/a", "\\a", "/a"},
      {"", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(NativeForm(row.path, kWin), row.windows);
    EXPECT_EQ(NativeForm(row.path, kPosix), row.posix);
  }
}

}  // namespace
}  // namespace util
