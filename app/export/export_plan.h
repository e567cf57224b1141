// What an export writes of a design: its placed signals as the ports of the top-level design,
// in signal name order, with the facts each form needs; and the signals that no port carries.
// The ports' and complements' texts are views of the design's own, valid while it lives.
//
//   const app::CExportPlan plan = app::ExportPlanGet(*design);
//   for (const app::CExportPort& port : plan.ports) ... port.name, port.pin ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/db/fpga_database.h"

namespace app {

// A placed signal as a port of the design.
struct CExportPort {
  std::string_view name;            // the signal's name, e.g. "led[3]"
  std::string_view pin;             // the number of the pin it is placed on
  std::string_view direction;       // "in", "out" or "inout"
  std::string ioStandard;           // its I/O standard; empty for none
  bool pullup = false;              // its PULLUP property is "yes"
  std::string_view pullupResistor;  // its PULLUP_RESISTOR property; empty for none
  bool differential = false;        // its standard is a differential one (the P leg of its pair)
};

// A signal that is the N leg of a differential pair whose P leg is a port: the pair is one
// port, on the P pin; the N pin belongs to it.
struct CExportComplement {
  std::string_view name;
  std::string_view pin;
  std::string_view trueLeg;  // the P leg's name
};

struct CExportPlan {
  std::vector<CExportPort> ports;              // in signal name order
  std::vector<CExportComplement> complements;  // in signal name order
  std::vector<std::string> unplaced;           // the signals placed on no pin, in name order
};

// The plan of `design`, read through the database's interfaces.
CExportPlan ExportPlanGet(const db::CFpgaDatabase& design);

}  // namespace app
