// The built-in rules of signal directions: no output on an input-only pin, and a direction the
// signal's I/O standard allows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "checks/builtin_rules.h"
#include "host/db/signal_direction.h"

namespace checks {
namespace {

const std::string& DirectionText(db::EDir direction) {
  return db::s_sigdirconvsmall.TextGet(direction);
}

// Treats any direction other than eDirIn as driving the pin, so not just plain outputs are
// reported. An unplaced signal is skipped here, since the message needs a pin to name.
void InputOnlyPin(CCheckContext& c) {
  for (const std::uint32_t s : c.SignalsInScope()) {
    const std::uint32_t pin = c.signalPin[s];
    if (pin == kNone || !c.signalPinUse[s].inputOnly || c.signalDirection[s] == db::eDirIn) {
      continue;
    }
    ReportSignal(c, "direction.input-only-pin", s,
                 "Signal " + c.signals[s]->NameGet() + " (" + DirectionText(c.signalDirection[s]) +
                     ") is on " + c.PinNumberOf(pin) +
                     ", an input-only pin. Move it to a pin that can drive, or make it an "
                     "input.");
  }
}

// Skips signals for which LibraryStandardOf gives null, as there are no facts to check them
// against. A non-null answer has to mean that signalStandard[s] is a real index, because it
// selects the row of the table below.
void DirectionStandard(CCheckContext& c) {
  // Whether each standard allows each direction, asked of the library once.
  enum EAllows : std::uint8_t { eNotAsked, eAllows, eRefuses };
  // One row for each standard and one column for each direction. The direction itself is the
  // column index, so a db::EDir value above 2 would run past the row and needs a wider array.
  std::vector<std::array<EAllows, 3>> allows(c.standards.size(), {eNotAsked, eNotAsked, eNotAsked});
  for (const std::uint32_t s : c.SignalsInScope()) {
    const lib::KIoStandard* library = LibraryStandardOf(c, s);
    if (!library) continue;
    const db::EDir dir = c.signalDirection[s];
    // Held by reference so that the answer lands in the table: of 200 inputs sharing one standard,
    // the first asks the library and the other 199 read its verdict.
    EAllows& verdict = allows[c.signalStandard[s]][dir];
    if (verdict == eNotAsked) {
      verdict = library->AllowsDirectionGet(DirectionText(dir)) ? eAllows : eRefuses;
    }
    if (verdict == eAllows) continue;
    const std::string& direction = DirectionText(dir);
    ReportSignal(c, "direction.standard", s,
                 "Signal " + c.signals[s]->NameGet() + " is " + direction +
                     ", but its I/O standard " + library->NameGet() + " allows only " +
                     ListText(library->FactsGet().directions) + ". Choose a standard that allows " +
                     direction + " or change the signal's direction.");
  }
}

}  // namespace

void RunDirectionRules(CCheckContext& c, const RuleIsOn& on) {
  if (on("direction.input-only-pin")) InputOnlyPin(c);
  if (on("direction.standard")) DirectionStandard(c);
}

}  // namespace checks
