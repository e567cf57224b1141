// The exact part of automatic pin assignment: a search over the supplies of the open banks
// (and whether each keeps its VREF pins free), and under each choice a check that the units
// fit, as a minimum-cost flow (Boost.Graph) from classes of units to classes of pins. Pins of
// one class (bank, input-only, VREF) are alike to every hard rule, so the flow over classes
// finds an assignment exactly when one exists under the choice; the pairs that differential
// units take are chosen by a search over counts of pair classes, and the bank of each bus held
// to one bank by a search over buses, whose units the flow then sends only to that bank.
//
//   placer::CAssignment assignment = placer::Solve(problem, {});
//   if (assignment.found) ... assignment.unitPin[u] ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "placer/problem.h"

namespace placer {

struct CSolveOptions {
  unsigned seed = 0;  // 0: banks of equal size in the order of the pin walk; else shuffled
  // The most choices of supplies and pairs tried before the search gives up.
  std::uint64_t budget = 2000000;
};

struct CAssignment {
  bool found = false;
  bool gaveUp = false;  // the budget ran out before the search was done
  // For each unit: its pin (for a differential unit, the P pin of its pair).
  std::vector<std::uint32_t> unitPin;
  // For each bank: the supply voltage chosen (or kept), empty when none is needed.
  std::vector<std::string> bankSupply;
};

// Places every unit of `problem` on free pins so that every bank has one supply, VREF pins
// stay free in banks whose standards need them, differential units sit on free pairs, outputs
// avoid input-only pins, and the units of each bus share one bank; among the choices, the largest
// banks and the lowest pins first (the preferences of docs/place.md).
CAssignment Solve(const CProblem& problem, const CSolveOptions& options);

}  // namespace placer
