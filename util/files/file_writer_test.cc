/*
 * Exercises CFileWriter on real files, on /dev/full and with stream calls swapped in through
 * ReplaceStreamCalls. Error cases collect the message with ErrorText and compare it with the bare
 * system text. The swapped table is process-wide, so a test that replaces it puts the previous one
 * back before checking results. File content is read back only after the writer has closed or
 * failed to open, since written bytes may wait in the stream's buffer until then.
 */
#include "util/files/file_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "util/files/file_operations.h"
#include "util/files/internal/platform.h"
#include "util/files/testing/error_text.h"
#include "util/files/testing/temp_folder.h"

namespace util {
namespace {

using testing::CTempFolder;
using testing::ErrorText;
using testing::ReadWhole;

TEST(FileWriterTest, WritesCharactersBlocksAndTexts) {
  CTempFolder folder;
  const std::string file = folder.Write("out.txt", "old content to be truncated");
  CFileWriter writer(file);
  EXPECT_EQ(writer.PutChar('A'), 'A');
  // putc keeps the low 8 bits: 0x1ff is 511, and 511 mod 256 is 255. That differs from EOF, so
  // PutChar does not take it for a failure.
  EXPECT_EQ(writer.PutChar(0x1ff), 0xff);
  EXPECT_EQ(writer.Write("bc\0d", 4), 4);
  EXPECT_EQ(writer.Write(nullptr, 0), 0);
  EXPECT_GE(writer.PutString(std::string("x\0y\n", 4)), 0);
  const std::string big(3 * 8192, 'z');
  EXPECT_EQ(writer.Write(big.data(), static_cast<int>(big.size())), 3 * 8192);
  writer.Close();
  writer.Close();
  // The explicit lengths keep the zero bytes: 2 bytes from PutChar, 4 from Write and 4 from
  // PutString, then the 24576 of the big block.
  EXPECT_EQ(ReadWhole(file), std::string("A\xff", 2) + std::string("bc\0dx\0y\n", 8) + big);
}

// The 8 bytes fit in the stream's buffer, so PutString succeeds and the device refuses them only
// when Close flushes. The second Close finds the stream already null and returns.
TEST(FileWriterTest, AWriteThatFailsOnlyAtCloseIsReported) {
  CFileWriter writer("/dev/full");
  writer.PutString("buffered");
  EXPECT_EQ(ErrorText([&] { writer.Close(); }), "No space left on device");
  EXPECT_EQ(ErrorText([&] { writer.Close(); }), "(no error)");
}

// 1048576 bytes do not fit in the stream's buffer, so fwrite has to reach the device and returns a
// short count. The failure leaves the writer open, hence PutString gets the same error and not
// "Bad file descriptor".
TEST(FileWriterTest, AWriteBeyondTheBufferFailsAtOnce) {
  CFileWriter writer("/dev/full");
  const std::string big(1 << 20, 'z');
  EXPECT_EQ(ErrorText([&] { writer.Write(big.data(), static_cast<int>(big.size())); }),
            "No space left on device");
  EXPECT_EQ(ErrorText([&] { writer.PutString(big); }), "No space left on device");
}

TEST(FileWriterTest, OpenFailuresGiveTheSystemTextAlone) {
  CTempFolder folder;
  EXPECT_EQ(ErrorText([&] { CFileWriter writer(folder.PathGet("missing/out.txt")); }),
            "No such file or directory");
  EXPECT_EQ(ErrorText([&] { CFileWriter writer(folder.PathGet("")); }), "Is a directory");
}

// Opens like a user without root's override: a read-only file is refused for writing.
std::FILE* UserOpener(const char* name, const char* mode) {
  // The refusal must come before fopen, whose "w" mode would truncate the file. errno is set
  // because the CFileWriter constructor takes its message from it.
  if (std::strchr(mode, 'w') != nullptr && IsReadOnly(name)) {
    errno = EACCES;
    return nullptr;
  }
  return std::fopen(name, mode);
}

TEST(FileWriterTest, AReadOnlyFileIsRefused) {
  CTempFolder folder;
  const std::string file = folder.Write("locked.txt", "keep");
  ASSERT_TRUE(SetReadOnly(file));
  files_platform::CStreamCalls user = files_platform::SystemStreamCalls();
  user.open = &UserOpener;
  const files_platform::CStreamCalls previous = files_platform::ReplaceStreamCalls(user);
  const std::string text = ErrorText([&] { CFileWriter writer(file); });
  files_platform::ReplaceStreamCalls(previous);
  EXPECT_EQ(text, "Permission denied");
  EXPECT_EQ(ReadWhole(file), "keep");
}

// Stream calls that fail as a device in trouble does: nothing is written, and closing
// releases the stream but reports the error.
int FailingPutChar(int, std::FILE*) {
  errno = EIO;
  return EOF;
}

std::size_t FailingWrite(const void*, std::size_t, std::size_t, std::FILE*) {
  errno = EIO;
  return 0;
}

int FailingClose(std::FILE* stream) {
  std::fclose(stream);
  // Set after fclose, which may change errno itself.
  errno = EIO;
  return EOF;
}

TEST(FileWriterTest, FailedWritesAndCloseGiveTheSystemText) {
  CTempFolder folder;
  const std::string file = folder.PathGet("out.txt");
  files_platform::CStreamCalls failing = files_platform::SystemStreamCalls();
  failing.putChar = &FailingPutChar;
  failing.write = &FailingWrite;
  failing.close = &FailingClose;
  const files_platform::CStreamCalls previous = files_platform::ReplaceStreamCalls(failing);
  std::string putChar, write, putString, close, closeAgain;
  {
    // The inner scope destroys the writer while the failing calls are still in place. Close has
    // cleared the stream by then, so the destructor does not close it a second time.
    CFileWriter writer(file);
    putChar = ErrorText([&] { writer.PutChar('a'); });
    write = ErrorText([&] { writer.Write("abc", 3); });
    putString = ErrorText([&] { writer.PutString("abc"); });
    close = ErrorText([&] { writer.Close(); });
    closeAgain = ErrorText([&] { writer.Close(); });
  }
  // A close that fails in the destructor goes unreported.
  const std::string unreported = ErrorText([&] { CFileWriter writer(file); });
  files_platform::ReplaceStreamCalls(previous);
  EXPECT_EQ(putChar, "Input/output error");
  EXPECT_EQ(write, "Input/output error");
  EXPECT_EQ(putString, "Input/output error");
  EXPECT_EQ(close, "Input/output error");
  EXPECT_EQ(closeAgain, "(no error)");
  EXPECT_EQ(unreported, "(no error)");
  EXPECT_EQ(ReadWhole(file), "");
}

TEST(FileWriterTest, MisuseIsRefusedWithoutWriting) {
  CTempFolder folder;
  const std::string file = folder.PathGet("out.txt");
  CFileWriter writer(file);
  EXPECT_EQ(ErrorText([&] { writer.Write("abc", -1); }), "Invalid argument");
  EXPECT_EQ(ErrorText([&] { writer.Write(nullptr, 3); }), "Invalid argument");
  writer.Close();
  EXPECT_EQ(ErrorText([&] { writer.PutChar('a'); }), "Bad file descriptor");
  EXPECT_EQ(ErrorText([&] { writer.Write("a", 1); }), "Bad file descriptor");
  EXPECT_EQ(ErrorText([&] { writer.PutString("a"); }), "Bad file descriptor");
  EXPECT_EQ(ReadWhole(file), "");
}

}  // namespace
}  // namespace util
