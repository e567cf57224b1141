#include "util/files/file_replacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "util/files/testing/temp_folder.h"

namespace util {
namespace {

using testing::CTempFolder;
using testing::ReadWhole;

// The names in `folder`, sorted.
std::vector<std::string> Listing(const CTempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.PathGet(""))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileReplacerTest, TheNewContentAppearsOnlyAtCommit) {
  CTempFolder folder;
  const std::string path = folder.Write("out.txt", "old");
  CFileReplacer file(path);
  file.Write("new ");
  file.Write(std::string("content\0", 8));
  EXPECT_EQ(ReadWhole(path), "old");
  EXPECT_EQ(Listing(folder).size(), 2u);  // the temporary file beside it
  file.Commit();
  EXPECT_EQ(ReadWhole(path), std::string("new content\0", 12));
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"out.txt"});
  EXPECT_THROW(file.Write("more"), std::system_error);
}

TEST(FileReplacerTest, ANewFileIsCreatedAndAnAbandonedOneLeavesNothing) {
  CTempFolder folder;
  const std::string path = folder.PathGet("new.txt");
  {
    CFileReplacer file(path);
    file.Write("never committed");
  }
  EXPECT_TRUE(Listing(folder).empty());
  CFileReplacer file(path);
  file.Write("x");
  file.Commit();
  EXPECT_EQ(ReadWhole(path), "x");
}

TEST(FileReplacerTest, FailuresThrowTheSystemsTextAndKeepTheOldFile) {
  CTempFolder folder;
  try {
    CFileReplacer file(folder.PathGet("missing/out.txt"));
    FAIL();
  } catch (const std::system_error& e) {
    EXPECT_STREQ(e.what(), "No such file or directory");
  }
  // A folder with a file in it cannot be renamed over; the failed replacer leaves nothing.
  std::filesystem::create_directory(folder.PathGet("folder"));
  folder.Write("folder/kept", "kept");
  {
    CFileReplacer file(folder.PathGet("folder"));
    file.Write("text");
    EXPECT_THROW(file.Commit(), std::system_error);
  }
  EXPECT_EQ(ReadWhole(folder.PathGet("folder/kept")), "kept");
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"folder"});
}

}  // namespace
}  // namespace util
