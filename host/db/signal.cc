#include "host/db/signal.h"

#include <algorithm>
#include <utility>

namespace db {

const std::string CSignal::kNoText;

CSignal::CSignal(const std::string& name, std::string_view hdlName, const std::string& ioStandard,
                 const std::string& swapGroup, EDir direction, std::string pin,
                 const CAssignedProperties& properties, std::uint32_t position)
    : name_(&name),
      hdlName_(hdlName),
      ioStandard_(&ioStandard),
      swapGroup_(&swapGroup),
      pin_(std::move(pin)),
      properties_(&properties),
      position_(position),
      direction_(direction) {}

const std::string& CSignal::AssignedPropertyGet(const std::string& property) const {
  // A signal most often carries a few properties: a walk over them that tests the names'
  // lengths first costs less than a search of the sorted list, which compares texts at every
  // step. Both find the first entry of that name.
  constexpr std::size_t kMostWalked = 8;
  if (properties_->size() <= kMostWalked) {
    for (const auto& [name, value] : *properties_) {
      if (name.size() == property.size() && name == property) return value;
    }
    return kNoText;
  }
  auto it = std::lower_bound(properties_->begin(), properties_->end(), property,
                             [](const std::pair<std::string, std::string>& entry,
                                const std::string& name) { return entry.first < name; });
  return it != properties_->end() && it->first == property ? it->second : kNoText;
}

}  // namespace db
