// Reading a file whole, for the programs that read design files and the files they are made
// from (pin tables, placement files).
#pragma once

#include <string>

namespace host {

// Reads the whole file at `path` into `content`. On failure returns false and sets `error` to
// the system's error text ("No such file or directory", "Is a directory"...).
bool ReadFileText(const std::string& path, std::string& content, std::string& error);

}  // namespace host
