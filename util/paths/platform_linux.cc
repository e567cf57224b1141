// Linux implementation of util/paths/platform.h: the only file of util/paths that calls POSIX,
// Linux or glibc services directly. Each block keeps the result forms that the callers rely on.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <boost/filesystem/exception.hpp>
#include <boost/system/error_code.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "util/paths/platform.h"

extern char** environ;

namespace util::path_platform {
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

// --- Standard locations ---

bool ExecutablePath(std::string& path) {
  // The link's target has no length limit of its own: grow the buffer until it fits.
  std::vector<char> buffer(256);
  while (true) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0) return false;
    if (static_cast<std::size_t>(length) < buffer.size()) {
      path.assign(buffer.data(), static_cast<std::size_t>(length));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool PasswordHomeFolder(std::string& folder) {
  const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int error;
  while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
    return false;
  }
  folder = found->pw_dir;
  return true;
}

bool IsUsableTempFolder(const std::string& folder) {
  struct stat status {};
  return !folder.empty() && folder[0] == '/' && stat(folder.c_str(), &status) == 0 &&
         S_ISDIR(status.st_mode) && access(folder.c_str(), R_OK | W_OK | X_OK) == 0;
}

bool CreateUniqueFile(const std::string& folder, std::string& name) {
  std::string pattern = folder;
  if (pattern.empty() || pattern.back() != '/') pattern += '/';
  pattern += "XXXXXX";
  // mkstemp creates the file with O_EXCL and mode 0600: no other user can open it, and no
  // file that someone else put there first is ever used.
  const int file = mkstemp(pattern.data());
  if (file < 0) return false;
  close(file);
  name = pattern;
  return true;
}

// --- Program search ---

bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// --- Environment variables ---

const char* EnvironmentValue(const std::string& name) { return getenv(name.c_str()); }

bool SetEnvironmentValue(const std::string& name, const std::string& value) {
  if (value.empty()) return unsetenv(name.c_str()) == 0;
  return setenv(name.c_str(), value.c_str(), 1) == 0;
}

const char* const* EnvironmentEntries() { return environ; }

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

}  // namespace util::path_platform
