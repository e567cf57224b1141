// Writing a pin table in the forms of `fpga-query pins`.
//
// csv: RFC 4180: a header row (PinColumnsGet's headers), then one record per pin in design
//   order, each line ended by CR LF; a field holding a comma, a double quote, CR or LF is
//   quoted, its double quotes doubled. A pin carrying several signals gives one record per
//   signal, its pin fields repeated; a free pin's signal fields are empty. The properties
//   column holds PropertiesText.
// json: an array of the same records, one object a line, keyed by the columns' JSON keys;
//   "properties" is an object {NAME: value}, every other value a string.
//
//   app::CPinTableWriter writer(std::cout, app::EPinTableForm::eCsv);
//   app::PinTableRowsVisit(*design, [&](const app::CPinTableRow& row) { writer.Write(row); });
//   writer.Finish();
#pragma once

#include <ostream>
#include <string>

#include "app/pin_table/pin_table.h"

namespace app {

enum class EPinTableForm { eCsv, eJson };

// `field` as one CSV field: quoted when it needs to be.
std::string CsvField(const std::string& field);

// Writes a pin table row by row, as the rows are made.
class CPinTableWriter {
 public:
  // Writes the table's beginning (the CSV form's header row) to `out`, which must outlive the
  // writer.
  CPinTableWriter(std::ostream& out, EPinTableForm form);
  // Writes the records of `row`: one per signal, one for a free pin.
  void Write(const CPinTableRow& row);
  // Writes the table's end (the JSON form's closing bracket); call once, after the last row.
  void Finish();

 private:
  // Writes one record of `row`; `signal` null for a free pin.
  void WriteRecord(const CPinTableRow& row, const CPinTableSignal* signal);

  std::ostream& out_;
  EPinTableForm form_;
  bool first_ = true;  // no record written yet
  std::string line_;   // the CSV record being made, its room kept for the next
};

// Writes `table` in `form`.
void WritePinTable(std::ostream& out, const CPinTable& table, EPinTableForm form);

}  // namespace app
