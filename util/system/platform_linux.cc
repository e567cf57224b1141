// Linux implementation of util/system/internal/platform.h: the only file of util/system that
// calls POSIX, Linux or glibc services directly. Each block keeps the result forms that the
// callers rely on.
#include <errno.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <boost/filesystem/exception.hpp>
#include <boost/system/error_code.hpp>
#include <string>
#include <vector>

#include "util/system/internal/platform.h"

extern char** environ;

namespace util::system_platform {
namespace {

// The password database's entry of the effective user, with the buffer that holds its texts.
class CPasswordEntry {
 public:
  // Returns the entry, valid while this object lives; null when the database has none.
  const passwd* Find() {
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    buffer_.resize(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    passwd* found = nullptr;
    int error;
    while ((error = getpwuid_r(geteuid(), &entry_, buffer_.data(), buffer_.size(), &found)) ==
               ERANGE &&
           buffer_.size() < (1u << 20)) {
      buffer_.resize(buffer_.size() * 2);
    }
    return error == 0 ? found : nullptr;
  }

 private:
  passwd entry_{};
  std::vector<char> buffer_;
};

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
  CPasswordEntry user;
  const passwd* found = user.Find();
  if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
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

namespace {
CStatusCall g_statusCall = [](const char* path, struct stat* status) { return stat(path, status); };
}  // namespace

EPathKind PathKindOf(const std::string& path) {
  struct stat status {};
  if (g_statusCall(path.c_str(), &status) == 0) {
    return S_ISDIR(status.st_mode) ? EPathKind::eFolder : EPathKind::eOther;
  }
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR || error == EACCES) return EPathKind::eMissing;
  throw boost::filesystem::filesystem_error(
      "boost::filesystem::status", boost::filesystem::path(path),
      boost::system::error_code(error, boost::system::system_category()));
}

CStatusCall ReplaceStatusCall(CStatusCall call) {
  const CStatusCall previous = g_statusCall;
  g_statusCall = call;
  return previous;
}

// --- Environment variables ---

const char* EnvironmentValue(const std::string& name) { return getenv(name.c_str()); }

bool SetEnvironmentValue(const std::string& name, const std::string& value) {
  if (value.empty()) return unsetenv(name.c_str()) == 0;
  return setenv(name.c_str(), value.c_str(), 1) == 0;
}

const char* const* EnvironmentEntries() { return environ; }

// --- User and sleeping ---

bool LoginName(std::string& name, std::size_t capacity) {
  CPasswordEntry user;
  const passwd* found = user.Find();
  if (found == nullptr || found->pw_name == nullptr) {
    return false;
  }
  const std::string login(found->pw_name);
  if (login.empty() || login.size() >= capacity) {
    return false;
  }
  name = login;
  return true;
}

void SleepFor(int milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  timespec remaining{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

}  // namespace util::system_platform
