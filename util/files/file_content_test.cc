/*
 * Checks FilesEqual, AppendFile and ReadLine on real files in a temporary folder that each test
 * makes for itself. Contents are written with folder.Write and handed over by path; after an
 * append, ReadWhole shows what the call changed or left alone. The tests of line splitting go
 * through AllLines, which reads a whole file, so that a case is just a content and its expected
 * lines. The read error test calls ReadLine directly.
 */
#include "util/files/file_content.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "util/files/testing/temp_folder.h"

namespace util {
namespace {

using testing::CTempFolder;
using testing::ReadWhole;

TEST(FileContentTest, FilesEqual) {
  CTempFolder folder;
  const std::string a = folder.Write("a", "line\n\tx");
  const std::string copy = folder.Write("copy", "line\n\tx");
  const std::string longer = folder.Write("longer", "line\n\tx ");
  const std::string other = folder.Write("other", "line\n\ty");
  const std::string empty1 = folder.Write("e1", "");
  const std::string empty2 = folder.Write("e2", "");
  const std::string missing = folder.PathGet("missing");
  EXPECT_TRUE(FilesEqual(a, copy));
  EXPECT_TRUE(FilesEqual(a, a));
  // One content is the start of the other: at offset 7 one file gives a space and the other its
  // end. Both argument orders are tried, so that neither side's end is taken for a match.
  EXPECT_FALSE(FilesEqual(a, longer));
  EXPECT_FALSE(FilesEqual(longer, a));
  EXPECT_FALSE(FilesEqual(a, other));
  EXPECT_TRUE(FilesEqual(empty1, empty2));
  EXPECT_FALSE(FilesEqual(empty1, a));
  EXPECT_FALSE(FilesEqual(missing, missing));
  EXPECT_FALSE(FilesEqual(a, missing));
}

TEST(FileContentTest, AppendFileCreatesOrExtendsTheDestination) {
  CTempFolder folder;
  // The explicit length 5 keeps the zero byte, at which a plain literal would end. The byte 0xFF
  // must be told from the end-of-file value, or the copy would stop after three characters.
  const std::string source = folder.Write("source", std::string("ab\0\xff\n", 5));
  const std::string destination = folder.PathGet("destination");
  ASSERT_TRUE(AppendFile(source, destination));
  EXPECT_EQ(ReadWhole(destination), ReadWhole(source));
  ASSERT_TRUE(AppendFile(source, destination));
  EXPECT_EQ(ReadWhole(destination), ReadWhole(source) + ReadWhole(source));
}

TEST(FileContentTest, AppendFileFromAMissingSourceLeavesTheDestinationAlone) {
  CTempFolder folder;
  const std::string missing = folder.PathGet("missing");
  const std::string destination = folder.PathGet("destination");
  EXPECT_FALSE(AppendFile(missing, destination));
  // AppendFile opens the source before the destination, so a missing source must not create an
  // empty destination.
  EXPECT_FALSE(std::filesystem::exists(destination));
  folder.Write("destination", "kept");
  EXPECT_FALSE(AppendFile(missing, destination));
  EXPECT_EQ(ReadWhole(destination), "kept");
  // Here the source exists and the destination cannot be opened, since its parent folders are
  // missing.
  EXPECT_FALSE(AppendFile(destination, folder.PathGet("no/such/folder")));
}

TEST(FileContentTest, AppendFileRefusesTheSourceUnderAnyName) {
  CTempFolder folder;
  const std::string source = folder.Write("source", "abc");
  std::filesystem::create_hard_link(source, folder.PathGet("hard"));
  std::filesystem::create_symlink(source, folder.PathGet("soft"));
  // Comparing path strings would recognize only the first of these; the others reach the same file
  // by another spelling, a hard link and a symbolic link.
  const std::string names[] = {source, folder.PathGet("./source"), folder.PathGet("hard"),
                               folder.PathGet("soft")};
  for (const std::string& destination : names) {
    SCOPED_TRACE(destination);
    EXPECT_FALSE(AppendFile(source, destination));
    EXPECT_FALSE(AppendFile(destination, source));
    EXPECT_EQ(ReadWhole(source), "abc");
  }
}

std::vector<std::string> AllLines(const std::string& path) {
  std::FILE* stream = std::fopen(path.c_str(), "r");
  std::vector<std::string> lines;
  // A marker that shows below whether the last, failing ReadLine left the line alone.
  std::string line = "unchanged";
  while (ReadLine(line, stream)) lines.push_back(line);
  EXPECT_EQ(line, lines.empty() ? "unchanged" : lines.back());
  std::fclose(stream);
  return lines;
}

TEST(FileContentTest, ReadLineDropsTheLineEnd) {
  CTempFolder folder;
  using Lines = std::vector<std::string>;
  // Carriage returns before the line feed go too, however many there are; the empty line is kept,
  // and the last line needs no line feed.
  EXPECT_EQ(AllLines(folder.Write("a", "one\r\ntwo\n\nthree\r\r\nlast")),
            (Lines{"one", "two", "", "three", "last"}));
  // A lone line feed is one empty line, while the empty file below has no line at all.
  EXPECT_EQ(AllLines(folder.Write("b", "\n")), (Lines{""}));
  EXPECT_EQ(AllLines(folder.Write("c", "")), Lines{});
  EXPECT_EQ(AllLines(folder.Write("d", std::string("a\0b\n", 4))), (Lines{std::string("a\0b", 3)}));
}

TEST(FileContentTest, ReadLineReturnsOnlyLinesLongerThanItsBufferInPieces) {
  CTempFolder folder;
  using Lines = std::vector<std::string>;
  const std::string piece(4095, 'x');
  struct Row {
    std::string content;
    Lines lines;
  };
  // The rows lie around the limit of 4095 characters. A line feed right after a full piece belongs
  // to that piece and must not come back as an extra empty line; any other character there, such
  // as the y, is put back and starts the next piece.
  const Row rows[] = {
      {piece + "\nnext\n", {piece, "next"}},
      {piece + "\n\n", {piece, ""}},
      {piece, {piece}},
      {piece + "y\n", {piece, "y"}},
      {piece + piece + "xxx\nnext\n", {piece, piece, "xxx", "next"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.content.size());
    EXPECT_EQ(AllLines(folder.Write("long", row.content)), row.lines);
  }
}

TEST(FileContentTest, ReadLineReportsAReadError) {
  CTempFolder folder;
  std::FILE* stream = std::fopen(folder.PathGet("").c_str(), "r");  // reading a folder fails
  ASSERT_NE(stream, nullptr);
  std::string line = "unchanged";
  EXPECT_FALSE(ReadLine(line, stream));
  EXPECT_EQ(line, "unchanged");
  std::fclose(stream);
}

}  // namespace
}  // namespace util
