#include "host/lib/lib_pin.h"

#include <utility>

namespace lib {

KPin::KPin(std::string id, std::string function, std::string bank, std::string diffName,
           std::string vrefGroup, KPinUse use)
    : id_(std::move(id)),
      function_(std::move(function)),
      bank_(std::move(bank)),
      diffName_(std::move(diffName)),
      vrefGroup_(std::move(vrefGroup)),
      use_(use) {}

}  // namespace lib
