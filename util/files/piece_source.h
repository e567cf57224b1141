// The bytes of a text handed out piece by piece, for readers that stream their input: the pieces
// of a file read within a limit of bytes (util::CBoundedInput), or of a text in memory. A reader
// takes one source for both, so that a file and a text are read alike.
//
//   util::CPieceSource source = util::FilePieces(path, maxSize, [&](util::EPieceFault fault,
//                                                                   const std::string& error) {
//     throw MyError(path + (fault == util::EPieceFault::eTooLarge ? ": too large" : ": " + error));
//   });
//   char piece[1 << 16];
//   while (const std::size_t count = source(piece, sizeof piece)) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace util {

// Gives the next bytes of a text into `buffer`, at most `size` (not 0) of them, and returns their
// count: 0 at the end of the text.
using CPieceSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// Why a file's pieces stop before its end.
enum class EPieceFault {
  eUnreadable,  // the file cannot be opened or read
  eTooLarge,    // more than the limit of bytes has come
};

// Called when a file's pieces stop before its end, with the system's error text (empty for
// eTooLarge); throws the reader's own error. Should it return, the text ends there.
using CPieceFaultThrow = std::function<void(EPieceFault fault, const std::string& error)>;

// The pieces of the file at `path` (a regular file, a pipe, a device), read up to `maxSize`
// bytes; a file that cannot be read, or one longer than `maxSize` as soon as the limit is passed,
// calls `fail`. The file is opened at once and closed with the last copy of the source.
CPieceSource FilePieces(const std::string& path, std::uint64_t maxSize, CPieceFaultThrow fail);

// The pieces of `text`, which must outlive the source.
CPieceSource TextPieces(std::string_view text);

}  // namespace util
