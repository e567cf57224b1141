/*
 * Keeps the address of the library pin, not a copy of it.
 */
#include "host/db/fpga_pin.h"

#include <utility>

namespace db {

CFPGAPin::CFPGAPin(std::string number, std::string name, const lib::KPin& libPin)
    : CPin(std::move(number), std::move(name)), libPin_(&libPin) {}

}  // namespace db
