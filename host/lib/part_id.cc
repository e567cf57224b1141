/*
 * Takes the five names over by move and compares them as exact text, so case counts and two
 * default identifiers, all names empty, are equal.
 */
#include "host/lib/part_id.h"

#include <utility>

namespace lib {

KPartId::KPartId(std::string vendor, std::string tool, std::string family, std::string device,
                 std::string package)
    : vendor_(std::move(vendor)),
      tool_(std::move(tool)),
      family_(std::move(family)),
      device_(std::move(device)),
      package_(std::move(package)) {}

bool KPartId::operator==(const KPartId& other) const {
  return vendor_ == other.vendor_ && tool_ == other.tool_ && family_ == other.family_ &&
         device_ == other.device_ && package_ == other.package_;
}

}  // namespace lib
