#include "placer/problem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_map>

#include "host/db/bank_supply.h"
#include "host/db/signal_pairing.h"
#include "host/lib/pin_function.h"

namespace placer {
namespace {

// The name without a last "[i]", and the index (-1 when none).
std::string BusBase(const std::string& name, long* index) {
  *index = -1;
  if (name.size() < 3 || name.back() != ']') return name;
  const std::size_t open = name.rfind('[');
  if (open == std::string::npos || open + 2 > name.size() - 1) return name;
  const std::string digits = name.substr(open + 1, name.size() - open - 2);
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return name;
  }
  *index = std::strtol(digits.c_str(), nullptr, 10);
  return name.substr(0, open);
}

// The interface a signal belongs to: its swap group, else its bus, else its name up to the
// first '_' (the whole name when it has none): spi_cs_n and spi_sclk are one interface.
std::string GroupOf(const host::CDocumentSignal& signal, long* index) {
  const std::string base = BusBase(signal.name, index);
  if (!signal.swapGroup.empty()) return "swap:" + signal.swapGroup;
  if (*index >= 0) return "bus:" + base;
  const std::size_t underscore = base.find('_');
  return "name:" + (underscore == std::string::npos || underscore == 0 ? base
                                                                       : base.substr(0, underscore));
}

// Whether the signal is marked as a clock.
bool IsClock(const host::CDocumentSignal& signal) {
  for (const auto& [name, value] : signal.properties) {
    if (name == "CLOCK") return value == "yes";
  }
  return false;
}

// The bits of one bus as the design has them.
struct CBusBits {
  std::vector<std::size_t> units;        // its units to place
  std::vector<std::uint32_t> keptBanks;  // the bank of each kept bit
};

// Makes a CBus of each bus with bits to place and two bits or more in all (kept bits, and the
// legs that go on their kept partner's pin, count with the bank of their pin) and ties its
// units to it.
void GatherBuses(const host::CDesignDocument& document, const std::vector<bool>& toPlace,
                 const std::unordered_map<std::string, std::uint32_t>& pinOfNumber,
                 CProblem* problem) {
  std::unordered_map<std::string, std::size_t> busOf;
  std::vector<std::pair<std::string, CBusBits>> found;
  const auto bitsOf = [&](const std::string& name) -> CBusBits* {
    long index = -1;
    std::string base = BusBase(name, &index);
    if (index < 0) return nullptr;
    const auto [entry, added] = busOf.emplace(base, found.size());
    if (added) found.emplace_back(std::move(base), CBusBits{});
    return &found[entry->second].second;
  };
  for (std::uint32_t s = 0; s < document.signals.size(); ++s) {
    if (toPlace[s]) continue;
    if (CBusBits* bits = bitsOf(document.signals[s].name)) {
      bits->keptBanks.push_back(problem->pins[pinOfNumber.at(document.signals[s].pin)].bank);
    }
  }
  for (const auto& [signal, pin] : problem->partnerLegs) {
    if (CBusBits* bits = bitsOf(problem->signalNames[signal])) {
      bits->keptBanks.push_back(problem->pins[pin].bank);
    }
  }
  for (std::size_t u = 0; u < problem->units.size(); ++u) {
    if (CBusBits* bits = bitsOf(problem->signalNames[problem->units[u].signals[0]])) {
      bits->units.push_back(u);
    }
  }
  for (auto& [name, bits] : found) {
    if (bits.units.empty() || bits.units.size() + bits.keptBanks.size() < 2) continue;
    CBus bus;
    bus.name = name;
    std::sort(bits.keptBanks.begin(), bits.keptBanks.end());
    bits.keptBanks.erase(std::unique(bits.keptBanks.begin(), bits.keptBanks.end()),
                         bits.keptBanks.end());
    bus.keptBanks = std::move(bits.keptBanks);
    for (const std::size_t u : bits.units) {
      CUnit& unit = problem->units[u];
      unit.bus = static_cast<std::uint32_t>(problem->buses.size());
      bus.low = bus.low < 0 ? unit.index : std::min(bus.low, unit.index);
      bus.high = std::max(bus.high, unit.index);
      ++bus.bits;
      bus.pins += unit.differential ? 2 : 1;
      if (!unit.voltage.empty() &&
          std::find(bus.voltages.begin(), bus.voltages.end(), unit.voltage) == bus.voltages.end()) {
        bus.voltages.push_back(unit.voltage);
      }
    }
    problem->buses.push_back(std::move(bus));
  }
}

}  // namespace

CProblem ProblemOf(const host::CDesignDocument& document, bool replaceAll, bool splitBuses) {
  CProblem problem;
  std::unordered_map<std::string, std::uint32_t> libraryIndex;
  libraryIndex.reserve(document.libraryPins.size());
  for (std::uint32_t i = 0; i < document.libraryPins.size(); ++i) {
    libraryIndex.emplace(document.libraryPins[i].id, i);
  }
  std::unordered_map<std::string, const host::CDocumentIoStandard*> standards;
  for (const host::CDocumentIoStandard& standard : document.ioStandards) {
    auto [entry, added] = standards.emplace(standard.name, &standard);
    if (!added && standard.described && !entry->second->described) entry->second = &standard;
  }

  // Pins, their banks and their library pins' partners.
  std::unordered_map<std::string, std::uint32_t> bankIndex;
  std::unordered_map<std::string, std::uint32_t> pinOfNumber;
  std::unordered_map<std::string, std::uint32_t> pinOfLibraryPin;
  pinOfNumber.reserve(document.pins.size());
  pinOfLibraryPin.reserve(document.pins.size());
  std::vector<const host::CDocumentLibraryPin*> libraryOf(document.pins.size(), nullptr);
  bool anyGlobal = false;
  problem.pins.resize(document.pins.size());
  for (std::uint32_t i = 0; i < document.pins.size(); ++i) {
    const host::CDocumentPin& pin = document.pins[i];
    CPinFacts& facts = problem.pins[i];
    facts.number = pin.number;
    pinOfNumber.emplace(pin.number, i);
    pinOfLibraryPin.emplace(pin.libraryPin, i);
    const auto library = libraryIndex.find(pin.libraryPin);
    if (library == libraryIndex.end()) continue;
    const host::CDocumentLibraryPin& lib = document.libraryPins[library->second];
    libraryOf[i] = &lib;
    facts.free = lib.use.kind == lib::ePinIo;
    facts.inputOnly = lib.use.inputOnly;
    facts.vref = lib.use.vref;
    facts.global = lib::DrivesGlobalBuffer(lib.function);
    anyGlobal = anyGlobal || facts.global;
    if (!lib.bank.empty()) {
      auto [entry, added] = bankIndex.emplace(lib.bank, problem.banks.size());
      if (added) problem.banks.push_back({lib.bank, "", false, false});
      facts.bank = entry->second;
    }
  }
  for (std::uint32_t i = 0; i < problem.pins.size(); ++i) {
    const host::CDocumentLibraryPin* lib = libraryOf[i];
    if (!lib || lib->diffName.empty() || lib->use.polarity != lib::ePolarityP) continue;
    auto partner = pinOfLibraryPin.find(lib->diffName);
    if (partner == pinOfLibraryPin.end()) partner = pinOfNumber.find(lib->diffName);
    if (partner == pinOfNumber.end() || partner->second == i) continue;
    const host::CDocumentLibraryPin* other = libraryOf[partner->second];
    if (!other || other->use.polarity != lib::ePolarityN) continue;
    problem.pins[i].isP = true;
    problem.pins[i].partner = partner->second;
    problem.pins[partner->second].partner = i;
  }

  // The supplies the design gives, in the words of the standards that need them ("3.30" is
  // the "3.3" of LVCMOS33).
  for (const auto& [name, voltage] : document.bankSupplies) {
    const auto bank = bankIndex.find(name);
    if (bank == bankIndex.end() || voltage.empty()) continue;
    std::string& supply = problem.banks[bank->second].supply;
    supply = voltage;
    for (const host::CDocumentIoStandard& standard : document.ioStandards) {
      if (db::SameVoltage(standard.facts.bankVoltage, voltage)) {
        supply = standard.facts.bankVoltage;
        break;
      }
    }
    problem.banks[bank->second].supplyGiven = true;
  }

  // Signals: the kept ones take their pins and fix their banks; the others become units.
  const auto factsOf = [&](const std::string& name) -> const lib::KIoStandardFacts* {
    const auto found = standards.find(name);
    return found == standards.end() ? nullptr : &found->second->facts;
  };
  std::unordered_map<std::string, std::uint32_t> signalIndex;
  signalIndex.reserve(document.signals.size());
  for (std::uint32_t s = 0; s < document.signals.size(); ++s) {
    signalIndex.emplace(document.signals[s].name, s);
    problem.signalNames.push_back(document.signals[s].name);
  }
  std::vector<bool> toPlace(document.signals.size());
  for (std::uint32_t s = 0; s < document.signals.size(); ++s) {
    const host::CDocumentSignal& signal = document.signals[s];
    toPlace[s] = replaceAll || signal.pin.empty();
    if (toPlace[s]) continue;
    const auto pin = pinOfNumber.find(signal.pin);
    if (pin == pinOfNumber.end()) {
      toPlace[s] = true;  // a placement on no pin of the design is made anew
      continue;
    }
    CPinFacts& facts = problem.pins[pin->second];
    facts.free = false;
    const lib::KIoStandardFacts* standard = factsOf(signal.ioStandard);
    // A kept differential signal on a P pin keeps the pair's N pin for its other leg.
    if (standard && standard->differential && facts.isP) problem.pins[facts.partner].free = false;
    if (facts.bank == kNone) continue;
    CBankFacts& bank = problem.banks[facts.bank];
    if (standard && !standard->bankVoltage.empty() && bank.supply.empty()) {
      bank.supply = standard->bankVoltage;
    }
    if (standard && standard->needsVref) bank.vrefNeeded = true;
    if (facts.vref) bank.vrefTaken = true;
  }

  std::vector<bool> done(document.signals.size());
  for (std::uint32_t s = 0; s < document.signals.size(); ++s) {
    if (!toPlace[s] || done[s]) continue;
    const host::CDocumentSignal& signal = document.signals[s];
    const lib::KIoStandardFacts* standard = factsOf(signal.ioStandard);
    CUnit unit;
    unit.signals.push_back(s);
    unit.standard = signal.ioStandard;
    if (standard) {
      unit.voltage = standard->bankVoltage;
      unit.needsVref = standard->needsVref;
      unit.differential = standard->differential;
    }
    unit.drives = signal.direction != "in";
    unit.clock = anyGlobal && IsClock(signal);
    unit.group = GroupOf(signal, &unit.index);
    done[s] = true;
    if (unit.differential) {
      // The other leg, as the design names it or else by the name convention, of the same
      // standard and also to be placed, goes with it.
      std::string otherName = signal.diffName;
      lib::EPinPolarity polarity = signal.polarity;
      if (otherName.empty() && !db::PairByName(signal.name, &otherName, &polarity)) {
        otherName.clear();
      }
      const bool isP = polarity != lib::ePolarityN;
      const auto other = otherName.empty() ? signalIndex.end() : signalIndex.find(otherName);
      const bool sameStandard =
          other != signalIndex.end() &&
          document.signals[other->second].ioStandard == signal.ioStandard;
      const auto kept = sameStandard && !toPlace[other->second]
                            ? pinOfNumber.find(document.signals[other->second].pin)
                            : pinOfNumber.end();
      if (kept != pinOfNumber.end()) {
        // The other leg keeps its pin: this one goes on that pin's partner, when it is free
        // (kept legs of a differential standard already hold the N pin of a P pin).
        const std::uint32_t partner = problem.pins[kept->second].partner;
        const bool otherOnP = problem.pins[kept->second].isP;
        if (partner != kNone && (otherOnP || problem.pins[partner].free) &&
            (otherOnP ? isP == false : isP)) {
          problem.pins[partner].free = false;
          problem.partnerLegs.emplace_back(s, partner);
          continue;
        }
      }
      if (other != signalIndex.end() && toPlace[other->second] && !done[other->second] &&
          sameStandard) {
        done[other->second] = true;
        unit.signals.push_back(other->second);
        if (!isP) std::swap(unit.signals[0], unit.signals[1]);
        unit.drives = unit.drives || document.signals[other->second].direction != "in";
        // A pair is a clock when either leg is marked: its P pin must then be global.
        unit.clock = unit.clock || (anyGlobal && IsClock(document.signals[other->second]));
        unit.group = GroupOf(document.signals[unit.signals[0]], &unit.index);
      }
    }
    problem.units.push_back(std::move(unit));
  }
  if (!splitBuses) GatherBuses(document, toPlace, pinOfNumber, &problem);
  return problem;
}

}  // namespace placer
