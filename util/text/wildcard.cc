#include "util/text/wildcard.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace util {
namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

int Upper(char c) { return std::toupper(Byte(c)); }

bool IsLetter(char c) { return std::isalpha(Byte(c)) != 0; }

bool SameChar(char pattern, char c, bool caseSensitive) {
  return pattern == c || (!caseSensitive && Upper(pattern) == Upper(c));
}

// Whether `c` lies in the range with ends `lo` and `hi`, taken in either order. The ends and
// `c` compare as signed bytes; when case is ignored and all three are letters, their upper
// case forms decide as well.
bool InRange(signed char c, signed char lo, signed char hi, bool caseSensitive) {
  if (lo > hi) {
    std::swap(lo, hi);
  }
  if (lo <= c && c <= hi) {
    return true;
  }
  return !caseSensitive && IsLetter(c) && IsLetter(lo) && IsLetter(hi) && Upper(lo) <= Upper(c) &&
         Upper(c) <= Upper(hi);
}

// An alternative ends at the next ',' or at the end of the pattern list.
bool AtAlternativeEnd(const char* p, const char* listEnd) { return p == listEnd || *p == ','; }

// Reads the members of the class that starts at `members` (just after '['), passing each to
// `member(range, first, last)`: a range "x-y" of three characters, or a single character
// (first == last). Once `member` has returned true, the rest of the class is only skipped.
// Returns the position after the closing ']', or nullptr when the class is not closed within
// its alternative. A ']' that begins a member closes the class; one that ends a range does not.
template <typename Member>
const char* ReadClass(const char* members, const char* listEnd, Member member) {
  bool found = false;
  const char* p = members;
  while (!AtAlternativeEnd(p, listEnd) && *p != ']') {
    const bool range = listEnd - p >= 3 && p[1] == '-' && p[2] != ',';
    found = found || member(range, p[0], range ? p[2] : p[0]);
    p += range ? 3 : 1;
  }
  return AtAlternativeEnd(p, listEnd) ? nullptr : p + 1;
}

// The position after the class that starts at `members`, or nullptr when it is not closed.
const char* SkipClass(const char* members, const char* listEnd) {
  return ReadClass(members, listEnd, [](bool, char, char) { return true; });
}

// Matches the class that starts at `members` against `c`; returns the position after the
// class, or nullptr when `c` is not a member or the class is not closed.
const char* MatchClass(const char* members, const char* listEnd, char c, bool caseSensitive) {
  bool matched = false;
  const char* next = ReadClass(members, listEnd, [&](bool range, char first, char last) {
    matched = range ? InRange(static_cast<signed char>(c), static_cast<signed char>(first),
                              static_cast<signed char>(last), caseSensitive)
                    : SameChar(first, c, caseSensitive);
    return matched;
  });
  return matched ? next : nullptr;
}

// Matches the one-character element at `p` (not '*', not an alternative's end) against `c`;
// returns the position after the element, or nullptr when it does not match.
const char* MatchElement(const char* p, const char* listEnd, char c, bool caseSensitive) {
  switch (*p) {
    case '?':
      return p + 1;
    case '[':
      return MatchClass(p + 1, listEnd, c, caseSensitive);
    default:
      return SameChar(*p, c, caseSensitive) ? p + 1 : nullptr;
  }
}

// What follows a '*' up to the end of its alternative.
struct CRest {
  enum EKind { kMoreStars, kFixed, kNeverMatches } kind;
  std::ptrdiff_t elements;  // for kFixed: the number of characters it takes
};

CRest ReadRest(const char* p, const char* listEnd) {
  std::ptrdiff_t elements = 0;
  while (!AtAlternativeEnd(p, listEnd)) {
    if (*p == '*') {
      return {CRest::kMoreStars, 0};
    }
    if (*p == '[') {
      p = SkipClass(p + 1, listEnd);
      if (p == nullptr) {
        return {CRest::kNeverMatches, 0};
      }
    } else {
      ++p;
    }
    ++elements;
  }
  return {CRest::kFixed, elements};
}

// Up to this many characters are searched in line; the rest of a longer search goes to memchr.
constexpr std::ptrdiff_t kInlineSearch = 16;

// The first `byte` in [from, end), or nullptr. Short searches, the usual case for names and
// patterns, do not pay for a call.
const char* FindByte(const char* from, const char* end, char byte) {
  const char* inlineEnd = end - from > kInlineSearch ? from + kInlineSearch : end;
  for (; from < inlineEnd; ++from) {
    if (*from == byte) {
      return from;
    }
  }
  if (from == end) {
    return nullptr;
  }
  return static_cast<const char*>(std::memchr(from, byte, end - from));
}

// The earliest position at or after `from` where the pattern `resume`, which follows a '*', can
// start in the name: when it starts with a literal character and case counts, the name is
// searched for that character. Returns nullptr when it does not occur.
const char* NextStart(const char* from, const char* nameEnd, const char* resume,
                      bool caseSensitive) {
  const char first = *resume;
  if (!caseSensitive || first == '?' || first == '[') {
    return from;
  }
  return FindByte(from, nameEnd, first);
}

// Matches the alternative at `p` against the whole name [s, nameEnd). On failure `p` is left
// inside the alternative, past no ',' of the list, so that the next alternative can be found
// from there.
//
// Every element other than '*' takes exactly one character, so once a later '*' is reached, the
// earlier ones never need to take a different number of characters: only the last '*' passed
// is retried, one character further each time. After the alternative's final '*' the rest has
// a fixed length and can only match at the end of the name. That bounds the work by the name's
// length times the alternative's length, without recursion.
bool MatchAlternative(const char*& p, const char* listEnd, const char* s, const char* nameEnd,
                      bool caseSensitive) {
  const char* resume = nullptr;  // the pattern after the last '*' passed, while it may retry
  const char* retry = nullptr;   // where the name resumes when that '*' takes one more character
  while (true) {
    if (p != listEnd && *p == '*') {
      while (p != listEnd && *p == '*') {
        ++p;
      }
      const CRest rest = ReadRest(p, listEnd);
      if (rest.kind == CRest::kNeverMatches) {
        return false;
      }
      if (rest.kind == CRest::kFixed) {
        if (nameEnd - s < rest.elements) {
          return false;
        }
        s = nameEnd - rest.elements;
        resume = nullptr;
        continue;
      }
      resume = p;
      s = NextStart(s, nameEnd, resume, caseSensitive);
      if (s == nullptr) {
        return false;
      }
      retry = s + 1;
      continue;
    }
    const bool patternDone = AtAlternativeEnd(p, listEnd);
    if (s == nameEnd) {
      return patternDone;
    }
    if (!patternDone) {
      if (const char* next = MatchElement(p, listEnd, *s, caseSensitive)) {
        p = next;
        ++s;
        continue;
      }
    }
    // The name is not used up: let the last '*' take one more character, if it may.
    if (resume == nullptr || retry == nameEnd) {
      return false;
    }
    s = NextStart(retry, nameEnd, resume, caseSensitive);
    if (s == nullptr) {
      return false;
    }
    retry = s + 1;
    p = resume;
  }
}

}  // namespace

bool WildcardMatch(const std::string& patterns, const std::string& name, bool caseSensitive) {
  if (patterns.size() == 2 && patterns[0] == '[' && patterns[1] == ']') {
    return name.empty();
  }
  const char* const nameBegin = name.data();
  const char* const nameEnd = nameBegin + name.size();
  const char* p = patterns.data();
  const char* const listEnd = p + patterns.size();
  while (true) {
    if (MatchAlternative(p, listEnd, nameBegin, nameEnd, caseSensitive)) {
      return true;
    }
    const char* comma = FindByte(p, listEnd, ',');
    if (comma == nullptr) {
      return false;
    }
    p = comma + 1;
  }
}

}  // namespace util
