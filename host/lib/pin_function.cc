#include "host/lib/pin_function.h"

namespace lib {

bool DrivesGlobalBuffer(std::string_view function) {
  // Most functions name no global buffer: one search rules them out.
  if (function.find("GBIN") == std::string_view::npos) return false;
  std::size_t begin = 0;
  while (begin <= function.size()) {
    std::size_t end = function.find_first_of("_/", begin);
    if (end == std::string_view::npos) end = function.size();
    const std::string_view part = function.substr(begin, end - begin);
    if (part.size() > 4 && part.substr(0, 4) == "GBIN" &&
        part.find_first_not_of("0123456789", 4) == std::string_view::npos) {
      return true;
    }
    begin = end + 1;
  }
  return false;
}

}  // namespace lib
