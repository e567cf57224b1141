/*
 * Wraps the raw environment calls of path_platform: one variable's value is trimmed on reading, a
 * name is checked before writing, and the whole environment can be copied into a map.
 */
#include "util/paths/environment_variables.h"

#include <cstring>

#include "util/paths/platform.h"
#include "util/paths/string_edit.h"
#include "util/text/text_edit.h"

namespace util {

bool GetEnvTrimmed(const std::string& name, std::string& value) {
  const char* found = path_platform::EnvironmentValue(name);
  if (found == nullptr) return false;
  value = Trim(found);
  return true;
}

bool SetEnv(const std::string& name, const std::string& value) {
  if (name.empty() || name.find('=') != std::string::npos) return false;
  return path_platform::SetEnvironmentValue(name, value);
}

bool GetEnvironmentMap(std::map<std::string, std::string>& map) {
  const char* const* entries = path_platform::EnvironmentEntries();
  if (entries == nullptr) return false;
  for (; *entries != nullptr; ++entries) {
    // Splits at the first '=', so "A=b=c" gives the name A and the value "b=c".
    const char* equals = std::strchr(*entries, '=');
    if (equals == nullptr) continue;
    map.emplace(ToUpperCase(std::string(*entries, equals)), std::string(equals + 1));
  }
  return true;
}

}  // namespace util
