/*
 * Drives the replacer against a real file system and checks what is left in the folder afterwards.
 * The tests set up a starting state in a temporary folder, take a replacer through construction,
 * Write and Commit, or stop partway, and then compare contents, kinds of entries and names.
 * Listing doubles as the check for leftovers, since a forgotten temporary file shows up as an
 * extra name. The last test swaps the write call of the whole process and puts it back before it
 * ends.
 */
#include "util/files/file_replacer.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <thread>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "util/files/internal/platform.h"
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
  // The directory iterator gives entries in no particular order; sorting lets the tests compare
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileReplacerTest, TheNewContentAppearsOnlyAtCommit) {
  CTempFolder folder;
  const std::string path = folder.Write("out.txt", "old");
  CFileReplacer file(path);
  file.Write("new ");
  // The explicit length 8 keeps the zero byte after the 7 letters, where a plain literal would
  // stop short of it. With the 4 bytes of the first Write this makes the 12 bytes expected after
  // Commit.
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
    // The block ends this replacer's life without a Commit, so its destructor has run before the
    // folder is listed.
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
    // Reached only when the constructor did not throw: FAIL records the failure and returns from
    // the test.
    FAIL();
  } catch (const std::system_error& e) {
    EXPECT_STREQ(e.what(), "No such file or directory");
  }
  // A folder is refused at once; the failed replacer leaves nothing.
  std::filesystem::create_directory(folder.PathGet("folder"));
  // A file inside the folder shows whether the refused replacement touched what the folder holds.
  folder.Write("folder/kept", "kept");
  try {
    CFileReplacer file(folder.PathGet("folder"));
    FAIL();
  } catch (const std::system_error& e) {
    EXPECT_STREQ(e.what(), "Is a directory");
  }
  EXPECT_EQ(ReadWhole(folder.PathGet("folder/kept")), "kept");
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"folder"});
}

// The kind of file `path` is, not following a link.
std::filesystem::file_type KindOf(const std::string& path) {
  return std::filesystem::symlink_status(path).type();
}

TEST(FileReplacerTest, ALinkIsFollowedAndStaysALink) {
  CTempFolder folder;
  const std::string file = folder.Write("file.txt", "old");
  // 0640 differs from the 0644 that a new file gets under the common umask 022, so the check at
  // the end can tell kept permissions from default ones.
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  // Both targets are relative, so they count from the folder of the link and not from the current
  // directory. "made.txt" does not exist yet.
  std::filesystem::create_symlink("file.txt", folder.PathGet("link"));
  std::filesystem::create_symlink("made.txt", folder.PathGet("dangling"));
  for (const char* name : {"link", "dangling"}) {
    SCOPED_TRACE(name);
    CFileReplacer replacer(folder.PathGet(name));
    // The link's own name is the content, so the checks after the loop tell which link led to
    // which file.
    replacer.Write(name);
    replacer.Commit();
    EXPECT_EQ(KindOf(folder.PathGet(name)), std::filesystem::file_type::symlink);
    EXPECT_EQ(ReadWhole(folder.PathGet(name)), name);
  }
  EXPECT_EQ(ReadWhole(file), "link");
  EXPECT_EQ(ReadWhole(folder.PathGet("made.txt")), "dangling");
  // The replaced file keeps its permissions.
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(Listing(folder),
            (std::vector<std::string>{"dangling", "file.txt", "link", "made.txt"}));
}

TEST(FileReplacerTest, AFifoIsWrittenInPlaceAndASocketIsRefused) {
  CTempFolder folder;
  const std::string fifo = folder.PathGet("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for writing normally waits until someone opens it for reading, so the reader
  // has to run in a second thread before the replacer is constructed.
  std::thread reader([&] { received = ReadWhole(fifo); });
  {
    CFileReplacer replacer(fifo);
    replacer.Write("through the pipe");
    replacer.Commit();
  }
  // The reader meets the end of the pipe once the writer has closed it, so the join comes after
  // the block. `received` is compared only after it, when the other thread no longer writes to it.
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_EQ(KindOf(fifo), std::filesystem::file_type::fifo);

  const std::string socketPath = folder.PathGet("socket");
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  // Binding creates the socket's entry in the folder. Closing the descriptor later does not remove
  // that name, so it is still there for the last two checks.
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_THROW(CFileReplacer{socketPath}, std::system_error);
  close(listening);
  EXPECT_EQ(KindOf(socketPath), std::filesystem::file_type::socket);
  EXPECT_EQ(Listing(folder), (std::vector<std::string>{"fifo", "socket"}));
}

TEST(FileReplacerTest, ADeviceIsWrittenInPlaceAndStaysADevice) {
  CTempFolder folder;
  // The devices /dev/null and /dev/full, made in the test's folder (and through a link, as
  // /dev/stdout is one).
  const std::string null = folder.PathGet("null");
  const std::string full = folder.PathGet("full");
  // Making a device node needs a privilege that ordinary users lack, so the test is skipped where
  // either call fails.
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "devices cannot be made here";
  }
  std::filesystem::create_symlink("null", folder.PathGet("out"));
  {
    CFileReplacer replacer(folder.PathGet("out"));
    replacer.Write("gone");
    replacer.Commit();
  }
  try {
    CFileReplacer replacer(full);
    // The device refuses the data with ENOSPC. The try block holds both Write and Commit, so the
    // test does not depend on which of them reports it.
    replacer.Write("never fits");
    replacer.Commit();
    FAIL();
  } catch (const std::system_error& e) {
    EXPECT_STREQ(e.what(), "No space left on device");
  }
  EXPECT_EQ(KindOf(null), std::filesystem::file_type::character);
  EXPECT_EQ(KindOf(full), std::filesystem::file_type::character);
  EXPECT_EQ(KindOf(folder.PathGet("out")), std::filesystem::file_type::symlink);
  EXPECT_EQ(Listing(folder), (std::vector<std::string>{"full", "null", "out"}));
}

TEST(FileReplacerTest, ASignalLeavesNoTemporaryFile) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    CTempFolder folder;
    const std::string path = folder.Write("out.txt", "old");
    // The signal has to end a whole process, so a child takes it and the test process lives on to
    // look at the folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      CFileReplacer replacer(path);
      replacer.Write("half");
      // The child ends here without running destructors, so the temporary file can only have been
      // removed by the signal handling. If raise returned, the exit code 0 would fail the
      // WIFSIGNALED check below.
      raise(signal);
      _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(ReadWhole(path), "old");
  }
}

// A write call that takes at most 1 GiB at a time without reading the bytes, and counts them.
std::size_t g_written = 0;
long CountingWrite(int, const char*, std::size_t size) {
  // The short count forces Write to continue: 4.5 GiB and 7 bytes need at least five calls.
  const std::size_t taken = std::min<std::size_t>(size, std::size_t{1} << 30);
  g_written += taken;
  return static_cast<long>(taken);
}

TEST(FileReplacerTest, ContentPastFourGibibytesIsWrittenWhole) {
  // Reserved address space only: the pages are never touched, so no memory is used.
  constexpr std::size_t kSize = (std::size_t{9} << 29) + 7;  // 4.5 GiB and a bit
  void* space = mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(space, MAP_FAILED);
  CTempFolder folder;
  // The replacement holds for the whole process, so the previous call is kept and restored once
  // the block has destroyed the uncommitted replacer.
  const files_platform::CWriteCall previous = files_platform::ReplaceWriteCall(CountingWrite);
  g_written = 0;
  {
    CFileReplacer replacer(folder.PathGet("big"));
    replacer.Write(std::string_view(static_cast<const char*>(space), kSize));
  }
  files_platform::ReplaceWriteCall(previous);
  munmap(space, kSize);
  EXPECT_EQ(g_written, kSize);
}

}  // namespace
}  // namespace util
