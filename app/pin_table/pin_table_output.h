// Writing a pin table in the forms of `fpga-query pins`.
//
// csv: RFC 4180: a header row (PinColumnsGet's headers), then one record per pin in design
//   order, each line ended by CR LF; a field holding a comma, a double quote, CR or LF is
//   quoted, its double quotes doubled. A pin carrying several signals gives one record per
//   signal, its pin fields repeated; a free pin's signal fields are empty. The properties
//   column holds PropertiesText.
// json: an array of the same records, one object a line, keyed by the columns' JSON keys;
//   "properties" is an object {NAME: value}, every other value a string.
#pragma once

#include <ostream>
#include <string>

#include "app/pin_table/pin_table.h"

namespace app {

enum class EPinTableForm { eCsv, eJson };

// `field` as one CSV field: quoted when it needs to be.
std::string CsvField(const std::string& field);

// Writes `table` in `form`.
void WritePinTable(std::ostream& out, const CPinTable& table, EPinTableForm form);

}  // namespace app
