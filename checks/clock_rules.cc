// The built-in rule of clock inputs: a signal marked as a clock (its property CLOCK is "yes")
// on a pin that drives a global clock buffer, once the part names any such pin. A pin drives
// one when its function names one (lib::DrivesGlobalBuffer); the N leg of a differential clock
// passes on the partner of a global P pin.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks/builtin_rules.h"
#include "host/lib/pin_function.h"

namespace checks {
namespace {

constexpr const char* kClockProperty = "CLOCK";

void NotGlobal(CCheckContext& c) {
  const std::vector<bool>& global = c.GlobalClockPins();
  // The part names no global clock input: nothing to check against.
  if (c.GlobalClockPinList().empty()) return;
  std::vector<std::string> freeGlobal;  // the global clock pins no signal is on, in pin order
  for (const std::uint32_t p : c.GlobalClockPinList()) {
    if (c.pinOccupant[p] == kNone) freeGlobal.push_back(c.PinNumberOf(p));
  }
  // Whether each list of property values marks a clock, asked of the first signal with it.
  std::unordered_map<const db::CAssignedProperties*, bool> marksClock;
  for (const std::uint32_t s : c.SignalsInScope()) {
    const std::uint32_t pin = c.signalPin[s];
    if (pin == kNone || global[pin]) continue;
    const auto [clock, added] = marksClock.try_emplace(c.signalProperties[s], false);
    if (added) clock->second = c.signals[s]->AssignedPropertyGet(kClockProperty) == "yes";
    if (!clock->second) continue;
    // The N leg of a differential clock comes in through its pair, whose P pin is the input.
    const std::uint32_t partner = c.pinPartner[pin];
    if (partner != kNone && global[partner] &&
        c.pinUse[pin].polarity == lib::ePolarityN) {
      continue;
    }
    ReportSignal(c, "clock.not-global", s,
                 "Signal " + c.signals[s]->NameGet() + " is a clock (CLOCK yes) on " +
                     c.PinNumberOf(pin) +
                     ", which drives no global clock buffer. Move it to a global clock input" +
                     (freeGlobal.empty() ? std::string(" (none is free)")
                                         : " (free: " + ListText(freeGlobal) + ")") +
                     ".");
  }
}

}  // namespace

void RunClockRules(CCheckContext& c, const RuleIsOn& on) {
  if (on("clock.not-global")) NotGlobal(c);
}

}  // namespace checks
