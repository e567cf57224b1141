#include "host/db/quoted_name.h"

namespace db {

namespace {

// The length of `name`'s excerpt: at most kQuotedNameBytes, backed off to the start of a UTF-8
// character (never past three continuation bytes, so a text that is not UTF-8 is cut anyway).
std::size_t ExcerptLength(std::string_view name) {
  std::size_t length = kQuotedNameBytes;
  for (int i = 0; i < 3 && length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80;
       ++i) {
    --length;
  }
  return length;
}

std::string CutMark(std::string_view name) {
  return "... (" + std::to_string(name.size()) + " bytes, cut)";
}

}  // namespace

std::string NameExcerpt(std::string_view name) {
  if (name.size() <= kQuotedNameBytes) return std::string(name);
  return std::string(name.substr(0, ExcerptLength(name))) + CutMark(name);
}

std::string QuotedName(std::string_view name) {
  if (name.size() <= kQuotedNameBytes) return '"' + std::string(name) + '"';
  return '"' + std::string(name.substr(0, ExcerptLength(name))) + '"' + CutMark(name);
}

}  // namespace db
