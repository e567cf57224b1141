/*
 * Queries and changes files through the platform layer, reporting failure as a false result. The
 * read-only functions work on one attribute word, which is read, tested or masked and, for a
 * change, written back.
 */
#include "util/text/file_operations.h"

#include "util/text/platform.h"

namespace util {
namespace {

// Reads the attributes, changes the read-only bit and writes them back.
bool ChangeReadOnly(const std::string& name, bool readOnly) {
  const unsigned attributes = platform::FileAttributes(name.c_str());
  if (attributes == platform::kInvalidAttributes) {
    return false;
  }
  // The other bits are carried over from the value just read, so the write hands them back
  // unchanged.
  const unsigned changed = readOnly ? attributes | platform::kReadOnlyAttribute
                                    : attributes & ~platform::kReadOnlyAttribute;
  return platform::SetFileAttributes(name.c_str(), changed);
}

}  // namespace

bool IsReadableFile(const std::string& name) {
  if (name.empty()) {
    return false;
  }
  return platform::OpensForReading(name.c_str());
}

bool IsReadWritable(const std::string& name) {
  return platform::HasReadWriteAccess(name.c_str());
}

bool IsReadOnly(const std::string& name) {
  const unsigned attributes = platform::FileAttributes(name.c_str());
  // The failure value is ruled out before the bit is tested, so a name whose attributes cannot be
  // read counts as not read-only, whatever bits that value has.
  return attributes != platform::kInvalidAttributes &&
         (attributes & platform::kReadOnlyAttribute) != 0;
}

bool SetReadOnly(const std::string& name) { return ChangeReadOnly(name, true); }

bool ClearReadOnly(const std::string& name) { return ChangeReadOnly(name, false); }

bool RemoveFile(const std::string& name) { return platform::DeleteFile(name.c_str()); }

bool MakeDirectory(const std::string& name) { return platform::CreateFolder(name.c_str()); }

}  // namespace util
