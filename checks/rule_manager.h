// The rule manager: checks a design's pin plan with built-in rules and with attribute rules of
// the kind the rule editor offers, taking every list of allowed values from the data sources,
// called by name through the data provider, and the facts of pins, banks and I/O standards
// from the design database and the part library.
//
//   checks::CRuleManager rules(design, provider);
//   rules.SeveritySet("placement.unplaced", checks::ESeverity::eWarning);
//   checks::CCheckReport report = rules.Check();
//
// A check only reads the design; it can be run any number of times.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks/check_report.h"
#include "host/rdp/data_provider.h"

namespace db {
class CFpgaDatabase;
}

namespace checks {

class CCheckContext;
class CIncrementalCheck;

// A built-in rule: its stable id, its default severity and what it checks.
struct CBuiltInRule {
  const char* id;
  ESeverity severity;
  const char* summary;
};

// The built-in rules, ordered by id.
const std::vector<CBuiltInRule>& BuiltInRulesGet();
// Whether `id` is the id of a built-in rule.
bool IsBuiltInRule(const std::string& id);

// The objects an attribute rule looks at.
enum class ERuleObjects { eSignals, ePins };

// What an attribute rule asks of the attribute's value.
enum class ERuleCondition {
  eOneOf,     // one of the values of a data source, called with parameters
  eNotEmpty,  // not empty
  eEquals,    // equal to a value
};

// A rule of the rule editor's general form: for the signals (or pins) whose name matches
// `pattern` (util::WildcardMatch, case-sensitive), the value of `attribute` must meet
// `condition`. Signal attributes: name, hdlName, ioStandard, direction, swapGroup, pin, or
// "property:" followed by an assigned property's name; pin attributes: number, name,
// function, bank, diffName, vrefGroup, swapGroup (SignalAttributesGet, PinAttributesGet).
struct CAttributeRule {
  std::string id;
  ESeverity severity = ESeverity::eError;
  std::string message;  // what is wrong, in the rule writer's words
  ERuleObjects objects = ERuleObjects::eSignals;
  std::string pattern = "*";
  std::string attribute;
  ERuleCondition condition = ERuleCondition::eNotEmpty;
  std::string source;            // eOneOf: the data source
  rdp::ParameterMap parameters;  // eOneOf: its parameters
  std::string value;             // eEquals: the value
};

// The attribute names a rule may ask of a signal (besides "property:NAME") and of a pin.
const std::vector<std::string>& SignalAttributesGet();
const std::vector<std::string>& PinAttributesGet();
// The prefix of a signal attribute that names an assigned property: "property:".
inline constexpr const char* kPropertyAttributePrefix = "property:";

class CRuleManager {
 public:
  // Both must outlive the manager; the provider holds the data sources the rules call.
  CRuleManager(const db::CFpgaDatabase& design, const rdp::CDataProvider& provider);

  // Sets the severity of the rule `id` (built-in or added) and returns true; false for an id
  // that names no rule.
  bool SeveritySet(const std::string& id, ESeverity severity);
  // Adds an attribute rule. Throws std::invalid_argument when its id is empty or already
  // names a rule, or its attribute is not one its objects have.
  void RuleAdd(CAttributeRule rule);
  // The ids of every rule, built-in first, then the added ones in the order added.
  std::vector<std::string> RuleIdListGet() const;

  // Runs every rule that is not off over the design. Exceptions from the data sources and the
  // database pass through.
  CCheckReport Check() const;

 private:
  friend class CIncrementalCheck;
  // The severity of every rule by id, "off" ones included, for a design in which some signal
  // is placed (`anyPlaced`) or none is.
  std::map<std::string, ESeverity> SeveritiesOf(bool anyPlaced) const;
  // Runs every rule that is not off over the objects of `context`'s scope.
  void RunRules(CCheckContext& context) const;
  // The report of `violations`, in report order, each given its rule's severity.
  static CCheckReport ReportOf(std::vector<CViolation> violations,
                               const std::map<std::string, ESeverity>& severities,
                               std::size_t signals, std::size_t pins);

  const db::CFpgaDatabase& design_;
  const rdp::CDataProvider& provider_;
  std::map<std::string, ESeverity> builtInSeverities_;  // set by SeveritySet
  std::vector<CAttributeRule> rules_;
  std::unordered_map<std::string, std::size_t> ruleOfId_;  // each added rule's index in rules_
};

}  // namespace checks
