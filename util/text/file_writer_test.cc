/*
 * Checks what CFileWriter puts in a file and which system error text it gives when opening,
 * writing or closing fails. Results are read back after Close, since buffered bytes may not have
 * reached the file earlier. Failures come from a full device, unusable paths, a replaced stream
 * opener and calls with bad arguments or after Close.
 */
#include "util/text/file_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "util/text/file_operations.h"
#include "util/text/platform.h"
#include "util/text/testing/error_text.h"
#include "util/text/testing/temp_folder.h"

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
  // Just the low eight bits are written, and they come back as an unsigned value: 0x1ff gives
  // 0xff, not -1.
  EXPECT_EQ(writer.PutChar(0x1ff), 0xff);
  EXPECT_EQ(writer.Write("bc\0d", 4), 4);
  // A null pointer is accepted with a count of 0; the misuse test below shows it refused with a
  // count of 3.
  EXPECT_EQ(writer.Write(nullptr, 0), 0);
  EXPECT_GE(writer.PutString(std::string("x\0y\n", 4)), 0);
  const std::string big(3 * 8192, 'z');
  EXPECT_EQ(writer.Write(big.data(), static_cast<int>(big.size())), 3 * 8192);
  writer.Close();
  writer.Close();
  // The literal is split after \xff because a hex escape would swallow the following 'b' and 'c'
  // as digits. The length 10 is 2 + 4 + 4 bytes, zeros included.
  EXPECT_EQ(ReadWhole(file), std::string("A\xff" "bc\0d" "x\0y\n", 10) + big);
}

TEST(FileWriterTest, AWriteThatFailsOnlyAtCloseIsReported) {
  // On Linux this device opens normally but refuses written data for lack of space, so the short
  // text fails only when Close flushes it.
  CFileWriter writer("/dev/full");
  writer.PutString("buffered");
  EXPECT_EQ(ErrorText([&] { writer.Close(); }), "No space left on device");
  // The failed Close has still given up the stream, so a second one has nothing left to flush or
  // report.
  EXPECT_EQ(ErrorText([&] { writer.Close(); }), "(no error)");
}

TEST(FileWriterTest, AWriteBeyondTheBufferFailsAtOnce) {
  CFileWriter writer("/dev/full");
  // 1048576 bytes are too many to wait in the buffer, so the device's refusal surfaces in the call
  // itself.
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
  const platform::StreamOpener previous = platform::ReplaceStreamOpener(&UserOpener);
  const std::string text = ErrorText([&] { CFileWriter writer(file); });
  // The opener is shared by the whole process, so it is put back before the checks and before
  // another test opens a stream.
  platform::ReplaceStreamOpener(previous);
  EXPECT_EQ(text, "Permission denied");
  // Mode "w" truncates on opening, so the surviving text shows that the refusal came first.
  EXPECT_EQ(ReadWhole(file), "keep");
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
  // The file exists because the constructor created it, and it is empty because none of the
  // refused calls left bytes behind.
  EXPECT_EQ(ReadWhole(file), "");
}

}  // namespace
}  // namespace util
