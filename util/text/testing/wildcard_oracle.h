// A plain recursive wildcard matcher, written straight from the pattern rules, for checking
// WildcardMatch. It remembers the answer for each pair of positions, so its time and memory
// grow with the length of an alternative times the length of the name.
#pragma once

#include <cctype>
#include <string>
#include <vector>

namespace util::testing {

inline int OracleUpper(char c) { return std::toupper(static_cast<unsigned char>(c)); }

inline bool OracleIsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

inline bool OracleSame(char a, char b, bool caseSensitive) {
  return caseSensitive ? a == b : OracleUpper(a) == OracleUpper(b);
}

// The class starting at pattern[i] == '[' against c: the index after its ']', or npos when it
// does not match or is not closed.
inline std::size_t OracleClass(const std::string& pattern, std::size_t i, char c,
                               bool caseSensitive) {
  bool matched = false;
  std::size_t k = i + 1;
  for (;;) {
    if (k >= pattern.size()) return std::string::npos;
    if (pattern[k] == ']') break;
    if (pattern.size() - k >= 3 && pattern[k + 1] == '-') {
      signed char lo = static_cast<signed char>(pattern[k]);
      signed char hi = static_cast<signed char>(pattern[k + 2]);
      if (lo > hi) std::swap(lo, hi);
      const signed char sc = static_cast<signed char>(c);
      if (lo <= sc && sc <= hi) {
        matched = true;
      } else if (!caseSensitive && OracleIsAlpha(c) && OracleIsAlpha(lo) && OracleIsAlpha(hi) &&
                 OracleUpper(lo) <= OracleUpper(c) && OracleUpper(c) <= OracleUpper(hi)) {
        matched = true;
      }
      k += 3;
    } else {
      if (OracleSame(pattern[k], c, caseSensitive)) matched = true;
      k += 1;
    }
  }
  return matched ? k + 1 : std::string::npos;
}

// Whether pattern[i..] (one alternative, no ',') matches name[j..] as a whole, remembering
// each answer in `known` (one entry per pair of positions: -1 not yet known, else 0 or 1), so
// that the time grows with the product of the lengths rather than exponentially in the '*'.
inline bool OracleMatchFrom(const std::string& pattern, std::size_t i, const std::string& name,
                            std::size_t j, bool caseSensitive, std::vector<signed char>& known) {
  signed char& answer = known[i * (name.size() + 1) + j];
  if (answer >= 0) return answer != 0;
  bool matches = false;
  if (i == pattern.size()) {
    matches = j == name.size();
  } else if (pattern[i] == '*') {
    matches = OracleMatchFrom(pattern, i + 1, name, j, caseSensitive, known) ||
              (j < name.size() && OracleMatchFrom(pattern, i, name, j + 1, caseSensitive, known));
  } else if (j == name.size()) {
    matches = false;
  } else if (pattern[i] == '?') {
    matches = OracleMatchFrom(pattern, i + 1, name, j + 1, caseSensitive, known);
  } else if (pattern[i] == '[') {
    const std::size_t next = OracleClass(pattern, i, name[j], caseSensitive);
    matches = next != std::string::npos &&
              OracleMatchFrom(pattern, next, name, j + 1, caseSensitive, known);
  } else {
    matches = OracleSame(pattern[i], name[j], caseSensitive) &&
              OracleMatchFrom(pattern, i + 1, name, j + 1, caseSensitive, known);
  }
  answer = matches ? 1 : 0;
  return matches;
}

// The whole pattern list: "[]" alone matches the empty name; otherwise any alternative.
inline bool OracleWildcardMatch(const std::string& patterns, const std::string& name,
                                bool caseSensitive) {
  if (patterns == "[]") return name.empty();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = patterns.find(',', start);
    const std::string alternative = patterns.substr(start, comma - start);
    std::vector<signed char> known((alternative.size() + 1) * (name.size() + 1), -1);
    if (OracleMatchFrom(alternative, 0, name, 0, caseSensitive, known)) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

}  // namespace util::testing
