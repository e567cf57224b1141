#include "placer/place.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "placer/problem.h"
#include "placer/solver.h"

namespace placer {
namespace {

std::string Plural(long count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + text;
  return joined;
}

// Whether bank `b` could take signals of `voltage` (empty: any bank).
bool BankCanTake(const CProblem& problem, std::uint32_t b, const std::string& voltage) {
  if (b == kNone || voltage.empty()) return true;
  const std::string& supply = problem.banks[b].supply;
  return supply.empty() || supply == voltage;
}

// The reasons that no assignment exists, from counts that each alone rule one out; a general
// sentence when none does.
std::vector<std::string> ReasonsOf(const CProblem& problem, const CAssignment& assignment) {
  std::vector<std::string> reasons;
  long needed = 0;
  long drivers = 0;
  std::vector<std::string> voltages;
  std::map<std::string, long> pinsOfVoltage;
  std::map<std::string, std::pair<std::string, long>> diffOfStandard;  // voltage, units
  for (const CUnit& unit : problem.units) {
    const long pins = unit.differential ? 2 : 1;
    needed += pins;
    if (unit.drives) ++drivers;
    if (!unit.voltage.empty()) {
      if (std::find(voltages.begin(), voltages.end(), unit.voltage) == voltages.end()) {
        voltages.push_back(unit.voltage);
      }
      pinsOfVoltage[unit.voltage] += pins;
    }
    if (unit.differential) {
      auto& entry = diffOfStandard[unit.standard];
      entry.first = unit.voltage;
      ++entry.second;
    }
  }
  long free = 0;
  long canDrive = 0;
  std::set<std::uint32_t> freeBanks;
  std::set<std::string> fixedVoltages;
  long noBank = 0;
  for (const CPinFacts& pin : problem.pins) {
    if (!pin.free) continue;
    ++free;
    if (!pin.inputOnly) ++canDrive;
    if (pin.bank == kNone) {
      ++noBank;
    } else {
      freeBanks.insert(pin.bank);
    }
  }
  long openBanks = 0;
  for (const std::uint32_t b : freeBanks) {
    if (problem.banks[b].supply.empty()) {
      ++openBanks;
    } else {
      fixedVoltages.insert(problem.banks[b].supply);
    }
  }
  if (needed > free) {
    reasons.push_back(Plural(static_cast<long>(problem.units.size()), "signal", "signals") +
                      " to place need " + Plural(needed, "pin", "pins") + "; the part has " +
                      Plural(free, "free I/O pin", "free I/O pins"));
  }
  if (drivers > canDrive) {
    reasons.push_back(Plural(drivers, "output or inout", "outputs and inouts") + " need pins " +
                      "that can drive; " + Plural(canDrive, "free pin", "free pins") +
                      " can (the others are input-only)");
  }
  long unserved = 0;
  for (const std::string& voltage : voltages) unserved += fixedVoltages.count(voltage) ? 0 : 1;
  if (noBank == 0 && unserved > openBanks) {
    std::vector<std::string> texts;
    for (const std::string& voltage : voltages) texts.push_back(voltage);
    reasons.push_back("bank supplies: " + Plural(static_cast<long>(voltages.size()), "voltage",
                                                 "voltages") +
                      " (" + Joined(texts) + ") need " +
                      Plural(static_cast<long>(voltages.size()), "bank", "banks") +
                      "; the part has " +
                      Plural(static_cast<long>(freeBanks.size()), "bank", "banks") +
                      " with free pins" +
                      (fixedVoltages.empty() ? "" : ", " + Plural(openBanks, "of them", "of them") +
                                                         " without a supply"));
  }
  for (const auto& [voltage, pins] : pinsOfVoltage) {
    long room = 0;
    for (const CPinFacts& pin : problem.pins) {
      if (pin.free && BankCanTake(problem, pin.bank, voltage)) ++room;
    }
    if (pins > room) {
      reasons.push_back("the " + voltage + " V signals need " + Plural(pins, "pin", "pins") +
                        "; the banks that can have a " + voltage + " V supply have " +
                        Plural(room, "free pin", "free pins"));
    }
  }
  for (const auto& [standard, entry] : diffOfStandard) {
    long pairs = 0;
    for (const CPinFacts& pin : problem.pins) {
      if (pin.free && pin.isP && problem.pins[pin.partner].free &&
          BankCanTake(problem, pin.bank, entry.first)) {
        ++pairs;
      }
    }
    if (entry.second > pairs) {
      reasons.push_back("the differential standard " + standard + " has " +
                        Plural(pairs, "free pair", "free pairs") + " for " +
                        Plural(entry.second, "differential signal", "differential signals"));
    }
  }
  long clocks = 0;
  long globals = 0;
  for (const CUnit& unit : problem.units) clocks += unit.clock ? 1 : 0;
  for (const CPinFacts& pin : problem.pins) globals += pin.free && pin.global ? 1 : 0;
  if (clocks > globals) {
    reasons.push_back(Plural(clocks, "clock signal needs", "clock signals need") +
                      " a global clock pin; the part has " +
                      Plural(globals, "free global clock pin", "free global clock pins"));
  }
  if (assignment.gaveUp) {
    reasons.push_back("the search gave up before it had tried every choice of bank supplies");
  }
  if (reasons.empty()) {
    reasons.push_back("no choice of bank supplies lets every signal fit at once (" +
                      Plural(static_cast<long>(problem.units.size()), "signal", "signals") +
                      " to place, " + Plural(free, "free pin", "free pins") + " in " +
                      Plural(static_cast<long>(freeBanks.size()), "bank", "banks") +
                      "): differential pairs, VREF pins or input-only pins leave too few pins " +
                      "of the right kind");
  }
  return reasons;
}

}  // namespace

CPlaceOutcome PlaceSignals(const host::CDesignDocument& document, const CPlaceOptions& options) {
  const CProblem problem = ProblemOf(document, options.replaceAll);
  CSolveOptions solve;
  solve.seed = options.seed;
  const CAssignment assignment = Solve(problem, solve);
  CPlaceOutcome outcome;
  outcome.placed = assignment.found;
  if (!assignment.found) {
    outcome.reasons = ReasonsOf(problem, assignment);
    std::vector<std::uint32_t> signals;
    for (const CUnit& unit : problem.units) {
      signals.insert(signals.end(), unit.signals.begin(), unit.signals.end());
    }
    std::sort(signals.begin(), signals.end());
    for (const std::uint32_t s : signals) outcome.unplaced.push_back(problem.signalNames[s]);
    return outcome;
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> placed;  // signal, pin
  for (std::size_t u = 0; u < problem.units.size(); ++u) {
    const CUnit& unit = problem.units[u];
    const std::uint32_t pin = assignment.unitPin[u];
    placed.emplace_back(unit.signals[0], pin);
    if (unit.signals.size() == 2) placed.emplace_back(unit.signals[1], problem.pins[pin].partner);
  }
  placed.insert(placed.end(), problem.partnerLegs.begin(), problem.partnerLegs.end());
  std::sort(placed.begin(), placed.end());
  for (const auto& [signal, pin] : placed) {
    const std::uint32_t bank = problem.pins[pin].bank;
    outcome.placements.push_back({problem.signalNames[signal], problem.pins[pin].number,
                                  bank == kNone ? std::string() : problem.banks[bank].name});
  }
  for (std::uint32_t b = 0; b < problem.banks.size(); ++b) {
    if (problem.banks[b].supply.empty() && !assignment.bankSupply[b].empty()) {
      outcome.supplies.emplace_back(problem.banks[b].name, assignment.bankSupply[b]);
    }
  }
  return outcome;
}

void ApplyPlacements(const CPlaceOutcome& outcome, const CPlaceOptions& options,
                     host::CDesignDocument* document) {
  std::unordered_map<std::string, std::string> pinOf;
  for (const CPlacement& placement : outcome.placements) pinOf[placement.signal] = placement.pin;
  for (const auto& supply : outcome.supplies) document->bankSupplies.push_back(supply);
  for (host::CDocumentSignal& signal : document->signals) {
    const auto found = pinOf.find(signal.name);
    if (found != pinOf.end()) {
      signal.pin = found->second;
    } else if (options.replaceAll) {
      signal.pin.clear();
    }
  }
}

}  // namespace placer
