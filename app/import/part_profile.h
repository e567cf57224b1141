// The iCE40 family's facts that a chip database package lacks, from the family's part-profile
// file (ice40-profile.json, built into the program; docs/ice40-family.md): the I/O standards
// with their property values, the standard a signal gets when none is given, and the banks
// whose I/O tiles pair into differential inputs.
//
//   app::CChipdbPackage package = app::ReadChipdbPackageFile(path, "ct256");
//   if (const std::optional<app::CFamilyFacts> facts = app::Ice40FactsOf(package.device))
//     app::DescribeChipdbPins(*facts, package);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/import/chipdb_reader.h"
#include "host/design_file/design_document.h"

namespace app {

// What the profile says of one device of the chip database.
struct CFamilyFacts {
  std::string series;  // e.g. "LP/HX", "UltraPlus"
  // The device's standards, their facts given, each with the properties the device offers.
  std::vector<host::CDocumentIoStandard> ioStandards;
  std::string defaultIoStandard;  // of a signal that is given none
  // The banks whose I/O tiles are differential pairs; every bank when `allBanksDifferential`.
  std::vector<std::string> differentialBanks;
  bool allBanksDifferential = false;
};

// The text of the built-in profile file.
const std::string& Ice40ProfileText();

// The facts of the chip database device `device` (its .device NAME, e.g. "8k"); none for a
// device the profile does not describe.
std::optional<CFamilyFacts> Ice40FactsOf(const std::string& device);

// The chip database devices the profile describes, in its order.
std::vector<std::string> Ice40ProfileDevices();

// Describes the pins of `package` by `facts`: the function "IO", or "IO_GBIN<n>" for a pin that
// drives global buffer n; in a differential bank the two pins of one I/O tile are a pair, each
// the other's partner (by number), the z=0 pin the P side and the z=1 pin the N side.
void DescribeChipdbPins(const CFamilyFacts& facts, CChipdbPackage& package);

}  // namespace app
