// CompareIndexedNames is antisymmetric and gives 0 for a name against itself, on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/text/indexed_name_order.h"

namespace {
int Sign(int value) { return (value > 0) - (value < 0); }
}  // namespace

// Input: one byte giving the first name's length, the first name, then the second name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string a = rest.substr(0, data[0]);
  const std::string b = rest.substr(a.size());
  if (util::CompareIndexedNames(a, a) != 0 || util::CompareIndexedNames(b, b) != 0) std::abort();
  if (Sign(util::CompareIndexedNames(a, b)) != -Sign(util::CompareIndexedNames(b, a))) {
    std::abort();
  }
  return 0;
}
