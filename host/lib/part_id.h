// The identifier of one part of the part library: vendor, tool, family, device and package.
#pragma once

#include <string>

namespace lib {

// Opaque to its users: the design database hands it out and the manager reads it.
// A default identifier names no part.
class KPartId {
 public:
  KPartId() = default;
  KPartId(std::string vendor, std::string tool, std::string family, std::string device,
          std::string package);

  // Whether both name the same part (all five names equal).
  bool operator==(const KPartId& other) const;
  bool operator!=(const KPartId& other) const { return !(*this == other); }

 private:
  std::string vendor_;
  std::string tool_;
  std::string family_;
  std::string device_;
  std::string package_;
};

}  // namespace lib
