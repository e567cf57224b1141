#include "host/design_file/internal/design_event_reader.h"

#include <cstdio>
#include <utility>

#include "host/design_file/design_loader.h"

namespace host::design_file {

namespace {

// `text` with each control character written <U+XXXX>, as the parser writes them in its own
// messages: texts quoted from the file cannot drive the terminal that shows the message.
std::string Printable(const std::string& text) {
  std::string printable;
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char code[16];
      std::snprintf(code, sizeof code, "<U+%.4X>", byte);
      printable += code;
    } else {
      printable += c;
    }
  }
  return printable;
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
  for (const char c : text) {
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
    throw CDesignLoadError(fileName_ + ": /version: unsupported format version " + *versionText_ +
                           "; this program reads " + ReadableFormatVersionsText());
  }
  if (syntaxError_) throw CDesignLoadError(*syntaxError_);
  if (fault_.Has()) throw CDesignLoadError(Printable(fault_.MessageGet()));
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
    if (top.key.empty()) return Fail(frames_.FieldPointer(), "a property name must not be empty");
    for (const std::string& earlier : propertyNames_) {
      if (earlier == top.key) return Fail(frames_.FieldPointer(), "property given twice");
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
  return Fail(pointer, "unknown field \"" + name + "\"" + KnownFieldsText(table));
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

bool CDesignEventReader::parse_error(std::size_t position, const std::string&,
                                     const nlohmann::detail::exception& fault) {
  // nlohmann's texts open with a tag, "[json.exception.<kind>.<id>] ", and a syntax error's
  // with its place, "parse error at line L, column C: ", which the message gives in its own form.
  std::string what = fault.what();
  const std::size_t tagEnd = what.find("] ");
  if (what.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) {
    what.erase(0, tagEnd + 2);
  }
  const std::size_t colon = what.find(": ");
  if (what.rfind("parse error", 0) == 0 && colon != std::string::npos) what.erase(0, colon + 2);
  syntaxError_ = fileName_ + ":" + TextPositionGet(position) + ": " + what;
  return false;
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

// Counted as the parser counts: `read` bytes have been read, lines and columns from 1.
std::string CDesignEventReader::TextPositionGet(std::size_t read) const {
  const std::size_t end = read < text_.size() ? read : text_.size();
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text_[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(read - lineStart);
}

}  // namespace host::design_file
