#include "host/design_file/internal/json_walk.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "host/design_file/internal/platform.h"

namespace host::design_file {

namespace {

namespace ondemand = simdjson::ondemand;

// simdjson keeps the index of a text's tokens (four bytes a token, made for the whole text before
// the walk begins) in its parser's implementation, which its interface does not show. An explicit
// instantiation may name a private member: this one hands out the member that holds the
// implementation, so that the walk can give back the pages of the index it has passed.
using CImplementationMember =
    std::unique_ptr<simdjson::internal::dom_parser_implementation> ondemand::parser::*;
CImplementationMember ImplementationMember();
template <CImplementationMember Member>
struct CReachImplementation {
  friend CImplementationMember ImplementationMember() { return Member; }
};
template struct CReachImplementation<&ondemand::parser::implementation>;

// Gives `parser` buffers for a text of `size` bytes and asks for its index of the text's tokens
// (at most one a byte) in large pages before the parser writes it, so that writing it takes one
// fault a large page. False when the buffers cannot be had.
bool PrepareParser(ondemand::parser& parser, std::size_t size) {
  if (size == 0) return true;  // no index: the parser reports the empty text
  if (parser.allocate(size) != simdjson::SUCCESS) return false;
  char* index = reinterpret_cast<char*>((parser.*ImplementationMember())->structural_indexes.get());
  PreferLargePages(index, index + size * sizeof(std::uint32_t));
  return true;
}

// The parser's index of the text's tokens (their offsets, in order), whose passed pages go back
// to the system as the walk goes on, a step at a time.
class CTokenIndex {
 public:
  CTokenIndex(const ondemand::parser& parser, const char* text)
      : text_(text),
        begin_((parser.*ImplementationMember())->structural_indexes.get()),
        end_(begin_ + (parser.*ImplementationMember())->n_structural_indexes),
        dropped_(begin_) {}

  // The walk reads no token before the one at `at` again.
  void Passed(const char* at) {
    if (at - checked_ < kStep) return;
    checked_ = at;
    const std::uint32_t offset = static_cast<std::uint32_t>(at - text_);
    std::uint32_t* token = std::lower_bound(dropped_, end_, offset);
    DropPages(reinterpret_cast<char*>(dropped_), reinterpret_cast<char*>(token));
    dropped_ = token;
  }

 private:
  // The least run of text passed between two checks of the index.
  static constexpr std::ptrdiff_t kStep = 1 << 20;

  const char* text_;
  std::uint32_t* begin_;
  std::uint32_t* end_;
  std::uint32_t* dropped_;  // the index before it has been given back
  const char* checked_ = text_;
};

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A value's token as simdjson gives it, without the white space that follows it.
std::string_view Token(ondemand::value& value) {
  std::string_view token = value.raw_json_token();
  while (!token.empty() && IsJsonSpace(token.back())) token.remove_suffix(1);
  return token;
}

// The raw text of a string that begins at `begin` (past its opening quote), up to its closing
// quote, the first one not escaped (the parser has found it), and whether it holds an escape.
std::string_view RawString(const char* begin, bool& escaped) {
  const char* at = begin;
  while (*at != '"' && *at != '\\') ++at;
  escaped = *at == '\\';
  if (!escaped) return {begin, static_cast<std::size_t>(at - begin)};
  for (;; ++at) {
    if (*at == '\\') {
      ++at;
    } else if (*at == '"') {
      return {begin, static_cast<std::size_t>(at - begin)};
    }
  }
}

class CWalk {
 public:
  CWalk(CPaddedText& text, CTokenIndex& index, std::uint64_t maxTextSize,
        CDesignEventReader& reader)
      : text_(text), index_(index), maxTextSize_(maxTextSize), reader_(reader) {}

  // The walk passes simdjson's values and objects by reference: copied into a call, their
  // iterators are stored in parts and loaded whole, which stalls the loads behind the stores.
  bool Object(ondemand::object& object) {
    reader_.StartObject();
    if (reader_.HasFault()) return false;
    for (auto member : object) {
      ondemand::field field;
      if (std::move(member).get(field) != simdjson::SUCCESS) return false;
      bool escaped = false;
      const std::string_view raw = RawString(field.key().raw(), escaped);
      if (raw.size() > maxTextSize_) return false;
      if (escaped) {
        std::string_view name;
        if (field.unescaped_key().get(name) != simdjson::SUCCESS) return false;
        reader_.Key(name);
      } else {
        reader_.Key(raw);
      }
      if (reader_.HasFault() || !Value(field.value())) return false;
    }
    reader_.EndObject();
    return !reader_.HasFault();
  }

 private:
  bool Array(ondemand::array& array) {
    reader_.StartArray();
    if (reader_.HasFault()) return false;
    for (auto element : array) {
      ondemand::value value;
      if (std::move(element).get(value) != simdjson::SUCCESS) return false;
      // The elements before this one have been read and their texts copied.
      const char* at = value.raw_json_token().data();
      text_.Passed(at);
      index_.Passed(at);
      if (!Value(value)) return false;
    }
    reader_.EndArray();
    return !reader_.HasFault();
  }

  bool Value(ondemand::value& value) {
    ondemand::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    switch (type) {
      case ondemand::json_type::object: {
        ondemand::object object;
        return value.get_object().get(object) == simdjson::SUCCESS && Object(object);
      }
      case ondemand::json_type::array: {
        ondemand::array array;
        return value.get_array().get(array) == simdjson::SUCCESS && Array(array);
      }
      case ondemand::json_type::string:
        return String(value);
      case ondemand::json_type::number:
        return Number(value);
      default:
        // No field of the format is a boolean or null.
        return false;
    }
  }

  bool String(ondemand::value& value) {
    // The token's quotes, checked by the parser, enclose the raw text; only a text with an
    // escape is unescaped.
    const std::string_view token = Token(value);
    if (token.size() < 2 || token.size() - 2 > maxTextSize_) return false;
    const std::string_view raw = token.substr(1, token.size() - 2);
    if (std::memchr(raw.data(), '\\', raw.size()) != nullptr) {
      std::string_view text;
      if (value.get_string().get(text) != simdjson::SUCCESS) return false;
      reader_.String(text);
    } else {
      // Read as a string all the same: a value left unread is skipped by counting brackets,
      // which would pass over a fault of the text after it (a ':' where a ',' belongs).
      ondemand::raw_json_string quoted;
      if (value.get_raw_json_string().get(quoted) != simdjson::SUCCESS) return false;
      reader_.String(raw);
    }
    return !reader_.HasFault();
  }

  // The format's one number is its version, a whole number; the stream path names any other.
  bool Number(ondemand::value& value) {
    const std::string_view token = Token(value);
    if (token.size() > maxTextSize_ ||
        token.find_first_not_of("0123456789") != std::string_view::npos) {
      return false;
    }
    std::uint64_t number = 0;
    if (value.get_uint64().get(number) != simdjson::SUCCESS) return false;
    reader_.NumberUnsigned(number);
    return !reader_.HasFault();
  }

  CPaddedText& text_;
  CTokenIndex& index_;
  std::uint64_t maxTextSize_;
  CDesignEventReader& reader_;
};

}  // namespace

bool WalkJson(CPaddedText& text, std::uint64_t maxTextSize, CDesignEventReader& reader) {
  // A parser for this walk alone. The walk gives back the pages of the index it has passed; a
  // parser kept for the next walk would have its index filled again a small page at a time,
  // where fresh buffers come in large pages.
  ondemand::parser parser;
  ondemand::document document;
  const std::string_view bytes = text.TextGet();
  if (!PrepareParser(parser, bytes.size()) ||
      parser.iterate(bytes.data(), bytes.size(), text.CapacityGet()).get(document) !=
      simdjson::SUCCESS) {
    return false;
  }
  ondemand::object root;
  if (document.get_object().get(root) != simdjson::SUCCESS) return false;
  CTokenIndex index(parser, bytes.data());
  CWalk walk(text, index, maxTextSize, reader);
  if (!walk.Object(root)) return false;
  // Past the document's last token there is no place left: text after it is a fault.
  const char* after = nullptr;
  return document.current_location().get(after) != simdjson::SUCCESS;
}

}  // namespace host::design_file
