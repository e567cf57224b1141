/*
 * Moves a pin's own texts in and keeps only the addresses of the shared bank and VREF group texts.
 */
#include "host/lib/lib_pin.h"

#include <utility>

namespace lib {

KPin::KPin(std::string id, std::string function, const std::string& bank, std::string diffName,
           const std::string& vrefGroup, KPinUse use)
    : id_(std::move(id)),
      function_(std::move(function)),
      bank_(&bank),
      diffName_(std::move(diffName)),
      vrefGroup_(&vrefGroup),
      use_(use) {}

}  // namespace lib
