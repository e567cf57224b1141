// A signal of the design with its I/O attributes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/db/property.h"
#include "host/db/signal_direction.h"
#include "host/lib/lib_pin.h"

namespace db {

class CDesignBuilder;
class CDesignEdit;

// The I/O property values assigned to a signal: property name => value, ordered by name, each
// name once, no empty value.
using CAssignedProperties = std::vector<std::pair<std::string, std::string>>;

// Plain data; an empty text means no value. The signal's texts are kept in its container (the
// name as its key in the signal map), its I/O standard, swap group and property values shared
// with the signals that have the same: a signal lives in its container.
class CSignal {
 public:
  friend class CDesignBuilder;
  friend class CDesignEdit;

  // `name` (its key in the signal map), `hdlName`, `ioStandard`, `swapGroup` and `properties`
  // must outlive the signal;
  // `position` is its place among the signals in the order of adding.
  CSignal(const std::string& name, std::string_view hdlName, const std::string& ioStandard,
          const std::string& swapGroup, EDir direction, std::string pin,
          const CAssignedProperties& properties, std::uint32_t position);

  // The signal's name, unique in the design.
  std::string NameGet() const { return *name_; }
  // The name in the HDL source (for example "top/u1/clk").
  std::string HdlNameGet() const { return std::string(hdlName_); }
  // The swap group, valid while the signal lives.
  const std::string& SwapGroupGet() const { return *swapGroup_; }
  // The I/O standard, as a property object of its own (a copy).
  CProperty IoStandardGet() const { return CProperty(*ioStandard_); }
  // The direction, kept for the host's own use; the data sources do not read it.
  EDir DirectionGet() const { return direction_; }
  // The number of the FPGA pin the signal is placed on; empty when it is not placed. The number
  // need not name a pin of the design: checking that is the rules' matter.
  const std::string& PinGet() const { return pin_; }
  // The property values assigned to the signal ("SLEW" => "FAST", "STRENGTH" => "12").
  const CAssignedProperties& AssignedPropertiesGet() const { return *properties_; }
  // The value assigned to `property`, valid while the signal lives; empty when none is.
  const std::string& AssignedPropertyGet(const std::string& property) const;
  // Which leg of a differential pair the signal is: P (the true side), N (the complement) or
  // neither. Given by the design, or else by the name convention (PairByName) when the
  // partner the name implies is a signal of the design.
  lib::EPinPolarity PolarityGet() const { return polarity_; }
  // The name of the pair's other leg; empty when the signal is no leg of a pair or its other
  // leg is not named. It need not name a signal of the design (a port that carries the pair
  // alone names its complement's net).
  const std::string& DiffNameGet() const { return *diffName_; }

 private:
  static const std::string kNoText;

  const std::string* name_;
  std::string_view hdlName_;
  const std::string* ioStandard_;
  const std::string* swapGroup_;
  std::string pin_;
  const CAssignedProperties* properties_;
  const std::string* diffName_ = &kNoText;  // kept by the container, or the other leg's name
  std::uint32_t position_;
  EDir direction_;
  lib::EPinPolarity polarity_ = lib::ePolarityNone;
};

}  // namespace db
