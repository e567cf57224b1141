// WildcardMatch agrees with a plain recursive matcher on any pattern list and name, many '*'
// included. Both take time that grows with the lengths alone, so the inputs may be long enough
// for a slow case to show: the fuzz run gives each input a short time limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/text/testing/wildcard_oracle.h"
#include "util/text/wildcard.h"

namespace {

// The longest name tried; the pattern list is at most 255 characters, its length byte's range.
constexpr std::size_t kMaxNameLength = 1024;

}  // namespace

// Input: one byte of flags (bit 0: case-sensitive), one byte giving the pattern list's length,
// the pattern list, then the name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool caseSensitive = (data[0] & 1) != 0;
  const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t patternLength = std::min<std::size_t>(data[1], rest.size());
  const std::string patterns = rest.substr(0, patternLength);
  const std::string name = rest.substr(patternLength, kMaxNameLength);
  if (util::WildcardMatch(patterns, name, caseSensitive) !=
      util::testing::OracleWildcardMatch(patterns, name, caseSensitive)) {
    std::abort();
  }
  return 0;
}
