#include "util/files/file_replacer.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "util/files/internal/platform.h"

namespace util {
namespace {

[[noreturn]] void ThrowSystemError(int error) {
  throw std::system_error(error, std::generic_category());
}

}  // namespace

CFileReplacer::CFileReplacer(const std::string& path) : path_(path) {
  // A name taken by another file is tried again with another suffix.
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x~", static_cast<unsigned>(random()));
    const std::string candidate = path + suffix;
    descriptor_ = files_platform::CreateNewFile(candidate);
    if (descriptor_ >= 0) {
      temporary_ = candidate;
      return;
    }
    if (errno != EEXIST) break;
  }
  ThrowSystemError(errno);
}

CFileReplacer::~CFileReplacer() {
  if (descriptor_ >= 0) files_platform::CloseDescriptor(descriptor_);
  if (!temporary_.empty()) files_platform::DeleteFile(temporary_.c_str());
}

void CFileReplacer::Write(std::string_view data) {
  if (descriptor_ < 0) ThrowSystemError(EBADF);
  if (!files_platform::WriteAll(descriptor_, data.data(), data.size())) ThrowSystemError(errno);
}

void CFileReplacer::Commit() {
  if (descriptor_ < 0) ThrowSystemError(EBADF);
  const int descriptor = descriptor_;
  descriptor_ = -1;  // closed by the call below, whatever it returns
  if (!files_platform::SyncAndClose(descriptor)) ThrowSystemError(errno);
  if (!files_platform::RenameReplacing(temporary_, path_)) ThrowSystemError(errno);
  temporary_.clear();
}

}  // namespace util
