// The command `fpga-query import`: writes a design file (version 2) from a pin table, a
// template design and placement files (app/import/design_import.h has the rules). Warnings go
// to standard error; a fault of any file throws, and then no file is written.
#pragma once

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace app {

// Adds `import` to `cli`.
CCommand AddImportCommand(CLI::App& cli, CProgramOptions& program);

}  // namespace app
