// Running the design-rule checks on a loaded session: the rule manager over the session's
// design and data provider, with the rules files and severities a user gives.
//
//   session::CCheckOptions options;
//   options.rulesFiles = {"board-rules.json"};
//   options.severities = {{"placement.unplaced", checks::ESeverity::eWarning}};
//   checks::CCheckReport report = session::RunChecks(session, options);
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "checks/check_report.h"
#include "session/query_session.h"

namespace session {

struct CCheckOptions {
  std::vector<std::string> rulesFiles;  // loaded in this order
  // Rule id => severity, applied in this order after the rules files.
  std::vector<std::pair<std::string, checks::ESeverity>> severities;
  std::uint64_t maxFileSize = std::uint64_t{1} << 30;  // bytes of a rules file (1 GiB)
};

// A severity given for an id that names no rule; the message names the id and the nearest
// known ids.
class CUnknownRuleError : public std::invalid_argument {
 public:
  CUnknownRuleError(const std::string& message, std::string id)
      : std::invalid_argument(message), id_(std::move(id)) {}
  // The id as given.
  const std::string& RuleIdGet() const { return id_; }

 private:
  std::string id_;
};

// Checks the session's design with the built-in rules and those of the rules files. Throws
// checks::CRulesFileError for a rules file that cannot be read or is wrong, and
// CUnknownRuleError for a severity of an id that names no rule. The design is only read.
checks::CCheckReport RunChecks(const CQuerySession& session, const CCheckOptions& options);

}  // namespace session
