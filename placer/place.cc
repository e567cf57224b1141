/*
 * Turns a design document into pin placements, or into sentences saying why there are none.
 * PlaceSignals builds a CProblem, marks the forbidden pins in it, solves it and translates the
 * resulting indices back into names; when the solver finds nothing, ReasonsOf and AddBusReasons
 * recount the same problem to explain the failure. PlaceSignalsJudged repeats this with a growing
 * list of forbidden pairs until a judge accepts the outcome. The searches leave the document as it
 * is; ApplyPlacements is the step that writes an outcome into it.
 */
#include "placer/place.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "placer/problem.h"
#include "placer/solver.h"

namespace placer {
namespace {

// Only a count of exactly 1 takes `one`, so zero reads as a plural: "0 free pins".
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
  // kNone is no index into `banks`, so it must be ruled out before the lookup. Supplies are
  // compared as text: "3.3" and "3.30" would count as different here.
  if (b == kNone || voltage.empty()) return true;
  const std::string& supply = problem.banks[b].supply;
  return supply.empty() || supply == voltage;
}

// The bus as the user writes it: "data[8:0]", "data[3]".
std::string BusText(const CBus& bus) {
  return bus.name + "[" + std::to_string(bus.high) +
         (bus.high == bus.low ? "" : ":" + std::to_string(bus.low)) + "]";
}

// The reasons that a bus cannot go in one bank: its kept bits hold two banks already, or no
// bank that could take its supply has free pins for all its bits (naming the one with the
// most). `hint` is how the user lets buses split.
void AddBusReasons(const CProblem& problem, const std::string& hint,
                   std::vector<std::string>* reasons) {
  // The free pins of each bank that a bit could take (VREF pins of a bank whose kept signals
  // need the reference are not), and those in no bank.
  std::vector<long> room(problem.banks.size());
  // Pins in no bank are counted together, as one more place where a whole bus could go.
  long noBankRoom = 0;
  for (const CPinFacts& pin : problem.pins) {
    if (!pin.free) continue;
    if (pin.bank == kNone) {
      ++noBankRoom;
    } else if (!(pin.vref && problem.banks[pin.bank].vrefNeeded)) {
      ++room[pin.bank];
    }
  }
  const std::string allowed = " (allowed to split? " + hint + ")";
  for (std::uint32_t b = 0; b < problem.buses.size(); ++b) {
    const CBus& bus = problem.buses[b];
    // The pin count is mentioned only where it differs from the bit count: 4 bits on 8 pins read
    // "4 bits of bus d[3:0], which need 8 pins".
    const std::string bitsText =
        Plural(bus.bits, "bit", "bits") + " of bus " + BusText(bus) +
        (bus.pins == bus.bits ? "" : ", which need " + Plural(bus.pins, "pin", "pins"));
    // Being in no bank counts as a place of its own here, so one kept bit in bank 1 and one on a
    // pin without a bank already make two.
    if (bus.keptBanks.size() > 1) {
      std::vector<std::string> banks;
      for (const std::uint32_t bank : bus.keptBanks) {
        banks.push_back(bank == kNone ? "no bank" : problem.banks[bank].name);
      }
      reasons->push_back("the kept bits of bus " + bus.name + " are in banks " + Joined(banks) +
                         " already: the " + bitsText + " cannot share one bank with them" +
                         allowed);
      continue;
    }
    // Pins in no bank have no supply to agree on, so enough of them can hold even a bus of several
    // voltages. This must come before the voltage test, which would otherwise report such a bus. A
    // bit kept in a real bank rules this way out.
    if (noBankRoom >= bus.pins && (bus.keptBanks.empty() || bus.keptBanks[0] == kNone)) continue;
    if (bus.voltages.size() > 1) {
      reasons->push_back("the " + bitsText + " need " +
                         Plural(static_cast<long>(bus.voltages.size()), "supply", "supplies") +
                         " (" + Joined(bus.voltages) + "), and a bank has one" + allowed);
      continue;
    }
    // At most one voltage is left at this point; an empty one makes every bank a candidate.
    const std::string voltage = bus.voltages.empty() ? std::string() : bus.voltages[0];
    std::uint32_t best = kNone;
    for (std::uint32_t bank = 0; bank < problem.banks.size(); ++bank) {
      // A kept bit fixes the bank, so only that one is a candidate, whatever its supply. Without
      // kept bits, each bank that could have the voltage is one.
      const bool candidate =
          bus.keptBanks.empty() ? BankCanTake(problem, bank, voltage) : bus.keptBanks[0] == bank;
      // The strict comparison keeps the first of several banks with equal room. With 5 free pins
      // in bank 1 and 7 in bank 2, a 9-bit bus is reported against bank 2.
      if (candidate && (best == kNone || room[bank] > room[best])) best = bank;
    }
    // Without a candidate there is no bank to name, and when the roomiest one has space for the
    // bus, this count proves nothing. Either way the bus adds no sentence.
    if (best == kNone || room[best] >= bus.pins) continue;
    reasons->push_back("bank " + problem.banks[best].name + " has " +
                       Plural(room[best], "free pin", "free pins") + " for the " + bitsText +
                       allowed);
  }
}

// The reasons that no assignment exists, from counts that each alone rule one out; a general
// sentence when none does. `hint` is how the user lets buses split.
std::vector<std::string> ReasonsOf(const CProblem& problem, const CAssignment& assignment,
                                   const std::string& hint) {
  std::vector<std::string> reasons;
  long needed = 0;
  long drivers = 0;
  std::vector<std::string> voltages;
  std::map<std::string, long> pinsOfVoltage;
  std::map<std::string, std::pair<std::string, long>> diffOfStandard;  // voltage, units
  for (const CUnit& unit : problem.units) {
    // A differential unit takes both pins of a pair, even if it has only one signal.
    const long pins = unit.differential ? 2 : 1;
    needed += pins;
    // This counts units, not pins, so a driving pair adds 1. The demand is thus never overstated
    // when it is compared with the pins that can drive.
    if (unit.drives) ++drivers;
    if (!unit.voltage.empty()) {
      // The vector keeps the voltages in order of first appearance for the message; the map beside
      // it sorts them by text.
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
  // Only banks with a free pin matter from here on, since a full bank cannot serve another signal
  // whatever its supply.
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
  // Each test from here compares a demand with a generous count of what is available, so a
  // shortage rules out an assignment by itself. Several can hold at once, and each then adds its
  // own sentence.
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
  // A voltage that no bank with free pins has as its supply must claim an open bank for itself.
  // With 3.3, 1.8 and 1.5 to place, one bank at 3.3 and one open, two voltages are unserved and
  // one bank is open, so the reason is given. A free pin outside the banks makes the count
  // inconclusive, hence the noBank test.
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
  // An open bank counts towards the room of each voltage, so these rooms overlap and must not be
  // added up. Three 3.3 V signals on a part with 2 free pins in one open bank give "need 3 pins"
  // against "2 free pins".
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
      // Counting from the P side counts each pair once. isP is tested before `partner` serves as
      // an index, so a P pin must have a valid partner.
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
  // Global pins are counted whatever their bank or supply, so this too reports only a certain
  // shortage.
  if (clocks > globals) {
    reasons.push_back(Plural(clocks, "clock signal needs", "clock signals need") +
                      " a global clock pin; the part has " +
                      Plural(globals, "free global clock pin", "free global clock pins"));
  }
  AddBusReasons(problem, hint, &reasons);
  // Giving up proves nothing about the design, so this comes after the counts that do. It also
  // keeps the list from being empty, which holds back the general sentence below: that one claims
  // that no choice of supplies fits, and an unfinished search has not shown this.
  if (assignment.gaveUp) {
    reasons.push_back("the search gave up before it had tried every choice of bank supplies");
  }
  if (reasons.empty()) {
    reasons.push_back("no choice of bank supplies lets every signal fit at once (" +
                      Plural(static_cast<long>(problem.units.size()), "signal", "signals") +
                      " to place, " + Plural(free, "free pin", "free pins") + " in " +
                      Plural(static_cast<long>(freeBanks.size()), "bank", "banks") +
                      "): differential pairs, VREF pins or input-only pins" +
                      (problem.buses.empty() ? "" : ", or buses held to one bank,") +
                      " leave too few pins of the right kind" +
                      (problem.buses.empty() ? "" : " (allowed to split buses? " + hint + ")"));
  }
  return reasons;
}

// Gives each unit of `problem` the pins `refused` forbids its legs.
void MarkRefused(const std::vector<std::pair<std::string, std::string>>& refused,
                 CProblem* problem) {
  if (refused.empty()) return;
  // The maps turn names into indices once instead of searching for each pair. emplace keeps the
  // first entry, so a repeated name stands for its first index.
  std::unordered_map<std::string, std::uint32_t> signalOf;
  for (std::uint32_t s = 0; s < problem->signalNames.size(); ++s) {
    signalOf.emplace(problem->signalNames[s], s);
  }
  std::unordered_map<std::string, std::uint32_t> pinOf;
  for (std::uint32_t p = 0; p < problem->pins.size(); ++p) pinOf.emplace(problem->pins[p].number, p);
  // signal => (unit, leg)
  std::unordered_map<std::uint32_t, std::pair<std::size_t, std::size_t>> legOf;
  // A signal that belongs to no unit gets no entry here, and pairs naming it are passed over
  // below.
  for (std::size_t u = 0; u < problem->units.size(); ++u) {
    for (std::size_t leg = 0; leg < problem->units[u].signals.size(); ++leg) {
      legOf.emplace(problem->units[u].signals[leg], std::make_pair(u, leg));
    }
  }
  for (const auto& [signalName, pinName] : refused) {
    const auto signal = signalOf.find(signalName);
    const auto pin = pinOf.find(pinName);
    if (signal == signalOf.end() || pin == pinOf.end()) continue;
    const auto leg = legOf.find(signal->second);
    if (leg == legOf.end()) continue;
    // Each leg has its own list: `refused` is for the first signal's pin, `refusedN` for the
    // second signal's, which is the partner of the unit's pin. The pin is stored as named, not
    // converted to the other side of the pair.
    CUnit& unit = problem->units[leg->second.first];
    (leg->second.second == 0 ? unit.refused : unit.refusedN).push_back(pin->second);
  }
}

// An outcome that places nothing, for `reason`.
CPlaceOutcome Refused(const std::string& reason, const std::vector<std::string>& unplaced) {
  // `placed` keeps its default of false, and placements and supplies stay empty, so nothing of the
  // rejected assignment reaches the caller.
  CPlaceOutcome outcome;
  outcome.reasons.push_back(reason);
  outcome.unplaced = unplaced;
  return outcome;
}

}  // namespace

CPlaceOutcome PlaceSignals(const host::CDesignDocument& document, const CPlaceOptions& options) {
  CProblem problem = ProblemOf(document, options.replaceAll, options.splitBuses);
  // The solver sees only the problem, so the forbidden pairs must be in it before Solve runs.
  MarkRefused(options.refused, &problem);
  CSolveOptions solve;
  solve.seed = options.seed;
  const CAssignment assignment = Solve(problem, solve);
  CPlaceOutcome outcome;
  outcome.placed = assignment.found;
  if (!assignment.found) {
    outcome.reasons = ReasonsOf(problem, assignment, options.splitBusesOption);
    std::vector<std::uint32_t> signals;
    for (const CUnit& unit : problem.units) {
      signals.insert(signals.end(), unit.signals.begin(), unit.signals.end());
    }
    // Units need not follow the design's order; sorting the signal indices restores the order
    // promised for `unplaced`.
    std::sort(signals.begin(), signals.end());
    for (const std::uint32_t s : signals) outcome.unplaced.push_back(problem.signalNames[s]);
    return outcome;
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> placed;  // signal, pin
  for (std::size_t u = 0; u < problem.units.size(); ++u) {
    const CUnit& unit = problem.units[u];
    // unitPin holds the pin of the unit's first signal. A second signal is not searched for
    // separately: it goes on that pin's partner.
    const std::uint32_t pin = assignment.unitPin[u];
    placed.emplace_back(unit.signals[0], pin);
    if (unit.signals.size() == 2) placed.emplace_back(unit.signals[1], problem.pins[pin].partner);
  }
  // These legs are in no unit: their pin follows from the other leg, which keeps its own. With
  // clk_p kept on B1, clk_n goes on B2. They are added before the sort so that they take their
  // place in signal order.
  placed.insert(placed.end(), problem.partnerLegs.begin(), problem.partnerLegs.end());
  std::sort(placed.begin(), placed.end());
  for (const auto& [signal, pin] : placed) {
    const std::uint32_t bank = problem.pins[pin].bank;
    outcome.placements.push_back({problem.signalNames[signal], problem.pins[pin].number,
                                  bank == kNone ? std::string() : problem.banks[bank].name});
  }
  for (std::uint32_t b = 0; b < problem.banks.size(); ++b) {
    // Only banks that had no supply and were given one are reported. ApplyPlacements appends these
    // entries, so listing a bank with a given supply would enter it twice.
    if (problem.banks[b].supply.empty() && !assignment.bankSupply[b].empty()) {
      outcome.supplies.emplace_back(problem.banks[b].name, assignment.bankSupply[b]);
    }
  }
  return outcome;
}

CPlaceOutcome PlaceSignalsJudged(const host::CDesignDocument& document,
                                 const CPlaceOptions& options, const PlacementJudge& judge,
                                 unsigned rounds) {
  // The copy collects the forbidden pairs; `options.refused` stays as given and is the base of
  // each round's list.
  CPlaceOptions search = options;
  std::map<std::string, std::set<std::string>> signalsOfRule;  // signals each rule refused
  std::map<std::string, std::set<std::string>> pinsOfRule;     // pins each rule refused
  std::map<std::string, std::string> lastMessageOfRule;
  // The loop ends only through its returns: no assignment, no refusals, a refusal that other pins
  // cannot cure, or no rounds left.
  for (unsigned round = 1;; ++round) {
    CPlaceOutcome outcome = PlaceSignals(document, search);
    if (!outcome.placed) {
      // Each sentence is inserted at the front, so walking the rules backwards leaves them in
      // ascending order of id, ahead of the solver's own reasons. On the first round the map is
      // still empty and nothing is added.
      for (auto rule = signalsOfRule.rbegin(); rule != signalsOfRule.rend(); ++rule) {
        std::vector<std::string> signals(rule->second.begin(), rule->second.end());
        std::vector<std::string> pins(pinsOfRule[rule->first].begin(),
                                      pinsOfRule[rule->first].end());
        outcome.reasons.insert(
            outcome.reasons.begin(),
            "the rule " + rule->first + " leaves no assignment: it refuses " + Joined(pins) +
                " to " + Joined(signals) + " (" + lastMessageOfRule[rule->first] + ")");
      }
      return outcome;
    }
    const std::vector<CRefusal> refusals = judge(outcome);
    if (refusals.empty()) return outcome;
    std::set<std::string> placedSignals;
    std::set<std::string> refusedSignals;
    for (const CPlacement& placement : outcome.placements) placedSignals.insert(placement.signal);
    for (const CRefusal& refusal : refusals) refusedSignals.insert(refusal.signal);
    std::vector<std::string> placedNames;  // the refused signals, in the design's order
    for (const CPlacement& placement : outcome.placements) {
      if (refusedSignals.count(placement.signal)) placedNames.push_back(placement.signal);
    }
    for (const CRefusal& refusal : refusals) {
      // Solving again can only move signals the search placed away from named pins. One refusal
      // without a signal or pin, or about a signal not placed here, therefore ends the search,
      // even if the others could be met.
      if (refusal.signal.empty() || refusal.pin.empty() || !placedSignals.count(refusal.signal)) {
        return Refused("the rule " + refusal.rule + " refuses what placing cannot change" +
                           (refusal.signal.empty() ? "" : " (signal " + refusal.signal + ")") +
                           ": " + refusal.message,
                       placedNames);
      }
    }
    // The test comes after judging, so the last round's result can still be accepted. With 16
    // rounds, the sixteenth refusal ends the search; `rounds` of 0 still solves once.
    if (round >= rounds) {
      const CRefusal& first = refusals.front();
      return Refused("the rule " + first.rule + " still refuses signal " + first.signal +
                         " on pin " + first.pin + " after " + Plural(rounds, "round", "rounds") +
                         " of placing: " + first.message,
                     placedNames);
    }
    // The sets grow over all rounds, so a pin refused early stays forbidden later and the search
    // cannot swing back to it. Only the latest message of each rule is kept for the final reason.
    for (const CRefusal& refusal : refusals) {
      signalsOfRule[refusal.rule].insert(refusal.signal);
      pinsOfRule[refusal.rule].insert(refusal.pin);
      lastMessageOfRule[refusal.rule] = refusal.message;
    }
    // A rule that refused a pin to one of its signals is taken to refuse it to each of them.
    search.refused = options.refused;
    for (const auto& [rule, signals] : signalsOfRule) {
      for (const std::string& signal : signals) {
        // If a rule refused A1 to `s` and A2 to `t`, four pairs are forbidden: both pins to both
        // signals. This saves rounds, but can also exclude a pair that the rule itself would have
        // accepted.
        for (const std::string& pin : pinsOfRule[rule]) search.refused.emplace_back(signal, pin);
      }
    }
  }
}

// Check `outcome.placed` first: an outcome that is not placed has no placements, so with
// replaceAll it would clear the pin of every signal.
void ApplyPlacements(const CPlaceOutcome& outcome, const CPlaceOptions& options,
                     host::CDesignDocument* document) {
  std::unordered_map<std::string, std::string> pinOf;
  for (const CPlacement& placement : outcome.placements) pinOf[placement.signal] = placement.pin;
  // Supplies are appended without looking for an existing entry, so applying the same outcome
  // twice would list its banks twice.
  for (const auto& supply : outcome.supplies) document->bankSupplies.push_back(supply);
  for (host::CDocumentSignal& signal : document->signals) {
    const auto found = pinOf.find(signal.name);
    if (found != pinOf.end()) {
      signal.pin = found->second;
    } else if (options.replaceAll) {
      // Without replaceAll, a signal missing from the outcome is one that kept its pin, and it
      // must stay untouched.
      signal.pin.clear();
    }
  }
}

}  // namespace placer
