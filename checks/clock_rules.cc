// The built-in rule of clock inputs: a signal marked as a clock (its property CLOCK is "yes")
// on a pin that drives a global clock buffer, once the part names any such pin. A pin drives
// one when its function names one (lib::DrivesGlobalBuffer); the N leg of a differential clock
// passes on the partner of a global P pin.
#include <cstdint>
#include <string>
#include <vector>

#include "checks/builtin_rules.h"
#include "host/lib/pin_function.h"

namespace checks {
namespace {

constexpr const char* kClockProperty = "CLOCK";

void NotGlobal(CCheckContext& c) {
  std::vector<bool> global(c.pins.size(), false);
  std::vector<std::string> freeGlobal;  // the global clock pins no signal is on, in pin order
  bool any = false;
  for (std::uint32_t p = 0; p < c.pins.size(); ++p) {
    global[p] = c.libraryPins[p] != nullptr && lib::DrivesGlobalBuffer(c.libraryPins[p]->FunctionGet());
    any = any || global[p];
    if (global[p] && c.pinOccupant[p] == kNone) freeGlobal.push_back(c.PinNumberOf(p));
  }
  if (!any) return;  // the part names no global clock input: nothing to check against
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const std::uint32_t pin = c.signalPin[s];
    if (pin == kNone || global[pin] || c.signals[s]->AssignedPropertyGet(kClockProperty) != "yes") {
      continue;
    }
    // The N leg of a differential clock comes in through its pair, whose P pin is the input.
    const std::uint32_t partner = c.pinPartner[pin];
    if (partner != kNone && global[partner] &&
        c.libraryPins[pin]->PolarityGet() == lib::ePolarityN) {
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
