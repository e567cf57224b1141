/*
 * Swaps the p or n that ends a signal name, looking before a trailing bus index. The outputs are
 * written after the last test, so a refusal leaves them unchanged.
 */
#include "host/db/signal_pairing.h"

namespace db {

bool PairByName(std::string_view name, std::string* partner, lib::EPinPolarity* polarity) {
  std::size_t end = name.size();
  if (end != 0 && name[end - 1] == ']') {
    const std::size_t open = name.rfind('[');
    if (open == std::string_view::npos) return false;
    end = open;
  }
  // Also refuses "p[0]", where `end` is 1.
  if (end < 2) return false;  // the ending alone names no pair
  const char ending = name[end - 1];
  char other = 0;
  lib::EPinPolarity leg = lib::ePolarityNone;
  switch (ending) {
    case 'p':
      other = 'n';
      leg = lib::ePolarityP;
      break;
    case 'n':
      other = 'p';
      leg = lib::ePolarityN;
      break;
    case 'P':
      other = 'N';
      leg = lib::ePolarityP;
      break;
    case 'N':
      other = 'P';
      leg = lib::ePolarityN;
      break;
    default:
      return false;
  }
  // Only the ending changes: "rx_p[0]" has `end` 4, so character 3 becomes n, giving "rx_n[0]".
  if (partner != nullptr) {
    *partner = name;
    (*partner)[end - 1] = other;
  }
  *polarity = leg;
  return true;
}

}  // namespace db
