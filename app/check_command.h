// The program's `check` command: runs the design-rule checks on the chosen design and writes
// the report (app/output/check_output.h has its forms).
//
//   fpga-query check [--rules FILE]... [--severity ID=error|warning|off]...
//                    [--format lines|json|junit] [--junit-warnings output|failure]
//
// Exit statuses: 0 no errors (warnings allowed), 1 errors, 2 a usage error or a rules file
// that cannot be read or is wrong.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "app/command.h"
#include "checks/check_report.h"
#include "session/query_session.h"

namespace app {

// Adds `check` to `cli`. Its job fails (EOutcome::eFailed) when the report counts errors;
// a wrong --severity or --format throws CUsageError, a wrong rules file the rule manager's
// CRulesFileError.
CCommand AddCheckCommand(CLI::App& cli, CProgramOptions& program);

// Adds --rules FILE... (repeatable: the rules files checked beside the built-in rules, in the
// order given) to `command`, read into `rulesFiles`.
void AddRulesOption(CLI::App& command, std::vector<std::string>* rulesFiles);

// Adds the options that choose what is checked, --rules FILE... and --severity ID=LEVEL...,
// to `command` (check and map), read into `rulesFiles` and `severities`.
void AddCheckOptions(CLI::App& command, std::vector<std::string>* rulesFiles,
                     std::vector<std::string>* severities);

// The checks of `session` with the rules files (each at most `maxFileSize` bytes) and the
// ID=LEVEL severities those options read. A wrong severity throws CUsageError, a wrong rules
// file CRulesFileError.
checks::CCheckReport RunChecksWith(const session::CQuerySession& session,
                                   const std::vector<std::string>& rulesFiles,
                                   const std::vector<std::string>& severities,
                                   std::uint64_t maxFileSize);

}  // namespace app
