// An FPGA pin of the design: a pin bound to its pin in the part library.
#pragma once

#include <string>

#include "host/db/pin.h"
#include "host/lib/lib_pin.h"

namespace db {

class CFPGAPin : public CPin {
 public:
  // `libPin` must outlive the pin; the part library manager of the same database owns it.
  CFPGAPin(std::string number, std::string name, const lib::KPin& libPin);

  // The library pin this pin is placed on.
  const lib::KPin& GetLibPin() const { return *libPin_; }

 private:
  const lib::KPin* libPin_;
};

}  // namespace db
