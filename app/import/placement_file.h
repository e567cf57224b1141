// Reading a placement file in the open toolchain's constraint form (a `.pcf` file):
//
//   # comment
//   set_io [-nowarn] [-pullup yes|no] [-pullup_resistor R] [-io_std STD] SIGNAL PIN
//   set_frequency CLOCK MHZ
//
// Words are separated by blanks; `#` begins a comment that runs to the end of the line.
// Options may stand anywhere on a set_io line. What the design has a place for is kept:
// SIGNAL on PIN, -io_std as the signal's I/O standard, -pullup and -pullup_resistor as its
// properties PULLUP and PULLUP_RESISTOR. -nowarn and set_frequency lines are reported as
// ignored, each kind once, at its first line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/input_lines.h"
#include "host/db/signal.h"

namespace app {

// One set_io line.
struct CPlacement {
  std::string signal;
  TextPlace signalPlace;
  std::string pin;
  TextPlace pinPlace;
  std::string ioStandard;              // empty when the line gives none
  db::CAssignedProperties properties;  // PULLUP, PULLUP_RESISTOR: those the line gives
};

// The set_io lines of `lines`, read as a stream, in order. Every fault is reported at its
// place, a line's fault dropping the line: an unknown command or option, an option without its
// value or given twice, a -pullup value other than yes or no, a set_io line without SIGNAL and
// PIN or with more words, text that is not UTF-8.
std::vector<CPlacement> ReadPlacements(CInputLines& lines, const CWarningSink& warn);

// The set_io lines of the text `text`, the content of `file`, as ReadPlacements reads them.
std::vector<CPlacement> ReadPlacementText(std::string_view text, const std::string& file,
                                          const CWarningSink& warn);

// Reads the file at `path`, at most `maxSize` bytes (FilePieces), as ReadPlacements does.
std::vector<CPlacement> ReadPlacementFile(const std::string& path, const CWarningSink& warn,
                                          std::uint64_t maxSize);

}  // namespace app
