// The plan's system calls on Linux (internal/platform.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "plan/internal/platform.h"

namespace plan::platform {
namespace {

// Has the shape that writeCall needs; errno stays as ::write left it, and AppendSynced reads it
// after a negative count.
long SystemWrite(int descriptor, const char* data, std::size_t size) {
  return static_cast<long>(::write(descriptor, data, size));
}

// AppendSynced writes through this one variable, so a swap by ReplaceWriteCall affects every later
// append in the process.
CWriteCall writeCall = SystemWrite;

// Reads errno as the last failing call left it, so it has to come before any other call that may
// change it.
std::string ErrorText() { return std::strerror(errno); }

// The folder part of `path` ("." for a bare name).
std::string FolderOf(const std::string& path) {
  // "/a/j" gives "/a", "/j" gives "/" and "j" gives ".".
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the open `descriptor` is a regular file; `error` says what it is otherwise.
bool IsRegular(int descriptor, std::string& error) {
  struct stat facts {};
  // Asks about the open file and not its path, so the answer holds even if the name has been given
  // to another file since.
  if (fstat(descriptor, &facts) != 0) {
    error = ErrorText();
    return false;
  }
  if (!S_ISREG(facts.st_mode)) {
    error = "not a regular file";
    return false;
  }
  return true;
}

// The reason nothing but a regular file may be opened at `path`, or "" (also when nothing
// is there); a symbolic link is never followed.
std::string RefusalOf(const std::string& path) {
  struct stat facts {};
  // lstat describes a link itself where stat would describe its target. A missing file passes
  // because OpenJournal creates it and RemoveJournal counts it as removed.
  if (lstat(path.c_str(), &facts) != 0) return errno == ENOENT ? "" : ErrorText();
  if (S_ISLNK(facts.st_mode)) return "a symbolic link, which the journal is never written through";
  if (!S_ISREG(facts.st_mode)) return "not a regular file";
  return "";
}

}  // namespace

CFileIdentity IdentityOf(const std::string& path) {
  CFileIdentity identity;
  struct stat facts {};
  // Unlike RefusalOf, this follows a symbolic link. Any failure, not just a missing file, gives
  // the default identity.
  if (stat(path.c_str(), &facts) != 0) return identity;
  identity.exists = true;
  identity.device = facts.st_dev;
  identity.inode = facts.st_ino;
  identity.size = static_cast<std::uint64_t>(facts.st_size);
  // Nanoseconds in one number: 2 s and 5 ns become 2000000005.
  identity.modified =
      static_cast<std::int64_t>(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec;
  return identity;
}

EJournalRead ReadJournal(const std::string& path, std::uint64_t maxSize, std::string& content,
                         std::string& error) {
  content.clear();
  error = RefusalOf(path);
  if (!error.empty()) return EJournalRead::eRefused;
  // O_NOFOLLOW refuses a link put there after RefusalOf looked, and O_NONBLOCK keeps the open from
  // waiting on a pipe that has no writer.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    // RefusalOf lets a missing file through, so it is told apart here, with `error` left empty.
    if (errno == ENOENT) return EJournalRead::eMissing;
    error = ErrorText();
    return EJournalRead::eRefused;
  }
  EJournalRead outcome = IsRegular(descriptor, error) ? EJournalRead::eRead : EJournalRead::eRefused;
  char buffer[65536];
  // The limit is held against the bytes really read, so a file that grows meanwhile is still
  // caught; exactly `maxSize` bytes pass. After a failure `content` may hold the part read so far,
  // so it counts only with eRead.
  while (outcome == EJournalRead::eRead) {
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = ErrorText();
      outcome = EJournalRead::eRefused;
    } else if (count == 0) {
      break;
    } else if (content.size() + static_cast<std::size_t>(count) > maxSize) {
      error = "larger than the limit of an input file";
      outcome = EJournalRead::eRefused;
    } else {
      content.append(buffer, static_cast<std::size_t>(count));
    }
  }
  close(descriptor);
  return outcome;
}

int OpenJournal(const std::string& path, std::string& error) {
  error = RefusalOf(path);
  if (!error.empty()) return -1;
  // Has to be asked before the open, which creates the file and does not tell whether it did.
  const bool made = access(path.c_str(), F_OK) != 0;
  const int descriptor =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    error = errno == ELOOP ? "a symbolic link, which the journal is never written through"
                           : ErrorText();
    return -1;
  }
  if (!IsRegular(descriptor, error)) {
    close(descriptor);
    return -1;
  }
  if (made) {  // the new name itself must survive a crash
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      fsync(folder);
      close(folder);
    }
  }
  return descriptor;
}

CWriteCall ReplaceWriteCall(CWriteCall call) {
  const CWriteCall previous = writeCall;
  writeCall = call;
  return previous;
}

bool AppendSynced(int descriptor, const std::string& text, std::string& error) {
  struct stat facts {};
  // The size before the append is the length to cut back to if a write fails midway.
  if (fstat(descriptor, &facts) != 0) {
    error = ErrorText();
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    // A write may take only part of the text: if 40 of 100 bytes go, the next call gets the
    // remaining 60.
    const long count = writeCall(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    // A count of zero ends the append too, since retrying it could loop forever.
    if (count <= 0) {
      // The text is taken before TruncateJournal runs, whose calls may change errno; `ignored`
      // keeps its own error from replacing the first one.
      error = count < 0 ? ErrorText() : "nothing could be written";
      std::string ignored;
      TruncateJournal(descriptor, static_cast<std::uint64_t>(facts.st_size), ignored);
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  if (fsync(descriptor) != 0) {
    error = ErrorText();
    return false;
  }
  return true;
}

bool TruncateJournal(int descriptor, std::uint64_t size, std::string& error) {
  // The sync runs only after a successful cut, so errno belongs to whichever call failed.
  if (ftruncate(descriptor, static_cast<off_t>(size)) != 0 || fsync(descriptor) != 0) {
    error = ErrorText();
    return false;
  }
  return true;
}

void CloseJournal(int descriptor) { close(descriptor); }

bool RemoveJournal(const std::string& path, std::string& error) {
  error = RefusalOf(path);
  if (!error.empty()) return false;
  if (unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = ErrorText();
    return false;
  }
  return true;
}

}  // namespace plan::platform
