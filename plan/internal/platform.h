// The operating-system calls of the plan (internal to plan/): a file's identity and the
// journal's file, opened never through a link nor onto anything but a regular file, and each
// record flushed to the disk. platform_linux.cc implements them with POSIX calls.
#pragma once

#include <cstdint>
#include <string>

namespace plan::platform {

// What tells one version of a file from another: its device and inode, size and modification
// time in nanoseconds. A replacement renamed into place, or an edit, gives another identity.
struct CFileIdentity {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  bool operator==(const CFileIdentity& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modified == other.modified;
  }
  bool operator!=(const CFileIdentity& other) const { return !(*this == other); }
};

// The identity of the file `path` names, its symbolic links followed; `exists` false when
// there is none.
CFileIdentity IdentityOf(const std::string& path);

// The outcome of reading a journal: eMissing when nothing has its name.
enum class EJournalRead { eRead, eMissing, eRefused };

// Reads the regular file `path` whole, at most `maxSize` bytes, into `content`, never through a
// symbolic link and never opening anything else; eRefused with `error` saying why otherwise.
EJournalRead ReadJournal(const std::string& path, std::uint64_t maxSize, std::string& content,
                         std::string& error);

// Opens the journal `path` for appending, making it (mode 0600, its folder flushed) when
// nothing has its name; returns its descriptor, or -1 with `error` saying why (a symbolic link,
// a device, a folder or any other file than a regular one is refused).
int OpenJournal(const std::string& path, std::string& error);

// The call that writes bytes, with write(2)'s contract; a seam for tests of a full disk.
using CWriteCall = long (*)(int descriptor, const char* data, std::size_t size);
// Makes `call` the one behind AppendSynced and returns the one it replaces.
CWriteCall ReplaceWriteCall(CWriteCall call);

// Appends `text` to the open journal and flushes it to the disk; false with `error` set when
// either fails, the journal then cut back to where it ended before.
bool AppendSynced(int descriptor, const std::string& text, std::string& error);

// Cuts the open journal to its first `size` bytes; false with `error` set when it cannot.
bool TruncateJournal(int descriptor, std::uint64_t size, std::string& error);

// Closes a journal's descriptor.
void CloseJournal(int descriptor);

// Removes the journal `path` when it is a regular file (a link or anything else is left);
// false with `error` set when it cannot.
bool RemoveJournal(const std::string& path, std::string& error);

}  // namespace plan::platform
