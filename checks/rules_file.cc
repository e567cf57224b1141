#include "checks/rules_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <utility>
#include <vector>

#include "checks/check_context.h"  // Quoted, DidYouMean
#include "host/design_file/whole_file.h"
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

// Reads one rules file; every fault names the file and the JSON pointer of its place.
class CRulesReader {
 public:
  CRulesReader(const std::string& fileName, CRuleManager& manager,
               const rdp::CDataProvider& provider)
      : fileName_(fileName), manager_(manager), provider_(provider) {}

  void Read(const Json& root) {
    RequireObject(root, "", {"rules", "severities"});
    if (root.contains("rules")) {
      const Json& rules = root["rules"];
      if (!rules.is_array()) Fail("/rules", "expected an array of rule objects");
      for (std::size_t i = 0; i < rules.size(); ++i)
        ReadRule(rules[i], "/rules/" + std::to_string(i));
    }
    if (root.contains("severities")) {
      const Json& severities = root["severities"];
      if (!severities.is_object()) Fail("/severities", "expected an object of rule id => severity");
      for (const auto& [id, level] : severities.items()) {
        const std::string place = "/severities/" + Token(id);
        const ESeverity severity = SeverityOf(level, place);
        if (!manager_.SeveritySet(id, severity)) {
          Fail(place, "unknown rule id " + Quoted(id) + "." +
                          DidYouMean(util::NearestNames(id, manager_.RuleIdListGet(), 3)));
        }
      }
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& place, const std::string& message) const {
    throw CRulesFileError(fileName_ + ": " + (place.empty() ? "top level" : place) + ": " + message,
                          fileName_);
  }

  static std::string Token(const std::string& name) { return PointerToken(name); }

  void RequireObject(const Json& value, const std::string& place,
                     const std::vector<std::string>& known) const {
    if (!value.is_object()) Fail(place, "expected an object");
    for (const auto& [name, member] : value.items()) {
      if (std::find(known.begin(), known.end(), name) != known.end()) continue;
      std::string message = "unknown member " + Quoted(name) + ".";
      const std::vector<std::string> nearest = util::NearestNames(name, known, 2);
      message += nearest.empty() ? " Known members: " + ListText(known, known.size()) + "."
                                 : DidYouMean(nearest);
      Fail(place + "/" + Token(name), message);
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
          added.parameters[key] = Text(value, conditionPlace + "/parameters/" + Token(key));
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

  const std::string& fileName_;
  CRuleManager& manager_;
  const rdp::CDataProvider& provider_;
};

// "LINE:COLUMN" of byte `position` of `text` (lines and columns from 1).
std::string PositionText(const std::string& text, std::size_t position) {
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < position && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(position - lineStart);
}

// A pass over the text's JSON events that finds the first member given twice in one object,
// which the document tree would silently keep once (the last).
class CDuplicateMemberFinder : public nlohmann::json_sax<Json> {
 public:
  // The JSON pointer of the member given twice, once the pass has stopped at it.
  const std::string& DuplicateGet() const { return duplicate_; }

  bool null() override { return Element(); }
  bool boolean(bool) override { return Element(); }
  bool number_integer(number_integer_t) override { return Element(); }
  bool number_unsigned(number_unsigned_t) override { return Element(); }
  bool number_float(number_float_t, const string_t&) override { return Element(); }
  bool string(string_t&) override { return Element(); }
  bool binary(binary_t&) override { return Element(); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    CFrame& top = frames_.back();
    top.member = name;
    if (top.members.insert(name).second) return true;
    duplicate_ = Pointer();
    return false;
  }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception&) override {
    return false;  // the tree's own parse reports it
  }

 private:
  struct CFrame {
    bool object = false;
    std::unordered_set<std::string> members;
    std::string member;      // the member being read, in an object
    std::size_t next = 0;    // the index of the next element, in an array
  };

  // A value begins; in an array, it takes the next index.
  bool Element() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().next;
    return true;
  }
  bool Open(bool object) {
    Element();
    frames_.emplace_back().object = object;
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }
  std::string Pointer() const {
    std::string pointer;
    for (const CFrame& frame : frames_) {
      pointer += "/" + (frame.object ? PointerToken(frame.member) : std::to_string(frame.next - 1));
    }
    return pointer;
  }

  std::vector<CFrame> frames_;
  std::string duplicate_;
};

}  // namespace

void LoadRulesText(const std::string& text, const std::string& fileName, CRuleManager& manager,
                   const rdp::CDataProvider& provider) {
  Json root;
  // The parser takes a NUL byte for the end of the text: whatever follows would go unread.
  const std::size_t nul = text.find('\0');
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    if (nul != std::string::npos && e.byte > nul) {
      throw CRulesFileError(fileName + ":" + PositionText(text, nul + 1) +
                                ": a NUL byte before the end of the document",
                            fileName);
    }
    // nlohmann's text: "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
    std::string what = e.what();
    const std::size_t colon = what.find(": ");
    if (colon != std::string::npos) what.erase(0, colon + 2);
    throw CRulesFileError(fileName + ":" + PositionText(text, e.byte) + ": " + what, fileName);
  } catch (const Json::exception& e) {
    // A number too large to read, say: "[json.exception.out_of_range.406] number overflow ..."
    std::string what = e.what();
    const std::size_t tagEnd = what.find("] ");
    if (tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
    throw CRulesFileError(fileName + ": " + what, fileName);
  }
  if (nul != std::string::npos) {
    throw CRulesFileError(fileName + ":" + PositionText(text, nul + 1) +
                              ": text after the end of the document (a NUL byte)",
                          fileName);
  }
  CDuplicateMemberFinder duplicates;
  if (!Json::sax_parse(text, &duplicates) && !duplicates.DuplicateGet().empty()) {
    throw CRulesFileError(fileName + ": " + duplicates.DuplicateGet() + ": member given twice",
                          fileName);
  }
  try {
    CRulesReader(fileName, manager, provider).Read(root);
  } catch (const Json::exception& e) {
    throw CRulesFileError(fileName + ": " + e.what(), fileName);
  }
}

void LoadRulesFile(const std::string& path, CRuleManager& manager,
                   const rdp::CDataProvider& provider, std::uint64_t maxSize) {
  std::string text;
  std::string error;
  switch (host::ReadFileText(path, maxSize, text, error)) {
    case host::EReadOutcome::eRead:
      break;
    case host::EReadOutcome::eUnreadable:
      throw CRulesFileError(path + ": cannot read: " + error, path);
    case host::EReadOutcome::eTooLarge:
      throw CRulesFileError(path + ": " + host::TooLargeText(maxSize), path, true);
  }
  LoadRulesText(text, path, manager, provider);
}

}  // namespace checks
