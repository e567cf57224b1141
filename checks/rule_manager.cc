/*
 * Runs the built-in rules and the added attribute rules over one context made from the design, and
 * turns what they find into a report sorted by rule id. SeveritySet and RuleAdd change the
 * manager's settings; Check reads them, lets RunRules fill the context's `found` list, sorts it,
 * and has ReportOf put in severities and counts. An attribute rule therefore does not weigh its
 * own findings. RuleAdd refuses ids and attributes that the later steps could not tell apart, so
 * the attribute readers make no checks of their own. SeveritiesOf is asked twice in a check: for
 * what is on, then for the report.
 */
#include "checks/rule_manager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "checks/check_context.h"
#include "host/db/fpga_database.h"
#include "util/text/nearest_names.h"
#include "util/text/wildcard.h"

namespace checks {
namespace {

// The one built-in rule whose default severity SeveritiesOf changes with the placements.
constexpr const char* kUnplaced = "placement.unplaced";
constexpr std::uint32_t kNone = CCheckContext::kNone;

// Whether `pattern` names one object rather than matching many.
bool IsPlainName(const std::string& pattern) {
  // One of these four characters makes it a pattern: `l*,k*` has a star and a comma, while `kee`
  // has none and is worth a suggestion when it matches nothing.
  return pattern.find_first_of("*?[,") == std::string::npos;
}

// The value of a signal's attribute (one of SignalAttributesGet, or "property:NAME").
std::string SignalAttribute(const db::CSignal& signal, const std::string& attribute) {
  if (attribute == "name") return signal.NameGet();
  if (attribute == "hdlName") return signal.HdlNameGet();
  if (attribute == "ioStandard") return signal.IoStandardGet().get();
  if (attribute == "direction") return db::s_sigdirconvsmall.TextGet(signal.DirectionGet());
  if (attribute == "swapGroup") return signal.SwapGroupGet();
  if (attribute == "pin") return signal.PinGet();
  // RuleAdd lets nothing but `property:NAME` get this far. Cutting the prefix's nine characters
  // turns `property:SLEW` into SLEW.
  return signal.AssignedPropertyGet(attribute.substr(std::string(kPropertyAttributePrefix).size()));
}

std::string PinAttribute(const CCheckContext& c, std::uint32_t pin, const std::string& attribute) {
  // A pin has the same index in `pins` and `libraryPins`: the first gives the design's facts, the
  // second the part library's.
  const db::CFPGAPin& p = *c.pins[pin];
  const lib::KPin& library = *c.libraryPins[pin];
  if (attribute == "number") return p.PinNumberGet();
  if (attribute == "name") return p.PinNameGet();
  if (attribute == "function") return library.FunctionGet();
  if (attribute == "bank") return library.BankGet();
  if (attribute == "diffName") return library.DiffNameGet();
  if (attribute == "vrefGroup") return library.VrefgroupGet();
  return c.design.PinSwapGroupGet(p.PinNumberGet());  // swapGroup
}

// What the condition asks, for messages: "one of get_pins_banks (12, 13)", "not empty"...
std::string ConditionText(const CAttributeRule& rule, const CSourceAnswer* answer) {
  switch (rule.condition) {
    case ERuleCondition::eOneOf:
      return "one of the values of " + rule.source + " (" +
             (answer->values.empty() ? std::string("none") : ListText(answer->values)) + ")";
    case ERuleCondition::eNotEmpty:
      return "not empty";
    case ERuleCondition::eEquals:
      return Quoted(rule.value);
  }
  return "";
}

void RunAttributeRule(CCheckContext& c, const CAttributeRule& rule) {
  // Stays null unless the condition is eOneOf, so the two lambdas and ConditionText may read it
  // under that condition alone.
  const CSourceAnswer* answer = nullptr;
  if (rule.condition == ERuleCondition::eOneOf) {
    answer = &c.Answer(rule.source, rule.parameters);
    // Without the list of values no object can be judged, so the failure is reported once and the
    // rule ends here, rather than failing or passing each object.
    if (!answer->ok) return c.ReportFailedSource(rule.id, rule.source, *answer);
  }
  auto passes = [&](const std::string& value) {
    switch (rule.condition) {
      case ERuleCondition::eOneOf:
        return std::find(answer->values.begin(), answer->values.end(), value) !=
               answer->values.end();
      case ERuleCondition::eNotEmpty:
        return !value.empty();
      case ERuleCondition::eEquals:
        return value == rule.value;
    }
    return false;
  };
  auto message = [&](const std::string& object, const std::string& value) {
    return (rule.message.empty() ? std::string() : rule.message + ": ") + object + " has " +
           rule.attribute + " " + Quoted(value) + ", which should be " +
           ConditionText(rule, answer) + ".";
  };
  // Whether the pattern met an object at all. It is set before the value is tested, so objects
  // that pass count too, and a rule that finds nothing wrong is not taken for one with a misspelt
  // name.
  bool matched = false;
  std::vector<std::string> names;
  if (rule.objects == ERuleObjects::eSignals) {
    for (const std::uint32_t s : c.SignalsInScope()) {
      const db::CSignal& signal = *c.signals[s];
      if (!util::WildcardMatch(rule.pattern, signal.NameGet(), true)) continue;
      matched = true;
      const std::string value = SignalAttribute(signal, rule.attribute);
      if (passes(value)) continue;
      // With kNone, the signal's own pin text goes into the report: empty when it is unplaced, or
      // a number such as Z9 that the design lacks.
      const std::uint32_t pin = c.signalPin[s];
      c.Report(rule.id, EFoundAt::eSignal, s, signal.NameGet(),
               pin == kNone ? signal.PinGet() : c.PinNumberOf(pin),
               c.BankOf(pin), message("signal " + signal.NameGet(), value));
    }
    if (!matched && c.scope.all && IsPlainName(rule.pattern)) {
      for (const db::CSignal* signal : c.signals) names.push_back(signal->NameGet());
    }
  } else {
    for (const std::uint32_t p : c.PinsInScope()) {
      if (!util::WildcardMatch(rule.pattern, c.pins[p]->PinNumberGet(), true)) continue;
      matched = true;
      const std::string value = PinAttribute(c, p, rule.attribute);
      if (passes(value)) continue;
      const std::uint32_t occupant = c.pinOccupant[p];
      c.Report(rule.id, EFoundAt::ePin, p, occupant == kNone ? "" : c.signals[occupant]->NameGet(),
               c.PinNumberOf(p), c.BankOf(p), message("pin " + c.PinNumberOf(p), value));
    }
    if (!matched && c.scope.all && IsPlainName(rule.pattern)) {
      for (const db::CFPGAPin* pin : c.pins) names.push_back(pin->PinNumberGet());
    }
  }
  // A plain name that matches nothing is most likely a slip of the keyboard; the names stay,
  // so only a check of the whole design says so.
  if (!matched && c.scope.all && IsPlainName(rule.pattern)) {
    const char* kind = rule.objects == ERuleObjects::eSignals ? "signal" : "pin";
    // A finding at eDesign belongs to no object, hence order 0 and empty signal, pin and bank.
    // Check sorts it ahead of the rule's other findings.
    c.Report(rule.id, EFoundAt::eDesign, 0, "", "", "",
             std::string("The rule names the ") + kind + " " + Quoted(rule.pattern) +
                 ", which the design does not have, so it checks nothing. Correct the name." +
                 DidYouMean(util::NearestNames(rule.pattern, names, 3)));
  }
}

}  // namespace

const std::vector<std::string>& SignalAttributesGet() {
  // RuleAdd accepts exactly these names, and SignalAttribute needs a branch for each: a name added
  // here alone would fall through to its last line and be cut as if it began with `property:`.
  static const std::vector<std::string> names = {"name",      "hdlName",   "ioStandard",
                                                 "direction", "swapGroup", "pin"};
  return names;
}

const std::vector<std::string>& PinAttributesGet() {
  // PinAttribute takes whatever it does not recognise for swapGroup, so a name added here needs a
  // branch there as well.
  static const std::vector<std::string> names = {"number",   "name",      "function", "bank",
                                                 "diffName", "vrefGroup", "swapGroup"};
  return names;
}

CRuleManager::CRuleManager(const db::CFpgaDatabase& design, const rdp::CDataProvider& provider)
    : design_(design), provider_(provider) {}

bool CRuleManager::SeveritySet(const std::string& id, ESeverity severity) {
  if (IsBuiltInRule(id)) {
    builtInSeverities_[id] = severity;
    return true;
  }
  // An added rule must exist before its severity can be set; an id set too early is not
  // remembered, and the caller gets false.
  const auto found = ruleOfId_.find(id);
  if (found == ruleOfId_.end()) return false;
  rules_[found->second].severity = severity;
  return true;
}

void CRuleManager::RuleAdd(CAttributeRule rule) {
  // The checks all come before the first change to a member, so a rule that is refused leaves the
  // manager as it was.
  if (rule.id.empty()) throw std::invalid_argument("A rule needs an id");
  if (IsBuiltInRule(rule.id) || ruleOfId_.count(rule.id) != 0) {
    throw std::invalid_argument("The rule id " + Quoted(rule.id) + " is taken already");
  }
  const std::vector<std::string>& attributes =
      rule.objects == ERuleObjects::eSignals ? SignalAttributesGet() : PinAttributesGet();
  // The size test refuses a bare `property:`, which names no property; it then fails as an unknown
  // attribute.
  const bool property = rule.objects == ERuleObjects::eSignals &&
                        rule.attribute.rfind(kPropertyAttributePrefix, 0) == 0 &&
                        rule.attribute.size() > std::string(kPropertyAttributePrefix).size();
  if (!property &&
      std::find(attributes.begin(), attributes.end(), rule.attribute) == attributes.end()) {
    throw std::invalid_argument("Unknown attribute " + Quoted(rule.attribute) + " of " +
                                (rule.objects == ERuleObjects::eSignals ? "a signal" : "a pin") +
                                DidYouMean(util::NearestNames(rule.attribute, attributes, 2)));
  }
  // The index is the size before the push, and the id has to be read before the rule is moved
  // from; swapping these two lines would break both.
  ruleOfId_.emplace(rule.id, rules_.size());
  rules_.push_back(std::move(rule));
}

std::vector<std::string> CRuleManager::RuleIdListGet() const {
  std::vector<std::string> ids;
  for (const CBuiltInRule& rule : BuiltInRulesGet()) ids.push_back(rule.id);
  for (const CAttributeRule& rule : rules_) ids.push_back(rule.id);
  return ids;
}

std::map<std::string, ESeverity> CRuleManager::SeveritiesOf(bool anyPlaced) const {
  // A built-in's default, unless set; an unplaced signal is only a warning while no signal is
  // placed at all.
  std::map<std::string, ESeverity> severities;
  for (const CBuiltInRule& rule : BuiltInRulesGet()) {
    ESeverity severity = rule.severity;
    auto set = builtInSeverities_.find(rule.id);
    // A severity that was set wins over the unplaced case below, even when nothing is placed.
    if (set != builtInSeverities_.end()) {
      severity = set->second;
    } else if (rule.id == std::string(kUnplaced) && !anyPlaced) {
      severity = ESeverity::eWarning;
    }
    severities[rule.id] = severity;
  }
  for (const CAttributeRule& rule : rules_) severities[rule.id] = rule.severity;
  return severities;
}

void CRuleManager::RunRules(CCheckContext& context) const {
  // Whether a rule is on does not depend on the placements.
  const std::map<std::string, ESeverity> severities = SeveritiesOf(true);
  std::vector<bool> enabled;
  for (const CBuiltInRule& rule : BuiltInRulesGet()) {
    // RunBuiltInRules gets flags without ids, so their positions must follow the order of
    // BuiltInRulesGet.
    enabled.push_back(severities.at(rule.id) != ESeverity::eOff);
  }
  RunBuiltInRules(context, enabled);
  for (const CAttributeRule& rule : rules_) {
    if (rule.severity != ESeverity::eOff) RunAttributeRule(context, rule);
  }
}

CCheckReport CRuleManager::ReportOf(std::vector<CViolation> violations,
                                    const std::map<std::string, ESeverity>& severities,
                                    std::size_t signals, std::size_t pins) {
  CCheckReport report;
  report.signalsChecked = signals;
  report.pinsChecked = pins;
  // `runCount` points into this map, which holds because inserting into a std::map does not move
  // its other entries.
  std::map<std::string, std::size_t> counts;
  // A rule's violations come together: its severity and count are looked up once a run.
  const std::string* runRule = nullptr;
  ESeverity runSeverity = ESeverity::eError;
  std::size_t* runCount = nullptr;
  for (CViolation& violation : violations) {
    if (runRule == nullptr || violation.ruleId != *runRule) {
      runRule = &violation.ruleId;
      runSeverity = severities.at(violation.ruleId);
      runCount = &counts[violation.ruleId];
    }
    violation.severity = runSeverity;
    ++*runCount;
    (violation.severity == ESeverity::eError ? report.errors : report.warnings) += 1;
  }
  // Moved only after the loop, since `runRule` points at an id inside the vector.
  report.violations = std::move(violations);
  for (const auto& [id, severity] : severities) {
    // `counts[id]` adds a zero for a rule that found nothing, so a rule that ran clean is still
    // listed. Rules that are off are left out.
    if (severity != ESeverity::eOff) report.rules.push_back({id, severity, counts[id]});
  }
  return report;
}

CCheckReport CRuleManager::Check() const {
  CCheckContext context(design_, provider_);
  RunRules(context);
  // By rule, a rule's findings at the whole design first, then in design order; the
  // findings' places sorted, so that each finding moves once.
  std::vector<CFoundViolation>& found = context.found;
  // Indices are sorted in place of the findings: for rule ids b, a, a the places 0, 1, 2 become 1,
  // 2, 0.
  std::vector<std::uint32_t> places(found.size());
  for (std::uint32_t i = 0; i < places.size(); ++i) places[i] = i;
  std::stable_sort(places.begin(), places.end(), [&](std::uint32_t i, std::uint32_t j) {
    const CFoundViolation& a = found[i];
    const CFoundViolation& b = found[j];
    const int byRule = a.violation.ruleId.compare(b.violation.ruleId);
    if (byRule != 0) return byRule < 0;
    const bool aObject = a.at != EFoundAt::eDesign;
    const bool bObject = b.at != EFoundAt::eDesign;
    // When one of the two is at the whole design, `bObject` is true exactly if that one is `a`,
    // which puts it first. Equal orders keep the order in which they were found, through the
    // stable sort.
    return aObject != bObject ? bObject : a.order < b.order;
  });
  std::vector<CViolation> violations;
  violations.reserve(found.size());
  // This empties the ids that the comparison reads, so it has to follow the sort.
  for (const std::uint32_t i : places) violations.push_back(std::move(found[i].violation));
  return ReportOf(std::move(violations), SeveritiesOf(context.anyPlaced), context.signals.size(),
                  context.pins.size());
}

bool IsBuiltInRule(const std::string& id) {
  for (const CBuiltInRule& rule : BuiltInRulesGet()) {
    if (id == rule.id) return true;
  }
  return false;
}

}  // namespace checks
