// The text of a design file as the JSON parser reads it: a stream buffer over the text in
// memory, handed to the parser in pieces of at most kPieceSize bytes. Before a
// piece is handed on, it is checked against the loader's limits: the whole file's size, and the
// length of each string or bare token (a number, say), which the parser would otherwise gather
// whole in memory. The parser meets a limit as a CDesignLoadError from the byte past it.
//
// The input also places the bytes of the current piece ("LINE:COLUMN", lines and columns from
// 1, as the parser counts them), so that messages can point at a byte the parser stopped at.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

#include "host/design_file/design_loader.h"

namespace host::design_file {

class CDesignInput final : public std::streambuf {
 public:
  // The most bytes handed to the parser at once.
  static constexpr std::size_t kPieceSize = 64 * 1024;

  // Over `text` in memory, which must outlive the input; nothing is copied.
  CDesignInput(std::string_view text, const std::string& fileName, const CDesignLimits& limits);

  // Whether the parser has asked for a byte past the end of the text.
  bool AtEndGet() const { return atEnd_; }
  // The bytes of the current piece that the parser has read; the last is the last byte read.
  std::string_view ReadInPieceGet() const {
    return {pieceBegin_, static_cast<std::size_t>(ReadEnd() - pieceBegin_)};
  }
  // The place of `byte`, a byte of ReadInPieceGet() or its end.
  std::string PlaceOf(const char* byte) const;
  // The place where the parser stopped: the last byte read, or the end of the text past it.
  std::string StopPlaceGet() const;

 protected:
  int_type underflow() override;

 private:
  const char* ReadEnd() const { return gptr(); }
  // Moves the counts of the place past the piece that the parser has read.
  void PassPiece();
  // The count of the first `size` pending bytes that keep to the text limit; records the limit
  // when a byte passes it.
  std::size_t WithinTextLimit(std::size_t size);
  [[noreturn]] void ThrowLimit() const;

  const std::string& fileName_;
  CDesignLimits limits_;
  std::string_view pending_;  // bytes not yet handed to the parser

  const char* pieceBegin_ = nullptr;  // the piece the parser reads: [pieceBegin_, egptr())
  std::uint64_t pieceOffset_ = 0;     // the offset of pieceBegin_ in the text
  std::uint64_t pieceLine_ = 1;       // the place of pieceBegin_
  std::uint64_t pieceColumn_ = 1;
  bool atEnd_ = false;
  EDesignLimit passed_ = EDesignLimit::eNone;  // the limit that the byte after the piece passes

  // Where the text limit's scan stands: inside a string (after a backslash), and the length of
  // the string or bare token being read (0 between tokens).
  bool inString_ = false;
  bool escaped_ = false;
  std::uint64_t tokenLength_ = 0;
};

}  // namespace host::design_file
