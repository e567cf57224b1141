// The built-in rule of clock inputs: a signal marked as a clock (its property CLOCK is "yes")
// on a pin that drives a global clock buffer, once the part names any such pin. A pin drives
// one when a part of its function, split at '_' and '/', is GBIN and a number (IO_GBIN3,
// PIO3_GBIN0/IOL_12A): the iCE40 spelling, which a template of another family may use too.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/builtin_rules.h"

namespace checks {
namespace {

constexpr const char* kClockProperty = "CLOCK";

// Whether `function` names a global clock input: a part GBIN<digits>.
bool DrivesGlobalBuffer(std::string_view function) {
  std::size_t begin = 0;
  while (begin <= function.size()) {
    std::size_t end = function.find_first_of("_/", begin);
    if (end == std::string_view::npos) end = function.size();
    const std::string_view part = function.substr(begin, end - begin);
    if (part.size() > 4 && part.substr(0, 4) == "GBIN" &&
        part.find_first_not_of("0123456789", 4) == std::string_view::npos) {
      return true;
    }
    begin = end + 1;
  }
  return false;
}

void NotGlobal(CCheckContext& c) {
  std::vector<bool> global(c.pins.size(), false);
  std::vector<std::string> freeGlobal;  // the global clock pins no signal is on, in pin order
  bool any = false;
  for (std::uint32_t p = 0; p < c.pins.size(); ++p) {
    global[p] = c.libraryPins[p] != nullptr && DrivesGlobalBuffer(c.libraryPins[p]->FunctionGet());
    any = any || global[p];
    if (global[p] && c.pinOccupant[p] == kNone) freeGlobal.push_back(c.PinNumberOf(p));
  }
  if (!any) return;  // the part names no global clock input: nothing to check against
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const std::uint32_t pin = c.signalPin[s];
    if (pin == kNone || global[pin] || c.signals[s]->AssignedPropertyGet(kClockProperty) != "yes") {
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
