// A pin of a part as the part library describes it.
#pragma once

#include <string>

namespace lib {

// Plain data; every getter gives a reference valid while the pin is held, an empty text
// meaning no value.
class KPin {
 public:
  KPin(std::string id, std::string function, std::string bank, std::string diffName,
       std::string vrefGroup);

  // The pin's id, unique among the pins of its part (for example "A1").
  const std::string& IdGet() const { return id_; }
  // The pin's function, for example "IO_L1P".
  const std::string& FunctionGet() const { return function_; }
  // The I/O bank, for example "34".
  const std::string& BankGet() const { return bank_; }
  // The id of the differential partner pin.
  const std::string& DiffNameGet() const { return diffName_; }
  // The VREF group.
  const std::string& VrefgroupGet() const { return vrefGroup_; }

 private:
  std::string id_;
  std::string function_;
  std::string bank_;
  std::string diffName_;
  std::string vrefGroup_;
};

}  // namespace lib
