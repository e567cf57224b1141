#include "util/system/process.h"

#include "util/system/internal/platform.h"

namespace util {
namespace {

// The longest name the system hands over, as for a name buffer of 1024 characters.
constexpr std::size_t kUserNameCapacity = 1024;

}  // namespace

std::string CurrentUserName() {
  static std::string name;
  if (name.empty()) {
    system_platform::LoginName(name, kUserNameCapacity);
  }
  return name;
}

void SleepMilliseconds(int milliseconds) { system_platform::SleepFor(milliseconds); }

}  // namespace util
