/*
 * Finds a pin's swap group by number; a miss refers to a static empty text, which outlasts the
 * call.
 */
#include "host/db/swap_groups.h"

namespace db {

CSwapGroups::CSwapGroups() = default;
CSwapGroups::~CSwapGroups() = default;

const std::string& CSwapGroups::PinSwapGroupGet(const std::string& pinNumber) const {
  static const std::string kNone;
  auto it = groups_.find(pinNumber);
  return it == groups_.end() ? kNone : it->second;
}

}  // namespace db
