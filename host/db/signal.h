// A signal of the design with its I/O attributes.
#pragma once

#include <string>

#include "host/db/property.h"
#include "host/db/signal_direction.h"

namespace db {

// Plain data; an empty text means no value.
class CSignal {
 public:
  CSignal(std::string name, std::string hdlName, std::string ioStandard, std::string swapGroup,
          EDir direction);

  // The signal's name, unique in the design.
  std::string NameGet() const { return name_; }
  // The name in the HDL source (for example "top/u1/clk").
  std::string HdlNameGet() const { return hdlName_; }
  // The swap group, valid while the signal lives.
  const std::string& SwapGroupGet() const { return swapGroup_; }
  // The I/O standard, as a property object of its own (a copy).
  CProperty IoStandardGet() const { return ioStandard_; }
  // The direction, kept for the host's own use; the data sources do not read it.
  EDir DirectionGet() const { return direction_; }

 private:
  std::string name_;
  std::string hdlName_;
  CProperty ioStandard_;
  std::string swapGroup_;
  EDir direction_;
};

}  // namespace db
