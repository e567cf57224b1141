#include "checks/rules_file.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "checks/check_context.h"  // Quoted, DidYouMean
#include "host/design_file/whole_file.h"
#include "util/files/piece_source.h"
#include "util/text/nearest_names.h"

namespace checks {
namespace {

using Json = nlohmann::json;

// `name` as one JSON pointer token.
std::string PointerToken(const std::string& name) {
  std::string token;
  for (const char ch : name) token += ch == '~' ? "~0" : ch == '/' ? "~1" : std::string(1, ch);
  return token;
}

// Reads the members of one rules file, each given as the small tree of its value; every fault
// names the file and the JSON pointer of its place.
class CRulesReader {
 public:
  CRulesReader(const std::string& fileName, CRuleManager& manager,
               const rdp::CDataProvider& provider)
      : fileName_(fileName), manager_(manager), provider_(provider) {}

  [[noreturn]] void Fail(const std::string& place, const std::string& message) const {
    throw CRulesFileError(fileName_ + ": " + (place.empty() ? "top level" : place) + ": " + message,
                          fileName_);
  }

  // The fault of a member `name` that the object at `place` does not have, for the `known` ones.
  [[noreturn]] void FailUnknownMember(const std::string& place, const std::string& name,
                                      const std::vector<std::string>& known) const {
    std::string message = "unknown member " + Quoted(name) + ".";
    const std::vector<std::string> nearest = util::NearestNames(name, known, 2);
    message += nearest.empty() ? " Known members: " + ListText(known, known.size()) + "."
                               : DidYouMean(nearest);
    Fail(place + "/" + PointerToken(name), message);
  }

  // Sets the severity that `level` gives the rule `id`.
  void SetSeverity(const std::string& id, const Json& level) {
    const std::string place = "/severities/" + PointerToken(id);
    const ESeverity severity = SeverityOf(level, place);
    if (!manager_.SeveritySet(id, severity)) {
      Fail(place, "unknown rule id " + Quoted(id) + "." +
                      DidYouMean(util::NearestNames(id, manager_.RuleIdListGet(), 3)));
    }
  }

  // Adds the rule `rule`, the element at `place` of the rules.
  void ReadRule(const Json& rule, const std::string& place) {
    RequireObject(rule, place,
                  {"id", "severity", "message", "signals", "pins", "attribute", "property", "oneOf",
                   "notEmpty", "equals"});
    CAttributeRule added;
    if (!rule.contains("id")) Fail(place, "missing member \"id\"");
    added.id = Text(rule["id"], place + "/id");
    if (added.id.empty()) Fail(place + "/id", "a rule id must not be empty");
    if (rule.contains("severity"))
      added.severity = SeverityOf(rule["severity"], place + "/severity");
    if (rule.contains("message")) added.message = Text(rule["message"], place + "/message");

    const std::string objects = OneOf(rule, place, {"signals", "pins"});
    added.objects = objects == "signals" ? ERuleObjects::eSignals : ERuleObjects::ePins;
    added.pattern = Text(rule[objects], place + "/" + objects);

    const std::string attribute = OneOf(rule, place, {"attribute", "property"});
    const std::string attributePlace = place + "/" + attribute;
    if (attribute == "property") {
      if (added.objects != ERuleObjects::eSignals) {
        Fail(attributePlace, "only signals have assigned properties");
      }
      const std::string property = Text(rule["property"], attributePlace);
      if (property.empty()) Fail(attributePlace, "a property name must not be empty");
      added.attribute = kPropertyAttributePrefix + property;
    } else {
      added.attribute = Text(rule["attribute"], attributePlace);
      const std::vector<std::string>& known =
          added.objects == ERuleObjects::eSignals ? SignalAttributesGet() : PinAttributesGet();
      if (std::find(known.begin(), known.end(), added.attribute) == known.end()) {
        const std::vector<std::string> nearest = util::NearestNames(added.attribute, known, 2);
        Fail(attributePlace,
             "unknown attribute " + Quoted(added.attribute) + " of " +
                 (added.objects == ERuleObjects::eSignals ? "a signal" : "a pin") + "." +
                 (nearest.empty() ? " Known attributes: " + ListText(known, known.size()) + "."
                                  : DidYouMean(nearest)));
      }
    }

    const std::string condition = OneOf(rule, place, {"oneOf", "notEmpty", "equals"});
    const std::string conditionPlace = place + "/" + condition;
    if (condition == "oneOf") {
      added.condition = ERuleCondition::eOneOf;
      const Json& source = rule["oneOf"];
      RequireObject(source, conditionPlace, {"source", "parameters"});
      if (!source.contains("source")) Fail(conditionPlace, "missing member \"source\"");
      added.source = Text(source["source"], conditionPlace + "/source");
      const std::vector<std::string>& names = provider_.NameListGet();
      if (std::find(names.begin(), names.end(), added.source) == names.end()) {
        Fail(conditionPlace + "/source",
             "unknown data source " + Quoted(added.source) + "." +
                 DidYouMean(util::NearestNames(added.source, names, 3)));
      }
      if (source.contains("parameters")) {
        const Json& parameters = source["parameters"];
        if (!parameters.is_object()) {
          Fail(conditionPlace + "/parameters", "expected an object of parameter => value");
        }
        for (const auto& [key, value] : parameters.items()) {
          added.parameters[key] = Text(value, conditionPlace + "/parameters/" + PointerToken(key));
        }
      }
    } else if (condition == "notEmpty") {
      if (!rule["notEmpty"].is_boolean() || !rule["notEmpty"].get<bool>()) {
        Fail(conditionPlace, "expected true");
      }
      added.condition = ERuleCondition::eNotEmpty;
    } else {
      added.condition = ERuleCondition::eEquals;
      added.value = Text(rule["equals"], conditionPlace);
    }
    try {
      manager_.RuleAdd(std::move(added));
    } catch (const std::invalid_argument& rejected) {
      Fail(place + "/id", rejected.what());
    }
  }

 private:
  void RequireObject(const Json& value, const std::string& place,
                     const std::vector<std::string>& known) const {
    if (!value.is_object()) Fail(place, "expected an object");
    for (const auto& [name, member] : value.items()) {
      if (std::find(known.begin(), known.end(), name) == known.end()) {
        FailUnknownMember(place, name, known);
      }
    }
  }

  std::string Text(const Json& value, const std::string& place) const {
    if (!value.is_string()) Fail(place, "expected a string");
    return value.get<std::string>();
  }

  ESeverity SeverityOf(const Json& value, const std::string& place) const {
    ESeverity severity;
    if (!SeverityFromText(Text(value, place), &severity)) {
      Fail(place,
           "expected \"error\", \"warning\" or \"off\", found " + Quoted(value.get<std::string>()));
    }
    return severity;
  }

  // Exactly one of `names` is a member of `rule`; returns it.
  std::string OneOf(const Json& rule, const std::string& place,
                    const std::vector<std::string>& names) const {
    std::vector<std::string> present;
    for (const std::string& name : names) {
      if (rule.contains(name)) present.push_back(name);
    }
    if (present.size() != 1) {
      Fail(place, "a rule needs exactly one of " + ListText(names, names.size()) +
                      (present.empty() ? "" : "; it has " + ListText(present, present.size())));
    }
    return present[0];
  }

  const std::string& fileName_;
  CRuleManager& manager_;
  const rdp::CDataProvider& provider_;
};

// The bytes a rules file is read by at once.
constexpr std::size_t kPieceSize = std::size_t{1} << 16;

// The bytes of a rules file as the JSON parser takes them, one at a time from a buffer of
// fixed size that `source` fills, with the lines counted as they pass, so that the place of
// the parser's stop is known without the text.
class CRulesInput {
 public:
  // The source throws CRulesFileError when the file cannot be read or is too large.
  explicit CRulesInput(util::CPieceSource source)
      : source_(std::move(source)), buffer_(kPieceSize) {}

  // The parser's view of the bytes, an input iterator; a default one is the end.
  class CIterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CIterator() = default;
    explicit CIterator(CRulesInput* input) : input_(input) {}
    reference operator*() const { return input_->buffer_[input_->next_]; }
    CIterator& operator++() {
      input_->Take();
      return *this;
    }
    bool operator==(const CIterator& other) const { return AtEnd() == other.AtEnd(); }
    bool operator!=(const CIterator& other) const { return !(*this == other); }

   private:
    bool AtEnd() const { return input_ == nullptr || input_->AtEnd(); }
    CRulesInput* input_ = nullptr;
  };

  CIterator begin() { return CIterator(this); }
  static CIterator end() { return CIterator(); }

  // "LINE:COLUMN" of `position`, the count of bytes the parser had taken (with the one it may
  // have put back): the line of the byte before it, the column its count in its line.
  std::string PositionText(std::size_t position) const {
    std::size_t line = line_;
    std::size_t lineStart = lineStart_;
    if (position < taken_ && lastWasFeed_) {  // the line feed taken last was put back
      --line;
      lineStart = previousLineStart_;
    }
    return std::to_string(line) + ":" + std::to_string(position - lineStart);
  }

  // Whether a NUL byte was taken, and the count of bytes before the first.
  bool NulTaken() const { return nulTaken_; }
  std::size_t NulOffset() const { return nulOffset_; }

  // Reads the rest of the file without keeping it, so that its size is checked to the end.
  void Drain() {
    while (source_(buffer_.data(), buffer_.size()) > 0) {
    }
    next_ = filled_ = 0;
  }

 private:
  bool AtEnd() {
    if (next_ == filled_) {
      next_ = 0;
      filled_ = source_(buffer_.data(), buffer_.size());
    }
    return filled_ == 0;
  }

  void Take() {
    const char c = buffer_[next_++];
    lastWasFeed_ = c == '\n';
    if (lastWasFeed_) {
      ++line_;
      previousLineStart_ = lineStart_;
      lineStart_ = taken_ + 1;
    } else if (c == '\0' && !nulTaken_) {
      nulTaken_ = true;
      nulOffset_ = taken_;
    }
    ++taken_;
  }

  util::CPieceSource source_;
  std::vector<char> buffer_;
  std::size_t next_ = 0;    // the next byte of the buffer to take
  std::size_t filled_ = 0;  // the bytes of the buffer that hold the file
  std::size_t taken_ = 0;   // bytes taken so far
  std::size_t line_ = 1;    // the line of the next byte
  std::size_t lineStart_ = 0;  // the count of bytes before it begins
  std::size_t previousLineStart_ = 0;
  bool lastWasFeed_ = false;
  bool nulTaken_ = false;
  std::size_t nulOffset_ = 0;
};

// The events of one rules file, read as they come: each rule and each severity is taken as the
// small tree of its value alone and read as soon as it is complete, so that no tree of the
// whole file is made. Faults are reported as a reading of the whole tree would find them: a
// syntax fault first, then a member given twice anywhere, then the top level, the rules in
// order and the severities by id; the rules are added as they are read, the severities set
// once every rule is in.
class CRulesFileEvents : public nlohmann::json_sax<Json> {
 public:
  CRulesFileEvents(const std::string& fileName, CRuleManager& manager,
                   const rdp::CDataProvider& provider)
      : fileName_(fileName), reader_(fileName, manager, provider) {}

  // Reports the first fault of what was read, or sets the severities.
  void Finish() {
    if (!duplicate_.empty()) {
      throw CRulesFileError(fileName_ + ": " + duplicate_ + ": member given twice", fileName_);
    }
    if (rootNotObject_) reader_.Fail("", "expected an object");
    if (unknownMember_) reader_.FailUnknownMember("", *unknownMember_, kTopMembers);
    if (rulesNotArray_) reader_.Fail("/rules", "expected an array of rule objects");
    if (ruleFault_) throw *ruleFault_;
    if (severitiesNotObject_) {
      reader_.Fail("/severities", "expected an object of rule id => severity");
    }
    std::sort(severities_.begin(), severities_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, level] : severities_) reader_.SetSeverity(id, level);
  }

  bool null() override {
    return Value([] { return Json(); });
  }
  bool boolean(bool value) override {
    return Value([value] { return Json(value); });
  }
  bool number_integer(number_integer_t value) override {
    return Value([value] { return Json(value); });
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Value([value] { return Json(value); });
  }
  bool number_float(number_float_t value, const string_t&) override {
    return Value([value] { return Json(value); });
  }
  bool string(string_t& value) override {
    return Value([&value] { return Json(std::move(value)); });
  }
  bool binary(binary_t&) override {  // not in a JSON text
    return Value([] { return Json(); });
  }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    CFrame& top = frames_.back();
    top.member = name;
    if (!top.members.insert(name).second && duplicate_.empty()) duplicate_ = Pointer();
    if (top.role == ERole::eTop && std::find(kTopMembers.begin(), kTopMembers.end(), name) ==
                                       kTopMembers.end()) {
      if (!unknownMember_ || name < *unknownMember_) unknownMember_ = name;
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& fault) override {
    syntaxPosition_ = position;
    syntaxFault_ = fault.what();
    syntaxFaultIsParse_ = dynamic_cast<const Json::parse_error*>(&fault) != nullptr;
    return false;
  }

  // The parser's fault, when it stopped at one: its position, nlohmann's text and whether it
  // is a syntax fault (else a number out of range).
  bool Stopped() const { return !syntaxFault_.empty(); }
  std::size_t StopPositionGet() const { return syntaxPosition_; }
  const std::string& StopTextGet() const { return syntaxFault_; }
  bool StopIsSyntaxGet() const { return syntaxFaultIsParse_; }

 private:
  // What a value is in the file.
  enum class ERole {
    eTop,         // the document
    eRules,       // the value of "rules"
    eSeverities,  // the value of "severities"
    eRule,        // an element of the rules array
    eSeverity,    // a member value of the severities object
    eInside,      // inside a rule or a severity, built into its tree
    eOther,       // anything else: not read (a fault of the top level or of a member)
  };

  // An open object or array.
  struct CFrame {
    bool object = false;
    ERole role = ERole::eOther;
    std::unordered_set<std::string> members;
    std::string member;    // the member being read, in an object
    std::size_t next = 0;  // the index of the next element, in an array
  };

  // The role of a value that begins now.
  ERole RoleOfNext() const {
    if (frames_.empty()) return ERole::eTop;
    const CFrame& top = frames_.back();
    switch (top.role) {
      case ERole::eTop:
        return top.member == "rules" ? ERole::eRules
               : top.member == "severities" ? ERole::eSeverities
                                            : ERole::eOther;
      case ERole::eRules:
        return ERole::eRule;
      case ERole::eSeverities:
        return ERole::eSeverity;
      case ERole::eRule:
      case ERole::eSeverity:
      case ERole::eInside:
        return ERole::eInside;
      case ERole::eOther:
        return ERole::eOther;
    }
    return ERole::eOther;
  }

  // A value begins; in an array, it takes the next index. Returns its role.
  ERole Begin(bool container, bool object) {
    const ERole role = RoleOfNext();
    const std::size_t index = frames_.empty() ? 0 : frames_.back().next;
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().next;
    switch (role) {
      case ERole::eTop:
        rootNotObject_ = !object;
        break;
      case ERole::eRules:
        rulesNotArray_ = !container || object;
        break;
      case ERole::eSeverities:
        severitiesNotObject_ = !object;
        break;
      case ERole::eRule:
        element_ = Json();
        elementPlace_ = "/rules/" + std::to_string(index);
        break;
      case ERole::eSeverity:
        element_ = Json();
        elementPlace_ = frames_.back().member;
        break;
      default:
        break;
    }
    return role;
  }

  // A value that is not a container; `make` makes its tree, only when it is read.
  template <typename Make>
  bool Value(const Make& make) {
    const ERole role = Begin(false, false);
    if (role == ERole::eRule || role == ERole::eSeverity) {
      element_ = make();
      Complete(role);
    } else if (role == ERole::eInside) {
      Insert(make());
    }
    return true;
  }

  bool Open(bool object) {
    ERole role = Begin(true, object);
    Json container = object ? Json::object() : Json::array();
    if (role == ERole::eRule || role == ERole::eSeverity) {
      element_ = std::move(container);
      built_.push_back(&element_);
    } else if (role == ERole::eInside) {
      built_.push_back(&Insert(std::move(container)));
    } else if ((role == ERole::eTop && !object) || (role == ERole::eRules && object) ||
               (role == ERole::eSeverities && !object)) {
      role = ERole::eOther;  // the wrong kind of value: a fault, and not read
    }
    CFrame& frame = frames_.emplace_back();
    frame.object = object;
    frame.role = role;
    return true;
  }

  bool Close() {
    const ERole role = frames_.back().role;
    frames_.pop_back();
    if (role == ERole::eRule || role == ERole::eSeverity || role == ERole::eInside) {
      built_.pop_back();
      if (built_.empty()) Complete(role);
    }
    return true;
  }

  // Adds `value` to the tree being built, in the open container; returns it there.
  Json& Insert(Json value) {
    Json& container = *built_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return container.back();
    }
    Json& member = container[frames_.back().member];
    member = std::move(value);
    return member;
  }

  // The tree of a rule or a severity is complete.
  void Complete(ERole role) {
    if (role == ERole::eRule) {
      Guard([&] { reader_.ReadRule(element_, elementPlace_); });
    } else {
      severities_.emplace_back(elementPlace_, std::move(element_));
    }
    element_ = Json();
  }

  // Runs `read` unless a rule's fault stands, keeping the fault it throws for Finish.
  template <typename Read>
  void Guard(const Read& read) {
    if (ruleFault_) return;
    try {
      read();
    } catch (const CRulesFileError& fault) {
      ruleFault_ = fault;
    } catch (const Json::exception& fault) {
      ruleFault_.emplace(fileName_ + ": " + fault.what(), fileName_);
    }
  }

  std::string Pointer() const {
    std::string pointer;
    for (const CFrame& frame : frames_) {
      pointer += "/" + (frame.object ? PointerToken(frame.member) : std::to_string(frame.next - 1));
    }
    return pointer;
  }

  inline static const std::vector<std::string> kTopMembers = {"rules", "severities"};

  const std::string& fileName_;
  CRulesReader reader_;
  std::vector<CFrame> frames_;
  std::vector<Json*> built_;  // the open containers of the tree being built, outermost first
  Json element_;              // the tree of the rule or severity being read
  std::string elementPlace_;  // its place: a rule's pointer, or a severity's rule id
  std::vector<std::pair<std::string, Json>> severities_;  // rule id => level, as given
  std::string duplicate_;     // the pointer of the first member given twice
  bool rootNotObject_ = false;
  std::optional<std::string> unknownMember_;  // the first by name of the top level's unknown ones
  bool rulesNotArray_ = false;
  bool severitiesNotObject_ = false;
  std::optional<CRulesFileError> ruleFault_;  // the first fault of a rule or severity
  std::string syntaxFault_;
  std::size_t syntaxPosition_ = 0;
  bool syntaxFaultIsParse_ = false;
};

// Loads the rules file that `source` gives, named `fileName`.
void LoadRules(util::CPieceSource source, const std::string& fileName,
               CRuleManager& manager, const rdp::CDataProvider& provider) {
  CRulesInput input(std::move(source));
  CRulesFileEvents events(fileName, manager, provider);
  const bool parsed = Json::sax_parse(input.begin(), CRulesInput::end(), &events);
  // The rest of the file, which the parser did not need, is still bounded.
  input.Drain();
  const auto fail = [&](std::size_t position, const std::string& fault) {
    throw CRulesFileError(fileName + ":" + input.PositionText(position) + ": " + fault, fileName);
  };
  if (!parsed && events.Stopped()) {
    // The parser takes a NUL byte for the end of the text: whatever follows would go unread.
    std::string what = events.StopTextGet();
    if (events.StopIsSyntaxGet()) {
      if (input.NulTaken() && events.StopPositionGet() > input.NulOffset()) {
        fail(input.NulOffset() + 1, "a NUL byte before the end of the document");
      }
      // nlohmann's text: "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
      const std::size_t colon = what.find(": ");
      if (colon != std::string::npos) what.erase(0, colon + 2);
      fail(events.StopPositionGet(), what);
    }
    // A number too large to read, say: "[json.exception.out_of_range.406] number overflow ..."
    const std::size_t tagEnd = what.find("] ");
    if (tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
    throw CRulesFileError(fileName + ": " + what, fileName);
  }
  if (input.NulTaken()) fail(input.NulOffset() + 1, "text after the end of the document (a NUL byte)");
  events.Finish();
}

// The pieces of the rules file at `path`, at most `maxSize` bytes; a file that cannot be read
// or is too large throws its CRulesFileError.
util::CPieceSource RulesFilePieces(const std::string& path, std::uint64_t maxSize) {
  return util::FilePieces(path, maxSize, [path, maxSize](util::EPieceFault fault,
                                                         const std::string& error) {
    if (fault == util::EPieceFault::eUnreadable) {
      throw CRulesFileError(path + ": cannot read: " + error, path);
    }
    throw CRulesFileError(path + ": " + host::TooLargeText(maxSize), path, true);
  });
}

}  // namespace

void LoadRulesText(std::string_view text, const std::string& fileName, CRuleManager& manager,
                   const rdp::CDataProvider& provider) {
  LoadRules(util::TextPieces(text), fileName, manager, provider);
}

void LoadRulesFile(const std::string& path, CRuleManager& manager,
                   const rdp::CDataProvider& provider, std::uint64_t maxSize) {
  LoadRules(RulesFilePieces(path, maxSize), path, manager, provider);
}

std::string RulesFileTextGet(const std::string& path, std::uint64_t maxSize) {
  const util::CPieceSource pieces = RulesFilePieces(path, maxSize);
  std::string text;
  std::vector<char> buffer(kPieceSize);
  while (const std::size_t count = pieces(buffer.data(), buffer.size())) {
    text.append(buffer.data(), count);
  }
  return text;
}

}  // namespace checks
