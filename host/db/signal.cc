#include "host/db/signal.h"

#include <utility>

namespace db {

CSignal::CSignal(std::string name, std::string hdlName, std::string ioStandard,
                 std::string swapGroup, EDir direction)
    : name_(std::move(name)),
      hdlName_(std::move(hdlName)),
      ioStandard_(std::move(ioStandard)),
      swapGroup_(std::move(swapGroup)),
      direction_(direction) {}

}  // namespace db
