#include "host/db/signal_container.h"

namespace db {

CSignalContainer::CSignalContainer() = default;
CSignalContainer::~CSignalContainer() = default;

const CSignalMap& CSignalContainer::SignalMapGet() const { return map_; }

}  // namespace db
