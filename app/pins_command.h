// The command `fpga-query pins [--format csv|json]`: writes the chosen design's pin table to
// standard output (app/pin_table/pin_table_output.h has the forms). Without --format the
// program's --format json gives json, any other csv.
#pragma once

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace app {

// Adds `pins` to `cli`.
CCommand AddPinsCommand(CLI::App& cli, CProgramOptions& program);

}  // namespace app
