// Whether a text is a valid regular expression.
#pragma once

#include <string>

namespace util {

// Returns whether `text` compiles as a regular expression in Boost.Regex's default (Perl)
// syntax: "a(b)" => true, "a(b" => false. Compiles only; nothing is matched.
bool IsValidRegex(const std::string& text);

}  // namespace util
