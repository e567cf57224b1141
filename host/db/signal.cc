#include "host/db/signal.h"

#include <algorithm>
#include <utility>

namespace db {

CSignal::CSignal(std::string_view name, std::string_view hdlName, std::string_view ioStandard,
                 std::string swapGroup, EDir direction, std::string pin,
                 const CAssignedProperties& properties)
    : name_(name),
      hdlName_(hdlName),
      ioStandard_(ioStandard),
      swapGroup_(std::move(swapGroup)),
      direction_(direction),
      pin_(std::move(pin)),
      properties_(&properties) {}

const std::string& CSignal::AssignedPropertyGet(const std::string& property) const {
  static const std::string kNone;
  auto it = std::lower_bound(properties_->begin(), properties_->end(), property,
                             [](const std::pair<std::string, std::string>& entry,
                                const std::string& name) { return entry.first < name; });
  return it != properties_->end() && it->first == property ? it->second : kNone;
}

}  // namespace db
