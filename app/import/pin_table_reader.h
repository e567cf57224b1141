// Reading a pin table from a CSV file with a header row, as `import` takes it: the columns
// found by header (PinColumnFind: case and blanks ignored, the usual aliases), an unknown
// column reported once and skipped.
//
//   app::CReadPinTable table = app::ReadPinTableFile("pins.csv", warn);
//   table.pins[0].number ... table.Has(app::EPinColumn::eBank) ... table.PlaceOf(0, column)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/csv_reader.h"
#include "app/import/input_lines.h"
#include "app/pin_table/pin_table.h"
#include "app/pin_table/pin_table_columns.h"
#include "host/design_file/design_document.h"

namespace app {

inline constexpr std::size_t kPinColumnCount =
    static_cast<std::size_t>(EPinColumn::eProperties) + 1;

// A signal that a row of a table names, with the signal columns of its row. Further rows of a
// pin met before (a pin that several signals share) add their signals to that pin's row.
struct CReadSignal {
  std::size_t row;         // the pin's row
  CPinTableSignal signal;
  CLineColumn place;       // of the row's signal field
};

// The pins of a table file, one row per record in file order, read straight into the design
// document's forms: row i is FPGA pin pins[i] (number, name, swap group) on library pin
// libraryPins[i] (function, bank, partner, VREF group); the ids that join them are left for
// the design to choose. A column the file lacks leaves its texts empty.
struct CReadPinTable {
  std::string file;
  std::array<bool, kPinColumnCount> columns{};  // which columns the file has
  std::vector<host::CDocumentPin> pins;
  std::vector<host::CDocumentLibraryPin> libraryPins;
  std::vector<CReadSignal> signals;                    // in row order
  db::CBankSupplies bankSupplies;  // of the bank supply column: each bank once, as first met

  // Whether the file has `column`.
  bool Has(EPinColumn column) const { return columns[static_cast<std::size_t>(column)]; }
  // Where the signal field of `signal` stands in the file.
  TextPlace PlaceOf(const CReadSignal& signal) const {
    return {file, signal.place.line, signal.place.column};
  }
};

// Reads the pin table of `lines`, a CSV file, as a stream: only the rows read are kept. The
// number column is required (by any of its headers); the others are optional. Every fault is
// reported at its place, a row's fault dropping the row and the rows after it read on: a
// missing number column or one named twice, a field that cannot be read (the CSV quoting,
// a direction other than in, out or inout, properties that are not NAME=value;...), a field
// past the header's columns, an empty or duplicate pin number. A fault of the text itself (not
// UTF-8, a carriage return that ends no line, a byte-order mark past the start) is reported
// alone: the first of text that is not UTF-8, else of a lone carriage return, else of a mark.
// Records whose fields are all empty are skipped. Warnings reach `warn` once the whole file is
// read, unless a fault of the text stands.
CReadPinTable ReadPinTable(CInputLines& lines, const CWarningSink& warn);

// Reads the pin table in `text`, the content of `file`, as ReadPinTable does.
CReadPinTable ReadPinTableText(std::string_view text, const std::string& file,
                               const CWarningSink& warn);

// Reads the pin table of the file at `path`, at most `maxSize` bytes (FilePieces), as
// ReadPinTable does.
CReadPinTable ReadPinTableFile(const std::string& path, const CWarningSink& warn,
                               std::uint64_t maxSize);

}  // namespace app
