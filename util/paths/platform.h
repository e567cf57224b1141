// The operating-system calls of the paths and environment utilities, behind one internal
// header.
//
// Everything in util/paths that asks the system for something other than the path library's
// own operations goes through these functions; platform_linux.cc implements them with POSIX,
// Linux and glibc calls. Callers outside util/paths must not use this header. Each block is
// owned by the concept that needs it.
#pragma once

#include <cstdint>
#include <string>

namespace util::path_platform {

// --- Standard locations (standard_locations.h) ---

// Stores the full path of the running program's executable in `path` and returns true;
// returns false and leaves `path` alone when the system cannot name it.
bool ExecutablePath(std::string& path);

// Stores the home folder that the password database records for the effective user in
// `folder` and returns true; false when it has none.
bool PasswordHomeFolder(std::string& folder);

// Returns whether `folder` is an absolute path naming an existing folder that the caller may
// read, write and enter, so that files can be created in it.
bool IsUsableTempFolder(const std::string& folder);

// Creates a new, empty file with a unique name in `folder`, exclusively and readable and
// writable only by its owner, and stores its path in `name`; returns false when it cannot.
bool CreateUniqueFile(const std::string& folder, std::string& name);

// --- Program search (program_search.h) ---

// Returns whether the caller may execute `path`.
bool IsExecutable(const std::string& path);

// --- Environment variables (environment_variables.h) ---

// Returns the value of the environment variable `name`, or null when it is not set.
const char* EnvironmentValue(const std::string& name);

// Sets the variable `name` to `value`; an empty value removes the variable. Returns false
// when the environment refuses, for example for an empty name or one that contains '='.
bool SetEnvironmentValue(const std::string& name, const std::string& value);

// Returns the process environment: "name=value" entries ending with a null pointer; null
// when the process has no environment.
const char* const* EnvironmentEntries();

// --- File-system wrappers (file_system.h) ---

// Renames `from` to `to` in one step that never replaces an existing `to`; returns false
// when it cannot (`from` missing, `to` present, or any other failure).
bool RenameNoReplace(const std::string& from, const std::string& to);

// Removes `path` and, when it is a folder, everything below it; returns the number of entries
// removed, 0 when nothing existed. Symbolic links are removed, never followed, also when an
// entry is replaced while the tree is being removed. Throws boost::filesystem::filesystem_error
// naming the operation and the path on any other failure.
std::uintmax_t RemoveTree(const std::string& path);

// Stores the modification time and the size of `path` and returns true; false when the file
// cannot be examined or a value does not fit in 32 bits.
bool FileTimeAndSize(const std::string& path, std::int32_t& modified, std::int32_t& size);

// Sets the access and the modification time of `path` to `time`; failures are ignored.
void SetFileTimes(const std::string& path, std::int32_t time);

}  // namespace util::path_platform
