// Linux implementation of util/files/internal/platform.h: the only file of util/files that
// calls POSIX, Linux or C runtime services directly. Each block keeps the result forms that the
// callers rely on.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <boost/filesystem/exception.hpp>
#include <atomic>
#include <boost/system/error_code.hpp>
#include <cstdio>
#include <cstring>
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

// A folder being emptied: where it is, its names not yet removed, and its identity, by which
// the way back up from a sub-folder is checked.
struct CFolderLevel {
  std::string path;
  std::vector<std::string> names;
  std::size_t next = 0;
  dev_t device = 0;
  ino_t inode = 0;
};

// Reads the level of the open folder `folder`, whose path is `path`; `folder` stays open.
CFolderLevel ReadLevel(int folder, const std::string& path) {
  CFolderLevel level;
  level.path = path;
  struct stat status {};
  if (fstat(folder, &status) != 0) ThrowRemoveError(path, errno);
  level.device = status.st_dev;
  level.inode = status.st_ino;
  // The listing takes a descriptor of its own, so that `folder` outlives it.
  const int listed = dup(folder);
  if (listed < 0) ThrowRemoveError(path, errno);
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(fdopendir(listed), closedir);
  if (!listing) {
    const int error = errno;
    close(listed);
    ThrowRemoveError(path, error);
  }
  while (const dirent* entry = readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") level.names.push_back(name);
  }
  return level;
}

// Holds an open descriptor and closes it when it goes out of scope.
class CDescriptor {
 public:
  explicit CDescriptor(int descriptor) : descriptor_(descriptor) {}
  CDescriptor(const CDescriptor&) = delete;
  CDescriptor& operator=(const CDescriptor&) = delete;
  ~CDescriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  int Get() const { return descriptor_; }
  // Closes the held descriptor and holds `descriptor` instead.
  void Reset(int descriptor) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = descriptor;
  }

 private:
  int descriptor_;
};

// Removes everything in the open folder `folder` (which it closes), whose path is `path`.
// Entries are reached relative to the open folder and opened without following links, so a
// symbolic link is unlinked, never entered, even when it replaces a folder meanwhile. Only the
// folder being emptied is open: a walk down opens the sub-folder and closes its parent, a walk
// back up opens ".." and checks that it is still the parent the walk came from.
std::uintmax_t RemoveFolderContents(int folder, const std::string& path) {
  CDescriptor current(folder);
  std::vector<CFolderLevel> levels;
  levels.push_back(ReadLevel(current.Get(), path));
  std::uintmax_t removed = 0;
  while (true) {
    CFolderLevel& level = levels.back();
    if (level.next == level.names.size()) {
      if (levels.size() == 1) return removed;
      // Back up to the parent and remove the emptied folder from it.
      const std::string emptied = level.path;
      levels.pop_back();
      const CFolderLevel& parent = levels.back();
      const int up = openat(current.Get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (up < 0) ThrowRemoveError(emptied, errno);
      current.Reset(up);
      struct stat status {};
      if (fstat(current.Get(), &status) != 0) ThrowRemoveError(parent.path, errno);
      if (status.st_dev != parent.device || status.st_ino != parent.inode) {
        ThrowRemoveError(emptied, ESTALE);  // moved out of the tree meanwhile
      }
      const std::string& name = parent.names[parent.next - 1];
      if (unlinkat(current.Get(), name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        ThrowRemoveError(emptied, errno);
      }
      ++removed;
      continue;
    }
    const std::string& name = level.names[level.next++];
    const std::string child = level.path + '/' + name;
    const int sub =
        openat(current.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub >= 0) {
      current.Reset(sub);
      levels.push_back(ReadLevel(current.Get(), child));
      continue;
    }
    if (errno == ENOENT) continue;  // gone meanwhile
    if (errno != ENOTDIR && errno != ELOOP) ThrowRemoveError(child, errno);
    if (unlinkat(current.Get(), name.c_str(), 0) != 0) {
      if (errno == ENOENT) continue;
      ThrowRemoveError(child, errno);
    }
    ++removed;
  }
}

// Returns `path` without final separators and final "." elements, which make the system follow
// a symbolic link at the end: "link/." and "link//" name the link itself as "link". A path
// that is only separators and dots keeps its first character.
std::string WithoutFinalDots(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1) {
    if (trimmed.back() == '/') {
      trimmed.pop_back();
    } else if (trimmed.compare(trimmed.size() - 2, 2, "/.") == 0) {
      trimmed.resize(trimmed.size() - 1);
    } else {
      break;
    }
  }
  return trimmed;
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
  // Unlike a folder on other systems, a folder opens here; OpenForReading refuses it.
  std::string error;
  const int descriptor = OpenForReading(name, error);
  if (descriptor < 0) return false;
  CloseDescriptor(descriptor);
  return true;
}

bool HasReadWriteAccess(const char* name) { return access(name, R_OK | W_OK) == 0; }

bool DeleteFile(const char* name) { return unlink(name) == 0; }

bool CreateFolder(const char* name) { return mkdir(name, 0777) == 0; }

// --- File contents ---

bool AreSameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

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

// --- Replacing files ---

namespace {

// The folder part of `path` with its final separator ("a/b" => "a/", "b" => "").
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

long SystemWrite(int descriptor, const char* data, std::size_t size) {
  return static_cast<long>(write(descriptor, data, size));
}

CWriteCall g_writeCall = SystemWrite;

// The temporary files to delete on a signal. A slot holds a name or null; the handler reads
// the slots and unlinks, both safe in a signal handler.
constexpr int kTemporarySlots = 64;
std::atomic<const char*> g_temporaries[kTemporarySlots];
std::atomic<bool> g_handlersInstalled{false};
constexpr int kCleanedSignals[] = {SIGTERM, SIGINT, SIGHUP};

void RemoveTemporariesAndDie(int signal) {
  for (std::atomic<const char*>& slot : g_temporaries) {
    if (const char* name = slot.exchange(nullptr)) unlink(name);
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

void InstallSignalHandlers() {
  if (g_handlersInstalled.exchange(true)) return;
  for (const int signal : kCleanedSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
        (current.sa_flags & SA_SIGINFO) != 0) {
      continue;  // the program handles or ignores it itself
    }
    struct sigaction cleaning {};
    cleaning.sa_handler = RemoveTemporariesAndDie;
    sigemptyset(&cleaning.sa_mask);
    for (const int other : kCleanedSignals) sigaddset(&cleaning.sa_mask, other);
    sigaction(signal, &cleaning, nullptr);
  }
}

}  // namespace

bool FindReplaceTarget(const std::string& given, CReplaceTarget& target) {
  std::string path = given;
  // Links are followed one at a time, so that a dangling one leads to the name it would make.
  for (int links = 0; links <= 40; ++links) {
    struct stat facts {};
    if (stat(path.c_str(), &facts) == 0) {
      if (S_ISDIR(facts.st_mode)) {
        errno = EISDIR;
        return false;
      }
      if (!S_ISREG(facts.st_mode)) {
        // A device, a FIFO or a socket, perhaps behind a link the system alone can follow
        // (/dev/stdout): written through the name given.
        target = {CReplaceTarget::EKind::eInPlace, path, 0, 0, 0};
        return true;
      }
      char* real = realpath(path.c_str(), nullptr);
      if (real == nullptr) return false;
      target = {CReplaceTarget::EKind::eRegular, real, facts.st_mode & 07777u, facts.st_uid,
                facts.st_gid};
      std::free(real);
      return true;
    }
    if (errno != ENOENT) return false;
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) {
      if (errno != ENOENT) return false;
      target = {CReplaceTarget::EKind::eNew, path, 0, 0, 0};
      return true;
    }
    if (!S_ISLNK(link.st_mode)) {
      errno = ENOENT;
      return false;
    }
    std::vector<char> text(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1);
    const ssize_t length = readlink(path.c_str(), text.data(), text.size());
    if (length < 0) return false;
    const std::string pointed(text.data(), static_cast<std::size_t>(length));
    path = !pointed.empty() && pointed[0] == '/' ? pointed : FolderOf(path) + pointed;
  }
  errno = ELOOP;
  return false;
}

bool IsMissingOrRegular(const std::string& path) {
  struct stat facts {};
  if (lstat(path.c_str(), &facts) != 0) return errno == ENOENT;
  return S_ISREG(facts.st_mode);
}

int CreateNewFile(const std::string& name) {
  // Mode 0666 gives the file the permissions the umask leaves a new file, which mkstemp's
  // 0600 would not.
  return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int OpenInPlace(const std::string& name) {
  return open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

bool CopyModeAndOwner(int descriptor, unsigned mode, unsigned owner, unsigned group) {
  // The owner first: changing it may clear set-user-ID bits, which the mode then restores.
  // Only a privileged caller may give the file away; the file then stays the caller's.
  if (fchown(descriptor, static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0 &&
      fchown(descriptor, static_cast<uid_t>(-1), static_cast<gid_t>(group)) != 0) {
    // Neither is the caller's to give: the file keeps the caller's owner and group.
  }
  return fchmod(descriptor, static_cast<mode_t>(mode)) == 0;
}

CWriteCall ReplaceWriteCall(CWriteCall call) {
  const CWriteCall previous = g_writeCall;
  g_writeCall = call;
  return previous;
}

bool WriteAll(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    const long written = g_writeCall(descriptor, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;  // a write that makes no progress would loop for ever
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool SyncAndClose(int descriptor, bool regular) {
  bool flushed = fsync(descriptor) == 0;
  if (!flushed && !regular && (errno == EINVAL || errno == EROFS)) flushed = true;
  const int flushError = errno;
  const bool closed = close(descriptor) == 0;
  if (!flushed) errno = flushError;
  return flushed && closed;
}

void CloseDescriptor(int descriptor) { close(descriptor); }

bool RenameReplacing(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

int OpenForReading(const std::string& name, std::string& error) {
  const int descriptor = open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat facts {};
  if (fstat(descriptor, &facts) != 0 || S_ISDIR(facts.st_mode)) {
    error = std::strerror(S_ISDIR(facts.st_mode) ? EISDIR : errno);
    close(descriptor);
    return -1;
  }
  return descriptor;
}

long ReadSome(int descriptor, char* buffer, std::size_t size, std::string& error) {
  for (;;) {
    const ssize_t got = read(descriptor, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) {
      error = std::strerror(errno);
      return -1;
    }
  }
}

int RememberTemporaryFile(const char* name) {
  InstallSignalHandlers();
  for (int slot = 0; slot < kTemporarySlots; ++slot) {
    const char* expected = nullptr;
    if (g_temporaries[slot].compare_exchange_strong(expected, name)) return slot;
  }
  return -1;
}

void ForgetTemporaryFile(int slot) {
  if (slot >= 0) g_temporaries[slot].store(nullptr);
}

// --- File-system wrappers ---

bool RenameNoReplace(const std::string& from, const std::string& to) {
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

std::uintmax_t RemoveTree(const std::string& given) {
  const std::string path = WithoutFinalDots(given);
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return 0;
    ThrowRemoveError(given, errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    if (unlink(path.c_str()) != 0) {
      if (errno == ENOENT) return 0;
      ThrowRemoveError(given, errno);
    }
    return 1;
  }
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) ThrowRemoveError(given, errno);
  const std::uintmax_t removed = RemoveFolderContents(folder, path);
  if (rmdir(path.c_str()) != 0) ThrowRemoveError(given, errno);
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
