#include "host/design_file/internal/design_event_reader.h"

#include <cstdio>
#include <utility>

#include "host/db/quoted_name.h"
#include "host/design_file/design_loader.h"

namespace host::design_file {

namespace {

// The byte `c` as messages name it: "0xE9".
std::string ByteText(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%.2X", c);
  return text;
}

bool IsUtf8Lead(unsigned char c) { return c >= 0xC2 && c <= 0xF4; }
bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The parser's description without its excerpt ("; last read: '...'") when the excerpt reaches
// back over a line break: it would show earlier lines as if they were the fault.
std::string WithoutLongExcerpt(std::string description) {
  const std::size_t excerpt = description.find("; last read: '");
  if (excerpt == std::string::npos) return description;
  const std::size_t end = description.find("'", excerpt + 14);
  const std::string_view quoted(description.data() + excerpt,
                                (end == std::string::npos ? description.size() : end) - excerpt);
  if (quoted.find("<U+000A>") != std::string_view::npos ||
      quoted.find("<U+000D>") != std::string_view::npos) {
    description.erase(excerpt, end == std::string::npos ? std::string::npos : end + 1 - excerpt);
  }
  return description;
}

std::string KnownFieldsText(const CFieldTable& table) {
  std::string text = "; known fields: ";
  for (std::size_t i = 0; i < table.count; ++i) {
    if (i > 0) text += ", ";
    text += table.fields[i].name;
  }
  return text;
}

}  // namespace

void AppendPointerToken(std::string& pointer, std::string_view text) {
  pointer += '/';
  for (const char c : db::NameExcerpt(text)) {
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
}

std::string CFrameStack::PointerGet(std::size_t count) const {
  std::string pointer;
  for (std::size_t i = 0; i < count; ++i) {
    const CFrame& frame = frames_[i];
    if (frame.isArray) {
      pointer += '/';
      pointer += std::to_string(frame.index);
    } else if (HasNamedFields(frame.shape.object)) {
      AppendPointerToken(pointer, frame.key);
    } else if (frame.field != SIZE_MAX) {
      AppendPointerToken(pointer, frame.fields.fields[frame.field].name);
    }
  }
  return pointer;
}

bool CFirstFault::Fail(const std::string& pointer, const std::string& message) {
  if (!message_) {
    message_ =
        fileName_ + ": " + (pointer.empty() ? std::string("top level") : pointer) + ": " + message;
  }
  return true;
}

void CDesignEventReader::Finish(bool parsed) const {
  if (versionText_ && !IsReadableFormatVersion(*versionText_)) {
    throw CDesignLoadError(fileName_ + ": /version: unsupported format version " +
                           db::NameExcerpt(*versionText_) + "; this program reads " +
                           ReadableFormatVersionsText());
  }
  if (syntaxError_) throw CDesignLoadError(*syntaxError_);
  if (parsed && !input_.AtEndGet()) {
    // The parser ends the text at a NUL byte, the last it read.
    throw CDesignLoadError(fileName_ + ":" + input_.StopPlaceGet() +
                           ": text after the end of the document (a NUL byte)");
  }
  if (fault_.Has()) throw CDesignLoadError(fault_.MessageGet());
  if (!parsed) throw CDesignLoadError(fileName_ + ": the file could not be read as JSON");
}

// ---- JSON events ----

bool CDesignEventReader::null() { return Scalar("null"); }
bool CDesignEventReader::boolean(bool) { return Scalar("a boolean"); }

bool CDesignEventReader::number_integer(number_integer_t value) {
  NoteVersion(std::to_string(value));
  return Scalar("a number");
}

bool CDesignEventReader::number_unsigned(number_unsigned_t value) {
  NoteVersion(std::to_string(value));
  if (fault_.Has()) return true;
  if (ExpectedGet().value == EValue::eVersion) {
    // Finish reports it with the version's text.
    if (!IsReadableFormatVersion(std::to_string(value))) {
      return Fail(frames_.FieldPointer(), "unsupported format version");
    }
    return ValueDone();
  }
  return Scalar("a number");
}

bool CDesignEventReader::number_float(number_float_t, const string_t& raw) {
  NoteVersion(raw);
  return Scalar("a number");
}

bool CDesignEventReader::binary(binary_t&) { return Scalar("binary data"); }

bool CDesignEventReader::string(string_t& value) {
  if (fault_.Has()) return true;
  const CShape expected = ExpectedGet();
  if (expected.value != EValue::eText) return WrongType(expected, "a string");
  // Copied, not moved: the parser's buffer keeps its capacity for the next text, and the copy
  // is allocated at its exact size. The records' texts are moved on into the builder.
  CFrame& top = frames_.back();
  if (top.isArray) {
    texts_.push_back(value);
  } else if (HasNamedFields(top.shape.object)) {
    top.namedTexts.emplace_back(top.key, value);
  } else {
    top.record[top.field] = value;
  }
  return ValueDone();
}

bool CDesignEventReader::start_object(std::size_t) {
  ++depth_;
  if (fault_.Has()) return true;
  const CShape expected = ExpectedGet();
  if (expected.value != EValue::eObject) return WrongType(expected, "an object");
  frames_.Push(false, expected);
  if (HasNamedFields(expected.object)) propertyNames_.clear();
  sink_.ObjectOpened(frames_);
  return true;
}

bool CDesignEventReader::key(string_t& name) {
  atVersionKey_ = depth_ == 1 && name == "version";
  if (fault_.Has()) return true;
  CFrame& top = frames_.back();
  if (HasNamedFields(top.shape.object)) {
    top.key = std::move(name);
    const std::string what = NamedFieldWhat(top.shape.object);
    if (top.key.empty()) return Fail(frames_.FieldPointer(), "a " + what + " name must not be empty");
    for (const std::string& earlier : propertyNames_) {
      if (earlier == top.key) return Fail(frames_.FieldPointer(), what + " given twice");
    }
    propertyNames_.push_back(top.key);
    return true;
  }
  const CFieldTable& table = top.fields;
  for (std::size_t i = 0; i < table.count; ++i) {
    if (name == table.fields[i].name) {
      top.field = i;
      if ((top.seen & (1u << i)) != 0) return Fail(frames_.FieldPointer(), "field given twice");
      top.seen |= 1u << i;
      return true;
    }
  }
  std::string pointer = frames_.TopPointer();
  AppendPointerToken(pointer, name);
  return Fail(pointer, "unknown field " + db::QuotedName(name) + KnownFieldsText(table));
}

bool CDesignEventReader::end_object() {
  --depth_;
  if (fault_.Has()) return true;
  const CFrame& top = frames_.back();
  const CFieldTable& table = top.fields;
  for (std::size_t i = 0; i < table.count; ++i) {
    if (table.fields[i].required && (top.seen & (1u << i)) == 0) {
      return Fail(frames_.TopPointer(),
                  "missing field \"" + std::string(table.fields[i].name) + "\"");
    }
  }
  sink_.ObjectClosed(frames_, fault_);
  frames_.Pop();
  return ValueDone();
}

bool CDesignEventReader::start_array(std::size_t) {
  ++depth_;
  if (fault_.Has()) return true;
  const CShape expected = ExpectedGet();
  if (expected.value == EValue::eObjectArray) {
    frames_.Push(true, Object(expected.object));
  } else if (expected.value == EValue::eTextArray) {
    frames_.Push(true, Text());
    texts_.clear();
  } else {
    return WrongType(expected, "an array");
  }
  return true;
}

bool CDesignEventReader::end_array() {
  --depth_;
  if (fault_.Has()) return true;
  sink_.ArrayClosed(frames_, texts_, fault_);
  frames_.Pop();
  return ValueDone();
}

bool CDesignEventReader::parse_error(std::size_t, const std::string&,
                                     const nlohmann::detail::exception& fault) {
  // nlohmann's texts open with a tag, "[json.exception.<kind>.<id>] ".
  std::string what = fault.what();
  const std::size_t tagEnd = what.find("] ");
  if (what.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) {
    what.erase(0, tagEnd + 2);
  }
  syntaxError_ = SyntaxMessage(std::move(what));
  return false;
}

std::string CDesignEventReader::SyntaxMessage(std::string what) const {
  // The parser's place, "parse error at line L, column C: ", becomes "L:C"; a fault without one
  // (a number too large) is placed where the parser stopped.
  std::string place = input_.StopPlaceGet();
  const std::size_t line = what.rfind("parse error at line ", 0) == 0 ? 20 : std::string::npos;
  const std::size_t column = what.find(", column ");
  const std::size_t colon = what.find(": ");
  if (line != std::string::npos && column != std::string::npos && colon != std::string::npos) {
    place = what.substr(line, column - line) + ":" + what.substr(column + 9, colon - column - 9);
    what.erase(0, colon + 2);
  }
  const std::string at = fileName_ + ":";

  // The faults that the parser's words would not make clear are named by the last byte read.
  const std::string_view read = input_.ReadInPieceGet();
  if (input_.AtEndGet() || read.empty()) return at + place + ": " + WithoutLongExcerpt(what);
  const char* last = read.data() + read.size() - 1;
  const unsigned char byte = static_cast<unsigned char>(*last);
  if (byte == 0) {
    return at + input_.PlaceOf(last) + ": a NUL byte before the end of the document";
  }
  if (what.find("ill-formed UTF-8") != std::string::npos) {
    // The parser reads a truncated character up to the byte that does not continue it: name the
    // character's first byte.
    const char* bad = last;
    if (byte < 0x80 || IsUtf8Lead(byte)) {
      const char* lead = last;
      while (lead > read.data() && IsUtf8Continuation(static_cast<unsigned char>(lead[-1])) &&
             last - lead < 3) {
        --lead;
      }
      if (lead > read.data() && IsUtf8Lead(static_cast<unsigned char>(lead[-1]))) bad = lead - 1;
    }
    return at + input_.PlaceOf(bad) + ": not UTF-8: byte " +
           ByteText(static_cast<unsigned char>(*bad)) + " (a design file is UTF-8 text)";
  }
  if (byte >= 0x80) {
    return at + input_.PlaceOf(last) + ": unexpected byte " + ByteText(byte) + " outside a string";
  }
  if (byte == '/' && what.find("invalid literal") != std::string::npos) {
    return at + input_.PlaceOf(last) + ": a comment, which JSON does not allow";
  }
  if ((byte == '}' || byte == ']') && what.find("unexpected '") != std::string::npos) {
    const char* before = last;
    while (before > read.data() && IsJsonSpace(before[-1])) --before;
    if (before > read.data() && before[-1] == ',') {
      return at + input_.PlaceOf(before - 1) + ": a comma before '" + static_cast<char>(byte) +
             "', which JSON does not allow after the last " + (byte == '}' ? "member" : "element");
    }
  }
  if (what.find("expected end of input") != std::string::npos) {
    return at + place + ": text after the end of the document";
  }
  return at + place + ": " + WithoutLongExcerpt(what);
}

// ---- checks ----

bool CDesignEventReader::Scalar(const char* found) {
  if (fault_.Has()) return true;
  return WrongType(ExpectedGet(), found);
}

bool CDesignEventReader::WrongType(CShape expected, const char* found) {
  return Fail(frames_.FieldPointer(),
              std::string("expected ") + ExpectedText(expected.value) + ", found " + found);
}

}  // namespace host::design_file
