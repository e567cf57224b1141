/*
 * Checks where the program, its install folder, the user's folders and temporary files are found,
 * mostly by setting environment variables and comparing the answers. Facts about the process, the
 * user and new files are read from the system directly, through /proc, the password database and
 * stat, so these tests need a Linux host. The fixtures build on each other: one holds a tree and
 * the environment, and the one for temporary folders also clears the variables that could answer
 * first.
 */
#include "util/system/standard_locations.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/exception.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "util/files/testing/temp_folder.h"
#include "util/system/testing/scoped_environment.h"

// The caches of these operations live as long as the process; every test case runs in a
// process of its own (ctest runs each case separately), so each case sees its first call.

namespace util {
namespace {

namespace stdfs = std::filesystem;
constexpr EPathStyle kWin = EPathStyle::eWindows;
constexpr EPathStyle kPosix = EPathStyle::ePosix;

TEST(ProgramTest, TheRunningExecutable) {
  const std::string executable = stdfs::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(ModulePath(), executable);
  // The name of the test executable itself; renaming that build target means changing this text.
  EXPECT_EQ(ProgramName(), "util_system_tests");
  EXPECT_EQ(ProgramDirectory(), stdfs::path(executable).parent_path().string());
  EXPECT_EQ(InstallHome(), InstallHomeOf(executable));
  EXPECT_EQ(InstallHome().back(), '/');
  EXPECT_EQ(TclDirectory(), InstallHome() + "tcl/");
  EXPECT_EQ(DocDirectory(), InstallHome() + "doc/");
  EXPECT_EQ(InstallHomePath(), InstallHome());
}

// The loop drops "bin" and "." folders from the end, so "C:/suite/bin/./bin" shrinks to
// "C:/suite". In the Windows style only the first two characters keep their '\', which turns
// "\opt\suite" into "\opt/suite/". In the POSIX style '\' is part of a name, so the network path
// is a single file name without a folder and gives "/".
TEST(InstallHomeTest, LeavesBinAndDotFolders) {
  struct Row {
    const char* module;
    const char* windows;
    const char* posix;
  };
  const Row rows[] = {
      {"C:/suite/bin/prog.exe", "C:/suite/", "C:/suite/"},
      {"C:/suite/prog.exe", "C:/suite/", "C:/suite/"},
      {"C:/suite/Bin/prog.exe", "C:/suite/Bin/", "C:/suite/Bin/"},
      {"C:/bin/prog.exe", "C:/", "C:/"},
      {"C:/suite/bin/./bin/prog.exe", "C:/suite/", "C:/suite/"},
      {"\\\\server\\share\\bin\\prog.exe", "\\\\server/share/", "/"},
      {"/opt/suite/bin/tool", "\\opt/suite/", "/opt/suite/"},
      {"/bin/tool", "\\", "/"},
      {"tool", "/", "/"},
      {"", "/", "/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.module);
    EXPECT_EQ(InstallHomeOf(row.module, kWin), row.windows);
    EXPECT_EQ(InstallHomeOf(row.module, kPosix), row.posix);
  }
}

// Googletest builds a new fixture for each case, but the folders that the operations cache are
// static and outlive it within a process.
class LocationsTest : public ::testing::Test {
 protected:
  testing::CTempFolder tree_;
  testing::CScopedEnvironment environment_;
};

// The variable is read on every call, so one case can go through many values. The extension is
// compared exactly, which rules out "IXN".
TEST_F(LocationsTest, HomeExtensionMatches) {
  struct Row {
    const char* value;
    bool matches;
  };
  const Row rows[] = {
      {"/suite/home.ixn", true},  {"/suite/home.ixz", true}, {"/suite/home.ixn/", false},
      {"/suite/home.IXN", false}, {"/suite/home", false},    {"home.ixn", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    environment_.Set("TWK_HOME", row.value);
    EXPECT_EQ(HomeExtensionMatches(), row.matches);
  }
  environment_.Unset("TWK_HOME");
  EXPECT_FALSE(HomeExtensionMatches());
}

// An empty cache means "not found yet", so the unset and empty steps have to come before the first
// real value; after it, the kept folder answers whatever "HOME" says.
TEST_F(LocationsTest, HomeDirectoryIsLookedUpUntilHomeIsSet) {
  environment_.Unset("HOME");
  EXPECT_EQ(HomeDirectory(), "");
  environment_.Set("HOME", "");
  EXPECT_EQ(HomeDirectory(), "");
  environment_.Set("HOME", "  /home/x  ");
  EXPECT_EQ(HomeDirectory(), "/home/x");
  environment_.Set("HOME", "/home/other");
  EXPECT_EQ(HomeDirectory(), "/home/x");  // kept
}

TEST_F(LocationsTest, UserProfileFromTheVariableIsCreated) {
  const std::string profile = tree_.PathGet("profile");
  // The blanks around the value and its double quotes must both go before the folder is created.
  environment_.Set("USERPROFILE", " \"" + profile + "\" ");
  EXPECT_EQ(UserProfileDirectory(), profile);
  EXPECT_TRUE(stdfs::is_directory(profile));
}

// Only one folder level is created, so the absent parent makes creation fail. The path is stored
// before that attempt; the second call therefore finds it kept, skips the creation and returns a
// folder that does not exist.
TEST_F(LocationsTest, UserProfileCreationErrorIsThrownOnce) {
  const std::string profile = tree_.PathGet("missing/profile");
  environment_.Set("USERPROFILE", profile);
  EXPECT_THROW(UserProfileDirectory(), boost::filesystem::filesystem_error);
  EXPECT_EQ(UserProfileDirectory(), profile);
  EXPECT_FALSE(stdfs::exists(profile));
}

TEST_F(LocationsTest, UserProfileFallsBackToThePasswordDatabaseHome) {
  environment_.Unset("USERPROFILE");
  const passwd* entry = getpwuid(geteuid());
  // The entry is null when the database does not know the user; stopping here keeps it from being
  // dereferenced.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(UserProfileDirectory(), entry->pw_dir);
}

// The temporary-folder candidates, one fall-back step a case.
class TempDirectoryTest : public LocationsTest {
 protected:
  // Clears the variables the candidates refer to, so that a value inherited from the caller's
  // environment cannot win before the one a case sets.
  TempDirectoryTest() {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "HOMEPATH"}) environment_.Unset(name);
  }
};

TEST_F(TempDirectoryTest, TmpdirFirst) {
  environment_.Set("TMPDIR", tree_.PathGet(""));
  // Also a likely usable folder, so the answer shows the order and not just a lone candidate.
  environment_.Set("TMP", "/tmp");
  EXPECT_EQ(TempDirectory(), tree_.PathGet(""));
}

// A blank belongs to a folder name: the variables are used as they are given.
TEST_F(TempDirectoryTest, TheVariablesAreNotTrimmed) {
  stdfs::create_directories(tree_.PathGet("t"));
  // Both folders exist, so a trimmed value would still find a usable folder, but the wrong one.
  stdfs::create_directories(tree_.PathGet("t "));
  environment_.Set("TMPDIR", tree_.PathGet("t "));
  EXPECT_EQ(TempDirectory(), tree_.PathGet("t "));
  // With a leading blank the text is no absolute path, so "TMPDIR" is passed over and "TEMP"
  // answers.
  environment_.Set("TMPDIR", " " + tree_.PathGet("t"));
  environment_.Set("TEMP", tree_.PathGet("t"));
  EXPECT_EQ(TempDirectory(), tree_.PathGet("t"));
}

TEST_F(TempDirectoryTest, ThenTmp) {
  environment_.Set("TMPDIR", tree_.PathGet("missing"));
  environment_.Set("TMP", tree_.PathGet(""));
  EXPECT_EQ(TempDirectory(), tree_.PathGet(""));
}

TEST_F(TempDirectoryTest, ThenTempPassingOverAFileAndARelativeFolder) {
  stdfs::create_directories(tree_.PathGet("t"));
  environment_.Set("TMPDIR", tree_.Write("file", "x"));
  // This folder exists, but a relative path is not accepted.
  environment_.Set("TMP", ".");
  environment_.Set("TEMP", tree_.PathGet("t"));
  EXPECT_EQ(TempDirectory(), tree_.PathGet("t"));
}

TEST_F(TempDirectoryTest, AFolderTheCallerMayNotWriteIsPassedOver) {
  // The kernel lets nobody, root included, create files in /proc/sys: a read-only folder that
  // needs no permission change.
  if (access("/proc/sys", F_OK) != 0 || access("/proc/sys", W_OK) == 0) {
    GTEST_SKIP() << "/proc/sys is not a read-only folder here";
  }
  environment_.Set("TMPDIR", "/proc/sys");
  environment_.Set("TMP", tree_.PathGet(""));
  EXPECT_EQ(TempDirectory(), tree_.PathGet(""));
}

TEST_F(TempDirectoryTest, ThenHomepath) {
  // An empty value is no absolute path either, so the search goes on to "HOMEPATH".
  environment_.Set("TEMP", "");
  environment_.Set("HOMEPATH", tree_.PathGet(""));
  EXPECT_EQ(TempDirectory(), tree_.PathGet(""));
}

TEST_F(TempDirectoryTest, ThenTheSystemFolders) {
  const std::string expected = stdfs::is_directory("/tmp") ? "/tmp" : "/var/tmp";
  if (!stdfs::is_directory(expected)) GTEST_SKIP() << "no system temporary folder";
  EXPECT_EQ(TempDirectory(), expected);
}

TEST_F(TempDirectoryTest, TempFileNameCreatesPrivateUniqueFiles) {
  environment_.Set("TMPDIR", tree_.PathGet(""));
  const std::string first = TempFileName();
  const std::string second = TempFileName();
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    SCOPED_TRACE(name);
    // The parent of any name directly in the tree is the tree's folder, which puts both sides in
    // the same form.
    EXPECT_EQ(stdfs::path(name).parent_path(), stdfs::path(tree_.PathGet("x")).parent_path());
    struct stat status {};
    ASSERT_EQ(stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_size, 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
  }
}

TEST_F(LocationsTest, WorkDirectories) {
  environment_.Unset("WDIR");
  EXPECT_TRUE(WorkDirectories().empty());
  // Trimming removes the outer blanks, and the four pieces between the separators stay in order,
  // the empty ones included. The quotes go, while the blank inside "/b c" is kept.
  environment_.Set("WDIR", " a;;\"/b c\"; ");
  EXPECT_EQ(WorkDirectories(), (std::vector<std::string>{"a", "", "/b c", ""}));
  // An empty value gives no folders at all, not one empty piece.
  environment_.Set("WDIR", "");
  EXPECT_TRUE(WorkDirectories().empty());
}

}  // namespace
}  // namespace util
