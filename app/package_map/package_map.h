// What the package drawing shows: every pin of the design with its bank, kind, differential
// partner, the signals placed on it and its row of the pin table, the banks with their legend
// colours, and the check violations, over the package's layout.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/package_map/package_layout.h"
#include "host/db/fpga_database.h"
#include "host/lib/lib_pin.h"

namespace app {

// A check violation as the drawing lists it. It rings the pin it names, or when it names none
// the pins that the signals it names are placed on.
struct CMapViolation {
  std::string rule;
  std::string severity;
  std::string signal;  // empty, a signal or several, separated by ", "
  std::string pin;
  std::string message;
};

inline constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

struct CMapPin {
  std::string number;
  std::string name;
  std::string bank;
  lib::EPinKind kind = lib::ePinIo;
  std::size_t bankIndex = kNoIndex;  // into CPackageMap::banks; kNoIndex: outside any bank
  std::size_t partner = kNoIndex;    // the differential partner's index in CPackageMap::pins
  std::vector<std::string> signals;  // the placed signals' names, in name order
  // The pin's rows of the pin table as "Header: value" lines: the pin's columns, then each
  // placed signal's non-empty columns.
  std::string details;
  bool violated = false;  // a violation names this pin or a signal on it
};

struct CMapBank {
  std::string name;    // empty for the pins outside any bank
  std::string colour;  // "#rrggbb"
  std::string supply;  // the bank's supply voltage as the design gives it; empty: unknown
};

struct CPackageMap {
  std::string title;            // what the drawing is of, e.g. the design file's name
  std::vector<CMapPin> pins;    // in design order
  std::vector<CMapBank> banks;  // in natural name order, "no bank" last when any pin has none
  std::vector<CMapViolation> violations;  // as given
  CPackageLayout layout;                  // one cell per pin, in the same order
};

// The fill colour of the bank at `index` of the legend: hues a golden angle apart, so that
// neighbouring entries differ and no two of the first few hundred are alike.
std::string BankColour(std::size_t index);

// The drawing's content for `design` with the check violations `violations`, headed `title`.
CPackageMap PackageMapGet(const db::CFpgaDatabase& design, std::vector<CMapViolation> violations,
                          std::string title);

}  // namespace app
