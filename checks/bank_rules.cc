// The built-in rules of banks: a signal's standard at its bank's given supply, one supply
// voltage a bank whose supply is not given, and VREF pins kept free where a bank's standards
// need a reference voltage.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "checks/builtin_rules.h"

namespace checks {
namespace {

// A placed signal whose standard needs another supply voltage than the one its bank is given.
void BankSupplyMismatch(CCheckContext& c) {
  std::vector<const std::string*> supplies(c.banks.size(), nullptr);  // looked up once a bank
  for (const std::uint32_t s : c.SignalsInScope()) {
    const std::uint32_t bank = c.signalBank[s];
    if (bank == kNone) continue;
    if (!supplies[bank]) supplies[bank] = &c.design.BankSupplyGet(c.banks[bank]);
    const std::string& supply = *supplies[bank];
    if (supply.empty()) continue;
    const lib::KIoStandard* library = LibraryStandardOf(c, s);
    if (!library) continue;
    const std::string& needed = library->FactsGet().bankVoltage;
    if (needed.empty() || db::SameVoltage(needed, supply)) continue;
    ReportSignal(c, "bank.supply-mismatch", s,
                 "Signal " + c.signals[s]->NameGet() + " has the I/O standard " +
                     library->NameGet() + ", which needs a bank supply of " + needed +
                     " V, but bank " + c.banks[bank] + " is supplied at " + supply +
                     " V. Move it to a bank supplied at " + needed +
                     " V, or give it a standard for " + supply + " V." +
                     BanksText(c, needed, bank));
  }
}

// For each voltage of a conflicted bank but the first: " Banks for the V V signals: ...".
std::string OtherVoltagesText(CCheckContext& c, const std::vector<std::string>& voltages,
                              std::uint32_t bank) {
  std::string text;
  for (std::size_t i = 1; i < voltages.size(); ++i) {
    const std::vector<std::string> banks = c.Candidates().BanksFor(c, voltages[i], bank);
    if (!banks.empty()) text += " Banks for the " + voltages[i] + " V signals: " + ListText(banks) + ".";
  }
  return text;
}

// The supply voltage each of the check's I/O standards needs ("": any, or not described).
std::vector<std::string> StandardVoltages(const CCheckContext& c) {
  std::vector<std::string> voltages;
  voltages.reserve(c.standards.size());
  for (const CCheckContext::CStandard& standard : c.standards) {
    voltages.push_back(standard.library ? standard.library->FactsGet().bankVoltage : "");
  }
  return voltages;
}

// A bank whose supply the design does not give, whose signals' standards need different
// supply voltages.
void BankVoltageConflict(CCheckContext& c) {
  const std::vector<std::string> standardVoltage = StandardVoltages(c);
  std::vector<std::uint32_t> seenIn(c.standards.size(), kNone);  // the last bank using each
  for (const std::uint32_t bank : c.BanksInScope()) {
    if (!c.design.BankSupplyGet(c.banks[bank]).empty()) continue;  // bank.supply-mismatch's
    // The voltages needed, in the order the bank's signals first need them: most banks need
    // one, and only a bank that needs more is described.
    std::vector<std::string> voltages;
    for (const std::uint32_t s : c.bankSignals[bank]) {
      const std::uint32_t standard = c.signalStandard[s];
      if (standard == kNone || seenIn[standard] == bank) continue;
      seenIn[standard] = bank;
      const std::string& voltage = standardVoltage[standard];
      if (!voltage.empty() && !Contains(voltages, voltage)) voltages.push_back(voltage);
    }
    if (voltages.size() < 2) continue;
    // Standard => its signals, in the order the bank's signals first use them.
    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> groups;
    std::vector<std::uint32_t> noStandard;
    for (const std::uint32_t s : c.bankSignals[bank]) {
      const std::uint32_t standard = c.signalStandard[s];
      if (standard == kNone) {
        noStandard.push_back(s);
        continue;
      }
      auto group = std::find_if(groups.begin(), groups.end(),
                                [&](const auto& entry) { return entry.first == standard; });
      if (group == groups.end()) {
        groups.push_back({standard, {}});
        group = groups.end() - 1;
      }
      group->second.push_back(s);
    }
    std::string listing;
    for (const auto& [standard, signals] : groups) {
      const std::string& voltage = standardVoltage[standard];
      listing += (listing.empty() ? "" : "; ") + c.standards[standard].name + " (" +
                 (voltage.empty() ? std::string("any supply") : voltage + " V") +
                 "): " + SignalNames(c, signals);
    }
    if (!noStandard.empty()) listing += "; no I/O standard: " + SignalNames(c, noStandard);
    std::string voltageText;
    for (std::size_t i = 0; i < voltages.size(); ++i) {
      voltageText += (i == 0 ? "" : i + 1 == voltages.size() ? " and " : ", ") + voltages[i] + " V";
    }
    c.Report("bank.voltage-conflict", EFoundAt::eBank, bank, "", "", c.banks[bank],
             "Bank " + c.banks[bank] + " would need the supply voltages " + voltageText +
                 " at once: " + listing +
                 ". A bank has one supply: move the signals of all but one voltage to other "
                 "banks, or give them standards of one voltage." +
                 OtherVoltagesText(c, voltages, bank));
  }
}

void BankVrefPinTaken(CCheckContext& c) {
  // The first signal of each bank whose standard needs a reference voltage, found when a
  // bank's VREF pin carries a signal.
  constexpr std::uint32_t kUnknown = kNone - 1;
  std::vector<std::uint32_t> needing(c.banks.size(), kUnknown);
  const auto needingOf = [&](std::uint32_t bank) {
    if (needing[bank] != kUnknown) return needing[bank];
    needing[bank] = kNone;
    for (const std::uint32_t s : c.bankSignals[bank]) {
      const lib::KIoStandard* library = LibraryStandardOf(c, s);
      if (library && library->FactsGet().needsVref) {
        needing[bank] = s;
        break;
      }
    }
    return needing[bank];
  };
  for (const std::uint32_t pin : c.PinsInScope()) {
    const std::uint32_t bank = c.pinBank[pin];
    if (c.pinOccupant[pin] == kNone || bank == kNone || !c.pinUse[pin].vref ||
        needingOf(bank) == kNone) {
      continue;
    }
    const std::vector<std::uint32_t> occupants = c.SignalsOn(pin);
    const std::string names = SignalNames(c, occupants);
    const std::uint32_t reason = needing[bank];
    c.Report("bank.vref-pin-taken", EFoundAt::ePin, pin, names, c.PinNumberOf(pin), c.banks[bank],
             "Pin " + c.PinNumberOf(pin) + " is a VREF pin of bank " + c.banks[bank] +
                 ", which needs its reference voltage for " +
                 c.standards[c.signalStandard[reason]].name + " (signal " +
                 c.signals[reason]->NameGet() + "), but it carries " +
                 (occupants.size() == 1 ? "signal " + names + ". Move that signal"
                                        : "signals " + names + ". Move those signals") +
                 " to another pin.");
  }
}

}  // namespace

void RunBankRules(CCheckContext& c, const RuleIsOn& on) {
  if (!on("bank.supply-mismatch") && !on("bank.voltage-conflict") && !on("bank.vref-pin-taken")) {
    return;
  }
  if (on("bank.supply-mismatch")) BankSupplyMismatch(c);
  if (on("bank.voltage-conflict")) BankVoltageConflict(c);
  if (on("bank.vref-pin-taken")) BankVrefPinTaken(c);
}

}  // namespace checks
