/*
 * Checks the file operations against a real file system, each test in a temporary folder of its
 * own. Results are confirmed independently of the tested functions, through stat and
 * std::filesystem. Failing calls are also checked for side effects, such as a file or folder that
 * must not appear.
 */
#include "util/files/file_operations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "util/files/testing/temp_folder.h"

namespace util {
namespace {

using testing::CTempFolder;

mode_t Permissions(const std::string& path) {
  struct stat facts {};
  EXPECT_EQ(stat(path.c_str(), &facts), 0);
  // Keeps the nine permission bits and drops the file type, so that results compare with plain
  // octal modes.
  return facts.st_mode & 0777;
}

TEST(FileOperationsTest, ReadableAndWritableTests) {
  CTempFolder folder;
  const std::string file = folder.Write("f.txt", "x");
  EXPECT_TRUE(IsReadableFile(file));
  EXPECT_TRUE(IsReadWritable(file));
  EXPECT_FALSE(IsReadableFile(""));
  EXPECT_FALSE(IsReadableFile(folder.PathGet("missing")));
  EXPECT_FALSE(IsReadWritable(folder.PathGet("missing")));
  EXPECT_FALSE(IsReadableFile(folder.PathGet("")));  // a folder is no readable file
}

TEST(FileOperationsTest, ReadOnlyIsTheOwnersWritePermission) {
  CTempFolder folder;
  const std::string file = folder.Write("f.txt", "x");
  // Starts with group write permission to show that the round trip does not restore it: 0664
  // becomes 0444, and clearing gives write permission back to the owner alone, 0644.
  chmod(file.c_str(), 0664);
  EXPECT_FALSE(IsReadOnly(file));

  EXPECT_TRUE(SetReadOnly(file));
  EXPECT_TRUE(IsReadOnly(file));
  EXPECT_EQ(Permissions(file), 0444u);

  EXPECT_TRUE(ClearReadOnly(file));
  EXPECT_FALSE(IsReadOnly(file));
  EXPECT_EQ(Permissions(file), 0644u);

  // Group and others may write here but the owner may not, and only the owner's bit decides.
  chmod(file.c_str(), 0466);
  EXPECT_TRUE(IsReadOnly(file));
}

TEST(FileOperationsTest, ReadOnlyOfAMissingFile) {
  CTempFolder folder;
  const std::string missing = folder.PathGet("missing");
  EXPECT_FALSE(IsReadOnly(missing));
  EXPECT_FALSE(SetReadOnly(missing));
  EXPECT_FALSE(ClearReadOnly(missing));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(FileOperationsTest, RemoveFileDeletesFilesOnly) {
  CTempFolder folder;
  const std::string file = folder.Write("f.txt", "x");
  EXPECT_TRUE(RemoveFile(file));
  EXPECT_FALSE(std::filesystem::exists(file));
  // The file is gone by now, so deleting it again reports failure.
  EXPECT_FALSE(RemoveFile(file));
  ASSERT_TRUE(MakeDirectory(folder.PathGet("sub")));
  EXPECT_FALSE(RemoveFile(folder.PathGet("sub")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.PathGet("sub")));
}

TEST(FileOperationsTest, MakeDirectoryCreatesOneFolder) {
  CTempFolder folder;
  EXPECT_TRUE(MakeDirectory(folder.PathGet("a")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.PathGet("a")));
  EXPECT_FALSE(MakeDirectory(folder.PathGet("a")));
  EXPECT_FALSE(MakeDirectory(folder.PathGet("missing/b")));
  // The missing parent must not be created along the way.
  EXPECT_FALSE(std::filesystem::exists(folder.PathGet("missing")));
}

}  // namespace
}  // namespace util
