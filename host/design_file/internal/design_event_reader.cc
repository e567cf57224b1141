/*
 * Turns a parser's JSON events into checked records for a sink. A start event pushes a frame, a
 * key selects the field, and the value is compared with the shape that ExpectedGet derives from
 * the top frame; an end event hands the frame to the sink and pops it. Once a fault is recorded
 * the frames stay as they are, while depth_ and the version key are still tracked. Finish has to
 * follow the last event, since faults are stored until then and not thrown.
 */
#include "host/design_file/internal/design_event_reader.h"

#include <utility>

#include "host/db/quoted_name.h"
#include "host/design_file/design_loader.h"

namespace host::design_file {

namespace {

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
  // The text is cut first and escaped afterwards, so a cut cannot split an escape. "top/clk"
  // becomes "/top~1clk".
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

// Each frame adds the member it is at, and an object with no key read yet adds nothing. Four
// frames may give "/design/signals/1/hdlName"; the first three give "/design/signals/1", the
// signal itself.
std::string CFrameStack::PointerGet(std::size_t count) const {
  std::string pointer;
  for (std::size_t i = 0; i < count; ++i) {
    const CFrame& frame = frames_[i];
    if (frame.isArray) {
      pointer += '/';
      pointer += std::to_string(frame.index);
    } else if (HasNamedFields(frame.shape.object)) {
      AppendPointerToken(pointer, frame.key);
    } else if (frame.field != kNoField) {
      AppendPointerToken(pointer, frame.fields.fields[frame.field].name);
    }
  }
  return pointer;
}

ENamedFieldFault AddFieldName(std::vector<std::string>& names, std::string_view name) {
  if (name.empty()) return ENamedFieldFault::eEmpty;
  for (const std::string& earlier : names) {
    if (earlier == name) return ENamedFieldFault::eGivenTwice;
  }
  names.emplace_back(name);
  return ENamedFieldFault::eNone;
}

bool CFirstFault::Fail(const std::string& pointer, const std::string& message) {
  // Later faults are dropped here, so callers may report without asking whether one is recorded.
  if (!message_) {
    message_ =
        fileName_ + ": " + (pointer.empty() ? std::string("top level") : pointer) + ": " + message;
  }
  return true;
}

void CDesignEventReader::ThrowUnsupportedVersion() const {
  if (versionText_ && !IsReadableFormatVersion(*versionText_)) {
    throw CDesignLoadError(fileName_ + ": /version: unsupported format version " +
                           db::NameExcerpt(*versionText_) + "; this program reads " +
                           ReadableFormatVersionsText());
  }
}

void CDesignEventReader::Finish() const {
  ThrowUnsupportedVersion();
  if (fault_.Has()) throw CDesignLoadError(fault_.MessageGet());
}

// ---- JSON events ----

void CDesignEventReader::NumberInteger(std::int64_t value) {
  // Noted ahead of the fault check in Scalar, because the version counts even after a fault.
  NoteVersion(std::to_string(value));
  Scalar("a number");
}

void CDesignEventReader::NumberUnsigned(std::uint64_t value) {
  NoteVersion(std::to_string(value));
  if (fault_.Has()) return;
  if (ExpectedGet().value == EValue::eVersion) {
    // Finish reports it with the version's text.
    if (!IsReadableFormatVersion(std::to_string(value))) {
      // Recording a fault here also keeps the rest of the file from the sink.
      return Fail(frames_.FieldPointer(), "unsupported format version");
    }
    return ValueDone();
  }
  Scalar("a number");
}

void CDesignEventReader::NumberFloat(std::string_view raw) {
  // The raw text is noted so that a version such as 2.5 is judged and quoted as written.
  NoteVersion(raw);
  Scalar("a number");
}

void CDesignEventReader::String(std::string_view value) {
  if (fault_.Has()) return;
  const CShape expected = ExpectedGet();
  if (expected.value != EValue::eText) return WrongType(expected, "a string");
  // Copied into the record, whose texts are moved on into the builder.
  CFrame& top = frames_.back();
  if (top.isArray) {
    texts_.emplace_back(value);
  } else if (HasNamedFields(top.shape.object)) {
    top.namedTexts.emplace_back(top.key, value);
  } else {
    // The record needs a view of the frame's own copy, as value may not outlive this event. A
    // short string keeps its characters inside the string object, so the view also relies on
    // frames never moving.
    top.copies[top.field] = value;
    top.record[top.field] = top.copies[top.field];
  }
  ValueDone();
}

void CDesignEventReader::StartObject() {
  // Counted before the fault check, here and in the other start and end events; otherwise a nested
  // "version" could pass for the top-level one after a fault.
  ++depth_;
  if (fault_.Has()) return;
  const CShape expected = ExpectedGet();
  if (expected.value != EValue::eObject) return WrongType(expected, "an object");
  frames_.Push(false, expected);
  if (HasNamedFields(expected.object)) propertyNames_.clear();
  sink_.ObjectOpened(frames_);
}

void CDesignEventReader::Key(std::string_view name) {
  atVersionKey_ = depth_ == 1 && name == "version";
  if (fault_.Has()) return;
  CFrame& top = frames_.back();
  if (HasNamedFields(top.shape.object)) return NamedFieldKey(top, name);
  const std::size_t i = FieldIndexOf(top.fields, name, top.field);
  if (i == kNoField) return UnknownField(name);
  // Set before the duplicate check so that FieldPointer names this field and not the previous one.
  top.field = i;
  // Field i has bit i, so field 2 is mask 4; a kind of object can have at most 32 fields.
  if ((top.seen & (1u << i)) != 0) return Fail(frames_.FieldPointer(), "field given twice");
  top.seen |= 1u << i;
}

void CDesignEventReader::NamedFieldKey(CFrame& top, std::string_view name) {
  top.key = name;
  switch (AddFieldName(propertyNames_, name)) {
    case ENamedFieldFault::eNone:
      return;
    case ENamedFieldFault::eEmpty:
      return Fail(frames_.FieldPointer(),
                  std::string("a ") + NamedFieldWhat(top.shape.object) + " name must not be empty");
    case ENamedFieldFault::eGivenTwice:
      return Fail(frames_.FieldPointer(),
                  std::string(NamedFieldWhat(top.shape.object)) + " given twice");
  }
}

void CDesignEventReader::UnknownField(std::string_view name) {
  // top.field still holds the previous field, so the pointer is built from the object's own and
  // the unknown name.
  std::string pointer = frames_.TopPointer();
  AppendPointerToken(pointer, name);
  Fail(pointer, "unknown field " + db::QuotedName(name) + KnownFieldsText(frames_.back().fields));
}

void CDesignEventReader::EndObject() {
  --depth_;
  if (fault_.Has()) return;
  const CFrame& top = frames_.back();
  const std::size_t missing = MissingFieldOf(top.fields, top.seen);
  if (missing != kNoField) {
    return Fail(frames_.TopPointer(),
                "missing field \"" + std::string(top.fields.fields[missing].name) + "\"");
  }
  // The sink runs before Pop, while the frame's record and the parent's index still describe this
  // object. ValueDone comes after Pop to advance the parent: once signal 0 closes, the next is at
  // index 1.
  sink_.ObjectClosed(frames_, fault_);
  frames_.Pop();
  ValueDone();
}

void CDesignEventReader::StartArray() {
  ++depth_;
  if (fault_.Has()) return;
  const CShape expected = ExpectedGet();
  if (expected.value == EValue::eObjectArray) {
    frames_.Push(true, Object(expected.object));
  } else if (expected.value == EValue::eTextArray) {
    frames_.Push(true, Text());
    texts_.clear();
  } else {
    WrongType(expected, "an array");
  }
}

void CDesignEventReader::EndArray() {
  --depth_;
  if (fault_.Has()) return;
  // After an array of objects, texts_ may hold strings left from an earlier array, so the sink
  // must go by the frame's shape.
  sink_.ArrayClosed(frames_, texts_, fault_);
  frames_.Pop();
  ValueDone();
}

// ---- checks ----

void CDesignEventReader::Scalar(const char* found) {
  if (fault_.Has()) return;
  // No shape accepts these values, so null is a fault and does not count as a field left out.
  WrongType(ExpectedGet(), found);
}

void CDesignEventReader::WrongType(CShape expected, const char* found) {
  // With no frame open the pointer is empty, so a file that is just an array is reported at "top
  // level".
  Fail(frames_.FieldPointer(),
       std::string("expected ") + ExpectedText(expected.value) + ", found " + found);
}

}  // namespace host::design_file
