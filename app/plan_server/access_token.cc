/*
 * Makes a random access token as hex text and compares a given token with the expected one.
 */
#include "app/plan_server/access_token.h"

#include <cerrno>
#include <system_error>

#include "app/plan_server/internal/platform.h"

namespace app {

std::string NewAccessToken() {
  constexpr std::size_t kBytes = 16;
  unsigned char bytes[kBytes];
  if (!plan_server_platform::FillRandom(bytes, kBytes)) {
    throw std::system_error(errno, std::generic_category(), "the system's random source");
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string token;
  token.reserve(2 * kBytes);
  for (const unsigned char byte : bytes) {
    // High half first: byte 0x3A becomes "3a".
    token += kDigits[byte >> 4];
    token += kDigits[byte & 0xF];
  }
  return token;
}

bool TokensEqual(std::string_view given, std::string_view expected) {
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    // A difference, once set, stays set through the OR, so the loop needs no early exit.
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  }
  return difference == 0;
}

}  // namespace app
