// The program's `plan` command: the interactive planner. It opens the chosen design as a plan
// (plan/plan_service.h: changes, undo, the check after each change, the journal, saving),
// serves the planner's page and the plan's requests on 127.0.0.1 (app/plan_server/) and
// prints the page's address, with the run's access token, as the one line of its standard
// output; it serves until SIGINT or SIGTERM and then says on standard error whether changes
// were left unsaved (they stay in the journal beside the design) (docs/plan.md).
//
//   fpga-query [--design FILE] plan [--port N] [--rules FILE]...
//
// Exit statuses: 0 stopped by a signal, 2 a usage error (a port that is taken among them) or
// a design or rules file that cannot be read.
#pragma once

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace app {

// Adds `plan` to `cli`.
CCommand AddPlanCommand(CLI::App& cli, CProgramOptions& program);

}  // namespace app
