// The text of the files that `import` reads: lines split into words, the places in them where
// faults and warnings are reported (faults are CFileFault, command_error.h) and the list of
// faults that lets a reader go on past one. The lines come from input_lines.h.
//
//   for (const app::CInputWord& word : app::LineWords(line, 0, line.size(), app::EComments::eHash))
//     ... app::PlaceInText("top.pcf", line, word.offset, 0, number) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/output/command_error.h"

namespace app {

// The line and column of byte `offset` of `text`, counting from `start` (the byte where line
// `line` begins); `text` is the file's content.
TextPlace PlaceInText(const std::string& file, std::string_view text, std::size_t offset,
                      std::size_t start = 0, std::size_t line = 1);

// Moves `place`, the place of byte `from` of `text`, on to byte `to` (not before `from`),
// counting lines and characters as PlaceInText does.
void AdvancePlace(TextPlace& place, std::string_view text, std::size_t from, std::size_t to);

// A place in a file whose name is kept elsewhere: a line and a column, counted as TextPlace
// counts them.
struct CLineColumn {
  std::size_t line = 1;
  std::size_t column = 1;
};

// A word of a line and the byte of the text where it begins.
struct CInputWord {
  std::string_view text;
  std::size_t offset = 0;
};

// Whether a '#' in a line begins a comment that runs to the line's end.
enum class EComments { eNone, eHash };

// The words of the line [begin, end) of `text`: the runs of characters between blanks (space,
// tab, carriage return, form feed), in order; with eHash the words end at a '#'. At most
// `limit` words: the rest of the line is not looked at.
std::vector<CInputWord> LineWords(std::string_view text, std::size_t begin, std::size_t end,
                                  EComments comments, std::size_t limit = SIZE_MAX);

// The most faults that a command reports of the files it reads; the others are counted.
inline constexpr std::size_t kMaxReportedFaults = 20;

// The faults found while reading files, so that a reader goes on past a fault and reports
// them all at once.
//
//   CFaultList faults;
//   for (...) { try { ... } catch (const CFileFault& fault) { faults.Add(fault); } }
//   faults.ThrowIfAny();
class CFaultList {
 public:
  // Adds `fault`, or each fault that a CFileFaults holds; past kMaxReportedFaults, counts it.
  void Add(const CFileFault& fault);
  // Whether nothing was added.
  bool Empty() const { return faults_.empty(); }
  // Whether kMaxReportedFaults are kept: further faults are only counted.
  bool Full() const { return faults_.size() >= kMaxReportedFaults; }
  // Throws CFileFaults with every fault added, when there is one.
  void ThrowIfAny() const;

 private:
  std::vector<std::string> faults_;
  std::size_t more_ = 0;
};

// Receives one warning: a place and what is skipped there.
using CWarningSink = std::function<void(const TextPlace& place, const std::string& warning)>;

}  // namespace app
