/*
 * Builds a rule manager for one check of a session's design, extends it with the rules files,
 * overrides severities and returns the manager's report.
 */
#include "session/check_run.h"

#include <stdexcept>

#include "checks/rule_manager.h"
#include "checks/rules_file.h"
#include "util/text/nearest_names.h"

namespace session {

checks::CCheckReport RunChecks(const CQuerySession& session, const CCheckOptions& options) {
  checks::CRuleManager rules(session.DesignGet(), session.ProviderGet());
  for (const std::string& file : options.rulesFiles) {
    checks::LoadRulesFile(file, rules, session.ProviderGet(), options.maxFileSize);
  }
  // Runs after the files are loaded, so an id may name a rule that a file added. The first unknown
  // id throws, before any check is made.
  for (const auto& [id, severity] : options.severities) {
    if (rules.SeveritySet(id, severity)) continue;
    std::string message = "unknown rule id \"" + id + "\"";
    const std::vector<std::string> nearest = util::NearestNames(id, rules.RuleIdListGet(), 3);
    if (!nearest.empty()) message += "; did you mean " + util::AlternativesText(nearest) + "?";
    throw CUnknownRuleError(message, id);
  }
  return rules.Check();
}

}  // namespace session
