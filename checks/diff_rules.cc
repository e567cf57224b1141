// The built-in rules of differential pairs: a differential signal on the P pin of a pair, the
// pair's N pin kept for its other leg, and the two legs of a pair of signals each on the pin of
// its own polarity.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "checks/builtin_rules.h"

namespace checks {
namespace {

void Differential(CCheckContext& c, bool wrongPin, bool partnerTaken) {
  for (const std::uint32_t s : c.SignalsInScope()) {
    const std::uint32_t pin = c.signalPin[s];
    const lib::KIoStandard* library = LibraryStandardOf(c, s);
    if (pin == kNone || !library || !library->FactsGet().differential) continue;
    const std::string& standard = library->NameGet();
    const std::uint32_t partner = c.pinPartner[pin];
    const lib::EPinPolarity polarity = c.signalPinUse[s].polarity;
    if (partner == kNone || polarity == lib::ePolarityNone) {
      if (wrongPin) {
        ReportSignal(c, "diff.wrong-pin", s,
                     "Signal " + c.signals[s]->NameGet() + " of the differential standard " +
                         standard + " is on " + c.PinNumberOf(pin) +
                         ", a pin without a differential partner. Move it to the P pin of a "
                         "pair." +
                         SuitablePinsText(c, s));
      }
      continue;
    }
    const std::uint32_t other = c.pinOccupant[partner];
    const bool otherIsLeg = other != kNone && c.signalStandard[other] == c.signalStandard[s];
    if (polarity == lib::ePolarityN) {
      // The N leg of a pair whose P pin carries the other leg is right where it belongs.
      if (wrongPin && !otherIsLeg) {
        ReportSignal(c, "diff.wrong-pin", s,
                     "Signal " + c.signals[s]->NameGet() + " of the differential standard " +
                         standard + " is on " + c.PinNumberOf(pin) +
                         ", the N pin of its pair. Place it "
                         "on the P pin " +
                         c.PinNumberOf(partner) + "." + SuitablePinsText(c, s));
      }
    } else if (partnerTaken && other != kNone && !otherIsLeg) {
      const std::uint32_t otherStandard = c.signalStandard[other];
      ReportSignal(c, "diff.partner-taken", s,
                   "Signal " + c.signals[s]->NameGet() + " of the differential standard " +
                       standard + " is on " + c.PinNumberOf(pin) + ", but the N pin " +
                       c.PinNumberOf(partner) + " of its pair carries the unrelated signal " +
                       c.signals[other]->NameGet() + " (" +
                       (otherStandard == kNone ? std::string("no I/O standard")
                                               : c.standards[otherStandard].name) +
                       "). Move " + c.signals[other]->NameGet() + " to another pin.");
    }
  }
}

const char* PolarityText(lib::EPinPolarity polarity) {
  return polarity == lib::ePolarityP ? "P" : "N";
}

// Whether signal `s`, a leg of a pair, is placed on a pin of the other polarity.
bool OnOtherPolarity(const CCheckContext& c, std::uint32_t s) {
  const lib::EPinPolarity pin = c.signalPinUse[s].polarity;
  return c.signalPin[s] != kNone && pin != lib::ePolarityNone && pin != c.signalPolarity[s];
}

bool IsDifferential(const CCheckContext& c, std::uint32_t s) {
  const lib::KIoStandard* library = LibraryStandardOf(c, s);
  return library && library->FactsGet().differential;
}

// A pair of placed signals, a P and an N leg of a differential standard, of which a leg sits
// on a pin of the other polarity: reported once, at the P leg.
void PolaritySwapped(CCheckContext& c) {
  std::vector<std::uint32_t> legs;  // the placed P legs
  for (const std::uint32_t s : c.SignalsInScope()) {
    if (c.signalPolarity[s] == lib::ePolarityP && c.signalPin[s] != kNone) legs.push_back(s);
  }
  constexpr std::size_t kAhead = 8;  // how many legs ahead their signals are fetched
  for (std::size_t i = 0; i < legs.size(); ++i) {
    if (i + kAhead < legs.size()) __builtin_prefetch(c.signals[legs[i + kAhead]]);
    const std::uint32_t s = legs[i];
    const db::CSignal& leg = *c.signals[s];
    const std::uint32_t t = c.SignalNamed(leg.DiffNameGet(), s);
    if (t == kNone || c.signalPin[t] == kNone || c.signalPolarity[t] != lib::ePolarityN ||
        (!IsDifferential(c, s) && !IsDifferential(c, t))) {
      continue;
    }
    const bool sWrong = OnOtherPolarity(c, s);
    const bool tWrong = OnOtherPolarity(c, t);
    if (!sWrong && !tWrong) continue;
    const std::string& p = leg.NameGet();
    const std::string& n = c.signals[t]->NameGet();
    const std::string sPin = c.PinNumberOf(c.signalPin[s]);
    const std::string tPin = c.PinNumberOf(c.signalPin[t]);
    std::string message =
        "The differential pair " + p + " (P) and " + n + " (N) has its " + "polarity swapped: ";
    if (sWrong && tWrong) {
      message += p + " is on " + sPin + ", an N pin, and " + n + " on " + tPin + ", a P pin. " +
                 (c.pinPartner[c.signalPin[s]] == c.signalPin[t]
                      ? "Swap their pins."
                      : "Place " + p + " on a P pin and " + n + " on the N pin of the same pair.");
    } else {
      const std::string& wrong = sWrong ? p : n;
      const std::uint32_t wrongSignal = sWrong ? s : t;
      message += wrong + " is on " + (sWrong ? sPin : tPin) + ", a " +
                 PolarityText(c.signalPinUse[wrongSignal].polarity) + " pin. Place the " +
                 PolarityText(c.signals[wrongSignal]->PolarityGet()) + " leg on a " +
                 PolarityText(c.signals[wrongSignal]->PolarityGet()) + " pin.";
    }
    // No one pin: the drawing rings the pins of both named signals.
    c.Report("diff.polarity-swapped", EFoundAt::eSignal, s, p + ", " + n, "",
             c.BankOf(c.signalPin[s]), std::move(message));
  }
}

}  // namespace

void RunDiffRules(CCheckContext& c, const RuleIsOn& on) {
  if (on("diff.polarity-swapped")) PolaritySwapped(c);
  if (on("diff.wrong-pin") || on("diff.partner-taken")) {
    Differential(c, on("diff.wrong-pin"), on("diff.partner-taken"));
  }
}

}  // namespace checks
