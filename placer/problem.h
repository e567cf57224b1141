// The facts an automatic pin assignment reads, taken from a design document in one walk: the
// pins that can take a signal, with their banks, pairs, VREF and input-only marks; what the
// kept placements already fix of each bank; and the units to place (a signal, or the two legs
// of a differential pair), each with what it asks of its bank and pin.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/design_file/design_document.h"

namespace placer {

inline constexpr std::uint32_t kNone = UINT32_MAX;

// A pin of the design as the assignment sees it.
struct CPinFacts {
  std::string number;
  std::uint32_t bank = kNone;  // index into CProblem::banks; kNone: in no bank
  bool free = false;           // an I/O pin that no kept signal takes
  bool inputOnly = false;
  bool vref = false;
  bool global = false;           // it drives a global clock buffer
  bool isP = false;              // the P pin of a pair whose N pin is `partner`
  std::uint32_t partner = kNone;  // the other pin of its pair
};

// What the kept placements (and the design) fix of a bank.
struct CBankFacts {
  std::string name;
  std::string supply;        // the supply voltage given or fixed so far; empty: open
  bool supplyGiven = false;  // the design gives it
  bool vrefNeeded = false;   // a kept signal's standard needs the bank's reference voltage
  bool vrefTaken = false;    // a kept signal sits on a VREF pin of the bank
};

// A bus (signals named `name[i]`) whose bits must share one bank: its bits to place are the
// units whose `bus` is its index.
struct CBus {
  std::string name;  // the name before "[i]"
  long low = -1;     // the lowest and highest index of its bits to place
  long high = -1;
  std::vector<std::uint32_t> keptBanks;  // the banks its kept bits hold, ascending (kNone: no bank)
  long bits = 0;  // its units to place
  long pins = 0;  // the pins they take (a pair: two)
  std::vector<std::string> voltages;  // the supplies they need, each once, in the units' order
};

// One thing to place: a signal, or the two legs of a differential pair placed together.
struct CUnit {
  std::vector<std::uint32_t> signals;  // the signal; for a pair, the P leg, then the N leg
  std::string standard;                // the I/O standard's name (may be empty)
  std::string voltage;                 // the bank supply it needs; empty: any
  bool needsVref = false;
  bool drives = false;      // output or inout: no input-only pin
  bool differential = false;  // on the P pin of a pair, its N pin kept for the N leg
  bool clock = false;       // marked as a clock (CLOCK yes) on a part with global clock pins
  std::string group;        // its interface: swap group, bus or name prefix
  long index = -1;          // its bit in a bus, -1 when none
  std::uint32_t bus = kNone;  // the bus whose bank it must share (CProblem::buses); kNone: none
  std::vector<std::uint32_t> refused;   // pins it must not take (a pair: its P leg)
  std::vector<std::uint32_t> refusedN;  // a pair with two legs: pins its N leg must not take
};

struct CProblem {
  std::vector<CBankFacts> banks;
  std::vector<CPinFacts> pins;
  std::vector<CUnit> units;
  std::vector<CBus> buses;
  // The legs whose other leg keeps its pin: each goes on that pin's partner (signal, pin).
  std::vector<std::pair<std::uint32_t, std::uint32_t>> partnerLegs;
  std::vector<std::string> signalNames;  // every signal of the design, in document order
};

// Reads `document`: every signal without a pin is to be placed (with `replaceAll`, every
// signal), the others keep their pins. A pin drives a global clock buffer when a part of its
// function, split at '_' and '/', is GBIN and a number (IO_GBIN3, PIO3_GBIN0/IOL_12A); a
// signal is a clock when its property CLOCK is "yes", and needs such a pin when the part has
// any. Unless `splitBuses`, the bits of a bus (`name[i]`; a differential pair by its P leg's
// name) go in one bank, that of its kept bits when it has any: each bus with bits to place and
// at least two bits in all is a CBus.
CProblem ProblemOf(const host::CDesignDocument& document, bool replaceAll, bool splitBuses);

}  // namespace placer
