// Comparing, appending and reading the contents of files. Nothing here throws; failures give
// false. Text mode and binary mode are the same on this platform.
#pragma once

#include <cstdio>
#include <string>

namespace util {

// Returns whether both files can be opened and hold the same characters in the same order;
// two empty files are equal, a missing file equals nothing, itself included.
bool FilesEqual(const std::string& first, const std::string& second);

// Adds the content of the file `source` at the end of the file `destination`, which is created
// when missing. Returns false, leaving the destination untouched, when either cannot be opened
// or when both name the same file (under any name, through links too). Write errors on the
// destination are not detected.
bool AppendFile(const std::string& source, const std::string& destination);

// Reads the next line of `stream` into `line` without its line feed and carriage return
// characters at the end, and returns true. At end of input or on a read error returns false
// and leaves `line` unchanged. A line of more than 4095 characters before its line feed comes
// back in pieces of 4095, one per call; one of 4095 comes back whole. Zero characters are kept
// like any other.
bool ReadLine(std::string& line, std::FILE* stream);

}  // namespace util
