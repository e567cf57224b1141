/*
 * Turns a request's text into a JSON object and reads its members, throwing CRequestFault at the
 * first thing that does not fit. ParseBody checks size and nesting before the parser sees the
 * text; TextMember and VersionMember then read from a parsed value. Nothing is kept between calls.
 */
#include "plan/request_body.h"

namespace plan {
namespace {

constexpr int kMaxDepth = 16;

// Whether the JSON text `body` nests arrays and objects deeper than kMaxDepth, counted outside
// its strings, so that no parse goes deep.
bool TooDeep(const std::string& body) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so the quote in "a\"[" does not end the string and the
        // bracket is not counted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      // A stray closer takes the depth below zero; the parser refuses such text later.
      --depth;
    }
  }
  return false;
}

std::string Where(const std::string& where, const char* name) {
  return where.empty() ? name : where + "/" + name;
}

}  // namespace

nlohmann::json ParseBody(const std::string& body, std::size_t maxSize) {
  // Comes first so that the nesting scan is bounded too.
  if (body.size() > maxSize) {
    throw CRequestFault(413, "the body is larger than " + std::to_string(maxSize) + " bytes");
  }
  if (TooDeep(body)) {
    throw CRequestFault(400, "the body nests deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(body);
  } catch (const nlohmann::json::parse_error& fault) {
    throw CRequestFault(400, std::string("the body is not JSON: ") + fault.what());
  }
  if (!json.is_object()) throw CRequestFault(400, "the body must be a JSON object");
  return json;
}

const std::string& TextMember(const nlohmann::json& object, const char* name,
                              const std::string& where) {
  const auto member = object.find(name);
  if (member == object.end()) throw CRequestFault(400, Where(where, name) + ": missing");
  if (!member->is_string()) throw CRequestFault(400, Where(where, name) + ": a text is needed");
  // The reference points into `object` and is valid only while that member lives unchanged.
  return member->get_ref<const std::string&>();
}

std::uint64_t VersionMember(const nlohmann::json& body) {
  const auto member = body.find("version");
  if (member == body.end()) throw CRequestFault(400, "version: missing");
  // Parsed text such as 3 is unsigned, while -1 is signed and 3.0 is a float, so both are refused.
  if (!member->is_number_unsigned()) {
    throw CRequestFault(400, "version: a whole number not below zero is needed");
  }
  return member->get<std::uint64_t>();
}

}  // namespace plan
