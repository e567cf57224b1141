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
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/design_file/design_format.h"
#include "host/design_file/internal/design_input.h"

namespace host::design_file {

// Appends `text` to `pointer` as one JSON pointer reference token ('~' as "~0", '/' as "~1"),
// cut as a name quoted in a message is (host::NameExcerpt).
void AppendPointerToken(std::string& pointer, std::string_view text);

// An open object or array of the document.
struct CFrame {
  bool isArray = false;
  CShape shape{};                // object: its own kind; array: the shape of its elements
  CFieldTable fields{};          // object: the fields of its kind
  std::size_t field = SIZE_MAX;  // object: the field being read
  std::uint32_t seen = 0;        // object: the fields read so far, one bit each
  std::size_t index = 0;         // array: elements read so far
  std::string key;               // object of named fields: the name being read
  std::array<std::string, kRecordSlots> record;                 // object: its text fields
  std::vector<std::pair<std::string, std::string>> namedTexts;  // named text fields: name, text
};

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
    frame.field = SIZE_MAX;
    frame.seen = 0;
    frame.index = 0;
    for (std::string& text : frame.record) text.clear();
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

// What the reader hands its records to. The frame stack holds the object or array concerned
// as its innermost frame; the sink may move the texts out of its record. A rejection is
// recorded in `fault`. No call comes after the first fault.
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

// A SAX handler for nlohmann::json::sax_parse that checks the events of the text that `input`
// hands the parser, the content of the file `fileName` (for messages), and hands the records to
// `sink`.
class CDesignEventReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  CDesignEventReader(const CDesignInput& input, const std::string& fileName, CDesignSink& sink)
      : input_(input), fileName_(fileName), sink_(sink), fault_(fileName) {}

  // Throws CDesignLoadError for the file's fault, once the whole text has been read (`parsed`:
  // sax_parse's result); returns when the text is a design. A document that the parser took as
  // complete but that does not end the text (it ends the parse at a NUL byte) is a fault too.
  void Finish(bool parsed) const;

  bool null() override;
  bool boolean(bool) override;
  bool number_integer(number_integer_t value) override;
  bool number_unsigned(number_unsigned_t value) override;
  bool number_float(number_float_t, const string_t& raw) override;
  bool binary(binary_t&) override;
  bool string(string_t& value) override;
  bool start_object(std::size_t) override;
  bool key(string_t& name) override;
  bool end_object() override;
  bool start_array(std::size_t) override;
  bool end_array() override;
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& fault) override;

 private:
  // The shape of the value that the next event gives.
  CShape ExpectedGet() const {
    if (frames_.empty()) return Object(EObject::eRoot);
    const CFrame& top = frames_.back();
    if (top.isArray) return top.shape;
    if (HasNamedFields(top.shape.object)) return NamedFieldShape(top.shape.object);
    return top.fields.fields[top.field].shape;
  }

  // A value other than a string or an object or array was read.
  bool Scalar(const char* found);
  bool WrongType(CShape expected, const char* found);
  // A value of the top frame has been read: a scalar, or an object or array already popped.
  bool ValueDone() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    return true;
  }
  bool Fail(const std::string& pointer, const std::string& message) {
    return fault_.Fail(pointer, message);
  }
  // Records the top-level version's text, whatever its type.
  void NoteVersion(std::string text) {
    if (depth_ == 1 && atVersionKey_) versionText_ = std::move(text);
  }
  // The message of a fault of the JSON text that the parser reports as `what`, its own text
  // without its tag: "parse error at line L, column C: <description>", or a description alone.
  std::string SyntaxMessage(std::string what) const;

  const CDesignInput& input_;
  const std::string& fileName_;
  CDesignSink& sink_;
  CFrameStack frames_;
  std::vector<std::string> texts_;          // the array of strings being read
  std::vector<std::string> propertyNames_;  // of the property values object being read

  CFirstFault fault_;                       // the first fault of a field; set, events are skipped
  std::optional<std::string> syntaxError_;  // the text is not JSON
  std::size_t depth_ = 0;
  bool atVersionKey_ = false;
  std::optional<std::string> versionText_;
};

}  // namespace host::design_file
