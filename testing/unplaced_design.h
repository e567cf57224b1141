// Made-up designs whose signals are all still to be placed, for the tests and benchmarks of
// automatic pin assignment: a part of equal banks (differential pairs first, then one VREF pin
// and one input-only pin, the rest plain I/O pins), and signals in buses of eight of three
// supplies (3.3, 2.5 and 1.8 V) with a number of differential input pairs (LVDS_25, 2.5 V).
#pragma once

#include <cstddef>

#include "host/design_file/design_document.h"

namespace host {

struct CUnplacedDesignSize {
  std::size_t banks = 20;
  std::size_t pinsPerBank = 125;
  std::size_t pairsPerBank = 8;  // differential pairs a bank
  std::size_t signals = 2000;    // counting each leg of a pair
  std::size_t diffPairs = 50;
};

// The design of `size`; the same size and seed always give the same design.
CDesignDocument UnplacedDesign(const CUnplacedDesignSize& size, unsigned seed);

}  // namespace host
