// The swap groups of a design's pins, looked up by pin number.
#pragma once

#include <string>
#include <unordered_map>

namespace db {

class CDesignBuilder;

// A base of the design database. `PinSwapGroupGet` is virtual so that a test can stand in for it.
class CSwapGroups {
 public:
  CSwapGroups();

  // The swap group of the pin numbered `pinNumber`: a reference valid while the database
  // lives, to an empty text when the pin has none or no such pin exists.
  virtual const std::string& PinSwapGroupGet(const std::string& pinNumber) const;

  virtual ~CSwapGroups();

 private:
  friend class CDesignBuilder;
  std::unordered_map<std::string, std::string> groups_;  // only pins that were given one
};

}  // namespace db
