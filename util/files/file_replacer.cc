/*
 * Replaces a file's content through a temporary file that Commit renames over the target, so that
 * the target keeps its old content until then. The constructor picks the way, Write adds data, and
 * Commit ends the writing. Targets that FindReplaceTarget marks as in place are written directly,
 * which an empty temporary_ records. Without a successful Commit the destructor deletes the
 * temporary file.
 */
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

CFileReplacer::CFileReplacer(const std::string& path) {
  using EKind = files_platform::CReplaceTarget::EKind;
  files_platform::CReplaceTarget target;
  if (!files_platform::FindReplaceTarget(path, target)) ThrowSystemError(errno);
  target_ = target.path;
  if (target.kind == EKind::eInPlace) {
    descriptor_ = files_platform::OpenInPlace(target_);
    if (descriptor_ < 0) ThrowSystemError(errno);
    return;
  }
  // A name taken by another file is tried again with another suffix.
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    // Ten characters and the terminating zero, which fit in 16; 42 gives ".0000002a~". Appended to
    // the target's path, the name stays in the target's folder, so the rename does not cross file
    // systems.
    std::snprintf(suffix, sizeof suffix, ".%08x~", static_cast<unsigned>(random()));
    const std::string candidate = target_ + suffix;
    descriptor_ = files_platform::CreateNewFile(candidate);
    if (descriptor_ >= 0) {
      temporary_ = candidate;
      signalSlot_ = files_platform::RememberTemporaryFile(temporary_.c_str());
      if (target.kind == EKind::eRegular &&
          !files_platform::CopyModeAndOwner(descriptor_, target.mode, target.owner,
                                            target.group)) {
        ThrowSystemError(errno);  // the destructor removes the temporary file
      }
      return;
    }
    // Only a taken name is worth another try; any other error would meet the next suffix too.
    if (errno != EEXIST) break;
  }
  ThrowSystemError(errno);
}

CFileReplacer::~CFileReplacer() {
  if (descriptor_ >= 0) files_platform::CloseDescriptor(descriptor_);
  if (!temporary_.empty()) files_platform::DeleteFile(temporary_.c_str());
  files_platform::ForgetTemporaryFile(signalSlot_);
}

void CFileReplacer::Write(std::string_view data) {
  if (descriptor_ < 0) ThrowSystemError(EBADF);
  if (!files_platform::WriteAll(descriptor_, data.data(), data.size())) ThrowSystemError(errno);
}

void CFileReplacer::Commit() {
  if (descriptor_ < 0) ThrowSystemError(EBADF);
  const int descriptor = descriptor_;
  descriptor_ = -1;  // closed by the call below, whatever it returns
  const bool inPlace = temporary_.empty();
  if (!files_platform::SyncAndClose(descriptor, !inPlace)) ThrowSystemError(errno);
  if (inPlace) return;
  // Looked at again because the target may have changed since the constructor ran.
  if (!files_platform::IsMissingOrRegular(target_)) ThrowSystemError(EEXIST);
  if (!files_platform::RenameReplacing(temporary_, target_)) ThrowSystemError(errno);
  // The temporary name is used up by the rename; clearing it keeps the destructor from deleting
  // anything under that name.
  files_platform::ForgetTemporaryFile(signalSlot_);
  signalSlot_ = -1;
  temporary_.clear();
}

}  // namespace util
