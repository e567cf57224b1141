/*
 * Runs the file-system wrappers on real files and the number formatters on tables of inputs and
 * expected texts. The file tests share a fixture with a temporary folder, and they provoke errors
 * through the paths themselves, such as a name that is too long or a file where a folder is
 * needed. Wherever something must survive an operation, the test reads its content or mode again
 * afterwards instead of relying on the returned value.
 */
#include "util/files/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <boost/filesystem/exception.hpp>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "util/files/testing/temp_folder.h"

namespace util {
namespace {

namespace stdfs = std::filesystem;
using testing::CTempFolder;

// A name longer than any file name the system accepts: every query of it fails with an error
// other than "not found".
const std::string kTooLong(5000, 'n');

class FileSystemTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
  CTempFolder tree_;
};

TEST_F(FileSystemTest, FolderAndFileTests) {
  const std::string file = tree_.Write("f", "x");
  const std::string folder = tree_.PathGet("");
  EXPECT_TRUE(IsDirectory(folder));
  EXPECT_FALSE(IsFile(folder));
  EXPECT_FALSE(IsDirectory(file));
  EXPECT_TRUE(IsFile(file));
  EXPECT_FALSE(IsDirectory(tree_.PathGet("missing")));
  EXPECT_FALSE(IsFile(tree_.PathGet("missing")));
  // The path library's error becomes false.
  EXPECT_FALSE(IsDirectory(tree_.PathGet(kTooLong)));
  EXPECT_FALSE(IsFile(tree_.PathGet(kTooLong)));
}

TEST_F(FileSystemTest, MakeDirectoriesCreatesMissingParents) {
  const std::string deep = tree_.PathGet("a/b/c");
  EXPECT_TRUE(MakeDirectories(deep));
  EXPECT_TRUE(stdfs::is_directory(deep));
  EXPECT_TRUE(MakeDirectories(deep));  // already there
  const std::string file = tree_.Write("f", "x");
  EXPECT_FALSE(MakeDirectories(file));
  EXPECT_FALSE(MakeDirectories(file + "/sub"));  // the path library's error becomes false
  EXPECT_FALSE(MakeDirectories(tree_.PathGet(kTooLong)));
}

TEST_F(FileSystemTest, EnsureDirectoriesLetsTheErrorThrough) {
  const std::string deep = tree_.PathGet("a/b");
  EXPECT_EQ(EnsureDirectories(deep), deep);
  EXPECT_TRUE(stdfs::is_directory(deep));
  const std::string blocked = tree_.Write("f", "x") + "/sub";
  // Caught by hand instead of with EXPECT_THROW because the error object is needed: it has to name
  // the path that was asked for.
  try {
    EnsureDirectories(blocked);
    FAIL() << "no error";
  } catch (const boost::filesystem::filesystem_error& error) {
    EXPECT_EQ(error.path1().string(), blocked);
  }
}

TEST_F(FileSystemTest, RenameFileNeverReplacesTheTarget) {
  const std::string from = tree_.Write("from", "new");
  const std::string to = tree_.Write("to", "old");
  // A refused rename must leave both sides as they were, so both contents are read back.
  EXPECT_FALSE(RenameFile(from, to));
  EXPECT_EQ(testing::ReadWhole(to), "old");
  EXPECT_EQ(testing::ReadWhole(from), "new");

  const std::string fresh = tree_.PathGet("fresh");
  // The quotes are not part of the name on the disk. RenameFile puts both paths through
  // CanonicalPath, which takes them off, so the file is found.
  EXPECT_TRUE(RenameFile("\"" + from + "\"", fresh));  // taken in canonical form
  EXPECT_EQ(testing::ReadWhole(fresh), "new");
  EXPECT_FALSE(stdfs::exists(from));
  EXPECT_FALSE(RenameFile(from, tree_.PathGet("other")));  // the source is gone
}

TEST_F(FileSystemTest, RemoveTreeRemovesEverythingBelowAFolder) {
  EXPECT_FALSE(RemoveTree(tree_.PathGet("missing")));
  stdfs::create_directories(tree_.PathGet("t/a/b"));
  tree_.Write("t/a/b/f", "x");
  tree_.Write("t/g", "y");
  EXPECT_TRUE(RemoveTree(tree_.PathGet("t")));
  EXPECT_FALSE(stdfs::exists(tree_.PathGet("t")));
  // A single file is a tree too, and removing it also gives true.
  EXPECT_TRUE(RemoveTree(tree_.Write("single", "z")));
  EXPECT_FALSE(stdfs::exists(tree_.PathGet("single")));
}

TEST_F(FileSystemTest, RemoveTreeNeverFollowsALinkOutOfTheTree) {
  stdfs::create_directories(tree_.PathGet("outside"));
  const std::string kept = tree_.Write("outside/keep", "k");
  stdfs::create_directories(tree_.PathGet("t"));
  // One link leads to a folder and the next to a file, both outside the tree. A removal that
  // descended through the first would delete outside/keep, which is read again below.
  stdfs::create_directory_symlink(tree_.PathGet("outside"), tree_.PathGet("t/link"));
  stdfs::create_symlink(kept, tree_.PathGet("t/file_link"));
  EXPECT_TRUE(RemoveTree(tree_.PathGet("t")));
  EXPECT_FALSE(stdfs::exists(tree_.PathGet("t")));
  EXPECT_EQ(testing::ReadWhole(kept), "k");
  // A link given as the tree itself is removed as a link.
  stdfs::create_directory_symlink(tree_.PathGet("outside"), tree_.PathGet("top_link"));
  EXPECT_TRUE(RemoveTree(tree_.PathGet("top_link")));
  EXPECT_EQ(testing::ReadWhole(kept), "k");
}

TEST_F(FileSystemTest, RemoveTreeRemovesALinkRootAsALinkWhateverItsSpelling) {
  stdfs::create_directories(tree_.PathGet("outside/sub"));
  const std::string kept = tree_.Write("outside/sub/keep", "k");
  // A final slash or "/." normally makes the system resolve the link and look at the folder behind
  // it, so these spellings would reach outside/sub if they were passed on as they are.
  for (const char* spelling : {"link/", "link/.", "link//", "link/./", "link/./."}) {
    SCOPED_TRACE(spelling);
    // Made again in each round, since the round before removed it.
    stdfs::create_directory_symlink(tree_.PathGet("outside"), tree_.PathGet("link"));
    EXPECT_TRUE(RemoveTree(tree_.PathGet(spelling)));
    // Asks about the link itself. An exists test follows links and would also be false for a link
    // left dangling after its target was deleted.
    EXPECT_FALSE(stdfs::is_symlink(tree_.PathGet("link")));
    EXPECT_EQ(testing::ReadWhole(kept), "k");
  }
  // A folder given with a final "/." is removed as the folder.
  stdfs::create_directories(tree_.PathGet("t/a"));
  EXPECT_TRUE(RemoveTree(tree_.PathGet("t/.")));
  EXPECT_FALSE(stdfs::exists(tree_.PathGet("t")));
}

// Lowers the soft limit of open files for its lifetime.
class CScopedOpenFileLimit {
 public:
  explicit CScopedOpenFileLimit(rlim_t limit) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    // setrlimit refuses a soft limit above the hard one, hence the minimum.
    lowered.rlim_cur = std::min(limit, saved_.rlim_max);
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  // The hard limit was never lowered, so the process may raise its soft limit back to the saved
  // value without special rights.
  ~CScopedOpenFileLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(FileSystemTest, RemoveTreeKeepsFewFilesOpenOnADeepTree) {
  // A chain of 3000 folders, each holding a file, made relative to the open parent: the
  // whole path is longer than the system takes in one name.
  constexpr int kDepth = 3000;
  int folder = open(tree_.PathGet("").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  for (int level = 0; level < kDepth; ++level) {
    ASSERT_EQ(mkdirat(folder, "d", 0755), 0);
    // The file goes into the parent, beside the new "d". At level 0 the parent is the test's own
    // folder, so that first "f" lies outside the tree removed later and must survive.
    close(openat(folder, "f", O_WRONLY | O_CREAT, 0644));
    const int child = openat(folder, "d", O_RDONLY | O_DIRECTORY);
    // The parent is closed as soon as the child is open, so building the chain never holds more
    // than two folders. It comes before the assertion so that a failure there does not leave the
    // parent open.
    close(folder);
    ASSERT_GE(child, 0);
    folder = child;
  }
  close(folder);
  {
    // The lowered limit covers only the removal; the block's end restores it before the checks.
    CScopedOpenFileLimit limit(1024);
    EXPECT_TRUE(RemoveTree(tree_.PathGet("d")));
  }
  EXPECT_FALSE(stdfs::exists(tree_.PathGet("d")));
  EXPECT_TRUE(stdfs::exists(tree_.PathGet("f")));
}

TEST_F(FileSystemTest, RemoveTreeLetsTheErrorThrough) {
  EXPECT_THROW(RemoveTree(tree_.PathGet(kTooLong)), boost::filesystem::filesystem_error);
}

TEST_F(FileSystemTest, TempFileDeletesItsFileReadOnlyOrNot) {
  const std::string path = tree_.Write("tmp", "x");
  // Read-only for everyone: deleting a name depends on the permissions of the folder, not on those
  // of the file.
  chmod(path.c_str(), 0444);
  {
    CTempFile holder(path);
    EXPECT_EQ(holder.GetPath(), path);
  }
  EXPECT_FALSE(stdfs::exists(path));
  {
    CTempFile empty;
    EXPECT_EQ(empty.GetPath(), "");
    // This file was never created, so the destructor's deletion fails and must pass silently. The
    // holder over the empty path is destroyed in the same block.
    CTempFile missing(tree_.PathGet("never"));
  }
  EXPECT_TRUE(stdfs::exists(tree_.PathGet("")));
}

TEST_F(FileSystemTest, TempFileDeletesALinkWithoutChangingWhatItPointsTo) {
  const std::string other = tree_.Write("other", "x");
  chmod(other.c_str(), 0444);
  const std::string link = tree_.PathGet("planted");
  stdfs::create_symlink(other, link);
  { CTempFile holder(link); }
  // Only the link's name may go; the read-only file behind it is examined next.
  EXPECT_FALSE(stdfs::is_symlink(link));
  struct stat status {};
  ASSERT_EQ(stat(other.c_str(), &status), 0);
  // The mask drops the bits for the kind of file and keeps the permissions. A holder that made its
  // path writable before deleting would have changed this mode through the link.
  EXPECT_EQ(status.st_mode & 0777, 0444u);
}

TEST(ReadStreamLineTest, DropsTrailingControlCharacters) {
  // The last line has no line feed. std::getline then reaches the end of the input but has read
  // characters, so the call still succeeds and only the next one fails.
  std::istringstream in("abc\r\t\n\r\na\tb\nlast");
  std::string line = "before";
  const char* expected[] = {"abc", "", "a\tb", "last"};
  for (const char* want : expected) {
    ASSERT_TRUE(ReadStreamLine(in, line));
    EXPECT_EQ(line, want);
  }
  // Set again so that the check below shows the failed read clearing it rather than leaving the
  // old text.
  line = "before";
  EXPECT_FALSE(ReadStreamLine(in, line));
  EXPECT_EQ(line, "");
}

TEST_F(FileSystemTest, FileFacts) {
  const std::string empty = tree_.Write("empty", "");
  // 2047 / 1024 is about 1.999, which two decimals round up to "2.00 KB".
  const std::string file = tree_.Write("f", std::string(2047, 'x'));
  EXPECT_EQ(FileSize(file), 2047);
  EXPECT_EQ(FileSizeText(file), "2.00 KB");
  // A size of 0 also stands for a file that cannot be examined, so it gives no text instead of "0
  // bytes".
  EXPECT_EQ(FileSizeText(empty), "");
  EXPECT_EQ(FileSize(tree_.PathGet("missing")), 0);
  EXPECT_EQ(FileModificationTime(tree_.PathGet("missing")), 0);

  // Fits in 32 bits and lies far in the past, so it cannot be mistaken for the time at which the
  // test wrote the file.
  const std::int32_t time = 1000000000;  // 2001-09-09
  SetFileModificationTime(file, time);
  EXPECT_EQ(FileModificationTime(file), time);
}

TEST(NumberTextTest, GroupDigits) {
  // The smallest value is written as a subtraction because 2147483648 by itself does not fit in a
  // 32-bit int.
  const std::pair<std::int32_t, const char*> rows[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1 000"},
      {1234567, "1 234 567"},
      {-1234, "-1 234"},
      {-999, "-999"},
      {2147483647, "2 147 483 647"},
      {-2147483647 - 1, "-2 147 483 648"},
  };
  for (const auto& [number, text] : rows) {
    SCOPED_TRACE(number);
    EXPECT_EQ(GroupDigits(number), text);
  }
}

TEST(NumberTextTest, FixedText) {
  struct Row {
    double number;
    int decimals;
    const char* text;
  };
  // The row 999.9996 checks the carry together with the grouping: its fraction rounds to 1000
  // thousandths, the whole part becomes 1000 and gains a space. The last row asks for 12 decimals
  // and gets 9.
  const Row rows[] = {
      {1234.5, 2, "1 234.50"},
      {1.999, 2, "2.00"},
      {-0.001, 2, "-0.00"},
      {0, 2, "0.00"},
      {0.05, 1, "0.1"},
      {999.9996, 3, "1 000.000"},
      {-1234567.891, 3, "-1 234 567.891"},
      // Whole parts beyond 32 bits keep their digits.
      {1e12, 2, "1 000 000 000 000.00"},
      {2.5, 0, "3"},
      {1.5, 12, "1.500000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(FixedText(row.number, row.decimals), row.text);
  }
  EXPECT_EQ(FixedText(std::nan(""), 2), "nan");
  // In IEEE floating point this division gives negative infinity.
  EXPECT_EQ(FixedText(-1.0 / 0.0, 2), "-inf");
}

TEST(NumberTextTest, ByteSizeText) {
  // The rows stand on both sides of each change of unit: 1023 and 1024 bytes, 1048575 and 1048576.
  // In the row for 1.50 MB, the 1573887 bytes hold 1536 whole kilobytes, and 1536 / 1024 is
  // exactly 1.5.
  const std::pair<std::int32_t, const char*> rows[] = {
      {0, "0 bytes"},
      {1000, "1 000 bytes"},
      {1023, "1 023 bytes"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {2047, "2.00 KB"},
      {1048576, "1.00 MB"},
      {1048575, "1 024.00 KB"},
      {1572864 + 1023, "1.50 MB"},  // the bytes below a whole kilobyte do not count
      {-5, "-5 bytes"},
  };
  for (const auto& [bytes, text] : rows) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(ByteSizeText(bytes), text);
  }
}

}  // namespace
}  // namespace util
