// WildcardMatch agrees with a plain recursive matcher on short pattern lists and names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/text/testing/wildcard_oracle.h"
#include "util/text/wildcard.h"

// Input: one byte of flags (bit 0: case-sensitive), one byte giving the pattern list's length,
// the pattern list, then the name. Both are cut short, and lists with many '*' are left out,
// to keep the recursive matcher fast.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool caseSensitive = (data[0] & 1) != 0;
  const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t patternLength = std::min<std::size_t>(data[1], rest.size());
  const std::string patterns = rest.substr(0, std::min<std::size_t>(patternLength, 20));
  const std::string name = rest.substr(patternLength, 16);
  if (std::count(patterns.begin(), patterns.end(), '*') > 6) return 0;
  if (util::WildcardMatch(patterns, name, caseSensitive) !=
      util::testing::OracleWildcardMatch(patterns, name, caseSensitive)) {
    std::abort();
  }
  return 0;
}
