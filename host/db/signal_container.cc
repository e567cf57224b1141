#include "host/db/signal_container.h"

#include <cstring>

namespace db {

CSignalContainer::CSignalContainer() = default;
CSignalContainer::~CSignalContainer() = default;

const CSignalMap& CSignalContainer::SignalMapGet() const { return map_; }

std::string_view CSignalContainer::Keep(std::string_view text) {
  if (text.empty()) return {};
  char* copy = static_cast<char*>(arena_.allocate(text.size(), 1));
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

}  // namespace db
