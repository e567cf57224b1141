// Linux implementation of util/files/internal/platform.h: the only file of util/files that
// calls POSIX, Linux or C runtime services directly. Each block keeps the result forms that the
// callers rely on.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <boost/filesystem/exception.hpp>
#include <boost/system/error_code.hpp>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "util/files/internal/platform.h"

namespace util::files_platform {
namespace {

[[noreturn]] void ThrowRemoveError(const std::string& path, int error) {
  throw boost::filesystem::filesystem_error(
      "boost::filesystem::remove_all", boost::filesystem::path(path),
      boost::system::error_code(error, boost::system::system_category()));
}

// Removes everything in the open folder `folder` (which it closes), whose path is `path`.
// Entries are reached relative to the open folder and opened without following links, so a
// symbolic link is unlinked, never entered, even when it replaces a folder meanwhile.
std::uintmax_t RemoveFolderContents(int folder, const std::string& path) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(fdopendir(folder), closedir);
  if (!listing) {
    const int error = errno;
    close(folder);
    ThrowRemoveError(path, error);
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int parent = dirfd(listing.get());
  std::uintmax_t removed = 0;
  for (const std::string& name : names) {
    const std::string child = path + '/' + name;
    const int sub = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int flags = 0;
    if (sub >= 0) {
      removed += RemoveFolderContents(sub, child);
      flags = AT_REMOVEDIR;
    } else if (errno != ENOTDIR && errno != ELOOP) {
      if (errno == ENOENT) continue;  // gone meanwhile
      ThrowRemoveError(child, errno);
    }
    if (unlinkat(parent, name.c_str(), flags) != 0) {
      if (errno == ENOENT) continue;
      ThrowRemoveError(child, errno);
    }
    ++removed;
  }
  return removed;
}

}  // namespace

// --- File tests and changes ---

unsigned FileAttributes(const char* name) {
  struct stat facts {};
  if (stat(name, &facts) != 0) {
    return kInvalidAttributes;
  }
  return (facts.st_mode & S_IWUSR) ? 0u : kReadOnlyAttribute;
}

bool SetFileAttributes(const char* name, unsigned attributes) {
  struct stat facts {};
  if (stat(name, &facts) != 0) {
    return false;
  }
  mode_t mode = facts.st_mode & 07777;
  if (attributes & kReadOnlyAttribute) {
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  return chmod(name, mode) == 0;
}

bool OpensForReading(const char* name) {
  // Unlike a folder on other systems, a folder opens here as a stream; it is no readable file.
  std::FILE* stream = std::fopen(name, "r");
  if (stream == nullptr) {
    return false;
  }
  struct stat facts {};
  const bool isFile = fstat(fileno(stream), &facts) == 0 && !S_ISDIR(facts.st_mode);
  std::fclose(stream);
  return isFile;
}

bool HasReadWriteAccess(const char* name) { return access(name, R_OK | W_OK) == 0; }

bool DeleteFile(const char* name) { return unlink(name) == 0; }

bool CreateFolder(const char* name) { return mkdir(name, 0777) == 0; }

// --- Checked file streams ---

namespace {
CStreamCalls g_streamCalls = SystemStreamCalls();
}  // namespace

CStreamCalls SystemStreamCalls() {
  return CStreamCalls{[](const char* name, const char* mode) { return std::fopen(name, mode); },
                      [](int c, std::FILE* stream) { return std::putc(c, stream); },
                      [](const void* data, std::size_t size, std::size_t count, std::FILE* stream) {
                        return std::fwrite(data, size, count, stream);
                      },
                      [](std::FILE* stream) { return std::fclose(stream); }};
}

CStreamCalls ReplaceStreamCalls(const CStreamCalls& calls) {
  const CStreamCalls previous = g_streamCalls;
  g_streamCalls = calls;
  return previous;
}

std::FILE* OpenStream(const char* name, const char* mode) { return g_streamCalls.open(name, mode); }

int PutStreamChar(int c, std::FILE* stream) { return g_streamCalls.putChar(c, stream); }

std::size_t WriteStream(const void* data, std::size_t size, std::size_t count, std::FILE* stream) {
  return g_streamCalls.write(data, size, count, stream);
}

int CloseStream(std::FILE* stream) { return g_streamCalls.close(stream); }

// --- File-system wrappers ---

bool RenameNoReplace(const std::string& from, const std::string& to) {
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

std::uintmax_t RemoveTree(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return 0;
    ThrowRemoveError(path, errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    if (unlink(path.c_str()) != 0) {
      if (errno == ENOENT) return 0;
      ThrowRemoveError(path, errno);
    }
    return 1;
  }
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) ThrowRemoveError(path, errno);
  const std::uintmax_t removed = RemoveFolderContents(folder, path);
  if (rmdir(path.c_str()) != 0) ThrowRemoveError(path, errno);
  return removed + 1;
}

bool FileTimeAndSize(const std::string& path, std::int32_t& modified, std::int32_t& size) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  if (status.st_size > kMax || status.st_mtime > kMax || status.st_mtime < kMin) return false;
  modified = static_cast<std::int32_t>(status.st_mtime);
  size = static_cast<std::int32_t>(status.st_size);
  return true;
}

void SetFileTimes(const std::string& path, std::int32_t time) {
  const utimbuf times{time, time};
  utime(path.c_str(), &times);
}

}  // namespace util::files_platform
