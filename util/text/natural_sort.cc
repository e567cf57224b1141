#include "util/text/natural_sort.h"

#include <algorithm>
#include <boost/sort/pdqsort/pdqsort.hpp>

#include "util/text/internal/natural_key.h"
#include "util/text/natural_compare.h"

// Why a key orders texts as NaturalCompare does. NaturalCompare orders two texts first by their
// sequences of characters and numbers, item by item: a character by its code, a number by its
// count of significant digits and then its digits, a number against a character where its
// digits would stand (between codes 47 and 58), and a sequence that runs out before the other
// first. The key writes the items in order, the first byte of each telling a number from a
// character and ordering them as those rules do; a number's bytes carry its count before its
// digits, so that two numbers of one count have as many digit bytes and the items after them
// start at the same byte; a text's end is 0, below every item's first byte. Two keys' first
// differing byte therefore lies in the first differing item of their texts (or the end of the
// shorter sequence) and orders it as NaturalCompare does. A key stops where its 16 bytes are
// full or after the mark of a number too long to hold, and writes 0 from there on: a key that
// shares every byte before that point stops there too, so no byte written after it decides.
// What the keys leave equal (leading zeros, case, items past the key) NaturalCompare decides.

namespace util::internal {
namespace {

constexpr std::size_t kKeyBytes = 16;
constexpr unsigned char kOneDigitNumber = 177;    // a number of 1 significant digit
constexpr std::size_t kLongestCountedNumber = 8;  // significant digits that the mark counts
constexpr unsigned char kLongNumber = 185;        // a number of more digits than that

// The key's byte for a character that is not a digit.
template <bool caseSensitive>
unsigned char CharacterByte(char c) {
  const int code = NaturalCode<caseSensitive>(c);
  return static_cast<unsigned char>(code < '0' ? code + 129 : code + 128);
}

// The big-endian word of 8 bytes.
std::uint64_t Word(const unsigned char* bytes) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < 8; ++i) word = word << 8 | bytes[i];
  return word;
}

template <bool caseSensitive>
CNaturalKey MakeKey(const std::string& text) {
  unsigned char bytes[kKeyBytes] = {};
  std::size_t size = 0;
  // The text's terminating zero is no digit: a walk over digits stops at the end.
  const char* p = text.c_str();
  const char* const end = p + text.size();
  while (size < kKeyBytes && p != end) {
    if (!IsNaturalDigit(*p)) {
      bytes[size++] = CharacterByte<caseSensitive>(*p++);
      continue;
    }
    while (*p == '0' && IsNaturalDigit(p[1])) ++p;
    const char* const digits = p;
    while (IsNaturalDigit(*p)) ++p;
    const auto count = static_cast<std::size_t>(p - digits);
    if (count > kLongestCountedNumber) {
      bytes[size++] = kLongNumber;
      break;
    }
    bytes[size++] = static_cast<unsigned char>(kOneDigitNumber + count - 1);
    for (const char* digit = digits; digit != p && size < kKeyBytes; ++digit) {
      bytes[size++] = static_cast<unsigned char>(*digit - '0');
    }
  }
  return {Word(bytes), Word(bytes + 8)};
}

}  // namespace

CNaturalKey MakeNaturalKey(const std::string& text, bool caseSensitive) {
  return caseSensitive ? MakeKey<true>(text) : MakeKey<false>(text);
}

void SortByKey(std::vector<CKeyedPosition>& keyed) {
  // Without branches on the comparison's outcome: a sort by such small keys is fastest so.
  boost::sort::pdqsort_branchless(keyed.begin(), keyed.end(),
                                  [](const CKeyedPosition& a, const CKeyedPosition& b) {
                                    return a.key == b.key ? a.position < b.position : a.key < b.key;
                                  });
}

}  // namespace util::internal
