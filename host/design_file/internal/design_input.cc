/*
 * Feeds the parser text that is already in memory, piece by piece and without copying. Each refill
 * in underflow first counts the finished piece into the line, column and offset, then cuts the
 * next one by the piece size, the file limit and the text limit. A limit met inside a piece
 * shortens it and is remembered in passed_, so the parser gets the bytes before the limit and the
 * exception comes when it asks for more.
 */
#include "host/design_file/internal/design_input.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "host/design_file/whole_file.h"

namespace host::design_file {

namespace {

// JSON's white space and structural characters: they end a bare token.
bool EndsToken(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '{':
    case '}':
    case '[':
    case ']':
    case ',':
    case ':':
      return true;
    default:
      return false;
  }
}

}  // namespace

CDesignInput::CDesignInput(std::string_view text, const std::string& fileName,
                           const CDesignLimits& limits)
    : fileName_(fileName), limits_(limits), pending_(text) {
  pieceBegin_ = text.data();
  // The get area starts empty, so the first read already goes through underflow and its checks.
  // The casts are there because setg takes char*; nothing here writes to the text.
  setg(const_cast<char*>(text.data()), const_cast<char*>(text.data()),
       const_cast<char*>(text.data()));
}

std::string CDesignInput::PlaceOf(const char* byte) const {
  std::uint64_t line = pieceLine_;
  std::uint64_t column = pieceColumn_;
  for (const char* c = pieceBegin_; c < byte; ++c) {
    if (*c == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

std::string CDesignInput::StopPlaceGet() const {
  const char* end = ReadEnd();
  return PlaceOf(atEnd_ || end == pieceBegin_ ? end : end - 1);
}

void CDesignInput::PassPiece() {
  const char* end = egptr();
  const std::size_t size = static_cast<std::size_t>(end - pieceBegin_);
  const std::size_t lines = static_cast<std::size_t>(std::count(pieceBegin_, end, '\n'));
  if (lines == 0) {
    pieceColumn_ += size;
  } else {
    // Finds the last line feed by searching backwards. For a piece "ab\ncd" the distance from it
    // to the end is 3, the column of the byte that follows the piece.
    const char* lastLine =
        std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(pieceBegin_), '\n')
            .base() - 1;
    pieceLine_ += lines;
    pieceColumn_ = static_cast<std::uint64_t>(end - lastLine);
  }
  pieceOffset_ += size;
  pieceBegin_ = end;
}

std::size_t CDesignInput::WithinTextLimit(std::size_t size) {
  const char* bytes = pending_.data();
  const std::uint64_t max = limits_.maxTextSize;
  for (std::size_t i = 0; i < size; ++i) {
    if (inString_ && !escaped_) {
      // The bytes up to the next quote or backslash are the string's, counted at once.
      std::size_t run = i;
      while (run < size && bytes[run] != '"' && bytes[run] != '\\') ++run;
      // With a limit of 3 and the text "abcd" in quotes, the run is 4 and the room 3, so the
      // opening quote and abc are let through.
      const std::uint64_t room = max - tokenLength_;
      if (run - i > room) {
        passed_ = EDesignLimit::eTextSize;
        return i + static_cast<std::size_t>(room);
      }
      tokenLength_ += run - i;
      i = run;
      if (i == size) break;
    }
    const char c = bytes[i];
    if (inString_) {
      // A quote after a backslash does not end the string. Both bytes of an escape count towards
      // the length, and the flag carries over when a piece ends between them.
      if (escaped_) {
        escaped_ = false;
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        inString_ = false;
        tokenLength_ = 0;
        continue;
      }
    } else if (c == '"') {
      inString_ = true;
      tokenLength_ = 0;
      continue;
    } else if (EndsToken(c)) {
      tokenLength_ = 0;
      continue;
    }
    if (++tokenLength_ > max) {
      passed_ = EDesignLimit::eTextSize;
      return i;
    }
  }
  return size;
}

void CDesignInput::ThrowLimit() const {
  if (passed_ == EDesignLimit::eFileSize) {
    throw CDesignLoadError(fileName_ + ": the file is larger than " +
                               SizeText(limits_.maxFileSize) + ", the limit for a design file",
                           passed_);
  }
  throw CDesignLoadError(fileName_ + ":" + PlaceOf(pieceBegin_) +
                             ": a string or number longer than " + SizeText(limits_.maxTextSize) +
                             ", the limit for one text",
                         passed_);
}

CDesignInput::int_type CDesignInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  PassPiece();
  // Must come before the test for the end: it is the previous piece that was cut short.
  if (passed_ != EDesignLimit::eNone) ThrowLimit();
  if (pending_.empty()) {
    atEnd_ = true;
    return traits_type::eof();
  }
  std::size_t size = std::min(pending_.size(), kPieceSize);
  const std::uint64_t room = limits_.maxFileSize - pieceOffset_;
  if (size > room) {
    size = static_cast<std::size_t>(room);
    passed_ = EDesignLimit::eFileSize;
  }
  size = WithinTextLimit(size);
  // The very first byte is past a limit, so there is no piece to hand on.
  if (size == 0) ThrowLimit();
  char* begin = const_cast<char*>(pending_.data());
  pieceBegin_ = begin;
  setg(begin, begin, begin + size);
  pending_.remove_prefix(size);
  return traits_type::to_int_type(*begin);
}

}  // namespace host::design_file
