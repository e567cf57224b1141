// NaturalCompare is a strict weak order on any bytes: antisymmetric, equal only for equal texts
// (equal but for case, when case is ignored), and transitive over three texts. SortNatural
// agrees with it: a key that orders two texts orders them as NaturalCompare does, and the
// three texts sort as std::stable_sort with NaturalCompare sorts them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/text/internal/natural_key.h"
#include "util/text/natural_compare.h"
#include "util/text/natural_sort.h"

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

std::string Folded(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

// Input: one byte of flags (bit 0: case-sensitive), two bytes giving the lengths of the first
// and second texts, the three texts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool caseSensitive = (data[0] & 1) != 0;
  const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::string a = rest.substr(0, data[1]);
  const std::string b = rest.substr(a.size(), data[2]);
  const std::string c = rest.substr(a.size() + b.size());
  auto sign = [&](const std::string& x, const std::string& y) {
    return Sign(util::NaturalCompare(x, y, caseSensitive));
  };
  const std::string* texts[] = {&a, &b, &c};
  for (const std::string* x : texts) {
    for (const std::string* y : texts) {
      if (sign(*x, *y) != -sign(*y, *x)) std::abort();
      const bool equal = caseSensitive ? *x == *y : Folded(*x) == Folded(*y);
      if ((sign(*x, *y) == 0) != equal) std::abort();
      if (util::internal::MakeNaturalKey(*x, caseSensitive) <
              util::internal::MakeNaturalKey(*y, caseSensitive) &&
          sign(*x, *y) >= 0) {
        std::abort();
      }
      for (const std::string* z : texts) {
        if (sign(*x, *y) <= 0 && sign(*y, *z) <= 0 &&
            sign(*x, *z) != std::min(sign(*x, *y), sign(*y, *z))) {
          std::abort();
        }
      }
    }
  }
  std::vector<std::string> sorted = {a, b, c, a};
  std::vector<std::string> expected = sorted;
  util::SortNatural(sorted.begin(), sorted.end(), caseSensitive);
  std::stable_sort(expected.begin(), expected.end(),
                   [&](const std::string& x, const std::string& y) { return sign(x, y) < 0; });
  if (sorted != expected) std::abort();
  return 0;
}
