/*
 * Runs the searches against real files and folders in a temporary tree, with "PATH" and the
 * current folder set for the test. The fixture creates the files with chosen permissions, so that
 * existence, kind and the right to execute can be varied one at a time. A refused folder is
 * simulated by swapping the status query of the platform layer, because root would be let in. The
 * style is passed explicitly where suffixes or separators matter.
 */
#include "util/system/program_search.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/filesystem/exception.hpp>
#include <filesystem>
#include <string>

#include "util/files/testing/temp_folder.h"
#include "util/system/internal/platform.h"
#include "util/system/testing/current_folder.h"
#include "util/system/testing/scoped_environment.h"

namespace util {
namespace {

namespace stdfs = std::filesystem;
constexpr EPathStyle kWin = EPathStyle::eWindows;
constexpr EPathStyle kPosix = EPathStyle::ePosix;

class ProgramSearchTest : public ::testing::Test {
 protected:
  // Creates the file `name` in the tree with the permissions `mode`; returns its path.
  std::string File(const std::string& name, unsigned mode = 0755) {
    // Missing parent folders are made first, so a name such as "here/tool" needs no earlier call
    // of Folder.
    stdfs::create_directories(stdfs::path(tree_.PathGet(name)).parent_path());
    const std::string path = tree_.Write(name, "#!/bin/sh\n");
    // The mode is set by chmod because the umask can take bits away only when a file is created.
    chmod(path.c_str(), mode);
    return path;
  }
  std::string Folder(const std::string& name) {
    stdfs::create_directories(tree_.PathGet(name));
    return tree_.PathGet(name);
  }

  testing::CTempFolder tree_;
  testing::CScopedEnvironment environment_;
};

TEST_F(ProgramSearchTest, FindsOnlyProgramsTheCallerMayExecute) {
  const std::string tools = Folder("tools");
  EXPECT_EQ(FindWithSuffixes(tools, "make", kPosix), "");
  // Mode 0644 has no execute bit at all, so the check fails even when the tests run as root.
  File("tools/data", 0644);
  EXPECT_EQ(FindWithSuffixes(tools, "data", kPosix), "");
  Folder("tools/dir");
  // With its execute bits set the folder would pass the permission check; only its kind rules it
  // out.
  chmod(tree_.PathGet("tools/dir").c_str(), 0755);
  EXPECT_EQ(FindWithSuffixes(tools, "dir", kPosix), "");
  const std::string make = File("tools/make");
  EXPECT_EQ(FindWithSuffixes(tools, "make", kPosix), make);
  EXPECT_EQ(FindWithSuffixes(tools, "\"make\"", kPosix), make);
  // Without suffixes in the POSIX style.
  File("tools/cc.exe");
  EXPECT_EQ(FindWithSuffixes(tools, "cc", kPosix), "");
}

TEST_F(ProgramSearchTest, WindowsSuffixOrder) {
  const std::string tools = Folder("tools");
  File("tools/make");
  File("tools/make.exe");
  EXPECT_EQ(FindWithSuffixes(tools, "make", kWin), tools + "/make");
  // "cc" and "cc.exe" do not exist and "cc.com" is a folder, so the search must go on to the last
  // suffix.
  Folder("tools/cc.com");
  File("tools/cc.bat");
  EXPECT_EQ(FindWithSuffixes(tools, "cc", kWin), tools + "/cc.bat");
  // Suffixes are added, not exchanged: "ld.exe" and "ld.exe.exe" are missing, and the third
  // candidate "ld.exe.com" matches.
  File("tools/ld.exe.com");
  EXPECT_EQ(FindWithSuffixes(tools, "ld.exe", kWin), tools + "/ld.exe.com");
}

TEST_F(ProgramSearchTest, ThePathLibraryErrorEscapes) {
  const std::string tools = Folder("tools");
  // The link points to itself, so stat fails with ELOOP, which PathKindOf does not count as
  // missing and therefore throws.
  stdfs::create_symlink(tools + "/loop", tools + "/loop");
  EXPECT_THROW(FindWithSuffixes(tools, "loop", kPosix), boost::filesystem::filesystem_error);
}

// The folder whose contents the status query refuses to reach, as the system refuses anyone
// but root for a folder without search permission.
std::string g_unsearchable;

int RefusingStatus(const char* path, struct stat* status) {
  // The added "/" limits the refusal to paths below the folder; a neighbour such as "locked2/tool"
  // still gets the real query.
  if (std::string(path).rfind(g_unsearchable + "/", 0) == 0) {
    // PathKindOf reads errno after a failed query, so it has to be set here; EACCES becomes
    // eMissing.
    errno = EACCES;
    return -1;
  }
  return stat(path, status);
}

// Puts RefusingStatus in place for its lifetime.
class CScopedRefusingStatus {
 public:
  // The query in place before is kept and put back by the destructor, so later tests see the real
  // file system again.
  explicit CScopedRefusingStatus(const std::string& folder)
      : previous_(system_platform::ReplaceStatusCall(RefusingStatus)) {
    g_unsearchable = folder;
  }
  // A copy would put the previous query back a second time, possibly while another replacement is
  // in force.
  CScopedRefusingStatus(const CScopedRefusingStatus&) = delete;
  CScopedRefusingStatus& operator=(const CScopedRefusingStatus&) = delete;
  ~CScopedRefusingStatus() { system_platform::ReplaceStatusCall(previous_); }

 private:
  system_platform::CStatusCall previous_;
};

TEST_F(ProgramSearchTest, AFolderThatCannotBeSearchedIsPassedOver) {
  const std::string locked = Folder("locked");
  const std::string open = Folder("open");
  File("locked/tool");
  File("open/tool");
  CScopedRefusingStatus refusing(locked);
  environment_.Set("PATH", locked + ":" + open);
  EXPECT_EQ(FindInPath("tool"), open + "/tool");
  EXPECT_EQ(FindWithSuffixes(locked, "tool"), "");
}

TEST_F(ProgramSearchTest, FindInPathTakesTheFirstFolderInOrder) {
  const std::string a = Folder("a");
  const std::string b = Folder("b");
  File("a/tool");
  File("b/tool");
  File("b/other");
  // Covers a missing first folder, blanks around the whole list and a folder in double quotes,
  // which must not hide the programs behind them.
  environment_.Set("PATH", " " + tree_.PathGet("missing") + ":" + a + ":\"" + b + "\" ");
  EXPECT_EQ(FindInPath("tool"), a + "/tool");
  EXPECT_EQ(FindInPath("other"), b + "/other");
  EXPECT_EQ(FindInPath("none"), "");
  // The same folders, now split at ';' because the Windows style is asked for.
  environment_.Set("PATH", a + ";" + b);
  EXPECT_EQ(FindInPath("other", kWin), b + "/other");
  environment_.Unset("PATH");
  EXPECT_EQ(FindInPath("tool"), "");
  environment_.Set("PATH", "");
  EXPECT_EQ(FindInPath("tool"), "");
}

TEST_F(ProgramSearchTest, AnEmptyPathElementIsTheCurrentFolder) {
  File("here/tool");
  testing::CScopedCurrentFolder here(tree_.PathGet("here"));
  // The list has 14 characters: the first element ends at 12, the empty one starts and ends at 13,
  // and the loop stops at 14.
  environment_.Set("PATH", "/nonexistent::");
  EXPECT_EQ(FindInPath("tool"), "tool");
}

TEST_F(ProgramSearchTest, ProgramLocation) {
  const std::string tools = Folder("tools");
  const std::string bin = Folder("bin");
  File("tools/make");
  File("bin/make");
  File("bin/only_on_path");
  File("here/local");
  environment_.Set("PATH", bin);
  testing::CScopedCurrentFolder here(tree_.PathGet("here"));
  // "make" is in `bin` too, which is on "PATH", but the folder given in the name decides.
  EXPECT_EQ(ProgramLocation(tools + "/make"), tools);
  // A complete name is looked for only where it says.
  EXPECT_EQ(ProgramLocation(tools + "/only_on_path"), "");
  // Compared with the current folder as the system reports it, which can differ from the tree's
  // own text when a symbolic link leads there.
  EXPECT_EQ(ProgramLocation("local"), stdfs::current_path().string());
  EXPECT_EQ(ProgramLocation("only_on_path"), bin);
  EXPECT_EQ(ProgramLocation("none"), "");
  EXPECT_EQ(ProgramLocation(""), "");
}

TEST_F(ProgramSearchTest, FindInDirectories) {
  const std::string b = Folder("b");
  const std::string c = Folder("c");
  tree_.Write("b/x.ini", "x");
  EXPECT_EQ(FindInDirectories("", b, c, "x.ini"), b + "/x.ini");
  // The readability test joins the texts as they are; the answer is in canonical form.
  EXPECT_EQ(FindInDirectories(c, "\"" + b + "\"", c, "x.ini"), c + "/x.ini");
  EXPECT_EQ(FindInDirectories("", "", "\"" + c + "\"", "x.ini"), c + "/x.ini");
  EXPECT_EQ(FindInDirectories("", "", c, "x.ini"), c + "/x.ini");
  // Neither `c` holds the file, so the third folder is answered although it does not exist.
  EXPECT_EQ(FindInDirectories(c, c, "/nowhere", "x.ini"), "/nowhere/x.ini");
}

TEST(DirectoryOfTest, NativeFolderWithAFinalSlash) {
  struct Row {
    const char* path;
    const char* windows;
    const char* posix;
  };
  // Rows cover a final '/' after native separators, a name without a folder, a root that already
  // ends with a separator and so gets no second one, and a quoted path.
  const Row rows[] = {
      {"C:/a/b.exe", "C:\\a/", "C:/a/"}, {"b.exe", "", ""},
      {"/a/b", "\\a/", "/a/"},           {"C:/b.exe", "C:\\", "C:/"},
      {"\"/x y/z\"", "\\x y/", "/x y/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(DirectoryOf(row.path, kWin), row.windows);
    EXPECT_EQ(DirectoryOf(row.path, kPosix), row.posix);
  }
}

}  // namespace
}  // namespace util
