// Test support: the message of the exception that an operation throws.
#pragma once

#include <stdexcept>
#include <string>

namespace util::testing {

// Returns the message of the std::runtime_error that `operation` throws, or "(no error)".
template <typename Operation>
std::string ErrorText(Operation operation) {
  try {
    operation();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "(no error)";
}

}  // namespace util::testing
