// The pin table of a design: one row per FPGA pin, in the design's pin order, with what the
// part library says of the pin and the signals placed on it.
//
//   const app::CPinTable table = app::PinTableGet(*design);
//   for (const app::CPinTableRow& row : table.rows) ... row.number, row.bank, row.signals ...
//   app::PinTableRowsVisit(*design, [&](const app::CPinTableRow& row) { ... });  // no table kept
//
// Every text is the database's own; an empty text means no value.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/db/fpga_database.h"
#include "host/db/signal.h"
#include "host/lib/lib_pin.h"

namespace app {

// A signal placed on a pin, as the pin table shows it.
struct CPinTableSignal {
  std::string name;
  std::string ioStandard;
  std::string direction;  // "in", "out" or "inout"
  std::string swapGroup;
  std::string hdlName;
  db::CAssignedProperties properties;  // ordered by name, no empty value
};

// One FPGA pin and the signals placed on it.
struct CPinTableRow {
  std::string number;
  std::string name;
  std::string function;
  std::string bank;
  std::string bankSupply;  // the supply voltage the design gives the pin's bank ("3.3")
  std::string diffPartner;
  std::string vrefGroup;
  std::string swapGroup;  // the pin's own swap group
  lib::KPinUse use;       // kind, polarity, VREF pin, input only: from the library pin
  // In ascending name order; empty for a free pin. More than one only in a design that places
  // several signals on one pin (which the checks report).
  std::vector<CPinTableSignal> signals;
};

struct CPinTable {
  std::vector<CPinTableRow> rows;  // in the design's pin order
  // Placed signals whose pin number names no pin of the design, in name order: not in `rows`.
  std::vector<CPinTableSignal> signalsOnUnknownPins;
};

// The pin table of `design`, read through the database's interfaces.
CPinTable PinTableGet(const db::CFpgaDatabase& design);

// Makes the rows of PinTableGet's table one at a time, in the design's pin order, and calls
// `visit` with each (the row is valid during the call only, and made again in place for the
// next). Returns the table's placed signals whose pin number names no pin of the design.
std::vector<CPinTableSignal> PinTableRowsVisit(
    const db::CFpgaDatabase& design, const std::function<void(const CPinTableRow&)>& visit);

// The assigned properties as one text, "NAME=value;NAME=value", in the given order. A
// backslash, '=' or ';' inside a name or value is written with a backslash before it, so that
// PropertiesFromText gives the same list back.
std::string PropertiesText(const db::CAssignedProperties& properties);

// Reads a text that PropertiesText writes (blanks around names and values are kept). Returns
// false, with `*error` saying what is wrong, for an entry without '=' or with an empty name,
// a name given twice, or a text that ends in a lone backslash.
bool PropertiesFromText(const std::string& text, db::CAssignedProperties* properties,
                        std::string* error);

}  // namespace app
