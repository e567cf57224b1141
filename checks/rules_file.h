// The rules file: attribute rules of the rule editor's general form and severities of rules by
// id, in JSON (docs/rules-file.md), added to a rule manager.
//
//   {"rules": [{"id": "board.leds", "signals": "led*", "attribute": "ioStandard",
//               "equals": "LVCMOS33", "severity": "warning", "message": "LEDs run at 3.3 V"}],
//    "severities": {"placement.unplaced": "warning", "property.unknown": "off"}}
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "checks/rule_manager.h"
#include "host/rdp/data_provider.h"

namespace checks {

// A rules file that cannot be read or does not follow the format. what() is one line: the
// file's name, the place ("LINE:COLUMN" for a syntax error, else the JSON pointer of the
// member) and the fault, with the nearest known names where a name is unknown:
//   rules.json: /rules/2/oneOf/source: unknown data source "get_pin_banks". Did you mean
//   get_pins_banks?
class CRulesFileError : public std::runtime_error {
 public:
  CRulesFileError(const std::string& message, std::string fileName, bool tooLarge = false)
      : std::runtime_error(message), fileName_(std::move(fileName)), tooLarge_(tooLarge) {}
  // The name of the rules file, as given.
  const std::string& FileNameGet() const { return fileName_; }
  // Whether the file is refused for its size alone.
  bool TooLargeGet() const { return tooLarge_; }

 private:
  std::string fileName_;
  bool tooLarge_;
};

// Adds the rules of `text`, the content of the file `fileName` (for messages), to `manager`,
// and sets the severities it names once every rule is in. The data-source names a rule may
// call are those of `provider`. The text is read as a stream of JSON events, each rule taken
// alone, never as a tree of the whole file. Throws CRulesFileError for any fault; the manager
// may then hold the rules before the fault.
void LoadRulesText(std::string_view text, const std::string& fileName, CRuleManager& manager,
                   const rdp::CDataProvider& provider);

// Reads the file at `path` as a stream, at most `maxSize` bytes, and loads it as LoadRulesText
// does; a file that cannot be read gives a CRulesFileError with the system's error text, a longer one
// "PATH: the file is larger than 1 GiB, the limit for an input file" as soon as the limit is
// passed (TooLargeGet() true).
void LoadRulesFile(const std::string& path, CRuleManager& manager,
                   const rdp::CDataProvider& provider, std::uint64_t maxSize);

// The content of the rules file at `path`, at most `maxSize` bytes, for a caller that loads it
// more than once with LoadRulesText; a file that cannot be read or is too large gives the
// CRulesFileError that LoadRulesFile gives.
std::string RulesFileTextGet(const std::string& path, std::uint64_t maxSize);

}  // namespace checks
