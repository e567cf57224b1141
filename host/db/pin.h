// A pin of the design as the pin walk gives it: a number and a name.
#pragma once

#include <string>

namespace db {

class CDesignBuilder;

// The element type of the pin walk (`CFPGAPinContainer::PinBegin`). The getters are virtual,
// in this slot order, and give references valid while the pin is held.
class CPin {
 public:
  CPin(std::string number, std::string name);
  CPin(const CPin&) = default;
  CPin(CPin&&) noexcept = default;
  CPin& operator=(const CPin&) = default;
  CPin& operator=(CPin&&) noexcept = default;

  // The pin's number, unique in the design (for example "A1").
  virtual const std::string& PinNumberGet() const;
  // The pin's name (for example "IO_L1P_34").
  virtual const std::string& PinNameGet() const;

  virtual ~CPin();

 private:
  std::string number_;
  std::string name_;
};

}  // namespace db
