// The lines of a text file that `import` reads, read as a stream: pieces of the file go
// through a buffer of fixed size, and each line is handed out whole, however the pieces fall,
// so that a reader keeps only what it takes from the lines.
//
//   app::CInputLines lines("top.pcf", app::FilePieces("top.pcf", maxSize));
//   app::CInputLines lines("top.pcf", util::TextPieces(text));
//   while (lines.Next()) ... lines.Line() ... lines.PlaceAt(offset) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/input_text.h"
#include "util/files/piece_source.h"

namespace app {

// The pieces of the file at `path` (util::FilePieces), read up to `maxSize` bytes: a file that
// cannot be read throws CFileFault "PATH: cannot read: " and the system's error text, a longer
// one CFileFault "PATH: the file is larger than 1 GiB, the limit for an input file; --max-size
// SIZE raises it" as soon as the limit is passed.
util::CPieceSource FilePieces(const std::string& path, std::uint64_t maxSize);

class CInputLines {
 public:
  // The size of the buffer; a longer line grows it to the line's length.
  static constexpr std::size_t kBufferSize = std::size_t{1} << 16;

  // The lines of the text that `source` gives, the content of `file` (named in places), read
  // through a buffer of `bufferSize` bytes (at least 1; tests make lines cross its end).
  CInputLines(std::string file, util::CPieceSource source, std::size_t bufferSize = kBufferSize);

  // Moves to the next line; false at the end of the text. A text ends with its last line
  // feed unless more follows it: "a\n" is one line, "a\nb" two, "" none.
  bool Next();

  // The current line, without its line feed; valid until the next call of Next.
  std::string_view Line() const { return {buffer_.data() + lineBegin_, lineEnd_ - lineBegin_}; }
  // The current line with its line feed, when it has one.
  std::string_view LineWithFeed() const {
    return {buffer_.data() + lineBegin_, lineEnd_ - lineBegin_ + (hasFeed_ ? 1 : 0)};
  }
  // The current line's number, from 1.
  std::size_t NumberGet() const { return number_; }
  // The file's name.
  const std::string& FileGet() const { return file_; }
  // The place of byte `offset` of the current line.
  TextPlace PlaceAt(std::size_t offset) const {
    return PlaceInText(file_, Line(), offset, 0, number_);
  }

 private:
  // Reads one more piece after the unread bytes, moving them to the front of the buffer first
  // (and growing it when they fill it); false at the end of the text.
  bool ReadPiece();

  std::string file_;
  util::CPieceSource source_;
  std::vector<char> buffer_;
  std::size_t lineBegin_ = 0;  // the current line, [lineBegin_, lineEnd_), in buffer_
  std::size_t lineEnd_ = 0;
  bool hasFeed_ = false;       // whether a line feed follows it
  std::size_t next_ = 0;       // the first byte not yet handed out
  std::size_t filled_ = 0;     // the bytes of buffer_ that hold text
  std::size_t number_ = 0;
  bool ended_ = false;         // whether the source has given its last piece
};

}  // namespace app
