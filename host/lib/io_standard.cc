/*
 * Answers questions about one standard by linear scans that compare texts exactly, so letter case
 * matters.
 */
#include "host/lib/io_standard.h"

#include <algorithm>

namespace lib {

std::vector<std::string> KIoStandard::PropertyValuesGet(const std::string& property) const {
  for (const auto& [name, values] : properties_) {
    if (name == property) return values;
  }
  // A property that is not listed and one listed without values give the same empty result.
  return {};
}

bool KIoStandard::AllowsDirectionGet(const std::string& direction) const {
  const std::vector<std::string>& allowed = facts_.directions;
  return allowed.empty() || std::find(allowed.begin(), allowed.end(), direction) != allowed.end();
}

}  // namespace lib
