// Reading a design file's JSON events against the format's schema (design_format.h): a stack
// of frames, one per open object or array, the JSON pointer of the place being read, and the
// first fault. The reader checks each event's type and each member's name, and keeps the texts
// of an object's fields in its frame's record; what the records mean is its sink's matter,
// which hears when an object opens and when an object or array closes.
//
// After the first fault of a field the reader reads on, only watching for the top-level
// "version": a file of another version is reported as such wherever its version stands, rather
// than by the first field this version does not know, and a text that is not JSON is reported
// as such. Otherwise the first fault in the file's order is reported.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/design_file/design_format.h"

namespace host::design_file {

// Appends `text` to `pointer` as one JSON pointer reference token ('~' as "~0", '/' as "~1"),
// cut as a name quoted in a message is (host::NameExcerpt).
void AppendPointerToken(std::string& pointer, std::string_view text);

// An open object or array of the document.
struct CFrame {
  bool isArray = false;
  CShape shape{};                // object: its own kind; array: the shape of its elements
  CFieldTable fields{};          // object: the fields of its kind
  std::size_t field = kNoField;  // object: the field being read
  std::uint32_t seen = 0;        // object: the fields read so far, one bit each
  std::size_t index = 0;         // array: elements read so far
  std::string key;               // object of named fields: the name being read
  // Object: its text fields, empty where not given. They show texts that stay while the object
  // is open: the walk's, in its text, or copies kept in `copies`.
  std::array<std::string_view, kRecordSlots> record;
  std::array<std::string, kRecordSlots> copies;                 // of texts that do not stay
  std::vector<std::pair<std::string, std::string>> namedTexts;  // named text fields: name, text
};

// Why a name cannot be the next free field name (property or bank name) of an object whose
// earlier names are `names`.
enum class ENamedFieldFault { eNone, eEmpty, eGivenTwice };

// Checks `name` as the next free field name after `names`, and adds it to them when it is
// neither empty nor among them.
ENamedFieldFault AddFieldName(std::vector<std::string>& names, std::string_view name);

// The open objects and arrays, innermost last. Closed frames are kept for the next one, so
// that opening an object allocates nothing.
class CFrameStack {
 public:
  // Deep enough for the format, whose objects and arrays nest at most 11 deep (down to a
  // device's packages): frames never move.
  CFrameStack() { frames_.reserve(16); }

  // Opens an object of kind `shape.object`, or an array of `shape` elements.
  CFrame& Push(bool isArray, CShape shape) {
    if (size_ == frames_.size()) frames_.emplace_back();
    CFrame& frame = frames_[size_++];
    frame.isArray = isArray;
    frame.shape = shape;
    frame.fields = isArray ? CFieldTable{nullptr, 0} : FieldsGet(shape.object);
    frame.field = kNoField;
    frame.seen = 0;
    frame.index = 0;
    frame.record.fill({});
    frame.namedTexts.clear();
    return frame;
  }
  void Pop() { --size_; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  CFrame& back() { return frames_[size_ - 1]; }
  const CFrame& back() const { return frames_[size_ - 1]; }
  CFrame& operator[](std::size_t i) { return frames_[i]; }
  const CFrame& operator[](std::size_t i) const { return frames_[i]; }

  // The JSON pointer of the first `count` frames' current members ("" for none).
  std::string PointerGet(std::size_t count) const;
  // The pointer of the member being read in the innermost open object or array.
  std::string FieldPointer() const { return PointerGet(size_); }
  // The pointer of the innermost open object or array itself.
  std::string TopPointer() const { return size_ == 0 ? "" : PointerGet(size_ - 1); }

 private:
  std::vector<CFrame> frames_;
  std::size_t size_ = 0;
};

// The first fault of a file's content, kept as its one-line message.
class CFirstFault {
 public:
  explicit CFirstFault(const std::string& fileName) : fileName_(fileName) {}

  // Records "FILE: POINTER: message" ("top level" for an empty pointer) unless a fault is
  // recorded already. Returns true, so that a reader reads on.
  bool Fail(const std::string& pointer, const std::string& message);

  // Whether a fault is recorded.
  bool Has() const { return message_.has_value(); }
  // The recorded message; only when Has().
  const std::string& MessageGet() const { return *message_; }

 private:
  const std::string& fileName_;
  std::optional<std::string> message_;
};

// What the reader hands its records to, as the walk (json_walk.h) does too. The frame stack
// holds the object or array concerned as its innermost frame; the texts its record shows last
// until the call returns, and the sink copies what it keeps longer. A rejection is recorded in
// `fault`. No call comes after the first fault.
class CDesignSink {
 public:
  virtual ~CDesignSink() = default;
  // The object frames.back() has just opened.
  virtual void ObjectOpened(const CFrameStack& frames) = 0;
  // The object frames.back() closes, with every required field read.
  virtual void ObjectClosed(CFrameStack& frames, CFirstFault& fault) = 0;
  // The array frames.back() closes; `texts` holds its strings when it is an array of strings.
  virtual void ArrayClosed(CFrameStack& frames, std::vector<std::string>& texts,
                           CFirstFault& fault) = 0;
};

// Checks the JSON events of a design file's text, the content of the file `fileName` (for
// messages), against the format and hands the records to `sink`. The events come from a JSON
// parser walking the text in order; a fault of the JSON text itself is the parser's to report.
class CDesignEventReader {
 public:
  CDesignEventReader(const std::string& fileName, CDesignSink& sink)
      : fileName_(fileName), sink_(sink), fault_(fileName) {}

  // Whether a fault of a field has been recorded; the events after it are only watched for the
  // top-level version.
  bool HasFault() const { return fault_.Has(); }
  // Throws CDesignLoadError for the file's fault, once every event of a text that is JSON has
  // been read: an unsupported version wherever it stands, else the first fault of a field.
  // Returns when the text is a design.
  void Finish() const;
  // Throws CDesignLoadError for an unsupported version read before the parser stopped at a
  // fault of the JSON text; returns otherwise.
  void ThrowUnsupportedVersion() const;

  // A value other than a number, a string or an object or array: `found` names it ("null",
  // "a boolean").
  void Scalar(const char* found);
  void NumberInteger(std::int64_t value);
  void NumberUnsigned(std::uint64_t value);
  // A number that is not a whole number, or too large for one, as written (`raw`).
  void NumberFloat(std::string_view raw);
  void String(std::string_view value);
  void StartObject();
  void Key(std::string_view name);
  void EndObject();
  void StartArray();
  void EndArray();

 private:
  // The shape of the value that the next event gives.
  CShape ExpectedGet() const {
    if (frames_.empty()) return Object(EObject::eRoot);
    const CFrame& top = frames_.back();
    if (top.isArray) return top.shape;
    if (HasNamedFields(top.shape.object)) return NamedFieldShape(top.shape.object);
    return top.fields.fields[top.field].shape;
  }

  void WrongType(CShape expected, const char* found);
  // The key `name` of `top`, an object whose field names are free (property or bank names).
  void NamedFieldKey(CFrame& top, std::string_view name);
  // Records the fault of the key `name`, which is none of the innermost object's fields.
  void UnknownField(std::string_view name);
  // A value of the top frame has been read: a scalar, or an object or array already popped.
  void ValueDone() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
  }
  void Fail(const std::string& pointer, const std::string& message) {
    fault_.Fail(pointer, message);
  }
  // Records the top-level version's text, whatever its type.
  void NoteVersion(std::string_view text) {
    if (depth_ == 1 && atVersionKey_) versionText_ = std::string(text);
  }

  const std::string& fileName_;
  CDesignSink& sink_;
  CFrameStack frames_;
  std::vector<std::string> texts_;          // the array of strings being read
  std::vector<std::string> propertyNames_;  // of the property values object being read

  CFirstFault fault_;  // the first fault of a field; set, events are skipped
  std::size_t depth_ = 0;
  bool atVersionKey_ = false;
  std::optional<std::string> versionText_;
};

}  // namespace host::design_file
