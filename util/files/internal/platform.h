// The operating-system calls of the file utilities, behind one internal header.
//
// Everything in util/files that asks the system for something other than the path library's
// own operations goes through these functions; platform_linux.cc implements them with POSIX,
// Linux and C runtime calls. Callers outside util/files must not use this header. Each block is
// owned by the concept that needs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace util::files_platform {

// --- File tests and changes (file_operations.h) ---

// The attribute bits of a file, in the form the callers test: bit 0 is the read-only
// attribute, here the owner's write permission cleared; a failed query gives all bits set.
constexpr unsigned kReadOnlyAttribute = 1;
constexpr unsigned kInvalidAttributes = 0xFFFFFFFFu;

// Returns the attribute bits of `name`, or kInvalidAttributes when it cannot be queried.
unsigned FileAttributes(const char* name);

// Gives `name` the attribute bits `attributes`: a set read-only bit removes every write
// permission, a cleared one gives the owner write permission. Returns true on success.
bool SetFileAttributes(const char* name, unsigned attributes);

// Returns whether `name` can be opened for reading and is not a folder; the stream is closed
// again at once.
bool OpensForReading(const char* name);

// Returns whether the caller may both read and write `name` (`access`).
bool HasReadWriteAccess(const char* name);

// Deletes the file `name` (not a folder); returns true on success.
bool DeleteFile(const char* name);

// Creates the one folder `name` (its parent must exist); returns true on success.
bool CreateFolder(const char* name);

// --- File contents (file_content.h) ---

// Returns whether `first` and `second` both exist and are the same file (the same device and
// inode), whatever names lead to it: the same name, another spelling, a hard or a symbolic link.
bool AreSameFile(const std::string& first, const std::string& second);

// --- Checked file streams (file_reader.h, file_writer.h) ---

// The stream calls of the checked file classes, with the contracts of fopen, putc, fwrite and
// fclose: a failure gives null, EOF, a short count or EOF, with errno set. A `close` that fails
// has still released the stream.
struct CStreamCalls {
  std::FILE* (*open)(const char* name, const char* mode);
  int (*putChar)(int c, std::FILE* stream);
  std::size_t (*write)(const void* data, std::size_t size, std::size_t count, std::FILE* stream);
  int (*close)(std::FILE* stream);
};

// Returns the runtime's own stream calls, the ones in place until a replacement.
CStreamCalls SystemStreamCalls();

// Makes `calls` the functions behind OpenStream, PutStreamChar, WriteStream and CloseStream
// and returns the ones it replaces; a seam for tests that provoke refusals and failures the
// file system does not give to root.
CStreamCalls ReplaceStreamCalls(const CStreamCalls& calls);

// Opens `name` with `mode` as fopen does, through the current stream calls.
std::FILE* OpenStream(const char* name, const char* mode);

// Writes `c` to `stream` as putc does, through the current stream calls.
int PutStreamChar(int c, std::FILE* stream);

// Writes `count` items of `size` bytes at `data` as fwrite does, through the current stream
// calls.
std::size_t WriteStream(const void* data, std::size_t size, std::size_t count, std::FILE* stream);

// Flushes and closes `stream` as fclose does, through the current stream calls.
int CloseStream(std::FILE* stream);

// --- Replacing files (file_replacer.h) ---

// What a replacer writes to, found from the path it was given.
struct CReplaceTarget {
  enum class EKind {
    eNew,      // nothing there yet: a new regular file is made at `path`
    eRegular,  // a regular file, replaced at `path` (its mode, owner and group kept)
    eInPlace,  // a device, a FIFO or a socket: written in place, never replaced
  };
  EKind kind = EKind::eNew;
  std::string path;  // the file written: the given one with its symbolic links followed
  unsigned mode = 0;  // permission bits of a regular file
  unsigned owner = 0;
  unsigned group = 0;
};

// Finds what `path` names, following symbolic links (dangling ones too, to the file they would
// make); returns false with errno set for a folder (EISDIR), a loop of links (ELOOP) or a
// failed query.
bool FindReplaceTarget(const std::string& path, CReplaceTarget& target);

// Returns whether `path`, not followed if it is a link, is missing or a regular file: what a
// rename may replace.
bool IsMissingOrRegular(const std::string& path);

// Creates the file `name` for writing, failing when any file has that name, with the
// permissions the umask leaves a new file; returns its descriptor, or -1 with errno set.
int CreateNewFile(const std::string& name);

// Opens the existing file `name` for writing in place, without truncating or creating it;
// returns its descriptor, or -1 with errno set.
int OpenInPlace(const std::string& name);

// Gives the open file `descriptor` the permission bits `mode` and, where the caller may, the
// owner and group; returns false with errno set when the permissions cannot be set.
bool CopyModeAndOwner(int descriptor, unsigned mode, unsigned owner, unsigned group);

// The call that writes bytes to a descriptor, with write(2)'s contract: the count written,
// possibly short, or -1 with errno set.
using CWriteCall = long (*)(int descriptor, const char* data, std::size_t size);

// Makes `call` the function behind WriteAll and returns the one it replaces; a seam for tests
// of short writes and of sizes past what memory holds.
CWriteCall ReplaceWriteCall(CWriteCall call);

// Writes the `size` bytes at `data` to `descriptor`, going on after interrupted and short
// writes; returns false with errno set when a write fails.
bool WriteAll(int descriptor, const char* data, std::size_t size);

// Flushes the content of `descriptor` to the disk and closes it; returns false with errno set
// when either fails. With `regular` false (a device, a FIFO) a flush that the file does not
// support is no failure. The descriptor is closed in every case.
bool SyncAndClose(int descriptor, bool regular);

// Closes `descriptor`; a failure is ignored.
void CloseDescriptor(int descriptor);

// Renames `from` onto `to` in one step, replacing a file that `to` names; returns false with
// errno set when it cannot.
bool RenameReplacing(const std::string& from, const std::string& to);

// Records `name` as a temporary file to delete should the process end on SIGTERM, SIGINT or
// SIGHUP, whose default action is then taken; installs the handlers once, only over default
// dispositions. Returns a slot for ForgetTemporaryFile, or -1 when every slot is in use (the
// file is then not cleaned up on a signal). `name` must live until it is forgotten.
int RememberTemporaryFile(const char* name);

// Ends what RememberTemporaryFile(`slot`) recorded; -1 does nothing.
void ForgetTemporaryFile(int slot);

// --- Bounded input (bounded_input.h) ---

// Opens `name` for reading; returns its descriptor, or -1 with `error` set to the system's
// text. A folder is refused ("Is a directory").
int OpenForReading(const std::string& name, std::string& error);

// Reads up to `size` bytes of `descriptor` into `buffer`, retrying an interrupted read:
// returns the count read, 0 at the end of the file, or -1 with `error` set to the system's text.
long ReadSome(int descriptor, char* buffer, std::size_t size, std::string& error);

// --- File-system wrappers (file_system.h) ---

// Renames `from` to `to` in one step that never replaces an existing `to`; returns false
// when it cannot (`from` missing, `to` present, or any other failure).
bool RenameNoReplace(const std::string& from, const std::string& to);

// Removes `path` and, when it is a folder, everything below it; returns the number of entries
// removed, 0 when nothing existed. Symbolic links are removed, never followed, also when an
// entry is replaced while the tree is being removed, and also when `path` itself is a link
// written with final separators or "." elements ("link/", "link/."). Only a few descriptors
// are open at any time, however deep the tree. Throws boost::filesystem::filesystem_error
// naming the operation and the path on any other failure, and when a folder is moved out of
// the tree while it is being removed.
std::uintmax_t RemoveTree(const std::string& path);

// Stores the modification time and the size of `path` and returns true; false when the file
// cannot be examined or a value does not fit in 32 bits.
bool FileTimeAndSize(const std::string& path, std::int32_t& modified, std::int32_t& size);

// Sets the access and the modification time of `path` to `time`; failures are ignored.
void SetFileTimes(const std::string& path, std::int32_t time);

}  // namespace util::files_platform
