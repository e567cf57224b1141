// The free pins of a pin table: those that could take one more signal. A pin is free when it is
// an I/O pin that no signal takes and not a VREF pin of a bank whose placed standards need the
// reference; with a standard, the pin must also suit it: its bank's supply (that of the bank's
// placed signals, when they need one) is the standard's, VREF pins are left out when the
// standard needs a reference, input-only pins when it allows no input, and for a differential
// standard only the P pins of pairs whose N pin is free count.
//
//   app::CFreePinFilter filter;
//   filter.standard = "LVCMOS33";
//   const std::vector<app::CPinTableRow> rows = app::FreePinRows(table, *design, filter);
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/pin_table/pin_table.h"
#include "host/db/fpga_database.h"

namespace app {

struct CFreePinFilter {
  std::string bank;      // empty: every bank
  std::string standard;  // empty: any signal
};

// A standard that the part library does not describe for the design's part; what() names it
// and the nearest names.
class CUnknownStandardError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The rows of `table` (made from `design`) that `filter` lets through, in the table's order.
// Throws CUnknownStandardError for a standard the library does not describe.
std::vector<CPinTableRow> FreePinRows(const CPinTable& table, const db::CFpgaDatabase& design,
                                      const CFreePinFilter& filter);

}  // namespace app
