// The command `fpga-query export --format pcf|verilog [-o FILE] [--allow-unplaced]`: writes the
// chosen design's plan in a form another tool reads (app/export/export_forms.h has the forms),
// to FILE through the file replacer (a temporary file renamed into place) or to standard
// output. Unplaced signals are named on standard error; without --allow-unplaced nothing is
// written and the exit status is 1. A name the form cannot carry is refused (status 2).
#pragma once

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace app {

// Adds `export` to `cli`.
CCommand AddExportCommand(CLI::App& cli, CProgramOptions& program);

}  // namespace app
