#include "host/db/bank_supply.h"

#include <cctype>

namespace db {
namespace {

// The digits of a voltage text without leading zeros before the point and trailing zeros
// after it, and the point dropped when nothing follows it: "03.30" => "3.3", "3.0" => "3".
std::string Normalised(const std::string& text) {
  std::string whole = text;
  std::string fraction;
  if (const auto point = text.find('.'); point != std::string::npos) {
    whole = text.substr(0, point);
    fraction = text.substr(point + 1);
  }
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  if (whole.empty()) whole = "0";
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? whole : whole + '.' + fraction;
}

}  // namespace

bool IsVoltageText(const std::string& text) {
  bool digit = false;
  bool point = false;
  bool nonZero = false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
      nonZero = nonZero || c != '0';
    } else {
      return false;
    }
  }
  return digit && nonZero && text.front() != '.' && text.back() != '.';
}

bool SameVoltage(const std::string& a, const std::string& b) {
  if (a == b) return true;
  return IsVoltageText(a) && IsVoltageText(b) && Normalised(a) == Normalised(b);
}

}  // namespace db
