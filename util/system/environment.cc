/*
 * Reads variables through system_platform and splits list values at ';'.
 */
#include "util/system/environment.h"

#include "util/system/internal/platform.h"

namespace util {

std::string GetEnv(const std::string& name) {
  const char* value = system_platform::EnvironmentValue(name.c_str());
  return value == nullptr ? std::string() : std::string(value);
}

// The tokenizer refers into m_value, so m_value must stay declared, and thus initialized, before
// m_elements.
CEnvironmentList::CEnvironmentList(const std::string& name)
    : m_value(GetEnv(name)),
      m_elements(m_value, boost::char_separator<char>(";", "", boost::drop_empty_tokens)) {}

}  // namespace util
