/*
 * Builds a design document in memory: the part and its I/O standards first, then the banks of
 * pins, then signals that are given no pin. Pins depend on the size alone; the seed affects only
 * the standard and direction of each bus. Differential pairs are added before the buses, which
 * fill whatever remains of the signal count.
 */
#include "testing/unplaced_design.h"

#include <random>
#include <string>

namespace host {
namespace {

struct CStandard {
  const char* name;
  const char* voltage;
  bool differential;
};

// The order matters: buses draw from the first three entries, and the pairs take entry 3, the
// differential one.
constexpr CStandard kStandards[] = {
    {"LVCMOS33", "3.3", false},
    {"LVCMOS25", "2.5", false},
    {"LVCMOS18", "1.8", false},
    {"LVDS_25", "2.5", true},
};

// Adds the pin twice, to the library and to the design, under the same number so that the two
// entries match.
void AddPin(CDesignDocument& document, const std::string& number, const std::string& bank,
            lib::KPinUse use, const std::string& partner) {
  document.libraryPins.push_back({number, "IO_" + number, bank, partner, "", use});
  document.pins.push_back({number, "IO_" + number, number, ""});
}

void AddSignal(CDesignDocument& document, const std::string& name, const CStandard& standard,
               const std::string& direction) {
  CDocumentSignal signal;
  signal.name = name;
  signal.ioStandard = standard.name;
  signal.direction = direction;
  document.signals.push_back(signal);
}

}  // namespace

CDesignDocument UnplacedDesign(const CUnplacedDesignSize& size, unsigned seed) {
  CDesignDocument document;
  document.part = {"Northfield Logic", "Northfield Designer", "Aurora-7", "AU7-UNPLACED", "BGA"};
  AddPartToHierarchy(document.part, &document.vendors);
  for (const CStandard& standard : kStandards) {
    CDocumentIoStandard entry;
    entry.name = standard.name;
    entry.described = true;
    entry.facts.bankVoltage = standard.voltage;
    entry.facts.differential = standard.differential;
    if (standard.differential) entry.facts.directions = {"in"};
    document.ioStandards.push_back(entry);
    document.ioStandardList.push_back(standard.name);
  }
  for (std::size_t b = 1; b <= size.banks; ++b) {
    const std::string bank = std::to_string(b);
    const auto number = [&bank](std::size_t p) { return "B" + bank + "_" + std::to_string(p); };
    for (std::size_t p = 0; p < size.pinsPerBank; ++p) {
      lib::KPinUse use;
      std::string partner;
      // With 8 pairs a bank, p 0 to 15 are pair legs, 16 is the VREF pin and 17 is input-only. An
      // even p is the P leg and its partner is the next pin, so 4 and 5 name each other.
      if (p < 2 * size.pairsPerBank) {
        use.polarity = p % 2 == 0 ? lib::ePolarityP : lib::ePolarityN;
        partner = number(p % 2 == 0 ? p + 1 : p - 1);
      } else if (p == 2 * size.pairsPerBank) {
        use.vref = true;
      } else if (p == 2 * size.pairsPerBank + 1) {
        use.inputOnly = true;
      }
      AddPin(document, number(p), bank, use, partner);
    }
  }
  std::mt19937 random(seed);
  static const char* const kDirections[] = {"in", "out", "inout"};
  // Room for both legs is checked first, so a small signal count never leaves half a pair.
  for (std::size_t pair = 0; pair < size.diffPairs && document.signals.size() + 2 <= size.signals;
       ++pair) {
    AddSignal(document, "rx" + std::to_string(pair) + "_p", kStandards[3], "in");
    AddSignal(document, "rx" + std::to_string(pair) + "_n", kStandards[3], "in");
  }
  // The last bus may be short: 2000 signals less 100 pair legs leave 1900, which is 237 full buses
  // and one of 4 bits.
  for (std::size_t bus = 0; document.signals.size() < size.signals; ++bus) {
    const CStandard& standard = kStandards[random() % 3];
    const char* direction = kDirections[random() % 3];
    for (std::size_t bit = 0; bit < 8 && document.signals.size() < size.signals; ++bit) {
      AddSignal(document, "bus" + std::to_string(bus) + "[" + std::to_string(bit) + "]",
                standard, direction);
    }
  }
  return document;
}

}  // namespace host
