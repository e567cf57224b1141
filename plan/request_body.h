// Reading a request's body: JSON within a size and a nesting limit, and its members checked one
// by one, each fault a status and a message that names the member ("change/pin: ...").
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace plan {

// A request the service refuses: the HTTP status and the message of its {"error": ...} body.
class CRequestFault : public std::runtime_error {
 public:
  CRequestFault(int status, const std::string& message)
      : std::runtime_error(message), status_(status) {}
  int StatusGet() const { return status_; }

 private:
  int status_;
};

// The JSON object of `body`, at most `maxSize` bytes and nested at most 16 deep; a fault of
// either, of the JSON text (with its place) or a body that is no object is a 400 (a body past
// the size a 413).
nlohmann::json ParseBody(const std::string& body, std::size_t maxSize);

// The member `name` of `object` as a text; missing or of another type is a 400 naming
// `where`/`name`.
const std::string& TextMember(const nlohmann::json& object, const char* name,
                              const std::string& where);
// The member "version" of a body, a whole number not below zero; otherwise a 400.
std::uint64_t VersionMember(const nlohmann::json& body);

}  // namespace plan
