// Reading a pin table from a CSV file with a header row, as `import` takes it: the columns
// found by header (PinColumnFind: case and blanks ignored, the usual aliases), an unknown
// column reported once and skipped.
//
//   app::CReadPinTable table = app::ReadPinTableFile("pins.csv", warn);
//   table.pins[0].number ... table.Has(app::EPinColumn::eBank) ... table.PlaceOf(0, column)
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/import/csv_reader.h"
#include "app/pin_table/pin_table.h"
#include "app/pin_table/pin_table_columns.h"
#include "host/design_file/design_document.h"

namespace app {

inline constexpr std::size_t kPinColumnCount =
    static_cast<std::size_t>(EPinColumn::eProperties) + 1;

// A signal that a row of a table names, with the signal columns of its row.
struct CReadSignal {
  std::size_t row;
  CPinTableSignal signal;
};

// The pins of a table file, one row per record in file order, read straight into the design
// document's forms: row i is FPGA pin pins[i] (number, name, swap group) on library pin
// libraryPins[i] (function, bank, partner, VREF group); the ids that join them are left for
// the design to choose. A column the file lacks leaves its texts empty.
struct CReadPinTable {
  std::string file;
  std::string text;                             // the file's content, which the places refer to
  std::array<bool, kPinColumnCount> columns{};  // which columns the file has
  std::vector<host::CDocumentPin> pins;
  std::vector<host::CDocumentLibraryPin> libraryPins;
  std::vector<CReadSignal> signals;                    // in row order
  db::CBankSupplies bankSupplies;  // of the bank supply column: each bank once, as first met
  std::vector<CCsvRecordPlace> places;                 // of each row's record (CSV files)
  std::array<std::size_t, kPinColumnCount> fieldOf{};  // each column's field in a record

  // Whether the file has `column`.
  bool Has(EPinColumn column) const { return columns[static_cast<std::size_t>(column)]; }
  // Where `column` of row `row` stands; the column must be one the file has.
  TextPlace PlaceOf(std::size_t row, EPinColumn column) const;
};

// Reads the pin table in `text`, the content of `file`. The number column is required (by
// any of its headers); the others are optional. Throws CFileFault at the place of the first
// fault: a missing number column or one named twice, a field that cannot be read (the CSV
// quoting, text that is not UTF-8, a direction other than in, out or inout, properties that
// are not NAME=value;...), a field past the header's columns, an empty or duplicate pin
// number. Records whose fields are all empty are skipped.
CReadPinTable ReadPinTableText(std::string text, const std::string& file, const CWarningSink& warn);

// Reads the file at `path` whole and reads it as ReadPinTableText does; a file that cannot be
// read throws CFileFault with the system's error text.
CReadPinTable ReadPinTableFile(const std::string& path, const CWarningSink& warn);

}  // namespace app
