// One I/O property value of a signal.
#pragma once

#include <string>
#include <utility>

namespace db {

class CProperty {
 public:
  explicit CProperty(std::string value) : value_(std::move(value)) {}

  // The value text, valid while this property object lives; empty when the property is unset.
  const std::string& get() const { return value_; }

 private:
  std::string value_;
};

}  // namespace db
