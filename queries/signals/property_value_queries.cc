// The signal property value queries: the values the part library allows for an I/O property
// on the design's part.
#include <utility>

#include "host/db/drive_strength.h"
#include "module/fpga_access_impl.h"
#include "module/text_constants.h"

namespace rmi {
namespace {

// The part library's values of `property` for the design's part: those of its I/O standards,
// or its global ones when the I/O standards list none.
std::vector<std::string> PropertyValuesGet(const db::CFpgaDatabase& database,
                                           const std::string& property) {
  const lib::KManager& manager = database.LibManagerGet();
  const lib::KPartId& part = database.PartIdGet();
  std::vector<std::string> found = manager.IoStandardAllPropertyValuesGet(part, property);
  if (found.empty()) found = manager.GlobalPropertyValues(part, property);
  return found;
}

}  // namespace

bool CFpgaAccess::Impl::GetSignalsStrengths(const Parameters&, Values* values, std::string*) const {
  for (const std::string& text : PropertyValuesGet(*database_, kStrengthProperty)) {
    std::string strength;
    if (db::isCorrectStrength(&strength, text)) values->push_back(std::move(strength));
  }
  return true;
}

bool CFpgaAccess::Impl::GetSignalsPropertyValues(const Parameters&, Values* values, std::string*,
                                                 const std::string& property) const {
  for (std::string& text : PropertyValuesGet(*database_, property)) {
    if (!text.empty()) values->push_back(std::move(text));
  }
  return true;
}

}  // namespace rmi
