// Tests and changes of single files, each one call of the operating system with a bool answer.
// File names are passed to the system unchanged; nothing here throws.
#pragma once

#include <string>

namespace util {

// Returns whether the file `name` can be opened for reading; false for a folder and for the
// empty name, which is not looked up.
bool IsReadableFile(const std::string& name);

// Returns whether `name` exists and may be both read and written by the caller.
bool IsReadWritable(const std::string& name);

// Returns whether the file `name` is read-only, that is its owner may not write it; false for
// a file that does not exist.
bool IsReadOnly(const std::string& name);

// Makes the file `name` read-only (no write permission for anyone); returns true on success.
bool SetReadOnly(const std::string& name);

// Makes the file `name` writable by its owner; returns true on success.
bool ClearReadOnly(const std::string& name);

// Deletes the file `name` (never a folder); returns true on success.
bool RemoveFile(const std::string& name);

// Creates the folder `name`, whose parent must exist; returns true on success.
bool MakeDirectory(const std::string& name);

}  // namespace util
