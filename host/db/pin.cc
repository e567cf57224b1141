/*
 * Takes both texts by value and moves them into the pin, whose getters return references to them.
 */
#include "host/db/pin.h"

#include <utility>

namespace db {

CPin::CPin(std::string number, std::string name)
    : number_(std::move(number)), name_(std::move(name)) {}

CPin::~CPin() = default;

const std::string& CPin::PinNumberGet() const { return number_; }
const std::string& CPin::PinNameGet() const { return name_; }

}  // namespace db
