/*
 * Checks CFileReader's bytes, end-of-file errors, line count, offsets and push-back on files in
 * temporary folders. Many sizes and offsets lie around the block size of 8192, where GetChar
 * leaves its inline path and loads the next block. Pattern supplies contents that reveal a
 * misplaced block, and ErrorText turns an expected exception into its text. The last test swaps
 * the platform's open call to force a refusal.
 */
#include "util/files/file_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "util/files/internal/platform.h"
#include "util/files/testing/error_text.h"
#include "util/files/testing/temp_folder.h"

namespace util {
namespace {

using testing::CTempFolder;
using testing::ErrorText;

// A file whose byte at offset i is i * 7 + i / 251, so that a byte read from a wrong offset shows.
std::string Pattern(std::size_t size) {
  // The product alone repeats every 256 bytes, so blocks 8192 apart would look alike; the quotient
  // differs by 32 or 33 between them and tells them apart.
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

TEST(FileReaderTest, DeliversEveryByteThenReportsTheEnd) {
  struct Row {
    std::size_t size;
    std::string end;
  };
  // The message depends on the last block. With 8192 bytes it was full, so another read is tried,
  // finds nothing and gives "End of file"; with 8191 or 8193 it was partly filled, and the end is
  // known without reading.
  const std::vector<Row> rows = {
      {0, "Unexpected end of file"},    {1, "Unexpected end of file"},
      {8191, "Unexpected end of file"}, {8192, "End of file"},
      {8193, "Unexpected end of file"}, {2 * 8192, "End of file"},
  };
  CTempFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    const std::string content = Pattern(row.size);
    CFileReader reader(folder.Write("f", content));
    for (std::size_t i = 0; i < row.size; ++i) {
      ASSERT_EQ(reader.GetChar(), static_cast<signed char>(content[i])) << "offset " << i;
    }
    EXPECT_EQ(ErrorText([&] { reader.GetChar(); }), row.end);
    // The text is left open because it may change: after a full last block the first failure
    // leaves an empty block behind, so the second one says "Unexpected end of file".
    EXPECT_NE(ErrorText([&] { reader.GetChar(); }), "(no error)");  // and keeps failing
  }
}

TEST(FileReaderTest, HighBytesComeBackNegative) {
  CTempFolder folder;
  CFileReader reader(folder.Write("f", "\xe9\x80\xff\x7f"));
  // 0xE9 is 233, and 233 - 256 is -23. The 0xFF below gives -1, an ordinary character here, since
  // the end of the file is reported by an exception.
  EXPECT_EQ(reader.GetChar(), -23);
  EXPECT_EQ(reader.GetChar(), -128);
  EXPECT_EQ(reader.GetChar(), -1);
  EXPECT_EQ(reader.GetChar(), 127);
  reader.UngetChar(0x1e9);  // only the low 8 bits count
  EXPECT_EQ(reader.GetChar(), -23);
}

TEST(FileReaderTest, CountsLinesOfTheFileOnly) {
  CTempFolder folder;
  CFileReader reader(folder.Write("f", "a\nb"));
  EXPECT_EQ(reader.GetLineNumber(), 1);
  EXPECT_EQ(reader.GetChar(), 'a');
  EXPECT_EQ(reader.GetLineNumber(), 1);
  EXPECT_EQ(reader.GetChar(), '\n');
  EXPECT_EQ(reader.GetLineNumber(), 2);
  // A pushed-back line feed comes from the stack without moving the position in the block, so it
  // is not counted a second time.
  reader.UngetChar('\n');
  EXPECT_EQ(reader.GetChar(), '\n');
  EXPECT_EQ(reader.GetLineNumber(), 2);
  EXPECT_EQ(reader.GetChar(), 'b');
  EXPECT_EQ(reader.GetLineNumber(), 2);
}

TEST(FileReaderTest, CountsLinesAcrossBlocks) {
  CTempFolder folder;
  // 9000 line feeds fill more than one block and many counting runs of 255 bytes, so an overflow
  // of the byte-wide sum would show.
  for (const std::string& content : {std::string(9000, '\n'), Pattern(3 * 8192 + 17)}) {
    CFileReader reader(folder.Write("f", content));
    std::int32_t expected = 1;
    for (std::size_t i = 0; i < content.size(); ++i) {
      reader.GetChar();
      expected += content[i] == '\n';
      // Asks in the middle of blocks and right after the last byte of each full one, where the
      // count must neither lose nor repeat what the next block load adds.
      if (i % 1000 == 0 || i % 8192 == 8191) {
        ASSERT_EQ(reader.GetLineNumber(), expected) << "offset " << i;
      }
    }
    EXPECT_EQ(reader.GetLineNumber(), expected);
    reader.Seek(0);  // lines are counted on, not from the start
    reader.GetChar();
    EXPECT_EQ(reader.GetLineNumber(), expected + (content[0] == '\n'));
  }
}

TEST(FileReaderTest, TellCountsPushedBackCharactersAsUnread) {
  CTempFolder folder;
  const std::string content = Pattern(20000);
  CFileReader reader(folder.Write("f", content));
  EXPECT_EQ(reader.Tell(), 0);
  for (int i = 0; i < 10; ++i) reader.GetChar();
  const std::int32_t tenth = reader.GetChar();
  // The stream already stands at 8192 after the first block, so Tell works back: 8192 - 8192 + 11
  // - 0 is 11, and with one character pushed back it is 10.
  EXPECT_EQ(reader.Tell(), 11);
  reader.UngetChar(tenth);
  EXPECT_EQ(reader.Tell(), 10);
  EXPECT_EQ(reader.GetChar(), tenth);
  EXPECT_EQ(reader.Tell(), 11);

  reader.Seek(10000);
  EXPECT_EQ(reader.Tell(), 10000);
  EXPECT_EQ(reader.GetChar(), static_cast<signed char>(content[10000]));
  EXPECT_EQ(reader.Tell(), 10001);
}

TEST(FileReaderTest, PushBackIsLastInFirstOutUpToItsCapacity) {
  CTempFolder folder;
  CFileReader reader(folder.Write("f", "z"));
  // The values pass 255, so they come back by their low 8 bits: 1023 returns as -1.
  for (int i = 0; i < 1024; ++i) reader.UngetChar(i);
  EXPECT_EQ(ErrorText([&] { reader.UngetChar('x'); }), "Too many characters pushed back");
  for (int i = 1023; i >= 0; --i) {
    ASSERT_EQ(reader.GetChar(), static_cast<signed char>(i));
  }
  // The file's own byte was hidden while the stack held characters and must be next once it is
  // empty.
  EXPECT_EQ(reader.GetChar(), 'z');
}

TEST(FileReaderTest, SeekRestartsAfterTheEndAndDropsPushBack) {
  CTempFolder folder;
  CFileReader reader(folder.Write("f", "a\nb"));
  for (int i = 0; i < 3; ++i) reader.GetChar();
  EXPECT_EQ(ErrorText([&] { reader.GetChar(); }), "Unexpected end of file");
  reader.UngetChar('q');
  reader.Seek(0);
  // The one line feed read before stays counted, and the seek back to the start does not reset the
  // number to 1.
  EXPECT_EQ(reader.GetLineNumber(), 2);
  EXPECT_EQ(reader.GetChar(), 'a');
  reader.Seek(100);  // past the end: no error until the next read
  EXPECT_EQ(ErrorText([&] { reader.GetChar(); }), "Unexpected end of file");
  reader.Seek(2);
  EXPECT_EQ(reader.GetChar(), 'b');
}

TEST(FileReaderTest, FailuresNameTheFileAndTheSystemError) {
  CTempFolder folder;
  const std::string missing = folder.PathGet("missing.txt");
  EXPECT_EQ(ErrorText([&] { CFileReader reader(missing); }),
            missing + ": No such file or directory");
  // The system opens a folder for reading without complaint; the error comes from the
  // constructor's first block read.
  const std::string directory = folder.PathGet("");
  EXPECT_EQ(ErrorText([&] { CFileReader reader(directory); }), directory + ": Is a directory");

  const std::string file = folder.Write("f", "abc");
  CFileReader reader(file);
  EXPECT_EQ(ErrorText([&] { reader.Seek(-1); }), file + ": Invalid argument");
  EXPECT_EQ(reader.GetFileName(), file);
}

std::FILE* RefusingOpener(const char*, const char*) {
  errno = EACCES;
  return nullptr;
}

TEST(FileReaderTest, OpenRefusedBySystem) {
  files_platform::CStreamCalls refusing = files_platform::SystemStreamCalls();
  refusing.open = &RefusingOpener;
  const files_platform::CStreamCalls previous = files_platform::ReplaceStreamCalls(refusing);
  const std::string text = ErrorText([] { CFileReader reader("locked.txt"); });
  // Restored before the check, so that the refusing call does not outlive this use; ErrorText has
  // already caught the exception.
  files_platform::ReplaceStreamCalls(previous);
  EXPECT_EQ(text, "locked.txt: Permission denied");
}

}  // namespace
}  // namespace util
