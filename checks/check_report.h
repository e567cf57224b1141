// What a design-rule check found: its violations, in report order, and its counts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace checks {

// How much a rule's violation weighs: an error fails the check, a warning does not, and a rule
// that is off is not run.
enum class ESeverity { eError, eWarning, eOff };

// "error", "warning" or "off".
const char* SeverityText(ESeverity severity);
// The severity named `text` ("error", "warning", "off"); false for any other text.
bool SeverityFromText(const std::string& text, ESeverity* severity);

// One violation of one rule. The object texts are empty where the rule does not concern them
// (a bank conflict names no single signal); where several signals share the fault, `signal`
// lists them, separated by ", ".
struct CViolation {
  std::string ruleId;
  ESeverity severity = ESeverity::eError;
  std::string signal;
  std::string pin;
  std::string bank;
  std::string message;  // names the objects and values involved and what would fix it
};

// A rule that was run, with the number of violations it found.
struct CRuleRun {
  std::string ruleId;
  ESeverity severity = ESeverity::eError;
  std::size_t violations = 0;
};

// The result of one check. `violations` holds every violation once, ordered by rule id and
// then by design order (signals in the order of the design's signal map, pins and banks in the
// order of the pin walk); `rules` every rule that was run, ordered by id.
struct CCheckReport {
  std::vector<CViolation> violations;
  std::vector<CRuleRun> rules;
  std::size_t errors = 0;
  std::size_t warnings = 0;
  std::size_t signalsChecked = 0;
  std::size_t pinsChecked = 0;
};

}  // namespace checks
