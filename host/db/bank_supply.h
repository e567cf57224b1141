// Bank supply voltages as the design writes them: a decimal number of volts ("3.3", "1.8").
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace db {

// The supplies the board gives the part's banks: bank name => voltage text, in the order given,
// each bank once. A bank not listed has an unknown supply.
using CBankSupplies = std::vector<std::pair<std::string, std::string>>;

// Whether `text` is a supply voltage: digits with at most one decimal point between them
// ("3.3", "2.50", "3"), greater than zero.
bool IsVoltageText(const std::string& text);

// Whether two voltage texts name the same voltage ("3.3" and "3.30"); a text that is not a
// voltage equals only itself.
bool SameVoltage(const std::string& a, const std::string& b);

}  // namespace db
