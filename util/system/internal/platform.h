// The operating-system calls of the system utilities, behind one internal header.
//
// Everything in util/system that asks the system for something goes through these functions;
// platform_linux.cc implements them with POSIX, Linux and glibc calls. Callers outside
// util/system must not use this header. Each block is owned by the concept that needs it.
#pragma once

#include <cstddef>
#include <string>

struct stat;

namespace util::system_platform {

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

// What a path names, as the program search sees it.
enum class EPathKind { eMissing, eFolder, eOther };

// Returns what `path` names, following symbolic links: eMissing when it, or a folder on the
// way, does not exist, and also when a folder on the way may not be searched (as a shell
// passes over such a folder). Throws boost::filesystem::filesystem_error naming the operation
// and the path on any other failure.
EPathKind PathKindOf(const std::string& path);

// The status query behind PathKindOf, with the contract of stat(2).
using CStatusCall = int (*)(const char* path, struct stat* status);

// Makes `call` the status query behind PathKindOf and returns the one it replaces; a seam for
// tests that provoke refusals the file system does not give to root.
CStatusCall ReplaceStatusCall(CStatusCall call);

// --- Environment variables (environment_variables.h) ---

// Returns the value of the environment variable `name`, or null when it is not set.
const char* EnvironmentValue(const std::string& name);

// Sets the variable `name` to `value`; an empty value removes the variable. Returns false
// when the environment refuses, for example for an empty name or one that contains '='.
bool SetEnvironmentValue(const std::string& name, const std::string& value);

// Returns the process environment: "name=value" entries ending with a null pointer; null
// when the process has no environment.
const char* const* EnvironmentEntries();

// --- User and sleeping (process.h) ---

// Stores the login name of the effective user in `name` and returns true; returns false and
// leaves `name` alone when the password database has no name for the user, or when the name
// has `capacity` characters or more.
bool LoginName(std::string& name, std::size_t capacity);

// Suspends the calling thread for `milliseconds`, resuming after signals until the time is up.
void SleepFor(int milliseconds);

}  // namespace util::system_platform
