/*
 * Checks the conversions between absolute and relative paths in three ways: tables of literal
 * examples, a small tree of real folders, and random path texts. The tables and the random texts
 * pass the style explicitly, so Windows and POSIX rules both run on one host. Turning a name back
 * into an absolute path depends on whether the reference's folder exists, so those cases share a
 * fixture that works inside a fresh tree. Two round trips go from a target to its relative path
 * and back, and compare the outcome with the target.
 */
#include "util/system/relative_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "util/files/testing/temp_folder.h"
#include "util/path/path_grammar.h"
#include "util/path/path_text.h"
#include "util/system/testing/current_folder.h"
#include "util/text/string_edit.h"

namespace util {
namespace {

namespace stdfs = std::filesystem;
constexpr EPathStyle kWin = EPathStyle::eWindows;
constexpr EPathStyle kPosix = EPathStyle::ePosix;

// A row whose expected text repeats its path cannot or may not be expressed, and comes back
// untouched, separators included: "D:/x" keeps its '/'. An expressed path is native after the "./"
// marker. Drives are compared without case but folder names with it, so "c:/proj/x" is "./x" from
// C:/proj, while "C:/a/x" has to climb out of C:/A.
TEST(RelativePathTest, ExamplesInBothStyles) {
  struct Row {
    EPathStyle style;
    const char* path;
    const char* reference;
    bool onlyInside;
    const char* expected;
  };
  // clang-format off
  const Row rows[] = {
      {kWin,   "C:/proj/src/top.v",    "C:/proj/design.xml",   false, "./src\\top.v"},
      {kWin,   "C:/lib/x.v",           "C:/proj/design.xml",   false, "..\\lib\\x.v"},
      {kWin,   "C:/lib/x.v",           "C:/proj/design.xml",   true,  "C:/lib/x.v"},
      {kWin,   "C:/proj",              "C:/proj/a/b/f.txt",    false, "..\\..\\"},
      {kWin,   "C:/proj",              "C:/proj/f.txt",        false, "./"},
      {kWin,   "D:/x",                 "C:/proj/f.txt",        false, "D:/x"},
      {kWin,   "src/top.v",            "C:/proj/f.txt",        false, "src/top.v"},
      {kWin,   "/proj/x",              "C:/proj/f.txt",        false, "/proj/x"},
      {kWin,   "c:/proj/x",            "C:/proj/f.txt",        false, "./x"},
      {kWin,   "C:/a/x",               "C:/A/f.txt",           false, "..\\a\\x"},
      {kWin,   "//srv/share/a/b",      "//SRV/share/f.txt",    false, "./a\\b"},
      {kWin,   "//srv/share/a",        "//other/share/f.txt",  false, "//srv/share/a"},
      {kWin,   "C:\\proj\\src\\top.v", "C:\\proj\\design.xml", false, "./src\\top.v"},
      {kWin,   "",                     "C:/proj/f.txt",        false, ""},
      {kPosix, "/proj/src/top.v",      "/proj/design.xml",     false, "./src/top.v"},
      {kPosix, "/lib/x.v",             "/proj/design.xml",     false, "../lib/x.v"},
      {kPosix, "/lib/x.v",             "/proj/design.xml",     true,  "/lib/x.v"},
      {kPosix, "/proj",                "/proj/a/b/f.txt",      false, "../../"},
      {kPosix, "/proj",                "/proj/f.txt",          false, "./"},
      {kPosix, "src/top.v",            "/proj/f.txt",          false, "src/top.v"},
      {kPosix, "/proj/a\\b",           "/proj/f.txt",          false, "./a\\b"},
      // Doubled separators are one separator, not an empty folder name.
      {kPosix, "/proj//src/x",         "/proj/a/f.txt",        false, "../src/x"},
      {kPosix, "/proj/src/x",          "/proj//a//f.txt",      false, "../src/x"},
      // A name that begins with ".." is inside the folder.
      {kPosix, "/proj/..old/x",        "/proj/f.txt",          true,  "./..old/x"},
      // Names in double quotes keep them.
      {kPosix, "/proj/\"q\"",          "/proj/f.txt",          false, "./\"q\""},
      {kPosix, "/proj/a/\"q\"",        "/proj/b/f.txt",        false, "../a/\"q\""},
      // The dots of the path are resolved before the inside test.
      {kPosix, "/a/x/../../b",         "/a/f",                 true,  "/a/x/../../b"},
      {kPosix, "/a/../a/b",            "/a/f",                 true,  "./b"},
      {kPosix, "/a/./b",               "/a/f",                 true,  "./b"},
      {kWin,   "C:/a/x/../../b",       "C:/a/f",               true,  "C:/a/x/../../b"},
      {kWin,   "C:\\a\\..\\a\\b",      "C:/a/f",               true,  "./b"},
      // Another network share is never reached by climbing; share names, like folder names,
      // are compared exactly.
      {kWin,   "//srv/other/y.v",      "//srv/share/a/f",      false, "//srv/other/y.v"},
      {kWin,   "//srv/share/../other", "//srv/share/f",        false, "//srv/share/../other"},
      {kWin,   "//srv",                "//srv/share/f",        false, "//srv"},
      {kWin,   "//SRV/share/a/y.v",    "//srv/share/f",        false, "./a\\y.v"},
      {kWin,   "//srv/SHARE/a/y.v",    "//srv/share/f",        false, "//srv/SHARE/a/y.v"},
      {kWin,   "//srv/share",          "//srv/share/a/f",      false, "..\\"},
      // A path that is not complete stays so: its leading "." is no way to a root.
      {kWin,   ".//C:/proj/x",         "C:/proj/f.txt",        false, ".//C:/proj/x"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.style == kWin ? "windows " : "posix ") + row.path + " from " +
                 row.reference);
    EXPECT_EQ(RelativePath(row.path, row.reference, row.onlyInside, row.style), row.expected);
  }
}

// Here the first path is the folder itself, not a file in it, and the result carries no "./"
// marker. "/a/b/.." resolves to "/a", so "/a/c" becomes "c"; "/a/../c" resolves to "/c", which
// lies two levels up from "/a/b" and becomes "../../c".
TEST(RelativePathTest, ComputeRelativePathResolvesTheDotsOfItsFolder) {
  struct Row {
    const char* from;
    const char* to;
    bool ok;
    const char* result;
  };
  const Row rows[] = {
      {"/a/b", "/a", true, "../"},
      {"/a/b/c", "/a/x", true, "../../x"},
      {"/a", "/a", true, ""},
      {"/a/./b", "/a/c", true, "../c"},
      {"/a/b/..", "/a/c", true, "c"},
      {"/a/b", "/a/../c", true, "../../c"},
      {"/a", "/a/x/../../b", true, "../b"},
      {"/a", "/a/./x/", true, "x"},
      {"a/b", "/a", false, "/a"},
      {"/a", "b", false, "b"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.from) + " -> " + row.to);
    // Starts with a text no row expects, so the row whose result is empty proves that the result
    // was written, and the failing rows prove that it receives the target.
    std::string result = "old";
    EXPECT_EQ(ComputeRelativePath(row.from, row.to, &result, false, kPosix), row.ok);
    EXPECT_EQ(result, row.result);
  }
  std::string result;
  // The answer would be "../c", which leaves the folder, so the target comes back instead.
  EXPECT_FALSE(ComputeRelativePath("/a/b", "/a/c", &result, true, kPosix));
  EXPECT_EQ(result, "/a/c");
  std::string walked;
  // Runs the class without its wrapper; drives that differ only in case count as one root.
  EXPECT_TRUE(CRelativePathFinder("c:/a", "C:/b", false, &walked, kWin).Run());
  EXPECT_EQ(walked, "../b");
}

// A ".." at the root has nothing left to remove: in "C:/a/../../b" the first one takes "a" away
// and the second changes nothing. "//srv" is a network root in the Windows style only; the POSIX
// style reads the two slashes as one.
TEST(FullPathTest, ResolvesDotsWithoutLeavingTheRoot) {
  struct Row {
    EPathStyle style;
    const char* path;
    const char* full;
  };
  const Row rows[] = {
      {kPosix, "/a/./b/../c/", "/a/c"},   {kPosix, "/..", "/"},
      {kPosix, "//srv/x/../y", "/srv/y"}, {kPosix, "", ""},
      {kWin, "C:/a/../../b", "C:/b"},     {kWin, "C:\\a\\.\\b", "C:/a/b"},
      {kWin, "//srv/x/../y", "//srv/y"},  {kWin, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(FullPath(row.path, row.style), row.full);
  }
  EXPECT_EQ(FullPath("x/../y", kPosix), stdfs::current_path().string() + "/y");
}

// A fresh tree that is also the current folder, so that Windows paths such as "C:/proj" name
// real folders (a folder "C:" holding "proj") and the Windows examples run on any machine.
class AbsolutePathTest : public ::testing::Test {
 protected:
  // The tree must stay declared before `here_`: members are built in order of declaration, and
  // `here_` takes its path from the tree.
  AbsolutePathTest() : here_(tree_.PathGet("")) {}
  testing::CTempFolder tree_;
  testing::CScopedCurrentFolder here_;
};

TEST_F(AbsolutePathTest, WindowsExamples) {
  // Without this folder "C:/proj" would be taken for a file, and names would be completed in its
  // parent, as the "C:/gone" example below shows.
  stdfs::create_directories("C:/proj");
  const std::string reference = "C:/proj/design.xml";
  EXPECT_EQ(AbsolutePath("./src/top.v", reference, kWin), "C:\\proj\\src\\top.v");
  EXPECT_EQ(AbsolutePath(".\\src\\top.v", reference, kWin), "C:\\proj\\src\\top.v");
  EXPECT_EQ(AbsolutePath("../lib/x.v", reference, kWin), "C:\\lib\\x.v");
  EXPECT_EQ(AbsolutePath("C:/other/y.v", reference, kWin), "C:/other/y.v");
  EXPECT_EQ(AbsolutePath("src/top.v", reference, kWin), "C:\\proj\\src\\top.v");
  EXPECT_EQ(AbsolutePath("", reference, kWin), "");
  // The bare marker names the reference's folder itself, without a final separator.
  EXPECT_EQ(AbsolutePath("./", reference, kWin), "C:\\proj");
  // When the reference's folder does not exist, its parent is used.
  EXPECT_EQ(AbsolutePath("./x.v", "C:/gone/design.xml", kWin), "C:\\x.v");
  EXPECT_EQ(CompleteIn("x.v", "C:/proj", kWin), "C:/proj/x.v");
  // The file does not exist, so the name goes to its parent folder.
  EXPECT_EQ(CompleteIn("x.v", "C:/proj/design.xml", kWin), "C:/proj/x.v");
  EXPECT_EQ(CompleteIn("D:/y.v", "C:/proj", kWin), "D:/y.v");
}

TEST_F(AbsolutePathTest, HostStyleAgainstTheCurrentFolder) {
  // Asked from the system rather than from the tree, since the two spellings can differ when a
  // symbolic link lies on the way.
  const std::string here = stdfs::current_path().string();
  EXPECT_EQ(AbsolutePath("src/top.v", "design.xml"), here + "/src/top.v");
  EXPECT_EQ(AbsolutePath("./x", "design.xml"), here + "/x");
  EXPECT_EQ(AbsolutePath("/other/y.v", "design.xml"), "/other/y.v");
  EXPECT_EQ(RelativePath(here + "/src/a.v", "design.xml", false), "./src/a.v");
}

// Folders of a generated tree, as absolute paths: depth up to three, two names a level.
std::vector<std::string> TreeFolders(const std::string& root) {
  std::vector<std::string> folders = {root};
  // The list is also the work queue: children are appended while it is walked, so it needs an
  // index, as appending can invalidate iterators. The result is 1 + 2 + 4 + 8 = 15 folders.
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // Counts separators after the root's own text, so the depth does not depend on where the tree
    // lies.
    if (std::count(folders[i].begin() + root.size(), folders[i].end(), '/') >= 3) continue;
    for (const char* name : {"a", "b.d"}) folders.push_back(folders[i] + "/" + name);
  }
  return folders;
}

TEST_F(AbsolutePathTest, AbsoluteOfRelativeGivesBackTheTargetOnGeneratedTrees) {
  const std::string root = stdfs::current_path().string() + "/t";
  const std::vector<std::string> folders = TreeFolders(root);
  // The folders must exist for AbsolutePath to complete names in them; the "f.v" targets are never
  // created, because a target is handled as text.
  for (const std::string& folder : folders) stdfs::create_directories(folder);
  const std::vector<std::string> targets = [&] {
    std::vector<std::string> all = folders;
    for (const std::string& folder : folders) all.push_back(folder + "/f.v");
    return all;
  }();
  for (const std::string& folder : folders) {
    const std::string reference = folder + "/design.xml";
    for (const std::string& target : targets) {
      SCOPED_TRACE(target + " from " + reference);
      const std::string relative = RelativePath(target, reference, false);
      // Needed besides the round trip: a target returned unchanged is absolute, so AbsolutePath
      // would hand it back and the comparison below would still hold.
      ASSERT_TRUE(relative.rfind("./", 0) == 0 || relative.rfind("../", 0) == 0) << relative;
      EXPECT_EQ(AbsolutePath(relative, reference), target);
      // A text prefix is enough to mean "inside" because neither folder name begins with the
      // other; with names such as "a" and "ab" it would not be.
      const bool inside = target.rfind(folder, 0) == 0;
      // Outside the folder the call returns the absolute target, which never equals a text that
      // begins with a dot.
      EXPECT_EQ(RelativePath(target, reference, true) == relative, inside);
    }
  }
}

// Complete paths of random names ("a", "B", "..", ".", "x.y") in the given style.
std::string RandomPath(std::mt19937& random, EPathStyle style) {
  // The order matters: the four plain names come first, so that the last draw can leave out the
  // dots. "B" and "b" are there to catch a comparison of names that ignores case.
  static const char* const kNames[] = {"a", "B", "b", "x.y", "..", "."};
  // Mixes the case of the drive and the separator, which must not keep two paths from sharing a
  // root.
  std::string path = style == kWin ? (random() % 2 ? "C:/" : "c:\\") : "/";
  const int depth = static_cast<int>(random() % 5);
  for (int i = 0; i < depth; ++i) {
    path += kNames[random() % 6];
    path += style == kWin && random() % 2 ? "\\" : "/";
  }
  // Ends in a plain name, so a path has one to five elements and never closes with a separator or
  // dots.
  return path + kNames[random() % 4];
}

// Resolving the relative path against its folder names the target again, by text alone.
TEST(RelativePathTextTest, RoundTripsInBothStyles) {
  // The fixed seed gives the same paths on each run, so a failure can be repeated.
  std::mt19937 random(5);
  for (const EPathStyle style : {kWin, kPosix}) {
    for (int i = 0; i < 3000; ++i) {
      const std::string from = RandomPath(random, style);
      const std::string to = RandomPath(random, style);
      SCOPED_TRACE(to + " from " + from);
      std::string relative;
      // Both paths are complete and share a drive or the root, so a relative path must exist for
      // every pair.
      ASSERT_TRUE(ComputeRelativePath(from, to, &relative, false, style));
      // For "/a/b" and "/a/x.y" the relative path is "../x.y"; appended it gives "/a/b/../x.y",
      // which resolves to "/a/x.y".
      const std::string back = FullPath(AppendPath(MakePath(from, style), relative, style), style);
      const std::string want = FullPath(to, style);
      // One root comes from the folder and the other from the target, so they may be "C:" and
      // "c:"; the rest has to match exactly.
      EXPECT_EQ(ToUpperCase(RootPath(back, style)), ToUpperCase(RootPath(want, style)));
      EXPECT_EQ(RelativePart(back, style), RelativePart(want, style));
    }
  }
}

}  // namespace
}  // namespace util
