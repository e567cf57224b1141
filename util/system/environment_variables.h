// Reading environment variables, also trimmed of white space or as lists of ';'-separated
// elements, setting one, and copying the whole environment into an ordered map with
// upper-cased names. The standard locations and the program search read their variables
// through GetEnvTrimmed, except the temporary-folder variables, which they take as given.
//
//   CEnvironmentList list("SEARCH");  // SEARCH=";a;;b;"
//   for (const std::string& element : list) { ... }  // a, then b
#pragma once

#include <boost/tokenizer.hpp>
#include <map>
#include <string>

namespace util {

// Returns the value of the environment variable `name`; the empty text when it is not set.
std::string GetEnv(const std::string& name);

// The value of one environment variable, read once at construction, and the sequence of its
// non-empty elements between ';' characters. The elements refer into the object's own copy of
// the value, so the object can be neither copied nor moved.
class CEnvironmentList {
 public:
  using Tokenizer = boost::tokenizer<boost::char_separator<char>>;
  using const_iterator = Tokenizer::iterator;

  // Reads the variable `name` with GetEnv; an unset or empty variable has no elements.
  explicit CEnvironmentList(const std::string& name);
  CEnvironmentList(const CEnvironmentList&) = delete;
  CEnvironmentList& operator=(const CEnvironmentList&) = delete;

  // The elements in order, empty pieces left out: ";a;;b;" gives a and b.
  const_iterator begin() const { return elements_.begin(); }
  const_iterator end() const { return elements_.end(); }

 private:
  const std::string value_;
  const Tokenizer elements_;
};

// When the variable `name` is set, stores its value without leading and trailing white space
// (classic locale) in `value` and returns true; otherwise returns false and leaves `value`
// alone. A variable set to white space only gives true and the empty value.
//   "  C:/x  " => "C:/x", true     unset => false, value untouched
bool GetEnvTrimmed(const std::string& name, std::string& value);

// Sets the variable `name` to `value`; the empty value removes the variable. Returns whether
// the environment accepted it: an empty name, or one that contains '=', is refused.
bool SetEnv(const std::string& name, const std::string& value);

// Adds every variable of the process environment to `map`, its name in upper case and its
// value unchanged. A name already in the map keeps its value, also one the caller put there,
// so of two names that differ only in case the first in the environment counts. Entries
// without '=' are not variables and are left out. Returns false, with the map unchanged, when
// the process has no environment.
//   "Path=C:/bin" => {"PATH", "C:/bin"}
bool GetEnvironmentMap(std::map<std::string, std::string>& map);

}  // namespace util
