// Places in the text files that `import` reads, and the faults and warnings it reports at them.
//
//   throw app::CInputError(app::TextPlace{"pins.csv", 12, 7}, "duplicate pin \"A1\"");
//   // what(): "pins.csv:12:7: duplicate pin \"A1\""
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

// A place in a file: its name, a line and a column, both counted from 1; the column counts
// characters (UTF-8 sequences), as editors show it.
struct TextPlace {
  std::string file;
  std::size_t line = 1;
  std::size_t column = 1;
};

// "FILE:LINE:COLUMN".
std::string PlaceText(const TextPlace& place);

// The line and column of byte `offset` of `text`, counting from `start` (the byte where line
// `line` begins); `text` is the file's content.
TextPlace PlaceInText(const std::string& file, std::string_view text, std::size_t offset,
                      std::size_t start = 0, std::size_t line = 1);

// Receives one warning: a place and what is skipped there.
using CWarningSink = std::function<void(const TextPlace& place, const std::string& warning)>;

// A file that `import` cannot read or whose content it cannot use; what() is one line,
// "FILE:LINE:COLUMN: fault", or "FILE: fault" when no place in the file is to blame.
class CInputError : public std::runtime_error {
 public:
  CInputError(const TextPlace& place, const std::string& fault)
      : std::runtime_error(PlaceText(place) + ": " + fault) {}
  using std::runtime_error::runtime_error;
};

}  // namespace app
