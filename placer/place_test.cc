// Automatic pin assignment against a brute-force search on hundreds of small random designs
// (pairs, VREF banks, input-only pins, kept placements and several supplies), with every
// result judged by the design-rule check; large random designs; and the reasons given when no
// assignment exists.
#include "placer/place.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "checks/rule_manager.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"
#include "host/rdp/data_provider.h"
#include "module/fpga_access.h"
#include "placer/problem.h"
#include "placer/solver.h"
#include "testing/unplaced_design.h"

namespace placer {
namespace {

using ::testing::HasSubstr;

struct CTestStandard {
  const char* name;
  const char* voltage;
  bool vref;
  bool differential;
  const char* direction;  // the only direction allowed; empty: any
};

constexpr CTestStandard kStandards[] = {
    {"LVCMOS33", "3.3", false, false, ""}, {"LVCMOS25", "2.5", false, false, ""},
    {"LVCMOS18", "1.8", false, false, ""}, {"SSTL15", "1.5", true, false, ""},
    {"HSTL18", "1.8", true, false, ""},    {"LVDS_25", "2.5", false, true, "in"},
    {"DIFF_SSTL15", "1.5", true, true, "out"},
};

// A design of the test standards on one part, with no pins or signals yet.
host::CDesignDocument EmptyDesign() {
  host::CDesignDocument document;
  document.part = {"V", "T", "F", "D", "P"};
  host::AddPartToHierarchy(document.part, &document.vendors);
  for (const CTestStandard& row : kStandards) {
    host::CDocumentIoStandard standard;
    standard.name = row.name;
    standard.described = true;
    standard.facts.bankVoltage = row.voltage;
    standard.facts.needsVref = row.vref;
    standard.facts.differential = row.differential;
    if (*row.direction) standard.facts.directions = {row.direction};
    document.ioStandards.push_back(standard);
    document.ioStandardList.push_back(row.name);
  }
  return document;
}

void AddPin(host::CDesignDocument& document, const std::string& number, const std::string& bank,
            lib::KPinUse use, const std::string& partner = "", bool global = false) {
  document.libraryPins.push_back(
      {number, (global ? "IO_GBIN0_" : "IO_") + number, bank, partner, "", use});
  document.pins.push_back({number, "IO_" + number, number, ""});
}

void AddSignal(host::CDesignDocument& document, const std::string& name,
               const CTestStandard& standard, const std::string& direction,
               const std::string& pin = "") {
  host::CDocumentSignal signal;
  signal.name = name;
  signal.ioStandard = standard.name;
  signal.direction = direction;
  signal.pin = pin;
  document.signals.push_back(signal);
}

// The design-rule check's errors on `document`, every rule at its default severity.
long CheckErrors(const host::CDesignDocument& document, std::string* listing) {
  const std::unique_ptr<db::CFpgaDatabase> design =
      host::LoadDesignText(host::DesignDocumentText(document), "placed.json");
  rmi::CFpgaAccess access(*design);
  rdp::CDataProvider provider;
  access.RegisterCommands(provider);
  const checks::CCheckReport report = checks::CRuleManager(*design, provider).Check();
  for (const checks::CViolation& violation : report.violations) {
    *listing += violation.ruleId + ": " + violation.message + "\n";
  }
  return report.errors;
}

// The hard rules, searched by brute force over the units of the problem: every unit on every
// pin that could take it, pins alike to every rule (same bank, input-only, VREF and global
// clock marks, in no pair) tried once each; the bits of a bus in the bank of its other bits.
class CBruteForce {
 public:
  explicit CBruteForce(const CProblem& problem, long budget)
      : problem_(problem),
        budget_(budget),
        used_(problem.pins.size()),
        bankVoltage_(problem.banks.size()),
        vrefNeeds_(problem.banks.size()),
        vrefPins_(problem.banks.size()),
        busBanks_(problem.buses.size()) {
    for (std::uint32_t b = 0; b < problem.banks.size(); ++b) {
      if (!problem.banks[b].supply.empty()) bankVoltage_[b][problem.banks[b].supply] = 1;
      vrefNeeds_[b] = problem.banks[b].vrefNeeded ? 1 : 0;
      vrefPins_[b] = problem.banks[b].vrefTaken ? 1 : 0;
    }
    for (std::size_t bus = 0; bus < problem.buses.size(); ++bus) {
      for (const std::uint32_t bank : problem.buses[bus].keptBanks) busBanks_[bus][bank] = 1;
    }
  }

  // 1 found, 0 none, -1 the budget ran out.
  int Run() { return Search(0); }

 private:
  bool Fits(const CUnit& unit, std::uint32_t pin) const {
    const CPinFacts& facts = problem_.pins[pin];
    if (!facts.free || used_[pin]) return false;
    if (unit.differential) {
      if (!facts.isP || !problem_.pins[facts.partner].free || used_[facts.partner]) return false;
      const CPinFacts& n = problem_.pins[facts.partner];
      if (unit.drives && unit.signals.size() == 2 && n.inputOnly) return false;
      if (n.vref && n.bank != kNone && (vrefNeeds_[n.bank] > 0 || unit.needsVref)) return false;
    }
    if (unit.drives && facts.inputOnly) return false;
    if (unit.clock && !facts.global) return false;
    if (unit.bus != kNone) {
      for (const auto& [bank, count] : busBanks_[unit.bus]) {
        if (count > 0 && bank != facts.bank) return false;
      }
    }
    if (Holds(unit.refused, pin)) return false;
    if (unit.differential && unit.signals.size() == 2 && Holds(unit.refusedN, facts.partner)) {
      return false;
    }
    if (facts.bank == kNone) return true;
    const std::uint32_t b = facts.bank;
    if (!unit.voltage.empty()) {
      for (const auto& [voltage, count] : bankVoltage_[b]) {
        if (count > 0 && voltage != unit.voltage) return false;
      }
    }
    if (unit.needsVref && vrefPins_[b] > 0) return false;
    if (facts.vref && (vrefNeeds_[b] > 0 || unit.needsVref)) return false;
    return true;
  }

  static bool Holds(const std::vector<std::uint32_t>& pins, std::uint32_t pin) {
    return std::find(pins.begin(), pins.end(), pin) != pins.end();
  }

  // Whether some unit must not take `pin`: such pins are not alike to the others.
  bool RefusedToAny(std::uint32_t pin) const {
    for (const CUnit& unit : problem_.units) {
      if (Holds(unit.refused, pin) || Holds(unit.refusedN, pin)) return true;
    }
    return false;
  }

  void Take(const CUnit& unit, std::uint32_t pin, int sign) {
    const CPinFacts& facts = problem_.pins[pin];
    used_[pin] = sign > 0;
    if (unit.differential) used_[facts.partner] = sign > 0;
    if (unit.bus != kNone) busBanks_[unit.bus][facts.bank] += sign;
    if (facts.bank == kNone) return;
    if (!unit.voltage.empty()) bankVoltage_[facts.bank][unit.voltage] += sign;
    if (unit.needsVref) vrefNeeds_[facts.bank] += sign;
    if (facts.vref) vrefPins_[facts.bank] += sign;
    if (unit.differential && problem_.pins[facts.partner].vref) vrefPins_[facts.bank] += sign;
  }

  int Search(std::size_t u) {
    if (u == problem_.units.size()) return 1;
    if (--budget_ < 0) return -1;
    const CUnit& unit = problem_.units[u];
    std::vector<std::tuple<std::uint32_t, bool, bool, bool>> tried;  // alike pins, once
    for (std::uint32_t pin = 0; pin < problem_.pins.size(); ++pin) {
      if (!Fits(unit, pin)) continue;
      const CPinFacts& facts = problem_.pins[pin];
      if (facts.partner == kNone && !RefusedToAny(pin)) {
        const auto kind = std::make_tuple(facts.bank, facts.inputOnly, facts.vref, facts.global);
        if (std::find(tried.begin(), tried.end(), kind) != tried.end()) continue;
        tried.push_back(kind);
      }
      Take(unit, pin, +1);
      const int found = Search(u + 1);
      Take(unit, pin, -1);
      if (found != 0) return found;
    }
    return 0;
  }

  const CProblem& problem_;
  long budget_;
  std::vector<bool> used_;
  std::vector<std::map<std::string, int>> bankVoltage_;
  std::vector<int> vrefNeeds_;
  std::vector<int> vrefPins_;
  std::vector<std::map<std::uint32_t, int>> busBanks_;  // for each bus: its bits in each bank
};

// A random design of up to 20 pins and 12 signals, some of them kept on pins where the brute
// force's rules allow them, and some banks with a given supply.
host::CDesignDocument RandomDesign(std::mt19937& random) {
  host::CDesignDocument document = EmptyDesign();
  const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  const int banks = 1 + static_cast<int>(random() % 3);
  const int pins = 6 + static_cast<int>(random() % 15);
  for (int p = 0; p < pins; ++p) {
    const std::string bank = std::to_string(1 + random() % banks);
    const std::string number = "P" + std::to_string(p + 1);
    if (p + 1 < pins && chance(30)) {
      const std::string partner = "P" + std::to_string(p + 2);
      lib::KPinUse pUse;
      pUse.polarity = lib::ePolarityP;
      pUse.inputOnly = chance(10);
      pUse.vref = chance(10);
      lib::KPinUse nUse;
      nUse.polarity = lib::ePolarityN;
      nUse.inputOnly = chance(10);
      AddPin(document, number, bank, pUse, partner, chance(15));
      AddPin(document, partner, bank, nUse, number);
      ++p;
      continue;
    }
    lib::KPinUse use;
    if (chance(8)) use.kind = lib::ePinGround;
    use.inputOnly = chance(12);
    use.vref = chance(12);
    AddPin(document, number, chance(5) ? "" : bank, use, "", chance(10));
  }
  // Some banks have their supply given, one of them written with a trailing zero.
  static const char* const kSupplies[] = {"3.3", "2.5", "1.8", "1.5", "3.30"};
  for (int b = 1; b <= banks; ++b) {
    const std::string bank = std::to_string(b);
    const bool used = std::any_of(document.libraryPins.begin(), document.libraryPins.end(),
                                  [&bank](const auto& pin) { return pin.bank == bank; });
    if (used && chance(25)) document.bankSupplies.emplace_back(bank, kSupplies[random() % 5]);
  }
  const int signals = static_cast<int>(random() % 13);
  static const char* const kDirections[] = {"in", "out", "inout"};
  for (int s = 0; static_cast<int>(document.signals.size()) < signals; ++s) {
    const CTestStandard& standard = kStandards[random() % std::size(kStandards)];
    const std::string direction =
        *standard.direction ? standard.direction : kDirections[random() % 3];
    // Bits of the buses bus[] and d[] (pairs: lv_p[]/lv_n[]), and signals of no bus.
    const std::string bit = "[" + std::to_string(s) + "]";
    const int kind = static_cast<int>(random() % 100);
    if (standard.differential) {
      if (static_cast<int>(document.signals.size()) + 2 > signals) continue;
      const bool bus = kind < 40;
      const std::string name = "pair" + std::to_string(s);
      AddSignal(document, bus ? "lv_p" + bit : name + "_p", standard, direction);
      AddSignal(document, bus ? "lv_n" + bit : name + "_n", standard, direction);
    } else {
      AddSignal(document,
                kind < 35   ? "bus" + bit
                : kind < 55 ? "d" + bit
                            : "sig" + std::to_string(s),
                standard, direction);
    }
  }
  // A few clocks.
  for (host::CDocumentSignal& signal : document.signals) {
    if (chance(15)) signal.properties = {{"CLOCK", "yes"}};
  }
  // Keep a few single-ended signals on pins the rules allow, one at a time.
  for (host::CDocumentSignal& signal : document.signals) {
    if (!chance(15) || signal.ioStandard.rfind("LVDS", 0) == 0 ||
        signal.ioStandard.rfind("DIFF", 0) == 0) {
      continue;
    }
    const std::uint32_t index = static_cast<std::uint32_t>(random() % document.pins.size());
    // The rules must allow the signal on that pin, beside the signals kept so far.
    const CProblem before = ProblemOf(document, false, true);
    const CPinFacts& facts = before.pins[index];
    bool fits = facts.free && facts.partner == kNone;
    for (const CUnit& unit : before.units) {
      if (!fits || before.signalNames[unit.signals[0]] != signal.name) continue;
      CProblem single = before;
      single.units = {unit};
      for (std::uint32_t p = 0; p < single.pins.size(); ++p) single.pins[p].free = p == index;
      fits = CBruteForce(single, 1000).Run() == 1;
    }
    if (fits) signal.pin = facts.number;
  }
  return document;
}

// The buses (signals named `name[i]`, a bus each name) with a bit placed in `placed` that
// was not placed in `before` and bits in more than one bank of the placed design.
std::vector<std::string> BusesOverBanks(const host::CDesignDocument& before,
                                        const host::CDesignDocument& placed) {
  std::map<std::string, std::string> bankOfPin;
  for (const host::CDocumentLibraryPin& pin : placed.libraryPins) bankOfPin[pin.id] = pin.bank;
  std::map<std::string, std::set<std::string>> banksOfBus;
  std::set<std::string> placedBuses;
  for (std::size_t s = 0; s < placed.signals.size(); ++s) {
    const std::string& name = placed.signals[s].name;
    const std::size_t open = name.rfind('[');
    if (open == std::string::npos || name.back() != ']') continue;
    const std::string bus = name.substr(0, open);
    banksOfBus[bus].insert(bankOfPin[placed.signals[s].pin]);
    if (before.signals[s].pin.empty()) placedBuses.insert(bus);
  }
  std::vector<std::string> spread;
  for (const std::string& bus : placedBuses) {
    if (banksOfBus[bus].size() > 1) spread.push_back(bus);
  }
  return spread;
}

TEST(Place, FindsAnAssignmentExactlyWhenBruteForceDoesAndTheCheckPassesIt) {
  std::map<bool, int> compared;  // by splitBuses
  std::map<bool, int> placedCount;
  int heldByBuses = 0;  // designs placed with buses split and not without
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    const host::CDesignDocument document = RandomDesign(random);
    // Every third design: a few (signal, pin) pairs refused, as a rules file's rule would:
    // (unit, leg, pin) of the units to place, which buses do not change.
    std::vector<std::tuple<std::size_t, std::size_t, std::uint32_t>> refusals;
    const CProblem plain = ProblemOf(document, false, true);
    if (seed % 3 == 0 && !plain.units.empty()) {
      for (int r = static_cast<int>(random() % 6); r > 0; --r) {
        const std::size_t u = random() % plain.units.size();
        const std::size_t leg = random() % plain.units[u].signals.size();
        refusals.emplace_back(u, leg, static_cast<std::uint32_t>(random() % plain.pins.size()));
      }
    }
    std::map<bool, bool> placedBy;
    for (const bool split : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << (split ? ", buses split" : ""));
      CProblem problem = ProblemOf(document, false, split);
      CPlaceOptions options;
      options.splitBuses = split;
      for (const auto& [u, leg, pin] : refusals) {
        CUnit& unit = problem.units[u];
        (leg == 0 ? unit.refused : unit.refusedN).push_back(pin);
        options.refused.emplace_back(problem.signalNames[unit.signals[leg]],
                                     problem.pins[pin].number);
      }
      const int brute = CBruteForce(problem, 2000000).Run();
      if (brute < 0) break;
      ++compared[split];
      const CPlaceOutcome outcome = PlaceSignals(document, options);
      ASSERT_EQ(outcome.placed, brute == 1);
      placedBy[split] = outcome.placed;
      if (!outcome.placed) {
        EXPECT_FALSE(outcome.reasons.empty());
        continue;
      }
      ++placedCount[split];
      for (const CPlacement& placement : outcome.placements) {
        EXPECT_EQ(std::count(options.refused.begin(), options.refused.end(),
                             std::make_pair(placement.signal, placement.pin)),
                  0)
            << placement.signal << " on refused " << placement.pin;
      }
      host::CDesignDocument placed = document;
      ApplyPlacements(outcome, {}, &placed);
      for (std::size_t s = 0; s < document.signals.size(); ++s) {
        if (!document.signals[s].pin.empty()) {
          EXPECT_EQ(placed.signals[s].pin, document.signals[s].pin);
        }
      }
      if (!split) {
        EXPECT_THAT(BusesOverBanks(document, placed), ::testing::IsEmpty());
      }
      std::string listing;
      EXPECT_EQ(CheckErrors(placed, &listing), 0) << listing;
    }
    if (placedBy[true] && !placedBy[false]) ++heldByBuses;
  }
  for (const bool split : {true, false}) {
    EXPECT_GE(compared[split], 550);
    EXPECT_GE(placedCount[split], 150);
    EXPECT_GE(compared[split] - placedCount[split], 100);
  }
  EXPECT_GE(heldByBuses, 20);
}

}  // namespace
}  // namespace placer

namespace placer {
namespace {

TEST(Place, LargeRandomDesignsArePlacedAndPassTheCheck) {
  host::CUnplacedDesignSize size;
  size.banks = 10;
  size.pinsPerBank = 60;
  size.signals = 480;
  size.diffPairs = 20;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    host::CDesignDocument document = host::UnplacedDesign(size, seed);
    CPlaceOptions options;
    options.seed = seed;
    const CPlaceOutcome outcome = PlaceSignals(document, options);
    ASSERT_TRUE(outcome.placed) << "seed " << seed << ": " << outcome.reasons.front();
    ApplyPlacements(outcome, {}, &document);
    std::string listing;
    EXPECT_EQ(CheckErrors(document, &listing), 0) << "seed " << seed << "\n" << listing;
  }
}

// Places `document` with `options`, gives it the placements and expects the check to find no
// errors in it.
void PlaceCleanly(const CPlaceOptions& options, host::CDesignDocument* document) {
  const CPlaceOutcome outcome = PlaceSignals(*document, options);
  ASSERT_TRUE(outcome.placed) << outcome.reasons.front();
  ApplyPlacements(outcome, options, document);
  std::string listing;
  EXPECT_EQ(CheckErrors(*document, &listing), 0) << listing;
}

TEST(Place, ReplaceAllPlacesEverySignalAnew) {
  host::CDesignDocument document = EmptyDesign();
  AddPin(document, "A1", "1", {});
  AddPin(document, "A2", "2", {});
  AddSignal(document, "a", kStandards[0], "in", "A1");
  AddSignal(document, "b", kStandards[1], "in", "A1");  // shares a's pin
  CPlaceOptions options;
  options.replaceAll = true;
  PlaceCleanly(options, &document);
  EXPECT_NE(document.signals[0].pin, document.signals[1].pin);
}

TEST(Place, TakesThePinsOfAClassInTheNaturalOrderOfTheirNumbers) {
  host::CDesignDocument document = EmptyDesign();
  for (const char* number : {"A10", "a3", "A9", "A02", "A1", "A2b", "A100"}) {
    AddPin(document, number, "1", {});
  }
  for (const char* name : {"s0", "s1", "s2", "s3", "s4", "s5"}) {
    AddSignal(document, name, kStandards[0], "in");
  }
  const CPlaceOutcome outcome = PlaceSignals(document, {});
  ASSERT_TRUE(outcome.placed);
  std::vector<std::string> pins;
  for (const CPlacement& placement : outcome.placements) {
    pins.push_back(placement.signal + "=" + placement.pin);
  }
  EXPECT_THAT(pins, ::testing::ElementsAre("s0=A1", "s1=A02", "s2=A2b", "s3=A9", "s4=A10",
                                           "s5=A100"));
}

TEST(Place, ReasonsNameTheShortage) {
  host::CDesignDocument document = EmptyDesign();
  AddPin(document, "A1", "1", {});
  lib::KPinUse inputOnly;
  inputOnly.inputOnly = true;
  AddPin(document, "A2", "1", inputOnly);
  AddSignal(document, "a", kStandards[0], "out");
  AddSignal(document, "b", kStandards[0], "out");
  AddSignal(document, "c", kStandards[0], "out");
  const CPlaceOutcome outcome = PlaceSignals(document, {});
  EXPECT_FALSE(outcome.placed);
  EXPECT_THAT(outcome.reasons,
              ::testing::ElementsAre("3 signals to place need 3 pins; the part has 2 free I/O pins",
                                     "3 outputs and inouts need pins that can drive; 1 free pin "
                                     "can (the others are input-only)",
                                     "the 3.3 V signals need 3 pins; the banks that can have a "
                                     "3.3 V supply have 2 free pins"));
  EXPECT_THAT(outcome.unplaced, ::testing::ElementsAre("a", "b", "c"));
}

TEST(Place, ABusNoBankCanTakeWholeIsNamedAndSplitsWhenAllowed) {
  host::CDesignDocument document = EmptyDesign();
  for (int p = 1; p <= 5; ++p) AddPin(document, "A" + std::to_string(p), "1", {});
  for (int p = 1; p <= 7; ++p) AddPin(document, "B" + std::to_string(p), "2", {});
  for (int bit = 0; bit < 9; ++bit) {
    AddSignal(document, "data[" + std::to_string(bit) + "]", kStandards[0], "out");
  }
  const CPlaceOutcome held = PlaceSignals(document, {});
  EXPECT_FALSE(held.placed);
  EXPECT_THAT(held.reasons, ::testing::ElementsAre("bank 2 has 7 free pins for the 9 bits of bus "
                                                   "data[8:0] (allowed to split? --split-buses)"));
  EXPECT_EQ(held.unplaced.size(), 9u);
  CPlaceOptions split;
  split.splitBuses = true;
  PlaceCleanly(split, &document);
}

TEST(Place, TheBitsOfABusGoInTheBankOfItsKeptBits) {
  host::CDesignDocument document = EmptyDesign();
  for (int p = 1; p <= 4; ++p) AddPin(document, "A" + std::to_string(p), "1", {});
  for (int p = 1; p <= 4; ++p) AddPin(document, "B" + std::to_string(p), "2", {});
  AddSignal(document, "other", kStandards[0], "out", "A1");
  AddSignal(document, "data[0]", kStandards[0], "out", "B4");
  AddSignal(document, "data[1]", kStandards[0], "out");
  AddSignal(document, "data[2]", kStandards[0], "out");
  const CPlaceOutcome outcome = PlaceSignals(document, {});
  ASSERT_TRUE(outcome.placed);
  for (const CPlacement& placement : outcome.placements) EXPECT_EQ(placement.bank, "2");
  // Bits of two supplies have no bank to share either.
  document.signals[3].ioStandard = kStandards[2].name;
  const CPlaceOutcome mixed = PlaceSignals(document, {});
  EXPECT_FALSE(mixed.placed);
  EXPECT_THAT(mixed.reasons, ::testing::Contains("the 2 bits of bus data[2:1] need 2 supplies "
                                                 "(3.3, 1.8), and a bank has one (allowed to "
                                                 "split? --split-buses)"));
  // Kept bits in two banks leave the others no bank to share.
  document.signals[3].ioStandard = kStandards[0].name;
  document.signals[0].name = "data[3]";
  const CPlaceOutcome split = PlaceSignals(document, {});
  EXPECT_FALSE(split.placed);
  EXPECT_THAT(split.reasons,
              ::testing::Contains("the kept bits of bus data are in banks 1, 2 already: the 2 bits "
                                  "of bus data[2:1] cannot share one bank with them (allowed to "
                                  "split? --split-buses)"));
}

}  // namespace
}  // namespace placer

namespace placer {
namespace {

TEST(Place, HonoursGivenSuppliesAndRecordsTheChosenOnes) {
  host::CDesignDocument document = EmptyDesign();
  AddPin(document, "A1", "1", {});
  AddPin(document, "A2", "1", {});
  AddPin(document, "B1", "2", {});
  AddPin(document, "B2", "2", {});
  document.bankSupplies = {{"1", "3.30"}};
  AddSignal(document, "fast", kStandards[2], "out");  // 1.8 V: not in bank 1
  AddSignal(document, "slow", kStandards[0], "out");  // 3.3 V
  const CPlaceOutcome outcome = PlaceSignals(document, {});
  ASSERT_TRUE(outcome.placed);
  EXPECT_THAT(outcome.supplies, ::testing::ElementsAre(std::make_pair(std::string("2"),
                                                                      std::string("1.8"))));
  ApplyPlacements(outcome, {}, &document);
  EXPECT_EQ(document.signals[0].pin.substr(0, 1), "B");
  EXPECT_EQ(document.signals[1].pin.substr(0, 1), "A");
  EXPECT_EQ(document.bankSupplies.size(), 2u);
  std::string listing;
  EXPECT_EQ(CheckErrors(document, &listing), 0) << listing;
}

}  // namespace
}  // namespace placer

namespace placer {
namespace {

TEST(Place, ALegWhoseOtherLegKeepsItsPinGoesOnThePartner) {
  for (const bool keepP : {true, false}) {
    host::CDesignDocument document = EmptyDesign();
    lib::KPinUse p;
    p.polarity = lib::ePolarityP;
    lib::KPinUse n;
    n.polarity = lib::ePolarityN;
    AddPin(document, "A1", "1", p, "A2");
    AddPin(document, "A2", "1", n, "A1");
    AddPin(document, "B1", "1", p, "B2");
    AddPin(document, "B2", "1", n, "B1");
    const CTestStandard& lvds = kStandards[5];
    AddSignal(document, "clk_n", lvds, "in", keepP ? "" : "B2");
    AddSignal(document, "clk_p", lvds, "in", keepP ? "B1" : "");
    const CPlaceOutcome outcome = PlaceSignals(document, {});
    ASSERT_TRUE(outcome.placed);
    ApplyPlacements(outcome, {}, &document);
    EXPECT_EQ(document.signals[0].pin, "B2");
    EXPECT_EQ(document.signals[1].pin, "B1");
    std::string listing;
    EXPECT_EQ(CheckErrors(document, &listing), 0) << listing;
  }
}

// The least budget with which the search finds an assignment of `problem`; 0 when none up to 20.
std::uint64_t LeastBudget(const CProblem& problem) {
  for (std::uint64_t budget = 1; budget <= 20; ++budget) {
    CSolveOptions options;
    options.budget = budget;
    const CAssignment assignment = Solve(problem, options);
    if (assignment.found) return budget;
    EXPECT_TRUE(assignment.gaveUp) << budget;
  }
  return 0;
}

// Each choice the search tries (the supplies of the open banks, the bank of a bus) costs one
// step of the budget; trying the units' fit under a choice costs nothing more.
TEST(Solve, TheBudgetCountsEachChoiceOnce) {
  // Banks A and B of one open pin each; the units refuse A's pin, so that the first choice
  // fails and the second fits.
  const auto bank = [](const char* name) {
    CBankFacts facts;
    facts.name = name;
    return facts;
  };
  const auto freePin = [](const char* number, std::uint32_t inBank) {
    CPinFacts facts;
    facts.number = number;
    facts.bank = inBank;
    facts.free = true;
    return facts;
  };
  CProblem problem;
  problem.banks = {bank("A"), bank("B")};
  problem.pins = {freePin("A1", 0), freePin("B1", 1)};
  problem.signalNames = {"s"};
  CUnit unit;
  unit.signals = {0};
  unit.voltage = "3.3";
  unit.refused = {0};
  problem.units = {unit};
  // The supplies (A 3.3, B none) fail; (A 3.3, B 3.3) fits.
  EXPECT_EQ(LeastBudget(problem), 2u);

  // Two bits of one bus, any supply, on banks of two pins: bank A is tried and fails, then B.
  problem.pins = {freePin("A1", 0), freePin("A2", 0), freePin("B1", 1), freePin("B2", 1)};
  problem.signalNames = {"d[0]", "d[1]"};
  problem.units.assign(2, CUnit());
  for (std::uint32_t u = 0; u < 2; ++u) {
    problem.units[u].signals = {u};
    problem.units[u].index = u;
    problem.units[u].bus = 0;
    problem.units[u].refused = {0, 1};
  }
  CBus bus;
  bus.name = "d";
  bus.low = 0;
  bus.high = 1;
  bus.bits = 2;
  bus.pins = 2;
  problem.buses = {bus};
  // One choice of supplies, then the bus's banks A and B.
  EXPECT_EQ(LeastBudget(problem), 3u);
}

}  // namespace
}  // namespace placer
