// Running the design-rule checks on a loaded session: the rule manager over the session's
// design and data provider, with the rules files and severities a user gives.
//
//   session::CCheckOptions options;
//   options.rulesFiles = {"board-rules.json"};
//   options.severities = {{"placement.unplaced", rdp::ESeverity::eWarning}};
//   rdp::CCheckReport report = session::RunChecks(session, options);
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/rdp/check_report.h"
#include "session/query_session.h"

namespace session {

struct CCheckOptions {
  std::vector<std::string> rulesFiles;  // loaded in this order
  // Rule id => severity, applied in this order after the rules files.
  std::vector<std::pair<std::string, rdp::ESeverity>> severities;
};

// Checks the session's design with the built-in rules and those of the rules files. Throws
// rdp::CRulesFileError for a rules file that cannot be read or is wrong, and
// std::invalid_argument, naming the id and the nearest known ids, for a severity of an id
// that names no rule. The design is only read.
rdp::CCheckReport RunChecks(const CQuerySession& session, const CCheckOptions& options);

}  // namespace session
