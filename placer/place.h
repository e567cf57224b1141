// Automatic pin assignment of a design document: every signal without a pin (or, on request,
// every signal) is given one so that the design meets the hard rules of banks, pairs, pins and
// buses (the bits of a bus in one bank, unless splitBuses), with the preferences of
// docs/place.md; when no assignment exists, the reasons say why in terms the user can act on.
//
//   placer::CPlaceOutcome outcome = placer::PlaceSignals(document, {});
//   if (outcome.placed) placer::ApplyPlacements(outcome, &document);
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/design_file/design_document.h"

namespace placer {

struct CPlaceOptions {
  bool replaceAll = false;  // place every signal anew, not only those without a pin
  unsigned seed = 0;        // breaks ties between banks of one size (0: the pin walk's order)
  // Lets the bits of a bus (`name[i]`) spread over banks; else they share one.
  bool splitBuses = false;
  // How the caller's users ask for splitBuses, named by the reason a bus too large for any bank
  // gives ("... (allowed to split? --split-buses)").
  std::string splitBusesOption = "--split-buses";
  // (signal, pin) pairs the search must not use; names the design does not have are ignored.
  std::vector<std::pair<std::string, std::string>> refused;
};

// A signal given a pin.
struct CPlacement {
  std::string signal;
  std::string pin;
  std::string bank;  // empty: the pin is in no bank
};

struct CPlaceOutcome {
  bool placed = false;  // every signal to place has a pin
  // The placements made, in the design's signal order.
  std::vector<CPlacement> placements;
  // The supplies chosen for the banks that had none (neither given by the design nor fixed by
  // kept signals) and now carry a signal that needs one: bank => voltage, in bank order.
  std::vector<std::pair<std::string, std::string>> supplies;
  // When not placed: why, one sentence each, most telling first.
  std::vector<std::string> reasons;
  // When not placed: the signals that could not be placed, in the design's order.
  std::vector<std::string> unplaced;
};

// Finds pins for the signals of `document` to place. Only reads `document`.
CPlaceOutcome PlaceSignals(const host::CDesignDocument& document, const CPlaceOptions& options);

// A rule outside the placer's own (a rules file's) that refuses a placed design: its id, the
// signal and pin it looks at (either may be empty) and its message.
struct CRefusal {
  std::string rule;
  std::string signal;
  std::string pin;
  std::string message;
};

// Judges the design that `outcome` would give: the refusals of the rules the search does not
// know, empty when it passes them.
using PlacementJudge = std::function<std::vector<CRefusal>(const CPlaceOutcome& outcome)>;

// Places as PlaceSignals does, then has `judge` look at the result; while it refuses signals
// the search placed, forbids each refused (signal, pin) pair, and the pins a rule refused to
// every signal that rule refused, and solves again, at most `rounds` times in all. Not placed,
// with a reason naming the rule, when a refusal concerns a signal the search did not place,
// when the pins left allow no assignment, or when the rounds run out.
CPlaceOutcome PlaceSignalsJudged(const host::CDesignDocument& document,
                                 const CPlaceOptions& options, const PlacementJudge& judge,
                                 unsigned rounds = 16);

// Writes the placements of `outcome` into `document`'s signals (with replaceAll, after clearing
// every signal's pin) and its supplies into the design's bank supplies.
void ApplyPlacements(const CPlaceOutcome& outcome, const CPlaceOptions& options,
                     host::CDesignDocument* document);

}  // namespace placer
