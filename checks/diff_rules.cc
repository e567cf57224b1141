// The built-in rules of differential pairs: a differential signal on the P pin of a pair, and
// the pair's N pin kept for its other leg.
#include <cstdint>
#include <string>

#include "checks/builtin_rules.h"

namespace checks {
namespace {

void Differential(CCheckContext& c, bool wrongPin, bool partnerTaken) {
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const std::uint32_t pin = c.signalPin[s];
    const lib::KIoStandard* library = LibraryStandardOf(c, s);
    if (pin == kNone || !library || !library->FactsGet().differential) continue;
    const std::string& name = c.signals[s]->NameGet();
    const std::string& standard = library->NameGet();
    const std::uint32_t partner = c.pinPartner[pin];
    const lib::EPinPolarity polarity = c.signalPinUse[s].polarity;
    if (partner == kNone || polarity == lib::ePolarityNone) {
      if (wrongPin) {
        ReportSignal(c, "diff.wrong-pin", s,
                     "Signal " + name + " of the differential standard " + standard + " is on " +
                         c.PinNumberOf(pin) +
                         ", a pin without a differential partner. Move it to the P pin of a "
                         "pair.");
      }
      continue;
    }
    const std::uint32_t other = c.pinOccupant[partner];
    const bool otherIsLeg = other != kNone && c.signalStandard[other] == c.signalStandard[s];
    if (polarity == lib::ePolarityN) {
      // The N leg of a pair whose P pin carries the other leg is right where it belongs.
      if (wrongPin && !otherIsLeg) {
        ReportSignal(c, "diff.wrong-pin", s,
                     "Signal " + name + " of the differential standard " + standard + " is on " +
                         c.PinNumberOf(pin) +
                         ", the N pin of its pair. Place it "
                         "on the P pin " +
                         c.PinNumberOf(partner) + ".");
      }
    } else if (partnerTaken && other != kNone && !otherIsLeg) {
      const std::uint32_t otherStandard = c.signalStandard[other];
      ReportSignal(c, "diff.partner-taken", s,
                   "Signal " + name + " of the differential standard " + standard + " is on " +
                       c.PinNumberOf(pin) + ", but the N pin " + c.PinNumberOf(partner) +
                       " of its pair carries the unrelated signal " + c.signals[other]->NameGet() +
                       " (" +
                       (otherStandard == kNone ? std::string("no I/O standard")
                                               : c.standards[otherStandard].name) +
                       "). Move " + c.signals[other]->NameGet() + " to another pin.");
    }
  }
}

}  // namespace

void RunDiffRules(CCheckContext& c, const RuleIsOn& on) {
  if (on("diff.wrong-pin") || on("diff.partner-taken")) {
    Differential(c, on("diff.wrong-pin"), on("diff.partner-taken"));
  }
}

}  // namespace checks
