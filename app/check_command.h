// The program's `check` command: runs the design-rule checks on the chosen design and writes
// the report (app/output/check_output.h has its forms).
//
//   fpga-query check [--rules FILE]... [--severity ID=error|warning|off]...
//                    [--format lines|json|junit]
//
// Exit statuses: 0 no errors (warnings allowed), 1 errors, 2 a usage error or a rules file
// that cannot be read or is wrong.
#pragma once

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace app {

// Adds `check` to `cli`. Its job fails (EOutcome::eFailed) when the report counts errors;
// a wrong --severity or --format throws CUsageError, a wrong rules file the rule manager's
// CRulesFileError.
CCommand AddCheckCommand(CLI::App& cli, CProgramOptions& program);

}  // namespace app
