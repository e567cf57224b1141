// The program's `check` command: runs the design-rule checks on the loaded design and writes
// the report.
//
//   fpga-query check [--rules FILE]... [--severity ID=error|warning|off]...
//                    [--format lines|json|junit]
//
// Exit statuses: 0 no errors (warnings allowed), 1 errors, 2 a usage error or a rules file
// that cannot be read or is wrong.
#pragma once

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "session/query_session.h"

namespace app {

// The command's arguments, filled when the command line is parsed.
struct CCheckArguments {
  std::vector<std::string> rulesFiles;
  std::vector<std::string> severities;  // ID=LEVEL
  std::string format;                   // empty: the program's --format, if it has a check form
};

// Adds the `check` subcommand to `cli`, filling `arguments`; returns the subcommand.
CLI::App* AddCheckCommand(CLI::App& cli, CCheckArguments& arguments);

// Runs the check on `session` and writes the report to `out` in the form `arguments` ask for
// (`programForm`, the program's --format, when the command names none); faults go to `err`,
// prefixed with the program's name. Returns the exit status.
int RunCheckCommand(const session::CQuerySession& session, const CCheckArguments& arguments,
                    const std::string& programForm, std::ostream& out, std::ostream& err);

}  // namespace app
