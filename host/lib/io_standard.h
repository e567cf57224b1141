// One I/O standard of a part as the part library describes it: the values it allows for the
// I/O properties, and what it asks of the bank and the pin a signal of it is placed on.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace db {
class CDesignBuilder;
}

namespace lib {

// Property name => the values allowed for it, in the order given, duplicates and empty texts
// kept; a property listed once.
using KPropertyValues = std::vector<std::pair<std::string, std::vector<std::string>>>;

// What an I/O standard asks of its bank and pin; a default value asks nothing (no bank supply
// voltage, no reference voltage, single-ended, every direction).
struct KIoStandardFacts {
  // The bank supply voltage (VCCO) the standard needs, as the library writes it ("3.3",
  // "1.5"); empty when it does not care. Two standards of one bank must agree on it.
  std::string bankVoltage;
  // Whether it compares its inputs against a reference voltage brought in on the VREF pins.
  bool needsVref = false;
  // Whether a signal of it is carried by the two pins of a differential pair.
  bool differential = false;
  // The signal directions it allows, as the database's direction texts ("in", "out",
  // "inout"); empty when it allows all.
  std::vector<std::string> directions;
};

// Plain data, filled by db::CDesignBuilder; references stay valid while the manager lives.
class KIoStandard {
 public:
  explicit KIoStandard(std::string name) : name_(std::move(name)) {}

  // The standard's name, for example "LVCMOS33".
  const std::string& NameGet() const { return name_; }
  // The values this standard allows for `property`, in the order given, duplicates and empty
  // texts kept; empty when it lists none.
  std::vector<std::string> PropertyValuesGet(const std::string& property) const;
  // Every property this standard lists values for, with its values.
  const KPropertyValues& PropertiesGet() const { return properties_; }
  // What the standard asks of its bank and pin.
  const KIoStandardFacts& FactsGet() const { return facts_; }
  // Whether the library said anything of the facts (a version 1 library never does).
  bool DescribedGet() const { return described_; }
  // Whether a signal of this standard may have `direction` (a direction text).
  bool AllowsDirectionGet(const std::string& direction) const;

 private:
  friend class db::CDesignBuilder;
  std::string name_;
  KPropertyValues properties_;
  KIoStandardFacts facts_;
  bool described_ = false;
};

}  // namespace lib
