/*
 * Reads, sets and lists environment variables on top of system_platform. A null value from there
 * marks an unset variable: GetEnv turns it into the empty text, while GetEnvTrimmed reports it as
 * false.
 */
#include "util/system/environment_variables.h"

#include <cstring>

#include "util/system/internal/platform.h"
#include "util/text/string_edit.h"

namespace util {

std::string GetEnv(const std::string& name) {
  const char* value = system_platform::EnvironmentValue(name);
  return value == nullptr ? std::string() : std::string(value);
}

// value_ must be declared before elements_, which refers into it.
CEnvironmentList::CEnvironmentList(const std::string& name)
    : value_(GetEnv(name)),
      elements_(value_, boost::char_separator<char>(";", "", boost::drop_empty_tokens)) {}

bool GetEnvTrimmed(const std::string& name, std::string& value) {
  const char* found = system_platform::EnvironmentValue(name);
  if (found == nullptr) return false;
  value = Trim(found);
  return true;
}

bool SetEnv(const std::string& name, const std::string& value) {
  if (name.empty() || name.find('=') != std::string::npos) return false;
  return system_platform::SetEnvironmentValue(name, value);
}

bool GetEnvironmentMap(std::map<std::string, std::string>& map) {
  const char* const* entries = system_platform::EnvironmentEntries();
  if (entries == nullptr) return false;
  for (; *entries != nullptr; ++entries) {
    // Only the first '=' separates, so "A=b=c" gives A and "b=c".
    const char* equals = std::strchr(*entries, '=');
    if (equals == nullptr) continue;
    // emplace does not overwrite, so after "Path" a later "PATH" is dropped.
    map.emplace(ToUpperCase(std::string(*entries, equals)), std::string(equals + 1));
  }
  return true;
}

}  // namespace util
