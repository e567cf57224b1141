// Reading one environment variable without surrounding white space, setting one, and copying
// the whole environment into an ordered map with upper-cased names. The standard locations and
// the program search read every variable through GetEnvTrimmed.
#pragma once

#include <map>
#include <string>

namespace util {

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
