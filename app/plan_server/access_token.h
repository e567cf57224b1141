// The planner's access token: the secret that every request to the server carries, made once
// a run and shown only in the address that the command prints.
//
//   const std::string token = NewAccessToken();      // 32 hex digits, 128 random bits
//   if (!TokensEqual(given, token)) ... 403 ...
#pragma once

#include <string>
#include <string_view>

namespace app {

// A new token: 128 bits of the system's cryptographic random source as 32 lowercase hex
// digits. Throws std::system_error when the source fails.
std::string NewAccessToken();

// Whether `given` equals `expected`, in a time that depends on their lengths only, never on
// where they first differ.
bool TokensEqual(std::string_view given, std::string_view expected);

}  // namespace app
