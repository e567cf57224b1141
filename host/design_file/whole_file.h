// Reading a file whole within a size limit, for the programs that read design files and the
// files they are made from (pin tables, chip databases, placement files, rules files).
#pragma once

#include <cstdint>
#include <string>

namespace host {

// How a bounded read ended.
enum class EReadOutcome { eRead, eUnreadable, eTooLarge };

// Reads the whole file at `path` (a regular file, a pipe, a device...) into `content`, reading
// at most `maxSize` bytes and one more: a file with more than `maxSize` bytes gives eTooLarge
// at once, however long it is (/dev/zero included). A file that cannot be read gives
// eUnreadable with `error` set to the system's error text ("No such file or directory", "Is a
// directory"...).
EReadOutcome ReadFileText(const std::string& path, std::uint64_t maxSize, std::string& content,
                          std::string& error);

// `bytes` as a limit is written: "1 GiB", "512 MiB", "64 KiB", else "1000 bytes".
std::string SizeText(std::uint64_t bytes);

// The fault of a file past `maxSize`: "the file is larger than 1 GiB, the limit for an input
// file".
std::string TooLargeText(std::uint64_t maxSize);

}  // namespace host
