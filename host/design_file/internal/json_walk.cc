#include "host/design_file/internal/json_walk.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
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

// A name of the format's tables as the raw text of a key shows it: its bytes and the closing
// quote, compared 16 bytes at once. The names are plain text (no quote, no escape), so a key
// whose raw text begins with these bytes is that name.
class CRawKey {
 public:
  static_assert(kMostFieldNameBytes < 16, "a name and its closing quote fit in 16 bytes");

  CRawKey() = default;
  explicit CRawKey(std::string_view name) {
    unsigned char bytes[sizeof bytes_] = {};
    unsigned char mask[sizeof mask_] = {};
    std::memcpy(bytes, name.data(), name.size());
    bytes[name.size()] = '"';
    std::memset(mask, 0xFF, name.size() + 1);
    std::memcpy(bytes_, bytes, sizeof bytes_);
    std::memcpy(mask_, mask, sizeof mask_);
  }

  // Whether the key whose raw text begins at `raw`, past its opening quote, is this name. Reads
  // 16 bytes from `raw`: within the text's padding however near its end the key stands.
  bool Is(const char* raw) const {
    std::uint64_t text[2];
    std::memcpy(text, raw, sizeof text);
    return (((text[0] ^ bytes_[0]) & mask_[0]) | ((text[1] ^ bytes_[1]) & mask_[1])) == 0;
  }

 private:
  std::uint64_t bytes_[2] = {};
  std::uint64_t mask_[2] = {};
};

// The raw keys of the fields of every kind of object, by kind and field index.
class CRawKeys {
 public:
  CRawKeys() {
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
      const CFieldTable table = FieldsGet(static_cast<EObject>(kind));
      for (std::size_t i = 0; i < table.count; ++i) keys_[kind][i] = CRawKey(table.fields[i].name);
    }
  }
  const CRawKey& Get(EObject kind, std::size_t field) const {
    return keys_[static_cast<std::size_t>(kind)][field];
  }

 private:
  // The kinds of object, eBankSupplies the last of them.
  static constexpr std::size_t kKinds = static_cast<std::size_t>(EObject::eBankSupplies) + 1;
  CRawKey keys_[kKinds][32];  // an object has at most 32 fields (design_format.cc)
};

// Reads the document by the format's shape (design_format.h): each value is read as the type
// its place holds, each key looked up in its object's table, and the records are handed to the
// sink (design_records.h) as the event reader hands them (design_event_reader.h), with their
// texts as views of the text (or of the parser's copy of a text with an escape), not copies.
// Anything the format does not allow, or the sink rejects, ends the walk.
class CWalk {
 public:
  CWalk(CPaddedText& text, CTokenIndex& index, std::uint64_t maxTextSize, CDesignRecords& records)
      : text_(text), index_(index), maxTextSize_(maxTextSize), records_(records) {}

  // The walk passes simdjson's fields, values and objects by reference and its texts back in
  // registers: copied, they are stored in parts and loaded whole, which stalls the loads behind
  // the stores.
  bool Object(ondemand::object& object, EObject kind) {
    records_.OpenObject(kind);
    CFrame& frame = records_.Top();
    const bool named = HasNamedFields(kind);
    for (auto member : object) {
      if (member.error() != simdjson::SUCCESS) return false;
      ondemand::field&& field = std::move(member).value_unsafe();
      CShape shape;
      if (named) {
        std::string_view key;
        if (!Key(field, key) || !records_.NamedField(key)) return false;
        shape = NamedFieldShape(kind);
      } else {
        const std::size_t i = FieldIndexOf(field, frame);
        if (i == kNoField || (frame.seen & (1u << i)) != 0 ||
            frame.fields.fields[i].name.size() > maxTextSize_) {
          return false;
        }
        frame.field = i;
        frame.seen |= 1u << i;
        shape = frame.fields.fields[i].shape;
      }
      ondemand::value& value = field.value();
      if (shape.value != EValue::eText) {
        if (!Value(value, shape)) return false;
        continue;
      }
      const std::string_view text = String(value);
      if (text.data() == nullptr) return false;
      if (named) {
        records_.NamedText(text);
      } else {
        frame.record[frame.field] = text;
      }
    }
    return MissingFieldOf(frame.fields, frame.seen) == kNoField && records_.CloseObject();
  }

 private:
  // The elements of an array, each of the shape `elements`.
  bool Array(ondemand::array& array, CShape elements) {
    records_.OpenArray(elements);
    CFrame& frame = records_.Top();
    // The arrays of the sections (the library's, the design's) hold the file's bulk; no text
    // before their element being read is looked at again.
    const bool passes = records_.DepthGet() == 3;
    for (auto element : array) {
      ondemand::value value;
      if (std::move(element).get(value) != simdjson::SUCCESS) return false;
      if (passes) {
        const char* at = value.raw_json_token().data();
        text_.Passed(at);
        index_.Passed(at);
      }
      if (elements.value == EValue::eText) {
        const std::string_view text = String(value);
        if (text.data() == nullptr) return false;
        records_.ArrayText(text);
      } else if (!Value(value, elements)) {
        return false;
      }
      ++frame.index;
    }
    return records_.CloseArray();
  }

  // A value of the shape `shape` other than a text (which its object or array reads itself), in
  // the innermost frame's current place.
  bool Value(ondemand::value& value, CShape shape) {
    switch (shape.value) {
      case EValue::eText:
        return false;
      case EValue::eVersion:
        return Version(value);
      case EValue::eObject: {
        ondemand::object object;
        return value.get_object().get(object) == simdjson::SUCCESS && Object(object, shape.object);
      }
      case EValue::eObjectArray:
      case EValue::eTextArray: {
        ondemand::array array;
        return value.get_array().get(array) == simdjson::SUCCESS &&
               Array(array, shape.value == EValue::eTextArray ? Text()
                                                              : design_file::Object(shape.object));
      }
    }
    return false;
  }

  // The index of the name of `field` among the fields of `frame`'s object, or kNoField. The key's
  // raw text is compared with the names; only a key with an escape is unescaped and looked up.
  std::size_t FieldIndexOf(ondemand::field& field, const CFrame& frame) {
    const char* raw = field.key().raw();
    const EObject kind = frame.shape.object;
    const std::size_t i =
        FieldIndexWhere(frame.fields, frame.field,
                        [this, raw, kind](std::size_t i) { return rawKeys_.Get(kind, i).Is(raw); });
    if (i != kNoField) return i;
    // A key with an escape, or none of the fields.
    std::string_view key;
    if (!Key(field, key)) return kNoField;
    return design_file::FieldIndexOf(frame.fields, key, frame.field);
  }

  // The name of `field`, within the text limit.
  bool Key(ondemand::field& field, std::string_view& key) {
    bool escaped = false;
    key = RawString(field.key().raw(), escaped);
    if (key.size() > maxTextSize_) return false;
    return !escaped || field.unescaped_key().get(key) == simdjson::SUCCESS;
  }

  // A string within the text limit, as a view of the text or, when it holds an escape, of the
  // parser's unescaped copy (kept until the walk ends); a view without data when the value is
  // not such a string.
  std::string_view String(ondemand::value& value) {
    // The token's quotes, checked by the parser, enclose the raw text.
    const std::string_view token = Token(value);
    if (token.size() < 2 || token.size() - 2 > maxTextSize_) return {};
    std::string_view text = token.substr(1, token.size() - 2);
    if (std::memchr(text.data(), '\\', text.size()) != nullptr) {
      return value.get_string().get(text) == simdjson::SUCCESS ? text : std::string_view();
    }
    // Read as a string all the same: a value left unread is skipped by counting brackets,
    // which would pass over a fault of the text after it (a ':' where a ',' belongs).
    ondemand::raw_json_string quoted;
    return value.get_raw_json_string().get(quoted) == simdjson::SUCCESS ? text : std::string_view();
  }

  // The format's version, a whole number of a version this program reads.
  bool Version(ondemand::value& value) {
    const std::string_view token = Token(value);
    std::uint64_t number = 0;
    return token.size() <= maxTextSize_ &&
           token.find_first_not_of("0123456789") == std::string_view::npos &&
           value.get_uint64().get(number) == simdjson::SUCCESS &&
           IsReadableFormatVersion(std::to_string(number));
  }

  CPaddedText& text_;
  CTokenIndex& index_;
  std::uint64_t maxTextSize_;
  CDesignRecords& records_;
  const CRawKeys rawKeys_;
};

}  // namespace

bool WalkJson(CPaddedText& text, std::uint64_t maxTextSize, CDesignRecords& records) {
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
  CWalk walk(text, index, maxTextSize, records);
  if (!walk.Object(root, EObject::eRoot)) return false;
  // Past the document's last token there is no place left: text after it is a fault.
  const char* after = nullptr;
  return document.current_location().get(after) != simdjson::SUCCESS;
}

}  // namespace host::design_file
