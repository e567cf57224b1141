/*
 * Wraps a size-limited file or a text in memory in one callable that yields the next bytes and
 * then 0, passing a file's read faults to the caller's handler.
 */
#include "util/files/piece_source.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "util/files/bounded_input.h"

namespace util {

CPieceSource FilePieces(const std::string& path, std::uint64_t maxSize, CPieceFaultThrow fail) {
  // Shared, so that copies of the source read on from one position in one open file.
  auto input = std::make_shared<CBoundedInput>(path, maxSize);
  return [input, fail = std::move(fail)](char* buffer, std::size_t size) -> std::size_t {
    std::size_t count = 0;
    switch (input->Read(buffer, size, count)) {
      case CBoundedInput::EOutcome::eRead:
      case CBoundedInput::EOutcome::eEnd:
        break;
      case CBoundedInput::EOutcome::eUnreadable:
        fail(EPieceFault::eUnreadable, input->ErrorGet());
        break;
      case CBoundedInput::EOutcome::eTooLarge:
        fail(EPieceFault::eTooLarge, "");
        break;
    }
    return count;
  };
}

CPieceSource TextPieces(std::string_view text) {
  return [text, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
    // `at` never passes the end, so the subtraction cannot wrap: 10 bytes in pieces of 4 give 4,
    // 4, 2, then 0.
    const std::size_t count = std::min(size, text.size() - at);
    text.copy(buffer, count, at);
    at += count;
    return count;
  };
}

}  // namespace util
