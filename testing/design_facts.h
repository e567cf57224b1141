// What a loaded design database holds, as texts, so that two loads of a design (by the
// loader's two paths, say) can be compared and a test can name what it expects.
#pragma once

#include <string>
#include <vector>

namespace db {
class CFpgaDatabase;
}

namespace host {

struct CDesignFacts {
  std::vector<std::string> hierarchy;    // "vendor/tool/family/device/package" paths, in order
  std::vector<std::string> libraryPins;  // "number function bank diff vref" of each FPGA pin
  std::vector<std::string> pins;         // "number name swapgroup"
  std::vector<std::string> signals;      // "name hdl iostandard swapgroup direction"
  std::vector<std::string> ioStandards;
  std::vector<std::string> types;
  std::vector<std::string> slew, strength, pciClampIo, pciClampGlobal;
  // What the lines above leave out: each FPGA pin's library pin "id kind polarity vref
  // inputonly", each signal's "name pin polarity diffname property=value...", and each bank
  // supply "bank=volts".
  std::vector<std::string> pinUses, signalDetails, bankSupplies;

  bool operator==(const CDesignFacts& o) const {
    return hierarchy == o.hierarchy && libraryPins == o.libraryPins && pins == o.pins &&
           signals == o.signals && ioStandards == o.ioStandards && types == o.types &&
           slew == o.slew && strength == o.strength && pciClampIo == o.pciClampIo &&
           pciClampGlobal == o.pciClampGlobal && pinUses == o.pinUses &&
           signalDetails == o.signalDetails && bankSupplies == o.bankSupplies;
  }
};

// The facts of `design`.
CDesignFacts FactsGet(const db::CFpgaDatabase& design);

}  // namespace host
