/*
 * Answers each question about a file or folder, and makes each change, through the files_platform
 * layer, turning its results into a bool. SetReadOnly and ClearReadOnly share ChangeReadOnly.
 */
#include "util/files/file_operations.h"

#include "util/files/internal/platform.h"

namespace util {
namespace {

// Reads the attributes, changes the read-only bit and writes them back.
bool ChangeReadOnly(const std::string& name, bool readOnly) {
  // The bits are read first so that only the read-only one changes; writing that bit alone would
  // drop the other attributes.
  const unsigned attributes = files_platform::FileAttributes(name.c_str());
  if (attributes == files_platform::kInvalidAttributes) {
    return false;
  }
  const unsigned changed = readOnly ? attributes | files_platform::kReadOnlyAttribute
                                    : attributes & ~files_platform::kReadOnlyAttribute;
  return files_platform::SetFileAttributes(name.c_str(), changed);
}

}  // namespace

bool IsReadableFile(const std::string& name) {
  if (name.empty()) {
    return false;
  }
  return files_platform::OpensForReading(name.c_str());
}

bool IsReadWritable(const std::string& name) {
  return files_platform::HasReadWriteAccess(name.c_str());
}

bool IsReadOnly(const std::string& name) {
  // The failure value is no set of attribute bits, so it is ruled out before the read-only bit is
  // looked at; a missing file is thus not read-only.
  const unsigned attributes = files_platform::FileAttributes(name.c_str());
  return attributes != files_platform::kInvalidAttributes &&
         (attributes & files_platform::kReadOnlyAttribute) != 0;
}

bool SetReadOnly(const std::string& name) { return ChangeReadOnly(name, true); }

bool ClearReadOnly(const std::string& name) { return ChangeReadOnly(name, false); }

bool RemoveFile(const std::string& name) { return files_platform::DeleteFile(name.c_str()); }

bool MakeDirectory(const std::string& name) { return files_platform::CreateFolder(name.c_str()); }

}  // namespace util
