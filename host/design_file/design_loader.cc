// The design loader: a SAX handler that checks each JSON event against the design format and
// hands the design to host::CDesignBuilder as it streams past.
//
// The handler keeps a stack of frames, one per open object or array. Each object frame knows
// its kind (a vendor, an FPGA pin...) and collects the texts of its fields; when the object
// closes, its record goes to the builder. Two things wait for others, whatever their order in
// the file: the part and the FPGA pins refer to the part library, so they wait until the
// "library" object has been read; the vendor hierarchy is collected whole (it is small) so
// that a level's name may follow its children.
//
// After the first fault of a field the handler reads on, only watching for the top-level
// "version": a file of another version is reported as such wherever its version stands, rather
// than by the first field this version does not know, and a text that is not JSON is reported
// as such. Otherwise the first fault in the file's order is reported.
#include "host/design_file/design_loader.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "host/db/design_builder.h"
#include "host/db/fpga_database.h"
#include "host/design_file/internal/platform.h"

namespace host {

namespace {

using nlohmann::json;

// The kinds of object in the format.
enum class KObject : std::uint8_t {
  kRoot,
  kLibrary,
  kVendor,
  kTool,
  kFamily,
  kDevice,
  kLibraryPin,
  kProperties,
  kIoStandardValues,
  kPropertyValues,  // property name -> array of values; any name is a field
  kDesign,
  kPart,
  kPin,
  kSignal,
};

// What a position in the format holds.
enum class KValue : std::uint8_t { kText, kVersion, kObject, kObjectArray, kTextArray };

struct CShape {
  KValue value;
  KObject object;  // for kObject and kObjectArray
};

struct CField {
  std::string_view name;
  CShape shape;
  bool required;
};

constexpr CShape Text() { return {KValue::kText, KObject::kRoot}; }
constexpr CShape Texts() { return {KValue::kTextArray, KObject::kRoot}; }
constexpr CShape Object(KObject o) { return {KValue::kObject, o}; }
constexpr CShape Objects(KObject o) { return {KValue::kObjectArray, o}; }

// The fields of each kind of object. A text field's index is also its slot in the frame's
// record, so the tables and the slot names below go together.
constexpr CField kRootFields[] = {{"version", {KValue::kVersion, KObject::kRoot}, true},
                                  {"library", Object(KObject::kLibrary), true},
                                  {"design", Object(KObject::kDesign), true}};
constexpr CField kLibraryFields[] = {{"vendors", Objects(KObject::kVendor), true},
                                     {"pins", Objects(KObject::kLibraryPin), false},
                                     {"properties", Object(KObject::kProperties), false}};
constexpr CField kVendorFields[] = {{"name", Text(), true},
                                    {"tools", Objects(KObject::kTool), false}};
constexpr CField kToolFields[] = {{"name", Text(), true},
                                  {"families", Objects(KObject::kFamily), false}};
constexpr CField kFamilyFields[] = {{"name", Text(), true},
                                    {"devices", Objects(KObject::kDevice), false}};
constexpr CField kDeviceFields[] = {{"name", Text(), true}, {"packages", Texts(), false}};
constexpr CField kLibraryPinFields[] = {{"id", Text(), true},
                                        {"function", Text(), true},
                                        {"bank", Text(), false},
                                        {"diffName", Text(), false},
                                        {"vrefGroup", Text(), false}};
constexpr CField kPropertiesFields[] = {{"ioStandards", Objects(KObject::kIoStandardValues), false},
                                        {"global", Object(KObject::kPropertyValues), false}};
constexpr CField kIoStandardValuesFields[] = {{"name", Text(), true},
                                              {"values", Object(KObject::kPropertyValues), false}};
constexpr CField kDesignFields[] = {{"part", Object(KObject::kPart), true},
                                    {"pins", Objects(KObject::kPin), false},
                                    {"signals", Objects(KObject::kSignal), false},
                                    {"ioStandards", Texts(), false},
                                    {"types", Texts(), false}};
constexpr CField kPartFields[] = {{"vendor", Text(), true},
                                  {"tool", Text(), true},
                                  {"family", Text(), true},
                                  {"device", Text(), true},
                                  {"package", Text(), true}};
constexpr CField kPinFields[] = {{"number", Text(), true},
                                 {"name", Text(), true},
                                 {"libraryPin", Text(), true},
                                 {"swapGroup", Text(), false}};
constexpr CField kSignalFields[] = {{"name", Text(), true},
                                    {"hdlName", Text(), false},
                                    {"ioStandard", Text(), false},
                                    {"swapGroup", Text(), false},
                                    {"direction", Text(), true}};

// Record slots of the kinds whose texts go to the builder.
enum KLibraryPinSlot { kLibPinId, kLibPinFunction, kLibPinBank, kLibPinDiffName, kLibPinVref };
enum KPartSlot { kPartVendor, kPartTool, kPartFamily, kPartDevice, kPartPackage };
enum KPinSlot { kPinNumber, kPinName, kPinLibraryPin, kPinSwapGroup };
enum KSignalSlot { kSigName, kSigHdlName, kSigIoStandard, kSigSwapGroup, kSigDirection };
constexpr std::size_t kIoStandardName = 0;
constexpr std::size_t kLibraryVendors = 0;
constexpr std::size_t kDesignIoStandards = 3;
constexpr std::size_t kDesignTypes = 4;
constexpr std::size_t kRecordSlots = 5;

struct CFieldTable {
  const CField* fields;
  std::size_t count;
};

template <std::size_t N>
constexpr CFieldTable Table(const CField (&fields)[N]) {
  return {fields, N};
}

CFieldTable FieldsGet(KObject object) {
  switch (object) {
    case KObject::kRoot:
      return Table(kRootFields);
    case KObject::kLibrary:
      return Table(kLibraryFields);
    case KObject::kVendor:
      return Table(kVendorFields);
    case KObject::kTool:
      return Table(kToolFields);
    case KObject::kFamily:
      return Table(kFamilyFields);
    case KObject::kDevice:
      return Table(kDeviceFields);
    case KObject::kLibraryPin:
      return Table(kLibraryPinFields);
    case KObject::kProperties:
      return Table(kPropertiesFields);
    case KObject::kIoStandardValues:
      return Table(kIoStandardValuesFields);
    case KObject::kPropertyValues:
      return {nullptr, 0};
    case KObject::kDesign:
      return Table(kDesignFields);
    case KObject::kPart:
      return Table(kPartFields);
    case KObject::kPin:
      return Table(kPinFields);
    case KObject::kSignal:
      return Table(kSignalFields);
  }
  return {nullptr, 0};
}

bool IsHierarchyLevel(KObject object) {
  return object == KObject::kVendor || object == KObject::kTool || object == KObject::kFamily ||
         object == KObject::kDevice;
}

const char* ExpectedText(KValue value) {
  switch (value) {
    case KValue::kText:
      return "a string";
    case KValue::kVersion:
      return "the format version, a whole number";
    case KValue::kObject:
      return "an object";
    case KValue::kObjectArray:
      return "an array of objects";
    case KValue::kTextArray:
      return "an array of strings";
  }
  return "";
}

// One level of the vendor hierarchy: a vendor, tool, family, device or package.
struct CLibraryNode {
  std::string name;
  std::vector<CLibraryNode> children;
};

// The names of the child arrays of the hierarchy, level by level, for pointers.
constexpr const char* kHierarchyChildren[] = {"vendors", "tools", "families", "devices",
                                              "packages"};

// An FPGA pin read before the part library was complete.
struct CPendingPin {
  std::array<std::string, 4> texts;
  std::size_t index;
};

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

// Appends `text` to `pointer` as one JSON pointer reference token.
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

// An open object or array of the document.
struct CFrame {
  bool isArray = false;
  CShape shape{};                // object: its own kind; array: the shape of its elements
  std::size_t field = SIZE_MAX;  // object: the field being read
  std::uint32_t seen = 0;        // object: the fields read so far, one bit each
  std::size_t index = 0;         // array: elements read so far
  std::string key;               // property values object: the property being read
  std::array<std::string, kRecordSlots> record;  // object: its text fields
  CLibraryNode* node = nullptr;                  // hierarchy level object: its node
};

// The open objects and arrays, innermost last. Closed frames are kept for the next one, so
// that opening an object allocates nothing.
class CFrameStack {
 public:
  // Deep enough for the format, whose objects and arrays nest at most 11 deep (down to a
  // device's packages): frames never move.
  CFrameStack() { frames_.reserve(16); }

  CFrame& Push(bool isArray, CShape shape) {
    if (size_ == frames_.size()) frames_.emplace_back();
    CFrame& frame = frames_[size_++];
    frame.isArray = isArray;
    frame.shape = shape;
    frame.field = SIZE_MAX;
    frame.seen = 0;
    frame.index = 0;
    frame.node = nullptr;
    for (std::string& text : frame.record) text.clear();
    return frame;
  }
  void Pop() { --size_; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  CFrame& back() { return frames_[size_ - 1]; }
  const CFrame& back() const { return frames_[size_ - 1]; }
  CFrame& operator[](std::size_t i) { return frames_[i]; }
  const CFrame& operator[](std::size_t i) const { return frames_[i]; }

 private:
  std::vector<CFrame> frames_;
  std::size_t size_ = 0;
};

class CDesignSax final : public nlohmann::json_sax<json> {
 public:
  CDesignSax(std::string_view text, const std::string& fileName)
      : text_(text), fileName_(fileName) {}

  // The database, once the whole text has been read; throws CDesignLoadError otherwise.
  std::unique_ptr<db::CFpgaDatabase> Finish(bool parsed) {
    if (versionText_ && *versionText_ != std::to_string(kDesignFormatVersion)) {
      throw CDesignLoadError(fileName_ + ": /version: unsupported format version " + *versionText_ +
                             "; this program reads version " +
                             std::to_string(kDesignFormatVersion));
    }
    if (syntaxError_) throw CDesignLoadError(*syntaxError_);
    if (error_) throw CDesignLoadError(Printable(*error_));
    if (!parsed) throw CDesignLoadError(fileName_ + ": the file could not be read as JSON");
    return builder_.Build();
  }

  // ---- JSON events ----

  bool null() override { return Scalar("null"); }
  bool boolean(bool) override { return Scalar("a boolean"); }
  bool number_integer(number_integer_t value) override {
    NoteVersion(std::to_string(value));
    return Scalar("a number");
  }
  bool number_unsigned(number_unsigned_t value) override {
    NoteVersion(std::to_string(value));
    if (error_) return true;
    if (ExpectedGet().value == KValue::kVersion) {
      // Finish reports it with the version's text.
      if (value != static_cast<number_unsigned_t>(kDesignFormatVersion)) {
        return Fail(FieldPointer(), "unsupported format version");
      }
      return ValueDone();
    }
    return Scalar("a number");
  }
  bool number_float(number_float_t, const string_t& raw) override {
    NoteVersion(raw);
    return Scalar("a number");
  }
  bool binary(binary_t&) override { return Scalar("binary data"); }

  bool string(string_t& value) override {
    if (error_) return true;
    const CShape expected = ExpectedGet();
    if (expected.value != KValue::kText) return WrongType(expected, "a string");
    // Copied, not moved: the parser's buffer keeps its capacity for the next text, and the copy
    // is allocated at its exact size. The records' texts are moved on into the builder.
    CFrame& top = frames_.back();
    if (top.isArray) {
      texts_.push_back(value);
    } else if (top.node != nullptr) {
      top.node->name = value;
    } else {
      top.record[top.field] = value;
    }
    return ValueDone();
  }

  bool start_object(std::size_t) override {
    ++depth_;
    if (error_) return true;
    const CShape expected = ExpectedGet();
    if (expected.value != KValue::kObject) return WrongType(expected, "an object");
    CLibraryNode* node = nullptr;
    if (IsHierarchyLevel(expected.object)) {
      // A level's parent is the hierarchy object below its array (the root for a vendor).
      CLibraryNode& parent =
          expected.object == KObject::kVendor ? hierarchy_ : *frames_[frames_.size() - 2].node;
      parent.children.emplace_back();
      node = &parent.children.back();
    }
    frames_.Push(false, expected).node = node;
    if (expected.object == KObject::kIoStandardValues) ioStandardValues_.clear();
    if (expected.object == KObject::kPropertyValues) propertyNames_.clear();
    return true;
  }

  bool key(string_t& name) override {
    atVersionKey_ = depth_ == 1 && name == "version";
    if (error_) return true;
    CFrame& top = frames_.back();
    if (top.shape.object == KObject::kPropertyValues) {
      top.key = std::move(name);
      if (top.key.empty()) return Fail(FieldPointer(), "a property name must not be empty");
      for (const std::string& earlier : propertyNames_) {
        if (earlier == top.key) return Fail(FieldPointer(), "property given twice");
      }
      propertyNames_.push_back(top.key);
      return true;
    }
    const CFieldTable table = FieldsGet(top.shape.object);
    for (std::size_t i = 0; i < table.count; ++i) {
      if (name == table.fields[i].name) {
        top.field = i;
        if ((top.seen & (1u << i)) != 0) return Fail(FieldPointer(), "field given twice");
        top.seen |= 1u << i;
        return true;
      }
    }
    std::string pointer = TopPointer();
    AppendPointerToken(pointer, name);
    return Fail(pointer, "unknown field \"" + name + "\"" + KnownFieldsText(table));
  }

  bool end_object() override {
    --depth_;
    if (error_) return true;
    const CFrame& top = frames_.back();
    const CFieldTable table = FieldsGet(top.shape.object);
    for (std::size_t i = 0; i < table.count; ++i) {
      if (table.fields[i].required && (top.seen & (1u << i)) == 0) {
        return Fail(TopPointer(), "missing field \"" + std::string(table.fields[i].name) + "\"");
      }
    }
    CloseObject();
    frames_.Pop();
    return ValueDone();
  }

  bool start_array(std::size_t) override {
    ++depth_;
    if (error_) return true;
    const CShape expected = ExpectedGet();
    if (expected.value == KValue::kObjectArray) {
      frames_.Push(true, Object(expected.object));
    } else if (expected.value == KValue::kTextArray) {
      frames_.Push(true, Text());
      texts_.clear();
    } else {
      return WrongType(expected, "an array");
    }
    return true;
  }

  bool end_array() override {
    --depth_;
    if (error_) return true;
    CloseArray();
    frames_.Pop();
    return ValueDone();
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& fault) override {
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

 private:
  // ---- the frame stack ----

  // The shape of the value that the next event gives.
  CShape ExpectedGet() const {
    if (frames_.empty()) return Object(KObject::kRoot);
    const CFrame& top = frames_.back();
    if (top.isArray) return top.shape;
    if (top.shape.object == KObject::kPropertyValues) return Texts();
    return FieldsGet(top.shape.object).fields[top.field].shape;
  }

  // The JSON pointer of the first `count` frames' current members.
  std::string PointerGet(std::size_t count) const {
    std::string pointer;
    for (std::size_t i = 0; i < count; ++i) {
      const CFrame& frame = frames_[i];
      if (frame.isArray) {
        pointer += '/';
        pointer += std::to_string(frame.index);
      } else if (frame.shape.object == KObject::kPropertyValues) {
        AppendPointerToken(pointer, frame.key);
      } else if (frame.field != SIZE_MAX) {
        AppendPointerToken(pointer, FieldsGet(frame.shape.object).fields[frame.field].name);
      }
    }
    return pointer;
  }
  // The pointer of the member being read in the innermost open object or array.
  std::string FieldPointer() const { return PointerGet(frames_.size()); }
  // The pointer of the innermost open object or array itself.
  std::string TopPointer() const { return frames_.empty() ? "" : PointerGet(frames_.size() - 1); }

  // A value other than a string or an object or array was read.
  bool Scalar(const char* found) {
    if (error_) return true;
    return WrongType(ExpectedGet(), found);
  }

  bool WrongType(CShape expected, const char* found) {
    return Fail(FieldPointer(),
                std::string("expected ") + ExpectedText(expected.value) + ", found " + found);
  }

  // A value of the top frame has been read: a scalar, or an object or array already popped.
  bool ValueDone() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    return true;
  }

  // ---- faults ----

  bool Fail(const std::string& pointer, const std::string& message) {
    if (!error_) {
      error_ = fileName_ + ": " + (pointer.empty() ? std::string("top level") : pointer) + ": " +
               message;
    }
    return true;  // read on, looking for the version
  }

  // Records the top-level version's text, whatever its type.
  void NoteVersion(std::string text) {
    if (depth_ == 1 && atVersionKey_) versionText_ = std::move(text);
  }

  static std::string KnownFieldsText(const CFieldTable& table) {
    std::string text = "; known fields: ";
    for (std::size_t i = 0; i < table.count; ++i) {
      if (i > 0) text += ", ";
      text += table.fields[i].name;
    }
    return text;
  }

  // "LINE:COLUMN" of the byte that the parser stopped at, counted as the parser counts: `read`
  // bytes have been read, lines and columns from 1.
  std::string TextPositionGet(std::size_t read) const {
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

  // Runs one builder call; its rejection becomes the fault of the place `pointer()` names
  // (made only then: building it for every record would cost more than the record).
  template <typename Pointer, typename Call>
  bool Apply(Pointer&& pointer, Call&& call) {
    try {
      call();
      return true;
    } catch (const std::invalid_argument& rejected) {
      Fail(pointer(), rejected.what());
      return false;
    }
  }
  auto TopPointerOnFault() const {
    return [this] { return TopPointer(); };
  }
  static auto PointerOnFault(std::string pointer) {
    return [pointer = std::move(pointer)] { return pointer; };
  }

  // ---- records to the builder ----

  // Hands the record of the object that closes to the builder, or keeps it for later; a
  // rejection is recorded as the fault.
  void CloseObject() {
    CFrame& top = frames_.back();
    auto& r = top.record;
    switch (top.shape.object) {
      case KObject::kRoot:
      case KObject::kVendor:
      case KObject::kTool:
      case KObject::kFamily:
      case KObject::kDevice:
      case KObject::kProperties:
      case KObject::kPropertyValues:
      case KObject::kDesign:
        return;
      case KObject::kLibrary:
        libraryDone_ = true;
        ApplyPending();
        return;
      case KObject::kLibraryPin:
        Apply(TopPointerOnFault(), [&] {
          builder_.AddLibraryPin(std::move(r[kLibPinId]), std::move(r[kLibPinFunction]),
                                 std::move(r[kLibPinBank]), std::move(r[kLibPinDiffName]),
                                 std::move(r[kLibPinVref]));
        });
        return;
      case KObject::kIoStandardValues:
        Apply(TopPointerOnFault(), [&] {
          for (auto& [property, values] : ioStandardValues_) {
            builder_.AddIoStandardPropertyValues(r[kIoStandardName], property, std::move(values));
          }
        });
        return;
      case KObject::kPart:
        part_ = std::move(r);
        partPointer_ = TopPointer();
        if (libraryDone_) ApplyPart();
        return;
      case KObject::kPin:
        if (!libraryDone_) {
          pendingPins_.push_back({{std::move(r[kPinNumber]), std::move(r[kPinName]),
                                   std::move(r[kPinLibraryPin]), std::move(r[kPinSwapGroup])},
                                  frames_[frames_.size() - 2].index});
          return;
        }
        ApplyPin(TopPointerOnFault(), r[kPinNumber], r[kPinName], r[kPinLibraryPin],
                 r[kPinSwapGroup]);
        return;
      case KObject::kSignal:
        Apply(TopPointerOnFault(), [&] {
          builder_.AddSignal(std::move(r[kSigName]), std::move(r[kSigHdlName]),
                             std::move(r[kSigIoStandard]), std::move(r[kSigSwapGroup]),
                             r[kSigDirection]);
        });
        return;
    }
  }

  // Hands what the array that closes holds to the builder, or to the object that holds the
  // array; a rejection is recorded as the fault.
  void CloseArray() {
    const CFrame& owner = frames_[frames_.size() - 2];
    switch (owner.shape.object) {
      case KObject::kLibrary:
        if (owner.field == kLibraryVendors) ApplyHierarchy();
        return;
      case KObject::kDevice:  // its packages
        for (std::string& package : texts_)
          owner.node->children.push_back({std::move(package), {}});
        return;
      case KObject::kPropertyValues:
        if (frames_[frames_.size() - 3].shape.object == KObject::kProperties) {
          Apply(TopPointerOnFault(),
                [&] { builder_.AddGlobalPropertyValues(owner.key, std::move(texts_)); });
        } else {
          ioStandardValues_.emplace_back(owner.key, std::move(texts_));
        }
        return;
      case KObject::kDesign:
        if (owner.field == kDesignIoStandards) {
          Apply(TopPointerOnFault(), [&] { builder_.SetIoStandardList(std::move(texts_)); });
        } else if (owner.field == kDesignTypes) {
          Apply(TopPointerOnFault(), [&] { builder_.SetTypeList(std::move(texts_)); });
        }
        return;
      default:
        return;
    }
  }

  // Adds the vendor hierarchy, level by level, in the file's order, up to the first rejection.
  void ApplyHierarchy() {
    std::vector<std::string> names;  // the path of names down to the current level
    ApplyLevel(hierarchy_, 0, "/library", names);
  }

  bool ApplyLevel(CLibraryNode& node, std::size_t level, const std::string& pointer,
                  std::vector<std::string>& names) {
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      CLibraryNode& child = node.children[i];
      std::string childPointer =
          pointer + "/" + kHierarchyChildren[level] + "/" + std::to_string(i);
      const bool added =
          Apply(PointerOnFault(level == 4 ? childPointer : childPointer + "/name"), [&] {
            switch (level) {
              case 0:
                builder_.AddVendor(child.name);
                break;
              case 1:
                builder_.AddTool(names[0], child.name);
                break;
              case 2:
                builder_.AddFamily(names[0], names[1], child.name);
                break;
              case 3:
                builder_.AddDevice(names[0], names[1], names[2], child.name);
                break;
              default:
                builder_.AddPackage(names[0], names[1], names[2], names[3], child.name);
                break;
            }
          });
      if (!added) return false;
      if (!child.children.empty()) {
        names.push_back(child.name);
        if (!ApplyLevel(child, level + 1, childPointer, names)) return false;
        names.pop_back();
      }
    }
    return true;
  }

  bool ApplyPart() {
    return Apply(PointerOnFault(*partPointer_), [&] {
      builder_.SetPart(part_[kPartVendor], part_[kPartTool], part_[kPartFamily], part_[kPartDevice],
                       part_[kPartPackage]);
    });
  }

  template <typename Pointer>
  bool ApplyPin(Pointer&& pointer, std::string& number, std::string& name,
                const std::string& libraryPin, std::string& swapGroup) {
    return Apply(pointer, [&] {
      if (swapGroup.empty()) {
        builder_.AddPin(std::move(number), std::move(name), libraryPin);
      } else {
        const std::string key = number;
        builder_.AddPin(std::move(number), std::move(name), libraryPin);
        builder_.SetPinSwapGroup(key, std::move(swapGroup));
      }
    });
  }

  // The part and the FPGA pins that came before the part library was complete, up to the
  // first rejection.
  void ApplyPending() {
    if (partPointer_ && !ApplyPart()) return;
    for (CPendingPin& pin : pendingPins_) {
      if (!ApplyPin(PointerOnFault("/design/pins/" + std::to_string(pin.index)),
                    pin.texts[kPinNumber], pin.texts[kPinName], pin.texts[kPinLibraryPin],
                    pin.texts[kPinSwapGroup])) {
        return;
      }
    }
    pendingPins_.clear();
    pendingPins_.shrink_to_fit();
  }

  std::string_view text_;
  const std::string& fileName_;
  CDesignBuilder builder_;
  CFrameStack frames_;
  std::vector<std::string> texts_;  // the array of strings being read
  CLibraryNode hierarchy_;          // its children are the vendors
  std::vector<std::pair<std::string, std::vector<std::string>>> ioStandardValues_;
  std::vector<std::string> propertyNames_;  // of the property values object being read
  std::array<std::string, kRecordSlots> part_;
  std::optional<std::string> partPointer_;
  std::vector<CPendingPin> pendingPins_;
  bool libraryDone_ = false;

  std::optional<std::string> error_;        // the first fault of a field; set, events are skipped
  std::optional<std::string> syntaxError_;  // the text is not JSON
  std::size_t depth_ = 0;
  bool atVersionKey_ = false;
  std::optional<std::string> versionText_;
};

}  // namespace

std::unique_ptr<db::CFpgaDatabase> LoadDesignText(std::string_view text,
                                                  const std::string& fileName) {
  CDesignSax sax(text, fileName);
  const bool parsed = json::sax_parse(text.data(), text.data() + text.size(), &sax);
  return sax.Finish(parsed);
}

std::unique_ptr<db::CFpgaDatabase> LoadDesignFile(const std::string& path) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(path, text, error)) throw CDesignLoadError(path + ": cannot read: " + error);
  return LoadDesignText(text, path);
}

}  // namespace host
