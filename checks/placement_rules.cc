// The built-in rules of placements: a signal not placed, placed on a pin the design does not
// have, on a pin another signal takes, or on a reserved pin.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "checks/builtin_rules.h"

namespace checks {
namespace {

// " (bank B)" for a pin in a bank, "" otherwise.
std::string InBank(const CCheckContext& c, std::uint32_t pin) {
  const std::string bank = c.BankOf(pin);
  return bank.empty() ? "" : " (bank " + bank + ")";
}

void Unplaced(CCheckContext& c) {
  for (const std::uint32_t s : c.SignalsInScope()) {
    // A signal on a pin is placed; of the others, those that name no pin.
    if (c.signalPin[s] != kNone || !c.signals[s]->PinGet().empty()) continue;
    ReportSignal(c, "placement.unplaced", s,
                 "Signal " + c.signals[s]->NameGet() +
                     " is not placed on a pin. Place it on a free I/O pin of a bank that suits "
                     "its I/O standard." +
                     SuitablePinsText(c, s));
  }
}

void UnknownPin(CCheckContext& c) {
  const CSourceAnswer& numbers = c.Answer("get_pins_numbers");
  if (!numbers.ok)
    return c.ReportFailedSource("placement.unknown-pin", "get_pins_numbers", numbers);
  // A placement the design's pin index finds is among the pin numbers; the data source's
  // sorted answer decides on the others.
  std::vector<std::uint32_t> unknown;
  std::vector<std::string> placements;
  for (const std::uint32_t s : c.SignalsInScope()) {
    if (c.signalPin[s] != kNone) continue;
    const std::string& placed = c.signals[s]->PinGet();
    if (placed.empty() ||
        std::binary_search(numbers.values.begin(), numbers.values.end(), placed)) {
      continue;
    }
    unknown.push_back(s);
    placements.push_back(placed);
  }
  const std::vector<std::vector<std::string>> nearest = c.NearestPins(placements);
  for (std::size_t i = 0; i < unknown.size(); ++i) {
    const std::uint32_t s = unknown[i];
    ReportSignal(c, "placement.unknown-pin", s,
                 "Signal " + c.signals[s]->NameGet() + " is placed on " + Quoted(placements[i]) +
                     ", which is not a pin of the design. Place it on an existing pin." +
                     DidYouMean(nearest[i]) + SuitablePinsText(c, s));
  }
}

void SharedPin(CCheckContext& c) {
  const auto report = [&](std::uint32_t pin, const std::vector<std::uint32_t>& signals) {
    c.Report("placement.shared-pin", EFoundAt::ePin, pin, SignalNames(c, signals),
             c.PinNumberOf(pin), c.BankOf(pin),
             "Pin " + c.PinNumberOf(pin) + InBank(c, pin) + " carries " +
                 std::to_string(signals.size()) + " signals: " + SignalNames(c, signals) +
                 ". Give each signal a pin of its own.");
  };
  if (c.scope.all) {
    for (const auto& [pin, signals] : c.sharedPins) report(pin, signals);
    return;
  }
  for (const std::uint32_t pin : c.scope.pins) {
    const auto shared = c.sharedPins.find(pin);
    if (shared != c.sharedPins.end()) report(pin, shared->second);
  }
}

void ReservedPin(CCheckContext& c) {
  static const char* const kKinds[] = {"an I/O", "a power", "a ground", "a configuration"};
  for (const std::uint32_t s : c.SignalsInScope()) {
    const std::uint32_t pin = c.signalPin[s];
    if (pin == kNone || c.signalPinUse[s].kind == lib::ePinIo) continue;
    ReportSignal(c, "placement.reserved-pin", s,
                 "Signal " + c.signals[s]->NameGet() + " is placed on " + c.PinNumberOf(pin) +
                     ", " + kKinds[c.libraryPins[pin]->KindGet()] + " pin (" +
                     c.libraryPins[pin]->FunctionGet() +
                     ") that no signal may take. Move it to an I/O pin.");
  }
}

}  // namespace

void RunPlacementRules(CCheckContext& c, const RuleIsOn& on) {
  if (on("placement.reserved-pin")) ReservedPin(c);
  if (on("placement.shared-pin")) SharedPin(c);
  if (on("placement.unknown-pin")) UnknownPin(c);
  if (on("placement.unplaced")) Unplaced(c);
}

}  // namespace checks
