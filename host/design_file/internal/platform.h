// What the design file library asks of the operating system: the content of a named file.
// One implementation per platform (platform_linux.cc here).
#pragma once

#include <string>

namespace host {

// Reads the whole file at `path` into `content`. On failure returns false and sets `error` to
// the system's error text ("No such file or directory", "Is a directory"...); `content` is
// unspecified then.
bool ReadWholeFile(const std::string& path, std::string& content, std::string& error);

}  // namespace host
